/*
 * Tests the Schemawright main window with Qt Test. It covers the frame and docks, the Find
 * dialog's lists, the rebuilt Window menu, editor tracking, closing and exit questions, opening
 * workspaces, routing of general messages, and the recent-file list kept in QSettings. Every
 * question the window asks is answered by one shared ScriptedPrompts object, and each test sets
 * the answer before the window asks. init empties the MainWindow settings group before each test,
 * so geometry and recent files do not carry over. The settings tests seed that group with
 * storeFiles before building a window, because the window reads it when it is constructed.
 */
#include <QAction>
#include <QDockWidget>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "DocTestKit.h"
#include "MVCEditor.h"
#include "MVCModelFile.h"
#include "PLWListBoxOutput.h"
#include "Schemawright.h"
#include "TabWidget.h"
#include "WQFind.h"
#include "WQOutput.h"
#include "WQWorkspace.h"

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void frame();
    void findLists();
    void windowMenu_data();
    void windowMenu();
    void currentEditor();
    void closeDocumentKeepsModel();
    void closeRefused();
    void exitAsksWorkspace();
    void openWorkspace();
    void generalMessages();
    void settingsRead_data();
    void settingsRead();
    void settingsStaleKeysRemoved();
    void settingsRoundTrip();
};

namespace {
// Every question of the window is answered here.
swtest::ScriptedPrompts &prompts()
{
    // The static local keeps one instance for the whole run, so an answer set in one test stays in
    // force until changed. closeRefused and exitAsksWorkspace therefore set Discard again before
    // they finish.
    static swtest::ScriptedPrompts scripted;
    return scripted;
}

// Removes the whole group and syncs, so the next window built finds no recent files, position or
// window state.
void clearSettings()
{
    QSettings s;
    s.remove("MainWindow");
    s.sync();
}
// Writes one-based keys File1, File2, … in the given order, and an empty name is still written.
// For example, {"A","B","","C"} leaves File3 empty. Keys beyond the list are not removed, so
// callers clear the group first when they need exactly these keys.
void storeFiles(const QStringList &files)
{
    QSettings s;
    s.beginGroup("MainWindow");
    for (int i = 0; i < files.size(); ++i)
        s.setValue(QString("File%1").arg(i + 1), files[i]);
}
} // namespace

void TestMainWindow::initTestCase()
{
    QCoreApplication::setOrganizationName("Quorvel");
    QCoreApplication::setApplicationName("Schemawright");
    // The names are set before any QSettings is made, because the default QSettings constructor
    // chooses its storage from them.
    swtest::isolateSettings();
    // Discard is the standing answer, so a window with a modified workspace can close without
    // saving.
    prompts().setQuestionAnswer(QMessageBox::Discard);
}

void TestMainWindow::init()
{
    swtest::failOnConnectWarnings();
    clearSettings();
}

void TestMainWindow::frame()
{
    Schemawright w(nullptr);
    QCOMPARE(w.objectName(), QString("Schemawright"));
    QCOMPARE(w.windowTitle(), QString("Schemawright 2.3"));
    // Four fifths of the screen, centred, never below 600 x 480.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // With a 1920x1040 available area this gives 1536x832. With a 640x480 area the fifths give
    // 512x384, which the floors raise to 600x480.
    const QSize expected(qMax(600, area.width() * 4 / 5), qMax(480, area.height() * 4 / 5));
    QCOMPARE(w.size(), expected);
    QVERIFY(w.size().width() >= 600 && w.size().height() >= 480);
    // Documents are opened as pages of this tab widget, which fills the centre.
    QCOMPARE(w.centralWidget(), static_cast<QWidget *>(w.getTabWidget()));
    QVERIFY(w.getOutput());
    QVERIFY(w.getWorkspace());
    QVERIFY(!w.getCurrentEditor());

    // Each dock is looked up by object name, which must also be its title, and must sit in the
    // listed area; Browser and Properties share the left side.
    const struct {
        const char *name;
        Qt::DockWidgetArea area;
    } docks[] = {{"Browser", Qt::LeftDockWidgetArea},
                 {"Tools", Qt::RightDockWidgetArea},
                 {"Properties", Qt::LeftDockWidgetArea},
                 {"Output", Qt::BottomDockWidgetArea}};
    for (const auto &d : docks) {
        auto *dock = w.findChild<QDockWidget *>(d.name);
        QVERIFY2(dock, d.name);
        QCOMPARE(dock->windowTitle(), QString(d.name));
        QCOMPARE(w.dockWidgetArea(dock), d.area);
    }
    // The Output dock holds the same WQOutput that getOutput returns.
    QCOMPARE(w.findChild<QDockWidget *>("Output")->widget(), static_cast<QWidget *>(w.getOutput()));
}

