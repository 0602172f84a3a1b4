/*
 * Builds end-symbol geometry in floating-point units and converts it to pixels only when emitting
 * points. arrowHead returns a closed triangle, and composed collects the lines and optional circle
 * of an entity-relationship end; draw and drawHead paint them with the caller's painter. Both
 * builders take V from the neighbour vertex to the end and return nothing when V is zero.
 */
#include "DArrowShapes.h"

#include <QPainter>

#include <cmath>

namespace DArrowShapes {

namespace {

// 20 degrees, computed with 3.14 as the stored files' symbols always were.
constexpr double headAngle = 0.3488889;

struct Vec {
    double x = 0;
    double y = 0;
};

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y}; }

Vec rotate(Vec v, double radians)
{
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

double length(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y); }

struct Pixels {
    double scale;
    // int() truncates toward zero, so 0.5 and -0.5 both become 0; only the triangle's base
    // midpoint is rounded instead.
    QPoint operator()(Vec v) const { return QPoint(int(v.x * scale), int(v.y * scale)); }
};

} // namespace

QPolygon arrowHead(float x, float y, float dx, float dy, float scale)
{
    const Vec v{dx, dy};
    const double w = length(v);
    if (w == 0)
        return QPolygon();
    const Vec t{x, y};
    // u points from the tip back along the line and is 12 px long: for V = (10, 0), u = (-12, 0),
    // and the barbs are u turned by plus and minus headAngle.
    const Vec u = (-unit / w) * v;
    const Pixels px{scale};
    QPolygon head;
    head << px(t) << px(t + rotate(u, headAngle)) << px(t + rotate(u, -headAngle)) << px(t);
    return head;
}

Composed composed(float x, float y, float dx, float dy, float e1x, float e1y, float e2x, float e2y, float scale,
                  int flags, bool drawSegment, Variant variant)
{
    Composed out;
    const bool sample = variant == Variant::Sample;
    const Vec v{dx, dy};
    double w = length(v);
    if (w == 0)
        return out;
    // An axis-parallel segment keeps the frame's arcsine off +/-1.
    if (!sample && (w == std::fabs(double(dx)) || w == std::fabs(double(dy))))
        w += 0.1;
    const Vec t{x, y};
    // In the Line variant a padded length makes back slightly shorter than one: V = (10, 0) gives
    // w = 10.1 and back about (-0.99, 0), shortening every distance measured along back.
    const Vec back = (-1.0 / w) * v;
    double s = back.y;
    if (!sample) {
        if (s == -1)
            s = -0.98;
        else if (s == 1)
            s = 0.98;
    }
    // a is the angle of back: asin covers the right half-plane, the left half is mirrored about
    // 3.14, and a negative sine on the right is lifted by 6.28; back = (-1, 0) gives 3.14.
    double a = std::asin(s);
    if (back.x < 0)
        a = 3.14 - a;
    else if (s < 0)
        a = a + 6.28;
    const double theta = a * 180.0 / (sample ? 3.14 : M_PI);
    const double radians = theta * 3.14 / 180.0;
    const Pixels px{scale};
    auto line = [&](Vec from, Vec to) { out.lines.append(QLine(px(from), px(to))); };
    auto framed = [&](Vec at, double ux, double uy) { return at + rotate(Vec{ux * unit, uy * unit}, radians); };

    Vec p;
    // p is where the next mark starts: 24 px back from T without Many, 26.4 px (just past the
    // heel) with a plain crow's foot, 24 px with the dependence toe lines.
    if (!(flags & 1)) {
        p = t + 24.0 * back;
    } else {
        auto toe = [&](Vec corner) {
            const Vec d = corner - t;
            const double n = length(d);
            // Each toe lies 7.2 px from T toward its box corner; a corner at T itself leaves the
            // toe at T.
            return n == 0 ? t : t + (7.2 / n) * d;
        };
        const Vec toe1 = toe(Vec{e1x, e1y});
        const Vec toe2 = toe(Vec{e2x, e2y});
        if (!(flags & 2)) {
            const Vec heel = t + 24.0 * back;
            line(toe1, heel);
            line(toe2, heel);
            p = t + 26.4 * back;
        } else {
            double shift = 0;
            if (!sample) {
                // The toes end on the triangle's base, which lies across the line.
                const double phi = 360.0 - theta;
                const double phiRad = phi * 3.14 / 180.0;
                if (e1x == e2x) {
                    shift = 7.2 * std::sin(phiRad);
                    if (phi < 90 || phi > 270)
                        shift = -shift;
                } else {
                    shift = 7.2 * std::cos(phiRad);
                    if (phi >= 180)
                        shift = -shift;
                }
            }
            line(toe1, toe1 + (24.0 + shift) * back);
            line(toe2, toe2 + (24.0 - shift) * back);
            p = t + 24.0 * back;
        }
    }

    const Vec neighbour = t - v;
    if (flags & 2) {
        const Vec left = framed(p, 0, 1);
        const Vec right = framed(p, 0, -1);
        // The triangle's base runs 12 px to each side of p across the line, and its apex lies 18
        // px further back along it.
        const Vec apex = framed(p, 1.5, 0);
        line(left, right);
        line(left, apex);
        line(right, apex);
        // The segment is drawn as neighbour to apex plus T to base midpoint, leaving the
        // triangle's inside clear; the Sample variant also adds the whole segment in unscaled
        // pixels.
        if (drawSegment || sample) {
            const QPoint mid(int(std::floor((left.x + right.x) / 2 * scale + 0.5)),
                             int(std::floor((left.y + right.y) / 2 * scale + 0.5)));
            if (sample)
                out.lines.append(QLine(QPoint(int(t.x), int(t.y)), QPoint(int(neighbour.x), int(neighbour.y))));
            line(apex, neighbour);
            out.lines.append(QLine(px(t), mid));
        }
        p = p + ((flags & 4) ? 22.5 : 21.6) * back;
    } else if (drawSegment && !sample) {
        line(t, neighbour);
    }

    if (flags & 4) {
        out.circle = true;
        // The circle's box is 9 by 9 pixels at any scale; only its corner is scaled.
        out.circleRect = QRect(int((p.x - 4.5) * scale), int((p.y - 4.5) * scale), 9, 9);
    } else {
        line(framed(p, 0, 0.7), framed(p, 0, -0.7));
    }
    return out;
}

void draw(QPainter *painter, const Composed &symbol)
{
    if (!painter)
        return;
    if (!symbol.lines.isEmpty())
        painter->drawLines(symbol.lines);
    if (symbol.circle)
        painter->drawEllipse(symbol.circleRect);
}

void drawHead(QPainter *painter, const QPolygon &head, int type)
{
    if (!painter || head.isEmpty())
        return;
    // Type 2 sets the brush and leaves it set, so later shapes from this painter are filled too;
    // other types use whatever brush the painter has.
    if (type == 2)
        painter->setBrush(QBrush(Qt::black, Qt::SolidPattern));
    painter->drawPolygon(head, Qt::OddEvenFill);
}

} // namespace DArrowShapes
