// Every case of the Firebird suite on the Firebird test server of ./test,
// through Firebird's console client as a user would run the script: in a
// database of its own, the create part, then the drop part, after which the
// database holds no object of its own again. Firebird 3 refuses columns of
// the BLR blob type (it keeps that sub-type for itself), and the shared
// procedure case is written for PostgreSQL: those two are left out.
#include "DialectSuite.h"
#include "DocTestKit.h"
#include "FBCases.h"

#include "MVCContainer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <memory>

namespace {

const QStringList notOnFirebird = {"view_and_procedure", "fb_blr_type"};

// The console client on the test server: each run one process, the
// password through the environment only.
struct Client {
    QString port;
    QString user;
    QString password;
    QString folder;

    static Client fromEnvironment()
    {
        return {qEnvironmentVariable("SW_FB_PORT"), qEnvironmentVariable("SW_FB_USER"),
                qEnvironmentVariable("SW_FB_PASSWORD"), qEnvironmentVariable("SW_FB_DIR")};
    }
    bool ready() const { return !port.isEmpty() && !user.isEmpty() && !password.isEmpty() && !folder.isEmpty(); }
    QString database(const QString &file) const { return QStringLiteral("127.0.0.1/%1:%2/%3").arg(port, folder, file); }

    // Runs the script (stopping at its first failing statement); false with
    // the client's output in *output when a statement failed.
    bool run(const QString &script, const QString &database, QString *output) const
    {
        QProcess isql;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ISC_USER"), user);
        env.insert(QStringLiteral("ISC_PASSWORD"), password);
        env.remove(QStringLiteral("FIREBIRD"));
        isql.setProcessEnvironment(env);
        isql.setProcessChannelMode(QProcess::MergedChannels);
        QStringList args{QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-ch"), QStringLiteral("UTF8")};
        if (!database.isEmpty())
            args << database;
        isql.start(QStringLiteral("isql-fb"), args);
        if (!isql.waitForStarted(30000)) {
            *output = QStringLiteral("isql-fb does not start: ") + isql.errorString();
            return false;
        }
        isql.write(script.toUtf8());
        isql.closeWriteChannel();
        isql.waitForFinished(300000);
        *output = QString::fromUtf8(isql.readAll());
        return isql.exitStatus() == QProcess::NormalExit && isql.exitCode() == 0
               && !output->contains(QLatin1String("Statement failed"));
    }
};

// The objects of the database's own (tables, views, procedures,
// generators, triggers, domains, functions).
const char *const ownObjects =
    "SET HEADING OFF;\nSELECT 'OWN=' || ("
    "(SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0)"
    " + (SELECT COUNT(*) FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0)"
    " + (SELECT COUNT(*) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0)"
    " + (SELECT COUNT(*) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0)"
    " + (SELECT COUNT(*) FROM RDB$FIELDS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$FIELD_NAME NOT STARTING WITH 'RDB$')"
    " + (SELECT COUNT(*) FROM RDB$FUNCTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0)"
    ") FROM RDB$DATABASE;\n";

int ownCount(const QString &output)
{
    const qsizetype at = output.indexOf(QLatin1String("OWN="));
    if (at < 0)
        return -1;
    bool ok = false;
    const int n = output.mid(at + 4).section(QLatin1Char('\n'), 0, 0).trimmed().toInt(&ok);
    return ok ? n : -1;
}

} // namespace

class TestFBServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { swtest::failOnConnectWarnings(); }
    void createThenDrop_data();
    void createThenDrop();

private:
    MVCContainer workspace{nullptr};
    Client client;
};

void TestFBServer::initTestCase()
{
    swtest::isolateSettings();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("FB"));
    client = Client::fromEnvironment();
    QVERIFY2(client.ready(), "no Firebird test server in the environment (SW_FB_PORT, SW_FB_USER, SW_FB_PASSWORD, "
                             "SW_FB_DIR): run ./test");
}

void TestFBServer::createThenDrop_data()
{
    QTest::addColumn<int>("index");
    const QList<swtest::cases::Case> all = swtest::suiteCases();
    for (int i = 0; i < all.size(); ++i)
        if (!notOnFirebird.contains(QLatin1String(all.at(i).name)))
            QTest::newRow(all.at(i).name) << i;
}

void TestFBServer::createThenDrop()
{
    QFETCH(int, index);
    const swtest::cases::Case c = swtest::suiteCases().at(index);
    std::unique_ptr<PMModel> m(swtest::newModel(QStringLiteral("FB"), &workspace));
    QVERIFY(m);
    m->setName(QStringLiteral("shop"));
    c.build(m.get());
    QVERIFY2(!QTest::currentTestFailed(), c.shows);
    // The parts as the whole script has them.
    m->getCreateOption() |= PMModel::WholeScript;
    const QString create = m->getSQLHeader() + m->getSQLCreate(false);
    const QString drop = m->getSQLDrop(false);
    m->getCreateOption() &= ~unsigned(PMModel::WholeScript);

    const QString file = QStringLiteral("%1_%2.fdb").arg(QLatin1String(c.name)).arg(QCoreApplication::applicationPid());
    const QString database = client.database(file);
    QString output;
    QVERIFY2(client.run(QStringLiteral("CREATE DATABASE '%1' DEFAULT CHARACTER SET UTF8;\n").arg(database), QString(), &output),
             qPrintable(output));
    struct Dropped {
        const Client &client;
        QString database;
        ~Dropped()
        {
            QString ignored;
            client.run(QStringLiteral("DROP DATABASE;\n"), database, &ignored);
        }
    } dropped{client, database};

    QVERIFY2(client.run(create, database, &output), qPrintable(output + QStringLiteral("\n--- in:\n") + create));
    QVERIFY2(client.run(QLatin1String(ownObjects), database, &output), qPrintable(output));
    QVERIFY2(ownCount(output) > 0, qPrintable(output));
    QVERIFY2(client.run(drop, database, &output), qPrintable(output + QStringLiteral("\n--- in:\n") + drop));
    QVERIFY2(client.run(QLatin1String(ownObjects), database, &output), qPrintable(output));
    QCOMPARE(ownCount(output), 0);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestFBServer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fbserver.moc"
