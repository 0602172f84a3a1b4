#include "MYObjects.h"

#include "Logger.h"
#include "MVCContainer.h"
#include "MYProp.h"
#include "PMSqlWriter.h"
#include "PLWProperty.h"
#include "PMElement.h"
#include "PMHtml.h"
#include "PMModel.h"

namespace {

const char myCheckMark[] = "<img src=\"CheckMark.png\" border=0>";

QString myMark(bool on) { return on ? QLatin1String(myCheckMark) : QString(); }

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

QString myDetailsHead(const QString &description)
{
    return QStringLiteral("<B>Description</B>\n<BR><BR>\n") + pmhtml::notes(description)
           + QStringLiteral("<BR><BR>\n<B>Details</B><BR><BR>\n<TABLE BORDER=\"1\">\n");
}

// A text attribute read when present (an absent one keeps the value).
void myReadText(const QDomElement &element, const char *name, QString *value)
{
    if (element.hasAttribute(QLatin1String(name)))
        *value = element.attribute(QLatin1String(name));
}

void myReadFlag(const QDomElement &element, const char *name, bool *on)
{
    if (!pmelement::readIntFlag(element, name, on))
        *on = false;
}

} // namespace

// --- tables ---

MYTable::MYTable(const QPoint &point, PMModel *model) : PMTableNormal(point, model, nullptr) {}
MYTable::~MYTable() = default;

QWidget *MYTable::getPropertiesWidget(QWidget *parent) { return new MYPropTable(this, parent); }
PLWPropWidget *MYTable::getOptionsWidget(QWidget *parent) { return new MYPropTableOptions(this, parent); }

QDomElement MYTable::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    QDomElement e = PMTableNormal::doSave(doc, parent, selectedOnly);
    if (!e.isNull())
        writeOptions(e);
    return e;
}

QDomElement MYTable::doSaveOptions(QDomDocument *doc, QDomElement *parent)
{
    QDomElement e = doc->createElement(QStringLiteral("MYTable"));
    parent->appendChild(e);
    writeOptions(e);
    return e;
}

void MYTable::writeOptions(QDomElement &e) const
{
    using pmelement::writeFlag;
    using pmelement::writeText;
    const MYTableOptions &o = tableOptions;
    writeText(e, "Type", o.type);
    writeText(e, "AutoInc", o.autoInc);
    writeText(e, "AvgRowLength", o.avgRowLength);
    writeFlag(e, "Checksum", o.checksum);
    writeText(e, "MaxRows", o.maxRows);
    writeText(e, "MinRows", o.minRows);
    writeFlag(e, "PackKeys", o.packKeys);
    writeText(e, "Password", o.password);
    writeFlag(e, "DelayKeyWrite", o.delayKeyWrite);
    writeText(e, "RowFormat", o.rowFormat);
    writeText(e, "RaidType", o.raidType);
    writeText(e, "RaidChunks", o.raidChunks);
    writeText(e, "RaidChunkSize", o.raidChunkSize);
    writeText(e, "DataDir", o.dataDir);
    writeText(e, "IndexDir", o.indexDir);
}

bool MYTable::doLoad(QDomElement *element)
{
    const bool result = PMTableNormal::doLoad(element);
    if (!element || element->isNull())
        return result;
    MYTableOptions &o = tableOptions;
    myReadText(*element, "Type", &o.type);
    myReadText(*element, "AutoInc", &o.autoInc);
    myReadText(*element, "AvgRowLength", &o.avgRowLength);
    myReadFlag(*element, "Checksum", &o.checksum);
    myReadText(*element, "MaxRows", &o.maxRows);
    myReadText(*element, "MinRows", &o.minRows);
    myReadFlag(*element, "PackKeys", &o.packKeys);
    myReadText(*element, "Password", &o.password);
    myReadFlag(*element, "DelayKeyWrite", &o.delayKeyWrite);
    myReadText(*element, "RowFormat", &o.rowFormat);
    myReadText(*element, "RaidType", &o.raidType);
    myReadText(*element, "RaidChunks", &o.raidChunks);
    myReadText(*element, "RaidChunkSize", &o.raidChunkSize);
    myReadText(*element, "DataDir", &o.dataDir);
    myReadText(*element, "IndexDir", &o.indexDir);
    return result;
}

