/*
 * Gives the plug-in's factory the name "SQL92", makes SQL92Model objects for a container, and
 * declares the plug-in through PM_MODEL_PLUGIN.
 */
#include "SQL92ModelFactory.h"

#include "PMPluginFrame.h"
#include "SQL92Model.h"

#include <new>

SQL92ModelFactory::~SQL92ModelFactory() = default;

QString SQL92ModelFactory::factoryName() { return QStringLiteral("SQL92"); }

PMModel *SQL92ModelFactory::createModel(MVCContainer *container) { return new (std::nothrow) SQL92Model(container); }

PM_MODEL_PLUGIN(SQL92, "SQL92", "provides the SQL92 physical model")
