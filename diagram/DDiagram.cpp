/*
 * Holds a conceptual diagram document: its shapes are DObject children, and it keeps the document
 * attributes, background, draw mode, undo stack and progress dialog. An optional DEditorLink ties
 * it to an editor. Shapes enter the link's graphics scene when created or when a link is set, and
 * most editor actions do nothing without one. setModified stamps the date and announces changes
 * except while a file is read or objects load. getModel remaps object ids during a paste or undo
 * pass, which setLoadingObjects(false) ends.
 */
#include "DDiagram.h"

#include "DArc.h"
#include "DEditorLink.h"
#include "DEllipse.h"
#include "DImage.h"
#include "DLine.h"
#include "DListViewItemDiagram.h"
#include "DObject.h"
#include "DText.h"
#include "DTitle.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "MVCEditor.h"
#include "QtUndoManager.h"
#include "QtUndoStack.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QPointer>
#include <QProgressDialog>
#include <QTabWidget>

DDiagram::DDiagram(MVCContainer *parent)
    : MVCModelFile(parent, nullptr)
{
    // The logger is owned here and deleted last in the destructor, after signalRemove.
    logger = new qzwidgets::Logger(QStringLiteral("diagram"));
    setAlign(Qt::AlignHCenter | Qt::AlignVCenter);
    setTextFlag(DObject::FlagSingleLine);
    drawMode = DrawArrow;
    creationDate = QDateTime::currentDateTime();
    modificationDate = creationDate;
    // White colour but no brush style, so the background stays unfilled until a style is chosen.
    backgroundBrush = QBrush(Qt::white, Qt::NoBrush);
    backgroundType = BackgroundPattern;
    backgroundImagePlacement = PlacementNormal;
    // Qualified, so this class's own preferences are read regardless of overrides.
    DDiagram::doLoadPreferences();
    loadingObjects = false;
    panner = nullptr;
    // The icon enters the shared cache once, when the first diagram is made.
    if (!MVCModel::getPixmapFromCache(QStringLiteral("diagramIcon")))
        MVCModel::insertPixmapIntoCache(QStringLiteral("diagramIcon"),
                                        new QPixmap(QStringLiteral(":/ConceptualModel16x16.png")));
    undoStack = new QtUndoStack(this);
    // Every executed command refreshes the editor and marks the diagram modified through
    // commandExecuted.
    connect(undoStack, &QtUndoStack::commandExecuted, this, &DDiagram::commandExecuted);
}

DDiagram::~DDiagram()
{
    // Detaching the editor first takes the shapes out of its scene before they are deleted.
    setEditorLink(nullptr);
    // The shapes go while this is still a diagram (they may call back).
    deleteChildren();
    loadedObjects.clear();
    savedObjects.clear();
    delete progressDialog;
    progressDialog = nullptr;
    delete undoStack;
    undoStack = nullptr;
    // Emitted after the children are gone and before the logger is deleted.
    emit signalRemove(this);
    delete logger;
    logger = nullptr;
}

// --- attributes ---

void DDiagram::setName(const QString &name)
{
    MVCModelFile::setName(name);
    // The tab holding this diagram's editor shows the new name, or Untitled when it is empty;
    // nothing else happens when the editor sits in no tab widget.
    if (QTabWidget *tabs = qobject_cast<QTabWidget *>(getEditorParent())) {
        const int index = getEditor() ? tabs->indexOf(getEditor()) : -1;
        if (index >= 0)
            tabs->setTabText(index, name.isEmpty() ? tr("Untitled") : name);
    }
}

void DDiagram::setAuthor(const QString &text)
{
    // An equal author leaves the modified flag and date untouched.
    if (text == author)
        return;
    author = text;
    setModified(true);
}

QString DDiagram::getAuthor() { return author; }
void DDiagram::setModelVersion(const QString &version) { modelVersion = version; }
QString DDiagram::getModelVersion() { return modelVersion; }

void DDiagram::setTextField(int field)
{
    if (field == textField)
        return;
    textField = field;
    setModified(true);
}

