#pragma once
// MSSModel: the physical model of SQL Server databases. Views, procedures,
// functions, triggers, user data types (its domains) and references; no
// sequences, no inheritance, no comments; 44 data types. Its objects write
// their texts through the dialect's writer (MSSSql.h); its scripts are
// "MSS/SQL": views and stored code each stand in a batch of their own
// between "GO" lines, where the SQL-file runner cuts the script.
//
// Its catalogue readers (MSSReverse.cpp, statements in MSSCatalog.cpp) list
// names as catalogue.schema.name.

#include "PMModel.h"

class MSSModel : public PMModel
{
    Q_OBJECT

public:
    explicit MSSModel(MVCContainer *container = nullptr);
    ~MSSModel() override;

    QString getFileExtension() override;
    // Its elements are read by the kinds table: "MSSTable", "MSSView",
    // "MSSReference", "MSSDomain", "MSSProcedure", "MSSFunction",
    // "MSSTrigger"; a table's "MSSColumn", "MSSIndex" (with
    // "MSSIndexColumn") and "MSSKey".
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
    // None: SQL Server models have no derived tables and no sequences.
    PMTableDerived *getNewTableDerived(const QPoint &at) override;
    PMSequence *getNewSequence() override;
    PMTrigger *getNewTrigger() override;
    QString getDatabaseType() override;
    const char **getDefaultValues() override;
    const PMSqlNames &getSqlNames() const override;

    const PMCatalogStatement *getCatalogStatements(std::size_t *count) const override;
    QStringList getTableNames(QTConnection *connection) override;
    QStringList getViewNames(QTConnection *connection) override;
    QStringList getProcedureNames(QTConnection *connection) override;
    QStringList getFunctionNames(QTConnection *connection) override;
    QStringList getTriggerNames(QTConnection *connection) override;
    QStringList getDomainNames(QTConnection *connection) override;

    // Switches on the dialect's capabilities and loads its data types.
    virtual void setGrammarCore();

    // The dialect's data-type table.
    static const PMDataTypeDesc *dataTypeTable(unsigned *count);

protected:
    // The foreign keys of the listed tables by sp_fkeys, a key per FK_NAME
    // with its pairs in KEY_SEQ order, between tables of the model.
    bool doLoadReferences(QTConnection *connection, const QStringList &tables) override;

private:
    QStringList namesOf(QTConnection *connection, const char *key);
};
