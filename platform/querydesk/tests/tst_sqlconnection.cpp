// Projects' data-source connections: settings in the file, login, errors.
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

    void ownsItsConnection()
    {
        QPointer<QTConnection> c = new QTConnection;
        {
            SQLConnection project(c, nullptr, "project");
            QCOMPARE(project.getConnection(), c.data());
        }
        QVERIFY(c.isNull());
    }

    void connectRelaysErrors()
    {
        SQLConnection project(new QTConnection, nullptr, "project");
        QSignalSpy errors(&project, &SQLConnection::errorMessage);
        project.setDSN("DRIVER=SQLite3;Database=/tmp/swg_never.db");
        project.slotConnect(nullptr);
        QVERIFY(!project.getConnection()->getIsConnected());
        QCOMPARE(errors.count(), 1);
        QVERIFY(!QFile::exists("/tmp/swg_never.db"));
    }

    void connectAndDisconnect()
    {
        const Source s = Source::MariaDB;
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
        project.setPWD("wrong");
        project.slotConnect(nullptr);
        QVERIFY(!project.getConnection()->getIsConnected());
        QCOMPARE(errors.count(), 1);
        QCOMPARE(sqlext::sqlState(*errors.first().first().value<const QSqlError *>()), QStringLiteral("28000"));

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
