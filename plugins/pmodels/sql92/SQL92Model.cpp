#include "SQL92Model.h"

#include "Logger.h"
#include "MVCContainer.h"
#include "PMKinds.h"
#include "SQL92Objects.h"

SQL92Model::SQL92Model(MVCContainer *container)
    : PMModel(container)
{
    setGrammar(GrammarCore);
    // Reverse engineering and the data import use the generic readers.
    readsCatalogue = true;
}

SQL92Model::~SQL92Model() = default;

QString SQL92Model::getFileExtension() { return QStringLiteral(".sqm"); }
QString SQL92Model::getDatabaseType() { return QStringLiteral("SQL92"); }

void SQL92Model::setGrammar(PMModel::enumGrammar level)
{
    if (isCoreGrammar(level, "SQL92Model", __FILE__, __LINE__))
        setGrammarCore();
}

void SQL92Model::setGrammarCore()
{
    supportsProcedures = true;
    supportsDomains = true;
    supportsViews = true;
    supportsReferences = true;
    unsigned count = 0;
    const PMDataTypeDesc *table = dataTypeTable(&count);
    loadDataTypes(table, count);
}

const char **SQL92Model::getDefaultValues()
{
    static const char *values[] = {"<literal>",    "CURRENT_DATE", "CURRENT_TIME",  "CURRENT_TIMESTAMP", "USER",
                                   "CURRENT_USER", "SESSION_USER", "SYSTEM_USER", "NULL",              nullptr};
    return values;
}

// --- object factories ---

bool SQL92Model::supports(bool capability, const char *kind, int line)
{
    if (!capability)
        log()->error("%s:%d allocating %s, but model does not support it", __FILE__, line, kind);
    return capability;
}

using pmkinds::Kind;

PMTableNormal *SQL92Model::getNewTable(const QPoint &at) { return made<SQL92Table>(Kind::Table, at, this, nullptr); }

PMView *SQL92Model::getNewView(const QPoint &at)
{
    return supports(getSupportsViews(), "View", __LINE__) ? made<SQL92View>(Kind::View, at, this, nullptr) : nullptr;
}

PMReference *SQL92Model::getNewReference(const QPoint &at)
{
    return supports(getSupportsReferences(), "Reference", __LINE__) ? made<SQL92Reference>(Kind::Reference, at, this, nullptr)
                                                                   : nullptr;
}

// Plain SQL-92 has no inheritance: the factory logs the request and makes
// none (a model of a dialect with it makes SQL92TableDerived).
PMTableDerived *SQL92Model::getNewTableDerived(const QPoint &at)
{
    return supports(getSupportsInheritance(), "TableDerived", __LINE__)
               ? made<SQL92TableDerived>(Kind::TableDerived, at, this, nullptr)
               : nullptr;
}

// Procedures and sequences are made only where the dialect has them; a
// request for one it lacks makes none and says so in the log.

PMProcedure *SQL92Model::getNewProcedure()
{
    return supports(getSupportsProcedures(), "Procedure", __LINE__) ? made<SQL92Procedure>(Kind::Procedure, this, nullptr)
                                                                   : nullptr;
}

PMDomain *SQL92Model::getNewDomain()
{
    return supports(getSupportsDomains(), "Domain", __LINE__) ? made<SQL92Domain>(Kind::Domain, this, nullptr) : nullptr;
}

PMSequence *SQL92Model::getNewSequence()
{
    return supports(getSupportsSequences(), "Sequence", __LINE__) ? made<SQL92Sequence>(Kind::Sequence, this, nullptr)
                                                                 : nullptr;
}

PMFunction *SQL92Model::getNewFunction() { return nullptr; }

// --- model file ---

QString SQL92Model::getClassPrefix() const { return QStringLiteral("SQL92"); }
