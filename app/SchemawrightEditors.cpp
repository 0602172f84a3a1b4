#include "Schemawright.h"
#include "ClassNames.h"
#include "DFChecks.h"

#include <QAction>
#include <QLabel>

#include "DDiagram.h"
#include "Logger.h"
#include "MVCEditor.h"
#include "MVCModel.h"
#include "PLWPropEditor.h"
#include "PMModel.h"
#include "QTODBCMessageOutput.h"
#include "WQOutput.h"

// The current editor: its kind, its attachment to the window and the state
// slots it feeds. The connection tables are in SchemawrightWiring.cpp.

namespace {

enum class EditorKind { Unknown, Diagram, Logical, Physical, SQLFile };

// The kind is the editor's exact class name.
EditorKind kindOf(const QObject *editor)
{
    const struct {
        const char *className;
        EditorKind kind;
    } kinds[] = {{"DDiagramEditor", EditorKind::Diagram},
                 {"LMModelEditor", EditorKind::Logical},
                 {"PMModelEditor", EditorKind::Physical},
                 {"SQLFileEditor", EditorKind::SQLFile}};
    for (const auto &k : kinds)
        if (classnames::is(editor, k.className))
            return k.kind;
    return EditorKind::Unknown;
}

MVCEditor *ofClass(QWidget *editor, const char *className)
{
    return classnames::is(editor, className) ? qobject_cast<MVCEditor *>(editor) : nullptr;
}

} // namespace

MVCEditor *Schemawright::currentPMModelEditor() const
{
    return ofClass(currentEditor, "PMModelEditor");
}

PMModel *Schemawright::currentPMModel() const
{
    MVCEditor *editor = currentPMModelEditor();
    return editor ? qobject_cast<PMModel *>(editor->getMVCModel()) : nullptr;
}

MVCEditor *Schemawright::currentDiagramEditor() const
{
    return ofClass(currentEditor, "DDiagramEditor");
}

DDiagram *Schemawright::currentDiagram() const
{
    MVCEditor *editor = currentDiagramEditor();
    return editor ? qobject_cast<DDiagram *>(editor->getMVCModel()) : nullptr;
}

MVCEditor *Schemawright::currentSQLFileEditor() const
{
    return ofClass(currentEditor, "SQLFileEditor");
}

MVCModelFile *Schemawright::currentSQLFile() const
{
    MVCEditor *editor = currentSQLFileEditor();
    return editor ? qobject_cast<MVCModelFile *>(editor->getMVCModel()) : nullptr;
}

void Schemawright::attachEditor(QWidget *editor)
{
    if (editor)
        wireByKind(editor, true);
}

void Schemawright::wireByKind(QWidget *editor, bool connect)
{
    using Step = void (Schemawright::*)(QObject *);
    const struct {
        EditorKind kind;
        Step connect, disconnect;
    } steps[] = {{EditorKind::Diagram, &Schemawright::connectDiagramEditor, &Schemawright::disconnectDiagramEditor},
                 {EditorKind::Logical, &Schemawright::connectLMModelEditor, &Schemawright::disconnectLMModelEditor},
                 {EditorKind::Physical, &Schemawright::connectPMModelEditor, &Schemawright::disconnectPMModelEditor},
                 {EditorKind::SQLFile, &Schemawright::connectSQLFileEditor, &Schemawright::disconnectSQLFileEditor}};
    const EditorKind kind = kindOf(editor);
    for (const auto &s : steps) {
        if (s.kind == kind) {
            (this->*(connect ? s.connect : s.disconnect))(editor);
            return;
        }
    }
    logger->warning("[%s][%d] Unknown MVCEditor type %s\n", __FILE__, __LINE__, editor->metaObject()->className());
}

void Schemawright::updateEditorActions(QWidget *editor)
{
    labelDataSource->clear();
    labelUser->clear();
    slotChangedModification(false);
    slotElapsedSeconds(0.0);
    slotNumRows(0);
    slotNumCols(0);
    slotChangedPosition(0, 0);
    disableEditorCommands();
    if (!editor) {
        propertyEditor->doClear(true);
        return;
    }
    wireByKind(editor, false);
}

namespace {

// The read-only state behind the clipboard slots: false when the editor
// is of no kind that has one.
bool readOnlyState(QWidget *editor, bool *known)
{
    *known = true;
    if (classnames::is(editor, "SQLFileEditor"))
        return editor->property("readOnly").toBool();
    if (classnames::inherits(editor, "DDiagramEditor")) {
        auto *mvc = qobject_cast<MVCEditor *>(editor);
        auto *diagram = mvc ? qobject_cast<DDiagram *>(mvc->getMVCModel()) : nullptr;
        return diagram && diagram->getIsReadOnly();
    }
    *known = false;
    return true;
}

} // namespace

void Schemawright::slotChangedCanCut(bool can)
{
    if (!currentEditor)
        return;
    bool known = false;
    const bool readOnly = readOnlyState(currentEditor, &known);
    const bool on = known && !readOnly && can;
    actionCut->setEnabled(on);
    actionDelete->setEnabled(on);
}

void Schemawright::slotChangedCanCopy(bool can)
{
    if (!currentEditor)
        return;
    bool known = false;
    const bool readOnly = readOnlyState(currentEditor, &known);
    actionCopy->setEnabled(can || readOnly);
}

void Schemawright::slotChangedCanPaste(bool can)
{
    if (!currentEditor)
        return;
    bool known = false;
    const bool readOnly = readOnlyState(currentEditor, &known);
    actionPaste->setEnabled(known && !readOnly && can);
}

void Schemawright::slotChangedSelection(ub2 count)
{
    const bool some = count != 0;
    const bool several = count > 1;
    actionDelete->setEnabled(some);
    actionSelectNone->setEnabled(some);
    actionSelectAll->setEnabled(true);
    actionSymbolProperties->setEnabled(count == 1);
    actionAdjustToText->setEnabled(some);
    for (QAction *a : {actionToFront, actionToBack, actionObjAlignLeft, actionObjAlignHCenter, actionObjAlignRight,
                       actionObjAlignTop, actionObjAlignVCenter, actionObjAlignBottom})
        a->setEnabled(several);
    for (QAction *a : {actionAlignLeft, actionAlignHCenter, actionAlignRight, actionAlignTop, actionAlignVCenter,
                       actionAlignBottom})
        a->setEnabled(some);
    if (count == 1)
        showObjectFormat(nullptr);
}

void Schemawright::slotCreated(MVCModel *model)
{
    // A project's connection errors go to the output's "ODBC" page, directly,
    // so that the error is read while the connection still holds it.
    if (model && model->inherits("SQLConnection"))
        docframe::connectChecked(model, SIGNAL(errorMessage(const QSqlError*)), output->pageODBC, SLOT(slotMessage(const QSqlError*)),
                                 Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
}

void Schemawright::slotReconnectEditor()
{
    if (currentEditor) {
        updateEditorActions(currentEditor);
        attachEditor(currentEditor);
    }
}
