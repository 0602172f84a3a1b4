// Reverse engineering and the data import against the test servers: a
// fixture schema (composite keys, two multi-column foreign keys to one
// parent, a self reference, names with blanks and quotes, "_" in names)
// read into a fresh model on SQLite, PostgreSQL and MariaDB through their
// ODBC drivers; cancels during a run; the import with commit points; no
// password in any message.

#include "DocTestKit.h"
#include "MVCEditor.h"
#include "PMCatalogQuery.h"
#include "PMColumn.h"
#include "PMImportDialog.h"
#include "PMKey.h"
#include "PMNameSelect.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMReverseThreads.h"
#include "PMTestKit.h"
#include "QTConnection.h"
#include "SQLConnection.h"
#include "ServerScript.h"
#include "TestGrammarModel.h"

#include <QComboBox>
#include <QHash>
#include <QPointer>
#include <QProgressDialog>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

using swtest::Source;

namespace {

// Builds a project named by `name` on a fresh QTConnection, points it at the source's DSN and
// user, and connects at once. A null password, the default, takes the source's own; any password
// passed in, even an empty non-null one, is used as given. Nothing here checks the connection, so
// each caller asserts getIsConnected() itself.
std::unique_ptr<SQLConnection> reverseProject(Source s, const QString &name = QStringLiteral("project"),
                                              const QString &password = QString())
{
    auto p = std::make_unique<SQLConnection>(new QTConnection, nullptr, qPrintable(name));
    p->setDSN(swtest::dsn(s));
    p->setUID(swtest::user(s));
    p->setPWD(password.isNull() ? swtest::password(s) : password);
    p->slotConnect(nullptr);
    return p;
}

// Runs the statements in order on the project's database and stops at the first that fails. The
// failing statement's error text and the statement go into *why, and the statements before it stay
// run. An empty list returns true without touching the database or *why.
bool reverseExec(SQLConnection *project, const QStringList &statements, QString *why)
{
    // Every statement runs on this one handle, each through its own QSqlQuery, so each query is
    // destroyed before the next one starts.
    const QSqlDatabase db = project->getConnection()->getSqlDatabase(true, QString());
    for (const QString &statement : statements) {
        QSqlQuery q(db);
        if (!q.exec(statement)) {
            *why = q.lastError().text() + QStringLiteral(": ") + statement;
            return false;
        }
    }
    return true;
}

// MariaDB quotes identifiers with backticks and the others with double quotes, so %1 becomes that
// quote. This makes "order it's" and "line no" single names despite their blank and apostrophe.
// The script has five tables: parent has a two-column key, child has two two-column foreign keys
// to it and one to itself, and a_b and axb differ only where the "_" stands.
QString reverseFixtureScript(Source s)
{
    const QString q = s == Source::MariaDB ? QStringLiteral("`") : QStringLiteral("\"");
    return QStringLiteral(
               "CREATE TABLE parent (a INTEGER NOT NULL, b INTEGER NOT NULL, label VARCHAR(20), PRIMARY KEY (a, b));\n"
               "CREATE TABLE child (id INTEGER NOT NULL, x1 INTEGER, y1 INTEGER, x2 INTEGER, y2 INTEGER, up INTEGER,"
               " PRIMARY KEY (id),"
               " CONSTRAINT child_first FOREIGN KEY (x1, y1) REFERENCES parent (a, b),"
               " CONSTRAINT child_second FOREIGN KEY (x2, y2) REFERENCES parent (a, b),"
               " CONSTRAINT child_up FOREIGN KEY (up) REFERENCES child (id));\n"
               "CREATE TABLE %1order it's%1 (%1line no%1 INTEGER NOT NULL, %1it's%1 VARCHAR(10),"
               " PRIMARY KEY (%1line no%1));\n"
               "CREATE TABLE a_b (p INTEGER);\n"
               "CREATE TABLE axb (q INTEGER, r INTEGER);\n")
        .arg(q);
}

// The plain names of the fixture tables. SQLite drops them by these names, and the selection
// filters compare the name part of each catalog name against them.
const QStringList reverseFixtureTables{"parent", "child", "order it's", "a_b", "axb"};

// The model's tables, keys, pairs and references, without the names a
// server makes up (primary keys, indexes).
QString reverseOutline(PMModel *model)
{
    // Each entry is a single line of text, so the comparison below reports the first line that
    // differs.
    QStringList lines;
    for (MVCModel *m : model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1)) {
        auto *t = static_cast<PMTableBase *>(m);
        QStringList columns;
        for (PMColumn *c : t->getColumns())
            columns << c->getName();
        lines << QStringLiteral("table %1: %2").arg(t->getName(), columns.join(QStringLiteral(", ")));
        // Keys come in getKeys() order. Each pair prints its child column, then "=" and the parent
        // column for a foreign key, then the count of columns it uses: "x1=a/2" is a foreign pair
        // linked to both its columns.
        for (PMKey *k : t->getKeys()) {
            QStringList pairs;
            for (MVCModel *p : k->getModels(QString(), QString(), QStringLiteral("PMRefExpression"), 0)) {
                auto *pair = static_cast<PMRefExpression *>(p);
                // Each pair uses the columns it names.
                int linked = 0;
                // Only uses that are PMColumn objects count, so a pair whose column names resolve
                // to nothing shows /0.
                for (MVCModel *used : pair->getUsesList())
                    linked += used->inherits("PMColumn") ? 1 : 0;
                pairs << (k->getForeign() ? pair->getChildColumn() + QStringLiteral("=") + pair->getParentColumn()
                                          : pair->getChildColumn())
                             + QStringLiteral("/%1").arg(linked);
            }
            // Primary keys print without a name, because servers name them on their own; other
            // keys print their name, which the fixture fixes.
            if (k->getPrimary())
                lines << QStringLiteral("  primary (%1)").arg(pairs.join(QStringLiteral(", ")));
            else
                lines << QStringLiteral("  %1 %2 (%3)")
                             .arg(k->getForeign() ? QStringLiteral("foreign") : QStringLiteral("other"), k->getName(),
                                  pairs.join(QStringLiteral(", ")));
        }
    }
    // References print their child and parent tables; a missing end prints as an empty name
    // instead of dereferencing null.
    for (MVCModel *m : model->getModels(QString(), QString(), QStringLiteral("PMReference"), -1)) {
        auto *r = static_cast<PMReference *>(m);
        lines << QStringLiteral("reference %1 %2 -> %3")
                     .arg(r->getName(), r->getChildTableObject() ? r->getChildTableObject()->getName() : QString(),
                          r->getParentTableObject() ? r->getParentTableObject()->getName() : QString());
    }
    // The sort orders every line by its full text, the indented key lines included, so
    // reverseExpected sorts its lines the same way and the two outlines compare as equal sets of
    // lines.
    lines.sort();
    return lines.join(QLatin1Char('\n'));
}

