#pragma once
// FBModel: the physical model of Firebird databases. Views, procedures,
// external functions, triggers, generators (its sequences), domains and
// references; descriptions go into the script as COMMENT ON statements;
// no derived tables; 25 data types; columns take a length, two precisions,
// a scale and array dimensions. Its objects write their texts through the
// dialect's writer (FBSql.h).

#include "PMModel.h"

class FBModel : public PMModel
{
    Q_OBJECT

public:
    explicit FBModel(MVCContainer *container = nullptr);
    ~FBModel() override;

    QString getFileExtension() override;
    // Its elements are read by the kinds table: "FBTable", "FBView",
    // "FBReference", "FBDomain", "FBGenerator", "FBProcedure",
    // "FBFunction", "FBTrigger"; a table's "FBColumn", "FBIndex" (with
    // "FBIndexColumn") and "FBKey".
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
    // None: Firebird models have no derived tables (nothing of the library
    // asks, as the model does not support inheritance).
    PMTableDerived *getNewTableDerived(const QPoint &at) override;
    PMSequence *getNewSequence() override;
    PMTrigger *getNewTrigger() override;
    QString getDatabaseType() override;
    const char **getDefaultValues() override;
    // The owner assumed where a catalogue name carries none.
    QString getDefaultSchema() const override;
    // Firebird calls its sequences generators.
    QString getAliasSequence() override;
    const PMSqlNames &getSqlNames() const override;

    // The catalogue's name lists (FBReverse.cpp): tables, views, procedures
    // and triggers as "OWNER.NAME", functions, generators and domains by
    // name alone.
    QStringList getTableNames(QTConnection *connection) override;
    QStringList getViewNames(QTConnection *connection) override;
    QStringList getProcedureNames(QTConnection *connection) override;
    QStringList getFunctionNames(QTConnection *connection) override;
    QStringList getSequenceNames(QTConnection *connection) override;
    QStringList getTriggerNames(QTConnection *connection) override;
    QStringList getDomainNames(QTConnection *connection) override;
    // Names without their owner: on for a model read from a database
    // (Firebird has no schemas: "OWNER.NAME" is never written).
    QList<CreateChoice> getCreateChoices() const override;
    // The actions of a foreign key read from the catalogue.
    bool doLoadReferencesOptions(QTConnection *connection, PMReference *reference, QString &schema, QString &table,
                                 QString &parentSchema, QString &parentTable) override;

    // Switches on the dialect's capabilities and loads its data types.
    virtual void setGrammarCore();

    // The dialect's data-type table.
    static const PMDataTypeDesc *dataTypeTable(unsigned *count);
};
