#pragma once
// The SQL-92 model's tables, derived tables, views, domains, procedures and
// sequences. Their class names are the tags of their elements in the model
// file. Columns, indexes and keys are the library's own.

#include "PMDomain.h"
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

    PMColumn *getNewColumn() override;
    PMIndex *getNewIndex() override;
};

class SQL92Domain : public PMDomain
{
    Q_OBJECT

public:
    SQL92Domain(PMModel *model, const char *name);
    ~SQL92Domain() override;

    QString getSQLCreate(bool forScript) override;
    QString getSQLDrop(bool forScript) override;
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

    // "CREATE VIEW name AS definition;" (the ";" added when missing).
    QString getSQLCreate(bool forScript) override;
    // "DROP VIEW name;".
    QString getSQLDrop(bool forScript) override;
};

// The definition is the whole statement as the user wrote it.
class SQL92Procedure : public PMProcedure
{
    Q_OBJECT

public:
    SQL92Procedure(PMModel *model, const char *name);
    ~SQL92Procedure() override;

    // The manual text when one is set, else the definition and a line break.
    QString getSQLCreate(bool forScript) override;
    // The manual text when one is set, else "DROP PROCEDURE <name>;".
    QString getSQLDrop(bool forScript) override;
};

// An SQL-92 model has no sequences; the class serves the dialects built on
// this one.
class SQL92Sequence : public PMSequence
{
    Q_OBJECT

public:
    SQL92Sequence(PMModel *model, const char *name);
    ~SQL92Sequence() override;

    QString getSQLCreate(bool forScript) override;
    QString getSQLDrop(bool forScript) override;
};
