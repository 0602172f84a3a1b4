/*
 * Holds a logical model diagram and builds its objects: entities, relationships and inheritance
 * links as shapes, and rules, domains and data items as its own objects. A new object takes the
 * next identifier, except while readingFile is set. On load, element tags are mapped to the
 * factories, unknown elements are kept, and their tags are reported once per read. After loading,
 * shapes are glued and uses are linked. A full save writes the diagram's shapes, then rules,
 * domains and data items, then the kept elements.
 */
#include "LMModel.h"

#include "DSaveStream.h"
#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMDomain.h"
#include "LMEntityAssociative.h"
#include "LMEntityNormal.h"
#include "LMIdentifier.h"
#include "LMInheritanceLink.h"
#include "LMModelEditor.h"
#include "LMRelationship.h"
#include "LMRule.h"

#include "DHandle.h"
#include "Logger.h"
#include "MVCContainer.h"

LMModel::LMModel(MVCContainer *parent)
    : DDiagram(parent)
{
}

LMModel::~LMModel()
{
    // The shapes leave the open editor's scene, then the objects go while
    // this is still a logical model (they may ask for it).
    setEditorLink(nullptr);
    deleteChildren();
}

QString LMModel::getFileExtension() { return QStringLiteral(".lm"); }
QString LMModel::getKindName() const { return tr("logical model"); }

QPixmap LMModel::getIcon() const { return lmelement::icon("logicalModelIcon", QColor(0xc0, 0xff, 0xc0), QLatin1Char('L')); }

DDiagramEditor *LMModel::createEditor(QWidget *parent) { return new LMModelEditor(this, parent); }

// --- factories ---

namespace {
// A new object takes the model's next identifier; one read from a file
// takes its own.
template <class Shape> Shape *lmNumbered(Shape *shape, LMModel *model, bool reading)
{
    // While a file is read, the identifier stored in the element replaces this one when doLoad
    // runs.
    if (!reading)
        shape->setOID(model->getNextOID(false));
    return shape;
}
} // namespace

LMEntityNormal *LMModel::getNewEntity(const QPoint &point)
{
    auto *entity = lmNumbered(new LMEntityNormal(point, this), this, readingFile);
    doAddNewObject(entity);
    return entity;
}

LMEntityAssociative *LMModel::getNewEntityAssociative(const QPoint &point)
{
    auto *entity = lmNumbered(new LMEntityAssociative(point, this), this, readingFile);
    doAddNewObject(entity);
    return entity;
}

LMRelationship *LMModel::getNewRelationship(const QPoint &point)
{
    auto *line = lmNumbered(new LMRelationship(point, this), this, readingFile);
    doAddNewObject(line);
    return line;
}

LMInheritanceLink *LMModel::getNewInheritanceLink(const QPoint &point)
{
    auto *line = lmNumbered(new LMInheritanceLink(point, this), this, readingFile);
    doAddNewObject(line);
    return line;
}

// These objects are not added as shapes; they take the model's list view item, when it has one.
template <class T> T *LMModel::newOwnObject()
{
    T *object = new T(this);
    if (!readingFile)
        object->setOID(getNextOID(false));
    if (MVCControllerListViewItem *item = MVCModel::getListViewItem())
        object->setListViewItem(item);
    return object;
}

LMRule *LMModel::getNewRule() { return newOwnObject<LMRule>(); }
LMDomain *LMModel::getNewDomain() { return newOwnObject<LMDomain>(); }
LMDataItem *LMModel::getNewDataItem() { return newOwnObject<LMDataItem>(); }

// Draw modes not listed fall back to the base diagram's shapes.
DObject *LMModel::getNewObject(const QPoint &point)
{
    switch (getDrawMode()) {
    case DrawEntity: return getNewEntity(point);
    case DrawAssociation: return getNewEntityAssociative(point);
    case DrawRelationship: return getNewRelationship(point);
    case DrawInheritanceLink: return getNewInheritanceLink(point);
    default: return DDiagram::getNewObject(point);
    }
}

// Shapes other than lines are always accepted. A line is kept only when both ends are glued to
// entities; why is filled only when given.
bool LMModel::doAcceptDrawn(DObject *shape, QString *why)
{
    auto *line = qobject_cast<LMLineBase *>(shape);
    if (!line)
        return true;
    if (line->getChildEntity() && line->getParentEntity())
        return true;
    if (why)
        *why = qobject_cast<LMRelationship *>(shape)
                   ? tr("No relationship made: drag from the child entity and release on the parent entity.")
                   : tr("No inheritance link made: drag from the sub-entity and release on the entity it inherits from.");
    return false;
}

// --- look-ups ---

MVCModel *LMModel::getModelByPathText(const QString &path)
{
    // Example: "3,7" looks up 3 in the model and then 7 inside that object. "0,7" and "a" give
    // null, because toInt returns 0. An empty path or one made only of commas gives null too,
    // because first stays set.
    MVCModel *at = this;
    bool first = true;
    for (const QStringView part : QStringView(path).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int oid = part.toInt();
        if (oid < 1)
            return nullptr;
        // The first step goes through the model's look-up, which follows a
        // paste's identifier map.
        at = first ? getModel(oid) : at->getModel(oid);
        first = false;
        if (!at)
            return nullptr;
    }
    return first ? nullptr : at;
}

