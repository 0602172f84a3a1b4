// Scripts in private databases of the test servers: made, run, dropped,
// also when the test function fails; a missing server fails.
#include "ServerScript.h"

#include <QtSql/QSqlQuery>

namespace {

// Whether the private schema or database name is on the server (asked on a
// connection of its own); for SQLite whether the file is there.
bool exists(swtest::Source s, const QString &name, const QString &file, QString *why)
{
    // SQLite has no server schema, so the private database counts as there exactly when its file
    // is on disk.
    if (s == swtest::Source::SQLite)
        return QFile::exists(file);
    bool found = false;
    const QString connection = QStringLiteral("probe_") + name;
    {
        // The probe uses a connection of its own, named after the private database, so the test's
        // own connection is not touched; the braces end db and q before removeDatabase, since Qt
        // warns when a connection is removed while a QSqlDatabase or query for it is still alive.
        QSqlDatabase db = swtest::open(s, connection, why);
        QSqlQuery q(db);
        // If the server cannot be opened or the statement not prepared, found stays false, so an
        // unreachable server reads as "not there". On MariaDB each database is listed as a schema
        // in information_schema.schemata.
        if (db.isValid() && q.prepare(QStringLiteral("SELECT schema_name FROM information_schema.schemata WHERE schema_name = ?"))) {
            q.addBindValue(name);
            // Found only when the query runs and returns at least one row for that exact name.
            found = q.exec() && q.next();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return found;
}

} // namespace

// QtTest runs the slots in declaration order, one row at a time, so failedTestLeftNothing runs
// after failedTestStillDrops and reads what it stored in madeByFailedTest.
class TestServerScript : public QObject
{
    Q_OBJECT

private slots:
    // init runs before every test function and every data row.
    void init() { swtest::failOnConnectWarnings(); }
    void runsAndDrops_data();
    void runsAndDrops();
    void failingStatementNamed_data() { runsAndDrops_data(); }
    void failingStatementNamed();
    void failedTestStillDrops_data() { runsAndDrops_data(); }
    void failedTestStillDrops();
    void failedTestLeftNothing_data() { runsAndDrops_data(); }
    void failedTestLeftNothing();
    void missingServerFails_data();
    void missingServerFails();

private:
    // What failedTestStillDrops made, by source.
    QMap<int, std::pair<QString, QString>> madeByFailedTest;
};

void TestServerScript::runsAndDrops_data()
{
    QTest::addColumn<int>("source");
    // One row per source, named by sourceName; the three tests whose data functions forward here
    // get the same rows.
    for (swtest::Source s : {swtest::Source::SQLite, swtest::Source::PostgreSQL, swtest::Source::MariaDB})
        QTest::newRow(swtest::sourceName(s)) << int(s);
}

void TestServerScript::runsAndDrops()
{
    QFETCH(int, source);
    const auto s = swtest::Source(source);
    QString name, file;
    {
        SWTEST_PRIVATE_DATABASE(db, s, QStringLiteral("Kit"));
        name = db.name();
        file = db.fileName();
        // Asked for "Kit", the name must start with the lower-case "kit_" and have something after
        // that underscore.
        QVERIFY2(name.startsWith(QStringLiteral("kit_")) && !name.endsWith(QLatin1Char('_')), qPrintable(name));
        QString why;
        QVERIFY2(exists(s, name, file, &why), qPrintable(why));
        // The script has a comment line, a ';' inside a quoted value and a doubled quote; the
        // comparison below proves the run neither split at 'a;b' nor kept the quote doubled.
        SWTEST_RUN_SCRIPT(db, QStringLiteral("-- a small script\n"
                                             "CREATE TABLE orders (id INTEGER NOT NULL PRIMARY KEY, note VARCHAR(40));\n"
                                             "INSERT INTO orders (id, note) VALUES (1, 'a;b');\n"
                                             "INSERT INTO orders (id, note) VALUES (2, 'it''s');\n"));
        QSqlQuery q(db.database());
        QVERIFY2(q.exec(QStringLiteral("SELECT note FROM orders ORDER BY id")), qPrintable(q.lastError().text()));
        QStringList notes;
        while (q.next())
            notes << q.value(0).toString();
        QCOMPARE(notes, (QStringList{"a;b", "it's"}));
        // The table lives in the private schema or database only.
        if (s != swtest::Source::SQLite) {
            QSqlQuery where(db.database());
            // Filtering on table_schema = the private name shows the table was made there and not
            // in a default schema.
            QVERIFY(where.prepare(QStringLiteral("SELECT table_schema FROM information_schema.tables WHERE table_name = 'orders' AND table_schema = ?")));
            where.addBindValue(name);
            QVERIFY(where.exec() && where.next());
        }
    }
    QString why;
    QVERIFY2(!exists(s, name, file, &why), qPrintable(name + QStringLiteral(" is still there ") + why));
}

void TestServerScript::failingStatementNamed()
{
    QFETCH(int, source);
    SWTEST_PRIVATE_DATABASE(db, swtest::Source(source), QStringLiteral("kit"));
    QString why;
    // Three statements, of which the second names a table that does not exist, so the run must
    // fail at it.
    QVERIFY(!db.run(QStringLiteral("CREATE TABLE a (x INTEGER);\nINSERT INTO nowhere VALUES (1);\nDROP TABLE a;"), &why));
    // Statements are counted from 1, and the message names the source, then ends with a newline
    // and the failing statement without its ';'.
    QVERIFY2(why.startsWith(QStringLiteral("statement 2 of 3 failed on %1: ").arg(QLatin1String(swtest::sourceName(swtest::Source(source))))),
             qPrintable(why));
    QVERIFY2(why.endsWith(QStringLiteral("\nINSERT INTO nowhere VALUES (1)")), qPrintable(why));
    // The run stopped there: the table is still there.
    QSqlQuery q(db.database());
    // Table a is still there, so the DROP in statement 3 never ran and the first statement was not
    // undone.
    QVERIFY2(q.exec(QStringLiteral("SELECT x FROM a")), qPrintable(q.lastError().text()));
}

void TestServerScript::failedTestStillDrops()
{
    QFETCH(int, source);
    SWTEST_PRIVATE_DATABASE(db, swtest::Source(source), QStringLiteral("kit"));
    // Recorded before the failure, since the function ends at the QVERIFY below.
    madeByFailedTest.insert(source, {db.name(), db.fileName()});
    SWTEST_RUN_SCRIPT(db, QStringLiteral("CREATE TABLE kept (x INTEGER)"));
    // Abort reports the failing QVERIFY as an expected failure and leaves the function at once,
    // with the private database still in scope.
    QEXPECT_FAIL("", "the test function ends here", Abort);
    QVERIFY(false);
}

void TestServerScript::failedTestLeftNothing()
{
    QFETCH(int, source);
    // If failedTestStillDrops did not run for this row, nothing was recorded and this check fails.
    QVERIFY(madeByFailedTest.contains(source));
    const auto [name, file] = madeByFailedTest.value(source);
    QString why;
    QVERIFY2(!exists(swtest::Source(source), name, file, &why), qPrintable(name + QStringLiteral(" is still there ") + why));
}

void TestServerScript::missingServerFails_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QByteArray>("variable");
    // Each row names the DSN variable of its source; only the MariaDB row gets a value.
    QTest::newRow("SQLite") << int(swtest::Source::SQLite) << QByteArray("SW_TEST_DSN_SQLITE");
    QTest::newRow("PostgreSQL") << int(swtest::Source::PostgreSQL) << QByteArray("SW_TEST_DSN_PG");
    QTest::newRow("MariaDB, unreachable") << int(swtest::Source::MariaDB) << QByteArray("SW_TEST_DSN_MARIADB");
}

void TestServerScript::missingServerFails()
{
    QFETCH(int, source);
    QFETCH(QByteArray, variable);
    const bool unreachable = source == int(swtest::Source::MariaDB);
    // No DSN, as outside ./test, or one that names no data source; the
    // servers need not run for this.
    swtest::ScopedEnv dsn(variable.constData(), unreachable ? QByteArray("swtest_nowhere") : QByteArray());
    // Cleared only for this function; ScopedEnv puts the old value back when it goes out of scope.
    swtest::ScopedEnv required("SW_TEST_REQUIRE_SERVERS", QByteArray());
    // Continue marks the failure the macro reports as expected and still lets the checks below run
    // on the unopened database.
    QEXPECT_FAIL("", "a missing server fails the test function", Continue);
    SWTEST_PRIVATE_DATABASE(db, swtest::Source(source), QStringLiteral("kit"));
    QVERIFY(!db.isOpen());
    // The unreachable DSN gives "cannot open swtest_nowhere"; an unset one gives "no DSN for".
    QVERIFY2(db.error().startsWith(unreachable ? QStringLiteral("cannot open swtest_nowhere") : QStringLiteral("no DSN for")),
             qPrintable(db.error()));
}

// GUI-less main: no widgets are needed to reach the database servers.
QTEST_GUILESS_MAIN(TestServerScript)
#include "tst_serverscript.moc"
