/*
 * Draws the box as the ellipse inscribed in its bounding rectangle, then its text in the pen font
 * with its text flags and alignment. Everything else comes from the rectangle base, built as
 * Plain.
 */
#include "DEllipse.h"

#include <QPainter>

DEllipse::DEllipse(const QPoint &point, DDiagram *diagram, const char *name)
    : DRectangle(point, diagram, name, Plain)
{
}

DEllipse::~DEllipse() = default;

QPixmap DEllipse::getIcon() const { return QPixmap(QStringLiteral(":/Ellipse16x16.png")); }

void DEllipse::doPaint(QPainter *painter)
{
    if (!painter)
        return;
    const QRectF r = boundingRect();
    if (r.width() == 0 || r.height() == 0)
        return;
    painter->drawEllipse(r);
    painter->setPen(getPenFont());
    painter->drawText(r, getTextFlag() | getAlign(), getText());
}
