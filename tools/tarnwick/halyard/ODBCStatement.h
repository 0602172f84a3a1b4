#pragma once
#include "ODBCObject.h"

#include <map>
#include <vector>

class ODBCConnection;

class ODBCStatement : public ODBCOperation
{
public:
    explicit ODBCStatement(ODBCConnection *connection);
    ~ODBCStatement() override;

    const char *getClassName() const override { return "ODBCStatement"; }

    virtual SQLRETURN setSQL_ATTR_ASYNC_ENABLE(SQLUINTEGER value);
    virtual SQLRETURN setSQL_ATTR_CONCURRENCY(SQLUINTEGER value);
    virtual SQLRETURN doExecute();
    virtual SQLRETURN doExecDirect(SQLWCHAR *text, SQLINTEGER length);
    virtual SQLRETURN doTables(SQLWCHAR *catalog, SQLSMALLINT catalogLength, SQLWCHAR *schema,
                               SQLSMALLINT schemaLength, SQLWCHAR *table, SQLSMALLINT tableLength,
                               SQLWCHAR *types, SQLSMALLINT typesLength);
    virtual SQLRETURN doColumns(SQLWCHAR *catalog, SQLSMALLINT catalogLength, SQLWCHAR *schema,
                                SQLSMALLINT schemaLength, SQLWCHAR *table, SQLSMALLINT tableLength,
                                SQLWCHAR *column, SQLSMALLINT columnLength);
    virtual SQLRETURN doStatistics(SQLWCHAR *catalog, SQLSMALLINT catalogLength, SQLWCHAR *schema,
                                   SQLSMALLINT schemaLength, SQLWCHAR *table, SQLSMALLINT tableLength,
                                   SQLUSMALLINT unique, SQLUSMALLINT reserved);
    virtual SQLRETURN doSpecialColumns(SQLUSMALLINT identifierType, SQLWCHAR *catalog, SQLSMALLINT catalogLength,
                                       SQLWCHAR *schema, SQLSMALLINT schemaLength, SQLWCHAR *table,
                                       SQLSMALLINT tableLength, SQLUSMALLINT scope, SQLUSMALLINT nullable);
    virtual SQLRETURN doPrimaryKeys(SQLWCHAR *catalog, SQLSMALLINT catalogLength, SQLWCHAR *schema,
                                    SQLSMALLINT schemaLength, SQLWCHAR *table, SQLSMALLINT tableLength);
    virtual SQLRETURN doForeignKeys(SQLWCHAR *pkCatalog, SQLSMALLINT pkCatalogLength, SQLWCHAR *pkSchema,
                                    SQLSMALLINT pkSchemaLength, SQLWCHAR *pkTable, SQLSMALLINT pkTableLength,
                                    SQLWCHAR *fkCatalog, SQLSMALLINT fkCatalogLength, SQLWCHAR *fkSchema,
                                    SQLSMALLINT fkSchemaLength, SQLWCHAR *fkTable, SQLSMALLINT fkTableLength);
    virtual SQLRETURN doProcedures(SQLWCHAR *catalog, SQLSMALLINT catalogLength, SQLWCHAR *schema,
                                   SQLSMALLINT schemaLength, SQLWCHAR *procedure, SQLSMALLINT procedureLength);
    virtual SQLRETURN doProcedureColumns(SQLWCHAR *catalog, SQLSMALLINT catalogLength, SQLWCHAR *schema,
                                         SQLSMALLINT schemaLength, SQLWCHAR *procedure,
                                         SQLSMALLINT procedureLength, SQLWCHAR *column, SQLSMALLINT columnLength);
    virtual SQLRETURN doTypeInfo(SQLSMALLINT dataType);
    virtual SQLRETURN doFetch();
    // Fetches the next rowset into bound row arrays. A notice that a value
    // was cut to its cell is not kept; other messages are.
    virtual SQLRETURN doFetchRowset();
    virtual SQLRETURN setStatementAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length);
    virtual SQLRETURN doUnbind();
    virtual SQLRETURN getColAttribute(SQLUSMALLINT column, SQLUSMALLINT field, SQLPOINTER text,
                                      SQLSMALLINT textMax, SQLSMALLINT *textLength, SQLLEN *number);
    virtual SQLRETURN getNumResultCols(SQLSMALLINT *count);
    virtual SQLRETURN getRowCount(SQLLEN *count);
    virtual SQLRETURN getSQL_ATTR_ASYNC_ENABLE(SQLUINTEGER *out);
    virtual SQLRETURN getSQL_ATTR_CONCURRENCY(SQLUINTEGER *out);
    virtual bool isCursorOpen() const { return cursorOpen; }
    virtual ODBCConnection *getConnection() const { return connection; }
    virtual SQLHSTMT getHandle() const { return handle; }
    virtual double getElapsed() const { return elapsed; }
    // The value of column in the current row as UTF-8. size -1: the column
    // is described to learn its size; size >= 0: the column size is known.
    // *isNull tells SQL NULL from an empty value.
    virtual std::string getStringData(SQLUSMALLINT column, SQLLEN size, bool wide, bool *isNull = nullptr);
    virtual SQLRETURN doAlloc();
    virtual SQLRETURN doFree(bool force = false, const char *sourceFile = nullptr, int sourceLine = 0);
    virtual SQLRETURN doCloseCursor();
    virtual SQLRETURN doPrepare(SQLWCHAR *text, SQLINTEGER length);
    virtual SQLRETURN doBindCol(SQLUSMALLINT column, SQLSMALLINT cType, SQLPOINTER buffer, SQLLEN bufferLength,
                                SQLLEN *indicator);
    virtual SQLRETURN doBindParameter(SQLUSMALLINT number, SQLSMALLINT ioType, SQLSMALLINT cType,
                                      SQLSMALLINT sqlType, SQLULEN columnSize, SQLSMALLINT decimalDigits,
                                      SQLPOINTER buffer, SQLLEN bufferLength, SQLLEN *indicator);
    virtual SQLRETURN doCancel();
    virtual bool onStillExecuting();
    virtual void doErrors(int type);
    using ODBCOperation::doErrors;
    virtual bool doBindParameterString(SQLUSMALLINT number, SQLWCHAR *buffer, SQLLEN length, SQLLEN *indicator);
    virtual bool doBindParameterULong(SQLUSMALLINT number, SQLUINTEGER *value);
    virtual bool doBindParameterLong(SQLUSMALLINT number, SQLINTEGER *value);
    virtual SQLRETURN getData(SQLUSMALLINT column, SQLSMALLINT cType, SQLPOINTER buffer, SQLLEN bufferLength,
                              SQLLEN *indicator);

    // Milliseconds between two polls of a still-executing call.
    static int pollIntervalMs;

