/*
 * Draws a connector as one smooth curve through its Begin point, its "Adjust" grip and its End
 * point. curveCalc is the one place the curve is built: it trims the ends, then fills a polyline
 * of curvePoints points by integer Lagrange interpolation, and painting, moving and loading all
 * call it, while the hit test and bounding rectangle read the polyline it last stored. Point
 * handles match points by index, so step and handleStep rely on the handles list starting with
 * them in the same order.
 */
#include "DArc.h"

#include "DDiagram.h"

#include <QDomDocument>
#include <QPainter>

#include <algorithm>
#include <cmath>

DArc::DArc(const QPoint &point, DDiagram *diagram, const char *name)
    : DLine(point, diagram, name)
{
    new DHandle(this, diagram, point + QPoint(10, 10), "Adjust", DHandle::Intermediate);
}

DArc::~DArc()
{
    // Leaves the scene while curve still exists, so boundingRect can still answer from it.
    leaveScene();
    delete curve;
    curve = nullptr;
}

QPixmap DArc::getIcon() const { return QPixmap(QStringLiteral(":/Arc16x16.png")); }

DHandle *DArc::getHandleAdjust()
{
    // Found by name, so a loaded or restored grip is found like the one the constructor made; null
    // when there is none.
    for (DHandle *h : getHandles()) {
        if (h->getName() == QLatin1String("Adjust"))
            return h;
    }
    return nullptr;
}

QRectF DArc::boundingRect() const
{
    if (curve)
        return QRectF(curve->boundingRect());
    // No curve yet: the rectangle of the first two points only.
    QPolygon ends;
    for (int i = 0; i < 2 && i < points.size(); ++i)
        ends << points.at(i);
    return QRectF(ends.boundingRect());
}

QPolygon DArc::computeCurve()
{
    curveCalc();
    return *curve;
}

DArc::Ends DArc::curveCalc()
{
    Ends ends;
    if (!curve)
        curve = new QPolygon;
    // With fewer than two points the curve is emptied, and callers that check points.size() draw
    // nothing.
    if (points.size() < 2) {
        curve->clear();
        return ends;
    }
    DHandle *adjust = getHandleAdjust();
    QPoint p0 = points.at(0);
    // Without a grip the middle node is the Begin point itself.
    const QPoint p1 = adjust ? adjust->getPoint() : p0;
    QPoint p2 = points.at(1);
    p0 = cutEnd(beginTruncate, getHandleBegin(), p0, p1, &ends.b1, &ends.b2);
    p2 = cutEnd(endTruncate, getHandleEnd(), p2, p1, &ends.f1, &ends.f2);
    ends.p0 = p0;
    ends.p2 = p2;

    // The grip's parameter t follows the chord lengths: with d0 = 30 and d2 = 10, ratio = 30 *
    // 1024 / 40 = 768.
    const double d0 = std::hypot(double(float(p0.x() - p1.x())), double(float(p0.y() - p1.y())));
    const double d2 = std::hypot(double(float(p2.x() - p1.x())), double(float(p2.y() - p1.y())));
    const double ratio = d0 * 1024 / (d2 + d0);
    // 0/0 (both ends on the grip) gives NaN; t is then kept within 1..1023 so neither t nor 1024 -
    // t divides by zero below.
    int t = std::isnan(ratio) ? 1 : int(std::clamp(ratio, 0.0, 1024.0));
    t = std::clamp(t, 1, 1023);

    curve->resize(curvePoints);
    for (int k = 0; k < curvePoints; ++k) {
        // s runs 0, 16, ... 1024 over the 65 points; l0, l1 and l2 are the basis polynomials
        // scaled by 1024, equal to 1024 at s = 0, t and 1024 respectively. With t = 512 and k =
        // 32, s = 512 gives l0 = l2 = 0, so that point is exactly the grip.
        const int s = 16 * k;
        const int l2 = (s * (s - t) * 1024) / ((1024 - t) * 1024);
        const int l0 = ((s - t) * (s - 1024) * 1024) / (t * 1024);
        const int l1 = (s * (s - 1024) * 1024) / (t * (t - 1024));
        auto coordinate = [&](int c0, int c1, int c2) {
            // Coordinates are taken relative to c1, so the l1 term is always zero; at k = 0, l0 =
            // 1024 and l2 = 0 give c0.
            const float sum = float(l2) * float(c2 - c1) + float(l0) * float(c0 - c1) + float(l1) * 0.0f;
            // Arithmetic shift: the floor of the division by 1024.
            return c1 + int(qint64(sum) >> 10);
        };
        (*curve)[k] = QPoint(coordinate(p0.x(), p1.x(), p2.x()), coordinate(p0.y(), p1.y(), p2.y()));
    }
    return ends;
}

