// The SQL Server model's texts: the dialect kit's suite (its cases against
// expected/<case>.sql byte for byte, and their files), then the texts of
// each kind of object where the texts alone show the rule: column lines,
// file groups, keys, indexes, user data types, views, stored code, names,
// the hand-written texts every builder answers first, and the script's
// batches as the SQL-file runner cuts them.
#include "DialectSuite.h"
#include "MSSCases.h"
#include "DocTestKit.h"

#include "MVCContainer.h"
#include "PLWTabDialog.h"
#include "PMDomain.h"
#include "PMRefExpression.h"
#include "PMSqlNames.h"
#include "PMStoredCode.h"
#include "PMView.h"
#include "ScriptSplitter.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// The create dialog answered with OK.
struct CreateDialogOk {
    // Holds the scripted answers; the constructor sets the one for dialogs.
    swtest::ScriptedPrompts prompts;
    CreateDialogOk()
    {
        // Only a PLWTabDialog is accepted; any other dialog that comes up is rejected.
        prompts.answerDialog = [](QDialog *d) { return int(qobject_cast<PLWTabDialog *>(d) ? QDialog::Accepted : QDialog::Rejected); };
    }
};

} // namespace

// Each private slot is a QTest function; a slot ending in _data supplies the rows for the slot of
// the same name without the suffix, and init runs before each function.
class TestMSSSql : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before each test function, so a connect warning raised while a model is built makes
    // that function fail.
    void init() { swtest::failOnConnectWarnings(); }
    void columnLines_data();
    void columnLines();
    void fileGroups_data();
    void fileGroups();
    void tableShapes();
    void keys();
    void indexes();
    void domains();
    void viewsAndStoredCode();
    void names_data();
    void names();
    void manualTextsFirst();
    void batchesAsTheRunnerCutsThem();
    void noEmptyBatch();

private:
    // Each call makes a new MSS model named shop in workspace, or returns null; every caller puts
    // it in a unique_ptr, so the model is deleted when the test function ends.
    PMModel *model();
    // The container given to every model made by model(); it has no parent.
    MVCContainer workspace{nullptr};
};

// Runs once, before any function: settings are isolated first, then the MSS plug-in is loaded,
// which model() needs.
void TestMSSSql::initTestCase()
{
    swtest::isolateSettings();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("MSS"));
}

PMModel *TestMSSSql::model()
{
    PMModel *m = swtest::newModel(QStringLiteral("MSS"), &workspace);
    if (m)
        m->setName(QStringLiteral("shop"));
    return m;
}

// A row gives the column's form as addColumn parses it, its default, the AutoInc, Seed and
// Increment properties, and the one line getSQLCreate(false) must give.
void TestMSSSql::columnLines_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<bool>("autoInc");
    QTest::addColumn<qlonglong>("seed");
    QTest::addColumn<qlonglong>("increment");
    QTest::addColumn<QString>("line");
    // IDENTITY (seed, increment) comes last, after NOT NULL.
    QTest::newRow("identity") << "ID INT NOT NULL" << "" << true << 1LL << 1LL << "ID INT NOT NULL IDENTITY (1, 1)";
    QTest::newRow("identity seed 0") << "ID INT" << "" << true << 0LL << 5LL << "ID INT IDENTITY (0, 5)";
    // Both rows whose form starts with N BIGINT are built by name in columnLines instead of
    // through addColumn.
    QTest::newRow("negative increment") << "N BIGINT" << "" << true << -1LL << -2LL << "N BIGINT IDENTITY (-1, -2)";
    QTest::newRow("bigint seed") << "N BIGINT" << "" << true << 10000000000LL << -5LL
                                 << "N BIGINT IDENTITY (10000000000, -5)";
    // Seed 7 and increment 3 are stored but left out of the line, because AutoInc is off.
    QTest::newRow("seed kept while off") << "ID INT NOT NULL" << "" << false << 7LL << 3LL << "ID INT NOT NULL";
    // The default is written exactly as stored, quotes included, and goes before NOT NULL.
    QTest::newRow("default as stored") << "NAME VARCHAR(40) NOT NULL" << "'x'" << false << 0LL << 0LL
                                       << "NAME VARCHAR(40) DEFAULT 'x' NOT NULL";
    // A length of -1 is written as max; the next row shows that blanks inside the parentheses make
    // no difference.
    QTest::newRow("max") << "BODY NVARCHAR(-1)" << "" << false << 0LL << 0LL << "BODY NVARCHAR(max)";
    QTest::newRow("max with blanks") << "BODY VARBINARY( -1 )" << "" << false << 0LL << 0LL << "BODY VARBINARY(max)";
    // A type without a length gets no parentheses added.
    QTest::newRow("no length") << "BODY VARCHAR" << "" << false << 0LL << 0LL << "BODY VARCHAR";
    QTest::newRow("decimal") << "P DECIMAL(12,4)" << "0" << false << 0LL << 0LL << "P DECIMAL(12,4) DEFAULT 0";
    QTest::newRow("two-word type") << "D DOUBLE PRECISION" << "" << false << 0LL << 0LL << "D DOUBLE PRECISION";
}

