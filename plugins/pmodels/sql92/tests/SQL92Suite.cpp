// The SQL-92 plug-in's suite of the dialect kit: every shared case; the
// scripts run on PostgreSQL and, where it can take them, SQLite.
#include "DialectSuite.h"

SWTEST_DIALECT_SUITE(SQL92, {.servers = {swtest::Source::PostgreSQL, swtest::Source::SQLite}})
