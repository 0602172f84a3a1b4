// The SQL Server plug-in's suite of the dialect kit: the shared cases but
// the one with another dialect's stored code, and its own cases
// (MSSCases.h). No SQL Server runs here, so the scripts run on no server.
#include "DialectSuite.h"
#include "MSSCases.h"

SWTEST_DIALECT_SUITE(MSS, {.notApplying = {"view_and_procedure"}, .ownCases = swtest::cases::mssqlCases})
