// The window's SQL-file and model commands: the run states of the
// data-source actions, end-of-run messages, text alignment values, go-to
// requests for deleted objects and import without projects.
#include "DocTestKit.h"
#include "PLWListBoxOutput.h"
#include "Schemawright.h"
#include "WQOutput.h"
#include "WQWorkspace.h"

#include <QAction>
#include <QtTest/QtTest>

class tst_SQLCommands : public QObject
{
    Q_OBJECT

    Schemawright *w = nullptr;
    QAction *action(const char *name) { return w->findChild<QAction *>(QLatin1String(name)); }
    PLWListBoxOutput *general() { return w->getOutput()->pageGeneral; }

private slots:
    void initTestCase() { swtest::isolateSettings(); }
    void init()
    {
        swtest::failOnConnectWarnings();
        w = new Schemawright(nullptr);
    }
    void cleanup()
    {
        delete w;
        w = nullptr;
    }

    void endOfRunSetsIdleAndReports_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("listed");
        QTest::newRow("done") << QString() << 0 << "INFORMATION" << "Done.";
        QTest::newRow("error") << "Line 2: [42S02] no table" << 1 << "ERROR" << "Line 2: [42S02] no table";
        QTest::newRow("information") << "Cancelled statement." << 0 << "INFORMATION" << "Cancelled statement.";
    }
    void endOfRunSetsIdleAndReports()
    {
        QFETCH(QString, message);
        QFETCH(int, type);
        QFETCH(QString, category);
        QFETCH(QString, listed);
        for (const char *n : {"actionExecute", "actionExecuteToFile", "actionShowTables"})
            action(n)->setEnabled(false);
        for (const char *n : {"actionStopQuery", "actionExecuteNP", "actionExecuteAll"})
            action(n)->setEnabled(true);
        w->slotFinishedQuery(message, type);
        for (const char *n : {"actionExecute", "actionExecuteToFile", "actionShowTables", "actionShowDataTypes"})
            QVERIFY2(action(n)->isEnabled(), n);
        for (const char *n : {"actionStopQuery", "actionExecuteNP", "actionExecuteAll"})
            QVERIFY2(!action(n)->isEnabled(), n);
        QCOMPARE(general()->getCount(), 1);
        QCOMPARE(general()->getCategory(0), category);
        QCOMPARE(general()->getText(0), listed);
    }

    void withoutSQLEditorCommandsDoNothing()
    {
        action("actionExecute")->setEnabled(true);
        action("actionShowTables")->setEnabled(true);
        action("actionStopQuery")->setEnabled(false);
        w->slotExecute();
        w->slotShowTables();
        w->slotStopQuery();
        w->slotCommit();
        QVERIFY(action("actionExecute")->isEnabled());
        QVERIFY(action("actionShowTables")->isEnabled());
        QVERIFY(!action("actionStopQuery")->isEnabled());
        QCOMPARE(general()->getCount(), 0);
        w->slotTransactionStatusChanged();
        QVERIFY(action("actionCommit")->isEnabled());
        QVERIFY(action("actionRollback")->isEnabled());
        w->setDriverActionsEnabled(false);
        QVERIFY(!action("actionShowProcedureColumns")->isEnabled());
        QVERIFY(action("actionExecute")->isEnabled());
    }

    void goToDeletedObjectGoesNowhere()
    {
        auto *doc = new MVCModel(w->getWorkspace(), "doc");
        PLWObjectPathList path;
        path.append(PLWObjectPathItem(PLWObjectPathItem::enumValueTypes(1), doc, "MVCModel", "doc", -1));
        delete doc;
        w->slotGoTo(path);
        PLWObjectPathList byName;
        byName.append(PLWObjectPathItem(PLWObjectPathItem::enumValueTypes(2), nullptr, "MVCModel", "doc", -1));
        w->slotGoToView(byName);
        w->slotGoTo(PLWObjectPathList());
    }

    void importWithoutProjectsIsRefused()
    {
        // Without a physical model nothing is listed.
        w->slotImport();
        QCOMPARE(general()->getCount(), 0);
    }
};

QTEST_MAIN(tst_SQLCommands)
#include "tst_sqlcommands.moc"
