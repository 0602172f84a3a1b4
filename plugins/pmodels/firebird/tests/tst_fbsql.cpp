// The Firebird model's texts: the dialect kit's suite (its cases against
// expected/<case>.sql byte for byte, each through its file), and the texts
// of each kind of object where the texts alone show the rule: column
// lines, indexes, keys, domains, tables, views, stored code between SET
// TERM lines (and how the program's SQL files cut them), generators, the
// order of uses, names, literals, the hand-written texts every builder
// answers first, and the texts of objects read from a catalogue.
#include "DialectSuite.h"
#include "DocTestKit.h"
#include "FBCases.h"

#include "FBCatalogText.h"

#include "Logger.h"
#include "MVCContainer.h"
#include "PMSqlNames.h"
#include "ScriptSplitter.h"

#include <QApplication>
#include <QTest>

#include <memory>

// Qt Test runs each private slot as a test function, with init before each one. Every test builds
// a fresh model through model() in the shared workspace and owns it through a unique_ptr, so no
// state carries from one test to the next except the loaded plugin and the isolated settings.
class TestFBSql : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test: isolates the settings and loads the "FB" plugin, which model()
    // and swtest::newModel need before they can build a Firebird model.
    void initTestCase();
    // Qt Test calls init before every test function, so swtest::failOnConnectWarnings applies to
    // each test and each data row alike.
    void init() { swtest::failOnConnectWarnings(); }
    void columnLines_data();
    void columnLines();
    void indexes_data();
    void indexes();
    void keys();
    void domains_data();
    void domains();
    void tables();
    void views();
    void storedCode_data();
    void storedCode();
    void scriptCutsStoredCode();
    void useOrder();
    void generators();
    void names_data();
    void names();
    void manualTextsFirst();
    void triggerWords_data();
    void triggerWords();
    void catalogueTexts();

private:
    // Returns a new Firebird model named "shop" that the caller owns. Every test wraps it in a
    // unique_ptr so that it is freed when the test ends, even after a failed QVERIFY returns
    // early.
    PMModel *model();
    // Every model is created against this one container; it is built with a null argument and
    // outlives the models, which the tests free first.
    MVCContainer workspace{nullptr};
};

void TestFBSql::initTestCase()
{
    swtest::isolateSettings();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("FB"));
}

PMModel *TestFBSql::model()
{
    // A null result is passed on as is, with no name set.
    PMModel *m = swtest::newModel(QStringLiteral("FB"), &workspace);
    if (m)
        m->setName(QStringLiteral("shop"));
    return m;
}

