/*
 * Connects the window's draw tools, selection, visibility, zoom, layout, alignment, font, colour
 * and line commands to a diagram editor, its diagram and its canvas through SIGNAL/SLOT strings,
 * and removes the same connections on the way out. connectDiagramEditor first unwires whatever
 * editor is recorded in diagramEditor, then wires the new one and records it.
 * disconnectDiagramEditor unwires the recorded editor and clears the record, so at most one
 * diagram editor is wired at a time. Both directions walk one table built in wireDiagramEditor, so
 * a connection added there is also removed.
 */
#include "Schemawright.h"
#include "DFChecks.h"

#include <QAction>
#include <QComboBox>
#include <QSpinBox>
#include <QToolButton>

#include "CommandWidgets.h"
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "MVCEditor.h"
#include "MVCModel.h"
#include "PLWBrushStyleComboBox.h"
#include "PLWFont.h"
#include "PLWPenStyleComboBox.h"
#include "PLWPropEditor.h"
#include "SelectColorAction.h"

// The wiring of a diagram editor (class "DDiagramEditor") that becomes
// current: the window's draw tools and diagram commands drive it by the
// signatures of its slots, of its diagram's draw-mode slots and of its
// canvas's alignment slots.

namespace {

// One string-based connection; a signature that matches no signal or slot shows up only at run
// time.
struct Wire {
    QObject *sender;
    const char *signal;
    QObject *receiver;
    const char *slot;
};

} // namespace

