#pragma once
// Every catalogue statement of the DB2 readers, one row each, run through
// PMCatalogQuery with "?" or ":name" parameters over the SYSCAT views and
// two SYSIBM tables. Each text ends in "for read only" except the
// sequence statement, whose bare ORDER column only DB2 takes.

#include "PMCatalogQuery.h"

#include <cstddef>

namespace db2catalog {

// The row of key, or null.
const PMCatalogStatement *statement(const char *key);
// The whole table (for the tests that run every statement once).
const PMCatalogStatement *statements(std::size_t *count);

} // namespace db2catalog
