// A user's reverse engineering of an Oracle database in the main window:
// a project on the SQLite data source holding the dictionary mimic
// (OracleMimic.h), a fresh Oracle model in its editor, Database > Reverse
// Engineer with the fixture's objects chosen in the selection dialog, then
// the model's whole script against the expected text.
//
// SQLite's driver lists its tables and views without an owner; the
// dialog's Tables and Views pages are given the fixture's names as an
// Oracle driver lists them ("SCOTT.EMP"), the other pages list what the
// model's readers found in the dictionary.
#include <QAction>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "DocTestKit.h"
#include "ExpectedText.h"
#include "MVCContainer.h"
#include "ModelRegistry.h"
#include "OracleMimic.h"
#include "PLWListBoxOutput.h"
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

class TestORAWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void reverseEngineerInTheWindow();

private:
    Schemawright *w = nullptr;
    QTemporaryDir dir;
};

void TestORAWindow::initTestCase()
{
    windowkit::nameWindowTest("tst_oraclewindow");
    QVERIFY(windowkit::loadDialectPlugins(QStringLiteral("Oracle")));
    QVERIFY(dir.isValid());
}

void TestORAWindow::cleanup() { windowkit::closeWindow(w); }

void TestORAWindow::reverseEngineerInTheWindow()
{
    SWTEST_REQUIRE_SOURCE(Source::SQLite);
    w = windowkit::openWindow();
    WQProject *project = windowkit::connectedProject(w, QStringLiteral("oracle"), swtest::dsn(Source::SQLite));
    QVERIFY(project);
    QTConnection *connection = project->getConnection();
    // The window's connection works in a transaction; SQLite attaches a
    // file only outside one.
    QVERIFY(connection->commit());
    QString why;
    QVERIFY2(oramimic::make(connection->getSqlDatabase(true, QString()), dir.filePath(QStringLiteral("sys.db")), &why),
             qPrintable(why));
    connection->transaction();

    auto *model = qobject_cast<PMModel *>(project->createPhysicalModel(QStringLiteral("Oracle"), QString()));
    QVERIFY(model);
    QVERIFY(model->slotOpenEditor());
    QStringList offered;
    const QString failed = windowkit::reverseInWindow(w, model, [&](PMNameSelect *page) {
        if (page->objectName() == QLatin1String("Tables"))
            page->updateItems({"SCOTT.Audit", "SCOTT.DEPT", "SCOTT.EMP", "SCOTT.EMPX1", "SCOTT.EMP_1"});
        else if (page->objectName() == QLatin1String("Views"))
            page->updateItems({"SCOTT.EMP_V"});
        offered << page->objectName() + QLatin1Char(' ') + page->getItems().join(QLatin1Char(','));
        QStringList pick;
        for (const QString &item : page->getItems())
            if (item.startsWith(QLatin1String("SCOTT.")) && item != QLatin1String("SCOTT.EMPX1"))
                pick << item;
        page->slotSelectNone();
        page->setSelected(pick);
    });
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    for (const char *page : {"Procedures HR.RAISE_SAL,SCOTT.RAISE_SAL", "Functions SCOTT.NET_PAY", "Sequences SCOTT.EMP_SEQ",
                             "Triggers HR.T0,SCOTT.EMP_BI", "Domains SCOTT.ADDRESS_T"})
        QVERIFY2(offered.contains(QLatin1String(page)), qPrintable(offered.join('\n')));

    auto *output = w->findChild<WQOutput *>();
    QVERIFY(output);
    const QStringList lines = windowkit::outputLines(output->pageReverse);
    for (const char *line : {"SCOTT.EMP", "SCOTT.Audit", "4 tables loaded", "Processed 4 tables for references"})
        QVERIFY2(lines.contains(QLatin1String(line)), qPrintable(lines.join('\n')));
    for (const QString &line : std::as_const(lines))
        QVERIFY2(!line.contains(QLatin1String("not loaded")), qPrintable(lines.join('\n')));

    model->getCreateOption() |= PMModel::WholeScript;
    const QString script = model->getSQLHeader() + model->getSQLCreate(false);
    SWTEST_EXPECT_TEXT(QStringLiteral("ora_reverse"), script);
    project->slotDisconnect();
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestORAWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_oraclewindow.moc"
