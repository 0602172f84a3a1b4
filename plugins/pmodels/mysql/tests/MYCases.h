/*
 * Builds the MySQL plug-in's own test cases for the dialect kit. Each case is a braced entry of a
 * name, a 0, a description, and a lambda that fills a fresh model with tables, keys, indexes,
 * references, views or stored code. The lambdas reach properties that only the plug-in's classes
 * declare, such as Unsigned, FullText or the table options. They do so through the two helpers in
 * namespace mysql, which call those members by name through Qt's meta-object system. A missing
 * member stops the fixture with a message instead of yielding a quietly incomplete model.
 * mysqlCases hands the whole list to ownCases.
 */
#pragma once

#include "DialectCases.h"

namespace swtest::cases {

// The MySQL plug-in's own cases of the dialect kit (its suite,
// MYSuite.cpp): its column attributes, table options, index kinds, key
// drops and stored code. They set the dialect's own properties through the
// invokable setters of its classes, so a model without them (or without
// their data types) fails the fixture.

namespace mysql {

// Calls the invokable setter of object, or fails the fixture.
template <typename T> inline void set(QObject *object, const char *setter, const T &value)
{
    // invokeMethod matches the member by its name and by the registered name of T's metatype, so T
    // must be the setter's exact parameter type. A QLatin1String passed where the setter takes a
    // QString is not found and fails the fixture. A null object takes the same failure path, and
    // the message names it "null" instead of dereferencing it.
    if (!object || !QMetaObject::invokeMethod(object, setter, QArgument<T>(QMetaType::fromType<T>().name(), value)))
        swtest::detail::fixtureFailure(QStringLiteral("no %1(%2) on %3")
                                           .arg(QLatin1String(setter), QLatin1String(QMetaType::fromType<T>().name()),
                                                object ? QLatin1String(object->metaObject()->className()) : QLatin1String("null")));
}

// Sets one table option through the table's invokable setOption(QString, QString), which returns
// whether the attribute name is one the table knows. A null table, a table class without
// setOption, or an unknown name all fail the fixture. A misspelt option therefore cannot leave a
// case quietly without that option.
inline void option(PMTableBase *table, const char *attribute, const QString &value)
{
    bool known = false;
    // The invoke result is tested before known is read, so known is only consulted after a call
    // that actually ran.
    if (!table || !QMetaObject::invokeMethod(table, "setOption", Q_RETURN_ARG(bool, known), Q_ARG(QString, QLatin1String(attribute)),
                                             Q_ARG(QString, value))
        || !known)
        swtest::detail::fixtureFailure(QStringLiteral("no table option %1").arg(QLatin1String(attribute)));
}

} // namespace mysql

// The five cases below share one pattern: each lambda receives an empty model and only builds
// objects. The expected scripts are not part of this list.
inline QList<Case> mysqlCases()
{
    using namespace detail;
    return ownCases({
        {"mysql_columns", 0, "UNSIGNED, ZEROFILL, BINARY and AUTO_INCREMENT; ENUM and SET values; names in backticks",
         [](PMModel *m) {
             // Each column is given as "name TYPE(args) [NOT NULL]". The sixth name is
             // double-quoted so that it can hold a space and a backtick, which makes it need
             // quoting in the script where plain names such as id do not.
             PMTableNormal *t = addTable(m, QStringLiteral("item"),
                                         {"id INT(10) NOT NULL", "code SMALLINT(5)", "label VARCHAR(20) NOT NULL",
                                          "size ENUM NOT NULL", "tags SET", "\"we`ird name\" DOUBLE(10,2)", "notes TEXT"});
             // id is the primary key and label a separate unique key, so both key kinds appear
             // inside one CREATE TABLE.
             addKey(t, PMTableBase::KeyPrimary, QStringLiteral("item_pk"), {"id"});
             addKey(t, PMTableBase::KeyUnique, QStringLiteral("item_label"), {"label"});
             // id gets both UNSIGNED and AUTO_INCREMENT, and code gets UNSIGNED with ZEROFILL and
             // a numeric default, so one line combines an attribute with a default.
             mysql::set(column(t, QStringLiteral("id")), "setUnsigned", true);
             mysql::set(column(t, QStringLiteral("id")), "setAutoInc", true);
             mysql::set(column(t, QStringLiteral("code")), "setUnsigned", true);
             mysql::set(column(t, QStringLiteral("code")), "setZeroFill", true);
             column(t, QStringLiteral("code"))->setDefault(QStringLiteral("7"));
             // label is VARCHAR, a type for which BINARY is written, unlike notes below.
             mysql::set(column(t, QStringLiteral("label")), "setBinary", true);
             // Flags where the type has no such attribute are not written.
             mysql::set(column(t, QStringLiteral("notes")), "setBinary", true);
             mysql::set(column(t, QStringLiteral("notes")), "setAutoInc", true);
             // The second and third values hold a quote and a backslash. Per the writer's rule for
             // literals, each of these characters is doubled inside the ENUM value list.
             column(t, QStringLiteral("size"))->setValues({QStringLiteral("small"), QStringLiteral("it's big"),
                                                           QStringLiteral("back\\slash")});
             // Defaults are stored with their quotes already in place, so "'small'" is taken as
             // one literal. For SET, a default of several members is one literal, with the members
             // separated by commas.
             column(t, QStringLiteral("size"))->setDefault(QStringLiteral("'small'"));
             column(t, QStringLiteral("tags"))->setValues({QStringLiteral("a"), QStringLiteral("b")});
             column(t, QStringLiteral("tags"))->setDefault(QStringLiteral("'a,b'"));
             // The table comment mixes a single quote, double quotes and a backslash, so the
             // COMMENT value of the options clause exercises both doublings at once.
             t->setComment(QStringLiteral("Items' \"labels\" in C:\\items"));
         }},
        {"mysql_table_options", 0, "the table options clause: engine, sizes, flags, password; RAID options kept but not written",
         [](PMModel *m) {
             PMTableNormal *t = addTable(m, QStringLiteral("archive"), {"id INT NOT NULL", "body CHAR(40)"});
             addKey(t, PMTableBase::KeyPrimary, QStringLiteral("archive_pk"), {"id"});
             mysql::set(column(t, QStringLiteral("id")), "setAutoInc", true);
             // AutoInc is given with spaces around its number, and Password holds a quote. The
             // three Raid entries stay in the model but are not written while the dialect's
             // writeRaid is false, as it is by default.
             const std::pair<const char *, const char *> options[] = {
                 {"Type", "MyISAM"},   {"AutoInc", " 100 "},      {"AvgRowLength", "64"},   {"Checksum", "1"},
                 {"MaxRows", "100000"}, {"MinRows", "10"},         {"PackKeys", "1"},        {"Password", "it's"},
                 {"DelayKeyWrite", "1"}, {"RowFormat", "FIXED"},   {"RaidType", "STRIPED"},  {"RaidChunks", "4"},
                 {"RaidChunkSize", "256"}};
             // Every pair goes through mysql::option, so an attribute name the table does not know
             // fails the fixture instead of being dropped.
             for (const auto &[attribute, value] : options)
                 mysql::option(t, attribute, QLatin1String(value));
             // A second table with another engine and row format and no key. Its MaxRows value,
             // which is no number, must stay out of its clause.
             PMTableNormal *u = addTable(m, QStringLiteral("journal"), {"id INT NOT NULL"});
             mysql::option(u, "Type", QStringLiteral("InnoDB"));
             mysql::option(u, "RowFormat", QStringLiteral("DYNAMIC"));
             // Values that are no number or word never reach the statement.
             mysql::option(u, "MaxRows", QStringLiteral("1; DROP TABLE archive"));
             // A comment of two lines, so the comment value carries a newline.
             u->setComment(QStringLiteral("one line\nand another"));
         }},
        {"mysql_indexes", 0, "full-text, unique and plain indexes with prefix lengths and orders; DROP INDEX … ON",
         [](PMModel *m) {
             PMTableNormal *t = addTable(m, QStringLiteral("doc"),
                                         {"id INT NOT NULL", "title VARCHAR(200) NOT NULL", "body TEXT", "lang CHAR(2)"});
             addKey(t, PMTableBase::KeyPrimary, QStringLiteral("doc_pk"), {"id"});
             // One full-text index over two columns. Its FullText flag, not its name, makes it
             // FULLTEXT.
             PMIndex *text = addIndex(t, QStringLiteral("doc_text"), {"title", "body"});
             mysql::set(text, "setFullText", true);
             // The second column spec carries DESC, so this index mixes a prefix length on its
             // first column with a descending order on its second.
             PMIndex *prefix = addIndex(t, QStringLiteral("doc_title"), {"title", "lang DESC"}, true);
             // addIndex may return null; the guard keeps the getModels calls from dereferencing
             // it.
             if (prefix) {
                 // getModels filtered by the class PMIndexColumn lists the index's columns in
                 // order. front() is title, which gets a prefix length of 10, and back() is lang.
                 mysql::set(prefix->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1).front(), "setLength",
                            QStringLiteral("10"));
                 // A prefix length that is no number is left out.
                 mysql::set(prefix->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1).back(), "setLength",
                            QStringLiteral("2) , KEY x (id"));
             }
             // A plain index with neither flag nor length, for comparison with the two above.
             addIndex(t, QStringLiteral("doc_lang"), {"lang"});
         }},
        {"mysql_references", 0, "foreign keys after the tables with their actions; primary, unique and foreign key drops",
         [](PMModel *m) {
             // The child table is added before its parent. A FOREIGN KEY written inside CREATE
             // TABLE line would then name a table not yet created, which is why the case expects
             // the keys after the tables.
             PMTableNormal *child = addTable(m, QStringLiteral("line"), {"id INT NOT NULL", "head_id INT", "head_code CHAR(4)"});
             PMTableNormal *parent = addTable(m, QStringLiteral("head"), {"id INT NOT NULL", "code CHAR(4) NOT NULL"});
             addKey(parent, PMTableBase::KeyPrimary, QStringLiteral("head_pk"), {"id"});
             addKey(parent, PMTableBase::KeyUnique, QStringLiteral("head_code"), {"code"});
             addKey(child, PMTableBase::KeyPrimary, QStringLiteral("line_pk"), {"id"});
             // Two references from line to head: one through head's primary key id, the other
             // through its unique key code. Both kinds of key are therefore targets of a foreign
             // key.
             PMReference *byId = addReference(m, QStringLiteral("line_head"), child, parent, {{"head_id", "id"}});
             PMReference *byCode = addReference(m, QStringLiteral("line_code"), child, parent, {{"head_code", "code"}});
             // Either reference may be null; the actions are only set when both exist.
             if (byId && byCode) {
                 // Each of the four referential actions appears once, spread over the two keys'
                 // delete and update rules.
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
             // Each factory call may return null. The check below stops the case before any of
             // them is used.
             PMView *v = m->getNewView(QPoint(300, 10));
             PMProcedure *p = m->getNewProcedure();
             PMFunction *f = m->getNewFunction();
             PMTrigger *g = m->getNewTrigger();
             if (!v || !p || !f || !g) {
                 swtest::detail::fixtureFailure(QStringLiteral("no view, procedure, function or trigger"));
                 return;
             }
             v->setName(QStringLiteral("t_positive"));
             // The view definition ends with a semicolon, which the view's CREATE statement must
             // not carry twice.
             v->setDef(QStringLiteral("SELECT a, b FROM t WHERE b > 0;"));
             // A comment of two lines with an apostrophe. Since MySQL has no COMMENT ON VIEW, each
             // line is written as a "-- " line.
             v->setComment(QStringLiteral("rows with a positive b; it's\nchecked"));
             mysql::set(v, "setCheckOption", QStringLiteral("CASCADED"));
             p->setName(QStringLiteral("t_clear"));
             // A full CREATE PROCEDURE text whose BEGIN…END body holds two semicolons. Per the
             // writer's rule, this calls for the DELIMITER pair around it.
             p->setDef(QStringLiteral("CREATE PROCEDURE t_clear()\nBEGIN\n  DELETE FROM t WHERE b IS NULL;\n  DELETE FROM t WHERE b < 0;\nEND"));
             f->setName(QStringLiteral("t_next"));
             // A function definition starting after the head, at its parameter list, and holding
             // one trailing semicolon.
             f->setDef(QStringLiteral("(x INT) RETURNS INT DETERMINISTIC RETURN x + 1;"));
             g->setName(QStringLiteral("t_fill"));
             // A trigger definition without any semicolon, so it needs no DELIMITER pair.
             g->setDef(QStringLiteral("BEFORE INSERT ON t FOR EACH ROW SET NEW.b = COALESCE(NEW.b, 0)"));
         }},
    });
}

} // namespace swtest::cases
