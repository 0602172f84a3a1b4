#pragma once
// The dialect kit's table of script cases, shared by the plug-ins' suites
// (DialectSuite.h): each case builds a small model through the model's own
// factories (DialectKit.h) and names what it shows. A plug-in's text test
// compares each case's whole script with tests/expected/<case>.sql; its
// server test runs the create part, the drop part and the create part again
// in a private database of each server that can take the case. A plug-in's
// own cases live in its tests folder (<P>Cases.h, wrapped in ownCases) and
// reach its tests through its suite.
//
// The fixtures set the create-option word themselves: CompactAll puts every
// key inside its table and leaves foreign keys there (bit 8 off), the form
// a server without ALTER TABLE … ADD CONSTRAINT (SQLite) takes.

#include "DialectKit.h"

#include "PMColumn.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMReference.h"
#include "PMSequence.h"
#include "PMStoredCode.h"
#include "PMTableDerived.h"
#include "PMView.h"

#include <QMetaObject>

#include <functional>

namespace swtest::cases {

// The servers a case can run on besides PostgreSQL.
enum Runs { PostgreSQLOnly = 0, AlsoSQLite = 1 };

struct Case {
    const char *name;
    int runs;
    // What the case shows (printed on a failure).
    const char *shows;
    std::function<void(PMModel *)> build;
    // False for a plug-in's own case (its <P>Cases.h, through ownCases or
    // its suite), named with its prefix ("pg_", "mysql_").
    bool isGeneric = true;
};

namespace detail {
// The cases of one plug-in's own block.
inline QList<Case> ownCases(QList<Case> cases)
{
    for (Case &c : cases)
        c.isGeneric = false;
    return cases;
}
} // namespace detail

namespace detail {

inline void compactAll(PMModel *model)
{
    unsigned &word = model->getCreateOption();
    word |= PMModel::CompactPrimaryKeys | PMModel::CompactUniqueKeys | PMModel::CompactForeignKeys;
    word &= ~unsigned(PMModel::ForeignKeysAfterTables);
}

inline PMColumn *column(PMTableBase *table, const QString &name) { return table->getColumn(name); }

// parent(id INTEGER NOT NULL PRIMARY KEY, code CHAR(4) NOT NULL
// UNIQUE) and child(id …, parent_id INTEGER) with its foreign key, the
// child first in the model (CHAR: a type of every dialect's list).
struct ParentAndChild {
    PMTableNormal *parent;
    PMTableNormal *child;
    PMReference *line;
};

inline ParentAndChild parentAndChild(PMModel *model, const QString &onDelete)
{
    PMTableNormal *child = addTable(model, QStringLiteral("child"), {"id INTEGER NOT NULL", "parent_id INTEGER"});
    PMTableNormal *parent = addTable(model, QStringLiteral("parent"), {"id INTEGER NOT NULL", "code CHAR(4) NOT NULL"});
    addKey(parent, PMTableBase::KeyPrimary, QStringLiteral("parent_pk"), {"id"});
    addKey(parent, PMTableBase::KeyUnique, QStringLiteral("parent_code"), {"code"});
    addKey(child, PMTableBase::KeyPrimary, QStringLiteral("child_pk"), {"id"});
    PMReference *line = addReference(model, QStringLiteral("child_parent"), child, parent, {{"parent_id", "id"}});
    if (line && line->getKey())
        line->getKey()->setOnDelete(onDelete);
    addIndex(child, QStringLiteral("child_by_parent"), {"parent_id DESC"});
    return {parent, child, line};
}

} // namespace detail

// The case of that name among cases; a fixture failure and a case that
// builds nothing when there is none.
inline Case caseNamed(const QList<Case> &cases, const char *name)
{
    for (const Case &c : cases)
        if (qstrcmp(c.name, name) == 0)
            return c;
    swtest::detail::fixtureFailure(QStringLiteral("no case %1").arg(QLatin1String(name)));
    return {name, 0, "", [](PMModel *) {}};
}

inline QList<Case> scriptCases()
{
    using namespace detail;
    QList<Case> cases = {
        {"plain_table", AlsoSQLite, "a table without keys, checks or indexes",
         [](PMModel *m) { addTable(m, QStringLiteral("t"), {"a INTEGER NOT NULL", "b INTEGER"}); }},
        {"separate_keys", PostgreSQLOnly, "a key, a named check and an index as statements of their own",
         [](PMModel *m) {
             PMTableNormal *t = addTable(m, QStringLiteral("t"), {"a INTEGER NOT NULL", "b INTEGER"});
             addKey(t, PMTableBase::KeyPrimary, QStringLiteral("pk"), {"a"});
             column(t, QStringLiteral("b"))->setServerCheckName(QStringLiteral("ck"));
             column(t, QStringLiteral("b"))->setServerCheck(QStringLiteral("b > 0"));
             column(t, QStringLiteral("a"))->setServerCheck(QStringLiteral("a > 0")); // no name: not written
             addIndex(t, QStringLiteral("ix"), {"b"});
         }},
        {"check_keyword", PostgreSQLOnly,
         "checks typed with their CHECK keyword (any case, with or without a blank) written with one CHECK; a "
         "column whose name begins with check keeps it",
         [](PMModel *m) {
             PMTableNormal *t = addTable(m, QStringLiteral("orders"), {"total INTEGER", "qty INTEGER", "check_no INTEGER"});
             // column, check name, check
             const char *const checks[][3] = {{"total", "total_positive", "CHECK (total > 0)"},
                                              {"qty", "qty_small", "check(qty < 1000)"},
                                              {"check_no", "check_no_set", "check_no >= 0"}};
             for (const auto &c : checks) {
                 column(t, QLatin1String(c[0]))->setServerCheckName(QLatin1String(c[1]));
                 column(t, QLatin1String(c[0]))->setServerCheck(QLatin1String(c[2]));
             }
         }},
        {"keys_inside", AlsoSQLite, "every key inside its table, the referenced table created first",
         [](PMModel *m) {
             compactAll(m);
             parentAndChild(m, QStringLiteral("CASCADE"));
         }},
        {"foreign_keys_after", PostgreSQLOnly, "foreign keys after all tables, with their options",
         [](PMModel *m) {
             const ParentAndChild made = parentAndChild(m, QStringLiteral("SET NULL"));
             made.line->getKey()->setOnUpdate(QStringLiteral("CASCADE"));
             made.line->getKey()->setMatch(QStringLiteral("FULL"));
         }},
        {"quoted_names", AlsoSQLite, "reserved words and names that are no plain identifiers",
         [](PMModel *m) {
             compactAll(m);
             PMTableNormal *t = addTable(m, QStringLiteral("order"),
                                         {"\"x; DROP TABLE y --\" INTEGER NOT NULL", "\"Mixed \"\"Case\"\"\" VARCHAR(10)",
                                          "user INTEGER"});
             addKey(t, PMTableBase::KeyPrimary, QStringLiteral("order pk"), {"x; DROP TABLE y --"});
             addIndex(t, QStringLiteral("select"), {"user"}, true);
         }},
        {"domains", PostgreSQLOnly, "a domain created first and dropped last; a column takes its type and default",
         [](PMModel *m) {
             PMDomain *amount = addDomain(m, QStringLiteral("amount_t"), QStringLiteral("DECIMAL(10,2)"));
             amount->setDefault(QStringLiteral("0"));
             PMTableNormal *t = addTable(m, QStringLiteral("item"), {"id INTEGER NOT NULL", "price amount_t NOT NULL"});
             column(t, QStringLiteral("price"))->setDefault(QStringLiteral("1"));
             addKey(t, PMTableBase::KeyPrimary, QStringLiteral("item_pk"), {"id"});
         }},
        {"comments_off", PostgreSQLOnly, "no header, banners or comment lines",
         [](PMModel *m) {
             m->setScriptCreateScriptComments(false);
             PMTableNormal *t = addTable(m, QStringLiteral("t"), {"a INTEGER NOT NULL", "b INTEGER"});
             addKey(t, PMTableBase::KeyPrimary, QStringLiteral("pk"), {"a"});
             column(t, QStringLiteral("b"))->setServerCheckName(QStringLiteral("ck"));
             column(t, QStringLiteral("b"))->setServerCheck(QStringLiteral("b > 0"));
             addIndex(t, QStringLiteral("ix"), {"b ASC"});
         }},
        {"diamond_order", AlsoSQLite, "tables that carry their foreign keys in create order (a diamond)",
         [](PMModel *m) {
             compactAll(m);
             auto table = [m](const char *name) {
                 PMTableNormal *t = addTable(m, QLatin1String(name), {"id INTEGER NOT NULL", "up1 INTEGER", "up2 INTEGER"});
                 addKey(t, PMTableBase::KeyPrimary, QLatin1String(name) + QStringLiteral("_pk"), {"id"});
                 return t;
             };
             PMTableNormal *a = table("a"), *b = table("b"), *c = table("c"), *d = table("d");
             addReference(m, QStringLiteral("a_b"), a, b, {{"up1", "id"}});
             addReference(m, QStringLiteral("a_c"), a, c, {{"up2", "id"}});
             addReference(m, QStringLiteral("b_d"), b, d, {{"up1", "id"}});
             addReference(m, QStringLiteral("c_d"), c, d, {{"up1", "id"}});
         }},
        {"view_and_procedure", PostgreSQLOnly, "a view after its table and dropped before it; a procedure after the views",
         [](PMModel *m) {
             PMTableNormal *t = addTable(m, QStringLiteral("t"), {"a INTEGER NOT NULL", "b INTEGER"});
             addKey(t, PMTableBase::KeyPrimary, QStringLiteral("t_pk"), {"a"});
             PMView *v = m->getNewView(QPoint(200, 10));
             PMProcedure *p = m->getNewProcedure();
             if (!v || !p) {
                 swtest::detail::fixtureFailure(QStringLiteral("no view or procedure"));
                 return;
             }
             v->setName(QStringLiteral("t_positive"));
             v->setDef(QStringLiteral("SELECT a, b FROM t WHERE b > 0"));
             p->setName(QStringLiteral("t_clear"));
             p->setDef(QStringLiteral("CREATE PROCEDURE t_clear() LANGUAGE SQL AS $$ DELETE FROM t WHERE b IS NULL; $$;"));
         }},
        {"views_in_use_order", AlsoSQLite, "a view created after the view it reads, though it stands first in the model, and dropped before it",
         [](PMModel *m) {
             addTable(m, QStringLiteral("t"), {"a INTEGER NOT NULL", "b INTEGER"});
             PMView *top = m->getNewView(QPoint(200, 10));
             PMView *base = m->getNewView(QPoint(400, 10));
             if (!top || !base) {
                 swtest::detail::fixtureFailure(QStringLiteral("no views"));
                 return;
             }
             top->setName(QStringLiteral("t_top"));
             base->setName(QStringLiteral("t_base"));
             base->setDef(QStringLiteral("SELECT a, b FROM t WHERE b > 0"));
             top->setDef(QStringLiteral("SELECT a FROM t_base WHERE b > 10"));
             if (!top->getIsUsing(base))
                 swtest::detail::fixtureFailure(QStringLiteral("the top view does not use the base view"));
         }},
        {"view_line_comment", AlsoSQLite, "a view whose definition ends in a line comment, and the statement after it",
         [](PMModel *m) {
             addTable(m, QStringLiteral("t"), {"a INTEGER NOT NULL"});
             PMView *noted = m->getNewView(QPoint(200, 10));
             PMView *next = m->getNewView(QPoint(400, 10));
             if (!noted || !next) {
                 swtest::detail::fixtureFailure(QStringLiteral("no views"));
                 return;
             }
             noted->setName(QStringLiteral("t_noted"));
             noted->setDef(QStringLiteral("SELECT a FROM t -- every row"));
             next->setName(QStringLiteral("t_next"));
             next->setDef(QStringLiteral("SELECT a FROM t WHERE a > 0"));
         }},
        {"every_kind", PostgreSQLOnly, "one object of every kind the model offers",
         [](PMModel *m) {
             PMDomain *code = addDomain(m, QStringLiteral("code_t"), QStringLiteral("CHAR(4)"));
             code->setDefault(QStringLiteral("'none'"));
             const ParentAndChild made = parentAndChild(m, QStringLiteral("NO ACTION"));
             addColumn(made.parent, QStringLiteral("kind code_t"));
             column(made.parent, QStringLiteral("code"))->setServerCheckName(QStringLiteral("code_upper"));
             column(made.parent, QStringLiteral("code"))->setServerCheck(QStringLiteral("code = UPPER(code)"));
             addColumn(made.child, QStringLiteral("noted VARCHAR(20)"))->setDefault(QStringLiteral("'parent''s rows'"));
         }},
    };
    return cases;
}

// A model whose keys the conversion to a logical model and back must keep:
// an identifying foreign key inside its table's primary key, an
// associative table of two identifying foreign keys (a many-to-many), and
// a foreign-key column named otherwise than the parent's. Columns stand in
// the order the conversion gives (a table's own, then those of its
// references in turn), the index on the renamed column has the name the
// conversion gives it, and the types are those every dialect's logical
// types give back as they are.
inline void logicalRoundTripModel(PMModel *m)
{
    using namespace detail;
    m->setName(QStringLiteral("shop"));
    PMTableNormal *customer = addTable(m, QStringLiteral("customer"), {"customer_id INTEGER NOT NULL", "points INTEGER"});
    addKey(customer, PMTableBase::KeyPrimary, QStringLiteral("customer_pk"), {"customer_id"});
    PMTableNormal *purchase = addTable(m, QStringLiteral("purchase"), {"purchase_id INTEGER NOT NULL", "buyer INTEGER NOT NULL"});
    addKey(purchase, PMTableBase::KeyPrimary, QStringLiteral("purchase_pk"), {"purchase_id"});
    addReference(m, QStringLiteral("purchase_buyer"), purchase, customer, {{"buyer", "customer_id"}});
    addIndex(purchase, QStringLiteral("idxpurchase1"), {"buyer"});
    PMTableNormal *line = addTable(m, QStringLiteral("purchase_line"),
                                   {"line_no INTEGER NOT NULL", "qty INTEGER", "purchase_id INTEGER NOT NULL"});
    addKey(line, PMTableBase::KeyPrimary, QStringLiteral("purchase_line_pk"), {"line_no", "purchase_id"});
    addReference(m, QStringLiteral("purchase_line_of"), line, purchase, {{"purchase_id", "purchase_id"}});
    PMTableNormal *tag = addTable(m, QStringLiteral("tag"), {"tag_id INTEGER NOT NULL", "weight INTEGER"});
    addKey(tag, PMTableBase::KeyPrimary, QStringLiteral("tag_pk"), {"tag_id"});
    PMTableNormal *tagged = addTable(m, QStringLiteral("purchase_tag"), {"purchase_id INTEGER NOT NULL", "tag_id INTEGER NOT NULL"});
    addKey(tagged, PMTableBase::KeyPrimary, QStringLiteral("purchase_tag_pk"), {"purchase_id", "tag_id"});
    addReference(m, QStringLiteral("purchase_tag_purchase"), tagged, purchase, {{"purchase_id", "purchase_id"}});
    addReference(m, QStringLiteral("purchase_tag_tag"), tagged, tag, {{"tag_id", "tag_id"}});
}

} // namespace swtest::cases
