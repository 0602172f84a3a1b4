// The connection base on the real data sources.
#include "QTConnection.h"
#include "SqlExt.h"
#include "TestDataSources.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

using swtest::Source;
// Registers Source as a metatype so that addColumn<Source> and QFETCH can carry it through the
// data rows of the tests below.
Q_DECLARE_METATYPE(swtest::Source)

class TestQTConnection : public QObject
{
    Q_OBJECT

private slots:
    // Only a bare name counts as plain, even with blanks inside it. Any semicolon, equals sign or
    // brace makes the DSN not plain. So does the file-DSN suffix in any letter case, even when
    // more letters follow it ("evil.dsnx"). Empty text, blank text and a control character are
    // refused too.
    void plainDSN_data()
    {
        QTest::addColumn<QString>("dsn");
        QTest::addColumn<bool>("plain");
        QTest::newRow("name") << "swtest_pg" << true;
        QTest::newRow("blank inside") << "My Data Source" << true;
        QTest::newRow("connection string") << "DRIVER={SQLite3};Database=/tmp/x.db" << false;
        QTest::newRow("semicolon") << "swtest_pg;UID=root" << false;
        QTest::newRow("equals") << "DSN=swtest_pg" << false;
        QTest::newRow("brace") << "{swtest_pg}" << false;
        QTest::newRow("file DSN") << "/tmp/evil.dsn" << false;
        QTest::newRow("file DSN upper case") << "EVIL.DSN" << false;
        QTest::newRow("file DSN inside") << "evil.dsnx" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << "  " << false;
        QTest::newRow("control character") << QString("swtest\npg") << false;
    }
    void plainDSN()
    {
        QFETCH(QString, dsn);
        QFETCH(bool, plain);
        QString why;
        QCOMPARE(QTConnection::isPlainDSN(dsn, &why), plain);
        // The reason is filled exactly when the DSN is refused: it is empty for a plain name and
        // set for every other row.
        QCOMPARE(why.isEmpty(), plain);
    }

    // A DSN that Qt's driver would take as a connection string or a file
    // DSN is refused before anything is opened.
    void refusesConnectionStringDSN_data()
    {
        QTest::addColumn<QString>("form");
        // The %1 becomes a file path inside a temporary folder, so a driver that acted on this
        // text would create that file and the test would see it.
        QTest::newRow("connection string") << "DRIVER=SQLite3;Database=%1";
        QTest::newRow("file DSN") << "%1.dsn";
    }
    void refusesConnectionStringDSN()
    {
        QFETCH(QString, form);
        // The temporary folder and anything in it are removed when dir goes out of scope at the
        // end of the function.
        QTemporaryDir dir;
        const QString file = dir.filePath("created.db");
        const QString dsn = form.arg(file);
        QTConnection c;
        QSignalSpy errors(&c, &QTConnection::errorMessage);
        QSignalSpy connected(&c, &QTConnection::signalConnected);
        QVERIFY(!c.doLogin(nullptr, dsn, QString(), QString()));
        QVERIFY(!c.getIsConnected());
        QCOMPARE(errors.count(), 1);
        // The signal carries a pointer to c.lastError itself, so a receiver reads the same object
        // the connection keeps.
        QCOMPARE(errors.first().first().value<const QSqlError *>(), &c.lastError);
        QCOMPARE(c.lastError.type(), QSqlError::ConnectionError);
        QCOMPARE(connected.count(), 0);
        // The file still not existing shows that no driver ever received the string.
        QVERIFY(!QFile::exists(file));
        // With the flag false, getSqlDatabase hands back the database without opening it, so it
        // must still be closed here.
        QVERIFY(!c.getSqlDatabase(false, QString()).isOpen());
    }

