#pragma once
// Internal helpers shared by the elements of tables, columns, domains, keys
// and indexes: encoded text pairs, integer flags, the "Uses" children with
// their pending paths, and the placeholder walk of a data-type syntax.

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>

#include <functional>

#include <QPolygon>
#include <QRectF>

#include "PLWObjectPathItem.h"

class DHandle;
class DObject;
class MVCModel;
class MVCKeptElements;
using PMKeptElements = MVCKeptElements;
class PMModel;
class QTreeWidgetItem;

namespace pmelement {

// Writes name = the encoded text and name + "Size" = its size, when the text
// is not empty.
void writeEncoded(QDomElement &element, const char *name, const QString &text);
// Reads the pair back into *text when the size attribute is present (and
// the text attribute too); false when nothing was read.
bool readEncoded(const QDomElement &element, const char *name, QString *text);
// An attribute read as a decimal integer: true (and *on set to non-zero)
// when it is present and not empty.
bool readIntFlag(const QDomElement &element, const char *name, bool *on);
// The text of the element's CDATA sections: the last one is the text, but
// a section that continues one ending in "]]" with ">" is the rest of it
// (the writer splits "]]>" so); null when it has none. Text nodes are not
// read.
QString readCData(const QDomElement &element);
// Writes name="1" when on.
void writeFlag(QDomElement &element, const char *name, bool on);
// Writes name=text when text is not empty.
void writeText(QDomElement &element, const char *name, const QString &text);

// The objects an element uses, as read ("Uses" children), until post-load
// turns them into links.
struct PendingUses {
    QStringList classes;
    QStringList names;
    QStringList paths;

    // Appends one "Uses" element's "Class", "Name" and "Path" ("0" when absent).
    void read(const QDomElement &uses);
    bool isEmpty() const { return paths.isEmpty(); }
    void clear();
};

// The object at a stored path of OIDs, looked up in model (after a paste
// through the paste's identifier map, the model's look-up). It is accepted
// only when it is of the stored class, for files, pastes and undo alike.
MVCModel *resolve(PMModel *model, const QString &path, const QString &className, bool pasted);

// Binds and empties the pending uses: each object found is used by user
// and records user among its users, unless take(object) handles it (and
// answers true); missing(path) reports a path that leads nowhere.
void bindPending(PendingUses *pending, MVCModel *user, PMModel *model, bool pasted,
                 const std::function<void(const QString &path)> &missing,
                 const std::function<bool(MVCModel *)> &take = {});

// The "ValueList" element of allowed values, written when there are any.
void writeValueList(QDomDocument *doc, QDomElement &element, const QStringList &values);
// Appends the "Val" of every "Value" child to *values.
void readValueList(const QDomElement &valueList, QStringList *values);
// The children of a column or domain element: "ValueList" goes to
// readValues, "Uses" to pending; any other element is logged (as from
// source) and skipped.
void readValuesAndUses(const QDomElement &element, PendingUses *pending, PMModel *model, const char *source,
                       const std::function<void(QDomElement *)> &readValues);
// A child element that its object does not read: kept in *kept, noted for
// the model's message on opening and logged.
void keepUnread(PMKeptElements *kept, const QDomElement &child, PMModel *model);
// Gives an object without a number the next number of its parent.
void numberFromParent(MVCModel *object);
// The warning for a stored use that leads nowhere.
void warnNotFound(PMModel *model, const char *source, int line);

// Appends one "Uses" child per object in user's uses list to element; while
// the diagram writes only its selection, every used object that inherits
// one of carryClasses and has not been written along yet is written once
// under the selection's root element.
void writeUses(QDomDocument *doc, QDomElement &element, const MVCModel *user, PMModel *model,
               std::initializer_list<const char *> carryClasses);

// A new shape's format from the settings below
// "/Plinthwork/PM/Defaults/<kind>/": pen "#0000ff" and a solid brush of
// brushColour unless stored; the shape's defaults are then loaded.
void loadDefaultFormat(DObject *shape, const char *kind, const char *brushColour);
// Appends the "Code" text entry to a property sheet.
void appendCodeProperty(QDomDocument *doc, const QString &code);
// Every "Code" entry of a sheet's root sets the object's code, in order.
void applyCodeProperties(const QDomElement &root, MVCModel *object);

// Dependency trees: eight text columns, of which the view shows four
// ("Name", "Class", "Pointer", "Object ID").
// The object's identity text, its address in decimal (column 2).
QString identityText(const MVCModel *object);
// True when item or one of its ancestors has identity in column 2.
bool onPath(const QTreeWidgetItem *item, const QString &identity);
// A new item under parent (a parentless one without): the object's name,
// run-time class name, identity text and OID, four empty texts, the icon in
// column 0. The parent owns it.
QTreeWidgetItem *dependencyItem(QTreeWidgetItem *parent, MVCModel *object, const QPixmap &icon);

// The first crossing of the segment from p to q with r's border, as the
// line's intercept finds it; false when there is none.
using BorderCut = std::function<bool(const QRectF &r, const QPoint &p, const QPoint &q, QPoint *crossing)>;
// The line's points with each glued end cut back to the border of the box
// it is glued to, unless its neighbour point lies inside that box.
QPolygon cutEnds(const QPolygon &points, DHandle *begin, DHandle *end, const BorderCut &cut);

// Reports the rule on object when its level in model is on and the check
// failed; the message is the rule text followed by suffix.
void reportRule(PMModel *model, MVCModel *object, const PLWObjectPathList &path, const char *rule, bool broken,
                const QString &suffix = QString());

// The argument texts a syntax's placeholders take: "n" length, "p" first
// precision, "q" second precision, "s" scale.
struct TypeArgs {
    QString length;
    QString precision1;
    QString precision2;
    QString scale;
};

// The syntax with each group's placeholders replaced by the arguments
// ("DECIMAL(n,s)" with 10 and 2 gives "DECIMAL(10,2)"); see the column's
// data type for the rules of empty arguments. "pd" and "ps" stand for the
// first and the second precision of a two-part type ("INTERVAL
// DAY(pd)TO SECOND(ps)"); a group left out between two words leaves a
// blank.
QString fillSyntax(const QString &syntax, const TypeArgs &args);
// The placeholder letters of the syntax's first group, in order ("n", "s").
QString firstGroupPlaceholders(const QString &syntax);

} // namespace pmelement
