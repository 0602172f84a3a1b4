// Relationships and inheritance links.
#include "LMAttribute.h"
#include "LMEntityBase.h"
#include "LMInheritanceLink.h"
#include "LMModel.h"
#include "LMRelationship.h"

#include "DHandle.h"

#include <QPainter>

LMLineBase::LMLineBase(const QPoint &point, LMModel *model)
    : DLine(point, model, nullptr)
{
}

LMLineBase::~LMLineBase() = default;

// In these setters and the getters, end & 1 maps any int to slot 0 (begin) or 1 (end), so 2 acts
// as begin and 3 as end.
void LMLineBase::setShowCardinalities(bool on) { showCardinalities = on; }
void LMLineBase::setNameDisplay(int display) { nameDisplay = display; }
void LMLineBase::setRoleDisplay(int display) { roleDisplay = display; }
void LMLineBase::setRoleKind(int end, int kind) { roleKinds[end & 1] = kind; }
void LMLineBase::setCardinality(int end, const QString &text) { cardinalities[end & 1] = text; }

LMModel *LMLineBase::getLMModel() const { return qobject_cast<LMModel *>(diagram); }

namespace {
// Null when the handle is missing, glued to nothing, or glued to something whose parent is not an
// entity.
LMEntityBase *lmEntityAt(DHandle *end)
{
    if (!end || !end->getGluedTo())
        return nullptr;
    return qobject_cast<LMEntityBase *>(end->getGluedTo()->getParent());
}
} // namespace

// The end handle gives the parent, and the begin handle gives the child.
LMEntityBase *LMLineBase::getParentEntity() { return lmEntityAt(getHandleEnd()); }
LMEntityBase *LMLineBase::getChildEntity() { return lmEntityAt(getHandleBegin()); }

void LMLineBase::doPaint(QPainter *painter)
{
    DLine::doPaint(painter);
    // Nothing is added while moving, when cardinalities are hidden, or when the line has fewer
    // than two points.
    if (!painter || !showCardinalities || paintMode == PaintMoving || points.size() < 2)
        return;
    painter->setPen(getPenFont());
    // Slot 0 is painted at the first point and slot 1 at the last one, each offset 10 right and 4
    // up.
    const QPoint at[2] = {points.first(), points.last()};
    for (int end = 0; end < 2; ++end)
        if (!cardinalities[end].isEmpty())
            painter->drawText(at[end] + QPoint(10, -4), cardinalities[end]);
}

// saveChildren runs before writeKept, so a kind's own children come before the kept ones.
QDomElement LMLineBase::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    QDomElement e = DLine::doSave(doc, parent, selectedOnly);
    if (e.isNull())
        return e;
    writeNotes(e);
    lmelement::writeFlag(e, "ShowCardinalities", showCardinalities);
    e.setAttribute(QStringLiteral("NameDisplay"), nameDisplay);
    e.setAttribute(QStringLiteral("RoleDisplay"), roleDisplay);
    e.setAttribute(QStringLiteral("BeginRoleKind"), roleKinds[0]);
    e.setAttribute(QStringLiteral("EndRoleKind"), roleKinds[1]);
    lmelement::writeText(e, "BeginCardinality", cardinalities[0]);
    lmelement::writeText(e, "EndCardinality", cardinalities[1]);
    saveChildren(doc, e);
    writeKept(doc, e);
    return e;
}

// The plain line reads no child itself and writes none; a kind overrides both together.
bool LMLineBase::readsChild(const QString &) const { return false; }

void LMLineBase::saveChildren(QDomDocument *, QDomElement &) {}

