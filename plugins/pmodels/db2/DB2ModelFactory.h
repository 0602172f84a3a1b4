#pragma once
// DB2ModelFactory: makes DB2 models for the program; the plug-in's one
// component, registered under "/Database/Plugin/".

#include "PMModelFactory.h"

class DB2ModelFactory : public PMModelFactory
{
public:
    DB2ModelFactory() = default;
    DB2ModelFactory(const DB2ModelFactory &other) = default;
    DB2ModelFactory &operator=(const DB2ModelFactory &other) = default;
    ~DB2ModelFactory() override;

    QString factoryName() override;
    PMModel *createModel(MVCContainer *container) override;
};
