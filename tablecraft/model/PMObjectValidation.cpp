// The checks framework of validation (pmchecks) and the checks of columns,
// domains and tables.

#include "PMChecks.h"

#include "DHandle.h"
#include "PLWProperty.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMModel.h"
#include "PMReference.h"
#include "PMTableBase.h"
#include "PMValidationRules.h"

namespace pmchecks {

namespace {

// The runs in force, by model (GUI thread only).
QHash<const PMModel *, Run *> &checksRuns()
{
    // A static map of the runs in force, keyed by model. It lives for the whole program.
    static QHash<const PMModel *, Run *> runs;
    return runs;
}

bool checksBelow(const MVCModel *scope, const MVCModel *object)
{
    // Only strict ancestors count: a null object, or an object equal to scope, gives false.
    for (const MVCModel *m = object ? object->getParent() : nullptr; m; m = m->getParent()) {
        if (m == scope)
            return true;
    }
    return false;
}

} // namespace

Run::Run(PMModel *model)
    : model(model)
    , previous(checksRuns().value(model))
{
    for (const PLWProperty *rule : model->getValidationList()) {
        // The first entry of a text is the one the look-up finds.
        if (!levels.contains(rule->getName()))
            levels.insert(rule->getName(), rule->getValue());
    }
    checksRuns().insert(model, this);
}

Run::~Run()
{
    // Puts back the outer run, or leaves the model with no run in force.
    if (previous)
        checksRuns().insert(model, previous);
    else
        checksRuns().remove(model);
}

Run *Run::of(const PMModel *model) { return checksRuns().value(model); }

QString Run::level(const QString &rule) const { return levels.value(rule); }

Run::Texts &Run::textsOf(MVCModel *scope, const QString &className)
{
    // The model's texts are kept for the whole run. Texts for any other scope are cached for one
    // scope at a time, and a change of scope empties that cache.
    QHash<QString, Texts> *cache = &modelTexts;
    if (scope != model) {
        if (scope != localScope) {
            localTexts.clear();
            localScope = scope;
        }
        cache = &localTexts;
    }
    auto found = cache->find(className);
    if (found != cache->end())
        return *found;
    Texts &texts = (*cache)[className];
    // Names and codes are compared case-folded, and empty ones are skipped. Each entry keeps the
    // first two objects that carry the text and a count of them.
    auto note = [](QHash<QString, Seen> &seen, const QString &text, MVCModel *object) {
        if (text.isEmpty())
            return;
        Seen &entry = seen[text.toCaseFolded()];
        if (!entry.first)
            entry.first = object;
        else if (!entry.second)
            entry.second = object;
        ++entry.count;
    };
    // Each scope and class is scanned once; later calls get the cached texts.
    for (MVCModel *other : scope->getModels(QString(), QString(), className, -1)) {
        note(texts.names, other->getName(), other);
        note(texts.codes, other->getCode(), other);
    }
    return texts;
}

MVCModel *Run::duplicate(MVCModel *scope, MVCModel *object, bool *nameFlag, bool *codeFlag)
{
    if (!scope || !object || (!nameFlag && !codeFlag))
        return nullptr;
    // The object counts itself when it lies below the scope.
    const int self = checksBelow(scope, object) ? 1 : 0;
    Texts &texts = textsOf(scope, QLatin1String(object->metaObject()->className()));
    auto other = [&](const QHash<QString, Seen> &seen, const QString &text) -> MVCModel * {
        if (text.isEmpty())
            return nullptr;
        const auto entry = seen.constFind(text.toCaseFolded());
        if (entry == seen.constEnd() || entry->count - self < 1)
            return nullptr;
        return entry->first != object ? entry->first : entry->second;
    };
    MVCModel *byName = nameFlag ? other(texts.names, object->getName()) : nullptr;
    MVCModel *byCode = codeFlag ? other(texts.codes, object->getCode()) : nullptr;
    // A null flag pointer skips that text, and a name match is preferred over a code match in the
    // result.
    if (nameFlag)
        *nameFlag = byName != nullptr;
    if (codeFlag)
        *codeFlag = byCode != nullptr;
    return byName ? byName : byCode;
}

MVCModel *duplicate(PMModel *model, MVCModel *scope, MVCModel *object, bool *nameFlag, bool *codeFlag)
{
    if (!scope)
        return nullptr;
    // During a run, the answer comes from its cached texts; otherwise the scope's own getDuplicate
    // is used.
    if (Run *run = Run::of(model))
        return run->duplicate(scope, object, nameFlag, codeFlag);
    return scope->getDuplicate(object, nameFlag, codeFlag);
}

Checks::Checks(MVCModel *object, PMModel *model, const PLWObjectPathList &path)
    : object(object)
    , model(model)
    , path(path)
{
}

QString Checks::level(const char *rule) const
{
    const QString text = QLatin1String(rule);
    // Without a model every rule reads as off.
    if (!model)
        return QString();
    if (const Run *run = Run::of(model))
        return run->level(text);
    return model->getValidationPropertyValue(text);
}

void Checks::send(const QString &level, const char *rule, bool withName)
{
    QString text = QLatin1String(rule);
    // With withName set, the object's name is appended in parentheses, as in "Table code duplicate
    // (Orders)".
    if (withName)
        text += QStringLiteral(" (") + object->getName() + QLatin1Char(')');
    object->messageValidate(PLWObjectPathList(path), level, text);
}

void Checks::duplicates(MVCModel *scope, const char *nameRule, const char *codeRule)
{
    // A rule is not checked when the object's text is empty or the rule is off. When both rules
    // are off, it returns before any look-up.
    const QString nameLevel = object->getName().isEmpty() ? QString() : level(nameRule);
    const QString codeLevel = object->getCode().isEmpty() ? QString() : level(codeRule);
    if (nameLevel.isEmpty() && codeLevel.isEmpty())
        return;
    bool nameFlag = false;
    bool codeFlag = false;
    // The flag pointer of an off rule is passed as null, so duplicate does not test that text.
    if (!duplicate(model, scope, object, nameLevel.isEmpty() ? nullptr : &nameFlag,
                   codeLevel.isEmpty() ? nullptr : &codeFlag))
        return;
    if (nameFlag)
        send(nameLevel, nameRule, true);
    if (codeFlag)
        send(codeLevel, codeRule, true);
}

} // namespace pmchecks

