#pragma once
// The geometry of the line end symbols, shared by the lines and the arrow
// sample: the plain arrow head and the composed entity-relationship symbol
// (crow's foot, dependence triangle, existence bar or circle). Everything is
// computed in floating point, scaled and truncated toward zero to pixels.

#include <QLine>
#include <QList>
#include <QPolygon>
#include <QRect>

class QPainter;

namespace DArrowShapes {

// Every symbol size derives from this unit, in pixels.
constexpr double unit = 12.0;

// The head at T = (x, y) pointing along V = (dx, dy): T, the two barbs
// 12 px back at +/-20 degrees, T again. Empty when V is zero.
QPolygon arrowHead(float x, float y, float dx, float dy, float scale);

struct Composed {
    QList<QLine> lines;
    bool circle = false;
    QRect circleRect;
    bool empty() const { return lines.isEmpty() && !circle; }
};

// How the symbol treats the end's segment and its frame.
enum class Variant {
    Line,  // a line's end: exact frame, the segment when asked
    Sample // the arrow sample: rough frame, fixed toe lines, always the segment with dependence
};

// The composed symbol at T with V = the end minus its neighbour vertex,
// E1/E2 the corners of the crossed box side and flags the end's flags
// (1 Many, 2 dependence, 4 Optional). Empty when V is zero.
Composed composed(float x, float y, float dx, float dy, float e1x, float e1y, float e2x, float e2y, float scale,
                  int flags, bool drawSegment, Variant variant);

// Draws a symbol with the painter's current pen (and brush for the circle).
void draw(QPainter *painter, const Composed &symbol);
// Draws a head of type 1 (open) or 2 (filled: the brush becomes solid black
// and stays so).
void drawHead(QPainter *painter, const QPolygon &head, int type);

} // namespace DArrowShapes
