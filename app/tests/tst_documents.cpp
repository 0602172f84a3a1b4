// The main window's document commands: open by extension, save, save as,
// close, close all, exit, the models made from one another and the
// recent-file entries of the File menu.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBox>
#include <QtTest>

#include "DocTestKit.h"
#include "LMAttribute.h"
#include "LMEntityNormal.h"
#include "LMModel.h"
#include "LMModelEditor.h"
#include "PMColumn.h"
#include "EditorKit.h"
#include "SQLFile.h"
#include "Logger.h"
#include "ModelRegistry.h"
#include "PLWListBoxOutput.h"
#include "PLWPropEditor.h"
#include "PMTableNormal.h"
#include "RecordingLogger.h"
#include "TabWidget.h"
#include "WQOutput.h"
#include "WQProject.h"
#include "WQWorkspace.h"
#include "WQWorkspaceNew.h"
#include "vexa.h"

namespace ek = editorkit;

namespace {

// One ScriptedPrompts for the whole process, built on first use. init() and cleanup() reset its
// default answer, and init() clears its record of asked prompts, while answers queued by one test
// and not used stay queued.
swtest::ScriptedPrompts &prompts()
{
    static swtest::ScriptedPrompts scripted;
    return scripted;
}

vexa::ComponentTrader *trader()
{
    // dynamic_cast yields null if the trader instance is no ComponentTrader.
    return dynamic_cast<vexa::ComponentTrader *>(vexa::ComponentTrader::traderRef().instance());
}

// Every family of the file types but "Interbase", which no plug-in offers.
const char *const families[] = {"ODBC", "SQL92", "MySQL", "Firebird", "PostgreSQL",
                                "DB2",  "MS SQL", "Gupta SQLBase", "Oracle"};

// A failed open fails the test from inside this helper, which then returns without writing. An
// existing file is truncated first.
void writeFile(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList generalTexts(Schemawright *w)
{
    QStringList texts;
    // The rows of the General output page, in display order.
    PLWListBoxOutput *general = w->getOutput()->pageGeneral;
    for (int i = 0; i < general->getCount(); ++i)
        texts << general->getText(i);
    return texts;
}

// The recent-file entries: the File menu's entries after its last separator.
QStringList recentEntries(Schemawright *w)
{
    // The last menu titled "&File" wins; without one the list is empty.
    QMenu *file = nullptr;
    for (QMenu *m : w->findChildren<QMenu *>())
        if (m->title() == QLatin1String("&File"))
            file = m;
    QStringList texts;
    if (!file)
        return texts;
    const QList<QAction *> actions = file->actions();
    // Index of the last separator; with none it stays -1 and every action of the menu is returned.
    int last = -1;
    for (int i = 0; i < actions.size(); ++i)
        if (actions[i]->isSeparator())
            last = i;
    for (int i = last + 1; i < actions.size(); ++i)
        texts << actions[i]->text();
    return texts;
}

// Counts back from the end of the File menu by the number of recent files, so k is zero-based
// among the recent entries. With ten actions and three recent files, k = 2 gives action 9. value()
// gives null for an index out of range.
QAction *recentEntry(Schemawright *w, int k)
{
    for (QMenu *m : w->findChildren<QMenu *>())
        if (m->title() == QLatin1String("&File"))
            return m->actions().value(m->actions().size() - w->getRecentFiles().size() + k);
    return nullptr;
}

} // namespace

class tst_Documents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void openByExtension_data();
    void openByExtension();
    void openUnreadable();
    void openCommandOfTheWorkspace();
    void saveAndSaveAs();
    void closeCurrent();
    void closeAllStopsAtRefusal();
    void recentFiles();
    void recentFileTexts_data();
    void recentFileTexts();
    void recentEntryOpens();
    void openFileOnce();
    void createPhysicalModel();
    void createPhysicalModelRefused();
    void createLogicalModelRefused();
    void createLogicalModelAndBack();
    void validationEndsWithASummary();
    void rowsToolsAndPanelFollowDocuments();
    void newProjectIsNamed();
    // Last: a granted exit ends every later event loop of this process.
    void exitAsksForEachDocument();
    // QtTest runs private slots in declaration order, so the three exit tests run after all the
    // others even though some others are defined further down.
    void exitNamesEachDocument();
    void exitOffersTheWorkspace();

private:
    // A readable model file of the test grammar.
    QString modelFile(const QString &name);
    // Creates a PostgreSQL model under the workspace itself and opens its editor. An empty name
    // gives a new, unnamed model. The cast assumes the registered factory makes ShopModels; a null
    // result stays null.
    ek::ShopModel *openModel(const QString &fileName = QString());

    // One folder for all tests, kept until the run ends, so files that one test writes are still
    // there in later tests.
    QTemporaryDir dir;
    QList<ek::ShopFactory *> factories;
    // Built in init() and deleted in cleanup(), so each test starts with a fresh window.
    Schemawright *w = nullptr;
    // Points at the logger that init() puts in place of the window's own, so tests can read back
    // warnings line by line.
    RecordingLogger *log = nullptr;
};

void tst_Documents::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("SchemawrightTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_documents"));
    swtest::isolateSettings();
    ek::keepQtMessagesInTest();
    for (const char *family : families) {
        // One factory per family under the database plug-in path, so each model extension except
        // ".ibm" has a plug-in. The factories are kept so cleanupTestCase() can unregister and
        // delete them.
        factories << new ek::ShopFactory(QLatin1String(family));
        QVERIFY(trader()->registerService(DatabasePluginPath, factories.last()));
    }
}

