// The ODBC plug-in's suite of the dialect kit: every shared case, at
// Extended (a new model's level); the scripts run on PostgreSQL and, where
// it can take them, SQLite.
#include "DialectSuite.h"

#include "PMModel.h"

#include <QTest>

SWTEST_DIALECT_SUITE(ODBC, {.servers = {swtest::Source::PostgreSQL, swtest::Source::SQLite},
                            .checkNewModel = [](PMModel *m) { QCOMPARE(m->getGrammar(), 4); }})
