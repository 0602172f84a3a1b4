#pragma once
// SBModelFactory: makes SQLBase models for the program; the plug-in's one
// component, registered under "/Database/Plugin/". Its name, "Gupta
// SQLBase", is what the program asks for; the models it makes answer the
// database type "SB".

#include "PMModelFactory.h"

class SBModelFactory : public PMModelFactory
{
public:
    SBModelFactory() = default;
    SBModelFactory(const SBModelFactory &other) = default;
    SBModelFactory &operator=(const SBModelFactory &other) = default;
    ~SBModelFactory() override;

    QString factoryName() override;
    PMModel *createModel(MVCContainer *container) override;
};