void tst_Documents::cleanupTestCase()
{
    // Unregistered before being deleted, so the trader never holds a pointer to a deleted factory.
    for (ek::ShopFactory *f : std::as_const(factories))
        trader()->unregisterService(DatabasePluginPath, f);
    qDeleteAll(factories);
}

void tst_Documents::init()
{
    swtest::failOnConnectWarnings();
    // Clearing the settings starts every test with an empty recent-file list.
    QSettings().clear();
    prompts().setQuestionAnswer(QMessageBox::Discard);
    prompts().asked.clear();
    w = new Schemawright(nullptr);
    // The window's logger is deleted before the recording logger takes its place.
    delete w->logger;
    w->logger = log = new RecordingLogger(QStringLiteral("Schemawright"));
}

void tst_Documents::cleanup()
{
    // A test may have changed the default answer; Discard is restored before the window is
    // deleted, so any question asked while it goes gets that answer.
    prompts().setQuestionAnswer(QMessageBox::Discard);
    delete w;
    w = nullptr;
    QSettings().clear();
}

QString tst_Documents::modelFile(const QString &name)
{
    // Writes a model named "shop" through a holder that exists only here. On a failed write the
    // result is empty, and callers check for that.
    const QString path = dir.filePath(name);
    MVCContainer holder(nullptr);
    ek::ShopModel model(&holder);
    model.setName(QStringLiteral("shop"));
    if (!model.doDataWrite(path))
        return QString();
    return path;
}

ek::ShopModel *tst_Documents::openModel(const QString &fileName)
{
    auto *model = static_cast<ek::ShopModel *>(w->getWorkspace()->createPhysicalModel(QStringLiteral("PostgreSQL"), fileName));
    if (model)
        model->slotOpenEditor();
    return model;
}

void tst_Documents::openByExtension_data()
{
    QTest::addColumn<QString>("file");
    // Each outcome is also the file contents the test writes: a workspace, a project, a real
    // model, SQL, or an XML file whose root is <Nothing/>.
    QTest::addColumn<QString>("outcome"); // workspace, project, model, sql, unavailable, refused

    QTest::newRow("workspace") << "shop.wsp" << "workspace";
    QTest::newRow("project") << "shop.prj" << "project";
    QTest::newRow("sql") << "shop.sql" << "sql";
    // A diagram or logical-model file that is none is not read; "ibm" has
    // no plug-in.
    for (const char *ext : {"cm", "lm", "ibm"})
        QTest::addRow("%s, unreadable or no document kind or plug-in", ext) << QStringLiteral("shop.%1").arg(QLatin1String(ext))
                                                              << "unavailable";
    for (const char *ext : {"odm", "sqm", "mym", "fbm", "pgm", "dbm", "msm", "sbm", "orm"})
        QTest::addRow("%s", ext) << QStringLiteral("shop.%1").arg(QLatin1String(ext)) << "model";
    // The extension is taken as everything after the first dot, here "old.pgm", which no document
    // kind claims.
    QTest::newRow("complete suffix") << "shop.old.pgm" << "refused";
    // Extensions match only in the case given, so "PGM" is not "pgm".
    QTest::newRow("case differs") << "SHOP.PGM" << "refused";
    QTest::newRow("text") << "notes.txt" << "refused";
}

void tst_Documents::openByExtension()
{
    QFETCH(QString, file);
    QFETCH(QString, outcome);
    QString path = dir.filePath(file);
    if (outcome == QLatin1String("workspace"))
        writeFile(path, "<?xml version=\"1.0\"?>\n<WQWorkspace Name=\"shop\"/>\n");
    else if (outcome == QLatin1String("project"))
        writeFile(path, "<?xml version=\"1.0\"?>\n<WQProject Name=\"shop\">\n <Properties DataSourceName=\"\" "
                        "UserID=\"\" SavePassword=\"0\" AutoConnect=\"0\"/>\n</WQProject>\n");
    else if (outcome == QLatin1String("model"))
        path = modelFile(file);
    else if (outcome == QLatin1String("sql"))
        writeFile(path, "SELECT 1;\n");
    else
        writeFile(path, "<?xml version=\"1.0\"?>\n<Nothing/>\n");
    QVERIFY(!path.isEmpty());

    w->slotOpen(path);
    WQWorkspace *ws = w->getWorkspace();
    // Every outcome but "refused" makes the name recent, "unavailable" included.
    const bool recent = outcome != QLatin1String("refused");
    QCOMPARE(w->getRecentFiles(), recent ? QStringList{path} : QStringList());
    // A refused file is reported by exactly one prompt; no other row gets that prompt.
    QCOMPARE(prompts().asked.filter(QStringLiteral("File type not known/supported in this function.")).size(),
             outcome == QLatin1String("refused") ? 1 : 0);
    if (outcome == QLatin1String("workspace")) {
        QCOMPARE(ws->getFileName(), path);
    } else if (outcome == QLatin1String("project")) {
        QCOMPARE(int(ws->getModels(QString(), QString(), QStringLiteral("WQProject"), 0).size()), 1);
    } else if (outcome == QLatin1String("model")) {
        // A child of the workspace itself, read, with its editor current.
        auto *model = qobject_cast<ek::ShopModel *>(w->currentPMModel());
        QVERIFY(model);
        QCOMPARE(model->getParent(), static_cast<MVCModel *>(ws));
        QCOMPARE(model->getFileName(), path);
        QVERIFY(model->getIsLoaded());
        // A logical model can be made from it.
        QVERIFY(w->actionCreateLogicalModel->isEnabled());
    } else if (outcome == QLatin1String("sql")) {
        SQLFile *sql = w->currentSQLFile();
        QVERIFY(sql);
        QCOMPARE(sql->getFileName(), path);
        QCOMPARE(sql->getSQL(), QStringLiteral("SELECT 1;\n"));
        // No connection exists, so Execute stays disabled while Indent is enabled.
        QVERIFY(w->actionExecute->isEnabled() == false);
        QVERIFY(w->actionIndent->isEnabled());
    } else {
        QVERIFY(ws->getChildren().isEmpty());
        QCOMPARE(w->getTabWidget()->count(), 0);
        // A file that could not be read is named in exactly one General line.
        if (outcome == QLatin1String("unavailable"))
            QCOMPARE(generalTexts(w).filter(path).size(), 1);
    }
}

