/*
 * Draws a foreign-key reference as a line from a child table, glued at the begin handle, to a
 * parent table, glued at the end handle. The key that owns the column pairs is the first object in
 * the line's used-by list. SQL, the expression label, post-load binding and the pair checks all go
 * through that key. The line also holds match, on-delete and on-update texts and its own ColumnRef
 * pairs as loaded. doUpgrade moves these into the key, making a foreign key on the child table
 * when there is none. Placing, flipping, painting, the property sheet, the dependency tree,
 * saving, loading and validation are handled here on top of DLine.
 */
#include "PMReference.h"

#include "LMRelationship.h"

#include "PMHtml.h"

#include "DDiagram.h"
#include "Logger.h"
#include "PMColumn.h"
#include "PMElement.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMRefExpression.h"
#include "PMTableBase.h"
#include "PMValidationRules.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>

namespace {

// getProperties and slotApplyProperties convert textField to and from these names by index, so
// their order must match the label modes 0 to 3.
const char *const labelNames[] = {"None", "Name", "Description", "Expression"};

void warn(PMModel *model, const QString &text)
{
    // With no model the warning is dropped.
    if (model)
        model->log()->warning(text);
}

} // namespace

PMReference::PMReference(const QPoint &point, PMModel *model, const char *name)
    : DLine(point, model, name)
{
    // The arrow head marks the parent end, and both ends are cut back to the table edges when
    // painted.
    setArrowType(End, NormalSolid);
    setTruncate(Begin, true);
    setTruncate(End, true);
    textField = LabelExpression;
    // The icon is put into the shared cache only the first time; later lines reuse it.
    if (!MVCModel::getPixmapFromCache(QStringLiteral("referenceIcon")))
        MVCModel::insertPixmapIntoCache(QStringLiteral("referenceIcon"), new QPixmap(QStringLiteral(":/Reference16x16.png")));
}

PMReference::~PMReference()
{
    // The key goes with its line: tell it while this is still a reference
    // (a copy of the list: the key leaves it).
    const std::list<MVCModel *> users = getUsedByList();
    for (MVCModel *user : users) {
        // Only users that are keys are told; other users of the line are left alone.
        if (user->inherits("PMKey"))
            user->doUsesRemove(this);
    }
}

// --- accessors ---

void PMReference::setOnDelete(const QString &text) { onDelete = text; }
void PMReference::setOnUpdate(const QString &text) { onUpdate = text; }
void PMReference::setMatch(const QString &text) { match = text; }
void PMReference::setDescription(const QString &text) { description = text; }
void PMReference::setAnnotation(const QString &text) { annotation = text; }
QString PMReference::getOnDelete() { return onDelete; }
QString PMReference::getOnUpdate() { return onUpdate; }
QString PMReference::getMatch() { return match; }
QString PMReference::getDescription() { return description; }
QString PMReference::getAnnotation() { return annotation; }

QPixmap PMReference::getIcon() const
{
    const QPixmap *icon = MVCModel::getPixmapFromCache(QStringLiteral("referenceIcon"));
    return icon ? *icon : QPixmap();
}

PMTableBase *PMReference::tableAt(DHandle *end) const
{
    // A handle that is not glued, or is glued to something other than a table, gives null.
    DObject *shape = end ? end->getSinkObject() : nullptr;
    return shape && shape->inherits("PMTableBase") ? static_cast<PMTableBase *>(shape) : nullptr;
}

// The begin handle always means the child table and the end handle the parent table; slotFlip
// swaps them by regluing.
PMTableBase *PMReference::getChildTableObject() { return tableAt(getHandleBegin()); }
PMTableBase *PMReference::getParentTableObject() { return tableAt(getHandleEnd()); }

QString PMReference::getChildTable()
{
    PMTableBase *table = getChildTableObject();
    // A missing table yields an empty string, not a null one.
    return table ? table->getName() : QString(QLatin1String(""));
}

QString PMReference::getParentTable()
{
    PMTableBase *table = getParentTableObject();
    return table ? table->getName() : QString(QLatin1String(""));
}

