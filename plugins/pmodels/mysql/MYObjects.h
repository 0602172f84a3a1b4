#pragma once
// The MySQL model's objects. Their class names are the tags of their
// elements in the model file; their texts come from the model's writer
// (MYSqlWriter), which reads what they add through their properties.
// Elements of the library's generic tags ("PMColumn", "PMIndex", "PMKey",
// "PMIndexColumn") load as these classes.

#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMOptionRow.h"
#include "PMReference.h"
#include "PMStoredCode.h"
#include "PMTableNormal.h"
#include "PMView.h"

class PLWProperty;

// The table options of MySQL's CREATE TABLE, as typed or read.
struct MYTableOptions {
    QString type; // the storage engine
    QString autoInc;
    QString avgRowLength;
    bool checksum = false;
    QString maxRows;
    QString minRows;
    bool packKeys = false;
    QString password;
    bool delayKeyWrite = false;
    QString rowFormat;
    // Kept in the model and its file; servers since version 5 have no RAID
    // tables, so the script does not write them.
    QString raidType;
    QString raidChunks;
    QString raidChunkSize;
    QString dataDir;
    QString indexDir;
    // The table's default character set and collation; empty: the
    // database's.
    QString charset;
    QString collation;
};
Q_DECLARE_METATYPE(MYTableOptions)

class MYTable : public PMTableNormal
{
    Q_OBJECT
    Q_PROPERTY(MYTableOptions tableOptions READ options)

public:
    MYTable(const QPoint &point, PMModel *model);
    ~MYTable() override;

    using PMTableNormal::doLoad;
    using PMTableNormal::doSave;
    using PMTableNormal::getNewKey;

    MYTableOptions &options() { return tableOptions; }
    const MYTableOptions &options() const { return tableOptions; }
    // The options as rows: their attributes ("Type", "Checksum" …), page
    // labels ("ENGINE", "CHECKSUM" …) and tips, in the page's order.
    static const PMOptionRows &optionRows();
    // The default character set and collation as rows of the element
    // ("Charset", "Collation"); read from the catalogue, not on the page.
    static const PMOptionRows &charsetRows();
    // One option by the name of its file attribute (a flag is on for a
    // non-zero number); false for another name.
    Q_INVOKABLE bool setOption(const QString &attribute, const QString &value);
    // The option by that name ("1" or "" for a flag).
    Q_INVOKABLE QString getOption(const QString &attribute) const;

    QWidget *getPropertiesWidget(QWidget *parent) override;
    PLWPropWidget *getOptionsWidget(QWidget *parent) override;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    // Reads the options after the base has read the rest.
    bool doLoad(QDomElement *element) override;
    PMColumn *getNewColumn() override;
    PMIndex *getNewIndex() override;
    PMKey *getNewKey() override;

    // Reverse engineering (MYReverse.cpp): the options from the table's
    // status, then its columns, indexes and primary and unique keys. name
    // is schema.table (older servers: the bare table).
    bool doLoad(QTConnection *connection, const QString &name) override;
    bool doLoadColumns(QTConnection *connection, const QString &catalog, const QString &schema,
                       const QString &table) override;
    // The name the reader gives the server's PRIMARY: <table>_pk, or with a
    // number after it where the server names a key or index so.
    QString getReversePrimaryName() const { return reversePrimary; }
    bool doLoadIndexs(QTConnection *connection, const QString &catalog, const QString &schema,
                      const QString &table) override;
    bool doLoadPrimaryKeys(QTConnection *connection, const QString &catalog, const QString &schema,
                           const QString &table) override;
    // What the model holds nothing for, reported as not read: the table's
    // check constraints and its partitions. A server without the
    // catalogue's table reports nothing; the load goes on.
    bool doLoadCheckConstraints(QTConnection *connection, const QString &catalog, const QString &schema,
                                const QString &table) override;

private:
    QString reversePrimary;
    MYTableOptions tableOptions;
};

class MYColumn : public PMColumn
{
    Q_OBJECT
    Q_PROPERTY(bool Binary READ getBinary WRITE setBinary)
    Q_PROPERTY(bool Unsigned READ getUnsigned WRITE setUnsigned)
    Q_PROPERTY(bool ZeroFill READ getZeroFill WRITE setZeroFill)
    Q_PROPERTY(bool AutoInc READ getAutoInc WRITE setAutoInc)
    Q_PROPERTY(QString Charset READ getCharset WRITE setCharset)
    Q_PROPERTY(QString Collation READ getCollation WRITE setCollation)
    Q_PROPERTY(QString OnUpdate READ getOnUpdate WRITE setOnUpdate)

public:
    explicit MYColumn(PMTableBase *table);
    ~MYColumn() override;

    using PMColumn::doLoad;
    using PMColumn::doSave;
    using PMColumn::getValidations;

