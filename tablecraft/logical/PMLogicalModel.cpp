// Conversion between a physical model and a logical model: the model-level
// walk, tables and entities, columns and attributes, domains, rules and
// keys. References and inheritance lines are in PMLogicalReference.cpp.

#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMInherit.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMRule.h"
#include "PMTableDerived.h"
#include "PMTableNormal.h"

#include "DEditorLink.h"
#include "DObject.h"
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
#include "Logger.h"
#include "MVCContainer.h"

#include <QHash>
#include <QSet>

namespace {

// Every blank becomes "_".
QString pmlogicalName(const QString &name)
{
    // For example, "Order Line" becomes "Order_Line". Only the space character is replaced.
    QString out = name;
    out.replace(QLatin1Char(' '), QLatin1Char('_'));
    return out;
}

// The name rule and the code rule of an object converted from the logical
// model.
void pmlogicalNameAndCode(MVCModel *object)
{
    // The name is changed first, so an empty code comes from the changed name. "order line" with
    // no code becomes "order_line" with the code "ORDER_LINE". A code that is already set is kept.
    object->setName(pmlogicalName(object->getName()));
    if (object->getCode().isEmpty())
        object->setCode(object->getName().toUpper());
}

// The objects of the class (or derived) below root, in order.
QList<MVCModel *> pmlogicalAll(const MVCModel *root, const char *className)
{
    QList<MVCModel *> out;
    for (MVCModel *m : root->getModels(QString(), QString(), QLatin1String(className), -1))
        out.append(m);
    return out;
}

// The objects of the class that user itself uses: a table's rules are its
// own, not those of its columns (which convert with the columns).
QList<MVCModel *> pmlogicalUses(const MVCModel *user, const char *className)
{
    QList<MVCModel *> out;
    for (MVCModel *m : user->getUses(QString(), QString(), QLatin1String(className), 0))
        out.append(m);
    return out;
}

// The largest identifier among root's direct children (0 for none).
int pmlogicalMaxChildOid(const MVCModel *root)
{
    int most = 0;
    // Only direct children count here, folders included. The result is one of the candidates for a
    // model's next identifier.
    for (MVCModel *child : root->getChildren())
        most = qMax(most, child->getOID());
    return most;
}

// The physical type definition from a logical one: arguments first, the
// type name last (it rebuilds the text with arguments).
template <class Target> void pmlogicalTypeFrom(Target *target, const LMDataObject *source)
{
    // Setting the data type earlier would build the type text from the previous length, precisions
    // and scale.
    target->setLength(source->getLength());
    target->setPrecision1(source->getPrecision1());
    target->setPrecision2(source->getPrecision2());
    target->setScale(source->getScale());
    target->setDataType(source->getDataType());
}

template <class Source> void pmlogicalTypeTo(LMDataObject *target, Source *source)
{
    // This is the same copy in the other direction, with the data type again set last.
    target->setLength(source->getLength());
    target->setPrecision1(source->getPrecision1());
    target->setPrecision2(source->getPrecision2());
    target->setScale(source->getScale());
    target->setDataType(source->getDataType());
}

// The values, flags and checks that columns, domains, attributes and
// data items share.
void pmlogicalValuesFrom(PMTypeDef *target, const LMDataObject *source)
{
    // The type, name, description and checks are not part of this copy. Each caller handles them
    // itself.
    target->setMinimum(source->getMinimum());
    target->setMaximum(source->getMaximum());
    target->setDefault(source->getDefault());
    target->setFormat(source->getFormat());
    target->setUnit(source->getUnit());
    target->setForceUpperCase(source->getForceUpperCase());
    target->setForceLowerCase(source->getForceLowerCase());
    target->setRestrictModify(source->getRestrictModify());
    target->setValues(source->getValues());
}

void pmlogicalValuesTo(LMDataObject *target, PMTypeDef *source)
{
    target->setMinimum(source->getMinimum());
    target->setMaximum(source->getMaximum());
    target->setDefault(source->getDefault());
    target->setFormat(source->getFormat());
    target->setUnit(source->getUnit());
    target->setForceUpperCase(source->getForceUpperCase());
    target->setForceLowerCase(source->getForceLowerCase());
    target->setRestrictModify(source->getRestrictModify());
    target->setValues(source->getValues());
}

} // namespace

// --- identifiers ---

