#include "DText.h"

#include <QPainter>

DText::DText(const QPoint &point, DDiagram *diagram, const char *name)
    : DRectangle(point, diagram, name, Plain)
{
    MVCModel::setComment(QStringLiteral("text"));
    QBrush brush = getBrush();
    brush.setStyle(Qt::NoBrush);
    setBrush(brush);
    QPen pen = getPen();
    pen.setStyle(Qt::NoPen);
    setPen(pen);
    if (!MVCModel::getPixmapFromCache(QStringLiteral("textIcon")))
        MVCModel::insertPixmapIntoCache(QStringLiteral("textIcon"), new QPixmap(QStringLiteral(":/Text16x16.png")));
}

DText::~DText() = default;

QPixmap DText::getIcon() const
{
    const QPixmap *icon = MVCModel::getPixmapFromCache(QStringLiteral("textIcon"));
    return icon ? *icon : QPixmap();
}

void DText::doPaint(QPainter *painter)
{
    if (!painter)
        return;
    const QRectF r = boundingRect();
    painter->setPen(getPenFont());
    if (paintMode == PaintMoving)
        return;
    painter->drawText(r, getTextFlag() | getAlign(), getText());
}
