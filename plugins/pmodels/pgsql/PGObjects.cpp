/*
 * Implements the PostgreSQL model's objects on top of the library's classes. Each doSave override
 * calls the base first and adds its own attributes or child elements only when the base returned a
 * non-null element. The element loads likewise call the base first and read their own fields only
 * when given a non-null element. Tables and derived tables share PGTableExtras for checks and the
 * partition key. Functions, triggers and sequences pass their extra fields into the stored-code
 * record the SQL writer reads. A reference's older deferrable options move onto its key in
 * doUpgrade, and its HTML export falls back between the reference and the key.
 */
#include "PGObjects.h"

#include "MVCContainer.h"
#include "PMElement.h"
#include "PMHtml.h"
#include "PMModel.h"

namespace {

// Gives the check-mark image for a true flag and an empty cell otherwise; used by the index and
// reference HTML exports.
QString pgCheckMark(bool on) { return on ? QStringLiteral("<img src=\"CheckMark.png\" border=0>") : QString(); }

} // namespace

// --- tables ---

void PGTableExtras::save(QDomDocument *doc, QDomElement &element) const
{
    pmelement::writeText(element, "PartitionBy", partitionBy);
    // Each check becomes its own PGCheck child, written in list order. load reads them back in
    // document order, so the order survives a round trip.
    for (const auto &[name, text] : checks) {
        QDomElement e = doc->createElement(QStringLiteral("PGCheck"));
        e.setAttribute(QStringLiteral("Name"), name);
        e.setAttribute(QStringLiteral("Text"), text);
        element.appendChild(e);
    }
}

void PGTableExtras::load(const QDomElement &element)
{
    partitionBy = element.attribute(QStringLiteral("PartitionBy"));
    // Clearing first stops a second load from duplicating checks.
    checks.clear();
    // Only direct children named PGCheck are read; the name filter skips any other child.
    for (QDomElement e = element.firstChildElement(QStringLiteral("PGCheck")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("PGCheck")))
        checks.append({e.attribute(QStringLiteral("Name")), e.attribute(QStringLiteral("Text"))});
}

PGTable::PGTable(const QPoint &point, PMModel *model) : PMTableNormal(point, model, nullptr) {}
PGTable::~PGTable() = default;

// Makes the dialect's own column, index and key classes, so their save, load and SQL overrides
// apply to parts added to this table.
PMColumn *PGTable::getNewColumn() { return filed(new PGColumn(this), getFolderColumns()); }
PMIndex *PGTable::getNewIndex() { return filed(new PGIndex(this), getFolderIndexs()); }
PMKey *PGTable::getNewKey() { return filed(new PGKey(this), getFolderKeys()); }

QDomElement PGTable::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    QDomElement e = PMTableNormal::doSave(doc, parent, selectedOnly);
    if (!e.isNull())
        extras.save(doc, e);
    return e;
}

bool PGTable::doLoad(QDomElement *element)
{
    const bool result = PMTableNormal::doLoad(element);
    // Extras are read even when the base load returned false; the base's result is still what gets
    // returned.
    if (element && !element->isNull())
        extras.load(*element);
    return result;
}

PGTableDerived::PGTableDerived(const QPoint &point, PMModel *model) : PMTableDerived(point, model, nullptr) {}
PGTableDerived::~PGTableDerived() = default;

// Same as PGTable: new parts are the dialect's classes.
PMColumn *PGTableDerived::getNewColumn() { return filed(new PGColumn(this), getFolderColumns()); }
PMIndex *PGTableDerived::getNewIndex() { return filed(new PGIndex(this), getFolderIndexs()); }
PMKey *PGTableDerived::getNewKey() { return filed(new PGKey(this), getFolderKeys()); }

QDomElement PGTableDerived::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    QDomElement e = PMTableDerived::doSave(doc, parent, selectedOnly);
    if (!e.isNull())
        extras.save(doc, e);
    return e;
}

bool PGTableDerived::doLoad(QDomElement *element)
{
    const bool result = PMTableDerived::doLoad(element);
    // As in PGTable, the extras load does not depend on the base result.
    if (element && !element->isNull())
        extras.load(*element);
    return result;
}

// --- columns and domains ---

PGColumn::PGColumn(PMTableBase *table) : PMColumn(table, nullptr) {}
PGColumn::~PGColumn() = default;
// The column's line comes from the model's SQL writer; the forScript flag plays no part.
QString PGColumn::getSQLCreate(bool) { return PMSqlWriter::of(getModel()).columnLine(this); }

