// The editor's print, export and clipboard commands: one-line forwards to
// the canvas (pictures, printing) and to the diagram (clipboard, HTML).

#include "DDiagramEditor.h"

#include "DDiagram.h"

#include <QClipboard>
#include <QGuiApplication>

void DDiagramEditor::watchClipboard()
{
    // The clipboard exists only under a GUI application. Under a plain core application nothing is
    // connected.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    // Each clipboard change re-sends whether a paste is possible.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { emit signalChangedCanPaste(getCanPaste()); });
}

void DDiagramEditor::slotExportBitmap()
{
    if (canvas)
        canvas->doExportBitmap();
}

void DDiagramEditor::slotExportSvg()
{
    if (canvas)
        canvas->doExportSvg();
}

void DDiagramEditor::slotExportHTML()
{
    if (diagram)
        diagram->slotExportHTML();
}

void DDiagramEditor::slotPrint()
{
    if (canvas)
        canvas->Print();
}

void DDiagramEditor::slotPrintReport()
{
    if (canvas)
        canvas->PrintReport();
}

void DDiagramEditor::slotCut()
{
    if (!diagram)
        return;
    // Cut and paste switch the diagram to the arrow mode first; copy leaves the mode as it is.
    diagram->slotSetDrawModeArrow();
    diagram->doCut();
}

void DDiagramEditor::slotCopy()
{
    if (diagram)
        diagram->doCopy();
}

void DDiagramEditor::slotPaste()
{
    if (!diagram)
        return;
    diagram->slotSetDrawModeArrow();
    diagram->doPaste();
}