protected:
    template <typename Call> SQLRETURN poll(Call call);
    SQLRETURN ensureReady();
    SQLRETURN timedEnd(SQLRETURN rc, long startSeconds);
    SQLRETURN handleExecute(SQLRETURN rc);
    SQLRETURN handleSimple(SQLRETURN rc);
    SQLRETURN handleFetch(SQLRETURN rc);
    SQLRETURN setCached(SQLINTEGER attribute, SQLUINTEGER value, const char *name, SQLUINTEGER &cache, bool &flag);
    SQLRETURN getCached(SQLINTEGER attribute, SQLUINTEGER *out, const char *name, SQLUINTEGER &cache);

    ODBCConnection *connection;
    SQLHSTMT handle = SQL_NULL_HSTMT;
    bool cursorOpen = false;
    double elapsed = 0;
    SQLUINTEGER asyncEnable = 0;
    SQLUINTEGER concurrency = 0;
    bool asyncEnableSet = false, concurrencySet = false;
    bool cancelled = false;
    bool stillExecutingReported = false;
    // Indicators of the integer binding shortcuts, valid until the handle is freed.
    std::map<SQLUSMALLINT, SQLLEN> integerIndicators;
    std::vector<char> dataBuffer;
};

// A result read as text a row array at a time: every column bound once, as
// UTF-8 (SQL_C_CHAR) or UTF-16 (SQL_C_WCHAR) text of a given size. A value
// longer than its cell arrives cut to it.
class ODBCRowset
{
public:
    explicit ODBCRowset(ODBCStatement *statement) : statement(statement) {}
    ~ODBCRowset() { release(); }
    ODBCRowset(const ODBCRowset &) = delete;
    ODBCRowset &operator=(const ODBCRowset &) = delete;

    struct Cell {
        SQLLEN bytes = 0;  // room, the ending zero included
        bool wide = false; // UTF-16 rather than UTF-8
    };
    // Binds columns 1..cells.size(), rows rows to a fetch. False when the
    // driver refuses (nothing stays bound, and its messages are dropped).
    bool bind(const std::vector<Cell> &cells, SQLULEN rows);
    // Moves to the next row; false at the end or after a failed fetch.
    bool next();
    // The value of column (from 0) in the current row as UTF-8, cut to the
    // buffer; empty and *isNull for SQL NULL.
    std::string value(int column, bool *isNull = nullptr) const;
    // Unbinds the columns and sets the row array size back to one.
    void release();

private:
    ODBCStatement *statement;
    bool bound = false, ended = false;
    std::vector<Cell> cells;
    std::vector<std::size_t> offsets; // where each column's cells begin
    SQLULEN capacity = 0, fetched = 0, current = 0;
    SQLULEN stride = 0; // cells a column holds (capacity before the driver's say)
    std::vector<char> buffers;      // column by column, stride cells each
    std::vector<SQLLEN> indicators; // column by column
    std::vector<SQLUSMALLINT> status;
};
