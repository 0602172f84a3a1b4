/*
 * Preference page for the default data source name and user ID, held in two line edits.
 * slotLoadDefault fills them from settings below the keyPrefix-derived prefix, and the constructor
 * calls it too. slotApply stores the trimmed values.
 */
#include "PLWPSQLEditorDefaultLogin.h"

#include "PLWSettings.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
const QString dsnKey = QStringLiteral("DataSourceName");
const QString uidKey = QStringLiteral("UserID");
}

PLWPSQLEditorDefaultLogin::PLWPSQLEditorDefaultLogin(QWidget *parent, const QString &prefix)
    : PLWPropWidget(parent, "PLWPSQLEditorDefaultLogin"), m_prefix(PLWSettings::keyPrefix(prefix))
{
    auto *outer = new QVBoxLayout(this);
    auto *box = new QGroupBox(tr("Default login"), this);
    auto *form = new QFormLayout(box);
    m_dsn = new QLineEdit(box);
    m_uid = new QLineEdit(box);
    form->addRow(tr("Data Source Name"), m_dsn);
    form->addRow(tr("User ID"), m_uid);
    // Only the name and user get fields; nothing on this page reads or writes a password.
    auto *note = new QLabel(tr("The password is asked for at log-on and never stored."), box);
    note->setWordWrap(true);
    form->addRow(note);
    outer->addWidget(box);
    outer->addStretch(1);
    // The constructor shows the stored values through the same path as a later reload.
    slotLoadDefault();
}

PLWPSQLEditorDefaultLogin::~PLWPSQLEditorDefaultLogin() = default;

// Trimmed, so spaces typed around the name are not stored: " sales " is written as "sales".
QString PLWPSQLEditorDefaultLogin::getDataSourceName() const { return m_dsn->text().trimmed(); }
void PLWPSQLEditorDefaultLogin::setDataSourceName(const QString &dsn) { m_dsn->setText(dsn); }
QString PLWPSQLEditorDefaultLogin::getUserID() const { return m_uid->text().trimmed(); }
void PLWPSQLEditorDefaultLogin::setUserID(const QString &uid) { m_uid->setText(uid); }

void PLWPSQLEditorDefaultLogin::slotApply()
{
    PLWSettings s;
    s.writeEntry(m_prefix + dsnKey, getDataSourceName());
    s.writeEntry(m_prefix + uidKey, getUserID());
}

// Shows the stored login.
void PLWPSQLEditorDefaultLogin::slotLoadDefault()
{
    const PLWSettings s;
    setDataSourceName(s.readEntry(m_prefix + dsnKey));
    setUserID(s.readEntry(m_prefix + uidKey));
}
