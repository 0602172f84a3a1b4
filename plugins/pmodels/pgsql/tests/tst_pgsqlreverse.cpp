// Reverse engineering of PostgreSQL databases on the PostgreSQL test server:
// every catalogue statement of the dialect runs; the name lists of a
// fixture schema; the fixture's tables read through the real driver into a
// fresh PostgreSQL model (composite primary and foreign keys, two foreign
// keys to one parent, a self reference, unique keys, checks, defaults with
// a sequence, comments with quotes, indexes of several access methods, a
// derived table, a table owned by a role that cannot log in); the round
// trip of that model's script through an empty schema; failing statements
// reported, not read as empty results.

#include "DialectKit.h"
#include "DocTestKit.h"
#include "ServerScript.h"

#include "MVCContainer.h"
#include "PGCatalog.h"
#include "PMCatalogQuery.h"
#include "PMColumn.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMNameSelect.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMReverseThreads.h"
#include "PMStoredCode.h"
#include "PMTableBase.h"
#include "PMTableDerived.h"
#include "PMTableNormal.h"
#include "QTConnection.h"
#include "SQLConnection.h"

#include <QApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QEventLoop>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <optional>

using swtest::Source;

namespace {

std::unique_ptr<SQLConnection> pgReverseProject()
{
    auto p = std::make_unique<SQLConnection>(new QTConnection, nullptr, "project");
    p->setDSN(swtest::dsn(Source::PostgreSQL));
    p->setUID(swtest::user(Source::PostgreSQL));
    p->setPWD(swtest::password(Source::PostgreSQL));
    p->slotConnect(nullptr);
    return p;
}

// The fixture of the private schema; %1 is the role that cannot log in.
QString pgReverseFixture()
{
    return QStringLiteral(
        "CREATE SEQUENCE seq_a;\n"
        "CREATE TABLE parent (a integer NOT NULL, b integer NOT NULL, label character varying(20),"
        " code character(3), PRIMARY KEY (a, b), CONSTRAINT parent_code UNIQUE (code),"
        " CONSTRAINT parent_label UNIQUE (label, a));\n"
        "CREATE TABLE child (id integer NOT NULL DEFAULT nextval('seq_a'), x1 integer, y1 integer,"
        " x2 integer, y2 integer, up integer,"
        " price numeric(10,2) CONSTRAINT price_positive CHECK (price > 0),"
        " at timestamp(3) with time zone, tod time(3) with time zone, tags text[], grid integer[][],"
        " note text DEFAULT 'it''s', gone integer,"
        " PRIMARY KEY (id),"
        " CONSTRAINT child_first FOREIGN KEY (x1, y1) REFERENCES parent (a, b) ON DELETE CASCADE,"
        " CONSTRAINT child_second FOREIGN KEY (y2, x2) REFERENCES parent (b, a) MATCH FULL"
        " ON UPDATE SET NULL DEFERRABLE INITIALLY DEFERRED,"
        " CONSTRAINT child_up FOREIGN KEY (up) REFERENCES child (id));\n"
        "ALTER TABLE child DROP COLUMN gone;\n"
        "COMMENT ON TABLE child IS 'it''s a child';\n"
        "COMMENT ON COLUMN child.x2 IS 'the ''x'' two';\n"
        "CREATE INDEX child_at ON child USING brin (at);\n"
        "CREATE INDEX child_tags ON child USING gin (tags);\n"
        "CREATE INDEX child_xy ON child USING btree (x2, y2 DESC);\n"
        "CREATE INDEX child_note ON child USING hash (note);\n"
        "CREATE TABLE employee (id integer PRIMARY KEY, name text NOT NULL);\n"
        "CREATE TABLE manager (level integer CHECK (level > 0),"
        " boss integer CONSTRAINT manager_boss REFERENCES employee (id)) INHERITS (employee);\n"
        "CREATE TABLE director (budget numeric(12,2)) INHERITS (manager);\n"
        "CREATE TABLE owned (v integer);\n"
        "ALTER TABLE owned OWNER TO %1;\n"
        "CREATE TABLE my_pg_data (v integer);\n"
        "CREATE TABLE pg_audit (v integer);\n"
        "CREATE VIEW v_child AS SELECT id, note FROM child;\n"
        "CREATE DOMAIN positive AS integer CHECK (VALUE > 0);\n"
        "CREATE FUNCTION add2(a integer, b integer) RETURNS integer AS 'SELECT a + b' LANGUAGE sql;\n"
        "CREATE FUNCTION touch() RETURNS trigger AS $$BEGIN RETURN NEW; END$$ LANGUAGE plpgsql;\n"
        "ALTER FUNCTION touch() OWNER TO %1;\n"
        "CREATE TRIGGER child_touch BEFORE UPDATE ON child FOR EACH ROW EXECUTE FUNCTION touch();\n"
        "CREATE AGGREGATE agg_sum (integer) (SFUNC = int4pl, STYPE = integer);\n"
        "CREATE PROCEDURE proc1() LANGUAGE sql AS 'SELECT 1';\n");
}

// The tables of the fixture that reverse engineering reads.

QString pgReverseAccessMethod(PMIndex *index)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    return index->doSave(&doc, &root).attribute(QStringLiteral("AccessMethod"));
}

