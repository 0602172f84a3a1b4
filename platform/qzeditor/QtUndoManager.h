#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUndoGroup>

class QAction;
class QWidget;
class QtUndoStack;

// The application-wide undo manager. Views (editors) are associated with the
// stack of their document; the stack of the view that holds the keyboard focus,
// or was associated last, is the one the undo and redo actions work on.
class QtUndoManager : public QObject
{
    Q_OBJECT

public:
    static QtUndoManager *manager();
    // Deletes the manager (its stacks stay with their documents); the next
    // manager() makes a new one. Between test functions.
    static void reset();

    QAction *createUndoAction(QObject *parent) const;
    QAction *createRedoAction(QObject *parent) const;

    void associateView(QObject *view, QtUndoStack *stack);
    void disassociateView(QObject *view);

    QtUndoStack *currentStack() const;
    void setCurrentStack(QtUndoStack *stack);
    QUndoGroup *group();

public slots:
    void slotUndo();
    void slotRedo();

private slots:
    void slotFocusChanged(QWidget *old, QWidget *now);
    void slotViewDestroyed(QObject *view);

private:
    QtUndoManager();
    ~QtUndoManager() override;

    QUndoGroup m_group;
    QHash<QObject *, QPointer<QtUndoStack>> m_views;
};
