#include "Schemawright.h"
#include "ClassNames.h"
#include "DFChecks.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QThread>
#include <QToolButton>

#include "CommandWidgets.h"
#include "DDiagram.h"
#include "MVCEditor.h"
#include "PLWBrushStyleComboBox.h"
#include "PLWListBoxOutput.h"
#include "PLWPenStyleComboBox.h"
#include "PLWPropEditor.h"
#include "PLWTextEditorManager.h"
#include "PMModel.h"
#include "QTConnection.h"
#include "SQLConnection.h"
#include "TextEditorManager.h"
#include "WQOutput.h"

// The connections and enabled states of each kind of editor. An action's
// activated() of the old command surface is triggered() under Qt 6, and a
// combo box's textChanged(const QString&) is editTextChanged(const QString&).
//
// The editors answer the window's questions through their meta-object: the
// diagram editors by the getters getCanCut(), getCanCopy(), getCanPaste(),
// getHasSelection(bool) and getPageBreaks(), the SQL file editor by the
// properties "hasSelection", "readOnly", "cursorLine", "cursorColumn",
// "numRows", "numCols", "elapsedSeconds", "lineNumbers", "selectionMargin",
// "overwriteMode", "queryThread" and "transactionPending". An editor that
// lacks one answers false (or 0).

namespace {

const char *const Triggered = SIGNAL(triggered());
const char *const Toggled = SIGNAL(toggled(bool));

bool askBool(QObject *object, const char *getter)
{
    bool value = false;
    if (object && object->metaObject()->indexOfMethod(QByteArray(getter).append("()").constData()) >= 0)
        QMetaObject::invokeMethod(object, getter, Qt::DirectConnection, Q_RETURN_ARG(bool, value));
    return value;
}

bool askSelection(QObject *editor, bool several)
{
    bool value = false;
    if (editor && editor->metaObject()->indexOfMethod("getHasSelection(bool)") >= 0)
        QMetaObject::invokeMethod(editor, "getHasSelection", Qt::DirectConnection, Q_RETURN_ARG(bool, value),
                                  Q_ARG(bool, several));
    return value;
}

MVCModel *documentOf(QObject *editor)
{
    auto *mvc = qobject_cast<MVCEditor *>(editor);
    return mvc ? mvc->getMVCModel() : nullptr;
}

// The diagram editor's canvas (its getContainer()), a child widget.
QObject *canvasOf(QObject *editor)
{
    if (!editor)
        return nullptr;
    const QList<QObject *> children = editor->findChildren<QObject *>();
    for (QObject *child : children)
        if (classnames::inherits(child, "DDiagramEditorCanvas"))
            return child;
    return nullptr;
}

// The data-source connection of an SQL file: its project's.
SQLConnection *connectionOf(QObject *editor)
{
    MVCModel *file = documentOf(editor);
    return file ? qobject_cast<SQLConnection *>(file->getParent("SQLConnection")) : nullptr;
}

bool isConnected(SQLConnection *connection)
{
    return connection && connection->getConnection() && connection->getConnection()->getIsConnected();
}

void enable(std::initializer_list<QObject *> entries, bool on)
{
    for (QObject *entry : entries) {
        if (auto *action = qobject_cast<QAction *>(entry))
            action->setEnabled(on);
        else if (auto *widget = qobject_cast<QWidget *>(entry))
            widget->setEnabled(on);
    }
}

} // namespace

void Schemawright::connectWires(const QList<Wire> &wires)
{
    for (const Wire &w : wires)
        docframe::connectChecked(w.sender, w.signal, w.receiver, w.method);
}

void Schemawright::disconnectWires(const QList<Wire> &wires)
{
    // A connection that was never made (one end lacks it, or the document
    // is being destroyed) has nothing to undo.
    for (const Wire &w : wires) {
        if (!w.sender || !w.receiver)
            continue;
        const QByteArray signal = QMetaObject::normalizedSignature(w.signal + 1);
        const QByteArray method = QMetaObject::normalizedSignature(w.method + 1);
        if (w.sender->metaObject()->indexOfSignal(signal.constData()) >= 0
            && w.receiver->metaObject()->indexOfMethod(method.constData()) >= 0)
            QObject::disconnect(w.sender, w.signal, w.receiver, w.method);
    }
}

