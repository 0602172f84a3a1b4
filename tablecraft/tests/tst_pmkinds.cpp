// The kinds table and what it drives: the service orders it gives, the tags
// each kind is read by, kinds whose class is not built (offered by no
// model), every plug-in of the build making its own class of every kind it
// offers, and the elements of a file no class reads, kept and written back
// in their place; the tags of a plug-in's classes that are not its prefix
// and a kind's suffix, and the child-tag table of tables and indexes.
#include "DText.h"
#include "DocTestKit.h"
#include "MVCContainer.h"
#include "MVCXmlWriter.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMKeptElements.h"
#include "PMKinds.h"
#include "PMModel.h"
#include "PMModelFactory.h"
#include "PMPluginFrame.h"
#include "PMTableNormal.h"
#include "PMTestKit.h"
#include "TestGrammarModel.h"
#include "vexa.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using pmkinds::Kind;
using pmkinds::Row;

namespace {

// Every model plug-in of the build, by prefix: the program's (each one the
// program may load) and the tests' own (their variants under other names
// are the same model again).
struct Plugin {
    QString prefix;
    PMModelFactory *factory;
};


vexa::LibraryLocator *locator()
{
    using vexa::ComponentTrader;
    return dynamic_cast<vexa::LibraryLocator *>(pmtest::trader()->findServiceRef(ComponentTrader::LocatorPath).instance());
}

const QList<Plugin> &plugins()
{
    static const QList<Plugin> found = [] {
        QList<Plugin> out;
        auto add = [&out](const char *prefix, const char *folder) {
            if (!locator()->loadComponentLibrary(prefix, folder, vexa::LibraryLocator::Register))
                return;
            const QString path = QStringLiteral("/Database/Plugin/%1Factory").arg(QLatin1String(prefix));
            if (auto *factory = dynamic_cast<PMModelFactory *>(pmtest::trader()->findServiceRef(path).instance()))
                out.append({QLatin1String(prefix), factory});
        };
        if (!locator())
            return out;
        for (const char *prefix : pmplugin::loadOrder)
            add(prefix, pmplugin::pluginFolder);
        for (const char *prefix : {"TG", "VXOK"})
            add(prefix, "plugins");
        return out;
    }();
    return found;
}

// The classes of an order's kinds, in that order.
QStringList classesIn(int Row::*order)
{
    QStringList out;
    for (const Row *row : pmkinds::inOrder(order))
        out << QLatin1String(row->className);
    return out;
}

int Row::*const orders[] = {&Row::section, &Row::drop,      &Row::create,      &Row::selectTabs,
                            &Row::htmlPages, &Row::htmlList, &Row::reverseTabs, &Row::reverseRun};

QDomElement parsed(QDomDocument *doc, const QString &xml)
{
    doc->setContent(xml);
    return doc->documentElement();
}

// The tags of an element's children, separated by blanks.
QString childTags(const QDomElement &parent)
{
    QStringList tags;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        tags << e.tagName();
    return tags.join(QLatin1Char(' '));
}

// A domain class whose tag is not the prefix and the kind's suffix.
class TGDistinctType : public PMDomain
{
    Q_OBJECT
public:
    explicit TGDistinctType(PMModel *model) : PMDomain(model, nullptr) {}
    QString getSQLCreate(bool) override { return QString(); }
    QString getSQLDrop(bool) override { return QString(); }
};

class TaggedModel : public TGModel
{
    Q_OBJECT
public:
    using TGModel::TGModel;
    PMDomain *getNewDomain() override { return made<TGDistinctType>(Kind::Domain, this); }
    std::span<const pmkinds::ClassTag> getClassTags() const override
    {
        static const pmkinds::ClassTag tags[] = {{Kind::Domain, "TGDistinctType"}};
        return tags;
    }
};

} // namespace

