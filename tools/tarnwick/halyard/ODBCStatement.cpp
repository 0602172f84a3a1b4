/*
 * Wraps one ODBC statement handle: it is allocated on first use by ensureReady through doAlloc,
 * and any cursor left open by an earlier result is closed before a new statement runs. Each driver
 * call that may run asynchronously goes through poll, which calls it again while it returns
 * SQL_STILL_EXECUTING. Return codes then pass through handleSimple, handleExecute or handleFetch,
 * which gather the diagnostics. Execute and catalog calls also record elapsed seconds and mark the
 * cursor open when the result has columns. Text is read either one value at a time in chunks by
 * getStringData, or a row array at a time by ODBCRowset, which binds every column and then steps
 * rows with next until release unbinds them.
 */
#include "ODBCStatement.h"
#include "ODBCConnection.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

// Shared by every statement; a value of 0 or less makes poll call again at once without sleeping.
int ODBCStatement::pollIntervalMs = 2;

// The member kept here is what doAlloc checks and uses to reach the connection handle and its
// diagnostics.
ODBCStatement::ODBCStatement(ODBCConnection *connection) : ODBCOperation(connection), connection(connection)
{
}

ODBCStatement::~ODBCStatement()
{
    // The check avoids doFree's "not allocated" error, and force drops the handle even if
    // SQLFreeHandle fails.
    if (handle)
        doFree(true, __FILE__, __LINE__);
}

void ODBCStatement::doErrors(int type)
{
    ODBCOperation::doErrors(type, SQL_HANDLE_STMT, handle);
}

// Returning true keeps poll waiting; an override that returns false makes poll send one cancel.
// This base version always returns true and prints only once per poll call, because poll clears
// the flag.
bool ODBCStatement::onStillExecuting()
{
    // Once per call, on stderr, so that redirected results stay clean.
    if (!stillExecutingReported) {
        std::fprintf(stderr, "[ODBCStatement:%d] asynchronous option looks supported by this driver\n", __LINE__);
        stillExecutingReported = true;
    }
    return true;
}

// Asynchronous ODBC calls are completed by calling the same function again with the same
// arguments, so the lambda is run until the driver gives a final code. Once a cancel has
// succeeded, the loop still polls until the driver returns, but it does not ask again.
template <typename Call> SQLRETURN ODBCStatement::poll(Call call)
{
    // Cleared per call so that timedEnd sees only a cancel sent during this call.
    cancelled = false;
    stillExecutingReported = false;
    SQLRETURN rc = call();
    while (rc == SQL_STILL_EXECUTING) {
        // Short-circuit order matters: onStillExecuting is asked only while no cancel has
        // succeeded, and doCancel runs only when it returns false. A failed cancel is tried again
        // on the next round.
        if (!cancelled && !onStillExecuting() && odbcOk(doCancel()))
            cancelled = true;
        if (pollIntervalMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(pollIntervalMs));
        rc = call();
    }
    return rc;
}

// Returns the first failing code. It is used by doExecDirect, the catalog calls and doPrepare, but
// not by doExecute, which runs on the handle that doPrepare readied.
SQLRETURN ODBCStatement::ensureReady()
{
    if (!handle) {
        const SQLRETURN rc = doAlloc();
        if (!odbcOk(rc))
            return rc;
    }
    if (cursorOpen) {
        const SQLRETURN rc = doCloseCursor();
        if (!odbcOk(rc))
            return rc;
    }
    return SQL_SUCCESS;
}

// After a cancel, the column check is skipped. If the call fails, count stays -1 and nothing is
// marked. When count is above zero, cursorOpen makes the next ensureReady close the cursor.
SQLRETURN ODBCStatement::timedEnd(SQLRETURN rc, long startSeconds)
{
    if (!cancelled) {
        SQLSMALLINT count = -1;
        if (getNumResultCols(&count) == SQL_SUCCESS && count > 0)
            cursorOpen = true;
    }
    // Whole seconds from time(): a start at 100 and an end at 102 give 2.0, and calls under a
    // second often give 0.
    elapsed = static_cast<double>(std::time(nullptr) - startSeconds);
    return rc;
}

SQLRETURN ODBCStatement::handleExecute(SQLRETURN rc)
{
    // SQL_NEED_DATA (data-at-execution parameters) and SQL_NO_DATA (for example, a searched update
    // that touched no rows) are returned without gathering diagnostics.
    return rc == SQL_NEED_DATA || rc == SQL_NO_DATA ? rc : handleSimple(rc);
}

