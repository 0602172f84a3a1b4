#include "MYModel.h"

#include "ExceptionHandler.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "MYObjects.h"
#include "MYSql.h"
#include "PLWProperty.h"

#include <cstdint>

MYModel::MYModel(MVCContainer *container)
    : PMModel(container)
{
    MYModel::setGrammar(GrammarCore);
    setSqlWriter(std::make_unique<MYSqlWriter>());
    readsCatalogue = true;
    setSqlDialect(QStringLiteral("MY/SQL"));
    CreateOption |= CompactPrimaryKeys | CompactUniqueKeys;
    ColumnCreateOption = 9;
}

MYModel::~MYModel() = default;

QString MYModel::getFileExtension() { return QStringLiteral(".mym"); }
QString MYModel::getDatabaseType() { return QStringLiteral("MySQL"); }
QString MYModel::getClassPrefix() const { return QStringLiteral("MY"); }
QString MYModel::getSQL() { return PMModel::getSQL(); }

void MYModel::setGrammar(PMModel::enumGrammar level)
{
    if (!listDataTypes.empty())
        ExceptionHandler::AssertFailed(__FILE__, __LINE__, "MYModel::setGrammar1", "listDataTypes.empty()", 1,
                                       reinterpret_cast<const void *>(uintptr_t(listDataTypes.size())));
    switch (level) {
    case GrammarCore: setGrammarCore(); break;
    case GrammarNone:
    case Grammar2:
    case Grammar3:
    case Grammar4:
    case Grammar5: break;
    default: ExceptionHandler::AssertFailed(__FILE__, __LINE__, "MYModel::setGrammar2", "false", 0);
    }
}

void MYModel::setGrammarCore()
{
    supportsComments = true;
    ScriptCreateComments = true;
    supportsReferences = true;
    supportsViews = true;
    supportsProcedures = true;
    supportsFunctions = true;
    supportsTriggers = true;
    unsigned count = 0;
    const PMDataTypeDesc *table = dataTypeTable(&count);
    loadDataTypes(table, count);
}

void MYModel::getValidations(MVCModel::enumValidationLevels level)
{
    PMModel::getValidations(level);
    MYColumn::getValidations(level, &listValidations);
}

const char **MYModel::getDefaultValues()
{
    static const char *values[] = {"<default value>", "NULL", nullptr};
    return values;
}

PMDomain *MYModel::getDomain(QString, bool) { return nullptr; }

const PMSqlNames &MYModel::getSqlNames() const { return MYSqlWriter::mysqlNames(); }

// --- object factories ---

bool MYModel::supports(bool capability, const char *kind, int line)
{
    if (!capability)
        log()->warning("%s:%d allocating %s, but model does not support it", __FILE__, line, kind);
    return capability;
}

template <class T> T *MYModel::placed(T *object, MVCContainer *folder)
{
    if (auto *drawn = qobject_cast<DObject *>(object))
        doAddNewShape(drawn, folder);
    else
        object->setListViewItem(folder->MVCModel::getListViewItem());
    return object;
}

PMTableNormal *MYModel::getNewTable(const QPoint &at) { return placed<PMTableNormal>(new MYTable(at, this), getFolderTables()); }

PMView *MYModel::getNewView(const QPoint &at)
{
    if (!supports(getSupportsViews(), "View", __LINE__))
        return nullptr;
    return placed<PMView>(new MYView(at, this), getFolderViews());
}

PMReference *MYModel::getNewReference(const QPoint &at)
{
    return placed<PMReference>(new MYReference(at, this), getFolderReferences());
}

PMProcedure *MYModel::getNewProcedure()
{
    if (!supports(getSupportsProcedures(), "Procedure", __LINE__))
        return nullptr;
    return placed<PMProcedure>(new MYProcedure(this, nullptr), getFolderProcedures());
}

PMFunction *MYModel::getNewFunction()
{
    if (!supports(getSupportsFunctions(), "Function", __LINE__))
        return nullptr;
    return placed<PMFunction>(new MYFunction(this, nullptr), getFolderFunctions());
}

PMTrigger *MYModel::getNewTrigger()
{
    if (!supports(getSupportsTriggers(), "Trigger", __LINE__))
        return nullptr;
    return placed<PMTrigger>(new MYTrigger(this, nullptr), getFolderTriggers());
}

PMDomain *MYModel::getNewDomain() { return placed<PMDomain>(new MYDomain(this, nullptr), getFolderDomains()); }

// MySQL has neither table inheritance nor sequences.
PMTableDerived *MYModel::getNewTableDerived(const QPoint &) { return nullptr; }
PMSequence *MYModel::getNewSequence() { return nullptr; }
