/*
 * Helpers that create the documents a workspace or project container holds, hook each one to that
 * container, and show the container's file prompts. Each create function passes the container to
 * the document's constructor and sets the file name the document is to be read from. It then calls
 * attach, which ties the document to the container's tree item, editor parent and reconnect
 * signal.
 */
#include "WQChildren.h"
#include "DFChecks.h"
#include "DFPrompts.h"

#include <QFileInfo>
#include <QSettings>

#include "DDiagram.h"
#include "LMModel.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "MVCControllerListView.h"
#include "ModelRegistry.h"
#include "PMModel.h"

namespace wqchildren {

// An unset key gives an empty string, so callers receive no folder rather than some default path.
QString defaultDirectory()
{
    QSettings settings;
    return settings.value(QStringLiteral("/Plinthwork/Schemawright/Defaults/WorkspaceDir")).toString();
}

// Cuts at the first dot, not the last: "orders.v2.lm" gives "orders", and a name that starts with
// a dot gives an empty string.
QString baseName(const QString &fileName)
{
    const QString base = QFileInfo(fileName).fileName();
    const qsizetype dot = base.indexOf(QLatin1Char('.'));
    return dot < 0 ? base : base.left(dot);
}

// A container with no item, or whose item is not yet placed in a tree widget, is left as it is.
void expand(MVCContainer *container)
{
    MVCControllerListViewItem *item = container->getListViewItem();
    if (item && item->treeWidget())
        item->setExpanded(true);
}

// The container re-emits signalReconnectEditor whenever the child emits its own, so anything
// listening on the container also hears the child.
void attach(MVCContainer *container, MVCModelFile *child)
{
    child->setOpenWithEditor(true);
    child->setListViewItem(container->getListViewItem());
    child->setEditorParent(container->getEditorParent());
    expand(container);
    docframe::connectChecked(child, SIGNAL(signalReconnectEditor()), container, SIGNAL(signalReconnectEditor()));
}

MVCModelFile *createPhysicalModel(MVCContainer *container, qzwidgets::Logger *logger, const QString &database,
                                  const QString &fileName)
{
    // The factory gets the container as well. When it returns null, the warning names this source
    // file and line, and nothing is attached.
    PMModel *model = createDatabaseModel(database, container);
    if (!model) {
        logger->warning("[%s][%d] Unable to create model %s", __FILE__, __LINE__, qPrintable(database));
        return nullptr;
    }
    model->getValidations(MVCModel::ValidationHigh);
    model->setFileName(fileName);
    attach(container, model);
    return model;
}

MVCModelFile *createDiagram(MVCContainer *container, const QString &fileName)
{
    auto *diagram = new DDiagram(container);
    diagram->setFileName(fileName);
    attach(container, diagram);
    return diagram;
}

MVCModelFile *createLogicalModel(MVCContainer *container, const QString &fileName)
{
    auto *model = new LMModel(container);
    model->setFileName(fileName);
    attach(container, model);
    return model;
}

QString askOpenFile(MVCContainer *container, const QString &fallbackFolder, const QString &filter,
                    QString *selectedFilter)
{
    // Example: a container saved in some folder opens the prompt in that folder, while an unsaved
    // one, with an empty file name, starts in fallbackFolder.
    const QString start = container->getFileName().isEmpty() ? fallbackFolder
                                                              : QFileInfo(container->getFileName()).absolutePath();
    return docframe::Prompts::instance()->fileName(container->getEditorParent(), docframe::Prompts::OpenFile,
                                                   QObject::tr("Open..."), start, filter, selectedFilter);
}

QStringList askAddFiles(MVCContainer *container, const QString &filter)
{
    // With no file name yet there is no folder to offer, so the prompt gets an empty start string.
    const QString start = container->getFileName().isEmpty() ? QString()
                                                              : QFileInfo(container->getFileName()).absolutePath();
    return docframe::Prompts::instance()->fileNames(container->getEditorParent(), QObject::tr("Add..."), start, filter);
}

} // namespace wqchildren
