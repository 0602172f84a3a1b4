#include "PMReverseState.h"

#include "Logger.h"

PMReverseState::PMReverseState()
    : logger(new qzwidgets::Logger(QStringLiteral("model")))
{
}

PMReverseState::~PMReverseState() { delete logger; }
