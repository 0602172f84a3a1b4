#pragma once
// ODBCModelFactory: makes ODBC models for the program; the plug-in's one
// component, registered under "/Database/Plugin/".

#include "PMModelFactory.h"

class ODBCModelFactory : public PMModelFactory
{
public:
    ODBCModelFactory() = default;
    ODBCModelFactory(const ODBCModelFactory &other) = default;
    ODBCModelFactory &operator=(const ODBCModelFactory &other) = default;
    ~ODBCModelFactory() override;

    QString factoryName() override;
    PMModel *createModel(MVCContainer *container) override;
};
