// The PostgreSQL readers of domains, functions, triggers, sequences and
// views on the PostgreSQL test server: a fixture in a private schema (and a
// second one for a sequence off the search path), objects of a role that
// cannot log in, each object read by its name as the name lists give it;
// the round trip (the model's script on the emptied schemas, read again);
// a failing statement and a name that is gone.
#include "DialectKit.h"
#include "DocTestKit.h"
#include "ServerScript.h"

#include "Logger.h"
#include "MVCContainer.h"
#include "PGCatalog.h"
#include "PMCatalogQuery.h"
#include "PMDomain.h"
#include "PMModel.h"
#include "PMSequence.h"
#include "PMStoredCode.h"
#include "PMView.h"
#include "QTConnection.h"
#include "SQLConnection.h"

#include <QApplication>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

#include <memory>
#include <optional>

using swtest::Source;

namespace {

// The base tables the triggers and the view stand on; they are made again
// before the model's script runs on the emptied schema.
const char *const pgrevTables = "CREATE TABLE note (id integer NOT NULL, body text);\n"
                                "CREATE TABLE \"Log Book\" (id integer);\n";

// %S the private schema, %O the other schema, %R the role that cannot log
// in (the statements naming it are left out without one).
const char *const pgrevFixture = R"(
CREATE DOMAIN positive AS numeric(10,2) NOT NULL DEFAULT 1 CHECK (VALUE > 0);
CREATE DOMAIN stamp AS timestamp(3) with time zone;
CREATE DOMAIN code AS character varying(20) DEFAULT 'it''s' CHECK (VALUE <> '');
CREATE VIEW note_filled AS SELECT id, body FROM note WHERE body IS NOT NULL;
COMMENT ON VIEW note_filled IS 'the notes'' bodies';
CREATE FUNCTION note_fill() RETURNS trigger AS $$BEGIN
  NEW.body := coalesce(NEW.body, 'it''s empty');
  RETURN NEW;
END;$$ LANGUAGE plpgsql;
COMMENT ON FUNCTION note_fill() IS 'fills a note''s body';
CREATE FUNCTION add_tax(amount numeric, label text) RETURNS numeric AS $$SELECT amount * 1.2 WHERE label <> 'don''t'$$ LANGUAGE sql;
CREATE FUNCTION note_ids() RETURNS SETOF integer AS $$SELECT id FROM note$$ LANGUAGE sql;
CREATE FUNCTION note_log() RETURNS trigger AS $$BEGIN RETURN NULL; END;$$ LANGUAGE plpgsql;
CREATE FUNCTION note_filled_add() RETURNS trigger AS $$BEGIN INSERT INTO note VALUES (NEW.id, NEW.body); RETURN NEW; END;$$ LANGUAGE plpgsql;
CREATE TRIGGER note_fill_row BEFORE INSERT OR UPDATE ON note FOR EACH ROW EXECUTE FUNCTION note_fill();
CREATE TRIGGER note_truncated AFTER TRUNCATE ON note FOR EACH STATEMENT EXECUTE FUNCTION note_log();
CREATE TRIGGER note_changed AFTER INSERT OR DELETE ON note EXECUTE FUNCTION note_log();
CREATE TRIGGER note_filled_add INSTEAD OF INSERT ON note_filled FOR EACH ROW EXECUTE FUNCTION note_filled_add();
CREATE CONSTRAINT TRIGGER note_checked AFTER INSERT ON note FOR EACH ROW EXECUTE FUNCTION note_log();
CREATE SEQUENCE counter INCREMENT 5 MINVALUE 10 MAXVALUE 1000 START 20 CACHE 3 CYCLE;
COMMENT ON SEQUENCE counter IS 'counts';
CREATE SEQUENCE countdown INCREMENT -1 MINVALUE -100 MAXVALUE 0 START 0;
CREATE SEQUENCE %O.hidden START 7;
CREATE SEQUENCE "Zähler ""1""" MAXVALUE 50;
CREATE TRIGGER "Book's ""mark""" BEFORE DELETE ON "Log Book" FOR EACH ROW EXECUTE FUNCTION note_log();
)";