// --- columns ---

void PMColumn::getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list)
{
    // Appends only the column-kind rules to the given list.
    PMValidationRules::appendValidationRules(PMValidationRules::Column, int(level), list);
}

void PMColumn::doValidate(PLWObjectPathItem::enumValueTypes, PLWObjectPathList path)
{
    // A column outside any model is not checked.
    PMModel *model = getModel();
    if (!model)
        return;
    pmchecks::Checks checks(this, model, path);
    checks.check("Column name missing", [this] { return getName().isEmpty(); }, false);
    checks.check("Column code missing", [this] { return getCode().isEmpty(); });
    checks.check("Column comment missing", [this] { return getComment().isEmpty(); });
    checks.check("Column description missing", [this] { return getDescription().isEmpty(); });
    // Names and codes need to be unique only among columns under the same parent.
    checks.duplicates(MVCModel::getParent(), "Column name duplicate", "Column code duplicate");
    checks.check("Column is primary key but not mandatory", [this] { return getPrimaryKey() && !getMandatory(); });
    // A column of a domain takes its type from the domain.
    if (!getDomain()) {
        // Checks the column's own data type against the model's grammar. An unknown type is
        // reported only when the type is set, so one column never triggers both rules.
        checks.check("Column data type missing", [this] { return getDataType().isEmpty(); });
        checks.check("Column data type unknown",
                     [this, model] { return !getDataType().isEmpty() && !model->getDataType(getDataType()); });
    }
}

// --- domains ---

void PMDomain::getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list)
{
    // Appends only the domain-kind rules to the given list.
    PMValidationRules::appendValidationRules(PMValidationRules::Domain, int(level), list);
}

void PMDomain::doValidate(PLWObjectPathItem::enumValueTypes, PLWObjectPathList path)
{
    PMModel *model = getModel();
    if (!model)
        return;
    pmchecks::Checks checks(this, model, path);
    checks.check("Domain name missing", [this] { return getName().isEmpty(); });
    checks.check("Domain code missing", [this] { return getCode().isEmpty(); });
    checks.check("Domain comment missing", [this] { return getComment().isEmpty(); });
    checks.check("Domain description missing", [this] { return getDescription().isEmpty(); });
    // Domains are compared across the whole model.
    checks.duplicates(model, "Domain name duplicate", "Domain code duplicate");
    checks.check("Domain type missing", [this] { return getDataType().isEmpty(); });
    checks.check("Domain type unknown",
                 [this, model] { return !getDataType().isEmpty() && !model->getDataType(getDataType()); });
    // A domain that no object uses is reported.
    checks.check("Domain not used", [this] { return getUsedByList().empty(); });
}

