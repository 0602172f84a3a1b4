/*
 * Implements the table box of the diagram together with its columns, indexes and keys. Those
 * children are found through MVCModel's typed look-up, and column look-up by name is cached and
 * invalidated by child events. Drawing a reference line onto the table makes or reuses a foreign
 * key, pairing each parent primary-key column with a child column that is found or created.
 * Painting and auto-sizing share the same row height and cell widths, with a "+" drawn in a band
 * below the box when rows are cut or hidden. The element keeps the check texts, the notes, the
 * children, the uses and any unread column elements verbatim, and doPostLoad binds the uses and
 * relinks keys to indexes.
 */
#include "PMTableBase.h"
#include "DPropObject.h"

#include "DDiagram.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "MVCControllerListView.h"
#include "DHandle.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMElement.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMKinds.h"
#include "PMModel.h"
#include "PMRefExpression.h"
#include "PMReference.h"


#include <QChildEvent>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QPainter>

namespace {

// All descendants whose class matches are returned, at any depth, and the static_cast relies on
// that class filter.
template <class T> QList<T *> childrenOf(const MVCModel *table, const char *className)
{
    QList<T *> out;
    for (MVCModel *m : table->getModels(QString(), QString(), QLatin1String(className), -1))
        out.append(static_cast<T *>(m));
    return out;
}

} // namespace

// The create option is copied from the model at construction, and is 0 when there is no model.
PMTableBase::PMTableBase(const QPoint &point, PMModel *model, const char *name)
    : DRectangle(point, model, name, DRectangle::Plain)
    , createOption(model ? model->getCreateOption() : 0)
{
}

PMTableBase::~PMTableBase() = default;

// --- accessors ---

void PMTableBase::setServerCheck(const QString &text) { serverCheck = text; }
void PMTableBase::setClientCheck(const QString &text) { clientCheck = text; }
void PMTableBase::setServerCheckName(const QString &text) { serverCheckName = text; }
void PMTableBase::setClientCheckName(const QString &text) { clientCheckName = text; }
void PMTableBase::setDescription(const QString &text) { tableDescription = text; }
void PMTableBase::setAnnotation(const QString &text) { tableAnnotation = text; }
void PMTableBase::setCreateOption(unsigned int option) { createOption = option; }
QString PMTableBase::getSchema() const { return schema; }
QString PMTableBase::getServerCheck() { return serverCheck; }
QString PMTableBase::getClientCheck() { return clientCheck; }
QString PMTableBase::getServerCheckName() { return serverCheckName; }
QString PMTableBase::getClientCheckName() { return clientCheckName; }
QString PMTableBase::getDescription() { return tableDescription; }
QString PMTableBase::getAnnotation() { return tableAnnotation; }
unsigned int PMTableBase::getCreateOption() const { return createOption; }

void PMTableBase::setName(const QString &name)
{
    const bool changed = name != getName();
    // The users are told only when the name really changes, unlike PMStoredObject::setName.
    DRectangle::setName(name);
    if (changed)
        doUsedByApply();
}

PMModel *PMTableBase::getModel() { return static_cast<PMModel *>(MVCModel::getParent("PMModel")); }

// --- folders ---

MVCContainer *PMTableBase::folder(QPointer<MVCContainer> &slot, const char *name)
{
    // Folders are made lazily. Because the slot is a QPointer, a folder that has been deleted
    // reads as null and is rebuilt under the table's own browser item on the next call.
    if (slot)
        return slot;
    slot = new MVCContainer(this, nullptr);
    slot->setName(QLatin1String(name));
    slot->setListViewItem(MVCModel::getListViewItem());
    return slot;
}

MVCContainer *PMTableBase::getFolderColumns() { return folder(folderColumns, "Columns"); }
MVCContainer *PMTableBase::getFolderIndexs() { return folder(folderIndexs, "Indexes"); }
MVCContainer *PMTableBase::getFolderKeys() { return folder(folderKeys, "Keys"); }

// --- keys and look-ups ---

PMKey *PMTableBase::getNewKey()
{
    PMKey *key = new PMKey(this);
    // Asking for the Keys folder creates it if needed, so the key always appears in the browser
    // under that folder.
    key->setListViewItem(getFolderKeys()->MVCModel::getListViewItem());
    return key;
}