bool MYTable::setOption(const QString &attribute, const QString &value)
{
    QDomDocument doc;
    QDomElement e = doc.createElement(QStringLiteral("MYTable"));
    e.setAttribute(attribute, value);
    const MYTableOptions before = tableOptions;
    MYTableOptions &o = tableOptions;
    QString *texts[] = {&o.type, &o.autoInc, &o.avgRowLength, &o.maxRows, &o.minRows, &o.password, &o.rowFormat,
                        &o.raidType, &o.raidChunks, &o.raidChunkSize, &o.dataDir, &o.indexDir};
    const char *textNames[] = {"Type", "AutoInc", "AvgRowLength", "MaxRows", "MinRows", "Password", "RowFormat",
                               "RaidType", "RaidChunks", "RaidChunkSize", "DataDir", "IndexDir"};
    for (int i = 0; i < 12; ++i) {
        if (attribute == QLatin1String(textNames[i])) {
            *texts[i] = value;
            return true;
        }
    }
    bool *flags[] = {&o.checksum, &o.packKeys, &o.delayKeyWrite};
    const char *flagNames[] = {"Checksum", "PackKeys", "DelayKeyWrite"};
    for (int i = 0; i < 3; ++i) {
        if (attribute == QLatin1String(flagNames[i])) {
            myReadFlag(e, flagNames[i], flags[i]);
            return true;
        }
    }
    tableOptions = before;
    return false;
}

QString MYTable::getOption(const QString &attribute) const
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    // The file's attribute of the option.
    const QDomElement e = const_cast<MYTable *>(this)->doSaveOptions(&doc, &root);
    return e.attribute(attribute);
}

PMColumn *MYTable::getNewColumn() { return filed(new MYColumn(this), getFolderColumns()); }
PMIndex *MYTable::getNewIndex() { return filed(new MYIndex(this), getFolderIndexs()); }
PMKey *MYTable::getNewKey() { return filed(new MYKey(this), getFolderKeys()); }

// --- columns ---

MYColumn::MYColumn(PMTableBase *table) : PMColumn(table, nullptr) {}
MYColumn::~MYColumn() = default;

const char *MYColumn::autoIncRule() { return "Column data type invalid for auto-inc. Try INTEGER."; }

void MYColumn::setBinary(bool on) { binary = on; }
void MYColumn::setUnsigned(bool on) { isUnsigned = on; }
void MYColumn::setZeroFill(bool on) { zeroFill = on; }
void MYColumn::setAutoInc(bool on) { autoInc = on; }
bool MYColumn::getBinary() const { return binary; }
bool MYColumn::getUnsigned() const { return isUnsigned; }
bool MYColumn::getZeroFill() const { return zeroFill; }
bool MYColumn::getAutoInc() const { return autoInc; }

QWidget *MYColumn::getPropertiesWidget(QWidget *parent) { return new MYPropColumn(this, parent); }
PLWPropWidget *MYColumn::getColumnCheckWidget(QWidget *parent) { return new MYPropColumnChecks(this, parent); }
QString MYColumn::getSQLCreate(bool) { return PMSqlWriter::of(getModel()).columnLine(this); }

QDomElement MYColumn::doSave(QDomDocument *doc, QDomElement *parent)
{
    QDomElement e = PMColumn::doSave(doc, parent);
    pmelement::writeFlag(e, "Binary", binary);
    pmelement::writeFlag(e, "Unsigned", isUnsigned);
    pmelement::writeFlag(e, "ZeroFill", zeroFill);
    pmelement::writeFlag(e, "AutoInc", autoInc);
    return e;
}

bool MYColumn::doLoad(QDomElement *element)
{
    PMColumn::doLoad(element);
    if (element && !element->isNull()) {
        pmelement::readIntFlag(*element, "Binary", &binary);
        pmelement::readIntFlag(*element, "Unsigned", &isUnsigned);
        pmelement::readIntFlag(*element, "ZeroFill", &zeroFill);
        pmelement::readIntFlag(*element, "AutoInc", &autoInc);
    }
    return true;
}