void TestMSSSql::columnLines()
{
    QFETCH(QString, form);
    QFETCH(QString, defaultValue);
    QFETCH(bool, autoInc);
    QFETCH(qlonglong, seed);
    QFETCH(qlonglong, increment);
    QFETCH(QString, line);
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("T"), {});
    // Sets the type by its name through setDataType, as a type read from a catalogue arrives,
    // instead of having a form parsed.
    if (form.startsWith(QLatin1String("N BIGINT"))) {
        // Read from a catalogue: a type the list lacks, by its name.
        PMColumn *c = t->getNewColumn();
        c->setName(QStringLiteral("N"));
        c->setDataType(QStringLiteral("BIGINT"));
    } else {
        swtest::addColumn(t, form);
    }
    // Stops here if addColumn already failed, since front() below needs the column to exist.
    QVERIFY(!QTest::currentTestFailed());
    // The table was made with no columns, so the only column is the one just added.
    PMColumn *c = t->getColumns().front();
    c->setDefault(defaultValue);
    // QObject::setProperty returns true only for a declared property; a misspelt name would become
    // a dynamic property and fail this check.
    QVERIFY(c->setProperty("AutoInc", autoInc));
    QVERIFY(c->setProperty("Seed", seed));
    QVERIFY(c->setProperty("Increment", increment));
    // Passing false gives the bare column line, with no indent and no comma.
    QCOMPARE(c->getSQLCreate(false), line);
}

// On and TextImageOn are table properties; tail is what must follow the closing parenthesis of the
// table.
void TestMSSSql::fileGroups_data()
{
    QTest::addColumn<QString>("on");
    QTest::addColumn<QString>("textImageOn");
    QTest::addColumn<QString>("tail");
    QTest::newRow("none") << "" << "" << "";
    // DEFAULT in any case is put in brackets, as the next row shows with default; a plain name is
    // written as it stands.
    QTest::newRow("default") << "DEFAULT" << "" << "\nON [DEFAULT]";
    QTest::newRow("default in lower case") << "default" << "" << "\nON [default]";
    QTest::newRow("plain name") << "PRIMARY_FG" << "" << "\nON PRIMARY_FG";
    // With both set, ON comes first and TEXTIMAGE_ON follows on its own line.
    QTest::newRow("both") << "PRIMARY_FG" << "DEFAULT" << "\nON PRIMARY_FG\nTEXTIMAGE_ON [DEFAULT]";
    QTest::newRow("text image only") << "" << "LOBS" << "\nTEXTIMAGE_ON LOBS";
    // A value that is not a plain identifier is bracketed and its ] doubled: fast disk]; DROP
    // TABLE x becomes [fast disk]]; DROP TABLE x].
    QTest::newRow("no identifier") << "fast disk]; DROP TABLE x" << "" << "\nON [fast disk]]; DROP TABLE x]";
}

void TestMSSSql::fileGroups()
{
    QFETCH(QString, on);
    QFETCH(QString, textImageOn);
    QFETCH(QString, tail);
    std::unique_ptr<PMModel> m(model());
    // With comments off, the text is only the statement and its tail.
    m->setScriptCreateScriptComments(false);
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("T"), {"A INT"});
    QVERIFY(t->setProperty("On", on));
    QVERIFY(t->setProperty("TextImageOn", textImageOn));
    // The tail goes between the closing parenthesis and the semicolon.
    QCOMPARE(t->getSQLCreate(false), QStringLiteral("\nCREATE TABLE T\n(\n  A INT\n)") + tail + QStringLiteral(";\n"));
}