PMKey *PMTableBase::getNewKey(const QString &name, int kind, PMReference *reference)
{
    PMKey *key = getNewKey();
    key->setName(name);
    // Any kind other than the three named ones gives a plain key that carries only its name.
    if (kind == KeyPrimary) {
        key->setPrimary(true);
    } else if (kind == KeyUnique) {
        key->setUnique(true);
    } else if (kind == KeyForeign) {
        key->setForeign(true);
        MVCModel *line = reference;
        if (line) {
            // The link is made both ways: the key uses the line, and the line records the key as
            // its user.
            key->doUsesAdd(line);
            line->doUsedByAdd(key);
        } else if (PMModel *model = getModel()) {
            // A foreign key made without its line stays unbound.
            model->log()->warning(QStringLiteral("[%1][%2] foreign key %3 made without a reference")
                                      .arg(QLatin1String(__FILE__))
                                      .arg(__LINE__)
                                      .arg(name));
        }
    }
    return key;
}

PMIndex *PMTableBase::addKeyIndex(PMKey *key)
{
    PMModel *model = getModel();
    // An index is made only when the key belongs to this table, the model exists and has
    // IndexForNewKeys set, and the key is primary or unique. Otherwise the result is nullptr.
    if (!key || key->getChildTableObject() != this || !model || !(model->getCreateOption() & PMModel::IndexForNewKeys)
        || !(key->getPrimary() || key->getUnique()))
        return nullptr;
    // An index that already has the key's name is reused as it is; its columns are not rebuilt.
    PMIndex *index = getIndex(key->getName());
    if (!index) {
        index = getNewIndex();
        index->setName(key->getName());
        index->setUnique(true);
        // The new index takes one column per key column, in the key's order.
        for (const QString &column : key->getColumnNames())
            index->getNewIndexColumn()->setName(column);
    }
    key->setIndex(index);
    return index;
}

void PMTableBase::removeIndex(PMIndex *index)
{
    if (!index || index->getTable() != this)
        return;
    // The keys that use the index are collected before it is deleted. The QPointers then read null
    // for any key the deletion already destroyed, and those are skipped.
    QList<QPointer<MVCModel>> keys;
    for (MVCModel *user : index->getUsedByList())
        if (user->inherits("PMKey"))
            keys.append(user);
    delete index;
    for (const QPointer<MVCModel> &key : keys) {
        if (!key)
            continue;
        // A key with an owner is removed through that owner's slotDelete; a key without one is
        // deleted directly.
        if (MVCModel *owner = key->getParent())
            owner->slotDelete(key.data(), false);
        else
            delete key.data();
    }
}

QList<PMColumn *> PMTableBase::getColumns() const { return childrenOf<PMColumn>(this, "PMColumn"); }
QList<PMIndex *> PMTableBase::getIndexes() const { return childrenOf<PMIndex>(this, "PMIndex"); }
QList<PMKey *> PMTableBase::getKeys() const { return childrenOf<PMKey>(this, "PMKey"); }

QStringList PMTableBase::getColumnNames(int filter)
{
    QStringList out;
    for (PMColumn *column : getColumns()) {
        // The filter is treated as bit flags, and 0 lists every column. For example,
        // KeyPrimary|KeyUnique lists the columns that are in either a primary or a unique key.
        const bool listed = filter == 0 || ((filter & KeyPrimary) && column->getPrimaryKey())
                            || ((filter & KeyUnique) && column->getUniqueKey())
                            || ((filter & KeyForeign) && column->getForeignKey());
        if (listed)
            out.append(column->getName());
    }
    return out;
}

PMColumn *PMTableBase::getColumn(const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    // A cached hit is trusted only if the column still has that name; a renamed column forces a
    // rebuild. A miss while the cache is valid returns nullptr without rebuilding.
    if (columnIndexValid) {
        PMColumn *const *found = columnIndex.find(name);
        PMColumn *column = found ? *found : nullptr;
        if (!column || column->getName() == name)
            return column;
    }
    columnIndex.clear();
    for (MVCModel *m : getModels(QString(), QString(), QStringLiteral("PMColumn"), -1)) {
        const QString key = m->getName();
        // When two columns share a name, the first one found stays in the cache.
        if (!columnIndex.contains(key))
            columnIndex.insertNew(key, static_cast<PMColumn *>(m));
    }
    columnIndexValid = true;
    PMColumn *const *found = columnIndex.find(name);
    return found ? *found : nullptr;
}

