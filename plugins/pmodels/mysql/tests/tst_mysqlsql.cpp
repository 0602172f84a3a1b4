// The MySQL model's texts: the dialect kit's suite (its cases against
// expected/<case>.sql byte for byte, each through its file), and the texts of each kind of object
// where MySQL differs: column attributes and value lists, keys inside and
// outside the table and their drops, indexes, table options, views,
// stored code, domains (never a statement) and names in backticks.
#include "DialectSuite.h"
#include "DocTestKit.h"
#include "ExpectedText.h"

#include "MVCContainer.h"
#include "PLWTabDialog.h"
#include "PMDomain.h"
#include "PMPropModel.h"
#include "PMStoredCode.h"
#include "PMView.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Calls the named method through Qt's meta-object system, with the argument's type name taken from
// T. If the call cannot be made, for example because no invokable method has that name or the
// argument type does not match, QVERIFY2 marks the test failed with the method name as the
// message. It returns only from this helper, so the calling test goes on running.
template <typename T> void call(QObject *object, const char *method, const T &value)
{
    QVERIFY2(QMetaObject::invokeMethod(object, method, QArgument<T>(QMetaType::fromType<T>().name(), value)), method);
}

// The create dialog answered with OK.
struct CreateDialogOk {
    // Answers the dialogs that come up while this object lives. Tests create one just before
    // getSQL(), which opens the create dialog.
    swtest::ScriptedPrompts prompts;
    CreateDialogOk()
    {
        // Only a PLWTabDialog is accepted; any other dialog is rejected. The enum is cast to int
        // because the callback returns an int.
        prompts.answerDialog = [](QDialog *d) { return int(qobject_cast<PLWTabDialog *>(d) ? QDialog::Accepted : QDialog::Rejected); };
    }
};

} // namespace

// Checks, object by object, the MySQL texts a model produces. Each test function builds a fresh
// model through model() and owns it with a unique_ptr, so no model outlives its test.
class TestMYSql : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test function: it isolates the settings, then loads the plug-in factory
    // under the name MY that every newModel() call below needs.
    void initTestCase();
    // Qt Test calls init() before every test function, so the connect-warning check is armed again
    // for each one.
    void init() { swtest::failOnConnectWarnings(); }
    void columnLines();
    void keysAndDrops();
    void indexes();
    void tableOptions();
    void viewsAndStoredCode();
    void routinesAfterReopening();
    void domainsNeverInTheScript();
    // Supplies one row for each name; namesInBackticks runs once per row.
    void namesInBackticks_data();
    void namesInBackticks();
    void htmlEscaped();
    // Supplies the four combinations of the two create-dialog choices.
    void createChoices_data();
    void createChoices();

private:
    // Returns a new model owned by the caller, or nullptr if it could not be made.
    PMModel *model();
    // Used as the parent of every model the tests create.
    MVCContainer workspace{nullptr};
};

void TestMYSql::initTestCase()
{
    swtest::isolateSettings();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("MY"));
}

PMModel *TestMYSql::model()
{
    // Every model is named shop. createChoices renames its model to sales.
    PMModel *m = swtest::newModel(QStringLiteral("MY"), &workspace);
    // The name is set only when the factory produced a model.
    if (m)
        m->setName(QStringLiteral("shop"));
    return m;
}

