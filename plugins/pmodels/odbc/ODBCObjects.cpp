/*
 * Defines the ODBC model's object classes, each a thin subclass of the library's table, column,
 * index, key, reference, view, procedure, domain and sequence types. Tables create their columns,
 * indexes and keys as ODBC classes and file each one in the matching folder. Derived tables use
 * the library's plain column and index instead. Column and key SQL comes from the generic writer
 * picked for the owning model.
 */
#include "ODBCObjects.h"

#include "MVCContainer.h"
#include "PMModel.h"
#include "PMSqlWriter.h"

// --- tables ---

ODBCTable::ODBCTable(const QPoint &point, PMModel *model, const char *name)
    : PMTableNormal(point, model, name)
{
}

ODBCTable::~ODBCTable() = default;

PMColumn *ODBCTable::getNewColumn() { return filed(new ODBCColumn(this, nullptr), getFolderColumns()); }
PMIndex *ODBCTable::getNewIndex() { return filed(new ODBCIndex(this, nullptr), getFolderIndexs()); }
PMKey *ODBCTable::getNewKey() { return filed(new ODBCKey(this), getFolderKeys()); }

// --- columns, domains, indexes ---

ODBCColumn::ODBCColumn(PMTableBase *table, const char *name) : PMColumn(table, name) {}
ODBCColumn::~ODBCColumn() = default;
// The text is whatever PMSqlWriter gives for this column in its model, so ODBC columns share the
// generic SQL.
QString ODBCColumn::getSQLCreate(bool) { return PMSqlWriter::of(getModel()).columnLine(this); }

ODBCDomain::ODBCDomain(PMModel *model, const char *name) : PMDomain(model, name) {}
ODBCDomain::~ODBCDomain() = default;

ODBCIndex::ODBCIndex(PMTableBase *table, const char *name) : PMIndex(table, name) {}
ODBCIndex::~ODBCIndex() = default;

// --- keys and references ---

ODBCKey::ODBCKey(PMTableBase *table) : PMKey(table) {}
ODBCKey::~ODBCKey() = default;
// The key's create and drop texts come from the same writer, and inTable is passed through to it.
QString ODBCKey::getSQLCreate(bool inTable) { return PMSqlWriter::of(getModel()).keyCreate(this, inTable); }
QString ODBCKey::getSQLDrop(bool) { return PMSqlWriter::of(getModel()).keyDrop(this); }
// Keys offer the delete, update and match options at every grammar level.
bool ODBCKey::hasOnDeleteOption() { return true; }
bool ODBCKey::hasOnUpdateOption() { return true; }
bool ODBCKey::hasMatchOption() { return true; }

ODBCReference::ODBCReference(const QPoint &point, PMModel *model) : PMReference(point, model, nullptr) {}
ODBCReference::~ODBCReference() = default;

// --- derived tables, views, stored code, sequences ---

ODBCTableDerived::ODBCTableDerived(const QPoint &point, PMModel *model, const char *name)
    : PMTableDerived(point, model, name)
{
}

ODBCTableDerived::~ODBCTableDerived() = default;

// Derived tables get the library's own column and index classes, not the ODBC ones.
PMColumn *ODBCTableDerived::getNewColumn() { return filed(new PMColumn(this, nullptr), getFolderColumns()); }
PMIndex *ODBCTableDerived::getNewIndex() { return filed(new PMIndex(this, nullptr), getFolderIndexs()); }

ODBCView::ODBCView(const QPoint &point, PMModel *model, const char *name)
    : PMView(point, model, name)
{
}

ODBCView::~ODBCView() = default;

ODBCProcedure::ODBCProcedure(PMModel *model, const char *name)
    : PMProcedure(model, name)
{
}

ODBCProcedure::~ODBCProcedure() = default;

ODBCSequence::ODBCSequence(PMModel *model, const char *name)
    : PMSequence(model, name)
{
}

ODBCSequence::~ODBCSequence() = default;