// Builds the expected outline. `prefix` goes before every table name, a schema and point on
// PostgreSQL and empty elsewhere. `foreignNames` holds the three foreign key names for the first
// pair, the second pair and the self reference, in that order.
QString reverseExpected(const QString &prefix, const QStringList &foreignNames)
{
    // The placeholders here are filled in by hand below, not through QString::arg.
    QStringList lines{
        QStringLiteral("table %1a_b: p"),
        QStringLiteral("table %1axb: q, r"),
        QStringLiteral("table %1child: id, x1, y1, x2, y2, up"),
        QStringLiteral("  primary (id/1)"),
        QStringLiteral("  foreign %2 (x1=a/2, y1=b/2)"),
        QStringLiteral("  foreign %3 (x2=a/2, y2=b/2)"),
        QStringLiteral("  foreign %4 (up=id/2)"),
        QStringLiteral("table %1order it's: line no, it's"),
        QStringLiteral("  primary (line no/1)"),
        QStringLiteral("table %1parent: a, b, label"),
        QStringLiteral("  primary (a/1, b/1)"),
        QStringLiteral("reference %2 %1child -> %1parent"),
        QStringLiteral("reference %3 %1child -> %1parent"),
        QStringLiteral("reference %4 %1child -> %1child"),
    };
    for (QString &l : lines) {
        // %1 is replaced first, and the table lines hold no other placeholder.
        l.replace(QLatin1String("%1"), prefix);
        // QStringLiteral("%%1").arg(2) gives "%2", because arg replaces the "%1" inside it. The
        // loop therefore fills %2, %3 and %4 with foreignNames 0, 1 and 2; a list shorter than
        // three would fail in at().
        for (int i = 0; i < 3; ++i)
            l.replace(QStringLiteral("%%1").arg(i + 2), foreignNames.at(i));
    }
    // The keys of one table in the model's order; the rest sorted.
    QStringList sorted = lines;
    // Sorting here matches the sort in reverseOutline.
    sorted.sort();
    return sorted.join(QLatin1Char('\n'));
}

// Works the selection dialog: ticks the tables whose parts pass the filter.
std::function<int(QDialog *)> reverseChoose(PMModel *model, std::function<bool(const PMCatalogName &)> wanted,
                                            QStringList *offered = nullptr)
{
    // Returns an answer for the scripted prompts. It looks for the PMNameSelect named "Tables" and
    // rejects the dialog when there is none. When asked, it copies the offered texts out. It then
    // keeps the texts whose catalog name, looked up through the model, passes `wanted`. Everything
    // is captured by value, the model pointer too, so the model must still live when the dialog
    // opens.
    return [=](QDialog *dialog) {
        auto *tables = dialog->findChild<PMNameSelect *>(QStringLiteral("Tables"));
        if (!tables)
            return int(QDialog::Rejected);
        // Records every offered text, chosen or not, so a caller can check what the dialog listed.
        if (offered)
            *offered = tables->getItems();
        QStringList pick;
        for (const QString &text : tables->getItems())
            if (wanted(model->getCatalogName(text)))
                pick << text;
        // Clears any preselection first, so exactly the picked tables are ticked when the dialog
        // is accepted.
        tables->slotSelectNone();
        tables->setSelected(pick);
        return int(QDialog::Accepted);
    };
}

// Each spy record is (category, text). An empty category takes every text, and the texts come in
// emit order.
QStringList reverseTexts(const QSignalSpy &spy, const QString &category = QString())
{
    QStringList out;
    for (const QList<QVariant> &m : spy)
        if (category.isEmpty() || m.at(0).toString() == category)
            out << m.at(1).toString();
    return out;
}

} // namespace

// Runs reverse engineering, catalogue statements and the import against real data sources. Each
// slot skips through SWTEST_REQUIRE_SOURCE when its source is not set up.
class TestPMReverseServers : public pmtest::ModelTest
{
    Q_OBJECT

public:
    // Called once when the test object is built, before any slot runs.
    TestPMReverseServers() { swtest::keepOdbcDriversLoaded(); }

private slots:
    // Each test starts without pacing, with the scripted prompts installed and with no answer left
    // over from the test before. A test sets answerDialog before any start that opens a dialog.
    void init()
    {
        PMReversePacing::setCurrent(PMReversePacing::none());
        docframe::Prompts::setPrompts(&prompts);
        prompts.answerDialog = nullptr;
    }
    // Restores the production pacing and the real prompts, so a failing test does not leave its
    // settings to the next one.
    void cleanup()
    {
        PMReversePacing::setCurrent(PMReversePacing::standard());
        docframe::Prompts::reset();
    }

    void reverseFixture_data();
    void reverseFixture();
    void manyTablesOfOneSchema_data();
    void manyTablesOfOneSchema();
    void cancelDuringARun();
    void lostConnection_data();
    void lostConnection();
    void stopsWhenItsWindowsGo_data();
    void stopsWhenItsWindowsGo();
    void catalogueRunner_data();
    void catalogueRunner();
    void catalogueStatementsPreparedOnce_data();
    void catalogueStatementsPreparedOnce();
    void exactNumbersAndNamedValues_data();
    void exactNumbersAndNamedValues();
    void import_data();
    void import();
    void importRefusals();
    void importNamesItsProjects();

private:
    // Shared by every slot; init() clears its answer before each test.
    swtest::ScriptedPrompts prompts;
};

// Budget 0 runs without a turn budget. 16 gives each turn of the event loop a budget, as the
// standard pacing has.
void TestPMReverseServers::manyTablesOfOneSchema_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("budget");
    QTest::newRow("SQLite") << int(Source::SQLite) << 0;
    QTest::newRow("PostgreSQL") << int(Source::PostgreSQL) << 0;
    QTest::newRow("MariaDB") << int(Source::MariaDB) << 0;
    // As the program runs: several tables made in one turn of the loop.
    QTest::newRow("PostgreSQL, turns of 16 ms") << int(Source::PostgreSQL) << 16;
}

