#include "ORAModel.h"

#include "ExceptionHandler.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "ORAObjects.h"
#include "ORASql.h"
#include "PMKinds.h"

#include <cstdint>

ORAModel::ORAModel(MVCContainer *container)
    : PMModel(container)
{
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
    if (!listDataTypes.empty())
        ExceptionHandler::AssertFailed(__FILE__, __LINE__, "ORAModel::setGrammar1", "listDataTypes.empty()", 1,
                                       reinterpret_cast<const void *>(uintptr_t(listDataTypes.size())));
    switch (level) {
    case GrammarCore: setGrammarCore(); break;
    case GrammarNone:
    case Grammar2:
    case Grammar3:
    case Grammar4:
    case Grammar5: break;
    default: ExceptionHandler::AssertFailed(__FILE__, __LINE__, "ORAModel::setGrammar2", "false", 0);
    }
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
    unsigned count = 0;
    const PMDataTypeDesc *table = dataTypeTable(&count);
    loadDataTypes(table, count);
}

const char **ORAModel::getDefaultValues()
{
    static const char *values[] = {"<literal>",    "CURRENT_DATE", "CURRENT_TIME",  "CURRENT_TIMESTAMP", "USER",
                                   "CURRENT_USER", "SESSION_USER", "SYSTEM_USER", "NULL",              nullptr};
    return values;
}

// --- object factories ---

using pmkinds::Kind;

namespace {

// A kind the model has switched off: said in the log, nothing made.
bool refused(ORAModel *model, bool supported, const char *kind, int line)
{
    if (supported)
        return false;
    model->log()->warning("%s:%d allocating %s, but model does not support it", __FILE__, line, kind);
    return true;
}

} // namespace

PMTableNormal *ORAModel::getNewTable(const QPoint &at) { return made<ORATable>(Kind::Table, at, this); }

PMView *ORAModel::getNewView(const QPoint &at)
{
    return refused(this, getSupportsViews(), "View", __LINE__) ? nullptr : made<ORAView>(Kind::View, at, this);
}

PMReference *ORAModel::getNewReference(const QPoint &at)
{
    return refused(this, getSupportsReferences(), "Reference", __LINE__) ? nullptr
                                                                        : made<ORAReference>(Kind::Reference, at, this);
}

PMTableDerived *ORAModel::getNewTableDerived(const QPoint &) { return nullptr; }

PMSequence *ORAModel::getNewSequence()
{
    return refused(this, getSupportsSequences(), "Sequence", __LINE__) ? nullptr : made<ORASequence>(Kind::Sequence, this);
}

PMProcedure *ORAModel::getNewProcedure()
{
    return refused(this, getSupportsProcedures(), "Procedure", __LINE__) ? nullptr
                                                                        : made<ORAProcedure>(Kind::Procedure, this);
}

PMFunction *ORAModel::getNewFunction()
{
    return refused(this, getSupportsFunctions(), "Function", __LINE__) ? nullptr : made<ORAFunction>(Kind::Function, this);
}

PMDomain *ORAModel::getNewDomain()
{
    return refused(this, getSupportsDomains(), "Domain", __LINE__) ? nullptr : made<ORADomain>(Kind::Domain, this);
}

PMTrigger *ORAModel::getNewTrigger()
{
    return refused(this, getSupportsTriggers(), "Trigger", __LINE__) ? nullptr : made<ORATrigger>(Kind::Trigger, this);
}
