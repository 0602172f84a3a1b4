#pragma once
// The data-source connection base: registers a QtSql database under a
// process-wide connection number, logs in, keeps the DBMS name and version,
// and reports errors through errorMessage(const QSqlError*).

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlIndex>
#include <QtCore/QHash>
#include <QtCore/QList>

#include <memory>

class QSqlQuery;
class QWidget;

namespace qzwidgets {
class Logger;
}
namespace sqlext {
class QSqlEnvironment;
class CatalogIndex;
class QSqlForeignKey;
enum class Listing;
struct CatalogueListing;
}

// Qt 6's ODBC driver (the driver once called "QODBC3").
inline constexpr char QTCONNECTION_ODBC_DRIVER[] = "QODBC";
// Qt's own Firebird driver, for native Firebird data sources.
inline constexpr char QTCONNECTION_FIREBIRD_DRIVER[] = "QIBASE";

// A data source reached natively, through Qt's Firebird driver instead of
// an ODBC data-source name: a database (path or alias) on a server.
struct QTNativeSource {
    QString host;     // empty: the local server
    int port = 0;     // 0: the server's own port
    QString database; // empty: no native source (ODBC)
    QString characterSet = QStringLiteral("UTF8");

    bool isNative() const { return !database.isEmpty(); }
    // "host/port:database" (the server's own form): the name the project
    // shows and stores as its data-source name.
    QString name() const;
    // The character set as given, or why it is refused (only letters,
    // digits and '_': it becomes part of the driver's options).
    bool isValidCharacterSet(QString *why = nullptr) const;
    bool operator==(const QTNativeSource &other) const;
};

class QTConnection : public QObject
{
    Q_OBJECT

public:
    enum { MaxConnections = 100 };

    explicit QTConnection(QObject *parent = nullptr);
    ~QTConnection() override;

    static QString odbcDriver() { return QLatin1String(QTCONNECTION_ODBC_DRIVER); }

    // A data-source name must be a plain DSN name: Qt's ODBC driver takes a
    // name with ';', '=', '{' or '}' as a connection string and one ending in
    // ".dsn" as a file DSN. Returns false (and why) for anything else.
    static bool isPlainDSN(const QString &dsn, QString *why = nullptr);
    // Sets database name, user and password on db for a login, refusing a
    // DSN that is not plain (error set, db unchanged) and brace-quoting user
    // and password values that hold ';' or braces.
    static bool setLogin(QSqlDatabase &db, const QString &dsn, const QString &uid, const QString &pwd,
                         QSqlError *error = nullptr);

    // Taken connection numbers, process-wide; entry i is number i + 1.
    static bool used[MaxConnections];
    // Frees every connection number (between test functions, when no
    // connection is left).
    static void resetConnectionNumbers();

    virtual void setPromptDriver(bool on);
    virtual void setPromptDataSourceName(bool on);
    virtual void setPromptUserID(bool on);
    virtual void setPromptPassword(bool on);
    virtual bool getPromptDriver() const;
    virtual bool getPromptDataSourceName() const;
    virtual bool getPromptUserID() const;
    virtual bool getPromptPassword() const;

    virtual bool getIsConnected() const;
    // Registers the database if needed; the driver's environment, null when
    // the ODBC driver is missing.
    virtual sqlext::QSqlEnvironment *getDriverHandle();
    virtual QString getDSN() const;
    virtual QString getUID() const;
    virtual QString getPWD() const;
    // Registers a new database with the driver under the connection name.
    virtual QSqlDatabase addDatabase(const QString &driver, const QString &connectionName);
    virtual int getMajorRDBMSVersion() const;
    virtual QString getRDBMSVersion() const;
    virtual QString getRDBMSName() const;
    virtual void cancel();
    virtual bool commit();
    virtual bool rollback();
    virtual bool transaction();
    virtual void doDisconnect();
    // Opens the connection with the given values (a null text keeps the
    // stored value); the base asks nothing and tries once.
    virtual bool doLogin(QWidget *parent, const QString &dsn, const QString &uid, const QString &pwd);

    // The database registered under name, or under this connection's own
    // name when name is empty. With open true, a registered database that is
    // not open is opened with the stored login first.
    QSqlDatabase getSqlDatabase(bool open, const QString &name) const;
    // The name of this connection's own database; empty while unregistered.
    QString getSqlConnectionName() const;

