/*
 * Base of every document object. Models form a QObject tree, mirrored in childModels, whose order
 * drives front/back placement, searches and export. Seldom-used data (editor, list view, manual
 * SQL texts) sits in a Rare block, and use links in a Links block; both are allocated only when
 * first needed. Each linked target counts its holders in referrers, so deleting either side
 * unhooks both directions. Validation and search messages are emitted on the sender and on every
 * ancestor. Persistence writes the common attributes on an element tagged with the meta-object
 * class name and reads them back, tolerating missing ones.
 */
#include "MVCModel.h"

#include "DFChecks.h"
#include "DFPrompts.h"

#include "DFLog.h"
#include "MVCControllerListView.h"
#include "MVCEditor.h"
#include "MVCExportHTML.h"
#include "PLWPropDialog.h"
#include "PLWPropWidget.h"
#include "PLWProperty.h"

#include <QApplication>
#include <QChildEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHash>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

// A linear search, so collectUses costs more as its output grows.
template <typename T>
bool listContains(const std::list<T> &list, const T &value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The cache owns every pixmap. replaced keeps pixmaps displaced under their key alive, because
// callers may still hold their raw pointers. cleanupRegistered makes the post routine register
// only once.
struct PixmapCache
{
    QHash<QString, QPixmap *> pixmaps;
    QList<QPixmap *> replaced;
    bool cleanupRegistered = false;
};

PixmapCache &pixmapCache()
{
    static PixmapCache cache;
    return cache;
}

// Deletes all cached pixmaps, the displaced ones included, and resets the flag so the next insert
// registers the post routine again.
void clearPixmapCache()
{
    PixmapCache &cache = pixmapCache();
    qDeleteAll(cache.pixmaps);
    qDeleteAll(cache.replaced);
    cache.pixmaps.clear();
    cache.replaced.clear();
    cache.cleanupRegistered = false;
}

} // namespace

MVCModel::MVCModel(MVCModel *parent, const char *modelName)
    : QObject(parent)
{
    // The name is not copied into the object name: a model has many
    // children, and each name there costs an allocation per object.
    if (modelName)
        name = QString::fromUtf8(modelName);
    // The dialect is copied only here; moving the model to another parent later keeps its own
    // dialect.
    if (parent) {
        // New, so not among the parent's children yet (a search would make
        // filling a large model quadratic).
        parent->childModels.append(this);
        sqlDialect = parent->sqlDialect;
    }
}

MVCModel::~MVCModel()
{
    // Leaves the parent's list first; when the parent's deleteChildren is the caller, the model is
    // already taken out and removeAll finds nothing.
    if (MVCModel *parent = getParent())
        parent->childModels.removeAll(this);
    // Children go here, while this object is still a whole MVCModel, rather than later in
    // ~QObject; they unlink themselves while this model's links still stand.
    deleteChildren();
    unlinkAll();
    doClearValidations();
    // The editor pointer is cleared before signalDelete, so handlers see no editor, and it is
    // emitted before the delete, so they can drop their references.
    if (MVCEditor *open = getEditor()) {
        rare->editor = nullptr;
        emit signalDelete(open);
        delete open;
    }
    if (listViewItem) {
        MVCControllerListViewItem *item = listViewItem;
        listViewItem = nullptr;
        // Clearing the item's model pointer first keeps the item from reaching back into this
        // object while it is deleted.
        item->model = nullptr;
        delete item;
    }
}

void MVCModel::deleteChildren()
{
    // takeLast removes each child from the list before it is deleted, so its destructor finds
    // nothing to remove and no entries shift.
    while (!childModels.isEmpty())
        delete childModels.takeLast();
}

// Most models never link, so Links is allocated on first use.
MVCModel::Links &MVCModel::madeLinks()
{
    if (!links)
        links = std::make_unique<Links>();
    return *links;
}

// An empty list that lives as long as the program, so a reference to it can stand for a model
// without links.
const std::list<MVCModel *> &MVCModel::noLinks()
{
    static const std::list<MVCModel *> none;
    return none;
}

// Each uses or usedBy entry this model holds to target counts once: after A->doUsesAdd(B) and
// A->doUsedByAdd(B), B's referrers hold A with 2.
void MVCModel::addReferrer(MVCModel *target)
{
    ++target->madeLinks().referrers[this];
}

void MVCModel::dropReferrer(MVCModel *target)
{
    if (!target->links)
        return;
    int *count = target->links->referrers.find(this);
    // The holder disappears from referrers when its count reaches zero.
    if (count && --*count <= 0)
        target->links->referrers.remove(this);
}

