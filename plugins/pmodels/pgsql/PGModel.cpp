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
QString PGModel::getClassName(pmkinds::Kind kind) const
{
    return kind == pmkinds::Kind::Inherit ? QStringLiteral("PMInherit") : PMModel::getClassName(kind);
}

QString PGModel::getSQL() { return PMModel::getSQL(); }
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

// --- object factories ---

template <class T> T *PGModel::placed(T *object, MVCContainer *folder)
{
    if (!object)
        return nullptr;
    // The scene only exists while an editor is open.
    if (auto *drawn = qobject_cast<DObject *>(object))
        doAddNewShape(drawn, folder);
    else
        object->setListViewItem(folder->MVCModel::getListViewItem());
    return object;
}

PMTableNormal *PGModel::getNewTable(const QPoint &at) { return placed<PMTableNormal>(new PGTable(at, this), getFolderTables()); }
PMView *PGModel::getNewView(const QPoint &at) { return placed<PMView>(new PGView(at, this), getFolderViews()); }

PMReference *PGModel::getNewReference(const QPoint &at)
{
    return placed<PMReference>(new PGReference(at, this), getFolderReferences());
}

PMTableDerived *PGModel::getNewTableDerived(const QPoint &at)
{
    return placed<PMTableDerived>(new PGTableDerived(at, this), getFolderInheritances());
}

PMProcedure *PGModel::getNewProcedure() { return nullptr; }
PMFunction *PGModel::getNewFunction() { return placed<PMFunction>(new PGFunction(this), getFolderFunctions()); }
PMDomain *PGModel::getNewDomain() { return placed<PMDomain>(new PGDomain(this, nullptr), getFolderDomains()); }
PMSequence *PGModel::getNewSequence() { return placed<PMSequence>(new PGSequence(this), getFolderSequences()); }

PMTrigger *PGModel::getNewTrigger()
{
    if (!getSupportsTriggers()) {
        log()->warning("%s:%d allocating Trigger, but model does not support it", __FILE__, __LINE__);
        return nullptr;
    }
    return placed<PMTrigger>(new PGTrigger(this, nullptr), getFolderTriggers());
}
