/*
 * Checks a bash script, named by the SW_USER_DSN_SCRIPT build macro, that adds a SQLite data
 * source called schemawright_sqlite to a user's ODBC configuration. initTestCase points this
 * process's ODBCINI and XDG_DATA_HOME into a temporary folder. Each test later takes the system
 * environment, so the script inherits those values unless a test replaces them: needsTheDriver
 * swaps ODBCINI and ODBCSYSINI, and followsHome removes both and sets HOME. QtTest runs the slots
 * in declaration order, and the first two tests share one odbc.ini: addsWorkingSqliteSource
 * creates the entry and keepsExistingEntry overwrites it.
 */
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QAbstractItemView>
#include <QtTest>

#include "WQBrowser.h"

#include <pwd.h>
#include <unistd.h>

// The first data source that ./run gives a user: scripts/user-dsn.sh run with
// a user configuration and a data folder of our own, never the real ones.
class TestUserDsn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void addsWorkingSqliteSource();
    void keepsExistingEntry();
    void needsTheDriver();
    void followsHome();

private:
    int runScript(const QProcessEnvironment &env, QString *output = nullptr);
    QByteArray userIni() const;

    QTemporaryDir m_dir;
    QString m_ini;
    QString m_data;
};

// Runs once before all tests. m_ini is the user ini that userIni() reads back. m_data is the data
// folder under which the database file is expected.
void TestUserDsn::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_ini = m_dir.filePath(QStringLiteral("odbc.ini"));
    m_data = m_dir.filePath(QStringLiteral("data"));
    // Before any ODBC call of this process: its user configuration is ours.
    qputenv("ODBCINI", m_ini.toLocal8Bit());
    qputenv("XDG_DATA_HOME", m_data.toLocal8Bit());
}

