#pragma once
// The undoable commands of a diagram: the removal of shapes and the paste of
// shapes. A removal keeps the removed shapes as text in the clipboard form
// and brings them back, with their own identifiers, on undo; glue between a
// removed shape and one that stays is recorded and restored as well, and so
// is what the diagram says the removal takes from shapes that stay.

#include "MVCModel.h"
#include "QtCommand.h"

#include <QList>
#include <QPoint>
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
    // The snapshot, removal context and cut glue of the objects; false when
    // none of them could be written.
    bool takeSnapshot(const QList<MVCModel *> &list);
    // Restore: load the snapshot with its identifiers, glue again.
    void restoreObjects();
    void setObjects(const QList<MVCModel *> &list);

    DDiagram *diagram = nullptr;
    QString snapshot;
    QString context;
    QList<QPointer<MVCModel>> objects;
    // The objects' identifiers: another step may have replaced an object
    // by its copy (an undo loads shapes anew), which is found by them.
    QList<int> objectOids;
    QList<CutGlue> cutGlue;
    // The diagram's page shift when the snapshot was taken.
    QPoint frame;
};

// A change of shapes (moved, resized, aligned, restacked, fitted, edited in
// a dialog or the property panel) as one step: made before the change with
// the shapes it touches, pushed after it. Its first redo does nothing; undo
// and redo swap the shapes' state for the one they had before. With the
// document's state (withState) the step also swaps the document's state
// outside its shapes (DDiagram::doSaveState) and its identifier counter;
// its shapes are then to hold every shape that uses that state.
class CmdChangeObjects : public CmdRemoveObject
{
    Q_OBJECT

public:
    CmdChangeObjects(DDiagram *diagram, const QList<MVCModel *> &objects, const QString &description,
                     bool withState = false);

    void redo() override;
    void undo() override;
    // Whether the shapes, or the document's state, now differ from theirs
    // when the step began.
    bool changed();
    bool stateChanged();
    // A shape made during the change (a line drawn from a box): undo takes
    // it away, redo brings it back with the rest.
    void addObject(MVCModel *object)
    {
        objects.append(object);
        objectOids.append(object ? object->getOID() : 0);
    }

private:
    void swapState();
    bool shapesChanged();
    // Each shape's place among the diagram's children (stacking), by
    // identifier, ascending; with the state, its objects' places too.
    QList<std::pair<int, int>> placesNow() const;

    QList<std::pair<int, int>> places;
    QList<std::pair<int, int>> otherPlaces;
    QString otherSnapshot;
    QString otherContext;
    QList<CutGlue> otherGlue;
    QPoint otherFrame;
    bool done = false;
    // Whether the step began with shapes.
    bool hadShapes = false;
    bool withState = false;
    // The state and identifier counter that the next swap puts back.
    QString otherState;
    int otherNextOid = 0;
};

// A shape just drawn with a tool: undo removes it, redo brings it back.
class CmdAddObjects : public CmdRemoveObject
{
    Q_OBJECT

public:
    CmdAddObjects(DDiagram *diagram, const QList<MVCModel *> &objects, const QString &description);

    void redo() override;
    void undo() override;

private:
    bool done = false;
};

// Paste: the first redo loads the clipboard text with fresh identifiers;
// undo removes what it pasted (with the domains and rules it brought that
// the model had not) and sets the identifier counter back, a later redo
// brings it back.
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
    int counterBefore = 0;
    int counterAfter = 0;
};
