/*
 * Registers the plug-in through PM_MODEL_PLUGIN and makes DB2 models; createModel uses nothrow
 * new, so a failed allocation gives null, not an exception.
 */
#include "DB2ModelFactory.h"

#include "DB2Model.h"
#include "PMPluginFrame.h"

#include <new>

DB2ModelFactory::~DB2ModelFactory() = default;

QString DB2ModelFactory::factoryName() { return QStringLiteral("DB2"); }

PMModel *DB2ModelFactory::createModel(MVCContainer *container) { return new (std::nothrow) DB2Model(container); }

PM_MODEL_PLUGIN(DB2, "DB2", "provides the DB2 physical model")
