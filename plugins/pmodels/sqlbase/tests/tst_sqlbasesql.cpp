// The SQLBase model's texts: the dialect kit's suite (every case's script
// against expected/<case>.sql byte for byte, its file written, read and
// written again), and the texts of each kind of object where the texts
// alone show the rule: column lines, keys, indexes, domains, views, stored
// commands and triggers, names and literals, hand-written texts first.
#include "DialectSuite.h"
#include "DocTestKit.h"
#include "SBCases.h"

#include "MVCContainer.h"
#include "PMDomain.h"
#include "PMSqlNames.h"
#include "PMStoredCode.h"
#include "PMView.h"

#include <QApplication>
#include <QTest>

#include <memory>

// Each slot builds its own model named shop in the shared workspace and compares the texts its
// objects give with fixed strings; nothing is shared between slots but the workspace and the
// plug-in loaded once by initTestCase, which must run before any slot calls model().
class TestSBSql : public QObject
{
    Q_OBJECT

private slots:
    // Settings are isolated before the SB plug-in is loaded, so the plug-in reads no settings but
    // the test's own.
    void initTestCase();
    void init() { swtest::failOnConnectWarnings(); }
    void columnLines_data();
    void columnLines();
    void keys();
    void keyWithoutTable();
    void indexes();
    void tables();
    void domains();
    void views_data();
    void views();
    void storedCode_data();
    void storedCode();
    void names();
    void manualTextsFirst();

private:
    // Returns null if the SB model cannot be made; every caller takes ownership in a unique_ptr
    // and frees the model when its slot ends.
    PMModel *model();
    // Parent container of every model the slots make; it is built with no parent of its own.
    MVCContainer workspace{nullptr};
};

void TestSBSql::initTestCase()
{
    swtest::isolateSettings();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("SB"));
}

// The name is set only on a model that was made, so a failed plug-in load yields null rather than
// a crash here.
PMModel *TestSBSql::model()
{
    PMModel *m = swtest::newModel(QStringLiteral("SB"), &workspace);
    if (m)
        m->setName(QStringLiteral("shop"));
    return m;
}

// Rows give a column's typed form, its default and its expected line. A mandatory column's line
// ends in a blank ("C CHAR(4) NOT NULL "), so with a default the two texts meet in two blanks: "A
// INTEGER NOT NULL" plus default 0 gives "A INTEGER NOT NULL  WITH DEFAULT 0". The catalogue's
// short type names come out in full (TIMESTMP as TIMESTAMP, LONGVAR as LONG VARCHAR), and a
// reserved column name is quoted.
void TestSBSql::columnLines_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("line");
    QTest::newRow("mandatory with default") << "A INTEGER NOT NULL" << "0" << "A INTEGER NOT NULL  WITH DEFAULT 0";
    QTest::newRow("optional with default") << "B VARCHAR(10)" << "'x'" << "B VARCHAR(10) WITH DEFAULT 'x'";
    QTest::newRow("mandatory, no default") << "C CHAR(4) NOT NULL" << "" << "C CHAR(4) NOT NULL ";
    QTest::newRow("number") << "N NUMBER(10,2)" << "" << "N NUMBER(10,2)";
    QTest::newRow("catalogue abbreviation") << "T TIMESTMP" << "" << "T TIMESTAMP";
    QTest::newRow("reserved name") << "LABEL LONGVAR" << "" << "\"LABEL\" LONG VARCHAR";
}

void TestSBSql::columnLines()
{
    QFETCH(QString, form);
    QFETCH(QString, defaultValue);
    QFETCH(QString, line);
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("T"), {form});
    PMColumn *c = t->getColumns().first();
    // An empty default is set as well, and the expected line then carries no WITH DEFAULT, so an
    // empty default counts as none.
    c->setDefault(defaultValue);
    QCOMPARE(c->getSQLCreate(false), line);
}

