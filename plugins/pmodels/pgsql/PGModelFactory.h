#pragma once
// PGModelFactory: makes PostgreSQL models for the program; the plug-in's
// one component, registered under "/Database/Plugin/".

#include "PMModelFactory.h"

class PGModelFactory : public PMModelFactory
{
public:
    PGModelFactory() = default;
    PGModelFactory(const PGModelFactory &other) = default;
    PGModelFactory &operator=(const PGModelFactory &other) = default;
    ~PGModelFactory() override;

    QString factoryName() override;
    PMModel *createModel(MVCContainer *container) override;
};
