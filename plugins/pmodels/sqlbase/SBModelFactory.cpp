/*
 * Registers the SQLBase plug-in and makes its models; a failed allocation yields null rather than
 * throwing.
 */
#include "SBModelFactory.h"

#include "PMPluginFrame.h"
#include "SBModel.h"

#include <new>

SBModelFactory::~SBModelFactory() = default;

QString SBModelFactory::factoryName() { return QStringLiteral("Gupta SQLBase"); }

PMModel *SBModelFactory::createModel(MVCContainer *container) { return new (std::nothrow) SBModel(container); }

PM_MODEL_PLUGIN(SB, "SQLBase", "provides the SQLBase physical model")
