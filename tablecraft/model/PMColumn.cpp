/*
 * A column of a physical table: key flags, mandatory and hidden flags, texts, a domain link and a
 * data type with its arguments, saved to and loaded from a DOM element. The key flags pick one of
 * seven cached icons, and each key setter refreshes the column's list view item. A rename drops
 * the table's column index and applies the new name to its dependents. The domain follows the
 * column's uses, and loading keeps uses pending until doPostLoad binds them and computes the type
 * arguments.
 */
#include "PMColumn.h"

#include "DDiagram.h"
#include "Logger.h"
#include "MVCControllerListView.h"
#include "PMDomain.h"
#include "PMModel.h"
#include "PMTableBase.h"

#include <QPainter>

#include <utility>

namespace {

// Loads from a Qt resource path; a missing resource gives a null pixmap.
QPixmap loaded(const char *resource) { return QPixmap(QLatin1String(resource)); }

// Two key pictures side by side, each halved, for the columns of two kinds.
QPixmap combined(const char *left, const char *right)
{
    // Both cache entries are dereferenced without a check, so the two named pictures must already
    // be in the cache when this runs.
    const QPixmap a = *MVCModel::getPixmapFromCache(QLatin1String(left));
    const QPixmap b = *MVCModel::getPixmapFromCache(QLatin1String(right));
    QPixmap out(16, 16);
    out.fill(Qt::transparent);
    QPainter p(&out);
    // The left half of a fills the left 8 pixels and the rest of b the right 8. For an odd width
    // of 15, the left part is 7 pixels wide and the right part 8.
    p.drawPixmap(QRect(0, 0, 8, 16), a, QRect(0, 0, a.width() / 2, a.height()));
    p.drawPixmap(QRect(8, 0, 8, 16), b, QRect(b.width() / 2, 0, b.width() - b.width() / 2, b.height()));
    return out;
}

// The unique key: the primary key's picture in another hue.
QPixmap uniqueKeyPicture()
{
    // Each visible pixel's hue moves 150 degrees modulo 360, e.g. 300 becomes 90. Transparent
    // pixels and those without hue (hue -1) keep their colour.
    QImage image = loaded(":/PrimaryKey16x16.png").toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QColor c = image.pixelColor(x, y);
            if (c.alpha() == 0)
                continue;
            const int hue = c.hsvHue();
            c.setHsv(hue < 0 ? hue : (hue + 150) % 360, c.hsvSaturation(), c.value(), c.alpha());
            image.setPixelColor(x, y, c);
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

// Runs from every constructor. The single pictures come first because the combined ones read them
// from the cache.
void PMColumn::registerIcons()
{
    MVCModel::insertPixmapIfMissing(QStringLiteral("primaryKeyIcon"), [] { return loaded(":/PrimaryKey16x16.png"); });
    MVCModel::insertPixmapIfMissing(QStringLiteral("foreignKeyIcon"), [] { return loaded(":/ForeignKey16x16.png"); });
    MVCModel::insertPixmapIfMissing(QStringLiteral("uniqueKeyIcon"), [] { return uniqueKeyPicture(); });
    MVCModel::insertPixmapIfMissing(QStringLiteral("columnIcon"), [] { return loaded(":/Column16x16.png"); });
    MVCModel::insertPixmapIfMissing(QStringLiteral("primaryForeignKeyIcon"),
                                    [] { return combined("primaryKeyIcon", "foreignKeyIcon"); });
    MVCModel::insertPixmapIfMissing(QStringLiteral("primaryUniqueKeyIcon"),
                                    [] { return combined("primaryKeyIcon", "uniqueKeyIcon"); });
    MVCModel::insertPixmapIfMissing(QStringLiteral("uniqueForeignKeyIcon"),
                                    [] { return combined("uniqueKeyIcon", "foreignKeyIcon"); });
}

PMColumn::PMColumn(PMTableBase *table, const char *name)
    : MVCModel(table, name)
{
    registerIcons();
}

PMColumn::~PMColumn()
{
    // A table being destroyed is no PMTableBase any more: nothing to tell.
    if (auto *table = qobject_cast<PMTableBase *>(getParent()))
        table->dropColumnIndex();
}

// --- accessors ---

void PMColumn::setForeignKeyRemote(bool on) { foreignKeyRemote = on; }
void PMColumn::setMandatory(bool on) { mandatory = on; }
void PMColumn::setHidden(bool on) { hidden = on; }
void PMColumn::setDescription(const QString &text) { description = text; }
void PMColumn::setAnnotation(const QString &text) { annotation = text; }

// Null when no domain is set.
PMDomain *PMColumn::getDomain() { return static_cast<PMDomain *>(domain.data()); }
bool PMColumn::getPrimaryKey() { return primaryKey; }
bool PMColumn::getUniqueKey() { return uniqueKey; }
bool PMColumn::getForeignKey() { return foreignKey; }
bool PMColumn::getForeignKeyRemote() const { return foreignKeyRemote; }
bool PMColumn::getMandatory() { return mandatory; }
bool PMColumn::getHidden() { return hidden; }
QString PMColumn::getDescription() { return description; }
QString PMColumn::getAnnotation() { return annotation; }

// The nearest ancestor of class PMTableBase, which can be null.
PMTableBase *PMColumn::getTable() { return static_cast<PMTableBase *>(MVCModel::getParent("PMTableBase")); }

// Null when the column has no table.
PMModel *PMColumn::getModel()
{
    PMTableBase *table = getTable();
    return table ? table->getModel() : nullptr;
}

// Compares only the type, its arguments and the vector; name, key flags and domain are ignored.
bool PMColumn::operator==(const PMColumn &other) const
{
    return sameTypeAndArguments(other) && vector == other.vector;
}

// --- name, keys, icons ---

void PMColumn::setName(const QString &newName)
{
    // An unchanged name returns at once: the model is not marked modified and nothing is
    // refreshed.
    const QString old = getName();
    if (newName == old)
        return;
    // The checks learn of the rename while the object still carries the old name.
    renameInChecks(old, newName);
    if (PMModel *model = getModel())
        model->setModified(true);
    MVCModel::setName(newName);
    if (auto *table = qobject_cast<PMTableBase *>(getParent()))
        table->dropColumnIndex();
    refreshItem();
    // Key pairs and index columns take the new name.
    doUsedByApply();
}

void PMColumn::refreshItem()
{
    if (MVCControllerListViewItem *item = MVCModel::getListViewItem()) {
        item->setText(0, getListViewItemText());
        item->setIcon(0, MVCControllerListViewItem::sharedIcon(getIcon()));
    }
}

void PMColumn::setPrimaryKey(bool on)
{
    primaryKey = on;
    refreshItem();
}

void PMColumn::setUniqueKey(bool on)
{
    uniqueKey = on;
    refreshItem();
}

void PMColumn::setForeignKey(bool on)
{
    foreignKey = on;
    refreshItem();
}

// Priority runs from top to bottom. Primary with foreign wins over primary with unique, so all
// three flags show the primary-foreign picture. A picture missing from the cache gives an empty
// pixmap.
QPixmap PMColumn::getIcon() const
{
    const char *key = "columnIcon";
    if (primaryKey && foreignKey)
        key = "primaryForeignKeyIcon";
    else if (primaryKey && uniqueKey)
        key = "primaryUniqueKeyIcon";
    else if (primaryKey)
        key = "primaryKeyIcon";
    else if (uniqueKey && foreignKey)
        key = "uniqueForeignKeyIcon";
    else if (uniqueKey)
        key = "uniqueKeyIcon";
    else if (foreignKey)
        key = "foreignKeyIcon";
    const QPixmap *icon = MVCModel::getPixmapFromCache(QLatin1String(key));
    return icon ? *icon : QPixmap();
}

// For example, primary and foreign give "pk,fk"; no flags give an empty string.
QString PMColumn::getID() const
{
    QStringList parts;
    if (primaryKey)
        parts << QStringLiteral("pk");
    if (uniqueKey)
        parts << QStringLiteral("uk");
    if (foreignKey)
        parts << QStringLiteral("fk");
    return parts.join(QLatin1Char(','));
}

// A unique-only column gets no indicator; primary with unique gives " <pk,uk>".
QString PMColumn::getKeyIndicator()
{
    if (!primaryKey && !foreignKey)
        return QString();
    return QStringLiteral(" <") + getID() + QLatin1Char('>');
}

QString PMColumn::getListViewItemText() const
{
    // getKeyIndicator is not const. Without an indicator the text ends in a space, e.g. "id ".
    return getName() + QLatin1Char(' ') + const_cast<PMColumn *>(this)->getKeyIndicator();
}

void PMColumn::slotGoToView(PLWObjectPathList, unsigned int) { slotProperties(nullptr); }

// The property dialog runs as one recorded step labelled with the column's name.
bool PMColumn::slotProperties(QWidget *parent)
{
    return DDiagram::recordStep(this, QStringLiteral("properties of ") + getName(),
                                [this, parent] { return MVCModel::slotProperties(parent); });
}

// --- domain ---

void PMColumn::doUsesAdd(MVCModel *object)
{
    // Any PMDomain added as a use becomes the domain, replacing an earlier one.
    MVCModel::doUsesAdd(object);
    if (object && object->inherits("PMDomain"))
        domain = object;
}

void PMColumn::doUsesRemove(MVCModel *object)
{
    MVCModel::doUsesRemove(object);
    if (object && object->inherits("PMDomain"))
        domain = nullptr;
}

void PMColumn::setDomain(PMDomain *newDomain)
{
    // Unlinks the old domain on both sides, then links the new one. A null domain only unlinks.
    if (MVCModel *old = domain.data()) {
        old->doUsedByRemove(this, false);
        doUsesRemove(old);
    }
    if (newDomain) {
        doUsesAdd(newDomain);
        newDomain->doUsedByAdd(this);
    }
}

// --- data type ---

void PMColumn::doTakeKeyType(PMColumn *key)
{
    // Copies the arguments and vector of the referenced key column. A key with a domain passes on
    // that domain with an empty type. Otherwise the key's type goes through the model's
    // getReferringDataType, or is taken unchanged without a model.
    if (!key)
        return;
    setLength(key->getLength());
    setPrecision1(key->getPrecision1());
    setPrecision2(key->getPrecision2());
    setScale(key->getScale());
    setVector(key->getVector());
    if (PMDomain *keyDomain = key->getDomain()) {
        setDomain(keyDomain);
        setDataType(QString());
        return;
    }
    PMModel *model = getModel();
    const QString type = key->getDataType();
    setDataType(model ? model->getReferringDataType(type) : type);
}

void PMColumn::setDataTypeWithArgs()
{
    // The text is cleared first, so an empty type or a column without a model leaves it empty.
    dataTypeWithArgs.clear();
    if (dataType.isEmpty())
        return;
    PMModel *model = getModel();
    if (!model)
        return;
    if (model->getDataType(dataType)) {
        computeWithArgs(model);
        return;
    }
    // A type the grammar lacks: arguments written into the text, or a
    // domain of that name: an exact name, else the only one whose name
    // contains the text.
    if (takeWrittenArgs(model))
        return;
    const QString text = dataType;
    PMDomain *match = model->getDomain(text, false);
    if (!match) {
        const QString wanted = text.toLower();
        // A type that is not an exact domain name must be contained in exactly one domain name,
        // ignoring case. For example, "amount" against "Amount" and "AmountSigned" counts 2, so no
        // domain is taken.
        int count = 0;
        for (PMDomain *d : model->getDomainList()) {
            if (d->getName().toLower().contains(wanted)) {
                ++count;
                match = d;
            }
        }
        if (count != 1)
            match = nullptr;
    }
    if (match) {
        setDomain(match);
        // Clearing the type makes the column show and save the domain instead.
        dataType.clear();
    }
}

QString PMColumn::getDataTypeToDisplay()
{
    PMModel *model = getModel();
    if (!model)
        return QString();
    // Bit 1 off shows nothing. With a domain, bit 2 shows its name, else bit 4 its type with
    // arguments, else its name. Without one, bit 4 picks the text with arguments. Bit 8 adds a
    // non-empty default and bit 16 adds NOT NULL for a mandatory column.
    const int flags = model->getDisplayFlags();
    if (!(flags & 1))
        return QString();
    QString out;
    if (PMDomain *d = getDomain()) {
        if (flags & 2)
            out = d->getName();
        else if (flags & 4)
            out = d->getDataTypeWithArgs();
        else
            out = d->getName();
    } else {
        out = (flags & 4) ? dataTypeWithArgs : dataType;
    }
    if ((flags & 8) && !defaultValue.isEmpty())
        out += QStringLiteral(" DEFAULT ") + defaultValue;
    if ((flags & 16) && mandatory)
        out += QStringLiteral(" NOT NULL");
    return out;
}

// --- the column element ---

QDomElement PMColumn::doSave(QDomDocument *doc, QDomElement *parent)
{
    using namespace pmelement;
    PMModel *model = getModel();
    QDomElement e = MVCModel::doSave(doc, parent, false);
    writeFlag(e, "PrimaryKey", getPrimaryKey());
    writeFlag(e, "UniqueKey", getUniqueKey());
    writeFlag(e, "ForeignKey", getForeignKey());
    writeFlag(e, "Mandatory", getMandatory());
    writeFlag(e, "Hidden", getHidden());
    writeEncoded(e, "Description", getDescription());
    writeEncoded(e, "Annotation", getAnnotation());
    saveTypeDef(doc, e);
    // Only uses of class PMRule or PMDomain are written.
    writeUses(doc, e, this, model, {"PMRule", "PMDomain"});
    return e;
}

bool PMColumn::doLoad(QDomElement *element)
{
    const bool result = MVCModel::doLoad(element);
    if (!element || element->isNull())
        return result;
    using namespace pmelement;
    // An older name of the scale; "Scale" wins.
    const QString decimal = element->attribute(QStringLiteral("Decimal"));
    if (!decimal.isEmpty())
        setScale(decimal);
    // The data type is stored as written; post-load resolves it against
    // the model's grammar.
    loadTypeDef(*element);
    using Flag = void (PMColumn::*)(bool);
    // A flag whose attribute cannot be read keeps its current value. The key setters also refresh
    // the list view item.
    const std::pair<const char *, Flag> flags[] = {{"PrimaryKey", &PMColumn::setPrimaryKey},
                                                   {"UniqueKey", &PMColumn::setUniqueKey},
                                                   {"ForeignKey", &PMColumn::setForeignKey},
                                                   {"Mandatory", &PMColumn::setMandatory},
                                                   {"Hidden", &PMColumn::setHidden}};
    for (const auto &[name, setter] : flags) {
        bool on = false;
        if (readIntFlag(*element, name, &on))
            (this->*setter)(on);
    }
    readEncoded(*element, "Description", &description);
    readEncoded(*element, "Annotation", &annotation);
    // Uses are stored as pending and bound only in doPostLoad.
    pmelement::readValuesAndUses(*element, &pendingUses, getModel(), "PMColumn",
                                 [this](QDomElement *list) { doLoadValueList(list); });
    return result;
}

void PMColumn::doPreSave() { pmelement::numberFromParent(this); }

void PMColumn::doPostLoad(bool pasted)
{
    PMModel *model = getModel();
    // Each used object that cannot be found is logged as a warning. The type arguments are
    // computed after binding, so a just-bound domain is in place by then.
    pmelement::bindPending(&pendingUses, this, model, pasted, [&](const QString &path) {
        if (model)
            model->log()->warning(QStringLiteral("[%1][%2] Could not find Used object (%3).\n")
                                      .arg(QLatin1String("PMColumn"))
                                      .arg(__LINE__)
                                      .arg(path));
    });
    computeWithArgs(model);
}
