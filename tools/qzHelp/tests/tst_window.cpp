// The help window offscreen: tree, history, links, index, dialogs, settings
// and printing.
#include "HelpTestSupport.h"
#include "HostileFiles.h"

#include "HelpBrowser.h"
#include "HelpContents.h"
#include "HelpFindDialog.h"
#include "HelpIndex.h"
#include "HelpInstalled.h"
#include "HelpMainWindow.h"
#include "HelpSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QHeaderView>
#include <QStatusBar>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QClipboard>
#include <QPushButton>
#include <QToolBar>
#include <QtTest>

using namespace helptest;

// Stands in for the desktop link opener. It records every URL and answers with succeed, so a test
// can act out a desktop that fails to open an address.
class FakeOpener : public HelpLinkOpener
{
public:
    bool open(const QUrl &url) override
    {
        opened << url;
        return succeed;
    }
    QList<QUrl> opened;
    bool succeed = true;
};

// Counts print dialogs and answers each one as cancelled, so filePrint never reaches the printer.
class CancelPrintWindow : public HelpMainWindow
{
public:
    int dialogs = 0;

protected:
    bool execPrintDialog(QPrinter *) override
    {
        ++dialogs;
        return false;
    }
};

// Each test gets a new temporary folder holding the help files and the settings, a reset
// FakeOpener, and a new window built after all of these exist.
class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstStartDefaults();
    void treeSelectionShowsPagesAndCaption();
    void historyBackForwardHome();
    void samePageChangesNothing();
    void upAndSyncFollowTheTree();
    void links_data();
    void links();
    void pictureDialog_data();
    void pictureDialog();
    void indexLookUp();
    void foundTopics();
    void foundTopicsOfALargeKeyword();
    void historyMovesShowTheirRecord();
    void pageResourcesAreBounded();
    void hostileContentsAndIndexFiles();
    void removeAndReloadContents();
    void showContentsOfLoadedFile();
    void installedMenuDropsMissingFiles();
    void settingsRoundTrip();
    void startRestoresContentsByTitle();
    void settingsDialog();
    void viewSettingsAppliesOnlyOnOk();
    void findDialog();
    void findDialogIsRecreated();
    void dockAndToolbarChecks();
    void printsPages();
    void printCancelShowsNothing();
    void startArguments_data();
    void startArguments();

private:
    // Full path of a file in the per-test folder.
    QString path(const QString &name) const { return dir->path() + "/" + name; }
    QString shownPage() const;
    void writeHelp();

    QTemporaryDir settingsDir;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<HelpMainWindow> window;
    FakeOpener opener;
};

void TestWindow::initTestCase()
{
    // Points native Unix settings at a folder kept for the whole run; each test then picks its own
    // settings folder in init.
    qputenv("XDG_CONFIG_HOME", settingsDir.path().toLocal8Bit());
    setHelpApplicationNames();
}

void TestWindow::init()
{
    dir = std::make_unique<QTemporaryDir>();
    // Settings live inside the per-test folder, so every test starts like a first start and
    // nothing carries over.
    useSettingsFolder(dir->path() + "/config");
    opener.opened.clear();
    opener.succeed = true;
    // The opener is installed before the window exists, so every link the window hands off goes to
    // the fake.
    HelpLinkOpener::setInstance(&opener);
    writeHelp();
    // Built last, after the files and settings exist, because the window reads its settings when
    // it is constructed.
    window = std::make_unique<HelpMainWindow>();
}

void TestWindow::cleanup()
{
    // The window writes its settings when it is destroyed, so it goes before the folder that holds
    // them; the opener is removed only once the window is gone.
    window.reset();
    HelpLinkOpener::setInstance(nullptr);
    dir.reset();
}

// main.cnt builds Home{A{A1},B,C}. home.html links to a.html and to loose.html, which no contents
// entry names, and d.html appears in no contents or index file.
void TestWindow::writeHelp()
{
    writeFiles(dir->path(), {
        "main.cnt", ":title=Main Guide\n:index=main.idx\nHome=home.html\n A=a.html\n  A1=a1.html\n B=b.html\n C=c.html\n",
        "main.idx", "Alpha=a.html\nBeta=b.html\n Sub=a1.html\nTables=home.html\n",
        "other.cnt", ":title=Another Guide\n:index=other.idx\nOther=o.html\n",
        "other.idx", "tables=o.html\n",
        "home.html", "<h1>Home</h1><p>Start <a href=\"a.html\">to a</a> and <a href=\"loose.html\">loose</a></p>",
        "a.html", "<h1>Page A</h1><p>alpha text and more alpha</p><pre>fixed text</pre>",
        "a1.html", "<h1>Page A1</h1>",
        "b.html", "<h1>Page B</h1>",
        "c.html", "<h1>Page C</h1>",
        "d.html", "<h1>Page D</h1>",
        "o.html", "<h1>Other page</h1>",
        "loose.html", "<h1>Loose page</h1>",
    });
}

QString TestWindow::shownPage() const
{
    // Empty when nothing is shown; otherwise only the file name, so checks do not depend on the
    // temporary folder.
    HelpContentsItem *record = window->helpBrowser()->current();
    return record ? QFileInfo(record->page).fileName() : QString();
}

void TestWindow::firstStartDefaults()
{
    // A fresh settings folder gives the default size and caption, and with no contents loaded
    // every page action is off.
    QCOMPARE(window->size(), QSize(590, 400));
    QCOMPARE(window->windowTitle(), QString("On-line Help"));
    for (QAction *a : {window->printAction, window->copyAction, window->findAction, window->backAction,
                       window->forwardAction, window->upAction, window->homeAction, window->syncAction})
        QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
    QVERIFY(!window->removeContentsMenu()->isEnabled());
    QVERIFY(!window->installedContentsMenu()->isEnabled());
    // Home is bound to Alt+Up, and Up has no key of its own.
    QCOMPARE(window->homeAction->shortcut(), QKeySequence("Alt+Up"));
    QVERIFY(window->upAction->shortcut().isEmpty());
}

