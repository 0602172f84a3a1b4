/*
 * Models one key of a table: primary, unique or foreign. Its PMRefExpression children pair a child
 * column with a parent column, and their child names form the key's column list. Setting a type,
 * or adding, removing or repointing a pair, sets or clears the matching flag on the child table's
 * columns, and keeps any flag that another key of the same kind still needs. A foreign key is
 * bound to a reference line through doUsesAdd; losing a bound line, or the index, through
 * doUsesRemove schedules the key's deletion. doLoad reads attributes and children and holds the
 * Uses until doPostLoad binds them; doSave writes them back with the kept elements.
 */
#include "PMKey.h"

#include "DDiagram.h"
#include "DHandle.h"
#include "DObject.h"
#include "Logger.h"
#include "MVCControllerListView.h"
#include "PLWProperty.h"
#include "PMColumn.h"
#include "PMIndex.h"
#include "PMModel.h"
#include "PMRefExpression.h"
#include "PMSqlNames.h"
#include "PMTableBase.h"
#include "PMValidationRules.h"

#include "PMReference.h"

PMKey::PMKey(PMTableBase *table)
    : MVCModel(table, nullptr)
{
    PMColumn::registerIcons();
}

PMKey::~PMKey()
{
    // This is set first, so any deleteLaterGuarded call reached while the key is torn down returns
    // at once instead of queueing a second deletion.
    deleting = true;
    // The columns lose the flags of the types this key held, except where another key of that kind
    // still holds them.
    clearKeyTypes();
    // Guarded pointers: an index or line that went first is not freed twice.
    MVCModel *line = reference.data();
    // The pointer is cleared before the delete. If the line's teardown calls back into
    // doUsesRemove, the object then no longer matches reference.
    reference = nullptr;
    delete line;
    MVCModel *ownIndex = index.data();
    index = nullptr;
    delete ownIndex;
}

// --- accessors ---

void PMKey::setOnDelete(const QString &text) { onDelete = text; }
void PMKey::setOnUpdate(const QString &text) { onUpdate = text; }
void PMKey::setMatch(const QString &text) { match = text; }
void PMKey::setDeferrable(bool on) { deferrable = on; }
void PMKey::setDeferred(bool on) { deferred = on; }
void PMKey::setDescription(const QString &text) { description = text; }
void PMKey::setAnnotation(const QString &text) { annotation = text; }
void PMKey::setReference(PMReference *line) { reference = line; }
// For example, bindingFlags 8 cleared with BoundToReference leaves 0.
void PMKey::clearFlag(int mask) { bindingFlags &= ~quint32(mask); }
bool PMKey::getPrimary() { return primary; }
bool PMKey::getUnique() { return unique; }
bool PMKey::getForeign() { return foreign; }
QString PMKey::getDescription() { return description; }
QString PMKey::getAnnotation() { return annotation; }
PMReference *PMKey::getReference() const { return static_cast<PMReference *>(reference.data()); }
PMIndex *PMKey::getIndex() const { return static_cast<PMIndex *>(index.data()); }
QString PMKey::getOnDelete() { return onDelete; }
QString PMKey::getOnUpdate() { return onUpdate; }
QString PMKey::getMatch() { return match; }
bool PMKey::getDeferrable() const { return deferrable; }
bool PMKey::getDeferred() const { return deferred; }
// None of the four options is offered here; a subclass key can override these to enable them.
bool PMKey::hasOnDeleteOption() { return false; }
bool PMKey::hasOnUpdateOption() { return false; }
bool PMKey::hasMatchOption() { return false; }
bool PMKey::hasDeferrableOption() { return false; }

QStringList PMKey::getOnDeleteOptions()
{
    return {QStringLiteral("CASCADE"), QStringLiteral("SET NULL"), QStringLiteral("NO ACTION"), QStringLiteral("SET DEFAULT")};
}

// Updates offer the same four actions as deletes.
QStringList PMKey::getOnUpdateOptions() { return getOnDeleteOptions(); }

void PMKey::setTextField(int mode)
{
    // The text field mode lives on the bound reference line. Without a line, setting does nothing
    // and getTextField returns 0.
    if (DObject *line = qobject_cast<DObject *>(reference.data()))
        line->setTextField(mode);
}

