#include "QTODBCConnection.h"

#include "DFLog.h"
#include "Logger.h"
#include "QTODBCLogin.h"
#include "QTODBCMessageOutput.h"

namespace {
QTODBCConnection::LoginHandler &loginHandler()
{
    static QTODBCConnection::LoginHandler handler;
    return handler;
}
} // namespace

QTODBCConnection::QTODBCConnection()
{
    connectionKind = Kind;
}

QTODBCConnection::~QTODBCConnection() = default;

void QTODBCConnection::setLoginHandler(LoginHandler handler)
{
    loginHandler() = std::move(handler);
}

int QTODBCConnection::runDialog(QTODBCLogin *dialog)
{
    if (loginHandler())
        return loginHandler()(dialog);
    if (docframe::isHeadless()) {
        logger->warning("No user can answer the login dialog; the login is cancelled");
        return QDialog::Rejected;
    }
    return dialog->exec();
}

bool QTODBCConnection::doLogin(QWidget *parent, const QString &dsnText, const QString &uidText, const QString &pwdText)
{
    QSqlError error;
    // Registered before the dialog is built, so that it lists the data
    // sources from its first showing.
    getDriverHandle();
    QTODBCLogin dialog(parent, environment);
    dialog.setWindowTitle(tr("Connect..."));
    dialog.setDriverShown(false);
    // A native source is named by the project: only user and password are
    // asked.
    const bool askSource = !getIsNative();
    bool ask = (promptDataSourceName && askSource) || promptUserID || promptPassword;
    dialog.setDataSourceNameShown(promptDataSourceName && askSource);
    dialog.setUserIDShown(promptUserID);
    dialog.setPasswordShown(promptPassword);
    if (!dsnText.isNull())
        dialog.setDataSourceNameText(dsnText);
    if (!uidText.isNull())
        dialog.setUserIDText(uidText);
    if (!pwdText.isNull())
        dialog.setPasswordText(pwdText);

    // Ok in the dialog tries the log-in itself: a failure keeps the dialog
    // open with the failure shown, for a correction or another try.
    bool openedByDialog = false;
    dialog.setAttempt([&] {
        if (doOpen(dialog.getDataSourceNameText(), dialog.getUserIDText(), dialog.getPasswordText())) {
            openedByDialog = true;
            return true;
        }
        dialog.showFailure(lastError);
        dialog.setDataSourceNameShown(askSource);
        dialog.setUserIDShown(true);
        dialog.setPasswordShown(true);
        return false;
    });
    for (;;) {
        if (error.type() != QSqlError::NoError) {
            dialog.showFailure(error);
            error = QSqlError();
        }
        if (ask && runDialog(&dialog) != QDialog::Accepted)
            break;
        if (openedByDialog) {
            transaction();
            break;
        }
        // doOpen checks the name, logs, and on failure emits errorMessage
        // with the stored error (a member, alive as long as the connection).
        if (doOpen(dialog.getDataSourceNameText(), dialog.getUserIDText(), dialog.getPasswordText())) {
            transaction();
            break;
        }
        error = lastError;
        dialog.setDataSourceNameShown(askSource);
        dialog.setUserIDShown(true);
        dialog.setPasswordShown(true);
        ask = true;
    }
    return connected;
}