void MVCModel::unlinkAll()
{
    if (!links)
        return;
    // Moving the block out first means any lookup on this model during the loops sees no links.
    const std::unique_ptr<Links> mine = std::move(links);
    // This model appears in the referrers of every model it lists, so those entries go.
    for (MVCModel *m : mine->uses) {
        if (m->links)
            m->links->referrers.remove(this);
    }
    for (MVCModel *m : mine->usedBy) {
        if (m->links)
            m->links->referrers.remove(this);
    }
    // Every holder that lists this model erases its entry through the stored iterator. Example: A
    // uses B, and deleting B erases B from A's uses list.
    for (MVCModel *holder : mine->referrers.keys()) {
        Links *theirs = holder->links.get();
        if (!theirs)
            continue;
        if (auto *at = theirs->usesAt.find(this)) {
            theirs->uses.erase(*at);
            theirs->usesAt.remove(this);
        }
        if (auto *at = theirs->usedByAt.find(this)) {
            theirs->usedBy.erase(*at);
            theirs->usedByAt.remove(this);
        }
    }
}

// ChildAdded registers a model placed here by setParent; the contains check keeps a model listed
// once.
void MVCModel::childEvent(QChildEvent *event)
{
    QObject *child = event->child();
    if (event->type() == QEvent::ChildAdded) {
        // A model moved here with QObject::setParent (a model constructed
        // with this parent has registered itself already).
        if (MVCModel *model = qobject_cast<MVCModel *>(child)) {
            if (!childModels.contains(model)) {
                childModels.append(model);
            }
        }
    } else if (event->type() == QEvent::ChildRemoved) {
        for (qsizetype i = 0; i < childModels.size(); ++i) {
            // Compared as QObject pointers with no cast, because a child being destroyed may no
            // longer be a whole MVCModel.
            if (static_cast<QObject *>(childModels.at(i)) == child) {
                childModels.removeAt(i);
                break;
            }
        }
    }
    QObject::childEvent(event);
}

// --- common attributes ---

QString MVCModel::getName() const { return name; }
void MVCModel::setName(const QString &text)
{
    name = text;
}
QString MVCModel::getCode() const { return code; }
void MVCModel::setCode(const QString &text) { code = text; }
QString MVCModel::getComment() const { return comment; }
void MVCModel::setComment(const QString &text) { comment = text; }

int MVCModel::getOID() const { return oid; }
void MVCModel::setOID(int value) { oid = value; }
// The flag is ignored. A negative counter, or one at INT_MAX, restarts at 0 so the increment
// cannot overflow; a counter of 5 returns and stores 6.
int MVCModel::getNextOID(bool)
{
    if (nextOID < 0 || nextOID == INT_MAX) {
        docframe::logWarning(QStringLiteral("%1: identifier counter %2 reset").arg(QLatin1String(metaObject()->className())).arg(nextOID));
        nextOID = 0;
    }
    return ++nextOID;
}
int MVCModel::getNextOIDCounter() const { return nextOID; }
void MVCModel::setNextOID(int counter) { nextOID = counter; }

QPen MVCModel::getPen() const { return pen; }
void MVCModel::setPen(const QPen &value) { pen = value; }
QPen MVCModel::getPenFont() const { return penFont; }
void MVCModel::setPenFont(const QPen &value) { penFont = value; }
QBrush MVCModel::getBrush() const { return brush; }
void MVCModel::setBrush(const QBrush &value) { brush = value; }
QFont MVCModel::getFont() const { return font; }
void MVCModel::setFont(const QFont &value) { font = value; }
int MVCModel::getAlign() const { return align; }
void MVCModel::setAlign(int value) { align = value; }
int MVCModel::getTextFlag() const { return textFlag; }
void MVCModel::setTextFlag(int value) { textFlag = value; }
QColor MVCModel::getLineColor() const { return pen.color(); }
// Changes only the colour of the pen, keeping its width and style; the font and fill colour
// setters below do the same.
void MVCModel::setLineColor(const QColor &color) { pen.setColor(color); }
QColor MVCModel::getFontColor() const { return penFont.color(); }
void MVCModel::setFontColor(const QColor &color) { penFont.setColor(color); }
QColor MVCModel::getFillColor() const { return brush.color(); }
void MVCModel::setFillColor(const QColor &color) { brush.setColor(color); }

bool MVCModel::getIsCreateSQLCreate() const { return createSQLCreate; }
void MVCModel::setCreateSQLCreate(bool on) { createSQLCreate = on; }
bool MVCModel::getIsCreateSQLDrop() const { return createSQLDrop; }
void MVCModel::setCreateSQLDrop(bool on) { createSQLDrop = on; }
bool MVCModel::getIsCreateSQLCreateManual() const { return createSQLCreateManual; }
void MVCModel::setCreateSQLCreateManual(bool on) { createSQLCreateManual = on; }
// Rare is allocated on first need; getters treat a missing block as all defaults.
MVCModel::Rare &MVCModel::madeRare()
{
    if (!rare)
        rare = std::make_unique<Rare>();
    return *rare;
}

QString MVCModel::getCreateSQLCreateManual() const { return rare ? rare->createSQLCreateManualText : QString(); }
void MVCModel::setCreateSQLCreateManual(const QString &sql)
{
    // An empty text on a model without Rare allocates nothing; the getter answers a null string
    // either way.
    if (rare || !sql.isEmpty())
        madeRare().createSQLCreateManualText = sql;
}
bool MVCModel::getIsCreateSQLDropManual() const { return createSQLDropManual; }
void MVCModel::setCreateSQLDropManual(bool on) { createSQLDropManual = on; }
QString MVCModel::getCreateSQLDropManual() const { return rare ? rare->createSQLDropManualText : QString(); }
void MVCModel::setCreateSQLDropManual(const QString &sql)
{
    if (rare || !sql.isEmpty())
        madeRare().createSQLDropManualText = sql;
}
// The base produces no SQL.
QString MVCModel::getSQLCreate(bool) { return QString(); }
QString MVCModel::getSQLDrop(bool) { return QString(); }

