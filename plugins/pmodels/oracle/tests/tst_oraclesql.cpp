// The Oracle model's texts: its cases against expected/<case>.sql byte for
// byte, and the texts of each kind of object where the texts alone show
// the rule: column lines, keys, indexes, domains, views, stored code,
// sequences, names, and the hand-written texts every builder answers first.
#include "OracleCases.h"
#include "DocTestKit.h"
#include "ExpectedText.h"

#include "MVCContainer.h"
#include "PLWTabDialog.h"
#include "PMDomain.h"
#include "PMSqlNames.h"
#include "PMStoredCode.h"
#include "PMView.h"
#include "ScriptSplitter.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace {

// The create dialog answered with OK.
struct CreateDialogOk {
    // Answers that the test scripts for dialogs shown while it lives; scriptCases later requires
    // its list of unanswered prompts to be empty.
    swtest::ScriptedPrompts prompts;
    CreateDialogOk()
    {
        // Only a PLWTabDialog is accepted and any other dialog is rejected, so getSQL goes on as
        // if OK were pressed on the create dialog alone.
        prompts.answerDialog = [](QDialog *d) { return int(qobject_cast<PLWTabDialog *>(d) ? QDialog::Accepted : QDialog::Rejected); };
    }
};

} // namespace

class TestORASql : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before every test function and every data row, so each one fails on a connect warning.
    void init() { swtest::failOnConnectWarnings(); }
    void scriptCases_data();
    void scriptCases();
    void columnLines_data();
    void columnLines();
    void keys();
    void indexes();
    void domains();
    void viewsAndStoredCode();
    void sequences();
    void names_data();
    void names();
    void manualTextsFirst();
    void scriptAsTheConsoleClientRunsIt();

private:
    PMModel *model();
    // Every model from model() is made inside this one container.
    MVCContainer workspace{nullptr};
};

void TestORASql::initTestCase()
{
    // Settings are isolated before the plugin loads, so neither the plugin nor any test reads or
    // writes the user's own settings.
    swtest::isolateSettings();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("ORA"));
}

// Makes a fresh ORA model named "shop" for each call; on a null model it skips the name and
// returns null. The caller owns the result, and every test wraps it in a unique_ptr.
PMModel *TestORASql::model()
{
    PMModel *m = swtest::newModel(QStringLiteral("ORA"), &workspace);
    if (m)
        m->setName(QStringLiteral("shop"));
    return m;
}

// Each row carries only the case's index, and scriptCases fetches the list again and picks by it,
// so oracases::cases() must return the same cases in the same order on both calls.
void TestORASql::scriptCases_data()
{
    QTest::addColumn<int>("index");
    const QList<swtest::cases::Case> cases = oracases::cases();
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases.at(i).name) << i;
}

void TestORASql::scriptCases()
{
    QFETCH(int, index);
    const swtest::cases::Case c = oracases::cases().at(index);
    std::unique_ptr<PMModel> m(model());
    QVERIFY(m);
    // Building reports its failures through QTest, so the check after it shows the case's own
    // description when the build went wrong.
    c.build(m.get());
    QVERIFY2(!QTest::currentTestFailed(), c.shows);
    // Created only after the build and held while getSQL runs, so it is in place for the create
    // dialog that getSQL may open.
    CreateDialogOk answer;
    const QString script = m->getSQL();
    QVERIFY(answer.prompts.unanswered.isEmpty());
    // The whole script is compared with the expected file named by the case, byte for byte.
    SWTEST_EXPECT_TEXT(QLatin1String(c.name), script);
}