SQLRETURN ODBCStatement::handleSimple(SQLRETURN rc)
{
    return odbcStandard(*this, rc);
}

SQLRETURN ODBCStatement::handleFetch(SQLRETURN rc)
{
    // SQL_NO_DATA marks the end of rows or data and is returned quietly.
    return rc == SQL_NO_DATA ? rc : handleSimple(rc);
}

SQLRETURN ODBCStatement::doExecute()
{
    // The start is taken before poll, so elapsed includes time spent waiting on the driver.
    const long start = static_cast<long>(std::time(nullptr));
    const SQLRETURN rc = handleExecute(poll([&] { return SQLExecute(handle); }));
    return odbcOk(rc) ? timedEnd(rc, start) : rc;
}

SQLRETURN ODBCStatement::doExecDirect(SQLWCHAR *text, SQLINTEGER length)
{
    SQLRETURN rc = ensureReady();
    if (!odbcOk(rc))
        return rc;
    const long start = static_cast<long>(std::time(nullptr));
    rc = handleExecute(poll([&] { return SQLExecDirectW(handle, text, length); }));
    return odbcOk(rc) ? timedEnd(rc, start) : rc;
}

// Shared body of every catalog wrapper: ready the handle, time the call, poll the catalog function
// and, on success, mark the cursor open through timedEnd. The expression is expanded inside a
// lambda that captures by reference, so it reads the arguments and handle as they are at each
// poll.
#define HALYARD_CATALOG_CALL(expr)                                   \
    SQLRETURN rc = ensureReady();                                    \
    if (!odbcOk(rc))                                                 \
        return rc;                                                   \
    const long start = static_cast<long>(std::time(nullptr));        \
    rc = handleSimple(poll([&] { return (expr); }));                 \
    return odbcOk(rc) ? timedEnd(rc, start) : rc

SQLRETURN ODBCStatement::doTables(SQLWCHAR *catalog, SQLSMALLINT catalogLength, SQLWCHAR *schema,
                                  SQLSMALLINT schemaLength, SQLWCHAR *table, SQLSMALLINT tableLength,
                                  SQLWCHAR *types, SQLSMALLINT typesLength)
{
    HALYARD_CATALOG_CALL(
        SQLTablesW(handle, catalog, catalogLength, schema, schemaLength, table, tableLength, types, typesLength));
}

SQLRETURN ODBCStatement::doColumns(SQLWCHAR *catalog, SQLSMALLINT catalogLength, SQLWCHAR *schema,
                                   SQLSMALLINT schemaLength, SQLWCHAR *table, SQLSMALLINT tableLength,
                                   SQLWCHAR *column, SQLSMALLINT columnLength)
{
    HALYARD_CATALOG_CALL(SQLColumnsW(handle, catalog, catalogLength, schema, schemaLength, table, tableLength,
                                     column, columnLength));
}

SQLRETURN ODBCStatement::doStatistics(SQLWCHAR *catalog, SQLSMALLINT catalogLength, SQLWCHAR *schema,
                                      SQLSMALLINT schemaLength, SQLWCHAR *table, SQLSMALLINT tableLength,
                                      SQLUSMALLINT unique, SQLUSMALLINT reserved)
{
    HALYARD_CATALOG_CALL(SQLStatisticsW(handle, catalog, catalogLength, schema, schemaLength, table, tableLength,
                                        unique, reserved));
}

SQLRETURN ODBCStatement::doSpecialColumns(SQLUSMALLINT identifierType, SQLWCHAR *catalog, SQLSMALLINT catalogLength,
                                          SQLWCHAR *schema, SQLSMALLINT schemaLength, SQLWCHAR *table,
                                          SQLSMALLINT tableLength, SQLUSMALLINT scope, SQLUSMALLINT nullable)
{
    HALYARD_CATALOG_CALL(SQLSpecialColumnsW(handle, identifierType, catalog, catalogLength, schema, schemaLength,
                                            table, tableLength, scope, nullable));
}

SQLRETURN ODBCStatement::doPrimaryKeys(SQLWCHAR *catalog, SQLSMALLINT catalogLength, SQLWCHAR *schema,
                                       SQLSMALLINT schemaLength, SQLWCHAR *table, SQLSMALLINT tableLength)
{
    HALYARD_CATALOG_CALL(
        SQLPrimaryKeysW(handle, catalog, catalogLength, schema, schemaLength, table, tableLength));
}

