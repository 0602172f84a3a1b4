// The dialect kit: texts against expected files, script splitting, the
// scripted SQL driver, plug-ins of the build and model fixtures.
#include "DialectKit.h"

#include "MVCContainer.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>

#include <memory>

namespace {

// True only when the file opens and every byte is written; a short write counts as failure.
bool writeFile(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A shop: a domain, two tables with keys, an index and a reference.
void buildShop(PMModel *m)
{
    // MONEY becomes the data type of orders.total further down.
    swtest::addDomain(m, QStringLiteral("MONEY"), QStringLiteral("NUMERIC(12,2) NOT NULL"));
    // The third column is named with doubled quotes inside a quoted name, so its real name is e
    // "mail", which is how the unique key below refers to it.
    PMTableNormal *customer = swtest::addTable(
        m, QStringLiteral("customer"),
        {QStringLiteral("id INTEGER NOT NULL"), QStringLiteral("name VARCHAR(40)"), QStringLiteral("\"e \"\"mail\"\"\" CHAR(8)")});
    swtest::addKey(customer, PMTableBase::KeyPrimary, QStringLiteral("customer_pk"), {QStringLiteral("id")});
    swtest::addKey(customer, PMTableBase::KeyUnique, QStringLiteral("customer_mail"), {QStringLiteral("e \"mail\"")});
    // Index columns carry their own order, here name descending, then id.
    swtest::addIndex(customer, QStringLiteral("customer_name"), {QStringLiteral("name DESC"), QStringLiteral("id")}, true);
    PMTableNormal *orders = swtest::addTable(m, QStringLiteral("orders"),
                                             {QStringLiteral("id INTEGER NOT NULL"), QStringLiteral("customer INTEGER"),
                                              QStringLiteral("total MONEY"), QStringLiteral("placed TIMESTAMP(6)")});
    swtest::addKey(orders, PMTableBase::KeyPrimary, QStringLiteral("orders_pk"), {QStringLiteral("id")});
    // Each pair maps a column of orders to a column of customer; fixtures later checks that this
    // makes orders.customer's ID "fk".
    PMReference *ref = swtest::addReference(m, QStringLiteral("orders_customer"), orders, customer,
                                            {{QStringLiteral("customer"), QStringLiteral("id")}});
    // The reference's key gets ON DELETE CASCADE, so the written outline carries a delete action.
    ref->getKey()->setOnDelete(QStringLiteral("CASCADE"));
}

} // namespace

// Needed so splitStatements_data can hold a Source column and QFETCH can read it back.
Q_DECLARE_METATYPE(swtest::Source)

class TestDialectKit : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any test function, so no settings reach the user's files.
    void initTestCase() { swtest::isolateSettings(); }
    // Runs before every test function, which keeps the warning check on for each of them, as
    // TestKit asks.
    void init() { swtest::failOnConnectWarnings(); }

    void textDifference_data();
    void textDifference();
    void expectedFileNames();
    void expectedFileChecks();
    void splitStatements_data();
    void splitStatements();
    void scriptedRows();
    void scriptedFailures();
    void scriptedMismatches();
    void pluginsOfTheBuild();
    void fixtures();
    void fixtureMistakesFail();

private:
    // Parent container of every model the tests create; pluginsOfTheBuild checks that a new
    // model's parent is this object.
    MVCContainer workspace{nullptr};
};