void TestORASql::columnLines_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("line");
    // The default stands between the type and NOT NULL.
    QTest::newRow("varchar2 with default") << "NAME VARCHAR2(40) NOT NULL" << "'x'" << "NAME VARCHAR2(40) DEFAULT 'x' NOT NULL";
    // DECIMAL becomes NUMBER and a zero scale is dropped: (10,0) is written as NUMBER(10). A bare
    // 38 gives plain NUMBER, while 38 with a zero scale keeps its precision as NUMBER(38).
    QTest::newRow("zero scale") << "N DECIMAL(10,0)" << "" << "N NUMBER(10)";
    QTest::newRow("bare 38") << "N DECIMAL(38)" << "" << "N NUMBER";
    QTest::newRow("38 with zero scale") << "N DECIMAL(38,0)" << "" << "N NUMBER(38)";
    QTest::newRow("38 with a scale kept") << "N DECIMAL(38,2)" << "" << "N NUMBER(38,2)";
    QTest::newRow("scale kept") << "N DECIMAL(12,4)" << "" << "N NUMBER(12,4)";
    QTest::newRow("double precision") << "N DOUBLE PRECISION" << "0" << "N NUMBER DEFAULT 0";
    // Only the upper-case form is rewritten this fully: the lower-case type still becomes NUMBER,
    // but keeps its zero scale.
    QTest::newRow("lower-case type not trimmed") << "N decimal(10,0)" << "" << "N NUMBER(10,0)";
    QTest::newRow("interval without precisions") << "I INTERVAL DAY TO SECOND" << "" << "I INTERVAL DAY TO SECOND";
    QTest::newRow("timestamp without precision") << "T TIMESTAMP WITH LOCAL TIME ZONE" << ""
                                                 << "T TIMESTAMP WITH LOCAL TIME ZONE";
    // The precision moves from after the zone to right after TIMESTAMP, with no blank before WITH.
    QTest::newRow("timestamp with precision") << "T TIMESTAMP WITH TIME ZONE(3)" << "" << "T TIMESTAMP(3)WITH TIME ZONE";
    // The default's text is copied as it stands, so "%1" is never replaced by an argument.
    QTest::newRow("default with %1") << "C VARCHAR2(10)" << "'%1'" << "C VARCHAR2(10) DEFAULT '%1'";
}

void TestORASql::columnLines()
{
    QFETCH(QString, form);
    QFETCH(QString, defaultValue);
    QFETCH(QString, line);
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("T"), {form});
    // The table has exactly one column, built from the row's form.
    PMColumn *c = t->getColumns().first();
    c->setDefault(defaultValue);
    QCOMPARE(c->getSQLCreate(false), line);
}

void TestORASql::keys()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *emp = swtest::addTable(m.get(), QStringLiteral("HR.EMP"), {"A DECIMAL(5)", "B DECIMAL(5)"});
    PMTableNormal *dept = swtest::addTable(m.get(), QStringLiteral("HR.DEPT"), {"ID DECIMAL(5) NOT NULL", "ID2 DECIMAL(5)"});
    PMKey *pk = swtest::addKey(emp, PMTableBase::KeyPrimary, QStringLiteral("PK_EMP"), {"A", "B"});
    // true gives the clause written inside CREATE TABLE; false gives a separate ALTER TABLE
    // statement naming the table with its schema.
    QCOMPARE(pk->getSQLCreate(true), QStringLiteral("CONSTRAINT PK_EMP PRIMARY KEY ( A,B )"));
    QCOMPARE(pk->getSQLCreate(false), QStringLiteral("\nALTER TABLE HR.EMP ADD CONSTRAINT PK_EMP \nPRIMARY KEY ( A,B );\n"));
    QCOMPARE(pk->getSQLDrop(false), QStringLiteral("\nALTER TABLE HR.EMP DROP CONSTRAINT PK_EMP;\n"));
    PMKey *uk = swtest::addKey(dept, PMTableBase::KeyUnique, QStringLiteral("UK"), {"ID2"});
    QCOMPARE(uk->getSQLCreate(true), QStringLiteral("CONSTRAINT UK UNIQUE ( ID2 )"));
    PMReference *line = swtest::addReference(m.get(), QStringLiteral("FK"), emp, dept, {{"A", "ID"}});
    PMKey *fk = line->getKey();
    // Deferred without deferrable adds nothing; deferrable alone its word.
    fk->setDeferred(true);
    // Deferred without deferrable leaves the statement exactly as if neither flag were set.
    QCOMPARE(fk->getSQLCreate(false), QStringLiteral("\nALTER TABLE HR.EMP ADD CONSTRAINT FK \nFOREIGN KEY ( A )\n   REFERENCES HR.DEPT ( ID );\n"));
    fk->setDeferred(false);
    fk->setDeferrable(true);
    fk->setOnDelete(QStringLiteral("SET NULL"));
    // ON DELETE comes before DEFERRABLE on its own indented line.
    QCOMPARE(fk->getSQLCreate(true),
             QStringLiteral("CONSTRAINT FK FOREIGN KEY ( A )\n   REFERENCES HR.DEPT ( ID )\n    ON DELETE SET NULL DEFERRABLE"));
    // Oracle has no ON DELETE NO ACTION: it is its default.
    fk->setOnDelete(QStringLiteral("NO ACTION"));
    fk->setDeferrable(false);
    QVERIFY(!fk->getSQLCreate(false).contains(QLatin1String("NO ACTION")));
    // Only CASCADE and SET NULL are offered; NO ACTION is left out, since it is Oracle's default.
    QCOMPARE(fk->getOnDeleteOptions(), (QStringList{"CASCADE", "SET NULL"}));
    // Of the key options, only ON DELETE and deferrability exist for Oracle.
    QVERIFY(fk->hasOnDeleteOption() && fk->hasDeferrableOption() && !fk->hasOnUpdateOption() && !fk->hasMatchOption());
}

