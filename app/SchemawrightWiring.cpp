/*
 * Connects the window's actions, format widgets and status slots to whichever editor becomes
 * current, and disconnects them when it stops being current. Each kind of editor has a list of
 * Wire entries (sender, signal, receiver, method). The connect functions pass this list to
 * connectWires and then set enabled states through enableCommands; the disconnect functions
 * rebuild the same list for disconnectWires. A command whose receiver lacks the slot is not
 * connected but recorded in missingCommands, which enableCommands consults so the command stays
 * off. Logical and physical model editors first take all of the diagram wiring and then add their
 * own.
 */
#include "Schemawright.h"
#include "ClassNames.h"
#include "DFChecks.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QStatusBar>
#include <QThread>
#include <QToolButton>

#include "CommandWidgets.h"
#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "PLWBrushStyleComboBox.h"
#include "PLWFont.h"
#include "PLWListBoxOutput.h"
#include "PLWPenStyleComboBox.h"
#include "PLWPropEditor.h"
#include "PLWTextEditorManager.h"
#include "PMKinds.h"
#include "PMModel.h"
#include "QTConnection.h"
#include "SQLConnection.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SelectColorAction.h"
#include "TextEditorManager.h"
#include "WQOutput.h"

// The connections and enabled states of each kind of editor. An action's
// activated() of the old command surface is triggered() under Qt 6; the
// zoom box applies a zoom the user enters or picks (textActivated), not
// each keystroke.
//
// A command whose receiver lacks its slot (a command the editor does not
// offer yet) is left unconnected and stays disabled while that editor is
// current.

namespace {

// Signal strings as SIGNAL builds them, with the leading code character that connectWires and
// disconnectWires skip with +1.
const char *const Triggered = SIGNAL(triggered());
const char *const Toggled = SIGNAL(toggled(bool));

// The diagram editor's document.
DDiagram *diagramOf(QObject *editor)
{
    // Both helpers return null for an object that is not a DDiagramEditor, and the wires built
    // from them then have null ends.
    auto *diagramEditor = qobject_cast<DDiagramEditor *>(editor);
    return diagramEditor ? diagramEditor->getDDiagram() : nullptr;
}

DDiagramEditorCanvas *canvasOf(QObject *editor)
{
    auto *diagramEditor = qobject_cast<DDiagramEditor *>(editor);
    return diagramEditor ? diagramEditor->getContainer() : nullptr;
}

bool isConnected(SQLConnection *connection)
{
    // True only when there is an SQLConnection, it has an underlying connection, and that
    // connection reports being connected; a null at either level counts as not connected.
    return connection && connection->getConnection() && connection->getConnection()->getIsConnected();
}

} // namespace

void Schemawright::enableCommands(std::initializer_list<QObject *> entries, bool on)
{
    // An entry in missingCommands stays off whatever on says. An entry that is null or is neither
    // an action nor a widget is passed over.
    for (QObject *entry : entries) {
        const bool enabled = on && !missingCommands.contains(entry);
        if (auto *action = qobject_cast<QAction *>(entry))
            action->setEnabled(enabled);
        else if (auto *widget = qobject_cast<QWidget *>(entry))
            widget->setEnabled(enabled);
    }
}

void Schemawright::connectWires(const QList<Wire> &wires)
{
    // Besides actions, these widgets count as commands, so their slots are checked too. Signals
    // from editors and documents to the window are connected without the check.
    const QList<const QObject *> formatWidgets = {zoomBox, fontChooser, lineStyleBox, lineWidthBox, fillStyleBox};
    for (const Wire &w : wires) {
        const bool command = qobject_cast<const QAction *>(w.sender) || formatWidgets.contains(w.sender);
        // w.method + 1 drops SLOT's leading code character, so the receiver is asked with the bare
        // signature, for example slotCut(). A command wire with a null receiver bypasses this
        // check.
        if (command && w.receiver && !classnames::offers(w.receiver, w.method + 1)) {
            missingCommands.insert(w.sender);
            // The colour buttons apply their action's colour.
            if (w.sender == actionFontColor)
                missingCommands.insert(fontColorButton);
            else if (w.sender == actionLineColor)
                missingCommands.insert(lineColorButton);
            else if (w.sender == actionFillColor)
                missingCommands.insert(fillColorButton);
            // The missing command is left unconnected, and the remaining wires are still
            // processed.
            continue;
        }
        docframe::connectChecked(w.sender, w.signal, w.receiver, w.method);
    }
}