    void setLoginQuotesValues()
    {
        // A named connection keeps this test away from the default connection; it is removed at
        // the end.
        QSqlDatabase db = QSqlDatabase::addDatabase("QODBC", "qtconnection_quote");
        QSqlError error;
        // User and password are wrapped in braces, with any closing brace doubled: "a;b" becomes
        // "{a;b}" and "p}w" becomes "{p}}w}". The plain DSN is stored unchanged.
        QVERIFY(QTConnection::setLogin(db, "swtest_pg", "a;b", "p}w", &error));
        QCOMPARE(db.databaseName(), QStringLiteral("swtest_pg"));
        QCOMPARE(db.userName(), QStringLiteral("{a;b}"));
        QCOMPARE(db.password(), QStringLiteral("{p}}w}"));
        // A DSN with a semicolon is refused with the error filled, and the database name set by
        // the earlier call stays as it was.
        QVERIFY(!QTConnection::setLogin(db, "x;y", "u", "p", &error));
        QVERIFY(error.isValid());
        QCOMPARE(db.databaseName(), QStringLiteral("swtest_pg"));
        // The handle is dropped before removeDatabase so that no copy still refers to the
        // connection when it is removed.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("qtconnection_quote");
    }

    void login_data()
    {
        QTest::addColumn<Source>("source");
        // The dbms column is a prefix checked with startsWith, so "M" accepts any product name
        // beginning with that letter.
        QTest::addColumn<QString>("dbms");
        QTest::newRow("SQLite") << Source::SQLite << "SQLite";
        QTest::newRow("PostgreSQL") << Source::PostgreSQL << "PostgreSQL";
        QTest::newRow("MariaDB") << Source::MariaDB << "M";
    }
    void login()
    {
        QFETCH(Source, source);
        QFETCH(QString, dbms);
        SWTEST_REQUIRE_SOURCE(source);
        QTConnection c;
        QSignalSpy errors(&c, &QTConnection::errorMessage);
        QSignalSpy connected(&c, &QTConnection::signalConnected);
        // On failure, the driver's error text is printed with the failed check.
        QVERIFY2(c.doLogin(nullptr, swtest::dsn(source), swtest::user(source), swtest::password(source)),
                 qPrintable(c.lastError.text()));
        QCOMPARE(errors.count(), 0);
        QCOMPARE(connected.count(), 1);
        QVERIFY(c.getIsConnected());
        QCOMPARE(c.getDSN(), swtest::dsn(source));
        QCOMPARE(c.getUID(), swtest::user(source));
        QVERIFY2(c.getRDBMSName().startsWith(dbms), qPrintable(c.getRDBMSName()));
        QVERIFY2(c.getMajorRDBMSVersion() > 0, qPrintable(c.getRDBMSVersion()));

        // With the flag true, the database is opened as well, under the same connection name the
        // object reports.
        QSqlDatabase db = c.getSqlDatabase(true, QString());
        QVERIFY(db.isOpen());
        QCOMPARE(db.connectionName(), c.getSqlConnectionName());
        QSqlQuery q(db);
        QVERIFY(q.exec("SELECT 1"));
        QVERIFY(q.next());
        // The query is released before the disconnect so no active statement still holds the
        // connection.
        q = QSqlQuery();

        // Disconnected, the flag true opens the database again.
        c.doDisconnect();
        QVERIFY(!c.getIsConnected());
        QVERIFY(!c.getSqlDatabase(false, QString()).isOpen());
        QVERIFY(c.getSqlDatabase(true, QString()).isOpen());
    }

