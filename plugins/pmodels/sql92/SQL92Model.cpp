#include "SQL92Model.h"

#include "ExceptionHandler.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "PMKinds.h"
#include "SQL92Objects.h"

#include <QDomElement>

#include <cstdint>
#include <type_traits>
#include <utility>

namespace {

// A new object of the library's class T, or null while this build has no
// such class.
template <class T, class... Args> T *make(Args &&...args)
{
    if constexpr (pmkinds::Defined<T>) {
        if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, Args...>)
            return new T(std::forward<Args>(args)...);
    }
    return nullptr;
}

// The shape an object is on the diagram; null for the objects not drawn.
template <class T> DObject *shapeOf(T *object)
{
    if constexpr (pmkinds::Defined<T>) {
        if constexpr (std::is_convertible_v<T *, DObject *>)
            return object;
    }
    return nullptr;
}

// Shapes at a point of the diagram, and objects owned by the model alone.
template <class T> T *makeDrawn(const QPoint &at, PMModel *model)
{
    return make<T>(at, model, static_cast<const char *>(nullptr));
}

template <class T> T *makeOwned(PMModel *model) { return make<T>(model, static_cast<const char *>(nullptr)); }

} // namespace

SQL92Model::SQL92Model(MVCContainer *container)
    : PMModel(container)
{
    setGrammar(GrammarCore);
}

SQL92Model::~SQL92Model() = default;

QString SQL92Model::getFileExtension() { return QStringLiteral(".sqm"); }
QString SQL92Model::getDatabaseType() { return QStringLiteral("SQL92"); }

void SQL92Model::setGrammar(PMModel::enumGrammar level)
{
    if (!listDataTypes.empty())
        ExceptionHandler::AssertFailed(__FILE__, __LINE__, "SQL92Model::setGrammar1", "listDataTypes.empty()", 1,
                                       reinterpret_cast<const void *>(uintptr_t(listDataTypes.size())));
    switch (level) {
    case GrammarCore: setGrammarCore(); break;
    case GrammarNone:
    case Grammar2:
    case Grammar3:
    case Grammar4:
    case Grammar5: break;
    default: ExceptionHandler::AssertFailed(__FILE__, __LINE__, "SQL92Model::setGrammar2", "false", 0);
    }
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

void SQL92Model::place(MVCModel *object, MVCContainer *folder, DObject *drawn)
{
    if (!object)
        return;
    // The scene only exists while an editor is open.
    if (drawn)
        doAddNewShape(drawn, folder);
    else
        object->setListViewItem(folder->MVCModel::getListViewItem());
}

template <class T> T *SQL92Model::placed(T *object, MVCContainer *folder)
{
    place(pmkinds::asModel(object), folder, shapeOf(object));
    return object;
}

PMTableNormal *SQL92Model::getNewTable(const QPoint &at)
{
    return placed<PMTableNormal>(new SQL92Table(at, this, nullptr), getFolderTables());
}

PMView *SQL92Model::getNewView(const QPoint &at)
{
    if (!supports(getSupportsViews(), "View", __LINE__))
        return nullptr;
    return placed(makeDrawn<PMView>(at, this), getFolderViews());
}

PMReference *SQL92Model::getNewReference(const QPoint &at)
{
    if (!supports(getSupportsReferences(), "Reference", __LINE__))
        return nullptr;
    return placed(makeDrawn<PMReference>(at, this), getFolderReferences());
}

PMTableDerived *SQL92Model::getNewTableDerived(const QPoint &at)
{
    if (!supports(getSupportsInheritance(), "TableDerived", __LINE__))
        return nullptr;
    // Derived tables are filed with the tables.
    return placed(makeDrawn<PMTableDerived>(at, this), getFolderTables());
}

PMProcedure *SQL92Model::getNewProcedure()
{
    if (!supports(getSupportsProcedures(), "Procedure", __LINE__))
        return nullptr;
    return placed(makeOwned<PMProcedure>(this), getFolderProcedures());
}

PMDomain *SQL92Model::getNewDomain()
{
    if (!supports(getSupportsDomains(), "Domain", __LINE__))
        return nullptr;
    return placed<PMDomain>(new SQL92Domain(this, nullptr), getFolderDomains());
}

PMSequence *SQL92Model::getNewSequence()
{
    if (!supports(getSupportsSequences(), "Sequence", __LINE__))
        return nullptr;
    return placed(makeOwned<PMSequence>(this), getFolderSequences());
}

PMFunction *SQL92Model::getNewFunction() { return nullptr; }

// --- model file ---

bool SQL92Model::doLoadObject(MVCModel **object, bool *existing, QDomElement *element, bool reuse)
{
    if (PMModel::doLoadObject(object, existing, element, reuse))
        return true;
    const QString tag = element->tagName();
    auto is = [&tag](const char *name) { return tag == QLatin1String(name); };
    // A kind this build cannot make has its element skipped.
    auto readInto = [&](MVCModel *made) {
        *object = made;
        if (!made)
            return false;
        made->doLoad(element);
        return true;
    };
    if (is("SQL92Table"))
        return readInto(pmkinds::asModel(getNewTable(QPoint(0, 0))));
    if (is("SQL92Reference"))
        return readInto(pmkinds::asModel(getNewReference(QPoint(0, 0))));
    if (is("SQL92View"))
        return readInto(pmkinds::asModel(getNewView(QPoint(0, 0))));
    if (is("SQL92Domain")) {
        if (reuse) {
            if (MVCModel *found = getModel(element)) {
                *object = found;
                *existing = true;
                return true;
            }
        }
        return readInto(pmkinds::asModel(getNewDomain()));
    }
    if (is("SQL92Procedure"))
        return readInto(pmkinds::asModel(getNewProcedure()));
    return false;
}