void TestORASql::indexes()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("HR.EMP"), {"LAST_NAME VARCHAR2(30)", "FIRST_NAME VARCHAR2(30)"});
    PMIndex *ix = swtest::addIndex(t, QStringLiteral("IX_EMP_NAME"), {"LAST_NAME ASC", "FIRST_NAME"}, true);
    // Each column stands on its own line with its order word as written; a column without one gets
    // none.
    QCOMPARE(ix->getSQLCreate(false), QStringLiteral("CREATE UNIQUE INDEX IX_EMP_NAME ON HR.EMP\n(\n  LAST_NAME ASC,\n  FIRST_NAME\n);\n"));
    // The drop names only the index, without the table or schema.
    QCOMPARE(ix->getSQLDrop(false), QStringLiteral("DROP INDEX IX_EMP_NAME;\n"));
    PMIndex *empty = swtest::addIndex(t, QStringLiteral("IX_NONE"), {});
    // An index with no columns still yields the brackets, with one empty line between them.
    QCOMPARE(empty->getSQLCreate(false), QStringLiteral("CREATE INDEX IX_NONE ON HR.EMP\n(\n\n);\n"));
    // New index columns come from the Oracle plugin's own class.
    QCOMPARE(QLatin1String(ix->getNewIndexColumn()->metaObject()->className()), QLatin1String("ORAIndexColumn"));
}

void TestORASql::domains()
{
    std::unique_ptr<PMModel> m(model());
    PMDomain *d = swtest::addDomain(m.get(), QStringLiteral("D"), QStringLiteral("VARCHAR2(20)"));
    // A domain becomes an object type with a single attribute, two blanks between name and type,
    // closed by a "/" line.
    QCOMPARE(d->getSQLCreate(false), QStringLiteral("CREATE OR REPLACE TYPE D AS OBJECT \n ( \n  D  VARCHAR2(20)\n );\n/\n"));
    // No default after the closing bracket (Oracle's object types have none).
    d->setDefault(QStringLiteral("0"));
    QCOMPARE(d->getSQLCreate(false), QStringLiteral("CREATE OR REPLACE TYPE D AS OBJECT \n ( \n  D  VARCHAR2(20)\n );\n/\n"));
    // Untrimmed NUMBER; the attribute named by the last part of the name.
    PMDomain *a = swtest::addDomain(m.get(), QStringLiteral("SCOTT.ADDRESS_T"), QStringLiteral("DECIMAL(10,0)"));
    // Unlike a column line, the domain keeps the zero scale: DECIMAL(10,0) gives NUMBER(10,0). The
    // attribute is named by the part after the schema, here ADDRESS_T.
    QCOMPARE(a->getSQLCreate(false),
             QStringLiteral("CREATE OR REPLACE TYPE SCOTT.ADDRESS_T AS OBJECT \n ( \n  ADDRESS_T  NUMBER(10,0)\n );\n/\n"));
    QCOMPARE(a->getSQLDrop(false), QStringLiteral("DROP TYPE SCOTT.ADDRESS_T;\n"));
    // With a trailing dot the attribute is still named ADDRESS_T.
    a->setName(QStringLiteral("SCOTT.ADDRESS_T."));
    QVERIFY(a->getSQLCreate(false).contains(QLatin1String("( \n  ADDRESS_T  NUMBER")));
    // A column of the type names it, without type or default.
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("T"), {"C D NOT NULL"});
    t->getColumns().first()->setDefault(QStringLiteral("'x'"));
    // The column names the type and keeps NOT NULL; the default set just above is dropped.
    QCOMPARE(t->getColumns().first()->getSQLCreate(false), QStringLiteral("C D NOT NULL"));
}

