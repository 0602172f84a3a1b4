// Round trips on the PostgreSQL test server: a schema made from DDL is
// reverse-engineered into a PostgreSQL model, the model's script runs on
// the emptied schema, and the two catalogues must hold the same keyed
// facts (columns with types, defaults, generation and identity;
// constraints; indexes; triggers; functions with their attributes and
// bodies; views; sequences with type and owner; types; partitions;
// inheritance; comments). One case per loss that real schemas showed, then
// one schema with all of them together, read twice: the second round trip
// changes neither the catalogue nor the script. What the model cannot hold
// is reported once per object and said in the run's last message; one
// schema holds every such kind.

#include "DialectKit.h"
#include "DocTestKit.h"
#include "ServerScript.h"

#include "MVCContainer.h"
#include "PMNameSelect.h"
#include "PMReverseThreads.h"
#include "QTConnection.h"
#include "SQLConnection.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include <unistd.h>

using swtest::Source;

namespace {

// Builds a project connection to the PostgreSQL test server from swtest's DSN, user and password
// for that source, and connects it. The connection is returned whether or not connecting worked,
// so each caller checks getIsConnected itself.
std::unique_ptr<SQLConnection> pgProject()
{
    auto p = std::make_unique<SQLConnection>(new QTConnection, nullptr, "project");
    p->setDSN(swtest::dsn(Source::PostgreSQL));
    p->setUID(swtest::user(Source::PostgreSQL));
    p->setPWD(swtest::password(Source::PostgreSQL));
    // Connecting comes last, once the DSN, user and password have been set.
    p->slotConnect(nullptr);
    return p;
}

// The keyed facts of schema %1, one line each, sorted; the schema's name
// reads "$".
const char *const pgFacts = R"SQL(
SELECT 'column ' || c.relname || '.' || a.attname || ' ' || format_type(a.atttypid, a.atttypmod)
    || CASE WHEN a.attnotnull THEN ' not null' ELSE '' END
    || coalesce(' default=' || pg_get_expr(d.adbin, d.adrelid), '')
    || CASE a.attidentity WHEN 'a' THEN ' identity always' WHEN 'd' THEN ' identity by default' ELSE '' END
    || CASE WHEN a.attgenerated = 's' THEN ' generated' ELSE '' END
    || CASE WHEN a.attislocal THEN '' ELSE ' inherited' END
    || coalesce(' comment=' || col_description(c.oid, a.attnum), '')
  FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
  LEFT JOIN pg_attrdef d ON d.adrelid = c.oid AND d.adnum = a.attnum
 WHERE c.relnamespace = '%1'::regnamespace AND c.relkind IN ('r', 'p', 'v', 'm', 'c')
UNION ALL
SELECT 'relation ' || c.relname || ' ' || c.relkind::text
    || coalesce(' comment=' || obj_description(c.oid, 'pg_class'), '')
    || coalesce(' partition by ' || pg_get_partkeydef(c.oid), '')
    || coalesce(' bound ' || pg_get_expr(c.relpartbound, c.oid), '')
    || coalesce(' options ' || array_to_string(c.reloptions, ','), '')
  FROM pg_class c WHERE c.relnamespace = '%1'::regnamespace AND c.relkind IN ('r', 'p', 'v', 'm', 'S')
UNION ALL
SELECT 'inherits ' || c.relname || ' ' || p.relname || ' ' || i.inhseqno
  FROM pg_inherits i JOIN pg_class c ON c.oid = i.inhrelid JOIN pg_class p ON p.oid = i.inhparent
 WHERE c.relnamespace = '%1'::regnamespace AND c.relkind IN ('r', 'p')
UNION ALL
SELECT 'constraint ' || c.relname || '.' || k.conname || ' ' || pg_get_constraintdef(k.oid)
    || CASE WHEN k.conislocal THEN '' ELSE ' inherited' END
  FROM pg_constraint k JOIN pg_class c ON c.oid = k.conrelid WHERE c.relnamespace = '%1'::regnamespace
UNION ALL
SELECT 'constraint ' || t.typname || '.' || k.conname || ' ' || pg_get_constraintdef(k.oid)
  FROM pg_constraint k JOIN pg_type t ON t.oid = k.contypid WHERE t.typnamespace = '%1'::regnamespace
UNION ALL
SELECT 'index ' || i.indexname || ' ' || i.indexdef FROM pg_indexes i WHERE i.schemaname = '%1'
UNION ALL
SELECT 'trigger ' || pg_get_triggerdef(t.oid) || ' enabled=' || t.tgenabled::text
  FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid
 WHERE c.relnamespace = '%1'::regnamespace AND NOT t.tgisinternal
UNION ALL
SELECT 'function ' || p.proname || '(' || pg_get_function_arguments(p.oid) || ') ' || p.prokind::text
    || coalesce(' returns ' || pg_get_function_result(p.oid), '') || ' ' || l.lanname
    || ' volatile=' || p.provolatile::text || ' strict=' || p.proisstrict::text || ' definer=' || p.prosecdef::text
    || ' cost=' || p.procost || ' rows=' || p.prorows
    || coalesce(' comment=' || obj_description(p.oid, 'pg_proc'), '')
    || ' body=' || replace(p.prosrc, chr(10), '<LF>')
  FROM pg_proc p JOIN pg_language l ON l.oid = p.prolang WHERE p.pronamespace = '%1'::regnamespace
UNION ALL
SELECT 'aggregate ' || a.aggfnoid::regproc || ' ' || a.aggtransfn::regproc || ' ' || format_type(a.aggtranstype, NULL)
    || coalesce(' init=' || a.agginitval, '')
  FROM pg_aggregate a JOIN pg_proc p ON p.oid = a.aggfnoid WHERE p.pronamespace = '%1'::regnamespace
UNION ALL
SELECT 'view ' || c.relname || ' ' || replace(pg_get_viewdef(c.oid), chr(10), ' ')
  FROM pg_class c WHERE c.relnamespace = '%1'::regnamespace AND c.relkind IN ('v', 'm')
UNION ALL
SELECT 'sequence ' || c.relname || ' ' || format_type(s.seqtypid, NULL) || ' start=' || s.seqstart
    || ' increment=' || s.seqincrement || ' min=' || s.seqmin || ' max=' || s.seqmax || ' cache=' || s.seqcache
    || ' cycle=' || s.seqcycle::text
    || coalesce((SELECT ' owned by ' || t.relname || '.' || a.attname || ' ' || d.deptype::text FROM pg_depend d
                  JOIN pg_class t ON t.oid = d.refobjid
                  JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = d.refobjsubid
                 WHERE d.classid = 'pg_class'::regclass AND d.objid = c.oid AND d.refclassid = 'pg_class'::regclass
                   AND d.deptype IN ('a', 'i') AND d.refobjsubid > 0), '')
  FROM pg_class c JOIN pg_sequence s ON s.seqrelid = c.oid WHERE c.relnamespace = '%1'::regnamespace
UNION ALL
SELECT 'type ' || t.typname || ' ' || t.typtype::text
    || coalesce(' ' || (SELECT string_agg(e.enumlabel, ',' ORDER BY e.enumsortorder) FROM pg_enum e
                         WHERE e.enumtypid = t.oid), '')
    || coalesce(' base=' || format_type(t.typbasetype, t.typtypmod), '')
    || coalesce(' default=' || t.typdefault, '')
  FROM pg_type t WHERE t.typnamespace = '%1'::regnamespace AND t.typtype IN ('d', 'e', 'c')
   AND NOT EXISTS (SELECT 1 FROM pg_class r WHERE r.oid = t.typrelid AND r.relkind <> 'c')
ORDER BY 1
)SQL";