void tst_Documents::openUnreadable()
{
    // A model file that is missing or no model: reported, no document left
    // behind; the name still becomes recent.
    const QString missing = dir.filePath(QStringLiteral("gone.pgm"));
    const QString garbage = dir.filePath(QStringLiteral("garbage.pgm"));
    writeFile(garbage, "not a model at all");
    for (const QString &file : {missing, garbage}) {
        w->slotOpen(file);
        // Even a failed open puts the name at the front of the recent files.
        QCOMPARE(w->getRecentFiles().first(), file);
        QVERIFY(w->getWorkspace()->getChildren().isEmpty());
        QCOMPARE(w->getTabWidget()->count(), 0);
        // Each file gets exactly one "<path> could not be opened." line.
        QCOMPARE(generalTexts(w).filter(file + QStringLiteral(" could not be opened.")).size(), 1);
    }
}

void tst_Documents::openCommandOfTheWorkspace()
{
    const QString good = modelFile(QStringLiteral("good.pgm"));
    const QString bad = dir.filePath(QStringLiteral("bad.pgm"));
    writeFile(bad, "<?xml version=\"1.0\"?>\n<Nothing/>\n");
    WQWorkspace *ws = w->getWorkspace();
    // The queued name answers the workspace's next file-name prompt.
    prompts().queueFileName(bad);
    QVERIFY(!ws->slotOpenChild());
    // Unlike slotOpen(), this open does not make a file recent when reading it fails.
    QVERIFY(w->getRecentFiles().isEmpty());
    QCOMPARE(generalTexts(w).filter(bad).size(), 1);
    prompts().queueFileName(good);
    QVERIFY(ws->slotOpenChild());
    QCOMPARE(w->getRecentFiles(), QStringList{good});
    QVERIFY(w->currentPMModelEditor());
}

void tst_Documents::saveAndSaveAs()
{
    // Nothing current: nothing to save, nothing asked.
    w->slotSave();
    w->slotSaveAs();
    QVERIFY(prompts().asked.isEmpty());

    ek::ShopModel *model = openModel();
    QVERIFY(w->currentPMModel() == model);
    const QString first = dir.filePath(QStringLiteral("first.tgm"));
    const QString second = dir.filePath(QStringLiteral("second.tgm"));
    // A first save asks for a name and makes it recent.
    prompts().queueFileName(first);
    w->actionSave->trigger();
    QCOMPARE(model->getFileName(), first);
    QVERIFY(QFileInfo::exists(first));
    QCOMPARE(w->getRecentFiles(), QStringList{first});
    // Saving under the same name leaves the list alone.
    w->slotMakeFileNameRecent(QStringLiteral("other"));
    model->setModified(true);
    w->actionSave->trigger();
    QVERIFY(!model->getModified());
    QCOMPARE(w->getRecentFiles().first(), QStringLiteral("other"));
    // Save As under another name; a cancelled one changes nothing.
    prompts().queueFileName(second);
    w->actionSaveAs->trigger();
    QCOMPARE(model->getFileName(), second);
    // Save As puts the new name in front: second, then other, then first.
    QCOMPARE(w->getRecentFiles(), (QStringList{second, QStringLiteral("other"), first}));
    // An empty name cancels Save As, so the model keeps its name and no recent entry is added.
    prompts().queueFileName(QString());
    w->actionSaveAs->trigger();
    QCOMPARE(model->getFileName(), second);
    QCOMPARE(w->getRecentFiles().size(), 3);
}

void tst_Documents::closeCurrent()
{
    ek::ShopModel *model = openModel();
    model->setModified(true);
    // Cancel on the save question keeps the changed model's tab open.
    prompts().queueQuestion(QMessageBox::Cancel);
    w->actionClose->trigger();
    QCOMPARE(w->getTabWidget()->count(), 1);
    QCOMPARE(prompts().questionsAsked(), 1);
    prompts().queueQuestion(QMessageBox::Discard);
    w->actionClose->trigger();
    QCOMPARE(w->getTabWidget()->count(), 0);
    // The document stays in the workspace; the window has no editor.
    QCOMPARE(int(w->getWorkspace()->getChildren().size()), 1);
    QVERIFY(!w->getCurrentEditor());
    // Close is disabled while no editor is current.
    QVERIFY(!w->actionClose->isEnabled());
}