SQLRETURN ODBCStatement::doForeignKeys(SQLWCHAR *pkCatalog, SQLSMALLINT pkCatalogLength, SQLWCHAR *pkSchema,
                                       SQLSMALLINT pkSchemaLength, SQLWCHAR *pkTable, SQLSMALLINT pkTableLength,
                                       SQLWCHAR *fkCatalog, SQLSMALLINT fkCatalogLength, SQLWCHAR *fkSchema,
                                       SQLSMALLINT fkSchemaLength, SQLWCHAR *fkTable, SQLSMALLINT fkTableLength)
{
    HALYARD_CATALOG_CALL(SQLForeignKeysW(handle, pkCatalog, pkCatalogLength, pkSchema, pkSchemaLength, pkTable,
                                         pkTableLength, fkCatalog, fkCatalogLength, fkSchema, fkSchemaLength,
                                         fkTable, fkTableLength));
}

SQLRETURN ODBCStatement::doProcedures(SQLWCHAR *catalog, SQLSMALLINT catalogLength, SQLWCHAR *schema,
                                      SQLSMALLINT schemaLength, SQLWCHAR *procedure, SQLSMALLINT procedureLength)
{
    HALYARD_CATALOG_CALL(
        SQLProceduresW(handle, catalog, catalogLength, schema, schemaLength, procedure, procedureLength));
}

SQLRETURN ODBCStatement::doProcedureColumns(SQLWCHAR *catalog, SQLSMALLINT catalogLength, SQLWCHAR *schema,
                                            SQLSMALLINT schemaLength, SQLWCHAR *procedure,
                                            SQLSMALLINT procedureLength, SQLWCHAR *column, SQLSMALLINT columnLength)
{
    HALYARD_CATALOG_CALL(SQLProcedureColumnsW(handle, catalog, catalogLength, schema, schemaLength, procedure,
                                              procedureLength, column, columnLength));
}

SQLRETURN ODBCStatement::doTypeInfo(SQLSMALLINT dataType)
{
    HALYARD_CATALOG_CALL(SQLGetTypeInfoW(handle, dataType));
}

#undef HALYARD_CATALOG_CALL

SQLRETURN ODBCStatement::doFetch()
{
    // Fetches one row, or one row array when ODBCRowset has set the array size.
    return handleFetch(poll([&] { return SQLFetch(handle); }));
}

SQLRETURN ODBCStatement::doFetchRowset()
{
    // The raw code is returned rather than odbcStandard's result, so callers see
    // SQL_SUCCESS_WITH_INFO as the driver gave it. Diagnostics are gathered for every code except
    // SQL_NO_DATA.
    const SQLRETURN rc = poll([&] { return SQLFetch(handle); });
    if (rc != SQL_NO_DATA)
        odbcStandard(*this, rc);
    if (rc == SQL_SUCCESS_WITH_INFO) {
        for (ODBCObject *o = messages.getFirst(); o;) {
            // next is read before remove(o), so the walk does not rely on o's links after it is
            // unlinked.
            ODBCObject *next = o->getNext();
            // A value cut to its cell (01004, or 00000 from a driver that
            // gives no state for it) or its fraction (01S07).
            const char *state = static_cast<ODBCMessage *>(o)->getState();
            if (std::strcmp(state, "01004") == 0 || std::strcmp(state, "01S07") == 0 ||
                std::strcmp(state, "00000") == 0)
                messages.remove(o);
            o = next;
        }
    }
    return rc;
}

SQLRETURN ODBCStatement::setStatementAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length)
{
    // Not polled; value and length are handed to the driver as given.
    return handleSimple(SQLSetStmtAttrW(handle, attribute, value, length));
}

SQLRETURN ODBCStatement::doUnbind()
{
    // SQL_UNBIND drops every column binding on the handle; parameter bindings stay.
    return handleSimple(SQLFreeStmt(handle, SQL_UNBIND));
}

SQLRETURN ODBCStatement::getData(SQLUSMALLINT column, SQLSMALLINT cType, SQLPOINTER buffer, SQLLEN bufferLength,
                                 SQLLEN *indicator)
{
    // Polled, and SQL_NO_DATA (nothing more to read for the column) comes back quietly through
    // handleFetch.
    return handleFetch(poll([&] { return SQLGetData(handle, column, cType, buffer, bufferLength, indicator); }));
}

