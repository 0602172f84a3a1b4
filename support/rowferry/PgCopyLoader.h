#pragma once
// Rows into PostgreSQL by COPY FROM STDIN on a libpq connection of its own
// to the server a psqlODBC connection is on, logged on as that connection
// is and with its session settings that convert values (time zone, date
// and interval styles, search path). The rows go in COPY's text form.

#include "RowStreamLoader.h"

#include <memory>

class QSqlDatabase;
struct pg_conn;

class PgCopyLoader : public RowStreamLoader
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
    // statement: "COPY t ( columns ) FROM STDIN".
    bool load(const QString &statement, const std::string &data) override;

private:
    explicit PgCopyLoader(pg_conn *connection);
    bool run(const char *sql);
    void fail(const void *result, const QString &fallback);

    pg_conn *m_conn;
};
