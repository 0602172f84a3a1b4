#pragma once
// A table outside everything a test makes (Qt Core, Sql and Test): on
// PostgreSQL a schema of its own, on MariaDB a database of its own, each
// holding the one-row table keep_me. A hostile script that a test runs must
// leave it standing; it is dropped when it goes out of scope.

#include "TestDataSources.h"

#include <QtSql/QSqlQuery>

namespace swtest {

class SentinelTable
{
public:
    SentinelTable(Source source, const QString &stem)
        : s(source), schema(uniquePrefix(stem) + QStringLiteral("sentinel")), connection(QStringLiteral("sentinel_") + schema)
    {
        db = open(s, connection, &failure);
        if (!db.isOpen())
            return;
        made = exec(s == Source::PostgreSQL ? QStringLiteral("CREATE SCHEMA %1") : QStringLiteral("CREATE DATABASE %1"));
        ready = made && exec(QStringLiteral("CREATE TABLE %1 (id INTEGER)").arg(table()))
                && exec(QStringLiteral("INSERT INTO %1 VALUES (1)").arg(table()));
    }
    ~SentinelTable()
    {
        if (made)
            exec(s == Source::PostgreSQL ? QStringLiteral("DROP SCHEMA %1 CASCADE") : QStringLiteral("DROP DATABASE %1"));
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
    }
    SentinelTable(const SentinelTable &) = delete;
    SentinelTable &operator=(const SentinelTable &) = delete;

    bool isReady() const { return ready; }
    QString error() const { return failure; }
    // The qualified name of the table.
    QString table() const { return schema + QStringLiteral(".keep_me"); }
    // The table is there with its row.
    bool standing()
    {
        QSqlQuery q(db);
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table())) && q.next() && q.value(0).toInt() == 1;
    }

private:
    bool exec(const QString &statement)
    {
        QString sql = statement;
        if (sql.contains(QLatin1String("%1")))
            sql = sql.arg(schema);
        QSqlQuery q(db);
        if (q.exec(sql))
            return true;
        failure = sql + QStringLiteral(": ") + q.lastError().text();
        return false;
    }

    Source s;
    QString schema;
    QString connection;
    QSqlDatabase db;
    QString failure;
    bool made = false;
    bool ready = false;
};

} // namespace swtest

// Declares the sentinel var on source, or ends the test function.
#define SWTEST_SENTINEL(var, source, stem)                                                                    \
    swtest::SentinelTable var(source, stem);                                                                  \
    QVERIFY2(var.isReady(), qPrintable(var.error()))
