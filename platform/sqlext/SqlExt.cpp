/*
 * Extends Qt's SQL module on ODBC connections by working directly on the connection and statement
 * handles that Qt's ODBC driver exposes. It turns diagnostic records into QSqlError values coded
 * "SQLSTATE:native", tests connections, lists data sources and driver information, and sends texts
 * as UTF-8 bytes where the driver needs it. It also runs the catalogue calls and worksheet
 * listings, and provides a text cursor. Every catalogue call runs on a Statement of its own, which
 * fetches each column as text through readValue and hands the rows to a callback. One lazily made
 * ODBC 3 environment serves connectError and getDataSources until QSqlEnvironment::reset frees it.
 * Drivers other than ODBC fall back to DriverInformation or, in Cursor, to a QSqlQuery.
 */
#include "SqlExt.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QProcess>
#include <QtCore/QSet>
#include <QtCore/QSettings>
#include <QtCore/QStringDecoder>
#include <QtCore/QStandardPaths>
#include <QtCore/QVarLengthArray>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlRecord>
#include <QtSql/QSqlResult>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <cstring>

// The texts are copied between QString and SQLWCHAR buffers with memcpy and reinterpret_cast,
// which only holds when SQLWCHAR is a two-byte unit.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC with UTF-16 SQLWCHAR expected");

namespace sqlext {

namespace {

using WText = QVarLengthArray<SQLWCHAR, 128>;

// The copy ends with a terminator, so one buffer serves both SQL_NTS and explicit-length
// arguments; "ab" gives three units.
WText toW(const QString &s)
{
    WText w(s.size() + 1);
    std::memcpy(w.data(), s.utf16(), size_t(s.size()) * sizeof(SQLWCHAR));
    w[s.size()] = 0;
    return w;
}

// n counts UTF-16 units, not bytes, so callers divide ODBC byte lengths by sizeof(SQLWCHAR) first.
QString fromW(const SQLWCHAR *w, qsizetype n)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(w), n);
}

// A catalogue argument: null when empty ("any").
struct Arg {
    // ptr() and len() agree on every call: a null pointer goes with length 0, and the terminated
    // copy goes with SQL_NTS.
    explicit Arg(const QString &s) : null(s.isEmpty()), text(toW(s)) {}
    SQLWCHAR *ptr() { return null ? nullptr : text.data(); }
    SQLSMALLINT len() const { return null ? 0 : SQL_NTS; }
    bool null;
    WText text;
};

// Returns null for an invalid variant or one that holds any other type, so a handle of another
// kind is never cast to SQLHANDLE.
SQLHANDLE handleOf(const QVariant &h)
{
    if (!h.isValid() || h.metaType() != QMetaType::fromType<SQLHANDLE>())
        return nullptr;
    return *static_cast<const SQLHANDLE *>(h.constData());
}

// A null result means the driver is not Qt's ODBC driver or is closed; the callers take that as
// the sign to use their fallback.
SQLHANDLE dbcOf(const QSqlDriver *driver)
{
    if (!isOdbc(driver) || !driver->isOpen())
        return nullptr;
    return handleOf(driver->handle());
}

// Record numbers start at 1. The loop ends at the first call that does not succeed (SQL_NO_DATA
// after the last record) or after 63 records. A null handle gives an empty list.
QList<Diagnostic> readDiagnostics(SQLSMALLINT type, SQLHANDLE handle)
{
    QList<Diagnostic> out;
    if (!handle)
        return out;
    for (SQLSMALLINT i = 1; i < 64; ++i) {
        SQLWCHAR state[6] = {0};
        SQLINTEGER native = 0;
        QVarLengthArray<SQLWCHAR, 512> msg(512);
        SQLSMALLINT len = 0;
        SQLRETURN r = SQLGetDiagRecW(type, handle, i, state, &native, msg.data(), SQLSMALLINT(msg.size()), &len);
        // A message longer than the buffer comes back truncated with len set to its full length,
        // so the buffer grows to len + 1 units and the same record is read again.
        if (r == SQL_SUCCESS_WITH_INFO && len >= msg.size()) {
            msg.resize(len + 1);
            r = SQLGetDiagRecW(type, handle, i, state, &native, msg.data(), SQLSMALLINT(msg.size()), &len);
        }
        if (!SQL_SUCCEEDED(r))
            break;
        Diagnostic d;
        // An SQLSTATE is always five characters, so exactly five units are taken.
        d.state = fromW(state, 5);
        d.nativeCode = native;
        // The clamp keeps a negative len, or one beyond the buffer, from reading outside it.
        d.text = fromW(msg.data(), std::clamp<qsizetype>(len, 0, msg.size() - 1));
        out.append(d);
    }
    return out;
}

// The one static handle, shared by environmentHandle, which fills it, and QSqlEnvironment::reset,
// which frees and empties it.
SQLHENV &environmentSlot()
{
    static SQLHENV env = SQL_NULL_HENV;
    return env;
}

// Allocates the environment on first use and sets ODBC 3 behaviour before anything else uses it.
// When allocation fails the slot stays empty, so the next call tries again.
SQLHENV environmentHandle()
{
    SQLHENV &env = environmentSlot();
    if (env == SQL_NULL_HENV) {
        SQLHENV e = SQL_NULL_HENV;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &e)))
            return SQL_NULL_HENV;
        SQLSetEnvAttr(e, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        env = e;
    }
    return env;
}

// Reads one column of the fetched row as text into *out: a null text for
// SQL NULL, an empty one for an empty value. The call's result on failure.
SQLRETURN readValue(SQLHSTMT h, SQLUSMALLINT column, QString *out)
{
    *out = QString();
    bool gotData = false;
    for (;;) {
        SQLWCHAR buf[1024];
        SQLLEN ind = 0;
        // Repeated SQLGetData calls on the same column return the value in pieces, and SQL_NO_DATA
        // follows the last piece.
        const SQLRETURN r = SQLGetData(h, column, SQL_C_WCHAR, buf, sizeof(buf), &ind);
        if (r == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(r))
            return r;
        if (ind == SQL_NULL_DATA) {
            *out = QString();
            return SQL_SUCCESS;
        }
        gotData = true;
        // The driver writes a terminator into the last unit, so a full piece holds 1023 units.
        const qsizetype room = qsizetype(sizeof(buf) / sizeof(SQLWCHAR)) - 1;
        // A truncated piece reports the bytes still remaining, or SQL_NO_TOTAL. A 3000-unit value
        // reports 6000, then 3954, then 1908 bytes, and is appended as 1023 + 1023 + 954 units.
        if (ind == SQL_NO_TOTAL || ind / qsizetype(sizeof(SQLWCHAR)) > room) {
            out->append(fromW(buf, room));
            continue;
        }
        out->append(fromW(buf, ind / qsizetype(sizeof(SQLWCHAR))));
        break;
    }
    if (gotData && out->isNull())
        *out = QLatin1String("");
    return SQL_SUCCESS;
}

