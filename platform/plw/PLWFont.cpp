#include "PLWFont.h"

#include <QFontComboBox>
#include <QHBoxLayout>
#include <QSpinBox>

PLWFont::PLWFont(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_family = new QFontComboBox(this);
    m_size = new QSpinBox(this);
    m_size->setRange(1, 96);
    layout->addWidget(m_family);
    layout->addWidget(m_size);
    m_font = m_family->currentFont();
    setFont(QFont());
    connect(m_family, &QFontComboBox::currentFontChanged, this, &PLWFont::slotEdited);
    connect(m_size, &QSpinBox::valueChanged, this, &PLWFont::slotEdited);
}

void PLWFont::setFont(const QFont &font)
{
    m_font = font;
    const QSignalBlocker b1(m_family);
    const QSignalBlocker b2(m_size);
    m_family->setCurrentFont(font);
    if (font.pointSize() > 0)
        m_size->setValue(font.pointSize());
}

void PLWFont::slotEdited()
{
    m_font.setFamily(m_family->currentFont().family());
    m_font.setPointSize(m_size->value());
    emit fontChanged(m_font);
}
