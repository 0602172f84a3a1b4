/*
 * Defines the SQL-92 model's object classes: tables, columns, domains, indexes, keys, references,
 * derived tables, views, procedures and sequences. Normal tables create their parts as the
 * plug-in's own column, index and key classes. Derived tables create the library's generic
 * PMColumn and PMIndex instead. Each new part is handed to filed together with the matching
 * folder, and filed's result is returned. Columns and keys take their SQL texts from the writer
 * that PMSqlWriter::of returns for their model, so the text rules live in that writer and not
 * here.
 */
#include "SQL92Objects.h"

#include "MVCContainer.h"
#include "PMModel.h"
#include "PMSqlWriter.h"

// --- tables ---

SQL92Table::SQL92Table(const QPoint &point, PMModel *model, const char *name)
    : PMTableNormal(point, model, name)
{
}

SQL92Table::~SQL92Table() = default;

PMColumn *SQL92Table::getNewColumn() { return filed(new SQL92Column(this, nullptr), getFolderColumns()); }
PMIndex *SQL92Table::getNewIndex() { return filed(new SQL92Index(this, nullptr), getFolderIndexs()); }
PMKey *SQL92Table::getNewKey() { return filed(new SQL92Key(this), getFolderKeys()); }

// --- columns, domains, indexes ---

SQL92Column::SQL92Column(PMTableBase *table, const char *name) : PMColumn(table, name) {}
SQL92Column::~SQL92Column() = default;
// The flag is ignored, so a column's line is the same whether or not it is written inside its
// table.
QString SQL92Column::getSQLCreate(bool) { return PMSqlWriter::of(getModel()).columnLine(this); }

SQL92Domain::SQL92Domain(PMModel *model, const char *name) : PMDomain(model, name) {}
SQL92Domain::~SQL92Domain() = default;

SQL92Index::SQL92Index(PMTableBase *table, const char *name) : PMIndex(table, name) {}
SQL92Index::~SQL92Index() = default;

// --- keys and references ---

SQL92Key::SQL92Key(PMTableBase *table) : PMKey(table) {}
SQL92Key::~SQL92Key() = default;
// Only the create text passes its flag on to the writer; the drop text below ignores its flag.
QString SQL92Key::getSQLCreate(bool inTable) { return PMSqlWriter::of(getModel()).keyCreate(this, inTable); }
QString SQL92Key::getSQLDrop(bool) { return PMSqlWriter::of(getModel()).keyDrop(this); }
// All three option queries answer true for every SQL-92 key, with no check of the key's own state.
bool SQL92Key::hasOnDeleteOption() { return true; }
bool SQL92Key::hasOnUpdateOption() { return true; }
bool SQL92Key::hasMatchOption() { return true; }

// A reference is made with a null name.
SQL92Reference::SQL92Reference(const QPoint &point, PMModel *model) : PMReference(point, model, nullptr) {}
SQL92Reference::~SQL92Reference() = default;

// --- derived tables, views, stored code, sequences ---

SQL92TableDerived::SQL92TableDerived(const QPoint &point, PMModel *model, const char *name)
    : PMTableDerived(point, model, name)
{
}

SQL92TableDerived::~SQL92TableDerived() = default;

// The derived table's parts are the library's classes, and it defines no getNewKey here.
PMColumn *SQL92TableDerived::getNewColumn() { return filed(new PMColumn(this, nullptr), getFolderColumns()); }
PMIndex *SQL92TableDerived::getNewIndex() { return filed(new PMIndex(this, nullptr), getFolderIndexs()); }

SQL92View::SQL92View(const QPoint &point, PMModel *model, const char *name)
    : PMView(point, model, name)
{
}

SQL92View::~SQL92View() = default;

SQL92Procedure::SQL92Procedure(PMModel *model, const char *name)
    : PMProcedure(model, name)
{
}

SQL92Procedure::~SQL92Procedure() = default;

SQL92Sequence::SQL92Sequence(PMModel *model, const char *name)
    : PMSequence(model, name)
{
}

SQL92Sequence::~SQL92Sequence() = default;