void TestORASql::viewsAndStoredCode()
{
    std::unique_ptr<PMModel> m(model());
    PMView *v = m->getNewView(QPoint(0, 0));
    v->setName(QStringLiteral("V"));
    v->setDef(QStringLiteral("SELECT 1 FROM DUAL"));
    // The view's text is reflowed: a line break and a lower-case "from" before the table.
    QCOMPARE(v->getSQLCreate(false), QStringLiteral("\nCREATE OR REPLACE VIEW V AS \nSELECT 1 \nfrom DUAL;\n"));
    QCOMPARE(v->getSQLDrop(false), QStringLiteral("DROP VIEW V;\n"));
    v->setComment(QStringLiteral("it's one"));
    // Turning off script comments alone still leaves the view's comment statement, written as on a
    // table, with its quote doubled.
    m->setScriptCreateScriptComments(false);
    QCOMPARE(v->getSQLCreate(false),
             QStringLiteral("\nCREATE OR REPLACE VIEW V AS \nSELECT 1 \nfrom DUAL;\nCOMMENT ON TABLE V IS 'it''s one';\n"));
    // Turning off object comments removes that statement.
    m->setScriptCreateComments(false);
    QCOMPARE(v->getSQLCreate(false), QStringLiteral("\nCREATE OR REPLACE VIEW V AS \nSELECT 1 \nfrom DUAL;\n"));

    PMProcedure *p = m->getNewProcedure();
    p->setName(QStringLiteral("P"));
    // Without a definition only the prefix and the "/" line remain.
    QCOMPARE(p->getSQLCreate(false), QStringLiteral("CREATE OR REPLACE\n/\n"));
    p->setDef(QStringLiteral("PROCEDURE P IS\nBEGIN\n  NULL;\nEND;\n\n"));
    // Trailing blank lines of the definition are cut before the closing "/" line.
    QCOMPARE(p->getSQLCreate(false), QStringLiteral("CREATE OR REPLACE PROCEDURE P IS\nBEGIN\n  NULL;\nEND;\n/\n"));
    QCOMPARE(p->getSQLDrop(false), QStringLiteral("DROP PROCEDURE P;\n"));
    // A whole statement as written, and its own "/" line only once.
    p->setDef(QStringLiteral("create or replace procedure P is begin null; end;\n/"));
    // A definition that is already a whole statement ending in "/" is used as written, and no
    // second "/" line is added.
    QCOMPARE(p->getSQLCreate(false), QStringLiteral("create or replace procedure P is begin null; end;\n/\n"));
    PMFunction *f = m->getNewFunction();
    f->setName(QStringLiteral("F"));
    f->setDef(QStringLiteral("FUNCTION F RETURN NUMBER IS BEGIN RETURN 1; END;"));
    QCOMPARE(f->getSQLCreate(false), QStringLiteral("CREATE OR REPLACE FUNCTION F RETURN NUMBER IS BEGIN RETURN 1; END;\n/\n"));
    QCOMPARE(f->getSQLDrop(false), QStringLiteral("DROP FUNCTION F;\n"));
    PMTrigger *g = m->getNewTrigger();
    g->setName(QStringLiteral("G"));
    g->setDef(QStringLiteral("G BEFORE INSERT ON T FOR EACH ROW BEGIN NULL; END;"));
    QCOMPARE(g->getSQLCreate(false), QStringLiteral("CREATE OR REPLACE TRIGGER G BEFORE INSERT ON T FOR EACH ROW BEGIN NULL; END;\n/\n"));
    QCOMPARE(g->getSQLDrop(false), QStringLiteral("DROP TRIGGER G;\n"));
}

