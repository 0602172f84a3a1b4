/*
 * Creates MySQL models for a container, yielding null rather than throwing when memory runs out,
 * and registers the factory as a plug-in.
 */
#include "MYModelFactory.h"

#include "MYModel.h"
#include "PMPluginFrame.h"

#include <new>

MYModelFactory::~MYModelFactory() = default;

QString MYModelFactory::factoryName() { return QStringLiteral("MySQL"); }

PMModel *MYModelFactory::createModel(MVCContainer *container) { return new (std::nothrow) MYModel(container); }

PM_MODEL_PLUGIN(MY, "MySQL", "provides the MySql  physical model")
