/*
 * Builds a dialog around a large-icon list that the caller fills. A double-click or Ok accepts and
 * Cancel rejects. Afterwards, getSelected reads the current item's text.
 */
#include "PLWNew.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

PLWNew::PLWNew(QWidget *parent, const char *name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    // A null name keeps Qt's default object name.
    if (name)
        setObjectName(QLatin1String(name));
    setModal(modal);
    setWindowTitle(tr("New..."));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    m_view = new QListWidget(this);
    // The icons stay where they are placed and lay themselves out again when the view is resized,
    // so the user can't drag them around.
    m_view->setViewMode(QListView::IconMode);
    m_view->setIconSize(QSize(48, 48));
    m_view->setResizeMode(QListView::Adjust);
    m_view->setMovement(QListView::Static);
    m_view->setWordWrap(true);
    layout->addWidget(m_view);
    // Double-clicking an item accepts the dialog directly, without Ok.
    connect(m_view, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(3);
    // The stretch pushes both buttons to the right edge.
    buttons->addStretch(10);
    auto *ok = new QPushButton(tr("O&k"), this);
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString PLWNew::getSelected() const
{
    const QListWidgetItem *item = m_view->currentItem();
    // Empty when nothing is current, for example when the list was never filled.
    return item ? item->text() : QString();
}
