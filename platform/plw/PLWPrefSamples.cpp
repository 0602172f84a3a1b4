/*
 * Provides three framed preview boxes for preference pages: a fill sample, a line sample and a
 * font sample. Each box keeps the value it shows and repaints through update() when a setter
 * changes it. It paints its white area after the frame itself. All three share frameSample's
 * sunken styled frame, its 60 x 30 minimum and its expanding size policy.
 */
#include "PLWPrefFillSample.h"
#include "PLWPrefFontSample.h"
#include "PLWPrefLineSample.h"

#include <QPainter>

namespace {
void frameSample(QFrame *frame)
{
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    frame->setMinimumSize(60, 30);
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}
} // namespace

PLWPrefFillSample::PLWPrefFillSample(QWidget *parent, const QBrush &brush) : QFrame(parent), m_brush(brush)
{
    frameSample(this);
}

PLWPrefFillSample::~PLWPrefFillSample() = default;

void PLWPrefFillSample::setBrush(const QBrush &brush)
{
    m_brush = brush;
    update();
}

QSize PLWPrefFillSample::sizeHint() const { return QSize(160, 60); }

void PLWPrefFillSample::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // The area is inset by 4 px on each side, and the drawn rectangle is one pixel smaller so its
    // right and bottom edges stay inside the white area.
    const QRect area = contentsRect().adjusted(4, 4, -4, -4);
    painter.fillRect(area, Qt::white);
    painter.setPen(Qt::black);
    painter.setBrush(m_brush);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}

PLWPrefLineSample::PLWPrefLineSample(QWidget *parent, const QPen &pen) : QFrame(parent), m_pen(pen)
{
    frameSample(this);
}

PLWPrefLineSample::~PLWPrefLineSample() = default;

void PLWPrefLineSample::setPen(const QPen &pen)
{
    m_pen = pen;
    update();
}

QSize PLWPrefLineSample::sizeHint() const { return QSize(160, 40); }

void PLWPrefLineSample::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.fillRect(area, Qt::white);
    painter.setPen(m_pen);
    // The line runs across the vertical middle, 8 px short of each side. For a contents rect whose
    // right() is 159, it goes from x 8 to x 151.
    const int y = area.center().y();
    painter.drawLine(area.left() + 8, y, area.right() - 8, y);
}

PLWPrefFontSample::PLWPrefFontSample(QWidget *parent, const QFont &font, const QPen &pen)
    : QFrame(parent), m_font(font), m_pen(pen), m_text(tr("AaBbYyZz 0123"))
{
    frameSample(this);
}

PLWPrefFontSample::~PLWPrefFontSample() = default;

void PLWPrefFontSample::setSample(const QFont &font, const QPen &pen)
{
    m_font = font;
    m_pen = pen;
    update();
}

void PLWPrefFontSample::setText(const QString &text)
{
    m_text = text;
    update();
}

QSize PLWPrefFontSample::sizeHint() const { return QSize(160, 60); }

void PLWPrefFontSample::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.fillRect(area, Qt::white);
    painter.setFont(m_font);
    // Only the pen's colour is used, so the pen's width and style do not change the text.
    painter.setPen(QPen(m_pen.color()));
    painter.drawText(area.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, m_text);
}
