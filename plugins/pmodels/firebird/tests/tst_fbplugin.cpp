// The Firebird model: its frame, data types, capabilities, defaults and
// factories, the kinds it offers (no derived tables), the elements it
// reads, the texts its objects keep in the file and the HTML of an index
// column.
#include "DocTestKit.h"
#include "FBCases.h"

#include "Logger.h"
#include "MVCContainer.h"
#include "PMDataType.h"
#include "PMKinds.h"
#include "PMPluginFrame.h"

#include <QApplication>
#include <QDomDocument>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Parses the XML into the document and returns its root element. Text that does not parse is only
// warned about, so the caller then gets a null element and the load it feeds fails.
QDomElement elementOf(QDomDocument &doc, const QString &xml)
{
    if (!doc.setContent(xml))
        qWarning("not XML: %s", qPrintable(xml));
    return doc.documentElement();
}

// Reads the runtime class name from the Qt meta-object, or returns an empty string for a null
// pointer, so a comparison with an expected class name fails instead of crashing when a factory
// returns nothing.
QString className(const QObject *object) { return object ? QLatin1String(object->metaObject()->className()) : QString(); }

// Makes a fresh "root" element the document element and has the object write itself under it. The
// element that doSave returns is what a later load reads back.
template <class T> QDomElement saved(QDomDocument &doc, T *object)
{
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    return object->doSave(&doc, &root);
}

} // namespace

// Each slot makes its own named model through model() and frees it with a unique_ptr, so tests
// share only the loaded plugin and the workspace.
class TestFBPlugin : public QObject
{
    Q_OBJECT

private slots:
    // Runs once: settings are isolated before the plugin loads, and the factory it fills is only
    // checked by frame().
    void initTestCase();
    // Runs before every test, so a failed signal connection fails that test instead of leaving
    // only a warning.
    void init() { swtest::failOnConnectWarnings(); }
    void frame();
    void newModel();
    void kindsOffered();
    void factories();
    void elements();
    void optionsInFile_data();
    void optionsInFile();
    void indexColumnHtml();

private:
    // Returns a new model the caller owns, or null when the plugin cannot make one; callers verify
    // it before use.
    PMModel *model();
    // Container under which every model of this test is created.
    MVCContainer workspace{nullptr};
    PMModelFactory *factory = nullptr;
};

void TestFBPlugin::initTestCase()
{
    swtest::isolateSettings();
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("FB"));
}

PMModel *TestFBPlugin::model()
{
    // The model is named "shop" only when creation succeeded.
    PMModel *m = swtest::newModel(QStringLiteral("FB"), &workspace);
    if (m)
        m->setName(QStringLiteral("shop"));
    return m;
}

void TestFBPlugin::frame()
{
    SWTEST_PLUGIN_FRAME(factory, "FB", "Firebird", "provides the Firebird physical model", QStringLiteral("Firebird"));
}

