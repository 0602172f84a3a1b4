// Catalogue access on the real SQLite, PostgreSQL and MariaDB data sources.
#include "SqlBlock.h"
#include "SqlExt.h"
#include "TestDataSources.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSet>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>

using swtest::Source;
Q_DECLARE_METATYPE(swtest::Source)

namespace {

// Gives every table a prefix built from the process id, so several test runs against the same
// servers do not touch each other's tables. With pid 4242, for example, it is "swg4242_". The
// static makes the prefix computed once and shared by all tests of the run.
QString prefix()
{
    static const QString p = QStringLiteral("swg%1_").arg(QCoreApplication::applicationPid());
    return p;
}

// Prefixed table or constraint name: with the prefix above, t("lines") is "swg4242_lines".
QString t(const char *name) { return prefix() + QLatin1String(name); }

// Keeps one named connection per source, so OPEN_SOURCE in later test functions finds and reuses
// the connection opened by an earlier one.
QString connectionName(Source s) { return QStringLiteral("sqlext_%1").arg(swtest::sourceName(s)); }

// Reuses the open connection of the source or opens it.
#define OPEN_SOURCE(db, source)                                                         \
    do {                                                                                \
        if (QSqlDatabase::contains(connectionName(source)))                             \
            db = QSqlDatabase::database(connectionName(source), false);                 \
        if (!db.isOpen())                                                               \
            SWTEST_OPEN(db, source, connectionName(source));                            \
    } while (0)

// Runs one statement and logs the SQL with the error text on failure. Callers chain it with && so
// the first failing statement stops the rest.
bool run(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

// Errors are ignored because any of the tables may be missing. The referencing table "lines" is
// dropped before "order_items", which its foreign key points at.
void dropFixture(QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("DROP TABLE %1").arg(t("lines")));
    q.exec(QStringLiteral("DROP TABLE %1").arg(t("order_items")));
    q.exec(QStringLiteral("DROP TABLE %1").arg(t("orderxitems")));
}

// Builds the catalogue fixture afresh after dropping leftovers. "orderxitems" differs from
// "order_items" only where the '_' stands, so an unescaped pattern would match both. "lines"
// declares its key as (item_id, line_no), the reverse of its column order, so tests see whether
// key order is reported. It also has a named foreign key and a unique index with one descending
// column.
bool createFixture(QSqlDatabase &db, Source s)
{
    dropFixture(db);
    bool ok = run(db, QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL, name VARCHAR(40) NOT NULL, qty INTEGER, "
                                     "PRIMARY KEY (id))")
                          .arg(t("order_items")))
              && run(db, QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL, PRIMARY KEY (id))").arg(t("orderxitems")))
              && run(db, QStringLiteral("CREATE TABLE %1 (line_no INTEGER NOT NULL, item_id INTEGER NOT NULL, "
                                        "note VARCHAR(20), PRIMARY KEY (item_id, line_no), CONSTRAINT %2 FOREIGN KEY "
                                        "(item_id) REFERENCES %3 (id))")
                             .arg(t("lines"), t("lines_fk"), t("order_items")))
              && run(db, QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (note, line_no DESC)").arg(t("lines_ix"), t("lines")));
    // The column comment is added only on MariaDB. ALTER ... MODIFY ... COMMENT is MySQL/MariaDB
    // syntax, and columns() checks the remarks only there.
    if (ok && s == Source::MariaDB)
        ok = run(db, QStringLiteral("ALTER TABLE %1 MODIFY qty INTEGER COMMENT 'how many'").arg(t("order_items")));
    return ok;
}

} // namespace

// Data-driven tests. Most functions take a "source" row and run once for each of SQLite,
// PostgreSQL and MariaDB, sharing the connections opened by OPEN_SOURCE.
class TestSqlExt : public QObject
{
    Q_OBJECT

private:
    // Sources, as ints, whose fixture this run created; cleanupTestCase drops the tables only for
    // these.
    QSet<int> m_fixtures;

    // Opens the source and makes sure the catalogue fixture is there.
    bool fixture(QSqlDatabase &db, Source s)
    {
        // The fixture is created once per source per run. A failed creation leaves the source
        // unmarked, so the next test that needs it tries again.
        if (m_fixtures.contains(int(s)))
            return true;
        if (!createFixture(db, s))
            return false;
        m_fixtures.insert(int(s));
        return true;
    }