// Runs only when initTestCase made a role, so %R is always filled when it runs. Each object is
// made by the test user and then handed to the role with ALTER ... OWNER. The readers therefore
// meet a function, a sequence and a domain whose owner cannot log in, and a trigger that calls
// such a function.
const char *const pgrevRoleFixture = R"(
CREATE FUNCTION role_stamp() RETURNS trigger AS $$BEGIN RETURN NEW; END;$$ LANGUAGE plpgsql;
ALTER FUNCTION role_stamp() OWNER TO %R;
CREATE TRIGGER note_role AFTER UPDATE ON note FOR EACH ROW EXECUTE FUNCTION role_stamp();
CREATE SEQUENCE role_seq MAXVALUE 99;
ALTER SEQUENCE role_seq OWNER TO %R;
CREATE DOMAIN role_code AS integer;
ALTER DOMAIN role_code OWNER TO %R;
)";

// The objects of the schemas as the name lists name them: "schema.name",
// a trigger "schema.table.name"; kind, a tab, the name; sorted.
const char *const pgrevNamesQuery = R"(
SELECT 'domain', n.nspname || '.' || t.typname FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace
 WHERE t.typtype = 'd' AND n.nspname IN ('%S', '%O')
UNION ALL SELECT 'function', n.nspname || '.' || p.proname FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
 WHERE p.prokind = 'f' AND n.nspname IN ('%S', '%O')
UNION ALL SELECT 'trigger', n.nspname || '.' || c.relname || '.' || t.tgname FROM pg_trigger t
 JOIN pg_class c ON c.oid = t.tgrelid JOIN pg_namespace n ON n.oid = c.relnamespace
 WHERE NOT t.tgisinternal AND t.tgconstraint = 0 AND n.nspname IN ('%S', '%O')
UNION ALL SELECT 'sequence', n.nspname || '.' || c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
 WHERE c.relkind = 'S' AND n.nspname IN ('%S', '%O')
UNION ALL SELECT 'view', n.nspname || '.' || c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
 WHERE c.relkind = 'v' AND n.nspname IN ('%S', '%O')
ORDER BY 1, 2
)";

// Calls a getter by name through Qt's meta-object system, so it needs no header of the object's
// class; the getter must be invokable (a slot or Q_INVOKABLE) and return QString. If no such
// method exists, invokeMethod fails and the result stays an empty string, so a missing getter
// shows up as an empty field in the description rather than as a crash.
QString pgrevText(QObject *object, const char *getter)
{
    QString out;
    QMetaObject::invokeMethod(object, getter, Qt::DirectConnection, Q_RETURN_ARG(QString, out));
    return out;
}

// One object's attributes as one line (bodies trimmed).
QString pgrevDescribe(MVCModel *object)
{
    // Every description starts with the concrete class name from the meta-object and the name,
    // e.g. "PGDomain | name=...". A trigger's name is only its last part, while the other kinds
    // carry "schema.name".
    QStringList a{object->metaObject()->className(), QStringLiteral("name=") + object->getName()};
    // The domain and view branches use qobject_cast on the shown interfaces. The function, trigger
    // and sequence branches test class names with inherits(), which walks the meta-object chain by
    // string. Their getters are then reached through pgrevText, and bodies through a static_cast
    // that relies on those classes deriving from PMStoredCode.
    if (auto *d = qobject_cast<PMDomain *>(object)) {
        a << QStringLiteral("type=") + d->getDataTypeWithArgs() << QStringLiteral("length=") + d->getLength()
          << QStringLiteral("p1=") + d->getPrecision1() << QStringLiteral("scale=") + d->getScale()
          << QStringLiteral("mandatory=%1").arg(d->isMandatory()) << QStringLiteral("default=") + d->getDefault()
          << QStringLiteral("check=") + d->getServerCheck();
    } else if (object->inherits("PGFunction")) {
        // Only a function body is trimmed. A trigger's def keeps its leading blank, which the
        // expected rows include as "def= BEFORE ...".
        a << QStringLiteral("returns=") + pgrevText(object, "getReturnType")
          << QStringLiteral("arguments=") + pgrevText(object, "getArgumentTypes")
          << QStringLiteral("language=") + pgrevText(object, "getLanguage") << QStringLiteral("comment=") + object->getComment()
          << QStringLiteral("body=") + static_cast<PMStoredCode *>(object)->getDef().trimmed();
    } else if (object->inherits("PGTrigger")) {
        a << QStringLiteral("table=") + pgrevText(object, "getTableName")
          << QStringLiteral("def=") + static_cast<PMStoredCode *>(object)->getDef();
    } else if (object->inherits("PGSequence")) {
        // The cycle flag is a bool, which pgrevText cannot fetch, so it is read here. It stays
        // false when the getter is absent, which is why a sequence that was never read still shows
        // "cycle=0". arg() prints the flag as 1 or 0.
        bool cycle = false;
        QMetaObject::invokeMethod(object, "getCycle", Qt::DirectConnection, Q_RETURN_ARG(bool, cycle));
        a << QStringLiteral("inc=") + pgrevText(object, "getIncBy") << QStringLiteral("min=") + pgrevText(object, "getMinValue")
          << QStringLiteral("max=") + pgrevText(object, "getMaxValue")
          << QStringLiteral("start=") + pgrevText(object, "getStartValue")
          << QStringLiteral("cache=") + pgrevText(object, "getCacheAmount") << QStringLiteral("cycle=%1").arg(cycle)
          << QStringLiteral("comment=") + object->getComment();
    } else if (auto *v = qobject_cast<PMView *>(object)) {
        a << QStringLiteral("comment=") + v->getComment() << QStringLiteral("def=") + v->getDef();
    }
    // The " | " joiner is the separator every expected row in the data functions is written with.
    return a.join(QStringLiteral(" | "));
}

