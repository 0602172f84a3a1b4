// A user's reverse engineering and data import in the main window: a
// project on the SQLite data source, a model of the program's ODBC plug-in
// in its editor, Database > Reverse Engineer with a few tables chosen in the
// selection dialog, then Database > Import copying a table's rows from one
// project's data source to another's. The tables are the test's own (named
// after its process) and are dropped at the end.
#include <QAction>
#include <algorithm>
#include <QComboBox>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "DocTestKit.h"
#include "EditorKit.h"
#include "ModelRegistry.h"
#include "NativeFirebird.h"
#include "PLWListBoxOutput.h"
#include "PMColumn.h"
#include "PMImportDialog.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMNameSelect.h"
#include "PMReference.h"
#include "PMReverseThreads.h"
#include "PMTableBase.h"
#include "QTConnection.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "TextEditor.h"
#include "Schemawright.h"
#include "ServerScript.h"
#include "TestDataSources.h"
#include "WQOutput.h"
#include "WQProject.h"
#include "WQWorkspace.h"

using swtest::Source;
// Lets addColumn and QFETCH carry swtest::Source values in the data-driven rows.
Q_DECLARE_METATYPE(swtest::Source)

namespace {

// Runs the statements in the project's transaction (the window's
// connections work in one) and commits them, as the Commit command does.
bool reverseImportExec(WQProject *project, const QStringList &statements, QString *why)
{
    QTConnection *connection = project->getConnection();
    const QSqlDatabase db = connection->getSqlDatabase(true, QString());
    for (const QString &statement : statements) {
        QSqlQuery q(db);
        // On failure, why gets the server's message plus the failing statement. The transaction is
        // rolled back and reopened so the connection stays in a transaction for the next call.
        if (!q.exec(statement)) {
            *why = q.lastError().text() + QStringLiteral(": ") + statement;
            connection->rollback();
            connection->transaction();
            return false;
        }
    }
    // A new transaction is begun whether or not the commit succeeded, the same as on the rollback
    // path.
    const bool committed = connection->commit();
    connection->transaction();
    if (!committed)
        *why = QStringLiteral("not committed");
    return committed;
}

// Collects every line of an output page in order, for comparisons and for failure messages.
QStringList reverseImportLines(const PLWListBoxOutput *page)
{
    QStringList out;
    for (int i = 0; i < page->getCount(); ++i)
        out << page->getText(i);
    return out;
}

// Sorted, so comparisons do not depend on the order in which getModels returns children.
QStringList reverseImportNames(const MVCModelList &models)
{
    QStringList out;
    for (MVCModel *m : models)
        out << m->getName();
    out.sort();
    return out;
}

} // namespace

class tst_ReverseImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void reverseEngineerInTheWindow_data();
    void reverseEngineerInTheWindow();
    void importBetweenProjects();
    void importFromAnotherDatabase();
    void firebirdRoundTripInTheWindow();

private:
    // A new project of the window on a data source, connected.
    WQProject *openProject(const QString &name, Source source = Source::SQLite);
    // A model of the plug-in (its factory name) in the project, its editor
    // current.
    PMModel *openModel(WQProject *project, const QString &factory = QStringLiteral("ODBC"));
    // Finds a window command by its object name; null if no such action exists.
    QAction *command(const char *name) const { return w->findChild<QAction *>(QLatin1String(name)); }
    // With pid 4321, table("line") gives "rwin4321_line", so separate runs on one server use
    // different tables.
    QString table(const char *name) const { return prefix + QLatin1String(name); }

    // Created and shown by init for each test function, and deleted by cleanup.
    Schemawright *w = nullptr;
    QString prefix;
};

void tst_ReverseImport::initTestCase()
{
    // QSettings stores values under these names, and init and cleanup clear those settings around
    // each test.
    QCoreApplication::setOrganizationName(QStringLiteral("SchemawrightTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_reverseimport"));
    swtest::isolateSettings();
    swtest::keepOdbcDriversLoaded();
    editorkit::keepQtMessagesInTest();
    // Plug-ins are loaded once for the whole run. The test case stops with the factory name as its
    // message if ODBC, PostgreSQL or MySQL is not listed.
    loadDatabasePlugins(nullptr);
    for (const char *factory : {"ODBC", "PostgreSQL", "MySQL"})
        QVERIFY2(listDatabaseModelNames(nullptr).contains(QLatin1String(factory)), factory);
    // The process id in the prefix keeps this run's tables apart from those of another run on the
    // same server.
    prefix = QStringLiteral("rwin%1_").arg(QCoreApplication::applicationPid());
    // No pauses between the objects of a run.
    PMReversePacing::setCurrent(PMReversePacing::none());
}

