/*
 * Implements the handle's placement, glue bookkeeping, state copying and painting. Absolute
 * handles keep the square they were given and translate it. Relative handles recompute it with
 * rectCalc, either from the leader's centre plus offset or from percentX/percentY of the owner's
 * bounding rectangle. Glue is a pair of gluedTo pointers between a source and a sink, and moving a
 * sink forwards the shift to the source's owner through handleStep. A drag goes start, then
 * step(delta) repeatedly, then stop, which brackets the steps with owner->move(true) and
 * move(false).
 */
#include "DHandle.h"

#include "DDiagram.h"
#include "DObject.h"
#include "Logger.h"

#include <QPainter>

DHandle::DHandle(DObject *owner, DDiagram *diagram, const QPoint &point, const char *name, HandleType type)
    : MVCModel(owner, name)
{
    // With the default size 6 and point (10,10), the square spans 8..13 on each axis, and getPoint
    // gives (10,10) back.
    rect = QRect(0, 0, size, size);
    rect.moveCenter(point);
    Init(owner, diagram, type);
}

DHandle::DHandle(DObject *owner, DDiagram *diagram, DHandle *leader, const QPoint &offset, const char *name, HandleType type)
    : MVCModel(owner, name), relative(true), leader(leader), offset(offset)
{
    // Set ahead of Init because rectCalc runs first; Init assigns it again.
    this->owner = owner;
    rect = rectCalc();
    Init(owner, diagram, type);
}

DHandle::DHandle(DObject *owner, DDiagram *diagram, float percentX, float percentY, const char *name, HandleType type)
    : MVCModel(owner, name), relative(true), percentX(percentX), percentY(percentY)
{
    // rectCalc reads the owner's bounding rectangle here, so owner must be set before it.
    this->owner = owner;
    rect = rectCalc();
    Init(owner, diagram, type);
}

// Shared tail of the constructors: clears glue and the loaded sink ids, and lets setHandleType
// choose the connect type, the cursor and, for line ends, the name.
void DHandle::Init(DObject *owner, DDiagram *diagram, HandleType type)
{
    this->owner = owner;
    this->diagram = diagram;
    cursor = QCursor(Qt::ArrowCursor);
    gluedTo = nullptr;
    loadedSinkObjectOID = 0;
    loadedSinkOID = 0;
    setHandleType(type);
}

DHandle::~DHandle()
{
    if (!gluedTo)
        return;
    DHandle *partner = gluedTo;
    // A source lets the sink's owner undo the glue first; a sink simply clears its source's
    // pointer.
    if (connectType == GlueSource) {
        if (DObject *sinkOwner = partner->getParent())
            sinkOwner->unglue(this, partner);
        // A box that is itself being destroyed no longer unglues (its
        // override is gone): the sink must not keep pointing here.
        if (gluedTo == partner)
            partner->gluedTo = nullptr;
    } else {
        partner->gluedTo = nullptr;
    }
    gluedTo = nullptr;
}

QPixmap DHandle::getIcon() const { return QPixmap(); }

// --- queries ---

const DDiagram *DHandle::getModel() const { return diagram; }
DObject *DHandle::getParent() const { return owner; }
QCursor DHandle::getCursor() const { return cursor; }
DHandle::HandleType DHandle::getHandleType() const { return handleType; }
DHandle::HandleConnectType DHandle::getHandleConnectType() const { return connectType; }

QPoint DHandle::getPoint() const
{
    return QPoint((rect.left() + rect.right()) / 2, (rect.top() + rect.bottom()) / 2);
}

bool DHandle::getRelative() const { return relative; }
float DHandle::getPercentX() const { return percentX; }
float DHandle::getPercentY() const { return percentY; }
QPoint DHandle::getOffset() const { return offset; }
int DHandle::getLoadedSinkObjectOID() const { return loadedSinkObjectOID; }
int DHandle::getLoadedSinkOID() const { return loadedSinkOID; }
void DHandle::setLoadedSinkObjectOID(int oid) { loadedSinkObjectOID = oid; }
void DHandle::setLoadedSinkOID(int oid) { loadedSinkOID = oid; }

bool DHandle::handleUnderPoint(const QPoint &point) const { return rect.contains(point); }

// Works from either side of a pair: it returns the partner's owner.
DObject *DHandle::getSinkObject() const
{
    if (!gluedTo)
        return nullptr;
    return gluedTo->getParent();
}

// Only a glued source reports its sink's id; sinks and unglued handles give 0.
int DHandle::getSinkOID() const
{
    if (gluedTo && connectType == GlueSource)
        return gluedTo->getOID();
    return 0;
}

// Gives 0 for anything but a glued source. A sink without a parent is logged as an error and also
// gives 0.
int DHandle::getSinkObjectOID() const
{
    if (!gluedTo || connectType != GlueSource)
        return 0;
    DObject *sinkOwner = gluedTo->getParent();
    if (!sinkOwner) {
        if (diagram && diagram->log())
            diagram->log()->warning("[%s][%d] ERROR: I am a glued source handle and my sink does not have a parent.\n",
                                    __FILE__, __LINE__);
        return 0;
    }
    return sinkOwner->getOID();
}

