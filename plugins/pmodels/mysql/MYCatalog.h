#pragma once
// Every catalogue statement of the MySQL readers, one row each, run through
// PMCatalogQuery. Values go in as "?" parameters; the few statements that
// take none (SHOW statements of older servers and of routines) hold "%1"
// where the reader puts a name it has quoted itself.

#include "PMCatalogQuery.h"

#include <cstddef>

namespace mycatalog {

// The row of key, or null.
const PMCatalogStatement *statement(const char *key);
// The whole table (for the test that runs every statement once).
const PMCatalogStatement *statements(std::size_t *count);

} // namespace mycatalog
