/*
 * Carries one document through open, save, save-as and close, and turns it into an XML file and
 * back. Opening checks the file, offers to save unsaved changes, clears the old content and then
 * reads. Saving and save-as go through writeOrTell to doDataWrite, which hands the tree to
 * MVCXmlWriter. The root element is named after the object's class, so reading and checking refuse
 * a file whose root names another class. Each command shares the file name, modified and loaded
 * flags, and a successful open or save clears the modified flag.
 */
#include "MVCModelFile.h"

#include "DFLog.h"
#include "MVCControllerListView.h"
#include "DFPrompts.h"
#include "MVCXmlReader.h"
#include "MVCXmlWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

namespace {
// Writes file's document to name; tells the user when that fails.
bool writeOrTell(MVCModelFile *file, const QString &name)
{
    if (file->doDataWrite(name))
        return true;
    // The failure is also logged inside doDataWrite; this message is what the user sees, and the
    // caller leaves its flags untouched.
    MVCModel::doMessageBox(file->getEditorParent(), QStringLiteral("ERROR"), QStringLiteral("Schemawright"),
                           MVCModelFile::tr("Unable to save %1.").arg(name));
    return false;
}
} // namespace

MVCModelFile::MVCModelFile(MVCModel *parent, const char *name)
    : MVCModel(parent, name)
{
}

MVCModelFile::~MVCModelFile() = default;

QString MVCModelFile::getFileName() const { return fileName; }
void MVCModelFile::setFileName(const QString &name)
{
    // The browser row may show the file's base name, so it is refreshed whenever the file changes.
    fileName = name;
    refreshListViewItemText();
}

QString MVCModelFile::getListViewItemText() const
{
    if (!getName().isEmpty())
        return getName();
    // completeBaseName drops only the last suffix, so "a.b.cm" shows as "a.b".
    const QString base = QFileInfo(fileName).completeBaseName();
    return base.isEmpty() ? tr("Untitled") : base;
}

void MVCModelFile::setName(const QString &name)
{
    MVCModel::setName(name);
    refreshListViewItemText();
}

void MVCModelFile::refreshListViewItemText()
{
    // An object with no row yet is skipped; the text is then set when the row is made.
    if (MVCControllerListViewItem *item = MVCModel::getListViewItem())
        item->setText(0, getListViewItemText());
}
// The base has no extension, so withExtension leaves names alone and the save dialog offers only
// "All Files".
QString MVCModelFile::getFileExtension() { return QString(); }

bool MVCModelFile::getOpenWithEditor() const { return openWithEditor; }
void MVCModelFile::setOpenWithEditor(bool on) { openWithEditor = on; }

bool MVCModelFile::getModified() const { return modified; }

void MVCModelFile::setModified(bool on)
{
    // The signal fires only on a real change, so setting the same value twice emits nothing.
    if (modified == on)
        return;
    modified = on;
    emit signalChangedModification(on);
}

bool MVCModelFile::getIsLoaded() const { return loaded; }
void MVCModelFile::setLoaded(bool on) { loaded = on; }

bool MVCModelFile::doDataWrite(const QString &name)
{
    // The class name serves as both the document type and the root tag, and is what doDataRead and
    // doDataCheck compare.
    const QString tag = QLatin1String(metaObject()->className());
    QDomDocument doc(tag);
    QDomElement root = MVCModel::doSave(&doc, nullptr, false);
    doc.appendChild(root);
    // Each child writes its own element under the root, after the root has been placed in the
    // document.
    for (MVCModel *child : getChildren())
        child->doSave(&doc, &root, false);
    QString why;
    if (!MVCXmlWriter::writeFile(doc, name, &why)) {
        docframe::logError(QStringLiteral("%1: cannot write %2: %3").arg(tag, name, why));
        return false;
    }
    return true;
}

bool MVCModelFile::doDataRead(const QString &name)
{
    QDomDocument doc;
    MVCXmlReader::Failure failure;
    if (!MVCXmlReader::readFile(name, &doc, &failure)) {
        docframe::logWarning(failure.logText(name));
        return false;
    }
    QDomElement root = doc.documentElement();
    // A file written by another kind of document is refused before doLoad touches this one.
    if (root.tagName() != QLatin1String(metaObject()->className())) {
        docframe::logWarning(QStringLiteral("%1 holds a %2, not a %3").arg(name, root.tagName(), QLatin1String(metaObject()->className())));
        return false;
    }
    doLoad(&root);
    setLoaded(true);
    return true;
}

bool MVCModelFile::doDataCheck(const QString &name, QString *why)
{
    QDomDocument doc;
    MVCXmlReader::Failure failure;
    if (!MVCXmlReader::checkFile(name, &doc, &failure)) {
        if (why)
            *why = failure.reason();
        return false;
    }
    // Same root test as doDataRead, but this one only reports the reason and never loads.
    const QString tag = doc.documentElement().tagName();
    if (tag != QLatin1String(metaObject()->className())) {
        if (why)
            *why = QStringLiteral("it holds a %1, not a %2").arg(tag, QLatin1String(metaObject()->className()));
        return false;
    }
    return true;
}

