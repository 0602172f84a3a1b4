/*
 * Provides the diagram editor's drawing surface: a QGraphicsView over the editor scene that paints
 * the diagram's shapes itself and keeps the zoom, the page grid, the rulers and a count of
 * selected shapes. Painting goes through a pixmap of the exposed rectangle, drawing grid, pages
 * and then shapes in the diagram's order, with handles of selected shapes on top. Hit tests walk
 * that order backwards, so the topmost shape is found first. Viewport points become content points
 * by adding the scroll bar values, and diagram points by then dividing by the zoom. Alignment,
 * restacking and fit-to-text run inside the diagram's beginChange/endChange steps, while printer,
 * resolution and grid settings are read from QSettings.
 */
#include "DDiagramEditorCanvas.h"

#include "CmdRemoveObject.h"
#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvasData.h"
#include "DDiagramEditorScene.h"
#include "DHandle.h"
#include "DObject.h"
#include "MVCControllerListView.h"
#include "PLWRuler.h"

#include <QDomDocument>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QRubberBand>
#include <QScrollBar>
#include <QSettings>

#include <cmath>

DDiagramEditorCanvas::DDiagramEditorCanvas(DDiagram *diagram, DDiagramEditorScene *scene, QWidget *parent, const char *,
                                           Qt::WindowFlags)
    : QGraphicsView(scene, parent), diagram(diagram)
{
    // d must exist first: resetPrinter, through doLoadPreferences, writes d->granularity, and
    // doCreateGridPixmap at the end works on the private data.
    d = new DDiagramEditorCanvasData(this);
    // The canvas's own painting and hit tests put the content's origin at
    // the viewport's top-left corner; the view's mapping agrees with that.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setDragMode(QGraphicsView::NoDrag);
    setInteractive(false);
    viewport()->setMouseTracking(true);
    // A viewport without a system background and with full-viewport updates relies on paintEvent,
    // which fills every exposed pixel with the Base colour itself.
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    viewport()->setBackgroundRole(QPalette::Base);
    setBackgroundRole(QPalette::Window);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    viewport()->setFocusProxy(this);
    setFocusPolicy(Qt::WheelFocus);
    viewport()->setAttribute(Qt::WA_StaticContents);
    zoom = 1.0;
    zoomText = QStringLiteral("100%");
    displayRuler = true;
    pageBreaks = true;
    // resetPrinter also loads the preferences, so granularity, border, snap and grid come from
    // QSettings before setSize and the grid pixmap use them.
    resetPrinter();
    selectionCount = 0;
    dragAnchor = QPoint(0, 0);
    setSize();
    // doPaintObjects limits itself to clipRect; until the first paintEvent replaces it, it spans
    // 640×480 pixels from the top-left.
    clipRect = QRect(QPoint(0, 0), QPoint(639, 479));
    d->doCreateGridPixmap();
}

DDiagramEditorCanvas::~DDiagramEditorCanvas()
{
    delete contextMenu;
    contextMenu = nullptr;
    delete d->pendingChange;
    delete d;
    d = nullptr;
    delete printer;
    printer = nullptr;
}

// --- preferences ---

