#pragma once
// Every catalogue statement of the SQLBase readers, one row each, run
// through PMCatalogQuery with "?" parameters. The texts keep the names
// of the catalogue's tables as the readers have always written them:
// some qualified by SYSSQL or SYSADM, some bare.

#include "PMCatalogQuery.h"

#include <cstddef>

namespace sbcatalog {

// The row of key, or null.
const PMCatalogStatement *statement(const char *key);
// The whole table (for the test that runs every statement once).
const PMCatalogStatement *statements(std::size_t *count);

} // namespace sbcatalog
