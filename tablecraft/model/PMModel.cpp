/*
 * Implements the diagram-backed physical model: its attributes and capability flags, its data-type
 * list, its folders and the factories that file new objects into them. getNewObject first serves
 * the plain drawing tools and then looks up the kinds table for the drawn kind of the current draw
 * mode. Drawn reference and inheritance lines are checked, and pasted shapes are renamed.
 * Selecting and hiding by class goes through the diagram when an editor scene exists and over the
 * model's objects otherwise. Teardown follows a set order: stop any reverse-engineering run, leave
 * the editor, delete the children, free the data types and validations, and only then free the
 * reverse state.
 */
#include "PMModel.h"
#include "PMRule.h"

#include "DArc.h"
#include "DEditorLink.h"
#include "DEllipse.h"
#include "DHandle.h"
#include "DImage.h"
#include "DLine.h"
#include "DObject.h"
#include "DText.h"
#include "DTitle.h"
#include "ExceptionHandler.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "MVCEditor.h"
#include "PLWProperty.h"
#include "PMReverseState.h"
#include "PMSqlWriter.h"
#include "PMValidationRules.h"

#include "PMDomain.h"
#include "PMElement.h"
#include "PMInherit.h"
#include "PMKey.h"
#include "PMKinds.h"
#include "PMReference.h"
#include "PMTableBase.h"

#include <QTabWidget>

#include <cstdint>

// The pixmap cache is shared through MVCModel, so only the first model inserts each image.
// reverseState is owned here and freed last in the destructor.
PMModel::PMModel(MVCContainer *parent)
    : DDiagram(parent)
    , reverseState(new PMReverseState)
{
    // Rich-text notes show the information image under this name.
    if (!MVCModel::getPixmapFromCache(QStringLiteral("PLWinformation")))
        MVCModel::insertPixmapIntoCache(QStringLiteral("PLWinformation"),
                                        new QPixmap(QStringLiteral(":/Information16x16.png")));
    if (!MVCModel::getPixmapFromCache(QStringLiteral("physicalModelIcon")))
        MVCModel::insertPixmapIntoCache(QStringLiteral("physicalModelIcon"),
                                        new QPixmap(QStringLiteral(":/PhysicalModel16x16.png")));
}

// Disconnecting first keeps the editor's destroyed signal from reaching this model while it is
// being torn down.
PMModel::~PMModel()
{
    // The editor that goes later no longer stops a run of this model.
    if (MVCEditor *editor = getEditor())
        disconnect(editor, &QObject::destroyed, this, nullptr);
    // A run stops first; its queued creation events only release.
    if (reverseState->running || reverseState->control) {
        reverseState->destroying = true;
        // destroying is set before the wait, so the run's handlers can tell that the model is
        // going away.
        doReverseWaitForThreads();
    }
    // The shapes leave the open editor's scene, then the objects go while
    // this is still a model (they may ask for it).
    setEditorLink(nullptr);
    deleteChildren();
    doClearDataTypes();
    doClearValidations();
    // log() goes through reverseState, so it is freed only after the children, the data types and
    // the validations.
    delete reverseState;
    reverseState = nullptr;
}

QPixmap PMModel::getIcon() const
{
    const QPixmap *icon = MVCModel::getPixmapFromCache(QStringLiteral("physicalModelIcon"));
    // A cache miss gives a null QPixmap instead of a null pointer.
    return icon ? *icon : QPixmap();
}

const PMModel *PMModel::getModel() const { return this; }
qzwidgets::Logger *PMModel::log() { return reverseState->log(); }

// --- attributes ---

void PMModel::setDatabaseName(const QString &name) { databaseName = name; }
QString PMModel::getDatabaseName() { return databaseName; }
void PMModel::setScriptCreateComments(bool on) { ScriptCreateComments = on; }
void PMModel::setScriptCreateScriptComments(bool on) { ScriptCreateScriptComments = on; }
bool PMModel::getScriptCreateComments() { return ScriptCreateComments; }
bool PMModel::getScriptCreateScriptComments() { return ScriptCreateScriptComments; }
// Bits are OR-ed in, not assigned: flags 0b0101 with bits 0b0010 become 0b0111. doClearDisplayFlag
// removes them again.
void PMModel::setDisplayFlag(int bits) { DisplayFlags |= bits; }
void PMModel::doClearDisplayFlag(int bits) { DisplayFlags &= ~bits; }
int PMModel::getDisplayFlags() { return DisplayFlags; }
void PMModel::setDescription(const QString &text) { description = text; }
void PMModel::setAnnotation(const QString &text) { annotation = text; }
QString PMModel::getDescription() { return description; }
QString PMModel::getAnnotation() { return annotation; }
int PMModel::getGrammar() { return grammar; }

