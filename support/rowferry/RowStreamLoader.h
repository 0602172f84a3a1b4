#pragma once
// A server's own loader fed a part of rows at a time as one stream of text:
// fields split by tabs, rows ended by newlines, NULL as "\N", backslash
// escapes, binary values in bytea's hex form (PostgreSQL's COPY).

#include <QtCore/QString>
#include <QtCore/QStringView>
#include <QtSql/QSqlError>

#include <string>
#include <vector>

namespace sqlext {
class SqlBlock;
}

class RowStreamLoader
{
public:
    virtual ~RowStreamLoader() = default;
    // Runs statement on data, rows in the stream's form. After a failure
    // failedLine() is the line of data (from 1) the server named, or -1.
    virtual bool load(const QString &statement, const std::string &data) = 0;
    int failedLine() const { return m_failedLine; }
    QSqlError error() const { return m_error; }

    // Rows first .. first + count - 1 of block, a field per entry of
    // columnOf (the block column of its values).
    static void appendRows(std::string &out, const sqlext::SqlBlock &block, const std::vector<int> &columnOf, int first,
                           int count);
    // A text as one field (UTF-8, escaped).
    static void appendText(std::string &out, QStringView text);

protected:
    QSqlError m_error;
    int m_failedLine = -1;
};