// --- tables ---

namespace {

// Whether a reference glued to the table takes the column's name among
// its pairs on the table's side.
bool tableColumnInReference(PMTableBase *table, const QString &column)
{
    // Only sink handles of the table that are glued to a reference's handle count. A glued End
    // handle means the table is on the parent side of the reference, so its parent columns are
    // checked; a Begin handle means the child side, so its child columns are checked.
    for (MVCModel *m : table->getModels(QString(), QString(), QStringLiteral("DHandle"), -1)) {
        auto *handle = static_cast<DHandle *>(m);
        if (handle->getHandleConnectType() != DHandle::GlueSink)
            continue;
        DHandle *glued = handle->getGluedTo();
        auto *line = glued ? qobject_cast<PMReference *>(glued->getParent()) : nullptr;
        if (!line)
            continue;
        if (glued->getHandleType() == DHandle::End && line->getParentColumnExists(column))
            return true;
        if (glued->getHandleType() == DHandle::Begin && line->getChildColumnExists(column))
            return true;
    }
    return false;
}

} // namespace

void PMTableBase::getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list)
{
    // Appends only the table-kind rules to the given list.
    PMValidationRules::appendValidationRules(PMValidationRules::Table, int(level), list);
}

void PMTableBase::doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path)
{
    PMModel *model = getModel();
    if (!model)
        return;
    pmchecks::Checks checks(this, model, path);
    checks.check("Table name missing", [this] { return getName().isEmpty(); });
    checks.check("Table code missing", [this] { return getCode().isEmpty(); });
    checks.check("Table comment missing", [this] { return getComment().isEmpty(); });
    checks.check("Table description missing", [this] { return getDescription().isEmpty(); });
    checks.duplicates(model, "Table name duplicate", "Table code duplicate");
    // Reported only when the table has no PMIndex child and getColumnNames(1) is empty.
    checks.check("Table index missing", [this] {
        return getModels(QString(), QString(), QStringLiteral("PMIndex"), -1).empty() && getColumnNames(1).isEmpty();
    }, false);
    // A rule no preset registers: off unless a file or a plug-in sets it.
    const QString noColumns = checks.level("Table column missing");
    const MVCModelList columns = getModels(QString(), QString(), QStringLiteral("PMColumn"), -1);
    // When the rule is on and the table has no columns, it is reported and the rest is skipped.
    // When the rule is off, an empty table goes on and reports a missing primary key instead.
    if (!noColumns.isEmpty() && columns.empty()) {
        checks.send(noColumns, "Table column missing", false);
        return;
    }
    bool primary = false;
    for (MVCModel *m : columns) {
        auto *column = static_cast<PMColumn *>(m);
        if (column->getPrimaryKey()) {
            primary = true;
        } else if (column->getForeignKey()) {
            const bool covered = tableColumnInReference(this, column->getName());
            checks.check("Table column not really a foreign key", [covered] { return !covered; }, false);
        }
        PLWObjectPathList columnPath = path;
        // Each column is validated under a ValueObject path item, whatever type the table
        // received.
        columnPath.append(PLWObjectPathItem(PLWObjectPathItem::ValueObject, column,
                                            QLatin1String(column->metaObject()->className()), column->getName(), -1));
        column->doValidate(type, columnPath);
    }
    // Reported when no column is a primary key.
    checks.check("Table primary key missing", [primary] { return !primary; }, false);
    // The framework's walk of the other children (keys, indexes); the
    // columns were validated above with their own paths.
    const QList<MVCModel *> children = getChildren();
    for (MVCModel *child : children) {
        // Columns are skipped here because they were validated above with their own paths; keys,
        // indexes and other children get an item of the received type.
        if (qobject_cast<PMColumn *>(child))
            continue;
        PLWObjectPathList childPath = path;
        childPath.append(PLWObjectPathItem(type, child, QLatin1String(child->metaObject()->className()),
                                           child->getName(), -1));
        child->doValidate(type, childPath);
    }
}