void TestWindow::treeSelectionShowsPagesAndCaption()
{
    // Loading selects the first entry, shows its page and adds the guide's title to the caption.
    window->loadContents(path("main.cnt"));
    QCOMPARE(shownPage(), QString("home.html"));
    QCOMPARE(window->windowTitle(), QString("On-line Help: Main Guide"));
    QVERIFY(window->printAction->isEnabled());
    QVERIFY(window->helpBrowser()->toPlainText().contains("Home"));

    QTreeWidgetItem *a = window->helpContents()->listView->topLevelItem(0)->child(0);
    // Selecting a tree entry shows its page, and the remove menu lists the loaded guide by its
    // title.
    window->helpContents()->selectItem(a);
    QCOMPARE(shownPage(), QString("a.html"));
    QVERIFY(window->helpBrowser()->toPlainText().contains("Page A"));
    QVERIFY(window->removeContentsMenu()->isEnabled());
    QCOMPARE(window->removeContentsMenu()->actions().first()->text(), QString("Main Guide"));
}

void TestWindow::historyBackForwardHome()
{
    window->loadContents(path("main.cnt"));
    HelpBrowser *browser = window->helpBrowser();
    // Cleared so the history holds only the three pages set next.
    browser->clearHistory();
    for (const char *page : {"a.html", "b.html", "c.html"})
        browser->setSource(path(page));
    QCOMPARE(shownPage(), QString("c.html"));
    QVERIFY(window->backAction->isEnabled());
    QVERIFY(!window->forwardAction->isEnabled());
    // Home is on whenever the shown page is not the oldest page in the history.
    QVERIFY(window->homeAction->isEnabled());

    window->goBack();
    QCOMPARE(shownPage(), QString("b.html"));
    QVERIFY(window->forwardAction->isEnabled());
    window->goBack();
    QCOMPARE(shownPage(), QString("a.html"));
    // At a.html, the oldest page, both Back and Home turn off.
    QVERIFY(!window->backAction->isEnabled());
    QVERIFY(!window->homeAction->isEnabled());
    window->goForward();
    QCOMPARE(shownPage(), QString("b.html"));
    QVERIFY(window->backAction->isEnabled());
    QVERIFY(window->forwardAction->isEnabled());

    // Opening a new page while forward pages exist drops all of them.
    browser->setSource(path("d.html"));
    QVERIFY(browser->forwardItems().isEmpty());
    QVERIFY(!window->forwardAction->isEnabled());
    QCOMPARE(browser->backItems().size(), 2);

    // Home goes to the oldest history page, a.html, not to the Home entry of the tree.
    window->goHome();
    QCOMPARE(shownPage(), QString("a.html"));
    QVERIFY(browser->toPlainText().contains("Page A"));
    QCOMPARE(browser->backItems().size(), 2);   // A and B stay, D is not added
    // After Home, nothing lies forward and Home itself turns off.
    QVERIFY(browser->forwardItems().isEmpty());
    QVERIFY(!window->homeAction->isEnabled());

    // Alt+Up is Home.
    browser->setSource(path("c.html"));
    // The key click needs a shown, active window for the shortcut to fire.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    QTest::keyClick(window.get(), Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(shownPage(), QString("a.html"));
}

void TestWindow::samePageChangesNothing()
{
    window->loadContents(path("main.cnt"));
    HelpBrowser *browser = window->helpBrowser();
    browser->setSource(path("a.html"));
    const auto back = browser->backItems();
    // The spies catch any history or empty-source signal during the repeat.
    QSignalSpy backSpy(browser, &HelpBrowser::backEnabled);
    QSignalSpy emptySpy(browser, &HelpBrowser::sourceEmpty);
    // "./a.html" names the file already shown, so the history and the signals stay untouched.
    browser->setSource(path("./a.html"));
    QCOMPARE(browser->backItems(), back);
    QCOMPARE(backSpy.count(), 0);
    QCOMPARE(emptySpy.count(), 0);
    // A fragment makes it another page.
    browser->setSource(path("a.html#top"));
    QCOMPARE(browser->backItems().size(), back.size() + 1);
}

void TestWindow::upAndSyncFollowTheTree()
{
    window->loadContents(path("main.cnt"));
    HelpBrowser *browser = window->helpBrowser();
    // a1.html belongs to A1, a child of A, so Up and Synchronize have an entry to work from.
    browser->setSource(path("a1.html"));
    QVERIFY(window->upAction->isEnabled());
    QVERIFY(window->syncAction->isEnabled());
    // Up shows the parent entry's page and makes that entry current.
    window->goUp();
    QCOMPARE(shownPage(), QString("a.html"));
    QCOMPARE(window->helpContents()->listView->currentItem()->text(0), QString("A"));

    // A page reached by a link that no entry names.
    emit browser->anchorClicked(QUrl::fromLocalFile(path("loose.html")));
    // Emitting anchorClicked acts out a click on a link; the linked page is shown even though no
    // entry names it.
    QCOMPARE(shownPage(), QString("loose.html"));
    QVERIFY(browser->toPlainText().contains("Loose page"));
    QVERIFY(!window->upAction->isEnabled());
    QVERIFY(!window->syncAction->isEnabled());
    // The record made for a page outside the tree has no list item, and Up and Synchronize are off
    // for it.
    QVERIFY(!browser->current()->listItem);

    // Back to a tree page; Synchronize selects its entry.
    window->goBack();
    QCOMPARE(shownPage(), QString("a.html"));
    QTreeWidget *tree = window->helpContents()->listView;
    // Signals are blocked so that moving the current item does not show Home's page or add
    // history; goSync then has to move the selection back to A.
    tree->blockSignals(true);
    tree->setCurrentItem(tree->topLevelItem(0));
    tree->blockSignals(false);
    window->goSync();
    QCOMPARE(window->helpContents()->listView->currentItem()->text(0), QString("A"));
}