// --- tree ---

// A message walks up the parents at the moment it is sent: a model costs no
// connection for it, and a moved model reports to its new parent.
void MVCModel::messageValidate(const PLWObjectPathList &path, const QString &level, const QString &text)
{
    // Emitting on every ancestor lets a listener on the top document hear messages from any
    // descendant without a connection per model.
    for (MVCModel *m = this; m; m = m->getParent())
        emit m->signalMessageValidate(path, level, text);
}

void MVCModel::messageFind(const PLWObjectPathList &path, const QPixmap &icon, const QString &text)
{
    for (MVCModel *m = this; m; m = m->getParent())
        emit m->signalMessageFind(path, icon, text);
}

void MVCModel::messageGeneral(const QString &category, const QString &text)
{
    for (MVCModel *m = this; m; m = m->getParent())
        emit m->signalMessageGeneral(category, text);
}

void MVCModel::outputValidateClear()
{
    for (MVCModel *m = this; m; m = m->getParent())
        emit m->signalOutputValidateClear();
}

void MVCModel::outputValidateShow()
{
    for (MVCModel *m = this; m; m = m->getParent())
        emit m->signalOutputValidateShow();
}

MVCModel *MVCModel::getParent() const
{
    // Null when there is no parent or the parent is not a model.
    return qobject_cast<MVCModel *>(parent());
}

MVCModel *MVCModel::getParent(const char *className) const
{
    for (MVCModel *p = getParent(); p; p = p->getParent()) {
        // A null or empty className matches the nearest parent.
        if (!className || !*className || p->inherits(className))
            return p;
    }
    return nullptr;
}

int MVCModel::getChildIndex(const MVCModel *child) const
{
    // -1 when child is not listed here.
    return int(childModels.indexOf(const_cast<MVCModel *>(child)));
}

bool MVCModel::doToFront(MVCModel *model)
{
    // The front is the end of the list, the back its start.
    return doToIndex(int(childModels.size()) - 1, model);
}

bool MVCModel::doToBack(MVCModel *model)
{
    return doToIndex(0, model);
}

bool MVCModel::doToIndex(int index, MVCModel *model)
{
    const qsizetype from = childModels.indexOf(model);
    if (from < 0)
        return false;
    // Index is clamped: 10 in a list of 3 becomes 2, and -5 becomes 0. A found child means the
    // list is not empty, so size - 1 is at least 0.
    const qsizetype to = std::clamp<qsizetype>(index, 0, childModels.size() - 1);
    childModels.move(from, to);
    return true;
}

bool MVCModel::matches(const MVCModel *m, const QStringList &names, const QString &second, const QString &className)
{
    // Each empty filter accepts anything; names and codes are compared case-sensitively, and the
    // class through inherits, so subclasses match.
    if (!names.isEmpty() && !names.contains(m->getName()))
        return false;
    if (!second.isEmpty() && m->getCode() != second)
        return false;
    if (!className.isEmpty() && !m->inherits(className.toLatin1().constData()))
        return false;
    return true;
}

namespace {

// The tree walk of MVCModel::collect, with the class name converted once.
void modelWalk(const MVCModel *from, MVCModelList &out, const QStringList &names, const QString &second,
               const QByteArray &className, int depth)
{
    // Pre-order: a child is listed before its descendants. Depth 0 walks direct children only, a
    // negative depth has no limit, and n goes n levels further; depth 1 gives children and
    // grandchildren.
    for (MVCModel *child : from->getChildren()) {
        const bool match = (names.isEmpty() || names.contains(child->getName()))
                           && (second.isEmpty() || child->getCode() == second)
                           && (className.isEmpty() || child->inherits(className.constData()));
        if (match)
            out.push_back(child);
        if (depth != 0)
            modelWalk(child, out, names, second, className, depth < 0 ? -1 : depth - 1);
    }
}

} // namespace

void MVCModel::collect(MVCModelList &out, const QStringList &names, const QString &second, const QString &className, int depth) const
{
    // The class name is converted once for the whole walk.
    modelWalk(this, out, names, second, className.toLatin1(), depth);
}

MVCModelList MVCModel::getModels(const QString &modelName, const QString &second, const QString &className, int depth) const
{
    MVCModelList out;
    // An empty name means no name filter.
    collect(out, modelName.isEmpty() ? QStringList() : QStringList(modelName), second, className, depth);
    return out;
}

MVCModelList MVCModel::getModels(const QStringList &names, const QString &second, const QString &className, int depth) const
{
    MVCModelList out;
    // An empty list finds nothing here, unlike the single-name overload, where an empty name means
    // any.
    if (!names.isEmpty())
        collect(out, names, second, className, depth);
    return out;
}

