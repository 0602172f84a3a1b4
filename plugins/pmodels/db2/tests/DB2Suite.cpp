// The DB2 plug-in's suite of the dialect kit: the shared cases but those
// whose fixtures give a length to types DB2 lists without argument letters
// (CHAR(4), VARCHAR(10)), and its own cases (DB2Cases.h). No DB2 server
// runs here: the statements PostgreSQL also takes run in tst_db2server.
#include "DB2Cases.h"
#include "DialectSuite.h"

SWTEST_DIALECT_SUITE(DB2, {.notApplying = {"keys_inside", "foreign_keys_after", "quoted_names", "every_kind"},
                           .ownCases = db2cases::cases})