// One column: its type form, then option=value pairs (ComputedBy, Collate,
// BlobSegmentSize, BlobSubType, CharacterSet, and the library's vector,
// default and domain), and its line.
void TestFBSql::columnLines_data()
{
    // Each row gives the column's type form as typed after "C ", the options to apply in the order
    // listed, and the single line the column must produce.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("line");
    QTest::newRow("plain") << "INTEGER" << QStringList() << "C INTEGER";
    // NOT NULL is typed in the form, yet the default is written before it: "INTEGER NOT NULL" with
    // default=0 gives "C INTEGER DEFAULT 0 NOT NULL".
    QTest::newRow("not null and default") << "INTEGER NOT NULL" << QStringList{"default=0"} << "C INTEGER DEFAULT 0 NOT NULL";
    // The options are given as size, sub-type, set, but the line always has SUB_TYPE before
    // SEGMENT SIZE and the character set last, so the output order does not follow the option
    // order.
    QTest::newRow("blob sub-type before segment size, character set")
        << "BLOB" << QStringList{"BlobSegmentSize=512", "BlobSubType=1", "CharacterSet=UTF8"}
        << "C BLOB SUB_TYPE 1 SEGMENT SIZE 512 CHARACTER SET UTF8";
    QTest::newRow("blob sub-type by name") << "BLOB" << QStringList{"BlobSubType=TEXT"} << "C BLOB SUB_TYPE TEXT";
    // When the form already names SUB_TYPE TEXT, the sub-type, segment size and character set
    // options are all dropped rather than added a second time.
    QTest::newRow("blob sub-type text: neither") << "BLOB SUB_TYPE TEXT"
                                                 << QStringList{"BlobSubType=1", "BlobSegmentSize=80", "CharacterSet=UTF8"}
                                                 << "C BLOB SUB_TYPE TEXT";
    // Each value is checked for shape before it is written: "1; DROP TABLE T" and "80x" are not a
    // plain sub-type or size, so both are left out and only "C BLOB" remains.
    QTest::newRow("sub-type and size of no shape left out")
        << "BLOB" << QStringList{"BlobSubType=1; DROP TABLE T", "BlobSegmentSize=80x"} << "C BLOB";
    QTest::newRow("blob takes no dimensions") << "BLOB" << QStringList{"vector=5"} << "C BLOB";
    QTest::newRow("varchar: dimensions then character set")
        << "VARCHAR(10)" << QStringList{"vector=5", "CharacterSet=UTF8"} << "C VARCHAR(10) [5] CHARACTER SET UTF8";
    QTest::newRow("dimensions typed with brackets") << "INTEGER" << QStringList{"vector=[1:3]"} << "C INTEGER [1:3]";
    QTest::newRow("character varying") << "CHARACTER VARYING(7)" << QStringList{"CharacterSet=UTF8"}
                                       << "C CHARACTER VARYING(7) CHARACTER SET UTF8";
    QTest::newRow("nchar") << "NCHAR(3)" << QStringList{"CharacterSet=UTF8"} << "C NCHAR(3) CHARACTER SET UTF8";
    QTest::newRow("char") << "CHAR(3)" << QStringList{"CharacterSet=OCTETS"} << "C CHAR(3) CHARACTER SET OCTETS";
    QTest::newRow("integer takes no character set") << "INTEGER" << QStringList{"CharacterSet=UTF8"} << "C INTEGER";
    QTest::newRow("national character takes none") << "NATIONAL CHARACTER(4)" << QStringList{"CharacterSet=UTF8"}
                                                    << "C NATIONAL CHARACTER(4)";
    // A form that carries its own character set is rewritten as CHAR(5) CHARACTER SET UNICODE_FSS,
    // and the CharacterSet option does not add a second set.
    QTest::newRow("a type with its set gets no second")
        << "CHARACTER SET UNICODE_FSS(5)" << QStringList{"CharacterSet=UTF8"} << "C CHAR(5) CHARACTER SET UNICODE_FSS";
    QTest::newRow("int64 is bigint") << "INT64" << QStringList() << "C BIGINT";
    QTest::newRow("decimal") << "DECIMAL(10,3)" << QStringList() << "C DECIMAL(10,3)";
    // A computed column loses its type and its dimensions but keeps NOT NULL and COLLATE. The
    // expression is put in parentheses once.
    QTest::newRow("computed: parentheses once, no type, no dimensions")
        << "INTEGER NOT NULL" << QStringList{"ComputedBy=A + 1", "vector=2", "Collate=X"}
        << "C COMPUTED BY (A + 1) NOT NULL COLLATE X";
    // "(A) * (B)" starts and ends with a parenthesis, but the outer pair does not enclose the
    // whole expression, so it is still wrapped. Compare the next row, where "(A * B)" is already
    // enclosed and is left as is.
    QTest::newRow("computed in parentheses") << "INTEGER" << QStringList{"ComputedBy=(A) * (B)"}
                                             << "C COMPUTED BY ((A) * (B))";
    QTest::newRow("computed already enclosed") << "INTEGER" << QStringList{"ComputedBy=(A * B)"} << "C COMPUTED BY (A * B)";
    QTest::newRow("default, not null, collate in order")
        << "VARCHAR(4) NOT NULL" << QStringList{"Collate=UNICODE_CI", "default='x'", "CharacterSet=UTF8"}
        << "C VARCHAR(4) CHARACTER SET UTF8 DEFAULT 'x' NOT NULL COLLATE UNICODE_CI";
    QTest::newRow("collation of no plain name quoted") << "VARCHAR(4)" << QStringList{"Collate=a b"}
                                                       << "C VARCHAR(4) COLLATE \"a b\"";
    // A column typed by a domain name takes neither dimensions nor a character set, but it keeps
    // its default.
    QTest::newRow("domain by name, no dimensions nor set")
        << "D_T" << QStringList{"vector=[5]", "CharacterSet=UTF8", "default=1"} << "C D_T DEFAULT 1";
}

void TestFBSql::columnLines()
{
    QFETCH(QString, form);
    QFETCH(QStringList, options);
    QFETCH(QString, line);
    std::unique_ptr<PMModel> m(model());
    // The domain D_T is added first so that the "domain by name" row's form resolves to a domain;
    // the other rows do not use it.
    swtest::addDomain(m.get(), QStringLiteral("D_T"), QStringLiteral("INTEGER"));
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("T"), {QStringLiteral("C ") + form});
    PMColumn *c = fbcases::col(t, "C");
    QVERIFY(c);
    for (const QString &option : options) {
        // The key is split at the first "=" and the value is everything after it, so a value may
        // itself contain "=". For example, "BlobSubType=1; DROP TABLE T" gives the key
        // "BlobSubType" and the value "1; DROP TABLE T".
        const QString key = option.section(QLatin1Char('='), 0, 0);
        const QString value = option.section(QLatin1Char('='), 1);
        // vector and default have setters of their own. Every other key goes through fbcases::set
        // as a Latin-1 property name, so the key spelling in the rows must match that name
        // exactly.
        if (key == QLatin1String("vector"))
            c->setVector(value);
        else if (key == QLatin1String("default"))
            c->setDefault(value);
        else
            fbcases::set(c, key.toLatin1().constData(), value);
    }
    // The false argument asks for the column's line as it stands inside CREATE TABLE: no comma, no
    // indent and no terminator.
    QCOMPARE(c->getSQLCreate(false), line);
}

void TestFBSql::indexes_data()
{
    // Each row gives the index's unique flag, the text of its Order option, and the first line the
    // CREATE INDEX statement must start with.
    QTest::addColumn<bool>("unique");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("head");
    QTest::newRow("unique descending") << true << "DESC" << "CREATE UNIQUE DESC INDEX IX ON T";
    // An order that has a valid shape is written as typed, keeping its case: "asc" stays lower
    // case.
    QTest::newRow("ascending as typed") << false << "asc" << "CREATE asc INDEX IX ON T";
    QTest::newRow("long word") << false << "DESCENDING" << "CREATE DESCENDING INDEX IX ON T";
    QTest::newRow("no order, no extra blank") << false << "" << "CREATE INDEX IX ON T";
    QTest::newRow("unique without order") << true << "" << "CREATE UNIQUE INDEX IX ON T";
    // An order that has no valid shape is dropped from the text and also logs one warning, which
    // the test checks through the warning counter.
    QTest::newRow("an order of no shape is left out") << false << "DESC; DROP TABLE T" << "CREATE INDEX IX ON T";
}

