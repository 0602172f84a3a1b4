// The PostgreSQL plug-in's suite of the dialect kit: every shared case but
// the one whose fixture needs procedures, and its own cases (PGCases.h);
// the scripts run on the PostgreSQL test server.
#include "DialectSuite.h"
#include "PGCases.h"

SWTEST_DIALECT_SUITE(PG, {.notApplying = {"view_and_procedure"},
                          .servers = {swtest::Source::PostgreSQL},
                          .ownCases = swtest::cases::postgresqlCases})