// What a model holds of its tables: columns with types, defaults,
// comments and checks; keys with pairs, options and indexes; indexes with
// method and columns; references. One line each, tables sorted.
QString pgReverseOutline(PMModel *model, const QString &schema)
{
    QStringList blocks;
    const QString prefix = schema + QLatin1Char('.');
    const auto bare = [&](QString name) { return name.startsWith(prefix) ? name.mid(prefix.size()) : name; };
    for (MVCModel *m : model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1)) {
        auto *t = static_cast<PMTableBase *>(m);
        QStringList lines{QStringLiteral("table %1%2").arg(bare(t->getName()),
                                                         t->getComment().isEmpty() ? QString() : QStringLiteral(" comment=") + t->getComment())};
        for (PMColumn *c : t->getColumns()) {
            QString line = QStringLiteral("  column %1 %2").arg(c->getName(), c->getDataTypeWithArgs());
            if (!c->getVector().isEmpty())
                line += QStringLiteral(" [") + c->getVector() + QLatin1Char(']');
            if (c->getMandatory())
                line += QStringLiteral(" not null");
            if (!c->getDefault().isEmpty())
                line += QStringLiteral(" default=") + c->getDefault().replace(prefix, QString());
            if (!c->getComment().isEmpty())
                line += QStringLiteral(" comment=") + c->getComment();
            if (!c->getServerCheckName().isEmpty())
                line += QStringLiteral(" check=%1:%2").arg(c->getServerCheckName(), c->getServerCheck());
            lines << line;
        }
        for (PMKey *k : t->getKeys()) {
            QStringList pairs;
            for (MVCModel *p : k->getModels(QString(), QString(), QStringLiteral("PMRefExpression"), 0)) {
                auto *pair = static_cast<PMRefExpression *>(p);
                int linked = 0;
                for (MVCModel *used : pair->getUsesList())
                    linked += used->inherits("PMColumn") ? 1 : 0;
                pairs << (k->getForeign() ? pair->getChildColumn() + QLatin1Char('=') + pair->getParentColumn()
                                          : pair->getChildColumn())
                             + QStringLiteral("/%1").arg(linked);
            }
            QString kind = k->getPrimary() ? QStringLiteral("primary")
                           : k->getUnique() ? QStringLiteral("unique")
                           : k->getForeign() ? QStringLiteral("foreign")
                                             : QStringLiteral("other");
            QString line = QStringLiteral("  %1 %2 (%3)").arg(kind, k->getName(), pairs.join(QStringLiteral(", ")));
            for (MVCModel *used : k->getUsesList())
                if (used->inherits("PMIndex"))
                    line += QStringLiteral(" index=") + used->getName();
            if (k->getForeign())
                line += QStringLiteral(" match=%1 delete=%2 update=%3%4%5")
                            .arg(k->getMatch(), k->getOnDelete(), k->getOnUpdate(),
                                 k->getDeferrable() ? QStringLiteral(" deferrable") : QString(),
                                 k->getDeferred() ? QStringLiteral(" deferred") : QString());
            lines << line;
        }
        for (PMIndex *i : t->getIndexes()) {
            QStringList columns;
            for (MVCModel *c : i->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1)) {
                auto *column = static_cast<PMIndexColumn *>(c);
                columns << (column->getOrder().isEmpty() ? column->getName() : column->getName() + QLatin1Char(' ') + column->getOrder());
            }
            lines << QStringLiteral("  index %1 %2%3 (%4)%5")
                         .arg(i->getName(), pgReverseAccessMethod(i), i->getUnique() ? QStringLiteral(" unique") : QString(),
                              columns.join(QStringLiteral(", ")),
                              i->getComment().isEmpty() ? QString() : QStringLiteral(" comment=") + i->getComment());
        }
        if (auto *derived = qobject_cast<PMTableDerived *>(t))
            for (const QString &base : derived->getInheritedTableNames())
                lines << QStringLiteral("  inherits ") + bare(base);
        blocks << lines.join(QLatin1Char('\n'));
    }
    for (MVCModel *m : model->getModels(QString(), QString(), QStringLiteral("PMReference"), -1)) {
        auto *r = static_cast<PMReference *>(m);
        blocks << QStringLiteral("reference %1 %2 -> %3")
                      .arg(r->getName(), r->getChildTableObject() ? bare(r->getChildTableObject()->getName()) : QString(),
                           r->getParentTableObject() ? bare(r->getParentTableObject()->getName()) : QString());
    }
    blocks.sort();
    return blocks.join(QLatin1Char('\n'));
}

