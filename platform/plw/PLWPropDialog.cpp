/*
 * Wraps one PLWPropWidget in a dialog with OK and Cancel, plus Apply and Defaults when asked for.
 * These buttons are forwarded to the page's slotApply and slotLoadDefault. The dialog size is kept
 * in QSettings per page class, under the key from sizeKey: the constructor restores it and done
 * stores it.
 */
#include "PLWPropDialog.h"

#include "PLWPropWidget.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

PLWPropDialog::PLWPropDialog(PLWPropWidget *page, QWidget *parent, bool modal, const char *name,
                             bool applyButtons, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_page(page)
{
    if (name)
        setObjectName(QString::fromUtf8(name));
    setModal(modal);

    auto *layout = new QVBoxLayout(this);
    if (page) {
        // Reparenting makes the dialog own the page and turns the page into a plain child widget,
        // even if it was created as a window.
        page->setParent(this, Qt::Widget);
        layout->addWidget(page, 1);
        // The title and icon are copied from the page once, so they must be set on the page before
        // the dialog is made.
        setWindowTitle(page->windowTitle());
        if (!page->windowIcon().isNull())
            setWindowIcon(page->windowIcon());
    }
    QDialogButtonBox::StandardButtons kinds = QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
    if (applyButtons)
        kinds |= QDialogButtonBox::Apply | QDialogButtonBox::RestoreDefaults;
    m_buttons = new QDialogButtonBox(kinds, this);
    layout->addWidget(m_buttons);

    connect(m_buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &PLWPropDialog::slotOk);
    connect(m_buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &QDialog::reject);
    if (applyButtons) {
        connect(m_buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
                &PLWPropDialog::slotApply);
        connect(m_buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked,
                this, &PLWPropDialog::slotLoadDefault);
    }
    const QString key = sizeKey();
    QSettings settings;
    const QSize saved(settings.value(key + QLatin1String("Width"), 0).toInt(),
                      settings.value(key + QLatin1String("Height"), 0).toInt());
    // A stored size is used only when both sides are positive, and each side is capped at 10000,
    // so 800 x 12000 opens as 800 x 10000. Otherwise the size hint is raised to at least 640 x
    // 440, so a hint of 500 x 600 gives 640 x 600.
    if (!key.isEmpty() && saved.width() > 0 && saved.height() > 0)
        resize(saved.boundedTo(QSize(10000, 10000)));
    else
        resize(sizeHint().expandedTo(QSize(640, 440)));
}

QString PLWPropDialog::sizeKey() const
{
    if (!m_page)
        return QString();
    // For example "/Plinthwork/PLWPrefLine/", so every dialog of the same page class shares one
    // remembered size.
    return QStringLiteral("/Plinthwork/") + QLatin1String(m_page->metaObject()->className()) + QLatin1Char('/');
}

void PLWPropDialog::done(int result)
{
    const QString key = sizeKey();
    // accept and reject both end here, so the size is kept however the dialog closes.
    if (!key.isEmpty()) {
        QSettings settings;
        settings.setValue(key + QLatin1String("Width"), width());
        settings.setValue(key + QLatin1String("Height"), height());
    }
    QDialog::done(result);
}

PLWPropDialog::~PLWPropDialog() = default;

PLWPropWidget *PLWPropDialog::getPage() const
{
    return m_page;
}

QPushButton *PLWPropDialog::getOkButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

QPushButton *PLWPropDialog::getCancelButton() const
{
    return m_buttons->button(QDialogButtonBox::Cancel);
}

QPushButton *PLWPropDialog::getApplyButton() const
{
    return m_buttons->button(QDialogButtonBox::Apply);
}

QPushButton *PLWPropDialog::getDefaultButton() const
{
    return m_buttons->button(QDialogButtonBox::RestoreDefaults);
}

void PLWPropDialog::slotOk()
{
    // Applies before accepting, so the page's values are written before the dialog closes.
    slotApply();
    accept();
}

void PLWPropDialog::slotApply()
{
    // m_page is a QPointer, so if the page is deleted elsewhere, Apply and Defaults do nothing.
    if (m_page)
        m_page->slotApply();
}

void PLWPropDialog::slotLoadDefault()
{
    if (m_page)
        m_page->slotLoadDefault();
}
