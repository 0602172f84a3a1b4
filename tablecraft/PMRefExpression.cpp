/*
 * Holds one column pair of a key as a child column name and a parent column name, and names itself
 * "child -> parent". The named setters recompose that name on a change, but setColumn does not.
 * The pair is saved as a ColumnRef element with OID, NextOID and encoded texts, and is loaded from
 * either the ColumnRef or the lowercase columnref spelling. After loading, doPostLoad resolves the
 * names to PMColumn objects in the key's tables and links both ways. doUsesApply goes the other
 * way: it writes a bound column's name into the side that column belongs to.
 */
#include "PMRefExpression.h"

#include "Logger.h"
#include "PMColumn.h"
#include "PMElement.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMTableBase.h"

#include "PMKinds.h"

PMRefExpression::PMRefExpression(PMKey *key, const char *name)
    : MVCModel(key, name)
{
    // getIcon reads "columnIcon" from the cache, so the column icons must be registered first.
    PMColumn::registerIcons();
    // The starting name is composed from two empty names, giving " -> ".
    setName(QString());
}

PMRefExpression::~PMRefExpression() = default;

void PMRefExpression::setName(const QString &)
{
    // The argument is ignored. For example, child "id" and parent "owner_id" give "id ->
    // owner_id".
    MVCModel::setName(childColumn + QStringLiteral(" -> ") + parentColumn);
}

void PMRefExpression::setChildColumn(const QString &name)
{
    if (name == childColumn)
        return;
    childColumn = name;
    setName(QString());
}

void PMRefExpression::setParentColumn(const QString &name)
{
    if (name == parentColumn)
        return;
    parentColumn = name;
    setName(QString());
}

void PMRefExpression::setColumn(unsigned char side, const QString &name)
{
    // Sides other than 0 and 1 are ignored, and getName keeps the old pair until a named setter
    // runs.
    if (side == 0)
        childColumn = name;
    else if (side == 1)
        parentColumn = name;
}

void PMRefExpression::setDescription(const QString &text) { description = text; }
void PMRefExpression::setAnnotation(const QString &text) { annotation = text; }
PMReference *PMRefExpression::getReference() { return pmkinds::downcast<PMReference>(MVCModel::getParent("PMReference")); }
PMKey *PMRefExpression::getKey() { return static_cast<PMKey *>(MVCModel::getParent("PMKey")); }
const PMModel *PMRefExpression::getModel() { return static_cast<PMModel *>(MVCModel::getParent("PMModel")); }
QString PMRefExpression::getChildColumn() const { return childColumn; }
QString PMRefExpression::getParentColumn() const { return parentColumn; }
QString PMRefExpression::getColumn(unsigned char side) const { return side == 0 ? childColumn : (side == 1 ? parentColumn : QString()); }
QString PMRefExpression::getDescription() { return description; }
QString PMRefExpression::getAnnotation() { return annotation; }

QPixmap PMRefExpression::getIcon() const
{
    const QPixmap *icon = MVCModel::getPixmapFromCache(QStringLiteral("columnIcon"));
    return icon ? *icon : QPixmap();
}

QDomElement PMRefExpression::doSave(QDomDocument *doc, QDomElement *parent)
{
    // An OID below 1 counts as unassigned, so the next one is drawn from the parent. Without a
    // parent, the current OID is saved as it is.
    if (getOID() < 1) {
        if (MVCModel *owner = MVCModel::getParent())
            setOID(owner->getNextOID(true));
    }
    QDomElement e = doc->createElement(QStringLiteral("ColumnRef"));
    e.setAttribute(QStringLiteral("OID"), getOID());
    // The counter is saved so OIDs resume from it after loading.
    e.setAttribute(QStringLiteral("NextOID"), getNextOIDCounter());
    pmelement::writeEncoded(e, "Description", description);
    pmelement::writeEncoded(e, "Annotation", annotation);
    pmelement::writeText(e, "Child", childColumn);
    pmelement::writeText(e, "Parent", parentColumn);
    parent->appendChild(e);
    return e;
}

