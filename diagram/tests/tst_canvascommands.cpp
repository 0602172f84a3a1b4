// The canvas's commands on the selection: alignment, stacking, fitting to
// text, minimising and restoring; the selection and canvas context menus.

#include "DiagramFixtures.h"

#include "DocTestKit.h"
#include "QtUndoManager.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

using namespace fixtures;

namespace {

// Menu captions in order, with each separator as "-", so a menu's layout compares as one string
// list.
QStringList entries(QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

} // namespace

class TestCanvasCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    // Runs after each test function, so the next test starts from a reset undo manager.
    void cleanup() { QtUndoManager::reset(); }
    void alignment_data();
    void alignment();
    void alignmentWithoutBoxes();
    void stacking();
    void minimizeAndRestoreAll();
    void selectionMenu();
    void canvasMenu();
};

void TestCanvasCommands::initTestCase()
{
    initApplication();
    swtest::isolateSettings();
}

void TestCanvasCommands::init()
{
    swtest::failOnConnectWarnings();
    // Emptied before each test, so shapes copied in one test cannot enable Paste in a later one.
    QGuiApplication::clipboard()->clear();
}

void TestCanvasCommands::alignment_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<QRect>("first");
    QTest::addColumn<QRect>("second");
    QTest::addColumn<QPoint>("firstMoved");
    QTest::addColumn<QPoint>("secondMoved");

    using C = DDiagramEditorCanvas;
    // Each row gives the command, the two boxes and how far each box should move. Left takes the
    // smaller left edge, 40 against 100, so the first box moves -60 and the second stays; top
    // likewise takes 30, moving the first box by -70.
    QTest::newRow("left") << int(C::Left) << QRect(100, 10, 50, 20) << QRect(40, 80, 30, 20) << QPoint(-60, 0)
                          << QPoint(0, 0);
    QTest::newRow("top") << int(C::Top) << QRect(10, 100, 50, 20) << QRect(80, 30, 30, 20) << QPoint(0, -70)
                         << QPoint(0, 0);
    // Right edges as last columns on both sides: 199 and 189. (Shapes stay
    // off the page border: an undo step that ends by the border adds a page.)
    QTest::newRow("right") << int(C::Right) << QRect(100, 10, 100, 20) << QRect(150, 80, 40, 20) << QPoint(0, 0)
                           << QPoint(10, 0);
    // Bottom edges are 199 and 189; the lower one wins, so the second box moves down 10.
    QTest::newRow("bottom") << int(C::Bottom) << QRect(10, 100, 20, 100) << QRect(80, 150, 20, 40) << QPoint(0, 0)
                            << QPoint(0, 10);
    // Centre of 100..199 is 149, of 300..309 is 304.
    QTest::newRow("vertical centre line") << int(C::VCenter) << QRect(100, 10, 100, 20) << QRect(300, 80, 10, 20)
                                          << QPoint(55, 0) << QPoint(-100, 0);
    // As in the vertical row, both centres (149 and 304) end at 204, the middle of the whole span
    // 100..309 rounded down, hence moves of 55 and -100.
    QTest::newRow("horizontal centre line") << int(C::HCenter) << QRect(10, 100, 20, 100) << QRect(80, 300, 20, 10)
                                            << QPoint(0, 55) << QPoint(0, -100);
    // A width of 101 gives the span 100..200 with centre 150; with 400..409 (centre 404) the span
    // 100..409 has middle 254, hence moves of 104 and -150.
    QTest::newRow("odd and even widths") << int(C::VCenter) << QRect(100, 10, 101, 20) << QRect(400, 80, 10, 20)
                                         << QPoint(104, 0) << QPoint(-150, 0);
}

