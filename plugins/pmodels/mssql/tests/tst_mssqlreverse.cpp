// Reverse engineering of SQL Server databases: every catalogue statement
// run verbatim through the ODBC driver on the catalogue mimicked on
// PostgreSQL (MSSCatalogMimic.h), the name lists, the fixture read into a
// fresh model (the EXEC statements answered by the scripted driver on the
// same connection) and its script, views, stored code and user types, the
// identity functions' binds, and every failure path.
#include "DialectKit.h"
#include "DocTestKit.h"
#include "ExpectedText.h"
#include "MSSCatalogMimic.h"
#include "ScriptedSqlDriver.h"

#include "../MSSCatalog.h"

#include "Logger.h"
#include "MVCContainer.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMReverseProgress.h"
#include "PMStoredCode.h"
#include "PMTableBase.h"
#include "PMView.h"
#include "QTConnection.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using swtest::Source;

namespace {

// A connection of the program's kind: on the mimic through the ODBC
// driver, on the scripted driver, or on a driver given (taken over).
class TestConnection : public QTConnection
{
public:
    // Through ODBC on the mimic's database.
    explicit TestConnection(const mssmimic::Database &mimic)
    {
        number();
        // Claims a connection number first, then registers the ODBC database under
        // getSqlConnectionName(), with the mimic's connection string as the data source name.
        QSqlDatabase db = QSqlDatabase::addDatabase(odbcDriver(), getSqlConnectionName());
        db.setDatabaseName(mimic.connectionString());
        // The credentials are the PostgreSQL source's because the mimicked catalogue lives in a
        // PostgreSQL database reached through the ODBC driver.
        db.setUserName(swtest::user(Source::PostgreSQL));
        db.setPassword(swtest::password(Source::PostgreSQL));
        // Records whether the open succeeded; the tests check it through getIsConnected() before
        // running any statement on it.
        connected = db.open();
        // Set whatever the open gave, so a failed connection still reports itself as SQL Server.
        rdbmsName = QStringLiteral("Microsoft SQL Server");
    }
    // A non-null driver is handed to QSqlDatabase::addDatabase, which takes ownership of it; a
    // null driver registers the scripted driver by its registered name instead.
    explicit TestConnection(QSqlDriver *driver)
    {
        // The number is claimed before the connection name is asked for, as in the ODBC
        // constructor.
        number();
        QSqlDatabase db = driver ? QSqlDatabase::addDatabase(driver, getSqlConnectionName())
                                 : QSqlDatabase::addDatabase(QLatin1String(swtest::SqlScript::DriverName),
                                                             getSqlConnectionName());
        // The scripted driver gets a fixed database name and needs no user or password.
        db.setDatabaseName(QStringLiteral("scripted"));
        connected = db.open();
        rdbmsName = QStringLiteral("Microsoft SQL Server");
    }

private:
    // Takes the first slot of used that is still free and stores it one-based, so slot 0 gives
    // connectionNumber 1; when every slot up to MaxConnections is taken, nothing is changed.
    void number()
    {
        for (int i = 0; i < MaxConnections; ++i)
            if (!used[i]) {
                used[i] = true;
                connectionNumber = i + 1;
                break;
            }
    }
};

// Derives from PMModel only to make the protected doLoadReferences public through the
// using-declaration, so that a pointer to it can be formed outside the class.
struct ReferencesAccess : PMModel {
    using PMModel::doLoadReferences;
};

// The member pointer's class is PMModel, because the using-declaration names the base member, so
// it applies to any PMModel without a cast of the object; returns the reader's own success flag.
bool loadReferences(PMModel *model, QTConnection *connection, const QStringList &tables)
{
    return (model->*(&ReferencesAccess::doLoadReferences))(connection, tables);
}

// A progress sink for the reference reader: every call is ignored, and advance answers true in
// each case.
class QuietProgress : public PMReverseProgress
{
public:
    void start(const QString &, int) override {}
    bool advance(int) override { return true; }
    void finish() override {}
};

// Looks the statement up in the catalogue by key and returns its exact text, or an empty string
// for an unknown key, so script expectations match what the readers send byte for byte.
QString statement(const char *key)
{
    const PMCatalogStatement *row = msscatalog::statement(key);
    return row ? QString::fromUtf8(row->text) : QString();
}

// Result column names of sp_statistics in their order; there are 13, the same count as every row
// statistics() builds.
const QStringList statisticsColumns{"TABLE_QUALIFIER", "TABLE_OWNER", "TABLE_NAME", "NON_UNIQUE", "INDEX_QUALIFIER",
                                    "INDEX_NAME", "TYPE", "SEQ_IN_INDEX", "COLUMN_NAME", "COLLATION", "CARDINALITY",
                                    "PAGES", "FILTER_CONDITION"};
// Result column names of sp_fkeys in their order; there are 14, matching the fields of each row
// fkey() builds.
const QStringList fkeysColumns{"PKTABLE_QUALIFIER", "PKTABLE_OWNER", "PKTABLE_NAME", "PKCOLUMN_NAME",
                               "FKTABLE_QUALIFIER", "FKTABLE_OWNER", "FKTABLE_NAME", "FKCOLUMN_NAME", "KEY_SEQ",
                               "UPDATE_RULE", "DELETE_RULE", "FK_NAME", "PK_NAME", "DEFERRABILITY"};

// sp_statistics' row of the table itself, then one per index column.
QList<QVariantList> statistics(const char *schema, const char *table,
                               const QList<std::tuple<int, const char *, const char *, const char *>> &columns)
{
    // The first row is the table's own statistics row: no index name or column, TYPE 0,
    // CARDINALITY 3 and PAGES 1.
    const QVariant null;
    QList<QVariantList> rows{{"Shop", schema, table, null, null, null, 0, null, null, null, 3, 1, null}};
    int seq = 0;
    QString last;
    // Each tuple is (NON_UNIQUE, index name, column, collation), and the rows come out in the
    // order given.
    for (const auto &[nonUnique, index, column, collation] : columns) {
        // The sequence counts up while consecutive rows name the same index and restarts at 1
        // otherwise; PK_Regions over Country then Code gives 1 and 2, and IX_Orders_Date after
        // PK_Orders starts again at 1.
        seq = last == QLatin1String(index) ? seq + 1 : 1;
        last = QLatin1String(index);
        // Index rows have TYPE 1 and the table's name as INDEX_QUALIFIER; the collation is passed
        // through as given, so an empty one stays empty.
        rows.append({"Shop", schema, table, nonUnique, table, index, 1, seq, column, collation, 3, null, null});
    }
    return rows;
}

// The child is fixed as Shop.sales.Orders, with UPDATE_RULE 1, DELETE_RULE 0, PK_NAME "PK" and
// DEFERRABILITY 7 in every row; only the parent table and column, the child column, KEY_SEQ and
// the key name vary.
QVariantList fkey(const char *parent, const char *parentColumn, const char *column, int seq, const char *name)
{
    return {"Shop", "dbo", parent, parentColumn, "Shop", "sales", "Orders", column, seq, 1, 0, name, "PK", 7};
}

// Gives one indented line per key: its kind, name and column pairs, plus " on its index" when
// anything the key uses is a PMIndex, for example "  primary PK_Regions (Country, Code) on its
// index".
QString outlineKey(PMKey *key)
{
    QStringList pairs;
    for (MVCModel *p : key->getModels(QString(), QString(), QStringLiteral("PMRefExpression"), 0)) {
        auto *pair = static_cast<PMRefExpression *>(p);
        // A foreign key's pair is written child=parent, as in ShipCountry=Country; any other kind
        // shows only the child column.
        pairs << (key->getForeign() ? pair->getChildColumn() + QLatin1Char('=') + pair->getParentColumn()
                                    : pair->getChildColumn());
    }
    bool onIndex = false;
    for (MVCModel *used : key->getUsesList())
        onIndex = onIndex || used->inherits("PMIndex");
    // The kinds are tested in this order, so a key flagged both primary and unique outlines as
    // primary.
    const QString kind = key->getPrimary() ? QStringLiteral("primary")
                         : key->getForeign() ? QStringLiteral("foreign")
                         : key->getUnique()  ? QStringLiteral("unique")
                                             : QStringLiteral("other");
    return QStringLiteral("  %1 %2 (%3)%4").arg(kind, key->getName(), pairs.join(QStringLiteral(", ")),
                                                 onIndex ? QStringLiteral(" on its index") : QString());
}

// Everything the table readers set, one line each.
QStringList outline(PMModel *model)
{
    // Walks the tables in model order, writing each one's columns, then indexes, then keys, and
    // ends with every reference, so a single list comparison covers everything the table readers
    // set.
    QStringList lines;
    for (MVCModel *m : model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1)) {
        auto *t = static_cast<PMTableBase *>(m);
        lines << QStringLiteral("table ") + t->getName();
        for (PMColumn *c : t->getColumns()) {
            // The column's own create text, for example "ID INT NOT NULL IDENTITY (1, 1)", with
            // any server check and its name appended after it.
            QString line = QStringLiteral("  column ") + c->getSQLCreate(false);
            if (!c->getServerCheckName().isEmpty())
                line += QStringLiteral(" check %1: %2").arg(c->getServerCheckName(), c->getServerCheck());
            lines << line;
        }
        for (PMIndex *i : t->getIndexes()) {
            QStringList columns;
            for (MVCModel *ic : i->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), 0))
                columns << ic->getName() + QLatin1Char(' ') + static_cast<PMIndexColumn *>(ic)->getOrder();
            lines << QStringLiteral("  index %1%2 (%3)")
                         .arg(i->getName(), i->getUnique() ? QStringLiteral(" unique") : QString(),
                              columns.join(QStringLiteral(", ")));
        }
        for (PMKey *k : t->getKeys())
            lines << outlineKey(k);
    }
    for (MVCModel *m : model->getModels(QString(), QString(), QStringLiteral("PMReference"), -1)) {
        auto *r = static_cast<PMReference *>(m);
        // A reference whose child or parent table object is missing shows an empty name in that
        // place.
        lines << QStringLiteral("reference %1 %2 -> %3")
                     .arg(r->getName(), r->getChildTableObject() ? r->getChildTableObject()->getName() : QString(),
                          r->getParentTableObject() ? r->getParentTableObject()->getName() : QString());
    }
    return lines;
}

} // namespace

