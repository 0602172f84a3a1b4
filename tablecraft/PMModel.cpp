#include "PMModel.h"

PMModel::PMModel(MVCContainer *container)
    : m_container(container)
{
}

PMModel::~PMModel() = default;
