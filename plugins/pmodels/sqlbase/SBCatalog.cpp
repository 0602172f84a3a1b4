// The SQLBase catalogue statements. The column maps name the result
// columns the readers read; the texts are those of the dialect's readers,
// blanks and tabs included.
#include "SBCatalog.h"

#include <iterator>

namespace {

const PMCatalogStatement sbCatalogStatements[] = {
    // Name lists: 0 creator, 1 name (triggers: CREATOR.NAME in one).
    {"tableNames", "SELECT        creator, name FROM        syssql.systables ORDER BY        1,2 ",
     "schema=0 name=1"},
    {"viewNames", "SELECT        creator, name FROM        sysadm.sysviews WHERE        seqno=1 ORDER BY        1,2 ",
     "schema=0 name=1"},
    {"procedureNames",
     "SELECT        creator, name FROM        sysadm.syscommands WHERE        type='P' ORDER BY        1,2 ",
     "schema=0 name=1"},
    {"triggerNames", "SELECT \t      creator||'.'||name FROM \t      syssql.systriggers ", "name=0"},

    // A table's percent free.
    {"tablePctFree",
     "SELECT          percentfree FROM          syssql.systables WHERE           creator = ? AND          name    = ? "},
    // Columns in column order: 0 name, 1 type, 2 length, 3 scale, 4 nulls
    // ("Y": optional), 5 remarks, 6 label.
    {"columns",
     "SELECT          name, coltype, length,          scale, nulls, remarks,          label FROM          syscolumns  "
     "WHERE          tbcreator = ? AND          tbname    = ? ORDER BY          colno ",
     "name=0 type=1 nullable=4 comment=5"},
    // Index columns, one row each, grouped by index: 0 CREATOR.NAME of the
    // index, 1 "U" when unique, 2 percent free, 3 column, 4 ordering ("A"
    // ascending).
    {"indexes",
     "SELECT          i.creator||'.'|| i.name, i.uniquerule,          i.percentfree, k.colname, k.ordering FROM  "
     "        syssql.sysindexes i ,          syssql.syskeys k WHERE          i.creator   = k.ixcreator AND          "
     "i.name      = k.ixname    AND          i.tbcreator = ?           AND          i.tbname    = ? ORDER BY     "
     "     i.creator, i.name, k.colseq ",
     "name=0 unique=1 column=3"},

    // Foreign keys of one child table, a row per key column in key order:
    // 0 constraint, 1 child column, 2 parent creator, 3 parent table,
    // 4 parent column. The bare constraint column is SQLBase's own: no
    // other server takes it.
    {"foreignKeys",
     "SELECT        constraint, refscolumn,        refdtbcreator, refdtbname, refdcolumn FROM        "
     "SYSFKCONSTRAINTS WHERE        creator = ? AND        name    = ? ORDER BY        fkcolseqnum ",
     "name=0 column=1 parentSchema=2 parentTable=3 parentColumn=4"},
    // The delete rule (R, C, N) of one foreign key: child creator and
    // table, parent creator and table, the constraint.
    {"deleteRule",
     "SELECT        c.deleterule FROM        systabconstraints c, sysfkconstraints f WHERE        c.type='F'     "
     "             AND \t      c.constraint=f.constraint   AND        c.creator=f.creator         AND        "
     "c.name=f.name               AND        f.creator=?                 AND        f.name=?    \t              "
     "AND        f.refdtbcreator=?           AND        f.refdtbname=?           AND        f.constraint=? ",
     "onDelete=0"},

    // A view's columns in column order, then its text rows in sequence
    // order (the sequence number read as well, so that two rows of the
    // same text are both kept).
    {"viewColumns",
     "SELECT           name FROM          syssql.syscolumns WHERE          tbcreator = ?  AND          tbname    = ? "
     "ORDER BY          colno ",
     "name=0"},
    {"viewText",
     "SELECT          text, seqno FROM          sysadm.sysviews WHERE          creator = ? AND          name    = ? "
     "ORDER BY          seqno ",
     "definition=0 sequence=1"},
    // Stored code: the text of a procedure (a stored command of type P)
    // and of a trigger.
    {"procedureText",
     "SELECT\t       text FROM        SYSSQL.SYSCOMMANDS WHERE        type    = 'P' AND        creator = ?   AND  "
     "      name    = ? ",
     "definition=0"},
    {"triggerText",
     "SELECT         text FROM         syssql.systriggers  WHERE         creator = ? AND         name    = ? ",
     "definition=0"},
};

} // namespace

namespace sbcatalog {

const PMCatalogStatement *statement(const char *key) { return PMCatalogQuery::find(sbCatalogStatements, key); }

const PMCatalogStatement *statements(std::size_t *count)
{
    *count = std::size(sbCatalogStatements);
    return sbCatalogStatements;
}

} // namespace sbcatalog