// --- conceptual diagram -------------------------------------------------------

QList<Schemawright::Wire> Schemawright::diagramWires(QObject *editor) const
{
    MVCModel *document = documentOf(editor);
    QObject *canvas = canvasOf(editor);
    const Schemawright *window = this;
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
        {zoomBox, SIGNAL(editTextChanged(const QString&)), editor, SLOT(slotZoom(const QString&))},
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
    };
}

void Schemawright::connectDiagramEditor(QObject *editor)
{
    if (auto *document = qobject_cast<MVCModelFile *>(documentOf(editor)))
        slotChangedModification(document->getModified());
    docframe::connectChecked(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotWindowDestroyed(QObject*)));
    connectWires(diagramWires(editor));

    const bool one = askSelection(editor, false);
    const bool two = askSelection(editor, true);
    enable({actionClose, actionCloseAll, actionSave, actionSaveAs, actionExportBitmap, actionExportSvg,
            actionExportHTML, actionPageSetup, actionPrint, actionPrintReport, actionHideLines, actionHideArcs,
            actionHideRectangles, actionHideEllipses, actionHideTexts, actionHideTitles, actionHideImages,
            actionSelectAll, actionSelectLines, actionSelectArcs, actionSelectRectangles, actionSelectEllipses,
            actionSelectTexts, actionSelectTitles, actionSelectImages, actionZoomIn, actionZoomOut, zoomBox,
            actionGrid, actionPageBreaks},
           true);
    actionCut->setEnabled(askBool(editor, "getCanCut"));
    actionCopy->setEnabled(askBool(editor, "getCanCopy"));
    actionPaste->setEnabled(askBool(editor, "getCanPaste"));
    enable({actionDelete, actionSelectNone, actionSymbolProperties, actionAdjustToText, actionAlignLeft,
            actionAlignHCenter, actionAlignRight, actionAlignTop, actionAlignVCenter, actionAlignBottom},
           one);
    enable({actionToFront, actionToBack, actionObjAlignLeft, actionObjAlignHCenter, actionObjAlignRight,
            actionObjAlignTop, actionObjAlignVCenter, actionObjAlignBottom},
           two);
    actionPageBreaks->setChecked(askBool(editor, "getPageBreaks"));
    // The tool twin of the arrow keeps its own state.
    enable({actionDrawArrow, actionDrawText, actionDrawTitle, actionDrawLine, actionDrawArc, actionDrawRectangle,
            actionDrawRectangleRound, actionDrawEllipse, actionDrawImage, toolText, toolTitle, toolLine, toolArc,
            toolRectangle, toolSquircle, toolEllipse, toolImage},
           true);
    enable({actionFontColor, fontColorButton, fontChooser, actionLineColor, lineColorButton, lineStyleBox,
            lineWidthBox, actionFillColor, fillColorButton, fillStyleBox},
           true);
}

void Schemawright::disconnectDiagramEditor(QObject *editor)
{
    disconnectWires(diagramWires(editor));
}

// --- logical model --------------------------------------------------------------

