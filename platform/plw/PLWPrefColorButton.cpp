/*
 * A tool button showing a small swatch and the colour's name. A click opens the colour dialog, and
 * a valid choice replaces the colour and emits colorChanged.
 */
#include "PLWPrefColorButton.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

PLWPrefColorButton::PLWPrefColorButton(QWidget *parent, const QColor &color) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(32, 14));
    connect(this, &QToolButton::clicked, this, &PLWPrefColorButton::slotChoose);
    setColor(color);
}

PLWPrefColorButton::~PLWPrefColorButton() = default;

void PLWPrefColorButton::setColor(const QColor &color)
{
    m_color = color;
    QPixmap swatch(iconSize());
    // An invalid colour shows a white swatch labelled none.
    swatch.fill(color.isValid() ? color : QColor(Qt::white));
    // Shrunk by one pixel so the outline's right and bottom edges fall inside the pixmap.
    QPainter(&swatch).drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    setIcon(QIcon(swatch));
    setText(color.isValid() ? color.name() : tr("none"));
}

void PLWPrefColorButton::slotChoose()
{
    const QColor chosen = QColorDialog::getColor(m_color, this);
    // A cancelled dialog returns an invalid colour, so nothing changes and no signal is sent.
    if (!chosen.isValid())
        return;
    setColor(chosen);
    emit colorChanged(chosen);
}
