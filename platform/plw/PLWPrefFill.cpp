/*
 * Preference page for a default fill: a colour button and a brush-style box that together make one
 * brush. The brush is read from and written to PLWSettings under the prefix as given.
 */
#include "PLWPrefFill.h"

#include "PLWBrushStyleComboBox.h"
#include "PLWPrefColorButton.h"
#include "PLWSettings.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

PLWPrefFill::PLWPrefFill(const QString &prefix, QWidget *parent)
    : PLWPropWidget(parent, "PLWPrefFill"), m_prefix(prefix)
{
    auto *outer = new QVBoxLayout(this);
    auto *box = new QGroupBox(tr("Fill"), this);
    auto *form = new QFormLayout(box);
    m_color = new PLWPrefColorButton(box, Qt::white);
    m_style = new PLWBrushStyleComboBox(box, true);
    form->addRow(tr("Color"), m_color);
    form->addRow(tr("Style"), m_style);
    outer->addWidget(box);
    slotLoadDefault();
}

PLWPrefFill::~PLWPrefFill() = default;

QBrush PLWPrefFill::getBrush() const
{
    return QBrush(m_color->getColor(), m_style->getCurrentBrushStyle());
}

void PLWPrefFill::setBrush(const QBrush &brush)
{
    m_color->setColor(brush.color());
    m_style->setBrushStyle(brush.style());
}

void PLWPrefFill::slotApply()
{
    PLWSettings().writeEntry(m_prefix, getBrush());
}

void PLWPrefFill::slotLoadDefault()
{
    // Here load-default rereads the stored brush; with no entry, white with no pattern is shown.
    setBrush(PLWSettings().readFillPrefEntry(m_prefix, QBrush(Qt::white, Qt::NoBrush)));
}
