#pragma once
// The PostgreSQL model's objects. Their class names are the tags of their
// elements in the model file; their texts come from the model's writer
// (PGSqlWriter), which reads what they add through their properties.
// Columns, indexes and keys of tables made before these classes
// ("PMColumn", "PMIndex", "PMKey") load as these classes and are written
// with their tags from then on.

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

#include <QList>
#include <QPair>

// What a PostgreSQL table holds besides the library's table: the checks no
// column holds (a derived table's own check on an inherited column, a
// second check), each "name" and "CHECK (...)" text, kept as "PGCheck"
// elements of the table; a partitioned table's key ("RANGE (at)"), kept as
// "PartitionBy". The writer adds them (PGSqlWriter).
struct PGTableExtras {
    QList<QPair<QString, QString>> checks;
    QString partitionBy;
    void save(QDomDocument *doc, QDomElement &element) const;
    void load(const QDomElement &element);
};

class PGTable : public PMTableNormal
{
    Q_OBJECT

public:
    PGTable(const QPoint &point, PMModel *model);
    ~PGTable() override;

    using PMTableNormal::getNewKey;
    PMColumn *getNewColumn() override;
    PMIndex *getNewIndex() override;
    PMKey *getNewKey() override;

    // The catalogue readers (PGReverseTables.cpp): the table by schema and
    // name with its comment and columns, then by its catalogue id its
    // indexes, its primary and unique keys (one per index, linked to the
    // index of its name) and its columns' checks. False when a statement
    // failed (reported through the connection).
    bool doLoadColumns(QTConnection *connection, const QString &catalog, const QString &schema,
                       const QString &table) override;
    bool doLoadIndexs(QTConnection *connection, const QString &catalog, const QString &schema,
                      const QString &table) override;
    bool doLoadPrimaryKeys(QTConnection *connection, const QString &catalog, const QString &schema,
                           const QString &table) override;
    bool doLoadCheckConstraints(QTConnection *connection, const QString &catalog, const QString &schema,
                                const QString &table) override;

    // A type as the catalogue prints it ("numeric(10,2)", "timestamp(3)
    // with time zone", "text[]" with its dimension count) set on a column:
    // name, length and first precision, scale and vector.
    static void setCatalogueType(PMColumn *column, const QString &typeText, int dimensions);
    // What the column reader found: the table's catalogue id (empty when
    // none) and whether it inherits from other tables (not saved).
    QVariant getTableOid() const { return tableOid; }
    bool getInheritsTables() const { return inheritsTables; }
    using PMTableNormal::doLoad;
    using PMTableNormal::doSave;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;

    PGTableExtras extras;

private:
    QVariant tableOid;
    bool inheritsTables = false;
};

// A table created with INHERITS (the base tables of its inheritance lines).
// Its keys are written after it and kept in its element.
class PGTableDerived : public PMTableDerived
{
    Q_OBJECT

public:
    PGTableDerived(const QPoint &point, PMModel *model);
    ~PGTableDerived() override;

    using PMTableDerived::doLoad;
    using PMTableDerived::getNewKey;
    // The catalogue reader (PGReverseTables.cpp): the table schema.name with
    // its own columns and checks (the inherited ones are its bases'), its
    // indexes and keys, and an inheritance line to each table it inherits
    // from that the model holds. False when a statement failed.
    bool doLoad(QTConnection *connection, const QString &name) override;
    PMColumn *getNewColumn() override;
    PMIndex *getNewIndex() override;
    PMKey *getNewKey() override;

    using PMTableDerived::doSave;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;

    PGTableExtras extras;
};

// Its type is the data-type table's name; an array through its vector.
// An identity column keeps "ALWAYS" or "BY DEFAULT" with the options of
// its sequence ("Identity"), a generated column its expression as the
// default and the flag "Generated"; the writer says GENERATED for both.
class PGColumn : public PMColumn
{
    Q_OBJECT

public:
    explicit PGColumn(PMTableBase *table);
    ~PGColumn() override;

