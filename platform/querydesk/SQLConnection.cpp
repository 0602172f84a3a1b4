/*
 * A container model bound to one data source. It keeps the data-source name, the user, a password
 * held only in memory, the save-password and auto-connect flags and an optional native source; it
 * owns the QTConnection and relays that connection's error and connected signals. The setters mark
 * the container as modified only on a real change. doElementRead and doElementWrite keep the
 * settings in a "Properties" element. slotConnect passes the stored values to the connection's
 * login and takes back what the login used, and slotOpenSQLFile makes the SQL files that belong to
 * the container.
 */
#include "SQLConnection.h"
#include "SQLFile.h"

#include "QTConnection.h"

#include <QtXml/QDomDocument>
#include <QtXml/QDomElement>

// The connection may be null; then no signals are relayed and the connect and disconnect slots do
// nothing.
SQLConnection::SQLConnection(QTConnection *c, MVCModel *parent, const char *name)
    : MVCContainer(parent, name)
    , connection(c)
{
    if (connection) {
        connect(connection, &QTConnection::errorMessage, this, &SQLConnection::errorMessage);
        connect(connection, &QTConnection::signalConnected, this, &SQLConnection::signalConnected);
    }
}

SQLConnection::~SQLConnection()
{
    // The container owns the connection, and deleting a null one does nothing.
    delete connection;
}

QTConnection *SQLConnection::getConnection() const { return connection; }
QString SQLConnection::getDSN() const { return dsn; }
QString SQLConnection::getUID() const { return uid; }
QString SQLConnection::getPWD() const { return pwd; }
bool SQLConnection::getSavePassword() const { return savePassword; }
bool SQLConnection::getAutoConnect() const { return autoConnect; }

QString SQLConnection::getListViewItemText() const
{
    // The data-source name is used only when the container has neither a name nor a file name.
    if (getName().isEmpty() && getFileName().isEmpty() && !dsn.isEmpty())
        return dsn;
    return MVCContainer::getListViewItemText();
}

void SQLConnection::setDSN(const QString &v)
{
    if (v != dsn) {
        dsn = v;
        // The list text may come from the data-source name, so it is refreshed here.
        refreshListViewItemText();
        setModified(true);
    }
}

void SQLConnection::setUID(const QString &v)
{
    if (v != uid) {
        uid = v;
        setModified(true);
    }
}

void SQLConnection::setPWD(const QString &v)
{
    // Held for this session only; not part of the file.
    pwd = v;
}

void SQLConnection::setSavePassword(bool on)
{
    if (on != savePassword) {
        savePassword = on;
        setModified(true);
    }
}

void SQLConnection::setAutoConnect(bool on)
{
    if (on != autoConnect) {
        autoConnect = on;
        setModified(true);
    }
}

void SQLConnection::setNativeSource(const QTNativeSource &source)
{
    // An equal source changes nothing and leaves the modified flag alone.
    if (source == native)
        return;
    native = source;
    setModified(true);
    if (connection)
        connection->setNativeSource(native);
    // The native name becomes the data-source name through setDSN, which refreshes the text and
    // marks a change only when the name differs.
    if (native.isNative())
        setDSN(native.name());
}

namespace {
// The same kind value is written by doElementWrite and checked by doElementRead.
const QString firebirdKind = QStringLiteral("Firebird");
}

bool SQLConnection::doElementRead(const QString &folder, const QDomElement &element)
{
    if (element.tagName() != QLatin1String("Properties"))
        return MVCContainer::doElementRead(folder, element);
    // Reset first, so a Properties element without the kind clears any earlier native source.
    native = QTNativeSource();
    if (element.attribute(QStringLiteral("DataSourceKind")) == firebirdKind) {
        native.host = element.attribute(QStringLiteral("Host"));
        // A missing or non-numeric port reads as 0.
        native.port = element.attribute(QStringLiteral("Port")).toInt();
        native.database = element.attribute(QStringLiteral("Database"));
        if (element.hasAttribute(QStringLiteral("CharacterSet")))
            native.characterSet = element.attribute(QStringLiteral("CharacterSet"));
    }
    if (connection)
        connection->setNativeSource(native);
    // The fields are assigned directly, not through the setters, so reading neither marks the
    // container modified nor refreshes its list text.
    dsn = element.attribute(QStringLiteral("DataSourceName"));
    uid = element.attribute(QStringLiteral("UserID"));
    // Only the exact text "1" counts as true.
    savePassword = element.attribute(QStringLiteral("SavePassword")) == QLatin1String("1");
    autoConnect = element.attribute(QStringLiteral("AutoConnect")) == QLatin1String("1");
    return true;
}

bool SQLConnection::doElementWrite(QDomDocument *doc, QDomElement *root, const QString &folder)
{
    // The base part is written first, and its failure stops the write.
    if (!MVCContainer::doElementWrite(doc, root, folder))
        return false;
    QDomElement e = doc->createElement(QStringLiteral("Properties"));
    e.setAttribute(QStringLiteral("DataSourceName"), dsn);
    e.setAttribute(QStringLiteral("UserID"), uid);
    e.setAttribute(QStringLiteral("SavePassword"), savePassword ? QStringLiteral("1") : QStringLiteral("0"));
    e.setAttribute(QStringLiteral("AutoConnect"), autoConnect ? QStringLiteral("1") : QStringLiteral("0"));
    // The native attributes are written only for a native source, which matches the kind check in
    // doElementRead.
    if (native.isNative()) {
        e.setAttribute(QStringLiteral("DataSourceKind"), firebirdKind);
        e.setAttribute(QStringLiteral("Host"), native.host);
        e.setAttribute(QStringLiteral("Port"), QString::number(native.port));
        e.setAttribute(QStringLiteral("Database"), native.database);
        e.setAttribute(QStringLiteral("CharacterSet"), native.characterSet);
    }
    root->appendChild(e);
    return true;
}

void SQLConnection::slotConnect(QWidget *parent)
{
    if (!connection)
        return;
    // A missing value is passed as a null text, so that the login asks.
    const QString d = dsn.isEmpty() ? QString() : dsn;
    const QString u = uid.isEmpty() ? QString() : uid;
    const QString p = pwd.isEmpty() ? QString() : pwd;
    // The native source is handed over again before the login.
    connection->setNativeSource(native);
    if (connection->doLogin(parent, d, u, p)) {
        // Takes back the values the login used; setDSN and setUID mark a change only when the
        // value differs.
        setDSN(connection->getDSN());
        setUID(connection->getUID());
        setPWD(connection->getPWD());
    }
}

void SQLConnection::slotDisconnect()
{
    if (connection)
        connection->doDisconnect();
}

MVCModelFile *SQLConnection::slotOpenSQLFile(const QString &fileName)
{
    // The file is a child of this container and opens with its editor.
    auto *file = new SQLFile(this);
    file->setOpenWithEditor(true);
    file->setFileName(fileName);
    emit signalCreated(file);
    return file;
}