PMKey *PMReference::getKey()
{
    const std::list<MVCModel *> &users = getUsedByList();
    if (users.empty())
        return nullptr;
    MVCModel *first = users.front();
    // Only the first user counts: if something else is first, a warning is logged and null
    // returned, even when a key appears later in the list.
    if (first->inherits("PMKey"))
        return static_cast<PMKey *>(first);
    warn(static_cast<PMModel *>(getModel()),
         QStringLiteral("[%1][%2] First used by element for reference (%3) is of type %4")
             .arg(QLatin1String(__FILE__))
             .arg(__LINE__)
             .arg(getName(), QLatin1String(first->metaObject()->className())));
    return nullptr;
}

// --- own column pairs ---

PMRefExpression *PMReference::getNewRefExpression()
{
    PMRefExpression *pair = new PMRefExpression(this, nullptr);
    // The new pair is a child of the line and shares its list view item.
    pair->setListViewItem(MVCModel::getListViewItem());
    return pair;
}

QList<PMRefExpression *> PMReference::getRefExpressions() const
{
    QList<PMRefExpression *> out;
    // Only direct children that are pairs are collected, in child order.
    for (MVCModel *child : getChildren()) {
        if (PMRefExpression *pair = qobject_cast<PMRefExpression *>(child))
            out.append(pair);
    }
    return out;
}

namespace {

// The reference's pairs: its own and those of its foreign key, where a
// drawn reference keeps them.
QList<PMRefExpression *> referencePairs(const PMReference *line, PMKey *key)
{
    QList<PMRefExpression *> out = line->getRefExpressions();
    if (key) {
        // The key's pairs follow the line's own pairs; the cast relies on the key listing only
        // pairs.
        for (MVCModel *m : key->getRefExpressionColumns())
            out.append(static_cast<PMRefExpression *>(m));
    }
    return out;
}

} // namespace

bool PMReference::getParentColumnExists(const QString &name)
{
    // The match is exact and case-sensitive, and covers pairs of both the line and its key.
    for (PMRefExpression *pair : referencePairs(this, getKey())) {
        if (pair->getParentColumn() == name)
            return true;
    }
    return false;
}

bool PMReference::getChildColumnExists(const QString &name)
{
    for (PMRefExpression *pair : referencePairs(this, getKey())) {
        if (pair->getChildColumn() == name)
            return true;
    }
    return false;
}

// --- SQL, dialog, menu ---

QString PMReference::getSQLCreate(bool)
{
    PMKey *key = getKey();
    // The SQL comes from the key; a line without a key gives an empty string.
    return key ? key->getSQLCreate(false) : QString();
}

QString PMReference::getSQLDrop(bool)
{
    PMKey *key = getKey();
    return key ? key->getSQLDrop(false) : QString();
}

QMenu *PMReference::getContextMenu(const QPoint &point, QWidget *parent)
{
    QMenu *menu = DLine::getContextMenu(point, parent);
    menu->addSeparator();
    // The Flip action is added after the base menu's entries, below a separator.
    menu->addAction(QStringLiteral("Flip"), this, &PMReference::slotFlip);
    return menu;
}

QString PMReference::getExportDescription(MVCExportHTML *, bool)
{
    // The table names and the three texts are HTML-escaped; the description goes through
    // pmhtml::notes.
    return QStringLiteral("<B>Description</B>\n<BR><BR>\n") + pmhtml::notes(description)
           + QStringLiteral("<BR><BR>\n<B>Details</B><BR><BR>\n<TABLE BORDER=\"1\">\n  <TR><TD>Child Table</TD><TD>")
           + getChildTable().toHtmlEscaped() + QStringLiteral("</TD></TR>\n  <TR><TD>Parent Table</TD><TD>")
           + getParentTable().toHtmlEscaped() + QStringLiteral("</TD></TR>\n  <TR><TD>On Delete</TD><TD>")
           + onDelete.toHtmlEscaped() + QStringLiteral("</TD></TR>\n  <TR><TD>On Update</TD><TD>")
           + onUpdate.toHtmlEscaped() + QStringLiteral("</TD></TR>\n  <TR><TD>Match</TD><TD>") + match.toHtmlEscaped()
           + QStringLiteral("</TD></TR>\n</TABLE>\n");
}

void PMReference::doLoadDefaults() { pmelement::loadDefaultFormat(this, "Reference", "#0000ff"); }

// --- placing and flipping ---