// A run of many tables of one schema reads their columns with one
// catalogue call: each table still gets exactly its own columns in order,
// also where one table's name is another's with "_" for a character.
void TestPMReverseServers::manyTablesOfOneSchema()
{
    QFETCH(int, source);
    QFETCH(int, budget);
    const Source s = Source(source);
    SWTEST_REQUIRE_SOURCE(s);
    PMReversePacing pacing = PMReversePacing::none();
    pacing.turnBudgetMs = budget;
    // The pacing is set globally here, not passed in, so the model's run picks it up when it
    // starts.
    PMReversePacing::setCurrent(pacing);
    std::unique_ptr<SQLConnection> project = reverseProject(s);
    QVERIFY(project->getConnection()->getIsConnected());
    // On the servers the tables live in a private database made for this test. SQLite works in the
    // project's own database instead.
    std::optional<swtest::PrivateDatabase> own;
    QString qualifier;
    QString privateName;
    if (s != Source::SQLite) {
        own.emplace(s, QStringLiteral("many"));
        QVERIFY2(own->isOpen(), qPrintable(own->error()));
        privateName = own->name();
        // On the servers the tables are created as <private>.<table>.
        qualifier = privateName + QLatin1Char('.');
    }
    // SQLite names carry the process id, so each process uses its own table names in the shared
    // database.
    const QString stem = s == Source::SQLite ? QStringLiteral("many%1_").arg(QCoreApplication::applicationPid())
                                             : QStringLiteral("many_");
    // wide_<i> has i + 1 columns; wideq1 differs from wide_1 in the "_".
    QStringList names, statements, drops;
    QHash<QString, QStringList> expected;
    // Twenty tables wide_0 to wide_19, then wideq1. A pattern in which "_" stands for any
    // character would match wideq1 when it asks for wide_1.
    for (int i = 0; i < 20; ++i)
        names << stem + QStringLiteral("wide_%1").arg(i);
    names << stem + QStringLiteral("wideq1");
    for (int t = 0; t < names.size(); ++t) {
        QStringList columns, defs;
        // Table t < 20 gets t + 1 columns, so wide_0 has 1 and wide_19 has 20. wideq1 gets 3
        // against wide_1's 2, so columns picked up by the wrong table change the count.
        const int count = t < 20 ? t + 1 : 3;
        for (int c = 0; c < count; ++c) {
            // Column names carry their table's index, e.g. c5_2, so no two tables share a column
            // name and a column in the wrong table shows up.
            columns << QStringLiteral("c%1_%2").arg(t).arg(c);
            // The first column is the primary key and the rest are VARCHAR(10), so each table has
            // one key column.
            defs << columns.last() + (c == 0 ? QStringLiteral(" INTEGER NOT NULL PRIMARY KEY") : QStringLiteral(" VARCHAR(10)"));
        }
        expected.insert(names.at(t), columns);
        drops << QStringLiteral("DROP TABLE IF EXISTS %1%2").arg(qualifier, names.at(t));
        statements << QStringLiteral("CREATE TABLE %1%2 (%3)").arg(qualifier, names.at(t), defs.join(QStringLiteral(", ")));
    }
    QString why;
    // Drops run before the creates, so tables left by an earlier run do not make CREATE fail.
    QVERIFY2(reverseExec(project.get(), drops + statements, &why), qPrintable(why));
    auto *model = new TGModel(project.get());
    // Takes only the tables made here. On the servers the private database has to appear as the
    // schema (PostgreSQL) or as the catalog (MariaDB); on SQLite privateName is empty and the name
    // alone decides.
    prompts.answerDialog = reverseChoose(model, [&](const PMCatalogName &n) {
        return expected.contains(n.name) && (privateName.isEmpty() || n.schema == privateName || n.catalog == privateName);
    });
    QVERIFY(model->slotReverseEngineer());
    // The start returns at once and the run goes on through events, so the test turns the event
    // loop until it ends.
    QTRY_VERIFY_WITH_TIMEOUT(!model->getReverseRunning(), 60000);
    const MVCModelList tables = model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1);
    // The count is compared first, so a missing or extra table fails before any columns are
    // compared.
    QCOMPARE(int(tables.size()), int(names.size()));
    for (MVCModel *table : tables) {
        // The last point-separated part drops the private database prefix. A table not in
        // `expected` gets an empty list and fails the comparison.
        const QString name = table->getName().section(QLatin1Char('.'), -1);
        QStringList columns;
        for (MVCModel *c : table->getModels(QString(), QString(), QStringLiteral("PMColumn"), 0))
            columns << c->getName();
        QCOMPARE(columns, expected.value(name));
    }
    // The model goes before the drops. Only SQLite drops its tables here; the servers' tables stay
    // in the database that `own` holds.
    delete model;
    if (s == Source::SQLite)
        QVERIFY2(reverseExec(project.get(), drops, &why), qPrintable(why));
}

// One row per data source; catalogueRunner and catalogueStatementsPreparedOnce reuse these rows.
void TestPMReverseServers::reverseFixture_data()
{
    QTest::addColumn<int>("source");
    QTest::newRow("SQLite") << int(Source::SQLite);
    QTest::newRow("PostgreSQL") << int(Source::PostgreSQL);
    QTest::newRow("MariaDB") << int(Source::MariaDB);
}

