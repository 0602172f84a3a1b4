#include "WQWorkspaceNew.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "MVCModel.h"

WQWorkspaceNew::WQWorkspaceNew(QWidget *parent, const char *name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    if (name)
        setObjectName(QLatin1String(name));
    setModal(modal);
    setWindowIcon(QIcon(QStringLiteral(":/File16x16.png")));
    setWindowTitle(tr("New..."));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(tr("Project"), this));
    m_project = new QComboBox(this);
    m_project->setToolTip(tr("Select a project here if you want the new object to be created within a project.\n\n"
                             "NOTE: Project may not contain other Projects."));
    row->addWidget(m_project);
    row->addStretch(10);
    layout->addLayout(row);

    m_types = new QListWidget(this);
    m_types->setViewMode(QListView::IconMode);
    m_types->setIconSize(QSize(48, 48));
    m_types->setResizeMode(QListView::Adjust);
    m_types->setMovement(QListView::Static);
    m_types->setWordWrap(true);
    m_types->setToolTip(tr("Select an object type to create."));
    layout->addWidget(m_types);
    connect(m_types, &QListWidget::itemDoubleClicked, this, &WQWorkspaceNew::slotDoubleClicked);
    // A double click on empty space asks too.
    m_types->viewport()->installEventFilter(this);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(3);
    buttons->addStretch(10);
    auto *ok = new QPushButton(tr("O&k"), this);
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    readDialogSize();
}

WQWorkspaceNew::~WQWorkspaceNew()
{
    writeDialogSize();
}

QComboBox *WQWorkspaceNew::getProjectCombo() const { return m_project; }
QListWidget *WQWorkspaceNew::getTypeView() const { return m_types; }

QString WQWorkspaceNew::sizeKey(const char *which) const
{
    return QStringLiteral("/Plinthwork/%1/%2").arg(QLatin1String(metaObject()->className()), QLatin1String(which));
}

void WQWorkspaceNew::readDialogSize()
{
    QSettings settings;
    // Not resized yet: the size its layout gives.
    const QSize current = testAttribute(Qt::WA_Resized) ? size() : sizeHint();
    const int w = settings.value(sizeKey("Width"), current.width()).toInt();
    const int h = settings.value(sizeKey("Height"), current.height()).toInt();
    resize(w, h);
    m_types->doItemsLayout();
}

void WQWorkspaceNew::writeDialogSize()
{
    QSettings settings;
    settings.setValue(sizeKey("Width"), width());
    settings.setValue(sizeKey("Height"), height());
}

bool WQWorkspaceNew::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_types->viewport() && event->type() == QEvent::MouseButtonDblClick
        && !m_types->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint())) {
        slotDoubleClicked(nullptr);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void WQWorkspaceNew::slotDoubleClicked(QListWidgetItem *)
{
    if (m_types->currentItem()) {
        accept();
        return;
    }
    MVCModel::doMessageBox(this, QStringLiteral("WARNING"), QStringLiteral("Schemawright"),
                           tr("Please select something or Cancel."));
}