int PMKey::getTextField()
{
    DObject *line = qobject_cast<DObject *>(reference.data());
    return line ? line->getTextField() : 0;
}

// --- tables ---

PMTableBase *PMKey::getChildTableObject() { return static_cast<PMTableBase *>(MVCModel::getParent("PMTableBase")); }
// The parent table is reached only through the reference line, so it is null while the key has no
// line.
PMTableBase *PMKey::getParentTableObject()
{
    return reference ? static_cast<PMReference *>(reference.data())->getParentTableObject() : nullptr;
}

// Only 0 (child) and 1 (parent) are valid; any other value logs a warning and gives null.
PMTableBase *PMKey::getTableObject(uchar which)
{
    if (which == 0)
        return getChildTableObject();
    if (which == 1)
        return getParentTableObject();
    if (PMModel *model = getModel())
        model->log()->warning(QStringLiteral("[%1][%2] no table %3 for key %4").arg(QLatin1String(__FILE__)).arg(__LINE__).arg(which).arg(getName()));
    return nullptr;
}

QString PMKey::getChildTable()
{
    PMTableBase *table = getChildTableObject();
    // A missing child table gives an empty but non-null string, while getParentTable and getTable
    // give a null QString.
    return table ? table->getName() : QString(QLatin1String(""));
}

QString PMKey::getParentTable()
{
    PMTableBase *table = getParentTableObject();
    return table ? table->getName() : QString();
}

QString PMKey::getTable(uchar which)
{
    PMTableBase *table = getTableObject(which);
    return table ? table->getName() : QString();
}

// The model is found through the child table, so a key outside a table has none.
PMModel *PMKey::getModel()
{
    PMTableBase *table = getChildTableObject();
    return table ? table->getModel() : nullptr;
}

// --- column pairs ---

PMRefExpression *PMKey::getNewRefExpression()
{
    // The new pair is parented to this key and shares the key's list view item.
    PMRefExpression *pair = new PMRefExpression(this, nullptr);
    pair->setListViewItem(MVCModel::getListViewItem());
    return pair;
}

std::list<MVCModel *> PMKey::getRefExpressionColumns()
{
    return getModels(QString(), QString(), QStringLiteral("PMRefExpression"), -1);
}

QStringList PMKey::getColumnNames()
{
    QStringList out;
    // Names come in the order getModels returns the pairs; a pair with an empty child column adds
    // an empty name.
    for (MVCModel *m : getRefExpressionColumns())
        out.append(static_cast<PMRefExpression *>(m)->getChildColumn());
    return out;
}

PMRefExpression *PMKey::addColumn(const QString &name)
{
    // The pair is created even when the table has no column of that name; only a found column is
    // bound and flagged.
    PMRefExpression *pair = getNewRefExpression();
    pair->setChildColumn(name);
    if (PMTableBase *table = getChildTableObject()) {
        if (PMColumn *column = table->getColumn(name)) {
            pair->bindColumn(0, column);
            flagColumn(column, true);
        }
    }
    return pair;
}

void PMKey::removeColumn(PMRefExpression *pair)
{
    // Pairs owned by another key are ignored.
    if (!pair || pair->getParent() != this)
        return;
    // The name is taken before the delete, because the pair is gone afterwards.
    const QString name = pair->getChildColumn();
    delete pair;
    PMTableBase *table = getChildTableObject();
    if (PMColumn *column = table ? table->getColumn(name) : nullptr)
        flagColumn(column, false);
}

void PMKey::setPairColumns(PMRefExpression *pair, const QString &child, const QString &parent)
{
    if (!pair || pair->getParent() != this)
        return;
    PMTableBase *childTable = getChildTableObject();
    PMTableBase *parentTable = getParentTableObject();
    // The old columns are looked up under the old names, before the pair is renamed.
    PMColumn *oldChild = childTable ? childTable->getColumn(pair->getChildColumn()) : nullptr;
    PMColumn *oldParent = parentTable ? parentTable->getColumn(pair->getParentColumn()) : nullptr;
    // Each old column and the pair are unlinked both ways.
    for (PMColumn *old : {oldChild, oldParent}) {
        if (old) {
            pair->doUsesRemove(old);
            old->doUsedByRemove(pair, false);
        }
    }
    pair->setChildColumn(child);
    pair->setParentColumn(parent);
    // The old child is unflagged after the rename. If child is unchanged, getColumnNames still
    // lists it and the flag stays.
    if (oldChild)
        flagColumn(oldChild, false);
    if (PMColumn *now = childTable ? childTable->getColumn(child) : nullptr) {
        pair->bindColumn(0, now);
        flagColumn(now, true);
    }
    // The parent column is only bound; key flags belong to the child table's columns alone.
    if (PMColumn *now = parentTable ? parentTable->getColumn(parent) : nullptr)
        pair->bindColumn(1, now);
}