void TestMYSql::columnLines()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("t"),
                                        {"id INT(11) NOT NULL", "flags SET", "d DOUBLE PRECISION(8,2)", "n DEC(5,1)",
                                         "c CHAR(3)", "x TEXT", "e ENUM", "b BIGINT"});
    PMColumn *id = t->getColumn(QStringLiteral("id"));
    // These setters are reached by name, so if one is renamed or missing, call() fails the test
    // instead of the build failing.
    call(id, "setUnsigned", true);
    call(id, "setAutoInc", true);
    // The order is the type, then UNSIGNED, then NOT NULL, then AUTO_INCREMENT.
    QCOMPARE(id->getSQLCreate(false), QStringLiteral("id INT(11) UNSIGNED NOT NULL AUTO_INCREMENT"));
    call(id, "setZeroFill", true);
    id->setDefault(QStringLiteral("0"));
    // ZEROFILL follows UNSIGNED, and DEFAULT goes between NOT NULL and AUTO_INCREMENT.
    QCOMPARE(id->getSQLCreate(false), QStringLiteral("id INT(11) UNSIGNED ZEROFILL NOT NULL DEFAULT 0 AUTO_INCREMENT"));
    PMColumn *flags = t->getColumn(QStringLiteral("flags"));
    flags->setValues({QStringLiteral("a"), QStringLiteral("b")});
    flags->setDefault(QStringLiteral("'a'"));
    // Each value is single-quoted and the values are joined by commas with no spaces.
    QCOMPARE(flags->getSQLCreate(false), QStringLiteral("flags SET('a','b') DEFAULT 'a'"));
    // Quotes and backslashes of a value are doubled.
    flags->setValues({QStringLiteral("it's"), QStringLiteral("C:\\x"), QStringLiteral("') , y INT , z SET('")});
    // Worked example: it's becomes 'it''s', C:\x becomes 'C:\\x', and the third value stays one
    // quoted item because its quotes are doubled, so no new column is started.
    QCOMPARE(flags->getSQLCreate(false), QStringLiteral("flags SET('it''s','C:\\\\x',''') , y INT , z SET(''') DEFAULT 'a'"));
    PMColumn *e = t->getColumn(QStringLiteral("e"));
    // An empty value list still writes empty parentheses.
    QCOMPARE(e->getSQLCreate(false), QStringLiteral("e ENUM()"));
    // Attributes only where the type has them.
    for (const char *name : {"d", "n"}) {
        PMColumn *c = t->getColumn(QLatin1String(name));
        call(c, "setUnsigned", true);
        call(c, "setAutoInc", true);
        // DOUBLE PRECISION and DEC get neither attribute even though both setters were called.
        QVERIFY2(!c->getSQLCreate(false).contains(QLatin1String("UNSIGNED")), name);
        QVERIFY2(!c->getSQLCreate(false).contains(QLatin1String("AUTO_INCREMENT")), name);
    }
    PMColumn *c = t->getColumn(QStringLiteral("c"));
    PMColumn *x = t->getColumn(QStringLiteral("x"));
    call(c, "setBinary", true);
    call(x, "setBinary", true);
    // BINARY is written for CHAR, but it is dropped for TEXT even though it was set.
    QCOMPARE(c->getSQLCreate(false), QStringLiteral("c CHAR(3) BINARY"));
    QCOMPARE(x->getSQLCreate(false), QStringLiteral("x TEXT"));
    // BIGINT takes AUTO_INCREMENT.
    PMColumn *b = t->getColumn(QStringLiteral("b"));
    call(b, "setAutoInc", true);
    QCOMPARE(b->getSQLCreate(false), QStringLiteral("b BIGINT AUTO_INCREMENT"));
}

void TestMYSql::keysAndDrops()
{
    std::unique_ptr<PMModel> m(model());
    // A new model's create options must equal this value, so a change to the defaults shows up
    // here.
    QCOMPARE(m->getCreateOption(), 59u);
    PMTableNormal *p = swtest::addTable(m.get(), QStringLiteral("person"), {"id INT NOT NULL", "code INT NOT NULL"});
    PMTableNormal *o = swtest::addTable(m.get(), QStringLiteral("orders"), {"person_id INT"});
    PMKey *pk = swtest::addKey(p, PMTableBase::KeyPrimary, QStringLiteral("pk"), {"id", "code"});
    // Passing true gives the clause used inside CREATE TABLE; passing false gives a separate ALTER
    // TABLE statement.
    QCOMPARE(pk->getSQLCreate(true), QStringLiteral("PRIMARY KEY ( id,code )"));
    QCOMPARE(pk->getSQLCreate(false), QStringLiteral("\nALTER TABLE person ADD CONSTRAINT pk \nPRIMARY KEY ( id,code );\n"));
    // MySQL drops a primary key without naming it.
    QCOMPARE(pk->getSQLDrop(false), QStringLiteral("\nALTER TABLE person DROP PRIMARY KEY;\n"));
    // Referential actions belong to foreign keys only.
    pk->setOnDelete(QStringLiteral("CASCADE"));
    // The ON DELETE that was just set does not appear in the primary key's clause.
    QCOMPARE(pk->getSQLCreate(true), QStringLiteral("PRIMARY KEY ( id,code )"));
    PMKey *uk = swtest::addKey(p, PMTableBase::KeyUnique, QStringLiteral("person_code"), {"code"});
    QCOMPARE(uk->getSQLCreate(true), QStringLiteral("CONSTRAINT person_code UNIQUE ( code )"));
    // A unique key is dropped as an index under its own name.
    QCOMPARE(uk->getSQLDrop(false), QStringLiteral("\nALTER TABLE person DROP INDEX person_code;\n"));
    // The reference line owns the foreign key between orders.person_id and person.id.
    PMReference *line = swtest::addReference(m.get(), QStringLiteral("fk_order_person"), o, p, {{"person_id", "id"}});
    PMKey *fk = line->getKey();
    fk->setOnDelete(QStringLiteral("CASCADE"));
    QCOMPARE(fk->getSQLCreate(false), QStringLiteral("\nALTER TABLE orders ADD CONSTRAINT fk_order_person \nFOREIGN KEY ( person_id )\n"
                                                     "   REFERENCES person ( id )\n    ON DELETE CASCADE;\n"));
    // In the inline form, the line break before REFERENCES is gone but its three spaces stay,
    // while the break before ON DELETE is kept.
    QCOMPARE(fk->getSQLCreate(true), QStringLiteral("CONSTRAINT fk_order_person FOREIGN KEY ( person_id )   REFERENCES person ( id )\n"
                                                    "    ON DELETE CASCADE"));
    QCOMPARE(fk->getSQLDrop(false), QStringLiteral("\nALTER TABLE orders DROP FOREIGN KEY fk_order_person;\n"));
    // The line's create and drop texts are its key's.
    QCOMPARE(line->getSQLCreate(false), fk->getSQLCreate(false));
    QCOMPARE(line->getSQLDrop(false), fk->getSQLDrop(false));
    // The offered actions are the same for delete and update. MATCH and DEFERRABLE are not
    // offered.
    QCOMPARE(fk->getOnDeleteOptions(), (QStringList{"CASCADE", "NO ACTION", "RESTRICT", "SET NULL"}));
    QCOMPARE(fk->getOnUpdateOptions(), fk->getOnDeleteOptions());
    QVERIFY(fk->hasOnDeleteOption() && fk->hasOnUpdateOption() && !fk->hasMatchOption() && !fk->hasDeferrableOption());
    // The preview of one table lists its foreign keys after it.
    QVERIFY2(o->getSQLCreate(false).contains(QLatin1String("\n-- Primary/Unique/Foreign Key Constraints\nALTER TABLE orders ADD")),
             qPrintable(o->getSQLCreate(false)));
    // A key of no type is left out and logged.
    PMKey *none = p->getNewKey();
    none->setName(QStringLiteral("none"));
    QCOMPARE(none->getSQLCreate(false), QString());
    QCOMPARE(none->getSQLDrop(false), QString());
    QVERIFY(!p->getSQLCreate(false).contains(QLatin1String("none")));
    // A foreign key without a referenced table.
    PMKey *loose = o->getNewKey(QStringLiteral("loose"), PMTableBase::KeyForeign, nullptr);
    loose->addColumn(QStringLiteral("person_id"))->setParentColumn(QStringLiteral("x"));
    QCOMPARE(loose->getSQLCreate(true), QStringLiteral("CONSTRAINT loose FOREIGN KEY ( person_id )   REFERENCES   ( x )"));
}

