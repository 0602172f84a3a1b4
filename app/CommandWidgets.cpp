/*
 * Fallback versions of the tab actions and the font chooser, compiled only when the matching
 * SW_HAVE_ macro is not defined. A tab action follows another action's checked state, and the
 * group checks every tab action linked to a chosen menu action. The font chooser keeps a QFont
 * that user edits update and report, while setFont replaces it without reporting.
 */
#include "CommandWidgets.h"

#include <QFontComboBox>
#include <QHBoxLayout>
#include <QSpinBox>

#ifndef SW_HAVE_PLWTABACTION
PLWTabAction::PLWTabAction(QObject *parent, const QIcon &icon, const QString &text, const char *name)
    : QAction(icon, text, parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
}

void PLWTabAction::setSyncAction(QAction *action)
{
    // Only one action is followed at a time: the previous one is unhooked before the new one is
    // connected, and null simply unhooks.
    if (m_sync)
        disconnect(m_sync, &QAction::toggled, this, &PLWTabAction::slotSyncToggled);
    m_sync = action;
    if (m_sync)
        connect(m_sync, &QAction::toggled, this, &PLWTabAction::slotSyncToggled);
}

void PLWTabAction::slotSyncToggled(bool on)
{
    // Only the check is followed; unchecking the linked action does not uncheck this one.
    if (isCheckable() && on)
        setChecked(true);
}

PLWTabActionGroup::PLWTabActionGroup(QObject *parent, const char *name)
    : QActionGroup(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setExclusive(true);
}

void PLWTabActionGroup::slotSyncSelected(QAction *menuAction)
{
    for (QAction *a : actions()) {
        auto *twin = qobject_cast<PLWTabAction *>(a);
        if (twin && twin->syncAction() == menuAction && twin->isCheckable())
            twin->setChecked(true);
    }
}
#endif

#ifndef SW_HAVE_PLWFONT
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
    // The blockers keep a font set from code from being reported as a user edit through
    // fontChanged.
    const QSignalBlocker b1(m_family);
    const QSignalBlocker b2(m_size);
    m_family->setCurrentFont(font);
    // A font sized in pixels reports a point size of -1, so in that case the spin box keeps its
    // value.
    if (font.pointSize() > 0)
        m_size->setValue(font.pointSize());
}

void PLWFont::slotEdited()
{
    // Only family and size are replaced, so the other attributes of the last set font, such as
    // weight or italics, are kept.
    m_font.setFamily(m_family->currentFont().family());
    m_font.setPointSize(m_size->value());
    emit fontChanged(m_font);
}
#endif