// Each key is checked in both forms: with true, the clause inside CREATE TABLE (a leading blank,
// no semicolon); with false, an ALTER TABLE statement of its own. A unique key drops as DROP
// UNIQUE KEY, without its name.
void TestSBSql::keys()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *orders = swtest::addTable(m.get(), QStringLiteral("S.ORDERS"), {"A INTEGER NOT NULL", "B INTEGER", "CUST_ID INTEGER"});
    PMTableNormal *customers = swtest::addTable(m.get(), QStringLiteral("S.CUSTOMERS"), {"ID INTEGER NOT NULL"});
    PMKey *pk = swtest::addKey(orders, PMTableBase::KeyPrimary, QStringLiteral("PK"), {"A", "B"});
    QCOMPARE(pk->getSQLCreate(true), QStringLiteral(" PRIMARY KEY ( A,B )"));
    QCOMPARE(pk->getSQLCreate(false), QStringLiteral("\nALTER TABLE S.ORDERS \nPRIMARY KEY ( A,B );\n"));
    QCOMPARE(pk->getSQLDrop(false), QStringLiteral("\nALTER TABLE S.ORDERS DROP PRIMARY KEY;\n"));
    PMKey *uk = swtest::addKey(orders, PMTableBase::KeyUnique, QStringLiteral("UK"), {"B"});
    QCOMPARE(uk->getSQLCreate(true), QStringLiteral(" UNIQUE ( B )"));
    QCOMPARE(uk->getSQLCreate(false), QStringLiteral("\nALTER TABLE S.ORDERS \nUNIQUE ( B );\n"));
    QCOMPARE(uk->getSQLDrop(false), QStringLiteral("\nALTER TABLE S.ORDERS DROP UNIQUE KEY;\n"));
    PMReference *line = swtest::addReference(m.get(), QStringLiteral("FK1"), orders, customers, {{"CUST_ID", "ID"}});
    PMKey *fk = line->getKey();
    // The delete rule set here is the one the reference's own text shows, compared just below.
    fk->setOnDelete(QStringLiteral("CASCADE"));
    QCOMPARE(fk->getSQLCreate(false), QStringLiteral("\nALTER TABLE S.ORDERS \nFOREIGN KEY FK1 ( CUST_ID )\n"
                                                     "   REFERENCES S.CUSTOMERS\n    ON DELETE CASCADE;\n"));
    QCOMPARE(fk->getSQLCreate(true),
             QStringLiteral(" FOREIGN KEY FK1 ( CUST_ID )\n   REFERENCES S.CUSTOMERS\n    ON DELETE CASCADE"));
    QCOMPARE(fk->getSQLDrop(false), QStringLiteral("\nALTER TABLE S.ORDERS DROP FOREIGN KEY FK1;\n"));
    // The reference speaks through its key.
    QCOMPARE(line->getSQLCreate(false), fk->getSQLCreate(false));
    // A rule that is no words never reaches the statement.
    fk->setOnDelete(QStringLiteral("CASCADE; DROP TABLE S.CUSTOMERS"));
    // A delete rule that is not one of the listed words leaves the whole ON DELETE clause out,
    // rather than copying the text into the statement.
    QCOMPARE(fk->getSQLCreate(true), QStringLiteral(" FOREIGN KEY FK1 ( CUST_ID )\n   REFERENCES S.CUSTOMERS"));
    // The SQLBase key offers a delete rule only: no update rule, match or deferrable option.
    QCOMPARE(fk->getOnDeleteOptions(), (QStringList{"CASCADE", "RESTRICT", "SET NULL"}));
    QVERIFY(fk->hasOnDeleteOption() && !fk->hasOnUpdateOption() && !fk->hasMatchOption() && !fk->hasDeferrableOption());
}

// A foreign key whose line lost its parent, and a key of no table.
void TestSBSql::keyWithoutTable()
{
    // With no reference line behind it, a foreign key's clause still names REFERENCES, followed by
    // blanks where the parent would be; the delete rule is still added after it.
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("T"), {"A INTEGER"});
    PMKey *fk = t->getNewKey();
    fk->setName(QStringLiteral("FK"));
    fk->setForeign(true);
    fk->addColumn(QStringLiteral("A"));
    QCOMPARE(fk->getSQLCreate(true), QStringLiteral(" FOREIGN KEY FK ( A )\n   REFERENCES   "));
    fk->setOnDelete(QStringLiteral("RESTRICT"));
    QCOMPARE(fk->getSQLCreate(true), QStringLiteral(" FOREIGN KEY FK ( A )\n   REFERENCES   \n    ON DELETE RESTRICT"));
    // A key made neither primary, unique nor foreign gives no create and no drop text at all.
    PMKey *none = t->getNewKey();
    none->setName(QStringLiteral("NONE"));
    QCOMPARE(none->getSQLCreate(false), QString());
    QCOMPARE(none->getSQLDrop(false), QString());
}

