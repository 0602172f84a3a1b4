#pragma once
// The SQL-92 model's objects. Their class names are the tags of their
// elements in the model file; their texts are the model's writer's
// (PMSqlWriter). Files written before these classes carry
// "PMColumn", "PMIndex", "PMKey" and "PMReference" children: they load as
// these classes and are written with these tags from then on. Derived
// tables, views, procedures and sequences are the plug-in's own too.

#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMReference.h"
#include "PMSequence.h"
#include "PMStoredCode.h"
#include "PMTableDerived.h"
#include "PMTableNormal.h"
#include "PMView.h"

class SQL92Table : public PMTableNormal
{
    Q_OBJECT

public:
    SQL92Table(const QPoint &point, PMModel *model, const char *name);
    ~SQL92Table() override;

    using PMTableNormal::getNewKey;
    PMColumn *getNewColumn() override;
    PMIndex *getNewIndex() override;
    PMKey *getNewKey() override;
};

class SQL92Column : public PMColumn
{
    Q_OBJECT

public:
    SQL92Column(PMTableBase *table, const char *name);
    ~SQL92Column() override;

    QString getSQLCreate(bool forScript) override;
};

class SQL92Domain : public PMDomain
{
    Q_OBJECT

public:
    SQL92Domain(PMModel *model, const char *name);
    ~SQL92Domain() override;
};

class SQL92Index : public PMIndex
{
    Q_OBJECT

public:
    SQL92Index(PMTableBase *table, const char *name);
    ~SQL92Index() override;
};

class SQL92Key : public PMKey
{
    Q_OBJECT

public:
    explicit SQL92Key(PMTableBase *table);
    ~SQL92Key() override;

    // inTable: the bare clause inside CREATE TABLE; else ALTER TABLE.
    QString getSQLCreate(bool inTable) override;
    QString getSQLDrop(bool forScript) override;
    bool hasOnDeleteOption() override;
    bool hasOnUpdateOption() override;
    bool hasMatchOption() override;
};

// A reference speaks through its key (PMReference's texts).
class SQL92Reference : public PMReference
{
    Q_OBJECT

public:
    SQL92Reference(const QPoint &point, PMModel *model);
    ~SQL92Reference() override;
};

// Made only by a model with inheritance, which plain SQL-92 has not.
class SQL92TableDerived : public PMTableDerived
{
    Q_OBJECT

public:
    SQL92TableDerived(const QPoint &point, PMModel *model, const char *name);
    ~SQL92TableDerived() override;

    PMColumn *getNewColumn() override;
    PMIndex *getNewIndex() override;
};

class SQL92View : public PMView
{
    Q_OBJECT

public:
    SQL92View(const QPoint &point, PMModel *model, const char *name);
    ~SQL92View() override;
};

// The definition is the whole statement as the user wrote it.
class SQL92Procedure : public PMProcedure
{
    Q_OBJECT

public:
    SQL92Procedure(PMModel *model, const char *name);
    ~SQL92Procedure() override;
};

// An SQL-92 model has no sequences; the class serves the dialects built on
// this one.
class SQL92Sequence : public PMSequence
{
    Q_OBJECT

public:
    SQL92Sequence(PMModel *model, const char *name);
    ~SQL92Sequence() override;
};
