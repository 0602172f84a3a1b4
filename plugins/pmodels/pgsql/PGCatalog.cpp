// The PostgreSQL catalogue statements, written for current servers; each
// row's column map names the result columns the readers read.
#include "PGCatalog.h"

#include <iterator>

namespace {

const PMCatalogStatement pgCatalogStatements[] = {
    // Name lists
    // Column 0 the schema (the function's owner for triggers), column 1 the name.
    {"tableNames", "SELECT schemaname, tablename FROM pg_catalog.pg_tables WHERE tablename !~ '^pg_' ORDER BY 1, 2",
     "schema=0 name=1"},
    {"viewNames", "SELECT schemaname, viewname FROM pg_catalog.pg_views WHERE viewname !~ '^pg_' ORDER BY schemaname, viewname",
     "schema=0 name=1"},
    // One name per overload set. Aggregates and procedures by prokind
    // (proisagg is gone); functions
    // without arguments kept (their first argument type is null, which the
    // cstring test does not pass); every schema but the system ones, since
    // the names carry their schema (no search-path visibility test).
    {"functionNames",
     "SELECT DISTINCT n.nspname, p.proname FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace"
     " WHERE p.prorettype <> 'pg_catalog.cstring'::pg_catalog.regtype"
     " AND (p.pronargs = 0 OR p.proargtypes[?] <> 'pg_catalog.cstring'::pg_catalog.regtype)"
     " AND p.prokind = 'f' AND n.nspname NOT IN ('pg_catalog', 'pg_toast', 'information_schema')"
     " ORDER BY 1, 2", "schema=0 name=1"},
    {"sequenceNames",
     "SELECT n.nspname, c.relname FROM pg_catalog.pg_class c LEFT JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
     " WHERE c.relkind = 'S' AND c.relname !~ '^pg_' ORDER BY c.relname", "schema=0 name=1"},
    // One name per owner and trigger name (the definition reads every
    // table's). The owner by pg_get_userbyid (pg_user lists only roles that
    // can log in); internal and constraint triggers left out by tgisinternal and
    // tgconstraint (tgisconstraint is gone).
    {"triggerNames",
     "SELECT DISTINCT pg_catalog.pg_get_userbyid(p.proowner), t.tgname FROM pg_catalog.pg_trigger t"
     " JOIN pg_catalog.pg_class c ON c.oid = t.tgrelid JOIN pg_catalog.pg_proc p ON p.oid = t.tgfoid"
     " WHERE c.relname !~ '^pg_' AND NOT t.tgisinternal AND t.tgconstraint = 0 ORDER BY 1, 2", "schema=0 name=1"},
    // Every schema but the system ones (no search-path visibility test);
    // sorted by name within a schema too.
    // The connection's own schemas: those of the search path that exist,
    // and the user's name (the owner that the trigger list names).
    {"ownSchemas", "SELECT pg_catalog.unnest(pg_catalog.current_schemas(false)) UNION SELECT current_user"},
    {"domainNames",
     "SELECT n.nspname AS Owner, t.typname AS Name FROM pg_catalog.pg_type t"
     " LEFT JOIN pg_catalog.pg_namespace n ON n.oid = t.typnamespace"
     " WHERE t.typtype = 'd' AND n.nspname NOT IN ('pg_catalog', 'information_schema') ORDER BY 1, 2",
     "schema=0 name=1"},

    // Tables: columns, keys, indexes, checks, inheritance
    // The table by schema and name with its columns in one statement, a
    // row per column in number order: 0 name, 1 type, 2 not null, 3 has a
    // default, 4 default (pg_get_expr: adsrc is gone), 5 comment (by the
    // column's own number), 6 dimensions; then the table's 7 oid, 8 comment
    // and 9 owner (pg_get_userbyid: pg_user lists only roles that can log
    // in), 10 whether the table inherits, 11 whether the column is its own
    // (not only inherited). Dropped columns left out; a table without
    // columns gives one row with an empty name. Partitioned tables too.
    {"tableColumns",
     "SELECT a.attname AS vcAttribute, pg_catalog.format_type(a.atttypid, a.atttypmod) AS vcType,"
     " a.attnotnull AS bMandatory, a.atthasdef AS bHasDefault,"
     " pg_catalog.pg_get_expr(b.adbin, b.adrelid) AS txtDefault,"
     " pg_catalog.col_description(a.attrelid, a.attnum) AS colDescription, a.attndims AS array,"
     " c.oid AS pkTable, pg_catalog.obj_description(c.oid, 'pg_class') AS vcDesc,"
     " pg_catalog.pg_get_userbyid(c.relowner) AS vcOwner,"
     " EXISTS (SELECT 1 FROM pg_catalog.pg_inherits i WHERE i.inhrelid = c.oid) AS bInherits,"
     " a.attislocal AS bLocal"
     " FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
     " LEFT JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped"
     " LEFT JOIN pg_catalog.pg_attrdef b ON b.adrelid = a.attrelid AND b.adnum = a.attnum"
     " WHERE c.relkind IN ('r', 'p') AND n.nspname = ? AND c.relname = ? ORDER BY a.attnum",
     "name=0 type=1 mandatory=2 default=4 comment=5 dimensions=6 tableId=7 tableComment=8 inherits=10 local=11"},
    // Its indexes with their key columns in one statement, a row per column
    // in index order: 0 oid, 1 name, 2 unique, 3 access method, 4 comment,
    // 5 column (null for an expression), 6 descending, 7 the server's
    // statement of the index, 8 whether only that statement says it all
    // (an expression or a WHERE).
    {"tableIndexes",
     "SELECT a.oid AS pkIndex, a.relname AS vcIndex, b.indisunique AS bIsUnique, c.amname AS vcAccessMethod,"
     " pg_catalog.obj_description(a.oid, 'pg_class') AS vcDesc, t.attname AS vcAttribute,"
     " (b.indoption[k.position - 1] & 1) AS bDescending, pg_catalog.pg_get_indexdef(a.oid) AS txtDefinition,"
     " (b.indexprs IS NOT NULL OR b.indpred IS NOT NULL) AS bWhole"
     " FROM pg_catalog.pg_index b JOIN pg_catalog.pg_class a ON a.oid = b.indexrelid"
     " JOIN pg_catalog.pg_am c ON c.oid = a.relam"
     " CROSS JOIN LATERAL unnest(b.indkey::pg_catalog.int2[]) WITH ORDINALITY AS k(attnum, position)"
     " LEFT JOIN pg_catalog.pg_attribute t ON t.attrelid = b.indrelid AND t.attnum = k.attnum"
     " WHERE b.indrelid = CAST(? AS oid) AND k.position <= b.indnkeyatts ORDER BY a.relname, k.position",
     "index=0 name=1 unique=2 method=3 comment=4 column=5 descending=6 definition=7 extra=8"},
    // The primary key and the unique keys in one statement, a row per
    // column in key order, the primary key first: 0 index name, 1 column,
    // 2 primary. Expression and partial indexes are no keys.
    {"tableKeys",
     "SELECT c.relname AS pk_name, t.attname AS vcAttribute, a.indisprimary"
     " FROM pg_catalog.pg_index a JOIN pg_catalog.pg_class c ON c.oid = a.indexrelid"
     " CROSS JOIN LATERAL unnest(a.indkey::pg_catalog.int2[]) WITH ORDINALITY AS k(attnum, position)"
     " JOIN pg_catalog.pg_attribute t ON t.attrelid = a.indrelid AND t.attnum = k.attnum"
     " WHERE a.indrelid = CAST(? AS oid) AND (a.indisprimary OR a.indisunique)"
     " AND a.indexprs IS NULL AND a.indpred IS NULL AND k.position <= a.indnkeyatts"
     " ORDER BY a.indisprimary DESC, c.relname, k.position", "name=0 column=1 primary=2"},
    // The check constraints at their first column (null for a check that
    // names none, last): 0 column, 1 name, 2 definition (NOT VALID after
    // it where so), 3 whether the table's own (not only inherited).
    {"tableChecks",
     "SELECT a.attname AS vcAttribute, r.conname AS constraintName,"
     " pg_catalog.pg_get_constraintdef(r.oid, true) AS constraintDef, r.conislocal AS bLocal"
     " FROM pg_catalog.pg_constraint r LEFT JOIN pg_catalog.pg_attribute a"
     " ON a.attrelid = r.conrelid AND a.attnum = r.conkey[1] AND a.attnum > 0"
     " WHERE r.contype = 'c' AND r.conrelid = CAST(? AS oid) ORDER BY a.attnum NULLS LAST, r.conname",
     "column=0 name=1 definition=2 local=3"},
    // The tables a table inherits from, in their order: 0 schema, 1 name.
    {"tableParents",
     "SELECT n.nspname, p.relname FROM pg_catalog.pg_inherits i JOIN pg_catalog.pg_class p ON p.oid = i.inhparent"
     " JOIN pg_catalog.pg_namespace n ON n.oid = p.relnamespace WHERE i.inhrelid = CAST(? AS oid)"
     " ORDER BY i.inhseqno", "schema=0 name=1"},

    // References
    // The foreign keys of a table by schema and name, a row per column pair
    // in key order (every pair, not the first only), grouped by
    // constraint: 0-13 as the reader reads them. Match 's' (simple, the
    // current default) is NONE like the older 'u'.
    {"references",
     "SELECT current_database() AS constraint_catalog, ncon.nspname AS constraint_schema,"
     " con.conname AS constraint_name, nc.nspname AS child_table_schema, c.relname AS child_table,"
     " a.attname AS child_column, np.nspname AS parent_table_schema, p.relname AS parent_table,"
     " ap.attname AS parent_column, con.condeferrable, con.condeferred,"
     " CASE con.confmatchtype WHEN 'f' THEN 'FULL' WHEN 'p' THEN 'PARTIAL' WHEN 's' THEN 'NONE'"
     " WHEN 'u' THEN 'NONE' END AS match_option,"
     " CASE con.confupdtype WHEN 'c' THEN 'CASCADE' WHEN 'n' THEN 'SET NULL' WHEN 'd' THEN 'SET DEFAULT'"
     " WHEN 'r' THEN 'RESTRICT' WHEN 'a' THEN 'NO ACTION' END AS update_rule,"
     " CASE con.confdeltype WHEN 'c' THEN 'CASCADE' WHEN 'n' THEN 'SET NULL' WHEN 'd' THEN 'SET DEFAULT'"
     " WHEN 'r' THEN 'RESTRICT' WHEN 'a' THEN 'NO ACTION' END AS delete_rule"
     " FROM pg_catalog.pg_constraint con JOIN pg_catalog.pg_namespace ncon ON ncon.oid = con.connamespace"
     " JOIN pg_catalog.pg_class c ON c.oid = con.conrelid JOIN pg_catalog.pg_namespace nc ON nc.oid = c.relnamespace"
     " JOIN pg_catalog.pg_class p ON p.oid = con.confrelid JOIN pg_catalog.pg_namespace np ON np.oid = p.relnamespace"
     " CROSS JOIN LATERAL unnest(con.conkey, con.confkey) WITH ORDINALITY AS k(child, parent, position)"
     " JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum = k.child"
     " JOIN pg_catalog.pg_attribute ap ON ap.attrelid = p.oid AND ap.attnum = k.parent"
     " WHERE c.relkind IN ('r', 'p') AND con.contype = 'f' AND nc.nspname = ? AND c.relname = ?"
     " ORDER BY con.conname, k.position",
     "name=2 column=5 parentSchema=6 parentTable=7 parentColumn=8 deferrable=9 deferred=10 match=11 onUpdate=12 onDelete=13"},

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
