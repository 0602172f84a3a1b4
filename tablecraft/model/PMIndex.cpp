/*
 * Keeps a table's index and its index columns as model objects and carries them through the XML
 * file, undo steps and validation. An index saves its flag, encoded texts, index-column children,
 * "Uses" children and the child elements it did not read. Loading reads the same children back and
 * parks the "Uses" as pending paths, which doPostLoad later binds to objects, so load must come
 * before post-load. Each index column takes its table column by name: its first naming makes it
 * use that column, and later renames of the column reach it through doUsesApply. The dialog's
 * option rows are static lists, built once.
 */
#include "PMIndex.h"

#include "DDiagram.h"
#include "Logger.h"
#include "PLWProperty.h"
#include "PMColumn.h"
#include "PMKinds.h"
#include "PMModel.h"
#include "PMTableBase.h"
#include "PMValidationRules.h"

PMIndex::PMIndex(PMTableBase *table, const char *name)
    : MVCModel(table, name)
{
    // Registers the pixmap under "indexIcon", the key getIcon looks up; getIcon answers an empty
    // pixmap when the key is absent.
    MVCModel::insertPixmapIfMissing(QStringLiteral("indexIcon"), [] { return QPixmap(QStringLiteral(":/Index16x16.png")); });
}

PMIndex::~PMIndex() = default;

void PMIndex::setUnique(bool on) { unique = on; }
void PMIndex::setDescription(const QString &text) { description = text; }
void PMIndex::setAnnotation(const QString &text) { annotation = text; }
bool PMIndex::getUnique() { return unique; }
QString PMIndex::getDescription() { return description; }
QString PMIndex::getAnnotation() { return annotation; }
// Any object on the used-by list counts, whatever its class.
bool PMIndex::isUsedByPMKey() { return !getUsedByList().empty(); }
PMTableBase *PMIndex::getTable() { return static_cast<PMTableBase *>(MVCModel::getParent("PMTableBase")); }

PMModel *PMIndex::getModel()
{
    PMTableBase *table = getTable();
    return table ? table->getModel() : nullptr;
}

QPixmap PMIndex::getIcon() const
{
    const QPixmap *icon = MVCModel::getPixmapFromCache(QStringLiteral("indexIcon"));
    return icon ? *icon : QPixmap();
}

// Going to an index's view opens its properties dialog instead; the path and index arguments are
// not used.
void PMIndex::slotGoToView(PLWObjectPathList, unsigned int) { slotProperties(nullptr); }

bool PMIndex::slotProperties(QWidget *parent)
{
    // The dialog runs inside one recorded step named "properties of <name>", and its own answer is
    // returned.
    return DDiagram::recordStep(this, QStringLiteral("properties of ") + getName(),
                                [this, parent] { return MVCModel::slotProperties(parent); });
}

QString PMIndex::getDefaultName()
{
    PMTableBase *table = getTable();
    if (!table)
        return QString();
    const QString stem = QStringLiteral("idx") + table->getName();
    // The search starts at the count of the table's indexes. For example, table "Orders" with two
    // indexes tries "idxOrders2" first; if another index holds that name, it tries "idxOrders3". A
    // name held by this index itself is accepted.
    qsizetype number = qsizetype(table->getModels(QString(), QString(), QStringLiteral("PMIndex"), -1).size());
    // A taken name (after a deletion) is counted up until it is free.
    for (;;) {
        const QString name = stem + QString::number(number);
        PMIndex *other = table->getIndex(name);
        if (!other || other == this)
            return name;
        ++number;
    }
}

PMIndexColumn *PMIndex::getNewIndexColumn()
{
    // Each call makes a new child of this index that shares the index's list-view item; doLoad
    // calls it once per stored index column.
    PMIndexColumn *column = new PMIndexColumn(this, nullptr);
    column->setListViewItem(MVCModel::getListViewItem());
    return column;
}

QStringList PMIndex::getColumnNames() const
{
    QStringList out;
    for (MVCModel *m : getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1))
        out.append(m->getName());
    return out;
}

// --- the index element ---

