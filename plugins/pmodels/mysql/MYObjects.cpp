/*
 * Implements the MySQL model's tables, columns, indexes, keys, views, routines and triggers on top
 * of the generic PM classes. Most MySQL settings are described once as static option rows (file
 * attribute, label, getter, setter), and the same rows drive saving, loading, setOption/getOption
 * and part of the HTML export. Every doSave calls its base first and then appends its own
 * attributes to the returned element. Every doLoad lets the base read first and then reads its own
 * attributes from the same element. SQL text is not built here; it is delegated to
 * PMSqlWriter::of(model), which reads these objects' fields.
 */
#include "MYObjects.h"

#include "Logger.h"
#include "MVCContainer.h"
#include "PMSqlWriter.h"
#include "PLWProperty.h"
#include "PMElement.h"
#include "PMHtml.h"
#include "PMModel.h"

namespace {

// Inserted verbatim into a marked cell, never escaped, since it is markup rather than model text.
const char myCheckMark[] = "<img src=\"CheckMark.png\" border=0>";

// An off flag yields an empty string, so its cell stays blank rather than showing a negative mark.
QString myMark(bool on) { return on ? QLatin1String(myCheckMark) : QString(); }

// Only the value goes through pmhtml::escape; the label is pasted as is, so callers pass fixed,
// markup-free labels.
QString myTextRow(const char *label, const QString &value)
{
    return QStringLiteral("  <TR><TD>") + QLatin1String(label) + QStringLiteral("</TD><TD>") + pmhtml::escape(value)
           + QStringLiteral("</TD></TR>\n");
}

QString myMarkRow(const char *label, bool on)
{
    return QStringLiteral("  <TR><TD>") + QLatin1String(label) + QStringLiteral("</TD><TD><CENTER>") + myMark(on)
           + QStringLiteral("</CENTER></TD></TR>\n");
}

// Opens a details TABLE that it leaves open; each export description must append its rows and then
// "</TABLE>\n" itself.
QString myDetailsHead(const QString &description)
{
    return QStringLiteral("<B>Description</B>\n<BR><BR>\n") + pmhtml::notes(description)
           + QStringLiteral("<BR><BR>\n<B>Details</B><BR><BR>\n<TABLE BORDER=\"1\">\n");
}

// A text attribute read when present (an absent one keeps the value).
void myReadText(const QDomElement &element, const char *name, QString *value)
{
    // A present but empty attribute still overwrites, so it clears the value, while an absent one
    // leaves it alone.
    if (element.hasAttribute(QLatin1String(name)))
        *value = element.attribute(QLatin1String(name));
}

} // namespace

// --- tables ---

MYTable::MYTable(const QPoint &point, PMModel *model) : PMTableNormal(point, model, nullptr) {}
MYTable::~MYTable() = default;


namespace {

// Builds a text row bound to one MYTableOptions field through a pointer to member. The get and set
// lambdas cast the QObject to MYTable without checking, so these rows may only be applied to
// MYTable objects.
PMOptionRow myTableText(const char *attribute, const char *label, QString MYTableOptions::*field, const char *tip,
                        PMOptionRow::Kind kind = PMOptionRow::Text, QStringList choices = {})
{
    PMOptionRow row;
    row.attribute = attribute;
    row.label = label;
    row.kind = kind;
    row.choices = std::move(choices);
    row.tip = tip;
    row.get = [field](const QObject *table) { return static_cast<const MYTable *>(table)->options().*field; };
    row.set = [field](QObject *table, const QString &value) { static_cast<MYTable *>(table)->options().*field = value; };
    return row;
}

// Starts from a text row with a null member pointer and then replaces both lambdas, so that null
// pointer is never used. On is stored as "1" and off as "". The setter turns the flag on only for
// exactly "1", so any other text, such as "true" or "2", turns it off.
PMOptionRow myTableFlag(const char *attribute, const char *label, bool MYTableOptions::*field, const char *tip)
{
    PMOptionRow row = myTableText(attribute, label, nullptr, tip, PMOptionRow::Flag);
    row.get = [field](const QObject *table) {
        return static_cast<const MYTable *>(table)->options().*field ? QStringLiteral("1") : QString();
    };
    row.set = [field](QObject *table, const QString &value) {
        static_cast<MYTable *>(table)->options().*field = value == QLatin1String("1");
    };
    return row;
}

} // namespace