void Schemawright::disconnectWires(const QList<Wire> &wires)
{
    // A connection that was never made (one end lacks it, or the document
    // is being destroyed) has nothing to undo.
    for (const Wire &w : wires) {
        // A wire with a null end is skipped without any lookup.
        if (!w.sender || !w.receiver)
            continue;
        // The signal is normalized without its code character and looked up on the sender.
        // Disconnect is attempted only when the sender has the signal and the receiver offers the
        // slot, so command wires that connectWires skipped are not touched.
        const QByteArray signal = QMetaObject::normalizedSignature(w.signal + 1);
        if (w.sender->metaObject()->indexOfSignal(signal.constData()) >= 0
            && classnames::offers(w.receiver, w.method + 1))
            QObject::disconnect(w.sender, w.signal, w.receiver, w.method);
    }
}

// --- conceptual diagram -------------------------------------------------------

QList<Schemawright::Wire> Schemawright::diagramWires(QObject *editor) const
{
    // document and canvas come from the editor and are null for an object that is not a diagram
    // editor. The list is rebuilt the same way on disconnect, so connect and disconnect work on
    // identical wires.
    DDiagram *document = diagramOf(editor);
    DDiagramEditorCanvas *canvas = canvasOf(editor);
    const Schemawright *window = this;
    // Menu actions and their tool box twins for the same draw mode go to the same document slot.
    // Action wires whose receiver lacks the slot are dropped by connectWires.
    return {
        {document, SIGNAL(signalDelete(MVCEditor*)), window, SLOT(editorAboutToDelete(MVCEditor*))},
        {document, SIGNAL(signalChangedModification(bool)), window, SLOT(slotChangedModification(bool))},
        {editor, SIGNAL(signalChangedSelection(ub2)), window, SLOT(slotChangedSelection(ub2))},
        {actionExportBitmap, Triggered, editor, SLOT(slotExportBitmap())},
        {actionExportSvg, Triggered, editor, SLOT(slotExportSvg())},
        {actionExportHTML, Triggered, editor, SLOT(slotExportHTML())},
        {actionPageSetup, Triggered, editor, SLOT(slotPageSetup())},
        {actionPrint, Triggered, editor, SLOT(slotPrint())},
        {actionPrintReport, Triggered, editor, SLOT(slotPrintReport())},
        // Edit.
        {actionCut, Triggered, editor, SLOT(slotCut())},
        {actionCopy, Triggered, editor, SLOT(slotCopy())},
        {actionPaste, Triggered, editor, SLOT(slotPaste())},
        {actionDelete, Triggered, editor, SLOT(slotDel())},
        {actionSelectAll, Triggered, editor, SLOT(slotSelectAll())},
        {actionSelectNone, Triggered, editor, SLOT(slotSelectNone())},
        {actionSelectLines, Triggered, editor, SLOT(slotSelectLines())},
        {actionSelectArcs, Triggered, editor, SLOT(slotSelectArcs())},
        {actionSelectRectangles, Triggered, editor, SLOT(slotSelectRectangles())},
        {actionSelectEllipses, Triggered, editor, SLOT(slotSelectEllipses())},
        {actionSelectTexts, Triggered, editor, SLOT(slotSelectTexts())},
        {actionSelectTitles, Triggered, editor, SLOT(slotSelectTitles())},
        {actionSelectImages, Triggered, editor, SLOT(slotSelectImages())},
        {actionHideLines, Toggled, editor, SLOT(slotHideLines(bool))},
        {actionHideRectangles, Toggled, editor, SLOT(slotHideRectangles(bool))},
        {actionHideEllipses, Toggled, editor, SLOT(slotHideEllipses(bool))},
        {actionHideArcs, Toggled, editor, SLOT(slotHideArcs(bool))},
        {actionHideTexts, Toggled, editor, SLOT(slotHideTexts(bool))},
        {actionHideTitles, Toggled, editor, SLOT(slotHideTitles(bool))},
        {actionHideImages, Toggled, editor, SLOT(slotHideImages(bool))},
        {editor, SIGNAL(signalChangedCanCut(bool)), window, SLOT(slotChangedCanCut(bool))},
        {editor, SIGNAL(signalChangedCanCopy(bool)), window, SLOT(slotChangedCanCopy(bool))},
        {editor, SIGNAL(signalChangedCanPaste(bool)), window, SLOT(slotChangedCanPaste(bool))},
        // View.
        {actionZoomIn, Triggered, window, SLOT(slotZoomIn())},
        {actionZoomOut, Triggered, window, SLOT(slotZoomOut())},
        {zoomBox, SIGNAL(textActivated(const QString&)), editor, SLOT(slotZoom(const QString&))},
        {actionGrid, Triggered, editor, SLOT(slotGridProperties())},
        {actionPageBreaks, Triggered, editor, SLOT(slotTogglePageBreaks())},
        // Symbol and object alignment.
        {actionSymbolProperties, Triggered, editor, SLOT(slotSymbolProperties())},
        {actionAdjustToText, Triggered, editor, SLOT(slotAdjustToText())},
        {actionToFront, Triggered, editor, SLOT(slotToFront())},
        {actionToBack, Triggered, editor, SLOT(slotToBack())},
        {actionObjAlignTop, Triggered, canvas, SLOT(slotObjAlignTop())},
        {actionObjAlignBottom, Triggered, canvas, SLOT(slotObjAlignBottom())},
        {actionObjAlignRight, Triggered, canvas, SLOT(slotObjAlignRight())},
        {actionObjAlignLeft, Triggered, canvas, SLOT(slotObjAlignLeft())},
        {actionObjAlignHCenter, Triggered, canvas, SLOT(slotObjAlignHCenter())},
        {actionObjAlignVCenter, Triggered, canvas, SLOT(slotObjAlignVCenter())},
        // Draw modes, from the menu and from the tool box.
        {actionDrawArrow, Triggered, document, SLOT(slotSetDrawModeArrow())},
        {actionDrawText, Triggered, document, SLOT(slotSetDrawModeText())},
        {actionDrawTitle, Triggered, document, SLOT(slotSetDrawModeTitle())},
        {actionDrawLine, Triggered, document, SLOT(slotSetDrawModeLine())},
        {actionDrawArc, Triggered, document, SLOT(slotSetDrawModeArc())},
        {actionDrawRectangle, Triggered, document, SLOT(slotSetDrawModeRectangle())},
        {actionDrawRectangleRound, Triggered, document, SLOT(slotSetDrawModeRectangleRound())},
        {actionDrawEllipse, Triggered, document, SLOT(slotSetDrawModeEllipse())},
        {actionDrawImage, Triggered, document, SLOT(slotSetDrawModeImage())},
        {toolArrow, Triggered, document, SLOT(slotSetDrawModeArrow())},
        {toolText, Triggered, document, SLOT(slotSetDrawModeText())},
        {toolTitle, Triggered, document, SLOT(slotSetDrawModeTitle())},
        {toolLine, Triggered, document, SLOT(slotSetDrawModeLine())},
        {toolArc, Triggered, document, SLOT(slotSetDrawModeArc())},
        {toolRectangle, Triggered, document, SLOT(slotSetDrawModeRectangle())},
        {toolSquircle, Triggered, document, SLOT(slotSetDrawModeRectangleRound())},
        {toolEllipse, Triggered, document, SLOT(slotSetDrawModeEllipse())},
        {toolImage, Triggered, document, SLOT(slotSetDrawModeImage())},
        // Format of the selection.
        {fontChooser, SIGNAL(fontChanged(const QFont&)), editor, SLOT(slotFont(const QFont&))},
        {actionFontColor, SIGNAL(activated(const QColor&)), editor, SLOT(slotFontColor(const QColor&))},
        {actionLineColor, SIGNAL(activated(const QColor&)), editor, SLOT(slotLineColor(const QColor&))},
        {lineStyleBox, SIGNAL(activated(const QString&)), editor, SLOT(slotLineStyle(const QString&))},
        {lineWidthBox, SIGNAL(valueChanged(int)), editor, SLOT(slotLineWidth(int))},
        {actionFillColor, SIGNAL(activated(const QColor&)), editor, SLOT(slotFillColor(const QColor&))},
        {fillStyleBox, SIGNAL(activated(const QString&)), editor, SLOT(slotFillStyle(const QString&))},
        {document, SIGNAL(signalObjectProperties(QString,QObject*)), propertyEditor,
         SLOT(slotSetProperties(QString,QObject*))},
        {document, SIGNAL(signalSetArrawMode()), window, SLOT(slotSetArrowMode())},
        // The canvas's messages (what is under the pointer, printing, a
        // picture scaled to fit) reach the status bar.
        {canvas, SIGNAL(signalMessageStatus(QString)), statusBar(), SLOT(showMessage(QString))},
    };
}

