#pragma once
// The undoable commands of a diagram: the removal of shapes and the paste of
// shapes. A removal keeps the removed shapes as text in the clipboard form
// and brings them back, with their own identifiers, on undo; glue between a
// removed shape and one that stays is recorded and restored as well, and so
// is what the diagram says the removal takes from shapes that stay.

#include "QtCommand.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <list>

class DDiagram;
class MVCModel;

class CmdRemoveObject : public QtCommand
{
    Q_OBJECT

public:
    CmdRemoveObject(DDiagram *diagram, MVCModel *object);
    CmdRemoveObject(DDiagram *diagram, std::list<MVCModel *> objects);
    ~CmdRemoveObject() override;

    void redo() override;
    void undo() override;
    bool mergeMeWith(QtCommand *other) override;

    QString getSnapshot() const { return snapshot; }
    // The objects the next redo removes (empty after a redo).
    QList<MVCModel *> getObjects() const;

    // A glue link cut by the removal: the line end (source) and the
    // connection point (sink) of another shape, by identifiers, with the
    // point's place on its box.
    struct CutGlue
    {
        int sourceOwner = 0;
        int sourceHandle = 0;
        int sinkOwner = 0;
        int sinkHandle = 0;
        float sinkX = 0.5f;
        float sinkY = 0.5f;
    };

protected:
    CmdRemoveObject(DDiagram *diagram, const QString &description);
    // Remove: snapshot the objects, record the glue they lose, delete them.
    void removeObjects();
    // Restore: load the snapshot with its identifiers, glue again.
    void restoreObjects();
    void setObjects(const QList<MVCModel *> &list);

    DDiagram *diagram = nullptr;
    QString snapshot;
    QString context;
    QList<QPointer<MVCModel>> objects;
    QList<CutGlue> cutGlue;
};

// Paste: the first redo loads the clipboard text with fresh identifiers;
// undo removes what it pasted, a later redo brings it back.
class CmdPasteObjects : public CmdRemoveObject
{
    Q_OBJECT

public:
    CmdPasteObjects(DDiagram *diagram, const QString &text);

    void redo() override;
    void undo() override;

private:
    QString text;
    bool pasted = false;
};
