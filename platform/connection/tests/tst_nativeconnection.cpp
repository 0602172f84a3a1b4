// The native Firebird kind of the connection on the server ./test starts:
// log-in, catalogue access through the connection, and the statement
// cursor of the SQL file on Qt's Firebird driver.
#include "NativeFirebird.h"
#include "QTConnection.h"
#include "SqlExt.h"

#include <QtSql/QSqlDriver>
#include <QtSql/QSqlQuery>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

namespace fb = swtest::firebird;

// The catalogue cases share one fixture database, while each case logs in with its own
// QTConnection. The other cases use the server's test database or make their own.
class TestNativeConnection : public QObject
{
    Q_OBJECT

    // The fixture database of the catalogue cases, made once.
    QTNativeSource fixture;

    // The native source takes the place of a DSN, so doLogin gets an empty one, and the user and
    // password come from the server's settings.
    bool login(QTConnection &c, const QTNativeSource &source)
    {
        c.setNativeSource(source);
        return c.doLogin(nullptr, QString(), fb::user(), fb::password());
    }

private slots:
    void initTestCase()
    {
        swtest::keepOdbcDriversLoaded();
        SWTEST_REQUIRE_FIREBIRD();
        QString why;
        // On failure, why receives the reason the database could not be made.
        fixture = fb::newDatabase(QStringLiteral("catalogue"), &why);
        QVERIFY2(fixture.isNative(), qPrintable(why));
        // The primary key's columns in another order than the table's; a
        // descending index; a key of two columns pointing at it; a table
        // with nothing (no key, no index).
        const QString ddl = QString::fromUtf8(
            "CREATE TABLE PARENT (B INTEGER NOT NULL, A INTEGER NOT NULL, CONSTRAINT PK_PARENT PRIMARY KEY (A, B));\n"
            "CREATE TABLE CHILD (ID INTEGER NOT NULL PRIMARY KEY, PA INTEGER, PB INTEGER, \"Größe\" VARCHAR(10),\n"
            "  CONSTRAINT FK_CHILD FOREIGN KEY (PA, PB) REFERENCES PARENT (A, B) ON DELETE CASCADE);\n"
            "CREATE DESCENDING INDEX IX_CHILD_DESC ON CHILD (PB, PA);\n"
            "CREATE UNIQUE INDEX UX_GROESSE ON CHILD (\"Größe\");\n"
            "CREATE TABLE BARE (X INTEGER);\n"
            "COMMIT;\n");
        // The script ends with COMMIT, so the tables are visible to the connections of later
        // cases.
        QVERIFY2(fb::isql(ddl, fixture.name(), &why), qPrintable(why));
    }

    void login()
    {
        QTConnection c;
        // The spies count signals: a good login emits no error message and exactly one connected
        // signal.
        QSignalSpy errors(&c, &QTConnection::errorMessage);
        QSignalSpy connected(&c, &QTConnection::signalConnected);
        const QTNativeSource source = fb::testDatabase();
        QVERIFY2(login(c, source), qPrintable(c.lastError.text()));
        QCOMPARE(errors.count(), 0);
        QCOMPARE(connected.count(), 1);
        QVERIFY(c.getIsConnected());
        QVERIFY(c.getIsNative());
        QCOMPARE(c.getDSN(), source.name());
        QCOMPARE(c.getUID(), fb::user());
        QCOMPARE(c.getRDBMSName(), QStringLiteral("Firebird"));
        QVERIFY2(c.getMajorRDBMSVersion() >= 3, qPrintable(c.getRDBMSVersion()));
        // A native connection has no ODBC driver handle.
        QCOMPARE(c.getDriverHandle(), nullptr);

        // The UTF8 character set: a bound text comes back unchanged.
        QSqlDatabase db = c.getSqlDatabase(true, QString());
        QCOMPARE(db.driverName(), QStringLiteral("QIBASE"));
        QSqlQuery q(db);
        QVERIFY(q.prepare("SELECT CAST(? AS VARCHAR(20)) FROM RDB$DATABASE"));
        q.addBindValue(QString::fromUtf8("Größe Ωμέγα"));
        QVERIFY2(sqlext::exec(q, sqlext::ExecutePrepared), qPrintable(q.lastError().text()));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString::fromUtf8("Größe Ωμέγα"));
        // Replacing the query releases its statement before the disconnect.
        q = QSqlQuery();

