// The grid, the page grid and the scroll bars of the editor canvas.

#include "DDiagram.h"
#include "DDiagramEditorCanvas.h"
#include "DDiagramEditorCanvasData.h"
#include "DObject.h"

#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

#include <cmath>
#include <cstdlib>

DDiagramEditorCanvasData::DDiagramEditorCanvasData(DDiagramEditorCanvas *canvas)
    : canvas(canvas), hScrollBar(canvas->horizontalScrollBar()), vScrollBar(canvas->verticalScrollBar())
{
}

void DDiagramEditorCanvasData::doCreateGridPixmap()
{
    // One tile of the grid: a g × g white square with a dotted gray frame. Tiling it draws all the
    // grid lines; a granularity below 1 is treated as 1.
    const int g = qMax(1, granularity);
    gridPixmap = QPixmap(g, g);
    gridPixmap.fill(Qt::white);
    QPainter p(&gridPixmap);
    QPen pen(QColor(Qt::gray), 0, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, g - 1, g - 1);
}

void DDiagramEditorCanvasData::updateScrollBars(int dx, int dy)
{
    if (!hScrollBar || !vScrollBar)
        return;
    const QSize size = canvas->getSize();
    const QSize view = canvas->viewport()->size();
    const double z = canvas->getZoom();
    // The content size is the diagram size at the current zoom, rounded half up. Example: 1000 at
    // zoom 1.5 is 1500; with an 800-pixel viewport the range is 0 to 700.
    const int contentWidth = int(std::floor(size.width() * z + 0.5));
    const int contentHeight = int(std::floor(size.height() * z + 0.5));
    if (contentWidth < view.width()) {
        hScrollBar->setRange(0, 0);
    } else {
        hScrollBar->setRange(0, contentWidth - view.width());
        hScrollBar->setPageStep(view.width());
    }
    if (contentHeight < view.height()) {
        vScrollBar->setRange(0, 0);
    } else {
        vScrollBar->setRange(0, contentHeight - view.height());
        vScrollBar->setPageStep(view.height());
    }
    // A value of 0 leaves that bar's position as it is.
    if (dx != 0)
        hScrollBar->setValue(dx);
    if (dy != 0)
        vScrollBar->setValue(dy);
}

void DDiagramEditorCanvas::updateScrollBars(int dx, int dy) { d->updateScrollBars(dx, dy); }

QSize DDiagramEditorCanvas::getPageSize() const
{
    int w = 0, h = 0;
    if (printer) {
        // The page size is the printer's full paper size in inches times the document resolution.
        // A per-centimeter resolution is multiplied by 2.54 to turn it into per-inch.
        const QRectF paper = printer->pageLayout().fullRect(QPageLayout::Inch);
        w = int(docResolution * paper.width());
        h = int(docResolution * paper.height());
        if (docResolutionUnit == QzPageSetupDialog::PixelsPerCentimeter) {
            w = int(w * 2.54);
            h = int(h * 2.54);
        }
    }
    // With no printer, or a size below 2, each axis falls back to 1100 × 2200.
    if (w < 2)
        w = 1100;
    if (h < 2)
        h = 2200;
    return QSize(w, h);
}

QSize DDiagramEditorCanvas::getSize() const
{
    const QSize page = getPageSize();
    // The pages form a grid, with a border on each side. Example: 2 columns of 1100 and border 10
    // give 2220.
    return QSize(pageColumns * page.width() + 2 * border, pageRows * page.height() + 2 * border);
}

void DDiagramEditorCanvas::setSize()
{
    const QSize size = getSize();
    setSceneRect(0, 0, size.width(), size.height());
}

int DDiagramEditorCanvas::getNearestCell(int v) const
{
    // The cell index is the cell of v counted from border + 1, and rounds up only above half a
    // cell. Example: border 10, granularity 10: v 27 is 1.6, giving cell 2, while v 26 is 1.5,
    // giving cell 1.
    const float x = float((v - border - 1.0) / d->granularity);
    const int whole = int(x);
    const float fraction = x - float(whole);
    return whole + (fraction > 0.5f ? 1 : 0);
}

void DDiagramEditorCanvas::ensurePages()
{
    // This is skipped during a drag; stopObject calls it once the move ends.
    if (d->draggingHandle || d->movingShapes)
        return;
    const QList<DObject *> all = shapes();
    if (all.isEmpty()) {
        pageColumns = 1;
        pageRows = 1;
        setSize();
        updateScrollBars(0, 0);
        return;
    }
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (DObject *shape : all) {
        const QRectF r = shape->boundingRect();
        if (first) {
            minX = r.x();
            minY = r.y();
            maxX = r.x() + r.width();
            maxY = r.y() + r.height();
            first = false;
            continue;
        }
        minX = qMin(minX, r.x());
        minY = qMin(minY, r.y());
        maxX = qMax(maxX, r.x() + r.width());
        maxY = qMax(maxY, r.y() + r.height());
    }
    const int left = int(minX), top = int(minY), right = int(maxX), bottom = int(maxY);
    const QSize page = getPageSize();
    const int W = page.width(), H = page.height(), b = border;
    // Right and bottom grow by whole pages until the shapes fit, and shrink while more than a page
    // is empty. Example: W 1100, border 10, 1 column, right 2500 adds (2500 - 1110) / 1100 + 1 = 2
    // columns. Later, with right 500, it drops 2810 / 1100 = 2 columns.
    if (b + pageColumns * W < right)
        setPages(PageRight, (right - pageColumns * W - b) / W + 1);
    else if (W < pageColumns * W + b - right)
        setPages(PageRight, -((pageColumns * W + b - right) / W));
    if (b + pageRows * H < bottom)
        setPages(PageBottom, (bottom - pageRows * H - b) / H + 1);
    else if (H < pageRows * H + b - bottom)
        setPages(PageBottom, -((pageRows * H + b - bottom) / H));
    // A shape left of the border adds pages on the left; setPages shifts every shape by the same
    // width. Example: left -50 adds 1 page and moves the shapes right by 1100.
    if (left < b)
        setPages(PageLeft, std::abs(left) / W + 1);
    else if (left - b - W > 0)
        setPages(PageLeft, -((left - b) / W));
    if (top < b)
        setPages(PageTop, std::abs(top) / H + 1);
    else if (top - b - H > 0)
        setPages(PageTop, -((top - b) / H));
    setSize();
}