void PMModel::doSettleIdentifiers(MVCModel *root)
{
    // A null root is ignored. Otherwise root and every model that getModels returns below it are
    // each treated as a parent of their own children.
    if (!root)
        return;
    QList<MVCModel *> parents{root};
    for (MVCModel *m : root->getModels(QString(), QString(), QString(), -1))
        parents.append(m);
    for (MVCModel *parent : parents) {
        const auto children = parent->getChildren();
        if (children.isEmpty())
            continue;
        // taken holds the identifiers of the children that are not folders.
        QSet<int> taken;
        for (MVCModel *child : children)
            if (!qobject_cast<MVCContainer *>(child))
                taken.insert(child->getOID());
        // The parent's counter is raised to at least the largest child identifier, folders
        // included.
        int most = parent->getNextOIDCounter();
        for (MVCModel *child : children)
            most = qMax(most, child->getOID());
        parent->setNextOID(most);
        // A folder is never named by a path: it gives way.
        for (MVCModel *child : children) {
            if (qobject_cast<MVCContainer *>(child) && child->getOID() > 0 && taken.contains(child->getOID()))
                child->setOID(parent->getNextOID(true));
        }
    }
}

// --- models ---

bool PMModel::doLoad(LMModel *model)
{
    // Five progress steps: four updates follow rules, domains, normal entities and associative
    // entities, and the done signal follows relationships.
    emit signalInitializeProgress(5);
    setLoadingObjects(true);
    // The logical model gets its pre-save step before anything is read from it.
    model->doPreSave();
    MVCModel::doLoad(static_cast<MVCModel *>(model));
    setAuthor(model->getAuthor());
    // The objects take their counterparts' identifiers: new ones start past them.
    setNextOID(qMax(getNextOIDCounter(), qMax(model->getNextOIDCounter(), pmlogicalMaxChildOid(model))));
    // The counter set just above is the largest of three values. With an own counter of 3, a
    // logical counter of 40 and a largest child of 52, it becomes 52. Rules are converted first,
    // then domains, but domains only if the dialect supports them.
    for (MVCModel *m : pmlogicalAll(model, "LMRule"))
        if (PMRule *rule = getNewRule())
            rule->doLoad(static_cast<LMRule *>(m));
    emit signalUpdateProgress();
    if (getSupportsDomains()) {
        for (MVCModel *m : pmlogicalAll(model, "LMDomain"))
            if (PMDomain *domain = getNewDomain())
                domain->doLoad(static_cast<LMDomain *>(m));
    }
    emit signalUpdateProgress();
    for (MVCModel *m : pmlogicalAll(model, "LMEntityNormal")) {
        auto *entity = static_cast<LMEntityNormal *>(m);
        // Entities whose generate flag is off get no table. Relationships check their own flag
        // separately.
        if (!entity->getGenerate())
            continue;
        // The point only creates the table. PMTableBase::doLoad then loads the rectangle from the
        // entity.
        if (PMTableNormal *table = getNewTable(QPoint(0, 0)))
            table->doLoad(entity);
    }
    emit signalUpdateProgress();
    // Associative entities also become normal tables. Their overload adds keys without linking
    // them to the table.
    for (MVCModel *m : pmlogicalAll(model, "LMEntityAssociative")) {
        auto *entity = static_cast<LMEntityAssociative *>(m);
        if (!entity->getGenerate())
            continue;
        if (PMTableNormal *table = getNewTable(QPoint(0, 0)))
            table->doLoad(entity);
    }
    emit signalUpdateProgress();
    for (MVCModel *m : pmlogicalAll(model, "LMRelationship")) {
        auto *relationship = static_cast<LMRelationship *>(m);
        if (!relationship->getGenerate())
            continue;
        if (PMReference *reference = getNewReference(QPoint(0, 0)))
            reference->doLoad(relationship);
    }
    emit signalDoneProgress();
    // The boxes and lines keep the format they took over.
    for (MVCModel *m : pmlogicalAll(this, "DObject"))
        static_cast<DObject *>(m)->setDefaultsLoaded(true);
    // Every DObject was flagged just above, so those still unflagged after doPostLoad are exactly
    // the ones it created, and only those take the user's defaults. Identifiers are settled before
    // that post-load.
    doSettleIdentifiers(this);
    doPostLoad();
    // The tables and references the post-load made take the user's format.
    for (MVCModel *m : pmlogicalAll(this, "DObject"))
        if (!static_cast<DObject *>(m)->getDefaultsLoaded())
            static_cast<DObject *>(m)->doLoadDefaults();
    setLoadingObjects(false);
    // The editor link is optional. When it exists, its pages are ensured before the redraw.
    if (getEditorLink()) {
        getEditorLink()->ensurePages();
        update();
    }
    // The load always reports success and leaves the model modified.
    setModified(true);
    return true;
}

