// Saved passwords: kept in the desktop's secret store (./test runs a private
// one) and never in a file; where no store can be reached nothing is saved
// and the user is told (the same tests, run with no D-Bus session).
#include <QDomDocument>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "DFPrompts.h"

#include "FileKit.h"
#include "ODBCTestKit.h"
#include "WQPasswordStore.h"
#include "WQProject.h"
#include "WQWorkspace.h"

using swtest::Source;
using WQPasswordStore::Result;

namespace {
// Only a non-empty value of SW_TEST_NO_SECRET_STORE counts. Under it, the tests expect the
// no-store results instead of skipping, so the same test functions cover both the store and the
// no-store runs.
bool withoutStore() { return !qgetenv("SW_TEST_NO_SECRET_STORE").isEmpty(); }
} // namespace


// Answers "Save changes?" with Discard; every other question as the widget prompts do.
class DiscardChanges : public docframe::WidgetPrompts
{
public:
    // Installs this object as the process-wide prompts. The destructor resets them, so the
    // instance has to outlive every test that can ask "Save changes?".
    DiscardChanges() { docframe::Prompts::setPrompts(this); }
    ~DiscardChanges() override { docframe::Prompts::reset(); }
    QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton) override
    {
        // Only a question whose text begins with "Save changes" is answered with Discard. Every
        // other question goes to the widget prompts with the caller's buttons and default
        // unchanged.
        if (text.startsWith(QLatin1String("Save changes")))
            return QMessageBox::Discard;
        return WidgetPrompts::question(parent, title, text, buttons, defaultButton);
    }
};

class TestPasswordStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void storeRoundTrip();
    void projectKeepsPassword();
};

// Runs once, before any test function.
void TestPasswordStore::initTestCase()
{
    // Test mode sends standard locations to test folders, so the store and project files touch no
    // user data.
    QStandardPaths::setTestModeEnabled(true);
    // Static, so the prompt override stays installed from here until the process exits, across
    // both test functions.
    static DiscardChanges discard;
}

void TestPasswordStore::storeRoundTrip()
{
    // The key is made from the project file and the data source. A different source for the same
    // file gives a different key, which is checked below as NotFound.
    const QString key = WQPasswordStore::keyFor("/tmp/store-test.prj", "swtest_mariadb");
    QString why, password;
    const Result written = WQPasswordStore::write(key, "s3cret;{x}", &why);
    // Without a store: the write reports NoStore and gives a reason, and the read also reports
    // NoStore and leaves the password empty.
    if (withoutStore()) {
        QCOMPARE(written, Result::NoStore);
        QVERIFY(!why.isEmpty());
        QCOMPARE(WQPasswordStore::read(key, &password), Result::NoStore);
        QVERIFY(password.isEmpty());
        return;
    }
    // An unreachable store skips the test only when ./test did not set SW_TEST_SECRET_STORE. With
    // it set, the comparison below fails instead.
    if (written == Result::NoStore && qEnvironmentVariableIsEmpty("SW_TEST_SECRET_STORE"))
        QSKIP("no secret store (run ./test)");
    QCOMPARE(written, Result::Ok);
    QCOMPARE(WQPasswordStore::read(key, &password), Result::Ok);
    QCOMPARE(password, QString("s3cret;{x}"));
    // Keyed by file and data source.
    QCOMPARE(WQPasswordStore::read(WQPasswordStore::keyFor("/tmp/store-test.prj", "swtest_pg"), &password),
             Result::NotFound);
    // Removing the entry makes the next read report NotFound rather than an empty password.
    QCOMPARE(WQPasswordStore::remove(key), Result::Ok);
    QCOMPARE(WQPasswordStore::read(key, &password), Result::NotFound);
}

// A project that saves its password: after a log-in and a save the next
// opening connects without asking; the file never holds the password.
void TestPasswordStore::projectKeepsPassword()
{
    SWTEST_REQUIRE_SOURCE(Source::MariaDB);
    const bool haveStore = !withoutStore();
    // A probe write decides the case up front: an unreachable store fails under ./test and skips
    // elsewhere.
    if (haveStore && WQPasswordStore::write("probe", "x") != Result::Ok) {
        if (!qEnvironmentVariableIsEmpty("SW_TEST_SECRET_STORE"))
            QFAIL("the secret store of ./test is not reachable");
        QSKIP("no secret store (run ./test)");
    }
    QTemporaryDir dir;
    const QString prj = dir.path() + "/saved.prj";
    const QString pwd = swtest::password(Source::MariaDB);
    {
        LoginRecorder login;
        WQWorkspace ws(nullptr, nullptr);
        WQProject *p = ws.openProject(QString());
        // With a store, connecting and saving emit no general message. Without one, the first
        // message is a WARNING saying the password was not saved.
        QSignalSpy general(p, SIGNAL(signalMessageGeneral(QString,QString)));
        p->setFileName(prj);
        p->setDSN(swtest::dsn(Source::MariaDB));
        p->setUID(swtest::user(Source::MariaDB));
        p->setSavePassword(true);
        p->setPWD(pwd);
        p->slotConnect(nullptr);
        QVERIFY(p->getConnection()->getIsConnected());
        // The save writes the project file. The assertions that follow show that the password
        // stays out of that file.
        QVERIFY(p->slotSave());
        if (haveStore) {
            QCOMPARE(general.size(), 0);
        } else {
            QVERIFY(general.size() >= 1);
            QCOMPARE(general.first().at(0).toString(), QString("WARNING"));
            QVERIFY(general.first().at(1).toString().contains("was not saved"));
        }
    }
    const QByteArray file = readAll(prj);
    QDomDocument doc;
    QVERIFY(doc.setContent(file));
    const QDomNamedNodeMap stored = doc.documentElement().firstChildElement("Properties").attributes();
    QStringList names;
    for (int i = 0; i < stored.count(); ++i)
        names << stored.item(i).nodeName();
    // Sorted, because the order of the attributes in the DOM map is not something the comparison
    // can rely on.
    names.sort();
    // Exactly these four attributes: none of them holds the password.
    QCOMPARE(names, (QStringList{"AutoConnect", "DataSourceName", "SavePassword", "UserID"}));
    QCOMPARE(doc.documentElement().firstChildElement("Properties").attribute("SavePassword"), QString("1"));

    LoginRecorder login; // cancels
    WQWorkspace ws(nullptr, nullptr);
    // Opened from the file alone, the project has no password, so the connection can only succeed
    // through the store.
    WQProject *p = ws.openProject(prj);
    QVERIFY(p);
    QVERIFY(p->getPWD().isEmpty());
    p->slotConnect(nullptr);
    if (haveStore) {
        QVERIFY(p->getConnection()->getIsConnected());
        QVERIFY(login.seen.isEmpty());
        // Unticked: the stored password goes.
        p->setSavePassword(false);
        QString left;
        QCOMPARE(WQPasswordStore::read(WQPasswordStore::keyFor(prj, swtest::dsn(Source::MariaDB)), &left),
                 Result::NotFound);
    } else {
        // Nothing saved: the login asks.
        QVERIFY(!p->getConnection()->getIsConnected());
        QCOMPARE(login.seen.size(), 1);
        // The single login prompt carries SQLSTATE 28000, the class for invalid authorization. The
        // connection was tried without a password.
        QCOMPARE(login.seen.first().states.value(0), QString("28000"));
    }
}

QTEST_MAIN(TestPasswordStore)
#include "tst_passwordstore.moc"
