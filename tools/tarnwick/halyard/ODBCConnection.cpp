/*
 * Wraps an ODBC connection handle: allocation from the owning environment, connect and disconnect,
 * transactions, driver info and a fixed set of connection attributes. Attribute setters store each
 * value with a flag, so a value given before the handle exists is kept and replayed by doAlloc
 * once the handle is allocated. Getters read from the driver when a handle exists and otherwise
 * return the stored value with an informational message. Handles are created lazily: the connect
 * calls, getInfo and getConnectAttr allocate first when no handle is present. Disconnecting frees
 * the handles of child statements before the connection's own, and the destructor disconnects,
 * frees the handle and then destroys the child objects.
 */
#include "ODBCConnection.h"
#include "ODBCEnvironment.h"
#include "ODBCStatement.h"

#include <cstring>

ODBCConnection::ODBCConnection(ODBCEnvironment *environment) : ODBCOperation(environment), environment(environment)
{
}

// Tears down in order: disconnect if still connected, which also frees child statement handles,
// then free the connection handle, then destroy the child objects; the result of the free goes to
// odbcDiagnose and is not returned.
ODBCConnection::~ODBCConnection()
{
    if (handle) {
        if (connected)
            doDisconnect();
        odbcDiagnose(*this, SQLFreeHandle(SQL_HANDLE_DBC, handle));
        handle = SQL_NULL_HDBC;
    }
    destroyChildren();
}

void ODBCConnection::doErrors(int type)
{
    ODBCOperation::doErrors(type, SQL_HANDLE_DBC, handle);
}

SQLRETURN ODBCConnection::setConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length)
{
    const SQLRETURN rc = SQLSetConnectAttrW(handle, attribute, value, length);
    return odbcStandard(*this, rc, "[Halyard] setConnectAttr(): SQLSetConnectAttr() produced an invalid return value.");
}

SQLRETURN ODBCConnection::getConnectAttr(SQLINTEGER attribute, SQLPOINTER buffer, SQLINTEGER bufferLength,
                                         SQLINTEGER *length)
{
    // With no handle yet, one is allocated first, which also replays any cached attributes; only
    // SQL_SUCCESS and SQL_SUCCESS_WITH_INFO let the call go on.
    if (!handle) {
        const SQLRETURN a = doAlloc();
        if (a > SQL_SUCCESS_WITH_INFO || a < SQL_SUCCESS)
            return a;
    }
    const SQLRETURN rc = SQLGetConnectAttrW(handle, attribute, buffer, bufferLength, length);
    // SQL_NO_DATA goes straight back to the caller without passing through odbcStandard.
    if (rc == SQL_NO_DATA)
        return rc;
    return odbcStandard(*this, rc, "[Halyard] getConnectAttr(): SQLGetConnectAttr() produced an invalid return value.");
}

// Without a handle the value is only cached; with one, it goes to the driver first, and the cache
// and flag change only if the driver accepts it, so a rejected value leaves the earlier cached
// value in place.
SQLRETURN ODBCConnection::setCachedInteger(SQLINTEGER attribute, SQLUINTEGER value, bool &flag, SQLUINTEGER &cache)
{
    SQLRETURN rc = SQL_SUCCESS;
    if (handle) {
        rc = setConnectAttr(attribute, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(value)), SQL_IS_UINTEGER);
        if (!odbcOk(rc))
            return rc;
    }
    flag = true;
    cache = value;
    return rc;
}

SQLRETURN ODBCConnection::setCachedText(SQLINTEGER attribute, const char *text, bool &flag, std::string &cache,
                                        bool &cacheSet)
{
    SQLRETURN rc = SQL_SUCCESS;
    if (handle) {
        rc = setConnectAttr(attribute, const_cast<char *>(text), SQL_NTS);
        if (!odbcOk(rc))
            return rc;
    }
    flag = true;
    // cacheSet tells a null text, which clears the attribute, apart from an empty string, since
    // cache holds "" in both cases; doAlloc passes nullptr again when cacheSet is false.
    cacheSet = text != nullptr;
    cache = text ? text : "";
    return rc;
}

SQLRETURN ODBCConnection::getCachedInteger(const char *operation, SQLINTEGER attribute, SQLUINTEGER *out,
                                           SQLUINTEGER &cache)
{
    // With a handle the driver's value is returned and copied into the cache on success; without
    // one the last set or read value, or the field's default, is returned as SQL_SUCCESS_WITH_INFO
    // with an Info message.
    const std::string prefix = std::string("[Halyard] ") + operation + "(): ";
    if (!out) {
        addMessage(ODBCMessage::Error, (prefix + "Invalid pointer").c_str());
        return SQL_ERROR;
    }
    if (handle) {
        const SQLRETURN rc = getConnectAttr(attribute, out, SQL_IS_UINTEGER, nullptr);
        if (odbcOk(rc))
            cache = *out;
        return rc;
    }
    *out = cache;
    addMessage(ODBCMessage::Info, (prefix + "Using cached value").c_str());
    return SQL_SUCCESS_WITH_INFO;
}

