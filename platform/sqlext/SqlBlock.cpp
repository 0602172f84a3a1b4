/*
 * Moves rows between Qt SQL and an ODBC connection in column-wise blocks, using the driver's raw
 * connection handle. SqlBlock holds, for each column, a fixed-width cell buffer and a length array
 * laid out the way ODBC column binding expects. BlockReader binds these to a prepared query and
 * fills up to capacity rows per fetch, turning UTF-8 text into UTF-16 in place when m_utf8 is set.
 * BlockWriter builds a statement from a head plus repeated row text and binds block cells as
 * parameters. TextStatement runs a statement with text parameters, and commitWork commits the
 * connection.
 */
#include "SqlBlock.h"

#include "SqlExt.h"

#include <QtCore/QStringDecoder>
#include <QtCore/QStringEncoder>
#include <QtCore/QVarLengthArray>
#include <QtSql/QSqlDriver>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace sqlext {

namespace {

// Set through BlockWriter::setArraysRefused; while it is true, BlockReader::bind and
// BlockWriter::open (when it needs parameter arrays) fail before asking the driver for arrays.
std::atomic<bool> blockArraysRefused{false};

// Returns the connection handle only when the driver is ODBC, is open, and its handle() variant
// holds exactly an SQLHANDLE; in every other case it returns null, which the callers treat as no
// connection.
SQLHANDLE blockDbc(const QSqlDriver *driver)
{
    if (!isOdbc(driver) || !driver->isOpen())
        return nullptr;
    const QVariant h = driver->handle();
    if (!h.isValid() || h.metaType() != QMetaType::fromType<SQLHANDLE>())
        return nullptr;
    return *static_cast<const SQLHANDLE *>(h.constData());
}

// Collects diagnostic records 1 to 15 and stops at the first one that cannot be read; a null
// handle gives an error with no records.
QSqlError blockError(SQLSMALLINT type, SQLHANDLE handle, const QString &what)
{
    QList<Diagnostic> records;
    for (SQLSMALLINT i = 1; handle && i < 16; ++i) {
        SQLWCHAR state[6] = {0};
        SQLINTEGER native = 0;
        SQLWCHAR msg[1024];
        SQLSMALLINT len = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRecW(type, handle, i, state, &native, msg, SQLSMALLINT(std::size(msg)), &len)))
            break;
        Diagnostic d;
        d.state = QString::fromUtf16(reinterpret_cast<const char16_t *>(state), 5);
        d.nativeCode = native;
        // len is the full message length, which can exceed the buffer; clamping it to 1023 units
        // keeps the read inside msg.
        d.text = QString::fromUtf16(reinterpret_cast<const char16_t *>(msg),
                                    std::clamp<qsizetype>(len, 0, qsizetype(std::size(msg)) - 1));
        records.append(d);
    }
    return makeError(what, records, QSqlError::StatementError);
}

// A statement of its own on the driver's connection; null with the error
// in error when there is none.
SQLHSTMT blockStatement(const QSqlDriver *driver, QSqlError *error)
{
    SQLHANDLE dbc = blockDbc(driver);
    SQLHSTMT h = SQL_NULL_HSTMT;
    // With a null connection the error is still built, from a null handle, so it carries no
    // diagnostics.
    if (dbc && SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h)))
        return h;
    *error = blockError(SQL_HANDLE_DBC, dbc, QStringLiteral("Unable to allocate a statement"));
    return SQL_NULL_HSTMT;
}

SQLRETURN blockPrepare(SQLHSTMT h, const QString &sql)
{
    // Copies the UTF-16 text into a zero-terminated buffer, on the stack for up to 1023 units and
    // on the heap beyond that; the length passed to ODBC excludes the terminator.
    QVarLengthArray<SQLWCHAR, 1024> text(sql.size() + 1);
    std::memcpy(text.data(), sql.utf16(), std::size_t(sql.size()) * sizeof(SQLWCHAR));
    text[sql.size()] = 0;
    return SQLPrepareW(h, text.data(), SQLINTEGER(sql.size()));
}

// Text breaks out of the switch to the wide-character default.
SQLSMALLINT blockCType(CellKind kind)
{
    switch (kind) {
    case CellKind::Double:
        return SQL_C_DOUBLE;
    case CellKind::Binary:
        return SQL_C_BINARY;
    case CellKind::Text:
        break;
    }
    return SQL_C_WCHAR;
}

