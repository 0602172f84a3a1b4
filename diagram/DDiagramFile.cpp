// The diagram file: the root element, the object pass, the background image
// text and the user's defaults for new documents.

#include "DDiagram.h"
#include "DFLog.h"

#include "DArc.h"
#include "DEditorLink.h"
#include "DEllipse.h"
#include "DImage.h"
#include "DLine.h"
#include "DObject.h"
#include "DSaveStream.h"
#include "DShapeFormat.h"
#include "DText.h"
#include "DTitle.h"
#include "Logger.h"
#include "MVCXmlReader.h"
#include "MVCXmlWriter.h"
#include "PLWSettings.h"
#include "PLWStyleNames.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QProgressDialog>
#include <QSet>

namespace {
// The file being written and its tree's root while doDataWrite runs.
MVCXmlWriter::RootStream *savingStream = nullptr;
QDomElement *savingRoot = nullptr;

// Installs a stream and root for its lifetime and puts back the pair it found when it ends. A
// nested scope therefore leaves the outer pair in place.
struct SaveStreamScope {
    MVCXmlWriter::RootStream *stream;
    QDomElement *root;
    SaveStreamScope(MVCXmlWriter::RootStream *s, QDomElement *r) : stream(savingStream), root(savingRoot)
    {
        savingStream = s;
        savingRoot = r;
    }
    ~SaveStreamScope()
    {
        savingStream = stream;
        savingRoot = root;
    }
};

// zlib's deflate never packs more than this many bytes into one.
constexpr unsigned long maxDeflateRatio = 1032;

// Takes the number before the first dot: "2.3.1" gives 2. Empty or non-numeric text gives 0.
int majorVersion(const QString &version)
{
    return version.section(QLatin1Char('.'), 0, 0).toInt();
}

// An invalid date gives an empty string.
QString isoDate(const QDateTime &date) { return date.toString(Qt::ISODate); }
} // namespace

// --- the file ---

void dsavestream::take(QDomElement *parent)
{
    // Only an element whose parent is the current root is handed to the stream. Nested elements
    // travel with their top-level parent, and nothing is handed over after hold().
    if (savingStream && parent && parent == savingRoot)
        savingStream->take(*parent);
}

void dsavestream::hold()
{
    // Without a root nothing is handed over any more; the stream writes
    // the tree it finds at the end.
    savingRoot = nullptr;
}

bool DDiagram::doDataWrite(const QString &fileName)
{
    const QString tag = QLatin1String(metaObject()->className());
    QDomDocument doc(QStringLiteral("MyDiagram"));
    // The root's tag is the class name. doDataCheck and doDataRead reject files whose root has any
    // other tag.
    doc.setContent(QStringLiteral("<%1></%1>").arg(tag));
    QDomElement root = doc.documentElement();
    doc.insertBefore(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                     QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")),
                     root);
    root.setAttribute(QStringLiteral("Version"), getVersion());
    // This is set before the pass; doSave clears it when the objects pass is cancelled.
    saveCompleted = true;
    // Each element is written out as soon as it is made: the file's tree
    // never stands whole in memory.
    MVCXmlWriter::RootStream stream(1);
    {
        const SaveStreamScope scope(&stream, &root);
        doSave(&doc, &root);
        // One more take runs while the scope still holds the root.
        dsavestream::take(&root);
    }
    if (!saveCompleted) {
        // A cancelled pass would leave only part of the diagram: keep the old file.
        warn(tr("Could not save ") + fileName);
        return false;
    }
    // The old file stays until the new one is on the disk; a failure names
    // the failing step and the system's reason.
    QString why;
    if (!stream.writeFile(doc, fileName, &why)) {
        logger->warning(QStringLiteral("cannot write %1: %2").arg(fileName, why));
        warn(tr("Could not save ") + fileName + QStringLiteral("\n\n") + why);
        return false;
    }
    return true;
}

