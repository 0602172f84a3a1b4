/*
 * Draws a scaled overview of one diagram and lets the user scroll that diagram's editor canvas
 * from it. setDiagram ties the panner to a diagram and its open canvas, and signal connections
 * keep it current: a content change only marks the cached picture stale, and paintEvent draws it
 * again from the canvas's pages and shapes at the widget's size. paintEvent then draws the
 * canvas's visible area as a red frame over the picture. The mouse handlers convert panner pixels
 * to diagram units through scaleX/scaleY and back to canvas pixels through the zoom, so that
 * clicks and drags scroll the canvas. slotRemove and the connections it drops return the panner to
 * an empty white picture whenever the diagram or its editor goes.
 */
#include "DPanner.h"

#include "DDiagram.h"
#include "DDiagramEditorCanvas.h"
#include "DObject.h"

#include <QBitmap>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

namespace {

// The two hand cursors, 32 x 32, drawn from a picture of six colours and a
// one-bit mask. '.' is transparent; the letters are the colours.
const char *const openHand[] = {
    "...............##...............", "..............#ww#..............", "..............#ws#..............",
    "..............#ws#..............", "..............#ws#..............", "..............#ws#..............",
    "..............#ws#..............", "..........##..#ws###............", ".........#ww#.#ws#ww##..........",
    ".........#ws#.#ws#ws#w#.........", ".........#ws###ws#ws#ws#........", "..........#wsgwsswssws#.........",
    "...##.....#wssssssssss#.........", "..#ww#....#wssssssssss#.........", "..#wsg#...#wsssssssssg#.........",
    "...#wsg#.#wssssssssssg#.........", "....#wsg#wsssssssssssg#.........", ".....#wsgwssssssssssgb#.........",
    "......#wsssssssssssgbn#.........", ".......#wssssssssssgbn#.........", "........#wsssssssssgn#..........",
    ".........#wssssssssgn#..........", "..........#wsssssssgn#..........", "...........#wssssssbn#..........",
    "...........#wssssssbn#..........", "............#########...........", "................................",
    "................................", "................................", "................................",
    "................................", "................................"};
const char *const closedHand[] = {
    "................................", "................................", "................................",
    "................................", "................................", "................................",
    "................................", "................................", "................................",
    "................................", "..........##.##.##..............", ".........#ww#ww#ww###...........",
    ".........#ws#ws#ws#ww#..........", "......##.#wssssssss#ws#.........", ".....#ww##wssssssssssws#........",
    ".....#wssswsssssssssss#.........", "......#wsssssssssssssg#.........", "......#wssssssssssssgb#.........",
    ".......#wsssssssssssgbn#........", ".......#wssssssssssgbn#.........", "........#wsssssssssgn#..........",
    ".........#wssssssssgn#..........", "..........#wsssssssgn#..........", "...........#wssssssbn#..........",
    "...........#wssssssbn#..........", "............#########...........", "................................",
    "................................", "................................", "................................",
    "................................", "................................"};

// A cursor from one of the pictures above: '#' black, 'n' navy, 'b' blue,
// 'g' grey, 's' silver, 'w' white; the mask shows every other character.
QCursor *makeCursor(const char *const rows[32], int hotX, int hotY)
{
    // Each character becomes an index into the six-entry colour table below; the one-bit mask
    // decides separately which pixels are shown at all.
    QImage picture(32, 32, QImage::Format_Indexed8);
    picture.setColorTable({qRgb(0, 0, 0), qRgb(0, 0, 128), qRgb(0, 0, 255), qRgb(128, 128, 128),
                           qRgb(192, 192, 192), qRgb(255, 255, 255)});
    QImage mask(32, 32, QImage::Format_MonoLSB);
    mask.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // Every mask bit starts at 0, so a pixel is hidden unless the loop below marks it.
    mask.fill(0);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // 'w' and '.' both fall to the last table entry; '.' pixels still stay invisible
            // because their mask bit is never set.
            int index = 5;
            switch (rows[y][x]) {
            case '#': index = 0; break;
            case 'n': index = 1; break;
            case 'b': index = 2; break;
            case 'g': index = 3; break;
            case 's': index = 4; break;
            default: break;
            }
            picture.setPixel(x, y, uint(index));
            if (rows[y][x] != '.')
                mask.setPixel(x, y, 1);
        }
    }
    QPixmap pixmap = QPixmap::fromImage(picture);
    pixmap.setMask(QBitmap::fromImage(mask));
    // The caller owns the returned cursor; the panner deletes both of its cursors in its
    // destructor.
    return new QCursor(pixmap, hotX, hotY);
}

} // namespace

