// The SQLBase model: its frame, data types, capabilities and factories,
// the elements it reads, the percent free and labels its file keeps (and
// older files without them), the logical type conversions and the HTML of
// its objects.
#include "DialectKit.h"
#include "DocTestKit.h"

#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMDomain.h"
#include "LMEntityNormal.h"
#include "LMModel.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "PMDataType.h"
#include "PMPluginFrame.h"
#include "PMStoredCode.h"
#include "PMView.h"

#include <QApplication>
#include <QDomDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Parses the snippet into doc and returns its root. On a parse failure it only warns and returns a
// null element, so the doLoadObject call that follows is what fails the test.
QDomElement elementOf(QDomDocument &doc, const QString &xml)
{
    const bool parsed = bool(doc.setContent(xml));
    if (!parsed)
        qWarning("not XML: %s", qPrintable(xml));
    return doc.documentElement();
}

// Returns an empty string for null, so comparing against an expected class name fails with a
// readable message instead of crashing when a factory gives nothing.
QString className(const QObject *object) { return object ? QLatin1String(object->metaObject()->className()) : QString(); }

} // namespace

class TestSBPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before every test function, so a failed signal connection anywhere in a test fails that
    // test.
    void init() { swtest::failOnConnectWarnings(); }
    void frame();
    void newModel();
    void factories();
    void elements();
    void pctFreeAndLabelsInFile();
    void htmlEscaped();
    void logicalTypeIn_data();
    void logicalTypeIn();
    void logicalTypeOut_data();
    void logicalTypeOut();
    void logicalDomains();

private:
    // Gives a new model on each call, so no test sees objects from another. Every caller wraps the
    // result in a unique_ptr.
    PMModel *model();
    MVCContainer workspace{nullptr};
    // Set once by initTestCase and used by frame.
    PMModelFactory *factory = nullptr;
};

void TestSBPlugin::initTestCase()
{
    swtest::isolateSettings();
    // Settings are isolated first, then factory is set from the plug-in registered as SB.
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("SB"));
}

PMModel *TestSBPlugin::model()
{
    PMModel *m = swtest::newModel(QStringLiteral("SB"), &workspace);
    if (m)
        m->setName(QStringLiteral("shop"));
    return m;
}

// The meta table, the factory's name and the model it makes: the factory
// is found as "Gupta SQLBase", its models answer "SB".
void TestSBPlugin::frame()
{
    SWTEST_PLUGIN_FRAME(factory, "SB", "SQLBase", "provides the SQLBase physical model", QStringLiteral("Gupta SQLBase"));
    // Made directly by the factory with no parent, apart from the workspace that model() uses.
    std::unique_ptr<PMModel> made(factory->createModel(nullptr));
    QCOMPARE(made->getDatabaseType(), QStringLiteral("SB"));
}

void TestSBPlugin::newModel()
{
    std::unique_ptr<PMModel> m(model());
    QVERIFY(m);
    QCOMPARE(m->getFileExtension(), QStringLiteral(".sbm"));
    QCOMPARE(m->getSqlDialect(), QStringLiteral("SB/SQL"));
    // The create-option masks are compared whole, so changing any default option of the plug-in
    // fails here, as does the sb_table case, which relies on these defaults.
    QCOMPARE(m->getCreateOption(), 59u);
    QCOMPARE(m->getColumnCreateOption(), 15u);
    QStringList names;
    // Each data type must list exactly one name, and the names are compared in order, so
    // reordering or adding a type fails the test.
    for (const PMDataType *type : m->getDataTypes()) {
        names << type->listTypes.front();
        QCOMPARE(type->listTypes.size(), 1);
    }
    QCOMPARE(names, (QStringList{"CHAR", "VARCHAR", "NCHAR", "NVARCHAR", "NUMBER", "DECIMAL", "DEC", "INTEGER", "INT",
                                 "SMALLINT", "FLOAT", "REAL", "DOUBLE PRECISION", "DATE", "TIME", "TIMESTMP", "INTERVAL",
                                 "LONGVAR", "LONG NVARCHAR", "BINARY", "VARBINARY", "LONGBIN"}));
    // The listed name and the SQL syntax differ for these types: TIMESTMP is written TIMESTAMP and
    // LONGVAR is written LONG VARCHAR.
    QCOMPARE(m->getDataType(QStringLiteral("TIMESTMP"))->syntax, QStringLiteral("TIMESTAMP"));
    QCOMPARE(m->getDataType(QStringLiteral("LONGVAR"))->syntax, QStringLiteral("LONG VARCHAR"));
    QCOMPARE(m->getDataType(QStringLiteral("FLOAT"))->description,
             QStringLiteral("<B>FLOAT(p)</B><P>Signed, approximate, numeric value with a binary precision of at least "
                            "<B>p</B>. (The maximum precision is driver-defined.)"));
    QCOMPARE(m->getDataType(QStringLiteral("LONGBIN"))->description,
             QStringLiteral("<B>LONGBIN</B><P>Variable length binary data. </P>"));
    QVERIFY(m->getSupportsProcedures() && m->getSupportsDomains() && m->getSupportsViews() && m->getSupportsReferences()
            && m->getSupportsComments() && m->getSupportsTriggers() && m->getScriptCreateComments());
    QVERIFY(!m->getSupportsSequences() && !m->getSupportsFunctions() && !m->getSupportsInheritance());
    QVERIFY(m->getReadsCatalogue());
    // getDefaultValues is a null-terminated array of C strings. The loop stops at the null entry,
    // and <literal> comes first.
    const char **values = m->getDefaultValues();
    QStringList listed;
    for (int i = 0; values[i]; ++i)
        listed << QLatin1String(values[i]);
    QCOMPARE(listed, (QStringList{"<literal>", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "USER", "CURRENT_USER",
                                  "SESSION_USER", "SYSTEM_USER", "NULL"}));
}

