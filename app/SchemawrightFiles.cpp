#include "Schemawright.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <memory>

#include "ClassNames.h"

#include "DFPrompts.h"
#include "LMModel.h"
#include "Logger.h"
#include "MVCControllerListView.h"
#include "MVCEditor.h"
#include "ModelRegistry.h"
#include "PMModel.h"
#include "TabWidget.h"
#include "WQBrowser.h"
#include "WQProject.h"
#include "WQWorkspace.h"
#include "WQWorkspaceNew.h"

// Documents: open by extension, models made from one another, save, close,
// the workspace file, leaving, and the recent files of the File menu.

namespace {

// The document of an editor widget, as a file.
MVCModelFile *fileOf(QWidget *editor)
{
    auto *mvc = qobject_cast<MVCEditor *>(editor);
    return mvc ? qobject_cast<MVCModelFile *>(mvc->getMVCModel()) : nullptr;
}

// The text of a recent-file entry: "&n name", long names cut at the front.
QString recentFileText(int n, const QString &name)
{
    if (name.size() <= 32)
        return QStringLiteral("&%1 %2").arg(n).arg(name);
    return QStringLiteral("&%1 ...%2").arg(n).arg(name.right(29));
}

// The current editor's document when it is (or derives from) className,
// the source of a new model; else null and a warning.
MVCModel *sourceModel(QWidget *current, const char *className, const char *made, qzwidgets::Logger *logger)
{
    auto *editor = qobject_cast<MVCEditor *>(current);
    if (!editor) {
        logger->warning("[%s][%d] No current editor", __FILE__, __LINE__);
        return nullptr;
    }
    MVCModel *model = editor->getMVCModel();
    if (!model || !classnames::inherits(model, className)) {
        logger->warning("[%s][%d] Can not create a %s Model from %s", __FILE__, __LINE__, made,
                        model ? model->metaObject()->className() : "");
        return nullptr;
    }
    return model;
}

} // namespace

void Schemawright::slotOpen(const QString &fileName)
{
    // The kind of file is the complete suffix of the file's own name,
    // compared case-sensitively: "wsp" is the workspace itself, the others
    // are the workspace's children ("prj", "cm", "lm", "sql" and the ten
    // physical-model extensions).
    const QString extension = QFileInfo(fileName).completeSuffix();
    // Every recognised file becomes recent, also one that gave no document
    // (that one is reported where it failed).
    if (extension == QLatin1String("wsp")) {
        workspace->slotOpen(fileName);
    } else if (extension == QLatin1String("prj")) {
        workspace->openProject(fileName);
    } else if (WQWorkspace::isKnownExtension(extension)) {
        if (workspace->openDocument(extension, fileName))
            browser->workspaceTree->resizeColumnsToContents();
    } else {
        MVCModel::doMessageBox(this, QStringLiteral("INFORMATION"), QStringLiteral("Schemawright"),
                               tr("File type not known/supported in this function."));
        return;
    }
    slotMakeFileNameRecent(fileName);
}

bool Schemawright::slotCreatePhysicalModel()
{
    MVCModel *logical = sourceModel(currentEditor, "LMModel", "Physical", logger);
    if (!logical)
        return false;

    std::unique_ptr<WQWorkspaceNew> dialog(new WQWorkspaceNew(nullptr, nullptr, false));
    dialog->setWindowIcon(QIcon(QStringLiteral(":/PhysicalModel16x16.png")));
    // The projects stay listed until the command ends, to map the index back.
    QList<WQProject *> projects;
    for (MVCModel *m : workspace->getModels(QString(), QString(), QStringLiteral("WQProject"), -1))
        if (auto *project = qobject_cast<WQProject *>(m)) {
            projects.append(project);
            dialog->getProjectCombo()->addItem(project->getListViewItemText());
        }
    dialog->getProjectCombo()->addItem(QString());
    dialog->getProjectCombo()->setCurrentIndex(0);
    for (const QString &name : listDatabaseModelNames(logger))
        new QListWidgetItem(QIcon(QStringLiteral(":/PhysicalModel48x48.png")),
                            QStringLiteral("Physical Model \n(%1)").arg(name), dialog->getTypeView());
    if (dialog->exec() != QDialog::Accepted)
        return false;

    const int index = dialog->getProjectCombo()->currentIndex();
    WQProject *project = index >= 0 && index < projects.size() ? projects.at(index) : nullptr;
    QString database;
    if (QListWidgetItem *item = dialog->getTypeView()->currentItem()) {
        database = item->text();
        if (database.contains(QLatin1String("Physical Model")))
            database = database.mid(17).chopped(1);
    }
    dialog.reset();

    MVCModelFile *model = project ? project->createPhysicalModel(database, QString())
                                  : workspace->createPhysicalModel(database, QString());
    if (!model) {
        logger->warning("[%s][%d] Invalid selection.", __FILE__, __LINE__);
        return false;
    }
    model->slotOpenEditor();
    static_cast<PMModel *>(model)->doLoad(static_cast<LMModel *>(logical));
    return true;
}