class TestMSSReverse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyStatement_data();
    void everyStatement();
    void nameLists_data();
    void nameLists();
    void fixture();
    void identityOfTheTablesSchema_data();
    void identityOfTheTablesSchema();
    void keysAsTheCatalogueAnswers();
    void views_data();
    void views();
    void storedCode_data();
    void storedCode();
    void domains_data();
    void domains();
    void failures_data();
    void failures();

private:
    // The mimic with the fixture, or a failure of the test function.
    std::unique_ptr<mssmimic::Database> shop();

    // The container every test model is created in; each test holds its model in a unique_ptr that
    // goes away when the test function returns.
    MVCContainer workspace{nullptr};
};

void TestMSSReverse::initTestCase()
{
    // Settings are isolated and the ODBC drivers kept loaded before the MSS plugin is loaded,
    // since every later model is made from that plugin.
    swtest::isolateSettings();
    swtest::keepOdbcDriversLoaded();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("MSS"));
}

std::unique_ptr<mssmimic::Database> TestMSSReverse::shop()
{
    // A fresh mimic database named "mssrev" is set up for each caller, so no test sees another
    // test's changes.
    auto mimic = std::make_unique<mssmimic::Database>(QStringLiteral("mssrev"));
    // Starts with the open error, so that an open failure is reported with its own reason, while a
    // failure in run reports whatever run wrote there.
    QString why = mimic->error();
    if (!mimic->isOpen() || !mimic->run(mssmimic::shop(), &why)) {
        // qFail marks the test function as failed but cannot leave it, hence the null return,
        // which every caller checks with QVERIFY before using the mimic.
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
        return nullptr;
    }
    return mimic;
}