// The list is built once, in a function-local static, and then shared by save, load, setOption and
// getOption for every table; its order is the order of the options page.
const PMOptionRows &MYTable::optionRows()
{
    using O = MYTableOptions;
    static const PMOptionRows rows = [] {
        // The adjustment after this list picks AutoInc by its position, index 1. Inserting a row
        // ahead of it would make a different option the untrimmed one.
        PMOptionRows r = {
            myTableText("Type", "ENGINE", &O::type, "storage engine;\nthe format of the table files... usually InnoDB",
                        PMOptionRow::Choice, {QString(), "ARCHIVE", "CSV", "InnoDB", "MEMORY", "MyISAM"}),
            myTableText("AutoInc", "AUTO INCREMENT", &O::autoInc, "first value to use for an auto increment column"),
            myTableText("AvgRowLength", "AVG ROW LENGTH", &O::avgRowLength,
                        "average row length;\ncan improve performance on larger tables with\nvariable length rows"),
            myTableFlag("Checksum", "CHECKSUM", &O::checksum,
                        "store a checksum in table;\ntrades a bit of speed for easier disaster recovery"),
            myTableText("MaxRows", "MAX ROWS", &O::maxRows, "expected max rows"),
            myTableText("MinRows", "MIN ROWS", &O::minRows, "expected min rows"),
            myTableFlag("PackKeys", "PACK KEYS", &O::packKeys, "pack keys;\nindex will use less disk but speed may be reduced"),
            myTableText("Password", "PASSWORD", &O::password, "encrypt table file with given password", PMOptionRow::Secret),
            myTableFlag("DelayKeyWrite", "DELAY KEY WRITE", &O::delayKeyWrite,
                        "delay key write;\nkey write will not occur until table is closed"),
            myTableText("RowFormat", "ROW FORMAT", &O::rowFormat, "format of row data in table file", PMOptionRow::Choice,
                        {QString(), "COMPACT", "COMPRESSED", "DEFAULT", "DYNAMIC", "FIXED", "REDUNDANT"}),
            myTableText("RaidType", "RAID TYPE", &O::raidType,
                        "raid type (servers before version 5 only);\nvery large table files can be split into chunks",
                        PMOptionRow::Choice, {QString(), "1", "RAID0", "STRIPED"}),
            myTableText("RaidChunks", "RAID CHUNKS", &O::raidChunks, "raid chunks;\neach chunk is a numbered file in the data dir"),
            myTableText("RaidChunkSize", "RAID CHUNK SIZE", &O::raidChunkSize,
                        "raid chunk size;\nnumber of kilobytes for each chunk file"),
            myTableText("DataDir", "DATA DIRECTORY", &O::dataDir, "data directory;\nplace to keep the table file or chunk files"),
            myTableText("IndexDir", "INDEX DIRECTORY", &O::indexDir,
                        "index directory;\nplace to keep any index files for this table"),
        };
        // The first value of an auto-increment column is stored as typed.
        r[1].trimmed = false;
        return r;
    }();
    return rows;
}

// Kept apart from optionRows, so these two are saved and loaded but are unreachable through
// setOption and getOption, which search optionRows only.
const PMOptionRows &MYTable::charsetRows()
{
    using O = MYTableOptions;
    static const PMOptionRows rows = {
        myTableText("Charset", "DEFAULT CHARSET", &O::charset, "default character set of the table's text columns"),
        myTableText("Collation", "COLLATE", &O::collation, "default collation of the table's text columns"),
    };
    return rows;
}