bool PMModel::doSave(LMModel *model)
{
    // Six progress steps: five updates follow rules, domains, normal tables, derived tables and
    // references, and the done signal follows inheritance links.
    emit signalInitializeProgress(6);
    model->setLoadingObjects(true);
    doPreSave();
    MVCModel::doSave(static_cast<MVCModel *>(model));
    model->setAuthor(getAuthor());
    // New logical objects (the data items) start past the copied identifiers.
    model->setNextOID(qMax(model->getNextOIDCounter(), qMax(getNextOIDCounter(), pmlogicalMaxChildOid(this))));
    // The logical counter was raised just above past this model's counter and its largest child
    // identifier.
    for (MVCModel *m : pmlogicalAll(this, "PMRule"))
        static_cast<PMRule *>(m)->doSave(model->getNewRule());
    emit signalUpdateProgress();
    for (MVCModel *m : pmlogicalAll(this, "PMDomain"))
        static_cast<PMDomain *>(m)->doSave(model->getNewDomain());
    emit signalUpdateProgress();
    for (MVCModel *m : pmlogicalAll(this, "PMTableNormal"))
        static_cast<PMTableNormal *>(m)->doSave(model->getNewEntity(QPoint(0, 0)));
    emit signalUpdateProgress();
    // Derived tables are cast to the base types, so PMTableBase::doSave runs and they get
    // attributes but no identifiers. Only PMTableNormal::doSave writes keys.
    for (MVCModel *m : pmlogicalAll(this, "PMTableDerived"))
        static_cast<PMTableBase *>(m)->doSave(static_cast<LMEntityBase *>(model->getNewEntity(QPoint(0, 0))));
    emit signalUpdateProgress();
    for (MVCModel *m : pmlogicalAll(this, "PMReference"))
        static_cast<PMReference *>(m)->doSave(model->getNewRelationship(QPoint(0, 0)));
    emit signalUpdateProgress();
    for (MVCModel *m : pmlogicalAll(this, "PMInherit"))
        static_cast<PMInherit *>(m)->doSave(model->getNewInheritanceLink(QPoint(0, 0)));
    emit signalDoneProgress();
    // The shapes keep the format they were given.
    for (MVCModel *m : pmlogicalAll(model, "DObject"))
        static_cast<DObject *>(m)->setDefaultsLoaded(true);
    // The logical shapes were just flagged, then its identifiers are settled and its own post-load
    // runs, the same order doLoad uses.
    doSettleIdentifiers(model);
    model->doPostLoad();
    model->setLoadingObjects(false);
    if (model->getEditorLink())
        model->getEditorLink()->ensurePages();
    model->update();
    model->setModified(true);
    return true;
}

// --- rules ---

bool PMRule::doLoad(LMRule *rule)
{
    // The base load copies the common data, then the name and code rule is applied.
    MVCModel::doLoad(static_cast<MVCModel *>(rule));
    pmlogicalNameAndCode(this);
    setDescription(rule->getDescription());
    setAnnotation(rule->getAnnotation());
    // The rule type crosses between the logical model's int and this enum by value, in both
    // directions.
    setRuleType(enumRuleTypes(rule->getRuleType()));
    setExpressionClient(rule->getExpressionClient());
    setExpressionServer(rule->getExpressionServer());
    return true;
}

bool PMRule::doSave(LMRule *rule)
{
    MVCModel::doSave(static_cast<MVCModel *>(rule));
    rule->setDescription(getDescription());
    rule->setAnnotation(getAnnotation());
    rule->setRuleType(int(getRuleType()));
    rule->setExpressionClient(getExpressionClient());
    rule->setExpressionServer(getExpressionServer());
    return true;
}

// --- domains ---

bool PMDomain::doLoad(LMDomain *domain)
{
    MVCModel::doLoad(static_cast<MVCModel *>(domain));
    pmlogicalNameAndCode(this);
    setDescription(domain->getDescription());
    setAnnotation(domain->getAnnotation());
    // The type comes before the shared values, as in doSave.
    doLoadDataType(domain);
    pmlogicalValuesFrom(this, domain);
    setServerCheck(domain->getServerCheck());
    setClientCheck(domain->getClientCheck());
    return true;
}

