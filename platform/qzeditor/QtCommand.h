#pragma once

#include <QObject>
#include <QString>

class QtUndoStack;

// One undoable command. Pushing it on a QtUndoStack runs redo() at once; the
// stack owns it from then on (do not give it a QObject parent).
class QtCommand : public QObject
{
    Q_OBJECT

public:
    explicit QtCommand(const QString &description = QString(), bool canMerge = true);
    ~QtCommand() override;

    virtual void redo();
    virtual void undo();
    // Called on the command on top of the stack with a newly pushed one when
    // both can merge; answer true after taking over the other's effect (the
    // other is then discarded).
    virtual bool mergeMeWith(QtCommand *other);

    QString description() const;
    void setDescription(const QString &description);
    bool canMerge() const;
    void setCanMerge(bool canMerge);

private:
    QString m_description;
    bool m_canMerge;
};