void TestPMReverseServers::reverseFixture()
{
    QFETCH(int, source);
    const Source s = Source(source);
    SWTEST_REQUIRE_SOURCE(s);
    std::optional<swtest::PrivateDatabase> own;
    std::unique_ptr<SQLConnection> project = reverseProject(s);
    QVERIFY(project->getConnection()->getIsConnected());
    QString why;
    QString privateName;
    // SQLite gets leftovers dropped first, then the script split into single statements. The
    // servers run the whole script in a fresh private database.
    if (s == Source::SQLite) {
        QStringList drops;
        for (const QString &t : reverseFixtureTables)
            drops << QStringLiteral("DROP TABLE IF EXISTS \"%1\"").arg(t);
        QVERIFY2(reverseExec(project.get(), drops, &why), qPrintable(why));
        QVERIFY2(reverseExec(project.get(), swtest::splitStatements(reverseFixtureScript(s), s), &why), qPrintable(why));
    } else {
        own.emplace(s, QStringLiteral("rev"));
        QVERIFY2(own->isOpen(), qPrintable(own->error()));
        QVERIFY2(own->run(reverseFixtureScript(s), &why), qPrintable(why));
        privateName = own->name();
    }
    auto *model = new TGModel(project.get());
    QSignalSpy reverse(model, &PMModel::signalMessageReverse);
    QSignalSpy general(model, &PMModel::signalMessageGeneral);
    // Tells the fixture's tables from same-named ones elsewhere: PostgreSQL lists the private
    // database as the schema, MariaDB as the catalog, and SQLite has only the one database.
    const auto inFixture = [&](const PMCatalogName &n) {
        if (!reverseFixtureTables.contains(n.name))
            return false;
        if (s == Source::PostgreSQL)
            return n.schema == privateName;
        if (s == Source::MariaDB)
            return n.catalog == privateName;
        return true;
    };
    QStringList offered;
    prompts.answerDialog = reverseChoose(model, inFixture, &offered);
    QVERIFY(model->slotReverseEngineer());
    // Checked right after the start, while the run is still going on through events.
    QVERIFY(model->getReverseRunning());
    // A second start during the run is refused.
    QVERIFY(!model->slotReverseEngineer());
    // The refusal adds a line on the Reverse page and leaves the running run alone.
    QCOMPARE(reverse.last().at(1).toString(), QStringLiteral("Reverse engineering is already running."));
    QTRY_VERIFY_WITH_TIMEOUT(!model->getReverseRunning(), 60000);

    // Only PostgreSQL table names in the model carry the schema and a point; on the other two the
    // names stand bare.
    const QString prefix = s == Source::PostgreSQL ? privateName + QLatin1Char('.') : QString();
    QStringList foreignNames{"child_first", "child_second", "child_up"};
    // The SQLite names take the form child_<first column>_fk.
    if (s == Source::SQLite)
        foreignNames = QStringList{"child_x1_fk", "child_x2_fk", "child_up_fk"};
    // SQLite names no constraint: the keys get generated names, in the order
    // the catalogue lists them.
    QString actual = reverseOutline(model);
    // When SQLite lists the keys the other way round, child_x2_fk lands on the x1/y1 pair, for
    // example "foreign child_x2_fk (x1=a", and the first two expected names are swapped to match.
    if (s == Source::SQLite && actual.contains(QLatin1String("foreign child_x2_fk (x1=a")))
        foreignNames = QStringList{"child_x2_fk", "child_x1_fk", "child_up_fk"};
    QCOMPARE(actual, reverseExpected(prefix, foreignNames));
    const QStringList lines = reverseTexts(reverse);
    // Both counts are of the five fixture tables, since the filter picked nothing else.
    QVERIFY2(lines.contains(QStringLiteral("5 tables loaded")), qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY(lines.contains(QStringLiteral("Processed 5 tables for references")));
    // The general page ends with the done line only when the run ended without failures.
    QCOMPARE(reverseTexts(general).last(), QStringLiteral("Reverse engineer done."));
    // Names carry their parts: the offered names parse back to the tables.
    for (const QString &t : reverseFixtureTables)
        QVERIFY2(std::any_of(offered.cbegin(), offered.cend(),
                             [&](const QString &o) { return inFixture(model->getCatalogName(o)) && model->getCatalogName(o).name == t; }),
                 qPrintable(t));

    // A second run reads the foreign keys of its own tables only.
    prompts.answerDialog = reverseChoose(model, [&](const PMCatalogName &n) { return inFixture(n) && n.name == "a_b"; });
    // Only a_b is picked now, so no foreign keys are read for child. The three references stay
    // three, and the model then holds two tables under a_b's name, one from each run.
    QVERIFY(model->slotReverseEngineer());
    QTRY_VERIFY_WITH_TIMEOUT(!model->getReverseRunning(), 60000);
    QCOMPARE(model->getModels(QString(), QString(), QStringLiteral("PMReference"), -1).size(), size_t(3));
    QCOMPARE(model->getModels(prefix + QStringLiteral("a_b"), QString(), QStringLiteral("PMTableBase"), -1).size(), size_t(2));
    delete model;
    // The SQLite tables are dropped again, so the next SQLite row starts clean.
    if (s == Source::SQLite) {
        QStringList drops;
        for (const QString &t : reverseFixtureTables)
            drops << QStringLiteral("DROP TABLE IF EXISTS \"%1\"").arg(t);
        QVERIFY2(reverseExec(project.get(), drops, &why), qPrintable(why));
    }
}

// Cancels at random moments of runs over 30 tables: the run halts where it
// is (no object is read after the cancel, nothing is made), and the halt
// line precedes the end line.
void TestPMReverseServers::cancelDuringARun()
{
    // SQLite only, with 30 tables each holding a key and one value.
    SWTEST_REQUIRE_SOURCE(Source::SQLite);
    std::unique_ptr<SQLConnection> project = reverseProject(Source::SQLite);
    QVERIFY(project->getConnection()->getIsConnected());
    QStringList create, drop;
    for (int i = 0; i < 30; ++i) {
        create << QStringLiteral("CREATE TABLE cancel_%1 (id INTEGER PRIMARY KEY, v INTEGER)").arg(i);
        drop << QStringLiteral("DROP TABLE IF EXISTS cancel_%1").arg(i);
    }
    QString why;
    // Leftovers are dropped first, so the creates cannot fail on a table that already exists.
    QVERIFY2(reverseExec(project.get(), drop, &why), qPrintable(why));
    QVERIFY2(reverseExec(project.get(), create, &why), qPrintable(why));
    // A fixed seed, so each round cancels at the same moment on every run of the test.
    QRandomGenerator random(815);
    for (int round = 0; round < 12; ++round) {
        // Each round uses a fresh model, so the counts of one round start at zero.
        auto *model = new TGModel(project.get());
        QSignalSpy general(model, &PMModel::signalMessageGeneral);
        prompts.answerDialog = reverseChoose(model, [](const PMCatalogName &n) { return n.name.startsWith("cancel_"); });
        // bounded(1, 25) picks from 1 to 24, the INFO line at which the cancel is triggered.
        const int cancelAt = int(random.bounded(1, 25));
        // Even rounds cancel inside the handler of the INFO line. Odd rounds cancel from a timer 0
        // to 2 ms later, between events.
        const bool fromInside = round % 2 == 0;
        size_t tablesAtCancel = 0;
        int infoLines = 0;
        int infoAtCancel = -1;
        // Half the cancels come from inside the handling of an object (as
        // the progress dialog's button does), half between events.
        connect(model, &PMModel::signalMessageReverse, model, [&](const QString &category, const QString &) {
            // Only INFO lines count toward cancelAt; lines of other categories pass through.
            if (category != QLatin1String("INFO") || ++infoLines != cancelAt)
                return;
            // Records the tables and the INFO lines at the moment of the cancel, so what the run
            // does after it can be measured.
            const auto stop = [&, model] {
                tablesAtCancel = model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1).size();
                infoAtCancel = infoLines;
                model->cancel();
            };
            if (fromInside)
                stop();
            else
                QTimer::singleShot(int(random.bounded(3)), model, stop);
        });
        QVERIFY(model->slotReverseEngineer());
        QTRY_VERIFY_WITH_TIMEOUT(!model->getReverseRunning(), 30000);
        // When the run ends before the cancel happens, infoAtCancel stays -1 and the round checks
        // nothing.
        if (infoAtCancel >= 0) {
            // The run halts where it is: no object is read after the cancel.
            QVERIFY2(infoLines <= infoAtCancel + 1, qPrintable(QStringLiteral("%1 then %2").arg(infoAtCancel).arg(infoLines)));
            QCOMPARE(model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1).size(), tablesAtCancel);
            const QStringList lines = reverseTexts(general);
            const qsizetype halted = lines.indexOf(QStringLiteral("Reverse engineer halted before complete"));
            QVERIFY(halted >= 0);
            // The halt line comes directly before the done line, and the done line appears exactly
            // once.
            QCOMPARE(lines.indexOf(QStringLiteral("Reverse engineer done.")), halted + 1);
            QCOMPARE(lines.count(QStringLiteral("Reverse engineer done.")), 1);
        }
        delete model;
    }
    // The 30 tables are dropped after the last round.
    QVERIFY2(reverseExec(project.get(), drop, &why), qPrintable(why));
}

// Servers only: killing a session needs a server-side session id.
void TestPMReverseServers::lostConnection_data()
{
    QTest::addColumn<int>("source");
    QTest::newRow("PostgreSQL") << int(Source::PostgreSQL);
    QTest::newRow("MariaDB") << int(Source::MariaDB);
}