// A statement of our own on a connection handle; every column is read as
// text, in column order (not every driver allows another order).
class Statement
{
public:
    // When allocation fails, the connection's records are kept so that error() can report them. A
    // null dbc leaves the handle null with no records.
    explicit Statement(SQLHANDLE dbc)
    {
        if (dbc && !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &m_h))) {
            m_dbcError = readDiagnostics(SQL_HANDLE_DBC, dbc);
            m_h = SQL_NULL_HSTMT;
        }
    }
    // Freeing the handle also closes any result still open on it.
    ~Statement()
    {
        if (m_h)
            SQLFreeHandle(SQL_HANDLE_STMT, m_h);
    }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    SQLHSTMT handle() const { return m_h; }
    bool valid() const { return m_h != SQL_NULL_HSTMT; }

    // Checks the result of the catalogue call; records the error.
    bool ok(SQLRETURN r, const char *what)
    {
        // SQL_NO_DATA counts as success, since a call that matches nothing may return it instead
        // of an empty result.
        if (SQL_SUCCEEDED(r) || r == SQL_NO_DATA)
            return true;
        m_error = makeError(QString::fromLatin1(what), readDiagnostics(SQL_HANDLE_STMT, m_h),
                            QSqlError::StatementError);
        return false;
    }

    // Fetches the next row into texts (null for SQL NULL).
    bool fetch()
    {
        // The column count is asked once, before the first fetch, and kept for the rest of the
        // result; -1 means not yet known.
        if (m_columns < 0) {
            SQLSMALLINT n = 0;
            SQLNumResultCols(m_h, &n);
            m_columns = n;
        }
        const SQLRETURN r = SQLFetch(m_h);
        if (r == SQL_NO_DATA)
            return false;
        // An error ends the rows like the end of data does, but it is recorded for error().
        if (!SQL_SUCCEEDED(r)) {
            ok(r, "Unable to fetch the catalogue row");
            return false;
        }
        // m_row is resized per row, so row() always has one entry per result column.
        m_row.resize(m_columns);
        for (int c = 0; c < m_columns; ++c)
            m_row[c] = readText(SQLUSMALLINT(c + 1));
        return true;
    }

    // Columns are 1-based as in ODBC; a column past the result's end reads as a null text, so
    // optional trailing columns need no count check.
    QString text(int column) const { return column >= 1 && column <= m_row.size() ? m_row[column - 1] : QString(); }
    // The trimmed text is read as an integer; NULL, empty or non-numeric text gives missing. " 3 "
    // gives 3.
    int number(int column, int missing) const
    {
        bool ok = false;
        const int v = text(column).trimmed().toInt(&ok);
        return ok ? v : missing;
    }
    QStringList row() const { return QStringList(m_row.begin(), m_row.end()); }
    int columns() const { return m_columns; }

    // The column names of the result set.
    QStringList headers() const
    {
        QStringList out;
        SQLSMALLINT n = 0;
        // The count is asked again here instead of using m_columns, so the headers can be read
        // before the first fetch.
        SQLNumResultCols(m_h, &n);
        for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(n); ++c) {
            SQLWCHAR buf[256] = {0};
            SQLSMALLINT len = 0, type = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            SQLDescribeColW(m_h, c, buf, SQLSMALLINT(sizeof(buf) / sizeof(SQLWCHAR)), &len, &type, &size, &digits,
                            &nullable);
            // len is the full name length, which can exceed the 255 units that fit, so it is
            // capped.
            out.append(fromW(buf, std::min<qsizetype>(len, qsizetype(sizeof(buf) / sizeof(SQLWCHAR)) - 1)));
        }
        return out;
    }

    // A statement that could not be allocated reports the connection's records as a connection
    // error; otherwise the last recorded statement error, or none.
    QSqlError error() const
    {
        if (!valid())
            return makeError(QStringLiteral("Unable to allocate a statement"), m_dbcError,
                             QSqlError::ConnectionError);
        return m_error;
    }

private:
    QString readText(SQLUSMALLINT column)
    {
        QString out;
        readValue(m_h, column, &out);
        return out;
    }

    SQLHSTMT m_h = SQL_NULL_HSTMT;
    int m_columns = -1;
    QList<QString> m_row;
    QList<Diagnostic> m_dbcError;
    QSqlError m_error;
};

QSqlError noConnection()
{
    return QSqlError(QStringLiteral("No open ODBC connection"), QString(), QSqlError::ConnectionError);
}

// The error argument is optional everywhere; null means the caller does not want it.
void setError(QSqlError *error, const QSqlError &e)
{
    if (error)
        *error = e;
}

// Escapes the wildcards of a search-pattern argument with the driver's
// escape character, so that a name matches itself only.
QString escapePattern(SQLHANDLE dbc, const QString &name)
{
    // An empty name stays empty, so Arg still passes it as null.
    if (name.isEmpty())
        return name;
    SQLWCHAR buf[8] = {0};
    SQLSMALLINT len = 0;
    // A driver that reports no escape character gets the name unchanged, wildcards included.
    if (!SQL_SUCCEEDED(SQLGetInfoW(dbc, SQL_SEARCH_PATTERN_ESCAPE, buf, sizeof(buf), &len)) || len <= 0)
        return name;
    // The answer's length is in bytes.
    const QString esc = fromW(buf, len / qsizetype(sizeof(SQLWCHAR)));
    if (esc.isEmpty())
        return name;
    QString out;
    out.reserve(name.size() * 2);
    for (const QChar c : name) {
        // With escape "\", the name "my_t%" becomes "my\_t\%", and the escape character itself is
        // doubled.
        if (c == QLatin1Char('_') || c == QLatin1Char('%') || QString(c) == esc)
            out += esc;
        out += c;
    }
    return out;
}

// Keyed by both the driver and its connection handle, so a connection reopened with a new handle
// is probed again.
struct ProbeKey {
    const void *driver;
    const void *dbc;
    bool operator==(const ProbeKey &o) const { return driver == o.driver && dbc == o.dbc; }
};
// Found by argument-dependent lookup when ProbeKey is used as a QHash key.
size_t qHash(const ProbeKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.driver, k.dbc);
}

} // namespace

// Matches by class name through Qt's meta-object system, so subclasses of the ODBC driver count
// too.
bool isOdbc(const QSqlDriver *driver)
{
    return driver && driver->inherits("QODBCDriver");
}

// --- Errors -----------------------------------------------------------------