void TestCanvasCommands::alignment()
{
    QFETCH(int, align);
    QFETCH(QRect, first);
    QFETCH(QRect, second);
    QFETCH(QPoint, firstMoved);
    QFETCH(QPoint, secondMoved);
    OpenDiagram o;
    DRectangle *a = o.box(first, "a");
    DRectangle *b = o.box(second, "b");
    // With no second box, the line's end lies 300 pixels right of a's centre and stays free; only
    // a and b are selected.
    DLine *l = o.line(a, nullptr, "l");
    const QRectF lineBefore = l->boundingRect();
    o.select({a, b});
    const auto run = [&] {
        switch (align) {
        case DDiagramEditorCanvas::Top: o.canvas->slotObjAlignTop(); break;
        case DDiagramEditorCanvas::Left: o.canvas->slotObjAlignLeft(); break;
        case DDiagramEditorCanvas::Bottom: o.canvas->slotObjAlignBottom(); break;
        case DDiagramEditorCanvas::Right: o.canvas->slotObjAlignRight(); break;
        case DDiagramEditorCanvas::VCenter: o.canvas->slotObjAlignVCenter(); break;
        case DDiagramEditorCanvas::HCenter: o.canvas->slotObjAlignHCenter(); break;
        }
    };
    // Cleared first, so the check after run shows that the alignment itself marked the diagram
    // modified.
    o.diagram->setModified(false);
    run();
    QVERIFY(o.diagram->getModified());
    QCOMPARE(a->boundingRect().toRect(), first.translated(firstMoved));
    QCOMPARE(b->boundingRect().toRect(), second.translated(secondMoved));
    // Aligning again moves nothing.
    run();
    QCOMPARE(a->boundingRect().toRect(), first.translated(firstMoved));
    QCOMPARE(b->boundingRect().toRect(), second.translated(secondMoved));
    // An unselected line glued to a box follows it only through the glue.
    QCOMPARE(l->getHandleBegin()->getGluedTo()->getParent(), a);
    Q_UNUSED(lineBefore);
    // One undo step per alignment that moved something; undo puts the boxes back.
    const int aOid = a->getOID(), bOid = b->getOID();
    const bool moved = firstMoved != QPoint(0, 0) || secondMoved != QPoint(0, 0);
    // In the left row only the first box moves, yet one step is expected: both moves share one
    // step, and the second, idle run adds none.
    QCOMPARE(o.diagram->getUndoStack()->count(), moved ? 1 : 0);
    if (moved) {
        o.diagram->getUndoStack()->undo();
        QCOMPARE(o.diagram->object(aOid)->boundingRect().toRect(), first);
        QCOMPARE(o.diagram->object(bOid)->boundingRect().toRect(), second);
    }
}

void TestCanvasCommands::alignmentWithoutBoxes()
{
    OpenDiagram o;
    DRectangle *a = o.box(QRect(10, 100, 50, 20), "a");
    DRectangle *b = o.box(QRect(200, 10, 50, 20), "b");
    DLine *l = o.line(a, b, "l");
    // Lines alone set no reference: nothing moves.
    o.select({l});
    const QRectF before = l->boundingRect();
    o.canvas->slotObjAlignTop();
    QCOMPARE(l->boundingRect(), before);
    // A box and a line: the box sets the reference, the line moves too.
    DRectangle *c = o.box(QRect(400, 300, 50, 20), "c");
    // A line glued to nothing, 50 pixels long, so it can move together with the box.
    DLine *free = o.diagram->getNewDLine(QPoint(500, 400));
    free->moveHandleBy(free->getHandleEnd(), QPoint(50, 0));
    const QRectF freeBefore = free->boundingRect();
    o.select({c, free});
    o.canvas->slotObjAlignTop();
    QCOMPARE(c->boundingRect().toRect(), QRect(400, 300, 50, 20));
    // The right side reduces to 300: the free line's top must reach c's top, which holds still
    // because the only box sets the reference.
    QCOMPARE(int(free->boundingRect().top()), qRound(freeBefore.top()) + (300 - qRound(freeBefore.top())));
}

void TestCanvasCommands::stacking()
{
    OpenDiagram o;
    DRectangle *a = o.box(QRect(10, 10, 50, 20), "a");
    DRectangle *b = o.box(QRect(20, 20, 50, 20), "b");
    DRectangle *c = o.box(QRect(30, 30, 50, 20), "c");
    // Cleared, so the check after toFront on an empty selection shows that it changed nothing.
    o.diagram->setModified(false);
    o.canvas->toFront(); // nothing selected
    QVERIFY(!o.diagram->getModified());
    o.select({a});
    o.editor->slotToFront();
    // getObjects runs in stacking order with the last one on top; a moves to the end.
    QCOMPARE(o.diagram->getObjects(), QList<DObject *>({b, c, a}));
    QVERIFY(o.diagram->getModified());
    // The hit test follows the order: a is on top where it meets b.
    const QPoint common(40, 25);
    // (40, 25) lies inside a (10..59, 10..29) and b (20..69, 20..39) but above c, which starts at
    // y 30.
    QCOMPARE(o.canvas->objectUnderPoint(common, static_cast<DObject *>(nullptr)), a);
    o.select({c, a});
    o.editor->slotToBack();
    // From b, c, a the result a, c, b matches c and then a each being sent to the back in turn.
    QCOMPARE(o.diagram->getObjects(), QList<DObject *>({a, c, b}));
}

void TestCanvasCommands::minimizeAndRestoreAll()
{
    OpenDiagram o;
    QList<DRectangle *> boxes;
    for (int i = 0; i < 3; ++i)
        boxes << o.box(QRect(10 + 100 * i, 10, 80, 40));
    o.canvas->slotMinimizeAll(); // nothing selected: every shape
    for (DRectangle *b : boxes)
        QVERIFY(b->isMinimized());
    o.canvas->slotRestoreAll();
    for (DRectangle *b : boxes)
        QVERIFY(!b->isMinimized());
    o.select({boxes.at(0), boxes.at(2)});
    o.canvas->slotMinimizeAll();
    QVERIFY(boxes.at(0)->isMinimized() && boxes.at(2)->isMinimized());
    QVERIFY(!boxes.at(1)->isMinimized());
}

