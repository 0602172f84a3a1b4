/*
 * Implements a diagram box whose geometry rectangle drives painting, four corner handles and any
 * number of connection-point handles (sinks). Moving shifts the geometry and forwards the change
 * to every handle. Dragging a corner goes through handleStart, handleStep and handleStop, and
 * handleStop syncs once all handles have stopped. Glueing a line end creates a sink at that end's
 * fractional place inside the box and links the two ends both ways. Saving writes the geometry,
 * type and sinks as attributes and child elements, loading reads them back in stored order, and
 * box-to-box copies duplicate the geometry and sinks.
 */
#include "DRectangle.h"

#include "DCoordinates.h"
#include "DDiagram.h"
#include "DFLog.h"
#include "DShapeFormat.h"

#include <QPainter>

// The geometry starts as an empty rectangle at point, so all four corners begin on that point.
// Each corner's two floats are its place as fractions of the box, the same form glue computes for
// sinks.
DRectangle::DRectangle(const QPoint &point, DDiagram *diagram, const char *name, Type type)
    : DObject(point, diagram, name), geometry(point.x(), point.y(), 0, 0), type(type)
{
    isConnector = false;
    topLeft = new DHandle(this, diagram, 0.0f, 0.0f, "TopLeft", DHandle::SizeAll);
    topRight = new DHandle(this, diagram, 1.0f, 0.0f, "TopRight", DHandle::SizeAll);
    bottomLeft = new DHandle(this, diagram, 0.0f, 1.0f, "BottomLeft", DHandle::SizeAll);
    bottomRight = new DHandle(this, diagram, 1.0f, 1.0f, "BottomRight", DHandle::SizeAll);
}

DRectangle::~DRectangle() { leaveScene(); }

// Normalized because loaded attributes can leave a negative width or height; paint and glue both
// work on this positive-size form.
QRectF DRectangle::boundingRect() const { return geometry.normalized(); }

void DRectangle::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) { doPaint(painter); }

QPixmap DRectangle::getIcon() const { return QPixmap(QStringLiteral(":/Rectangle16x16.png")); }

// The frame uses the painter's current pen and brush. Rounded corners are 25 percent of half the
// side, so a 200-wide box gets a horizontal radius of 25.
void DRectangle::doPaint(QPainter *painter)
{
    if (!painter)
        return;
    QRectF r = boundingRect();
    if (type == Plain)
        painter->drawRect(r);
    else
        painter->drawRoundedRect(r, 25, 25, Qt::RelativeSize);
    // The text area is inset 2 pixels on each side, so a 100x40 box gives 96x36 for text.
    r.adjust(2, 2, -2, -2);
    // The pen switches to the font pen before the moving check, so it is set even when the text is
    // skipped.
    painter->setPen(getPenFont());
    if (paintMode == PaintMoving)
        return;
    painter->drawText(r, getTextFlag() | getAlign(), getText());
}

// Only the brush style is cleared, so its colour is kept; only the pen style changes, so its
// colour and width stay.
void DRectangle::setOutline(Qt::PenStyle penStyle)
{
    QBrush brush = getBrush();
    brush.setStyle(Qt::NoBrush);
    setBrush(brush);
    QPen pen = getPen();
    pen.setStyle(penStyle);
    setPen(pen);
}

// Loads the resource only when nothing is cached under key, so it is read once however many
// instances are built.
void DRectangle::cacheIcon(const QString &key, const QString &resource)
{
    if (!MVCModel::getPixmapFromCache(key))
        MVCModel::insertPixmapIntoCache(key, new QPixmap(resource));
}

// Returns a null pixmap when key was never cached.
QPixmap DRectangle::cachedIcon(const QString &key)
{
    const QPixmap *icon = MVCModel::getPixmapFromCache(key);
    return icon ? *icon : QPixmap();
}

void DRectangle::doAdjustToText() {}
void DRectangle::doPostLoad(bool) {}

QList<DHandle *> DRectangle::getSinks() const
{
    QList<DHandle *> out;
    for (DHandle *h : getHandles()) {
        if (h->getHandleConnectType() == DHandle::GlueSink)
            out.append(h);
    }
    return out;
}