bool DDiagram::doDataCheck(const QString &fileName, QString *why)
{
    std::shared_ptr<MVCXmlReader::Parts> parts;
    MVCXmlReader::Failure failure;
    // Checks a file's parts without loading it. why receives the reader's reason or the tag
    // mismatch, for example "it holds a X, not a DDiagram".
    if (!MVCXmlReader::checkFileInParts(fileName, &parts, &failure)) {
        if (why)
            *why = failure.reason();
        return false;
    }
    const QString tag = parts->doc.documentElement().tagName();
    if (tag != QLatin1String(metaObject()->className())) {
        if (why)
            *why = QStringLiteral("it holds a %1, not a %2").arg(tag, QLatin1String(metaObject()->className()));
        return false;
    }
    return true;
}

bool DDiagram::doDataRead(const QString &fileName)
{
    std::shared_ptr<MVCXmlReader::Parts> parts;
    MVCXmlReader::Failure failure;
    const bool opened = MVCXmlReader::readFileInParts(fileName, &parts, &failure);
    QDomDocument doc = opened ? parts->doc : QDomDocument();
    if (!opened) {
        logger->warning(failure.logText(fileName));
        // failure.opened tells a file that could not be opened from one that is not valid XML.
        if (!failure.opened)
            warn(tr("Could not open file.\n\n") + fileName);
        else
            warn(tr("Invalid file format.\nCould not create an XML document from file.\n\n") + fileName);
        return false;
    }
    QDomElement root = doc.documentElement();
    if (root.isNull()) {
        warn(tr("Invalid file format.\nCould not find a document element.\n\n") + fileName);
        return false;
    }
    const QString tag = QLatin1String(metaObject()->className());
    if (root.tagName() != tag) {
        warn(tr("Invalid file format.\nFile does not appear to be a ") + tag + QStringLiteral("\n\n") + fileName);
        return false;
    }
    // Set only while doLoad runs, so doLoadObjects parses the root's children one at a time from
    // the parts.
    readingParts = parts.get();
    // The budget spans doLoad, collecting the decoded size of texts and pictures read during it.
    MVCModel::DecodeBudget budget;
    const bool loaded = doLoad(&root);
    readingParts = nullptr;
    // A load over the budget is dropped whole, like a cancelled one, and left unmodified so it is
    // not saved over the file.
    if (loaded && budget.exceeded()) {
        // Texts were left out: the document is not what the file holds.
        warn(tr("The file's texts and pictures take more than %1 MiB when decoded; it is not opened.\n\n")
                 .arg(MVCModel::DecodeBudget::cap() / (1024 * 1024))
             + fileName);
        doDataClear();
        setModified(false);
        return false;
    }
    if (!loaded) {
        // Cancelled: a fragment must never pass for the document, nor be
        // saved over the full file.
        doDataClear();
        setModified(false);
        return false;
    }
    // Only a complete load is marked loaded.
    setLoaded(true);
    return true;
}

// --- the root element ---