void tst_ReverseImport::init()
{
    swtest::failOnConnectWarnings();
    // Each test starts with empty settings and a fresh main window.
    QSettings().clear();
    w = new Schemawright(nullptr);
    w->show();
}

void tst_ReverseImport::cleanup()
{
    // The window, and the projects and models it owns, is deleted while discard is in scope.
    swtest::DiscardChanges discard;
    delete w;
    w = nullptr;
    QSettings().clear();
}

WQProject *tst_ReverseImport::openProject(const QString &name, Source source)
{
    // An empty path opens a new, unsaved project in the window's workspace.
    WQProject *project = w->getWorkspace()->openProject(QString());
    if (!project)
        return nullptr;
    project->setName(name);
    project->setDSN(swtest::dsn(source));
    project->setUID(swtest::user(source));
    project->setPWD(swtest::password(source));
    project->slotConnect(nullptr);
    // Null if the project has no connection or did not connect, so a caller's QVERIFY stops there.
    return project->getConnection() && project->getConnection()->getIsConnected() ? project : nullptr;
}

PMModel *tst_ReverseImport::openModel(WQProject *project, const QString &factory)
{
    // qobject_cast gives null if the created model is not a PMModel. A false result from
    // slotOpenEditor also gives null.
    auto *model = qobject_cast<PMModel *>(project->createPhysicalModel(factory, QString()));
    if (!model || !model->slotOpenEditor())
        return nullptr;
    return model;
}

void tst_ReverseImport::reverseEngineerInTheWindow_data()
{
    // The data source, the plug-in whose model reads it, and the name the
    // reference gets (empty: the server's own constraint name, not checked).
    QTest::addColumn<Source>("source");
    QTest::addColumn<QString>("factory");
    QTest::addColumn<QString>("referenceName");
    // Only the SQLite row checks the reference name, e.g. "rwin4321_line_ord_fk" for pid 4321.
    QTest::newRow("SQLite, ODBC model") << Source::SQLite << "ODBC" << table("line") + QStringLiteral("_ord_fk");
    QTest::newRow("PostgreSQL model") << Source::PostgreSQL << "PostgreSQL" << QString();
    QTest::newRow("MySQL model on MariaDB") << Source::MariaDB << "MySQL" << QString();
}

