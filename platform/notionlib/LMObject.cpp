/*
 * Implements the half shared by logical objects: notes stored as encoded attributes, uses saved as
 * "Uses" children, and children no class reads kept to be written back. On load, readUse only
 * records a use as pending. The model's post-load then calls resolvePendingUses, which looks each
 * path up in the model and links both sides. LMDataSpec and the lmelement helpers write empty
 * texts and false flags by leaving the attribute out, so reading a missing attribute gives the
 * same empty or false value back.
 */
#include "LMObject.h"

#include "LMModel.h"
#include "Logger.h"
#include "MVCModel.h"

LMObject::~LMObject() = default;

QString LMObject::getDescription() const { return description; }
void LMObject::setDescription(const QString &text) { description = text; }
QString LMObject::getAnnotation() const { return annotation; }
void LMObject::setAnnotation(const QString &text) { annotation = text; }

// The three lists grow together, so index i of each describes the same recorded use.
void LMObject::addPendingUse(const QString &className, const QString &name, const QString &path)
{
    pendingClasses.append(className);
    pendingNames.append(name);
    pendingPaths.append(path);
}

int LMObject::resolvePendingUses(MVCModel *self, LMModel *model)
{
    // Emptied first: a second post-load links nothing twice.
    const QStringList classes = pendingClasses;
    const QStringList paths = pendingPaths;
    pendingClasses.clear();
    pendingNames.clear();
    pendingPaths.clear();
    // Without a model nothing can be looked up, so every recorded use counts as missing: three
    // pending uses answer 3.
    if (!model)
        return int(paths.size());
    int missing = 0;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // A use is counted missing and logged in three cases: no object is found, the object found
        // is self, or it neither is nor derives from the recorded class. An empty class name
        // accepts any object found. For example, Class "LMRule" at a path that holds a domain is
        // missing.
        MVCModel *found = model->getModelByPathText(paths.at(i));
        // A link to an object of another class is no link.
        if (!found || found == self || (!classes.at(i).isEmpty() && !found->inherits(classes.at(i).toLatin1().constData()))) {
            ++missing;
            model->log()->warning(QStringLiteral("[%1][%2] %3 (%4): no %5 at %6")
                                      .arg(QLatin1String(__FILE__))
                                      .arg(__LINE__)
                                      .arg(QLatin1String(self->metaObject()->className()), self->getName(),
                                           classes.at(i), paths.at(i)));
            continue;
        }
        // Links are added on both sides, so self's uses and the found object's used-by stay
        // mirrored, and writeUses later saves from the uses list.
        self->doUsesAdd(found);
        found->doUsedByAdd(self);
    }
    return missing;
}

void LMObject::writeNotes(QDomElement &element) const
{
    // Both notes go through writeEncoded, so an empty note writes no attribute at all.
    lmelement::writeEncoded(element, "Description", description);
    lmelement::writeEncoded(element, "Annotation", annotation);
}

void LMObject::readNotes(const QDomElement &element)
{
    // A note whose Size attribute is absent reads as empty, whatever its text attribute holds.
    lmelement::readEncoded(element, "Description", &description);
    lmelement::readEncoded(element, "Annotation", &annotation);
}

void LMObject::writeUses(QDomDocument *doc, QDomElement &element, const MVCModel *self, const LMModel *model)
{
    for (MVCModel *used : self->getUsesList()) {
        QDomElement e = doc->createElement(QStringLiteral("Uses"));
        // The path is taken relative to model, the same base that getModelByPathText resolves on
        // load. The class goes with it so resolvePendingUses can check it.
        e.setAttribute(QStringLiteral("Path"), used->getPathString(model));
        e.setAttribute(QStringLiteral("Class"), QLatin1String(used->metaObject()->className()));
        e.setAttribute(QStringLiteral("Name"), used->getName());
        element.appendChild(e);
    }
}

bool LMObject::readUse(const QDomElement &child)
{
    if (child.tagName() != QLatin1String("Uses"))
        return false;
    // A Uses element without a Path attribute falls back to the path "0".
    addPendingUse(child.attribute(QStringLiteral("Class")), child.attribute(QStringLiteral("Name")),
                  child.attribute(QStringLiteral("Path"), QStringLiteral("0")));
    return true;
}

void LMObject::keepUnread(const QDomElement &child, MVCModel *self)
{
    keptChildren.keep(child);
    // The model is found among the object's parents. An object with no LMModel above it still
    // keeps the child but notes and logs nothing.
    auto *model = self ? qobject_cast<LMModel *>(self->getParent("LMModel")) : nullptr;
    if (!model)
        return;
    model->noteUnread(child.tagName());
    model->log()->warning(QStringLiteral("[%1][%2] Unread XML element kept (%3 in %4)")
                              .arg(QLatin1String(__FILE__))
                              .arg(child.lineNumber())
                              .arg(child.tagName(), QLatin1String(self->metaObject()->className())));
}

