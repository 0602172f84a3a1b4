// The PostgreSQL model's texts: the dialect kit's suite (its cases against
// expected/<case>.sql byte for byte, each through its file), the order of
// the script's sections, and the writer's fragments on plain data and
// small fixtures (names, checks, key options, indexes, sequences,
// functions, triggers).
#include "DialectSuite.h"
#include "DocTestKit.h"
#include "ExpectedText.h"

#include "MVCContainer.h"
#include "PLWTabDialog.h"
#include "PMSqlNames.h"
#include "PMSqlWriter.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace {

// Its answerDialog returns Accepted for any dialog it is given; scriptOf keeps one alive only
// around its getSQL call, so every dialog that call meets is answered as if OK were pressed.
struct OkDialog {
    swtest::ScriptedPrompts prompts;
    OkDialog()
    {
        prompts.answerDialog = [](QDialog *) { return int(QDialog::Accepted); };
    }
};

} // namespace

// Each slot builds its own models through model(), so no slot sees another slot's tables or
// options; the shared workspace only hosts them.
class TestPGSql : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { swtest::failOnConnectWarnings(); }
    void sectionOrder();
    void names_data();
    void names();
    void checks_data();
    void checks();
    void triggerCalls_data();
    void triggerCalls();
    void objectTexts();
    void keyOptions();
    void unsafeTextsLeftOut();

private:
    // A fresh PG model named shop in workspace, owned by the caller, which wraps it in a
    // unique_ptr.
    PMModel *model();
    MVCContainer workspace{nullptr};
};

void TestPGSql::initTestCase()
{
    swtest::isolateSettings();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("PG"));
}

PMModel *TestPGSql::model()
{
    // Null when newModel returns none; the name is set only on a model that exists.
    PMModel *m = swtest::newModel(QStringLiteral("PG"), &workspace);
    if (m)
        m->setName(QStringLiteral("shop"));
    return m;
}

// Derived tables after the tables and derived tables they inherit and
// dropped before them; sequences before the tables that use them; a derived
// table's foreign key written once.
void TestPGSql::sectionOrder()
{
    // Builds the named dialect-kit case into a fresh model and returns its whole script. With
    // foreignKeysInside set, ForeignKeysAfterTables is cleared, so the loop below checks the order
    // once with the option as the case left it and once with it off.
    auto scriptOf = [&](const char *name, bool foreignKeysInside) {
        std::unique_ptr<PMModel> m(model());
        swtest::suiteCase(name).build(m.get());
        if (foreignKeysInside)
            m->getCreateOption() &= ~unsigned(PMModel::ForeignKeysAfterTables);
        OkDialog ok;
        return m->getSQL();
    };
    for (bool inside : {false, true}) {
        const QString s = scriptOf("pg_derived_order", inside);
        const auto at = [&s](const char *text) { return s.indexOf(QLatin1String(text)); };
        // The first check also proves the manager drop is present: indexOf gives -1 for missing
        // text, and -1 would sort before any text that was found.
        QVERIFY(at("DROP TABLE manager;") >= 0 && at("DROP TABLE manager;") < at("DROP TABLE employee;"));
        QVERIFY(at("DROP TABLE employee;") < at("DROP TABLE person;"));
        QVERIFY(at("CREATE TABLE person") < at("CREATE TABLE employee"));
        QVERIFY(at("CREATE TABLE employee") < at("CREATE TABLE manager"));
        // The derived table's employee_dept foreign key must appear exactly once in either layout.
        QVERIFY2(s.count(QLatin1String("ADD CONSTRAINT employee_dept")) == 1, qPrintable(s));
    }
    // Sequences are checked only with the option as the case sets it: the sequence is created
    // before the table that uses it and dropped after that table.
    const QString s = scriptOf("pg_sequences", false);
    QVERIFY(s.indexOf(QLatin1String("CREATE SEQUENCE order_seq")) < s.indexOf(QLatin1String("CREATE TABLE orders")));
    QVERIFY(s.indexOf(QLatin1String("DROP TABLE orders")) < s.indexOf(QLatin1String("DROP SEQUENCE order_seq")));
}

