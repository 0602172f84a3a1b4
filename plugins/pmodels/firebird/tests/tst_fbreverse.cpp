// Reverse engineering of a Firebird 3 database through the native
// connection: the name lists, what each reader makes of the fixture, the
// failures, and the round trip: the whole script of the reverse-engineered
// model, run from an SQL file into an empty database, gives the same
// catalogue (RDB$ tables, generated names normalised).
#include "DialectKit.h"
#include "DocTestKit.h"
#include "NativeFirebird.h"

#include "../FBCatalog.h"
#include "MVCContainer.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMNameSelect.h"
#include "PMReverseThreads.h"
#include "PMSequence.h"
#include "PMStoredCode.h"
#include "PMTableBase.h"
#include "PMView.h"
#include "QTConnection.h"
#include "SQLConnection.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "TextEditor.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

namespace fb = swtest::firebird;

namespace {

// Everything the readers read: domains with defaults and checks (FLOAT,
// DOUBLE PRECISION and BOOLEAN among them), a composite primary key in
// another order than the columns, a descending index, a foreign key with
// ON DELETE CASCADE, checks, a computed and an array column, non-ASCII
// names and comments, a generator, a view, a selectable procedure with
// parameters, a trigger on two events and an inactive one, a table
// without key or index that has a check, constraints named by the server
// (INTEG_n), and two external functions
// (declared only: the server loads no library for that).
const char fixture[] = R"(
CREATE DOMAIN D_AMOUNT AS NUMERIC(12,2) DEFAULT 0 NOT NULL CHECK (VALUE >= 0);
CREATE DOMAIN D_NAME AS VARCHAR(40) DEFAULT 'unnamed';
CREATE DOMAIN D_RATIO AS FLOAT DEFAULT 1.5;
CREATE DOMAIN D_PRECISE AS DOUBLE PRECISION;
CREATE DOMAIN D_FLAG AS BOOLEAN DEFAULT FALSE;
COMMENT ON DOMAIN D_NAME IS 'Name für Menschen';
CREATE GENERATOR G_ORDER;
COMMENT ON GENERATOR G_ORDER IS 'Nummern der Aufträge';
CREATE TABLE "KÄUFER" (
  ID INTEGER NOT NULL,
  REGION CHAR(3) NOT NULL,
  "Straße" VARCHAR(60),
  NAME D_NAME,
  RATIO D_RATIO,
  EXACT D_PRECISE,
  ACTIVE D_FLAG,
  CONSTRAINT PK_KAEUFER PRIMARY KEY (REGION, ID)
);
COMMENT ON TABLE "KÄUFER" IS 'Käufer: äöü';
COMMENT ON COLUMN "KÄUFER"."Straße" IS 'Straße und Hausnummer';
CREATE DESCENDING INDEX IX_KAEUFER_NAME ON "KÄUFER" (NAME);
CREATE TABLE ORDERS (
  ORDER_NO INTEGER NOT NULL PRIMARY KEY,
  REGION CHAR(3),
  KAEUFER_ID INTEGER,
  AMOUNT D_AMOUNT,
  TAX NUMERIC(12,2) DEFAULT 0,
  TOTAL COMPUTED BY (AMOUNT + TAX),
  MONTHLY INTEGER [1:12],
  PLACED TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  NOTE BLOB SUB_TYPE TEXT,
  CONSTRAINT FK_ORDERS_KAEUFER FOREIGN KEY (REGION, KAEUFER_ID) REFERENCES "KÄUFER" (REGION, ID) ON DELETE CASCADE,
  CONSTRAINT CK_ORDERS_TAX CHECK (TAX >= 0)
);
CREATE TABLE LOOSE (A INTEGER, B VARCHAR(10), CONSTRAINT CK_LOOSE_A CHECK (A > 0));
CREATE TABLE RDB_NOTES (ID INTEGER);
CREATE TABLE NOTES$2 (ID INTEGER);
CREATE GENERATOR SQL_SEQ;
CREATE TABLE LINKED (ID INTEGER NOT NULL PRIMARY KEY, ORD INTEGER REFERENCES ORDERS (ORDER_NO),
  C INTEGER CHECK (C < 10));
CREATE VIEW BIG_ORDERS AS SELECT ORDER_NO, AMOUNT FROM ORDERS WHERE AMOUNT > 100;
COMMENT ON VIEW BIG_ORDERS IS 'große Aufträge';
SET TERM ^ ;
CREATE PROCEDURE ORDERS_OF (P_REGION CHAR(3), P_MIN NUMERIC(12,2))
RETURNS (ORDER_NO INTEGER, AMOUNT NUMERIC(12,2))
AS
BEGIN
  FOR SELECT ORDER_NO, AMOUNT FROM ORDERS WHERE REGION = :P_REGION AND AMOUNT >= :P_MIN
    INTO :ORDER_NO, :AMOUNT DO
    SUSPEND;
END^
CREATE TRIGGER ORDERS_STAMP FOR ORDERS ACTIVE BEFORE INSERT OR UPDATE POSITION 5 AS
BEGIN
  NEW.PLACED = CURRENT_TIMESTAMP;
END^
CREATE TRIGGER ORDERS_GONE FOR ORDERS INACTIVE AFTER DELETE AS
BEGIN
  POST_EVENT 'gone';
END^
SET TERM ; ^
COMMENT ON PROCEDURE ORDERS_OF IS 'Aufträge einer Region';
DECLARE EXTERNAL FUNCTION F_SUBSTR CSTRING(80), SMALLINT, SMALLINT RETURNS CSTRING(80) FREE_IT
  ENTRY_POINT 'IB_UDF_substr' MODULE_NAME 'ib_udf';
DECLARE EXTERNAL FUNCTION F_ABS DOUBLE PRECISION RETURNS DOUBLE PRECISION BY VALUE
  ENTRY_POINT 'IB_UDF_abs' MODULE_NAME 'ib_udf';
COMMIT;
)";

