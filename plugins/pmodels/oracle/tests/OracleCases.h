/*
 * Builds the list of Oracle script cases and three small helpers they share: one looks up a column
 * by name, one makes a named sequence, one adds the HR.EMP table with its key. Each case pairs a
 * name, the PostgreSQLOnly tag, a description of what it shows and a lambda that fills a fresh
 * model through the kit's fixtures. The cases share no state: every lambda gets its own model and
 * builds it from scratch. Fixture problems go through swtest::detail::fixtureFailure, so a lambda
 * that meets a null object reports it or returns early rather than going on.
 */
#pragma once
// The Oracle model's script cases: each builds a small model through the
// model's own factories (the dialect kit's fixtures) and names what it
// shows. The text test compares each case's whole script with
// expected/<case>.sql byte for byte; the file test writes, reads and
// writes each case's model again.
//
// The kit's shared cases are written with types Oracle's list lacks
// (INTEGER, TEXT), so Oracle has its own, with its types.

#include "DialectCases.h"

namespace oracases {

using swtest::cases::Case;
using swtest::cases::PostgreSQLOnly;

// Converts the ASCII name for the table's lookup. The cases pass the first word of a definition
// they gave to addTable, for example "SALARY" from "SALARY DECIMAL(8,2)".
inline PMColumn *column(PMTableBase *table, const char *name) { return table->getColumn(QLatin1String(name)); }

// Returns the model's new sequence under the given name. When the model gives none, it reports a
// fixture failure and returns null, so callers must check before setting options.
inline PMSequence *sequence(PMModel *m, const char *name)
{
    PMSequence *s = m->getNewSequence();
    if (!s)
        swtest::detail::fixtureFailure(QStringLiteral("no sequence"));
    else
        s->setName(QLatin1String(name));
    return s;
}

// The table of the worked example: HR.EMP with a NUMBER(10) key and a
// VARCHAR2(40) column, its key outside the table (the model's default
// create options), its index used by the key.
inline PMTableNormal *employees(PMModel *m)
{
    // DECIMAL(10) is the model's type whose script syntax is NUMBER, so the key column is written
    // as "ID NUMBER(10) NOT NULL" (logicalDomains reads the same definition back that way).
    PMTableNormal *t = swtest::addTable(m, QStringLiteral("HR.EMP"), {"ID DECIMAL(10) NOT NULL", "NAME VARCHAR2(40)"});
    swtest::addKey(t, PMTableBase::KeyPrimary, QStringLiteral("PK_EMP"), {"ID"});
    return t;
}

// The list is built anew on every call. filesRoundTrip_data stores only a position and
// filesRoundTrip looks the case up again by that position, so entries must keep the same order
// from one call to the next.
inline QList<Case> cases()
{
    // Each entry reads {name, tag, description, build}. filesRoundTrip uses the description as the
    // failure message when build reports a fixture failure.
    return {
        {"ora_table", PostgreSQLOnly, "a table with a NUMBER(10) key and a VARCHAR2(40) column, script comments on",
         [](PMModel *m) { employees(m); }},
        {"ora_table_comments_off", PostgreSQLOnly, "the same table with script comments off: no header or \"--\" lines",
         [](PMModel *m) {
             // Only this model-wide flag differs from ora_table. filesRoundTrip copies it onto the
             // read-back model before comparing scripts.
             m->setScriptCreateScriptComments(false);
             employees(m);
         }},
        {"ora_keys_inside", PostgreSQLOnly, "primary, unique and foreign keys inside their tables",
         [](PMModel *m) {
             // Applied before any table exists, so every table, key and reference added below is
             // built under it.
             swtest::cases::detail::compactAll(m);
             PMTableNormal *dept = swtest::addTable(m, QStringLiteral("DEPT"), {"ID DECIMAL(6) NOT NULL", "CODE CHAR(4) NOT NULL"});
             swtest::addKey(dept, PMTableBase::KeyPrimary, QStringLiteral("PK_DEPT"), {"ID"});
             swtest::addKey(dept, PMTableBase::KeyUnique, QStringLiteral("UK_DEPT_CODE"), {"CODE"});
             PMTableNormal *emp = swtest::addTable(m, QStringLiteral("EMP"), {"ID DECIMAL(10) NOT NULL", "DEPT_ID DECIMAL(6)"});
             swtest::addKey(emp, PMTableBase::KeyPrimary, QStringLiteral("PK_EMP"), {"ID"});
             // Each pair maps a column of the referencing table to a column of the referenced one,
             // here EMP.DEPT_ID to DEPT.ID. The reference or its key may be null, so the delete
             // rule is set only when both exist.
             PMReference *line = swtest::addReference(m, QStringLiteral("FK_EMP_DEPT"), emp, dept, {{"DEPT_ID", "ID"}});
             if (line && line->getKey())
                 line->getKey()->setOnDelete(QStringLiteral("SET NULL"));
         }},
        {"ora_foreign_key", PostgreSQLOnly,
         "a foreign key after all tables with ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED; NO ACTION, a deferred "
         "key that is not deferrable",
         [](PMModel *m) {
             PMTableNormal *emp = swtest::addTable(m, QStringLiteral("HR.EMP"),
                                                   {"ID DECIMAL(10) NOT NULL", "DEPT_ID DECIMAL(6)", "BOSS_DEPT DECIMAL(6)",
                                                    "HOME_DEPT DECIMAL(6)"});
             PMTableNormal *dept = swtest::addTable(m, QStringLiteral("HR.DEPT"), {"ID DECIMAL(6) NOT NULL"});
             swtest::addKey(dept, PMTableBase::KeyPrimary, QStringLiteral("PK_DEPT"), {"ID"});
             // One row per foreign key, so the three keys together cover deferrable and deferred,
             // deferred but not deferrable, and deferrable but not deferred, each with a different
             // delete rule.
             const struct {
                 const char *name, *column, *onDelete;
                 bool deferrable, deferred;
             } keys[] = {{"FK_EMP_DEPT", "DEPT_ID", "CASCADE", true, true},
                         {"FK_EMP_BOSS", "BOSS_DEPT", "NO ACTION", false, true},
                         {"FK_EMP_HOME", "HOME_DEPT", "SET NULL", true, false}};
             for (const auto &k : keys) {
                 PMReference *line = swtest::addReference(m, QLatin1String(k.name), emp, dept, {{QLatin1String(k.column), "ID"}});
                 // Stops at the first reference that could not be made, so the keys after it are
                 // not added.
                 if (!line || !line->getKey())
                     return;
                 line->getKey()->setOnDelete(QLatin1String(k.onDelete));
                 line->getKey()->setDeferrable(k.deferrable);
                 line->getKey()->setDeferred(k.deferred);
             }
         }},
        {"ora_index", PostgreSQLOnly, "a unique index with an ordered column and a plain one; checks of their own",
         [](PMModel *m) {
             PMTableNormal *t = swtest::addTable(m, QStringLiteral("HR.EMP"),
                                                 {"ID DECIMAL(10) NOT NULL", "LAST_NAME VARCHAR2(30)", "FIRST_NAME VARCHAR2(30)",
                                                  "SALARY DECIMAL(8,2)"});
             // The column texts may carry ASC or DESC, and the trailing true makes this index the
             // unique one. IX_EMP_SALARY takes the default.
             swtest::addIndex(t, QStringLiteral("IX_EMP_NAME"), {"LAST_NAME ASC", "FIRST_NAME"}, true);
             swtest::addIndex(t, QStringLiteral("IX_EMP_SALARY"), {"SALARY DESC"});
             // The check's name and its text are both set on the column. The expected script pins
             // how the column's check comes out.
             column(t, "SALARY")->setServerCheckName(QStringLiteral("CK_SALARY"));
             column(t, "SALARY")->setServerCheck(QStringLiteral("CHECK (SALARY > 0)"));
         }},
        {"ora_comments", PostgreSQLOnly, "table and column comments with quotes, as COMMENT ON statements",
         [](PMModel *m) {
             PMTableNormal *t = employees(m);
             // Each text holds characters that string quoting or text formatting could alter: an
             // apostrophe in the first two, a percent sign in the third.
             t->setComment(QStringLiteral("the firm's people"));
             column(t, "ID")->setComment(QStringLiteral("it's the key"));
             column(t, "NAME")->setComment(QStringLiteral("as written; 100% kept"));
         }},
        {"ora_column_comments_only", PostgreSQLOnly, "a column comment on a table without one",
         [](PMModel *m) { column(employees(m), "NAME")->setComment(QStringLiteral("given name")); }},
        {"ora_sequences", PostgreSQLOnly,
         "sequences: START WITH / INCREMENT BY / CACHE / ORDER; bounds beyond any integer, CYCLE; a comment as a "
         "\"--\" line; an option that is no number left out",
         [](PMModel *m) {
             // All three are made before the null check, because sequence() has already reported
             // any one that is missing.
             PMSequence *emp = sequence(m, "HR.EMP_SEQ");
             PMSequence *big = sequence(m, "HR.BIG_SEQ");
             PMSequence *plain = sequence(m, "PLAIN_SEQ");
             if (!emp || !big || !plain)
                 return;
             // Options are text, not numbers, so the model keeps them exactly as given here.
             emp->setIncrementBy(QStringLiteral("1"));
             emp->setStartValue(QStringLiteral("100"));
             emp->setCacheAmount(QStringLiteral("20"));
             emp->setOrder(true);
             // These bounds have 28 digits; the largest signed 64-bit integer,
             // 9223372036854775807, has 19. They can only survive as text.
             big->setMinValue(QStringLiteral("-9999999999999999999999999999"));
             big->setMaxValue(QStringLiteral("9999999999999999999999999999"));
             big->setIncrementBy(QStringLiteral("-1"));
             big->setCycle(true);
             // The newline splits the comment into two lines, which the "--" form must carry, and
             // the apostrophe tests quoting inside it.
             big->setComment(QStringLiteral("counts down;\nit's the second"));
             // A cache amount that is not a number: the text is kept in the model, but the
             // description says the option is left out of the script.
             plain->setCacheAmount(QStringLiteral("20; DROP TABLE x"));
         }},
        {"ora_views", PostgreSQLOnly,
         "a view with a comment (a table comment), one ending in a line comment, one with its own \";\"",
         [](PMModel *m) {
             swtest::addTable(m, QStringLiteral("HR.EMP"), {"ID DECIMAL(10) NOT NULL", "SALARY DECIMAL(8,2)"});
             PMView *paid = m->getNewView(QPoint(300, 10));
             PMView *noted = m->getNewView(QPoint(500, 10));
             PMView *ended = m->getNewView(QPoint(700, 10));
             // A single failure covers any of the three views.
             if (!paid || !noted || !ended) {
                 swtest::detail::fixtureFailure(QStringLiteral("no views"));
                 return;
             }
             paid->setName(QStringLiteral("HR.EMP_PAID"));
             paid->setDef(QStringLiteral("SELECT ID, SALARY FROM HR.EMP WHERE SALARY > 0"));
             paid->setComment(QStringLiteral("who's paid"));
             noted->setName(QStringLiteral("HR.EMP_ALL"));
             // Ends in a line comment, so anything put after the definition on the same line would
             // fall inside the comment.
             noted->setDef(QStringLiteral("SELECT ID FROM HR.EMP -- every row"));
             ended->setName(QStringLiteral("HR.EMP_IDS"));
             // Already ends in ";", which shows how the script ends a definition that carries its
             // own terminator.
             ended->setDef(QStringLiteral("SELECT ID FROM HR.EMP;"));
         }},
        {"ora_stored_code", PostgreSQLOnly, "a procedure, a function and a trigger, each ended by a \"/\" line",
         [](PMModel *m) {
             swtest::addTable(m, QStringLiteral("HR.EMP"), {"ID DECIMAL(10) NOT NULL", "SALARY DECIMAL(8,2)"});
             PMProcedure *p = m->getNewProcedure();
             PMFunction *f = m->getNewFunction();
             PMTrigger *g = m->getNewTrigger();
             if (!p || !f || !g) {
                 swtest::detail::fixtureFailure(QStringLiteral("no procedure, function or trigger"));
                 return;
             }
             p->setName(QStringLiteral("HR.RAISE"));
             // The three bodies end in different ways: with "END;" and no newline, with a newline,
             // and with a "/" line of their own. The expected script pins the "/" line for each.
             p->setDef(QStringLiteral("PROCEDURE HR.RAISE(p_id IN NUMBER) IS\nBEGIN\n  UPDATE HR.EMP SET SALARY = SALARY * 1.1 "
                                      "WHERE ID = p_id;\nEND;"));
             f->setName(QStringLiteral("HR.PAY"));
             f->setDef(QStringLiteral("FUNCTION HR.PAY(p_id IN NUMBER) RETURN NUMBER IS\n  v NUMBER;\nBEGIN\n  SELECT "
                                      "SALARY INTO v FROM HR.EMP WHERE ID = p_id;\n  RETURN v;\nEND;\n"));
             g->setName(QStringLiteral("HR.EMP_PAY"));
             g->setDef(QStringLiteral("HR.EMP_PAY BEFORE INSERT ON HR.EMP FOR EACH ROW\nBEGIN\n  :NEW.SALARY := "
                                      "NVL(:NEW.SALARY, 0);\nEND;\n/\n"));
         }},
        {"ora_domains", PostgreSQLOnly,
         "object types of one attribute named after the last part of their name, no default; columns of them",
         [](PMModel *m) {
             PMDomain *amount = swtest::addDomain(m, QStringLiteral("AMOUNT"), QStringLiteral("DECIMAL(10,2)"));
             // The domain gets a default of 0; the case's description says the object type is
             // written without one.
             amount->setDefault(QStringLiteral("0"));
             // Under the description's rule, SCOTT.CODE_T becomes an object type whose single
             // attribute is named CODE_T, the last part of its name.
             PMDomain *code = swtest::addDomain(m, QStringLiteral("SCOTT.CODE_T"), QStringLiteral("DECIMAL(10,0)"));
             if (!amount || !code)
                 return;
             // Columns typed by the domains, one by a plain name and one by a qualified name.
             PMTableNormal *t = swtest::addTable(m, QStringLiteral("ITEM"), {"ID DECIMAL(10) NOT NULL", "PRICE AMOUNT NOT NULL",
                                                                             "CODE SCOTT.CODE_T"});
             column(t, "PRICE")->setDefault(QStringLiteral("1"));
         }},
        {"ora_types", PostgreSQLOnly, "every data type; NUMBER without a zero scale or a bare 38; interval and timestamp precisions",
         [](PMModel *m) {
             // The rows N1 to N5 vary the precision and scale of DECIMAL, so the zero-scale and
             // 38-precision forms named in the description each appear.
             PMTableNormal *t = swtest::addTable(
                 m, QStringLiteral("ALL_TYPES"),
                 {"C1 CHAR(1)", "C2 VARCHAR2(20)", "C3 NCHAR(2)", "C4 NVARCHAR2(30)", "N1 DECIMAL(10,0)", "N2 DECIMAL(38)",
                  "N3 DECIMAL(38,0)", "N4 DECIMAL(12,4)", "N5 DECIMAL(38,2)", "N6 DOUBLE PRECISION", "N7 NUMBER", "L1 LONG",
                  "D1 DATE", "F1 BINARY_FLOAT", "F2 BINARY_DOUBLE", "T1 TIMESTAMP", "T2 TIMESTAMP(3)",
                  "T3 TIMESTAMP WITH TIME ZONE", "T4 TIMESTAMP WITH TIME ZONE(9)", "T5 TIMESTAMP WITH LOCAL TIME ZONE",
                  "I1 INTERVAL YEAR TO MONTH(4)", "I2 INTERVAL DAY TO SECOND", "I3 INTERVAL DAY TO SECOND", "R1 RAW(16)",
                  "R2 LONG RAW", "R3 ROWID", "R4 UROWID(100)", "B1 CLOB", "B2 NCLOB", "B3 BLOB", "B4 BFILE", "X1 XMLTYPE"});
             // I2 and I3 share a type. Only I3 gets day and second precisions (3 and 6), so the
             // script shows the bare form and the filled form of INTERVAL DAY(pd)TO SECOND(ps).
             PMColumn *interval = column(t, "I3");
             if (!interval)
                 return;
             interval->setPrecision1(QStringLiteral("3"));
             interval->setPrecision2(QStringLiteral("6"));
             interval->setDataType(QStringLiteral("INTERVAL DAY TO SECOND"));
             // SYSDATE is not among the model's listed default values (see newModel).
             column(t, "D1")->setDefault(QStringLiteral("SYSDATE"));
         }},
        {"ora_quoted_names", PostgreSQLOnly,
         "reserved words, names that are no plain identifiers and names with $ and #; ordinary names bare",
         [](PMModel *m) {
             swtest::cases::detail::compactAll(m);
             // Every name here needs quoting or special handling: a reserved table name, a column
             // holding ";" and "--", a quoted name with doubled quotes that stands for Say "Hi",
             // the reserved USER, the $ and # characters, a leading underscore, and mixed case.
             PMTableNormal *t = swtest::addTable(m, QStringLiteral("ORDER"),
                                                 {"\"x; DROP TABLE y --\" DECIMAL(10) NOT NULL", "\"Say \"\"Hi\"\"\" VARCHAR2(10)",
                                                  "USER DECIMAL(5)", "PAY$ DECIMAL(8,2)", "ROW#NO DECIMAL(5)", "_X DECIMAL(5)",
                                                  "mixedCase DECIMAL(5)"});
             // The key names the quoted column without its quotes. The key's own name holds a
             // space.
             swtest::addKey(t, PMTableBase::KeyPrimary, QStringLiteral("ORDER PK"), {"x; DROP TABLE y --"});
             // An index named by a reserved word, over the reserved column USER.
             swtest::addIndex(t, QStringLiteral("SELECT"), {"USER"}, true);
             // A comment that closes its own string literal. The expected script pins it escaped
             // inside a single COMMENT ON statement.
             t->setComment(QStringLiteral("'); DROP TABLE y; --"));
         }},
        {"ora_every_kind", PostgreSQLOnly, "one object of every kind the model offers, in the script's order",
         [](PMModel *m) {
             // The domain types DEPT.KIND, the reference ties EMP to DEPT, the view joins both
             // tables and the trigger reads EMP_SEQ. The objects depend on one another across
             // kinds.
             PMDomain *code = swtest::addDomain(m, QStringLiteral("CODE_T"), QStringLiteral("CHAR(4)"));
             PMTableNormal *dept = swtest::addTable(m, QStringLiteral("DEPT"), {"ID DECIMAL(6) NOT NULL", "KIND CODE_T"});
             swtest::addKey(dept, PMTableBase::KeyPrimary, QStringLiteral("PK_DEPT"), {"ID"});
             PMTableNormal *emp = swtest::addTable(m, QStringLiteral("EMP"), {"ID DECIMAL(10) NOT NULL", "DEPT_ID DECIMAL(6)"});
             swtest::addKey(emp, PMTableBase::KeyPrimary, QStringLiteral("PK_EMP"), {"ID"});
             swtest::addReference(m, QStringLiteral("FK_EMP_DEPT"), emp, dept, {{"DEPT_ID", "ID"}});
             swtest::addIndex(emp, QStringLiteral("IX_EMP_DEPT"), {"DEPT_ID"});
             PMSequence *s = sequence(m, "EMP_SEQ");
             PMView *v = m->getNewView(QPoint(600, 10));
             PMProcedure *p = m->getNewProcedure();
             PMFunction *f = m->getNewFunction();
             PMTrigger *g = m->getNewTrigger();
             // The domain and every object the model made are checked together. Setting any of
             // them up is skipped when one is missing.
             if (!code || !s || !v || !p || !f || !g) {
                 swtest::detail::fixtureFailure(QStringLiteral("a kind is missing"));
                 return;
             }
             s->setStartValue(QStringLiteral("1"));
             v->setName(QStringLiteral("EMP_OF_DEPT"));
             v->setDef(QStringLiteral("SELECT E.ID, D.KIND FROM EMP E JOIN DEPT D ON D.ID = E.DEPT_ID"));
             p->setName(QStringLiteral("CLEAR_EMP"));
             p->setDef(QStringLiteral("PROCEDURE CLEAR_EMP IS\nBEGIN\n  DELETE FROM EMP;\nEND;"));
             f->setName(QStringLiteral("EMP_COUNT"));
             f->setDef(QStringLiteral("FUNCTION EMP_COUNT RETURN NUMBER IS\n  n NUMBER;\nBEGIN\n  SELECT COUNT(*) INTO n "
                                      "FROM EMP;\n  RETURN n;\nEND;"));
             g->setName(QStringLiteral("EMP_ID"));
             g->setDef(QStringLiteral("EMP_ID BEFORE INSERT ON EMP FOR EACH ROW\nBEGIN\n  :NEW.ID := EMP_SEQ.NEXTVAL;\nEND;"));
         }},
    };
}

} // namespace oracases