void TestMYSql::indexes()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("person"), {"last_name VARCHAR(40)", "first_name VARCHAR(40)"});
    PMIndex *ix = swtest::addIndex(t, QStringLiteral("ix_person"), {"last_name", "first_name"}, true);
    // The index columns come back in their order, so front() is last_name, which gets a prefix
    // length of 10.
    call(ix->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1).front(), "setLength", QStringLiteral("10"));
    // The prefix length is written in parentheses after the column name. Columns without one are
    // written bare.
    QCOMPARE(ix->getSQLCreate(false),
             QStringLiteral("CREATE UNIQUE INDEX ix_person ON person\n(\n  last_name(10),\n  first_name\n);\n\n"));
    // A MySQL index is dropped with DROP INDEX ... ON and the table name.
    QCOMPARE(ix->getSQLDrop(false), QStringLiteral("DROP INDEX ix_person ON person;\n"));
    // Unique wins over full text.
    call(ix, "setFullText", true);
    // The index is both unique and full-text here, and the output keeps UNIQUE.
    QVERIFY(ix->getSQLCreate(false).startsWith(QLatin1String("CREATE UNIQUE INDEX")));
    ix->setUnique(false);
    // Only once unique is cleared does FULLTEXT appear.
    QVERIFY(ix->getSQLCreate(false).startsWith(QLatin1String("CREATE FULLTEXT INDEX")));
    PMIndex *empty = t->getNewIndex();
    empty->setName(QStringLiteral("none"));
    // An index with no columns still gets a statement, with an empty column list.
    QCOMPARE(empty->getSQLCreate(false), QStringLiteral("CREATE INDEX none ON person\n(\n\n);\n\n"));
    // A prefix length is a number or nothing.
    PMIndex *odd = swtest::addIndex(t, QStringLiteral("odd"), {"first_name DESC"});
    // A length that is not a number is left out entirely; the column text is kept with its DESC.
    call(odd->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1).front(), "setLength", QStringLiteral("3); DROP TABLE x; --"));
    QCOMPARE(odd->getSQLCreate(false), QStringLiteral("CREATE INDEX odd ON person\n(\n  first_name DESC\n);\n\n"));
    call(odd->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1).front(), "setLength", QStringLiteral("0"));
    // Zero counts as a number and is written. The length comes before DESC.
    QCOMPARE(odd->getSQLCreate(false), QStringLiteral("CREATE INDEX odd ON person\n(\n  first_name(0) DESC\n);\n\n"));
}

