// References and inheritance lines to and from the logical model: the
// five cases of a relationship's keys, including the associative table of
// a many-to-many relationship.

#include "PMColumn.h"
#include "PMIndex.h"
#include "PMInherit.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMTableNormal.h"

#include "DHandle.h"
#include "LMAttribute.h"
#include "LMEntityAssociative.h"
#include "LMEntityNormal.h"
#include "LMIdentifier.h"
#include "LMInheritanceLink.h"
#include "LMRelationship.h"
#include "Logger.h"

#include <QHash>

#include <iterator>

namespace {

// Spaces become underscores and every other character is kept, so "order line" becomes
// "order_line".
QString pmrefName(const QString &name)
{
    QString out = name;
    out.replace(QLatin1Char(' '), QLatin1Char('_'));
    return out;
}

// The settings every converted line of the logical model gets.
void pmrefLineSettings(LMLineBase *line)
{
    // The cardinality texts are fixed here whatever arrow flags the line carries: "0,n" at end 0
    // and "0,1" at end 1. Both role kinds are reset to 0.
    line->setShowCardinalities(true);
    line->setNameDisplay(2);
    line->setRoleDisplay(2);
    line->setRoleKind(0, 0);
    line->setRoleKind(1, 0);
    line->setCardinality(0, QStringLiteral("0,n"));
    line->setCardinality(1, QStringLiteral("0,1"));
}

// The child column names a relationship carries for the parent's
// attributes: an attribute of the relationship that uses one of them.
QHash<MVCModel *, QString> pmrefCarriedNames(LMRelationship *relationship)
{
    // Each attribute of the relationship maps every LMAttribute it uses to its own underscored
    // name. If two of its attributes use the same one, the later insert wins.
    QHash<MVCModel *, QString> names;
    for (LMAttribute *own : relationship->getAttributes())
        for (MVCModel *used : own->getUses(QString(), QString(), QStringLiteral("LMAttribute"), 0))
            names.insert(used, pmrefName(own->getName()));
    return names;
}

// The identifier's attributes pasted into table as new columns, each named
// as the relationship carries it when it does.
void pmrefPaste(PMTableNormal *table, LMIdentifier *identifier, bool mandatory, const QHash<MVCModel *, QString> &carried,
                LMRelationship *relationship)
{
    // A null identifier pastes nothing, so the table keeps its columns unchanged.
    if (!identifier)
        return;
    for (LMAttribute *attribute : identifier->getAttributes()) {
        // A column that cannot be made is skipped, so the table can receive fewer columns than the
        // identifier has attributes.
        PMColumn *column = table->getNewColumn();
        if (!column)
            continue;
        column->doPaste(attribute, mandatory, true);
        // An attribute the relationship does not carry keeps the name and code that doPaste gave
        // it.
        if (!carried.contains(attribute))
            continue;
        column->setName(carried.value(attribute));
        // The code comes from the relationship attribute whose underscored name equals the carried
        // name. When several match, the last one wins.
        for (LMAttribute *own : relationship->getAttributes())
            if (pmrefName(own->getName()) == carried.value(attribute))
                column->setCode(own->getCode());
    }
}

// QRect's right and bottom are left+width-1 and top+height-1. For example, left 0 and width 100
// give right 99 and a centre x of 49.
QPoint pmrefCentre(PMTableBase *table)
{
    const QRect r = table->boundingRect().toRect();
    return QPoint((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
}

} // namespace

// The relationship is kept in logicalRelationship for the later steps. The name is underscored
// after DLine::doLoad has copied the line data, and a missing code becomes the upper-cased name,
// e.g. "has_items" gives "HAS_ITEMS". Always returns true.
bool PMReference::doLoad(LMRelationship *relationship)
{
    logicalRelationship = relationship;
    DLine::doLoad(static_cast<DLine *>(relationship));
    setDescription(relationship->getDescription());
    setAnnotation(relationship->getAnnotation());
    setName(pmrefName(getName()));
    if (getCode().isEmpty())
        setCode(getName().toUpper());
    return true;
}

// Builds the physical keys once both tables exist. By default a is the child entity and b the
// parent, with e=0 and o=1 as the ends tested for Many. The dependent end, the two Many flags and
// the copy-all flag then pick one of five cases; if none matches, nothing is built.
void PMReference::doPostLoad(LMRelationship *r)
{
    if (!r)
        return;
    auto *model = static_cast<PMModel *>(getModel());
    LMEntityBase *a = r->getChildEntity();
    LMEntityBase *b = r->getParentEntity();
    int e = 0;
    int o = 1;
    // When only end 0 is dominant, the line is flipped and the entities swapped. b, whose
    // identifier feeds every foreign key, is then the dominant entity, and e and o change places.
    if (r->getDominant(0) && !r->getDominant(1)) {
        slotFlip();
        std::swap(a, b);
        e = 1;
        o = 0;
    }
    auto *bNormal = qobject_cast<LMEntityNormal *>(b);
    auto *aNormal = qobject_cast<LMEntityNormal *>(a);
    // b must be a normal entity and a must be normal or associative; otherwise no key is built.
    if (!a || !bNormal || !(aNormal || qobject_cast<LMEntityAssociative *>(a)))
        return;
    auto *child = qobject_cast<PMTableNormal *>(getChildTableObject());
    auto *parent = qobject_cast<PMTableNormal *>(getParentTableObject());
    if (!child || !parent)
        return;
    // For a table related to itself, the one-to-many cases paste no columns, and foreignFromParent
    // binds the key with its second argument false.
    const bool self = child == parent;
    LMIdentifier *ib = b->getIdentifier(true);
    LMIdentifier *ia = a->getIdentifier(true);
    const auto many = [&](int end) { return (r->getArrowFlags(DLine::enumEOL(end)) & DLine::Many) != 0; };
    const int dependent = r->getDependentEnd();
    const bool g = r->getCopyAll();
    // A self relationship gets an empty map, so no pasted column or index column is renamed.
    const QHash<MVCModel *, QString> carried = self ? QHash<MVCModel *, QString>() : pmrefCarriedNames(r);
    auto where = [](int line) { return QStringLiteral("[%1][%2] ").arg(QLatin1String(__FILE__)).arg(line); };
    // Makes the child's foreign key named after this reference and binds it to the parent's
    // identifier. With withIndex, it also makes an index and renames its columns by position: the
    // i-th index column takes the carried name of the i-th identifier attribute, stopping at the
    // shorter list.
    auto foreignFromParent = [&](bool withIndex) {
        PMKey *key = child->getNewKey(getName(), PMTableBase::KeyForeign, this);
        // The key is requested before ib is checked, so without an identifier the key stays
        // unbound and only a warning is logged.
        if (!ib) {
            model->log()->warning(where(__LINE__) + QStringLiteral("Entity (%1) doesnt have an identifier").arg(b->getName()));
            return;
        }
        if (!key)
            return;
        if (self)
            key->doPostLoad(ib, false, r);
        else
            key->doPostLoad(ib, true, r);
        PMIndex *index = withIndex ? child->getNewIndex(ib) : nullptr;
        if (index && !carried.isEmpty()) {
            const QList<LMAttribute *> attributes = ib->getAttributes();
            const MVCModelList columns = index->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1);
            for (qsizetype i = 0; i < attributes.size() && i < qsizetype(columns.size()); ++i)
                if (carried.contains(attributes.at(i)))
                    (*std::next(columns.begin(), i))->setName(carried.value(attributes.at(i)));
        }
    };

    // The branches are tested in order. For example, e Many, o not Many, e not the dependent end
    // and copy-all off give one-to-many. Whenever copy-all is on, none of the first four branches
    // can match, so the last one runs.
    if (dependent != e && many(e) && !many(o) && !g) {
        // One to many.
        if (!self)
            pmrefPaste(child, ib, false, carried, r);
        foreignFromParent(true);
    } else if (dependent == e && many(e) && !many(o) && !g) {
        // Identifying one to many: the parent's identifier joins the child's
        // primary (else unique) key.
        if (!self)
            pmrefPaste(child, ib, true, carried, r);
        // Reuses the primary key, else the unique key, else makes a new primary key named after
        // the table plus "_pk". For example, table "item" gives "item_pk".
        PMKey *primary = child->getKey(PMTableBase::KeyPrimary);
        PMKey *unique = primary ? nullptr : child->getKey(PMTableBase::KeyUnique);
        PMKey *key = primary ? primary : unique;
        const bool made = !key;
        if (made)
            key = child->getNewKey(child->getName() + QStringLiteral("_pk"), PMTableBase::KeyPrimary, nullptr);
        if (key) {
            if (!self)
                key->doPostLoad(ib, true, r);
            // A reused unique key stays unique, while a reused or newly made key is marked
            // primary.
            if (primary || made)
                key->setPrimary(true);
            else
                key->setUnique(true);
        }
        // Unlike the non-identifying case, this foreign key gets no index.
        foreignFromParent(false);
    } else if (dependent != e && many(e) && many(o) && !g) {
        // Many to many: an associative table between the two.
        const QPoint c1 = pmrefCentre(child);
        const QPoint c2 = pmrefCentre(parent);
        // The midpoint of the two centres. For example, (10,40) and (110,0) give (60,20).
        const QPoint m(qMin(c1.x(), c2.x()) + (qMax(c1.x(), c2.x()) - qMin(c1.x(), c2.x())) / 2,
                       qMin(c1.y(), c2.y()) + (qMax(c1.y(), c2.y()) - qMin(c1.y(), c2.y())) / 2);
        PMTableNormal *t = model->getNewTable(m);
        if (!t)
            return;
        // The table takes the relationship's name, or else the child's and parent's names joined.
        // For example, "order" and "product" give "orderproduct".
        const QString tName = r->getName().isEmpty() ? pmrefName(child->getName()) + pmrefName(parent->getName())
                                                     : pmrefName(r->getName());
        t->setName(tName);
        t->setCode(tName.toUpper());
        // A 50 by 50 box around m, from m-25 to m+24 inclusive.
        t->setGeometry(QRect(QPoint(m.x() - 25, m.y() - 25), QPoint(m.x() + 24, m.y() + 24)));
        // A nameless relationship's two references and keys are named
        // after the table, as statements need names.
        if (getName().isEmpty()) {
            setName(tName + QStringLiteral("1"));
            setCode(getName().toUpper());
        }
        // An associative entity adds no columns of its own; the parent's identifier is always
        // pasted.
        if (aNormal)
            t->doPaste(ia, true, true);
        t->doPaste(ib, true, true);
        // Each name returned by getColumnNames(0) becomes one pair of the primary key. A name with
        // no matching column still gets a pair, but that pair is left unlinked and logged.
        if (PMKey *pk = t->getNewKey(tName + QStringLiteral("_pk"), PMTableBase::KeyPrimary, nullptr)) {
            for (const QString &column : t->getColumnNames(0)) {
                PMRefExpression *pair = pk->getNewRefExpression();
                pair->setChildColumn(column);
                if (PMColumn *own = t->getColumn(column)) {
                    pair->doUsesAdd(own);
                    own->doUsedByAdd(pair);
                } else {
                    model->log()->warning(where(__LINE__)
                                          + QStringLiteral("Unable to find child column (%1) in table (%2) for key (%3)")
                                                .arg(column, t->getName(), getName()));
                }
            }
            pk->setPrimary(true);
        }
        static_cast<PMTableBase *>(t)->doLoad(r);
        // A second reference runs from the new table to the child, named after the table plus "2".
        // Its foreign key is bound to a's identifier with no relationship, so nothing is renamed.
        if (PMReference *second = model->getNewReference(m)) {
            second->setName(tName + QStringLiteral("2"));
            second->doSetUp(t, child);
            if (PMKey *key = t->getNewKey(second->getName(), PMTableBase::KeyForeign, second))
                key->doPostLoad(ia, true, nullptr);
        }
        // Removes the first segment until only two points remain, so the line is straight before
        // it is reattached.
        while (points.size() > 2) {
            setCurrentSegment(0);
            segmentRemove();
        }
        // Unglues both ends from their old tables before doSetUp reattaches this reference from
        // the associative table to the parent.
        auto loosen = [](DHandle *h) {
            DHandle *sink = h ? h->getGluedTo() : nullptr;
            if (DObject *shape = sink ? sink->getParent() : nullptr)
                shape->unglue(h, sink);
        };
        loosen(getHandleBegin());
        loosen(getHandleEnd());
        doSetUp(t, parent);
        // This reference's own foreign key lives in the associative table and points at the
        // parent's identifier.
        if (PMKey *key = t->getNewKey(getName(), PMTableBase::KeyForeign, this))
            key->doPostLoad(ib, true, nullptr);
    } else if (dependent != e && !many(e) && !many(o) && !g) {
        // One to one.
        PMKey *key = child->getNewKey(getName(), PMTableBase::KeyForeign, this);
        // Here pmrefPaste runs even for a self relationship, with the empty carried map.
        pmrefPaste(child, ib, false, carried, r);
        if (key)
            key->doPostLoad(ib, true, r);
    } else if (g) {
        // The child takes every attribute of the parent.
        PMKey *key = child->getNewKey(getName(), PMTableBase::KeyForeign, this);
        // The child takes the whole parent entity. The key is bound with a null relationship, so
        // no carried names apply.
        child->doPaste(bNormal);
        if (key)
            key->doPostLoad(ib, true, nullptr);
    }
}

// Writes this reference back into a logical relationship: line data, two role handles, texts,
// arrows, fixed line settings, and the attributes that need recording.
bool PMReference::doSave(LMRelationship *r)
{
    // The key and child table are read before DLine::doSave runs on r.
    PMKey *key = getKey();
    PMTableBase *child = getChildTableObject();
    logicalRelationship = r;
    DLine::doSave(static_cast<DLine *>(r));
    // Role handles that follow the line's ends.
    auto role = [&](const char *name, DHandle *end) {
        if (!end)
            return;
        // Each role handle is placed at offset (10,10) from its end, parented to r, and takes r's
        // next OID.
        auto *h = new DHandle(r, r->getModel(), end, QPoint(10, 10), name, DHandle::Intermediate);
        h->setOID(r->getNextOID(true));
    };
    role("BeginRole", r->getHandleBegin());
    role("EndRole", r->getHandleEnd());
    r->setDescription(getDescription());
    r->setAnnotation(getAnnotation());
    r->setArrowType(DLine::Begin, DLine::Composed);
    r->setArrowType(DLine::End, DLine::Composed);
    pmrefLineSettings(r);
    // The child end is the many end ("0,n"), the parent end the one end.
    r->setArrowFlag(DLine::Begin, DLine::Many);
    r->setClearArrowFlag(DLine::End, DLine::Many);
    PMTableBase *parent = getParentTableObject();
    // For a self reference, every pair's child column found in the table is saved as a new
    // attribute of the relationship.
    if (key && child && child == parent) {
        for (MVCModel *m : key->getRefExpressionColumns()) {
            auto *pair = static_cast<PMRefExpression *>(m);
            if (PMColumn *column = child->getColumn(pair->getChildColumn()))
                column->doSave(r->getNewAttribute());
        }
    } else if (key && child && parent) {
        // A foreign key inside the child's primary key identifies the
        // child: the child end is dependent.
        PMKey *primary = child->getKey(PMTableBase::KeyPrimary);
        const QStringList primaryColumns = primary ? primary->getColumnNames() : QStringList();
        // Starts true only with a primary key and at least one pair, and each pair must keep its
        // child column inside the primary key. For example, pair columns a,b with primary a,b,c
        // count as identifying; if b is not primary, they do not.
        bool identifying = primary && !key->getRefExpressionColumns().empty();
        // A column named otherwise than the parent's goes with the
        // relationship, which names the parent's attribute it stands for.
        auto *model = static_cast<PMModel *>(getModel());
        for (MVCModel *m : key->getRefExpressionColumns()) {
            auto *pair = static_cast<PMRefExpression *>(m);
            identifying = identifying && primaryColumns.contains(pair->getChildColumn());
            PMColumn *column = child->getColumn(pair->getChildColumn());
            PMColumn *parentColumn = parent->getColumn(pair->getParentColumn());
            // Only a child column whose name differs from its parent column becomes an attribute.
            if (!column || !parentColumn || column->getName() == parentColumn->getName())
                continue;
            LMAttribute *carried = r->getNewAttribute();
            column->doSave(carried);
            // The use is left pending by name and path. Once resolved, pmrefCarriedNames reads it
            // back through getUses on the next load.
            carried->addPendingUse(QStringLiteral("LMAttribute"), parentColumn->getName(), parentColumn->getPathString(model));
        }
        if (identifying)
            r->setDependentEnd(0);
    }
    return true;
}

// The same line settings as a reference, without role handles or attributes. Always returns true.
bool PMInherit::doSave(LMInheritanceLink *link)
{
    DLine::doSave(static_cast<DLine *>(link));
    link->setDescription(getDescription());
    link->setAnnotation(getAnnotation());
    link->setArrowType(DLine::Begin, DLine::Composed);
    link->setArrowType(DLine::End, DLine::Composed);
    pmrefLineSettings(link);
    return true;
}