void DDiagramEditorCanvas::doLoadPreferences()
{
    // Each printer setting falls back to the printer's current value, or to a fixed default
    // without a printer, so a missing key leaves the printer as it is.
    QSettings settings;
    settings.beginGroup(QStringLiteral("DDiagramEditorCanvas"));
    const bool landscape = settings
                               .value(QStringLiteral("Print/Orientation"),
                                      printer && printer->pageLayout().orientation() == QPageLayout::Landscape)
                               .toBool();
    const int paper = settings
                          .value(QStringLiteral("Print/PageSize"),
                                 printer ? int(printer->pageLayout().pageSize().id()) : int(QPageSize::A4))
                          .toInt();
    const int color = settings.value(QStringLiteral("Print/ColorMode"), printer ? int(printer->colorMode()) : 1).toInt();
    const int unit = settings.value(QStringLiteral("Document/ResolutionUnit"), 0).toInt();
    if (printer) {
        printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        // Only a stored id inside QPageSize's range, and not Custom, is applied; any other value
        // keeps the current page size.
        if (paper >= 0 && paper <= int(QPageSize::LastPageSize) && paper != int(QPageSize::Custom))
            printer->setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
        // Any stored colour mode other than GrayScale counts as Color.
        printer->setColorMode(color == int(QPrinter::GrayScale) ? QPrinter::GrayScale : QPrinter::Color);
    }
    const int resolution = settings.value(QStringLiteral("Document/Resolution"), 72).toInt();
    // A zero or negative resolution falls back to 72. A unit of 1 means per centimetre, and any
    // other value means per inch.
    docResolution = resolution > 0 ? unsigned(resolution) : 72u;
    docResolutionUnit = unit == 1 ? QzPageSetupDialog::PixelsPerCentimeter : QzPageSetupDialog::PixelsPerInch;
    settings.endGroup();

    settings.beginGroup(QStringLiteral("DPropGrid"));
    // Granularity is kept at 1 or more, which keeps the division and modulo in startHResize off
    // zero; the border is kept at 0 or more.
    d->granularity = qMax(1, settings.value(QStringLiteral("Granularity"), 50).toInt());
    border = qMax(0, settings.value(QStringLiteral("PagesBorder"), 10).toInt());
    snap = settings.value(QStringLiteral("SnapToGrid"), false).toBool();
    grid = settings.value(QStringLiteral("ShowGrid"), true).toBool();
    settings.endGroup();
}

// Only the printer and document resolution keys are written; the DPropGrid keys that
// doLoadPreferences reads are left untouched here.
void DDiagramEditorCanvas::doSavePreferences()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("DDiagramEditorCanvas"));
    if (printer) {
        settings.setValue(QStringLiteral("Print/Orientation"), printer->pageLayout().orientation() == QPageLayout::Landscape);
        settings.setValue(QStringLiteral("Print/PageSize"), int(printer->pageLayout().pageSize().id()));
        settings.setValue(QStringLiteral("Print/ColorMode"), int(printer->colorMode()));
    }
    settings.setValue(QStringLiteral("Document/ResolutionUnit"), int(docResolutionUnit));
    settings.setValue(QStringLiteral("Document/Resolution"), int(docResolution));
    settings.endGroup();
}

// The old printer is discarded and an A4 colour printer at screen resolution takes its place; the
// stored preferences then override its orientation, size and colour.
void DDiagramEditorCanvas::resetPrinter()
{
    delete printer;
    printer = new QPrinter(QPrinter::ScreenResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setFullPage(false);
    printer->setColorMode(QPrinter::Color);
    doLoadPreferences();
}

// --- accessors ---

int DDiagramEditorCanvas::scale(int v) const { return int(v * zoom); }
// The int overload multiplies by the zoom (diagram to screen), while the point overloads divide by
// it (screen to diagram). At zoom 2.0, scale(10) is 20, but scale(QPoint(10,10)) is (5,5).
QPointF DDiagramEditorCanvas::scale(const QPointF &p) const { return QPointF(p.x() / zoom, p.y() / zoom); }
// Truncates toward zero: 7 / 2.0 gives 3.
QPoint DDiagramEditorCanvas::scale(const QPoint &p) const { return QPoint(int(p.x() / zoom), int(p.y() / zoom)); }
int DDiagramEditorCanvas::getGranularity() const { return d->granularity; }
bool DDiagramEditorCanvas::isMovingShapes() const { return d->movingShapes; }
bool DDiagramEditorCanvas::isDraggingHandle() const { return d->draggingHandle; }

// The border is the gap around the pages, both in the grid's placement and in the content size
// setZoom fits to. A new value moves the ruler margins, rebuilds the pages and repaints, while the
// same value does nothing.
void DDiagramEditorCanvas::setBorder(int value)
{
    if (value == border)
        return;
    border = value;
    applyRulerScale();
    ensurePages();
    repaint();
}

// With one shape selected, getHasSelection(true) is false and getHasSelection(false) is true.
bool DDiagramEditorCanvas::getHasSelection(bool several) const
{
    return several ? selectionCount >= 2 : selectionCount >= 1;
}

void DDiagramEditorCanvas::setSelectionCount(int count)
{
    // A negative count is stored as 0, and an unchanged count emits nothing.
    const int next = qMax(0, count);
    if (next == selectionCount)
        return;
    selectionCount = next;
    emitSelectionSignals();
}

// QScrollBar clamps each value to its range, so scrolling past an end stops there.
void DDiagramEditorCanvas::scrollBy(int dx, int dy)
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}