void PMTableBase::childEvent(QChildEvent *event)
{
    // Any child added or removed invalidates the column cache, so the next getColumn rebuilds it.
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)
        columnIndexValid = false;
    DRectangle::childEvent(event);
}

PMIndex *PMTableBase::getIndex(const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    // Of several indexes with the same name, the first one found is returned.
    const MVCModelList found = getModels(name, QString(), QStringLiteral("PMIndex"), -1);
    return found.empty() ? nullptr : static_cast<PMIndex *>(found.front());
}

PMKey *PMTableBase::getKey(int kind)
{
    // The first key of the asked kind is returned. A kind that is none of the three always yields
    // nullptr.
    for (PMKey *key : getKeys()) {
        if ((kind == KeyPrimary && key->getPrimary()) || (kind == KeyUnique && key->getUnique())
            || (kind == KeyForeign && key->getForeign()))
            return key;
    }
    return nullptr;
}

namespace {

// The singular of an English plural table name, as far as a name rule can
// tell it: categories -> category, boxes -> box, orders -> order; a name
// that does not end in a plural s is its own singular.
QString singularOf(const QString &name)
{
    auto ends = [&](const char *tail) { return name.endsWith(QLatin1String(tail), Qt::CaseInsensitive); };
    // The final y takes the case of the last letter, so "CATEGORIES" gives "CATEGORY" and
    // "categories" gives "category".
    if (ends("ies") && name.size() > 3)
        return name.left(name.size() - 3) + (name.at(name.size() - 1).isUpper() ? QLatin1Char('Y') : QLatin1Char('y'));
    // Two letters are dropped here: "boxes" gives "box" and "buses" gives "bus".
    if ((ends("ses") || ends("xes") || ends("zes") || ends("ches") || ends("shes")) && name.size() > 3)
        return name.left(name.size() - 2);
    // A trailing "ss" is not a plural, so "class" stays as it is, while "orders" gives "order".
    if (ends("s") && !ends("ss") && name.size() > 1)
        return name.left(name.size() - 1);
    return name;
}

} // namespace

PMColumn *PMTableBase::pairChildColumn(PMTableBase *parent, const QString &parentColumnName, PMColumn *parentColumn)
{
    // <parent>_<column>, <parent singular>_<column> or <parent><column>, in
    // any case; else a column of the parent column's name that is not part
    // of this table's primary key; else a new <parent>_<column> of the
    // parent column's type without its default or counter.
    const QString joined = parent->getName() + QLatin1Char('_') + parentColumnName;
    const QString singular = singularOf(parent->getName()) + QLatin1Char('_') + parentColumnName;
    const QString glued = parent->getName() + parentColumnName;
    // For parent "Orders" and column "id", the candidates are tried in turn: "Orders_id", then
    // "Order_id", then "Ordersid".
    for (const QString &wanted : {joined, singular, glued}) {
        for (PMColumn *column : getColumns()) {
            if (column->getName().compare(wanted, Qt::CaseInsensitive) == 0)
                return column;
        }
    }
    PMKey *ownPrimary = getKey(KeyPrimary);
    const QStringList ownKeyColumns = ownPrimary ? ownPrimary->getColumnNames() : QStringList();
    // A column of the parent column's own name is taken only if it is not part of this table's
    // primary key. That keeps a child's own "id" from being reused as the foreign column.
    for (PMColumn *column : getColumns()) {
        if (column->getName().compare(parentColumnName, Qt::CaseInsensitive) == 0
            && !ownKeyColumns.contains(column->getName(), Qt::CaseInsensitive))
            return column;
    }
    // If no new column can be made, the result is nullptr, and getProxyUses falls back to the
    // parent column's name.
    PMColumn *added = getNewColumn();
    if (!added)
        return nullptr;
    added->setName(joined);
    added->doTakeKeyType(parentColumn);
    return added;
}