// A new object of kind read from the catalogue; *answer the reader's.
MVCModel *pgrevRead(PMModel *model, QTConnection *connection, const QString &kind, const QString &name, bool *answer)
{
    // An unknown kind falls through every branch: the result is nullptr and the answer false. Each
    // kind that catalogueNames yields has a branch here. The view alone needs a position on the
    // model's canvas, given as (10, 10).
    bool ok = false;
    MVCModel *made = nullptr;
    if (kind == QLatin1String("domain")) {
        PMDomain *d = model->getNewDomain();
        ok = d->doLoad(connection, name);
        made = d;
    } else if (kind == QLatin1String("function")) {
        PMFunction *f = model->getNewFunction();
        ok = f->doLoad(connection, name);
        made = f;
    } else if (kind == QLatin1String("trigger")) {
        PMTrigger *t = model->getNewTrigger();
        ok = t->doLoad(connection, name);
        made = t;
    } else if (kind == QLatin1String("sequence")) {
        PMSequence *s = model->getNewSequence();
        ok = s->doLoad(connection, name);
        made = s;
    } else if (kind == QLatin1String("view")) {
        PMView *v = model->getNewView(QPoint(10, 10));
        ok = v->doLoad(connection, name);
        made = v;
    }
    // The answer pointer may be null when the caller only wants the object.
    if (answer)
        *answer = ok;
    return made;
}

} // namespace

// QTest runs the private slots in declaration order, calling init before each one. roundTrip is
// declared last because it drops and remakes both schemas, which every other test reads.
class TestPGReverseObjects : public QObject
{
    Q_OBJECT

public:
    TestPGReverseObjects() { swtest::keepOdbcDriversLoaded(); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Runs before every test function, so each test starts with connect warnings made fatal again.
    void init() { swtest::failOnConnectWarnings(); }
    void statementsRun_data();
    void statementsRun();
    void readsObject_data();
    void readsObject();
    void failingStatementIsReported_data();
    void failingStatementIsReported();
    void goneNameIsWarned_data();
    void goneNameIsWarned();
    void nameNotOfTwoPartsIsRefused_data();
    void nameNotOfTwoPartsIsRefused();
    // Last: it empties the schemas.
    void roundTrip();

private:
    // Substitutes the placeholders in turn. With no role, %R becomes empty, but only the role
    // fixture uses it and that fixture is skipped then. Replacement is case-sensitive, so the
    // "%oid:" marker used in statementsRun is not touched by "%O".
    QString fill(QString text) const
    {
        return text.replace(QLatin1String("%S"), main->name()).replace(QLatin1String("%O"), other->name()).replace(QLatin1String("%R"), role);
    }
    // Scripts run on the private database's own session, not on the readers' connection.
    bool exec(const QString &script, QString *why) { return main->run(fill(script), why); }
    // The fixture's objects by the name lists' form.
    QList<QPair<QString, QString>> catalogueNames();
    // Every object of the schemas read into model, described and sorted.
    QStringList readAll(PMModel *model);
    bool buildFixture(QString *why);

    // The workspace passed to every new model these tests create.
    MVCContainer workspace{nullptr};
    // The connection the readers use. initTestCase sets its search path to the private schema
    // only.
    std::unique_ptr<SQLConnection> project;
    // These are optional so that they are made in initTestCase, after the source check, and
    // destroyed in a set order in cleanupTestCase.
    std::optional<swtest::PrivateDatabase> main;
    std::optional<swtest::PrivateDatabase> other;
    // Empty when the role could not be created. roleMissing then holds the server's reason, used
    // as the skip message for the rows that need the role.
    QString role;
    QString roleMissing;
};

// The steps run in this order: settings, source, plugin, two private schemas, role, fixture, and
// only then the readers' connection. The connection therefore opens after every object exists.
void TestPGReverseObjects::initTestCase()
{
    swtest::isolateSettings();
    SWTEST_REQUIRE_SOURCE(Source::PostgreSQL);
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("PG"));
    main.emplace(Source::PostgreSQL, QStringLiteral("pgrev"));
    QVERIFY2(main->isOpen(), qPrintable(main->error()));
    other.emplace(Source::PostgreSQL, QStringLiteral("pgrevout"));
    QVERIFY2(other->isOpen(), qPrintable(other->error()));
    // A role of this run; when the test user may not make roles, the rows
    // that need one are skipped.
    role = swtest::uniquePrefix(QStringLiteral("pgrevrole")).chopped(1);
    QString why;
    // A refused CREATE ROLE is not fatal. The role name is cleared, so buildFixture leaves out the
    // role fixture and readsObject skips its needsRole rows.
    if (!main->run(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(role), &why)) {
        roleMissing = QStringLiteral("the test user may not create a role that cannot log in: ") + why;
        role.clear();
    }
    // why is reused here. When the role was refused it still holds that message, but buildFixture
    // overwrites it on any failure.
    QVERIFY2(buildFixture(&why), qPrintable(why));