void Schemawright::connectDiagramEditor(QObject *editor)
{
    // Precondition: editor is a DDiagramEditor, because the static cast does not check.
    auto *diagramEditor = static_cast<DDiagramEditor *>(editor);
    // The modification label is set from the document now, since the document's signal reports
    // only later changes.
    if (DDiagram *document = diagramEditor->getDDiagram())
        slotChangedModification(document->getModified());
    // UniqueConnection keeps repeated switches to the same editor from adding more destroyed
    // connections.
    docframe::connectChecked(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotWindowDestroyed(QObject*)),
                             Qt::UniqueConnection);
    connectWires(diagramWires(editor));
    // The zoom box shows the canvas's zoom, also after a wheel or a fit.
    if (DDiagramEditorCanvas *canvas = diagramEditor->getContainer()) {
        // The box starts at the canvas's zoom text.
        zoomBox->setEditText(canvas->getZoomText());
        // zoomBox is the context, so the lambda is dropped with the box. It rewrites the text only
        // when the text differs and the box has no focus, so a zoom the user is typing is not
        // overwritten.
        connect(canvas, &DDiagramEditorCanvas::signalViewportChanged, zoomBox, [box = zoomBox, canvas] {
            if (box->currentText() != canvas->getZoomText() && !box->hasFocus())
                box->setEditText(canvas->getZoomText());
        });
    }

    // The two selection queries gate separate groups below: the false result gates the delete,
    // properties and alignment group, and the true result gates front, back and object alignment.
    const bool one = diagramEditor->getHasSelection(false);
    const bool two = diagramEditor->getHasSelection(true);
    enableCommands({actionClose, actionCloseAll, actionSave, actionSaveAs, actionExportBitmap, actionExportSvg,
                    actionExportHTML, actionPageSetup, actionPrint, actionPrintReport, actionHideLines, actionHideArcs,
                    actionHideRectangles, actionHideEllipses, actionHideTexts, actionHideTitles, actionHideImages,
                    actionSelectAll, actionSelectLines, actionSelectArcs, actionSelectRectangles,
                    actionSelectEllipses, actionSelectTexts, actionSelectTitles, actionSelectImages, actionZoomIn,
                    actionZoomOut, zoomBox, actionGrid, actionPageBreaks},
                   true);
    // Cut, copy and paste start from the editor's current abilities; later changes arrive through
    // the can-cut, can-copy and can-paste wires.
    enableCommands({actionCut}, diagramEditor->getCanCut());
    enableCommands({actionCopy}, diagramEditor->getCanCopy());
    enableCommands({actionPaste}, diagramEditor->getCanPaste());
    enableCommands({actionDelete, actionSelectNone, actionSymbolProperties, actionAdjustToText, actionAlignLeft,
                    actionAlignHCenter, actionAlignRight, actionAlignTop, actionAlignVCenter, actionAlignBottom},
                   one);
    enableCommands({actionToFront, actionToBack, actionObjAlignLeft, actionObjAlignHCenter, actionObjAlignRight,
                    actionObjAlignTop, actionObjAlignVCenter, actionObjAlignBottom},
                   two);
    // The page-break check mark follows this editor's setting, not the previous editor's.
    actionPageBreaks->setChecked(diagramEditor->getPageBreaks());
    // The tool twin of the arrow keeps its own state.
    enableCommands({actionDrawArrow, actionDrawText, actionDrawTitle, actionDrawLine, actionDrawArc,
                    actionDrawRectangle, actionDrawRectangleRound, actionDrawEllipse, actionDrawImage, toolText,
                    toolTitle, toolLine, toolArc, toolRectangle, toolSquircle, toolEllipse, toolImage},
                   true);
    // Each colour button is listed with its action; connectWires marks both as missing together,
    // so they go off together.
    enableCommands({actionFontColor, fontColorButton, fontChooser, actionLineColor, lineColorButton, lineStyleBox,
                    lineWidthBox, actionFillColor, fillColorButton, fillStyleBox},
                   true);
}