// The frame of an empty table; the worked example with its key after the
// table and inside it; checks; an index used by its key or switched off.
void TestMSSSql::tableShapes()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *empty = swtest::addTable(m.get(), QStringLiteral("E"), {});
    // Even an empty table keeps its parentheses, with one empty line between them.
    QCOMPARE(empty->getSQLCreate(false), QStringLiteral("\nCREATE TABLE E\n(\n\n);\n"));
    QCOMPARE(empty->getSQLDrop(false), QStringLiteral("DROP TABLE E;\n"));

    PMTableNormal *t = swtest::cases::mssql::worked(m.get());
    // Stops if building the worked case failed, because t is used below.
    QVERIFY(!QTest::currentTestFailed());
    // By default the primary key is not written inside the table: an ALTER TABLE follows it under
    // a banner comment.
    QCOMPARE(t->getSQLCreate(false), QStringLiteral("\nCREATE TABLE dbo.T\n(\n  ID INT NOT NULL IDENTITY (1, 1),\n  NAME "
                                                    "VARCHAR(40)\n)\nON [DEFAULT];\n\n--Primary/Unique/Foreign Key "
                                                    "Constraints\nALTER TABLE dbo.T ADD CONSTRAINT PK_T \nPRIMARY KEY ( ID );\n"));
    // Turning comments off removes the banner but keeps the blank line before the ALTER TABLE.
    m->setScriptCreateScriptComments(false);
    QCOMPARE(t->getSQLCreate(false), QStringLiteral("\nCREATE TABLE dbo.T\n(\n  ID INT NOT NULL IDENTITY (1, 1),\n  NAME "
                                                    "VARCHAR(40)\n)\nON [DEFAULT];\n\nALTER TABLE dbo.T ADD CONSTRAINT PK_T "
                                                    "\nPRIMARY KEY ( ID );\n"));
    // The option stays set for the rest of this function; CompactPrimaryKeys moves the key into
    // the table as a CONSTRAINT line, and the ALTER TABLE is gone.
    m->getCreateOption() |= PMModel::CompactPrimaryKeys;
    QCOMPARE(t->getSQLCreate(false), QStringLiteral("\nCREATE TABLE dbo.T\n(\n  ID INT NOT NULL IDENTITY (1, 1),\n  NAME "
                                                    "VARCHAR(40),\nCONSTRAINT PK_T PRIMARY KEY ( ID )\n)\nON [DEFAULT];\n"));

    // Comments go back on, so the check section below is written with its banner.
    m->setScriptCreateScriptComments(true);
    PMTableNormal *c = swtest::addTable(m.get(), QStringLiteral("C"), {"A INT", "B INT", "X INT"});
    // Each row holds a column, a check name and a check text. A's text gets wrapped in CHECK
    // (...). B's text already starts with CHECK, yet it is wrapped in another pair of parentheses,
    // giving CHECK ((B < 9)). X has no name, and the expected text shows no constraint for it.
    const char *const checks[][3] = {{"A", "CK_A", "A > 0"}, {"B", "CK_B", "CHECK (B < 9)"}, {"X", "", "X > 1"}};
    for (const auto &k : checks) {
        c->getColumn(QLatin1String(k[0]))->setServerCheckName(QLatin1String(k[1]));
        c->getColumn(QLatin1String(k[0]))->setServerCheck(QLatin1String(k[2]));
    }
    QCOMPARE(c->getSQLCreate(false), QStringLiteral("\nCREATE TABLE C\n(\n  A INT,\n  B INT,\n  X INT\n);\n\n--Check "
                                                    "Constraints\n\nALTER TABLE C ADD \n   CONSTRAINT CK_A CHECK (A > 0);\n"
                                                    "\nALTER TABLE C ADD \n   CONSTRAINT CK_B CHECK ((B < 9));\n"));

    PMTableNormal *ix = swtest::addTable(m.get(), QStringLiteral("I"), {"A INT", "B INT"});
    PMIndex *off = swtest::addIndex(ix, QStringLiteral("IX_OFF"), {"A"});
    swtest::addIndex(ix, QStringLiteral("IX_B"), {"B DESC"});
    // IX_OFF is turned off, so only IX_B is written under the index banner.
    off->setCreateSQLCreate(false);
    QCOMPARE(ix->getSQLCreate(false), QStringLiteral("\nCREATE TABLE I\n(\n  A INT,\n  B INT\n);\n\n-- Create/Recreate "
                                                     "indexes\n  CREATE INDEX IX_B ON I\n(\n  B DESC\n);\n"));
}