// Sets or clears only the given bits. Word 0b1100 with bits 0b0100 and on false becomes 0b1000.
void PMModel::setCreateOption(bool on, unsigned bits)
{
    if (on)
        CreateOption |= bits;
    else
        CreateOption &= ~bits;
}

void PMModel::setCreateOption(unsigned word) { CreateOption = word; }
void PMModel::setColumnCreateOption(unsigned word) { ColumnCreateOption = word; }
// These return references so that callers can change the option words in place.
unsigned &PMModel::getCreateOption() { return CreateOption; }
unsigned &PMModel::getColumnCreateOption() { return ColumnCreateOption; }
// The base model offers no create choices.
QList<PMModel::CreateChoice> PMModel::getCreateChoices() const { return {}; }

// These return null strings. getFolderSequences tests isNull, so a null alias gives the folder the
// name "Sequences".
QString PMModel::getDefaultSchema() const { return QString(); }
QString PMModel::getAliasSequence() { return QString(); }
QString PMModel::getAliasDomain() { return QString(); }

// The kinds table reads these flags through its capability pointers, and the make functions read
// them before calling a factory.
bool PMModel::getSupportsViews() { return supportsViews; }
bool PMModel::getSupportsProcedures() { return supportsProcedures; }
bool PMModel::getSupportsFunctions() { return supportsFunctions; }
bool PMModel::getSupportsSequences() { return supportsSequences; }
bool PMModel::getSupportsTriggers() { return supportsTriggers; }
bool PMModel::getSupportsDomains() { return supportsDomains; }
bool PMModel::getSupportsInheritance() { return supportsInheritance; }
bool PMModel::getSupportsReferences() { return supportsReferences; }
bool PMModel::getSupportsComments() { return supportsComments; }

// --- factories ---

PMInherit *PMModel::getNewInherit(const QPoint &at)
{
    // The line becomes a shape of the model and is filed in the Inheritances folder, which is made
    // on first use.
    PMInherit *line = new PMInherit(at, this, nullptr);
    doAddNewShape(line, getFolderInheritances());
    return line;
}
PMRule *PMModel::getNewRule()
{
    // The library's class serves every plug-in.
    auto *rule = new PMRule(this);
    // A rule is not a shape, so it is only filed in the folder's list view.
    rule->setListViewItem(getFolderRules()->MVCModel::getListViewItem());
    return rule;
}
// The base model makes no trigger, so even a model that reports trigger support gets null from
// make unless this is overridden.
PMTrigger *PMModel::getNewTrigger() { return nullptr; }

DObject *PMModel::getNewObject(const QPoint &at)
{
    // The plain drawing tools are served first. Only a draw mode outside them reaches the kinds
    // table.
    switch (getDrawMode()) {
    case DrawArrow:
    case DrawText: return getNewDText(at);
    case DrawTitle: return getNewDTitle(at);
    case DrawLine: return getNewDLine(at);
    case DrawRectangle: return getNewDRectangle(at, DRectangle::Plain);
    case DrawRectangleRound: return getNewDRectangle(at, DRectangle::Rounded);
    case DrawEllipse: return getNewDEllipse(at);
    case DrawImage: return getNewDImage(at);
    case DrawArc: return getNewDArc(at);
    default: break;
    }
    // The first row whose draw mode matches decides. Rows that are not drawn have 0 and are
    // skipped. If that row's make returns null, for example a view in a model without views, null
    // is returned without trying further rows.
    for (const pmkinds::Row &kind : pmkinds::rows()) {
        if (kind.drawMode == 0 || kind.drawMode != getDrawMode())
            continue;
        auto *shape = qobject_cast<DObject *>(pmkinds::make(this, kind.kind, at));
        // A new reference, table or view is named after its number (a box
        // drawn by a click takes the size of its name).
        if (shape && (kind.kind == pmkinds::Kind::Reference || kind.kind == pmkinds::Kind::Table
                      || kind.kind == pmkinds::Kind::View)) {
            pmelement::numberFromParent(shape);
            const QString stem = kind.kind == pmkinds::Kind::Table  ? QStringLiteral("table")
                                 : kind.kind == pmkinds::Kind::View ? QStringLiteral("view")
                                                                    : QStringLiteral("ref");
            // The name uses the OID after numberFromParent; a table with OID 7 becomes "table7", a
            // reference "ref7".
            shape->setName(stem + QString::number(shape->getOID()));
        }
        return shape;
    }
    return nullptr;
}

