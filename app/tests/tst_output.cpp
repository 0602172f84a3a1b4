/*
 * Tests WQOutput, the tabbed output area, and its ODBC message page. WQOutput holds seven pages in
 * a fixed order on a south tab bar, and each tab label carries the count of messages waiting on
 * that page. The count rises with every message, even while the page is shown, and drops to zero
 * only when another page is shown; the messages themselves stay. Each test builds a fresh WQOutput
 * with null arguments. QTODBCMessageOutput is also tested alone for copying its rows to the
 * clipboard.
 */
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlError>
#include <QTabWidget>
#include <QtTest>

#include "PLWListBoxOutput.h"
#include "QTODBCMessageOutput.h"
#include "WQOutput.h"

class TestOutput : public QObject
{
    Q_OBJECT
private slots:
    void pagesInOrder();
    void countsStartAtZero();
    void countsRiseAndReset();
    void currentPageStillCounts();
    void showSlots_data();
    void showSlots();
    void findOnlyWithText();
    void relaysGoTo();
    void odbcRowsAndCount();
    void odbcCopy();
};

namespace {
// Finds the page's index first, so the checks do not depend on where a page sits.
QString tab(WQOutput &o, QWidget *page)
{
    return o.tabWidget->tabText(o.tabWidget->indexOf(page));
}
} // namespace

void TestOutput::pagesInOrder()
{
    WQOutput o(nullptr, nullptr, {});
    QCOMPARE(o.tabWidget->count(), 7);
    const QList<QWidget *> pages{o.pageFind, o.pageGeneral, o.pageValidation, o.pageGeneration,
                                 o.pageReverse, o.pageImport, o.pageODBC};
    const QStringList names{"Find", "General", "Validation", "Generation", "Reverse", "Import", "ODBC"};
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(o.tabWidget->widget(i), pages[i]);
        // startsWith is used because the label may carry a count after the name.
        QVERIFY(o.tabWidget->tabText(i).startsWith(names[i]));
    }
    QCOMPARE(o.tabWidget->tabPosition(), QTabWidget::South);
}

void TestOutput::countsStartAtZero()
{
    WQOutput o(nullptr, nullptr, {});
    // General is the page shown first.
    QCOMPARE(o.tabWidget->currentWidget(), o.pageGeneral);
    QCOMPARE(o.pageFind->getWaitingMessages(), 0);
    QCOMPARE(o.pageGeneral->getWaitingMessages(), 0);
    // A zero count may or may not appear in the label, so both forms pass.
    QVERIFY(QStringList({"Find", "Find 0"}).contains(tab(o, o.pageFind)));
}

void TestOutput::countsRiseAndReset()
{
    WQOutput o(nullptr, nullptr, {});
    for (int i = 0; i < 3; ++i)
        o.pageReverse->slotAppend("INFO", QString("table %1").arg(i));
    QCOMPARE(tab(o, o.pageReverse), QString("Reverse 3"));
    // Shown, the page keeps its count and counts on; left, it is cleared.
    o.slotShowPageReverse();
    QCOMPARE(tab(o, o.pageReverse), QString("Reverse 3"));
    o.pageReverse->slotAppend("INFO", "one more");
    QCOMPARE(tab(o, o.pageReverse), QString("Reverse 4"));
    o.slotShowPageGeneral();
    QCOMPARE(tab(o, o.pageReverse), QString("Reverse 0"));
    // Resetting the label's count leaves all four messages on the page.
    QCOMPARE(o.pageReverse->getCount(), 4); // the messages stay
}

void TestOutput::currentPageStillCounts()
{
    WQOutput o(nullptr, nullptr, {});
    o.pageGeneral->slotAppend("WARNING", "on the current page");
    QCOMPARE(tab(o, o.pageGeneral), QString("General 1"));
    o.slotShowPageFind();
    // Leaving General clears its count, as for any other page.
    QCOMPARE(tab(o, o.pageGeneral), QString("General 0"));
}

void TestOutput::showSlots_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("index");
    // General, index 1, and Import, index 5, have no row here.
    QTest::newRow("find") << "slotShowPageFind" << 0;
    QTest::newRow("validation") << "slotShowPageValidation" << 2;
    QTest::newRow("generation") << "slotShowPageGeneration" << 3;
    QTest::newRow("reverse") << "slotShowPageReverse" << 4;
    QTest::newRow("odbc") << "slotShowPageODBC" << 6;
}

void TestOutput::showSlots()
{
    QFETCH(QString, slot);
    QFETCH(int, index);
    WQOutput o(nullptr, nullptr, {});
    // The slot is called by name through the meta-object, so each name must be an invokable slot;
    // otherwise invokeMethod returns false.
    QVERIFY(QMetaObject::invokeMethod(&o, slot.toLatin1().constData()));
    QCOMPARE(o.tabWidget->currentIndex(), index);
}

