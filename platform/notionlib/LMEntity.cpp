// Entities: the box, its attributes and identifiers, its element and its
// property sheet.
#include "LMAttribute.h"
#include "LMEntityAssociative.h"
#include "LMEntityNormal.h"
#include "LMIdentifier.h"
#include "LMModel.h"

#include <QFontMetrics>
#include <QPainter>

LMEntityBase::LMEntityBase(const QPoint &point, LMModel *model)
    : DRectangle(point, model, nullptr, DRectangle::Plain)
{
    // A box drawn by a click alone is big enough for its name.
    setGeometry(QRect(point, QSize(100, 60)));
}

LMEntityBase::~LMEntityBase() = default;

// Null whenever the diagram is not a logical model.
LMModel *LMEntityBase::getLMModel() const { return qobject_cast<LMModel *>(diagram); }

// The attribute is made with this entity as parent and numbered through
// lmelement::numberFromParent before it is handed back.
LMAttribute *LMEntityBase::getNewAttribute()
{
    auto *attribute = new LMAttribute(this);
    lmelement::numberFromParent(attribute);
    return attribute;
}

LMIdentifier *LMEntityBase::getNewIdentifier()
{
    auto *identifier = new LMIdentifier(this);
    lmelement::numberFromParent(identifier);
    return identifier;
}

// Filters the children by type and keeps their child order; identifiers and other children are
// left out.
QList<LMAttribute *> LMEntityBase::getAttributes() const
{
    QList<LMAttribute *> out;
    for (MVCModel *child : getChildren())
        if (auto *attribute = qobject_cast<LMAttribute *>(child))
            out.append(attribute);
    return out;
}

QList<LMIdentifier *> LMEntityBase::getIdentifiers() const
{
    QList<LMIdentifier *> out;
    for (MVCModel *child : getChildren())
        if (auto *identifier = qobject_cast<LMIdentifier *>(child))
            out.append(identifier);
    return out;
}

// The name must match exactly; with duplicate names the first attribute found is returned, and
// null when none matches.
LMAttribute *LMEntityBase::getAttribute(const QString &name) const
{
    for (LMAttribute *attribute : getAttributes())
        if (attribute->getName() == name)
            return attribute;
    return nullptr;
}

// Example: identifiers [A, B], neither primary. With primary set, no match is found and A comes
// back. With primary unset, A comes back at once. With no identifiers at all, the result is null.
LMIdentifier *LMEntityBase::getIdentifier(bool primary) const
{
    const QList<LMIdentifier *> all = getIdentifiers();
    for (LMIdentifier *identifier : all)
        if (identifier->getPrimary() == primary)
            return identifier;
    return primary && !all.isEmpty() ? all.first() : nullptr;
}

QString LMEntityBase::getText() { return getName(); }

// The outline is always drawn; while moving, only the outline is drawn, and the texts are skipped.
void LMEntityBase::doPaint(QPainter *painter)
{
    if (!painter)
        return;
    const QRectF r = boundingRect();
    painter->drawRect(r);
    if (paintMode == PaintMoving)
        return;
    painter->setPen(getPenFont());
    const QFontMetrics metrics(painter->font());
    const qreal line = metrics.height();
    // The title gets one line of text height inside a 2-pixel margin.
    QRectF title(r.left() + 2, r.top() + 2, r.width() - 4, line);
    QFont bold = painter->font();
    bold.setBold(true);
    // Saved and restored so the bold font does not carry over to the attribute lines.
    painter->save();
    painter->setFont(bold);
    painter->drawText(title, Qt::AlignHCenter | Qt::AlignVCenter, getName());
    painter->restore();
    // The separator is drawn only if it lies inside the box.
    const qreal rule = title.bottom() + 2;
    if (rule < r.bottom())
        painter->drawLine(QPointF(r.left(), rule), QPointF(r.right(), rule));
    qreal y = rule + 2;
    // Lines stop before one would cross the bottom edge. Example: a box 60 high with a 14-pixel
    // font has its title ending at 16 and its separator at 18. Attributes start at 20, so lines
    // end at 34 and 48, and a third would end at 62, so only two attributes are shown.
    for (LMAttribute *attribute : getAttributes()) {
        if (y + line > r.bottom())
            break;
        QString text = attribute->getName();
        if (!attribute->getDataType().isEmpty())
            text += QStringLiteral(" : ") + attribute->getDataType();
        // A primary-key attribute gets a leading '#', so "id : int" is shown as "#id : int".
        if (attribute->getPrimaryKey())
            text = QStringLiteral("#") + text;
        painter->drawText(QRectF(r.left() + 4, y, r.width() - 8, line), Qt::AlignLeft | Qt::AlignVCenter, text);
        y += line;
    }
}

void LMEntityBase::doLoadDefaults()
{
    lmelement::loadDefaultFormat(this, "Entity", "#ffffc0");
}

// Generate is written only when it is off; doLoad reads a missing attribute as on. Attributes,
// then identifiers, then uses, then kept elements follow as children.
QDomElement LMEntityBase::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    QDomElement e = DRectangle::doSave(doc, parent, selectedOnly);
    if (e.isNull())
        return e;
    writeNotes(e);
    if (!generate)
        e.setAttribute(QStringLiteral("Generate"), 0);
    for (LMAttribute *attribute : getAttributes())
        attribute->doSave(doc, &e, false);
    for (LMIdentifier *identifier : getIdentifiers())
        identifier->doSave(doc, &e, false);
    writeUses(doc, e, this, getLMModel());
    writeKept(doc, e);
    return e;
}

