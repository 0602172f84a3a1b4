// Reverse engineering of SQLBase databases into SQLBase models. No SQLBase
// server runs here: the readers run on the scripted SQL driver (what only
// SQLBase takes, the catalogue's rows as SQLBase gives them, and every
// kind of failure), and on a mimic of the catalogue on SQLite through its
// ODBC driver (SBCatalogMimic.h): every statement SQLite takes prepares
// and runs there, and a small database is read into a fresh model whose
// script is compared with its expected text.
#include "CatalogConnections.h"
#include "DialectKit.h"
#include "DocTestKit.h"
#include "ExpectedText.h"
#include "SBCatalogMimic.h"
#include "ScriptedSqlDriver.h"
#include "ServerScript.h"

#include "../SBCatalog.h"

#include "Logger.h"
#include "MVCContainer.h"
#include "PLWTabDialog.h"
#include "PMColumn.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMStoredCode.h"
#include "PMTableBase.h"
#include "PMView.h"
#include "QTConnection.h"

#include <QApplication>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using swtest::Source;

namespace {

// A connection on the scripted driver, open.
class ScriptedConnection : public swtest::ScriptedConnection
{
public:
    ScriptedConnection() : swtest::ScriptedConnection(QStringLiteral("SQLBase")) {}
};

// A connection to the test's SQLite file with the catalogue mimic attached.
class MimicConnection : public swtest::OdbcConnection
{
public:
    MimicConnection() : swtest::OdbcConnection(swtest::dsn(Source::SQLite), QString(), QString(), QStringLiteral("SQLite")) {}
    // Runs the statements; the first that fails and why, else empty.
    QString run(const QStringList &statements)
    {
        for (const QString &statement : statements) {
            QSqlQuery q(getSqlDatabase(true, QString()));
            if (!q.exec(statement))
                return statement + QStringLiteral(": ") + q.lastError().text();
        }
        return QString();
    }
};

struct ReferencesAccess : PMModel {
    using PMModel::doLoadReferences;
};

QString text(const char *key) { return QString::fromUtf8(sbcatalog::statement(key)->text); }

QVariantList values(std::initializer_list<const char *> texts)
{
    QVariantList out;
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// The create dialog answered with OK.
struct CreateDialogOk {
    swtest::ScriptedPrompts prompts;
    CreateDialogOk()
    {
        prompts.answerDialog = [](QDialog *d) { return int(qobject_cast<PLWTabDialog *>(d) ? QDialog::Accepted : QDialog::Rejected); };
    }
};

QString typeLines(PMTableBase *t)
{
    QStringList out;
    for (PMColumn *c : t->getColumns())
        out << c->getSQLCreate(false);
    return out.join(QLatin1Char('|'));
}

} // namespace

class TestSBReverse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { swtest::failOnConnectWarnings(); }
    void nameLists();
    void nameListFailures();
    void tableColumnsAndIndexes();
    void tableNameOfAnotherForm();
    void foreignKeysKeepTheirOwnRules();
    void foreignKeyFailures();
    void views();
    void storedCode();
    void storedCodeFailures();
    void everyStatementOnTheMimic_data();
    void everyStatementOnTheMimic();
    void mimicIntoAFreshModel();

private:
    PMModel *model();
    MVCContainer workspace{nullptr};
};

void TestSBReverse::initTestCase()
{
    swtest::isolateSettings();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("SB"));
}

PMModel *TestSBReverse::model()
{
    PMModel *m = swtest::newModel(QStringLiteral("SB"), &workspace);
    if (m)
        m->setName(QStringLiteral("shop"));
    return m;
}

