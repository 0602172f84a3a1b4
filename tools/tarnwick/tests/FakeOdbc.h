#pragma once
// A scriptable stand-in for the ODBC driver manager, linked into the unit
// tests in place of unixODBC: one result set, scripted return codes and
// diagnostics, and a log of the calls that matter.

#include <sql.h>
#include <sqlext.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace fakeodbc {

struct Diag {
    SQLRETURN rc = SQL_SUCCESS;
    std::u16string state = u"HY000";
    std::u16string text;
    SQLINTEGER native = 0;
};

// A display size that the fake leaves unset.
constexpr SQLLEN unsetSize = -999;

struct Column {
    std::u16string label;
    SQLLEN displaySize = 10;
};

struct Value {
    bool null = false;
    std::u16string text;
};

struct State {
    // Return codes to give, in order, per function name ("SQLExecute", ...);
    // an empty queue gives the function's normal answer.
    std::map<std::string, std::deque<SQLRETURN>> script;
    std::map<std::string, int> calls;
    // Diagnostic records for the next SQLGetDiagRecW sequence; after the
    // last one SQL_NO_DATA, which also empties the list.
    std::vector<Diag> diags;
    std::vector<Column> columns;
    std::vector<std::vector<Value>> rows;
    // SQLGetData reports SQL_NO_TOTAL while more data remains.
    bool noTotal = false;
    SQLLEN rowCount = -1;
    // Significant calls in order, e.g. "EndTran ROLLBACK", "Autocommit ON".
    std::vector<std::string> log;
    std::vector<std::u16string> prepared;
    std::u16string dataSources = u"fake"; // one data source per name listed, ';'-separated
    SQLUINTEGER schemaUsage = SQL_SU_DML_STATEMENTS; // SQLGetInfo's SQL_SCHEMA_USAGE

    // Columns bound with SQLBindCol (until SQL_UNBIND) and the row array
    // that SQLFetch then fills.
    struct Binding {
        SQLSMALLINT cType = SQL_C_CHAR;
        char *buffer = nullptr;
        SQLLEN length = 0;
        SQLLEN *indicator = nullptr;
    };
    std::map<int, Binding> bindings;
    SQLULEN arraySize = 1;
    SQLULEN *rowsFetched = nullptr;
    SQLUSMALLINT *rowStatus = nullptr;
    bool refuseRowArrays = false; // SQL_ATTR_ROW_ARRAY_SIZE above 1 fails

    int row = -1;
    std::map<int, std::size_t> offsets; // per column: units already returned
    std::map<int, bool> done;
    std::map<int, std::vector<SQLLEN>> bufferLengths; // per column: BufferLength of each SQLGetData
    int nextHandle = 1;
};

State &state();
void reset();
int count(const std::string &function);
bool logged(const std::string &entry);
std::string utf8(const std::u16string &text);

} // namespace fakeodbc
