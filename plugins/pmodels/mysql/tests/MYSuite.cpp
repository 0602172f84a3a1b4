// The MySQL plug-in's suite of the dialect kit: the shared cases but those
// that need types MySQL lacks (CHARACTER), domains or another dialect's
// stored code, and its own cases (MYCases.h); the scripts run on the
// MariaDB test server.
#include "DialectSuite.h"
#include "MYCases.h"

SWTEST_DIALECT_SUITE(MY, {.notApplying = {"keys_inside", "foreign_keys_after", "domains", "view_and_procedure", "every_kind"},
                          .servers = {swtest::Source::MariaDB},
                          .ownCases = swtest::cases::mysqlCases})