// Calls moveBy with a zero delta on every handle. It runs after setGeometry, after loads and after
// copies.
void DRectangle::doHandlesFollow()
{
    for (DHandle *h : getHandles())
        h->moveBy(QPoint(0, 0));
}

void DRectangle::setGeometry(const QRect &r)
{
    // Built from left, top, width and height, so QRect's inclusive right edge plays no part:
    // QRect(10,10,50,20) becomes x 10, width 50.
    geometry = QRectF(r.left(), r.top(), r.width(), r.height());
    doHandlesFollow();
    if (diagram)
        diagram->update();
}

void DRectangle::setType(Type t) { type = t; }
DRectangle::Type DRectangle::getType() const { return type; }

void DRectangle::moveBy(const QPoint &d)
{
    // The same delta goes to every handle, corners and sinks alike.
    geometry.translate(d);
    for (DHandle *h : getHandles())
        h->moveBy(d);
}

void DRectangle::step(const QPoint &d)
{
    // Unlike moveBy, the handles get step() without the delta, after the geometry has already
    // moved.
    geometry.translate(d);
    for (DHandle *h : getHandles())
        h->step();
}

void DRectangle::handleStart(DHandle *)
{
    // Every handle is started, whichever one is being dragged.
    for (DHandle *h : getHandles())
        h->start();
}

void DRectangle::handleStep(DHandle *h, const QPoint &d)
{
    if (!h)
        return;
    QRectF r = geometry;
    const QString which = h->getName();
    const double dx = d.x();
    const double dy = d.y();
    // The dragged corner is found by pointer or, for a handle of this box, by its name, and the
    // opposite corner stays fixed. For example, (10,10,100,50) with TopLeft dragged by (5,-3)
    // becomes (15,7,95,53).
    if (h == topLeft || (h->getParent() == this && which == QLatin1String("TopLeft"))) {
        r.setRect(r.x() + dx, r.y() + dy, r.width() - dx, r.height() - dy);
    } else if (h == topRight || (h->getParent() == this && which == QLatin1String("TopRight"))) {
        r.setRect(r.x(), r.y() + dy, r.width() + dx, r.height() - dy);
    } else if (h == bottomLeft || (h->getParent() == this && which == QLatin1String("BottomLeft"))) {
        r.setRect(r.x() + dx, r.y(), r.width() - dx, r.height() + dy);
    } else if (h == bottomRight || (h->getParent() == this && which == QLatin1String("BottomRight"))) {
        r.setRect(r.x(), r.y(), r.width() + dx, r.height() + dy);
    } else {
        // Sinks and other handles do not resize the box.
        return;
    }
    // A drag that would flip the box is dropped whole: TopLeft moved by (120,0) on a 100-wide box
    // gives width -20, and the geometry stays as it was.
    if (r.width() < 0 || r.height() < 0)
        return;
    geometry = r;
    for (DHandle *child : getHandles())
        child->step();
}

void DRectangle::handleStop(DHandle *)
{
    for (DHandle *h : getHandles())
        h->stop();
    // doSync runs only after every handle has stopped.
    doSync();
}

void DRectangle::glue(DHandle *source)
{
    if (!source)
        return;
    const QPoint p = source->getPoint();
    const QRectF g = geometry.normalized();
    // A box with no area gets no sink, which also avoids dividing by zero below.
    if (g.width() <= 0 || g.height() <= 0)
        return;
    if (p.x() < g.left() || p.x() > g.right() || p.y() < g.top() || p.y() > g.bottom())
        return;
    // A point with edges included is stored as fractions, so (60,30) on the box (10,10,100,40)
    // gives fx 0.5 and fy 0.5.
    const float fx = (float(p.x()) - float(g.x())) / float(g.width());
    const float fy = (float(p.y()) - float(g.y())) / float(g.height());
    DHandle *sink = new DHandle(this, diagram, fx, fy, nullptr, DHandle::ConnectPoint);
    doToBack(sink);
    // Both ends point to each other; unglue clears both links.
    sink->setGluedTo(source);
    source->setGluedTo(sink);
}

void DRectangle::unglue(DHandle *source, DHandle *sink)
{
    // Nothing happens if either handle is null. Both links are cleared before sink is deleted, so
    // the source never points at a deleted handle.
    if (!source || !sink)
        return;
    source->setGluedTo(nullptr);
    sink->setGluedTo(nullptr);
    delete sink;
}