QDomElement PGColumn::doSave(QDomDocument *doc, QDomElement *parent)
{
    QDomElement e = PMColumn::doSave(doc, parent);
    if (!e.isNull()) {
        pmelement::writeText(e, "Identity", identity);
        pmelement::writeFlag(e, "Generated", generated);
    }
    return e;
}

bool PGColumn::doLoad(QDomElement *element)
{
    const bool result = PMColumn::doLoad(element);
    if (element && !element->isNull()) {
        // QDomElement::attribute gives an empty string for an absent attribute, so a file without
        // Identity clears any earlier value.
        identity = element->attribute(QStringLiteral("Identity"));
        pmelement::readIntFlag(*element, "Generated", &generated);
    }
    return result;
}

PGDomain::PGDomain(PMModel *model, const char *name) : PMDomain(model, name) {}
PGDomain::~PGDomain() = default;

// --- indexes ---

PGIndexColumn::PGIndexColumn(PMIndex *index) : PMIndexColumn(index, nullptr) {}
PGIndexColumn::~PGIndexColumn() = default;

PGIndex::PGIndex(PMTableBase *table) : PMIndex(table, nullptr) {}
PGIndex::~PGIndex() = default;

void PGIndex::setAccessMethod(const QString &method) { accessMethod = method; }

const PMOptionRows &PGIndex::getOptionRows() const
{
    // Built once and shared by every PGIndex. The leading empty choice means no access method. The
    // getter and setter pointers let the same row serve both the dialog and the file in doSave and
    // doLoad.
    static const PMOptionRows rows = {pmoption::text<PGIndex>(
        "AccessMethod", "Access Method", &PGIndex::getAccessMethod, &PGIndex::setAccessMethod, "access method",
        PMOptionRow::Choice, {QString(), QStringLiteral("BTREE"), QStringLiteral("HASH"), QStringLiteral("RTREE")})};
    return rows;
}

const PMOptionRows &PGIndex::getIndexColumnRows() const
{
    // An empty, shared row list: the Columns page gets nothing added.
    static const PMOptionRows none;
    return none;
}

QString PGIndex::getAccessMethod() const { return accessMethod; }

PMIndexColumn *PGIndex::getNewIndexColumn()
{
    auto *column = new PGIndexColumn(this);
    // The qualified call takes MVCModel's version of getListViewItem even if a subclass overrides
    // it.
    column->setListViewItem(MVCModel::getListViewItem());
    return column;
}

QDomElement PGIndex::doSave(QDomDocument *doc, QDomElement *parent)
{
    QDomElement e = PMIndex::doSave(doc, parent);
    // Writing through the same rows the dialog uses means a row added to getOptionRows is also
    // saved and loaded.
    if (!e.isNull())
        pmoption::write(e, getOptionRows(), this);
    return e;
}

bool PGIndex::doLoad(QDomElement *element)
{
    const bool result = PMIndex::doLoad(element);
    // Without an element there is nothing to read, and the base result is returned.
    if (!element || element->isNull())
        return result;
    pmoption::read(*element, getOptionRows(), this);
    return result;
}

QString PGIndex::getExportDescription(MVCExportHTML *, bool)
{
    // An empty access method yields an empty cell, and a non-unique index yields an empty Unique
    // cell.
    return QStringLiteral("<B>Description</B>\n<BR><BR>\n") + pmhtml::notes(getDescription())
           + QStringLiteral("<BR><BR>\n<B>Details</B><BR><BR>\n<TABLE BORDER=\"1\">\n  <TR><TD>Unique</TD><TD><CENTER>")
           + pgCheckMark(getUnique()) + QStringLiteral("</CENTER></TD></TR>\n  <TR><TD>Access Method</TD><TD><CENTER>")
           + pmhtml::escape(accessMethod) + QStringLiteral("</CENTER></TD></TR>\n</TABLE>\n");
}

// --- keys and references ---

PGKey::PGKey(PMTableBase *table) : PMKey(table) {}
PGKey::~PGKey() = default;

// Both texts come from the model's writer; getSQLDrop ignores its flag.
QString PGKey::getSQLCreate(bool inTable) { return PMSqlWriter::of(getModel()).keyCreate(this, inTable); }
QString PGKey::getSQLDrop(bool) { return PMSqlWriter::of(getModel()).keyDrop(this); }

void PGKey::setMatch(const QString &text)
{
    // The comparison is exact, so "unspecified" in lowercase is passed through unchanged.
    PMKey::setMatch(text == QLatin1String("UNSPECIFIED") ? QString() : text);
}

