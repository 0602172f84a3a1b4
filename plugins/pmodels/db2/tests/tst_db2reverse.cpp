// Reverse engineering of DB2 databases into DB2 models. No DB2 server runs
// here: the readers run on the scripted SQL driver (the catalogue's rows as
// DB2 gives them, its code letters, what only DB2 takes and every kind of
// failure), and on a mimic of SYSCAT and SYSIBM on the PostgreSQL test
// server through psqlODBC (DB2CatalogMimic.h): every statement PostgreSQL
// takes prepares and runs there, and a small database is read into a fresh
// model whose script is compared with its expected text.
#include "CatalogConnections.h"
#include "DB2CatalogMimic.h"
#include "DialectKit.h"
#include "DocTestKit.h"
#include "ExpectedText.h"
#include "ScriptedSqlDriver.h"

#include "../DB2Catalog.h"

#include "Logger.h"
#include "MVCContainer.h"
#include "PLWTabDialog.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMSequence.h"
#include "PMStoredCode.h"
#include "PMTableBase.h"
#include "PMView.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using swtest::ScriptedConnection;

namespace {

// Lifts the protected doLoadReferences into reach: a using-declaration keeps the member's class,
// so &ReferencesAccess::doLoadReferences is a pointer to a member of PMModel and applies through
// ->* to any model the tests make.
struct ReferencesAccess : PMModel {
    using PMModel::doLoadReferences;
};

// A statement's text as the scripted driver gets it: QtSql hands named
// placeholders on as "?".
QString text(const char *key)
{
    // Built once and shared by every call; it matches a colon and the letters or underscores after
    // it, so a text such as "WHERE A = :owner AND B = :name" becomes "WHERE A = ? AND B = ?", the
    // form the scripted driver compares against.
    static const QRegularExpression named(QStringLiteral(":[A-Za-z_]+"));
    // Looks the entry up by its key, reads its text as UTF-8 and swaps each named placeholder in
    // the copy, leaving the catalogue's own text untouched.
    return QString::fromUtf8(db2catalog::statement(key)->text).replace(named, QStringLiteral("?"));
}

// Turns a list of C strings into the bound values a script expects, each a QString variant in the
// same order; values({"S", "T"}) gives two variants, the schema and the name.
QVariantList values(std::initializer_list<const char *> texts)
{
    // Starts empty, so an empty list gives no bound values.
    QVariantList out;
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// The answer columns of the "columns" statement, in the order each scripted row lists its values;
// index 9 is START, which the ODBC check in the mimic test reads as q.text(9).
const QStringList columnHeads{"COLNAME", "TYPENAME", "LENGTH", "SCALE", "DEFAULT", "NULLS", "IDENTITY",
                              "GENERATED", "REMARKS", "START", "INCREMENT", "CYCLE", "CACHE", "ORDER"};
// One entry per value of an "indexes" row; COLNAMES holds the signed column list and COLCOUNT how
// many of its names count.
const QStringList indexHeads{"INDSCHEMA", "INDNAME", "COLNAMES", "UNIQUERULE", "COLCOUNT", "INDEXTYPE", "PCTFREE",
                             "MINPCTUSED", "REVERSE_SCANS", "REMARKS"};
// A key row names one column of one constraint and its type letter, so a key of two columns takes
// two rows.
const QStringList keyHeads{"COLNAME", "CONSTNAME", "TYPE"};
// A check row names one column, so a check over two columns comes as two rows with the same name
// and text.
const QStringList checkHeads{"NAME", "COLNAME", "TEXT"};
// DELETERULE and UPDATERULE carry the single rule letters that ruleLetters feeds in, padded or
// not.
const QStringList referenceHeads{"CONSTNAME", "REFKEYNAME", "REFTABSCHEMA", "REFTABNAME", "DELETERULE", "UPDATERULE"};

// The create dialog answered with OK.
struct CreateDialogOk {
    // Holds the answers given while this object lives; only the dialog answer is set.
    swtest::ScriptedPrompts prompts;
    CreateDialogOk()
    {
        // Accepts a dialog only when it is a PLWTabDialog; any other dialog handed to the prompts
        // is rejected.
        prompts.answerDialog = [](QDialog *d) { return int(qobject_cast<PLWTabDialog *>(d) ? QDialog::Accepted : QDialog::Rejected); };
    }
};

// Joins each column's create line with "|", in the table's column order, so one comparison checks
// every column and its position.
QString columnLines(PMTableBase *t)
{
    QStringList out;
    // getSQLCreate(false) gives the column's own line, as the expected texts such as "C
    // DECIMAL(10,2)" show.
    for (PMColumn *c : t->getColumns())
        out << c->getSQLCreate(false);
    return out.join(QLatin1Char('|'));
}

// The key of that name with its columns, "PK_T(A,B)", or empty.
QString keyOf(PMTableBase *t, const QString &name)
{
    // Takes the first key whose name matches exactly; its column names are joined in the key's own
    // order, so a key read as B then A shows as "PK_T(B,A)".
    for (PMKey *k : t->getKeys())
        if (k->getName() == name)
            return name + QLatin1Char('(') + k->getColumnNames().join(QLatin1Char(',')) + QLatin1Char(')');
    // No key of that name gives an empty string, which a QCOMPARE then reports against the
    // expected text.
    return QString();
}

} // namespace

// Each private slot is a test run by QTest in the order declared; init runs before each one, and
// each test builds its own model from the shared workspace.
class TestDB2Reverse : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests: settings are isolated and the DB2 plugin is loaded, so model()
    // can later make DB2 models.
    void initTestCase();
    // Called before every test function, so each one fails on connect warnings independently of
    // the others.
    void init() { swtest::failOnConnectWarnings(); }
    void nameLists();
    void nameListFailures();
    void tableRead();
    void unknownCodeLetters();
    void tableFailures_data();
    void tableFailures();
    void tableNameOfAnotherForm();
    void references();
    void ruleLetters_data();
    void ruleLetters();
    void referenceFailures();
    void distinctTypesViewsAndCode();
    void sequences();
    void objectFailures();
    void everyStatementOnTheMimic_data();
    void everyStatementOnTheMimic();
    void mimicIntoAFreshModel();

private:
    // Makes a new DB2 model on each call; each test owns it through a unique_ptr, so models do not
    // leak from one test into the next.
    PMModel *model();
    // The container the models are made in; it has no parent object.
    MVCContainer workspace{nullptr};
};

void TestDB2Reverse::initTestCase()
{
    // Settings are isolated before the plugin loads, so it reads none of the user's own.
    swtest::isolateSettings();
    PMModelFactory *factory = nullptr;
    // The macro is handed the factory pointer and the plugin's name.
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("DB2"));
}

PMModel *TestDB2Reverse::model()
{
    // A model that cannot be made comes back null and is left unnamed.
    PMModel *m = swtest::newModel(QStringLiteral("DB2"), &workspace);
    if (m)
        m->setName(QStringLiteral("shop"));
    return m;
}