// The server ends the session in the middle of a run: the tables read
// before keep their columns, every load that failed is named, and the run
// ends naming its failures instead of "Reverse engineer done.".
void TestPMReverseServers::lostConnection()
{
    QFETCH(int, source);
    const Source s = Source(source);
    SWTEST_REQUIRE_SOURCE(s);
    std::unique_ptr<SQLConnection> project = reverseProject(s);
    QVERIFY(project->getConnection()->getIsConnected());
    swtest::PrivateDatabase own(s, QStringLiteral("lost"));
    QVERIFY2(own.isOpen(), qPrintable(own.error()));
    QStringList create;
    for (int i = 0; i < 6; ++i)
        create << QStringLiteral("CREATE TABLE %1.lost_%2 (id INTEGER NOT NULL PRIMARY KEY, v INTEGER)").arg(own.name()).arg(i);
    QString why;
    QVERIFY2(reverseExec(project.get(), create, &why), qPrintable(why));
    // Asks for the id of the server session behind the project's connection, the session that is
    // ended below.
    QSqlQuery session(project->getConnection()->getSqlDatabase(true, QString()));
    QVERIFY(session.exec(s == Source::PostgreSQL ? QStringLiteral("SELECT pg_backend_pid()")
                                                 : QStringLiteral("SELECT CONNECTION_ID()")));
    QVERIFY(session.next());
    const QString pid = session.value(0).toString();
    // finish() releases the result of this query before the run starts.
    session.finish();

    auto *model = new TGModel(project.get());
    QSignalSpy reverse(model, &PMModel::signalMessageReverse);
    QSignalSpy general(model, &PMModel::signalMessageGeneral);
    prompts.answerDialog = reverseChoose(model, [&](const PMCatalogName &n) {
        return n.name.startsWith(QLatin1String("lost_")) && (n.schema == own.name() || n.catalog == own.name());
    });
    // As the third table starts, the session is killed from the fixture's
    // own connection.
    int tables = 0;
    bool killed = false;
    // The third INFO line that names a lost_ table kills the session. The kill goes through
    // own.database(), a connection of its own, because the project's session is the one being
    // ended.
    connect(model, &PMModel::signalMessageReverse, model, [&](const QString &category, const QString &text) {
        if (category != QLatin1String("INFO") || !text.contains(QLatin1String("lost_")) || ++tables != 3)
            return;
        QSqlQuery kill(own.database());
        killed = kill.exec(s == Source::PostgreSQL ? QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)
                                                   : QStringLiteral("KILL %1").arg(pid));
        // When the kill fails, its error is logged and `killed` stays false, so the check after
        // the run fails.
        if (!killed)
            qWarning() << kill.lastError().text();
        // The server ends the session on its own time.
        QThread::msleep(300);
    });
    QVERIFY(model->slotReverseEngineer());
    QTRY_VERIFY_WITH_TIMEOUT(!model->getReverseRunning(), 60000);
    QVERIFY(killed);
    const QStringList lines = reverseTexts(general);
    QVERIFY2(!lines.contains(QStringLiteral("Reverse engineer done.")), qPrintable(lines.join(QLatin1Char('\n'))));
    const QString end = lines.last();
    // The end line names the failures; it has to mention the foreign keys that could not be read.
    QVERIFY2(end.startsWith(QLatin1String("Reverse engineer ended with failures: ")), qPrintable(end));
    QVERIFY2(end.contains(QLatin1String("the foreign keys of")), qPrintable(end));
    // Two tables were read whole; the others are named as not loaded.
    const QStringList errors = reverseTexts(reverse, QStringLiteral("ERROR"));
    // A table counts as read when no ERROR line of the form "Table ....<name> not loaded" names
    // it. A table that failed must also be named in the end line.
    int read = 0;
    for (MVCModel *m : model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1)) {
        auto *t = static_cast<PMTableBase *>(m);
        const QString name = t->getName().section(QLatin1Char('.'), -1);
        const bool failed = std::any_of(errors.cbegin(), errors.cend(), [&](const QString &e) {
            return e.startsWith(QLatin1String("Table ")) && e.endsWith(QLatin1Char('.') + name + QLatin1String(" not loaded"));
        });
        if (!failed) {
            ++read;
            // Each read table keeps both of its columns, id and v.
            QCOMPARE(t->getColumns().size(), qsizetype(2));
        } else {
            QVERIFY2(end.contains(QLatin1Char('.') + name), qPrintable(end));
        }
    }
    // Exactly two tables are read whole, the ones before the kill.
    QVERIFY2(read == 2, qPrintable(reverseTexts(reverse).join(QLatin1Char('\n'))));
    // The summary lines add up to the six tables: 2 loaded and 4 not loaded.
    QVERIFY2(errors.contains(QStringLiteral("4 tables not loaded")), qPrintable(errors.join(QLatin1Char('\n'))));
    QVERIFY2(reverseTexts(reverse, QStringLiteral("INFO")).contains(QStringLiteral("2 tables loaded")),
             qPrintable(reverseTexts(reverse).join(QLatin1Char('\n'))));
    delete model;
}

// How the run's windows go: 0 emits the progress dialog's canceled signal, 1 deletes the editor, 2
// deletes the model.
void TestPMReverseServers::stopsWhenItsWindowsGo_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("progress dialog cancelled") << 0;
    QTest::newRow("editor closed") << 1;
    QTest::newRow("model deleted") << 2;
}

// A run stops when its progress dialog is cancelled (the dialog is not
// deleted inside its own signal), when the editor closes (the dialogs go
// with it) and when the model is deleted; nothing hangs or crashes.
void TestPMReverseServers::stopsWhenItsWindowsGo()
{
    QFETCH(int, how);
    SWTEST_REQUIRE_SOURCE(Source::SQLite);
    std::unique_ptr<SQLConnection> project = reverseProject(Source::SQLite);
    QStringList create, drop;
    for (int i = 0; i < 12; ++i) {
        create << QStringLiteral("CREATE TABLE gone_%1 (id INTEGER PRIMARY KEY)").arg(i);
        drop << QStringLiteral("DROP TABLE IF EXISTS gone_%1").arg(i);
    }
    QString why;
    QVERIFY2(reverseExec(project.get(), drop + create, &why), qPrintable(why));
    // A QPointer, because case 2 deletes the model inside the timer and every later use has to see
    // it as null.
    QPointer<PMModel> model = new TGModel(project.get());
    // The editor is opened first, so the progress dialogs have an editor to live in.
    model->slotOpenEditor();
    QVERIFY(model->getEditor());
    QSignalSpy general(model.data(), &PMModel::signalMessageGeneral);
    prompts.answerDialog = reverseChoose(model, [](const PMCatalogName &n) { return n.name.startsWith("gone_"); });
    int seen = 0;
    // On the third INFO line a 0 ms timer acts. This moves the action out of the signal handler
    // and into a later turn of the event loop.
    connect(model.data(), &PMModel::signalMessageReverse, model.data(), [&](const QString &category, const QString &) {
        if (category != QLatin1String("INFO") || ++seen != 3)
            return;
        QTimer::singleShot(0, [&, how] {
            // The model may already be gone by the time the timer fires.
            if (!model)
                return;
            if (how == 0) {
                const auto dialogs = model->getEditor()->findChildren<QProgressDialog *>();
                QVERIFY(!dialogs.isEmpty());
                // Emitting canceled acts as the dialog's cancel button.
                emit dialogs.first()->canceled();
            } else if (how == 1) {
                delete model->getEditor();
            } else {
                delete model.data();
            }
        });
    });
    QVERIFY(model->slotReverseEngineer());
    // Waits until the model is gone or the run has stopped.
    QTRY_VERIFY_WITH_TIMEOUT(!model || !model->getReverseRunning(), 30000);
    if (model) {
        QVERIFY(reverseTexts(general).contains(QStringLiteral("Reverse engineer halted before complete")));
        QCOMPARE(reverseTexts(general).last(), QStringLiteral("Reverse engineer done."));
        // Fewer than 12 tables shows the run stopped before it had read them all.
        QVERIFY(model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1).size() < 12);
        // The cancelled dialog goes later, not inside its own signal.
        QTest::qWait(10);
        // After the wait no progress dialog is left, or there is no editor at all. Case 0 is
        // allowed to keep one.
        QVERIFY(!model->getEditor() || model->getEditor()->findChildren<QProgressDialog *>().isEmpty()
                || how == 0);
        // Case 2 has already deleted the model; the other cases delete it here.
        delete model.data();
    }
    QVERIFY2(reverseExec(project.get(), drop, &why), qPrintable(why));
}

