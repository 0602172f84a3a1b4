/*
 * Sets up the SQLBase physical model. The constructor picks the core grammar, the SQL writer and
 * the dialect name. The core grammar switches on the object kinds this dialect offers and loads
 * its 22 data types. Factory methods then create SB objects, each guarded kind only while its
 * support flag is on. Derived tables and functions are never created.
 */
#include "SBModel.h"

#include "Logger.h"
#include "MVCContainer.h"
#include "PMKinds.h"
#include "SBObjects.h"
#include "SBSql.h"

SBModel::SBModel(MVCContainer *container)
    : PMModel(container)
{
    // The qualified call picks SBModel's own version, as a virtual call made from a constructor
    // would anyway.
    SBModel::setGrammar(GrammarCore);
    setSqlWriter(std::make_unique<SBSqlWriter>());
    setSqlDialect(QStringLiteral("SB/SQL"));
    setCreateOption(true, CompactPrimaryKeys | CompactUniqueKeys);
    readsCatalogue = true;
}

SBModel::~SBModel() = default;

QString SBModel::getFileExtension() { return QStringLiteral(".sbm"); }
QString SBModel::getDatabaseType() { return QStringLiteral("SB"); }
QString SBModel::getClassPrefix() const { return QStringLiteral("SB"); }
const PMSqlNames &SBModel::getSqlNames() const { return SBSqlWriter::sqlbaseNames(); }

void SBModel::setGrammar(PMModel::enumGrammar level)
{
    // When isCoreGrammar rejects the level, no flag is switched on and no data type is loaded.
    if (isCoreGrammar(level, "SBModel", __FILE__, __LINE__))
        setGrammarCore();
}

void SBModel::setGrammarCore()
{
    supportsProcedures = true;
    supportsDomains = true;
    supportsViews = true;
    supportsReferences = true;
    supportsComments = true;
    supportsTriggers = true;
    ScriptCreateComments = true;
    // dataTypeTable overwrites count, here with 22, the number of rows loadDataTypes reads.
    unsigned count = 0;
    const PMDataTypeDesc *table = dataTypeTable(&count);
    loadDataTypes(table, count);
}

const char **SBModel::getDefaultValues()
{
    // The list ends with nullptr, where readers stop. It is static, so the returned pointer
    // outlives the call.
    static const char *values[] = {"<literal>",    "CURRENT_DATE", "CURRENT_TIME",  "CURRENT_TIMESTAMP", "USER",
                                   "CURRENT_USER", "SESSION_USER", "SYSTEM_USER", "NULL",              nullptr};
    return values;
}

// --- object factories ---

using pmkinds::Kind;

PMTableNormal *SBModel::getNewTable(const QPoint &at) { return made<SBTable>(Kind::Table, at, this); }

PMView *SBModel::getNewView(const QPoint &at)
{
    // Each guarded factory returns nullptr when its flag is off. Views, references, procedures,
    // domains and triggers are switched on in setGrammarCore.
    return refusesKind(getSupportsViews(), "View", __FILE__, __LINE__) ? nullptr : made<SBView>(Kind::View, at, this);
}

PMReference *SBModel::getNewReference(const QPoint &at)
{
    return refusesKind(getSupportsReferences(), "Reference", __FILE__, __LINE__) ? nullptr
                : made<SBReference>(Kind::Reference, at, this);
}

// Both always return nullptr, because this model makes neither kind.
PMTableDerived *SBModel::getNewTableDerived(const QPoint &) { return nullptr; }
PMFunction *SBModel::getNewFunction() { return nullptr; }

PMSequence *SBModel::getNewSequence()
{
    return refusesKind(getSupportsSequences(), "Sequence", __FILE__, __LINE__) ? nullptr
                : made<SBSequence>(Kind::Sequence, this);
}

PMProcedure *SBModel::getNewProcedure()
{
    return refusesKind(getSupportsProcedures(), "Procedure", __FILE__, __LINE__) ? nullptr
                : made<SBProcedure>(Kind::Procedure, this);
}

PMDomain *SBModel::getNewDomain()
{
    return refusesKind(getSupportsDomains(), "Domain", __FILE__, __LINE__) ? nullptr
                : made<SBDomain>(Kind::Domain, this);
}

PMTrigger *SBModel::getNewTrigger()
{
    return refusesKind(getSupportsTriggers(), "Trigger", __FILE__, __LINE__) ? nullptr
                : made<SBTrigger>(Kind::Trigger, this);
}