    // An empty dsn or user column is filled in failedLogin with that source's own value, so each
    // row changes one thing at a time. The state column is the SQLSTATE expected in lastError.
    void failedLogin_data()
    {
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("dsn");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("state");
        QTest::newRow("unknown DSN") << Source::SQLite << "swtest_no_such_dsn" << "" << "Secret-42x" << "IM002";
        QTest::newRow("PostgreSQL unknown role") << Source::PostgreSQL << "" << "swg_no_such_role" << "Secret-42x"
                                                 << "08001";
        QTest::newRow("MariaDB wrong password") << Source::MariaDB << "" << "" << "Secret-42x" << "28000";
        // Unquoted, "swtest;" would reach the driver as PWD=swtest and log in.
        QTest::newRow("MariaDB password with semicolon") << Source::MariaDB << "" << "" << "swtest;" << "28000";
    }
    void failedLogin()
    {
        QFETCH(Source, source);
        QFETCH(QString, dsn);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, state);
        SWTEST_REQUIRE_SOURCE(source);
        if (dsn.isEmpty())
            dsn = swtest::dsn(source);
        if (user.isEmpty())
            user = swtest::user(source);
        QTConnection c;
        QSignalSpy errors(&c, &QTConnection::errorMessage);
        QSignalSpy connected(&c, &QTConnection::signalConnected);
        QVERIFY(!c.doLogin(nullptr, dsn, user, password));
        QVERIFY(!c.getIsConnected());
        QCOMPARE(connected.count(), 0);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(c.lastError.type(), QSqlError::ConnectionError);
        QCOMPARE(sqlext::sqlState(c.lastError), state);
        // The password given must never appear in the error text that gets shown or logged.
        QVERIFY(!c.lastError.text().contains(password));
        // After a failed login no product name is known.
        QVERIFY(c.getRDBMSName().isEmpty());
    }

    // A connection has number 0 and no SQL connection name until getDriverHandle first runs. That
    // call hands out a number of at least 1 and keeps it on repeated calls; used[n-1] marks number
    // n as taken. Example: if a gets 3, then b gets 4 and used[2] and used[3] are set. Deleting a
    // clears used[2] and removes its QSqlDatabase connection, and the next connection c gets 3
    // again.
    void connectionNumbers()
    {
        // a is made on the heap so that it can be destroyed in the middle of the test.
        auto *a = new QTConnection;
        QTConnection b;
        QCOMPARE(a->getConnectionNumber(), 0);
        QVERIFY(a->getSqlConnectionName().isEmpty());
        QVERIFY(a->getDriverHandle());
        const int first = a->getConnectionNumber();
        QVERIFY(first >= 1);
        QVERIFY(b.getDriverHandle());
        QCOMPARE(b.getConnectionNumber(), first + 1);
        QVERIFY(b.getDriverHandle());
        QCOMPARE(b.getConnectionNumber(), first + 1);
        QVERIFY(QTConnection::used[first - 1] && QTConnection::used[first]);
        QVERIFY(a->getSqlConnectionName() != b.getSqlConnectionName());
        const QString nameA = a->getSqlConnectionName();
        QVERIFY(QSqlDatabase::contains(nameA));
        delete a;
        QVERIFY(!QTConnection::used[first - 1]);
        QVERIFY(!QSqlDatabase::contains(nameA));
        QTConnection c;
        QVERIFY(c.getDriverHandle());
        QCOMPARE(c.getConnectionNumber(), first);
    }

    // The number table is saved and then marked full. getDriverHandle then fails, the number stays
    // 0, and doLogin refuses with one error whose database text names the cause. The table is
    // copied back afterwards so later tests see the real state.
    void allNumbersTaken()
    {
        bool saved[QTConnection::MaxConnections];
        std::copy(std::begin(QTConnection::used), std::end(QTConnection::used), saved);
        std::fill(std::begin(QTConnection::used), std::end(QTConnection::used), true);
        {
            // The inner block ends c's life before the saved flags are restored.
            QTConnection c;
            QSignalSpy errors(&c, &QTConnection::errorMessage);
            QVERIFY(!c.getDriverHandle());
            QCOMPARE(c.getConnectionNumber(), 0);
            QVERIFY(!c.doLogin(nullptr, "swtest_pg", QString(), QString()));
            QCOMPARE(errors.count(), 1);
            // Said as it is, on the message list's text too.
            QVERIFY(c.lastError.databaseText().contains("connection numbers are in use"));
        }
        std::copy(std::begin(saved), std::end(saved), std::begin(QTConnection::used));
    }

    // addDatabase maps the driver name "QODBC3" to "QODBC", and getSqlDatabase with a connection
    // name returns that named connection rather than the object's own.
    void addDatabaseTakesOldDriverName()
    {
        QTConnection c;
        {
            QSqlDatabase db = c.addDatabase("QODBC3", "qtconnection_old_name");
            QVERIFY(db.isValid());
            QCOMPARE(db.driverName(), QStringLiteral("QODBC"));
            QCOMPARE(c.getSqlDatabase(false, "qtconnection_old_name").connectionName(),
                     QStringLiteral("qtconnection_old_name"));
        }
        // The handles inside the block are gone by now, so the named connection can be removed.
        QSqlDatabase::removeDatabase("qtconnection_old_name");
    }
};

// Runs the tests under a QCoreApplication only, with no GUI application.
QTEST_GUILESS_MAIN(TestQTConnection)
#include "tst_qtconnection.moc"
