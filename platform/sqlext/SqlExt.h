#pragma once
// Catalogue access beyond stock QtSql, for databases opened with Qt's ODBC
// driver: data sources, driver information, tables, columns with remarks and
// type names, indexes, primary and foreign keys, the driver's type list, and
// errors that carry their SQLSTATE. Every call works on the ODBC connection
// handle of the given driver (QSqlDriver::handle()) through a statement of its
// own, so open QSqlQuery objects on the same database are left alone.
//
// Catalogue name arguments are plain names, never patterns: "ORDER_ITEMS"
// matches that table only. An empty argument means "any".

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlField>
#include <QtSql/QSqlIndex>
#include <QtSql/QSqlQuery>

#include <memory>

class QSqlDriver;

namespace sqlext {

// ODBC information codes (SQLGetInfo) that callers use by name.
enum InfoCode {
    InfoDataSourceName = 2,
    InfoDriverName = 6,
    InfoDbmsName = 17,
    InfoDbmsVersion = 18,
    InfoIdentifierQuoteChar = 29,
    InfoSearchPatternEscape = 14
};

// Driver functions of exec(QSqlQuery&, DriverFunction).
enum DriverFunction {
    ExecutePrepared = 0, // the statement given to prepare(), with its bound values
    TypeCatalogue = 1    // not available through a query: use typeCatalogue()
};

// True when the driver is Qt's ODBC driver with an open connection handle.
bool isOdbc(const QSqlDriver *driver);

// --- Errors -----------------------------------------------------------------

// One ODBC diagnostic record.
struct Diagnostic {
    QString state;      // five-character SQLSTATE
    int nativeCode = 0; // the DBMS's own code
    QString text;
};

// Errors made here keep the SQLSTATE and the native code in
// QSqlError::nativeErrorCode() as "STATE:native" (e.g. "28000:1045");
// sqlState() and nativeCode() read them back, also from Qt's own errors,
// whose code is the native number alone.
QSqlError makeError(const QString &driverText, const QList<Diagnostic> &records,
                    QSqlError::ErrorType type);
QString sqlState(const QSqlError &error);
int nativeCode(const QSqlError &error); // -1 when unknown

// The last error of the query with the SQLSTATE of its statement.
QSqlError lastError(const QSqlQuery &query);

// Connects once to the data source on an environment of our own and returns
// the error the driver manager gives (no error when it connects). Used to
// learn the SQLSTATE of a failed QSqlDatabase::open(). The values must have
// passed the checks of the connection layer.
QSqlError connectError(const QString &dsn, const QString &user, const QString &password);

// --- Environment: data sources ----------------------------------------------

struct QSqlDataSource {
    QString name;
    QString description; // the driver's description
};

class QSqlEnvironment
{
public:
    // The process's own ODBC environment (allocated on first use).
    static QSqlEnvironment *instance();
    // Frees the ODBC environment handle; the next use allocates a new one
    // (which reads the driver manager's configuration again). Only while
    // none of our own statements or connects runs.
    static void reset();