// ODBC 3 SQLSTATE for the ODBC 2 states that drivers still give on
// environments of that version.
static QString odbc3State(const QString &state)
{
    // Fixed renames from ODBC 2 to ODBC 3 states.
    static const QHash<QString, QString> map = {
        {QStringLiteral("S0001"), QStringLiteral("42S01")}, {QStringLiteral("S0002"), QStringLiteral("42S02")},
        {QStringLiteral("S0011"), QStringLiteral("42S11")}, {QStringLiteral("S0012"), QStringLiteral("42S12")},
        {QStringLiteral("S0021"), QStringLiteral("42S21")}, {QStringLiteral("S0022"), QStringLiteral("42S22")},
        {QStringLiteral("37000"), QStringLiteral("42000")}, {QStringLiteral("22005"), QStringLiteral("22018")},
        {QStringLiteral("S1C00"), QStringLiteral("HYC00")}, {QStringLiteral("S1T00"), QStringLiteral("HYT00")},
        {QStringLiteral("70100"), QStringLiteral("HY018")}, {QStringLiteral("22003"), QStringLiteral("22003")}};
    const auto it = map.constFind(state);
    if (it != map.constEnd())
        return it.value();
    // Any other S1 state keeps its last three characters: S1009 becomes HY009.
    if (state.startsWith(QLatin1String("S1")))
        return QLatin1String("HY") + state.mid(2);
    // Every other state is passed through unchanged.
    return state;
}

// The code is "STATE:native" from the first record with a non-blank state, so records [("42S02",
// 208)] give "42S02:208". Without such a record, the first record's native code is used with an
// empty state; no records at all give an empty code.
QSqlError makeError(const QString &driverText, const QList<Diagnostic> &records, QSqlError::ErrorType type)
{
    QString state;
    int native = records.isEmpty() ? -1 : records.first().nativeCode;
    QStringList texts;
    for (const Diagnostic &d : records) {
        if (state.isEmpty() && !d.state.trimmed().isEmpty()) {
            state = odbc3State(d.state);
            native = d.nativeCode;
        }
        // Repeated message texts are dropped, and the rest are joined with single spaces as the
        // database text.
        if (!d.text.isEmpty() && !texts.contains(d.text))
            texts.append(d.text);
    }
    QString code;
    if (!state.isEmpty() || native != -1)
        code = state + QLatin1Char(':') + QString::number(native);
    return QSqlError(driverText, texts.join(QLatin1Char(' ')), type, code);
}

// Reverses makeError's coding. A code without a colon counts as a state only when it has five
// characters and is not a number: "HY000" gives "HY000", "12345" gives nothing.
QString sqlState(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    const qsizetype colon = code.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        return code.left(colon);
    bool numeric = false;
    code.toLongLong(&numeric);
    return code.size() == 5 && !numeric ? code : QString();
}

// Takes the part after the colon, or the whole code; "42S02:" and any non-integer give -1.
int nativeCode(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    const qsizetype colon = code.indexOf(QLatin1Char(':'));
    bool ok = false;
    const int v = (colon >= 0 ? code.mid(colon + 1) : code).toInt(&ok);
    return ok ? v : -1;
}

// At most eight names are copied. Null key names are stored as the text "NULL", the same as
// ForeignKeyReader does, so keys made either way compare alike.
QSqlForeignKey QSqlForeignKey::make(const QStringList &names, int keySequence, int updateRule, int deleteRule,
                                    const QString &nameFK, const QString &namePK)
{
    QSqlForeignKey k;
    for (int i = 0; i < 8 && i < names.size(); ++i)
        k.m_v[i] = names.at(i);
    k.m_seq = keySequence;
    k.m_update = updateRule;
    k.m_delete = deleteRule;
    k.m_nameFK = nameFK.isNull() ? QStringLiteral("NULL") : nameFK;
    k.m_namePK = namePK.isNull() ? QStringLiteral("NULL") : namePK;
    return k;
}

// Qt's error text is kept, but the records are read again from the query's own statement handle to
// get the "SQLSTATE:native" code. The error comes back unchanged when there is no error, the
// driver is not ODBC, or the handle has no records left.
QSqlError lastError(const QSqlQuery &query)
{
    const QSqlError e = query.lastError();
    if (e.type() == QSqlError::NoError || !isOdbc(query.driver()) || !query.result())
        return e;
    QList<Diagnostic> records = readDiagnostics(SQL_HANDLE_STMT, handleOf(query.result()->handle()));
    if (records.isEmpty())
        return e;
    QSqlError made = makeError(e.driverText(), records, e.type());
    return QSqlError(e.driverText(), e.databaseText().isEmpty() ? made.databaseText() : e.databaseText(),
                     e.type(), made.nativeErrorCode());
}

