/*
 * Provides the "New..." chooser built on PLWNew, with a project row inserted above the list of
 * kinds. A double click accepts only when a kind is current; otherwise it warns and the dialog
 * stays open. Double clicks on empty space reach the same check through an event filter on the
 * list's viewport. The size is stored in QSettings under a key built from the class name: it is
 * read in the constructor and by callers, and written in the destructor.
 */
#include "WQWorkspaceNew.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QListWidget>
#include <QSettings>

#include "MVCModel.h"

WQWorkspaceNew::WQWorkspaceNew(QWidget *parent, const char *name, bool modal, Qt::WindowFlags flags)
    : PLWNew(parent, name, modal, flags)
{
    setWindowIcon(QIcon(QStringLiteral(":/File16x16.png")));

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(tr("Project"), this));
    m_project = new QComboBox(this);
    m_project->setToolTip(tr("Select a project here if you want the new object to be created within a project.\n\n"
                             "NOTE: Project may not contain other Projects."));
    row->addWidget(m_project);
    row->addStretch(10);
    // Assumes the base dialog's layout is a box layout, so the row can go at index 0, above
    // everything else.
    static_cast<QBoxLayout *>(layout())->insertLayout(0, row);

    QListWidget *types = getIconView();
    types->setToolTip(tr("Select an object type to create."));
    // A double click asks for a kind first; also on empty space.
    disconnect(types, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(types, &QListWidget::itemDoubleClicked, this, &WQWorkspaceNew::slotDoubleClicked);
    types->viewport()->installEventFilter(this);

    readDialogSize();
}

WQWorkspaceNew::~WQWorkspaceNew()
{
    writeDialogSize();
}

QComboBox *WQWorkspaceNew::getProjectCombo() const { return m_project; }
QListWidget *WQWorkspaceNew::getTypeView() const { return getIconView(); }

QString WQWorkspaceNew::sizeKey(const char *which) const
{
    // For this class and "Width" the key is "/Plinthwork/WQWorkspaceNew/Width".
    return QStringLiteral("/Plinthwork/%1/%2").arg(QLatin1String(metaObject()->className()), QLatin1String(which));
}

void WQWorkspaceNew::readDialogSize()
{
    QSettings settings;
    // Not resized yet: the size its layout gives.
    const QSize current = testAttribute(Qt::WA_Resized) ? size() : sizeHint();
    // The stored values win; the current size is used only for a value never stored.
    const int w = settings.value(sizeKey("Width"), current.width()).toInt();
    const int h = settings.value(sizeKey("Height"), current.height()).toInt();
    resize(w, h);
    // Lays the icons out again for the new width.
    getIconView()->doItemsLayout();
}

void WQWorkspaceNew::writeDialogSize()
{
    QSettings settings;
    settings.setValue(sizeKey("Width"), width());
    settings.setValue(sizeKey("Height"), height());
}

bool WQWorkspaceNew::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == getIconView()->viewport() && event->type() == QEvent::MouseButtonDblClick
        && !getIconView()->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint())) {
        slotDoubleClicked(nullptr);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void WQWorkspaceNew::slotDoubleClicked(QListWidgetItem *)
{
    // The check is on the current item, so a double click on empty space still accepts when a kind
    // was selected before.
    if (getIconView()->currentItem()) {
        accept();
        return;
    }
    MVCModel::doMessageBox(this, QStringLiteral("WARNING"), QStringLiteral("Schemawright"),
                           tr("Please select something or Cancel."));
}
