/*
 * Draws one colour cell and reports a click on it with the cell's colour. The frame style serves
 * as both the marker and the hover highlight.
 */
#include "ColorPanelButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace qzwidgets {

ColorPanelButton::ColorPanelButton(const QColor &color, QWidget *parent)
    : QFrame(parent), m_color(color)
{
    setFixedSize(16, 16);
    setFrameStyle(QFrame::NoFrame);
}

ColorPanelButton::~ColorPanelButton() = default;

void ColorPanelButton::setSelected(bool on)
{
    m_selected = on;
    setFrameStyle(on ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    update();
}

void ColorPanelButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    emit selected(m_color);
}

void ColorPanelButton::enterEvent(QEnterEvent *event)
{
    // Hovering shows the sunken frame only on an unmarked cell, and leaving removes it only there,
    // so the marker survives the pointer passing over it.
    if (!m_selected)
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFrame::enterEvent(event);
}

void ColorPanelButton::leaveEvent(QEvent *event)
{
    if (!m_selected)
        setFrameStyle(QFrame::NoFrame);
    QFrame::leaveEvent(event);
}

void ColorPanelButton::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    // The swatch is inset 2 pixels in the 16 x 16 cell. The outline is one pixel smaller because
    // the pen draws on the right and bottom edges, so it covers pixels 2 to 13, like the fill.
    const QRect square(2, 2, 12, 12);
    p.setPen(QColor(Qt::gray));
    if (m_color.isValid()) {
        p.fillRect(square, m_color);
    } else {
        p.fillRect(square, Qt::white);
        p.drawLine(2, 2, 13, 13);
        p.drawLine(13, 2, 2, 13);
    }
    p.drawRect(square.adjusted(0, 0, -1, -1));
}

} // namespace qzwidgets
