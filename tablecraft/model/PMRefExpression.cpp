/*
 * Keeps one column pair: the child and parent column names, a description, an annotation, and
 * guarded pointers to the two columns it is bound to. The object's name is always recomposed as
 * "child -> parent", whatever name is passed in. doLoad reads the names from either spelling of
 * the tag. doPostLoad then binds the pair to real columns through its key's tables and records the
 * use in both directions. From then on, doUsesApply copies a column's rename into the matching
 * side and doUsesRemove clears a side whose column goes away. doSave writes the pair back as a
 * ColumnRef element.
 */
#include "PMRefExpression.h"

#include "PMHtml.h"

#include "Logger.h"
#include "PMColumn.h"
#include "PMElement.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMReference.h"
#include "PMTableBase.h"
#include "PMValidationRules.h"


PMRefExpression::PMRefExpression(PMKey *key, const char *name)
    : MVCModel(key, name)
{
    // getIcon below only looks up "columnIcon" in the shared pixmap cache and never inserts it
    // itself.
    PMColumn::registerIcons();
    // The name is composed at once, so a new pair is named " -> " while both sides are still
    // empty.
    setName(QString());
}

PMRefExpression::PMRefExpression(PMReference *reference, const char *name)
    : MVCModel(reference, name)
{
    PMColumn::registerIcons();
    setName(QString());
}

PMRefExpression::PMRefExpression(PMReference *reference, const QString &child, const QString &parent, const char *name)
    : PMRefExpression(reference, name)
{
    // The fields are assigned directly, which does not recompose the name, so setName is called
    // again once both are in place.
    childColumn = child;
    parentColumn = parent;
    setName(QString());
}

PMRefExpression::~PMRefExpression() = default;

void PMRefExpression::setName(const QString &)
{
    // Example: child "id" and parent "owner_id" give the name "id -> owner_id".
    MVCModel::setName(childColumn + QStringLiteral(" -> ") + parentColumn);
}

void PMRefExpression::setChildColumn(const QString &name)
{
    // An unchanged name returns early, so no needless rename goes through setName.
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
    // Only the field changes: the object name keeps the old text until a setter or setName
    // recomposes it. Any side other than 0 or 1 is ignored.
    if (side == 0)
        childColumn = name;
    else if (side == 1)
        parentColumn = name;
}

void PMRefExpression::setDescription(const QString &text) { description = text; }
void PMRefExpression::setAnnotation(const QString &text) { annotation = text; }
// Each accessor finds its ancestor by class name and casts the result to that class.
PMReference *PMRefExpression::getReference() { return static_cast<PMReference *>(MVCModel::getParent("PMReference")); }
PMKey *PMRefExpression::getKey() { return static_cast<PMKey *>(MVCModel::getParent("PMKey")); }
const PMModel *PMRefExpression::getModel() { return static_cast<PMModel *>(MVCModel::getParent("PMModel")); }
QString PMRefExpression::getChildColumn() const { return childColumn; }
QString PMRefExpression::getParentColumn() const { return parentColumn; }
// A side above 1 yields an empty string rather than either column.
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
    // An OID below 1 counts as unassigned, so a fresh one is taken from the owner's counter before
    // writing. With no owner, the OID is written as it stands.
    if (getOID() < 1) {
        if (MVCModel *owner = MVCModel::getParent())
            setOID(owner->getNextOID(true));
    }
    QDomElement e = doc->createElement(QStringLiteral("ColumnRef"));
    e.setAttribute(QStringLiteral("OID"), getOID());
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
    // A null element counts as a successful load that reads nothing.
    if (!element || element->isNull())
        return true;
    // "ColumnRef" uses capitalised attribute names and "columnref" lowercase ones. Any other tag
    // leaves the names as they are but still reads the OID, the counter and the texts.
    if (element->tagName() == QLatin1String("ColumnRef")) {
        setChildColumn(element->attribute(QStringLiteral("Child")));
        setParentColumn(element->attribute(QStringLiteral("Parent")));
    } else if (element->tagName() == QLatin1String("columnref")) {
        setChildColumn(element->attribute(QStringLiteral("child")));
        setParentColumn(element->attribute(QStringLiteral("parent")));
    }
    // Without an OID attribute the pair takes the owner's next OID, so it is never left without
    // one when it has an owner.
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
    // Warnings go only to the model's log; with no model they are dropped.
    PMModel *model = static_cast<PMModel *>(MVCModel::getParent("PMModel"));
    auto warn = [model](int line, const QString &text) {
        if (model)
            model->log()->warning(QStringLiteral("%1:%2 %3").arg(QLatin1String(__FILE__)).arg(line).arg(text));
    };
    // Only a damaged file or paste gets here without a key or a second
    // time: the pair is skipped.
    if (!key) {
        warn(__LINE__, QStringLiteral("PMRefExpression::doPostLoad0 pkey: column pair (%1) belongs to no key").arg(getName()));
        return;
    }
    // A non-empty uses list means the pair is bound already. Binding again would add a second
    // entry for each column.
    if (!getUsesList().empty()) {
        warn(__LINE__, QStringLiteral("PMRefExpression::doPostLoad1 listUses.empty(): column pair (%1) of key (%2) is bound already (%3)")
                           .arg(getName(), key->getName())
                           .arg(getUsesList().size()));
        return;
    }
    // A key that is not foreign binds only side 0, its own table's column; a foreign key also
    // binds side 1 in the referenced table.
    const int sides = key->getForeign() ? 2 : 1;
    for (int side = 0; side < sides; ++side) {
        PMTableBase *table = key->getTableObject(uchar(side));
        // A side without a table is skipped with no warning, whereas a missing column is reported.
        if (!table)
            continue;
        const QString name = getColumn(uchar(side));
        if (PMColumn *column = table->getColumn(name))
            bindColumn(uchar(side), column);
        else
            warn(__LINE__, QStringLiteral("Unable to find column (%1) in table (%2)) ").arg(name, table->getName()));
    }
}