void tst_Documents::closeAllStopsAtRefusal()
{
    ek::ShopModel *a = openModel();
    ek::ShopModel *b = openModel();
    ek::ShopModel *c = openModel();
    a->setModified(true);
    b->setModified(true);
    c->setModified(true);
    // The first is discarded, the second refused: the third is not asked.
    prompts().queueQuestion(QMessageBox::Discard);
    prompts().queueQuestion(QMessageBox::Cancel);
    QVERIFY(!w->slotCloseAllEditors());
    QCOMPARE(prompts().questionsAsked(), 2);
    QVERIFY(!a->getEditor());
    QVERIFY(b->getEditor() && c->getEditor());
    QCOMPARE(w->getTabWidget()->count(), 2);
    prompts().queueQuestion(QMessageBox::Discard);
    prompts().queueQuestion(QMessageBox::Discard);
    w->actionCloseAll->trigger();
    QCOMPARE(w->getTabWidget()->count(), 0);
    // With nothing open, closing all succeeds.
    QVERIFY(w->slotCloseAllEditors()); // nothing left to close
}

void tst_Documents::exitAsksForEachDocument()
{
    ek::ShopModel *a = openModel();
    ek::ShopModel *b = openModel();
    a->setModified(true);
    b->setModified(true);
    prompts().queueQuestion(QMessageBox::Discard);
    prompts().queueQuestion(QMessageBox::Cancel);
    // A refused question makes the exit fail, and the refused model keeps its changes.
    QVERIFY(!w->slotExit());
    QCOMPARE(prompts().questionsAsked(), 2);
    QVERIFY(b->getModified());
    // Saving the one that is left ends the run.
    const QString file = dir.filePath(QStringLiteral("kept.tgm"));
    // The model is unnamed, so Save is followed by a file-name prompt, which the queued name
    // answers.
    prompts().queueQuestion(QMessageBox::Save);
    prompts().queueFileName(file);
    QVERIFY(w->slotExit());
    QVERIFY(QFileInfo::exists(file));
}

// Unnamed documents of different kinds: each question names its kind.
void tst_Documents::exitNamesEachDocument()
{
    // An empty name gives a new, unnamed project and a new, unnamed SQL file in it.
    WQProject *project = w->getWorkspace()->openProject(QString());
    MVCModelFile *file = project->slotOpenSQLFile(QString());
    QVERIFY(file->slotOpenEditor());
    file->setModified(true);
    project->setModified(true);
    prompts().setQuestionAnswer(QMessageBox::Discard);
    QVERIFY(w->slotExit());
    // Each asked prompt is recorded with its kind as a prefix, so filtering on "question: " keeps
    // only the questions.
    const QStringList questions = prompts().asked.filter(QStringLiteral("question: "));
    QVERIFY2(questions.filter(QStringLiteral("Save changes to the SQL file \"")).size() == 1, qPrintable(questions.join('\n')));
    QVERIFY2(questions.filter(QStringLiteral("Save changes to the project \"")).size() == 1, qPrintable(questions.join('\n')));
    // Exactly two questions: one for the SQL file and one for the project, none for anything else.
    QCOMPARE(questions.size(), 2);
}

// The workspace is offered for saving when its documents changed: a never
// saved one that holds a file, a saved one that gained a document; one that
// is as it was read is not.
void tst_Documents::exitOffersTheWorkspace()
{
    const QString sql = dir.filePath(QStringLiteral("kept.sql"));
    writeFile(sql, "SELECT 1;\n");
    const QString wsp = dir.filePath(QStringLiteral("kept.wsp"));
    // The folder is shared by all tests, so a workspace file left by an earlier run must not be
    // found here.
    QFile::remove(wsp);
    w->slotOpen(sql);
    prompts().asked.clear();
    // The only question is for the never saved workspace that now holds the SQL file; Cancel
    // refuses the exit.
    prompts().queueQuestion(QMessageBox::Cancel);
    QVERIFY(!w->slotExit());
    QStringList questions = prompts().asked.filter(QStringLiteral("question: "));
    QCOMPARE(questions.size(), 1);
    prompts().queueQuestion(QMessageBox::Save);
    // Save on an unnamed workspace asks for a file name, answered with wsp.
    prompts().queueFileName(wsp);
    QVERIFY(w->slotExit());
    QVERIFY(QFileInfo::exists(wsp));
    // The saved workspace names the SQL file it holds.
    QVERIFY(swtest::readAll(wsp).contains("kept.sql"));

    // Read back unchanged: nothing to offer.
    QVERIFY(w->getWorkspace()->slotOpen(wsp));
    QCOMPARE(int(w->getWorkspace()->getChildren().size()), 1);
    prompts().asked.clear();
    // The workspace was read back unchanged, so closing it asks nothing.
    QVERIFY(w->getWorkspace()->slotClose());
    QVERIFY(prompts().asked.filter(QStringLiteral("question: ")).isEmpty());

    // Read back and given another document: offered again.
    QVERIFY(w->getWorkspace()->slotOpen(wsp));
    const QString more = dir.filePath(QStringLiteral("more.sql"));
    writeFile(more, "SELECT 2;\n");
    // Opening another file changes the read workspace, so exiting asks about it once.
    w->slotOpen(more);
    prompts().asked.clear();
    prompts().queueQuestion(QMessageBox::Discard);
    QVERIFY(w->slotExit());
    questions = prompts().asked.filter(QStringLiteral("question: "));
    QCOMPARE(questions.size(), 1);
}

