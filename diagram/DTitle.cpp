/*
 * A plain box whose comment is a template with %...% macros, expanded on each paint from the
 * diagram's author, description, name and dates and the current time. The template comes from
 * settings. The box has a solid outline and word wrap. Its corner rounding is saved and loaded as
 * RoundX and RoundY, and the property sheet edits it within 0..99.
 */
#include "DTitle.h"

#include "DDiagram.h"
#include "DPropTitle.h"
#include "PLWSettings.h"

#include <QPainter>

namespace {
// Day.month.year, then 12-hour time with an am/pm marker, with two spaces between the date and the
// time.
const char *const dateTimeFormat = "dd.MM.yyyy  hh:mm:ss ap";
const char *const dateFormat = "dd.MM.yyyy";
const char *const timeFormat = "hh:mm:ss ap";

// Replaces the first occurrence of macro only.
void replaceFirst(QString &text, const QString &macro, const QString &value)
{
    const qsizetype at = text.indexOf(macro);
    if (at >= 0)
        text.replace(at, macro.size(), value);
}
} // namespace

DTitle::DTitle(const QPoint &point, DDiagram *diagram, const char *name)
    : DRectangle(point, diagram, name, Plain)
{
    // The comment holds the template; getExpandedText reads it back through getComment.
    MVCModel::setComment(defaultTemplate());
    setTextFlag(FlagWordWrap);
    setOutline(Qt::SolidLine);
    cacheIcon(QStringLiteral("titleIcon"), QStringLiteral(":/Title16x16.png"));
}

DTitle::~DTitle() = default;

// When the setting is absent, the template puts the name, the author and the creation date on
// three lines.
QString DTitle::defaultTemplate()
{
    PLWSettings settings;
    return settings.readEntry(QStringLiteral("/Plinthwork/DDiagram/Defaults/Title/Template"),
                              QStringLiteral("%NAME%\n%AUTHOR%\n%CDATE%"));
}

QPixmap DTitle::getIcon() const
{
    return cachedIcon(QStringLiteral("titleIcon"));
}

int DTitle::getRoundX() { return roundX; }
int DTitle::getRoundY() { return roundY; }

// changed() is called only when a value really differs.
void DTitle::setRound(int x, int y)
{
    if (x == roundX && y == roundY)
        return;
    roundX = x;
    roundY = y;
    changed();
}

QWidget *DTitle::getPropertiesWidget(QWidget *parent) { return new DPropTitle(this, parent); }

QDomElement DTitle::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    QDomElement e = DRectangle::doSave(doc, parent, selectedOnly);
    if (e.isNull())
        return e;
    // Written after the box's own attributes; a null element from the box save is returned
    // unchanged.
    e.setAttribute(QStringLiteral("RoundX"), roundX);
    e.setAttribute(QStringLiteral("RoundY"), roundY);
    return e;
}

bool DTitle::doLoad(QDomElement *element)
{
    DRectangle::doLoad(element);
    // Loaded values are not clamped, unlike property edits. A value that does not parse gives 0,
    // and a missing one keeps the current value.
    if (element && element->hasAttribute(QStringLiteral("RoundX")))
        roundX = element->attribute(QStringLiteral("RoundX")).toInt();
    if (element && element->hasAttribute(QStringLiteral("RoundY")))
        roundY = element->attribute(QStringLiteral("RoundY")).toInt();
    return true;
}

QString DTitle::getProperties(QDomDocument *doc)
{
    DRectangle::getProperties(doc);
    if (!doc)
        return QString();
    QDomElement root = doc->documentElement();
    // Appended to the root after the box's geometry entry.
    QDomElement x = doc->createElement(QStringLiteral("Xround"));
    x.setAttribute(QStringLiteral("type"), QStringLiteral("int"));
    x.setAttribute(QStringLiteral("value"), roundX);
    root.appendChild(x);
    QDomElement y = doc->createElement(QStringLiteral("Yround"));
    y.setAttribute(QStringLiteral("type"), QStringLiteral("int"));
    y.setAttribute(QStringLiteral("value"), roundY);
    root.appendChild(y);
    return QString();
}

