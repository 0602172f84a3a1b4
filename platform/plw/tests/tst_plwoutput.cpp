/*
 * Tests PLWListBoxOutput. It checks that its string-based signal and slot connections resolve,
 * that messages and waiting counts are recorded, and that multi-line messages fold into detail
 * rows. It also checks go-to forwarding, clearing, a path whose object has been deleted, and
 * scrolling after a long burst of appends.
 */
#include "PLWListBoxOutput.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <memory>

// Stands in for the objects that feed and read the message lists.
class Feeder : public QObject
{
    Q_OBJECT
signals:
    void signalMessageGeneral(const QString &category, const QString &text);
    void signalMessageValidate(PLWObjectPathList path, const QString &level, const QString &text);
    void signalMessageFind(PLWObjectPathList path, const QPixmap &icon, const QString &text);
    void signalClear();
};

class Reader : public QObject
{
    Q_OBJECT
public slots:
    void slotGoTo(PLWObjectPathList path) { goTo.append(path); }
    void slotGoToView(PLWObjectPathList path) { goToView.append(path); }
    // Records the waiting count each time the list reports it, building the sequence compared
    // later.
    void slotWaitingMessages(PLWListBoxOutput *list) { counts.append(list->getWaitingMessages()); }

public:
    QList<PLWObjectPathList> goTo;
    QList<PLWObjectPathList> goToView;
    QList<int> counts;
};

class TestPlwOutput : public QObject
{
    Q_OBJECT

private slots:
    void textConnectionsAndCounts()
    {
        PLWListBoxOutput list;
        Feeder feeder;
        Reader reader;
        // The connections callers make by signature text.
        QVERIFY(connect(&feeder, SIGNAL(signalMessageGeneral(QString,QString)), &list,
                        SLOT(slotAppend(QString,QString))));
        // These text connections succeed only if PLWObjectPathList is known by that exact name to
        // Qt's meta-object system.
        QVERIFY(connect(&feeder, SIGNAL(signalMessageValidate(PLWObjectPathList,QString,QString)),
                        &list, SLOT(slotAppend(PLWObjectPathList,QString,QString))));
        QVERIFY(connect(&feeder, SIGNAL(signalMessageFind(PLWObjectPathList,QPixmap,QString)),
                        &list, SLOT(slotAppend(PLWObjectPathList,QPixmap,QString))));
        QVERIFY(connect(&feeder, SIGNAL(signalClear()), &list, SLOT(slotClear())));
        QVERIFY(connect(&list, SIGNAL(signalWaitingMessages(PLWListBoxOutput*)), &reader,
                        SLOT(slotWaitingMessages(PLWListBoxOutput*))));
        QVERIFY(connect(&list, SIGNAL(signalGoTo(PLWObjectPathList)), &reader,
                        SLOT(slotGoTo(PLWObjectPathList))));
        QVERIFY(connect(&list, SIGNAL(signalGoToView(PLWObjectPathList)), &reader,
                        SLOT(slotGoToView(PLWObjectPathList))));

        QObject column;
        const PLWObjectPathList path{PLWObjectPathItem(1, &column, "PMColumn", "ID", -1)};
        emit feeder.signalMessageGeneral("INFO", "Create script generation started...");
        emit feeder.signalMessageValidate(path, "Error", "Column name missing\nin table T");
        QPixmap icon(16, 16);
        icon.fill(Qt::red);
        emit feeder.signalMessageFind(path, icon, "ID");

        QCOMPARE(list.getCount(), 3);
        QCOMPARE(list.getWaitingMessages(), 3);
        // Each append reports the running count at once: 1, then 2, then 3.
        QCOMPARE(reader.counts, (QList<int>{1, 2, 3}));
        QCOMPARE(list.getCategory(0), QStringLiteral("INFO"));
        QCOMPARE(list.getText(1), QStringLiteral("Column name missing\nin table T"));
        // A find message carries an icon instead of a category, so its category reads as empty.
        QCOMPARE(list.getCategory(2), QString());
        QCOMPARE(list.getPath(1), path);
        QVERIFY(list.getPath(0).isEmpty());
        // Indices out of range, such as 7 or -1, answer an empty path or text and do not fail.
        QVERIFY(list.getPath(7).isEmpty());
        QCOMPARE(list.getText(-1), QString());

        // A multi-line message keeps its further lines as details.
        QTreeWidgetItem *item = list.getTree()->topLevelItem(1);
        // Column 1 shows only the first line; the remaining line becomes a single child row.
        QCOMPARE(item->text(1), QStringLiteral("Column name missing"));
        QCOMPARE(item->childCount(), 1);
        QVERIFY(!item->isExpanded());
        list.slotExpand();
        QVERIFY(item->isExpanded());
        emit feeder.signalMessageGeneral("WARNING", "two\nlines");
        // After slotExpand, newly added multi-line messages also start expanded, so the expand
        // state applies to later messages, not only to existing ones.
        QVERIFY(list.getTree()->topLevelItem(3)->isExpanded());
        list.slotCollapse();
        QVERIFY(!item->isExpanded());

        // The owner resets the count; an unchanged count is not reported again.
        list.setWaitingMessages(0);
        list.setWaitingMessages(0);
        // The two-line warning raised the count to 4. Setting 0 reports 0 once, and the repeated 0
        // reports nothing.
        QCOMPARE(reader.counts, (QList<int>{1, 2, 3, 4, 0}));

        // Going to a line: only lines with a path are sent on.
        list.slotGoTo(0);
        list.slotGoTo(1);
        list.slotGoToView(2);
        QCOMPARE(reader.goTo, QList<PLWObjectPathList>{path});
        QCOMPARE(reader.goToView, QList<PLWObjectPathList>{path});
        // Activating a detail row sends its parent message's path, bringing the goTo count to 2.
        emit list.getTree()->itemActivated(item->child(0), 1);
        QCOMPARE(reader.goTo.size(), 2);

        emit feeder.signalClear();
        QCOMPARE(list.getCount(), 0);
        // Clearing also resets the waiting count to 0.
        QCOMPARE(list.getWaitingMessages(), 0);
    }

