/*
 * Gives each data-carrying object its definition, its domain and its logical model, and saves and
 * loads them. doSave writes the notes, the definition, the uses and then the kept children. doLoad
 * reads the notes and the definition, records use children, and keeps any other child except
 * ValueList. doPostLoad must run after the whole model is read, because it links the recorded uses
 * against that model.
 */
#include "LMDataObject.h"

#include "LMDomain.h"
#include "LMModel.h"

LMDataObject::LMDataObject(MVCModel *parent, const char *name)
    : MVCModel(parent, name)
{
}

LMDataObject::~LMDataObject() = default;

const LMDataSpec &LMDataObject::data() const { return definition; }

LMDomain *LMDataObject::getDomain() const
{
    // Uses are searched in list order, so the first LMDomain among them wins; other kinds of used
    // objects are passed over.
    for (MVCModel *used : getUsesList())
        if (auto *domain = qobject_cast<LMDomain *>(used))
            return domain;
    return nullptr;
}

LMModel *LMDataObject::getLMModel() const
{
    // const is cast away only to reach the base getParent; the result is null when that parent is
    // not an LMModel.
    return qobject_cast<LMModel *>(const_cast<LMDataObject *>(this)->MVCModel::getParent("LMModel"));
}

QDomElement LMDataObject::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    QDomElement e = MVCModel::doSave(doc, parent, selectedOnly);
    if (e.isNull())
        return e;
    writeNotes(e);
    definition.write(doc, e);
    writeUses(doc, e, this, getLMModel());
    writeKept(doc, e);
    return e;
}

bool LMDataObject::doLoad(QDomElement *element)
{
    if (!element || element->isNull())
        return false;
    MVCModel::doLoad(element);
    readNotes(*element);
    definition.read(*element);
    keptChildren.clear();
    for (QDomElement child = element->firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        if (!readUse(child) && child.tagName() != QLatin1String("ValueList"))
            keepUnread(child, this);
    return true;
}

void LMDataObject::doPostLoad() { resolvePendingUses(this, getLMModel()); }