// A new model: its names, 25 types in table order (two named NCHAR), the
// column-create options 31, create options 56, every capability but
// inheritance, comments written, its default values.
void TestFBPlugin::newModel()
{
    std::unique_ptr<PMModel> m(model());
    QVERIFY(m);
    QCOMPARE(className(m.get()), QStringLiteral("FBModel"));
    QCOMPARE(m->getDatabaseType(), QStringLiteral("Firebird"));
    QCOMPARE(m->getFileExtension(), QStringLiteral(".fbm"));
    QCOMPARE(m->getAliasSequence(), QStringLiteral("Generator"));
    QCOMPARE(m->getDefaultSchema(), QStringLiteral("SYSDBA"));
    QCOMPARE(m->getSqlDialect(), QStringLiteral("FB/SQL"));
    QCOMPARE(m->getColumnCreateOption(), 31u);
    QCOMPARE(m->getCreateOption(), 56u);
    QStringList types;
    // Collects the first listed name of each type, in the order the model keeps them, so both
    // order and duplicates are compared.
    for (PMDataType *type : m->getDataTypes())
        types << type->listTypes.value(0);
    QCOMPARE(types, (QStringList{"BLOB", "BLOB SUB_TYPE TEXT", "BLOB SUB_TYPE BLR", "CHARACTER SET UNICODE_FSS",
                                 "VARCHAR CHARACTER SET UNICODE_FSS", "CHARACTER", "CHARACTER VARYING", "CHAR", "DATE",
                                 "TIMESTAMP", "DECIMAL", "DOUBLE PRECISION", "FLOAT", "REAL", "INTEGER", "INT64",
                                 "NATIONAL CHARACTER", "NATIONAL CHAR", "NCHAR", "NATIONAL CHARACTER VARYING",
                                 "NATIONAL CHAR VARYING", "NCHAR", "NUMERIC", "SMALLINT", "VARCHAR"}));
    // The types sit in a std::list, so std::next walks to a position. Positions 3, 21 and 7 are
    // "CHARACTER SET UNICODE_FSS", the second "NCHAR" and "CHAR" in the list above.
    const std::list<PMDataType *> all = m->getDataTypes();
    const PMDataType *unicode = *std::next(all.begin(), 3);
    QCOMPARE(unicode->syntax, QStringLiteral("CHAR(n) CHARACTER SET UNICODE_FSS"));
    const PMDataType *nchar = *std::next(all.begin(), 21);
    QCOMPARE(nchar->syntax, QStringLiteral("NCHAR VARYING(n)"));
    const PMDataType *fixed = *std::next(all.begin(), 7);
    QCOMPARE(fixed->description,
             QStringLiteral("<B>CHAR(n)</B><P>Character string of fixed string length <B>n</B>.</P><P>1 to 32,767 bytes."));
    QVERIFY(m->getSupportsSequences() && m->getSupportsProcedures() && m->getSupportsFunctions() && m->getSupportsTriggers()
            && m->getSupportsDomains() && m->getSupportsViews() && m->getSupportsReferences() && m->getSupportsComments());
    QVERIFY(!m->getSupportsInheritance());
    QVERIFY(m->getScriptCreateComments());
    // The array ends at a null pointer, which is what stops the loop.
    const char **values = m->getDefaultValues();
    QStringList listed;
    for (int i = 0; values[i]; ++i)
        listed << QLatin1String(values[i]);
    QCOMPARE(listed, (QStringList{"<literal>", "USER", "NULL"}));
}

void TestFBPlugin::kindsOffered()
{
    using pmkinds::Kind;
    std::unique_ptr<PMModel> m(model());
    // Rule counts as offered even though it has no factory here; TableDerived is absent, so it
    // must be refused.
    const QList<Kind> offered = {Kind::Table, Kind::View, Kind::Reference, Kind::Domain, Kind::Sequence,
                                 Kind::Procedure, Kind::Function, Kind::Trigger, Kind::Rule};
    // Every row of the kinds table is checked both ways: offered kinds must be in the list and all
    // others must not be.
    for (const pmkinds::Row &row : pmkinds::rows())
        QVERIFY2(pmkinds::offered(m.get(), row.kind) == offered.contains(row.kind), row.className);
    // The warning count taken here shows that refusing a derived table logs no warning, both
    // through the model and through pmkinds::make.
    const unsigned before = m->log()->warningsLogged();
    QCOMPARE(m->getNewTableDerived(QPoint(0, 0)), nullptr);
    QCOMPARE(pmkinds::make(m.get(), Kind::TableDerived), nullptr);
    QCOMPARE(m->log()->warningsLogged(), before);
}

void TestFBPlugin::factories()
{
    std::unique_ptr<PMModel> m(model());
    // Pairs each factory's result with the class name expected for it; every object must also
    // report the model's SQL dialect.
    const std::pair<MVCModel *, const char *> made[] = {
        {m->getNewTable(QPoint(0, 0)), "FBTable"},         {m->getNewView(QPoint(0, 0)), "FBView"},
        {m->getNewReference(QPoint(0, 0)), "FBReference"}, {m->getNewDomain(), "FBDomain"},
        {m->getNewSequence(), "FBGenerator"},              {m->getNewProcedure(), "FBProcedure"},
        {m->getNewFunction(), "FBFunction"},               {m->getNewTrigger(), "FBTrigger"},
    };
    for (const auto &[object, name] : made) {
        QVERIFY2(object, name);
        QCOMPARE(className(object), QLatin1String(name));
        QCOMPARE(object->getSqlDialect(), QStringLiteral("FB/SQL"));
    }
    QCOMPARE(m->getClassName(pmkinds::Kind::Sequence), QStringLiteral("FBGenerator"));
    // made[0] is the table. If it were null, the QVERIFY2 in the loop would already have ended the
    // test.
    auto *t = static_cast<PMTableBase *>(made[0].first);
    QCOMPARE(className(t->getNewColumn()), QStringLiteral("FBColumn"));
    PMIndex *index = t->getNewIndex();
    QCOMPARE(className(index), QStringLiteral("FBIndex"));
    QCOMPARE(className(index->getNewIndexColumn()), QStringLiteral("FBIndexColumn"));
    QCOMPARE(className(t->getNewKey()), QStringLiteral("FBKey"));
}

