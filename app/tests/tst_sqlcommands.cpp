// The window's SQL-file and model commands: the run states of the
// data-source actions, end-of-run messages, text alignment values, go-to
// requests for deleted objects and import without projects.
#include "DocTestKit.h"
#include "PLWListBoxOutput.h"
#include "Schemawright.h"
#include "WQOutput.h"
#include "WQWorkspace.h"

#include "MVCEditor.h"
#include "PMCreateSelect.h"
#include "PMModel.h"
#include "TestGrammarModel.h"
#include "SQLFile.h"
#include "TabWidget.h"
#include "TestDataSources.h"
#include "NativeFirebird.h"
#include "QTConnection.h"
#include "SQLFileEditor.h"
#include "TextEditor.h"
#include "WQFind.h"
#include "WQProject.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTimer>
#include <QtTest/QtTest>

// A document that records where each search started.
class FindProbe : public MVCModel
{
    Q_OBJECT
public:
    using MVCModel::MVCModel;
    using MVCModel::doFind;
    // Records the first object of the search path as that search's starting point, or null for an
    // empty path, and then searches as usual. findDialogSearchesItsScope reads these records.
    void doFind(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path, const QString &text) override
    {
        starts.append(path.isEmpty() ? nullptr : path.first().getObject());
        MVCModel::doFind(type, path, text);
    }
    // One entry per doFind call, in call order.
    QList<QObject *> starts;
};

// A physical model whose create script is given by the test; an empty
// script stands for a cancelled dialog.
class ScriptModel : public PMModel
{
    Q_OBJECT
public:
    using PMModel::PMModel;
    // Hands back whatever script the test set. An empty script makes
    // createScriptLandsInANewSQLFile expect no file and no message.
    Q_INVOKABLE QString getSQL() override { return script; }
    QString script;

    // The remaining overrides only satisfy PMModel's interface; they create nothing, and no test
    // here adds shapes to a ScriptModel.
    void setGrammar(PMModel::enumGrammar) override {}
    PMTableNormal *getNewTable(const QPoint &) override { return nullptr; }
    PMView *getNewView(const QPoint &) override { return nullptr; }
    PMReference *getNewReference(const QPoint &) override { return nullptr; }
    PMProcedure *getNewProcedure() override { return nullptr; }
    PMFunction *getNewFunction() override { return nullptr; }
    PMDomain *getNewDomain() override { return nullptr; }
    PMTableDerived *getNewTableDerived(const QPoint &) override { return nullptr; }
    PMSequence *getNewSequence() override { return nullptr; }
    QString getDatabaseType() override { return QStringLiteral("Test"); }
    const char **getDefaultValues() override
    {
        // A list holding only its null terminator, so the model offers no default values.
        static const char *none[] = {nullptr};
        return none;
    }
};

// A table of the test grammar with statements of its own.
class DropTable : public TGTable
{
    Q_OBJECT
public:
    using TGTable::TGTable;
    // Statements built from the table's name. A table named "orders" gives "CREATE TABLE orders
    // (id INTEGER);" and "DROP TABLE orders;", which createDialogDropSwitches searches the script
    // for.
    QString getSQLCreate(bool) override { return QStringLiteral("CREATE TABLE ") + getName() + QStringLiteral(" (id INTEGER);\n"); }
    QString getSQLDrop(bool) override { return QStringLiteral("DROP TABLE ") + getName() + QStringLiteral(";\n"); }
};

// Tables and domains of the test grammar, whose script is the library's.
class DropModel : public TGModel
{
    Q_OBJECT
public:
    // Domains are switched on; createDialogDropSwitches adds the domain "money" and expects its
    // DROP DOMAIN line to be governed by the switches.
    explicit DropModel(MVCContainer *parent) : TGModel(parent) { supportsDomains = true; }
    PMTableNormal *getNewTable(const QPoint &at) override
    {
        // Creates a DropTable at the given point, files it under the tables folder and returns it
        // so the caller can name it.
        auto *table = new DropTable(at, this);
        doAddNewShape(table, getFolderTables());
        return table;
    }
    // The library's script, offered to the window's command.
    Q_INVOKABLE QString getSQL() override { return TGModel::getSQL(); }
};