void TestMSSReverse::everyStatement_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariantList>("values");
    const QString bracketed = QStringLiteral("[sales].[Orders]");
    // Binds per statement key; a key missing from this hash gets an empty list from value().
    // columnDetails takes the bracketed name five times, then the catalogue, schema, table and
    // column.
    const QHash<QString, QVariantList> values{
        {"columns", {"Shop", "dbo", "Customers"}},
        {"columnDetails", {bracketed, bracketed, bracketed, bracketed, bracketed, "Shop", "sales", "Orders", "ID"}},
        {"columnCheck", {"Shop", "sales", "Orders", "Qty"}},
        {"keys", {"Shop", "dbo", "Customers"}},
        {"view", {"Shop", "dbo", "BigOrders"}},
        {"viewText", {"Shop", "dbo", "LongView"}},
        {"procedure", {"Shop", "dbo", "PurgeOrders"}},
        {"function", {"Shop", "dbo", "OrdersOf"}},
        {"trigger", {"Shop", "dbo", "TR_Customers"}},
        {"domain", {"Shop", "dbo", "Phone"}},
    };
    // statements() fills count with the number of entries in the catalogue's table, which is then
    // walked by index.
    std::size_t count = 0;
    const PMCatalogStatement *rows = msscatalog::statements(&count);
    for (std::size_t i = 0; i < count; ++i)
        // The EXEC statements run on the scripted driver (fixture, failures).
        if (!msscatalog::nativeOnly(rows[i].key))
            QTest::newRow(rows[i].key) << QString::fromLatin1(rows[i].key) << values.value(QLatin1String(rows[i].key));
}

// Each statement runs verbatim through the ODBC driver and finds the
// fixture's object.
void TestMSSReverse::everyStatement()
{
    // Runs one catalogue statement with the binds from the data row and requires the first row of
    // the answer to be present.
    QFETCH(QString, key);
    QFETCH(QVariantList, values);
    SWTEST_REQUIRE_SOURCE(Source::PostgreSQL);
    const auto mimic = shop();
    QVERIFY(mimic);
    TestConnection connection(*mimic);
    QVERIFY(connection.getIsConnected());
    PMCatalogQuery q(&connection);
    // The message of the query is shown when the run fails, so the driver's reason appears in the
    // test output.
    QVERIFY2(q.run(msscatalog::statement(key.toLatin1().constData()), values), qPrintable(q.message()));
    QVERIFY(q.next());
    // For sales.Orders.ID the three trailing fields are the identity flag, the seed and the
    // increment, matching "IDENTITY (100, 5)" in the fixture's outline.
    if (key == QLatin1String("columnDetails")) {
        QCOMPARE(q.text(9), QStringLiteral("1"));
        QCOMPARE(q.number(10), 100);
        QCOMPARE(q.number(11), 5);
    }
}

void TestMSSReverse::nameLists_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("names");
    // Names come back as catalogue.schema.name; here dbo.Orders and sales.Orders are both listed,
    // one per schema.
    QTest::newRow("tables of two schemas")
        << "table" << QStringList{"Shop.dbo.Customers", "Shop.dbo.Orders", "Shop.dbo.Regions", "Shop.sales.Orders"};
    QTest::newRow("views, a non-ASCII one last")
        << "view" << QStringList{"Shop.dbo.BigOrders", "Shop.dbo.CutView", "Shop.dbo.LongView", "Shop.dbo.Übersicht"};
    // Only PurgeOrders is expected, although the storedCode test also reads a procedure named
    // Secret.
    QTest::newRow("procedures the user may run") << "procedure" << QStringList{"Shop.dbo.PurgeOrders"};
    QTest::newRow("table-valued, scalar and inline functions")
        << "function" << QStringList{"Shop.dbo.OrdersOf", "Shop.dbo.Tax", "Shop.dbo.TopOrders"};
    QTest::newRow("triggers") << "trigger" << QStringList{"Shop.dbo.TR_Customers", "Shop.sales.TR_Orders"};
    QTest::newRow("user types") << "domain" << QStringList{"Shop.dbo.Amount", "Shop.dbo.Phone"};
}

void TestMSSReverse::nameLists()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, names);
    SWTEST_REQUIRE_SOURCE(Source::PostgreSQL);
    const auto mimic = shop();
    QVERIFY(mimic);
    TestConnection connection(*mimic);
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("MSS"), &workspace));
    QVERIFY(model);
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    // Maps each kind to the model's name reader; every kind used in the data rows has an entry, so
    // value() never returns a null pointer here.
    const QHash<QString, QStringList (PMModel::*)(QTConnection *)> readers{
        {"table", &PMModel::getTableNames},         {"view", &PMModel::getViewNames},
        {"procedure", &PMModel::getProcedureNames}, {"function", &PMModel::getFunctionNames},
        {"trigger", &PMModel::getTriggerNames},     {"domain", &PMModel::getDomainNames}};
    QCOMPARE((model.get()->*readers.value(kind))(&connection), names);
    // The name lists must be read without the connection emitting a single error message.
    QCOMPARE(errors.count(), 0);
}