bool DDiagram::doSave(QDomDocument *doc, QDomElement *root)
{
    // doPreSave runs first so the diagram and its shapes have identifiers before anything is
    // written.
    doPreSave();
    if (!getName().isEmpty())
        root->setAttribute(QStringLiteral("Name"), getName());
    if (!author.isEmpty())
        root->setAttribute(QStringLiteral("Author"), author);
    if (!modelVersion.isEmpty())
        root->setAttribute(QStringLiteral("ModelVersion"), modelVersion);
    root->setAttribute(QStringLiteral("ModificationDate"), isoDate(modificationDate));
    root->setAttribute(QStringLiteral("CreationDate"), isoDate(creationDate));
    DShapeFormat::writeFormat(root, this);
    root->setAttribute(QStringLiteral("BackgroundStyle"),
                       QLatin1String(PLWStyleNames::brushStyleName(backgroundBrush.style())));
    root->setAttribute(QStringLiteral("BackgroundColor"), backgroundBrush.color().name());
    root->setAttribute(QStringLiteral("BackgroundImagePlacement"), int(backgroundImagePlacement));
    root->setAttribute(QStringLiteral("BackgroundType"), int(backgroundType));
    // The picture's attributes are written only when there is a background picture. ImageSize
    // holds the size from getEncodedImage, which getDecodedImage needs to read the picture back.
    if (!backgroundPixmap.isNull()) {
        unsigned long size = 0;
        const QString image = getEncodedImage(backgroundPixmap.toImage(), &size);
        root->setAttribute(QStringLiteral("ImageSize"), QString::number(size));
        root->setAttribute(QStringLiteral("Image"), image);
        root->setAttribute(QStringLiteral("ImagePlacement"), int(backgroundImagePlacement));
    }
    // The comment is stored as a CDATA child; doLoadRoot joins every CDATA section back into it.
    if (!getComment().isEmpty())
        root->appendChild(doc->createCDATASection(getComment()));

    // A progress dialog is shown only for file saves, not for state snapshots. Its maximum of 10
    // is replaced by the shape count in doSaveObjects.
    if (!savingState) {
        QProgressDialog *dialog = newProgressDialog(tr("Saving..."), 10);
        dialog->show();
        setProgressDialog(dialog);
    }
    const bool completed = doSaveObjects(doc, root, false);
    setProgressDialog(nullptr);
    // NextOID is written after the objects pass; doSaveState removes it again.
    root->setAttribute(QStringLiteral("NextOID"), getNextOIDCounter());
    if (!completed)
        saveCompleted = false;
    // doSave always returns true: a cancelled pass is reported through saveCompleted.
    return true;
}

bool DDiagram::doSaveObjects(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    // The writers see the element and the mode only while this runs: the
    // element is the caller's and may be gone after.
    saveElement = parent;
    savedObjects.clear();
    saveSelectedOnly = selectedOnly;
    // The document's state holds no shapes.
    const QList<DObject *> shapes = savingState ? QList<DObject *>() : getObjects();
    if (progressDialog)
        progressDialog->setMaximum(int(shapes.size()));
    bool completed = true;
    for (DObject *shape : shapes) {
        // A shape another one carried (a line its key wrote) is written once.
        if ((!selectedOnly || shape->isSelected()) && !savedObjects.contains(shape)) {
            savedObjects.append(shape);
            shape->doSave(doc, parent, selectedOnly);
            // Each shape's element is handed to the stream as soon as the shape has written it.
            dsavestream::take(parent);
        }
        // Cancellation can only be seen when a progress dialog is attached.
        if (progressDialog) {
            IncProgress();
            if (progressCancelled()) {
                completed = false;
                break;
            }
        }
    }
    // The pass's fields are reset so nothing outlives the caller's element.
    saveElement = nullptr;
    saveSelectedOnly = false;
    savedObjects.clear();
    return completed;
}

bool DDiagram::doLoad(QDomElement *root)
{
    readingFile = true;
    const bool read = doLoadRoot(root);
    readingFile = false;
    return read;
}