// Values with ';', '{' or '}' are braced as the connection-string syntax asks, with closing braces
// doubled: "pa;ss}" becomes "{pa;ss}}}".
QString quoteValue(const QString &value)
{
    if (!value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{')) && !value.contains(QLatin1Char('}')))
        return value;
    QString v = value;
    v.replace(QLatin1String("}"), QLatin1String("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

// Test-connects on a connection handle of its own and disconnects at once; success gives an empty
// QSqlError.
QSqlError connectError(const QString &dsn, const QString &user, const QString &password)
{
    SQLHENV env = environmentHandle();
    SQLHDBC dbc = SQL_NULL_HDBC;
    // With no environment, readDiagnostics gets a null handle and the error carries no records.
    if (!env || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc)))
        return makeError(QStringLiteral("Unable to allocate a connection"), readDiagnostics(SQL_HANDLE_ENV, env),
                         QSqlError::ConnectionError);
    QString text = QLatin1String("DSN=") + dsn;
    if (!user.isEmpty())
        text += QLatin1String(";UID=") + quoteValue(user);
    if (!password.isEmpty())
        text += QLatin1String(";PWD=") + quoteValue(password);
    WText w = toW(text);
    SQLSMALLINT outLen = 0;
    // SQL_DRIVER_NOPROMPT keeps the driver from opening any dialog to ask for missing values.
    const SQLRETURN r = SQLDriverConnectW(dbc, nullptr, w.data(), SQL_NTS, nullptr, 0, &outLen, SQL_DRIVER_NOPROMPT);
    // The connection text holds the password: wipe our copy.
    std::fill(w.begin(), w.end(), SQLWCHAR(0));
    QSqlError result;
    if (SQL_SUCCEEDED(r))
        SQLDisconnect(dbc);
    else
        result = makeError(QStringLiteral("Unable to connect"), readDiagnostics(SQL_HANDLE_DBC, dbc),
                           QSqlError::ConnectionError);
    // The connection handle is freed on both paths.
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    return result;
}

// --- Environment ------------------------------------------------------------

void QSqlEnvironment::reset()
{
    // Frees the shared environment; the next environmentHandle call allocates a fresh one.
    SQLHENV &env = environmentSlot();
    if (env != SQL_NULL_HENV)
        SQLFreeHandle(SQL_HANDLE_ENV, env);
    env = SQL_NULL_HENV;
}

QSqlEnvironment *QSqlEnvironment::instance()
{
    static QSqlEnvironment env;
    return &env;
}

// Rows are appended to list, which is not cleared first.
bool QSqlEnvironment::getDataSources(QList<QSqlDataSource> &list, bool user, bool system)
{
    SQLHENV env = environmentHandle();
    if (!env)
        return false;
    // With neither kind asked for there is nothing to list, and that counts as success.
    if (!user && !system)
        return true;
    // SQL_FETCH_FIRST covers both kinds, the other two just one; later calls use SQL_FETCH_NEXT to
    // continue in the same kind.
    SQLUSMALLINT direction = user && system ? SQL_FETCH_FIRST : user ? SQL_FETCH_FIRST_USER : SQL_FETCH_FIRST_SYSTEM;
    for (;;) {
        SQLWCHAR name[SQL_MAX_DSN_LENGTH * 4 + 1];
        SQLWCHAR description[1024];
        SQLSMALLINT nameLen = 0, descLen = 0;
        const SQLRETURN r = SQLDataSourcesW(env, direction, name, SQLSMALLINT(std::size(name)), &nameLen,
                                            description, SQLSMALLINT(std::size(description)), &descLen);
        // The end of the list is success, with every source already appended.
        if (r == SQL_NO_DATA)
            return true;
        if (!SQL_SUCCEEDED(r))
            return false;
        QSqlDataSource ds;
        ds.name = fromW(name, std::clamp<qsizetype>(nameLen, 0, qsizetype(std::size(name)) - 1));
        ds.description = fromW(description, std::clamp<qsizetype>(descLen, 0, qsizetype(std::size(description)) - 1));
        list.append(ds);
        direction = SQL_FETCH_NEXT;
    }
}

bool QSqlEnvironment::openAdministrator()
{
    // unixODBC has no administrator of its own: start the program that the
    // setting names, when there is one.
    const QString name = QSettings().value(QLatin1String(administratorKey)).toString().trimmed();
    if (name.isEmpty())
        return false;
    // A name with a '/' is taken as a path; any other name is looked up in the executable search
    // path.
    const QString program = name.contains(QLatin1Char('/')) ? name : QStandardPaths::findExecutable(name);
    const QFileInfo info(program);
    // Fails when nothing was found or the result is not an executable file.
    if (program.isEmpty() || !info.isFile() || !info.isExecutable())
        return false;
    // Only whether the program started is reported; it then runs on its own.
    return QProcess::startDetached(info.absoluteFilePath(), {});
}

QSqlEnvironment *getEnvironment(const QSqlDriver *driver)
{
    return isOdbc(driver) ? QSqlEnvironment::instance() : nullptr;
}

// --- Driver information -------------------------------------------------------

bool getInfoString(const QSqlDriver *driver, int code, QString *answer)
{
    // Without an open ODBC connection, the answer comes from the driver itself when it implements
    // DriverInformation.
    SQLHANDLE dbc = dbcOf(driver);
    if (!dbc) {
        const auto *own = dynamic_cast<const DriverInformation *>(driver);
        return own && own->infoString(code, answer);
    }
    QVarLengthArray<SQLWCHAR, 256> buf(256);
    SQLSMALLINT len = 0;
    // The buffer length is given in bytes.
    SQLRETURN r = SQLGetInfoW(dbc, SQLUSMALLINT(code), buf.data(), SQLSMALLINT(buf.size() * sizeof(SQLWCHAR)), &len);
    // A length that reaches the buffer's capacity less the terminator may mean truncation, so the
    // buffer grows to len / 2 + 1 units and the driver is asked again; 600 bytes give 301 units.
    if (SQL_SUCCEEDED(r) && len >= SQLSMALLINT((buf.size() - 1) * sizeof(SQLWCHAR))) {
        buf.resize(len / sizeof(SQLWCHAR) + 1);
        r = SQLGetInfoW(dbc, SQLUSMALLINT(code), buf.data(), SQLSMALLINT(buf.size() * sizeof(SQLWCHAR)), &len);
    }
    if (!SQL_SUCCEEDED(r))
        return false;
    if (answer)
        *answer = fromW(buf.data(), std::clamp<qsizetype>(len / qsizetype(sizeof(SQLWCHAR)), 0, buf.size() - 1));
    return true;
}

bool getInfoNumber(const QSqlDriver *driver, int code, int *answer)
{
    SQLHANDLE dbc = dbcOf(driver);
    if (!dbc) {
        const auto *own = dynamic_cast<const DriverInformation *>(driver);
        return own && own->infoNumber(code, answer);
    }
    // The answer is read into four bytes and handed out as an int.
    SQLUINTEGER value = 0;
    SQLSMALLINT len = 0;
    if (!SQL_SUCCEEDED(SQLGetInfoW(dbc, SQLUSMALLINT(code), &value, sizeof(value), &len)))
        return false;
    if (answer)
        *answer = int(value);
    return true;
}

// --- Queries --------------------------------------------------------------------

// The text as UTF-8 bytes; an empty text gives empty, not null, bytes.
static QByteArray utf8Bytes(const QString &text)
{
    // toUtf8 of an empty text gives a null QByteArray; the empty-but-not-null one keeps an empty
    // text apart from a null value.
    QByteArray bytes = text.toUtf8();
    if (bytes.isNull())
        bytes = QByteArray("", 0);
    return bytes;
}

bool textNeedsBytes(const QSqlDriver *driver)
{
    SQLHANDLE dbc = dbcOf(driver);
    if (!dbc)
        return false;
    // The answer is cached per driver and connection under the mutex. The probe itself runs
    // outside the lock, so two threads may probe at once and both store the same answer.
    static QMutex mutex;
    static QHash<ProbeKey, bool> known;
    const ProbeKey key{driver, dbc};
    {
        QMutexLocker lock(&mutex);
        const auto it = known.constFind(key);
        if (it != known.constEnd())
            return it.value();
    }
    // Ask the driver how long a bound one-letter text arrives.
    bool needs = false;
    bool answered = false;
    {
        QSqlQuery probe(driver->createResult());
        probe.setForwardOnly(true);
        // A one-letter text bound as a parameter should measure 1; any other length means the
        // driver does not pass wide texts as characters, so texts are then sent as UTF-8 bytes.
        if (probe.prepare(QStringLiteral("SELECT LENGTH(?)"))) {
            probe.addBindValue(QStringLiteral("x"));
            if (probe.exec() && probe.next()) {
                answered = true;
                needs = probe.value(0).toInt() != 1;
            }
        }
    }
    // Only an answer is cached: where the probe fails, for instance with no LENGTH function, it is
    // run again on every call and the result is false.
    if (answered) {
        QMutexLocker lock(&mutex);
        known.insert(key, needs);
    }
    return needs;
}

QVariant inputValue(const QSqlDatabase &db, const QVariant &v)
{
    // Only non-null string values change; everything else, and every value on drivers that need no
    // bytes, is returned as given.
    if (v.typeId() != QMetaType::QString || v.isNull() || !textNeedsBytes(db.driver()))
        return v;
    return QVariant(utf8Bytes(v.toString()));
}

bool exec(QSqlQuery &query, DriverFunction function)
{
    // Only ExecutePrepared is handled; any other function returns false without running anything.
    if (function != ExecutePrepared)
        return false;
    const QVariantList values = query.boundValues();
    // Each non-null string is rebound by position as UTF-8 bytes before the query runs again;
    // other values stay bound as they are.
    if (!values.isEmpty() && textNeedsBytes(query.driver())) {
        for (qsizetype i = 0; i < values.size(); ++i) {
            const QVariant &v = values.at(i);
            if (v.typeId() == QMetaType::QString && !v.isNull())
                query.bindValue(int(i), utf8Bytes(v.toString()));
        }
    }
    return query.exec();
}

// --- Catalogue --------------------------------------------------------------------

namespace {

// Runs one catalogue call on a statement of our own on the driver's
// connection and hands each row to take; *error gets what went wrong, or no
// error. call(dbc, stmt) makes the call. False where the call could not be
// made or failed, so that no row was read.
template <typename Call, typename Take>
bool readCatalogue(const QSqlDriver *driver, QSqlError *error, const char *what, Call call, Take take)
{
    // The error is cleared first, so a call that succeeds reports no error.
    setError(error, QSqlError());
    SQLHANDLE dbc = dbcOf(driver);
    if (!dbc) {
        setError(error, noConnection());
        return false;
    }
    Statement st(dbc);
    // The call is only made on a statement that was allocated.
    if (!st.valid() || !st.ok(call(dbc, st.handle()), what)) {
        setError(error, st.error());
        return false;
    }
    while (st.fetch())
        take(st);
    // A fetch error is reported through error, but the result is still true and the rows already
    // handed to take are kept.
    setError(error, st.error());
    return true;
}

} // namespace

QList<QSqlTableEntry> catalogTables(const QSqlDriver *driver, const QString &catalog, const QString &schema,
                                    const QString &name, const QString &type, QSqlError *error)
{
    QList<QSqlTableEntry> out;
    readCatalogue(
        driver, error, "Unable to list the tables",
        [&](SQLHANDLE dbc, SQLHSTMT h) {
            // Only the schema and name are escaped as patterns; the catalogue and type are passed
            // as given.
            Arg cat(catalog), sch(escapePattern(dbc, schema)), tab(escapePattern(dbc, name)), typ(type);
            return SQLTablesW(h, cat.ptr(), cat.len(), sch.ptr(), sch.len(), tab.ptr(), tab.len(), typ.ptr(),
                              typ.len());
        },
        [&](const Statement &st) { out.append({st.text(1), st.text(2), st.text(3), st.text(4), st.text(5)}); });
    return out;
}

QList<QSqlProcedureEntry> catalogProcedures(const QSqlDriver *driver, const QString &catalog,
                                            const QString &schema, const QString &name, QSqlError *error)
{
    QList<QSqlProcedureEntry> out;
    readCatalogue(
        driver, error, "Unable to list the procedures",
        [&](SQLHANDLE dbc, SQLHSTMT h) {
            Arg cat(catalog), sch(escapePattern(dbc, schema)), proc(escapePattern(dbc, name));
            return SQLProceduresW(h, cat.ptr(), cat.len(), sch.ptr(), sch.len(), proc.ptr(), proc.len());
        },
        [&](const Statement &st) {
            QSqlProcedureEntry e;
            e.catalog = st.text(1);
            e.schema = st.text(2);
            e.name = st.text(3);
            // Counts the driver leaves NULL become -1; a missing procedure type becomes 0.
            e.inputParameters = st.number(4, -1);
            e.outputParameters = st.number(5, -1);
            e.resultSets = st.number(6, -1);
            e.remarks = st.text(7);
            e.procedureType = st.number(8, 0);
            out.append(e);
        });
    return out;
}

QList<CatalogField> catalogRecord(const QSqlDriver *driver, const QString &catalog, const QString &schema,
                                  const QString &table, const QString &column, QSqlError *error)
{
    QList<CatalogField> out;
    readCatalogue(
        driver, error, "Unable to list the columns",
        [&](SQLHANDLE dbc, SQLHSTMT h) {
            Arg cat(catalog), sch(escapePattern(dbc, schema)), tab(escapePattern(dbc, table)),
                col(escapePattern(dbc, column));
            return SQLColumnsW(h, cat.ptr(), cat.len(), sch.ptr(), sch.len(), tab.ptr(), tab.len(), col.ptr(),
                               col.len());
        },
        [&](const Statement &st) {
            // Read from the SQLColumns result by position: 4 is the column name, 3 the table, 5
            // the SQL type, 6 the type name, 7 the size, 9 the decimal digits, 11 the nullability
            // and 12 the remarks.
            CatalogField f(st.text(4));
            f.setTable(st.text(3));
            f.setSqlType(st.number(5, 0));
            f.setDataType(st.text(6));
            f.setLength(st.number(7, -1));
            f.setPrecision(st.number(9, -1));
            // A NULL or unknown value maps to Unknown; only SQL_NO_NULLS and SQL_NULLABLE are told
            // apart.
            const int nullable = st.number(11, SQL_NULLABLE_UNKNOWN);
            f.setRequiredStatus(nullable == SQL_NO_NULLS ? QSqlField::Required
                                : nullable == SQL_NULLABLE ? QSqlField::Optional
                                                           : QSqlField::Unknown);
            f.setComment(st.text(12));
            // A result that ends at column 12 has no default column, so the default text is left
            // unset.
            if (st.columns() >= 13)
                f.setDefaultText(st.text(13));
            out.append(f);
        });
    return out;
}

QList<CatalogIndex> catalogIndexes(const QSqlDriver *driver, const QString &catalog, const QString &schema,
                                   const QString &table, QSqlError *error)
{
    QList<CatalogIndex> out;
    QString current;
    bool started = false;
    readCatalogue(
        driver, error, "Unable to list the indexes",
        [&](SQLHANDLE, SQLHSTMT h) {
            // SQLStatistics takes identifiers, not patterns, so nothing is escaped.
            Arg cat(catalog), sch(schema), tab(table);
            return SQLStatisticsW(h, cat.ptr(), cat.len(), sch.ptr(), sch.len(), tab.ptr(), tab.len(), SQL_INDEX_ALL,
                                  SQL_QUICK);
        },
        [&](const Statement &st) {
            // Table-statistics rows describe the table, not an index, and are skipped; a NULL type
            // is skipped as well.
            if (st.number(7, SQL_TABLE_STAT) == SQL_TABLE_STAT)
                return;
            const QString name = st.text(6);
            // Rows of one index arrive together, so a new CatalogIndex starts whenever the index
            // name changes.
            if (!started || name != current) {
                CatalogIndex idx(name);
                // NON_UNIQUE 0 means unique; a NULL there counts as not unique.
                idx.setUnique(st.number(4, 1) == 0);
                out.append(idx);
                current = name;
                started = true;
            }
            QSqlField f(st.text(9));
            // ASC_OR_DESC "D" marks a descending column; anything else counts as ascending.
            out.last().append(f, st.text(10).trimmed().compare(QLatin1String("D"), Qt::CaseInsensitive) == 0);
        });
    return out;
}

QSqlIndex primaryIndex(const QSqlDriver *driver, const QString &catalog, const QString &schema,
                       const QString &table, QSqlError *error)
{
    QSqlIndex out;
    QList<QPair<int, QString>> columns;
    QString name;
    // A failed call returns an empty index; the error is already in *error.
    if (!readCatalogue(
            driver, error, "Unable to read the primary key",
            [&](SQLHANDLE, SQLHSTMT h) {
                Arg cat(catalog), sch(schema), tab(table);
                return SQLPrimaryKeysW(h, cat.ptr(), cat.len(), sch.ptr(), sch.len(), tab.ptr(), tab.len());
            },
            [&](const Statement &st) {
                // KEY_SEQ gives each column's place in the key; when it is missing, the order of
                // arrival is used.
                columns.append({st.number(5, int(columns.size()) + 1), st.text(4)});
                // The key name comes from the first row that has one.
                if (name.isEmpty())
                    name = st.text(6);
            }))
        return out;
    // The stable sort keeps arrival order among equal or missing sequence numbers.
    std::stable_sort(columns.begin(), columns.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList names;
    for (const auto &c : columns)
        names << c.second;
    if (names.size() > 1) {
        // Some drivers (SQLite's, MariaDB's) number the key columns in
        // table order; the unique index behind the key knows the key order.
        const QSet<QString> wanted(names.begin(), names.end());
        const QList<CatalogIndex> indexes = catalogIndexes(driver, catalog, schema, table);
        const CatalogIndex *best = nullptr;
        // Only a unique index over exactly the key's column set qualifies; a key (b, a) reported
        // in table order as a, b takes the order b, a from such an index.
        for (const CatalogIndex &idx : indexes) {
            if (!idx.isUnique() || idx.count() != names.size())
                continue;
            QSet<QString> have;
            for (int i = 0; i < idx.count(); ++i)
                have.insert(idx.fieldName(i));
            if (have != wanted)
                continue;
            // The first index that qualifies wins, unless a later one has the key's own name.
            if (!best || (idx.name() == name && best->name() != name))
                best = &idx;
        }
        if (best) {
            names.clear();
            for (int i = 0; i < best->count(); ++i)
                names << best->fieldName(i);
        }
    }
    out.setName(name);
    for (const QString &c : names)
        out.append(QSqlField(c));
    return out;
}

void splitQualifiedName(const QString &qualified, QString *catalog, QString *schema, QString *table)
{
    // Parts are taken from the right: "db.s.t" gives catalogue db, schema s and table t, and "t"
    // gives only the table. Empty parts are kept, so ".t" gives an empty schema; parts beyond
    // three are ignored.
    const QStringList parts = qualified.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    const qsizetype n = parts.size();
    if (table)
        *table = n >= 1 ? parts.at(n - 1) : QString();
    if (schema)
        *schema = n >= 2 ? parts.at(n - 2) : QString();
    if (catalog)
        *catalog = n >= 3 ? parts.at(n - 3) : QString();
}

QSqlIndex primaryIndex(const QSqlDriver *driver, const QString &qualifiedName, QSqlError *error)
{
    QString catalog, schema, table;
    splitQualifiedName(qualifiedName, &catalog, &schema, &table);
    return primaryIndex(driver, catalog, schema, table, error);
}

class ForeignKeyReader
{
public:
    static QSqlForeignKey read(const Statement &st)
    {
        QSqlForeignKey k;
        // Columns 1 to 8 of the SQLForeignKeys result: catalogue, schema, table and column of the
        // primary key, then the same four of the foreign key.
        for (int i = 0; i < 8; ++i)
            k.m_v[i] = st.text(i + 1);
        // Columns 9 to 11 are the key sequence and the update and delete rules; 12 and 13 are the
        // foreign and primary key names.
        k.m_seq = st.number(9, 0);
        k.m_update = st.number(10, -1);
        k.m_delete = st.number(11, -1);
        k.m_nameFK = st.text(12).isNull() ? QStringLiteral("NULL") : st.text(12);
        k.m_namePK = st.text(13).isNull() ? QStringLiteral("NULL") : st.text(13);
        return k;
    }
};

QList<QSqlForeignKey> catalogForeignKeys(const QSqlDriver *driver, const QString &pkCatalog,
                                         const QString &pkSchema, const QString &pkTable,
                                         const QString &fkCatalog, const QString &fkSchema,
                                         const QString &fkTable, QSqlError *error)
{
    QList<QSqlForeignKey> out;
    readCatalogue(
        driver, error, "Unable to list the foreign keys",
        [&](SQLHANDLE, SQLHSTMT h) {
            // None of these are patterns, so none are escaped; empty ones are passed as null.
            Arg pc(pkCatalog), ps(pkSchema), pt(pkTable), fc(fkCatalog), fs(fkSchema), ft(fkTable);
            return SQLForeignKeysW(h, pc.ptr(), pc.len(), ps.ptr(), ps.len(), pt.ptr(), pt.len(), fc.ptr(), fc.len(),
                                   fs.ptr(), fs.len(), ft.ptr(), ft.len());
        },
        [&](const Statement &st) { out.append(ForeignKeyReader::read(st)); });
    return out;
}

QList<QStringList> typeCatalogue(const QSqlDriver *driver, QSqlError *error)
{
    QList<QStringList> out;
    // A driver without an ODBC connection that implements DriverInformation answers itself; when
    // it fails, any rows it added are dropped and its error is passed on.
    if (!dbcOf(driver)) {
        if (const auto *own = dynamic_cast<const DriverInformation *>(driver)) {
            QSqlError failure;
            if (!own->typeCatalogue(&out, &failure))
                out.clear();
            setError(error, failure);
            return out;
        }
    }
    readCatalogue(
        driver, error, "Unable to list the data types",
        [](SQLHANDLE, SQLHSTMT h) { return SQLGetTypeInfoW(h, SQL_ALL_TYPES); },
        [&](const Statement &st) {
            QStringList row = st.row();
            // NULL cells become empty texts, so the rows hold no null strings.
            for (QString &v : row)
                if (v.isNull())
                    v = QLatin1String("");
            out.append(row);
        });
    return out;
}

// --- Listings of the SQL worksheet ----------------------------------------------

namespace {

// The listings whose calls need a single table; with an empty name, catalogueListing runs them
// once for each table.
bool isTableBound(Listing kind)
{
    switch (kind) {
    case Listing::Columns:
    case Listing::Indexes:
    case Listing::PrimaryKey:
    case Listing::ForeignKeys:
    case Listing::SpecialColumns: return true;
    default: return false;
    }
}

SQLRETURN callListing(SQLHANDLE dbc, SQLHSTMT h, Listing kind, const QString &catalog, const QString &schema,
                      const QString &name)
{
    // Pattern arguments are escaped; the identifier arguments of the
    // table-bound calls are taken as they are.
    Arg cat(catalog), sch(schema), nam(name);
    // Both the plain and the escaped forms are made for every call, and each case takes the ones
    // its function needs.
    Arg schP(escapePattern(dbc, schema)), namP(escapePattern(dbc, name));
    switch (kind) {
    case Listing::Schemas: {
        // Empty catalogue and table names with SQL_ALL_SCHEMAS: the schemas.
        Arg all(QStringLiteral(SQL_ALL_SCHEMAS));
        SQLWCHAR blank[1] = {0};
        // Empty, not null, catalogue and table names with SQL_ALL_SCHEMAS ask for the list of
        // schemas; blank with length 0 provides those empty strings.
        return SQLTablesW(h, blank, 0, all.ptr(), all.len(), blank, 0, nullptr, 0);
    }
    case Listing::Tables: {
        Arg type(QStringLiteral("TABLE"));
        return SQLTablesW(h, cat.ptr(), cat.len(), schP.ptr(), schP.len(), namP.ptr(), namP.len(), type.ptr(),
                          type.len());
    }
    case Listing::Views: {
        Arg type(QStringLiteral("VIEW"));
        return SQLTablesW(h, cat.ptr(), cat.len(), schP.ptr(), schP.len(), namP.ptr(), namP.len(), type.ptr(),
                          type.len());
    }
    case Listing::Columns:
        return SQLColumnsW(h, cat.ptr(), cat.len(), schP.ptr(), schP.len(), namP.ptr(), namP.len(), nullptr, 0);
    case Listing::Indexes:
        return SQLStatisticsW(h, cat.ptr(), cat.len(), sch.ptr(), sch.len(), nam.ptr(), nam.len(), SQL_INDEX_ALL,
                              SQL_QUICK);
    case Listing::PrimaryKey:
        return SQLPrimaryKeysW(h, cat.ptr(), cat.len(), sch.ptr(), sch.len(), nam.ptr(), nam.len());
    case Listing::ForeignKeys:
        // The names are passed as the foreign-key table, so the listing shows the keys defined in
        // that table.
        return SQLForeignKeysW(h, nullptr, 0, nullptr, 0, nullptr, 0, cat.ptr(), cat.len(), sch.ptr(), sch.len(),
                               nam.ptr(), nam.len());
    case Listing::SpecialColumns:
        // Asks for the best row identifier valid for the session, nullable columns included.
        return SQLSpecialColumnsW(h, SQL_BEST_ROWID, cat.ptr(), cat.len(), sch.ptr(), sch.len(), nam.ptr(),
                                  nam.len(), SQL_SCOPE_SESSION, SQL_NULLABLE);
    case Listing::Procedures:
        return SQLProceduresW(h, cat.ptr(), cat.len(), schP.ptr(), schP.len(), namP.ptr(), namP.len());
    case Listing::ProcedureColumns:
        return SQLProcedureColumnsW(h, cat.ptr(), cat.len(), schP.ptr(), schP.len(), namP.ptr(), namP.len(),
                                    nullptr, 0);
    case Listing::DataTypes: return SQLGetTypeInfoW(h, SQL_ALL_TYPES);
    }
    // Any kind not handled above fails the listing.
    return SQL_ERROR;
}

bool readListing(SQLHANDLE dbc, Listing kind, const QString &catalog, const QString &schema, const QString &name,
                 CatalogueListing &out, QSqlError *error)
{
    Statement st(dbc);
    if (!st.valid() || !st.ok(callListing(dbc, st.handle(), kind, catalog, schema, name), "Unable to list the catalogue")) {
        setError(error, st.error());
        return false;
    }
    // Headers are taken from the first call only, so a listing over many tables keeps the first
    // table's headers.
    if (out.headers.isEmpty())
        out.headers = st.headers();
    while (st.fetch())
        out.rows.append(st.row());
    setError(error, st.error());
    // Unlike readCatalogue, a fetch error makes the result false, so catalogueListing stops at
    // that table.
    return !st.error().isValid();
}

} // namespace

CatalogueListing catalogueListing(const QSqlDriver *driver, Listing kind, const QString &catalog,
                                  const QString &schema, const QString &name, QSqlError *error)
{
    CatalogueListing out;
    setError(error, QSqlError());
    SQLHANDLE dbc = dbcOf(driver);
    if (!dbc) {
        setError(error, noConnection());
        return out;
    }
    // A listing that is not bound to a table, or that names its table, is one call.
    if (!isTableBound(kind) || !name.isEmpty()) {
        readListing(dbc, kind, catalog, schema, name, out, error);
        return out;
    }
    QSqlError e;
    // Otherwise every table of the catalogue and schema is listed, tables only and not views.
    const QList<QSqlTableEntry> tables = catalogTables(driver, catalog, schema, QString(), QStringLiteral("TABLE"), &e);
    if (e.isValid()) {
        setError(error, e);
        return out;
    }
    // The first table that fails stops the loop; the rows gathered so far are kept, and *error
    // holds that table's error.
    for (const QSqlTableEntry &t : tables)
        if (!readListing(dbc, kind, t.catalog, t.schema, t.name, out, error))
            break;
    if (out.headers.isEmpty()) {
        // No table to list: the headers of the call for a name that no table has.
        Statement st(dbc);
        if (st.valid() && SQL_SUCCEEDED(callListing(dbc, st.handle(), kind, catalog, schema, QStringLiteral("\u0001"))))
            out.headers = st.headers();
    }
    return out;
}

// --- Cursor -----------------------------------------------------------------------

namespace {
// A native driver's value as the text an ODBC driver would give: null for
// NULL, bytes as their hex digits, times in ISO form.
QString nativeText(const QVariant &v)
{
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        // Qt's Firebird driver gives text BLOBs as bytes too: UTF-8 text
        // stays text, other bytes become hex digits.
        const QByteArray bytes = v.toByteArray();
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(bytes);
        // Bytes that decode without error and hold no NUL character count as text.
        if (!utf8.hasError() && !text.contains(QChar(0)))
            return text.isNull() ? QLatin1String("") : text;
        // Other bytes become upper-case hex digits: 0x00 0xff gives "00FF".
        return QString::fromLatin1(bytes.toHex().toUpper());
    }
    // Times keep millisecond precision.
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    default: break;
    }
    QString text = v.toString();
    // An empty value becomes an empty text, so only NULL gives a null text.
    if (text.isNull())
        text = QLatin1String("");
    return text;
}
} // namespace

Cursor::Cursor(const QSqlDriver *driver)
{
    SQLHANDLE dbc = dbcOf(driver);
    // An open driver that is neither ODBC nor a DriverInformation implementation gets a QSqlQuery;
    // ODBC gets a statement handle of its own; anything else reports no connection.
    if (!dbc && driver && !isOdbc(driver) && !dynamic_cast<const DriverInformation *>(driver) && driver->isOpen()) {
        m_query = std::make_unique<QSqlQuery>(driver->createResult());
        m_query->setForwardOnly(true);
        // Exact numbers keep every digit (DECIMAL(18,4) through a double
        // would lose the last).
        m_query->setNumericalPrecisionPolicy(QSql::HighPrecision);
        return;
    }
    if (!dbc) {
        m_error = noConnection();
        return;
    }
    SQLHSTMT h = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h))) {
        m_error = makeError(QStringLiteral("Unable to allocate a statement"), readDiagnostics(SQL_HANDLE_DBC, dbc),
                            QSqlError::ConnectionError);
        return;
    }
    m_h = h;
}