// The user's objects of a database as sorted facts, one line each; names
// the server makes (INTEG_n, RDB$PRIMARYn, RDB$n ...) written "*", a
// view's query without blanks in upper case.
QStringList catalogueFacts(const QSqlDatabase &db, QString *why)
{
    // Each query starts with a literal tag, so facts from different catalogue tables stay apart
    // after sorting. The filters keep only user objects: SYSTEM_FLAG = 0, no RDB$ domains, and no
    // NOT NULL constraints.
    static const char *const queries[] = {
        "SELECT 'relation', r.RDB$RELATION_NAME, r.RDB$VIEW_SOURCE, r.RDB$DESCRIPTION FROM RDB$RELATIONS r"
        " WHERE r.RDB$SYSTEM_FLAG = 0",
        "SELECT 'field', rf.RDB$RELATION_NAME, rf.RDB$FIELD_POSITION, rf.RDB$FIELD_NAME, rf.RDB$FIELD_SOURCE,"
        " f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_PRECISION, f.RDB$FIELD_SCALE,"
        " f.RDB$SEGMENT_LENGTH, f.RDB$DIMENSIONS, rf.RDB$NULL_FLAG, rf.RDB$DEFAULT_SOURCE, f.RDB$COMPUTED_SOURCE,"
        " rf.RDB$DESCRIPTION, f.RDB$CHARACTER_SET_ID"
        " FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE"
        " WHERE rf.RDB$SYSTEM_FLAG = 0",
        "SELECT 'bounds', rf.RDB$RELATION_NAME, rf.RDB$FIELD_NAME, d.RDB$DIMENSION, d.RDB$LOWER_BOUND,"
        " d.RDB$UPPER_BOUND FROM RDB$RELATION_FIELDS rf"
        " JOIN RDB$FIELD_DIMENSIONS d ON d.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE WHERE rf.RDB$SYSTEM_FLAG = 0",
        "SELECT 'domain', f.RDB$FIELD_NAME, f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, f.RDB$CHARACTER_LENGTH,"
        " f.RDB$FIELD_PRECISION, f.RDB$FIELD_SCALE, f.RDB$NULL_FLAG, f.RDB$DEFAULT_SOURCE, f.RDB$VALIDATION_SOURCE,"
        " f.RDB$DESCRIPTION"
        " FROM RDB$FIELDS f WHERE f.RDB$SYSTEM_FLAG = 0 AND f.RDB$FIELD_NAME NOT STARTING 'RDB$'",
        "SELECT 'constraint', c.RDB$RELATION_NAME, c.RDB$CONSTRAINT_TYPE, c.RDB$CONSTRAINT_NAME,"
        " (SELECT LIST(TRIM(s.RDB$FIELD_NAME)) FROM RDB$INDEX_SEGMENTS s WHERE s.RDB$INDEX_NAME = c.RDB$INDEX_NAME),"
        " rc.RDB$UPDATE_RULE, rc.RDB$DELETE_RULE, p.RDB$RELATION_NAME,"
        " (SELECT FIRST 1 t.RDB$TRIGGER_SOURCE FROM RDB$CHECK_CONSTRAINTS k JOIN RDB$TRIGGERS t"
        "  ON t.RDB$TRIGGER_NAME = k.RDB$TRIGGER_NAME WHERE k.RDB$CONSTRAINT_NAME = c.RDB$CONSTRAINT_NAME)"
        " FROM RDB$RELATION_CONSTRAINTS c"
        " LEFT JOIN RDB$REF_CONSTRAINTS rc ON rc.RDB$CONSTRAINT_NAME = c.RDB$CONSTRAINT_NAME"
        " LEFT JOIN RDB$RELATION_CONSTRAINTS p ON p.RDB$CONSTRAINT_NAME = rc.RDB$CONST_NAME_UQ"
        " WHERE c.RDB$CONSTRAINT_TYPE <> 'NOT NULL'",
        "SELECT 'index', i.RDB$RELATION_NAME, i.RDB$INDEX_NAME, i.RDB$UNIQUE_FLAG, i.RDB$INDEX_TYPE,"
        " i.RDB$INDEX_INACTIVE, (SELECT LIST(TRIM(s.RDB$FIELD_NAME)) FROM RDB$INDEX_SEGMENTS s"
        " WHERE s.RDB$INDEX_NAME = i.RDB$INDEX_NAME)"
        " FROM RDB$INDICES i WHERE i.RDB$SYSTEM_FLAG = 0",
        "SELECT 'generator', RDB$GENERATOR_NAME, RDB$DESCRIPTION FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0",
        "SELECT 'procedure', RDB$PROCEDURE_NAME, RDB$PROCEDURE_TYPE, RDB$PROCEDURE_SOURCE, RDB$DESCRIPTION"
        " FROM RDB$PROCEDURES WHERE RDB$SYSTEM_FLAG = 0",
        "SELECT 'parameter', p.RDB$PROCEDURE_NAME, p.RDB$PARAMETER_TYPE, p.RDB$PARAMETER_NUMBER,"
        " p.RDB$PARAMETER_NAME, f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, f.RDB$CHARACTER_LENGTH,"
        " f.RDB$FIELD_PRECISION, f.RDB$FIELD_SCALE"
        " FROM RDB$PROCEDURE_PARAMETERS p JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = p.RDB$FIELD_SOURCE"
        " WHERE p.RDB$SYSTEM_FLAG = 0",
        "SELECT 'function', RDB$FUNCTION_NAME, RDB$MODULE_NAME, RDB$ENTRYPOINT, RDB$RETURN_ARGUMENT"
        " FROM RDB$FUNCTIONS WHERE RDB$SYSTEM_FLAG = 0",
        "SELECT 'argument', RDB$FUNCTION_NAME, RDB$ARGUMENT_POSITION, RDB$MECHANISM, RDB$FIELD_TYPE,"
        " RDB$FIELD_LENGTH, RDB$CHARACTER_LENGTH FROM RDB$FUNCTION_ARGUMENTS",
        "SELECT 'trigger', RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE,"
        " RDB$TRIGGER_INACTIVE, RDB$TRIGGER_SOURCE, RDB$DESCRIPTION FROM RDB$TRIGGERS"
        " WHERE RDB$SYSTEM_FLAG = 0",
    };
    // A constraint the server named gets a name of its table's instead.
    static const QRegularExpression made(
        QStringLiteral("\\b(INTEG_\\d+|RDB\\$PRIMARY\\d+|RDB\\$FOREIGN\\d+|RDB\\$\\d+|[A-Z0-9_]+_(PK|FK|CK))\\b"));
    // On the first failing query, why gets the server's error and the query text, and an empty
    // list comes back. Callers must test why, since an empty list alone would compare equal.
    QStringList facts;
    for (const char *text : queries) {
        QSqlQuery q(db);
        // Each query is read once from start to end, so a forward-only cursor is enough.
        q.setForwardOnly(true);
        if (!q.exec(QString::fromLatin1(text))) {
            *why = q.lastError().text() + QStringLiteral(": ") + QString::fromLatin1(text);
            return {};
        }
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                // NULL becomes "<null>" so it differs from an empty value. Byte arrays, such as
                // blob text, are decoded as UTF-8 before comparison.
                QString value = v.isNull() ? QStringLiteral("<null>")
                                : v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray())
                                                                      : v.toString();
                // simplified() trims the blank padding of CHAR catalogue names and folds
                // whitespace, so layout differences in sources do not count.
                values << value.simplified();
            }
            // A view's query as the model formats it: the same words.
            if (values.first() == QLatin1String("relation") && values.at(2) != QLatin1String("<null>"))
                values[2] = values.at(2).toUpper().remove(QLatin1Char(' '));
            // The regex runs over the whole joined line. For example, "INTEG_12 | ..." and
            // "LINKED_C_CK" both turn into "*", so names the server or the model invented do not
            // differ between databases.
            facts << values.join(QStringLiteral(" | ")).replace(made, QStringLiteral("*"));
        }
    }
    // Sorting makes row order irrelevant; duplicate facts are kept and counted by the list
    // comparison.
    facts.sort();
    return facts;
}

