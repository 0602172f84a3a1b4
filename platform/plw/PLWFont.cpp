/*
 * Builds a compact font editor from a family box, a size spin box and, optionally, four checkable
 * style buttons, and keeps m_font as the font it reports. setFont copies a font in and updates the
 * controls with their signals blocked, so showing a font emits nothing. A user edit runs
 * slotEdited, which writes the controls' values back into m_font and emits fontChanged. Attributes
 * that no control covers stay as they were in the font set last.
 */
#include "PLWFont.h"

#include "PLWFamilyBox.h"

#include <QHBoxLayout>
#include <QSpinBox>
#include <QToolButton>

PLWFont::PLWFont(QWidget *parent, bool withStyles)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_family = new PLWFamilyBox(this);
    m_size = new QSpinBox(this);
    // Sizes are points from 1 to 96.
    m_size->setRange(1, 96);
    layout->addWidget(m_family);
    layout->addWidget(m_size);
    if (withStyles) {
        QFont bold, italic, underline, strikeOut;
        bold.setBold(true);
        italic.setItalic(true);
        underline.setUnderline(true);
        strikeOut.setStrikeOut(true);
        m_bold = toggle(tr("B"), tr("Bold"), bold);
        m_italic = toggle(tr("I"), tr("Italic"), italic);
        m_underline = toggle(tr("U"), tr("Underline"), underline);
        m_strikeOut = toggle(tr("S"), tr("Strike out"), strikeOut);
        for (QToolButton *b : {m_bold, m_italic, m_underline, m_strikeOut})
            layout->addWidget(b);
    }
    // m_font first takes the family box's initial font. Then this class's own setFont, not
    // QWidget's, replaces it with a default QFont and shows that font on the controls.
    m_font = m_family->currentFont();
    setFont(QFont());
    // Connected only after that first setFont, so building the widget reports no change.
    connect(m_family, &QFontComboBox::currentFontChanged, this, &PLWFont::slotEdited);
    connect(m_size, &QSpinBox::valueChanged, this, &PLWFont::slotEdited);
}

QToolButton *PLWFont::toggle(const QString &text, const QString &tip, const QFont &look)
{
    auto *button = new QToolButton(this);
    button->setText(text);
    button->setToolTip(tip);
    // Each button is drawn in the style it toggles.
    button->setFont(look);
    button->setCheckable(true);
    connect(button, &QToolButton::toggled, this, &PLWFont::slotEdited);
    return button;
}

void PLWFont::setFont(const QFont &font)
{
    m_font = font;
    const QSignalBlocker b1(m_family);
    const QSignalBlocker b2(m_size);
    m_family->setFamily(font.family());
    // A font sized in pixels has a pointSize of -1, so the spin box keeps its previous value.
    if (font.pointSize() > 0)
        m_size->setValue(font.pointSize());
    const std::pair<QToolButton *, bool> toggles[] = {{m_bold, font.weight() > QFont::Normal},
                                                       {m_italic, font.style() != QFont::StyleNormal},
                                                       {m_underline, font.underline()},
                                                       {m_strikeOut, font.strikeOut()}};
    // The buttons are null when built without styles, and are skipped.
    for (const auto &[button, on] : toggles) {
        if (button) {
            const QSignalBlocker blocker(button);
            button->setChecked(on);
        }
    }
}

void PLWFont::slotEdited()
{
    // PLWFamilyBox::family keeps a family this machine lacks, not the installed family the box
    // shows in its place.
    m_font.setFamily(m_family->family());
    m_font.setPointSize(m_size->value());
    // A font that is merely heavier than normal stays as it is while the
    // bold toggle shows it on.
    if (m_bold && m_bold->isChecked() != (m_font.weight() > QFont::Normal))
        m_font.setWeight(m_bold->isChecked() ? QFont::Bold : QFont::Normal);
    if (m_italic)
        m_font.setItalic(m_italic->isChecked());
    if (m_underline)
        m_font.setUnderline(m_underline->isChecked());
    if (m_strikeOut)
        m_font.setStrikeOut(m_strikeOut->isChecked());
    emit fontChanged(m_font);
}