class tst_SQLCommands : public QObject
{
    Q_OBJECT

    Schemawright *w = nullptr;
    QAction *action(const char *name) { return w->findChild<QAction *>(QLatin1String(name)); }
    // Makes an editor of the document the window's current editor.
    void show(MVCModel *document)
    {
        // The editor is registered on the document, added as a tab and made current, because the
        // window's commands act on its current editor.
        auto *editor = new MVCEditor(document, nullptr);
        document->setEditor(editor);
        w->getTabWidget()->addTab(editor, QStringLiteral("doc"));
        w->getTabWidget()->setCurrentWidget(editor);
        QCOMPARE(w->getCurrentEditor(), editor);
    }
    // The General page of the Output window, where end-of-run messages and errors are listed.
    PLWListBoxOutput *general() { return w->getOutput()->pageGeneral; }
    // Connects the project and opens a new SQL file of it as the window's
    // current editor; null when any of it fails.
    SQLFile *connectedSQLFile(WQProject *project)
    {
        project->slotConnect(nullptr);
        // Success is judged by the connection's state, not by anything slotConnect returns.
        if (!project->getConnection()->getIsConnected())
            return nullptr;
        auto *file = qobject_cast<SQLFile *>(project->slotOpenSQLFile(QString()));
        // Opening the file, opening its editor, and that editor becoming the window's current one
        // must all succeed for the window's commands to reach it.
        if (!file || !file->slotOpenEditor() || w->getCurrentEditor() != file->getSQLFileEditor())
            return nullptr;
        return file;
    }

private slots:
    void initTestCase()
    {
        // Settings isolation and the loaded ODBC drivers are set up once for the whole run.
        swtest::isolateSettings();
        swtest::keepOdbcDriversLoaded();
    }
    void init()
    {
        swtest::failOnConnectWarnings();
        // Each test gets a fresh window, so action states and output lines never carry over.
        // cleanup deletes the window.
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
        // An empty message with type 0 is listed as "Done." under INFORMATION. Type 1 lists the
        // message under ERROR, and type 0 with a message lists it under INFORMATION.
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
        // The actions are first put into their running state, so the checks show slotFinishedQuery
        // reversing each one. actionShowDataTypes is not prepared here but must still be on
        // afterwards.
        for (const char *n : {"actionExecute", "actionExecuteToFile", "actionShowTables"})
            action(n)->setEnabled(false);
        for (const char *n : {"actionStopQuery", "actionExecuteNP", "actionExecuteAll"})
            action(n)->setEnabled(true);
        w->slotFinishedQuery(message, type);
        for (const char *n : {"actionExecute", "actionExecuteToFile", "actionShowTables", "actionShowDataTypes"})
            QVERIFY2(action(n)->isEnabled(), n);
        for (const char *n : {"actionStopQuery", "actionExecuteNP", "actionExecuteAll"})
            QVERIFY2(!action(n)->isEnabled(), n);
        // Exactly one line is listed per finished run.
        QCOMPARE(general()->getCount(), 1);
        QCOMPARE(general()->getCategory(0), category);
        QCOMPARE(general()->getText(0), listed);
    }

    void withoutSQLEditorCommandsDoNothing()
    {
        action("actionExecute")->setEnabled(true);
        action("actionShowTables")->setEnabled(true);
        action("actionStopQuery")->setEnabled(false);
        // With no SQL editor current, execute, table listing, stop and commit change no action and
        // list nothing.
        w->slotExecute();
        w->slotShowTables();
        w->slotStopQuery();
        w->slotCommit();
        QVERIFY(action("actionExecute")->isEnabled());
        QVERIFY(action("actionShowTables")->isEnabled());
        QVERIFY(!action("actionStopQuery")->isEnabled());
        QCOMPARE(general()->getCount(), 0);
        // With no editor current, a transaction status change leaves Commit and Rollback on.
        w->slotTransactionStatusChanged();
        QVERIFY(action("actionCommit")->isEnabled());
        QVERIFY(action("actionRollback")->isEnabled());
        // Turning the driver actions off affects the catalogue listings, such as
        // ShowProcedureColumns, but not Execute.
        w->setDriverActionsEnabled(false);
        QVERIFY(!action("actionShowProcedureColumns")->isEnabled());
        QVERIFY(action("actionExecute")->isEnabled());
    }