    project = std::make_unique<SQLConnection>(new QTConnection, nullptr, "project");
    project->setDSN(swtest::dsn(Source::PostgreSQL));
    project->setUID(swtest::user(Source::PostgreSQL));
    project->setPWD(swtest::password(Source::PostgreSQL));
    project->slotConnect(nullptr);
    QVERIFY(project->getConnection() && project->getConnection()->getIsConnected());
    // The readers' search path holds the private schema, not the other one.
    QSqlQuery path(project->getConnection()->getSqlDatabase(true, QString()));
    // The name is double-quoted so it is taken verbatim. Because the other schema is not on the
    // path, "%O.hidden" can be found only by a reader that uses the schema part of its name.
    QVERIFY2(path.exec(QStringLiteral("SET search_path TO \"%1\"").arg(main->name())), qPrintable(path.lastError().text()));
}

// && short-circuits: the first failing script stops the rest and leaves its message in why. The
// base tables must come first because the triggers and the view stand on them.
bool TestPGReverseObjects::buildFixture(QString *why)
{
    return exec(QLatin1String(pgrevTables), why) && exec(QString::fromUtf8(pgrevFixture), why)
           && (role.isEmpty() || exec(QLatin1String(pgrevRoleFixture), why));
}

// The readers' connection is closed first so that its session holds nothing when the role and the
// schemas go. DROP OWNED BY ... CASCADE removes what the role still owns and its privileges, since
// PostgreSQL refuses to drop a role that owns objects. main is reset last because it is used for
// that statement.
void TestPGReverseObjects::cleanupTestCase()
{
    project.reset();
    if (!role.isEmpty() && main && main->isOpen()) {
        QString why;
        QVERIFY2(main->run(QStringLiteral("DROP OWNED BY %1 CASCADE; DROP ROLE %1").arg(role), &why), qPrintable(why));
    }
    other.reset();
    main.reset();
}

