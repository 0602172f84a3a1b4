/*
 * Builds a shop model through the model's factories, so each object is created by the model, then
 * sets names, notes and data fields on it. Uses are wired by hand on both sides, and lines are
 * glued between entities, so every kind of link appears in the model. entity and attribute wrap
 * the factories, and link moves and glues a line's two handles.
 */
#pragma once
// A logical model with one object of every class, every field set, and the
// helpers that draw lines between entities.
#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMDomain.h"
#include "LMEntityAssociative.h"
#include "LMEntityNormal.h"
#include "LMIdentifier.h"
#include "LMInheritanceLink.h"
#include "LMModel.h"
#include "LMRelationship.h"
#include "LMRule.h"

#include "DHandle.h"

namespace lmfixtures {

inline LMEntityNormal *entity(LMModel *model, const QString &name, const QRect &r)
{
    // The factory places the entity at the rectangle's top-left corner, and setGeometry then gives
    // it the full size.
    LMEntityNormal *e = model->getNewEntity(r.topLeft());
    e->setGeometry(r);
    e->setName(name);
    return e;
}

template <class Owner> LMAttribute *attribute(Owner *owner, const QString &name, const QString &type)
{
    // Owner is any class with getNewAttribute; fill uses it with entities and with a relationship.
    LMAttribute *a = owner->getNewAttribute();
    a->setName(name);
    a->setDataType(type);
    return a;
}

// A line of the model from the centre of child to the centre of parent,
// both ends glued.
template <class Line> Line *link(Line *line, LMEntityBase *child, LMEntityBase *parent)
{
    const QPoint from = child->getGeometry().center().toPoint();
    const QPoint to = parent->getGeometry().center().toPoint();
    // moveHandleBy takes an offset, so each handle moves by the distance from where it is to its
    // target centre. For example, Order's rectangle (10,10,120,80) has centre (70,50), so an end
    // handle sitting at (0,0) would move by (70,50).
    line->moveHandleBy(line->getHandleBegin(), from - line->getHandleBegin()->getPoint());
    line->moveHandleBy(line->getHandleEnd(), to - line->getHandleEnd()->getPoint());
    // Gluing comes after the move, so both handles are attached at the entities' centres: the
    // begin end to the child and the end end to the parent.
    child->glue(line->getHandleBegin());
    parent->glue(line->getHandleEnd());
    return line;
}

inline void fill(LMModel *m)
{
    m->setName(QStringLiteral("Shop"));
    m->setAuthor(QStringLiteral("Ada"));
    m->setComment(QStringLiteral("the shop"));
    m->setDescription(QStringLiteral("All of the shop"));
    m->setAnnotation(QStringLiteral("draft"));

    LMRule *rule = m->getNewRule();
    rule->setName(QStringLiteral("positive"));
    rule->setCode(QStringLiteral("POS"));
    rule->setRuleType(3);
    rule->setExpressionClient(QStringLiteral("qty > 0"));
    rule->setExpressionServer(QStringLiteral("qty > 0 AND qty < 1000"));
    rule->setDescription(QStringLiteral("no empty lines"));

    LMDomain *money = m->getNewDomain();
    money->setName(QStringLiteral("money"));
    money->setDataType(QStringLiteral("DECIMAL"));
    money->setLength(QStringLiteral("10"));
    money->setScale(QStringLiteral("2"));
    money->setMinimum(QStringLiteral("0"));
    money->setValues({QStringLiteral("1"), QStringLiteral("2")});
    money->setAnnotation(QStringLiteral("euros"));

    LMDataItem *price = m->getNewDataItem();
    price->setName(QStringLiteral("price"));
    price->setDefault(QStringLiteral("0"));
    price->setForceUpperCase(true);
    price->setServerCheck(QStringLiteral("price >= 0"));
    price->setServerCheckName(QStringLiteral("price_ck"));
    // Each use is added on both sides, as resolvePendingUses does after a load, so this hand-built
    // model has the same links a reloaded one would have.
    price->doUsesAdd(money);
    money->doUsedByAdd(price);

    LMEntityNormal *order = entity(m, QStringLiteral("Order"), QRect(10, 10, 120, 80));
    order->setCode(QStringLiteral("ORD"));
    order->setDescription(QStringLiteral("an order"));
    LMAttribute *id = attribute(order, QStringLiteral("order id"), QStringLiteral("INTEGER"));
    id->setMandatory(true);
    id->setPrimaryKey(true);
    attribute(order, QStringLiteral("placed"), QStringLiteral("DATE"))->setFormat(QStringLiteral("yyyy-mm-dd"));
    LMIdentifier *pk = order->getNewIdentifier();
    pk->setName(QStringLiteral("order pk"));
    pk->setPrimary(true);
    pk->doUsesAdd(id);
    id->doUsedByAdd(pk);
    order->doUsesAdd(rule);
    rule->doUsedByAdd(order);

    LMEntityNormal *line = entity(m, QStringLiteral("Line"), QRect(300, 10, 120, 80));
    LMAttribute *amount = attribute(line, QStringLiteral("amount"), QString());
    amount->doUsesAdd(price);
    price->doUsedByAdd(amount);
    amount->doUsesAdd(rule);
    rule->doUsedByAdd(amount);

    LMEntityAssociative *assoc = m->getNewEntityAssociative(QPoint(10, 300));
    assoc->setGeometry(QRect(10, 300, 80, 50));
    assoc->setName(QStringLiteral("Delivery"));
    assoc->setGenerate(false);

    LMRelationship *r = link(m->getNewRelationship(QPoint(0, 0)), line, order);
    r->setName(QStringLiteral("order lines"));
    // Many at the begin end puts the many side of the relationship on Line, the child entity.
    r->setArrowFlag(DLine::Begin, DLine::Many);
    r->setShowCardinalities(true);
    r->setNameDisplay(2);
    r->setRoleDisplay(2);
    r->setRoleKind(DLine::Begin, 1);
    r->setCardinality(DLine::Begin, QStringLiteral("0,n"));
    r->setCardinality(DLine::End, QStringLiteral("1,1"));
    // Only the end end is set dominant, so the begin end is never a dominant end over a plain one.
    r->setDependentEnd(0);
    r->setDominant(DLine::End, true);
    r->setAnnotation(QStringLiteral("lines of an order"));
    attribute(r, QStringLiteral("position"), QStringLiteral("SMALLINT"));
    r->doUsesAdd(rule);
    rule->doUsedByAdd(r);

    LMEntityNormal *rush = entity(m, QStringLiteral("Rush Order"), QRect(10, 200, 120, 60));
    // The inheritance link is glued from Rush Order at its begin end to Order at its end end, and
    // its end cardinality is then set to "0,1".
    LMInheritanceLink *inherit = link(m->getNewInheritanceLink(QPoint(0, 0)), rush, order);
    inherit->setDescription(QStringLiteral("a faster order"));
    inherit->setCardinality(DLine::End, QStringLiteral("0,1"));
}

} // namespace lmfixtures