    void goToDeletedObjectGoesNowhere()
    {
        auto *doc = new MVCModel(w->getWorkspace(), "doc");
        PLWObjectPathList path;
        path.append(PLWObjectPathItem(PLWObjectPathItem::enumValueTypes(1), doc, "MVCModel", "doc", -1));
        // The path keeps a pointer to doc after doc is deleted. The test passes if going to it,
        // going to a view by name with no object, and going to an empty path all return without
        // incident.
        delete doc;
        w->slotGoTo(path);
        PLWObjectPathList byName;
        byName.append(PLWObjectPathItem(PLWObjectPathItem::enumValueTypes(2), nullptr, "MVCModel", "doc", -1));
        w->slotGoToView(byName);
        w->slotGoTo(PLWObjectPathList());
    }

    // The data-source actions through a run, a listing and the transaction
    // questions of an SQL file in a project on the SQLite source.
    void actionStatesFollowTheRun()
    {
        SWTEST_REQUIRE_SOURCE(swtest::Source::SQLite);
        // Queued answers stand in for the user at the commit questions: Cancel first, then Ok.
        swtest::ScriptedPrompts prompts;
        WQProject *project = w->getWorkspace()->openProject(QString());
        project->setDSN(swtest::dsn(swtest::Source::SQLite));
        SQLFile *file = connectedSQLFile(project);
        QVERIFY(file);
        SQLFileEditor *editor = file->getSQLFileEditor();
        // A unique prefix keeps the table name clear of other runs; the table is dropped again at
        // the end.
        const QString t = swtest::uniquePrefix("win") + "t";
        // The CREATE leaves a transaction open, and the SELECT gives the run a result.
        editor->getTextEditor()->setPlainText(QStringLiteral("CREATE TABLE %1 (id INTEGER); SELECT 1").arg(t));

        const char *catalogue = "actionShowTables", *run = "actionExecute", *toFile = "actionExecuteToFile",
                   *stop = "actionStopQuery", *next = "actionExecuteNP", *all = "actionExecuteAll",
                   *commit = "actionCommit", *rollback = "actionRollback";
        // Each step has a label for failure messages, something to do, and the actions that must
        // be on and off afterwards.
        struct Step {
            const char *what;
            std::function<void()> act;
            QList<const char *> on, off;
        };
        // The steps trace one session. While executing, only Stop, Next, All and the table listing
        // are on. After the run, Commit and Rollback come on. A cancelled commit keeps them on,
        // and an accepted one turns them off. The steps that wait also call qWait(0) so queued
        // events are delivered before the checks.
        const Step steps[] = {
            {"wired, idle", [] {}, {catalogue, "actionShowDataTypes", run, toFile}, {stop, next, all, commit, rollback}},
            {"execute", [&] { w->slotExecute(); }, {catalogue, stop, next, all}, {run, toFile}},
            {"run ended", [&] { QTRY_VERIFY(!editor->getIsRunning()); QTest::qWait(0); },
             {catalogue, run, toFile, commit, rollback}, {stop, next, all}},
            {"commit cancelled", [&] { prompts.queueQuestion(QMessageBox::Cancel); w->slotCommit(); },
             {commit, rollback}, {}},
            {"commit", [&] { prompts.queueQuestion(QMessageBox::Ok); w->slotCommit(); }, {run}, {commit, rollback}},
            {"tables", [&] { w->slotShowTables(); }, {stop}, {catalogue, "actionShowDataTypes", run, toFile}},
            {"listing ended", [&] { QTRY_VERIFY(!editor->getIsRunning()); QTest::qWait(0); },
             {catalogue, "actionShowDataTypes", run, toFile}, {stop, next, all}},
        };
        // Runs each step and then checks it. A failure reads, for example, "execute:
        // actionStopQuery off".
        for (const Step &step : steps) {
            step.act();
            for (const char *n : step.on)
                QVERIFY2(action(n)->isEnabled(), qPrintable(QStringLiteral("%1: %2 off").arg(step.what, n)));
            for (const char *n : step.off)
                QVERIFY2(!action(n)->isEnabled(), qPrintable(QStringLiteral("%1: %2 on").arg(step.what, n)));
        }
        QVERIFY(!editor->getTransactionPending());
        QCOMPARE(general()->getText(0), QStringLiteral("Done."));
        QCOMPARE(general()->getCategory(0), QStringLiteral("INFORMATION"));
        // The run left its transaction open: the user is told so once; the
        // listing after the commit ends with nothing to commit.
        QCOMPARE(general()->getCount(), 3);
        QCOMPARE(general()->getCategory(1), QStringLiteral("WARNING"));
        QCOMPARE(general()->getText(1),
                 QStringLiteral("The changes are not committed yet: choose Commit to keep them or Rollback to undo them."));
        QCOMPARE(general()->getText(2), QStringLiteral("Done."));
        // Drops the table and commits, then clears the modified flag before cleanup deletes the
        // window.
        editor->getTextEditor()->setPlainText("DROP TABLE " + t);
        editor->slotExecute();
        QTRY_VERIFY(!editor->getIsRunning());
        QVERIFY(editor->commit());
        file->setModified(false);
    }

