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
#include "PMKey.h"
#include "PMModel.h"
#include "PMReference.h"
#include "PMStoredCode.h"
#include "PMView.h"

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
};

namespace detail {

inline void compactAll(PMModel *model)
{
    unsigned &word = model->getCreateOption();
    word |= PMModel::CompactPrimaryKeys | PMModel::CompactUniqueKeys | PMModel::CompactForeignKeys;
    word &= ~unsigned(PMModel::ForeignKeysAfterTables);
}

inline PMColumn *column(PMTableBase *table, const QString &name) { return table->getColumn(name); }

// parent(id INTEGER NOT NULL PRIMARY KEY, code CHARACTER(4) NOT NULL
// UNIQUE) and child(id …, parent_id INTEGER) with its foreign key, the
// child first in the model.
struct ParentAndChild {
    PMTableNormal *parent;
    PMTableNormal *child;
    PMReference *line;
};

inline ParentAndChild parentAndChild(PMModel *model, const QString &onDelete)
{
    PMTableNormal *child = addTable(model, QStringLiteral("child"), {"id INTEGER NOT NULL", "parent_id INTEGER"});
    PMTableNormal *parent = addTable(model, QStringLiteral("parent"), {"id INTEGER NOT NULL", "code CHARACTER(4) NOT NULL"});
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
    return {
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
        {"every_kind", PostgreSQLOnly, "one object of every kind the model offers",
         [](PMModel *m) {
             PMDomain *code = addDomain(m, QStringLiteral("code_t"), QStringLiteral("CHARACTER(4)"));
             code->setDefault(QStringLiteral("'none'"));
             const ParentAndChild made = parentAndChild(m, QStringLiteral("NO ACTION"));
             addColumn(made.parent, QStringLiteral("kind code_t"));
             column(made.parent, QStringLiteral("code"))->setServerCheckName(QStringLiteral("code_upper"));
             column(made.parent, QStringLiteral("code"))->setServerCheck(QStringLiteral("code = UPPER(code)"));
             addColumn(made.child, QStringLiteral("noted VARCHAR(20)"))->setDefault(QStringLiteral("'parent''s rows'"));
         }},
    };
}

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
    return {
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
    };
}
// ---- end of the MySQL cases ---------------------------------------------

} // namespace swtest::cases