// Sets a statement attribute that takes a number and checks that the driver
// kept it (drivers may answer "option value changed" with another value).
bool blockSetSize(SQLHSTMT h, SQLINTEGER attribute, SQLULEN value)
{
    // Integer attributes travel in the pointer argument. Reading the value back rejects a driver
    // that substitutes a different size.
    if (!SQL_SUCCEEDED(SQLSetStmtAttr(h, attribute, reinterpret_cast<SQLPOINTER>(value), 0)))
        return false;
    SQLULEN kept = 0;
    return SQL_SUCCEEDED(SQLGetStmtAttr(h, attribute, &kept, 0, nullptr)) && kept == value;
}

} // namespace

// --- SqlBlock -------------------------------------------------------------------

void SqlBlock::reset(const QList<CellKind> &kinds, const QList<int> &widths, int capacity)
{
    // Capacity is at least 1, and a missing or non-positive width counts as 1. Double cells take
    // sizeof(double) bytes, Text cells take (w + 1) SQLWCHARs to leave room for a terminator, and
    // Binary cells take w bytes. With 2-byte SQLWCHARs, a Text width of 10 gives 22 bytes per
    // cell, so a capacity of 100 needs 2200 bytes.
    m_capacity = std::max(capacity, 1);
    m_size = 0;
    m_columns.assign(std::size_t(kinds.size()), BlockColumn());
    for (qsizetype c = 0; c < kinds.size(); ++c) {
        BlockColumn &col = m_columns[std::size_t(c)];
        col.kind = kinds.at(c);
        const int w = std::max(c < widths.size() ? widths.at(c) : 0, 1);
        col.width = col.kind == CellKind::Double ? int(sizeof(double))
                    : col.kind == CellKind::Text ? (w + 1) * int(sizeof(SQLWCHAR))
                                                 : w;
        col.data.assign(std::size_t(col.width) * std::size_t(m_capacity), 0);
        // Every cell starts as Null in its length slot.
        col.lengths.assign(std::size_t(m_capacity), Null);
    }
}

QStringView SqlBlock::text(int c, int row) const
{
    const BlockColumn &col = m_columns[std::size_t(c)];
    // Lengths are in bytes; Null and other non-positive lengths give an empty view, so NULL and an
    // empty string read the same here.
    const std::intptr_t n = col.lengths[std::size_t(row)];
    if (n <= 0)
        return {};
    return QStringView(reinterpret_cast<const char16_t *>(col.data.data() + std::size_t(row) * std::size_t(col.width)),
                       qsizetype(n) / qsizetype(sizeof(char16_t)));
}

double SqlBlock::number(int c, int row) const
{
    double d = 0;
    const BlockColumn &col = m_columns[std::size_t(c)];
    // The offset uses sizeof(double), which reset makes equal to the width of every Double column.
    std::memcpy(&d, col.data.data() + std::size_t(row) * sizeof(double), sizeof(double));
    return d;
}

void SqlBlock::setNumber(int c, int row, double value)
{
    BlockColumn &col = m_columns[std::size_t(c)];
    std::memcpy(col.data.data() + std::size_t(row) * sizeof(double), &value, sizeof(double));
    // Storing the byte length marks the cell as not null.
    col.lengths[std::size_t(row)] = sizeof(double);
}

const std::uint8_t *SqlBlock::bytes(int c, int row) const
{
    const BlockColumn &col = m_columns[std::size_t(c)];
    // Returns the start of the cell; the column's length slot tells how many bytes are valid.
    return col.data.data() + std::size_t(row) * std::size_t(col.width);
}

// --- BlockReader ----------------------------------------------------------------

BlockReader::BlockReader(const QSqlDriver *driver)
{
    // A failed allocation leaves m_h null with the reason in m_error, and every later call then
    // returns false.
    m_h = blockStatement(driver, &m_error);
}

BlockReader::~BlockReader()
{
    if (m_h) {
        // Closes any open cursor before freeing the handle.
        SQLFreeStmt(m_h, SQL_CLOSE);
        SQLFreeHandle(SQL_HANDLE_STMT, m_h);
    }
}

