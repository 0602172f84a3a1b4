// The canvas's context menus (its own over empty space, and the selection
// menu a shape's menu takes in) and minimising or restoring shapes.

#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DObject.h"
#include "QtUndoManager.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

namespace {

// Builds an icon from two resource pictures named after the stem: for "Undo", ":/Undo16x16.png" is
// the normal state and ":/Undo16x16_inactive.png" the disabled one.
QIcon menuIcon(const char *stem)
{
    QIcon icon;
    icon.addPixmap(QPixmap(QStringLiteral(":/%116x16.png").arg(QLatin1String(stem))), QIcon::Normal);
    icon.addPixmap(QPixmap(QStringLiteral(":/%116x16_inactive.png").arg(QLatin1String(stem))), QIcon::Disabled);
    return icon;
}

} // namespace

// A new menu is built on each call and parented to the viewport. The arrange entries need the
// diagram's editor, and the six align entries appear only when at least two shapes are selected.
// With one selected shape and no editor, the menu comes back empty but not null.
QMenu *DDiagramEditorCanvas::getSelectionMenu()
{
    if (selectionCount <= 0 || !diagram)
        return nullptr;
    DDiagramEditor *editor = diagram->getDiagramEditor();
    auto *menu = new QMenu(viewport());
    if (editor) {
        menu->addAction(tr("Arrange to Front"), editor, &DDiagramEditor::slotToFront);
        menu->addAction(tr("Arrange to Back"), editor, &DDiagramEditor::slotToBack);
    }
    if (selectionCount > 1) {
        menu->addAction(tr("Align &Top"), this, &DDiagramEditorCanvas::slotObjAlignTop);
        menu->addAction(tr("Align &Bottom"), this, &DDiagramEditorCanvas::slotObjAlignBottom);
        menu->addAction(tr("Align &Left"), this, &DDiagramEditorCanvas::slotObjAlignLeft);
        menu->addAction(tr("Align &Right"), this, &DDiagramEditorCanvas::slotObjAlignRight);
        menu->addAction(tr("Align &VCenter"), this, &DDiagramEditorCanvas::slotObjAlignVCenter);
        menu->addAction(tr("Align &HCenter"), this, &DDiagramEditorCanvas::slotObjAlignHCenter);
    }
    return menu;
}

// Runs once: later calls return at the guard because contextMenu is already set. Without a diagram
// nothing is built, and getContextMenu then shows nothing.
void DDiagramEditorCanvas::buildContextMenu()
{
    if (contextMenu || !diagram)
        return;
    DDiagramEditor *editor = diagram->getDiagramEditor();
    contextMenu = new QMenu(this);
    QtUndoManager *undo = QtUndoManager::manager();
    // Undo and redo come from the shared undo manager, so their text and enabled state follow its
    // stack rather than the canvas's getCanUndo and getCanRedo, which always return false.
    QAction *undoAction = undo->createUndoAction(contextMenu);
    undoAction->setIcon(menuIcon("Undo"));
    undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction *redoAction = undo->createRedoAction(contextMenu);
    redoAction->setIcon(menuIcon("Redo"));
    redoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    undoAction->setShortcutContext(Qt::WidgetShortcut);
    redoAction->setShortcutContext(Qt::WidgetShortcut);
    // These actions are parented to the canvas, and their pointers are kept in the menu members
    // for updateContextMenu. Without an editor they are left unconnected, so choosing one does
    // nothing.
    auto command = [this, editor](const char *stem, const QString &text, const QKeySequence &key,
                                  void (DDiagramEditor::*slot)()) {
        auto *action = new QAction(menuIcon(stem), text, this);
        action->setShortcut(key);
        // Context-menu twins of the window's commands: the keys belong to the window.
        action->setShortcutContext(Qt::WidgetShortcut);
        if (editor)
            connect(action, &QAction::triggered, editor, slot);
        return action;
    };
    menuCut = command("Cut", tr("&Cut"), QKeySequence(Qt::CTRL | Qt::Key_X), &DDiagramEditor::slotCut);
    menuCopy = command("Copy", tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), &DDiagramEditor::slotCopy);
    menuPaste = command("Paste", tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), &DDiagramEditor::slotPaste);
    menuDelete = command("Delete", tr("&Delete"), QKeySequence(Qt::Key_Delete), &DDiagramEditor::slotDel);
    menuSelectAll = command("SelectAll", tr("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A),
                            &DDiagramEditor::slotSelectAll);
    menuSelectNone = command("SelectNone", tr("S&elect None"), QKeySequence(), &DDiagramEditor::slotSelectNone);
    // Minimize and restore are not kept in members, so updateContextMenu never disables them.
    auto *minimize = new QAction(tr("Minimize all..."), contextMenu);
    minimize->setStatusTip(tr("Minimize all objects in diagram"));
    connect(minimize, &QAction::triggered, this, &DDiagramEditorCanvas::slotMinimizeAll);
    auto *restore = new QAction(tr("Restore all..."), contextMenu);
    restore->setStatusTip(tr("Restore all minimized objects in diagram"));
    connect(restore, &QAction::triggered, this, &DDiagramEditorCanvas::slotRestoreAll);

    contextMenu->addAction(undoAction);
    contextMenu->addAction(redoAction);
    contextMenu->addSeparator();
    contextMenu->addActions({menuCut, menuCopy, menuPaste});
    contextMenu->addSeparator();
    contextMenu->addActions({menuSelectAll, menuSelectNone});
    contextMenu->addSeparator();
    contextMenu->addAction(menuDelete);
    contextMenu->addSeparator();
    contextMenu->addActions({minimize, restore});
    // Forces icons to show even where the platform or application hides icons in menus.
    for (QAction *action : contextMenu->actions())
        action->setIconVisibleInMenu(true);
}

// Does nothing without a built menu or an editor, so the entries keep their last states. Select
// All stays enabled, and Delete and Select None follow whether the editor has any selection.
void DDiagramEditorCanvas::updateContextMenu()
{
    DDiagramEditor *editor = diagram ? diagram->getDiagramEditor() : nullptr;
    if (!contextMenu || !editor)
        return;
    menuCut->setEnabled(editor->getCanCut());
    menuCopy->setEnabled(editor->getCanCopy());
    menuPaste->setEnabled(editor->getCanPaste());
    menuDelete->setEnabled(editor->getHasSelection(false));
    menuSelectAll->setEnabled(true);
    menuSelectNone->setEnabled(editor->getHasSelection(false));
}

// The enabled states are refreshed before every showing, and exec blocks until the menu closes.
void DDiagramEditorCanvas::getContextMenu(const QPoint &globalPosition)
{
    buildContextMenu();
    if (!contextMenu)
        return;
    updateContextMenu();
    contextMenu->exec(globalPosition);
}

// --- minimise and restore ---

void DDiagramEditorCanvas::minimizeAll(bool on)
{
    if (!diagram)
        return;
    // With no selection every shape changes; with, say, 3 of 10 shapes selected, only those 3
    // change.
    const bool all = selectionCount <= 0;
    for (DObject *shape : shapes()) {
        if (!all && !shape->isSelected())
            continue;
        shape->setMinimized(on);
        // Refits each shape to its text right after the minimised state changes, so its size
        // matches the new state.
        shape->doAdjustToText();
    }
    // The diagram is marked modified even when it has no shapes, and no undo step is recorded.
    diagram->setModified(true);
    repaint();
}

void DDiagramEditorCanvas::slotMinimizeAll() { minimizeAll(true); }
void DDiagramEditorCanvas::slotRestoreAll() { minimizeAll(false); }
