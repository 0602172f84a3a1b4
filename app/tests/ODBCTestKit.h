#ifndef ODBCTESTKIT_H
#define ODBCTESTKIT_H

// Shared by the connection, login and project tests: the login dialog run
// by a handler that records what it saw, and the source checks.

#include <QComboBox>
#include <QLabel>
#include <QtTest>
#include <functional>

#include "QTODBCConnection.h"
#include "QTODBCLogin.h"
#include "QTODBCMessageOutput.h"
#include "TestDataSources.h"


// What the login dialog showed each time it came up.
struct LoginSeen {
    bool dsnShown = false, uidShown = false, pwdShown = false, driverShown = false;
    QString dsn, uid;
    QStringList dataSources;
    QStringList states; // SQLSTATE column of the message list
    QStringList codes;  // native code column
    QStringList texts;  // message column
};

// Installs a login handler for the lifetime of the object: each showing is
// recorded, then answer(dialog, showing) fills the dialog and returns the
// result code (default: cancel).
class LoginRecorder
{
public:
    using Answer = std::function<int(QTODBCLogin *, int)>;
    explicit LoginRecorder(Answer answer = {})
        : m_answer(std::move(answer))
    {
        QTODBCConnection::setLoginHandler([this](QTODBCLogin *dialog) {
            LoginSeen s;
            s.driverShown = dialog->isDriverShown();
            s.dsnShown = dialog->isDataSourceNameShown();
            s.uidShown = dialog->isUserIDShown();
            s.pwdShown = dialog->isPasswordShown();
            s.dsn = dialog->getDataSourceNameText();
            s.uid = dialog->getUserIDText();
            for (int i = 0; i < dialog->getDataSourceCombo()->count(); ++i)
                s.dataSources << dialog->getDataSourceCombo()->itemText(i);
            QTODBCMessageOutput *m = dialog->messages;
            for (int r = 0; r < m->rowCount(); ++r) {
                s.states << m->item(r, 1)->text();
                s.codes << m->item(r, 2)->text();
                s.texts << m->item(r, 3)->text();
            }
            seen.append(s);
            return m_answer ? m_answer(dialog, int(seen.size())) : int(QDialog::Rejected);
        });
    }
    ~LoginRecorder() { QTODBCConnection::setLoginHandler({}); }

    QList<LoginSeen> seen;

private:
    Answer m_answer;
};

#endif