// A file of the eight kinds reloads all of them as the Firebird classes;
// a table's children are read inside it, never at model level; a pasted
// domain that the model holds stands for itself.
void TestFBPlugin::elements()
{
    std::unique_ptr<PMModel> m(model());
    // The builder reports failures through QTest inside a helper, and that does not end this
    // function; currentTestFailed() stops the test here instead.
    swtest::cases::caseNamed(fbcases::cases(), "fb_every_kind").build(m.get());
    QVERIFY(!QTest::currentTestFailed());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("every.fbm"));
    // Writes the built model to a file, then reads that file into a second, empty model.
    QVERIFY(m->doDataWrite(file));
    const QString text = QString::fromUtf8(swtest::readAll(file));
    std::unique_ptr<PMModel> back(model());
    QVERIFY(back->doDataRead(file));
    for (const char *tag : {"FBTable", "FBView", "FBReference", "FBDomain", "FBGenerator", "FBProcedure", "FBFunction",
                            "FBTrigger", "FBColumn", "FBIndex", "FBIndexColumn", "FBKey"}) {
        // A tag followed by a space shows the element was written with attributes. Each kind must
        // also exist in the first model and occur the same number of times after the reload.
        QVERIFY2(text.contains(QLatin1Char('<') + QLatin1String(tag) + QLatin1Char(' ')), tag);
        const qsizetype count = m->getModels(QString(), QString(), QLatin1String(tag), -1).size();
        QVERIFY2(count > 0, tag);
        QCOMPARE(back->getModels(QString(), QString(), QLatin1String(tag), -1).size(), count);
    }
    const unsigned warnings = m->log()->warningsLogged();
    // Table children and a foreign model's element, loaded at model level, must be refused with no
    // object made and no warning logged.
    for (const char *tag : {"FBKey", "FBColumn", "FBIndex", "DB2Table"}) {
        QDomDocument doc;
        QDomElement e = elementOf(doc, QStringLiteral("<%1 Name=\"X\" OID=\"99\"/>").arg(QLatin1String(tag)));
        MVCModel *object = nullptr;
        bool reused = false;
        QVERIFY2(!m->doLoadObject(&object, &reused, &e, false), tag);
        QCOMPARE(object, nullptr);
    }
    QCOMPARE(m->log()->warningsLogged(), warnings);

    // The domain comes from the fixture built above; the test fails if it is missing.
    PMDomain *d = m->getDomain(QStringLiteral("CODE_T"), true);
    QVERIFY(d);
    QDomDocument one;
    QDomElement domain = saved(one, d);
    MVCModel *object = nullptr;
    bool reused = false;
    // With the last argument true, the saved domain resolves to the one the model already holds,
    // and reused reports that.
    QVERIFY(m->doLoadObject(&object, &reused, &domain, true));
    QCOMPARE(object, d);
    QVERIFY(reused);
}

// Each class's texts: written only when set, read back the same; an
// element without them reads them empty.
void TestFBPlugin::optionsInFile_data()
{
    // Each row lists the texts a class keeps in the file; the names serve both as XML attributes
    // and as Qt properties.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("attributes");
    QTest::newRow("column") << "FBColumn" << QStringList{"ComputedBy", "Collate", "BlobSegmentSize", "BlobSubType", "CharacterSet"};
    QTest::newRow("domain") << "FBDomain" << QStringList{"Collate", "Array", "BlobSegmentSize", "BlobSubType", "CharacterSet"};
    QTest::newRow("index") << "FBIndex" << QStringList{"Order"};
    QTest::newRow("table") << "FBTable" << QStringList{"FileSpec", "Check"};
}