void PMKey::flagColumn(PMColumn *column, bool on)
{
    // Clearing stops early while any pair of this key still names the column.
    const QString name = column->getName();
    if (!on && getColumnNames().contains(name))
        return;
    // A flag is touched only for a type this key has. Setting always applies, but clearing is
    // skipped when another key of that type lists the column. For example, a primary key dropping
    // column id leaves its primary flag if another primary key of the table lists id.
    const auto flag = [&](bool kindOn, void (PMColumn::*setter)(bool), bool (PMKey::*kind)()) {
        if (kindOn && (on || !keyedElsewhere(name, kind)))
            (column->*setter)(on);
    };
    flag(primary, &PMColumn::setPrimaryKey, &PMKey::getPrimary);
    flag(unique, &PMColumn::setUniqueKey, &PMKey::getUnique);
    flag(foreign, &PMColumn::setForeignKey, &PMKey::getForeign);
    // Remote is true when the line leads to another table or to no table yet. A key whose line
    // ends on its own table gives false.
    if (foreign && on)
        column->setForeignKeyRemote(getChildTableObject() != getParentTableObject() || !getParentTableObject());
}

// Only the child table's other keys of the given kind are searched; a key without a table finds
// none.
bool PMKey::keyedElsewhere(const QString &column, bool (PMKey::*kind)())
{
    PMTableBase *table = getChildTableObject();
    if (!table)
        return false;
    for (PMKey *other : table->getKeys()) {
        if (other != this && (other->*kind)() && other->getColumnNames().contains(column))
            return true;
    }
    return false;
}

void PMKey::applyToColumns(void (PMColumn::*setter)(bool), bool on, bool (PMKey::*kind)())
{
    PMTableBase *table = getChildTableObject();
    if (!table)
        return;
    for (const QString &name : getColumnNames()) {
        PMColumn *column = table->getColumn(name);
        // Names of pairs with no such column in the table are skipped.
        if (!column)
            continue;
        // A column another key of the kind holds keeps its flag.
        if (!on && keyedElsewhere(name, kind))
            continue;
        (column->*setter)(on);
        // Like flagColumn, setting the foreign flag also refreshes the remote flag from the
        // current line.
        if (setter == &PMColumn::setForeignKey && on)
            column->setForeignKeyRemote(getChildTableObject() != getParentTableObject() || !getParentTableObject());
    }
}

void PMKey::refreshItem()
{
    // The text and icon are refreshed only when the key is shown in a list view.
    if (MVCControllerListViewItem *item = MVCModel::getListViewItem()) {
        item->setText(0, getListViewItemText());
        item->setIcon(0, MVCControllerListViewItem::sharedIcon(getIcon()));
    }
}

void PMKey::setPrimary(bool on)
{
    // The field is set before the list item is refreshed, so the item's text and icon show the new
    // type.
    primary = on;
    applyToColumns(&PMColumn::setPrimaryKey, on, &PMKey::getPrimary);
    refreshItem();
}

void PMKey::setUnique(bool on)
{
    unique = on;
    applyToColumns(&PMColumn::setUniqueKey, on, &PMKey::getUnique);
    refreshItem();
}

void PMKey::setForeign(bool on)
{
    foreign = on;
    applyToColumns(&PMColumn::setForeignKey, on, &PMKey::getForeign);
    refreshItem();
}

void PMKey::clearKeyTypes()
{
    // Only the types the key holds are turned off, each clearing its own column flag.
    if (primary)
        setPrimary(false);
    if (unique)
        setUnique(false);
    if (foreign)
        setForeign(false);
}

