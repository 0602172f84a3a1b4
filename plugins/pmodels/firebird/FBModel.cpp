/*
 * Sets up the Firebird model: the constructor fixes the grammar, column options, writer, dialect
 * name and catalogue reading, setGrammarCore switches on the supported object kinds and loads the
 * data types, and the factory methods create the FB object for each kind.
 */
#include "FBModel.h"

#include "FBObjects.h"
#include "FBSql.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "PMKinds.h"

FBModel::FBModel(MVCContainer *container)
    : PMModel(container)
{
    // The qualified call runs FBModel's own setGrammar, so the data types are loaded before the
    // constructor returns.
    FBModel::setGrammar(GrammarCore);
    // Array dimensions besides length, precisions and scale.
    setColumnCreateOption(getColumnCreateOption() | 16u);
    setSqlWriter(std::make_unique<FBSqlWriter>());
    setSqlDialect(QStringLiteral("FB/SQL"));
    readsCatalogue = true;
}

FBModel::~FBModel() = default;

QString FBModel::getFileExtension() { return QStringLiteral(".fbm"); }
QString FBModel::getDatabaseType() { return QStringLiteral("Firebird"); }
QString FBModel::getClassPrefix() const { return QStringLiteral("FB"); }
QString FBModel::getDefaultSchema() const { return QStringLiteral("SYSDBA"); }
QString FBModel::getAliasSequence() { return QStringLiteral("Generator"); }
const PMSqlNames &FBModel::getSqlNames() const { return FBSqlWriter::fbNames(); }

std::span<const pmkinds::ClassTag> FBModel::getClassTags() const
{
    // Only sequences get a tag of their own here, "FBGenerator"; the static array outlives the
    // returned span.
    static const pmkinds::ClassTag tags[] = {{pmkinds::Kind::Sequence, "FBGenerator"}};
    return tags;
}

void FBModel::setGrammar(PMModel::enumGrammar level)
{
    // For any level but the core one, nothing past isCoreGrammar runs, so the flags and the type
    // list stay as they were.
    if (isCoreGrammar(level, "FBModel", __FILE__, __LINE__))
        setGrammarCore();
}

void FBModel::setGrammarCore()
{
    supportsSequences = true;
    supportsProcedures = true;
    supportsFunctions = true;
    supportsTriggers = true;
    supportsDomains = true;
    supportsViews = true;
    supportsReferences = true;
    supportsComments = true;
    ScriptCreateComments = true;
    // count starts at 0 and dataTypeTable fills it with the table's row count, 25, before
    // loadDataTypes reads the rows.
    unsigned count = 0;
    const PMDataTypeDesc *table = dataTypeTable(&count);
    loadDataTypes(table, count);
}

const char **FBModel::getDefaultValues()
{
    // The list ends with nullptr, so callers stop there rather than at a fixed count.
    static const char *values[] = {"<literal>", "USER", "NULL", nullptr};
    return values;
}

// --- object factories ---

using pmkinds::Kind;

PMTableNormal *FBModel::getNewTable(const QPoint &at) { return made<FBTable>(Kind::Table, at, this); }
PMView *FBModel::getNewView(const QPoint &at) { return made<FBView>(Kind::View, at, this); }
PMReference *FBModel::getNewReference(const QPoint &at) { return made<FBReference>(Kind::Reference, at, this); }
PMDomain *FBModel::getNewDomain() { return made<FBDomain>(Kind::Domain, this); }
PMProcedure *FBModel::getNewProcedure() { return made<FBProcedure>(Kind::Procedure, this); }
PMFunction *FBModel::getNewFunction() { return made<FBFunction>(Kind::Function, this); }
PMTrigger *FBModel::getNewTrigger() { return made<FBTrigger>(Kind::Trigger, this); }
PMSequence *FBModel::getNewSequence() { return made<FBGenerator>(Kind::Sequence, this); }

// Always null; the point is ignored.
PMTableDerived *FBModel::getNewTableDerived(const QPoint &) { return nullptr; }