void TestWindow::links_data()
{
    // "link" is passed to setSource, "opens" is what the fake opener answers, "opened" is the one
    // URL it should receive (empty for none), and "errorBox" says whether the local-file-only box
    // appears.
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("errorBox");

    QTest::newRow("http") << "http://example.com/x?a=1" << true << "http://example.com/x?a=1" << false;
    QTest::newRow("https with UTF-8") << "https://example.com/Grüße" << true << "https://example.com/Grüße" << false;
    // Blanks around a link are trimmed before it is handed on.
    QTest::newRow("ftp") << " ftp://example.com/f " << true << "ftp://example.com/f" << false;
    // When the desktop cannot open the address, the same box as for a refused local file appears.
    QTest::newRow("web fails on desktop") << "http://example.com/" << false << "http://example.com/" << true;
    // A file with a picture suffix that cannot be read as a picture goes to the desktop as a file
    // URL.
    QTest::newRow("unreadable picture file") << "$DIR/broken.png" << true << "file://$DIR/broken.png" << false;
    // A missing picture, or a folder with a picture suffix, gets the box, and nothing is opened.
    QTest::newRow("missing picture") << "$DIR/missing.png" << true << "" << true;
    QTest::newRow("folder named like a picture") << "$DIR/folder.jpg" << true << "" << true;
    // Only lowercase picture suffixes count, so "missing.PNG" is treated as a page: no box, and
    // nothing is opened.
    QTest::newRow("capital suffix is a page") << "$DIR/missing.PNG" << true << "" << false;
    // Text with blanks and a semicolon is not taken as an address and is not handed to the opener;
    // neither is a bare "png".
    QTest::newRow("shell text is no address") << "calc.exe; http://x" << true << "" << false;
    QTest::newRow("three letters") << "png" << true << "" << false;
}

void TestWindow::links()
{
    QFETCH(QString, link);
    QFETCH(bool, opens);
    QFETCH(QString, opened);
    QFETCH(bool, errorBox);
    link.replace("$DIR", dir->path());
    opened.replace("$DIR", dir->path());
    // Made anew for every row, since init gives each row a new folder.
    writeFile(path("broken.png"), "not a picture");
    QDir().mkpath(path("folder.jpg"));
    opener.succeed = opens;

    window->loadContents(path("main.cnt"));
    HelpBrowser *browser = window->helpBrowser();
    // Kept so the rows that hand the link away or refuse it can show that the page did not change.
    const QString before = browser->toPlainText();
    ModalAnswerer answerer;
    browser->setSource(link);

    // At most one URL reaches the opener per row.
    QCOMPARE(opener.opened.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(opener.opened.first(), QUrl(opened));
    QCOMPARE(answerer.seen, errorBox ? QStringList{"Load help file error|On-line Help can display local file only."}
                                     : QStringList{});
    if (!opened.isEmpty() || errorBox)
        QCOMPARE(browser->toPlainText(), before);   // the page stays
}

void TestWindow::pictureDialog_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("resized");
    // The wide and tall rows expect a dialog of exactly 400×300; the small row expects any other
    // size.
    QTest::newRow("wide") << QSize(1000, 200) << true;
    QTest::newRow("tall") << QSize(100, 301) << true;
    QTest::newRow("small") << QSize(200, 100) << false;
}

