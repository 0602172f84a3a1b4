#pragma once
// The dialect kit's table of script cases, shared by the plug-ins' text and
// server tests: each case builds a small model through the model's own
// factories (DialectKit.h) and names what it shows. A plug-in's text test
// compares each case's whole script with tests/expected/<case>.sql; its
// server test runs the create part, the drop part and the create part again
// in a private database of each server that can take the case.
//
// The fixtures set the create-option word themselves: CompactAll puts every
// key inside its table and leaves foreign keys there (bit 8 off), the form
// a server without ALTER TABLE … ADD CONSTRAINT (SQLite) takes.

#include "DialectKit.h"

#include "PMColumn.h"
#include "PMIndex.h"
#include "PMInherit.h"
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
    // False for a case of one dialect's own block (named with its prefix,
    // "pg_", "mysql_"), which the generic plug-ins leave out.
    bool isGeneric = true;
};

// The PostgreSQL block at the end of this file.
inline QList<Case> postgresqlCases();

namespace detail {
// The cases of one dialect's own block.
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
    cases += postgresqlCases();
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

// ---------------------------------------------------------------------------
// PostgreSQL cases: the kinds and options a PostgreSQL model has (derived
// tables, sequences, functions, triggers, access methods, deferrable keys,
// arrays, comments). A plug-in whose model lacks one names the case as not
// applying. The plug-in's own setters are reached by name (invokable), so
// the kit needs none of its headers.
namespace pg {

using namespace detail;

// Calls object's invokable setter with value, or fails the fixture.
inline void invoked(QObject *object, const char *setter, bool called)
{
    if (!called)
        swtest::detail::fixtureFailure(QStringLiteral("no %1 on %2").arg(QLatin1String(setter), object ? QLatin1String(object->metaObject()->className()) : QLatin1String("nothing")));
}
inline void set(QObject *object, const char *setter, const QString &value)
{
    invoked(object, setter, object && QMetaObject::invokeMethod(object, setter, Qt::DirectConnection, Q_ARG(QString, value)));
}
inline void set(QObject *object, const char *setter, bool value)
{
    invoked(object, setter, object && QMetaObject::invokeMethod(object, setter, Qt::DirectConnection, Q_ARG(bool, value)));
}

// A derived table with its columns and an inheritance line to each base.
inline PMTableDerived *addDerived(PMModel *model, const QString &name, const QStringList &columns,
                                  const QList<PMTableBase *> &bases)
{
    const int before = int(model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1).size());
    PMTableDerived *table = model->getNewTableDerived(QPoint(20 + 260 * before, 300));
    if (!table) {
        swtest::detail::fixtureFailure(QStringLiteral("the %1 model makes no derived tables").arg(model->getDatabaseType()));
        return nullptr;
    }
    table->setName(name);
    for (const QString &columnForm : columns)
        addColumn(table, columnForm);
    table->doAdjustToText();
    for (PMTableBase *base : bases) {
        PMInherit *line = model->getNewInherit(QPoint(0, 0));
        auto centre = [](PMTableBase *t) { return t->boundingRect().toRect().center(); };
        line->moveHandleBy(line->getHandleBegin(), centre(table));
        line->moveHandleBy(line->getHandleEnd(), centre(base));
        table->glue(line->getHandleBegin());
        base->glue(line->getHandleEnd());
    }
    return table;
}

inline PMSequence *addSequence(PMModel *model, const QString &name)
{
    PMSequence *sequence = model->getSupportsSequences() ? model->getNewSequence() : nullptr;
    if (!sequence)
        swtest::detail::fixtureFailure(QStringLiteral("the %1 model makes no sequences").arg(model->getDatabaseType()));
    else
        sequence->setName(name);
    return sequence;
}

} // namespace pg

