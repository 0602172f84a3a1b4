#include "MSSModel.h"

#include "ExceptionHandler.h"
#include "Logger.h"
#include "MSSObjects.h"
#include "MSSSql.h"
#include "MVCContainer.h"
#include "PMKinds.h"

#include <cstdint>

MSSModel::MSSModel(MVCContainer *container)
    : PMModel(container)
{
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
    if (!listDataTypes.empty())
        ExceptionHandler::AssertFailed(__FILE__, __LINE__, "MSSModel::setGrammar1", "listDataTypes.empty()", 1,
                                       reinterpret_cast<const void *>(uintptr_t(listDataTypes.size())));
    switch (level) {
    case GrammarCore: setGrammarCore(); break;
    case GrammarNone:
    case Grammar2:
    case Grammar3:
    case Grammar4:
    case Grammar5: break;
    default: ExceptionHandler::AssertFailed(__FILE__, __LINE__, "MSSModel::setGrammar2", "false", 0);
    }
}

void MSSModel::setGrammarCore()
{
    supportsProcedures = true;
    supportsFunctions = true;
    supportsDomains = true;
    supportsViews = true;
    supportsReferences = true;
    supportsTriggers = true;
    unsigned count = 0;
    const PMDataTypeDesc *table = dataTypeTable(&count);
    loadDataTypes(table, count);
}

const char **MSSModel::getDefaultValues()
{
    static const char *values[] = {"<literal>", "CURRENT_TIMESTAMP", "CURRENT_USER", "SESSION_USER",
                                   "SYSTEM_USER", "USER",              "NULL",         nullptr};
    return values;
}

// --- object factories ---

using pmkinds::Kind;

namespace {

// A kind the model has switched off: said in the log, nothing made.
bool refused(MSSModel *model, bool supported, const char *kind, int line)
{
    if (supported)
        return false;
    model->log()->warning("%s:%d allocating %s, but model does not support it", __FILE__, line, kind);
    return true;
}

} // namespace

PMTableNormal *MSSModel::getNewTable(const QPoint &at) { return made<MSSTable>(Kind::Table, at, this); }

PMView *MSSModel::getNewView(const QPoint &at)
{
    return refused(this, getSupportsViews(), "View", __LINE__) ? nullptr : made<MSSView>(Kind::View, at, this);
}

PMReference *MSSModel::getNewReference(const QPoint &at)
{
    return refused(this, getSupportsReferences(), "Reference", __LINE__) ? nullptr
                                                                        : made<MSSReference>(Kind::Reference, at, this);
}

PMTableDerived *MSSModel::getNewTableDerived(const QPoint &) { return nullptr; }
PMSequence *MSSModel::getNewSequence() { return nullptr; }

PMProcedure *MSSModel::getNewProcedure()
{
    return refused(this, getSupportsProcedures(), "Procedure", __LINE__) ? nullptr
                                                                        : made<MSSProcedure>(Kind::Procedure, this);
}

PMFunction *MSSModel::getNewFunction()
{
    return refused(this, getSupportsFunctions(), "Function", __LINE__) ? nullptr : made<MSSFunction>(Kind::Function, this);
}

PMDomain *MSSModel::getNewDomain()
{
    return refused(this, getSupportsDomains(), "Domain", __LINE__) ? nullptr : made<MSSDomain>(Kind::Domain, this);
}

PMTrigger *MSSModel::getNewTrigger()
{
    return refused(this, getSupportsTriggers(), "Trigger", __LINE__) ? nullptr : made<MSSTrigger>(Kind::Trigger, this);
}