void TestWindow::pictureDialog()
{
    QFETCH(QSize, picture);
    QFETCH(bool, resized);
    QImage image(picture, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Saved without a picture suffix: recognised by its contents.
    const QString file = path("picture.data");
    QVERIFY(image.save(file, "PNG"));

    window->loadContents(path("main.cnt"));
    QSize dialogSize;
    QString caption;
    // The callback records the dialog's size and caption, then rejects it.
    ModalAnswerer answerer(QMessageBox::Ok, [&](QDialog *dialog) {
        dialogSize = dialog->size();
        caption = dialog->windowTitle();
        dialog->reject();
    });
    window->helpBrowser()->setSource(file);
    // The caption is the full path of the picture file.
    QCOMPARE(caption, file);
    QCOMPARE(dialogSize == QSize(400, 300), resized);
    QVERIFY(opener.opened.isEmpty());
    // The picture opens in its own dialog while the browser keeps showing home.html.
    QCOMPARE(shownPage(), QString("home.html"));
}

void TestWindow::indexLookUp()
{
    window->loadContents(path("main.cnt"));
    window->loadContents(path("other.cnt"));
    HelpIndex *index = window->helpIndex();
    auto currentText = [index] { return index->list->currentItem() ? index->list->currentItem()->text() : QString(); };
    QCOMPARE(index->list->count(), 4);   // Alpha, Beta, Sub, Tables/tables
    // With no current row, the text typed alone decides which row becomes current.
    index->list->setCurrentRow(-1);
    // Lookup ignores case, so "t" finds Tables.
    QTest::keyClicks(index->lookFor, "t");
    QCOMPARE(currentText(), QString("Tables"));
    // keyClicks appends, making "tAB"; with no match, the current row stays where it was.
    QTest::keyClicks(index->lookFor, "AB");
    QCOMPARE(currentText(), QString("Tables"));
    // Matching ignores the four blanks that indent sub-entries, so "su" finds "    Sub".
    index->lookFor->setText("su");
    QCOMPARE(currentText(), QString("    Sub"));
    // Neither a text that matches nothing nor an empty field moves the current row.
    index->lookFor->setText("zzz");
    QCOMPARE(currentText(), QString("    Sub"));
    index->lookFor->setText("");
    QCOMPARE(currentText(), QString("    Sub"));

    // Clicking fills the field with the trimmed text and keeps the entry current.
    index->indexClicked(index->list->item(0));
    // Row 0 is made current, as a real click on it would do.
    index->list->setCurrentRow(0);
    QCOMPARE(index->lookFor->text(), QString("Alpha"));
    index->lookFor->setText("Beta");
    QCOMPARE(currentText(), QString("Beta"));
    // Return in the field opens the only page of the current row.
    QTest::keyClick(index->lookFor, Qt::Key_Return);
    QCOMPARE(shownPage(), QString("b.html"));
}

void TestWindow::foundTopics()
{
    window->loadContents(path("main.cnt"));
    window->loadContents(path("other.cnt"));
    HelpIndex *index = window->helpIndex();
    // Matches the grouped row that holds Tables and tables.
    index->lookFor->setText("tables");
    QListWidgetItem *entry = index->list->currentItem();
    QCOMPARE(entry->text(), QString("Tables"));

    QStringList rows;
    // Returns a dialog callback that copies each row as "keyword/title", checks that the first row
    // is preselected, picks the given row, and then accepts or rejects.
    auto choose = [&](int row, bool accept) {
        return [&rows, row, accept](QDialog *dialog) {
            auto *found = qobject_cast<HelpIndexFound *>(dialog);
            QVERIFY(found);
            rows.clear();
            for (int i = 0; i < found->listView->topLevelItemCount(); ++i)
                rows << found->listView->topLevelItem(i)->text(0) + "/" + found->listView->topLevelItem(i)->text(1);
            // The dialog preselects the first row.
            QCOMPARE(found->selectedItem(), static_cast<HelpIndexFoundListViewItem *>(found->listView->topLevelItem(0))->indexItem);
            found->listView->setCurrentItem(found->listView->topLevelItem(row));
            accept ? found->accept() : found->reject();
        };
    };
    {
        ModalAnswerer answerer(QMessageBox::Ok, choose(0, false));
        const QString before = shownPage();
        // A grouped row opens the found-topics dialog, seen as "Found topics" with no text;
        // rejecting it keeps the page.
        index->indexEnterPressed(entry);
        QCOMPARE(answerer.seen, QStringList{"Found topics|"});
        QCOMPARE(shownPage(), before);
    }
    // The test does not fix the dialog's row order, so the rows are sorted before the comparison.
    rows.sort();
    QCOMPARE(rows, (QStringList{"Tables/Main Guide", "tables/Another Guide"}));
    // Accepting either row shows that topic's page: home.html for Main Guide or o.html for Another
    // Guide.
    for (int row = 0; row < 2; ++row) {
        ModalAnswerer answerer(QMessageBox::Ok, [&](QDialog *dialog) {
            auto *found = qobject_cast<HelpIndexFound *>(dialog);
            found->listView->setCurrentItem(found->listView->topLevelItem(row));
            found->accept();
        });
        index->indexEnterPressed(entry);
        auto *found = window->helpBrowser()->current();
        QVERIFY(found);
        QVERIFY(shownPage() == "home.html" || shownPage() == "o.html");
    }
    // A keyword with one page opens it at once.
    index->lookFor->setText("alpha");
    ModalAnswerer none;
    // A keyword with a single topic opens its page without any dialog, so none.seen stays empty.
    index->lookForEnterPressed();
    QCOMPARE(shownPage(), QString("a.html"));
    QVERIFY(none.seen.isEmpty());
}

void TestWindow::foundTopicsOfALargeKeyword()
{
    // 40,000 pages under one keyword; titles long enough to need wide columns.
    QByteArray index;
    // Builds 40,000 index lines "Many=pN.html", all distinct pages under one keyword.
    for (int i = 0; i < 40000; ++i)
        index += "Many=p" + QByteArray::number(i) + ".html\n";
    const QString title = QStringLiteral("A guide whose title is a good deal longer than two hundred pixels");
    writeFiles(dir->path(), {"big.cnt", ":title=" + title + "\n:index=big.idx\nBig=p0.html\n", "big.idx",
                             QString::fromLatin1(index), "p0.html", "<h1>P0</h1>"});
    window->loadContents(path("big.cnt"));
    HelpIndex *index_ = window->helpIndex();
    index_->lookFor->setText("many");
    QListWidgetItem *entry = index_->list->currentItem();
    QVERIFY(entry);
    int rows = 0;
    bool unclipped = false;
    // Inside the dialog, every row is counted. The title column has to be at least as wide as the
    // long title, and the viewport has to fit the whole header, so no column is clipped.
    ModalAnswerer answerer(QMessageBox::Ok, [&](QDialog *dialog) {
        auto *found = qobject_cast<HelpIndexFound *>(dialog);
        QVERIFY(found);
        rows = found->listView->topLevelItemCount();
        const QFontMetrics metrics(found->listView->font());
        QHeaderView *header = found->listView->header();
        unclipped = header->sectionSize(1) >= metrics.horizontalAdvance(title)
                    && found->listView->viewport()->width() >= header->length();
        found->reject();
    });
    index_->indexEnterPressed(entry);
    QCOMPARE(answerer.seen, QStringList{"Found topics|"});
    QCOMPARE(rows, 40000);
    QVERIFY(unclipped);
    // Its speed is measured by bench/qzhelp.
    const qint32 group = static_cast<HelpIndexListBoxItem *>(entry)->indexItem->group;
    QCOMPARE(index_->collectTopics(group).size(), 40000);
}

void TestWindow::historyMovesShowTheirRecord()
{
    window->loadContents(path("main.cnt"));
    HelpBrowser *browser = window->helpBrowser();
    QTreeWidget *tree = window->helpContents()->listView;
    // Returns the text of the single selected entry, or an empty string when none or several are
    // selected.
    auto selected = [tree]() {
        const QList<QTreeWidgetItem *> items = tree->selectedItems();
        return items.size() == 1 ? items.first()->text(0) : QString();
    };
    // Takes only the file name from the status message, so the temporary folder does not matter.
    auto status = [this]() { return QFileInfo(window->statusBar()->currentMessage()).fileName(); };
    browser->clearHistory();
    // loose.html sits between tree pages, so moving through the history crosses a page that has no
    // entry.
    for (const char *page : {"a.html", "b.html", "loose.html", "c.html"})
        browser->setSource(path(page));
    window->goBack();
    QCOMPARE(shownPage(), QString("loose.html"));
    QCOMPARE(status(), QString("loose.html"));
    QCOMPARE(selected(), QString()); // a page without an item
    window->goBack();
    QCOMPARE(shownPage(), QString("b.html"));
    // Going back to a tree page selects its entry.
    QCOMPARE(selected(), QString("B"));
    QCOMPARE(status(), QString("b.html"));
    QCOMPARE(browser->backItems().size(), 1); // selecting the item added no history
    window->goBack();
    QCOMPARE(selected(), QString("A"));
    QCOMPARE(status(), QString("a.html"));
    window->goForward();
    QCOMPARE(shownPage(), QString("b.html"));
    QCOMPARE(selected(), QString("B"));
    QCOMPARE(status(), QString("b.html"));
    // From a.html the forward list held b, loose and c; moving on to b leaves two.
    QCOMPARE(browser->forwardItems().size(), 2);
    // Home returns to a.html and selects A again.
    window->goHome();
    QCOMPARE(shownPage(), QString("a.html"));
    QCOMPARE(selected(), QString("A"));
    QCOMPARE(status(), QString("a.html"));
}

void TestWindow::pageResourcesAreBounded()
{
    window->loadContents(path("main.cnt"));
    HelpBrowser *browser = window->helpBrowser();
    // HostileFiles creates the files the page names in the folder; make has to succeed before the
    // page can test anything.
    swtest::HostileFiles hostile;
    QVERIFY(hostile.make(dir->path(), 300 * 1024 * 1024)); // a picture of 300 MB
    // The page points a stylesheet and pictures at /dev/zero, at the files made above, at a folder
    // and at a remote address, with text after all of them.
    writeFiles(dir->path(), {"zero.html", "<html><head><link rel=\"stylesheet\" href=\"fifo\"></head><body>"
                                          "<h1>Zero</h1><img src=\"/dev/zero\"><img src=\"zero\"><img src=\"fifo\">"
                                          "<img src=\"sparse\"><img src=\"folder\"><img src=\"ftp://h/x.png\">"
                                          "<p>after</p></body></html>"});
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Resident memory in KiB before the page is shown.
    const qint64 before = swtest::residentKiB();
    {
        // Pictures are read when the page is laid out and painted.
        swtest::Watchdog watchdog("showing a page of endless pictures", std::chrono::seconds(20));
        browser->setSource(path("zero.html"));
        QVERIFY(browser->document()->size().height() > 0);
        // Grabbing the viewport forces a paint, so every picture is actually requested.
        QVERIFY(!browser->viewport()->grab().isNull());
        QCoreApplication::processEvents();
    }
    // 64 * 1024 KiB is 64 MiB, far below the 300 MB picture, so the picture is never read in full.
    QVERIFY2(swtest::residentKiB() - before < 64 * 1024,
             qPrintable(QString("%1 KiB more").arg(swtest::residentKiB() - before)));
    QVERIFY(browser->toPlainText().contains("after"));
    // A refused picture is a blank placeholder, not a file Qt reads itself.
    const QImage placeholder = browser->document()->resource(QTextDocument::ImageResource, QUrl("zero")).value<QImage>();
    QCOMPARE(placeholder.size(), QSize(16, 16));
    // A page that is not there says so.
    browser->setSource(path("nowhere.html"));
    QVERIFY2(browser->toPlainText().contains("nowhere.html: the file does not exist."), qPrintable(browser->toPlainText()));
    // A device given as a page is refused with a message instead of being read.
    browser->setSource(QStringLiteral("/dev/zero"));
    QVERIFY2(browser->toPlainText().contains("not a regular file"), qPrintable(browser->toPlainText()));
}

void TestWindow::removeAndReloadContents()
{
    // The same file loaded twice gives two top-level trees and two menu entries with one title.
    // The index still has four rows, because a collection loaded twice keeps one topic per page.
    window->loadContents(path("main.cnt"));
    window->loadContents(path("main.cnt"));
    QTreeWidget *tree = window->helpContents()->listView;
    QCOMPARE(tree->topLevelItemCount(), 2);
    QList<QAction *> entries = window->removeContentsMenu()->actions();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0]->text(), entries[1]->text());
    QCOMPARE(window->helpIndex()->list->count(), 4);

    // Removing one copy keeps the other tree with its three children, shows its home page again,
    // and leaves Back off.
    entries[0]->trigger();
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->childCount(), 3);
    QCOMPARE(shownPage(), QString("home.html"));
    QCOMPARE(window->helpIndex()->list->count(), 4);
    QVERIFY(window->removeContentsMenu()->isEnabled());
    QVERIFY(!window->backAction->isEnabled());

    // Removing the last copy empties the tree, the page, the index and the records, and turns the
    // remove menu and Print off.
    window->removeContentsMenu()->actions().first()->trigger();
    QCOMPARE(tree->topLevelItemCount(), 0);
    QVERIFY(window->helpBrowser()->toPlainText().isEmpty());
    QVERIFY(!window->removeContentsMenu()->isEnabled());
    QVERIFY(!window->printAction->isEnabled());
    QCOMPARE(window->helpIndex()->list->count(), 0);
    QVERIFY(window->indexRecords().isEmpty());
    // Only records of pages reached by links may stay.
    for (const HelpContentsItem *record : window->contentsRecords())
        QVERIFY(!record->owner && record->contentsFile.isEmpty());

    // A missing file adds nothing and leaves the menu off.
    window->loadContents(path("missing.cnt"));
    QCOMPARE(tree->topLevelItemCount(), 0);
    QVERIFY(!window->removeContentsMenu()->isEnabled());
}

