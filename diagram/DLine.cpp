/*
 * Draws a connector as a polyline through points, each point paired with a child grip: Begin
 * first, SizeAll bends between, End last, plus a percentage-placed Text grip. Most edits rely on
 * handle i of getHandles() matching point i; handles at indexes past the point count are only
 * stepped without a delta. GlueSource ends can be glued to GlueSink handles of other shapes:
 * doPostLoad resolves the ids that readPoints read, and painting trims glued ends to the target's
 * border when truncation is on and draws the arrow symbols there. The line saves to and loads from
 * DOM elements, copies into another line, and builds and applies a property sheet.
 */
#include "DLine.h"

#include "DArrowShapes.h"
#include "DCoordinates.h"
#include "DDiagram.h"
#include "DFLog.h"
#include "DEditorLink.h"
#include "DPropLine.h"
#include "DShapeFormat.h"
#include "Logger.h"

#include <QDomDocument>
#include <QMenu>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <type_traits>

namespace {

const QStringList &arrowTypeNames()
{
    static const QStringList names{QStringLiteral("None"), QStringLiteral("Normal"), QStringLiteral("Normal Solid"),
                                   QStringLiteral("Composed")};
    return names;
}

QString text(const QDomElement &e, const char *name) { return e.attribute(QLatin1String(name)); }

// A stored percent that reads as a finite number, else fallback.
float percentOf(const QDomElement &e, const char *name, float fallback)
{
    if (!e.hasAttribute(QLatin1String(name)))
        return fallback;
    // Unparsable text reads as 0, which is finite and so is kept instead of the fallback.
    const float v = text(e, name).toFloat();
    return qIsFinite(v) ? v : fallback;
}

} // namespace

DLine::DLine(const QPoint &point, DDiagram *diagram, const char *name)
    : DObject(point, diagram, name)
{
    isConnector = true;
    // A new line starts as a zero-length segment at the click point with both ends stacked there;
    // Begin is created first so it pairs with point 0.
    points = QPolygon{point, point};
    new DHandle(this, diagram, point, "Begin", DHandle::Begin);
    new DHandle(this, diagram, point, "End", DHandle::End);
    // Text grip at 45% and 50%; OID 0 keeps the handle's own default id.
    makeTextHandle(0.45f, 0.5f, 0);
}

DLine::~DLine() { leaveScene(); }

// --- queries ---

QRectF DLine::boundingRect() const { return QRectF(points.boundingRect()); }

void DLine::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) { doPaint(painter); }

QPixmap DLine::getIcon() const { return QPixmap(QStringLiteral(":/Line16x16.png")); }

DDiagram *DLine::getModel() { return qobject_cast<DDiagram *>(MVCModel::getParent("DDiagram")); }

// Three points give two segments; an empty point list would give -1.
int DLine::getSegmentsCnt() const { return int(points.size()) - 1; }

QRubberBand::Shape DLine::getRubberBandShape() const { return QRubberBand::Line; }

void DLine::doAdjustToText() {}

DHandle *DLine::getHandleBegin()
{
    for (DHandle *h : getHandles()) {
        if (h->getHandleType() == DHandle::Begin)
            return h;
    }
    return nullptr;
}

DHandle *DLine::getHandleEnd()
{
    const QList<DHandle *> handles = getHandles();
    // Searched from the back, so the last handle of End type is returned when more than one
    // carries it.
    for (auto it = handles.crbegin(); it != handles.crend(); ++it) {
        if ((*it)->getHandleType() == DHandle::End)
            return *it;
    }
    return nullptr;
}

DHandle *DLine::getHandleText()
{
    for (DHandle *h : getHandles()) {
        if (h->getName() == QLatin1String("Text"))
            return h;
    }
    return nullptr;
}

// --- end attributes ---

// A change marks the diagram modified and repaints it.
void DLine::setArrowType(enumEOL end, enumArrowTypes type)
{
    // An end value other than Begin or End changes nothing. changed() fires only when the stored
    // type differs, while doSync runs every time. The flag, direction and truncate setters below
    // use the same compare-then-notify pattern but skip doSync.
    const enumArrowTypes before = getArrowType(end);
    if (end == Begin)
        beginType = type;
    else if (end == End)
        endType = type;
    if (getArrowType(end) != before)
        changed();
    doSync();
}

void DLine::setArrowFlag(enumEOL end, enumArrowFlags flag)
{
    const int before = getArrowFlags(end);
    if (end == Begin)
        beginFlags |= flag;
    else if (end == End)
        endFlags |= flag;
    if (getArrowFlags(end) != before)
        changed();
}