bool PMDomain::doSave(LMDomain *domain)
{
    MVCModel::doSave(static_cast<MVCModel *>(domain));
    domain->setDescription(getDescription());
    domain->setAnnotation(getAnnotation());
    doSaveDataType(domain);
    pmlogicalValuesTo(domain, this);
    domain->setServerCheck(getServerCheck());
    domain->setClientCheck(getClientCheck());
    return true;
}

void PMDomain::doLoadDataType(LMDomain *domain) { pmlogicalTypeFrom(this, domain); }
void PMDomain::doSaveDataType(LMDomain *domain) { pmlogicalTypeTo(domain, this); }

// --- columns ---

bool PMColumn::doLoad(LMAttribute *attribute)
{
    MVCModel::doLoad(static_cast<MVCModel *>(attribute));
    pmlogicalNameAndCode(this);
    setDescription(attribute->getDescription());
    setAnnotation(attribute->getAnnotation());
    doLoadDataType(attribute);
    pmlogicalValuesFrom(this, attribute);
    setMandatory(attribute->getMandatory());
    setServerCheck(attribute->getServerCheck());
    setClientCheck(attribute->getClientCheck());
    setServerCheckName(attribute->getServerCheckName());
    setClientCheckName(attribute->getClientCheckName());
    LMModel *model = attribute->getLMModel();
    // Each rule the attribute uses becomes a pending use, given as class, name and path in the
    // logical model. The three lists get one entry each so they stay in step.
    for (MVCModel *rule : pmlogicalUses(attribute, "LMRule")) {
        pendingUses.classes.append(QStringLiteral("PMRule"));
        pendingUses.names.append(rule->getName());
        pendingUses.paths.append(rule->getPathString(model));
    }
    return true;
}

void PMColumn::doLoadDataType(LMAttribute *attribute)
{
    // A column with a domain takes no type of its own. It records a pending use of the PMDomain at
    // the same path as the logical domain.
    if (LMDomain *domain = attribute->getDomain()) {
        pendingUses.classes.append(QStringLiteral("PMDomain"));
        pendingUses.names.append(domain->getName());
        pendingUses.paths.append(domain->getPathString(domain->getLMModel()));
        return;
    }
    pmlogicalTypeFrom(this, attribute);
}

bool PMColumn::doSave(LMAttribute *attribute)
{
    // When the attribute has a logical model, a new data item gets the column's name, code and
    // comment. Its type, values, description and checks go on the item instead of the attribute.
    // Without a model, all of it goes on the attribute.
    LMModel *model = attribute->getLMModel();
    LMDataItem *item = model ? model->getNewDataItem() : nullptr;
    if (item) {
        item->setName(getName());
        item->setCode(getCode());
        item->setComment(getComment());
    }
    MVCModel::doSave(static_cast<MVCModel *>(attribute));
    LMDataObject *data = item ? static_cast<LMDataObject *>(item) : attribute;
    data->setDescription(getDescription());
    data->setAnnotation(getAnnotation());
    if (item)
        doSaveDataType(item);
    else
        pmlogicalTypeTo(attribute, this);
    pmlogicalValuesTo(data, this);
    // Mandatory and primary key always stay on the attribute, never on the item.
    attribute->setMandatory(getMandatory());
    attribute->setPrimaryKey(getPrimaryKey());
    data->setServerCheck(getServerCheck());
    data->setClientCheck(getClientCheck());
    data->setServerCheckName(getServerCheckName());
    data->setClientCheckName(getClientCheckName());
    PMModel *own = getModel();
    if (item) {
        // The attribute refers to its item by a path in the logical model. The item refers to the
        // domain by its path in this physical model.
        attribute->addPendingUse(QStringLiteral("LMDataItem"), item->getName(), item->getPathString(model));
        if (PMDomain *domain = getDomain())
            item->addPendingUse(QStringLiteral("LMDomain"), domain->getName(), domain->getPathString(own));
    }
    // Rules are linked to the attribute even when a data item was made.
    for (MVCModel *rule : pmlogicalUses(this, "PMRule"))
        attribute->addPendingUse(QStringLiteral("LMRule"), rule->getName(), rule->getPathString(own));
    return true;
}

