/*
 * Builds the editor window for one diagram. A grid layout puts a horizontal ruler above and a
 * vertical ruler to the left of a canvas that views the editor's own scene. Command slots pass
 * document commands to the diagram and view commands to the canvas. The diagram is held through a
 * QPointer and reaches back into this editor only through the EditorLink handed to it in the
 * constructor. The destructor and slotRemove each take that link back only while it is still the
 * diagram's current one. The canvas's cut, copy and selection signals, and the diagram's paste
 * signal, are relayed as this editor's own, while the diagram's modification signal refreshes the
 * title.
 */
#include "DDiagramEditor.h"

#include "DDiagram.h"
#include "DDiagramEditorScene.h"
#include "DEditorLink.h"
#include "DObject.h"
#include "DPropGrid.h"
#include "PLWBrushStyleComboBox.h"
#include "PLWPenStyleComboBox.h"
#include "PLWPropDialog.h"
#include "PLWRuler.h"
#include "QzPageSetupDialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QPrinter>
#include <QScrollBar>

namespace {

// What the diagram reaches of its open editor.
class EditorLink : public DEditorLink
{
public:
    // The editor is held through a QPointer, so once it is destroyed every accessor answers null,
    // zero selected shapes or zoom 1.0, and every command does nothing, instead of reaching a
    // deleted widget.
    explicit EditorLink(DDiagramEditor *editor) : owner(editor) {}
    DDiagramEditor *editor() override { return owner; }
    // This is the DDiagramEditorCanvas from getContainer(), and viewport() below is that view's
    // viewport widget, the same widget that getCanvas() on the editor returns.
    DDiagramEditorCanvas *canvas() override { return owner ? owner->getContainer() : nullptr; }
    QWidget *viewport() override { return canvas() ? canvas()->viewport() : nullptr; }
    DDiagramEditorScene *diagramScene() override { return owner ? owner->getScene() : nullptr; }
    QGraphicsScene *scene() override { return diagramScene(); }
    void ensurePages() override
    {
        if (DDiagramEditorCanvas *c = canvas())
            c->ensurePages();
    }
    int selectedCount() override { return canvas() ? canvas()->getSelectionCount() : 0; }
    void setSelectedCount(int count) override
    {
        if (DDiagramEditorCanvas *c = canvas())
            c->setSelectionCount(count);
    }
    void gotoObject(DObject *object, bool select) override
    {
        if (DDiagramEditorCanvas *c = canvas())
            c->gotoObject(object, select);
    }
    double zoom() override { return canvas() ? canvas()->getZoom() : 1.0; }
    void unselectAll() override
    {
        if (DDiagramEditorCanvas *c = canvas())
            c->unselectAll();
    }
    // inherits chooses a match on the class or any subclass of it over an exact match on the class
    // name; both are run by the canvas.
    void selectByClass(const QString &className, bool inherits) override
    {
        if (DDiagramEditorCanvas *c = canvas()) {
            if (inherits)
                c->doSelectByInherits(className);
            else
                c->doSelectByClassName(className);
        }
    }
    // hide true hides and false shows the matching shapes, using the same two match rules as
    // selectByClass.
    void hideByClass(const QString &className, bool inherits, bool hide) override
    {
        if (DDiagramEditorCanvas *c = canvas()) {
            if (inherits)
                c->doHideByInherits(className, hide);
            else
                c->doHideByClassName(className, hide);
        }
    }

private:
    QPointer<DDiagramEditor> owner;
};

} // namespace