// Two tables of three chosen: the model then has exactly those two, their
// columns, primary keys and the one reference between them; the Reverse
// page names each table and the counts; the command is off during the run.
void tst_ReverseImport::reverseEngineerInTheWindow()
{
    QFETCH(Source, source);
    QFETCH(QString, factory);
    QFETCH(QString, referenceName);
    SWTEST_REQUIRE_SOURCE(source);
    WQProject *project = openProject(QStringLiteral("shop"), source);
    QVERIFY(project);
    QString why;
    // The drops run first, so tables left by an interrupted run do not make CREATE fail. The same
    // list removes the tables at the end.
    const QStringList drops{
        QStringLiteral("DROP TABLE IF EXISTS %1").arg(table("line")),
        QStringLiteral("DROP TABLE IF EXISTS %1").arg(table("orders")),
        QStringLiteral("DROP TABLE IF EXISTS %1").arg(table("stock")),
    };
    QVERIFY2(reverseImportExec(project, drops, &why), qPrintable(why));
    // line's key (ord, pos) and its foreign key to orders give the one reference expected. stock
    // is created only to be offered and not chosen.
    QVERIFY2(reverseImportExec(
                 project,
                 {QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL PRIMARY KEY, placed VARCHAR(20))").arg(table("orders")),
                  QStringLiteral("CREATE TABLE %1 (ord INTEGER NOT NULL, pos INTEGER NOT NULL, item VARCHAR(40),"
                                 " PRIMARY KEY (ord, pos), FOREIGN KEY (ord) REFERENCES %2 (id))")
                      .arg(table("line"), table("orders")),
                  QStringLiteral("CREATE TABLE %1 (item VARCHAR(40))").arg(table("stock"))},
                 &why),
             qPrintable(why));

    PMModel *model = openModel(project, factory);
    QVERIFY(model);
    QAction *reverse = command("actionDatabaseReverse");
    QVERIFY(reverse);
    // QTRY_VERIFY processes events until the command becomes enabled after the model's editor is
    // opened.
    QTRY_VERIFY(reverse->isEnabled());

    swtest::ScriptedPrompts prompts;
    QStringList offered;
    // Records every offered table with the run's prefix. It picks items by their list text t,
    // which may carry a schema, because setSelected takes the list's own items.
    prompts.answerDialog = [&](QDialog *dialog) {
        auto *tables = dialog->findChild<PMNameSelect *>(QStringLiteral("Tables"));
        if (!tables)
            return int(QDialog::Rejected);
        QStringList pick;
        for (const QString &t : tables->getItems()) {
            // The bare name from getCatalogName is compared, so a schema in the item does not
            // affect matching.
            const QString name = model->getCatalogName(t).name;
            if (name.startsWith(prefix))
                offered << name;
            if (name == table("orders") || name == table("line"))
                pick << t;
        }
        // The connection's own schema comes ticked: only the two are wanted.
        tables->slotSelectNone();
        tables->setSelected(pick);
        return int(QDialog::Accepted);
    };
    // The run goes on after trigger returns, so the next checks can see it running with the
    // command disabled.
    reverse->trigger();
    offered.sort();
    QCOMPARE(offered, QStringList({table("line"), table("orders"), table("stock")}));
    QVERIFY(model->getReverseRunning());
    QVERIFY(!reverse->isEnabled());
    // Waits up to 30 s for the reverse run to end; the command must then be enabled again.
    QTRY_VERIFY_WITH_TIMEOUT(!model->getReverseRunning(), 30000);
    QVERIFY(reverse->isEnabled());
    // Any prompt that no scripted answer handled is listed in the failure message.
    QVERIFY2(prompts.unanswered.isEmpty(), qPrintable(prompts.unanswered.join('\n')));

    // Dialect models name a table with its schema.
    const MVCModelList tables = model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1);
    QStringList tableNames;
    PMTableBase *line = nullptr;
    for (MVCModel *m : tables) {
        // section(-1) keeps the text after the last dot: "public.rwin4321_line" gives
        // "rwin4321_line", and a name without a dot is unchanged.
        const QString bare = m->getName().section(QLatin1Char('.'), -1);
        tableNames << bare;
        if (bare == table("line"))
            line = qobject_cast<PMTableBase *>(m);
    }
    tableNames.sort();
    QCOMPARE(tableNames, QStringList({table("line"), table("orders")}));
    QVERIFY(line);
    QCOMPARE(reverseImportNames(line->getModels(QString(), QString(), QStringLiteral("PMColumn"), -1)),
             QStringList({"item", "ord", "pos"}));
    const MVCModelList references = model->getModels(QString(), QString(), QStringLiteral("PMReference"), -1);
    QCOMPARE(references.size(), size_t(1));
    auto *reference = static_cast<PMReference *>(references.front());
    // The reference must run from line (child) to orders (parent), matching the FOREIGN KEY
    // created above.
    QCOMPARE(reference->getChildTableObject(), line);
    QCOMPARE(reference->getParentTableObject()->getName().section(QLatin1Char('.'), -1), table("orders"));
    if (!referenceName.isEmpty())
        QCOMPARE(reference->getName(), referenceName);
    // Sums the primary and foreign flags over line's keys; exactly one of each is expected.
    int primary = 0, foreign = 0;
    for (MVCModel *m : line->getModels(QString(), QString(), QStringLiteral("PMKey"), -1)) {
        primary += static_cast<PMKey *>(m)->getPrimary();
        foreign += static_cast<PMKey *>(m)->getForeign();
    }
    QCOMPARE(primary, 1);
    QCOMPARE(foreign, 1);

    auto *output = w->findChild<WQOutput *>();
    QVERIFY(output);
    // Reverse engineering brings the Reverse page of the output window to the front.
    QCOMPARE(output->tabWidget->currentWidget(), static_cast<QWidget *>(output->pageReverse));
    const QStringList lines = reverseImportLines(output->pageReverse);
    // A table's line may carry its schema.
    auto shown = [&lines](const QString &text) {
        return std::any_of(lines.begin(), lines.end(), [&text](const QString &line) {
            // An exact match or one ending in "." plus the text, so "public.rwin4321_orders"
            // matches "rwin4321_orders".
            return line == text || line.endsWith(QLatin1Char('.') + text);
        });
    };
    QStringList expected{table("orders"), table("line"), QStringLiteral("2 tables loaded")};
    // The MySQL model's foreign-key reader writes no closing line.
    if (factory != QLatin1String("MySQL"))
        expected << QStringLiteral("Processed 2 tables for references");
    for (const QString &text : expected)
        QVERIFY2(shown(text), qPrintable(lines.join('\n')));
    // stock was offered but not chosen, so no line may name it.
    QVERIFY2(!shown(table("stock")), qPrintable(lines.join('\n')));

    // Drops the test's tables and ends the connection once every check has passed.
    QVERIFY2(reverseImportExec(project, drops, &why), qPrintable(why));
    project->slotDisconnect();
}