// Lists lines of a missing from b with "- " and lines of b missing from a with "+ ". It only tests
// membership, so a fact that appears twice in one list and once in the other shows no line.
QString factsDiff(const QStringList &a, const QStringList &b)
{
    QString text;
    for (const QString &line : a)
        if (!b.contains(line))
            text += QStringLiteral("- ") + line + QLatin1Char('\n');
    for (const QString &line : b)
        if (!a.contains(line))
            text += QStringLiteral("+ ") + line + QLatin1Char('\n');
    return text;
}

// Builds a project over a new native Firebird connection with the test credentials and connects at
// once. Callers check getIsConnected() themselves.
std::unique_ptr<SQLConnection> project(const QTNativeSource &source)
{
    auto p = std::make_unique<SQLConnection>(new QTConnection, nullptr, "project");
    p->setNativeSource(source);
    p->setUID(fb::user());
    p->setPWD(fb::password());
    p->slotConnect(nullptr);
    return p;
}

} // namespace

// All tests read the single "reverse" database filled from the fixture in initTestCase; roundTrip
// writes only to a second database of its own.
class TestFBReverse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyStatement();
    void nameLists();
    void readers();
    void failuresReported();
    void roundTrip();

private:
    // Reverse-engineers the user's objects of the project's database.
    PMModel *reverse(SQLConnection *project);

    // Scripted dialog answers, installed before each test; reverse() sets how dialogs are
    // answered.
    swtest::ScriptedPrompts prompts;
    QTNativeSource source;
};

