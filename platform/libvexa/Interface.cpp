#include "vexa.h"

namespace vexa {

// Out of line so that the type information lives in this library only and
// dynamic_cast works across plug-ins.
Interface::~Interface() = default;

} // namespace vexa