// A Firebird project (the native source), Database > Reverse Engineer into
// a Firebird model with two of three tables chosen, the model's script run
// from an SQL file of a second project on an empty database: that database
// then has the two tables with their key and reference.
void tst_ReverseImport::firebirdRoundTripInTheWindow()
{
    SWTEST_REQUIRE_FIREBIRD();
    QString why;
    // A non-native result means the database was not created, and why says why.
    const QTNativeSource source = swtest::firebird::newDatabase(QStringLiteral("window"), &why);
    QVERIFY2(source.isNative(), qPrintable(why));
    // The script sets up the source database directly. The constraint names and ON DELETE CASCADE
    // are checked later, after the round trip.
    QVERIFY2(swtest::firebird::isql(
                 QStringLiteral("CREATE TABLE ORDERS (ID INTEGER NOT NULL PRIMARY KEY, PLACED VARCHAR(20));\n"
                                "CREATE TABLE LINE (ORD INTEGER NOT NULL, POS INTEGER NOT NULL, ITEM VARCHAR(40),\n"
                                "  CONSTRAINT PK_LINE PRIMARY KEY (ORD, POS),\n"
                                "  CONSTRAINT FK_LINE FOREIGN KEY (ORD) REFERENCES ORDERS (ID) ON DELETE CASCADE);\n"
                                "CREATE TABLE STOCK (ITEM VARCHAR(40));\nCOMMIT;\n"),
                 source.name(), &why),
             qPrintable(why));
    // Like openProject, but it uses a native Firebird source and Firebird credentials in place of
    // a DSN.
    auto open = [this](const QString &name, const QTNativeSource &s) -> WQProject * {
        WQProject *project = w->getWorkspace()->openProject(QString());
        if (!project)
            return nullptr;
        project->setName(name);
        project->setNativeSource(s);
        project->setUID(swtest::firebird::user());
        project->setPWD(swtest::firebird::password());
        project->slotConnect(nullptr);
        return project->getConnection()->getIsConnected() ? project : nullptr;
    };
    WQProject *project = open(QStringLiteral("shop"), source);
    QVERIFY(project);
    PMModel *model = openModel(project, QStringLiteral("Firebird"));
    QVERIFY(model);
    QAction *reverse = command("actionDatabaseReverse");
    QTRY_VERIFY(reverse->isEnabled());
    swtest::ScriptedPrompts prompts;
    prompts.answerDialog = [&](QDialog *dialog) {
        auto *tables = dialog->findChild<PMNameSelect *>(QStringLiteral("Tables"));
        if (!tables)
            return int(QDialog::Rejected);
        tables->slotSelectNone();
        // The model lists Firebird tables with their owner, so the two wanted are named
        // "SYSDBA.ORDERS" and "SYSDBA.LINE". All other selectors in the dialog are cleared, so
        // only these tables are read.
        tables->setSelected({QStringLiteral("SYSDBA.ORDERS"), QStringLiteral("SYSDBA.LINE")});
        for (PMNameSelect *other : dialog->findChildren<PMNameSelect *>())
            if (other != tables)
                other->slotSelectNone();
        return int(QDialog::Accepted);
    };
    reverse->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!model->getReverseRunning(), 30000);
    QVERIFY2(prompts.unanswered.isEmpty(), qPrintable(prompts.unanswered.join('\n')));
    // Only the two chosen tables, with their owner, end up in the model.
    QCOMPARE(reverseImportNames(model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1)),
             QStringList({"SYSDBA.LINE", "SYSDBA.ORDERS"}));
    QCOMPARE(model->getModels(QString(), QString(), QStringLiteral("PMReference"), -1).size(), size_t(1));
    // The create-script dialog as it comes.
    prompts.answerDialog = [](QDialog *) { return int(QDialog::Accepted); };
    // getSQL opens the create-script dialog, which the answer just set accepts unchanged.
    const QString script = model->getSQL();
    // right(1500) puts the end of a long script into the failure message.
    QVERIFY2(script.contains(QStringLiteral("ON DELETE CASCADE")), qPrintable(script.right(1500)));

    const QTNativeSource empty = swtest::firebird::newDatabase(QStringLiteral("window-target"), &why);
    QVERIFY2(empty.isNative(), qPrintable(why));
    WQProject *target = open(QStringLiteral("copy"), empty);
    QVERIFY(target);
    // The script runs from an SQL file in the second project, whose database is still empty.
    auto *file = qobject_cast<SQLFile *>(target->slotOpenSQLFile(QString()));
    QVERIFY(file && file->slotOpenEditor());
    SQLFileEditor *editor = file->getSQLFileEditor();
    // The spy is connected before execution, so the check below works whether the signal came
    // during slotExecute or comes later.
    QSignalSpy finished(editor, &SQLFileEditor::signalFinishedQuery);
    editor->getTextEditor()->setPlainText(script);
    editor->slotExecute();
    QVERIFY(!finished.isEmpty() || finished.wait(30000));
    // Fails unless the signal's second argument is 0, printing its first argument with the script.
    QVERIFY2(finished.first().at(1).toInt() == 0, qPrintable(finished.first().at(0).toString() + '\n' + script));
    // Commits the executed script before the catalogue is read back.
    QVERIFY(editor->commit());
    QSqlQuery q(target->getConnection()->getSqlDatabase(true, QString()));
    // Each row reads "RELATION TYPE NAME". Sorting puts LINE's FOREIGN KEY before its PRIMARY KEY,
    // and then ORDERS.
    QVERIFY(q.exec(QStringLiteral("SELECT TRIM(c.RDB$RELATION_NAME) || ' ' || TRIM(c.RDB$CONSTRAINT_TYPE) || ' '"
                                  " || TRIM(c.RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS c"
                                  " WHERE c.RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'FOREIGN KEY')"
                                  " ORDER BY 1")));
    QStringList constraints;
    while (q.next())
        constraints << q.value(0).toString();
    QCOMPARE(constraints.size(), 3);
    QCOMPARE(constraints.at(0), QStringLiteral("LINE FOREIGN KEY FK_LINE"));
    QCOMPARE(constraints.at(1), QStringLiteral("LINE PRIMARY KEY PK_LINE"));
    // ORDERS's primary key was created without a name, so only the part before the server-chosen
    // name is checked.
    QVERIFY2(constraints.at(2).startsWith(QStringLiteral("ORDERS PRIMARY KEY ")), qPrintable(constraints.at(2)));
    project->slotDisconnect();
    target->slotDisconnect();
}

