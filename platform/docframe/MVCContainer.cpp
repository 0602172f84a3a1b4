/*
 * Keeps a container document, an XML file whose root is named after the container's meta-object
 * class. The file lists each child that has a file as a Child element, giving its class and a
 * location relative to the container's folder where possible. savedChildren holds the locations as
 * last read or written and is compared with the current children to tell whether the list changed.
 * Saving writes modified children first and then the container; closing closes the children first,
 * offers the container for saving, then clears it. Subclasses add their own content through
 * doElementRead, doElementWrite and doOtherNodeRead, and validation and search recurse into loaded
 * children.
 */
#include "MVCContainer.h"

#include "DFLog.h"
#include "MVCXmlReader.h"
#include "MVCXmlWriter.h"

#include <QDir>
#include <QFileInfo>

MVCContainer::MVCContainer(MVCModel *parent, const char *name)
    : MVCModelFile(parent, name)
{
}

MVCContainer::~MVCContainer() = default;

// Example: folder "/w" with file "/w/a/b.x" gives "a/b.x". File "/o/c.x" would give "../o/c.x", so
// the absolute path is kept instead. An empty folder always gives the absolute path.
QString MVCContainer::getLocation(const QString &folder, const QString &fileName)
{
    const QString absolute = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    if (folder.isEmpty())
        return absolute;
    const QString relative = QDir(folder).relativeFilePath(absolute);
    if (relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative))
        return absolute;
    return relative;
}

// An empty location stays empty. An absolute location, or any location when no folder is given, is
// only cleaned. Example: folder "/w" with "a/../b.x" gives "/w/b.x".
QString MVCContainer::getResolvedLocation(const QString &folder, const QString &location)
{
    if (location.isEmpty())
        return location;
    if (location.startsWith(QLatin1Char('/')) || folder.isEmpty())
        return QDir::cleanPath(location);
    return QDir::cleanPath(folder + QLatin1Char('/') + location);
}

// Yields one "Class location" entry per child that has a file, in child order, so reordering the
// children also counts as a change of the list.
QStringList MVCContainer::childLocations(const QString &folder) const
{
    QStringList locations;
    for (MVCModel *child : getChildren()) {
        auto *file = qobject_cast<MVCModelFile *>(child);
        if (file && !file->getFileName().isEmpty())
            locations.append(QLatin1String(child->metaObject()->className()) + QLatin1Char(' ') + getLocation(folder, file->getFileName()));
    }
    return locations;
}

bool MVCContainer::getIsChildListChanged() const
{
    // Uses the container's own folder, or an empty folder for one never saved, in which case every
    // location is absolute.
    const QString folder = getFileName().isEmpty() ? QString() : QFileInfo(getFileName()).absolutePath();
    return childLocations(folder) != savedChildren;
}

bool MVCContainer::doDataWrite(const QString &fileName)
{
    const QString tag = QLatin1String(metaObject()->className());
    const QString folder = QFileInfo(fileName).absolutePath();
    QDomDocument doc(tag);
    // The root element comes from the model's own save, and the Child elements are appended to it.
    QDomElement root = MVCModel::doSave(&doc, nullptr, false);
    doc.appendChild(root);
    for (MVCModel *child : getChildren()) {
        auto *file = qobject_cast<MVCModelFile *>(child);
        if (!file)
            continue;
        // A child without a file cannot be found again on reading, so it is logged and left out of
        // the list.
        if (file->getFileName().isEmpty()) {
            docframe::logWarning(QStringLiteral("%1: a %2 without a file is not listed in %3")
                                     .arg(tag, QLatin1String(child->metaObject()->className()), fileName));
            continue;
        }
        QDomElement element = doc.createElement(QStringLiteral("Child"));
        element.setAttribute(QStringLiteral("Class"), QLatin1String(child->metaObject()->className()));
        element.setAttribute(QStringLiteral("Location"), getLocation(folder, file->getFileName()));
        root.appendChild(element);
    }
    // The subclass may add elements of its own; false stops the save before anything is written.
    if (!doElementWrite(&doc, &root, folder))
        return false;
    QString why;
    if (!MVCXmlWriter::writeFile(doc, fileName, &why)) {
        docframe::logError(QStringLiteral("%1: cannot write %2: %3").arg(tag, fileName, why));
        return false;
    }
    // savedChildren is updated only after a successful write, so a failed write leaves the list
    // reported as changed.
    savedChildren = childLocations(folder);
    return true;
}