    // Fills list with the user and/or system data sources in the driver
    // manager's order; false when the listing failed.
    bool getDataSources(QList<QSqlDataSource> &list, bool user = true, bool system = true);
    // Starts the ODBC administrator program named by the application setting
    // `administratorKey` (a path, or a name looked up in PATH), detached;
    // false when none is set, it is not an executable file or it cannot start.
    bool openAdministrator();
    static constexpr const char *administratorKey = "ODBC/Administrator";

private:
    QSqlEnvironment() = default;
};

// The environment for an ODBC driver, null for any other driver.
QSqlEnvironment *getEnvironment(const QSqlDriver *driver);

// --- Driver information -----------------------------------------------------

bool getInfoString(const QSqlDriver *driver, int code, QString *answer);
bool getInfoNumber(const QSqlDriver *driver, int code, int *answer);

// A driver that is not Qt's ODBC driver may answer the information calls and
// the type catalogue itself by also deriving from this class (the test
// kit's scripted driver does); getInfoString, getInfoNumber and
// typeCatalogue ask it when the driver has no ODBC connection handle.
class DriverInformation
{
public:
    virtual ~DriverInformation() = default;
    virtual bool infoString(int code, QString *answer) const = 0;
    virtual bool infoNumber(int code, int *answer) const = 0;
    // The rows as typeCatalogue() gives them; false with error on failure.
    virtual bool typeCatalogue(QList<QStringList> *rows, QSqlError *error) const = 0;
};

// --- Queries ------------------------------------------------------------------

// Runs the prepared statement of the query (ExecutePrepared), first turning
// bound texts into a form that reaches the driver intact (inputValue()).
bool exec(QSqlQuery &query, DriverFunction function);

// The value to bind for v on db: texts become their UTF-8 bytes on drivers
// that would otherwise receive them with a trailing NUL (Qt's ODBC driver
// counts the terminator into the length); everything else is unchanged.
QVariant inputValue(const QSqlDatabase &db, const QVariant &v);
// True when db needs that conversion (probed once per connection).
bool textNeedsBytes(const QSqlDriver *driver);

// --- Catalogue ----------------------------------------------------------------

struct QSqlTableEntry {
    QString catalog, schema, name, type, remarks;
};

struct QSqlProcedureEntry {
    QString catalog, schema, name;
    int inputParameters = -1, outputParameters = -1, resultSets = -1;
    QString remarks;
    int procedureType = 0; // SQL_PT_UNKNOWN 0, SQL_PT_PROCEDURE 1, SQL_PT_FUNCTION 2
};

// A column as the catalogue describes it.
class CatalogField : public QSqlField
{
public:
    CatalogField() = default;
    explicit CatalogField(const QString &name) : QSqlField(name) {}
    QString dataType() const { return m_dataType; }   // the DBMS's type name
    void setDataType(const QString &t) { m_dataType = t; }
    QString comment() const { return m_comment; }     // the column's remarks
    void setComment(const QString &c) { m_comment = c; }
    int sqlType() const { return m_sqlType; }         // ODBC data type
    void setSqlType(int t) { m_sqlType = t; }
    QString defaultText() const { return m_default; } // default as the catalogue gives it
    void setDefaultText(const QString &d) { m_default = d; }
    QString table() const { return m_table; }
    void setTable(const QString &t) { m_table = t; }

private:
    QString m_dataType, m_comment, m_default, m_table;
    int m_sqlType = 0;
};

// An index of a table, fields in key order.
class CatalogIndex : public QSqlIndex
{
public:
    CatalogIndex() = default;
    explicit CatalogIndex(const QString &name) : QSqlIndex(QString(), name) {}
    bool isUnique() const { return m_unique; }
    void setUnique(bool u) { m_unique = u; }

private:
    bool m_unique = false;
};

// One column of a foreign key, as SQLForeignKeys reports it. A key without a
// name in the catalogue has the name "NULL".
class QSqlForeignKey
{
public:
    QString catalogPK() const { return m_v[0]; }
    QString schemaPK() const { return m_v[1]; }
    QString tablePK() const { return m_v[2]; }
    QString columnPK() const { return m_v[3]; }
    QString catalogFK() const { return m_v[4]; }
    QString schemaFK() const { return m_v[5]; }
    QString tableFK() const { return m_v[6]; }
    QString columnFK() const { return m_v[7]; }
    int keySequence() const { return m_seq; }       // 1-based position in the key
    int updateRule() const { return m_update; }
    int deleteRule() const { return m_delete; }
    QString nameFK() const { return m_nameFK; }
    QString namePK() const { return m_namePK; }