// Import copies the rows of a table of one project's data source (SQLite)
// into a table of another project's (PostgreSQL), both projects named
// alike (the dialog keeps them by their entries); the Import page shows
// the pair first.
void tst_ReverseImport::importBetweenProjects()
{
    SWTEST_REQUIRE_SOURCE(Source::SQLite);
    SWTEST_REQUIRE_SOURCE(Source::PostgreSQL);
    // own gives a private schema named by own.name(); the target table dst is created in it.
    swtest::PrivateDatabase own(Source::PostgreSQL, QStringLiteral("winimp"));
    QVERIFY2(own.isOpen(), qPrintable(own.error()));
    QString why;
    QVERIFY2(own.run(QStringLiteral("CREATE TABLE dst (id INTEGER, name VARCHAR(20))"), &why), qPrintable(why));
    WQProject *from = openProject(QStringLiteral("data"));
    // Both projects have the same name, so the import dialog shows two "data" entries next to each
    // other.
    WQProject *to = openProject(QStringLiteral("data"), Source::PostgreSQL);
    // The target's connection ends (its transaction with it) before the
    // private schema is dropped, also when a check fails.
    struct EndFirst {
        // Null if openProject failed, in which case nothing is disconnected. Locals end in reverse
        // order, so this runs before own is destroyed.
        WQProject *project;
        ~EndFirst()
        {
            if (project)
                project->slotDisconnect();
        }
    } endFirst{to};
    QVERIFY(from && to);
    const QStringList drops{QStringLiteral("DROP TABLE IF EXISTS %1").arg(table("src"))};
    QVERIFY2(reverseImportExec(from, drops, &why), qPrintable(why));
    QStringList make{QStringLiteral("CREATE TABLE %1 (id INTEGER, name VARCHAR(20))").arg(table("src"))};
    // Five rows, "row 1" to "row 5"; each %2 is replaced by the same i.
    for (int i = 1; i <= 5; ++i)
        make << QStringLiteral("INSERT INTO %1 VALUES (%2, 'row %2')").arg(table("src")).arg(i);
    QVERIFY2(reverseImportExec(from, make, &why), qPrintable(why));

    PMModel *model = openModel(from);
    QVERIFY(model);
    QAction *import = command("actionImport");
    QVERIFY(import);
    QTRY_VERIFY(import->isEnabled());

    swtest::ScriptedPrompts prompts;
    prompts.answerDialog = [&](QDialog *d) {
        auto *dialog = qobject_cast<PMImportDialog *>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        // findText returns the first "data" entry. The target is taken to be the next entry, which
        // must also read "data", or the dialog is rejected.
        const int source = dialog->getSourceCombo()->findText(QStringLiteral("data"));
        if (source < 0 || dialog->getSourceCombo()->itemText(source + 1) != QLatin1String("data"))
            return int(QDialog::Rejected);
        dialog->getSourceCombo()->setCurrentIndex(source);
        // QComboBox emits activated only on user interaction, not on setCurrentIndex, so it is
        // emitted here to make the dialog refill its table list.
        emit dialog->getSourceCombo()->activated(source);
        dialog->getTargetCombo()->setCurrentIndex(source + 1);
        emit dialog->getTargetCombo()->activated(source + 1);
        QStringList sources, targets;
        for (const QString &n : dialog->getSourceList()->getItems())
            if (model->getCatalogName(n).name == table("src"))
                sources << n;
        for (const QString &n : dialog->getTargetList()->getItems()) {
            const PMCatalogName name = model->getCatalogName(n);
            // The target is matched by schema as well as name, because other schemas may also hold
            // a table called dst.
            if (name.name == QLatin1String("dst") && name.schema == own.name())
                targets << n;
        }
        if (sources.size() != 1 || targets.size() != 1)
            return int(QDialog::Rejected);
        dialog->getSourceList()->setSelected(sources);
        dialog->getTargetList()->setSelected(targets);
        // Sets the dialog's commit point to 2, fewer than the five rows copied.
        dialog->getCommitPointBox()->setValue(2);
        return int(QDialog::Accepted);
    };
    import->trigger();
    // Exactly one prompt must have been asked, and it must be the import dialog.
    QVERIFY2(prompts.asked.size() == 1 && prompts.asked.first().startsWith(QLatin1String("dialog: ")),
             qPrintable(prompts.asked.join('\n')));

    auto *output = w->findChild<WQOutput *>();
    QVERIFY(output);
    QCOMPARE(output->tabWidget->currentWidget(), static_cast<QWidget *>(output->pageImport));
    const QStringList lines = reverseImportLines(output->pageImport);
    QVERIFY2(!lines.isEmpty(), "the dialog was not accepted");
    // The first line names the source table bare and the target with its schema.
    QCOMPARE(lines.first(), table("src") + QStringLiteral(" -> ") + own.name() + QStringLiteral(".dst"));
    for (int i = 0; i < output->pageImport->getCount(); ++i)
        QVERIFY2(output->pageImport->getCategory(i) != QLatin1String("ERROR"), qPrintable(lines.join('\n')));
    // The target's password must not appear in any line; the check passes trivially when no
    // password is set.
    for (const QString &l : lines)
        QVERIFY2(swtest::password(Source::PostgreSQL).isEmpty() || !l.contains(swtest::password(Source::PostgreSQL)),
                 qPrintable(l));

    QSqlQuery count(own.database());
    // MIN and MAX compare text, so with rows "row 1" to "row 5" they must be exactly those two
    // ends.
    QVERIFY(count.exec(QStringLiteral("SELECT COUNT(*), MIN(name), MAX(name) FROM %1.dst").arg(own.name())));
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), 5);
    QCOMPARE(count.value(1).toString(), QStringLiteral("row 1"));
    QCOMPARE(count.value(2).toString(), QStringLiteral("row 5"));
    // Releases the result set before own and its schema are cleaned up at the end of the scope.
    count.finish();

    // Removes the source table from the SQLite side and ends that connection.
    QVERIFY2(reverseImportExec(from, drops, &why), qPrintable(why));
    from->slotDisconnect();
}