void DDiagramEditorCanvas::setDisplayRuler(bool on)
{
    if (!viewport() || on == displayRuler)
        return;
    displayRuler = on;
    if (hRuler)
        hRuler->setVisible(on);
    if (vRuler)
        vRuler->setVisible(on);
}

// Both rulers get a minimum of half a grid cell and a margin of border plus one, in screen pixels.
// Granularity 50 and border 10 at zoom 2.0 give a minimum of 50 and a margin of 22.
void DDiagramEditorCanvas::applyRulerScale()
{
    for (PLWRuler *ruler : {hRuler.data(), vRuler.data()}) {
        if (!ruler)
            continue;
        ruler->setMinimum(int(d->granularity * zoom * 0.5));
        ruler->setMargin(int((border + 1) * zoom));
    }
}

void DDiagramEditorCanvas::setHRuler(PLWRuler *ruler)
{
    // A null ruler is stored as well, which detaches the previous one; otherwise the new ruler
    // takes the current scale, scroll offset and visibility.
    hRuler = ruler;
    if (!ruler)
        return;
    applyRulerScale();
    ruler->setOffset(horizontalScrollBar()->value());
    ruler->setVisible(displayRuler);
}

void DDiagramEditorCanvas::setVRuler(PLWRuler *ruler)
{
    vRuler = ruler;
    if (!ruler)
        return;
    applyRulerScale();
    ruler->setOffset(verticalScrollBar()->value());
    ruler->setVisible(displayRuler);
}

// The column index is the distance from the border in whole cells, plus one when the remainder is
// 5 or more. With border 10, granularity 50 and x 75, v is 65, 65 / 50 is 1 and the remainder is
// 15, so sizingCell is 2.
void DDiagramEditorCanvas::startHResize()
{
    sizing = true;
    const int g = d->granularity;
    const int v = currentPoint.x() - border;
    sizingCell = v / g + ((v % g) >= 5 ? 1 : 0);
}

void DDiagramEditorCanvas::stopHResize()
{
    if (viewport())
        sizing = false;
}

// --- zoom ---

void DDiagramEditorCanvas::setZoom(double z)
{
    // The factor is held within 0.1..4.0 and shown with up to six significant digits, so 1.5
    // becomes "150%". The new transform keeps the old translation and changes only the scale.
    z = qBound(0.1, z, 4.0);
    zoom = z;
    applyRulerScale();
    zoomText = QString::number(z * 100, 'g', 6) + QLatin1Char('%');
    setSize();
    const QTransform old = transform();
    setTransform(QTransform(z, 0, 0, z, old.dx(), old.dy()));
    updateScrollBars(0, 0);
    repaint();
}

// Text before any '%' is read as a percentage, and unparsable text gives 0, which setZoom raises
// to 0.1. Width, Height and All fit all page columns and rows, plus the border on both sides, to
// the view's width, its height or both. With 3 columns of 600 and border 10 the content is 1820
// wide, so a 910-pixel view with "Width" zooms to 0.5.
void DDiagramEditorCanvas::setZoom(const QString &text)
{
    if (!viewport())
        return;
    QString t = text.trimmed();
    const qsizetype percent = t.indexOf(QLatin1Char('%'));
    if (percent >= 0)
        t = t.left(percent);
    t = t.trimmed();
    const QSize page = getPageSize();
    const double contentWidth = double(pageColumns) * page.width() + 2.0 * border;
    const double contentHeight = double(pageRows) * page.height() + 2.0 * border;
    const double byWidth = contentWidth > 0 ? width() / contentWidth : 1.0;
    const double byHeight = contentHeight > 0 ? height() / contentHeight : 1.0;
    double z;
    if (t == QLatin1String("Width")) {
        z = byWidth;
    } else if (t == QLatin1String("Height")) {
        z = byHeight;
    } else if (t == QLatin1String("All")) {
        z = qMin(byWidth, byHeight);
    } else {
        bool ok = false;
        z = t.toDouble(&ok) / 100.0;
        if (!ok)
            z = 0;
    }
    setZoom(z);
}