void TestFBReverse::initTestCase()
{
    swtest::isolateSettings();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("FB"));
    // The database is created and the fixture run through isql once for all tests; either failing
    // stops the whole test case with the reason.
    SWTEST_REQUIRE_FIREBIRD();
    QString why;
    source = fb::newDatabase(QStringLiteral("reverse"), &why);
    QVERIFY2(source.isNative(), qPrintable(why));
    QVERIFY2(fb::isql(QString::fromUtf8(fixture), source.name(), &why), qPrintable(why));
}

void TestFBReverse::init()
{
    // Reverse engineering runs with no pacing during a test; cleanup() puts back the standard
    // pacing and the real prompts.
    PMReversePacing::setCurrent(PMReversePacing::none());
    docframe::Prompts::setPrompts(&prompts);
    // Cleared so a dialog answer left by an earlier test is not reused.
    prompts.answerDialog = nullptr;
}

void TestFBReverse::cleanup()
{
    PMReversePacing::setCurrent(PMReversePacing::standard());
    docframe::Prompts::reset();
}

PMModel *TestFBReverse::reverse(SQLConnection *p)
{
    // The model is created under the project, which gives it the connection to read from.
    PMModel *model = swtest::newModel(QStringLiteral("FB"), p);
    if (!model)
        return nullptr;
    // Everything offered: the lists hold the user's objects only.
    prompts.answerDialog = [](QDialog *dialog) {
        for (PMNameSelect *page : dialog->findChildren<PMNameSelect *>()) {
            page->slotSelectNone();
            page->setSelected(page->getItems());
        }
        return int(QDialog::Accepted);
    };
    // If reverse engineering does not start, the model is returned as it is. Otherwise this waits
    // up to 60 s for it to finish; on a timeout the later checks fail.
    if (!model->slotReverseEngineer())
        return model;
    (void)QTest::qWaitFor([&] { return !model->getReverseRunning(); }, 60000);
    return model;
}