void TestMainWindow::findLists()
{
    Schemawright w(nullptr);
    WQFindExtension *ext = w.getFindDialog()->getExtension();
    QStringList classes, fields;
    for (int i = 0; i < ext->listClasses->count(); ++i)
        classes << ext->listClasses->item(i)->text();
    for (int i = 0; i < ext->listFields->count(); ++i)
        fields << ext->listFields->item(i)->text();
    // The lists are compared in order, so the order of the entries is part of the check.
    QCOMPARE(classes, (QStringList{"Model", "Procedsure", "Domain", "Table", "View", "SQL File"}));
    QCOMPARE(fields, (QStringList{"Name", "Description"}));
    // A new window's Find dialog starts in plain find mode.
    QVERIFY(!w.getFindDialog()->isReplaceMode());
}

void TestMainWindow::windowMenu_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("entries");
    // An empty title is listed as "(untitled)". The current column is the tab index whose entry
    // must be checked, or -1 for none.
    QTest::newRow("no page") << QStringList() << -1 << QStringList();
    QTest::newRow("three, second current") << QStringList{"a.cm", "", "c.pgm"} << 1
                                           << QStringList{"a.cm", "(untitled)", "c.pgm"};
}

void TestMainWindow::windowMenu()
{
    QFETCH(QStringList, titles);
    QFETCH(int, current);
    QFETCH(QStringList, entries);
    Schemawright w(nullptr);
    for (const QString &t : titles)
        w.getTabWidget()->addTab(new QWidget, t);
    if (current >= 0)
        w.getTabWidget()->setCurrentIndex(current);

    w.slotCreateWindowMenu();
    // A second call must clear and rebuild the menu; appended entries would double the count
    // checked next.
    w.slotCreateWindowMenu(); // rebuilt, not appended to
    const QList<QAction *> actions = w.getWindowMenu()->actions();
    // The layout is a separator, six arrange actions, a separator, then one entry per tab. With 8
    // fixed actions, three tabs give 11.
    QCOMPARE(actions.size(), 8 + int(entries.size()));
    QVERIFY(actions[0]->isSeparator());
    const QStringList arrange{"&Cascade", "&Tile", "Cl&ose", "Close Al&l", "Ne&xt", "Pre&vious"};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(actions[1 + i]->text(), arrange[i]);
        // All six arrange actions are expected to be disabled, even with tabs open.
        QVERIFY(!actions[1 + i]->isEnabled());
    }
    // actions[3] is the third arrange action, Cl&ose.
    QCOMPARE(actions[3]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
    QVERIFY(actions[7]->isSeparator());
    for (int i = 0; i < entries.size(); ++i) {
        QAction *a = actions[8 + i];
        QCOMPARE(a->text(), entries[i]);
        QVERIFY(a->isCheckable());
        // Only the current tab's entry is checked, and with no tabs there is no entry to check.
        QCOMPARE(a->isChecked(), i == current);
    }
    if (!entries.isEmpty()) {
        // Triggering the last entry switches to the last tab, index 2 of three here.
        actions.last()->trigger();
        QCOMPARE(w.getTabWidget()->currentIndex(), int(entries.size()) - 1);
    }
}