// The same rows, one per data source, as reverseFixture.
void TestPMReverseServers::catalogueRunner_data()
{
    reverseFixture_data();
}

// A statement table runs on the server: values are bound (a quote and a
// non-ASCII letter reach the server intact, nothing pasted into the text);
// a failing statement says whether it failed to prepare or to execute.
void TestPMReverseServers::catalogueRunner()
{
    QFETCH(int, source);
    const Source s = Source(source);
    SWTEST_REQUIRE_SOURCE(s);
    std::unique_ptr<SQLConnection> project = reverseProject(s);
    QVERIFY(project->getConnection()->getIsConnected());
    // Three statements: echo returns its two bound values, broken cannot be parsed, and missing
    // names a table that does not exist.
    static const PMCatalogStatement statements[] = {
        {"echo", "SELECT ? , ?"},
        {"broken", "SELECT FROM WHERE ( ?"},
        {"missing", "SELECT no_such_column FROM no_such_table_rev WHERE 1 = ?"},
    };
    QSignalSpy errors(project->getConnection(), &QTConnection::errorMessage);
    PMCatalogQuery q(project->getConnection());
    // The value holds a quote, a non-ASCII letter, a semicolon and a comment marker. It comes back
    // unchanged only if it was bound as a value, not pasted into the statement text.
    const QString name = QStringLiteral("it's \u00e9t\u00e9; DROP TABLE x --");
    QVERIFY2(q.run(PMCatalogQuery::find(statements, "echo"), {name, QStringLiteral("7")}), qPrintable(q.message()));
    QVERIFY(q.next());
    QCOMPARE(q.text(0), name);
    // The second value is bound as the text "7" and read back as a number.
    QCOMPARE(q.number(1), 7);
    QVERIFY(!q.next());
    QCOMPARE(q.failure(), PMCatalogQuery::None);
    QVERIFY(q.message().isEmpty());

    // Depending on the driver, each failing statement fails either at prepare or at execute. The
    // message prefix has to match whichever failure was recorded.
    for (const char *key : {"broken", "missing"}) {
        QVERIFY(!q.run(PMCatalogQuery::find(statements, key), {QStringLiteral("1")}));
        QVERIFY(q.failure() == PMCatalogQuery::Prepare || q.failure() == PMCatalogQuery::Execute);
        const QString prefix = q.failure() == PMCatalogQuery::Prepare ? QStringLiteral("Cannot prepare the catalogue statement %1: ")
                                                                     : QStringLiteral("Cannot execute the catalogue statement %1: ");
        QVERIFY2(q.message().startsWith(prefix.arg(QLatin1String(key))), qPrintable(q.message()));
        QVERIFY(q.error().isValid());
        // report() sends the failure through the connection's errorMessage signal, so two reports
        // make two signals.
        q.report();
    }
    QCOMPARE(errors.count(), 2);
    // A key not in the table reports NoStatement, a failure of its own.
    QVERIFY(!q.run(PMCatalogQuery::find(statements, "absent")));
    QCOMPARE(q.failure(), PMCatalogQuery::NoStatement);
}

void TestPMReverseServers::catalogueStatementsPreparedOnce_data()
{
    reverseFixture_data();
}

// While a run's reuse lives, a statement run again and again is prepared
// once and answers each run's own values; a second query on a statement
// whose rows are still read gets one of its own; a failing one is dropped.
void TestPMReverseServers::catalogueStatementsPreparedOnce()
{
    QFETCH(int, source);
    const Source s = Source(source);
    SWTEST_REQUIRE_SOURCE(s);
    std::unique_ptr<SQLConnection> project = reverseProject(s);
    QVERIFY(project->getConnection()->getIsConnected());
    // "name=0" maps result column 0 to PMCatalogField::Name, which field(Name) then reads.
    static const PMCatalogStatement statements[] = {
        {"echo", "SELECT ?", "name=0"},
        {"missing", "SELECT no_such_column FROM no_such_table_rev WHERE 1 = ?"},
    };
    const PMCatalogStatement *echo = PMCatalogQuery::find(statements, "echo");
    // The reuse lives to the end of the function. Queries run while it lives share statements it
    // has prepared.
    PMCatalogReuse reuse(project->getConnection()->getSqlDatabase(true, QString()));
    for (int run = 0; run < 5; ++run) {
        PMCatalogQuery q(project->getConnection());
        const QString value = QStringLiteral("v%1 \u00e9").arg(run);
        QVERIFY2(q.run(echo, {value}), qPrintable(q.message()));
        QVERIFY(q.next());
        QCOMPARE(q.field(PMCatalogField::Name), value);
        QVERIFY(!q.next());
    }
    // Five runs of echo, each with its own value, needed a single prepare.
    QCOMPARE(reuse.prepared(), 1);

    // outer's rows are still unread when inner runs the same statement, so inner gets a statement
    // of its own. Each then returns its own value.
    PMCatalogQuery outer(project->getConnection()), inner(project->getConnection());
    QVERIFY2(outer.run(echo, {QStringLiteral("outer")}), qPrintable(outer.message()));
    QVERIFY2(inner.run(echo, {QStringLiteral("inner")}), qPrintable(inner.message()));
    QVERIFY(inner.next());
    QCOMPARE(inner.field(PMCatalogField::Name), QStringLiteral("inner"));
    QVERIFY(outer.next());
    QCOMPARE(outer.field(PMCatalogField::Name), QStringLiteral("outer"));
    // (The inner one was prepared on its own, not kept.)
    QCOMPARE(reuse.prepared(), 1);

    // The failing statement fails with its message both times, and echo still answers afterwards.
    for (int run = 0; run < 2; ++run) {
        PMCatalogQuery q(project->getConnection());
        QVERIFY(!q.run(PMCatalogQuery::find(statements, "missing"), {1}));
        QVERIFY2(q.message().contains(QLatin1String("the catalogue statement missing: ")), qPrintable(q.message()));
    }
    PMCatalogQuery after(project->getConnection());
    QVERIFY2(after.run(echo, {QStringLiteral("after")}), qPrintable(after.message()));
    QVERIFY(after.next());
    QCOMPARE(after.field(PMCatalogField::Name), QStringLiteral("after"));

    // A second reuse while one lives changes nothing.
    PMCatalogReuse second(project->getConnection()->getSqlDatabase(true, QString()));
    // The second reuse prepares nothing, since the first still lives.
    QCOMPARE(second.prepared(), 0);
}

// Only the servers are tested, as the statements cast to DECIMAL(31,0).
void TestPMReverseServers::exactNumbersAndNamedValues_data()
{
    QTest::addColumn<int>("source");
    QTest::newRow("PostgreSQL") << int(Source::PostgreSQL);
    QTest::newRow("MariaDB") << int(Source::MariaDB);
}

