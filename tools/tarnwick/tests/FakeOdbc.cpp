/*
 * Implements the ODBC entry points the tool calls as plain C functions over one shared State, so
 * tests can run the tool with no real driver manager. Most functions pass their name to answer,
 * which counts the call and returns the next scripted return code or the function's normal one.
 * Tests fill State before a call and read calls, log, prepared and bufferLengths afterwards.
 * Statement-producing calls put the cursor before the first row. SQLFetch then advances it, and
 * SQLGetData reads pieces of the current row; once SQLBindCol has bound columns, SQLFetch fills
 * the bound row arrays itself. reset restores every field to its default.
 */
#include "FakeOdbc.h"

#include <sqlucode.h>
#include <odbcinst.h>

#include <algorithm>
#include <cstring>

namespace fakeodbc {

// The single State every fake function reads and writes; being a function-local static, it exists
// from the first call on and lasts for the whole process.
State &state()
{
    static State s;
    return s;
}

void reset()
{
    // Assigning a fresh State drops scripts, counts, logs, rows and bindings, and forgets the
    // pointers stored through SQLSetStmtAttrW.
    state() = State();
}

int count(const std::string &function)
{
    // find rather than operator[], so asking about a function that was never called gives 0
    // without adding an entry.
    auto it = state().calls.find(function);
    return it == state().calls.end() ? 0 : it->second;
}

bool logged(const std::string &entry)
{
    const auto &log = state().log;
    // Exact whole-entry match against the log, e.g. "EndTran ROLLBACK"; a prefix does not count.
    return std::find(log.begin(), log.end(), entry) != log.end();
}

std::string utf8(const std::u16string &text)
{
    std::string out;
    for (char16_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

namespace {

// UTF-16 to UTF-8 (pairs of surrogates joined).
std::string utf8Exact(const std::u16string &text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate takes the following unit as its low half; a high surrogate at the very
        // end, or a lone low one, goes on as a single unit and is written as a three-byte
        // sequence.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            // Example: 0xD834 then 0xDD1E gives 0x10000 + (0x34 << 10) + 0x11E = 0x1D11E, which
            // then takes the four-byte branch.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

SQLRETURN answer(const char *function, SQLRETURN normal)
{
    State &s = state();
    // Every call that passes through here is counted, even when a scripted code makes it fail.
    ++s.calls[function];
    // operator[] adds an empty queue for an unscripted function, which then keeps giving its
    // normal code.
    auto &queue = s.script[function];
    if (queue.empty())
        return normal;
    const SQLRETURN rc = queue.front();
    queue.pop_front();
    return rc;
}

std::u16string text(const SQLWCHAR *t, SQLINTEGER length)
{
    // A null pointer reads as empty. SQL_NTS reads up to the zero unit, and any other length
    // counts units, so 0 or a negative length also gives empty.
    if (!t)
        return {};
    std::u16string out;
    if (length == SQL_NTS) {
        for (; *t; ++t)
            out += static_cast<char16_t>(*t);
    } else {
        for (SQLINTEGER i = 0; i < length; ++i)
            out += static_cast<char16_t>(t[i]);
    }
    return out;
}

void copyOut(const std::u16string &value, SQLWCHAR *buffer, SQLSMALLINT maxUnits, SQLSMALLINT *length)
{
    // The reported length is always the full value in units, even when the copy is cut, so a
    // caller can compare it with its buffer size.
    if (length)
        *length = static_cast<SQLSMALLINT>(value.size());
    if (!buffer || maxUnits <= 0)
        return;
    // At most maxUnits - 1 units are copied, leaving room for the terminator; e.g. 10 units into
    // maxUnits 4 give 3 units and a zero, with *length 10.
    const std::size_t n = std::min<std::size_t>(value.size(), static_cast<std::size_t>(maxUnits - 1));
    for (std::size_t i = 0; i < n; ++i)
        buffer[i] = value[i];
    buffer[n] = 0;
}

SQLHANDLE newHandle()
{
    // Distinct non-null values from 0x1001 upward; the fake functions ignore their handle
    // arguments, so the values only need to differ.
    return reinterpret_cast<SQLHANDLE>(static_cast<std::intptr_t>(0x1000 + state().nextHandle++));
}

} // namespace
} // namespace fakeodbc

using namespace fakeodbc;

extern "C" {

SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT type, SQLHANDLE, SQLHANDLE *out)
{
    // Any type other than ENV or DBC is counted under the STMT name; each of the three names can
    // be scripted separately.
    const char *name = type == SQL_HANDLE_ENV ? "SQLAllocHandle(ENV)" : type == SQL_HANDLE_DBC ? "SQLAllocHandle(DBC)"
                                                                                              : "SQLAllocHandle(STMT)";
    const SQLRETURN rc = answer(name, SQL_SUCCESS);
    *out = (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO) ? newHandle() : SQL_NULL_HANDLE;
    return rc;
}

SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT type, SQLHANDLE)
{
    const char *name = type == SQL_HANDLE_ENV ? "SQLFreeHandle(ENV)" : type == SQL_HANDLE_DBC ? "SQLFreeHandle(DBC)"
                                                                                             : "SQLFreeHandle(STMT)";
    return answer(name, SQL_SUCCESS);
}

SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER)
{
    return answer("SQLSetEnvAttr", SQL_SUCCESS);
}

SQLRETURN SQL_API SQLGetDiagRecW(SQLSMALLINT, SQLHANDLE, SQLSMALLINT record, SQLWCHAR *stateOut,
                                 SQLINTEGER *native, SQLWCHAR *message, SQLSMALLINT max, SQLSMALLINT *length)
{
    State &s = state();
    // Counted but not scriptable: the answer comes from diags alone.
    ++s.calls["SQLGetDiagRecW"];
    // Records are 1-based; asking past the last one ends the sequence and empties diags, so the
    // next scripted list starts fresh.
    if (record < 1 || static_cast<std::size_t>(record) > s.diags.size()) {
        s.diags.clear();
        return SQL_NO_DATA;
    }
    const Diag &d = s.diags[static_cast<std::size_t>(record - 1)];
    // A record whose rc is not a success code copies nothing and is returned as this call's own
    // result.
    if (d.rc == SQL_SUCCESS || d.rc == SQL_SUCCESS_WITH_INFO) {
        // Six units: a five-character SQLSTATE plus its terminator.
        copyOut(d.state, stateOut, 6, nullptr);
        copyOut(d.text, message, max, length);
        if (native)
            *native = d.native;
    }
    const SQLRETURN rc = d.rc;
    // A failing record also clears the list, ending the sequence as SQL_NO_DATA does.
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO)
        s.diags.clear();
    return rc;
}