// The fixture's tables into a fresh model: columns with identity, default
// and check (one in another schema than the caller's), indexes with a
// descending column, keys on their indexes, and the foreign keys of two
// composite keys to one parent whose rows come interleaved; then the
// model's script.
void TestMSSReverse::fixture()
{
    // This test needs the PostgreSQL source because only the EXEC statements are scripted, while
    // every other statement goes to the mimic.
    SWTEST_REQUIRE_SOURCE(Source::PostgreSQL);
    const auto mimic = shop();
    QVERIFY(mimic);
    swtest::SqlScript script;
    // The routing driver, taken over by the connection, sends statements either to the mimic's
    // database or to the scripted driver opened here.
    TestConnection connection(new mssmimic::RoutingDriver(mimic->database(), script.open(QStringLiteral("mss_scripted"))));
    QVERIFY(connection.getIsConnected());
    // sp_statistics answers for the three tables in the same order as the tables are loaded below.
    script.expect(statement("indexes"), {"Shop", "dbo", "Regions"}, statisticsColumns,
                  statistics("dbo", "Regions", {{0, "PK_Regions", "Country", "A"}, {0, "PK_Regions", "Code", "A"}}));
    script.expect(statement("indexes"), {"Shop", "dbo", "Customers"}, statisticsColumns,
                  statistics("dbo", "Customers", {{0, "PK_Customers", "ID", "A"}, {0, "UQ_Customers_Name", "Name", "A"}}));
    // IX_Orders_Date is non-unique (1) and its OrderDate column has collation "D", which outlines
    // as "OrderDate DESC".
    script.expect(statement("indexes"), {"Shop", "sales", "Orders"}, statisticsColumns,
                  statistics("sales", "Orders",
                             {{0, "PK_Orders", "ID", "A"}, {1, "IX_Orders_Date", "OrderDate", "D"}, {1, "IX_Orders_Date", "ID", "A"}}));
    // sp_fkeys is bound with the schema and table only; Regions and Customers answer no rows.
    script.expect(statement("foreignKeys"), {"dbo", "Regions"}, fkeysColumns, {});
    script.expect(statement("foreignKeys"), {"dbo", "Customers"}, fkeysColumns, {});
    // The two composite keys' rows are interleaved: Ship 1, Bill 1, Bill 2, Ship 2. The outline
    // expects each key's pairs grouped by name and ordered by KEY_SEQ. FK_Orders_Missing names a
    // parent absent from the model, and it shows up as no key, no reference and no warning.
    script.expect(statement("foreignKeys"), {"sales", "Orders"}, fkeysColumns,
                  {fkey("Regions", "Country", "ShipCountry", 1, "FK_Orders_Ship"),
                   fkey("Regions", "Country", "BillCountry", 1, "FK_Orders_Bill"),
                   fkey("Regions", "Code", "BillCode", 2, "FK_Orders_Bill"),
                   fkey("Regions", "Code", "ShipCode", 2, "FK_Orders_Ship"),
                   fkey("Customers", "ID", "CustomerID", 1, "FK_Orders_Customers"),
                   fkey("Missing", "ID", "CustomerID", 1, "FK_Orders_Missing")});

    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("MSS"), &workspace));
    QVERIFY(model);
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    // Records the warning count beforehand, so the later check is against this baseline and not
    // against zero.
    const unsigned warnings = model->log()->warningsLogged();
    // The pattern keeps names containing Regions, Customers or sales, which drops Shop.dbo.Orders;
    // the list keeps the order the reader returned.
    const QStringList tables = model->getTableNames(&connection).filter(QRegularExpression(QStringLiteral("Regions|Customers|sales")));
    QCOMPARE(tables, QStringList({"Shop.dbo.Customers", "Shop.dbo.Regions", "Shop.sales.Orders"}));
    // Each table is created and loaded by its full name; the name is shown when its load fails.
    for (const char *name : {"Shop.dbo.Regions", "Shop.dbo.Customers", "Shop.sales.Orders"})
        QVERIFY2(model->getNewTable(QPoint(0, 0))->doLoad(&connection, QLatin1String(name)), name);
    QuietProgress progress;
    // A progress sink is set before the reference reader runs, and that reader reports its summary
    // through signalMessageReverse.
    model->setReverseProgress(&progress);
    QSignalSpy reverse(model.get(), &PMModel::signalMessageReverse);
    QVERIFY(loadReferences(model.get(), &connection, {"Shop.dbo.Regions", "Shop.dbo.Customers", "Shop.sales.Orders"}));
    SWTEST_SCRIPT_DONE(script);
    // The second argument of the last reverse message is its text, which counts the tables
    // processed.
    QCOMPARE(reverse.last().at(1).toString(), QStringLiteral("Processed 3 tables for references"));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(model->log()->warningsLogged(), warnings);
    const QStringList expected{
        "table dbo.Regions",
        "  column Country CHAR(2) NOT NULL",
        "  column Code INT NOT NULL",
        "  index PK_Regions unique (Country ASC, Code ASC)",
        "  primary PK_Regions (Country, Code) on its index",
        "table dbo.Customers",
        "  column ID INT NOT NULL IDENTITY (1, 1)",
        "  column Name NVARCHAR(40)",
        "  column A INT DEFAULT ((0)) check CK_Customers_A: ([A]>(0))",
        "  column [Straße] NVARCHAR(MAX)",
        "  column Phone VARCHAR(20)",
        "  index PK_Customers unique (ID ASC)",
        "  index UQ_Customers_Name unique (Name ASC)",
        "  primary PK_Customers (ID) on its index",
        "  unique UQ_Customers_Name (Name) on its index",
        "table sales.Orders",
        "  column ID INT NOT NULL IDENTITY (100, 5)",
        "  column CustomerID INT",
        "  column ShipCountry CHAR(2)",
        "  column ShipCode INT",
        "  column BillCountry CHAR(2)",
        "  column BillCode INT",
        "  column Total DECIMAL(10,2) NOT NULL",
        "  column OrderDate DATETIME",
        "  column Qty INT check CK_Orders_Qty: ([Qty]>(0))",
        "  index PK_Orders unique (ID ASC)",
        "  index IX_Orders_Date (OrderDate DESC, ID ASC)",
        "  primary PK_Orders (ID) on its index",
        "  foreign FK_Orders_Ship (ShipCountry=Country, ShipCode=Code)",
        "  foreign FK_Orders_Bill (BillCountry=Country, BillCode=Code)",
        "  foreign FK_Orders_Customers (CustomerID=ID)",
        "reference FK_Orders_Ship sales.Orders -> dbo.Regions",
        "reference FK_Orders_Bill sales.Orders -> dbo.Regions",
        "reference FK_Orders_Customers sales.Orders -> dbo.Customers",
    };
    const QStringList actual = outline(model.get());
    // On a mismatch the whole actual outline is printed line by line, which is easier to compare
    // than the list diff QCOMPARE shows.
    if (actual != expected)
        qWarning("%s", qPrintable(actual.join(QLatin1Char('\n'))));
    QCOMPARE(actual, expected);

    // The other objects of the database, as the run reads them.
    for (const QString &name : model->getViewNames(&connection))
        model->getNewView(QPoint(0, 0))->doLoad(&connection, name);
    for (const QString &name : model->getProcedureNames(&connection))
        model->getNewProcedure()->doLoad(&connection, name);
    for (const QString &name : model->getFunctionNames(&connection))
        model->getNewFunction()->doLoad(&connection, name);
    for (const QString &name : model->getTriggerNames(&connection))
        model->getNewTrigger()->doLoad(&connection, name);
    for (const QString &name : model->getDomainNames(&connection))
        model->getNewDomain()->doLoad(&connection, name);
    QCOMPARE(errors.count(), 0);
    // Script comments are turned off and the whole-script option added, so the text compared with
    // the stored "mss_reverse" expectation is stable.
    model->setScriptCreateScriptComments(false);
    model->getCreateOption() |= PMModel::WholeScript;
    SWTEST_EXPECT_TEXT(QStringLiteral("mss_reverse"), model->getSQLHeader() + model->getSQLCreate(false));
}

