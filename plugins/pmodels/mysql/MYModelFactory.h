#pragma once
// MYModelFactory: makes MySQL models for the program; the plug-in's one
// component, registered under "/Database/Plugin/".

#include "PMModelFactory.h"

class MYModelFactory : public PMModelFactory
{
public:
    MYModelFactory() = default;
    MYModelFactory(const MYModelFactory &other) = default;
    MYModelFactory &operator=(const MYModelFactory &other) = default;
    ~MYModelFactory() override;

    QString factoryName() override;
    PMModel *createModel(MVCContainer *container) override;
};