void DTitle::slotApplyProperties(QString xml)
{
    DRectangle::slotApplyProperties(xml);
    QDomDocument doc(QStringLiteral("object"));
    const QDomElement root = propertiesRoot(&doc, xml, QStringLiteral("DTitle"));
    if (root.isNull())
        return;
    int x = roundX;
    int y = roundY;
    const QDomElement ex = root.firstChildElement(QStringLiteral("Xround"));
    const QDomElement ey = root.firstChildElement(QStringLiteral("Yround"));
    bool ok = false;
    // The current values are the starting point. Each entry that parses replaces one, clamped to
    // 0..99, so 150 gives 99 and "abc" keeps the old value. A missing element has no attribute and
    // is skipped.
    if (ex.hasAttribute(QStringLiteral("value"))) {
        const int v = ex.attribute(QStringLiteral("value")).toInt(&ok);
        if (ok)
            x = qBound(0, v, 99);
    }
    if (ey.hasAttribute(QStringLiteral("value"))) {
        const int v = ey.attribute(QStringLiteral("value")).toInt(&ok);
        if (ok)
            y = qBound(0, v, 99);
    }
    setRound(x, y);
    // Repaints the diagram after the rounding is set.
    if (diagram)
        diagram->update();
}

QString DTitle::getExpandedText(const QDateTime &now) const
{
    QString text = getComment();
    if (text.isEmpty())
        return text;
    // Without a diagram, names come out empty, and the invalid dates format as empty strings.
    DDiagram *d = diagram;
    const QDateTime modified = d ? d->getModificationDate() : QDateTime();
    const QDateTime created = d ? d->getCreationDate() : QDateTime();
    const QString dt = QLatin1String(dateTimeFormat);
    const QString date = QLatin1String(dateFormat);
    const QString time = QLatin1String(timeFormat);
    // Replacements run in this order on the growing text, so a value inserted earlier that
    // contains a later macro can be expanded too; for example, an author containing %DATE% may
    // show today's date.
    replaceFirst(text, QStringLiteral("%AUTHOR%"), d ? d->getAuthor() : QString());
    replaceFirst(text, QStringLiteral("%DESC%"), d ? d->getComment() : QString());
    replaceFirst(text, QStringLiteral("%NAME%"), d ? d->getName() : QString());
    replaceFirst(text, QStringLiteral("%MDATETIME%"), modified.toString(dt));
    replaceFirst(text, QStringLiteral("%MDATE%"), modified.toString(date));
    replaceFirst(text, QStringLiteral("%MTIME%"), modified.toString(time));
    replaceFirst(text, QStringLiteral("%CDATETIME%"), created.toString(dt));
    replaceFirst(text, QStringLiteral("%CDATE%"), created.toString(date));
    replaceFirst(text, QStringLiteral("%CTIME%"), created.toString(time));
    replaceFirst(text, QStringLiteral("%DATETIME%"), now.toString(dt));
    replaceFirst(text, QStringLiteral("%DATE%"), now.toString(date));
    replaceFirst(text, QStringLiteral("%TIME%"), now.toString(time));
    return text;
}

void DTitle::doPaint(QPainter *painter)
{
    if (!painter)
        return;
    const QRectF r = boundingRect();
    // The rounding is a relative size where 0 gives square corners. The frame is drawn even while
    // the box is moving.
    painter->drawRoundedRect(r, roundX, roundY, Qt::RelativeSize);
    painter->setPen(getPenFont());
    if (paintMode == PaintMoving)
        return;
    const QString text = getExpandedText(QDateTime::currentDateTime());
    // An empty expansion draws no text.
    if (!text.isEmpty())
        painter->drawText(r, getTextFlag() | getAlign(), text);
}