        c.doDisconnect();
        QVERIFY(!c.getIsConnected());
        // Disconnecting changes only the connection's state. The registered database stays open,
        // so the next login with empty credentials works on it.
        QVERIFY(c.getSqlDatabase(true, QString()).isOpen());
        // A second log-in on the registered database.
        QVERIFY2(c.doLogin(nullptr, QString(), QString(), QString()), qPrintable(c.lastError.text()));
        QCOMPARE(connected.count(), 2);
    }

    void failedLogin_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("characterSet");
        QTest::newRow("wrong password") << QString() << "Secret-42x" << "UTF8";
        QTest::newRow("no such database") << "no-such.fdb" << QString() << "UTF8";
        // The character set becomes part of the driver's options.
        QTest::newRow("options in the character set") << QString() << QString() << "UTF8;ISC_DPB_SQL_ROLE_NAME=RDB$ADMIN";
    }
    void failedLogin()
    {
        QFETCH(QString, database);
        QFETCH(QString, password);
        QFETCH(QString, characterSet);
        // An empty database means the server's test database, so only the password or the
        // character set differs.
        QTNativeSource source = database.isEmpty() ? fb::testDatabase() : fb::source(database);
        source.characterSet = characterSet;
        QTConnection c;
        QSignalSpy errors(&c, &QTConnection::errorMessage);
        QSignalSpy connected(&c, &QTConnection::signalConnected);
        c.setNativeSource(source);
        // A null password stands for the right one.
        QVERIFY(!c.doLogin(nullptr, QString(), fb::user(), password.isNull() ? fb::password() : password));
        QVERIFY(!c.getIsConnected());
        QCOMPARE(errors.count(), 1);
        // The error signal carries a pointer to the connection's own lastError.
        QCOMPARE(errors.first().first().value<const QSqlError *>(), &c.lastError);
        QVERIFY(c.lastError.isValid());
        // The error text must not echo the password.
        QVERIFY(!c.lastError.text().contains(fb::password()));
        QCOMPARE(connected.count(), 0);
    }

    // An ODBC connection made native (and back) registers the other
    // driver under a connection number of its own.
    void switchesKind()
    {
        SWTEST_REQUIRE_SOURCE(swtest::Source::SQLite);
        QTConnection c;
        QVERIFY(c.doLogin(nullptr, swtest::dsn(swtest::Source::SQLite), QString(), QString()));
        // getSqlDatabase(false, ...) shows which Qt driver is registered at this point: QODBC for
        // the DSN.
        QCOMPARE(c.getSqlDatabase(false, QString()).driverName(), QStringLiteral("QODBC"));
        QVERIFY2(login(c, fb::testDatabase()), qPrintable(c.lastError.text()));
        QCOMPARE(c.getSqlDatabase(false, QString()).driverName(), QStringLiteral("QIBASE"));
        // An empty native source returns the connection to ODBC and leaves it disconnected.
        c.setNativeSource(QTNativeSource());
        QVERIFY(!c.getIsConnected());
        QVERIFY(c.doLogin(nullptr, swtest::dsn(swtest::Source::SQLite), QString(), QString()));
        QCOMPARE(c.getSqlDatabase(false, QString()).driverName(), QStringLiteral("QODBC"));
        QCOMPARE(c.getDSN(), swtest::dsn(swtest::Source::SQLite));
    }

    void primaryIndex_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("fields");
        // The key lists A before B, although PARENT declares B first.
        QTest::newRow("two columns in key order") << "PARENT" << "PK_PARENT" << QStringList{"A", "B"};
        QTest::newRow("no key") << "BARE" << "" << QStringList();
        // A missing table is not an error: it gives an empty name and no fields.
        QTest::newRow("no such table") << "NO_SUCH" << "" << QStringList();
    }
    void primaryIndex()
    {
        QFETCH(QString, table);
        QFETCH(QString, name);
        QFETCH(QStringList, fields);
        QTConnection c;
        QVERIFY2(login(c, fixture), qPrintable(c.lastError.text()));
        // The error is preset, so the case also checks that the call clears it.
        QSqlError error(QStringLiteral("stale"));
        // A schema is passed, but the native path ignores it.
        const QSqlIndex key = c.getPrimaryIndex(QString(), QStringLiteral("SYSDBA"), table, &error);
        QVERIFY2(!error.isValid(), qPrintable(error.text()));
        QCOMPARE(key.name(), name);
        QStringList got;
        for (int i = 0; i < key.count(); ++i)
            got << key.fieldName(i);
        QCOMPARE(got, fields);
    }

    void indexes()
    {
        QTConnection c;
        QVERIFY2(login(c, fixture), qPrintable(c.lastError.text()));
        QSqlError error;
        const QList<sqlext::CatalogIndex> list = c.getIndexes(QString(), QString(), QStringLiteral("CHILD"), &error);
        QVERIFY2(!error.isValid(), qPrintable(error.text()));
        // Each index becomes U or N followed by its fields, with a minus marking a descending
        // field.
        QHash<QString, QString> seen; // name -> "U|fields with - for descending"
        for (const sqlext::CatalogIndex &index : list) {
            QString text = index.isUnique() ? QStringLiteral("U") : QStringLiteral("N");
            for (int i = 0; i < index.count(); ++i)
                text += QLatin1Char(' ') + (index.isDescending(i) ? QStringLiteral("-") : QString())
                        + index.fieldName(i);
            seen.insert(index.name(), text);
        }
        QCOMPARE(seen.value("IX_CHILD_DESC"), QStringLiteral("N -PB -PA"));
        // A quoted, non-ASCII column name comes back unchanged.
        QCOMPARE(seen.value(QString::fromUtf8("UX_GROESSE")), QString::fromUtf8("U Größe"));
        // The key's own indexes are listed too: the primary and the foreign one.
        QCOMPARE(seen.size(), 4);

        // A table without indexes gives an empty list and leaves the error invalid.
        QVERIFY(c.getIndexes(QString(), QString(), QStringLiteral("BARE"), &error).isEmpty());
        QVERIFY(!error.isValid());
    }

    void foreignKeys()
    {
        QTConnection c;
        QVERIFY2(login(c, fixture), qPrintable(c.lastError.text()));
        QSqlError error;
        const QList<sqlext::QSqlForeignKey> keys =
            c.getForeignKeys(QString(), QString(), QStringLiteral("CHILD"), &error);
        QVERIFY2(!error.isValid(), qPrintable(error.text()));
        QStringList got;
        for (const sqlext::QSqlForeignKey &k : keys)
            got << QStringLiteral("%1 %2.%3(%4) <- %5.%6(%7) #%8 u%9 d%10")
                       .arg(k.nameFK(), k.schemaPK(), k.tablePK(), k.columnPK(), k.schemaFK(), k.tableFK(),
                            k.columnFK())
                       .arg(k.keySequence())
                       .arg(k.updateRule())
                       .arg(k.deleteRule())
                   + QLatin1Char(' ') + k.namePK();
        // The update rule left out is RESTRICT (1); ON DELETE CASCADE is 0.
        QCOMPARE(got, (QStringList{"FK_CHILD SYSDBA.PARENT(A) <- SYSDBA.CHILD(PA) #1 u1 d0 PK_PARENT",
                                   "FK_CHILD SYSDBA.PARENT(B) <- SYSDBA.CHILD(PB) #2 u1 d0 PK_PARENT"}));
        // PARENT is only referenced and holds no foreign key of its own, so its list is empty.
        QVERIFY(c.getForeignKeys(QString(), QString(), QStringLiteral("PARENT"), &error).isEmpty());
        QVERIFY(!error.isValid());
    }

    // Without a login there is no database: an error, never a silent "none".
    void catalogueWithoutDatabase()
    {
        QTConnection c;
        c.setNativeSource(fixture);
        QSqlError error;
        // Each call gets null from nativeStatement and reports a ConnectionError rather than an
        // empty answer with no error.
        QVERIFY(c.getPrimaryIndex(QString(), QString(), QStringLiteral("PARENT"), &error).isEmpty());
        QCOMPARE(error.type(), QSqlError::ConnectionError);
        error = QSqlError();
        QVERIFY(c.getIndexes(QString(), QString(), QStringLiteral("CHILD"), &error).isEmpty());
        QCOMPARE(error.type(), QSqlError::ConnectionError);
        error = QSqlError();
        QVERIFY(c.getForeignKeys(QString(), QString(), QStringLiteral("CHILD"), &error).isEmpty());
        QCOMPARE(error.type(), QSqlError::ConnectionError);
    }

    // The SQL file's cursor on the native driver: results as texts (NULL
    // as a null text), row counts, and failures with the server's text.
    void cursor()
    {
        QTConnection c;
        QVERIFY2(login(c, fb::newDatabase(QStringLiteral("cursor"))), qPrintable(c.lastError.text()));
        const QSqlDriver *driver = c.getSqlDatabase(true, QString()).driver();
        // The cursor runs statements on the native driver directly.
        sqlext::Cursor cursor(driver);
        QVERIFY(cursor.valid());
        // A table exists from the commit of its transaction on.
        QVERIFY(c.transaction());
        QVERIFY2(cursor.execute("CREATE TABLE T (N INTEGER, S VARCHAR(10), D DECIMAL(18,4), B BLOB SUB_TYPE TEXT, X BLOB)"),
                 qPrintable(cursor.error().text()));
        // A CREATE TABLE gives no result columns.
        QCOMPARE(cursor.columns(), 0);
        QVERIFY(c.commit());
        QVERIFY(c.transaction());
        QVERIFY2(cursor.execute(QString::fromUtf8("INSERT INTO T VALUES (1, 'Größe', 1234567.8901, 'Ωμέγα', x'00FF')")),
                 qPrintable(cursor.error().text()));
        QCOMPARE(cursor.rowsAffected(), 1);
        QVERIFY(cursor.execute("INSERT INTO T (N) VALUES (2)"));
        QVERIFY(cursor.execute("SELECT N, S AS NAME, D, B, X FROM T ORDER BY N"));
        QCOMPARE(cursor.columns(), 5);
        QCOMPARE(cursor.headers(), (QStringList{"N", "NAME", "D", "B", "X"}));
        QStringList row;
        QVERIFY(cursor.fetch(row));
        // DECIMAL(18,4) keeps its four decimal digits. The text BLOB comes back as UTF-8 text, and
        // the binary one as hex "00FF".
        QCOMPARE(row, (QStringList{"1", QString::fromUtf8("Größe"), "1234567.8901", QString::fromUtf8("Ωμέγα"), "00FF"}));
        QVERIFY(cursor.fetch(row));
        QCOMPARE(row.at(0), QStringLiteral("2"));
        // The NULL in S comes back as a null string, not an empty one.
        QVERIFY(row.at(1).isNull());
        QVERIFY(!cursor.fetch(row));
        QVERIFY(!cursor.error().isValid());
        // No further result set follows a single SELECT.
        QVERIFY(!cursor.nextResult());

        // A failing statement returns false and keeps the server's error text, which names the
        // unknown column.
        QVERIFY(!cursor.execute("SELECT NO_SUCH FROM T"));
        QVERIFY(cursor.error().isValid());
        QVERIFY2(cursor.error().text().contains("NO_SUCH"), qPrintable(cursor.error().text()));
        // Rolling back discards both inserts of the second transaction.
        QVERIFY(c.rollback());
    }
};

// QTEST_GUILESS_MAIN runs the cases under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestNativeConnection)
#include "tst_nativeconnection.moc"
