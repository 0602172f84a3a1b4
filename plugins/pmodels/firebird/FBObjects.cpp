/*
 * Defines the Firebird model's objects: each keeps its extra texts as plain strings behind getters
 * and setters, lists them once in a static option-row table, and saves or loads them as attributes
 * of the element the base class writes or reads. SQL for columns, indexes and keys is delegated to
 * the model's PMSqlWriter, with createdText and droppedText wrapping the index and key builders.
 * The base save or load always runs before the option rows, so the extra attributes sit on the
 * same element.
 */
#include "FBObjects.h"

#include "PMHtml.h"
#include "PMModel.h"
#include "PMSqlWriter.h"

namespace {

// The element keeps each option that is set; a missing one reads empty.
void writeOptions(QDomElement &e, const PMOptionRows &rows, const QObject *object)
{
    // A null element gets no attributes, so a base save that produced none is passed through
    // untouched.
    if (!e.isNull())
        pmoption::write(e, rows, object);
}

void readOptions(const QDomElement *e, const PMOptionRows &rows, QObject *object)
{
    // A null pointer or a null element leaves the object as it was.
    if (!e || e->isNull())
        return;
    // Every row is set, even when its attribute is absent: QDomElement::attribute then yields an
    // empty string, so loading clears a value set before.
    for (const PMOptionRow &row : rows)
        row.set(object, e->attribute(QLatin1String(row.attribute)));
}

} // namespace

// --- tables ---

FBTable::FBTable(const QPoint &point, PMModel *model, const char *name) : PMTableNormal(point, model, name) {}
FBTable::~FBTable() = default;

// Setters store the text as given, without trimming or checks.
void FBTable::setFileSpec(const QString &spec) { fileSpec = spec; }
void FBTable::setCheck(const QString &text) { check = text; }
QString FBTable::getFileSpec() const { return fileSpec; }
QString FBTable::getCheck() const { return check; }

const PMOptionRows &FBTable::optionRows()
{
    using T = FBTable;
    // Built once, on the first call, and shared by all tables; each row ties an attribute name to
    // a label, getter, setter and help text.
    static const PMOptionRows rows = {
        pmoption::text<T>("FileSpec", "External File", &T::getFileSpec, &T::setFileSpec,
                          "file spec when file exists outside of database"),
        pmoption::text<T>("Check", "Check", &T::getCheck, &T::setCheck, "table level constraint"),
    };
    return rows;
}

// Each new child is created with this table as owner and handed to filed together with its folder.
PMColumn *FBTable::getNewColumn() { return filed(new FBColumn(this), getFolderColumns()); }
PMIndex *FBTable::getNewIndex() { return filed(new FBIndex(this), getFolderIndexs()); }
PMKey *FBTable::getNewKey() { return filed(new FBKey(this), getFolderKeys()); }

QDomElement FBTable::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    QDomElement e = PMTableNormal::doSave(doc, parent, selectedOnly);
    writeOptions(e, optionRows(), this);
    return e;
}

bool FBTable::doLoad(QDomElement *element)
{
    const bool result = PMTableNormal::doLoad(element);
    // The base's result is returned as is; the options are read whatever it reports.
    readOptions(element, optionRows(), this);
    return result;
}

// --- columns ---

FBColumn::FBColumn(PMTableBase *table, const char *name) : PMColumn(table, name) {}
FBColumn::~FBColumn() = default;

void FBColumn::setComputedBy(const QString &expression) { computedBy = expression; }
void FBColumn::setCollate(const QString &collation) { collate = collation; }
void FBColumn::setBlobSegmentSize(const QString &size) { blobSegmentSize = size; }
void FBColumn::setBlobSubType(const QString &subType) { blobSubType = subType; }
void FBColumn::setCharacterSet(const QString &set) { characterSet = set; }
QString FBColumn::getComputedBy() const { return computedBy; }
QString FBColumn::getCollate() const { return collate; }
QString FBColumn::getBlobSegmentSize() const { return blobSegmentSize; }
QString FBColumn::getBlobSubType() const { return blobSubType; }
QString FBColumn::getCharacterSet() const { return characterSet; }