void TestFBPlugin::optionsInFile()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, attributes);
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("T"), {"A INTEGER"});
    // Makes a new object of the row's kind. Columns and indexes come from table T, and anything
    // else falls through to a new table.
    const auto make = [&]() -> MVCModel * {
        if (kind == QLatin1String("FBColumn"))
            return t->getNewColumn();
        if (kind == QLatin1String("FBDomain"))
            return m->getNewDomain();
        if (kind == QLatin1String("FBIndex"))
            return t->getNewIndex();
        return m->getNewTable(QPoint(0, 0));
    };
    // doSave has different signatures per class, so the object is cast to each one; tables take an
    // extra false argument.
    const auto save = [](QDomDocument &doc, MVCModel *object) {
        QDomElement root = doc.createElement(QStringLiteral("root"));
        doc.appendChild(root);
        if (auto *c = qobject_cast<PMColumn *>(object))
            return c->doSave(&doc, &root);
        if (auto *d = qobject_cast<PMDomain *>(object))
            return d->doSave(&doc, &root);
        if (auto *i = qobject_cast<PMIndex *>(object))
            return i->doSave(&doc, &root);
        return static_cast<PMTableBase *>(object)->doSave(&doc, &root, false);
    };
    MVCModel *object = make();
    object->setName(QStringLiteral("X"));
    QDomDocument plainDoc;
    // Before any text is set, the saved element must carry none of the attributes.
    const QDomElement plain = save(plainDoc, object);
    QCOMPARE(plain.tagName(), kind);
    for (const QString &a : attributes)
        QVERIFY2(!plain.hasAttribute(a), qPrintable(a));
    for (const QString &a : attributes)
        fbcases::set(object, a.toLatin1().constData(), a + QStringLiteral(" 'value' <&>"));
    QDomDocument doc;
    QDomElement e = save(doc, object);
    MVCModel *back = make();
    // A fresh object loads the element, so the values cannot come from the object that wrote them.
    QVERIFY(back->doLoad(&e));
    for (const QString &a : attributes) {
        // The DOM gives back unescaped attribute text, so the element's value must equal the raw
        // string.
        QCOMPARE(e.attribute(a), a + QStringLiteral(" 'value' <&>"));
        QCOMPARE(back->property(a.toLatin1().constData()).toString(), a + QStringLiteral(" 'value' <&>"));
    }
    // A text emptied and saved again reads back empty.
    for (const QString &a : attributes)
        fbcases::set(object, a.toLatin1().constData(), QString());
    // Saved again after the texts are cleared; loading this into the same object must overwrite
    // the earlier values with empty ones.
    QDomDocument emptied;
    QDomElement again = save(emptied, object);
    QVERIFY(back->doLoad(&again));
    for (const QString &a : attributes)
        QCOMPARE(back->property(a.toLatin1().constData()).toString(), QString());
}

// An index column's page is its description alone, escaped.
void TestFBPlugin::indexColumnHtml()
{
    std::unique_ptr<PMModel> m(model());
    // Table T with column A, indexed descending as IX, so the index has exactly one index column.
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("T"), {"A INTEGER"});
    PMIndex *ix = swtest::addIndex(t, QStringLiteral("IX"), {"A DESC"});
    QVERIFY(ix);
    // front() assumes that single index column exists; addIndex was verified above.
    auto *column = static_cast<PMIndexColumn *>(ix->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1).front());
    column->setDescription(QStringLiteral("a <b>bold</b> & \"odd\" one"));
    // The HTML must start with a bold "Description" heading and end with a double break. The
    // markup and ampersand in the text are escaped, and nothing is said about the sort order.
    const QString html = column->getExportDescription(nullptr, true);
    QVERIFY2(html.startsWith(QStringLiteral("<B>Description</B>\n<BR><BR>\n")), qPrintable(html));
    QVERIFY2(html.endsWith(QStringLiteral("<BR><BR>\n")), qPrintable(html));
    QVERIFY2(!html.contains(QLatin1String("<b>bold")) && html.contains(QLatin1String("&amp;")), qPrintable(html));
    QVERIFY2(!html.contains(QLatin1String("Order")), qPrintable(html));
}

int main(int argc, char **argv)
{
    // A QApplication is needed because the plugin makes widgets. The logger instance is created
    // before any test runs.
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tst_fbplugin"));
    qzwidgets::Logger::instance();
    TestFBPlugin test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fbplugin.moc"