void TestSBPlugin::factories()
{
    std::unique_ptr<PMModel> m(model());
    // The warning count is taken before the calls. Derived tables and functions give null without
    // a warning, while the sequence call must add exactly one.
    const unsigned warnings = m->log()->warningsLogged();
    QCOMPARE(m->getNewTableDerived(QPoint(0, 0)), nullptr);
    QCOMPARE(m->getNewFunction(), nullptr);
    QCOMPARE(m->log()->warningsLogged(), warnings);
    // No sequences: the log says so.
    QCOMPARE(m->getNewSequence(), nullptr);
    QCOMPARE(m->log()->warningsLogged(), warnings + 1);
    // Each object made pairs with the class its factory must produce.
    const std::pair<MVCModel *, const char *> made[] = {
        {m->getNewTable(QPoint(0, 0)), "SBTable"},         {m->getNewView(QPoint(0, 0)), "SBView"},
        {m->getNewReference(QPoint(0, 0)), "SBReference"}, {m->getNewDomain(), "SBDomain"},
        {m->getNewProcedure(), "SBProcedure"},             {m->getNewTrigger(), "SBTrigger"},
    };
    for (const auto &[object, name] : made) {
        QVERIFY2(object, name);
        QCOMPARE(className(object), QLatin1String(name));
        QCOMPARE(object->getSqlDialect(), QStringLiteral("SB/SQL"));
    }
    // The cast relies on made[0] being the table from getNewTable. The column, index, index column
    // and key factories all live on that table.
    auto *t = static_cast<PMTableBase *>(made[0].first);
    QCOMPARE(className(t->getNewColumn()), QStringLiteral("SBColumn"));
    PMIndex *index = t->getNewIndex();
    QCOMPARE(className(index), QStringLiteral("SBIndex"));
    QCOMPARE(className(index->getNewIndexColumn()), QStringLiteral("SBIndexColumn"));
    QCOMPARE(className(t->getNewKey()), QStringLiteral("SBKey"));
}