// Each row gives the expected and actual bytes and the exact report textDifference must give; an
// empty report means equal texts.
void TestDialectKit::textDifference_data()
{
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("actual");
    QTest::addColumn<QString>("difference");
    QTest::newRow("equal") << QByteArray("a\nb\n") << QByteArray("a\nb\n") << QString();
    QTest::newRow("changed line, context before and after")
        << QByteArray("1\n2\n3\n4\n5\n6\n7\n8\n9\n") << QByteArray("1\n2\n3\n4\n5\nsix\n7\n8\n9\n")
        << QStringLiteral("first difference at line 6 (expected 9 lines, actual 9):\n"
                          "     3| 3\n     4| 4\n     5| 5\n"
                          "-    6| 6\n-    7| 7\n-    8| 8\n"
                          "+    6| six\n+    7| 7\n+    8| 8\n");
    // A missing line on the actual side shows as "(end of text)" with a blank number.
    QTest::newRow("line missing at the end")
        << QByteArray("a\nb\n") << QByteArray("a\n")
        << QStringLiteral("first difference at line 2 (expected 2 lines, actual 1):\n     1| a\n-    2| b\n+     | (end of text)\n");
    // Texts that differ only in the last line break are reported with a note on the actual line.
    QTest::newRow("no final line break")
        << QByteArray("a\nb\n") << QByteArray("a\nb")
        << QStringLiteral("first difference at line 2 (expected 2 lines, actual 2):\n     1| a\n-    2| b\n"
                          "+    2| b (no line break at the end)\n");
    // Hidden characters are made visible: a tab as \t, a carriage return as \r, and each trailing
    // blank as a middle dot, so "y  " shows two dots.
    QTest::newRow("carriage return, tab and trailing blanks shown")
        << QByteArray("x y\n") << QByteArray("x\ty  \r\n")
        << QStringLiteral("first difference at line 1 (expected 1 lines, actual 1):\n-    1| x y\n+    1| x\\ty\u00b7\u00b7\\r\n");
    // Bytes are compared and shown as UTF-8 text.
    QTest::newRow("UTF-8 text") << QByteArray("Grüße\n") << QByteArray("Grüsse\n")
                                << QStringLiteral("first difference at line 1 (expected 1 lines, actual 1):\n-    1| Grüße\n+    1| Grüsse\n");
}

void TestDialectKit::textDifference()
{
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, actual);
    QFETCH(QString, difference);
    QCOMPARE(swtest::textDifference(expected, actual), difference);
}

// expectedFile keeps names inside testing/tests/expected, adds ".sql" only when there is no
// extension, and returns empty for a slash, "..", a leading dot or an empty name.
void TestDialectKit::expectedFileNames()
{
    const QString folder = QStringLiteral(SW_TEST_SOURCE_DIR "/expected/");
    QVERIFY(folder.endsWith(QStringLiteral("/testing/tests/expected/")));
    QCOMPARE(swtest::expectedFile(QStringLiteral("fk-options")), folder + QStringLiteral("fk-options.sql"));
    QCOMPARE(swtest::expectedFile(QStringLiteral("model.xml")), folder + QStringLiteral("model.xml"));
    for (const char *outside : {"../x", "a/b", "/etc/passwd", "", ".hidden", "a..b"})
        QVERIFY2(swtest::expectedFile(QLatin1String(outside)).isEmpty(), outside);
}

void TestDialectKit::expectedFileChecks()
{
    // Removed at the end of the function; its "expected" subfolder does not exist yet.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("expected/case.sql"));
    const QString text = QStringLiteral("CREATE TABLE a (\n  id INTEGER\n);\n");
    QString why;
    {
        // With rewriting off, a missing file is a mismatch whose reason names the file and
        // contains the actual text.
        swtest::ScopedEnv off("SW_REWRITE_EXPECTED", "0");
        QVERIFY(!swtest::matchesExpected(file, text, &why));
        QVERIFY2(why.startsWith(QStringLiteral("no expected file ") + file), qPrintable(why));
        QVERIFY(why.contains(QStringLiteral("CREATE TABLE a")));
    }
    {
        // Written for review, folder and all; equal after that.
        swtest::ScopedEnv on("SW_REWRITE_EXPECTED", "1");
        QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("rewrote ") + file));
        // With rewriting on, the missing folder and file are created and the match succeeds.
        QVERIFY(swtest::matchesExpected(file, text, &why));
        QCOMPARE(swtest::readAll(file), text.toUtf8());
        QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("rewrote ") + file));
        // A second rewrite replaces the contents with the longer text.
        QVERIFY(swtest::matchesExpected(file, text + QStringLiteral("-- more\n"), &why));
        QVERIFY(swtest::readAll(file).endsWith("-- more\n"));
    }
    // Rewriting stays off for the rest of the function.
    swtest::ScopedEnv off("SW_REWRITE_EXPECTED", "0");
    // Puts the original text back, since the file now ends with "-- more".
    QVERIFY(writeFile(file, text.toUtf8()));
    QVERIFY2(swtest::matchesExpected(file, text, &why), qPrintable(why));
    QVERIFY(!swtest::matchesExpected(file, QString(text).replace(QStringLiteral("id"), QStringLiteral("no")), &why));
    QVERIFY2(why.startsWith(file + QStringLiteral(" differs (SW_REWRITE_EXPECTED=1 rewrites it), first difference at line 2")),
             qPrintable(why));
    QVERIFY2(why.endsWith(QStringLiteral("     1| CREATE TABLE a (\n-    2|   id INTEGER\n-    3| );\n+    2|   no INTEGER\n+    3| );\n")),
             qPrintable(why));
    // The file is left as it was.
    QCOMPARE(swtest::readAll(file), text.toUtf8());
}