void Schemawright::disconnectDiagramEditor(QObject *editor)
{
    // The list is rebuilt from the same editor, so it matches the one that was connected.
    disconnectWires(diagramWires(editor));
    if (DDiagramEditorCanvas *canvas = canvasOf(editor))
        disconnect(canvas, &DDiagramEditorCanvas::signalViewportChanged, zoomBox, nullptr);
}

// --- logical model --------------------------------------------------------------

QList<Schemawright::Wire> Schemawright::logicalWires(QObject *editor) const
{
    // Each logical draw or new command is wired twice, from the menu action and from its tool box
    // twin, to the same editor slot.
    return {
        {actionDrawEntity, Triggered, editor, SLOT(slotSetDrawModeEntity())},
        {toolEntity, Triggered, editor, SLOT(slotSetDrawModeEntity())},
        {actionDrawRelationship, Triggered, editor, SLOT(slotSetDrawModeRelationship())},
        {toolRelationship, Triggered, editor, SLOT(slotSetDrawModeRelationship())},
        {actionDrawAssociation, Triggered, editor, SLOT(slotSetDrawModeAssociation())},
        {toolAssociation, Triggered, editor, SLOT(slotSetDrawModeAssociation())},
        {actionDrawAssociationLink, Triggered, editor, SLOT(slotSetDrawModeAssociationLink())},
        {toolAssociationLink, Triggered, editor, SLOT(slotSetDrawModeAssociationLink())},
        {actionDrawInheritanceLink, Triggered, editor, SLOT(slotSetDrawModeInheritanceLink())},
        {toolInheritanceLink, Triggered, editor, SLOT(slotSetDrawModeInheritanceLink())},
        {actionNewLMRule, Triggered, editor, SLOT(slotNewRule())},
        {toolLMRule, Triggered, editor, SLOT(slotNewRule())},
        {actionNewLMDomain, Triggered, editor, SLOT(slotNewDomain())},
        {toolLMDomain, Triggered, editor, SLOT(slotNewDomain())},
        {actionNewDataItem, Triggered, editor, SLOT(slotNewDataItem())},
        {toolDataItem, Triggered, editor, SLOT(slotNewDataItem())},
        {actionSelectEntities, Triggered, editor, SLOT(slotSelectEntities())},
        {actionSelectRelationships, Triggered, editor, SLOT(slotSelectRelationships())},
        {actionSelectAssociations, Triggered, editor, SLOT(slotSelectAssociations())},
        {actionSelectAssociationLinks, Triggered, editor, SLOT(slotSelectAssociationLinks())},
        {actionSelectInheritanceLinks, Triggered, editor, SLOT(slotSelectInheritanceLinks())},
        {actionHideEntities, Toggled, editor, SLOT(slotHideEntities(bool))},
        {actionHideRelationships, Toggled, editor, SLOT(slotHideRelationships(bool))},
        {actionHideAssociations, Toggled, editor, SLOT(slotHideAssociations(bool))},
        {actionHideAssociationLinks, Toggled, editor, SLOT(slotHideAssociationLinks(bool))},
        {actionHideInheritanceLinks, Toggled, editor, SLOT(slotHideInheritanceLinks(bool))},
        {actionModelProperties, Triggered, editor, SLOT(slotProperties())},
    };
}

