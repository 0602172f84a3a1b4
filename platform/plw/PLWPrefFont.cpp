/*
 * Preference page for the default text of shapes: font family, size, four style flags, a colour
 * button, two text options and a choice of shown field. load reads each value from its own key
 * below the keyPrefix-derived prefix, and slotApply writes them back to the same keys.
 * slotLoadDefault shows built-in defaults without touching settings. Between these calls the
 * widgets hold all the state.
 */
#include "PLWPrefFont.h"

#include "PLWFamilyBox.h"
#include "PLWPrefColorButton.h"
#include "PLWSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

PLWPrefFont::PLWPrefFont(const QString &prefix, QWidget *parent)
    : PLWPropWidget(parent, "PLWPrefFont"), m_prefix(PLWSettings::keyPrefix(prefix))
{
    auto *outer = new QVBoxLayout(this);
    auto *fontBox = new QGroupBox(tr("Font"), this);
    auto *form = new QFormLayout(fontBox);
    m_family = new PLWFamilyBox(fontBox);
    m_size = new QSpinBox(fontBox);
    // Sizes outside 1–96 are clamped when shown, so a stored 0 would show as 1.
    m_size->setRange(1, 96);
    auto *styles = new QHBoxLayout;
    m_bold = new QCheckBox(tr("Bold"), fontBox);
    m_italic = new QCheckBox(tr("Italic"), fontBox);
    m_underline = new QCheckBox(tr("Underline"), fontBox);
    m_strikeOut = new QCheckBox(tr("Strike out"), fontBox);
    for (QCheckBox *c : {m_bold, m_italic, m_underline, m_strikeOut})
        styles->addWidget(c);
    m_color = new PLWPrefColorButton(fontBox);
    form->addRow(tr("Family"), m_family);
    form->addRow(tr("Size"), m_size);
    form->addRow(tr("Style"), styles);
    form->addRow(tr("Color"), m_color);
    outer->addWidget(fontBox);

    auto *textBox = new QGroupBox(tr("Text"), this);
    auto *textForm = new QFormLayout(textBox);
    m_wordWrap = new QCheckBox(tr("Wrap words"), textBox);
    m_truncate = new QCheckBox(tr("Clip to the shape"), textBox);
    m_field = new QComboBox(textBox);
    // The item order fixes what the stored Text/Field numbers mean, so adding or reordering items
    // changes their meaning.
    m_field->addItems({tr("None"), tr("Name"), tr("Description")});
    textForm->addRow(m_wordWrap);
    textForm->addRow(m_truncate);
    textForm->addRow(tr("Shown text"), m_field);
    outer->addWidget(textBox);
    outer->addStretch(1);
    // Settings are read only here; slotLoadDefault does not read them again.
    load();
}

PLWPrefFont::~PLWPrefFont() = default;

QFont PLWPrefFont::getFont() const
{
    // Starts from a default font, so any attribute not set below keeps its default value.
    QFont font;
    font.setFamily(m_family->family());
    font.setPointSize(m_size->value());
    font.setBold(m_bold->isChecked());
    font.setItalic(m_italic->isChecked());
    font.setUnderline(m_underline->isChecked());
    font.setStrikeOut(m_strikeOut->isChecked());
    return font;
}

void PLWPrefFont::setFont(const QFont &font)
{
    m_family->setFamily(font.family());
    // A pixel-sized font reports -1 points and leaves the spin box as it was.
    if (font.pointSize() > 0)
        m_size->setValue(font.pointSize());
    m_bold->setChecked(font.bold());
    m_italic->setChecked(font.italic());
    m_underline->setChecked(font.underline());
    m_strikeOut->setChecked(font.strikeOut());
}

QColor PLWPrefFont::getColor() const { return m_color->getColor(); }
void PLWPrefFont::setColor(const QColor &color) { m_color->setColor(color); }
bool PLWPrefFont::getWordWrap() const { return m_wordWrap->isChecked(); }
void PLWPrefFont::setWordWrap(bool on) { m_wordWrap->setChecked(on); }
bool PLWPrefFont::getTruncate() const { return m_truncate->isChecked(); }
void PLWPrefFont::setTruncate(bool on) { m_truncate->setChecked(on); }
int PLWPrefFont::getTextField() const { return m_field->currentIndex(); }
// Out-of-range numbers are clamped: a stored 5 shows Description and -1 shows None.
void PLWPrefFont::setTextField(int field) { m_field->setCurrentIndex(qBound(0, field, 2)); }

void PLWPrefFont::load()
{
    const PLWSettings s;
    const QFont base;
    QFont font;
    font.setFamily(s.readEntry(m_prefix + QStringLiteral("Font/Family"), base.family()));
    // Missing entries fall back to the application font's family and size.
    font.setPointSize(s.readNumEntry(m_prefix + QStringLiteral("Font/PointSize"), base.pointSize()));
    font.setBold(s.readBoolEntry(m_prefix + QStringLiteral("Font/Bold"), false));
    font.setItalic(s.readBoolEntry(m_prefix + QStringLiteral("Font/Italic"), false));
    font.setUnderline(s.readBoolEntry(m_prefix + QStringLiteral("Font/Underline"), false));
    font.setStrikeOut(s.readBoolEntry(m_prefix + QStringLiteral("Font/StrikeOut"), false));
    setFont(font);
    // Stored as the colour's name. Text that QColor cannot parse gives an invalid colour, which is
    // replaced by black.
    const QColor color(s.readEntry(m_prefix + QStringLiteral("Font/Color"), QStringLiteral("black")));
    setColor(color.isValid() ? color : QColor(Qt::black));
    setWordWrap(s.readBoolEntry(m_prefix + QStringLiteral("Text/Wordwrap"), true));
    setTruncate(s.readBoolEntry(m_prefix + QStringLiteral("Text/Truncate"), true));
    // When absent, wrapping and clipping are on and the description is shown.
    setTextField(s.readNumEntry(m_prefix + QStringLiteral("Text/Field"), 2));
}

void PLWPrefFont::slotApply()
{
    PLWSettings s;
    const QFont font = getFont();
    s.writeEntry(m_prefix + QStringLiteral("Font/Family"), font.family());
    s.writeEntry(m_prefix + QStringLiteral("Font/PointSize"), font.pointSize());
    s.writeEntry(m_prefix + QStringLiteral("Font/Bold"), font.bold());
    s.writeEntry(m_prefix + QStringLiteral("Font/Italic"), font.italic());
    s.writeEntry(m_prefix + QStringLiteral("Font/Underline"), font.underline());
    s.writeEntry(m_prefix + QStringLiteral("Font/StrikeOut"), font.strikeOut());
    // The name form is what load parses back through the QColor constructor.
    s.writeEntry(m_prefix + QStringLiteral("Font/Color"), getColor().name());
    s.writeEntry(m_prefix + QStringLiteral("Text/Wordwrap"), getWordWrap());
    s.writeEntry(m_prefix + QStringLiteral("Text/Truncate"), getTruncate());
    s.writeEntry(m_prefix + QStringLiteral("Text/Field"), getTextField());
}

void PLWPrefFont::slotLoadDefault()
{
    // The default written on apply is the application font of this run, not a fixed family.
    setFont(QFont());
    setColor(Qt::black);
    setWordWrap(true);
    setTruncate(true);
    setTextField(2);
}