// Inside and separate forms; the option line of any kind; a foreign key
// without its referenced table; a key of no kind; the drop.
void TestMSSSql::keys()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *parent = swtest::addTable(m.get(), QStringLiteral("P"), {"ID INT NOT NULL", "A INT", "B INT"});
    PMKey *unique = swtest::addKey(parent, PMTableBase::KeyUnique, QStringLiteral("UK_P"), {"A", "B"});
    PMKey *primary = swtest::addKey(parent, PMTableBase::KeyPrimary, QStringLiteral("PK_P"), {"ID"});
    PMTableNormal *child = swtest::addTable(m.get(), QStringLiteral("C"), {"ID INT NOT NULL", "P_ID INT"});
    PMReference *line = swtest::addReference(m.get(), QStringLiteral("FK_C_P"), child, parent, {{"P_ID", "ID"}});
    QVERIFY(unique && primary && line && line->getKey());
    // Passing true gives the clause used inside CREATE TABLE; passing false gives a separate ALTER
    // TABLE statement. In both, columns are joined by commas with no blank.
    QCOMPARE(unique->getSQLCreate(true), QStringLiteral("CONSTRAINT UK_P UNIQUE ( A,B )"));
    QCOMPARE(unique->getSQLCreate(false), QStringLiteral("\nALTER TABLE P ADD CONSTRAINT UK_P \nUNIQUE ( A,B );\n"));
    // The reference's key is the foreign key on the child table C.
    PMKey *foreign = line->getKey();
    // ON DELETE goes on an indented line of its own, after REFERENCES.
    foreign->setOnDelete(QStringLiteral("CASCADE"));
    QCOMPARE(foreign->getSQLCreate(true),
             QStringLiteral("CONSTRAINT FK_C_P FOREIGN KEY ( P_ID )\n   REFERENCES P ( ID )\n    ON DELETE CASCADE"));
    // The reference writes the same ALTER TABLE C statement that its key does.
    QCOMPARE(line->getSQLCreate(false), QStringLiteral("\nALTER TABLE C ADD CONSTRAINT FK_C_P \nFOREIGN KEY ( P_ID )\n   "
                                                       "REFERENCES P ( ID )\n    ON DELETE CASCADE;\n"));
    QCOMPARE(line->getSQLDrop(false), QStringLiteral("\nALTER TABLE C DROP CONSTRAINT FK_C_P;\n"));
    // MATCH and ON UPDATE are also written for a primary key once they are set, both on one option
    // line.
    primary->setMatch(QStringLiteral("FULL"));
    primary->setOnUpdate(QStringLiteral("NO ACTION"));
    QCOMPARE(primary->getSQLCreate(true),
             QStringLiteral("CONSTRAINT PK_P PRIMARY KEY ( ID )\n    MATCH FULL ON UPDATE NO ACTION"));

    // A foreign key with no referenced table still gets written, but with blanks and empty
    // parentheses after REFERENCES.
    PMKey *loose = child->getNewKey();
    loose->setName(QStringLiteral("FK_LOOSE"));
    loose->setForeign(true);
    loose->addColumn(QStringLiteral("P_ID"));
    QCOMPARE(loose->getSQLCreate(true), QStringLiteral("CONSTRAINT FK_LOOSE FOREIGN KEY ( P_ID )\n   REFERENCES   (  )"));
    // A key that is neither primary, unique nor foreign gives empty text in both forms.
    PMKey *none = child->getNewKey();
    none->setName(QStringLiteral("K"));
    QCOMPARE(none->getSQLCreate(false), QString());
    QCOMPARE(none->getSQLCreate(true), QString());

    // ON DELETE and ON UPDATE offer the same four actions; DEFERRABLE is not offered at all.
    const QStringList offered{"CASCADE", "NO ACTION", "SET DEFAULT", "SET NULL"};
    QCOMPARE(foreign->getOnDeleteOptions(), offered);
    QCOMPARE(foreign->getOnUpdateOptions(), offered);
    QVERIFY(foreign->hasOnDeleteOption() && foreign->hasOnUpdateOption() && foreign->hasMatchOption());
    QVERIFY(!foreign->hasDeferrableOption());
}

