/*
 * Finds model plug-ins through the component trader and turns its registered factories into names
 * and models. Each function first looks up the trader and returns early, or empty, without one.
 * loadDatabasePlugins loads each library with the Register option. The other two walk the
 * factories the trader lists under DatabasePluginPath in the same way.
 */
#include "ModelRegistry.h"

#include <QtDebug>

#include "Logger.h"
#include "PMModelFactory.h"
#include "vexa.h"

namespace {

vexa::ComponentTrader *trader()
{
    // Null when the trader reference holds nothing or holds an object of another type.
    return dynamic_cast<vexa::ComponentTrader *>(vexa::ComponentTrader::traderRef().instance());
}

} // namespace

void loadDatabasePlugins(qzwidgets::Logger *logger)
{
    vexa::ComponentTrader *t = trader();
    if (!t)
        return;
    auto *locator = dynamic_cast<vexa::LibraryLocator *>(t->findServiceRef(vexa::ComponentTrader::LocatorPath).instance());
    if (!locator)
        return;
    for (const char *name : pmplugin::loadOrder) {
        if (logger)
            logger->notice("Trying to load %s", name);
        // A library that fails to load is skipped with no message beyond the attempt.
        if (locator->loadComponentLibrary(name, DatabasePluginFolder, vexa::LibraryLocator::Register) && logger)
            logger->notice("Loaded %s from %s", name, qPrintable(locator->libraryFile(name)));
    }
}

QStringList listDatabaseModelNames(qzwidgets::Logger *logger)
{
    QStringList names;
    vexa::ComponentTrader *t = trader();
    if (!t)
        return names;
    const QList<vexa::ComponentRef> refs = t->findServiceRefs(DatabasePluginPath);
    if (refs.first().isEmpty()) {
        qWarning("No database models support providers registered.");
        return names;
    }
    // The walk stops at the first empty reference rather than at the list's size.
    for (int i = 0; !refs.at(i).isEmpty(); ++i) {
        auto *factory = dynamic_cast<PMModelFactory *>(refs.at(i).instance());
        if (!factory) {
            if (logger)
                logger->error("Service %d is not a PMModelFactory", i);
            continue;
        }
        // A factory whose factoryFP is null is treated as built for another program version: it is
        // named in the log but not listed.
        if (factory->factoryFP())
            names.append(factory->factoryName());
        else if (logger)
            logger->notice("Model for %s is incompatible with the running version of Schemawright",
                           qPrintable(factory->factoryName()));
    }
    return names;
}

PMModel *createDatabaseModel(const QString &database, MVCContainer *parent)
{
    vexa::ComponentTrader *t = trader();
    if (!t)
        return nullptr;
    const QList<vexa::ComponentRef> refs = t->findServiceRefs(DatabasePluginPath);
    if (refs.first().isEmpty()) {
        qWarning("No database models support providers registered.");
        return nullptr;
    }
    for (int i = 0; !refs.at(i).isEmpty(); ++i) {
        auto *factory = dynamic_cast<PMModelFactory *>(refs.at(i).instance());
        // Names are compared exactly, case included. A factory that matches by name but has a null
        // factoryFP is passed over and the search goes on.
        if (factory && factory->factoryName() == database && factory->factoryFP())
            return factory->createModel(parent);
    }
    return nullptr;
}
