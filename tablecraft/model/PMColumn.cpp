#include "PMColumn.h"

#include "Logger.h"
#include "MVCControllerListView.h"
#include "PMDomain.h"
#include "PMModel.h"
#include "PMTableBase.h"

#include <QPainter>

namespace {

QPixmap loaded(const char *resource) { return QPixmap(QLatin1String(resource)); }

// Two key pictures side by side, each halved, for the columns of two kinds.
QPixmap combined(const char *left, const char *right)
{
    const QPixmap a = *MVCModel::getPixmapFromCache(QLatin1String(left));
    const QPixmap b = *MVCModel::getPixmapFromCache(QLatin1String(right));
    QPixmap out(16, 16);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawPixmap(QRect(0, 0, 8, 16), a, QRect(0, 0, a.width() / 2, a.height()));
    p.drawPixmap(QRect(8, 0, 8, 16), b, QRect(b.width() / 2, 0, b.width() - b.width() / 2, b.height()));
    return out;
}

QString firstBetween(const QString &text, QChar open, QChar close)
{
    const qsizetype start = text.indexOf(open);
    if (start < 0)
        return QString();
    qsizetype end = text.size();
    const qsizetype closing = text.indexOf(close, start + 1);
    const qsizetype reopening = text.indexOf(open, start + 1);
    if (closing >= 0)
        end = closing;
    if (reopening >= 0 && reopening < end)
        end = reopening;
    return text.mid(start + 1, end - start - 1);
}

bool wordChar(QChar c) { return c.isLetterOrNumber(); }

// The unique key: the primary key's picture in another hue.
QPixmap uniqueKeyPicture()
{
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

QString pmRenameInText(const QString &text, const QString &from, const QString &to)
{
    if (from.isEmpty() || text.isEmpty())
        return text;
    QString out;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype at = text.indexOf(from, pos, Qt::CaseInsensitive);
        if (at < 0)
            break;
        const qsizetype end = at + from.size();
        const bool before = at == 0 || !wordChar(text.at(at - 1));
        const bool after = end >= text.size() || !wordChar(text.at(end));
        if (before && after) {
            out += QStringView(text).mid(pos, at - pos);
            out += to;
        } else {
            out += QStringView(text).mid(pos, end - pos);
        }
        pos = end;
    }
    out += QStringView(text).mid(pos);
    return out;
}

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

PMColumn::~PMColumn() = default;

// --- accessors ---

void PMColumn::setLength(const QString &text) { length = text; }
void PMColumn::setPrecision1(const QString &text) { precision1 = text; }
void PMColumn::setPrecision2(const QString &text) { precision2 = text; }
void PMColumn::setScale(const QString &text) { scale = text; }
void PMColumn::setVector(const QString &text) { vector = text; }
void PMColumn::setMinimum(const QString &text) { minimum = text; }
void PMColumn::setMaximum(const QString &text) { maximum = text; }
void PMColumn::setDefault(const QString &text) { defaultValue = text; }
void PMColumn::setFormat(const QString &text) { format = text; }
void PMColumn::setUnit(const QString &text) { unit = text; }
void PMColumn::setForceUpperCase(bool on) { forceUpperCase = on; }
void PMColumn::setForceLowerCase(bool on) { forceLowerCase = on; }
void PMColumn::setRestrictModify(bool on) { restrictModify = on; }
void PMColumn::setForeignKeyRemote(bool on) { foreignKeyRemote = on; }
void PMColumn::setMandatory(bool on) { mandatory = on; }
void PMColumn::setHidden(bool on) { hidden = on; }
void PMColumn::setValues(const QStringList &list) { values = list; }
void PMColumn::setServerCheck(const QString &text) { serverCheck = text; }
void PMColumn::setClientCheck(const QString &text) { clientCheck = text; }
void PMColumn::setServerCheckName(const QString &text) { serverCheckName = text; }
void PMColumn::setClientCheckName(const QString &text) { clientCheckName = text; }
void PMColumn::setDescription(const QString &text) { description = text; }
void PMColumn::setAnnotation(const QString &text) { annotation = text; }

QString PMColumn::getDataType() { return dataType; }
QString PMColumn::getDataTypeWithArgs() { return dataTypeWithArgs; }
QString PMColumn::getLength() { return length; }
QString PMColumn::getPrecision1() { return precision1; }
QString PMColumn::getPrecision2() { return precision2; }
QString PMColumn::getScale() { return scale; }
QString PMColumn::getVector() { return vector; }
PMDomain *PMColumn::getDomain() { return static_cast<PMDomain *>(domain.data()); }
QString PMColumn::getMinimum() { return minimum; }
QString PMColumn::getMaximum() { return maximum; }
QString PMColumn::getDefault() { return defaultValue; }
QString PMColumn::getFormat() { return format; }
QString PMColumn::getUnit() { return unit; }
bool PMColumn::getForceUpperCase() { return forceUpperCase; }
bool PMColumn::getForceLowerCase() { return forceLowerCase; }
bool PMColumn::getRestrictModify() { return restrictModify; }
bool PMColumn::getPrimaryKey() { return primaryKey; }
bool PMColumn::getUniqueKey() { return uniqueKey; }
bool PMColumn::getForeignKey() { return foreignKey; }
bool PMColumn::getForeignKeyRemote() const { return foreignKeyRemote; }
bool PMColumn::getMandatory() { return mandatory; }
bool PMColumn::getHidden() { return hidden; }
QStringList PMColumn::getValues() { return values; }
QString PMColumn::getServerCheck() { return serverCheck; }
QString PMColumn::getClientCheck() { return clientCheck; }
QString PMColumn::getServerCheckName() { return serverCheckName; }
QString PMColumn::getClientCheckName() { return clientCheckName; }
QString PMColumn::getDescription() { return description; }
QString PMColumn::getAnnotation() { return annotation; }

PMTableBase *PMColumn::getTable() { return static_cast<PMTableBase *>(MVCModel::getParent("PMTableBase")); }

PMModel *PMColumn::getModel()
{
    PMTableBase *table = getTable();
    return table ? table->getModel() : nullptr;
}

bool PMColumn::operator==(const PMColumn &other) const
{
    return dataType == other.dataType && length == other.length && precision1 == other.precision1
           && precision2 == other.precision2 && scale == other.scale && vector == other.vector;
}

// --- name, keys, icons ---

void PMColumn::setName(const QString &newName)
{
    const QString old = getName();
    if (newName == old)
        return;
    if (!serverCheck.isEmpty())
        setServerCheck(pmRenameInText(serverCheck, old, newName));
    if (!clientCheck.isEmpty())
        setClientCheck(pmRenameInText(clientCheck, old, newName));
    if (PMModel *model = getModel())
        model->setModified(true);
    MVCModel::setName(newName);
    refreshItem();
    // Key pairs and index columns take the new name.
    doUsedByApply();
}

void PMColumn::refreshItem()
{
    if (MVCControllerListViewItem *item = MVCModel::getListViewItem()) {
        item->setText(0, getListViewItemText());
        item->setIcon(0, QIcon(getIcon()));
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

QString PMColumn::getKeyIndicator()
{
    if (!primaryKey && !foreignKey)
        return QString();
    return QStringLiteral(" <") + getID() + QLatin1Char('>');
}

QString PMColumn::getListViewItemText() const
{
    return getName() + QLatin1Char(' ') + const_cast<PMColumn *>(this)->getKeyIndicator();
}

void PMColumn::slotGoToView(PLWObjectPathList, unsigned int) { slotProperties(nullptr); }

// --- domain ---

void PMColumn::doUsesAdd(MVCModel *object)
{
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

void PMColumn::setDataType(const QString &type)
{
    dataType = type;
    setDataTypeWithArgs();
}

void PMColumn::computeWithArgs()
{
    dataTypeWithArgs.clear();
    if (dataType.isEmpty())
        return;
    PMModel *model = getModel();
    const PMDataType *type = model ? model->getDataType(dataType) : nullptr;
    if (type)
        dataTypeWithArgs = pmelement::fillSyntax(type->syntax, {length, precision1, precision2, scale});
}

void PMColumn::setDataTypeWithArgs()
{
    dataTypeWithArgs.clear();
    if (dataType.isEmpty())
        return;
    PMModel *model = getModel();
    if (!model)
        return;
    if (model->getDataType(dataType)) {
        computeWithArgs();
        return;
    }
    // A type the grammar lacks: arguments written into the text ...
    const QString text = dataType;
    QString base;
    QString arguments;
    bool toLength = false;
    if (text.contains(QLatin1Char('['))) {
        base = text.left(text.indexOf(QLatin1Char('[')));
        if (base.contains(QLatin1Char('('))) {
            arguments = firstBetween(base, QLatin1Char('('), QLatin1Char(')'));
            base = base.left(base.indexOf(QLatin1Char('(')));
            toLength = true;
        }
        setVector(firstBetween(text, QLatin1Char('['), QLatin1Char(']')));
    } else if (text.contains(QLatin1Char('('))) {
        const qsizetype open = text.indexOf(QLatin1Char('('));
        const qsizetype close = text.indexOf(QLatin1Char(')'), open);
        QString after;
        if (close >= 0) {
            after = text.mid(close + 1);
            const qsizetype second = after.indexOf(QLatin1Char(')'));
            if (second >= 0)
                after = after.left(second);
        }
        base = text.left(open) + after;
        arguments = firstBetween(text, QLatin1Char('('), QLatin1Char(')'));
    } else {
        // ... or a domain of that name: an exact name, else the only one
        // whose name contains the text.
        PMDomain *match = model->getDomain(text, false);
        if (!match) {
            const QString wanted = text.toLower();
            int count = 0;
            for (MVCModel *d : model->getModels(QString(), QString(), QStringLiteral("PMDomain"), -1)) {
                if (d->getName().toLower().contains(wanted)) {
                    ++count;
                    match = static_cast<PMDomain *>(d);
                }
            }
            if (count != 1)
                match = nullptr;
        }
        if (match) {
            setDomain(match);
            dataType.clear();
        }
        return;
    }
    dataType = base;
    const PMDataType *type = model->getDataType(base);
    if (!type) {
        if (!arguments.isEmpty()) {
            if (toLength)
                setLength(arguments);
            else
                setPrecision1(arguments);
        }
        return;
    }
    // The numbers go to the placeholders of the type's first group.
    const QString letters = pmelement::firstGroupPlaceholders(type->syntax);
    const QStringList numbers = arguments.split(QLatin1Char(','));
    for (qsizetype i = 0; !arguments.isEmpty() && i < numbers.size() && i < letters.size(); ++i) {
        const QString value = numbers.at(i).trimmed();
        switch (letters.at(i).toLatin1()) {
        case 'n': setLength(value); break;
        case 'p': setPrecision1(value); break;
        case 'q': setPrecision2(value); break;
        case 's': setScale(value); break;
        default: break;
        }
    }
    computeWithArgs();
}

QString PMColumn::getDataTypeToDisplay()
{
    PMModel *model = getModel();
    if (!model)
        return QString();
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
    writeText(e, "DataType", getDataType());
    writeText(e, "Length", getLength());
    writeText(e, "Precision1", getPrecision1());
    writeText(e, "Precision2", getPrecision2());
    writeText(e, "Scale", getScale());
    writeText(e, "Array", getVector());
    writeText(e, "Minimum", getMinimum());
    writeText(e, "Maximum", getMaximum());
    writeText(e, "Default", getDefault());
    writeText(e, "Format", getFormat());
    writeText(e, "Unit", getUnit());
    writeFlag(e, "ForceUpperCase", getForceUpperCase());
    writeFlag(e, "ForceLowerCase", getForceLowerCase());
    writeFlag(e, "RestrictModify", getRestrictModify());
    writeFlag(e, "PrimaryKey", getPrimaryKey());
    writeFlag(e, "UniqueKey", getUniqueKey());
    writeFlag(e, "ForeignKey", getForeignKey());
    writeFlag(e, "Mandatory", getMandatory());
    writeFlag(e, "Hidden", getHidden());
    writeEncoded(e, "Description", getDescription());
    writeEncoded(e, "Annotation", getAnnotation());
    writeText(e, "ServerCheckName", getServerCheckName());
    writeEncoded(e, "ServerCheck", getServerCheck());
    writeText(e, "ClientCheckName", getClientCheckName());
    writeEncoded(e, "ClientCheck", getClientCheck());
    writeValueList(doc, e, getValues());
    writeUses(doc, e, this, model, {"PMRule", "PMDomain"});
    return e;
}

bool PMColumn::doLoad(QDomElement *element)
{
    const bool result = MVCModel::doLoad(element);
    if (!element || element->isNull())
        return result;
    using namespace pmelement;
    auto text = [element](const char *name) { return element->attribute(QLatin1String(name)); };
    auto apply = [&](const char *name, void (PMColumn::*setter)(const QString &)) {
        const QString value = text(name);
        if (!value.isEmpty())
            (this->*setter)(value);
    };
    apply("Decimal", &PMColumn::setScale);
    apply("Length", &PMColumn::setLength);
    apply("Precision1", &PMColumn::setPrecision1);
    apply("Precision2", &PMColumn::setPrecision2);
    apply("Scale", &PMColumn::setScale);
    apply("Array", &PMColumn::setVector);
    // Stored as written; post-load resolves it against the model's grammar.
    if (!text("DataType").isEmpty())
        dataType = text("DataType");
    apply("Minimum", &PMColumn::setMinimum);
    apply("Maximum", &PMColumn::setMaximum);
    apply("Default", &PMColumn::setDefault);
    apply("Format", &PMColumn::setFormat);
    apply("Unit", &PMColumn::setUnit);
    auto flag = [&](const char *name, void (PMColumn::*setter)(bool)) {
        bool on = false;
        if (readIntFlag(*element, name, &on))
            (this->*setter)(on);
    };
    flag("ForceUpperCase", &PMColumn::setForceUpperCase);
    flag("ForceLowerCase", &PMColumn::setForceLowerCase);
    flag("RestrictModify", &PMColumn::setRestrictModify);
    flag("PrimaryKey", &PMColumn::setPrimaryKey);
    flag("UniqueKey", &PMColumn::setUniqueKey);
    flag("ForeignKey", &PMColumn::setForeignKey);
    flag("Mandatory", &PMColumn::setMandatory);
    flag("Hidden", &PMColumn::setHidden);
    serverCheckName = text("ServerCheckName");
    readEncoded(*element, "ServerCheck", &serverCheck);
    clientCheckName = text("ClientCheckName");
    readEncoded(*element, "ClientCheck", &clientCheck);
    readEncoded(*element, "Description", &description);
    readEncoded(*element, "Annotation", &annotation);
    pmelement::readValuesAndUses(*element, &pendingUses, getModel(), "PMColumn",
                                 [this](QDomElement *list) { doLoadValueList(list); });
    return result;
}

bool PMColumn::doLoadValueList(QDomElement *valueList)
{
    pmelement::readValueList(*valueList, &values);
    return true;
}

void PMColumn::doPreSave() { pmelement::numberFromParent(this); }

void PMColumn::doPostLoad(bool pasted)
{
    PMModel *model = getModel();
    pmelement::bindPending(&pendingUses, this, model, pasted, [&](const QString &path) {
        if (model)
            model->log()->warning(QStringLiteral("[%1][%2] Could not find Used object (%3).\n")
                                      .arg(QLatin1String("PMColumn"))
                                      .arg(__LINE__)
                                      .arg(path));
    });
    computeWithArgs();
}
