/*
 * Shared helpers for model elements in XML: encoded text attributes with a size companion, flags
 * written only when set, split CDATA bodies, value lists and Uses links. Uses are read into
 * PendingUses as class, name and path, and bindPending later resolves each path of object numbers
 * through the model and links user and used both ways. The remaining helpers number objects from
 * their parent, build dependency tree items, load a shape's default pen and brush from settings,
 * clip connector ends at shape borders, report broken validation rules at their configured level
 * and fill SQL syntax placeholders with type arguments.
 */
#include "PMElement.h"

#include "DHandle.h"
#include "DObject.h"
#include "Logger.h"
#include "MVCModel.h"
#include "PLWSettings.h"
#include "PMModel.h"

#include "PMKeptElements.h"
#include "PMKinds.h"

#include <QDomCDATASection>
#include <QIcon>
#include <QTreeWidgetItem>

namespace pmelement {

// Empty text writes nothing, so readEncoded then returns false and leaves its target unchanged.
void writeEncoded(QDomElement &element, const char *name, const QString &text)
{
    if (text.isEmpty())
        return;
    unsigned long size = 0;
    const QString encoded = MVCModel::getEncoded(text, &size);
    element.setAttribute(QLatin1String(name), encoded);
    // The size from getEncoded is stored beside the text under the name plus "Size"; readEncoded
    // needs both attributes.
    element.setAttribute(QLatin1String(name) + QStringLiteral("Size"), QString::number(size));
}

bool readEncoded(const QDomElement &element, const char *name, QString *text)
{
    const QString sizeName = QLatin1String(name) + QStringLiteral("Size");
    if (!element.hasAttribute(sizeName) || !element.hasAttribute(QLatin1String(name)))
        return false;
    bool ok = false;
    // A size that does not parse is passed to getDecoded as 0.
    const unsigned long size = element.attribute(sizeName).toULong(&ok);
    *text = MVCModel::getDecoded(element.attribute(QLatin1String(name)), ok ? size : 0);
    return true;
}

// Joins CDATA sections a writer split around "]]>": a section ending in "]]" followed directly by
// one starting with ">" is appended, and any other section replaces the text. Example: "a]]" then
// ">b" gives "a]]>b"; two unrelated sections give only the second.
QString readCData(const QDomElement &element)
{
    QString text;
    bool continues = false;
    for (QDomNode n = element.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (!n.isCDATASection()) {
            // Only sections side by side are the halves of a split.
            continues = false;
            continue;
        }
        const QString data = n.toCDATASection().data();
        if (continues && data.startsWith(QLatin1Char('>')))
            text += data;
        else
            text = data;
        // Tested on the joined text, so a chain of several splits keeps joining.
        continues = text.endsWith(QLatin1String("]]"));
    }
    return text;
}

bool readIntFlag(const QDomElement &element, const char *name, bool *on)
{
    const QString text = element.attribute(QLatin1String(name));
    // A missing or empty attribute returns false and leaves *on untouched; text that is not a
    // nonzero integer, such as "yes", reads as false.
    if (text.isEmpty())
        return false;
    *on = text.toInt() != 0;
    return true;
}

void writeFlag(QDomElement &element, const char *name, bool on)
{
    // Only true is written, so a false flag leaves no attribute and reads back through readIntFlag
    // as absent.
    if (on)
        element.setAttribute(QLatin1String(name), QStringLiteral("1"));
}

void writeText(QDomElement &element, const char *name, const QString &text)
{
    if (!text.isEmpty())
        element.setAttribute(QLatin1String(name), text);
}

// Each Uses element adds one entry to all three lists, keeping them aligned by index; a missing
// Path becomes "0", which resolve treats as naming nothing.
void PendingUses::read(const QDomElement &uses)
{
    classes.append(uses.attribute(QStringLiteral("Class")));
    names.append(uses.attribute(QStringLiteral("Name")));
    paths.append(uses.attribute(QStringLiteral("Path"), QStringLiteral("0")));
}

void PendingUses::clear()
{
    // Assigned, not cleared: clear() on a shared list allocates anew.
    classes = QStringList();
    names = QStringList();
    paths = QStringList();
}

// Turns a comma-separated chain of object numbers into OID steps for the model's lookup; for
// example "3,7" becomes two steps, 3 then 7.
MVCModel *resolve(PMModel *model, const QString &path, const QString &className, bool)
{
    if (!model)
        return nullptr;
    PLWObjectPathList steps;
    for (const QStringView part : QStringView(path).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Saved objects are numbered from 1: 0 (or no number) names none,
        // not a folder that was never numbered.
        const int oid = part.toInt();
        if (oid < 1)
            return nullptr;
        steps.append(PLWObjectPathItem(PLWObjectPathItem::ValueOID, nullptr, QString(), QString(), oid));
    }
    // A path that is empty or only commas names nothing.
    if (steps.isEmpty())
        return nullptr;
    MVCModel *found = model->getModel(steps, 0);
    // A link to an object of another class (a hand-edited file, a stale
    // paste or undo record) is no link: the caller warns and drops it.
    if (found && !className.isEmpty() && !found->inherits(className.toLatin1().constData()))
        return nullptr;
    return found;
}

// For each pending path a miss calls missing with the path; a hit is first offered to take, and
// when take is absent or returns false the user and the found object are linked in both
// directions.
void bindPending(PendingUses *pending, MVCModel *user, PMModel *model, bool pasted,
                 const std::function<void(const QString &path)> &missing, const std::function<bool(MVCModel *)> &take)
{
    // Emptied first: a second post-load binds nothing twice.
    const PendingUses taken = *pending;
    pending->clear();
    for (qsizetype i = 0; i < taken.paths.size(); ++i) {
        // value(i) gives an empty class when the class list is shorter, which skips the class
        // check in resolve.
        MVCModel *found = resolve(model, taken.paths.at(i), taken.classes.value(i), pasted);
        if (!found) {
            missing(taken.paths.at(i));
            continue;
        }
        if (take && take(found))
            continue;
        user->doUsesAdd(found);
        found->doUsedByAdd(user);
    }
}

// No values write no ValueList element; each value becomes a Value element with a Val attribute,
// in order.
void writeValueList(QDomDocument *doc, QDomElement &element, const QStringList &values)
{
    if (values.isEmpty())
        return;
    QDomElement list = doc->createElement(QStringLiteral("ValueList"));
    for (const QString &value : values) {
        QDomElement v = doc->createElement(QStringLiteral("Value"));
        v.setAttribute(QStringLiteral("Val"), value);
        list.appendChild(v);
    }
    element.appendChild(list);
}

// Appends without clearing values first; Value elements without a Val attribute are skipped, while
// an empty Val is kept as an empty value.
void readValueList(const QDomElement &valueList, QStringList *values)
{
    for (QDomElement v = valueList.firstChildElement(QStringLiteral("Value")); !v.isNull();
         v = v.nextSiblingElement(QStringLiteral("Value"))) {
        if (v.hasAttribute(QStringLiteral("Val")))
            values->append(v.attribute(QStringLiteral("Val")));
    }
}

// Only direct element children are examined; CDATA and other node kinds are passed over, and the
// warning names the kind given as source.
void readValuesAndUses(const QDomElement &element, PendingUses *pending, PMModel *model, const char *source,
                       const std::function<void(QDomElement *)> &readValues)
{
    for (QDomNode n = element.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isCDATASection() || !n.isElement())
            continue;
        QDomElement child = n.toElement();
        if (child.tagName() == QLatin1String("ValueList")) {
            readValues(&child);
        } else if (child.tagName() == QLatin1String("Uses")) {
            pending->read(child);
        } else if (model) {
            model->log()->warning(QStringLiteral("[%1][%2] Unknown XML element discarded (%3)")
                                      .arg(QLatin1String(source))
                                      .arg(__LINE__)
                                      .arg(child.tagName()));
        }
    }
}