// The options are written only when the base produced an element; a null element is returned
// untouched.
QDomElement MYTable::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    QDomElement e = PMTableNormal::doSave(doc, parent, selectedOnly);
    if (!e.isNull()) {
        pmoption::write(e, optionRows(), this);
        pmoption::write(e, charsetRows(), this);
    }
    return e;
}

// The base's result is passed through unchanged, and the options are read even when the base
// reported failure, as long as the element exists.
bool MYTable::doLoad(QDomElement *element)
{
    const bool result = PMTableNormal::doLoad(element);
    if (!element || element->isNull())
        return result;
    pmoption::read(*element, optionRows(), this);
    pmoption::read(*element, charsetRows(), this);
    return result;
}

// Returns false for any attribute outside optionRows, including "Charset" and "Collation".
bool MYTable::setOption(const QString &attribute, const QString &value)
{
    return pmoption::set(optionRows(), this, attribute, value);
}

QString MYTable::getOption(const QString &attribute) const { return pmoption::get(optionRows(), this, attribute); }

// Each factory creates the MySQL subclass, so new columns, indexes and keys carry the MySQL
// fields; each object is passed to filed together with its matching folder.
PMColumn *MYTable::getNewColumn() { return filed(new MYColumn(this), getFolderColumns()); }
PMIndex *MYTable::getNewIndex() { return filed(new MYIndex(this), getFolderIndexs()); }
PMKey *MYTable::getNewKey() { return filed(new MYKey(this), getFolderKeys()); }

// --- columns ---

MYColumn::MYColumn(PMTableBase *table) : PMColumn(table, nullptr) {}
MYColumn::~MYColumn() = default;

// This text serves both as the validation property's name and as its message. Changing it renames
// the property, so levels stored under the old text stop applying.
const char *MYColumn::autoIncRule() { return "Column data type invalid for auto-inc. Try INTEGER."; }

const PMOptionRows &MYColumn::flagRows()
{
    using C = MYColumn;
    static const PMOptionRows rows = {
        pmoption::flag<C>("Binary", "Binary", &C::getBinary, &C::setBinary, "data is binary where it otherwise would be text"),
        pmoption::flag<C>("Unsigned", "Unsigned", &C::getUnsigned, &C::setUnsigned,
                          "numeric is signed\nunsigned can be a larger number but\ncan never be negative"),
        pmoption::flag<C>("ZeroFill", "Zero Fill", &C::getZeroFill, &C::setZeroFill, "initializes the value with zero's"),
        pmoption::flag<C>("AutoInc", "Auto Increment", &C::getAutoInc, &C::setAutoInc,
                          "server will automatically create a new value for this column\ngreat for primary keys"),
    };
    return rows;
}

// Unlike flagRows, these rows take no part in the HTML details; they are only saved and loaded.
const PMOptionRows &MYColumn::textRows()
{
    using C = MYColumn;
    static const PMOptionRows rows = {
        pmoption::text<C>("Charset", "Character Set", &C::getCharset, &C::setCharset, "the column's own character set"),
        pmoption::text<C>("Collation", "Collation", &C::getCollation, &C::setCollation, "the column's own collation"),
        pmoption::text<C>("OnUpdate", "On Update", &C::getOnUpdate, &C::setOnUpdate,
                          "the value the server sets on every update of the row"),
    };
    return rows;
}

void MYColumn::setBinary(bool on) { binary = on; }
void MYColumn::setUnsigned(bool on) { isUnsigned = on; }
void MYColumn::setZeroFill(bool on) { zeroFill = on; }
void MYColumn::setAutoInc(bool on) { autoInc = on; }
bool MYColumn::getBinary() const { return binary; }
bool MYColumn::getUnsigned() const { return isUnsigned; }
bool MYColumn::getZeroFill() const { return zeroFill; }
bool MYColumn::getAutoInc() const { return autoInc; }

// The base copies the type first. qobject_cast yields null for a key column of another class, and
// then the sign is left as it was.
void MYColumn::doTakeKeyType(PMColumn *key)
{
    PMColumn::doTakeKeyType(key);
    if (auto *mine = qobject_cast<MYColumn *>(key))
        isUnsigned = mine->getUnsigned();
}

