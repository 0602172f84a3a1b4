#pragma once
// MYModel: the physical model of MySQL and MariaDB databases. Views,
// procedures, functions, triggers and references; 32 data types; keys
// inside their tables, foreign keys after them; no domains, sequences or
// inheritance.

#include "PMModel.h"

class MYModel : public PMModel
{
    Q_OBJECT

public:
    explicit MYModel(MVCContainer *container = nullptr);
    ~MYModel() override;

    using PMModel::getValidations;

    QString getFileExtension() override;
    // Its elements are read by the kinds table: "MYTable", "MYView",
    // "MYReference", "MYDomain", "MYProcedure", "MYFunction", "MYTrigger"
    // and the library's generic tags, all as the plug-in's classes.
    QString getClassPrefix() const override;
    // Only the core grammar (1) has content; 0 and 2-5 do nothing. Set up
    // once, on an empty type list: anything else is a programming error.
    void setGrammar(PMModel::enumGrammar level) override;
    // The library's rules and the MySQL column's auto-increment rule.
    void getValidations(MVCModel::enumValidationLevels level) override;
    PMTableNormal *getNewTable(const QPoint &at) override;
    PMView *getNewView(const QPoint &at) override;
    PMReference *getNewReference(const QPoint &at) override;
    PMProcedure *getNewProcedure() override;
    PMFunction *getNewFunction() override;
    PMTrigger *getNewTrigger() override;
    // Made although the model does not support domains (older files).
    PMDomain *getNewDomain() override;
    PMTableDerived *getNewTableDerived(const QPoint &at) override;
    PMSequence *getNewSequence() override;
    QString getDatabaseType() override;
    // A MySQL model resolves no domain by name.
    PMDomain *getDomain(QString name, bool exact) override;
    const char **getDefaultValues() override;
    const PMSqlNames &getSqlNames() const override;
    // The create dialog offers names without their schema and a script
    // without DEFINER clauses and AUTO_INCREMENT counters, so that a model
    // read from one database builds a copy in another; both are on for a
    // model reverse-engineered.
    QList<CreateChoice> getCreateChoices() const override;

    // The catalogue's names as schema.name (MYReverse.cpp); servers before
    // version 5 list their tables by SHOW TABLES, bare.
    QStringList getTableNames(QTConnection *connection) override;
    QStringList getViewNames(QTConnection *connection) override;
    QStringList getProcedureNames(QTConnection *connection) override;
    QStringList getFunctionNames(QTConnection *connection) override;
    QStringList getTriggerNames(QTConnection *connection) override;
    // information_schema, mysql, performance_schema and sys.
    bool getIsSystemSchema(const QString &schema) const override;
    // The connection's current database, when it has one.
    QStringList getOwnSchemas(QTConnection *connection) override;
    virtual QStringList getTableNamesCompat(QTConnection *connection);
    // Every catalogue statement of the readers.
    const PMCatalogStatement *getCatalogStatements(std::size_t *count) const override;

    // Switches on the dialect's capabilities and loads its data types.
    virtual void setGrammarCore();

    // The dialect's data-type table.
    static const PMDataTypeDesc *dataTypeTable(unsigned *count);

protected:
    // The foreign keys of the named tables, one reference and one key per
    // constraint; servers before version 5 take the generic reader.
    bool doLoadReferences(QTConnection *connection, const QStringList &tables) override;

private:
    // The schema.name list of a name statement.
    QStringList namesOf(QTConnection *connection, const char *key);
};