QString PMModel::getKindName() const { return tr("physical model"); }

// Only reference and inheritance lines are checked. Any other shape, including a non-line, is
// accepted as drawn.
bool PMModel::doAcceptDrawn(DObject *shape, QString *why)
{
    auto *line = qobject_cast<DLine *>(shape);
    if (!line || !(shape->inherits("PMReference") || shape->inherits("PMInherit")))
        return true;
    // An end that is missing, not glued, or glued to something other than a table handle gives
    // null, and the line is then refused.
    auto tableAt = [](DHandle *end) {
        DHandle *sink = end ? end->getGluedTo() : nullptr;
        return sink ? qobject_cast<PMTableBase *>(sink->getParent()) : nullptr;
    };
    if (tableAt(line->getHandleBegin()) && tableAt(line->getHandleEnd()))
        return true;
    if (why)
        *why = shape->inherits("PMReference")
                   ? tr("No reference made: drag from the child table and release on the parent table.")
                   : tr("No inheritance made: drag from the derived table and release on its base table.");
    return false;
}

// Shapes are handled in list order, so a later pasted shape also sees the names given to earlier
// ones.
void PMModel::doRenamePasted(const QList<DObject *> &pasted)
{
    for (DObject *shape : pasted) {
        const QString name = shape->getName();
        if (name.isEmpty())
            continue;
        // A clash counts only against objects of exactly the same class name, compared without
        // case, so a table and a view may share a name.
        auto taken = [&](const QString &candidate) {
            for (DObject *other : getObjects()) {
                if (other != shape && qstrcmp(other->metaObject()->className(), shape->metaObject()->className()) == 0
                    && other->getName().compare(candidate, Qt::CaseInsensitive) == 0)
                    return true;
            }
            return false;
        };
        if (!taken(name))
            continue;
        QString free;
        // free starts empty, so at least one candidate is tried. "orders" becomes "orders_1", or
        // "orders_2" if that is taken as well.
        for (int n = 1; free.isEmpty() || taken(free); ++n)
            free = name + QLatin1Char('_') + QString::number(n);
        auto *line = qobject_cast<PMReference *>(shape);
        // A reference with a key is renamed through the key; a reference without one and every
        // other shape are renamed directly.
        if (PMKey *key = line ? line->getKey() : nullptr)
            key->setName(free);
        else
            shape->setName(free);
    }
}

void PMModel::doFileNew(MVCModel *object, MVCContainer *folder)
{
    // The scene only exists while an editor is open.
    if (auto *drawn = qobject_cast<DObject *>(object))
        doAddNewShape(drawn, folder);
    else
        object->setListViewItem(folder->MVCModel::getListViewItem());
}

// A null shape is ignored, and a null folder leaves the shape added but not filed.
void PMModel::doAddNewShape(DObject *shape, MVCContainer *folder)
{
    if (!shape)
        return;
    doAddNewObject(shape);
    if (folder)
        shape->setListViewItem(folder->MVCModel::getListViewItem());
}

// --- selection and hiding by kind ---

void PMModel::doSelectByInherits(const QString &className)
{
    // With an open scene the diagram selects; otherwise the model's objects are marked directly by
    // Latin-1 class name.
    if (getEditorLink() && getEditorLink()->scene()) {
        DDiagram::doSelectByInherits(className);
        return;
    }
    const QByteArray name = className.toLatin1();
    for (DObject *shape : getObjects()) {
        if (shape->inherits(name.constData()))
            shape->setSelected(true);
    }
}