void TestMSSReverse::identityOfTheTablesSchema_data()
{
    // Seed and increment are variants, so the same row can feed the reader an int, a string, a
    // 64-bit integer or nothing at all.
    QTest::addColumn<QVariant>("seed");
    QTest::addColumn<QVariant>("increment");
    QTest::addColumn<QString>("line");
    QTest::newRow("seed 0") << QVariant(0) << QVariant(10) << "ID BIGINT NOT NULL IDENTITY (0, 10)";
    // IDENT_SEED and IDENT_INCR answer numeric(38,0): a bigint's range.
    QTest::newRow("bigint as text") << QVariant("10000000000") << QVariant("-5")
                                    << "ID BIGINT NOT NULL IDENTITY (10000000000, -5)";
    QTest::newRow("bigint as number") << QVariant(qlonglong(10000000000LL)) << QVariant(qlonglong(-5))
                                      << "ID BIGINT NOT NULL IDENTITY (10000000000, -5)";
    // A seed that is not a number and an increment that is null both come out as 0, giving
    // "IDENTITY (0, 0)".
    QTest::newRow("no number") << QVariant("x") << QVariant() << "ID BIGINT NOT NULL IDENTITY (0, 0)";
}

// The identity functions take the table in its own schema, "]" doubled;
// the check is looked for in that schema too. Seed and increment as the
// catalogue gives them.
void TestMSSReverse::identityOfTheTablesSchema()
{
    // Runs only on the scripted driver, so no database is needed for this test.
    QFETCH(QVariant, seed);
    QFETCH(QVariant, increment);
    QFETCH(QString, line);
    swtest::SqlScript script;
    TestConnection connection(nullptr);
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("MSS"), &workspace));
    QVERIFY(model);
    PMTableBase *table = model->getNewTable(QPoint(0, 0));
    // The "]" in the table's name must be doubled inside the brackets, giving "[sales].[Or]]ders]"
    // as the name bound to the identity functions.
    table->setName(QStringLiteral("sales.Or]ders"));
    const QString bracketed = QStringLiteral("[sales].[Or]]ders]");
    script.expect(statement("columns"), {"Shop", "sales", "Or]ders"}, {"COLUMN_NAME"}, {{"ID"}});
    // The last three result columns are unnamed and read by position: the identity flag, the seed
    // and the increment.
    script.expect(statement("columnDetails"),
                  {bracketed, bracketed, bracketed, bracketed, bracketed, "Shop", "sales", "Or]ders", "ID"},
                  {"DATA_TYPE", "CHARACTER_MAXIMUM_LENGTH", "NUMERIC_PRECISION", "NUMERIC_SCALE", "IS_NULLABLE",
                   "COLUMN_DEFAULT", "DOMAIN_CATALOG", "DOMAIN_SCHEMA", "DOMAIN_NAME", "", "", ""},
                  {{"bigint", QVariant(), 19, 0, "NO", QVariant(), QVariant(), QVariant(), QVariant(), 1, seed, increment}});
    // The check lookup is bound with the table's own schema, sales, and answers no rows, so the
    // column gets no check.
    script.expect(statement("columnCheck"), {"Shop", "sales", "Or]ders", "ID"}, {"CONSTRAINT_NAME", "CHECK_CLAUSE"}, {});
    // Reads the columns directly, taking catalogue, schema and table separately, with the raw "]"
    // in the name.
    QVERIFY(table->doLoadColumns(&connection, QStringLiteral("Shop"), QStringLiteral("sales"), QStringLiteral("Or]ders")));
    SWTEST_SCRIPT_DONE(script);
    // Exactly one column is expected, with the identity written out as in the data row.
    QCOMPARE(table->getColumns().size(), 1);
    QCOMPARE(table->getColumns().front()->getSQLCreate(false), line);
}