void tst_Documents::recentFiles()
{
    // Each name goes to the front and an existing copy is removed: a gives a; b gives b, a; c
    // gives c, b, a; b again gives b, c, a.
    for (const char *f : {"a", "b", "c", "b"})
        w->slotMakeFileNameRecent(QLatin1String(f));
    // Entries are numbered from 1 with an '&' mnemonic, most recent first.
    QCOMPARE(w->getRecentFiles(), (QStringList{"b", "c", "a"}));
    QCOMPARE(recentEntries(w), (QStringList{"&1 b", "&2 c", "&3 a"}));
    for (const char *f : {"d", "e", "f"})
        w->slotMakeFileNameRecent(QLatin1String(f));
    // Six names: the oldest goes, five entries stay.
    QCOMPARE(w->getRecentFiles(), (QStringList{"f", "e", "d", "b", "c"}));
    QCOMPARE(recentEntries(w), (QStringList{"&1 f", "&2 e", "&3 d", "&4 b", "&5 c"}));
    // Equal only when the strings are equal.
    w->slotMakeFileNameRecent(QStringLiteral("F"));
    QCOMPARE(w->getRecentFiles(), (QStringList{"F", "f", "e", "d", "b"}));
    QCOMPARE(recentEntries(w).size(), 5);
    // An id that is no recent entry does nothing.
    w->slotFileMenuActivated(-1);
    w->slotFileMenuActivated(12345);
    QCOMPARE(w->getRecentFiles().first(), QStringLiteral("F"));
}

void tst_Documents::recentFileTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    const QString exact(32, QLatin1Char('x'));
    // "/home/user/models/" is 18 characters; with 15 more the name has 33.
    const QString longer = QStringLiteral("/home/user/models/") + QString(15, QLatin1Char('y')); // 33
    QTest::newRow("short") << "/tmp/shop.pgm" << "&1 /tmp/shop.pgm";
    QTest::newRow("32 characters whole") << exact << QStringLiteral("&1 ") + exact;
    // Names up to 32 characters are shown whole. Longer ones show "..." and their last 29
    // characters, 32 in all; for 33 characters the first four are dropped.
    QTest::newRow("33 characters cut") << longer << QStringLiteral("&1 ...") + longer.right(29);
}

void tst_Documents::recentFileTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    w->slotMakeFileNameRecent(name);
    QCOMPARE(recentEntries(w), QStringList{text});
}

void tst_Documents::recentEntryOpens()
{
    QStringList files;
    for (const char *name : {"one.wsp", "two.wsp", "three.wsp"}) {
        files << dir.filePath(QLatin1String(name));
        writeFile(files.last(), "<?xml version=\"1.0\"?>\n<WQWorkspace Name=\"w\"/>\n");
        // Made recent in the order one, two, three, so the list reads three, two, one.
        w->slotMakeFileNameRecent(files.last());
    }
    QCOMPARE(w->getRecentFiles().last(), files.first());
    // The third entry names the oldest file: it opens and moves to the front.
    recentEntry(w, 2)->trigger();
    QCOMPARE(w->getWorkspace()->getFileName(), files.first());
    QCOMPARE(w->getRecentFiles(), (QStringList{files[0], files[2], files[1]}));
    QVERIFY(recentEntries(w).first().startsWith(QStringLiteral("&1 ")));
    QVERIFY(recentEntries(w).first().endsWith(QStringLiteral("one.wsp")));
}

// A file open already is not read a second time: its editor comes forward,
// and a document of a project stays in its project (its editor reopened
// there when it was closed), by whatever path the file is named.
void tst_Documents::openFileOnce()
{
    const QString model = modelFile(QStringLiteral("once.pgm"));
    const QString sqlPath = dir.filePath(QStringLiteral("once.sql"));
    writeFile(sqlPath, "SELECT 1;\n");
    WQWorkspace *ws = w->getWorkspace();
    WQProject *project = ws->openProject(QString());
    QVERIFY(project);
    // The model is opened inside a project, while the SQL file below is opened into the workspace
    // itself.
    MVCModelFile *inProject = project->createPhysicalModel(QStringLiteral("PostgreSQL"), model);
    QVERIFY(inProject && inProject->slotOpenEditor());
    w->slotOpen(sqlPath);
    SQLFile *sql = w->currentSQLFile();
    QVERIFY(sql);
    QCOMPARE(w->getTabWidget()->count(), 2);
    const int rootChildren = int(ws->getChildren().size());

    // The same file named through a "." part; it must still reach the document already open.
    const QString otherSpelling = dir.path() + QStringLiteral("/./once.pgm");
    for (const QString &path : {model, otherSpelling}) {
        w->slotOpen(path);
        QCOMPARE(w->currentPMModel(), static_cast<PMModel *>(inProject));
        QCOMPARE(w->getTabWidget()->currentWidget(), static_cast<QWidget *>(inProject->getEditor()));
        QCOMPARE(w->getTabWidget()->count(), 2);
        // Neither spelling adds a document to the workspace; the project's model editor comes
        // forward.
        QCOMPARE(int(ws->getChildren().size()), rootChildren);
        w->slotOpen(sqlPath);
        QCOMPARE(w->currentSQLFile(), sql);
        QCOMPARE(w->getTabWidget()->count(), 2);
    }

    // Closed and reopened from the recent files: back in its project.
    QVERIFY(inProject->slotCloseEditor());
    QCOMPARE(w->getTabWidget()->count(), 1);
    // Names are kept recent as spelled: the SQL file was opened last and is first, and the "/./"
    // spelling of the model comes next.
    QCOMPARE(w->getRecentFiles().indexOf(otherSpelling), 1);
    // Entry 1 reopens the model's editor inside its project instead of adding a copy to the
    // workspace.
    recentEntry(w, 1)->trigger();
    QCOMPARE(w->currentPMModel(), static_cast<PMModel *>(inProject));
    QCOMPARE(inProject->getParent(), static_cast<MVCModel *>(project));
    QCOMPARE(int(ws->getChildren().size()), rootChildren);
    QCOMPARE(int(project->getChildren().size()), 1);
    QCOMPARE(w->getTabWidget()->count(), 2);

    // The workspace's own Open... and the project file itself likewise.
    prompts().queueFileName(sqlPath);
    QVERIFY(ws->slotOpenChild());
    QCOMPARE(w->currentSQLFile(), sql);
    QCOMPARE(int(ws->getChildren().size()), rootChildren);
    const QString prj = dir.filePath(QStringLiteral("once.prj"));
    writeFile(prj, "<?xml version=\"1.0\"?>\n<WQProject Name=\"p\">\n <Properties DataSourceName=\"\" "
                   "UserID=\"\" SavePassword=\"0\" AutoConnect=\"0\"/>\n</WQProject>\n");
    w->slotOpen(prj);
    w->slotOpen(prj);
    // The unnamed project from above plus once.prj, which is read once even though it is opened
    // twice.
    QCOMPARE(int(ws->getModels(QString(), QString(), QStringLiteral("WQProject"), 0).size()), 2);
}

