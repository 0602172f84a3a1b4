// The MySQL and MariaDB catalogue statements: information_schema for
// servers of major version 5 or more, SHOW statements for older ones. The
// column maps name the result columns the readers read.
#include "MYCatalog.h"

#include <iterator>

namespace {

const PMCatalogStatement myCatalogStatements[] = {
    // Name lists: 0 schema, 1 name (the older table list: 0 name).
    {"tableNames", "SELECT table_schema, table_name FROM information_schema.tables"
                   " WHERE table_type IN ('BASE TABLE','SYSTEM VERSIONED') ORDER BY 1,2",
     "schema=0 name=1"},
    {"tableNamesCompat", "SHOW TABLES",
     "name=0"},
    {"viewNames", "SELECT table_schema, table_name FROM information_schema.tables"
                  " WHERE table_type='VIEW' ORDER BY 1,2",
     "schema=0 name=1"},
    {"procedureNames", "SELECT routine_schema, specific_name FROM information_schema.routines"
                       " WHERE routine_type='PROCEDURE' ORDER BY 1,2",
     "schema=0 name=1"},
    {"functionNames", "SELECT routine_schema, specific_name FROM information_schema.routines"
                      " WHERE routine_type='FUNCTION' ORDER BY 1,2",
     "schema=0 name=1"},
    {"triggerNames", "SELECT trigger_schema, trigger_name FROM information_schema.triggers ORDER BY 1,2",
     "schema=0 name=1"},
    // The connection's current database (null without one).
    {"ownSchemas", "SELECT DATABASE()", "name=0"},

    // Table status: 0 engine, 1 row format, 2 average row length,
    // 3 auto increment, 4 create options, 5 comment, 6 collation, 7 type
    // ("SYSTEM VERSIONED" a table with its history). The older
    // form takes a LIKE pattern as a string literal (columns 1, 3, 5, 10,
    // 16, 17; 14 the collation where there are 18).
    {"tableStatus", "SELECT engine, row_format, avg_row_length, auto_increment, create_options, table_comment,"
                    " table_collation, table_type"
                    " FROM information_schema.tables WHERE table_schema = ? AND table_name = ?"},
    {"tableStatusCompat", "SHOW TABLE STATUS LIKE %1"},

    // Columns, in SHOW COLUMNS' order: 0 name, 1 type, 2 nullable,
    // 3 key, 4 default, 5 extra; then 6 character set, 7 collation,
    // 8 comment.
    {"columns", "SELECT column_name, column_type, is_nullable, column_key, column_default, extra,"
                " character_set_name, collation_name, column_comment"
                " FROM information_schema.columns WHERE table_schema = ? AND table_name = ?"
                " ORDER BY ordinal_position",
     "name=0 type=1 nullable=2 key=3 default=4 extra=5 comment=8?"},
    {"columnsCompat", "SHOW COLUMNS FROM %1",
     "name=0 type=1 nullable=2 key=3 default=4 extra=5"},

    // Index columns, in SHOW INDEX's order: 1 non unique, 2 index name,
    // 4 column, 7 prefix length, 10 index type (older servers: 9); 11
    // whether the column is in descending order (kept by MariaDB 10.8
    // and MySQL 8 on).
    {"indexes", "SELECT table_name, non_unique, index_name, seq_in_index, column_name, collation, cardinality,"
                " sub_part, packed, nullable, index_type, collation = 'D'"
                " FROM information_schema.statistics WHERE table_schema = ? AND table_name = ?"
                " ORDER BY index_name <> 'PRIMARY', index_name, seq_in_index",
     "nonUnique=1 name=2 column=4 prefix=7 method=10 descending=11?"},
    {"indexesCompat", "SHOW INDEX FROM %1",
     "nonUnique=1 name=2 column=4 prefix=7 method=10?"},

    // Primary and unique keys: 0 constraint, 1 column, 2 whether primary.
    // information_schema.key_column_usage alone (a join with
    // table_constraints makes the server read every table's entries):
    // its rows without a parent are the primary key, named PRIMARY, and
    // the unique keys.
    {"keys", "SELECT constraint_name, column_name,"
             " CASE WHEN constraint_name = 'PRIMARY' THEN 1 ELSE 0 END"
             " FROM information_schema.key_column_usage"
             " WHERE table_schema = ? AND table_name = ? AND referenced_table_name IS NULL"
             " ORDER BY constraint_name <> 'PRIMARY', constraint_name, ordinal_position",
     "name=0 column=1 primary=2"},

    // Foreign keys of one table, a row per column pair in key order:
    // 0 constraint, 1 child column, 2 parent schema, 3 parent table,
    // 4 parent column.
    {"foreignKeys", "SELECT constraint_name, column_name, referenced_table_schema, referenced_table_name,"
                    " referenced_column_name"
                    " FROM information_schema.key_column_usage"
                    " WHERE table_schema = ? AND table_name = ? AND referenced_table_name IS NOT NULL"
                    " ORDER BY constraint_name, ordinal_position",
     "name=0 column=1 parentSchema=2 parentTable=3 parentColumn=4"},
    // The same for every table of a schema, a table's rows together: 5 the
    // table.
    {"schemaForeignKeys", "SELECT constraint_name, column_name, referenced_table_schema, referenced_table_name,"
                          " referenced_column_name, table_name"
                          " FROM information_schema.key_column_usage"
                          " WHERE table_schema = ? AND referenced_table_name IS NOT NULL"
                          " ORDER BY table_name, constraint_name, ordinal_position",
     "name=0 column=1 parentSchema=2 parentTable=3 parentColumn=4"},
    // Their referential actions: 0 constraint, 1 on update, 2 on delete.
    // A statement of its own: joined to the key columns, the server would
    // read every table's entries.
    {"foreignKeyRules", "SELECT constraint_name, update_rule, delete_rule"
                        " FROM information_schema.referential_constraints"
                        " WHERE constraint_schema = ? AND table_name = ?",
     "name=0 onUpdate=1 onDelete=2"},
    // Those of every table of a schema: 3 the table.
    {"schemaForeignKeyRules", "SELECT constraint_name, update_rule, delete_rule, table_name"
                              " FROM information_schema.referential_constraints WHERE constraint_schema = ?",
     "name=0 onUpdate=1 onDelete=2"},

    // A table's check constraints (MariaDB's information_schema; other
    // servers have no such table, or no table_name in it): 0 constraint,
    // 1 condition.
    {"checks", "SELECT constraint_name, check_clause FROM information_schema.check_constraints"
               " WHERE constraint_schema = ? AND table_name = ? ORDER BY constraint_name",
     "name=0 definition=1"},
    // A table's partitions (and subpartitions), in their order.
    {"partitions", "SELECT partition_name FROM information_schema.partitions"
                   " WHERE table_schema = ? AND table_name = ? AND partition_name IS NOT NULL"
                   " ORDER BY partition_ordinal_position, subpartition_ordinal_position",
     "name=0"},

    // Views: 0 definition, 1 check option, 2 security (DEFINER, INVOKER).
    {"view", "SELECT view_definition, check_option, security_type FROM information_schema.views"
             " WHERE table_schema = ? AND table_name = ?"},
    // Column 1 the statement, with the view's ALGORITHM (which MySQL's
    // information_schema does not have).
    {"viewCreate", "SHOW CREATE VIEW %1"},

    // Routines: 0 definition, 1 the sql_mode it was made under; SHOW
    // CREATE's column 2 is the statement.
    {"functionDefinition", "SELECT routine_definition, sql_mode FROM information_schema.routines"
                           " WHERE routine_schema = ? AND specific_name = ? AND routine_type = 'FUNCTION'"},
    {"procedureDefinition", "SELECT routine_definition, sql_mode FROM information_schema.routines"
                            " WHERE routine_schema = ? AND specific_name = ? AND routine_type = 'PROCEDURE'"},
    {"functionCreate", "SHOW CREATE FUNCTION %1"},
    {"procedureCreate", "SHOW CREATE PROCEDURE %1"},

    // What the model has no kind for, in a database (each placeholder its
    // name): 0 the section it would stand in, 1 the kind, 2 the name, 3 why.
    // MariaDB's sequences, events; the privileges on the database (a grant
    // whose database pattern takes its name too), its tables and views and
    // their columns, one grant per grantee, object and grant option.
    {"notRead", "SELECT 'Table', 'sequence', CONCAT(table_schema, '.', table_name),"
                " 'the model has no kind for sequences' FROM information_schema.tables"
                " WHERE table_schema = ? AND table_type = 'SEQUENCE'"
                " UNION ALL SELECT 'Trigger', 'event', CONCAT(event_schema, '.', event_name),"
                " 'the model has no kind for events' FROM information_schema.events WHERE event_schema = ?"
                " UNION ALL SELECT 'Table', 'grant', CONCAT(GROUP_CONCAT(privilege_type ORDER BY privilege_type"
                " SEPARATOR ', '), ' ON ', table_schema, '.* TO ', grantee,"
                " IF(is_grantable = 'YES', ' WITH GRANT OPTION', '')), 'the model has no privileges'"
                " FROM information_schema.schema_privileges WHERE ? LIKE table_schema"
                " GROUP BY grantee, table_schema, is_grantable"
                " UNION ALL SELECT IF(EXISTS (SELECT 1 FROM information_schema.views v"
                " WHERE v.table_schema = p.table_schema AND v.table_name = p.table_name), 'View', 'Table'), 'grant',"
                " CONCAT(GROUP_CONCAT(p.privilege_type ORDER BY p.privilege_type SEPARATOR ', '), ' ON ',"
                " p.table_schema, '.', p.table_name, ' TO ', p.grantee,"
                " IF(p.is_grantable = 'YES', ' WITH GRANT OPTION', '')), 'the model has no privileges'"
                " FROM information_schema.table_privileges p WHERE p.table_schema = ?"
                " GROUP BY p.grantee, p.table_schema, p.table_name, p.is_grantable"
                " UNION ALL SELECT 'Table', 'grant', CONCAT(GROUP_CONCAT(CONCAT(privilege_type, ' (', column_name, ')')"
                " ORDER BY privilege_type SEPARATOR ', '), ' ON ', table_schema, '.', table_name, ' TO ', grantee,"
                " IF(is_grantable = 'YES', ' WITH GRANT OPTION', '')), 'the model has no privileges'"
                " FROM information_schema.column_privileges WHERE table_schema = ?"
                " GROUP BY grantee, table_schema, table_name, column_name, is_grantable"
                " ORDER BY 1, 2, 3"},
    // The privileges on the routines of a database, where the user may
    // read them: 0 the type (FUNCTION, PROCEDURE), 1 the name, 2 the
    // grantee, 3 the privileges ("Execute,Alter Routine,Grant").
    {"routineGrants", "SELECT routine_type, CONCAT(db, '.', routine_name), CONCAT('''', user, '''@''', host, ''''),"
                      " proc_priv FROM mysql.procs_priv WHERE db = ? ORDER BY 1, 2, 3"},

    // Triggers: 0 timing, 1 event, 2 table schema, 3 table, 4 statement,
    // 5 the sql_mode it was made under.
    {"trigger", "SELECT action_timing, event_manipulation, event_object_schema, event_object_table, action_statement,"
                " sql_mode FROM information_schema.triggers WHERE trigger_schema = ? AND trigger_name = ?"},
};

} // namespace

namespace mycatalog {

const PMCatalogStatement *statement(const char *key) { return PMCatalogQuery::find(myCatalogStatements, key); }

const PMCatalogStatement *statements(std::size_t *count)
{
    *count = std::size(myCatalogStatements);
    return myCatalogStatements;
}

} // namespace mycatalog