// --- shapes, repaint, signals ---

QList<DObject *> DDiagramEditorCanvas::shapes() const
{
    // Every walk over the shapes below goes through this method, so without a diagram all of them
    // see an empty list.
    return diagram ? diagram->getObjects() : QList<DObject *>();
}

void DDiagramEditorCanvas::repaint()
{
    if (viewport())
        viewport()->update();
}

// The shape's bounds are grown by 4 on each side, scaled by the zoom, shifted by the scroll
// values, rounded outward and widened by 2. Bounds (10,10,20,20) at zoom 2 with no scroll repaint
// (12,12,58,58).
void DDiagramEditorCanvas::repaintAround(DObject *shape)
{
    if (!shape || !viewport())
        return;
    const QRectF r = shape->boundingRect().adjusted(-4, -4, 4, 4);
    const int h = horizontalScrollBar()->value();
    const int v = verticalScrollBar()->value();
    const QRect onScreen(int(std::floor(r.left() * zoom)) - h, int(std::floor(r.top() * zoom)) - v,
                         int(std::ceil(r.width() * zoom)) + 2, int(std::ceil(r.height() * zoom)) + 2);
    viewport()->update(onScreen);
}

void DDiagramEditorCanvas::emitSelectionSignals()
{
    // Cut and copy are on when at least one shape is selected, and the count is capped at 0xffff
    // before it is converted to ub2.
    emit signalChangedCanCut(selectionCount > 0);
    emit signalChangedCanCopy(selectionCount > 0);
    emit signalChangedSelection(ub2(qMin(selectionCount, 0xffff)));
}

void DDiagramEditorCanvas::sendProperties(DObject *shape)
{
    if (!shape || !diagram)
        return;
    diagram->createSignalObjectProperties(shape->getPropertiesText(), shape);
}

// --- selection ---

void DDiagramEditorCanvas::setSelected(DObject *shape, bool on)
{
    // The count moves only if the shape's state actually changed after setSelected; otherwise
    // nothing is repainted or emitted.
    if (!shape || shape->isSelected() == on)
        return;
    shape->setSelected(on);
    if (shape->isSelected() != on)
        return;
    selectionCount = qMax(0, selectionCount + (on ? 1 : -1));
    repaint();
    emitSelectionSignals();
}

void DDiagramEditorCanvas::selectAll()
{
    if (!viewport())
        return;
    // Only shapes that were unselected and report selected afterwards are counted, so shapes
    // selected already are not counted twice.
    bool changed = false;
    for (DObject *shape : shapes()) {
        if (shape->isSelected())
            continue;
        shape->setSelected(true);
        if (shape->isSelected()) {
            ++selectionCount;
            changed = true;
        }
    }
    if (changed) {
        repaint();
        emitSelectionSignals();
    }
}

void DDiagramEditorCanvas::unselectAll()
{
    // The count drops by one for each shape cleared, then is forced to 0 if no shape remains
    // selected, and that reset also counts as a change. A count of 3 with two selected shapes
    // drops to 1, is reset to 0, and the signals go out.
    bool changed = false;
    for (DObject *shape : shapes()) {
        if (!shape->isSelected())
            continue;
        shape->setSelected(false);
        --selectionCount;
        changed = true;
    }
    // Shapes deleted while selected leave no count behind.
    if (selectionCount < 0 || getSelectedObjects().isEmpty()) {
        changed = changed || selectionCount != 0;
        selectionCount = 0;
    }
    if (changed) {
        repaint();
        emitSelectionSignals();
    }
}

// The list is built on each call from the shapes' own flags, in the diagram's order, and does not
// consult selectionCount.
QList<DObject *> DDiagramEditorCanvas::getSelectedObjects() const
{
    QList<DObject *> out;
    for (DObject *shape : shapes()) {
        if (shape->isSelected())
            out.append(shape);
    }
    return out;
}