int DDiagram::getTextField() { return textField; }
QDateTime DDiagram::getCreationDate() { return creationDate; }
QDateTime DDiagram::getModificationDate() { return modificationDate; }
bool DDiagram::getIsReadOnly() { return false; }
qzwidgets::Logger *DDiagram::log() { return logger; }
QString DDiagram::getVersion() { return QStringLiteral("2.3"); }
QString DDiagram::getFileExtension() { return QStringLiteral(".cm"); }
QString DDiagram::getKindName() const { return tr("conceptual diagram"); }
const DDiagram *DDiagram::getModel() const { return this; }

QPixmap DDiagram::getIcon() const
{
    const QPixmap *icon = MVCModel::getPixmapFromCache(QStringLiteral("diagramIcon"));
    return icon ? *icon : QPixmap();
}

void DDiagram::setModified(bool on)
{
    // Clearing the flag only passes it to the base class; the date and the signal follow only a
    // change to modified.
    MVCModelFile::setModified(on);
    if (!on)
        return;
    // Not while a file is read: its stored date stands, and the local time
    // costs a look at the time zone each time (thousands in a large model).
    if (!readingFile)
        modificationDate = QDateTime::currentDateTime();
    // A loading pass raises no change signal per object.
    if (!loadingObjects)
        emit signalContentsChanged();
}

void DDiagram::setLoadingObjects(bool on)
{
    // Ending a pass empties both identifier lists, so getModel stops remapping.
    loadingObjects = on;
    // The end of a paste or undo pass ends its identifier map.
    if (!on)
        doClearIdentifierMap();
}

void DDiagram::doClearIdentifierMap()
{
    oldOids.clear();
    newOids.clear();
}

void DDiagram::setProgressDialog(QProgressDialog *dialog)
{
    if (dialog == progressDialog)
        return;
    // The diagram takes over the new dialog and deletes the old one; passing the current dialog
    // again is ignored.
    delete progressDialog;
    progressDialog = dialog;
    // The counter resumes from the dialog's value, and the invalid clock makes the next
    // IncProgress show at once.
    progressCount = dialog ? dialog->value() : 0;
    progressClock.invalidate();
}

QProgressDialog *DDiagram::getProgressDialog() { return progressDialog; }
void DDiagram::setPanner(DPanner *p) { panner = p; }

void DDiagram::setDrawMode(int mode)
{
    // Choosing any drawing mode other than the arrow clears the selection first.
    if (mode != DrawArrow && editorLink)
        editorLink->unselectAll();
    drawMode = mode;
}

int DDiagram::getDrawMode() { return drawMode; }

void DDiagram::slotSetDrawModeArrow()
{
    setDrawMode(DrawArrow);
    emit signalSetArrawMode();
}

// Each drawing-mode slot also unhides existing shapes of the exact class it draws; both rectangle
// modes unhide DRectangle.
#define SW_DRAW_MODE_SLOT(Slot, Mode, ClassName)                                                              \
    void DDiagram::Slot()                                                                                     \
    {                                                                                                         \
        setDrawMode(Mode);                                                                                    \
        doHideByClassName(QStringLiteral(ClassName), false);                                                  \
    }

SW_DRAW_MODE_SLOT(slotSetDrawModeText, DrawText, "DText")
SW_DRAW_MODE_SLOT(slotSetDrawModeTitle, DrawTitle, "DTitle")
SW_DRAW_MODE_SLOT(slotSetDrawModeLine, DrawLine, "DLine")
SW_DRAW_MODE_SLOT(slotSetDrawModeArc, DrawArc, "DArc")
SW_DRAW_MODE_SLOT(slotSetDrawModeRectangle, DrawRectangle, "DRectangle")
SW_DRAW_MODE_SLOT(slotSetDrawModeRectangleRound, DrawRectangleRound, "DRectangle")
SW_DRAW_MODE_SLOT(slotSetDrawModeEllipse, DrawEllipse, "DEllipse")
SW_DRAW_MODE_SLOT(slotSetDrawModeImage, DrawImage, "DImage")
#undef SW_DRAW_MODE_SLOT

#define SW_SELECT_HIDE(Kind, ClassName)                                                                       \
    void DDiagram::doSelect##Kind() { doSelectByClassName(QStringLiteral(ClassName)); }                       \
    void DDiagram::doHide##Kind(bool hide) { doHideByClassName(QStringLiteral(ClassName), hide); }