bool DArc::objectUnderPoint(const QPoint &p)
{
    if (!curve)
        return false;
    // Reads the stored curve, so the answer is only as current as the last curveCalc.
    for (int k = 1; k < curve->size(); ++k) {
        const QPoint a = curve->at(k - 1);
        const QPoint b = curve->at(k);
        const float ex = float(a.x() - b.x());
        const float ey = float(b.y() - a.y());
        const float len = std::sqrt(ex * ex + ey * ey);
        if (len == 0)
            continue;
        // A positive product means the point lies beyond both segment ends on that axis, so the
        // segment is skipped.
        if (qint64(p.x() - b.x()) * (p.x() - a.x()) > 0 || qint64(p.y() - b.y()) * (p.y() - a.y()) > 0)
            continue;
        // Distance from the point to the segment's line, using the segment's unit normal; within
        // 10 counts as a hit.
        const float dist = std::fabs((ex / len) * float(p.y()) + (ey / len) * float(p.x())
                                     + (float(b.x()) * float(a.y()) - float(b.y()) * float(a.x())) / len);
        if (dist < 10)
            return true;
    }
    return false;
}

void DArc::doPaint(QPainter *painter)
{
    if (!painter)
        return;
    const Ends ends = curveCalc();
    if (points.size() < 2)
        return;
    painter->drawPolyline(*curve);
    DHandle *adjust = getHandleAdjust();
    const QPoint p1 = adjust ? adjust->getPoint() : points.at(0);
    // Each end symbol points along the direction from the grip to the cut end; when the two
    // coincide, v is (1,1) rather than zero.
    auto symbol = [&](const QPoint &t, const QPoint &e1, const QPoint &e2, enumArrowTypes type, int flags) {
        const QPoint v = t - p1 + QPoint(1, 1);
        if (type == Composed)
            drawComposedArrow(painter, t.x(), t.y(), v.x(), v.y(), e1.x(), e1.y(), e2.x(), e2.y(), 1, flags, false);
        else if (type != None)
            drawArrow(painter, t.x(), t.y(), v.x(), v.y(), 1, type);
    };
    symbol(ends.p0, ends.b1, ends.b2, beginType, beginFlags);
    symbol(ends.p2, ends.f1, ends.f2, endType, endFlags);
    paintText(painter);
}

// --- moving ---

void DArc::moveBy(const QPoint &delta)
{
    points.translate(delta);
    DHandle *text = getHandleText();
    // The text handle is moved only after the curve has been recomputed.
    for (DHandle *h : getHandles()) {
        if (h != text)
            h->moveBy(delta);
    }
    curveCalc();
    if (text)
        text->moveBy(delta);
}

void DArc::step(const QPoint &delta)
{
    const QList<DHandle *> handles = getHandles();
    for (int i = 0; i < points.size() && i < handles.size(); ++i) {
        DHandle *h = handles.at(i);
        // A glued end whose box is selected is left alone; any other glued end is unglued before
        // it moves with the rest.
        if (h->getHandleConnectType() == DHandle::GlueSource && h->getGluedTo()) {
            DObject *box = h->getSinkObject();
            if (box && box->isSelected())
                continue;
            if (box)
                box->unglue(h, h->getGluedTo());
        }
        h->step(delta);
        points[i] += delta;
    }
    if (DHandle *adjust = getHandleAdjust())
        adjust->step(delta);
    if (DHandle *text = getHandleText())
        text->step();
}

void DArc::handleStep(DHandle *handle, const QPoint &delta)
{
    if (!handle)
        return;
    DHandle *text = getHandleText();
    if (handle == text) {
        handle->step(delta);
        return;
    }
    // The grip is not one of points, so moving it changes only the curve.
    if (handle->getName() != QLatin1String("Adjust")) {
        const int i = int(getHandles().indexOf(handle));
        if (i >= 0 && i < points.size())
            points[i] += delta;
    }
    handle->step(delta);
    if (text)
        text->step();
}

// --- the element ---

QDomElement DArc::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    QDomElement e = DObject::doSave(doc, parent, selectedOnly);
    if (e.isNull())
        return e;
    writeEndAttributes(&e);
    writePoints(doc, &e);
    // The grip's identifier is saved with its place so a load can give the same identifier back.
    if (DHandle *adjust = getHandleAdjust()) {
        QDomElement a = doc->createElement(QStringLiteral("AdjustHandle"));
        a.setAttribute(QStringLiteral("OID"), adjust->getOID());
        a.setAttribute(QStringLiteral("x"), adjust->getPoint().x());
        a.setAttribute(QStringLiteral("y"), adjust->getPoint().y());
        e.appendChild(a);
    }
    writeTextHandle(doc, &e);
    e.setAttribute(QStringLiteral("NextOID"), getNextOIDCounter());
    return e;
}

bool DArc::doLoad(QDomElement *element)
{
    DObject::doLoad(element);
    if (!element || element->isNull())
        return true;
    readEndAttributes(*element);
    LoadedGrips grips;
    const bool read = readPoints(*element, &grips);
    DHandle *adjust = new DHandle(this, diagram, grips.adjust, "Adjust", DHandle::Intermediate);
    // A zero identifier means none was saved; the new handle keeps its own.
    if (grips.adjustOid != 0)
        adjust->setOID(grips.adjustOid);
    curveCalc();
    makeTextHandle(grips.textX, grips.textY, grips.textOid);
    return read;
}