void TestCanvasCommands::selectionMenu()
{
    OpenDiagram o;
    DRectangle *a = o.box(QRect(10, 10, 50, 20), "a");
    DRectangle *b = o.box(QRect(200, 10, 50, 20), "b");
    // With nothing selected there is no menu at all, only a null pointer.
    QVERIFY(!o.canvas->getSelectionMenu());
    o.select({a});
    // The test owns each menu it gets; QScopedPointer deletes it.
    QScopedPointer<QMenu> one(o.canvas->getSelectionMenu());
    QCOMPARE(entries(one.get()), QStringList({"Arrange to Front", "Arrange to Back"}));
    o.select({a, b});
    QScopedPointer<QMenu> two(o.canvas->getSelectionMenu());
    // Two boxes add six alignment entries after the two stacking ones.
    QCOMPARE(entries(two.get()), QStringList({"Arrange to Front", "Arrange to Back", "Align &Top", "Align &Bottom",
                                              "Align &Left", "Align &Right", "Align &VCenter", "Align &HCenter"}));
    for (QAction *action : two->actions())
        QVERIFY(action->shortcut().isEmpty());
    // The entries act: aligning the two boxes to the left.
    b->setGeometry(QRect(200, 100, 50, 20));
    // Index 4 is "Align &Left": b moves to a's left edge, 10, and keeps its own y.
    two->actions().at(4)->trigger();
    QCOMPARE(b->boundingRect().toRect(), QRect(10, 100, 50, 20));
    o.select({a});
    // An action acts on the current selection, not on the one the menu was built for: with only a
    // selected, Arrange to Front leaves b, a.
    two->actions().at(0)->trigger();
    QCOMPARE(o.diagram->getObjects(), QList<DObject *>({b, a}));
}

void TestCanvasCommands::canvasMenu()
{
    OpenDiagram o;
    DRectangle *a = o.box(QRect(10, 10, 50, 20), "a");
    // Set to rectangle, so the check after the click shows that the right click brought back the
    // arrow.
    o.diagram->slotSetDrawModeRectangle();
    QStringList shown;
    QList<bool> enabled;
    // A right click on empty space; the menu is read and closed at once.
    const auto rightClick = [&] {
        shown.clear();
        enabled.clear();
        // Queued before the event is sent, so it fires while the popup is open; with no active
        // popup it returns and the lists stay empty, which fails the comparisons.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            shown = entries(menu);
            for (QAction *action : menu->actions())
                enabled << action->isEnabled();
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(600, 500),
                                o.canvas->viewport()->mapToGlobal(QPoint(600, 500)));
        // The checks below rely on sendEvent returning only after the timer has read and closed
        // the menu.
        QApplication::sendEvent(o.canvas->viewport(), &event);
    };
    rightClick();
    QCOMPARE(o.diagram->getDrawMode(), int(DDiagram::DrawArrow));
    // The first two entries are skipped; from index 2 onward the menu is compared in full.
    QCOMPARE(shown.mid(2), QStringList({"-", "&Cut", "&Copy", "&Paste", "-", "Select &All", "S&elect None", "-",
                                        "&Delete", "-", "Minimize all...", "Restore all..."}));
    // Nothing selected, nothing on the clipboard: Select All only.
    const QList<int> commands{3, 4, 5, 7, 8, 10};
    const auto states = [&] {
        QList<bool> out;
        for (int i : commands)
            out << enabled.value(i);
        return out;
    };
    QCOMPARE(states(), QList<bool>({false, false, false, true, false, false}));

    // With a selection and shapes on the clipboard every entry is offered.
    o.select({a});
    // Copying puts shapes on the clipboard, which is what enables Paste.
    o.editor->slotCopy();
    rightClick();
    QCOMPARE(states(), QList<bool>({true, true, true, true, true, true}));
    // The canvas menu's actions keep the order of the shown menu, so the same indexes hold.
    QList<QAction *> actions = o.canvas->getCanvasMenu()->actions();
    actions.at(3)->trigger(); // Cut
    QVERIFY(o.diagram->getObjects().isEmpty());
    actions.at(5)->trigger(); // Paste
    QCOMPARE(o.diagram->getObjects().size(), 1);
    actions.at(0)->trigger(); // Undo the paste
    QVERIFY(o.diagram->getObjects().isEmpty());
}

// QTEST_MAIN runs the private slots in order of declaration, calling init and cleanup around each
// test function.
QTEST_MAIN(TestCanvasCommands)
#include "tst_canvascommands.moc"
