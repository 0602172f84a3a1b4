#ifndef QTODBCLOGIN_H
#define QTODBCLOGIN_H

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlError;
class QTODBCMessageOutput;
namespace sqlext {
class QSqlEnvironment;
}

// The modal "Connect..." dialog: driver, data source, user and password
// rows (each can be hidden) and an ODBC message list that folds out below.
class QTODBCLogin : public QDialog
{
    Q_OBJECT
public:
    // environment may be null: the data-source list then stays empty.
    QTODBCLogin(QWidget *parent, sqlext::QSqlEnvironment *environment);

    virtual void setDriverShown(bool shown);
    virtual void setDataSourceNameShown(bool shown);
    virtual void setUserIDShown(bool shown);
    virtual void setPasswordShown(bool shown);
    // The entry with this text becomes current; without one, the current
    // entry takes the text.
    virtual void setDriverText(const QString &text);
    virtual void setDataSourceNameText(const QString &text);
    virtual void setUserIDText(const QString &text);
    virtual void setPasswordText(const QString &text);
    virtual void fillDrivers();
    virtual void fillDataSources();

    QString getDataSourceNameText() const;
    QString getUserIDText() const;
    QString getPasswordText() const;

    bool isDriverShown() const;
    bool isDataSourceNameShown() const;
    bool isUserIDShown() const;
    bool isPasswordShown() const;
    QComboBox *getDataSourceCombo() const { return m_dataSource; }
    QPushButton *getMessagesButton() const { return m_messagesButton; }

    // The folding message list; the connection appends its failures here.
    QTODBCMessageOutput *messages = nullptr;

    // Run when the user presses Ok: the dialog closes only when it answers
    // true, and stays open for a correction otherwise.
    void setAttempt(std::function<bool()> attempt) { m_attempt = std::move(attempt); }
    // Lists a failed log-in, unfolds the list and names the failure above the buttons.
    void showFailure(const QSqlError &error);
    QLabel *getFailureLabel() const { return m_failure; }

    void accept() override;

public slots:
    // Shows or hides the message list below the rows.
    void showExtension(bool shown);

private:
    sqlext::QSqlEnvironment *m_environment;
    QLabel *m_driverLabel, *m_dataSourceLabel, *m_userLabel, *m_passwordLabel;
    QComboBox *m_driver, *m_dataSource;
    QLineEdit *m_user, *m_password;
    QPushButton *m_messagesButton;
    QLabel *m_failure;
    std::function<bool()> m_attempt;
};

#endif