void TestMYSql::tableOptions()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("t"), {"a INT NOT NULL"});
    // Calls setOption by name. The option name must be known, which is the bool the call returns.
    // A QVERIFY failure returns only from this lambda.
    auto option = [t](const char *name, const QString &value) {
        bool known = false;
        QVERIFY(QMetaObject::invokeMethod(t, "setOption", Q_RETURN_ARG(bool, known), Q_ARG(QString, QLatin1String(name)),
                                          Q_ARG(QString, value)));
        QVERIFY2(known, name);
    };
    QCOMPARE(t->getSQLCreate(false), QStringLiteral("\nCREATE TABLE t\n(\n  a INT NOT NULL\n);\n\n"));
    t->setComment(QStringLiteral("it's \"C:\\t\""));
    // In the comment, the single quote and the backslash are doubled and double quotes stay as
    // they are. For example, it's "C:\t" becomes 'it''s "C:\\t"'.
    QCOMPARE(t->getSQLCreate(false), QStringLiteral("\nCREATE TABLE t\n(\n  a INT NOT NULL\n) COMMENT='it''s \"C:\\\\t\"';\n\n"));
    m->setScriptCreateComments(false);
    // With create comments turned off, the COMMENT= clause disappears.
    QCOMPARE(t->getSQLCreate(false), QStringLiteral("\nCREATE TABLE t\n(\n  a INT NOT NULL\n);\n\n"));
    option("Checksum", QStringLiteral("1"));
    option("PackKeys", QStringLiteral("1"));
    option("DelayKeyWrite", QStringLiteral("1"));
    // The options are written after the closing parenthesis, in this order.
    QVERIFY(t->getSQLCreate(false).endsWith(QLatin1String("\n) CHECKSUM=1 PACK_KEYS=1 DELAY_KEY_WRITE=1;\n\n")));
    // The engine is ENGINE=; RAID options are kept but not written.
    option("Type", QStringLiteral("MyISAM"));
    option("RaidType", QStringLiteral("STRIPED"));
    option("RaidChunks", QStringLiteral("4"));
    option("RaidChunkSize", QStringLiteral("256"));
    option("Password", QStringLiteral("o'k\\"));
    option("DataDir", QStringLiteral("/var/data's"));
    option("IndexDir", QStringLiteral("/var/index"));
    // Worked order: ENGINE, CHECKSUM, PACK_KEYS, PASSWORD, DELAY_KEY_WRITE, DATA DIRECTORY, INDEX
    // DIRECTORY. The password and the data directory get their quotes doubled, and the password's
    // backslash is doubled too. The three RAID options were accepted but none of them is written.
    QCOMPARE(t->getSQLCreate(false),
             QStringLiteral("\nCREATE TABLE t\n(\n  a INT NOT NULL\n) ENGINE=MyISAM CHECKSUM=1 PACK_KEYS=1 PASSWORD='o''k\\\\' "
                            "DELAY_KEY_WRITE=1 DATA DIRECTORY='/var/data''s' INDEX DIRECTORY='/var/index';\n\n"));
    // Clearing the engine with an empty value; the check further down confirms that ENGINE then no
    // longer appears.
    QCOMPARE(QMetaObject::invokeMethod(t, "setOption", Q_ARG(QString, QStringLiteral("Type")), Q_ARG(QString, QString())), true);
    // Numbers and words only: anything else stays out of the statement.
    option("MaxRows", QStringLiteral("5 DATA DIRECTORY='/etc'"));
    // The spaces around the number are dropped, and AUTO_INCREMENT=100 is written first, ahead of
    // CHECKSUM.
    option("AutoInc", QStringLiteral(" 100 "));
    // A value that holds a statement is left out, so ROW_FORMAT is absent.
    option("RowFormat", QStringLiteral("DYNAMIC; DROP TABLE t"));
    const QString text = t->getSQLCreate(false);
    QVERIFY2(text.contains(QLatin1String(") AUTO_INCREMENT=100 CHECKSUM=1 ")), qPrintable(text));
    QVERIFY2(!text.contains(QLatin1String("MAX_ROWS")) && !text.contains(QLatin1String("ROW_FORMAT"))
                 && !text.contains(QLatin1String("ENGINE")) && !text.contains(QLatin1String("RAID")),
             qPrintable(text));
    QCOMPARE(t->getSQLDrop(false), QStringLiteral("DROP TABLE t;\n"));
    // A hand-written text replaces the whole table's, indexes included.
    swtest::addIndex(t, QStringLiteral("ix"), {"a"});
    // The first call sets the text and the second switches it on. Once on, the text replaces the
    // whole table, including the index ix added just above.
    t->setCreateSQLCreateManual(QStringLiteral("CREATE TABLE t (a INT);\n"));
    t->setCreateSQLCreateManual(true);
    QCOMPARE(t->getSQLCreate(false), QStringLiteral("CREATE TABLE t (a INT);\n"));
}

