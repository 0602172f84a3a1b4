#ifndef PMMODELFACTORY_H
#define PMMODELFACTORY_H

#include <QString>

#include "vexa.h"

class MVCContainer;
class PMModel;

// Factory of one database family's physical models. Each model plug-in
// derives one and registers it under "/Database/Plugin/".
class Q_DECL_EXPORT PMModelFactory : public vexa::Interface
{
public:
    PMModelFactory() = default;
    PMModelFactory(const PMModelFactory &) : vexa::Interface() {}
    PMModelFactory &operator=(const PMModelFactory &) { return *this; }
    ~PMModelFactory() override;

    // Display name of the database family; the key the program asks by.
    virtual QString factoryName() = 0;
    // Whether the factory can serve the running program.
    virtual bool factoryFP();
    // A new, empty model whose container is parent.
    virtual PMModel *createModel(MVCContainer *parent) = 0;
};

#endif