// Each row pairs a raw name with its written form. A plain word that is not reserved stays bare;
// anything else goes in double quotes with inner quotes doubled.
void TestPGSql::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "orders" << "orders";
    QTest::newRow("underscore first, dollar") << "_price$" << "_price$";
    // Written bare: the server folds it to lower case.
    QTest::newRow("mixed case stays bare") << "OrderLines" << "OrderLines";
    // Reserved words are quoted whatever their case, as the Select row shows, while type words
    // such as integer stay bare.
    QTest::newRow("reserved") << "user" << "\"user\"";
    QTest::newRow("reserved in any case") << "Select" << "\"Select\"";
    QTest::newRow("type words are names") << "integer" << "integer";
    QTest::newRow("blank") << "a b" << "\"a b\"";
    QTest::newRow("digit first") << "1st" << "\"1st\"";
    QTest::newRow("dollar first") << "$x" << "\"$x\"";
    // say "hi" becomes "say ""hi""": each inner quote is doubled and the whole is wrapped, so the
    // text stays one identifier, as the statement-like name in the next row also does.
    QTest::newRow("quote doubled") << "say \"hi\"" << "\"say \"\"hi\"\"\"";
    QTest::newRow("statement inside") << "x; DROP TABLE y --" << "\"x; DROP TABLE y --\"";
}

// Checks the same rule in three places: a lone identifier, the part after the public. prefix of a
// qualified name (the prefix stays bare), and the table name in a DROP TABLE statement.
void TestPGSql::names()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    std::unique_ptr<PMModel> m(model());
    const PMSqlNames &n = m->getSqlNames();
    QCOMPARE(n.identifier(name), written);
    QCOMPARE(n.qualified(QStringLiteral("public.") + name), QStringLiteral("public.") + written);
    QCOMPARE(m->getSqlWriter().tableDrop(swtest::addTable(m.get(), name, {"a INTEGER"})),
             QStringLiteral("DROP TABLE ") + written + QStringLiteral(";\n"));
}

// entry is checkEntry's text for a constraint named ck, and domain is the tail of the domain's
// CREATE text. A leading CHECK keyword, in any case and with or without a blank, is stripped, and
// the parenthesised rest is wrapped again, hence the doubled parentheses. Text without the keyword
// is wrapped once.
void TestPGSql::checks_data()
{
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("domain");
    QTest::newRow("no keyword") << "qty > 0" << "ck CHECK (qty > 0)" << "\n   CHECK (qty > 0)";
    QTest::newRow("keyword") << "CHECK (qty > 0)" << "ck CHECK ((qty > 0))" << "\n   CHECK ((qty > 0))";
    QTest::newRow("keyword in lower case, no blank") << "check(qty > 0)" << "ck CHECK ((qty > 0))" << "\n   CHECK ((qty > 0))";
    // Only a whole leading keyword counts: checked starts with the same letters but is kept as
    // plain text, and CHECK inside a literal, as in the next row, is left alone.
    QTest::newRow("a word that starts with check") << "checked = true" << "ck CHECK (checked = true)"
                                                   << "\n   CHECK (checked = true)";
    QTest::newRow("keyword only at the start") << "a = 'CHECK'" << "ck CHECK (a = 'CHECK')" << "\n   CHECK (a = 'CHECK')";
}

// A check is never dropped: with or without its keyword it is one CHECK.
void TestPGSql::checks()
{
    QFETCH(QString, check);
    QFETCH(QString, entry);
    QFETCH(QString, domain);
    std::unique_ptr<PMModel> m(model());
    QCOMPARE(m->getSqlWriter().checkEntry(QStringLiteral("ck"), check), entry);
    PMDomain *d = swtest::addDomain(m.get(), QStringLiteral("d"), QStringLiteral("integer"));
    d->setServerCheck(check);
    // The same check set as the domain's server check must give the row's domain tail after CREATE
    // DOMAIN d AS integer.
    QCOMPARE(d->getSQLCreate(false), QStringLiteral("CREATE DOMAIN d AS integer") + domain + QStringLiteral(";\n"));
}

