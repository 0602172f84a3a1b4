/*
 * Keeps one lazily created manager that maps view objects to undo stacks and drives a QUndoGroup,
 * whose active stack the undo and redo actions follow. A focus change walks up from the newly
 * focused widget to the nearest associated view and activates that view's stack. Losing a view
 * clears the active stack only when no remaining view shares it.
 */
#include "QtUndoManager.h"

#include "QtUndoStack.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

namespace {
// QPointer nulls itself when the manager is deleted, so the next manager() call builds a fresh
// one.
QPointer<QtUndoManager> g_manager;
}

QtUndoManager *QtUndoManager::manager()
{
    if (!g_manager)
        g_manager = new QtUndoManager();
    return g_manager;
}

void QtUndoManager::reset()
{
    delete g_manager.data();
}

QtUndoManager::QtUndoManager() : QObject(QCoreApplication::instance())
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, &QtUndoManager::slotFocusChanged);
}

QtUndoManager::~QtUndoManager() = default;

QAction *QtUndoManager::createUndoAction(QObject *parent) const
{
    return m_group.createUndoAction(parent);
}

QAction *QtUndoManager::createRedoAction(QObject *parent) const
{
    return m_group.createRedoAction(parent);
}

void QtUndoManager::associateView(QObject *view, QtUndoStack *stack)
{
    if (!view)
        return;
    // Connects only once per view; associating the same view again just replaces its stack.
    if (!m_views.contains(view))
        connect(view, &QObject::destroyed, this, &QtUndoManager::slotViewDestroyed);
    m_views.insert(view, stack);
    setCurrentStack(stack);
}

void QtUndoManager::disassociateView(QObject *view)
{
    if (!m_views.contains(view))
        return;
    disconnect(view, &QObject::destroyed, this, &QtUndoManager::slotViewDestroyed);
    slotViewDestroyed(view);
}

QtUndoStack *QtUndoManager::currentStack() const
{
    return qobject_cast<QtUndoStack *>(m_group.activeStack());
}

void QtUndoManager::setCurrentStack(QtUndoStack *stack)
{
    if (stack && !m_group.stacks().contains(stack))
        m_group.addStack(stack);
    m_group.setActiveStack(stack);
}

QUndoGroup *QtUndoManager::group()
{
    return &m_group;
}

void QtUndoManager::slotUndo()
{
    m_group.undo();
}

void QtUndoManager::slotRedo()
{
    m_group.redo();
}

void QtUndoManager::slotFocusChanged(QWidget *, QWidget *now)
{
    for (QObject *o = now; o; o = o->parent()) {
        auto it = m_views.constFind(o);
        if (it != m_views.constEnd()) {
            // A view mapped to a stack that is already gone ends the walk without changing the
            // active stack.
            if (it.value())
                setCurrentStack(it.value());
            return;
        }
    }
}

void QtUndoManager::slotViewDestroyed(QObject *view)
{
    QPointer<QtUndoStack> stack = m_views.take(view);
    if (!stack || m_group.activeStack() != stack)
        return;
    // Another view still shows this stack, so it stays active.
    for (const auto &other : std::as_const(m_views))
        if (other == stack)
            return;
    m_group.setActiveStack(nullptr);
}
