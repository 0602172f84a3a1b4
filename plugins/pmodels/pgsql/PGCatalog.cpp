// The PostgreSQL catalogue statements, written for current servers; the
// result columns keep the positions the readers read.
#include "PGCatalog.h"

#include <iterator>

namespace {

const PMCatalogStatement pgCatalogStatements[] = {
    // Name lists

    // Tables: columns, keys, indexes, checks, inheritance

    // References

    // Domains

    // Functions and triggers

    // Sequences

    // Views

    {"serverVersion", "SELECT current_setting('server_version_num')"},
};

} // namespace

namespace pgcatalog {

const PMCatalogStatement *statement(const char *key)
{
    return PMCatalogQuery::find(pgCatalogStatements, key);
}

const PMCatalogStatement *statements(std::size_t *count)
{
    *count = std::size(pgCatalogStatements);
    return pgCatalogStatements;
}

} // namespace pgcatalog