// Rows with an empty creator or name are left out; the trigger list takes
// its one column as it comes; an empty catalogue lists nothing, quietly.
void TestSBReverse::nameLists()
{
    swtest::SqlScript script;
    script.expect(text("tableNames"), {}, {"creator", "name"},
                  {{"SHOP", "ORDERS"}, {"", "ORPHAN"}, {"SHOP", ""}, {"SYSADM", "SYSTABLES"}});
    script.expect(text("viewNames"), {}, {"creator", "name"});
    script.expect(text("procedureNames"), {}, {"creator", "name"}, {{"SHOP", "PURGE"}});
    script.expect(text("triggerNames"), {}, {"name"}, {{"SHOP.TR1"}, {""}, {"SHOP.TR2"}});
    ScriptedConnection connection;
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    std::unique_ptr<PMModel> m(model());
    QCOMPARE(m->getTableNames(&connection), (QStringList{"SHOP.ORDERS", "SYSADM.SYSTABLES"}));
    QCOMPARE(m->getViewNames(&connection), QStringList());
    QCOMPARE(m->getProcedureNames(&connection), QStringList{"SHOP.PURGE"});
    QCOMPARE(m->getTriggerNames(&connection), (QStringList{"SHOP.TR1", "SHOP.TR2"}));
    QCOMPARE(errors.size(), 0);
    SWTEST_SCRIPT_DONE(script);
}

// A list whose statement fails is empty, and the failure reported.
void TestSBReverse::nameListFailures()
{
    swtest::SqlScript script;
    script.expectPrepareFailure(text("tableNames"), QStringLiteral("no such table"));
    script.expectExecuteFailure(text("triggerNames"), {}, QStringLiteral("no privilege"));
    ScriptedConnection connection;
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    std::unique_ptr<PMModel> m(model());
    QCOMPARE(m->getTableNames(&connection), QStringList());
    QCOMPARE(m->getTriggerNames(&connection), QStringList());
    QCOMPARE(errors.size(), 2);
    QVERIFY(connection.lastError.text().contains(QLatin1String("no privilege")));
    SWTEST_SCRIPT_DONE(script);
}

// Columns (nulls y in any case optional, a decimal's length its precision,
// comments and labels as they come) and indexes (grouped by name, unique
// by U, order by A, percent free).
void TestSBReverse::tableColumnsAndIndexes()
{
    swtest::SqlScript script;
    script.expect(text("columns"), values({"SHOP", "ORDERS"}),
                  {"name", "coltype", "length", "scale", "nulls", "remarks", "label"},
                  {{" ID ", "INTEGER", "4", "0", "N", "", ""},
                   {"CUST_ID", "INTEGER ", "4", "0", "y", "", ""},
                   {"TOTAL", "DECIMAL", "10", "2", "N", "it's the sum", "Total"},
                   {"NOTE", "VARCHAR", "40", "0", "Y", "", ""},
                   {"SEEN", "TIMESTMP", "26", "0", "N", "", ""}});
    script.expect(text("indexes"), values({"SHOP", "ORDERS"}), {"index", "uniquerule", "percentfree", "colname", "ordering"},
                  {{"SHOP.I1", "U", "20", "CUST_ID", "D"},
                   {"SHOP.I1", "U", "20", "ID", "a"},
                   {"SHOP.I2", "D", "", "TOTAL", "A"}});
    ScriptedConnection connection;
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = m->getNewTable(QPoint(0, 0));
    t->setName(QStringLiteral("SHOP.ORDERS"));
    QVERIFY(t->doLoadColumns(&connection, QString(), QStringLiteral("SHOP"), QStringLiteral("ORDERS")));
    QVERIFY(t->doLoadIndexs(&connection, QString(), QStringLiteral("SHOP"), QStringLiteral("ORDERS")));
    SWTEST_SCRIPT_DONE(script);
    QCOMPARE(typeLines(t), QStringLiteral("ID INTEGER NOT NULL |CUST_ID INTEGER|TOTAL DECIMAL(10,2) NOT NULL |NOTE VARCHAR(40)"
                                          "|SEEN TIMESTAMP NOT NULL "));
    QCOMPARE(t->getColumn(QStringLiteral("TOTAL"))->getComment(), QStringLiteral("it's the sum"));
    QCOMPARE(t->getColumn(QStringLiteral("TOTAL"))->property("Label").toString(), QStringLiteral("Total"));
    const QList<PMIndex *> indexes = t->getIndexes();
    QCOMPARE(indexes.size(), 2);
    QCOMPARE(indexes.at(0)->getSQLCreate(false),
             QStringLiteral("CREATE UNIQUE INDEX SHOP.I1 ON SHOP.ORDERS\n(\n  CUST_ID DESC,\n  ID ASC\n) PCTFREE 20;\n"));
    QCOMPARE(indexes.at(1)->getSQLCreate(false), QStringLiteral("CREATE INDEX SHOP.I2 ON SHOP.ORDERS\n(\n  TOTAL ASC\n);\n"));
    QCOMPARE(t->getSQLCreate(false).count(QLatin1String("LABEL ON COLUMN SHOP.ORDERS.TOTAL IS 'Total';\n")), 1);
    QCOMPARE(t->getSQLCreate(false).count(QLatin1String("COMMENT ON COLUMN SHOP.ORDERS.TOTAL IS 'it''s the sum';\n")), 1);
}

