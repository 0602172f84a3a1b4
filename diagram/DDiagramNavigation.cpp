// Opening a diagram in its editor, the search in a loaded diagram, the
// property dialogs of its shapes and the go-to slots of output messages.

#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DObject.h"
#include "MVCControllerListView.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

// Focuses the editor if one is already open. Otherwise it builds a new editor under
// getEditorParent(). If the diagram opens with its editor and has a file name but is not loaded
// yet, it loads that file first. It then sizes the canvas and its pages and shows the editor
// according to the kind of parent. Both paths return true.
bool DDiagram::slotOpenEditor()
{
    if (MVCEditor *open = getEditor()) {
        open->setFocus();
        return true;
    }
    QWidget *parent = getEditorParent();
    DDiagramEditor *editor = createEditor(parent);
    // The load runs before the canvas sizing below, so setSize and ensurePages work on the loaded
    // objects.
    if (getOpenWithEditor() && !getFileName().isEmpty() && !getIsLoaded())
        slotOpen(getFileName());
    if (DDiagramEditorCanvas *canvas = editor->getContainer()) {
        canvas->setSize();
        canvas->ensurePages();
    }
    // An MDI parent gets a sub-window, a tab parent gets a tab named after the diagram ("Untitled"
    // when the name is empty), and any other parent just shows the editor maximized.
    if (auto *area = qobject_cast<QMdiArea *>(parent)) {
        // The editor's size is set to half the area before it is added, then the sub-window is
        // maximized.
        editor->resize(qRound(area->width() / 2.0), qRound(area->height() / 2.0));
        QMdiSubWindow *window = area->addSubWindow(editor);
        window->showMaximized();
    } else if (auto *tabs = qobject_cast<QTabWidget *>(parent)) {
        tabs->addTab(editor, getName().isEmpty() ? tr("Untitled") : getName());
        tabs->setCurrentWidget(editor);
        editor->showMaximized();
    } else {
        editor->showMaximized();
    }
    editor->setFocus();
    return true;
}

DDiagramEditor *DDiagram::createEditor(QWidget *parent)
{
    return new DDiagramEditor(this, parent, nullptr, {});
}

// Reports matches in the diagram's name and comment, then recurses into each child model except
// handles. A path item is pushed before each child's search and popped after it, so path has the
// same length on every iteration. position counts only non-handle children: children A, a handle,
// then B get positions 0 and 1.
void DDiagram::doFindLoaded(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path, const QString &text)
{
    if (getName().contains(text))
        messageFind(path, getIcon(), getName());
    if (getComment().contains(text))
        messageFind(path, getIcon(), getComment());
    int position = 0;
    for (MVCModel *child : getModels(QString(), QString(), QString(), -1)) {
        // Handles are the shapes' grips, not objects a user looks for.
        if (child->inherits("DHandle"))
            continue;
        path.append(PLWObjectPathItem(type, child, QLatin1String(child->metaObject()->className()), child->getName(),
                                      position++));
        child->doFind(type, path, text);
        path.removeLast();
    }
}

// Validation of a loaded diagram does nothing here.
void DDiagram::doValidateLoaded(PLWObjectPathItem::enumValueTypes, PLWObjectPathList) {}

// The dialog's Apply and OK mark the diagram modified; Cancel does not.
void DDiagram::slotSymbolProperties()
{
    // Only the first selected shape in getObjects() order gets its properties opened; with no
    // selection nothing happens.
    for (DObject *shape : getObjects()) {
        if (shape->isSelected()) {
            shape->slotProperties(nullptr);
            return;
        }
    }
}

// Opens the properties of the shape whose list-view item is item; a null item or no match does
// nothing.
void DDiagram::gotoObjectProperties(MVCControllerListViewItem *item)
{
    if (!item)
        return;
    for (DObject *shape : getObjects()) {
        if (shape->MVCModel::getListViewItem() == item) {
            shape->slotProperties(nullptr);
            return;
        }
    }
}

// The editor is opened or focused before the base class resolves the path, so the target is shown
// in an editor, then the canvas is repainted.
void DDiagram::slotGoTo(PLWObjectPathList path, unsigned int index)
{
    slotOpenEditor();
    MVCModelFile::slotGoTo(path, index);
    repaintCanvas();
}

void DDiagram::slotGoToView(PLWObjectPathList path, unsigned int index)
{
    slotOpenEditor();
    // When index lies past the end of path, the diagram's own properties open instead of a view.
    if (index < unsigned(path.size())) {
        MVCModelFile::slotGoToView(path, index);
        repaintCanvas();
    } else {
        slotProperties(nullptr);
    }
}
