/*
 * Shows a pixmap inside a rectangle shape: at its own size, tiled, or as a copy stretched to the
 * box. rescale() rebuilds that stretched copy after every picture or geometry change
 * (construction, setImage, handle drags, setGeometry, loading), so Scaled painting only draws it.
 * The picture is saved and loaded through the diagram's PNG text encoding, and the placement is
 * stored by name. The setters call changed() only when a value really differs.
 */
#include "DImage.h"

#include "DDiagram.h"
#include "DPropImage.h"

#include <QDomDocument>
#include <QPainter>

DImage::DImage(const QPoint &point, DDiagram *diagram, const char *name)
    : DRectangle(point, diagram, name, Plain), picture(QStringLiteral(":/Image16x16.png"))
{
    // Builds the first scaled copy for the initial box, because Scaled painting draws only that
    // copy.
    rescale();
}

DImage::~DImage() = default;

const QStringList &DImage::placementNames()
{
    // Index order matters: positions 0, 1 and 2 are the placement values that doPaint switches on,
    // and saving and the property sheet map values to these names.
    static const QStringList names{QStringLiteral("Normal"), QStringLiteral("Tiled"), QStringLiteral("Scaled")};
    return names;
}

QPixmap DImage::getIcon() const { return QPixmap(QStringLiteral(":/Image16x16.png")); }

QWidget *DImage::getPropertiesWidget(QWidget *parent) { return new DPropImage(this, parent); }

void DImage::rescale()
{
    // The area is multiplied in 64 bits: 8192 by 8192 is exactly 67,108,864 pixels and is still
    // scaled, while 8193 by 8192 clears the copy so Scaled mode draws nothing.
    const int w = int(geometry.width());
    const int h = int(geometry.height());
    if (picture.isNull() || w <= 0 || h <= 0 || qint64(w) * h > maxScaledPixels) {
        scaledPicture = QPixmap();
        return;
    }
    scaledPicture = QPixmap::fromImage(picture.toImage().scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

// A change marks the diagram modified and repaints it.
void DImage::setImage(const QPixmap &pixmap)
{
    // Cache keys are compared, so assigning a pixmap that shares the current one counts as no
    // change; the copy is still rebuilt and doSync still runs.
    const bool same = pixmap.cacheKey() == picture.cacheKey();
    picture = pixmap;
    rescale();
    if (!same)
        changed();
    doSync();
}

void DImage::setPlacementType(int value)
{
    const bool same = value == placement;
    placement = value;
    if (!same)
        changed();
    doSync();
}

QPixmap DImage::getImage() { return picture; }
int DImage::getPlacementType() { return placement; }

void DImage::handleStep(DHandle *handle, const QPoint &delta)
{
    DRectangle::handleStep(handle, delta);
    rescale();
}

void DImage::setGeometry(const QRect &rect)
{
    DRectangle::setGeometry(rect);
    rescale();
}

void DImage::doPaint(QPainter *painter)
{
    if (!painter)
        return;
    DRectangle::doPaint(painter);
    const QRectF r = boundingRect();
    const int x = int(r.left());
    const int y = int(r.top());
    const int w = int(r.width());
    const int h = int(r.height());
    if (paintMode != PaintMoving && w > 0 && h > 0) {
        switch (placement) {
        // Only the top-left w by h pixels of the picture are taken, so a picture larger than the
        // box is cut at its right and bottom.
        case 0: painter->drawPixmap(QRectF(x, y, -1, -1), picture, QRectF(0, 0, w, h)); break;
        case 1: painter->drawTiledPixmap(r, picture, QPointF(0, 0)); break;
        // When rescale() left the copy null because the box is too large, the box stays empty.
        case 2: painter->drawPixmap(QRectF(x, y, -1, -1), scaledPicture, QRectF(0, 0, w, h)); break;
        default: break;
        }
    }
    if (picture.isNull()) {
        // Corner marks, 3 pixels along each edge toward the inside.
        painter->setPen(QPen(Qt::black));
        const double l = r.left(), t = r.top(), rr = r.right(), b = r.bottom();
        auto mark = [&](double cx, double cy, double sx, double sy) {
            painter->drawLine(QLineF(cx, cy, int(cx + 3 * sx), cy));
            painter->drawLine(QLineF(cx, cy, cx, int(cy + 3 * sy)));
        };
        mark(l, t, 1, 1);
        mark(rr, t, -1, 1);
        mark(l, b, 1, -1);
        mark(rr, b, -1, -1);
    }
}

// --- the element ---

QDomElement DImage::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    QDomElement e = DRectangle::doSave(doc, parent, selectedOnly);
    if (e.isNull())
        return e;
    unsigned long size = 0;
    QString encoded;
    if (!picture.isNull() && diagram)
        encoded = diagram->getEncodedImage(picture.toImage(), &size, "PNG");
    e.setAttribute(QStringLiteral("ImageSize"), QString::number(size));
    e.setAttribute(QStringLiteral("Image"), encoded);
    // An out-of-range placement is saved as an empty name, which doLoad reads back as Normal.
    const QString name = placement >= 0 && placement < placementNames().size() ? placementNames().at(placement) : QString();
    e.setAttribute(QStringLiteral("ImagePlacement"), name);
    return e;
}

bool DImage::doLoad(QDomElement *element)
{
    // Rescaled right after the base load, because the geometry may have changed even when the
    // element then holds no picture.
    DRectangle::doLoad(element);
    rescale();
    if (!element || element->isNull())
        return false;
    if (element->hasAttribute(QStringLiteral("ImagePlacement"))) {
        const QString name = element->attribute(QStringLiteral("ImagePlacement"));
        // Any name other than Tiled or Scaled, empty included, becomes Normal (0); going through
        // the setter calls changed() on a differing value.
        setPlacementType(name == QLatin1String("Tiled") ? 1 : name == QLatin1String("Scaled") ? 2 : 0);
    }
    if (!element->hasAttribute(QStringLiteral("ImageSize")) || !element->hasAttribute(QStringLiteral("Image")))
        return false;
    const unsigned long size = element->attribute(QStringLiteral("ImageSize")).toULong();
    const QString text = element->attribute(QStringLiteral("Image"));
    const QImage image = diagram ? diagram->getDecodedImage(text, size, "PNG") : QImage();
    // Assigned directly rather than through setImage, so no changed() follows; a failed decode
    // leaves a null picture, drawn as corner marks.
    picture = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    rescale();
    return true;
}

// --- property sheet ---

QString DImage::getProperties(QDomDocument *doc)
{
    DRectangle::getProperties(doc);
    if (!doc)
        return QString();
    QDomElement e = doc->createElement(QStringLiteral("placementType"));
    e.setAttribute(QStringLiteral("type"), QStringLiteral("list"));
    // The current value is written only for an in-range placement; the option list always holds
    // all three names.
    if (placement >= 0 && placement < placementNames().size())
        e.setAttribute(QStringLiteral("value"), placementNames().at(placement));
    for (const QString &name : placementNames()) {
        QDomElement o = doc->createElement(QStringLiteral("option"));
        o.setAttribute(QStringLiteral("value"), name);
        e.appendChild(o);
    }
    doc->documentElement().appendChild(e);
    return QString();
}