    void pathOfDeletedObjectStaysSafe()
    {
        PLWListBoxOutput list;
        QSignalSpy goTo(&list, &PLWListBoxOutput::signalGoTo);
        auto object = std::make_unique<QObject>();
        list.slotAppend(PLWObjectPathList{PLWObjectPathItem(1, object.get(), "PMTable", "T", -1)},
                        "Warning", "Table T has no columns");
        object.reset();
        list.slotGoTo(0);
        QCOMPARE(goTo.count(), 1);
        const auto sent = goTo.first().first().value<PLWObjectPathList>();
        QCOMPARE(sent.first().getObject(), static_cast<QObject *>(nullptr));
        QCOMPARE(sent.first().getName(), QStringLiteral("T"));
    }

    // A long burst of lines in a shown list lays the list out once, after
    // the burst: scrolling to the newest line after each append laid out
    // every line again and made the burst quadratic.
    void longBurstScrollsOnce()
    {
        PLWListBoxOutput list;
        list.resize(400, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QScrollBar *bar = list.getTree()->verticalScrollBar();
        QSignalSpy moved(bar, &QScrollBar::valueChanged);
        for (int i = 0; i < 5000; ++i)
            list.slotAppend(QStringLiteral("INFO"), QStringLiteral("table%1").arg(i));
        // Appends never scroll while the burst is running; moving to the newest line happens
        // later, from the event loop.
        QCOMPARE(moved.count(), 0);
        // QTRY waits for the deferred layout to run, after which the bar reaches its maximum, the
        // newest line.
        QTRY_VERIFY(bar->maximum() > 0);
        QTRY_COMPARE(bar->value(), bar->maximum());
        // The scroll bar may move at most twice for the whole burst of 5000 lines.
        QVERIFY2(moved.count() <= 2, qPrintable(QString::number(moved.count())));
        // A second burst scrolls to its own end as well.
        moved.clear();
        for (int i = 0; i < 5000; ++i)
            list.slotAppend(QStringLiteral("INFO"), QStringLiteral("view%1").arg(i));
        QCOMPARE(moved.count(), 0);
        // Both bursts add up to 10000 lines, so the second burst added to the first and did not
        // replace it.
        QCOMPARE(list.getCount(), 10000);
        QTRY_COMPARE(bar->value(), bar->maximum());
        QVERIFY2(moved.count() <= 2, qPrintable(QString::number(moved.count())));
    }
};

QTEST_MAIN(TestPlwOutput)
#include "tst_plwoutput.moc"
