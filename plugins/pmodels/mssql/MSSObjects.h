#pragma once
// The SQL Server model's objects. Their class names are the tags of their
// elements in the model file; their texts come from the model's writer
// (MSSSqlWriter), which reads what they add through their properties, each
// builder answering the object's hand-written text first when its switch
// is on. Columns, indexes and keys of tables made before these classes
// ("PMColumn", "PMIndex", "PMKey") load as these classes and are written
// with their tags from then on.
//
// Their catalogue readers are in MSSReverse.cpp: each takes a name
// catalogue.schema.name, runs its statements of MSSCatalog.cpp with every
// value bound and answers false, the failure reported through the
// connection, when one of them fails; an empty answer is no failure.

#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMReference.h"
#include "PMStoredCode.h"
#include "PMTableNormal.h"
#include "PMView.h"

// A table with the file groups of its rows ("On") and of its text, ntext
// and image columns ("TextImageOn"), each kept as typed; empty: none.
class MSSTable : public PMTableNormal
{
    Q_OBJECT
    Q_PROPERTY(QString On READ getOn WRITE setOn)
    Q_PROPERTY(QString TextImageOn READ getTextImageOn WRITE setTextImageOn)

public:
    MSSTable(const QPoint &point, PMModel *model, const char *name = nullptr);
    ~MSSTable() override;

    using PMTableNormal::doLoad;
    using PMTableNormal::doSave;
    using PMTableNormal::getNewKey;

    virtual void setOn(const QString &fileGroup);
    virtual void setTextImageOn(const QString &fileGroup);
    virtual QString getOn() const;
    virtual QString getTextImageOn() const;

    // The library's dialog with the Options page of MSSPropTableOptions.
    QWidget *getPropertiesWidget(QWidget *parent) override;
    PLWPropWidget *getOptionsWidget(QWidget *parent) override;
    // "On" and "TextImageOn" after the base's attributes, when set.
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;
    PMColumn *getNewColumn() override;
    PMIndex *getNewIndex() override;
    PMKey *getNewKey() override;

    // The column names, then each column's own reader.
    bool doLoadColumns(QTConnection *connection, const QString &catalog, const QString &schema,
                       const QString &table) override;
    // sp_statistics: an index per INDEX_NAME, DESC for a "D" collation.
    bool doLoadIndexs(QTConnection *connection, const QString &catalog, const QString &schema,
                      const QString &table) override;
    // Primary and unique keys, each on the index of its name.
    bool doLoadPrimaryKeys(QTConnection *connection, const QString &catalog, const QString &schema,
                           const QString &table) override;

private:
    QString on;
    QString textImageOn;
};

// A column with SQL Server's IDENTITY: the flag, its seed and increment
// (64-bit, a bigint's range), kept in the file as "AutoInc", "Seed" and
// "Increment" while the flag is on.
class MSSColumn : public PMColumn
{
    Q_OBJECT
    Q_PROPERTY(bool AutoInc READ getAutoInc WRITE setAutoInc)
    Q_PROPERTY(qlonglong Seed READ getSeed WRITE setSeed)
    Q_PROPERTY(qlonglong Increment READ getIncrement WRITE setIncrement)

public:
    explicit MSSColumn(PMTableBase *table, const char *name = nullptr);
    ~MSSColumn() override;

    using PMColumn::doLoad;
    using PMColumn::doSave;

    virtual void setAutoInc(bool on);
    virtual void setSeed(qlonglong seed);
    virtual void setIncrement(qlonglong increment);
    virtual bool getAutoInc() const;
    virtual qlonglong getSeed() const;
    virtual qlonglong getIncrement() const;

    QWidget *getPropertiesWidget(QWidget *parent) override;
    PLWPropWidget *getColumnCheckWidget(QWidget *parent) override;
    // The column's line of CREATE TABLE (MSSSqlWriter::columnLine).
    QString getSQLCreate(bool forScript) override;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent) override;
    // "AutoInc" of any text turns the flag on; "Seed" and "Increment" are
    // then read, 1 when absent, 0 when no number.
    bool doLoad(QDomElement *element) override;
    // The type names of the logical model translated (MSSLogicalTypes.cpp);
    // a logical attribute with a domain records the domain's use, as the
    // base does.
    void doLoadDataType(LMAttribute *attribute) override;
    void doSaveDataType(LMDataItem *item) override;

    // Named column, then its type, length, precision, scale, nullability,
    // default and identity from the catalogue, and its check.
    virtual bool doLoad(QTConnection *connection, const QString &catalog, const QString &schema,
                        const QString &table, const QString &column);
    // The column's check constraint, looked for in the table's schema.
    virtual bool doLoadServerCheck(QTConnection *connection, const QString &catalog, const QString &schema,
                                   const QString &table, const QString &column);