bool MVCModelFile::doDataClear()
{
    deleteChildren();
    setLoaded(false);
    return true;
}

bool MVCModelFile::slotOpen(const QString &name)
{
    if (name.isEmpty())
        return false;
    // A missing file, a folder or an unreadable file fails here, before the user is asked
    // anything.
    const QFileInfo info(name);
    if (!info.isFile() || !info.isReadable()) {
        docframe::logWarning(QStringLiteral("cannot open %1: no readable file").arg(name));
        return false;
    }
    QString why;
    // The file is checked before the query and the clear, so a broken file never costs the current
    // content.
    if (!doDataCheck(name, &why)) {
        docframe::logWarning(QStringLiteral("cannot open %1: %2").arg(name, why));
        return false;
    }
    // Unsaved changes are not dropped without asking.
    if (!doQueryClose())
        return false;
    // Clearing is skipped when there is nothing to drop.
    if (getIsLoaded() || !getChildren().isEmpty())
        doDataClear();
    if (!doDataRead(name))
        return false;
    // The name is set only after a good read, so a failed open keeps the old file name.
    setFileName(name);
    setLoaded(true);
    setModified(false);
    return true;
}

bool MVCModelFile::slotSave()
{
    // A document without a file becomes save-as, which asks for a name.
    if (getFileName().isEmpty())
        return slotSaveAs();
    // A document that was never read, holds nothing and is unchanged must
    // not replace its file with an empty one.
    if (!getIsLoaded() && !getModified() && getChildren().isEmpty() && QFileInfo::exists(getFileName()))
        return true;
    // On failure the flags stay as they were, so the document still counts as modified.
    if (!writeOrTell(this, getFileName()))
        return false;
    setLoaded(true);
    setModified(false);
    return true;
}

bool MVCModelFile::slotSaveAs()
{
    const QString chosen = getSaveFileName();
    if (chosen.isEmpty())
        return false;
    // The extension is added before writing, so the written file and the stored name match.
    const QString name = withExtension(chosen);
    if (!writeOrTell(this, name))
        return false;
    setFileName(name);
    setLoaded(true);
    setModified(false);
    return true;
}

bool MVCModelFile::slotCloseEditor()
{
    // With no editor open there is nothing to close and nothing to ask.
    if (!getEditor())
        return true;
    if (!doQueryClose())
        return false;
    return MVCModel::slotCloseEditor();
}

bool MVCModelFile::doQueryClose()
{
    if (!getModified())
        return true;
    switch (querySave(this)) {
    case QuerySave:
        // The close goes on only when the save succeeds; a cancelled save-as also returns false.
        return slotSave();
    case QueryDiscard:
        // Dropping the flag keeps later checks on the same close from asking again.
        setModified(false);
        return true;
    case QueryCancel:
        break;
    }
    return false;
}

QString MVCModelFile::getKindName() const
{
    return tr("document");
}

MVCModelFile::QuerySaveAnswer MVCModelFile::querySave(MVCModelFile *file)
{
    // For example "/tmp/a.cm" shows as "a.cm"; with no file and no name the prompt says
    // "Untitled".
    const QString what = file->getFileName().isEmpty() ? file->getName() : QFileInfo(file->getFileName()).fileName();
    const QMessageBox::StandardButton answer = docframe::Prompts::instance()->question(
        file->getEditorParent(), QStringLiteral("Schemawright"),
        tr("Save changes to the %1 \"%2\"?").arg(file->getKindName(), what.isEmpty() ? tr("Untitled") : what),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return QuerySave;
    if (answer == QMessageBox::Discard)
        return QueryDiscard;
    return QueryCancel;
}

QString MVCModelFile::getSaveFileName()
{
    // The filter names the file type; the question starts at the file, or
    // for a new document in the documents folder under its name.
    const QString extension = getFileExtension();
    QString kind = getKindName();
    // For example kind "document" with ".cm" gives the filter "Document (*.cm);;All Files (*)".
    if (!kind.isEmpty())
        kind[0] = kind.at(0).toUpper();
    const QString filter = extension.isEmpty()
                               ? tr("All Files (*)")
                               : QStringLiteral("%1 (*%2);;%3").arg(kind, extension, tr("All Files (*)"));
    QString start = getFileName();
    if (start.isEmpty()) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString name = getName().isEmpty() ? tr("Untitled") : getName();
        // With no documents folder the home folder is used, and a name "Orders" becomes
        // ".../Orders.cm".
        start = QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(withExtension(name));
    }
    return docframe::Prompts::instance()->fileName(getEditorParent(), docframe::Prompts::SaveFile, tr("Save As"),
                                                   start, filter);
}

QString MVCModelFile::withExtension(const QString &name)
{
    const QString extension = getFileExtension();
    // endsWith is case-sensitive here, so "plan.CM" becomes "plan.CM.cm" while "plan.cm" is kept.
    if (extension.isEmpty() || name.endsWith(extension))
        return name;
    return name + extension;
}