void PMReference::doSetUp(PMTableBase *child, PMTableBase *parent)
{
    DHandle *begin = getHandleBegin();
    DHandle *end = getHandleEnd();
    // Both tables and both end handles are required; otherwise the line stays where it is and a
    // warning is logged.
    if (!child || !parent || !begin || !end) {
        warn(static_cast<PMModel *>(getModel()),
             QStringLiteral("[%1][%2] PMReference::doSetUp0 ptableChild && ptableParent: reference (%3) not placed")
                 .arg(QLatin1String(__FILE__))
                 .arg(__LINE__)
                 .arg(getName()));
        return;
    }
    // This is the integer centre of the table's box. Example: left 10 and right 109 give x = 59.
    auto centre = [](PMTableBase *table) {
        const QRect r = table->boundingRect().toRect();
        return QPoint((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
    };
    // Each end moves by the gap between the table centre and its current point, which puts it on
    // the centre.
    moveHandleBy(begin, centre(child) - points.at(0));
    moveHandleBy(end, centre(parent) - points.at(points.size() - 1));
    // On a self reference the ends are pushed apart by 45% of the width each way, and a bend is
    // dropped 1.5 heights so the loop shows. Example: width 200 moves begin by +90 and end by -90.
    if (child == parent) {
        const QRectF r = child->boundingRect();
        const double w = r.width();
        const double h = r.height();
        moveHandleBy(begin, QPoint(int(w * 0.45), 0));
        moveHandleBy(end, QPoint(int(w * -0.45), 0));
        setCurrentSegment(0);
        if (DHandle *bend = segmentAdd())
            moveHandleBy(bend, QPoint(0, int(h * 1.5)));
    }
    // The label follows the line's new box, and sits lower under a loop.
    if (DHandle *label = getHandleText()) {
        label->step();
        if (child == parent)
            label->step(QPoint(0, int(child->boundingRect().height() * 0.3)));
    }
    // Gluing comes only after every move, so each handle is glued where it finally lies.
    child->glue(begin);
    parent->glue(end);
}

void PMReference::slotFlip()
{
    // The points are reversed, then copied back into the handles in order until the End handle,
    // which stops the loop.
    std::reverse(points.begin(), points.end());
    DHandle *begin = nullptr;
    DHandle *end = nullptr;
    int i = 0;
    for (DHandle *h : getHandles()) {
        if (i < points.size())
            h->setPos(points.at(i));
        ++i;
        if (h->getHandleType() == DHandle::Begin && !begin)
            begin = h;
        if (h->getHandleType() == DHandle::End) {
            end = h;
            break;
        }
    }
    // Unglues a handle and returns the shape it was glued to, or null if it was loose.
    auto loosen = [](DHandle *h) -> DObject * {
        DHandle *sink = h ? h->getGluedTo() : nullptr;
        DObject *shape = sink ? sink->getParent() : nullptr;
        if (shape)
            shape->unglue(h, sink);
        return shape;
    };
    DObject *wasChild = loosen(begin);
    DObject *wasParent = loosen(end);
    // Each end is glued to the other end's old shape, so the old child becomes the parent and the
    // old parent the child.
    if (wasChild && end)
        wasChild->glue(end);
    if (wasParent && begin)
        wasParent->glue(begin);
    // Only the line's own pairs are swapped here; pairs held by the key are not touched.
    for (PMRefExpression *pair : getRefExpressions()) {
        const QString child = pair->getChildColumn();
        const QString parent = pair->getParentColumn();
        pair->setChildColumn(parent);
        pair->setParentColumn(child);
    }
    // The diagram is marked modified and repainted.
    if (DDiagram *d = getModel()) {
        d->setModified(true);
        d->update();
    }
}

// --- painting ---

void PMReference::doPaint(QPainter *painter)
{
    const int n = int(points.size());
    // At least two points are needed, since the arrow's direction comes from the last two.
    if (!painter || n < 2)
        return;
    // Solid arrow heads are filled black; the format itself is not changed
    // (a paint marks nothing modified).
    MVCModel::setBrush(QBrush(QColor(Qt::black), getBrush().style()));
    painter->setBrush(getBrush());
    // While moving, the raw points are drawn. Otherwise cutEnds shortens the ends, using this
    // callback to fill in the crossing through intercept, and the callback reports a1 != b1.
    const QPolygon c = paintMode == PaintMoving ? points : pmelement::cutEnds(points, getHandleBegin(), getHandleEnd(), [this](const QRectF &r, const QPoint &p, const QPoint &q, QPoint *crossing) {
        QPoint second, a1, b1, a2, b2;
        intercept(r, p, q, *crossing, second, a1, b1, a2, b2);
        return a1 != b1;
    });
    painter->drawPolyline(c);
    // c is indexed by n, which is taken from points, so cutEnds is relied on to keep the number of
    // points.
    const QPoint last = c.at(n - 1);
    const QPoint previous = c.at(n - 2);
    // The arrow points along the last segment: its x and y differences, each plus 1.
    drawArrow(painter, last.x(), last.y(), last.x() - previous.x() + 1, last.y() - previous.y() + 1, 1.0f,
              getArrowType(End));
    // No label is drawn while moving.
    if (paintMode == PaintMoving)
        return;
    PMKey *key = getKey();
    DHandle *label = getHandleText();
    if (!key || !label)
        return;
    painter->setPen(getPenFont());
    const QPoint at = label->getPoint();
    switch (textField) {
    case LabelName: painter->drawText(at, getName()); break;
    case LabelComment: painter->drawText(at, getComment()); break;
    case LabelExpression: {
        // One line per key pair, spaced one font height plus 2 apart. Example: height 14 puts
        // lines at y, y + 16 and y + 32.
        const int step = painter->fontMetrics().height() + 2;
        int line = 0;
        for (MVCModel *m : key->getRefExpressionColumns()) {
            const PMRefExpression *pair = static_cast<PMRefExpression *>(m);
            painter->drawText(at + QPoint(0, line * step), pair->getChildColumn() + QStringLiteral(" = ") + pair->getParentColumn());
            ++line;
        }
        break;
    }
    default: break;
    }
}

// --- property sheet ---

QString PMReference::getProperties(QDomDocument *doc)
{
    // The base class fills the document; a null document returns at once with nothing added.
    DObject::getProperties(doc);
    if (!doc)
        return QString();
    QDomElement root = doc->documentElement();
    pmelement::appendCodeProperty(doc, getCode());
    // The defaultText entry is removed only when exactly one exists.
    const QDomNodeList common = root.elementsByTagName(QStringLiteral("defaultText"));
    if (common.size() == 1)
        root.removeChild(common.at(0));
    QDomElement label = doc->createElement(QStringLiteral("Label"));
    label.setAttribute(QStringLiteral("type"), QStringLiteral("list"));
    // A value is set only for textField 0 to 3, while all four options are always listed.
    if (textField >= 0 && textField <= 3)
        label.setAttribute(QStringLiteral("value"), QLatin1String(labelNames[textField]));
    for (const char *name : labelNames) {
        QDomElement option = doc->createElement(QStringLiteral("option"));
        option.setAttribute(QStringLiteral("value"), QLatin1String(name));
        label.appendChild(option);
    }
    root.appendChild(label);
    // The result goes into the document; the returned string is always empty.
    return QString();
}

void PMReference::slotApplyProperties(QString xml)
{
    QDomDocument doc(QStringLiteral("object"));
    // If no root is found, nothing changes and nothing repaints.
    const QDomElement root = propertiesRoot(&doc, xml, tr("LMEntity"));
    if (root.isNull())
        return;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString value = e.attribute(QStringLiteral("value"));
        if (e.tagName() == QLatin1String("Code")) {
            setCode(value);
        } else if (e.tagName() == QLatin1String("Label")) {
            // The Label text picks the mode with the same index; an unknown text leaves textField
            // as it was.
            for (int mode = 0; mode < 4; ++mode) {
                if (value == QLatin1String(labelNames[mode]))
                    setTextField(mode);
            }
        }
    }
    if (DDiagram *d = getModel())
        d->update();
}

// --- dependency tree ---

QTreeWidgetItem *PMReference::getDependencies(QTreeWidgetItem *parent)
{
    // If this line is already on the path, nothing is added, which stops endless recursion through
    // tables that refer to each other.
    if (pmelement::onPath(parent, pmelement::identityText(this)))
        return nullptr;
    QTreeWidgetItem *item = pmelement::dependencyItem(parent, this, getIcon());
    // The parent table's dependencies go under this item first, then the child table's.
    if (PMTableBase *table = getParentTableObject())
        table->getDependencies(item);
    if (PMTableBase *table = getChildTableObject())
        table->getDependencies(item);
    return item;
}

// --- the element ---

QDomElement PMReference::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    QDomElement e = DLine::doSave(doc, parent, selectedOnly);
    // If the base class writes no element, nothing is added to it.
    if (e.isNull())
        return e;
    using namespace pmelement;
    // The table names are written trimmed.
    writeText(e, "Child", getChildTable().trimmed());
    writeText(e, "Parent", getParentTable().trimmed());
    writeText(e, "Match", match);
    writeText(e, "OnDelete", onDelete);
    writeText(e, "OnUpdate", onUpdate);
    // The line's own pairs are written as child elements; the key's pairs are not saved here.
    for (PMRefExpression *pair : getRefExpressions())
        pair->doSave(doc, &e);
    writeEncoded(e, "Description", description);
    writeEncoded(e, "Annotation", annotation);
    PMModel *model = static_cast<PMModel *>(getModel());
    writeUses(doc, e, this, model, {"PMRule"});
    return e;
}