void TestMainWindow::currentEditor()
{
    Schemawright w(nullptr);
    MVCModelFile diagram(nullptr), sqlFile(nullptr);
    // The editors have no parent until addTab reparents them to the tab widget.
    auto *first = new MVCEditor(&diagram, nullptr);
    auto *second = new MVCEditor(&sqlFile, nullptr);
    auto *plain = new QWidget;
    // The window is shown and exposed before the tabs are added, so that focus can move to an
    // editor; focusWidget is checked below.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.getTabWidget()->addTab(first, "first");
    // The first tab becomes current by itself, and the window takes its editor as the current one.
    QCOMPARE(w.getCurrentEditor(), first);
    w.getTabWidget()->addTab(second, "second");
    w.getTabWidget()->addTab(plain, "plain");
    w.getTabWidget()->setCurrentWidget(second);
    QCOMPARE(w.getCurrentEditor(), second);
    QCOMPARE(QApplication::focusWidget(), second);
    // A page that is no editor leaves the current editor alone.
    w.getTabWidget()->setCurrentWidget(plain);
    QCOMPARE(w.getCurrentEditor(), second);
    // Its document closes the editor: no dangling current editor.
    sqlFile.slotCloseEditor();
    QCOMPARE(w.getCurrentEditor(), nullptr);
    // The closed editor's tab is removed, leaving first and plain.
    QCOMPARE(w.getTabWidget()->count(), 2);
}

void TestMainWindow::closeDocumentKeepsModel()
{
    Schemawright w(nullptr);
    MVCModelFile document(nullptr);
    // QPointer turns null when the editor is deleted, which is how the check after closing sees
    // the deletion.
    QPointer<MVCEditor> editor = new MVCEditor(&document, nullptr);
    w.getTabWidget()->addTab(editor, "doc");
    w.slotCloseDocument(editor);
    QVERIFY(!editor);
    QCOMPARE(w.getTabWidget()->count(), 0);
    // The model lives on, but it no longer refers to an editor.
    QVERIFY(!document.getEditor());
}

void TestMainWindow::closeRefused()
{
    Schemawright w(nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A modified workspace makes closing ask a question, which is answered from the scripted
    // prompts.
    w.getWorkspace()->setModified(true);
    prompts().setQuestionAnswer(QMessageBox::Cancel);
    // Cancel refuses: close() returns false and the window stays visible.
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    prompts().setQuestionAnswer(QMessageBox::Discard);
    QVERIFY(w.close());
}

void TestMainWindow::exitAsksWorkspace()
{
    Schemawright w(nullptr);
    w.getWorkspace()->setModified(true);
    prompts().setQuestionAnswer(QMessageBox::Cancel);
    // slotExit reports the answer: false when cancelled, true once the workspace may be discarded.
    QVERIFY(!w.slotExit());
    prompts().setQuestionAnswer(QMessageBox::Discard);
    QVERIFY(w.slotExit());
}

void TestMainWindow::openWorkspace()
{
    QTemporaryDir dir;
    const QString wsp = dir.filePath("shop.wsp");
    const QString other = dir.filePath("shop.xml");
    // Both files get the same minimal workspace XML, so only the suffix differs.
    for (const QString &name : {wsp, other}) {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?>\n<WQWorkspace Name=\"shop\"/>\n");
    }
    Schemawright w(nullptr);
    prompts().queueFileName(QString()); // cancelled: nothing happens
    w.slotOpenWorkspace();
    // A cancelled dialog adds nothing to the recent list.
    QVERIFY(w.getRecentFiles().isEmpty());

    prompts().queueFileName(wsp);
    w.slotOpenWorkspace();
    QCOMPARE(w.getWorkspace()->getFileName(), wsp);
    // The opened workspace becomes the first recent file.
    QCOMPARE(w.getRecentFiles().value(0), wsp);

    // Another suffix opens the file but neither keeps its name nor makes it recent.
    prompts().queueFileName(other);
    w.slotOpenWorkspace();
    QVERIFY(w.getWorkspace()->getFileName().isEmpty());
    QCOMPARE(w.getRecentFiles(), QStringList{wsp});
}

void TestMainWindow::generalMessages()
{
    Schemawright w(nullptr);
    PLWListBoxOutput *general = w.getOutput()->pageGeneral;
    // Only the WARNING is listed on the General page; the INFO message is not, so the count is 1.
    emit w.getWorkspace()->signalMessageGeneral("WARNING", "disk almost full");
    emit w.getWorkspace()->signalMessageGeneral("INFO", "3 rows retrived");
    QCOMPARE(general->getCount(), 1);
    QCOMPARE(general->getText(0), QString("disk almost full"));
    QCOMPARE(general->getCategory(0), QString("WARNING"));
}