// Lists names through main's session, not through the readers' connection. A failed query is only
// warned about and yields an empty list. Because the query skips internal triggers and triggers
// with a constraint (tgconstraint <> 0), note_checked never appears here.
QList<QPair<QString, QString>> TestPGReverseObjects::catalogueNames()
{
    QList<QPair<QString, QString>> out;
    QSqlQuery q(main->database());
    if (!q.exec(fill(QLatin1String(pgrevNamesQuery))))
        qWarning("%s", qPrintable(q.lastError().text()));
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

// Reads every listed object into the one model and prefixes "FAILED " when a reader answers false.
// The lines are then sorted by their description text, so two runs can be compared line for line.
QStringList TestPGReverseObjects::readAll(PMModel *model)
{
    QStringList out;
    for (const auto &[kind, name] : catalogueNames()) {
        bool ok = false;
        MVCModel *object = pgrevRead(model, project->getConnection(), kind, name, &ok);
        out << (ok ? QString() : QStringLiteral("FAILED ")) + pgrevDescribe(object);
    }
    out.sort();
    return out;
}

// key names a statement of the PostgreSQL catalogue, values are the parameters bound in order, and
// firstColumn is the expected text of the first column of the first row. All three may hold
// placeholders, which statementsRun fills. In the two oid rows the statement returns the
// sequence's oid. viewDefinition expects the server's own rendering, with a leading blank and
// columns qualified by "note.".
void TestPGReverseObjects::statementsRun_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("firstColumn");
    QTest::newRow("domainDefinition") << "domainDefinition" << QStringList{"%S", "positive"} << "numeric(10,2)";
    QTest::newRow("functionDefinition") << "functionDefinition" << QStringList{"%S", "add_tax"} << "numeric";
    QTest::newRow("triggerDefinition") << "triggerDefinition" << QStringList{"%S", "note.note_fill_row"} << "note_fill_row";
    QTest::newRow("sequenceComment") << "sequenceComment" << QStringList{"%O", "hidden"} << "%oid:%O.hidden";
    QTest::newRow("sequenceOptions") << "sequenceOptions" << QStringList{"%oid:%S.counter"} << "%oid:%S.counter";
    QTest::newRow("viewDefinition") << "viewDefinition" << QStringList{"%S", "note_filled"}
                                    << " SELECT note.id,\n    note.body\n   FROM note\n  WHERE (note.body IS NOT NULL);";
}

// Each statement of these readers prepares, binds and executes on the
// server and gives its row (the options by the oid of a sequence).
void TestPGReverseObjects::statementsRun()
{
    QFETCH(QString, key);
    QFETCH(QStringList, values);
    QFETCH(QString, firstColumn);
    // "%oid:relation": the relation's oid.
    const auto value = [this](const QString &v) {
        if (!v.startsWith(QLatin1String("%oid:")))
            return fill(v);
        QSqlQuery oid(main->database());
        if (!oid.exec(QStringLiteral("SELECT '%1'::regclass::oid").arg(fill(v.mid(5)))) || !oid.next())
            return QString();
        return oid.value(0).toString();
    };
    QVariantList bound;
    for (const QString &v : values)
        bound << value(v);
    // A null statement means the key is not one the catalogue knows.
    const PMCatalogStatement *statement = pgcatalog::statement(qPrintable(key));
    QVERIFY(statement);
    PMCatalogQuery q(project->getConnection());
    // run() prepares, binds and executes in one call. On failure its message explains why.
    QVERIFY2(q.run(statement, bound), qPrintable(q.message()));
    QVERIFY(q.next());
    QCOMPARE(q.text(0), value(firstColumn));
}