void PMModel::doHideByInherits(const QString &className, bool hide)
{
    // The same split as selection: the scene hides when there is one, and each object hides itself
    // otherwise.
    if (getEditorLink() && getEditorLink()->scene()) {
        DDiagram::doHideByInherits(className, hide);
        return;
    }
    const QByteArray name = className.toLatin1();
    for (DObject *shape : getObjects()) {
        if (shape->inherits(name.constData()))
            shape->hide(hide);
    }
}

void PMModel::doSelectTables() { doSelectByInherits(QStringLiteral("PMTableNormal")); }
void PMModel::doSelectViews() { doSelectByInherits(QStringLiteral("PMView")); }
void PMModel::doSelectReferences() { doSelectByInherits(QStringLiteral("PMReference")); }
void PMModel::doSelectTableDerived() { doSelectByInherits(QStringLiteral("PMTableDerived")); }
void PMModel::doSelectInherits() { doSelectByInherits(QStringLiteral("PMInherit")); }
void PMModel::doHideTables(bool hide) { doHideByInherits(QStringLiteral("PMTableNormal"), hide); }
void PMModel::doHideTablesDerived(bool hide) { doHideByInherits(QStringLiteral("PMTableDerived"), hide); }
void PMModel::doHideViews(bool hide) { doHideByInherits(QStringLiteral("PMView"), hide); }
void PMModel::doHideReferences(bool hide) { doHideByInherits(QStringLiteral("PMReference"), hide); }
void PMModel::doHideInherits(bool hide) { doHideByInherits(QStringLiteral("PMInherit"), hide); }

// --- folders ---

MVCContainer *PMModel::folder(QPointer<MVCContainer> &slot, const QString &name)
{
    // Folders are made on first request as children of the model and filed under its list item.
    // The QPointer turns null if a folder is deleted, so the next request makes a new one.
    if (slot)
        return slot;
    slot = new MVCContainer(this, nullptr);
    slot->setName(name);
    slot->setListViewItem(getListViewItem());
    return slot;
}

MVCContainer *PMModel::getFolderTables() { return folder(folderTables, QStringLiteral("Tables")); }
MVCContainer *PMModel::getFolderViews() { return folder(folderViews, QStringLiteral("Views")); }
MVCContainer *PMModel::getFolderReferences() { return folder(folderReferences, QStringLiteral("References")); }
MVCContainer *PMModel::getFolderInheritances() { return folder(folderInheritances, QStringLiteral("Inheritances")); }
MVCContainer *PMModel::getFolderDomains() { return folder(folderDomains, QStringLiteral("Domains")); }
MVCContainer *PMModel::getFolderProcedures() { return folder(folderProcedures, QStringLiteral("Procedures")); }
MVCContainer *PMModel::getFolderFunctions() { return folder(folderFunctions, QStringLiteral("Functions")); }
MVCContainer *PMModel::getFolderRules() { return folder(folderRules, QStringLiteral("Business Rules")); }
MVCContainer *PMModel::getFolderTriggers() { return folder(folderTriggers, QStringLiteral("Triggers")); }

MVCContainer *PMModel::getFolderSequences()
{
    // Only a null alias falls back to "Sequences"; an empty but non-null alias is used as it
    // stands.
    const QString alias = getAliasSequence();
    return folder(folderSequences, alias.isNull() ? QStringLiteral("Sequences") : alias);
}

// --- data types ---

void PMModel::loadDataTypes(const PMDataTypeDesc *table, unsigned count)
{
    // The descriptions are appended without clearing what is there. The model owns each new
    // PMDataType until doClearDataTypes deletes it. A row without a synonym uses the constructor
    // with three arguments.
    for (unsigned i = 0; i < count; ++i) {
        const PMDataTypeDesc &row = table[i];
        const QString name = QString::fromLatin1(row.name);
        const QString syntax = QString::fromLatin1(row.syntax);
        const QString text = QString::fromLatin1(row.description);
        if (row.synonym)
            listDataTypes.push_back(new PMDataType(name, QString::fromLatin1(row.synonym), syntax, text));
        else
            listDataTypes.push_back(new PMDataType(name, syntax, text));
    }
}