// A column given without an order ("B") is written bare; only a stated ASC or DESC reaches the
// index text.
void TestSBSql::indexes()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("S.T"), {"A INTEGER", "B INTEGER"});
    PMIndex *ix = swtest::addIndex(t, QStringLiteral("I1"), {"A ASC", "B"}, true);
    QCOMPARE(ix->getSQLCreate(false), QStringLiteral("CREATE UNIQUE INDEX I1 ON S.T\n(\n  A ASC,\n  B\n);\n"));
    // PCTFREE follows the closing parenthesis, before the semicolon.
    QVERIFY(ix->setProperty("PctFree", QStringLiteral("20")));
    QCOMPARE(ix->getSQLCreate(false), QStringLiteral("CREATE UNIQUE INDEX I1 ON S.T\n(\n  A ASC,\n  B\n) PCTFREE 20;\n"));
    QCOMPARE(ix->getSQLDrop(false), QStringLiteral("DROP INDEX I1;\n"));
    // An index read from the catalogue is named CREATOR.NAME; a percent
    // free that is no number is left out.
    ix->setName(QStringLiteral("S.I1"));
    // The property takes the text (setProperty returns true), but since it is no number the create
    // text leaves PCTFREE out; the drop text uses the dotted name as it stands.
    QVERIFY(ix->setProperty("PctFree", QStringLiteral("20; DROP TABLE S.T")));
    QCOMPARE(ix->getSQLCreate(false), QStringLiteral("CREATE UNIQUE INDEX S.I1 ON S.T\n(\n  A ASC,\n  B\n);\n"));
    QCOMPARE(ix->getSQLDrop(false), QStringLiteral("DROP INDEX S.I1;\n"));
    // New index columns made through this index are of the SQLBase class.
    QCOMPARE(QLatin1String(ix->getNewIndexColumn()->metaObject()->className()), QLatin1String("SBIndexColumn"));
}

// A table with no columns still gets its parentheses, with an empty line between them.
void TestSBSql::tables()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *empty = swtest::addTable(m.get(), QStringLiteral("E"), {});
    QCOMPARE(empty->getSQLCreate(false), QStringLiteral("\nCREATE TABLE E\n(\n\n);\n"));
    QCOMPARE(empty->getSQLDrop(false), QStringLiteral("DROP TABLE E;\n"));
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("S.T"), {"A INTEGER NOT NULL"});
    swtest::addKey(t, PMTableBase::KeyPrimary, QStringLiteral("PK"), {"A"});
    // A column line keeps its trailing blank before the comma, and the primary key follows as its
    // inline clause.
    QCOMPARE(t->getSQLCreate(false), QStringLiteral("\nCREATE TABLE S.T\n(\n  A INTEGER NOT NULL ,\n PRIMARY KEY ( A )\n);\n"));
    QVERIFY(t->setProperty("PctFree", QStringLiteral("10")));
    QCOMPARE(t->getSQLCreate(false),
             QStringLiteral("\nCREATE TABLE S.T\n(\n  A INTEGER NOT NULL ,\n PRIMARY KEY ( A )\n) PCTFREE 10;\n"));
    // A key of no kind is left out, and the log says so.
    PMKey *none = t->getNewKey();
    none->setName(QStringLiteral("NONE"));
    QVERIFY(!t->getSQLCreate(false).contains(QLatin1String("NONE")));
}

