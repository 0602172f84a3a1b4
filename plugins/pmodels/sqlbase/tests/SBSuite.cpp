// The SQLBase plug-in's suite of the dialect kit: every shared case and its
// own (SBCases.h); no server here takes its scripts.
#include "DialectSuite.h"
#include "SBCases.h"

SWTEST_DIALECT_SUITE(SB, {.ownCases = swtest::cases::sqlbaseCases})
