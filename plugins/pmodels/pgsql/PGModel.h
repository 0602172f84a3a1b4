#pragma once
// PGModel: the physical model of PostgreSQL databases. Sequences,
// functions, triggers, domains, inheritance (derived tables), views,
// references and comments; no procedures; 51 data types. Its objects write
// their texts through the dialect's writer (PGSql.h).

#include "PMModel.h"

class PGModel : public PMModel
{
    Q_OBJECT

public:
    explicit PGModel(MVCContainer *container = nullptr);
    ~PGModel() override;

    QString getFileExtension() override;
    // Its elements are read by the kinds table: "PGTable", "PGTableDerived",
    // "PGView", "PGReference", "PGDomain", "PGSequence", "PGFunction",
    // "PGTrigger".
    QString getClassPrefix() const override;
    // Inheritance lines are the library's class (PMInherit).
    std::span<const pmkinds::ClassTag> getClassTags() const override;
    // Only the core grammar (1) has content; 0 and 2-5 do nothing. Set up
    // once, on an empty type list: anything else is a programming error.
    void setGrammar(PMModel::enumGrammar level) override;
    PMTableNormal *getNewTable(const QPoint &at) override;
    PMView *getNewView(const QPoint &at) override;
    PMReference *getNewReference(const QPoint &at) override;
    // None: PostgreSQL models have functions instead.
    PMProcedure *getNewProcedure() override;
    PMFunction *getNewFunction() override;
    PMDomain *getNewDomain() override;
    // Filed under Inheritances.
    PMTableDerived *getNewTableDerived(const QPoint &at) override;
    PMSequence *getNewSequence() override;
    PMTrigger *getNewTrigger() override;
    QString getDatabaseType() override;
    const char **getDefaultValues() override;
    // serial, bigserial and smallserial (and their aliases) give the
    // integer type of their width; any other type stays.
    QString getReferringDataType(const QString &type) const override;
    const PMSqlNames &getSqlNames() const override;

    // The name lists of reverse engineering (PGReverseTables.cpp): schema
    // and name joined by "." (a trigger's name is "table.trigger"); a domain
    // without a schema by its name alone. A failed statement is reported
    // through the connection and lists nothing.
    QStringList getTableNames(QTConnection *connection) override;
    QStringList getViewNames(QTConnection *connection) override;
    QStringList getFunctionNames(QTConnection *connection) override;
    QStringList getSequenceNames(QTConnection *connection) override;
    QStringList getTriggerNames(QTConnection *connection) override;
    QStringList getDomainNames(QTConnection *connection) override;
    // Every catalogue statement of the readers.
    const PMCatalogStatement *getCatalogStatements(std::size_t *count) const override;
    // information_schema and every pg_ schema (catalog, toast, temp).
    bool getIsSystemSchema(const QString &schema) const override;
    // The schemas of the search path that exist, and the user's name: the
    // user's name is a schema's name too.
    QStringList getOwnSchemas(QTConnection *connection) override;

    // Switches on the dialect's capabilities and loads its data types.
    virtual void setGrammarCore();

    // The dialect's data-type table.
    static const PMDataTypeDesc *dataTypeTable(unsigned *count);

protected:
    // The foreign keys of the listed tables, a reference and a key with
    // every column pair in key order per constraint; false when cancelled
    // or a statement failed (reported through the connection).
    bool doLoadReferences(QTConnection *connection, const QStringList &tables) override;
};