namespace {
// Selects every unselected shape that passes the test; answers how many.
template <typename Test>
int selectWhere(const QList<DObject *> &shapes, Test test, const std::function<void(DObject *)> &changed)
{
    // changed is called once per shape that really became selected; the caller adds the returned n
    // to selectionCount.
    int n = 0;
    for (DObject *shape : shapes) {
        if (shape->isSelected() || !test(shape))
            continue;
        shape->setSelected(true);
        if (shape->isSelected()) {
            ++n;
            changed(shape);
        }
    }
    return n;
}
} // namespace

void DDiagramEditorCanvas::doSelectByClassName(const QString &name)
{
    if (!viewport())
        return;
    // This compares the exact runtime class name from the meta-object, so subclasses do not match;
    // only newly selected shapes are repainted.
    const int n = selectWhere(
        shapes(), [&](DObject *s) { return QLatin1String(s->metaObject()->className()) == name; },
        [this](DObject *s) { repaintAround(s); });
    if (n > 0) {
        selectionCount += n;
        emitSelectionSignals();
    }
}

void DDiagramEditorCanvas::doSelectByInherits(const QString &name)
{
    if (!viewport())
        return;
    // QObject::inherits takes a char pointer, so the name is converted to Latin-1 once, before the
    // loop.
    const QByteArray className = name.toLatin1();
    const int n = selectWhere(
        shapes(), [&](DObject *s) { return s->inherits(className.constData()); }, [this](DObject *s) { repaintAround(s); });
    if (n > 0) {
        selectionCount += n;
        emitSelectionSignals();
    }
}

void DDiagramEditorCanvas::doHideByClassName(const QString &name, bool hide)
{
    if (!viewport())
        return;
    // Hiding or showing leaves the selection and selectionCount as they are; each matching shape
    // is repainted where it lies.
    for (DObject *shape : shapes()) {
        if (QLatin1String(shape->metaObject()->className()) == name) {
            shape->hide(hide);
            repaintAround(shape);
        }
    }
}

void DDiagramEditorCanvas::doHideByInherits(const QString &name, bool hide)
{
    if (!viewport())
        return;
    const QByteArray className = name.toLatin1();
    for (DObject *shape : shapes()) {
        if (shape->inherits(className.constData())) {
            shape->hide(hide);
            repaintAround(shape);
        }
    }
}

// ensureVisible keeps a 50-pixel margin around the shape's bounds.
void DDiagramEditorCanvas::scrollToObject(DObject *shape)
{
    if (!shape)
        return;
    updateScrollBars(0, 0);
    ensureVisible(shape->boundingRect(), 50, 50);
    // An editor opened just now is laid out later: scroll again then.
    QPointer<DObject> guard(shape);
    // The queued call holds the shape through a QPointer, so it does nothing if the shape is
    // deleted before it runs.
    QMetaObject::invokeMethod(
        this,
        [this, guard] {
            if (guard) {
                updateScrollBars(0, 0);
                ensureVisible(guard->boundingRect(), 50, 50);
            }
        },
        Qt::QueuedConnection);
}

// With unselectOthers the shape ends up as the only selected one; focus moves to the canvas before
// scrolling.
void DDiagramEditorCanvas::gotoObject(DObject *shape, bool unselectOthers)
{
    if (!shape)
        return;
    if (unselectOthers)
        unselectAll();
    setSelected(shape, true);
    setFocus();
    scrollToObject(shape);
}

// The default clears the other selections first.
void DDiagramEditorCanvas::gotoObject(DObject *shape) { gotoObject(shape, true); }

// The selection is cleared even when the item carries no shape, and an item whose model is not a
// DObject selects nothing.
void DDiagramEditorCanvas::gotoObject(MVCControllerListViewItem *item)
{
    DObject *shape = item ? qobject_cast<DObject *>(item->getModel()) : nullptr;
    unselectAll();
    if (!shape)
        return;
    setSelected(shape, true);
    setFocus();
    scrollToObject(shape);
}

// --- hit tests ---

