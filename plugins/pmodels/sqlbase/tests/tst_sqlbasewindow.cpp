// A user's SQLBase model in the running window: New offers "Physical Model
// (Gupta SQLBase)" and makes the model, a table drawn in it gets its
// script, its ".sbm" file opens again; and Database > Reverse Engineer
// reads the SQLite mimic of the SQLBase catalogue (SBCatalogMimic.h,
// attached to the project's connection) into a fresh SQLBase model whose
// script is compared with its expected text. The mimic cannot answer the
// foreign-key statement (only SQLBase takes its bare constraint column):
// that failure is reported and the tables stay without references.
#include <QAction>
#include <QListWidget>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "DocTestKit.h"
#include "EditorKit.h"
#include "ExpectedText.h"
#include "ModelRegistry.h"
#include "PLWListBoxOutput.h"
#include "PLWTabDialog.h"
#include "PMColumn.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMNameSelect.h"
#include "PMReverseThreads.h"
#include "PMTableBase.h"
#include "QTConnection.h"
#include "SBCatalogMimic.h"
#include "Schemawright.h"
#include "TestDataSources.h"
#include "WQOutput.h"
#include "WQProject.h"
#include "WQWorkspace.h"
#include "WindowKit.h"
#include "WQWorkspaceNew.h"

using swtest::Source;

namespace {

// Runs the statements on the project's connection and commits them.
bool windowExec(WQProject *project, const QStringList &statements, QString *why)
{
    QTConnection *connection = project->getConnection();
    const QSqlDatabase db = connection->getSqlDatabase(true, QString());
    for (const QString &statement : statements) {
        QSqlQuery q(db);
        if (!q.exec(statement)) {
            *why = q.lastError().text() + QStringLiteral(": ") + statement;
            connection->rollback();
            connection->transaction();
            return false;
        }
    }
    const bool committed = connection->commit();
    connection->transaction();
    if (!committed)
        *why = QStringLiteral("not committed");
    return committed;
}

} // namespace

class TestSBWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newModelDrawnAndOpened();
    void reverseEngineerTheMimic();

private:
    Schemawright *w = nullptr;
};

void TestSBWindow::initTestCase()
{
    windowkit::nameWindowTest("tst_sqlbasewindow");
    editorkit::keepQtMessagesInTest();
    QVERIFY(windowkit::loadDialectPlugins(QStringLiteral("Gupta SQLBase")));
}

void TestSBWindow::init() { w = windowkit::openWindow(); }

void TestSBWindow::cleanup() { windowkit::closeWindow(w); }

void TestSBWindow::newModelDrawnAndOpened()
{
    QStringList offered;
    PMModel *model = editorkit::newModelFromDialog(w, QStringLiteral("Physical Model \n(Gupta SQLBase)"), "SBModel", &offered);
    QVERIFY2(offered.contains(QStringLiteral("Physical Model \n(Gupta SQLBase)")), qPrintable(offered.join('|')));
    QVERIFY(model);
    QVERIFY(model->slotOpenEditor());
    QVERIFY(model->getEditor());

    // A table drawn in the editor with a key column.
    PMTableNormal *t = model->getNewTable(QPoint(40, 40));
    t->setName(QStringLiteral("SHOP.ITEMS"));
    PMColumn *id = t->getNewColumn();
    id->setName(QStringLiteral("ID"));
    id->setDataType(QStringLiteral("INTEGER"));
    id->setMandatory(true);
    PMKey *key = t->getNewKey(QStringLiteral("PK_ITEMS"), PMTableBase::KeyPrimary, nullptr);
    key->addColumn(QStringLiteral("ID"));
    model->setScriptCreateScriptComments(false);
    QString script;
    {
        windowkit::CreateDialogOk ok;
        script = model->getSQL();
    }
    QVERIFY2(script.contains(QLatin1String("\nCREATE TABLE SHOP.ITEMS\n(\n  ID INTEGER NOT NULL ,\n PRIMARY KEY ( ID )\n);\n")),
             qPrintable(script));

    // Its file opens as an SQLBase model again.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shop.sbm"));
    QVERIFY(model->doDataWrite(file));
    const int before = int(w->getWorkspace()->getChildren().size());
    w->slotOpen(file);
    QCOMPARE(int(w->getWorkspace()->getChildren().size()), before + 1);
    auto *opened = qobject_cast<PMModel *>(w->getWorkspace()->getChildren().last());
    QVERIFY(opened);
    QCOMPARE(QLatin1String(opened->metaObject()->className()), QLatin1String("SBModel"));
    QCOMPARE(opened->getModels(QStringLiteral("SHOP.ITEMS"), QString(), QStringLiteral("SBTable"), -1).size(), size_t(1));
}

void TestSBWindow::reverseEngineerTheMimic()
{
    SWTEST_REQUIRE_SOURCE(Source::SQLite);
    WQProject *project = windowkit::connectedProject(w, QStringLiteral("shop"), swtest::dsn(Source::SQLite));
    QVERIFY(project);
    QString why;
    QVERIFY2(windowExec(project, {QStringLiteral("DROP TABLE IF EXISTS CUSTOMERS"), QStringLiteral("DROP TABLE IF EXISTS ORDERS")},
                        &why),
             qPrintable(why));
    QVERIFY2(windowExec(project, sbmimic::catalogue() + sbmimic::shop(), &why), qPrintable(why));

    auto *model = qobject_cast<PMModel *>(project->createPhysicalModel(QStringLiteral("Gupta SQLBase"), QString()));
    QVERIFY(model);
    QCOMPARE(QLatin1String(model->metaObject()->className()), QLatin1String("SBModel"));
    QVERIFY(model->slotOpenEditor());
    QStringList offered;
    const QString failed = windowkit::reverseInWindow(w, model, [&](PMNameSelect *page) {
        offered << page->objectName() + QLatin1Char(':') + page->getItems().join(QLatin1Char(','));
        page->slotSelectAll();
    });
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    offered.sort();
    QVERIFY2(offered.contains(QStringLiteral("Tables:SHOP.CUSTOMERS,SHOP.ORDERS")), qPrintable(offered.join('\n')));
    QVERIFY2(offered.contains(QStringLiteral("Views:SHOP.BIG_ORDERS")), qPrintable(offered.join('\n')));

    auto *output = w->findChild<WQOutput *>();
    QVERIFY(output);
    const QStringList lines = windowkit::outputLines(output->pageReverse);
    QVERIFY2(lines.contains(QStringLiteral("2 tables loaded")), qPrintable(lines.join('\n')));
    QCOMPARE(model->getModels(QString(), QString(), QStringLiteral("PMReference"), -1).size(), size_t(0));

    QString script;
    {
        windowkit::CreateDialogOk ok;
        script = model->getSQL();
    }
    // The header names the day and the model: from the first statement on.
    SWTEST_EXPECT_TEXT(QStringLiteral("sb_window_mimic"), script.mid(script.indexOf(QLatin1String("\nDROP"))));
    QVERIFY2(windowExec(project, {QStringLiteral("DROP TABLE IF EXISTS CUSTOMERS"), QStringLiteral("DROP TABLE IF EXISTS ORDERS")},
                        &why),
             qPrintable(why));
    project->slotDisconnect();
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestSBWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sqlbasewindow.moc"