SQLRETURN ODBCStatement::getColAttribute(SQLUSMALLINT column, SQLUSMALLINT field, SQLPOINTER text,
                                         SQLSMALLINT textMax, SQLSMALLINT *textLength, SQLLEN *number)
{
    return handleSimple(poll([&] { return SQLColAttributeW(handle, column, field, text, textMax, textLength, number); }));
}

SQLRETURN ODBCStatement::getNumResultCols(SQLSMALLINT *count)
{
    return handleSimple(poll([&] { return SQLNumResultCols(handle, count); }));
}

SQLRETURN ODBCStatement::getRowCount(SQLLEN *count)
{
    // Not polled, unlike getNumResultCols.
    return handleSimple(SQLRowCount(handle, count));
}

SQLRETURN ODBCStatement::doCloseCursor()
{
    const SQLRETURN rc = handleSimple(SQLCloseCursor(handle));
    // The flag is cleared only on success, so the next ensureReady tries a failed close again.
    if (odbcOk(rc))
        cursorOpen = false;
    return rc;
}

SQLRETURN ODBCStatement::doPrepare(SQLWCHAR *text, SQLINTEGER length)
{
    const SQLRETURN rc = ensureReady();
    if (!odbcOk(rc))
        return rc;
    // Neither timed nor marked: elapsed and cursorOpen change only when doExecute runs the
    // prepared text.
    return handleSimple(poll([&] { return SQLPrepareW(handle, text, length); }));
}

SQLRETURN ODBCStatement::doBindCol(SQLUSMALLINT column, SQLSMALLINT cType, SQLPOINTER buffer, SQLLEN bufferLength,
                                   SQLLEN *indicator)
{
    // The driver writes into buffer and indicator at fetch time, so both must stay valid while
    // bound.
    return handleSimple(SQLBindCol(handle, column, cType, buffer, bufferLength, indicator));
}

SQLRETURN ODBCStatement::doBindParameter(SQLUSMALLINT number, SQLSMALLINT ioType, SQLSMALLINT cType,
                                         SQLSMALLINT sqlType, SQLULEN columnSize, SQLSMALLINT decimalDigits,
                                         SQLPOINTER buffer, SQLLEN bufferLength, SQLLEN *indicator)
{
    // The driver reads buffer and indicator at execute time, so both must outlive the execution.
    return handleSimple(SQLBindParameter(handle, number, ioType, cType, sqlType, columnSize, decimalDigits, buffer,
                                         bufferLength, indicator));
}

SQLRETURN ODBCStatement::doCancel()
{
    return handleSimple(SQLCancel(handle));
}

bool ODBCStatement::doBindParameterString(SQLUSMALLINT number, SQLWCHAR *buffer, SQLLEN length, SQLLEN *indicator)
{
    // An indicator the caller set to SQL_NULL_DATA is kept, so the parameter binds as NULL. Any
    // other value is replaced by length.
    if (*indicator != SQL_NULL_DATA)
        *indicator = length;
    // The SQL type follows the length: 254 binds as SQL_WVARCHAR, and 255 binds as
    // SQL_WLONGVARCHAR.
    return odbcOk(doBindParameter(number, SQL_PARAM_INPUT, SQL_C_WCHAR, length <= 254 ? SQL_WVARCHAR : SQL_WLONGVARCHAR,
                                  static_cast<SQLULEN>(length), 0, buffer, length, indicator));
}

bool ODBCStatement::doBindParameterULong(SQLUSMALLINT number, SQLUINTEGER *value)
{
    // Map entries keep their address when others are inserted, so the driver can read this
    // indicator at execute time. Binding the same number again reuses the entry.
    SQLLEN &indicator = integerIndicators[number];
    indicator = 0;
    // Unsigned values are bound as SQL_NUMERIC; signed ones below are bound as SQL_INTEGER.
    return odbcOk(doBindParameter(number, SQL_PARAM_INPUT, SQL_C_ULONG, SQL_NUMERIC, 0, 0, value, 0, &indicator));
}

bool ODBCStatement::doBindParameterLong(SQLUSMALLINT number, SQLINTEGER *value)
{
    SQLLEN &indicator = integerIndicators[number];
    indicator = 0;
    return odbcOk(doBindParameter(number, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, value, 0, &indicator));
}