// Connections to the diagram are made only for a non-null diagram; the layout, rulers, scene and
// canvas are built either way, so an editor without a diagram still shows a canvas.
DDiagramEditor::DDiagramEditor(DDiagram *diagram, QWidget *parent, const char *name, Qt::WindowFlags flags)
    : MVCEditor(diagram, parent, name, flags), diagram(diagram)
{
    if (diagram) {
        // signalRemove lets the diagram detach this editor while both still exist; see slotRemove.
        connect(diagram, &DDiagram::signalRemove, this, &DDiagramEditor::slotRemove);
        connect(diagram, &MVCModelFile::signalChangedCanPaste, this, &DDiagramEditor::signalChangedCanPaste);
        setWindowIcon(diagram->getIcon());
        updateTitle();
        // The "* " mark follows the diagram's modified state.
        connect(diagram, &MVCModelFile::signalChangedModification, this, &DDiagramEditor::updateTitle);
    }
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    hRuler = new PLWRuler(this, PLWRuler::Horizontal, 5, 2);
    vRuler = new PLWRuler(this, PLWRuler::Vertical, 5, 2);
    // The scene exists before the canvas that is constructed over it, and the destructor deletes
    // them in the reverse order.
    scene = new DDiagramEditorScene(this);
    canvas = new DDiagramEditorCanvas(diagram, scene, this);
    // Attaching a ruler applies the current zoom and border to it and sets its offset from the
    // matching scroll bar (see setHRuler).
    canvas->setHRuler(hRuler);
    canvas->setVRuler(vRuler);
    connect(canvas, &DDiagramEditorCanvas::signalChangedCanCut, this, &DDiagramEditor::signalChangedCanCut);
    connect(canvas, &DDiagramEditorCanvas::signalChangedCanCopy, this, &DDiagramEditor::signalChangedCanCopy);
    connect(canvas, &DDiagramEditorCanvas::signalChangedSelection, this, &DDiagramEditor::signalChangedSelection);
    // Cell (0,0) stays empty, so each ruler lines up with the canvas's left or top edge.
    layout->addWidget(hRuler, 0, 1);
    layout->addWidget(vRuler, 1, 0);
    layout->addWidget(canvas, 1, 1);
    // Focus given to the editor goes on to the canvas, and the canvas is in turn the focus proxy
    // of its own viewport.
    setFocusProxy(canvas);
    resize(100, 100);
    if (diagram) {
        // The link is handed over only after the canvas and scene exist, because its accessors
        // reach them through getContainer() and getScene().
        link = new EditorLink(this);
        diagram->setEditorLink(link);
        diagram->setActiveView(this);
    }
    canvas->setFocus();
}

// The order matters. The link is withdrawn from the diagram and deleted first, so the diagram no
// longer reaches this editor through it. Then the canvas and then the scene are deleted. The
// diagram is cleared last.
DDiagramEditor::~DDiagramEditor()
{
    if (diagram && diagram->getEditorLink() == link)
        diagram->setEditorLink(nullptr);
    delete link;
    link = nullptr;
    // The canvas goes before its scene.
    delete canvas;
    canvas = nullptr;
    delete scene;
    scene = nullptr;
    // The QPointer is copied to a plain pointer and cleared before doDisconnect runs, so if
    // doDisconnect calls back into this editor, for example slotRemove, that code finds no
    // diagram.
    if (DDiagram *attached = diagram.data()) {
        diagram = nullptr;
        attached->doDisconnect();
    }
}

void DDiagramEditor::closeEvent(QCloseEvent *event)
{
    // The diagram decides (it may ask to save) and deletes this editor, queued,
    // so the editor is never deleted inside its own event handler.
    MVCEditor::closeEvent(event);
}

// Without a diagram the title is left as it was.
void DDiagramEditor::updateTitle()
{
    if (diagram)
        setWindowTitle((diagram->getModified() ? QStringLiteral("* ") : QString()) + diagram->getFileName());
}

// --- getters ---

void DDiagramEditor::setAlign(int align)
{
    // The value is stored by the diagram for its selection; getAlign reads it back and answers 0
    // when there is no diagram.
    if (diagram)
        diagram->setAlignSelected(align);
}

DDiagramEditorCanvas *DDiagramEditor::getContainer() { return canvas; }
QWidget *DDiagramEditor::getCanvas() { return canvas ? canvas->viewport() : nullptr; }
DDiagram *DDiagramEditor::getDDiagram() { return diagram; }
DDiagramEditorScene *DDiagramEditor::getScene() { return scene; }
// This editor offers no undo or redo: both answer false whatever the state.
bool DDiagramEditor::getCanUndo() { return false; }
bool DDiagramEditor::getCanRedo() { return false; }
bool DDiagramEditor::getCanCut() { return canvas && canvas->getCanCut(); }
bool DDiagramEditor::getCanCopy() { return canvas && canvas->getCanCopy(); }
// Nothing can be pasted until the diagram has a clipboard.
bool DDiagramEditor::getCanPaste() { return false; }
// several asks for two or more selected shapes; otherwise one is enough. See
// DDiagramEditorCanvas::getHasSelection.
bool DDiagramEditor::getHasSelection(bool several) { return canvas && canvas->getHasSelection(several); }
bool DDiagramEditor::getGrid() { return canvas && canvas->getGrid(); }
bool DDiagramEditor::getPageBreaks() { return canvas && canvas->getPageBreaks(); }
int DDiagramEditor::getAlign() { return diagram ? diagram->getAlignSelected() : 0; }

// --- commands ---

void DDiagramEditor::slotDel()
{
    if (!diagram)
        return;
    diagram->slotSetDrawModeArrow();
    diagram->doDelete();
}

void DDiagramEditor::slotSelectAll()
{
    if (canvas)
        canvas->selectAll();
}