// Each expected line is in pgrevDescribe's form. For numeric(10,2) the domain reports length 10,
// precision 10 and scale 2. For timestamp(3) with time zone it reports 3 and 3 with no scale, and
// integer leaves all three empty. The check and default come back as the server normalises them,
// e.g. "VALUE > 0::numeric" and "'it''s'::character varying". note_changed was created without FOR
// EACH and is expected as FOR EACH STATEMENT. The view's def is expected in a different shape from
// the server text in statementsRun.
void TestPGReverseObjects::readsObject_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("needsRole");
    QTest::addColumn<QString>("expected");
    QTest::newRow("domain with check and default")
        << "domain" << "%S.positive" << false
        << "PGDomain | name=%S.positive | type=numeric(10,2) | length=10 | p1=10 | scale=2 | mandatory=1 | default=1 | check=CHECK (VALUE > 0::numeric)";
    QTest::newRow("domain, type with words after its precision")
        << "domain" << "%S.stamp" << false
        << "PGDomain | name=%S.stamp | type=timestamp(3) with time zone | length=3 | p1=3 | scale= | mandatory=0 | default= | check=";
    QTest::newRow("domain, text default with a quote")
        << "domain" << "%S.code" << false
        << "PGDomain | name=%S.code | type=character varying(20) | length=20 | p1=20 | scale= | mandatory=0 | default='it''s'::character varying | check=CHECK (VALUE::text <> ''::text)";
    QTest::newRow("function with arguments, quotes in its body")
        << "function" << "%S.add_tax" << false
        << "PGFunction | name=%S.add_tax | returns=numeric | arguments=amount numeric, label text | language=sql | comment= | body=SELECT amount * 1.2 WHERE label <> 'don''t'";
    QTest::newRow("trigger function without arguments, with a comment")
        << "function" << "%S.note_fill" << false
        << "PGFunction | name=%S.note_fill | returns=trigger | arguments= | language=plpgsql | comment=fills a note's body | body=BEGIN\n  NEW.body := coalesce(NEW.body, 'it''s empty');\n  RETURN NEW;\nEND;";
    QTest::newRow("set-returning function")
        << "function" << "%S.note_ids" << false
        << "PGFunction | name=%S.note_ids | returns=SETOF integer | arguments= | language=sql | comment= | body=SELECT id FROM note";
    QTest::newRow("row trigger, insert or update")
        << "trigger" << "%S.note.note_fill_row" << false
        << "PGTrigger | name=note_fill_row | table=%S.note | def= BEFORE INSERT OR UPDATE ON %S.note FOR EACH ROW EXECUTE FUNCTION note_fill()";
    QTest::newRow("statement trigger on truncate")
        << "trigger" << "%S.note.note_truncated" << false
        << "PGTrigger | name=note_truncated | table=%S.note | def= AFTER TRUNCATE ON %S.note FOR EACH STATEMENT EXECUTE FUNCTION note_log()";
    QTest::newRow("statement trigger, insert or delete")
        << "trigger" << "%S.note.note_changed" << false
        << "PGTrigger | name=note_changed | table=%S.note | def= AFTER INSERT OR DELETE ON %S.note FOR EACH STATEMENT EXECUTE FUNCTION note_log()";
    QTest::newRow("instead-of trigger on a view")
        << "trigger" << "%S.note_filled.note_filled_add" << false
        << "PGTrigger | name=note_filled_add | table=%S.note_filled | def= INSTEAD OF INSERT ON %S.note_filled FOR EACH ROW EXECUTE FUNCTION note_filled_add()";
    QTest::newRow("sequence with all six options")
        << "sequence" << "%S.counter" << false
        << "PGSequence | name=%S.counter | inc=5 | min=10 | max=1000 | start=20 | cache=3 | cycle=1 | comment=counts";
    QTest::newRow("descending sequence")
        << "sequence" << "%S.countdown" << false
        << "PGSequence | name=%S.countdown | inc=-1 | min=-100 | max=0 | start=0 | cache=1 | cycle=0 | comment=";
    QTest::newRow("sequence outside the search path")
        << "sequence" << "%O.hidden" << false
        << "PGSequence | name=%O.hidden | inc=1 | min=1 | max=9223372036854775807 | start=7 | cache=1 | cycle=0 | comment=";
    QTest::newRow("sequence with a quote and a letter beyond ASCII")
        << "sequence" << "%S.Zähler \"1\"" << false
        << "PGSequence | name=%S.Zähler \"1\" | inc=1 | min=1 | max=50 | start=1 | cache=1 | cycle=0 | comment=";
    QTest::newRow("trigger with quotes on a table with a blank")
        << "trigger" << "%S.Log Book.Book's \"mark\"" << false
        << "PGTrigger | name=Book's \"mark\" | table=%S.Log Book | def= BEFORE DELETE ON %S.\"Log Book\" FOR EACH ROW EXECUTE FUNCTION note_log()";
    QTest::newRow("view with a comment")
        << "view" << "%S.note_filled" << false
        << "PGView | name=%S.note_filled | comment=the notes' bodies | def=SELECT note.id,\n note.body \nfrom note \nwhere (note.body IS NOT NULL);";
    QTest::newRow("trigger whose function a role without login owns")
        << "trigger" << "%S.note.note_role" << true
        << "PGTrigger | name=note_role | table=%S.note | def= AFTER UPDATE ON %S.note FOR EACH ROW EXECUTE FUNCTION role_stamp()";
    QTest::newRow("function a role without login owns")
        << "function" << "%S.role_stamp" << true
        << "PGFunction | name=%S.role_stamp | returns=trigger | arguments= | language=plpgsql | comment= | body=BEGIN RETURN NEW; END;";
    QTest::newRow("sequence a role without login owns")
        << "sequence" << "%S.role_seq" << true
        << "PGSequence | name=%S.role_seq | inc=1 | min=1 | max=99 | start=1 | cache=1 | cycle=0 | comment=";
    QTest::newRow("domain a role without login owns")
        << "domain" << "%S.role_code" << true
        << "PGDomain | name=%S.role_code | type=integer | length= | p1= | scale= | mandatory=0 | default= | check=";
}