const char *const pgReverseExpected = R"(reference child_first child -> parent
reference child_second child -> parent
reference child_up child -> child
reference manager_boss manager -> employee
table child comment=it's a child
  column id integer not null default=nextval('seq_a'::regclass)
  column x1 integer
  column y1 integer
  column x2 integer comment=the 'x' two
  column y2 integer
  column up integer
  column price numeric(10,2) check=price_positive:CHECK (price > 0::numeric)
  column at timestamp(3) with time zone
  column tod time(3) with time zone
  column tags text [1]
  column grid integer [1]
  column note text default='it''s'::text
  primary child_pkey (id/1) index=child_pkey
  foreign child_first (x1=a/2, y1=b/2) match= delete=CASCADE update=NO ACTION
  foreign child_second (y2=b/2, x2=a/2) match=FULL delete=NO ACTION update=SET NULL deferrable deferred
  foreign child_up (up=id/2) match= delete=NO ACTION update=NO ACTION
  index child_at brin (at)
  index child_note hash (note)
  index child_pkey btree unique (id)
  index child_tags gin (tags)
  index child_xy btree (x2, y2 DESC)
table director
  column budget numeric(12,2)
  inherits manager
table employee
  column id integer not null
  column name text not null
  primary employee_pkey (id/1) index=employee_pkey
  index employee_pkey btree unique (id)
table manager
  column level integer check=manager_level_check:CHECK (level > 0)
  column boss integer
  foreign manager_boss (boss=id/2) match= delete=NO ACTION update=NO ACTION
  inherits employee
table my_pg_data
  column v integer
table owned
  column v integer
table parent
  column a integer not null
  column b integer not null
  column label character varying(20)
  column code character(3)
  primary parent_pkey (a/1, b/1) index=parent_pkey
  unique parent_code (code/1) index=parent_code
  unique parent_label (label/1, a/1) index=parent_label
  index parent_code btree unique (code)
  index parent_label btree unique (label, a)
  index parent_pkey btree unique (a, b))";

// Works the selection dialog: the fixture's tables and sequences.
std::function<int(QDialog *)> pgReverseChoose(PMModel *model, const QString &schema)
{
    return [=](QDialog *dialog) {
        for (const char *tab : {"Tables", "Sequences"}) {
            auto *page = dialog->findChild<PMNameSelect *>(QLatin1String(tab));
            if (!page)
                return int(QDialog::Rejected);
            QStringList pick;
            for (const QString &text : page->getItems())
                if (model->getCatalogName(text).schema == schema)
                    pick << text;
            page->slotSelectNone();
            page->setSelected(pick);
        }
        // The other pages keep what the dialog preselected, of the schema
        // only: objects of other tests' schemas on the server stay out.
        for (PMNameSelect *page : dialog->findChildren<PMNameSelect *>()) {
            if (page->objectName() == QLatin1String("Tables") || page->objectName() == QLatin1String("Sequences"))
                continue;
            QStringList keep;
            for (const QString &text : page->getSelected())
                if (model->getCatalogName(text).schema == schema)
                    keep << text;
            page->slotSelectNone();
            page->setSelected(keep);
        }
        return int(QDialog::Accepted);
    };
}

