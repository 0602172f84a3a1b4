#include "SBModel.h"

#include "ExceptionHandler.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "PMKinds.h"
#include "SBObjects.h"
#include "SBSql.h"

#include <cstdint>

SBModel::SBModel(MVCContainer *container)
    : PMModel(container)
{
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
    if (!listDataTypes.empty())
        ExceptionHandler::AssertFailed(__FILE__, __LINE__, "SBModel::setGrammar1", "listDataTypes.empty()", 1,
                                       reinterpret_cast<const void *>(uintptr_t(listDataTypes.size())));
    switch (level) {
    case GrammarCore: setGrammarCore(); break;
    case GrammarNone:
    case Grammar2:
    case Grammar3:
    case Grammar4:
    case Grammar5: break;
    default: ExceptionHandler::AssertFailed(__FILE__, __LINE__, "SBModel::setGrammar2", "false", 0);
    }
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
    unsigned count = 0;
    const PMDataTypeDesc *table = dataTypeTable(&count);
    loadDataTypes(table, count);
}

const char **SBModel::getDefaultValues()
{
    static const char *values[] = {"<literal>",    "CURRENT_DATE", "CURRENT_TIME",  "CURRENT_TIMESTAMP", "USER",
                                   "CURRENT_USER", "SESSION_USER", "SYSTEM_USER", "NULL",              nullptr};
    return values;
}

// --- object factories ---

using pmkinds::Kind;

namespace {

// A kind the model has switched off: said in the log, nothing made.
bool sbRefused(SBModel *model, bool supported, const char *kind, int line)
{
    if (supported)
        return false;
    model->log()->warning("%s:%d allocating %s, but model does not support it", __FILE__, line, kind);
    return true;
}

} // namespace

PMTableNormal *SBModel::getNewTable(const QPoint &at) { return made<SBTable>(Kind::Table, at, this); }

PMView *SBModel::getNewView(const QPoint &at)
{
    return sbRefused(this, getSupportsViews(), "View", __LINE__) ? nullptr : made<SBView>(Kind::View, at, this);
}

PMReference *SBModel::getNewReference(const QPoint &at)
{
    return sbRefused(this, getSupportsReferences(), "Reference", __LINE__) ? nullptr
                                                                          : made<SBReference>(Kind::Reference, at, this);
}

PMTableDerived *SBModel::getNewTableDerived(const QPoint &) { return nullptr; }
PMFunction *SBModel::getNewFunction() { return nullptr; }

PMSequence *SBModel::getNewSequence()
{
    return sbRefused(this, getSupportsSequences(), "Sequence", __LINE__) ? nullptr : made<SBSequence>(Kind::Sequence, this);
}

PMProcedure *SBModel::getNewProcedure()
{
    return sbRefused(this, getSupportsProcedures(), "Procedure", __LINE__) ? nullptr
                                                                          : made<SBProcedure>(Kind::Procedure, this);
}

PMDomain *SBModel::getNewDomain()
{
    return sbRefused(this, getSupportsDomains(), "Domain", __LINE__) ? nullptr : made<SBDomain>(Kind::Domain, this);
}

PMTrigger *SBModel::getNewTrigger()
{
    return sbRefused(this, getSupportsTriggers(), "Trigger", __LINE__) ? nullptr : made<SBTrigger>(Kind::Trigger, this);
}