// Each row gets a fresh model, so no object of an earlier row is present. The read must succeed
// with no error signal on the connection and no general message from the model.
void TestPGReverseObjects::readsObject()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(bool, needsRole);
    QFETCH(QString, expected);
    // A row that needs the role is skipped, not failed, when the role could not be made.
    if (needsRole && role.isEmpty())
        QSKIP(qPrintable(roleMissing));
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("PG"), &workspace));
    QVERIFY(model);
    QSignalSpy errors(project->getConnection(), &QTConnection::errorMessage);
    QSignalSpy general(model.get(), &PMModel::signalMessageGeneral);
    bool ok = false;
    MVCModel *object = pgrevRead(model.get(), project->getConnection(), kind, fill(name), &ok);
    QVERIFY(object);
    QVERIFY(ok);
    QCOMPARE(errors.size(), 0);
    QCOMPARE(general.size(), 0);
    QCOMPARE(pgrevDescribe(object), fill(expected));
}

void TestPGReverseObjects::failingStatementIsReported_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("domain") << "domain" << "%S.positive";
    QTest::newRow("function") << "function" << "%S.add_tax";
    QTest::newRow("trigger") << "trigger" << "%S.note.note_fill_row";
    QTest::newRow("sequence") << "sequence" << "%S.counter";
    QTest::newRow("view") << "view" << "%S.note_filled";
}

// On a session whose server process was ended every statement fails: the
// reader says so through the connection's error and its answer, and reads
// nothing.
void TestPGReverseObjects::failingStatementIsReported()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("PG"), &workspace));
    QVERIFY(model);
    auto lost = std::make_unique<SQLConnection>(new QTConnection, nullptr, "lost");
    lost->setDSN(swtest::dsn(Source::PostgreSQL));
    lost->setUID(swtest::user(Source::PostgreSQL));
    lost->setPWD(swtest::password(Source::PostgreSQL));
    lost->slotConnect(nullptr);
    QTConnection *connection = lost->getConnection();
    QVERIFY(connection && connection->getIsConnected());
    QString pid;
    {
        QSqlQuery q(connection->getSqlDatabase(true, QString()));
        QVERIFY(q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next());
        pid = q.value(0).toString();
    }
    QString why;
    // pg_terminate_backend with a timeout waits up to 5000 ms for the process to end before
    // returning. The next statement on the lost session therefore fails rather than racing the
    // termination.
    QVERIFY2(main->run(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid), &why), qPrintable(why));
    // The spy starts after the termination, so it counts only what the reader reports. Exactly one
    // error is expected.
    QSignalSpy errors(connection, &QTConnection::errorMessage);
    bool ok = true;
    MVCModel *object = pgrevRead(model.get(), connection, kind, fill(name), &ok);
    QVERIFY(!ok);
    QCOMPARE(errors.size(), 1);
    QVERIFY(!connection->lastError.text().isEmpty());
    // The object must still be describable, but it must hold none of the texts a successful read
    // of these rows would produce. Examples are "numeric" from positive or add_tax, "inc=5" from
    // counter and "SELECT" from the view or function bodies.
    const QString described = pgrevDescribe(object);
    QVERIFY2(!described.contains(QLatin1String("numeric")) && !described.contains(QLatin1String("PROCEDURE"))
                 && !described.contains(QLatin1String("inc=5")) && !described.contains(QLatin1String("SELECT")),
             qPrintable(described));
}

void TestPGReverseObjects::goneNameIsWarned_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("domain") << "domain" << "%S.gone"
                            << "PGDomain | name=%S.gone | type= | length= | p1= | scale= | mandatory=0 | default= | check=";
    QTest::newRow("function") << "function" << "%S.gone"
                              << "PGFunction | name=%S.gone | returns= | arguments= | language= | comment= | body=";
    QTest::newRow("trigger") << "trigger" << "%S.note.gone" << "PGTrigger | name=gone | table= | def=";
    QTest::newRow("trigger of another table") << "trigger" << "%S.Log Book.note_fill_row"
                                              << "PGTrigger | name=note_fill_row | table= | def=";
    QTest::newRow("constraint trigger") << "trigger" << "%S.note.note_checked" << "PGTrigger | name=note_checked | table= | def=";
    QTest::newRow("sequence") << "sequence" << "%S.gone"
                              << "PGSequence | name=%S.gone | inc= | min= | max= | start= | cache= | cycle=0 | comment=";
    QTest::newRow("view") << "view" << "%S.gone" << "PGView | name=%S.gone | comment= | def=";
}