class TestPMKinds : public pmtest::ModelTest
{
    Q_OBJECT

private slots:
    void oneRowPerKind();
    void serviceOrders_data();
    void serviceOrders();
    void tagsRead_data();
    void tagsRead();
    void unbuiltKindsNotOffered();
    void pluginsFound();
    void pluginsMakeTheirOwnClasses_data();
    void pluginsMakeTheirOwnClasses();
    void keptElementsInPlace_data();
    void keptElementsInPlace();
    void unreadContentKept();
    void pasteKeepsNothing();
    void classTagsRead();
    void tableChildTags();
};

void TestPMKinds::oneRowPerKind()
{
    QSet<QString> tags, suffixes;
    int kinds = 0;
    for (const Row &row : pmkinds::rows()) {
        QCOMPARE(&pmkinds::row(row.kind), &row);
        QCOMPARE(pmkinds::ofTag(QString::fromLatin1(row.className)), &row);
        QCOMPARE(pmkinds::ofSuffix(QString::fromLatin1(row.suffix)), &row);
        tags << QLatin1String(row.className);
        suffixes << QLatin1String(row.suffix);
        // A built class has all its operations; the others none.
        QCOMPARE(row.preSave != nullptr, row.built());
        QCOMPARE(row.postLoad != nullptr, row.built());
        ++kinds;
    }
    QCOMPARE(kinds, int(Kind::Rule) + 1);
    QCOMPARE(tags.size(), kinds);
    QCOMPARE(suffixes.size(), kinds);
    QCOMPARE(pmkinds::ofTag(u"PMTable"), &pmkinds::row(Kind::Table));
    QVERIFY(!pmkinds::ofTag(u"PMColumn"));
}

void TestPMKinds::serviceOrders_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("classes");
    const QString table = "PMTableNormal", derived = "PMTableDerived", view = "PMView", reference = "PMReference",
                  domain = "PMDomain", sequence = "PMSequence", procedure = "PMProcedure", function = "PMFunction",
                  trigger = "PMTrigger", rule = "PMRule";
    QTest::newRow("file sections") << 0 << QStringList{procedure, function, trigger, sequence, domain, rule};
    // Dependents go before what they depend on; sequences come before the
    // tables whose defaults use them.
    QTest::newRow("drop") << 1
                          << QStringList{reference, trigger, view, derived, table, procedure, function, sequence, domain};
    QTest::newRow("create") << 2
                            << QStringList{domain, sequence, table, derived, reference, view, procedure, function, trigger};
    QTest::newRow("select tabs")
        << 3 << QStringList{table, derived, view, reference, sequence, domain, procedure, function, trigger};
    QTest::newRow("html pages") << 4
                                << QStringList{table, derived, view, procedure, function, trigger, sequence, domain};
    QTest::newRow("html list") << 5 << QStringList{table, view, procedure, function, sequence, trigger, domain, derived};
    QTest::newRow("reverse tabs") << 6 << QStringList{table, view, procedure, function, sequence, trigger, domain};
    QTest::newRow("reverse run") << 7 << QStringList{domain, table, view, procedure, function, sequence, trigger};
}

void TestPMKinds::serviceOrders()
{
    QFETCH(int, order);
    QFETCH(QStringList, classes);
    QCOMPARE(classesIn(orders[order]), classes);
    // Places run from 1 without a gap or a tie.
    const QList<const Row *> rows = pmkinds::inOrder(orders[order]);
    for (qsizetype i = 0; i < rows.size(); ++i)
        QCOMPARE(rows.at(i)->*orders[order], int(i) + 1);
}

