#pragma once
// The Oracle model's objects. Their class names are the tags of their
// elements in the model file; their texts come from the model's writer
// (ORASqlWriter), each builder answering the object's hand-written text
// first when its switch is on. Columns, indexes and keys of tables made
// before these classes ("PMColumn", "PMIndex", "PMKey") load as these
// classes and are written with their tags from then on.
//
// The catalogue readers (ORAReverse.cpp) take names "owner.name"; another
// form is refused with a warning in the model's log (false), a failed
// statement is reported through the connection (false).

#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMReference.h"
#include "PMSequence.h"
#include "PMStoredCode.h"
#include "PMTableNormal.h"
#include "PMView.h"

class ORATable : public PMTableNormal
{
    Q_OBJECT

public:
    ORATable(const QPoint &point, PMModel *model, const char *name = nullptr);
    ~ORATable() override;

    using PMTableNormal::doLoad;
    using PMTableNormal::getNewKey;
    PMColumn *getNewColumn() override;
    PMIndex *getNewIndex() override;
    PMKey *getNewKey() override;

    // Named owner.table, then its columns, indexes (the driver's
    // catalogue), keys and checks, each step only after the one before
    // succeeded, then its comment.
    bool doLoad(QTConnection *connection, const QString &name) override;
    // The driver's columns with the dictionary's comments.
    bool doLoadColumns(QTConnection *connection, const QString &catalog, const QString &owner,
                       const QString &table) override;
    // Primary and unique keys, each on the index of its name.
    bool doLoadPrimaryKeys(QTConnection *connection, const QString &catalog, const QString &owner,
                           const QString &table) override;
    // Check constraints on their columns, the server's NOT NULL checks
    // left out.
    bool doLoadCheckConstraints(QTConnection *connection, const QString &catalog, const QString &owner,
                                const QString &table) override;
};

// A DECIMAL or NUMBER column drops a zero scale and a bare precision of 38
// (NUMBER(10,0) is NUMBER(10), NUMBER(38) is NUMBER); a column of a domain
// (an object type) names the type.
class ORAColumn : public PMColumn
{
    Q_OBJECT

public:
    explicit ORAColumn(PMTableBase *table, const char *name = nullptr);
    ~ORAColumn() override;

    QString getSQLCreate(bool forScript) override;
    // The type names of the logical model translated (ORALogicalTypes.cpp);
    // a logical attribute with a domain records the domain's use, as the
    // base does.
    void doLoadDataType(LMAttribute *attribute) override;
    void doSaveDataType(LMDataItem *item) override;
};

// A domain is an object type of one attribute of the domain's type.
class ORADomain : public PMDomain
{
    Q_OBJECT

public:
    explicit ORADomain(PMModel *model, const char *name = nullptr);
    ~ORADomain() override;

    using PMDomain::doLoad;
    // The type's source becomes its hand-written create text.
    bool doLoad(QTConnection *connection, const QString &name) override;

    void doLoadDataType(LMDomain *domain) override;
    void doSaveDataType(LMDomain *domain) override;
};

class ORAIndexColumn : public PMIndexColumn
{
    Q_OBJECT

public:
    explicit ORAIndexColumn(PMIndex *index);
    ~ORAIndexColumn() override;
};

class ORAIndex : public PMIndex
{
    Q_OBJECT

public:
    explicit ORAIndex(PMTableBase *table, const char *name = nullptr);
    ~ORAIndex() override;

    QString getSQLCreate(bool forScript) override;
    QString getSQLDrop(bool forScript) override;
    PMIndexColumn *getNewIndexColumn() override;
};

// On delete CASCADE or SET NULL; DEFERRABLE and INITIALLY DEFERRED.
class ORAKey : public PMKey
{
    Q_OBJECT

public:
    explicit ORAKey(PMTableBase *table);
    ~ORAKey() override;

    // inTable: the bare clause inside CREATE TABLE; else ALTER TABLE.
    QString getSQLCreate(bool inTable) override;
    QString getSQLDrop(bool forScript) override;
    QStringList getOnDeleteOptions() override;
    bool hasOnDeleteOption() override;
    bool hasDeferrableOption() override;
};

// A reference speaks through its key.
class ORAReference : public PMReference
{
    Q_OBJECT

public:
    ORAReference(const QPoint &point, PMModel *model);
    ~ORAReference() override;
};

class ORAView : public PMView
{
    Q_OBJECT

public:
    ORAView(const QPoint &point, PMModel *model, const char *name = nullptr);
    ~ORAView() override;

    using PMView::doLoad;
    // Its text and comment.
    bool doLoad(QTConnection *connection, const QString &name) override;
};

// Stored code: the definition is the source after CREATE OR REPLACE (a
// procedure's and a function's begin with their kind and name, a
// trigger's with its name).
class ORAProcedure : public PMProcedure
{
    Q_OBJECT

public:
    explicit ORAProcedure(PMModel *model, const char *name = nullptr);
    ~ORAProcedure() override;

    using PMProcedure::doLoad;
    // Its source lines joined.
    bool doLoad(QTConnection *connection, const QString &name) override;
};

class ORAFunction : public PMFunction
{
    Q_OBJECT

public:
    explicit ORAFunction(PMModel *model);
    ~ORAFunction() override;

    using PMFunction::doLoad;
    bool doLoad(QTConnection *connection, const QString &name) override;
};

class ORATrigger : public PMTrigger
{
    Q_OBJECT

public:
    explicit ORATrigger(PMModel *model, const char *name = nullptr);
    ~ORATrigger() override;

    using PMTrigger::doLoad;
    // Its description and body.
    bool doLoad(QTConnection *connection, const QString &name) override;
};

// A sequence with the library's six options and Order, kept as "Inc",
// "Min", "Max", "Start", "Cache", "Cycle" and "Order" (the texts as
// given, so a maximum beyond any integer survives); its text is the
// library's in Oracle's words.
class ORASequence : public PMSequence
{
    Q_OBJECT

public:
    explicit ORASequence(PMModel *model, const char *name = nullptr);
    ~ORASequence() override;

    using PMSequence::doLoad;
    // Minimum, maximum, increment, cycle, order and cache; no start value.
    bool doLoad(QTConnection *connection, const QString &name) override;
    const PMOptionRows &getOptionRows() const override;
    // General, Preview, Options and Used By (ORAPropSequence.h).
    QWidget *getPropertiesWidget(QWidget *parent) override;
};
