#pragma once
// SQL92Model: the physical model of plain SQL-92 databases. Procedures,
// domains, views and references; 26 data types; no sequences, derived
// tables, functions or triggers.

#include "PMModel.h"

class SQL92Model : public PMModel
{
    Q_OBJECT

public:
    explicit SQL92Model(MVCContainer *container = nullptr);
    ~SQL92Model() override;

    QString getFileExtension() override;
    // Its elements are read by the kinds table: "SQL92Table", "SQL92Domain",
    // "SQL92Reference" (older files: "PMReference") and the tags of the
    // kinds whose class is not built yet.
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
    PMTableDerived *getNewTableDerived(const QPoint &at) override;
    PMSequence *getNewSequence() override;
    QString getDatabaseType() override;
    const char **getDefaultValues() override;

    // Switches on the dialect's capabilities and loads its data types.
    virtual void setGrammarCore();

    // The dialect's data-type table.
    static const PMDataTypeDesc *dataTypeTable(unsigned *count);

private:
    // False, with an error line naming kind, when the capability is off.
    bool supports(bool capability, const char *kind, int line);
};
