#pragma once
// The elements of a model file that no class of the physical model reads,
// kept and written back in place (docframe's MVCKeptElements).

#include "MVCKeptElements.h"

using PMKeptElements = MVCKeptElements;