// Each statement prepares and runs on the server, and its column map names
// only columns the answer has.
void TestFBReverse::everyStatement()
{
    auto p = project(source);
    QVERIFY2(p->getConnection()->getIsConnected(), qPrintable(p->getConnection()->lastError.text()));
    std::size_t count = 0;
    // The catalogue statements of the Firebird plugin come as an array, with its length written to
    // count.
    const PMCatalogStatement *rows = fbcatalog::statements(&count);
    for (std::size_t i = 0; i < count; ++i) {
        const PMCatalogStatement *statement = rows + i;
        // A column map naming a word the statement's columns lack fails with the statement's key.
        QVERIFY2(PMCatalogColumns::unknownWords(statement->columns).isEmpty(), statement->key);
        const QString text = QString::fromUtf8(statement->text);
        PMCatalogQuery q(p->getConnection());
        bool ok = false;
        // Statements with named parameters get each lowercase :name bound to "ORDERS"; the others
        // get one "ORDERS" per '?' character.
        if (text.contains(QLatin1Char(':'))) {
            PMCatalogQuery::Named values;
            static const QRegularExpression named(QStringLiteral(":[a-z_]+"));
            for (const QRegularExpressionMatch &m : named.globalMatch(text))
                values.append({m.captured(0), QStringLiteral("ORDERS")});
            ok = q.runNamed(statement, values);
        } else {
            QVariantList values;
            for (int n = int(text.count(QLatin1Char('?'))); n > 0; --n)
                values << QStringLiteral("ORDERS");
            ok = q.run(statement, values);
        }
        QVERIFY2(ok, qPrintable(q.message()));
        // Every row is fetched, so errors raised while reading, not only while preparing, count as
        // well.
        while (q.next()) {
        }
    }
}

void TestFBReverse::nameLists()
{
    auto p = project(source);
    QTConnection *c = p->getConnection();
    QVERIFY(c->getIsConnected());
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("FB"), p.get()));
    // Names come as owner.name. NOTES$2 and RDB_NOTES must appear even though they look like
    // system names.
    const QStringList tables = model->getTableNames(c);
    // Owner and name without the system tables' padding, sorted; no
    // system table (RDB$..., MON$..., SEC$...), but a user's table whose
    // name only looks like one.
    QCOMPARE(tables, (QStringList{QString::fromUtf8("SYSDBA.KÄUFER"), "SYSDBA.LINKED", "SYSDBA.LOOSE", "SYSDBA.NOTES$2",
                                  "SYSDBA.ORDERS", "SYSDBA.RDB_NOTES"}));
    QCOMPARE(model->getViewNames(c), QStringList{"SYSDBA.BIG_ORDERS"});
    QCOMPARE(model->getProcedureNames(c), QStringList{"SYSDBA.ORDERS_OF"});
    // Only the user's triggers, by the owner of their table (no check
    // constraint's or system trigger).
    QCOMPARE(model->getTriggerNames(c), (QStringList{"SYSDBA.ORDERS_GONE", "SYSDBA.ORDERS_STAMP"}));
    QCOMPARE(model->getDomainNames(c), (QStringList{"D_AMOUNT", "D_FLAG", "D_NAME", "D_PRECISE", "D_RATIO"}));
    // No system generator (RDB$..., SQL$DEFAULT...).
    QCOMPARE(model->getSequenceNames(c), (QStringList{"G_ORDER", "SQL_SEQ"}));
    QCOMPARE(model->getFunctionNames(c), (QStringList{"F_ABS", "F_SUBSTR"}));
}

