// The ODBC connection and its login dialog on the real data sources.
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include "ODBCTestKit.h"
#include "SqlExt.h"

using swtest::Source;
Q_DECLARE_METATYPE(swtest::Source)

class TestODBCLogin : public QObject
{
    Q_OBJECT
private slots:
    void silentLogin_data();
    void silentLogin();
    void failedLoginShowsDialog_data();
    void failedLoginShowsDialog();
    void promptedRowsAndDataSources();
    void unlistedNameTakesFirstEntry();
    void cancelWithoutUser();
    void failureKeepsTheDialogOpen();
    void connectAgainAndAgain();
    void numbersReleased();
    void allNumbersTaken();
    void transactionAfterOpen();
};

void TestODBCLogin::silentLogin_data()
{
    QTest::addColumn<Source>("source");
    QTest::newRow("SQLite") << Source::SQLite;
    QTest::newRow("PostgreSQL") << Source::PostgreSQL;
    QTest::newRow("MariaDB") << Source::MariaDB;
}

void TestODBCLogin::silentLogin()
{
    QFETCH(Source, source);
    SWTEST_REQUIRE_SOURCE(source);
    LoginRecorder login;
    QTODBCConnection c;
    QCOMPARE(c.getConnectionKind(), 4);
    QSignalSpy connected(&c, &QTConnection::signalConnected);
    QSignalSpy errors(&c, &QTConnection::errorMessage);
    QVERIFY(c.doLogin(nullptr, swtest::dsn(source), swtest::user(source), swtest::password(source)));
    QVERIFY(login.seen.isEmpty()); // no dialog without prompts
    QCOMPARE(connected.count(), 1);
    QCOMPARE(errors.count(), 0);
    QVERIFY(c.getIsConnected());
    QVERIFY(!c.getRDBMSName().isEmpty());
    QVERIFY(!c.getRDBMSVersion().isEmpty());
    c.doDisconnect();
    QVERIFY(!c.getIsConnected());
}

void TestODBCLogin::failedLoginShowsDialog_data()
{
    QTest::addColumn<Source>("source");
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("state");
    QTest::newRow("wrong password") << Source::MariaDB << QString() << "not-the-password" << "28000";
    QTest::newRow("unknown data source") << Source::SQLite << "swtest_nosuchsource" << QString() << "IM002";
}

// One silent attempt, then the dialog with every row and the driver's
// error (SQLSTATE, native code) first in its message list; the corrected
// login succeeds and nothing more is reported.
void TestODBCLogin::failedLoginShowsDialog()
{
    QFETCH(Source, source);
    QFETCH(QString, dsn);
    QFETCH(QString, password);
    QFETCH(QString, state);
    SWTEST_REQUIRE_SOURCE(source);
    if (dsn.isEmpty())
        dsn = swtest::dsn(source);
    LoginRecorder login([source](QTODBCLogin *dialog, int) {
        dialog->setDataSourceNameText(swtest::dsn(source));
        dialog->setPasswordText(swtest::password(source));
        return int(QDialog::Accepted);
    });
    QTODBCConnection c;
    QTODBCMessageOutput page; // the output's "ODBC" page
    QObject::connect(&c, &QTConnection::errorMessage, &page, &QTODBCMessageOutput::slotMessage);
    QSignalSpy errors(&c, &QTConnection::errorMessage);
    QVERIFY(c.doLogin(nullptr, dsn, swtest::user(source), password));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(login.seen.size(), 1);
    const LoginSeen &s = login.seen.first();
    QVERIFY(s.dsnShown && s.uidShown && s.pwdShown && !s.driverShown);
    QCOMPARE(s.dsn, dsn);
    QCOMPARE(s.states, QStringList{state});
    QVERIFY(!s.texts.first().isEmpty());
    QCOMPARE(page.rowCount(), 1);
    QCOMPARE(page.item(0, 1)->text(), state);
    QCOMPARE(page.item(0, 2)->text(), s.codes.first());
    if (source == Source::MariaDB)
        QCOMPARE(s.codes.first(), QString("1045"));
    QVERIFY(c.getIsConnected());
}