MVCModel *MVCModel::getModel(int id)
{
    // Direct children only; the first child with the OID wins.
    for (MVCModel *child : childModels) {
        if (child->getOID() == id)
            return child;
    }
    return nullptr;
}

MVCModel *MVCModel::getModel(const QList<int> &oids, unsigned index)
{
    MVCModel *current = this;
    // Each OID is looked up among the children of the model before it: {3, 7} gives child 3, then
    // that child's child 7. An empty list, or an index past its end, leaves this, and that answers
    // null.
    for (qsizetype i = index; i < oids.size() && current; ++i)
        current = current->getModel(oids.at(i));
    return current == this ? nullptr : current;
}

MVCModel *MVCModel::getModel(const PLWObjectPathList &path, unsigned index)
{
    MVCModel *current = this;
    bool stepped = false;
    for (qsizetype i = index; i < path.size() && current; ++i) {
        const PLWObjectPathItem &step = path.at(i);
        stepped = true;
        // OID steps search the current children. A step holding an object jumps straight to that
        // object, wherever it sits. Name steps need the name and a matching class.
        if (step.getValueType() == PLWObjectPathItem::ValueOID) {
            current = current->getModel(step.getIndex());
        } else if (step.getObject()) {
            current = qobject_cast<MVCModel *>(step.getObject());
        } else if (step.getValueType() == PLWObjectPathItem::ValueName) {
            MVCModel *found = nullptr;
            for (MVCModel *child : current->childModels) {
                if (child->getName() == step.getName() && child->inherits(step.getClassName().toLatin1().constData())) {
                    found = child;
                    break;
                }
            }
            current = found;
        } else {
            current = nullptr; // an object step whose object is gone
        }
    }
    // With no step taken, the answer is null rather than this model.
    return stepped ? current : nullptr;
}

MVCModel *MVCModel::getModel(MVCModel *object, const QString &objectName, const QString &className, const QString &second, bool anyDepth)
{
    if (!object || object == this)
        return nullptr;
    const QStringList names = objectName.isEmpty() ? QStringList() : QStringList(objectName);
    if (!matches(object, names, second, className))
        return nullptr;
    // The object is answered only if this model is among its ancestors; without anyDepth only a
    // direct child counts.
    for (MVCModel *p = object->getParent(); p; p = p->getParent()) {
        if (p == this)
            return object;
        if (!anyDepth)
            break;
    }
    return nullptr;
}

MVCModel *MVCModel::getModelByPath(const QString &path)
{
    QList<int> oids;
    // Parts are trimmed and empty ones skipped; any part that is not an integer gives null. " 3,
    // 7" becomes {3, 7}.
    const QStringList parts = path.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (!ok)
            return nullptr;
        oids.append(id);
    }
    return getModel(oids, 0);
}

QString MVCModel::getPathString(const MVCModel *root) const
{
    QStringList steps;
    // Collects OIDs from this model up to root, root's own excluded. With R > A(OID 3) > B(OID 7),
    // B->getPathString(R) is "3,7", which R->getModelByPath resolves back to B. When root is not
    // this model or one of its ancestors, the answer is a null string.
    for (const MVCModel *m = this; m; m = m->getParent()) {
        if (m == root) {
            std::reverse(steps.begin(), steps.end());
            return steps.join(QLatin1Char(','));
        }
        steps.append(QString::number(m->getOID()));
    }
    return QString();
}

MVCModel *MVCModel::getDuplicate(MVCModel *object, bool *nameFlag, bool *codeFlag)
{
    // The flags say which fields to compare and, when a duplicate is found, which ones matched;
    // they are left untouched when none is found.
    if (!object || (!nameFlag && !codeFlag))
        return nullptr;
    const QString objectName = object->getName();
    const QString objectCode = object->getCode();
    // Every descendant of the object's class or a subclass, at any depth.
    const MVCModelList candidates = getModels(QString(), QString(), QLatin1String(object->metaObject()->className()), -1);
    for (MVCModel *other : candidates) {
        if (other == object)
            continue;
        // Case-insensitive, and an empty name or code never counts as a duplicate.
        const bool sameName = nameFlag && !objectName.isEmpty() && other->getName().compare(objectName, Qt::CaseInsensitive) == 0;
        const bool sameCode = codeFlag && !objectCode.isEmpty() && other->getCode().compare(objectCode, Qt::CaseInsensitive) == 0;
        if (sameName || sameCode) {
            if (nameFlag)
                *nameFlag = sameName;
            if (codeFlag)
                *codeFlag = sameCode;
            return other;
        }
    }
    return nullptr;
}

// --- use links ---

void MVCModel::doUsesAdd(MVCModel *model)
{
    // Null, self and repeats are ignored. usesAt keeps the iterator of the new list entry, which
    // stays valid when other entries are erased, so removal needs no search.
    if (model && model != this && !getIsUsing(model)) {
        Links &mine = madeLinks();
        mine.uses.push_back(model);
        mine.usesAt.insertNew(model, std::prev(mine.uses.end()));
        addReferrer(model);
    }
}

