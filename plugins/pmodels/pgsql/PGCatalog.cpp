// The PostgreSQL catalogue statements, written for current servers; each
// row's column map names the result columns the readers read.
#include "PGCatalog.h"

#include <iterator>

namespace {

// The foreign-key rows of a schema's tables (schema bound), for the
// statements below.
#define PG_REFERENCES \
    "SELECT current_database() AS constraint_catalog, ncon.nspname AS constraint_schema," \
    " con.conname AS constraint_name, nc.nspname AS child_table_schema, c.relname AS child_table," \
    " a.attname AS child_column, np.nspname AS parent_table_schema, p.relname AS parent_table," \
    " ap.attname AS parent_column, con.condeferrable, con.condeferred," \
    " CASE con.confmatchtype WHEN 'f' THEN 'FULL' WHEN 'p' THEN 'PARTIAL' WHEN 's' THEN 'NONE'" \
    " WHEN 'u' THEN 'NONE' END AS match_option," \
    " CASE con.confupdtype WHEN 'c' THEN 'CASCADE' WHEN 'n' THEN 'SET NULL' WHEN 'd' THEN 'SET DEFAULT'" \
    " WHEN 'r' THEN 'RESTRICT' WHEN 'a' THEN 'NO ACTION' END AS update_rule," \
    " CASE con.confdeltype WHEN 'c' THEN 'CASCADE' WHEN 'n' THEN 'SET NULL' WHEN 'd' THEN 'SET DEFAULT'" \
    " WHEN 'r' THEN 'RESTRICT' WHEN 'a' THEN 'NO ACTION' END AS delete_rule" \
    " FROM pg_catalog.pg_constraint con JOIN pg_catalog.pg_namespace ncon ON ncon.oid = con.connamespace" \
    " JOIN pg_catalog.pg_class c ON c.oid = con.conrelid JOIN pg_catalog.pg_namespace nc ON nc.oid = c.relnamespace" \
    " JOIN pg_catalog.pg_class p ON p.oid = con.confrelid JOIN pg_catalog.pg_namespace np ON np.oid = p.relnamespace" \
    " CROSS JOIN LATERAL unnest(con.conkey, con.confkey) WITH ORDINALITY AS k(child, parent, position)" \
    " JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum = k.child" \
    " JOIN pg_catalog.pg_attribute ap ON ap.attrelid = p.oid AND ap.attnum = k.parent" \
    " WHERE c.relkind IN ('r', 'p') AND con.contype = 'f' AND con.conparentid = 0 AND nc.nspname = ?"
#define PG_REFERENCE_FIELDS \
    "name=2 column=5 parentSchema=6 parentTable=7 parentColumn=8 deferrable=9 deferred=10 match=11 onUpdate=12 onDelete=13"

const PMCatalogStatement pgCatalogStatements[] = {
    // Name lists
    // Column 0 the schema, column 1 the name.
    {"tableNames", "SELECT schemaname, tablename FROM pg_catalog.pg_tables WHERE tablename !~ '^pg_' ORDER BY 1, 2",
     "schema=0 name=1"},
    // Materialized views too (read as views with their own text); a view
    // after the views it reads (by the dependencies of its rewrite rule),
    // so the run makes them, and the script writes them, in that order.
    {"viewNames",
     "WITH RECURSIVE v AS (SELECT c.oid, n.nspname, c.relname FROM pg_catalog.pg_class c"
     " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE c.relkind IN ('v', 'm') AND c.relname !~ '^pg_'),"
     " dep AS (SELECT DISTINCT r.ev_class AS viewid, d.refobjid AS uses FROM pg_catalog.pg_rewrite r"
     " JOIN pg_catalog.pg_depend d ON d.classid = 'pg_catalog.pg_rewrite'::pg_catalog.regclass AND d.objid = r.oid"
     " AND d.refclassid = 'pg_catalog.pg_class'::pg_catalog.regclass WHERE d.refobjid <> r.ev_class),"
     " lvl(oid, depth) AS (SELECT oid, 0 FROM v UNION ALL SELECT dep.viewid, lvl.depth + 1 FROM lvl"
     " JOIN dep ON dep.uses = lvl.oid WHERE lvl.depth < 64)"
     " SELECT v.nspname, v.relname FROM v JOIN (SELECT oid, max(depth) AS depth FROM lvl GROUP BY oid) m ON m.oid = v.oid"
     " ORDER BY m.depth, 1, 2",
     "schema=0 name=1"},
    // One name per overload set. Aggregates, window functions and
    // procedures by prokind (proisagg is gone); functions
    // without arguments kept (their first argument type is null, which the
    // cstring test does not pass); every schema but the system ones, since
    // the names carry their schema (no search-path visibility test).
    // Aggregates after the functions (their state functions may be ours).
    {"functionNames",
     "SELECT n.nspname, p.proname FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace"
     " WHERE p.prorettype <> 'pg_catalog.cstring'::pg_catalog.regtype"
     " AND (p.pronargs = 0 OR p.proargtypes[?] <> 'pg_catalog.cstring'::pg_catalog.regtype)"
     " AND p.prokind IN ('f', 'a', 'p', 'w') AND n.nspname NOT IN ('pg_catalog', 'pg_toast', 'information_schema')"
     " GROUP BY 1, 2 ORDER BY pg_catalog.bool_or(p.prokind = 'a'), 1, 2", "schema=0 name=1"},
    {"sequenceNames",
     "SELECT n.nspname, c.relname FROM pg_catalog.pg_class c LEFT JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
     " WHERE c.relkind = 'S' AND c.relname !~ '^pg_'"
     // An identity column's own sequence is the column's.
     " AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend d WHERE d.classid = 'pg_catalog.pg_class'::pg_catalog.regclass"
     " AND d.objid = c.oid AND d.deptype = 'i')"
     " ORDER BY c.relname", "schema=0 name=1"},
    // One name per trigger: the table's schema, and "table.trigger" (a
    // trigger's name is its own within its table only). Internal and
    // constraint triggers left out by tgisinternal and tgconstraint, a
    // partition's copies of its parent's triggers by tgparentid.
    {"triggerNames",
     "SELECT n.nspname, c.relname || '.' || t.tgname FROM pg_catalog.pg_trigger t"
     " JOIN pg_catalog.pg_class c ON c.oid = t.tgrelid JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
     " WHERE c.relname !~ '^pg_' AND NOT t.tgisinternal AND t.tgconstraint = 0 AND t.tgparentid = 0"
     " ORDER BY 1, 2", "schema=0 name=1"},
    // Every schema but the system ones (no search-path visibility test);
    // sorted by name within a schema too.
    // The connection's own schemas: those of the search path that exist,
    // and the user's name (the schema "$user" of the search path names).
    {"ownSchemas", "SELECT pg_catalog.unnest(pg_catalog.current_schemas(false)) UNION SELECT current_user"},
    // Domains, and the enum and composite types (read as domains with their
    // own text), those first: a domain may stand on them.
    {"domainNames",
     "SELECT n.nspname AS Owner, t.typname AS Name FROM pg_catalog.pg_type t"
     " LEFT JOIN pg_catalog.pg_namespace n ON n.oid = t.typnamespace"
     " WHERE (t.typtype IN ('d', 'e') OR (t.typtype = 'c' AND EXISTS (SELECT 1 FROM pg_catalog.pg_class r"
     " WHERE r.oid = t.typrelid AND r.relkind = 'c')))"
     " AND n.nspname NOT IN ('pg_catalog', 'information_schema') ORDER BY t.typtype = 'd', 1, 2",
     "schema=0 name=1"},

    // Tables: columns, keys, indexes, checks, inheritance
    // The table by schema and name with its columns in one statement, a
    // row per column in number order: 0 name, 1 type, 2 not null, 3 has a
    // default, 4 default (pg_get_expr: adsrc is gone), 5 comment (by the
    // column's own number), 6 dimensions; then the table's 7 oid, 8 comment
    // and 9 owner (pg_get_userbyid: pg_user lists only roles that can log
    // in), 10 whether the table inherits, 11 whether the column is its own
    // (not only inherited), 12 identity ("a" always, "d" by default), 13
    // generated ("s" stored), 14 the options of an identity's sequence
    // that are not its defaults, 15 a partitioned table's key, 16 a
    // partition's bound. Dropped columns left out; a table without
    // columns gives one row with an empty name. Partitioned tables too.
    {"tableColumns",
     "SELECT a.attname AS vcAttribute, pg_catalog.format_type(a.atttypid, a.atttypmod) AS vcType,"
     " a.attnotnull AS bMandatory, a.atthasdef AS bHasDefault,"
     " pg_catalog.pg_get_expr(b.adbin, b.adrelid) AS txtDefault,"
     " pg_catalog.col_description(a.attrelid, a.attnum) AS colDescription, a.attndims AS array,"
     " c.oid AS pkTable, pg_catalog.obj_description(c.oid, 'pg_class') AS vcDesc,"
     " pg_catalog.pg_get_userbyid(c.relowner) AS vcOwner,"
     " EXISTS (SELECT 1 FROM pg_catalog.pg_inherits i WHERE i.inhrelid = c.oid) AS bInherits,"
     " a.attislocal AS bLocal, a.attidentity, a.attgenerated,"
     " (SELECT pg_catalog.concat_ws(' ', CASE WHEN s.seqstart <> 1 THEN 'START WITH ' || s.seqstart END,"
     " CASE WHEN s.seqincrement <> 1 THEN 'INCREMENT BY ' || s.seqincrement END,"
     " CASE WHEN s.seqmin <> CASE WHEN s.seqincrement > 0 THEN 1 ELSE -m.top - 1 END THEN 'MINVALUE ' || s.seqmin END,"
     " CASE WHEN s.seqmax <> CASE WHEN s.seqincrement > 0 THEN m.top ELSE -1 END THEN 'MAXVALUE ' || s.seqmax END,"
     " CASE WHEN s.seqcache <> 1 THEN 'CACHE ' || s.seqcache END, CASE WHEN s.seqcycle THEN 'CYCLE' END)"
     " FROM pg_catalog.pg_sequence s CROSS JOIN LATERAL (SELECT CASE s.seqtypid"
     " WHEN 'pg_catalog.int2'::pg_catalog.regtype THEN 32767 WHEN 'pg_catalog.int4'::pg_catalog.regtype THEN 2147483647"
     " ELSE 9223372036854775807 END AS top) m"
     " WHERE a.attidentity <> ''"
     " AND s.seqrelid = pg_catalog.pg_get_serial_sequence(pg_catalog.quote_ident(n.nspname) || '.'"
     " || pg_catalog.quote_ident(c.relname), a.attname)::pg_catalog.regclass),"
     " CASE WHEN c.relkind = 'p' THEN pg_catalog.pg_get_partkeydef(c.oid) END,"
     " CASE WHEN c.relispartition THEN pg_catalog.pg_get_expr(c.relpartbound, c.oid) END"
     " FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
     " LEFT JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped"
     " LEFT JOIN pg_catalog.pg_attrdef b ON b.adrelid = a.attrelid AND b.adnum = a.attnum"
     " WHERE c.relkind IN ('r', 'p') AND n.nspname = ? AND c.relname = ? ORDER BY a.attnum",
     "name=0 type=1 mandatory=2 default=4 comment=5 dimensions=6 tableId=7 tableComment=8 inherits=10 local=11"},
    // Its indexes with their key columns in one statement, a row per column
    // in index order: 0 oid, 1 name, 2 unique, 3 access method, 4 comment,
    // 5 column (null for an expression), 6 descending, 7 the server's
    // statement of the index, 8 whether only that statement says it all
    // (an expression or a WHERE), 9 and 10 the statements that add and
    // drop the exclusion constraint the index stands for, 11 whether it is
    // a partition's copy of its parent's index.
    {"tableIndexes",
     "SELECT a.oid AS pkIndex, a.relname AS vcIndex, b.indisunique AS bIsUnique, c.amname AS vcAccessMethod,"
     " pg_catalog.obj_description(a.oid, 'pg_class') AS vcDesc, t.attname AS vcAttribute,"
     " (b.indoption[k.position - 1] & 1) AS bDescending, pg_catalog.pg_get_indexdef(a.oid) AS txtDefinition,"
     " (b.indexprs IS NOT NULL OR b.indpred IS NOT NULL) AS bWhole,"
     " (SELECT pg_catalog.format('ALTER TABLE %s ADD CONSTRAINT %I %s;', x.conrelid::pg_catalog.regclass, x.conname,"
     " pg_catalog.pg_get_constraintdef(x.oid)) FROM pg_catalog.pg_constraint x"
     " WHERE x.conindid = a.oid AND x.contype = 'x' AND x.conrelid = b.indrelid),"
     " (SELECT pg_catalog.format('ALTER TABLE %s DROP CONSTRAINT %I;', x.conrelid::pg_catalog.regclass, x.conname)"
     " FROM pg_catalog.pg_constraint x WHERE x.conindid = a.oid AND x.contype = 'x' AND x.conrelid = b.indrelid),"
     " EXISTS (SELECT 1 FROM pg_catalog.pg_inherits h WHERE h.inhrelid = a.oid)"
     " FROM pg_catalog.pg_index b JOIN pg_catalog.pg_class a ON a.oid = b.indexrelid"
     " JOIN pg_catalog.pg_am c ON c.oid = a.relam"
     " CROSS JOIN LATERAL unnest(b.indkey::pg_catalog.int2[]) WITH ORDINALITY AS k(attnum, position)"
     " LEFT JOIN pg_catalog.pg_attribute t ON t.attrelid = b.indrelid AND t.attnum = k.attnum"
     " WHERE b.indrelid = CAST(? AS oid) AND k.position <= b.indnkeyatts ORDER BY a.relname, k.position",
     "index=0 name=1 unique=2 method=3 comment=4 column=5 descending=6 definition=7 extra=8"},
    // The primary key and the unique keys in one statement, a row per
    // column in key order, the primary key first: 0 index name, 1 column,
    // 2 primary. Only the indexes of key constraints: a unique index made
    // as an index stays one.
    {"tableKeys",
     "SELECT c.relname AS pk_name, t.attname AS vcAttribute, a.indisprimary"
     " FROM pg_catalog.pg_index a JOIN pg_catalog.pg_class c ON c.oid = a.indexrelid"
     " JOIN pg_catalog.pg_constraint r ON r.conindid = a.indexrelid AND r.conrelid = a.indrelid"
     " AND r.contype IN ('p', 'u')"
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
    // A partition by its oid: its statement (PARTITION OF its parent with
    // its bound, PARTITION BY where it is partitioned itself), then its own
    // indexes and constraints (none that its parent's copies gave it).
    {"partitionDefinition",
     "SELECT pg_catalog.format('CREATE TABLE %s PARTITION OF %s %s%s;', c.oid::pg_catalog.regclass,"
     " h.inhparent::pg_catalog.regclass, pg_catalog.pg_get_expr(c.relpartbound, c.oid),"
     " CASE WHEN c.relkind = 'p' THEN ' PARTITION BY ' || pg_catalog.pg_get_partkeydef(c.oid) ELSE '' END)"
     " || COALESCE(chr(10) || (SELECT pg_catalog.string_agg(pg_catalog.pg_get_indexdef(i.indexrelid) || ';', chr(10)"
     " ORDER BY i.indexrelid) FROM pg_catalog.pg_index i WHERE i.indrelid = c.oid"
     " AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_inherits x WHERE x.inhrelid = i.indexrelid)"
     " AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_constraint k WHERE k.conindid = i.indexrelid)), '')"
     " || COALESCE(chr(10) || (SELECT pg_catalog.string_agg(pg_catalog.format('ALTER TABLE %s ADD CONSTRAINT %I %s;',"
     " c.oid::pg_catalog.regclass, k.conname, pg_catalog.pg_get_constraintdef(k.oid)), chr(10) ORDER BY k.conname)"
     " FROM pg_catalog.pg_constraint k WHERE k.conrelid = c.oid AND k.conislocal AND k.conparentid = 0"
     " AND k.contype IN ('c', 'p', 'u', 'x')), '')"
     " FROM pg_catalog.pg_class c JOIN pg_catalog.pg_inherits h ON h.inhrelid = c.oid"
     " WHERE c.oid = CAST(? AS pg_catalog.oid)"},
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
    {"references", PG_REFERENCES " AND c.relname = ? ORDER BY con.conname, k.position", PG_REFERENCE_FIELDS},
    // The same for every table of a schema, a table's rows together
    // (column 4 its name).
    {"schemaReferences", PG_REFERENCES " ORDER BY c.relname, con.conname, k.position", PG_REFERENCE_FIELDS},

    // Domains
    // Columns: type, default, mandatory, check, the check's name. The
    // schema is named, so the domain need not be visible on the search
    // path; only check constraints join, one row per check in name order
    // (the reader takes the first).
    {"domainDefinition",
     "SELECT pg_catalog.format_type(t.typbasetype, t.typtypmod) AS Type, t.typdefault AS Default,"
     " t.typnotnull AS Mandatory, pg_catalog.pg_get_constraintdef(r.oid, true) AS Check, r.conname"
     " FROM pg_catalog.pg_type t"
     " JOIN pg_catalog.pg_namespace n ON n.oid = t.typnamespace"
     " LEFT JOIN pg_catalog.pg_constraint r ON r.contypid = t.oid AND r.contype = 'c'"
     " WHERE t.typtype = 'd' AND n.nspname = ? AND t.typname = ?"
     " ORDER BY r.conname"},
    // The enum and composite types: 0 typtype, 1 the labels or the
    // attributes as the statement lists them.
    {"typeDefinition",
     "SELECT t.typtype, CASE t.typtype"
     " WHEN 'e' THEN (SELECT pg_catalog.string_agg(pg_catalog.quote_literal(e.enumlabel), ', ' ORDER BY e.enumsortorder)"
     " FROM pg_catalog.pg_enum e WHERE e.enumtypid = t.oid)"
     " WHEN 'c' THEN (SELECT pg_catalog.string_agg(pg_catalog.quote_ident(a.attname) || ' '"
     " || pg_catalog.format_type(a.atttypid, a.atttypmod), ', ' ORDER BY a.attnum) FROM pg_catalog.pg_attribute a"
     " WHERE a.attrelid = t.typrelid AND a.attnum > 0 AND NOT a.attisdropped) END,"
     " pg_catalog.obj_description(t.oid, 'pg_type')"
     " FROM pg_catalog.pg_type t JOIN pg_catalog.pg_namespace n ON n.oid = t.typnamespace"
     " WHERE n.nspname = ? AND t.typname = ?"},

    // Functions and triggers
    // Columns: 0 result (TABLE (...) and SETOF too), 1 arguments with
    // their names, modes and defaults, 2 language, 3 source, 4 comment,
    // 5 volatility, 6 strict, 7 security definer, 8 kind, 9 the server's
    // statement of a procedure or of a function with a standard body, 10 oid, 11 leakproof, 12 parallel, 13 the settings
    // (one per line), 14 the arguments that name it, 15 its COST and 16
    // its ROWS where they are not the defaults (COST 1 for C and internal
    // functions, 100 for the others; ROWS 1000 for a set).
    // Aggregates, window functions and procedures are told by prokind;
    // a function without arguments is read (proargtypes[0] is null there);
    // the owner is not joined (roles that cannot log in own functions too);
    // the schema is named, so visibility is not asked. Of overloads the one
    // with the fewest arguments comes first.
    {"functionDefinition",
     "SELECT pg_catalog.pg_get_function_result(p.oid),"
     " pg_catalog.pg_get_function_arguments(p.oid), l.lanname, p.prosrc,"
     " pg_catalog.obj_description(p.oid, 'pg_proc'), p.provolatile, p.proisstrict, p.prosecdef, p.prokind,"
     " CASE WHEN p.prokind = 'p' OR p.prosqlbody IS NOT NULL THEN pg_catalog.pg_get_functiondef(p.oid) END,"
     " p.oid, p.proleakproof,"
     " p.proparallel, pg_catalog.array_to_string(p.proconfig, chr(10)),"
     " pg_catalog.pg_get_function_identity_arguments(p.oid),"
     " CASE WHEN p.procost <> CASE WHEN l.lanname IN ('c', 'internal') THEN 1 ELSE 100 END THEN p.procost END,"
     " CASE WHEN p.proretset AND p.prorows <> 1000 THEN p.prorows END"
     " FROM pg_catalog.pg_proc p"
     " JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace"
     " LEFT JOIN pg_catalog.pg_language l ON l.oid = p.prolang"
     " WHERE p.prokind IN ('f', 'a', 'p', 'w')"
     " AND p.prorettype <> 'pg_catalog.cstring'::pg_catalog.regtype"
     " AND (p.pronargs = 0 OR p.proargtypes[0] <> 'pg_catalog.cstring'::pg_catalog.regtype)"
     " AND n.nspname = ? AND p.proname = ?"
     " ORDER BY p.pronargs, p.oid"},
    // An aggregate by its oid: 0 kind ("n" normal), 1 state function, 2
    // state type, 3 final function, 4 initial value, 5 combine function,
    // 6 sort operator, 7 whether it has what the reader does not write
    // (moving-aggregate functions, serialisation, extra final arguments).
    {"aggregateDefinition",
     "SELECT a.aggkind, a.aggtransfn::pg_catalog.regproc::text, pg_catalog.format_type(a.aggtranstype, NULL),"
     " CASE WHEN a.aggfinalfn <> 0 THEN a.aggfinalfn::pg_catalog.regproc::text END, a.agginitval,"
     " CASE WHEN a.aggcombinefn <> 0 THEN a.aggcombinefn::pg_catalog.regproc::text END,"
     " (SELECT o.oprname FROM pg_catalog.pg_operator o WHERE o.oid = a.aggsortop),"
     " (a.aggmtransfn <> 0 OR a.aggserialfn <> 0 OR a.aggfinalextra OR a.aggtransspace <> 0)"
     " FROM pg_catalog.pg_aggregate a WHERE a.aggfnoid = CAST(? AS pg_catalog.oid)"},
    // A trigger by its table's schema and "table.trigger": 0 name, 1 table,
    // 2 its schema, 3 the server's statement of the trigger (timing,
    // events with their columns, transition tables, WHEN, the function
    // with its arguments), 4 its state ("O" enabled, "D" disabled, "R"
    // replica, "A" always). Internal and constraint triggers are left out.
    {"triggerDefinition",
     "SELECT t.tgname, c.relname, cn.nspname, pg_catalog.pg_get_triggerdef(t.oid, false), t.tgenabled"
     " FROM pg_catalog.pg_trigger t"
     " JOIN pg_catalog.pg_class c ON c.oid = t.tgrelid"
     " JOIN pg_catalog.pg_namespace cn ON cn.oid = c.relnamespace"
     " WHERE cn.nspname = ? AND c.relname || '.' || t.tgname = ?"
     " AND NOT t.tgisinternal AND t.tgconstraint = 0"},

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
    // start (where the relation had its last value), 6 nothing; 8 its
    // type, 9-11 the schema, table and column that own it.
    {"sequenceOptions",
     "SELECT s.seqrelid, s.seqstart, s.seqincrement, s.seqmax, s.seqmin, s.seqcache, NULL, s.seqcycle,"
     " pg_catalog.format_type(s.seqtypid, NULL), o.nspname, o.relname, o.attname"
     " FROM pg_catalog.pg_sequence s"
     " LEFT JOIN LATERAL (SELECT tn.nspname, tc.relname, ta.attname FROM pg_catalog.pg_depend d"
     " JOIN pg_catalog.pg_class tc ON tc.oid = d.refobjid JOIN pg_catalog.pg_namespace tn ON tn.oid = tc.relnamespace"
     " JOIN pg_catalog.pg_attribute ta ON ta.attrelid = tc.oid AND ta.attnum = d.refobjsubid"
     " WHERE d.classid = 'pg_catalog.pg_class'::pg_catalog.regclass AND d.objid = s.seqrelid"
     " AND d.refclassid = 'pg_catalog.pg_class'::pg_catalog.regclass AND d.deptype = 'a' AND d.refobjsubid > 0"
     " LIMIT 1) o ON true"
     " WHERE s.seqrelid = CAST(? AS pg_catalog.oid)"},

    // Views
    // Columns: definition, comment, kind ("m" a materialized view), a
    // materialized view's indexes (statements, one per line), the view's
    // options ("check_option=local, security_barrier=true"). The view's
    // schema is matched too (a view of the same name in another schema is
    // another view).
    {"viewDefinition",
     "SELECT pg_catalog.pg_get_viewdef(c.oid), pg_catalog.obj_description(c.oid, 'pg_class'), c.relkind,"
     " (SELECT pg_catalog.string_agg(pg_catalog.pg_get_indexdef(i.indexrelid) || ';', chr(10) ORDER BY i.indexrelid)"
     " FROM pg_catalog.pg_index i WHERE i.indrelid = c.oid), pg_catalog.array_to_string(c.reloptions, ', ')"
     " FROM pg_catalog.pg_class c"
     " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
     " WHERE c.relkind IN ('v', 'm') AND n.nspname = ? AND c.relname = ?"},

    // What the model has no kind for, in a schema: 0 the section it would
    // stand in, 1 the kind, 2 the name, 3 why. Rules (a view's own rule
    // aside), range types, foreign tables, row security policies,
    // extensions, constraint triggers; unlogged tables, storage
    // parameters, column collations and storage; operators, their classes and
    // families, casts, collations, text search objects, extended
    // statistics, event triggers and publications (an extension's own
    // objects left out: the extension is the one reported); tablespaces,
    // privileges and owners.
    {"notRead",
     "SELECT 'Table', 'rule', n.nspname || '.' || c.relname || '.' || r.rulename,"
     " 'the model has no kind for rules' FROM pg_catalog.pg_rewrite r"
     " JOIN pg_catalog.pg_class c ON c.oid = r.ev_class JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
     " WHERE n.nspname = ? AND r.rulename <> '_RETURN'"
     " UNION ALL SELECT 'Domain', 'range type', n.nspname || '.' || t.typname, 'the model has no kind for range types'"
     " FROM pg_catalog.pg_type t JOIN pg_catalog.pg_namespace n ON n.oid = t.typnamespace"
     " WHERE n.nspname = ? AND t.typtype = 'r'"
     " UNION ALL SELECT 'Table', 'foreign table', n.nspname || '.' || c.relname, 'the model has no kind for foreign tables'"
     " FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
     " WHERE n.nspname = ? AND c.relkind = 'f'"
     " UNION ALL SELECT 'Table', 'policy', n.nspname || '.' || c.relname || '.' || p.polname,"
     " 'the model has no kind for row security policies' FROM pg_catalog.pg_policy p"
     " JOIN pg_catalog.pg_class c ON c.oid = p.polrelid JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
     " WHERE n.nspname = ?"
     " UNION ALL SELECT 'Domain', 'extension', x.extname, 'the model has no kind for extensions'"
     " FROM pg_catalog.pg_extension x JOIN pg_catalog.pg_namespace n ON n.oid = x.extnamespace"
     " WHERE n.nspname = ? AND x.extname <> 'plpgsql'"
     " UNION ALL SELECT 'Trigger', 'constraint trigger', n.nspname || '.' || c.relname || '.' || t.tgname,"
     " 'the model has no kind for constraint triggers' FROM pg_catalog.pg_trigger t"
     " JOIN pg_catalog.pg_constraint k ON k.oid = t.tgconstraint AND k.contype = 't'"
     " JOIN pg_catalog.pg_class c ON c.oid = t.tgrelid JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
     " WHERE n.nspname = ?"
     // What a table, index or column is besides what the model holds:
     // UNLOGGED, storage parameters, a collation that is not its type's, a
     // storage or compression that is not the default.
     " UNION ALL SELECT 'Table', 'unlogged table', n.nspname || '.' || c.relname,"
     " 'the model has no unlogged tables; read as a logged table' FROM pg_catalog.pg_class c"
     " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
     " WHERE n.nspname = ? AND c.relkind IN ('r', 'p') AND c.relpersistence = 'u'"
     " UNION ALL SELECT 'Table', 'storage parameters', n.nspname || '.' || c.relname,"
     " 'the model has no storage parameters: ' || pg_catalog.array_to_string(c.reloptions, ', ')"
     " FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
     " WHERE n.nspname = ? AND c.relkind IN ('r', 'p', 'm', 'i') AND c.reloptions IS NOT NULL"
     " UNION ALL SELECT 'Table', 'column collation', n.nspname || '.' || c.relname || '.' || a.attname,"
     " 'the model has no column collations: COLLATE ' || pg_catalog.quote_ident(l.collname)"
     " FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid"
     " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace JOIN pg_catalog.pg_type t ON t.oid = a.atttypid"
     " JOIN pg_catalog.pg_collation l ON l.oid = a.attcollation"
     " WHERE n.nspname = ? AND c.relkind IN ('r', 'p') AND a.attnum > 0 AND NOT a.attisdropped"
     " AND a.attcollation <> t.typcollation AND a.attislocal"
     " UNION ALL SELECT 'Table', 'column storage', n.nspname || '.' || c.relname || '.' || a.attname,"
     " 'the model has no column storage: ' || pg_catalog.concat_ws(' ', CASE WHEN a.attstorage <> t.typstorage"
     " THEN 'STORAGE ' || CASE a.attstorage WHEN 'p' THEN 'PLAIN' WHEN 'e' THEN 'EXTERNAL' WHEN 'm' THEN 'MAIN'"
     " ELSE 'EXTENDED' END END, CASE WHEN a.attcompression <> '' THEN 'COMPRESSION ' || CASE a.attcompression"
     " WHEN 'p' THEN 'pglz' WHEN 'l' THEN 'lz4' END END)"
     " FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid"
     " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace JOIN pg_catalog.pg_type t ON t.oid = a.atttypid"
     " WHERE n.nspname = ? AND c.relkind IN ('r', 'p') AND a.attnum > 0 AND NOT a.attisdropped AND a.attislocal"
     " AND (a.attstorage <> t.typstorage OR a.attcompression <> '')"
     // Objects an extension made are left out (the extension is reported).
     " UNION ALL SELECT s.section, s.kind, s.name, s.why FROM ("
     "SELECT 'Function' AS section, 'operator' AS kind, n.nspname || '.' || o.oprname || '('"
     " || CASE WHEN o.oprleft = 0 THEN 'NONE' ELSE pg_catalog.format_type(o.oprleft, NULL) END || ', '"
     " || pg_catalog.format_type(o.oprright, NULL) || ')' AS name, 'the model has no kind for operators' AS why,"
     " 'pg_catalog.pg_operator'::pg_catalog.regclass AS classid, o.oid AS objid"
     " FROM pg_catalog.pg_operator o JOIN pg_catalog.pg_namespace n ON n.oid = o.oprnamespace WHERE n.nspname = ?"
     " UNION ALL SELECT 'Function', 'operator class', n.nspname || '.' || o.opcname || ' USING ' || m.amname,"
     " 'the model has no kind for operator classes', 'pg_catalog.pg_opclass'::pg_catalog.regclass, o.oid"
     " FROM pg_catalog.pg_opclass o JOIN pg_catalog.pg_am m ON m.oid = o.opcmethod"
     " JOIN pg_catalog.pg_namespace n ON n.oid = o.opcnamespace WHERE n.nspname = ?"
     " UNION ALL SELECT 'Function', 'operator family', n.nspname || '.' || o.opfname || ' USING ' || m.amname,"
     " 'the model has no kind for operator families', 'pg_catalog.pg_opfamily'::pg_catalog.regclass, o.oid"
     " FROM pg_catalog.pg_opfamily o JOIN pg_catalog.pg_am m ON m.oid = o.opfmethod"
     " JOIN pg_catalog.pg_namespace n ON n.oid = o.opfnamespace WHERE n.nspname = ?"
     // A family made with its class of the same name is the class's.
     " AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_opclass c WHERE c.opcfamily = o.oid AND c.opcname = o.opfname)"
     // A cast is the schema's where its types or its function are.
     " UNION ALL SELECT 'Function', 'cast', '(' || pg_catalog.format_type(k.castsource, NULL) || ' AS '"
     " || pg_catalog.format_type(k.casttarget, NULL) || ')', 'the model has no kind for casts',"
     " 'pg_catalog.pg_cast'::pg_catalog.regclass, k.oid FROM pg_catalog.pg_cast k"
     " WHERE EXISTS (SELECT 1 FROM pg_catalog.pg_namespace n WHERE n.nspname = ? AND n.oid IN ("
     "SELECT t.typnamespace FROM pg_catalog.pg_type t WHERE t.oid IN (k.castsource, k.casttarget)"
     " UNION SELECT p.pronamespace FROM pg_catalog.pg_proc p WHERE p.oid = k.castfunc))"
     " UNION ALL SELECT 'Domain', 'collation', n.nspname || '.' || o.collname,"
     " 'the model has no kind for collations', 'pg_catalog.pg_collation'::pg_catalog.regclass, o.oid"
     " FROM pg_catalog.pg_collation o JOIN pg_catalog.pg_namespace n ON n.oid = o.collnamespace WHERE n.nspname = ?"
     " UNION ALL SELECT 'Domain', 'text search configuration', n.nspname || '.' || o.cfgname,"
     " 'the model has no kind for text search configurations', 'pg_catalog.pg_ts_config'::pg_catalog.regclass, o.oid"
     " FROM pg_catalog.pg_ts_config o JOIN pg_catalog.pg_namespace n ON n.oid = o.cfgnamespace WHERE n.nspname = ?"
     " UNION ALL SELECT 'Domain', 'text search dictionary', n.nspname || '.' || o.dictname,"
     " 'the model has no kind for text search dictionaries', 'pg_catalog.pg_ts_dict'::pg_catalog.regclass, o.oid"
     " FROM pg_catalog.pg_ts_dict o JOIN pg_catalog.pg_namespace n ON n.oid = o.dictnamespace WHERE n.nspname = ?"
     " UNION ALL SELECT 'Domain', 'text search parser', n.nspname || '.' || o.prsname,"
     " 'the model has no kind for text search parsers', 'pg_catalog.pg_ts_parser'::pg_catalog.regclass, o.oid"
     " FROM pg_catalog.pg_ts_parser o JOIN pg_catalog.pg_namespace n ON n.oid = o.prsnamespace WHERE n.nspname = ?"
     " UNION ALL SELECT 'Domain', 'text search template', n.nspname || '.' || o.tmplname,"
     " 'the model has no kind for text search templates', 'pg_catalog.pg_ts_template'::pg_catalog.regclass, o.oid"
     " FROM pg_catalog.pg_ts_template o JOIN pg_catalog.pg_namespace n ON n.oid = o.tmplnamespace WHERE n.nspname = ?"
     " UNION ALL SELECT 'Table', 'statistics', n.nspname || '.' || o.stxname,"
     " 'the model has no kind for extended statistics', 'pg_catalog.pg_statistic_ext'::pg_catalog.regclass, o.oid"
     " FROM pg_catalog.pg_statistic_ext o JOIN pg_catalog.pg_namespace n ON n.oid = o.stxnamespace WHERE n.nspname = ?"
     // An event trigger is its function's schema's; a publication is each
     // schema's whose tables it publishes (FOR ALL TABLES too).
     " UNION ALL SELECT 'Trigger', 'event trigger', v.evtname, 'the model has no kind for event triggers',"
     " 'pg_catalog.pg_event_trigger'::pg_catalog.regclass, v.oid FROM pg_catalog.pg_event_trigger v"
     " JOIN pg_catalog.pg_proc p ON p.oid = v.evtfoid JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace"
     " WHERE n.nspname = ?"
     " UNION ALL SELECT 'Table', 'publication', b.pubname, 'the model has no kind for publications',"
     " 'pg_catalog.pg_publication'::pg_catalog.regclass, b.oid FROM pg_catalog.pg_publication b"
     " WHERE EXISTS (SELECT 1 FROM pg_catalog.pg_publication_tables t WHERE t.pubname = b.pubname AND t.schemaname = ?)"
     ") s WHERE NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend e WHERE e.classid = s.classid AND e.objid = s.objid"
     " AND e.deptype = 'e')"
     // A table, index or materialized view in a tablespace of its own.
     " UNION ALL SELECT 'Table', 'tablespace of ' || CASE WHEN c.relkind IN ('i', 'I') THEN 'index'"
     " WHEN c.relkind = 'm' THEN 'materialized view' ELSE 'table' END, n.nspname || '.' || c.relname,"
     " 'the model has no tablespaces: TABLESPACE ' || pg_catalog.quote_ident(s.spcname)"
     " FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
     " JOIN pg_catalog.pg_tablespace s ON s.oid = c.reltablespace"
     " WHERE n.nspname = ? AND c.relkind IN ('r', 'p', 'm', 'i', 'I')"
     // The schema's default privileges, one per role, kind, grantee and
     // grant option.
     " UNION ALL SELECT 'Table', 'default privileges', 'FOR ROLE '"
     " || pg_catalog.quote_ident(pg_catalog.pg_get_userbyid(d.defaclrole)) || ' IN SCHEMA ' || n.nspname"
     " || ' GRANT ' || pg_catalog.string_agg(x.privilege_type, ', ' ORDER BY x.privilege_type) || ' ON '"
     " || CASE d.defaclobjtype WHEN 'r' THEN 'TABLES' WHEN 'S' THEN 'SEQUENCES' WHEN 'f' THEN 'FUNCTIONS'"
     " WHEN 'T' THEN 'TYPES' ELSE 'SCHEMAS' END || ' TO ' || CASE WHEN x.grantee = 0 THEN 'PUBLIC'"
     " ELSE pg_catalog.quote_ident(pg_catalog.pg_get_userbyid(x.grantee)) END"
     " || CASE WHEN x.is_grantable THEN ' WITH GRANT OPTION' ELSE '' END, 'the model has no privileges'"
     " FROM pg_catalog.pg_default_acl d JOIN pg_catalog.pg_namespace n ON n.oid = d.defaclnamespace"
     " CROSS JOIN LATERAL pg_catalog.aclexplode(d.defaclacl) x WHERE n.nspname = ?"
     " GROUP BY d.defaclrole, n.nspname, d.defaclobjtype, x.grantee, x.is_grantable"
     // Privileges and owners of the schema and of its relations, routines
     // and types (an extension's left out): a grant per object, grantee and
     // grant option that its initial privileges (initdb's, else the
     // owner's defaults) lack; a revoke per object and grantee of what they
     // have and it lost; a grant per column and grantee; an owner that is
     // not the reading user (nor, for the public schema, the database's
     // owner). An identity column's sequence is the column's.
     " UNION ALL SELECT g.section, g.kind, g.name, g.why FROM (WITH o AS ("
     "SELECT CASE WHEN c.relkind IN ('v', 'm') THEN 'View' WHEN c.relkind = 'S' THEN 'Sequence' ELSE 'Table' END"
     " AS section, CASE c.relkind WHEN 'v' THEN 'view' WHEN 'm' THEN 'materialized view' WHEN 'S' THEN 'sequence'"
     " ELSE 'table' END AS label, CASE WHEN c.relkind = 'S' THEN 'SEQUENCE' ELSE 'TABLE' END AS what,"
     " n.nspname || '.' || c.relname AS name, c.relacl AS acl, coalesce(i.initprivs, pg_catalog.acldefault("
     "CASE WHEN c.relkind = 'S' THEN 's' ELSE 'r' END::\"char\", c.relowner)) AS init, c.relowner AS owner,"
     " 'pg_catalog.pg_class'::pg_catalog.regclass AS classid, c.oid AS objid, c.relkind = 'S' AND EXISTS ("
     "SELECT 1 FROM pg_catalog.pg_depend d WHERE d.classid = 'pg_catalog.pg_class'::pg_catalog.regclass"
     " AND d.objid = c.oid AND d.deptype = 'i') AS part"
     " FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
     " LEFT JOIN pg_catalog.pg_init_privs i ON i.classoid = 'pg_catalog.pg_class'::pg_catalog.regclass"
     " AND i.objoid = c.oid AND i.objsubid = 0"
     " WHERE n.nspname = ? AND c.relkind IN ('r', 'p', 'v', 'm', 'S')"
     " UNION ALL SELECT 'Function', CASE p.prokind WHEN 'p' THEN 'procedure' WHEN 'a' THEN 'aggregate'"
     " ELSE 'function' END, CASE WHEN p.prokind = 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END,"
     " n.nspname || '.' || p.proname || '(' || pg_catalog.pg_get_function_identity_arguments(p.oid) || ')',"
     " p.proacl, coalesce(i.initprivs, pg_catalog.acldefault('f'::\"char\", p.proowner)), p.proowner,"
     " 'pg_catalog.pg_proc'::pg_catalog.regclass, p.oid, false"
     " FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace"
     " LEFT JOIN pg_catalog.pg_init_privs i ON i.classoid = 'pg_catalog.pg_proc'::pg_catalog.regclass"
     " AND i.objoid = p.oid AND i.objsubid = 0"
     " WHERE n.nspname = ?"
     " UNION ALL SELECT 'Domain', CASE t.typtype WHEN 'd' THEN 'domain' ELSE 'type' END,"
     " CASE t.typtype WHEN 'd' THEN 'DOMAIN' ELSE 'TYPE' END, n.nspname || '.' || t.typname, t.typacl,"
     " coalesce(i.initprivs, pg_catalog.acldefault('T'::\"char\", t.typowner)), t.typowner,"
     " 'pg_catalog.pg_type'::pg_catalog.regclass, t.oid, false"
     " FROM pg_catalog.pg_type t JOIN pg_catalog.pg_namespace n ON n.oid = t.typnamespace"
     " LEFT JOIN pg_catalog.pg_init_privs i ON i.classoid = 'pg_catalog.pg_type'::pg_catalog.regclass"
     " AND i.objoid = t.oid AND i.objsubid = 0"
     " WHERE n.nspname = ? AND (t.typtype IN ('d', 'e') OR t.typtype = 'c' AND EXISTS ("
     "SELECT 1 FROM pg_catalog.pg_class r WHERE r.oid = t.typrelid AND r.relkind = 'c'))"
     " UNION ALL SELECT 'Table', 'schema', 'SCHEMA', n.nspname, n.nspacl,"
     " coalesce(i.initprivs, pg_catalog.acldefault('n'::\"char\", n.nspowner)), n.nspowner,"
     " 'pg_catalog.pg_namespace'::pg_catalog.regclass, n.oid, false FROM pg_catalog.pg_namespace n"
     " LEFT JOIN pg_catalog.pg_init_privs i ON i.classoid = 'pg_catalog.pg_namespace'::pg_catalog.regclass"
     " AND i.objoid = n.oid AND i.objsubid = 0"
     " WHERE n.nspname = ?"
     "), kept AS (SELECT * FROM o WHERE NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend e"
     " WHERE e.classid = o.classid AND e.objid = o.objid AND e.deptype = 'e')"
     "), added AS (SELECT k.section, k.what, k.name, x.grantee, x.privilege_type AS privilege,"
     " x.is_grantable AS grantable FROM kept k CROSS JOIN LATERAL pg_catalog.aclexplode(k.acl) x"
     " WHERE NOT EXISTS (SELECT 1 FROM pg_catalog.aclexplode(k.init) y WHERE y.grantee = x.grantee"
     " AND y.privilege_type = x.privilege_type AND y.is_grantable = x.is_grantable)"
     "), taken AS (SELECT k.section, k.what, k.name, y.grantee, y.privilege_type AS privilege"
     " FROM kept k CROSS JOIN LATERAL pg_catalog.aclexplode(k.init) y"
     " WHERE k.acl IS NOT NULL AND NOT EXISTS (SELECT 1 FROM pg_catalog.aclexplode(k.acl) x"
     " WHERE x.grantee = y.grantee AND x.privilege_type = y.privilege_type)"
     "), columns AS (SELECT CASE WHEN c.relkind IN ('v', 'm') THEN 'View' ELSE 'Table' END AS section,"
     " n.nspname || '.' || c.relname AS name, a.attname, x.grantee, x.privilege_type AS privilege,"
     " x.is_grantable AS grantable FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid"
     " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace CROSS JOIN LATERAL pg_catalog.aclexplode(a.attacl) x"
     " WHERE n.nspname = ? AND c.relkind IN ('r', 'p', 'v', 'm') AND a.attnum > 0 AND NOT a.attisdropped"
     " AND a.attacl IS NOT NULL"
     ") SELECT a.section, 'grant' AS kind, pg_catalog.string_agg(a.privilege, ', ' ORDER BY a.privilege)"
     " || ' ON ' || a.what || ' ' || a.name || ' TO ' || CASE WHEN a.grantee = 0 THEN 'PUBLIC'"
     " ELSE pg_catalog.quote_ident(pg_catalog.pg_get_userbyid(a.grantee)) END"
     " || CASE WHEN a.grantable THEN ' WITH GRANT OPTION' ELSE '' END AS name, 'the model has no privileges' AS why"
     " FROM added a GROUP BY a.section, a.what, a.name, a.grantee, a.grantable"
     " UNION ALL SELECT c.section, 'grant', pg_catalog.string_agg(c.privilege || ' (' || pg_catalog.quote_ident(c.attname)"
     " || ')', ', ' ORDER BY c.privilege) || ' ON TABLE ' || c.name || ' TO ' || CASE WHEN c.grantee = 0"
     " THEN 'PUBLIC' ELSE pg_catalog.quote_ident(pg_catalog.pg_get_userbyid(c.grantee)) END"
     " || CASE WHEN c.grantable THEN ' WITH GRANT OPTION' ELSE '' END, 'the model has no privileges'"
     " FROM columns c GROUP BY c.section, c.name, c.attname, c.grantee, c.grantable"
     " UNION ALL SELECT t.section, 'revoke', pg_catalog.string_agg(t.privilege, ', ' ORDER BY t.privilege)"
     " || ' ON ' || t.what || ' ' || t.name || ' FROM ' || CASE WHEN t.grantee = 0 THEN 'PUBLIC'"
     " ELSE pg_catalog.quote_ident(pg_catalog.pg_get_userbyid(t.grantee)) END,"
     " 'the model has no privileges; the script''s object keeps the default ones'"
     " FROM taken t GROUP BY t.section, t.what, t.name, t.grantee"
     " UNION ALL SELECT k.section, 'owner of ' || k.label, k.name,"
     " 'the script''s objects are owned by whoever runs it; this one is owned by '"
     " || pg_catalog.quote_ident(pg_catalog.pg_get_userbyid(k.owner)) FROM kept k"
     " WHERE NOT k.part AND pg_catalog.pg_get_userbyid(k.owner) NOT IN (current_user, 'pg_database_owner')"
     ") g"
     " ORDER BY 1, 2, 3"},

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