SQLRETURN SQL_API SQLDriversW(SQLHENV, SQLUSMALLINT direction, SQLWCHAR *description, SQLSMALLINT descriptionMax,
                              SQLSMALLINT *descriptionLength, SQLWCHAR *attributes, SQLSMALLINT attributesMax,
                              SQLSMALLINT *attributesLength)
{
    // Only SQL_FETCH_FIRST yields the one fake driver; any other direction gives SQL_NO_DATA, so a
    // listing loop sees exactly one entry.
    const SQLRETURN rc = answer("SQLDriversW", direction == SQL_FETCH_FIRST ? SQL_SUCCESS : SQL_NO_DATA);
    // Buffers are filled only on plain SQL_SUCCESS, so a scripted SQL_SUCCESS_WITH_INFO returns
    // without output.
    if (rc == SQL_SUCCESS) {
        copyOut(u"FakeDriver", description, descriptionMax, descriptionLength);
        // The attribute pairs are separated by a zero unit inside the string, and copyOut's
        // terminator follows the last pair.
        std::u16string attrs = u"Description=Fake";
        attrs += u'\0';
        attrs += u"Setup=none";
        copyOut(attrs, attributes, attributesMax, attributesLength);
    }
    return rc;
}

SQLRETURN SQL_API SQLDataSourcesW(SQLHENV, SQLUSMALLINT direction, SQLWCHAR *name, SQLSMALLINT nameMax,
                                  SQLSMALLINT *nameLength, SQLWCHAR *description, SQLSMALLINT descriptionMax,
                                  SQLSMALLINT *descriptionLength)
{
    const SQLRETURN rc = answer("SQLDataSourcesW", direction == SQL_FETCH_FIRST ? SQL_SUCCESS : SQL_NO_DATA);
    if (rc == SQL_SUCCESS) {
        // The whole dataSources string is returned as the one name, unsplit.
        copyOut(state().dataSources, name, nameMax, nameLength);
        copyOut(u"Fake data source", description, descriptionMax, descriptionLength);
    }
    return rc;
}

