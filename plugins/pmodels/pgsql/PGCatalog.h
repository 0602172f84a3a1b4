#pragma once
// Every catalogue statement of the PostgreSQL readers, one row each (key and
// text with "?" placeholders), run through PMCatalogQuery.

#include "PMCatalogQuery.h"

#include <cstddef>

namespace pgcatalog {

// The row of key, or null.
const PMCatalogStatement *statement(const char *key);
// The whole table (for the test that runs every statement once).
const PMCatalogStatement *statements(std::size_t *count);

} // namespace pgcatalog
