/*
 * A named business rule of a physical model, with a type, client and server expressions, a
 * description and an annotation. It saves to and loads from one element whose attributes hold the
 * fields and whose CDATA holds the comment. Renames mark the model modified and are passed on to
 * users. On destruction each user drops it. Validation checks for missing texts, duplicate names
 * or codes, and a rule that nobody uses.
 */
#include "PMRule.h"

#include "DDiagram.h"
#include "PMChecks.h"
#include "PMElement.h"
#include "PMModel.h"
#include "PMValidationRules.h"

#include <QDomCDATASection>

PMRule::PMRule(PMModel *model)
    : MVCModel(model, nullptr)
{
    // The icon is added to the shared cache only when missing, so the image is loaded once for all
    // rules.
    MVCModel::insertPixmapIfMissing(QStringLiteral("ruleIcon"), [] { return QPixmap(QStringLiteral(":/Rule_pm_16x16.png")); });
}

PMRule::~PMRule()
{
    // The users lose the rule before it goes.
    const std::list<MVCModel *> users = getUsedByList();
    // The loop runs over a copy of the used-by list.
    for (MVCModel *user : users)
        user->doUsesRemove(this);
}

QStringList PMRule::typeTexts()
{
    return {QStringLiteral("Constraint"), QStringLiteral("Definition"), QStringLiteral("Fact"),
            QStringLiteral("Formula"),    QStringLiteral("Requirement"), QStringLiteral("Validation")};
}

// An index outside the list gives an empty string.
QString PMRule::typeText(int type) { return typeTexts().value(type); }

void PMRule::setRuleType(PMRule::enumRuleTypes type) { ruleType = type; }
void PMRule::setExpressionClient(const QString &text) { expressionClient = text; }
void PMRule::setExpressionServer(const QString &text) { expressionServer = text; }
void PMRule::setDescription(const QString &text) { description = text; }
void PMRule::setAnnotation(const QString &text) { annotation = text; }
PMModel *PMRule::getModel() { return static_cast<PMModel *>(MVCModel::getParent("PMModel")); }
PMRule::enumRuleTypes PMRule::getRuleType() const { return ruleType; }
QString PMRule::getExpressionClient() const { return expressionClient; }
QString PMRule::getExpressionServer() const { return expressionServer; }
QString PMRule::getDescription() const { return description; }
QString PMRule::getAnnotation() const { return annotation; }

void PMRule::setName(const QString &name)
{
    // An unchanged name neither marks the model modified nor reapplies to users.
    if (name == getName())
        return;
    MVCModel::setName(name);
    if (PMModel *model = getModel())
        model->setModified(true);
    doUsedByApply();
}

QPixmap PMRule::getIcon() const
{
    const QPixmap *icon = MVCModel::getPixmapFromCache(QStringLiteral("ruleIcon"));
    return icon ? *icon : QPixmap();
}

// Rules have no list-view item.
MVCControllerListViewItem *PMRule::getListViewItem(MVCControllerListView *) { return nullptr; }

// Going to a rule from a validation path opens its properties.
void PMRule::slotGoToView(PLWObjectPathList, unsigned int) { slotProperties(nullptr); }

bool PMRule::slotProperties(QWidget *parent)
{
    // The dialog runs inside a diagram step labelled with the rule's name.
    return DDiagram::recordStep(this, QStringLiteral("properties of ") + getName(),
                                [this, parent] { return MVCModel::slotProperties(parent); });
}

// --- the rule element ---

QDomElement PMRule::doSave(QDomDocument *doc, QDomElement *parent)
{
    QDomElement e = doc->createElement(QLatin1String(metaObject()->className()));
    e.setAttribute(QStringLiteral("OID"), getOID());
    pmelement::writeText(e, "Name", getName());
    pmelement::writeText(e, "Code", getCode());
    e.setAttribute(QStringLiteral("RuleType"), QString::number(int(ruleType)));
    pmelement::writeEncoded(e, "ExpressionClient", expressionClient);
    pmelement::writeEncoded(e, "ExpressionServer", expressionServer);
    pmelement::writeEncoded(e, "Description", description);
    pmelement::writeEncoded(e, "Annotation", annotation);
    // Without a parent the element is returned unattached.
    if (parent)
        parent->appendChild(e);
    // The comment is written only when it is not empty.
    if (!getComment().isEmpty())
        e.appendChild(doc->createCDATASection(getComment()));
    return e;
}

// The selectedOnly flag does not matter for a rule.
QDomElement PMRule::doSave(QDomDocument *doc, QDomElement *parent, bool) { return doSave(doc, parent); }

bool PMRule::doLoad(QDomElement *element)
{
    if (!element || element->isNull())
        return false;
    auto text = [element](const char *name) { return element->attribute(QLatin1String(name)); };
    // OID, Name and RuleType change only when present, but Code is always set, to empty when
    // missing. The name goes through setName, so a new name also marks the model modified.
    if (!text("OID").isEmpty())
        setOID(text("OID").toInt());
    if (!text("Name").isEmpty())
        setName(text("Name"));
    setCode(text("Code"));
    // The type is read back as the integer doSave wrote.
    if (!text("RuleType").isEmpty())
        ruleType = enumRuleTypes(text("RuleType").toInt());
    pmelement::readEncoded(*element, "ExpressionClient", &expressionClient);
    pmelement::readEncoded(*element, "ExpressionServer", &expressionServer);
    pmelement::readEncoded(*element, "Description", &description);
    pmelement::readEncoded(*element, "Annotation", &annotation);
    const QString comment = pmelement::readCData(*element);
    // A null result leaves the current comment as it was.
    if (!comment.isNull())
        setComment(comment);
    return true;
}

void PMRule::doPreSave() { pmelement::numberFromParent(this); }

void PMRule::doPostLoad(bool) {}

// --- validation ---

void PMRule::getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list)
{
    PMValidationRules::appendValidationRules(PMValidationRules::Rule, int(level), list);
}

void PMRule::doValidate(PLWObjectPathItem::enumValueTypes, PLWObjectPathList path)
{
    // Without a model nothing is checked.
    PMModel *model = getModel();
    if (!model)
        return;
    // Each check reports its message when its test returns true.
    pmchecks::Checks checks(this, model, path);
    checks.check("Rule name missing", [this] { return getName().isEmpty(); });
    checks.check("Rule code missing", [this] { return getCode().isEmpty(); });
    checks.check("Rule comment missing", [this] { return getComment().isEmpty(); });
    checks.check("Rule description missing", [this] { return description.isEmpty(); });
    checks.duplicates(model, "Rule name duplicate", "Rule code duplicate");
    checks.check("Rule not used", [this] { return getUsedByList().empty(); });
}