bool LMLineBase::doLoad(QDomElement *element)
{
    const bool read = DLine::doLoad(element);
    if (!element || element->isNull())
        return read;
    readNotes(*element);
    // Missing numeric attributes read as 0, and missing cardinalities as empty text.
    auto number = [&](const char *name) { return element->attribute(QLatin1String(name)).toInt(); };
    showCardinalities = lmelement::readFlag(*element, "ShowCardinalities");
    nameDisplay = number("NameDisplay");
    roleDisplay = number("RoleDisplay");
    roleKinds[0] = number("BeginRoleKind");
    roleKinds[1] = number("EndRoleKind");
    cardinalities[0] = element->attribute(QStringLiteral("BeginCardinality"));
    cardinalities[1] = element->attribute(QStringLiteral("EndCardinality"));
    // The line's points and grips are DLine's.
    static const QStringList lineTags{QStringLiteral("point"), QStringLiteral("TextHandle"),
                                      QStringLiteral("texthandle"), QStringLiteral("AdjustHandle"),
                                      QStringLiteral("adjusthandle")};
    // Cleared first so a repeated load does not add copies of the kept children.
    keptChildren.clear();
    for (QDomElement child = element->firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        if (!lineTags.contains(child.tagName()) && !readsChild(child.tagName()) && !readUse(child))
            keepUnread(child, this);
    return read;
}

void LMLineBase::doPostLoad(bool pasted)
{
    DLine::doPostLoad(pasted);
    // The base runs first, then the line's own recorded uses are linked against the logical model.
    resolvePendingUses(this, getLMModel());
}

// --- relationships ---

LMRelationship::LMRelationship(const QPoint &point, LMModel *model)
    : LMLineBase(point, model)
{
}

LMRelationship::~LMRelationship() = default;

// Made with the relationship as parent and numbered like an entity's attribute.
LMAttribute *LMRelationship::getNewAttribute()
{
    auto *attribute = new LMAttribute(this);
    lmelement::numberFromParent(attribute);
    return attribute;
}

QList<LMAttribute *> LMRelationship::getAttributes() const
{
    QList<LMAttribute *> out;
    for (MVCModel *child : getChildren())
        if (auto *attribute = qobject_cast<LMAttribute *>(child))
            out.append(attribute);
    return out;
}

QPixmap LMRelationship::getIcon() const
{
    return lmelement::icon("lmRelationshipIcon", QColor(0xd0, 0xd0, 0xff), QLatin1Char('-'));
}

void LMRelationship::doLoadDefaults() { lmelement::loadDefaultFormat(this, "Relationship", "#ffffff"); }

QDomElement LMRelationship::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    // The base call has already written the attributes and uses through saveChildren; the fields
    // below are added to that same element.
    QDomElement e = LMLineBase::doSave(doc, parent, selectedOnly);
    if (e.isNull())
        return e;
    e.setAttribute(QStringLiteral("DependentEnd"), dependentEnd);
    lmelement::writeFlag(e, "BeginDominant", dominant[0]);
    lmelement::writeFlag(e, "EndDominant", dominant[1]);
    lmelement::writeFlag(e, "CopyAll", copyAll);
    // Written only when off, to match the "1" default in doLoad.
    if (!generate)
        e.setAttribute(QStringLiteral("Generate"), 0);
    return e;
}

// Claims LMAttribute children so the base neither keeps them nor drops them; doLoad reads them
// afterwards.
bool LMRelationship::readsChild(const QString &tag) const { return tag == QLatin1String("LMAttribute"); }

void LMRelationship::saveChildren(QDomDocument *doc, QDomElement &element)
{
    for (LMAttribute *attribute : getAttributes())
        attribute->doSave(doc, &element, false);
    writeUses(doc, element, this, getLMModel());
}

bool LMRelationship::doLoad(QDomElement *element)
{
    const bool read = LMLineBase::doLoad(element);
    if (!element || element->isNull())
        return read;
    // DependentEnd is -1 when the attribute is absent.
    dependentEnd = element->attribute(QStringLiteral("DependentEnd"), QStringLiteral("-1")).toInt();
    dominant[0] = lmelement::readFlag(*element, "BeginDominant");
    dominant[1] = lmelement::readFlag(*element, "EndDominant");
    copyAll = lmelement::readFlag(*element, "CopyAll");
    generate = element->attribute(QStringLiteral("Generate"), QStringLiteral("1")).toInt() != 0;
    // Each LMAttribute child becomes a new attribute of this relationship, and its own identifier
    // is read from the element.
    for (QDomElement child = element->firstChildElement(QStringLiteral("LMAttribute")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("LMAttribute")))
        (new LMAttribute(this))->doLoad(&child);
    return read;
}

void LMRelationship::doPreSave()
{
    LMLineBase::doPreSave();
    // Only the attributes are renumbered; use links are left as they are.
    for (LMAttribute *attribute : getAttributes())
        lmelement::numberFromParent(attribute);
}

void LMRelationship::doPostLoad(bool pasted)
{
    LMLineBase::doPostLoad(pasted);
    // The line's own uses are linked first, in the base, and then each attribute's.
    for (LMAttribute *attribute : getAttributes())
        attribute->doPostLoad();
}

// --- inheritance links ---

LMInheritanceLink::LMInheritanceLink(const QPoint &point, LMModel *model)
    : LMLineBase(point, model)
{
    // The arrow sits at the end end, on the entity being inherited from.
    setArrowType(End, Normal);
}

LMInheritanceLink::~LMInheritanceLink() = default;

QPixmap LMInheritanceLink::getIcon() const
{
    return lmelement::icon("lmInheritanceIcon", QColor(0xd0, 0xff, 0xff), QLatin1Char('^'));
}

void LMInheritanceLink::doLoadDefaults() { lmelement::loadDefaultFormat(this, "InheritanceLink", "#0000ff"); }
