/*
 * Configures the PostgreSQL physical model and builds its objects. The constructor selects the
 * core grammar, which switches on the dialect's capability flags and loads its data-type table,
 * and installs the SQL writer and the dialect name. The factory methods build the dialect's own
 * object classes. getReferringDataType turns serial types into their plain integer type.
 */
#include "PGModel.h"

#include "Logger.h"
#include "MVCContainer.h"
#include "PGObjects.h"
#include "PGSql.h"
#include "PMKinds.h"

PGModel::PGModel(MVCContainer *container)
    : PMModel(container)
{
    // This virtual call is made from the constructor, so it runs PGModel's own setGrammar and
    // setGrammarCore, not a subclass override.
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
    // The array is static, so the returned span keeps pointing at valid storage after the call.
    static const pmkinds::ClassTag tags[] = {{pmkinds::Kind::Inherit, "PMInherit"}};
    return tags;
}

const PMSqlNames &PGModel::getSqlNames() const { return PGSqlWriter::pgNames(); }

void PGModel::setGrammar(PMModel::enumGrammar level)
{
    if (isCoreGrammar(level, "PGModel", __FILE__, __LINE__))
        setGrammarCore();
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
    // dataTypeTable fills count, so the table and its length reach loadDataTypes together.
    unsigned count = 0;
    const PMDataTypeDesc *table = dataTypeTable(&count);
    loadDataTypes(table, count);
}

const char **PGModel::getDefaultValues()
{
    // A null-terminated list with a single entry.
    static const char *values[] = {"<default expr>", nullptr};
    return values;
}

QString PGModel::getReferringDataType(const QString &type) const
{
    static const struct {
        const char *counter, *plain;
    } counters[] = {{"serial", "integer"},   {"serial4", "integer"}, {"bigserial", "bigint"},
                    {"serial8", "bigint"},   {"smallserial", "smallint"}, {"serial2", "smallint"}};
    // Matching ignores case, so "BigSerial" gives "bigint". The plain type always comes back in
    // lowercase.
    for (const auto &c : counters) {
        if (type.compare(QLatin1String(c.counter), Qt::CaseInsensitive) == 0)
            return QLatin1String(c.plain);
    }
    // No counter matched, so the type is returned exactly as given, e.g. "integer" or "text".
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
    // Only triggers are checked against a capability flag when they are made. When refusesKind
    // refuses, the caller gets nullptr.
    return refusesKind(getSupportsTriggers(), "Trigger", __FILE__, __LINE__) ? nullptr
                : made<PGTrigger>(Kind::Trigger, this, nullptr);
}