QDomElement PMIndex::doSave(QDomDocument *doc, QDomElement *parent)
{
    using namespace pmelement;
    QDomElement e = MVCModel::doSave(doc, parent, false);
    // NextOID is saved so that the numbering of the index's children goes on from the same counter
    // after a reload.
    e.setAttribute(QStringLiteral("NextOID"), getNextOIDCounter());
    writeFlag(e, "Unique", unique);
    writeEncoded(e, "Description", description);
    writeEncoded(e, "Annotation", annotation);
    for (MVCModel *m : getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1))
        static_cast<PMIndexColumn *>(m)->doSave(doc, &e);
    // "PMRule" is the carried class: when only a selection is written, each rule this index uses
    // is written once under the selection's root.
    writeUses(doc, e, this, getModel(), {"PMRule"});
    // The elements kept at load are written back after the known children.
    keptChildren.write(doc, e);
    return e;
}

bool PMIndex::doLoad(QDomElement *element)
{
    const bool result = MVCModel::doLoad(element);
    if (!element || element->isNull())
        return result;
    using namespace pmelement;
    // When the base load found no name, the lowercase "name" and "unique" attributes are read as a
    // fallback. The capitalised "Unique" read below is applied afterwards, so it wins when both
    // are present.
    if (getName().isEmpty()) {
        const QString legacy = element->attribute(QStringLiteral("name"));
        if (!legacy.isEmpty())
            MVCModel::setName(legacy);
        bool on = false;
        if (readIntFlag(*element, "unique", &on))
            unique = on;
    }
    bool on = false;
    if (readIntFlag(*element, "Unique", &on))
        unique = on;
    // An index stored without an OID takes its parent's next OID.
    if (!element->hasAttribute(QStringLiteral("OID"))) {
        if (MVCModel *table = MVCModel::getParent())
            setOID(table->getNextOID(true));
    }
    if (element->hasAttribute(QStringLiteral("NextOID")))
        setNextOID(element->attribute(QStringLiteral("NextOID")).toInt());
    readEncoded(*element, "Description", &description);
    readEncoded(*element, "Annotation", &annotation);
    setName(getName());
    // Emptied so that a repeated load does not pile up the elements kept by an earlier one.
    keptChildren.clear();
    PMModel *model = getModel();
    const QString prefix = model ? model->getClassPrefix() : QString();
    // CDATA sections and non-element nodes are skipped. Each tag is resolved through pmkinds with
    // the model's class prefix. Index columns are created in document order, and that order is the
    // one getColumnNames returns.
    for (QDomNode n = element->firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isCDATASection() || !n.isElement())
            continue;
        QDomElement child = n.toElement();
        const QString tag = child.tagName();
        const pmkinds::ChildRow *row = pmkinds::childOfTag(tag, prefix);
        if (row && row->child == pmkinds::Child::IndexColumn)
            getNewIndexColumn()->doLoad(&child);
        else if (tag == QLatin1String("Uses"))
            pendingUses.read(child);
        else
            pmelement::keepUnread(&keptChildren, child, model);
    }
    return result;
}

// Gives the index the parent's next number when it has none before saving.
void PMIndex::doPreSave() { pmelement::numberFromParent(this); }

void PMIndex::doPostLoad(bool pasted)
{
    PMModel *model = getModel();
    // The missing path is not reported; the warning names only this source location.
    pmelement::bindPending(&pendingUses, this, model, pasted,
                           [&](const QString &) { pmelement::warnNotFound(model, __FILE__, __LINE__); });
}

// --- validation ---

void PMIndex::getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list)
{
    PMValidationRules::appendValidationRules(PMValidationRules::Index, int(level), list);
}

