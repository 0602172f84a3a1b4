#include "PMTableNormal.h"

#include "PMIndex.h"
#include "PMKey.h"
#include "PMModel.h"

PMTableNormal::PMTableNormal(const QPoint &point, PMModel *model, const char *name)
    : PMTableBase(point, model, name)
{
    cacheIcon(QStringLiteral("tableIcon"), QStringLiteral(":/Table16x16.png"));
}

PMTableNormal::~PMTableNormal() = default;

QPixmap PMTableNormal::getIcon() const { return cachedIcon(QStringLiteral("tableIcon")); }

QDomElement PMTableNormal::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    QDomElement e = PMTableBase::doSave(doc, parent, selectedOnly);
    if (e.isNull())
        return e;
    for (PMKey *key : getKeys())
        key->doSave(doc, &e);
    return e;
}

bool PMTableNormal::doLoad(QDomElement *element)
{
    const bool result = PMTableBase::doLoad(element);
    if (!element || element->isNull())
        return result;
    for (QDomElement child = element->firstChildElement(QStringLiteral("PMKey")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("PMKey"))) {
        if (PMKey *key = getNewKey())
            key->doLoad(&child);
    }
    return result;
}

void PMTableNormal::doPreSave()
{
    PMTableBase::doPreSave();
    for (PMKey *key : getKeys())
        key->doPreSave();
}

void PMTableNormal::doPostLoad(bool pasted)
{
    PMTableBase::doPostLoad(pasted);
    const QList<PMKey *> keys = getKeys();
    for (PMKey *key : keys)
        key->doPostLoad(pasted);
    for (PMKey *key : getKeys()) {
        if (key->getIndex())
            continue;
        if (PMIndex *index = getIndex(key->getName()))
            key->setIndex(index);
    }
}