Cursor::~Cursor()
{
    if (m_h)
        SQLFreeHandle(SQL_HANDLE_STMT, m_h);
}

bool Cursor::check(short r, const char *what)
{
    // SQL_NO_DATA counts as success, for example a statement that changed no rows.
    if (SQL_SUCCEEDED(r) || r == SQL_NO_DATA)
        return true;
    m_error = makeError(QString::fromLatin1(what), readDiagnostics(SQL_HANDLE_STMT, m_h), QSqlError::StatementError);
    return false;
}

bool Cursor::execute(const QString &sql)
{
    // Each run clears the last error and column count, and finishes the previous result before the
    // next starts.
    if (m_query) {
        m_error = QSqlError();
        m_columns = -1;
        m_query->finish();
        if (m_query->exec(sql))
            return true;
        m_error = m_query->lastError();
        return false;
    }
    if (!m_h)
        return false;
    m_error = QSqlError();
    m_columns = -1;
    // SQL_CLOSE closes the previous cursor but keeps the handle for reuse.
    SQLFreeStmt(m_h, SQL_CLOSE);
    WText text = toW(sql);
    // The length is in UTF-16 units, matching the copy toW made.
    return check(SQLExecDirectW(m_h, text.data(), SQLINTEGER(sql.size())), "Unable to execute the statement");
}