// The flag is ignored, so the same column line serves every caller.
QString MYColumn::getSQLCreate(bool) { return PMSqlWriter::of(getModel()).columnLine(this); }

QDomElement MYColumn::doSave(QDomDocument *doc, QDomElement *parent)
{
    QDomElement e = PMColumn::doSave(doc, parent);
    pmoption::write(e, flagRows(), this);
    pmoption::write(e, textRows(), this);
    return e;
}

// Always returns true, whatever the base reports, unlike MYTable and MYIndex, which pass the base
// result on.
bool MYColumn::doLoad(QDomElement *element)
{
    PMColumn::doLoad(element);
    if (element && !element->isNull()) {
        pmoption::read(*element, flagRows(), this);
        pmoption::read(*element, textRows(), this);
    }
    return true;
}

// Both parameters are ignored. The Value List table is added only when the column has values; an
// empty list adds no second table.
QString MYColumn::getExportDescription(MVCExportHTML *, bool)
{
    QString text = myDetailsHead(getDescription()) + myTextRow("Data Type", getDataType()) + myTextRow("Length", getLength())
                   + myTextRow("Decimals", getScale()) + myTextRow("Default", getDefault())
                   + myMarkRow("Primary Key", getPrimaryKey()) + myMarkRow("Foreign Key", getForeignKey())
                   + myMarkRow("Mandatory", getMandatory()) + pmoption::details(flagRows(), this)
                   + QStringLiteral("</TABLE>\n");
    const QStringList values = getValues();
    if (!values.isEmpty()) {
        text += QStringLiteral("<BR><BR>\n<B>Value List</B><BR><BR>\n<TABLE BORDER=\"1\">\n");
        for (const QString &value : values)
            text += QStringLiteral("  <TR><TD>") + pmhtml::escape(value) + QStringLiteral("</TD></TR>\n");
        text += QStringLiteral("</TABLE>\n");
    }
    return text;
}

// Levels 0 to 2 each get one new property named by autoIncRule at "Error"; any other level adds
// nothing to the list.
void MYColumn::getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list)
{
    if (int(level) < 0 || int(level) > 2)
        return;
    auto *property = new PLWProperty(PLWProperty::PropertyList, QLatin1String(autoIncRule()));
    MVCModel::doInitValidationProperty(property, QStringLiteral("Error"));
    list->push_back(property);
}

// The base rules run first. The auto-increment check runs only when the model has a non-empty
// level for the rule. It then reports an auto-increment column whose type does not begin with
// "INT" (case-sensitive). For example, "INTEGER" and "INT" pass, while "VARCHAR" or "int" is
// reported.
void MYColumn::doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path)
{
    PMColumn::doValidate(type, path);
    PMModel *model = getModel();
    if (!model)
        return;
    const QString level = model->getValidationPropertyValue(QLatin1String(autoIncRule()));
    if (!level.isEmpty() && autoInc && !getDataType().startsWith(QLatin1String("INT")))
        messageValidate(path, level, QLatin1String(autoIncRule()));
}

// --- domains ---

MYDomain::MYDomain(PMModel *model, const char *name) : PMDomain(model, name) {}
MYDomain::~MYDomain() = default;

// --- indexes ---

MYIndexColumn::MYIndexColumn(PMIndex *index) : PMIndexColumn(index, nullptr) {}
MYIndexColumn::~MYIndexColumn() = default;
QString MYIndexColumn::getLength() const { return length; }
void MYIndexColumn::setLength(const QString &text) { length = text; }

QDomElement MYIndexColumn::doSave(QDomDocument *doc, QDomElement *parent)
{
    QDomElement e = PMIndexColumn::doSave(doc, parent);
    pmelement::writeText(e, "Length", length);
    return e;
}