    // On a native Firebird source the listings its system tables cannot
    // answer are off, and so is Stop, also while a statement runs (Qt's
    // driver cannot stop one); the end of a run or listing keeps them off.
    void nativeSourceOffersWhatItAnswers()
    {
        SWTEST_REQUIRE_FIREBIRD();
        WQProject *project = w->getWorkspace()->openProject(QString());
        project->setNativeSource(swtest::firebird::testDatabase());
        project->setUID(swtest::firebird::user());
        project->setPWD(swtest::firebird::password());
        SQLFile *file = connectedSQLFile(project);
        QVERIFY(file);
        SQLFileEditor *editor = file->getSQLFileEditor();
        editor->getTextEditor()->setPlainText(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        // Stop as it stands while the answer comes in.
        QList<bool> stopWhileRunning;
        // Records Stop's state each time the result model resets, that is, while the answer
        // arrives during the run.
        connect(editor->getResultModel(), &QAbstractItemModel::modelReset, this,
                [&] { stopWhileRunning << action("actionStopQuery")->isEnabled(); });

        // The answered actions must be on after every step, and the unanswered ones off.
        const QList<const char *> answered{"actionShowTables",     "actionShowViews",      "actionShowColumns",
                                           "actionShowIndexes",    "actionShowPrimaryKey", "actionShowForeignKeys",
                                           "actionShowProcedures", "actionShowProcedureColumns"};
        const QList<const char *> unanswered{"actionShowSchemas", "actionShowSpecialColumns", "actionShowDataTypes",
                                             "actionStopQuery"};
        struct Step {
            const char *what;
            std::function<void()> act;
        };
        const Step steps[] = {
            {"wired, idle", [] {}},
            {"run ended", [&] { w->slotExecute(); QTRY_VERIFY(!editor->getIsRunning()); QTest::qWait(0); }},
            {"listing ended", [&] { w->slotShowTables(); QTRY_VERIFY(!editor->getIsRunning()); QTest::qWait(0); }},
            {"end reported", [&] { w->slotFinishedQuery(); }},
        };
        for (const Step &step : steps) {
            step.act();
            for (const char *n : answered)
                QVERIFY2(action(n)->isEnabled(), qPrintable(QStringLiteral("%1: %2 off").arg(step.what, n)));
            for (const char *n : unanswered)
                QVERIFY2(!action(n)->isEnabled(), qPrintable(QStringLiteral("%1: %2 on").arg(step.what, n)));
        }
        // At least one reset was seen, and Stop was off at each one.
        QVERIFY(!stopWhileRunning.isEmpty());
        QVERIFY(!stopWhileRunning.contains(true));
        file->setModified(false);
    }

    // An SQL file on a data source that is not connected: Connect in the
    // Data Source menu connects it and turns Execute on; Disconnect undoes it.
    // The ODBC tab's menu connects a project on the source or makes one.
    void connectFromTheWindow()
    {
        SWTEST_REQUIRE_SOURCE(swtest::Source::SQLite);
        const QString dsn = swtest::dsn(swtest::Source::SQLite);
        WQProject *project = w->getWorkspace()->openProject(QString());
        project->setDSN(dsn);
        // The file is opened without connecting, so Execute starts off and Connect on.
        auto *file = qobject_cast<SQLFile *>(project->slotOpenSQLFile(QString()));
        QVERIFY(file->slotOpenEditor());
        QVERIFY(!action("actionExecute")->isEnabled());
        QVERIFY(action("actionConnect")->isEnabled());
        QVERIFY(!action("actionDisconnect")->isEnabled());
        action("actionConnect")->trigger();
        QVERIFY(project->getConnection()->getIsConnected());
        QVERIFY(action("actionExecute")->isEnabled());
        QVERIFY(!action("actionConnect")->isEnabled());
        QVERIFY(action("actionDisconnect")->isEnabled());
        action("actionDisconnect")->trigger();
        QVERIFY(!project->getConnection()->getIsConnected());
        QVERIFY(!action("actionExecute")->isEnabled());
        QVERIFY(action("actionConnect")->isEnabled());

        std::unique_ptr<QMenu> menu(w->createDataSourceMenu(dsn, nullptr));
        // With one unconnected project on the source, the menu offers to connect it and to make a
        // new project. Once that project is connected, only the new-project entry remains.
        QCOMPARE(menu->actions().size(), 2);
        QVERIFY(menu->actions().at(0)->text().startsWith(QLatin1String("&Connect ")));
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("New &Project on %1...").arg(dsn));
        menu->actions().at(0)->trigger();
        QVERIFY(project->getConnection()->getIsConnected());
        QVERIFY(action("actionExecute")->isEnabled());
        menu.reset(w->createDataSourceMenu(dsn, nullptr));
        QCOMPARE(menu->actions().size(), 1); // the connected project is not offered again
        // Projects are counted before the new-project entry is triggered. Afterwards there must be
        // exactly one more, distinct from the first, on the same DSN and already connected.
        const int before = int(w->getWorkspace()->getModels(QString(), QString(), QStringLiteral("WQProject"), -1).size());
        menu->actions().at(0)->trigger();
        const MVCModelList projects = w->getWorkspace()->getModels(QString(), QString(), QStringLiteral("WQProject"), -1);
        QCOMPARE(int(projects.size()), before + 1);
        bool made = false;
        for (MVCModel *m : projects) {
            auto *p = qobject_cast<WQProject *>(m);
            made = made || (p && p != project && p->getDSN() == dsn && p->getConnection()->getIsConnected());
        }
        QVERIFY(made);
        // Every project's modified flag is cleared before the window is deleted.
        for (MVCModel *m : projects)
            if (auto *p = qobject_cast<WQProject *>(m))
                p->setModified(false);
        file->setModified(false);
    }