SW_SELECT_HIDE(Lines, "DLine")
SW_SELECT_HIDE(Arcs, "DArc")
SW_SELECT_HIDE(Rectangles, "DRectangle")
SW_SELECT_HIDE(Ellipses, "DEllipse")
SW_SELECT_HIDE(Texts, "DText")
SW_SELECT_HIDE(Titles, "DTitle")
SW_SELECT_HIDE(Images, "DImage")
#undef SW_SELECT_HIDE

void DDiagram::doSelectByClassName(const QString &className)
{
    // The ByClassName and ByInherits helpers differ only in the flag passed to the editor link;
    // all of them do nothing without a link.
    if (editorLink)
        editorLink->selectByClass(className, false);
}

void DDiagram::doSelectByInherits(const QString &className)
{
    if (editorLink)
        editorLink->selectByClass(className, true);
}

void DDiagram::doHideByClassName(const QString &className, bool hide)
{
    if (editorLink)
        editorLink->hideByClass(className, false, hide);
}

void DDiagram::doHideByInherits(const QString &className, bool hide)
{
    if (editorLink)
        editorLink->hideByClass(className, true, hide);
}

void DDiagram::createSignalObjectProperties(const QString &text, QObject *object)
{
    emit signalObjectProperties(text, object);
}

// --- background ---

void DDiagram::setBackgroundBrush(const QBrush &brush)
{
    backgroundBrush = brush;
    repaintCanvas();
    setModified(true);
}

void DDiagram::setBackgroundPixmap(const QPixmap &pixmap)
{
    backgroundPixmap = pixmap;
    repaintCanvas();
    setModified(true);
}

void DDiagram::setBackgroundType(enumBackgroundType type)
{
    if (type == backgroundType)
        return;
    backgroundType = type;
    repaintCanvas();
    setModified(true);
}

void DDiagram::setBackgroundImagePlacement(enumImagePlacement placement)
{
    if (placement == backgroundImagePlacement)
        return;
    backgroundImagePlacement = placement;
    repaintCanvas();
    setModified(true);
}

QBrush DDiagram::getBackgroundBrush() { return backgroundBrush; }
QPixmap DDiagram::getBackgroundPixmap() { return backgroundPixmap; }
DDiagram::enumBackgroundType DDiagram::getBackgroundType() { return backgroundType; }
DDiagram::enumImagePlacement DDiagram::getBackgroundImagePlacement() { return backgroundImagePlacement; }

// --- editor access ---

DDiagramEditor *DDiagram::getDiagramEditor() const { return editorLink ? editorLink->editor() : nullptr; }
// Each editor accessor returns null when no editor link is set.
DDiagramEditorCanvas *DDiagram::getEditorContainer() const { return editorLink ? editorLink->canvas() : nullptr; }
QWidget *DDiagram::getEditorCanvas() const { return editorLink ? editorLink->viewport() : nullptr; }
DDiagramEditorScene *DDiagram::getEditorScene() const { return editorLink ? editorLink->diagramScene() : nullptr; }

void DDiagram::setActiveView(MVCEditor *editor)
{
    // A null editor leaves the undo manager's associations unchanged.
    if (editor)
        QtUndoManager::manager()->associateView(editor, undoStack);
}

void DDiagram::setEditorLink(DEditorLink *link)
{
    if (link == editorLink)
        return;
    // Only shapes in the old link's scene are taken out, and only shapes in no scene are added to
    // the new one; a shape in some other scene stays there.
    if (editorLink) {
        if (QGraphicsScene *old = editorLink->scene()) {
            for (DObject *shape : getObjects()) {
                if (shape->scene() == old)
                    old->removeItem(shape);
            }
        }
    }
    editorLink = link;
    if (editorLink) {
        if (QGraphicsScene *scene = editorLink->scene()) {
            for (DObject *shape : getObjects()) {
                if (!shape->scene())
                    scene->addItem(shape);
            }
        }
    }
}

void DDiagram::repaintCanvas()
{
    if (QWidget *viewport = getEditorCanvas())
        viewport->update();
}

void DDiagram::update() { repaintCanvas(); }

void DDiagram::doDisconnect() { emit signalRemove(this); }
void DDiagram::slotRemove() { emit signalRemove(this); }

void DDiagram::commandExecuted()
{
    if (editorLink) {
        // After an undo-stack command the editor's pages are recomputed and redrawn before the
        // diagram is marked modified.
        editorLink->ensurePages();
        repaintCanvas();
    }
    setModified(true);
}