void TestFBReverse::readers()
{
    auto p = project(source);
    QVERIFY(p->getConnection()->getIsConnected());
    // Any error message the connection emits while reverse engineering fails the test.
    QSignalSpy errors(p->getConnection(), &QTConnection::errorMessage);
    std::unique_ptr<PMModel> model(reverse(p.get()));
    QVERIFY(model);
    QCOMPARE(errors.count(), 0);

    // Domains: the default without its keyword, the check as the catalogue
    // has it, the floating and boolean types, lengths in characters.
    auto domain = [&](const char *name) { return model->getDomain(QLatin1String(name), true); };
    QVERIFY(domain("D_AMOUNT"));
    QCOMPARE(domain("D_AMOUNT")->getDefault(), QStringLiteral("0"));
    QCOMPARE(domain("D_AMOUNT")->getDataType(), QStringLiteral("NUMERIC"));
    QVERIFY(domain("D_AMOUNT")->isMandatory());
    QCOMPARE(domain("D_AMOUNT")->getServerCheck(), QStringLiteral("VALUE >= 0"));
    QCOMPARE(domain("D_NAME")->getDefault(), QStringLiteral("'unnamed'"));
    QCOMPARE(domain("D_NAME")->getLength(), QStringLiteral("40"));
    QCOMPARE(domain("D_NAME")->getComment(), QString::fromUtf8("Name für Menschen"));
    QCOMPARE(domain("D_RATIO")->getDataType(), QStringLiteral("FLOAT"));
    QCOMPARE(domain("D_PRECISE")->getDataType(), QStringLiteral("DOUBLE PRECISION"));
    QCOMPARE(domain("D_FLAG")->getDataType(), QStringLiteral("BOOLEAN"));
    QCOMPARE(domain("D_FLAG")->getDefault(), QStringLiteral("FALSE"));

    // Returns the first table with that name, or null when there is none.
    auto table = [&](const QString &name) -> PMTableBase * {
        for (MVCModel *m : model->getModels(name, QString(), QStringLiteral("PMTableBase"), -1))
            return qobject_cast<PMTableBase *>(m);
        return nullptr;
    };
    PMTableBase *kaeufer = table(QString::fromUtf8("SYSDBA.KÄUFER"));
    QVERIFY(kaeufer);
    QCOMPARE(kaeufer->getComment(), QString::fromUtf8("Käufer: äöü"));
    QVERIFY(kaeufer->getColumn(QString::fromUtf8("Straße")));
    QCOMPARE(kaeufer->getColumn(QString::fromUtf8("Straße"))->getLength(), QStringLiteral("60"));
    QCOMPARE(kaeufer->getColumn(QString::fromUtf8("Straße"))->getComment(), QString::fromUtf8("Straße und Hausnummer"));
    QCOMPARE(kaeufer->getColumn(QStringLiteral("NAME"))->getDomain(), domain("D_NAME"));
    // The key in key order, not table order.
    PMKey *primary = nullptr;
    // Looks one level under the table; the last primary key found is kept.
    for (MVCModel *m : kaeufer->getModels(QString(), QString(), QStringLiteral("PMKey"), 0))
        if (auto *k = qobject_cast<PMKey *>(m); k && k->getPrimary())
            primary = k;
    QVERIFY(primary);
    QCOMPARE(primary->getName(), QStringLiteral("PK_KAEUFER"));
    // Either spacing of the column list is accepted, but the order must be REGION then ID, as in
    // the key and not as in the table.
    QVERIFY(primary->getSQLCreate(false).contains(QStringLiteral("(REGION, ID)")) ||
            primary->getSQLCreate(false).contains(QStringLiteral("REGION,ID")));
    PMIndex *descending = nullptr;
    for (PMIndex *index : kaeufer->getIndexes())
        if (index->getName() == QLatin1String("IX_KAEUFER_NAME"))
            descending = index;
    QVERIFY(descending);
    QCOMPARE(descending->property("Order").toString(), QStringLiteral("DESC"));

    PMTableBase *orders = table(QStringLiteral("SYSDBA.ORDERS"));
    QVERIFY(orders);
    QCOMPARE(orders->getColumn(QStringLiteral("TOTAL"))->property("ComputedBy").toString(), QStringLiteral("(AMOUNT + TAX)"));
    QCOMPARE(orders->getColumn(QStringLiteral("MONTHLY"))->getVector(), QStringLiteral("1:12"));
    QCOMPARE(orders->getColumn(QStringLiteral("TAX"))->getDefault(), QStringLiteral("0"));
    QCOMPARE(orders->getColumn(QStringLiteral("TAX"))->getServerCheckName(), QStringLiteral("CK_ORDERS_TAX"));
    // No key and no index: the check is read all the same.
    PMTableBase *loose = table(QStringLiteral("SYSDBA.LOOSE"));
    QVERIFY(loose);
    QCOMPARE(loose->getColumn(QStringLiteral("A"))->getServerCheckName(), QStringLiteral("CK_LOOSE_A"));

    // Constraints the server named take names of their own.
    PMTableBase *linked = table(QStringLiteral("SYSDBA.LINKED"));
    QVERIFY(linked);
    // The check the server named INTEG_n becomes LINKED_C_CK, and the unnamed keys become
    // LINKED_PK and LINKED_FK.
    QCOMPARE(linked->getColumn(QStringLiteral("C"))->getServerCheckName(), QStringLiteral("LINKED_C_CK"));
    QStringList keys;
    for (MVCModel *m : linked->getModels(QString(), QString(), QStringLiteral("PMKey"), 0))
        keys << m->getName();
    keys.sort();
    QCOMPARE(keys, (QStringList{"LINKED_FK", "LINKED_PK"}));

    // The procedure's parameters in order with their SQL types.
    PMStoredCode *procedure = nullptr;
    // The last match under that name is kept; the definition then begins with a space before the
    // parameter list.
    for (MVCModel *m : model->getModels(QStringLiteral("SYSDBA.ORDERS_OF"), QString(), QStringLiteral("PMStoredCode"), -1))
        procedure = qobject_cast<PMStoredCode *>(m);
    QVERIFY(procedure);
    QVERIFY2(procedure->getDef().startsWith(QStringLiteral(" (P_REGION CHAR(3), P_MIN NUMERIC(12,2))\n"
                                                           "RETURNS (ORDER_NO INTEGER, AMOUNT NUMERIC(12,2))\nAS\n")),
             qPrintable(procedure->getDef()));
    QCOMPARE(procedure->getComment(), QString::fromUtf8("Aufträge einer Region"));

    // Triggers: type decoded, the inactive one so.
    auto trigger = [&](const char *name) -> QString {
        for (MVCModel *m : model->getModels(QLatin1String(name), QString(), QStringLiteral("PMStoredCode"), -1))
            return qobject_cast<PMStoredCode *>(m)->getDef();
        return QStringLiteral("<none>");
    };
    QVERIFY2(trigger("ORDERS_STAMP").startsWith("FOR ORDERS\nACTIVE BEFORE INSERT OR UPDATE POSITION 5\n"),
             qPrintable(trigger("ORDERS_STAMP")));
    QVERIFY2(trigger("ORDERS_GONE").startsWith("FOR ORDERS\nINACTIVE AFTER DELETE"), qPrintable(trigger("ORDERS_GONE")));

    // External functions: SQL types, how values pass, entry point, module.
    auto function = [&](const char *name) -> QString {
        for (MVCModel *m : model->getModels(QLatin1String(name), QString(), QStringLiteral("PMFunction"), -1))
            return qobject_cast<PMStoredCode *>(m)->getDef();
        return QStringLiteral("<none>");
    };
    QCOMPARE(function("F_SUBSTR"), QStringLiteral("CSTRING(80),\nSMALLINT,\nSMALLINT\nRETURNS CSTRING(80) FREE_IT\n"
                                                  "ENTRY_POINT 'IB_UDF_substr' MODULE_NAME 'ib_udf'"));
    QCOMPARE(function("F_ABS"), QStringLiteral("DOUBLE PRECISION\nRETURNS DOUBLE PRECISION BY VALUE\n"
                                               "ENTRY_POINT 'IB_UDF_abs' MODULE_NAME 'ib_udf'"));

    PMSequence *generator = nullptr;
    for (MVCModel *m : model->getModels(QStringLiteral("G_ORDER"), QString(), QStringLiteral("PMSequence"), -1))
        generator = qobject_cast<PMSequence *>(m);
    QVERIFY(generator);
    QCOMPARE(generator->getComment(), QString::fromUtf8("Nummern der Aufträge"));
}