bool DDiagram::doLoadRoot(QDomElement *root)
{
    const QDomNodeList nodes = root->childNodes();
    // Two steps per root child: one in the comment loop below and one per node in doLoadObjects.
    setProgressDialog(newProgressDialog(tr("Loading..."), 2 * int(nodes.size())));

    // An upgrade is due when the file's major number is below this build's. A file of "1.9" read
    // by "2.0" is upgraded after loading.
    const bool upgrade = majorVersion(root->attribute(QStringLiteral("Version"))) < majorVersion(getVersion());
    if (upgrade)
        MVCModel::doMessageBox(nullptr, QStringLiteral("INFORMATION"), QStringLiteral("Schemawright"),
                               tr("Model will be upgraded!"));
    progressDialog->show();

    // With restoring false, attributes missing from the file leave the current values in place.
    readRootAttributes(*root, false);
    QDateTime storedModification;
    if (root->hasAttribute(QStringLiteral("ModificationDate"))) {
        // The file's date is kept aside here and restored at the end, after loading. An unreadable
        // date is not kept.
        const QDateTime d = QDateTime::fromString(root->attribute(QStringLiteral("ModificationDate")), Qt::ISODate);
        storedModification = d.isValid() ? d : QDateTime();
    }
    if (root->hasAttribute(QStringLiteral("NextOID")))
        setNextOID(root->attribute(QStringLiteral("NextOID")).toInt());

    // Every CDATA section, in order, makes the comment (a long comment may
    // have been split where it held "]]>").
    QString comment;
    bool hasComment = false;
    // This loop only gathers CDATA sections; elements are read by doLoadObjects. Cancelling here
    // returns before any object is made.
    for (QDomNode n = root->firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isCDATASection()) {
            comment += n.toCDATASection().data();
            hasComment = true;
        }
        IncProgress();
        if (progressCancelled()) {
            setProgressDialog(nullptr);
            return false;
        }
    }
    if (hasComment)
        setComment(comment);

    IncProgress();
    doLoadObjects(root, false);
    // Cancellation during the objects pass is read from the dialog. doPostLoad and an upgrade
    // still run on what was loaded, and doDataRead then clears it.
    const bool cancelled = progressCancelled();
    doPostLoad();
    if (upgrade)
        doUpgrade();
    // Pages are ensured only when an editor is attached.
    if (editorLink) {
        editorLink->ensurePages();
        update();
    }
    setProgressDialog(nullptr);
    // Loading is no change: the stored date stands, not the moment of reading.
    if (storedModification.isValid())
        modificationDate = storedModification;
    return !cancelled;
}

// With restoring true, missing picture, description, annotation and comment are cleared, so a
// restored state does not keep values from a later one. A file load leaves them as they are.
void DDiagram::readRootAttributes(const QDomElement &root, bool restoring)
{
    setAuthor(root.attribute(QStringLiteral("Author")));
    setName(root.attribute(QStringLiteral("Name")));
    auto has = [&](const char *name) { return root.hasAttribute(QLatin1String(name)); };
    auto text = [&](const char *name) { return root.attribute(QLatin1String(name)); };
    DShapeFormat::readFormat(root, this);
    modelVersion = text("ModelVersion");
    if (has("CreationDate")) {
        const QDateTime d = QDateTime::fromString(text("CreationDate"), Qt::ISODate);
        if (d.isValid())
            creationDate = d;
    }
    // The brush is edited on a copy: an invalid colour keeps the old colour while the style is
    // still read.
    QBrush background = backgroundBrush;
    if (has("BackgroundColor")) {
        const QColor c(text("BackgroundColor"));
        if (c.isValid())
            background.setColor(c);
    }
    if (has("BackgroundStyle"))
        background.setStyle(PLWStyleNames::brushStyle(text("BackgroundStyle")));
    backgroundBrush = background;
    if (has("BackgroundType"))
        setBackgroundType(enumBackgroundType(
            docframe::enumValue(text("BackgroundType"), 0, 1, 0, QStringLiteral("BackgroundType"))));
    if (has("ImagePlacement"))
        setBackgroundImagePlacement(enumImagePlacement(
            docframe::enumValue(text("ImagePlacement"), 0, 2, 0, QStringLiteral("ImagePlacement"))));
    if (has("ImageSize")) {
        // A zero or unreadable size, or a picture that fails to decode, leaves an empty background
        // pixmap.
        const QImage image = getDecodedImage(text("Image"), text("ImageSize").toULong());
        backgroundPixmap = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    } else if (restoring) {
        backgroundPixmap = QPixmap();
    }
    if (has("DescriptionSize"))
        description = MVCModel::getDecoded(text("Description"), text("DescriptionSize").toULong());
    else if (restoring)
        description.clear();
    if (has("AnnotationSize"))
        annotation = MVCModel::getDecoded(text("Annotation"), text("AnnotationSize").toULong());
    else if (restoring)
        annotation.clear();
    // On a file load the comment is gathered by doLoadRoot alongside its progress steps instead.
    if (restoring) {
        QString comment;
        for (QDomNode n = root.firstChild(); !n.isNull(); n = n.nextSibling()) {
            if (n.isCDATASection())
                comment += n.toCDATASection().data();
        }
        setComment(comment);
    }
}

