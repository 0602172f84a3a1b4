#pragma once

#include <QUndoStack>

class QtCommand;

// A document's undo stack. push() runs the command's redo() at once and keeps
// it; commandExecuted() follows every push, undo and redo that ran a command.
class QtUndoStack : public QUndoStack
{
    Q_OBJECT

public:
    explicit QtUndoStack(QObject *parent = nullptr, const char *name = nullptr);
    ~QtUndoStack() override;

    using QUndoStack::push;
    void push(QtCommand *command);

signals:
    void commandExecuted();

private:
    friend class QtCommandAdapter;
    void noteExecuted();
    void flushExecuted();

    bool m_executed = false;
};