// definition is the trigger text after CREATE TRIGGER g, and created is the expected whole
// statement. A bare function name after EXECUTE PROCEDURE or EXECUTE FUNCTION gets an empty
// argument list, and a trailing semicolon and line break in the definition give way to the
// writer's own. An existing list, even f () with its blank, is kept as written.
void TestPGSql::triggerCalls_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("created");
    QTest::newRow("bare call") << " AFTER DELETE ON t\n FOR EACH ROW EXECUTE PROCEDURE f"
                               << "CREATE TRIGGER g\n AFTER DELETE ON t\n FOR EACH ROW EXECUTE PROCEDURE f();\n";
    QTest::newRow("with its own semicolon") << "AFTER DELETE ON t FOR EACH ROW EXECUTE FUNCTION s.f;\n"
                                            << "CREATE TRIGGER g\nAFTER DELETE ON t FOR EACH ROW EXECUTE FUNCTION s.f();\n";
    QTest::newRow("arguments kept") << "AFTER DELETE ON t FOR EACH ROW EXECUTE PROCEDURE f('x')"
                                    << "CREATE TRIGGER g\nAFTER DELETE ON t FOR EACH ROW EXECUTE PROCEDURE f('x');\n";
    QTest::newRow("empty list kept") << "AFTER DELETE ON t FOR EACH ROW EXECUTE PROCEDURE f ()"
                                     << "CREATE TRIGGER g\nAFTER DELETE ON t FOR EACH ROW EXECUTE PROCEDURE f ();\n";
}

void TestPGSql::triggerCalls()
{
    QFETCH(QString, definition);
    QFETCH(QString, created);
    std::unique_ptr<PMModel> m(model());
    PMTrigger *g = m->getNewTrigger();
    g->setName(QStringLiteral("g"));
    g->setDef(definition);
    QCOMPARE(g->getSQLCreate(false), created);
    // Without a table of its own the drop names the table after ON.
    QCOMPARE(g->getSQLDrop(false), QStringLiteral("DROP TRIGGER g ON t;\n"));
}