// Schemas and names trimmed, a name without its schema alone, rows in the
// catalogue's order; distinct types keep their schema as it comes, always
// with the point.
void TestDB2Reverse::nameLists()
{
    swtest::SqlScript script;
    // Four rows: "B"/"X" gives "B.X", the padded "ADMIN  " is trimmed to "ADMIN.T1", an empty
    // schema leaves "T1" alone, and the row with an empty name is dropped, which is why three
    // names are expected.
    script.expect(text("tableNames"), {}, {"tabschema", "tabname"}, {{"B", "X"}, {"ADMIN  ", "T1"}, {"", "T1"}, {"A", ""}});
    script.expect(text("viewNames"), {}, {"viewschema", "viewname"}, {{"S", " V "}});
    // A statement that answers no rows gives an empty list and reports nothing.
    script.expect(text("procedureNames"), {}, {"procschema", "procname"});
    script.expect(text("functionNames"), {}, {"funcschema", "funcname"}, {{"S", "F"}});
    script.expect(text("triggerNames"), {}, {"trigschema", "trigname"}, {{"S", "G"}});
    script.expect(text("sequenceNames"), {}, {"seqschema", "seqname"}, {{"S", "Q"}});
    // Unlike the other lists, the padded schema stays as it comes and an empty schema still gets
    // its point: "ADMIN  .MONEY" and ".MONEY".
    script.expect(text("domainNames"), {}, {"TYPESCHEMA", "TYPENAME"}, {{"ADMIN  ", "MONEY"}, {"", "MONEY"}});
    ScriptedConnection connection(QStringLiteral("DB2"));
    // Counts errorMessage signals; a list read without failures must emit none.
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    std::unique_ptr<PMModel> m(model());
    QCOMPARE(m->getTableNames(&connection), (QStringList{"B.X", "ADMIN.T1", "T1"}));
    QCOMPARE(m->getViewNames(&connection), QStringList{"S.V"});
    QCOMPARE(m->getProcedureNames(&connection), QStringList());
    QCOMPARE(m->getFunctionNames(&connection), QStringList{"S.F"});
    QCOMPARE(m->getTriggerNames(&connection), QStringList{"S.G"});
    QCOMPARE(m->getSequenceNames(&connection), QStringList{"S.Q"});
    // The same trimming as tables would give "ADMIN.MONEY" and "MONEY"; the expected values show
    // distinct types skip it.
    QCOMPARE(m->getDomainNames(&connection), (QStringList{"ADMIN  .MONEY", ".MONEY"}));
    QCOMPARE(errors.size(), 0);
    SWTEST_SCRIPT_DONE(script);
}

void TestDB2Reverse::nameListFailures()
{
    swtest::SqlScript script;
    // Fails before anything is bound, so no values are listed for it.
    script.expectPrepareFailure(text("tableNames"), QStringLiteral("SQL0204N SYSCAT.TABLES is an undefined name"));
    // Fails only at execute, after its statement prepared with no values bound.
    script.expectExecuteFailure(text("domainNames"), {}, QStringLiteral("SQL0551N no privilege"));
    ScriptedConnection connection(QStringLiteral("DB2"));
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    std::unique_ptr<PMModel> m(model());
    QCOMPARE(m->getTableNames(&connection), QStringList());
    QCOMPARE(m->getDomainNames(&connection), QStringList());
    // One signal per failed statement: two failures, two signals.
    QCOMPARE(errors.size(), 2);
    // lastError holds the later failure, so the execute error of the domain list replaced the
    // prepare error of the table list.
    QVERIFY(connection.lastError.text().contains(QLatin1String("SQL0551N")));
    SWTEST_SCRIPT_DONE(script);
}

