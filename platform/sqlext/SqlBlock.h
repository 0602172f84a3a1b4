#pragma once
// Block transfer on the ODBC connection of Qt's ODBC driver: a result read
// into column-wise row arrays (SQL_ATTR_ROW_ARRAY_SIZE) and rows written
// from the same buffers as parameter arrays (SQL_ATTR_PARAMSET_SIZE) or as
// statements of several rows each. Each reader and writer uses statements
// of its own, so QSqlQuery objects on the same connection are left alone.
// No value becomes a QVariant or QString on the way.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringView>
#include <QtSql/QSqlError>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QSqlDriver;

namespace sqlext {

// How the cells of a column are held.
enum class CellKind : char {
    Text,   // UTF-16 (SQL_C_WCHAR)
    Double, // double (SQL_C_DOUBLE)
    Binary  // bytes (SQL_C_BINARY)
};

// One column of a block: a buffer of capacity cells of width bytes each and
// their length indicators (bytes, or SqlBlock::Null).
struct BlockColumn {
    CellKind kind = CellKind::Text;
    int width = 0;                // bytes per cell; a text keeps room for its terminator
    std::vector<std::uint8_t> data;
    std::vector<std::intptr_t> lengths; // SQLLEN
};

// Rows held column by column.
class SqlBlock
{
public:
    static constexpr std::intptr_t Null = -1; // SQL_NULL_DATA

    // Columns of the given kinds and cell widths (bytes; a text column is
    // given its width in UTF-16 units and gets one more for the terminator).
    void reset(const QList<CellKind> &kinds, const QList<int> &widths, int capacity);
    int capacity() const { return m_capacity; }
    int columns() const { return int(m_columns.size()); }
    // Rows held (set by the reader).
    int size() const { return m_size; }
    void setSize(int rows) { m_size = rows; }

    BlockColumn &column(int c) { return m_columns[std::size_t(c)]; }
    const BlockColumn &column(int c) const { return m_columns[std::size_t(c)]; }
    bool isNull(int c, int row) const { return m_columns[std::size_t(c)].lengths[std::size_t(row)] == Null; }
    QStringView text(int c, int row) const;
    double number(int c, int row) const;
    const std::uint8_t *bytes(int c, int row) const;
    std::intptr_t length(int c, int row) const { return m_columns[std::size_t(c)].lengths[std::size_t(row)]; }
    void setNumber(int c, int row, double value);
    void setNull(int c, int row) { m_columns[std::size_t(c)].lengths[std::size_t(row)] = Null; }

private:
    std::vector<BlockColumn> m_columns;
    int m_capacity = 0;
    int m_size = 0;
};

// A column of a result as the driver describes it.
struct BlockField {
    QString name;
    int sqlType = 0;
    qint64 size = 0;
    int digits = 0;
};

// Reads a result block by block into a SqlBlock.
class BlockReader
{
public:
    explicit BlockReader(const QSqlDriver *driver);
    ~BlockReader();
    BlockReader(const BlockReader &) = delete;
    BlockReader &operator=(const BlockReader &) = delete;