    QString getSQLCreate(bool forScript) override;
    // The type names of the logical model translated (PGLogicalTypes.cpp);
    // a logical attribute with a domain records the domain's use, as the
    // base does.
    void doLoadDataType(LMAttribute *attribute) override;
    void doSaveDataType(LMDataItem *item) override;

    using PMColumn::doLoad;
    using PMColumn::doSave;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent) override;
    bool doLoad(QDomElement *element) override;

    QString identity;
    bool generated = false;
};

// Its type goes to the logical model as it is; from it, translated like a
// column's, and a name of the model's own types taken as it is.
class PGDomain : public PMDomain
{
    Q_OBJECT

public:
    PGDomain(PMModel *model, const char *name);
    ~PGDomain() override;

    using PMDomain::doLoad;
    void doLoadDataType(LMDomain *domain) override;
    // The domain "schema.name" from the catalogue (PGReverseObjects.cpp).
    bool doLoad(QTConnection *connection, const QString &name) override;
};

class PGIndexColumn : public PMIndexColumn
{
    Q_OBJECT

public:
    explicit PGIndexColumn(PMIndex *index);
    ~PGIndexColumn() override;
};

// An index with its access method (USING), kept as "AccessMethod".
// Its setters are invokable, so fixtures of the shared dialect cases reach
// them without the plug-in's headers (also PGFunction, PGTrigger,
// PGSequence).
class PGIndex : public PMIndex
{
    Q_OBJECT
    Q_PROPERTY(QString accessMethod READ getAccessMethod WRITE setAccessMethod)

public:
    explicit PGIndex(PMTableBase *table);
    ~PGIndex() override;

    using PMIndex::doLoad;
    using PMIndex::doSave;
    Q_INVOKABLE virtual void setAccessMethod(const QString &method);
    virtual QString getAccessMethod() const;
    // The dialog's rows: "Access Method" on its Options page; its Columns
    // page has no column of its own (no order).
    const PMOptionRows &getOptionRows() const override;
    const PMOptionRows &getIndexColumnRows() const override;

    QWidget *getPropertiesWidget(QWidget *parent) override;
    PMIndexColumn *getNewIndexColumn() override;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent) override;
    bool doLoad(QDomElement *element) override;
    QString getExportDescription(MVCExportHTML *html, bool print) override;

private:
    QString accessMethod;
};

class PGKey : public PMKey
{
    Q_OBJECT

public:
    explicit PGKey(PMTableBase *table);
    ~PGKey() override;

    // inTable: the bare clause inside CREATE TABLE; else ALTER TABLE.
    QString getSQLCreate(bool inTable) override;
    QString getSQLDrop(bool forScript) override;
    // "UNSPECIFIED" is no MATCH.
    void setMatch(const QString &match) override;
    QStringList getOnDeleteOptions() override;
    QStringList getOnUpdateOptions() override;
    bool hasOnDeleteOption() override;
    bool hasOnUpdateOption() override;
    bool hasMatchOption() override;
    bool hasDeferrableOption() override;
};

// A reference speaks through its key. Files of older versions carry its
// deferrable options ("Deferrable", "Initially"), which the upgrade hands
// to the key.
class PGReference : public PMReference
{
    Q_OBJECT

public:
    PGReference(const QPoint &point, PMModel *model);
    ~PGReference() override;

    using PMReference::doLoad;
    using PMReference::doSave;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;
    void setMatch(const QString &match) override;
    void doUpgrade() override;
    QString getExportDescription(MVCExportHTML *html, bool withChildren) override;

    virtual void setDeferrable(bool on);
    virtual void setInitially(const QString &text);
    virtual bool getDeferrable() const;
    virtual QString getInitially() const;

private:
    bool deferrable = false;
    QString initially;
};