void tst_Documents::createPhysicalModel()
{
    // "Order Line" and "line no" hold blanks, which the physical names below show as underscores.
    auto *logical = new LMModel(w->getWorkspace());
    LMEntityNormal *entity = logical->getNewEntity(QPoint(10, 10));
    entity->setName(QStringLiteral("Order Line"));
    entity->getNewAttribute()->setName(QStringLiteral("line no"));
    auto *editor = new LMModelEditor(logical, nullptr);
    w->getTabWidget()->addTab(editor, QStringLiteral("logical"));
    w->getTabWidget()->setCurrentWidget(editor);
    QVERIFY(w->actionCreatePhysicalModel->isEnabled());
    WQProject *project = w->getWorkspace()->openProject(QString());
    project->setName(QStringLiteral("sales"));

    QStringList projects, types;
    QString icon;
    // Runs once the modal dialog's event loop is spinning, since trigger() blocks until the dialog
    // closes.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<WQWorkspaceNew *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        for (int i = 0; i < dialog->getProjectCombo()->count(); ++i)
            projects << dialog->getProjectCombo()->itemText(i);
        QCOMPARE(dialog->getProjectCombo()->currentIndex(), 0);
        for (int i = 0; i < dialog->getTypeView()->count(); ++i)
            types << dialog->getTypeView()->item(i)->text();
        dialog->getTypeView()->setCurrentRow(int(types.indexOf(QStringLiteral("Physical Model \n(Oracle)"))));
        dialog->accept();
    });
    w->actionCreatePhysicalModel->trigger();
    // The named project comes first and is preselected; the empty entry follows it.
    QCOMPARE(projects, (QStringList{"sales", ""}));
    // Each model name becomes one list entry: "Oracle" becomes "Physical Model \n(Oracle)".
    QCOMPARE(types, listDatabaseModelNames(nullptr).replaceInStrings(QRegularExpression("^(.*)$"),
                                                                     QStringLiteral("Physical Model \n(\\1)")));
    // The new model sits in the chosen project, has its editor and was
    // filled from the logical model.
    QCOMPARE(int(project->getChildren().size()), 1);
    auto *made = qobject_cast<ek::ShopModel *>(project->getChildren().first());
    QVERIFY(made);
    QVERIFY(made->getEditor());
    const MVCModelList tables = made->getModels(QString(), QString(), QStringLiteral("PMTableNormal"), -1);
    QCOMPARE(int(tables.size()), 1);
    auto *table = static_cast<PMTableNormal *>(tables.front());
    QCOMPARE(table->getName(), QStringLiteral("Order_Line"));
    QCOMPARE(table->getColumns().size(), 1);
    QCOMPARE(table->getColumns().first()->getName(), QStringLiteral("line_no"));
    // The new model is filled but not saved, so it counts as changed.
    QVERIFY(made->getModified());
}

void tst_Documents::createPhysicalModelRefused()
{
    // Without an editor, with an editor of another document, and with no
    // kind chosen in the dialog: a warning and false.
    QVERIFY(!w->slotCreatePhysicalModel());
    QVERIFY(log->lines.last().contains(QStringLiteral("No current editor")));
    openModel();
    // A physical model's editor is current, and a physical model cannot be made from it.
    QVERIFY(!w->slotCreatePhysicalModel());
    QVERIFY(log->lines.last().contains(QStringLiteral("Can not create a Physical Model from ShopModel")));

    auto *editor = new LMModelEditor(new LMModel(w->getWorkspace()), nullptr);
    w->getTabWidget()->addTab(editor, QStringLiteral("logical"));
    w->getTabWidget()->setCurrentWidget(editor);
    QTimer::singleShot(0, this, [] {
        auto *dialog = qobject_cast<WQWorkspaceNew *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // With no rows there is no current kind, so the slot logs "Invalid selection." and adds
        // nothing.
        dialog->getTypeView()->clear(); // no kind to be current
        dialog->accept();
    });
    const int children = int(w->getWorkspace()->getChildren().size());
    QVERIFY(!w->slotCreatePhysicalModel());
    QVERIFY(log->lines.last().contains(QStringLiteral("Invalid selection.")));
    QCOMPARE(int(w->getWorkspace()->getChildren().size()), children);
    // Closing the dialog instead of accepting it also makes the slot return false.
    QTimer::singleShot(0, this, [] { QApplication::activeModalWidget()->close(); });
    QVERIFY(!w->slotCreatePhysicalModel());
}