void Schemawright::connectLMModelEditor(QObject *editor)
{
    // The diagram wiring comes first, so the shared commands are set before the logical ones are
    // added; disconnectLMModelEditor undoes both in the same order.
    connectDiagramEditor(editor);
    connectWires(logicalWires(editor));
    enableCommands({actionDrawEntity, toolEntity, actionDrawRelationship, toolRelationship, actionDrawAssociation,
            toolAssociation, actionDrawAssociationLink, toolAssociationLink, actionDrawInheritanceLink,
            toolInheritanceLink, actionNewLMRule, toolLMRule, actionNewLMDomain, toolLMDomain, actionNewDataItem,
            toolDataItem, actionValidate, actionModelProperties, actionCreatePhysicalModel, actionSelectEntities,
            actionSelectRelationships, actionSelectAssociations, actionSelectAssociationLinks,
            actionSelectInheritanceLinks, actionHideEntities, actionHideRelationships, actionHideAssociations,
            actionHideAssociationLinks, actionHideInheritanceLinks},
           true);
}

void Schemawright::disconnectLMModelEditor(QObject *editor)
{
    disconnectDiagramEditor(editor);
    disconnectWires(logicalWires(editor));
}

// --- physical model -------------------------------------------------------------

QList<Schemawright::Wire> Schemawright::physicalWires(QObject *editor) const
{
    // Null unless the editor's document is a PMModel; the model-side wires then have a null
    // sender.
    auto *model = qobject_cast<PMModel *>(diagramOf(editor));
    const Schemawright *window = this;
    // The editor's reverse engineering and generation messages, and the model's import messages,
    // go to their own pages of the output, and the model's progress goes to the status bar.
    return {
        {editor, SIGNAL(signalMessageReverse(const QString&, const QString&)), output->pageReverse,
         SLOT(slotAppend(const QString&, const QString&))},
        {editor, SIGNAL(signalOutputReverseClear()), output->pageReverse, SLOT(slotClear())},
        {editor, SIGNAL(signalOutputReverseShow()), output, SLOT(slotShowPageReverse())},
        {editor, SIGNAL(signalMessageGeneration(const QString&, const QString&)), output->pageGeneration,
         SLOT(slotAppend(const QString&, const QString&))},
        {editor, SIGNAL(signalOutputGenerationClear()), output->pageGeneration, SLOT(slotClear())},
        {editor, SIGNAL(signalOutputGenerationShow()), output, SLOT(slotShowPageGeneration())},
        {model, SIGNAL(signalMessageImport(const QString&, const QString&)), output->pageImport,
         SLOT(slotAppend(const QString&, const QString&))},
        {model, SIGNAL(signalInitializeProgress(int)), window, SLOT(slotInitializeProgress(int))},
        {model, SIGNAL(signalUpdateProgress()), window, SLOT(slotUpdateProgress())},
        {model, SIGNAL(signalDoneProgress()), window, SLOT(slotDoneProgress())},
        {actionSelectTables, Triggered, editor, SLOT(slotSelectTables())},
        {actionSelectTablesDerived, Triggered, editor, SLOT(slotSelectTablesDerived())},
        {actionSelectViews, Triggered, editor, SLOT(slotSelectViews())},
        {actionSelectReferences, Triggered, editor, SLOT(slotSelectReferences())},
        {actionSelectInherits, Triggered, editor, SLOT(slotSelectInherits())},
        {actionHideTables, Toggled, editor, SLOT(slotHideTables(bool))},
        {actionHideTablesDerived, Toggled, editor, SLOT(slotHideTablesDerived(bool))},
        {actionHideViews, Toggled, editor, SLOT(slotHideViews(bool))},
        {actionHideReferences, Toggled, editor, SLOT(slotHideReferences(bool))},
        {actionHideInherits, Toggled, editor, SLOT(slotHideInherits(bool))},
        {actionDrawTable, Triggered, editor, SLOT(slotSetDrawModeTable())},
        {actionDrawTableDerived, Triggered, editor, SLOT(slotSetDrawModeTableDerived())},
        {actionDrawView, Triggered, editor, SLOT(slotSetDrawModeView())},
        {actionDrawReference, Triggered, editor, SLOT(slotSetDrawModeReference())},
        {actionDrawInherit, Triggered, editor, SLOT(slotSetDrawModeInherit())},
        {actionNewPMRule, Triggered, editor, SLOT(slotNewRule())},
        {actionNewPMDomain, Triggered, editor, SLOT(slotNewDomain())},
        {actionNewSequence, Triggered, editor, SLOT(slotNewSequence())},
        {actionNewProcedure, Triggered, editor, SLOT(slotNewProcedure())},
        {actionNewFunction, Triggered, editor, SLOT(slotNewFunction())},
        {actionNewTrigger, Triggered, editor, SLOT(slotNewTrigger())},
        {toolTable, Triggered, editor, SLOT(slotSetDrawModeTable())},
        {toolTableDerived, Triggered, editor, SLOT(slotSetDrawModeTableDerived())},
        {toolView, Triggered, editor, SLOT(slotSetDrawModeView())},
        {toolReference, Triggered, editor, SLOT(slotSetDrawModeReference())},
        {toolInherit, Triggered, editor, SLOT(slotSetDrawModeInherit())},
        {toolPMRule, Triggered, editor, SLOT(slotNewRule())},
        {toolPMDomain, Triggered, editor, SLOT(slotNewDomain())},
        {toolSequence, Triggered, editor, SLOT(slotNewSequence())},
        {toolProcedure, Triggered, editor, SLOT(slotNewProcedure())},
        {toolFunction, Triggered, editor, SLOT(slotNewFunction())},
        {toolTrigger, Triggered, editor, SLOT(slotNewTrigger())},
        {actionModelProperties, Triggered, editor, SLOT(slotProperties())},
        {actionShowDependencies, Triggered, editor, SLOT(slotShowDependencies())},
    };
}