void TestPMKinds::tagsRead_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("made");
    // The library's tags and the plug-in's ("TG" and a kind's suffix).
    QTest::newRow("table") << "<PMTableNormal Name=\"t\"/>" << "TGTable";
    QTest::newRow("older table tag") << "<PMTable Name=\"t\"/>" << "TGTable";
    QTest::newRow("plug-in table") << "<TGTable Name=\"t\"/>" << "TGTable";
    QTest::newRow("plug-in domain") << "<TGDomain Name=\"d\"/>" << "TGDomain";
    QTest::newRow("reference") << "<PMReference Name=\"r\"/>" << "PMReference";
    QTest::newRow("inheritance") << "<PMInherit Name=\"i\"/>" << "PMInherit";
    // Every plug-in's rules are the library's class.
    QTest::newRow("rule") << "<PMRule Name=\"r\"/>" << "PMRule";
    QTest::newRow("plug-in rule") << "<TGRule Name=\"r\"/>" << "PMRule";
    // Kinds without a class, a kind the plug-in does not make, no kind:
    // declined.
    QTest::newRow("view") << "<PMView Name=\"v\"/>" << "";
    QTest::newRow("plug-in view") << "<TGView Name=\"v\"/>" << "";
    QTest::newRow("sequence") << "<PMSequence Name=\"s\"/>" << "";
    QTest::newRow("plug-in, no kind") << "<TGColumn Name=\"c\"/>" << "";
    QTest::newRow("another plug-in") << "<SQL92Table Name=\"t\"/>" << "";
}

void TestPMKinds::tagsRead()
{
    QFETCH(QString, xml);
    QFETCH(QString, made);
    std::unique_ptr<PMModel> m(newModel());
    QDomDocument doc;
    QDomElement e = parsed(&doc, xml);
    MVCModel *object = nullptr;
    bool found = true;
    QCOMPARE(m->doLoadObject(&object, &found, &e, false), !made.isEmpty());
    QVERIFY(!found);
    QCOMPARE(object ? QString::fromLatin1(object->metaObject()->className()) : QString(), made);
    if (object)
        QCOMPARE(object->getName(), e.attribute(QStringLiteral("Name")));
}

void TestPMKinds::unbuiltKindsNotOffered()
{
    std::unique_ptr<PMModel> m(newModel());
    // Built, but the test model has none of them.
    for (Kind kind : {Kind::Procedure, Kind::Function, Kind::Trigger, Kind::Sequence}) {
        QVERIFY(pmkinds::row(kind).built());
        QVERIFY(!pmkinds::offered(m.get(), kind));
        QVERIFY(!pmkinds::make(m.get(), kind));
    }
    QVERIFY(pmkinds::offered(m.get(), Kind::Table));
    QVERIFY(pmkinds::offered(m.get(), Kind::Reference));
    QVERIFY(pmkinds::offered(m.get(), Kind::Rule));
    // Built, but the model has no inheritance.
    QVERIFY(!pmkinds::offered(m.get(), Kind::Inherit));
    QVERIFY(!pmkinds::offered(nullptr, Kind::Table));
    // Views are built; the test model has none: the draw mode makes nothing.
    QVERIFY(!m->getSupportsViews());
    QVERIFY(pmkinds::row(Kind::View).built());
    QVERIFY(!pmkinds::offered(m.get(), Kind::View));
    QVERIFY(!pmkinds::make(m.get(), Kind::View));
    // Derived tables are built; the test model has no inheritance.
    QVERIFY(!pmkinds::offered(m.get(), Kind::TableDerived));
    QVERIFY(!pmkinds::make(m.get(), Kind::TableDerived));
    m->setDrawMode(PMModel::DrawView);
    QVERIFY(!m->getNewObject(QPoint(5, 5)));
    QVERIFY(m->getModels(QString(), QString(), QStringLiteral("DObject"), -1).empty());
}

void TestPMKinds::pluginsFound()
{
    QStringList prefixes;
    for (const Plugin &p : plugins())
        prefixes << p.prefix;
    for (const char *expected : {"SQL92", "TG", "VXOK"})
        QVERIFY2(prefixes.contains(QLatin1String(expected)), qPrintable(prefixes.join(QLatin1Char(' '))));
    // Every library in the program's plug-in folder is one of them.
    QStringList loaded;
    for (const Plugin &p : plugins())
        loaded << QFileInfo(locator()->libraryFile(p.prefix.toLatin1().constData())).fileName();
    const QDir folder(vexa::LibraryLocator::resolveFolder(QLatin1String(pmplugin::pluginFolder)));
    for (const QString &file : folder.entryList({QStringLiteral("*.so")}, QDir::Files))
        QVERIFY2(loaded.contains(file), qPrintable(file + QStringLiteral(" is no known plug-in")));
}

