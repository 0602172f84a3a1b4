// A user's reverse engineering of an SQL Server database in the main
// window: a project connected to the PostgreSQL data source, its
// connection then served by the catalogue mimic (MSSCatalogMimic.h) with
// the EXEC statements answered by the scripted driver, a fresh SQL Server
// model in its editor, Database > Reverse Engineer with every listed
// object chosen, then the model's whole script against the expected text.
#include <QAction>
#include <QtTest>

#include "DocTestKit.h"
#include "ExpectedText.h"
#include "MSSCatalogMimic.h"
#include "ModelRegistry.h"
#include "PLWListBoxOutput.h"
#include "PMModel.h"
#include "PMNameSelect.h"
#include "PMReverseThreads.h"
#include "QTConnection.h"
#include "Schemawright.h"
#include "ScriptedSqlDriver.h"
#include "TestDataSources.h"
#include "WQOutput.h"
#include "WQProject.h"
#include "WQWorkspace.h"
#include "WindowKit.h"

#include "../MSSCatalog.h"

using swtest::Source;

// A single test function drives the whole main window; cleanup closes the window after it.
class TestMSSWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void reverseEngineerInTheWindow();

private:
    // The window opened by the test, closed in cleanup so that it is closed even when a check
    // fails partway.
    Schemawright *w = nullptr;
};

void TestMSSWindow::initTestCase()
{
    windowkit::nameWindowTest("tst_mssqlwindow");
    // The MS SQL plug-in must load, or every later step has nothing to create.
    QVERIFY(windowkit::loadDialectPlugins(QStringLiteral("MS SQL")));
}

void TestMSSWindow::cleanup() { windowkit::closeWindow(w); }

