#pragma once
// The ODBC model's objects, the twins of the SQL-92 plug-in's: their class
// names are the tags of their elements in the model file, and their texts
// are the generic writer's (PMSqlWriter), so an ODBC model writes exactly
// the SQL-92 texts. A table also reads the library's "PMColumn" children.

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

class ODBCTable : public PMTableNormal
{
    Q_OBJECT

public:
    ODBCTable(const QPoint &point, PMModel *model, const char *name);
    ~ODBCTable() override;

    using PMTableNormal::getNewKey;
    PMColumn *getNewColumn() override;
    PMIndex *getNewIndex() override;
    PMKey *getNewKey() override;
};

class ODBCColumn : public PMColumn
{
    Q_OBJECT

public:
    ODBCColumn(PMTableBase *table, const char *name);
    ~ODBCColumn() override;

    QString getSQLCreate(bool forScript) override;
};

class ODBCDomain : public PMDomain
{
    Q_OBJECT

public:
    ODBCDomain(PMModel *model, const char *name);
    ~ODBCDomain() override;
};

class ODBCIndex : public PMIndex
{
    Q_OBJECT

public:
    ODBCIndex(PMTableBase *table, const char *name);
    ~ODBCIndex() override;
};

class ODBCKey : public PMKey
{
    Q_OBJECT

public:
    explicit ODBCKey(PMTableBase *table);
    ~ODBCKey() override;

    // inTable: the bare clause inside CREATE TABLE; else ALTER TABLE.
    QString getSQLCreate(bool inTable) override;
    QString getSQLDrop(bool forScript) override;
    bool hasOnDeleteOption() override;
    bool hasOnUpdateOption() override;
    bool hasMatchOption() override;
};

// A reference speaks through its key (PMReference's texts).
class ODBCReference : public PMReference
{
    Q_OBJECT

public:
    ODBCReference(const QPoint &point, PMModel *model);
    ~ODBCReference() override;
};

// No grammar level has inheritance: the model never makes one.
class ODBCTableDerived : public PMTableDerived
{
    Q_OBJECT

public:
    ODBCTableDerived(const QPoint &point, PMModel *model, const char *name);
    ~ODBCTableDerived() override;

    PMColumn *getNewColumn() override;
    PMIndex *getNewIndex() override;
};

class ODBCView : public PMView
{
    Q_OBJECT

public:
    ODBCView(const QPoint &point, PMModel *model, const char *name);
    ~ODBCView() override;
};

// The definition is the whole statement as the user wrote it.
class ODBCProcedure : public PMProcedure
{
    Q_OBJECT

public:
    ODBCProcedure(PMModel *model, const char *name);
    ~ODBCProcedure() override;
};

// No grammar level has sequences: the model never makes one.
class ODBCSequence : public PMSequence
{
    Q_OBJECT

public:
    ODBCSequence(PMModel *model, const char *name);
    ~ODBCSequence() override;
};
