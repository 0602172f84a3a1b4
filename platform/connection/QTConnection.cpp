/*
 * Gives each connection a process-wide number from the static used table, registers a QtSql
 * database named after that number with either the ODBC or the Firebird driver, and opens it with
 * the stored login values. Control runs doLogin, then doOpen, then doRegister (take a number, add
 * the database, fetch the ODBC environment), and then either doOpenNative or the ODBC path through
 * setLogin. On success the DBMS name and version are read and signalConnected is emitted; on
 * failure lastError is set and errorMessage is emitted. setNativeSource switches drivers by
 * dropping a database registered with the other one, and the destructor closes, removes and frees
 * the number.
 */
#include "QTConnection.h"

#include <algorithm>
#include <iterator>

#include "Logger.h"
#include "SqlExt.h"

#include <QtSql/QSqlDriver>
#include <QtSql/QSqlQuery>

// Zero-initialised, so every number starts free; slot i holds number i + 1, which leaves
// connectionNumber 0 to mean unregistered.
bool QTConnection::used[QTConnection::MaxConnections] = {};

QString QTNativeSource::name() const
{
    // An ODBC source (empty database) has no native name.
    if (!isNative())
        return QString();
    QString out;
    // Host "srv", port 3050 and database "emp" give "srv/3050:emp"; a port of 0 or less drops
    // "/port"; an empty host gives just "emp".
    if (!host.isEmpty()) {
        out = host;
        if (port > 0)
            out += QLatin1Char('/') + QString::number(port);
        out += QLatin1Char(':');
    }
    return out + database;
}

bool QTNativeSource::isValidCharacterSet(QString *why) const
{
    // An empty set fails, as does any character that is not an ASCII letter, digit or '_'. For
    // example, "UTF8;X" is refused at ';', because the value is pasted into the driver's option
    // string.
    const bool ok = !characterSet.isEmpty()
                    && std::all_of(characterSet.begin(), characterSet.end(), [](QChar c) {
                           return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == QLatin1Char('_'));
                       });
    if (!ok && why)
        *why = QStringLiteral("The character set \"%1\" is not a character set name").arg(characterSet);
    return ok;
}

bool QTNativeSource::operator==(const QTNativeSource &other) const
{
    // All four fields count, so a change of only the character set makes a different source.
    return host == other.host && port == other.port && database == other.database
           && characterSet == other.characterSet;
}

void QTConnection::resetConnectionNumbers()
{
    // Only the table is cleared; live objects keep their connectionNumber, so calling this while
    // one exists lets a new connection take the same number.
    std::fill(std::begin(used), std::end(used), false);
}

namespace {

QString driverFor(const QString &driver)
{
    // Stored settings and older callers still name the ODBC driver "QODBC3".
    return driver == QLatin1String("QODBC3") ? QTConnection::odbcDriver() : driver;
}

} // namespace

QTConnection::QTConnection(QObject *parent)
    : QObject(parent)
    , logger(new qzwidgets::Logger(QStringLiteral("QTConnection")))
{
}

QTConnection::~QTConnection()
{
    // Statements are dropped first, so no query still uses the database when it is closed and
    // removed.
    nativeStatements.clear();
    if (connectionNumber > 0) {
        const QString name = getSqlConnectionName();
        {
            // Held in its own block so this copy is destroyed before removeDatabase, which Qt
            // expects of every QSqlDatabase copy.
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.isOpen())
                db.close();
        }
        if (QSqlDatabase::contains(name))
            QSqlDatabase::removeDatabase(name);
        // Number 3, for example, frees used[2].
        used[connectionNumber - 1] = false;
    }
    // The logger is owned here, created in the constructor.
    delete logger;
}