// The number of placeholders of a statement (outside quoted texts).
int pgReversePlaceholders(const char *text)
{
    int count = 0;
    bool quoted = false;
    for (const char *c = text; *c; ++c) {
        if (*c == '\'')
            quoted = !quoted;
        else if (*c == '?' && !quoted)
            ++count;
    }
    return count;
}

} // namespace

class TestPGReverse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init()
    {
        swtest::failOnConnectWarnings();
        PMReversePacing::setCurrent(PMReversePacing::none());
        docframe::Prompts::setPrompts(&prompts);
        prompts.answerDialog = nullptr;
    }
    void cleanup()
    {
        PMReversePacing::setCurrent(PMReversePacing::standard());
        docframe::Prompts::reset();
    }
    void everyStatementRuns_data();
    void everyStatementRuns();
    void nameLists();
    void selectionOfOwnSchema();
    void fixtureAndRoundTrip();
    void existingKeyIsUsed();
    void catalogueToScriptKeepsEach();
    void failuresReported();
    void manyTables();

private:
    // Makes the private schema, the role and the fixture; false on failure.
    bool makeFixture(QString *why);
    void dropRole();
    // Runs reverse engineering of the schema's tables and sequences into a
    // new PostgreSQL model of the project.
    PMModel *reverse(SQLConnection *project, const QString &schema);

    swtest::ScriptedPrompts prompts;
    MVCContainer workspace{nullptr};
    std::optional<swtest::PrivateDatabase> own;
    QString role;
};

void TestPGReverse::initTestCase()
{
    swtest::isolateSettings();
    swtest::keepOdbcDriversLoaded();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("PG"));
    SWTEST_REQUIRE_SOURCE(Source::PostgreSQL);
}

bool TestPGReverse::makeFixture(QString *why)
{
    own.reset();
    own.emplace(Source::PostgreSQL, QStringLiteral("pgrev"));
    if (!own->isOpen()) {
        *why = own->error();
        return false;
    }
    role = own->name() + QStringLiteral("_nologin");
    if (!own->run(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(role), why))
        return false;
    return own->run(pgReverseFixture().arg(role), why);
}

void TestPGReverse::dropRole()
{
    own.reset();
    if (role.isEmpty())
        return;
    QString why;
    QSqlDatabase db = swtest::open(Source::PostgreSQL, QStringLiteral("pgrev_role"), &why);
    if (db.isValid()) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
        db.close();
    }
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("pgrev_role"));
    role.clear();
}