void TestMSSSql::indexes()
{
    std::unique_ptr<PMModel> m(model());
    // A table name containing dbo. is written as given in both the create and the drop.
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("dbo.T"), {"A INT", "B INT"});
    // ASC is kept where it was written, and a column with no order gets none.
    PMIndex *ordered = swtest::addIndex(t, QStringLiteral("IX_AB"), {"A ASC", "B"});
    QCOMPARE(ordered->getSQLCreate(false), QStringLiteral("CREATE INDEX IX_AB ON dbo.T\n(\n  A ASC,\n  B\n);\n"));
    QCOMPARE(ordered->getSQLDrop(false), QStringLiteral("DROP INDEX IX_AB ON dbo.T;\n"));
    PMIndex *unique = swtest::addIndex(t, QStringLiteral("UX"), {"B DESC"}, true);
    QCOMPARE(unique->getSQLCreate(false), QStringLiteral("CREATE UNIQUE INDEX UX ON dbo.T\n(\n  B DESC\n);\n"));
    // An index with no columns still gets its parentheses, with an empty line between them.
    PMIndex *bare = t->getNewIndex();
    bare->setName(QStringLiteral("IX_NONE"));
    QCOMPARE(bare->getSQLCreate(false), QStringLiteral("CREATE INDEX IX_NONE ON dbo.T\n(\n\n);\n"));
}

void TestMSSSql::domains()
{
    std::unique_ptr<PMModel> m(model());
    PMDomain *ssn = swtest::addDomain(m.get(), QStringLiteral("SSN"), QStringLiteral("VARCHAR(11)"));
    QVERIFY(ssn);
    // The default and the mandatory flag are left out of the sp_addtype text; only the name and
    // the type are written.
    ssn->setDefault(QStringLiteral("'000'"));
    ssn->setMandatory(true);
    QCOMPARE(ssn->getSQLCreate(false), QStringLiteral("EXEC sp_addtype SSN, 'VARCHAR(11)';\n\n"));
    QCOMPARE(ssn->getSQLDrop(false), QStringLiteral("EXEC sp_droptype 'SSN';\n"));
    // A name that needs quoting is bracketed in the create but written as a string with its quote
    // doubled in the drop; VARCHAR(-1) becomes VARCHAR(max).
    PMDomain *odd = swtest::addDomain(m.get(), QStringLiteral("it's"), QStringLiteral("VARCHAR(-1)"));
    QVERIFY(odd);
    QCOMPARE(odd->getSQLCreate(false), QStringLiteral("EXEC sp_addtype [it's], 'VARCHAR(max)';\n\n"));
    QCOMPARE(odd->getSQLDrop(false), QStringLiteral("EXEC sp_droptype 'it''s';\n"));
    // A column of the domain: its type and default, its own flags.
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("T"), {"ID SSN NOT NULL"});
    PMColumn *c = t->getColumns().front();
    c->setDefault(QStringLiteral("'own'"));
    QVERIFY(c->setProperty("AutoInc", true));
    QVERIFY(c->setProperty("Seed", 5));
    QVERIFY(c->setProperty("Increment", 1));
    // The domain's type is expanded to VARCHAR(11). The expected line shows the domain's default
    // '000' rather than the column's 'own'. NOT NULL comes from the column's form, and IDENTITY
    // (5, 1) from the column's own properties.
    QCOMPARE(c->getSQLCreate(false), QStringLiteral("ID VARCHAR(11) DEFAULT '000' NOT NULL IDENTITY (5, 1)"));
}