QList<Schemawright::Wire> Schemawright::logicalWires(QObject *editor) const
{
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
    connectDiagramEditor(editor);
    connectWires(logicalWires(editor));
    enable({actionDrawEntity, toolEntity, actionDrawRelationship, toolRelationship, actionDrawAssociation,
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
    auto *model = qobject_cast<PMModel *>(documentOf(editor));
    const Schemawright *window = this;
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
    auto *model = qobject_cast<PMModel *>(documentOf(editor));
    connectDiagramEditor(editor);
    connectWires(physicalWires(editor));

    enable({actionNewPMRule, toolPMRule, actionDrawTable, toolTable, actionDrawReference, toolReference,
            actionSelectTables, actionSelectReferences, actionHideTables, actionHideReferences, actionModelProperties,
            actionShowDependencies, actionValidate, actionCreateLogicalModel, actionDatabaseCreate,
            actionDatabaseReverse, actionImport},
           true);
    if (!model)
        return;
    enable({actionDrawView, toolView, actionSelectViews, actionHideViews}, model->getSupportsViews());
    enable({actionDrawTableDerived, toolTableDerived, actionDrawInherit, toolInherit, actionSelectTablesDerived,
            actionSelectInherits, actionHideTablesDerived, actionHideInherits},
           model->getSupportsInheritance());
    enable({actionNewPMDomain, toolPMDomain}, model->getSupportsDomains());
    enable({actionNewSequence, toolSequence}, model->getSupportsSequences());
    enable({actionNewProcedure, toolProcedure}, model->getSupportsProcedures());
    enable({actionNewTrigger, toolTrigger}, model->getSupportsTriggers());
    enable({actionNewFunction, toolFunction}, model->getSupportsFunctions());
}

void Schemawright::disconnectPMModelEditor(QObject *editor)
{
    disconnectDiagramEditor(editor);
    disconnectWires(physicalWires(editor));
}

// --- SQL file -------------------------------------------------------------------

QList<Schemawright::Wire> Schemawright::sqlFileWires(QObject *editor) const
{
    MVCModel *file = documentOf(editor);
    const Schemawright *window = this;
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

void Schemawright::connectSQLFileEditor(QObject *editor)
{
    fontChooser->setFont(PLWTextEditorManager::manager()->font());

    if (auto *file = qobject_cast<MVCModelFile *>(documentOf(editor)))
        slotChangedModification(file->getModified());
    slotElapsedSeconds(editor->property("elapsedSeconds").toDouble());
    slotNumRows(editor->property("numRows").toInt());
    slotNumCols(editor->property("numCols").toInt());
    slotChangedPosition(editor->property("cursorLine").toInt(), editor->property("cursorColumn").toInt());

    // The overwrite mode belongs to the window and carries over between editors.
    editor->setProperty("overwriteMode", labelOverwrite->text() == QLatin1String("OVR"));
    actionLineNumbers->setChecked(editor->property("lineNumbers").toBool());
    actionSelectionMargin->setChecked(editor->property("selectionMargin").toBool());

    SQLConnection *connection = connectionOf(editor);
    const bool connected = isConnected(connection);
    if (connected) {
        labelDataSource->setText(connection->getConnection()->getDSN());
        labelUser->setText(connection->getConnection()->getUID());
    }

    docframe::connectChecked(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotWindowDestroyed(QObject*)));
    connectWires(sqlFileWires(editor));

    const bool selection = editor->property("hasSelection").toBool();
    enable({actionClose, actionCloseAll, actionSave, actionSaveAs, actionInsertFile, actionPrint, actionPaste,
            actionSelectAll, actionIndent, actionUnindent, actionCompleteWord, actionInsertFileComment,
            actionInsertStatementComment, actionFind, actionFindNext, actionReplace, actionGotoLine,
            actionLineNumbers, actionSelectionMargin, fontChooser},
           true);
    enable({actionCut, actionCopy, actionDelete}, selection);

    if (!connected)
        return;
    enable({actionShowSchemas, actionShowTables, actionShowViews, actionShowColumns, actionShowIndexes,
            actionShowPrimaryKey, actionShowForeignKeys, actionShowSpecialColumns, actionShowProcedures,
            actionShowProcedureColumns, actionShowDataTypes, actionExecute, actionExecuteToFile},
           true);
    auto *thread = qobject_cast<QThread *>(editor->property("queryThread").value<QObject *>());
    const bool running = thread && thread->isRunning();
    enable({actionExecute, actionExecuteToFile}, !running);
    enable({actionStopQuery, actionExecuteNP, actionExecuteAll}, running);
    enable({actionCommit, actionRollback}, editor->property("transactionPending").toBool());
}

void Schemawright::disconnectSQLFileEditor(QObject *editor)
{
    disconnectWires(sqlFileWires(editor));
}
