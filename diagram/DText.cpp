/*
 * A plain box with no frame and no fill whose comment is set to "text". It paints only its text,
 * in the font pen, and takes its icon from the shared pixmap cache.
 */
#include "DText.h"

#include <QPainter>

DText::DText(const QPoint &point, DDiagram *diagram, const char *name)
    : DRectangle(point, diagram, name, Plain)
{
    MVCModel::setComment(QStringLiteral("text"));
    setOutline(Qt::NoPen);
    cacheIcon(QStringLiteral("textIcon"), QStringLiteral(":/Text16x16.png"));
}

DText::~DText() = default;

QPixmap DText::getIcon() const
{
    return cachedIcon(QStringLiteral("textIcon"));
}

void DText::doPaint(QPainter *painter)
{
    if (!painter)
        return;
    // The text uses the whole box, without the 2-pixel inset of the base box's paint.
    const QRectF r = boundingRect();
    painter->setPen(getPenFont());
    if (paintMode == PaintMoving)
        return;
    painter->drawText(r, getTextFlag() | getAlign(), getText());
}