PMModel *TestPGReverse::reverse(SQLConnection *project, const QString &schema)
{
    PMModel *model = swtest::newModel(QStringLiteral("PG"), project);
    if (!model)
        return nullptr;
    prompts.answerDialog = pgReverseChoose(model, schema);
    // The program's event loop until the run's end (qWait would sleep
    // between events).
    QEventLoop loop;
    QObject::connect(model, &PMModel::signalReverseRunning, &loop, [&](bool running) {
        if (!running)
            loop.quit();
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    if (model->slotReverseEngineer() && model->getReverseRunning())
        loop.exec();
    return model;
}

void TestPGReverse::everyStatementRuns_data()
{
    QTest::addColumn<QByteArray>("key");
    std::size_t count = 0;
    const PMCatalogStatement *rows = pgcatalog::statements(&count);
    for (std::size_t i = 0; i < count; ++i)
        QTest::newRow(rows[i].key) << QByteArray(rows[i].key);
}

// Each statement prepares and executes on the server, with a value bound
// to each placeholder (a key of its own where "0" does not fit).
void TestPGReverse::everyStatementRuns()
{
    QFETCH(QByteArray, key);
    const QHash<QByteArray, QVariantList> values{
        {"functionNames", {0}},
        {"tableColumns", {QStringLiteral("public"), QStringLiteral("none")}},
        {"references", {QStringLiteral("public"), QStringLiteral("none")}},
    };
    const PMCatalogStatement *row = pgcatalog::statement(key.constData());
    QVERIFY(row);
    QVariantList bound = values.value(key);
    if (bound.isEmpty())
        for (int i = 0; i < pgReversePlaceholders(row->text); ++i)
            bound << QStringLiteral("0");
    QCOMPARE(bound.size(), pgReversePlaceholders(row->text));
    std::unique_ptr<SQLConnection> project = pgReverseProject();
    QVERIFY(project->getConnection()->getIsConnected());
    PMCatalogQuery query(project->getConnection());
    QVERIFY2(query.run(row, bound), qPrintable(query.message()));
    while (query.next()) {
    }
}

// The lists of every kind: names with their schema (a trigger with its
// function's owner), what each leaves out, objects owned by a role that
// cannot log in, functions without arguments, objects outside the search
// path.
void TestPGReverse::nameLists()
{
    QString why;
    QVERIFY2(makeFixture(&why), qPrintable(why));
    const QString s = own->name() + QLatin1Char('.');
    std::unique_ptr<SQLConnection> project = pgReverseProject();
    QVERIFY(project->getConnection()->getIsConnected());
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("PG"), &workspace));
    QVERIFY(model);
    QTConnection *c = project->getConnection();
    QSignalSpy errors(c, &QTConnection::errorMessage);
    const auto ours = [&](const QStringList &names) {
        QStringList out;
        for (const QString &n : names)
            if (n.startsWith(s) || n.startsWith(role + QLatin1Char('.')))
                out << n;
        return out;
    };
    QCOMPARE(ours(model->getTableNames(c)),
             QStringList({s + "child", s + "director", s + "employee", s + "manager", s + "my_pg_data", s + "owned",
                          s + "parent"}));
    QCOMPARE(ours(model->getViewNames(c)), QStringList({s + "v_child"}));
    // The aggregate (last: its state function may be one of them) and the
    // procedure too, read with their own texts; the trigger function has no
    // argument.
    QCOMPARE(ours(model->getFunctionNames(c)), QStringList({s + "add2", s + "proc1", s + "touch", s + "agg_sum"}));
    QCOMPARE(ours(model->getSequenceNames(c)), QStringList({s + "seq_a"}));
    // The constraint triggers of the foreign keys are left out; a trigger
    // is named by its table.
    QCOMPARE(ours(model->getTriggerNames(c)), QStringList({s + "child.child_touch"}));
    QCOMPARE(ours(model->getDomainNames(c)), QStringList({s + "positive"}));
    QCOMPARE(errors.count(), 0);
    // Sequences are sorted by name across schemas.
    const QStringList sequences = model->getSequenceNames(c);
    for (qsizetype i = 1; i < sequences.size(); ++i)
        QVERIFY(model->getCatalogName(sequences.at(i - 1)).name <= model->getCatalogName(sequences.at(i)).name);
    // A listed name keeps its parts.
    QCOMPARE(model->getCatalogName(s + "child").schema, own->name());
    model.reset();
    project.reset();
    dropRole();
}

