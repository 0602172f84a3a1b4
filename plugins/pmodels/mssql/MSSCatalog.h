#pragma once
// Every catalogue statement of the SQL Server readers, one row each (key
// and text with "?" placeholders, bound in order), run through
// PMCatalogQuery over INFORMATION_SCHEMA, the system tables sysobjects,
// syscolumns and syscomments, and the system procedures sp_statistics and
// sp_fkeys.

#include "PMCatalogQuery.h"

#include <cstddef>

namespace msscatalog {

// The row of key, or null.
const PMCatalogStatement *statement(const char *key);
// The whole table (for the test that runs every statement once).
const PMCatalogStatement *statements(std::size_t *count);
// Whether only SQL Server takes the statement (EXEC of a system procedure).
bool nativeOnly(const char *key);

} // namespace msscatalog