SQLRETURN SQL_API SQLSetConnectAttrW(SQLHDBC, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER)
{
    const SQLRETURN rc = answer("SQLSetConnectAttrW", SQL_SUCCESS);
    const auto v = reinterpret_cast<SQLULEN>(value);
    // Logged whatever the scripted return code: autocommit gets a readable entry, any other
    // attribute its number and value.
    if (attribute == SQL_ATTR_AUTOCOMMIT)
        state().log.push_back(v == SQL_AUTOCOMMIT_ON ? "Autocommit ON" : "Autocommit OFF");
    else
        state().log.push_back("SetConnectAttr " + std::to_string(attribute) + "=" + std::to_string(v));
    return rc;
}

SQLRETURN SQL_API SQLGetConnectAttrW(SQLHDBC, SQLINTEGER, SQLPOINTER value, SQLINTEGER, SQLINTEGER *)
{
    const SQLRETURN rc = answer("SQLGetConnectAttrW", SQL_SUCCESS);
    // Whatever the attribute, the fixed value 77 is written as a 32-bit unsigned integer.
    if (value)
        *static_cast<SQLUINTEGER *>(value) = 77;
    return rc;
}

SQLRETURN SQL_API SQLEndTran(SQLSMALLINT, SQLHANDLE, SQLSMALLINT completion)
{
    // Logged before answering, so a scripted failure still shows the attempted commit or rollback.
    state().log.push_back(completion == SQL_COMMIT ? "EndTran COMMIT" : "EndTran ROLLBACK");
    return answer("SQLEndTran", SQL_SUCCESS);
}

SQLRETURN SQL_API SQLConnectW(SQLHDBC, SQLWCHAR *dsn, SQLSMALLINT dsnLength, SQLWCHAR *user, SQLSMALLINT userLength,
                              SQLWCHAR *password, SQLSMALLINT passwordLength)
{
    // The entry is "Connect <dsn> <user> <password>" built with the lossy utf8, so non-ASCII
    // characters appear as '?'.
    state().log.push_back("Connect " + utf8(text(dsn, dsnLength)) + " " + utf8(text(user, userLength)) + " " +
                          utf8(text(password, passwordLength)));
    return answer("SQLConnectW", SQL_SUCCESS);
}

SQLRETURN SQL_API SQLDriverConnectW(SQLHDBC, SQLHWND, SQLWCHAR *, SQLSMALLINT, SQLWCHAR *, SQLSMALLINT,
                                    SQLSMALLINT *, SQLUSMALLINT)
{
    return answer("SQLDriverConnectW", SQL_SUCCESS);
}

SQLRETURN SQL_API SQLBrowseConnectW(SQLHDBC, SQLWCHAR *, SQLSMALLINT, SQLWCHAR *, SQLSMALLINT, SQLSMALLINT *)
{
    return answer("SQLBrowseConnectW", SQL_SUCCESS);
}

SQLRETURN SQL_API SQLDisconnect(SQLHDBC)
{
    // Logged before answering, so the attempt shows even when it is scripted to fail.
    state().log.push_back("Disconnect");
    return answer("SQLDisconnect", SQL_SUCCESS);
}

SQLRETURN SQL_API SQLGetInfoW(SQLHDBC, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT, SQLSMALLINT *)
{
    const SQLRETURN rc = answer("SQLGetInfoW", SQL_SUCCESS);
    // Only SQL_SCHEMA_USAGE is answered, and only on plain SQL_SUCCESS; other info types leave the
    // caller's buffer as it was.
    if (type == SQL_SCHEMA_USAGE && value && rc == SQL_SUCCESS)
        *static_cast<SQLUINTEGER *>(value) = state().schemaUsage;
    return rc;
}