QStringList PGKey::getOnDeleteOptions()
{
    // The five referential actions. getOnUpdateOptions returns this same list.
    return {QStringLiteral("CASCADE"), QStringLiteral("RESTRICT"), QStringLiteral("SET DEFAULT"), QStringLiteral("SET NULL"),
            QStringLiteral("NO ACTION")};
}

QStringList PGKey::getOnUpdateOptions() { return getOnDeleteOptions(); }
bool PGKey::hasOnDeleteOption() { return true; }
bool PGKey::hasOnUpdateOption() { return true; }
bool PGKey::hasMatchOption() { return true; }
bool PGKey::hasDeferrableOption() { return true; }

PGReference::PGReference(const QPoint &point, PMModel *model) : PMReference(point, model, nullptr) {}
PGReference::~PGReference() = default;

QDomElement PGReference::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    QDomElement e = PMReference::doSave(doc, parent, selectedOnly);
    if (e.isNull())
        return e;
    // Deferrable is written only when true, as "1", and Initially only when non-empty, so defaults
    // leave neither attribute in the file.
    if (deferrable)
        e.setAttribute(QStringLiteral("Deferrable"), QStringLiteral("1"));
    if (!initially.isEmpty())
        e.setAttribute(QStringLiteral("Initially"), initially);
    return e;
}

bool PGReference::doLoad(QDomElement *element)
{
    // The base's result is not used; this load always returns true.
    PMReference::doLoad(element);
    if (element && !element->isNull()) {
        // Any non-empty value sets the flag. An absent attribute leaves it as it was rather than
        // resetting it to false.
        if (!element->attribute(QStringLiteral("Deferrable")).isEmpty())
            deferrable = true;
        const QString text = element->attribute(QStringLiteral("Initially"));
        if (!text.isEmpty())
            initially = text;
    }
    return true;
}

void PGReference::setMatch(const QString &text)
{
    PMReference::setMatch(text == QLatin1String("UNSPECIFIED") ? QString() : text);
}

void PGReference::doUpgrade()
{
    // The base upgrade runs first, so getKey afterwards sees whatever key it left.
    PMReference::doUpgrade();
    PMKey *key = getKey();
    if (deferrable) {
        if (key)
            key->setDeferrable(true);
        deferrable = false;
    }
    if (!initially.isEmpty()) {
        // Only "DEFERRED" sets the key's deferred flag. Other values, such as "IMMEDIATE", change
        // nothing on the key, and initially is cleared either way.
        if (key && initially == QLatin1String("DEFERRED"))
            key->setDeferred(true);
        initially.clear();
    }
}

QString PGReference::getExportDescription(MVCExportHTML *, bool)
{
    using pmhtml::escape;
    // The options live on the key once a file is upgraded.
    PMKey *key = getKey();
    // Example: the reference says not deferrable but the key is deferrable, which shows a check
    // mark. With an empty initially and a deferred key the cell reads "DEFERRED"; with neither it
    // is empty.
    const bool isDeferrable = deferrable || (key && key->getDeferrable());
    const QString initiallyText = !initially.isEmpty() ? initially : (key && key->getDeferred()) ? QStringLiteral("DEFERRED") : QString();
    return QStringLiteral("<B>Description</B>\n<BR><BR>\n") + pmhtml::notes(getDescription())
           + QStringLiteral("<BR><BR>\n<B>Details</B><BR><BR>\n<TABLE BORDER=\"1\">\n  <TR><TD>Child Table</TD><TD>")
           + escape(getChildTable()) + QStringLiteral("</TD></TR>\n  <TR><TD>Parent Table</TD><TD>") + escape(getParentTable())
           + QStringLiteral("</TD></TR>\n  <TR><TD>On Delete</TD><TD>") + escape(key ? key->getOnDelete() : getOnDelete())
           + QStringLiteral("</TD></TR>\n  <TR><TD>On Update</TD><TD>") + escape(key ? key->getOnUpdate() : getOnUpdate())
           + QStringLiteral("</TD></TR>\n  <TR><TD>Match</TD><TD>") + escape(key ? key->getMatch() : getMatch())
           + QStringLiteral("</TD></TR>\n  <TR><TD>Deferrable</TD><TD><CENTER>") + pgCheckMark(isDeferrable)
           + QStringLiteral("</CENTER></TD></TR>\n  <TR><TD>Initially</TD><TD>") + escape(initiallyText)
           + QStringLiteral("</TD></TR>\n</TABLE>\n");
}

void PGReference::setDeferrable(bool on) { deferrable = on; }
void PGReference::setInitially(const QString &text) { initially = text; }
bool PGReference::getDeferrable() const { return deferrable; }
QString PGReference::getInitially() const { return initially; }