// --- type ---

void DHandle::setHandleType(HandleType type)
{
    handleType = type;
    // Reset here, then only Begin and End (sources) and ConnectPoint (sink) change it.
    // ConnectPoint also keeps whatever cursor was set before.
    connectType = NoConnect;
    switch (type) {
    case Begin:
        setName(QStringLiteral("Begin"));
        connectType = GlueSource;
        cursor = QCursor(Qt::SizeAllCursor);
        break;
    case End:
        setName(QStringLiteral("End"));
        connectType = GlueSource;
        cursor = QCursor(Qt::SizeAllCursor);
        break;
    case Intermediate:
    case SizeAll:
        cursor = QCursor(Qt::SizeAllCursor);
        break;
    case SizeVer:
        cursor = QCursor(Qt::SizeVerCursor);
        break;
    case SizeHor:
        cursor = QCursor(Qt::SizeHorCursor);
        break;
    case SizeBDiag:
        cursor = QCursor(Qt::SizeBDiagCursor);
        break;
    case SizeFDiag:
        cursor = QCursor(Qt::SizeFDiagCursor);
        break;
    case ConnectPoint:
        connectType = GlueSink;
        break;
    }
}

// --- placement ---

namespace {
// The position at *percent of an extent from origin, kept within 100 units
// of it (the percent pulled back with it).
float clampedPosition(float origin, float extent, float *percent)
{
    // For origin 0, extent 200 and percent 1.6, v is 320, which exceeds 300, so v becomes 300 and
    // percent becomes 1.5. With extent 0, v equals origin and neither branch runs, so the division
    // never sees 0.
    float v = extent * *percent + origin;
    if (v < origin - 100) {
        v = origin - 100;
        *percent = (v - origin) / extent;
    }
    if (v > extent + origin + 100) {
        v = extent + origin + 100;
        *percent = (v - origin) / extent;
    }
    return v;
}
} // namespace

// Absolute handles keep their square. With a leader, the centre is the leader's centre plus
// offset. Otherwise the centre is the clamped percent position in the owner's rectangle, truncated
// to int, and the clamp may pull percentX/percentY back. A missing owner is treated as an empty
// rectangle at the origin.
QRect DHandle::rectCalc()
{
    if (!relative)
        return rect;
    QRect r(0, 0, size, size);
    QPoint centre;
    if (leader) {
        centre = leader->getPoint() + offset;
    } else {
        const QRectF b = owner ? owner->boundingRect() : QRectF();
        const float bx = float(b.x());
        const float by = float(b.y());
        const float bw = float(b.width());
        const float bh = float(b.height());
        const float x = clampedPosition(bx, bw, &percentX);
        const float y = clampedPosition(by, bh, &percentY);
        centre = QPoint(int(x), int(y));
    }
    r.moveCenter(centre);
    return r;
}

void DHandle::step(const QPoint &delta)
{
    // An absolute handle moves its own square; as a glued sink it passes the same delta to the
    // source's owner so the line end follows.
    if (!relative) {
        rect.translate(delta);
        if (connectType == GlueSink && gluedTo && gluedTo->getParent())
            gluedTo->getParent()->handleStep(gluedTo, delta);
        return;
    }
    // A follower moves by changing its offset from the leader.
    if (leader) {
        offset += delta;
        rect = rectCalc();
        return;
    }
    // The dragged centre is turned back into percents: an owner at x 100 with width 200, and a
    // centre moved to 150, gives percentX 0.25. rectCalc then re-clamps it.
    const QPoint p = getPoint() + delta;
    const QRectF b = owner ? owner->boundingRect() : QRectF();
    // A zero-sized owner gives no defined percent: keep the old one.
    if (b.width() != 0)
        percentX = (float(p.x()) - float(b.x())) / float(b.width());
    if (b.height() != 0)
        percentY = (float(p.y()) - float(b.y())) / float(b.height());
    rect = rectCalc();
}

// Re-places a relative handle after its owner changed, while absolute handles stay put. Only a
// percent handle that really moved passes its centre shift to a glued source's owner.
void DHandle::step()
{
    if (!relative)
        return;
    if (leader) {
        rect = rectCalc();
        return;
    }
    const QRect next = rectCalc();
    if (next == rect)
        return;
    // Computed before rect is replaced, because getPoint reads the old rect.
    const QPoint d = QPoint((next.left() + next.right()) / 2, (next.top() + next.bottom()) / 2) - getPoint();
    rect = next;
    if (connectType == GlueSink && gluedTo && gluedTo->getParent())
        gluedTo->getParent()->handleStep(gluedTo, d);
}

void DHandle::moveBy(const QPoint &delta)
{
    // Relative handles ignore delta and recompute from their leader or owner.
    if (!relative)
        rect.translate(delta);
    else
        rect = rectCalc();
}

