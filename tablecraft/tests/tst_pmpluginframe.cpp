// The plug-in frame: the meta table that PM_MODEL_PLUGIN derives, and every
// model plug-in of the build loaded through libvexa and checked against
// what the frame derives from its prefix, factory name and description.
#include "PluginKit.h"

#include "PMColumn.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMPluginFrame.h"
#include "PMRule.h"
#include "PMTableNormal.h"
#include "PMView.h"

#include <QApplication>
#include <QLibrary>
#include <QDomDocument>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Lets a ModelPlugin value go into a QTest data column.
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

// Reads the meta table back as pairs in index order, so that both sides compare in the same form.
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
    // Runs on the same plug-in rows as everyPlugin.
    void reopenKeepsCDataEnd_data() { everyPlugin_data(); }
    void reopenKeepsCDataEnd();
    void reopenKeepsUnknownChildren_data() { everyPlugin_data(); }
    void reopenKeepsUnknownChildren();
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
    // Row 0 is the library entry; its key is the only one outside the prefix's own, which is why
    // the loop below skips it.
    QTest::newRow("library") << QByteArray("PG") << QByteArray("PostgreSQL") << 0 << QByteArray("/vexa/library")
                             << QByteArray("~PG");
    QTest::newRow("library name") << QByteArray("PG") << QByteArray("PostgreSQL") << 1 << QByteArray("~PG/name")
                                  << QByteArray("PG");
    QTest::newRow("description") << QByteArray("PG") << QByteArray("PostgreSQL") << 2 << QByteArray("~PG/description")
                                 << QByteArray("provides the PostgreSQL physical model");
    // The factory's name is the given name with " Physical Model" added to its end.
    QTest::newRow("factory name") << QByteArray("PG") << QByteArray("PostgreSQL") << 4
                                  << QByteArray("~PGModelFactory/name") << QByteArray("PostgreSQL Physical Model");
    // The export's name is the factory's name followed by _factory.
    QTest::newRow("factory export") << QByteArray("ODBC") << QByteArray("ODBC") << 8
                                    << QByteArray("~ODBCModelFactory/factory") << QByteArray("ODBCModelFactory_factory");
    QTest::newRow("api release") << QByteArray("ODBC") << QByteArray("ODBC") << 17
                                 << QByteArray("~ODBCModelFactory/api/version/release") << QByteArray("0");
    // The last row, 20, is the plug-in's own service: /Database/Plugin/ followed by the prefix and
    // Factory.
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
    // The description is built from the name in the same way a plug-in's own description reads.
    const pmplugin::MetaPairs pairs =
        pmplugin::metaPairs(prefix, name, "provides the " + name + " physical model");
    // There are 21 pairs, rows 0 to 20, whatever the prefix.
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
    // newMetaInfo returns a table owned here, which unique_ptr deletes.
    std::unique_ptr<vexa::MetaInfo> meta(pmplugin::newMetaInfo("XY", "Xy Base", "provides the Xy physical model"));
    QVERIFY(meta);
    // The table holds the same pairs as metaPairs, in the same order.
    QCOMPARE(lines(*meta), lines(pmplugin::metaPairs("XY", "Xy Base", "provides the Xy physical model")));
    QCOMPARE(meta->value("~XYModelFactory/name"), QByteArray("Xy Base Physical Model"));
    // A key that is listed several times gives all of its values in order: the general interface,
    // the plug-in folder, then this plug-in's own service.
    QCOMPARE(meta->values("~XYModelFactory/service"),
             (QList<QByteArray>{"/vexa/service/interface", "/Database/Plugin/", "/Database/Plugin/XYFactory"}));
}

void TestPMPluginFrame::everyPlugin_data()
{
    QTest::addColumn<swtest::ModelPlugin>("plugin");
    // An empty plug-in list fails the test and names the folder that was searched, so the run
    // cannot pass with no rows.
    const QList<swtest::ModelPlugin> plugins = swtest::modelPlugins();
    if (plugins.isEmpty())
        QFAIL(qPrintable(QStringLiteral("no model plug-ins in ") + swtest::modelPluginFolder()));
    for (const swtest::ModelPlugin &plugin : plugins)
        QTest::newRow(qPrintable(QFileInfo(plugin.file).fileName())) << plugin;
}

namespace {
// The plug-ins whose meta table names the component otherwise than their
// factory, and whose models answer another database type.
struct OwnFrameNames {
    // The prefix of the plug-in this entry applies to.
    const char *prefix;
    // The name passed to metaPairs in place of the factory's name.
    const char *metaName;
    // What getDatabaseType must return for this plug-in.
    const char *databaseType;
};
// The only entry: prefix SB, with the meta name SQLBase and the database type SB.
const OwnFrameNames ownFrameNames[] = {{"SB", "SQLBase", "SB"}};
} // namespace