SQLRETURN ODBCConnection::getCachedText(const char *operation, SQLINTEGER attribute, char *buffer,
                                        SQLINTEGER bufferLength, SQLINTEGER *length, std::string &cache,
                                        bool &cacheSet)
{
    const std::string prefix = std::string("[Halyard] ") + operation + "(): ";
    if (!buffer) {
        addMessage(ODBCMessage::Error, (prefix + "Invalid pointer").c_str());
        return SQL_ERROR;
    }
    if (bufferLength < 1) {
        addMessage(ODBCMessage::Error, (prefix + "Invalid nLength").c_str());
        return SQL_ERROR;
    }
    if (handle) {
        // The cache is cleared before asking the driver, so a failed read leaves nothing to fall
        // back on once the handle is gone.
        cache.clear();
        cacheSet = false;
        const SQLRETURN rc = getConnectAttr(attribute, buffer, bufferLength, length);
        if (odbcOk(rc)) {
            // strnlen stops at bufferLength, so the scan stays inside the buffer even if it holds
            // no terminator.
            cache.assign(buffer, strnlen(buffer, static_cast<std::size_t>(bufferLength)));
            cacheSet = true;
        }
        return rc;
    }
    // If no text was ever cached, the buffer is left as the caller passed it, yet the call still
    // returns SQL_SUCCESS_WITH_INFO.
    if (cacheSet) {
        // Truncates to leave room for the terminator: a cached "abc" with bufferLength 3 gives n =
        // min(3, 2) = 2, copies "ab" and writes 0 at index 2.
        const std::size_t n = std::min(cache.size(), static_cast<std::size_t>(bufferLength - 1));
        std::memcpy(buffer, cache.data(), n);
        buffer[n] = 0;
    }
    addMessage(ODBCMessage::Info, (prefix + "Using cached value").c_str());
    return SQL_SUCCESS_WITH_INFO;
}

SQLRETURN ODBCConnection::setSQL_ATTR_ACCESS_MODE(SQLUINTEGER value)
{
    // Only 0 and 1 are accepted; any other value is refused before anything is cached or sent.
    if (value > 1) {
        addMessage(ODBCMessage::Error, "[Halyard] setSQL_ATTR_ACCESS_MODE(): Invalid argument");
        return SQL_ERROR;
    }
    return setCachedInteger(SQL_ATTR_ACCESS_MODE, value, accessModeSet, accessMode);
}

SQLRETURN ODBCConnection::setSQL_ATTR_ASYNC_ENABLE(SQLUINTEGER value)
{
    if (value > 1) {
        addMessage(ODBCMessage::Error, "[Halyard] setSQL_ATTR_ASYNC_ENABLE(): Invalid argument");
        return SQL_ERROR;
    }
    return setCachedInteger(SQL_ATTR_ASYNC_ENABLE, value, asyncEnableSet, asyncEnable);
}

SQLRETURN ODBCConnection::setSQL_ATTR_CONNECTION_TIMEOUT(SQLUINTEGER value)
{
    return setCachedInteger(SQL_ATTR_CONNECTION_TIMEOUT, value, connectionTimeoutSet, connectionTimeout);
}

SQLRETURN ODBCConnection::setSQL_ATTR_CURRENT_CATALOG(const char *text)
{
    return setCachedText(SQL_ATTR_CURRENT_CATALOG, text, currentCatalogSet, currentCatalog, hasCurrentCatalog);
}

SQLRETURN ODBCConnection::setSQL_ATTR_LOGIN_TIMEOUT(SQLUINTEGER value)
{
    return setCachedInteger(SQL_ATTR_LOGIN_TIMEOUT, value, loginTimeoutSet, loginTimeout);
}

SQLRETURN ODBCConnection::setSQL_ATTR_PACKET_SIZE(SQLUINTEGER value)
{
    return setCachedInteger(SQL_ATTR_PACKET_SIZE, value, packetSizeSet, packetSize);
}

SQLRETURN ODBCConnection::setSQL_ATTR_TRACE(SQLUINTEGER value)
{
    // Values above 1 are refused with SQL_ERROR, and no message is added.
    if (value > 1)
        return SQL_ERROR;
    return setCachedInteger(SQL_ATTR_TRACE, value, traceSet, trace);
}

