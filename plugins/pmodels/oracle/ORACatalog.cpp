// The Oracle catalogue statements over the data dictionary. Every match is
// exact (no LIKE, no UPPER: a quoted mixed-case name is matched as the
// dictionary holds it), each join names the owner, and the rows of keys
// come in column position order.
#include "ORACatalog.h"

#include <iterator>

namespace {

const PMCatalogStatement oraCatalogStatements[] = {
    // Name lists of one object type (TYPE, PROCEDURE, FUNCTION, SEQUENCE,
    // TRIGGER): 0 owner, 1 name, by owner, then name.
    {"objectNames", "SELECT owner, object_name FROM sys.all_objects WHERE object_type = ? ORDER BY 1, 2",
     "schema=0 name=1"},

    // Tables
    // The table's comment.
    {"tableComment", "SELECT c.comments FROM sys.all_tab_comments c"
                     " WHERE c.table_type = 'TABLE' AND c.owner = ? AND c.table_name = ?",
     "comment=0"},
    // Its columns' comments: 0 column, 1 comment.
    {"columnComments", "SELECT c.column_name, c.comments FROM all_col_comments c"
                       " WHERE c.owner = ? AND c.table_name = ?",
     "name=0 comment=1"},
    // Its primary and unique keys, a row per column in key order: 0 key,
    // 1 column, 2 type (P or U).
    {"keys", "SELECT c.constraint_name, d.column_name, c.constraint_type"
             " FROM all_constraints c, all_cons_columns d"
             " WHERE d.owner = c.owner AND d.table_name = c.table_name AND d.constraint_name = c.constraint_name"
             " AND c.constraint_type IN ('P', 'U') AND c.owner = ? AND c.table_name = ?"
             " ORDER BY c.constraint_name, d.position",
     "name=0 column=1 type=2"},
    // Its check constraints, a row per column a check names: 0 check,
    // 1 column, 2 condition (the server's own NOT NULL checks among them).
    {"checks", "SELECT d.constraint_name, d.column_name, c.search_condition"
               " FROM all_constraints c, all_cons_columns d"
               " WHERE d.owner = c.owner AND d.table_name = c.table_name AND d.constraint_name = c.constraint_name"
               " AND c.constraint_type = 'C' AND c.owner = ? AND c.table_name = ?"
               " ORDER BY d.constraint_name, d.position, d.column_name",
     "name=0 column=1 definition=2"},

    // References
    // The foreign keys of one table, a row per column pair: the referenced
    // key in its own owner, the child's columns by owner, constraint and
    // table. 0 constraint, 1-2 child owner and table, 3 child column,
    // 4-6 parent owner, table and column, 7 referenced key, 8 delete rule,
    // 9 status, 10 deferrable, 11 deferred, 12 position.
    {"foreignKeys",
     "SELECT DISTINCT a.constraint_name AS fk_name, a.owner AS fk_owner, a.table_name AS fk_table,"
     " c.column_name AS fk_column, b.owner AS r_owner, b.table_name AS r_table, b.column_name AS r_column,"
     " a.r_constraint_name AS r_constraint, a.delete_rule AS delete_rule, a.status AS fk_status,"
     " a.\"DEFERRABLE\" AS fk_deferrable, a.\"DEFERRED\" AS fk_deferred, c.position AS fk_position"
     " FROM all_constraints a, all_cons_columns b, all_cons_columns c"
     " WHERE b.owner = a.r_owner AND b.constraint_name = a.r_constraint_name"
     " AND c.owner = a.owner AND c.constraint_name = a.constraint_name AND c.table_name = a.table_name"
     " AND b.position = c.position AND a.owner = ? AND a.table_name = ?"
     " ORDER BY a.constraint_name, c.position",
     "name=0 column=3 parentSchema=4 parentTable=5 parentColumn=6 onDelete=8 deferrable=10 deferred=11 sequence=12"},

    // Object types (the model's domains): the type's source lines in order
    // (its body, a TYPE BODY of the same name, is not the type).
    {"domainSource", "SELECT text FROM sys.all_source WHERE owner = ? AND name = ? AND type = 'TYPE' ORDER BY line",
     "definition=0"},

    // Views: 0 text, 1 comment.
    {"view", "SELECT v.text, c.comments FROM sys.all_views v, sys.all_tab_comments c"
             " WHERE v.owner = c.owner AND v.view_name = c.table_name AND c.table_type = 'VIEW'"
             " AND v.owner = ? AND v.view_name = ?",
     "definition=0 comment=1"},

    // Stored code: the source lines in order; a trigger's description and
    // body.
    {"procedureSource", "SELECT s.text FROM sys.all_source s"
                        " WHERE s.type = 'PROCEDURE' AND s.owner = ? AND s.name = ? ORDER BY s.line",
     "definition=0"},
    {"functionSource", "SELECT s.text FROM sys.all_source s"
                       " WHERE s.type = 'FUNCTION' AND s.owner = ? AND s.name = ? ORDER BY s.line",
     "definition=0"},
    {"trigger", "SELECT description, trigger_body FROM sys.all_triggers WHERE owner = ? AND trigger_name = ?",
     "definition=0 extra=1"},

    // Sequences: 0 minimum, 1 maximum, 2 increment, 3 cycle flag, 4 order
    // flag, 5 cache size (the numbers as their text).
    {"sequence", "SELECT s.min_value, s.max_value, s.increment_by, s.cycle_flag, s.order_flag, s.cache_size"
                 " FROM sys.all_sequences s WHERE s.sequence_owner = ? AND s.sequence_name = ?"},
};

} // namespace

namespace oracatalog {

const PMCatalogStatement *statement(const char *key) { return PMCatalogQuery::find(oraCatalogStatements, key); }

const PMCatalogStatement *statements(std::size_t *count)
{
    *count = std::size(oraCatalogStatements);
    return oraCatalogStatements;
}

} // namespace oracatalog