// --- views ---

PGView::PGView(const QPoint &point, PMModel *model) : PMView(point, model, nullptr) {}
PGView::~PGView() = default;

// --- functions and triggers ---

PGFunction::PGFunction(PMModel *model) : PMFunction(model, nullptr) {}
PGFunction::~PGFunction() = default;

void PGFunction::setReturnType(const QString &text) { returnType = text; }
void PGFunction::setArgumentTypes(const QString &text) { argumentTypes = text; }
void PGFunction::setLanguage(const QString &text) { language = text; }
QString PGFunction::getReturnType() const { return returnType; }
QString PGFunction::getArgumentTypes() const { return argumentTypes; }
QString PGFunction::getLanguage() const { return language; }
void PGFunction::setAttributes(const QString &text) { attributes = text; }
QString PGFunction::getAttributes() const { return attributes; }

PMSqlWriter::StoredCode PGFunction::getSqlCode()
{
    // Starts from the base record and overwrites four fields, so the writer gets this function's
    // arguments, return type, language and attributes.
    PMSqlWriter::StoredCode code = PMFunction::getSqlCode();
    code.arguments = argumentTypes;
    code.returns = returnType;
    code.language = language;
    code.attributes = attributes;
    return code;
}

void PGFunction::saveBody(QDomDocument *doc, QDomElement &element)
{
    // The base body is written first, then the four attributes.
    PMFunction::saveBody(doc, element);
    pmelement::writeText(element, "ReturnType", returnType);
    pmelement::writeText(element, "ArgumentTypes", argumentTypes);
    pmelement::writeText(element, "Language", language);
    pmelement::writeText(element, "Attributes", attributes);
}

bool PGFunction::doLoad(QDomElement *element)
{
    const bool result = PMFunction::doLoad(element);
    if (element && !element->isNull()) {
        // Absent attributes read as empty strings, so each field is reset on every load.
        returnType = element->attribute(QStringLiteral("ReturnType"));
        argumentTypes = element->attribute(QStringLiteral("ArgumentTypes"));
        language = element->attribute(QStringLiteral("Language"));
        attributes = element->attribute(QStringLiteral("Attributes"));
    }
    return result;
}

PGTrigger::PGTrigger(PMModel *model, const char *name) : PMTrigger(model, name) {}
PGTrigger::~PGTrigger() = default;

void PGTrigger::setTableName(const QString &text) { tableName = text; }
QString PGTrigger::getTableName() const { return tableName; }

PMSqlWriter::StoredCode PGTrigger::getSqlCode()
{
    // The trigger's table reaches the writer through the stored-code record.
    PMSqlWriter::StoredCode code = PMTrigger::getSqlCode();
    code.table = tableName;
    return code;
}

void PGTrigger::saveBody(QDomDocument *doc, QDomElement &element)
{
    // The base body is written first, then the table name.
    PMTrigger::saveBody(doc, element);
    pmelement::writeText(element, "Table", tableName);
}

bool PGTrigger::doLoad(QDomElement *element)
{
    const bool result = PMTrigger::doLoad(element);
    if (element && !element->isNull())
        tableName = element->attribute(QStringLiteral("Table"));
    return result;
}

// --- sequences ---

PGSequence::PGSequence(PMModel *model) : PMSequence(model, nullptr) {}
PGSequence::~PGSequence() = default;

const PMOptionRows &PGSequence::getOptionRows() const
{
    // Built once and shared by every PGSequence.
    static const PMOptionRows rows = sequenceRows(false);
    return rows;
}

QDomElement PGSequence::doSave(QDomDocument *doc, QDomElement *parent)
{
    QDomElement e = PMSequence::doSave(doc, parent);
    if (!e.isNull()) {
        // The three dialect fields are written only when the base produced an element.
        pmelement::writeText(e, "DataType", dataType);
        pmelement::writeText(e, "OwnedByTable", ownedByTable);
        pmelement::writeText(e, "OwnedByColumn", ownedByColumn);
    }
    return e;
}

bool PGSequence::doLoad(QDomElement *element)
{
    const bool result = PMSequence::doLoad(element);
    if (element && !element->isNull()) {
        // Absent attributes read as empty strings; an empty dataType means the server's bigint.
        dataType = element->attribute(QStringLiteral("DataType"));
        ownedByTable = element->attribute(QStringLiteral("OwnedByTable"));
        ownedByColumn = element->attribute(QStringLiteral("OwnedByColumn"));
    }
    return result;
}
