/*
 * Builds the SQLBase model's own dialect-kit cases as a list of entries, each a name, a flag, a
 * description and a lambda that fills the fresh model it is handed. The lambdas only set up the
 * model with the kit's helpers (addTable, addKey, addIndex, addReference, addDomain), and the kit
 * writes and compares the scripts. The shared starting table comes from sb::plain, and values that
 * exist only as the plug-in's properties go through sb::setProperty. Creation failures inside a
 * lambda are reported with fixtureFailure, so a broken setup shows as a fixture fault rather than
 * as a script difference.
 */
#pragma once
// The SQLBase model's own cases of the dialect kit (its suite, SBSuite.cpp):
// keys inside and outside their tables, percent free, comments and labels,
// domains, views, stored commands and triggers. The plug-in's own values
// (percent free, labels) are set through its objects' properties, so the
// cases need none of its headers.

#include "DialectCases.h"

namespace swtest::cases {

namespace sb {

using namespace detail;

// QObject::setProperty returns false when the name is no declared Q_PROPERTY of the object and
// then only adds a dynamic property. Failing the fixture here means a misspelt name or a null
// object stops the case, instead of producing a script that silently lacks the percent free or
// label.
inline void setProperty(QObject *object, const char *name, const QString &value)
{
    if (!object || !object->setProperty(name, value))
        swtest::detail::fixtureFailure(QStringLiteral("no property %1").arg(QLatin1String(name)));
}

// S.T with a mandatory INTEGER key column A and a VARCHAR column B.
inline PMTableNormal *plain(PMModel *m)
{
    // Several cases start from this table and then add to it. The key's name PK_T is reused by
    // sb_pctfree as the name of the index it attaches to this key.
    PMTableNormal *t = addTable(m, QStringLiteral("S.T"), {"A INTEGER NOT NULL", "B VARCHAR(20)"});
    addKey(t, PMTableBase::KeyPrimary, QStringLiteral("PK_T"), {"A"});
    return t;
}

} // namespace sb

inline QList<Case> sqlbaseCases()
{
    using namespace sb;
    // Every entry's lambda receives an empty model and returns nothing, so a case's expected
    // script depends only on what the lambda adds and on the model's default options.
    return detail::ownCases({
        {"sb_table", PostgreSQLOnly, "a table with its primary key inside CREATE TABLE (the model's default options)",
         [](PMModel *m) { plain(m); }},
        {"sb_keys_outside", PostgreSQLOnly,
         "primary and unique keys as ALTER TABLE statements, a foreign key with its delete rule after the tables",
         [](PMModel *m) {
             // Clearing both compact options takes the primary and unique keys out of CREATE
             // TABLE, so they appear as separate statements, while the reference is written after
             // both tables.
             m->setCreateOption(false, PMModel::CompactPrimaryKeys | PMModel::CompactUniqueKeys);
             PMTableNormal *customers = addTable(m, QStringLiteral("S.CUSTOMERS"), {"ID INTEGER NOT NULL", "CODE CHAR(4) NOT NULL"});
             addKey(customers, PMTableBase::KeyPrimary, QStringLiteral("PK_CUSTOMERS"), {"ID"});
             addKey(customers, PMTableBase::KeyUnique, QStringLiteral("UK_CODE"), {"CODE"});
             PMTableNormal *orders = addTable(m, QStringLiteral("S.ORDERS"), {"ID INTEGER NOT NULL", "CUST_ID INTEGER"});
             addKey(orders, PMTableBase::KeyPrimary, QStringLiteral("PK_ORDERS"), {"ID"});
             // Column pairs run child to parent, here CUST_ID to ID. The delete rule is set only
             // when the reference and its key exist, so a failed helper changes the script instead
             // of crashing the case.
             PMReference *line = addReference(m, QStringLiteral("FK1"), orders, customers, {{"CUST_ID", "ID"}});
             if (line && line->getKey())
                 line->getKey()->setOnDelete(QStringLiteral("CASCADE"));
         }},
        {"sb_keys_inside", PostgreSQLOnly, "every key inside its table: FOREIGN KEY name, no parent column list",
         [](PMModel *m) {
             // compactAll keeps every key, the foreign one included, inside its table, which shows
             // the FOREIGN KEY name form and the referenced table written without a column list.
             compactAll(m);
             PMTableNormal *parent = addTable(m, QStringLiteral("P"), {"A INTEGER NOT NULL", "B INTEGER NOT NULL"});
             // A two-column parent key makes the reference carry two pairs, PA to A and PB to B.
             addKey(parent, PMTableBase::KeyPrimary, QStringLiteral("PK_P"), {"A", "B"});
             PMTableNormal *child = addTable(m, QStringLiteral("C"), {"ID INTEGER NOT NULL", "PA INTEGER", "PB INTEGER"});
             addKey(child, PMTableBase::KeyPrimary, QStringLiteral("PK_C"), {"ID"});
             PMReference *line = addReference(m, QStringLiteral("FK_C_P"), child, parent, {{"PA", "A"}, {"PB", "B"}});
             if (line && line->getKey())
                 line->getKey()->setOnDelete(QStringLiteral("SET NULL"));
         }},
        {"sb_pctfree", PostgreSQLOnly, "a table's and an index's percent free; an index of a key is not written again",
         [](PMModel *m) {
             PMTableNormal *t = plain(m);
             setProperty(t, "PctFree", QStringLiteral("10"));
             // S.I1 is unique, has a qualified name, and mixes an explicit ASC with a bare column.
             // I2 gets no PctFree, so nothing follows its column list.
             PMIndex *unique = addIndex(t, QStringLiteral("S.I1"), {"A ASC", "B"}, true);
             setProperty(unique, "PctFree", QStringLiteral("20"));
             addIndex(t, QStringLiteral("I2"), {"B DESC"});
             // An index attached to the primary key belongs to the key, so the case checks that it
             // is not also written as its own CREATE INDEX.
             if (PMKey *key = t->getKey(PMTableBase::KeyPrimary))
                 key->setIndex(addIndex(t, QStringLiteral("PK_T"), {"A"}, true));
         }},
        {"sb_comments_labels", PostgreSQLOnly, "column comments and labels with quotes, after the statement",
         [](PMModel *m) {
             PMTableNormal *t = plain(m);
             // B's comment and label contain single quotes and A's do not, so the quoting of both
             // literal forms is exercised after the CREATE TABLE.
             t->getColumn(QStringLiteral("A"))->setComment(QStringLiteral("the key"));
             setProperty(t->getColumn(QStringLiteral("A")), "Label", QStringLiteral("Number"));
             t->getColumn(QStringLiteral("B"))->setComment(QStringLiteral("O'Brien's name"));
             setProperty(t->getColumn(QStringLiteral("B")), "Label", QStringLiteral("it's"));
         }},
        {"sb_comments_off", PostgreSQLOnly, "descriptions not written: no COMMENT ON or LABEL ON, whatever the columns hold",
         [](PMModel *m) {
             // Comments are switched off before any column is filled. The columns still hold a
             // comment and a label, so their absence from the script comes from the option alone.
             m->setScriptCreateComments(false);
             PMTableNormal *t = plain(m);
             t->getColumn(QStringLiteral("A"))->setComment(QStringLiteral("the key"));
             setProperty(t->getColumn(QStringLiteral("B")), "Label", QStringLiteral("Name"));
         }},
        {"sb_defaults_and_domains", PostgreSQLOnly,
         "WITH DEFAULT of a column; a domain's type and default for its column, never the column's own",
         [](PMModel *m) {
             // D has a default of 0 and its column QTY has its own 5, so only 0 may appear. CODE_T
             // has no default, so CODE's own 'X' is dropped as well. A and NOTE keep their own
             // defaults.
             PMDomain *d = addDomain(m, QStringLiteral("D"), QStringLiteral("INTEGER"));
             d->setDefault(QStringLiteral("0"));
             PMDomain *plainType = addDomain(m, QStringLiteral("CODE_T"), QStringLiteral("CHAR(4)"));
             PMTableNormal *t = addTable(m, QStringLiteral("S.T"),
                                         {"A INTEGER NOT NULL", "QTY D NOT NULL", "CODE CODE_T", "NOTE VARCHAR(20)"});
             t->getColumn(QStringLiteral("A"))->setDefault(QStringLiteral("0"));
             t->getColumn(QStringLiteral("QTY"))->setDefault(QStringLiteral("5"));
             t->getColumn(QStringLiteral("CODE"))->setDefault(QStringLiteral("'X'"));
             t->getColumn(QStringLiteral("NOTE"))->setDefault(QStringLiteral("'none'"));
             Q_UNUSED(plainType);
         }},
        {"sb_views", PostgreSQLOnly, "a view typed as a query (AS before it) and one read from the catalogue",
         [](PMModel *m) {
             plain(m);
             // Views can be missing from the factory, so both are checked before use and the case
             // stops after reporting.
             PMView *typed = m->getNewView(QPoint(300, 10));
             PMView *read = m->getNewView(QPoint(500, 10));
             if (!typed || !read) {
                 swtest::detail::fixtureFailure(QStringLiteral("no views"));
                 return;
             }
             typed->setName(QStringLiteral("S.V1"));
             // S.V1 begins with select, so the writer puts AS before it. S.V2 begins with its
             // column list and AS, spread over lines with stray blanks, and is placed after the
             // name.
             typed->setDef(QStringLiteral("select A, B from S.T where A > 0"));
             read->setName(QStringLiteral("S.V2"));
             read->setDef(QStringLiteral("( \nA,\nB) \n AS \nselect A, B from S.T\n"));
         }},
        {"sb_stored_code", PostgreSQLOnly, "a procedure stored and erased; triggers whose texts end with ; or a line break",
         [](PMModel *m) {
             plain(m);
             PMProcedure *p = m->getNewProcedure();
             PMTrigger *semicolon = m->getNewTrigger();
             PMTrigger *line = m->getNewTrigger();
             if (!p || !semicolon || !line) {
                 swtest::detail::fixtureFailure(QStringLiteral("no procedure or trigger"));
                 return;
             }
             p->setName(QStringLiteral("S.P"));
             // The procedure text is kept as typed; the case checks its STORE and ERASE
             // statements.
             p->setDef(QStringLiteral("PROCEDURE: P\nActions\n  Call SqlImmediate('DELETE FROM S.T')"));
             semicolon->setName(QStringLiteral("S.TR1"));
             // The two trigger texts end differently, in a semicolon followed by blanks and in a
             // line break, to show how the statement's end is written once trailing white space is
             // removed.
             semicolon->setDef(QStringLiteral("CREATE TRIGGER S.TR1 AFTER DELETE ON S.T (EXECUTE S.P) FOR EACH ROW;  "));
             line->setName(QStringLiteral("S.TR2"));
             line->setDef(QStringLiteral("CREATE TRIGGER S.TR2 BEFORE INSERT ON S.T (EXECUTE S.P) FOR EACH ROW END\n"));
         }},
        {"sb_quoted_names", PostgreSQLOnly, "reserved words and names that are no plain identifiers, quoted",
         [](PMModel *m) {
             compactAll(m);
             // ORDER is a reserved word and the first column's name contains a semicolon, blanks
             // and dashes, so both must be quoted. LABEL and STORE are words used in the writer's
             // own statements.
             PMTableNormal *t = addTable(m, QStringLiteral("ORDER"), {"\"x; DROP TABLE y --\" INTEGER NOT NULL", "LABEL INTEGER"});
             addKey(t, PMTableBase::KeyPrimary, QStringLiteral("PK"), {"x; DROP TABLE y --"});
             addIndex(t, QStringLiteral("STORE"), {"LABEL"});
         }},
    });
}

} // namespace swtest::cases
