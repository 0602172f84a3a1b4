/*
 * Builds the Oracle physical model. The constructor fixes the core grammar, the PL/SQL writer and
 * dialect, and turns on catalogue reading. setGrammarCore switches on every capability flag and
 * loads the 24-row data-type table. Each factory except the table and derived-table ones checks
 * its capability flag before making an object, so it returns null when that kind is switched off.
 * Tables are always made, and derived tables never are.
 */
#include "ORAModel.h"

#include "Logger.h"
#include "MVCContainer.h"
#include "ORAObjects.h"
#include "ORASql.h"
#include "PMKinds.h"

ORAModel::ORAModel(MVCContainer *container)
    : PMModel(container)
{
    // Qualified so that this class's version runs during construction. With GrammarCore it reaches
    // setGrammarCore while the type list is still empty, which that set-up requires.
    ORAModel::setGrammar(GrammarCore);
    setSqlWriter(std::make_unique<ORASqlWriter>());
    setSqlDialect(QStringLiteral("PL/SQL"));
    readsCatalogue = true;
}

ORAModel::~ORAModel() = default;

QString ORAModel::getFileExtension() { return QStringLiteral(".orm"); }
QString ORAModel::getDatabaseType() { return QStringLiteral("Oracle"); }
QString ORAModel::getClassPrefix() const { return QStringLiteral("ORA"); }
const PMSqlNames &ORAModel::getSqlNames() const { return ORASqlWriter::oracleNames(); }

void ORAModel::setGrammar(PMModel::enumGrammar level)
{
    // Any level but the core one is turned away by isCoreGrammar, leaving flags and types as they
    // were.
    if (isCoreGrammar(level, "ORAModel", __FILE__, __LINE__))
        setGrammarCore();
}

void ORAModel::setGrammarCore()
{
    supportsProcedures = true;
    supportsDomains = true;
    supportsViews = true;
    supportsReferences = true;
    supportsSequences = true;
    supportsFunctions = true;
    supportsTriggers = true;
    supportsComments = true;
    ScriptCreateComments = true;
    // dataTypeTable fills count (24 here), and the pair goes straight to loadDataTypes, so the row
    // count comes from the array itself.
    unsigned count = 0;
    const PMDataTypeDesc *table = dataTypeTable(&count);
    loadDataTypes(table, count);
}

const char **ORAModel::getDefaultValues()
{
    // The nullptr entry ends the list for callers that walk it. The array is static, so the
    // returned pointer outlives the call.
    static const char *values[] = {"<literal>",    "CURRENT_DATE", "CURRENT_TIME",  "CURRENT_TIMESTAMP", "USER",
                                   "CURRENT_USER", "SESSION_USER", "SYSTEM_USER", "NULL",              nullptr};
    return values;
}

// --- object factories ---

using pmkinds::Kind;

PMTableNormal *ORAModel::getNewTable(const QPoint &at) { return made<ORATable>(Kind::Table, at, this); }

PMView *ORAModel::getNewView(const QPoint &at)
{
    // When refusesKind answers true for the capability flag it is given, the result is null
    // instead of a new object; every factory below but the derived-table one follows this pattern.
    return refusesKind(getSupportsViews(), "View", __FILE__, __LINE__) ? nullptr : made<ORAView>(Kind::View, at, this);
}

PMReference *ORAModel::getNewReference(const QPoint &at)
{
    return refusesKind(getSupportsReferences(), "Reference", __FILE__, __LINE__) ? nullptr
                : made<ORAReference>(Kind::Reference, at, this);
}

// Always null, whatever the point.
PMTableDerived *ORAModel::getNewTableDerived(const QPoint &) { return nullptr; }

PMSequence *ORAModel::getNewSequence()
{
    return refusesKind(getSupportsSequences(), "Sequence", __FILE__, __LINE__) ? nullptr
                : made<ORASequence>(Kind::Sequence, this);
}

PMProcedure *ORAModel::getNewProcedure()
{
    return refusesKind(getSupportsProcedures(), "Procedure", __FILE__, __LINE__) ? nullptr
                : made<ORAProcedure>(Kind::Procedure, this);
}

PMFunction *ORAModel::getNewFunction()
{
    return refusesKind(getSupportsFunctions(), "Function", __FILE__, __LINE__) ? nullptr
                : made<ORAFunction>(Kind::Function, this);
}

PMDomain *ORAModel::getNewDomain()
{
    return refusesKind(getSupportsDomains(), "Domain", __FILE__, __LINE__) ? nullptr
                : made<ORADomain>(Kind::Domain, this);
}

PMTrigger *ORAModel::getNewTrigger()
{
    return refusesKind(getSupportsTriggers(), "Trigger", __FILE__, __LINE__) ? nullptr
                : made<ORATrigger>(Kind::Trigger, this);
}
