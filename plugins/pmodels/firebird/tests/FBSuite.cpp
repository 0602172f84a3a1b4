// The Firebird plug-in's suite of the dialect kit: every shared case and
// its own cases (FBCases.h). The scripts run on the Firebird test server
// through its console client in tst_fbserver.
#include "DialectSuite.h"
#include "FBCases.h"

SWTEST_DIALECT_SUITE(FB, {.ownCases = fbcases::cases})