void DHandle::setPos(const QPoint &point)
{
    // Only absolute and follower handles take point; a percent handle ignores it and just
    // recomputes.
    if (!relative) {
        rect.moveCenter(point);
    } else if (leader) {
        offset = point - leader->getPoint();
        rect = rectCalc();
    } else {
        rect = rectCalc();
    }
}

void DHandle::start()
{
    if (owner)
        owner->move(true);
}

void DHandle::stop()
{
    if (owner)
        owner->move(false);
}

// --- copying ---

bool DHandle::doSave(DHandle *target)
{
    if (!target)
        return false;
    MVCModel::doSave(static_cast<MVCModel *>(target));
    target->handleType = handleType;
    target->connectType = connectType;
    target->cursor = cursor;
    target->relative = relative;
    target->percentX = percentX;
    target->percentY = percentY;
    target->offset = offset;
    // The copy gets no leader, and its glue is carried as the sink ids (0 unless this is a glued
    // source) rather than as a pointer.
    target->leader = nullptr;
    target->loadedSinkObjectOID = getSinkObjectOID();
    target->loadedSinkOID = getSinkOID();
    return true;
}

bool DHandle::doLoad(DHandle *source)
{
    if (!source)
        return false;
    MVCModel::doLoad(static_cast<MVCModel *>(source));
    handleType = source->handleType;
    connectType = source->connectType;
    cursor = source->cursor;
    relative = source->relative;
    percentX = source->percentX;
    percentY = source->percentY;
    offset = source->offset;
    leader = nullptr;
    // The ids come from source's live glue, not from source's own loaded ids: a loaded copy that
    // was never reglued yields 0.
    loadedSinkObjectOID = source->getSinkObjectOID();
    loadedSinkOID = source->getSinkOID();
    return true;
}

// --- painting ---

QColor DHandle::glueColor() const { return gluedTo ? QColor(Qt::red) : QColor(Qt::green); }

void DHandle::paint(QPainter *painter, bool keepPen, bool emphasised)
{
    if (!painter)
        return;
    // Begin, End and Intermediate each have their own look, a connection point depends on keepPen
    // and emphasised, and every size grip paints as a sizer square.
    switch (handleType) {
    case Begin: paintBegin(painter); break;
    case End: paintEnd(painter); break;
    case Intermediate: paintIntermediate(painter); break;
    case ConnectPoint: paintConnectPoint(painter, keepPen, emphasised); break;
    default: paintSizer(painter); break;
    }
}

void DHandle::paintMove(QPainter *painter) { paint(painter, false, false); }

// Filled in the glue colour, red when glued and green when free. Begin shows both diagonals and
// End shows a plus.
void DHandle::paintBegin(QPainter *painter)
{
    painter->setPen(Qt::black);
    painter->setBrush(QBrush(glueColor(), Qt::SolidPattern));
    painter->drawRects(&rect, 1);
    painter->drawLine(rect.left(), rect.top(), rect.right(), rect.bottom());
    painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.top());
}

void DHandle::paintEnd(QPainter *painter)
{
    painter->setPen(Qt::black);
    painter->setBrush(QBrush(glueColor(), Qt::SolidPattern));
    painter->drawRects(&rect, 1);
    const int cx = (rect.left() + rect.right()) / 2;
    const int cy = (rect.top() + rect.bottom()) / 2;
    painter->drawLine(rect.left() + 1, cy, rect.right() - 1, cy);
    painter->drawLine(cx, rect.top() + 1, cx, rect.bottom() - 1);
}

void DHandle::paintIntermediate(QPainter *painter)
{
    painter->setPen(Qt::green);
    painter->setBrush(QBrush(Qt::black, Qt::Dense4Pattern));
    painter->drawRects(&rect, 1);
}

void DHandle::paintSizer(QPainter *painter)
{
    // Unlike the other looks, the sizer stores its pen and brush on the handle model first, then
    // paints with them.
    setPen(QPen(Qt::black, 1, Qt::SolidLine));
    setBrush(QBrush(glueColor(), Qt::SolidPattern));
    painter->setPen(getPen());
    painter->setBrush(getBrush());
    painter->drawRects(&rect, 1);
}

void DHandle::paintConnectPoint(QPainter *painter, bool keepPen, bool emphasised)
{
    // Unemphasised points are an unfilled X, blue unless keepPen leaves the caller's pen.
    // Emphasised points are a black square grown by 2 on each side, drawn with the current pen.
    if (!emphasised) {
        if (!keepPen)
            painter->setPen(Qt::blue);
        painter->setBrush(Qt::NoBrush);
        painter->drawLine(rect.left(), rect.top(), rect.right(), rect.bottom());
        painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.top());
        return;
    }
    painter->setBrush(QBrush(Qt::black, Qt::SolidPattern));
    const QRect big(QPoint(rect.left() - 2, rect.top() - 2), QPoint(rect.right() + 2, rect.bottom() + 2));
    painter->drawRects(&big, 1);
}