// The direction stands before INDEX; the columns' own orders are not
// written; the columns are joined by ",\n".
void TestFBSql::indexes()
{
    QFETCH(bool, unique);
    QFETCH(QString, order);
    QFETCH(QString, head);
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("T"), {"A INTEGER", "B INTEGER"});
    // The index columns carry their own DESC and ASC, yet the expected body lists only "A" and
    // "B", because Firebird takes one direction for the whole index.
    PMIndex *ix = swtest::addIndex(t, QStringLiteral("IX"), {"A DESC", "B ASC"}, unique);
    QVERIFY(ix);
    fbcases::set(ix, "Order", order);
    // The baseline is read after the option is set but before the text is built, so any warning
    // counted afterwards comes from building the text.
    const unsigned warnings = m->log()->warningsLogged();
    QCOMPARE(ix->getSQLCreate(false), head + QStringLiteral("\n(\n  A,\n  B\n);\n"));
    // Exactly one warning is expected when the order contains ";", which happens only in the last
    // row, and no warning in any other row.
    QCOMPARE(m->log()->warningsLogged(), warnings + (order.contains(QLatin1Char(';')) ? 1u : 0u));
    QCOMPARE(ix->getSQLDrop(false), QStringLiteral("DROP INDEX IX;\n"));
}

void TestFBSql::keys()
{
    std::unique_ptr<PMModel> m(model());
    // fbcases::deptAndEmp builds the DEPT and EMP tables and the reference between them. The
    // foreign key checked below is the reference's key, which has ON DELETE CASCADE.
    PMReference *line = fbcases::deptAndEmp(m.get());
    QVERIFY(line && line->getKey());
    PMKey *fk = line->getKey();
    // true gives the clause as it stands inside CREATE TABLE, with no terminator. false gives a
    // standalone ALTER TABLE ... ADD CONSTRAINT statement ending in ";".
    QCOMPARE(fk->getSQLCreate(true), QStringLiteral("CONSTRAINT FK_EMP_DEPT FOREIGN KEY ( DEPT_ID )\n   REFERENCES DEPT ( ID "
                                                    ")\n    ON DELETE CASCADE"));
    QCOMPARE(fk->getSQLCreate(false), QStringLiteral("\nALTER TABLE EMP ADD CONSTRAINT FK_EMP_DEPT \nFOREIGN KEY ( DEPT_ID )\n"
                                                     "   REFERENCES DEPT ( ID )\n    ON DELETE CASCADE;\n"));
    QCOMPARE(fk->getSQLDrop(false), QStringLiteral("\nALTER TABLE EMP DROP CONSTRAINT FK_EMP_DEPT;\n"));
    // Firebird has no MATCH: one read from another dialect's file is left
    // out, and said so; ON UPDATE follows ON DELETE.
    fk->setMatch(QStringLiteral("FULL"));
    fk->setOnUpdate(QStringLiteral("SET NULL"));
    // The baseline is read after MATCH is set, so the one extra warning comes from building the
    // text that leaves MATCH out.
    const unsigned warnings = m->log()->warningsLogged();
    QCOMPARE(fk->getSQLCreate(true), QStringLiteral("CONSTRAINT FK_EMP_DEPT FOREIGN KEY ( DEPT_ID )\n   REFERENCES DEPT ( ID "
                                                    ")\n    ON DELETE CASCADE ON UPDATE SET NULL"));
    QCOMPARE(m->log()->warningsLogged(), warnings + 1);
    // MATCH is cleared again so that the texts built below do not log warnings.
    fk->setMatch(QString());
    // The key's child table object is EMP, and it is cast to PMTableBase so that a second key can
    // be added to it.
    auto *emp = static_cast<PMTableBase *>(fk->getChildTableObject());
    PMKey *two = swtest::addKey(emp, PMTableBase::KeyUnique, QStringLiteral("UK_TWO"), {"ID", "DEPT_ID"});
    QVERIFY(two);
    // The key's columns are joined with "," and no blank: "ID,DEPT_ID".
    QCOMPARE(two->getSQLCreate(true), QStringLiteral("CONSTRAINT UK_TWO UNIQUE ( ID,DEPT_ID )"));
    QCOMPARE(two->getSQLCreate(false), QStringLiteral("\nALTER TABLE EMP ADD CONSTRAINT UK_TWO \nUNIQUE ( ID,DEPT_ID );\n"));
    QVERIFY(fk->hasOnDeleteOption() && fk->hasOnUpdateOption());
    QVERIFY(!fk->hasMatchOption() && !fk->hasDeferrableOption());
    // The list is sorted before the comparison, so only the set of four ON DELETE options is
    // checked and not their order.
    QStringList options = fk->getOnDeleteOptions();
    options.sort();
    QCOMPARE(options, (QStringList{"CASCADE", "NO ACTION", "SET DEFAULT", "SET NULL"}));
}