// A source whose database is not the current model's (SQLite while a
// PostgreSQL model is current, the source project without a model of its
// own) still lists its tables, and the dialog reports no problem; projects
// without a name are listed by their data source.
void tst_ReverseImport::importFromAnotherDatabase()
{
    SWTEST_REQUIRE_SOURCE(Source::SQLite);
    SWTEST_REQUIRE_SOURCE(Source::PostgreSQL);
    // Both projects are left unnamed, so the window and the dialog must show them by their DSN.
    WQProject *from = openProject(QString());
    WQProject *to = openProject(QString(), Source::PostgreSQL);
    struct EndFirst {
        WQProject *project;
        ~EndFirst()
        {
            if (project)
                project->slotDisconnect();
        }
    } endFirst{to};
    QVERIFY(from && to);
    QCOMPARE(from->getListViewItemText(), swtest::dsn(Source::SQLite));
    // The tree item of the project shows the same DSN text as getListViewItemText.
    QCOMPARE(from->MVCModel::getListViewItem()->text(0), swtest::dsn(Source::SQLite));
    QString why;
    const QStringList drops{QStringLiteral("DROP TABLE IF EXISTS %1").arg(table("other"))};
    QVERIFY2(reverseImportExec(from, drops, &why), qPrintable(why));
    QVERIFY2(reverseImportExec(from, {QStringLiteral("CREATE TABLE %1 (id INTEGER)").arg(table("other"))}, &why),
             qPrintable(why));
    PMModel *model = openModel(to, QStringLiteral("PostgreSQL"));
    QVERIFY(model);
    QAction *import = command("actionImport");
    QVERIFY(import);
    QTRY_VERIFY(import->isEnabled());

    swtest::ScriptedPrompts prompts;
    QStringList entries, sources;
    // "not asked" stays only if the dialog never ran, so an unasked dialog fails the empty-problem
    // check below.
    QString problem = QStringLiteral("not asked");
    prompts.answerDialog = [&](QDialog *d) {
        auto *dialog = qobject_cast<PMImportDialog *>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        for (int i = 0; i < dialog->getSourceCombo()->count(); ++i)
            entries << dialog->getSourceCombo()->itemText(i);
        // The SQLite source is found by its DSN text, since the project has no name.
        const int at = dialog->getSourceCombo()->findText(swtest::dsn(Source::SQLite));
        if (at < 0)
            return int(QDialog::Rejected);
        dialog->getSourceCombo()->setCurrentIndex(at);
        emit dialog->getSourceCombo()->activated(at);
        sources = dialog->getSourceList()->getItems();
        problem = dialog->getProblem();
        // The dialog is rejected so nothing is imported; only its entries, source tables and
        // problem text are checked.
        return int(QDialog::Rejected);
    };
    import->trigger();
    QVERIFY2(entries.contains(swtest::dsn(Source::SQLite)) && entries.contains(swtest::dsn(Source::PostgreSQL)),
             qPrintable(entries.join('|')));
    // No entry may fall back to "Untitled"; unnamed projects appear only by their DSN.
    QVERIFY2(!entries.contains(QStringLiteral("Untitled")), qPrintable(entries.join('|')));
    QVERIFY2(std::any_of(sources.cbegin(), sources.cend(),
                         [&](const QString &n) { return model->getCatalogName(n).name == table("other"); }),
             qPrintable(sources.join('|')));
    // An empty problem means the dialog found nothing wrong with a source from another database.
    QCOMPARE(problem, QString());
    // Drops the test table and ends the SQLite connection; endFirst then ends the PostgreSQL one.
    QVERIFY2(reverseImportExec(from, drops, &why), qPrintable(why));
    from->slotDisconnect();
}

QTEST_MAIN(tst_ReverseImport)
#include "tst_reverseimport.moc"