SQLRETURN ODBCStatement::doAlloc()
{
    // Checked in order: the connection pointer, its handle, no handle of our own yet, and a live
    // connection. Each failure adds a message and returns SQL_ERROR without calling the driver.
    if (!connection) {
        addMessage(ODBCMessage::Error, "[Halyard] doAlloc(): pconnection is NULL");
        return SQL_ERROR;
    }
    if (!connection->getHandle()) {
        addMessage(ODBCMessage::Error, "[Halyard] doAlloc(): hDbc not allocated");
        return SQL_ERROR;
    }
    if (handle) {
        addMessage(ODBCMessage::Error, "[Halyard] doAlloc(): hStmt already allocated");
        return SQL_ERROR;
    }
    if (!connection->isConnected()) {
        addMessage(ODBCMessage::Error, "[Halyard] doAlloc(): Not connected");
        return SQL_ERROR;
    }
    SQLHANDLE h = SQL_NULL_HANDLE;
    const SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, connection->getHandle(), &h);
    if (rc == SQL_INVALID_HANDLE || rc == SQL_ERROR || !odbcOk(rc)) {
        // The diagnostics of a failed allocation sit on the connection handle.
        connection->doErrors(ODBCMessage::Error);
        addMessage(ODBCMessage::Error, rc == SQL_INVALID_HANDLE ? "[Halyard] doAlloc(): SQL_INVALID_HANDLE"
                                       : rc == SQL_ERROR        ? "[Halyard] doAlloc(): SQL_ERROR"
                                                                : "[Halyard] doAlloc(): Unknown error");
        // Any failure other than SQL_INVALID_HANDLE is reported as SQL_ERROR.
        return rc == SQL_INVALID_HANDLE ? SQL_INVALID_HANDLE : SQL_ERROR;
    }
    handle = h;
    if (rc == SQL_SUCCESS_WITH_INFO)
        doErrors(ODBCMessage::Info);
    // Replays attributes cached by setCached before a handle existed, async enable first. Their
    // outcome goes to messages and does not change the code returned.
    if (asyncEnableSet)
        setSQL_ATTR_ASYNC_ENABLE(asyncEnable);
    if (concurrencySet)
        setSQL_ATTR_CONCURRENCY(concurrency);
    return rc;
}

SQLRETURN ODBCStatement::doFree(bool force, const char *sourceFile, int sourceLine)
{
    // A message naming the caller's file and line helps trace a double free.
    if (!handle) {
        std::string text = "[ODBCStatement] doFree(): hStmt not allocated ";
        if (sourceFile)
            text += std::string(sourceFile) + std::to_string(sourceLine);
        addMessage(ODBCMessage::Error, text.c_str());
        return SQL_ERROR;
    }
    const SQLRETURN rc = SQLFreeHandle(SQL_HANDLE_STMT, handle);
    odbcDiagnose(*this, rc);
    // Without force, a failed free keeps the handle so it can be freed again. With force, the
    // handle is dropped regardless.
    if (!odbcOk(rc) && !force)
        return rc;
    handle = SQL_NULL_HSTMT;
    // The cursor goes away with the handle.
    cursorOpen = false;
    return rc;
}

SQLRETURN ODBCStatement::setCached(SQLINTEGER attribute, SQLUINTEGER value, const char *name, SQLUINTEGER &cache,
                                   bool &flag)
{
    // With a handle, the value is cached only after the driver accepts it, so a refused value
    // leaves the old cache and flag. The integer is passed as a pointer-sized value, as ODBC
    // expects for integer attributes.
    if (handle) {
        const SQLRETURN rc = SQLSetStmtAttrW(handle, attribute, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(value)),
                                             SQL_IS_UINTEGER);
        if (!odbcOk(rc)) {
            addMessage(ODBCMessage::Error, (std::string("[Halyard] SQLSetConnectAttr(): Failed to set ") + name).c_str());
            doErrors(ODBCMessage::Error);
            return rc;
        }
        if (rc == SQL_SUCCESS_WITH_INFO)
            doErrors(ODBCMessage::Info);
        cache = value;
        flag = true;
        return rc;
    }
    // Without a handle, the value is only cached and flagged, for doAlloc to apply once it
    // allocates.
    cache = value;
    flag = true;
    addMessage(ODBCMessage::Info,
               (std::string("[Halyard] set") + name + "(): Call deferred until handle allocated").c_str());
    return SQL_SUCCESS;
}

