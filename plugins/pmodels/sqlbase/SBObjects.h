#pragma once
// The SQLBase model's objects. Their class names are the tags of their
// elements in the model file; their texts come from the model's writer
// (SBSqlWriter), which reads what they add (a table's and an index's
// percent free, a column's label) through their properties. The
// catalogue readers of tables, views, procedures and triggers are in
// SBReverse.cpp.

#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMReference.h"
#include "PMSequence.h"
#include "PMStoredCode.h"
#include "PMTableNormal.h"
#include "PMView.h"

// A table with its percent free (PCTFREE of CREATE TABLE), read from the
// catalogue and kept in the file as "PctFree" when set.
class SBTable : public PMTableNormal
{
    Q_OBJECT
    Q_PROPERTY(QString PctFree READ getPctFree WRITE setPctFree)

public:
    SBTable(const QPoint &point, PMModel *model, const char *name = nullptr);
    ~SBTable() override;

    using PMTableNormal::doLoad;
    using PMTableNormal::doSave;
    using PMTableNormal::getNewKey;

    Q_INVOKABLE QString getPctFree() const;
    Q_INVOKABLE void setPctFree(const QString &text);

    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;
    PMColumn *getNewColumn() override;
    PMIndex *getNewIndex() override;
    PMKey *getNewKey() override;

    // Reverse engineering of CREATOR.NAME: the library's loader (columns,
    // indexes, primary key), then the percent free.
    bool doLoad(QTConnection *connection, const QString &name) override;
    bool doLoadColumns(QTConnection *connection, const QString &catalog, const QString &schema,
                       const QString &table) override;
    bool doLoadIndexs(QTConnection *connection, const QString &catalog, const QString &schema,
                      const QString &table) override;
    // The driver's primary key; true without one (nothing found).
    bool doLoadPrimaryKeys(QTConnection *connection, const QString &catalog, const QString &schema,
                           const QString &table) override;

private:
    QString pctFree;
};

// A column with its label (LABEL ON COLUMN), read from the catalogue and
// kept in the file as "Label" when set. Its line of CREATE TABLE gives a
// default as WITH DEFAULT; a column of a domain takes the domain's type
// and default.
class SBColumn : public PMColumn
{
    Q_OBJECT
    Q_PROPERTY(QString Label READ getLabel WRITE setLabel)

public:
    explicit SBColumn(PMTableBase *table, const char *name = nullptr);
    ~SBColumn() override;

    using PMColumn::doLoad;
    using PMColumn::doSave;

    Q_INVOKABLE virtual void setLabel(const QString &text);
    Q_INVOKABLE virtual QString getLabel() const;

    QString getSQLCreate(bool forScript) override;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent) override;
    bool doLoad(QDomElement *element) override;
    // The type names of the logical model translated (SBLogicalTypes.cpp);
    // a logical attribute with a domain records the domain's use, as the
    // base does.
    void doLoadDataType(LMAttribute *attribute) override;
    void doSaveDataType(LMDataItem *item) override;

private:
    QString label;
};

class SBDomain : public PMDomain
{
    Q_OBJECT

public:
    explicit SBDomain(PMModel *model, const char *name = nullptr);
    ~SBDomain() override;

    void doLoadDataType(LMDomain *domain) override;
    void doSaveDataType(LMDomain *domain) override;
};

class SBIndexColumn : public PMIndexColumn
{
    Q_OBJECT

public:
    explicit SBIndexColumn(PMIndex *index);
    ~SBIndexColumn() override;
};

// An index with its percent free (PCTFREE of CREATE INDEX), kept in the
// file as "PctFree" when set.
class SBIndex : public PMIndex
{
    Q_OBJECT
    Q_PROPERTY(QString PctFree READ getPctFree WRITE setPctFree)

public:
    explicit SBIndex(PMTableBase *table, const char *name = nullptr);
    ~SBIndex() override;

    using PMIndex::doLoad;
    using PMIndex::doSave;

    Q_INVOKABLE virtual void setPctFree(const QString &text);
    Q_INVOKABLE virtual QString getPctFree() const;

    QString getSQLCreate(bool forScript) override;
    QString getSQLDrop(bool forScript) override;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent) override;
    bool doLoad(QDomElement *element) override;
    PMIndexColumn *getNewIndexColumn() override;

private:
    QString pctFree;
};

// Primary, unique and foreign keys in SQLBase's words: inside CREATE TABLE
// or as ALTER TABLE statements; on delete CASCADE, RESTRICT or SET NULL.
class SBKey : public PMKey
{
    Q_OBJECT

public:
    explicit SBKey(PMTableBase *table);
    ~SBKey() override;

    // inTable: the bare clause inside CREATE TABLE; else ALTER TABLE.
    QString getSQLCreate(bool inTable) override;
    QString getSQLDrop(bool forScript) override;
    QStringList getOnDeleteOptions() override;
    bool hasOnDeleteOption() override;
};

// A reference speaks through its key.
class SBReference : public PMReference
{
    Q_OBJECT

public:
    SBReference(const QPoint &point, PMModel *model, const char *name = nullptr);
    ~SBReference() override;
};

// A view whose definition is what follows its name in CREATE VIEW: the
// reader stores its column list, AS and the query there; a definition
// typed as a plain query is written after AS.
class SBView : public PMView
{
    Q_OBJECT

public:
    SBView(const QPoint &point, PMModel *model, const char *name = nullptr);
    ~SBView() override;

    using PMView::doLoad;
    // The view CREATOR.NAME: its columns and its text from the catalogue.
    bool doLoad(QTConnection *connection, const QString &name) override;
};

// A procedure is a stored command: STORE name, its definition; ERASE name.
class SBProcedure : public PMProcedure
{
    Q_OBJECT

public:
    explicit SBProcedure(PMModel *model, const char *name = nullptr);
    ~SBProcedure() override;

    using PMProcedure::doLoad;
    // The stored command CREATOR.NAME's text from the catalogue.
    bool doLoad(QTConnection *connection, const QString &name) override;
};

// A trigger's definition is its whole CREATE TRIGGER statement.
class SBTrigger : public PMTrigger
{
    Q_OBJECT

public:
    explicit SBTrigger(PMModel *model, const char *name = nullptr);
    ~SBTrigger() override;

    using PMTrigger::doLoad;
    bool doLoad(QTConnection *connection, const QString &name) override;
};

// For a model that supports sequences: CREATE SEQUENCE name, without
// options (SBSqlWriter::sequenceCreate).
class SBSequence : public PMSequence
{
    Q_OBJECT

public:
    explicit SBSequence(PMModel *model, const char *name = nullptr);
    ~SBSequence() override;
};