const PMOptionRows &FBColumn::optionRows()
{
    using C = FBColumn;
    // Built once and shared by all columns; the attribute names match the Q_PROPERTY names
    // declared for FBColumn.
    static const PMOptionRows rows = {
        pmoption::text<C>("ComputedBy", "Computed By", &C::getComputedBy, &C::setComputedBy,
                          "Column is calculated using the given expression. The specified data type is only used for "
                          "documentation as actual data type is a result of the expression."),
        pmoption::text<C>("Collate", "Collate", &C::getCollate, &C::setCollate,
                          "Collation used. Options depend upon character set in use. Example; EN_US"),
        pmoption::text<C>("BlobSegmentSize", "BlobSegmentSize", &C::getBlobSegmentSize, &C::setBlobSegmentSize,
                          "BLOB segment size. Default is 80 bytes. Example; 512"),
        pmoption::text<C>("BlobSubType", "BlobSubType", &C::getBlobSubType, &C::setBlobSubType,
                          "Type of data stored in BLOB. Less than 0 is user-defined. 0 = binary, 1 = text (see db doc "
                          "for more). Example; 0"),
        pmoption::text<C>("CharacterSet", "CharacterSet", &C::getCharacterSet, &C::setCharacterSet,
                          "Character set used to store data. Default can be given when database is created. Example; "
                          "ISO8859_1"),
    };
    return rows;
}

// The argument is ignored: the writer's columnLine builds the same definition for every caller.
QString FBColumn::getSQLCreate(bool) { return PMSqlWriter::of(getModel()).columnLine(this); }

QDomElement FBColumn::doSave(QDomDocument *doc, QDomElement *parent)
{
    QDomElement e = PMColumn::doSave(doc, parent);
    writeOptions(e, optionRows(), this);
    return e;
}

bool FBColumn::doLoad(QDomElement *element)
{
    PMColumn::doLoad(element);
    readOptions(element, optionRows(), this);
    return true;
}

// --- domains ---

FBDomain::FBDomain(PMModel *model, const char *name) : PMDomain(model, name) {}
FBDomain::~FBDomain() = default;

void FBDomain::setCollate(const QString &collation) { collate = collation; }
void FBDomain::setArray(const QString &dimensions) { array = dimensions; }
void FBDomain::setBlobSegmentSize(const QString &size) { blobSegmentSize = size; }
void FBDomain::setBlobSubType(const QString &subType) { blobSubType = subType; }
void FBDomain::setCharacterSet(const QString &set) { characterSet = set; }
QString FBDomain::getCollate() const { return collate; }
QString FBDomain::getArray() const { return array; }
QString FBDomain::getBlobSegmentSize() const { return blobSegmentSize; }
QString FBDomain::getBlobSubType() const { return blobSubType; }
QString FBDomain::getCharacterSet() const { return characterSet; }

const PMOptionRows &FBDomain::optionRows()
{
    using D = FBDomain;
    // Shares four attribute names with FBColumn's rows; Array stands where a column has
    // ComputedBy.
    static const PMOptionRows rows = {
        pmoption::text<D>("Collate", "Collate", &D::getCollate, &D::setCollate,
                          "Collation used. Options depend upon character set in use. Example; EN_US"),
        pmoption::text<D>("Array", "Array", &D::getArray, &D::setArray, "Example; [5]"),
        pmoption::text<D>("BlobSegmentSize", "BlobSegmentSize", &D::getBlobSegmentSize, &D::setBlobSegmentSize,
                          "BLOB segment size. Default is 80 bytes. Example; 512"),
        pmoption::text<D>("BlobSubType", "BlobSubType", &D::getBlobSubType, &D::setBlobSubType,
                          "Type of data stored in BLOB. Less than 0 is user-defined. 0 = binary, 1 = text (see db doc "
                          "for more).Example; 0"),
        pmoption::text<D>("CharacterSet", "CharacterSet", &D::getCharacterSet, &D::setCharacterSet,
                          "Character set used to store data. Default can be given when database is created. Example; "
                          "iISO8859_1"),
    };
    return rows;
}

QDomElement FBDomain::doSave(QDomDocument *doc, QDomElement *parent)
{
    QDomElement e = PMDomain::doSave(doc, parent);
    writeOptions(e, optionRows(), this);
    return e;
}

bool FBDomain::doLoad(QDomElement *element)
{
    PMDomain::doLoad(element);
    readOptions(element, optionRows(), this);
    return true;
}

// --- indexes ---

FBIndexColumn::FBIndexColumn(PMIndex *index) : PMIndexColumn(index, nullptr) {}
FBIndexColumn::~FBIndexColumn() = default;