// A name the catalogue does not hold (dropped since the list was made,
// a trigger on another table, a constraint trigger): a warning, no error,
// the object only named.
void TestPGReverseObjects::goneNameIsWarned()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("PG"), &workspace));
    QVERIFY(model);
    QSignalSpy errors(project->getConnection(), &QTConnection::errorMessage);
    QSignalSpy general(model.get(), &PMModel::signalMessageGeneral);
    bool ok = false;
    MVCModel *object = pgrevRead(model.get(), project->getConnection(), kind, fill(name), &ok);
    QVERIFY(ok);
    QCOMPARE(errors.size(), 0);
    QCOMPARE(general.size(), 1);
    QCOMPARE(general.at(0).at(0).toString(), QStringLiteral("WARNING"));
    QVERIFY(general.at(0).at(1).toString().contains(fill(name)));
    QCOMPARE(pgrevDescribe(object), fill(expected));
}

// The rows cover a name with no schema, a trigger name lacking its table part, a name with one
// part too many for a sequence, and an empty schema part.
void TestPGReverseObjects::nameNotOfTwoPartsIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("function without its schema") << "function" << "add_tax";
    QTest::newRow("trigger without its schema") << "trigger" << "note_fill_row";
    QTest::newRow("trigger without its table") << "trigger" << "%S.note_fill_row";
    QTest::newRow("sequence of three parts") << "sequence" << "x.%S.counter";
    QTest::newRow("view with an empty schema") << "view" << ".note_filled";
}

// No statement runs: the model's log says why and the answer is false.
void TestPGReverseObjects::nameNotOfTwoPartsIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("PG"), &workspace));
    QVERIFY(model);
    QSignalSpy errors(project->getConnection(), &QTConnection::errorMessage);
    const unsigned logged = model->log()->warningsLogged();
    bool ok = true;
    MVCModel *object = pgrevRead(model.get(), project->getConnection(), kind, fill(name), &ok);
    QVERIFY(object);
    QVERIFY(!ok);
    QCOMPARE(errors.size(), 0);
    QCOMPARE(model->log()->warningsLogged(), logged + 1);
}

// The objects read, their script (through the model) on the emptied
// schemas (only the base tables made again), read again: the same objects.
void TestPGReverseObjects::roundTrip()
{
    std::unique_ptr<PMModel> first(swtest::newModel(QStringLiteral("PG"), &workspace));
    QVERIFY(first);
    QSignalSpy firstWarnings(first.get(), &PMModel::signalMessageGeneral);
    const QStringList before = readAll(first.get());
    QVERIFY(before.size() >= 15);
    QCOMPARE(firstWarnings.size(), 0);
    QVERIFY(!before.join(QLatin1Char('\n')).contains(QLatin1String("FAILED")));
    // getCreateOption returns a reference. WholeScript is set only while the script is built and
    // cleared at once, so the model keeps its usual options.
    first->getCreateOption() |= PMModel::WholeScript;
    const QString script = first->getSQLHeader() + first->getSQLCreate(false);
    first->getCreateOption() &= ~unsigned(PMModel::WholeScript);

    QString why;
    // CASCADE also drops the base tables and whatever the role owned in these schemas. The role
    // itself remains for cleanupTestCase. The empty name list proves nothing of the fixture
    // survived.
    QVERIFY2(exec(QStringLiteral("DROP SCHEMA %S CASCADE; DROP SCHEMA %O CASCADE; CREATE SCHEMA %S; CREATE SCHEMA %O;"), &why),
             qPrintable(why));
    QVERIFY(catalogueNames().isEmpty());
    // The base tables are made again before the script, because the script's triggers and view
    // refer to them.
    QVERIFY2(exec(QLatin1String(pgrevTables), &why), qPrintable(why));
    // The script goes to main->run rather than exec, so no placeholder substitution touches its
    // text. On failure the whole script is printed with the reason.
    QVERIFY2(main->run(script, &why), qPrintable(why + QStringLiteral("\n") + script));

    // A second, fresh model reads the rebuilt schemas, so nothing carried in the first model can
    // match by accident.
    std::unique_ptr<PMModel> second(swtest::newModel(QStringLiteral("PG"), &workspace));
    QSignalSpy secondWarnings(second.get(), &PMModel::signalMessageGeneral);
    const QStringList after = readAll(second.get());
    QCOMPARE(secondWarnings.size(), 0);
    // The script makes its objects as the test user, not as the role: the
    // names differ in the owner part of the trigger, the objects do not.
    QCOMPARE(after.join(QLatin1Char('\n')), before.join(QLatin1Char('\n')));
}

// QTest::qExec takes the command-line arguments, so a single test function or data row can be
// selected when running.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestPGReverseObjects test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pgsqlreverseobjects.moc"