void MVCModel::doUsesRemove(MVCModel *model)
{
    if (auto *at = model && links ? links->usesAt.find(model) : nullptr) {
        links->uses.erase(*at);
        links->usesAt.remove(model);
        dropReferrer(model);
    }
}

void MVCModel::doUsedByAdd(MVCModel *model)
{
    if (model && model != this && !getIsUsedBy(model)) {
        Links &mine = madeLinks();
        mine.usedBy.push_back(model);
        mine.usedByAt.insertNew(model, std::prev(mine.usedBy.end()));
        addReferrer(model);
    }
}

void MVCModel::doUsedByRemove(MVCModel *model, bool both)
{
    if (auto *at = model && links ? links->usedByAt.find(model) : nullptr) {
        links->usedBy.erase(*at);
        links->usedByAt.remove(model);
        dropReferrer(model);
    }
    // With both, the link in the other direction (model uses this) goes as well.
    if (both && model)
        model->doUsesRemove(this);
}

void MVCModel::doUsedByApply()
{
    // A user may drop its link or be deleted while it follows the change.
    QList<QPointer<MVCModel>> users;
    for (MVCModel *user : getUsedByList())
        users.append(user);
    for (const QPointer<MVCModel> &user : users) {
        if (user && getIsUsedBy(user.data()))
            user->doUsesApply(this);
    }
}

// The base ignores the change.
void MVCModel::doUsesApply(MVCModel *) {}

bool MVCModel::getIsUsing(const MVCModel *model) const
{
    return links && links->usesAt.contains(const_cast<MVCModel *>(model));
}

bool MVCModel::getIsUsedBy(const MVCModel *model) const
{
    return links && links->usedByAt.contains(const_cast<MVCModel *>(model));
}

void MVCModel::collectUses(MVCModelList &out, const QStringList &names, const QString &second, const QString &className, int depth) const
{
    // A model used from several places in the subtree appears once. Unlike collect, this model's
    // own uses are listed too, and depth 0 lists only those.
    for (MVCModel *used : getUsesList()) {
        if (matches(used, names, second, className) && !listContains(out, used))
            out.push_back(used);
    }
    if (depth == 0)
        return;
    for (MVCModel *child : childModels)
        child->collectUses(out, names, second, className, depth < 0 ? -1 : depth - 1);
}

MVCModelList MVCModel::getUses(const QString &modelName, const QString &second, const QString &className, int depth) const
{
    MVCModelList out;
    collectUses(out, modelName.isEmpty() ? QStringList() : QStringList(modelName), second, className, depth);
    return out;
}

// --- persistence ---

QDomElement MVCModel::doSave(QDomDocument *doc, QDomElement *parent, bool)
{
    // A null doc gives a null element; the flag is ignored.
    if (!doc)
        return QDomElement();
#ifndef NDEBUG
    // The tag is the meta-object class: a subclass without Q_OBJECT would
    // reload as its base.
    const QString cxxClass = docframe::missingMetaObject(this);
    if (!cxxClass.isEmpty())
        docframe::logError(QStringLiteral("%1 has no Q_OBJECT: saved with the tag %2")
                               .arg(cxxClass, QLatin1String(metaObject()->className())));
#endif
    QDomElement element = doc->createElement(QLatin1String(metaObject()->className()));
    // OID, NextOID and Name are always written, an empty name too; the others only when set.
    element.setAttribute(QStringLiteral("OID"), getOID());
    element.setAttribute(QStringLiteral("NextOID"), getNextOIDCounter());
    element.setAttribute(QStringLiteral("Name"), getName());
    if (!getCode().isEmpty())
        element.setAttribute(QStringLiteral("Code"), getCode());
    if (!getComment().isEmpty())
        element.setAttribute(QStringLiteral("Comment"), getComment());
    if (getIsCreateSQLCreateManual())
        element.setAttribute(QStringLiteral("SQLCreateManual"), 1);
    if (!getCreateSQLCreateManual().isEmpty())
        element.setAttribute(QStringLiteral("SQLCreateManualText"), getCreateSQLCreateManual());
    if (getIsCreateSQLDropManual())
        element.setAttribute(QStringLiteral("SQLDropManual"), 1);
    if (!getCreateSQLDropManual().isEmpty())
        element.setAttribute(QStringLiteral("SQLDropManualText"), getCreateSQLDropManual());
    // The script switches, written only when off (on is the default).
    if (!getIsCreateSQLCreate())
        element.setAttribute(QStringLiteral("SQLCreate"), 0);
    if (!getIsCreateSQLDrop())
        element.setAttribute(QStringLiteral("SQLDrop"), 0);
    // Without a parent the element stays unattached and the caller places it.
    if (parent)
        parent->appendChild(element);
    return element;
}

