#pragma once
// The SQL-92 model's tables and domains. Their class names are the tags of
// their elements in the model file. Columns, indexes and keys are the
// library's own; the model writes no create script yet, so the SQL texts
// are empty.

#include "PMDomain.h"
#include "PMTableNormal.h"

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