    // A row made from another catalogue (a native driver's system tables):
    // the eight names in the order of the getters above, then the rest.
    static QSqlForeignKey make(const QStringList &names, int keySequence, int updateRule, int deleteRule,
                               const QString &nameFK, const QString &namePK);

private:
    friend class ForeignKeyReader;
    QString m_v[8];
    int m_seq = 0, m_update = -1, m_delete = -1;
    QString m_nameFK, m_namePK;
};

// Each operation returns an empty result on failure and, when error is given,
// sets it (an empty result with no error is a plain empty answer).

// Tables; type is a comma-separated list of types ("TABLE", "VIEW, TABLE"),
// empty for every type.
QList<QSqlTableEntry> catalogTables(const QSqlDriver *driver, const QString &catalog, const QString &schema,
                                    const QString &name, const QString &type, QSqlError *error = nullptr);
QList<QSqlProcedureEntry> catalogProcedures(const QSqlDriver *driver, const QString &catalog,
                                            const QString &schema, const QString &name,
                                            QSqlError *error = nullptr);
// The columns of a table in ordinal order; column empty for all.
QList<CatalogField> catalogRecord(const QSqlDriver *driver, const QString &catalog, const QString &schema,
                                  const QString &table, const QString &column = QString(),
                                  QSqlError *error = nullptr);
// The table's indexes (not the table statistics row), fields in order.
QList<CatalogIndex> catalogIndexes(const QSqlDriver *driver, const QString &catalog, const QString &schema,
                                   const QString &table, QSqlError *error = nullptr);
// The primary key; no fields when there is none.
QSqlIndex primaryIndex(const QSqlDriver *driver, const QString &catalog, const QString &schema,
                       const QString &table, QSqlError *error = nullptr);
// The same for "catalog.schema.table", "schema.table" or "table".
QSqlIndex primaryIndex(const QSqlDriver *driver, const QString &qualifiedName, QSqlError *error = nullptr);
QList<QSqlForeignKey> catalogForeignKeys(const QSqlDriver *driver, const QString &pkCatalog,
                                         const QString &pkSchema, const QString &pkTable,
                                         const QString &fkCatalog, const QString &fkSchema,
                                         const QString &fkTable, QSqlError *error = nullptr);
// The driver's type list (SQLGetTypeInfo for all types): one row per type in
// the ODBC column order (0 TYPE_NAME, 1 DATA_TYPE, 2 COLUMN_SIZE, 3 and 4 the
// literal prefix and suffix, 5 CREATE_PARAMS, ...), as texts; a missing value
// is an empty text.
QList<QStringList> typeCatalogue(const QSqlDriver *driver, QSqlError *error = nullptr);

// The eleven catalogue listings of an SQL worksheet: the driver's own result
// set of the catalogue call, with its column names. A listing bound to a
// table (columns, indexes, primary key, foreign keys, special columns) with
// no table name lists every table of type "TABLE" in turn; names are plain
// names (wildcards escaped).
enum class Listing {
    Schemas, Tables, Views, Columns, Indexes, PrimaryKey, ForeignKeys, SpecialColumns, Procedures,
    ProcedureColumns, DataTypes
};
struct CatalogueListing {
    QStringList headers;
    QList<QStringList> rows; // a null text is SQL NULL
};
CatalogueListing catalogueListing(const QSqlDriver *driver, Listing kind, const QString &catalog,
                                  const QString &schema, const QString &name, QSqlError *error = nullptr);


// One statement of its own on the driver's ODBC connection, for running
// SQL text as it is (no placeholder parsing) and reading the results as
// texts. On a driver of Qt's own that is not ODBC (a native data source)
// it is a query of its own on that driver, one result per statement and
// no cancel; such a driver serves only the thread that opened it. Used by one thread at a time; cancel() may be called from any
// thread while the cursor lives.
class Cursor
{
public:
    explicit Cursor(const QSqlDriver *driver);
    ~Cursor();
    Cursor(const Cursor &) = delete;
    Cursor &operator=(const Cursor &) = delete;

    bool valid() const { return m_h != nullptr || m_query != nullptr; }
    // Runs the text; false with error() on failure.
    bool execute(const QString &sql);
    // Number of columns of the current result (0: none).
    int columns();
    QStringList headers();
    // The row count of an insert, update or delete (-1 when unknown).
    qint64 rowsAffected();
    // Reads the next row into row (a null text for SQL NULL); false at the
    // end or on an error (then error() is set).
    bool fetch(QStringList &row);
    // Moves to the next result of the statement; false when there is none.
    bool nextResult();
    // Frees the current result, so the statement may run again.
    void close();
    bool cancel();
    QSqlError error() const { return m_error; }

private:
    bool check(short returnCode, const char *what);
    void *m_h = nullptr;
    // On a driver of Qt's own other than ODBC: a query of its own.
    std::unique_ptr<QSqlQuery> m_query;
    int m_columns = -1;
    QSqlError m_error;
};

// ODBC connection-string value: brace-quoted when it holds ';', '{' or '}'
// (a '}' inside is doubled), so it cannot add attributes of its own.
QString quoteValue(const QString &value);

// Splits "catalog.schema.table" (fewer parts fill from the right).
void splitQualifiedName(const QString &qualified, QString *catalog, QString *schema, QString *table);

} // namespace sqlext