void PMColumn::doSaveDataType(LMDataItem *item) { pmlogicalTypeTo(item, this); }

void PMColumn::doPaste(LMAttribute *attribute, bool mandatory, bool foreignKey)
{
    if (!attribute)
        return;
    // A null attribute was already ignored. mandatory can only turn the flag on, and foreignKey
    // never clears an existing foreign-key flag.
    pmlogicalValuesFrom(this, attribute);
    setMandatory(attribute->getMandatory() || mandatory);
    setServerCheck(attribute->getServerCheck());
    setClientCheck(attribute->getClientCheck());
    if (foreignKey)
        setForeignKey(true);
    if (LMDomain *domain = attribute->getDomain()) {
        // The domain converted from the logical one carries its identifier;
        // an object of another class there is no domain.
        PMModel *model = getModel();
        // The logical domain's identifier is looked up in this model. If nothing is found, no
        // domain is set and nothing is logged. An object of another class logs a warning and also
        // leaves no domain.
        MVCModel *found = model ? model->getModel(domain->getOID()) : nullptr;
        auto *own = qobject_cast<PMDomain *>(found);
        if (!own && found && model)
            model->log()->warning(QStringLiteral("[%1][%2] Column (%3): the domain (%4) is a %5; no domain set")
                                      .arg(QLatin1String(__FILE__))
                                      .arg(__LINE__)
                                      .arg(attribute->getName(), domain->getName(),
                                           QLatin1String(found->metaObject()->className())));
        setDomain(own);
    } else {
        doLoadDataType(attribute);
    }
    // The name is set last and the code is copied as it is, without the upper-case fallback of the
    // load path.
    setName(pmlogicalName(attribute->getName()));
    setCode(attribute->getCode());
}

// --- tables ---

bool PMTableBase::doLoad(LMEntityBase *entity)
{
    // The rectangle is loaded first, then description and annotation, then the name and code rule.
    DRectangle::doLoad(static_cast<DRectangle *>(entity));
    setDescription(entity->getDescription());
    setAnnotation(entity->getAnnotation());
    pmlogicalNameAndCode(this);
    // Each attribute becomes a new column in order. If getNewColumn returns null, that attribute
    // is skipped.
    for (LMAttribute *attribute : entity->getAttributes())
        if (PMColumn *column = getNewColumn())
            column->doLoad(attribute);
    LMModel *model = entity->getLMModel();
    for (MVCModel *rule : pmlogicalUses(entity, "LMRule")) {
        pendingUses.classes.append(QStringLiteral("PMRule"));
        pendingUses.names.append(rule->getName());
        pendingUses.paths.append(rule->getPathString(model));
    }
    return true;
}

bool PMTableBase::doSave(LMEntityBase *entity)
{
    DRectangle::doSave(static_cast<DRectangle *>(entity));
    entity->setDescription(getDescription());
    entity->setAnnotation(getAnnotation());
    for (PMColumn *column : getColumns()) {
        // Foreign-key columns marked remote are not written as attributes of the entity.
        if (column->getForeignKey() && column->getForeignKeyRemote())
            continue;
        column->doSave(entity->getNewAttribute());
    }
    PMModel *model = getModel();
    for (MVCModel *rule : pmlogicalUses(this, "PMRule"))
        entity->addPendingUse(QStringLiteral("LMRule"), rule->getName(), rule->getPathString(model));
    // The references a table uses become pending relationship uses, next to its rules.
    for (MVCModel *reference : pmlogicalUses(this, "PMReference"))
        entity->addPendingUse(QStringLiteral("LMRelationship"), reference->getName(), reference->getPathString(model));
    return true;
}

bool PMTableBase::doLoad(LMRelationship *relationship)
{
    // This overload adds the relationship's own attributes as columns of the table.
    for (LMAttribute *attribute : relationship->getAttributes())
        if (PMColumn *column = getNewColumn())
            column->doLoad(attribute);
    return true;
}

PMIndex *PMTableBase::getNewIndex(LMIdentifier *identifier)
{
    PMIndex *index = getNewIndex();
    if (!index)
        return nullptr;
    // The index takes its default name. A null identifier gives an index with no columns, and
    // otherwise each attribute adds a column under its changed name.
    index->setName(index->getDefaultName());
    if (identifier)
        for (LMAttribute *attribute : identifier->getAttributes())
            if (PMIndexColumn *column = index->getNewIndexColumn())
                column->setName(pmlogicalName(attribute->getName()));
    return index;
}