SQLRETURN SQL_API SQLSetStmtAttrW(SQLHSTMT, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER)
{
    State &s = state();
    // The row-array attributes return directly without answer, so they are not counted, scripted
    // or logged.
    switch (attribute) {
    case SQL_ATTR_ROW_ARRAY_SIZE:
        // With refuseRowArrays, sizes above 1 fail and arraySize keeps its old value; a size of 1
        // is still accepted.
        if (s.refuseRowArrays && reinterpret_cast<SQLULEN>(value) > 1)
            return SQL_ERROR;
        s.arraySize = reinterpret_cast<SQLULEN>(value);
        return SQL_SUCCESS;
    case SQL_ATTR_ROWS_FETCHED_PTR:
        // The caller's pointers are kept and written through in SQLFetch, so they must stay valid
        // while columns are bound.
        s.rowsFetched = static_cast<SQLULEN *>(value);
        return SQL_SUCCESS;
    case SQL_ATTR_ROW_STATUS_PTR:
        s.rowStatus = static_cast<SQLUSMALLINT *>(value);
        return SQL_SUCCESS;
    case SQL_ATTR_ROW_BIND_TYPE:
        return SQL_SUCCESS;
    default:
        break;
    }
    // Any other attribute is logged as number=value before the scripted answer.
    s.log.push_back("SetStmtAttr " + std::to_string(attribute) + "=" + std::to_string(reinterpret_cast<SQLULEN>(value)));
    return answer("SQLSetStmtAttrW", SQL_SUCCESS);
}

SQLRETURN SQL_API SQLGetStmtAttrW(SQLHSTMT, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER, SQLINTEGER *)
{
    // Row array size reads back whatever SQLSetStmtAttrW last stored, 1 by default, without
    // counting the call; value must not be null here.
    if (attribute == SQL_ATTR_ROW_ARRAY_SIZE) {
        *static_cast<SQLULEN *>(value) = state().arraySize;
        return SQL_SUCCESS;
    }
    const SQLRETURN rc = answer("SQLGetStmtAttrW", SQL_SUCCESS);
    if (value)
        *static_cast<SQLUINTEGER *>(value) = 1;
    return rc;
}

SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT, SQLUSMALLINT option)
{
    // Only SQL_UNBIND clears bindings, switching SQLFetch back to the one-row SQLGetData path;
    // SQL_CLOSE leaves the bindings and the cursor position as they are.
    if (option == SQL_UNBIND)
        state().bindings.clear();
    return answer("SQLFreeStmt", SQL_SUCCESS);
}

SQLRETURN SQL_API SQLPrepareW(SQLHSTMT, SQLWCHAR *statementText, SQLINTEGER length)
{
    // Each statement text is kept in order; the cursor is only reset by SQLExecute.
    state().prepared.push_back(text(statementText, length));
    return answer("SQLPrepareW", SQL_SUCCESS);
}

SQLRETURN SQL_API SQLExecute(SQLHSTMT)
{
    // Before the first row, so the next SQLFetch lands on row 0 of the same rows; each execution
    // replays them.
    state().row = -1;
    return answer("SQLExecute", SQL_SUCCESS);
}

SQLRETURN SQL_API SQLExecDirectW(SQLHSTMT, SQLWCHAR *statementText, SQLINTEGER length)
{
    state().prepared.push_back(text(statementText, length));
    state().row = -1;
    return answer("SQLExecDirectW", SQL_SUCCESS);
}

SQLRETURN SQL_API SQLTablesW(SQLHSTMT, SQLWCHAR *catalog, SQLSMALLINT catalogLength, SQLWCHAR *schema,
                             SQLSMALLINT schemaLength, SQLWCHAR *table, SQLSMALLINT tableLength, SQLWCHAR *types,
                             SQLSMALLINT typesLength)
{
    auto arg = [](SQLWCHAR *t, SQLSMALLINT l) {
        if (!t)
            return std::string("null");
        std::string quoted(1, '\'');
        quoted += utf8(text(t, l));
        quoted += '\'';
        return quoted;
    };
    // Null arguments log as null and others quoted, e.g. "Tables null 'dbo' '%' 'TABLE'", which
    // tells a null pattern from an empty one ('').
    state().log.push_back("Tables " + arg(catalog, catalogLength) + " " + arg(schema, schemaLength) + " " +
                          arg(table, tableLength) + " " + arg(types, typesLength));
    state().row = -1;
    return answer("SQLTablesW", SQL_SUCCESS);
}

SQLRETURN SQL_API SQLColumnsW(SQLHSTMT, SQLWCHAR *, SQLSMALLINT, SQLWCHAR *, SQLSMALLINT, SQLWCHAR *, SQLSMALLINT,
                              SQLWCHAR *, SQLSMALLINT)
{
    state().row = -1;
    return answer("SQLColumnsW", SQL_SUCCESS);
}