void PMKey::changeKeyType(int type)
{
    clearKeyTypes();
    // After clearKeyTypes, the key holds at most the one type chosen here; any other value leaves
    // it without a type.
    if (type == 1 || type == 2) {
        if (type == 1)
            setPrimary(true);
        else
            setUnique(true);
        // A primary or unique key drops its reference line, and the flag is cleared first.
        clearFlag(BoundToReference);
        if (MVCModel *line = reference.data()) {
            // This must run while reference is still set, because the parent table is found
            // through the line.
            clearRefColumns();
            reference = nullptr;
            // The line may be in the middle of a walk: it goes afterwards.
            line->deleteLater();
        }
    } else if (type == 3) {
        setForeign(true);
        PMModel *model = getModel();
        // The new line is placed at the origin, named after the key and bound both ways. doUsesAdd
        // stores it and sets BoundToReference, and since foreign is already on, the columns take
        // the foreign flag.
        if (PMReference *line = model ? model->getNewReference(QPoint(0, 0)) : nullptr) {
            line->setName(getName());
            doUsesAdd(line);
            line->doUsedByAdd(this);
            // Begin glued on the child table's centre, the end free below
            // it for the user to drop on the parent table.
            if (PMTableBase *table = getChildTableObject()) {
                const QRect box = table->boundingRect().toRect();
                // For example, a box from (100,40) to (300,120) gives centre (200,80), and the
                // free end goes to (250,230).
                const QPoint centre((box.left() + box.right()) / 2, (box.top() + box.bottom()) / 2);
                DHandle *begin = line->getHandleBegin();
                DHandle *end = line->getHandleEnd();
                if (begin && end) {
                    line->moveHandleBy(begin, centre - begin->getPoint());
                    line->moveHandleBy(end, centre + QPoint(50, 150) - end->getPoint());
                    // Only the Begin handle is glued; the End stays free.
                    table->glue(begin);
                }
            }
            if (model)
                model->update();
        }
    }
}

// The first held type wins. For example, primary and foreign both on give 1.
int PMKey::getKeyType() { return primary ? 1 : unique ? 2 : foreign ? 3 : 0; }

void PMKey::setKeyType(int type)
{
    if (type != getKeyType())
        changeKeyType(type);
}

void PMKey::setIndex(PMIndex *keyIndex)
{
    // A null index is ignored.
    if (!keyIndex)
        return;
    doUsesAdd(keyIndex);
    keyIndex->doUsedByAdd(this);
}

void PMKey::clearRefColumns()
{
    PMModel *model = getModel();
    PMTableBase *parentTable = getParentTableObject();
    // Without a parent table, a warning is logged and no pair changes.
    if (!parentTable) {
        if (model)
            model->log()->warning(QStringLiteral("unable to clear ref column: parent table not found for key %1").arg(getName()));
        return;
    }
    // Each pair loses its link to its parent column and its parent name; child columns stay as
    // they are.
    for (MVCModel *m : getRefExpressionColumns()) {
        PMRefExpression *pair = static_cast<PMRefExpression *>(m);
        PMColumn *column = parentTable->getColumn(pair->getParentColumn());
        if (!column) {
            if (model)
                model->log()->warning(QStringLiteral("unable to clear ref column: column not found for key %1").arg(getName()));
            continue;
        }
        if (model)
            model->log()->warning(QStringLiteral("PMKey::clearRefColumn remove parent column %1").arg(column->getName()));
        pair->doUsesRemove(column);
        column->doUsedByRemove(pair, false);
        pair->setParentColumn(QString());
    }
}

// --- uses ---

void PMKey::deleteLaterGuarded()
{
    if (deleting)
        return;
    // The flag makes repeated calls queue only one deletion.
    deleting = true;
    // Deferred: the caller may be walking a list that holds this key.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The deletion runs once the event loop takes it. A key with an owner is removed
            // through the owner's slotDelete; otherwise it deletes itself.
            if (MVCModel *owner = MVCModel::getParent())
                owner->slotDelete(this, false);
            else
                delete this;
        },
        Qt::QueuedConnection);
}

void PMKey::doUsesAdd(MVCModel *object)
{
    MVCModel::doUsesAdd(object);
    if (!object)
        return;
    // A line is recognised by class name and replaces any earlier one. Re-applying the foreign
    // flag updates the remote flag now that the parent table is known.
    if (object->inherits("PMReference")) {
        reference = object;
        bindingFlags |= BoundToReference;
        // The columns learn whether the line leads to another table.
        if (foreign)
            applyToColumns(&PMColumn::setForeignKey, true, &PMKey::getForeign);
    } else if (object->inherits("PMIndex")) {
        index = object;
    }
}

