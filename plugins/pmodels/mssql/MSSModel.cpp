/*
 * Sets up a SQL Server model and makes its objects. The constructor applies the core grammar,
 * which switches on procedures, functions, domains, views, references and triggers and loads the
 * dialect's data-type table. It then installs the writer and the dialect name, and turns on
 * catalogue reading. Each object factory checks its capability flag through refusesKind and
 * answers null when that call refuses. Derived tables and sequences are never made.
 */
#include "MSSModel.h"

#include "Logger.h"
#include "MSSObjects.h"
#include "MSSSql.h"
#include "MVCContainer.h"
#include "PMKinds.h"

MSSModel::MSSModel(MVCContainer *container)
    : PMModel(container)
{
    // The qualified call binds to this class's setGrammar rather than dispatching to any override.
    MSSModel::setGrammar(GrammarCore);
    setSqlWriter(std::make_unique<MSSSqlWriter>());
    setSqlDialect(QStringLiteral("MSS/SQL"));
    readsCatalogue = true;
}

MSSModel::~MSSModel() = default;

QString MSSModel::getFileExtension() { return QStringLiteral(".msm"); }
QString MSSModel::getDatabaseType() { return QStringLiteral("MS SQL"); }
QString MSSModel::getClassPrefix() const { return QStringLiteral("MSS"); }
const PMSqlNames &MSSModel::getSqlNames() const { return MSSSqlWriter::mssNames(); }

void MSSModel::setGrammar(PMModel::enumGrammar level)
{
    if (isCoreGrammar(level, "MSSModel", __FILE__, __LINE__))
        setGrammarCore();
}

void MSSModel::setGrammarCore()
{
    supportsProcedures = true;
    supportsFunctions = true;
    supportsDomains = true;
    supportsViews = true;
    supportsReferences = true;
    supportsTriggers = true;
    // dataTypeTable fills count with the table's length, which loadDataTypes needs in order to
    // read it.
    unsigned count = 0;
    const PMDataTypeDesc *table = dataTypeTable(&count);
    loadDataTypes(table, count);
}

const char **MSSModel::getDefaultValues()
{
    // The null entry ends the list, since the array carries no length. "<literal>" comes first,
    // ahead of the keyword defaults.
    static const char *values[] = {"<literal>", "CURRENT_TIMESTAMP", "CURRENT_USER", "SESSION_USER",
                                   "SYSTEM_USER", "USER",              "NULL",         nullptr};
    return values;
}

// --- object factories ---

using pmkinds::Kind;

PMTableNormal *MSSModel::getNewTable(const QPoint &at) { return made<MSSTable>(Kind::Table, at, this); }

PMView *MSSModel::getNewView(const QPoint &at)
{
    // When refusesKind answers true for a switched-off capability, the ternary yields null;
    // otherwise made places the new view at the given point.
    return refusesKind(getSupportsViews(), "View", __FILE__, __LINE__) ? nullptr : made<MSSView>(Kind::View, at, this);
}

PMReference *MSSModel::getNewReference(const QPoint &at)
{
    return refusesKind(getSupportsReferences(), "Reference", __FILE__, __LINE__) ? nullptr
                : made<MSSReference>(Kind::Reference, at, this);
}

PMTableDerived *MSSModel::getNewTableDerived(const QPoint &) { return nullptr; }
PMSequence *MSSModel::getNewSequence() { return nullptr; }

PMProcedure *MSSModel::getNewProcedure()
{
    return refusesKind(getSupportsProcedures(), "Procedure", __FILE__, __LINE__) ? nullptr
                : made<MSSProcedure>(Kind::Procedure, this);
}

PMFunction *MSSModel::getNewFunction()
{
    return refusesKind(getSupportsFunctions(), "Function", __FILE__, __LINE__) ? nullptr
                : made<MSSFunction>(Kind::Function, this);
}

PMDomain *MSSModel::getNewDomain()
{
    return refusesKind(getSupportsDomains(), "Domain", __FILE__, __LINE__) ? nullptr
                : made<MSSDomain>(Kind::Domain, this);
}

PMTrigger *MSSModel::getNewTrigger()
{
    return refusesKind(getSupportsTriggers(), "Trigger", __FILE__, __LINE__) ? nullptr
                : made<MSSTrigger>(Kind::Trigger, this);
}