// The selection dialog offers no object of the server's own schemas, ticks
// those of the connection's search path, and filters its lists.
void TestPGReverse::selectionOfOwnSchema()
{
    QString why;
    QVERIFY2(makeFixture(&why), qPrintable(why));
    const QString schema = own->name();
    std::unique_ptr<SQLConnection> project = pgReverseProject();
    QVERIFY(project->getConnection()->getIsConnected());
    {
        QSqlQuery path(project->getConnection()->getSqlDatabase(true, QString()));
        QVERIFY2(path.exec(QStringLiteral("SET search_path TO %1").arg(schema)), qPrintable(path.lastError().text()));
    }
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("PG"), project.get()));
    QVERIFY(model);
    QStringList offered, ticked, shown, tickedAfterNone, sequences;
    prompts.answerDialog = [&](QDialog *dialog) {
        auto *tables = dialog->findChild<PMNameSelect *>(QStringLiteral("Tables"));
        auto *views = dialog->findChild<PMNameSelect *>(QStringLiteral("Views"));
        auto *sequencePage = dialog->findChild<PMNameSelect *>(QStringLiteral("Sequences"));
        if (!tables || !views || !sequencePage)
            return int(QDialog::Rejected);
        offered = tables->getItems() + views->getItems();
        ticked = tables->getSelected() + views->getSelected();
        sequences = sequencePage->getSelected();
        tables->getFilter()->setText(QStringLiteral("EMP"));
        for (int i = 0; i < tables->getList()->count(); ++i)
            if (!tables->getList()->item(i)->isHidden())
                shown << tables->getList()->item(i)->text();
        tables->slotSelectNone();
        tickedAfterNone = tables->getSelected();
        return int(QDialog::Rejected);
    };
    QVERIFY(!model->slotReverseEngineer());
    QVERIFY(!offered.isEmpty());
    for (const QString &name : std::as_const(offered)) {
        const QString owner = model->getCatalogName(name).schema;
        QVERIFY2(owner != QLatin1String("information_schema") && !owner.startsWith(QLatin1String("pg_")), qPrintable(name));
    }
    const QString s = schema + QLatin1Char('.');
    QCOMPARE(ticked, QStringList({s + "child", s + "director", s + "employee", s + "manager", s + "my_pg_data", s + "owned",
                                  s + "parent", s + "v_child"}));
    QCOMPARE(sequences, QStringList{s + "seq_a"});
    // The filter holds in any case; Select none clears the names shown only.
    QCOMPARE(shown, QStringList{s + "employee"});
    QCOMPARE(tickedAfterNone, QStringList({s + "child", s + "director", s + "manager", s + "my_pg_data", s + "owned", s + "parent"}));
    model.reset();
    project.reset();
    dropRole();
}

// The fixture through the real driver, then its script on the emptied
// schema and again through the driver: the same model.
void TestPGReverse::fixtureAndRoundTrip()
{
    QString why;
    QVERIFY2(makeFixture(&why), qPrintable(why));
    const QString schema = own->name();
    std::unique_ptr<SQLConnection> project = pgReverseProject();
    QVERIFY(project->getConnection()->getIsConnected());
    QSignalSpy errors(project->getConnection(), &QTConnection::errorMessage);

    std::unique_ptr<PMModel> first(reverse(project.get(), schema));
    QVERIFY(first);
    QVERIFY(!first->getReverseRunning());
    const QString outline = pgReverseOutline(first.get(), schema);
    QCOMPARE(outline, QString::fromUtf8(pgReverseExpected));
    QCOMPARE(errors.count(), 0);

    first->getCreateOption() |= PMModel::WholeScript;
    const QString script = first->getSQLHeader() + first->getSQLCreate(false);
    QVERIFY2(own->run(QStringLiteral("DROP SCHEMA %1 CASCADE; CREATE SCHEMA %1").arg(schema), &why), qPrintable(why));
    QVERIFY2(own->run(script, &why), qPrintable(why + QStringLiteral("\n") + script));

    std::unique_ptr<PMModel> second(reverse(project.get(), schema));
    QVERIFY(second);
    QCOMPARE(pgReverseOutline(second.get(), schema), outline);
    QCOMPARE(errors.count(), 0);
    first.reset();
    second.reset();
    project.reset();
    dropRole();
}