// Only the prompted rows show; the data sources are listed from the first
// showing on; a cancel returns false and reports nothing.
void TestODBCLogin::promptedRowsAndDataSources()
{
    SWTEST_REQUIRE_SOURCE(Source::SQLite);
    LoginRecorder login;
    QTODBCConnection c;
    c.setPromptPassword(true);
    QSignalSpy errors(&c, &QTConnection::errorMessage);
    QVERIFY(!c.doLogin(nullptr, swtest::dsn(Source::SQLite), QString(), QString()));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(login.seen.size(), 1);
    const LoginSeen &s = login.seen.first();
    QVERIFY(s.pwdShown && !s.dsnShown && !s.uidShown && !s.driverShown);
    QCOMPARE(s.dataSources.value(0), QString());
    for (Source source : {Source::SQLite, Source::PostgreSQL, Source::MariaDB})
        QVERIFY(s.dataSources.contains(swtest::dsn(source)));
    QCOMPARE(s.dsn, swtest::dsn(Source::SQLite));
}

void TestODBCLogin::unlistedNameTakesFirstEntry()
{
    QTODBCLogin dialog(nullptr, sqlext::QSqlEnvironment::instance());
    QComboBox *combo = dialog.getDataSourceCombo();
    const int listed = combo->count();
    dialog.setDataSourceNameText("not_a_listed_source");
    QCOMPARE(combo->count(), listed);
    QCOMPARE(combo->itemText(0), QString("not_a_listed_source"));
    QCOMPARE(dialog.getDataSourceNameText(), QString("not_a_listed_source"));
    // The messages fold out below the rows.
    QVERIFY(dialog.messages->isHidden());
    dialog.getMessagesButton()->toggle();
    QVERIFY(!dialog.messages->isHidden());
    QCOMPARE(dialog.objectName(), QString("QTODBCLogin"));
    QCOMPARE(dialog.windowTitle(), QString("Connect..."));
}

// Where no user can answer, the dialog counts as cancelled: no hang.
void TestODBCLogin::cancelWithoutUser()
{
    QTODBCConnection c;
    QSignalSpy errors(&c, &QTConnection::errorMessage);
    QVERIFY(!c.doLogin(nullptr, "swtest_nosuchsource", QString(), QString()));
    QCOMPARE(errors.count(), 1);
}

// Ok with a wrong data source: the dialog stays open, shows the failure and
// unfolds its list; the corrected name connects from the same showing.
void TestODBCLogin::failureKeepsTheDialogOpen()
{
    SWTEST_REQUIRE_SOURCE(Source::SQLite);
    int resultAfterFailure = -1;
    bool failureShown = false, unfolded = false;
    QString failureText;
    LoginRecorder login([&](QTODBCLogin *dialog, int showing) {
        if (showing > 1)
            return int(QDialog::Rejected);
        dialog->setDataSourceNameText(QStringLiteral("swtest_nosuchsource"));
        dialog->accept();
        resultAfterFailure = dialog->result();
        failureShown = !dialog->getFailureLabel()->isHidden();
        failureText = dialog->getFailureLabel()->text();
        unfolded = dialog->getMessagesButton()->isChecked() && !dialog->messages->isHidden();
        dialog->setDataSourceNameText(swtest::dsn(Source::SQLite));
        dialog->accept();
        return dialog->result();
    });
    QTODBCConnection c;
    c.setPromptDataSourceName(true);
    QSignalSpy errors(&c, &QTConnection::errorMessage);
    QVERIFY(c.doLogin(nullptr, QString(), QString(), QString()));
    QCOMPARE(resultAfterFailure, int(QDialog::Rejected)); // not accepted: still open
    QVERIFY(failureShown);
    QVERIFY2(failureText.startsWith(QLatin1String("Not connected: ")), qPrintable(failureText));
    QVERIFY(unfolded);
    QCOMPARE(login.seen.size(), 1);
    QCOMPARE(errors.count(), 1);
    QVERIFY(c.getIsConnected());
}