// The grammar must be set before any type is loaded, so a non-empty list is reported along with
// its size. Only GrammarCore answers true; a value outside the enumeration reaches the second
// report.
bool PMModel::isCoreGrammar(PMModel::enumGrammar level, const char *className, const char *file, int line)
{
    if (!listDataTypes.empty()) {
        const QByteArray tag = QByteArray(className) + "::setGrammar1";
        ExceptionHandler::AssertFailed(file, line, tag.constData(), "listDataTypes.empty()", 1,
                                       reinterpret_cast<const void *>(uintptr_t(listDataTypes.size())));
    }
    switch (level) {
    case GrammarCore: return true;
    case GrammarNone:
    case Grammar2:
    case Grammar3:
    case Grammar4:
    case Grammar5: return false;
    }
    const QByteArray tag = QByteArray(className) + "::setGrammar2";
    ExceptionHandler::AssertFailed(file, line, tag.constData(), "false", 0);
}

// Returns true and logs the allocating file and line when the model lacks the kind; a supported
// kind passes silently.
bool PMModel::refusesKind(bool supported, const char *kind, const char *file, int line)
{
    if (supported)
        return false;
    log()->warning("%s:%d allocating %s, but model does not support it", file, line, kind);
    return true;
}

void PMModel::doClearDataTypes()
{
    for (PMDataType *type : listDataTypes)
        delete type;
    listDataTypes.clear();
}

// The caller gets a copy of the list, but the pointers in it are still owned by the model.
std::list<PMDataType *> PMModel::getDataTypes() { return listDataTypes; }

// The first type whose hasType accepts the name wins; null when none does.
PMDataType *PMModel::getDataType(const QString &name)
{
    for (PMDataType *type : listDataTypes) {
        if (type->hasType(name))
            return type;
    }
    return nullptr;
}

QString PMModel::getReferringDataType(const QString &type) const { return type; }

// Everything inside parentheses is dropped, parentheses included: "DECIMAL(p,s)" gives "DECIMAL".
// The argument is read but not changed.
QString PMModel::parseDataType(QString &text)
{
    QString out;
    out.reserve(text.size());
    bool inside = false;
    for (const QChar c : std::as_const(text)) {
        if (c == QLatin1Char('('))
            inside = true;
        else if (c == QLatin1Char(')'))
            inside = false;
        else if (!inside)
            out.append(c);
    }
    return out;
}

// Stripped syntaxes are kept once each, so "CHAR(n)" and "CHAR" give a single "CHAR". An empty
// entry is put first.
QStringList PMModel::getDataTypesParsed()
{
    QStringList out;
    for (PMDataType *type : listDataTypes) {
        const QString stripped = parseDataType(type->syntax);
        if (!out.contains(stripped))
            out.append(stripped);
    }
    out.prepend(QString());
    return out;
}

// Domains that have been deleted are pruned from the registry even in this const call. Only
// domains whose parent is this model are returned.
QList<PMDomain *> PMModel::getDomainList() const
{
    QList<PMDomain *> out;
    domainRegistry.removeIf([](const QPointer<PMDomain> &d) { return d.isNull(); });
    for (const QPointer<PMDomain> &d : std::as_const(domainRegistry))
        if (d->getParent() == this)
            out.append(d.data());
    return out;
}

// Without exact, both sides are lowered, so "Money" finds "money". The first match in registry
// order is returned.
PMDomain *PMModel::getDomain(QString name, bool exact)
{
    const QString wanted = exact ? name : name.toLower();
    for (PMDomain *domain : getDomainList()) {
        const QString have = exact ? domain->getName() : domain->getName().toLower();
        if (have == wanted)
            return domain;
    }
    return nullptr;
}

// --- editor ---

bool PMModel::slotOpenEditor()
{
    // An editor that is already open is brought forward instead of a second one being made: it
    // becomes the current tab, or takes focus otherwise.
    if (MVCEditor *open = getEditor()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(getEditorParent()))
            tabs->setCurrentWidget(open);
        else
            open->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // The contents-changed signal follows the opening of a new editor; the result is true in both
    // cases.
    DDiagram::slotOpenEditor();
    emit signalContentsChanged();
    return true;
}