// --- persistence ---

void DRectangle::doPreSave()
{
    DObject::doPreSave();
    // Every sink whose OID is below 1 gets a new one from getNextOID, so each sink element that
    // doSave writes has a positive OID.
    for (DHandle *sink : getSinks()) {
        if (sink->getOID() < 1)
            sink->setOID(getNextOID(true));
    }
}

QDomElement DRectangle::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    QDomElement e = DObject::doSave(doc, parent, selectedOnly);
    // A null element from the base means nothing is written, and it is passed back as is.
    if (e.isNull())
        return e;
    e.setAttribute(QStringLiteral("height"), DShapeFormat::number(geometry.height()));
    e.setAttribute(QStringLiteral("width"), DShapeFormat::number(geometry.width()));
    e.setAttribute(QStringLiteral("y"), DShapeFormat::number(geometry.y()));
    e.setAttribute(QStringLiteral("x"), DShapeFormat::number(geometry.x()));
    e.setAttribute(QStringLiteral("type"), int(type));
    for (DHandle *sink : getSinks()) {
        // When only the selection is saved, a sink is skipped if it is unglued or its source's
        // owner is not selected.
        if (selectedOnly) {
            DHandle *source = sink->getGluedTo();
            DObject *sourceOwner = source ? source->getParent() : nullptr;
            if (!sourceOwner || !sourceOwner->isSelected())
                continue;
        }
        QDomElement s = doc->createElement(QStringLiteral("sink"));
        s.setAttribute(QStringLiteral("OID"), sink->getOID());
        // The fractions use QString::number's default of six significant digits, unlike the
        // geometry's shortest form.
        s.setAttribute(QStringLiteral("x"), QString::number(sink->getPercentX()));
        s.setAttribute(QStringLiteral("y"), QString::number(sink->getPercentY()));
        e.appendChild(s);
    }
    e.setAttribute(QStringLiteral("NextOID"), getNextOIDCounter());
    return e;
}

bool DRectangle::doLoad(QDomElement *element)
{
    // The base load runs even when element is null.
    DObject::doLoad(element);
    if (!element || element->isNull())
        return true;
    auto value = [&](const char *name, double *out) {
        const QString key = QLatin1String(name);
        if (!element->hasAttribute(key))
            return false;
        *out = DCoordinates::attribute(*element, key);
        return true;
    };
    double v = 0;
    // Setting x or y keeps the right or bottom edge, and width or height then override it when
    // present. From (0,0,0,0), x=10 alone gives width -10; with width=80 as well, the width
    // becomes 80.
    if (value("x", &v)) {
        const double right = geometry.x() + geometry.width();
        geometry.setX(v);
        geometry.setWidth(right - v);
    }
    if (value("y", &v)) {
        const double bottom = geometry.y() + geometry.height();
        geometry.setY(v);
        geometry.setHeight(bottom - v);
    }
    if (value("width", &v))
        geometry.setWidth(v);
    if (value("height", &v))
        geometry.setHeight(v);
    if (element->hasAttribute(QStringLiteral("type")))
        setType(Type(docframe::enumValue(element->attribute(QStringLiteral("type")), Plain, Rounded, Plain,
                                         QStringLiteral("DRectangle type"))));
    else
        setType(Plain);
    int loadedSinks = 0;
    for (QDomElement s = element->firstChildElement(QStringLiteral("sink")); !s.isNull();
         s = s.nextSiblingElement(QStringLiteral("sink"))) {
        auto fraction = [&](const char *name) {
            const QString key = QLatin1String(name);
            if (!s.hasAttribute(key))
                return 0.5f;
            bool ok = false;
            const float f = s.attribute(key).toFloat(&ok);
            // A fraction that is missing, does not parse, or is NaN or infinite falls back to 0.5,
            // the middle of the box.
            return ok && qIsFinite(f) ? f : 0.5f;
        };
        const float fx = fraction("x");
        const float fy = fraction("y");
        DHandle *sink = new DHandle(this, diagram, fx, fy, nullptr, DHandle::ConnectPoint);
        // At the back, after the sinks read before it: the stored order stays.
        doToIndex(loadedSinks++, sink);
        const QString oid = s.attribute(QStringLiteral("OID"));
        // The OID is set only when the attribute is non-empty; text that does not parse gives 0
        // from toInt.
        if (!oid.isEmpty())
            sink->setOID(oid.toInt());
    }
    // Brings the corners and the new sinks onto the loaded geometry.
    doHandlesFollow();
    return true;
}