// --- shapes ---

QList<DObject *> DDiagram::getObjects() const
{
    // Non-shape children are skipped; the order follows the child list.
    QList<DObject *> out;
    for (MVCModel *child : getChildren()) {
        if (DObject *shape = qobject_cast<DObject *>(child))
            out.append(shape);
    }
    return out;
}

QList<DObject *> DDiagram::objectsWithName(const QString &name)
{
    return objectsWithName(name, QString());
}

QList<DObject *> DDiagram::objectsWithName(const QString &name, const QString &className)
{
    QList<DObject *> out;
    const QList<DObject *> shapes = getObjects();
    // Walks from the last child to the first, so the most recently added match comes first. An
    // empty className matches any class; otherwise the class name must match exactly.
    for (auto it = shapes.crbegin(); it != shapes.crend(); ++it) {
        DObject *shape = *it;
        if (shape->getName() != name)
            continue;
        if (!className.isEmpty() && QLatin1String(shape->metaObject()->className()) != className)
            continue;
        out.append(shape);
    }
    return out;
}

void DDiagram::doAddNewObject(DObject *shape)
{
    if (!shape)
        return;
    // A new shape takes the diagram's own browser item when it has one.
    if (MVCControllerListViewItem *item = MVCModel::getListViewItem())
        shape->setListViewItem(item);
    // A shape read from a file or the clipboard takes the format stored
    // with it (DObject::doLoad loads the defaults where none was stored).
    if (!readingFile && !loadingObjects && !shape->getDefaultsLoaded())
        shape->doLoadDefaults();
    if (editorLink) {
        // Without a link or scene the shape stays outside any scene until setEditorLink adds it.
        if (QGraphicsScene *scene = editorLink->scene())
            scene->addItem(shape);
    }
}

DRectangle *DDiagram::getNewDRectangle(const QPoint &point, DRectangle::Type type)
{
    // Each getNew method passes this diagram to the shape's constructor, registers the shape
    // through doAddNewObject and returns it.
    DRectangle *box = new DRectangle(point, this, nullptr, type);
    doAddNewObject(box);
    return box;
}

DText *DDiagram::getNewDText(const QPoint &point)
{
    DText *text = new DText(point, this, nullptr);
    doAddNewObject(text);
    return text;
}

DTitle *DDiagram::getNewDTitle(const QPoint &point)
{
    DTitle *title = new DTitle(point, this, nullptr);
    doAddNewObject(title);
    return title;
}

DLine *DDiagram::getNewDLine(const QPoint &point)
{
    DLine *line = new DLine(point, this, nullptr);
    doAddNewObject(line);
    return line;
}

DEllipse *DDiagram::getNewDEllipse(const QPoint &point)
{
    DEllipse *ellipse = new DEllipse(point, this, nullptr);
    doAddNewObject(ellipse);
    return ellipse;
}

DArc *DDiagram::getNewDArc(const QPoint &point)
{
    DArc *arc = new DArc(point, this, nullptr);
    doAddNewObject(arc);
    return arc;
}

DImage *DDiagram::getNewDImage(const QPoint &point)
{
    DImage *image = new DImage(point, this, nullptr);
    doAddNewObject(image);
    return image;
}

DObject *DDiagram::getNewObject(const QPoint &point)
{
    DObject *shape = nullptr;
    // The arrow mode also creates a text. An unhandled mode returns null and emits nothing.
    switch (drawMode) {
    case DrawArrow:
    case DrawText: shape = getNewDText(point); break;
    case DrawTitle: shape = getNewDTitle(point); break;
    case DrawLine: shape = getNewDLine(point); break;
    case DrawRectangle: shape = getNewDRectangle(point, DRectangle::Plain); break;
    case DrawRectangleRound: shape = getNewDRectangle(point, DRectangle::Rounded); break;
    case DrawEllipse: shape = getNewDEllipse(point); break;
    case DrawImage: shape = getNewDImage(point); break;
    case DrawArc: shape = getNewDArc(point); break;
    default: break; // a derived model's own modes
    }
    if (shape)
        emit signalObjectProperties(shape->getPropertiesText(), shape);
    return shape;
}

DObject *DDiagram::object(int oid)
{
    // Null when the id resolves to no model, or to a model that is no DObject.
    return qobject_cast<DObject *>(getModel(oid));
}