QString FBIndexColumn::getExportDescription(MVCExportHTML *, bool)
{
    // Both arguments are ignored; the description, passed through pmhtml::notes, sits between a
    // bold heading and two line breaks.
    return QStringLiteral("<B>Description</B>\n<BR><BR>\n") + pmhtml::notes(getDescription()) + QStringLiteral("<BR><BR>\n");
}

FBIndex::FBIndex(PMTableBase *table, const char *name) : PMIndex(table, name) {}
FBIndex::~FBIndex() = default;

void FBIndex::setOrder(const QString &text) { order = text; }
QString FBIndex::getOrder() const { return order; }

const PMOptionRows &FBIndex::getOptionRows() const
{
    using I = FBIndex;
    // The empty first choice leaves the order unset; the two others are the only directions
    // offered.
    static const PMOptionRows rows = {
        pmoption::text<I>("Order", "Order", &I::getOrder, &I::setOrder, "specifies the index order", PMOptionRow::Choice,
                          {QString(), QStringLiteral("ASC"), QStringLiteral("DESC")}),
    };
    return rows;
}

QString FBIndex::getSQLCreate(bool)
{
    // The generated text is passed as a lambda, so it is built only if createdText calls for it,
    // and getModel is read at that time.
    return PMSqlWriter::createdText(this, [this] { return PMSqlWriter::of(getModel()).indexCreate(this); });
}

QString FBIndex::getSQLDrop(bool)
{
    // Same pattern for the drop statement, built through indexDrop.
    return PMSqlWriter::droppedText(this, [this] { return PMSqlWriter::of(getModel()).indexDrop(this); });
}

PMIndexColumn *FBIndex::getNewIndexColumn()
{
    // The new column is given this index's list-view item, read through MVCModel's version of
    // getListViewItem.
    auto *column = new FBIndexColumn(this);
    column->setListViewItem(MVCModel::getListViewItem());
    return column;
}

QDomElement FBIndex::doSave(QDomDocument *doc, QDomElement *parent)
{
    QDomElement e = PMIndex::doSave(doc, parent);
    writeOptions(e, getOptionRows(), this);
    return e;
}

bool FBIndex::doLoad(QDomElement *element)
{
    // The base result is kept and returned after the Order option is read.
    const bool result = PMIndex::doLoad(element);
    readOptions(element, getOptionRows(), this);
    return result;
}

// --- keys and references ---

FBKey::FBKey(PMTableBase *table) : PMKey(table) {}
FBKey::~FBKey() = default;

QString FBKey::getSQLCreate(bool inTable)
{
    // The clause inside CREATE TABLE is always the generated one: a
    // hand-written statement cannot stand there.
    const PMSqlWriter &writer = PMSqlWriter::of(getModel());
    if (inTable)
        return writer.keyCreate(this, true);
    return PMSqlWriter::createdText(this, [&] { return writer.keyCreate(this, false); });
}

QString FBKey::getSQLDrop(bool)
{
    return PMSqlWriter::droppedText(this, [this] { return PMSqlWriter::of(getModel()).keyDrop(this); });
}
// Both answer true for every key, with no check of its kind or table.
bool FBKey::hasOnDeleteOption() { return true; }
bool FBKey::hasOnUpdateOption() { return true; }

// Passes a null name to the base; the reference adds nothing of its own.
FBReference::FBReference(const QPoint &point, PMModel *model) : PMReference(point, model, nullptr) {}
FBReference::~FBReference() = default;

// --- views, stored code and generators ---

FBView::FBView(const QPoint &point, PMModel *model) : PMView(point, model, nullptr) {}
FBView::~FBView() = default;

FBProcedure::FBProcedure(PMModel *model, const char *name) : PMProcedure(model, name) {}
FBProcedure::~FBProcedure() = default;

FBFunction::FBFunction(PMModel *model, const char *name) : PMFunction(model, name) {}
FBFunction::~FBFunction() = default;

FBTrigger::FBTrigger(PMModel *model, const char *name) : PMTrigger(model, name) {}
FBTrigger::~FBTrigger() = default;

// A generator is built as a PMSequence with the name it is given.
FBGenerator::FBGenerator(PMModel *model, const char *name) : PMSequence(model, name) {}
FBGenerator::~FBGenerator() = default;