// The source column picks the dialect rules for quotes, comments and delimiters.
void TestDialectKit::splitStatements_data()
{
    QTest::addColumn<swtest::Source>("source");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("statements");
    const swtest::Source sqlite = swtest::Source::SQLite, pg = swtest::Source::PostgreSQL, maria = swtest::Source::MariaDB;
    // Statements come back without their terminators; a last statement without ";" still counts
    // and blank lines give nothing.
    QTest::newRow("two statements, no last terminator")
        << sqlite << "CREATE TABLE a (x INTEGER);\n\nDROP TABLE a" << QStringList{"CREATE TABLE a (x INTEGER)", "DROP TABLE a"};
    // Semicolons inside single quotes, including a doubled quote, double quotes and backticks do
    // not split.
    QTest::newRow("terminators in quotes and names")
        << sqlite << "INSERT INTO a VALUES ('x;y', 'it''s;');\nSELECT \"a;b\", `c;d` FROM t;"
        << QStringList{"INSERT INTO a VALUES ('x;y', 'it''s;')", "SELECT \"a;b\", `c;d` FROM t"};
    // Comments before a statement stay with it; a comment alone after the last statement yields no
    // statement.
    QTest::newRow("comments kept inside, dropped alone")
        << sqlite << "-- banner; with a semicolon\n/* block; */\nCREATE TABLE a (x INTEGER -- no; end\n);\n-- trailing;\n"
        << QStringList{"-- banner; with a semicolon\n/* block; */\nCREATE TABLE a (x INTEGER -- no; end\n)"};
    // A PostgreSQL dollar-quoted body hides its semicolons.
    QTest::newRow("dollar-quoted body")
        << pg << "CREATE FUNCTION f() RETURNS int AS $body$ BEGIN RETURN 1; END; $body$ LANGUAGE plpgsql;\nSELECT f();"
        << QStringList{"CREATE FUNCTION f() RETURNS int AS $body$ BEGIN RETURN 1; END; $body$ LANGUAGE plpgsql", "SELECT f()"};
    // DELIMITER lines change the terminator in either letter case and are not statements
    // themselves.
    QTest::newRow("client delimiter lines")
        << maria << "DELIMITER //\nCREATE PROCEDURE p() BEGIN SELECT 1; SELECT 2; END//\ndelimiter ;\nCALL p();\n"
        << QStringList{"CREATE PROCEDURE p() BEGIN SELECT 1; SELECT 2; END", "CALL p()"};
    // On MariaDB a backslash escapes the quote, so 'a\';b' is one literal and only the final ";"
    // ends the statement.
    QTest::newRow("backslash escape on MariaDB")
        << maria << "SELECT 'a\\';b';" << QStringList{"SELECT 'a\\';b'"};
    // Blanks, a lone comment and empty statements give an empty list.
    QTest::newRow("nothing") << sqlite << " \n-- only a comment\n;;" << QStringList();
}

