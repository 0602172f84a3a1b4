/*
 * Exercises the database-model registry through the component trader: which factories sit under
 * DatabasePluginPath, the order loadDatabasePlugins tries plug-ins in, the names
 * listDatabaseModelNames reports and logs, and which names createDatabaseModel turns into a model.
 * QtTest runs the slots in declaration order, and the later ones depend on the earlier ones.
 * nothingRegistered skips itself once any factory is registered. listing relies on the plug-ins
 * loaded by loadOrder. creation relies on the libraries and the foreign service registered in
 * listing. Foreign and Twin are registered as function statics, so their addresses stay valid in
 * the trader after the registering slot returns.
 */
#include <QCoreApplication>
#include <QtTest>

#include "MVCContainer.h"
#include "ModelRegistry.h"
#include "PMModel.h"
#include "PMModelFactory.h"
#include "RecordingLogger.h"
#include "vexa.h"

namespace {
// Gives the process-wide trader; the dynamic_cast yields null if the held instance is of another
// type.
vexa::ComponentTrader *trader()
{
    return dynamic_cast<vexa::ComponentTrader *>(vexa::ComponentTrader::traderRef().instance());
}
// Fetches the library locator that the trader keeps at LocatorPath.
vexa::LibraryLocator *locator()
{
    return dynamic_cast<vexa::LibraryLocator *>(trader()->findServiceRef(vexa::ComponentTrader::LocatorPath).instance());
}
// An interface that is not a PMModelFactory, registered by listing to check that such a service is
// reported in the log and not used.
struct Foreign : vexa::Interface {
};
// A second usable factory of the same name as VXOK's.
struct Twin : PMModelFactory {
    QString factoryName() override { return QStringLiteral("VexaTest"); }
    // Counts the calls it receives and returns no model, so firstOfTwoNamesakes can show it is
    // never asked.
    PMModel *createModel(MVCContainer *) override { ++made; return nullptr; }
    int made = 0;
};
} // namespace

class TestRegistry : public QObject
{
    Q_OBJECT
private slots:
    void nothingRegistered();
    void loadOrder();
    void listing();
    void creation_data();
    void creation();
    void firstOfTwoNamesakes();
};

void TestRegistry::nothingRegistered()
{
    // Runs before any plug-in is loaded.
    if (!trader()->findServiceRefs(DatabasePluginPath).first().isEmpty())
        QSKIP("model factories already registered");
    // QTest::ignoreMessage covers one occurrence only, so it is armed again before each call that
    // prints the warning.
    RecordingLogger log;
    QTest::ignoreMessage(QtWarningMsg, "No database models support providers registered.");
    QVERIFY(listDatabaseModelNames(&log).isEmpty());
    QTest::ignoreMessage(QtWarningMsg, "No database models support providers registered.");
    // With no factory registered, even a name that VXOK later provides yields null.
    QVERIFY(!createDatabaseModel("VexaTest", nullptr));
}

void TestRegistry::loadOrder()
{
    RecordingLogger log;
    // Each plug-in tried is logged as "NOTICE: Trying to load X". That prefix is 23 characters, so
    // mid(23) leaves the short name X; the list then gives the attempt order.
    loadDatabasePlugins(&log);
    QStringList notices;
    for (const QString &line : log.lines)
        if (line.startsWith("NOTICE: Trying to load "))
            notices.append(line.mid(23));
    QCOMPARE(notices, (QStringList{"SB", "DB2", "FB", "MSS", "MY", "ODBC", "PG", "SQL92", "ORA"}));
}

void TestRegistry::listing()
{
    // VXOK provides the usable "VexaTest" factory, and VXOLD provides the "VexaTestOld" factory
    // that the listing rejects as incompatible.
    QVERIFY2(locator()->loadComponentLibrary("VXOK", "plugins", vexa::LibraryLocator::Register),
             qPrintable(locator()->lastError()));
    QVERIFY(locator()->loadComponentLibrary("VXOLD", "plugins", vexa::LibraryLocator::Register));
    static Foreign foreign;
    QVERIFY(trader()->registerService(DatabasePluginPath, &foreign));

    RecordingLogger log;
    const QStringList names = listDatabaseModelNames(&log);
    QVERIFY(names.contains("VexaTest"));
    // The build's PostgreSQL plug-in, loaded by loadOrder: New offers it.
    QVERIFY(names.contains("PostgreSQL"));
    QVERIFY(!names.contains("VexaTestOld"));
    QVERIFY(log.lines.contains("NOTICE: Model for VexaTestOld is incompatible with the running version of Schemawright"));

    // The foreign service is reported by its position in the trader's list.
    const QList<vexa::ComponentRef> refs = trader()->findServiceRefs(DatabasePluginPath);
    // The error line names the foreign service by its index in this list, so the expected message
    // is built from that same index.
    const int index = int(refs.indexOf(vexa::ComponentRef(&foreign)));
    QVERIFY(index >= 0);
    QVERIFY(log.lines.contains(QString("ERROR: Service %1 is not a PMModelFactory").arg(index)));
}

void TestRegistry::creation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("made");
    // Each row gives a name and whether createDatabaseModel must return a model for it.
    QTest::newRow("usable") << "VexaTest" << true;
    QTest::newRow("PostgreSQL") << "PostgreSQL" << true;
    // New offers it as "Physical Model (MS SQL)".
    QTest::newRow("SQL Server") << "MS SQL" << true;
    QTest::newRow("incompatible") << "VexaTestOld" << false;
    // Names match case-sensitively, so "vexatest" finds no factory even though "VexaTest" exists.
    QTest::newRow("case differs") << "vexatest" << false;
    QTest::newRow("no plug-in") << "Interbase" << false;
    QTest::newRow("empty") << "" << false;
}

void TestRegistry::creation()
{
    QFETCH(QString, name);
    QFETCH(bool, made);
    // The container is passed as the model's parent, and the check below expects getParent to
    // return it.
    MVCContainer container(nullptr);
    PMModel *model = createDatabaseModel(name, &container);
    QCOMPARE(bool(model), made);
    if (model) {
        QCOMPARE(model->getParent(), static_cast<MVCModel *>(&container));
        if (name == QLatin1String("PostgreSQL")) {
            // The class name shows which plug-in built the model, not just that one was built.
            QCOMPARE(QLatin1String(model->metaObject()->className()), QLatin1String("PGModel"));
            // The window's Create command calls the model's invokable getSQL.
            QVERIFY(model->metaObject()->indexOfMethod("getSQL()") >= 0);
        }
        if (name == QLatin1String("MS SQL"))
            QCOMPARE(QLatin1String(model->metaObject()->className()), QLatin1String("MSSModel"));
    }
}

void TestRegistry::firstOfTwoNamesakes()
{
    // Twin has the same name as VXOK's factory but registers after it.
    static Twin twin;
    QVERIFY(trader()->registerService(DatabasePluginPath, &twin));
    RecordingLogger log;
    // The listing keeps duplicates, so the shared name appears once per factory.
    QCOMPARE(listDatabaseModelNames(&log).count("VexaTest"), 2);
    MVCContainer container(nullptr);
    QVERIFY(createDatabaseModel("VexaTest", &container)); // VXOK's, registered first
    QCOMPARE(twin.made, 0);
    // Removes twin again, so the trader holds no entry for it beyond this slot.
    trader()->unregisterService(DatabasePluginPath, &twin);
}

QTEST_MAIN(TestRegistry)
#include "tst_registry.moc"