// Its meta table is the one derived from its prefix, its factory's name and
// its description; its exports answer as the frame says; its factory makes
// models of its own class whose database type is the factory's name (for
// the plug-ins of ownFrameNames, their own names).
void TestPMPluginFrame::everyPlugin()
{
    QFETCH(swtest::ModelPlugin, plugin);
    // An empty prefix means the library scan found no meta information export.
    QVERIFY2(!plugin.prefix.isEmpty(), "libvexa finds no meta information export in the library");
    const QByteArray &prefix = plugin.prefix;
    QString why;
    // When loading fails, why receives the reason, which the check below prints.
    PMModelFactory *factory = swtest::loadModelPlugin(prefix, swtest::modelPluginFolder(), &why);
    QVERIFY2(factory, qPrintable(why));
    // The table the locator holds for this prefix; its description is read back to build the
    // expected pairs.
    const vexa::MetaInfo *meta = swtest::pluginLocator()->metaInfo(prefix.constData());
    QVERIFY(meta);
    const QByteArray description = meta->value("~" + prefix + "/description");
    QVERIFY(!description.isEmpty());
    QByteArray metaName = factory->factoryName().toUtf8();
    QString databaseType = factory->factoryName();
    // A matching entry replaces both names; without one, both stay the factory's name.
    for (const OwnFrameNames &own : ownFrameNames)
        if (prefix == own.prefix) {
            metaName = own.metaName;
            databaseType = QLatin1String(own.databaseType);
        }
    QCOMPARE(lines(*meta), lines(pmplugin::metaPairs(prefix, metaName, description)));

    QLibrary library(plugin.file);
    // Both exports are resolved by names built from the prefix, the second one matching the
    // factory export in the meta pairs.
    auto metaInfo = reinterpret_cast<const vexa::MetaInfo *(*)()>(library.resolve(prefix + "_metainfo"));
    auto make = reinterpret_cast<vexa::Interface *(*)()>(library.resolve(prefix + "ModelFactory_factory"));
    QVERIFY2(metaInfo && make, qPrintable(library.errorString()));
    // The export must return the very table the locator holds, not an equal one.
    QCOMPARE(metaInfo(), meta);
    std::unique_ptr<vexa::Interface> made(make());
    auto *another = dynamic_cast<PMModelFactory *>(made.get());
    // Calling the export makes a new factory, distinct from the loaded one but with the same name.
    QVERIFY(another && another != factory);
    QCOMPARE(another->factoryName(), factory->factoryName());

    std::unique_ptr<PMModel> model(factory->createModel(nullptr));
    QVERIFY(model);
    // The model's class is named after the prefix followed by Model.
    QCOMPARE(QByteArray(model->metaObject()->className()), prefix + "Model");
    QCOMPARE(model->getDatabaseType(), databaseType);
}

// Texts that hold "]]>" (written as two CDATA sections) come back whole
// when the model file is opened again: a view's definition, a key's and
// a rule's comment.
void TestPMPluginFrame::reopenKeepsCDataEnd()
{
    QFETCH(swtest::ModelPlugin, plugin);
    QString why;
    PMModelFactory *factory = swtest::loadModelPlugin(plugin.prefix, swtest::modelPluginFolder(), &why);
    QVERIFY2(factory, qPrintable(why));
    std::unique_ptr<PMModel> model(factory->createModel(nullptr));
    QVERIFY(model);
    // The definition holds a plain ]]> and a ]]]]> run, so that both are written and read back.
    const QString definition = QStringLiteral("SELECT ']]>' AS a, 'x]]]]>y' AS b");
    PMView *view = model->getNewView(QPoint(300, 10));
    QVERIFY(view);
    view->setName(QStringLiteral("v"));
    view->setDef(definition);
    // Whatever the view keeps after setDef becomes the expected text, and it must still contain
    // ]]>.
    const QString stored = view->getDef();
    QVERIFY(stored.contains(QLatin1String("]]>")));
    PMTableNormal *table = model->getNewTable(QPoint(10, 10));
    table->setName(QStringLiteral("t"));
    PMKey *key = table->getNewKey(QStringLiteral("t_pk"), PMTableBase::KeyPrimary, nullptr);
    key->setComment(QStringLiteral("ends ]]> here"));
    PMRule *rule = model->getNewRule();
    rule->setName(QStringLiteral("r"));
    rule->setComment(QStringLiteral("]]>"));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("model") + model->getFileExtension());
    QVERIFY(model->doDataWrite(file));
    // A new model from the same factory reads the file, so nothing can carry over from the first
    // model.
    std::unique_ptr<PMModel> again(factory->createModel(nullptr));
    QVERIFY(again->doDataRead(file));
    // Each kind is looked up by its class name and must come back exactly once.
    const MVCModelList views = again->getModels(QString(), QString(), QStringLiteral("PMView"), -1);
    QCOMPARE(int(views.size()), 1);
    // The definition is compared with the text the view kept, not with the text given to setDef.
    QCOMPARE(static_cast<PMView *>(views.front())->getDef(), stored);
    const MVCModelList keys = again->getModels(QString(), QString(), QStringLiteral("PMKey"), -1);
    QCOMPARE(int(keys.size()), 1);
    QCOMPARE(static_cast<PMKey *>(keys.front())->getComment(), QStringLiteral("ends ]]> here"));
    const MVCModelList rules = again->getModels(QString(), QString(), QStringLiteral("PMRule"), -1);
    QCOMPARE(int(rules.size()), 1);
    QCOMPARE(static_cast<PMRule *>(rules.front())->getComment(), QStringLiteral("]]>"));
}

