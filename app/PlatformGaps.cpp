#include "PlatformGaps.h"
