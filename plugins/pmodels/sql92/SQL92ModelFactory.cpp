#include "SQL92ModelFactory.h"

#include "SQL92Model.h"

#include <new>

namespace {

// What the component framework learns of the library: its component, the
// factory's export and the services the factory is found under.
const char *metaTable[][2] = {
    {"/vexa/library", "~SQL92"},
    {"~SQL92/name", "SQL92"},
    {"~SQL92/description", "provides the SQL92 physical model"},
    {"~SQL92/component", "~SQL92ModelFactory"},
    {"~SQL92ModelFactory/name", "SQL92 Physical Model"},
    {"~SQL92ModelFactory/type", "Plugin"},
    {"~SQL92ModelFactory/class", "SQL92ModelFactory"},
    {"~SQL92ModelFactory/class/fqn", "SQL92ModelFactory"},
    {"~SQL92ModelFactory/factory", "SQL92ModelFactory_factory"},
    {"~SQL92ModelFactory/description", "It is a database model support plugin"},
    {"~SQL92ModelFactory/version", "0.1.0"},
    {"~SQL92ModelFactory/version/major", "0"},
    {"~SQL92ModelFactory/version/minor", "1"},
    {"~SQL92ModelFactory/version/release", "0"},
    {"~SQL92ModelFactory/api/version", "0.1.0"},
    {"~SQL92ModelFactory/api/version/major", "0"},
    {"~SQL92ModelFactory/api/version/minor", "1"},
    {"~SQL92ModelFactory/api/version/release", "0"},
    {"~SQL92ModelFactory/service", "/vexa/service/interface"},
    {"~SQL92ModelFactory/service", "/Database/Plugin/"},
    {"~SQL92ModelFactory/service", "/Database/Plugin/SQL92Factory"},
    {nullptr, nullptr}};

vexa::MetaInfo *metaInfo = nullptr;

} // namespace

SQL92ModelFactory::~SQL92ModelFactory() = default;

QString SQL92ModelFactory::factoryName() { return QStringLiteral("SQL92"); }

PMModel *SQL92ModelFactory::createModel(MVCContainer *container) { return new (std::nothrow) SQL92Model(container); }

// Built on the first call and kept while the library is loaded; a failed
// allocation answers null and the next call tries again.
extern "C" Q_DECL_EXPORT const vexa::MetaInfo *SQL92_metainfo()
{
    if (!metaInfo)
        metaInfo = new (std::nothrow) vexa::MetaInfo(metaTable);
    return metaInfo;
}

extern "C" Q_DECL_EXPORT vexa::Interface *SQL92ModelFactory_factory() { return new (std::nothrow) SQL92ModelFactory; }