    // The rule of an auto-increment column of no integer type.
    static const char *autoIncRule();
    // The four MySQL flags as rows ("Binary", "Unsigned", "ZeroFill",
    // "AutoInc"), in the order of the element and the HTML details.
    static const PMOptionRows &flagRows();

    Q_INVOKABLE virtual void setBinary(bool on);
    Q_INVOKABLE virtual void setUnsigned(bool on);
    Q_INVOKABLE virtual void setZeroFill(bool on);
    Q_INVOKABLE virtual void setAutoInc(bool on);
    Q_INVOKABLE virtual bool getBinary() const;
    Q_INVOKABLE virtual bool getUnsigned() const;
    Q_INVOKABLE virtual bool getZeroFill() const;
    Q_INVOKABLE virtual bool getAutoInc() const;
    // The column's own character set and collation (empty: the table's).
    QString getCharset() const { return charset; }
    void setCharset(const QString &name) { charset = name; }
    QString getCollation() const { return collation; }
    void setCollation(const QString &name) { collation = name; }
    // What the server sets the column to on every update of its row
    // ("current_timestamp()"); empty for nothing.
    QString getOnUpdate() const { return onUpdate; }
    void setOnUpdate(const QString &value) { onUpdate = value; }
    // The texts above as rows of the column's element ("Charset",
    // "Collation", "OnUpdate").
    static const PMOptionRows &textRows();

    // The key column's type, its sign included (a foreign key needs both
    // sides alike); never its auto-increment.
    void doTakeKeyType(PMColumn *key) override;
    QWidget *getPropertiesWidget(QWidget *parent) override;
    PLWPropWidget *getColumnCheckWidget(QWidget *parent) override;
    // The column's line of CREATE TABLE (MYSqlWriter::columnLine).
    QString getSQLCreate(bool forScript) override;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent) override;
    bool doLoad(QDomElement *element) override;
    QString getExportDescription(MVCExportHTML *html, bool print) override;
    // The type names of the logical model translated (MYLogicalTypes.cpp).
    // A MySQL model has no domains: an attribute with a domain gives the
    // column the domain's type.
    void doLoadDataType(LMAttribute *attribute) override;
    void doSaveDataType(LMDataItem *item) override;
    // The column's rules and the auto-increment rule, at "Error" in every
    // preset.
    static void getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list);
    void doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path) override;

private:
    bool binary = false;
    bool isUnsigned = false;
    bool zeroFill = false;
    bool autoInc = false;
    QString charset;
    QString collation;
    QString onUpdate;
};

// MySQL has no domains: a domain of an older file is kept, and its texts
// are comments that say so, never a statement.
class MYDomain : public PMDomain
{
    Q_OBJECT

public:
    MYDomain(PMModel *model, const char *name);
    ~MYDomain() override;

    // A logical type translated like a column's, a name of the model's own
    // types taken as it is; towards the logical model the MySQL name goes
    // as it is (the base's).
    void doLoadDataType(LMDomain *domain) override;
};

class MYIndexColumn : public PMIndexColumn
{
    Q_OBJECT
    Q_PROPERTY(QString Length READ getLength WRITE setLength)

public:
    explicit MYIndexColumn(PMIndex *index);
    ~MYIndexColumn() override;

    using PMIndexColumn::doLoad;
    using PMIndexColumn::doSave;

    // The prefix length: the number of leading characters indexed; empty
    // for the whole column.
    Q_INVOKABLE QString getLength() const;
    Q_INVOKABLE void setLength(const QString &length);

    QDomElement doSave(QDomDocument *doc, QDomElement *parent) override;
    bool doLoad(QDomElement *element) override;
    QString getExportDescription(MVCExportHTML *html, bool print) override;

private:
    QString length;
};

class MYIndex : public PMIndex
{
    Q_OBJECT
    Q_PROPERTY(bool FullText READ getFullText WRITE setFullText)

public:
    explicit MYIndex(PMTableBase *table);
    ~MYIndex() override;

    using PMIndex::doLoad;
    using PMIndex::doSave;

    Q_INVOKABLE virtual bool getFullText() const;
    Q_INVOKABLE void setFullText(bool on);
    // The dialog's rows: "FullText" on its Options page, the index columns'
    // "Length" on its Columns page (no order).
    const PMOptionRows &getOptionRows() const override;
    const PMOptionRows &getIndexColumnRows() const override;

    QWidget *getPropertiesWidget(QWidget *parent) override;
    PMIndexColumn *getNewIndexColumn() override;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent) override;
    bool doLoad(QDomElement *element) override;
    QString getExportDescription(MVCExportHTML *html, bool print) override;

private:
    bool fullText = false;
};

