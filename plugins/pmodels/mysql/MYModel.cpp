/*
 * Configures the MySQL physical model. The constructor chooses the core grammar, the SQL writer
 * and the dialect. setGrammar then turns the core grammar into capability flags and loads the
 * types of dataTypeTable. The factories refuse views, procedures, functions and triggers through
 * refusesKind. They always make tables, references and domains, and they never make derived tables
 * or sequences.
 */
#include "MYModel.h"

#include "Logger.h"
#include "MVCContainer.h"
#include "MYObjects.h"
#include "MYSql.h"
#include "PLWProperty.h"

MYModel::MYModel(MVCContainer *container)
    : PMModel(container)
{
    // Called qualified, so this class's own setGrammar runs and not an override in a subclass.
    MYModel::setGrammar(GrammarCore);
    setSqlWriter(std::make_unique<MYSqlWriter>());
    readsCatalogue = true;
    setSqlDialect(QStringLiteral("MY/SQL"));
    // The OR keeps any option bits the base constructor set and adds the compact key forms.
    CreateOption |= CompactPrimaryKeys | CompactUniqueKeys;
    ColumnCreateOption = 9;
}

MYModel::~MYModel() = default;

QString MYModel::getFileExtension() { return QStringLiteral(".mym"); }
QString MYModel::getDatabaseType() { return QStringLiteral("MySQL"); }
QString MYModel::getClassPrefix() const { return QStringLiteral("MY"); }

void MYModel::setGrammar(PMModel::enumGrammar level)
{
    // Any level for which isCoreGrammar fails leaves the flags and the types untouched.
    if (isCoreGrammar(level, "MYModel", __FILE__, __LINE__))
        setGrammarCore();
}

// All seven flags are set true here and none is cleared; the type table is loaded only after them.
void MYModel::setGrammarCore()
{
    supportsComments = true;
    ScriptCreateComments = true;
    supportsReferences = true;
    supportsViews = true;
    supportsProcedures = true;
    supportsFunctions = true;
    supportsTriggers = true;
    // Filled by dataTypeTable, 32 for the table as it stands.
    unsigned count = 0;
    const PMDataTypeDesc *table = dataTypeTable(&count);
    loadDataTypes(table, count);
}

void MYModel::getValidations(MVCModel::enumValidationLevels level)
{
    // The library's rules come first; the MySQL column rule is appended to the same
    // listValidations.
    PMModel::getValidations(level);
    MYColumn::getValidations(level, &listValidations);
}

const char **MYModel::getDefaultValues()
{
    // Null-terminated, and static so the returned pointer outlives the call.
    static const char *values[] = {"<default value>", "NULL", nullptr};
    return values;
}

// Both arguments are ignored; the result is always null.
PMDomain *MYModel::getDomain(QString, bool) { return nullptr; }

const PMSqlNames &MYModel::getSqlNames() const { return MYSqlWriter::mysqlNames(); }

QList<PMModel::CreateChoice> MYModel::getCreateChoices() const
{
    return {{NamesWithoutSchema, "Names without schema",
             "write the names of tables, views, keys and code without the schema (database) they were read from,\n"
             "also in view queries and bodies, so the script builds them in the database it runs in",
             true},
            {NoDefinerNoCounters, "Leave out DEFINER and AUTO_INCREMENT",
             "leave out the DEFINER clauses of procedures, functions and triggers and the tables'\n"
             "AUTO_INCREMENT counters (columns stay AUTO_INCREMENT)",
             true}};
}

// --- object factories ---

using pmkinds::Kind;

// Tables are made with no support check.
PMTableNormal *MYModel::getNewTable(const QPoint &at) { return made<MYTable>(Kind::Table, at, this); }

PMView *MYModel::getNewView(const QPoint &at)
{
    // When refusesKind returns true for the views flag, the result is null and no view is made.
    return refusesKind(getSupportsViews(), "View", __FILE__, __LINE__) ? nullptr : made<MYView>(Kind::View, at, this);
}

PMReference *MYModel::getNewReference(const QPoint &at) { return made<MYReference>(Kind::Reference, at, this); }

PMProcedure *MYModel::getNewProcedure()
{
    return refusesKind(getSupportsProcedures(), "Procedure", __FILE__, __LINE__) ? nullptr
                : made<MYProcedure>(Kind::Procedure, this, nullptr);
}

PMFunction *MYModel::getNewFunction()
{
    return refusesKind(getSupportsFunctions(), "Function", __FILE__, __LINE__) ? nullptr
                : made<MYFunction>(Kind::Function, this, nullptr);
}

PMTrigger *MYModel::getNewTrigger()
{
    return refusesKind(getSupportsTriggers(), "Trigger", __FILE__, __LINE__) ? nullptr
                : made<MYTrigger>(Kind::Trigger, this, nullptr);
}

// Made although the model has no domains: a domain of an older file.
PMDomain *MYModel::getNewDomain() { return made<MYDomain>(Kind::Domain, this, nullptr); }

// MySQL has neither table inheritance nor sequences.
PMTableDerived *MYModel::getNewTableDerived(const QPoint &) { return nullptr; }
PMSequence *MYModel::getNewSequence() { return nullptr; }