MVCModel *PMTableBase::getProxyUses(const MVCModel *line)
{
    // Only a reference line binds to a key; any other line uses the table.
    if (!line || !line->inherits("PMReference"))
        return this;
    // A key already named like the line is reused, so a repeated call for the same line adds no
    // second key.
    for (PMKey *key : getKeys()) {
        if (key->getName() == line->getName())
            return key;
    }
    // The new key gets no uses link to the line here, unlike getNewKey(name, kind, reference).
    PMKey *key = getNewKey();
    key->setName(line->getName());
    key->setForeign(true);
    // A line drawn to a table with a primary key: one pair per column of
    // that key (see pairChildColumn for the child column it takes).
    PMReference *reference = static_cast<PMReference *>(const_cast<MVCModel *>(line));
    PMTableBase *parent = reference->getParentTableObject();
    PMKey *primary = parent ? parent->getKey(KeyPrimary) : nullptr;
    // If the parent table has no primary key, the new foreign key is returned without any column
    // pairs.
    if (primary) {
        for (const QString &name : primary->getColumnNames()) {
            PMColumn *parentColumn = parent->getColumn(name);
            PMColumn *childColumn = pairChildColumn(parent, name, parentColumn);
            PMRefExpression *pair = key->addColumn(childColumn ? childColumn->getName() : name);
            pair->setParentColumn(name);
            if (parentColumn)
                pair->bindColumn(1, parentColumn);
        }
    }
    return key;
}

// --- defaults, properties, navigation ---

void PMTableBase::doLoadDefaults() { pmelement::loadDefaultFormat(this, "Table", "#00ff00"); }

QString PMTableBase::getProperties(QDomDocument *doc)
{
    // The base writes its entries into doc, and the code property is added after them. The
    // returned string is always empty.
    DRectangle::getProperties(doc);
    if (doc)
        pmelement::appendCodeProperty(doc, getCode());
    return QString();
}

void PMTableBase::slotApplyProperties(QString xml)
{
    QDomDocument doc(QStringLiteral("object"));
    const QDomElement root = propertiesRoot(&doc, xml, tr("LMEntity"));
    // An xml text without a usable root changes nothing, not even the box's own entries.
    if (root.isNull())
        return;
    // The box's own entries (font, colours, geometry ...), then the code.
    DRectangle::slotApplyProperties(xml);
    pmelement::applyCodeProperties(root, this);
    // The model is updated after the changes so that other views pick them up.
    if (PMModel *model = getModel())
        model->update();
}

void PMTableBase::slotGoToView(PLWObjectPathList path, unsigned int index)
{
    // Navigation inside the path goes on through the base; a path that ends at the table opens its
    // properties.
    if (index < unsigned(path.size()))
        MVCModel::slotGoToView(path, index);
    else
        slotProperties(nullptr);
}

// --- painting and sizing ---

int PMTableBase::rowHeight(const QFont &font) { return QFontMetrics(font).height() + 2; }

QRectF PMTableBase::getMarkRect() const
{
    const QRectF b = boundingRect();
    // The band lies just below the box, one row high, where doPaint draws the "+" mark. Because it
    // is outside the bounding rectangle, moves must repaint it separately.
    return QRectF(b.x(), b.y() + b.height(), b.width(), rowHeight(getFont()));
}

void PMTableBase::updateMarkBand(const QRectF &before)
{
    // Both the old and the new band are repainted; with no scene nothing happens.
    if (QGraphicsScene *s = scene()) {
        s->update(before);
        s->update(getMarkRect());
    }
}

void PMTableBase::moveBy(const QPoint &delta)
{
    const QRectF before = getMarkRect();
    DRectangle::moveBy(delta);
    updateMarkBand(before);
}

void PMTableBase::step(const QPoint &delta)
{
    const QRectF before = getMarkRect();
    DRectangle::step(delta);
    updateMarkBand(before);
}

void PMTableBase::handleStep(DHandle *handle, const QPoint &delta)
{
    const QRectF before = getMarkRect();
    DRectangle::handleStep(handle, delta);
    updateMarkBand(before);
}

void PMTableBase::getColumnWidths(QPainter *painter, int *nameWidth, int *typeWidth, int *keyWidth, int *keyNameWidth)
{
    // Without a painter, the widths are measured with the table's own font.
    const QFontMetrics fm = painter ? painter->fontMetrics() : QFontMetrics(getFont());
    int a = 1, b = 1, c = 1, d = 1;
    for (PMColumn *column : getColumns()) {
        a = qMax(a, fm.horizontalAdvance(column->getName()));
        b = qMax(b, fm.horizontalAdvance(column->getDataTypeToDisplay()));
        // Hidden columns are measured too here, unlike in doAdjustToText.
        c = qMax(c, fm.horizontalAdvance(column->getID()));
    }
    const QList<PMKey *> keys = getKeys();
    for (PMKey *key : keys) {
        d = qMax(d, fm.horizontalAdvance(key->getName()));
        // When there is any key, the key column is at least as wide as "pk".
        c = qMax(c, fm.horizontalAdvance(QStringLiteral("pk")));
    }
    *nameWidth = a + 4;
    *typeWidth = b + 4;
    *keyWidth = c + 4;
    *keyNameWidth = d + 4;
}

