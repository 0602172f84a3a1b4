/*
 * Builds the model file on its container and keeps that container.
 */
#include "PMModel.h"

#include "MVCContainer.h"

PMModel::PMModel(MVCContainer *container)
    : MVCModelFile(container, nullptr)
    , m_container(container)
{
}

PMModel::~PMModel() = default;