SQLRETURN ODBCStatement::getCached(SQLINTEGER attribute, SQLUINTEGER *out, const char *name, SQLUINTEGER &cache)
{
    if (!out) {
        addMessage(ODBCMessage::Error, (std::string("[Halyard] get") + name + "(): Invalid pointer").c_str());
        return SQL_ERROR;
    }
    // Without a handle, the cached value is reported (0 if never set); with one, the driver's
    // value is read and also refreshes the cache.
    if (!handle) {
        *out = cache;
        addMessage(ODBCMessage::Info,
                   (std::string("[Halyard] get") + name + "(): Call deferred until handle allocated").c_str());
        return SQL_SUCCESS;
    }
    SQLUINTEGER value = 0;
    const SQLRETURN rc = SQLGetStmtAttrW(handle, attribute, &value, SQL_IS_UINTEGER, nullptr);
    if (!odbcOk(rc)) {
        addMessage(ODBCMessage::Error, (std::string("[Halyard] SQLGetConnectAttr(): Failed to get ") + name).c_str());
        doErrors(ODBCMessage::Error);
        return rc;
    }
    if (rc == SQL_SUCCESS_WITH_INFO)
        doErrors(ODBCMessage::Info);
    cache = value;
    *out = value;
    return rc;
}

SQLRETURN ODBCStatement::setSQL_ATTR_ASYNC_ENABLE(SQLUINTEGER value)
{
    // Only 0 (off) and 1 (on) pass; 2 is rejected before the cache is touched.
    if (value > 1) {
        addMessage(ODBCMessage::Error, "[Halyard] setSQL_ATTR_ASYNC_ENABLE(): Invalid argument");
        return SQL_ERROR;
    }
    return setCached(SQL_ATTR_ASYNC_ENABLE, value, "SQL_ATTR_ASYNC_ENABLE", asyncEnable, asyncEnableSet);
}

SQLRETURN ODBCStatement::setSQL_ATTR_CONCURRENCY(SQLUINTEGER value)
{
    return setCached(SQL_ATTR_CONCURRENCY, value, "SQL_ATTR_CONCURRENCY", concurrency, concurrencySet);
}

SQLRETURN ODBCStatement::getSQL_ATTR_ASYNC_ENABLE(SQLUINTEGER *out)
{
    return getCached(SQL_ATTR_ASYNC_ENABLE, out, "SQL_ATTR_ASYNC_ENABLE", asyncEnable);
}

SQLRETURN ODBCStatement::getSQL_ATTR_CONCURRENCY(SQLUINTEGER *out)
{
    return getCached(SQL_ATTR_CONCURRENCY, out, "SQL_ATTR_CONCURRENCY", concurrency);
}

