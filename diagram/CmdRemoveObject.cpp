#include "CmdRemoveObject.h"

#include "DDiagram.h"
#include "DHandle.h"
#include "DLine.h"
#include "DObject.h"

#include <QGraphicsScene>

#include <algorithm>

namespace {

QString descriptionOf(const QList<MVCModel *> &objects)
{
    if (objects.size() < 2)
        return QStringLiteral("remove diagram object ") + (objects.isEmpty() ? QString() : objects.first()->getName());
    return QStringLiteral("remove selected objects ");
}

QList<MVCModel *> fromStd(const std::list<MVCModel *> &objects) { return QList<MVCModel *>(objects.begin(), objects.end()); }

// Sets the diagram's identifier counter back, never below a number that
// one of its objects holds.
void setCounter(DDiagram *diagram, int counter)
{
    for (MVCModel *child : diagram->getChildren())
        counter = std::max(counter, child->getOID());
    diagram->setNextOID(counter);
}

} // namespace

CmdRemoveObject::CmdRemoveObject(DDiagram *diagram, MVCModel *object)
    : CmdRemoveObject(diagram, std::list<MVCModel *>{object})
{
}

CmdRemoveObject::CmdRemoveObject(DDiagram *diagram, std::list<MVCModel *> list)
    : QtCommand(QString(), true), diagram(diagram)
{
    setObjects(fromStd(list));
    setDescription(descriptionOf(fromStd(list)));
}

CmdRemoveObject::CmdRemoveObject(DDiagram *diagram, const QString &description)
    : QtCommand(description, true), diagram(diagram)
{
}

CmdRemoveObject::~CmdRemoveObject() = default;

void CmdRemoveObject::redo() { removeObjects(); }
void CmdRemoveObject::undo() { restoreObjects(); }
bool CmdRemoveObject::mergeMeWith(QtCommand *) { return false; }

QList<MVCModel *> CmdRemoveObject::getObjects() const
{
    QList<MVCModel *> out;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        MVCModel *object = objects.at(i).data();
        const int oid = objectOids.value(i);
        if (!object && oid > 0 && diagram)
            object = diagram->object(oid);
        if (object && !out.contains(object))
            out.append(object);
    }
    return out;
}

void CmdRemoveObject::setObjects(const QList<MVCModel *> &list)
{
    objects.clear();
    objectOids.clear();
    for (MVCModel *object : list) {
        objects.append(object);
        objectOids.append(object ? object->getOID() : 0);
    }
}

bool CmdRemoveObject::takeSnapshot(const QList<MVCModel *> &list)
{
    // Every handle and connection point gets its identifier first, so the
    // snapshot and the glue records can name them.
    diagram->doPreSave();
    int written = 0;
    const QString text = diagram->doSaveObjectsText(list, &written);
    if (written == 0)
        return false;
    snapshot = text;
    frame = diagram->getPageShift();
    context = diagram->doSaveRemovalContext(list);
    cutGlue.clear();
    for (MVCModel *model : list) {
        auto *shape = qobject_cast<DObject *>(model);
        if (!shape)
            continue;
        for (DHandle *h : shape->getHandles()) {
            DHandle *partner = h->getGluedTo();
            DObject *other = partner ? partner->getParent() : nullptr;
            if (!other || list.contains(other))
                continue;
            const bool source = h->getHandleConnectType() == DHandle::GlueSource;
            DHandle *sink = source ? partner : h;
            DHandle *end = source ? h : partner;
            cutGlue.append({end->getParent()->getOID(), end->getOID(), sink->getParent()->getOID(), sink->getOID(),
                            sink->getPercentX(), sink->getPercentY()});
        }
    }
    // Now numbered: the identifiers find the objects again.
    for (qsizetype i = 0; i < objects.size(); ++i) {
        if (objects.at(i))
            objectOids[i] = objects.at(i)->getOID();
    }
    return true;
}

