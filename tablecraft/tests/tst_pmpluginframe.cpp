// The plug-in frame: the meta table that PM_MODEL_PLUGIN derives, and every
// model plug-in of the build loaded through libvexa and checked against
// what the frame derives from its prefix, factory name and description.
#include "PluginKit.h"

#include "PMModel.h"
#include "PMPluginFrame.h"

#include <QApplication>
#include <QLibrary>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(swtest::ModelPlugin)

namespace {

// The pairs as lines, for a difference that shows in the failure.
QStringList lines(const pmplugin::MetaPairs &pairs)
{
    QStringList out;
    for (const auto &[key, value] : pairs)
        out << QString::fromLatin1(key + " = " + value);
    return out;
}

QStringList lines(const vexa::MetaInfo &meta)
{
    pmplugin::MetaPairs pairs;
    for (int i = 0; i < meta.count(); ++i)
        pairs.append({meta.keyAt(i), meta.valueAt(i)});
    return lines(pairs);
}

} // namespace

class TestPMPluginFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { swtest::isolateSettings(); }
    void derived_data();
    void derived();
    void metaInfoTable();
    void everyPlugin_data();
    void everyPlugin();
};

// What differs between plug-ins: the prefix in every key and in the names
// derived from it, the description and the factory's name.
void TestPMPluginFrame::derived_data()
{
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("library") << QByteArray("PG") << QByteArray("PostgreSQL") << 0 << QByteArray("/vexa/library")
                             << QByteArray("~PG");
    QTest::newRow("library name") << QByteArray("PG") << QByteArray("PostgreSQL") << 1 << QByteArray("~PG/name")
                                  << QByteArray("PG");
    QTest::newRow("description") << QByteArray("PG") << QByteArray("PostgreSQL") << 2 << QByteArray("~PG/description")
                                 << QByteArray("provides the PostgreSQL physical model");
    QTest::newRow("factory name") << QByteArray("PG") << QByteArray("PostgreSQL") << 4
                                  << QByteArray("~PGModelFactory/name") << QByteArray("PostgreSQL Physical Model");
    QTest::newRow("factory export") << QByteArray("ODBC") << QByteArray("ODBC") << 8
                                    << QByteArray("~ODBCModelFactory/factory") << QByteArray("ODBCModelFactory_factory");
    QTest::newRow("api release") << QByteArray("ODBC") << QByteArray("ODBC") << 17
                                 << QByteArray("~ODBCModelFactory/api/version/release") << QByteArray("0");
    QTest::newRow("own service") << QByteArray("PG") << QByteArray("PostgreSQL") << 20
                                 << QByteArray("~PGModelFactory/service") << QByteArray("/Database/Plugin/PGFactory");
}

void TestPMPluginFrame::derived()
{
    QFETCH(QByteArray, prefix);
    QFETCH(QByteArray, name);
    QFETCH(int, row);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    const pmplugin::MetaPairs pairs =
        pmplugin::metaPairs(prefix, name, "provides the " + name + " physical model");
    QCOMPARE(pairs.size(), 21);
    QCOMPARE(pairs.at(row).first, key);
    QCOMPARE(pairs.at(row).second, value);
    // Every key belongs to the library or its one component.
    for (const auto &pair : pairs.mid(1))
        QVERIFY2(pair.first.startsWith("~" + prefix + "/") || pair.first.startsWith("~" + prefix + "ModelFactory/"),
                 pair.first.constData());
}

// The meta information holds the derived pairs, services in their order.
void TestPMPluginFrame::metaInfoTable()
{
    std::unique_ptr<vexa::MetaInfo> meta(pmplugin::newMetaInfo("XY", "Xy Base", "provides the Xy physical model"));
    QVERIFY(meta);
    QCOMPARE(lines(*meta), lines(pmplugin::metaPairs("XY", "Xy Base", "provides the Xy physical model")));
    QCOMPARE(meta->value("~XYModelFactory/name"), QByteArray("Xy Base Physical Model"));
    QCOMPARE(meta->values("~XYModelFactory/service"),
             (QList<QByteArray>{"/vexa/service/interface", "/Database/Plugin/", "/Database/Plugin/XYFactory"}));
}

void TestPMPluginFrame::everyPlugin_data()
{
    QTest::addColumn<swtest::ModelPlugin>("plugin");
    const QList<swtest::ModelPlugin> plugins = swtest::modelPlugins();
    if (plugins.isEmpty())
        QFAIL(qPrintable(QStringLiteral("no model plug-ins in ") + swtest::modelPluginFolder()));
    for (const swtest::ModelPlugin &plugin : plugins)
        QTest::newRow(qPrintable(QFileInfo(plugin.file).fileName())) << plugin;
}

// Its meta table is the one derived from its prefix, its factory's name and
// its description; its exports answer as the frame says; its factory makes
// models of its own class whose database type is the factory's name.
void TestPMPluginFrame::everyPlugin()
{
    QFETCH(swtest::ModelPlugin, plugin);
    QVERIFY2(!plugin.prefix.isEmpty(), "libvexa finds no meta information export in the library");
    const QByteArray &prefix = plugin.prefix;
    QString why;
    PMModelFactory *factory = swtest::loadModelPlugin(prefix, swtest::modelPluginFolder(), &why);
    QVERIFY2(factory, qPrintable(why));
    const vexa::MetaInfo *meta = swtest::pluginLocator()->metaInfo(prefix.constData());
    QVERIFY(meta);
    const QByteArray description = meta->value("~" + prefix + "/description");
    QVERIFY(!description.isEmpty());
    QCOMPARE(lines(*meta), lines(pmplugin::metaPairs(prefix, factory->factoryName().toUtf8(), description)));

    QLibrary library(plugin.file);
    auto metaInfo = reinterpret_cast<const vexa::MetaInfo *(*)()>(library.resolve(prefix + "_metainfo"));
    auto make = reinterpret_cast<vexa::Interface *(*)()>(library.resolve(prefix + "ModelFactory_factory"));
    QVERIFY2(metaInfo && make, qPrintable(library.errorString()));
    QCOMPARE(metaInfo(), meta);
    std::unique_ptr<vexa::Interface> made(make());
    auto *another = dynamic_cast<PMModelFactory *>(made.get());
    QVERIFY(another && another != factory);
    QCOMPARE(another->factoryName(), factory->factoryName());

    std::unique_ptr<PMModel> model(factory->createModel(nullptr));
    QVERIFY(model);
    QCOMPARE(QByteArray(model->metaObject()->className()), prefix + "Model");
    QCOMPARE(model->getDatabaseType(), factory->factoryName());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestPMPluginFrame test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pmpluginframe.moc"