SQLRETURN ODBCConnection::setSQL_ATTR_TRACEFILE(const char *text)
{
    return setCachedText(SQL_ATTR_TRACEFILE, text, traceFileSet, traceFile, hasTraceFile);
}

bool ODBCConnection::setAutoCommitOff()
{
    return odbcOk(setConnectAttr(SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 4));
}

bool ODBCConnection::setAutoCommitOn()
{
    return odbcOk(setConnectAttr(SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 4));
}

// A commit or rollback counts as done only when SQLEndTran succeeds and autocommit is then
// switched back on, so after a true result the connection is in autocommit mode; a failed
// SQLEndTran skips the autocommit step.
bool ODBCConnection::endTransaction(SQLSMALLINT completion, const char *invalidMessage)
{
    const SQLRETURN rc = odbcStandard(*this, SQLEndTran(SQL_HANDLE_DBC, handle, completion), invalidMessage);
    if (!odbcOk(rc))
        return false;
    return setAutoCommitOn();
}

bool ODBCConnection::commitTransaction()
{
    return endTransaction(SQL_COMMIT, "[Halyard] commitTransaction(): SQLEndTran() produced an invalid return value.");
}

bool ODBCConnection::rollbackTransaction()
{
    return endTransaction(SQL_ROLLBACK,
                          "[Halyard] rollbackTransaction(): SQLEndTran() produced an invalid return value.");
}

SQLRETURN ODBCConnection::getSQL_ATTR_ACCESS_MODE(SQLUINTEGER *out)
{
    return getCachedInteger("getSQL_ATTR_ACCESS_MODE", SQL_ATTR_ACCESS_MODE, out, accessMode);
}

SQLRETURN ODBCConnection::getSQL_ATTR_ASYNC_ENABLE(SQLUINTEGER *out)
{
    return getCachedInteger("getSQL_ATTR_ASYNC_ENABLE", SQL_ATTR_ASYNC_ENABLE, out, asyncEnable);
}

SQLRETURN ODBCConnection::getSQL_ATTR_CONNECTION_TIMEOUT(SQLUINTEGER *out)
{
    return getCachedInteger("getSQL_ATTR_CONNECTION_TIMEOUT", SQL_ATTR_CONNECTION_TIMEOUT, out, connectionTimeout);
}

SQLRETURN ODBCConnection::getSQL_ATTR_CURRENT_CATALOG(char *buffer, SQLINTEGER bufferLength, SQLINTEGER *length)
{
    return getCachedText("getSQL_ATTR_CURRENT_CATALOG", SQL_ATTR_CURRENT_CATALOG, buffer, bufferLength, length,
                         currentCatalog, hasCurrentCatalog);
}

SQLRETURN ODBCConnection::getSQL_ATTR_LOGIN_TIMEOUT(SQLUINTEGER *out)
{
    return getCachedInteger("getSQL_ATTR_LOGIN_TIMEOUT", SQL_ATTR_LOGIN_TIMEOUT, out, loginTimeout);
}

SQLRETURN ODBCConnection::getSQL_ATTR_PACKET_SIZE(SQLUINTEGER *out)
{
    return getCachedInteger("getSQL_ATTR_PACKET_SIZE", SQL_ATTR_PACKET_SIZE, out, packetSize);
}

SQLRETURN ODBCConnection::getSQL_ATTR_TRACE(SQLUINTEGER *out)
{
    return getCachedInteger("getSQL_ATTR_TRACE", SQL_ATTR_TRACE, out, trace);
}

SQLRETURN ODBCConnection::getSQL_ATTR_TRACEFILE(char *buffer, SQLINTEGER bufferLength, SQLINTEGER *length)
{
    return getCachedText("getSQL_ATTR_TRACEFILE", SQL_ATTR_TRACEFILE, buffer, bufferLength, length, traceFile,
                         hasTraceFile);
}