void tst_Documents::createLogicalModelRefused()
{
    QVERIFY(!w->slotCreateLogicalModel());
    QVERIFY(log->lines.last().contains(QStringLiteral("No current editor")));
    auto *editor = new LMModelEditor(new LMModel(w->getWorkspace()), nullptr);
    w->getTabWidget()->addTab(editor, QStringLiteral("logical"));
    w->getTabWidget()->setCurrentWidget(editor);
    // A logical model's editor is current, so the action is disabled and the slot refuses with a
    // log line.
    QVERIFY(!w->actionCreateLogicalModel->isEnabled());
    QVERIFY(!w->slotCreateLogicalModel());
    QVERIFY(log->lines.last().contains(QStringLiteral("Can not create a Logical Model from LMModel")));
}

void tst_Documents::createLogicalModelAndBack()
{
    // A physical model with a table goes to a new logical model of the
    // workspace, which is saved, reopened and turned into a physical
    // model again.
    ek::ShopModel *model = openModel();
    PMTableNormal *table = model->getNewTable(QPoint(20, 20));
    table->setName(QStringLiteral("customer"));
    PMColumn *column = table->getNewColumn();
    column->setName(QStringLiteral("name"));
    // A column of VARCHAR with length 40, which must survive into the logical attribute and back
    // through its file.
    column->setLength(QStringLiteral("40"));
    column->setDataType(QStringLiteral("VARCHAR"));
    QVERIFY(w->actionCreateLogicalModel->isEnabled());
    w->actionCreateLogicalModel->trigger();
    const MVCModelList logicals = w->getWorkspace()->getModels(QString(), QString(), QStringLiteral("LMModel"), 0);
    QCOMPARE(int(logicals.size()), 1);
    auto *logical = static_cast<LMModel *>(logicals.front());
    QVERIFY(logical->getEditor());
    QCOMPARE(qobject_cast<LMModelEditor *>(w->getCurrentEditor()), logical->getEditor());
    QVERIFY(w->actionCreatePhysicalModel->isEnabled());
    // The new logical model's editor is current, so only the physical direction is offered.
    QVERIFY(!w->actionCreateLogicalModel->isEnabled());
    const MVCModelList entities = logical->getModels(QString(), QString(), QStringLiteral("LMEntityNormal"), 0);
    QCOMPARE(int(entities.size()), 1);
    QCOMPARE(entities.front()->getName(), QStringLiteral("customer"));

    const QString file = dir.filePath(QStringLiteral("shop.lm"));
    // The new logical model has no name, so Save asks for one.
    prompts().queueFileName(file);
    w->actionSave->trigger();
    QCOMPARE(logical->getFileName(), file);
    QVERIFY(!logical->getModified());
    const QByteArray saved = swtest::readAll(file);
    QVERIFY(saved.contains("<LMEntityNormal "));
    // Saved: it closes without a question.
    w->actionClose->trigger();
    QCOMPARE(prompts().questionsAsked(), 0);
    // Removing the model from the workspace means the open below reads the file rather than
    // bringing the existing document forward.
    w->getWorkspace()->slotDelete(logical, false);

    w->slotOpen(file);
    auto *reopened = qobject_cast<LMModel *>(
        static_cast<LMModelEditor *>(w->getCurrentEditor())->getLMModel());
    QVERIFY(reopened);
    QVERIFY(reopened->getIsLoaded());
    const MVCModelList again = reopened->getModels(QString(), QString(), QStringLiteral("LMEntityNormal"), 0);
    QCOMPARE(int(again.size()), 1);
    auto *entity = static_cast<LMEntityNormal *>(again.front());
    QCOMPARE(entity->getAttributes().size(), 1);
    QCOMPARE(entity->getAttributes().first()->getLength(), QStringLiteral("40"));
    QCOMPARE(entity->getAttributes().first()->getDataType(), QStringLiteral("VARCHAR"));
}

