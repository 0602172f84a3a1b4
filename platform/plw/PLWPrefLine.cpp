/*
 * Edits one pen preference. The colour button, pen-style box and width spin box show a pen; getPen
 * builds a pen from them and setPen spreads one over them. The page reads and writes that pen
 * through PLWSettings under the prefix given at construction, and fills itself from the stored
 * value when it is built.
 */
#include "PLWPrefLine.h"

#include "PLWPenStyleComboBox.h"
#include "PLWPrefColorButton.h"
#include "PLWSettings.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QSpinBox>
#include <QVBoxLayout>

PLWPrefLine::PLWPrefLine(const QString &prefix, QWidget *parent)
    : PLWPropWidget(parent, "PLWPrefLine"), m_prefix(prefix)
{
    auto *outer = new QVBoxLayout(this);
    auto *box = new QGroupBox(tr("Line"), this);
    auto *form = new QFormLayout(box);
    m_color = new PLWPrefColorButton(box);
    m_style = new PLWPenStyleComboBox(box, true);
    m_width = new QSpinBox(box);
    // Widths outside 1 to 10 cannot be chosen, so setPen with a width of 0 shows 1.
    m_width->setRange(1, 10);
    form->addRow(tr("Color"), m_color);
    form->addRow(tr("Style"), m_style);
    form->addRow(tr("Width"), m_width);
    outer->addWidget(box);
    slotLoadDefault();
}

PLWPrefLine::~PLWPrefLine() = default;

QPen PLWPrefLine::getPen() const
{
    return QPen(QBrush(m_color->getColor()), m_width->value(), m_style->getCurrentPenStyle());
}

void PLWPrefLine::setPen(const QPen &pen)
{
    m_color->setColor(pen.color());
    m_style->setPenStyle(pen.style());
    m_width->setValue(pen.width());
}

void PLWPrefLine::slotApply()
{
    PLWSettings().writeEntry(m_prefix, getPen());
}

void PLWPrefLine::slotLoadDefault()
{
    // Reloads the pen stored under the prefix, passing a black, solid, 1 px pen to
    // readLinePrefEntry as the default.
    setPen(PLWSettings().readLinePrefEntry(m_prefix, QPen(QBrush(Qt::black), 1, Qt::SolidLine)));
}
