/*
 * Adds the PostgreSQL-only cases to the dialect kit's case list. Small helpers call the plug-in's
 * invokable setters by name and add derived tables, their inheritance lines and sequences.
 * postgresqlCases then returns the named cases, each holding a builder lambda that fills a fresh
 * model. A helper that cannot make its object reports it through fixtureFailure and returns null,
 * so every builder checks the pointers it gets back and stops early instead of using a null
 * object. Inside a builder the order of steps matters: tables come first, then their keys, then
 * the references and lines that join them.
 */
#pragma once
#include "DialectCases.h"

#include "PMInherit.h"

namespace swtest::cases {

// The PostgreSQL plug-in's own cases of the dialect kit (its suite,
// PGSuite.cpp): the kinds and options a PostgreSQL model has (derived
// tables, sequences, functions, triggers, access methods, deferrable keys,
// arrays, comments). The plug-in's own setters are reached by name
// (invokable), so the cases need none of its headers.
namespace pg {

using namespace detail;

// Calls object's invokable setter with value, or fails the fixture.
inline void invoked(QObject *object, const char *setter, bool called)
{
    // called is false when the object is null and when invokeMethod found no invokable of that
    // name taking that argument type. The message names the setter and the object's class, or
    // "nothing" when there is no object.
    if (!called)
        swtest::detail::fixtureFailure(QStringLiteral("no %1 on %2").arg(QLatin1String(setter), object ? QLatin1String(object->metaObject()->className()) : QLatin1String("nothing")));
}
inline void set(QObject *object, const char *setter, const QString &value)
{
    // The && short-circuits, so a null object never reaches invokeMethod. Qt::DirectConnection
    // runs the setter at once, so the value is set before the builder goes on. Q_ARG(QString, …)
    // only matches a setter that takes a QString.
    invoked(object, setter, object && QMetaObject::invokeMethod(object, setter, Qt::DirectConnection, Q_ARG(QString, value)));
}
// Callers pass QStringLiteral for text because a bare string literal would pick this overload:
// const char* to bool is a standard conversion and wins over the user-defined conversion to
// QString.
inline void set(QObject *object, const char *setter, bool value)
{
    invoked(object, setter, object && QMetaObject::invokeMethod(object, setter, Qt::DirectConnection, Q_ARG(bool, value)));
}

// A derived table with its columns and an inheritance line to each base.
inline PMTableDerived *addDerived(PMModel *model, const QString &name, const QStringList &columns,
                                  const QList<PMTableBase *> &bases)
{
    // The tables already in the model space the new one out along y = 300. With two tables there,
    // it goes to x = 20 + 260 * 2 = 540.
    const int before = int(model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1).size());
    PMTableDerived *table = model->getNewTableDerived(QPoint(20 + 260 * before, 300));
    // A model without derived tables gives null; the failure names its database type and callers
    // must check for null.
    if (!table) {
        swtest::detail::fixtureFailure(QStringLiteral("the %1 model makes no derived tables").arg(model->getDatabaseType()));
        return nullptr;
    }
    table->setName(name);
    for (const QString &columnForm : columns)
        addColumn(table, columnForm);
    // The table is sized to its text before any line is drawn, because each line's handles are
    // placed at the centre of its bounding rectangle.
    table->doAdjustToText();
    for (PMTableBase *base : bases) {
        // Each base gets its own line. The begin handle goes on the derived table and the end
        // handle on the base, and both are glued so the line joins the two tables.
        // pg_derived_order joins tables the same way.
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
    // getNewSequence is only called when the model says it supports sequences. A model without
    // them, or one whose factory gives null, fails the fixture and the caller gets null.
    PMSequence *sequence = model->getSupportsSequences() ? model->getNewSequence() : nullptr;
    if (!sequence)
        swtest::detail::fixtureFailure(QStringLiteral("the %1 model makes no sequences").arg(model->getDatabaseType()));
    else
        sequence->setName(name);
    return sequence;
}

} // namespace pg

// Every case is a name, the PostgreSQLOnly mark, a description and a builder that fills the model
// it is given. ownCases turns the list into the kit's cases.
inline QList<Case> postgresqlCases()
{
    using namespace detail;
    using pg::set;
    return ownCases({
        {"pg_comments_and_checks", PostgreSQLOnly, "comments with quotes; checks with and without the word CHECK",
         [](PMModel *m) {
             // Comments are switched on so that the table and column comments set below reach the
             // script.
             m->setScriptCreateComments(true);
             PMTableNormal *t = addTable(m, QStringLiteral("item"), {"id INTEGER NOT NULL", "qty INTEGER", "note TEXT"});
             addKey(t, PMTableBase::KeyPrimary, QStringLiteral("item_pk"), {"id"});
             // The comments hold single quotes, so the script has to write them as a valid
             // literal.
             t->setComment(QStringLiteral("parent's rows"));
             column(t, QStringLiteral("id"))->setComment(QStringLiteral("it's the key"));
             // One check is given bare and the other already starting with the word CHECK, so both
             // spellings are built.
             column(t, QStringLiteral("qty"))->setServerCheckName(QStringLiteral("qty_positive"));
             column(t, QStringLiteral("qty"))->setServerCheck(QStringLiteral("qty >= 0"));
             column(t, QStringLiteral("note"))->setServerCheckName(QStringLiteral("note_checked"));
             column(t, QStringLiteral("note"))->setServerCheck(QStringLiteral("CHECK (note <> 'checked')"));
         }},
        {"pg_domains", PostgreSQLOnly, "domains with NOT NULL, defaults, checks and value lists; a column of one with its own default",
         [](PMModel *m) {
             // The domain's type text carries NOT NULL; the domain also gets a default and a
             // check.
             PMDomain *positive = addDomain(m, QStringLiteral("positive_t"), QStringLiteral("INTEGER NOT NULL"));
             positive->setDefault(QStringLiteral("1"));
             positive->setServerCheck(QStringLiteral("VALUE > 0"));
             PMDomain *grade = addDomain(m, QStringLiteral("grade_t"), QStringLiteral("CHARACTER(1)"));
             // Value lists hold quoted literals. grade_t also has a check that already holds the
             // word CHECK, while size_t has a value list alone.
             grade->setValues({QStringLiteral("'a'"), QStringLiteral("'b'")});
             grade->setServerCheck(QStringLiteral("CHECK (VALUE <> 'checked')"));
             PMDomain *size = addDomain(m, QStringLiteral("size_t"), QStringLiteral("VARCHAR(2)"));
             size->setValues({QStringLiteral("'S'"), QStringLiteral("'M'"), QStringLiteral("'L'")});
             PMTableNormal *t = addTable(m, QStringLiteral("shirt"), {"id INTEGER NOT NULL", "stock positive_t", "grade grade_t", "size size_t"});
             // The stock column uses positive_t, whose default is 1, and gets its own default of
             // 5, so the column's default is set over the domain's.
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
             // Either derived table is null when the model makes none; the failure has already
             // been reported.
             if (!manager || !employee)
                 return;
             // As in addDerived, the begin handle sits on the derived table (manager) and the end
             // handle on its base (employee).
             PMInherit *line = m->getNewInherit(QPoint(0, 0));
             line->moveHandleBy(line->getHandleBegin(), manager->boundingRect().toRect().center());
             line->moveHandleBy(line->getHandleEnd(), employee->boundingRect().toRect().center());
             manager->glue(line->getHandleBegin());
             employee->glue(line->getHandleEnd());
             // The unique key and the reference belong to a derived table. The case expects them
             // after the tables and only once.
             addKey(employee, PMTableBase::KeyUnique, QStringLiteral("employee_no"), {"emp_no"});
             addReference(m, QStringLiteral("employee_dept"), employee, dept, {{"dept_id", "id"}});
         }},
        {"pg_sequences", PostgreSQLOnly, "sequences with their options, created before the tables whose defaults use them",
         [](PMModel *m) {
             // The table is added before its sequences, so the script has to create the sequences
             // ahead of the table whose defaults call nextval on them.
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
             // The sequence's comment is set through PMSequence itself; its numeric options go
             // through the invokable setters.
             ids->setComment(QStringLiteral("the orders' numbers"));
             set(down, "setIncBy", QStringLiteral("-1"));
             set(down, "setMinValue", QStringLiteral("-100"));
             set(down, "setMaxValue", QStringLiteral("-1"));
             set(down, "setStartValue", QStringLiteral("-1"));
             set(down, "setCycle", true);
             // The defaults name the sequences in nextval text.
             column(t, QStringLiteral("id"))->setDefault(QStringLiteral("nextval('order_seq')"));
             column(t, QStringLiteral("countdown"))->setDefault(QStringLiteral("nextval('countdown_seq')"));
             addKey(t, PMTableBase::KeyPrimary, QStringLiteral("orders_pk"), {"id"});
         }},
        {"pg_access_methods", PostgreSQLOnly, "an index of each access method, and one without",
         [](PMModel *m) {
             PMTableNormal *t = addTable(m, QStringLiteral("place"),
                                         {"id INTEGER NOT NULL", "code VARCHAR(8)", "spot POINT", "words TSVECTOR", "seen DATE"});
             // Pairs of index name and access method. "BTREE" is in capitals to set beside the
             // lower-case "btree".
             const std::pair<const char *, const char *> methods[] = {
                 {"place_by_code", "btree"}, {"place_hash", "hash"}, {"place_spot", "gist"},
                 {"place_words", "gin"},     {"place_seen", "brin"}, {"place_upper", "BTREE"}};
             // The column of each index, matched by position to the pairs above; the loop bound of
             // 6 must match both arrays.
             const char *columns[] = {"code", "code", "spot", "words", "seen", "id"};
             // i == 0 passes true to addIndex only for the first index; htmlEscaped shows that
             // this flag makes the index unique.
             for (int i = 0; i < 6; ++i)
                 set(addIndex(t, QLatin1String(methods[i].first), {QLatin1String(columns[i])}, i == 0), "setAccessMethod",
                     QString::fromLatin1(methods[i].second));
             // This index gets no access method, and one of its columns is in descending order.
             addIndex(t, QStringLiteral("place_plain"), {"seen DESC", "id"});
         }},
        {"pg_reference_options", PostgreSQLOnly, "foreign keys with every action, MATCH and deferrable option; a deferrable unique key",
         [](PMModel *m) {
             PMTableNormal *parent = addTable(m, QStringLiteral("parent"), {"id INTEGER NOT NULL", "code INTEGER NOT NULL"});
             addKey(parent, PMTableBase::KeyPrimary, QStringLiteral("parent_pk"), {"id"});
             // The parent's unique key is made deferrable, beside the reference options below.
             addKey(parent, PMTableBase::KeyUnique, QStringLiteral("parent_code"), {"code"})->setDeferrable(true);
             PMTableNormal *child = addTable(m, QStringLiteral("child"),
                                             {"a INTEGER", "b INTEGER", "c INTEGER", "d INTEGER", "e INTEGER"});
             // Each row is one foreign key on its own child column. Across the rows, each of the
             // five actions appears once for ON DELETE and once for ON UPDATE. The match types
             // SIMPLE, FULL and UNSPECIFIED appear once each, and two rows leave the match empty.
             // child_d sets deferred without deferrable.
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
                 // The builder stops at the first reference that has no line or no key.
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
             // Each object is only asked for when the model supports its kind; a null for any of
             // them fails the fixture before it is used.
             PMView *v = m->getSupportsViews() ? m->getNewView(QPoint(300, 10)) : nullptr;
             PMFunction *f = m->getSupportsFunctions() ? m->getNewFunction() : nullptr;
             PMTrigger *g = m->getSupportsTriggers() ? m->getNewTrigger() : nullptr;
             if (!v || !f || !g) {
                 swtest::detail::fixtureFailure(QStringLiteral("no view, function or trigger"));
                 return;
             }
             v->setName(QStringLiteral("note_filled"));
             // The view's definition has no closing ";".
             v->setDef(QStringLiteral("SELECT id, body FROM note WHERE body IS NOT NULL"));
             v->setComment(QStringLiteral("the notes' bodies"));
             f->setName(QStringLiteral("note_fill"));
             set(f, "setReturnType", QStringLiteral("trigger"));
             set(f, "setLanguage", QStringLiteral("plpgsql"));
             // The body's literal already doubles its quote ('it''s empty').
             f->setDef(QStringLiteral("BEGIN\n  NEW.body := coalesce(NEW.body, 'it''s empty');\n  RETURN NEW;\nEND;"));
             f->setComment(QStringLiteral("fills a note's body"));
             g->setName(QStringLiteral("note_fill_row"));
             set(g, "setTableName", QStringLiteral("note"));
             // The definition starts with a blank, names its table after ON and calls note_fill
             // without "()". PGSqlWriter::triggerDefinition adds the parentheses, and
             // storedCodeDrop can read the table after ON.
             g->setDef(QStringLiteral(" BEFORE INSERT OR UPDATE ON note\n FOR EACH ROW EXECUTE PROCEDURE note_fill"));
         }},
        {"pg_arrays_and_names", PostgreSQLOnly, "array columns; names with \"$\", mixed case, blanks and quotes",
         [](PMModel *m) {
             compactAll(m);
             PMTableNormal *t = addTable(m, QStringLiteral("OrderLines"),
                                         {"id INTEGER NOT NULL", "price$ NUMERIC(10,2)", "tags TEXT", "grid INTEGER",
                                          "\"Mixed \"\"Case\"\"\" TEXT"});
             // tags gets an empty vector text and grid a vector of "3", so both forms of array
             // column are built.
             column(t, QStringLiteral("tags"))->setVector(QStringLiteral(""));
             column(t, QStringLiteral("grid"))->setVector(QStringLiteral("3"));
             // The array column gets an array literal as its default.
             column(t, QStringLiteral("grid"))->setDefault(QStringLiteral("'{1,2,3}'"));
             addKey(t, PMTableBase::KeyPrimary, QStringLiteral("OrderLines_pk"), {"id"});
         }},
    });
}

} // namespace swtest::cases