void TestMainWindow::settingsRead_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("recent");
    // stored is written as File1…FileN, and recent is what the window must read from it. Empty
    // entries are skipped, a repeated name is kept once at its first place, and the order is kept.
    QTest::newRow("gap skipped") << QStringList{"A", "B", "", "C"} << QStringList{"A", "B", "C"};
    QTest::newRow("duplicate once, first") << QStringList{"A", "B", "C", "A"} << QStringList{"A", "B", "C"};
    QTest::newRow("five") << QStringList{"1", "2", "3", "4", "5"} << QStringList{"1", "2", "3", "4", "5"};
    QTest::newRow("none") << QStringList{} << QStringList{};
}

void TestMainWindow::settingsRead()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, recent);
    storeFiles(stored);
    Schemawright w(nullptr);
    QCOMPARE(w.getRecentFiles(), recent);
}

void TestMainWindow::settingsStaleKeysRemoved()
{
    storeFiles({"A", "B", "C", "D", "E"});
    {
        Schemawright w(nullptr);
        QCOMPARE(w.getRecentFiles().size(), 5);
    }
    // A run that ends with two names must not leave File3..File5 behind.
    {
        QSettings s;
        s.remove("MainWindow");
    }
    // File3 is absent while File4 and File5 both hold "stale". The window reads past the gap and
    // keeps the repeated name once, giving X, Y, stale.
    storeFiles({"X", "Y"});
    {
        QSettings s;
        s.setValue("MainWindow/File4", "stale");
        s.setValue("MainWindow/File5", "stale");
    }
    {
        Schemawright w(nullptr);
        QCOMPARE(w.getRecentFiles(), (QStringList{"X", "Y", "stale"}));
        // Z goes first, so the window writes Z, X, Y, stale as File1 to File4. File4 then holds
        // "stale" and File5 is removed.
        w.slotMakeFileNameRecent("Z");
    }
    QSettings s;
    s.beginGroup("MainWindow");
    QCOMPARE(s.value("File1").toString(), QString("Z"));
    QCOMPARE(s.value("File4").toString(), QString("stale"));
    QVERIFY(!s.contains("File5"));

    // Only File1 is written here, File5 is already gone, and File2 to File4 are removed by hand.
    storeFiles({"only"});
    s.remove("File2");
    s.remove("File3");
    s.remove("File4");
    {
        Schemawright w(nullptr);
        QCOMPARE(w.getRecentFiles(), QStringList{"only"});
    }
    // Once the window is gone, File1 remains and no higher key has been written back.
    QVERIFY(s.contains("File1"));
    QVERIFY(!s.contains("File2") && !s.contains("File3") && !s.contains("File4") && !s.contains("File5"));
}

void TestMainWindow::settingsRoundTrip()
{
    {
        Schemawright w(nullptr);
        w.resize(700, 520);
        w.findChild<QDockWidget *>("Tools")->hide();
        // Each call moves the name to the front, and the repeated "a" is not added twice, so the
        // list reads a to e.
        for (const char *f : {"e", "d", "c", "b", "a", "a"})
            w.slotMakeFileNameRecent(f);
        QCOMPARE(w.getRecentFiles(), (QStringList{"a", "b", "c", "d", "e"}));
        w.slotMakeFileNameRecent("f"); // "e" drops out
        // The list is capped at getMaxRecentFiles, here five, so after "f" it reads f, a, b, c, d.
        QCOMPARE(w.getRecentFiles().size(), w.getMaxRecentFiles());
    }
    QSettings s;
    s.beginGroup("MainWindow");
    // By the time the window is destroyed, it has stored its position, size and Qt's geometry and
    // state data in the MainWindow group.
    for (const char *key : {"x", "y", "w", "h", "geometry", "windowState"})
        QVERIFY2(s.contains(key), key);
    QCOMPARE(s.value("w").toInt(), 700);
    QCOMPARE(s.value("h").toInt(), 520);
    s.endGroup();

    Schemawright w(nullptr);
    QCOMPARE(w.getRecentFiles(), (QStringList{"f", "a", "b", "c", "d"}));
    QCOMPARE(w.size(), QSize(700, 520));
    // The hidden Tools dock comes back hidden from the saved window state.
    QVERIFY(w.findChild<QDockWidget *>("Tools")->isHidden());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
