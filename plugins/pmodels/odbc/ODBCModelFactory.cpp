/*
 * Registers the ODBC plug-in and its factory, which makes ODBCModel objects; a failed allocation
 * gives null instead of throwing.
 */
#include "ODBCModelFactory.h"

#include "ODBCModel.h"
#include "PMPluginFrame.h"

#include <new>

ODBCModelFactory::~ODBCModelFactory() = default;

QString ODBCModelFactory::factoryName() { return QStringLiteral("ODBC"); }

PMModel *ODBCModelFactory::createModel(MVCContainer *container) { return new (std::nothrow) ODBCModel(container); }

PM_MODEL_PLUGIN(ODBC, "ODBC", "provides the ODBC physical model")