void TestMSSSql::viewsAndStoredCode()
{
    std::unique_ptr<PMModel> m(model());
    PMView *v = m->getNewView(QPoint(0, 0));
    QVERIFY(v);
    v->setName(QStringLiteral("dbo.V"));
    // With no definition, nothing follows AS.
    QCOMPARE(v->getSQLCreate(false), QStringLiteral("CREATE VIEW dbo.V \n  AS \n\n"));
    v->setDef(QStringLiteral("SELECT A FROM T"));
    // The definition is laid out again: SELECT A FROM T becomes SELECT A, then a new line, then
    // from T in lower case.
    QCOMPARE(v->getSQLCreate(false), QStringLiteral("CREATE VIEW dbo.V \n  AS SELECT A \nfrom T\n\n"));
    QCOMPARE(v->getSQLDrop(false), QStringLiteral("DROP VIEW dbo.V;\n"));

    // All three kinds get the same CREATE PROCEDURE text; the expected output shows it written
    // unchanged whatever the kind is.
    const QString procedure = QStringLiteral("CREATE PROCEDURE P AS SELECT 1");
    const struct {
        PMStoredCode *code;
        const char *word;
    } kinds[] = {{m->getNewProcedure(), "PROCEDURE"}, {m->getNewFunction(), "FUNCTION"}, {m->getNewTrigger(), "TRIGGER"}};
    for (const auto &k : kinds) {
        QVERIFY(k.code);
        k.code->setName(QStringLiteral("dbo.X"));
        k.code->setDef(procedure);
        // A stored object's create text is its definition followed by two newlines.
        QCOMPARE(k.code->getSQLCreate(false), procedure + QStringLiteral("\n\n"));
        QCOMPARE(k.code->getSQLDrop(false), QStringLiteral("DROP %1 dbo.X;\n").arg(QLatin1String(k.word)));
        k.code->setDef(QString());
        // With an empty definition, only the two newlines remain.
        QCOMPARE(k.code->getSQLCreate(false), QStringLiteral("\n\n"));
    }
    // The notice of an encrypted source is a comment line, never a statement.
    kinds[2].code->setDef(QStringLiteral("Definition is encrypted ..."));
    // kinds[2] is the trigger, and a definition holding the notice is written as a comment line.
    QCOMPARE(kinds[2].code->getSQLCreate(false), QStringLiteral("-- Definition is encrypted ...\n\n"));
}

// Letters, digits, _, $, # and @ stay plain. Reserved words in any case and GO are bracketed, as
// are names with a blank, a leading digit, a leading # or a double quote; a ] inside a name is
// doubled.
void TestMSSSql::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    const char *rows[][2] = {
        {"EMP", "EMP"},
        {"mixedCase", "mixedCase"},
        {"_x", "_x"},
        {"a$1#@", "a$1#@"},
        {"ORDER", "[ORDER]"},
        {"order", "[order]"},
        {"DEFAULT", "[DEFAULT]"},
        {"GO", "[GO]"},
        {"two words", "[two words]"},
        {"a]b", "[a]]b]"},
        {"1st", "[1st]"},
        {"#tmp", "[#tmp]"},
        {"x\"y", "[x\"y]"},
    };
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
}

void TestMSSSql::names()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    std::unique_ptr<PMModel> m(model());
    // qualified leaves dbo as it is and applies the same rule to the part after the dot.
    QCOMPARE(m->getSqlNames().identifier(name), written);
    QCOMPARE(m->getSqlNames().qualified(QStringLiteral("dbo.") + name), QStringLiteral("dbo.") + written);
}

// Every builder answers its hand-written create or drop text first.
void TestMSSSql::manualTextsFirst()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::cases::mssql::worked(m.get());
    PMIndex *index = swtest::addIndex(t, QStringLiteral("IX"), {"NAME"});
    PMDomain *domain = swtest::addDomain(m.get(), QStringLiteral("D"), QStringLiteral("INT"));
    PMView *view = m->getNewView(QPoint(0, 0));
    PMReference *line = swtest::addReference(m.get(), QStringLiteral("FK"), t, t, {{"ID", "ID"}});
    QVERIFY(index && domain && view && line && line->getKey());
    // The eight kinds: a table, an index, a domain, a view, the reference's key, a procedure, a
    // function and a trigger.
    QList<MVCModel *> objects{t, index, domain, view, line->getKey(), m->getNewProcedure(), m->getNewFunction(), m->getNewTrigger()};
    for (MVCModel *object : objects) {
        QVERIFY(object);
        // The Qt class name gives each object's texts a different value.
        const QString kind = QLatin1String(object->metaObject()->className());
        object->setCreateSQLCreateManual(QStringLiteral("-- create ") + kind);
        object->setCreateSQLDropManual(QStringLiteral("-- drop ") + kind);
        // The text is set first and then switched on; once it is on, it comes back exactly as
        // stored, with no newline added.
        object->setCreateSQLCreateManual(true);
        object->setCreateSQLDropManual(true);
        QCOMPARE(object->getSQLCreate(false), QStringLiteral("-- create ") + kind);
        QCOMPARE(object->getSQLDrop(false), QStringLiteral("-- drop ") + kind);
    }
    // The reference answers with its key's manual text, and that key's class is MSSKey.
    QCOMPARE(line->getSQLCreate(false), QStringLiteral("-- create MSSKey"));
    // The clause inside CREATE TABLE stays the generated one.
    QCOMPARE(line->getKey()->getSQLCreate(true), QStringLiteral("CONSTRAINT FK FOREIGN KEY ( ID )\n   REFERENCES dbo.T ( ID )"));
    // A column's text in its table.
    t->setCreateSQLCreateManual(false);
    PMColumn *name = t->getColumn(QStringLiteral("NAME"));
    name->setCreateSQLCreateManual(QStringLiteral("NAME SYSNAME"));
    name->setCreateSQLCreateManual(true);
    // On failure, the whole table text is printed.
    QVERIFY2(t->getSQLCreate(false).contains(QLatin1String("\n  NAME SYSNAME\n)")), qPrintable(t->getSQLCreate(false)));
}