bool MVCModel::doLoad(QDomElement *element)
{
    if (!element || element->isNull())
        return false;
    // Missing attributes keep the current OID, counter, name, code and comment; text that is not a
    // number reads as 0.
    if (element->hasAttribute(QStringLiteral("OID")))
        setOID(element->attribute(QStringLiteral("OID")).toInt());
    if (element->hasAttribute(QStringLiteral("NextOID")))
        setNextOID(element->attribute(QStringLiteral("NextOID")).toInt());
    if (element->hasAttribute(QStringLiteral("Name")))
        setName(element->attribute(QStringLiteral("Name")));
    if (element->hasAttribute(QStringLiteral("Code")))
        setCode(element->attribute(QStringLiteral("Code")));
    if (element->hasAttribute(QStringLiteral("Comment")))
        setComment(element->attribute(QStringLiteral("Comment")));
    // The SQL fields are always set. A missing manual flag reads as off, a missing text as empty,
    // and a missing SQLCreate or SQLDrop as on, matching doSave, which writes those two only when
    // off.
    setCreateSQLCreateManual(element->attribute(QStringLiteral("SQLCreateManual")).toInt() != 0);
    setCreateSQLCreateManual(element->attribute(QStringLiteral("SQLCreateManualText")));
    setCreateSQLDropManual(element->attribute(QStringLiteral("SQLDropManual")).toInt() != 0);
    setCreateSQLDropManual(element->attribute(QStringLiteral("SQLDropManualText")));
    setCreateSQLCreate(element->attribute(QStringLiteral("SQLCreate"), QStringLiteral("1")).toInt() != 0);
    setCreateSQLDrop(element->attribute(QStringLiteral("SQLDrop"), QStringLiteral("1")).toInt() != 0);
    return true;
}

bool MVCModel::doSave(MVCModel *other)
{
    if (!other)
        return false;
    // Copies this model into other.
    return other->doLoad(this);
}

bool MVCModel::doLoad(MVCModel *other)
{
    // Loading from itself succeeds without copying; a null source fails.
    if (!other || other == this)
        return other == this;
    setName(other->getName());
    setCode(other->getCode());
    setComment(other->getComment());
    setOID(other->getOID());
    setNextOID(other->getNextOIDCounter());
    setPen(other->getPen());
    setPenFont(other->getPenFont());
    setBrush(other->getBrush());
    setFont(other->getFont());
    setAlign(other->getAlign());
    setTextFlag(other->getTextFlag());
    setCreateSQLCreate(other->getIsCreateSQLCreate());
    setCreateSQLDrop(other->getIsCreateSQLDrop());
    setCreateSQLCreateManual(other->getIsCreateSQLCreateManual());
    setCreateSQLCreateManual(other->getCreateSQLCreateManual());
    setCreateSQLDropManual(other->getIsCreateSQLDropManual());
    setCreateSQLDropManual(other->getCreateSQLDropManual());
    sqlDialect = other->sqlDialect;
    return true;
}

// --- statics ---

void MVCModel::getParsedFilter(const QString &filter, QString *catalog, QString *schema, QString *objectName)
{
    QString c, s, n;
    // One part is a name, two are schema and name, and more are catalog, schema and the rest
    // rejoined: "c.s.t.x" gives c, s and "t.x". An empty filter gives an empty name.
    const QStringList parts = filter.split(QLatin1Char('.'));
    if (parts.size() == 1) {
        n = parts.at(0);
    } else if (parts.size() == 2) {
        s = parts.at(0);
        n = parts.at(1);
    } else {
        c = parts.at(0);
        s = parts.at(1);
        n = parts.mid(2).join(QLatin1Char('.'));
    }
    if (catalog)
        *catalog = c;
    if (schema)
        *schema = s;
    if (objectName)
        *objectName = n;
}

void MVCModel::insertPixmapIntoCache(const QString &key, QPixmap *pixmap)
{
    if (!pixmap)
        return;
    PixmapCache &cache = pixmapCache();
    // qAddPostRoutine needs an application object; without one, registration waits for a later
    // insert.
    if (!cache.cleanupRegistered && QCoreApplication::instance()) {
        qAddPostRoutine(clearPixmapCache);
        cache.cleanupRegistered = true;
    }
    QPixmap *old = cache.pixmaps.value(key);
    // Inserting the pointer already stored changes nothing.
    if (old == pixmap)
        return;
    // Callers may still hold the pixmap replaced; it lives until the end.
    if (old)
        cache.replaced.append(old);
    // The cache takes ownership of pixmap.
    cache.pixmaps.insert(key, pixmap);
}

QPixmap *MVCModel::getPixmapFromCache(const QString &key)
{
    return pixmapCache().pixmaps.value(key);
}

QPixmap *MVCModel::insertPixmapIfMissing(const QString &key, const std::function<QPixmap()> &make)
{
    if (QPixmap *cached = getPixmapFromCache(key))
        return cached;
    // make runs only on a miss; a null make caches a null pixmap. The pointer answered belongs to
    // the cache.
    auto *pixmap = new QPixmap(make ? make() : QPixmap());
    insertPixmapIntoCache(key, pixmap);
    return pixmap;
}

int MVCModel::getPixmapCacheSize()
{
    const PixmapCache &cache = pixmapCache();
    // Displaced pixmaps count too, since they are still held.
    return int(cache.pixmaps.size() + cache.replaced.size());
}