std::string ODBCStatement::getStringData(SQLUSMALLINT column, SQLLEN size, bool wide, bool *isNull)
{
    if (isNull)
        *isNull = false;
    const SQLLEN unit = wide ? static_cast<SQLLEN>(sizeof(SQLWCHAR)) : 1;
    // A size below zero means describe the column and also probe the value's length.
    const bool probe = size < 0;
    SQLULEN columnSize = size < 0 ? 0 : static_cast<SQLULEN>(size);
    if (size < 0) {
        SQLWCHAR name[257];
        SQLSMALLINT nameLength = 0, dataType = 0, digits = 0, nullable = 0;
        const SQLRETURN d = SQLDescribeColW(handle, column, name, 257, &nameLength, &dataType, &columnSize, &digits,
                                            &nullable);
        // A failed describe is only logged; columnSize stays 0, which gives a 256-byte buffer.
        if (d != SQL_SUCCESS)
            std::fprintf(stderr, "ODBCStatement::getStringData: Unable to describe column %d", column);
    }
    SQLLEN bufferSize;
    // Sizing examples: a wide column of size 10 gets (10+1)*2 = 22 bytes, and a narrow one gets
    // 11. A size above 65536 is capped at 65536 bytes.
    if (columnSize == 0)
        bufferSize = 256;
    else if (columnSize > 65536)
        bufferSize = 65536;
    else
        bufferSize = static_cast<SQLLEN>(columnSize + 1) * unit;
    const SQLSMALLINT cType = wide ? SQL_C_WCHAR : SQL_C_CHAR;
    // Some drivers report SQL_NULL_DATA in 32 bits only.
    auto isNullIndicator = [](SQLLEN indicator) {
        return indicator == SQL_NULL_DATA || static_cast<unsigned long long>(indicator) == 0xFFFFFFFFULL;
    };

    // The probe passes a zero-length buffer so that only the indicator is filled. NULL returns
    // early, and SQL_SUCCESS with 0 means an empty value. A positive length sizes the buffer: an
    // indicator of 100 gives 102 bytes, which holds 50 wide units plus the ending zero.
    if (probe) {
        SQLLEN indicator = 0;
        char dummy[4];
        const SQLRETURN rc = poll([&] { return SQLGetData(handle, column, cType, dummy, 0, &indicator); });
        if (odbcOk(rc)) {
            if (isNullIndicator(indicator)) {
                if (isNull)
                    *isNull = true;
                return {};
            }
            if (rc == SQL_SUCCESS && indicator == 0)
                return {}; // an empty value, read whole already
            if (indicator > 0)
                bufferSize = std::min<SQLLEN>(indicator + 2, 65536 + 2);
        }
    }
    // This keeps room at least one unit: a wide probe reporting 1 byte would give 3 bytes, which
    // is raised to 4.
    if (bufferSize < 2 * unit)
        bufferSize = 2 * unit;

    // One buffer for all values; the indicator tells how much of it holds data.
    std::vector<char> &buffer = dataBuffer;
    // The buffer only grows and is reused by later calls.
    if (buffer.size() < static_cast<std::size_t>(bufferSize))
        buffer.resize(static_cast<std::size_t>(bufferSize));
    std::vector<Utf16Unit> wideResult;
    std::string result;
    // The driver puts the ending zero in the last unit, so a 22-byte wide buffer yields 20 data
    // bytes, or 10 units, per chunk.
    const SQLLEN room = bufferSize - unit; // bytes that a chunk can hold
    // Each SQLGetData call returns the next chunk of the same value. A failure or NULL discards
    // what was gathered and returns an empty string.
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc =
            poll([&] { return SQLGetData(handle, column, cType, buffer.data(), bufferSize, &indicator); });
        if (rc == SQL_NO_DATA)
            break;
        if (!odbcOk(rc)) {
            doErrors(ODBCMessage::Error);
            wideResult.clear();
            result.clear();
            break;
        }
        if (isNullIndicator(indicator)) {
            if (isNull)
                *isNull = true;
            wideResult.clear();
            result.clear();
            break;
        }
        // Truncated when the driver says more remains (or cannot tell).
        const bool more = indicator == SQL_NO_TOTAL || indicator > room;
        // For example, with room 20, an indicator of 50 takes 20 bytes and loops, while an
        // indicator of 8 takes 8 bytes and stops.
        SQLLEN got = more ? room : indicator;
        if (got < 0)
            got = 0;
        // This trims to whole units, so an odd byte never reaches wideResult.
        got -= got % unit;
        if (wide && got > 0) {
            const std::size_t old = wideResult.size();
            wideResult.resize(old + static_cast<std::size_t>(got / unit));
            std::memcpy(wideResult.data() + old, buffer.data(), static_cast<std::size_t>(got));
        }
        else if (!wide)
            result.append(buffer.data(), static_cast<std::size_t>(got));
        // A chunk that held the rest, or a plain SQL_SUCCESS, ends the value.
        if (!more || rc == SQL_SUCCESS)
            break;
    }
    if (wide)
        result = toUtf8String(wideResult.data(), wideResult.size());
    return result;
}

// ODBCRowset ---------------------------------------------------------------