void LMDataSpec::write(QDomDocument *doc, QDomElement &element) const
{
    using namespace lmelement;
    writeText(element, "DataType", dataType);
    writeText(element, "Length", length);
    writeText(element, "Precision1", precision1);
    writeText(element, "Precision2", precision2);
    writeText(element, "Scale", scale);
    writeText(element, "Minimum", minimum);
    writeText(element, "Maximum", maximum);
    writeText(element, "Default", defaultValue);
    writeText(element, "Format", format);
    writeText(element, "Unit", unit);
    writeEncoded(element, "ServerCheck", serverCheck);
    writeEncoded(element, "ClientCheck", clientCheck);
    writeText(element, "ServerCheckName", serverCheckName);
    writeText(element, "ClientCheckName", clientCheckName);
    writeFlag(element, "ForceUpperCase", forceUpperCase);
    writeFlag(element, "ForceLowerCase", forceLowerCase);
    writeFlag(element, "RestrictModify", restrictModify);
    // An empty value list writes no ValueList element, and read turns a missing one back into an
    // empty list.
    if (!values.isEmpty()) {
        QDomElement list = doc->createElement(QStringLiteral("ValueList"));
        for (const QString &value : values) {
            QDomElement v = doc->createElement(QStringLiteral("Value"));
            v.setAttribute(QStringLiteral("Val"), value);
            list.appendChild(v);
        }
        element.appendChild(list);
    }
}

void LMDataSpec::read(const QDomElement &element)
{
    using namespace lmelement;
    // Missing attributes read as empty strings, the mirror of writeText, which leaves empty texts
    // out.
    auto text = [&](const char *name) { return element.attribute(QLatin1String(name)); };
    dataType = text("DataType");
    length = text("Length");
    precision1 = text("Precision1");
    precision2 = text("Precision2");
    scale = text("Scale");
    minimum = text("Minimum");
    maximum = text("Maximum");
    defaultValue = text("Default");
    format = text("Format");
    unit = text("Unit");
    readEncoded(element, "ServerCheck", &serverCheck);
    readEncoded(element, "ClientCheck", &clientCheck);
    serverCheckName = text("ServerCheckName");
    clientCheckName = text("ClientCheckName");
    forceUpperCase = readFlag(element, "ForceUpperCase");
    forceLowerCase = readFlag(element, "ForceLowerCase");
    restrictModify = readFlag(element, "RestrictModify");
    // Cleared first, so reading into a spec that already held values does not append to them.
    values.clear();
    const QDomElement list = element.firstChildElement(QStringLiteral("ValueList"));
    for (QDomElement v = list.firstChildElement(QStringLiteral("Value")); !v.isNull();
         v = v.nextSiblingElement(QStringLiteral("Value")))
        values.append(v.attribute(QStringLiteral("Val")));
}

namespace lmelement {

void writeText(QDomElement &element, const char *name, const QString &text)
{
    if (!text.isEmpty())
        element.setAttribute(QLatin1String(name), text);
}

void writeEncoded(QDomElement &element, const char *name, const QString &text)
{
    if (text.isEmpty())
        return;
    // The Size attribute beside the text is needed to decode it, and readEncoded treats its
    // presence alone as the mark that a text was stored.
    unsigned long size = 0;
    const QString encoded = MVCModel::getEncoded(text, &size);
    element.setAttribute(QLatin1String(name), encoded);
    element.setAttribute(QLatin1String(name) + QLatin1String("Size"), QString::number(size));
}

void readEncoded(const QDomElement &element, const char *name, QString *text)
{
    const QString sizeKey = QLatin1String(name) + QLatin1String("Size");
    if (!element.hasAttribute(sizeKey)) {
        text->clear();
        return;
    }
    *text = MVCModel::getDecoded(element.attribute(QLatin1String(name)), element.attribute(sizeKey).toULong());
}

void writeFlag(QDomElement &element, const char *name, bool on)
{
    // Only a true flag is written, as "1". readFlag reads a missing or non-numeric attribute as
    // false and any non-zero number as true.
    if (on)
        element.setAttribute(QLatin1String(name), 1);
}

bool readFlag(const QDomElement &element, const char *name)
{
    return element.attribute(QLatin1String(name)).toInt() != 0;
}

void numberFromParent(MVCModel *object)
{
    // An object with a positive OID keeps it. Otherwise it takes its parent's next OID, and an
    // object with no parent stays unnumbered.
    if (object->getOID() > 0)
        return;
    if (MVCModel *parent = object->getParent())
        object->setOID(parent->getNextOID(true));
}

} // namespace lmelement

#include <QPainter>

QPixmap lmelement::icon(const char *key, const QColor &colour, QChar letter)
{
    // The drawing lambda is handed to the cache under key. A null answer from the cache gives an
    // empty pixmap.
    const QPixmap *cached = MVCModel::insertPixmapIfMissing(QLatin1String(key), [&] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setPen(Qt::black);
        painter.setBrush(colour);
        // The frame and the 14x14 text box both start at (1,1), which leaves an uncovered,
        // transparent margin round the edge of the 16x16 pixmap.
        painter.drawRect(1, 1, 13, 13);
        QFont font = painter.font();
        font.setPixelSize(10);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, QString(letter));
        return pixmap;
    });
    return cached ? *cached : QPixmap();
}

#include "DObject.h"
#include "PLWSettings.h"

void lmelement::loadDefaultFormat(DObject *shape, const char *kind, const char *brushColour)
{
    // A kind "X" gives the prefix "/Plinthwork/LM/Defaults/X/", below which both the line and the
    // fill entries are read.
    const QString prefix = QStringLiteral("/Plinthwork/LM/Defaults/") + QLatin1String(kind) + QLatin1Char('/');
    PLWSettings settings;
    // Qualified calls to MVCModel's setters bypass any override of setPen or setBrush in the
    // shape's own class.
    shape->MVCModel::setPen(settings.readLinePrefEntry(prefix, QPen(QColor(QStringLiteral("#0000ff")))));
    shape->MVCModel::setBrush(
        settings.readFillPrefEntry(prefix, QBrush(QColor(QLatin1String(brushColour)), Qt::SolidPattern)));
    shape->setDefaultsLoaded(true);
}
