#pragma once
// SQL92ModelFactory: makes SQL-92 models for the program; the plug-in's
// one component, registered under "/Database/Plugin/".

#include "PMModelFactory.h"

class SQL92ModelFactory : public PMModelFactory
{
public:
    SQL92ModelFactory() = default;
    SQL92ModelFactory(const SQL92ModelFactory &other) = default;
    SQL92ModelFactory &operator=(const SQL92ModelFactory &other) = default;
    ~SQL92ModelFactory() override;

    QString factoryName() override;
    PMModel *createModel(MVCContainer *container) override;
};