void TestPMKinds::pluginsMakeTheirOwnClasses_data()
{
    QTest::addColumn<int>("plugin");
    QTest::addColumn<int>("kind");
    for (qsizetype i = 0; i < plugins().size(); ++i) {
        std::unique_ptr<PMModel> model(plugins().at(i).factory->createModel(&container));
        for (const Row &row : pmkinds::rows()) {
            if (pmkinds::offered(model.get(), row.kind))
                QTest::addRow("%s %s", qPrintable(plugins().at(i).prefix), row.suffix) << int(i) << int(row.kind);
        }
    }
}

void TestPMKinds::pluginsMakeTheirOwnClasses()
{
    QFETCH(int, plugin);
    QFETCH(int, kind);
    std::unique_ptr<PMModel> model(plugins().at(plugin).factory->createModel(&container));
    QVERIFY(model);
    const Kind k = Kind(kind);
    // The plug-in's class of the kind: its prefix and the kind's suffix, or
    // the class it declares.
    MVCModel *made = pmkinds::make(model.get(), k, QPoint(10, 10));
    QVERIFY2(made, "an offered kind must be made");
    const QString className = QLatin1String(made->metaObject()->className());
    QCOMPARE(className, model->getClassName(k));
    QVERIFY(made->inherits(pmkinds::row(k).className));
    QCOMPARE(pmkinds::ofObject(made), &pmkinds::row(k));
    SWTEST_CLASS_NAMES((QList<const QObject *>{made}));

    // Its element reads back as an object of the same class.
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    made->setName(QStringLiteral("one"));
    made->doSave(&doc, &root, false);
    QDomElement e = root.firstChildElement();
    QCOMPARE(e.tagName(), className);
    MVCModel *back = nullptr;
    bool found = false;
    QVERIFY(model->doLoadObject(&back, &found, &e, false));
    QVERIFY(back && back != made);
    QCOMPARE(QLatin1String(back->metaObject()->className()), className);
    QCOMPARE(back->getName(), QStringLiteral("one"));
}

void TestPMKinds::keptElementsInPlace_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("result");
    QTest::newRow("after its predecessor") << "<r><a OID='1' Name='x'/><K/><b OID='2'/></r>"
                                           << "<r><a OID='1' Name='x'/><b OID='2'/></r>" << "a K b";
    QTest::newRow("first, and a run") << "<r><K1/><a OID='1'/><K2/><K3/><b/></r>" << "<r><a OID='1'/><b/></r>"
                                      << "K1 a K2 K3 b";
    QTest::newRow("by name and number") << "<r><a OID='1' Name='x'/><a OID='1' Name='y'/><K/></r>"
                                        << "<r><a OID='1' Name='y'/><a OID='1' Name='x'/></r>" << "a K a";
    QTest::newRow("nth of a plain tag") << "<r><s/><s/><K/><s/></r>" << "<r><s/><s/><s/></r>" << "s s K s";
    QTest::newRow("predecessor gone") << "<r><a OID='1'/><K/></r>" << "<r><b OID='2'/></r>" << "b K";
    QTest::newRow("into nothing") << "<r><K/></r>" << "<r/>" << "K";
}

void TestPMKinds::keptElementsInPlace()
{
    QFETCH(QString, file);
    QFETCH(QString, written);
    QFETCH(QString, result);
    PMKeptElements kept;
    {
        QDomDocument source;
        const QDomElement root = parsed(&source, file);
        for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (e.tagName().startsWith(QLatin1Char('K')))
                kept.keep(e);
        }
    }
    // The source is gone: the copies stand alone.
    QDomDocument out;
    QDomElement root = parsed(&out, written);
    kept.write(&out, root);
    QCOMPARE(childTags(root), result);
}

