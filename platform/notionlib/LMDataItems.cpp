// Domains, data items and rules of the logical model.
#include "LMDataItem.h"
#include "LMDomain.h"
#include "LMModel.h"
#include "LMRule.h"

LMDomain::LMDomain(LMModel *model)
    : LMDataObject(model, nullptr)
{
}
LMDomain::~LMDomain() = default;
QPixmap LMDomain::getIcon() const { return lmelement::icon("lmDomainIcon", QColor(0xc0, 0xe0, 0xff), QLatin1Char('D')); }

LMDataItem::LMDataItem(LMModel *model)
    : LMDataObject(model, nullptr)
{
}
LMDataItem::~LMDataItem() = default;
QPixmap LMDataItem::getIcon() const { return lmelement::icon("lmDataItemIcon", QColor(0xff, 0xf0, 0xc0), QLatin1Char('I')); }

LMRule::LMRule(LMModel *model)
    : MVCModel(model, nullptr)
{
}
LMRule::~LMRule() = default;
QPixmap LMRule::getIcon() const { return lmelement::icon("lmRuleIcon", QColor(0xe0, 0xff, 0xe0), QLatin1Char('R')); }

// When the base writes no element, the rule adds nothing and hands back the same null element.
QDomElement LMRule::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    QDomElement e = MVCModel::doSave(doc, parent, selectedOnly);
    if (e.isNull())
        return e;
    writeNotes(e);
    e.setAttribute(QStringLiteral("RuleType"), ruleType);
    lmelement::writeEncoded(e, "ExpressionClient", expressionClient);
    lmelement::writeEncoded(e, "ExpressionServer", expressionServer);
    // Kept children are written last, after the rule's own attributes.
    writeKept(doc, e);
    return e;
}

bool LMRule::doLoad(QDomElement *element)
{
    if (!element || element->isNull())
        return false;
    // The base result is ignored, so only a missing or null element makes the load fail.
    MVCModel::doLoad(element);
    readNotes(*element);
    // A missing RuleType attribute reads as 0.
    ruleType = element->attribute(QStringLiteral("RuleType")).toInt();
    lmelement::readEncoded(*element, "ExpressionClient", &expressionClient);
    lmelement::readEncoded(*element, "ExpressionServer", &expressionServer);
    // Cleared first so a repeated load does not add copies; the rule reads no child element
    // itself, so every child is kept.
    keptChildren.clear();
    for (QDomElement child = element->firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        keepUnread(child, this);
    return true;
}