bool BlockReader::check(short r, const QString &what)
{
    if (SQL_SUCCEEDED(r))
        return true;
    m_error = blockError(SQL_HANDLE_STMT, m_h, what);
    return false;
}

bool BlockReader::prepare(const QString &sql)
{
    // The fields are cleared first, so a failed prepare leaves none from an earlier query.
    m_fields.clear();
    if (!m_h)
        return false;
    if (!check(blockPrepare(m_h, sql), QStringLiteral("Unable to prepare the statement")))
        return false;
    SQLSMALLINT n = 0;
    if (!check(SQLNumResultCols(m_h, &n), QStringLiteral("Unable to describe the result")))
        return false;
    // ODBC numbers columns from 1.
    for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(n); ++c) {
        SQLWCHAR name[256] = {0};
        SQLSMALLINT len = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        if (!check(SQLDescribeColW(m_h, c, name, SQLSMALLINT(std::size(name)), &len, &type, &size, &digits, &nullable),
                   QStringLiteral("Unable to describe the result")))
            return false;
        BlockField f;
        f.name = QString::fromUtf16(reinterpret_cast<const char16_t *>(name),
                                    std::clamp<qsizetype>(len, 0, qsizetype(std::size(name)) - 1));
        f.sqlType = type;
        f.size = qint64(size);
        f.digits = digits;
        m_fields.append(f);
    }
    return true;
}

bool BlockReader::bind(SqlBlock &block)
{
    if (!m_h)
        return false;
    // Clears the end-of-data state so that a reader bound again can fetch a new result.
    m_done = false;
    m_fetched = 0;
    const SQLULEN rows = SQLULEN(block.capacity());
    // Asks for capacity rows per fetch; a driver that keeps a different size is refused, because
    // the buffers would not match.
    if (blockArraysRefused.load() || !blockSetSize(m_h, SQL_ATTR_ROW_ARRAY_SIZE, rows)) {
        m_error = QSqlError(QStringLiteral("The driver reads no row arrays"), QString(), QSqlError::StatementError);
        return false;
    }
    // ODBC keeps the addresses of m_status and m_fetched and writes through them on each fetch, so
    // these must stay in place while the statement is bound.
    m_status.assign(rows, 0);
    if (!check(SQLSetStmtAttr(m_h, SQL_ATTR_ROW_BIND_TYPE, SQL_BIND_BY_COLUMN, 0),
               QStringLiteral("Unable to bind the columns"))
        || !check(SQLSetStmtAttr(m_h, SQL_ATTR_ROW_STATUS_PTR, m_status.data(), 0),
                  QStringLiteral("Unable to bind the columns"))
        || !check(SQLSetStmtAttr(m_h, SQL_ATTR_ROWS_FETCHED_PTR, &m_fetched, 0),
                  QStringLiteral("Unable to bind the columns")))
        return false;
    for (int c = 0; c < block.columns(); ++c) {
        BlockColumn &col = block.column(c);
        // With m_utf8 set, text arrives as UTF-8 bytes in the same buffer, and widen later turns
        // them into UTF-16.
        const SQLSMALLINT type = m_utf8 && col.kind == CellKind::Text ? SQL_C_CHAR : blockCType(col.kind);
        // Column-wise binding: ODBC writes row i of the column at data + i × width and its length
        // into lengths[i], whose slots serve as SQLLEN indicators.
        if (!check(SQLBindCol(m_h, SQLUSMALLINT(c + 1), type, col.data.data(), SQLLEN(col.width),
                              reinterpret_cast<SQLLEN *>(col.lengths.data())),
                   QStringLiteral("Unable to bind the columns")))
            return false;
    }
    return true;
}

bool BlockReader::execute()
{
    return m_h && check(SQLExecute(m_h), QStringLiteral("Unable to execute the statement"));
}

