// Attributes and identifiers.
#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMDomain.h"
#include "LMEntityBase.h"
#include "LMIdentifier.h"
#include "LMModel.h"

LMAttribute::LMAttribute(MVCModel *owner)
    : LMDataObject(owner, nullptr)
{
}
LMAttribute::~LMAttribute() = default;

// The first LMDataItem in the uses list wins, and further items are ignored. It is null when the
// attribute uses none.
LMDataItem *LMAttribute::getDataItem() const
{
    for (MVCModel *used : getUsesList())
        if (auto *item = qobject_cast<LMDataItem *>(used))
            return item;
    return nullptr;
}

const LMDataSpec &LMAttribute::data() const
{
    // While a data item is used, its definition replaces the attribute's own definition.
    if (LMDataItem *item = getDataItem())
        return item->data();
    return definition;
}

LMDomain *LMAttribute::getDomain() const
{
    // The attribute's own domain comes first. With none, the domain of the data item it uses is
    // returned, or null.
    if (LMDomain *own = LMDataObject::getDomain())
        return own;
    LMDataItem *item = getDataItem();
    return item ? item->getDomain() : nullptr;
}

QPixmap LMAttribute::getIcon() const { return lmelement::icon("lmAttributeIcon", QColor(0xff, 0xff, 0xff), QLatin1Char('a')); }

QDomElement LMAttribute::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    QDomElement e = LMDataObject::doSave(doc, parent, selectedOnly);
    // A null element from the base save is passed back without flags.
    if (e.isNull())
        return e;
    lmelement::writeFlag(e, "Mandatory", mandatory);
    lmelement::writeFlag(e, "PrimaryKey", primaryKey);
    return e;
}

bool LMAttribute::doLoad(QDomElement *element)
{
    if (!LMDataObject::doLoad(element))
        return false;
    // Flags are read only after the base load succeeds.
    mandatory = lmelement::readFlag(*element, "Mandatory");
    primaryKey = lmelement::readFlag(*element, "PrimaryKey");
    return true;
}

LMIdentifier::LMIdentifier(LMEntityBase *entity)
    : MVCModel(entity, nullptr)
{
}
LMIdentifier::~LMIdentifier() = default;

QList<LMAttribute *> LMIdentifier::getAttributes() const
{
    QList<LMAttribute *> out;
    // Every used LMAttribute is collected in uses-list order, and other used models are skipped.
    for (MVCModel *used : getUsesList())
        if (auto *attribute = qobject_cast<LMAttribute *>(used))
            out.append(attribute);
    return out;
}

LMModel *LMIdentifier::getLMModel() const
{
    // const_cast lets the non-const getParent be called from a const method. qobject_cast gives
    // null if the result is not an LMModel.
    return qobject_cast<LMModel *>(const_cast<LMIdentifier *>(this)->MVCModel::getParent("LMModel"));
}

QPixmap LMIdentifier::getIcon() const { return lmelement::icon("lmIdentifierIcon", QColor(0xff, 0xe0, 0xe0), QLatin1Char('K')); }

QDomElement LMIdentifier::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    QDomElement e = MVCModel::doSave(doc, parent, selectedOnly);
    if (e.isNull())
        return e;
    writeNotes(e);
    lmelement::writeFlag(e, "Primary", primary);
    lmelement::writeFlag(e, "Unique", unique);
    writeUses(doc, e, this, getLMModel());
    writeKept(doc, e);
    return e;
}

bool LMIdentifier::doLoad(QDomElement *element)
{
    if (!element || element->isNull())
        return false;
    MVCModel::doLoad(element);
    readNotes(*element);
    primary = lmelement::readFlag(*element, "Primary");
    unique = lmelement::readFlag(*element, "Unique");
    // Cleared so repeated loads do not accumulate. Each child is either read as a use or kept, so
    // writeKept can write it back on save.
    keptChildren.clear();
    for (QDomElement child = element->firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        if (!readUse(child))
            keepUnread(child, this);
    return true;
}

// Uses read during doLoad are resolved here against the owning LMModel.
void LMIdentifier::doPostLoad() { resolvePendingUses(this, getLMModel()); }