private:
    bool autoInc = false;
    qlonglong seed = 0;
    qlonglong increment = 0;
};

// A user data type, added with sp_addtype and dropped with sp_droptype.
class MSSDomain : public PMDomain
{
    Q_OBJECT

public:
    explicit MSSDomain(PMModel *model, const char *name = nullptr);
    ~MSSDomain() override;

    // A logical type translated by the domain's table; towards the logical
    // model the SQL Server name goes as it is.
    void doLoadDataType(LMDomain *domain) override;
    void doSaveDataType(LMDomain *domain) override;
    using PMDomain::doLoad;
    // Named without its schema; type, arguments and default from
    // INFORMATION_SCHEMA.DOMAINS (a WARNING when it has no row).
    bool doLoad(QTConnection *connection, const QString &name) override;
};

class MSSIndexColumn : public PMIndexColumn
{
    Q_OBJECT

public:
    explicit MSSIndexColumn(PMIndex *index);
    ~MSSIndexColumn() override;
};

class MSSIndex : public PMIndex
{
    Q_OBJECT

public:
    explicit MSSIndex(PMTableBase *table, const char *name = nullptr);
    ~MSSIndex() override;

    QString getSQLCreate(bool forScript) override;
    // "DROP INDEX name ON table;".
    QString getSQLDrop(bool forScript) override;
    PMIndexColumn *getNewIndexColumn() override;
};

// Match, on delete and on update: CASCADE, NO ACTION, SET DEFAULT, SET NULL.
class MSSKey : public PMKey
{
    Q_OBJECT

public:
    explicit MSSKey(PMTableBase *table);
    ~MSSKey() override;

    // inTable: the bare clause inside CREATE TABLE; else ALTER TABLE.
    QString getSQLCreate(bool inTable) override;
    QString getSQLDrop(bool forScript) override;
    QStringList getOnDeleteOptions() override;
    QStringList getOnUpdateOptions() override;
    bool hasOnDeleteOption() override;
    bool hasOnUpdateOption() override;
    bool hasMatchOption() override;
};

// A reference speaks through its key.
class MSSReference : public PMReference
{
    Q_OBJECT

public:
    MSSReference(const QPoint &point, PMModel *model, const char *name = nullptr);
    ~MSSReference() override;
};

class MSSView : public PMView
{
    Q_OBJECT

public:
    MSSView(const QPoint &point, PMModel *model, const char *name = nullptr);
    ~MSSView() override;

    using PMView::doLoad;
    // The definition from its first "SELECT " on; past 4,000 characters
    // the whole text from syscomments, else a note that it is cut.
    bool doLoad(QTConnection *connection, const QString &name) override;
};

// Stored code: the definition is the whole creation statement (CREATE
// PROCEDURE, FUNCTION or TRIGGER and all that follows).
class MSSProcedure : public PMProcedure
{
    Q_OBJECT

public:
    explicit MSSProcedure(PMModel *model, const char *name = nullptr);
    ~MSSProcedure() override;

    using PMProcedure::doLoad;
    // All its syscomments rows in order, joined.
    bool doLoad(QTConnection *connection, const QString &name) override;
};

class MSSFunction : public PMFunction
{
    Q_OBJECT

public:
    explicit MSSFunction(PMModel *model, const char *name = nullptr);
    ~MSSFunction() override;

    using PMFunction::doLoad;
    // A scalar, inline or table-valued function: all its rows, joined.
    bool doLoad(QTConnection *connection, const QString &name) override;
};

class MSSTrigger : public PMTrigger
{
    Q_OBJECT

public:
    explicit MSSTrigger(PMModel *model, const char *name = nullptr);
    ~MSSTrigger() override;

    using PMTrigger::doLoad;
    // All its rows joined; an encrypted one gets a notice.
    bool doLoad(QTConnection *connection, const QString &name) override;
};