// A domain: its type form, then option=value pairs and its statements.
void TestFBSql::domains_data()
{
    // Each row gives the domain's type form, the options to apply, and the whole create text,
    // which includes any COMMENT ON statement.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("text");
    QTest::newRow("blob: sub-type, size, default, not null")
        << "BLOB NOT NULL" << QStringList{"BlobSegmentSize=80", "BlobSubType=1", "default=''"}
        << "CREATE DOMAIN D AS BLOB SUB_TYPE 1 SEGMENT SIZE 80 DEFAULT '' NOT NULL;\n";
    // Domains take their dimensions through the "Array" option, not "vector", and any brackets
    // typed in the value are kept.
    QTest::newRow("varchar: brackets kept, then the set")
        << "VARCHAR(8)" << QStringList{"Array=[5]", "CharacterSet=UTF8"}
        << "CREATE DOMAIN D AS VARCHAR(8) [5] CHARACTER SET UTF8;\n";
    // "3" gains brackets and becomes "[3]"; the character set is dropped because INTEGER does not
    // take one.
    QTest::newRow("dimensions without brackets get them") << "INTEGER" << QStringList{"Array=3", "CharacterSet=UTF8"}
                                                          << "CREATE DOMAIN D AS INTEGER [3];\n";
    QTest::newRow("check after not null, before collate")
        << "VARCHAR(9) NOT NULL" << QStringList{"check=VALUE <> ''", "Collate=UNICODE"}
        << "CREATE DOMAIN D AS VARCHAR(9) NOT NULL CHECK (VALUE <> '') COLLATE UNICODE;\n";
    // A typed CHECK keyword is removed and the remaining text is wrapped again, so "check (VALUE >
    // 0)" becomes CHECK ((VALUE > 0)).
    QTest::newRow("a check with its keyword") << "INTEGER" << QStringList{"check=check (VALUE > 0)"}
                                              << "CREATE DOMAIN D AS INTEGER CHECK ((VALUE > 0));\n";
    QTest::newRow("int64 is bigint") << "INT64" << QStringList{"default=0"} << "CREATE DOMAIN D AS BIGINT DEFAULT 0;\n";
    // The comment is a second statement after the domain's statement, with its quote doubled to
    // form a SQL literal.
    QTest::newRow("a comment after the statement, quote doubled")
        << "INTEGER" << QStringList{"comment=the firm's numbers"}
        << "CREATE DOMAIN D AS INTEGER;\nCOMMENT ON DOMAIN D IS 'the firm''s numbers';\n";
}

void TestFBSql::domains()
{
    QFETCH(QString, form);
    QFETCH(QStringList, options);
    QFETCH(QString, text);
    std::unique_ptr<PMModel> m(model());
    PMDomain *d = swtest::addDomain(m.get(), QStringLiteral("D"), form);
    QVERIFY(d);
    // The options are split at the first "=" as in columnLines; default, check and comment use
    // setters, and any other key is set as a property by name.
    for (const QString &option : options) {
        const QString key = option.section(QLatin1Char('='), 0, 0);
        const QString value = option.section(QLatin1Char('='), 1);
        if (key == QLatin1String("default"))
            d->setDefault(value);
        else if (key == QLatin1String("check"))
            d->setServerCheck(value);
        else if (key == QLatin1String("comment"))
            d->setComment(value);
        else
            fbcases::set(d, key.toLatin1().constData(), value);
    }
    QCOMPARE(d->getSQLCreate(false), text);
    // The drop text is the same whatever options the row sets.
    QCOMPARE(d->getSQLDrop(false), QStringLiteral("DROP DOMAIN D;\n"));
}

// The external file goes after the name, a table check after the table;
// keys inside or outside as the create options say; comments only with
// the model's comments switch.
void TestFBSql::tables()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("T"), {"A INTEGER NOT NULL", "B INTEGER"});
    swtest::addKey(t, PMTableBase::KeyPrimary, QStringLiteral("PK_T"), {"A"});
    t->setComment(QStringLiteral("it's mine"));
    fbcases::set(t, "Check", QStringLiteral("check (B > A)"));
    // This switch is turned off, yet the expected text still ends with COMMENT ON TABLE; the
    // comment statement depends on setScriptCreateComments, which is turned off further down.
    m->setScriptCreateScriptComments(false);
    // With CompactPrimaryKeys the primary key is written inside CREATE TABLE. Once the flag is
    // cleared, the key moves to an ALTER TABLE statement after the table.
    m->getCreateOption() |= PMModel::CompactPrimaryKeys;
    // The table check is written after the table as ALTER TABLE ... ADD CHECK, with its CHECK
    // keyword removed and its text wrapped again, as for domains.
    QCOMPARE(t->getSQLCreate(false), QStringLiteral("\nCREATE TABLE T\n(\n  A INTEGER NOT NULL,\n  B INTEGER,\nCONSTRAINT PK_T "
                                                    "PRIMARY KEY ( A )\n);\n\nALTER TABLE T ADD CHECK ((B > A));\n"
                                                    "COMMENT ON TABLE T IS 'it''s mine';\n"));
    m->setScriptCreateComments(false);
    m->getCreateOption() &= ~unsigned(PMModel::CompactPrimaryKeys);
    // The check is cleared so that the second text shows only the external file and the key placed
    // outside the table.
    fbcases::set(t, "Check", QString());
    // The file path is written right after the table name as a literal, so "t's" becomes "t''s".
    fbcases::set(t, "FileSpec", QStringLiteral("/data/t's.dat"));
    QCOMPARE(t->getSQLCreate(false), QStringLiteral("\nCREATE TABLE T EXTERNAL FILE '/data/t''s.dat'\n(\n  A INTEGER NOT "
                                                    "NULL,\n  B INTEGER\n);\n\nALTER TABLE T ADD CONSTRAINT PK_T \nPRIMARY "
                                                    "KEY ( A );\n"));
    QCOMPARE(t->getSQLDrop(false), QStringLiteral("DROP TABLE T;\n"));
}