DPanner::DPanner(QWidget *parent, const char *name, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    if (name)
        setObjectName(QString::fromUtf8(name));
    setWindowTitle(tr("Panner"));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    setMouseTracking(true);
    normalCursor = makeCursor(openHand, 15, 1);
    panCursor = makeCursor(closedHand, 16, 16);
    // The open cursor is the idle one; mousePressEvent switches to panCursor and the release
    // switches back.
    setCursor(*normalCursor);
    setMinimumSize(100, 100);
    resize(100, 100);
    // The picture starts at the widget's size; render makes a new one whenever the widget has been
    // resized since.
    pixmap = new QPixmap(size());
    pixmap->fill(Qt::white);
    // Closing the window deletes the panner, and the destructor then unhooks it from its diagram.
    setAttribute(Qt::WA_DeleteOnClose);
}

DPanner::~DPanner()
{
    // The diagram's panner slot is cleared only if it still points here, so a diagram that has
    // since taken another panner keeps it.
    if (diagram && diagram->getPanner() == this)
        diagram->setPanner(nullptr);
    disconnectDiagram();
    delete pixmap;
    delete normalCursor;
    delete panCursor;
}

void DPanner::disconnectDiagram()
{
    for (const QMetaObject::Connection &c : std::as_const(connections))
        disconnect(c);
    connections.clear();
}

void DPanner::setDiagram(DDiagram *d)
{
    // The old diagram is read before anything is cleared, because it is needed for the
    // unregistering and for the repaint choice at the end.
    DDiagram *old = diagram.data();
    disconnectDiagram();
    if (old && old != d && old->getPanner() == this)
        old->setPanner(nullptr);
    diagram = nullptr;
    canvas = nullptr;
    DDiagramEditorCanvas *view = d ? d->getEditorContainer() : nullptr;
    if (!view) {
        // Nothing to paint from or to scroll.
        if (old)
            slotRemove();
        return;
    }
    diagram = d;
    canvas = view;
    d->setPanner(this);
    connections << connect(d, &DDiagram::signalContentsChanged, this, &DPanner::slotRepaint);
    // A scroll or resize of the canvas moves only the frame, so it needs a plain update, not a new
    // picture.
    connections << connect(view, &DDiagramEditorCanvas::signalViewportChanged, this, qOverload<>(&QWidget::update));
    connections << connect(d, &DDiagram::signalRemove, this, &DPanner::slotRemove);
    // The editor can close without the diagram going away.
    connections << connect(view, &QObject::destroyed, this, [this] { slotRemove(); });
    // A different diagram needs a new picture; the same diagram again needs only its frame
    // redrawn.
    if (d != old)
        slotRepaint();
    else
        update();
}

// The argument is ignored: whichever signal calls this, the panner forgets its current diagram and
// canvas.
void DPanner::slotRemove(DDiagram *)
{
    disconnectDiagram();
    if (diagram && diagram->getPanner() == this)
        diagram->setPanner(nullptr);
    diagram = nullptr;
    canvas = nullptr;
    buttonPressed = false;
    if (panning) {
        panning = false;
        setCursor(*normalCursor);
    }
    pixmap->fill(Qt::white);
    update();
}

// Without a canvas the zoom counts as 1.0, so the divisions that use it never divide by zero.
double DPanner::zoom() const { return canvas ? canvas->getZoom() : 1.0; }

// The whole page grid fits the widget at every zoom: the picture and the
// frame are both drawn in diagram units.
double DPanner::scaleX() const
{
    if (!showing() || !canvas->viewport())
        return 0.1;
    // For example, a widget 100 pixels wide over a grid 2000 units wide gives 0.05 pixels per
    // unit; a grid of width 0 falls back to 0.1.
    const int grid = canvas->getSize().width();
    const double s = grid > 0 ? double(width()) / grid : 0.0;
    return s == 0.0 ? 0.1 : s;
}

double DPanner::scaleY() const
{
    if (!showing() || !canvas->viewport())
        return 0.1;
    const int grid = canvas->getSize().height();
    const double s = grid > 0 ? double(height()) / grid : 0.0;
    return s == 0.0 ? 0.1 : s;
}

QPoint DPanner::toDiagram(const QPoint &point) const
{
    // At 0.05 pixels per unit, panner x 50 becomes diagram x 1000; the fraction is cut off, not
    // rounded.
    return QPoint(int(point.x() / scaleX()), int(point.y() / scaleY()));
}

