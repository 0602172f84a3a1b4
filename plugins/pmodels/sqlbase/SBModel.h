#pragma once
// SBModel: the physical model of SQLBase databases. Views, procedures
// (stored commands), triggers, domains, references and comments; no
// sequences, functions or inheritance; 22 data types. Its objects write
// their texts through the dialect's writer (SBSql.h); its readers take the
// catalogue's tables of SYSSQL and SYSADM (SBCatalog.cpp, SBReverse.cpp).
// Primary and unique keys go inside CREATE TABLE, foreign keys of a whole
// script after the tables (create options 59).

#include "PMModel.h"

class SBModel : public PMModel
{
    Q_OBJECT

public:
    explicit SBModel(MVCContainer *container = nullptr);
    ~SBModel() override;

    QString getFileExtension() override;
    // Its elements are read by the kinds table: "SBTable", "SBView",
    // "SBReference", "SBDomain", "SBProcedure", "SBTrigger"; a table's
    // "SBColumn", "SBIndex" (with "SBIndexColumn") and "SBKey".
    QString getClassPrefix() const override;
    // Only the core grammar (1) has content; 0 and 2-5 do nothing. Set up
    // once, on an empty type list: anything else is a programming error.
    void setGrammar(PMModel::enumGrammar level) override;
    PMTableNormal *getNewTable(const QPoint &at) override;
    PMView *getNewView(const QPoint &at) override;
    PMReference *getNewReference(const QPoint &at) override;
    PMProcedure *getNewProcedure() override;
    // None: SQLBase models have no functions and no derived tables.
    PMFunction *getNewFunction() override;
    PMDomain *getNewDomain() override;
    PMTableDerived *getNewTableDerived(const QPoint &at) override;
    // None while the model does not support sequences (the log says so).
    PMSequence *getNewSequence() override;
    PMTrigger *getNewTrigger() override;
    QString getDatabaseType() override;
    const char **getDefaultValues() override;
    const PMSqlNames &getSqlNames() const override;

    // Reverse engineering (SBReverse.cpp): the names of the catalogue's
    // tables, views, procedures and triggers as CREATOR.NAME; empty, and
    // the failure reported, when the statement fails.
    const PMCatalogStatement *getCatalogStatements(std::size_t *count) const override;
    QStringList getTableNames(QTConnection *connection) override;
    QStringList getViewNames(QTConnection *connection) override;
    QStringList getProcedureNames(QTConnection *connection) override;
    QStringList getTriggerNames(QTConnection *connection) override;

    // Switches on the dialect's capabilities and loads its data types.
    virtual void setGrammarCore();

    // The dialect's data-type table.
    static const PMDataTypeDesc *dataTypeTable(unsigned *count);

protected:
    // The foreign keys of the named tables (CREATOR.NAME) with their
    // delete rules, each rule read for its own constraint (R, C and N give
    // RESTRICT, CASCADE and SET NULL, another code none); false after a
    // name of another form, a failed statement (reported) or a cancel.
    bool doLoadReferences(QTConnection *connection, const QStringList &tables) override;

private:
    QStringList namesOf(QTConnection *connection, const char *key);
};