// The element is kept even without a model; only the note and the warning need one.
void keepUnread(PMKeptElements *kept, const QDomElement &child, PMModel *model)
{
    kept->keep(child);
    if (!model)
        return;
    model->noteUnread(child.tagName());
    model->log()->warning(QStringLiteral("[%1][%2] Unread XML element kept (%3)")
                              .arg(QLatin1String(__FILE__))
                              .arg(child.lineNumber())
                              .arg(child.tagName()));
}

// Objects already numbered 1 or more keep their number; one without a parent stays unnumbered.
void numberFromParent(MVCModel *object)
{
    if (object->getOID() < 1) {
        if (MVCModel *parent = object->getParent())
            object->setOID(parent->getNextOID(true));
    }
}

void warnNotFound(PMModel *model, const char *source, int line)
{
    if (model)
        model->log()->warning(
            QStringLiteral("[%1][%2] Could not find Used object.\n").arg(QLatin1String(source)).arg(line));
}

void writeUses(QDomDocument *doc, QDomElement &element, const MVCModel *user, PMModel *model,
               std::initializer_list<const char *> carryClasses)
{
    for (MVCModel *used : user->getUsesList()) {
        QDomElement e = doc->createElement(QStringLiteral("Uses"));
        e.setAttribute(QStringLiteral("Path"), used->getPathString(model));
        e.setAttribute(QStringLiteral("Class"), QLatin1String(used->metaObject()->className()));
        e.setAttribute(QStringLiteral("Name"), used->getName());
        element.appendChild(e);
        if (!model || !model->saveSelectedOnly || !model->saveElement || model->savedObjects.contains(used))
            continue;
        for (const char *className : carryClasses) {
            if (!used->inherits(className))
                continue;
            model->savedObjects.append(used);
            // An object of a kind writes its own element.
            if (pmkinds::ofObject(used))
                used->doSave(doc, model->saveElement, false);
            break;
        }
    }
}