QList<MVCModel *> LMModel::objectsOf(const char *className)
{
    QList<MVCModel *> out;
    for (MVCModel *m : getModels(QString(), QString(), QLatin1String(className), -1))
        out.append(m);
    return out;
}

// Only rules, domains and data items count; shapes are not included.
QList<MVCModel *> LMModel::ownObjects() const
{
    QList<MVCModel *> out;
    for (MVCModel *child : getChildren())
        if (qobject_cast<LMRule *>(child) || qobject_cast<LMDomain *>(child) || qobject_cast<LMDataItem *>(child))
            out.append(child);
    return out;
}

// --- the file ---

bool LMModel::doSave(QDomDocument *doc, QDomElement *root)
{
    DDiagram::doSave(doc, root);
    lmelement::writeEncoded(*root, "Description", description);
    lmelement::writeEncoded(*root, "Annotation", annotation);
    // Reports saveCompleted rather than a result of the base save.
    return saveCompleted;
}

bool LMModel::doLoad(QDomElement *root)
{
    // The diagram reads the notes too; absent ones are empty.
    description.clear();
    annotation.clear();
    // Cleared so elements kept from a previous file are not written back into this one.
    keptElements.clear();
    return DDiagram::doLoad(root);
}

bool LMModel::doDataRead(const QString &fileName)
{
    // Tags collected during this read end up in one warning, shown only when the read succeeds;
    // clearing afterwards stops later keeps from joining a stale list.
    unreadTags.clear();
    const bool read = DDiagram::doDataRead(fileName);
    if (read && !unreadTags.isEmpty())
        messageGeneral(QStringLiteral("WARNING"),
                       tr("%1: some content could not be shown (%2); it is kept and saved back unchanged.")
                           .arg(fileName, unreadTags.join(QStringLiteral(", "))));
    unreadTags.clear();
    return read;
}

void LMModel::noteUnread(const QString &tag)
{
    // Each tag is listed once, however often it occurs.
    if (!unreadTags.contains(tag))
        unreadTags.append(tag);
}

// Always reports the element as handled; it is stored, its tag is noted and a warning is logged.
bool LMModel::doKeepUnread(const QDomElement &element)
{
    keptElements.keep(element);
    noteUnread(element.tagName());
    log()->warning(QStringLiteral("[%1][%2] Unread XML element kept (%3)")
                       .arg(QLatin1String(__FILE__))
                       .arg(element.lineNumber())
                       .arg(element.tagName()));
    return true;
}

bool LMModel::doSaveObjects(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    // Kept elements go back among the written ones: those stay in the tree.
    if (!selectedOnly && !keptElements.isEmpty())
        dsavestream::hold();
    const bool completed = DDiagram::doSaveObjects(doc, parent, selectedOnly);
    // A selection save writes no rules, domains, data items or kept elements.
    if (!selectedOnly) {
        // Rules first, then domains, then data items, each in child order.
        for (const char *className : {"LMRule", "LMDomain", "LMDataItem"})
            for (MVCModel *object : ownObjects())
                if (object->inherits(className))
                    object->doSave(doc, parent, false);
        keptElements.write(doc, *parent);
    }
    return completed;
}

// Tags the base does not know are handled here; any other tag returns false, and the caller's
// outputs are left null.
bool LMModel::doLoadObject(MVCModel **object, bool *reused, QDomElement *element, bool renumber)
{
    if (DDiagram::doLoadObject(object, reused, element, renumber))
        return true;
    *object = nullptr;
    *reused = false;
    const QString tag = element->tagName();
    MVCModel *made = nullptr;
    if (tag == QLatin1String("LMEntityNormal"))
        made = getNewEntity(QPoint(0, 0));
    else if (tag == QLatin1String("LMEntityAssociative"))
        made = getNewEntityAssociative(QPoint(0, 0));
    else if (tag == QLatin1String("LMRelationship"))
        made = getNewRelationship(QPoint(0, 0));
    else if (tag == QLatin1String("LMInheritanceLink"))
        made = getNewInheritanceLink(QPoint(0, 0));
    else if (tag == QLatin1String("LMRule"))
        made = getNewRule();
    else if (tag == QLatin1String("LMDomain"))
        made = getNewDomain();
    else if (tag == QLatin1String("LMDataItem"))
        made = getNewDataItem();
    else
        return false;
    auto *line = qobject_cast<DLine *>(made);
    // A line whose load fails is deleted, but true is still returned with a null object. Any other
    // object that fails to load is kept.
    if (!made->doLoad(element) && line) {
        // A line without a vertex has nothing to draw: it is dropped.
        log()->warning(QStringLiteral("[%1][%2] %3 without points discarded.\n")
                           .arg(QLatin1String(__FILE__))
                           .arg(__LINE__)
                           .arg(tag));
        delete made;
        return true;
    }
    *object = made;
    return true;
}

void LMModel::doPreSave()
{
    DDiagram::doPreSave();
    // Rules, domains and data items are renumbered before the save writes them.
    for (MVCModel *object : ownObjects())
        lmelement::numberFromParent(object);
}

void LMModel::doPostLoad()
{
    // The shapes glue their ends and link their uses (and their children's).
    DDiagram::doPostLoad();
    // Rules are skipped, because only data objects have uses to link.
    for (MVCModel *object : ownObjects())
        if (auto *data = qobject_cast<LMDataObject *>(object))
            data->doPostLoad();
}