// A negative n removes pages. Adding at the top or left moves every shape and records the shift in
// the diagram; the view then scrolls by that distance so the shapes stay where they were on
// screen.
void DDiagramEditorCanvas::setPages(SetPage side, int n)
{
    if (n == 0)
        return;
    const QSize page = getPageSize();
    int scrollX = 0, scrollY = 0;
    switch (side) {
    case PageTop:
        for (DObject *shape : shapes())
            shape->moveBy(QPoint(0, n * page.height()));
        if (diagram)
            diagram->addPageShift(QPoint(0, n * page.height()));
        pageRows += n;
        scrollY = n * page.height();
        break;
    case PageLeft:
        for (DObject *shape : shapes())
            shape->moveBy(QPoint(n * page.width(), 0));
        if (diagram)
            diagram->addPageShift(QPoint(n * page.width(), 0));
        pageColumns += n;
        scrollX = n * page.width();
        break;
    case PageBottom: pageRows += n; break;
    case PageRight: pageColumns += n; break;
    }
    // At least one row and one column always remain, whatever n was.
    pageColumns = qMax(1, pageColumns);
    pageRows = qMax(1, pageRows);
    // The content grows first, so the scroll that keeps the shapes in view
    // is not cut by the old range; the scroll is in zoomed pixels.
    setSize();
    updateScrollBars(0, 0);
    if (scrollX != 0 || scrollY != 0)
        scrollBy(int(std::lround(scrollX * zoom)), int(std::lround(scrollY * zoom)));
    repaint();
}

void DDiagramEditorCanvas::setFlag(bool *flag, bool on)
{
    // Turning a flag to the value it already has does nothing. A real change repaints and marks
    // the diagram modified.
    if (!viewport() || on == *flag)
        return;
    *flag = on;
    repaint();
    if (diagram)
        diagram->setModified(true);
}

void DDiagramEditorCanvas::setSnap(bool on) { setFlag(&snap, on); }
void DDiagramEditorCanvas::setGrid(bool on) { setFlag(&grid, on); }
void DDiagramEditorCanvas::setPageBreaks(bool on) { setFlag(&pageBreaks, on); }

void DDiagramEditorCanvas::setGranularity(int granularity)
{
    // Values below 1 are ignored. A new granularity rebuilds the grid tile and the ruler scale
    // before the repaint.
    if (!viewport() || granularity == d->granularity || granularity < 1)
        return;
    d->granularity = granularity;
    d->doCreateGridPixmap();
    applyRulerScale();
    repaint();
    if (diagram)
        diagram->setModified(true);
}

void DDiagramEditorCanvas::doPaintGrid(QPainter *painter)
{
    if (!grid || !painter)
        return;
    const QSize page = getPageSize();
    // The tiles start one pixel inside the border, so the page frames drawn by doPaintPages are
    // not covered.
    painter->drawTiledPixmap(QRect(border + 1, border + 1, pageColumns * page.width() - 2, pageRows * page.height() - 2),
                             d->gridPixmap);
}

void DDiagramEditorCanvas::doPaintPages(QPainter *painter, DObject::paintModeTypes)
{
    if (!pageBreaks || !painter || !diagram)
        return;
    painter->save();
    const DDiagram::enumBackgroundType type = diagram->getBackgroundType();
    // A pattern background fills each page frame with the diagram brush. An image background is
    // drawn in each page, cut to the page size, tiled or stretched depending on the placement.
    painter->setBrush(type == DDiagram::BackgroundPattern ? diagram->getBackgroundBrush() : QBrush(Qt::NoBrush));
    painter->setPen(QPen(Qt::black, 0));
    const QSize page = getPageSize();
    const QPixmap picture = type == DDiagram::BackgroundImage ? diagram->getBackgroundPixmap() : QPixmap();
    for (int j = 0; j < pageRows; ++j) {
        for (int i = 0; i < pageColumns; ++i) {
            const QRect r(border + i * page.width(), border + j * page.height(), page.width(), page.height());
            if (type == DDiagram::BackgroundPattern) {
                painter->drawRect(r);
                continue;
            }
            if (picture.isNull())
                continue;
            switch (diagram->getBackgroundImagePlacement()) {
            case DDiagram::PlacementNormal:
                painter->drawPixmap(r.topLeft(), picture, QRect(0, 0, qMin(picture.width(), r.width()),
                                                                 qMin(picture.height(), r.height())));
                break;
            case DDiagram::PlacementTiled: painter->drawTiledPixmap(r, picture); break;
            case DDiagram::PlacementScaled: painter->drawPixmap(r, picture); break;
            }
        }
    }
    painter->restore();
}
