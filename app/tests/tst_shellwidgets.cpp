/*
 * Qt Test cases for the shell's tab widget and find dialog. The tab tests build a three-page
 * fixture and check the page accessors, the currentChanged, closePage and rightButtonPressed
 * signals through QSignalSpy, and that the closable switch reaches the tab bar. The find tests
 * check the replace row's visibility, the find history after accepting, the Advanced toggle of the
 * extension, and an extension with nothing in it. Each test builds its own widgets on the stack,
 * so no state carries from one test to the next.
 */
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QtTest>

#include "TabWidget.h"
#include "WQFind.h"

class TestShellWidgets : public QObject
{
    Q_OBJECT
private slots:
    void tabPageAccessors();
    void tabCurrentChanged();
    void tabClosePage();
    void tabRightButton();
    void tabClosable();
    void findReplaceMode();
    void findHistoryAndAccept();
    void findAdvanced();
    void findExtensionEmpty();
};

namespace {
// A three-page fixture: page a has an icon and title "A", b has only a title, and c has an empty
// title. Pages are created with new and added to the tabs; tabCurrentChanged deletes them directly
// and relies on each deletion removing its tab.
struct Tabs {
    qzwidgets::TabWidget tabs;
    QWidget *a = new QWidget;
    QWidget *b = new QWidget;
    QWidget *c = new QWidget;
    Tabs()
    {
        tabs.addTab(a, QIcon(":/Find16x16.png"), "A");
        tabs.addTab(b, "B");
        tabs.addTab(c, "");
    }
};
} // namespace

void TestShellWidgets::tabPageAccessors()
{
    // A widget with no pages answers null for both the first and the active page.
    qzwidgets::TabWidget empty;
    QVERIFY(!empty.firstPage());
    QVERIFY(!empty.activePage());

    Tabs t;
    QWidget stranger;
    QCOMPARE(t.tabs.firstPage(), t.a);
    QCOMPARE(t.tabs.nextPage(t.a), t.b);
    // nextPage answers null past the last page, for a widget that was never added, and for null.
    QCOMPARE(t.tabs.nextPage(t.c), nullptr);
    QCOMPARE(t.tabs.nextPage(&stranger), nullptr);
    QCOMPARE(t.tabs.nextPage(nullptr), nullptr);
    QCOMPARE(t.tabs.pageTitle(t.b), QString("B"));
    // An empty title comes back as an empty but non-null string, while a widget that is not a page
    // gets a null string, so callers can tell the two apart.
    QVERIFY(!t.tabs.pageTitle(t.c).isNull());
    QVERIFY(t.tabs.pageTitle(&stranger).isNull());
    QVERIFY(!t.tabs.pageIcon(t.a).isNull());
    QVERIFY(t.tabs.pageIcon(&stranger).isNull());
    // The first page added stays current when no page has been activated.
    QCOMPARE(t.tabs.activePage(), t.a);
}

void TestShellWidgets::tabCurrentChanged()
{
    Tabs t;
    // The string-based SIGNAL form only fails at run time, so isValid confirms the signature
    // exists.
    QSignalSpy spy(&t.tabs, SIGNAL(currentChanged(QWidget*)));
    QVERIFY(spy.isValid());
    t.tabs.activatePage(t.c);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<QWidget *>(), t.c);

    // Down to no page: the last removal (index -1) sends nothing.
    spy.clear();
    delete t.c;
    delete t.b;
    // Removing c and b may or may not emit, so the count is taken just before the last removal,
    // and only that removal is checked to send nothing.
    const int before = int(spy.size());
    delete t.a;
    QCOMPARE(t.tabs.count(), 0);
    QCOMPARE(int(spy.size()), before);
    // Every emission that did happen carried a real page, never null.
    for (const auto &args : spy)
        QVERIFY(args.at(0).value<QWidget *>());
}