DHandle *DDiagram::handle(int objectOid, int handleOid)
{
    DObject *shape = object(objectOid);
    return shape ? shape->handle(handleOid) : nullptr;
}

MVCModel *DDiagram::getModel(int oid)
{
    // With the index active during a remapping pass, an id missing from pastedOids resolves to
    // null. The mapped id is looked up in oidIndex first, falling back to the base search.
    if (oidIndexActive) {
        if (!oldOids.isEmpty()) {
            const auto mapped = pastedOids.constFind(oid);
            if (mapped == pastedOids.constEnd())
                return nullptr;
            oid = mapped.value();
        }
        if (MVCModel *found = oidIndex.value(oid))
            return found;
        return MVCModel::getModel(oid);
    }
    // Without the index, oldOids and newOids are parallel lists: with oldOids [5, 9] and newOids
    // [12, 13], id 9 becomes 13 and id 7 gives null.
    if (!oldOids.isEmpty()) {
        const qsizetype at = oldOids.indexOf(oid);
        if (at < 0 || at >= newOids.size())
            return nullptr;
        oid = newOids.at(at);
    }
    return MVCModel::getModel(oid);
}

void DDiagram::childEvent(QChildEvent *event)
{
    MVCModelFile::childEvent(event);
    if (event->type() == QEvent::ChildRemoved) {
        // No list keeps a pointer to an object that has gone.
        QObject *child = event->child();
        // Each list drops the removed child, compared by address only.
        loadedObjects.removeIf([child](MVCModel *m) { return static_cast<QObject *>(m) == child; });
        if (oidIndexActive)
            oidIndex.removeIf([child](QHash<int, MVCModel *>::iterator it) { return static_cast<QObject *>(it.value()) == child; });
        savedObjects.removeIf([child](MVCModel *m) { return static_cast<QObject *>(m) == child; });
    }
}

// --- selection-wide attributes ---

QList<DObject *> DDiagram::selectedInScene() const
{
    QList<DObject *> out;
    QGraphicsScene *scene = editorLink ? editorLink->scene() : nullptr;
    if (!scene)
        return out;
    for (QGraphicsItem *item : scene->selectedItems()) {
        // dynamic_cast, since scene items are not QObjects; items that are not shapes are skipped.
        if (DObject *shape = dynamic_cast<DObject *>(item))
            out.append(shape);
    }
    return out;
}

namespace {
// The pattern of every selection-wide setter: compare (when asked), set,
// sync; true when something changed.
template <typename Get, typename Set>
bool applyToSelection(const QList<DObject *> &shapes, bool compare, bool sync, Get get, Set set)
{
    // compare skips shapes already holding the value; sync calls doSync on each shape that was
    // set.
    bool changed = false;
    for (DObject *shape : shapes) {
        if (compare && get(shape))
            continue;
        set(shape);
        if (sync)
            shape->doSync();
        changed = true;
    }
    return changed;
}
} // namespace

// When no selected shape changed (none selected, or all already equal under compare), the value
// goes to the diagram's own setter instead. The matching getters read the first selected shape in
// child order, or the diagram's own value when none is selected.
#define SW_SELECTION_SETTER(Name, Type, Getter, Setter, Compare, Sync)                                       \
    void DDiagram::Name(Type value)                                                                           \
    {                                                                                                         \
        const bool changed = applyToSelection(                                                                \
            selectedInScene(), Compare, Sync, [&](DObject *s) { return s->Getter() == value; },               \
            [&](DObject *s) { s->Setter(value); });                                                           \
        if (changed) {                                                                                        \
            repaintCanvas();                                                                                  \
            setModified(true);                                                                                \
        } else {                                                                                              \
            Setter(value);                                                                                    \
        }                                                                                                     \
    }

// Pen and font are set on every selected shape without comparing, so any selection counts as a
// change; alignment is applied without doSync.
SW_SELECTION_SETTER(setPenSelected, const QPen &, getPen, setPen, false, true)
SW_SELECTION_SETTER(setPenFontSelected, const QPen &, getPenFont, setPenFont, true, true)
SW_SELECTION_SETTER(setBrushSelected, const QBrush &, getBrush, setBrush, true, true)
SW_SELECTION_SETTER(setFontSelected, const QFont &, getFont, setFont, false, true)
SW_SELECTION_SETTER(setLineColorSelected, const QColor &, getLineColor, setLineColor, true, true)
SW_SELECTION_SETTER(setFontColorSelected, const QColor &, getFontColor, setFontColor, true, true)
SW_SELECTION_SETTER(setFillColorSelected, const QColor &, getFillColor, setFillColor, true, true)
SW_SELECTION_SETTER(setAlignSelected, int, getAlign, setAlign, true, false)
SW_SELECTION_SETTER(setTextFlagSelected, int, getTextFlag, setTextFlag, true, true)
#undef SW_SELECTION_SETTER

