#pragma once
// The shared test kit (Qt Core and Test only). Every test includes it, first
// thing or through another kit header:
// - settings isolation: HOME and the XDG folders of the process point into
//   the build tree (tests/home/<test>) before main runs, so no test reads or
//   writes the user's settings; isolateSettings() also turns on Qt's test
//   mode and fails when the settings file would land outside the build tree;
// - failOnConnectWarnings(): any "QObject::connect" warning fails the test
//   function (call it in init());
// - uniquePrefix(stem): a prefix for database objects that no other test
//   run (or test function) shares;
// - ScopedEnv: an environment variable set (or unset) for a scope.

#include <QtCore/QAtomicInt>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>
#include <QtTest/QTest>

#include <unistd.h>

#ifndef SW_TEST_HOME
#error "SW_TEST_HOME is set by sw_add_test (cmake/Schemawright.cmake)"
#endif

namespace swtest {

// The private home folder of this test program.
inline QString testHome() { return QStringLiteral(SW_TEST_HOME); }

namespace detail {
inline bool pointHomeIntoBuildTree()
{
    // Set already by CTest, or by the test that started this process (which
    // may have given it a home of its own).
    if (!qgetenv("SW_TEST_HOME").isEmpty())
        return true;
    const QByteArray home = QByteArrayLiteral(SW_TEST_HOME);
    QDir().mkpath(QString::fromLocal8Bit(home + "/config"));
    qputenv("SW_TEST_HOME", home);
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/config");
    qputenv("XDG_DATA_HOME", home + "/data");
    qputenv("XDG_CACHE_HOME", home + "/cache");
    qputenv("XDG_STATE_HOME", home + "/state");
    return true;
}
inline const bool homeInBuildTree = pointHomeIntoBuildTree();
} // namespace detail

// Settings of the test stay under testHome(); fails the test otherwise.
inline void isolateSettings()
{
    QStandardPaths::setTestModeEnabled(true);
    const QString file = QSettings().fileName();
    QVERIFY2(file.startsWith(testHome() + QLatin1Char('/')),
             qPrintable(QStringLiteral("settings outside the build tree: ") + file));
}

// Fails the current test function on any "QObject::connect" warning (a
// connection by text that did not connect, or a bad argument).
inline void failOnConnectWarnings()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^ScriptedPrompts: unanswered")));
}

// "<stem>_<pid>_<n>_" in lower case: names of tables, views and other
// database objects start with it, so parallel runs never meet.
inline QString uniquePrefix(const QString &stem)
{
    static QAtomicInt counter;
    return QStringLiteral("%1_%2_%3_").arg(stem.toLower()).arg(qint64(::getpid())).arg(counter.fetchAndAddOrdered(1) + 1);
}

// Sets an environment variable (a null value unsets it) until the end of
// the scope, then puts back what was there.
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const QByteArray &value) : name(name), old(qgetenv(name)), had(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (had)
            qputenv(name, old);
        else
            qunsetenv(name);
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *name;
    QByteArray old;
    bool had;
};

} // namespace swtest
