#pragma once
// Rows into PostgreSQL by COPY FROM STDIN on a libpq connection of its own
// to the server a psqlODBC connection is on, logged on as that connection
// is and with its session settings that convert values (time zone, date
// and interval styles, search path). The rows go in COPY's text form.

#include <QtCore/QString>
#include <QtCore/QStringView>
#include <QtSql/QSqlError>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QSqlDatabase;
struct pg_conn;

namespace sqlext {
class SqlBlock;
}

class PgCopyLoader
{
public:
    // A loader beside db when its driver is psqlODBC and libpq reaches the
    // same server and database with the data source's attributes and the
    // login (uid and pwd; the data source's own where empty); null
    // otherwise, with why (which never holds the password).
    static std::unique_ptr<PgCopyLoader> open(const QSqlDatabase &db, const QString &dsn, const QString &uid,
                                              const QString &pwd, QString *why);
    ~PgCopyLoader();
    PgCopyLoader(const PgCopyLoader &) = delete;
    PgCopyLoader &operator=(const PgCopyLoader &) = delete;

    bool begin();
    bool commit();
    bool rollback();
    // Runs statement ("COPY t ( columns ) FROM STDIN") on data, rows in
    // COPY's text form. After a failure failedLine() is the line of data
    // (from 1) the server named, or -1.
    bool copy(const QString &statement, const std::string &data);
    int failedLine() const { return m_failedLine; }
    QSqlError error() const { return m_error; }

    // Rows first .. first + count - 1 of block in COPY's text form, a
    // field per entry of columnOf (the block column of its values).
    static void appendRows(std::string &out, const sqlext::SqlBlock &block, const std::vector<int> &columnOf, int first,
                           int count);
    // A text as one field of COPY's text form (UTF-8, escaped).
    static void appendText(std::string &out, QStringView text);

private:
    explicit PgCopyLoader(pg_conn *connection);
    bool run(const char *sql);
    void fail(const void *result, const QString &fallback);

    pg_conn *m_conn;
    QSqlError m_error;
    int m_failedLine = -1;
};