bool BlockReader::fetch(SqlBlock &block)
{
    // The size and flags are reset first, so a failure or the end of data leaves an empty block.
    block.setSize(0);
    m_truncated = false;
    m_invalidRow = m_invalidColumn = -1;
    // After the end of data, further calls succeed with no rows; only a missing statement returns
    // false.
    if (!m_h || m_done)
        return m_h != nullptr;
    m_fetched = 0;
    const SQLRETURN r = SQLFetchScroll(m_h, SQL_FETCH_NEXT, 0);
    if (r == SQL_NO_DATA) {
        m_done = true;
        return true;
    }
    if (!check(r, QStringLiteral("Unable to fetch the rows")))
        return false;
    // Never trusts more rows than the arrays hold.
    const int rows = int(std::min<SQLULEN>(m_fetched, SQLULEN(block.capacity())));
    for (int i = 0; i < rows; ++i)
        if (m_status[std::size_t(i)] == SQL_ROW_ERROR) {
            m_error = blockError(SQL_HANDLE_STMT, m_h, QStringLiteral("Unable to fetch the rows"));
            return false;
        }
    // A value longer than its buffer would arrive cut: refuse it.
    for (int c = 0; c < block.columns(); ++c) {
        const BlockColumn &col = block.column(c);
        if (col.kind == CellKind::Double)
            continue;
        // The room excludes the terminator: one byte for UTF-8 and one SQLWCHAR for wide text. A
        // 22-byte Text cell holds 20 bytes of UTF-16 or 21 bytes of UTF-8; binary cells have no
        // terminator.
        const std::intptr_t room =
            col.kind == CellKind::Text ? col.width - std::intptr_t(m_utf8 ? 1 : sizeof(SQLWCHAR)) : col.width;
        for (int i = 0; i < rows; ++i) {
            const std::intptr_t n = col.lengths[std::size_t(i)];
            // SQL_NO_TOTAL is negative, so it needs its own test: the driver could not report the
            // full length. A null indicator is also negative and passes.
            if (n == SQL_NO_TOTAL || n > room)
                return cut(c, room, QStringLiteral("bytes"));
        }
    }
    if (m_utf8 && !widen(block, rows))
        return false;
    // The rows become visible only after every check has passed.
    block.setSize(rows);
    return true;
}

bool BlockReader::cut(int c, qint64 room, const QString &unit)
{
    // m_truncated lets callers tell a cut value from other errors. The message names the field
    // from prepare or, failing that, the 1-based column number.
    m_truncated = true;
    m_error = QSqlError(QStringLiteral("A value of column %1 is longer than %2 %3")
                            .arg(c < m_fields.size() ? m_fields.at(c).name : QString::number(c + 1))
                            .arg(room)
                            .arg(unit),
                        QString(), QSqlError::StatementError);
    return false;
}

// Turns the UTF-8 bytes of each text cell into its UTF-16 units.
bool BlockReader::widen(SqlBlock &block, int rows)
{
    for (int c = 0; c < block.columns(); ++c) {
        BlockColumn &col = block.column(c);
        if (col.kind != CellKind::Text)
            continue;
        // Example: 22 bytes are 11 units, and one goes to the terminator, so the room is 10.
        const std::size_t room = std::size_t(col.width) / sizeof(char16_t) - 1; // units, past the terminator
        // A UTF-8 byte never yields more than one UTF-16 unit, so width units can hold any cell's
        // decoded text.
        m_units.resize(std::size_t(col.width)); // a unit at most for each byte
        for (int i = 0; i < rows; ++i) {
            std::intptr_t &n = col.lengths[std::size_t(i)];
            if (n <= 0)
                continue;
            std::uint8_t *cell = col.data.data() + std::size_t(i) * std::size_t(col.width);
            std::size_t units = 0;
            // Counts the leading ASCII bytes. When all n bytes are ASCII and fit the room, each
            // byte becomes one unit without a decoder.
            while (units < std::size_t(n) && cell[units] < 0x80)
                ++units;
            if (units == std::size_t(n) && units <= room) {
                // ASCII: widened in place from the end.
                for (std::size_t k = units; k-- > 0;) {
                    const char16_t u = cell[k];
                    std::memcpy(cell + 2 * k, &u, sizeof u);
                }
            } else {
                // Each value on its own; an invalid sequence is refused.
                QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
                const QChar *end = decode.appendToBuffer(m_units.data(), QByteArrayView(cell, qsizetype(n)));
                // The failing row and column stay available to the caller.
                if (decode.hasError()) {
                    m_invalidRow = i;
                    m_invalidColumn = c;
                    m_error = QSqlError(QStringLiteral("A value of column %1 is not valid UTF-8")
                                            .arg(c < m_fields.size() ? m_fields.at(c).name : QString::number(c + 1)),
                                        QString(), QSqlError::StatementError);
                    return false;
                }
                units = std::size_t(end - m_units.data());
                // Non-ASCII text decodes to fewer units than bytes, so 12 bytes of 2-byte
                // characters give 6 units; more units than the room is refused.
                if (units > room)
                    return cut(c, qint64(room), QStringLiteral("characters"));
                std::memcpy(cell, m_units.data(), units * sizeof(char16_t));
            }
            // The length becomes UTF-16 bytes, so 6 units give 12.
            n = std::intptr_t(units * sizeof(char16_t));
        }
    }
    return true;
}

