// Copy, cut and paste through the clipboard, and the undoable removal of
// shapes. The clipboard and the undo snapshots hold shapes as text in the
// diagram file format: a root element named after the document's class,
// "Version", and the shapes' elements.

#include "DDiagram.h"

#include "CmdRemoveObject.h"
#include "DEditorLink.h"
#include "DHandle.h"
#include "DLine.h"
#include "DObject.h"
#include "Logger.h"
#include "MVCXmlReader.h"
#include "MVCXmlWriter.h"
#include "QtUndoStack.h"

#include <QClipboard>
#include <QDomDocument>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QPointer>
#include <QSet>

namespace {

QClipboard *clipboard()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

QString DDiagram::doSaveRemovalContext(const QList<MVCModel *> &) { return QString(); }

void DDiagram::doRestoreRemovalContext(const QString &) {}

QString DDiagram::doSaveObjectsText(const QList<MVCModel *> &objects, int *written, const QString &version)
{
    const QString tag = QLatin1String(metaObject()->className());
    QDomDocument doc(QStringLiteral("MyDiagram"));
    QDomElement root = doc.createElement(tag);
    doc.appendChild(root);
    root.setAttribute(QStringLiteral("Version"), version.isEmpty() ? getVersion() : version);
    // The writers save what is selected: while they run, exactly these
    // shapes are.
    const QList<DObject *> shapes = getObjects();
    QList<bool> wasSelected;
    wasSelected.reserve(shapes.size());
    for (DObject *shape : shapes) {
        wasSelected.append(shape->isSelected());
        shape->setSelected(objects.contains(shape));
    }
    doSaveObjects(&doc, &root, true);
    for (qsizetype i = 0; i < shapes.size(); ++i)
        shapes.at(i)->setSelected(wasSelected.at(i));
    if (written) {
        int n = 0;
        for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            ++n;
        *written = n;
    }
    return QString::fromUtf8(MVCXmlWriter::toByteArray(root, 1));
}

bool DDiagram::doLoadObjectsText(const QString &text, bool keepIdentifiers, bool pasting,
                                 const std::function<void()> &beforePostLoad)
{
    setLoadingObjects(true);
    QDomDocument doc(QStringLiteral("MyDiagram"));
    MVCXmlReader::Failure failure;
    if (!MVCXmlReader::readText(text, &doc, &failure)) {
        logger->warning(QStringLiteral("diagram text: %1").arg(failure.reason()));
        warn(tr("Invalid format.\nCould not create an XML document from data."));
        setLoadingObjects(false);
        return false;
    }
    QDomElement root = doc.documentElement();
    if (root.isNull()) {
        warn(tr("Invalid file format.\nCould not find a document element.\n\n") + (pasting ? getFileName() : QString()));
        setLoadingObjects(false);
        return false;
    }
    const QString tag = QLatin1String(metaObject()->className());
    if (root.tagName() != tag) {
        warn(tr("Invalid format.\nData does not appear to be a ") + tag);
        setLoadingObjects(false);
        return false;
    }
    if (editorLink)
        editorLink->unselectAll();
    for (DObject *shape : getObjects())
        shape->setSelected(false);
    keepLoadedOids = keepIdentifiers;
    doLoadObjects(&root, true);
    keepLoadedOids = false;
    // Restored shapes carry their own identifiers: glue finds the shapes
    // that stayed by theirs, not through a map of the loaded ones.
    if (keepIdentifiers)
        doClearIdentifierMap();
    if (beforePostLoad)
        beforePostLoad();
    doPostLoad();
    if (editorLink) {
        doSyncSelectionCount();
        editorLink->ensurePages();
        update();
    }
    setLoadingObjects(false);
    return true;
}

void DDiagram::doSyncSelectionCount()
{
    if (!editorLink)
        return;
    int n = 0;
    for (DObject *shape : getObjects()) {
        if (shape->isSelected())
            ++n;
    }
    editorLink->setSelectedCount(n);
}

void DDiagram::doCopy()
{
    QList<MVCModel *> selected;
    for (DObject *shape : getObjects()) {
        if (shape->isSelected())
            selected.append(shape);
    }
    // Connection points get their identifiers first, so lines keep their glue.
    doPreSave();
    const QString text = doSaveObjectsText(selected, nullptr, QStringLiteral("2.3"));
    if (QClipboard *board = clipboard())
        board->setText(text, QClipboard::Clipboard);
}

void DDiagram::doCut()
{
    doCopy();
    doDelete();
}

bool DDiagram::getCanPaste()
{
    QClipboard *board = clipboard();
    const QString text = board ? board->text(QClipboard::Clipboard) : QString();
    if (text.isEmpty())
        return false;
    QDomDocument doc;
    MVCXmlReader::Failure failure;
    if (!MVCXmlReader::readText(text, &doc, &failure))
        return false;
    const QDomElement root = doc.documentElement();
    return !root.isNull() && root.tagName() == QLatin1String(metaObject()->className())
        && !root.firstChildElement().isNull();
}

void DDiagram::doPaste()
{
    QClipboard *board = clipboard();
    const QString text = board ? board->text(QClipboard::Clipboard) : QString();
    if (text.isEmpty())
        return;
    // A text that loads nothing is refused (with its message) before a
    // command goes on the stack.
    QDomDocument doc;
    MVCXmlReader::Failure failure;
    const bool parsed = MVCXmlReader::readText(text, &doc, &failure);
    const QDomElement root = doc.documentElement();
    if (!parsed || root.isNull() || root.tagName() != QLatin1String(metaObject()->className())) {
        doLoadObjectsText(text, false, true); // shows why
        return;
    }
    if (root.firstChildElement().isNull()) {
        if (editorLink)
            editorLink->unselectAll();
        return;
    }
    undoStack->push(new CmdPasteObjects(this, text));
}

// --- change steps ---

bool DDiagram::doAcceptDrawn(DObject *, QString *) { return true; }

void DDiagram::doRenamePasted(const QList<DObject *> &) {}

QList<MVCModel *> DDiagram::doArrangePasted(const QList<MVCModel *> &loaded)
{
    QList<DObject *> pasted;
    for (MVCModel *model : loaded) {
        if (auto *shape = qobject_cast<DObject *>(model); shape && shape->getParent() == this)
            pasted.append(shape);
    }
    // Lines whose far end stayed behind are not pasted.
    QList<DObject *> dropped;
    for (DObject *shape : pasted) {
        auto *line = qobject_cast<DLine *>(shape);
        if (!line)
            continue;
        bool dangling = false;
        for (DHandle *end : {line->getHandleBegin(), line->getHandleEnd()}) {
            DHandle *sink = end ? end->getGluedTo() : nullptr;
            DObject *box = sink ? sink->getParent() : nullptr;
            if (box && !pasted.contains(box))
                dangling = true;
        }
        if (dangling || !doAcceptDrawn(line, nullptr))
            dropped.append(line);
    }
    for (DObject *line : dropped) {
        pasted.removeAll(line);
        slotDelete(line, false);
    }
    // Off the originals and earlier pastes: the first free step of 20.
    QList<QPoint> others;
    for (DObject *shape : getObjects()) {
        if (!pasted.contains(shape))
            others.append(shape->boundingRect().toRect().topLeft());
    }
    QList<QPoint> corners;
    for (DObject *shape : pasted)
        corners.append(shape->boundingRect().toRect().topLeft());
    QPoint delta;
    for (int k = 1; k <= 1000; ++k) {
        delta = QPoint(20 * k, 20 * k);
        bool taken = false;
        for (const QPoint &corner : corners)
            taken = taken || others.contains(corner + delta);
        if (!taken)
            break;
    }
    for (DObject *shape : pasted)
        shape->start(shape->connector());
    for (DObject *shape : pasted)
        shape->step(delta);
    for (DObject *shape : pasted)
        shape->stop();
    doRenamePasted(pasted);
    if (editorLink) {
        doSyncSelectionCount();
        editorLink->ensurePages();
    }
    update();
    return QList<MVCModel *>(pasted.begin(), pasted.end());
}

namespace {

// The shapes of a change step: the shapes, the lines glued to them and
// those lines' other boxes, each once.
QList<MVCModel *> changeSet(DDiagram *diagram, const QList<DObject *> &shapes)
{
    QList<MVCModel *> set;
    auto add = [&set](DObject *shape) {
        if (shape && !set.contains(shape))
            set.append(shape);
    };
    for (DObject *shape : shapes) {
        if (!shape || shape->getParent() != diagram)
            continue;
        add(shape);
        // Glue links to shapes outside the step would be cut: the lines glued
        // to a box, and the boxes at their ends, are part of it.
        for (DHandle *h : shape->getHandles()) {
            DHandle *partner = h->getGluedTo();
            DObject *other = partner ? partner->getParent() : nullptr;
            if (!other || other->getParent() != diagram)
                continue;
            add(other);
            for (DHandle *far : other->getHandles()) {
                DHandle *sink = far->getGluedTo();
                if (sink && sink->getParent() && sink->getParent()->getParent() == diagram)
                    add(sink->getParent());
            }
        }
    }
    return set;
}

} // namespace

CmdChangeObjects *DDiagram::beginChange(const QList<DObject *> &shapes, const QString &description)
{
    const QList<MVCModel *> set = changeSet(this, shapes);
    if (set.isEmpty())
        return nullptr;
    return new CmdChangeObjects(this, set, description);
}

// --- recorded commands ---

struct DDiagram::Recording
{
    ~Recording()
    {
        delete shapes;
        delete full;
    }
    // The step of the shapes alone, and the one with the document's state
    // and the shapes that use it; endRecording keeps one of them.
    CmdChangeObjects *shapes = nullptr;
    CmdChangeObjects *full = nullptr;
    // The shapes there were when the command began.
    QList<QPointer<DObject>> before;
};

DDiagram::Recording *DDiagram::beginRecording(const QList<DObject *> &shapes, const QString &description)
{
    if (recordingDepth++ > 0)
        return nullptr;
    auto *recording = new Recording;
    for (DObject *shape : getObjects())
        recording->before.append(shape);
    recording->shapes = new CmdChangeObjects(this, changeSet(this, shapes), description);
    recording->full = new CmdChangeObjects(this, changeSet(this, shapes + getStateUsers()), description, true);
    return recording;
}

void DDiagram::endRecording(Recording *recording)
{
    if (recordingDepth > 0)
        --recordingDepth;
    if (!recording)
        return;
    QSet<DObject *> old;
    for (const QPointer<DObject> &shape : recording->before) {
        if (shape)
            old.insert(shape.data());
    }
    CmdChangeObjects *step = nullptr;
    // The state changed: the shapes that use it go back and forth with it.
    if (recording->full->stateChanged())
        std::swap(step, recording->full);
    else
        std::swap(step, recording->shapes);
    delete recording;
    // Shapes made by the command (a key's new line) go with the step.
    for (DObject *shape : getObjects()) {
        if (!old.contains(shape))
            step->addObject(shape);
    }
    endChange(step);
}

bool DDiagram::recordStep(MVCModel *owner, const QString &description, const std::function<bool()> &command)
{
    DObject *shape = nullptr;
    DDiagram *diagram = nullptr;
    for (MVCModel *m = owner; m && !diagram; m = m->getParent()) {
        if (!shape)
            shape = qobject_cast<DObject *>(m);
        diagram = qobject_cast<DDiagram *>(m);
    }
    QPointer<DDiagram> guard(diagram);
    Recording *recording = diagram ? diagram->beginRecording(shape ? QList<DObject *>{shape} : QList<DObject *>(), description)
                                   : nullptr;
    const bool result = command();
    if (guard)
        guard->endRecording(recording);
    else
        delete recording;
    return result;
}

void DDiagram::endChange(CmdChangeObjects *step)
{
    if (!step)
        return;
    if (step->changed())
        undoStack->push(step);
    else
        delete step;
}

void DDiagram::pushAdded(const QList<DObject *> &shapes, const QString &description)
{
    QList<MVCModel *> list;
    for (DObject *shape : shapes) {
        if (shape && shape->getParent() == this)
            list.append(shape);
    }
    if (!list.isEmpty())
        undoStack->push(new CmdAddObjects(this, list, description));
}

// --- removal ---

bool DDiagram::slotDelete(MVCModel *model, bool undoable)
{
    if (!model)
        return true; // nothing to remove
    if (undoable && qobject_cast<DObject *>(model) && model->getParent() == this) {
        undoStack->push(new CmdRemoveObject(this, model));
        return true;
    }
    const bool hadEditor = editorLink != nullptr;
    if (auto *shape = qobject_cast<DObject *>(model)) {
        if (QGraphicsScene *scene = shape->scene())
            scene->removeItem(shape);
    }
    delete model;
    if (hadEditor) {
        doSyncSelectionCount();
        repaintCanvas();
    }
    setModified(true);
    return true;
}

bool DDiagram::slotDelete(MVCModel *model) { return slotDelete(model, true); }

void DDiagram::doDelete()
{
    std::list<MVCModel *> selected;
    for (DObject *shape : getObjects()) {
        if (shape->isSelected())
            selected.push_back(shape);
    }
    if (selected.empty())
        return;
    undoStack->push(new CmdRemoveObject(this, selected));
}