void PMTableBase::doPaint(QPainter *painter)
{
    if (!painter)
        return;
    const QRectF b = boundingRect();
    const int x = int(b.x());
    const int y = int(b.y());
    const int w = int(b.width());
    const int h = int(b.height());
    // The row height is measured from the painter's font, so it matches rowHeight only when that
    // font is the table's font.
    const int H = painter->fontMetrics().height() + 2;
    painter->drawRect(x, y, w, h);
    painter->drawLine(x, y + H, x + w, y + H);
    // While moving, only the frame and the header line are drawn.
    if (paintMode == PaintMoving)
        return;

    int nW = 0, dW = 0, kW = 0, knW = 0;
    getColumnWidths(painter, &nW, &dW, &kW, &knW);
    QFont font = painter->font();
    font.setWeight(QFont::Bold);
    painter->setPen(getPenFont());
    painter->setFont(font);
    painter->drawText(QRect(x + 2, y, w - 2, H), getAlign(), getName());
    font.setWeight(QFont::Normal);
    painter->setFont(font);

    const int keyLeft = int(b.x() + b.width() - kW);
    QRect keyCell(keyLeft, y + 3, kW, H);
    // A cell takes its wanted width if there is room, otherwise whatever room is left, and 0 when
    // there is none. For example, room 50 and wanted 80 give 50, and room -3 gives 0.
    auto fitted = [](int room, int wanted) { return room >= wanted ? wanted : (room >= 1 ? room : 0); };
    QRect nameCell(x + 2, y + 3, fitted(keyLeft - (x + 2), nW), H);
    const int displayLeft = nameCell.left() + nameCell.width() - 1;
    QRect displayCell(displayLeft, y + 3, fitted(keyLeft - displayLeft, dW), H);

    bool marked = false;
    auto mark = [&] {
        // The "+" is drawn at most once, even when rows are both cut and hidden.
        if (marked)
            return;
        marked = true;
        painter->drawText(QRect(x, y + h, w, H), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("+"));
    };
    bool leftOut = false;
    bool cut = false;
    for (PMColumn *column : getColumns()) {
        if (column->getHidden()) {
            leftOut = true;
            continue;
        }
        font.setUnderline(column->getPrimaryKey() || column->getUniqueKey());
        painter->setFont(font);
        // Cells are moved down before the test, so the first column row sits one row below the
        // header.
        nameCell.translate(0, H);
        displayCell.translate(0, H);
        keyCell.translate(0, H);
        // The first row that reaches the box's bottom stops the drawing, marks the band and
        // suppresses all key rows.
        if (nameCell.bottom() >= y + h) {
            mark();
            cut = true;
            break;
        }
        painter->drawText(nameCell, Qt::AlignLeft, column->getName());
        painter->drawText(displayCell, Qt::AlignLeft, column->getDataTypeToDisplay());
        painter->drawText(keyCell, Qt::AlignRight, column->getID());
    }
    if (!cut) {
        // Key rows are never underlined.
        font.setUnderline(false);
        nameCell.setWidth(knW);
        bool first = true;
        for (PMKey *key : getKeys()) {
            painter->setFont(font);
            nameCell.translate(0, H);
            keyCell.translate(0, H);
            if (nameCell.bottom() >= y + h) {
                mark();
                break;
            }
            if (first) {
                first = false;
                // A separator line in the frame pen is drawn above the first key row, and then the
                // text pen is restored.
                painter->setPen(getPen());
                painter->drawLine(x, nameCell.top(), x + w, nameCell.top());
                painter->setPen(getPenFont());
            }
            painter->drawText(nameCell, Qt::AlignLeft, key->getName());
            // Any key that is neither primary nor unique, including a foreign key, is shown as
            // "ak".
            const char *kind = key->getPrimary() ? "pk" : (key->getUnique() ? "uk" : "ak");
            painter->drawText(keyCell, Qt::AlignRight, QLatin1String(kind));
        }
    }
    if (leftOut)
        mark();
}

