#pragma once
// The model of the test plug-in: a small grammar and no object kinds of its
// own. Shared by the test plug-in and the model benchmark.
#include "PMModel.h"


inline const PMDataTypeDesc grammarCore[] = {
    {"VARCHAR", nullptr, "VARCHAR(n)", "<b>VARCHAR(n)</b><p>Text of up to n characters.</p>"},
    {"DECIMAL", nullptr, "DECIMAL(n,s)", "<b>DECIMAL(n,s)</b><p>Exact number.</p>"},
    {"INTEGER", nullptr, "INTEGER", "<b>INTEGER</b>"},
    {"timestamp", nullptr, "timestamp(p) with time zone", "<b>timestamp(p) with time zone</b>"},
    {"INTERVAL", nullptr, "INTERVAL HOUR(p) TO SECOND(q)", "<b>INTERVAL HOUR(p) TO SECOND(q)</b>"},
    {"DOUBLE", "DOUBLE PRECISION", "DOUBLE", "<b>DOUBLE</b><p>Caf\xe9 float.</p>"},
};

class TGModel : public PMModel
{
    Q_OBJECT
public:
    explicit TGModel(MVCContainer *parent) : PMModel(parent) { setGrammar(GrammarCore); }
    void setGrammar(PMModel::enumGrammar level) override
    {
        if (level != GrammarCore)
            return;
        Q_ASSERT(listDataTypes.empty());
        grammar = level;
        supportsViews = true;
        supportsReferences = true;
        supportsComments = true;
        loadDataTypes(grammarCore, sizeof grammarCore / sizeof grammarCore[0]);
    }
    PMTableNormal *getNewTable(const QPoint &) override { return nullptr; }
    PMView *getNewView(const QPoint &) override { return nullptr; }
    PMReference *getNewReference(const QPoint &) override { return nullptr; }
    PMProcedure *getNewProcedure() override { return nullptr; }
    PMFunction *getNewFunction() override { return nullptr; }
    PMDomain *getNewDomain() override { return nullptr; }
    PMTableDerived *getNewTableDerived(const QPoint &) override { return nullptr; }
    PMSequence *getNewSequence() override { return nullptr; }
    QString getDatabaseType() override { return QStringLiteral("TestGrammar"); }
    QString getFileExtension() override { return QStringLiteral(".tgm"); }
    const char **getDefaultValues() override
    {
        static const char *values[] = {"NULL", "CURRENT_TIMESTAMP", nullptr};
        return values;
    }
};