void TestOutput::findOnlyWithText()
{
    WQOutput o(nullptr, nullptr, {});
    QSignalSpy spy(&o, SIGNAL(signalFind(QString)));
    o.findButton->click();
    // An empty search field sends no signal.
    QCOMPARE(spy.size(), 0);
    o.findText->setText("CUSTOMER");
    o.findButton->click();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QString("CUSTOMER"));
}

void TestOutput::relaysGoTo()
{
    WQOutput o(nullptr, nullptr, {});
    QSignalSpy goTo(&o, SIGNAL(signalGoTo(PLWObjectPathList)));
    QSignalSpy goToView(&o, SIGNAL(signalGoToView(PLWObjectPathList)));
    // The SIGNAL strings must match the declared signatures, and isValid checks that before
    // anything is counted.
    QVERIFY(goTo.isValid() && goToView.isValid());
    // The pages' go-to signals come out of WQOutput under the same names.
    emit o.pageValidation->signalGoTo(PLWObjectPathList());
    emit o.pageImport->signalGoToView(PLWObjectPathList());
    QCOMPARE(goTo.size(), 1);
    QCOMPARE(goToView.size(), 1);
}

void TestOutput::odbcRowsAndCount()
{
    WQOutput o(nullptr, nullptr, {});
    QTODBCMessageOutput *odbc = o.pageODBC;
    // The code "28000:1045" is split at the colon into SQLSTATE and native code. The database text
    // is trimmed, so "  login failed\n" shows as "login failed".
    const QSqlError failed("driver text", "  login failed\n", QSqlError::ConnectionError, "28000:1045");
    // An entry with no error is still listed, as the second row.
    const QSqlError notice("", "note", QSqlError::NoError, "01000:0");
    odbc->slotMessage(&failed);
    odbc->slotMessage(&notice);
    QCOMPARE(odbc->rowCount(), 2);
    QCOMPARE(odbc->item(0, 1)->text(), QString("28000"));
    QCOMPARE(odbc->item(0, 2)->text(), QString("1045"));
    QCOMPARE(odbc->item(0, 3)->text(), QString("login failed"));
    // The error image for errors, the warning image for entries without an error.
    const QImage first = odbc->item(0, 0)->icon().pixmap(16, 16).toImage();
    const QImage second = odbc->item(1, 0)->icon().pixmap(16, 16).toImage();
    QVERIFY(!first.isNull());
    QCOMPARE(first, QPixmap(QStringLiteral(":/Error16x16.png")).toImage());
    QCOMPARE(second, QPixmap(QStringLiteral(":/Warning16x16.png")).toImage());
    QCOMPARE(tab(o, odbc), QString("ODBC 2"));
    // Clearing the rows leaves the tab's count at 2; only showing and then leaving the page resets
    // it.
    odbc->slotClear();
    QCOMPARE(odbc->rowCount(), 0);
    QCOMPARE(tab(o, odbc), QString("ODBC 2"));
    o.slotShowPageODBC();
    QCOMPARE(tab(o, odbc), QString("ODBC 2"));
    odbc->slotMessage(&failed); // a failure while the page is shown counts up
    QCOMPARE(tab(o, odbc), QString("ODBC 3"));
    o.slotShowPageGeneral();
    QCOMPARE(tab(o, odbc), QString("ODBC 0"));
}

void TestOutput::odbcCopy()
{
    // The page is used alone, outside any WQOutput.
    QTODBCMessageOutput odbc;
    QApplication::clipboard()->setText("untouched");
    odbc.selectAll();
    odbc.copyToClipboard();
    // With no rows, copying leaves the clipboard untouched.
    QCOMPARE(QApplication::clipboard()->text(), QString("untouched"));

    const QSqlError e1("", "first", QSqlError::StatementError, "42S02:208");
    const QSqlError e2("", "second", QSqlError::StatementError, "42000:102");
    odbc.slotMessage(&e1);
    odbc.slotMessage(&e2);
    // MultiSelection lets selectAll take both rows.
    odbc.setSelectionMode(QAbstractItemView::MultiSelection);
    odbc.selectAll();
    odbc.copyToClipboard();
    // Each row becomes one tab-separated, newline-ended line: its number from 1, SQLSTATE, native
    // code and text.
    QCOMPARE(QApplication::clipboard()->text(), QString("1\t42S02\t208\tfirst\n2\t42000\t102\tsecond\n"));
}

QTEST_MAIN(TestOutput)
#include "tst_output.moc"