void PMKey::doUsesRemove(MVCModel *object)
{
    MVCModel::doUsesRemove(object);
    if (!object)
        return;
    // Losing the reference deletes the key only when it is bound to it, while losing the index
    // always does.
    if (object == reference.data()) {
        reference = nullptr;
        if (bindingFlags & BoundToReference)
            deleteLaterGuarded();
    } else if (object == index.data()) {
        index = nullptr;
        deleteLaterGuarded();
    }
}

// --- presentation ---

void PMKey::setName(const QString &name)
{
    MVCModel::setName(name);
    // The bound line takes the same name, and the model is marked modified.
    if (MVCModel *line = reference.data())
        line->setName(name);
    if (PMModel *model = getModel())
        model->setModified(true);
    refreshItem();
}

QPixmap PMKey::getIcon() const
{
    // A key that is neither primary nor unique, including one without a type, shows the foreign
    // key icon.
    const char *key = primary ? "primaryKeyIcon" : (unique ? "uniqueKeyIcon" : "foreignKeyIcon");
    const QPixmap *icon = MVCModel::getPixmapFromCache(QLatin1String(key));
    return icon ? *icon : QPixmap();
}

// Every key that is not primary, foreign ones included, is labelled <ak>.
QString PMKey::getListViewItemText() const { return getName() + (primary ? QStringLiteral(" <pk>") : QStringLiteral(" <ak>")); }

void PMKey::slotGoToView(PLWObjectPathList, unsigned int) { slotProperties(nullptr); }

bool PMKey::slotProperties(QWidget *parent)
{
    return DDiagram::recordStep(this, QStringLiteral("properties of ") + getName(),
                                [this, parent] { return MVCModel::slotProperties(parent); });
}

void PMKey::doPreSave() { pmelement::numberFromParent(this); }

// --- SQL ---

namespace {
// A table's name in the model's dialect, by the parts noted for it where
// they hold a point (PMModel::getNotedName).
QString qualifiedTableName(const PMSqlNames &names, PMTableBase *table)
{
    // Noted parts are quoted separately. For example, schema sales and name orders give the quoted
    // sales, a dot, then the quoted orders; without noted parts, the dialect qualifies the table's
    // name.
    PMModel *model = table->getModel();
    if (const PMCatalogName *parts = model ? model->getNotedName(table->getName()) : nullptr)
        return parts->schema.isEmpty() ? names.identifier(parts->name)
                                       : names.identifier(parts->schema) + QLatin1Char('.') + names.identifier(parts->name);
    return names.qualified(table->getName());
}
} // namespace

QString PMKey::getSQLCreate(bool)
{
    PMTableBase *table = getChildTableObject();
    if (!table)
        return QString();
    const PMSqlNames &names = PMSqlNames::of(table->getModel());
    // Column lists are joined with commas after each name gets the dialect's quoting.
    const auto tableName = [&names](PMTableBase *t) { return qualifiedTableName(names, t); };
    auto list = [&names](const QStringList &columns) { return names.identifiers(columns, QStringLiteral(",")); };
    // For example, primary key pk on column id of table t gives ALTER TABLE t ADD CONSTRAINT pk, a
    // newline, then PRIMARY KEY ( id ), with the names in the dialect's quoting.
    const QString head = QStringLiteral("ALTER TABLE ") + tableName(table) + QStringLiteral(" ADD CONSTRAINT ")
                         + names.identifier(getName()) + QStringLiteral(" \n");
    // One constraint per key: primary wins over unique, unique over foreign, and a key without a
    // type gives empty text.
    if (primary)
        return head + QStringLiteral("PRIMARY KEY ( ") + list(getColumnNames()) + QStringLiteral(" )\n");
    if (unique)
        return head + QStringLiteral("UNIQUE ( ") + list(getColumnNames()) + QStringLiteral(" )\n");
    if (foreign) {
        // Without the table it refers to no constraint can be stated.
        PMTableBase *parentTable = getParentTableObject();
        if (!parentTable)
            return QString();
        QStringList parentColumns;
        // The parent columns follow the same pair order as the child columns, so the two lists
        // match by position.
        for (MVCModel *m : getRefExpressionColumns())
            parentColumns.append(static_cast<PMRefExpression *>(m)->getParentColumn());
        QString text = head + QStringLiteral("FOREIGN KEY ( ") + list(getColumnNames()) + QStringLiteral(" ) REFERENCES ")
                       + tableName(parentTable) + QStringLiteral(" ( ") + list(parentColumns) + QStringLiteral(" )");
        // Each referential action is added only when set; match, deferrable and deferred are not
        // written into the SQL.
        if (!onDelete.isEmpty())
            text += QStringLiteral(" ON DELETE ") + onDelete;
        if (!onUpdate.isEmpty())
            text += QStringLiteral(" ON UPDATE ") + onUpdate;
        return text + QLatin1Char('\n');
    }
    return QString();
}