// --- the state outside the shapes ---

QString DDiagram::doSaveState()
{
    const QString tag = QLatin1String(metaObject()->className());
    QDomDocument doc(QStringLiteral("MyDiagram"));
    QDomElement root = doc.createElement(tag);
    doc.appendChild(root);
    // doSave may clear saveCompleted. It is put back so a snapshot taken during a file save does
    // not change that save's outcome.
    const bool completed = saveCompleted;
    // While savingState is set, doSave shows no progress dialog and doSaveObjects writes no
    // shapes.
    savingState = true;
    doSave(&doc, &root);
    savingState = false;
    saveCompleted = completed;
    // An undo is a change: the modification date is not restored, and the
    // counter is the step's own business.
    root.removeAttribute(QStringLiteral("ModificationDate"));
    root.removeAttribute(QStringLiteral("NextOID"));
    return QString::fromUtf8(MVCXmlWriter::toByteArray(root, 1));
}

void DDiagram::doRestoreState(const QString &text)
{
    QDomDocument doc(QStringLiteral("MyDiagram"));
    MVCXmlReader::Failure failure;
    // Empty or unparsable text leaves the document as it was, with only a log line.
    if (text.isEmpty() || !MVCXmlReader::readText(text, &doc, &failure)) {
        logger->warning(QStringLiteral("document state: %1").arg(failure.reason()));
        return;
    }
    const QDomElement root = doc.documentElement();
    setLoadingObjects(true);
    // Identifiers and state objects are cleared before the root's attributes and child elements
    // are read back.
    doClearIdentifierMap();
    doClearStateObjects();
    doLoadStateAttributes(root);
    QList<MVCModel *> made;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        doLoadStateElement(&e, &made);
    doPostLoadState(made);
    setLoadingObjects(false);
}

// In DDiagram there are no state objects or users. The clear step deletes nothing, and only the
// root's attributes are restored.
QList<MVCModel *> DDiagram::getStateObjects() const { return {}; }
QList<DObject *> DDiagram::getStateUsers() const { return {}; }
void DDiagram::doClearStateObjects()
{
    for (MVCModel *object : getStateObjects())
        delete object;
}
void DDiagram::doLoadStateAttributes(const QDomElement &root) { readRootAttributes(root, true); }
void DDiagram::doLoadStateElement(QDomElement *, QList<MVCModel *> *) {}
void DDiagram::doPostLoadState(const QList<MVCModel *> &) {}

// --- the object pass ---