// What the catalogue holds beyond plain columns reaches the script as it
// is: a NOT VALID check, a check that names no column, a second check of
// a column, a partial unique index with its WHERE, an expression index, a
// function body with CR characters. The script runs in the fixture's
// schema and leaves a table outside it alone.
void TestPGReverse::catalogueToScriptKeepsEach()
{
    swtest::PrivateDatabase fixture(Source::PostgreSQL, QStringLiteral("pgkeep"));
    QVERIFY2(fixture.isOpen(), qPrintable(fixture.error()));
    swtest::PrivateDatabase outside(Source::PostgreSQL, QStringLiteral("pgkeepout"));
    QVERIFY2(outside.isOpen(), qPrintable(outside.error()));
    const QString schema = fixture.name();
    QString why;
    QVERIFY2(outside.run(QStringLiteral("CREATE TABLE %1.keep_me (id integer)").arg(outside.name()), &why), qPrintable(why));
    QVERIFY2(fixture.run(QStringLiteral(
                             "CREATE TABLE %1.t (id integer NOT NULL PRIMARY KEY, code integer, v integer, w text);\n"
                             "ALTER TABLE %1.t ADD CONSTRAINT t_v_positive CHECK (v > 0) NOT VALID;\n"
                             "ALTER TABLE %1.t ADD CONSTRAINT t_v_small CHECK (v < 1000);\n"
                             "ALTER TABLE %1.t ADD CONSTRAINT t_always CHECK (1 < 2);\n"
                             "CREATE UNIQUE INDEX t_code_live ON %1.t (code) WHERE v > 10;\n"
                             "CREATE INDEX t_lower ON %1.t (lower(w), id);\n"
                             "CREATE FUNCTION %1.f() RETURNS integer LANGUAGE sql AS E'SELECT 1\\r\\n + 1';\n")
                             .arg(schema),
                         &why),
             qPrintable(why));
    std::unique_ptr<SQLConnection> project = pgReverseProject();
    QVERIFY(project->getConnection()->getIsConnected());
    // The catalogue's own texts, the schema written as "$" (a body without
    // the line ends the writer puts around it).
    const auto catalogue = [&](const QSqlDatabase &db) {
        QStringList out;
        QSqlQuery q(db);
        const bool ran = q.exec(QStringLiteral(
            "SELECT 'check ' || conname || ' ' || pg_get_constraintdef(oid, true) FROM pg_constraint"
            " WHERE conrelid = '%1.t'::regclass AND contype = 'c'"
            " UNION ALL SELECT 'index ' || indexname || ' ' || indexdef FROM pg_indexes"
            " WHERE schemaname = '%1' AND tablename = 't'"
            " UNION ALL SELECT 'function ' || proname || ' ' || replace(btrim(prosrc, chr(10)), chr(13), '<CR>') FROM pg_proc"
            " WHERE pronamespace = '%1'::regnamespace ORDER BY 1").arg(schema));
        if (!ran)
            out << q.lastError().text();
        while (q.next())
            out << q.value(0).toString().replace(schema, QStringLiteral("$"));
        return out;
    };
    const QStringList before = catalogue(fixture.database());
    QCOMPARE(before.size(), 7);

    std::unique_ptr<PMModel> model(reverse(project.get(), schema));
    QVERIFY(model);
    PMFunction *function = model->getNewFunction();
    QVERIFY(function->doLoad(project->getConnection(), schema + QStringLiteral(".f")));
    QVERIFY2(function->getDef().contains(QLatin1String("1\r\n +")), qPrintable(function->getDef()));
    model->getCreateOption() |= PMModel::WholeScript;
    const QString script = model->getSQLHeader() + model->getSQLCreate(false);
    QVERIFY2(fixture.run(QStringLiteral("DROP SCHEMA %1 CASCADE; CREATE SCHEMA %1").arg(schema), &why), qPrintable(why));
    QVERIFY2(fixture.run(script, &why), qPrintable(why + QStringLiteral("\n") + script));
    const QStringList after = catalogue(fixture.database());
    if (after != before)
        qWarning("%s", qPrintable(script));
    QCOMPARE(after, before);
    QSqlQuery kept(outside.database());
    QVERIFY(kept.exec(QStringLiteral("SELECT count(*) FROM %1.keep_me").arg(outside.name())));
    model.reset();
    project.reset();
}

// A table read into a box that holds a key named like its primary key's
// index already: that key is the one read, without a second pair.
void TestPGReverse::existingKeyIsUsed()
{
    QString why;
    QVERIFY2(makeFixture(&why), qPrintable(why));
    std::unique_ptr<SQLConnection> project = pgReverseProject();
    QVERIFY(project->getConnection()->getIsConnected());
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("PG"), &workspace));
    QVERIFY(model);
    PMTableNormal *table = model->getNewTable(QPoint(0, 0));
    PMKey *made = table->getNewKey();
    made->setName(QStringLiteral("parent_pkey"));
    made->getNewRefExpression()->setChildColumn(QStringLiteral("a"));
    QVERIFY(table->doLoad(project->getConnection(), own->name() + QStringLiteral(".parent")));
    const QList<PMKey *> keys = table->getKeys();
    QCOMPARE(keys.size(), 3);
    QCOMPARE(keys.at(0), made);
    QVERIFY(made->getPrimary());
    QCOMPARE(made->getColumnNames(), QStringList({"a", "b"}));
    QCOMPARE(keys.at(1)->getName(), QStringLiteral("parent_code"));
    QCOMPARE(keys.at(2)->getColumnNames(), QStringList({"label", "a"}));
    model.reset();
    project.reset();
    dropRole();
}