// --- BlockWriter ----------------------------------------------------------------

struct BlockWriter::Statement {
    SQLHSTMT h = SQL_NULL_HSTMT;
    int rows = 0;        // rows of the text
    // The parameter-set size last set on h; execute sets the attribute again only when it has to
    // change.
    int sets = 1;        // parameter sets per execution
    // One status per parameter set, written by ODBC through SQL_ATTR_PARAM_STATUS_PTR. Holding
    // each Statement behind a unique_ptr keeps this address fixed while m_statements grows.
    std::vector<SQLUSMALLINT> status;
    SQLULEN processed = 0;
    ~Statement()
    {
        if (h)
            SQLFreeHandle(SQL_HANDLE_STMT, h);
    }
};

void BlockWriter::setArraysRefused(bool refused)
{
    blockArraysRefused.store(refused);
}

bool BlockWriter::arraysRefused()
{
    return blockArraysRefused.load();
}

// Only records the connection and the texts; no statement exists until open.
BlockWriter::BlockWriter(const QSqlDriver *driver, const QString &head, const QString &rowText,
                         const QList<BlockParameter> &parameters)
    : m_dbc(blockDbc(driver))
    , m_head(head)
    , m_rowText(rowText)
    , m_columns(int(parameters.size()))
    , m_parameters(parameters)
{
}

BlockWriter::~BlockWriter() = default;

BlockWriter::Statement *BlockWriter::statement(int rows)
{
    // write() reuses a statement of the size it wants; here a new one is
    // made.
    auto s = std::make_unique<Statement>();
    s->rows = rows;
    if (!m_dbc || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &s->h))) {
        s->h = SQL_NULL_HSTMT;
        m_error = blockError(SQL_HANDLE_DBC, m_dbc, QStringLiteral("Unable to allocate a statement"));
        return nullptr;
    }
    // With head H and row text R, 3 rows give "HR, R, R".
    QString sql = m_head;
    sql.reserve(m_head.size() + rows * (m_rowText.size() + 2));
    for (int r = 0; r < rows; ++r) {
        if (r)
            sql += QLatin1String(", ");
        sql += m_rowText;
    }
    if (!SQL_SUCCEEDED(blockPrepare(s->h, sql))) {
        m_error = blockError(SQL_HANDLE_STMT, s->h, QStringLiteral("Unable to prepare the statement"));
        return nullptr;
    }
    // Sized for the largest parameter-set count; statements of several rows always run one set.
    s->status.assign(std::size_t(std::max(m_paramset, 1)), 0);
    if (!SQL_SUCCEEDED(SQLSetStmtAttr(s->h, SQL_ATTR_PARAM_STATUS_PTR, s->status.data(), 0))
        || !SQL_SUCCEEDED(SQLSetStmtAttr(s->h, SQL_ATTR_PARAMS_PROCESSED_PTR, &s->processed, 0))) {
        m_error = blockError(SQL_HANDLE_STMT, s->h, QStringLiteral("Unable to bind the parameters"));
        return nullptr;
    }
    m_statements.push_back(std::move(s));
    return m_statements.back().get();
}