// A statement that fails is reported through the connection and answers
// false; nothing found is no failure.
void TestFBReverse::failuresReported()
{
    auto p = project(source);
    QTConnection *c = p->getConnection();
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("FB"), p.get()));
    QSignalSpy errors(c, &QTConnection::errorMessage);
    PMDomain *missing = model->getNewDomain();
    // A domain that does not exist loads without failure and without an error message.
    QVERIFY(missing->doLoad(c, QStringLiteral("NO_SUCH_DOMAIN")));
    QCOMPARE(errors.count(), 0);
    // Without a database every reader fails and says so.
    QTConnection offline;
    offline.setNativeSource(source);
    QSignalSpy offlineErrors(&offline, &QTConnection::errorMessage);
    QVERIFY(model->getTableNames(&offline).isEmpty());
    // The table-name reader emits exactly one error. Each of the two loads then adds at least one
    // more, giving three or more in total.
    QCOMPARE(offlineErrors.count(), 1);
    PMDomain *domain = model->getNewDomain();
    QVERIFY(!domain->doLoad(&offline, QStringLiteral("D_NAME")));
    PMTableNormal *table = model->getNewTable(QPoint(0, 0));
    QVERIFY(!table->doLoad(&offline, QStringLiteral("SYSDBA.ORDERS")));
    QVERIFY(offlineErrors.count() >= 3);
}