// A file of a later program: a view (a kind without its class here) with
// content of its own after a table, unknown elements first and last, and a
// column of another class inside the table. It loads, tells the user once,
// and saves byte for byte as it was.
void TestPMKinds::unreadContentKept()
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.tgm"));
    const QString edited = dir.filePath(QStringLiteral("edited.tgm"));
    const QString again = dir.filePath(QStringLiteral("again.tgm"));
    {
        std::unique_ptr<PMModel> m(newModel());
        PMTableNormal *table = m->getNewTable(QPoint(10, 10));
        table->setName(QStringLiteral("orders"));
        for (const char *name : {"a", "b"}) {
            PMColumn *column = table->getNewColumn();
            column->setName(QLatin1String(name));
            column->setDataType(QStringLiteral("INTEGER"));
        }
        m->getNewDText(QPoint(200, 10))->setName(QStringLiteral("label"));
        QVERIFY(m->doDataWrite(plain));
    }
    QDomDocument doc;
    QVERIFY(doc.setContent(swtest::readAll(plain)));
    QDomElement root = doc.documentElement();
    auto node = [&doc](const QString &xml) {
        QDomDocument part;
        part.setContent(xml);
        return doc.importNode(part.documentElement(), true);
    };
    QDomElement table = root.firstChildElement(QStringLiteral("TGTable"));
    QVERIFY(!table.isNull());
    root.insertAfter(node(QStringLiteral("<TGView OID=\"40\" Name=\"v\"><Query Text=\"select 1\"/></TGView>")), table);
    root.insertBefore(node(QStringLiteral("<Gadget Size=\"1\"/>")), root.firstChildElement());
    root.appendChild(node(QStringLiteral("<Gadget Size=\"2\"><Part/></Gadget>")));
    root.appendChild(node(QStringLiteral("<PMSequence OID=\"41\" Name=\"s\"/>")));
    table.insertAfter(node(QStringLiteral("<SQL92Column OID=\"42\" Name=\"x\" DataType=\"INT\"/>")),
                      table.firstChildElement(QStringLiteral("PMColumn")));
    const QByteArray bytes = MVCXmlWriter::toByteArray(doc);
    {
        QFile f(edited);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    }

    std::unique_ptr<PMModel> back(newModel());
    QSignalSpy general(back.get(), &MVCModel::signalMessageGeneral);
    QVERIFY(back->doDataRead(edited));
    QCOMPARE(general.count(), 1);
    QCOMPARE(general.at(0).at(0).toString(), QStringLiteral("WARNING"));
    const QString text = general.at(0).at(1).toString();
    for (const char *tag : {"Gadget", "TGView", "PMSequence", "SQL92Column"})
        QVERIFY2(text.contains(QLatin1String(tag)), qPrintable(text));
    QVERIFY2(text.contains(edited), qPrintable(text));
    const std::list<MVCModel *> tables = back->getModels(QString(), QString(), QStringLiteral("TGTable"), -1);
    QCOMPARE(tables.size(), size_t(1));
    QCOMPARE(static_cast<PMTableNormal *>(tables.front())->getColumnNames(0), (QStringList{"a", "b"}));

    QVERIFY(back->doDataWrite(again));
    QCOMPARE(swtest::readAll(again), bytes);
    // And once more through a fresh model.
    SWTEST_ROUND_TRIP(back.get(), [this] { return newModel(); });
}

// A paste reads what it can and keeps nothing of the rest.
void TestPMKinds::pasteKeepsNothing()
{
    std::unique_ptr<PMModel> m(newModel());
    const QString text = QStringLiteral("<TGModel><Gadget/><TGTable OID=\"3\" Name=\"t\"/></TGModel>");
    QSignalSpy general(m.get(), &MVCModel::signalMessageGeneral);
    QVERIFY(m->doLoadObjectsText(text, false, true));
    QCOMPARE(m->getModels(QString(), QString(), QStringLiteral("TGTable"), -1).size(), size_t(1));
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("TGModel"));
    doc.appendChild(root);
    QVERIFY(m->doSaveObjects(&doc, &root, false));
    QVERIFY(root.firstChildElement(QStringLiteral("Gadget")).isNull());
    QCOMPARE(general.count(), 0);
}