void PMRefExpression::bindColumn(unsigned char side, PMColumn *column)
{
    // A side above 1 or a null column changes nothing, so the uses list and the bound slots stay
    // in step.
    if (side > 1 || !column)
        return;
    MVCModel::doUsesAdd(column);
    column->doUsedByAdd(this);
    // The side is recorded so that doUsesApply can tell which name to update, even when both
    // tables are the same.
    bound[side] = column;
}

void PMRefExpression::bindColumn(unsigned char side, PMTableBase *table, const QString &name)
{
    // The table must not be null, since it is used before any check.
    if (PMColumn *column = table->getColumn(name)) {
        bindColumn(side, column);
        return;
    }
    // The warning needs the table's model; without one a missing column passes silently.
    if (PMModel *model = table->getModel())
        model->log()->warning(QStringLiteral("[%1][%2] Could not find column %3 in table %4")
                                  .arg(QLatin1String(__FILE__))
                                  .arg(__LINE__)
                                  .arg(name, table->getName()));
}

// The QPointer reads null once the column is destroyed, so a deleted column comes back as null.
MVCModel *PMRefExpression::getBoundColumn(unsigned char side) const { return side <= 1 ? bound[side].data() : nullptr; }

void PMRefExpression::doUsesRemove(MVCModel *used)
{
    // The base list is updated first; then any side still pointing at that object is cleared, so a
    // later apply cannot match it.
    MVCModel::doUsesRemove(used);
    for (QPointer<MVCModel> &side : bound) {
        if (side.data() == used)
            side = nullptr;
    }
}

void PMRefExpression::doUsesApply(MVCModel *used)
{
    // An object that is not a column is logged and leaves both names untouched.
    if (!used || !used->inherits("PMColumn")) {
        if (PMModel *model = static_cast<PMModel *>(MVCModel::getParent("PMModel")))
            model->log()->warning(QStringLiteral("%1:%2 PMRefExpression not using PMColumn: object name (%3) type(%4) ")
                                      .arg(QLatin1String(__FILE__))
                                      .arg(__LINE__)
                                      .arg(used ? used->getName() : QString(),
                                           used ? QLatin1String(used->metaObject()->className()) : QString()));
        return;
    }
    // The side the column was bound as; a column bound by other means
    // follows from its table (never from its place in the uses list).
    int side = -1;
    // Example: a column bound as side 1 and renamed from "id" to "key_id" sets the parent column,
    // and the pair's name becomes "child -> key_id".
    if (bound[0].data() == used)
        side = 0;
    else if (bound[1].data() == used)
        side = 1;
    if (side < 0) {
        PMKey *key = getKey();
        PMTableBase *child = key ? key->getChildTableObject() : nullptr;
        PMTableBase *parent = key ? key->getParentTableObject() : nullptr;
        const MVCModel *owner = used->getParent("PMTableBase");
        // When the child and parent tables are the same, or both are missing, the table cannot
        // tell the sides apart. The column then stays at -1 and no name changes.
        if (child != parent)
            side = owner == child ? 0 : (owner == parent ? 1 : -1);
    }
    if (side == 0)
        setChildColumn(used->getName());
    else if (side == 1)
        setParentColumn(used->getName());
}

QString PMRefExpression::getExportDescription(MVCExportHTML *, bool)
{
    // The description goes through pmhtml::notes and both column names are escaped, giving an
    // expression such as "a = b".
    return QStringLiteral("<B>Description</B>\n<BR><BR>\n") + pmhtml::notes(description)
           + QStringLiteral("<BR><BR>\n<B>Expression</B><BR><BR>\n") + pmhtml::escape(childColumn) + QStringLiteral(" = ")
           + pmhtml::escape(parentColumn) + QLatin1Char('\n');
}

void PMRefExpression::getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list)
{
    PMValidationRules::appendValidationRules(PMValidationRules::RefExpression, int(level), list);
}

void PMRefExpression::doValidate(PLWObjectPathItem::enumValueTypes, PLWObjectPathList path)
{
    // Keys do not validate their pairs: only a line's own pairs are.
    PMReference *reference = getReference();
    // The model is reached only through an owning reference line; without one, a null model is
    // what reportRule receives.
    PMModel *model = reference ? static_cast<PMModel *>(reference->getModel()) : nullptr;
    // Each side is checked only for an empty name, not for whether such a column exists.
    pmelement::reportRule(model, this, path, "Reference Expression child column missing", childColumn.isEmpty());
    pmelement::reportRule(model, this, path, "Reference Expression parent column missing", parentColumn.isEmpty());
}
