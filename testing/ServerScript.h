#pragma once
// Scripts on the test servers of ./test, each in a database of its own
// (Qt Core, Sql and Test, qztools):
// - splitStatements(script, source): the statements of a script, cut by
//   the rule of the source's dialect as the program's SQL files cut them
//   (qztools' ScriptSplitter; its users link qztools);
// - PrivateDatabase: on PostgreSQL a schema of its own (first on the search
//   path), on MariaDB a database of its own (the connection's), on SQLite
//   a file of its own, named from uniquePrefix; dropped (and the connection
//   removed) when it goes out of scope, so also when the test fails. run()
//   executes a script statement by statement and names the statement that
//   failed with the server's message;
// - SWTEST_PRIVATE_DATABASE(var, source, stem): makes one or fails the test
//   function: a server that is missing or cannot be reached is a failure,
//   never a skip (the tests carry the "server" label instead).

#include "ScriptSplitter.h"
#include "TestDataSources.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtSql/QSqlQuery>

#include <optional>

namespace swtest {

// The SQL dialect whose client rule cuts the scripts run on a source.
inline QString dialectOf(Source source)
{
    switch (source) {
    case Source::PostgreSQL: return QStringLiteral("PG/SQL");
    case Source::MariaDB: return QStringLiteral("MY/SQL");
    case Source::SQLite: break;
    }
    return QStringLiteral("SQLite");
}

// The statements of a script as the program's SQL files cut them for the
// source; *error (when given) says where a script cannot be cut.
inline QStringList splitStatements(const QString &script, Source source, QString *error = nullptr)
{
    QStringList statements;
    for (const qzwidgets::ScriptStatement &s :
         qzwidgets::ScriptSplitter::split(script, qzwidgets::ScriptRule::forDialect(dialectOf(source)), error))
        statements << s.text;
    return statements;
}

class PrivateDatabase
{
public:
    // Connects to the source and makes the private schema, database or
    // file; error() says why when that failed.
    PrivateDatabase(Source source, const QString &stem)
        : s(source), privateName(uniquePrefix(stem).chopped(1)), connection(QStringLiteral("private_") + privateName)
    {
        if (source == Source::SQLite)
            openSQLiteFile();
        else
            openServer();
    }
    ~PrivateDatabase()
    {
        const QString failure = drop();
        if (!failure.isEmpty())
            QTest::qFail(qPrintable(failure), __FILE__, __LINE__);
    }
    PrivateDatabase(const PrivateDatabase &) = delete;
    PrivateDatabase &operator=(const PrivateDatabase &) = delete;

    bool isOpen() const { return ready && db.isOpen(); }
    QString error() const { return failure; }
    Source source() const { return s; }
    // The schema (PostgreSQL), database (MariaDB) or file name (SQLite).
    QString name() const { return privateName; }
    QString fileName() const { return sqliteFile; }
    QSqlDatabase database() const { return db; }

    // Runs the statements of script in order; stops at the first that
    // fails and says which in *why.
    bool run(const QString &script, QString *why)
    {
        QString cut;
        const QStringList statements = splitStatements(script, s, &cut);
        if (!cut.isEmpty()) {
            *why = QStringLiteral("the script cannot be cut into statements for %1: %2").arg(QLatin1String(sourceName(s)), cut);
            return false;
        }
        for (qsizetype i = 0; i < statements.size(); ++i) {
            QSqlQuery q(db);
            if (!q.exec(statements.at(i))) {
                *why = QStringLiteral("statement %1 of %2 failed on %3: %4\n%5")
                           .arg(i + 1)
                           .arg(statements.size())
                           .arg(QLatin1String(sourceName(s)), q.lastError().text(), statements.at(i));
                return false;
            }
        }
        return true;
    }