    // Prepares the statement; its columns are then described by fields().
    bool prepare(const QString &sql);
    const QList<BlockField> &fields() const { return m_fields; }
    // Binds the block's columns as row arrays of its capacity; false when
    // the driver refuses row arrays.
    bool bind(SqlBlock &block);
    // Runs the statement; false with error() when it fails.
    bool execute();
    // Reads the next rows into the block (its size is set, 0 at the end);
    // false on an error, a truncated value included.
    bool fetch(SqlBlock &block);
    // After a failed fetch: a value was longer than its buffer.
    bool truncated() const { return m_truncated; }
    // After a failed fetch of UTF-8 texts: the row of the block (from 0) and
    // the column of the first value that is no valid UTF-8; -1 otherwise.
    int invalidRow() const { return m_invalidRow; }
    int invalidColumn() const { return m_invalidColumn; }
    QSqlError error() const { return m_error; }
    // Reads texts as UTF-8 bytes and makes their UTF-16 cells itself, for
    // drivers that hand out UTF-8 as it is stored but convert each value to
    // UTF-16 slowly; set before bind. A value that is no valid UTF-8 fails
    // the fetch (invalidRow), never turned into other characters.
    void setTextsAsUtf8(bool on) { m_utf8 = on; }

private:
    bool check(short returnCode, const QString &what);
    bool widen(SqlBlock &block, int rows);
    // Records that a value of column c did not fit its room; false.
    bool cut(int c, qint64 room, const QString &unit);
    void *m_h = nullptr;
    QList<BlockField> m_fields;
    std::vector<std::uint16_t> m_status;
    unsigned long m_fetched = 0;
    bool m_done = false;
    bool m_truncated = false;
    int m_invalidRow = -1;
    int m_invalidColumn = -1;
    bool m_utf8 = false;
    std::vector<QChar> m_units; // one cell's UTF-16 units while widening
    QSqlError m_error;
};

// One parameter of the writer's statement: its SQL type, size and digits.
struct BlockParameter {
    int column = 0; // the block column that holds its values
    int sqlType = 0;
    qint64 size = 0;
    int digits = 0;
};

// Writes rows of a SqlBlock with one prepared INSERT text per number of
// rows: "insert ... values" and rowText repeated. Rows go several to a
// statement (rowsPerStatement) and, where the driver takes them, many
// statements' worth to one execution as parameter arrays.
class BlockWriter
{
public:
    // head: "insert into t ( columns ) values "; rowText: "( ?, ... )".
    BlockWriter(const QSqlDriver *driver, const QString &head, const QString &rowText,
                const QList<BlockParameter> &parameters);
    ~BlockWriter();
    BlockWriter(const BlockWriter &) = delete;
    BlockWriter &operator=(const BlockWriter &) = delete;

    // Rows per statement (1 for parameter arrays alone) and parameter sets
    // per execution (1: no arrays). Prepares the statements; false when the
    // driver refuses them or refuses parameter arrays of that size.
    bool open(const SqlBlock &block, int rowsPerStatement, int paramsetSize);
    // Sends rows first .. first + count - 1 of the block.
    bool write(const SqlBlock &block, int first, int count);
    QSqlError error() const { return m_error; }
    // After a failed write: the block rows of the failed execution, the
    // same row twice where the driver tells which parameter set failed.
    int failedFirst() const { return m_failedFirst; }
    int failedLast() const { return m_failedLast; }
    // Sends texts as UTF-8 bytes, for drivers that convert each UTF-16
    // value slowly; set before the first write.
    void setTextsAsUtf8(bool on) { m_utf8 = on; }

    // Acts as a driver that refuses parameter arrays and row arrays (for
    // tests of the fallback).
    static void setArraysRefused(bool refused);
    static bool arraysRefused();

private:
    struct Statement;
    // A block's text parameters in UTF-8, one column per parameter (empty
    // for the others).
    struct Utf8Block {
        const SqlBlock *block = nullptr;
        std::vector<BlockColumn> columns;
    };
    Statement *statement(int rows);
    Utf8Block &utf8Of(const SqlBlock &block);
    bool bind(Statement &s, const SqlBlock &block, int first);
    bool execute(Statement &s, const SqlBlock &block, int first, int sets);

    void *m_dbc = nullptr;
    QString m_head, m_rowText;
    int m_columns = 0;
    QList<BlockParameter> m_parameters;
    int m_rowsPerStatement = 1;
    int m_paramset = 1;
    std::vector<std::unique_ptr<Statement>> m_statements;
    QSqlError m_error;
    int m_failedFirst = -1;
    int m_failedLast = -1;
    bool m_utf8 = false;
    std::vector<Utf8Block> m_utf8Blocks;
};

// A prepared statement whose parameters are all texts of any length, each
// bound as UTF-16 with its exact length (a block's column in one text, for
// statements that let the server split it).
class TextStatement
{
public:
    explicit TextStatement(const QSqlDriver *driver);
    ~TextStatement();
    TextStatement(const TextStatement &) = delete;
    TextStatement &operator=(const TextStatement &) = delete;

    bool prepare(const QString &sql);
    // Runs the statement with one text per parameter.
    bool execute(const std::vector<std::u16string> &values);
    QSqlError error() const { return m_error; }

private:
    void *m_h = nullptr;
    std::vector<std::intptr_t> m_lengths;
    QSqlError m_error;
};

// Commits the connection's work and leaves its commit mode as it is (the
// next statement opens the next transaction); from any thread that the
// connection is not busy on. False with the driver's error on failure.
bool commitWork(const QSqlDriver *driver, QSqlError *error);

} // namespace sqlext