void Schemawright::connectPMModelEditor(QObject *editor)
{
    // The model may be null, and then the create and reverse checks below yield false.
    auto *model = qobject_cast<PMModel *>(diagramOf(editor));
    connectDiagramEditor(editor);
    connectWires(physicalWires(editor));

    enableCommands({actionModelProperties, actionShowDependencies, actionValidate}, true);
    enableCommands({actionCreateLogicalModel}, true);
    // A service the model does not offer cannot run: its command stays off.
    enableCommands({actionDatabaseCreate}, model && classnames::offers(model, "getSQL()"));
    // Reverse engineering and the import act for models that read the
    // catalogue; Reverse Engineer is off while a run goes on.
    const bool reads = model && model->getReadsCatalogue();
    // For a model that reads the catalogue while a reverse run is going, Import is on and Reverse
    // Engineer is off.
    enableCommands({actionDatabaseReverse}, reads && !model->getReverseRunning());
    enableCommands({actionImport}, reads);
    // The dynamic property marks a model as already wired, so switching back to its editor does
    // not add a second running-state connection.
    if (reads && !model->property("swReverseWired").toBool()) {
        model->setProperty("swReverseWired", true);
        // actionDatabaseReverse is the context, and only the current editor's model may change the
        // action, so a run in a background model leaves it alone.
        connect(model, &PMModel::signalReverseRunning, actionDatabaseReverse, [this, model](bool running) {
            if (diagramOf(currentEditor) == model)
                actionDatabaseReverse->setEnabled(!running);
        });
    }
    // The commands of each kind are on where the model offers the kind (a
    // kind without its class is offered by none).
    using pmkinds::Kind;
    const struct {
        Kind kind;
        QList<QObject *> commands;
    } kindCommands[] = {
        {Kind::Table, {actionDrawTable, toolTable, actionSelectTables, actionHideTables}},
        {Kind::Reference, {actionDrawReference, toolReference, actionSelectReferences, actionHideReferences}},
        {Kind::View, {actionDrawView, toolView, actionSelectViews, actionHideViews}},
        {Kind::TableDerived, {actionDrawTableDerived, toolTableDerived, actionSelectTablesDerived, actionHideTablesDerived}},
        {Kind::Inherit, {actionDrawInherit, toolInherit, actionSelectInherits, actionHideInherits}},
        {Kind::Rule, {actionNewPMRule, toolPMRule}},
        {Kind::Domain, {actionNewPMDomain, toolPMDomain}},
        {Kind::Sequence, {actionNewSequence, toolSequence}},
        {Kind::Procedure, {actionNewProcedure, toolProcedure}},
        {Kind::Trigger, {actionNewTrigger, toolTrigger}},
        {Kind::Function, {actionNewFunction, toolFunction}},
    };
    // Every command of a kind follows pmkinds::offered for that kind, still subject to
    // missingCommands. For example, a model without sequences leaves New Sequence and its tool
    // off.
    for (const auto &[kind, commands] : kindCommands) {
        for (QObject *command : commands)
            enableCommands({command}, pmkinds::offered(model, kind));
    }
}