bool MVCContainer::doDataRead(const QString &fileName)
{
    QDomDocument doc;
    MVCXmlReader::Failure failure;
    if (!MVCXmlReader::readFile(fileName, &doc, &failure)) {
        docframe::logWarning(failure.logText(fileName));
        return false;
    }
    QDomElement root = doc.documentElement();
    if (root.isNull()) {
        docframe::logWarning(QStringLiteral("%1 holds no element").arg(fileName));
        return false;
    }
    // A file whose root is another class is refused before anything is loaded.
    if (root.tagName() != QLatin1String(metaObject()->className())) {
        docframe::logWarning(QStringLiteral("%1 holds a %2, not a %3")
                                 .arg(fileName, root.tagName(), QLatin1String(metaObject()->className())));
        return false;
    }
    MVCModel::doLoad(&root);
    const QString folder = QFileInfo(fileName).absolutePath();
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        // Comments and processing instructions go to the hook. toElement gives a null element for
        // them, so they are never also read as elements.
        if (node.isComment() || node.isProcessingInstruction())
            doOtherNodeRead(node);
        const QDomElement element = node.toElement();
        // The base doElementRead refuses every element, so Child elements are read without a
        // warning only when a subclass handles them.
        if (!element.isNull() && !doElementRead(folder, element))
            docframe::logWarning(QStringLiteral("%1: element %2 (%3) of %4 not read")
                                     .arg(QLatin1String(metaObject()->className()), element.tagName(),
                                          element.attribute(QStringLiteral("Location")), fileName));
    }
    // The saved list is taken from the children as they stand after reading, so a Child element
    // that failed to load shows up as a changed list.
    savedChildren = childLocations(folder);
    return true;
}

bool MVCContainer::doDataCheck(const QString &fileName, QString *why)
{
    QDomDocument doc;
    MVCXmlReader::Failure failure;
    // Only parses the file and checks the root, loading nothing, so a wrong file is refused before
    // the open closes the current children.
    if (!MVCXmlReader::checkFile(fileName, &doc, &failure)) {
        if (why)
            *why = failure.reason();
        return false;
    }
    if (doc.documentElement().isNull()) {
        if (why)
            *why = QStringLiteral("no root element");
        return false;
    }
    // Another kind of document is not opened as an empty container.
    const QString tag = doc.documentElement().tagName();
    if (tag != QLatin1String(metaObject()->className())) {
        if (why)
            *why = QStringLiteral("it holds a %1, not a %2").arg(tag, QLatin1String(metaObject()->className()));
        return false;
    }
    return true;
}

void MVCContainer::doOtherNodeRead(const QDomNode &) {}

bool MVCContainer::doElementRead(const QString &, const QDomElement &)
{
    return false;
}

bool MVCContainer::doElementWrite(QDomDocument *, QDomElement *, const QString &)
{
    return true;
}

// A child container is saved when it is modified, its list changed, or it was never saved; a
// document is saved only when modified. The first failure stops the loop, and the children already
// saved stay saved.
bool MVCContainer::saveChildren()
{
    for (MVCModel *child : getChildren()) {
        if (auto *container = qobject_cast<MVCContainer *>(child)) {
            if ((container->getModified() || container->getIsChildListChanged() || container->getFileName().isEmpty())
                && !container->slotSave())
                return false;
        } else if (auto *file = qobject_cast<MVCModelFile *>(child)) {
            // A document that is not modified is on disk as it stands (or
            // was never opened): writing it would replace the file.
            if (file->getModified() && !file->slotSave())
                return false;
        }
    }
    return true;
}

bool MVCContainer::slotOpen(const QString &fileName)
{
    QString why;
    // An empty name fails silently. A file that fails the check is logged and reported to the
    // user.
    if (fileName.isEmpty() || !doDataCheck(fileName, &why)) {
        if (!fileName.isEmpty()) {
            docframe::logWarning(QStringLiteral("cannot open %1: %2").arg(fileName, why));
            doMessageBox(getEditorParent(), QStringLiteral("WARNING"), QStringLiteral("Schemawright"),
                         tr("Could not open %1:\n%2").arg(fileName, why));
        }
        return false;
    }
    // Existing children are closed first; if that close is refused, the open is abandoned and
    // nothing changes.
    if (!getChildren().isEmpty() && !slotClose())
        return false;
    return MVCModelFile::slotOpen(fileName);
}

