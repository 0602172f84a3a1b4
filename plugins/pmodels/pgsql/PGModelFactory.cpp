/*
 * Creates PostgreSQL models and registers this factory as the plug-in through PM_MODEL_PLUGIN.
 */
#include "PGModelFactory.h"

#include "PGModel.h"
#include "PMPluginFrame.h"

#include <new>

PGModelFactory::~PGModelFactory() = default;

QString PGModelFactory::factoryName() { return QStringLiteral("PostgreSQL"); }

// If allocation fails, this returns nullptr instead of throwing.
PMModel *PGModelFactory::createModel(MVCContainer *container) { return new (std::nothrow) PGModel(container); }

PM_MODEL_PLUGIN(PG, "PostgreSQL", "provides the PostgreSQL physical model")