// The model's own tags make its classes; another plug-in's tag is not
// read; a pasted domain that the model holds stands for itself.
void TestSBPlugin::elements()
{
    std::unique_ptr<PMModel> m(model());
    // An entry with a null class is a tag this model must refuse; doLoadObject then returns false
    // and leaves object null.
    const struct {
        const char *xml;
        const char *made;
    } tags[] = {
        {"<SBTable Name=\"T\"><SBColumn Name=\"A\"/><SBIndex Name=\"I\"><SBIndexColumn Name=\"A\"/></SBIndex>"
         "<SBKey Name=\"K\"/></SBTable>",
         "SBTable"},
        {"<SBView Name=\"V\"/>", "SBView"},
        {"<SBReference Name=\"R\"/>", "SBReference"},
        {"<SBDomain Name=\"D\"/>", "SBDomain"},
        {"<SBProcedure Name=\"P\"/>", "SBProcedure"},
        {"<SBTrigger Name=\"G\"/>", "SBTrigger"},
        {"<MYTable Name=\"X\"/>", nullptr},
    };
    for (const auto &tag : tags) {
        QDomDocument doc;
        QDomElement element = elementOf(doc, QLatin1String(tag.xml));
        MVCModel *object = nullptr;
        bool reused = false;
        // Each tag is parsed into its own document, and the return value must be true exactly when
        // a class is expected.
        QCOMPARE(m->doLoadObject(&object, &reused, &element, false), tag.made != nullptr);
        QCOMPARE(className(object), tag.made ? QLatin1String(tag.made) : QString());
    }
    // Only the first tag makes an SBTable. The search finds exactly that one table, and its nested
    // tags must have become the model's own column, index and key classes.
    const MVCModelList tables = m->getModels(QString(), QString(), QStringLiteral("SBTable"), -1);
    QCOMPARE(tables.size(), size_t(1));
    auto *t = static_cast<PMTableBase *>(tables.front());
    QCOMPARE(className(t->getColumns().value(0)), QStringLiteral("SBColumn"));
    QCOMPARE(className(t->getIndexes().value(0)), QStringLiteral("SBIndex"));
    QCOMPARE(className(t->getKeys().value(0)), QStringLiteral("SBKey"));

    // The domain is saved into an element and loaded back. Passing true as the last argument,
    // unlike the false used for the tags, marks the pasted case.
    PMDomain *d = swtest::addDomain(m.get(), QStringLiteral("D2"), QStringLiteral("CHAR(2)"));
    QDomDocument saved;
    QDomElement root = saved.createElement(QStringLiteral("root"));
    saved.appendChild(root);
    QDomElement domain = d->doSave(&saved, &root, false);
    // Domains are counted before and after the load to show that no copy was added.
    const auto domains = [&] { return m->getModels(QString(), QString(), QStringLiteral("PMDomain"), -1).size(); };
    const size_t before = domains();
    MVCModel *object = nullptr;
    bool reused = false;
    QVERIFY(m->doLoadObject(&object, &reused, &domain, true));
    QCOMPARE(object, d);
    // reused is set and object is the existing domain, so the pasted element stands for d itself.
    QVERIFY(reused);
    QCOMPARE(domains(), before);
}

// A table's and an index's percent free and a column's label are written
// only when set and read back; a file without them loads as it was.
void TestSBPlugin::pctFreeAndLabelsInFile()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("S.T"), {"A INTEGER NOT NULL", "B CHAR(2)"});
    // I1 gets no PctFree, so its element must carry no such attribute.
    PMIndex *plain = swtest::addIndex(t, QStringLiteral("I1"), {"A"});
    PMIndex *spaced = swtest::addIndex(t, QStringLiteral("I2"), {"B"});
    QVERIFY(t->setProperty("PctFree", QStringLiteral("10")));
    QVERIFY(spaced->setProperty("PctFree", QStringLiteral("20")));
    // The apostrophe in the label checks that the attribute survives the write and the read
    // unchanged.
    QVERIFY(t->getColumn(QStringLiteral("A"))->setProperty("Label", QStringLiteral("Number's")));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shop.sbm"));
    QVERIFY(m->doDataWrite(file));
    const QString text = QString::fromUtf8(swtest::readAll(file));
    // Two PctFree attributes are expected, for the table and for I2. One Label is expected, for
    // column A only.
    QCOMPARE(text.count(QLatin1String("PctFree=")), 2);
    QCOMPARE(text.count(QLatin1String("Label=")), 1);
    Q_UNUSED(plain);

    std::unique_ptr<PMModel> back(model());
    QVERIFY(back->doDataRead(file));
    const MVCModelList tables = back->getModels(QString(), QString(), QStringLiteral("SBTable"), -1);
    QCOMPARE(tables.size(), size_t(1));
    auto *bt = static_cast<PMTableBase *>(tables.front());
    QCOMPARE(bt->property("PctFree").toString(), QStringLiteral("10"));
    QCOMPARE(bt->getColumn(QStringLiteral("A"))->property("Label").toString(), QStringLiteral("Number's"));
    QCOMPARE(bt->getColumn(QStringLiteral("B"))->property("Label").toString(), QString());
    QCOMPARE(bt->getIndex(QStringLiteral("I1"))->property("PctFree").toString(), QString());
    QCOMPARE(bt->getIndex(QStringLiteral("I2"))->property("PctFree").toString(), QStringLiteral("20"));
    // The table read back must write the same CREATE statement as the original.
    QCOMPARE(bt->getSQLCreate(false), t->getSQLCreate(false));
    const QString again = dir.filePath(QStringLiteral("again.sbm"));
    QVERIFY(back->doDataWrite(again));
    // Writing the read model again must give the same file text, so reading neither loses nor adds
    // attributes.
    const QString difference = swtest::textDifference(swtest::readAll(file), swtest::readAll(again));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    // An older file, without the attributes.
    QDomDocument doc;
    // An older file has no PctFree or Label attributes. Loading it must still succeed, with empty
    // values and no PCTFREE in the SQL.
    QDomElement old = elementOf(doc, QStringLiteral("<SBTable Name=\"OLD\"><SBColumn Name=\"A\" DataType=\"INTEGER\"/>"
                                                    "<SBIndex Name=\"I\"><SBIndexColumn Name=\"A\"/></SBIndex></SBTable>"));
    MVCModel *object = nullptr;
    bool reused = false;
    QVERIFY(back->doLoadObject(&object, &reused, &old, false));
    auto *ot = qobject_cast<PMTableBase *>(object);
    QVERIFY(ot);
    QCOMPARE(ot->property("PctFree").toString(), QString());
    QCOMPARE(ot->getColumns().value(0)->property("Label").toString(), QString());
    QCOMPARE(ot->getIndexes().value(0)->property("PctFree").toString(), QString());
    QVERIFY(!ot->getSQLCreate(false).contains(QLatin1String("PCTFREE")));
}