// Standard error is merged into the output, so messages such as the missing-driver notice are
// found in one string. Returns -1 if the script runs past 30 s or crashes; otherwise returns its
// exit code.
int TestUserDsn::runScript(const QProcessEnvironment &env, QString *output)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), {QStringLiteral(SW_USER_DSN_SCRIPT)});
    if (!p.waitForFinished(30000))
        return -1;
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// A missing file and an empty file both give an empty array, so comparisons cannot tell the two
// apart.
QByteArray TestUserDsn::userIni() const
{
    QFile f(m_ini);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestUserDsn::addsWorkingSqliteSource()
{
    // This environment already carries the ODBCINI and XDG_DATA_HOME set in initTestCase, so the
    // script writes into the temporary folder.
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString out;
    QCOMPARE(runScript(env, &out), 0);
    const QString database = m_data + QStringLiteral("/Quorvel/Schemawright/schemawright.db");
    const QByteArray ini = userIni();
    QVERIFY2(ini.contains("[schemawright_sqlite]"), ini.constData());
    QVERIFY2(ini.contains("Database=" + database.toLocal8Bit()), ini.constData());
    QVERIFY2(out.contains(database), qPrintable(out));

    // The browser's "ODBC" tab lists it.
    WQBrowser browser(nullptr);
    QWidget *page = nullptr;
    // The ODBC page is found by its tab text; if several tabs carried that text, the last one
    // would win.
    for (int i = 0; i < browser.count(); ++i)
        if (browser.tabText(i) == QLatin1String("ODBC"))
            page = browser.widget(i);
    QVERIFY(page);
    // The page may itself be a view or may hold views, so every view is searched.
    QList<QAbstractItemView *> views = page->findChildren<QAbstractItemView *>();
    if (auto *v = qobject_cast<QAbstractItemView *>(page))
        views.prepend(v);
    bool listed = false;
    for (QAbstractItemView *v : views) {
        QAbstractItemModel *m = v->model();
        // Searches column 0 from row 0 for an exact display text and stops at one hit; a match in
        // any one view sets listed.
        listed = listed || !m->match(m->index(0, 0), Qt::DisplayRole, QStringLiteral("schemawright_sqlite"), 1,
                                     Qt::MatchExactly).isEmpty();
    }
    QVERIFY(listed);

    // It works: the SQLite file is made on the first connection.
    {
        // A named connection keeps the default connection untouched. db is closed inside this
        // scope so that removeDatabase below finds no QSqlDatabase still using "first".
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("first"));
        db.setDatabaseName(QStringLiteral("schemawright_sqlite"));
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        QVERIFY2(q.exec(QStringLiteral("CREATE TABLE greeting (id INTEGER PRIMARY KEY, text VARCHAR(20))")),
                 qPrintable(q.lastError().text()));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO greeting VALUES (1, 'hello')")));
        QVERIFY(q.exec(QStringLiteral("SELECT text FROM greeting")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("hello"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("first"));
    // A non-empty file shows the database was created by the connection above; followsHome shows
    // that the script makes only the folder.
    QVERIFY(QFileInfo(database).size() > 0);

    // A second run leaves the entry as it is.
    QCOMPARE(runScript(env, &out), 0);
    // Compared byte for byte with the ini written by the first run.
    QCOMPARE(userIni(), ini);
}

void TestUserDsn::keepsExistingEntry()
{
    // This hand-written entry points somewhere else and replaces the ini left by the previous
    // test. The script must report "left as it is" and must not change a byte.
    const QByteArray own = "[schemawright_sqlite]\nDescription=mine\nDriver=SQLite3\nDatabase=/nowhere/mine.db\n";
    {
        QFile f(m_ini);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(own);
    }
    QString out;
    QCOMPARE(runScript(QProcessEnvironment::systemEnvironment(), &out), 0);
    QVERIFY2(out.contains(QLatin1String("left as it is")), qPrintable(out));
    QCOMPARE(userIni(), own);
}

void TestUserDsn::needsTheDriver()
{
    // A system configuration without the SQLite driver: nothing is written.
    QTemporaryDir sys;
    QVERIFY(sys.isValid());
    const QString ini = m_dir.filePath(QStringLiteral("other.ini"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // ODBCSYSINI names a new, empty temporary folder, so no SQLite driver is configured there.
    // ODBCINI names a separate file, so the shared m_ini stays untouched. Exit code 1 and a
    // message naming libsqliteodbc are expected.
    env.insert(QStringLiteral("ODBCSYSINI"), sys.path());
    env.insert(QStringLiteral("ODBCINI"), ini);
    QString out;
    QCOMPARE(runScript(env, &out), 1);
    QVERIFY2(out.contains(QLatin1String("libsqliteodbc")), qPrintable(out));
    // Counts either no file or an empty file as "nothing written".
    QVERIFY(!QFileInfo::exists(ini) || QFileInfo(ini).size() == 0);
}

void TestUserDsn::followsHome()
{
    // Without ODBCINI and XDG_DATA_HOME both files go under $HOME, whatever
    // the password database says the home folder is.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ODBCINI"));
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.insert(QStringLiteral("HOME"), home.path());
    // The home folder from the password database is read so the test can prove that the script
    // follows $HOME instead. The check below requires the two folders to differ; otherwise the
    // test could not tell them apart.
    const passwd *user = getpwuid(getuid());
    QVERIFY(user && user->pw_dir);
    const QString passwdIni = QString::fromLocal8Bit(user->pw_dir) + QStringLiteral("/.odbc.ini");
    QVERIFY(QDir(QString::fromLocal8Bit(user->pw_dir)) != QDir(home.path()));
    // Gives the real home's .odbc.ini bytes, or "(none)" when that file is unreadable. Taken
    // before and after the run, it shows the script wrote nothing there.
    auto passwdState = [&passwdIni] {
        QFile f(passwdIni);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };
    const QByteArray before = passwdState();
    QString out;
    QCOMPARE(runScript(env, &out), 0);
    QCOMPARE(passwdState(), before);
    QFile ini(home.filePath(QStringLiteral(".odbc.ini")));
    QVERIFY2(ini.open(QIODevice::ReadOnly), qPrintable(out));
    const QByteArray text = ini.readAll();
    // Without XDG_DATA_HOME, the XDG rule falls back to $HOME/.local/share, which is where this
    // path places the database.
    const QString database = home.filePath(QStringLiteral(".local/share/Quorvel/Schemawright/schemawright.db"));
    QVERIFY2(text.contains("[schemawright_sqlite]"), text.constData());
    QVERIFY2(text.contains("Database=" + database.toLocal8Bit()), text.constData());
    QVERIFY2(out.contains(ini.fileName()), qPrintable(out));
    // The folder of the data source is made; the file comes with the first connection.
    QVERIFY(QFileInfo(database).dir().exists());
}

QTEST_MAIN(TestUserDsn)
#include "tst_userdsn.moc"