SQLRETURN SQL_API SQLStatisticsW(SQLHSTMT, SQLWCHAR *, SQLSMALLINT, SQLWCHAR *, SQLSMALLINT, SQLWCHAR *, SQLSMALLINT,
                                 SQLUSMALLINT, SQLUSMALLINT)
{
    // Catalog calls such as this one only answer and leave row where it was.
    return answer("SQLStatisticsW", SQL_SUCCESS);
}

SQLRETURN SQL_API SQLSpecialColumnsW(SQLHSTMT, SQLUSMALLINT, SQLWCHAR *, SQLSMALLINT, SQLWCHAR *, SQLSMALLINT,
                                     SQLWCHAR *, SQLSMALLINT, SQLUSMALLINT, SQLUSMALLINT)
{
    return answer("SQLSpecialColumnsW", SQL_SUCCESS);
}

SQLRETURN SQL_API SQLPrimaryKeysW(SQLHSTMT, SQLWCHAR *, SQLSMALLINT, SQLWCHAR *, SQLSMALLINT, SQLWCHAR *, SQLSMALLINT)
{
    return answer("SQLPrimaryKeysW", SQL_SUCCESS);
}

SQLRETURN SQL_API SQLForeignKeysW(SQLHSTMT, SQLWCHAR *, SQLSMALLINT, SQLWCHAR *, SQLSMALLINT, SQLWCHAR *, SQLSMALLINT,
                                  SQLWCHAR *, SQLSMALLINT, SQLWCHAR *, SQLSMALLINT, SQLWCHAR *, SQLSMALLINT)
{
    return answer("SQLForeignKeysW", SQL_SUCCESS);
}

SQLRETURN SQL_API SQLProceduresW(SQLHSTMT, SQLWCHAR *, SQLSMALLINT, SQLWCHAR *, SQLSMALLINT, SQLWCHAR *, SQLSMALLINT)
{
    return answer("SQLProceduresW", SQL_SUCCESS);
}

SQLRETURN SQL_API SQLProcedureColumnsW(SQLHSTMT, SQLWCHAR *, SQLSMALLINT, SQLWCHAR *, SQLSMALLINT, SQLWCHAR *,
                                       SQLSMALLINT, SQLWCHAR *, SQLSMALLINT)
{
    return answer("SQLProcedureColumnsW", SQL_SUCCESS);
}

SQLRETURN SQL_API SQLGetTypeInfoW(SQLHSTMT, SQLSMALLINT)
{
    state().row = -1;
    return answer("SQLGetTypeInfoW", SQL_SUCCESS);
}

SQLRETURN SQL_API SQLFetch(SQLHSTMT)
{
    State &s = state();
    // A scripted failure is returned before the cursor moves.
    const SQLRETURN rc = answer("SQLFetch", SQL_SUCCESS);
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO)
        return rc;
    // Past the last row, or with no rows at all, the result is SQL_NO_DATA despite a scripted
    // success.
    if (s.row + 1 >= static_cast<int>(s.rows.size()))
        return SQL_NO_DATA;
    // Unbound: step to the next row and forget SQLGetData's per-column progress, so each column of
    // the new row is read from its start.
    if (s.bindings.empty()) {
        ++s.row;
        s.offsets.clear();
        s.done.clear();
        return rc;
    }
    // Bound columns: the next rows into the row array, each value as text
    // cut to its buffer (01004 when one is cut).
    const std::size_t n = std::min<std::size_t>(s.arraySize, s.rows.size() - static_cast<std::size_t>(s.row + 1));
    bool cut = false;
    for (std::size_t r = 0; r < n; ++r) {
        const std::vector<Value> &values = s.rows[static_cast<std::size_t>(s.row + 1) + r];
        // Column-wise layout: each bound column has its own buffer holding one cell of b.length
        // bytes per row, plus its own indicator array.
        for (const auto &[column, b] : s.bindings) {
            const Value &v = values[static_cast<std::size_t>(column - 1)];
            SQLLEN &indicator = b.indicator[r];
            char *cell = b.buffer + r * static_cast<std::size_t>(b.length);
            // A null leaves the cell untouched and sets only the indicator.
            if (v.null) {
                indicator = SQL_NULL_DATA;
                continue;
            }
            std::string bytes;
            // SQL_C_WCHAR cells get the raw UTF-16 units at two bytes each; any other C type gets
            // UTF-8.
            if (b.cType == SQL_C_WCHAR)
                bytes.assign(reinterpret_cast<const char *>(v.text.data()), v.text.size() * 2);
            else
                bytes = utf8Exact(v.text);
            const std::size_t unit = b.cType == SQL_C_WCHAR ? 2 : 1;
            // The room is the buffer less one terminator unit; e.g. length 4 with SQL_C_CHAR and
            // "hello" stores "hel" and a zero, sets the indicator to 5 and marks the fetch as cut.
            const std::size_t room = static_cast<std::size_t>(b.length) - unit;
            const std::size_t copy = std::min(bytes.size(), room);
            std::memcpy(cell, bytes.data(), copy);
            std::memset(cell + copy, 0, unit);
            // The indicator holds the full byte length, not the number of bytes copied.
            indicator = static_cast<SQLLEN>(bytes.size());
            cut = cut || bytes.size() > room;
        }
        // Status is set only for the n rows filled; later entries keep their old values.
        if (s.rowStatus)
            s.rowStatus[r] = SQL_ROW_SUCCESS;
    }
    s.row += static_cast<int>(n);
    if (s.rowsFetched)
        *s.rowsFetched = n;
    // One 01004 record for the whole fetch, however many cells were cut.
    if (cut) {
        Diag d;
        d.state = u"01004";
        d.text = u"String data, right truncated";
        s.diags.push_back(d);
        return SQL_SUCCESS_WITH_INFO;
    }
    return rc;
}