// Cut by its dialect's rule (the SQL-file runner's for a file made from
// the model, or a data source of the server), the script gives each view,
// procedure, function and trigger a batch of its own; the GO lines cut
// nothing where the dialect has no batches.
void TestMSSSql::batchesAsTheRunnerCutsThem()
{
    std::unique_ptr<PMModel> m(model());
    // Builds the suite case mss_every_kind, which holds a view, a procedure, a function and a
    // trigger.
    swtest::suiteCase("mss_every_kind").build(m.get());
    QVERIFY(!QTest::currentTestFailed());
    CreateDialogOk answer;
    const QString script = m->getSQL();
    QCOMPARE(m->getSqlDialect(), QStringLiteral("MSS/SQL"));
    // The dialect found from the DBMS name SQL Server matches the model's own, so both ways of
    // reaching the runner cut the script the same way.
    QCOMPARE(qzwidgets::ScriptRule::dialectOfDbms(QStringLiteral("SQL Server")), m->getSqlDialect());
    QString error;
    const QList<qzwidgets::ScriptStatement> batches =
        qzwidgets::ScriptSplitter::split(script, qzwidgets::ScriptRule::forDialect(m->getSqlDialect()), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList heads;
    for (const qzwidgets::ScriptStatement &batch : batches) {
        QString text = batch.text;
        // Drops the leading comment lines, so the first line left is the statement's own.
        while (text.startsWith(QLatin1String("--")))
            text = text.mid(text.indexOf(QLatin1Char('\n')) + 1).trimmed();
        heads << text.section(QLatin1Char('\n'), 0, 0);
    }
    // Keeps only the batches whose first line starts one of the four kinds, in the order they
    // appear in the script.
    const QStringList own = heads.filter(QRegularExpression(QStringLiteral("^CREATE (VIEW|PROCEDURE|FUNCTION|TRIGGER) ")));
    QCOMPARE(own, (QStringList{"CREATE VIEW EMP_OF_DEPT ", "CREATE PROCEDURE CLEAR_EMP AS", "CREATE FUNCTION EMP_COUNT () RETURNS INT AS",
                               "CREATE TRIGGER EMP_ID ON EMP AFTER INSERT AS"}));
    // Each of them is the whole batch: nothing follows its statement.
    for (const qzwidgets::ScriptStatement &batch : batches)
        if (batch.text.contains(QLatin1String("CREATE TRIGGER")))
            QVERIFY2(batch.text.endsWith(QLatin1String("SET NOCOUNT ON;")), qPrintable(batch.text));
    // The drops, the domain, the tables and the references before the first
    // GO; then the view, the procedure, the function and the trigger (the
    // banners between two sections make no statement).
    QCOMPARE(batches.size(), 5);
    // The pattern also counts a GO on the very first line, through (^|\n).
    QCOMPARE(script.count(QRegularExpression(QStringLiteral("(^|\\n)GO\\n"))), 8);
    // A dialect without batches keeps the GO lines inside its statements.
    const QList<qzwidgets::ScriptStatement> plain =
        qzwidgets::ScriptSplitter::split(QStringLiteral("SELECT 1;\nGO\nSELECT 2;\n"), qzwidgets::ScriptRule::forDialect(QStringLiteral("SQL92")));
    QCOMPARE(plain.size(), 2);
    QCOMPARE(plain.at(1).text, QStringLiteral("GO\nSELECT 2"));
}

// Two batched sections side by side share the batch line between them,
// an object that writes nothing gets no batch, and a section of such
// objects only writes nothing at all: no batch of the script is empty.
void TestMSSSql::noEmptyBatch()
{
    // Worked rows: with comments off there are 5 GO lines and 5 statements. Turning comments on
    // adds 3 GO lines for banner batches but no statement. Blanking the only trigger with comments
    // on removes its banner, its batch and its statement, giving 6 and 4.
    const struct {
        const char *name;
        bool comments;
        bool blankProcedure; // a second procedure without definition
        bool blankTrigger;   // the trigger without definition
        int goLines;
        int statements; // batches that hold a statement
    } rows[] = {
        {"comments off", false, false, false, 5, 5},
        {"comments on", true, false, false, 8, 5},
        {"a blank procedure among others", false, true, false, 5, 5},
        {"a section of a blank trigger only", true, false, true, 6, 4},
        {"both, comments off", false, true, true, 4, 4},
    };
    for (const auto &row : rows) {
        std::unique_ptr<PMModel> m(model());
        swtest::suiteCase("mss_every_kind").build(m.get());
        QVERIFY(!QTest::currentTestFailed());
        if (row.blankProcedure) {
            // A procedure with a name but no definition writes nothing, so it adds no GO line.
            PMStoredCode *p = m->getNewProcedure();
            QVERIFY(p);
            p->setName(QStringLiteral("EMPTY_P"));
        }
        if (row.blankTrigger) {
            // Looks the trigger up by class name; the case holds exactly one.
            const MVCModelList triggers = m->getModels(QString(), QString(), QStringLiteral("PMTrigger"), -1);
            QCOMPARE(triggers.size(), 1);
            static_cast<PMStoredCode *>(triggers.front())->setDef(QString());
        }
        m->setScriptCreateScriptComments(row.comments);
        // WholeScript is on only while the text is built; the header and the create text together
        // make the whole script.
        m->getCreateOption() |= PMModel::WholeScript;
        const QString script = m->getSQLHeader() + m->getSQLCreate(false);
        // The flag is cleared again so that later uses of the model get the usual output.
        m->getCreateOption() &= ~unsigned(PMModel::WholeScript);
        QVERIFY2(!script.contains(QLatin1String("GO\nGO\n")), row.name);
        // No two GO lines may sit next to each other, even with blank lines between them.
        QVERIFY2(!script.contains(QRegularExpression(QStringLiteral("(^|\\n)GO\\n\\s*\\nGO\\n"))), row.name);
        QCOMPARE(script.count(QRegularExpression(QStringLiteral("(^|\\n)GO\\n"))), row.goLines);
        QVERIFY2(script.endsWith(QLatin1String("\nGO\n")), row.name);
        // The trigger banner is written only when comments are on and the trigger has a
        // definition.
        QCOMPARE(script.contains(QLatin1String("-- | CREATE TRIGGERS")), row.comments && !row.blankTrigger);
        QString error;
        const QList<qzwidgets::ScriptStatement> batches =
            qzwidgets::ScriptSplitter::split(script, qzwidgets::ScriptRule::forDialect(m->getSqlDialect()), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        int statements = 0;
        for (const qzwidgets::ScriptStatement &batch : batches) {
            QStringList lines = batch.text.split(QLatin1Char('\n'));
            // What is left after dropping blank and comment lines is statement text.
            lines.removeIf([](const QString &line) { return line.trimmed().isEmpty() || line.startsWith(QLatin1String("--")); });
            // A batch of comments only stands where comments are on.
            QVERIFY2(!lines.isEmpty() || row.comments, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(row.name), batch.text)));
            statements += lines.isEmpty() ? 0 : 1;
        }
        // Counts only the batches that still have statement text.
        QCOMPARE(statements, row.statements);
    }
}

// The dialect kit's suite runs first, then the QTest functions; their results are ORed, so a
// failure in either makes the exit code nonzero.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The dialect kit's suite, then the plug-in's own functions.
    const int suite = swtest::runDialectSuite(swtest::SuiteTexts | swtest::SuiteFiles, argc, argv);
    TestMSSSql test;
    return suite | QTest::qExec(&test, argc, argv);
}

#include "tst_mssqlsql.moc"