// A domain's default is added after its type with DEFAULT, and DROP DOMAIN takes its bare name.
void TestSBSql::domains()
{
    std::unique_ptr<PMModel> m(model());
    PMDomain *d = swtest::addDomain(m.get(), QStringLiteral("D"), QStringLiteral("INTEGER"));
    QCOMPARE(d->getSQLCreate(false), QStringLiteral("CREATE DOMAIN D AS INTEGER;\n"));
    d->setDefault(QStringLiteral("0"));
    QCOMPARE(d->getSQLCreate(false), QStringLiteral("CREATE DOMAIN D AS INTEGER DEFAULT 0;\n"));
    QCOMPARE(d->getSQLDrop(false), QStringLiteral("DROP DOMAIN D;\n"));
    // A column of the domain takes its type and default, not its own.
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("T"), {"C D NOT NULL"});
    t->getColumns().first()->setDefault(QStringLiteral("5"));
    // The column's own default 5 is overridden: its type comes from domain D and its default from
    // D's 0.
    QCOMPARE(t->getColumns().first()->getSQLCreate(false), QStringLiteral("C INTEGER NOT NULL  WITH DEFAULT 0"));
    d->setDefault(QString());
    // With D's default cleared, the column gets no default at all, even though its own 5 is still
    // set.
    QCOMPARE(t->getColumns().first()->getSQLCreate(false), QStringLiteral("C INTEGER NOT NULL "));
}

// Rows give a view's definition and its expected CREATE text. A typed query gets " AS " before it;
// a definition read from the catalogue, which starts with its column list and AS, is joined
// straight to the name. In both, a comma is followed by a line break and "from" starts a new line,
// so "select A, B from S.T" becomes "select A,\n B \nfrom S.T".
void TestSBSql::views_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("create");
    QTest::newRow("typed query: AS before it") << "select A from S.T" << "CREATE VIEW S.V AS select A \nfrom S.T;\n";
    QTest::newRow("read from the catalogue") << "( \nA,\nB) \n AS \nselect A, B from S.T\n"
                                             << "CREATE VIEW S.V( A,\n B) AS select A,\n B \nfrom S.T;\n";
    QTest::newRow("typed with AS") << "AS select A from S.T;" << "CREATE VIEW S.VAS select A \nfrom S.T;\n";
    // A definition ending in a line comment gets its semicolon on a new line, so the comment
    // cannot swallow it.
    QTest::newRow("ends in a line comment") << "select A from S.T -- all" << "CREATE VIEW S.V AS select A \nfrom S.T -- all\n;\n";
}

void TestSBSql::views()
{
    QFETCH(QString, definition);
    QFETCH(QString, create);
    std::unique_ptr<PMModel> m(model());
    PMView *v = m->getNewView(QPoint(0, 0));
    v->setName(QStringLiteral("S.V"));
    v->setDef(definition);
    QCOMPARE(v->getSQLCreate(false), create);
    QCOMPARE(v->getSQLDrop(false), QStringLiteral("DROP VIEW S.V;\n"));
}

// Rows give one definition and the expected texts of a trigger and a procedure built from it.
// Trailing blanks and line breaks are trimmed and a single semicolon is added unless one is
// already there; "T;;" stays as it is. An empty definition gives a lone ";".
void TestSBSql::storedCode_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("procedure");
    QTest::newRow("ends with END") << "CREATE TRIGGER X END" << "CREATE TRIGGER X END;\n" << "\nSTORE S.P\nCREATE TRIGGER X END;\n";
    QTest::newRow("ends with ;") << "T;" << "T;\n" << "\nSTORE S.P\nT;\n";
    QTest::newRow("ends with ; and blanks") << "T;  \n" << "T;\n" << "\nSTORE S.P\nT;\n";
    QTest::newRow("only one ; taken") << "T;;" << "T;;\n" << "\nSTORE S.P\nT;;\n";
    QTest::newRow("ends with a line break") << "T\n" << "T;\n" << "\nSTORE S.P\nT;\n";
    QTest::newRow("ends in a line comment") << "T -- done" << "T -- done\n;\n" << "\nSTORE S.P\nT -- done\n;\n";
    QTest::newRow("empty") << "" << ";\n" << "\nSTORE S.P\n;\n";
}