// The identity is the object's address as a decimal number, so it is unique only while the object
// lives.
QString identityText(const MVCModel *object) { return QString::number(qulonglong(quintptr(object))); }

// Walks from item up to the root, item included, comparing column 2, where dependencyItem puts the
// identity.
bool onPath(const QTreeWidgetItem *item, const QString &identity)
{
    for (; item; item = item->parent()) {
        if (item->text(2) == identity)
            return true;
    }
    return false;
}

// Eight columns: name, class name, identity, number and four empty ones; with no parent the item
// is top-level and belongs to the caller.
QTreeWidgetItem *dependencyItem(QTreeWidgetItem *parent, MVCModel *object, const QPixmap &icon)
{
    const QStringList texts{object->getName(), QLatin1String(object->metaObject()->className()), identityText(object),
                            QString::number(object->getOID()), QString(), QString(), QString(), QString()};
    auto *item = parent ? new QTreeWidgetItem(parent, texts) : new QTreeWidgetItem(texts);
    item->setIcon(0, QIcon(icon));
    return item;
}

// Pen and brush are read from the settings under the kind's prefix, with a fixed pen colour and a
// solid brush of brushColour as fallbacks.
void loadDefaultFormat(DObject *shape, const char *kind, const char *brushColour)
{
    const QString prefix = QStringLiteral("/Plinthwork/PM/Defaults/") + QLatin1String(kind) + QLatin1Char('/');
    PLWSettings settings;
    // The defaults are no change of the model: set without marking it modified.
    shape->MVCModel::setPen(settings.readLinePrefEntry(prefix, QPen(QColor(QStringLiteral("#0000ff")))));
    shape->MVCModel::setBrush(
        settings.readFillPrefEntry(prefix, QBrush(QColor(QLatin1String(brushColour)), Qt::SolidPattern)));
    shape->setDefaultsLoaded(true);
}

// Appends a Code element of type text to the document's root element, the form applyCodeProperties
// reads back.
void appendCodeProperty(QDomDocument *doc, const QString &code)
{
    QDomElement e = doc->createElement(QStringLiteral("Code"));
    e.setAttribute(QStringLiteral("type"), QStringLiteral("text"));
    e.setAttribute(QStringLiteral("value"), code);
    doc->documentElement().appendChild(e);
}