QPoint DDiagramEditorCanvas::toContent(const QPoint &view) const
{
    // A point at (5,5) with scroll values (100,40) is at (105,45) in content pixels; toDiagram
    // then divides by the zoom.
    return view + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPoint DDiagramEditorCanvas::toDiagram(const QPoint &view) const { return scale(toContent(view)); }

// point is in content pixels and is divided by the zoom. The list is walked from its end, skipping
// except, so the top shape under the point wins.
DObject *DDiagramEditorCanvas::objectUnderPoint(const QPoint &point, DObject *except)
{
    const QPoint p = scale(point);
    const QList<DObject *> all = shapes();
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        if (*it != except && (*it)->objectUnderPoint(p))
            return *it;
    }
    return nullptr;
}

// This returns the topmost shape under the point only if its connector() equals connector; a
// non-matching shape above it does not hide a matching one below.
DObject *DDiagramEditorCanvas::objectUnderPoint(const QPoint &point, bool connector)
{
    const QPoint p = scale(point);
    const QList<DObject *> all = shapes();
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        if ((*it)->objectUnderPoint(p) && (*it)->connector() == connector)
            return *it;
    }
    return nullptr;
}

// Each shape, topmost first, is asked for a handle at the point. The typed overload below also
// skips except and passes the connect type on.
DHandle *DDiagramEditorCanvas::handleUnderPoint(const QPoint &point)
{
    const QPoint p = scale(point);
    const QList<DObject *> all = shapes();
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        if (DHandle *h = (*it)->handleUnderPoint(p))
            return h;
    }
    return nullptr;
}

DHandle *DDiagramEditorCanvas::handleUnderPoint(const QPoint &point, DObject *except, DHandle::HandleConnectType type)
{
    const QPoint p = scale(point);
    const QList<DObject *> all = shapes();
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        if (*it == except)
            continue;
        if (DHandle *h = (*it)->handleUnderPoint(p, type))
            return h;
    }
    return nullptr;
}

// A handle wins over a shape body and yields its parent shape's name, or an empty string if it has
// no parent. The cast selects the overload that skips no shape.
QString DDiagramEditorCanvas::stringUnderPoint(const QPoint &point)
{
    if (DHandle *h = handleUnderPoint(point))
        return h->getParent() ? h->getParent()->getName() : QString();
    if (DObject *shape = objectUnderPoint(point, static_cast<DObject *>(nullptr)))
        return shape->getName();
    return QString();
}

// --- painting ---

void DDiagramEditorCanvas::paintEvent(QPaintEvent *event)
{
    // Draws into an offscreen pixmap as large as the exposed rectangle's bottom-right corner, then
    // copies only that rectangle onto the viewport. The painter is shifted by the scroll values
    // and scaled by the zoom, so grid, pages and shapes are drawn in diagram units.
    const int h = horizontalScrollBar()->value();
    const int v = verticalScrollBar()->value();
    const QRect r = event->rect();
    // clipRect is stored before anything else so that doPaintObjects limits itself to this exposed
    // area.
    clipRect = r;
    if (r.isEmpty())
        return;
    QPixmap pixmap(r.right() + 1, r.bottom() + 1);
    {
        QPainter p(&pixmap);
        p.setClipRect(r, Qt::ReplaceClip);
        p.fillRect(r, viewport()->palette().color(QPalette::Base));
        p.setRenderHint(QPainter::Antialiasing, true);
        p.translate(-h, -v);
        p.scale(zoom, zoom);
        if (grid) {
            const QSize page = getPageSize();
            // The grid tile covers all pages inside the border, inset by one unit at each edge:
            // with border 10 and 2×1 pages of 600×800 it fills (11,11,1198,798).
            p.drawTiledPixmap(QRect(border + 1, border + 1, pageColumns * page.width() - 2, pageRows * page.height() - 2),
                              d->gridPixmap);
        }
        // Pages are drawn first, so shapes lie over the page outlines.
        doPaintPages(&p, DObject::PaintScreen);
        doPaintObjects(&p, DObject::PaintScreen);
    }
    QPainter out(viewport());
    out.setRenderHint(QPainter::SmoothPixmapTransform, true);
    out.drawPixmap(r, pixmap, r);
    emit signalViewportChanged();
}