inline QList<Case> postgresqlCases()
{
    using namespace detail;
    using pg::set;
    return ownCases({
        {"pg_comments_and_checks", PostgreSQLOnly, "comments with quotes; checks with and without the word CHECK",
         [](PMModel *m) {
             m->setScriptCreateComments(true);
             PMTableNormal *t = addTable(m, QStringLiteral("item"), {"id INTEGER NOT NULL", "qty INTEGER", "note TEXT"});
             addKey(t, PMTableBase::KeyPrimary, QStringLiteral("item_pk"), {"id"});
             t->setComment(QStringLiteral("parent's rows"));
             column(t, QStringLiteral("id"))->setComment(QStringLiteral("it's the key"));
             column(t, QStringLiteral("qty"))->setServerCheckName(QStringLiteral("qty_positive"));
             column(t, QStringLiteral("qty"))->setServerCheck(QStringLiteral("qty >= 0"));
             column(t, QStringLiteral("note"))->setServerCheckName(QStringLiteral("note_checked"));
             column(t, QStringLiteral("note"))->setServerCheck(QStringLiteral("CHECK (note <> 'checked')"));
         }},
        {"pg_domains", PostgreSQLOnly, "domains with NOT NULL, defaults, checks and value lists; a column of one with its own default",
         [](PMModel *m) {
             PMDomain *positive = addDomain(m, QStringLiteral("positive_t"), QStringLiteral("INTEGER NOT NULL"));
             positive->setDefault(QStringLiteral("1"));
             positive->setServerCheck(QStringLiteral("VALUE > 0"));
             PMDomain *grade = addDomain(m, QStringLiteral("grade_t"), QStringLiteral("CHARACTER(1)"));
             grade->setValues({QStringLiteral("'a'"), QStringLiteral("'b'")});
             grade->setServerCheck(QStringLiteral("CHECK (VALUE <> 'checked')"));
             PMDomain *size = addDomain(m, QStringLiteral("size_t"), QStringLiteral("VARCHAR(2)"));
             size->setValues({QStringLiteral("'S'"), QStringLiteral("'M'"), QStringLiteral("'L'")});
             PMTableNormal *t = addTable(m, QStringLiteral("shirt"), {"id INTEGER NOT NULL", "stock positive_t", "grade grade_t", "size size_t"});
             column(t, QStringLiteral("stock"))->setDefault(QStringLiteral("5"));
             addKey(t, PMTableBase::KeyPrimary, QStringLiteral("shirt_pk"), {"id"});
         }},
        {"pg_derived_order", PostgreSQLOnly, "derived tables after what they inherit, dropped before it; their keys after them, once",
         [](PMModel *m) {
             PMTableNormal *dept = addTable(m, QStringLiteral("dept"), {"id INTEGER NOT NULL"});
             addKey(dept, PMTableBase::KeyPrimary, QStringLiteral("dept_pk"), {"id"});
             PMTableNormal *person = addTable(m, QStringLiteral("person"), {"id INTEGER NOT NULL", "name TEXT"});
             addKey(person, PMTableBase::KeyPrimary, QStringLiteral("person_pk"), {"id"});
             // The manager stands first in the model, before the employee it inherits.
             PMTableDerived *manager = pg::addDerived(m, QStringLiteral("manager"), {"level INTEGER"}, {});
             PMTableDerived *employee = pg::addDerived(m, QStringLiteral("employee"), {"emp_no INTEGER NOT NULL", "dept_id INTEGER"}, {person});
             if (!manager || !employee)
                 return;
             PMInherit *line = m->getNewInherit(QPoint(0, 0));
             line->moveHandleBy(line->getHandleBegin(), manager->boundingRect().toRect().center());
             line->moveHandleBy(line->getHandleEnd(), employee->boundingRect().toRect().center());
             manager->glue(line->getHandleBegin());
             employee->glue(line->getHandleEnd());
             addKey(employee, PMTableBase::KeyUnique, QStringLiteral("employee_no"), {"emp_no"});
             addReference(m, QStringLiteral("employee_dept"), employee, dept, {{"dept_id", "id"}});
         }},
        {"pg_sequences", PostgreSQLOnly, "sequences with their options, created before the tables whose defaults use them",
         [](PMModel *m) {
             PMTableNormal *t = addTable(m, QStringLiteral("orders"), {"id BIGINT NOT NULL", "countdown INTEGER"});
             PMSequence *ids = pg::addSequence(m, QStringLiteral("order_seq"));
             PMSequence *down = pg::addSequence(m, QStringLiteral("countdown_seq"));
             if (!ids || !down)
                 return;
             set(ids, "setIncBy", QStringLiteral("1"));
             set(ids, "setMinValue", QStringLiteral("1"));
             set(ids, "setMaxValue", QStringLiteral("9223372036854775807"));
             set(ids, "setStartValue", QStringLiteral("10"));
             set(ids, "setCacheAmount", QStringLiteral("5"));
             ids->setComment(QStringLiteral("the orders' numbers"));
             set(down, "setIncBy", QStringLiteral("-1"));
             set(down, "setMinValue", QStringLiteral("-100"));
             set(down, "setMaxValue", QStringLiteral("-1"));
             set(down, "setStartValue", QStringLiteral("-1"));
             set(down, "setCycle", true);
             column(t, QStringLiteral("id"))->setDefault(QStringLiteral("nextval('order_seq')"));
             column(t, QStringLiteral("countdown"))->setDefault(QStringLiteral("nextval('countdown_seq')"));
             addKey(t, PMTableBase::KeyPrimary, QStringLiteral("orders_pk"), {"id"});
         }},
        {"pg_access_methods", PostgreSQLOnly, "an index of each access method, and one without",
         [](PMModel *m) {
             PMTableNormal *t = addTable(m, QStringLiteral("place"),
                                         {"id INTEGER NOT NULL", "code VARCHAR(8)", "spot POINT", "words TSVECTOR", "seen DATE"});
             const std::pair<const char *, const char *> methods[] = {
                 {"place_by_code", "btree"}, {"place_hash", "hash"}, {"place_spot", "gist"},
                 {"place_words", "gin"},     {"place_seen", "brin"}, {"place_upper", "BTREE"}};
             const char *columns[] = {"code", "code", "spot", "words", "seen", "id"};
             for (int i = 0; i < 6; ++i)
                 set(addIndex(t, QLatin1String(methods[i].first), {QLatin1String(columns[i])}, i == 0), "setAccessMethod",
                     QString::fromLatin1(methods[i].second));
             addIndex(t, QStringLiteral("place_plain"), {"seen DESC", "id"});
         }},
        {"pg_reference_options", PostgreSQLOnly, "foreign keys with every action, MATCH and deferrable option; a deferrable unique key",
         [](PMModel *m) {
             PMTableNormal *parent = addTable(m, QStringLiteral("parent"), {"id INTEGER NOT NULL", "code INTEGER NOT NULL"});
             addKey(parent, PMTableBase::KeyPrimary, QStringLiteral("parent_pk"), {"id"});
             addKey(parent, PMTableBase::KeyUnique, QStringLiteral("parent_code"), {"code"})->setDeferrable(true);
             PMTableNormal *child = addTable(m, QStringLiteral("child"),
                                             {"a INTEGER", "b INTEGER", "c INTEGER", "d INTEGER", "e INTEGER"});
             const struct {
                 const char *name, *column, *onDelete, *onUpdate, *match;
                 bool deferrable, deferred;
             } keys[] = {
                 {"child_a", "a", "SET DEFAULT", "CASCADE", "SIMPLE", false, false},
                 {"child_b", "b", "SET NULL", "RESTRICT", "FULL", true, false},
                 {"child_c", "c", "CASCADE", "NO ACTION", "UNSPECIFIED", true, true},
                 {"child_d", "d", "RESTRICT", "SET NULL", "", false, true},
                 {"child_e", "e", "NO ACTION", "SET DEFAULT", "", false, false},
             };
             for (const auto &k : keys) {
                 PMReference *line = addReference(m, QLatin1String(k.name), child, parent, {{QLatin1String(k.column), QStringLiteral("id")}});
                 if (!line || !line->getKey())
                     return;
                 PMKey *key = line->getKey();
                 key->setOnDelete(QLatin1String(k.onDelete));
                 key->setOnUpdate(QLatin1String(k.onUpdate));
                 key->setMatch(QLatin1String(k.match));
                 key->setDeferrable(k.deferrable);
                 key->setDeferred(k.deferred);
             }
         }},
        {"pg_view_function_trigger", PostgreSQLOnly,
         "a view without its \";\" and with a comment; a function with quotes in its body; a trigger calling it",
         [](PMModel *m) {
             PMTableNormal *t = addTable(m, QStringLiteral("note"), {"id INTEGER NOT NULL", "body TEXT"});
             addKey(t, PMTableBase::KeyPrimary, QStringLiteral("note_pk"), {"id"});
             PMView *v = m->getSupportsViews() ? m->getNewView(QPoint(300, 10)) : nullptr;
             PMFunction *f = m->getSupportsFunctions() ? m->getNewFunction() : nullptr;
             PMTrigger *g = m->getSupportsTriggers() ? m->getNewTrigger() : nullptr;
             if (!v || !f || !g) {
                 swtest::detail::fixtureFailure(QStringLiteral("no view, function or trigger"));
                 return;
             }
             v->setName(QStringLiteral("note_filled"));
             v->setDef(QStringLiteral("SELECT id, body FROM note WHERE body IS NOT NULL"));
             v->setComment(QStringLiteral("the notes' bodies"));
             f->setName(QStringLiteral("note_fill"));
             set(f, "setReturnType", QStringLiteral("trigger"));
             set(f, "setLanguage", QStringLiteral("plpgsql"));
             f->setDef(QStringLiteral("BEGIN\n  NEW.body := coalesce(NEW.body, 'it''s empty');\n  RETURN NEW;\nEND;"));
             f->setComment(QStringLiteral("fills a note's body"));
             g->setName(QStringLiteral("note_fill_row"));
             set(g, "setTableName", QStringLiteral("note"));
             g->setDef(QStringLiteral(" BEFORE INSERT OR UPDATE ON note\n FOR EACH ROW EXECUTE PROCEDURE note_fill"));
         }},
        {"pg_arrays_and_names", PostgreSQLOnly, "array columns; names with \"$\", mixed case, blanks and quotes",
         [](PMModel *m) {
             compactAll(m);
             PMTableNormal *t = addTable(m, QStringLiteral("OrderLines"),
                                         {"id INTEGER NOT NULL", "price$ NUMERIC(10,2)", "tags TEXT", "grid INTEGER",
                                          "\"Mixed \"\"Case\"\"\" TEXT"});
             column(t, QStringLiteral("tags"))->setVector(QStringLiteral(""));
             column(t, QStringLiteral("grid"))->setVector(QStringLiteral("3"));
             column(t, QStringLiteral("grid"))->setDefault(QStringLiteral("'{1,2,3}'"));
             addKey(t, PMTableBase::KeyPrimary, QStringLiteral("OrderLines_pk"), {"id"});
         }},
    });
}
// --- end of the PostgreSQL cases ---

