#include "QtUndoStack.h"

#include "QtCommand.h"

#include <QPointer>
#include <QUndoCommand>

// Carries a QtCommand inside Qt's undo stack and owns it.
class QtCommandAdapter : public QUndoCommand
{
public:
    QtCommandAdapter(QtUndoStack *stack, QtCommand *command)
        : QUndoCommand(command->description()), m_stack(stack), m_command(command)
    {
    }

    ~QtCommandAdapter() override { delete m_command.data(); }

    void redo() override
    {
        if (!m_command)
            return;
        m_command->redo();
        setText(m_command->description());
        if (m_stack)
            m_stack->noteExecuted();
    }

    void undo() override
    {
        if (!m_command)
            return;
        m_command->undo();
        if (m_stack)
            m_stack->noteExecuted();
    }

    int id() const override { return m_command && m_command->canMerge() ? 1 : -1; }

    bool mergeWith(const QUndoCommand *other) override
    {
        auto *that = dynamic_cast<const QtCommandAdapter *>(other);
        if (!that || !m_command || !that->m_command || !that->m_command->canMerge())
            return false;
        if (!m_command->mergeMeWith(that->m_command))
            return false;
        setText(m_command->description());
        return true;
    }

private:
    QPointer<QtUndoStack> m_stack;
    QPointer<QtCommand> m_command;
};

QtUndoStack::QtUndoStack(QObject *parent, const char *name) : QUndoStack(parent)
{
    if (name)
        setObjectName(QString::fromUtf8(name));
    // Qt reports each undo and redo with an index change, after the command ran.
    connect(this, &QUndoStack::indexChanged, this, &QtUndoStack::flushExecuted);
}

QtUndoStack::~QtUndoStack()
{
    // Qt's destructor clears the stack and signals the index change; this part
    // of the object is gone by then.
    disconnect(this, &QUndoStack::indexChanged, this, &QtUndoStack::flushExecuted);
}

void QtUndoStack::push(QtCommand *command)
{
    if (!command)
        return;
    command->setParent(nullptr);
    QUndoStack::push(new QtCommandAdapter(this, command));
    flushExecuted();
}

void QtUndoStack::noteExecuted()
{
    m_executed = true;
}

void QtUndoStack::flushExecuted()
{
    if (!m_executed)
        return;
    m_executed = false;
    emit commandExecuted();
}