    // Shared data function for the tests that run on every source with no other columns.
    static void sources()
    {
        QTest::addColumn<Source>("source");
        QTest::newRow("SQLite") << Source::SQLite;
        QTest::newRow("PostgreSQL") << Source::PostgreSQL;
        QTest::newRow("MariaDB") << Source::MariaDB;
    }

private slots:
    // Runs after all tests. It reaches each connection by name again to drop the tables this run
    // made.
    void cleanupTestCase()
    {
        for (int s : std::as_const(m_fixtures)) {
            QSqlDatabase db = QSqlDatabase::database(connectionName(Source(s)));
            dropFixture(db);
        }
    }

    // Parts fill from the right: "dbo.orders" has no catalogue. An empty part between dots, as in
    // "sales..orders", stays empty rather than shifting the others.
    void splitQualifiedName_data()
    {
        QTest::addColumn<QString>("qualified");
        QTest::addColumn<QString>("catalog");
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("table");
        QTest::newRow("table") << "orders" << "" << "" << "orders";
        QTest::newRow("schema") << "dbo.orders" << "" << "dbo" << "orders";
        QTest::newRow("catalog") << "sales.dbo.orders" << "sales" << "dbo" << "orders";
        QTest::newRow("no schema") << "sales..orders" << "sales" << "" << "orders";
        QTest::newRow("leading dot") << ".orders" << "" << "" << "orders";
    }
    void splitQualifiedName()
    {
        QFETCH(QString, qualified);
        QString c, s, n;
        sqlext::splitQualifiedName(qualified, &c, &s, &n);
        QFETCH(QString, catalog);
        QFETCH(QString, schema);
        QFETCH(QString, table);
        QCOMPARE(c, catalog);
        QCOMPARE(s, schema);
        QCOMPARE(n, table);
    }

