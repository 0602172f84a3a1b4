/*
 * Draws a ruler with marks `minimum` pixels apart, counted from the position margin minus offset;
 * each setter stores its value and repaints only when the value changes. paintEvent finds the
 * first mark index at or before position 0. It draws a long mark, with a number on some of them,
 * every `divisions` marks, then the base line and the red pointer line. valueAt turns a local
 * position back into marks from the margin.
 */
#include "PLWRuler.h"

#include <QPaintEvent>
#include <QPainter>

namespace {
// The fixed depth of the ruler across its direction, in pixels.
constexpr int thickness = 20;
}

PLWRuler::PLWRuler(QWidget *parent, int direction, int divisions, int labelEvery)
    : QWidget(parent),
      direction(direction == Vertical ? Vertical : Horizontal),
      divisions(qMax(1, divisions)),
      labelEvery(qMax(1, labelEvery))
{
    if (this->direction == Horizontal) {
        setFixedHeight(thickness);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(thickness);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

PLWRuler::~PLWRuler() = default;

QSize PLWRuler::sizeHint() const { return direction == Horizontal ? QSize(100, thickness) : QSize(thickness, 100); }

void PLWRuler::setMinimum(int pixels)
{
    pixels = qMax(2, pixels);
    if (pixels == minimum)
        return;
    minimum = pixels;
    update();
}

void PLWRuler::setMargin(int pixels)
{
    if (pixels == margin)
        return;
    margin = pixels;
    update();
}

void PLWRuler::setOffset(int pixels)
{
    if (pixels == offset)
        return;
    offset = pixels;
    update();
}

void PLWRuler::setGlobalPos(int global)
{
    // Only the coordinate along the ruler is used; the other one is 0.
    const QPoint local = mapFromGlobal(direction == Horizontal ? QPoint(global, 0) : QPoint(0, global));
    const int at = direction == Horizontal ? local.x() : local.y();
    if (at == pointer)
        return;
    pointer = at;
    update();
}

// With margin 10, offset 40 and minimum 25, local 20 gives (20 + 40 - 10) / 25 = 2.0.
double PLWRuler::valueAt(int local) const { return double(local + offset - margin) / minimum; }

void PLWRuler::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setClipRect(event->rect());
    const int length = direction == Horizontal ? width() : height();
    const int depth = direction == Horizontal ? height() : width();
    p.setPen(palette().color(QPalette::WindowText));
    QFont f = font();
    f.setPixelSize(qMax(6, depth / 2 - 1));
    p.setFont(f);
    auto line = [&](int at, int from, int to) {
        if (direction == Horizontal)
            p.drawLine(at, from, at, to);
        else
            p.drawLine(from, at, to, at);
    };
    // First mark at or before the start of the visible part.
    const int origin = margin - offset;
    // k is the first mark not after position 0. Origin 30 with minimum 25 gives k = -2, a mark at
    // -20; origin -60 gives k = 2, a mark at -10.
    int k = origin >= 0 ? -((origin + minimum - 1) / minimum) : (-origin) / minimum;
    for (;; ++k) {
        const int at = origin + k * minimum;
        if (at > length)
            break;
        if (at < 0)
            continue;
        // The remainder is also 0 for negative multiples, so long marks before the margin are
        // drawn too and may be labelled with negative numbers.
        const bool major = k % divisions == 0;
        line(at, major ? 0 : depth * 2 / 3, depth - 1);
        if (major && (k / divisions) % labelEvery == 0) {
            const QString text = QString::number(k / divisions);
            if (direction == Horizontal)
                p.drawText(at + 2, depth / 2, text);
            else
                p.drawText(2, at + depth / 2, text);
        }
    }
    if (direction == Horizontal)
        p.drawLine(0, depth - 1, length, depth - 1);
    else
        p.drawLine(depth - 1, 0, depth - 1, length);
    // The pointer starts at -1, so no red line is drawn until setGlobalPos places it inside the
    // ruler.
    if (pointer >= 0 && pointer <= length) {
        p.setPen(QPen(Qt::red, 1));
        line(pointer, 0, depth - 1);
    }
}