void TestFBSql::views()
{
    std::unique_ptr<PMModel> m(model());
    swtest::addTable(m.get(), QStringLiteral("T"), {"A INTEGER"});
    PMView *v = fbcases::view(m.get(), "V", QStringLiteral("SELECT A FROM T"));
    QVERIFY(v);
    v->setComment(QStringLiteral("it's a view"));
    // The view lays its text out for display; the statement takes it so.
    const QString query = v->getDef().trimmed();
    QCOMPARE(v->getSQLCreate(false),
             QStringLiteral("CREATE VIEW V AS \n") + query + QStringLiteral(";\nCOMMENT ON VIEW V IS 'it''s a view';\n"));
    // A definition that already ends in ";" does not get a second one.
    v->setDef(query + QLatin1Char(';'));
    m->setScriptCreateComments(false);
    QCOMPARE(v->getSQLCreate(false), QStringLiteral("CREATE VIEW V AS \n") + query + QStringLiteral(";\n"));
    // When the definition ends in a "--" line comment, the terminator goes on its own line,
    // because on the same line the comment would swallow it.
    v->setDef(query + QStringLiteral(" -- all"));
    QVERIFY2(v->getSQLCreate(false).endsWith(QStringLiteral(" -- all\n;\n")), qPrintable(v->getSQLCreate(false)));
    QCOMPARE(v->getSQLDrop(false), QStringLiteral("DROP VIEW V;\n"));
}

void TestFBSql::storedCode_data()
{
    // Each row gives the kind of object, its definition, its full create text including the
    // comment, and its drop text.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("create");
    QTest::addColumn<QString>("drop");
    // When the definition starts with "(", the name is followed directly by the parameter list.
    // The definition's final "END;" becomes "END^", closed by the SET TERM pair around it.
    QTest::newRow("procedure with parameters: no blank after the name")
        << "procedure" << "(A INTEGER)\nAS\nBEGIN\n  EXIT;\nEND;\n"
        << "SET TERM ^ ;\nCREATE PROCEDURE P(A INTEGER)\nAS\nBEGIN\n  EXIT;\nEND^\nSET TERM ; ^\n"
           "COMMENT ON PROCEDURE P IS 'it''s code';\n"
        << "DROP PROCEDURE P;\n";
    // A definition that starts with a line break keeps it, so no second break is added after the
    // name.
    QTest::newRow("procedure read from a catalogue") << "procedure" << "\nAS BEGIN EXIT; END"
                                                     << "SET TERM ^ ;\nCREATE PROCEDURE P\nAS BEGIN EXIT; END^\nSET TERM "
                                                        "; ^\nCOMMENT ON PROCEDURE P IS 'it''s code';\n"
                                                     << "DROP PROCEDURE P;\n";
    // A definition with no parameters and no leading break gets a line break inserted between the
    // name and AS.
    QTest::newRow("procedure without parameters gets a line break")
        << "procedure" << "AS BEGIN EXIT; END"
        << "SET TERM ^ ;\nCREATE PROCEDURE P\nAS BEGIN EXIT; END^\nSET TERM ; ^\nCOMMENT ON PROCEDURE P IS 'it''s code';\n"
        << "DROP PROCEDURE P;\n";
    // A definition that is already a whole CREATE statement is used as typed, and no name is put
    // in front of it.
    QTest::newRow("a whole statement as written")
        << "procedure" << "CREATE OR ALTER PROCEDURE P AS BEGIN EXIT; END"
        << "SET TERM ^ ;\nCREATE OR ALTER PROCEDURE P AS BEGIN EXIT; END^\nSET TERM ; ^\nCOMMENT ON PROCEDURE P IS 'it''s "
           "code';\n"
        << "DROP PROCEDURE P;\n";
    // A trigger is written as CREATE OR ALTER TRIGGER, and its own final ";" is replaced by "^"
    // rather than followed by one.
    QTest::newRow("trigger: its own semicolon not doubled")
        << "trigger" << "FOR T\nACTIVE BEFORE INSERT POSITION 0\nAS\nBEGIN\n  NEW.A = 1;\nEND;"
        << "SET TERM ^ ;\nCREATE OR ALTER TRIGGER P\nFOR T\nACTIVE BEFORE INSERT POSITION 0\nAS\nBEGIN\n  NEW.A = 1;\nEND^\n"
           "SET TERM ; ^\nCOMMENT ON TRIGGER P IS 'it''s code';\n"
        << "DROP TRIGGER P;\n";
    // An external function uses DECLARE EXTERNAL FUNCTION with a plain ";" and no SET TERM lines,
    // and its drop and comment both say EXTERNAL FUNCTION.
    QTest::newRow("external function")
        << "function" << "INTEGER\nRETURNS INTEGER BY VALUE\nENTRY_POINT 'IB_UDF_abs' MODULE_NAME 'ib_udf'"
        << "DECLARE EXTERNAL FUNCTION P\nINTEGER\nRETURNS INTEGER BY VALUE\nENTRY_POINT 'IB_UDF_abs' MODULE_NAME "
           "'ib_udf';\nCOMMENT ON EXTERNAL FUNCTION P IS 'it''s code';\n"
        << "DROP EXTERNAL FUNCTION P;\n";
    // The trailing line break of the definition is kept, so the ";" lands on a line of its own.
    QTest::newRow("external function read from a catalogue: its line break kept")
        << "function" << "INTEGER\nRETURNS INTEGER BY VALUE\n"
        << "DECLARE EXTERNAL FUNCTION P\nINTEGER\nRETURNS INTEGER BY VALUE\n;\nCOMMENT ON EXTERNAL FUNCTION P IS 'it''s "
           "code';\n"
        << "DROP EXTERNAL FUNCTION P;\n";
}