bool BlockWriter::open(const SqlBlock &block, int rowsPerStatement, int paramsetSize)
{
    // Opening again drops every earlier statement.
    m_statements.clear();
    m_rowsPerStatement = std::max(rowsPerStatement, 1);
    m_paramset = std::max(paramsetSize, 1);
    if (m_rowsPerStatement > 1 && m_paramset > 1)
        m_paramset = 1; // the cells of one column are not evenly spaced then
    // Every parameter must name a column of the block, and with no parameters open fails.
    bool fits = m_columns > 0;
    for (const BlockParameter &p : m_parameters)
        fits = fits && p.column >= 0 && p.column < block.columns();
    if (!m_dbc || !fits) {
        m_error = QSqlError(QStringLiteral("No open ODBC connection"), QString(), QSqlError::ConnectionError);
        return false;
    }
    // The one-row statement always comes first in m_statements; write uses it for parameter arrays
    // and for single leftover rows.
    Statement *one = statement(1);
    if (!one)
        return false;
    // Parameter arrays are set up only on the one-row statement and only when the driver keeps the
    // requested size.
    if (m_paramset > 1 && (blockArraysRefused.load() || !blockSetSize(one->h, SQL_ATTR_PARAMSET_SIZE, SQLULEN(m_paramset)))) {
        m_error = QSqlError(QStringLiteral("The driver takes no parameter arrays"), QString(), QSqlError::StatementError);
        return false;
    }
    one->sets = m_paramset;
    // The k-row statement is prepared here so that its errors show at open; write makes others on
    // demand.
    if (m_rowsPerStatement > 1 && !statement(m_rowsPerStatement))
        return false;
    return true;
}

// Bound anew for every execution: SQLite's driver takes a value's length
// when it is bound, not when the statement runs.
bool BlockWriter::bind(Statement &s, const SqlBlock &block, int first)
{
    // With m_utf8 set, text parameters bind to the UTF-8 copies that write filled, indexed by
    // parameter and not by block column.
    Utf8Block *bytes = m_utf8 ? &utf8Of(block) : nullptr;
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < m_columns; ++c) {
            const BlockParameter &p = m_parameters.at(c);
            const BlockColumn &col = block.column(p.column);
            const BlockColumn *utf8 = bytes && col.kind == CellKind::Text ? &bytes->columns[std::size_t(c)] : nullptr;
            const std::size_t row = std::size_t(first + r);
            // Texts go as texts that the server converts, as Qt's driver
            // sends them; a driver would parse a timestamp without its zone.
            SQLSMALLINT sqlType = SQLSMALLINT(p.sqlType);
            // A zero or negative declared size falls back to the buffer: half the byte width for
            // text (units including the terminator, so 22 bytes give 11) and the full width
            // otherwise.
            SQLULEN size = SQLULEN(std::max<qint64>(p.size, 0));
            if (size == 0)
                size = SQLULEN(col.kind == CellKind::Text ? col.width / 2 : col.width);
            // Doubles always declare SQL_DOUBLE. Otherwise a nonzero type from the parameter
            // stands, and an unset type is chosen by encoding and size: above 4000 a long text
            // type, and for binary above 8000 a long binary type.
            if (col.kind == CellKind::Double)
                sqlType = SQL_DOUBLE;
            else if (sqlType == 0 && utf8)
                sqlType = size > 4000 ? SQL_LONGVARCHAR : SQL_VARCHAR;
            else if (sqlType == 0 && col.kind == CellKind::Text)
                sqlType = size > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
            else if (sqlType == 0)
                sqlType = size > 8000 ? SQL_LONGVARBINARY : SQL_VARBINARY;
            const BlockColumn &from = utf8 ? *utf8 : col;
            // Parameters are numbered row by row: with 3 columns, row 2 column 1 is 2 × 3 + 1 + 1
            // = 8. For several sets, ODBC steps through the buffer by its length, the column
            // width, so set i reads block row first + i.
            const SQLRETURN rc = SQLBindParameter(
                s.h, SQLUSMALLINT(r * m_columns + c + 1), SQL_PARAM_INPUT, utf8 ? SQL_C_CHAR : blockCType(col.kind),
                sqlType, size, SQLSMALLINT(std::max(p.digits, 0)),
                const_cast<std::uint8_t *>(from.data.data() + row * std::size_t(from.width)), SQLLEN(from.width),
                reinterpret_cast<SQLLEN *>(const_cast<std::intptr_t *>(from.lengths.data() + row)));
            if (!SQL_SUCCEEDED(rc)) {
                m_error = blockError(SQL_HANDLE_STMT, s.h, QStringLiteral("Unable to bind the parameters"));
                return false;
            }
        }
    return true;
}