// A name without its creator: the library's loader runs (and fails on the
// scripted driver's missing ODBC catalogue), then the warning and false.
void TestSBReverse::tableNameOfAnotherForm()
{
    swtest::SqlScript script;
    script.expect(text("columns"), values({"", "ORDERS"}), {"name", "coltype", "length", "scale", "nulls", "remarks", "label"});
    script.expect(text("indexes"), values({"", "ORDERS"}), {"index", "uniquerule", "percentfree", "colname", "ordering"});
    ScriptedConnection connection;
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = m->getNewTable(QPoint(0, 0));
    const unsigned warnings = m->log()->warningsLogged();
    QVERIFY(!t->doLoad(&connection, QStringLiteral("ORDERS")));
    QVERIFY(m->log()->warningsLogged() > warnings);
    QCOMPARE(t->getName(), QStringLiteral("ORDERS"));
    SWTEST_SCRIPT_DONE(script);
}

// Foreign keys between the same tables: each rule is read for its own
// constraint, once per key, however many columns it has (a code other
// than R, C or N sets none); a key whose parent is not in the model makes
// no reference; a table named without its creator costs a warning and
// makes the result false.
void TestSBReverse::foreignKeysKeepTheirOwnRules()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *orders = swtest::addTable(m.get(), QStringLiteral("S.ORDERS"), {"A INTEGER", "B INTEGER", "C INTEGER"});
    PMTableNormal *customers = swtest::addTable(m.get(), QStringLiteral("S.CUSTOMERS"), {"X INTEGER", "Y INTEGER"});
    swtest::addTable(m.get(), QStringLiteral("LOOSE"), {"A INTEGER"});
    Q_UNUSED(customers);
    swtest::SqlScript script;
    script.expect(text("foreignKeys"), values({"S", "ORDERS"}),
                  {"constraint", "refscolumn", "refdtbcreator", "refdtbname", "refdcolumn"},
                  {{"FK_AB", "A", "S ", " CUSTOMERS", "X"},
                   {"FK_AB", "B", "S", "CUSTOMERS", "Y"},
                   {"FK_C", "C", "S", "CUSTOMERS", "X"},
                   {"FK_X", "A", "S", "CUSTOMERS", "Y"},
                   {"FK_GONE", "C", "S", "ELSEWHERE", "X"}});
    script.expect(text("deleteRule"), values({"S", "ORDERS", "S", "CUSTOMERS", "FK_AB"}), {"deleterule"}, {{"C"}, {"C"}});
    script.expect(text("deleteRule"), values({"S", "ORDERS", "S", "CUSTOMERS", "FK_C"}), {"deleterule"}, {{"N"}});
    script.expect(text("deleteRule"), values({"S", "ORDERS", "S", "CUSTOMERS", "FK_X"}), {"deleterule"}, {{"X"}});
    script.expect(text("deleteRule"), values({"S", "ORDERS", "S", "ELSEWHERE", "FK_GONE"}), {"deleterule"});
    ScriptedConnection connection;
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    const unsigned warnings = m->log()->warningsLogged();
    QVERIFY(!(m.get()->*(&ReferencesAccess::doLoadReferences))(&connection, {QStringLiteral("S.ORDERS"), QStringLiteral("LOOSE")}));
    SWTEST_SCRIPT_DONE(script);
    QCOMPARE(errors.size(), 0);
    QVERIFY(m->log()->warningsLogged() > warnings);
    const MVCModelList references = m->getModels(QString(), QString(), QStringLiteral("SBReference"), -1);
    QCOMPARE(references.size(), size_t(3));
    QHash<QString, PMKey *> keys;
    for (MVCModel *r : references)
        keys.insert(r->getName(), static_cast<PMReference *>(r)->getKey());
    QVERIFY(keys.value(QStringLiteral("FK_AB")) && keys.value(QStringLiteral("FK_C")));
    QCOMPARE(keys.value(QStringLiteral("FK_AB"))->getOnDelete(), QStringLiteral("CASCADE"));
    QCOMPARE(keys.value(QStringLiteral("FK_C"))->getOnDelete(), QStringLiteral("SET NULL"));
    QCOMPARE(keys.value(QStringLiteral("FK_AB"))->getSQLCreate(false),
             QStringLiteral("\nALTER TABLE S.ORDERS \nFOREIGN KEY FK_AB ( A,B )\n   REFERENCES S.CUSTOMERS\n    ON DELETE CASCADE;\n"));
    QCOMPARE(keys.value(QStringLiteral("FK_X"))->getOnDelete(), QString());
    QCOMPARE(orders->getKeys().size(), 3);
}