void DDiagramEditorCanvas::doPaintObjects(QPainter *painter, DObject::paintModeTypes mode)
{
    if (!painter)
        return;
    // The shapes meeting the exposed area, in the diagram's order, so that
    // what is painted last is what the hit tests find first.
    // Output and the overview show every shape.
    const bool everything = mode == DObject::PaintOutput || mode == DObject::PaintOverview;
    // The exposed rectangle is turned back into diagram units and then grown by the handle size,
    // so handles sticking out past a shape's bounds are still painted. At zoom 2 with no scroll, a
    // clipRect 99 pixels wide spans 50 units before growing.
    QRectF area;
    if (!everything) {
        const int h = horizontalScrollBar()->value();
        const int v = verticalScrollBar()->value();
        area = QRectF((clipRect.left() + h) / zoom, (clipRect.top() + v) / zoom, (clipRect.width() + 1) / zoom,
                      (clipRect.height() + 1) / zoom)
                   .adjusted(-DHandle::handleSize, -DHandle::handleSize, DHandle::handleSize, DHandle::handleSize);
    }
    auto meets = [&](DObject *shape) {
        if (everything)
            return true;
        const QRectF b = shape->boundingRect();
        // Edges count as overlap, so a shape that only touches the area is still painted.
        return b.left() <= area.right() && area.left() <= b.right() && b.top() <= area.bottom() && area.top() <= b.bottom();
    };
    const QList<DObject *> all = shapes();
    QList<DObject *> painted;
    painted.reserve(all.size());
    for (DObject *shape : all) {
        if (!meets(shape))
            continue;
        // Hidden shapes are recorded but not drawn, and the handle pass below skips them.
        painted.append(shape);
        if (shape->hidden())
            continue;
        painter->save();
        if (shape->moving()) {
            // Outlines of moving shapes: plain dotted lines, fast to draw at any size.
            painter->setRenderHint(QPainter::Antialiasing, false);
            shape->doPaint(painter, DObject::PaintMoving);
        } else {
            shape->doPaint(painter, mode);
        }
        // save and restore around each shape keep one shape's pen, brush or render hints from
        // reaching the next.
        painter->restore();
    }
    // Handles are drawn only on screen, and not while a handle is dragged or shapes are moving. A
    // separate pass puts every handle above every shape.
    if (mode != DObject::PaintScreen || d->draggingHandle || d->movingShapes)
        return;
    for (DObject *shape : painted) {
        if (!shape->hidden() && shape->isSelected())
            shape->doPaintHandles(painter);
    }
}

void DDiagramEditorCanvas::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    updateScrollBars(0, 0);
}

void DDiagramEditorCanvas::scrollContentsBy(int dx, int dy)
{
    // The rulers follow the new scroll values, and the viewport is repainted because the canvas
    // draws its own contents.
    QGraphicsView::scrollContentsBy(dx, dy);
    if (hRuler)
        hRuler->setOffset(horizontalScrollBar()->value());
    if (vRuler)
        vRuler->setOffset(verticalScrollBar()->value());
    repaint();
}

// --- alignment and stacking ---

void DDiagramEditorCanvas::slotObjAlignTop() { objectAlign(Top); }
void DDiagramEditorCanvas::slotObjAlignBottom() { objectAlign(Bottom); }
void DDiagramEditorCanvas::slotObjAlignLeft() { objectAlign(Left); }
void DDiagramEditorCanvas::slotObjAlignRight() { objectAlign(Right); }
void DDiagramEditorCanvas::slotObjAlignHCenter() { objectAlign(HCenter); }
void DDiagramEditorCanvas::slotObjAlignVCenter() { objectAlign(VCenter); }

namespace {
// A bounding rectangle as whole units: position and size each to the
// nearest integer; right and bottom are the last column and row.
QRect roundedRect(const QRectF &r)
{
    // (10.4, 5.6, 20.5, 9.4) becomes (10, 6, 21, 9), whose right edge is 30.
    return QRect(qRound(r.x()), qRound(r.y()), qRound(r.width()), qRound(r.height()));
}
} // namespace

