#include "PLWFamilyBox.h"

PLWFamilyBox::PLWFamilyBox(QWidget *parent)
    : QFontComboBox(parent), m_family(currentFont().family())
{
    // Connected before any user of the box, so they read the new family.
    connect(this, &QFontComboBox::currentFontChanged, this, [this](const QFont &font) { m_family = font.family(); });
}

void PLWFamilyBox::setFamily(const QString &family)
{
    {
        const QSignalBlocker blocker(this);
        setCurrentFont(QFont(family));
        if (currentText() != family)
            setEditText(family);
    }
    m_family = family;
}
