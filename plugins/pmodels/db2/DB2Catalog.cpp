// The DB2 catalogue statements, blanks and tabs included. The column maps
// name the result columns the readers read by field; the others are read
// by the positions given in the comments.
#include "DB2Catalog.h"

#include <iterator>

namespace {

const PMCatalogStatement db2CatalogStatements[] = {
    // Name lists: 0 schema, 1 name; tables of type T only; the distinct
    // types in catalogue order.
    {"tableNames",
     "SELECT            tabschema, tabname FROM            syscat.tables WHERE      type='T' ORDER BY            "
     "tabschema desc, tabname desc for read only ",
     "schema=0 name=1"},
    {"viewNames",
     "SELECT            viewschema, viewname FROM            syscat.views ORDER BY            viewschema desc, "
     "viewname desc for read only ",
     "schema=0 name=1"},
    {"procedureNames",
     "SELECT            procschema, procname FROM            syscat.procedures ORDER BY            procschema desc, "
     "procname desc for read only ",
     "schema=0 name=1"},
    {"functionNames",
     "SELECT            funcschema, funcname FROM            syscat.functions ORDER BY            funcschema desc,"
     "            funcname desc for read only ",
     "schema=0 name=1"},
    {"triggerNames",
     "SELECT            trigschema, trigname FROM            syscat.triggers ORDER BY            trigschema desc,"
     "            trigname desc for read only ",
     "schema=0 name=1"},
    // Sequences of type S: not a table's identity sequence (I) or an
    // alias (A).
    {"sequenceNames",
     "SELECT            seqschema, seqname FROM            syscat.sequences WHERE      seqtype='S' ORDER BY     "
     "       seqschema desc,            seqname desc for read only ",
     "schema=0 name=1"},
    {"domainNames",
     "SELECT            TYPESCHEMA, TYPENAME FROM            SYSCAT.DATATYPES WHERE            METATYPE = 'T' for "
     "read only ",
     "schema=0 name=1"},

    // The foreign keys of one child table (schema, table): 0 constraint,
    // 1 the parent's key, 2-3 parent schema and table, 4 DELETERULE,
    // 5 UPDATERULE.
    {"references",
     "SELECT\tCONSTNAME, REFKEYNAME, REFTABSCHEMA,        REFTABNAME, DELETERULE, UPDATERULE FROM        "
     "SYSCAT.REFERENCES WHERE        TABSCHEMA   = ?  AND        TABNAME     = ? for read only  ",
     "name=0 key=1 parentSchema=2 parentTable=3 onDelete=4 onUpdate=5"},
    // The columns of one key (constraint, schema, table) in key order.
    {"keyColumns",
     "SELECT COLNAME FROM        SYSCAT.KEYCOLUSE WHERE        CONSTNAME   = ? AND        TABSCHEMA   = ? AND  "
     "      TABNAME     = ? ORDER BY        COLSEQ for read only ",
     "column=0"},

    // A distinct type (schema, type): 0 SOURCENAME, 1 LENGTH, 2 SCALE,
    // 3 REMARKS.
    {"distinctType",
     "SELECT         SOURCENAME, LENGTH, SCALE, REMARKS FROM         SYSCAT.DATATYPES WHERE         TYPESCHEMA = ? "
     "AND     METATYPE  = 'T' AND     TYPENAME = ? for read only ",
     "type=0 comment=3"},

    // Tables
    // The table's comment.
    {"tableComment",
     "SELECT REMARKS FROM \t\t    SYSCAT.TABLES WHERE \t\t    TABSCHEMA = :owner AND        TYPE      = 'T'    AND  "
     "      STATUS    = 'N'    AND        TABNAME   = :table_name \tfor read only ",
     "comment=0"},
    // Its columns in column order: 0 COLNAME, 1 TYPENAME, 2 LENGTH,
    // 3 SCALE, 4 DEFAULT, 5 NULLS, 6 IDENTITY, 7 GENERATED, 8 REMARKS,
    // 9-13 start, increment, cycle, cache and order of the column's
    // identity sequence: the table's sequence of type I, made with the
    // table, joined to the identity column only.
    {"columns",
     "SELECT c.COLNAME, c.TYPENAME, c.LENGTH, c.SCALE,        c.DEFAULT, c.NULLS, c.IDENTITY,        c.GENERATED, "
     "c.REMARKS,        s.start, s.increment, s.cycle, s.cache, s.order FROM        syscat.tables t        join "
     "syscat.columns c            on (t.tabschema=c.tabschema and t.tabname=c.tabname)        left outer join "
     "syscat.sequences s            on (s.seqschema=t.tabschema and s.create_time=t.create_time            and "
     "s.seqtype='I' and c.identity='Y') WHERE        t.tabschema = ? AND        t.tabname   = ? ORDER BY        "
     "c.COLNO for read only ",
     "name=0 type=1 default=4 nullable=5 comment=8"},
    // Its indexes: 0 INDSCHEMA, 1 INDNAME, 2 COLNAMES ("+A+B"),
    // 3 UNIQUERULE, 4 COLCOUNT, 5 INDEXTYPE, 6 PCTFREE, 7 MINPCTUSED,
    // 8 REVERSE_SCANS, 9 REMARKS.
    {"indexes",
     "SELECT indschema, indname, colnames, uniquerule, colcount, indextype,        pctfree, minpctused, "
     "reverse_scans, remarks FROM        syscat.indexes WHERE        tabschema = ? AND        tabname   = ? for read "
     "only ",
     "schema=0 name=1 column=2 unique=3 comment=9"},
    // Its primary and unique keys, a row per column, each key's columns in
    // key order: 0 column, 1 constraint, 2 type (P or U). The key columns
    // are those of the constraint of this table.
    {"keys",
     "SELECT k.colname, t.constname, t.type FROM        syscat.tabconst t,        syscat.keycoluse k WHERE        "
     "t.constname = k.constname AND        t.tabschema = k.tabschema AND        t.tabname   = k.tabname   AND     "
     "   t.type in ('P', 'U')      AND        t.TABSCHEMA = ? \t       AND        t.TABNAME   = ? ORDER BY        "
     "t.constname, k.colseq for read only ",
     "column=0 name=1 type=2"},
    // Its column checks: 0 check, 1 column, 2 text.
    {"checks",
     "SELECT s.name, c.colname, s.text FROM        sysibm.syschecks       s,        sysibm.syscolchecks    c WHERE "
     "       s.tbname=c.tbname         AND        s.tbcreator=c.tbcreator   AND        s.name=c.constname        AND "
     "       s.type='C'                AND        s.tbcreator=:owner        AND        s.tbname=:table_name \tfor "
     "read only ",
     "name=0 column=1 definition=2"},

    // A valid view's text: its whole CREATE statement.
    {"view",
     "SELECT          TEXT FROM          SYSCAT.VIEWS WHERE          VIEWSCHEMA = ?  AND          VIEWNAME   = ?  "
     "AND          VALID      = 'Y' for read only ",
     "definition=0"},
    // Stored code: 0 VALID (not read), 1 TEXT, 2 REMARKS of a procedure;
    // BODY or TEXT, then REMARKS, of a function and a trigger.
    {"procedure",
     "SELECT            VALID, TEXT, REMARKS FROM            SYSCAT.PROCEDURES WHERE            PROCSCHEMA = ? AND "
     "     \tPROCNAME   = ? for read only ",
     "definition=1 comment=2"},
    {"function",
     "SELECT            BODY, REMARKS FROM            SYSCAT.FUNCTIONS WHERE            FUNCSCHEMA = ? AND        "
     "FUNCNAME  = ? for read only ",
     "definition=0 comment=1"},
    {"trigger",
     "SELECT           TEXT, REMARKS FROM           SYSCAT.TRIGGERS WHERE           TRIGSCHEMA = ? AND           "
     "TRIGNAME   = ? for read only ",
     "definition=0 comment=1"},
    // A sequence: 0 start, 1 minvalue, 2 maxvalue, 3 increment, 4 cycle,
    // 5 order, 6 cache.
    {"sequence",
     "SELECT start, minvalue, maxvalue, increment,        cycle, order, cache FROM        syscat.sequences WHERE  "
     "      seqschema = :owner  AND        seqname   = :name "},
};

} // namespace

namespace db2catalog {

const PMCatalogStatement *statement(const char *key) { return PMCatalogQuery::find(db2CatalogStatements, key); }

const PMCatalogStatement *statements(std::size_t *count)
{
    *count = std::size(db2CatalogStatements);
    return db2CatalogStatements;
}

} // namespace db2catalog