void MVCModel::resetPixmapCache()
{
    clearPixmapCache();
}

int MVCModel::doMessageBox(QWidget *parent, const QString &category, const QString &title, const QString &text)
{
    const QString line = QStringLiteral("%1: %2: %3").arg(category, title, text);
    // ERROR and WARNING log at their level, and any other category logs as debug, before the
    // message is shown.
    if (category == QLatin1String("ERROR"))
        docframe::logError(line);
    else if (category == QLatin1String("WARNING"))
        docframe::logWarning(line);
    else
        docframe::logDebug(line);
    return docframe::Prompts::instance()->messageBox(parent, category, title, text);
}

// --- validation and search ---

void MVCModel::getValidations(enumValidationLevels) {}

void MVCModel::doClearValidations()
{
    // The model owns its validation entries.
    qDeleteAll(listValidations);
    listValidations.clear();
}

void MVCModel::doInitValidationProperty(PLWProperty *property, const QString &level)
{
    if (!property)
        return;
    // The first choice is empty, offering no level at all.
    property->setChoices(QStringList{QString(), QStringLiteral("Information"), QStringLiteral("Warning"), QStringLiteral("Error")});
    property->setValue(level);
}

void MVCModel::doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path)
{
    // QPointers let a child deleted during validation be skipped, and the copy keeps changes to
    // childModels from disturbing the loop. Each child gets the path extended by one step, with
    // index -1.
    const QList<QPointer<MVCModel>> snapshot(childModels.begin(), childModels.end());
    for (const QPointer<MVCModel> &child : snapshot) {
        if (!child)
            continue;
        PLWObjectPathList childPath = path;
        childPath.append(PLWObjectPathItem(type, child, QLatin1String(child->metaObject()->className()), child->getName(), -1));
        child->doValidate(type, childPath);
    }
}

void MVCModel::doValidateLoaded(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path)
{
    // The base validates everything, loaded or not.
    doValidate(type, path);
}

void MVCModel::doFind(PLWObjectPathItem::enumValueTypes type, const QString &text)
{
    PLWObjectPathList path;
    path.append(PLWObjectPathItem(PLWObjectPathItem::ValueObject, this, QLatin1String(metaObject()->className()), getName(), -1));
    doFindLoaded(type, path, text);
}

void MVCModel::doFindLoaded(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path, const QString &text)
{
    // Checks this model, then every descendant at any depth in pre-order. Each gets the given path
    // plus one step whose position counts across the whole walk, and the three-argument doFind so
    // no subtree is walked twice.
    doFind(type, path, text);
    int position = 0;
    for (MVCModel *m : getModels(QString(), QString(), QString(), -1)) {
        PLWObjectPathList objectPath = path;
        objectPath.append(PLWObjectPathItem(type, m, QLatin1String(m->metaObject()->className()), m->getName(), position++));
        m->doFind(type, objectPath, text);
    }
}

void MVCModel::doFind(PLWObjectPathItem::enumValueTypes, PLWObjectPathList path, const QString &text)
{
    // A case-sensitive substring test; empty text finds nothing. Each matching field sends its own
    // message, so a name and a comment that both match give two.
    if (text.isEmpty())
        return;
    for (const QString &value : {getName(), getCode(), getComment()}) {
        if (value.contains(text))
            messageFind(path, getIcon(), value);
    }
}

bool MVCModel::slotValidate()
{
    // Clears the output, validates from this model with a path that starts at it, then shows the
    // output; it always answers true.
    outputValidateClear();
    PLWObjectPathList path;
    path.append(PLWObjectPathItem(PLWObjectPathItem::ValueObject, this, QLatin1String(metaObject()->className()), getName(), -1));
    doValidate(PLWObjectPathItem::ValueObject, path);
    outputValidateShow();
    return true;
}

void MVCModel::slotGoTo(PLWObjectPathList path, unsigned int index)
{
    if (index >= unsigned(path.size()))
        return;
    // Each step is resolved against the current model alone, then the next model carries on with
    // the following index. An unresolvable step stops quietly, and the base does nothing at the
    // last model.
    if (MVCModel *next = getModel(PLWObjectPathList{path.at(index)}, 0))
        next->slotGoTo(path, index + 1);
}

void MVCModel::slotGoToView(PLWObjectPathList path, unsigned int index)
{
    // Past the last step, the model reached opens its properties.
    if (index >= unsigned(path.size())) {
        slotProperties(nullptr);
        return;
    }
    if (MVCModel *next = getModel(PLWObjectPathList{path.at(index)}, 0))
        next->slotGoToView(path, index + 1);
}

// --- presentation ---

QPixmap MVCModel::getIcon() const { return QPixmap(); }

QWidget *MVCModel::getPropertiesWidget(QWidget *) { return nullptr; }

QMenu *MVCModel::getContextMenu(QWidget *parent)
{
    // The caller owns the menu. The connection's context is this model, so the action is
    // disconnected if the model goes first.
    QMenu *menu = new QMenu(parent);
    QAction *properties = menu->addAction(tr("&Properties..."));
    connect(properties, &QAction::triggered, this, [this] { slotProperties(nullptr); });
    return menu;
}

