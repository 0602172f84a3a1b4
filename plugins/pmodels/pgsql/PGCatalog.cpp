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
    // Columns: type, default, mandatory, check. The schema is named, so the
    // domain need not be visible on the search path; only check constraints
    // join, one row per check in name order (the reader takes the first).
    {"domainDefinition",
     "SELECT pg_catalog.format_type(t.typbasetype, t.typtypmod) AS Type, t.typdefault AS Default,"
     " t.typnotnull AS Mandatory, pg_catalog.pg_get_constraintdef(r.oid, true) AS Check"
     " FROM pg_catalog.pg_type t"
     " JOIN pg_catalog.pg_namespace n ON n.oid = t.typnamespace"
     " LEFT JOIN pg_catalog.pg_constraint r ON r.contypid = t.oid AND r.contype = 'c'"
     " WHERE t.typtype = 'd' AND n.nspname = ? AND t.typname = ?"
     " ORDER BY r.conname"},

    // Functions and triggers
    // Columns: return type, arguments, language, source, comment. The
    // arguments keep their names and modes (a body may use the names), so
    // column 1 is pg_get_function_identity_arguments, not oidvectortypes.
    // Aggregates, window functions and procedures are told by prokind;
    // a function without arguments is read (proargtypes[0] is null there);
    // the owner is not joined (roles that cannot log in own functions too);
    // the schema is named, so visibility is not asked. Of overloads the one
    // with the fewest arguments comes first.
    {"functionDefinition",
     "SELECT CASE WHEN p.proretset THEN 'setof ' ELSE ' ' END || pg_catalog.format_type(p.prorettype, NULL),"
     " pg_catalog.pg_get_function_identity_arguments(p.oid), l.lanname, p.prosrc,"
     " pg_catalog.obj_description(p.oid, 'pg_proc')"
     " FROM pg_catalog.pg_proc p"
     " JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace"
     " LEFT JOIN pg_catalog.pg_language l ON l.oid = p.prolang"
     " WHERE p.prokind = 'f'"
     " AND p.prorettype <> 'pg_catalog.cstring'::pg_catalog.regtype"
     " AND (p.pronargs = 0 OR p.proargtypes[0] <> 'pg_catalog.cstring'::pg_catalog.regtype)"
     " AND n.nspname = ? AND p.proname = ?"
     " ORDER BY p.pronargs, p.oid"},
    // Columns 0-5: function, table, type bits, enabled, deferrable,
    // initially deferred; 6 the table's schema, 7 the function's schema
    // (added so the definition names both whatever the search path). Each
    // table is joined on its key; the owner is matched through
    // pg_get_userbyid, not pg_user (which holds only roles that can log in
    // and was joined to nothing, so it filtered nothing). Internal and
    // constraint triggers are left out. One row per table with a trigger of
    // that name, in schema and table order.
    {"triggerDefinition",
     "SELECT p.proname, c.relname, t.tgtype, t.tgenabled, t.tgdeferrable, t.tginitdeferred,"
     " cn.nspname, pn.nspname"
     " FROM pg_catalog.pg_trigger t"
     " JOIN pg_catalog.pg_proc p ON p.oid = t.tgfoid"
     " JOIN pg_catalog.pg_class c ON c.oid = t.tgrelid"
     " JOIN pg_catalog.pg_namespace cn ON cn.oid = c.relnamespace"
     " JOIN pg_catalog.pg_namespace pn ON pn.oid = p.pronamespace"
     " WHERE pg_catalog.pg_get_userbyid(p.proowner) = ? AND t.tgname = ?"
     " AND NOT t.tgisinternal AND t.tgconstraint = 0"
     " ORDER BY cn.nspname, c.relname"},

    // Sequences
    // Columns: oid, comment. Only sequences; the schema is named, so the
    // sequence need not be visible on the search path.
    {"sequenceComment",
     "SELECT c.oid AS pkSequence, pg_catalog.obj_description(c.oid, 'pg_class') AS vcDesc"
     " FROM pg_catalog.pg_class c"
     " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
     " WHERE c.relkind = 'S' AND n.nspname = ? AND c.relname = ?"},
    // The options from pg_sequence by the oid above (the sequence relation
    // holds only its state now), in the positions of the old relation's
    // columns: 2 increment, 3 maximum, 4 minimum, 5 cache, 7 cycle; 1 the
    // start (where the relation had its last value), 6 nothing.
    {"sequenceOptions",
     "SELECT s.seqrelid, s.seqstart, s.seqincrement, s.seqmax, s.seqmin, s.seqcache, NULL, s.seqcycle"
     " FROM pg_catalog.pg_sequence s"
     " WHERE s.seqrelid = CAST(? AS pg_catalog.oid)"},

    // Views
    // Columns: definition, comment. The view's schema is matched too (a view
    // of the same name in another schema is another view).
    {"viewDefinition",
     "SELECT v.definition, pg_catalog.obj_description(c.oid, 'pg_class')"
     " FROM pg_catalog.pg_class c"
     " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
     " JOIN pg_catalog.pg_views v ON v.schemaname = n.nspname AND v.viewname = c.relname"
     " WHERE c.relkind = 'v' AND n.nspname = ? AND v.viewname = ?"},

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