// The lowercase "length" attribute is read only from an element without a Name attribute, and
// "Length" is read afterwards, so it wins when both are present. For example, length="10" with no
// Name gives 10, adding Length="5" gives 5, and length="10" alongside Name="x" is ignored. Always
// returns true.
bool MYIndexColumn::doLoad(QDomElement *element)
{
    PMIndexColumn::doLoad(element);
    if (!element || element->isNull())
        return true;
    if (element->attribute(QStringLiteral("Name")).isEmpty())
        myReadText(*element, "length", &length);
    myReadText(*element, "Length", &length);
    return true;
}

QString MYIndexColumn::getExportDescription(MVCExportHTML *, bool)
{
    return myDetailsHead(getDescription()) + myTextRow("Order", getOrder()) + myTextRow("Length", length)
           + QStringLiteral("</TABLE>\n");
}

MYIndex::MYIndex(PMTableBase *table) : PMIndex(table, nullptr) {}
MYIndex::~MYIndex() = default;
bool MYIndex::getFullText() const { return fullText; }
void MYIndex::setFullText(bool on) { fullText = on; }

// A single static list, so every index returns the same rows; only the bound getter and setter
// differ per object.
const PMOptionRows &MYIndex::getOptionRows() const
{
    static const PMOptionRows rows = {
        pmoption::flag<MYIndex>("FullText", "FullText", &MYIndex::getFullText, &MYIndex::setFullText, "allow search on full text")};
    return rows;
}

const PMOptionRows &MYIndex::getIndexColumnRows() const
{
    static const PMOptionRows rows = {
        pmoption::text<MYIndexColumn>("Length", "Length", &MYIndexColumn::getLength, &MYIndexColumn::setLength, "")};
    return rows;
}

// The new index column is given the list view item returned by MVCModel::getListViewItem().
PMIndexColumn *MYIndex::getNewIndexColumn()
{
    auto *column = new MYIndexColumn(this);
    column->setListViewItem(MVCModel::getListViewItem());
    return column;
}

QDomElement MYIndex::doSave(QDomDocument *doc, QDomElement *parent)
{
    QDomElement e = PMIndex::doSave(doc, parent);
    pmoption::write(e, getOptionRows(), this);
    return e;
}

// The FullText flag is read only when an element exists; the base's result is returned as is.
bool MYIndex::doLoad(QDomElement *element)
{
    const bool result = PMIndex::doLoad(element);
    if (!element || element->isNull())
        return result;
    pmoption::read(*element, getOptionRows(), this);
    return result;
}

QString MYIndex::getExportDescription(MVCExportHTML *, bool)
{
    return myDetailsHead(getDescription()) + myMarkRow("Unique", getUnique()) + myMarkRow("Full Text", fullText)
           + QStringLiteral("</TABLE>\n");
}

// --- keys and references ---

MYKey::MYKey(PMTableBase *table) : PMKey(table) {}
MYKey::~MYKey() = default;
// inTable picks the CREATE TABLE clause or an ALTER TABLE statement; getSQLDrop ignores its own
// flag.
QString MYKey::getSQLCreate(bool inTable) { return PMSqlWriter::of(getModel()).keyCreate(this, inTable); }
QString MYKey::getSQLDrop(bool) { return PMSqlWriter::of(getModel()).keyDrop(this); }

QStringList MYKey::getOnDeleteOptions()
{
    return {QStringLiteral("CASCADE"), QStringLiteral("NO ACTION"), QStringLiteral("RESTRICT"), QStringLiteral("SET NULL")};
}

// Updates offer the same four actions as deletes, in the same order.
QStringList MYKey::getOnUpdateOptions() { return getOnDeleteOptions(); }
bool MYKey::hasOnDeleteOption() { return true; }
bool MYKey::hasOnUpdateOption() { return true; }

MYReference::MYReference(const QPoint &point, PMModel *model) : PMReference(point, model, nullptr) {}
MYReference::~MYReference() = default;

// --- views ---

MYView::MYView(const QPoint &point, PMModel *model) : PMView(point, model, nullptr) {}
MYView::~MYView() = default;
QString MYView::getCheckOption() const { return checkOption; }
void MYView::setCheckOption(const QString &option) { checkOption = option; }