// ---- MySQL cases -------------------------------------------------------
// The MySQL plug-in's cases: its column attributes, table options, index
// kinds, key drops and stored code. They set the dialect's own properties
// through the invokable setters of its classes, so a model without them
// (or without their data types) fails the fixture: the other plug-ins'
// tests name these cases as not applying to them.

namespace mysql {

// Calls the invokable setter of object, or fails the fixture.
template <typename T> inline void set(QObject *object, const char *setter, const T &value)
{
    if (!object || !QMetaObject::invokeMethod(object, setter, QArgument<T>(QMetaType::fromType<T>().name(), value)))
        swtest::detail::fixtureFailure(QStringLiteral("no %1(%2) on %3")
                                           .arg(QLatin1String(setter), QLatin1String(QMetaType::fromType<T>().name()),
                                                object ? QLatin1String(object->metaObject()->className()) : QLatin1String("null")));
}

inline void option(PMTableBase *table, const char *attribute, const QString &value)
{
    bool known = false;
    if (!table || !QMetaObject::invokeMethod(table, "setOption", Q_RETURN_ARG(bool, known), Q_ARG(QString, QLatin1String(attribute)),
                                             Q_ARG(QString, value))
        || !known)
        swtest::detail::fixtureFailure(QStringLiteral("no table option %1").arg(QLatin1String(attribute)));
}

} // namespace mysql

