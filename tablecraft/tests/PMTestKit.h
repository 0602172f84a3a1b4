#pragma once
// The test plug-in's factory, loaded once through libvexa like the real
// plug-ins from the test folder's plug-in directory.
#include "PMModelFactory.h"
#include "vexa.h"

namespace pmtest {

inline vexa::ComponentTrader *trader()
{
    return dynamic_cast<vexa::ComponentTrader *>(vexa::ComponentTrader::traderRef().instance());
}

inline PMModelFactory *testFactory()
{
    using namespace vexa;
    static PMModelFactory *factory = [] {
        auto *locator = dynamic_cast<LibraryLocator *>(trader()->findServiceRef(ComponentTrader::LocatorPath).instance());
        if (!locator || !locator->loadComponentLibrary("TG", "plugins", LibraryLocator::Register))
            return static_cast<PMModelFactory *>(nullptr);
        return dynamic_cast<PMModelFactory *>(trader()->findServiceRef("/Database/Plugin/TGFactory").instance());
    }();
    return factory;
}

} // namespace pmtest