// Wires (on true) or unwires (on false) one editor; it returns at once unless the widget is a
// DDiagramEditor with both a model and a canvas.
void Schemawright::wireDiagramEditor(QWidget *editor, bool on)
{
    auto *diagramEditor = qobject_cast<DDiagramEditor *>(editor);
    QObject *diagram = diagramEditor ? diagramEditor->getMVCModel() : nullptr;
    DDiagramEditorCanvas *canvas = diagramEditor ? diagramEditor->getContainer() : nullptr;
    if (!diagram || !canvas)
        return;
    // Each draw tool of the menu and its twin in the tool box.
    const struct {
        // The menu action and its tool-box twin share one diagram slot, so both select the same
        // draw mode.
        QAction *menu;
        PLWTabAction *tool;
        const char *slot;
    } drawModes[] = {
        {actionDrawArrow, toolArrow, SLOT(slotSetDrawModeArrow())},
        {actionDrawText, toolText, SLOT(slotSetDrawModeText())},
        {actionDrawTitle, toolTitle, SLOT(slotSetDrawModeTitle())},
        {actionDrawLine, toolLine, SLOT(slotSetDrawModeLine())},
        {actionDrawArc, toolArc, SLOT(slotSetDrawModeArc())},
        {actionDrawRectangle, toolRectangle, SLOT(slotSetDrawModeRectangle())},
        {actionDrawRectangleRound, toolSquircle, SLOT(slotSetDrawModeRectangleRound())},
        {actionDrawEllipse, toolEllipse, SLOT(slotSetDrawModeEllipse())},
        {actionDrawImage, toolImage, SLOT(slotSetDrawModeImage())},
    };
    QList<Wire> wires;
    // Each mode yields two wires, eighteen for the nine modes.
    for (const auto &mode : drawModes) {
        wires.append({mode.menu, SIGNAL(triggered()), diagram, mode.slot});
        wires.append({mode.tool, SIGNAL(triggered()), diagram, mode.slot});
    }
    // Fixed wires: the diagram's signal back to this window, editor commands, canvas alignment and
    // the style widgets.
    wires += {
        {diagram, SIGNAL(signalSetArrawMode()), this, SLOT(slotSetArrowMode())},
        {actionDelete, SIGNAL(triggered()), editor, SLOT(slotDel())},
        {actionSelectAll, SIGNAL(triggered()), editor, SLOT(slotSelectAll())},
        {actionSelectNone, SIGNAL(triggered()), editor, SLOT(slotSelectNone())},
        {actionSelectLines, SIGNAL(triggered()), editor, SLOT(slotSelectLines())},
        {actionSelectArcs, SIGNAL(triggered()), editor, SLOT(slotSelectArcs())},
        {actionSelectRectangles, SIGNAL(triggered()), editor, SLOT(slotSelectRectangles())},
        {actionSelectEllipses, SIGNAL(triggered()), editor, SLOT(slotSelectEllipses())},
        {actionSelectTexts, SIGNAL(triggered()), editor, SLOT(slotSelectTexts())},
        {actionSelectTitles, SIGNAL(triggered()), editor, SLOT(slotSelectTitles())},
        {actionSelectImages, SIGNAL(triggered()), editor, SLOT(slotSelectImages())},
        {actionHideLines, SIGNAL(toggled(bool)), editor, SLOT(slotHideLines(bool))},
        {actionHideArcs, SIGNAL(toggled(bool)), editor, SLOT(slotHideArcs(bool))},
        {actionHideRectangles, SIGNAL(toggled(bool)), editor, SLOT(slotHideRectangles(bool))},
        {actionHideEllipses, SIGNAL(toggled(bool)), editor, SLOT(slotHideEllipses(bool))},
        {actionHideTexts, SIGNAL(toggled(bool)), editor, SLOT(slotHideTexts(bool))},
        {actionHideTitles, SIGNAL(toggled(bool)), editor, SLOT(slotHideTitles(bool))},
        {actionHideImages, SIGNAL(toggled(bool)), editor, SLOT(slotHideImages(bool))},
        {actionZoomIn, SIGNAL(triggered()), editor, SLOT(slotZoomIn())},
        {actionZoomOut, SIGNAL(triggered()), editor, SLOT(slotZoomOut())},
        {zoomBox, SIGNAL(textActivated(QString)), editor, SLOT(slotZoom(QString))},
        {actionGrid, SIGNAL(triggered()), editor, SLOT(slotGridProperties())},
        {actionPageBreaks, SIGNAL(triggered()), editor, SLOT(slotTogglePageBreaks())},
        {actionPageSetup, SIGNAL(triggered()), editor, SLOT(slotPageSetup())},
        {actionSymbolProperties, SIGNAL(triggered()), editor, SLOT(slotSymbolProperties())},
        {actionAdjustToText, SIGNAL(triggered()), editor, SLOT(slotAdjustToText())},
        {actionToFront, SIGNAL(triggered()), editor, SLOT(slotToFront())},
        {actionToBack, SIGNAL(triggered()), editor, SLOT(slotToBack())},
        {actionObjAlignTop, SIGNAL(triggered()), canvas, SLOT(slotObjAlignTop())},
        {actionObjAlignBottom, SIGNAL(triggered()), canvas, SLOT(slotObjAlignBottom())},
        {actionObjAlignLeft, SIGNAL(triggered()), canvas, SLOT(slotObjAlignLeft())},
        {actionObjAlignRight, SIGNAL(triggered()), canvas, SLOT(slotObjAlignRight())},
        {actionObjAlignHCenter, SIGNAL(triggered()), canvas, SLOT(slotObjAlignHCenter())},
        {actionObjAlignVCenter, SIGNAL(triggered()), canvas, SLOT(slotObjAlignVCenter())},
        {fontChooser, SIGNAL(fontChanged(QFont)), editor, SLOT(slotFont(QFont))},
        {actionFontColor, SIGNAL(activated(QColor)), editor, SLOT(slotFontColor(QColor))},
        {actionLineColor, SIGNAL(activated(QColor)), editor, SLOT(slotLineColor(QColor))},
        {actionFillColor, SIGNAL(activated(QColor)), editor, SLOT(slotFillColor(QColor))},
        {lineStyleBox, SIGNAL(activated(QString)), editor, SLOT(slotLineStyle(QString))},
        {lineWidthBox, SIGNAL(valueChanged(int)), editor, SLOT(slotLineWidth(int))},
        {fillStyleBox, SIGNAL(activated(QString)), editor, SLOT(slotFillStyle(QString))},
    };
    // A diagram being destroyed has dropped its connections already.
    const bool diagramAlive = diagram->inherits("DDiagram");
    for (const Wire &w : wires) {
        // Null senders or receivers are skipped, so the table may name widgets that are not
        // present.
        if (!w.sender || !w.receiver)
            continue;
        if (!diagramAlive && (w.sender == diagram || w.receiver == diagram))
            continue;
        if (on) {
            // Qt::UniqueConnection is passed so that wiring the same editor again adds no second
            // connection and no slot fires twice per trigger.
            docframe::connectChecked(w.sender, w.signal, w.receiver, w.slot, Qt::UniqueConnection);
            // Senders are enabled when wired; unwiring leaves their enabled state as it is.
            if (auto *action = qobject_cast<QAction *>(w.sender))
                action->setEnabled(true);
            else if (auto *widget = qobject_cast<QWidget *>(w.sender))
                widget->setEnabled(true);
        } else {
            // Disconnect uses the same strings as connect, so each pair removed is one made above.
            QObject::disconnect(w.sender, w.signal, w.receiver, w.slot);
        }
    }
    // The tool-box twins follow their menu actions.
    for (PLWTabAction *tool : findChildren<PLWTabAction *>()) {
        QAction *twin = tool->syncAction();
        // A tool is enabled only while wiring and only when its sync action is enabled; tools are
        // never disabled here.
        if (on && twin && twin->isEnabled())
            tool->setEnabled(true);
    }
    // The property panel follows the pressed or drawn shape once it can.
    const bool panel = diagramAlive && propertyEditor && propertyEditor->metaObject()->indexOfSlot("slotSetProperties(QString,QObject*)") >= 0;
    if (on && panel)
        docframe::connectChecked(diagram, SIGNAL(signalObjectProperties(QString,QObject*)), propertyEditor,
                                 SLOT(slotSetProperties(QString,QObject*)), Qt::UniqueConnection);
    else if (panel)
        QObject::disconnect(diagram, SIGNAL(signalObjectProperties(QString,QObject*)), propertyEditor,
                            SLOT(slotSetProperties(QString,QObject*)));
    // The zoom box shows the canvas's zoom.
    if (zoomBox) {
        if (on) {
            // The box starts with the canvas's current zoom text.
            zoomBox->setEditText(canvas->getZoomText());
            connect(canvas, &DDiagramEditorCanvas::signalViewportChanged, zoomBox, [box = zoomBox, canvas] {
                // The box follows viewport changes but is left alone while it has focus, so text
                // being typed is not overwritten.
                if (box->currentText() != canvas->getZoomText() && !box->hasFocus())
                    box->setEditText(canvas->getZoomText());
            });
        } else {
            // A null slot drops every connection from that signal to zoomBox, including the
            // lambda, which has no slot name to give.
            disconnect(canvas, &DDiagramEditorCanvas::signalViewportChanged, zoomBox, nullptr);
        }
    }
}

void Schemawright::connectDiagramEditor(QWidget *editor)
{
    if (!editor || !editor->inherits("DDiagramEditor"))
        return;
    // The previous editor is unwired before the new one is wired, so commands never reach two
    // editors.
    disconnectDiagramEditor();
    wireDiagramEditor(editor, true);
    // Recorded only after wiring; disconnectDiagramEditor relies on this record to unwire later.
    diagramEditor = editor;
}

void Schemawright::disconnectDiagramEditor()
{
    if (diagramEditor)
        wireDiagramEditor(diagramEditor, false);
    diagramEditor = nullptr;
}