void applyCodeProperties(const QDomElement &root, MVCModel *object)
{
    // setCode is called once per Code child of root, in document order.
    for (QDomElement e = root.firstChildElement(QStringLiteral("Code")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Code")))
        object->setCode(e.attribute(QStringLiteral("value")));
}

// Moves each end of a polyline onto the border of the shape its handle is glued to, using cut to
// find where the segment from the neighbouring point to the tip crosses the shape's bounding
// rectangle. An end stays put when its handle is not glued, its shape is missing, the neighbour
// already lies inside the rectangle, or cut finds no crossing. Fewer than two points come back
// unchanged.
QPolygon cutEnds(const QPolygon &points, DHandle *begin, DHandle *end, const BorderCut &cut)
{
    QPolygon c = points;
    const int n = int(c.size());
    if (n < 2)
        return c;
    auto at = [&](DHandle *h, int tip, int neighbour) {
        DHandle *sink = h ? h->getGluedTo() : nullptr;
        DObject *shape = sink ? sink->getParent() : nullptr;
        if (!shape)
            return;
        const QRectF r = shape->boundingRect();
        if (r.contains(QPointF(c.at(neighbour))))
            return;
        QPoint crossing;
        if (cut(r, c.at(neighbour), c.at(tip), &crossing))
            c[tip] = crossing;
    };
    at(begin, 0, 1);
    // With two points each end's neighbour is the other end, and since the start is cut first, the
    // end's cut starts from the already moved start point.
    at(end, n - 1, n - 2);
    return c;
}

// Nothing is reported when the rule holds, there is no model, or the model has no level set for
// the rule; the message key is the rule name plus suffix.
void reportRule(PMModel *model, MVCModel *object, const PLWObjectPathList &path, const char *rule, bool broken,
                const QString &suffix)
{
    if (!model || !broken)
        return;
    const QString level = model->getValidationPropertyValue(QLatin1String(rule));
    if (!level.isEmpty())
        object->messageValidate(PLWObjectPathList(path), level, QLatin1String(rule) + suffix);
}

// Copies syntax and replaces each parenthesised group with the type's arguments: n is the length,
// p or pd the first precision, q or ps the second precision, s the scale. A one-part group is left
// out when its argument is empty; a two-part group keeps both parts, becomes "(0,b)" when only the
// second is set, or "(a)" when only the first is. Example: "DECIMAL(p,s)" with precision 10 and
// scale 2 gives "DECIMAL(10,2)", and with scale 2 alone gives "DECIMAL(0,2)".
QString fillSyntax(const QString &syntax, const TypeArgs &args)
{
    QString out;
    QStringList group;
    int counter = 0;
    // A group left out between two words leaves a blank between them
    // ("TIMESTAMP(p)WITH TIME ZONE" without p: "TIMESTAMP WITH TIME ZONE").
    bool dropped = false;
    for (qsizetype i = 0; i < syntax.size(); ++i) {
        const QChar c = syntax.at(i);
        // A null character ends the syntax early.
        if (c == QChar(0))
            break;
        // The blank goes in only between two letters or digits, right after a group that wrote
        // nothing.
        if (counter == 0 && dropped && c.isLetterOrNumber() && !out.isEmpty() && out.back().isLetterOrNumber())
            out += QLatin1Char(' ');
        if (counter == 0)
            dropped = false;
        if (c == QLatin1Char('(')) {
            group.append(QString());
            counter = 1;
        } else if (c == QLatin1Char(')')) {
            const qsizetype before = out.size();
            if (group.size() == 1) {
                if (!group.at(0).isEmpty())
                    out += QLatin1Char('(') + group.at(0) + QLatin1Char(')');
            } else if (group.size() == 2) {
                const QString &a = group.at(0);
                const QString &b = group.at(1);
                if (!a.isEmpty() && !b.isEmpty())
                    out += QLatin1Char('(') + a + QLatin1Char(',') + b + QLatin1Char(')');
                else if (a.isEmpty() && !b.isEmpty())
                    out += QStringLiteral("(0,") + b + QLatin1Char(')');
                else if (!a.isEmpty())
                    out += QLatin1Char('(') + a + QLatin1Char(')');
            }
            // Groups of three or more parts write nothing and therefore also count as dropped.
            dropped = out.size() == before;
            group.clear();
            counter = 0;
        } else if (counter != 0) {
            // A comma opens the next part; other characters inside a group, blanks included, are
            // ignored, and a later placeholder letter in the same part overwrites an earlier one.
            if (c == QLatin1Char(',')) {
                group.append(QString());
                ++counter;
            } else if (c == QLatin1Char('n')) {
                group[counter - 1] = args.length;
            } else if (c == QLatin1Char('p') && i + 1 < syntax.size() && syntax.at(i + 1) == QLatin1Char('s')) {
                // "ps": the seconds' precision of a two-part type, the second precision.
                group[counter - 1] = args.precision2;
                ++i;
            } else if (c == QLatin1Char('p') && i + 1 < syntax.size() && syntax.at(i + 1) == QLatin1Char('d')) {
                // "pd": the leading field's precision, the first precision.
                group[counter - 1] = args.precision1;
                ++i;
            } else if (c == QLatin1Char('p')) {
                group[counter - 1] = args.precision1;
            } else if (c == QLatin1Char('q')) {
                group[counter - 1] = args.precision2;
            } else if (c == QLatin1Char('s')) {
                group[counter - 1] = args.scale;
            }
        } else {
            out += c;
        }
    }
    return out;
}

// Lists the placeholder letters of the first parenthesised group in order, writing pd as p and ps
// as q, and stops at that group's closing parenthesis. Example: "INTERVAL DAY(pd) TO SECOND(ps)"
// gives "p". Letters outside parentheses are not counted.
QString firstGroupPlaceholders(const QString &syntax)
{
    QString out;
    bool inside = false;
    for (qsizetype i = 0; i < syntax.size(); ++i) {
        const QChar c = syntax.at(i);
        if (c == QLatin1Char('(')) {
            inside = true;
        } else if (c == QLatin1Char(')')) {
            // A closing parenthesis before any opening one is passed over.
            if (inside)
                break;
        } else if (inside && c == QLatin1Char('p') && i + 1 < syntax.size()
                   && (syntax.at(i + 1) == QLatin1Char('s') || syntax.at(i + 1) == QLatin1Char('d'))) {
            out += syntax.at(++i) == QLatin1Char('s') ? QLatin1Char('q') : QLatin1Char('p');
        } else if (inside && (c == QLatin1Char('n') || c == QLatin1Char('p') || c == QLatin1Char('q') || c == QLatin1Char('s'))) {
            out += c;
        }
    }
    return out;
}

} // namespace pmelement
