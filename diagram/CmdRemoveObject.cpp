#include "CmdRemoveObject.h"

#include "DDiagram.h"
#include "DHandle.h"
#include "DLine.h"
#include "DObject.h"

#include <QGraphicsScene>

namespace {

QString descriptionOf(const QList<MVCModel *> &objects)
{
    if (objects.size() < 2)
        return QStringLiteral("remove diagram object ") + (objects.isEmpty() ? QString() : objects.first()->getName());
    return QStringLiteral("remove selected objects ");
}

QList<MVCModel *> fromStd(const std::list<MVCModel *> &objects) { return QList<MVCModel *>(objects.begin(), objects.end()); }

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
    for (const QPointer<MVCModel> &object : objects) {
        if (object)
            out.append(object.data());
    }
    return out;
}

void CmdRemoveObject::setObjects(const QList<MVCModel *> &list)
{
    objects.clear();
    for (MVCModel *object : list)
        objects.append(object);
}

void CmdRemoveObject::removeObjects()
{
    if (!diagram)
        return;
    const QList<MVCModel *> list = getObjects();
    if (list.isEmpty())
        return;
    // Every handle and connection point gets its identifier first, so the
    // snapshot and the glue records can name them.
    diagram->doPreSave();
    int written = 0;
    const QString text = diagram->doSaveObjectsText(list, &written);
    if (written == 0)
        return;
    snapshot = text;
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
        return;
    }
    if (!diagram || !diagram->doLoadObjectsText(text, false, true))
        return;
    pasted = true;
    setObjects(diagram->getLoadedObjects());
    text.clear();
}

void CmdPasteObjects::undo() { removeObjects(); }