void TestMYSql::viewsAndStoredCode()
{
    std::unique_ptr<PMModel> m(model());
    swtest::addTable(m.get(), QStringLiteral("t"), {"a INT NOT NULL"});
    PMView *v = m->getNewView(QPoint(0, 0));
    v->setName(QStringLiteral("v"));
    // A view with no definition still gets a statement, with nothing after AS.
    QCOMPARE(v->getSQLCreate(false), QStringLiteral("\nCREATE VIEW v AS \n;\n"));
    v->setDef(QStringLiteral("SELECT a FROM t"));
    call(v, "setCheckOption", QStringLiteral("LOCAL"));
    // The definition is reflowed: FROM goes on its own line in lower case, and WITH LOCAL CHECK
    // OPTION is appended before the semicolon.
    QCOMPARE(v->getSQLCreate(false), QStringLiteral("\nCREATE VIEW v AS \nSELECT a \nfrom t \nWITH LOCAL CHECK OPTION ;\n"));
    // The comment is a comment of the script: MySQL has no COMMENT ON VIEW.
    v->setComment(QStringLiteral("it's\n; DROP TABLE t"));
    // Each line of the comment becomes its own "-- " line, so the second line cannot run as a
    // statement.
    QCOMPARE(v->getSQLCreate(false), QStringLiteral("\nCREATE VIEW v AS \nSELECT a \nfrom t \nWITH LOCAL CHECK OPTION ;\n"
                                                    "\n-- Add comments to the view\n-- it's\n-- ; DROP TABLE t\n"));
    m->setScriptCreateScriptComments(false);
    // With script comments off, the heading goes but the comment lines stay.
    QVERIFY(v->getSQLCreate(false).endsWith(QLatin1String(" ;\n-- it's\n-- ; DROP TABLE t\n")));
    m->setScriptCreateComments(false);
    // With create comments off as well, no comment is written at all.
    QVERIFY(v->getSQLCreate(false).endsWith(QLatin1String(" ;\n")));
    QCOMPARE(v->getSQLDrop(false), QStringLiteral("DROP VIEW v;\n"));
    v->setCreateSQLCreateManual(QStringLiteral("CREATE VIEW v AS SELECT 1;"));
    v->setCreateSQLCreateManual(true);
    QCOMPARE(v->getSQLCreate(false), QStringLiteral("CREATE VIEW v AS SELECT 1;"));

    PMProcedure *p = m->getNewProcedure();
    PMFunction *f = m->getNewFunction();
    PMTrigger *g = m->getNewTrigger();
    p->setName(QStringLiteral("p"));
    f->setName(QStringLiteral("f"));
    g->setName(QStringLiteral("g"));
    // Nothing to create without a definition.
    QCOMPARE(p->getSQLCreate(false), QString());
    p->setDef(QStringLiteral("CREATE PROCEDURE p() SELECT 1;"));
    // A definition that already starts with CREATE is written as given, followed by a blank line.
    QCOMPARE(p->getSQLCreate(false), QStringLiteral("CREATE PROCEDURE p() SELECT 1;\n\n"));
    p->setDef(QStringLiteral("() BEGIN SELECT 1; SELECT 2; END"));
    // A body holding semicolons is wrapped in DELIMITER $$ … $$. Worked: CREATE PROCEDURE, the
    // name p, a space, then the definition.
    QCOMPARE(p->getSQLCreate(false), QStringLiteral("DELIMITER $$\nCREATE PROCEDURE p () BEGIN SELECT 1; SELECT 2; END$$\nDELIMITER ;\n\n"));
    QCOMPARE(p->getSQLDrop(false), QStringLiteral("DROP PROCEDURE p;\n"));
    // The server's creation text wins over the definition.
    call(f, "setCreateText", QStringLiteral("CREATE FUNCTION `f`() RETURNS int(11) RETURN 1"));
    f->setDef(QStringLiteral("RETURN 2"));
    QCOMPARE(f->getSQLCreate(false), QStringLiteral("CREATE FUNCTION `f`() RETURNS int(11) RETURN 1;\n\n"));
    QCOMPARE(f->getSQLDrop(false), QStringLiteral("DROP FUNCTION f;\n"));
    QCOMPARE(g->getSQLCreate(false), QString());
    g->setDef(QStringLiteral("BEFORE INSERT ON t FOR EACH ROW SET NEW.a = 1"));
    // A trigger's text is CREATE TRIGGER, its name, a line break and then the definition, ending
    // in a semicolon.
    QCOMPARE(g->getSQLCreate(false), QStringLiteral("CREATE TRIGGER g\nBEFORE INSERT ON t FOR EACH ROW SET NEW.a = 1;\n"));
    QCOMPARE(g->getSQLDrop(false), QStringLiteral("DROP TRIGGER g;\n"));
    // For each of the three kinds of code, manual texts replace both the create and the drop text.
    for (MVCModel *code : QList<MVCModel *>{p, f, g}) {
        code->setCreateSQLCreateManual(QStringLiteral("manual create"));
        code->setCreateSQLCreateManual(true);
        code->setCreateSQLDropManual(QStringLiteral("manual drop"));
        code->setCreateSQLDropManual(true);
        QCOMPARE(code->getSQLCreate(false), QStringLiteral("manual create"));
        QCOMPARE(code->getSQLDrop(false), QStringLiteral("manual drop"));
    }
}

