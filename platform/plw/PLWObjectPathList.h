#pragma once

#include "PLWObjectPathItem.h"