    // Drops the private schema, database or file and closes the
    // connections (done by the destructor); the failure, empty when none.
    QString drop()
    {
        QString why;
        ready = false;
        const bool shared = db.connectionName() == admin.connectionName();
        release(db, !shared);
        if (made && admin.isOpen()) {
            why = exec(admin, s == Source::PostgreSQL ? QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(privateName)
                                                      : QStringLiteral("DROP DATABASE `%1`").arg(privateName));
        }
        made = false;
        release(admin, true);
        if (!sqliteFile.isEmpty() && QFile::exists(sqliteFile) && !QFile::remove(sqliteFile) && why.isEmpty())
            why = QStringLiteral("cannot remove ") + sqliteFile;
        sqliteFile.clear();
        return why.isEmpty() ? QString() : QStringLiteral("dropping %1 on %2: %3").arg(privateName, QLatin1String(sourceName(s)), why);
    }

private:
    // The statement's error text, empty when it ran.
    static QString exec(const QSqlDatabase &on, const QString &statement)
    {
        QSqlQuery q(on);
        return q.exec(statement) ? QString() : q.lastError().text() + QStringLiteral(" (") + statement + QLatin1Char(')');
    }

    static void release(QSqlDatabase &handle, bool remove)
    {
        const QString name = handle.connectionName();
        if (remove && handle.isValid())
            handle.close();
        handle = QSqlDatabase();
        if (remove && !name.isEmpty())
            QSqlDatabase::removeDatabase(name);
    }

    // A connection through the source's DSN with its database replaced.
    QSqlDatabase connectTo(const QString &database)
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connection);
        c.setDatabaseName(QStringLiteral("%1;Database=%2").arg(dsn(s), database));
        c.setUserName(user(s));
        c.setPassword(password(s));
        if (!c.open())
            failure = QStringLiteral("cannot open %1 on %2: %3").arg(database, dsn(s), c.lastError().text());
        return c;
    }

    // PostgreSQL: a schema first on the search path of the one connection.
    // MariaDB: a database, made on one connection and used on a second
    // that names it (the ODBC driver misreads USE).
    void openServer()
    {
        admin = open(s, connection + QStringLiteral("_admin"), &failure);
        if (!admin.isValid())
            return;
        failure = exec(admin, s == Source::PostgreSQL
                                  ? QStringLiteral("CREATE SCHEMA \"%1\"").arg(privateName)
                                  : QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(privateName));
        if (!failure.isEmpty())
            return;
        made = true;
        if (s == Source::PostgreSQL) {
            db = admin;
            failure = exec(db, QStringLiteral("SET search_path TO \"%1\"").arg(privateName));
        } else {
            db = connectTo(privateName);
        }
        ready = failure.isEmpty();
    }

    // A file of its own in the test's home.
    void openSQLiteFile()
    {
        if (dsn(s).isEmpty()) {
            failure = QStringLiteral("no DSN for SQLite in the environment (run ./test)");
            return;
        }
        sqliteFile = testHome() + QLatin1Char('/') + privateName + QStringLiteral(".db");
        QFile::remove(sqliteFile);
        db = connectTo(sqliteFile);
        ready = failure.isEmpty();
    }

    Source s;
    QString privateName;
    QString connection;
    QString sqliteFile;
    QSqlDatabase admin; // makes and drops the schema or database
    QSqlDatabase db;    // runs the scripts
    QString failure;
    bool made = false;  // a schema or database to drop
    bool ready = false; // made and in use
};

} // namespace swtest

// Declares the private database var on source, or ends the test function
// with a failure (a missing server is never skipped).
#define SWTEST_PRIVATE_DATABASE(var, source, stem)                                   \
    swtest::PrivateDatabase var(source, stem);                                       \
    QVERIFY2(var.isOpen(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(swtest::sourceName(source)), var.error())))

// Runs script in the private database db or fails the test function.
#define SWTEST_RUN_SCRIPT(db, script)                                                \
    do {                                                                             \
        QString why_;                                                                \
        QVERIFY2((db).run(script, &why_), qPrintable(why_));                         \
    } while (0)