bool MVCContainer::slotSave()
{
    if (!saveChildren())
        return false;
    return MVCModelFile::slotSave();
}

bool MVCContainer::slotSaveAs()
{
    if (!saveChildren())
        return false;
    return MVCModelFile::slotSaveAs();
}

bool MVCContainer::slotClose()
{
    // Closing may delete children during the loop, so it runs over guarded pointers, and those
    // already destroyed are skipped.
    const QList<MVCModel *> snapshot = getChildren();
    QList<QPointer<MVCModel>> children;
    for (MVCModel *child : snapshot)
        children.append(child);
    for (const QPointer<MVCModel> &child : children) {
        if (!child)
            continue;
        if (auto *container = qobject_cast<MVCContainer *>(child.data())) {
            if (!container->slotClose())
                return false;
        } else if (auto *file = qobject_cast<MVCModelFile *>(child.data())) {
            // The editor is closed first and then the user is asked. Either refusal stops the
            // whole close and leaves the later children open.
            if (!file->slotCloseEditor() || !file->doQueryClose())
                return false;
        } else if (!child->slotCloseEditor()) {
            return false;
        }
    }
    // A container whose list of documents changed since it was read or
    // written is offered for saving like a modified one (doQueryClose alone
    // would let an unmodified one go); one never saved only when it says so
    // by the property "offerWhenNeverSaved" (a workspace that holds
    // documents with files).
    const bool offerNew = property("offerWhenNeverSaved").toBool();
    // Example: an unmodified container with a file whose list changed is marked modified so that
    // doQueryClose offers saving. One never saved is offered only when offerWhenNeverSaved is set.
    if (getModified() || ((offerNew || !getFileName().isEmpty()) && getIsChildListChanged())) {
        setModified(true);
        if (!doQueryClose())
            return false;
    }
    // Data, file name, saved list and modified flag are all reset, so the next open or save starts
    // from nothing.
    doDataClear();
    setFileName(QString());
    savedChildren.clear();
    setModified(false);
    return true;
}

bool MVCContainer::slotDelete(MVCModel *child, bool undoable)
{
    // Only a direct child of this container is deleted.
    if (!child || child->getParent() != this)
        return false;
    if (auto *container = qobject_cast<MVCContainer *>(child)) {
        if (!container->slotClose())
            return false;
    } else if (auto *file = qobject_cast<MVCModelFile *>(child)) {
        if (!file->slotCloseEditor() || !file->doQueryClose())
            return false;
    }
    if (!MVCModel::slotDelete(child, undoable))
        return false;
    // The child list has changed, so the container itself now needs saving.
    setModified(true);
    return true;
}

namespace {
// Copies the path and appends one item for child, carrying its class name, its name and position.
PLWObjectPathList extended(const PLWObjectPathList &path, MVCModel *child, PLWObjectPathItem::enumValueTypes type, int position)
{
    PLWObjectPathList out = path;
    out.append(PLWObjectPathItem(type, child, QLatin1String(child->metaObject()->className()), child->getName(), position));
    return out;
}
} // namespace

void MVCContainer::doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path)
{
    // Validation may destroy children, so they are copied into guarded pointers; each item is
    // added with position -1.
    const QList<QPointer<MVCModel>> snapshot(getChildren().begin(), getChildren().end());
    for (const QPointer<MVCModel> &child : snapshot) {
        if (!child)
            continue;
        if (qobject_cast<MVCContainer *>(child.data()))
            child->doValidate(type, extended(path, child, type, -1));
        else if (auto *file = qobject_cast<MVCModelFile *>(child.data())) {
            if (file->getIsLoaded())
                file->doValidateLoaded(type, extended(path, child, type, -1));
        } else {
            child->doValidate(type, extended(path, child, type, -1));
        }
    }
}

void MVCContainer::doFindLoaded(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path, const QString &text)
{
    // Searches the container's own content first. The position counts every child, including
    // unloaded documents that are skipped.
    doFind(type, path, text);
    int position = 0;
    for (MVCModel *child : getChildren()) {
        const PLWObjectPathList childPath = extended(path, child, type, position++);
        if (qobject_cast<MVCContainer *>(child))
            child->doFindLoaded(type, childPath, text);
        else if (auto *file = qobject_cast<MVCModelFile *>(child)) {
            if (file->getIsLoaded())
                file->doFindLoaded(type, childPath, text);
        } else {
            child->doFind(type, childPath, text);
        }
    }
}