void PMTableBase::doAdjustToText()
{
    QFont bold = getFont();
    bold.setWeight(QFont::Bold);
    const QFontMetrics header(bold);
    const int hW = header.horizontalAdvance(getName());
    const int hH = header.height() + 2;
    const QFontMetrics body(getFont());
    int a = 1, b = 1, c = 1, d = 1, s = 0;
    for (PMColumn *column : getColumns()) {
        if (column->getHidden())
            continue;
        a = qMax(a, body.horizontalAdvance(column->getName()));
        b = qMax(b, body.horizontalAdvance(column->getDataTypeToDisplay()));
        c = qMax(c, body.horizontalAdvance(column->getID()));
        s += body.height() + 2;
    }
    a += 4;
    b += 4;
    c += 4;
    for (PMKey *key : getKeys()) {
        d = qMax(d, body.horizontalAdvance(key->getName()));
        s += body.height() + 2;
    }
    d += 4;
    // For example, with widths a=60, b=50, c=20 and d=40, the content is max(130, 60) = 130, and
    // the width is max(130, header) + 6.
    const int content = qMax(a + b + c, d + c);
    int width = 0;
    int height = 0;
    if (!isMinimized()) {
        width = qMax(content, hW) + 6;
        // For example, a 20-pixel header with 3 visible columns and 1 key in 16-pixel rows gives
        // 20 + 64 + 6 = 90.
        height = hH + s + 6;
    } else {
        width = hW + 6;
        height = hH + 6;
    }
    const QRect now = boundingRect().toRect();
    DHandle *handle = getHandleBottomRight();
    // The size is applied by dragging the bottom-right handle, so it goes through handleStep,
    // which also repaints the mark band.
    handleStart(handle);
    handleStep(handle, QPoint(width - now.width(), height - now.height()));
    handleStop(handle);
}

// --- the table element ---

QDomElement PMTableBase::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    QDomElement e = DRectangle::doSave(doc, parent, selectedOnly);
    if (e.isNull())
        return e;
    using namespace pmelement;
    // The check names are plain text, while the checks and notes are written encoded; doLoad reads
    // them back the same way.
    writeText(e, "ServerCheckName", serverCheckName);
    writeEncoded(e, "ServerCheck", serverCheck);
    writeText(e, "ClientCheckName", clientCheckName);
    writeEncoded(e, "ClientCheck", clientCheck);
    writeEncoded(e, "Description", tableDescription);
    writeEncoded(e, "Annotation", tableAnnotation);
    for (PMColumn *column : getColumns())
        column->doSave(doc, &e);
    for (PMIndex *index : getIndexes())
        index->doSave(doc, &e);
    writeUses(doc, e, this, getModel(), {"PMRule"});
    // Unread column elements kept from the last load are written back unchanged, before the keys,
    // which come last.
    keptChildren.write(doc, e);
    for (PMKey *key : getKeys())
        key->doSave(doc, &e);
    return e;
}

namespace {

const pmkinds::ChildRow *tableChild(PMModel *model, const QString &tag)
{
    // Without a model, the tag is looked up with an empty class prefix.
    return pmkinds::childOfTag(tag, model ? model->getClassPrefix() : QString());
}

} // namespace

bool PMTableBase::doLoadColumn(QDomElement *element)
{
    const pmkinds::ChildRow *child = tableChild(getModel(), element->tagName());
    if (!child || child->child != pmkinds::Child::Column)
        return false;
    // The result is true once the tag is a column kind, even if no column could be made, so the
    // element is not kept.
    if (PMColumn *column = getNewColumn())
        column->doLoad(element);
    return true;
}

