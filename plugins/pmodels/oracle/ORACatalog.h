#pragma once
// Every catalogue statement of the Oracle readers, one row each (key and
// text with "?" placeholders, bound in order), run through PMCatalogQuery
// over the data dictionary's all_ views.

#include "PMCatalogQuery.h"

#include <cstddef>

namespace oracatalog {

// The row of key, or null.
const PMCatalogStatement *statement(const char *key);
// The whole table (for the test that runs every statement once).
const PMCatalogStatement *statements(std::size_t *count);

} // namespace oracatalog
