#pragma once
// MSSModelFactory: makes SQL Server models for the program; the plug-in's
// one component, registered under "/Database/Plugin/".

#include "PMModelFactory.h"

class MSSModelFactory : public PMModelFactory
{
public:
    MSSModelFactory() = default;
    MSSModelFactory(const MSSModelFactory &other) = default;
    MSSModelFactory &operator=(const MSSModelFactory &other) = default;
    ~MSSModelFactory() override;

    QString factoryName() override;
    PMModel *createModel(MVCContainer *container) override;
};
