/*
 * Wraps the ODBC environment handle. The handle is allocated lazily by the driver and data-source
 * queries, set to ODBC 3 behaviour, and freed only after the connections among its children have
 * been freed. Diagnostics from each call are read into the inherited message list.
 */
#include "ODBCEnvironment.h"
#include "ODBCConnection.h"

#include <odbcinst.h>

// Connections must be released before the environment handle. doFree does that, and then the
// children are destroyed while this object is still an ODBCEnvironment. If doFree stopped early,
// the handle is still set and is freed directly.
ODBCEnvironment::~ODBCEnvironment()
{
    if (handle)
        doFree();
    destroyChildren();
    if (handle) {
        // A connection refused to let go; the handles go anyway.
        SQLFreeHandle(SQL_HANDLE_ENV, handle);
        handle = SQL_NULL_HENV;
    }
}

void ODBCEnvironment::doErrors(int type)
{
    ODBCOperation::doErrors(type, SQL_HANDLE_ENV, handle);
}

bool ODBCEnvironment::doAlloc()
{
    if (handle) {
        addMessage(ODBCMessage::Error, "[Halyard] doAlloc(): hEnv already allocated");
        return false;
    }
    SQLHANDLE h = SQL_NULL_HANDLE;
    const SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h);
    // SQL_SUCCESS_WITH_INFO still yields a usable handle, which is stored before its informational
    // records are read.
    if (rc == SQL_SUCCESS_WITH_INFO) {
        handle = h;
        doErrors(ODBCMessage::Info);
    } else if (rc == SQL_ERROR || rc == SQL_INVALID_HANDLE) {
        // On failure the diagnostics are read from the local handle, since the member handle stays
        // null.
        ODBCOperation::doErrors(ODBCMessage::Error, SQL_HANDLE_ENV, h);
        addMessage(ODBCMessage::Error, "[Halyard] doAlloc(): Failed to allocate environment");
        return false;
    } else if (rc != SQL_SUCCESS) {
        ODBCOperation::doErrors(ODBCMessage::Error, SQL_HANDLE_ENV, h);
        addMessage(ODBCMessage::Error, "[Halyard] doAlloc(): Invalid return value from SQLAllocHandle()");
        return false;
    }
    handle = h;
    // The ODBC version attribute must be set before connections are allocated on this environment;
    // a failure here is only recorded, not returned.
    odbcDiagnose(*this, SQLSetEnvAttr(handle, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0));
    return true;
}

bool ODBCEnvironment::doFree()
{
    if (!handle) {
        addMessage(ODBCMessage::Error, "[Halyard] doFree(): hEnv not allocated");
        return false;
    }
    // A connection whose doFree result is above SQL_SUCCESS_WITH_INFO ends the free and leaves the
    // environment handle allocated.
    for (ODBCObject *o = children.getFirst(); o; o = o->getNext()) {
        auto *connection = dynamic_cast<ODBCConnection *>(o);
        if (connection && connection->getHandle()) {
            if (connection->doFree(false) > SQL_SUCCESS_WITH_INFO)
                return false;
        }
    }
    SQLFreeHandle(SQL_HANDLE_ENV, handle);
    handle = SQL_NULL_HENV;
    return true;
}

SQLRETURN ODBCEnvironment::getDriver(SQLUSMALLINT direction, SQLWCHAR *description, SQLSMALLINT descriptionMax,
                                     SQLSMALLINT *descriptionLength, SQLWCHAR *attributes,
                                     SQLSMALLINT attributesMax, SQLSMALLINT *attributesLength)
{
    // Allocates the environment on first use.
    if (!handle && !doAlloc())
        return SQL_ERROR;
    const SQLRETURN rc = SQLDriversW(handle, direction, description, descriptionMax, descriptionLength,
                                     attributes, attributesMax, attributesLength);
    // SQL_NO_DATA ends the enumeration and is returned without reading diagnostics.
    if (rc == SQL_NO_DATA)
        return rc;
    return odbcStandard(*this, rc, "[Halyard] getDriver(): Invalid return value from SQLDrivers()");
}

SQLRETURN ODBCEnvironment::getDataSource(SQLUSMALLINT direction, SQLWCHAR *name, SQLSMALLINT nameMax,
                                         SQLSMALLINT *nameLength, SQLWCHAR *description,
                                         SQLSMALLINT descriptionMax, SQLSMALLINT *descriptionLength)
{
    if (!handle && !doAlloc())
        return SQL_ERROR;
    const SQLRETURN rc = SQLDataSourcesW(handle, direction, name, nameMax, nameLength, description,
                                         descriptionMax, descriptionLength);
    // As in getDriver, SQL_NO_DATA marks the end of the list.
    if (rc == SQL_NO_DATA)
        return rc;
    return odbcStandard(*this, rc, "[Halyard] getDataSource(): Invalid return value from SQLDataSources()");
}

bool ODBCEnvironment::doManageDataSources(SQLHWND window)
{
    // SQLManageDataSources returns a BOOL, and nonzero means success.
    return SQLManageDataSources(window) != 0;
}