void TestShellWidgets::tabClosePage()
{
    Tabs t;
    QSignalSpy spy(&t.tabs, SIGNAL(closePage(QWidget*)));
    // The close button of tab 1.
    auto *bar = t.tabs.findChild<qzwidgets::TabBar *>();
    QVERIFY(bar);
    // Depending on the style, the close button can sit on either side of the tab, so both sides
    // are tried.
    QWidget *button = bar->tabButton(1, QTabBar::RightSide);
    if (!button)
        button = bar->tabButton(1, QTabBar::LeftSide);
    QVERIFY(button);
    // The widget must be shown and exposed before the simulated click can reach the button.
    t.tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.tabs));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<QWidget *>(), t.b);
    QCOMPARE(t.tabs.count(), 3); // the page stays until its owner removes it
}

void TestShellWidgets::tabRightButton()
{
    Tabs t;
    t.tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.tabs));
    QSignalSpy spy(&t.tabs, SIGNAL(rightButtonPressed(QWidget*, QPoint)));
    auto *bar = t.tabs.findChild<qzwidgets::TabBar *>();
    // Right click on tab 2 while tab 0 is current reports tab 0's page.
    const QPoint onTab2 = bar->tabRect(2).center();
    // The signal carries the current page, not the clicked one, and the press point mapped to
    // global coordinates.
    QTest::mouseClick(bar, Qt::RightButton, {}, onTab2);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<QWidget *>(), t.a);
    QCOMPARE(spy.at(0).at(1).toPoint(), bar->mapToGlobal(onTab2));
}

void TestShellWidgets::tabClosable()
{
    Tabs t;
    auto *bar = t.tabs.findChild<qzwidgets::TabBar *>();
    // setPagesClosable is checked to drive both the bar's own isClosable and QTabBar's
    // tabsClosable.
    t.tabs.setPagesClosable(false);
    QVERIFY(!bar->isClosable());
    QVERIFY(!bar->tabsClosable());
    t.tabs.setPagesClosable(true);
    QVERIFY(bar->tabsClosable());
}

void TestShellWidgets::findReplaceMode()
{
    QWidget parent;
    WQFind find(&parent, false);
    // The dialog is shown first so that isVisible reports the replace row's own visibility.
    find.show();
    QVERIFY(!find.isReplaceMode());
    QVERIFY(!find.getReplaceLabel()->isVisible());
    QVERIFY(!find.getReplaceCombo()->isVisible());
    find.setReplaceMode(true);
    QVERIFY(find.isReplaceMode());
    QVERIFY(find.getReplaceLabel()->isVisible());
    QVERIFY(find.getReplaceCombo()->isVisible());
    QCOMPARE(find.windowTitle(), QString("Find..."));
    QVERIFY(find.isModal());
}

void TestShellWidgets::findHistoryAndAccept()
{
    // Accepting the same text twice stores it once: the history holds two entries, with the text
    // at index 1, and both clicks accept the dialog.
    WQFind find(nullptr, false);
    QSignalSpy accepted(&find, &QDialog::accepted);
    find.getFindCombo()->setEditText("orders");
    find.getFindButton()->click();
    find.getFindCombo()->setEditText("orders");
    find.getFindButton()->click();
    QCOMPARE(accepted.size(), 2);
    QCOMPARE(find.getFindCombo()->count(), 2);
    QCOMPARE(find.getFindCombo()->itemText(1), QString("orders"));
    QCOMPARE(find.getFindText(), QString("orders"));
}

void TestShellWidgets::findAdvanced()
{
    WQFind find(nullptr, false);
    find.show();
    // The extension stays hidden until Advanced is clicked, and a second click hides it again.
    QVERIFY(!find.getExtension()->isVisible());
    find.getAdvancedButton()->click();
    QVERIFY(find.getExtension()->isVisible());
    find.getAdvancedButton()->click();
    QVERIFY(!find.getExtension()->isVisible());
}

void TestShellWidgets::findExtensionEmpty()
{
    WQFind find(nullptr, true);
    WQFindExtension *ext = find.getExtension();
    QCOMPARE(ext->comboScope->count(), 0);
    QCOMPARE(ext->listClasses->count(), 0);
    QCOMPARE(ext->listFields->count(), 0);
    // The class list allows extended selection even when it is empty.
    QCOMPARE(ext->listClasses->selectionMode(), QAbstractItemView::ExtendedSelection);
}

QTEST_MAIN(TestShellWidgets)
#include "tst_shellwidgets.moc"