class MYKey : public PMKey
{
    Q_OBJECT

public:
    explicit MYKey(PMTableBase *table);
    ~MYKey() override;

    // inTable: the clause inside CREATE TABLE; else ALTER TABLE.
    QString getSQLCreate(bool inTable) override;
    QString getSQLDrop(bool forScript) override;
    // "CASCADE", "NO ACTION", "RESTRICT", "SET NULL".
    QStringList getOnDeleteOptions() override;
    QStringList getOnUpdateOptions() override;
    bool hasOnDeleteOption() override;
    bool hasOnUpdateOption() override;
};

// A reference speaks through its key (PMReference's texts).
class MYReference : public PMReference
{
    Q_OBJECT

public:
    MYReference(const QPoint &point, PMModel *model);
    ~MYReference() override;
};

class MYView : public PMView
{
    Q_OBJECT
    Q_PROPERTY(QString Security READ getSecurity WRITE setSecurity)

public:
    MYView(const QPoint &point, PMModel *model);
    ~MYView() override;

    using PMView::doLoad;
    using PMView::doSave;

    // The word between WITH and CHECK OPTION ("CASCADED", "LOCAL"); empty
    // for none.
    Q_INVOKABLE QString getCheckOption() const;
    Q_INVOKABLE void setCheckOption(const QString &option);
    // "INVOKER" for a view that runs with its caller's rights; empty for
    // the server's default (its definer's).
    Q_INVOKABLE QString getSecurity() const { return security; }
    Q_INVOKABLE void setSecurity(const QString &word) { security = word; }
    PMSqlWriter::View getSqlView() override;

    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;
    // The definition and check option of schema.view (MYReverse.cpp).
    bool doLoad(QTConnection *connection, const QString &name) override;

private:
    QString checkOption;
    QString security;
};

// A routine keeps the server's creation text when it was read from one
// (and in its file); without it the statement is made from the definition.
class MYProcedure : public PMProcedure
{
    Q_OBJECT
    Q_PROPERTY(QString SqlMode READ getSqlMode WRITE setSqlMode)

public:
    MYProcedure(PMModel *model, const char *name);
    ~MYProcedure() override;

    using PMProcedure::doLoad;
    using PMProcedure::doSave;

    Q_INVOKABLE QString getCreateText() const;
    Q_INVOKABLE void setCreateText(const QString &text);
    // The sql_mode the server created the routine under (its creation
    // text is read under it); empty when not known.
    Q_INVOKABLE QString getSqlMode() const;
    Q_INVOKABLE void setSqlMode(const QString &mode);
    PMSqlWriter::StoredCode getSqlCode() override;

    QDomElement doSave(QDomDocument *doc, QDomElement *parent) override;
    bool doLoad(QDomElement *element) override;
    // The definition and the server's creation text of schema.name
    // (MYReverse.cpp).
    bool doLoad(QTConnection *connection, const QString &name) override;

private:
    QString createText;
    QString sqlMode;
};

class MYFunction : public PMFunction
{
    Q_OBJECT
    Q_PROPERTY(QString SqlMode READ getSqlMode WRITE setSqlMode)

public:
    MYFunction(PMModel *model, const char *name);
    ~MYFunction() override;

    using PMFunction::doLoad;
    using PMFunction::doSave;

    Q_INVOKABLE QString getCreateText() const;
    Q_INVOKABLE void setCreateText(const QString &text);
    // The sql_mode the server created the routine under (its creation
    // text is read under it); empty when not known.
    Q_INVOKABLE QString getSqlMode() const;
    Q_INVOKABLE void setSqlMode(const QString &mode);
    PMSqlWriter::StoredCode getSqlCode() override;

    QDomElement doSave(QDomDocument *doc, QDomElement *parent) override;
    bool doLoad(QDomElement *element) override;
    bool doLoad(QTConnection *connection, const QString &name) override;

private:
    QString createText;
    QString sqlMode;
};

class MYTrigger : public PMTrigger
{
    Q_OBJECT
    Q_PROPERTY(QString SqlMode READ getSqlMode WRITE setSqlMode)

public:
    MYTrigger(PMModel *model, const char *name);
    ~MYTrigger() override;

    using PMTrigger::doLoad;
    using PMTrigger::doSave;

    // The sql_mode the server created the trigger under; empty when not
    // known.
    Q_INVOKABLE QString getSqlMode() const { return sqlMode; }
    Q_INVOKABLE void setSqlMode(const QString &mode) { sqlMode = mode; }
    QDomElement doSave(QDomDocument *doc, QDomElement *parent) override;
    bool doLoad(QDomElement *element) override;

    // The timing, event, table and statement of schema.trigger as the
    // definition (MYReverse.cpp).
    bool doLoad(QTConnection *connection, const QString &name) override;

private:
    QString sqlMode;
};