void TestWindow::hostileContentsAndIndexFiles()
{
    // The index files and the nested contents files are each one byte over maxResourceSize.
    swtest::HostileFiles index, nested;
    QVERIFY(index.make(dir->path(), HelpBrowser::maxResourceSize + 1, ".idx"));
    QVERIFY(nested.make(dir->path(), HelpBrowser::maxResourceSize + 1, ".cnt"));
    // Three collections each name a refused index file; nesting.cnt names the refused nested files
    // and folder.cnt.
    writeFiles(dir->path(), {
        "zeroindex.cnt", ":title=Zero index\n:index=zero.idx\nZ=home.html\n",
        "fifoindex.cnt", ":title=FIFO index\n:index=fifo.idx\nF=home.html\n",
        "bigindex.cnt", ":title=Big index\n:index=sparse.idx\nB=home.html\n",
        "nesting.cnt", ":title=Nesting\nTop=home.html\n Zero=zero.cnt\n FIFO=fifo.cnt\n Big=sparse.cnt\n"
                       " Folder=folder.cnt\n Last=a.html\n",
    });
    const qint64 before = swtest::residentKiB();
    {
        swtest::Watchdog watchdog("loading contents that name devices and FIFOs", std::chrono::seconds(20));
        for (const char *name : {"zeroindex.cnt", "fifoindex.cnt", "bigindex.cnt", "nesting.cnt"})
            window->loadContents(path(name));
        // The nested files are also loaded directly as contents.
        for (const QString &name : {nested.zero, nested.fifo, nested.sparse})
            window->loadContents(name);
    }
    // Loading must not grow resident memory by 64 MiB or more.
    QVERIFY(swtest::residentKiB() - before < 64 * 1024);
    // The refused index files add nothing; the nested entries stay as entries.
    QVERIFY(window->indexRecords().isEmpty());
    QTreeWidget *tree = window->helpContents()->listView;
    // The four top-level entries are Z, F, B and Top; loading the refused files directly adds
    // none.
    QCOMPARE(tree->topLevelItemCount(), 4);
    QTreeWidgetItem *top = tree->topLevelItem(3);
    QCOMPARE(top->text(0), QString("Top"));
    QStringList children;
    for (int i = 0; i < top->childCount(); ++i)
        children << top->child(i)->text(0);
    // The refused nested files leave their entries in place, and reading goes on to Last.
    QCOMPARE(children, (QStringList{"Zero", "FIFO", "Big", "Folder", "Last"}));
}

