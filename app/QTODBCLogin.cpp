/*
 * Builds the log-in dialog and lets its owner show or hide each row, prefill it and read what the
 * user typed. The Ok button goes through the overridden accept, which runs the owner's attempt
 * function and keeps the dialog open while that fails. showFailure then names the failure and
 * unfolds the message list by checking the Messages button, whose toggled signal drives
 * showExtension. The data-source list is filled once, in the constructor, with a blank entry
 * first.
 */
#include "QTODBCLogin.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QVBoxLayout>

#include "QTODBCMessageOutput.h"
#include "SqlExt.h"

namespace {

void setComboText(QComboBox *combo, const QString &text)
{
    // Example: with entries "", "A", "B" and "" current, setting "B" makes index 2 current, while
    // setting "C" renames the current blank entry to "C". An empty combo gets "C" as its first and
    // current entry.
    const int index = combo->findText(text);
    if (index >= 0) {
        combo->setCurrentIndex(index);
    } else if (combo->currentIndex() >= 0) {
        combo->setItemText(combo->currentIndex(), text);
    } else {
        combo->addItem(text);
        combo->setCurrentIndex(0);
    }
}

} // namespace

QTODBCLogin::QTODBCLogin(QWidget *parent, sqlext::QSqlEnvironment *environment)
    : QDialog(parent)
    , m_environment(environment)
{
    setObjectName(QStringLiteral("QTODBCLogin"));
    setModal(true);
    setWindowTitle(tr("Connect..."));

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setSpacing(5);
    layout->addLayout(grid);

    m_driverLabel = new QLabel(tr("Driver"), this);
    m_driver = new QComboBox(this);
    m_dataSourceLabel = new QLabel(tr("Data Source Name"), this);
    m_dataSource = new QComboBox(this);
    m_userLabel = new QLabel(tr("User ID"), this);
    m_user = new QLineEdit(this);
    m_user->setToolTip(tr("your User ID\nHINT: you get this from your database administrator"));
    m_passwordLabel = new QLabel(tr("Password"), this);
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setToolTip(tr("your password\nHINT: sometimes; you can leave this blank"));
    grid->addWidget(m_driverLabel, 0, 0);
    grid->addWidget(m_driver, 0, 1);
    grid->addWidget(m_dataSourceLabel, 1, 0);
    grid->addWidget(m_dataSource, 1, 1);
    grid->addWidget(m_userLabel, 2, 0);
    grid->addWidget(m_user, 2, 1);
    grid->addWidget(m_passwordLabel, 3, 0);
    grid->addWidget(m_password, 3, 1);
    grid->setRowStretch(4, 10);

    m_failure = new QLabel(this);
    m_failure->setObjectName(QStringLiteral("failure"));
    m_failure->setWordWrap(true);
    m_failure->setStyleSheet(QStringLiteral("color: #c00000"));
    // Hidden until showFailure gives it a text.
    m_failure->hide();
    layout->addWidget(m_failure);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(10);
    auto *ok = new QPushButton(tr("&Ok"), this);
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("&Cancel"), this);
    m_messagesButton = new QPushButton(tr("&Messages"), this);
    m_messagesButton->setCheckable(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(m_messagesButton);
    layout->addLayout(buttons);
    // Ok reaches the overridden accept, so the attempt runs before the dialog can close.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_messagesButton, &QPushButton::toggled, this, &QTODBCLogin::showExtension);

    // Qt 6 dialogs have no extension: the list sits below the rows, hidden.
    messages = new QTODBCMessageOutput(this);
    messages->setMinimumHeight(50);
    messages->hide();
    layout->addWidget(messages);

    m_user->setFocus();
    fillDataSources();
}

void QTODBCLogin::showFailure(const QSqlError &error)
{
    messages->slotMessage(&error);
    // The database's own text is preferred, then the driver's. A general phrase is used only when
    // both are blank.
    const QString text = error.databaseText().trimmed().isEmpty() ? error.driverText().trimmed()
                                                                  : error.databaseText().trimmed();
    m_failure->setText(tr("Not connected: %1").arg(text.isEmpty() ? tr("the log-in failed") : text));
    m_failure->show();
    // Checking the button emits toggled and so unfolds the list. If the button was already
    // checked, the list is already shown.
    m_messagesButton->setChecked(true);
}

void QTODBCLogin::accept()
{
    // Without an attempt function Ok closes the dialog as usual; with one, a false answer leaves
    // it open.
    if (m_attempt && !m_attempt())
        return;
    QDialog::accept();
}

void QTODBCLogin::showExtension(bool shown)
{
    messages->setVisible(shown);
    // Resizes the dialog to fit as the list appears or disappears.
    adjustSize();
}

void QTODBCLogin::setDriverShown(bool shown)
{
    m_driverLabel->setVisible(shown);
    m_driver->setVisible(shown);
}

void QTODBCLogin::setDataSourceNameShown(bool shown)
{
    m_dataSourceLabel->setVisible(shown);
    m_dataSource->setVisible(shown);
}

void QTODBCLogin::setUserIDShown(bool shown)
{
    m_userLabel->setVisible(shown);
    m_user->setVisible(shown);
}

void QTODBCLogin::setPasswordShown(bool shown)
{
    m_passwordLabel->setVisible(shown);
    m_password->setVisible(shown);
}

// isHidden reports the state set by the setters even before the dialog is shown, when isVisible
// would still be false.
bool QTODBCLogin::isDriverShown() const { return !m_driver->isHidden(); }
bool QTODBCLogin::isDataSourceNameShown() const { return !m_dataSource->isHidden(); }
bool QTODBCLogin::isUserIDShown() const { return !m_user->isHidden(); }
bool QTODBCLogin::isPasswordShown() const { return !m_password->isHidden(); }

void QTODBCLogin::setDriverText(const QString &text) { setComboText(m_driver, text); }
void QTODBCLogin::setDataSourceNameText(const QString &text) { setComboText(m_dataSource, text); }
void QTODBCLogin::setUserIDText(const QString &text) { m_user->setText(text); }
void QTODBCLogin::setPasswordText(const QString &text) { m_password->setText(text); }

void QTODBCLogin::fillDrivers()
{
}

void QTODBCLogin::fillDataSources()
{
    // The blank first entry lets the data source be left empty and gives setComboText a current
    // entry to rename.
    m_dataSource->addItem(QString());
    QList<sqlext::QSqlDataSource> sources;
    // Without an environment, or when it cannot list the sources, only the blank entry remains.
    if (m_environment && m_environment->getDataSources(sources, true, true))
        for (const sqlext::QSqlDataSource &source : sources)
            m_dataSource->addItem(source.name);
}

QString QTODBCLogin::getDataSourceNameText() const { return m_dataSource->currentText(); }
QString QTODBCLogin::getUserIDText() const { return m_user->text(); }
QString QTODBCLogin::getPasswordText() const { return m_password->text(); }