bool PMTableBase::doLoad(QDomElement *element)
{
    const bool result = DRectangle::doLoad(element);
    if (!element || element->isNull())
        return result;
    using namespace pmelement;
    serverCheckName = element->attribute(QStringLiteral("ServerCheckName"));
    readEncoded(*element, "ServerCheck", &serverCheck);
    clientCheckName = element->attribute(QStringLiteral("ClientCheckName"));
    readEncoded(*element, "ClientCheck", &clientCheck);
    readEncoded(*element, "Description", &tableDescription);
    readEncoded(*element, "Annotation", &tableAnnotation);
    // The kept children are cleared first, so a reload does not pile up copies of the same
    // elements.
    keptChildren.clear();
    PMModel *model = getModel();
    for (QDomElement child = element->firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        const pmkinds::ChildRow *row = tableChild(model, tag);
        if (tag == QLatin1String("Uses")) {
            pendingUses.read(child);
        } else if (tag.endsWith(QLatin1String("Column"))) {
            if (!doLoadColumn(&child)) {
                keptChildren.keep(child);
                if (model)
                    model->noteUnread(tag);
            }
        } else if (row && row->child == pmkinds::Child::Index) {
            if (PMIndex *index = getNewIndex())
                index->doLoad(&child);
        } else if (row && row->child == pmkinds::Child::Key) {
            if (PMKey *key = getNewKey())
                key->doLoad(&child);
        }
    }
    return result;
}

void PMTableBase::doPreSave()
{
    DRectangle::doPreSave();
    for (PMColumn *column : getColumns())
        column->doPreSave();
    for (PMIndex *index : getIndexes())
        index->doPreSave();
    for (PMKey *key : getKeys())
        key->doPreSave();
}

void PMTableBase::doPostLoad(bool pasted)
{
    DRectangle::doPostLoad(pasted);
    PMModel *model = getModel();
    // Uses that cannot be found are logged. Found reference lines are logged and skipped, since
    // the filter returns true for them.
    pmelement::bindPending(
        &pendingUses, this, model, pasted,
        [&](const QString &) {
            if (model)
                model->log()->warning(QStringLiteral("[%1][%2] : Could not find Used object.\n")
                                          .arg(QLatin1String(__FILE__))
                                          .arg(__LINE__));
        },
        [&](MVCModel *found) {
            if (!found->inherits("PMReference"))
                return false;
            model->log()->warning(QStringLiteral("[%1][%2] : skip reference Used object %3.\n")
                                      .arg(QLatin1String(__FILE__))
                                      .arg(__LINE__)
                                      .arg(found->getName()));
            return true;
        });
    for (PMColumn *column : getColumns())
        column->doPostLoad(pasted);
    for (PMIndex *index : getIndexes())
        index->doPostLoad(pasted);
    const QList<PMKey *> keys = getKeys();
    for (PMKey *key : keys)
        key->doPostLoad(pasted);
    // After all keys are loaded, a key still without an index is linked to the index that has its
    // name, if there is one.
    for (PMKey *key : keys) {
        if (key->getIndex())
            continue;
        if (PMIndex *index = getIndex(key->getName()))
            key->setIndex(index);
    }
}

QTreeWidgetItem *PMTableBase::getDependencies(QTreeWidgetItem *parent)
{
    // If this table is already on the path up from parent, no item is made, so tables that
    // reference each other do not recurse forever.
    if (pmelement::onPath(parent, pmelement::identityText(this)))
        return nullptr;
    QTreeWidgetItem *item = pmelement::dependencyItem(parent, this, getIcon());
    // The parent tables of the references whose Begin end is glued here.
    for (DHandle *sink : getHandles()) {
        // Only a handle glued to the Begin end of a reference line leads to that line's parent
        // table, whose dependencies go under this item.
        DHandle *end = sink->getHandleConnectType() == DHandle::GlueSink ? sink->getGluedTo() : nullptr;
        DObject *owner = end && end->getHandleType() == DHandle::Begin ? end->getParent() : nullptr;
        if (!owner || !owner->inherits("PMReference"))
            continue;
        if (PMTableBase *parentTable = static_cast<PMReference *>(owner)->getParentTableObject())
            parentTable->getDependencies(item);
    }
    QStringList domains;
    for (PMColumn *column : getColumns()) {
        PMDomain *domain = column->getDomain();
        // Each domain is listed once by name, however many columns use it.
        if (!domain || domains.contains(domain->getName()))
            continue;
        domains << domain->getName();
        domain->getDependencies(item);
    }
    return item;
}

bool PMTableBase::slotProperties(QWidget *parent)
{
    // Unlike PMStoredObject, the dialog is not wrapped in an undo step; the diagram is repainted
    // only when the dialog is accepted.
    const bool accepted = DPropObject::showDialog(this, getPropertiesWidget(parent), parent, false);
    if (accepted && getDiagram())
        getDiagram()->update();
    return accepted;
}

// A base table inherits from none, so the list is empty.
QStringList PMTableBase::getInheritedTableNames() { return {}; }