// The base result is returned unchanged; for a null element, only the base has run.
bool LMEntityBase::doLoad(QDomElement *element)
{
    const bool read = DRectangle::doLoad(element);
    if (!element || element->isNull())
        return read;
    readNotes(*element);
    generate = element->attribute(QStringLiteral("Generate"), QStringLiteral("1")).toInt() != 0;
    keptChildren.clear();
    // Elements tagged "sink" are neither read nor kept, so they are lost on the next save; a use
    // element is recorded by readUse.
    for (QDomElement child = element->firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        // Read objects keep their own identifiers.
        if (tag == QLatin1String("LMAttribute"))
            (new LMAttribute(this))->doLoad(&child);
        else if (tag == QLatin1String("LMIdentifier"))
            (new LMIdentifier(this))->doLoad(&child);
        else if (tag != QLatin1String("sink") && !readUse(child))
            keepUnread(child, this);
    }
    return read;
}

// Attributes and identifiers are renumbered before the save writes them; other children are left
// alone.
void LMEntityBase::doPreSave()
{
    DRectangle::doPreSave();
    for (MVCModel *child : getChildren())
        if (qobject_cast<LMAttribute *>(child) || qobject_cast<LMIdentifier *>(child))
            lmelement::numberFromParent(child);
}

// The base glues the shape first; then the entity's own uses are linked, then those of its
// attributes and identifiers.
void LMEntityBase::doPostLoad(bool pasted)
{
    DRectangle::doPostLoad(pasted);
    LMModel *model = getLMModel();
    resolvePendingUses(this, model);
    for (LMAttribute *attribute : getAttributes())
        attribute->doPostLoad();
    for (LMIdentifier *identifier : getIdentifiers())
        identifier->doPostLoad();
}

// The base fills the document first, and the entries are appended to its root element. The result
// travels through doc, so the returned string is always empty.
QString LMEntityBase::getProperties(QDomDocument *doc)
{
    DRectangle::getProperties(doc);
    if (!doc)
        return QString();
    QDomElement root = doc->documentElement();
    auto text = [&](const char *tag, const QString &value, bool multiline) {
        QDomElement e = doc->createElement(QLatin1String(tag));
        e.setAttribute(QStringLiteral("type"), QStringLiteral("text"));
        e.setAttribute(QStringLiteral("value"), value);
        if (multiline)
            e.setAttribute(QStringLiteral("multiline"), 1);
        root.appendChild(e);
    };
    text("Name", getName(), false);
    text("Code", getCode(), false);
    text("Description", getDescription(), true);
    text("Annotation", getAnnotation(), true);
    QStringList names;
    for (LMAttribute *attribute : getAttributes())
        names.append(attribute->getName());
    // Attribute names go out one per line; slotApplyProperties reads this same form back.
    text("Attributes", names.join(QLatin1Char('\n')), true);
    return QString();
}

// Returns after the base part when the XML yields no LMEntity root.
void LMEntityBase::slotApplyProperties(QString xml)
{
    DRectangle::slotApplyProperties(xml);
    QDomDocument doc(QStringLiteral("object"));
    const QDomElement root = propertiesRoot(&doc, xml, QStringLiteral("LMEntity"));
    if (root.isNull())
        return;
    auto value = [&](const char *tag, QString *out) {
        const QDomElement e = root.firstChildElement(QLatin1String(tag));
        if (e.isNull())
            return false;
        *out = e.attribute(QStringLiteral("value"));
        return true;
    };
    QString v;
    // Only a changed value is applied. Name sets no modified flag here, unlike the other three
    // texts.
    if (value("Name", &v) && v != getName())
        setName(v);
    if (value("Code", &v) && v != getCode()) {
        setCode(v);
        if (diagram)
            diagram->setModified(true);
    }
    if (value("Description", &v) && v != description) {
        description = v;
        if (diagram)
            diagram->setModified(true);
    }
    if (value("Annotation", &v) && v != annotation) {
        annotation = v;
        if (diagram)
            diagram->setModified(true);
    }
    // Example: with attributes [a, b, c] and the text "a", empty line, "x", the names are [a, x].
    // a stays, b is renamed x, and c is deleted. A third name would add an attribute through
    // getNewAttribute.
    if (value("Attributes", &v)) {
        // One attribute per non-empty line, in order: the attribute at a
        // line's position is renamed, new lines add attributes, missing
        // ones are removed.
        QStringList names;
        for (const QString &line : v.split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                names.append(line.trimmed());
        // The list is taken before any new attribute is made, so the deletion loop reaches only
        // the original attributes.
        QList<LMAttribute *> attributes = getAttributes();
        bool changed = false;
        for (qsizetype i = 0; i < names.size(); ++i) {
            LMAttribute *attribute = i < attributes.size() ? attributes.at(i) : getNewAttribute();
            if (attribute->getName() != names.at(i)) {
                attribute->setName(names.at(i));
                changed = true;
            }
        }
        for (qsizetype i = names.size(); i < attributes.size(); ++i) {
            delete attributes.at(i);
            changed = true;
        }
        if (changed && diagram)
            diagram->setModified(true);
    }
    // Repaints so the changed name and attribute lines show.
    update();
}

LMEntityNormal::LMEntityNormal(const QPoint &point, LMModel *model)
    : LMEntityBase(point, model)
{
}
LMEntityNormal::~LMEntityNormal() = default;
QPixmap LMEntityNormal::getIcon() const { return lmelement::icon("lmEntityIcon", QColor(0xff, 0xff, 0xc0), QLatin1Char('E')); }

LMEntityAssociative::LMEntityAssociative(const QPoint &point, LMModel *model)
    : LMEntityBase(point, model)
{
}
LMEntityAssociative::~LMEntityAssociative() = default;
QPixmap LMEntityAssociative::getIcon() const
{
    return lmelement::icon("lmAssociationIcon", QColor(0xff, 0xe0, 0xc0), QLatin1Char('A'));
}