QString PMKey::getSQLDrop(bool)
{
    PMTableBase *table = getChildTableObject();
    if (!table)
        return QString();
    const PMSqlNames &names = PMSqlNames::of(table->getModel());
    return QStringLiteral("ALTER TABLE ") + qualifiedTableName(names, table) + QStringLiteral(" DROP CONSTRAINT ")
           + names.identifier(getName()) + QLatin1Char('\n');
}

// --- the key element ---

QDomElement PMKey::doSave(QDomDocument *doc, QDomElement *parent)
{
    using namespace pmelement;
    // The tag is the runtime class name, so each subclass key writes its own element name.
    QDomElement e = doc->createElement(QLatin1String(metaObject()->className()));
    e.setAttribute(QStringLiteral("OID"), getOID());
    writeText(e, "Name", getName());
    writeText(e, "Code", getCode());
    writeEncoded(e, "Description", description);
    writeEncoded(e, "Annotation", annotation);
    writeFlag(e, "Primary", primary);
    writeFlag(e, "Unique", unique);
    writeFlag(e, "Foreign", foreign);
    writeText(e, "Match", match);
    // NO ACTION is not written. Because doLoad ignores an absent attribute, a new key loaded from
    // such a file keeps an empty action.
    if (onDelete != QLatin1String("NO ACTION"))
        writeText(e, "OnDelete", onDelete);
    if (onUpdate != QLatin1String("NO ACTION"))
        writeText(e, "OnUpdate", onUpdate);
    writeFlag(e, "Deferrable", deferrable);
    writeFlag(e, "Deferred", deferred);
    // The comment goes in a CDATA section, and doLoad reads it back from there.
    if (!getComment().isEmpty())
        e.appendChild(doc->createCDATASection(getComment()));
    for (MVCModel *m : getRefExpressionColumns())
        static_cast<PMRefExpression *>(m)->doSave(doc, &e);
    writeUses(doc, e, this, getModel(), {"PMRule", "PMReference"});
    keptChildren.write(doc, e);
    parent->appendChild(e);
    return e;
}

bool PMKey::doLoad(QDomElement *element)
{
    // A null or missing element is treated as loaded, with nothing changed.
    if (!element || element->isNull())
        return true;
    using namespace pmelement;
    auto text = [element](const char *name) { return element->attribute(QLatin1String(name)); };
    // Each attribute applies only when present and non-empty, so absent ones keep the current
    // value.
    if (!text("OID").isEmpty())
        setOID(text("OID").toInt());
    if (!text("Name").isEmpty())
        setName(text("Name"));
    if (!text("Code").isEmpty())
        setCode(text("Code"));
    bool on = false;
    // On a fresh key no pairs exist yet, so these setters flag no columns; doPostLoad sets the
    // type again once the pairs are read.
    if (readIntFlag(*element, "Primary", &on))
        setPrimary(on);
    if (readIntFlag(*element, "Unique", &on))
        setUnique(on);
    if (readIntFlag(*element, "Foreign", &on))
        setForeign(on);
    if (!text("Match").isEmpty())
        setMatch(text("Match"));
    if (!text("OnDelete").isEmpty())
        setOnDelete(text("OnDelete"));
    if (!text("OnUpdate").isEmpty())
        setOnUpdate(text("OnUpdate"));
    if (readIntFlag(*element, "Deferrable", &on))
        setDeferrable(on);
    // Any non-empty Deferred value turns it on, unlike Deferrable, which is read as a number.
    if (!text("Deferred").isEmpty())
        setDeferred(true);
    readEncoded(*element, "Description", &description);
    readEncoded(*element, "Annotation", &annotation);
    // Kept elements are cleared, so a repeated load does not write them twice.
    keptChildren.clear();
    const QString comment = readCData(*element);
    if (!comment.isNull())
        setComment(comment);
    for (QDomNode n = element->firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isCDATASection())
            continue;
        if (!n.isElement())
            continue;
        QDomElement child = n.toElement();
        const QString tag = child.tagName();
        // Both spellings of the pair tag are read.
        if (tag == QLatin1String("ColumnRef") || tag == QLatin1String("columnref")) {
            getNewRefExpression()->doLoad(&child);
        } else if (tag == QLatin1String("Uses")) {
            // The Uses are held until doPostLoad, when the objects they name can be found.
            pendingUses.read(child);
        } else {
            // Any other element is kept and written back by doSave.
            keepUnread(&keptChildren, child, getModel());
        }
    }
    return true;
}

