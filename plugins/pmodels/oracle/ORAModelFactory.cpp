/*
 * Creates ORAModel objects under the factory name "Oracle"; createModel returns null instead of
 * throwing when allocation fails.
 */
#include "ORAModelFactory.h"

#include "ORAModel.h"
#include "PMPluginFrame.h"

#include <new>

ORAModelFactory::~ORAModelFactory() = default;

QString ORAModelFactory::factoryName() { return QStringLiteral("Oracle"); }

PMModel *ORAModelFactory::createModel(MVCContainer *container) { return new (std::nothrow) ORAModel(container); }

PM_MODEL_PLUGIN(ORA, "Oracle", "provides the Oracle physical model")