void TestFBSql::storedCode()
{
    QFETCH(QString, kind);
    QFETCH(QString, definition);
    QFETCH(QString, create);
    QFETCH(QString, drop);
    std::unique_ptr<PMModel> m(model());
    // Any kind other than "procedure" or "trigger" builds a function.
    PMStoredCode *code = kind == QLatin1String("procedure") ? static_cast<PMStoredCode *>(m->getNewProcedure())
                         : kind == QLatin1String("trigger") ? static_cast<PMStoredCode *>(m->getNewTrigger())
                                                            : static_cast<PMStoredCode *>(m->getNewFunction());
    // fbcases::named gives the object the name P and the row's definition. Its result must be
    // non-null before the texts are compared.
    QVERIFY(fbcases::named(code, "P", definition));
    code->setComment(QStringLiteral("it's code"));
    QCOMPARE(code->getSQLCreate(false), create);
    QCOMPARE(code->getSQLDrop(false), drop);
    m->setScriptCreateComments(false);
    // With the comments switch off, the create text loses every COMMENT ON statement for all three
    // kinds of stored code.
    QVERIFY(!code->getSQLCreate(false).contains(QLatin1String("COMMENT ON")));
}

// The program's SQL files cut a Firebird script as its console client
// does: SET TERM changes the terminator and is not sent, so each procedure
// and trigger is one statement, its inner ";" kept.
void TestFBSql::scriptCutsStoredCode()
{
    std::unique_ptr<PMModel> m(model());
    swtest::cases::caseNamed(fbcases::cases(), "fb_stored_code").build(m.get());
    QVERIFY(!QTest::currentTestFailed());
    // The dialect string selects the splitting rule below, so it must be "FB/SQL" for the SET TERM
    // handling to be tested.
    QCOMPARE(m->getSqlDialect(), QStringLiteral("FB/SQL"));
    QString error;
    // The header, create part and drop part are split as one script, in the same order as a whole
    // script would have them.
    const QList<qzwidgets::ScriptStatement> statements = qzwidgets::ScriptSplitter::split(
        m->getSQLHeader() + m->getSQLCreate(false) + m->getSQLDrop(false),
        qzwidgets::ScriptRule::forDialect(m->getSqlDialect()), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList heads;
    for (const qzwidgets::ScriptStatement &s : statements) {
        QVERIFY2(!s.text.startsWith(QLatin1String("SET TERM")), qPrintable(s.text));
        // Only the text before the first "\n-- +--" line is used to build the head of each
        // statement.
        const QString text = s.text.section(QLatin1String("\n-- +--"), 0, 0);
        // Each head is the last line of that text, cut to 40 characters, then "|" and the first
        // three words. These heads serve only as the listing in a failure message.
        heads << text.section(QLatin1Char('\n'), -1).left(40) + QLatin1Char('|') + text.section(QLatin1Char(' '), 0, 2);
    }
    const QString all = heads.join(QLatin1Char('\n'));
    // The first two heads tell a procedure with parameters from one without, and the third names
    // the trigger; each must appear inside a single statement.
    for (const char *head : {"CREATE PROCEDURE EMP_PAY(P_ID", "CREATE PROCEDURE EMP_CLEAR\nAS",
                             "CREATE OR ALTER TRIGGER EMP_NEW_ID\n"}) {
        bool found = false;
        for (const qzwidgets::ScriptStatement &s : statements)
            if (s.text.contains(QLatin1String(head)))
                found = s.text.endsWith(QLatin1String("END")) && s.text.count(QLatin1Char(';')) >= 1;
        QVERIFY2(found, qPrintable(QLatin1String(head) + QStringLiteral(" not one whole statement in:\n") + all));
    }
}

// Views, procedures and triggers in the order of their uses across their
// sections, in both parts; with none, the sections' order.
void TestFBSql::useOrder()
{
    std::unique_ptr<PMModel> m(model());
    swtest::cases::caseNamed(fbcases::cases(), "fb_use_order").build(m.get());
    QVERIFY(!QTest::currentTestFailed());
    // The lambda returns the index of each head in order, with -1 for any head not found.
    const auto positions = [](const QString &text, const QStringList &heads) {
        QList<qsizetype> at;
        for (const QString &head : heads)
            at << text.indexOf(head);
        return at;
    };
    const QString create = m->getSQLCreate(false);
    const QList<qsizetype> made =
        positions(create, {"CREATE TABLE EMP", "CREATE VIEW EMP_BASE", "CREATE PROCEDURE EMP_PAYS", "CREATE VIEW EMP_RICH",
                           "CREATE PROCEDURE EMP_TOUCH", "CREATE OR ALTER TRIGGER EMP_AUDIT"});
    // Every head must be found, and each must come strictly after the one before it in the create
    // text.
    for (qsizetype i = 0; i < made.size(); ++i)
        QVERIFY2(made.at(i) >= 0 && (i == 0 || made.at(i - 1) < made.at(i)), qPrintable(create));
    const QString drop = m->getSQLDrop(false);
    // The drop part must list the objects in the reverse of their creation order: the trigger
    // first, the table last.
    const QList<qsizetype> gone = positions(drop, {"DROP TRIGGER EMP_AUDIT", "DROP VIEW EMP_RICH", "DROP PROCEDURE EMP_PAYS",
                                                   "DROP VIEW EMP_BASE", "DROP TABLE EMP"});
    for (qsizetype i = 0; i < gone.size(); ++i)
        QVERIFY2(gone.at(i) >= 0 && (i == 0 || gone.at(i - 1) < gone.at(i)), qPrintable(drop));
    // A cycle is cut, every object still written once.
    auto *a = fbcases::view(m.get(), "CYCLE_A", QStringLiteral("SELECT * FROM CYCLE_B"));
    auto *b = fbcases::view(m.get(), "CYCLE_B", QStringLiteral("SELECT * FROM CYCLE_A"));
    QVERIFY(a && b);
    const QString again = m->getSQLCreate(false);
    QCOMPARE(again.count(QLatin1String("CREATE VIEW CYCLE_A")), 1);
    QCOMPARE(again.count(QLatin1String("CREATE VIEW CYCLE_B")), 1);
    // Names are matched as words: EMP_BASE is no use of EMP_B.
    QVERIFY2(again.count(QLatin1String("\nCREATE VIEW ")) == 4, qPrintable(again));
}

void TestFBSql::generators()
{
    std::unique_ptr<PMModel> m(model());
    // A generator has no definition, so only its name is set before its texts are built.
    PMSequence *g = fbcases::named(m->getNewSequence(), "GEN_A");
    QVERIFY(g);
    QCOMPARE(g->getSQLCreate(false), QStringLiteral("CREATE GENERATOR GEN_A;\n"));
    g->setComment(QStringLiteral("it's a"));
    // The comment statement appears only after a comment is set, with its quote doubled.
    QCOMPARE(g->getSQLCreate(false), QStringLiteral("CREATE GENERATOR GEN_A;\nCOMMENT ON GENERATOR GEN_A IS 'it''s a';\n"));
    QCOMPARE(g->getSQLDrop(false), QStringLiteral("DROP GENERATOR GEN_A;\n"));
    m->setScriptCreateComments(false);
    QCOMPARE(g->getSQLCreate(false), QStringLiteral("CREATE GENERATOR GEN_A;\n"));
}

void TestFBSql::names_data()
{
    // Each row gives the name as typed and the name as it must appear in SQL text.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "EMP" << "EMP";
    // A lower-case name is neither quoted nor folded to upper case; it is written as typed.
    QTest::newRow("lower case folds") << "emp" << "emp";
    QTest::newRow("dollar inside") << "PAY$" << "PAY$";
    QTest::newRow("reserved") << "ORDER" << "\"ORDER\"";
    // A reserved word is quoted whatever its case, and its own case is kept inside the quotes.
    QTest::newRow("reserved in lower case") << "position" << "\"position\"";
    QTest::newRow("blank") << "ORDER PK" << "\"ORDER PK\"";
    // Each double quote inside the name is doubled before the name is enclosed in quotes.
    QTest::newRow("quote doubled") << "Say \"Hi\"" << "\"Say \"\"Hi\"\"\"";
    // A name that starts with "_" or with a digit is not a plain identifier, so it is quoted.
    QTest::newRow("leading underscore") << "_X" << "\"_X\"";
    QTest::newRow("leading digit") << "1A" << "\"1A\"";
}

void TestFBSql::names()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    std::unique_ptr<PMModel> m(model());
    // identifier() and the table's drop text must quote the name in the same way.
    QCOMPARE(m->getSqlNames().identifier(name), written);
    PMTableNormal *t = swtest::addTable(m.get(), name, {"A INTEGER"});
    QCOMPARE(t->getSQLDrop(false), QStringLiteral("DROP TABLE ") + written + QStringLiteral(";\n"));
    // A literal doubles the single quote and encloses the whole text in single quotes, whatever
    // the row.
    QCOMPARE(m->getSqlNames().literal(QStringLiteral("it's")), QStringLiteral("'it''s'"));
}