int Cursor::columns()
{
    // A statement that is not a query reports 0 columns, so fetch returns false at once.
    if (m_query)
        return m_query->isSelect() ? int(m_query->record().count()) : 0;
    if (!m_h)
        return 0;
    // The count stays cached until execute, nextResult or close resets it; a failed call counts as
    // no columns.
    if (m_columns < 0) {
        SQLSMALLINT n = 0;
        if (!SQL_SUCCEEDED(SQLNumResultCols(m_h, &n)))
            n = 0;
        m_columns = n;
    }
    return m_columns;
}

QStringList Cursor::headers()
{
    QStringList out;
    const int n = columns();
    if (m_query) {
        const QSqlRecord record = m_query->record();
        for (int c = 0; c < n; ++c)
            out.append(record.fieldName(c));
        return out;
    }
    for (int c = 1; c <= n; ++c) {
        SQLWCHAR buf[256] = {0};
        SQLSMALLINT len = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeColW(m_h, SQLUSMALLINT(c), buf, SQLSMALLINT(sizeof(buf) / sizeof(SQLWCHAR)), &len, &type, &size,
                        &digits, &nullable);
        // len is the full name length and may exceed the buffer, so it is clamped to the units
        // that fit.
        out.append(fromW(buf, std::clamp<qsizetype>(len, 0, qsizetype(sizeof(buf) / sizeof(SQLWCHAR)) - 1)));
    }
    return out;
}

