/*
 * Registers the Firebird plug-in and creates FBModel objects for it, returning null when
 * allocation fails.
 */
#include "FBModelFactory.h"

#include "FBModel.h"
#include "PMPluginFrame.h"

#include <new>

FBModelFactory::~FBModelFactory() = default;

QString FBModelFactory::factoryName() { return QStringLiteral("Firebird"); }

PMModel *FBModelFactory::createModel(MVCContainer *container) { return new (std::nothrow) FBModel(container); }

PM_MODEL_PLUGIN(FB, "Firebird", "provides the Firebird physical model")