void TestORASql::sequences()
{
    std::unique_ptr<PMModel> m(model());
    // The helper gives a sequence with no options set, so its statement holds only the name.
    PMSequence *s = oracases::sequence(m.get(), "HR.EMP_SEQ");
    QCOMPARE(s->getSQLCreate(false), QStringLiteral("CREATE SEQUENCE HR.EMP_SEQ;\n"));
    s->setIncrementBy(QStringLiteral("1"));
    s->setStartValue(QStringLiteral("100"));
    s->setCacheAmount(QStringLiteral("20"));
    s->setOrder(true);
    QCOMPARE(s->getSQLCreate(false),
             QStringLiteral("CREATE SEQUENCE HR.EMP_SEQ\n START WITH 100\n INCREMENT BY 1\n CACHE 20\n ORDER;\n"));
    QCOMPARE(s->getSQLDrop(false), QStringLiteral("DROP SEQUENCE HR.EMP_SEQ;\n"));
    s->setComment(QStringLiteral("it's\nnumbered"));
    // The comment follows the statement as "--" lines, one for each of its lines; its quote stays
    // single.
    QVERIFY(s->getSQLCreate(false).endsWith(QLatin1String(" ORDER;\n-- it's\n-- numbered\n")));
    m->setScriptCreateComments(false);
    // With object comments off, those lines go.
    QVERIFY(s->getSQLCreate(false).endsWith(QLatin1String(" ORDER;\n")));
}

void TestORASql::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "EMP_1" << "EMP_1";
    // Lower-case names are written as given, without quotes.
    QTest::newRow("lower case folds") << "emp" << "emp";
    QTest::newRow("dollar and hash") << "PAY$#" << "PAY$#";
    // Reserved words are quoted and keep their case.
    QTest::newRow("reserved") << "ORDER" << "\"ORDER\"";
    QTest::newRow("reserved lower") << "level" << "\"level\"";
    QTest::newRow("leading underscore") << "_X" << "\"_X\"";
    QTest::newRow("leading digit") << "1X" << "\"1X\"";
    QTest::newRow("blank") << "A B" << "\"A B\"";
    // An embedded double quote is doubled inside the quotes.
    QTest::newRow("embedded quote") << "say \"hi\"" << "\"say \"\"hi\"\"\"";
    // Each part of a qualified name is quoted on its own, so only the reserved part gets quotes.
    QTest::newRow("qualified") << "HR.ORDER" << "HR.\"ORDER\"";
}

void TestORASql::names()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    std::unique_ptr<PMModel> m(model());
    QCOMPARE(m->getSqlNames().qualified(name), written);
    // A literal doubles its single quotes.
    QCOMPARE(m->getSqlNames().literal(QStringLiteral("it's")), QStringLiteral("'it''s'"));
}

// Every builder answers its hand-written text when its switch is on.
void TestORASql::manualTextsFirst()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = oracases::employees(m.get());
    PMKey *key = t->getKeys().first();
    PMIndex *ix = swtest::addIndex(t, QStringLiteral("IX"), {"NAME"});
    PMDomain *d = swtest::addDomain(m.get(), QStringLiteral("D"), QStringLiteral("CHAR(1)"));
    PMView *v = m->getNewView(QPoint(0, 0));
    PMProcedure *p = m->getNewProcedure();
    PMFunction *f = m->getNewFunction();
    PMTrigger *g = m->getNewTrigger();
    PMSequence *s = m->getNewSequence();
    // One object of each kind that builds SQL: table, key, index, domain, view, procedure,
    // function, trigger, sequence.
    const QList<MVCModel *> objects = {t, key, ix, d, v, p, f, g, s};
    for (MVCModel *object : objects) {
        const QString kind = QLatin1String(object->metaObject()->className());
        object->setCreateSQLCreateManual(QStringLiteral("-- made by hand\n"));
        object->setCreateSQLDropManual(QStringLiteral("-- gone by hand\n"));
        object->setCreateSQLCreateManual(true);
        // With the create switch on, the hand-written create text comes back unchanged.
        QVERIFY2(object->getSQLCreate(false) == QLatin1String("-- made by hand\n"), qPrintable(kind));
        // The drop switch is still off, so the drop is still built from the object.
        QVERIFY2(object->getSQLDrop(false) != QLatin1String("-- gone by hand\n"), qPrintable(kind));
        object->setCreateSQLDropManual(true);
        QVERIFY2(object->getSQLDrop(false) == QLatin1String("-- gone by hand\n"), qPrintable(kind));
    }
    // A key's hand-written statement stands after its table, never inside it.
    key->setCreateSQLCreateManual(QStringLiteral("\nALTER TABLE HR.EMP ADD PRIMARY KEY (ID);\n"));
    // The loop left the table's create switch on; turning it off makes the table build its own
    // text again, which takes in the key's hand-written statement.
    t->setCreateSQLCreateManual(false);
    QVERIFY(t->getSQLCreate(false).contains(QLatin1String("\nALTER TABLE HR.EMP ADD PRIMARY KEY (ID);\n")));
    // With compact primary keys, the table's own text holds the generated constraint clause.
    m->getCreateOption() |= PMModel::CompactPrimaryKeys;
    QVERIFY(t->getSQLCreate(false).contains(QLatin1String("CONSTRAINT PK_EMP PRIMARY KEY ( ID )")));
    // A reverse-engineered type keeps its source as its hand-written text.
    d->setCreateSQLCreateManual(QStringLiteral("CREATE OR REPLACE TYPE D AS OBJECT (X NUMBER);\n/\n"));
    QCOMPARE(d->getSQLCreate(false), QStringLiteral("CREATE OR REPLACE TYPE D AS OBJECT (X NUMBER);\n/\n"));
}