// A unique key over two columns in position order, a key on a column the
// table lacks (a warning, the pair holds the name), a key without a name
// (named after the table), an index without a collation and the table's
// own statistics row (no index).
void TestMSSReverse::keysAsTheCatalogueAnswers()
{
    swtest::SqlScript script;
    TestConnection connection(nullptr);
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("MSS"), &workspace));
    QVERIFY(model);
    PMTableBase *table = model->getNewTable(QPoint(0, 0));
    table->setName(QStringLiteral("dbo.T"));
    // The table has columns A, B and C; GONE, which a key names below, is not among them.
    for (const char *name : {"A", "B", "C"}) {
        PMColumn *column = table->getNewColumn();
        column->setName(QLatin1String(name));
        column->setDataType(QStringLiteral("INT"));
    }
    const QVariantList binds{"Shop", "dbo", "T"};
    // IX_T_C has an empty collation, which outlines as "(C )" with no order word.
    script.expect(statement("indexes"), binds, statisticsColumns,
                  statistics("dbo", "T", {{0, "UQ_T_AB", "A", "A"}, {0, "UQ_T_AB", "B", "A"}, {1, "IX_T_C", "C", ""}}));
    // The primary key comes with an empty name and is outlined as "dbo.T_pk". UQ_T_AB's rows carry
    // positions 1 and 2, and UQ_T_GONE names a column the table lacks.
    script.expect(statement("keys"), binds, {"CONSTRAINT_NAME", "CONSTRAINT_TYPE", "COLUMN_NAME", "ORDINAL_POSITION"},
                  {{"", "PRIMARY KEY", "C", 1},
                   {"UQ_T_AB", "UNIQUE", "A", 1},
                   {"UQ_T_AB", "UNIQUE", "B", 2},
                   {"UQ_T_GONE", "UNIQUE", "GONE", 1}});
    const unsigned warnings = model->log()->warningsLogged();
    // Indexes are read before keys, which lets UQ_T_AB be outlined "on its index".
    QVERIFY(table->doLoadIndexs(&connection, "Shop", "dbo", "T"));
    QVERIFY(table->doLoadPrimaryKeys(&connection, "Shop", "dbo", "T"));
    SWTEST_SCRIPT_DONE(script);
    // Exactly one warning more than the baseline, for the key over GONE, which is still kept with
    // GONE as its pair.
    QCOMPARE(model->log()->warningsLogged(), warnings + 1);
    const QStringList lines = outline(model.get());
    QCOMPARE(lines, (QStringList{"table dbo.T", "  column A INT", "  column B INT", "  column C INT",
                                 "  index UQ_T_AB unique (A ASC, B ASC)", "  index IX_T_C (C )",
                                 "  primary dbo.T_pk (C)", "  unique UQ_T_AB (A, B) on its index",
                                 "  unique UQ_T_GONE (GONE)"}));
}

void TestMSSReverse::views_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("notRead");
    // The expected definition starts at the SELECT and keeps the catalogue's line breaks and
    // spaces.
    QTest::newRow("from its SELECT on")
        << "Shop.dbo.BigOrders" << "SELECT ID,\n Total \nfrom sales.Orders \nwhere Total > 100" << "";
    // The expected text is the mimic's view text from character 28 on; CutView's offset is one
    // less, as its name is one character shorter than LongView's.
    QTest::newRow("past 4,000 characters: whole from syscomments")
        << "Shop.dbo.LongView" << mssmimic::longView(QStringLiteral("LongView")).mid(28) << "";
    // The text is cut at 4,000 characters before the same kind of offset is applied, and the model
    // lists the view among what was not read.
    QTest::newRow("past 4,000 characters, no other text: cut, and said")
        << "Shop.dbo.CutView" << mssmimic::longView(QStringLiteral("CutView")).left(4000).mid(27)
        << "definition of view dbo.CutView";
    QTest::newRow("non-ASCII names, a lower-case select")
        << "Shop.dbo.Übersicht" << "select Name AS Straße \nfrom dbo.Customers" << "";
}

// Reads one view from the mimic and compares its name, its definition and the model's not-read
// notes.
void TestMSSReverse::views()
{
    QFETCH(QString, name);
    QFETCH(QString, definition);
    QFETCH(QString, notRead);
    SWTEST_REQUIRE_SOURCE(Source::PostgreSQL);
    const auto mimic = shop();
    QVERIFY(mimic);
    TestConnection connection(*mimic);
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("MSS"), &workspace));
    QVERIFY(model);
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    PMView *view = model->getNewView(QPoint(0, 0));
    view->setParse(false);
    QVERIFY(view->doLoad(&connection, name));
    // mid(5) drops the "Shop." catalogue, so "Shop.dbo.BigOrders" is expected as "dbo.BigOrders".
    QCOMPARE(view->getName(), name.mid(5));
    QCOMPARE(view->getDef(), definition);
    QStringList notes;
    // Each not-read note becomes "kind name", for example "definition of view dbo.CutView".
    for (const PMModel::NotRead &note : model->getNotRead())
        notes << note.kind + QLatin1Char(' ') + note.name;
    QCOMPARE(notes, notRead.isEmpty() ? QStringList() : QStringList{notRead});
    QCOMPARE(errors.count(), 0);
}