void TestDialectKit::splitStatements()
{
    QFETCH(swtest::Source, source);
    QFETCH(QString, script);
    QFETCH(QStringList, statements);
    QCOMPARE(swtest::splitStatements(script, source), statements);
}

// Each expect adds one step in order: the statement text, its bound values, the column names and
// the rows that it answers.
void TestDialectKit::scriptedRows()
{
    swtest::SqlScript script;
    const QString tables = QStringLiteral("SELECT name, kind FROM catalogue WHERE owner = ? AND level > ?");
    // First step: two bound values, then two rows, the second with a null kind.
    script.expect(tables, {QByteArray("Grüße"), 2}, {QStringLiteral("name"), QStringLiteral("kind")},
                  {{QStringLiteral("orders"), 1}, {QStringLiteral("customer"), QVariant()}});
    script.expect(QStringLiteral("SET ROLE reader"));
    // Third step: the same text with other values and no rows.
    script.expect(tables, {QVariant(), 3}, {QStringLiteral("name"), QStringLiteral("kind")});
    QSqlDatabase db = script.open(QStringLiteral("scripted rows"));
    QVERIFY(db.isOpen());
    QSqlQuery q(db);
    // Named placeholders reach the driver as "?", as with ODBC; blanks may differ.
    QVERIFY(q.prepare(QStringLiteral("SELECT name, kind\n  FROM catalogue WHERE owner = :owner AND level > :level")));
    q.bindValue(QStringLiteral(":owner"), QByteArray("Grüße"));
    q.bindValue(QStringLiteral(":level"), 2);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    QCOMPARE(q.record().fieldName(1), QStringLiteral("kind"));
    // The scripted driver reports the row count, so size() is 2 and not -1.
    QCOMPARE(q.size(), 2);
    QStringList read;
    while (q.next())
        read << q.value(0).toString() + (q.isNull(1) ? QStringLiteral(" null") : QLatin1Char(' ') + q.value(1).toString());
    QCOMPARE(read, (QStringList{"orders 1", "customer null"}));
    // Two steps are still left at this point.
    QVERIFY(!script.consumed());
    QSqlQuery role(db);
    // The second step has no columns, so the query is no select.
    QVERIFY(role.exec(QStringLiteral("SET ROLE reader")));
    QVERIFY(!role.isSelect());
    // Executed again with other values: the next step of the same text.
    q.bindValue(QStringLiteral(":owner"), QVariant(QMetaType::fromType<QByteArray>()));
    q.bindValue(QStringLiteral(":level"), 3);
    QVERIFY(q.exec());
    QVERIFY(!q.next());
    SWTEST_SCRIPT_DONE(script);
}

// Prepare failures answer prepare; an execute failure lets prepare pass and fails exec with the
// given database text.
void TestDialectKit::scriptedFailures()
{
    swtest::SqlScript script;
    script.expectPrepareFailure(QStringLiteral("SELECT x FROM nowhere"), QStringLiteral("relation \"nowhere\" does not exist"));
    script.expectExecuteFailure(QStringLiteral("SELECT y FROM t WHERE id = ?"), {7}, QStringLiteral("permission denied"));
    script.expectPrepareFailure(QStringLiteral("SELECT z"), QStringLiteral("syntax error"));
    QSqlDatabase db = script.open(QStringLiteral("scripted failures"));
    QSqlQuery q(db);
    QVERIFY(!q.prepare(QStringLiteral("SELECT x FROM nowhere")));
    QCOMPARE(q.lastError().databaseText(), QStringLiteral("relation \"nowhere\" does not exist"));
    QCOMPARE(q.lastError().type(), QSqlError::StatementError);
    QVERIFY(q.lastError().driverText().endsWith(QStringLiteral("Unable to prepare statement")));
    QVERIFY(q.prepare(QStringLiteral("SELECT y FROM t WHERE id = ?")));
    q.addBindValue(7);
    QVERIFY(!q.exec());
    QCOMPARE(q.lastError().databaseText(), QStringLiteral("permission denied"));
    QVERIFY(q.lastError().driverText().endsWith(QStringLiteral("Unable to execute statement")));
    // Run at once, a statement fails on its prepare failure too.
    QVERIFY(!q.exec(QStringLiteral("SELECT z")));
    QCOMPARE(q.lastError().databaseText(), QStringLiteral("syntax error"));
    SWTEST_SCRIPT_DONE(script);
}

