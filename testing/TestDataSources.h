#pragma once
// The test data sources that ./test prepares: an SQLite file, a PostgreSQL
// and a MariaDB server, each reached through unixODBC by a DSN named in the
// environment. Under ./test (SW_TEST_REQUIRE_SERVERS set) a missing source
// fails the test; a plain ctest run without them skips.

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtCore/QString>
#include <QtTest/QTest>

#include "TestKit.h"

#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace swtest {

// Under ./test every test process has an SQLite file of its own, so that
// programs run at once (or copies of one) never wait on each other's lock.
// Before main, the process copies the ODBC configuration ($ODBCSYSINI) into
// $SW_TEST_HOME/odbc/<pid> with the SQLite source's Database set to a new
// file there, and uses that copy; the programs it starts inherit it. The
// folder goes at exit (and, left by a process that died, at the next start).
// False when there is nothing to copy.
inline bool useOwnSqliteFile()
{
    namespace fs = std::filesystem;
    const char *home = std::getenv("SW_TEST_HOME");
    const char *shared = std::getenv("ODBCSYSINI");
    const char *dsn = std::getenv("SW_TEST_DSN_SQLITE");
    if (!home || !*home || !shared || !*shared || !dsn || !*dsn)
        return false;
    const fs::path root = fs::path(home) / "odbc";
    if (std::string(shared).rfind(root.string() + "/", 0) == 0)
        return true; // started by a test process, whose copy it shares
    std::error_code error;
    for (const fs::directory_entry &entry : fs::directory_iterator(root, error)) {
        const pid_t pid = pid_t(std::atol(entry.path().filename().c_str()));
        if (pid > 0 && kill(pid, 0) != 0 && errno == ESRCH)
            fs::remove_all(entry.path(), error);
    }
    static const fs::path own = root / std::to_string(getpid());
    std::ifstream sources(fs::path(shared) / "odbc.ini");
    fs::remove_all(own, error);
    if (!sources || !fs::create_directories(own, error)
        || !fs::copy_file(fs::path(shared) / "odbcinst.ini", own / "odbcinst.ini", error))
        return false;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(own, ignored);
    });
    std::ofstream out(own / "odbc.ini");
    const std::string section = std::string("[") + dsn + "]";
    bool inSection = false;
    for (std::string line; std::getline(sources, line);) {
        if (!line.empty() && line.front() == '[')
            inSection = line == section;
        else if (inSection && line.rfind("Database=", 0) == 0)
            line = "Database=" + (own / "sqlite.db").string();
        out << line << '\n';
    }
    out.close();
    return out && setenv("ODBCSYSINI", own.c_str(), 1) == 0;
}

inline const bool ownSqliteFile = useOwnSqliteFile();

enum class Source { SQLite, PostgreSQL, MariaDB };

inline const char *sourceName(Source s)
{
    switch (s) {
    case Source::SQLite: return "SQLite";
    case Source::PostgreSQL: return "PostgreSQL";
    case Source::MariaDB: return "MariaDB";
    }
    return "?";
}

inline QString envText(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

// The DSN name of a source, empty when ./test did not prepare it.
inline QString dsn(Source s)
{
    switch (s) {
    case Source::SQLite: return envText("SW_TEST_DSN_SQLITE");
    case Source::PostgreSQL: return envText("SW_TEST_DSN_PG");
    case Source::MariaDB: return envText("SW_TEST_DSN_MARIADB");
    }
    return {};
}

inline QString user(Source s) { return s == Source::SQLite ? QString() : envText("SW_TEST_DB_USER"); }
inline QString password(Source s) { return s == Source::SQLite ? QString() : envText("SW_TEST_DB_PASSWORD"); }

// The Kerberos libraries under psqlODBC register error tables that are never
// freed, and the SQLite driver keeps state of its own. A test that loads and
// unloads the drivers more than once calls this first: with the drivers kept
// loaded they load once, and the leak report names the libraries that
// cmake/lsan.supp suppresses (not an unloaded, unknown module).
inline void keepOdbcDriversLoaded()
{
    dlopen("/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so", RTLD_NOW | RTLD_NODELETE);
    dlopen("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", RTLD_NOW | RTLD_NODELETE);
}

inline bool serversRequired() { return !qgetenv("SW_TEST_REQUIRE_SERVERS").isEmpty(); }

// Opens a QODBC connection named connectionName on the source. Returns an
// invalid database and records why in *why on failure.
inline QSqlDatabase open(Source s, const QString &connectionName, QString *why = nullptr)
{
    const QString name = dsn(s);
    if (name.isEmpty()) {
        if (why) *why = QStringLiteral("no DSN for %1 in the environment (run ./test)").arg(QLatin1String(sourceName(s)));
        return {};
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName);
    db.setDatabaseName(name);
    db.setUserName(user(s));
    db.setPassword(password(s));
    if (!db.open()) {
        if (why) *why = QStringLiteral("cannot open %1: %2").arg(name, db.lastError().text());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        return {};
    }
    return db;
}

} // namespace swtest

// Opens the source into db or ends the test function: a failure under
// ./test, a skip elsewhere.
#define SWTEST_OPEN(db, source, connectionName)                                       \
    do {                                                                              \
        QString why_;                                                                 \
        db = swtest::open(source, connectionName, &why_);                             \
        if (!db.isValid()) {                                                          \
            if (swtest::serversRequired() || !swtest::dsn(source).isEmpty())          \
                QFAIL(qPrintable(why_));                                              \
            QSKIP(qPrintable(why_));                                                  \
        }                                                                             \
    } while (0)

// Ends the test function when the source is not prepared: a failure under
// ./test, a skip elsewhere.
#define SWTEST_REQUIRE_SOURCE(source)                                                       \
    do {                                                                                    \
        if (swtest::dsn(source).isEmpty()) {                                                \
            if (swtest::serversRequired())                                                  \
                QFAIL("no DSN for the source in the environment");                          \
            QSKIP("no DSN for the source in the environment (run ./test)");                 \
        }                                                                                   \
    } while (0)