    // The kind of data source: a native one (getNativeSource().isNative())
    // or an ODBC data-source name. Changing it closes and drops a
    // registered database of the other driver; the next login registers
    // the right one.
    void setNativeSource(const QTNativeSource &source);
    QTNativeSource getNativeSource() const { return native; }
    bool getIsNative() const { return native.isNative(); }
    // The driver that a login registers: Firebird's for a native source,
    // else ODBC's.
    QString getDriverName() const;
    // Gives db (of Firebird's driver) the native source's host, port,
    // database and character set; false (and why) for a character set
    // that is not a plain name. User and password are the caller's.
    bool applyNativeSource(QSqlDatabase &db, QSqlError *error = nullptr) const;

    // Catalogue access for the readers, whichever kind the connection
    // holds: the ODBC driver's catalogue calls, or the system tables of a
    // native database (where catalogue and schema are not looked at: a
    // Firebird database has one name space). Every name is bound; an empty
    // answer without error is just empty; on failure error is set.
    // The primary key, fields in key order; no fields: none.
    virtual QSqlIndex getPrimaryIndex(const QString &catalog, const QString &schema, const QString &table,
                                      QSqlError *error = nullptr);
    // The table's indexes, fields in key order with their direction.
    virtual QList<sqlext::CatalogIndex> getIndexes(const QString &catalog, const QString &schema, const QString &table,
                                                   QSqlError *error = nullptr);
    // The foreign keys of a table, one row per column pair in key order.
    virtual QList<sqlext::QSqlForeignKey> getForeignKeys(const QString &catalog, const QString &schema,
                                                         const QString &table, QSqlError *error = nullptr);
    // Whether the SQL file's catalogue listing of that kind can be shown:
    // every one through ODBC; on a native source those the system tables
    // answer (no schemas, special columns or data types).
    bool offersListing(sqlext::Listing kind) const;
    // Whether a running statement can be stopped: through ODBC, not on a
    // native source (Qt's Firebird driver has no cancel).
    bool getCanStopStatements() const { return !getIsNative(); }
    // A catalogue listing of the native database db from its system tables,
    // in the ODBC listing's columns (catalogue and schema null); a name
    // (bound) narrows it to one table or procedure, none lists the user's
    // own (system objects left out). On failure error is set.
    static sqlext::CatalogueListing nativeListing(const QSqlDatabase &db, sqlext::Listing kind, const QString &name,
                                                  QSqlError *error = nullptr);
    int getConnectionNumber() const { return connectionNumber; }
    int getConnectionKind() const { return connectionKind; }

    // The last error; readers store a failed query's error here and emit
    // errorMessage(&lastError).
    QSqlError lastError;

signals:
    void signalConnected();
    void errorMessage(const QSqlError *error);

protected:
    // Takes a connection number and registers the database under
    // getSqlConnectionName(); false when all numbers are taken or the driver
    // is missing. Does nothing once registered.
    bool doRegister();
    // Opens the registered database with the login values (checked as in
    // setLogin), remembers them, and on success reads the DBMS name and
    // version and emits signalConnected(); on failure stores the error with
    // its SQLSTATE in lastError and emits errorMessage(&lastError).
    bool doOpen(const QString &dsn, const QString &uid, const QString &pwd);

    bool promptDriver = false;
    bool promptDataSourceName = false;
    bool promptUserID = false;
    bool promptPassword = false;
    QString rdbmsVersion;
    QString rdbmsName;
    int connectionNumber = 0;
    bool connected = false;
    sqlext::QSqlEnvironment *environment = nullptr;
    int connectionKind = 0;
    qzwidgets::Logger *logger = nullptr;
    QString dsn;
    QString uid;
    QString pwd;

private:
    // doOpen for a native source: host, port and database from it, the
    // character set as the driver's option.
    bool doOpenNative(QSqlDatabase &db);
    // The native catalogue's statement of text, prepared once per login.
    QSqlQuery *nativeStatement(const char *text, QSqlError *error);
    QTNativeSource native;
    QHash<const char *, std::shared_ptr<QSqlQuery>> nativeStatements;
};
