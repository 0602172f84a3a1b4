#pragma once
// The ODBC model's objects, the twins of the SQL-92 plug-in's: their class
// names are the tags of their elements in the model file, and their texts
// are the generic writer's (PMSqlWriter), so an ODBC model writes exactly
// the SQL-92 texts: they take the library's generic objects as they are. A
// table also reads the library's "PMColumn" children.

#include "PMDomain.h"
#include "PMGenericObjects.h"
#include "PMIndex.h"
#include "PMReference.h"
#include "PMSequence.h"
#include "PMStoredCode.h"
#include "PMTableDerived.h"
#include "PMView.h"

class ODBCColumn : public PMGenericColumn
{
    Q_OBJECT

public:
    using PMGenericColumn::PMGenericColumn;
};

class ODBCIndex : public PMIndex
{
    Q_OBJECT

public:
    using PMIndex::PMIndex;
};

class ODBCKey : public PMGenericKey
{
    Q_OBJECT

public:
    using PMGenericKey::PMGenericKey;
};

class ODBCTable : public PMGenericTable<ODBCColumn, ODBCIndex, ODBCKey>
{
    Q_OBJECT

public:
    using PMGenericTable::PMGenericTable;
};

class ODBCDomain : public PMDomain
{
    Q_OBJECT

public:
    using PMDomain::PMDomain;
};

// A reference speaks through its key (PMReference's texts).
class ODBCReference : public PMReference
{
    Q_OBJECT

public:
    using PMReference::PMReference;
};

// No grammar level has inheritance: the model never makes one.
class ODBCTableDerived : public PMGenericTable<PMColumn, PMIndex, void, PMTableDerived>
{
    Q_OBJECT

public:
    using PMGenericTable::PMGenericTable;
};

class ODBCView : public PMView
{
    Q_OBJECT

public:
    using PMView::PMView;
};

// The definition is the whole statement as the user wrote it.
class ODBCProcedure : public PMProcedure
{
    Q_OBJECT

public:
    using PMProcedure::PMProcedure;
};

// No grammar level has sequences: the model never makes one.
class ODBCSequence : public PMSequence
{
    Q_OBJECT

public:
    using PMSequence::PMSequence;
};