    // Cases for reading the combined code: "28000:1045" splits at the colon into state 28000 and
    // native 1045. A bare number such as Qt's "1146" has no state. A bare "HY000" is a state with
    // native -1. An empty code gives no state and -1.
    void errorCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("native");
        QTest::newRow("state and native") << "28000:1045" << "28000" << 1045;
        QTest::newRow("state only") << "42P01:0" << "42P01" << 0;
        QTest::newRow("Qt native only") << "1146" << "" << 1146;
        QTest::newRow("bare state") << "HY000" << "HY000" << -1;
        QTest::newRow("none") << "" << "" << -1;
    }
    void errorCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, state);
        QFETCH(int, native);
        // The code under test goes into the native error code, where makeError stores
        // "STATE:native".
        const QSqlError e(QStringLiteral("d"), QStringLiteral("db"), QSqlError::StatementError, code);
        QCOMPARE(sqlext::sqlState(e), state);
        QCOMPARE(sqlext::nativeCode(e), native);
    }

    // Braces are added only for ';', '{' or '}'. With "a}b" the inner '}' is doubled and the whole
    // is wrapped, giving "{a}}b}". Plain and empty values pass unchanged.
    void quoteValue_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << "swtest" << "swtest";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("semicolon") << "a;DATABASE=x" << "{a;DATABASE=x}";
        QTest::newRow("closing brace doubled") << "a}b" << "{a}}b}";
        QTest::newRow("opening brace") << "{x" << "{{x}";
    }
    void quoteValue()
    {
        QFETCH(QString, value);
        QFETCH(QString, quoted);
        QCOMPARE(sqlext::quoteValue(value), quoted);
    }

    // The user and system listings together must account for every entry of the combined listing.
    // Each source configured with a DSN name must appear in it.
    void dataSources()
    {
        QList<sqlext::QSqlDataSource> all, user, system;
        QVERIFY(sqlext::QSqlEnvironment::instance()->getDataSources(all, true, true));
        QVERIFY(sqlext::QSqlEnvironment::instance()->getDataSources(user, true, false));
        QVERIFY(sqlext::QSqlEnvironment::instance()->getDataSources(system, false, true));
        QCOMPARE(all.size(), user.size() + system.size());
        QStringList names;
        for (const auto &d : all)
            names << d.name;
        // Only sources whose DSN name is configured are looked for; the failure message lists the
        // names found.
        for (Source s : {Source::SQLite, Source::PostgreSQL, Source::MariaDB}) {
            if (!swtest::dsn(s).isEmpty())
                QVERIFY2(names.contains(swtest::dsn(s)), qPrintable(names.join(QLatin1Char(','))));
        }
    }

    void dbmsInfo_data()
    {
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("name");
        QTest::newRow("SQLite") << Source::SQLite << "SQLite";
        QTest::newRow("PostgreSQL") << Source::PostgreSQL << "PostgreSQL";
        QTest::newRow("MariaDB") << Source::MariaDB << "MariaDB";
    }
    // Each source must answer the name and version calls through the ODBC connection. The numeric
    // call only has to succeed with a non-negative value.
    void dbmsInfo()
    {
        QFETCH(Source, source);
        QFETCH(QString, name);
        QSqlDatabase db;
        OPEN_SOURCE(db, source);
        QVERIFY(sqlext::isOdbc(db.driver()));
        QVERIFY(sqlext::getEnvironment(db.driver()));
        QString dbms, version;
        QVERIFY(sqlext::getInfoString(db.driver(), sqlext::InfoDbmsName, &dbms));
        QVERIFY(sqlext::getInfoString(db.driver(), sqlext::InfoDbmsVersion, &version));
        // MariaDB's driver reports the server family as "MariaDB" or "MySQL".
        QVERIFY2(dbms.contains(name, Qt::CaseInsensitive) || (source == Source::MariaDB && dbms.contains("MySQL")),
                 qPrintable(dbms));
        // The version must be non-empty and begin with a digit.
        QVERIFY2(!version.isEmpty() && version.at(0).isDigit(), qPrintable(version));
        int maxColumnName = 0;
        QVERIFY(sqlext::getInfoNumber(db.driver(), 30 /* SQL_MAX_COLUMN_NAME_LEN */, &maxColumnName));
        QVERIFY(maxColumnName >= 0);
    }

    // The connection is added but never opened, so its driver has no ODBC handle. The catalogue
    // call must fail with a ConnectionError rather than crash.
    void noOdbcDriver()
    {
        // A closed or foreign driver answers nothing and does not crash.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("sqlext_closed"));
        QString text;
        QVERIFY(!sqlext::getInfoString(db.driver(), sqlext::InfoDbmsName, &text));
        QSqlError error;
        QVERIFY(sqlext::catalogTables(db.driver(), {}, {}, {}, {}, &error).isEmpty());
        QCOMPARE(error.type(), QSqlError::ConnectionError);
        QVERIFY(!sqlext::getEnvironment(nullptr));
        // The handle is released before removeDatabase, which Qt expects while no QSqlDatabase
        // copy of the connection remains.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("sqlext_closed"));
    }

    // Qt's ODBC driver sends bound texts to MariaDB with a trailing NUL;
    // exec() must deliver them intact on every source.
    void boundTextArrivesIntact_data()
    {
        // Each row makes the server report what it received: the length, or the hex of the UTF-8
        // bytes. For "x" the answer is one byte's two hex digits, and a trailing NUL would add two
        // more ("00") or raise LENGTH by one. The empty MariaDB row must have length 0.
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("SQLite length") << Source::SQLite << "SELECT LENGTH(?)" << "x" << "1";
        QTest::newRow("PostgreSQL hex") << Source::PostgreSQL << "SELECT encode(convert_to(?, 'UTF8'), 'hex')" << "x"
                                        << "78";
        QTest::newRow("PostgreSQL non-ASCII") << Source::PostgreSQL << "SELECT encode(convert_to(?, 'UTF8'), 'hex')"
                                              << QString::fromUtf8("\xc3\x84") << "c384";
        QTest::newRow("MariaDB hex") << Source::MariaDB << "SELECT HEX(?)" << "x" << "78";
        QTest::newRow("MariaDB non-ASCII") << Source::MariaDB << "SELECT HEX(?)" << QString::fromUtf8("\xc3\x84")
                                           << "C384";
        QTest::newRow("MariaDB empty") << Source::MariaDB << "SELECT LENGTH(?)" << "" << "0";
    }
    void boundTextArrivesIntact()
    {
        QFETCH(Source, source);
        QFETCH(QString, sql);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QSqlDatabase db;
        OPEN_SOURCE(db, source);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        QVERIFY(q.prepare(sql));
        // Bound by position, as a plain QString; exec() decides whether it is sent as bytes.
        q.bindValue(0, value, QSql::In);
        QVERIFY2(sqlext::exec(q, sqlext::ExecutePrepared), qPrintable(q.lastError().text()));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), expected);
        // The probe must report the conversion as needed on MariaDB only, matching the source
        // named in the NUL comment above.
        QCOMPARE(sqlext::textNeedsBytes(db.driver()), source == Source::MariaDB);
    }

    void namedParameterFindsCatalogueRow_data() { sources(); }
    // Checks a named placeholder with the converted binding. The equality finds exactly one row
    // only if the text arrives without extra bytes. SQLite is skipped since the query reads
    // information_schema.
    void namedParameterFindsCatalogueRow()
    {
        QFETCH(Source, source);
        if (source == Source::SQLite)
            QSKIP("SQLite has no information_schema");
        QSqlDatabase db;
        OPEN_SOURCE(db, source);
        QVERIFY(fixture(db, source));
        QSqlQuery q(db);
        q.setForwardOnly(true);
        QVERIFY(q.prepare("SELECT table_name FROM information_schema.tables WHERE table_name = :table_name"));
        q.bindValue(QStringLiteral(":table_name"), t("order_items"), QSql::In);
        QVERIFY(sqlext::exec(q, sqlext::ExecutePrepared));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), t("order_items"));
        QVERIFY(!q.next());
    }

    void tablesAreNotPatterns_data() { sources(); }
    // Plain names with '_' must match literally. The exact table comes back once, with type
    // "TABLE", and its columns in declaration order.
    void tablesAreNotPatterns()
    {
        QFETCH(Source, source);
        QSqlDatabase db;
        OPEN_SOURCE(db, source);
        QVERIFY(fixture(db, source));
        QSqlError error;
        const auto tables = sqlext::catalogTables(db.driver(), {}, {}, t("order_items"), QStringLiteral("TABLE"), &error);
        QVERIFY2(!error.isValid(), qPrintable(error.text()));
        QCOMPARE(tables.size(), 1);
        QCOMPARE(tables.first().name, t("order_items"));
        QCOMPARE(tables.first().type, QStringLiteral("TABLE"));

        const auto columns = sqlext::catalogRecord(db.driver(), {}, {}, t("order_items"), {}, &error);
        QVERIFY2(!error.isValid(), qPrintable(error.text()));
        QStringList names;
        for (const auto &c : columns)
            names << c.name();
        QCOMPARE(names, QStringList({"id", "name", "qty"}));

        // The whole prefix lists all three tables of the fixture, the
        // escaped '_' of "order_items" none of the look-alike.
        int ours = 0;
        // No name means any table; the count relies on the fixture's three tables: lines,
        // order_items and orderxitems.
        for (const auto &e : sqlext::catalogTables(db.driver(), {}, {}, {}, QStringLiteral("TABLE")))
            ours += e.name.startsWith(prefix());
        QCOMPARE(ours, 3);
    }

    void columns_data() { sources(); }
    // NOT NULL maps to Required and the nullable qty to Optional. VARCHAR(40) gives length 40 and
    // a type name containing "char". Naming one column returns just that column.
    void columns()
    {
        QFETCH(Source, source);
        QSqlDatabase db;
        OPEN_SOURCE(db, source);
        QVERIFY(fixture(db, source));
        const auto columns = sqlext::catalogRecord(db.driver(), {}, {}, t("order_items"));
        QCOMPARE(columns.size(), 3);
        QCOMPARE(columns[0].requiredStatus(), QSqlField::Required);
        QCOMPARE(columns[1].requiredStatus(), QSqlField::Required);
        QCOMPARE(columns[2].requiredStatus(), QSqlField::Optional);
        QVERIFY2(columns[1].dataType().contains("char", Qt::CaseInsensitive), qPrintable(columns[1].dataType()));
        QCOMPARE(columns[1].length(), 40);
        QVERIFY(!columns[0].dataType().isEmpty());
        // psqlODBC leaves REMARKS empty; MariaDB's driver gives the comment.
        if (source == Source::MariaDB)
            QCOMPARE(columns[2].comment(), QStringLiteral("how many"));
        const auto one = sqlext::catalogRecord(db.driver(), {}, {}, t("order_items"), QStringLiteral("qty"));
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.first().name(), QStringLiteral("qty"));
    }

    void keysAndIndexes_data() { sources(); }
    // Primary key fields come in key order, so item_id precedes line_no, although line_no is
    // declared first. A missing table yields an index with no fields.
    void keysAndIndexes()
    {
        QFETCH(Source, source);
        QSqlDatabase db;
        OPEN_SOURCE(db, source);
        QVERIFY(fixture(db, source));
        QSqlError error;
        const QSqlIndex pk = sqlext::primaryIndex(db.driver(), {}, {}, t("lines"), &error);
        QVERIFY2(!error.isValid(), qPrintable(error.text()));
        QCOMPARE(pk.count(), 2);
        QCOMPARE(pk.fieldName(0), QStringLiteral("item_id"));
        QCOMPARE(pk.fieldName(1), QStringLiteral("line_no"));
        QCOMPARE(sqlext::primaryIndex(db.driver(), t("orderxitems")).count(), 1);
        QCOMPARE(sqlext::primaryIndex(db.driver(), t("nosuchtable")).count(), 0);

        const auto indexes = sqlext::catalogIndexes(db.driver(), {}, {}, t("lines"), &error);
        QVERIFY2(!error.isValid(), qPrintable(error.text()));
        // Points into the indexes list, so it is valid only while that list lives.
        const sqlext::CatalogIndex *ix = nullptr;
        for (const auto &i : indexes)
            if (i.name() == t("lines_ix"))
                ix = &i;
        QVERIFY(ix);
        QVERIFY(ix->isUnique());
        QCOMPARE(ix->count(), 2);
        QCOMPARE(ix->fieldName(0), QStringLiteral("note"));
        QCOMPARE(ix->fieldName(1), QStringLiteral("line_no"));
        // Column 0 of the index (note) is ascending; line_no was declared DESC.
        QVERIFY(!ix->isDescending(0));
        if (source != Source::SQLite) // the SQLite driver reports every column ascending
            QVERIFY(ix->isDescending(1));
    }

    void foreignKeys_data() { sources(); }
    // Only the referencing table is given, so every key of "lines" is listed: one single-column
    // key with sequence 1. Only non-SQLite sources are expected to report the constraint's
    // declared name. The table "orderxitems" references nothing, so its list is empty.
    void foreignKeys()
    {
        QFETCH(Source, source);
        QSqlDatabase db;
        OPEN_SOURCE(db, source);
        QVERIFY(fixture(db, source));
        QSqlError error;
        const auto keys = sqlext::catalogForeignKeys(db.driver(), {}, {}, {}, {}, {}, t("lines"), &error);
        QVERIFY2(!error.isValid(), qPrintable(error.text()));
        QCOMPARE(keys.size(), 1);
        const auto &k = keys.first();
        QCOMPARE(k.tablePK(), t("order_items"));
        QCOMPARE(k.columnPK(), QStringLiteral("id"));
        QCOMPARE(k.tableFK(), t("lines"));
        QCOMPARE(k.columnFK(), QStringLiteral("item_id"));
        QCOMPARE(k.keySequence(), 1);
        QVERIFY(!k.nameFK().isEmpty());
        if (source != Source::SQLite)
            QCOMPARE(k.nameFK(), t("lines_fk"));
        QVERIFY(sqlext::catalogForeignKeys(db.driver(), {}, {}, {}, {}, {}, t("orderxitems")).isEmpty());
    }

    void typeCatalogue_data() { sources(); }
    // Every row must reach at least column 5 (CREATE_PARAMS), and at least one type name must
    // contain "char".
    void typeCatalogue()
    {
        QFETCH(Source, source);
        QSqlDatabase db;
        OPEN_SOURCE(db, source);
        QSqlError error;
        const auto types = sqlext::typeCatalogue(db.driver(), &error);
        QVERIFY2(!error.isValid(), qPrintable(error.text()));
        QVERIFY(!types.isEmpty());
        bool varchar = false;
        for (const QStringList &row : types) {
            QVERIFY(row.size() >= 6);
            varchar = varchar || row.at(0).contains("char", Qt::CaseInsensitive);
        }
        QVERIFY(varchar);
    }

    void procedures_data() { sources(); }
    // An error is tolerated only on SQLite; elsewhere a missing procedure must come back as an
    // empty list with no error.
    void procedures()
    {
        QFETCH(Source, source);
        QSqlDatabase db;
        OPEN_SOURCE(db, source);
        QSqlError error;
        // Nothing of that name: an empty answer, not an error.
        QVERIFY(sqlext::catalogProcedures(db.driver(), {}, {}, t("noproc"), &error).isEmpty());
        QVERIFY2(!error.isValid() || source == Source::SQLite, qPrintable(error.text()));
    }

    void failedQueryHasSqlState_data()
    {
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("state");
        QTest::newRow("SQLite") << Source::SQLite << "HY000";
        QTest::newRow("PostgreSQL") << Source::PostgreSQL << "42P01";
        QTest::newRow("MariaDB") << Source::MariaDB << "42S02";
    }
    // The expected states differ by source; SQLite reports only the general HY000. lastError(q)
    // must keep Qt's error type, and on MariaDB also the native 1146.
    void failedQueryHasSqlState()
    {
        QFETCH(Source, source);
        QFETCH(QString, state);
        QSqlDatabase db;
        OPEN_SOURCE(db, source);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        QVERIFY(!q.exec(QStringLiteral("SELECT * FROM %1").arg(t("missing"))));
        const QSqlError e = sqlext::lastError(q);
        QCOMPARE(sqlext::sqlState(e), state);
        QVERIFY(!e.databaseText().isEmpty());
        QCOMPARE(e.type(), q.lastError().type());
        if (source == Source::MariaDB)
            QCOMPARE(sqlext::nativeCode(e), 1146);
        // A good query afterwards has no error.
        QVERIFY(q.exec(QStringLiteral("SELECT 1")));
        QCOMPARE(sqlext::lastError(q).type(), QSqlError::NoError);
    }

    void failedConnectHasSqlState_data()
    {
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("dsn");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("state");
        QTest::newRow("unknown DSN") << Source::SQLite << "swtest_no_such_dsn" << "" << "" << "IM002";
        QTest::newRow("PostgreSQL unknown role") << Source::PostgreSQL << "" << "swg_no_such_role" << "x" << "08001";
        QTest::newRow("MariaDB wrong password") << Source::MariaDB << "" << "" << "wrong" << "28000";
    }
    // Rows with an empty DSN use the source's configured one, and rows with an empty user use the
    // source's user. So the MariaDB row differs from a good login only in its password.
    void failedConnectHasSqlState()
    {
        QFETCH(Source, source);
        QFETCH(QString, dsn);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, state);
        if (dsn.isEmpty()) {
            dsn = swtest::dsn(source);
            if (dsn.isEmpty()) {
                QSqlDatabase db;
                OPEN_SOURCE(db, source);
            }
        }
        if (user.isEmpty())
            user = swtest::user(source);
        const QSqlError e = sqlext::connectError(dsn, user, password);
        QCOMPARE(e.type(), QSqlError::ConnectionError);
        QCOMPARE(sqlext::sqlState(e), state);
        // The password must not be echoed in the error text. One-character passwords such as "x"
        // are exempt, since they can occur in any text.
        QVERIFY(!e.text().contains(password) || password.size() < 2);
        // The right login connects.
        if (source != Source::SQLite && !swtest::dsn(source).isEmpty())
            QCOMPARE(sqlext::connectError(swtest::dsn(source), swtest::user(source), swtest::password(source)).type(),
                     QSqlError::NoError);
    }

    // SQLite's texts read as UTF-8 and widened here arrive as the driver's
    // own UTF-16 would bring them; a value whose bytes are no UTF-8 fails
    // the fetch with its row and column (never another character in its
    // place), and a value longer than its cell, in bytes or in units, is
    // reported as cut.
    void blockTextsAsUtf8()
    {
        // Values 0 to 4 go in through exec(), with id 2 as SQL NULL. Id 10 is an empty text, and
        // ids 11 to 14 are raw byte literals cast to TEXT, which the test treats as invalid UTF-8.
        QSqlDatabase db;
        OPEN_SOURCE(db, Source::SQLite);
        const QString table = t("utf8");
        QSqlQuery(db).exec(QStringLiteral("DROP TABLE %1").arg(table));
        QVERIFY(run(db, QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, v TEXT)").arg(table)));
        const QString valid[] = {QStringLiteral("plain"), QString::fromUtf8("Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac \xf0\x9d\x84\x9e"),
                                 QString(), QStringLiteral("0123456789"), QString::fromUtf8("\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac")};
        QSqlQuery insert(db);
        QVERIFY(insert.prepare(QStringLiteral("INSERT INTO %1 (id, v) VALUES (?, ?)").arg(table)));
        for (int i = 0; i < int(std::size(valid)); ++i) {
            insert.bindValue(0, i);
            insert.bindValue(1, i == 2 ? QVariant() : QVariant(valid[i]));
            QVERIFY2(sqlext::exec(insert, sqlext::ExecutePrepared), qPrintable(insert.lastError().text()));
        }
        QVERIFY(run(db, QStringLiteral("INSERT INTO %1 VALUES (10, ''), (11, CAST(x'c328' AS TEXT)), "
                                       "(12, CAST(x'41e282' AS TEXT)), (13, CAST(x'c0af' AS TEXT)), "
                                       "(14, CAST(x'eda080' AS TEXT))")
                            .arg(table)));
        const QString null = QStringLiteral("<null>");
        // Reading ids 0 to 10 in order gives the four valid texts, the marker for the NULL at id
        // 2, and the empty text of id 10.
        const QStringList expected = {valid[0], valid[1], null, valid[3], valid[4], QString()};
        int invalidRow = -1;
        // Reads one text column with cells of the given width, appending each block's rows until a
        // fetch brings an empty block. On a failed fetch it records the reader's invalid row and
        // returns false.
        auto read = [&](bool utf8, const QString &where, int width, QStringList *texts) {
            sqlext::BlockReader reader(db.driver());
            reader.setTextsAsUtf8(utf8);
            sqlext::SqlBlock block;
            block.reset({sqlext::CellKind::Text}, {width}, 3); // several fetches
            if (!reader.prepare(QStringLiteral("SELECT v FROM %1 %2 ORDER BY id").arg(table, where)) || !reader.bind(block)
                || !reader.execute())
                return false;
            for (;;) {
                if (!reader.fetch(block)) {
                    invalidRow = reader.invalidRow();
                    return false;
                }
                if (block.size() == 0)
                    return true;
                for (int r = 0; r < block.size(); ++r)
                    *texts << (block.isNull(0, r) ? null : block.text(0, r).toString());
            }
        };
        QStringList wide, narrow;
        // The reader's default text path over ids below 10 is the reference. The UTF-8 path over
        // the same rows plus id 10 must begin with exactly those texts.
        QVERIFY(read(false, QStringLiteral("WHERE id < 10"), 10, &wide));
        QVERIFY(read(true, QStringLiteral("WHERE id <= 10"), 10, &narrow));
        QCOMPARE(narrow.mid(0, wide.size()), wide);
        QCOMPARE(narrow, expected);
        // Each invalid value, after a valid one: the fetch of its block
        // fails at its row.
        for (int id = 11; id <= 14; ++id) {
            QStringList texts;
            invalidRow = -1;
            QVERIFY(!read(true, QStringLiteral("WHERE id IN (0, %1)").arg(id), 10, &texts));
            QCOMPARE(invalidRow, 1);
            QVERIFY(texts.isEmpty());
        }

        // 10 units: 11 ASCII characters fit the bytes but not the units;
        // ten euro signs (30 bytes) fit the units but not the bytes.
        for (const QString &value : {QStringLiteral("01234567890"), QString(10, QChar(0x20AC))}) {
            // The table is emptied so the single inserted value is the only row read.
            QVERIFY(run(db, QStringLiteral("DELETE FROM %1").arg(table)));
            insert.bindValue(0, 1);
            insert.bindValue(1, value);
            QVERIFY(sqlext::exec(insert, sqlext::ExecutePrepared));
            sqlext::BlockReader reader(db.driver());
            reader.setTextsAsUtf8(true);
            sqlext::SqlBlock block;
            block.reset({sqlext::CellKind::Text}, {10}, 4);
            QVERIFY(reader.prepare(QStringLiteral("SELECT v FROM %1").arg(table)) && reader.bind(block) && reader.execute());
            // The fetch must fail, and truncated() must say why.
            QVERIFY(!reader.fetch(block));
            QVERIFY2(reader.truncated(), qPrintable(reader.error().text()));
        }
        // Dropped outside any check, so a failure here does not fail the test.
        run(db, QStringLiteral("DROP TABLE %1").arg(table));
    }
};

QTEST_GUILESS_MAIN(TestSqlExt)
#include "tst_sqlext.moc"
