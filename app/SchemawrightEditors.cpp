/*
 * Tracks the current editor, sorts it into one of four kinds and drives the main window's state
 * from that kind. kindOf matches the editor's class name against a table and then confirms the C++
 * type, so ofKind can cast to the concrete editor class, and the current* accessors are built on
 * ofKind. attachEditor and updateEditorActions both go through wireByKind, which runs the connect
 * or disconnect member for the kind and, when connecting, switches the Tools page.
 * updateEditorActions first resets the status labels and commands and then disconnects, so
 * slotReconnectEditor calls it before attachEditor to wire the editor again. The clipboard slots
 * combine each editor signal with the read-only state from readOnlyState.
 */
#include "Schemawright.h"
#include "ClassNames.h"
#include "DFChecks.h"

#include <QAction>
#include <QLabel>
#include <QToolBox>

#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "Logger.h"
#include "MVCEditor.h"
#include "MVCModel.h"
#include "PLWPropEditor.h"
#include "PMModel.h"
#include "QTODBCMessageOutput.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "WQOutput.h"

// The current editor: its kind, its attachment to the window and the state
// slots it feeds. The connection tables are in SchemawrightWiring.cpp.

namespace {

// Unknown covers an editor whose class name matches no entry, or whose type check fails; for it
// wireByKind only logs a warning.
enum class EditorKind { Unknown, Diagram, Logical, Physical, SQLFile };

// The kind is the editor's exact class name; the three diagram kinds are
// diagram editors, the SQL kind is the SQL file editor.
EditorKind kindOf(const QObject *editor)
{
    // The first entry whose name matches decides the result; if that entry's type check fails, the
    // result is Unknown and later entries are not tried.
    const struct {
        const char *className;
        EditorKind kind;
    } kinds[] = {{"DDiagramEditor", EditorKind::Diagram},
                 {"LMModelEditor", EditorKind::Logical},
                 {"PMModelEditor", EditorKind::Physical},
                 {"SQLFileEditor", EditorKind::SQLFile}};
    for (const auto &k : kinds) {
        if (!classnames::is(editor, k.className))
            continue;
        // The qobject_cast makes sure the name match is backed by the real type, so the
        // static_cast in ofKind only runs on an object of that class; for example, an
        // "LMModelEditor" that is not a DDiagramEditor yields Unknown.
        const bool typed = k.kind == EditorKind::SQLFile ? qobject_cast<const SQLFileEditor *>(editor) != nullptr
                                                         : qobject_cast<const DDiagramEditor *>(editor) != nullptr;
        return typed ? k.kind : EditorKind::Unknown;
    }
    return EditorKind::Unknown;
}

template<typename Editor>
Editor *ofKind(QWidget *editor, EditorKind kind)
{
    return kindOf(editor) == kind ? static_cast<Editor *>(editor) : nullptr;
}

} // namespace

// Logical and physical editors are also DDiagramEditor objects; only the kind tells them apart
// from the plain diagram editor.
DDiagramEditor *Schemawright::currentPMModelEditor() const
{
    return ofKind<DDiagramEditor>(currentEditor, EditorKind::Physical);
}

PMModel *Schemawright::currentPMModel() const
{
    DDiagramEditor *editor = currentPMModelEditor();
    // Returns null either when no physical editor is current or when its diagram is not a PMModel.
    return editor ? qobject_cast<PMModel *>(editor->getDDiagram()) : nullptr;
}

DDiagramEditor *Schemawright::currentDiagramEditor() const
{
    return ofKind<DDiagramEditor>(currentEditor, EditorKind::Diagram);
}

DDiagram *Schemawright::currentDiagram() const
{
    DDiagramEditor *editor = currentDiagramEditor();
    return editor ? editor->getDDiagram() : nullptr;
}

SQLFileEditor *Schemawright::currentSQLFileEditor() const
{
    return ofKind<SQLFileEditor>(currentEditor, EditorKind::SQLFile);
}

SQLFile *Schemawright::currentSQLFile() const
{
    SQLFileEditor *editor = currentSQLFileEditor();
    return editor ? editor->getSQLFile() : nullptr;
}