QString MVCModel::getExportDescription(MVCExportHTML *html, bool withChildren)
{
    // Name and comment are HTML-escaped, and children follow in list order. The base ignores html.
    QString text = QStringLiteral("<h2>%1</h2>\n").arg(getName().toHtmlEscaped());
    if (!getComment().isEmpty())
        text += QStringLiteral("<p>%1</p>\n").arg(getComment().toHtmlEscaped());
    if (withChildren) {
        for (MVCModel *child : childModels)
            text += child->getExportDescription(html, true);
    }
    return text;
}

// --- browser tree ---

MVCControllerListViewItem *MVCModel::getListViewItem() const { return listViewItem; }

void MVCModel::setListViewItem(MVCControllerListViewItem *parentItem)
{
    // The old item's model pointer is cleared before it is deleted; a null parentItem just removes
    // the item.
    if (listViewItem) {
        MVCControllerListViewItem *old = listViewItem;
        listViewItem = nullptr;
        old->model = nullptr;
        delete old;
    }
    if (parentItem)
        listViewItem = getListViewItem(parentItem);
}

void MVCModel::setListView(MVCControllerListView *view)
{
    if (listViewItem) {
        MVCControllerListViewItem *old = listViewItem;
        listViewItem = nullptr;
        old->model = nullptr;
        delete old;
    }
    // A null view on a model without Rare allocates nothing.
    if (rare || view)
        madeRare().listView = view;
    if (view)
        listViewItem = getListViewItem(view);
}

MVCControllerListView *MVCModel::getListView() const
{
    // An explicit view wins, else the tree widget of the item.
    if (rare && rare->listView)
        return rare->listView;
    if (listViewItem)
        return qobject_cast<MVCControllerListView *>(listViewItem->treeWidget());
    return nullptr;
}

MVCControllerListViewItem *MVCModel::getListViewItem(MVCControllerListViewItem *parentItem)
{
    // The new item is bound to this model and belongs to the tree under parentItem.
    return new MVCControllerListViewItem(this, parentItem);
}

MVCControllerListViewItem *MVCModel::getListViewItem(MVCControllerListView *view)
{
    return new MVCControllerListViewItem(this, view);
}

QString MVCModel::getListViewItemText() const { return getName(); }

// --- editors ---

MVCEditor *MVCModel::getEditor() const { return rare ? rare->editor.data() : nullptr; }
void MVCModel::setEditor(MVCEditor *value)
{
    // Storing a null editor allocates nothing.
    if (rare || value)
        madeRare().editor = value;
}

QWidget *MVCModel::getEditorParent() const
{
    // The nearest model, this one included, that has an editor parent set.
    for (const MVCModel *m = this; m; m = m->getParent()) {
        if (m->rare && m->rare->editorParent)
            return m->rare->editorParent;
    }
    return nullptr;
}

void MVCModel::setEditorParent(QWidget *parent)
{
    if (rare || parent)
        madeRare().editorParent = parent;
}

// --- slots ---

bool MVCModel::slotProperties(QWidget *parent)
{
    QWidget *widget = getPropertiesWidget(parent);
    if (!widget)
        return false;
    // A dialog runs modally through Prompts and is deleted. A property page runs inside a dialog
    // frame on the stack. Any other widget is deleted and fails, as does no widget.
    if (QDialog *dialog = qobject_cast<QDialog *>(widget)) {
        const bool accepted = docframe::Prompts::instance()->dialog(dialog) == QDialog::Accepted;
        delete dialog;
        return accepted;
    }
    auto *page = qobject_cast<PLWPropWidget *>(widget);
    if (!page) {
        delete widget;
        return false;
    }
    // OK and Apply write the page back; Cancel leaves the object as it is.
    PLWPropDialog frame(page, parent, true, "MVCPropDialog", true);
    // Only OK, Apply and Cancel are offered.
    frame.getDefaultButton()->hide();
    return docframe::Prompts::instance()->dialog(&frame) == QDialog::Accepted;
}

bool MVCModel::slotDelete()
{
    MVCModel *parent = getParent();
    // A model without a parent cannot delete itself.
    return parent ? parent->slotDelete(this, true) : false;
}

bool MVCModel::slotDelete(MVCModel *child, bool)
{
    // Only a direct child is deleted, and only once its editor has closed; the undo flag is
    // ignored by the base.
    if (!child || child->getParent() != this)
        return false;
    if (!child->slotCloseEditor())
        return false;
    delete child;
    return true;
}

bool MVCModel::slotDelete(MVCModel *child)
{
    return slotDelete(child, true);
}

// The base has no editor to open.
bool MVCModel::slotOpenEditor() { return false; }

bool MVCModel::slotCloseEditor()
{
    if (!getEditor())
        return true;
    // Same order as the destructor: clear the pointer, announce, then delete.
    MVCEditor *open = rare->editor;
    rare->editor = nullptr;
    emit signalDelete(open);
    delete open;
    return true;
}