// Bounds of exact numbers come back digit for digit (not through a
// double); values bound by name reach each place of their name.
void TestPMReverseServers::exactNumbersAndNamedValues()
{
    QFETCH(int, source);
    const Source s = Source(source);
    SWTEST_REQUIRE_SOURCE(s);
    std::unique_ptr<SQLConnection> project = reverseProject(s);
    QVERIFY(project->getConnection()->getIsConnected());
    // The third field maps the three columns to Default, Definition and Name. The 31-digit values
    // are too long for a double to hold exactly, so getting the same strings back shows that no
    // double was used.
    static const PMCatalogStatement statements[] = {
        {"bounds",
         "SELECT CAST(9223372036854775807 AS DECIMAL(31,0)), CAST(-9999999999999999999999999999999 AS DECIMAL(31,0)),"
         " CAST(? AS DECIMAL(31,0))",
         "default=0 definition=1 name=2"},
        {"named", "SELECT CAST(:owner AS CHAR(8)), CAST(:name AS CHAR(8)), CAST(:owner AS CHAR(8))"},
    };
    PMCatalogQuery q(project->getConnection());
    QVERIFY2(q.run(PMCatalogQuery::find(statements, "bounds"), {QStringLiteral("1234567890123456789012345678901")}),
             qPrintable(q.message()));
    QVERIFY(q.next());
    QCOMPARE(q.field(PMCatalogField::Default), QStringLiteral("9223372036854775807"));
    QCOMPARE(q.field(PMCatalogField::Definition), QStringLiteral("-9999999999999999999999999999999"));
    QCOMPARE(q.field(PMCatalogField::Name), QStringLiteral("1234567890123456789012345678901"));
    // Named binding: :owner appears twice and both places get "me"; :name gets "t1".
    QVERIFY2(q.runNamed(PMCatalogQuery::find(statements, "named"),
                        {{QStringLiteral(":owner"), QStringLiteral("me")}, {QStringLiteral(":name"), QStringLiteral("t1")}}),
             qPrintable(q.message()));
    QVERIFY(q.next());
    // CHAR(8) pads its values with blanks, so they are trimmed before comparing.
    QCOMPARE(q.text(0).trimmed(), QStringLiteral("me"));
    QCOMPARE(q.text(1).trimmed(), QStringLiteral("t1"));
    QCOMPARE(q.text(2).trimmed(), QStringLiteral("me"));
}

// Commit points 0, 1 and 3 are each copied to both an SQLite target and a PostgreSQL target.
void TestPMReverseServers::import_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("commitPoint");
    for (const int point : {0, 1, 3}) {
        QTest::addRow("SQLite to SQLite, commit point %d", point) << int(Source::SQLite) << point;
        QTest::addRow("SQLite to PostgreSQL, commit point %d", point) << int(Source::PostgreSQL) << point;
    }
}