void TestSBReverse::foreignKeyFailures()
{
    std::unique_ptr<PMModel> m(model());
    swtest::addTable(m.get(), QStringLiteral("S.ORDERS"), {"A INTEGER"});
    swtest::addTable(m.get(), QStringLiteral("S.CUSTOMERS"), {"X INTEGER"});
    swtest::SqlScript script;
    script.expect(text("foreignKeys"), values({"S", "CUSTOMERS"}),
                  {"constraint", "refscolumn", "refdtbcreator", "refdtbname", "refdcolumn"});
    script.expectExecuteFailure(text("foreignKeys"), values({"S", "ORDERS"}), QStringLiteral("no table SYSFKCONSTRAINTS"));
    ScriptedConnection connection;
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    QVERIFY(!(m.get()->*(&ReferencesAccess::doLoadReferences))(&connection,
                                                               {QStringLiteral("S.CUSTOMERS"), QStringLiteral("S.ORDERS")}));
    SWTEST_SCRIPT_DONE(script);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(m->getModels(QString(), QString(), QStringLiteral("PMReference"), -1).size(), size_t(0));

    // A rule that cannot be read: the reference stays, the run says so.
    swtest::SqlScript rules;
    rules.expect(text("foreignKeys"), values({"S", "ORDERS"}),
                 {"constraint", "refscolumn", "refdtbcreator", "refdtbname", "refdcolumn"}, {{"FK", "A", "S", "CUSTOMERS", "X"}});
    rules.expectPrepareFailure(text("deleteRule"), QStringLiteral("no table systabconstraints"));
    ScriptedConnection second;
    QSignalSpy reported(&second, &QTConnection::errorMessage);
    QVERIFY(!(m.get()->*(&ReferencesAccess::doLoadReferences))(&second, {QStringLiteral("S.ORDERS")}));
    SWTEST_SCRIPT_DONE(rules);
    QCOMPARE(reported.size(), 1);
    QCOMPARE(m->getModels(QString(), QString(), QStringLiteral("PMReference"), -1).size(), size_t(1));
}