qint64 Cursor::rowsAffected()
{
    // -1 when the count is unknown or cannot be read.
    if (m_query)
        return m_query->numRowsAffected();
    SQLLEN n = -1;
    if (!m_h || !SQL_SUCCEEDED(SQLRowCount(m_h, &n)))
        return -1;
    return qint64(n);
}

bool Cursor::fetch(QStringList &row)
{
    const int n = columns();
    // Without a result set, fetch returns false and leaves no error, the same as at the end of the
    // rows.
    if (n <= 0)
        return false;
    if (m_query) {
        if (!m_query->next()) {
            // Only an error recorded by the query makes m_error differ from a plain end of rows.
            if (m_query->lastError().isValid())
                m_error = m_query->lastError();
            return false;
        }
        row.resize(n);
        for (int c = 0; c < n; ++c)
            row[c] = nativeText(m_query->value(c));
        return true;
    }
    const SQLRETURN r = SQLFetch(m_h);
    if (r == SQL_NO_DATA)
        return false;
    if (!check(r, "Unable to fetch the row"))
        return false;
    row.resize(n);
    // The first cell that cannot be read stops the row, and m_error says why.
    for (int c = 0; c < n; ++c)
        if (!check(readValue(m_h, SQLUSMALLINT(c + 1), &row[c]), "Unable to read the value"))
            return false;
    return true;
}

bool Cursor::nextResult()
{
    // The QSqlQuery path has no further results, but the column count is still reset.
    if (m_query) {
        m_columns = -1;
        return false;
    }
    if (!m_h)
        return false;
    m_columns = -1;
    // The column count was reset first, so columns() asks about the new result.
    const SQLRETURN r = SQLMoreResults(m_h);
    if (r == SQL_NO_DATA)
        return false;
    return check(r, "Unable to read the next result");
}

void Cursor::close()
{
    if (m_query)
        m_query->finish();
    if (m_h)
        SQLFreeStmt(m_h, SQL_CLOSE);
    // Resetting the count lets the next result ask for its columns again.
    m_columns = -1;
}

bool Cursor::cancel()
{
    // Only the ODBC path can cancel; the QSqlQuery path always returns false.
    return m_h && SQL_SUCCEEDED(SQLCancel(m_h));
}

} // namespace sqlext
