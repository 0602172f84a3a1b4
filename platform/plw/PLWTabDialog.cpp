/*
 * Builds a dialog with a stretching tab widget above a button box that starts with OK only. OK
 * accepts the dialog, and a Cancel button added later rejects it. Pages added through addTab are
 * reparented to the tab widget, so they are deleted with the dialog.
 */
#include "PLWTabDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

PLWTabDialog::PLWTabDialog(QWidget *parent, const char *name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    if (name)
        setObjectName(QString::fromUtf8(name));
    setModal(modal);
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    layout->addWidget(m_tabs, 1);
    // Only OK exists at first, so getCancelButton() answers null until setCancelButton() adds one.
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // This connection fires only once a Cancel button, which has the reject role, has been added.
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

PLWTabDialog::~PLWTabDialog() = default;

int PLWTabDialog::addTab(QWidget *page, const QString &label)
{
    // Returns the new tab's index: 0 for the first page, 1 for the next, and so on.
    return m_tabs->addTab(page, label);
}

int PLWTabDialog::addTab(QWidget *page, const QIcon &icon, const QString &label)
{
    return m_tabs->addTab(page, icon, label);
}

void PLWTabDialog::setCancelButton(const QString &text)
{
    // An existing Cancel button is reused, so repeated calls rename it instead of adding a second
    // one. An empty text keeps the standard label, or the text set by an earlier call.
    QPushButton *cancel = m_buttons->button(QDialogButtonBox::Cancel);
    if (!cancel)
        cancel = m_buttons->addButton(QDialogButtonBox::Cancel);
    if (!text.isEmpty())
        cancel->setText(text);
}

void PLWTabDialog::setOkButton(const QString &text)
{
    // An empty text leaves OK's current label unchanged.
    if (!text.isEmpty())
        m_buttons->button(QDialogButtonBox::Ok)->setText(text);
}

QTabWidget *PLWTabDialog::getTabWidget() const
{
    return m_tabs;
}

QPushButton *PLWTabDialog::getOkButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

QPushButton *PLWTabDialog::getCancelButton() const
{
    return m_buttons->button(QDialogButtonBox::Cancel);
}