// The writer receives the base's view plus this check option.
PMSqlWriter::View MYView::getSqlView()
{
    PMSqlWriter::View view = PMView::getSqlView();
    view.checkOption = checkOption;
    return view;
}

// Like MYTable, nothing extra is written when the base returned a null element.
QDomElement MYView::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    QDomElement e = PMView::doSave(doc, parent, selectedOnly);
    if (!e.isNull()) {
        pmelement::writeText(e, "CheckOption", checkOption);
        pmelement::writeText(e, "Security", security);
    }
    return e;
}

// CheckOption is replaced only by a non-empty attribute, so an empty or absent one keeps the
// current value. Security goes through myReadText, where a present but empty attribute clears it.
bool MYView::doLoad(QDomElement *element)
{
    const bool result = PMView::doLoad(element);
    if (element && !element->isNull() && !element->attribute(QStringLiteral("CheckOption")).isEmpty())
        checkOption = element->attribute(QStringLiteral("CheckOption"));
    if (element && !element->isNull())
        myReadText(*element, "Security", &security);
    return result;
}

// --- procedures, functions and triggers ---

#define MY_ROUTINE(CLASS, BASE)                                                                              \
    CLASS::CLASS(PMModel *model, const char *name) : BASE(model, name) {}                                          \
    CLASS::~CLASS() = default;                                                                                     \
    QString CLASS::getCreateText() const { return createText; }                                                    \
    void CLASS::setCreateText(const QString &text) { createText = text; }                                          \
    QString CLASS::getSqlMode() const { return sqlMode; }                                                          \
    void CLASS::setSqlMode(const QString &mode) { sqlMode = mode; }                                                \
    PMSqlWriter::StoredCode CLASS::getSqlCode()                                                                    \
    {                                                                                                              \
        PMSqlWriter::StoredCode code = BASE::getSqlCode();                                                         \
        code.createText = createText;                                                                              \
        return code;                                                                                               \
    }                                                                                                              \
    QDomElement CLASS::doSave(QDomDocument *doc, QDomElement *parent)                                              \
    {                                                                                                              \
        QDomElement e = BASE::doSave(doc, parent);                                                                 \
        pmelement::writeEncoded(e, "CreateText", createText);                                                      \
        pmelement::writeText(e, "SqlMode", sqlMode);                                                               \
        return e;                                                                                                  \
    }                                                                                                              \
    bool CLASS::doLoad(QDomElement *element)                                                                       \
    {                                                                                                              \
        const bool result = BASE::doLoad(element);                                                                 \
        if (element && !element->isNull()) {                                                                       \
            pmelement::readEncoded(*element, "CreateText", &createText);                                           \
            myReadText(*element, "SqlMode", &sqlMode);                                                             \
        }                                                                                                          \
        return result;                                                                                             \
    }

// Expands to the same constructor, accessors, getSqlCode, doSave and doLoad for both classes, so a
// change to the macro affects procedures and functions alike. CreateText is written with
// writeEncoded and read back with readEncoded, while SqlMode is plain text.
MY_ROUTINE(MYProcedure, PMProcedure)
MY_ROUTINE(MYFunction, PMFunction)

#undef MY_ROUTINE

MYTrigger::MYTrigger(PMModel *model, const char *name) : PMTrigger(model, name) {}
MYTrigger::~MYTrigger() = default;

// Unlike the routines, a trigger keeps no creation text; SqlMode is its only extra attribute.
QDomElement MYTrigger::doSave(QDomDocument *doc, QDomElement *parent)
{
    QDomElement e = PMTrigger::doSave(doc, parent);
    pmelement::writeText(e, "SqlMode", sqlMode);
    return e;
}

// SqlMode is read after the base, and only from an element that exists; the base's result is
// returned unchanged.
bool MYTrigger::doLoad(QDomElement *element)
{
    const bool result = PMTrigger::doLoad(element);
    if (element && !element->isNull())
        myReadText(*element, "SqlMode", &sqlMode);
    return result;
}