// The reference box is the union of the rounded bounds of the selected shapes other than lines;
// with only lines selected nothing happens. Every other selected shape is moved by whole units
// inside one diagram change step.
void DDiagramEditorCanvas::objectAlign(enumAlign align)
{
    if (!viewport() || !diagram)
        return;
    const QList<DObject *> selected = getSelectedObjects();
    bool any = false;
    int left = 0, top = 0, right = 0, bottom = 0;
    for (DObject *shape : selected) {
        if (shape->inherits("DLine"))
            continue;
        const QRect r = roundedRect(shape->boundingRect());
        if (!any) {
            left = r.left();
            top = r.top();
            right = r.right();
            bottom = r.bottom();
            any = true;
        } else {
            left = qMin(left, r.left());
            top = qMin(top, r.top());
            right = qMax(right, r.right());
            bottom = qMax(bottom, r.bottom());
        }
    }
    if (!any)
        return;
    CmdChangeObjects *step = diagram->beginChange(selected, QStringLiteral("align objects"));
    // Each shape's edges and centres are taken the way the reference's are,
    // so aligned shapes meet exactly and aligning again moves nothing.
    // A line glued to a box is not aligned itself: its glued ends follow
    // their boxes (a free line moves like a box).
    for (DObject *shape : selected) {
        bool glued = false;
        if (shape->inherits("DLine")) {
            for (DHandle *h : shape->getHandles())
                glued = glued || (h->getHandleConnectType() == DHandle::GlueSource && h->getGluedTo());
        }
        if (glued)
            continue;
        const QRect r = roundedRect(shape->boundingRect());
        int dx = 0, dy = 0;
        switch (align) {
        case Top: dy = top - r.top(); break;
        case Left: dx = left - r.left(); break;
        case Bottom: dy = bottom - r.bottom(); break;
        case Right: dx = right - r.right(); break;
        // VCenter aligns on a vertical centre line (moving in x) and HCenter on a horizontal one
        // (moving in y). Both midpoints use integer division: left 10 and right 31 give 20, and a
        // shape spanning 0..9 has midpoint 4, so it moves by 16.
        case VCenter: dx = (left + right) / 2 - (r.left() + r.right()) / 2; break;
        case HCenter: dy = (top + bottom) / 2 - (r.top() + r.bottom()) / 2; break;
        }
        if (dx != 0 || dy != 0) {
            // The move goes through the shape's start/step/stop sequence with one step covering
            // the whole offset.
            shape->start(shape->connector());
            shape->step(QPoint(dx, dy));
            shape->stop();
        }
    }
    // The diagram is marked modified even when no shape moved.
    diagram->setModified(true);
    diagram->endChange(step);
    repaint();
}

void DDiagramEditorCanvas::restack(bool front)
{
    // Nothing happens when selectionCount is 0, even if shapes are selected.
    if (!viewport() || !diagram || selectionCount <= 0)
        return;
    // The stacking order is the order of all shapes: the step holds them all.
    CmdChangeObjects *step =
        diagram->beginChange(diagram->getObjects(), front ? QStringLiteral("to front") : QStringLiteral("to back"));
    // The selected list is taken once before the loop, so the reordering done inside it does not
    // change which shapes are moved.
    for (DObject *shape : getSelectedObjects()) {
        if (front)
            diagram->doToFront(shape);
        else
            diagram->doToBack(shape);
        repaintAround(shape);
    }
    diagram->setModified(true);
    diagram->endChange(step);
}

void DDiagramEditorCanvas::toFront() { restack(true); }
void DDiagramEditorCanvas::toBack() { restack(false); }

void DDiagramEditorCanvas::slotAdjustToText()
{
    // The change step is opened even with nothing selected and is always closed; setModified and
    // repaint follow only when at least one shape was adjusted.
    if (!diagram)
        return;
    bool any = false;
    CmdChangeObjects *step = diagram->beginChange(getSelectedObjects(), QStringLiteral("fit to text"));
    for (DObject *shape : getSelectedObjects()) {
        shape->doAdjustToText();
        any = true;
    }
    if (any) {
        diagram->setModified(true);
        repaint();
    }
    diagram->endChange(step);
}
