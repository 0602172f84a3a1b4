#include "Schemawright.h"

#include <QFileInfo>
#include <QMessageBox>

#include "Logger.h"
#include "MVCControllerListView.h"
#include "PMModel.h"
#include "WQBrowser.h"
#include "WQWorkspace.h"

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
