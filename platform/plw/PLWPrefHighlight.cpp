/*
 * Preference page for four SQL highlight colours, with one colour button per kind 0–3, started
 * from the highlighter's current colours. Apply writes each colour's name under the highlighter's
 * own key. Load-default shows the highlighter's built-in defaults.
 */
#include "PLWPrefHighlight.h"

#include "PLWPrefColorButton.h"
#include "PLWSettings.h"
#include "SqlHighlighter.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

using qzwidgets::SqlHighlighter;

PLWPrefHighlight::PLWPrefHighlight(QWidget *parent) : PLWPropWidget(parent, "PLWPrefHighlight")
{
    auto *outer = new QVBoxLayout(this);
    auto *box = new QGroupBox(tr("Colors"), this);
    auto *form = new QFormLayout(box);
    // The label order must follow the highlighter's kind numbers 0–3, since each index is cast to
    // SqlHighlighter::Kind.
    const char *const labels[] = {"Keywords", "Strings", "Comments", "Numbers"};
    for (int k = 0; k < 4; ++k) {
        m_colors[k] = new PLWPrefColorButton(box, SqlHighlighter::color(SqlHighlighter::Kind(k)));
        form->addRow(tr(labels[k]), m_colors[k]);
    }
    outer->addWidget(box);
    outer->addStretch(1);
}

PLWPrefHighlight::~PLWPrefHighlight() = default;

QColor PLWPrefHighlight::getColor(int kind) const
{
    // Kinds outside 0–3 give an invalid colour, and setColor ignores them.
    return kind >= 0 && kind < 4 ? m_colors[kind]->getColor() : QColor();
}

void PLWPrefHighlight::setColor(int kind, const QColor &color)
{
    if (kind >= 0 && kind < 4)
        m_colors[kind]->setColor(color);
}

void PLWPrefHighlight::slotApply()
{
    PLWSettings s;
    for (int k = 0; k < 4; ++k)
        s.writeEntry(SqlHighlighter::colorKey(SqlHighlighter::Kind(k)), m_colors[k]->getColor().name());
}

void PLWPrefHighlight::slotLoadDefault()
{
    for (int k = 0; k < 4; ++k)
        m_colors[k]->setColor(SqlHighlighter::defaultColor(SqlHighlighter::Kind(k)));
}