QRect DPanner::viewportRect() const
{
    // With nothing shown, a 1 x 1 rectangle stands in, so callers always get a non-empty frame.
    if (!showing())
        return QRect(1, 1, 1, 1);
    const double z = zoom();
    // The scroll bar values and the viewport size are canvas pixels; dividing by the zoom gives
    // diagram units, so a scroll of 400 at zoom 2 starts the frame at 200.
    return QRect(int(canvas->horizontalScrollBar()->value() / z), int(canvas->verticalScrollBar()->value() / z),
                 int(canvas->viewport()->width() / z), int(canvas->viewport()->height() / z));
}

void DPanner::slotRepaint()
{
    if (!showing())
        return;
    // Only marked here: the picture is drawn again at the next paintEvent or getPixmap.
    stale = true;
    update();
}

QPixmap *DPanner::getPixmap()
{
    if (stale && showing())
        render();
    return pixmap;
}

void DPanner::render()
{
    // The flag is cleared first, so the picture is not drawn again even if this returns early.
    stale = false;
    if (pixmap->size() != size())
        *pixmap = QPixmap(size());
    pixmap->fill(Qt::white);
    if (!showing() || pixmap->isNull())
        return;
    QPainter painter(pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // With the painter scaled, the canvas draws in diagram units and the whole grid lands inside
    // the widget.
    painter.scale(scaleX(), scaleY());
    // Pages first, then shapes, so the shapes lie on top of the pages.
    canvas->doPaintPages(&painter, DObject::PaintOverview);
    canvas->doPaintObjects(&painter, DObject::PaintOverview);
}

void DPanner::paintEvent(QPaintEvent *)
{
    if (!showing() || !pixmap)
        return;
    // A resize also forces a new picture, because the old one was drawn at the old scale.
    if (stale || pixmap->size() != size())
        render();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(0, 0, *pixmap);
    // The frame in panner pixels, kept inside the widget so that a view
    // at the end of the page grid (or larger than it) shows all four sides.
    const QRect frame = viewportRect();
    const double sx = scaleX(), sy = scaleY();
    // The frame's corners are scaled to panner pixels and clipped to the widget, so a view that
    // reaches past the grid still shows all four sides.
    const QRect shown = QRect(QPoint(int(frame.left() * sx), int(frame.top() * sy)),
                              QPoint(int(frame.right() * sx), int(frame.bottom() * sy)))
                            .intersected(rect());
    painter.setPen(QPen(Qt::red, 0));
    painter.setBrush(Qt::NoBrush);
    if (!shown.isEmpty())
        painter.drawRect(shown.adjusted(0, 0, -1, -1).normalized());
}

void DPanner::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !showing())
        return;
    const QPoint p = toDiagram(event->position().toPoint());
    const QRect frame = viewportRect();
    // A press inside the frame only starts a drag; a press outside it first moves the view.
    if (!frame.contains(p)) {
        // Centre the view on the point.
        const double z = zoom();
        // Scrolls so the frame's centre lands on the point: with frame left 100, width 200, point
        // x 500 and zoom 2, the canvas scrolls (500 - 100 - 100) × 2 = 600 pixels.
        canvas->scrollBy(int((p.x() - frame.width() / 2 - frame.left()) * z),
                         int((p.y() - frame.height() / 2 - frame.top()) * z));
    }
    // Every left press starts a drag, including one that has just moved the view.
    pressPoint = p;
    lastPoint = p;
    buttonPressed = true;
    setCursor(*panCursor);
    panning = true;
}

void DPanner::mouseMoveEvent(QMouseEvent *event)
{
    if (!showing())
        return;
    const QPoint p = toDiagram(event->position().toPoint());
    const double z = zoom();
    if (buttonPressed) {
        if (panning)
            canvas->scrollBy(int((p.x() - lastPoint.x()) * z), int((p.y() - lastPoint.y()) * z));
        lastPoint = p;
        return;
    }
    // Without a button pressed, the hovering point is turned back into canvas pixels (diagram 1000
    // at zoom 1.5 becomes 1500) and the text found there is emitted.
    emit message(canvas->stringUnderPoint(QPoint(qRound(p.x() * z), qRound(p.y() * z))));
}

void DPanner::mouseReleaseEvent(QMouseEvent *)
{
    // A release without a press that this panner saw is ignored.
    if (!showing() || !buttonPressed)
        return;
    if (panning)
        setCursor(*normalCursor);
    buttonPressed = false;
    panning = false;
}