void TestPGSql::objectTexts()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("public.t"), {"id integer NOT NULL", "name text"});
    swtest::addKey(t, PMTableBase::KeyPrimary, QStringLiteral("pk_t"), {"id"});
    // With CompactPrimaryKeys set, the expected text has the primary key as a CONSTRAINT line
    // inside the parentheses. With script comments off there is no comment header, only the
    // COMMENT ON TABLE statement after the table.
    m->getCreateOption() |= PMModel::CompactPrimaryKeys;
    m->setScriptCreateScriptComments(false);
    t->setComment(QStringLiteral("people"));
    QCOMPARE(t->getSQLCreate(false), QStringLiteral("\nCREATE TABLE public.t\n(\n  id integer NOT NULL,\n  name text,\n"
                                                    "CONSTRAINT pk_t PRIMARY KEY ( id )\n);\nCOMMENT ON TABLE public.t IS 'people';\n"));
    // Comments off: none.
    m->setScriptCreateComments(false);
    QVERIFY(!t->getSQLCreate(false).contains(QLatin1String("COMMENT")));
    m->setScriptCreateComments(true);

    PMColumn *tags = swtest::addColumn(t, QStringLiteral("tags text"));
    // A vector of 3 gives the array suffix [3] right after the type and before the DEFAULT clause.
    tags->setVector(QStringLiteral("3"));
    tags->setDefault(QStringLiteral("'{}'"));
    QCOMPARE(tags->getSQLCreate(false), QStringLiteral("tags text[3] DEFAULT '{}'"));
    // Types the data-type table lacks are written by their names.
    PMColumn *token = swtest::addColumn(t, QStringLiteral("token integer NOT NULL"));
    token->setDataType(QStringLiteral("uuid"));
    QCOMPARE(token->getSQLCreate(false), QStringLiteral("token uuid NOT NULL"));
    PMDomain *document = swtest::addDomain(m.get(), QStringLiteral("doc_t"), QStringLiteral("integer"));
    document->setDataType(QStringLiteral("jsonb"));
    QCOMPARE(document->getSQLCreate(false), QStringLiteral("CREATE DOMAIN doc_t AS jsonb;\n"));
    PMDomain *money = swtest::addDomain(m.get(), QStringLiteral("money_t"), QStringLiteral("numeric(10,2)"));
    // A column typed by a domain is written without the array suffix: price's vector of 2 adds no
    // [2], and the domain keeps its numeric(10,2) text.
    PMColumn *price = swtest::addColumn(t, QStringLiteral("price money_t NOT NULL"));
    price->setVector(QStringLiteral("2"));
    QCOMPARE(price->getSQLCreate(false), QStringLiteral("price money_t NOT NULL"));
    QCOMPARE(money->getSQLCreate(false), QStringLiteral("CREATE DOMAIN money_t AS numeric(10,2);\n"));

    PMIndex *ix = swtest::addIndex(t, QStringLiteral("ix_a"), {"id", "name DESC"}, true);
    QVERIFY(QMetaObject::invokeMethod(ix, "setAccessMethod", Q_ARG(QString, QStringLiteral("btree"))));
    // The access method is written as USING btree after the table name, the second column keeps
    // its DESC, and the index text ends with an empty line.
    QCOMPARE(ix->getSQLCreate(false), QStringLiteral("CREATE UNIQUE INDEX ix_a ON public.t USING btree\n(\n  id,\n  name DESC\n);\n\n"));

    PMView *v = m->getNewView(QPoint(0, 0));
    v->setName(QStringLiteral("v"));
    v->setDef(QStringLiteral("SELECT id FROM public.t"));
    v->setComment(QStringLiteral("it's a view"));
    // The expected view text has FROM in lower case, on its own line after a trailing blank, and
    // the comment's apostrophe is doubled inside the literal.
    QCOMPARE(v->getSQLCreate(false), QStringLiteral("CREATE VIEW v AS SELECT id \nfrom public.t;\nCOMMENT ON VIEW v IS 'it''s a view';\n"));
    v->setCreateSQLCreateManual(QStringLiteral("CREATE VIEW v AS SELECT 1;\n"));
    // Two different overloads: the text first, then the flag. Once the flag is on, the manual text
    // replaces the generated CREATE, while the drop below is still generated.
    v->setCreateSQLCreateManual(true);
    QCOMPARE(v->getSQLCreate(false), QStringLiteral("CREATE VIEW v AS SELECT 1;\n"));
    QCOMPARE(v->getSQLDrop(false), QStringLiteral("DROP VIEW v;\n"));

    // A function made in the model, before its facts are set.
    PMFunction *f = m->getNewFunction();
    f->setName(QStringLiteral("public.f"));
    f->setDef(QStringLiteral("SELECT 'x'"));
    // With no argument types, return type or language set, the expected text keeps their empty
    // slots: two blanks inside the parentheses and two after RETURNS. The body's quotes are
    // doubled inside its literal.
    QCOMPARE(f->getSQLCreate(false), QStringLiteral("SET check_function_bodies = false;\nCREATE OR REPLACE FUNCTION public.f(  ) RETURNS  AS 'SELECT ''x''';\n"));
    QVERIFY(QMetaObject::invokeMethod(f, "setArgumentTypes", Q_ARG(QString, QStringLiteral("integer, text"))));
    QVERIFY(QMetaObject::invokeMethod(f, "setReturnType", Q_ARG(QString, QStringLiteral(" integer"))));
    QVERIFY(QMetaObject::invokeMethod(f, "setLanguage", Q_ARG(QString, QStringLiteral("sql"))));
    f->setComment(QStringLiteral("one's"));
    // The body as it is; the return type without the blank older readers put before it.
    QCOMPARE(f->getSQLCreate(false), QStringLiteral("SET check_function_bodies = false;\n"
                                                    "CREATE OR REPLACE FUNCTION public.f( integer, text ) RETURNS integer AS "
                                                    "'SELECT ''x'''LANGUAGE sql;\n"
                                                    "COMMENT ON FUNCTION public.f( integer, text ) IS 'one''s';\n"));
    // The drop names the function without its argument list.
    QCOMPARE(f->getSQLDrop(false), QStringLiteral("DROP FUNCTION public.f;\n"));

    PMSequence *s = m->getNewSequence();
    s->setName(QStringLiteral("s"));
    QCOMPARE(s->getSQLCreate(false), QStringLiteral("CREATE SEQUENCE s;\n"));
    QVERIFY(QMetaObject::invokeMethod(s, "setIncBy", Q_ARG(QString, QStringLiteral("1"))));
    QVERIFY(QMetaObject::invokeMethod(s, "setMaxValue", Q_ARG(QString, QStringLiteral("1000"))));
    QVERIFY(QMetaObject::invokeMethod(s, "setCycle", Q_ARG(bool, true)));
    // Options follow the name in the order INCREMENT, MAXVALUE, CYCLE; a sequence with none set is
    // the bare CREATE SEQUENCE s above.
    QCOMPARE(s->getSQLCreate(false), QStringLiteral("CREATE SEQUENCE s INCREMENT 1 MAXVALUE 1000 CYCLE;\n"));
    QCOMPARE(s->getSQLDrop(false), QStringLiteral("DROP SEQUENCE s;\n"));

    // A derived table without base tables has no INHERITS clause.
    PMTableDerived *d = m->getNewTableDerived(QPoint(0, 0));
    d->setName(QStringLiteral("d"));
    swtest::addColumn(d, QStringLiteral("level integer"));
    QCOMPARE(d->getSQLCreate(false), QStringLiteral("\nCREATE TABLE d\n(\n  level integer\n);\n"));
    QCOMPARE(d->getSQLDrop(false), QStringLiteral("DROP TABLE d;\n"));
}

