#include "PGModel.h"

#include "ExceptionHandler.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "PGObjects.h"
#include "PGSql.h"
#include "PMKinds.h"

#include <cstdint>

PGModel::PGModel(MVCContainer *container)
    : PMModel(container)
{
    setGrammar(GrammarCore);
    setSqlWriter(std::make_unique<PGSqlWriter>());
    setSqlDialect(QStringLiteral("PG/SQL"));
    // Columns may be arrays.
    ColumnCreateOption |= 16;
    readsCatalogue = true;
}

PGModel::~PGModel() = default;

QString PGModel::getFileExtension() { return QStringLiteral(".pgm"); }
QString PGModel::getDatabaseType() { return QStringLiteral("PostgreSQL"); }
QString PGModel::getClassPrefix() const { return QStringLiteral("PG"); }
std::span<const pmkinds::ClassTag> PGModel::getClassTags() const
{
    static const pmkinds::ClassTag tags[] = {{pmkinds::Kind::Inherit, "PMInherit"}};
    return tags;
}

const PMSqlNames &PGModel::getSqlNames() const { return PGSqlWriter::pgNames(); }

void PGModel::setGrammar(PMModel::enumGrammar level)
{
    if (!listDataTypes.empty())
        ExceptionHandler::AssertFailed(__FILE__, __LINE__, "PGModel::setGrammar1", "listDataTypes.empty()", 1,
                                       reinterpret_cast<const void *>(uintptr_t(listDataTypes.size())));
    switch (level) {
    case GrammarCore: setGrammarCore(); break;
    case GrammarNone:
    case Grammar2:
    case Grammar3:
    case Grammar4:
    case Grammar5: break;
    default: ExceptionHandler::AssertFailed(__FILE__, __LINE__, "PGModel::setGrammar2", "false", 0);
    }
}

void PGModel::setGrammarCore()
{
    supportsSequences = true;
    supportsFunctions = true;
    supportsDomains = true;
    supportsInheritance = true;
    supportsViews = true;
    supportsReferences = true;
    supportsComments = true;
    supportsTriggers = true;
    ScriptCreateComments = true;
    unsigned count = 0;
    const PMDataTypeDesc *table = dataTypeTable(&count);
    loadDataTypes(table, count);
}

const char **PGModel::getDefaultValues()
{
    static const char *values[] = {"<default expr>", nullptr};
    return values;
}

QString PGModel::getReferringDataType(const QString &type) const
{
    static const struct {
        const char *counter, *plain;
    } counters[] = {{"serial", "integer"},   {"serial4", "integer"}, {"bigserial", "bigint"},
                    {"serial8", "bigint"},   {"smallserial", "smallint"}, {"serial2", "smallint"}};
    for (const auto &c : counters) {
        if (type.compare(QLatin1String(c.counter), Qt::CaseInsensitive) == 0)
            return QLatin1String(c.plain);
    }
    return type;
}

// --- object factories ---

using pmkinds::Kind;

PMTableNormal *PGModel::getNewTable(const QPoint &at) { return made<PGTable>(Kind::Table, at, this); }
PMView *PGModel::getNewView(const QPoint &at) { return made<PGView>(Kind::View, at, this); }
PMReference *PGModel::getNewReference(const QPoint &at) { return made<PGReference>(Kind::Reference, at, this); }
PMTableDerived *PGModel::getNewTableDerived(const QPoint &at) { return madeIn<PGTableDerived>(getFolderInheritances(), at, this); }
PMProcedure *PGModel::getNewProcedure() { return nullptr; }
PMFunction *PGModel::getNewFunction() { return made<PGFunction>(Kind::Function, this); }
PMDomain *PGModel::getNewDomain() { return made<PGDomain>(Kind::Domain, this, nullptr); }
PMSequence *PGModel::getNewSequence() { return made<PGSequence>(Kind::Sequence, this); }

PMTrigger *PGModel::getNewTrigger()
{
    if (!getSupportsTriggers()) {
        log()->warning("%s:%d allocating Trigger, but model does not support it", __FILE__, __LINE__);
        return nullptr;
    }
    return made<PGTrigger>(Kind::Trigger, this, nullptr);
}