bool QTConnection::isPlainDSN(const QString &name, QString *why)
{
    // Sets why when a pointer is given and returns false, so each check can return it directly.
    auto refuse = [why](const QString &text) {
        if (why)
            *why = text;
        return false;
    };
    if (name.trimmed().isEmpty())
        return refuse(QStringLiteral("No data source name given"));
    // For example, "DSN=x" is refused at '='; characters below 0x20 are refused as well.
    for (const QChar c : name) {
        if (c == QLatin1Char(';') || c == QLatin1Char('=') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            return refuse(QStringLiteral("The data source name \"%1\" is not a plain DSN name (it holds '%2')")
                              .arg(name, QString(c)));
        if (c.unicode() < 0x20)
            return refuse(QStringLiteral("The data source name holds a control character"));
    }
    // Any ".dsn" anywhere and in any case refuses the name: "Sales.DSN" fails, and so does
    // "my.dsnx".
    if (name.contains(QLatin1String(".dsn"), Qt::CaseInsensitive))
        return refuse(QStringLiteral("The data source name \"%1\" names a file DSN").arg(name));
    return true;
}

bool QTConnection::setLogin(QSqlDatabase &db, const QString &dsnName, const QString &user,
                            const QString &password, QSqlError *error)
{
    QString why;
    // The check comes before db is touched, so a refusal leaves db unchanged.
    if (!isPlainDSN(dsnName, &why)) {
        if (error)
            *error = QSqlError(why, why, QSqlError::ConnectionError);
        return false;
    }
    db.setDatabaseName(dsnName);
    db.setUserName(sqlext::quoteValue(user));
    db.setPassword(sqlext::quoteValue(password));
    // Success clears any earlier error, so the caller can test the error's type.
    if (error)
        *error = QSqlError();
    return true;
}

void QTConnection::setPromptDriver(bool on) { promptDriver = on; }
void QTConnection::setPromptDataSourceName(bool on) { promptDataSourceName = on; }
void QTConnection::setPromptUserID(bool on) { promptUserID = on; }
void QTConnection::setPromptPassword(bool on) { promptPassword = on; }
bool QTConnection::getPromptDriver() const { return promptDriver; }
bool QTConnection::getPromptDataSourceName() const { return promptDataSourceName; }
bool QTConnection::getPromptUserID() const { return promptUserID; }
bool QTConnection::getPromptPassword() const { return promptPassword; }

bool QTConnection::getIsConnected() const
{
    // All three must hold, so a database closed elsewhere reads as disconnected even while the
    // flag is still set.
    return connected && connectionNumber > 0 && getSqlDatabase(false, QString()).isOpen();
}

sqlext::QSqlEnvironment *QTConnection::getDriverHandle()
{
    // Registers on first use, taking a connection number before any login; on a native source the
    // environment stays null.
    doRegister();
    return environment;
}

QString QTConnection::getDSN() const { return dsn; }
QString QTConnection::getUID() const { return uid; }
QString QTConnection::getPWD() const { return pwd; }

QSqlDatabase QTConnection::addDatabase(const QString &driver, const QString &connectionName)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(driverFor(driver), connectionName);
    // ODBC 3 behaviour (and SQLSTATEs) rather than Qt's ODBC 2 default.
    if (db.driverName() == odbcDriver())
        db.setConnectOptions(QStringLiteral("SQL_ATTR_ODBC_VERSION=SQL_OV_ODBC3"));
    // Returned even when invalid (plugin missing); doRegister tests isValid.
    return db;
}

int QTConnection::getMajorRDBMSVersion() const
{
    const QString v = rdbmsVersion.trimmed();
    qsizetype n = 0;
    // Only the leading digits count: " 3.0.10 " gives 3, "WI-V3.0" gives 0, and an empty version
    // gives 0.
    while (n < v.size() && v.at(n).isDigit())
        ++n;
    return v.left(n).toInt();
}

QString QTConnection::getRDBMSVersion() const { return rdbmsVersion; }
QString QTConnection::getRDBMSName() const { return rdbmsName; }

void QTConnection::cancel()
{
    // Statements are cancelled by their own queries; the connection holds none.
}

bool QTConnection::commit()
{
    QSqlDatabase db = getSqlDatabase(false, QString());
    // Returns false without calling the driver when the database is unregistered or closed;
    // getSqlDatabase(false, ...) never opens it.
    return db.isOpen() && db.commit();
}

bool QTConnection::rollback()
{
    QSqlDatabase db = getSqlDatabase(false, QString());
    return db.isOpen() && db.rollback();
}

bool QTConnection::transaction()
{
    QSqlDatabase db = getSqlDatabase(false, QString());
    return db.isOpen() && db.transaction();
}