// Runs pgFacts with the schema put in for every %1 and returns the first column of each row. ORDER
// BY 1 sorts the rows, so two lists compare with == line by line. Each occurrence of the schema
// name becomes "$", the same way before and after a round trip, so a fact that quotes the schema
// still compares. If the query fails, the result is one line holding the error. That makes a
// caller's size check or comparison fail and print the cause.
QStringList pgCatalogueFacts(const QSqlDatabase &db, const QString &schema)
{
    QStringList out;
    QSqlQuery q(db);
    // QString::arg replaces every %1 in the query with the schema name, both as a regnamespace
    // literal and as pg_indexes.schemaname.
    if (!q.exec(QString::fromUtf8(pgFacts).arg(schema)))
        return {QStringLiteral("facts not read: ") + q.lastError().text()};
    // The replace is a plain substring replace. Any text containing the schema name, not only a
    // qualifier, reads "$" after it.
    while (q.next())
        out << q.value(0).toString().replace(schema, QStringLiteral("$"));
    return out;
}

// Lines of a that b lacks ("-") and of b that a lacks ("+").
QString pgFactsDiff(const QStringList &a, const QStringList &b)
{
    QStringList out;
    // Only presence is checked, not counts. If a holds a line twice and b holds it once, the line
    // shows in neither part. The result is only used to explain a failed comparison.
    for (const QString &line : a)
        if (!b.contains(line))
            out << QStringLiteral("- ") + line;
    for (const QString &line : b)
        if (!a.contains(line))
            out << QStringLiteral("+ ") + line;
    // Each line of the output starts with "- " or "+ ". When every line of each list is in the
    // other, the result is an empty string.
    return out.join(QLatin1Char('\n'));
}

} // namespace

// Qt test object with three round-trip tests on a live PostgreSQL schema. init and cleanup run
// around each test function and each data row. They switch reverse pacing off and route the
// program's dialogs to the scripted prompts.
class TestPGRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test. Stops the whole run early if the PG plugin cannot load or the
    // PostgreSQL source is not there.
    void initTestCase();
    // Runs before each test function and, in eachLoss, before each data row.
    void init()
    {
        swtest::failOnConnectWarnings();
        // With pacing off, the reverse run goes at full speed; cleanup restores the standard
        // pacing.
        PMReversePacing::setCurrent(PMReversePacing::none());
        // Dialogs the program opens go to this test's scripted prompts and not to a user.
        docframe::Prompts::setPrompts(&prompts);
        // reverse() leaves behind a lambda that holds a copy of its model pointer. That model is
        // deleted when its test ends. Clearing the lambda here means no later dialog reaches it.
        prompts.answerDialog = nullptr;
    }
    void cleanup()
    {
        // Restores standard pacing after every test or row, pass or fail.
        PMReversePacing::setCurrent(PMReversePacing::standard());
        docframe::Prompts::reset();
    }
    // QTest pairs eachLoss_data with eachLoss by name. eachLoss runs once per row added there.
    void eachLoss_data();
    void eachLoss();
    void everythingTogether();
    void objectsNoKindHolds();

private:
    // One run over every object of the schema into a new model; *lines
    // gets the Reverse page's lines ("CATEGORY text").
    PMModel *reverse(SQLConnection *project, const QString &schema, QStringList *lines);

    // Installed as the prompts in init. Its answerDialog is set by reverse() for the length of one
    // reverse run.
    swtest::ScriptedPrompts prompts;
    // Container given to newModel when a model is reopened from a file, not read through a project
    // connection.
    MVCContainer workspace{nullptr};
};

// Settings are isolated and ODBC drivers are kept loaded before the PG plugin is loaded. The
// PostgreSQL source is required last.
void TestPGRoundTrip::initTestCase()
{
    swtest::isolateSettings();
    swtest::keepOdbcDriversLoaded();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("PG"));
    SWTEST_REQUIRE_SOURCE(Source::PostgreSQL);
}

// Makes a PG model on the project and reverse-engineers it, answering the program's selection
// dialogs so that only the objects of schema are picked. Waits in a local event loop until the
// model reports it is no longer running, or until two minutes pass. The model is returned even
// after a timeout, so callers check getReverseRunning. Returns nullptr only if the model cannot be
// made. Callers take ownership and hold it in a unique_ptr.
PMModel *TestPGRoundTrip::reverse(SQLConnection *project, const QString &schema, QStringList *lines)
{
    PMModel *model = swtest::newModel(QStringLiteral("PG"), project);
    if (!model)
        return nullptr;
    // The model is the connection's context, so the lambda stops with it. *lines must outlive the
    // model. Each caller declares its list before the unique_ptr that holds the model, so the list
    // is destroyed after the model.
    QObject::connect(model, &PMModel::signalMessageReverse, model, [lines](const QString &category, const QString &text) {
        *lines << category + QLatin1Char(' ') + text;
    });
    // [=] copies the model pointer and the schema name into the answer. The answer stays in
    // prompts until the next init clears it.
    prompts.answerDialog = [=](QDialog *dialog) {
        // Every name-selection page in the dialog gets the same treatment, whatever the dialog's
        // other pages hold.
        for (PMNameSelect *page : dialog->findChildren<PMNameSelect *>()) {
            QStringList pick;
            // Each item is kept only if the model puts it in this schema. Objects of other schemas
            // on the same server are left out of the run.
            for (const QString &text : page->getItems())
                if (model->getCatalogName(text).schema == schema)
                    pick << text;
            // Selecting none first clears anything the page selected on its own, so exactly pick
            // stays selected.
            page->slotSelectNone();
            page->setSelected(pick);
        }
        // Accepting the dialog lets the reverse run go on with the chosen objects.
        return int(QDialog::Accepted);
    };
    QEventLoop loop;
    // Only the change to not running ends the wait; the start of the run does not.
    QObject::connect(model, &PMModel::signalReverseRunning, &loop, [&](bool running) {
        if (!running)
            loop.quit();
    });
    // A timeout of 120000 ms, with the loop as its context, so the timer goes with the loop.
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    // If the run is already over when slotReverseEngineer returns, its "not running" signal has
    // already gone out. exec() would then wait out the whole timeout, so the loop only runs while
    // the model still reports running.
    if (model->slotReverseEngineer() && model->getReverseRunning())
        loop.exec();
    return model;
}

