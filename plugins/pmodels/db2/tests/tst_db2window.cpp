// Database > Reverse Engineer into a fresh DB2 model in the running window,
// on the mimic of SYSCAT and SYSIBM on the PostgreSQL test server
// (DB2CatalogMimic.h, in a database of its own to which the project's
// connection is pointed), every object of every kind chosen; the model's
// script is compared with its expected text. The mimic cannot answer the
// sequence statement (only DB2 takes its bare ORDER column): that failure
// is reported, the run names the sequence, and it keeps only its name.
#include <QAction>
#include <QtTest>

#include "DB2CatalogMimic.h"
#include "DocTestKit.h"
#include "EditorKit.h"
#include "ExpectedText.h"
#include "ModelRegistry.h"
#include "PLWListBoxOutput.h"
#include "PLWTabDialog.h"
#include "PMModel.h"
#include "PMNameSelect.h"
#include "PMReverseThreads.h"
#include "QTConnection.h"
#include "Schemawright.h"
#include "TestDataSources.h"
#include "WQOutput.h"
#include "WQProject.h"
#include "WQWorkspace.h"
#include "WindowKit.h"

using swtest::Source;

class TestDB2Window : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void reverseEngineerTheMimic();

private:
    Schemawright *w = nullptr;
};

void TestDB2Window::initTestCase()
{
    windowkit::nameWindowTest("tst_db2window");
    editorkit::keepQtMessagesInTest();
    QVERIFY(windowkit::loadDialectPlugins(QStringLiteral("DB2")));
}

void TestDB2Window::init() { w = windowkit::openWindow(); }

void TestDB2Window::cleanup() { windowkit::closeWindow(w); }

void TestDB2Window::reverseEngineerTheMimic()
{
    SWTEST_REQUIRE_SOURCE(Source::PostgreSQL);
    DB2MIMIC_DATABASE(mimic, QStringLiteral("db2win"));
    QCOMPARE(mimic.run(db2mimic::catalogue() + db2mimic::shop()), QString());
    WQProject *project = windowkit::connectedProject(w, QStringLiteral("shop"), swtest::dsn(Source::PostgreSQL),
                                                     swtest::user(Source::PostgreSQL), swtest::password(Source::PostgreSQL));
    QVERIFY(project);
    QString why;
    QVERIFY2(mimic.repoint(project->getConnection()->getSqlDatabase(true, QString()), &why), qPrintable(why));

    auto *model = qobject_cast<PMModel *>(project->createPhysicalModel(QStringLiteral("DB2"), QString()));
    QVERIFY(model);
    QCOMPARE(QLatin1String(model->metaObject()->className()), QLatin1String("DB2Model"));
    QVERIFY(model->slotOpenEditor());
    QStringList offered;
    const QString failed = windowkit::reverseInWindow(w, model, [&](PMNameSelect *page) {
        offered << page->objectName() + QLatin1Char(':') + page->getItems().join(QLatin1Char(','));
        page->slotSelectAll();
    });
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    offered.sort();
    const QString lists = offered.join('\n');
    for (const char *list : {"Tables:SHOP.ORDERS,SHOP.CUSTOMERS,SHOP.ARCHIVE", "Views:SHOP.BIG_ORDERS", "Procedures:SHOP.PURGE",
                             "Functions:SHOP.TWICE", "Triggers:SHOP.TR_ORDERS", "Sequences:SHOP.ORDER_SEQ", "Domains:SHOP.MONEY"})
        QVERIFY2(offered.contains(QLatin1String(list)), qPrintable(lists));

    auto *output = w->findChild<WQOutput *>();
    QVERIFY(output);
    const QStringList lines = windowkit::outputLines(output->pageReverse);
    const QString shown = lines.join('\n');
    QVERIFY2(lines.contains(QStringLiteral("3 tables loaded")), qPrintable(shown));
    QVERIFY2(shown.contains(QLatin1String("SHOP.ORDER_SEQ")), qPrintable(shown));
    QCOMPARE(model->getModels(QString(), QString(), QStringLiteral("PMReference"), -1).size(), size_t(1));

    QString script;
    {
        windowkit::CreateDialogOk ok;
        script = model->getSQL();
    }
    // The header names the day and the model: from the first section on.
    SWTEST_EXPECT_TEXT(QStringLiteral("db2_window_mimic"), script.mid(script.indexOf(QLatin1String("-- | DROP"))));
    project->slotDisconnect();
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestDB2Window test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_db2window.moc"