void PMIndex::doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path)
{
    PMModel *model = getModel();
    if (model) {
        const QString named = QStringLiteral(" (") + getName() + QLatin1Char(')');
        // A rule's level text; an empty text means the rule is switched off.
        auto level = [model](const char *rule) { return model->getValidationPropertyValue(QLatin1String(rule)); };
        // With withName, the message is the rule text plus the index name, for example "Index code
        // missing (idxOrders2)".
        auto report = [&](const char *rule, bool withName) {
            const QString text = QLatin1String(rule);
            messageValidate(PLWObjectPathList(path), level(rule), withName ? text + named : text);
        };
        // The name is left out of this message because it is empty.
        if (!level("Index name missing").isEmpty() && getName().isEmpty())
            report("Index name missing", false);
        if (!level("Index code missing").isEmpty() && getCode().isEmpty())
            report("Index code missing", true);
        if (!level("Index comment missing").isEmpty() && getComment().isEmpty())
            report("Index comment missing", true);
        if (!level("Index description missing").isEmpty() && description.isEmpty())
            report("Index description missing", true);
        // Duplicates are looked up only for a non-empty name or code whose rule is on; a null flag
        // pointer means that kind is not checked.
        const bool askName = !getName().isEmpty() && !level("Index name duplicate").isEmpty();
        const bool askCode = !getCode().isEmpty() && !level("Index code duplicate").isEmpty();
        MVCModel *table = MVCModel::getParent();
        if ((askName || askCode) && table) {
            bool nameFlag = false;
            bool codeFlag = false;
            if (table->getDuplicate(this, askName ? &nameFlag : nullptr, askCode ? &codeFlag : nullptr)) {
                if (nameFlag)
                    report("Index name duplicate", true);
                if (codeFlag)
                    report("Index code duplicate", true);
            }
        }
        if (!level("Index column missing").isEmpty()
            && getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1).empty())
            report("Index column missing", true);
    }
    // The base validation runs even when there is no model.
    MVCModel::doValidate(type, path);
}

// --- index columns ---

PMIndexColumn::PMIndexColumn(PMIndex *owner, const char *name)
    : MVCModel(owner, name)
    , index(owner)
{
    // Index columns show the column icon, which getIcon reads under "columnIcon".
    PMColumn::registerIcons();
}

PMIndexColumn::~PMIndexColumn() = default;

void PMIndexColumn::setOrder(const QString &text) { order = text; }
void PMIndexColumn::setDescription(const QString &text) { description = text; }
void PMIndexColumn::setAnnotation(const QString &text) { annotation = text; }
PMIndex *PMIndexColumn::getIndex() { return index; }
PMModel *PMIndexColumn::getModel() { return index ? index->getModel() : nullptr; }
QString PMIndexColumn::getOrder() { return order; }
QString PMIndexColumn::getDescription() { return description; }
QString PMIndexColumn::getAnnotation() { return annotation; }

QPixmap PMIndexColumn::getIcon() const
{
    const QPixmap *icon = MVCModel::getPixmapFromCache(QStringLiteral("columnIcon"));
    return icon ? *icon : QPixmap();
}

void PMIndexColumn::setName(const QString &newName)
{
    // Renaming to the same name neither binds nor logs anything.
    if (newName == getName())
        return;
    PMModel *model = getModel();
    // The first naming, from empty, binds the index column to the table column of that name, and
    // the use is recorded on both sides. When there is no such column, only a warning is logged,
    // and the name is set anyway.
    if (getName().isEmpty()) {
        PMTableBase *table = index ? index->getTable() : nullptr;
        PMColumn *column = table ? table->getColumn(newName) : nullptr;
        if (column) {
            doUsesAdd(column);
            column->doUsedByAdd(this);
        } else if (model) {
            model->log()->warning(QStringLiteral("[%1][%2] Unable to find column (%3) in table (%4)")
                                      .arg(QLatin1String(__FILE__))
                                      .arg(__LINE__)
                                      .arg(newName, table ? table->getName() : QString()));
        }
    } else if (getUsesList().size() != 1 && model) {
        model->log()->warning(QStringLiteral("[%1][%2] index column %3 is bound to %4 objects")
                                  .arg(QLatin1String(__FILE__))
                                  .arg(__LINE__)
                                  .arg(getName())
                                  .arg(getUsesList().size()));
    }
    MVCModel::setName(newName);
}

void PMIndexColumn::doUsesApply(MVCModel *used)
{
    // A used column's new name is followed through setName. Because the old name is not empty,
    // that call does not bind again.
    if (used && used->inherits("PMColumn")) {
        setName(used->getName());
        return;
    }
    if (PMModel *model = getModel())
        model->log()->warning(QStringLiteral("[%1][%2] PMIndexColumn not using PMColumn: object name (%3) type(%4)")
                                  .arg(QLatin1String(__FILE__))
                                  .arg(__LINE__)
                                  .arg(used ? used->getName() : QString(),
                                       used ? QLatin1String(used->metaObject()->className()) : QString()));
}

