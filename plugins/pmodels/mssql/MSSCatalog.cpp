// The SQL Server catalogue statements. The column maps name the result
// columns the readers read; the texts are those of the dialect's readers,
// blanks and tabs included. Every value is bound: the quoted table name of
// the identity functions as well.
#include "MSSCatalog.h"

#include <cstring>
#include <iterator>

namespace {

const PMCatalogStatement mssCatalogStatements[] = {
    // Name lists: 0 catalogue, 1 schema, 2 name, in that order.
    {"tableNames",
     "SELECT   TABLE_CATALOG,   TABLE_SCHEMA,   TABLE_NAME FROM   INFORMATION_SCHEMA.TABLES WHERE   "
     "TABLE_TYPE = 'BASE TABLE' ORDER BY   TABLE_CATALOG,   TABLE_SCHEMA,   TABLE_NAME ",
     "catalog=0 schema=1 name=2"},
    {"viewNames",
     "SELECT   TABLE_CATALOG,   TABLE_SCHEMA,   TABLE_NAME FROM   INFORMATION_SCHEMA.TABLES WHERE   "
     "TABLE_TYPE = 'VIEW' ORDER BY   TABLE_CATALOG,   TABLE_SCHEMA,   TABLE_NAME ",
     "catalog=0 schema=1 name=2"},
    // Procedures and functions the user holds a permission on; functions
    // scalar, inline and table-valued.
    {"procedureNames",
     "SELECT   db_name()         AS THE_CATALOG,   schema_name(uid)  AS THE_SCHEMA,   name           "
     "   AS THE_NAME FROM    sysobjects WHERE   permissions(id) !=  0 \tAND   xtype\t         = 'P' "
     "ORDER BY    THE_CATALOG,   THE_SCHEMA,   THE_NAME  ",
     "catalog=0 schema=1 name=2"},
    {"functionNames",
     "SELECT   db_name()        AS THE_CATALOG,   schema_name(uid) AS THE_SCHEMA,   name             "
     "AS THE_NAME FROM   sysobjects WHERE   permissions(id) !=  0 \tAND   xtype\t        IN ('FN', "
     "'IF', 'TF') ORDER BY    THE_CATALOG,   THE_SCHEMA,   THE_NAME ",
     "catalog=0 schema=1 name=2"},
    {"triggerNames",
     "SELECT   db_name()           as THE_CATALOG,   schema_name(s.uid)  as THE_SCHEMA,   s.name     "
     "         as THE_NAME FROM   sysobjects s WHERE   s.xtype='TR' ORDER BY   THE_CATALOG,   "
     "THE_SCHEMA,   THE_NAME ",
     "catalog=0 schema=1 name=2"},
    {"domainNames",
     "SELECT   DOMAIN_CATALOG,   DOMAIN_SCHEMA,   DOMAIN_NAME FROM   INFORMATION_SCHEMA.DOMAINS "
     "ORDER BY   DOMAIN_CATALOG,   DOMAIN_SCHEMA,   DOMAIN_NAME ",
     "catalog=0 schema=1 name=2"},
    // A table's column names in column order (catalogue, schema, table).
    {"columns",
     "SELECT   COLUMN_NAME FROM   INFORMATION_SCHEMA.COLUMNS WHERE   TABLE_CATALOG   = ? AND   "
     "TABLE_SCHEMA    = ? AND   TABLE_NAME      = ? ORDER BY   ORDINAL_POSITION ",
     "name=0"},
    // One column's details: 0 type, 1 length, 2 precision, 3 scale,
    // 4 IS_NULLABLE, 5 default, 9 identity flag, 10 seed, 11 increment. The
    // identity functions take the quoted "[schema].[table]" (five times),
    // then catalogue, schema, table and column.
    {"columnDetails",
     "SELECT  DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION,  NUMERIC_SCALE, IS_NULLABLE, "
     "COLUMN_DEFAULT, DOMAIN_CATALOG,  DOMAIN_SCHEMA, DOMAIN_NAME,  columnproperty (object_id (?), "
     "column_name, 'IsIdentity'),  case columnproperty (object_id (?), column_name, 'IsIdentity') "
     "when 1 then    IDENT_SEED(? )  else    0  end,  case columnproperty (object_id (?), "
     "column_name, 'IsIdentity') when 1 then    IDENT_INCR(?)  else    0  end FROM  "
     "INFORMATION_SCHEMA.COLUMNS WHERE  TABLE_CATALOG   = ? AND  TABLE_SCHEMA    = ? AND  TABLE_NAME "
     "     = ? AND  COLUMN_NAME     = ? ",
     "type=0 nullable=4 default=5"},
    // A column's check constraint in the table's own schema: 0 name,
    // 1 clause (catalogue, schema, table, column).
    {"columnCheck",
     "SELECT  c_obj.name              AS CONSTRAINT_NAME,         com.text                AS "
     "CHECK_CLAUSE FROM    sysobjects      t_obj,         sysobjects      c_obj,         syscolumns  "
     "    cols,         syscomments     com WHERE   db_name()               = ? AND     "
     "schema_name(t_obj.uid)  = ? AND     t_obj.name              = ? AND     cols.name              "
     " = ? AND     t_obj.id                = c_obj.parent_obj AND     c_obj.xtype             = 'C' "
     "AND     c_obj.info              = cols.colid AND     cols.id                 = "
     "c_obj.parent_obj AND     c_obj.id                = com.id",
     "name=0 definition=1"},
    // Primary and unique keys, a row per column in key order: 0 key,
    // 1 type, 2 column.
    {"keys",
     "SELECT   kcu.CONSTRAINT_NAME,   tc.CONSTRAINT_TYPE,   kcu.COLUMN_NAME,   kcu.ORDINAL_POSITION "
     "FROM   INFORMATION_SCHEMA.TABLE_CONSTRAINTS as tc  JOIN   INFORMATION_SCHEMA.KEY_COLUMN_USAGE "
     "as kcu  ON   kcu.CONSTRAINT_SCHEMA = tc.CONSTRAINT_SCHEMA       AND   kcu.CONSTRAINT_NAME = "
     "tc.CONSTRAINT_NAME           AND   kcu.TABLE_SCHEMA = tc.TABLE_SCHEMA                 AND   "
     "kcu.TABLE_NAME = tc.TABLE_NAME WHERE   tc.CONSTRAINT_TYPE in ( 'PRIMARY KEY', 'UNIQUE' )  AND  "
     " kcu.CONSTRAINT_CATALOG = ?                         AND   kcu.TABLE_SCHEMA       = ?           "
     "              AND   kcu.TABLE_NAME         = ? ORDER BY   tc.CONSTRAINT_TYPE,   "
     "kcu.CONSTRAINT_NAME,   kcu.ORDINAL_POSITION ",
     "name=0 type=1 column=2"},
    // Index columns by sp_statistics, an index's rows together in key
    // order: 3 NON_UNIQUE, 5 INDEX_NAME, 8 COLUMN_NAME, 9 COLLATION (A, D).
    {"indexes",
     "EXEC sp_statistics    @table_qualifier    = ? ,                       @table_owner        = ? "
     ",                       @table_name         = ?  ",
     "nonUnique=3 name=5 column=8 descending=9"},
    // Foreign keys of one child table by sp_fkeys (owner, table), a row per
    // column pair: 1 parent owner, 2 parent table, 3 parent column, 7 child
    // column, 8 KEY_SEQ, 11 FK_NAME.
    {"foreignKeys",
     "EXEC sp_fkeys    @fktable_owner    = ? ,                  @fktable_name     = ?  ",
     "parentSchema=1 parentTable=2 parentColumn=3 column=7 sequence=8 name=11"},
    // A view's definition (at most 4,000 characters), then its whole text
    // from syscomments, a row each in order (the row number read too, so
    // that two rows of the same text are both kept).
    {"view",
     "SELECT        VIEW_DEFINITION FROM       INFORMATION_SCHEMA.VIEWS WHERE       TABLE_CATALOG = "
     "? AND       TABLE_SCHEMA  = ? AND       TABLE_NAME    = ? ",
     "definition=0"},
    {"viewText",
     "SELECT    com.text,         com.colid FROM      sysobjects  obj,           syscomments com WHERE     db_name()    "
     "        =   ? AND       schema_name(obj.uid) =   ? AND       obj.name             =   ? AND    "
     "   obj.xtype            = 'V' AND       obj.id               = com.id ORDER BY  com.colid ",
     "definition=0 sequence=1"},
    // Stored code: every syscomments row of the object in order.
    {"procedure",
     "SELECT    com.text AS txtDefinition,         com.colid FROM       sysobjects  obj,       syscomments com  WHERE   "
     "  db_name()            = ?      AND     schema_name(obj.uid) = ?      AND     obj.name         "
     "    = ?      AND     permissions(obj.id) !=  0     AND     obj.xtype            = 'P'    AND   "
     "  obj.id               = com.id ORDER BY  com.colid ",
     "definition=0 sequence=1"},
    {"function",
     "SELECT    com.text AS txtDefinition,         com.colid FROM      sysobjects  obj,           syscomments com WHERE "
     "    db_name()            =   ? AND       schema_name(obj.uid) =   ? AND       obj.name         "
     "    =   ? AND       permissions(obj.id) !=  0 AND       obj.xtype            IN ('FN', 'IF', "
     "'TF') AND       obj.id               = com.id ORDER BY  com.colid ",
     "definition=0 sequence=1"},
    // A trigger's rows: 0 name, 1 text, 2 table, 3 encrypted, 4 row number.
    {"trigger",
     "SELECT     obj.name AS TriggerName,     syscomments.text AS TriggerDefinition,     "
     "OBJECT_NAME(obj.parent_obj) AS TableName,     syscomments.encrypted AS IsEncrypted,     syscomments.colid FROM     "
     "sysobjects obj INNER JOIN syscomments ON obj.id = syscomments.id WHERE     obj.xtype = 'TR'    "
     "       AND     db_name()            = ?   AND     schema_name(obj.uid) = ?   AND     obj.name  "
     "           = ? ORDER BY     syscomments.colid ",
     "name=0 definition=1 extra=3 sequence=4"},
    // A user data type: the view's standard columns, by position: 3 type,
    // 4 length, 12 precision, 14 scale, 16 default.
    {"domain",
     "SELECT    * FROM      INFORMATION_SCHEMA.DOMAINS WHERE     DOMAIN_CATALOG  =   ? AND       "
     "DOMAIN_SCHEMA   =   ? AND       DOMAIN_NAME     =   ? ",
     "type=3 default=16"},
};

} // namespace

namespace msscatalog {

const PMCatalogStatement *statement(const char *key) { return PMCatalogQuery::find(mssCatalogStatements, key); }

const PMCatalogStatement *statements(std::size_t *count)
{
    *count = std::size(mssCatalogStatements);
    return mssCatalogStatements;
}

bool nativeOnly(const char *key)
{
    const PMCatalogStatement *row = statement(key);
    return row && std::strncmp(row->text, "EXEC ", 5) == 0;
}

} // namespace msscatalog