// A routine keeps its statement when its model is saved and opened again.
void TestMYSql::routinesAfterReopening()
{
    std::unique_ptr<PMModel> m(model());
    PMFunction *f = m->getNewFunction();
    f->setName(QStringLiteral("f"));
    f->setDef(QStringLiteral("(x INT) RETURNS INT DETERMINISTIC RETURN x + 1"));
    PMProcedure *p = m->getNewProcedure();
    p->setName(QStringLiteral("p"));
    p->setDef(QStringLiteral("SELECT 0"));
    call(p, "setCreateText", QStringLiteral("CREATE DEFINER=`me`@`%` PROCEDURE `p`()\nBEGIN\n  SELECT 1;\nEND"));
    const QString functionText = f->getSQLCreate(false);
    const QString procedureText = p->getSQLCreate(false);
    // A definition without CREATE is prefixed with CREATE FUNCTION and the name.
    QCOMPARE(functionText, QStringLiteral("CREATE FUNCTION f (x INT) RETURNS INT DETERMINISTIC RETURN x + 1;\n\n"));
    // The directory and the file in it are removed when the test function returns.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shop.mym"));
    QVERIFY(m->doDataWrite(file));
    std::unique_ptr<PMModel> back(model());
    QVERIFY(back->doDataRead(file));
    // Both lookups are by name and class, and each must find exactly one object after reading the
    // file back.
    const MVCModelList functions = back->getModels(QStringLiteral("f"), QString(), QStringLiteral("PMFunction"), -1);
    const MVCModelList procedures = back->getModels(QStringLiteral("p"), QString(), QStringLiteral("PMProcedure"), -1);
    QCOMPARE(functions.size(), size_t(1));
    QCOMPARE(procedures.size(), size_t(1));
    QCOMPARE(functions.front()->getSQLCreate(false), functionText);
    // The procedure's server creation text survives the file, because its text still matches the
    // one taken before saving.
    QCOMPARE(procedures.front()->getSQLCreate(false), procedureText);
    // getSQL() opens the create dialog; this object answers it with OK for as long as it lives.
    CreateDialogOk answer;
    const QString script = back->getSQL();
    // The whole script carries the same texts as each object does on its own.
    QVERIFY(script.contains(functionText));
    QVERIFY(script.contains(procedureText));
}

void TestMYSql::domainsNeverInTheScript()
{
    std::unique_ptr<PMModel> m(model());
    // The model reports that it has no domains, yet it still makes one for the test.
    QVERIFY(!m->getSupportsDomains());
    PMDomain *d = m->getNewDomain();
    QVERIFY(d);
    d->setName(QStringLiteral("d"));
    d->setDataType(QStringLiteral("VARCHAR"));
    d->setLength(QStringLiteral("20"));
    // After this call, the domain's type reads VARCHAR(20), as the column check below shows.
    d->setDataTypeWithArgs();
    // The domain's create and drop texts are comment lines only.
    QVERIFY(d->getSQLCreate(false).startsWith(QLatin1String("-- ")));
    QVERIFY(!d->getSQLCreate(false).contains(QLatin1String("CREATE DOMAIN")));
    QVERIFY(d->getSQLDrop(false).startsWith(QLatin1String("-- ")));
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("t"), {"a INT"});
    t->getColumn(QStringLiteral("a"))->setDomain(d);
    // A column with a domain takes its type.
    QCOMPARE(t->getColumn(QStringLiteral("a"))->getSQLCreate(false), QStringLiteral("a VARCHAR(20)"));
    QVERIFY(!m->getDomain(QStringLiteral("d"), true));
    CreateDialogOk answer;
    const QString script = m->getSQL();
    // No DOMAIN text reaches the whole script.
    QVERIFY2(!script.contains(QLatin1String("DOMAIN")), qPrintable(script));
}

void TestMYSql::namesInBackticks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "orders" << "orders";
    QTest::newRow("mixed case stays bare") << "OrderLines" << "OrderLines";
    // A reserved word is put in backticks whatever its case, as the next row shows.
    QTest::newRow("reserved") << "order" << "`order`";
    QTest::newRow("reserved, other case") << "Select" << "`Select`";
    // A backtick inside a name is doubled. In the next row, this keeps the statement inside the
    // quoted name.
    QTest::newRow("embedded backtick") << "a`b" << "`a``b`";
    QTest::newRow("statement in a name") << "x`; DROP TABLE y; --" << "`x``; DROP TABLE y; --`";
    QTest::newRow("blank") << "my table" << "`my table`";
    QTest::newRow("double quote") << "a\"b" << "`a\"b`";
    // A dotted name is written as schema and table, neither of them quoted.
    QTest::newRow("schema and table") << "sales.orders" << "sales.orders";
}

