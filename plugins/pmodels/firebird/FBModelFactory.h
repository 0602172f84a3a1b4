#pragma once
// FBModelFactory: makes Firebird models for the program; the plug-in's one
// component, registered under "/Database/Plugin/".

#include "PMModelFactory.h"

class FBModelFactory : public PMModelFactory
{
public:
    FBModelFactory() = default;
    FBModelFactory(const FBModelFactory &other) = default;
    FBModelFactory &operator=(const FBModelFactory &other) = default;
    ~FBModelFactory() override;

    QString factoryName() override;
    PMModel *createModel(MVCContainer *container) override;
};