bool PMReference::doLoad(QDomElement *element)
{
    // The pointer is cleared before loading, so doPostLoad does not act on one left from earlier.
    logicalRelationship = nullptr;
    DLine::doLoad(element);
    if (!element || element->isNull())
        return true;
    auto text = [element](const char *name) { return element->attribute(QLatin1String(name)); };
    auto store = [](QString *field, const QString &value) {
        // An empty attribute never clears a field; it keeps its current value.
        if (!value.isEmpty())
            *field = value;
    };
    // With no Name attribute, the lowercase attribute spellings are read first, and any non-empty
    // capitalised ones then override them.
    if (text("Name").isEmpty()) {
        store(&match, text("match"));
        store(&onDelete, text("ondelete"));
        store(&onUpdate, text("onupdate"));
    }
    store(&match, text("Match"));
    store(&onDelete, text("OnDelete"));
    store(&onUpdate, text("OnUpdate"));
    pmelement::readEncoded(*element, "Description", &description);
    pmelement::readEncoded(*element, "Annotation", &annotation);
    for (QDomElement child = element->firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        // Pair elements in either spelling become the line's own pairs. Uses is kept pending until
        // doPostLoad. Points and text handles are left to the base class, and anything else is
        // warned about and dropped.
        if (tag == QLatin1String("ColumnRef") || tag == QLatin1String("columnref")) {
            getNewRefExpression()->doLoad(&child);
        } else if (tag == QLatin1String("Uses")) {
            pendingUses.read(child);
        } else if (tag != QLatin1String("point") && tag != QLatin1String("TextHandle")
                   && tag != QLatin1String("texthandle")) {
            warn(static_cast<PMModel *>(getModel()), QStringLiteral("[%1][%2] Unknown XML element discarded (%3) ")
                                                         .arg(QLatin1String(__FILE__))
                                                         .arg(__LINE__)
                                                         .arg(tag));
        }
    }
    return true;
}