void DRectangle::copySinks(const DRectangle *from, DRectangle *to, bool fromSource)
{
    const QList<DHandle *> sinks = from->getSinks();
    // Walks from the last sink to the first and sends each copy to the back. Existing sinks of to
    // are kept, so the copies are added to them.
    for (auto it = sinks.crbegin(); it != sinks.crend(); ++it) {
        DHandle *source = *it;
        // The byte array must stay alive while the constructor reads constData; an empty name
        // becomes null.
        const QByteArray name = source->getName().toUtf8();
        DHandle *copy = new DHandle(to, to->diagram, source->getPercentX(), source->getPercentY(),
                                    name.isEmpty() ? nullptr : name.constData(), DHandle::ConnectPoint);
        // fromSource picks the per-handle copy: either the source handle saves into the copy, or
        // the copy loads from the source.
        if (fromSource)
            source->doSave(copy);
        else
            copy->doLoad(source);
        to->doToBack(copy);
    }
}

bool DRectangle::doSave(DRectangle *other)
{
    if (!other)
        return true;
    DObject::doSave(static_cast<DObject *>(other));
    // The normalized form is copied, so a box with negative width or height arrives positive in
    // other.
    other->geometry = boundingRect();
    copySinks(this, other, true);
    other->doHandlesFollow();
    return true;
}

bool DRectangle::doLoad(DRectangle *other)
{
    if (!other)
        return true;
    DObject::doLoad(static_cast<DObject *>(other));
    // Takes other's normalized geometry, then adds other's sinks to this box's sinks.
    geometry = other->boundingRect();
    copySinks(other, this, false);
    doHandlesFollow();
    return true;
}

// --- property sheet ---

QString DRectangle::getProperties(QDomDocument *doc)
{
    // The base fills doc first; a null doc returns empty after that. The empty return is the same
    // on every path.
    DObject::getProperties(doc);
    if (!doc)
        return QString();
    QDomElement g = doc->createElement(QStringLiteral("geometry"));
    g.setAttribute(QStringLiteral("type"), QStringLiteral("rectangle"));
    g.setAttribute(QStringLiteral("height"), DShapeFormat::number(geometry.height()));
    g.setAttribute(QStringLiteral("width"), DShapeFormat::number(geometry.width()));
    g.setAttribute(QStringLiteral("y"), DShapeFormat::number(geometry.y()));
    g.setAttribute(QStringLiteral("x"), DShapeFormat::number(geometry.x()));
    doc->documentElement().appendChild(g);
    return QString();
}

void DRectangle::slotApplyProperties(QString xml)
{
    DObject::slotApplyProperties(xml);
    QDomDocument doc(QStringLiteral("object"));
    const QDomElement root = propertiesRoot(&doc, xml, QStringLiteral("DRectangle"));
    if (root.isNull())
        return;
    // Each geometry element is applied in turn, and each calls setGeometry. Attributes that are
    // missing keep the defaults of a null QRect.
    for (QDomElement g = root.firstChildElement(QStringLiteral("geometry")); !g.isNull();
         g = g.nextSiblingElement(QStringLiteral("geometry"))) {
        QRect r;
        auto num = [&](const char *name, int *out) {
            const QString key = QLatin1String(name);
            if (!g.hasAttribute(key))
                return false;
            *out = DCoordinates::attributeInt(g, key);
            return true;
        };
        int v = 0;
        if (num("x", &v))
            r.setLeft(v);
        if (num("y", &v))
            r.setTop(v);
        // The minus 1 matches QRect's inclusive right edge: x 10 with width 50 gives right 59,
        // which is width 50 again. x is read first, so the width uses the new left.
        if (num("width", &v))
            r.setRight(r.left() + v - 1);
        if (num("height", &v))
            r.setBottom(r.top() + v - 1);
        setGeometry(r);
    }
}