#define SW_SELECTION_GETTER(Name, Type, Getter)                                                               \
    Type DDiagram::Name()                                                                                     \
    {                                                                                                         \
        for (DObject *shape : getObjects()) {                                                                 \
            if (shape->isSelected())                                                                          \
                return shape->Getter();                                                                       \
        }                                                                                                     \
        return Getter();                                                                                      \
    }

SW_SELECTION_GETTER(getPenSelected, QPen, getPen)
SW_SELECTION_GETTER(getPenFontSelected, QPen, getPenFont)
SW_SELECTION_GETTER(getBrushSelected, QBrush, getBrush)
SW_SELECTION_GETTER(getFontSelected, QFont, getFont)
SW_SELECTION_GETTER(getLineColorSelected, QColor, getLineColor)
SW_SELECTION_GETTER(getFontColorSelected, QColor, getFontColor)
SW_SELECTION_GETTER(getFillColorSelected, QColor, getFillColor)
SW_SELECTION_GETTER(getAlignSelected, int, getAlign)
SW_SELECTION_GETTER(getTextFlagSelected, int, getTextFlag)
#undef SW_SELECTION_GETTER

// --- deleting and clearing ---

bool DDiagram::doDataClear()
{
    // Direct children only: handles go with their shapes.
    // Guarded pointers: an object deleted along with another is not deleted again.
    for (const char *className : {"DRectangle", "MVCModel"}) {
        // Rectangles go in a first pass, then every remaining direct child of any MVCModel class
        // in a second.
        QList<QPointer<MVCModel>> victims;
        for (MVCModel *model : getModels(QString(), QString(), QLatin1String(className), 0))
            victims.append(model);
        for (const QPointer<MVCModel> &model : victims)
            delete model.data();
    }
    loadedObjects.clear();
    savedObjects.clear();
    doClearIdentifierMap();
    // Commands name shapes that are gone.
    undoStack->clear();
    // The empty name also retitles the editor's tab to Untitled.
    setName(QString());
    setComment(QString());
    author.clear();
    // Always reports success.
    setLoaded(false);
    return true;
}

// --- browser ---

MVCControllerListViewItem *DDiagram::getListViewItem(MVCControllerListView *view)
{
    // A new browser item is built on every call.
    return new DListViewItemDiagram(this, view);
}

MVCControllerListViewItem *DDiagram::getListViewItem(MVCControllerListViewItem *parent)
{
    return new DListViewItemDiagram(this, parent);
}

// --- progress ---

void DDiagram::IncProgress()
{
    if (!progressDialog)
        return;
    // The counter wraps: with a maximum of 100, the 101st step shows 1.
    if (++progressCount > progressDialog->maximum())
        progressCount = 1;
    // Showing the step runs events (a modal dialog's setValue does too):
    // at most every 50 ms, so a large model reads at full speed.
    if (progressClock.isValid() && progressClock.elapsed() < 50)
        return;
    progressClock.start();
    progressDialog->setValue(progressCount);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// False when there is no dialog.
bool DDiagram::progressCancelled() { return progressDialog && progressDialog->wasCanceled(); }

QProgressDialog *DDiagram::newProgressDialog(const QString &label, int maximum)
{
    QProgressDialog *dialog = new QProgressDialog(label, tr("Close"), 0, maximum, nullptr);
    // With auto reset and auto close off, the bar stays at its maximum and the dialog stays up. A
    // minimum duration of 0 shows it at once. It has no parent; setProgressDialog takes it over.
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setMinimumDuration(0);
    return dialog;
}

void DDiagram::warn(const QString &text)
{
    // Shown with no parent widget.
    MVCModel::doMessageBox(nullptr, QStringLiteral("WARNING"), QStringLiteral("Schemawright"), text);
}
