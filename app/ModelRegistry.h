#ifndef MODELREGISTRY_H
#define MODELREGISTRY_H

#include "PMPluginFrame.h"

#include <QString>
#include <QStringList>

class MVCContainer;
class PMModel;
namespace qzwidgets {
class Logger;
}

// Folder of the model plug-ins, relative to the program's folder.
inline constexpr const char *DatabasePluginFolder = pmplugin::pluginFolder;
// Services of the model factories.
inline constexpr const char *DatabasePluginPath = "/Database/Plugin/";

// Loads the model plug-ins by short name, in their fixed order
// (pmplugin::loadOrder).
void loadDatabasePlugins(qzwidgets::Logger *logger);
// Names of the usable model factories, in the order the trader lists them.
QStringList listDatabaseModelNames(qzwidgets::Logger *logger);
// A new model from the first usable factory named database; null if none.
PMModel *createDatabaseModel(const QString &database, MVCContainer *parent);

#endif
