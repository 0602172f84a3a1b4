/*
 * Models an inheritance line on a diagram, running from a derived table glued to its Begin handle
 * to a base table glued to its End handle, with an arrow head at the End. The constructor sets the
 * arrow and the end trimming, and adds the line's icon to the shared pixmap cache, which getIcon
 * reads back. doPaint trims the polyline to the glued shapes unless the line is moving, then aims
 * the arrow along the last segment. doValidate checks the name, the description and both glued
 * tables against the model's rules.
 */
#include "PMInherit.h"

#include "PMElement.h"
#include "PMTableBase.h"
#include "PMTableDerived.h"
#include "PMValidationRules.h"


#include <QPainter>

PMInherit::PMInherit(const QPoint &point, PMModel *model, const char *name)
    : DLine(point, model, name)
{
    setArrowType(End, Normal);
    // Both ends are trimmed, so a finished line stops at the edges of the shapes its handles are
    // glued to.
    setTruncate(Begin, true);
    setTruncate(End, true);
    // The icon is loaded only when the cache lacks it, so every inheritance line shares one
    // pixmap.
    if (!MVCModel::getPixmapFromCache(QStringLiteral("inheritIcon")))
        MVCModel::insertPixmapIntoCache(QStringLiteral("inheritIcon"), new QPixmap(QStringLiteral(":/Inherit16x16.png")));
}

PMInherit::~PMInherit() = default;

void PMInherit::setDescription(const QString &text) { description = text; }
void PMInherit::setAnnotation(const QString &text) { annotation = text; }
QString PMInherit::getDescription() { return description; }
QString PMInherit::getAnnotation() { return annotation; }
// The model is the nearest ancestor of class PMModel; this is null while the line has no such
// parent.
PMModel *PMInherit::getModel() { return static_cast<PMModel *>(MVCModel::getParent("PMModel")); }

QPixmap PMInherit::getIcon() const
{
    const QPixmap *icon = MVCModel::getPixmapFromCache(QStringLiteral("inheritIcon"));
    return icon ? *icon : QPixmap();
}

PMTableDerived *PMInherit::getTableDerived()
{
    DHandle *begin = getHandleBegin();
    DObject *shape = begin ? begin->getSinkObject() : nullptr;
    // If the Begin handle is glued to something that is not a PMTableDerived, the cast yields
    // null.
    return qobject_cast<PMTableDerived *>(shape);
}

PMTableBase *PMInherit::getTableBase()
{
    DHandle *end = getHandleEnd();
    DObject *shape = end ? end->getSinkObject() : nullptr;
    // The End shape is accepted by its class name, so any subclass of PMTableBase counts as the
    // base table.
    return shape && shape->inherits("PMTableBase") ? static_cast<PMTableBase *>(shape) : nullptr;
}

void PMInherit::doPaint(QPainter *painter)
{
    const int n = int(points.size());
    // The arrow needs the last two points, so a line with fewer than two points is not drawn.
    if (!painter || n < 2)
        return;
    // The arrow head takes the painter's brush, set from the line's before
    // this paint; the line's own brush turns white (without marking the
    // diagram modified).
    MVCModel::setBrush(QBrush(QColor(Qt::white), getBrush().style()));
    // For each glued end, the callback fills the crossing point through intercept and reports a
    // hit when the a1 and b1 it returns differ.
    const QPolygon c = paintMode == PaintMoving ? points : pmelement::cutEnds(points, getHandleBegin(), getHandleEnd(), [this](const QRectF &r, const QPoint &p, const QPoint &q, QPoint *crossing) {
        QPoint second, a1, b1, a2, b2;
        intercept(r, p, q, *crossing, second, a1, b1, a2, b2);
        return a1 != b1;
    });
    painter->drawPolyline(c);
    const QPoint last = c.at(n - 1);
    const QPoint previous = c.at(n - 2);
    // The arrow direction is the last segment plus one on each axis. For example, previous (40,50)
    // and last (100,50) give (61,1).
    drawArrow(painter, last.x(), last.y(), last.x() - previous.x() + 1, last.y() - previous.y() + 1, 1.0f,
              getArrowType(End));
}

void PMInherit::doLoadDefaults() { pmelement::loadDefaultFormat(this, "Inherit", "#0000ff"); }

QString PMInherit::getProperties(QDomDocument *doc)
{
    DLine::getProperties(doc);
    // The code property is added only when there is a document to write into; the returned text is
    // always empty.
    if (doc)
        pmelement::appendCodeProperty(doc, getCode());
    return QString();
}

void PMInherit::slotApplyProperties(QString xml)
{
    QDomDocument doc(QStringLiteral("object"));
    const QDomElement root = propertiesRoot(&doc, xml, tr("LMEntity"));
    // If the properties XML yields no usable root, nothing is applied and the model is not
    // updated.
    if (root.isNull())
        return;
    pmelement::applyCodeProperties(root, this);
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
    // Each rule is reported when its condition is true, meaning the check failed.
    pmelement::reportRule(model, this, path, "Inherit name missing", getName().isEmpty());
    pmelement::reportRule(model, this, path, "Inherit description missing", description.isEmpty());
    pmelement::reportRule(model, this, path, "Inherit base table missing", !getTableBase());
    pmelement::reportRule(model, this, path, "Inherit derived table missing", !getTableDerived());
}