// A whole table as DB2 answers: columns (nullability, an identity with a
// start of 0, a generated column by default, a default, a distinct type),
// indexes (COLNAMES cut at "+" and "-" up to COLCOUNT, the key's index
// linked to it and left out of the script, DB2's -1 for a default
// PCTFREE left out), a composite key in the order given, a unique key,
// checks (the last of a column's kept, one of two columns once) and the
// table's comment.
void TestDB2Reverse::tableRead()
{
    swtest::SqlScript script;
    // A: NULLS "N" gives NOT NULL, IDENTITY "Y" with GENERATED "D" gives BY DEFAULT AS IDENTITY,
    // and START 0 is still written. B: the padded type is trimmed and LENGTH 2 gives CHARACTER(2).
    // C: NULLS "Y" adds nothing. D: TIMESTAMP is written with no length or scale.
    script.expect(text("columns"), values({"S", "T"}), columnHeads,
                  {{"A", "INTEGER", 4, 0, QVariant(), "N", "Y", "D", QVariant(), 0, 1, "N", 20, "N"},
                   {"B", "CHARACTER ", 2, 0, "'XY'", "N", "N", " ", "it's B", QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
                   {"C", "DECIMAL", 10, 2, QVariant(), "Y", "N", "A", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
                   {"D", "TIMESTAMP", 10, 6, "CURRENT TIMESTAMP", "Y", "N", " ", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}});
    // PK_T's schema "S  " is trimmed to "S.PK_T". IX_T's "+C-D+A" with COLCOUNT 2 keeps C and D
    // DESC and drops A; CLUS, 10, 20 and "Y" give CLUSTER, PCTFREE 10, MINPCTUSED 20 and ALLOW
    // REVERSE SCANS. UX_T's COLCOUNT 3 still yields only D.
    script.expect(text("indexes"), values({"S", "T"}), indexHeads,
                  {{"S  ", "PK_T", "+A+B", "P", 2, "REG", -1, 0, "N", QVariant()},
                   {"S", "IX_T", "+C-D+A", "D", 2, "CLUS", 10, 20, "Y", "by C"},
                   {"S", "UX_T", "+D", "U", 3, "REG", QVariant(), QVariant(), "N", QVariant()}});
    // PK_T's columns come B first, then A; the key keeps that order, not the table's column order.
    script.expect(text("keys"), values({"S", "T"}), keyHeads,
                  {{"B", "PK_T", "P"}, {"A", "PK_T", "P"}, {"D", "UQ_T", "U"}});
    // C has two checks, CK_C1 then CK_C2, and only the later one stays on the column; CK_AB
    // arrives once for A and once for B with the same text.
    script.expect(text("checks"), values({"S", "T"}), checkHeads,
                  {{"CK_C1", "C", "C > 0"}, {"CK_GONE", "Z", "Z > 0"}, {"CK_C2", "C", "C < 100"},
                   {"CK_AB", "A", "A < B"}, {"CK_AB", "B", "A < B"}});
    // The comment's apostrophe comes back doubled in the COMMENT ON TABLE line of the script.
    script.expect(text("tableComment"), values({"S", "T"}), {"REMARKS"}, {{"it's T"}});
    ScriptedConnection connection(QStringLiteral("DB2"));
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = m->getNewTable(QPoint(0, 0));
    // The qualified name is split at the point, which is why every statement above is bound to "S"
    // and "T".
    QVERIFY(t->doLoad(&connection, QStringLiteral("S.T")));
    SWTEST_SCRIPT_DONE(script);
    QCOMPARE(errors.size(), 0);
    QCOMPARE(t->getName(), QStringLiteral("S.T"));
    QCOMPARE(t->getComment(), QStringLiteral("it's T"));
    // Only A carries identity text; C's GENERATED "A" without IDENTITY "Y" adds nothing to its
    // line.
    QCOMPARE(columnLines(t), QStringLiteral("A INTEGER NOT NULL GENERATED BY DEFAULT AS IDENTITY (START WITH 0, INCREMENT BY 1 )"
                                            "|B CHARACTER(2) NOT NULL WITH DEFAULT 'XY'"
                                            "|C DECIMAL(10,2)"
                                            "|D TIMESTAMP WITH DEFAULT CURRENT TIMESTAMP"));
    QCOMPARE(t->getColumn(QStringLiteral("B"))->getComment(), QStringLiteral("it's B"));
    QCOMPARE(t->getColumn(QStringLiteral("C"))->getServerCheckName(), QStringLiteral("CK_C2"));
    QCOMPARE(t->getColumn(QStringLiteral("C"))->getServerCheck(), QStringLiteral("C < 100"));
    QCOMPARE(keyOf(t, QStringLiteral("PK_T")), QStringLiteral("PK_T(B,A)"));
    QCOMPARE(keyOf(t, QStringLiteral("UQ_T")), QStringLiteral("UQ_T(D)"));
    // Two rows of PK_T and one of UQ_T make two keys, not three.
    QCOMPARE(t->getKeys().size(), 2);
    const QList<PMIndex *> indexes = t->getIndexes();
    QCOMPARE(indexes.size(), 3);
    // The key's index keeps its schema in its name and is marked as used by the key, which keeps
    // it out of the table script checked further down.
    QCOMPARE(indexes.at(0)->getName(), QStringLiteral("S.PK_T"));
    QVERIFY(indexes.at(0)->isUsedByPMKey());
    // PCTFREE 10 is written here, while PK_T's -1 would be left out as DB2's default.
    QCOMPARE(indexes.at(1)->getSQLCreate(false),
             QStringLiteral("\nCREATE INDEX S.IX_T ON S.T\n(\n  C,\n  D DESC\n) CLUSTER PCTFREE 10 MINPCTUSED 20 ALLOW REVERSE SCANS;\n\n"));
    // With no PCTFREE, MINPCTUSED or reverse scans, the unique index gets only its column list.
    QCOMPARE(indexes.at(2)->getSQLCreate(false), QStringLiteral("\nCREATE UNIQUE INDEX S.UX_T ON S.T\n(\n  D\n);\n\n"));
    const QString script2 = t->getSQLCreate(false);
    // The index that backs the primary key is linked to the key, so the table script never creates
    // it a second time.
    QVERIFY2(!script2.contains(QLatin1String("INDEX S.PK_T")), qPrintable(script2));
    QVERIFY2(script2.contains(QLatin1String("COMMENT ON TABLE S.T IS 'it''s T';\n")), qPrintable(script2));
    // The check the column kept is written as its own ALTER TABLE statement after the table.
    QVERIFY2(script2.contains(QLatin1String("\nALTER TABLE S.T ADD CONSTRAINT CK_C2\n CHECK (C < 100);\n")), qPrintable(script2));
    // A check of two columns is written once.
    QCOMPARE(script2.count(QLatin1String("ADD CONSTRAINT CK_AB\n CHECK (A < B);\n")), 1);
}

// A letter the readers do not know is logged and leaves its option as a
// new object has it.
void TestDB2Reverse::unknownCodeLetters()
{
    swtest::SqlScript script;
    // Lowercase "n" is not taken as "N": letters are matched case-sensitively, so NULLS, IDENTITY
    // and GENERATED each log one warning here.
    script.expect(text("columns"), values({"S", "T"}), columnHeads,
                  {{"A", "INTEGER", 4, 0, QVariant(), "n", "X", "Q", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}});
    // "?", "NEW" and lowercase "y" are each unknown, three more warnings; the index itself is
    // still made.
    script.expect(text("indexes"), values({"S", "T"}), indexHeads,
                  {{"S", "IX", "+A", "?", 1, "NEW", QVariant(), QVariant(), "y", QVariant()}});
    // Type "F" is not a key type the reader takes, so no key is made and one warning is logged.
    script.expect(text("keys"), values({"S", "T"}), keyHeads, {{"A", "K", "F"}});
    // No rows: no checks and no comment, and neither counts as a failure.
    script.expect(text("checks"), values({"S", "T"}), checkHeads);
    script.expect(text("tableComment"), values({"S", "T"}), {"REMARKS"});
    ScriptedConnection connection(QStringLiteral("DB2"));
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = m->getNewTable(QPoint(0, 0));
    // Taken after the table exists, so only warnings of the load itself are counted.
    const unsigned warnings = m->log()->warningsLogged();
    QVERIFY(t->doLoad(&connection, QStringLiteral("S.T")));
    SWTEST_SCRIPT_DONE(script);
    // NULLS, IDENTITY, GENERATED, UNIQUERULE, INDEXTYPE, REVERSE_SCANS and
    // the key's TYPE.
    QCOMPARE(m->log()->warningsLogged(), warnings + 7);
    PMColumn *a = t->getColumn(QStringLiteral("A"));
    QVERIFY(a);
    // An unknown NULLS letter leaves the column optional, as a new column starts.
    QVERIFY(!a->getMandatory());
    QVERIFY(!a->property("Identity").toBool());
    QVERIFY(!a->property("GeneratedByDefault").toBool());
    PMIndex *index = t->getIndexes().value(0);
    // Each flag stays at a new index's value: not unique, not clustered, no reverse scans.
    QVERIFY(index && !index->getUnique() && !index->property("Cluster").toBool()
            && !index->property("AllowReverseScan").toBool());
    QCOMPARE(t->getKeys().size(), 0);
    // No comment row leaves the comment empty.
    QCOMPARE(t->getComment(), QString());
}

void TestDB2Reverse::tableFailures_data()
{
    QTest::addColumn<QString>("failing");
    // True scripts the failure at prepare, false at execute, after the values are bound.
    QTest::addColumn<bool>("atPrepare");
    // The loaders run in this order; the comment statement runs whatever
    // came before it.
    for (const char *key : {"columns", "indexes", "keys", "checks", "tableComment"}) {
        // Rows are named like "columns prepare" and "columns execute": ten rows in all, two for
        // each of the five statements.
        QTest::newRow(qPrintable(QStringLiteral("%1 prepare").arg(QLatin1String(key)))) << QString::fromLatin1(key) << true;
        QTest::newRow(qPrintable(QStringLiteral("%1 execute").arg(QLatin1String(key)))) << QString::fromLatin1(key) << false;
    }
}

// A statement that fails is reported once and makes the load false; the
// loaders after it do not run, the comment still does. Nothing found is no
// failure: a table without indexes or keys still gets its checks.
void TestDB2Reverse::tableFailures()
{
    QFETCH(QString, failing);
    QFETCH(bool, atPrepare);
    // The four loaders that stop at a failure, in the order they run; the comment is scripted
    // after the loop because it runs either way.
    const QList<std::pair<const char *, QStringList>> steps{
        {"columns", columnHeads}, {"indexes", indexHeads}, {"keys", keyHeads}, {"checks", checkHeads}};
    swtest::SqlScript script;
    bool failed = false;
    // Steps after the failing one are never scripted, so if one of them ran anyway the script
    // would not match.
    for (const auto &[key, heads] : steps) {
        if (failed)
            break;
        // With failing "keys", columns and indexes are answered, keys fails, the next pass breaks
        // before checks, and the comment still comes back "kept".
        if (failing == QLatin1String(key)) {
            failed = true;
            if (atPrepare)
                script.expectPrepareFailure(text(key), QStringLiteral("SQL0204N"));
            else
                script.expectExecuteFailure(text(key), values({"S", "T"}), QStringLiteral("SQL0551N"));
            // Skips the normal answer for the failing step; the next pass then stops at the break.
            continue;
        }
        QList<QVariantList> rows;
        // Only columns and checks get rows, so column A exists for CK_A to attach to; indexes and
        // keys answer nothing.
        if (QLatin1String(key) == QLatin1String("columns"))
            rows = {{"A", "INTEGER", 4, 0, QVariant(), "N", "N", " ", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}};
        if (QLatin1String(key) == QLatin1String("checks"))
            rows = {{"CK_A", "A", "A > 0"}};
        script.expect(text(key), values({"S", "T"}), heads, rows);
    }
    // The comment runs whatever came before it, so its failure, or its answer, is scripted in
    // every row.
    if (failing == QLatin1String("tableComment")) {
        if (atPrepare)
            script.expectPrepareFailure(text("tableComment"), QStringLiteral("SQL0204N"));
        else
            script.expectExecuteFailure(text("tableComment"), values({"S", "T"}), QStringLiteral("SQL0551N"));
    } else {
        script.expect(text("tableComment"), values({"S", "T"}), {"REMARKS"}, {{"kept"}});
    }
    ScriptedConnection connection(QStringLiteral("DB2"));
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = m->getNewTable(QPoint(0, 0));
    // Any one failure makes the whole load false.
    QVERIFY(!t->doLoad(&connection, QStringLiteral("S.T")));
    SWTEST_SCRIPT_DONE(script);
    // One failure, one signal: the loaders that never ran report nothing.
    QCOMPARE(errors.size(), 1);
    // The name is set from the argument before any statement runs, so it survives every failure.
    QCOMPARE(t->getName(), QStringLiteral("S.T"));
    QCOMPARE(t->getComment(), failing == QLatin1String("tableComment") ? QString() : QStringLiteral("kept"));
    // Only when the comment fails did all four loaders run; CK_A on A shows that empty index and
    // key answers did not stop the checks.
    if (failing == QLatin1String("tableComment"))
        QCOMPARE(t->getColumn(QStringLiteral("A"))->getServerCheckName(), QStringLiteral("CK_A"));
}

// One piece or three: the library's loaders run under the parts they make
// (on the scripted driver, here), then the warning and false; no comment.
void TestDB2Reverse::tableNameOfAnotherForm()
{
    swtest::SqlScript script;
    // Without a schema, each statement is bound to an empty schema and the bare name.
    script.expect(text("columns"), values({"", "T1"}), columnHeads);
    script.expect(text("indexes"), values({"", "T1"}), indexHeads);
    script.expect(text("keys"), values({"", "T1"}), keyHeads);
    script.expect(text("checks"), values({"", "T1"}), checkHeads);
    // No tableComment is scripted: after the four loaders the load stops with its warning.
    ScriptedConnection connection(QStringLiteral("DB2"));
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = m->getNewTable(QPoint(0, 0));
    const unsigned warnings = m->log()->warningsLogged();
    // False with exactly one warning, and no errorMessage is needed for it.
    QVERIFY(!t->doLoad(&connection, QStringLiteral("T1")));
    QCOMPARE(m->log()->warningsLogged(), warnings + 1);
    // The bare name is still given to the table.
    QCOMPARE(t->getName(), QStringLiteral("T1"));
    SWTEST_SCRIPT_DONE(script);
}

// Foreign keys of the chosen tables: the parent's key columns and the
// child's in key order, paired as far as both go; a parent not in the model
// makes no reference; a table named without its schema costs a warning
// and the result, the others are still read.
void TestDB2Reverse::references()
{
    std::unique_ptr<PMModel> m(model());
    // ORDERS' columns R, N and C; the foreign key takes R and C.
    PMTableNormal *orders = swtest::addTable(m.get(), QStringLiteral("S.ORDERS"), {"R INTEGER", "N INTEGER", "C INTEGER"});
    swtest::addTable(m.get(), QStringLiteral("S.CUSTOMERS"), {"ID INTEGER", "R INTEGER", "X INTEGER"});
    swtest::addTable(m.get(), QStringLiteral("T1"), {"A INTEGER"});
    swtest::SqlScript script;
    // FK_OC names its parent with padded "S " and "CUSTOMERS ", trimmed to match S.CUSTOMERS;
    // FK_GONE's parent S.ELSEWHERE is not in the model, so no keyColumns statement is scripted for
    // it. Delete "C" and update "R" give CASCADE and RESTRICT.
    script.expect(text("references"), values({"S", "ORDERS"}), referenceHeads,
                  {{"FK_OC", "PK_C", "S ", "CUSTOMERS ", "C", "R"}, {"FK_GONE", "PK_E", "S", "ELSEWHERE", "A", "A"}});
    // The parent's key columns R, ID, X against the child's R, C: paired as far as both go, R with
    // R and C with ID, and X is dropped.
    script.expect(text("keyColumns"), values({"PK_C", "S", "CUSTOMERS"}), {"COLNAME"}, {{"R"}, {"ID"}, {"X"}});
    script.expect(text("keyColumns"), values({"FK_OC", "S", "ORDERS"}), {"COLNAME"}, {{"R"}, {"C"}});
    // CUSTOMERS has no foreign keys; it is still read though T1, listed before it, was skipped.
    script.expect(text("references"), values({"S", "CUSTOMERS"}), referenceHeads);
    ScriptedConnection connection(QStringLiteral("DB2"));
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    const unsigned warnings = m->log()->warningsLogged();
    // T1 without a schema runs no statement and logs a warning, which makes the whole call false
    // while the tables around it are read.
    QVERIFY(!(m.get()->*(&ReferencesAccess::doLoadReferences))(
        &connection, {QStringLiteral("S.ORDERS"), QStringLiteral("T1"), QStringLiteral("S.CUSTOMERS")}));
    SWTEST_SCRIPT_DONE(script);
    // A warning does not emit errorMessage.
    QCOMPARE(errors.size(), 0);
    QCOMPARE(m->log()->warningsLogged(), warnings + 1);
    // All DB2Reference objects of the model, whatever their name; only FK_OC was made.
    const MVCModelList references = m->getModels(QString(), QString(), QStringLiteral("DB2Reference"), -1);
    QCOMPARE(references.size(), size_t(1));
    auto *reference = static_cast<PMReference *>(references.front());
    QCOMPARE(reference->getName(), QStringLiteral("FK_OC"));
    QCOMPARE(reference->getKey()->getSQLCreate(false),
             QStringLiteral("\nALTER TABLE S.ORDERS ADD CONSTRAINT FK_OC \nFOREIGN KEY ( R,C )\n   REFERENCES S.CUSTOMERS ( R,ID )"
                            "\n    ON DELETE CASCADE ON UPDATE RESTRICT;\n"));
    // The foreign key is added to the child table's keys, here its only one.
    QCOMPARE(orders->getKeys().size(), 1);
}

void TestDB2Reverse::ruleLetters_data()
{
    QTest::addColumn<QString>("deleteRule");
    QTest::addColumn<QString>("updateRule");
    QTest::addColumn<QString>("onDelete");
    QTest::addColumn<QString>("onUpdate");
    QTest::addColumn<int>("warnings");
    // Delete "C" and update "A": CASCADE and NO ACTION, no warnings.
    QTest::newRow("cascade, no action") << "C" << "A" << "CASCADE" << "NO ACTION" << 0;
    QTest::newRow("set null, restrict") << "N" << "R" << "SET NULL" << "RESTRICT" << 0;
    // Padding around a letter is trimmed before it is matched.
    QTest::newRow("restrict, padded") << "R " << " A" << "RESTRICT" << "NO ACTION" << 0;
    QTest::newRow("no action") << "A" << "R" << "NO ACTION" << "RESTRICT" << 0;
    // "C" is taken for delete but not for update: one warning, and the update rule stays empty.
    QTest::newRow("an update cannot cascade") << "C" << "C" << "CASCADE" << "" << 1;
    // "N" is taken for delete only; as an update rule it is rejected like "X", giving two
    // warnings.
    QTest::newRow("unknown letters") << "X" << "N" << "" << "" << 2;
    // Words that start with a known letter are not taken; only the single letter matches.
    QTest::newRow("a word holding a letter") << "CN" << "AR" << "" << "" << 2;
}

// Each rule letter as the catalogue gives it; another is logged and sets
// nothing.
void TestDB2Reverse::ruleLetters()
{
    QFETCH(QString, deleteRule);
    QFETCH(QString, updateRule);
    QFETCH(QString, onDelete);
    QFETCH(QString, onUpdate);
    QFETCH(int, warnings);
    std::unique_ptr<PMModel> m(model());
    swtest::addTable(m.get(), QStringLiteral("S.C"), {"P INTEGER"});
    swtest::addTable(m.get(), QStringLiteral("S.P"), {"ID INTEGER"});
    swtest::SqlScript script;
    // One foreign key FK from S.C to S.P, with the row's two rule letters.
    script.expect(text("references"), values({"S", "C"}), referenceHeads, {{"FK", "PK", "S", "P", deleteRule, updateRule}});
    script.expect(text("keyColumns"), values({"PK", "S", "P"}), {"COLNAME"}, {{"ID"}});
    script.expect(text("keyColumns"), values({"FK", "S", "C"}), {"COLNAME"}, {{"P"}});
    ScriptedConnection connection(QStringLiteral("DB2"));
    const unsigned before = m->log()->warningsLogged();
    // Unlike a table named without a schema, an unknown rule letter does not make the call false.
    QVERIFY((m.get()->*(&ReferencesAccess::doLoadReferences))(&connection, {QStringLiteral("S.C")}));
    SWTEST_SCRIPT_DONE(script);
    // The difference is cast to int so it compares with the data column's type.
    QCOMPARE(int(m->log()->warningsLogged() - before), warnings);
    const MVCModelList references = m->getModels(QString(), QString(), QStringLiteral("DB2Reference"), -1);
    QCOMPARE(references.size(), size_t(1));
    PMKey *key = static_cast<PMReference *>(references.front())->getKey();
    // A rejected letter sets nothing, so the key keeps an empty rule.
    QCOMPARE(key->getOnDelete(), onDelete);
    QCOMPARE(key->getOnUpdate(), onUpdate);
}

// A key whose columns cannot be read is left out (reported, false) while
// the table's other keys are read; a references statement that fails for
// the second of three tables keeps the first's, reports once and stops.
void TestDB2Reverse::referenceFailures()
{
    std::unique_ptr<PMModel> m(model());
    for (const char *name : {"S.A", "S.B", "S.C"})
        swtest::addTable(m.get(), QLatin1String(name), {"ID INTEGER", "P INTEGER"});
    swtest::SqlScript script;
    // S.A has two foreign keys, FK1 to S.B and FK2 to S.C.
    script.expect(text("references"), values({"S", "A"}), referenceHeads,
                  {{"FK1", "PK_B", "S", "B", "A", "A"}, {"FK2", "PK_C", "S", "C", "A", "A"}});
    // PK_B's columns fail, so FK1 is dropped and the child-side keyColumns for FK1 never runs.
    script.expectExecuteFailure(text("keyColumns"), values({"PK_B", "S", "B"}), QStringLiteral("SQL0551N"));
    script.expect(text("keyColumns"), values({"PK_C", "S", "C"}), {"COLNAME"}, {{"ID"}});
    script.expect(text("keyColumns"), values({"FK2", "S", "A"}), {"COLNAME"}, {{"P"}});
    // S.B's references fail: the call stops there, so S.C's references statement is never
    // scripted.
    script.expectExecuteFailure(text("references"), values({"S", "B"}), QStringLiteral("SQL0551N"));
    ScriptedConnection connection(QStringLiteral("DB2"));
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    QVERIFY(!(m.get()->*(&ReferencesAccess::doLoadReferences))(
        &connection, {QStringLiteral("S.A"), QStringLiteral("S.B"), QStringLiteral("S.C")}));
    SWTEST_SCRIPT_DONE(script);
    // One signal for PK_B's columns and one for S.B's references.
    QCOMPARE(errors.size(), 2);
    const MVCModelList references = m->getModels(QString(), QString(), QStringLiteral("DB2Reference"), -1);
    QCOMPARE(references.size(), size_t(1));
    // FK2, read before the stop, survives it.
    QCOMPARE(references.front()->getName(), QStringLiteral("FK2"));
}

// A distinct type named without its schema, with its source type and
// comment (one missing from the catalogue: logged, found nothing); a
// view's query cut from its CREATE VIEW at the first SELECT in any case;
// stored code named without its schema, an empty text or comment taking
// nothing.
void TestDB2Reverse::distinctTypesViewsAndCode()
{
    swtest::SqlScript script;
    // MONEY's source DECIMAL with LENGTH 10 and SCALE 2 gives DECIMAL(10,2); its comment's
    // apostrophe is doubled in the script.
    script.expect(text("distinctType"), values({"ADMIN", "MONEY"}), {"SOURCENAME", "LENGTH", "SCALE", "REMARKS"},
                  {{"DECIMAL", 10, 2, "it's money"}});
    // No row for GONE: the load still returns true with one warning, and the type stays without a
    // data type.
    script.expect(text("distinctType"), values({"ADMIN", "GONE"}), {"SOURCENAME", "LENGTH", "SCALE", "REMARKS"});
    // The head "CREATE VIEW S.V (X, Y) AS" and its column list are cut off; lowercase "select" is
    // still found, so the match ignores case.
    script.expect(text("view"), values({"S", "V"}), {"TEXT"},
                  {{"CREATE VIEW S.V (X, Y) AS\nselect\nA, B FROM S.T\n"}});
    // An empty answer loads true and leaves the query empty.
    script.expect(text("view"), values({"S", "BROKEN"}), {"TEXT"});
    script.expect(text("procedure"), values({"S", "P"}), {"VALID", "TEXT", "REMARKS"},
                  {{"Y", "CREATE PROCEDURE S.P () BEGIN END;", "purges"}});
    script.expect(text("function"), values({"S", "F"}), {"BODY", "REMARKS"}, {{"CREATE FUNCTION S.F () RETURNS INT RETURN 1", ""}});
    script.expect(text("trigger"), values({"S", "G"}), {"TEXT", "REMARKS"}, {{"", "kept"}});
    ScriptedConnection connection(QStringLiteral("DB2"));
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    std::unique_ptr<PMModel> m(model());
    PMDomain *money = m->getNewDomain();
    QVERIFY(money->doLoad(&connection, QStringLiteral("ADMIN.MONEY")));
    // Distinct types drop their schema, unlike tables and sequences.
    QCOMPARE(money->getName(), QStringLiteral("MONEY"));
    QCOMPARE(money->getSQLCreate(false), QStringLiteral("CREATE DISTINCT TYPE MONEY AS DECIMAL(10,2) WITH COMPARISONS;\n"
                                                        "COMMENT ON DISTINCT TYPE MONEY IS 'it''s money';\n"));
    PMDomain *gone = m->getNewDomain();
    const unsigned warnings = m->log()->warningsLogged();
    QVERIFY(gone->doLoad(&connection, QStringLiteral("ADMIN.GONE")));
    QCOMPARE(m->log()->warningsLogged(), warnings + 1);
    QCOMPARE(gone->getName(), QStringLiteral("GONE"));
    QCOMPARE(gone->getDataType(), QString());

    PMView *v = m->getNewView(QPoint(0, 0));
    // Parsing is turned off for this view only.
    v->setParse(false);
    QVERIFY(v->doLoad(&connection, QStringLiteral("S.V")));
    QCOMPARE(v->getName(), QStringLiteral("V"));
    // The head and its column list are gone, the query laid out.
    QVERIFY2(v->getDef().startsWith(QLatin1String("select")) && !v->getDef().contains(QLatin1String("X, Y")), qPrintable(v->getDef()));
    QVERIFY2(v->getSQLCreate(false).startsWith(QLatin1String("CREATE VIEW V AS select")), qPrintable(v->getSQLCreate(false)));
    PMView *broken = m->getNewView(QPoint(0, 0));
    QVERIFY(broken->doLoad(&connection, QStringLiteral("S.BROKEN")));
    QCOMPARE(broken->getName(), QStringLiteral("BROKEN"));
    QCOMPARE(broken->getDef(), QString());

    PMProcedure *p = m->getNewProcedure();
    QVERIFY(p->doLoad(&connection, QStringLiteral("S.P")));
    QCOMPARE(p->getName(), QStringLiteral("P"));
    QCOMPARE(p->getComment(), QStringLiteral("purges"));
    // The drop uses the bare name, while the create keeps the stored text as it came, with "S.P".
    QCOMPARE(p->getSQLDrop(false), QStringLiteral("DROP PROCEDURE P;\n"));
    QVERIFY(p->getSQLCreate(false).startsWith(QLatin1String("CREATE PROCEDURE S.P () BEGIN END;")));
    PMFunction *f = m->getNewFunction();
    // Set beforehand so the test can show that the empty REMARKS leaves it as it was.
    f->setComment(QStringLiteral("untouched"));
    QVERIFY(f->doLoad(&connection, QStringLiteral("S.F")));
    QCOMPARE(f->getName(), QStringLiteral("F"));
    QCOMPARE(f->getComment(), QStringLiteral("untouched"));
    QCOMPARE(f->getDef(), QStringLiteral("CREATE FUNCTION S.F () RETURNS INT RETURN 1"));
    PMTrigger *g = m->getNewTrigger();
    // The empty TEXT leaves this definition as it was, while the trigger's comment is still read.
    g->setDef(QStringLiteral("untouched"));
    QVERIFY(g->doLoad(&connection, QStringLiteral("S.G")));
    QCOMPARE(g->getName(), QStringLiteral("G"));
    QCOMPARE(g->getDef(), QStringLiteral("untouched"));
    QCOMPARE(g->getComment(), QStringLiteral("kept"));
    // Missing rows and empty texts emit no errors here; the only warning, GONE's, was counted
    // above.
    QCOMPARE(errors.size(), 0);
    SWTEST_SCRIPT_DONE(script);
}

// A sequence's numbers as text (a BIGINT maximum whole, saved and read
// back), CYCLE and ORDER by their letters; named with its schema.
void TestDB2Reverse::sequences()
{
    swtest::SqlScript script;
    // Only CYCLE and ORDER are letters; the numbers come as text, so a value beyond a 32-bit int
    // stays whole.
    const QStringList heads{"START", "MINVALUE", "MAXVALUE", "INCREMENT", "CYCLE", "ORDER", "CACHE"};
    // MAXVALUE 9223372036854775807 is the largest BIGINT; CYCLE "N" turns off the cycle that
    // setCycle(true) set below, ORDER "Y" gives ORDER, CACHE 20 gives CACHE 20.
    script.expect(text("sequence"), values({"S", "Q"}), heads,
                  {{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("9223372036854775807"), QStringLiteral("1"), "N", "Y", 20}});
    // No row: only the name is set, so the script is a bare CREATE SEQUENCE.
    script.expect(text("sequence"), values({"S", "NONE"}), heads);
    ScriptedConnection connection(QStringLiteral("DB2"));
    std::unique_ptr<PMModel> m(model());
    PMSequence *q = m->getNewSequence();
    q->setCycle(true);
    QVERIFY(q->doLoad(&connection, QStringLiteral("S.Q")));
    QCOMPARE(q->getName(), QStringLiteral("S.Q"));
    const QString created = QStringLiteral("CREATE SEQUENCE S.Q\n MINVALUE 1\n MAXVALUE 9223372036854775807\n START WITH 1"
                                           "\n INCREMENT BY 1\n CACHE 20\n ORDER;\n");
    QCOMPARE(q->getSQLCreate(false), created);
    // The directory and the file in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("seq.dbm"));
    // Written before S.NONE is made, so the file holds S.Q only.
    QVERIFY(m->doDataWrite(file));
    std::unique_ptr<PMModel> reopened(model());
    QVERIFY(reopened->doDataRead(file));
    // Found by its qualified name and type; exactly one must come back from the file.
    const MVCModelList sequences = reopened->getModels(QStringLiteral("S.Q"), QString(), QStringLiteral("DB2Sequence"), -1);
    QCOMPARE(sequences.size(), size_t(1));
    // The reopened sequence writes the same text, so every field, MAXVALUE included, survived the
    // file.
    QCOMPARE(static_cast<PMSequence *>(sequences.front())->getSQLCreate(false), created);
    PMSequence *none = m->getNewSequence();
    QVERIFY(none->doLoad(&connection, QStringLiteral("S.NONE")));
    QCOMPARE(none->getName(), QStringLiteral("S.NONE"));
    QCOMPARE(none->getSQLCreate(false), QStringLiteral("CREATE SEQUENCE S.NONE;\n"));
    SWTEST_SCRIPT_DONE(script);
}

// Each reader's statement failing at prepare and at execute: reported,
// false; a name of another form: a warning, false, nothing run.
void TestDB2Reverse::objectFailures()
{
    swtest::SqlScript script;
    // Fails at prepare, so no bound values are listed for it.
    script.expectPrepareFailure(text("distinctType"), QStringLiteral("SQL0204N"));
    script.expectExecuteFailure(text("view"), values({"S", "V"}), QStringLiteral("SQL0551N"));
    script.expectPrepareFailure(text("procedure"), QStringLiteral("SQL0204N"));
    script.expectExecuteFailure(text("function"), values({"S", "F"}), QStringLiteral("SQL0551N"));
    script.expectExecuteFailure(text("trigger"), values({"S", "G"}), QStringLiteral("SQL0551N"));
    script.expectExecuteFailure(text("sequence"), values({"S", "Q"}), QStringLiteral("SQL0551N"));
    ScriptedConnection connection(QStringLiteral("DB2"));
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    std::unique_ptr<PMModel> m(model());
    // Distinct types need a schema and a name as well; "S.MONEY" fails only on the statement.
    QVERIFY(!m->getNewDomain()->doLoad(&connection, QStringLiteral("S.MONEY")));
    PMView *v = m->getNewView(QPoint(0, 0));
    QVERIFY(!v->doLoad(&connection, QStringLiteral("S.V")));
    // The view's bare name is set before its statement runs, so it stays after the failure.
    QCOMPARE(v->getName(), QStringLiteral("V"));
    QVERIFY(!m->getNewProcedure()->doLoad(&connection, QStringLiteral("S.P")));
    QVERIFY(!m->getNewFunction()->doLoad(&connection, QStringLiteral("S.F")));
    QVERIFY(!m->getNewTrigger()->doLoad(&connection, QStringLiteral("S.G")));
    PMSequence *q = m->getNewSequence();
    QVERIFY(!q->doLoad(&connection, QStringLiteral("S.Q")));
    QCOMPARE(q->getName(), QStringLiteral("S.Q"));
    // Six readers, six failures, six signals.
    QCOMPARE(errors.size(), 6);
    SWTEST_SCRIPT_DONE(script);

    // The script is used up, so from here any statement run would not match it; these names must
    // fail before any statement runs.
    const unsigned warnings = m->log()->warningsLogged();
    PMDomain *type = m->getNewDomain();
    // One piece: a warning, false, and the name is never set.
    QVERIFY(!type->doLoad(&connection, QStringLiteral("MONEY")));
    QCOMPARE(type->getName(), QString());
    PMProcedure *p = m->getNewProcedure();
    // Three pieces are rejected just like one.
    QVERIFY(!p->doLoad(&connection, QStringLiteral("S.P.X")));
    QCOMPARE(p->getName(), QString());
    QVERIFY(!m->getNewView(QPoint(0, 0))->doLoad(&connection, QStringLiteral("V")));
    PMSequence *loose = m->getNewSequence();
    loose->setName(QStringLiteral("kept"));
    // An empty schema counts as another form too; the name given beforehand stays.
    QVERIFY(!loose->doLoad(&connection, QStringLiteral(".Q")));
    QCOMPARE(loose->getName(), QStringLiteral("kept"));
    // One warning per rejected name, four in all, and no further errors.
    QCOMPARE(m->log()->warningsLogged(), warnings + 4);
    QCOMPARE(errors.size(), 6);
}

void TestDB2Reverse::everyStatementOnTheMimic_data()
{
    QTest::addColumn<int>("row");
    // Filled by statements() with the number of catalogue entries.
    std::size_t count = 0;
    const PMCatalogStatement *rows = db2catalog::statements(&count);
    // One data row per entry, named by its key and carrying its index.
    for (std::size_t i = 0; i < count; ++i)
        QTest::newRow(rows[i].key) << int(i);
}

// Each statement prepares and runs on the mimic with its values bound, its
// map within the answer's columns.
void TestDB2Reverse::everyStatementOnTheMimic()
{
    QFETCH(int, row);
    std::size_t count = 0;
    // The row's index points into the catalogue's array.
    const PMCatalogStatement *statement = db2catalog::statements(&count) + row;
    // Statements only DB2 takes are skipped here; the scripted tests above run them.
    if (db2mimic::nativeOnly(statement->key))
        QSKIP("only DB2 takes its bare ORDER column: the scripted driver runs it");
    DB2MIMIC_DATABASE(mimic, QStringLiteral("db2st"));
    // run answers an empty string when every statement of the catalogue and the shop database
    // succeeded.
    QCOMPARE(mimic.run(db2mimic::catalogue() + db2mimic::shop()), QString());
    PMCatalogQuery q(mimic.database());
    const QString statementText = QString::fromUtf8(statement->text);
    bool ran = false;
    // Statements with named placeholders bind ":owner" to SHOP, then ":table_name" when the text
    // has one and ":name" otherwise, to ORDERS.
    if (statementText.contains(QLatin1String(":owner"))) {
        PMCatalogQuery::Named named{{QStringLiteral(":owner"), QStringLiteral("SHOP")}};
        named.append({statementText.contains(QLatin1String(":table_name")) ? QStringLiteral(":table_name") : QStringLiteral(":name"),
                      QStringLiteral("ORDERS")});
        ran = q.runNamed(statement, named);
    } else {
        QVariantList binds;
        // Otherwise one "SHOP" is bound for each '?' in the statement's text.
        for (const char *c = statement->text; *c; ++c)
            if (*c == '?')
                binds << QStringLiteral("SHOP");
        ran = q.run(statement, binds);
    }
    QVERIFY2(ran, qPrintable(q.message()));
    // A statement with a column map must map within the answer: its last entry has to be below the
    // number of columns returned.
    if (statement->columns)
        QVERIFY(q.columnMap().last() < q.columnCount());
}

// The mimic's database read into a fresh model as the driver of a run
// reads it: names, then each object, then the foreign keys; the sequence,
// which the mimic cannot answer, from the scripted driver. The identity
// column is read once, the composite key in key order, ARCHIVE's key of
// the same name as ORDERS' takes only its own column; the script against
// its text.
void TestDB2Reverse::mimicIntoAFreshModel()
{
    DB2MIMIC_DATABASE(mimic, QStringLiteral("db2rd"));
    QCOMPARE(mimic.run(db2mimic::catalogue() + db2mimic::shop()), QString());
    // The mimic is reached through ODBC with the PostgreSQL test credentials, under the PostgreSQL
    // dialect.
    swtest::OdbcConnection connection(mimic.connectionString(), swtest::user(swtest::Source::PostgreSQL),
                                      swtest::password(swtest::Source::PostgreSQL), QStringLiteral("PostgreSQL"));
    QVERIFY(connection.getIsConnected());
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    std::unique_ptr<PMModel> m(model());
    const QStringList tables = m->getTableNames(&connection);
    // Names come back in the catalogue's order; the loop below loads them in that order.
    QCOMPARE(tables, (QStringList{"SHOP.ORDERS", "SHOP.CUSTOMERS", "SHOP.ARCHIVE"}));
    QCOMPARE(m->getViewNames(&connection), QStringList{"SHOP.BIG_ORDERS"});
    QCOMPARE(m->getProcedureNames(&connection), QStringList{"SHOP.PURGE"});
    QCOMPARE(m->getFunctionNames(&connection), QStringList{"SHOP.TWICE"});
    QCOMPARE(m->getTriggerNames(&connection), QStringList{"SHOP.TR_ORDERS"});
    QCOMPARE(m->getSequenceNames(&connection), QStringList{"SHOP.ORDER_SEQ"});
    QCOMPARE(m->getDomainNames(&connection), QStringList{"SHOP.MONEY"});
    // The distinct type is loaded before the tables, in the order the existing comment gives for a
    // run.
    QVERIFY(m->getNewDomain()->doLoad(&connection, QStringLiteral("SHOP.MONEY")));
    for (const QString &name : tables)
        QVERIFY2(m->getNewTable(QPoint(0, 0))->doLoad(&connection, name), qPrintable(name));
    QVERIFY(m->getNewView(QPoint(0, 0))->doLoad(&connection, QStringLiteral("SHOP.BIG_ORDERS")));
    QVERIFY(m->getNewProcedure()->doLoad(&connection, QStringLiteral("SHOP.PURGE")));
    QVERIFY(m->getNewFunction()->doLoad(&connection, QStringLiteral("SHOP.TWICE")));
    QVERIFY(m->getNewTrigger()->doLoad(&connection, QStringLiteral("SHOP.TR_ORDERS")));
    // References come after every table, since a parent that is not yet in the model makes no
    // reference.
    QVERIFY((m.get()->*(&ReferencesAccess::doLoadReferences))(&connection, tables));
    QCOMPARE(errors.size(), 0);
    {
        // The scope ends the script and the scripted connection right after the sequence is read.
        swtest::SqlScript script;
        script.expect(text("sequence"), values({"SHOP", "ORDER_SEQ"}),
                      {"START", "MINVALUE", "MAXVALUE", "INCREMENT", "CYCLE", "ORDER", "CACHE"},
                      {{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("9223372036854775807"), QStringLiteral("1"), "N", "Y", 20}});
        ScriptedConnection scripted(QStringLiteral("DB2"));
        // The same answer as in the sequences test, under the name the mimic lists.
        QVERIFY(m->getNewSequence()->doLoad(&scripted, QStringLiteral("SHOP.ORDER_SEQ")));
        SWTEST_SCRIPT_DONE(script);
    }
    // Returns the table only when exactly one DB2Table has that name, otherwise null, so a
    // duplicate fails the check below.
    const auto table = [&](const char *name) {
        const MVCModelList found = m->getModels(QLatin1String(name), QString(), QStringLiteral("DB2Table"), -1);
        return found.size() == 1 ? static_cast<PMTableBase *>(found.front()) : nullptr;
    };
    QVERIFY(table("SHOP.ORDERS") && table("SHOP.ARCHIVE"));
    // Four columns: the identity column was not added a second time.
    QCOMPARE(table("SHOP.ORDERS")->getColumns().size(), 4);
    {
        // The column statement itself answers a row per column, the
        // sequence made in the same second joined to none of them.
        PMCatalogQuery q(&connection);
        // Index 9 of the answer is START, as columnHeads lists; only ORDER_NO has one, 100, and
        // every column comes once.
        QVERIFY2(q.run(db2catalog::statement("columns"), values({"SHOP", "ORDERS"})), qPrintable(q.message()));
        QStringList rows;
        while (q.next())
            rows << q.text(0) + QLatin1Char('=') + q.text(9);
        QCOMPARE(rows, (QStringList{"REGION=", "ORDER_NO=100", "CUST_ID=", "TOTAL="}));
    }
    // REGION before ORDER_NO is the key's own order.
    QCOMPARE(keyOf(table("SHOP.ORDERS"), QStringLiteral("PK_ORDERS")), QStringLiteral("PK_ORDERS(REGION,ORDER_NO)"));
    // Both tables have a key named PK_ORDERS; ARCHIVE's keeps only its own column ARCH_ID.
    QCOMPARE(keyOf(table("SHOP.ARCHIVE"), QStringLiteral("PK_ORDERS")), QStringLiteral("PK_ORDERS(ARCH_ID)"));
    QCOMPARE(table("SHOP.ARCHIVE")->getColumn(QStringLiteral("NOTE"))->getServerCheckName(), QStringLiteral("CK_NOTE"));
    // Kept alive through getSQL, so any PLWTabDialog it opens is accepted.
    CreateDialogOk ok;
    // The whole model script is compared with the expected text stored as "db2_mimic_read".
    SWTEST_EXPECT_TEXT(QStringLiteral("db2_mimic_read"), m->getSQL());
}

int main(int argc, char **argv)
{
    // A QApplication, not a core application, since the tests work with dialogs such as
    // PLWTabDialog.
    QApplication app(argc, argv);
    // Called before any test runs.
    swtest::keepOdbcDriversLoaded();
    TestDB2Reverse test;
    // Runs every slot in order and returns the number of failures as the exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_db2reverse.moc"
