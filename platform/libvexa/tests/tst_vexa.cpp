/*
 * Qt Test suite covering MetaInfo parsing, the trader's registration and lookup rules, and
 * LibraryLocator loading. All test functions share the single process-wide trader and locator, so
 * state left by one function is seen by the next; traderPaths removes its own registrations before
 * it ends. The loading tests expect VXOK.so and vexatestold.so in a plugins folder beside the test
 * program.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "MVCContainer.h"
#include "PMModel.h"
#include "PMModelFactory.h"
#include "vexa.h"

using namespace vexa;

namespace {
ComponentTrader *trader()
{
    return dynamic_cast<ComponentTrader *>(ComponentTrader::traderRef().instance());
}
LibraryLocator *locator()
{
    // The locator is reached only through its registration at LocatorPath.
    return dynamic_cast<LibraryLocator *>(trader()->findServiceRef(ComponentTrader::LocatorPath).instance());
}
// Minimal concrete Interface used as a stack-allocated service; it is never adopted, so the trader
// never deletes it.
struct Probe : Interface {
};
} // namespace

class TestVexa : public QObject
{
    Q_OBJECT
private slots:
    void metaInfo();
    void traderPaths();
    void traderRefusesBadRegistrations();
    void loadFromProgramFolder();
    void loadByExportAndConvention();
    void loadRefusesNames_data();
    void loadRefusesNames();
    void loadMissingLibrary();
};

void TestVexa::metaInfo()
{
    // "~X/service" appears twice, so values returns both in table order, and keyAt(2) is the third
    // pair.
    const char *table[][2] = {{"/vexa/library", "~X"}, {"~X/service", "/a"}, {"~X/name", "X"},
                              {"~X/service", "/b"}, {nullptr, nullptr}};
    MetaInfo info(table);
    QCOMPARE(info.count(), 4);
    QCOMPARE(info.value("/vexa/library"), QByteArray("~X"));
    QCOMPARE(info.values("~X/service"), (QList<QByteArray>{"/a", "/b"}));
    QVERIFY(info.value("missing").isEmpty());
    QVERIFY(!info.contains("missing"));
    QCOMPARE(info.keyAt(2), QByteArray("~X/name"));

    // A half-null pair ends the table rather than being read past.
    const char *broken[][2] = {{"k", "v"}, {"k2", nullptr}, {"k3", "v3"}, {nullptr, nullptr}};
    QCOMPARE(MetaInfo(broken).count(), 1);
    // A null table makes the constructor return at once, leaving zero pairs.
    QCOMPARE(MetaInfo(nullptr).count(), 0);
}

void TestVexa::traderPaths()
{
    ComponentTrader *t = trader();
    QVERIFY(t);
    QCOMPARE(ComponentTrader::traderRef().instance(), static_cast<Interface *>(t));
    QVERIFY(locator());

    // The trader keeps raw pointers to these stack objects, so every registration is removed
    // before they go out of scope.
    Probe a, b;
    QVERIFY(t->registerService("/test/trader/", &a));
    QVERIFY(t->registerService("/test/trader/", &b));
    QVERIFY(t->registerService("/test/trader/", &a)); // kept once
    QVERIFY(t->registerService("/test/trader/sub", &b));

    // Exact path, registration order, one empty reference at the end.
    QList<ComponentRef> refs = t->findServiceRefs("/test/trader/");
    QCOMPARE(refs.size(), 3);
    QCOMPARE(refs[0].instance(), static_cast<Interface *>(&a));
    QCOMPARE(refs[1].instance(), static_cast<Interface *>(&b));
    QVERIFY(refs[2].isEmpty());
    QCOMPARE(t->findServiceRef("/test/trader/sub").instance(), static_cast<Interface *>(&b));
    QVERIFY(t->findServiceRef("/test/trader").isEmpty());
    QVERIFY(t->findServiceRefs("/test/none").first().isEmpty());

    t->unregisterService("/test/trader/", &a);
    refs = t->findServiceRefs("/test/trader/");
    // Removing only a leaves b plus the trailing empty reference.
    QCOMPARE(refs.size(), 2);
    QCOMPARE(refs[0].instance(), static_cast<Interface *>(&b));
    // The default null service removes every registration at the path.
    t->unregisterService("/test/trader/");
    t->unregisterService("/test/trader/sub");
    QVERIFY(t->findServiceRefs("/test/trader/").first().isEmpty());
    QVERIFY(!t->servicePaths().contains("/test/trader/sub"));
}

void TestVexa::traderRefusesBadRegistrations()
{
    Probe p;
    QVERIFY(!trader()->registerService("/test/null", nullptr));
    QVERIFY(!trader()->registerService("relative/path", &p));
    QVERIFY(trader()->findServiceRef("relative/path").isEmpty());
}

void TestVexa::loadFromProgramFolder()
{
    // A decoy under the current folder must not be taken.
    QTemporaryDir cwd;
    QVERIFY(cwd.isValid());
    QVERIFY(QDir(cwd.path()).mkpath("plugins"));
    QFile decoy(cwd.path() + "/plugins/VXOK.so");
    QVERIFY(decoy.open(QIODevice::WriteOnly));
    decoy.write("not a library");
    decoy.close();
    const QString oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cwd.path()));

    const bool loaded = locator()->loadComponentLibrary("VXOK", "plugins", LibraryLocator::Register);
    // The working folder is restored before the checks, since a failed QVERIFY returns from the
    // function at once.
    QDir::setCurrent(oldCwd);
    QVERIFY2(loaded, qPrintable(locator()->lastError()));
    QCOMPARE(locator()->libraryFile("VXOK"), QCoreApplication::applicationDirPath() + "/plugins/VXOK.so");
    const MetaInfo *meta = locator()->metaInfo("VXOK");
    QVERIFY(meta);
    QCOMPARE(meta->value("~VXOK/name"), QByteArray("VXOK"));

    // Registered under each service path of its meta information, once.
    QVERIFY(locator()->loadComponentLibrary("VXOK", "plugins", LibraryLocator::Register));
    Interface *service = trader()->findServiceRef("/Database/Plugin/VXOKFactory").instance();
    QVERIFY(service);
    int count = 0;
    for (const ComponentRef &r : trader()->findServiceRefs("/Database/Plugin/"))
        count += r.instance() == service;
    QCOMPARE(count, 1);
    bool asInterface = false;
    // The same VXOK instance is also registered under /vexa/service/interface, one of the service
    // paths its meta information lists.
    for (const ComponentRef &r : trader()->findServiceRefs("/vexa/service/interface"))
        asInterface = asInterface || r.instance() == service;
    QVERIFY(asInterface);

    auto *factory = dynamic_cast<PMModelFactory *>(service);
    QVERIFY(factory);
    QCOMPARE(factory->factoryName(), QString("VexaTest"));
    QVERIFY(factory->factoryFP());
    // Both models must be distinct objects parented to this container.
    MVCContainer container(nullptr);
    PMModel *m1 = factory->createModel(&container);
    PMModel *m2 = factory->createModel(&container);
    QVERIFY(m1 && m2 && m1 != m2);
    QCOMPARE(m1->getParent(), static_cast<MVCModel *>(&container));
    QVERIFY(m1->inherits("PMModel"));
}

void TestVexa::loadByExportAndConvention()
{
    // vexatestold.so carries no meta description of its components: found
    // by its export, registered under the conventional paths.
    const QString folder = QCoreApplication::applicationDirPath() + "/plugins";
    // An absolute folder is only cleaned by resolveFolder, not joined to the program folder.
    QVERIFY2(locator()->loadComponentLibrary("VXOLD", folder.toLatin1().constData(), LibraryLocator::Register),
             qPrintable(locator()->lastError()));
    // There is no VXOLD.so or libVXOLD.so, so the file comes from the folder scan, and the
    // services come from the conventional paths.
    QVERIFY(locator()->libraryFile("VXOLD").endsWith("/vexatestold.so"));
    auto *factory = dynamic_cast<PMModelFactory *>(trader()->findServiceRef("/Database/Plugin/VXOLDFactory").instance());
    QVERIFY(factory);
    QVERIFY(!factory->factoryFP());
    QCOMPARE(factory->factoryName(), QString("VexaTestOld"));
}

void TestVexa::loadRefusesNames_data()
{
    QTest::addColumn<QByteArray>("name");
    // Each row fails isIdentifier: empty, '.' or '/', a leading digit, or ';'.
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("parent folder") << QByteArray("../VXOK");
    QTest::newRow("path") << QByteArray("plugins/VXOK");
    QTest::newRow("absolute") << QByteArray("/tmp/x");
    QTest::newRow("leading digit") << QByteArray("9X");
    QTest::newRow("punctuation") << QByteArray("VX;OK");
}

void TestVexa::loadRefusesNames()
{
    QFETCH(QByteArray, name);
    // The invalid-name failure is reported with qWarning, which Qt Test would otherwise flag.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Invalid component library name"));
    QVERIFY(!locator()->loadComponentLibrary(name.constData(), "plugins", LibraryLocator::Register));
    QVERIFY(!locator()->lastError().isEmpty());
    QVERIFY(!locator()->metaInfo(name.constData()));
}

void TestVexa::loadMissingLibrary()
{
    // No file matches and nothing exports NOSUCH_metainfo, so the error names the prefix. That
    // failure is logged with qDebug only, so no message needs ignoring.
    QVERIFY(!locator()->loadComponentLibrary("NOSUCH", "plugins", LibraryLocator::Register));
    QVERIFY(locator()->lastError().contains("NOSUCH"));
    // A missing folder lists no files and fails the same way.
    QVERIFY(!locator()->loadComponentLibrary("VXNONE", "no/such/folder", LibraryLocator::Register));
    QVERIFY(!locator()->metaInfo("NOSUCH"));
}

QTEST_MAIN(TestVexa)
#include "tst_vexa.moc"