void Schemawright::disconnectPMModelEditor(QObject *editor)
{
    disconnectDiagramEditor(editor);
    disconnectWires(physicalWires(editor));
}

// --- SQL file -------------------------------------------------------------------

QList<Schemawright::Wire> Schemawright::sqlFileWires(QObject *editor) const
{
    // Precondition: editor is an SQLFileEditor, because the static cast does not check.
    SQLFile *file = static_cast<SQLFileEditor *>(editor)->getSQLFile();
    const Schemawright *window = this;
    // Run and listing commands go through the window's slots, which set the run state before
    // forwarding. Execute to file, NP and All go straight to the editor.
    return {
        {file, SIGNAL(signalChangedModification(bool)), window, SLOT(slotChangedModification(bool))},
        {file, SIGNAL(signalDelete(MVCEditor*)), window, SLOT(editorAboutToDelete(MVCEditor*))},
        {editor, SIGNAL(signalElapsedSeconds(double)), window, SLOT(slotElapsedSeconds(double))},
        {editor, SIGNAL(signalNumRows(int)), window, SLOT(slotNumRows(int))},
        {editor, SIGNAL(signalNumCols(int)), window, SLOT(slotNumCols(int))},
        {editor, SIGNAL(signalChangedPosition(int, int)), window, SLOT(slotChangedPosition(int, int))},
        {editor, SIGNAL(signalChangedOverwriteMode(bool)), window, SLOT(slotChangedOverwriteMode(bool))},
        {actionPrint, Triggered, editor, SLOT(slotPrint())},
        {actionInsertFile, Triggered, editor, SLOT(slotInsertFile())},
        {actionCut, Triggered, editor, SLOT(slotCut())},
        {actionCopy, Triggered, editor, SLOT(slotCopy())},
        {actionPaste, Triggered, editor, SLOT(slotPaste())},
        {actionDelete, Triggered, editor, SLOT(slotDelete())},
        {actionSelectAll, Triggered, editor, SLOT(slotSelectAll())},
        {actionIndent, Triggered, editor, SLOT(slotIndent())},
        {actionUnindent, Triggered, editor, SLOT(slotUnindent())},
        {actionCompleteWord, Triggered, editor, SLOT(slotCompleteWord())},
        {actionInsertFileComment, Triggered, editor, SLOT(slotInsertFileComment())},
        {actionInsertStatementComment, Triggered, editor, SLOT(slotInsertStatementComment())},
        // One can-copy signal drives both the cut and the copy state.
        {editor, SIGNAL(signalChangedCanCopy(bool)), window, SLOT(slotChangedCanCut(bool))},
        {editor, SIGNAL(signalChangedCanCopy(bool)), window, SLOT(slotChangedCanCopy(bool))},
        {actionFind, Triggered, editor, SLOT(slotFind())},
        {actionFindNext, Triggered, editor, SLOT(slotFindNext())},
        {actionReplace, Triggered, editor, SLOT(slotReplace())},
        {actionLineNumbers, Triggered, editor, SLOT(slotToggleLineNumbers())},
        {actionSelectionMargin, Triggered, editor, SLOT(slotToggleSelectionMargin())},
        {fontChooser, SIGNAL(fontChanged(const QFont&)), PLWTextEditorManager::manager(), SLOT(slotFont(const QFont&))},
        {actionShowSchemas, Triggered, window, SLOT(slotShowSchemas())},
        {actionShowTables, Triggered, window, SLOT(slotShowTables())},
        {actionShowViews, Triggered, window, SLOT(slotShowViews())},
        {actionShowColumns, Triggered, window, SLOT(slotShowColumns())},
        {actionShowIndexes, Triggered, window, SLOT(slotShowIndexes())},
        {actionShowPrimaryKey, Triggered, window, SLOT(slotShowPrimaryKey())},
        {actionShowForeignKeys, Triggered, window, SLOT(slotShowForeignKeys())},
        {actionShowSpecialColumns, Triggered, window, SLOT(slotShowSpecialColumns())},
        {actionShowProcedures, Triggered, window, SLOT(slotShowProcedures())},
        {actionShowProcedureColumns, Triggered, window, SLOT(slotShowProcedureColumns())},
        {actionShowDataTypes, Triggered, window, SLOT(slotShowDataTypes())},
        {actionConnect, Triggered, window, SLOT(slotConnectDataSource())},
        {actionDisconnect, Triggered, window, SLOT(slotDisconnectDataSource())},
        {actionExecute, Triggered, window, SLOT(slotExecute())},
        {actionExecuteToFile, Triggered, editor, SLOT(slotExecuteToFile())},
        {actionStopQuery, Triggered, window, SLOT(slotStopQuery())},
        {actionExecuteNP, Triggered, editor, SLOT(slotExecuteNP())},
        {actionExecuteAll, Triggered, editor, SLOT(slotExecuteAll())},
        {actionCommit, Triggered, window, SLOT(slotCommit())},
        {actionRollback, Triggered, window, SLOT(slotRollback())},
        {editor, SIGNAL(signalFinishedQuery(const QString&, const int)), window,
         SLOT(slotFinishedQuery(const QString&, const int))},
        {editor, SIGNAL(transactionStatusChanged()), window, SLOT(slotTransactionStatusChanged())},
    };
}

