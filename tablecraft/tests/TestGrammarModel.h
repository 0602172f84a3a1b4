/*
 * A small physical model for tests: TGModel sets its core grammar when constructed, loading the
 * grammarCore data types once, and its factory methods make TGTable shapes, PMReference shapes and
 * TGDomain objects, each placed under the matching folder of the model. Views, procedures,
 * functions, derived tables and sequences are never made; those factories return null. TGTable
 * hangs new columns and indexes under its own folders' list items. TGDomain builds its SQL from
 * its name and its data type with arguments.
 */
#pragma once
// The model of the test plug-in: a small grammar, tables of its own class
// (with the base columns, indexes and keys) and domains. Shared by the
// test plug-in, the tests and the model benchmark.
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKinds.h"
#include "PMModel.h"
#include "PMReference.h"
#include "PMTableNormal.h"

#include "MVCContainer.h"

// The data types of the core grammar; setGrammar passes this array with its element count, six, to
// loadDataTypes.
inline const PMDataTypeDesc grammarCore[] = {
    {"VARCHAR", nullptr, "VARCHAR(n)", "<b>VARCHAR(n)</b><p>Text of up to n characters.</p>"},
    {"DECIMAL", nullptr, "DECIMAL(n,s)", "<b>DECIMAL(n,s)</b><p>Exact number.</p>"},
    {"INTEGER", nullptr, "INTEGER", "<b>INTEGER</b>"},
    {"timestamp", nullptr, "timestamp(p) with time zone", "<b>timestamp(p) with time zone</b>"},
    {"INTERVAL", nullptr, "INTERVAL HOUR(p) TO SECOND(q)", "<b>INTERVAL HOUR(p) TO SECOND(q)</b>"},
    {"DOUBLE", "DOUBLE PRECISION", "DOUBLE", "<b>DOUBLE</b><p>Caf\xe9 float.</p>"},
};

class TGTable : public PMTableNormal
{
    Q_OBJECT
public:
    TGTable(const QPoint &at, PMModel *model) : PMTableNormal(at, model, nullptr) {}
    PMColumn *getNewColumn() override
    {
        PMColumn *column = new PMColumn(this, nullptr);
        // The qualified call always runs MVCModel's getListViewItem, whatever the folder's class
        // overrides, so the column sits under the columns folder's own item.
        column->setListViewItem(getFolderColumns()->MVCModel::getListViewItem());
        return column;
    }
    PMIndex *getNewIndex() override
    {
        // Made like a column, but listed under the indexes folder's item.
        PMIndex *index = new PMIndex(this, nullptr);
        index->setListViewItem(getFolderIndexs()->MVCModel::getListViewItem());
        return index;
    }
};

class TGDomain : public PMDomain
{
    Q_OBJECT
public:
    explicit TGDomain(PMModel *model) : PMDomain(model, nullptr) {}
    // The bool argument is ignored; the text is "CREATE DOMAIN ", the name, one blank, then the
    // type with its arguments.
    QString getSQLCreate(bool) override { return QStringLiteral("CREATE DOMAIN ") + getName() + QLatin1Char(' ') + getDataTypeWithArgs(); }
    QString getSQLDrop(bool) override { return QStringLiteral("DROP DOMAIN ") + getName(); }
};

class TGModel : public PMModel
{
    Q_OBJECT
public:
    // Inside this constructor a virtual call reaches TGModel's own setGrammar, so the core grammar
    // is set before any subclass (such as the tests' RowsModel) finishes constructing.
    explicit TGModel(MVCContainer *parent) : PMModel(parent) { setGrammar(GrammarCore); }
    void setGrammar(PMModel::enumGrammar level) override
    {
        // Any level but GrammarCore leaves the model untouched.
        if (level != GrammarCore)
            return;
        // The types are loaded only once; a second GrammarCore call trips this assertion in debug
        // builds.
        Q_ASSERT(listDataTypes.empty());
        grammar = level;
        // No views: the grammar's model makes none.
        supportsReferences = true;
        supportsComments = true;
        // sizeof of the array divided by sizeof of one entry gives the count, 6 here.
        loadDataTypes(grammarCore, sizeof grammarCore / sizeof grammarCore[0]);
    }
    PMTableNormal *getNewTable(const QPoint &at) override
    {
        TGTable *table = new TGTable(at, this);
        // The table is registered as a shape of the model under the tables folder before it is
        // returned.
        doAddNewShape(table, getFolderTables());
        return table;
    }
    PMView *getNewView(const QPoint &) override { return nullptr; }
    PMReference *getNewReference(const QPoint &at) override
    {
        PMReference *reference = new PMReference(at, this, nullptr);
        doAddNewShape(reference, getFolderReferences());
        return reference;
    }
    PMProcedure *getNewProcedure() override { return nullptr; }
    PMFunction *getNewFunction() override { return nullptr; }
    PMDomain *getNewDomain() override
    {
        TGDomain *domain = new TGDomain(this);
        domain->setListViewItem(getFolderDomains()->MVCModel::getListViewItem());
        return domain;
    }
    PMTableDerived *getNewTableDerived(const QPoint &) override { return nullptr; }
    PMSequence *getNewSequence() override { return nullptr; }
    QString getDatabaseType() override { return QStringLiteral("TestGrammar"); }
    QString getFileExtension() override { return QStringLiteral(".tgm"); }
    const char **getDefaultValues() override
    {
        // The list ends at the null entry, which marks its length.
        static const char *values[] = {"NULL", "CURRENT_TIMESTAMP", nullptr};
        return values;
    }
    // "TGTable" and "TGDomain"; references are the library's own.
    QString getClassPrefix() const override { return QStringLiteral("TG"); }
    // References keep the library's class name, so they are saved and loaded as PMReference; every
    // other kind gets PMModel's own naming, which the prefix above feeds.
    QString getClassName(pmkinds::Kind kind) const override
    {
        return kind == pmkinds::Kind::Reference ? QStringLiteral("PMReference") : PMModel::getClassName(kind);
    }
};
