#pragma once
// DEditorLink: what the diagram reaches of its open editor. The diagram
// editor hands one to its diagram when it opens (DDiagram::setEditorLink)
// and takes it back before it closes; with none, the diagram acts as if no
// editor were open, so it loads, saves and paints headless.

class DDiagramEditor;
class DDiagramEditorCanvas;
class DDiagramEditorScene;
class DObject;
class QGraphicsScene;
class QString;
class QWidget;

class DEditorLink
{
public:
    virtual ~DEditorLink();

    virtual DDiagramEditor *editor() = 0;
    // The canvas (null when the editor has none yet).
    virtual DDiagramEditorCanvas *canvas() = 0;
    // The canvas's viewport widget, or null.
    virtual QWidget *viewport() = 0;
    // The editor's scene, as the diagram's scene class and as a plain
    // graphics scene (the same object), or null.
    virtual DDiagramEditorScene *diagramScene() = 0;
    virtual QGraphicsScene *scene() = 0;
    // The canvas grows or shrinks its page grid to cover every object.
    virtual void ensurePages() = 0;
    // The canvas's count of selected objects.
    virtual int selectedCount() = 0;
    virtual void setSelectedCount(int count) = 0;
    // Brings object into view.
    virtual void gotoObject(DObject *object, bool select) = 0;

    // The canvas's zoom factor (diagram units times zoom are pixels).
    virtual double zoom();
    // Deselects every shape of the scene.
    virtual void unselectAll();
    // Adds every shape whose class is className (or, with inherits, derives
    // from it) to the selection, or hides / shows them. These act on the
    // scene; a canvas repaints what changed.
    virtual void selectByClass(const QString &className, bool inherits);
    virtual void hideByClass(const QString &className, bool inherits, bool hide);
};