// A statement that fails (the connection's server session ended) is
// reported through the connection with the server's message: the list is
// empty, the table reader answers false, the references stop.
void TestPGReverse::failuresReported()
{
    std::unique_ptr<SQLConnection> project = pgReverseProject();
    QTConnection *c = project->getConnection();
    QVERIFY(c->getIsConnected());
    QSqlQuery pid(c->getSqlDatabase(true, QString()));
    QVERIFY(pid.exec(QStringLiteral("SELECT pg_backend_pid()")) && pid.next());
    const QString backend = pid.value(0).toString();
    pid = QSqlQuery();
    QString why;
    QSqlDatabase admin = swtest::open(Source::PostgreSQL, QStringLiteral("pgrev_admin"), &why);
    QVERIFY2(admin.isValid(), qPrintable(why));
    {
        QSqlQuery kill(admin);
        QVERIFY2(kill.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backend)), qPrintable(kill.lastError().text()));
    }
    admin.close();
    admin = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("pgrev_admin"));
    QTest::qWait(100);

    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("PG"), &workspace));
    QVERIFY(model);
    QSignalSpy errors(c, &QTConnection::errorMessage);
    QVERIFY(model->getTableNames(c).isEmpty());
    QCOMPARE(errors.count(), 1);
    QVERIFY2(!c->lastError.text().isEmpty(), "no message");
    PMTableNormal *table = model->getNewTable(QPoint(0, 0));
    QVERIFY(!table->doLoad(c, QStringLiteral("public.t")));
    QCOMPARE(errors.count(), 2);
    QVERIFY(table->getColumns().isEmpty());
}

// Tables of six columns, a primary key and a foreign key each, read without
// pauses; the time is printed (bench/reverse measures it). 200 in the
// suite; as many as SW_PG_REVERSE_TABLES says (0 leaves the test out).
void TestPGReverse::manyTables()
{
    const QByteArray wanted = qgetenv("SW_PG_REVERSE_TABLES");
    const int n = wanted.isEmpty() ? 200 : wanted.toInt();
    if (n <= 0)
        QSKIP("SW_PG_REVERSE_TABLES is 0");
    own.reset();
    own.emplace(Source::PostgreSQL, QStringLiteral("pgbig"));
    QVERIFY2(own->isOpen(), qPrintable(own->error()));
    QString why;
    QString script = QStringLiteral("DO $$ BEGIN FOR i IN 0..%1 LOOP EXECUTE format("
                                    "'CREATE TABLE t%s (id integer PRIMARY KEY, up integer %s, a text, b numeric(8,2),"
                                    " c date, d character varying(30))', i,"
                                    " CASE WHEN i > 0 THEN format('REFERENCES t%s (id)', i - 1) ELSE '' END);"
                                    " END LOOP; END $$")
                         .arg(n - 1);
    QVERIFY2(own->run(script, &why), qPrintable(why));
    std::unique_ptr<SQLConnection> project = pgReverseProject();
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<PMModel> model(reverse(project.get(), own->name()));
    const qint64 ms = clock.elapsed();
    QVERIFY(model && !model->getReverseRunning());
    QCOMPARE(model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1).size(), size_t(n));
    QCOMPARE(model->getModels(QString(), QString(), QStringLiteral("PMReference"), -1).size(), size_t(n - 1));
    std::fprintf(stderr, "%d tables reverse-engineered in %lld ms (%.2f ms per table)\n", n, static_cast<long long>(ms),
                 double(ms) / n);
    model.reset();
    project.reset();
    // A few hundred tables per statement: the server's lock table is small.
    for (int from = 0; from < n; from += 200)
        QVERIFY2(own->run(QStringLiteral("DO $$ BEGIN FOR i IN %1..%2 LOOP EXECUTE format('DROP TABLE t%s CASCADE', i);"
                                         " END LOOP; END $$")
                              .arg(from)
                              .arg(std::min(n, from + 200) - 1),
                          &why),
                 qPrintable(why));
    own.reset();
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestPGReverse test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pgsqlreverse.moc"