// Each row gives the DDL of one schema, the warning lines the run must give (with "$" for the
// schema), and the facts that may be missing after the round trip. Most rows expect no warnings
// and no missing facts.
void TestPGRoundTrip::eachLoss_data()
{
    QTest::addColumn<QString>("ddl");
    // The WARNING lines the run must give ("$" the schema), in order.
    QTest::addColumn<QStringList>("notRead");
    // The facts that go with them.
    QTest::addColumn<QStringList>("gone");

    // Both triggers share the name last_updated but differ in events, columns and WHEN.
    // pg_get_triggerdef puts all of that in the facts, so both must come back whole.
    QTest::newRow("one trigger name on two tables")
        << "CREATE TABLE a (id integer, at timestamp);\n"
           "CREATE TABLE b (id integer, at timestamp);\n"
           "CREATE FUNCTION stamp() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN NEW.at := now(); RETURN NEW; END$$;\n"
           "CREATE TRIGGER last_updated BEFORE UPDATE ON a FOR EACH ROW EXECUTE FUNCTION stamp();\n"
           "CREATE TRIGGER last_updated BEFORE INSERT OR UPDATE OF at ON b FOR EACH ROW"
           " WHEN (NEW.id > 0) EXECUTE FUNCTION stamp();\n"
        << QStringList{} << QStringList{};
    // A stored generated column shows in its fact as " generated" and in its default as the
    // expression.
    QTest::newRow("generated column")
        << "CREATE TABLE t (len numeric, hours numeric GENERATED ALWAYS AS (len / 60.0) STORED);\n" << QStringList{} << QStringList{};
    // attidentity gives " identity always" or " identity by default". The identity sequences, with
    // their start, step and bounds, show as sequence facts owned by the column with dependency
    // type i. For example, w.down steps by -1 between -50 and -2.
    QTest::newRow("identity columns")
        << "CREATE TABLE t (id integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY, v text);\n"
           "CREATE TABLE u (id bigint GENERATED BY DEFAULT AS IDENTITY (START WITH 10 INCREMENT BY 5), v text);\n"
           "CREATE TABLE w (up smallint GENERATED ALWAYS AS IDENTITY (MINVALUE 5 MAXVALUE 100 START WITH 7),"
           " down integer GENERATED BY DEFAULT AS IDENTITY (INCREMENT BY -1 MINVALUE -50 MAXVALUE -2));\n"
        << QStringList{} << QStringList{};
    // The sequences behind serial and smallserial show their type through seqtypid and are "owned
    // by" their column with dependency type a. free_seq has no owner line, and its type is
    // integer.
    QTest::newRow("serial sequences keep type and owner")
        << "CREATE TABLE t (id serial PRIMARY KEY, small smallserial, v text);\n"
           "CREATE SEQUENCE free_seq AS integer START 7;\n"
        << QStringList{} << QStringList{};
    // The facts hold volatility, strictness, security definer, the argument list with its default
    // and OUT parameters, the comment and the body. In the body, newlines read <LF>, so g's
    // multi-line body must come back with its newlines.
    QTest::newRow("function attributes and bodies")
        << "CREATE FUNCTION f(a integer) RETURNS integer LANGUAGE sql IMMUTABLE STRICT AS 'SELECT a + 1';\n"
           "CREATE FUNCTION g() RETURNS integer LANGUAGE sql STABLE SECURITY DEFINER AS $$\nSELECT 2\n$$;\n"
           "CREATE FUNCTION h(a integer, b integer DEFAULT 2, OUT s integer, OUT p integer)"
           " LANGUAGE sql PARALLEL SAFE AS 'SELECT a + b, a * b';\n"
           "CREATE FUNCTION rows_of(n integer) RETURNS TABLE (i integer) LANGUAGE sql"
           " SET search_path = pg_catalog, pg_temp AS 'SELECT generate_series(1, n)';\n"
           "COMMENT ON FUNCTION h(integer, integer) IS 'sum and product';\n"
        << QStringList{} << QStringList{};
    // a_outer calls b_inner and sorts before it by name. of_t needs table t, and the view needs
    // a_outer. Running the script fails unless each object is made after the ones it uses.
    QTest::newRow("functions and views in their dependencies' order")
        << "CREATE FUNCTION b_inner(x integer) RETURNS integer LANGUAGE sql AS 'SELECT x * 2';\n"
           "CREATE FUNCTION a_outer(x integer) RETURNS integer LANGUAGE sql AS 'SELECT b_inner(x) + 1';\n"
           "CREATE TABLE t (v integer);\n"
           "CREATE FUNCTION of_t() RETURNS SETOF t LANGUAGE sql AS 'SELECT * FROM t';\n"
           "CREATE VIEW a_view AS SELECT a_outer(v) AS w FROM t;\n"
        << QStringList{} << QStringList{};
    // derived's columns are inherited (attislocal false, so " inherited"). Its two checks are its
    // own (conislocal true) even though they name base's columns.
    QTest::newRow("derived table's own check on an inherited column")
        << "CREATE TABLE base (a integer, b integer);\n"
           "CREATE TABLE derived (CONSTRAINT derived_a CHECK (a > 0), CONSTRAINT derived_b CHECK (b > a)) INHERITS (base);\n"
        << QStringList{} << QStringList{};
    // Two checks on one column, a check naming no column, and an exclusion constraint using gist.
    // Each check comes back as its own constraint fact.
    QTest::newRow("checks no column holds, an exclusion constraint")
        << "CREATE TABLE t (a integer, CONSTRAINT t_low CHECK (a > 0), CONSTRAINT t_high CHECK (a < 10),"
           " CONSTRAINT t_always CHECK (1 < 2));\n"
           "CREATE TABLE booking (during tsrange, CONSTRAINT booking_apart EXCLUDE USING gist (during WITH &&));\n"
        << QStringList{} << QStringList{};
    // t_b is a unique constraint and t_a is only a unique index. If t_a were read back as a
    // constraint, a "constraint t.t_a" fact would appear that the catalogue did not have.
    QTest::newRow("unique index stays an index")
        << "CREATE TABLE t (a integer, b integer, CONSTRAINT t_b UNIQUE (b));\n"
           "CREATE UNIQUE INDEX t_a ON t (a);\n"
        << QStringList{} << QStringList{};
    // The enum fact lists labels in their sort order, including the doubled quote in 'it''s fine'.
    // The domain over the enum and the composite type pair show as type facts. The type query
    // drops only row types of tables and views, so pair stays.
    QTest::newRow("enum and composite types")
        << "CREATE TYPE mood AS ENUM ('sad', 'ok', 'it''s fine');\n"
           "CREATE TYPE pair AS (x integer, y text);\n"
           "CREATE DOMAIN happy AS mood CHECK (VALUE <> 'sad');\n"
           "CREATE TABLE t (id integer PRIMARY KEY, m mood NOT NULL DEFAULT 'ok', h happy, p pair);\n"
           "CREATE INDEX t_m ON t (m);\n"
           "CREATE VIEW v AS SELECT id, m FROM t WHERE m <> 'sad';\n"
        << QStringList{} << QStringList{};
    // The aggregate fact gives its transition function, state type and initial value "0".
    QTest::newRow("aggregate used by a view")
        << "CREATE AGGREGATE agg_sum (integer) (SFUNC = int4pl, STYPE = integer, INITCOND = '0');\n"
           "CREATE TABLE t (v integer);\n"
           "CREATE VIEW v AS SELECT agg_sum(v) AS s FROM t;\n"
        << QStringList{} << QStringList{};
    // The materialized view is relkind m, with a column fact, a view fact and a comment. Its
    // unique index shows through pg_indexes.
    QTest::newRow("materialized view with an index")
        << "CREATE TABLE t (v integer);\n"
           "CREATE MATERIALIZED VIEW mv AS SELECT v FROM t;\n"
           "CREATE UNIQUE INDEX mv_v ON mv (v);\n"
           "COMMENT ON MATERIALIZED VIEW mv IS 'kept';\n"
        << QStringList{} << QStringList{};
    // The parent shows "partition by RANGE (at)". Each partition shows its bound, including
    // DEFAULT. The server also makes m_v's copies on the partitions, while m_2024_own exists on
    // m_2024 alone.
    QTest::newRow("declarative partitions")
        << "CREATE TABLE m (at date NOT NULL, v integer, PRIMARY KEY (at)) PARTITION BY RANGE (at);\n"
           "CREATE TABLE m_2024 PARTITION OF m FOR VALUES FROM ('2024-01-01') TO ('2025-01-01');\n"
           "CREATE TABLE m_rest PARTITION OF m DEFAULT;\n"
           "CREATE INDEX m_v ON m (v);\n"
           "CREATE INDEX m_2024_own ON m_2024 (v, at);\n"
        << QStringList{} << QStringList{};
    // The rule gives one warning. gone stays empty because no fact query reads rules.
    QTest::newRow("a rule is reported")
        << "CREATE TABLE t (v integer);\n"
           "CREATE RULE keep_out AS ON INSERT TO t WHERE NEW.v < 0 DO INSTEAD NOTHING;\n"
        << QStringList{QStringLiteral("rule $.t.keep_out is not read: the model has no kind for rules")} << QStringList{};
    // The procedure has prokind p and a comment. sq has a standard-syntax RETURN body.
    // security_barrier and the local check option are both stored in reloptions, which the
    // relation fact prints as "options".
    QTest::newRow("procedure, function with a standard body, view options")
        << "CREATE TABLE t (v integer);\n"
           "CREATE PROCEDURE put(a integer) LANGUAGE sql AS $$INSERT INTO t VALUES (a)$$;\n"
           "COMMENT ON PROCEDURE put(integer) IS 'puts one';\n"
           "CREATE FUNCTION sq(x integer) RETURNS integer LANGUAGE sql IMMUTABLE RETURN x * x;\n"
           "CREATE VIEW guarded WITH (security_barrier) AS SELECT v FROM t WHERE v > 0 WITH LOCAL CHECK OPTION;\n"
        << QStringList{} << QStringList{};
    // tgenabled differs for the four triggers (enabled, disabled, replica, always), and "T always"
    // needs quoting. Cost, rows, the internal language and the window kind (prokind w) are all in
    // the function facts.
    QTest::newRow("trigger states, function cost, rows and window")
        << "CREATE TABLE t (v integer, at timestamp);\n"
           "CREATE FUNCTION stamp() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN NEW.at := now(); RETURN NEW; END$$;\n"
           "CREATE TRIGGER t_on BEFORE UPDATE ON t FOR EACH ROW EXECUTE FUNCTION stamp();\n"
           "CREATE TRIGGER t_off BEFORE INSERT ON t FOR EACH ROW EXECUTE FUNCTION stamp();\n"
           "CREATE TRIGGER t_replica AFTER DELETE ON t FOR EACH ROW EXECUTE FUNCTION stamp();\n"
           "CREATE TRIGGER \"T always\" AFTER INSERT ON t FOR EACH STATEMENT EXECUTE FUNCTION stamp();\n"
           "ALTER TABLE t DISABLE TRIGGER t_off;\n"
           "ALTER TABLE t ENABLE REPLICA TRIGGER t_replica;\n"
           "ALTER TABLE t ENABLE ALWAYS TRIGGER \"T always\";\n"
           "CREATE FUNCTION costly(n integer) RETURNS SETOF integer LANGUAGE sql STABLE COST 5 ROWS 10"
           " AS 'SELECT generate_series(1, n)';\n"
           "CREATE FUNCTION cheap(x integer) RETURNS integer LANGUAGE plpgsql COST 1 AS $$BEGIN RETURN x; END$$;\n"
           "CREATE FUNCTION fast_abs(integer) RETURNS integer LANGUAGE internal IMMUTABLE STRICT COST 3 AS 'int4abs';\n"
           "CREATE FUNCTION ranked() RETURNS bigint LANGUAGE internal WINDOW IMMUTABLE AS 'window_rank';\n"
           "CREATE VIEW v AS SELECT v, ranked() OVER (ORDER BY v) AS r FROM t;\n"
        << QStringList{} << QStringList{};
    {
        // Enough tables for the schema's foreign keys to be read together:
        // each table's own keys, rules and column pairs.
        QString ddl = QStringLiteral("CREATE TABLE t0 (id integer PRIMARY KEY, code integer UNIQUE);\n");
        // Makes t1 to t17 after t0. Each t_i points up to t_(i-1) and points code at t0. Odd i
        // gets ON DELETE CASCADE, even i is deferrable and initially deferred, and i not divisible
        // by 3 adds ON UPDATE SET NULL. For example, t3 cascades with no update action, t4 is
        // deferred with SET NULL, and t6 is deferred with neither.
        for (int i = 1; i < 18; ++i)
            ddl += QStringLiteral("CREATE TABLE t%1 (id integer PRIMARY KEY, up integer, code integer,"
                                  " CONSTRAINT t%1_up FOREIGN KEY (up) REFERENCES t%2 (id)%3,"
                                  " CONSTRAINT t%1_code FOREIGN KEY (code) REFERENCES t0 (code)%4);\n")
                       .arg(i)
                       .arg(i - 1)
                       .arg(i % 2 ? QStringLiteral(" ON DELETE CASCADE") : QStringLiteral(" DEFERRABLE INITIALLY DEFERRED"))
                       .arg(i % 3 ? QStringLiteral(" ON UPDATE SET NULL") : QString());
        // Eighteen tables in all: t0 plus the seventeen from the loop.
        QTest::newRow("foreign keys of a schema of many tables") << ddl << QStringList{} << QStringList{};
    }
    // The row expects one warning naming small_positive. It also expects that constraint's fact,
    // and only that one, to be missing after the round trip, so small_below must come back.
    QTest::newRow("a domain's second check is reported")
        << "CREATE DOMAIN small AS integer CONSTRAINT small_positive CHECK (VALUE > 0)"
           " CONSTRAINT small_below CHECK (VALUE < 100);\n"
           "CREATE TABLE t (v small);\n"
        << QStringList{QStringLiteral("check $.small.small_positive is not read: a domain holds one check")}
        << QStringList{QStringLiteral("constraint small.small_positive CHECK ((VALUE > 0))")};
}