bool PMTableNormal::doLoad(LMEntityNormal *entity)
{
    PMTableBase::doLoad(static_cast<LMEntityBase *>(entity));
    // Keys of normal entities are linked both ways with the table, through usedBy and uses.
    for (LMIdentifier *identifier : entity->getIdentifiers()) {
        PMKey *key = getNewKey();
        if (!key)
            continue;
        key->doLoad(identifier);
        key->doUsedByAdd(this);
        doUsesAdd(key);
    }
    return true;
}

bool PMTableNormal::doLoad(LMEntityAssociative *entity)
{
    PMTableBase::doLoad(static_cast<LMEntityBase *>(entity));
    for (LMIdentifier *identifier : entity->getIdentifiers())
        if (PMKey *key = getNewKey())
            key->doLoad(identifier);
    return true;
}

bool PMTableNormal::doSave(LMEntityNormal *entity)
{
    PMTableBase::doSave(static_cast<LMEntityBase *>(entity));
    // Foreign keys do not become identifiers. Only the table's own keys are written.
    for (PMKey *key : getKeys())
        if (!key->getForeign())
            key->doSave(entity->getNewIdentifier());
    return true;
}

void PMTableNormal::doPaste(LMIdentifier *identifier, bool mandatory, bool foreignKey)
{
    if (!identifier)
        return;
    // Every attribute of the identifier becomes a new column with the same two flags.
    for (LMAttribute *attribute : identifier->getAttributes())
        if (PMColumn *column = getNewColumn())
            column->doPaste(attribute, mandatory, foreignKey);
}

void PMTableNormal::doPaste(LMEntityNormal *entity)
{
    if (!entity)
        return;
    for (LMAttribute *attribute : entity->getAttributes()) {
        PMColumn *column = getNewColumn();
        if (!column)
            continue;
        // Primary-key attributes are pasted as mandatory foreign-key columns. All others are
        // pasted with neither flag.
        if (attribute->getPrimaryKey())
            column->doPaste(attribute, true, true);
        else
            column->doPaste(attribute, false, false);
    }
}

// --- keys ---

bool PMKey::doSave(LMIdentifier *identifier)
{
    MVCModel::doSave(static_cast<MVCModel *>(identifier));
    identifier->setDescription(getDescription());
    identifier->setAnnotation(getAnnotation());
    identifier->setPrimary(getPrimary());
    identifier->setUnique(getUnique());
    PMModel *model = getModel();
    // Each pair's child column is looked up in the key's parent table. A missing column is logged
    // and skipped, so the identifier refers only to the columns that are found.
    auto *table = qobject_cast<PMTableBase *>(MVCModel::getParent("PMTableBase"));
    for (MVCModel *m : getRefExpressionColumns()) {
        auto *pair = static_cast<PMRefExpression *>(m);
        PMColumn *column = table ? table->getColumn(pair->getChildColumn()) : nullptr;
        if (!column) {
            if (model)
                model->log()->warning(QStringLiteral("[%1][%2] Could not find column %3 in table %4")
                                          .arg(QLatin1String(__FILE__))
                                          .arg(__LINE__)
                                          .arg(pair->getChildColumn(), table ? table->getName() : QString()));
            continue;
        }
        identifier->addPendingUse(QStringLiteral("LMAttribute"), column->getName(), column->getPathString(model));
    }
    // Rules the key uses follow its columns as pending uses.
    for (MVCModel *rule : pmlogicalUses(this, "PMRule"))
        identifier->addPendingUse(QStringLiteral("LMRule"), rule->getName(), rule->getPathString(model));
    return true;
}