bool Schemawright::slotCreateLogicalModel()
{
    MVCModel *physical = sourceModel(currentEditor, "PMModel", "Logical", logger);
    if (!physical)
        return false;
    auto *logical = static_cast<LMModel *>(workspace->createLogicalModel(QString()));
    logical->slotOpenEditor();
    static_cast<PMModel *>(physical)->doSave(logical);
    return true;
}

void Schemawright::slotSave()
{
    MVCModelFile *document = fileOf(currentEditor);
    if (!document)
        return;
    const QString before = document->getFileName();
    if (document->slotSave() && document->getFileName() != before)
        slotMakeFileNameRecent(document->getFileName());
}

void Schemawright::slotSaveAs()
{
    MVCModelFile *document = fileOf(currentEditor);
    if (!document)
        return;
    const QString before = document->getFileName();
    if (document->slotSaveAs() && document->getFileName() != before)
        slotMakeFileNameRecent(document->getFileName());
}

void Schemawright::slotClose()
{
    auto *editor = qobject_cast<MVCEditor *>(currentEditor.data());
    if (editor && editor->getMVCModel())
        editor->getMVCModel()->slotCloseEditor();
}

bool Schemawright::slotCloseAllEditors()
{
    // Every document page closes its editor, each asking to save; the
    // first refusal stops the command.
    if (!tabMode) {
        while (QMdiSubWindow *window = mdiArea->activeSubWindow()) {
            auto *editor = qobject_cast<MVCEditor *>(window->widget());
            if (!editor || !editor->getMVCModel() || !editor->getMVCModel()->slotCloseEditor())
                return false;
        }
        return true;
    }
    QList<QPointer<MVCEditor>> editors;
    for (QWidget *page = tabWidget->firstPage(); page; page = tabWidget->nextPage(page))
        if (auto *editor = qobject_cast<MVCEditor *>(page))
            editors.append(editor);
    for (const QPointer<MVCEditor> &editor : std::as_const(editors)) {
        if (!editor || !editor->getMVCModel())
            continue;
        if (!editor->getMVCModel()->slotCloseEditor())
            return false;
    }
    return true;
}

void Schemawright::slotOpenWorkspace()
{
    const QString file = docframe::Prompts::instance()->fileName(
        nullptr, docframe::Prompts::OpenFile, tr("Open Workspace..."), workspace->getDefaultDirectory(),
        QStringLiteral("Workspace (*.wsp);;All Files (*.*)"));
    if (file.isEmpty() || !workspace->slotOpen(file))
        return;
    if (QFileInfo(file).completeSuffix() == QLatin1String("wsp"))
        slotMakeFileNameRecent(file);
    else
        workspace->setFileName(QString());
}

bool Schemawright::slotExit()
{
    if (!workspace->slotClose())
        return false;
    QCoreApplication::exit(0);
    return true;
}

void Schemawright::slotMakeFileNameRecent(const QString &fileName)
{
    recentFiles.removeAll(fileName);
    recentFiles.prepend(fileName);
    if (recentFiles.size() > maxRecentFiles)
        recentFiles.removeLast();
    // Entries are added one at a time as the list grows and only relabelled.
    if (recentFileIds.size() < recentFiles.size() && fileMenu) {
        QAction *entry = fileMenu->addAction(QString());
        entry->setData(++lastRecentFileId);
        recentFileActions.append(entry);
        recentFileIds.append(lastRecentFileId);
    }
    updateRecentFileMenu();
}

void Schemawright::updateRecentFileMenu()
{
    for (int k = 0; k < recentFileIds.size() && k < recentFiles.size(); ++k)
        if (QAction *entry = findActionForId(recentFileIds.at(k)))
            entry->setText(recentFileText(k + 1, recentFiles.at(k)));
}

QAction *Schemawright::findActionForId(int id) const
{
    for (QAction *entry : recentFileActions)
        if (entry->data().toInt() == id)
            return entry;
    return nullptr;
}

void Schemawright::slotFileMenuActivated(int nMenuID)
{
    const int k = recentFileIds.indexOf(nMenuID);
    if (k < 0 || k >= recentFiles.size())
        return;
    const QString name = recentFiles.at(k);
    slotOpen(name);
}
