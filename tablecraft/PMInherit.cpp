/*
 * Draws and manages a diagram line that links two table shapes. Its begin handle glues to a
 * derived table and its end handle to a base table, each found through the handle's sink object.
 * Painting draws the polyline with both ends trimmed back to the borders of the glued shapes, then
 * an arrow at the end. Properties pass a "Code" value through an XML document. Validation checks
 * the name, the description and both tables against rule levels that the owning model supplies.
 */
#include "PMInherit.h"

#include "PLWSettings.h"
#include "PMTableBase.h"
#include "PMValidationRules.h"

#include "PMKinds.h"

#include <QPainter>

PMInherit::PMInherit(const QPoint &point, PMModel *model, const char *name)
    : DLine(point, model, name)
{
    // The arrow goes only on the end handle, which is the base-table side (see getTableBase).
    setArrowType(End, Normal);
    setTruncate(Begin, true);
    setTruncate(End, true);
    // The icon is inserted only on a cache miss, so every later line reuses the first pixmap.
    if (!MVCModel::getPixmapFromCache(QStringLiteral("inheritIcon")))
        MVCModel::insertPixmapIntoCache(QStringLiteral("inheritIcon"), new QPixmap(QStringLiteral(":/Inherit16x16.png")));
}

PMInherit::~PMInherit() = default;

void PMInherit::setDescription(const QString &text) { description = text; }
void PMInherit::setAnnotation(const QString &text) { annotation = text; }
QString PMInherit::getDescription() { return description; }
QString PMInherit::getAnnotation() { return annotation; }
// The static_cast assumes the ancestor found under "PMModel" really is a PMModel.
PMModel *PMInherit::getModel() { return static_cast<PMModel *>(MVCModel::getParent("PMModel")); }

QPixmap PMInherit::getIcon() const
{
    const QPixmap *icon = MVCModel::getPixmapFromCache(QStringLiteral("inheritIcon"));
    // An empty pixmap is returned when the cache holds no "inheritIcon".
    return icon ? *icon : QPixmap();
}

PMTableDerived *PMInherit::getTableDerived()
{
    DHandle *begin = getHandleBegin();
    DObject *shape = begin ? begin->getSinkObject() : nullptr;
    // This is null when there is no begin handle, nothing is glued to it, or the shape is not a
    // PMTableDerived.
    return shape && shape->inherits("PMTableDerived") ? pmkinds::downcast<PMTableDerived>(shape) : nullptr;
}

PMTableBase *PMInherit::getTableBase()
{
    DHandle *end = getHandleEnd();
    DObject *shape = end ? end->getSinkObject() : nullptr;
    return shape && shape->inherits("PMTableBase") ? static_cast<PMTableBase *>(shape) : nullptr;
}

void PMInherit::doPaint(QPainter *painter)
{
    const int n = int(points.size());
    // With fewer than two points there is no segment, and the neighbour reads c.at(1) and c.at(n -
    // 2) below would be out of range.
    if (!painter || n < 2)
        return;
    // The arrow head takes the painter's brush, set from the line's before
    // this paint; the line's own brush turns white (without marking the
    // diagram modified).
    MVCModel::setBrush(QBrush(QColor(Qt::white), getBrush().style()));
    // The trimming works on a copy, so the stored points keep their glued positions.
    QPolygon c = points;
    // While the line is being moved, both ends are drawn untrimmed.
    if (paintMode != PaintMoving) {
        // This moves one end point back to where the segment from its neighbour meets the glued
        // shape's bounding rectangle. Nothing changes when the end is unglued, or when the
        // neighbour already lies inside the rectangle.
        auto cut = [this](DHandle *end, QPoint *tip, const QPoint &neighbour) {
            DHandle *sink = end ? end->getGluedTo() : nullptr;
            DObject *shape = sink ? sink->getParent() : nullptr;
            if (!shape)
                return;
            const QRectF r = shape->boundingRect();
            if (r.contains(QPointF(neighbour)))
                return;
            QPoint first, second, a1, b1, a2, b2;
            intercept(r, neighbour, *tip, first, second, a1, b1, a2, b2);
            // The tip moves only when intercept reports a1 and b1 differ.
            if (a1 != b1)
                *tip = first;
        };
        cut(getHandleBegin(), &c[0], c.at(1));
        // With just two points, c.at(n - 2) is c[0], which the begin cut above may already have
        // trimmed.
        cut(getHandleEnd(), &c[n - 1], c.at(n - 2));
    }
    painter->drawPolyline(c);
    const QPoint last = c.at(n - 1);
    const QPoint previous = c.at(n - 2);
    // The direction is last minus previous, plus 1 on each axis. For example, last (100,50) and
    // previous (40,50) pass dx 61 and dy 1.
    drawArrow(painter, last.x(), last.y(), last.x() - previous.x() + 1, last.y() - previous.y() + 1, 1.0f,
              getArrowType(End));
}

void PMInherit::doLoadDefaults()
{
    // The pen and brush are read under this settings prefix. When an entry is missing, they fall
    // back to a blue pen and a solid blue brush.
    const QString prefix = QStringLiteral("/Plinthwork/PM/Defaults/Inherit/");
    PLWSettings settings;
    setPen(settings.readLinePrefEntry(prefix, QPen(QColor(QStringLiteral("#0000ff")))));
    setBrush(settings.readFillPrefEntry(prefix, QBrush(QColor(QStringLiteral("#0000ff")), Qt::SolidPattern)));
    setDefaultsLoaded(true);
}

QString PMInherit::getProperties(QDomDocument *doc)
{
    // The base properties are written first, and the Code element is then appended to the document
    // root. The return value is always empty; the result is the document itself.
    DLine::getProperties(doc);
    if (!doc)
        return QString();
    QDomElement code = doc->createElement(QStringLiteral("Code"));
    code.setAttribute(QStringLiteral("type"), QStringLiteral("text"));
    code.setAttribute(QStringLiteral("value"), getCode());
    doc->documentElement().appendChild(code);
    return QString();
}

void PMInherit::slotApplyProperties(QString xml)
{
    QDomDocument doc(QStringLiteral("object"));
    const QDomElement root = propertiesRoot(&doc, xml, tr("LMEntity"));
    // When propertiesRoot yields a null element, nothing is applied and the model is not updated.
    if (root.isNull())
        return;
    // Every Code element is applied in order, so the last one wins.
    for (QDomElement e = root.firstChildElement(QStringLiteral("Code")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Code")))
        setCode(e.attribute(QStringLiteral("value")));
    if (PMModel *model = getModel())
        model->update();
}

void PMInherit::getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list)
{
    PMValidationRules::appendValidationRules(PMValidationRules::Inherit, int(level), list);
}

void PMInherit::doValidate(PLWObjectPathItem::enumValueTypes, PLWObjectPathList path)
{
    PMModel *model = getModel();
    if (!model)
        return;
    // A message is emitted only when the rule is broken and the model gives it a non-empty level.
    // An empty level turns the rule off.
    auto check = [&](const char *rule, bool broken) {
        const QString level = model->getValidationPropertyValue(QLatin1String(rule));
        if (!level.isEmpty() && broken)
            emit signalMessageValidate(PLWObjectPathList(path), level, QLatin1String(rule));
    };
    // The four checks are independent, so one call can emit up to four messages.
    check("Inherit name missing", getName().isEmpty());
    check("Inherit description missing", description.isEmpty());
    check("Inherit base table missing", !getTableBase());
    check("Inherit derived table missing", !getTableDerived());
}