void TestPGSql::keyOptions()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *p = swtest::addTable(m.get(), QStringLiteral("parent"), {"x integer NOT NULL", "y integer NOT NULL"});
    PMTableNormal *c = swtest::addTable(m.get(), QStringLiteral("child"), {"a integer", "b integer"});
    PMKey *pk = swtest::addKey(p, PMTableBase::KeyPrimary, QStringLiteral("pk"), {"x", "y"});
    // A primary key takes no referential options, but may be deferrable.
    pk->setOnDelete(QStringLiteral("CASCADE"));
    pk->setMatch(QStringLiteral("FULL"));
    // The CASCADE and FULL set just above leave no trace in the primary key's text.
    QCOMPARE(pk->getSQLCreate(true), QStringLiteral("CONSTRAINT pk PRIMARY KEY ( x,y )"));
    pk->setDeferrable(true);
    // DEFERRABLE goes on a line of its own, indented by four blanks.
    QCOMPARE(pk->getSQLCreate(true), QStringLiteral("CONSTRAINT pk PRIMARY KEY ( x,y )\n    DEFERRABLE"));
    PMReference *line = swtest::addReference(m.get(), QStringLiteral("fk_a"), c, p, {{"a", "x"}, {"b", "y"}});
    PMKey *fk = line->getKey();
    fk->setOnDelete(QStringLiteral("CASCADE"));
    // getSQLCreate(false) gives the standalone ALTER TABLE ... ADD CONSTRAINT statement; true, as
    // used below, gives only the constraint clause.
    QCOMPARE(fk->getSQLCreate(false), QStringLiteral("\nALTER TABLE child ADD CONSTRAINT fk_a \nFOREIGN KEY ( a,b )\n"
                                                     "   REFERENCES parent ( x,y )\n    ON DELETE CASCADE;\n"));
    fk->setOnDelete(QStringLiteral("NO ACTION"));
    fk->setOnUpdate(QStringLiteral("NO ACTION"));
    // NO ACTION for both rules writes no ON clause, and UNSPECIFIED is stored as an empty match,
    // so no MATCH word appears.
    fk->setMatch(QStringLiteral("UNSPECIFIED"));
    QCOMPARE(fk->getMatch(), QString());
    QCOMPARE(fk->getSQLCreate(true), QStringLiteral("CONSTRAINT fk_a FOREIGN KEY ( a,b )\n   REFERENCES parent ( x,y )"));
    // Deferred without deferrable still says DEFERRABLE, which the server needs.
    fk->setMatch(QStringLiteral("FULL"));
    fk->setDeferred(true);
    // MATCH FULL comes before the deferral words, on the same line.
    QCOMPARE(fk->getSQLCreate(true), QStringLiteral("CONSTRAINT fk_a FOREIGN KEY ( a,b )\n   REFERENCES parent ( x,y )\n"
                                                    "    MATCH FULL DEFERRABLE INITIALLY DEFERRED"));
    QCOMPARE(fk->getSQLDrop(false), QStringLiteral("\nALTER TABLE child DROP CONSTRAINT fk_a;\n"));
    // The reference line writes exactly its key's statement.
    QCOMPARE(line->getSQLCreate(false), fk->getSQLCreate(false));
    QVERIFY(fk->hasOnDeleteOption() && fk->hasOnUpdateOption() && fk->hasMatchOption() && fk->hasDeferrableOption());
    // All five ON DELETE choices, in this order.
    QCOMPARE(fk->getOnDeleteOptions(), (QStringList{"CASCADE", "RESTRICT", "SET DEFAULT", "SET NULL", "NO ACTION"}));
}