void TestMSSWindow::reverseEngineerInTheWindow()
{
    // The project connects to the PostgreSQL data source, so the test needs that source.
    SWTEST_REQUIRE_SOURCE(Source::PostgreSQL);
    mssmimic::Database mimic(QStringLiteral("msswin"));
    QString why = mimic.error();
    // why starts out as the mimic's open error, so a failed open reports its reason; run then
    // fills the mimic with the shop catalogue.
    QVERIFY2(mimic.isOpen() && mimic.run(mssmimic::shop(), &why), qPrintable(why));
    swtest::SqlScript script;
    const QVariant null;
    // The result columns of the indexes and foreignKeys statements, in the order each row below
    // gives its values.
    const QStringList statistics{"TABLE_QUALIFIER", "TABLE_OWNER", "TABLE_NAME", "NON_UNIQUE", "INDEX_QUALIFIER",
                                 "INDEX_NAME", "TYPE", "SEQ_IN_INDEX", "COLUMN_NAME", "COLLATION", "CARDINALITY",
                                 "PAGES", "FILTER_CONDITION"};
    const QStringList fkeys{"PKTABLE_QUALIFIER", "PKTABLE_OWNER", "PKTABLE_NAME", "PKCOLUMN_NAME", "FKTABLE_QUALIFIER",
                            "FKTABLE_OWNER", "FKTABLE_NAME", "FKCOLUMN_NAME", "KEY_SEQ", "UPDATE_RULE", "DELETE_RULE",
                            "FK_NAME", "PK_NAME", "DEFERRABILITY"};
    // The statement texts are taken from msscatalog, so the expectations match exactly what the
    // model sends.
    const QString indexes = QString::fromUtf8(msscatalog::statement("indexes")->text);
    const QString foreignKeys = QString::fromUtf8(msscatalog::statement("foreignKeys")->text);
    // Builds one index column row: nonUnique 0 marks a unique index, TYPE is 1, cardinality is 3,
    // and pages and the filter are null.
    const auto index = [&](const char *schema, const char *table, int nonUnique, const char *name, int seq,
                           const char *column, const char *collation) {
        return QVariantList{"Shop", schema, table, nonUnique, table, name, 1, seq, column, collation, 3, null, null};
    };
    // The tables in the order listed, each its statistics row first.
    script.expect(indexes, {"Shop", "dbo", "Customers"}, statistics,
                  {{"Shop", "dbo", "Customers", null, null, null, 0, null, null, null, 3, 1, null},
                   index("dbo", "Customers", 0, "PK_Customers", 1, "ID", "A"),
                   index("dbo", "Customers", 0, "UQ_Customers_Name", 1, "Name", "A")});
    script.expect(indexes, {"Shop", "dbo", "Orders"}, statistics, {});
    // PK_Regions spans two columns: Country is 1 and Code is 2 in SEQ_IN_INDEX.
    script.expect(indexes, {"Shop", "dbo", "Regions"}, statistics,
                  {index("dbo", "Regions", 0, "PK_Regions", 1, "Country", "A"),
                   index("dbo", "Regions", 0, "PK_Regions", 2, "Code", "A")});
    script.expect(indexes, {"Shop", "sales", "Orders"}, statistics,
                  {index("sales", "Orders", 0, "PK_Orders", 1, "ID", "A"),
                   index("sales", "Orders", 1, "IX_Orders_Date", 1, "OrderDate", "D")});
    script.expect(foreignKeys, {"dbo", "Customers"}, fkeys, {});
    script.expect(foreignKeys, {"dbo", "Orders"}, fkeys, {});
    script.expect(foreignKeys, {"dbo", "Regions"}, fkeys, {});
    // The rows of FK_Orders_Ship and FK_Orders_Bill come interleaved; each column carries its
    // KEY_SEQ, and both keys point at PK_Regions.
    script.expect(foreignKeys, {"sales", "Orders"}, fkeys,
                  {{"Shop", "dbo", "Regions", "Country", "Shop", "sales", "Orders", "ShipCountry", 1, 1, 0,
                    "FK_Orders_Ship", "PK_Regions", 7},
                   {"Shop", "dbo", "Regions", "Country", "Shop", "sales", "Orders", "BillCountry", 1, 1, 0,
                    "FK_Orders_Bill", "PK_Regions", 7},
                   {"Shop", "dbo", "Regions", "Code", "Shop", "sales", "Orders", "BillCode", 2, 1, 0, "FK_Orders_Bill",
                    "PK_Regions", 7},
                   {"Shop", "dbo", "Regions", "Code", "Shop", "sales", "Orders", "ShipCode", 2, 1, 0, "FK_Orders_Ship",
                    "PK_Regions", 7}});

    w = windowkit::openWindow();
    WQProject *project = windowkit::connectedProject(w, QStringLiteral("shop"), swtest::dsn(Source::PostgreSQL));
    QVERIFY(project);
    QTConnection *connection = project->getConnection();
    // The project's connection, served by the mimic from now on.
    const QString name = connection->getSqlConnectionName();
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
    QSqlDatabase routed =
        QSqlDatabase::addDatabase(new mssmimic::RoutingDriver(mimic.database(), script.open(QStringLiteral("msswin_exec"))), name);
    QVERIFY(routed.open());
    // The project's connection still reports that it is connected after the swap.
    QVERIFY(connection->getIsConnected());

    auto *model = qobject_cast<PMModel *>(project->createPhysicalModel(QStringLiteral("MS SQL"), QString()));
    QVERIFY(model);
    QVERIFY(model->slotOpenEditor());
    QStringList offered;
    // Called for each selection page: it records the page name with its items, then selects all of
    // them.
    const QString failed = windowkit::reverseInWindow(w, model, [&](PMNameSelect *page) {
        offered << page->objectName() + QLatin1Char(' ') + page->getItems().join(QLatin1Char(','));
        page->setSelected(page->getItems());
    });
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    // Every expected statement must have been used.
    SWTEST_SCRIPT_DONE(script);
    for (const char *page : {"Tables Shop.dbo.Customers,Shop.dbo.Orders,Shop.dbo.Regions,Shop.sales.Orders",
                             "Procedures Shop.dbo.PurgeOrders", "Functions Shop.dbo.OrdersOf,Shop.dbo.Tax,Shop.dbo.TopOrders",
                             "Triggers Shop.dbo.TR_Customers,Shop.sales.TR_Orders", "Domains Shop.dbo.Amount,Shop.dbo.Phone"})
        QVERIFY2(offered.contains(QLatin1String(page)), qPrintable(offered.join('\n')));

    auto *output = w->findChild<WQOutput *>();
    QVERIFY(output);
    const QStringList lines = windowkit::outputLines(output->pageReverse);
    // Both load messages must appear on the reverse page of the output.
    for (const char *line : {"4 tables loaded", "Processed 4 tables for references"})
        QVERIFY2(lines.contains(QLatin1String(line)), qPrintable(lines.join('\n')));

    // With WholeScript on, the header and the create text make the full script that is compared
    // with mss_window_reverse.
    model->getCreateOption() |= PMModel::WholeScript;
    SWTEST_EXPECT_TEXT(QStringLiteral("mss_window_reverse"), model->getSQLHeader() + model->getSQLCreate(false));
    project->slotDisconnect();
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestMSSWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mssqlwindow.moc"
