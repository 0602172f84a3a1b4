/*
 * Preference page for the SQL editors' font: a family box and a 1–96 point spin box. Both are
 * filled from FontFamily and FontPoints below the keyPrefix-derived prefix. The application's
 * default font stands in for missing entries.
 */
#include "PLWPSQLEditorSQL.h"

#include "PLWFamilyBox.h"
#include "PLWSettings.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
const QString familyKey = QStringLiteral("FontFamily");
const QString pointsKey = QStringLiteral("FontPoints");
}

PLWPSQLEditorSQL::PLWPSQLEditorSQL(QWidget *parent, const QString &prefix)
    : PLWPropWidget(parent, "PLWPSQLEditorSQL"), m_prefix(PLWSettings::keyPrefix(prefix))
{
    auto *outer = new QVBoxLayout(this);
    auto *box = new QGroupBox(tr("Font"), this);
    auto *form = new QFormLayout(box);
    m_family = new PLWFamilyBox(box);
    m_points = new QSpinBox(box);
    // Sizes outside 1–96 are clamped by the spin box, so a stored 120 shows as 96.
    m_points->setRange(1, 96);
    form->addRow(tr("Family"), m_family);
    form->addRow(tr("Size"), m_points);
    outer->addWidget(box);
    outer->addStretch(1);

    const PLWSettings s;
    const QFont base;
    QFont font(s.readEntry(m_prefix + familyKey, base.family()));
    font.setPointSize(s.readNumEntry(m_prefix + pointsKey, base.pointSize()));
    setFont(font);
}

PLWPSQLEditorSQL::~PLWPSQLEditorSQL() = default;

QFont PLWPSQLEditorSQL::getFont() const
{
    QFont font(m_family->family());
    font.setPointSize(m_points->value());
    return font;
}

void PLWPSQLEditorSQL::setFont(const QFont &font)
{
    m_family->setFamily(font.family());
    // A font given in pixels reports a point size of -1, and the spin box then keeps its previous
    // value.
    if (font.pointSize() > 0)
        m_points->setValue(font.pointSize());
}

void PLWPSQLEditorSQL::slotApply()
{
    PLWSettings s;
    const QFont font = getFont();
    s.writeEntry(m_prefix + familyKey, font.family());
    s.writeEntry(m_prefix + pointsKey, font.pointSize());
}

void PLWPSQLEditorSQL::slotLoadDefault()
{
    // The default written on apply is whatever the application font is in this run.
    setFont(QFont());
}
