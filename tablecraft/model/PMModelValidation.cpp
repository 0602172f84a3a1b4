// The model's validation rules, its own checks and the jump back from a
// finding.

#include "PMModel.h"

#include "PLWProperty.h"
#include "PMChecks.h"
#include "PMValidationRules.h"

void PMModel::getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list)
{
    // Appends only the model-kind rules to the given list, leaving listValidations untouched.
    PMValidationRules::appendValidationRules(PMValidationRules::Model, int(level), list);
}

void PMModel::getValidations(MVCModel::enumValidationLevels level)
{
    // Rebuilt, never appended to: a rule appears once and its look-up finds
    // the level in force.
    doClearValidations();
    // Covers every kind from 0 up to KindCount minus 1, so listValidations holds the rules of all
    // kinds at the given level.
    for (int kind = 0; kind < PMValidationRules::KindCount; ++kind)
        PMValidationRules::appendValidationRules(PMValidationRules::Kind(kind), int(level), &listValidations);
}

PLWProperty *PMModel::getValidationProperty(const QString &rule)
{
    // The first rule with a matching name wins; null means the model has no such rule.
    for (PLWProperty *property : listValidations) {
        if (property->getName() == rule)
            return property;
    }
    return nullptr;
}

QString PMModel::getValidationPropertyValue(const QString &rule)
{
    // During a run, the level comes from the snapshot taken when the run began. An unknown rule
    // gives an empty string, which means off.
    if (const pmchecks::Run *run = pmchecks::Run::of(this))
        return run->level(rule);
    const PLWProperty *property = getValidationProperty(rule);
    return property ? property->getValue() : QString();
}

void PMModel::setValidationPropertyValue(const QString &rule, const QString &level)
{
    // A rule the model does not hold is ignored.
    if (PLWProperty *property = getValidationProperty(rule))
        property->setValue(level);
}

MVCModel *PMModel::getDuplicate(MVCModel *object, bool *nameFlag, bool *codeFlag)
{
    // During a run, the cached name and code texts answer the question instead of a new scan of
    // the model.
    if (pmchecks::Run *run = pmchecks::Run::of(this))
        return run->duplicate(this, object, nameFlag, codeFlag);
    return DDiagram::getDuplicate(object, nameFlag, codeFlag);
}

void PMModel::doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path)
{
    // One set of look-ups for the whole run: levels by rule text, names
    // and codes by class.
    pmchecks::Run run(this);
    const QString named = QStringLiteral(" (") + getName() + QStringLiteral(")");
    auto check = [&](const char *rule, auto broken, bool withName) {
        const QString text = QLatin1String(rule);
        const QString level = getValidationPropertyValue(text);
        // An off rule is not evaluated.
        if (level.isEmpty() || !broken())
            return;
        // With withName set, the model name is appended, as in "Model comment missing (Sales)".
        // The name check leaves it off, since that name is empty.
        messageValidate(PLWObjectPathList(path), level, withName ? text + named : text);
    };
    check("Model name missing", [this] { return getName().isEmpty(); }, false);
    check("Model comment missing", [this] { return getComment().isEmpty(); }, true);
    check("Model description missing", [this] { return getDescription().isEmpty(); }, true);
    check("Model author missing", [this] { return getAuthor().isEmpty(); }, true);
    DDiagram::doValidate(type, PLWObjectPathList(path));
}

void PMModel::slotGoToView(PLWObjectPathList path, unsigned int index)
{
    slotOpenEditor();
    // An index inside the path lets the base navigate to the found object; any other index opens
    // the model's own properties.
    if (index < unsigned(path.size()))
        MVCModel::slotGoToView(path, index);
    else
        slotProperties(nullptr);
}