// A view's columns and its text rows (two alike kept), read into its
// definition; a text that cannot be read leaves the definition, named.
void TestSBReverse::views()
{
    swtest::SqlScript script;
    script.expect(text("viewColumns"), values({"S", "V"}), {"name"}, {{"A"}, {""}, {"B"}});
    script.expect(text("viewText"), values({"S", "V"}), {"text", "seqno"},
                  {{"select A, B from S.T", 1}, {"where A > 0", 2}, {"where A > 0", 3}});
    script.expect(text("viewColumns"), values({"S", "W"}), {"name"}, {{"A"}});
    script.expectExecuteFailure(text("viewText"), values({"S", "W"}), QStringLiteral("gone"));
    ScriptedConnection connection;
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    std::unique_ptr<PMModel> m(model());
    PMView *v = m->getNewView(QPoint(0, 0));
    QVERIFY(v->doLoad(&connection, QStringLiteral("S.V")));
    QCOMPARE(v->getName(), QStringLiteral("S.V"));
    QCOMPARE(v->getSQLCreate(false),
             QStringLiteral("CREATE VIEW S.V( A,\n B) AS select A,\n B \nfrom S.T \nwhere A > 0 \nwhere A > 0;\n"));
    PMView *w = m->getNewView(QPoint(0, 0));
    QVERIFY(!w->doLoad(&connection, QStringLiteral("S.W")));
    QCOMPARE(w->getName(), QStringLiteral("S.W"));
    QCOMPARE(w->getDef(), QString());
    QCOMPARE(errors.size(), 1);
    SWTEST_SCRIPT_DONE(script);
    // Another form: a warning, nothing run.
    PMView *x = m->getNewView(QPoint(0, 0));
    const unsigned warnings = m->log()->warningsLogged();
    QVERIFY(!x->doLoad(&connection, QStringLiteral("V")));
    QCOMPARE(m->log()->warningsLogged(), warnings + 1);
}

// The first text row is the definition; code missing from the catalogue
// is named and keeps its definition.
void TestSBReverse::storedCode()
{
    swtest::SqlScript script;
    script.expect(text("procedureText"), values({"S", "P"}), {"text"}, {{"PROCEDURE: P Actions"}, {"ignored"}});
    script.expect(text("triggerText"), values({"S", "G"}), {"text"}, {{"CREATE TRIGGER S.G AFTER DELETE ON S.T;"}});
    script.expect(text("triggerText"), values({"S", "MISSING"}), {"text"});
    ScriptedConnection connection;
    std::unique_ptr<PMModel> m(model());
    PMProcedure *p = m->getNewProcedure();
    QVERIFY(p->doLoad(&connection, QStringLiteral("S.P")));
    QCOMPARE(p->getName(), QStringLiteral("S.P"));
    QCOMPARE(p->getSQLCreate(false), QStringLiteral("\nSTORE S.P\nPROCEDURE: P Actions;\n"));
    PMTrigger *g = m->getNewTrigger();
    QVERIFY(g->doLoad(&connection, QStringLiteral("S.G")));
    QCOMPARE(g->getSQLCreate(false), QStringLiteral("CREATE TRIGGER S.G AFTER DELETE ON S.T;\n"));
    PMTrigger *missing = m->getNewTrigger();
    missing->setDef(QStringLiteral("kept"));
    QVERIFY(missing->doLoad(&connection, QStringLiteral("S.MISSING")));
    QCOMPARE(missing->getName(), QStringLiteral("S.MISSING"));
    QCOMPARE(missing->getDef(), QStringLiteral("kept"));
    SWTEST_SCRIPT_DONE(script);
}

void TestSBReverse::storedCodeFailures()
{
    swtest::SqlScript script;
    script.expectPrepareFailure(text("procedureText"), QStringLiteral("no table"));
    script.expectExecuteFailure(text("triggerText"), values({"S", "G"}), QStringLiteral("no privilege"));
    ScriptedConnection connection;
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    std::unique_ptr<PMModel> m(model());
    QVERIFY(!m->getNewProcedure()->doLoad(&connection, QStringLiteral("S.P")));
    QVERIFY(!m->getNewTrigger()->doLoad(&connection, QStringLiteral("S.G")));
    QCOMPARE(errors.size(), 2);
    const unsigned warnings = m->log()->warningsLogged();
    QVERIFY(!m->getNewTrigger()->doLoad(&connection, QStringLiteral("S.G.X")));
    QCOMPARE(m->log()->warningsLogged(), warnings + 1);
    SWTEST_SCRIPT_DONE(script);
}

void TestSBReverse::everyStatementOnTheMimic_data()
{
    QTest::addColumn<int>("row");
    std::size_t count = 0;
    const PMCatalogStatement *rows = sbcatalog::statements(&count);
    for (std::size_t i = 0; i < count; ++i)
        QTest::newRow(rows[i].key) << int(i);
}