SQLRETURN SQL_API SQLColAttributeW(SQLHSTMT, SQLUSMALLINT column, SQLUSMALLINT field, SQLPOINTER textOut,
                                   SQLSMALLINT textMax, SQLSMALLINT *textLength, SQLLEN *number)
{
    State &s = state();
    // Answered before the range check, so an out-of-range column still counts and consumes a
    // scripted code.
    const SQLRETURN rc = answer("SQLColAttributeW", SQL_SUCCESS);
    if (column < 1 || column > s.columns.size())
        return SQL_ERROR;
    const Column &c = s.columns[column - 1];
    // A column left at unsetSize writes nothing, leaving the caller's number unchanged.
    if (field == SQL_DESC_DISPLAY_SIZE && number && c.displaySize != unsetSize)
        *number = c.displaySize;
    if (field == SQL_DESC_LABEL) {
        SQLSMALLINT units = 0;
        // textMax and textLength are in bytes while copyOut works in units: e.g. label "Name" with
        // textMax 6 gives 3 units ("Na" and a zero) and *textLength 8.
        copyOut(c.label, static_cast<SQLWCHAR *>(textOut), static_cast<SQLSMALLINT>(textMax / 2), &units);
        if (textLength)
            *textLength = static_cast<SQLSMALLINT>(units * 2);
    }
    return rc;
}

SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT, SQLSMALLINT *count)
{
    // The count is written even when a scripted code reports failure.
    const SQLRETURN rc = answer("SQLNumResultCols", SQL_SUCCESS);
    *count = static_cast<SQLSMALLINT>(state().columns.size());
    return rc;
}

SQLRETURN SQL_API SQLRowCount(SQLHSTMT, SQLLEN *count)
{
    *count = state().rowCount;
    // rowCount, -1 unless a test sets it, is written before the scripted answer, so even a failure
    // reports it.
    return answer("SQLRowCount", SQL_SUCCESS);
}

SQLRETURN SQL_API SQLDescribeColW(SQLHSTMT, SQLUSMALLINT column, SQLWCHAR *, SQLSMALLINT, SQLSMALLINT *,
                                  SQLSMALLINT *type, SQLULEN *size, SQLSMALLINT *, SQLSMALLINT *)
{
    State &s = state();
    const SQLRETURN rc = answer("SQLDescribeColW", SQL_SUCCESS);
    // Only size and type are filled, the type always SQL_WVARCHAR; an out-of-range column leaves
    // every output untouched.
    if (column >= 1 && column <= s.columns.size()) {
        *size = static_cast<SQLULEN>(s.columns[column - 1].displaySize);
        if (type)
            *type = SQL_WVARCHAR;
    }
    return rc;
}