QString MYColumn::getExportDescription(MVCExportHTML *, bool)
{
    QString text = myDetailsHead(getDescription()) + myTextRow("Data Type", getDataType()) + myTextRow("Length", getLength())
                   + myTextRow("Decimals", getScale()) + myTextRow("Default", getDefault())
                   + myMarkRow("Primary Key", getPrimaryKey()) + myMarkRow("Foreign Key", getForeignKey())
                   + myMarkRow("Mandatory", getMandatory()) + myMarkRow("Binary", binary)
                   + myMarkRow("Unsigned", isUnsigned) + myMarkRow("Zero Fill", zeroFill)
                   + myMarkRow("Auto Increment", autoInc) + QStringLiteral("</TABLE>\n");
    const QStringList values = getValues();
    if (!values.isEmpty()) {
        text += QStringLiteral("<BR><BR>\n<B>Value List</B><BR><BR>\n<TABLE BORDER=\"1\">\n");
        for (const QString &value : values)
            text += QStringLiteral("  <TR><TD>") + pmhtml::escape(value) + QStringLiteral("</TD></TR>\n");
        text += QStringLiteral("</TABLE>\n");
    }
    return text;
}

void MYColumn::getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list)
{
    if (int(level) < 0 || int(level) > 2)
        return;
    auto *property = new PLWProperty(PLWProperty::PropertyList, QLatin1String(autoIncRule()));
    MVCModel::doInitValidationProperty(property, QStringLiteral("Error"));
    list->push_back(property);
}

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
QWidget *MYIndex::getPropertiesWidget(QWidget *parent) { return new MYPropIndex(this, parent); }

PMIndexColumn *MYIndex::getNewIndexColumn()
{
    auto *column = new MYIndexColumn(this);
    column->setListViewItem(MVCModel::getListViewItem());
    return column;
}

QDomElement MYIndex::doSave(QDomDocument *doc, QDomElement *parent)
{
    QDomElement e = PMIndex::doSave(doc, parent);
    pmelement::writeFlag(e, "FullText", fullText);
    return e;
}

bool MYIndex::doLoad(QDomElement *element)
{
    const bool result = PMIndex::doLoad(element);
    if (!element || element->isNull())
        return result;
    pmelement::readIntFlag(*element, "FullText", &fullText);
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
QString MYKey::getSQLCreate(bool inTable) { return PMSqlWriter::of(getModel()).keyCreate(this, inTable); }
QString MYKey::getSQLDrop(bool) { return PMSqlWriter::of(getModel()).keyDrop(this); }

QStringList MYKey::getOnDeleteOptions()
{
    return {QStringLiteral("CASCADE"), QStringLiteral("NO ACTION"), QStringLiteral("RESTRICT"), QStringLiteral("SET NULL")};
}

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

PMSqlWriter::View MYView::getSqlView()
{
    PMSqlWriter::View view = PMView::getSqlView();
    view.checkOption = checkOption;
    return view;
}

QDomElement MYView::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    QDomElement e = PMView::doSave(doc, parent, selectedOnly);
    if (!e.isNull())
        pmelement::writeText(e, "CheckOption", checkOption);
    return e;
}

bool MYView::doLoad(QDomElement *element)
{
    const bool result = PMView::doLoad(element);
    if (element && !element->isNull() && !element->attribute(QStringLiteral("CheckOption")).isEmpty())
        checkOption = element->attribute(QStringLiteral("CheckOption"));
    return result;
}

// --- procedures, functions and triggers ---

#define MY_ROUTINE(CLASS, BASE)                                                                              \
    CLASS::CLASS(PMModel *model, const char *name) : BASE(model, name) {}                                          \
    CLASS::~CLASS() = default;                                                                                     \
    QString CLASS::getCreateText() const { return createText; }                                                    \
    void CLASS::setCreateText(const QString &text) { createText = text; }                                          \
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
        return e;                                                                                                  \
    }                                                                                                              \
    bool CLASS::doLoad(QDomElement *element)                                                                       \
    {                                                                                                              \
        const bool result = BASE::doLoad(element);                                                                 \
        if (element && !element->isNull())                                                                         \
            pmelement::readEncoded(*element, "CreateText", &createText);                                           \
        return result;                                                                                             \
    }

MY_ROUTINE(MYProcedure, PMProcedure)
MY_ROUTINE(MYFunction, PMFunction)

#undef MY_ROUTINE

MYTrigger::MYTrigger(PMModel *model, const char *name) : PMTrigger(model, name) {}
MYTrigger::~MYTrigger() = default;