void TestSBPlugin::htmlEscaped()
{
    std::unique_ptr<PMModel> m(model());
    // The table name, the description and the procedure text all contain HTML characters. Each
    // export must escape them, not copy them raw.
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("T<1>"), {"A INTEGER"});
    t->setDescription(QStringLiteral("<script>x</script> & more"));
    const QString table = t->getExportDescription(nullptr, true);
    QVERIFY2(!table.contains(QLatin1String("<script>")), qPrintable(table));
    QVERIFY2(table.contains(QLatin1String("Table T&lt;1&gt;")), qPrintable(table));
    PMProcedure *p = m->getNewProcedure();
    p->setName(QStringLiteral("P"));
    p->setDef(QStringLiteral("a < b & c"));
    const QString page = p->getExportDescription(nullptr, true);
    QVERIFY2(!page.contains(QLatin1String("a < b")), qPrintable(page));
}

void TestSBPlugin::logicalTypeIn_data()
{
    QTest::addColumn<QString>("logical");
    QTest::addColumn<QString>("type");
    // Each row maps a logical type to the type expected on the column. An empty expected type
    // means no match.
    const char *rows[][2] = {
        {"CHAR", "CHAR"}, {"VARCHAR", "VARCHAR"}, {"LONG VARCHAR", "LONGVAR"}, {"WCHAR", "NCHAR"},
        {"VARWCHAR", "NVARCHAR"}, {"LONGWVARCHAR", "LONG NVARCHAR"}, {"DECIMAL", "NUMBER"}, {"NUMERIC", "NUMBER"},
        {"SMALLINT", "INTEGER"}, {"INTEGER", "INTEGER"}, {"REAL", "REAL"}, {"FLOAT", "FLOAT"},
        {"DOUBLE PRECISION", "DOUBLE PRECISION"}, {"BIT", "CHAR"}, {"TINYINT", "INTEGER"}, {"BIGINT", "NUMBER"},
        {"BINARY", "BINARY"}, {"VARBINARY", "VARBINARY"}, {"LONG VARBINARY", "LONGBIN"}, {"DATE", "DATE"},
        {"TIME", "TIME"}, {"TIMESTAMP", "TIMESTMP"}, {"UTCDATETIME", "TIMESTAMP"}, {"UTCTIME", "TIME"},
        {"INTERVAL MONTH", "INTEGER"}, {"INTERVAL YEAR", "INTEGER"}, {"INTERVAL YEAR TO MONTH", "INTEGER"},
        {"INTERVAL DAY", "INTEGER"}, {"INTERVAL HOUR", "INTEGER"}, {"INTERVAL MINUTE", "INTEGER"},
        {"INTERVAL SECOND", "INTEGER"}, {"INTERVAL DAY TO HOUR", "INTEGER"}, {"INTERVAL DAY TO MINUTE", "INTEGER"},
        {"INTERVAL DAY TO SECOND", "INTEGER"}, {"INTERVAL HOUR TO MINUTE", "INTEGER"},
        {"INTERVAL HOUR TO SECOND", "INTEGER"}, {"INTERVAL MINUTE TO SECOND", "INTEGER"}, {"GUID", "NUMBER"},
        // No row (the look-up is exact): an empty type and a warning.
        {"MONEY", ""}, {"integer", ""}};
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

void TestSBPlugin::logicalTypeIn()
{
    QFETCH(QString, logical);
    QFETCH(QString, type);
    std::unique_ptr<PMModel> m(model());
    const swtest::LogicalTypeIn in = swtest::loadLogicalType(m.get(), logical);
    PMColumn *column = in.column;
    const QList<QList<QVariant>> &messages = in.messages;
    QCOMPARE(column->getDataType(), type);
    // Every row expects the same length, precisions and scale as set by the kit's loader, so the
    // conversion changes only the type name.
    QCOMPARE(column->getLength(), QStringLiteral("20"));
    QCOMPARE(column->getPrecision1(), QStringLiteral("10"));
    QCOMPARE(column->getPrecision2(), QStringLiteral("3"));
    QCOMPARE(column->getScale(), QStringLiteral("2"));
    // An unknown type gives exactly one message and one warning. The message's second field holds
    // the text naming the type.
    QCOMPARE(messages.size(), type.isEmpty() ? 1 : 0);
    QCOMPARE(in.warnings, unsigned(type.isEmpty() ? 1 : 0));
    if (type.isEmpty())
        QCOMPARE(messages.first().at(1).toString(), QStringLiteral("Unknown data type %1").arg(logical));
}

void TestSBPlugin::logicalTypeOut_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("logical");
    QTest::addColumn<bool>("known");
    const char *rows[][2] = {
        {"CHAR", "CHAR"}, {"VARCHAR", "VARCHAR"}, {"NCHAR", "WCHAR"}, {"NVARCHAR", "VARWCHAR"}, {"NUMBER", "NUMERIC"},
        {"DECIMAL", "DECIMAL"}, {"DEC", "DECIMAL"}, {"INTEGER", "INTEGER"}, {"INT", "INTEGER"}, {"SMALLINT", "SMALLINT"},
        {"FLOAT", "FLOAT"}, {"REAL", "REAL"}, {"DOUBLE PRECISION", "DOUBLE PRECISION"}, {"DATE", "DATE"},
        {"TIME", "TIME"}, {"TIMESTMP", "TIMESTAMP"}, {"LONGVAR", "LONG VARCHAR"}, {"LONG NVARCHAR", "LONGWVARCHAR"},
        {"BINARY", "BINARY"}, {"VARBINARY", "VARBINARY"}, {"LONGBIN", "LONG VARBINARY"}};
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]) << true;
    // The model's own INTERVAL and a name spelt otherwise: unchanged, with
    // a warning.
    for (const char *name : {"INTERVAL", "char"})
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(name) << false;
}