void TestMSSReverse::storedCode_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("warning");
    QTest::newRow("procedure over three rows, in order")
        << "procedure" << "Shop.dbo.PurgeOrders"
        << "CREATE PROCEDURE dbo.PurgeOrders @before datetime \nAS \nBEGIN \n  DELETE FROM sales.Orders \n"
           "  WHERE OrderDate < @before; \nEND"
        << "";
    // With no permission the definition is empty, no message is given, and doLoad still succeeds.
    QTest::newRow("procedure without permission") << "procedure" << "Shop.dbo.Secret" << "" << "";
    QTest::newRow("table-valued function over two rows")
        << "function" << "Shop.dbo.OrdersOf"
        << "CREATE FUNCTION dbo.OrdersOf (@c int)\nRETURNS @t TABLE (ID int)\nAS\nBEGIN\n"
           "  INSERT @t SELECT ID FROM sales.Orders WHERE CustomerID = @c\n  RETURN\nEND"
        << "";
    QTest::newRow("scalar function") << "function" << "Shop.dbo.Tax"
                                     << "CREATE FUNCTION dbo.Tax (@v money) RETURNS money AS BEGIN RETURN @v * 0.2 END" << "";
    QTest::newRow("inline function")
        << "function" << "Shop.dbo.TopOrders"
        << "CREATE FUNCTION dbo.TopOrders () RETURNS TABLE AS RETURN SELECT TOP 10 ID FROM sales.Orders" << "";
    // A function that does not exist also loads successfully, with an empty definition and a
    // single general message.
    QTest::newRow("function not there") << "function" << "Shop.dbo.Gone" << ""
                                        << "No definition for function (Shop.dbo.Gone)";
    // Two identical rows of the trigger's text are both kept, so the statement appears twice.
    QTest::newRow("trigger over three rows, two alike")
        << "trigger" << "Shop.dbo.TR_Customers"
        << "CREATE TRIGGER dbo.TR_Customers ON dbo.Customers AFTER INSERT\nAS\n"
           "UPDATE dbo.Customers SET A = 1 WHERE A IS NULL;\nUPDATE dbo.Customers SET A = 1 WHERE A IS NULL;\n"
        << "";
    QTest::newRow("encrypted trigger") << "trigger" << "Shop.sales.TR_Orders" << "Definition is encrypted ..." << "";
}

// Picks the reader for the kind, loads by full name, and checks the name, the definition, the
// create text and the general messages.
void TestMSSReverse::storedCode()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, definition);
    QFETCH(QString, warning);
    SWTEST_REQUIRE_SOURCE(Source::PostgreSQL);
    const auto mimic = shop();
    QVERIFY(mimic);
    TestConnection connection(*mimic);
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("MSS"), &workspace));
    QVERIFY(model);
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    QSignalSpy general(model.get(), &PMModel::signalMessageGeneral);
    PMStoredCode *code = kind == QLatin1String("procedure") ? static_cast<PMStoredCode *>(model->getNewProcedure())
                         : kind == QLatin1String("function") ? static_cast<PMStoredCode *>(model->getNewFunction())
                                                             : static_cast<PMStoredCode *>(model->getNewTrigger());
    QVERIFY(code->doLoad(&connection, name));
    QCOMPARE(code->getName(), name.mid(5));
    QCOMPARE(code->getDef(), definition);
    // The create text ends with the definition and a blank line; for an empty definition it simply
    // ends with the blank line.
    QVERIFY(code->getSQLCreate(false).endsWith(definition + QStringLiteral("\n\n")));
    QStringList said;
    // Collects the text, the second argument, of each general message, in the order they came.
    for (const QList<QVariant> &m : general)
        said << m.at(1).toString();
    QCOMPARE(said, warning.isEmpty() ? QStringList() : QStringList{warning});
    QCOMPARE(errors.count(), 0);
}

void TestMSSReverse::domains_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("create");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("warning");
    // A user type is scripted as an sp_addtype call with its base type in quotes.
    QTest::newRow("varchar") << "Shop.dbo.Phone" << "EXEC sp_addtype Phone, 'VARCHAR(20)';\n\n" << "" << "";
    QTest::newRow("numeric with a default")
        << "Shop.dbo.Amount" << "EXEC sp_addtype Amount, 'NUMERIC(19,4)';\n\n" << "((0))" << "";
    // A missing type still yields an sp_addtype with an empty type, along with one general
    // message.
    QTest::newRow("not there") << "Shop.dbo.Gone" << "EXEC sp_addtype Gone, '';\n\n" << ""
                               << "No definition for domain (Shop.dbo.Gone)";
}

// Loads one user type from the mimic and checks its create text, its default and any general
// message.
void TestMSSReverse::domains()
{
    QFETCH(QString, name);
    QFETCH(QString, create);
    QFETCH(QString, defaultValue);
    QFETCH(QString, warning);
    SWTEST_REQUIRE_SOURCE(Source::PostgreSQL);
    const auto mimic = shop();
    QVERIFY(mimic);
    TestConnection connection(*mimic);
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("MSS"), &workspace));
    QVERIFY(model);
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    QSignalSpy general(model.get(), &PMModel::signalMessageGeneral);
    PMDomain *domain = model->getNewDomain();
    QVERIFY(domain->doLoad(&connection, name));
    QCOMPARE(domain->getSQLCreate(false), create);
    QCOMPARE(domain->getDefault(), defaultValue);
    QStringList said;
    for (const QList<QVariant> &m : general)
        said << m.at(1).toString();
    QCOMPARE(said, warning.isEmpty() ? QStringList() : QStringList{warning});
    QCOMPARE(errors.count(), 0);
}

void TestMSSReverse::failures_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("outcome");
    // 13 statement keys times 3 outcomes give 39 rows, named for example "columns: execute".
    for (const char *key : {"tableNames", "columns", "columnDetails", "columnCheck", "indexes", "keys", "foreignKeys",
                            "view", "viewText", "procedure", "function", "trigger", "domain"})
        for (const char *outcome : {"prepare", "execute", "empty"})
            QTest::addRow("%s: %s", key, outcome) << QString::fromLatin1(key) << QString::fromLatin1(outcome);
}

