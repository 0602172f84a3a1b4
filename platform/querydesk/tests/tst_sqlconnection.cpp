// Projects' data-source connections: settings in the file, login, errors.
#include "NativeFirebird.h"
#include "QTConnection.h"
#include "SQLConnection.h"
#include "SqlExt.h"
#include "TestDataSources.h"

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

using swtest::Source;

class TestSQLConnection : public QObject
{
    Q_OBJECT

private slots:
    // Writes a project with its password and the save-password flag set, then reads it into a
    // fresh object. Every setting comes back except the password, which never reaches the file.
    void settingsRoundTripWithoutPassword()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("p.prj");
        {
            SQLConnection project(new QTConnection, nullptr, "project");
            project.setDSN("swtest_pg");
            project.setUID("swtest");
            project.setPWD("Secret-42x");
            project.setSavePassword(true);
            project.setAutoConnect(true);
            QVERIFY(project.getModified());
            QVERIFY(project.doDataWrite(file));
        }
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.contains("swtest_pg"));
        QVERIFY(!text.contains("Secret-42x"));

        SQLConnection again(new QTConnection, nullptr, "project");
        QVERIFY(again.doDataRead(file));
        QCOMPARE(again.getDSN(), QStringLiteral("swtest_pg"));
        QCOMPARE(again.getUID(), QStringLiteral("swtest"));
        QVERIFY(again.getSavePassword());
        QVERIFY(again.getAutoConnect());
        QVERIFY(again.getPWD().isEmpty());
    }

    // A native source is kept in the file beside the name (never the
    // password), comes back as it was and is what the login opens; an
    // ODBC project writes none of its attributes.
    void nativeSourceRoundTrip()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("fb.prj");
        const QString odbcFile = dir.filePath("odbc.prj");
        // Uses the live test database when one is available; otherwise a made-up host, port and
        // non-ASCII database path that must survive the round trip.
        QTNativeSource source = swtest::firebird::available() ? swtest::firebird::testDatabase() : QTNativeSource();
        if (!source.isNative()) {
            source.host = QStringLiteral("127.0.0.1");
            source.port = 3050;
            source.database = QString::fromUtf8("/srv/db/Größe.fdb");
        }
        source.characterSet = QStringLiteral("UTF8");
        {
            SQLConnection project(new QTConnection, nullptr, "project");
            project.setNativeSource(source);
            project.setUID("SYSDBA");
            project.setPWD("Secret-42x");
            project.setSavePassword(true);
            // Setting a native source also sets the DSN to the source's name.
            QCOMPARE(project.getDSN(), source.name());
            QVERIFY(project.doDataWrite(file));
            SQLConnection odbc(new QTConnection, nullptr, "project");
            odbc.setDSN("swtest_pg");
            QVERIFY(odbc.doDataWrite(odbcFile));
        }
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.contains("DataSourceKind=\"Firebird\""));
        QVERIFY(!text.contains("Secret-42x"));
        QFile o(odbcFile);
        QVERIFY(o.open(QIODevice::ReadOnly));
        const QByteArray odbcText = o.readAll();
        // Each attribute is checked on its own, so a failure names it.
        for (const char *attribute : {"DataSourceKind", "Host=", "Port=", "Database=", "CharacterSet"})
            QVERIFY2(!odbcText.contains(attribute), attribute);

        SQLConnection again(new QTConnection, nullptr, "project");
        QVERIFY(again.doDataRead(file));
        QVERIFY(again.getNativeSource() == source);
        QCOMPARE(again.getDSN(), source.name());
        QCOMPARE(again.getUID(), QStringLiteral("SYSDBA"));
        QVERIFY(again.getPWD().isEmpty());
        // The login part needs a running Firebird server; without one the test ends here and
        // passes.
        if (!swtest::firebird::available())
            return;
        again.setUID(swtest::firebird::user());
        again.setPWD(swtest::firebird::password());
        // The credentials come from the test environment because the password was not stored. The
        // connection must report Firebird as its RDBMS and keep the DSN.
        again.slotConnect(nullptr);
        QVERIFY2(again.getConnection()->getIsConnected(), qPrintable(again.getConnection()->lastError.text()));
        QCOMPARE(again.getConnection()->getRDBMSName(), QStringLiteral("Firebird"));
        QCOMPARE(again.getDSN(), source.name());
    }

    void ownsItsConnection()
    {
        // The QPointer turns null when the connection object is deleted, which is how the test
        // observes ownership.
        QPointer<QTConnection> c = new QTConnection;
        {
            SQLConnection project(c, nullptr, "project");
            QCOMPARE(project.getConnection(), c.data());
        }
        // Destroying the project must have deleted the connection handed to it.
        QVERIFY(c.isNull());
    }

    void connectRelaysErrors()
    {
        SQLConnection project(new QTConnection, nullptr, "project");
        QSignalSpy errors(&project, &SQLConnection::errorMessage);
        // An SQLite connection string naming a file that does not exist. The failed open must emit
        // exactly one error and must not create the file.
        project.setDSN("DRIVER=SQLite3;Database=/tmp/swg_never.db");
        project.slotConnect(nullptr);
        QVERIFY(!project.getConnection()->getIsConnected());
        QCOMPARE(errors.count(), 1);
        QVERIFY(!QFile::exists("/tmp/swg_never.db"));
    }

    void connectAndDisconnect()
    {
        const Source s = Source::MariaDB;
        // Without a MariaDB DSN the test fails when servers are required and is skipped otherwise.
        if (swtest::dsn(s).isEmpty()) {
            if (swtest::serversRequired())
                QFAIL("no MariaDB DSN in the environment");
            QSKIP("no MariaDB DSN in the environment (run ./test)");
        }
        SQLConnection project(new QTConnection, nullptr, "project");
        QSignalSpy errors(&project, &SQLConnection::errorMessage);
        QSignalSpy connected(&project, &SQLConnection::signalConnected);
        project.setDSN(swtest::dsn(s));
        project.setUID(swtest::user(s));
        // A wrong password first: the connect fails, one error is relayed, and its SQL state is
        // read from the QSqlError pointer carried by the signal.
        project.setPWD("wrong");
        project.slotConnect(nullptr);
        QVERIFY(!project.getConnection()->getIsConnected());
        QCOMPARE(errors.count(), 1);
        QCOMPARE(sqlext::sqlState(*errors.first().first().value<const QSqlError *>()), QStringLiteral("28000"));

        // The right password on the same project then connects and emits signalConnected once, and
        // the disconnect closes the connection.
        project.setPWD(swtest::password(s));
        project.slotConnect(nullptr);
        QVERIFY(project.getConnection()->getIsConnected());
        QCOMPARE(connected.count(), 1);
        project.slotDisconnect();
        QVERIFY(!project.getConnection()->getIsConnected());
    }
};

QTEST_MAIN(TestSQLConnection)
#include "tst_sqlconnection.moc"