void PMReference::doPostLoad(bool pasted)
{
    // The base post-load runs first, then pending uses are bound, with each unresolved one
    // reported.
    DLine::doPostLoad(pasted);
    PMModel *model = static_cast<PMModel *>(getModel());
    pmelement::bindPending(&pendingUses, this, model, pasted,
                           [&](const QString &) { pmelement::warnNotFound(model, __FILE__, __LINE__); });
    // The pointer is cleared before the overload for the relationship is called, so that
    // conversion runs only once.
    if (LMRelationship *relationship = logicalRelationship) {
        // Converted from a logical relationship: its keys are made now, once.
        logicalRelationship = nullptr;
        doPostLoad(relationship);
        return;
    }
    PMKey *key = getKey();
    if (!key) {
        warn(model, QStringLiteral("PMReference %1 doesn't have atached key. Column key update won't work! ").arg(getName()));
        return;
    }
    // A key that is not foreign is reported and its pairs are not bound.
    if (!key->getForeign()) {
        // Only a damaged file binds a line to a key of another type.
        warn(model, QStringLiteral("[%1][%2] PMReference::doPostLoad0 pkey->getForeign(): key (%3) of reference (%4) is not foreign")
                        .arg(QLatin1String(__FILE__))
                        .arg(__LINE__)
                        .arg(key->getName(), getName()));
        return;
    }
    // Binding the pairs is left to the key.
    key->doPostLoadPairs(pasted);
}