// A model's class tags are read as their kind and name the class it makes;
// the prefix and the kind's suffix still read.
void TestPMKinds::classTagsRead()
{
    TaggedModel m(&container);
    QCOMPARE(m.getClassName(Kind::Domain), QStringLiteral("TGDistinctType"));
    QCOMPARE(m.getClassName(Kind::Table), QStringLiteral("TGTable"));
    for (const char *xml : {"<TGDistinctType Name=\"money\"/>", "<TGDomain Name=\"money\"/>", "<PMDomain Name=\"money\"/>"}) {
        QDomDocument doc;
        QDomElement e = parsed(&doc, QLatin1String(xml));
        MVCModel *object = nullptr;
        bool found = false;
        QVERIFY2(m.doLoadObject(&object, &found, &e, false), xml);
        QCOMPARE(QLatin1String(object->metaObject()->className()), QLatin1String("TGDistinctType"));
        QCOMPARE(object->getName(), QStringLiteral("money"));
    }
    // Another plug-in's tag of the kind is not read.
    QDomDocument doc;
    QDomElement e = parsed(&doc, QStringLiteral("<DB2DistinctType Name=\"money\"/>"));
    MVCModel *object = nullptr;
    bool found = false;
    QVERIFY(!m.doLoadObject(&object, &found, &e, false));
    // Every model's create script is invokable, so the window's Create
    // command acts on it.
    QVERIFY(m.metaObject()->indexOfMethod("getSQL()") >= 0);
}

// A table reads the library's child tags, the older ones and its plug-in's
// (prefix and suffix) in file order; another plug-in's column is kept and
// written back, its other children are not read.
void TestPMKinds::tableChildTags()
{
    std::unique_ptr<PMModel> m(newModel());
    QDomDocument doc;
    QDomElement e = parsed(&doc, QStringLiteral(
        "<TGTable Name=\"t\" OID=\"1\">"
        "<PMColumn Name=\"a\" OID=\"2\"/><TGColumn Name=\"b\" OID=\"3\"/><PGColumn Name=\"c\" OID=\"4\"/>"
        "<PMIndex Name=\"i1\" OID=\"5\"><PMIndexColumn Name=\"a\"/><TGIndexColumn Name=\"b\"/>"
        "<indexcolumn Name=\"a\"/><PGIndexColumn Name=\"b\"/></PMIndex>"
        "<TGIndex Name=\"i2\" OID=\"6\"/><PGIndex Name=\"i3\" OID=\"7\"/>"
        "<PMKey Name=\"k1\" OID=\"8\"/><TGKey Name=\"k2\" OID=\"9\"/><PGKey Name=\"k3\" OID=\"10\"/>"
        "</TGTable>"));
    MVCModel *object = nullptr;
    bool found = false;
    QVERIFY(m->doLoadObject(&object, &found, &e, false));
    auto *table = qobject_cast<PMTableBase *>(object);
    QVERIFY(table);
    QCOMPARE(table->getColumnNames(0), (QStringList{"a", "b"}));
    QStringList indexes;
    for (PMIndex *index : table->getIndexes())
        indexes << index->getName();
    QCOMPARE(indexes, (QStringList{"i1", "i2"}));
    QCOMPARE(table->getIndexes().first()->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1).size(), size_t(3));
    QStringList keys;
    for (PMKey *key : table->getKeys())
        keys << key->getName();
    QCOMPARE(keys, (QStringList{"k1", "k2"}));

    QDomDocument out;
    QDomElement root = out.createElement(QStringLiteral("root"));
    out.appendChild(root);
    const QDomElement saved = table->doSave(&out, &root, false);
    QCOMPARE(childTags(saved), QStringLiteral("PMColumn PMColumn PMIndex PMIndex PGColumn PMKey PMKey"));
}

QTEST_MAIN(TestPMKinds)
#include "tst_pmkinds.moc"