bool DDiagram::doLoadObjects(QDomElement *parent, bool renumber)
{
    loadedObjects.clear();
    doClearIdentifierMap();
    // Identifiers in use before this pass: a restored shape keeps its own
    // only where no other shape has it.
    QSet<int> taken;
    if (keepLoadedOids) {
        for (MVCModel *child : getChildren())
            taken.insert(child->getOID());
    }
    for (QDomNode n = parent->firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement()) {
            QDomElement e = n.toElement();
            MVCModel *created = nullptr;
            bool reused = false;
            // A file read in parts: the element is parsed now, on its own,
            // and dropped once its object holds it. One that is kept is
            // read into its place among its siblings first.
            MVCXmlReader::Parts *parts = readingParts && n.parentNode() == readingParts->doc.documentElement() ? readingParts : nullptr;
            QDomDocument part;
            QDomElement read = parts ? parts->read(e, &part) : e;
            if (read.isNull()) {
                logger->warning(QStringLiteral("%1: the element %2 could not be read").arg(getFileName(), e.tagName()));
                continue;
            }
            // False means the tag is not a known shape.
            if (!doLoadObject(&created, &reused, &read, renumber)) {
                // Only a file's elements are kept; a paste drops what it cannot read.
                bool kept = false;
                // Only a file load (renumber false) offers the element to doKeepUnread, after the
                // parts have filled it in. The parts' copy is emptied again afterwards. DDiagram
                // keeps nothing, so an unknown tag is logged and dropped.
                if (!renumber && (!parts || parts->fill(e))) {
                    kept = doKeepUnread(e);
                    if (parts)
                        parts->empty(e);
                }
                if (kept)
                    continue;
                logger->warning(QStringLiteral("[%1][%2] ERROR: Unknown XML tag [%3] discarded.\n")
                                    .arg(QLatin1String(__FILE__))
                                    .arg(__LINE__)
                                    .arg(e.tagName()));
                continue;
            }
            // A null object is a connector that was dropped for having no points.
            if (!created)
                continue;
            // A reused object only records its file identifier against its current one for the
            // index's pasted map.
            if (reused) {
                oldOids.append(read.attribute(QStringLiteral("OID"), QStringLiteral("0")).toInt());
                newOids.append(created->getOID());
                continue;
            }
            // For a paste, each shape is selected and recorded. It keeps its identifier only if
            // keeping is on and no other object holds it; otherwise it gets a new one. A pasted
            // OID 7 that is taken becomes getNextOID(false), and the pair (7, new) is recorded.
            if (renumber) {
                if (DObject *shape = qobject_cast<DObject *>(created)) {
                    shape->setSelected(true);
                    if (editorLink)
                        editorLink->setSelectedCount(editorLink->selectedCount() + 1);
                }
                loadedObjects.append(created);
                const int oid = created->getOID();
                oldOids.append(oid);
                if (keepLoadedOids && oid > 0 && !taken.contains(oid))
                    taken.insert(oid);
                else
                    created->setOID(getNextOID(false));
                newOids.append(created->getOID());
            }
        }
        // Cancellation is checked once per child node, elements or not.
        if (progressDialog) {
            if (progressDialog->wasCanceled())
                return false;
            IncProgress();
        }
    }
    return false;
}

bool DDiagram::doKeepUnread(const QDomElement &) { return false; }

// Makes the shape named by the tag and lets it read itself. A known tag returns true even when the
// shape is dropped, so the caller does not treat it as unknown.
bool DDiagram::doLoadObject(MVCModel **object, bool *reused, QDomElement *element, bool)
{
    *object = nullptr;
    *reused = false;
    const QString tag = element->tagName();
    DObject *shape = nullptr;
    if (tag == QLatin1String("DRectangle"))
        shape = getNewDRectangle(QPoint(0, 0), DRectangle::Plain);
    else if (tag == QLatin1String("DText"))
        shape = getNewDText(QPoint(0, 0));
    else if (tag == QLatin1String("DTitle"))
        shape = getNewDTitle(QPoint(0, 0));
    else if (tag == QLatin1String("DLine"))
        shape = getNewDLine(QPoint(0, 0));
    else if (tag == QLatin1String("DArc"))
        shape = getNewDArc(QPoint(0, 0));
    else if (tag == QLatin1String("DEllipse"))
        shape = getNewDEllipse(QPoint(0, 0));
    else if (tag == QLatin1String("DImage"))
        shape = getNewDImage(QPoint(0, 0));
    else
        return false;
    // A shape that fails to read is kept unless it is a connector.
    const bool read = shape->doLoad(element);
    if (!read && shape->connector()) {
        // A connector without a vertex has nothing to draw: it is dropped.
        logger->warning(QStringLiteral("[%1][%2] %3 without points discarded.\n")
                            .arg(QLatin1String(__FILE__))
                            .arg(__LINE__)
                            .arg(tag));
        delete shape;
        return true;
    }
    *object = shape;
    return true;
}

void DDiagram::doPreSave()
{
    // A diagram without an identifier takes the next one from its parent.
    if (getOID() <= 0) {
        if (MVCModel *parent = MVCModel::getParent())
            setOID(parent->getNextOID(true));
    }
    for (DObject *shape : getObjects())
        shape->doPreSave();
}

