/*
 * Holds what procedures, functions, triggers and sequences have in common. It covers the notes
 * texts, uses links that are read during load and bound afterwards in doPostLoad, and the element.
 * It also covers the undo-recorded properties dialog and delete, the print lines and the
 * validation checks. The kinds plug in through small hooks: saveBody, loadChild and printBody for
 * the element and the report, iconKey for the icon, and lastRule with lastRuleBroken for the
 * seventh check. Both links are dropped on destruction, in each direction.
 */
#include "PMStoredObject.h"

#include "DDiagram.h"
#include "Logger.h"
#include "PLWReport.h"
#include "PMModel.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

PMStoredObject::PMStoredObject(PMModel *model, const char *name)
    : MVCModel(model, name)
{
    // The dialect is copied once from the model at construction, and is left unset when there is
    // no model.
    if (model)
        setSqlDialect(model->getSqlDialect());
}

PMStoredObject::~PMStoredObject()
{
    // Its users and what it uses forget it before it goes.
    const std::list<MVCModel *> users = getUsedByList();
    for (MVCModel *user : users)
        user->doUsesRemove(this);
    const std::list<MVCModel *> used = getUsesList();
    for (MVCModel *object : used)
        object->doUsedByRemove(this, false);
}

void PMStoredObject::setName(const QString &name)
{
    // The model is marked modified even when the name does not change; PMTableBase acts only on a
    // real change.
    MVCModel::setName(name);
    if (PMModel *model = getModel())
        model->setModified(true);
}

void PMStoredObject::setDescription(const QString &text) { description = text; }
void PMStoredObject::setAnnotation(const QString &text) { annotation = text; }
// Without a PMModel ancestor this is null, which is why callers test it.
PMModel *PMStoredObject::getModel() const { return static_cast<PMModel *>(MVCModel::getParent("PMModel")); }
QString PMStoredObject::getDescription() const { return description; }
QString PMStoredObject::getAnnotation() const { return annotation; }

QPixmap PMStoredObject::getIcon() const
{
    const QPixmap *icon = MVCModel::getPixmapFromCache(iconKey());
    // A missing cache entry yields a null pixmap rather than a dangling reference.
    return icon ? *icon : QPixmap();
}

QTreeWidgetItem *PMStoredObject::getDependencies(QTreeWidgetItem *parent)
{
    return pmelement::dependencyItem(parent, this, getIcon());
}

// The path and index are ignored; navigating to the object always opens its properties.
void PMStoredObject::slotGoToView(PLWObjectPathList, unsigned int) { slotProperties(nullptr); }

bool PMStoredObject::slotProperties(QWidget *parent)
{
    // The dialog runs inside DDiagram::recordStep, so everything it changes becomes one undo step.
    return DDiagram::recordStep(this, QStringLiteral("properties of ") + getName(),
                                [this, parent] { return MVCModel::slotProperties(parent); });
}

void PMStoredObject::slotDeleteRecorded()
{
    DDiagram::recordStep(this, QStringLiteral("delete ") + getName(), [this] {
        delete this;
        return true;
    });
}

QMenu *PMStoredObject::menuWithDelete(QWidget *parent)
{
    QMenu *menu = MVCModel::getContextMenu(parent);
    // The deletion is queued with a zero timer, so it runs after the menu's event handling has
    // returned. Because this object is the timer's context, Qt drops the call if the object has
    // already been destroyed.
    QAction *remove = menu->addAction(tr("&Delete"));
    // Not while the menu that holds the entry is still open.
    connect(remove, &QAction::triggered, this,
            [this] { QTimer::singleShot(0, this, &PMStoredObject::slotDeleteRecorded); });
    return menu;
}

// --- the element ---

QDomElement PMStoredObject::doSave(QDomDocument *doc, QDomElement *parent)
{
    // The element is written in this order: the base's attributes, the kind's body, Description,
    // Annotation, then the uses links.
    QDomElement e = MVCModel::doSave(doc, parent, false);
    saveBody(doc, e);
    pmelement::writeEncoded(e, "Description", description);
    pmelement::writeEncoded(e, "Annotation", annotation);
    pmelement::writeUses(doc, e, this, getModel(), {});
    return e;
}

// selectedOnly is ignored, so the whole object is written.
QDomElement PMStoredObject::doSave(QDomDocument *doc, QDomElement *parent, bool) { return doSave(doc, parent); }