// The case's schema through the program and back: the same catalogue; each
// object the model cannot hold is one WARNING, a "-- " line of the script
// and the count of the run's last message.
void TestPGRoundTrip::eachLoss()
{
    // The row's DDL, its expected warning lines with "$" for the schema, and the facts the round
    // trip may drop.
    QFETCH(QString, ddl);
    QFETCH(QStringList, notRead);
    QFETCH(QStringList, gone);
    // db is a private database whose name is also the schema that the DDL fills.
    SWTEST_PRIVATE_DATABASE(db, Source::PostgreSQL, QStringLiteral("pgtrip"));
    SWTEST_RUN_SCRIPT(db, ddl);
    const QString schema = db.name();
    const QStringList before = pgCatalogueFacts(db.database(), schema);
    // A failed facts query returns a single line, so needing more than one line also catches that
    // failure and prints it.
    QVERIFY2(before.size() > 1, qPrintable(before.join(QLatin1Char('\n'))));

    std::unique_ptr<SQLConnection> project = pgProject();
    QVERIFY(project->getConnection()->getIsConnected());
    // Counts connection errors for the whole reverse run; any error fails the row.
    QSignalSpy errors(project->getConnection(), &QTConnection::errorMessage);
    QStringList messages;
    std::unique_ptr<PMModel> model(reverse(project.get(), schema, &messages));
    QVERIFY(model && !model->getReverseRunning());
    QCOMPARE(errors.count(), 0);
    // A run always leaves messages, at least the final one.
    QVERIFY(!messages.isEmpty());
    // Only WARNING and ERROR lines take part; other categories may come and go.
    const QStringList warnings = messages.filter(QRegularExpression(QStringLiteral("^(WARNING|ERROR) ")));
    if (notRead.isEmpty()) {
        QVERIFY2(warnings.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    } else {
        // For example, one reported rule gives its WARNING line and then "… done: 1 objects not
        // read (see the warnings)." Both must be in this order, with no other warning or error.
        QStringList expected;
        // line is const, so a copy is made before "$" becomes the schema name.
        for (const QString &line : std::as_const(notRead))
            expected << QStringLiteral("WARNING ") + QString(line).replace(QStringLiteral("$"), schema);
        expected << QStringLiteral("WARNING Reverse engineer done: %1 objects not read (see the warnings).").arg(notRead.size());
        QCOMPARE(warnings, expected);
        // The summary must be the run's very last message, not only its last warning.
        QCOMPARE(messages.last(), expected.last());
    }
    // getCreateOption returns a reference, so the WholeScript flag set here changes what
    // getSQLCreate writes.
    model->getCreateOption() |= PMModel::WholeScript;
    const QString script = model->getSQLHeader() + model->getSQLCreate(false);
    QStringList lines;
    // The model's own list of what it did not read, with the schema turned back into "$", must
    // match the expected lines in order.
    for (const PMModel::NotRead &note : model->getNotRead())
        lines << note.line().replace(schema, QStringLiteral("$"));
    QCOMPARE(lines, notRead);
    // Each reported object is also in the script as a "-- " comment line.
    for (const QString &line : std::as_const(notRead))
        QVERIFY2(script.contains(QStringLiteral("-- ") + QString(line).replace(QStringLiteral("$"), schema)), qPrintable(script));

    QString why;
    // The schema is emptied but keeps its name, so the script's qualified names still fit.
    QVERIFY2(db.run(QStringLiteral("DROP SCHEMA %1 CASCADE; CREATE SCHEMA %1").arg(schema), &why), qPrintable(why));
    // If the script fails, the server's error is printed together with the script that caused it.
    QVERIFY2(db.run(script, &why), qPrintable(why + QStringLiteral("\n") + script));
    const QStringList after = pgCatalogueFacts(db.database(), schema);
    // What was reported goes, nothing else (no fact above names a rule).
    QStringList expected = before;
    // Each dropped fact must have been there exactly once; removeAll returns how many it took out.
    for (const QString &fact : std::as_const(gone))
        QVERIFY2(expected.removeAll(fact) == 1, qPrintable(fact));
    // On a mismatch, the lines missing (-) and extra (+) are printed, then the script.
    QVERIFY2(after == expected, qPrintable(pgFactsDiff(expected, after) + QStringLiteral("\n") + script));
}

// Every case's objects in one schema, with what joins them (a trigger on a
// partitioned table, a view over a materialized view, comments): the same
// catalogue after one round trip and after a second, whose script is the
// first's; the run's last message counts what was not read.
void TestPGRoundTrip::everythingTogether()
{
    // One schema joining every case: a trigger name used on two tables, a view over a materialized
    // view through an aggregate and nested functions, partitions with a foreign key, inheritance
    // with a domain column, comments and a rule.
    SWTEST_PRIVATE_DATABASE(db, Source::PostgreSQL, QStringLiteral("pgall"));
    SWTEST_RUN_SCRIPT(db, QStringLiteral(
        "CREATE TYPE mood AS ENUM ('sad', 'ok');\n"
        "CREATE TYPE pair AS (x integer, y text);\n"
        "CREATE DOMAIN positive AS integer CHECK (VALUE > 0);\n"
        "CREATE SEQUENCE counter AS integer START 5 INCREMENT 2;\n"
        "CREATE FUNCTION b_inner(x integer) RETURNS integer LANGUAGE sql IMMUTABLE STRICT AS 'SELECT x * 2';\n"
        "CREATE FUNCTION a_outer(x integer) RETURNS integer LANGUAGE sql STABLE AS $$\nSELECT b_inner(x) + 1\n$$;\n"
        "CREATE FUNCTION stamp() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$BEGIN NEW.at := now(); RETURN NEW; END$$;\n"
        "CREATE AGGREGATE agg_sum (integer) (SFUNC = int4pl, STYPE = integer);\n"
        "CREATE TABLE person (id integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY, name text NOT NULL,"
        " m mood DEFAULT 'ok', at timestamp, n integer DEFAULT nextval('counter'));\n"
        "COMMENT ON TABLE person IS 'people';\n"
        "COMMENT ON COLUMN person.name IS 'the name';\n"
        "CREATE UNIQUE INDEX person_name ON person (lower(name));\n"
        "CREATE TABLE film (id serial PRIMARY KEY, len numeric, hours numeric GENERATED ALWAYS AS (len / 60.0) STORED,"
        " p pair, at timestamp, owner integer REFERENCES person (id));\n"
        "CREATE TABLE staff (level positive) INHERITS (person);\n"
        "ALTER TABLE staff ADD CONSTRAINT staff_name CHECK (name <> '');\n"
        "CREATE TABLE visit (at date NOT NULL, who integer REFERENCES person (id), PRIMARY KEY (at, who))"
        " PARTITION BY RANGE (at);\n"
        "CREATE TABLE visit_old PARTITION OF visit FOR VALUES FROM (MINVALUE) TO ('2024-01-01');\n"
        "CREATE TABLE visit_new PARTITION OF visit FOR VALUES FROM ('2024-01-01') TO (MAXVALUE);\n"
        "CREATE TRIGGER last_updated BEFORE UPDATE ON person FOR EACH ROW EXECUTE FUNCTION stamp();\n"
        "CREATE TRIGGER last_updated BEFORE UPDATE ON film FOR EACH ROW EXECUTE FUNCTION stamp();\n"
        "ALTER TABLE film DISABLE TRIGGER last_updated;\n"
        "CREATE FUNCTION few(n integer) RETURNS SETOF integer LANGUAGE sql COST 2 ROWS 3 AS 'SELECT n';\n"
        "CREATE MATERIALIZED VIEW film_hours AS SELECT id, hours FROM film;\n"
        "CREATE INDEX film_hours_id ON film_hours (id);\n"
        "CREATE VIEW a_summary AS SELECT agg_sum(a_outer(id)) AS total FROM film_hours;\n"
        "CREATE RULE no_negative AS ON INSERT TO film WHERE NEW.len < 0 DO INSTEAD NOTHING;\n"));
    const QString schema = db.name();
    const QStringList before = pgCatalogueFacts(db.database(), schema);
    // With this DDL the facts run to well over 40 lines. A failed query, which gives one line, or
    // a short read fails here.
    QVERIFY2(before.size() > 40, qPrintable(before.join(QLatin1Char('\n'))));

    std::unique_ptr<SQLConnection> project = pgProject();
    QVERIFY(project->getConnection()->getIsConnected());
    // The loop runs the round trip twice, and each pass keeps its script for the final comparison.
    QString scripts[2];
    for (QString &script : scripts) {
        QStringList messages;
        std::unique_ptr<PMModel> model(reverse(project.get(), schema, &messages));
        QVERIFY(model && !model->getReverseRunning());
        // The rule is the only thing not read on each pass, because the rule is made again before
        // the second pass.
        QCOMPARE(model->getNotRead().size(), 1);
        QCOMPARE(messages.last(), QStringLiteral("WARNING Reverse engineer done: 1 objects not read (see the warnings)."));
        model->getCreateOption() |= PMModel::WholeScript;
        script = model->getSQLHeader() + model->getSQLCreate(false);
        // The flag is cleared before the model is written, so the file is written without it and
        // the reopened model must set it itself.
        model->getCreateOption() &= ~unsigned(PMModel::WholeScript);
        // What was read is kept in the file: the reopened model writes the
        // same script.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("all.pgm"));
        QVERIFY(model->doDataWrite(file));
        std::unique_ptr<PMModel> reopened(swtest::newModel(QStringLiteral("PG"), &workspace));
        QVERIFY(reopened && reopened->doDataRead(file));
        reopened->getCreateOption() |= PMModel::WholeScript;
        // A model read back from the file must write exactly the script the reverse-engineered
        // model wrote.
        QCOMPARE(reopened->getSQLHeader() + reopened->getSQLCreate(false), script);
        QString why;
        QVERIFY2(db.run(QStringLiteral("DROP SCHEMA %1 CASCADE; CREATE SCHEMA %1").arg(schema), &why), qPrintable(why));
        QVERIFY2(db.run(script, &why), qPrintable(why + QStringLiteral("\n") + script));
        const QStringList after = pgCatalogueFacts(db.database(), schema);
        // The rule is reported, not kept (no fact above names rules).
        QVERIFY2(after == before, qPrintable(pgFactsDiff(before, after) + QStringLiteral("\n") + script));
        // The second round trip starts from what the first made (the rule
        // made again, so the report is the same).
        QVERIFY2(db.run(QStringLiteral("CREATE RULE no_negative AS ON INSERT TO film WHERE NEW.len < 0 DO INSTEAD NOTHING"), &why),
                 qPrintable(why));
    }
    // The second pass read the schema that the first script made. It must give exactly the same
    // script, which shows the round trip is stable.
    QCOMPARE(scripts[1], scripts[0]);
}

// Every kind no kind of the model holds, in one schema (a publication and
// an event trigger of its own name, since the whole database sees them):
// a WARNING each in the catalogue's order, the count in the run's last
// message, a "-- " line each in the script, which still makes the rest.
// The server's own casts, collations and operators are not the schema's.
void TestPGRoundTrip::objectsNoKindHolds()
{
    // db is a private database whose name is also the schema. Roles, the tablespace, the
    // publication and the event trigger are named after it.
    SWTEST_PRIVATE_DATABASE(db, Source::PostgreSQL, QStringLiteral("pgnokind"));
    const QString schema = db.name();
    // The tablespace's folder: one of the test's own in the server's.
    const QString spaces = qEnvironmentVariable("SW_PG_TABLESPACE_DIR");
    QVERIFY2(!spaces.isEmpty(), "SW_PG_TABLESPACE_DIR names no folder: ./test makes one for the test server");
    // Each schema gets its own folder, so the tablespace's location is empty when made.
    const QString location = spaces + QLatin1Char('/') + schema;
    // Server-wide objects named after the schema, gone before the schema
    // goes, also when the test fails (the publication outlives its tables,
    // a tablespace and a role go once nothing of them is left).
    struct ServerWide {
        swtest::PrivateDatabase &db;
        QString location;
        ~ServerWide()
        {
            QString why;
            // The order matters. The table and index in the tablespace go before the tablespace,
            // and each role's objects go before the role. Errors are ignored, so objects that were
            // never made are skipped.
            for (const char *text : {"DROP PUBLICATION IF EXISTS %1_pub", "DROP EVENT TRIGGER IF EXISTS %1_ddl",
                                     "DROP TABLE IF EXISTS %1.placed", "DROP INDEX IF EXISTS %1.t_a",
                                     "DROP TABLESPACE IF EXISTS %1_space", "DROP OWNED BY %1_owner CASCADE",
                                     "DROP ROLE IF EXISTS %1_owner", "DROP OWNED BY %1_reader CASCADE",
                                     "DROP ROLE IF EXISTS %1_reader"})
                db.run(QString::fromLatin1(text).arg(db.name()), &why);
            // The folder is removed only after the tablespace that used it has been dropped.
            QDir(location).removeRecursively();
        }
    } serverWide{db, location};
    QVERIFY2(QDir().mkpath(location), qPrintable(location));
    // The server's user owns it (when the test runs as root).
    QVERIFY2(::geteuid() != 0
                 || ::chown(QFile::encodeName(location).constData(), QFileInfo(spaces).ownerId(), gid_t(-1)) == 0,
             qPrintable(location));
    // Roles and the tablespace are made in a script of their own before the schema's objects,
    // which use them. %1 is the schema and %2 the location.
    SWTEST_RUN_SCRIPT(db, QStringLiteral("CREATE ROLE %1_owner NOLOGIN; CREATE ROLE %1_reader NOLOGIN;\n"
                                         "CREATE TABLESPACE %1_space LOCATION '%2'")
                              .arg(schema, location));
    // arg replaces each %1. The "% 2" in same_parity's body has a space after the percent sign, so
    // it stays as written.
    SWTEST_RUN_SCRIPT(db, QStringLiteral(
        "CREATE TABLE t (a integer, b integer);\n"
        "CREATE UNLOGGED TABLE scratch (k text COLLATE \"C\", big text, packed text COMPRESSION pglz, plain text)"
        " WITH (fillfactor = 70);\n"
        "ALTER TABLE scratch ALTER COLUMN big SET STORAGE EXTERNAL;\n"
        "CREATE INDEX scratch_k ON scratch (k) WITH (fillfactor = 50);\n"
        "CREATE TYPE mood AS ENUM ('sad', 'ok');\n"
        "CREATE FUNCTION mood_of(integer) RETURNS mood LANGUAGE sql IMMUTABLE AS $$SELECT 'ok'::mood$$;\n"
        "CREATE CAST (integer AS mood) WITH FUNCTION mood_of(integer);\n"
        "CREATE FUNCTION same_parity(integer, integer) RETURNS boolean LANGUAGE sql IMMUTABLE"
        " AS 'SELECT $1 % 2 = $2 % 2';\n"
        "CREATE OPERATOR === (LEFTARG = integer, RIGHTARG = integer, FUNCTION = same_parity);\n"
        "CREATE OPERATOR !== (RIGHTARG = integer, FUNCTION = abs);\n"
        "CREATE OPERATOR FAMILY parity_ops USING btree;\n"
        "CREATE OPERATOR CLASS int_ops FOR TYPE integer USING btree AS OPERATOR 1 <, OPERATOR 2 <=, OPERATOR 3 =,"
        " OPERATOR 4 >=, OPERATOR 5 >, FUNCTION 1 btint4cmp(integer, integer);\n"
        "CREATE COLLATION plain_c FROM \"C\";\n"
        "CREATE TEXT SEARCH CONFIGURATION plain_cfg (COPY = pg_catalog.simple);\n"
        "CREATE TEXT SEARCH DICTIONARY plain_dict (TEMPLATE = pg_catalog.simple);\n"
        "CREATE TEXT SEARCH TEMPLATE plain_tmpl (INIT = dsimple_init, LEXIZE = dsimple_lexize);\n"
        "CREATE TEXT SEARCH PARSER plain_prs (START = prsd_start, GETTOKEN = prsd_nexttoken, END = prsd_end,"
        " LEXTYPES = prsd_lextype);\n"
        "CREATE STATISTICS t_ab (ndistinct) ON a, b FROM t;\n"
        "CREATE FUNCTION on_ddl() RETURNS event_trigger LANGUAGE plpgsql AS $$BEGIN END$$;\n"
        // Fires on a statement no test gives.
        "CREATE EVENT TRIGGER %1_ddl ON ddl_command_start WHEN TAG IN ('CREATE CONVERSION') EXECUTE FUNCTION on_ddl();\n"
        "CREATE PUBLICATION %1_pub FOR TABLE t;\n"
        // Privileges, owners and tablespaces.
        "GRANT SELECT, INSERT ON t TO %1_reader;\n"
        "GRANT UPDATE ON t TO %1_reader WITH GRANT OPTION;\n"
        "GRANT SELECT (b), UPDATE (b) ON t TO PUBLIC;\n"
        "CREATE SEQUENCE counter;\n"
        "GRANT USAGE ON SEQUENCE counter TO %1_reader;\n"
        "CREATE VIEW t_view AS SELECT a FROM t;\n"
        "GRANT SELECT ON t_view TO %1_reader;\n"
        "ALTER VIEW t_view OWNER TO %1_owner;\n"
        "REVOKE EXECUTE ON FUNCTION mood_of(integer) FROM PUBLIC;\n"
        "GRANT EXECUTE ON FUNCTION mood_of(integer) TO %1_reader;\n"
        "ALTER FUNCTION same_parity(integer, integer) OWNER TO %1_owner;\n"
        "REVOKE USAGE ON TYPE mood FROM PUBLIC;\n"
        "GRANT USAGE ON SCHEMA %1 TO %1_reader;\n"
        "ALTER DEFAULT PRIVILEGES FOR ROLE %1_owner IN SCHEMA %1 GRANT SELECT ON TABLES TO %1_reader;\n"
        "CREATE TABLE kept_apart (id integer GENERATED ALWAYS AS IDENTITY, v text);\n"
        "ALTER TABLE kept_apart OWNER TO %1_owner;\n"
        "CREATE TABLE placed (k integer) TABLESPACE %1_space;\n"
        "CREATE INDEX t_a ON t (a) TABLESPACE %1_space;\n").arg(schema));
    // There is no size check here. The final comparison against the edited copy of these facts is
    // what checks them.
    const QStringList before = pgCatalogueFacts(db.database(), schema);

    std::unique_ptr<SQLConnection> project = pgProject();
    QVERIFY(project->getConnection()->getIsConnected());
    // Connection errors during the run fail the test, as in eachLoss.
    QSignalSpy errors(project->getConnection(), &QTConnection::errorMessage);
    QStringList messages;
    std::unique_ptr<PMModel> model(reverse(project.get(), schema, &messages));
    QVERIFY(model && !model->getReverseRunning());
    QCOMPARE(errors.count(), 0);
    // The expected warnings, in the order the run must give them. Every "$" stands for the schema,
    // including inside role names such as $_reader.
    const QStringList notRead{
        "collation $.plain_c is not read: the model has no kind for collations",
        "revoke USAGE ON TYPE $.mood FROM PUBLIC is not read: the model has no privileges; the script's object keeps"
        " the default ones",
        "text search configuration $.plain_cfg is not read: the model has no kind for text search configurations",
        "text search dictionary $.plain_dict is not read: the model has no kind for text search dictionaries",
        "text search parser $.plain_prs is not read: the model has no kind for text search parsers",
        "text search template $.plain_tmpl is not read: the model has no kind for text search templates",
        "cast (integer AS $.mood) is not read: the model has no kind for casts",
        "grant EXECUTE ON FUNCTION $.mood_of(integer) TO $_reader is not read: the model has no privileges",
        "operator $.!==(NONE, integer) is not read: the model has no kind for operators",
        "operator $.===(integer, integer) is not read: the model has no kind for operators",
        "operator class $.int_ops USING btree is not read: the model has no kind for operator classes",
        "operator family $.parity_ops USING btree is not read: the model has no kind for operator families",
        "owner of function $.same_parity(integer, integer) is not read: the script's objects are owned by whoever"
        " runs it; this one is owned by $_owner",
        "revoke EXECUTE ON FUNCTION $.mood_of(integer) FROM PUBLIC is not read: the model has no privileges; the"
        " script's object keeps the default ones",
        "grant USAGE ON SEQUENCE $.counter TO $_reader is not read: the model has no privileges",
        "column collation $.scratch.k is not read: the model has no column collations: COLLATE \"C\"",
        "column storage $.scratch.big is not read: the model has no column storage: STORAGE EXTERNAL",
        "column storage $.scratch.packed is not read: the model has no column storage: COMPRESSION pglz",
        "default privileges FOR ROLE $_owner IN SCHEMA $ GRANT SELECT ON TABLES TO $_reader is not read: the model"
        " has no privileges",
        "grant INSERT, SELECT ON TABLE $.t TO $_reader is not read: the model has no privileges",
        "grant SELECT (b), UPDATE (b) ON TABLE $.t TO PUBLIC is not read: the model has no privileges",
        "grant UPDATE ON TABLE $.t TO $_reader WITH GRANT OPTION is not read: the model has no privileges",
        "grant USAGE ON SCHEMA $ TO $_reader is not read: the model has no privileges",
        "owner of table $.kept_apart is not read: the script's objects are owned by whoever runs it; this one is"
        " owned by $_owner",
        "publication $_pub is not read: the model has no kind for publications",
        "statistics $.t_ab is not read: the model has no kind for extended statistics",
        "storage parameters $.scratch is not read: the model has no storage parameters: fillfactor=70",
        "storage parameters $.scratch_k is not read: the model has no storage parameters: fillfactor=50",
        "tablespace of index $.t_a is not read: the model has no tablespaces: TABLESPACE $_space",
        "tablespace of table $.placed is not read: the model has no tablespaces: TABLESPACE $_space",
        "unlogged table $.scratch is not read: the model has no unlogged tables; read as a logged table",
        "event trigger $_ddl is not read: the model has no kind for event triggers",
        "grant SELECT ON TABLE $.t_view TO $_reader is not read: the model has no privileges",
        "owner of view $.t_view is not read: the script's objects are owned by whoever runs it; this one is owned"
        " by $_owner",
    };
    QStringList expected;
    for (const QString &line : notRead)
        expected << QStringLiteral("WARNING ") + QString(line).replace(QLatin1Char('$'), schema);
    // The summary counts the expected lines, so adding an entry also changes the expected count.
    expected << QStringLiteral("WARNING Reverse engineer done: %1 objects not read (see the warnings).").arg(notRead.size());
    // The warnings must match in order and content, and the run must end with the summary.
    QCOMPARE(messages.filter(QRegularExpression(QStringLiteral("^(WARNING|ERROR) "))), expected);
    QCOMPARE(messages.last(), expected.last());

    model->getCreateOption() |= PMModel::WholeScript;
    const QString script = model->getSQLHeader() + model->getSQLCreate(false);
    // Each warning must be a whole comment line of the script, ended by a newline.
    for (const QString &line : notRead)
        QVERIFY2(script.contains(QStringLiteral("-- ") + QString(line).replace(QLatin1Char('$'), schema) + QLatin1Char('\n')),
                 qPrintable(script));
    QString why;
    // A publication is database-wide and outside the schema's cascade. It is not in the script, so
    // it is dropped here along with the schema.
    QVERIFY2(db.run(QStringLiteral("DROP PUBLICATION %1_pub; DROP SCHEMA %1 CASCADE; CREATE SCHEMA %1").arg(schema), &why),
             qPrintable(why));
    // The script must still make everything else after the unread kinds have been left out.
    QVERIFY2(db.run(script, &why), qPrintable(why + QStringLiteral("\n") + script));
    // What was reported goes, nothing else.
    QStringList kept = before;
    // Only the storage parameters change the facts: scratch's "options fillfactor=70" and
    // scratch_k's index definition. The other reported losses leave the facts as they are, as the
    // final comparison requires.
    kept.replaceInStrings(QStringLiteral(" options fillfactor=70"), QString());
    kept.replaceInStrings(QStringLiteral(" WITH (fillfactor='50')"), QString());
    // If a replacement matched nothing, the expected facts would be unchanged and the check on
    // storage parameters would prove nothing.
    QVERIFY(kept != before);
    const QStringList after = pgCatalogueFacts(db.database(), schema);
    // On a mismatch, the differences against the edited facts are printed, then the script.
    QVERIFY2(after == kept, qPrintable(pgFactsDiff(kept, after) + QStringLiteral("\n") + script));
}

int main(int argc, char **argv)
{
    // A QApplication rather than a core application, because the reverse run opens QDialog
    // widgets.
    QApplication app(argc, argv);
    TestPGRoundTrip test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pgsqlroundtrip.moc"