void TestMYSql::namesInBackticks()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), name, {"a INT"});
    QCOMPARE(t->getSQLDrop(false), QStringLiteral("DROP TABLE ") + written + QStringLiteral(";\n"));
    // Columns are renamed only for names without a dot, so the dotted row checks the table alone.
    if (!name.contains(QLatin1Char('.'))) {
        t->getColumn(QStringLiteral("a"))->setName(name);
        QCOMPARE(t->getColumn(name)->getSQLCreate(false), written + QStringLiteral(" INT"));
    }
}

void TestMYSql::htmlEscaped()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("t"), {"a VARCHAR(10)"});
    PMColumn *a = t->getColumn(QStringLiteral("a"));
    a->setDefault(QStringLiteral("'<script>&'"));
    a->setValues({QStringLiteral("<b>")});
    call(a, "setBinary", true);
    const QString column = a->getExportDescription(nullptr, false);
    // The default's angle brackets and ampersand are written as entities in the exported HTML.
    QVERIFY2(column.contains(QLatin1String("<TD>Default</TD><TD>'&lt;script&gt;&amp;'</TD>")), qPrintable(column));
    // A set flag is shown as the check-mark image, not as text.
    QVERIFY(column.contains(QLatin1String("  <TR><TD>Binary</TD><TD><CENTER><img src=\"CheckMark.png\" border=0></CENTER></TD></TR>\n")));
    QVERIFY(column.contains(QLatin1String("<B>Value List</B><BR><BR>\n<TABLE BORDER=\"1\">\n  <TR><TD>&lt;b&gt;</TD></TR>\n")));
    QVERIFY(!column.contains(QLatin1String("<script>")));
    PMIndex *ix = swtest::addIndex(t, QStringLiteral("ix"), {"a"});
    call(ix, "setFullText", true);
    QVERIFY(ix->getExportDescription(nullptr, false).contains(
        QLatin1String("<TR><TD>Full Text</TD><TD><CENTER><img src=\"CheckMark.png\" border=0></CENTER></TD></TR>")));
    MVCModel *indexColumn = ix->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1).front();
    call(indexColumn, "setLength", QStringLiteral("<1>"));
    // The index column's length is escaped the same way.
    QVERIFY(indexColumn->getExportDescription(nullptr, false).contains(QLatin1String("<TD>Length</TD><TD>&lt;1&gt;</TD>")));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The dialect kit's suite, then the plug-in's own functions.
    const int suite = swtest::runDialectSuite(swtest::SuiteTexts | swtest::SuiteFiles, argc, argv);
    TestMYSql test;
    // The two results are ORed, so a failure in either one makes the exit code nonzero.
    return suite | QTest::qExec(&test, argc, argv);
}

void TestMYSql::createChoices_data()
{
    QTest::addColumn<bool>("bare");
    QTest::addColumn<bool>("leaveOut");
    QTest::newRow("as read") << false << false;
    QTest::newRow("names without schema") << true << false;
    QTest::newRow("without DEFINER and counters") << false << true;
    // Both choices together; the procedure's bare, definer-free text is expected only in this row.
    QTest::newRow("both") << true << true;
}

