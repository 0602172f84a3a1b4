#ifndef QTODBCCONNECTION_H
#define QTODBCCONNECTION_H

#include <functional>

#include "QTConnection.h"

class QTODBCLogin;

// The program's ODBC connection: logs in through the "Connect..." dialog
// when a prompt is wanted or the silent first attempt fails, and keeps
// asking until the connection opens or the user cancels.
class QTODBCConnection : public QTConnection
{
    Q_OBJECT
public:
    // Connection kind of ODBC connections.
    enum { Kind = 4 };

    QTODBCConnection();
    ~QTODBCConnection() override;

    bool doLogin(QWidget *parent, const QString &dsn, const QString &uid, const QString &pwd) override;

    // Runs the login dialog instead of exec() (tests, batch runs); the
    // answer is the dialog's result code. Without a handler the dialog is
    // run, and where no user can answer it counts as cancelled.
    using LoginHandler = std::function<int(QTODBCLogin *)>;
    static void setLoginHandler(LoginHandler handler);

private:
    int runDialog(QTODBCLogin *dialog);
};

#endif