// Provides main(); the member definitions below it belong to the class declared above and run as
// part of it, in declaration order.
QTEST_MAIN(tst_Documents)
// After a run the Validation page says how many findings there are, or
// that there are none.
void tst_Documents::validationEndsWithASummary()
{
    ek::ShopModel *model = openModel(modelFile(QStringLiteral("shop.pgm")));
    QVERIFY(model);
    // A table without a name and a reference with no table at either end are both expected to give
    // findings.
    model->getNewTable(QPoint(10, 10));                      // nameless
    model->setDrawMode(PMModel::DrawReference);
    QVERIFY(model->getNewObject(QPoint(300, 300)));          // no tables at its ends
    model->setDrawMode(PMModel::DrawArrow);
    model->getValidations(MVCModel::ValidationHigh);
    // Validation works on the current editor, which must be this model's.
    QCOMPARE(w->getCurrentEditor(), model->getEditor());
    w->slotValidate();
    PLWListBoxOutput *page = w->getOutput()->pageValidation;
    const int rows = page->getCount();
    QVERIFY(rows > 1);
    QStringList texts;
    for (int row = 0; row < rows; ++row)
        texts << page->getText(row);
    QVERIFY2(!texts.filter(QStringLiteral("Reference parent table missing")).isEmpty(), qPrintable(texts.join('\n')));
    // Every row but the last is a finding, and the last one counts them: four rows end with "3
    // finding(s).".
    QCOMPARE(texts.last(), QStringLiteral("Validation of shop: %1 finding(s).").arg(rows - 1));

    // A run that finds nothing says so; the page holds that line only.
    const QString empty = dir.filePath(QStringLiteral("empty.cm"));
    {
        DDiagram source(nullptr);
        source.setName(QStringLiteral("empty"));
        QVERIFY(source.doDataWrite(empty));
    }
    w->slotOpen(empty);
    QVERIFY(w->currentDiagram());
    w->slotValidate();
    // The page is cleared before each run, so only the summary line is left.
    QCOMPARE(page->getCount(), 1);
    QCOMPARE(page->getText(0), QStringLiteral("Validation of empty: no findings."));
    // Marked unchanged so the diagram asks nothing when the window is deleted in cleanup().
    w->currentDiagram()->setModified(false);
}

// Browser rows show names ("Untitled" where there is none), the Tools dock
// the page of the current editor's kind, and the Properties dock lets go of
// an object whose model closed.
void tst_Documents::rowsToolsAndPanelFollowDocuments()
{
    WQWorkspace *ws = w->getWorkspace();
    // Calling the MVCModel version by name bypasses any override in the workspace class; an
    // unnamed workspace shows "Untitled".
    QCOMPARE(ws->MVCModel::getListViewItem()->text(0), QStringLiteral("Untitled"));
    auto *toolBox = w->findChild<QToolBox *>();
    QVERIFY(toolBox);

    // A diagram read from "plain.cm", named in its file: row and tab agree.
    const QString plain = dir.filePath(QStringLiteral("plain.cm"));
    {
        DDiagram source(nullptr);
        source.setName(QStringLiteral("plain"));
        QVERIFY(source.doDataWrite(plain));
    }
    w->slotOpen(plain);
    DDiagram *diagram = w->currentDiagram();
    QVERIFY(diagram);
    QCOMPARE(diagram->MVCModel::getListViewItem()->text(0), QStringLiteral("plain"));
    // A diagram editor is current, so the Tools dock shows the conceptual page.
    QCOMPARE(toolBox->itemText(toolBox->currentIndex()), QStringLiteral("Conceptual Model"));

    ek::ShopModel *model = openModel(modelFile(QStringLiteral("shop.pgm")));
    QVERIFY(model);
    w->getTabWidget()->setCurrentWidget(model->getEditor());
    QCOMPARE(toolBox->itemText(toolBox->currentIndex()), QStringLiteral("Physical Model"));
    QCOMPARE(model->MVCModel::getListViewItem()->text(0), QStringLiteral("shop"));
    model->setName(QString());
    // With no name the row falls back to the file's base name, "shop" from "shop.pgm".
    QCOMPARE(model->MVCModel::getListViewItem()->text(0), QStringLiteral("shop")); // its file's base name

    PMTableNormal *table = model->getNewTable(QPoint(10, 10));
    QDomDocument doc;
    table->getProperties(&doc);
    w->propertyEditor->slotSetProperties(doc.toString(), table);
    QCOMPARE(w->propertyEditor->getObject(), static_cast<QObject *>(table));
    // Marked unchanged so closing asks no question.
    model->setModified(false);
    QVERIFY(model->slotCloseEditor());
    // Closing the model brings the diagram back as the current editor, and the Tools dock follows
    // it.
    QCOMPARE(toolBox->itemText(toolBox->currentIndex()), QStringLiteral("Conceptual Model"));
    QVERIFY2(!w->propertyEditor->getObject(), "the panel still shows an object of the closed model");
    diagram->setModified(false);
}

// A new project is asked for its name and its properties open.
void tst_Documents::newProjectIsNamed()
{
    WQWorkspace *ws = w->getWorkspace();
    // The queued text answers the name prompt that follows the dialog.
    prompts().queueText(QStringLiteral("shop"));
    QTimer::singleShot(0, this, [] {
        auto *dialog = qobject_cast<WQWorkspaceNew *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Row 0 of the kinds is taken to be the project kind; the result is checked below.
        dialog->getTypeView()->setCurrentRow(0);
        dialog->accept();
    });
    QVERIFY(ws->slotNewChild());
    const MVCModelList projects = ws->getModels(QString(), QString(), QStringLiteral("WQProject"), 0);
    QCOMPARE(int(projects.size()), 1);
    QCOMPARE(projects.front()->getName(), QStringLiteral("shop"));
    QCOMPARE(projects.front()->MVCModel::getListViewItem()->text(0), QStringLiteral("shop"));
    QVERIFY(!prompts().asked.filter(QStringLiteral("text: New Project")).isEmpty());
    // Besides the "New Project" name prompt, a dialog prompt is recorded, which is the project's
    // properties being opened.
    QVERIFY(!prompts().asked.filter(QStringLiteral("dialog: ")).isEmpty());
}

#include "tst_documents.moc"
