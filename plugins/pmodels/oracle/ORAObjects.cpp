/*
 * Defines the Oracle model's objects and ties them to the model's SQL writer. A table makes its
 * columns, indexes and keys as the Oracle classes, and each new one goes through filed together
 * with the table's folder of that kind. Column lines and the create and drop texts of indexes and
 * keys all come from PMSqlWriter::of(getModel()). The create and drop texts of indexes and keys
 * pass through createdText or droppedText, which receive the generated statement as a lambda.
 */
#include "ORAObjects.h"

#include "PMModel.h"
#include "PMSqlWriter.h"

// --- tables and columns ---

ORATable::ORATable(const QPoint &point, PMModel *model, const char *name) : PMTableNormal(point, model, name) {}
ORATable::~ORATable() = default;

// Each maker builds the Oracle subclass bound to this table and returns whatever filed gives back
// for it and the folder of its kind.
PMColumn *ORATable::getNewColumn() { return filed(new ORAColumn(this), getFolderColumns()); }
PMIndex *ORATable::getNewIndex() { return filed(new ORAIndex(this), getFolderIndexs()); }
PMKey *ORATable::getNewKey() { return filed(new ORAKey(this), getFolderKeys()); }

ORAColumn::ORAColumn(PMTableBase *table, const char *name) : PMColumn(table, name) {}
ORAColumn::~ORAColumn() = default;
// forScript is ignored; the line is always the writer's column line for this column.
QString ORAColumn::getSQLCreate(bool) { return PMSqlWriter::of(getModel()).columnLine(this); }

ORADomain::ORADomain(PMModel *model, const char *name) : PMDomain(model, name) {}
ORADomain::~ORADomain() = default;

// --- indexes ---

ORAIndexColumn::ORAIndexColumn(PMIndex *index) : PMIndexColumn(index, nullptr) {}
ORAIndexColumn::~ORAIndexColumn() = default;

ORAIndex::ORAIndex(PMTableBase *table, const char *name) : PMIndex(table, name) {}
ORAIndex::~ORAIndex() = default;

QString ORAIndex::getSQLCreate(bool)
{
    // getModel() is read only when the lambda runs, so the writer used is the one of the model the
    // index belongs to at that moment.
    return PMSqlWriter::createdText(this, [this] { return PMSqlWriter::of(getModel()).indexCreate(this); });
}

QString ORAIndex::getSQLDrop(bool)
{
    return PMSqlWriter::droppedText(this, [this] { return PMSqlWriter::of(getModel()).indexDrop(this); });
}

PMIndexColumn *ORAIndex::getNewIndexColumn()
{
    auto *column = new ORAIndexColumn(this);
    // The new index column gets this index's own list view item, taken through the MVCModel base.
    column->setListViewItem(MVCModel::getListViewItem());
    return column;
}

// --- keys and references ---

ORAKey::ORAKey(PMTableBase *table) : PMKey(table) {}
ORAKey::~ORAKey() = default;

QString ORAKey::getSQLCreate(bool inTable)
{
    // The clause inside CREATE TABLE is always the generated one: a
    // hand-written statement cannot stand there.
    const PMSqlWriter &writer = PMSqlWriter::of(getModel());
    if (inTable)
        return writer.keyCreate(this, true);
    // The lambda captures the writer by reference; the writer lives only for the length of this
    // call.
    return PMSqlWriter::createdText(this, [&] { return writer.keyCreate(this, false); });
}

QString ORAKey::getSQLDrop(bool)
{
    return PMSqlWriter::droppedText(this, [this] { return PMSqlWriter::of(getModel()).keyDrop(this); });
}

// Exactly two choices are offered; NO ACTION is not among them.
QStringList ORAKey::getOnDeleteOptions() { return {QStringLiteral("CASCADE"), QStringLiteral("SET NULL")}; }
bool ORAKey::hasOnDeleteOption() { return true; }
bool ORAKey::hasDeferrableOption() { return true; }

ORAReference::ORAReference(const QPoint &point, PMModel *model) : PMReference(point, model, nullptr) {}
ORAReference::~ORAReference() = default;

// --- views and stored code ---

ORAView::ORAView(const QPoint &point, PMModel *model, const char *name) : PMView(point, model, name) {}
ORAView::~ORAView() = default;

ORAProcedure::ORAProcedure(PMModel *model, const char *name) : PMProcedure(model, name) {}
ORAProcedure::~ORAProcedure() = default;

ORAFunction::ORAFunction(PMModel *model) : PMFunction(model, nullptr) {}
ORAFunction::~ORAFunction() = default;

ORATrigger::ORATrigger(PMModel *model, const char *name) : PMTrigger(model, name) {}
ORATrigger::~ORATrigger() = default;

// --- sequences ---

ORASequence::ORASequence(PMModel *model, const char *name) : PMSequence(model, name) {}
ORASequence::~ORASequence() = default;

const PMOptionRows &ORASequence::getOptionRows() const
{
    // Built on the first call and then shared by every ORASequence; no sequence has rows of its
    // own.
    static const PMOptionRows rows = sequenceRows(true);
    return rows;
}
