/*
 * Supplies the out-of-line destructor of the physical-model factory interface, plus a default
 * factoryFP that always answers true.
 */
#include "PMModelFactory.h"

PMModelFactory::~PMModelFactory() = default;

bool PMModelFactory::factoryFP()
{
    return true;
}