inline QList<Case> mysqlCases()
{
    using namespace detail;
    return ownCases({
        {"mysql_columns", 0, "UNSIGNED, ZEROFILL, BINARY and AUTO_INCREMENT; ENUM and SET values; names in backticks",
         [](PMModel *m) {
             PMTableNormal *t = addTable(m, QStringLiteral("item"),
                                         {"id INT(10) NOT NULL", "code SMALLINT(5)", "label VARCHAR(20) NOT NULL",
                                          "size ENUM NOT NULL", "tags SET", "\"we`ird name\" DOUBLE(10,2)", "notes TEXT"});
             addKey(t, PMTableBase::KeyPrimary, QStringLiteral("item_pk"), {"id"});
             addKey(t, PMTableBase::KeyUnique, QStringLiteral("item_label"), {"label"});
             mysql::set(column(t, QStringLiteral("id")), "setUnsigned", true);
             mysql::set(column(t, QStringLiteral("id")), "setAutoInc", true);
             mysql::set(column(t, QStringLiteral("code")), "setUnsigned", true);
             mysql::set(column(t, QStringLiteral("code")), "setZeroFill", true);
             column(t, QStringLiteral("code"))->setDefault(QStringLiteral("7"));
             mysql::set(column(t, QStringLiteral("label")), "setBinary", true);
             // Flags where the type has no such attribute are not written.
             mysql::set(column(t, QStringLiteral("notes")), "setBinary", true);
             mysql::set(column(t, QStringLiteral("notes")), "setAutoInc", true);
             column(t, QStringLiteral("size"))->setValues({QStringLiteral("small"), QStringLiteral("it's big"),
                                                           QStringLiteral("back\\slash")});
             column(t, QStringLiteral("size"))->setDefault(QStringLiteral("'small'"));
             column(t, QStringLiteral("tags"))->setValues({QStringLiteral("a"), QStringLiteral("b")});
             column(t, QStringLiteral("tags"))->setDefault(QStringLiteral("'a,b'"));
             t->setComment(QStringLiteral("Items' \"labels\" in C:\\items"));
         }},
        {"mysql_table_options", 0, "the table options clause: engine, sizes, flags, password; RAID options kept but not written",
         [](PMModel *m) {
             PMTableNormal *t = addTable(m, QStringLiteral("archive"), {"id INT NOT NULL", "body CHAR(40)"});
             addKey(t, PMTableBase::KeyPrimary, QStringLiteral("archive_pk"), {"id"});
             mysql::set(column(t, QStringLiteral("id")), "setAutoInc", true);
             const std::pair<const char *, const char *> options[] = {
                 {"Type", "MyISAM"},   {"AutoInc", " 100 "},      {"AvgRowLength", "64"},   {"Checksum", "1"},
                 {"MaxRows", "100000"}, {"MinRows", "10"},         {"PackKeys", "1"},        {"Password", "it's"},
                 {"DelayKeyWrite", "1"}, {"RowFormat", "FIXED"},   {"RaidType", "STRIPED"},  {"RaidChunks", "4"},
                 {"RaidChunkSize", "256"}};
             for (const auto &[attribute, value] : options)
                 mysql::option(t, attribute, QLatin1String(value));
             PMTableNormal *u = addTable(m, QStringLiteral("journal"), {"id INT NOT NULL"});
             mysql::option(u, "Type", QStringLiteral("InnoDB"));
             mysql::option(u, "RowFormat", QStringLiteral("DYNAMIC"));
             // Values that are no number or word never reach the statement.
             mysql::option(u, "MaxRows", QStringLiteral("1; DROP TABLE archive"));
             u->setComment(QStringLiteral("one line\nand another"));
         }},
        {"mysql_indexes", 0, "full-text, unique and plain indexes with prefix lengths and orders; DROP INDEX … ON",
         [](PMModel *m) {
             PMTableNormal *t = addTable(m, QStringLiteral("doc"),
                                         {"id INT NOT NULL", "title VARCHAR(200) NOT NULL", "body TEXT", "lang CHAR(2)"});
             addKey(t, PMTableBase::KeyPrimary, QStringLiteral("doc_pk"), {"id"});
             PMIndex *text = addIndex(t, QStringLiteral("doc_text"), {"title", "body"});
             mysql::set(text, "setFullText", true);
             PMIndex *prefix = addIndex(t, QStringLiteral("doc_title"), {"title", "lang DESC"}, true);
             if (prefix) {
                 mysql::set(prefix->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1).front(), "setLength",
                            QStringLiteral("10"));
                 // A prefix length that is no number is left out.
                 mysql::set(prefix->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1).back(), "setLength",
                            QStringLiteral("2) , KEY x (id"));
             }
             addIndex(t, QStringLiteral("doc_lang"), {"lang"});
         }},
        {"mysql_references", 0, "foreign keys after the tables with their actions; primary, unique and foreign key drops",
         [](PMModel *m) {
             PMTableNormal *child = addTable(m, QStringLiteral("line"), {"id INT NOT NULL", "head_id INT", "head_code CHAR(4)"});
             PMTableNormal *parent = addTable(m, QStringLiteral("head"), {"id INT NOT NULL", "code CHAR(4) NOT NULL"});
             addKey(parent, PMTableBase::KeyPrimary, QStringLiteral("head_pk"), {"id"});
             addKey(parent, PMTableBase::KeyUnique, QStringLiteral("head_code"), {"code"});
             addKey(child, PMTableBase::KeyPrimary, QStringLiteral("line_pk"), {"id"});
             PMReference *byId = addReference(m, QStringLiteral("line_head"), child, parent, {{"head_id", "id"}});
             PMReference *byCode = addReference(m, QStringLiteral("line_code"), child, parent, {{"head_code", "code"}});
             if (byId && byCode) {
                 byId->getKey()->setOnDelete(QStringLiteral("CASCADE"));
                 byId->getKey()->setOnUpdate(QStringLiteral("RESTRICT"));
                 byCode->getKey()->setOnDelete(QStringLiteral("SET NULL"));
                 byCode->getKey()->setOnUpdate(QStringLiteral("NO ACTION"));
             }
         }},
        {"mysql_views_and_code", 0, "a view with its check option and comment; a procedure, a function and a trigger",
         [](PMModel *m) {
             PMTableNormal *t = addTable(m, QStringLiteral("t"), {"a INT NOT NULL", "b INT"});
             addKey(t, PMTableBase::KeyPrimary, QStringLiteral("t_pk"), {"a"});
             PMView *v = m->getNewView(QPoint(300, 10));
             PMProcedure *p = m->getNewProcedure();
             PMFunction *f = m->getNewFunction();
             PMTrigger *g = m->getNewTrigger();
             if (!v || !p || !f || !g) {
                 swtest::detail::fixtureFailure(QStringLiteral("no view, procedure, function or trigger"));
                 return;
             }
             v->setName(QStringLiteral("t_positive"));
             v->setDef(QStringLiteral("SELECT a, b FROM t WHERE b > 0;"));
             v->setComment(QStringLiteral("rows with a positive b; it's\nchecked"));
             mysql::set(v, "setCheckOption", QStringLiteral("CASCADED"));
             p->setName(QStringLiteral("t_clear"));
             p->setDef(QStringLiteral("CREATE PROCEDURE t_clear()\nBEGIN\n  DELETE FROM t WHERE b IS NULL;\n  DELETE FROM t WHERE b < 0;\nEND"));
             f->setName(QStringLiteral("t_next"));
             f->setDef(QStringLiteral("(x INT) RETURNS INT DETERMINISTIC RETURN x + 1;"));
             g->setName(QStringLiteral("t_fill"));
             g->setDef(QStringLiteral("BEFORE INSERT ON t FOR EACH ROW SET NEW.b = COALESCE(NEW.b, 0)"));
         }},
    });
}
// ---- end of the MySQL cases ---------------------------------------------

} // namespace swtest::cases
