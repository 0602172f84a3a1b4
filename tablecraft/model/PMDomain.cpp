/*
 * Implements a domain. It registers itself with its model when built and unlinks its users and
 * used objects when destroyed. It round-trips through a domain XML element. Loading keeps the uses
 * as pending paths and the type as written; doPostLoad then binds the uses and recomputes the type
 * with arguments against the model's grammar, so it must run after the objects it names are
 * loaded. Equality compares only the type with its arguments and the two checks.
 */
#include "PMDomain.h"

#include "DDiagram.h"
#include "Logger.h"
#include "PMElement.h"
#include "PMModel.h"

PMDomain::PMDomain(PMModel *model, const char *name)
    : MVCModel(model, name)
{
    // The icon is made once and kept in the shared pixmap cache, where getIcon reads it back; a
    // cache miss there yields an empty pixmap.
    MVCModel::insertPixmapIfMissing(QStringLiteral("domainIcon"), [] { return QPixmap(QStringLiteral(":/Domain_pm_16x16.png")); });
    if (model)
        model->domainRegistry.append(this);
}

PMDomain::~PMDomain()
{
    // The columns lose their domain before it goes.
    const std::list<MVCModel *> users = getUsedByList();
    // Both lists are copied first, so the removal calls can change the domain's own lists without
    // disturbing the loops.
    for (MVCModel *user : users)
        user->doUsesRemove(this);
    const std::list<MVCModel *> used = getUsesList();
    for (MVCModel *object : used)
        object->doUsedByRemove(this, false);
}

void PMDomain::setName(const QString &name)
{
    MVCModel::setName(name);
    if (PMModel *model = getModel())
        model->setModified(true);
}

void PMDomain::setDescription(const QString &text) { description = text; }
void PMDomain::setAnnotation(const QString &text) { annotation = text; }
void PMDomain::setMandatory(bool on) { mandatory = on; }

// The model is found among the domain's parents by class name; without one, setName marks nothing
// modified and the helpers below get a null model.
PMModel *PMDomain::getModel() { return static_cast<PMModel *>(MVCModel::getParent("PMModel")); }
QString PMDomain::getDescription() { return description; }
QString PMDomain::getAnnotation() { return annotation; }
bool PMDomain::isMandatory() const { return mandatory; }

void PMDomain::setDataTypeWithArgs() { computeWithArgs(getModel()); }

QPixmap PMDomain::getIcon() const
{
    const QPixmap *icon = MVCModel::getPixmapFromCache(QStringLiteral("domainIcon"));
    return icon ? *icon : QPixmap();
}

MVCControllerListViewItem *PMDomain::getListViewItem(MVCControllerListView *) { return nullptr; }

void PMDomain::slotGoToView(PLWObjectPathList, unsigned int) { slotProperties(nullptr); }

bool PMDomain::slotProperties(QWidget *parent)
{
    // The undo step is labelled "properties of" followed by the domain's current name.
    return DDiagram::recordStep(this, QStringLiteral("properties of ") + getName(),
                                [this, parent] { return MVCModel::slotProperties(parent); });
}

bool PMDomain::operator==(const PMDomain &other) const
{
    return sameTypeAndArguments(other) && serverCheck == other.serverCheck && clientCheck == other.clientCheck;
}

// --- the domain element ---

QDomElement PMDomain::doSave(QDomDocument *doc, QDomElement *parent)
{
    using namespace pmelement;
    PMModel *model = getModel();
    QDomElement e = MVCModel::doSave(doc, parent, false);
    // Flags are written only when set and encoded texts only when not empty, so on load a missing
    // attribute leaves the field at its default.
    writeFlag(e, "Mandatory", isMandatory());
    writeEncoded(e, "Description", getDescription());
    writeEncoded(e, "Annotation", getAnnotation());
    saveTypeDef(doc, e);
    // Each used object gets a Uses element; when only a selection is saved, used rules not yet
    // written get their own elements too.
    writeUses(doc, e, this, model, {"PMRule"});
    return e;
}

QDomElement PMDomain::doSave(QDomDocument *doc, QDomElement *parent, bool) { return doSave(doc, parent); }

bool PMDomain::doLoad(QDomElement *element)
{
    const bool result = MVCModel::doLoad(element);
    // A null element loads only the base part and returns its result.
    if (!element || element->isNull())
        return result;
    using namespace pmelement;
    // The data type is stored as written; post-load resolves it against
    // the model's grammar.
    loadTypeDef(*element);
    bool on = false;
    // A missing or empty Mandatory attribute leaves the flag as it is, false on a new domain.
    if (readIntFlag(*element, "Mandatory", &on))
        setMandatory(on);
    readEncoded(*element, "Description", &description);
    readEncoded(*element, "Annotation", &annotation);
    // ValueList children fill the domain's value list, and Uses children become pending paths; any
    // other child element is logged under this kind and dropped.
    pmelement::readValuesAndUses(*element, &pendingUses, getModel(), "PMDomain",
                                 [this](QDomElement *list) { doLoadValueList(list); });
    return result;
}

// Gives an unnumbered domain the next number from its parent, so saved paths that name it by
// number can resolve.
void PMDomain::doPreSave() { pmelement::numberFromParent(this); }

void PMDomain::doPostLoad(bool pasted)
{
    PMModel *model = getModel();
    // Each use that cannot be resolved logs a warning naming this file and line and is dropped;
    // the others are linked both ways.
    pmelement::bindPending(&pendingUses, this, model, pasted,
                           [&](const QString &) { pmelement::warnNotFound(model, __FILE__, __LINE__); });
    setDataTypeWithArgs();
}


QTreeWidgetItem *PMDomain::getDependencies(QTreeWidgetItem *parent)
{
    // The item's identity column is the one onPath compares against.
    return pmelement::dependencyItem(parent, this, getIcon());
}
