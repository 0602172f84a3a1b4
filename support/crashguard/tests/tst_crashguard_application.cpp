/*
 * Tests the Application singleton. The first call of instance fixes the arguments for good, and
 * the program's name points into the same buffer as its full path. homeDir picks USERPROFILE, then
 * HOMEDRIVE with HOMEPATH, then HOME, then the password database. The slots run in declaration
 * order, and instanceKeepsFirstArguments relies on making the process's first call.
 */
#include <QtTest>

#include "Application.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void instanceKeepsFirstArguments();
    void programPath();
    void homeDir_data();
    void homeDir();
};

void TestApplication::instanceKeepsFirstArguments()
{
    char a0[] = "prog", a1[] = "one", a2[] = "two";
    char *argv[] = {a0, a1, a2, nullptr};
    // This must be the process's first call: it makes the object with no arguments. The later call
    // with three arguments gets the same object back, unchanged.
    Application *first = Application::instance(0, nullptr);
    Application *second = Application::instance(3, argv);
    QCOMPARE(second, first);
    QCOMPARE(second->argc(), 0);
    QCOMPARE(second->argv(), static_cast<char **>(nullptr));
}

void TestApplication::programPath()
{
    Application *app = Application::instance();
    const QString path = QString::fromLocal8Bit(app->applicationFilePath());
    QVERIFY(QFileInfo(path).isAbsolute());
    QVERIFY(QFileInfo(path).isExecutable());
    QCOMPARE(QString::fromLocal8Bit(app->applicationName()), QStringLiteral("tst_crashguard_application"));
    const QString dir = QString::fromLocal8Bit(app->applicationDirName());
    QVERIFY(dir.endsWith('/'));
    QCOMPARE(dir + app->applicationName(), path);
    // The name points into the kept path.
    QCOMPARE(app->applicationName(), app->applicationFilePath() + dir.toLocal8Bit().size());
}

void TestApplication::homeDir_data()
{
    // Each variable's value, or "-" for unset; "*" expects the password database's folder.
    QTest::addColumn<QString>("userProfile");
    QTest::addColumn<QString>("homeDrive");
    QTest::addColumn<QString>("homePath");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("expected");

    // A set USERPROFILE wins even when it is empty. HOMEDRIVE and HOMEPATH count only as a pair;
    // otherwise HOME is used.
    QTest::newRow("profile first") << "/p/user" << "C:" << "\\Users\\u" << "/home/u" << "/p/user";
    QTest::newRow("profile set empty") << "" << "C:" << "\\Users\\u" << "/home/u" << "";
    QTest::newRow("drive and path") << "-" << "C:" << "\\Users\\user" << "/home/u" << "C:\\Users\\user";
    QTest::newRow("drive without path") << "-" << "C:" << "-" << "/home/u" << "/home/u";
    QTest::newRow("path without drive") << "-" << "-" << "\\Users\\u" << "/home/u" << "/home/u";
    QTest::newRow("home") << "-" << "-" << "-" << "/home/u" << "/home/u";
    QTest::newRow("password database") << "-" << "-" << "-" << "-" << "*";
}

void TestApplication::homeDir()
{
    QFETCH(QString, userProfile);
    QFETCH(QString, homeDrive);
    QFETCH(QString, homePath);
    QFETCH(QString, home);
    QFETCH(QString, expected);

    const char *names[] = {"USERPROFILE", "HOMEDRIVE", "HOMEPATH", "HOME"};
    const QString values[] = {userProfile, homeDrive, homePath, home};
    QByteArray saved[4];
    bool had[4];
    // Each variable's state is saved so that it can be put back after the call.
    for (int i = 0; i < 4; ++i) {
        had[i] = qEnvironmentVariableIsSet(names[i]);
        saved[i] = qgetenv(names[i]);
        if (values[i] == QLatin1String("-"))
            qunsetenv(names[i]);
        else
            qputenv(names[i], values[i].toLocal8Bit());
    }
    if (expected == QLatin1String("*")) {
        const passwd *pw = getpwuid(getuid());
        QVERIFY(pw);
        expected = QString::fromLocal8Bit(pw->pw_dir);
    }
    const QString result = QString::fromLocal8Bit(Application::homeDir());
    // Restored before the comparison, because a failing QCOMPARE returns from the function and
    // would leave the environment changed for the next row.
    for (int i = 0; i < 4; ++i) {
        if (had[i])
            qputenv(names[i], saved[i]);
        else
            qunsetenv(names[i]);
    }
    QCOMPARE(result, expected);
}

QTEST_APPLESS_MAIN(TestApplication)
#include "tst_crashguard_application.moc"