void PMReference::doUpgrade()
{
    const QList<PMRefExpression *> own = getRefExpressions();
    PMKey *key = getKey();
    PMTableBase *child = getChildTableObject();
    PMTableBase *parent = getParentTableObject();
    PMModel *model = static_cast<PMModel *>(getModel());
    auto where = [](int line) { return QStringLiteral("[%1][%2] ").arg(QLatin1String(__FILE__)).arg(line); };
    // Own pairs need a key. When there is none, a foreign key named after the line is made on the
    // child table; without a child table, the upgrade stops.
    if (!own.isEmpty()) {
        if (!key) {
            if (!child) {
                warn(model, where(__LINE__)
                                + QStringLiteral("PMReference: unable to get table object (reference is not attached to table)(%1)")
                                      .arg(getName()));
                return;
            }
            key = child->getNewKey(getName(), PMTableBase::KeyForeign, this);
            if (!key)
                return;
        }
        // Each old pair is copied into a new pair of the key. The child side binds to a column of
        // the child table and the parent side to one of the parent table. A miss only logs a
        // warning, and the copy is kept either way.
        for (PMRefExpression *old : own) {
            PMRefExpression *pair = key->getNewRefExpression();
            pair->setChildColumn(old->getChildColumn());
            pair->setParentColumn(old->getParentColumn());
            if (PMColumn *column = child ? child->getColumn(old->getChildColumn()) : nullptr)
                pair->bindColumn(0, column);
            else
                warn(model, where(__LINE__)
                                + QStringLiteral("Unable to find child column (%1) in table (%2) for key (%3)")
                                      .arg(old->getChildColumn(), child ? child->getName() : QString(), key->getName()));
            if (!parent)
                warn(model, where(__LINE__) + QStringLiteral("Unable to find parent table for key (%1)").arg(key->getName()));
            else if (PMColumn *column = parent->getColumn(old->getParentColumn()))
                pair->bindColumn(1, column);
            else
                warn(model, where(__LINE__)
                                + QStringLiteral("Unable to find parent column (%1) in table (%2) for key (%3)")
                                      .arg(old->getParentColumn(), parent->getName(), key->getName()));
            delete old;
        }
        // The columns take the key's flag.
        key->setForeign(true);
    }
    // With no own pairs and no key there is nothing to move.
    if (!key)
        return;
    // Each non-empty text moves to the key and is cleared here, so a second upgrade cannot
    // overwrite the key's value.
    if (!match.isEmpty()) {
        key->setMatch(match);
        match.clear();
    }
    if (!onDelete.isEmpty()) {
        key->setOnDelete(onDelete);
        onDelete.clear();
    }
    if (!onUpdate.isEmpty()) {
        key->setOnUpdate(onUpdate);
        onUpdate.clear();
    }
}

// --- validation ---

void PMReference::getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list)
{
    PMValidationRules::appendValidationRules(PMValidationRules::Reference, int(level), list);
}

void PMReference::doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path)
{
    // Without a model only the base validation runs.
    if (PMModel *model = static_cast<PMModel *>(getModel())) {
        const QString named = QStringLiteral(" (") + getName() + QLatin1Char(')');
        auto check = [&](const char *rule, bool broken, bool withName) {
            pmelement::reportRule(model, this, path, rule, broken, withName ? named : QString());
        };
        check("Reference name missing", getName().isEmpty(), false);
        check("Reference code missing", getCode().isEmpty(), true);
        check("Reference comment missing", getComment().isEmpty(), true);
        check("Reference description missing", description.isEmpty(), true);
        // A rule counts as enabled when its validation property holds any text.
        auto on = [model](const char *rule) { return !model->getValidationPropertyValue(QLatin1String(rule)).isEmpty(); };
        // Duplicates are looked for only for a non-empty name or code whose rule is enabled. A
        // null flag pointer tells getDuplicate to skip that check.
        const bool askName = !getName().isEmpty() && on("Reference name duplicate");
        const bool askCode = !getCode().isEmpty() && on("Reference code duplicate");
        if (askName || askCode) {
            bool nameFlag = false;
            bool codeFlag = false;
            // The flags are reported only when getDuplicate returns true.
            if (model->getDuplicate(this, askName ? &nameFlag : nullptr, askCode ? &codeFlag : nullptr)) {
                check("Reference name duplicate", nameFlag, true);
                check("Reference code duplicate", codeFlag, true);
            }
        }
        check("Reference child table missing", !getChildTableObject(), true);
        check("Reference parent table missing", !getParentTableObject(), true);
    }
    // The base validation runs after these checks, with or without a model.
    DLine::doValidate(type, path);
}