void PMKey::doPostLoad(bool pasted)
{
    PMModel *model = getModel();
    // A name that cannot be found only logs a warning. A found column becomes a new pair under its
    // name, and true marks it handled.
    pmelement::bindPending(
        &pendingUses, this, model, pasted,
        [&](const QString &) { pmelement::warnNotFound(model, __FILE__, __LINE__); },
        [this](MVCModel *found) {
            // Older files give the key's columns as uses.
            if (!found->inherits("PMColumn"))
                return false;
            getNewRefExpression()->setChildColumn(found->getName());
            return true;
        });
    // Only keys that are not foreign set their type again and post-load their pairs here. A key
    // with neither flag becomes unique; for example, Primary and Unique both 0 give
    // setUnique(true).
    if (!foreign) {
        if (primary)
            setPrimary(true);
        else
            setUnique(true);
        doPostLoadPairs(pasted);
    }
}

void PMKey::doPostLoadPairs(bool pasted)
{
    for (MVCModel *m : getRefExpressionColumns())
        static_cast<PMRefExpression *>(m)->doPostLoad(pasted);
}

// --- validation ---

void PMKey::getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list)
{
    PMValidationRules::appendValidationRules(PMValidationRules::Key, int(level), list);
}

void PMKey::doValidate(PLWObjectPathItem::enumValueTypes, PLWObjectPathList path)
{
    PMModel *model = getModel();
    if (!model)
        return;
    const QString named = QStringLiteral(" (") + getName() + QLatin1Char(')');
    // An empty level means the rule is off, so that check is skipped.
    auto level = [model](const char *rule) { return model->getValidationPropertyValue(QLatin1String(rule)); };
    auto report = [&](const char *rule, bool withName) {
        const QString text = QLatin1String(rule);
        messageValidate(PLWObjectPathList(path), level(rule), withName ? text + named : text);
    };
    // The name suffix is left off here because the name is empty.
    if (!level("Key name missing").isEmpty() && getName().isEmpty())
        report("Key name missing", false);
    if (!level("Key code missing").isEmpty() && getCode().isEmpty())
        report("Key code missing", true);
    if (!level("Key comment missing").isEmpty() && getComment().isEmpty())
        report("Key comment missing", true);
    if (!level("Key description missing").isEmpty() && description.isEmpty())
        report("Key description missing", true);
    // Duplicates are checked only for a non-empty name or code whose rule is on; a null flag
    // pointer tells getDuplicate to skip that check.
    const bool askName = !getName().isEmpty() && !level("Key name duplicate").isEmpty();
    const bool askCode = !getCode().isEmpty() && !level("Key code duplicate").isEmpty();
    if (askName || askCode) {
        bool nameFlag = false;
        bool codeFlag = false;
        if (model->getDuplicate(this, askName ? &nameFlag : nullptr, askCode ? &codeFlag : nullptr)) {
            if (nameFlag)
                report("Key name duplicate", true);
            if (codeFlag)
                report("Key code duplicate", true);
        }
    }
    // This counts the key's uses of class PMColumn, not its pairs.
    if (!level("Key column missing").isEmpty()
        && getUses(QString(), QString(), QStringLiteral("PMColumn"), -1).empty())
        report("Key column missing", true);
}