void QTConnection::doDisconnect()
{
    // The database is closed but not removed and the number is kept, so a later doOpen reuses the
    // same registration.
    nativeStatements.clear();
    if (connectionNumber > 0) {
        QSqlDatabase db = getSqlDatabase(false, QString());
        if (db.isOpen())
            db.close();
    }
    connected = false;
}

bool QTConnection::doLogin(QWidget *, const QString &dsnName, const QString &user, const QString &password)
{
    // Only a null argument keeps the stored value: QString() keeps it, while "" replaces it with
    // an empty one.
    return doOpen(dsnName.isNull() ? dsn : dsnName, user.isNull() ? uid : user, password.isNull() ? pwd : password);
}

QSqlDatabase QTConnection::getSqlDatabase(bool open, const QString &name) const
{
    // An unregistered connection has an empty name and gets an invalid QSqlDatabase.
    const QString connection = name.isEmpty() ? getSqlConnectionName() : name;
    if (connection.isEmpty())
        return QSqlDatabase();
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    // Opens only a valid, closed database that already has a database name; the open's result is
    // not returned, so callers test isOpen.
    if (open && db.isValid() && !db.isOpen() && !db.databaseName().isEmpty())
        db.open();
    return db;
}

QString QTConnection::getSqlConnectionName() const
{
    // Number 7, for example, gives "QTConnection7".
    return connectionNumber > 0 ? QStringLiteral("QTConnection%1").arg(connectionNumber) : QString();
}

bool QTConnection::doRegister()
{
    // Already registered: no new number is taken; the result only says whether the current kind's
    // driver is usable.
    if (connectionNumber > 0)
        return getIsNative() ? getSqlDatabase(false, QString()).isValid() : environment != nullptr;
    int free = -1;
    // Takes the lowest free slot: with numbers 1 and 2 taken and 3 free, the connection gets 3.
    for (int i = 0; i < MaxConnections; ++i) {
        if (!used[i]) {
            free = i;
            break;
        }
    }
    if (free < 0) {
        logger->error("All %d connection numbers are in use", int(MaxConnections));
        return false;
    }
    // The number is taken before addDatabase and kept even when the plugin is missing, so doOpen
    // reports the missing plugin, and later calls return through the early branch without
    // retrying.
    used[free] = true;
    connectionNumber = free + 1;
    QSqlDatabase db = addDatabase(getDriverName(), getSqlConnectionName());
    logger->notice(QStringLiteral("Adding %1").arg(getSqlConnectionName()));
    if (getIsNative()) {
        if (!db.isValid())
            logger->warning("Firebird plugin not available");
        return db.isValid();
    }
    if (db.isValid())
        environment = sqlext::getEnvironment(db.driver());
    else
        logger->warning("ODBC plugin not available");
    return environment != nullptr;
}

QString QTConnection::getDriverName() const
{
    return getIsNative() ? QLatin1String(QTCONNECTION_FIREBIRD_DRIVER) : odbcDriver();
}

void QTConnection::setNativeSource(const QTNativeSource &source)
{
    // Only a switch between native and ODBC re-registers; moving from one native database to
    // another keeps the Firebird registration.
    const bool driverChanges = source.isNative() != native.isNative();
    native = source;
    nativeStatements.clear();
    // Switching to ODBC leaves dsn as it was until the next doOpen sets it.
    if (native.isNative())
        dsn = native.name();
    if (!driverChanges || connectionNumber == 0)
        return;
    // The registered database is of the other driver: it goes, and the
    // next login registers one of the right driver under the same number.
    const QString name = getSqlConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            db.close();
    }
    // With connectionNumber 0, the next doRegister registers again, taking the first free number.
    QSqlDatabase::removeDatabase(name);
    used[connectionNumber - 1] = false;
    connectionNumber = 0;
    environment = nullptr;
    connected = false;
}

bool QTConnection::applyNativeSource(QSqlDatabase &db, QSqlError *error) const
{
    QString why;
    if (!native.isValidCharacterSet(&why)) {
        if (error)
            *error = QSqlError(why, why, QSqlError::ConnectionError);
        return false;
    }
    db.setHostName(native.host);
    // A port of 0 or less becomes -1, which QSqlDatabase takes as the server's default port.
    db.setPort(native.port > 0 ? native.port : -1);
    db.setDatabaseName(native.database);
    // Replaces any earlier connect options on db.
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=%1").arg(native.characterSet));
    return true;
}