void TestFBReverse::roundTrip()
{
    auto p = project(source);
    QVERIFY(p->getConnection()->getIsConnected());
    std::unique_ptr<PMModel> model(reverse(p.get()));
    QVERIFY(model);
    // Read from a database, the model writes its names without owner.
    QVERIFY(model->getCreateOption() & PMModel::NamesWithoutSchema);
    const QString script = model->getSQL();
    QVERIFY(!script.isEmpty());

    QString why;
    const QTNativeSource target = fb::newDatabase(QStringLiteral("target"), &why);
    QVERIFY2(target.isNative(), qPrintable(why));
    auto targetProject = project(target);
    QVERIFY(targetProject->getConnection()->getIsConnected());
    // Opens a new, empty SQL file in the target project, whose editor runs the whole script
    // against the target database.
    auto *file = qobject_cast<SQLFile *>(targetProject->slotOpenSQLFile(QString()));
    QVERIFY(file && file->slotOpenEditor());
    SQLFileEditor *editor = file->getSQLFileEditor();
    QSignalSpy finished(editor, &SQLFileEditor::signalFinishedQuery);
    editor->getTextEditor()->setPlainText(script);
    editor->slotExecute();
    editor->slotExecuteAll();
    // The finished signal may already have come during execution; only if not does this wait up to
    // 60 s. The second argument of its first emission must be zero, and the first is shown with
    // the script otherwise.
    QVERIFY(!finished.isEmpty() || finished.wait(60000));
    QVERIFY2(finished.first().at(1).toInt() == 0,
             qPrintable(finished.first().at(0).toString() + QStringLiteral("\n") + script));
    // The script's work is committed before the target's catalogue is read.
    QVERIFY(editor->commit());

    const QStringList before = catalogueFacts(p->getConnection()->getSqlDatabase(true, QString()), &why);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    const QStringList after = catalogueFacts(targetProject->getConnection()->getSqlDatabase(true, QString()), &why);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    // More than 40 facts rules out two empty or near-empty catalogues passing as equal.
    QVERIFY(before.size() > 40);
    // The diff and the script are printed in full on stderr, since the failure message alone may
    // be cut short.
    if (before != after)
        fprintf(stderr, "%d %d\n%s\n%s\n", int(before.size()), int(after.size()), qPrintable(factsDiff(before, after)), qPrintable(script));
    QVERIFY2(before == after, qPrintable(factsDiff(before, after) + QStringLiteral("\n") + script));
}

QTEST_MAIN(TestFBReverse)
#include "tst_fbreverse.moc"