void TestDialectKit::scriptedMismatches()
{
    swtest::SqlScript script;
    script.expect(QStringLiteral("SELECT a FROM t WHERE n = ?"), {QByteArray("x")}, {QStringLiteral("a")}, {{1}});
    script.expect(QStringLiteral("SELECT b FROM t"));
    QSqlDatabase db = script.open(QStringLiteral("scripted mismatches"));
    {
        // By default a mismatch fails the test function.
        QSqlQuery q(db);
        // By default the mismatch fails the function; QEXPECT_FAIL with Continue records it as
        // expected and lets the function go on.
        QEXPECT_FAIL("", "an unexpected statement fails the test", Continue);
        QVERIFY(!q.exec(QStringLiteral("SELECT c FROM t")));
    }
    // From here on mismatches are only collected in mismatches().
    script.setFailTestOnMismatch(false);
    QSqlQuery q(db);
    QVERIFY(q.prepare(QStringLiteral("SELECT a FROM t WHERE n = ?")));
    // A QString where the step holds a QByteArray is a mismatch: the type counts, not only the
    // value.
    q.addBindValue(QStringLiteral("x"));
    QVERIFY(!q.exec());
    QCOMPARE(q.lastError().databaseText(), QStringLiteral("scripted driver: unexpected bound values"));
    QCOMPARE(script.mismatches(),
             (QStringList{QStringLiteral("unexpected statement:\n  expected: SELECT a FROM t WHERE n = ?\n"
                                         "  actual:   SELECT c FROM t"),
                          QStringLiteral("unexpected bound values of SELECT a FROM t WHERE n = ?:\n"
                                         "  expected: (QByteArray \"x\")\n  actual:   (QString \"x\")")}));
    // Nothing was used up; the right binds run it.
    QCOMPARE(script.remaining(), (QStringList{"SELECT a FROM t WHERE n = ?", "SELECT b FROM t"}));
    // Position 0 rebound as a byte array matches, which uses up the first step.
    q.bindValue(0, QByteArray("x"));
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(script.remaining(), QStringList{"SELECT b FROM t"});
    QVERIFY(!script.consumed());
    QVERIFY(q.exec(QStringLiteral("SELECT b FROM t")));
    // A run past the last step fails, and its mismatch names the end of the script as expected.
    QVERIFY(!q.exec(QStringLiteral("SELECT b FROM t")));
    QVERIFY(script.mismatches().last().contains(QStringLiteral("expected: (the end of the script)")));
}

// SWTEST_LOAD_PLUGIN fills factory from the build's plug-in folder, whose parent folder is checked
// to be named "plugins".
void TestDialectKit::pluginsOfTheBuild()
{
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("SQL92"));
    QCOMPARE(factory->factoryName(), QStringLiteral("SQL92"));
    QCOMPARE(QFileInfo(QFileInfo(swtest::modelPluginFolder()).absolutePath()).fileName(), QStringLiteral("plugins"));
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("SQL92"), &workspace));
    QVERIFY(model);
    // The class name tells the build's SQL92 model apart from a test plug-in's TestModel.
    QCOMPARE(QLatin1String(model->metaObject()->className()), QLatin1String("SQL92Model"));
    QCOMPARE(model->getParent(), static_cast<MVCModel *>(&workspace));
    // After a reset of the trader the plug-in registers again.
    vexa::ComponentTrader::reset();
    // After the reset the same plug-in loads again.
    QVERIFY(swtest::loadModelPlugin(QStringLiteral("SQL92")));

    QString why;
    // An unknown name gives no model, and why names the plug-in, the folder searched and the
    // loader's message.
    QVERIFY(!swtest::newModel(QStringLiteral("NOSUCH"), &workspace, &why));
    QVERIFY2(why.startsWith(QStringLiteral("plug-in NOSUCH from ") + swtest::modelPluginFolder()), qPrintable(why));
    QVERIFY2(why.contains(QStringLiteral("No component library NOSUCH")), qPrintable(why));
    // A test plug-in lives outside the build's plug-in folder.
    QVERIFY(!swtest::loadModelPlugin(QStringLiteral("VXOK"), &why));
}