class PGView : public PMView
{
    Q_OBJECT

public:
    PGView(const QPoint &point, PMModel *model);
    ~PGView() override;

    using PMView::doLoad;
    // The view "schema.name" from the catalogue (PGReverseObjects.cpp).
    bool doLoad(QTConnection *connection, const QString &name) override;
};

// The definition is the body; return type, argument types and language
// are attributes of its element ("ReturnType", "ArgumentTypes",
// "Language"), each written when set.
class PGFunction : public PMFunction
{
    Q_OBJECT

public:
    explicit PGFunction(PMModel *model);
    ~PGFunction() override;

    using PMFunction::doLoad;
    Q_INVOKABLE void setReturnType(const QString &text);
    Q_INVOKABLE void setArgumentTypes(const QString &text);
    Q_INVOKABLE void setLanguage(const QString &text);
    Q_INVOKABLE QString getReturnType() const;
    Q_INVOKABLE QString getArgumentTypes() const;
    Q_INVOKABLE QString getLanguage() const;
    // What the function is besides its body: "IMMUTABLE STRICT SECURITY
    // DEFINER" and the like, written after its language ("Attributes").
    Q_INVOKABLE void setAttributes(const QString &text);
    Q_INVOKABLE QString getAttributes() const;
    PMSqlWriter::StoredCode getSqlCode() override;

    // The function dialog with the arguments, return type and language
    // (PGPropFunction.h).
    QWidget *getPropertiesWidget(QWidget *parent) override;
    bool doLoad(QDomElement *element) override;
    // The function "schema.name" from the catalogue, its body as the
    // catalogue holds it (the writer doubles its quotes).
    bool doLoad(QTConnection *connection, const QString &name) override;

protected:
    void saveBody(QDomDocument *doc, QDomElement &element) override;

private:
    QString returnType;
    QString argumentTypes;
    QString language;
    QString attributes;
};

// The definition is everything between the trigger's name and the ";";
// its table is the attribute "Table" of its element, written when set.
class PGTrigger : public PMTrigger
{
    Q_OBJECT

public:
    PGTrigger(PMModel *model, const char *name);
    ~PGTrigger() override;

    using PMTrigger::doLoad;
    Q_INVOKABLE void setTableName(const QString &text);
    Q_INVOKABLE QString getTableName() const;
    PMSqlWriter::StoredCode getSqlCode() override;

    bool doLoad(QDomElement *element) override;
    // The trigger "schema.table.name" from the catalogue: the server's
    // statement after the trigger's name becomes the definition.
    bool doLoad(QTConnection *connection, const QString &name) override;

protected:
    void saveBody(QDomDocument *doc, QDomElement &element) override;

private:
    QString tableName;
};

// A sequence with the six shared options of the library's sequence (no
// Order), kept as "Inc", "Min", "Max", "Start", "Cache" and "Cycle"; its
// text is the library's in PostgreSQL's words (PGSqlWriter).
class PGSequence : public PMSequence
{
    Q_OBJECT

public:
    explicit PGSequence(PMModel *model);
    ~PGSequence() override;

    using PMSequence::doLoad;
    Q_INVOKABLE virtual void setIncBy(const QString &text) { setIncrementBy(text); }
    Q_INVOKABLE virtual QString getIncBy() const { return getIncrementBy(); }

    const PMOptionRows &getOptionRows() const override;
    QWidget *getPropertiesWidget(QWidget *parent) override;
    // The sequence "schema.name" and its options from the catalogue.
    bool doLoad(QTConnection *connection, const QString &name) override;

    using PMSequence::doSave;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent) override;
    bool doLoad(QDomElement *element) override;

    // Its type ("integer"; empty: the server's bigint) and the column that
    // owns it ("schema.table" and column, written after that table):
    // "DataType", "OwnedByTable", "OwnedByColumn".
    QString dataType;
    QString ownedByTable;
    QString ownedByColumn;
};