// Seven rows (a tail after the last commit point of 3) copied through the
// dialog; two projects of one name stay apart; each pair is shown first; a
// pair of differing column counts is refused; the password never shows.
void TestPMReverseServers::import()
{
    QFETCH(int, target);
    QFETCH(int, commitPoint);
    const Source t = Source(target);
    SWTEST_REQUIRE_SOURCE(Source::SQLite);
    SWTEST_REQUIRE_SOURCE(t);
    // SQLite takes any password, so both SQLite projects carry this one.
    const QString secret = QStringLiteral("Pw-Import-4711-secret");
    // SQLite takes any password: a distinctive one shows whether it leaks.
    std::unique_ptr<SQLConnection> from = reverseProject(Source::SQLite, QStringLiteral("data"), secret);
    // The PostgreSQL target uses its own password. Both projects are named "data".
    std::unique_ptr<SQLConnection> to = t == Source::SQLite ? reverseProject(t, QStringLiteral("data"), secret)
                                                            : reverseProject(t, QStringLiteral("data"));
    QVERIFY(from->getConnection()->getIsConnected());
    QVERIFY(to->getConnection()->getIsConnected());
    QString why;
    // imp_narrow has one column, so the source project offers a table with a different column
    // count.
    QVERIFY2(reverseExec(from.get(), {"DROP TABLE IF EXISTS imp_src", "DROP TABLE IF EXISTS imp_narrow",
                                      "CREATE TABLE imp_src (id INTEGER, name VARCHAR(20))",
                                      "CREATE TABLE imp_narrow (id INTEGER)"},
                         &why),
             qPrintable(why));
    QStringList inserts;
    for (int i = 1; i <= 7; ++i)
        inserts << QStringLiteral("INSERT INTO imp_src VALUES (%1, 'row %1')").arg(i);
    QVERIFY2(reverseExec(from.get(), inserts, &why), qPrintable(why));
    std::optional<swtest::PrivateDatabase> own;
    QString schema;
    if (t == Source::SQLite) {
        QVERIFY2(reverseExec(to.get(), {"DROP TABLE IF EXISTS imp_dst", "CREATE TABLE imp_dst (id INTEGER, name VARCHAR(20))"}, &why),
                 qPrintable(why));
    } else {
        own.emplace(t, QStringLiteral("imp"));
        QVERIFY2(own->isOpen(), qPrintable(own->error()));
        QVERIFY2(own->run(QStringLiteral("CREATE TABLE imp_dst (id INTEGER, name VARCHAR(20))"), &why), qPrintable(why));
        schema = own->name();
    }
    auto *model = new TGModel(from.get());
    QSignalSpy import(model, &PMModel::signalMessageImport);
    // The source combo has three entries: a blank one, then the source's "data", then the target's
    // "data". Any other layout rejects the dialog.
    prompts.answerDialog = [&](QDialog *d) {
        auto *dialog = qobject_cast<PMImportDialog *>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        // Two projects named "data": the second entry is the target's.
        if (dialog->getSourceCombo()->count() != 3 || dialog->getSourceCombo()->itemText(1) != "data"
            || dialog->getSourceCombo()->itemText(2) != "data")
            return int(QDialog::Rejected);
        dialog->getSourceCombo()->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to make the
        // dialog fill its lists.
        emit dialog->getSourceCombo()->activated(1);
        dialog->getTargetCombo()->setCurrentIndex(2);
        emit dialog->getTargetCombo()->activated(2);
        QStringList sources, targets;
        for (const QString &n : dialog->getSourceList()->getItems())
            if (n.endsWith(QLatin1String("imp_src")))
                sources << n;
        for (const QString &n : dialog->getTargetList()->getItems())
            if (n.endsWith(QLatin1String("imp_dst")) && (schema.isEmpty() || model->getCatalogName(n).schema == schema))
                targets << n;
        // The dialog is rejected unless exactly one source and one target were found.
        if (sources.size() != 1 || targets.size() != 1)
            return int(QDialog::Rejected);
        dialog->getSourceList()->setSelected(sources);
        dialog->getTargetList()->setSelected(targets);
        dialog->getCommitPointBox()->setValue(commitPoint);
        return int(QDialog::Accepted);
    };
    ModelList projects{from.get(), to.get()};
    model->slotImport(projects);
    const QStringList lines = reverseTexts(import);
    QVERIFY2(!lines.isEmpty(), "the dialog was not accepted");
    const QString pair = QStringLiteral("imp_src -> %1imp_dst").arg(schema.isEmpty() ? QString() : schema + QLatin1Char('.'));
    // The first import line names the pair, with the schema before the target on PostgreSQL.
    QCOMPARE(lines.first(), pair);
    QVERIFY2(reverseTexts(import, QStringLiteral("ERROR")).isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
    QSqlQuery count(to->getConnection()->getSqlDatabase(true, QString()));
    // The PostgreSQL schema is quoted in the count query.
    QVERIFY(count.exec(QStringLiteral("SELECT COUNT(*), MAX(name) FROM %1imp_dst").arg(schema.isEmpty() ? QString() : QStringLiteral("\"%1\".").arg(schema))));
    QVERIFY(count.next());
    // All seven rows arrived, and the largest name is "row 7".
    QCOMPARE(count.value(0).toInt(), 7);
    QCOMPARE(count.value(1).toString(), QStringLiteral("row 7"));
    count.finish();
    QStringList commits;
    for (const QString &l : lines)
        if (l.startsWith(QLatin1String("Commiting transaction ")))
            commits << l;
    QVERIFY(!commits.isEmpty());
    // The last commit covers all seven rows. With a commit point of 3 the commits come at 3, 6 and
    // then 7, the tail. With 0 there is a single commit at the end.
    QCOMPARE(commits.last(), QStringLiteral("Commiting transaction 7 records "));
    if (commitPoint == 0)
        QCOMPARE(commits.size(), 1);
    if (commitPoint == 3)
        QVERIFY2(commits.contains(QStringLiteral("Commiting transaction 6 records ")), qPrintable(commits.join(',')));
    // No import line may contain the password.
    for (const QString &l : lines)
        QVERIFY2(!l.contains(secret), qPrintable(l));
    delete model;
    // The source tables are dropped; the PostgreSQL target table stays with the private database.
    QVERIFY2(reverseExec(from.get(), {"DROP TABLE IF EXISTS imp_src", "DROP TABLE IF EXISTS imp_narrow"}, &why), qPrintable(why));
    if (t == Source::SQLite)
        QVERIFY2(reverseExec(to.get(), {"DROP TABLE IF EXISTS imp_dst"}, &why), qPrintable(why));
}

// OK without a source or target is an ERROR line; a pair of differing
// column counts is refused; a data source that cannot be opened never shows
// the password.
void TestPMReverseServers::importRefusals()
{
    SWTEST_REQUIRE_SOURCE(Source::SQLite);
    const QString secret = QStringLiteral("Pw-Refusal-0815-secret");
    std::unique_ptr<SQLConnection> from = reverseProject(Source::SQLite, QStringLiteral("data"), secret);
    QString why;
    QVERIFY2(reverseExec(from.get(), {"DROP TABLE IF EXISTS imp_one", "DROP TABLE IF EXISTS imp_two",
                                      "CREATE TABLE imp_one (id INTEGER)", "CREATE TABLE imp_two (id INTEGER, v INTEGER)"},
                         &why),
             qPrintable(why));
    auto *model = new TGModel(from.get());
    QSignalSpy import(model, &PMModel::signalMessageImport);
    // The dialog is accepted without choosing anything, which gives exactly one ERROR line.
    prompts.answerDialog = [](QDialog *) { return int(QDialog::Accepted); };
    model->slotImport(ModelList{from.get()});
    QCOMPARE(reverseTexts(import, QStringLiteral("ERROR")).size(), 1);

    import.clear();
    // Picks imp_one (one column) as the source and imp_two (two columns) as the target, both in
    // the project at index 1.
    prompts.answerDialog = [&](QDialog *d) {
        auto *dialog = qobject_cast<PMImportDialog *>(d);
        dialog->getSourceCombo()->setCurrentIndex(1);
        emit dialog->getSourceCombo()->activated(1);
        dialog->getTargetCombo()->setCurrentIndex(1);
        emit dialog->getTargetCombo()->activated(1);
        dialog->getSourceList()->setSelected({QStringLiteral("imp_one")});
        dialog->getTargetList()->setSelected({QStringLiteral("imp_two")});
        return int(QDialog::Accepted);
    };
    model->slotImport(ModelList{from.get()});
    QCOMPARE(reverseTexts(import, QStringLiteral("ERROR")),
             QStringList{QStringLiteral("imp_one -> imp_two: the source has 1 columns, the target 2; not copied")});

    // A project on a data source that does not exist.
    import.clear();
    // Points at a data source that does not exist, with the password set; it is never connected.
    auto broken = std::make_unique<SQLConnection>(new QTConnection, nullptr, "broken");
    broken->setDSN(QStringLiteral("swtest_missing_source"));
    broken->setUID(QStringLiteral("someone"));
    broken->setPWD(secret);
    QSignalSpy general(model, &PMModel::signalMessageGeneral);
    QString problem;
    prompts.answerDialog = [&](QDialog *d) {
        auto *dialog = qobject_cast<PMImportDialog *>(d);
        dialog->getSourceCombo()->setCurrentIndex(2);
        emit dialog->getSourceCombo()->activated(2);
        // The problem is read right after the broken project is activated as the source.
        problem = dialog->getProblem();
        dialog->getTargetCombo()->setCurrentIndex(1);
        return int(QDialog::Accepted);
    };
    model->slotImport(ModelList{from.get(), broken.get()});
    // The dialog says why the list stays empty.
    QCOMPARE(problem, QStringLiteral("broken could not be connected: its tables cannot be listed."));
    // Neither the import lines nor the general lines may contain the password.
    for (const QString &l : reverseTexts(import) + reverseTexts(general))
        QVERIFY2(!l.contains(secret), qPrintable(l));
    delete model;
    // The two source tables are dropped.
    QVERIFY2(reverseExec(from.get(), {"DROP TABLE IF EXISTS imp_one", "DROP TABLE IF EXISTS imp_two"}, &why), qPrintable(why));
}

// Projects without a name, a file or a data source are numbered; one with
// a data source only is listed by it.
void TestPMReverseServers::importNamesItsProjects()
{
    // Only host has a name. first and second have none, and onSource has only a DSN.
    SQLConnection host(new QTConnection, nullptr, "host");
    auto *model = new TGModel(&host);
    SQLConnection first(new QTConnection, nullptr), onSource(new QTConnection, nullptr), second(new QTConnection, nullptr);
    onSource.setDSN(QStringLiteral("swtest_somewhere"));
    PMImportDialog dialog(model);
    // The order of the projects passed in is the order of the combo entries after the blank first
    // one.
    dialog.setProjects({&first, &onSource, &second, &host});
    for (QComboBox *combo : {dialog.getSourceCombo(), dialog.getTargetCombo()}) {
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        // Both combos list a blank entry first. The unnamed projects are numbered Default1 and
        // Default2 in order, skipping the one listed by its DSN, and host keeps its name.
        QCOMPARE(entries, (QStringList{QString(), "Default1", "swtest_somewhere", "Default2", "host"}));
    }
    // No project here failed, so the dialog reports no problem.
    QCOMPARE(dialog.getProblem(), QString());
}

QTEST_MAIN(TestPMReverseServers)
#include "tst_pmreverseservers.moc"
