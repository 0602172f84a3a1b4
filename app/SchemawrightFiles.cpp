#include "Schemawright.h"

#include <QFileInfo>
#include <QMessageBox>

#include "Logger.h"
#include "MVCControllerListView.h"
#include "PMModel.h"
#include "WQBrowser.h"
#include "WQWorkspace.h"
#include "DFPrompts.h"

#include <QCoreApplication>

void Schemawright::slotOpen(const QString &fileName)
{
    // The kind of file is the complete suffix of the file's own name.
    const QString extension = QFileInfo(fileName).completeSuffix();
    if (extension == QLatin1String("wsp")) {
        workspace->slotOpen(fileName);
    } else if (WQWorkspace::isKnownExtension(extension)) {
        MVCModelFile *document = workspace->createChild(extension, fileName);
        if (document) {
            document->slotOpenEditor();
            browser->workspaceTree->resizeColumnsToContents();
        }
    } else {
        MVCModel::doMessageBox(this, QStringLiteral("INFORMATION"), QStringLiteral("Schemawright"),
                               tr("File type not known/supported in this function."));
        return;
    }
    slotMakeFileNameRecent(fileName);
}

void Schemawright::slotMakeFileNameRecent(const QString &fileName)
{
    recentFiles.removeAll(fileName);
    recentFiles.prepend(fileName);
    while (recentFiles.size() > maxRecentFiles)
        recentFiles.removeLast();
    updateRecentFileMenu();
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
