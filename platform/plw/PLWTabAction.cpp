/*
 * Keeps tool-box actions in step with menu actions. Each twin listens to the toggled signal of its
 * menu action. The exclusive group can also check, directly, the twin that belongs to a given menu
 * action.
 */
#include "PLWTabAction.h"

PLWTabAction::PLWTabAction(QObject *parent, const QIcon &icon, const QString &text, const char *name)
    : QAction(icon, text, parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
}

void PLWTabAction::setSyncAction(QAction *action)
{
    // The old connection is dropped before re-pointing, so an earlier menu action stops driving
    // this twin. Because m_sync is a QPointer, a deleted menu action reads as null and is skipped.
    if (m_sync)
        disconnect(m_sync, &QAction::toggled, this, &PLWTabAction::slotSyncToggled);
    m_sync = action;
    if (m_sync)
        connect(m_sync, &QAction::toggled, this, &PLWTabAction::slotSyncToggled);
}

void PLWTabAction::slotSyncToggled(bool on)
{
    // Only checking is forwarded. When a sibling twin is checked, the exclusive group unchecks
    // this one, so unchecking never needs mirroring.
    if (isCheckable() && on)
        setChecked(true);
}

PLWTabActionGroup::PLWTabActionGroup(QObject *parent, const char *name)
    : QActionGroup(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    // Exclusivity means checking one twin through slotSyncSelected unchecks whichever twin was
    // checked before.
    setExclusive(true);
}

void PLWTabActionGroup::slotSyncSelected(QAction *menuAction)
{
    for (QAction *a : actions()) {
        auto *twin = qobject_cast<PLWTabAction *>(a);
        // Non-twin actions in the group are ignored. If two twins share the same menu action, both
        // get checked, and the exclusive group keeps only the last one checked.
        if (twin && twin->syncAction() == menuAction && twin->isCheckable())
            twin->setChecked(true);
    }
}