SQLRETURN ODBCConnection::doAlloc()
{
    // The environment handle is allocated here on demand, while an existing connection handle is
    // an error rather than being replaced.
    if (!environment) {
        addMessage(ODBCMessage::Error, "[Halyard] doAlloc(): penvironment is NULL");
        return SQL_ERROR;
    }
    if (!environment->getHandle() && !environment->doAlloc()) {
        addMessage(ODBCMessage::Error, "[Halyard] doAlloc(): hEnv not allocated");
        return SQL_ERROR;
    }
    if (handle) {
        addMessage(ODBCMessage::Error, "[Halyard] doAlloc(): hDbc already allocated");
        return SQL_ERROR;
    }
    SQLHANDLE h = SQL_NULL_HANDLE;
    const SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_DBC, environment->getHandle(), &h);
    // On SQL_SUCCESS_WITH_INFO the handle is stored before doErrors so that the informational
    // diagnostics are read from the new connection handle.
    if (rc == SQL_SUCCESS_WITH_INFO) {
        handle = h;
        doErrors(ODBCMessage::Info);
    } else if (rc != SQL_SUCCESS) {
        addMessage(ODBCMessage::Error, "[Halyard] doAlloc(): Failed to allocate connection");
        // The diagnostics of a failed allocation sit on the environment handle.
        ODBCOperation::doErrors(ODBCMessage::Error, SQL_HANDLE_ENV, environment->getHandle());
        return rc;
    }
    handle = h;
    // Integer attributes travel as the value itself cast to a pointer, the ODBC convention for
    // SQL_IS_UINTEGER.
    auto uint = [](SQLUINTEGER v) { return reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(v)); };
    // Replays every attribute that was set before the handle existed, in this fixed order; the
    // results of these calls are not checked, and the caller sees only the allocation's own return
    // code.
    if (accessModeSet)
        setConnectAttr(SQL_ATTR_ACCESS_MODE, uint(accessMode), SQL_IS_UINTEGER);
    if (asyncEnableSet)
        setConnectAttr(SQL_ATTR_ASYNC_ENABLE, uint(asyncEnable), SQL_IS_UINTEGER);
    if (connectionTimeoutSet)
        setConnectAttr(SQL_ATTR_CONNECTION_TIMEOUT, uint(connectionTimeout), SQL_IS_UINTEGER);
    if (currentCatalogSet)
        setConnectAttr(SQL_ATTR_CURRENT_CATALOG, hasCurrentCatalog ? currentCatalog.data() : nullptr, SQL_NTS);
    if (loginTimeoutSet)
        setConnectAttr(SQL_ATTR_LOGIN_TIMEOUT, uint(loginTimeout), SQL_IS_UINTEGER);
    if (packetSizeSet)
        setConnectAttr(SQL_ATTR_PACKET_SIZE, uint(packetSize), SQL_IS_UINTEGER);
    if (traceSet)
        setConnectAttr(SQL_ATTR_TRACE, uint(trace), SQL_IS_UINTEGER);
    if (traceFileSet)
        setConnectAttr(SQL_ATTR_TRACEFILE, hasTraceFile ? traceFile.data() : nullptr, SQL_NTS);
    return rc;
}

// After a connect, only asynchronous mode, connection timeout, tracing and the trace file are set
// again; access mode, current catalog, login timeout and packet size are sent only by doAlloc and
// the setters.
void ODBCConnection::applyConnectAttributes()
{
    auto uint = [](SQLUINTEGER v) { return reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(v)); };
    if (asyncEnableSet)
        setConnectAttr(SQL_ATTR_ASYNC_ENABLE, uint(asyncEnable), SQL_IS_UINTEGER);
    if (connectionTimeoutSet)
        setConnectAttr(SQL_ATTR_CONNECTION_TIMEOUT, uint(connectionTimeout), SQL_IS_UINTEGER);
    if (traceSet)
        setConnectAttr(SQL_ATTR_TRACE, uint(trace), SQL_IS_UINTEGER);
    if (traceFileSet)
        setConnectAttr(SQL_ATTR_TRACEFILE, hasTraceFile ? traceFile.data() : nullptr, SQL_NTS);
}

// Maps a connect call's return code: success, with any info messages recorded, marks the
// connection open and reapplies attributes; SQL_ERROR and SQL_INVALID_HANDLE record the handle's
// diagnostics; SQL_NEED_DATA is passed back only when needDataAllowed; any other code is reported
// with invalidMessage and turned into SQL_ERROR.
SQLRETURN ODBCConnection::handleConnectResult(SQLRETURN rc, bool needDataAllowed, const char *invalidMessage)
{
    switch (rc) {
    case SQL_SUCCESS_WITH_INFO:
        doErrors(ODBCMessage::Info);
        [[fallthrough]];
    case SQL_SUCCESS:
        connected = true;
        applyConnectAttributes();
        return rc;
    case SQL_ERROR:
    case SQL_INVALID_HANDLE:
        doErrors(ODBCMessage::Error);
        return rc;
    case SQL_NEED_DATA:
        if (needDataAllowed)
            return rc;
        [[fallthrough]];
    default:
        doErrors(ODBCMessage::Error);
        addMessage(ODBCMessage::Error, invalidMessage);
        return SQL_ERROR;
    }
}