bool BlockWriter::execute(Statement &s, const SqlBlock &block, int first, int sets)
{
    // Changes the attribute only when the set count differs from the last execution.
    if (s.sets != sets) {
        if (!SQL_SUCCEEDED(SQLSetStmtAttr(s.h, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(sets)), 0))) {
            m_error = blockError(SQL_HANDLE_STMT, s.h, QStringLiteral("Unable to bind the parameters"));
            return false;
        }
        s.sets = sets;
    }
    if (!bind(s, block, first))
        return false;
    // processed is reset so that a value left from an earlier run cannot pass as this one.
    s.processed = 0;
    const SQLRETURN rc = SQLExecute(s.h);
    bool ok = SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA;
    if (ok && sets > 1) {
        // Some drivers go on after a failed set and answer "with info".
        ok = s.processed == SQLULEN(sets);
        for (int i = 0; ok && i < sets; ++i)
            ok = s.status[std::size_t(i)] != SQL_PARAM_ERROR;
    }
    if (!ok) {
        // The failed range covers every row sent: a 4-row statement at first 10 gives 10 to 13,
        // and 5 one-row sets give 10 to 14, narrowed to 12 when set 2 alone failed.
        m_failedFirst = first;
        m_failedLast = first + s.rows * sets - 1;
        int failed = -1, failures = 0;
        for (int i = 0; sets > 1 && i < sets && i < int(s.processed); ++i)
            if (s.status[std::size_t(i)] == SQL_PARAM_ERROR) {
                failed = i;
                ++failures;
            }
        if (failures == 1)
            m_failedFirst = m_failedLast = first + failed;
        m_error = blockError(SQL_HANDLE_STMT, s.h, QStringLiteral("Unable to execute the statement"));
        // Closes the cursor so that the statement can be executed again.
        SQLFreeStmt(s.h, SQL_CLOSE);
        return false;
    }
    return true;
}

// Keeps one UTF-8 copy per distinct block, found by its address and kept as long as the writer
// lives.
BlockWriter::Utf8Block &BlockWriter::utf8Of(const SqlBlock &block)
{
    for (Utf8Block &b : m_utf8Blocks)
        if (b.block == &block)
            return b;
    Utf8Block &b = m_utf8Blocks.emplace_back();
    b.block = &block;
    b.columns.resize(std::size_t(m_columns));
    for (int c = 0; c < m_columns; ++c) {
        const BlockColumn &col = block.column(m_parameters.at(c).column);
        if (col.kind != CellKind::Text)
            continue;
        BlockColumn &out = b.columns[std::size_t(c)];
        out.kind = CellKind::Binary;
        // Each UTF-16 unit encodes to at most three UTF-8 bytes, so a 22-byte cell (11 units)
        // needs 34 bytes.
        out.width = (col.width / int(sizeof(SQLWCHAR))) * 3 + 1;
        out.data.assign(std::size_t(out.width) * std::size_t(block.capacity()), 0);
        out.lengths.assign(std::size_t(block.capacity()), SqlBlock::Null);
    }
    return b;
}