// A null editor is ignored; the connect step chosen for the kind does the actual wiring.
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
    // The Tools dock shows the page of the current editor's kind (pages in
    // the order conceptual, logical, physical).
    if (connect && toolBox) {
        // For example, a Logical editor selects page 1, while an SQL file editor gives -1 and
        // leaves the page unchanged.
        const int page = kind == EditorKind::Diagram ? 0 : kind == EditorKind::Logical ? 1
                         : kind == EditorKind::Physical                               ? 2
                                                                                      : -1;
        if (page >= 0)
            toolBox->setCurrentIndex(page);
    }
    // Each kind appears once in the table, so at most one step runs; Unknown matches nothing and
    // falls through to the warning.
    for (const auto &s : steps) {
        if (s.kind == kind) {
            (this->*(connect ? s.connect : s.disconnect))(editor);
            return;
        }
    }
    logger->warning("[%s][%d] Unknown MVCEditor type %s\n", __FILE__, __LINE__, editor->metaObject()->className());
}

// Status labels, counters and commands go back to idle values, so the next editor's signals fill
// them in fresh; with a null editor the property panel is cleared as well and nothing is
// disconnected.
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
    // This only disconnects, which is why slotReconnectEditor calls attachEditor right after it.
    wireByKind(editor, false);
}

// Walks up from the panel's object through getParent, so a panel that shows an object inside the
// editor's document also counts; the result is false when either side is null or has the wrong
// type.
bool Schemawright::panelShowsObjectOf(QWidget *editor) const
{
    auto *shown = qobject_cast<MVCModel *>(propertyEditor->getObject());
    auto *mvcEditor = qobject_cast<MVCEditor *>(editor);
    MVCModel *document = mvcEditor ? mvcEditor->getMVCModel() : nullptr;
    for (MVCModel *m = shown; m && document; m = m->getParent()) {
        if (m == document)
            return true;
    }
    return false;
}

namespace {

// The read-only state behind the clipboard slots; *known is false for an
// editor that has none (neither an SQL file editor nor a diagram editor).
bool readOnlyState(QWidget *editor, bool *known)
{
    *known = true;
    // The SQL test goes through kindOf, while the diagram test accepts any DDiagramEditor,
    // including logical and physical editors.
    if (kindOf(editor) == EditorKind::SQLFile)
        return static_cast<SQLFileEditor *>(editor)->getIsReadOnly();
    if (auto *diagramEditor = qobject_cast<DDiagramEditor *>(editor)) {
        DDiagram *diagram = diagramEditor->getDDiagram();
        // A diagram editor without a diagram counts as writable.
        return diagram && diagram->getIsReadOnly();
    }
    *known = false;
    // The true returned here is never used on its own, because every caller checks known first.
    return true;
}

} // namespace

void Schemawright::slotChangedCanCut(bool can)
{
    if (!currentEditor)
        return;
    bool known = false;
    const bool readOnly = readOnlyState(currentEditor, &known);
    // Cut and Delete need a known, writable editor and also the editor's own permission.
    enableCommands({actionCut, actionDelete}, known && !readOnly && can);
}

void Schemawright::slotChangedCanCopy(bool can)
{
    if (!currentEditor)
        return;
    bool known = false;
    // In a read-only editor Copy stays enabled even against the signal: known=true, readOnly=true,
    // can=false still enables it.
    const bool readOnly = readOnlyState(currentEditor, &known);
    // An editor of no known kind has no copy command behind the action.
    enableCommands({actionCopy}, known && (can || readOnly));
}

void Schemawright::slotChangedCanPaste(bool can)
{
    if (!currentEditor)
        return;
    bool known = false;
    const bool readOnly = readOnlyState(currentEditor, &known);
    // Paste follows the same rule as Cut.
    enableCommands({actionPaste}, known && !readOnly && can);
}

void Schemawright::slotChangedSelection(ub2 count)
{
    // For example, count 2 makes some and several true and disables Symbol Properties, while count
    // 1 enables the single-selection commands and refreshes the format bars.
    const bool some = count != 0;
    const bool several = count > 1;
    enableCommands({actionDelete, actionSelectNone, actionAdjustToText, actionAlignLeft, actionAlignHCenter,
                    actionAlignRight, actionAlignTop, actionAlignVCenter, actionAlignBottom},
                   some);
    // Select All stays enabled whatever the count.
    enableCommands({actionSelectAll}, true);
    enableCommands({actionSymbolProperties}, count == 1);
    enableCommands({actionToFront, actionToBack, actionObjAlignLeft, actionObjAlignHCenter, actionObjAlignRight,
                    actionObjAlignTop, actionObjAlignVCenter, actionObjAlignBottom},
                   several);
    // A null object makes showObjectFormat fall back to the current editor's document.
    if (count == 1)
        showObjectFormat(nullptr);
}

// Only models that inherit SQLConnection are connected; UniqueConnection keeps repeated calls for
// the same model to a single connection.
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
    // With no current editor there is nothing to reconnect.
    if (currentEditor) {
        updateEditorActions(currentEditor);
        attachEditor(currentEditor);
    }
}