bool PMStoredObject::doLoad(QDomElement *element)
{
    // With a null element only the base's load runs, and its result is returned as is.
    const bool result = MVCModel::doLoad(element);
    if (!element || element->isNull())
        return result;
    pmelement::readEncoded(*element, "Description", &description);
    pmelement::readEncoded(*element, "Annotation", &annotation);
    for (QDomElement child = element->firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("Uses")) {
            // Uses are only recorded here; doPostLoad binds them once every object of the model
            // exists.
            pendingUses.read(child);
        } else if (!loadChild(child)) {
            // Unknown children are logged with the source file, the line and the tag, then
            // dropped, so they are lost on the next save.
            if (PMModel *model = getModel())
                model->log()->warning(QStringLiteral("[%1][%2] Unknown XML element discarded (%3)")
                                          .arg(QLatin1String(__FILE__))
                                          .arg(__LINE__)
                                          .arg(child.tagName()));
        }
    }
    return result;
}

// Gives the object an identifier from its parent's counter before it is written.
void PMStoredObject::doPreSave() { pmelement::numberFromParent(this); }

void PMStoredObject::doPostLoad(bool pasted)
{
    PMModel *model = getModel();
    // Each uses path that resolves to nothing produces one warning and is dropped.
    pmelement::bindPending(&pendingUses, this, model, pasted,
                           [&](const QString &) { pmelement::warnNotFound(model, __FILE__, __LINE__); });
}

// --- printing ---

void PMStoredObject::printSection(PLWReport *report, const QString &heading, const QString &text)
{
    // An empty text prints nothing at all, not even its heading.
    if (text.isEmpty())
        return;
    report->PrintLine(QString(), true, false);
    report->PrintLine(heading, true, false);
    report->PrintLine(QString(), true, false);
    report->PrintLine(text.trimmed(), true, true);
}

void PMStoredObject::doPrint(PLWReport *report)
{
    if (!report)
        return;
    // The report's font is restored after the bold name, so the following sections print in the
    // normal weight.
    const QFont kept = report->getFont();
    QFont bold = kept;
    bold.setWeight(QFont::Bold);
    report->setFont(bold);
    report->PrintLine(QString(), true, false);
    report->PrintLine(getName().isEmpty() ? QStringLiteral("unknown") : getName(), true, false);
    report->setFont(kept);
    printSection(report, QStringLiteral("Comment:"), getComment());
    printBody(report);
}

// --- validation ---

void PMStoredObject::doValidate(PLWObjectPathItem::enumValueTypes, PLWObjectPathList path)
{
    PMModel *model = getModel();
    // Without a model there are no rule levels to look up, so no check runs.
    if (!model)
        return;
    const QString ruleWord = getRuleWord();
    const QString kindWord = getKindWord();
    const QString suffix = QStringLiteral(" (") + getName() + QLatin1Char(')');
    // The level is looked up under the catalogue's text, the message names
    // the kind as the model calls it.
    auto level = [&](const char *tail) { return model->getValidationPropertyValue(ruleWord + QLatin1String(tail)); };
    auto report = [&](const char *tail, const QString &at) {
        messageValidate(PLWObjectPathList(path), at, kindWord + QLatin1String(tail) + suffix);
    };
    auto check = [&](const char *tail, bool broken) {
        const QString at = level(tail);
        // An empty level means the rule is switched off, so a broken rule with no level reports
        // nothing.
        if (!at.isEmpty() && broken)
            report(tail, at);
    };
    check(" name missing", getName().isEmpty());
    check(" code missing", getCode().isEmpty());
    check(" comment missing", getComment().isEmpty());
    check(" description missing", description.isEmpty());

    // Duplicate checks are skipped for an empty name or code, and a rule with no level passes
    // nullptr. getDuplicate then looks only for the kinds still wanted.
    const QString nameLevel = getName().isEmpty() ? QString() : level(" name duplicate");
    const QString codeLevel = getCode().isEmpty() ? QString() : level(" code duplicate");
    if (!nameLevel.isEmpty() || !codeLevel.isEmpty()) {
        bool sameName = false;
        bool sameCode = false;
        if (model->getDuplicate(this, nameLevel.isEmpty() ? nullptr : &sameName,
                                codeLevel.isEmpty() ? nullptr : &sameCode)) {
            if (sameName)
                report(" name duplicate", nameLevel);
            if (sameCode)
                report(" code duplicate", codeLevel);
        }
    }
    // The seventh check belongs to the kind, for example " definition missing" for stored code or
    // " not used" for a sequence.
    check(lastRule(), lastRuleBroken());
}