// The script of every kind, cut by the rule of the model's dialect (the
// SQL-file runner's, for an SQL file made from the model): each PL/SQL
// unit is one statement up to its "/" line, its own ";" kept inside.
void TestORASql::scriptAsTheConsoleClientRunsIt()
{
    std::unique_ptr<PMModel> m(model());
    // Only the case named ora_every_kind is built into the model.
    for (const swtest::cases::Case &c : oracases::cases())
        if (QLatin1String(c.name) == QLatin1String("ora_every_kind"))
            c.build(m.get());
    QVERIFY(!QTest::currentTestFailed());
    CreateDialogOk answer;
    const QString script = m->getSQL();
    QString error;
    const QList<qzwidgets::ScriptStatement> statements =
        qzwidgets::ScriptSplitter::split(script, qzwidgets::ScriptRule::forDialect(m->getSqlDialect()), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList heads;
    for (const qzwidgets::ScriptStatement &statement : statements) {
        QString text = statement.text;
        // Past the banner comments.
        while (text.startsWith(QLatin1String("--")))
            text = text.mid(text.indexOf(QLatin1Char('\n')) + 1).trimmed();
        // The "/" line ends a unit, so it must never be part of a statement's text.
        QVERIFY2(!text.contains(QLatin1String("\n/")), qPrintable(text));
        // Only the first line of each statement is kept, and these lines are compared below.
        heads << text.section(QLatin1Char('\n'), 0, 0);
        if (text.startsWith(QLatin1String("CREATE OR REPLACE PROCEDURE")) || text.startsWith(QLatin1String("CREATE OR REPLACE FUNCTION"))
            || text.startsWith(QLatin1String("CREATE OR REPLACE TRIGGER")))
            QVERIFY2(text.endsWith(QLatin1String("END;")), qPrintable(text));
    }
    // The object type, procedure, function and trigger must each form one statement, in this
    // order.
    const QStringList units = heads.filter(QRegularExpression(QStringLiteral("^CREATE OR REPLACE (PROCEDURE|FUNCTION|TRIGGER|TYPE) ")));
    QCOMPARE(units, (QStringList{"CREATE OR REPLACE TYPE CODE_T AS OBJECT ", "CREATE OR REPLACE PROCEDURE CLEAR_EMP IS",
                                 "CREATE OR REPLACE FUNCTION EMP_COUNT RETURN NUMBER IS",
                                 "CREATE OR REPLACE TRIGGER EMP_ID BEFORE INSERT ON EMP FOR EACH ROW"}));
    // Every drop, create and comment statement besides.
    QVERIFY2(statements.size() == 21, qPrintable(heads.join(QLatin1String(" | "))));
}

int main(int argc, char **argv)
{
    // A QApplication, not a core one, since the code under test can open dialogs that
    // CreateDialogOk answers.
    QApplication app(argc, argv);
    TestORASql test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_oraclesql.moc"