// Every object answers its hand-written texts first, keys outside their
// table and indexes among them; the clause inside CREATE TABLE stays.
void TestFBSql::manualTextsFirst()
{
    std::unique_ptr<PMModel> m(model());
    swtest::cases::caseNamed(fbcases::cases(), "fb_every_kind").build(m.get());
    QVERIFY(!QTest::currentTestFailed());
    int objects = 0;
    // Every object of the case is visited except columns, index columns and references, and except
    // any class whose name does not start with "FB".
    for (MVCModel *object : m->getModels(QString(), QString(), QString(), -1)) {
        const QString kind = QLatin1String(object->metaObject()->className());
        if (!kind.startsWith(QLatin1String("FB")) || kind == QLatin1String("FBColumn") || kind == QLatin1String("FBIndexColumn")
            || kind == QLatin1String("FBReference"))
            continue;
        // The manual texts are set before the switches that use them are turned on.
        object->setCreateSQLCreateManual(QStringLiteral("-- made by hand"));
        object->setCreateSQLDropManual(QStringLiteral("-- dropped by hand"));
        object->setCreateSQLCreateManual(true);
        object->setCreateSQLDropManual(true);
        QCOMPARE(object->getSQLCreate(false), QStringLiteral("-- made by hand"));
        QCOMPARE(object->getSQLDrop(false), QStringLiteral("-- dropped by hand"));
        // With its manual text in use, a key's clause inside CREATE TABLE, asked for with true, is
        // still built by the model.
        if (auto *key = qobject_cast<PMKey *>(object))
            QVERIFY(key->getSQLCreate(true).startsWith(QLatin1String("CONSTRAINT ")));
        ++objects;
    }
    // At least ten objects must have been checked, so a case that produced fewer objects fails
    // here.
    QVERIFY(objects >= 10);
}