void TestWindow::showContentsOfLoadedFile()
{
    window->loadContents(path("main.cnt"));
    HelpBrowser *browser = window->helpBrowser();
    browser->setSource(path("b.html"));
    browser->setSource(path("c.html"));
    // Showing a file that is already loaded does not load it again: it shows that tree's first
    // page, clears the history and selects Home.
    window->showContents(path("main.cnt"));
    QCOMPARE(window->helpContents()->listView->topLevelItemCount(), 1);
    QCOMPARE(shownPage(), QString("home.html"));
    QVERIFY(browser->backItems().isEmpty());
    QCOMPARE(window->helpContents()->listView->currentItem()->text(0), QString("Home"));

    // Another name of the same file loads it again; a missing one does nothing.
    window->showContents(path("./main.cnt"));
    QCOMPARE(window->helpContents()->listView->topLevelItemCount(), 2);
    window->showContents(path("missing.cnt"));
    QCOMPARE(window->helpContents()->listView->topLevelItemCount(), 2);
}

void TestWindow::installedMenuDropsMissingFiles()
{
    // Reset first, so that the next window reads the installed list written below when it is
    // constructed.
    window.reset();
    writeFiles(dir->path(), {"gone1.cnt", ":title=Gone 1\nG=g.html\n", "gone2.cnt", ":title=Gone 2\nG=g.html\n"});
    writeInstalledContents({path("other.cnt"), path("gone1.cnt"), path("gone2.cnt"), path("main.cnt")});
    // Two listed files are deleted before the window starts.
    QFile::remove(path("gone1.cnt"));
    QFile::remove(path("gone2.cnt"));
    window = std::make_unique<HelpMainWindow>();
    QStringList titles;
    for (QAction *a : window->installedContentsMenu()->actions())
        titles << a->text();
    // Missing files are dropped both from the menu and from the stored list, which keeps the rest
    // in their order.
    QCOMPARE(titles, (QStringList{"Another Guide", "Main Guide"}));
    QCOMPARE(readInstalledContents(), (QStringList{path("other.cnt"), path("main.cnt")}));

    // Nothing remembered: the start loads the installed files in menu order.
    window->openStartContents();
    QTreeWidget *tree = window->helpContents()->listView;
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(tree->topLevelItem(0)->text(0), QString("Other"));
    // The first entry of the first loaded tree is current.
    QCOMPARE(tree->currentItem(), tree->topLevelItem(0));

    // Choosing an installed guide that is already loaded shows it without adding another tree.
    window->installedContentsMenu()->actions().last()->trigger();
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(shownPage(), QString("home.html"));
}

void TestWindow::settingsRoundTrip()
{
    // Each setter changes browser state that the window saves when it is destroyed.
    HelpBrowser *browser = window->helpBrowser();
    browser->setFontName("DejaVu Serif");
    browser->setFontSize(15);
    browser->setFontFixedName("DejaVu Sans Mono");
    browser->setLinkUnderline(false);
    browser->setLinkColor(QColor(0x12, 0x34, 0x56));
    window->resize(640, 480);
    window->move(20, 30);
    // Destruction writes the settings that are read back next.
    window.reset();

    {
        QSettings settings;
        QCOMPARE(settings.value("/HelpMainWindow/fontName").toString(), QString("DejaVu Serif"));
        // The colour is stored as one ARGB number with the opaque alpha first: 0xff123456.
        QCOMPARE(settings.value("/HelpMainWindow/linkColor").toUInt(), 0xff123456u);
        // With no contents loaded, the stored list holds one empty string.
        QCOMPARE(settings.value("/HelpMainWindow/contents").toStringList(), QStringList{QString()});
    }
    // A new window reads all of it back; the position set earlier is not checked.
    window = std::make_unique<HelpMainWindow>();
    browser = window->helpBrowser();
    QCOMPARE(browser->fontName(), QString("DejaVu Serif"));
    QCOMPARE(browser->font().family(), QString("DejaVu Serif"));
    QCOMPARE(browser->fontSize(), 15);
    QCOMPARE(browser->fontFixedName(), QString("DejaVu Sans Mono"));
    QVERIFY(!browser->linkUnderline());
    QCOMPARE(browser->linkColor(), QColor(0x12, 0x34, 0x56));
    QCOMPARE(window->size(), QSize(640, 480));

    // The page follows the link and fixed-font settings.
    window->loadContents(path("main.cnt"));
    // The link "to a" in home.html carries the saved colour and no underline.
    QTextCursor cursor = browser->document()->find("to a");
    QVERIFY(!cursor.isNull());
    QTextCharFormat link = cursor.charFormat();
    QVERIFY(link.isAnchor());
    QVERIFY(!link.fontUnderline());
    QCOMPARE(link.foreground().color(), QColor(0x12, 0x34, 0x56));
    // Changing the underline setting restyles the page that is already shown.
    browser->setLinkUnderline(true);
    QVERIFY(browser->document()->find("to a").charFormat().fontUnderline());
    const int back = browser->backItems().size();
    browser->setSource(path("a.html"));
    // Changing the fixed font redraws a.html's <pre> text in the new family without adding
    // history.
    browser->setFontFixedName("DejaVu Serif");
    QCOMPARE(browser->document()->find("fixed text").charFormat().fontFamilies().toStringList().value(0),
             QString("DejaVu Serif"));
    QCOMPARE(browser->backItems().size(), back + 1);   // the reload added nothing
    QCOMPARE(shownPage(), QString("a.html"));
}

