/*
 * Declares the connection wrapper that sits between an environment and its statements, with
 * virtual setters and getters for a fixed set of connection attributes, connect and disconnect
 * calls, transactions and driver info. Each attribute has a flag saying it was requested and a
 * cached value, which lets it be set before the handle exists and replayed when doAlloc creates
 * the handle.
 */
#pragma once
#include "ODBCObject.h"

class ODBCEnvironment;

/* Failures are reported through addMessage and doErrors on the inherited message list, alongside
   the returned code. */
class ODBCConnection : public ODBCOperation
{
public:
    explicit ODBCConnection(ODBCEnvironment *environment);
    ~ODBCConnection() override;

    const char *getClassName() const override { return "ODBCConnection"; }

    SQLRETURN setConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length);
    SQLRETURN getConnectAttr(SQLINTEGER attribute, SQLPOINTER buffer, SQLINTEGER bufferLength, SQLINTEGER *length);

    virtual SQLRETURN setSQL_ATTR_ACCESS_MODE(SQLUINTEGER value);
    virtual SQLRETURN setSQL_ATTR_ASYNC_ENABLE(SQLUINTEGER value);
    virtual SQLRETURN setSQL_ATTR_CONNECTION_TIMEOUT(SQLUINTEGER value);
    virtual SQLRETURN setSQL_ATTR_CURRENT_CATALOG(const char *text);
    virtual SQLRETURN setSQL_ATTR_LOGIN_TIMEOUT(SQLUINTEGER value);
    virtual SQLRETURN setSQL_ATTR_PACKET_SIZE(SQLUINTEGER value);
    virtual SQLRETURN setSQL_ATTR_TRACE(SQLUINTEGER value);
    virtual SQLRETURN setSQL_ATTR_TRACEFILE(const char *text);
    virtual bool setAutoCommitOff();
    virtual bool setAutoCommitOn();
    virtual bool commitTransaction();
    virtual bool rollbackTransaction();
    virtual SQLRETURN getSQL_ATTR_ACCESS_MODE(SQLUINTEGER *out);
    virtual SQLRETURN getSQL_ATTR_ASYNC_ENABLE(SQLUINTEGER *out);
    virtual SQLRETURN getSQL_ATTR_CONNECTION_TIMEOUT(SQLUINTEGER *out);
    virtual SQLRETURN getSQL_ATTR_CURRENT_CATALOG(char *buffer, SQLINTEGER bufferLength, SQLINTEGER *length);
    virtual SQLRETURN getSQL_ATTR_LOGIN_TIMEOUT(SQLUINTEGER *out);
    virtual SQLRETURN getSQL_ATTR_PACKET_SIZE(SQLUINTEGER *out);
    virtual SQLRETURN getSQL_ATTR_TRACE(SQLUINTEGER *out);
    virtual SQLRETURN getSQL_ATTR_TRACEFILE(char *buffer, SQLINTEGER bufferLength, SQLINTEGER *length);
    virtual bool isConnected() const { return connected; }
    virtual ODBCEnvironment *getEnvironment() const { return environment; }
    virtual SQLHDBC getHandle() const { return handle; }
    virtual SQLRETURN doAlloc();
    virtual SQLRETURN doFree(bool force = false);
    virtual SQLRETURN doConnect(SQLWCHAR *dataSource, SQLSMALLINT dataSourceLength, SQLWCHAR *user,
                                SQLSMALLINT userLength, SQLWCHAR *password, SQLSMALLINT passwordLength);
    virtual SQLRETURN doDriverConnect(SQLHWND window, SQLWCHAR *inText, SQLSMALLINT inLength, SQLWCHAR *outText,
                                      SQLSMALLINT outMax, SQLSMALLINT *outLength, SQLUSMALLINT completion);
    virtual SQLRETURN doBrowseConnect(SQLWCHAR *inText, SQLSMALLINT inLength, SQLWCHAR *outText,
                                      SQLSMALLINT outMax, SQLSMALLINT *outLength);
    virtual SQLRETURN doDisconnect();
    virtual void doErrors(int type);
    using ODBCOperation::doErrors;
    virtual void applyConnectAttributes();
    virtual SQLRETURN getInfo(SQLUSMALLINT infoType, SQLPOINTER buffer, SQLSMALLINT bufferLength,
                              SQLSMALLINT *length);

private:
    SQLRETURN setCachedInteger(SQLINTEGER attribute, SQLUINTEGER value, bool &flag, SQLUINTEGER &cache);
    SQLRETURN setCachedText(SQLINTEGER attribute, const char *text, bool &flag, std::string &cache, bool &cacheSet);
    SQLRETURN getCachedInteger(const char *operation, SQLINTEGER attribute, SQLUINTEGER *out, SQLUINTEGER &cache);
    SQLRETURN getCachedText(const char *operation, SQLINTEGER attribute, char *buffer, SQLINTEGER bufferLength,
                            SQLINTEGER *length, std::string &cache, bool &cacheSet);
    SQLRETURN handleConnectResult(SQLRETURN rc, bool needDataAllowed, const char *invalidMessage);
    bool endTransaction(SQLSMALLINT completion, const char *invalidMessage);

    ODBCEnvironment *environment;
    /* Stays SQL_NULL_HDBC until doAlloc succeeds, and is reset by a successful or forced doFree
       and by the destructor. */
    SQLHDBC handle = SQL_NULL_HDBC;
    /* True only between a successful connect and doDisconnect; the destructor and doFree check it
       to disconnect before freeing. */
    bool connected = false;
    /* Each flag records that its attribute was set, so doAlloc and applyConnectAttributes send
       only those; an unset attribute keeps the driver's default. */
    bool accessModeSet = false, asyncEnableSet = false, connectionTimeoutSet = false, currentCatalogSet = false,
         loginTimeoutSet = false, packetSizeSet = false, traceSet = false, traceFileSet = false;
    SQLUINTEGER accessMode = 0, asyncEnable = 0, connectionTimeout = 0;
    std::string currentCatalog;
    /* Tells a null catalog apart from an empty string, since both leave currentCatalog empty. */
    bool hasCurrentCatalog = false;
    SQLUINTEGER loginTimeout = 0;
    /* The value getSQL_ATTR_PACKET_SIZE returns while there is no handle and no value has been set
       or read. */
    SQLUINTEGER packetSize = 1024;
    SQLUINTEGER trace = 0;
    std::string traceFile;
    /* Tells a null trace file apart from an empty one, as hasCurrentCatalog does for the catalog. */
    bool hasTraceFile = false;
};