void TestFBSql::triggerWords_data()
{
    // Each row gives an RDB$TRIGGER_TYPE value, the inactive flag, and the expected words. The
    // flag only changes ACTIVE into INACTIVE.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("inactive");
    QTest::addColumn<QString>("words");
    QTest::newRow("before insert") << 1 << false << "ACTIVE BEFORE INSERT";
    QTest::newRow("after insert") << 2 << false << "ACTIVE AFTER INSERT";
    QTest::newRow("before update, inactive") << 3 << true << "INACTIVE BEFORE UPDATE";
    QTest::newRow("after update") << 4 << false << "ACTIVE AFTER UPDATE";
    QTest::newRow("before delete") << 5 << false << "ACTIVE BEFORE DELETE";
    QTest::newRow("after delete") << 6 << false << "ACTIVE AFTER DELETE";
    QTest::newRow("before insert or update") << 17 << false << "ACTIVE BEFORE INSERT OR UPDATE";
    QTest::newRow("after insert or update") << 18 << false << "ACTIVE AFTER INSERT OR UPDATE";
    QTest::newRow("before insert or update or delete") << 113 << false << "ACTIVE BEFORE INSERT OR UPDATE OR DELETE";
    QTest::newRow("after update or delete") << 28 << false << "ACTIVE AFTER UPDATE OR DELETE";
    QTest::newRow("on connect") << 8192 << false << "ACTIVE ON CONNECT";
    QTest::newRow("on transaction rollback, inactive") << 8196 << true << "INACTIVE ON TRANSACTION ROLLBACK";
    // Values that have no words give an empty string rather than a guess; the rows with 0, 200 and
    // 16384 check this.
    QTest::newRow("unknown") << 0 << false << "";
    QTest::newRow("unknown high") << 200 << false << "";
    QTest::newRow("ddl trigger: unknown here") << 16384 << false << "";
}

// RDB$TRIGGER_TYPE into the words of a trigger read from a catalogue.
void TestFBSql::triggerWords()
{
    QFETCH(int, type);
    QFETCH(bool, inactive);
    QFETCH(QString, words);
    QCOMPARE(fbcatalogtext::triggerTypeWords(type, inactive), words);
}

// The definitions the catalogue readers build: a trigger's FOR line, words
// and POSITION; an external function's entry point and module, quotes
// doubled.
void TestFBSql::catalogueTexts()
{
    std::unique_ptr<PMModel> m(model());
    const PMSqlNames &names = m->getSqlNames();
    // The table name comes first, on a FOR line, then the words together with POSITION 5, then the
    // body on a line of its own.
    QCOMPARE(fbcatalogtext::triggerDefinition(names, QStringLiteral("EMP"), 1, false, 5, QStringLiteral("AS BEGIN END")),
             QStringLiteral("FOR EMP\nACTIVE BEFORE INSERT POSITION 5\nAS BEGIN END"));
    // The table name is quoted through names because "order" is reserved. With position 0 and an
    // empty body, neither POSITION nor a body line is written.
    QCOMPARE(fbcatalogtext::triggerDefinition(names, QStringLiteral("order"), 6, true, 0, QString()),
             QStringLiteral("FOR \"order\"\nINACTIVE AFTER DELETE"));
    QCOMPARE(fbcatalogtext::externalFunctionClauses(names, QStringLiteral("IB_UDF_abs"), QStringLiteral("ib_udf")),
             QStringLiteral("ENTRY_POINT 'IB_UDF_abs' MODULE_NAME 'ib_udf'"));
    // An empty module leaves out MODULE_NAME, while the quote in the entry point is still doubled.
    QCOMPARE(fbcatalogtext::externalFunctionClauses(names, QStringLiteral("it's"), QString()),
             QStringLiteral("ENTRY_POINT 'it''s'"));
    // With both the entry point and the module empty, the result is empty.
    QCOMPARE(fbcatalogtext::externalFunctionClauses(names, QString(), QString()), QString());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The dialect kit's suite runs first, with its texts and files switches on, before this file's
    // own tests.
    const int suite = swtest::runDialectSuite(swtest::SuiteTexts | swtest::SuiteFiles, argc, argv);
    TestFBSql test;
    // The two exit codes are joined with a bitwise OR, so the program exits non-zero when either
    // run fails.
    return QTest::qExec(&test, argc, argv) | suite;
}

#include "tst_fbsql.moc"