// The create dialog's two choices of a MySQL model: names without their
// schema (also in the view's query and the code's bodies, never in a
// literal) and no DEFINER clauses or AUTO_INCREMENT counters (the column
// stays AUTO_INCREMENT). They govern the script only and are kept with
// the model.
void TestMYSql::createChoices()
{
    QFETCH(bool, bare);
    QFETCH(bool, leaveOut);
    std::unique_ptr<PMModel> m(model());
    // The script's head names the model.
    m->setName(QStringLiteral("sales"));
    PMTableNormal *orders = swtest::addTable(m.get(), QStringLiteral("shop.orders"), {"id INT NOT NULL", "note VARCHAR(9)"});
    call(orders->getColumn(QStringLiteral("id")), "setAutoInc", true);
    bool known = false;
    QVERIFY(QMetaObject::invokeMethod(orders, "setOption", Q_RETURN_ARG(bool, known), Q_ARG(QString, QStringLiteral("AutoInc")),
                                      Q_ARG(QString, QStringLiteral("7"))));
    QVERIFY(known);
    PMView *view = m->getNewView(QPoint(0, 0));
    view->setName(QStringLiteral("shop.open_orders"));
    // The literal 'shop.x' must survive even when the names are made bare.
    view->setDef(QStringLiteral("select `shop`.`orders`.`id` AS `id` from `shop`.`orders` where `shop`.`orders`.`note` <> 'shop.x'"));
    PMProcedure *procedure = m->getNewProcedure();
    procedure->setName(QStringLiteral("shop.count_orders"));
    procedure->setDef(QStringLiteral("BEGIN\n  SELECT COUNT(*) FROM `shop`.`orders`;\nEND"));
    // This creation text wins over the definition, so its DEFINER stays unless the second choice
    // is set.
    call(procedure, "setCreateText",
         QStringLiteral("CREATE DEFINER=`me`@`%` PROCEDURE `count_orders`()\nBEGIN\n  SELECT COUNT(*) FROM `shop`.`orders`;\nEND"));
    PMTrigger *trigger = m->getNewTrigger();
    trigger->setName(QStringLiteral("shop.orders_note"));
    trigger->setDef(QStringLiteral("BEFORE INSERT on `shop`.`orders`\n  FOR EACH ROW \nSET NEW.note = 'new'"));
    // The table's own text, kept for comparison after the script is made.
    const QString tableText = orders->getSQLCreate(false);
    QVERIFY2(tableText.contains(QLatin1String("AUTO_INCREMENT=7")), qPrintable(tableText));

    swtest::ScriptedPrompts prompts;
    bool offered = false;
    // Rejects any dialog that is not the tab dialog with exactly one create-database page. It
    // records whether both choices start unchecked, then ticks them to this row's values.
    prompts.answerDialog = [&](QDialog *dialog) {
        auto *tabs = qobject_cast<PLWTabDialog *>(dialog);
        const QList<PMPropCreateDatabase *> pages = dialog->findChildren<PMPropCreateDatabase *>();
        if (!tabs || pages.size() != 1)
            return int(QDialog::Rejected);
        QCheckBox *names = pages.front()->getChoice(PMModel::NamesWithoutSchema);
        QCheckBox *clauses = pages.front()->getChoice(PMModel::NoDefinerNoCounters);
        // A model made in the program starts without them.
        offered = names && clauses && !names->isChecked() && !clauses->isChecked();
        if (names)
            names->setChecked(bare);
        if (clauses)
            clauses->setChecked(leaveOut);
        return int(QDialog::Accepted);
    };
    // Making the script opens the dialog. Afterwards the model's option bits follow the two boxes,
    // and WholeScript has not been left set.
    const QString script = m->getSQL();
    QVERIFY(offered);
    QCOMPARE(bool(m->getCreateOption() & PMModel::NamesWithoutSchema), bare);
    QCOMPARE(bool(m->getCreateOption() & PMModel::NoDefinerNoCounters), leaveOut);
    QVERIFY(!(m->getCreateOption() & PMModel::WholeScript));

    auto has = [&script](const char *text) { return script.contains(QLatin1String(text)); };
    QVERIFY2(has("\nCREATE TABLE orders\n") == bare, qPrintable(script));
    QVERIFY(has("\nCREATE TABLE shop.orders\n") == !bare);
    QVERIFY(has("DROP TABLE orders;") == bare);
    QVERIFY2(has("CREATE VIEW open_orders AS \nselect `orders`.`id` AS `id` \nfrom `orders` \nwhere `orders`.`note` <> 'shop.x';")
                 == bare,
             qPrintable(script));
    // The expected text needs both choices: without bare names the body keeps `shop`.`orders`, and
    // without the second choice the DEFINER from the creation text stays.
    QVERIFY(has("CREATE PROCEDURE count_orders()\nBEGIN\n  SELECT COUNT(*) FROM `orders`;\nEND") == (bare && leaveOut));
    QVERIFY(has("CREATE TRIGGER orders_note\nBEFORE INSERT on `orders`") == bare);
    // Only the literal names the schema when the names are bare.
    QCOMPARE(script.count(QLatin1String("shop")) == 1, bare);
    QVERIFY(has("DEFINER") == !leaveOut);
    QVERIFY(has("AUTO_INCREMENT=7") == !leaveOut);
    // The column's own AUTO_INCREMENT stays in every row; only the table's counter is removed.
    QVERIFY(has("id INT NOT NULL AUTO_INCREMENT"));

    // The object's own text is not the script's.
    QCOMPARE(orders->getSQLCreate(false), tableText);
    QVERIFY(view->getSQLCreate(false).contains(QLatin1String("from `shop`.`orders`")));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("choices.mym"));
    QVERIFY(m->doDataWrite(file));
    std::unique_ptr<PMModel> back(model());
    QVERIFY(back->doDataRead(file));
    // Both choices are written to the file and read back with the model.
    QCOMPARE(back->getCreateOption() & (PMModel::NamesWithoutSchema | PMModel::NoDefinerNoCounters),
             m->getCreateOption() & (PMModel::NamesWithoutSchema | PMModel::NoDefinerNoCounters));
}

#include "tst_mysqlsql.moc"