void TestWindow::startRestoresContentsByTitle()
{
    window->loadContents(path("main.cnt"));
    window->loadContents(path("other.cnt"));
    // Destroying the window remembers both open guides.
    window.reset();
    window = std::make_unique<HelpMainWindow>();
    // openStartContents reopens them. The remove menu lists "Another Guide" before "Main Guide",
    // and the other.cnt tree's first entry is current with its page shown.
    window->openStartContents();
    QStringList titles;
    for (QAction *a : window->removeContentsMenu()->actions())
        titles << a->text();
    QCOMPARE(titles, (QStringList{"Another Guide", "Main Guide"}));
    QCOMPARE(window->helpContents()->listView->currentItem()->text(0), QString("Other"));
    QCOMPARE(shownPage(), QString("o.html"));
}

void TestWindow::settingsDialog()
{
    // A settings dialog built on its own, with no window.
    HelpSettings dialog;
    // A font family that the box lacks is put at its top rather than refused.
    dialog.setFontName("No Such Font Family");
    QCOMPARE(dialog.fontBox->itemText(0), QString("No Such Font Family"));
    QCOMPARE(dialog.fontName(), QString("No Such Font Family"));
    const int count = dialog.fontFixedBox->count();
    // Setting the fixed font adds no item to its box, yet fontFixedName still reports the name.
    dialog.setFontFixedName("DejaVu Sans Mono");
    QCOMPARE(dialog.fontFixedBox->count(), count);
    QCOMPARE(dialog.fontFixedName(), QString("DejaVu Sans Mono"));
    dialog.setLinkColor(Qt::darkGreen);
    QCOMPARE(dialog.linkColor(), QColor(Qt::darkGreen));
    dialog.setLinkUnderline(true);
    QVERIFY(dialog.linkUnderline());

    // Cancelling the colour dialog keeps the colour; choosing one sets it.
    ModalAnswerer cancel;
    // Opens the colour dialog; the answerer cancels it, and it is the only box seen.
    dialog.slotLinkColorClicked();
    QCOMPARE(cancel.seen.size(), 1);
    QCOMPARE(dialog.linkColor(), QColor(Qt::darkGreen));
}

void TestWindow::viewSettingsAppliesOnlyOnOk()
{
    HelpBrowser *browser = window->helpBrowser();
    const QColor colour = browser->linkColor();
    const QString font = browser->fontName();
    // Returns a callback that changes font, colour and underline in the dialog and then clicks OK
    // or Cancel.
    auto edit = [](bool accept) {
        return [accept](QDialog *dialog) {
            auto *settings = qobject_cast<HelpSettings *>(dialog);
            QVERIFY(settings);
            settings->setFontName("DejaVu Serif");
            settings->setLinkColor(QColor(0xaa, 0, 0));
            settings->underline->setChecked(false);
            (accept ? settings->okButton : settings->cancelButton)->click();
        };
    };
    {
        ModalAnswerer answerer(QMessageBox::Ok, edit(false));
        // Cancel leaves the browser's colour, font and underline untouched, and underline starts
        // out on.
        window->viewSettings();
        QCOMPARE(answerer.seen, QStringList{"Settings|"});
    }
    QCOMPARE(browser->linkColor(), colour);
    QCOMPARE(browser->fontName(), font);
    QVERIFY(browser->linkUnderline());
    {
        ModalAnswerer answerer(QMessageBox::Ok, edit(true));
        // OK applies all three changes.
        window->viewSettings();
    }
    QCOMPARE(browser->linkColor(), QColor(0xaa, 0, 0));
    QCOMPARE(browser->fontName(), QString("DejaVu Serif"));
    QVERIFY(!browser->linkUnderline());
}

void TestWindow::findDialog()
{
    window->loadContents(path("main.cnt"));
    window->helpBrowser()->setSource(path("a.html"));
    // editFind creates the dialog on demand.
    window->editFind();
    HelpFindDialog *find = window->helpFindDialog();
    QVERIFY(find);
    QTextEdit *browser = window->helpBrowser();
    auto selected = [browser] { return browser->textCursor().selectedText(); };

    find->lookFor->setText("alpha");
    // The first find selects the first "alpha", and the second moves past it.
    find->slotFind();
    QCOMPARE(selected(), QString("alpha"));
    const int first = browser->textCursor().position();
    find->slotFind();
    QVERIFY(browser->textCursor().position() > first);
    {
        // Past the last one: the question; Yes wraps to the start.
        ModalAnswerer yes(QMessageBox::Yes);
        // Past the last match, a question asks whether to start again. Yes sets lastFailed, and
        // the next find wraps to the first match without asking again.
        find->slotFind();
        QCOMPARE(yes.seen, QStringList{"Not found|Start search from begin ?"});
        QVERIFY(find->lastFailed);
        find->slotFind();
        QCOMPARE(browser->textCursor().position(), first);
        QCOMPARE(yes.seen.size(), 1);
    }
    {
        // Backwards from the first one; No stops until the next reset.
        find->backward->setChecked(true);
        ModalAnswerer no(QMessageBox::No);
        // Going back from the first match asks once; after No, further finds stay silent.
        find->slotFind();
        QCOMPARE(no.seen.size(), 1);
        find->slotFind();
        find->slotFind();
        QCOMPARE(no.seen.size(), 1);
        // editFind clears lastFailed and fills the field with the current selection.
        window->editFind();
        QVERIFY(!find->lastFailed);
        QCOMPARE(find->lookFor->text(), QString("alpha"));   // the selection
        find->forward->setChecked(true);
        // Searching forward again moves past the first match without asking.
        find->slotFind();
        QVERIFY(browser->textCursor().position() > first);
        QCOMPARE(no.seen.size(), 1);
    }
    {
        // Case-sensitive text that is nowhere.
        find->caseSensitive->setChecked(true);
        find->lookFor->setText("ALPHA");
        ModalAnswerer yes(QMessageBox::Yes);
        // The first failure asks whether to start again; once the search has wrapped, each later
        // failure only says the text was not found.
        find->slotFind();
        find->slotFind();
        find->slotFind();
        QCOMPARE(yes.seen, (QStringList{"Not found|Start search from begin ?", "Not found|'ALPHA' not found.",
                                        "Not found|'ALPHA' not found."}));
    }
}

