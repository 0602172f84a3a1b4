/*
 * Loads rows into PostgreSQL with COPY FROM STDIN on a libpq connection opened beside a psqlODBC
 * connection. open reads host, port, database, login and SSL mode from the ODBC data source and
 * connects. It then checks that both connections report the same database, server start time and
 * user, and copies four session settings from the ODBC session onto the new one. begin, commit,
 * rollback and load all run on m_conn. fail turns a libpq result into m_error, and for COPY errors
 * into m_failedLine.
 */
#include "PgCopyLoader.h"

#include "SqlBlock.h"
#include "SqlExt.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <libpq-fe.h>
#include <sql.h>
#include <odbcinst.h>

#include <array>

namespace {

// An attribute of an ODBC data source (the first of names that is set).
QByteArray attribute(const QByteArray &dsn, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        std::array<char, 1024> value{};
        // This reads key name from the section dsn of odbc.ini. The empty default and the n > 0
        // test make an unset or empty key fall through to the next name. Values are limited to the
        // buffer's 1024 bytes.
        const int n = SQLGetPrivateProfileString(dsn.constData(), name, "", value.data(), int(value.size()), "odbc.ini");
        if (n > 0 && value[0] != '\0')
            return QByteArray(value.data());
    }
    return {};
}

// What tells a server and database apart, and the session settings that
// convert a value's text.
constexpr const char *kIdentity
    = "SELECT current_database(), CAST(pg_postmaster_start_time() AS text), current_user";
// Read with current_setting on the ODBC side and written with set_config on the libpq side, using
// the same index on both sides.
constexpr const char *kSettings[] = {"TimeZone", "DateStyle", "IntervalStyle", "search_path"};

QString resultText(const PGresult *result, int row, int column)
{
    // The length is passed explicitly rather than left to a search for a terminating zero.
    return QString::fromUtf8(PQgetvalue(result, row, column), PQgetlength(result, row, column));
}

} // namespace

std::unique_ptr<PgCopyLoader> PgCopyLoader::open(const QSqlDatabase &db, const QString &dsn, const QString &uid,
                                                 const QString &pwd, QString *why)
{
    QString driver;
    if (!sqlext::getInfoString(db.driver(), sqlext::InfoDriverName, &driver)
        || !driver.contains(QLatin1String("psqlodbc"), Qt::CaseInsensitive)) {
        *why = QStringLiteral("the driver is not psqlODBC");
        return nullptr;
    }
    const QByteArray source = dsn.toUtf8();
    const QByteArray host = attribute(source, {"Servername", "Server"});
    const QByteArray port = attribute(source, {"Port"});
    const QByteArray database = attribute(source, {"Database"});
    // A login given to open wins; otherwise the data source's Username or UID is used.
    const QByteArray user = uid.isEmpty() ? attribute(source, {"Username", "UID"}) : uid.toUtf8();
    QByteArray password = pwd.isEmpty() ? attribute(source, {"Password", "PWD"}) : pwd.toUtf8();
    const QByteArray sslmode = attribute(source, {"SSLmode", "SSLMode"});

    std::vector<const char *> keys, values;
    const std::pair<const char *, const QByteArray *> given[] = {{"host", &host},         {"port", &port},
                                                                 {"dbname", &database},   {"user", &user},
                                                                 {"password", &password}, {"sslmode", &sslmode}};
    // Empty attributes are left out, so libpq uses its own defaults for them.
    for (const auto &[key, value] : given)
        if (!value->isEmpty()) {
            keys.push_back(key);
            values.push_back(value->constData());
        }
    keys.push_back("client_encoding");
    values.push_back("UTF8");
    keys.push_back("application_name");
    values.push_back("Schemawright copier");
    // PQconnectdbParams needs both arrays null-terminated. An expand_dbname of 0 keeps dbname a
    // plain name, not a connection string.
    keys.push_back(nullptr);
    values.push_back(nullptr);
    pg_conn *conn = PQconnectdbParams(keys.data(), values.data(), 0);
    // The password bytes are zeroed once PQconnectdbParams has returned.
    password.fill('\0');
    // The loader is made before the status check, so its destructor calls PQfinish on every early
    // return, including a failed connection.
    std::unique_ptr<PgCopyLoader> loader(new PgCopyLoader(conn));
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        *why = conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QStringLiteral("out of memory");
        return nullptr;
    }

    // The same server and database, and the same conversions.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    QString settingsQuery = QStringLiteral("SELECT ");
    for (const char *setting : kSettings)
        settingsQuery += QStringLiteral("current_setting('%1'), ").arg(QLatin1String(setting));
    // Chopping removes the last ", ", giving "SELECT current_setting('TimeZone'), ...,
    // current_setting('search_path')".
    settingsQuery.chop(2);
    if (!q.exec(QString::fromLatin1(kIdentity)) || !q.next()) {
        *why = QStringLiteral("the data source's connection does not tell its server");
        return nullptr;
    }
    QStringList identity{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    QStringList settings;
    if (!q.exec(settingsQuery) || !q.next()) {
        *why = QStringLiteral("the data source's connection does not tell its settings");
        return nullptr;
    }
    for (int i = 0; i < int(std::size(kSettings)); ++i)
        settings << q.value(i).toString();
    q.finish();

    PGresult *r = PQexec(conn, kIdentity);
    // All three texts must match: the database, the server's start time and the user.
    const bool same = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && resultText(r, 0, 0) == identity.at(0)
                      && resultText(r, 0, 1) == identity.at(1) && resultText(r, 0, 2) == identity.at(2);
    PQclear(r);
    if (!same) {
        *why = QStringLiteral("libpq reaches another server, database or user");
        return nullptr;
    }
    for (int i = 0; i < int(std::size(kSettings)); ++i) {
        const QByteArray value = settings.at(i).toUtf8();
        const char *parameters[] = {kSettings[i], value.constData()};
        // With is_local false the value lasts for the session, not just one transaction. Values
        // are bound parameters, so they need no quoting.
        r = PQexecParams(conn, "SELECT set_config($1, $2, false)", 2, nullptr, parameters, nullptr, nullptr, 0);
        const bool set = PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        if (!set) {
            *why = QStringLiteral("the setting %1 is not taken: %2")
                       .arg(QLatin1String(kSettings[i]), QString::fromUtf8(PQerrorMessage(conn)).trimmed());
            return nullptr;
        }
    }
    return loader;
}

