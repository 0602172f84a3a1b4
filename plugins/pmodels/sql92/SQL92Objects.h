#pragma once
// The SQL-92 model's objects. Their class names are the tags of their
// elements in the model file; their texts are the model's writer's
// (PMSqlWriter), so they take the library's generic objects as they are.
// Files written before these classes carry "PMColumn", "PMIndex", "PMKey"
// and "PMReference" children: they load as these classes and are written
// with these tags from then on. Derived tables, views, procedures and
// sequences are the plug-in's own too.

#include "PMDomain.h"
#include "PMGenericObjects.h"
#include "PMIndex.h"
#include "PMReference.h"
#include "PMSequence.h"
#include "PMStoredCode.h"
#include "PMTableDerived.h"
#include "PMView.h"

class SQL92Column : public PMGenericColumn
{
    Q_OBJECT

public:
    using PMGenericColumn::PMGenericColumn;
};

class SQL92Index : public PMIndex
{
    Q_OBJECT

public:
    using PMIndex::PMIndex;
};

class SQL92Key : public PMGenericKey
{
    Q_OBJECT

public:
    using PMGenericKey::PMGenericKey;
};

class SQL92Table : public PMGenericTable<SQL92Column, SQL92Index, SQL92Key>
{
    Q_OBJECT

public:
    using PMGenericTable::PMGenericTable;
};

class SQL92Domain : public PMDomain
{
    Q_OBJECT

public:
    using PMDomain::PMDomain;
};

// A reference speaks through its key (PMReference's texts).
class SQL92Reference : public PMReference
{
    Q_OBJECT

public:
    using PMReference::PMReference;
};

// Made only by a model with inheritance, which plain SQL-92 has not.
class SQL92TableDerived : public PMGenericTable<PMColumn, PMIndex, void, PMTableDerived>
{
    Q_OBJECT

public:
    using PMGenericTable::PMGenericTable;
};

class SQL92View : public PMView
{
    Q_OBJECT

public:
    using PMView::PMView;
};

// The definition is the whole statement as the user wrote it.
class SQL92Procedure : public PMProcedure
{
    Q_OBJECT

public:
    using PMProcedure::PMProcedure;
};

// An SQL-92 model has no sequences; the class serves the dialects built on
// this one.
class SQL92Sequence : public PMSequence
{
    Q_OBJECT

public:
    using PMSequence::PMSequence;
};