// A newer file's child elements inside a view, a key and an index are
// kept where they stood and written back, and the user is told once.
void TestPMPluginFrame::reopenKeepsUnknownChildren()
{
    QFETCH(swtest::ModelPlugin, plugin);
    QString why;
    PMModelFactory *factory = swtest::loadModelPlugin(plugin.prefix, swtest::modelPluginFolder(), &why);
    QVERIFY2(factory, qPrintable(why));
    std::unique_ptr<PMModel> model(factory->createModel(nullptr));
    QVERIFY(model);
    PMView *view = model->getNewView(QPoint(300, 10));
    QVERIFY(view);
    view->setName(QStringLiteral("v"));
    view->setDef(QStringLiteral("SELECT a FROM t"));
    PMTableNormal *table = model->getNewTable(QPoint(10, 10));
    table->setName(QStringLiteral("t"));
    table->getNewColumn()->setName(QStringLiteral("a"));
    // The table gets column a, a primary key on a and an index t_a, so that a key and an index
    // exist to receive planted elements.
    table->getNewKey(QStringLiteral("t_pk"), PMTableBase::KeyPrimary, nullptr)->addColumn(QStringLiteral("a"));
    PMIndex *index = table->getNewIndex();
    index->setName(QStringLiteral("t_a"));
    index->getNewIndexColumn()->setName(QStringLiteral("a"));

    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first") + model->getFileExtension());
    QVERIFY(model->doDataWrite(first));
    // Each object's element gets an element of a later version as its
    // first child.
    QDomDocument doc;
    {
        QFile f(first);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(doc.setContent(&f));
    }
    int planted = 0;
    QList<QDomElement> owners;
    // The walk visits every element using an explicit stack, and picks the view, key and index by
    // the ending of their tag and their Name attribute.
    QList<QDomElement> walk{doc.documentElement()};
    while (!walk.isEmpty()) {
        const QDomElement e = walk.takeLast();
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            walk << c;
        const QString tag = e.tagName(), name = e.attribute(QStringLiteral("Name"));
        if ((tag.endsWith(QLatin1String("View")) && name == QLatin1String("v"))
            || (tag.endsWith(QLatin1String("Key")) && name == QLatin1String("t_pk"))
            || (tag.endsWith(QLatin1String("Index")) && name == QLatin1String("t_a")))
            owners << e;
    }
    // The owners are gathered first and changed afterwards, so the inserts never disturb the walk.
    for (QDomElement &e : owners) {
        QDomElement later = doc.createElement(QStringLiteral("LaterThing"));
        later.setAttribute(QStringLiteral("Of"), e.attribute(QStringLiteral("Name")));
        later.appendChild(doc.createElement(QStringLiteral("Inner")));
        // Inserting before the first child puts the unknown element first, so the test can see it
        // kept where it stood.
        e.insertBefore(later, e.firstChild());
        ++planted;
    }
    // Exactly one element each for the view, the key and the index; any other count means a name
    // matched more than once or not at all.
    QCOMPARE(planted, 3);
    {
        QFile f(first);
        // The first file is overwritten with the version that holds the planted elements.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(doc.toByteArray());
    }

    std::unique_ptr<PMModel> again(factory->createModel(nullptr));
    // The spy is set up before reading so that it catches messages sent during the read.
    QSignalSpy told(again.get(), &MVCModel::signalMessageGeneral);
    QVERIFY(again->doDataRead(first));
    // There is one message for all three unknown elements rather than one each, and its second
    // argument names LaterThing.
    QCOMPARE(told.count(), 1);
    QVERIFY(told.at(0).at(1).toString().contains(QLatin1String("LaterThing")));
    const QString second = dir.filePath(QStringLiteral("second") + model->getFileExtension());
    QVERIFY(again->doDataWrite(second));
    QDomDocument saved;
    {
        QFile f(second);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(saved.setContent(&f));
    }
    const QDomNodeList kept = saved.elementsByTagName(QStringLiteral("LaterThing"));
    QCOMPARE(kept.size(), 3);
    QStringList keptFor;
    for (int i = 0; i < kept.size(); ++i) {
        const QDomElement e = kept.at(i).toElement();
        QVERIFY(!e.firstChildElement(QStringLiteral("Inner")).isNull());
        // Each LaterThing must sit inside the element whose Name equals its Of attribute, which
        // proves it was written back under its own owner.
        QCOMPARE(e.parentNode().toElement().attribute(QStringLiteral("Name")), e.attribute(QStringLiteral("Of")));
        keptFor << e.attribute(QStringLiteral("Of"));
    }
    // Sorted so that the compare does not depend on the order of the elements in the file.
    keptFor.sort();
    QCOMPARE(keptFor, (QStringList{"t_a", "t_pk", "v"}));
}

int main(int argc, char **argv)
{
    // A QApplication is built before qExec runs every slot with the command-line arguments.
    QApplication app(argc, argv);
    TestPMPluginFrame test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pmpluginframe.moc"