bool ODBCRowset::bind(const std::vector<Cell> &columnCells, SQLULEN rows)
{
    // Any earlier binding is undone first. Empty cells or zero rows return false with nothing
    // bound.
    release();
    if (columnCells.empty() || rows == 0)
        return false;
    cells = columnCells;
    offsets.clear();
    std::size_t total = 0;
    for (Cell &c : cells) {
        // Cells are rounded down to an even size of at least 4 bytes, so wide cells hold whole
        // units: 7 becomes 6, 3 becomes 4, and 0 becomes 4.
        c.bytes = std::max<SQLLEN>(c.bytes - c.bytes % 2, 4);
        // This lays out columns one after another: cells of 10 and 20 bytes over 5 rows start at
        // offsets 0 and 50, for 150 bytes in total.
        offsets.push_back(total);
        total += rows * static_cast<std::size_t>(c.bytes);
    }
    // stride stays the requested row count, matching the layout given to the driver; capacity may
    // shrink below it.
    capacity = stride = rows;
    buffers.assign(total, 0);
    indicators.assign(cells.size() * rows, 0);
    status.assign(rows, SQL_ROW_NOROW);
    fetched = 0;
    current = 0;
    ended = false;
    // bound is set before the attribute calls, so release can undo a bind that fails partway.
    bound = true;
    // The driver keeps the addresses of fetched and status and writes through them on each fetch.
    // The chain stops at the first refused attribute.
    bool ok = odbcOk(statement->setStatementAttr(SQL_ATTR_ROW_BIND_TYPE,
                                                 reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_BIND_BY_COLUMN)), 0)) &&
              odbcOk(statement->setStatementAttr(SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(rows), 0)) &&
              odbcOk(statement->setStatementAttr(SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0)) &&
              odbcOk(statement->setStatementAttr(SQL_ATTR_ROW_STATUS_PTR, status.data(), 0));
    if (ok) {
        // The driver may keep a smaller row array (01S02): read it back.
        SQLULEN kept = 0;
        // The driver's size is read back and can only lower capacity.
        if (odbcOk(SQLGetStmtAttrW(statement->getHandle(), SQL_ATTR_ROW_ARRAY_SIZE, &kept, SQL_IS_UINTEGER, nullptr)) &&
            kept >= 1 && kept < capacity)
            capacity = kept;
    }
    // ODBC columns count from 1, so cell c binds to column c+1, with its indicators at c*stride.
    for (std::size_t c = 0; ok && c < cells.size(); ++c)
        ok = odbcOk(statement->doBindCol(static_cast<SQLUSMALLINT>(c + 1), cells[c].wide ? SQL_C_WCHAR : SQL_C_CHAR,
                                         buffers.data() + offsets[c], cells[c].bytes, indicators.data() + c * stride));
    if (!ok) {
        release();
        // A refused bind leaves no driver messages behind.
        statement->getMessages()->clear();
    }
    return ok;
}

bool ODBCRowset::next()
{
    if (!bound)
        return false;
    // Rows within the current array are stepped without fetching. The first call after bind has
    // fetched at 0, so it fetches.
    if (current + 1 < fetched) {
        ++current;
    } else {
        if (ended)
            return false;
        // Zeroed before the fetch, so a fetch that writes no count ends the result.
        fetched = 0;
        current = 0;
        const SQLRETURN rc = statement->doFetchRowset();
        if (!odbcOk(rc) || fetched == 0) {
            ended = true;
            return false;
        }
        // This clamp keeps current within the rows the driver keeps.
        if (fetched > capacity)
            fetched = capacity;
    }
    // A row the driver could not read ends the result, as a failed fetch does.
    if (status[current] == SQL_ROW_ERROR || status[current] == SQL_ROW_NOROW) {
        ended = true;
        fetched = 0;
        return false;
    }
    return true;
}

std::string ODBCRowset::value(int column, bool *isNull) const
{
    // Precondition: next has returned true, and column is below the number of bound cells.
    if (isNull)
        *isNull = false;
    const Cell &c = cells[static_cast<std::size_t>(column)];
    // Indicators are column by column, stride entries each, so column 1 row 3 with stride 5 reads
    // entry 8.
    const SQLLEN indicator = indicators[static_cast<std::size_t>(column) * stride + current];
    // Some drivers report SQL_NULL_DATA in 32 bits only.
    if (indicator == SQL_NULL_DATA || static_cast<unsigned long long>(indicator) == 0xFFFFFFFFULL) {
        if (isNull)
            *isNull = true;
        return {};
    }
    const SQLLEN unit = c.wide ? 2 : 1;
    const SQLLEN room = c.bytes - unit;
    // A cut or unknown length falls back to room: a wide 10-byte cell whose indicator is 30 yields
    // 8 bytes, or 4 units.
    SQLLEN length = indicator == SQL_NO_TOTAL || indicator > room || indicator < 0 ? room : indicator;
    length -= length % unit;
    const char *data = buffers.data() + offsets[static_cast<std::size_t>(column)] + current * static_cast<std::size_t>(c.bytes);
    if (!c.wide)
        return std::string(data, static_cast<std::size_t>(length));
    std::vector<Utf16Unit> units(static_cast<std::size_t>(length / 2));
    std::memcpy(units.data(), data, static_cast<std::size_t>(length));
    return toUtf8String(units.data(), units.size());
}

void ODBCRowset::release()
{
    // A second call, or a call after a failed bind, does nothing.
    if (!bound)
        return;
    bound = false;
    statement->doUnbind();
    // The row array size goes back to one, and the pointers are cleared so the driver stops
    // writing into this object's vectors; the return codes are not checked.
    statement->setStatementAttr(SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(1)), 0);
    statement->setStatementAttr(SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    statement->setStatementAttr(SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
}
