// Each test data source answers through Qt's ODBC driver.
#include "TestDataSources.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

// The test functions run in declaration order; roundTrip runs once per row of roundTrip_data, and
// every function reaches its source through SWTEST_OPEN, so a source that is not prepared skips
// outside ./test.
class TestDataSources : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void sqliteFileOfItsOwn();
};

// Each row carries the source as an int, which QTest columns take without a metatype declaration
// for the enum.
void TestDataSources::roundTrip_data()
{
    QTest::addColumn<int>("source");
    QTest::newRow("SQLite") << int(swtest::Source::SQLite);
    QTest::newRow("PostgreSQL") << int(swtest::Source::PostgreSQL);
    QTest::newRow("MariaDB") << int(swtest::Source::MariaDB);
}

void TestDataSources::roundTrip()
{
    QFETCH(int, source);
    // Back to the enum by its order: 0 SQLite, 1 PostgreSQL, 2 MariaDB; the connection name then
    // differs per row, e.g. "smoke_1" for PostgreSQL.
    const auto s = swtest::Source(source);
    const QString conn = QStringLiteral("smoke_%1").arg(source);
    {
        // The inner block ends db and q before removeDatabase below, because Qt warns when a
        // connection is removed while a handle to it is still alive.
        QSqlDatabase db;
        SWTEST_OPEN(db, s, conn);
        QSqlQuery q(db);
        // Unchecked on purpose: it clears a table left by an earlier run and fails harmlessly when
        // there is none.
        q.exec(QStringLiteral("DROP TABLE sw_smoke"));
        QVERIFY2(q.exec(QStringLiteral("CREATE TABLE sw_smoke (id INTEGER PRIMARY KEY, name VARCHAR(40))")),
                 qPrintable(q.lastError().text()));
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO sw_smoke (id, name) VALUES (?, ?)")));
        q.addBindValue(1);
        // Non-ASCII text checks that the encoding survives the driver on the way in and back out.
        q.addBindValue(QStringLiteral("Grüße"));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QVERIFY2(q.exec(QStringLiteral("SELECT id, name FROM sw_smoke")), qPrintable(q.lastError().text()));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toString(), QStringLiteral("Grüße"));
        // Exactly one row was inserted, so a second row would be a failure.
        QVERIFY(!q.next());
        QVERIFY2(q.exec(QStringLiteral("DROP TABLE sw_smoke")), qPrintable(q.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(conn);
}

// The SQLite source is a file of this process in its test home, not one
// that programs run at once share.
void TestDataSources::sqliteFileOfItsOwn()
{
    const QString conn = QStringLiteral("own_file");
    {
        QSqlDatabase db;
        // Fails under ./test or when a DSN is set but cannot open; skips only when the source is
        // absent outside ./test.
        SWTEST_OPEN(db, swtest::Source::SQLite, conn);
        QVERIFY(swtest::ownSqliteFile);
        QSqlQuery q(db);
        QVERIFY2(q.exec(QStringLiteral("PRAGMA database_list")), qPrintable(q.lastError().text()));
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toString(), QStringLiteral("main"));
        // The path that useOwnSqliteFile wrote into the copied odbc.ini, e.g. pid 4711 gives
        // <home>/odbc/4711/sqlite.db.
        QCOMPARE(q.value(2).toString(), QStringLiteral("%1/odbc/%2/sqlite.db")
                                            .arg(qEnvironmentVariable("SW_TEST_HOME"))
                                            .arg(QCoreApplication::applicationPid()));
        db.close();
    }
    QSqlDatabase::removeDatabase(conn);
}

// A QCoreApplication only; these tests need no widgets.
QTEST_GUILESS_MAIN(TestDataSources)
#include "tst_datasources.moc"