SQLRETURN SQL_API SQLGetData(SQLHSTMT, SQLUSMALLINT column, SQLSMALLINT, SQLPOINTER buffer, SQLLEN bufferLength,
                             SQLLEN *indicator)
{
    State &s = state();
    // Buffer sizes are recorded first, so tests see every request, even one scripted to fail.
    s.bufferLengths[column].push_back(bufferLength);
    const SQLRETURN scripted = answer("SQLGetData", SQL_SUCCESS);
    // Any scripted code other than SQL_SUCCESS, SQL_SUCCESS_WITH_INFO included, is returned
    // without reading data.
    if (scripted != SQL_SUCCESS)
        return scripted;
    // Before the first fetch row is -1, so reads fail until SQLFetch has moved onto a row.
    if (s.row < 0 || s.row >= static_cast<int>(s.rows.size()) || column < 1 || column > s.rows[s.row].size())
        return SQL_ERROR;
    const Value &v = s.rows[s.row][column - 1];
    // A fully read column returns SQL_NO_DATA until the next unbound fetch clears done.
    if (s.done[column])
        return SQL_NO_DATA;
    if (v.null) {
        *indicator = SQL_NULL_DATA;
        s.done[column] = true;
        return SQL_SUCCESS;
    }
    std::size_t &offset = s.offsets[column];
    const std::size_t remaining = v.text.size() - offset;
    // Data is always written as UTF-16, whatever target type is asked for. The room is in units,
    // less one for the terminator, and 0 below two bytes.
    const std::size_t room = bufferLength >= 2 ? static_cast<std::size_t>(bufferLength) / 2 - 1 : 0;
    const std::size_t n = std::min(remaining, room);
    if (buffer && bufferLength >= 2) {
        auto *out = static_cast<SQLWCHAR *>(buffer);
        for (std::size_t i = 0; i < n; ++i)
            out[i] = v.text[offset + i];
        out[n] = 0;
    }
    // Example: six units with bufferLength 8 give room 3. The first call writes three units, sets
    // the indicator to 12 (or SQL_NO_TOTAL) and returns SQL_SUCCESS_WITH_INFO. The second writes
    // the rest, sets 6 and returns SQL_SUCCESS, marking the column done. A third gives
    // SQL_NO_DATA.
    if (n == remaining) {
        *indicator = static_cast<SQLLEN>(remaining * 2);
        // With no buffer nothing is consumed: a length probe reports the remaining bytes with
        // SQL_SUCCESS_WITH_INFO, and an empty value probed this way gives SQL_SUCCESS; in both
        // cases the column is not marked done.
        if (buffer && bufferLength > 0)
            s.done[column] = true;
        else if (remaining > 0)
            return SQL_SUCCESS_WITH_INFO;
        return SQL_SUCCESS;
    }
    *indicator = s.noTotal ? SQL_NO_TOTAL : static_cast<SQLLEN>(remaining * 2);
    // The indicator just set counts the bytes left from the old offset, not the value's total; the
    // offset then moves past what was copied.
    offset += n;
    return SQL_SUCCESS_WITH_INFO;
}

SQLRETURN SQL_API SQLCloseCursor(SQLHSTMT)
{
    return answer("SQLCloseCursor", SQL_SUCCESS);
}

SQLRETURN SQL_API SQLBindCol(SQLHSTMT, SQLUSMALLINT column, SQLSMALLINT cType, SQLPOINTER buffer, SQLLEN length,
                             SQLLEN *indicator)
{
    const SQLRETURN rc = answer("SQLBindCol", SQL_SUCCESS);
    // A binding is stored only on plain SQL_SUCCESS; binding the same column again replaces its
    // entry.
    if (rc == SQL_SUCCESS)
        state().bindings[column] = {cType, static_cast<char *>(buffer), length, indicator};
    return rc;
}

SQLRETURN SQL_API SQLBindParameter(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLULEN,
                                   SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN *)
{
    return answer("SQLBindParameter", SQL_SUCCESS);
}

SQLRETURN SQL_API SQLCancel(SQLHSTMT)
{
    return answer("SQLCancel", SQL_SUCCESS);
}

BOOL INSTAPI SQLManageDataSources(HWND)
{
    // The result is a BOOL: the normal answer is 1, and scripted SQLRETURN values are returned as
    // the BOOL.
    return answer("SQLManageDataSources", 1);
}

} // extern "C"
