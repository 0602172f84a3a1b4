/*
 * Keeps the dock's panner pointed at the diagram of the current tab, and passes the panner's
 * messages to the status bar.
 */
#include "PannerDock.h"

#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "DPanner.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QTabWidget>

PannerDock::PannerDock(QMainWindow *window, QTabWidget *pages)
    : QDockWidget(tr("Panner"), window), editors(pages)
{
    setObjectName(QStringLiteral("Panner"));
    panner = new DPanner(this, "panner");
    setWidget(panner);
    window->addDockWidget(Qt::RightDockWidgetArea, this, Qt::Vertical);
    connect(panner, &DPanner::message, this, [window](const QString &text) { window->statusBar()->showMessage(text); });
    if (pages) {
        connect(pages, &QTabWidget::currentChanged, this, [this](int index) {
            slotEditorChanged(editors ? editors->widget(index) : nullptr);
        });
        // Matches the panner to the page that is already current when the dock is built.
        slotEditorChanged(pages->currentWidget());
    }
}

PannerDock::~PannerDock() = default;

void PannerDock::slotEditorChanged(QWidget *page)
{
    auto *editor = qobject_cast<DDiagramEditor *>(page);
    // A page that is not a diagram editor, or no page at all, clears the panner.
    panner->setDiagram(editor ? editor->getDDiagram() : nullptr);
}