void DLine::setClearArrowFlag(enumEOL end, enumArrowFlags flag)
{
    const int before = getArrowFlags(end);
    if (end == Begin)
        beginFlags &= ~int(flag);
    else if (end == End)
        endFlags &= ~int(flag);
    if (getArrowFlags(end) != before)
        changed();
}

void DLine::setArrowDirection(enumEOL end, enumArrowDirectionTypes direction)
{
    const enumArrowDirectionTypes before = getArrowDirection(end);
    if (end == Begin)
        beginDirection = direction;
    else if (end == End)
        endDirection = direction;
    if (getArrowDirection(end) != before)
        changed();
}

void DLine::setTruncate(enumEOL end, bool on)
{
    const bool before = getTruncate(end);
    if (end == Begin)
        beginTruncate = on;
    else if (end == End)
        endTruncate = on;
    if (getTruncate(end) != before)
        changed();
}

// Any end other than End reads the Begin side.
int DLine::getArrowFlags(enumEOL end) { return end == End ? endFlags : beginFlags; }
DLine::enumArrowTypes DLine::getArrowType(enumEOL end) { return end == End ? endType : beginType; }
DLine::enumArrowDirectionTypes DLine::getArrowDirection(enumEOL end) { return end == End ? endDirection : beginDirection; }
bool DLine::getTruncate(enumEOL end) { return end == End ? endTruncate : beginTruncate; }

// --- hit test ---

bool DLine::objectUnderPoint(const QPoint &point) { return segmentUnderPoint(point) != -1; }

// Returns the index of the first segment within about 5 pixels of p, or -1; segment i runs from
// point i to point i+1. Near-vertical and near-horizontal segments get box tests first, so the
// slope below is never taken over a tiny width.
int DLine::segmentUnderPoint(const QPoint &p)
{
    const float px = float(p.x());
    const float py = float(p.y());
    for (int i = 0; i + 1 < points.size(); ++i) {
        const float ax = float(points.at(i).x());
        const float ay = float(points.at(i).y());
        const float bx = float(points.at(i + 1).x());
        const float by = float(points.at(i + 1).y());
        // Vertical test: ends within 5 in x, p within 5 of their mid x, and py between the end ys
        // (a non-positive product). For (10,0)-(12,100) and p (14,50): |11-14| = 3 and
        // (50-100)*(50-0) < 0, so it hits.
        if (std::fabs(ax - bx) < 5 && std::fabs((ax + bx) / 2 - px) < 5 && (py - by) * (py - ay) <= 0)
            return i;
        if (std::fabs(ay - by) < 5 && std::fabs((ay + by) / 2 - py) < 5 && (px - bx) * (px - ax) <= 0)
            return i;
        // Orders the ends left to right so the x-span check and the slope use one convention.
        const bool bLeft = bx <= ax;
        const float lx = bLeft ? bx : ax;
        const float ly = bLeft ? by : ay;
        const float rx = bLeft ? ax : bx;
        const float ry = bLeft ? ay : by;
        if (px < lx - 3 || px > rx + 3)
            continue;
        // A narrow span that failed the vertical test only needs py between the end ys.
        if (rx - lx < 5) {
            if ((py - ly) * (py - ry) <= 0)
                return i;
            continue;
        }
        // Line through the ends as y = k*x + c. For (0,0)-(100,50), k = 0.5 and c = 0, and p
        // (40,22) lies |22-20| = 2 off, a hit. For the steep (0,0)-(10,100), k = 10, and p (6,50)
        // is |6-50/10| = 1 off in x.
        const float k = (ry - ly) / (rx - lx);
        const float c = ly - k * lx;
        // Shallow segments are measured across y, steep ones (rising or
        // falling) across x.
        if (std::fabs(k) <= 1) {
            if (std::fabs(py - (k * px + c)) <= 5)
                return i;
        } else if (std::fabs(px - (py - c) / k) <= 5) {
            return i;
        }
    }
    return -1;
}

// --- context menu and bends ---

QMenu *DLine::getContextMenu(const QPoint &point, QWidget *parent)
{
    QMenu *menu = DObject::getContextMenu(parent);
    // Stored for segmentAdd and segmentRemove, which run later from the menu actions and read this
    // instead of a point.
    currentSegment = segmentUnderPoint(point);
    if (currentSegment >= 0) {
        menu->addSeparator();
        menu->addAction(tr("Add Line Segment..."), this, &DLine::segmentAdd);
        // A two-point line offers no removal, so both ends remain.
        if (points.size() > 2)
            menu->addAction(tr("Remove Line Segment..."), this, &DLine::segmentRemove);
    }
    return menu;
}