// Allocates the handle on demand, then connects by data source name, user and password, with
// lengths in characters or SQL_NTS as SQLConnectW takes them; SQL_NEED_DATA is not an accepted
// result here.
SQLRETURN ODBCConnection::doConnect(SQLWCHAR *dataSource, SQLSMALLINT dataSourceLength, SQLWCHAR *user,
                                    SQLSMALLINT userLength, SQLWCHAR *password, SQLSMALLINT passwordLength)
{
    if (!handle) {
        const SQLRETURN a = doAlloc();
        if (!odbcOk(a))
            return a;
    }
    const SQLRETURN rc = SQLConnectW(handle, dataSource, dataSourceLength, user, userLength, password, passwordLength);
    return handleConnectResult(rc, false, "[Halyard] doConnect(): SQLConnect() produced an invalid return value.");
}

// Same on-demand allocation as doConnect, but SQL_NEED_DATA is returned to the caller unchanged.
SQLRETURN ODBCConnection::doDriverConnect(SQLHWND window, SQLWCHAR *inText, SQLSMALLINT inLength, SQLWCHAR *outText,
                                          SQLSMALLINT outMax, SQLSMALLINT *outLength, SQLUSMALLINT completion)
{
    if (!handle) {
        const SQLRETURN a = doAlloc();
        if (!odbcOk(a))
            return a;
    }
    const SQLRETURN rc = SQLDriverConnectW(handle, window, inText, inLength, outText, outMax, outLength, completion);
    return handleConnectResult(rc, true,
                               "[Halyard] doDriverConnect(): SQLDriverConnect() produced an invalid return value.");
}

SQLRETURN ODBCConnection::doBrowseConnect(SQLWCHAR *inText, SQLSMALLINT inLength, SQLWCHAR *outText,
                                          SQLSMALLINT outMax, SQLSMALLINT *outLength)
{
    if (!handle) {
        const SQLRETURN a = doAlloc();
        if (!odbcOk(a))
            return a;
    }
    const SQLRETURN rc = SQLBrowseConnectW(handle, inText, inLength, outText, outMax, outLength);
    return handleConnectResult(rc, true,
                               "[Halyard] doBrowseConnect(): SQLBrowseConnect() produced an invalid return value.");
}

SQLRETURN ODBCConnection::doDisconnect()
{
    // Without a handle there is nothing to disconnect, and no message is added.
    if (!handle)
        return SQL_ERROR;
    // Child statements with a live handle are freed first; the first failure stops the loop and
    // returns before SQLDisconnect, so connected stays true.
    for (ODBCObject *o = children.getFirst(); o; o = o->getNext()) {
        auto *statement = dynamic_cast<ODBCStatement *>(o);
        if (statement && statement->getHandle()) {
            const SQLRETURN rc = statement->doFree(false);
            if (rc > SQL_SUCCESS_WITH_INFO || rc < SQL_SUCCESS)
                return rc;
        }
    }
    const SQLRETURN rc = SQLDisconnect(handle);
    odbcDiagnose(*this, rc);
    // connected is cleared whatever SQLDisconnect returned, so the destructor and doFree will not
    // try to disconnect again.
    connected = false;
    return rc;
}

// With force, a failed disconnect or a failed SQLFreeHandle does not stop the teardown and the
// handle is cleared anyway; without it, the handle is kept so that the call can be retried.
SQLRETURN ODBCConnection::doFree(bool force)
{
    if (!handle) {
        addMessage(ODBCMessage::Error, "[Halyard] doFree(): hDbc not allocated");
        return SQL_ERROR;
    }
    if (connected) {
        const SQLRETURN rc = doDisconnect();
        if (!odbcOk(rc) && !force)
            return rc;
    }
    const SQLRETURN rc = SQLFreeHandle(SQL_HANDLE_DBC, handle);
    odbcDiagnose(*this, rc);
    if (!odbcOk(rc) && !force)
        return rc;
    handle = SQL_NULL_HDBC;
    return rc;
}

// Allocates the handle on demand like the connect calls; the SQLGetInfoW result goes through
// odbcDiagnose and is returned unchanged.
SQLRETURN ODBCConnection::getInfo(SQLUSMALLINT infoType, SQLPOINTER buffer, SQLSMALLINT bufferLength,
                                  SQLSMALLINT *length)
{
    if (!handle) {
        const SQLRETURN a = doAlloc();
        if (!odbcOk(a))
            return a;
    }
    const SQLRETURN rc = SQLGetInfoW(handle, infoType, buffer, bufferLength, length);
    odbcDiagnose(*this, rc);
    return rc;
}