    void importWithoutProjectsIsRefused()
    {
        // Without a physical model nothing is listed.
        w->slotImport();
        QCOMPARE(general()->getCount(), 0);
        auto *model = new ScriptModel(w->getWorkspace());
        show(model);
        w->slotImport();
        QCOMPARE(general()->getCount(), 1);
        QCOMPARE(general()->getCategory(0), QStringLiteral("ERROR"));
        QCOMPARE(general()->getText(0), QStringLiteral("To import data you need at least one project active!"));
    }

    void alignmentValues_data()
    {
        QTest::addColumn<QString>("horizontal");
        QTest::addColumn<QString>("vertical");
        QTest::addColumn<int>("value");
        // Each row pairs one horizontal and one vertical action with the value getAlign must
        // return after slotAlign.
        QTest::newRow("left top") << "actionAlignLeft" << "actionAlignTop" << 33;
        QTest::newRow("centres") << "actionAlignHCenter" << "actionAlignVCenter" << 132;
        QTest::newRow("right bottom") << "actionAlignRight" << "actionAlignBottom" << 66;
    }
    void alignmentValues()
    {
        QFETCH(QString, horizontal);
        QFETCH(QString, vertical);
        QFETCH(int, value);
        auto *doc = new MVCModel(w->getWorkspace(), "doc");
        show(doc);
        // Both actions are checked before slotAlign reads them.
        action(qPrintable(horizontal))->setChecked(true);
        action(qPrintable(vertical))->setChecked(true);
        w->slotAlign();
        QCOMPARE(doc->getAlign(), value);
    }

