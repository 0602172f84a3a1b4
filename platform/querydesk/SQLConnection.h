#pragma once
// SQLConnection: a container whose documents work against one data source
// (the base of projects). It holds the data-source name, the user, the
// password (in memory only), the save-password and auto-connect flags, and
// the connection object given to it, which it owns.

#include "MVCContainer.h"
#include "QTConnection.h"

#include <QtSql/QSqlError>

class QWidget;

class SQLConnection : public MVCContainer
{
    Q_OBJECT

public:
    // Takes ownership of connection (may be null).
    SQLConnection(QTConnection *connection, MVCModel *parent, const char *name = nullptr);
    ~SQLConnection() override;

    virtual QTConnection *getConnection() const;
    virtual QString getDSN() const;
    virtual QString getUID() const;
    virtual QString getPWD() const;
    virtual void setDSN(const QString &dsn);
    virtual void setUID(const QString &uid);
    virtual void setPWD(const QString &pwd);
    virtual bool getSavePassword() const;
    virtual void setSavePassword(bool on);
    virtual bool getAutoConnect() const;
    virtual void setAutoConnect(bool on);
    // A native data source (Firebird through Qt's own driver) in place of
    // an ODBC data-source name; its name() becomes the data-source name.
    // An empty source makes the container an ODBC one again.
    QTNativeSource getNativeSource() const { return native; }
    void setNativeSource(const QTNativeSource &source);
    // A container without a name or a file is named after its data source.
    QString getListViewItemText() const override;

    // "Properties": the connection's settings, read from and written to the
    // container file. The password is never written; a stored one is ignored.
    // A native source adds "DataSourceKind" ("Firebird"), "Host", "Port",
    // "Database" and "CharacterSet".
    bool doElementRead(const QString &folder, const QDomElement &element) override;
    bool doElementWrite(QDomDocument *doc, QDomElement *root, const QString &folder) override;

public slots:
    // Opens the connection with the stored values (the connection may ask
    // for a login); afterwards the connection's getIsConnected() tells.
    virtual void slotConnect(QWidget *parent = nullptr);
    virtual void slotDisconnect();
    // A new SQL file of this container (read from fileName when given and
    // its editor opened), bound to this connection; never null.
    virtual MVCModelFile *slotOpenSQLFile(const QString &fileName);

signals:
    // Every error of the connection, relayed.
    void errorMessage(const QSqlError *error);
    void signalConnected();

private:
    QTConnection *connection;
    QString dsn;
    QString uid;
    QString pwd;
    bool savePassword = false;
    bool autoConnect = false;
    QTNativeSource native;
};