// A log-in that is cancelled after a failure can be tried again any number
// of times; each failure is listed in its dialog and counted on the page.
void TestODBCLogin::connectAgainAndAgain()
{
    LoginRecorder login;
    QTODBCConnection c;
    QTODBCMessageOutput page; // the output's "ODBC" page
    QObject::connect(&c, &QTConnection::errorMessage, &page, &QTODBCMessageOutput::slotMessage);
    for (int i = 1; i <= 3; ++i) {
        QVERIFY(!c.doLogin(nullptr, QString(), QString(), QString()));
        QCOMPARE(login.seen.size(), i);
        const LoginSeen &s = login.seen.last();
        QVERIFY(s.dsnShown && s.uidShown && s.pwdShown);
        QCOMPARE(s.texts.size(), 1);
        QCOMPARE(s.texts.last(), QStringLiteral("No data source name given"));
        QCOMPARE(page.getWaitingCount(), i);
    }
}

// Numbers go back when a connection goes: many more than there are numbers
// connect one after another.
void TestODBCLogin::numbersReleased()
{
    SWTEST_REQUIRE_SOURCE(Source::SQLite);
    LoginRecorder login;
    int highest = 0;
    for (int i = 0; i < 130; ++i) {
        QTODBCConnection c;
        QVERIFY2(c.doLogin(nullptr, swtest::dsn(Source::SQLite), QString(), QString()), qPrintable(c.lastError.text()));
        highest = std::max(highest, c.getConnectionNumber());
    }
    QVERIFY(highest <= 2);
    QVERIFY(login.seen.isEmpty());
    QVERIFY(std::none_of(std::begin(QTConnection::used), std::end(QTConnection::used), [](bool b) { return b; }));
}

// All numbers taken: the login fails with the reason, on the dialog's list
// and through errorMessage.
void TestODBCLogin::allNumbersTaken()
{
    bool saved[QTConnection::MaxConnections];
    std::copy(std::begin(QTConnection::used), std::end(QTConnection::used), saved);
    std::fill(std::begin(QTConnection::used), std::end(QTConnection::used), true);
    {
        LoginRecorder login;
        QTODBCConnection c;
        QTODBCMessageOutput page;
        QObject::connect(&c, &QTConnection::errorMessage, &page, &QTODBCMessageOutput::slotMessage);
        QVERIFY(!c.doLogin(nullptr, "swtest_sqlite", QString(), QString()));
        QCOMPARE(c.getConnectionNumber(), 0);
        QCOMPARE(login.seen.size(), 1);
        QVERIFY(login.seen.first().texts.value(0).contains("connection numbers are in use"));
        QCOMPARE(page.rowCount(), 1);
        QVERIFY(page.item(0, 3)->text().contains("connection numbers are in use"));
    }
    std::copy(std::begin(saved), std::end(saved), std::begin(QTConnection::used));
}

// A successful open starts a transaction: work done on it can be rolled back.
void TestODBCLogin::transactionAfterOpen()
{
    SWTEST_REQUIRE_SOURCE(Source::PostgreSQL);
    QTODBCConnection c;
    QVERIFY(c.doLogin(nullptr, swtest::dsn(Source::PostgreSQL), swtest::user(Source::PostgreSQL),
                      swtest::password(Source::PostgreSQL)));
    QSqlDatabase db = c.getSqlDatabase(false, QString());
    QSqlQuery q(db);
    QVERIFY(q.exec("CREATE TABLE login_tx_probe (a INTEGER)"));
    QVERIFY(c.rollback());
    QVERIFY(!q.exec("SELECT a FROM login_tx_probe"));
    QVERIFY(c.rollback());
}

QTEST_MAIN(TestODBCLogin)
#include "tst_odbclogin.moc"
