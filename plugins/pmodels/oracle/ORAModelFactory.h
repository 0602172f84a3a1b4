#pragma once
// ORAModelFactory: makes Oracle models for the program; the plug-in's one
// component, registered under "/Database/Plugin/".

#include "PMModelFactory.h"

class ORAModelFactory : public PMModelFactory
{
public:
    ORAModelFactory() = default;
    ORAModelFactory(const ORAModelFactory &other) = default;
    ORAModelFactory &operator=(const ORAModelFactory &other) = default;
    ~ORAModelFactory() override;

    QString factoryName() override;
    PMModel *createModel(MVCContainer *container) override;
};