void CmdRemoveObject::removeObjects()
{
    if (!diagram)
        return;
    const QList<MVCModel *> list = getObjects();
    if (list.isEmpty())
        return;
    if (!takeSnapshot(list))
        return;
    // Lines first: a box's connection points go with the lines glued to them.
    QList<QPointer<MVCModel>> lines, rest;
    for (MVCModel *model : list)
        (model->inherits("DLine") ? lines : rest).append(model);
    for (const QList<QPointer<MVCModel>> &group : {lines, rest}) {
        for (const QPointer<MVCModel> &model : group) {
            // Out of the scene while still whole: its index asks the shape
            // for its extent.
            if (auto *shape = qobject_cast<DObject *>(model.data())) {
                if (QGraphicsScene *scene = shape->scene())
                    scene->removeItem(shape);
            }
            delete model.data();
        }
    }
    objects.clear();
    objectOids.clear();
    diagram->doSyncSelectionCount();
    diagram->update();
}

void CmdRemoveObject::restoreObjects()
{
    if (!diagram || snapshot.isEmpty())
        return;
    auto boxOf = [this](int oid) { return diagram->object(oid); };
    auto newSink = [this](DObject *box, const CutGlue &g) {
        auto *sink = new DHandle(box, diagram, g.sinkX, g.sinkY, nullptr, DHandle::ConnectPoint);
        sink->setOID(g.sinkHandle);
        box->doToBack(sink);
        return sink;
    };
    const bool loaded = diagram->doLoadObjectsText(snapshot, true, false, [&] {
        // Connection points that went with a removed line come back on the
        // boxes that stayed, so the restored line finds them.
        for (const CutGlue &g : cutGlue) {
            DObject *box = boxOf(g.sinkOwner);
            if (box && !box->handle(g.sinkHandle))
                newSink(box, g);
        }
    });
    if (!loaded)
        return;
    // The page grid was refitted since the snapshot: the restored shapes
    // move as the others did, so the drawing keeps its shape.
    if (const QPoint delta = diagram->getPageShift() - frame; !delta.isNull()) {
        for (MVCModel *model : diagram->getLoadedObjects()) {
            if (auto *shape = qobject_cast<DObject *>(model))
                shape->moveBy(delta);
        }
    }
    // Ends of lines that stayed, glued to a restored box, are glued again.
    for (const CutGlue &g : cutGlue) {
        DObject *line = boxOf(g.sourceOwner);
        DObject *box = boxOf(g.sinkOwner);
        DHandle *end = line ? line->handle(g.sourceHandle) : nullptr;
        DHandle *sink = box ? box->handle(g.sinkHandle) : nullptr;
        if (!box || !end || end->getGluedTo())
            continue;
        if (!sink)
            sink = newSink(box, g);
        if (sink->getGluedTo())
            continue;
        end->setGluedTo(sink);
        sink->setGluedTo(end);
    }
    diagram->doRestoreRemovalContext(context);
    setObjects(diagram->getLoadedObjects());
    diagram->update();
}

// --- paste ---

CmdPasteObjects::CmdPasteObjects(DDiagram *diagram, const QString &text)
    : CmdRemoveObject(diagram, QStringLiteral("paste diagram objects")), text(text)
{
}

void CmdPasteObjects::redo()
{
    if (pasted) {
        restoreObjects();
        if (diagram)
            setCounter(diagram, std::max(counterAfter, diagram->getNextOIDCounter()));
        return;
    }
    if (!diagram)
        return;
    counterBefore = diagram->getNextOIDCounter();
    if (!diagram->doLoadObjectsText(text, false, true))
        return;
    pasted = true;
    // Objects that are not shapes (a domain a pasted column uses, which the
    // model had not) came with the shapes: undo takes them away too.
    QList<QPointer<MVCModel>> brought;
    for (MVCModel *model : diagram->getLoadedObjects()) {
        if (!qobject_cast<DObject *>(model))
            brought.append(model);
    }
    QList<MVCModel *> list = diagram->doArrangePasted(diagram->getLoadedObjects());
    for (const QPointer<MVCModel> &model : brought) {
        if (model && !list.contains(model.data()))
            list.append(model.data());
    }
    setObjects(list);
    text.clear();
    counterAfter = diagram->getNextOIDCounter();
}

void CmdPasteObjects::undo()
{
    removeObjects();
    // The pasted objects give their numbers back.
    if (diagram && pasted)
        setCounter(diagram, counterBefore);
}