void DDiagramEditor::slotSelectNone()
{
    if (canvas)
        canvas->unselectAll();
}

// Selecting and hiding by kind: the diagram's own commands.
#define SW_SELECT_HIDE(Kind)                                                                                    \
    void DDiagramEditor::slotSelect##Kind()                                                                   \
    {                                                                                                         \
        if (diagram)                                                                                          \
            diagram->doSelect##Kind();                                                                        \
    }                                                                                                         \
    void DDiagramEditor::slotHide##Kind(bool hide)                                                            \
    {                                                                                                         \
        if (diagram)                                                                                          \
            diagram->doHide##Kind(hide);                                                                      \
    }

// Each line below expands to a slotSelectX and slotHideX pair, fourteen slots in all, and each of
// them does nothing without a diagram.
SW_SELECT_HIDE(Lines)
SW_SELECT_HIDE(Arcs)
SW_SELECT_HIDE(Rectangles)
SW_SELECT_HIDE(Ellipses)
SW_SELECT_HIDE(Texts)
SW_SELECT_HIDE(Titles)
SW_SELECT_HIDE(Images)
#undef SW_SELECT_HIDE

// A diagram has no text search of its own: the window searches documents
// through the output's "Find" page and never connects these.
void DDiagramEditor::slotFind() {}
void DDiagramEditor::slotFindNext() {}
void DDiagramEditor::slotReplace() {}

// Each step adds 0.1 to the factor, not 10% of it. setZoom clamps the result to 0.1..4.0, so
// zooming in from 4.0 stays at 4.0.
void DDiagramEditor::slotZoomIn()
{
    if (canvas)
        canvas->setZoom(canvas->getZoom() + 0.1);
}

// Zooming out from 0.1 asks for 0.0, which setZoom raises back to 0.1.
void DDiagramEditor::slotZoomOut()
{
    if (canvas)
        canvas->setZoom(canvas->getZoom() - 0.1);
}

// text is a percentage such as "150%" or one of the words Width, Height or All; the canvas parses
// it.
void DDiagramEditor::slotZoom(const QString &text)
{
    if (canvas)
        canvas->setZoom(text);
}

void DDiagramEditor::slotToggleGrid()
{
    if (canvas)
        canvas->setGrid(!canvas->getGrid());
}

void DDiagramEditor::slotTogglePageBreaks()
{
    if (canvas)
        canvas->setPageBreaks(!canvas->getPageBreaks());
}

// The property page is given the canvas whose grid settings it edits. The dialog runs modally
// through exec(), and the page takes focus before the dialog is shown.
void DDiagramEditor::slotGridProperties()
{
    if (!canvas)
        return;
    auto *page = new DPropGrid(canvas, this);
    PLWPropDialog dialog(page, this, true, "DPropGrid", true, {});
    page->setFocus();
    dialog.exec();
}

void DDiagramEditor::slotRulerProperties()
{
    if (!canvas)
        return;
    // This follows the same pattern as slotGridProperties, but with no name passed to the dialog.
    auto *page = new DPropRuler(canvas, this);
    PLWPropDialog dialog(page, this, true, nullptr, true, {});
    page->setFocus();
    dialog.exec();
}

void DDiagramEditor::slotSymbolProperties()
{
    if (diagram)
        diagram->slotSymbolProperties();
}

void DDiagramEditor::slotAdjustToText()
{
    if (canvas)
        canvas->slotAdjustToText();
}

void DDiagramEditor::slotToFront()
{
    if (canvas)
        canvas->toFront();
}

void DDiagramEditor::slotToBack()
{
    if (canvas)
        canvas->toBack();
}

// Font and colour changes go to the diagram's ...Selected setters, whereas pen style, pen width
// and fill style go through changeSelectedPens and changeSelectedBrushes.
void DDiagramEditor::slotFont(const QFont &font)
{
    if (diagram)
        diagram->setFontSelected(font);
}

void DDiagramEditor::slotFontColor(const QColor &color)
{
    if (diagram)
        diagram->setFontColorSelected(color);
}

void DDiagramEditor::slotLineColor(const QColor &color)
{
    if (diagram)
        diagram->setLineColorSelected(color);
}

void DDiagramEditor::slotFillColor(const QColor &color)
{
    if (diagram)
        diagram->setFillColorSelected(color);
}