void TestDialectKit::fixtures()
{
    std::unique_ptr<PMModel> m(swtest::newModel(QStringLiteral("SQL92"), &workspace));
    QVERIFY(m);
    buildShop(m.get());
    // The fixture helpers report their mistakes as test failures, so none may have happened while
    // the shop was built.
    QVERIFY(!QTest::currentTestFailed());
    PMTableBase *orders = static_cast<PMTableBase *>(m->getModels(QStringLiteral("orders"), QString(), QStringLiteral("PMTableBase"), -1).front());
    // TIMESTAMP(6) keeps its precision as the text "6".
    QCOMPARE(orders->getColumn(QStringLiteral("placed"))->getPrecision1(), QStringLiteral("6"));
    // The reference made orders.customer a foreign key column, whose ID is "fk".
    QCOMPARE(orders->getColumn(QStringLiteral("customer"))->getID(), QStringLiteral("fk"));
    // The tables stand side by side.
    QVERIFY(orders->getGeometry().left() > 200);
    // The model's outline must equal the expected file shop-outline.txt.
    SWTEST_EXPECT_TEXT(QStringLiteral("shop-outline.txt"), swtest::outline(m.get()));
    QList<const QObject *> objects;
    for (MVCModel *o : m->getModels(QString(), QString(), QString(), -1))
        objects << o;
    SWTEST_CLASS_NAMES(objects);
    // The lambda gives a fresh SQL92 model under the workspace each time the round trip calls it.
    SWTEST_ROUND_TRIP(m.get(), [this] { return swtest::newModel(QStringLiteral("SQL92"), &workspace); });

    // The outline of the model read back is the same.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shop.sqm"));
    // Written to a file, read into a new model and compared by outline, so the file keeps
    // everything the outline shows.
    QVERIFY(m->doDataWrite(file));
    std::unique_ptr<PMModel> back(swtest::newModel(QStringLiteral("SQL92"), &workspace));
    QVERIFY(back->doDataRead(file));
    QCOMPARE(swtest::outline(back.get()), swtest::outline(m.get()));
}

// Each misuse fails through the fixture; QEXPECT_FAIL turns the next failure into an expected one
// and lets the function continue.
void TestDialectKit::fixtureMistakesFail()
{
    std::unique_ptr<PMModel> m(swtest::newModel(QStringLiteral("SQL92"), &workspace));
    QVERIFY(m);
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("t"), {QStringLiteral("id INTEGER")});
    QEXPECT_FAIL("", "an unknown data type", Continue);
    swtest::addColumn(t, QStringLiteral("x NUMBER(5)"));
    QEXPECT_FAIL("", "too many arguments", Continue);
    swtest::addColumn(t, QStringLiteral("y INTEGER(5)"));
    QEXPECT_FAIL("", "a key on a column that is not there", Continue);
    QVERIFY(!swtest::addKey(t, PMTableBase::KeyPrimary, QStringLiteral("pk"), {QStringLiteral("nope")}));
    QEXPECT_FAIL("", "a reference without pairs (no primary key)", Continue);
    QVERIFY(!swtest::addReference(m.get(), QStringLiteral("r"), t, t));
    // Both columns with mistakes are still counted, so id, x and y make 3, while the refused key
    // and reference leave the table with no keys.
    QCOMPARE(t->getColumns().size(), 3);
    QVERIFY(t->getKeys().isEmpty());
}

// A full QApplication exists before qExec runs the tests.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestDialectKit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialectkit.moc"
