#pragma once
// The test plug-in's factory, loaded once through libvexa like the real
// plug-ins from the test folder's plug-in directory, and the base of the
// test classes that make models of it.
#include "MVCContainer.h"
#include "PMModelFactory.h"
#include "TestKit.h"
#include "vexa.h"

#include <QCoreApplication>
#include <QObject>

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

// The base of a test class: before the first test function the program's
// names, settings of the test's own and the test plug-in; before each, a
// failed connection is made to fail it. QtTest runs these slots for the
// derived class. newModel() makes a model of the plug-in under the test's
// container.
class ModelTest : public QObject
{
    Q_OBJECT
protected:
    PMModel *newModel() { return testFactory()->createModel(&container); }
    MVCContainer container{nullptr};

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
        QCoreApplication::setApplicationName(QStringLiteral("Schemawright"));
        swtest::isolateSettings();
        QVERIFY2(testFactory(), "the test plug-in did not load");
    }
    void init() { swtest::failOnConnectWarnings(); }
};

} // namespace pmtest