// A statement that fails to prepare or to execute is reported through the
// connection once and fails its reader (a name list is empty); an empty
// answer is no failure.
void TestMSSReverse::failures()
{
    // Runs only on the scripted driver; each case answers what precedes the statement under test,
    // then makes that statement fail to prepare, fail to execute, or answer no rows.
    QFETCH(QString, key);
    QFETCH(QString, outcome);
    swtest::SqlScript script;
    TestConnection connection(nullptr);
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("MSS"), &workspace));
    QVERIFY(model);
    const QVariantList table{"Shop", "dbo", "T"};
    const QString bracketed = QStringLiteral("[dbo].[T]");
    // What runs before the statement, answered.
    if (key == QLatin1String("columnDetails") || key == QLatin1String("columnCheck"))
        script.expect(statement("columns"), table, {"COLUMN_NAME"}, {{"A"}});
    // The check is only read after the column's details, so those are answered with an int column,
    // not an identity column.
    if (key == QLatin1String("columnCheck"))
        script.expect(statement("columnDetails"), {bracketed, bracketed, bracketed, bracketed, bracketed, "Shop", "dbo", "T", "A"},
                      QStringList(12, QStringLiteral("c")), {{"int", QVariant(), 10, 0, "YES", QVariant(), QVariant(), QVariant(), QVariant(), 0, 0, 0}});
    // A definition of exactly 4,000 characters sends the view reader on to the viewText statement.
    if (key == QLatin1String("viewText"))
        script.expect(statement("view"), table, {"VIEW_DEFINITION"}, {{QString(4000, QLatin1Char('x'))}});
    // Binds that differ from the table's; every other key is bound with catalogue, schema and
    // table through value()'s default.
    const QHash<QString, QVariantList> binds{
        {"tableNames", {}},
        {"columnDetails", {bracketed, bracketed, bracketed, bracketed, bracketed, "Shop", "dbo", "T", "A"}},
        {"columnCheck", {"Shop", "dbo", "T", "A"}},
        {"foreignKeys", {"dbo", "T"}}};
    const QString text = statement(key.toLatin1().constData());
    // The database text given by the scripted failure, which must come back in the connection's
    // last error.
    const QString message = QStringLiteral("Invalid object name 'sysobjects'.");
    if (outcome == QLatin1String("prepare"))
        script.expectPrepareFailure(text, message);
    else if (outcome == QLatin1String("execute"))
        script.expectExecuteFailure(text, binds.value(key, table), message);
    else
        script.expect(text, binds.value(key, table), QStringList(17, QStringLiteral("c")), {});
    // A column without details still has its check read.
    if (key == QLatin1String("columnDetails") && outcome == QLatin1String("empty"))
        script.expect(statement("columnCheck"), {"Shop", "dbo", "T", "A"}, {"CONSTRAINT_NAME", "CHECK_CLAUSE"}, {});

    // getTableNames returns a list rather than a flag, so for that key success is derived from the
    // outcome: the list must be empty in all three cases, and only the empty answer counts as
    // success.
    bool result = true;
    if (key == QLatin1String("tableNames")) {
        const QStringList names = model->getTableNames(&connection);
        QVERIFY(names.isEmpty());
        result = outcome == QLatin1String("empty");
    } else if (key == QLatin1String("foreignKeys")) {
        // The model must hold dbo.T so that the reference reader has a child table to read for.
        model->getNewTable(QPoint(0, 0))->setName(QStringLiteral("dbo.T"));
        QuietProgress progress;
        model->setReverseProgress(&progress);
        result = loadReferences(model.get(), &connection, {QStringLiteral("Shop.dbo.T")});
    } else if (key == QLatin1String("columns") || key == QLatin1String("columnDetails") || key == QLatin1String("columnCheck")
               || key == QLatin1String("indexes") || key == QLatin1String("keys")) {
        PMTableBase *t = model->getNewTable(QPoint(0, 0));
        t->setName(QStringLiteral("dbo.T"));
        // Columns, indexes and keys are read through the table's own readers, with the name split
        // into catalogue, schema and table.
        result = key == QLatin1String("indexes") ? t->doLoadIndexs(&connection, "Shop", "dbo", "T")
                 : key == QLatin1String("keys")  ? t->doLoadPrimaryKeys(&connection, "Shop", "dbo", "T")
                                                 : t->doLoadColumns(&connection, "Shop", "dbo", "T");
        // No outcome, failed or empty, leaves any index or key on the table.
        QVERIFY(t->getIndexes().isEmpty() && t->getKeys().isEmpty());
    } else if (key == QLatin1String("view") || key == QLatin1String("viewText")) {
        PMView *view = model->getNewView(QPoint(0, 0));
        result = view->doLoad(&connection, QStringLiteral("Shop.dbo.T"));
        // The view takes its name without the catalogue even when the load fails.
        QCOMPARE(view->getName(), QStringLiteral("dbo.T"));
    } else if (key == QLatin1String("domain")) {
        result = model->getNewDomain()->doLoad(&connection, QStringLiteral("Shop.dbo.T"));
    } else {
        PMStoredCode *code = key == QLatin1String("procedure") ? static_cast<PMStoredCode *>(model->getNewProcedure())
                             : key == QLatin1String("function") ? static_cast<PMStoredCode *>(model->getNewFunction())
                                                                : static_cast<PMStoredCode *>(model->getNewTrigger());
        result = code->doLoad(&connection, QStringLiteral("Shop.dbo.T"));
        // Stored code is named and left with an empty definition in each of the three outcomes.
        QCOMPARE(code->getName(), QStringLiteral("dbo.T"));
        QCOMPARE(code->getDef(), QString());
    }
    SWTEST_SCRIPT_DONE(script);
    // An empty answer is success with no error message, and the test ends there.
    if (outcome == QLatin1String("empty")) {
        QVERIFY(result);
        QCOMPARE(errors.count(), 0);
        return;
    }
    QVERIFY(!result);
    // A failure is reported exactly once, and the connection's last error carries the database
    // text given above.
    QCOMPARE(errors.count(), 1);
    QVERIFY2(connection.lastError.databaseText().contains(message), qPrintable(connection.lastError.text()));
}

int main(int argc, char **argv)
{
    // The application object is created before the test object, and qExec runs the private slots
    // in declaration order.
    QApplication app(argc, argv);
    TestMSSReverse test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mssqlreverse.moc"