bool BlockWriter::write(const SqlBlock &block, int first, int count)
{
    // Clears the error and the failed range, so they describe only this call.
    m_error = QSqlError();
    m_failedFirst = m_failedLast = -1;
    // Without a successful open there are no statements, and write returns false with an empty
    // error.
    if (m_statements.empty())
        return false;
    if (m_utf8) {
        Utf8Block &bytes = utf8Of(block);
        for (int c = 0; c < m_columns; ++c) {
            const int column = m_parameters.at(c).column;
            const BlockColumn &col = block.column(column);
            if (col.kind != CellKind::Text)
                continue;
            BlockColumn &out = bytes.columns[std::size_t(c)];
            for (int r = first; r < first + count; ++r) {
                std::intptr_t &length = out.lengths[std::size_t(r)];
                // The Null marker is copied as it is, and a negative length skips encoding.
                length = col.lengths[std::size_t(r)];
                if (length < 0)
                    continue;
                // A lone surrogate becomes U+FFFD.
                QStringEncoder encode(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
                char *cell = reinterpret_cast<char *>(out.data.data() + std::size_t(r) * std::size_t(out.width));
                // The encoded byte length comes from the end pointer the encoder returns.
                length = encode.appendToBuffer(cell, block.text(column, r)) - cell;
            }
        }
    }
    Statement *one = m_statements.front().get();
    const int k = m_rowsPerStatement;
    // Full k-row statements go first, then parameter arrays of up to m_paramset sets, then the
    // rest as one statement. With k = 4 and 10 rows: two 4-row runs, then one 2-row statement.
    while (count > 0) {
        if (k > 1 && count >= k) {
            Statement *use = nullptr;
            for (const auto &s : m_statements)
                if (s->rows == k) {
                    use = s.get();
                    break;
                }
            if (!use)
                use = statement(k);
            if (!use || !execute(*use, block, first, 1))
                return false;
            first += k;
            count -= k;
            continue;
        }
        // Parameter arrays are used only when k is 1, because open keeps m_paramset at 1
        // otherwise.
        if (m_paramset > 1) {
            const int sets = std::min(count, m_paramset);
            if (!execute(*one, block, first, sets))
                return false;
            first += sets;
            count -= sets;
            continue;
        }
        // The rest one statement of that many rows.
        const int rows = std::min(count, k);
        Statement *use = nullptr;
        for (const auto &s : m_statements)
            if (s->rows == rows && (rows == 1 || rows != k)) {
                use = s.get();
                break;
            }
        if (!use)
            use = statement(rows);
        if (!use || !execute(*use, block, first, 1))
            return false;
        first += rows;
        count -= rows;
    }
    return true;
}

// --- TextStatement --------------------------------------------------------------

TextStatement::TextStatement(const QSqlDriver *driver)
{
    // A failed allocation leaves m_h null with the reason in m_error.
    m_h = blockStatement(driver, &m_error);
}

TextStatement::~TextStatement()
{
    if (m_h)
        SQLFreeHandle(SQL_HANDLE_STMT, m_h);
}

bool TextStatement::prepare(const QString &sql)
{
    if (!m_h)
        return false;
    if (!SQL_SUCCEEDED(blockPrepare(m_h, sql))) {
        m_error = blockError(SQL_HANDLE_STMT, m_h, QStringLiteral("Unable to prepare the statement"));
        return false;
    }
    return true;
}

bool TextStatement::execute(const std::vector<std::u16string> &values)
{
    m_error = QSqlError();
    if (!m_h)
        return false;
    // The lengths live in a member so that the bound indicator addresses stay valid until the
    // execute.
    m_lengths.assign(values.size(), 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::u16string &v = values[i];
        // Byte length without a terminator; the declared size is at least 1, so an empty string
        // still declares a positive size.
        m_lengths[i] = std::intptr_t(v.size() * sizeof(SQLWCHAR));
        const SQLRETURN rc = SQLBindParameter(m_h, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WLONGVARCHAR,
                                              SQLULEN(std::max<std::size_t>(v.size(), 1)), 0,
                                              const_cast<char16_t *>(v.data()), SQLLEN(m_lengths[i]),
                                              reinterpret_cast<SQLLEN *>(&m_lengths[i]));
        if (!SQL_SUCCEEDED(rc)) {
            m_error = blockError(SQL_HANDLE_STMT, m_h, QStringLiteral("Unable to bind the parameters"));
            return false;
        }
    }
    const SQLRETURN rc = SQLExecute(m_h);
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
        m_error = blockError(SQL_HANDLE_STMT, m_h, QStringLiteral("Unable to execute the statement"));
        SQLFreeStmt(m_h, SQL_CLOSE);
        return false;
    }
    // The cursor is closed on both paths, so the statement can run again with new values.
    SQLFreeStmt(m_h, SQL_CLOSE);
    return true;
}

// --- commitWork -----------------------------------------------------------------

bool commitWork(const QSqlDriver *driver, QSqlError *error)
{
    SQLHANDLE dbc = blockDbc(driver);
    // Commits on the connection. A failure or a missing ODBC connection returns false, and the
    // error is written only when the caller gave somewhere to put it.
    if (dbc && SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT)))
        return true;
    if (error)
        *error = blockError(SQL_HANDLE_DBC, dbc, QStringLiteral("Unable to commit transaction"));
    return false;
}

} // namespace sqlext