bool QTConnection::doOpenNative(QSqlDatabase &db)
{
    QSqlError refused;
    if (!applyNativeSource(db, &refused)) {
        // A refused character set is reported like a failed connect, and db is never opened.
        logger->warning(refused.driverText());
        lastError = refused;
        emit errorMessage(&lastError);
        return false;
    }
    db.setUserName(uid);
    db.setPassword(pwd);
    logger->notice(QStringLiteral("Connecting on %1").arg(getSqlConnectionName()));
    connected = db.open();
    if (connected) {
        rdbmsName = QStringLiteral("Firebird");
        rdbmsVersion.clear();
        QSqlQuery version(db);
        // If this query fails, the version stays empty and getMajorRDBMSVersion gives 0, but the
        // connection still counts as made.
        if (version.exec(QStringLiteral("SELECT rdb$get_context('SYSTEM', 'ENGINE_VERSION') FROM rdb$database"))
            && version.next())
            rdbmsVersion = version.value(0).toString().trimmed();
        emit signalConnected();
        return true;
    }
    lastError = db.lastError();
    logger->warning(QStringLiteral("Connecting on %1 to %2 failed: %3")
                        .arg(getSqlConnectionName(), native.name(), lastError.text()));
    emit errorMessage(&lastError);
    return false;
}

bool QTConnection::doOpen(const QString &dsnName, const QString &user, const QString &password)
{
    // A native source keeps its own name: the name given is the ODBC one.
    dsn = getIsNative() ? native.name() : dsnName;
    // The values are stored before registration, so after a failed open a doLogin with null
    // arguments retries them.
    uid = user;
    pwd = password;
    connected = false;
    if (!doRegister()) {
        // Unregistered: every connection number is taken; registered: no driver.
        const QString why = connectionNumber == 0
                                ? QStringLiteral("All %1 connection numbers are in use; close a project's connection first")
                                      .arg(int(MaxConnections))
                                : getIsNative() ? QStringLiteral("Firebird plugin not available")
                                                : QStringLiteral("ODBC plugin not available");
        lastError = QSqlError(why, why, QSqlError::ConnectionError);
        emit errorMessage(&lastError);
        return false;
    }
    QSqlDatabase db = getSqlDatabase(false, QString());
    // Old statements are dropped and an open database is closed, so the login takes the new
    // values.
    nativeStatements.clear();
    if (db.isOpen())
        db.close();
    if (getIsNative())
        return doOpenNative(db);
    QSqlError refused;
    // setLogin gets the dsnName passed in, not the stored dsn.
    if (!setLogin(db, dsnName, user, password, &refused)) {
        logger->warning(refused.driverText());
        lastError = refused;
        emit errorMessage(&lastError);
        return false;
    }
    logger->notice(QStringLiteral("Connecting on %1").arg(getSqlConnectionName()));
    connected = db.open();
    if (connected) {
        rdbmsVersion.clear();
        rdbmsName.clear();
        // Each value stays empty if the driver cannot supply it.
        sqlext::getInfoString(db.driver(), sqlext::InfoDbmsVersion, &rdbmsVersion);
        sqlext::getInfoString(db.driver(), sqlext::InfoDbmsName, &rdbmsName);
        emit signalConnected();
        return true;
    }
    const QSqlError qtError = db.lastError();
    // Qt's driver drops the diagnostics of a failed connect; one more attempt
    // of our own gives the SQLSTATE.
    const QSqlError probe = sqlext::connectError(dsnName, user, password);
    // The probe counts only when it reports an error with a SQLSTATE. The merged error then keeps
    // Qt's driver text and type, takes the probe's database text only when Qt has none, and uses
    // the probe's native code.
    lastError = probe.type() == QSqlError::NoError || sqlext::sqlState(probe).isEmpty()
                    ? qtError
                    : QSqlError(qtError.driverText(),
                                qtError.databaseText().isEmpty() ? probe.databaseText() : qtError.databaseText(),
                                qtError.type(), probe.nativeErrorCode());
    logger->warning(QStringLiteral("Connecting on %1 to %2 failed: %3")
                        .arg(getSqlConnectionName(), dsnName, lastError.text()));
    emit errorMessage(&lastError);
    return false;
}