void Schemawright::connectSQLFileEditor(QObject *object)
{
    auto *editor = static_cast<SQLFileEditor *>(object);
    // The font box shows the shared text editor font; its wire changes the manager's font, not
    // this editor's alone.
    fontChooser->setFont(PLWTextEditorManager::manager()->font());

    // The status labels are filled from the editor now, since its signals report only later
    // changes.
    if (SQLFile *file = editor->getSQLFile())
        slotChangedModification(file->getModified());
    slotElapsedSeconds(editor->getElapsedSeconds());
    slotNumRows(editor->getNumRows());
    slotNumCols(editor->getNumCols());
    slotChangedPosition(editor->getCursorLine(), editor->getCursorColumn());

    // The overwrite mode belongs to the window and carries over between editors.
    editor->setOverwriteMode(labelOverwrite->text() == QLatin1String("OVR"));
    actionLineNumbers->setChecked(editor->getLineNumbers());
    actionSelectionMargin->setChecked(editor->getSelectionMargin());

    SQLConnection *connection = editor->getSQLConnection();
    // The data source and user labels are written only while connected.
    const bool connected = isConnected(connection);
    if (connected) {
        labelDataSource->setText(connection->getConnection()->getDSN());
        labelUser->setText(connection->getConnection()->getUID());
    }

    // UniqueConnection keeps repeated switches to the same editor from adding more destroyed
    // connections.
    docframe::connectChecked(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotWindowDestroyed(QObject*)),
                             Qt::UniqueConnection);
    connectWires(sqlFileWires(editor));

    enableCommands({actionClose, actionCloseAll, actionSave, actionSaveAs, actionInsertFile, actionPrint,
                    actionPaste, actionSelectAll, actionIndent, actionUnindent, actionCompleteWord,
                    actionInsertFileComment, actionInsertStatementComment, actionFind, actionFindNext,
                    actionReplace, actionGotoLine, actionLineNumbers, actionSelectionMargin, fontChooser},
                   true);
    // Cut, copy and delete follow the current selection; afterwards the editor's can-copy signal
    // drives cut and copy.
    enableCommands({actionCut, actionCopy, actionDelete}, editor->getHasSelection());
    // Connect needs a connection object that is not connected; Disconnect needs a live connection.
    enableCommands({actionConnect}, connection && connection->getConnection() && !connected);
    enableCommands({actionDisconnect}, connected);

    // Without a live connection, the listing, run and transaction commands keep whatever state
    // they already had.
    if (!connected)
        return;
    // The listings the data source answers; Stop where a statement can be stopped.
    for (const auto &[action, kind] : listingActions())
        enableCommands({action}, editor->getOffersListing(kind));
    // Mirrors the run state that slotExecute sets, so switching to an editor in mid-run shows the
    // same commands. For example, a running, stoppable statement gives Stop, NP and All on and
    // Execute off.
    const bool running = editor->getIsRunning();
    enableCommands({actionExecute, actionExecuteToFile}, !running);
    enableCommands({actionStopQuery}, running && editor->getCanStop());
    enableCommands({actionExecuteNP, actionExecuteAll}, running);
    // Commit and Rollback are on exactly while the editor has a transaction pending.
    enableCommands({actionCommit, actionRollback}, editor->getTransactionPending());
}

void Schemawright::disconnectSQLFileEditor(QObject *editor)
{
    // Only the wires are undone; the destroyed connection stays, kept single by UniqueConnection.
    disconnectWires(sqlFileWires(editor));
}