bool PMKey::doLoad(LMIdentifier *identifier)
{
    MVCModel::doLoad(static_cast<MVCModel *>(identifier));
    // This is the same name and code rule as pmlogicalNameAndCode.
    setName(pmlogicalName(getName()));
    if (getCode().isEmpty())
        setCode(getName().toUpper());
    setDescription(identifier->getDescription());
    setAnnotation(identifier->getAnnotation());
    // Both flags go straight into the fields. If both are true, a warning is logged but the values
    // are kept.
    primary = identifier->getPrimary();
    unique = identifier->getUnique();
    if (primary && unique) {
        if (PMModel *model = getModel())
            model->log()->warning(QStringLiteral("[%1][%2] Key (%3) loaded from Identifier has a broken type ")
                                      .arg(QLatin1String(__FILE__))
                                      .arg(__LINE__)
                                      .arg(getName()));
    }
    LMModel *model = identifier->getLMModel();
    // Used attributes become pending column uses, and used rules become pending rule uses, both
    // with paths in the logical model.
    for (MVCModel *attribute : pmlogicalUses(identifier, "LMAttribute")) {
        pendingUses.classes.append(QStringLiteral("PMColumn"));
        pendingUses.names.append(attribute->getName());
        pendingUses.paths.append(attribute->getPathString(model));
    }
    for (MVCModel *rule : pmlogicalUses(identifier, "LMRule")) {
        pendingUses.classes.append(QStringLiteral("PMRule"));
        pendingUses.names.append(rule->getName());
        pendingUses.paths.append(rule->getPathString(model));
    }
    return true;
}

void PMKey::doPostLoad(LMIdentifier *identifier, bool flag, LMRelationship *relationship)
{
    // A null identifier leaves the key without new pairs.
    if (!identifier)
        return;
    PMModel *model = getModel();
    auto where = [](int line) { return QStringLiteral("[%1][%2] ").arg(QLatin1String(__FILE__)).arg(line); };
    auto warn = [&](const QString &text) {
        if (model)
            model->log()->warning(text);
    };
    auto *table = qobject_cast<PMTableBase *>(MVCModel::getParent("PMTableBase"));
    // One PMRefExpression is made for every attribute the identifier uses, in order.
    const QList<MVCModel *> attributes = pmlogicalUses(identifier, "LMAttribute");
    QList<MVCModel *> own;
    // The child column a relationship's attribute names for a parent's one.
    QHash<MVCModel *, QString> carried;
    // carried maps each parent attribute to the changed name of the relationship attribute that
    // uses it. For example, a relationship attribute "cust id" that uses "id" makes "id" name the
    // child column "cust_id".
    if (relationship) {
        own = pmlogicalAll(relationship, "LMAttribute");
        for (MVCModel *m : own)
            for (MVCModel *used : m->getUses(QString(), QString(), QStringLiteral("LMAttribute"), 0))
                carried.insert(used, pmlogicalName(m->getName()));
    }
    // cursor hands out the relationship's attributes in order when there is no carried name and
    // flag is off. With attributes P and Q, the first such pair gets P and the next gets Q.
    qsizetype cursor = 0;
    for (MVCModel *attribute : attributes) {
        PMRefExpression *pair = getNewRefExpression();
        QString name = pmlogicalName(attribute->getName());
        // The child name is picked in order: the carried name, then the attribute's own name when
        // flag is set, then the next relationship attribute. If none applies, the own name is only
        // used for the lookup and the child column is left unset.
        if (carried.contains(attribute)) {
            name = carried.value(attribute);
            pair->setChildColumn(name);
        } else if (flag) {
            pair->setChildColumn(name);
        } else if (cursor < own.size()) {
            name = pmlogicalName(own.at(cursor++)->getName());
            pair->setChildColumn(name);
        }
        // A child column that is found is linked both ways with the pair. A missing one is logged
        // and the pair stays.
        if (PMColumn *column = table ? table->getColumn(name) : nullptr) {
            pair->doUsesAdd(column);
            column->doUsedByAdd(pair);
        } else {
            warn(where(__LINE__) + QStringLiteral("Unable to find child column (%1) in table (%2) for key (%3)")
                                       .arg(name, table ? table->getName() : QString(), getName()));
        }
        // Keys that are not foreign stop here. Foreign keys also name and link the parent column,
        // by the attribute's own changed name, in getParentTableObject.
        if (!getForeign())
            continue;
        const QString parentName = pmlogicalName(attribute->getName());
        pair->setParentColumn(parentName);
        PMTableBase *parent = getParentTableObject();
        if (!parent) {
            warn(where(__LINE__) + QStringLiteral("Unable to find parent table for key (%1)").arg(getName()));
            continue;
        }
        if (PMColumn *column = parent->getColumn(parentName)) {
            pair->doUsesAdd(column);
            column->doUsedByAdd(pair);
        } else {
            warn(where(__LINE__) + QStringLiteral("Unable to find parent column (%1) in table (%2) for key (%3)")
                                       .arg(parentName, parent->getName(), getName()));
        }
    }
}
