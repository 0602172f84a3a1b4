#ifndef WQCHILDREN_H
#define WQCHILDREN_H

#include <QString>

class MVCContainer;
class MVCModelFile;
namespace qzwidgets {
class Logger;
}

// What the workspace and its projects share in making their children.
namespace wqchildren {

// The folder new documents start in: "WorkspaceDir" of the defaults.
QString defaultDirectory();
// The file's own name up to its first dot.
QString baseName(const QString &fileName);
// Expands the container's tree item (when it is in a tree widget).
void expand(MVCContainer *container);
// Marks the child open-with-editor, gives it the container's tree item and
// editor parent, expands the container and forwards signalReconnectEditor().
void attach(MVCContainer *container, MVCModelFile *child);
// A physical model of the database family, attached to the container; null
// (and a warning) when no usable factory has that name.
// A diagram document (".cm") under the container, to be read from fileName.
MVCModelFile *createDiagram(MVCContainer *container, const QString &fileName);
// A logical model (".lm") under the container, to be read from fileName.
MVCModelFile *createLogicalModel(MVCContainer *container, const QString &fileName);
MVCModelFile *createPhysicalModel(MVCContainer *container, qzwidgets::Logger *logger, const QString &database,
                                  const QString &fileName);
// The "Open..." file prompt of a container, starting in its file's folder
// (else in fallbackFolder); empty when cancelled.
QString askOpenFile(MVCContainer *container, const QString &fallbackFolder, const QString &filter,
                    QString *selectedFilter);
// The "Add..." prompt for several files, starting in the container file's
// folder; empty when cancelled.
QStringList askAddFiles(MVCContainer *container, const QString &filter);

} // namespace wqchildren

#endif