void TestWindow::findDialogIsRecreated()
{
    window->loadContents(path("main.cnt"));
    window->helpBrowser()->setSource(path("a.html"));
    window->editFind();
    QPointer<HelpFindDialog> first = window->helpFindDialog();
    // The close button deletes the dialog, possibly later through the event loop, hence
    // QTRY_VERIFY; afterwards the window holds no dialog.
    first->closeButton->click();
    QTRY_VERIFY(first.isNull());
    QVERIFY(!window->helpFindDialog());

    QTextCursor cursor = window->helpBrowser()->document()->find("more");
    // A selection turns Copy on, and the new find dialog starts with the selected text.
    window->helpBrowser()->setTextCursor(cursor);
    QVERIFY(window->copyAction->isEnabled());
    window->editFind();
    QVERIFY(window->helpFindDialog());
    QCOMPARE(window->helpFindDialog()->lookFor->text(), QString("more"));
    // editCopy puts the selection on the clipboard.
    window->editCopy();
    QCOMPARE(QApplication::clipboard()->text(), QString("more"));
}

void TestWindow::dockAndToolbarChecks()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The dock and toolbar actions follow visibility in both directions; the changes arrive
    // through events, hence the QTRY checks.
    QVERIFY(window->contentsAction->isChecked());
    window->contentsDockWidget()->close();
    QTRY_VERIFY(!window->contentsAction->isChecked());
    window->contentsAction->trigger();
    QTRY_VERIFY(window->contentsDockWidget()->isVisible());
    QVERIFY(window->contentsAction->isChecked());
    window->goToolbarAction->trigger();
    QTRY_VERIFY(!window->goToolBarWidget()->isVisible());
    QVERIFY(!window->goToolbarAction->isChecked());
}

static int pdfPages(const QString &file)
{
    // Returns -1 when the file cannot be opened.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = f.readAll();
    // Counts "/Type /Page" objects, while "[^s]" skips the "/Type /Pages" tree node:
    // "/Type/Page\n" counts and "/Type /Pages" does not.
    static const QRegularExpression page("/Type\\s*/Page[^s]");
    return int(QString::fromLatin1(data).count(page));
}

void TestWindow::printsPages()
{
    writeFile(path("short.html"), "<p>one line</p>");
    QByteArray longPage;
    for (int i = 0; i < 300; ++i)
        longPage += "<p>line " + QByteArray::number(i) + "</p>";
    writeFile(path("long.html"), longPage);
    window->loadContents(path("main.cnt"));

    for (const char *page : {"short.html", "long.html"}) {
        window->helpBrowser()->setSource(path(page));
        // Printed to a PDF file at screen resolution, so the page count printPages reports can be
        // checked against the file.
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setFullPage(true);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString out = path(QString(page) + ".pdf");
        printer.setOutputFileName(out);
        const int pages = window->printPages(&printer);
        QCOMPARE(pdfPages(out), pages);
        // One short line fits on one page, while 300 paragraphs need more than three.
        if (QByteArray(page) == "short.html")
            QCOMPARE(pages, 1);
        else
            QVERIFY2(pages > 3, qPrintable(QString::number(pages)));
    }
}

void TestWindow::printCancelShowsNothing()
{
    // The plain window is destroyed first and then replaced by one that cancels printing; the raw
    // pointer keeps access to its counter.
    window.reset();
    auto *cancelling = new CancelPrintWindow;
    window.reset(cancelling);
    window->loadContents(path("main.cnt"));
    ModalAnswerer answerer;
    // Cancelling the dialog shows no box, and the dialog is asked for exactly once.
    window->filePrint();
    QVERIFY(answerer.seen.isEmpty());
    QCOMPARE(cancelling->dialogs, 1);
}

void TestWindow::startArguments_data()
{
    // Arguments ($DIR for the help folder) and the top-level entries loaded.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("loaded");

    // When files are given as arguments, the remembered contents are not restored; they load only
    // with no arguments or before a "show" file.
    QTest::newRow("files in order, missing ones skipped")
        << QStringList{"$DIR/other.cnt", "$DIR/missing.cnt", "$DIR/main.cnt"} << QStringList{"Other", "Home"};
    QTest::newRow("a command word alone is a file name") << QStringList{"--install"} << QStringList{};
    QTest::newRow("three arguments are files even after a command word")
        << QStringList{"--install", "$DIR/main.cnt", "$DIR/other.cnt"} << QStringList{"Home", "Other"};
    QTest::newRow("show loads the file after the start contents")
        << QStringList{"-show", "$DIR/other.cnt"} << QStringList{"Home", "Other"};
    // "/show" works like "-show", and a remembered file is not loaded twice.
    QTest::newRow("show of a remembered file does not load it again")
        << QStringList{"/show", "$DIR/main.cnt"} << QStringList{"Home"};
    QTest::newRow("UTF-8 names") << QStringList{"$DIR/Grüße.cnt"} << QStringList{"Grüße"};
    QTest::newRow("no arguments restores") << QStringList{} << QStringList{"Home"};
}

void TestWindow::startArguments()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, loaded);
    // A contents file with a UTF-8 name whose root entry has the same name.
    writeFile(path("Grüße.cnt"), "Grüße=home.html\n");
    window.reset();   // it stores its own open contents
    {
        // The remembered contents are written only after the old window is gone, so its own save
        // cannot overwrite them.
        QSettings settings;
        settings.setValue("/HelpMainWindow/contents", QStringList{path("main.cnt")});
    }
    window = std::make_unique<HelpMainWindow>();
    for (QString &arg : args)
        arg.replace("$DIR", dir->path());
    window->openArguments(args);
    QStringList top;
    QTreeWidget *tree = window->helpContents()->listView;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        top << tree->topLevelItem(i)->text(0);
    QCOMPARE(top, loaded);
    // For the show rows, the page shown is the first page of the named file: o.html for other.cnt,
    // home.html for main.cnt.
    if (args.size() == 2 && args.first().endsWith("show"))
        QCOMPARE(shownPage(), QFileInfo(args.last()).fileName() == "other.cnt" ? QString("o.html") : QString("home.html"));
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