// Each statement prepares and runs on the mimic (the names of its tables
// as the readers write them), its map within the answer's columns.
void TestSBReverse::everyStatementOnTheMimic()
{
    QFETCH(int, row);
    std::size_t count = 0;
    const PMCatalogStatement *statement = sbcatalog::statements(&count) + row;
    if (sbmimic::nativeOnly(statement->key))
        QSKIP("only SQLBase takes its bare constraint column: the scripted driver runs it");
    SWTEST_REQUIRE_SOURCE(Source::SQLite);
    MimicConnection connection;
    QVERIFY(connection.getIsConnected());
    QString why = connection.run(sbmimic::catalogue());
    QVERIFY2(why.isEmpty(), qPrintable(why));
    PMCatalogQuery q(&connection);
    QVariantList binds;
    for (const char *c = statement->text; *c; ++c)
        if (*c == '?')
            binds << QStringLiteral("X");
    QVERIFY2(q.run(statement, binds), qPrintable(q.message()));
    if (statement->columns)
        QVERIFY(q.columnMap().last() < q.columnCount());
}

// The mimic's database read into a fresh model as the driver of a run
// reads it: names, then each object, then the foreign keys (which the
// mimic cannot answer: reported, false); the script against its text.
void TestSBReverse::mimicIntoAFreshModel()
{
    SWTEST_REQUIRE_SOURCE(Source::SQLite);
    MimicConnection connection;
    QVERIFY(connection.getIsConnected());
    QString why = connection.run(sbmimic::catalogue() + sbmimic::shop());
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    std::unique_ptr<PMModel> m(model());
    const QStringList tables = m->getTableNames(&connection);
    QCOMPARE(tables, (QStringList{"SHOP.CUSTOMERS", "SHOP.ORDERS"}));
    QCOMPARE(m->getViewNames(&connection), QStringList{"SHOP.BIG_ORDERS"});
    QCOMPARE(m->getProcedureNames(&connection), QStringList{"SHOP.PURGE"});
    QCOMPARE(m->getTriggerNames(&connection), QStringList{"SHOP.TR_ORDERS"});
    QCOMPARE(errors.size(), 0);
    for (const QString &name : tables)
        QVERIFY2(m->getNewTable(QPoint(0, 0))->doLoad(&connection, name), qPrintable(name));
    QVERIFY(m->getNewView(QPoint(0, 0))->doLoad(&connection, QStringLiteral("SHOP.BIG_ORDERS")));
    QVERIFY(m->getNewProcedure()->doLoad(&connection, QStringLiteral("SHOP.PURGE")));
    QVERIFY(m->getNewTrigger()->doLoad(&connection, QStringLiteral("SHOP.TR_ORDERS")));
    QCOMPARE(errors.size(), 0);
    QVERIFY(!(m.get()->*(&ReferencesAccess::doLoadReferences))(&connection, tables));
    QVERIFY(errors.size() >= 1);
    CreateDialogOk ok;
    SWTEST_EXPECT_TEXT(QStringLiteral("sb_mimic_read"), m->getSQL());

    // A table without a primary key: nothing found is no failure.
    why = connection.run({QStringLiteral("CREATE TABLE NOTES (LINE VARCHAR(80))"),
                          QStringLiteral("INSERT INTO syssql.systables VALUES ('SHOP', 'NOTES', NULL)"),
                          QStringLiteral("INSERT INTO syssql.syscolumns VALUES"
                                         " ('SHOP', 'NOTES', 'LINE', 1, 'VARCHAR', 80, 0, 'Y', NULL, NULL)")});
    QVERIFY2(why.isEmpty(), qPrintable(why));
    std::unique_ptr<PMModel> notes(model());
    PMTableNormal *t = notes->getNewTable(QPoint(0, 0));
    QVERIFY(t->doLoad(&connection, QStringLiteral("SHOP.NOTES")));
    QCOMPARE(typeLines(t), QStringLiteral("LINE VARCHAR(80)"));
    QCOMPARE(t->getKeys().size(), 0);
    connection.run({QStringLiteral("DROP TABLE NOTES")});
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    swtest::keepOdbcDriversLoaded();
    TestSBReverse test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sqlbasereverse.moc"
