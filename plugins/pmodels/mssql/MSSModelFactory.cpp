/*
 * Names the SQL Server plug-in and makes its models.
 */
#include "MSSModelFactory.h"

#include "MSSModel.h"
#include "PMPluginFrame.h"

#include <new>

MSSModelFactory::~MSSModelFactory() = default;

QString MSSModelFactory::factoryName() { return QStringLiteral("MS SQL"); }

// The nothrow form answers null instead of throwing when allocation fails.
PMModel *MSSModelFactory::createModel(MVCContainer *container) { return new (std::nothrow) MSSModel(container); }

PM_MODEL_PLUGIN(MSS, "MS SQL", "provides the MS SQL physical model")