// Texts from a file that do not have the shape their place needs never
// reach a statement.
void TestPGSql::unsafeTextsLeftOut()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("t"), {"a integer"});
    // An array size that is not a plain number is dropped whole, and the column is written as if
    // it had none.
    t->getColumn(QStringLiteral("a"))->setVector(QStringLiteral("1]; DROP TABLE t; --"));
    QCOMPARE(t->getColumn(QStringLiteral("a"))->getSQLCreate(false), QStringLiteral("a integer"));
    PMIndex *ix = swtest::addIndex(t, QStringLiteral("ix"), {"a"});
    // An access method that is more than one word loses its whole USING clause.
    QVERIFY(QMetaObject::invokeMethod(ix, "setAccessMethod", Q_ARG(QString, QStringLiteral("btree (a); DROP TABLE t; --"))));
    QCOMPARE(ix->getSQLCreate(false), QStringLiteral("CREATE INDEX ix ON t\n(\n  a\n);\n\n"));
    PMSequence *s = m->getNewSequence();
    s->setName(QStringLiteral("s"));
    QVERIFY(QMetaObject::invokeMethod(s, "setIncBy", Q_ARG(QString, QStringLiteral("1; DROP TABLE t"))));
    // A digit-only value beyond the 64-bit range is kept as written, while the non-numeric
    // increment is left out.
    QVERIFY(QMetaObject::invokeMethod(s, "setMaxValue", Q_ARG(QString, QStringLiteral("99999999999999999999"))));
    QCOMPARE(s->getSQLCreate(false), QStringLiteral("CREATE SEQUENCE s MAXVALUE 99999999999999999999;\n"));
    PMFunction *f = m->getNewFunction();
    f->setName(QStringLiteral("f"));
    // The body's quote is doubled, so the whole body stays one string literal, and the bad
    // language is written as a quoted identifier.
    f->setDef(QStringLiteral("SELECT 1'; DROP TABLE t; --"));
    QVERIFY(QMetaObject::invokeMethod(f, "setLanguage", Q_ARG(QString, QStringLiteral("sql; DROP TABLE t"))));
    QCOMPARE(f->getSQLCreate(false), QStringLiteral("SET check_function_bodies = false;\nCREATE OR REPLACE FUNCTION f(  ) RETURNS  AS 'SELECT 1''; DROP TABLE t; --'"
                                                    "LANGUAGE \"sql; DROP TABLE t\";\n"));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The dialect kit's suite, then the plug-in's own functions.
    const int suite = swtest::runDialectSuite(swtest::SuiteTexts | swtest::SuiteFiles, argc, argv);
    TestPGSql test;
    // The two results are OR'd, so a failure in either the kit's suite or the slots gives a
    // non-zero exit code.
    return suite | QTest::qExec(&test, argc, argv);
}

#include "tst_pgsqlsql.moc"