namespace {
// Changes one attribute (pen or brush) of each selected shape in place, or
// the diagram's default when nothing is selected.
template <typename Value, typename Get, typename Set>
void changeEach(DDiagram *diagram, const QList<DObject *> &selected, const std::function<void(Value &)> &change,
                Get get, Set set)
{
    // With nothing selected, only the diagram's own pen or brush is edited. For example,
    // slotLineWidth(3) reads the diagram's pen, sets its width to 3 and writes it back, with no
    // update or setModified.
    if (selected.isEmpty()) {
        // get and set are MVCModel member pointers, so the same pair applies to the diagram and to
        // each shape.
        Value v = (diagram->*get)();
        change(v);
        (diagram->*set)(v);
        return;
    }
    // Each shape is written and synced on its own, and the single update and setModified come
    // after the whole loop.
    for (DObject *shape : selected) {
        Value v = (shape->*get)();
        change(v);
        (shape->*set)(v);
        shape->doSync();
    }
    diagram->update();
    diagram->setModified(true);
}
} // namespace

void DDiagramEditor::changeSelectedPens(const std::function<void(QPen &)> &change)
{
    // Without a canvas the selection counts as empty, so the change falls to the diagram's
    // default.
    if (diagram)
        changeEach<QPen>(diagram, canvas ? canvas->getSelectedObjects() : QList<DObject *>(), change, &MVCModel::getPen,
                         &MVCModel::setPen);
}

void DDiagramEditor::changeSelectedBrushes(const std::function<void(QBrush &)> &change)
{
    if (diagram)
        changeEach<QBrush>(diagram, canvas ? canvas->getSelectedObjects() : QList<DObject *>(), change,
                           &MVCModel::getBrush, &MVCModel::setBrush);
}

void DDiagramEditor::slotLineStyle(const QString &style)
{
    // The combo box's own mapping turns the style name into a Qt::PenStyle, which the lambda
    // captures by value.
    const Qt::PenStyle s = PLWPenStyleComboBox::getPenStyle(style);
    changeSelectedPens([s](QPen &pen) { pen.setStyle(s); });
}

void DDiagramEditor::slotLineWidth(int width)
{
    changeSelectedPens([width](QPen &pen) { pen.setWidth(width); });
}

void DDiagramEditor::slotFillStyle(const QString &style)
{
    const Qt::BrushStyle s = PLWBrushStyleComboBox::getBrushStyle(style);
    changeSelectedBrushes([s](QBrush &brush) { brush.setStyle(s); });
}

// The link is withdrawn only if the diagram still holds this editor's link. Dropping the diagram
// pointer makes every later getter and slot behave as with no diagram. The link object itself is
// deleted in the destructor.
void DDiagramEditor::slotRemove()
{
    if (diagram && diagram->getEditorLink() == link)
        diagram->setEditorLink(nullptr);
    diagram = nullptr;
}

// The dialog is filled from the canvas and printer, and on accept the same fields are written
// back; a cancel changes nothing. Without a printer, only margins, page unit and resolution are
// shown and applied.
void DDiagramEditor::slotPageSetup()
{
    if (!canvas)
        return;
    QPrinter *printer = canvas->getPrinter();
    QzPageSetupDialog dialog(this);
    dialog.setDocResolution(canvas->getDocResolution());
    dialog.setDocResolutionUnit(canvas->getDocResolutionUnit());
    if (printer) {
        dialog.setColorMode(printer->colorMode());
        dialog.setOrientation(printer->pageLayout().orientation());
        dialog.setPaperSize(printer->pageLayout().pageSize().id());
    }
    dialog.setPageUnit(int(canvas->getPageUnit()));
    dialog.setMarginLeft(canvas->getMarginLeft());
    dialog.setMarginRight(canvas->getMarginRight());
    dialog.setMarginTop(canvas->getMarginTop());
    dialog.setMarginBottom(canvas->getMarginBottom());
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (printer) {
        printer->setColorMode(dialog.getColorMode());
        printer->setPageOrientation(dialog.getOrientation());
        // A custom paper size from the dialog is not applied, so the printer keeps its current
        // page size.
        if (dialog.getPaperSize() != QPageSize::Custom)
            printer->setPageSize(QPageSize(dialog.getPaperSize()));
    }
    canvas->setMarginLeft(dialog.getMarginLeft());
    canvas->setMarginRight(dialog.getMarginRight());
    canvas->setMarginTop(dialog.getMarginTop());
    canvas->setMarginBottom(dialog.getMarginBottom());
    canvas->setPageUnit(dialog.getPageUnit());
    canvas->setDocResolution(dialog.getDocResolution());
    canvas->setDocResolutionUnit(dialog.getDocResolutionUnit());
    // Once the new page geometry is in, the pages are rebuilt, the printer and resolution settings
    // are saved as preferences, the viewport is repainted and the diagram is marked modified.
    canvas->ensurePages();
    canvas->doSavePreferences();
    canvas->viewport()->update();
    if (diagram)
        diagram->setModified(true);
}
