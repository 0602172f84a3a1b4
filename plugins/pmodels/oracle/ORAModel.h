#pragma once
// ORAModel: the physical model of Oracle databases. Views, procedures,
// functions, triggers, sequences, object types (its domains), references
// and comments; no inheritance; 24 data types. Its objects write their
// texts through the dialect's writer (ORASql.h); its scripts are PL/SQL
// ("PL/SQL" is its SQL dialect: the SQL-file runner ends a PL/SQL unit at
// its "/" line). It reads the data dictionary's all_ views
// (ORAReverse.cpp); tables and views are listed by the driver's catalogue.

#include "PMModel.h"

class ORAModel : public PMModel
{
    Q_OBJECT

public:
    explicit ORAModel(MVCContainer *container = nullptr);
    ~ORAModel() override;

    QString getFileExtension() override;
    // Its elements are read by the kinds table: "ORATable", "ORAView",
    // "ORAReference", "ORADomain", "ORASequence", "ORAProcedure",
    // "ORAFunction", "ORATrigger"; a table's "ORAColumn", "ORAIndex" (with
    // "ORAIndexColumn") and "ORAKey".
    QString getClassPrefix() const override;
    // Only the core grammar (1) has content; 0 and 2-5 do nothing. Set up
    // once, on an empty type list: anything else is a programming error.
    void setGrammar(PMModel::enumGrammar level) override;
    PMTableNormal *getNewTable(const QPoint &at) override;
    PMView *getNewView(const QPoint &at) override;
    PMReference *getNewReference(const QPoint &at) override;
    PMProcedure *getNewProcedure() override;
    PMFunction *getNewFunction() override;
    PMDomain *getNewDomain() override;
    // None: Oracle models have no derived tables.
    PMTableDerived *getNewTableDerived(const QPoint &at) override;
    PMSequence *getNewSequence() override;
    PMTrigger *getNewTrigger() override;
    QString getDatabaseType() override;
    const char **getDefaultValues() override;
    const PMSqlNames &getSqlNames() const override;

    // The name lists of the dictionary's objects of one type, "owner.name"
    // by owner, then name; empty after a reported failure.
    QStringList getDomainNames(QTConnection *connection) override;
    QStringList getProcedureNames(QTConnection *connection) override;
    QStringList getFunctionNames(QTConnection *connection) override;
    QStringList getSequenceNames(QTConnection *connection) override;
    QStringList getTriggerNames(QTConnection *connection) override;
    // Every catalogue statement of the readers.
    const PMCatalogStatement *getCatalogStatements(std::size_t *count) const override;

    // Switches on the dialect's capabilities and loads its data types.
    virtual void setGrammarCore();

    // The dialect's data-type table.
    static const PMDataTypeDesc *dataTypeTable(unsigned *count);

protected:
    // The foreign keys of the named tables ("owner.table"), one reference
    // and one key per constraint towards a parent the model holds once; a
    // name of another form is passed over with a warning (false).
    bool doLoadReferences(QTConnection *connection, const QStringList &tables) override;

private:
    QStringList objectNames(QTConnection *connection, const char *type);
};
