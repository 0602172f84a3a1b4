#pragma once
// DB2Model: the physical model of DB2 databases. Views, procedures,
// functions, triggers, sequences, distinct types (its domains) and
// references; descriptions go into the script as COMMENT ON statements;
// no derived tables; 28 data types; columns take a length and a scale.
// Its objects write their texts through the dialect's writer (DB2Sql.h);
// its readers take the SYSCAT views (DB2Catalog.cpp, DB2Reverse.cpp).

#include "PMModel.h"

class DB2Model : public PMModel
{
    Q_OBJECT

public:
    explicit DB2Model(MVCContainer *container = nullptr);
    ~DB2Model() override;

    QString getFileExtension() override;
    // Its elements are read by the kinds table: "DB2Table", "DB2View",
    // "DB2Reference", "DB2DistinctType", "DB2Sequence", "DB2Procedure",
    // "DB2Function", "DB2Trigger"; a table's "DB2Column", "DB2Index" (with
    // "DB2IndexColumn") and "DB2Key".
    QString getClassPrefix() const override;
    std::span<const pmkinds::ClassTag> getClassTags() const override;
    // Only the core grammar (1) has content; 0 and 2-5 do nothing. Set up
    // once, on an empty type list: anything else is a programming error.
    void setGrammar(PMModel::enumGrammar level) override;
    PMTableNormal *getNewTable(const QPoint &at) override;
    PMView *getNewView(const QPoint &at) override;
    PMReference *getNewReference(const QPoint &at) override;
    PMProcedure *getNewProcedure() override;
    PMFunction *getNewFunction() override;
    PMDomain *getNewDomain() override;
    // None: DB2 models have no derived tables. Nothing of the library asks
    // (the model does not support inheritance); a call is logged.
    PMTableDerived *getNewTableDerived(const QPoint &at) override;
    PMSequence *getNewSequence() override;
    PMTrigger *getNewTrigger() override;
    QString getDatabaseType() override;
    const char **getDefaultValues() override;
    const PMSqlNames &getSqlNames() const override;
    // The DB2 model dialog (DB2PropType.cpp).
    QWidget *getPropertiesWidget(QWidget *parent) override;

    // Reverse engineering (DB2Reverse.cpp): the names of the catalogue's
    // objects as SCHEMA.NAME (a name without its schema when the schema is
    // empty; distinct types always SCHEMA.TYPE, untrimmed, in catalogue
    // order); empty, and the failure reported, when the statement fails.
    const PMCatalogStatement *getCatalogStatements(std::size_t *count) const override;
    QStringList getTableNames(QTConnection *connection) override;
    QStringList getViewNames(QTConnection *connection) override;
    QStringList getProcedureNames(QTConnection *connection) override;
    QStringList getFunctionNames(QTConnection *connection) override;
    QStringList getSequenceNames(QTConnection *connection) override;
    QStringList getTriggerNames(QTConnection *connection) override;
    QStringList getDomainNames(QTConnection *connection) override;

    // Switches on the dialect's capabilities and loads its data types.
    virtual void setGrammarCore();

    // The dialect's data-type table.
    static const PMDataTypeDesc *dataTypeTable(unsigned *count);

protected:
    // The foreign keys of the named tables (SCHEMA.TABLE) towards tables of
    // the model, their columns paired in key order; false after a name of
    // another form, a failed statement (reported) or a cancel.
    bool doLoadReferences(QTConnection *connection, const QStringList &tables) override;

private:
    QStringList namesOf(QTConnection *connection, const char *key);
};