    // The create dialog's DROP switches, one per page and one beside the
    // tabs for all of them: what they leave ticked is what the script drops.
    void createDialogDropSwitches_data()
    {
        // The clicks are applied in order. "tables" alone unticks only the tables page, leaving
        // DROP DOMAIN and a partly checked switch for every page. "tables" then "all" ticks every
        // page again. Clicking "all" twice turns every page off and back on.
        QTest::addColumn<QStringList>("clicks"); // "all" or "tables", in turn
        QTest::addColumn<QStringList>("drops");
        QTest::addColumn<int>("allState"); // of the switch for every page, at the end
        const QStringList both{"DROP TABLE orders", "DROP DOMAIN money"};
        QTest::newRow("as it comes") << QStringList() << both << int(Qt::Checked);
        QTest::newRow("every page off") << QStringList{"all"} << QStringList() << int(Qt::Unchecked);
        QTest::newRow("the tables page off") << QStringList{"tables"} << QStringList{"DROP DOMAIN money"}
                                             << int(Qt::PartiallyChecked);
        QTest::newRow("every page on again") << QStringList{"tables", "all"} << both
                                             << int(Qt::Checked);
        QTest::newRow("every page off twice") << QStringList{"all", "all"} << both
                                              << int(Qt::Checked);
    }
    void createDialogDropSwitches()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, drops);
        QFETCH(int, allState);
        swtest::DiscardChanges discard;
        swtest::ScriptedPrompts prompts;
        int stateSeen = -1;
        bool found = false;
        // Runs when the create dialog comes up. It rejects the dialog, leaving found false, unless
        // both switches exist, the switch for every page is visible, and both switches have icons.
        // Otherwise it applies the clicks, notes the every-page switch's state and accepts.
        prompts.answerDialog = [&](QDialog *dialog) {
            auto *all = dialog->findChild<PMCreateDropSwitch *>(QStringLiteral("dropAllSwitch"));
            PMCreateSelect *tables = nullptr;
            // The tables page is the one whose first cell holds a table; if several match, the
            // last one wins.
            for (PMCreateSelect *page : dialog->findChildren<PMCreateSelect *>())
                if (page->cell(0, 0) && page->cell(0, 0)->getObject()->inherits("PMTableBase"))
                    tables = page;
            found = all && tables && all->isVisibleTo(dialog) && !all->icon().isNull()
                    && !tables->getDropSwitch()->icon().isNull();
            if (!found)
                return int(QDialog::Rejected);
            for (const QString &click : clicks)
                (click == QLatin1String("all") ? static_cast<QCheckBox *>(all) : tables->getDropSwitch())->click();
            stateSeen = all->checkState();
            return int(QDialog::Accepted);
        };
        WQWorkspace *ws = w->getWorkspace();
        auto *model = new DropModel(ws);
        model->setName(QStringLiteral("shop"));
        // Two tables and a domain. Only the lines for orders and money are checked; "lines" just
        // gives the tables page more than one row.
        model->getNewTable(QPoint(10, 10))->setName(QStringLiteral("orders"));
        model->getNewTable(QPoint(200, 10))->setName(QStringLiteral("lines"));
        model->getNewDomain()->setName(QStringLiteral("money"));
        show(model);
        w->slotDatabaseCreate();
        QVERIFY2(found, "the dialog has no DROP switch for every page and one for the tables page, with icons");
        QCOMPARE(stateSeen, allState);
        // Accepting the dialog must leave exactly one SQL file in the workspace, holding the
        // script.
        const MVCModelList files = ws->getModels(QString(), QString(), QStringLiteral("SQLFile"), 0);
        QCOMPARE(files.size(), size_t(1));
        auto *file = qobject_cast<SQLFile *>(files.front());
        const QString script = file->getSQL();
        QVERIFY2(script.contains("CREATE TABLE orders"), qPrintable(script));
        for (const char *drop : {"DROP TABLE orders", "DROP DOMAIN money"})
            QVERIFY2(script.contains(QLatin1String(drop)) == drops.contains(QLatin1String(drop)), qPrintable(script));
        file->setModified(false);
        model->setModified(false);
    }

    void createScriptLandsInANewSQLFile_data()
    {
        QTest::addColumn<bool>("inProject");
        QTest::addColumn<QString>("script");
        QTest::newRow("project") << true << "CREATE TABLE t (id INTEGER);";
        QTest::newRow("workspace") << false << "CREATE TABLE w (id INTEGER);";
        QTest::newRow("cancelled") << true << "";
    }
    void createScriptLandsInANewSQLFile()
    {
        QFETCH(bool, inProject);
        QFETCH(QString, script);
        swtest::DiscardChanges discard;
        WQWorkspace *ws = w->getWorkspace();
        // The model goes into a new project or straight into the workspace, and the resulting file
        // is looked up in that same container.
        MVCContainer *container = inProject ? static_cast<MVCContainer *>(ws->openProject(QString())) : ws;
        auto *model = new ScriptModel(container);
        model->setSqlDialect(QStringLiteral("PG/SQL"));
        model->script = script;
        show(model);
        w->slotDatabaseCreate();
        const MVCModelList files = container->getModels(QString(), QString(), QStringLiteral("SQLFile"), 0);
        // An empty script is treated as a cancelled dialog: no file is made and nothing is listed.
        if (script.isEmpty()) {
            QCOMPARE(files.size(), size_t(0));
            QCOMPARE(general()->getCount(), 0);
            return;
        }
        QCOMPARE(files.size(), size_t(1));
        auto *file = qobject_cast<SQLFile *>(files.front());
        // The file holds the script with the model's dialect as its highlight. It is modified and
        // unnamed, has its editor open, and has an SQL connection only inside a project.
        QCOMPARE(file->getSQL(), script);
        QCOMPARE(file->getHighlight(), QStringLiteral("PG/SQL"));
        QVERIFY(file->getModified());
        QVERIFY(file->getFileName().isEmpty());
        QVERIFY(file->getSQLFileEditor());
        QCOMPARE(file->getSQLConnection() != nullptr, inProject);
        file->setModified(false);
    }

    void findDialogSearchesItsScope_data()
    {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<bool>("fromWorkspace");
        QTest::newRow("workspace") << "Workspace" << true;
        QTest::newRow("editor") << "Editor" << false;
    }
    void findDialogSearchesItsScope()
    {
        QFETCH(QString, scope);
        QFETCH(bool, fromWorkspace);
        auto *doc = new FindProbe(w->getWorkspace(), "needle doc");
        show(doc);
        WQFind *dialog = w->getFindDialog();
        QStringList offered;
        // The zero timer fires once control returns to the event loop. The test relies on that
        // happening while slotFind has the dialog open: the callback records the scopes, picks one
        // and searches for "needle".
        QTimer::singleShot(0, dialog, [&] {
            QComboBox *scopes = dialog->getExtension()->comboScope;
            for (int i = 0; i < scopes->count(); ++i)
                offered << scopes->itemText(i);
            scopes->setCurrentText(scope);
            dialog->getFindCombo()->setEditText(QStringLiteral("needle"));
            dialog->slotFind();
        });
        w->slotFind();
        // The three scopes are offered in this order, the search closes the dialog, and exactly
        // one search ran.
        QCOMPARE(offered, (QStringList{"Workspace", "Project", "Editor"}));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(doc->starts.size(), 1);
        // The Workspace scope starts the search at the workspace, and the Editor scope at the
        // current document.
        QCOMPARE(doc->starts.first() == w->getWorkspace(), fromWorkspace);
        QCOMPARE(doc->starts.first() == doc, !fromWorkspace);
    }
};

QTEST_MAIN(tst_SQLCommands)
#include "tst_sqlcommands.moc"