PgCopyLoader::PgCopyLoader(pg_conn *connection)
    : m_conn(connection)
{
}

PgCopyLoader::~PgCopyLoader()
{
    if (m_conn)
        PQfinish(m_conn);
}

void PgCopyLoader::fail(const void *result, const QString &fallback)
{
    const PGresult *r = static_cast<const PGresult *>(result);
    QString text;
    QString state;
    m_failedLine = -1;
    if (r) {
        text = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
        const QString detail = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_DETAIL));
        if (!detail.isEmpty())
            text += QLatin1Char(' ') + detail;
        state = QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
        // "COPY t, line 3" or "COPY t, line 3, column c: ...".
        const QString context = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_CONTEXT));
        const qsizetype at = context.indexOf(QLatin1String(", line "));
        if (context.startsWith(QLatin1String("COPY ")) && at > 0) {
            qsizetype end = at + 7;
            while (end < context.size() && context.at(end).isDigit())
                ++end;
            bool ok = false;
            const int line = context.mid(at + 7, end - at - 7).toInt(&ok);
            if (ok)
                m_failedLine = line;
        }
    }
    // Fallbacks in order: the connection's last message, then the caller's text.
    if (text.isEmpty())
        text = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
    if (text.isEmpty())
        text = fallback;
    m_error = QSqlError(QString(), text, QSqlError::StatementError, state);
}

bool PgCopyLoader::run(const char *sql)
{
    PGresult *r = PQexec(m_conn, sql);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok)
        fail(r, QString::fromLatin1(sql));
    PQclear(r);
    return ok;
}

bool PgCopyLoader::begin() { return run("BEGIN"); }
bool PgCopyLoader::commit()
{
    // A transaction that failed ends in a rollback, reported by COMMIT.
    PGresult *r = PQexec(m_conn, "COMMIT");
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    // COMMIT on a failed transaction returns command OK but with the status ROLLBACK, so the
    // status text is checked too.
    if (ok && QByteArray(PQcmdStatus(r)) == "ROLLBACK") {
        ok = false;
        m_error = QSqlError(QString(), QStringLiteral("the transaction was rolled back"), QSqlError::TransactionError);
    } else if (!ok) {
        fail(r, QStringLiteral("COMMIT"));
    }
    PQclear(r);
    return ok;
}
bool PgCopyLoader::rollback() { return run("ROLLBACK"); }

bool PgCopyLoader::load(const QString &statement, const std::string &data)
{
    m_failedLine = -1;
    PGresult *r = PQexec(m_conn, statement.toUtf8().constData());
    // Only the COPY_IN state means the server is waiting for the rows.
    if (PQresultStatus(r) != PGRES_COPY_IN) {
        fail(r, statement);
        PQclear(r);
        return false;
    }
    PQclear(r);
    // In pieces: libpq buffers what it is given whole.
    constexpr std::size_t piece = std::size_t(1) << 20;
    bool sent = true;
    // Pieces of 1 MiB each; 2.5 MiB goes in three calls. Sending stops at the first call that does
    // not return 1.
    for (std::size_t at = 0; sent && at < data.size(); at += piece)
        sent = PQputCopyData(m_conn, data.data() + at, int(std::min(piece, data.size() - at))) == 1;
    // A non-null message makes the server fail the COPY, so rows not fully sent are never
    // committed.
    if (PQputCopyEnd(m_conn, sent ? nullptr : "the rows could not be sent") != 1) {
        fail(nullptr, QStringLiteral("COPY"));
        return false;
    }
    bool ok = true;
    // Results are drained until null so the connection is ready for the next command, but only the
    // first error is kept.
    while ((r = PQgetResult(m_conn)) != nullptr) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK && ok) {
            fail(r, statement);
            ok = false;
        }
        PQclear(r);
    }
    return ok;
}