void TestSBPlugin::logicalTypeOut()
{
    QFETCH(QString, type);
    QFETCH(QString, logical);
    QFETCH(bool, known);
    std::unique_ptr<PMModel> m(model());
    // checkLogicalTypeOut does the comparing, with known choosing between the mapped name and the
    // warning case.
    swtest::checkLogicalTypeOut(m.get(), type, logical, known);
}

// A domain converts like a column: SMALLINT stays SMALLINT going out and
// comes back INTEGER; TIMESTMP goes out as TIMESTAMP and comes back.
void TestSBPlugin::logicalDomains()
{
    std::unique_ptr<PMModel> m(model());
    PMDomain *domain = swtest::addDomain(m.get(), QStringLiteral("D"), QStringLiteral("SMALLINT"));
    LMModel lm(nullptr);
    LMDomain *logical = lm.getNewDomain();
    // The spy counts the domain's general messages, and none may come from the two round trips
    // that follow.
    QSignalSpy messages(domain, &MVCModel::signalMessageGeneral);
    domain->doSaveDataType(logical);
    QCOMPARE(logical->getDataType(), QStringLiteral("SMALLINT"));
    domain->doLoadDataType(logical);
    QCOMPARE(domain->getDataType(), QStringLiteral("INTEGER"));
    domain->setDataType(QStringLiteral("TIMESTMP"));
    domain->doSaveDataType(logical);
    QCOMPARE(logical->getDataType(), QStringLiteral("TIMESTAMP"));
    domain->doLoadDataType(logical);
    QCOMPARE(domain->getDataType(), QStringLiteral("TIMESTMP"));
    QCOMPARE(messages.size(), 0);
    // UTCDATETIME maps to TIMESTAMP, not TIMESTMP, matching the row for columns in logicalTypeIn.
    logical->setDataType(QStringLiteral("UTCDATETIME"));
    domain->doLoadDataType(logical);
    QCOMPARE(domain->getDataType(), QStringLiteral("TIMESTAMP"));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestSBPlugin test;
    // qExec runs initTestCase once, then the private slots in declaration order with init before
    // each. Data slots feed the slots of the same name.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sqlbaseplugin.moc"
