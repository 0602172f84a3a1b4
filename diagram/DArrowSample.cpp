/*
 * Shows both end symbols of a line on a white strip. Each setter stores its value and schedules a
 * repaint. paintEvent then draws a horizontal segment starting 20 px in from each side, and at
 * each end either a composed symbol or a plain head through DArrowShapes at scale 1.
 */
#include "DArrowSample.h"

#include "DArrowShapes.h"

#include <QPainter>

DArrowSample::DArrowSample(const QPen &pen, QWidget *parent)
    : QWidget(parent), pen(pen)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    setMinimumSize(40, 40);
}

DArrowSample::~DArrowSample() = default;

void DArrowSample::setPen(const QPen &value)
{
    pen = value;
    update();
}

void DArrowSample::setArrowType(DLine::enumEOL end, DLine::enumArrowTypes type)
{
    if (end == DLine::Begin)
        beginType = type;
    else if (end == DLine::End)
        endType = type;
    update();
}

void DArrowSample::setArrowFlags(DLine::enumEOL end, int flags)
{
    if (end == DLine::Begin)
        beginFlags = flags;
    else if (end == DLine::End)
        endFlags = flags;
    update();
}

void DArrowSample::drawComposedArrow(QPainter *painter, float x, float y, float dx, float dy, float e1x, float e1y,
                                     float e2x, float e2y, float scale, int flags)
{
    DArrowShapes::draw(painter, DArrowShapes::composed(x, y, dx, dy, e1x, e1y, e2x, e2y, scale, flags, false,
                                                       DArrowShapes::Variant::Sample));
}

void DArrowSample::drawArrow(QPainter *painter, float x, float y, float dx, float dy, float scale, int type)
{
    DArrowShapes::drawHead(painter, DArrowShapes::arrowHead(x, y, dx, dy, scale), type);
}

void DArrowSample::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(pen);
    const int w = width();
    const int h = height();
    const int mid = h / 2;
    painter.drawLine(20, mid, w - 20, mid);
    // l is half the drawn segment, so each composed end's neighbour vertex (T minus V) is the
    // widget's middle: at width 200, l is 80 and both neighbours fall at x 100; at width 40 or
    // less l is 10.
    const int l = w > 40 ? (w - 40) / 2 : 10;
    // E1 and E2 span the widget's full height at the end's x, so the crow's-foot toes spread
    // toward the top and the bottom.
    if (beginType == DLine::Composed)
        drawComposedArrow(&painter, 20, mid, -l, 0, 20, 0, 20, h, 1, beginFlags);
    else if (beginType != DLine::None)
        drawArrow(&painter, 20, mid, -10, 0, 1, beginType);
    if (endType == DLine::Composed)
        drawComposedArrow(&painter, w - 20, mid, l, 0, w - 20, 0, w - 20, h, 1, endFlags);
    else if (endType != DLine::None)
        drawArrow(&painter, w - 20, mid, 10, 0, 1, endType);
}
