/*
 * Declares the ODBC environment, which has no parent in the object tree and whose handle is
 * allocated on demand and freed after its connections.
 */
#pragma once
#include "ODBCObject.h"

class ODBCEnvironment : public ODBCOperation
{
public:
    ODBCEnvironment() : ODBCOperation(nullptr) {}
    ~ODBCEnvironment() override;

    const char *getClassName() const override { return "ODBCEnvironment"; }

    virtual SQLRETURN getDriver(SQLUSMALLINT direction, SQLWCHAR *description, SQLSMALLINT descriptionMax,
                                SQLSMALLINT *descriptionLength, SQLWCHAR *attributes,
                                SQLSMALLINT attributesMax, SQLSMALLINT *attributesLength);
    virtual SQLRETURN getDataSource(SQLUSMALLINT direction, SQLWCHAR *name, SQLSMALLINT nameMax,
                                    SQLSMALLINT *nameLength, SQLWCHAR *description,
                                    SQLSMALLINT descriptionMax, SQLSMALLINT *descriptionLength);
    virtual SQLHENV getHandle() const { return handle; }
    virtual bool doManageDataSources(SQLHWND window);
    virtual bool doAlloc();
    virtual bool doFree();
    virtual void doErrors(int type);
    using ODBCOperation::doErrors;

private:
    /* SQL_NULL_HENV until doAlloc succeeds and again after doFree; getDriver and getDataSource
       test it to allocate lazily. */
    SQLHENV handle = SQL_NULL_HENV;
};
