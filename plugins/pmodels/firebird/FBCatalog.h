#pragma once
// Every catalogue statement of the Firebird readers, one row each, run
// through PMCatalogQuery against the RDB$ system tables; every value goes
// in as a parameter.

#include "PMCatalogQuery.h"

#include <cstddef>

namespace fbcatalog {

// The row of key, or null.
const PMCatalogStatement *statement(const char *key);
// The whole table (for the test that runs every statement once).
const PMCatalogStatement *statements(std::size_t *count);

// The SQL type of a field as RDB$FIELDS describes it: "INTEGER",
// "NUMERIC", "VARCHAR", "BLOB", "DOUBLE PRECISION", "BOOLEAN" ... (the
// model's names, "INT64" for BIGINT); empty for a type it does not know.
QString typeName(int fieldType, int subType, int precision);
// The same with its arguments as a declaration takes them: "VARCHAR(20)"
// (characters, not bytes), "NUMERIC(9,2)", "BLOB SUB_TYPE 1 SEGMENT SIZE
// 80", "BIGINT".
QString declaration(int fieldType, int subType, int length, int characterLength, int precision, int scale,
                    int segmentLength);
// A default source as the catalogue keeps it ("DEFAULT 0", "default 'x'")
// without its keyword: the value alone.
QString defaultValue(const QString &source);

} // namespace fbcatalog