// After a paste, only the pasted objects run doPostLoad(true); after a full load, every shape runs
// doPostLoad(false). The index exists only for this pass.
void DDiagram::doPostLoad()
{
    // Glue looks shapes up by identifier: one index for the whole pass.
    const QList<DObject *> shapes = getObjects();
    buildOidIndex();
    if (!loadedObjects.isEmpty()) {
        const QList<MVCModel *> loaded = loadedObjects;
        for (MVCModel *m : loaded) {
            if (DObject *shape = qobject_cast<DObject *>(m))
                shape->doPostLoad(true);
        }
    } else {
        for (DObject *shape : shapes)
            shape->doPostLoad(false);
    }
    dropOidIndex();
}

// The first object with a given identifier wins, shapes before other children. Old/new identifier
// pairs are matched by position up to the shorter list, and the first pair for an old identifier
// wins.
void DDiagram::buildOidIndex()
{
    const QList<DObject *> shapes = getObjects();
    oidIndex.clear();
    oidIndex.reserve(getChildren().size());
    for (DObject *shape : shapes) {
        if (!oidIndex.contains(shape->getOID()))
            oidIndex.insert(shape->getOID(), shape);
    }
    // The other children too (domains, rules, folders): a look-up that
    // misses the shapes would otherwise walk every child, per look-up.
    for (MVCModel *child : getChildren()) {
        if (!oidIndex.contains(child->getOID()))
            oidIndex.insert(child->getOID(), child);
    }
    pastedOids.clear();
    for (qsizetype i = 0; i < oldOids.size() && i < newOids.size(); ++i) {
        if (!pastedOids.contains(oldOids.at(i)))
            pastedOids.insert(oldOids.at(i), newOids.at(i));
    }
    oidIndexActive = true;
}

void DDiagram::dropOidIndex()
{
    oidIndexActive = false;
    oidIndex.clear();
    pastedOids.clear();
}

void DDiagram::doUpgrade() {}

// --- background image text ---

QString DDiagram::getEncodedImage(const QImage &image, unsigned long *size, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A failed write returns an empty text with a size of 0.
    if (!writer.write(image)) {
        logger->warning(QStringLiteral("cannot encode an image as %1: %2").arg(QLatin1String(format), writer.errorString()));
        if (size)
            *size = 0;
        return QString();
    }
    return MVCModel::getEncodedBytes(bytes, size);
}

QImage DDiagram::getDecodedImage(const QString &text, unsigned long size, const char *format)
{
    // A size of 0 or an empty text means there is no picture.
    if (size == 0 || text.isEmpty())
        return QImage();
    // The text is taken to carry two characters per packed byte. A size above the cap, or above
    // packed × 1032 + 1024, is refused before decoding. 1000 characters allow at most 500 × 1032 +
    // 1024 = 517,024 bytes.
    const unsigned long packed = static_cast<unsigned long>(text.size() / 2);
    if (size > MVCModel::maxDecodedSize || size > packed * maxDeflateRatio + 1024) {
        logger->warning(QStringLiteral("image of %1 bytes cannot come from %2 bytes of text; ignored")
                            .arg(size)
                            .arg(text.size()));
        return QImage();
    }
    const QByteArray bytes = MVCModel::getDecodedBytes(text, size);
    if (bytes.isEmpty()) {
        logger->warning(QStringLiteral("image could not be decoded; ignored"));
        return QImage();
    }
    QImage image;
    // Bytes that are not a picture in the given format are ignored, leaving a null image.
    if (!image.loadFromData(bytes, format)) {
        logger->warning(QStringLiteral("image is no %1 picture; ignored").arg(QLatin1String(format)));
        return QImage();
    }
    return image;
}

// --- the user's defaults ---

void DDiagram::doLoadPreferences()
{
    // The stored defaults replace the diagram's font, pens, brush and text flags. textField is
    // assigned directly.
    const DShapeFormat::StoredDefaults stored = DShapeFormat::storedDefaults(this);
    setFont(stored.font);
    setPenFont(stored.fontPen);
    setPen(stored.line);
    setBrush(stored.fill);
    setTextFlag(stored.textFlags);
    textField = stored.textField;
}