QDomElement PMIndexColumn::doSave(QDomDocument *doc, QDomElement *parent)
{
    using namespace pmelement;
    // The tag is the run-time class name, so a dialect's subclass writes its own tag.
    QDomElement e = doc->createElement(QLatin1String(metaObject()->className()));
    writeText(e, "Name", getName());
    writeText(e, "Code", getCode());
    writeEncoded(e, "Description", description);
    writeEncoded(e, "Annotation", annotation);
    // Order is always written, even when empty.
    e.setAttribute(QStringLiteral("Order"), order);
    // Saving gives a column without a positive OID the index's next OID, so saving changes the
    // object.
    if (getOID() <= 0 && index)
        setOID(index->getNextOID(true));
    e.setAttribute(QStringLiteral("OID"), getOID());
    e.setAttribute(QStringLiteral("NextOID"), getNextOIDCounter());
    parent->appendChild(e);
    return e;
}

bool PMIndexColumn::doLoad(QDomElement *element)
{
    if (!element || element->isNull())
        return true;
    // When "Name" is empty, the lowercase "name" and "order" are read instead. A non-empty "Order"
    // then overrides the lowercase one.
    QString pending = element->attribute(QStringLiteral("Name"));
    setCode(element->attribute(QStringLiteral("Code")));
    if (pending.isEmpty()) {
        pending = element->attribute(QStringLiteral("name"));
        if (!element->attribute(QStringLiteral("order")).isEmpty())
            setOrder(element->attribute(QStringLiteral("order")));
    }
    if (!element->attribute(QStringLiteral("Order")).isEmpty())
        setOrder(element->attribute(QStringLiteral("Order")));
    // An OID stored in the file is kept; otherwise the column takes the index's next OID, or 0
    // when it has no index.
    if (!element->hasAttribute(QStringLiteral("OID")))
        setOID(index ? index->getNextOID(true) : 0);
    else
        setOID(element->attribute(QStringLiteral("OID")).toInt());
    if (element->hasAttribute(QStringLiteral("NextOID")))
        setNextOID(element->attribute(QStringLiteral("NextOID")).toInt());
    pmelement::readEncoded(*element, "Description", &description);
    pmelement::readEncoded(*element, "Annotation", &annotation);
    // The name is set last, so that the first naming binds to the table column. That column must
    // already be loaded in the table, otherwise only the warning is logged.
    setName(pending);
    return true;
}

void PMIndexColumn::getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list)
{
    PMValidationRules::appendValidationRules(PMValidationRules::IndexColumn, int(level), list);
}

void PMIndexColumn::doValidate(PLWObjectPathItem::enumValueTypes, PLWObjectPathList path)
{
    PMModel *model = getModel();
    if (!model)
        return;
    const QString nameRule = model->getValidationPropertyValue(QStringLiteral("Index Column name missing"));
    if (!nameRule.isEmpty() && getName().isEmpty())
        messageValidate(PLWObjectPathList(path), nameRule, QStringLiteral("Index Column name missing"));
    const QString tableRule = model->getValidationPropertyValue(QStringLiteral("Index Column not in table"));
    PMTableBase *table = index ? index->getTable() : nullptr;
    // An empty name is also reported here when the rule is on, because getColumn is asked for the
    // empty name.
    if (!tableRule.isEmpty() && table && !table->getColumn(getName()))
        messageValidate(PLWObjectPathList(path), tableRule, QStringLiteral("Index Column not in table"));
}


const PMOptionRows &PMIndex::getOptionRows() const
{
    // The base index has no extra options, so it answers one shared empty list.
    static const PMOptionRows none;
    return none;
}

const PMOptionRows &PMIndex::getIndexColumnRows() const
{
    // Built on the first call and shared afterwards.
    static const PMOptionRows rows = {orderRow()};
    return rows;
}

PMOptionRow PMIndex::orderRow()
{
    PMOptionRow row;
    row.attribute = "Order";
    row.label = "Order";
    row.kind = PMOptionRow::Choice;
    // The empty first choice leaves the order unset; the column then saves an empty "Order"
    // attribute.
    row.choices = QStringList{QString(), QStringLiteral("ASC"), QStringLiteral("DESC")};
    // getOrder is not const, hence the cast; the row must only be given PMIndexColumn objects.
    row.get = [](const QObject *column) { return const_cast<PMIndexColumn *>(static_cast<const PMIndexColumn *>(column))->getOrder(); };
    row.set = [](QObject *column, const QString &value) { static_cast<PMIndexColumn *>(column)->setOrder(value); };
    return row;
}