bool PMRefExpression::doLoad(QDomElement *element)
{
    // A null element still counts as a successful load.
    if (!element || element->isNull())
        return true;
    // Both tag spellings are accepted. Their setters recompose the name. Any other tag leaves the
    // columns as they were, but the OID and the texts are still read.
    if (element->tagName() == QLatin1String("ColumnRef")) {
        setChildColumn(element->attribute(QStringLiteral("Child")));
        setParentColumn(element->attribute(QStringLiteral("Parent")));
    } else if (element->tagName() == QLatin1String("columnref")) {
        setChildColumn(element->attribute(QStringLiteral("child")));
        setParentColumn(element->attribute(QStringLiteral("parent")));
    }
    if (element->hasAttribute(QStringLiteral("OID")))
        setOID(element->attribute(QStringLiteral("OID")).toInt());
    else if (MVCModel *owner = MVCModel::getParent())
        setOID(owner->getNextOID(true));
    if (element->hasAttribute(QStringLiteral("NextOID")))
        setNextOID(element->attribute(QStringLiteral("NextOID")).toInt());
    pmelement::readEncoded(*element, "Description", &description);
    pmelement::readEncoded(*element, "Annotation", &annotation);
    return true;
}

void PMRefExpression::doPostLoad(bool)
{
    PMKey *key = getKey();
    PMModel *model = static_cast<PMModel *>(MVCModel::getParent("PMModel"));
    // Without a key there is no table to look columns up in, so a warning is logged and nothing is
    // bound.
    if (!key) {
        if (model)
            model->log()->warning(QStringLiteral("%1:%2 column pair %3 belongs to no key")
                                      .arg(QLatin1String(__FILE__))
                                      .arg(__LINE__)
                                      .arg(getName()));
        return;
    }
    // Bound already (a second pass): the links stand.
    if (!getUsesList().empty())
        return;
    // A foreign key binds side 0 (child) and side 1 (parent); any other key binds only the child
    // side.
    const int sides = key->getForeign() ? 2 : 1;
    for (int side = 0; side < sides; ++side) {
        PMTableBase *table = key->getTableObject(uchar(side));
        // A missing table is skipped silently, while a missing column is logged.
        if (!table)
            continue;
        const QString name = getColumn(uchar(side));
        if (PMColumn *column = table->getColumn(name)) {
            // The link is recorded in both directions, so the column knows it is used by this
            // pair.
            MVCModel::doUsesAdd(column);
            column->doUsedByAdd(this);
        } else if (model) {
            model->log()->warning(QStringLiteral("%1:%2 Unable to find column (%3) in table (%4)) ")
                                      .arg(QLatin1String(__FILE__))
                                      .arg(__LINE__)
                                      .arg(name, table->getName()));
        }
    }
}

void PMRefExpression::doUsesApply(MVCModel *used)
{
    // Anything that is not a column is logged and ignored.
    if (!used || !used->inherits("PMColumn")) {
        if (PMModel *model = static_cast<PMModel *>(MVCModel::getParent("PMModel")))
            model->log()->warning(QStringLiteral("%1:%2 PMRefExpression not using PMColumn: object name (%3) type(%4) ")
                                      .arg(QLatin1String(__FILE__))
                                      .arg(__LINE__)
                                      .arg(used ? used->getName() : QString(),
                                           used ? QLatin1String(used->metaObject()->className()) : QString()));
        return;
    }
    // The side follows from the column's table; for a key on its own
    // table, from the order of the bindings (child first).
    PMKey *key = getKey();
    PMTableBase *child = key ? key->getChildTableObject() : nullptr;
    PMTableBase *parent = key ? key->getParentTableObject() : nullptr;
    const MVCModel *owner = used->getParent("PMTableBase");
    int side = -1;
    // When the key's two tables differ, the side comes from the table that owns the column. A
    // column in neither table gives -1.
    if (child != parent)
        side = owner == child ? 0 : (owner == parent ? 1 : -1);
    if (side < 0) {
        // This covers the same table on both sides, or no key. The position in the uses list
        // decides: the first entry is the child and the second the parent. For example, with uses
        // [a, b] and used b, at becomes 1 and side becomes 1. A third entry is never reached, so
        // its side stays -1 and nothing is set.
        int at = 0;
        for (MVCModel *entry : getUsesList()) {
            if (entry == used) {
                side = at;
                break;
            }
            if (++at > 1)
                break;
        }
    }
    if (side == 0)
        setChildColumn(used->getName());
    else if (side == 1)
        setParentColumn(used->getName());
}