void TestSBSql::storedCode()
{
    QFETCH(QString, definition);
    QFETCH(QString, trigger);
    QFETCH(QString, procedure);
    std::unique_ptr<PMModel> m(model());
    PMTrigger *g = m->getNewTrigger();
    g->setName(QStringLiteral("S.G"));
    g->setDef(definition);
    QCOMPARE(g->getSQLCreate(false), trigger);
    QCOMPARE(g->getSQLDrop(false), QStringLiteral("DROP TRIGGER S.G;\n"));
    PMProcedure *p = m->getNewProcedure();
    p->setName(QStringLiteral("S.P"));
    p->setDef(definition);
    // A procedure's text is the trigger's, preceded by a line break and "STORE" with its name on a
    // line of its own.
    QCOMPARE(p->getSQLCreate(false), procedure);
    // A procedure is dropped with ERASE, not DROP.
    QCOMPARE(p->getSQLDrop(false), QStringLiteral("ERASE S.P;\n"));
}

// An identifier of letters, digits, _ or # stays bare; a reserved word is quoted in either case
// ("STORE", "select"); a name with other characters is quoted with its inner double quotes
// doubled. In a qualified name only the part that needs it is quoted. A literal doubles its single
// quotes and leaves a backslash as it is.
void TestSBSql::names()
{
    std::unique_ptr<PMModel> m(model());
    const PMSqlNames &names = m->getSqlNames();
    QCOMPARE(names.identifier(QStringLiteral("CUST_ID")), QStringLiteral("CUST_ID"));
    QCOMPARE(names.identifier(QStringLiteral("cust#1")), QStringLiteral("cust#1"));
    QCOMPARE(names.identifier(QStringLiteral("STORE")), QStringLiteral("\"STORE\""));
    QCOMPARE(names.identifier(QStringLiteral("select")), QStringLiteral("\"select\""));
    QCOMPARE(names.identifier(QStringLiteral("a \"b\"")), QStringLiteral("\"a \"\"b\"\"\""));
    QCOMPARE(names.qualified(QStringLiteral("S.ORDER")), QStringLiteral("S.\"ORDER\""));
    QCOMPARE(names.literal(QStringLiteral("it's")), QStringLiteral("'it''s'"));
    QCOMPARE(names.literal(QStringLiteral("a\\b")), QStringLiteral("'a\\b'"));
}

void TestSBSql::manualTextsFirst()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("T"), {"A INTEGER NOT NULL"});
    PMKey *pk = swtest::addKey(t, PMTableBase::KeyPrimary, QStringLiteral("PK"), {"A"});
    PMIndex *ix = swtest::addIndex(t, QStringLiteral("I"), {"A"});
    PMDomain *d = swtest::addDomain(m.get(), QStringLiteral("D"), QStringLiteral("INTEGER"));
    PMView *v = m->getNewView(QPoint(0, 0));
    v->setName(QStringLiteral("V"));
    v->setDef(QStringLiteral("select A from T"));
    PMProcedure *p = m->getNewProcedure();
    p->setName(QStringLiteral("P"));
    PMTrigger *g = m->getNewTrigger();
    g->setName(QStringLiteral("G"));
    // Seven kinds of object, each given both manual texts and both manual flags.
    const QList<MVCModel *> objects{t, pk, ix, d, v, p, g};
    for (MVCModel *object : objects) {
        object->setCreateSQLCreateManual(QStringLiteral("-- create by hand\n"));
        object->setCreateSQLCreateManual(true);
        object->setCreateSQLDropManual(QStringLiteral("-- drop by hand\n"));
        object->setCreateSQLDropManual(true);
        // With the flag on, the create and drop texts are the manual texts, returned as they are,
        // with nothing added.
        QCOMPARE(object->getSQLCreate(false), QStringLiteral("-- create by hand\n"));
        QCOMPARE(object->getSQLDrop(false), QStringLiteral("-- drop by hand\n"));
    }
    // Inside CREATE TABLE a key is always its clause.
    QCOMPARE(pk->getSQLCreate(true), QStringLiteral(" PRIMARY KEY ( A )"));
}

int main(int argc, char **argv)
{
    // The dialect suite and the test object both need the application object, so it is made first.
    QApplication app(argc, argv);
    // The dialect kit's suite, then the plug-in's own functions.
    const int suite = swtest::runDialectSuite(swtest::SuiteTexts | swtest::SuiteFiles, argc, argv);
    TestSBSql test;
    // Both runs take place; their results are joined with a bitwise or, so the program returns
    // nonzero if either one fails.
    return suite | QTest::qExec(&test, argc, argv);
}

#include "tst_sqlbasesql.moc"