void DLine::slotContextMenu(const QPoint &globalPos, QMenu *)
{
    // Each right-click drops the previous menu before building the next one.
    delete contextMenu;
    contextMenu = nullptr;
    QWidget *canvas = diagram ? diagram->getEditorCanvas() : nullptr;
    if (!canvas)
        return;
    const double zoom = diagram->getEditorLink() ? diagram->getEditorLink()->zoom() : 1.0;
    const QPoint local = canvas->mapFromGlobal(globalPos);
    // Widget coordinates are divided by the zoom to get diagram coordinates: at zoom 2, local
    // (200,100) hit-tests at (100,50).
    const QPoint at(int(local.x() / zoom), int(local.y() / zoom));
    contextMenu = getContextMenu(at, nullptr);
    if (contextMenu)
        contextMenu->popup(globalPos);
}

DHandle *DLine::segmentAdd()
{
    const int k = currentSegment;
    // Rejects a missing or stale segment index; -1 means the click missed every segment.
    if (k < 0 || k + 1 >= points.size())
        return nullptr;
    const QPoint a = points.at(k);
    const QPoint b = points.at(k + 1);
    // Integer midpoint: (0,0) and (11,5) give (5,2).
    const QPoint m((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    points.insert(k + 1, m);
    DHandle *bend = new DHandle(this, diagram, m, nullptr, DHandle::SizeAll);
    // Moves the new handle to index k+1 so handle and point indexes keep matching for step,
    // moveHandleBy and writePoints.
    doToIndex(k + 1, bend);
    if (diagram) {
        diagram->setModified(true);
        diagram->update();
    }
    return bend;
}

void DLine::segmentRemove()
{
    const int n = int(points.size());
    const int k = currentSegment;
    if (k < 0 || k + 1 >= n)
        return;
    // Removes the segment's far point, except when that point is the End, where the near point
    // goes instead. With 4 points and k = 2, r = 2, the bend before the End. With 2 points, r = 0
    // and nothing is removed, so Begin is never deleted.
    const int r = (k + 1 == n - 1) ? k : k + 1;
    if (r == 0)
        return;
    points.remove(r);
    const QList<MVCModel *> &children = getChildren();
    if (r < children.size()) {
        // Deletes the child at the index of the removed point, relying on children matching points
        // by index.
        delete children.at(r);
    } else if (diagram && diagram->log()) {
        diagram->log()->warning("[%s][%d] ERROR: %d\n", __FILE__, __LINE__, r);
    }
    if (diagram) {
        diagram->setModified(true);
        diagram->update();
    }
}

// --- moving ---

void DLine::moveBy(const QPoint &delta)
{
    // Every handle moves by the same delta, including those past the point count.
    points.translate(delta);
    for (DHandle *h : getHandles())
        h->moveBy(delta);
}

void DLine::step(const QPoint &delta)
{
    const QList<DHandle *> handles = getHandles();
    const int n = int(points.size());
    for (int i = 0; i < handles.size(); ++i) {
        DHandle *h = handles.at(i);
        // A glued end whose target box is moving along is skipped entirely, so neither its point
        // nor its handle shifts here; against a box that stays put, the end is unglued before the
        // line moves.
        if (h->getHandleConnectType() == DHandle::GlueSource && h->getGluedTo()) {
            DObject *box = h->getSinkObject();
            if (box && box->moving())
                continue;
            if (box)
                box->unglue(h, h->getGluedTo());
        }
        if (i < n) {
            points[i] += delta;
            h->step(delta);
        } else {
            h->step();
        }
    }
}

void DLine::handleStart(DHandle *)
{
    for (DHandle *h : getHandles())
        h->start();
}

void DLine::handleStep(DHandle *handle, const QPoint &delta)
{
    if (!handle)
        return;
    handle->step(delta);
    const QList<DHandle *> handles = getHandles();
    const int n = int(points.size());
    // Only the dragged handle gets the delta, and only its own point follows; handles past the
    // point count are stepped without a delta.
    for (int i = 0; i < handles.size(); ++i) {
        if (i >= n)
            handles.at(i)->step();
        else if (handles.at(i) == handle)
            points[i] += delta;
    }
}

void DLine::handleStop(DHandle *)
{
    for (DHandle *h : getHandles())
        h->stop();
}

void DLine::moveHandleBy(DHandle *handle, const QPoint &delta)
{
    const QList<DHandle *> handles = getHandles();
    // Handles are matched by index; a handle that is not a child is ignored, and one past the
    // point count moves without touching any point.
    const int i = int(handles.indexOf(handle));
    if (i < 0)
        return;
    handle->moveBy(delta);
    if (i < points.size())
        points[i] += delta;
}

// --- border geometry ---

bool DLine::haveLineIntersections(const QPoint &p1, const QPoint &p2, const QPoint &p3, const QPoint &p4, QPoint &out)
{
    const QPoint d1 = p2 - p1;
    const QPoint d2 = p4 - p3;
    // The cross product is formed in 64 bits so large coordinates do not overflow; zero means
    // parallel or collinear lines, which count as no crossing.
    if (qint64(d2.y()) * d1.x() - qint64(d1.y()) * d2.x() == 0)
        return false;
    // ua is the position along p1-p2 and ub the position along p3-p4. For p1(0,5), p2(10,5),
    // p3(4,0), p4(4,10): det = 100, ua = 40/100 = 0.4, ub = 50/100 = 0.5, out = (4,5).
    const double det = double(d1.x()) * d2.y() - double(d1.y()) * d2.x();
    const double ua = (double(d2.x()) * (p1.y() - p3.y()) - double(d2.y()) * (p1.x() - p3.x())) / det;
    const double ub = (double(d1.x()) * (p1.y() - p3.y()) - double(d1.y()) * (p1.x() - p3.x())) / det;
    // out is written even when the crossing lies outside the segments and false is returned.
    out = QPoint(int(p1.x() + ua * d1.x()), int(p1.y() + ua * d1.y()));
    // ub includes 0 and excludes 1, so a crossing at a border corner counts once, since it is the
    // end of one edge and the start of the next.
    return ua > 0 && ua <= 1 && ub >= 0 && ub < 1;
}

bool DLine::intercept(const QRectF &r, const QPoint &p, const QPoint &q, QPoint &first, QPoint &second)
{
    QPoint a1, b1, a2, b2;
    return intercept(r, p, q, first, second, a1, b1, a2, b2);
}

bool DLine::intercept(const QRectF &r, const QPoint &p, const QPoint &q, QPoint &first, QPoint &second, QPoint &a1,
                      QPoint &b1, QPoint &a2, QPoint &b2)
{
    // The closed rectangle polygon has five points and four edges, with the first point repeated
    // at the end. Edges are tried in border order, so first is the first edge hit in that order,
    // not the crossing nearest p; a1/b1 and a2/b2 receive the corners of the hit edges.
    const QPolygon border(r.toRect(), true);
    int found = 0;
    for (int i = 0; i + 1 < border.size() && found < 2; ++i) {
        QPoint hit;
        if (!haveLineIntersections(p, q, border.at(i), border.at(i + 1), hit))
            continue;
        if (found == 0) {
            first = hit;
            a1 = border.at(i);
            b1 = border.at(i + 1);
        } else {
            second = hit;
            a2 = border.at(i);
            b2 = border.at(i + 1);
        }
        ++found;
    }
    // True only with two crossings; first and its edge are still filled when just one is found.
    return found == 2;
}

QPoint DLine::cutEnd(bool truncate, DHandle *endHandle, const QPoint &end, const QPoint &neighbour, QPoint *e1,
                     QPoint *e2)
{
    // The end stays as stored when truncation is off, while dragging, or when the end is not glued
    // to a box.
    if (!truncate || paintMode == PaintMoving || !endHandle || !endHandle->getGluedTo())
        return end;
    DObject *box = endHandle->getSinkObject();
    if (!box)
        return end;
    const QRectF r = box->boundingRect();
    *e1 = end;
    *e2 = end;
    // A segment that never crosses the border draws to the end point.
    QPoint cut = end;
    // With the neighbour inside the box, the segment need not cross the border, so the end is
    // kept. One crossing is enough here because only the first is used, and e1/e2 receive the
    // corners of the crossed edge for a composed symbol.
    if (!r.contains(QPointF(neighbour))) {
        QPoint second, a2, b2;
        intercept(r, neighbour, end, cut, second, *e1, *e2, a2, b2);
    }
    return cut;
}

// --- painting ---

void DLine::doPaint(QPainter *painter)
{
    const int n = int(points.size());
    if (!painter || n < 2)
        return;
    // Works on a copy, so truncation affects only the drawing and never the stored points.
    QPolygon c = points;
    QPoint b1, b2, f1, f2;
    c[0] = cutEnd(beginTruncate, getHandleBegin(), c.at(0), c.at(1), &b1, &b2);
    c[n - 1] = cutEnd(endTruncate, getHandleEnd(), c.at(n - 1), c.at(n - 2), &f1, &f2);

    // A composed end draws its own last segment (drawSegment is true), so the polyline stops at
    // the neighbouring point there.
    QPolygon d = c;
    if (beginType == Composed)
        d[0] = d.at(1);
    if (endType == Composed)
        d[n - 1] = d.at(n - 2);
    painter->drawPolyline(d);

    // On a single segment with composed symbols at both ends, each symbol gets half the vector, so
    // the two meet in the middle instead of overlapping.
    const bool halve = n == 2 && beginType == Composed && endType == Composed;
    auto symbol = [&](const QPoint &t, QPoint v, const QPoint &e1, const QPoint &e2, enumArrowTypes type, int flags) {
        if (type == Composed) {
            if (halve)
                v = QPoint(v.x() / 2, v.y() / 2);
            drawComposedArrow(painter, t.x(), t.y(), v.x(), v.y(), e1.x(), e1.y(), e2.x(), e2.y(), 1, flags, true);
        } else if (type != None) {
            drawArrow(painter, t.x(), t.y(), v.x(), v.y(), 1, type);
        }
    };
    // v points from the neighbour out to the end and gives the symbol its direction.
    symbol(c.at(0), c.at(0) - c.at(1), b1, b2, beginType, beginFlags);
    symbol(c.at(n - 1), c.at(n - 1) - c.at(n - 2), f1, f2, endType, endFlags);

    // The label is left out while dragging.
    if (paintMode != PaintMoving)
        paintText(painter);
}

void DLine::paintText(QPainter *painter)
{
    DHandle *textHandle = getHandleText();
    const QString all = getText();
    if (!textHandle || all.isEmpty())
        return;
    painter->setPen(getPenFont());
    const QPoint at = textHandle->getPoint();
    // Each text line sits one font height plus 2 pixels below the previous one, starting at the
    // text grip.
    const int h = painter->fontMetrics().height();
    const QStringList lines = all.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
        painter->drawText(QPoint(at.x(), at.y() + i * (h + 2)), lines.at(i));
}

void DLine::drawArrow(QPainter *painter, float x, float y, float dx, float dy, float scale, int type)
{
    DArrowShapes::drawHead(painter, DArrowShapes::arrowHead(x, y, dx, dy, scale), type);
}

void DLine::drawComposedArrow(QPainter *painter, float x, float y, float dx, float dy, float e1x, float e1y,
                              float e2x, float e2y, float scale, int flags, bool drawSegment)
{
    DArrowShapes::draw(painter, DArrowShapes::composed(x, y, dx, dy, e1x, e1y, e2x, e2y, scale, flags, drawSegment,
                                                       DArrowShapes::Variant::Line));
}

// --- numbering and glue ---

void DLine::doPreSave()
{
    DObject::doPreSave();
    for (DHandle *h : getHandles()) {
        // Every handle needs an OID before saving, because writePoints stores it with each point.
        if (h->getOID() < 1)
            h->setOID(getNextOID(true));
    }
}

void DLine::doPostLoad(bool)
{
    for (DHandle *h : getHandles()) {
        const int objectOid = h->getLoadedSinkObjectOID();
        const int sinkOid = h->getLoadedSinkOID();
        // Only handles that read both ids need resolving.
        if (objectOid < 1 || sinkOid < 1)
            continue;
        DHandle *sink = diagram ? diagram->handle(objectOid, sinkOid) : nullptr;
        // Only a free connection point of another shape takes a free end: a
        // second end naming the same sink would leave the first one pointing
        // at a sink that the other end's unglue deletes.
        if (sink && h->getHandleConnectType() == DHandle::GlueSource && !h->getGluedTo()
            && sink->getHandleConnectType() == DHandle::GlueSink && !sink->getGluedTo() && sink->getParent() != this) {
            h->setGluedTo(sink);
            sink->setGluedTo(h);
        } else if (diagram && diagram->log()) {
            diagram->log()->warning(QStringLiteral("line %1: end %2 names no free connection point (%3, %4); left unglued")
                                        .arg(getOID())
                                        .arg(h->getName())
                                        .arg(objectOid)
                                        .arg(sinkOid));
        }
        // Clearing the loaded ids makes a repeated call do nothing for this handle.
        h->setLoadedSinkObjectOID(0);
        h->setLoadedSinkOID(0);
    }
}

// --- the element ---

void DLine::writeEndAttributes(QDomElement *e) const
{
    e->setAttribute(QStringLiteral("BeginArrowType"), int(beginType));
    e->setAttribute(QStringLiteral("EndArrowType"), int(endType));
    e->setAttribute(QStringLiteral("BeginArrowFlags"), beginFlags);
    e->setAttribute(QStringLiteral("EndArrowFlags"), endFlags);
    e->setAttribute(QStringLiteral("BeginArrowDirection"), int(beginDirection));
    e->setAttribute(QStringLiteral("EndArrowDirection"), int(endDirection));
    e->setAttribute(QStringLiteral("BeginTruncate"), beginTruncate ? 1 : 0);
    e->setAttribute(QStringLiteral("EndTruncate"), endTruncate ? 1 : 0);
}

void DLine::readEndAttributes(const QDomElement &e)
{
    // Values outside an enum's range read as its default (flags: all known bits).
    auto number = [&](const char *name, auto *member, int high, int fallback) {
        if (e.hasAttribute(QLatin1String(name)))
            *member = std::remove_pointer_t<decltype(member)>(
                docframe::enumValue(text(e, name), 0, high, fallback, QLatin1String(name)));
    };
    const int allFlags = Many | Dependence | Optional;
    number("BeginArrowType", &beginType, Composed, None);
    number("EndArrowType", &endType, Composed, None);
    number("BeginArrowFlags", &beginFlags, allFlags, 0);
    number("EndArrowFlags", &endFlags, allFlags, 0);
    number("BeginArrowDirection", &beginDirection, DirectionBackward, DirectionNone);
    number("EndArrowDirection", &endDirection, DirectionBackward, DirectionNone);
    // Any non-zero number turns truncation on; non-numeric text reads as 0, which means off.
    if (e.hasAttribute(QStringLiteral("BeginTruncate")))
        beginTruncate = text(e, "BeginTruncate").toInt() != 0;
    if (e.hasAttribute(QStringLiteral("EndTruncate")))
        endTruncate = text(e, "EndTruncate").toInt() != 0;
}

void DLine::writePoints(QDomDocument *doc, QDomElement *e)
{
    const QList<DHandle *> handles = getHandles();
    for (int i = 0; i < points.size(); ++i) {
        QDomElement p = doc->createElement(QStringLiteral("point"));
        p.setAttribute(QStringLiteral("x"), points.at(i).x());
        p.setAttribute(QStringLiteral("y"), points.at(i).y());
        // Points past the handle count get coordinates only; sink ids are written only for glued
        // handles, and doPostLoad glues again from them.
        if (i < handles.size()) {
            DHandle *h = handles.at(i);
            p.setAttribute(QStringLiteral("OID"), h->getOID());
            if (h->getGluedTo()) {
                p.setAttribute(QStringLiteral("SinkOID"), h->getSinkOID());
                p.setAttribute(QStringLiteral("SinkObjectOID"), h->getSinkObjectOID());
            }
        }
        e->appendChild(p);
    }
}

void DLine::writeTextHandle(QDomDocument *doc, QDomElement *e)
{
    DHandle *h = getHandleText();
    if (!h)
        return;
    QDomElement t = doc->createElement(QStringLiteral("TextHandle"));
    t.setAttribute(QStringLiteral("OID"), h->getOID());
    // Stored as percentages, which readPoints reads back through percentOf.
    t.setAttribute(QStringLiteral("x"), QString::number(h->getPercentX()));
    t.setAttribute(QStringLiteral("y"), QString::number(h->getPercentY()));
    e->appendChild(t);
}

DHandle *DLine::makeTextHandle(float percentX, float percentY, int oid)
{
    DHandle *h = new DHandle(this, diagram, percentX, percentY, "Text", DHandle::Intermediate);
    if (oid != 0)
        h->setOID(oid);
    doToFront(h);
    return h;
}

bool DLine::readPoints(const QDomElement &e, LoadedGrips *grips)
{
    // All children go, the text grip included; doLoad recreates that grip from grips after this
    // returns.
    deleteChildren();
    points.clear();
    DHandle *last = nullptr;
    for (QDomNode node = e.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement child = node.toElement();
        if (child.isNull())
            continue;
        const QString tag = child.tagName();
        if (tag == QLatin1String("point")) {
            // A missing coordinate reads as -1.
            const QPoint at(DCoordinates::attributeInt(child, QStringLiteral("x"), -1),
                            DCoordinates::attributeInt(child, QStringLiteral("y"), -1));
            const bool first = points.isEmpty();
            const QByteArray name = QByteArray::number(points.size());
            points.append(at);
            // The first point gets the Begin handle; later points get SizeAll handles named by
            // their index, and the last one becomes End after the loop.
            last = first ? new DHandle(this, diagram, at, "Begin", DHandle::Begin)
                         : new DHandle(this, diagram, at, name.constData(), DHandle::SizeAll);
            if (!text(child, "OID").isEmpty())
                last->setOID(text(child, "OID").toInt());
            if (!text(child, "SinkObjectOID").isEmpty())
                last->setLoadedSinkObjectOID(text(child, "SinkObjectOID").toInt());
            if (!text(child, "SinkOID").isEmpty())
                last->setLoadedSinkOID(text(child, "SinkOID").toInt());
        } else if (tag == QLatin1String("TextHandle") || tag == QLatin1String("texthandle")) {
            // Both tag spellings are accepted; the grip values only go into grips here.
            if (!text(child, "OID").isEmpty())
                grips->textOid = text(child, "OID").toInt();
            grips->textX = percentOf(child, "x", grips->textX);
            grips->textY = percentOf(child, "y", grips->textY);
        } else if (tag == QLatin1String("AdjustHandle") || tag == QLatin1String("adjusthandle")) {
            if (!text(child, "OID").isEmpty())
                grips->adjustOid = text(child, "OID").toInt();
            if (child.hasAttribute(QStringLiteral("x")))
                grips->adjust.setX(DCoordinates::attributeInt(child, QStringLiteral("x")));
            if (child.hasAttribute(QStringLiteral("y")))
                grips->adjust.setY(DCoordinates::attributeInt(child, QStringLiteral("y")));
        }
    }
    if (points.isEmpty()) {
        // An element without points still leaves a two-point line at the origin, so the line
        // always has two ends; false reports the failure.
        points = QPolygon{QPoint(0, 0), QPoint(0, 0)};
        new DHandle(this, diagram, QPoint(0, 0), "Begin", DHandle::Begin);
        new DHandle(this, diagram, QPoint(0, 0), "End", DHandle::End);
        if (diagram && diagram->log())
            diagram->log()->warning(QStringLiteral("%1 %2 has no point; discarded")
                                        .arg(QLatin1String(metaObject()->className()))
                                        .arg(getOID()));
        return false;
    }
    if (points.size() == 1) {
        // A single point is the Begin and, doubled, the End.
        points.append(points.at(0));
        last = new DHandle(this, diagram, points.at(0), "End", DHandle::End);
        if (diagram && diagram->log())
            diagram->log()->warning(QStringLiteral("%1 %2 has one point; its end is put on it")
                                        .arg(QLatin1String(metaObject()->className()))
                                        .arg(getOID()));
    }
    // last cannot be null here, because at least one point made a handle.
    last->setHandleType(DHandle::End);
    return true;
}

QDomElement DLine::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    QDomElement e = DObject::doSave(doc, parent, selectedOnly);
    if (e.isNull())
        return e;
    writeEndAttributes(&e);
    writePoints(doc, &e);
    writeTextHandle(doc, &e);
    return e;
}

bool DLine::doLoad(QDomElement *element)
{
    DObject::doLoad(element);
    if (!element || element->isNull())
        return true;
    readEndAttributes(*element);
    LoadedGrips grips;
    const bool read = readPoints(*element, &grips);
    // The text grip is made even when reading failed, because readPoints deleted every child.
    makeTextHandle(grips.textX, grips.textY, grips.textOid);
    return read;
}

// --- copying ---

void DLine::copyLine(DLine *from, DLine *to, bool fromSource)
{
    to->deleteChildren();
    to->points = from->points;
    to->beginFlags = from->beginFlags;
    to->endFlags = from->endFlags;
    to->beginType = from->beginType;
    to->endType = from->endType;
    to->beginDirection = from->beginDirection;
    to->endDirection = from->endDirection;
    to->beginTruncate = from->beginTruncate;
    to->endTruncate = from->endTruncate;
    const QList<DHandle *> handles = from->getHandles();
    const int n = int(from->points.size());
    // Rebuilds the target's handles from the source's; handles past the point count are copied
    // only when named Text or texthandle.
    for (int i = 0; i < handles.size(); ++i) {
        DHandle *source = handles.at(i);
        const QString name = source->getName();
        if (i >= n && name != QLatin1String("Text") && name != QLatin1String("texthandle"))
            continue;
        const QByteArray bytes = name.toUtf8();
        DHandle *copy = new DHandle(to, to->diagram, source->getPoint(), bytes.isEmpty() ? nullptr : bytes.constData(),
                                    source->getHandleType());
        // fromSource decides which side moves the handle state: either the source saves into the
        // copy, or the copy loads from the source.
        if (fromSource)
            source->doSave(copy);
        else
            copy->doLoad(source);
        copy->moveBy(QPoint(0, 0));
    }
}

bool DLine::doSave(DLine *target)
{
    if (!target)
        return true;
    DObject::doSave(static_cast<DObject *>(target));
    copyLine(this, target, true);
    return true;
}

bool DLine::doLoad(DLine *source)
{
    if (!source)
        return true;
    DObject::doLoad(static_cast<DObject *>(source));
    copyLine(source, this, false);
    return true;
}

// --- property sheet ---

QString DLine::getProperties(QDomDocument *doc)
{
    DObject::getProperties(doc);
    if (!doc)
        return QString();
    QDomElement root = doc->documentElement();
    auto entry = [&](const QString &tag, const QString &type, const QString &value, const QStringList &options) {
        QDomElement e = doc->createElement(tag);
        e.setAttribute(QStringLiteral("type"), type);
        e.setAttribute(QStringLiteral("value"), value);
        for (const QString &o : options) {
            QDomElement option = doc->createElement(QStringLiteral("option"));
            option.setAttribute(QStringLiteral("value"), o);
            e.appendChild(option);
        }
        root.appendChild(e);
    };
    const QStringList existence{QStringLiteral("Optional"), QStringLiteral("Mandatory")};
    const QStringList cardinality{QStringLiteral("One"), QStringLiteral("Many")};
    auto typeName = [](enumArrowTypes t) {
        return (t >= None && t <= Composed) ? arrowTypeNames().at(int(t)) : QString();
    };
    auto bit = [](int flags, int mask) { return (flags & mask) ? QStringLiteral("1") : QStringLiteral("0"); };
    auto endEntries = [&](const char *side, const char *other, enumArrowTypes type, int flags) {
        const QString s = QLatin1String(side);
        entry(s + QStringLiteral("Type"), QStringLiteral("list"), typeName(type), arrowTypeNames());
        if (type != Composed)
            return;
        // The Optional bit selects Optional (index 0) and its absence selects Mandatory; the Many
        // bit selects Many, else One.
        entry(s + QStringLiteral("Existence"), QStringLiteral("list"), existence.at((flags & Optional) ? 0 : 1),
              existence);
        // The dependence is named after the side that depends; its mark is
        // a flag of the other end.
        entry(QLatin1String(other) + QStringLiteral("Dependence"), QStringLiteral("bool"), bit(flags, Dependence), {});
        entry(s + QStringLiteral("Cardinality"), QStringLiteral("list"), cardinality.at((flags & Many) ? 1 : 0),
              cardinality);
    };
    endEntries("begin", "end", beginType, beginFlags);
    endEntries("end", "begin", endType, endFlags);
    entry(QStringLiteral("beginTruncate"), QStringLiteral("bool"), beginTruncate ? QStringLiteral("1") : QStringLiteral("0"), {});
    entry(QStringLiteral("endTruncate"), QStringLiteral("bool"), endTruncate ? QStringLiteral("1") : QStringLiteral("0"), {});
    return QString();
}

void DLine::slotApplyProperties(QString xml)
{
    DObject::slotApplyProperties(xml);
    QDomDocument doc(QStringLiteral("object"));
    const QDomElement root = propertiesRoot(&doc, xml, QStringLiteral("DLine"));
    if (root.isNull())
        return;
    auto flag = [this](enumEOL end, enumArrowFlags mask, bool on) {
        if (on)
            setArrowFlag(end, mask);
        else
            setClearArrowFlag(end, mask);
    };
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString tag = e.tagName();
        const QString value = e.attribute(QStringLiteral("value"));
        // Tags that do not start with begin apply to the End side; unknown tags fall through all
        // branches and are ignored.
        const enumEOL end = tag.startsWith(QLatin1String("begin")) ? Begin : End;
        bool on = false;
        if (tag == QLatin1String("beginType") || tag == QLatin1String("endType")) {
            // A name missing from the arrow type list leaves the type unchanged.
            const qsizetype t = arrowTypeNames().indexOf(value);
            if (t >= 0)
                setArrowType(end, enumArrowTypes(t));
        } else if (tag == QLatin1String("beginCardinality") || tag == QLatin1String("endCardinality")) {
            flag(end, Many, value == QLatin1String("Many"));
        } else if (tag == QLatin1String("beginExistence") || tag == QLatin1String("endExistence")) {
            flag(end, Optional, value == QLatin1String("Optional"));
        } else if (tag == QLatin1String("endDependence") || tag == QLatin1String("beginDependence")) {
            // "endDependence" is the Begin end's mark and the other way round.
            if (DShapeFormat::readBool(value, &on))
                flag(end == Begin ? End : Begin, Dependence, on);
        } else if (tag == QLatin1String("beginTruncate") || tag == QLatin1String("endTruncate")) {
            if (DShapeFormat::readBool(value, &on))
                setTruncate(end, on);
        }
    }
}

QWidget *DLine::getPropertiesWidget(QWidget *parent) { return new DPropLine(this, parent); }