// --- a change of shapes ---

CmdChangeObjects::CmdChangeObjects(DDiagram *diagram, const QList<MVCModel *> &list, const QString &description,
                                   bool state)
    : CmdRemoveObject(diagram, description), withState(state)
{
    setCanMerge(false);
    setObjects(list);
    if (diagram && !list.isEmpty() && takeSnapshot(list)) {
        otherSnapshot = snapshot;
        otherContext = context;
        otherGlue = cutGlue;
        otherFrame = frame;
        hadShapes = true;
    }
    if (diagram && withState) {
        // Numbered first (the snapshot above did it when there were shapes):
        // the state and the places name the objects by identifier.
        if (!hadShapes)
            diagram->doPreSave();
        otherState = diagram->doSaveState();
    }
    if (diagram)
        otherNextOid = diagram->getNextOIDCounter();
    otherPlaces = placesNow();
}

QList<std::pair<int, int>> CmdChangeObjects::placesNow() const
{
    QList<std::pair<int, int>> out;
    if (!diagram)
        return out;
    const QList<MVCModel *> &children = diagram->getChildren();
    QList<MVCModel *> tracked = getObjects();
    if (withState)
        tracked += diagram->getStateObjects();
    for (MVCModel *object : tracked) {
        const qsizetype at = children.indexOf(object);
        if (at >= 0)
            out.append({int(at), object->getOID()});
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool CmdChangeObjects::shapesChanged()
{
    const QList<MVCModel *> list = getObjects();
    if (!diagram || list.isEmpty())
        return false;
    // Shapes made during a change that began with none.
    if (!hadShapes)
        return true;
    if (otherSnapshot.isEmpty())
        return false;
    diagram->doPreSave();
    int written = 0;
    return diagram->doSaveObjectsText(list, &written) != otherSnapshot;
}

bool CmdChangeObjects::stateChanged()
{
    if (!diagram || !withState)
        return false;
    diagram->doPreSave();
    return diagram->doSaveState() != otherState;
}

bool CmdChangeObjects::changed() { return shapesChanged() || stateChanged(); }

void CmdChangeObjects::swapState()
{
    if (!diagram)
        return;
    // Remove the shapes as they are (their state is kept), load the other
    // and put each back in its place in the stacking. The document's state
    // goes back between the two, so that the shapes find the objects they
    // use.
    if (withState)
        diagram->doPreSave();
    places = placesNow();
    removeObjects();
    std::swap(snapshot, otherSnapshot);
    std::swap(context, otherContext);
    std::swap(cutGlue, otherGlue);
    std::swap(frame, otherFrame);
    std::swap(places, otherPlaces);
    // The identifier counter goes back with the rest (a shape or an object
    // made during the change gave its number back).
    const int nextNow = diagram->getNextOIDCounter();
    if (withState) {
        const QString stateNow = diagram->doSaveState();
        diagram->doRestoreState(otherState);
        otherState = stateNow;
    }
    diagram->setNextOID(otherNextOid);
    restoreObjects();
    setCounter(diagram, diagram->getNextOIDCounter());
    otherNextOid = nextNow;
    QList<MVCModel *> stateObjects;
    if (withState)
        stateObjects = diagram->getStateObjects();
    for (const auto &[index, oid] : places) {
        MVCModel *object = diagram->object(oid);
        for (qsizetype i = 0; !object && i < stateObjects.size(); ++i) {
            if (stateObjects.at(i)->getOID() == oid)
                object = stateObjects.at(i);
        }
        if (object)
            diagram->doToIndex(index, object);
    }
    diagram->update();
}

void CmdChangeObjects::redo()
{
    if (!done) {
        done = true;
        return;
    }
    swapState();
}

void CmdChangeObjects::undo() { swapState(); }

// --- a drawn shape ---

CmdAddObjects::CmdAddObjects(DDiagram *diagram, const QList<MVCModel *> &list, const QString &description)
    : CmdRemoveObject(diagram, description)
{
    setCanMerge(false);
    setObjects(list);
}

void CmdAddObjects::redo()
{
    if (!done) {
        done = true;
        return;
    }
    restoreObjects();
}

void CmdAddObjects::undo() { removeObjects(); }
