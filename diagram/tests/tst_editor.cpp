// The diagram editor: drawing, selecting, moving, resizing and snapping with
// real mouse and key events on the canvas's viewport; gluing line ends; zoom;
// the page grid; the grid and ruler pages; the editor's commands; opening,
// search and go-to.

#include "DiagramFixtures.h"

#include "DArc.h"
#include "DDiagramEditor.h"
#include "DLine.h"
#include "DDiagramEditorCanvas.h"
#include "DDiagramEditorScene.h"
#include "DPropGrid.h"
#include "DocTestKit.h"
#include "PLWPropDialog.h"
#include "PLWRuler.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace fixtures;

namespace {

// A connector with a Begin and an End end, for gluing.
class ProbeConnector : public DObject
{
public:
    // Marks the shape as a connector and gives it two end handles, Begin at from and End at to.
    // The canvas can then find either end and glue it to a shape, as a real line's ends would be.
    ProbeConnector(DDiagram *d, const QPoint &from, const QPoint &to) : DObject(from, d, "probe")
    {
        isConnector = true;
        begin = new DHandle(this, d, from, "Begin", DHandle::Begin);
        end = new DHandle(this, d, to, "End", DHandle::End);
    }
    // The box spans both end points. normalized() keeps width and height non-negative whichever
    // end lies left or above: ends (200,140) and (100,140) give x 100, width 100, height 0.
    QRectF boundingRect() const override
    {
        return QRectF(QPointF(begin->getPoint()), QPointF(end->getPoint())).normalized();
    }
    // paint draws nothing. The line is drawn only through doPaint, from the two handles' current
    // points.
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
    void doPaint(QPainter *p) override { p->drawLine(begin->getPoint(), end->getPoint()); }
    using DObject::doPaint;
    void doAdjustToText() override {}
    // Moving the whole connector moves both ends by the same delta, so the line keeps its length
    // and direction.
    void moveBy(const QPoint &delta) override
    {
        begin->moveBy(delta);
        end->moveBy(delta);
    }
    void step(const QPoint &delta) override
    {
        begin->step(delta);
        end->step(delta);
    }
    // A step of one handle moves only that handle. This is why dragging the End end in the glue
    // test leaves Begin where it was.
    void handleStep(DHandle *h, const QPoint &delta) override { h->step(delta); }
    void doPostLoad(bool) override {}
    DHandle *begin;
    DHandle *end;
};

// A box that has no model to stand for it in the use relation.
class NoProxyBox : public DRectangle
{
public:
    NoProxyBox(DDiagram *d, const QRect &r) : DRectangle(r.topLeft(), d, "noproxy", DRectangle::Plain)
    {
        setGeometry(r);
    }
    // Without a proxy the box cannot take part in the use relation. The broken-invariants test
    // glues a line end here and expects an error logged, the end still glued and no user.
    MVCModel *getProxyUses(const MVCModel *) override { return nullptr; }
};

// True only when the line has exactly one user, that user is the given model, and the user also
// reports that it uses the line. Both sides of the relation must agree.
bool usedBy(DObject *line, MVCModel *user)
{
    const std::list<MVCModel *> &users = line->getUsedByList();
    return users.size() == 1 && users.front() == user && user->getIsUsing(line);
}

// A diagram open in an editor of 800 x 600 pixels, driven with the mouse
// on the canvas's viewport.
struct Open : OpenDiagram
{
    // The OpenDiagram base is built before this member, so canvas already exists here. Every mouse
    // event goes to the viewport, where a graphics view takes its input.
    QWidget *viewport = canvas->viewport();

    // Every press uses the left button; modifiers such as Ctrl or Shift are passed through
    // unchanged.
    void press(const QPoint &p, Qt::KeyboardModifiers mods = {})
    {
        QTest::mousePress(viewport, Qt::LeftButton, mods, p);
    }
    void move(const QPoint &p) { QTest::mouseMove(viewport, p); }
    void release(const QPoint &p, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseRelease(viewport, Qt::LeftButton, mods, p);
    }
    // Press, one move that starts the drag, moves to each point, release.
    void drag(const QPoint &from, const QList<QPoint> &path)
    {
        // The move at the press point is the first drag event, and it only starts a move or handle
        // drag. The moves along the path then do the work: from (70,70) with a path ending at
        // (100,95), the selection moves by (30,25).
        press(from);
        move(from);
        for (const QPoint &p : path)
            move(p);
        // With an empty path the release happens where the press did, so nothing is dragged.
        release(path.isEmpty() ? from : path.last());
    }
};

// Rounds the box's floating geometry to a QRect so tests can compare against exact integer
// rectangles.
QRect geometry(DRectangle *b) { return b->getGeometry().toRect(); }

// Removes both settings groups, so the next canvas and grid page start from their defaults:
// granularity 50 and border 10, as the grid page test reads.
void clearGridSettings()
{
    QSettings s;
    s.remove(QStringLiteral("DPropGrid"));
    s.remove(QStringLiteral("DDiagramEditorCanvas"));
}

// Writes the keys the canvas reads when it is made, so it must run before the Open that should see
// them.
void setSnapSettings(bool snap, int granularity, int border)
{
    QSettings s;
    s.setValue(QStringLiteral("DPropGrid/SnapToGrid"), snap);
    s.setValue(QStringLiteral("DPropGrid/Granularity"), granularity);
    s.setValue(QStringLiteral("DPropGrid/PagesBorder"), border);
}

} // namespace

// One slot per behaviour. init and cleanup run around each slot, and the _data slots feed rows to
// the slot of the same name.
class tst_Editor : public DiagramTest
{
    Q_OBJECT

private slots:
    // Each test starts and ends with no stored grid or page settings, so one test's saved
    // preferences never reach the next.
    void init()
    {
        swtest::failOnConnectWarnings();
        clearGridSettings();
    }
    void cleanup() { clearGridSettings(); }

    void drawsBoxesWithTheTools_data();
    void drawsBoxesWithTheTools();
    void drawingSnapsThePressPointToTheGrid();
    void selectsByClickCtrlClickAndRubberBand();
    void pressAndReleaseWithoutMoveChangesNothing();
    void movesTheSelectionWithAndWithoutSnapping();
    void dragAtZoomTwoKeepsNoTruncationError();
    void resizesByCornerHandle();
    void gluesAndUnglueLineEnds();
    void drawsLinesGluedToBoxesWithTheUseRelation();
    void bothEndsOnOneBoxMakeALoop();
    void brokenUseInvariantsAreRepaired();
    void drawsArcs();
    void arrowKeysMoveTheSelection_data();
    void arrowKeysMoveTheSelection();
    void zoomIsClampedAndShownAsText_data();
    void zoomIsClampedAndShownAsText();
    void zoomCommandsStepByATenth();
    void pagesGrowAndShrinkWithTheShapes();
    void undoAndRedoAcrossAPageRefit_data();
    void undoAndRedoAcrossAPageRefit();
    void pageSizeFollowsPrinterAndResolution();
    void nearestCellRule_data();
    void nearestCellRule();
    void gridSettersMarkModifiedOnlyOnChange();
    void gridPageRoundTripsItsSettings();
    void rulerPageAndRulersFollowTheCanvas();
    void editorTitleAndSelectionStates();
    void pageSetupAndGridDialogsApplyOnlyWhenAccepted();
    void lineStyleAndWidthKeepEachShapesColour();
    void deletingDuringADragLeavesNoDanglingShape();
    void findAndGoToSelectTheShape();
    void openingInTabsFocusesTheSameEditor();
    void modelSideWorksWithoutAnEditor();
};

// Each row gives a draw mode, the class name expected of the shape a press makes, and its getType
// value. The rounded rectangle is a DRectangle of type 1; the others are type 0.
void tst_Editor::drawsBoxesWithTheTools_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("type");
    QTest::newRow("rectangle") << int(DDiagram::DrawRectangle) << "DRectangle" << 0;
    QTest::newRow("rounded") << int(DDiagram::DrawRectangleRound) << "DRectangle" << 1;
    QTest::newRow("text") << int(DDiagram::DrawText) << "DText" << 0;
    QTest::newRow("title") << int(DDiagram::DrawTitle) << "DTitle" << 0;
    QTest::newRow("ellipse") << int(DDiagram::DrawEllipse) << "DEllipse" << 0;
    QTest::newRow("image") << int(DDiagram::DrawImage) << "DImage" << 0;
}

// A press alone makes the shape, selects it and reports its properties. The drag that follows
// resizes it by a corner: (100,100) to (200,180) gives 100 by 80.
void tst_Editor::drawsBoxesWithTheTools()
{
    QFETCH(int, mode);
    QFETCH(QString, className);
    QFETCH(int, type);
    Open o;
    QSignalSpy properties(o.diagram, &DDiagram::signalObjectProperties);
    o.diagram->setDrawMode(mode);
    o.press(QPoint(100, 100));
    QCOMPARE(o.diagram->getObjects().size(), 1);
    auto *box = qobject_cast<DRectangle *>(o.diagram->getObjects().first());
    QVERIFY(box);
    QCOMPARE(QLatin1String(box->metaObject()->className()), className);
    QCOMPARE(int(box->getType()), type);
    QVERIFY(box->isSelected());
    QCOMPARE(o.canvas->getSelectionCount(), 1);
    QVERIFY(properties.count() >= 1);
    // The first drag event starts the corner drag; later ones resize.
    o.move(QPoint(100, 100));
    o.move(QPoint(200, 180));
    o.release(QPoint(200, 180));
    QCOMPARE(geometry(box), QRect(100, 100, 100, 80));
    QVERIFY(o.diagram->getModified());
    QVERIFY(!o.canvas->isDraggingHandle());
}

void tst_Editor::drawingSnapsThePressPointToTheGrid()
{
    // Snap on with granularity 50 and border 10. The canvas reads these when it is built.
    setSnapSettings(true, 50, 10);
    Open o;
    o.diagram->setDrawMode(DDiagram::DrawRectangle);
    o.press(QPoint(84, 86));
    o.release(QPoint(84, 86));
    auto *box = qobject_cast<DRectangle *>(o.diagram->getObjects().value(0));
    QVERIFY(box);
    // 61 is 11 + 50 and 111 is 11 + 2 × 50, so the new shape's top-left lands on grid lines rather
    // than at the press point.
    QCOMPARE(box->getGeometry().topLeft(), QPointF(61, 111));
}

void tst_Editor::selectsByClickCtrlClickAndRubberBand()
{
    Open o;
    // Three boxes far apart, so each click point hits exactly one of them.
    DRectangle *a = o.box(QRect(50, 50, 60, 40), "a");
    DRectangle *b = o.box(QRect(200, 50, 60, 40), "b");
    DRectangle *c = o.box(QRect(400, 300, 60, 40), "c");
    QSignalSpy selection(o.canvas, &DDiagramEditorCanvas::signalChangedSelection);

    o.press(QPoint(70, 70));
    o.release(QPoint(70, 70));
    QVERIFY(a->isSelected());
    QCOMPARE(o.canvas->getSelectionCount(), 1);
    // The selection signal's first argument carries the selected count, as a ub2.
    QCOMPARE(selection.last().first().value<ub2>(), ub2(1));

    o.press(QPoint(220, 70), Qt::ControlModifier);
    o.release(QPoint(220, 70), Qt::ControlModifier);
    QVERIFY(a->isSelected() && b->isSelected());
    QCOMPARE(o.canvas->getSelectionCount(), 2);
    // getHasSelection(true) holds here with two shapes selected. With one selected it is false, as
    // checked a few lines below.
    QVERIFY(o.canvas->getHasSelection(true));

    // A press on an unselected shape without Ctrl leaves only that one.
    o.press(QPoint(420, 320));
    o.release(QPoint(420, 320));
    QVERIFY(!a->isSelected() && !b->isSelected() && c->isSelected());
    QCOMPARE(o.canvas->getSelectionCount(), 1);
    QVERIFY(!o.canvas->getHasSelection(true));
    QVERIFY(o.canvas->getCanCopy());

    // Empty space clears; a rubber band over a and b selects both.
    o.press(QPoint(600, 550));
    o.release(QPoint(600, 550));
    QCOMPARE(o.canvas->getSelectionCount(), 0);
    // The press at (30,30) hits nothing, and a one-pixel move starts the rubber band. The band
    // from (30,30) to (300,120) covers a (50..110) and b (200..260) but not c at (400,300).
    o.press(QPoint(30, 30));
    o.move(QPoint(31, 31));
    QVERIFY(o.canvas->isSelecting());
    QVERIFY(o.canvas->getRubberBand() && o.canvas->getRubberBand()->isVisible());
    o.move(QPoint(300, 120));
    o.release(QPoint(300, 120));
    QVERIFY(!o.canvas->isSelecting());
    QVERIFY(!o.canvas->getRubberBand()->isVisible());
    QVERIFY(a->isSelected() && b->isSelected() && !c->isSelected());
    QCOMPARE(o.canvas->getSelectionCount(), 2);
    QCOMPARE(selection.last().first().value<ub2>(), ub2(2));

    // The later of two overlapping shapes is the one hit.
    DRectangle *over = o.box(QRect(60, 60, 20, 20), "over");
    // over sits on top of a, and because it was added later it is the one found at (65,65).
    QCOMPARE(o.canvas->objectUnderPoint(QPoint(65, 65), static_cast<DObject *>(nullptr)), over);
    QCOMPARE(o.canvas->stringUnderPoint(QPoint(65, 65)), QStringLiteral("over"));
    // Handles of unselected shapes are not found.
    QVERIFY(!o.canvas->handleUnderPoint(QPoint(400, 300)));
}

void tst_Editor::pressAndReleaseWithoutMoveChangesNothing()
{
    Open o;
    DRectangle *a = o.box(QRect(50, 50, 60, 40));
    // Cleared after the box is made, so only changes caused by the click would set it again.
    o.diagram->setModified(false);
    o.press(QPoint(70, 70));
    o.release(QPoint(70, 70));
    QCOMPARE(geometry(a), QRect(50, 50, 60, 40));
    QVERIFY(!o.canvas->isMovingShapes() && !o.canvas->isDraggingHandle() && !o.canvas->isSelecting());
    QVERIFY(!o.diagram->getModified());
    // A drag with a modifier held is only hovering.
    o.press(QPoint(70, 70), Qt::ShiftModifier);
    // Raw QTest calls keep Shift in the move's state; the helper's drag would press without it.
    QTest::mouseMove(o.viewport, QPoint(150, 150));
    QTest::mouseRelease(o.viewport, Qt::LeftButton, Qt::ShiftModifier, QPoint(150, 150));
    QCOMPARE(geometry(a), QRect(50, 50, 60, 40));
}

void tst_Editor::movesTheSelectionWithAndWithoutSnapping()
{
    {
        Open o;
        DRectangle *a = o.box(QRect(50, 50, 60, 40));
        DRectangle *b = o.box(QRect(200, 50, 60, 40));
        // selectAll selects both boxes, so pressing on a keeps b selected too.
        o.canvas->selectAll();
        // A press on a selected shape keeps both; the drag moves both.
        o.drag(QPoint(70, 70), {QPoint(90, 80), QPoint(100, 95)});
        // The drag ends 30 right and 25 down from the press. a goes from (50,50) to (80,75), and b
        // from (200,50) to (230,75).
        QCOMPARE(geometry(a), QRect(80, 75, 60, 40));
        QCOMPARE(geometry(b), QRect(230, 75, 60, 40));
        QVERIFY(!o.canvas->isMovingShapes());
        QVERIFY(!a->moving());
    }
    {
        setSnapSettings(true, 50, 10);
        Open o;
        // The top-left starts on grid lines (61 = 11 + 50). With width 100 the right edge is at
        // 160, which is not on a grid line.
        DRectangle *a = o.box(QRect(61, 61, 100, 50));
        o.press(QPoint(80, 80));
        o.move(QPoint(80, 80));
        QVERIFY(o.canvas->isMovingShapes());
        // Five pixels or less since the last snap: nothing moves.
        o.move(QPoint(85, 80));
        QCOMPARE(geometry(a), QRect(61, 61, 100, 50));
        // Past five pixels to the right the bottom-right corner jumps to a
        // grid line (b + 1 + k g).
        o.move(QPoint(110, 80));
        o.release(QPoint(110, 80));
        const QRect r = geometry(a);
        QCOMPARE(r.size(), QSize(100, 50));
        QCOMPARE((r.left() + r.width() - 1 - 11) % 50, 0);
        QVERIFY(r.left() > 61);
        QCOMPARE(r.top(), 61);
    }
}

void tst_Editor::dragAtZoomTwoKeepsNoTruncationError()
{
    Open o;
    // At zoom 2 one diagram unit is two viewport pixels.
    o.canvas->setZoom(2.0);
    DRectangle *a = o.box(QRect(20, 20, 100, 100));
    o.press(QPoint(100, 100));
    o.release(QPoint(100, 100)); // selects: its handles become live
    // Drag the bottom-right corner handle (at 120,120 in diagram units).
    const QPoint corner(240, 240);
    o.press(corner);
    o.move(corner);
    QVERIFY(o.canvas->isDraggingHandle());
    // Each 7-pixel step is 3.5 units. Truncating each step would add 3 + 3 and give width 106; the
    // exact total of 14 pixels is 7 units, so the test wants 107.
    o.move(corner + QPoint(7, 0));
    o.move(corner + QPoint(14, 0));
    o.release(corner + QPoint(14, 0));
    QCOMPARE(geometry(a).width(), 107);
}

void tst_Editor::resizesByCornerHandle()
{
    Open o;
    DRectangle *a = o.box(QRect(100, 100, 80, 60));
    // The click selects the box so its corner handles can be hit.
    o.press(QPoint(120, 120));
    o.release(QPoint(120, 120));
    // Dragging the top-left corner from (100,100) to (90,80) keeps the right and bottom edges at
    // 180 and 160, so the box becomes 90 by 80.
    o.drag(QPoint(100, 100), {QPoint(90, 80)}); // top-left corner
    QCOMPARE(geometry(a), QRect(90, 80, 90, 80));
    // A resize that would give a negative width is refused.
    o.drag(QPoint(90, 80), {QPoint(300, 80)});
    QCOMPARE(geometry(a).width(), 90);
}

void tst_Editor::gluesAndUnglueLineEnds()
{
    Open o;
    DRectangle *box = o.box(QRect(300, 100, 100, 80), "box");
    // A probe connector added straight to the canvas's scene, with its ends at (100,140) and
    // (200,140).
    auto *line = new ProbeConnector(o.diagram, QPoint(100, 140), QPoint(200, 140));
    o.canvas->scene()->addItem(line);
    // The click on the line's middle selects it, so its end handles can be pressed.
    o.press(QPoint(150, 140));
    o.release(QPoint(150, 140));
    QVERIFY(line->isSelected());

    // Drag the End end into the box: it is highlighted, and glued on release.
    o.press(QPoint(200, 140));
    o.move(QPoint(200, 140));
    QVERIFY(o.canvas->isDraggingHandle());
    o.move(QPoint(350, 140));
    QCOMPARE(o.canvas->getGlueTarget(), box);
    QVERIFY(box->highlightedObject());
    o.release(QPoint(350, 140));
    QVERIFY(!box->highlightedObject());
    QVERIFY(!o.canvas->getGlueTarget());
    QVERIFY(line->end->getGluedTo());
    QCOMPARE(line->end->getSinkObject(), box);
    QCOMPARE(box->getSinks().size(), 1);

    // Moving the box drags the glued end along.
    o.drag(QPoint(380, 170), {QPoint(390, 190)});
    QCOMPARE(line->end->getPoint(), QPoint(360, 160));
    // Clicking the line's middle selects it again, so its End handle can be pressed next.
    o.press(QPoint(150, 140));
    o.release(QPoint(150, 140));

    // The first step of a glued end unglues it; dropped outside, it stays free.
    o.press(QPoint(360, 160));
    o.move(QPoint(360, 160));
    // A two-pixel step is enough for the first step to unglue the end and drop the box's sink.
    o.move(QPoint(362, 160));
    QVERIFY(!line->end->getGluedTo());
    QVERIFY(box->getSinks().isEmpty());
    o.move(QPoint(600, 400));
    o.release(QPoint(600, 400));
    QVERIFY(!line->end->getGluedTo());
    QCOMPARE(line->end->getPoint(), QPoint(600, 400));
}

void tst_Editor::drawsLinesGluedToBoxesWithTheUseRelation()
{
    Open o;
    DRectangle *a = o.box(QRect(300, 100, 100, 80), "a");
    DRectangle *b = o.box(QRect(600, 100, 100, 80), "b");
    o.diagram->setDrawMode(DDiagram::DrawLine);
    // Hovering with the line tool highlights the box under the pointer.
    o.move(QPoint(350, 140));
    QCOMPARE(o.canvas->getGlueTarget(), a);
    QVERIFY(a->highlightedObject());
    // The press makes a DLine with its Begin end glued to a. The canvas then drags the End handle
    // at once, and the hover highlight goes off.
    o.press(QPoint(350, 140));
    auto *line = qobject_cast<DLine *>(o.diagram->getObjects().last());
    QVERIFY(line);
    QCOMPARE(o.canvas->getCurrentHandle(), line->getHandleEnd());
    QCOMPARE(line->getHandleBegin()->getSinkObject(), a);
    QVERIFY(!a->highlightedObject());
    o.move(QPoint(350, 140));
    o.move(QPoint(650, 140));
    QCOMPARE(o.canvas->getGlueTarget(), b);
    o.release(QPoint(650, 140));
    QCOMPARE(line->getHandleEnd()->getSinkObject(), b);
    QCOMPARE(line->getSegmentsCnt(), 1);
    // The line is used by the box its Begin end is glued to.
    QVERIFY(usedBy(line, a));
    QVERIFY(!b->getIsUsing(line));

    // Moving the Begin end from a to b changes the user.
    o.diagram->setDrawMode(DDiagram::DrawArrow);
    const QPoint begin = line->getHandleBegin()->getPoint();
    o.press(begin);
    o.move(begin);
    // The first real step unglues the Begin end, before it is dropped anywhere.
    o.move(begin + QPoint(2, 0));
    QVERIFY(!line->getHandleBegin()->getGluedTo());
    // (620,170) lies inside b (600..700, 100..180), so Begin glues to b.
    o.move(QPoint(620, 170));
    o.release(QPoint(620, 170));
    QCOMPARE(line->getHandleBegin()->getSinkObject(), b);
    QVERIFY(usedBy(line, b));
    QVERIFY(!a->getIsUsing(line));

    // Dropped on empty space it is free, and nobody uses the line.
    const QPoint again = line->getHandleBegin()->getPoint();
    o.press(again);
    o.move(again);
    o.move(QPoint(100, 400));
    o.release(QPoint(100, 400));
    QVERIFY(!line->getHandleBegin()->getGluedTo());
    QVERIFY(line->getUsedByList().empty());
    QVERIFY(!b->getIsUsing(line));
    QCOMPARE(line->getHandleEnd()->getSinkObject(), b);
}

void tst_Editor::bothEndsOnOneBoxMakeALoop()
{
    Open o;
    DRectangle *a = o.box(QRect(300, 100, 100, 80), "a");
    o.diagram->setDrawMode(DDiagram::DrawLine);
    // Nothing lies under (150,140), so the line's Begin end starts free.
    o.move(QPoint(150, 140));
    QVERIFY(!o.canvas->getGlueTarget());
    o.press(QPoint(150, 140));
    auto *line = qobject_cast<DLine *>(o.diagram->getObjects().last());
    QVERIFY(line);
    o.move(QPoint(150, 140));
    o.move(QPoint(350, 140));
    o.release(QPoint(350, 140));
    // The End end glued to a makes no user; only the Begin end's box becomes the user.
    QCOMPARE(line->getHandleEnd()->getSinkObject(), a);
    QVERIFY(line->getUsedByList().empty());

    o.diagram->setDrawMode(DDiagram::DrawArrow);
    const QPoint textBefore = line->getHandleText()->getPoint();
    // Dragging the free Begin end from (150,140) to (330,120) inside a puts both ends on the same
    // box.
    o.press(QPoint(150, 140));
    o.move(QPoint(150, 140));
    o.move(QPoint(330, 120));
    o.release(QPoint(330, 120));
    QCOMPARE(line->getHandleBegin()->getSinkObject(), a);
    QVERIFY(usedBy(line, a));
    // A bend 1.5 box heights below the middle of the old segment, and the
    // text handle moved down by as much.
    QCOMPARE(line->getSegmentsCnt(), 2);
    const QPoint bend = line->getPoints().at(1);
    // The old segment runs from (330,120) to (350,140), with its middle at (340,130). 1.5 times
    // the box height of 80 is 120, so the bend is at (340,250).
    QCOMPARE(bend, QPoint((330 + 350) / 2, (120 + 140) / 2 + 120));
    QVERIFY(line->getHandleText()->getPoint().y() > textBefore.y() + 60);

    // The bend is a handle: dragging it moves the vertex.
    line->getHandleText()->step(QPoint(0, 40)); // off the bend
    o.press(bend);
    QCOMPARE(o.canvas->getCurrentHandle()->getHandleType(), DHandle::SizeAll);
    o.move(bend);
    o.move(bend + QPoint(40, 30));
    o.release(bend + QPoint(40, 30));
    QCOMPARE(line->getPoints().at(1), bend + QPoint(40, 30));
    QVERIFY(usedBy(line, a));
    // And it can go again.
    line->setCurrentSegment(1);
    line->segmentRemove();
    QCOMPARE(line->getSegmentsCnt(), 1);
}

void tst_Editor::brokenUseInvariantsAreRepaired()
{
    Open o;
    DRectangle *a = o.box(QRect(300, 100, 100, 80), "a");
    DRectangle *b = o.box(QRect(600, 100, 100, 80), "b");
    // The line runs from (100,300) to (200,300), free at both ends.
    DLine *line = o.diagram->getNewDLine(QPoint(100, 300));
    line->moveHandleBy(line->getHandleEnd(), QPoint(100, 0));
    // Two users: a model broke the rule of one user per line.
    for (DRectangle *user : {a, b}) {
        user->doUsesAdd(line);
        line->doUsedByAdd(user);
    }
    // Baseline, so the check below sees errors logged only by the repair.
    const unsigned errors = o.diagram->log()->errorsLogged();
    o.canvas->setSelected(line, true);
    // With the line selected, the press at (200,300) takes its End handle to (220,320). The repair
    // logs an error and drops both users.
    o.drag(QPoint(200, 300), {QPoint(220, 320)});
    QCOMPARE(line->getHandleEnd()->getPoint(), QPoint(220, 320));
    QVERIFY(o.diagram->log()->errorsLogged() > errors);
    QVERIFY(line->getUsedByList().empty());
    QVERIFY(!a->getIsUsing(line) && !b->getIsUsing(line));

    // A glued box that has no proxy: logged, the end stays glued, no user.
    auto *odd = new NoProxyBox(o.diagram, QRect(100, 450, 100, 80));
    o.canvas->scene()->addItem(odd);
    const unsigned before = o.diagram->log()->errorsLogged();
    // The Begin end goes from (100,300) to (150,480), which is inside odd (100..200, 450..530).
    o.drag(QPoint(100, 300), {QPoint(150, 480)});
    QCOMPARE(line->getHandleBegin()->getSinkObject(), odd);
    QVERIFY(o.diagram->log()->errorsLogged() > before);
    QVERIFY(line->getUsedByList().empty());
}

void tst_Editor::drawsArcs()
{
    Open o;
    o.diagram->setDrawMode(DDiagram::DrawArc);
    o.press(QPoint(100, 100));
    auto *arc = qobject_cast<DArc *>(o.diagram->getObjects().value(0));
    QVERIFY(arc);
    // As with the line tool, the press makes the arc and drags its End handle at once; Begin stays
    // at the press point.
    QCOMPARE(o.canvas->getCurrentHandle(), arc->getHandleEnd());
    o.move(QPoint(100, 100));
    o.move(QPoint(250, 160));
    o.release(QPoint(250, 160));
    QCOMPARE(arc->getHandleEnd()->getPoint(), QPoint(250, 160));
    QCOMPARE(arc->getHandleBegin()->getPoint(), QPoint(100, 100));
}

// Rows give the zoom, whether Shift is held, and the expected move of the top-left. Without Shift
// one key moves a grid step of 50 at either zoom. With Shift it is one pixel, and at zoom 2 that
// half unit leaves the box where it was.
void tst_Editor::arrowKeysMoveTheSelection_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QPoint>("moved");
    QTest::newRow("grid step at 1.0") << 1.0 << false << QPoint(50, 0);
    QTest::newRow("one pixel at 1.0") << 1.0 << true << QPoint(1, 0);
    QTest::newRow("half a unit at 2.0") << 2.0 << true << QPoint(0, 0);
    QTest::newRow("grid step at 2.0") << 2.0 << false << QPoint(50, 0);
}

void tst_Editor::arrowKeysMoveTheSelection()
{
    QFETCH(double, zoom);
    QFETCH(bool, shift);
    QFETCH(QPoint, moved);
    Open o;
    o.canvas->setZoom(zoom);
    DRectangle *a = o.box(QRect(40, 40, 30, 30));
    // No shape pressed yet: the keys move nothing.
    a->setSelected(true);
    QTest::keyClick(o.canvas, Qt::Key_Right);
    QCOMPARE(geometry(a).topLeft(), QPoint(40, 40));
    a->setSelected(false);
    // The click at the box's middle, (50,50) in units and times zoom in pixels, makes it the
    // pressed shape.
    o.press(QPoint(int(50 * zoom), int(50 * zoom)));
    o.release(QPoint(int(50 * zoom), int(50 * zoom)));
    if (shift)
        QTest::keyPress(o.canvas, Qt::Key_Shift);
    QTest::keyClick(o.canvas, Qt::Key_Right, shift ? Qt::ShiftModifier : Qt::NoModifier);
    if (shift)
        QTest::keyRelease(o.canvas, Qt::Key_Shift);
    QCOMPARE(geometry(a).topLeft(), QPoint(40, 40) + moved);
    QVERIFY(!o.canvas->isMovingShapes());
    QVERIFY(!a->moving());
}

// Rows give the typed text, the zoom expected and the text shown. Values are clamped to 0.1..4.0,
// and a number without % is read as a percentage. Blanks before the number and before % are
// accepted, and text with no number ends at the lower bound 0.1.
void tst_Editor::zoomIsClampedAndShownAsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("shown");
    QTest::newRow("below") << "5%" << 0.1 << "10%";
    QTest::newRow("above") << "500" << 4.0 << "400%";
    QTest::newRow("120") << "120%" << 1.2 << "120%";
    QTest::newRow("blank before %") << " 150 %" << 1.5 << "150%";
    QTest::newRow("no number") << "abc" << 0.1 << "10%";
}

void tst_Editor::zoomIsClampedAndShownAsText()
{
    QFETCH(QString, text);
    QFETCH(double, zoom);
    QFETCH(QString, shown);
    Open o;
    o.editor->slotZoom(text);
    QVERIFY(qAbs(o.canvas->getZoom() - zoom) < 1e-9);
    QCOMPARE(o.canvas->getZoomText(), shown);
    // The view's horizontal scale must equal the stored zoom.
    QCOMPARE(o.canvas->transform().m11(), o.canvas->getZoom());
}

void tst_Editor::zoomCommandsStepByATenth()
{
    Open o;
    // Starting from zoom 1.0, two steps of a tenth give 1.2.
    o.editor->slotZoomIn();
    o.editor->slotZoomIn();
    QVERIFY(qAbs(o.canvas->getZoom() - 1.2) < 1e-9);
    QCOMPARE(o.canvas->getZoomText(), QStringLiteral("120%"));
    o.canvas->setZoom(0.1);
    // At the lower bound zoom out leaves 0.1 unchanged.
    o.editor->slotZoomOut();
    QVERIFY(qAbs(o.canvas->getZoom() - 0.1) < 1e-9);
    // "All" fits the whole page grid: the smaller of the two ratios.
    o.editor->slotZoom(QStringLiteral("  All "));
    const QSize size = o.canvas->getSize();
    const double expected = qBound(0.1, qMin(double(o.canvas->width()) / size.width(),
                                             double(o.canvas->height()) / size.height()), 4.0);
    QVERIFY(qAbs(o.canvas->getZoom() - expected) < 1e-9);
    // The rulers follow the zoom.
    QCOMPARE(o.editor->getHRuler()->getMinimum(), qMax(2, int(50 * o.canvas->getZoom() * 0.5)));
    QCOMPARE(o.editor->getHRuler()->getMargin(), int(11 * o.canvas->getZoom()));
}

void tst_Editor::pagesGrowAndShrinkWithTheShapes()
{
    Open o;
    const QSize page = o.canvas->getPageSize();
    o.canvas->ensurePages();
    QCOMPARE(o.canvas->getPageColumns(), 1);
    QCOMPARE(o.canvas->getPageRows(), 1);
    // The scene is one page plus 10 on each side.
    QCOMPARE(o.canvas->sceneRect(), QRectF(0, 0, page.width() + 20, page.height() + 20));

    // Dragging a shape across the right edge adds a column.
    DRectangle *a = o.box(QRect(page.width() - 100, 100, 60, 40));
    o.canvas->horizontalScrollBar()->setValue(o.canvas->horizontalScrollBar()->maximum());
    const int h = o.canvas->horizontalScrollBar()->value();
    // Scrolled fully right, a scene x appears at viewport x minus the scroll value h.
    const QPoint at(page.width() - 80 - h, 120);
    // An 80-unit drag puts the box's left at page width − 20, across the right edge.
    o.drag(at, {at + QPoint(80, 0)});
    QCOMPARE(o.canvas->getPageColumns(), 2);
    QCOMPARE(a->getGeometry().left(), page.width() - 20.0);

    // Left of the border: a column on the left, every shape moves right by
    // one page width, and the view scrolls with it.
    DRectangle *b = o.box(QRect(-30, 200, 20, 20));
    const QPointF before = a->getGeometry().topLeft();
    o.canvas->ensurePages();
    QCOMPARE(o.canvas->getPageColumns(), 3);
    QCOMPARE(b->getGeometry().left(), -30.0 + page.width());
    QCOMPARE(a->getGeometry().topLeft(), before + QPointF(page.width(), 0));

    // Empty pages on the right and left go again.
    delete a;
    // With a deleted, b moves onto the second page, leaving the first page empty.
    b->setGeometry(QRect(page.width() + 100, 200, 20, 20));
    o.canvas->ensurePages();
    QCOMPARE(o.canvas->getPageColumns(), 1);
    // The empty left column is dropped and b shifts left by a page width, from page width + 100 to
    // 100.
    QCOMPARE(b->getGeometry().left(), 100.0);
    delete b;
    o.canvas->ensurePages();
    QCOMPARE(o.canvas->getPageColumns(), 1);
    QCOMPARE(o.canvas->getPageRows(), 1);
}

void tst_Editor::undoAndRedoAcrossAPageRefit_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("drag into the left border") << "left";
    QTest::newRow("drag into the top border") << "top";
    QTest::newRow("delete the box that held a page") << "delete";
}

// A step that refits the page grid moves every shape by a page; its undo
// and redo keep the drawing's shape (the shapes' places relative to one
// another), whichever shapes the step itself changed.
void tst_Editor::undoAndRedoAcrossAPageRefit()
{
    QFETCH(QString, action);
    Open o;
    // Only in the delete row does a start at x −30, so the grid gets a second column for it.
    DRectangle *a = o.box(QRect(action == "delete" ? -30 : 200, 200, 60, 40), "a");
    DRectangle *b = o.box(QRect(400, 300, 60, 40), "b");
    DRectangle *c = o.box(QRect(500, 400, 60, 40), "c");
    DLine *l = o.line(b, c, "l");
    o.canvas->ensurePages();
    // OIDs let the layout find shapes after undo, which makes new objects and leaves old pointers
    // stale.
    o.diagram->doPreSave(); // numbers the shapes: undo makes them anew
    const int aOid = a->getOID(), bOid = b->getOID(), cOid = c->getOID(), lOid = l->getOID();
    // Each shape's place relative to c, which no step changes.
    const auto layout = [&] {
        QList<QPointF> out;
        const QPointF origin = o.diagram->object(cOid)->boundingRect().topLeft();
        for (int oid : {aOid, bOid, lOid}) {
            MVCModel *shape = o.diagram->object(oid);
            out << (shape ? qobject_cast<DObject *>(shape)->boundingRect().topLeft() - origin : QPointF(-1e9, -1e9));
        }
        return out;
    };
    const QList<QPointF> before = layout();
    const int columns = o.canvas->getPageColumns(), rows = o.canvas->getPageRows();
    const QPoint shiftBefore = o.diagram->getPageShift();
    if (action == "delete") {
        QCOMPARE(columns, 2);
        o.diagram->slotDelete(a, true);
    } else {
        o.canvas->horizontalScrollBar()->setValue(0);
        o.canvas->verticalScrollBar()->setValue(0);
        // Moved 215 pixels: 15 beyond the page's left or top edge.
        const QPoint at(220, 220);
        // Dragging from (220,220) to 5 moves a from 200 to −15, into the left or top border.
        o.drag(at, {action == "left" ? QPoint(5, 220) : QPoint(220, 5)});
    }
    // The refit moved everything by a page, one way or the other.
    QVERIFY(o.diagram->getPageShift() != shiftBefore);
    QVERIFY(o.canvas->getPageColumns() != columns || o.canvas->getPageRows() != rows);
    const QList<QPointF> after = layout();
    QVERIFY(after != before);
    // The step and its refit form one undo entry, so a single undo restores the layout and the
    // page counts.
    QCOMPARE(o.diagram->getUndoStack()->count(), 1);
    o.diagram->getUndoStack()->undo();
    QCOMPARE(layout(), before);
    QCOMPARE(o.canvas->getPageColumns(), columns);
    QCOMPARE(o.canvas->getPageRows(), rows);
    o.diagram->getUndoStack()->redo();
    QCOMPARE(layout(), after);
    o.diagram->getUndoStack()->undo();
    QCOMPARE(layout(), before);
}

void tst_Editor::pageSizeFollowsPrinterAndResolution()
{
    {
        QSettings s;
        // Letter is 8.5 by 11 inches, which at 72 points per inch is 612 by 792.
        s.setValue(QStringLiteral("DDiagramEditorCanvas/Print/PageSize"), int(QPageSize::Letter));
    }
    Open o;
    QCOMPARE(o.canvas->getPageSize(), QSize(612, 792));
    // At 28 pixels per centimetre, 8.5 × 2.54 × 28 = 604.5 and 11 × 2.54 × 28 = 782.3, which the
    // page size truncates to 604 by 782.
    o.canvas->setDocResolution(28);
    o.canvas->setDocResolutionUnit(QzPageSetupDialog::PixelsPerCentimeter);
    QCOMPARE(o.canvas->getPageSize(), QSize(604, 782));
    // Saved preferences come back in the next canvas.
    o.canvas->doSavePreferences();
    Open again;
    QCOMPARE(again.canvas->getDocResolution(), 28u);
    QCOMPARE(again.canvas->getPageSize(), QSize(604, 782));
}

// Rows give a value and its expected cell with granularity 50 and border 10; labels show (v − 11)
// / 50. 86 gives 1.5 and lands in cell 1, 87 gives 1.52 and cell 2, and −69 gives −1.6 and cell
// −1.
void tst_Editor::nearestCellRule_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("cell");
    QTest::newRow("61") << 61 << 1;
    QTest::newRow("86 (1.5)") << 86 << 1;
    QTest::newRow("87") << 87 << 2;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("-69 (-1.6)") << -69 << -1;
}

void tst_Editor::nearestCellRule()
{
    QFETCH(int, v);
    QFETCH(int, cell);
    Open o;
    QCOMPARE(o.canvas->getNearestCell(v), cell);
}

void tst_Editor::gridSettersMarkModifiedOnlyOnChange()
{
    Open o;
    o.diagram->setModified(false);
    // These equal the canvas's current values (grid on, snap off, granularity 50), so none of them
    // marks the diagram modified.
    o.canvas->setGrid(true);
    o.canvas->setSnap(false);
    o.canvas->setGranularity(50);
    QVERIFY(!o.diagram->getModified());
    o.canvas->setGranularity(20);
    QVERIFY(o.diagram->getModified());
    QCOMPARE(o.canvas->getGranularity(), 20);
    o.diagram->setModified(false);
    // The toggle turns the grid off and marks the diagram modified.
    o.editor->slotToggleGrid();
    QVERIFY(!o.canvas->getGrid());
    QVERIFY(o.diagram->getModified());
    o.editor->slotTogglePageBreaks();
    QVERIFY(!o.editor->getPageBreaks());
}

void tst_Editor::gridPageRoundTripsItsSettings()
{
    Open o;
    {
        // The page exists only inside this block; the checks after it read only the canvas and the
        // settings.
        DPropGrid page(o.canvas, nullptr);
        QCOMPARE(page.windowTitle(), QStringLiteral("Grid..."));
        QVERIFY(!page.getSnapBox()->isChecked());
        QVERIFY(page.getGridBox()->isChecked());
        QCOMPARE(page.getGranularityBox()->value(), 50);
        QCOMPARE(page.getBorderBox()->value(), 10);
        // Out-of-range values cannot be entered.
        page.getGranularityBox()->setValue(5);
        QCOMPARE(page.getGranularityBox()->value(), 10);
        page.getBorderBox()->setValue(500);
        QCOMPARE(page.getBorderBox()->value(), 100);
        page.getGranularityBox()->setValue(20);
        page.getBorderBox()->setValue(30);
        page.getSnapBox()->setChecked(true);
        page.getGridBox()->setChecked(false);
        // Apply writes the page's values both to the canvas and to the settings.
        page.slotApply();
    }
    QCOMPARE(o.canvas->getGranularity(), 20);
    QCOMPARE(o.canvas->getBorder(), 30);
    QVERIFY(o.canvas->getSnap());
    QVERIFY(!o.canvas->getGrid());
    // The canvas width is the page width plus the border of 30 on both sides.
    QCOMPARE(o.canvas->getSize().width(), o.canvas->getPageSize().width() + 60);
    {
        QSettings s;
        QCOMPARE(s.value(QStringLiteral("DPropGrid/Granularity")).toInt(), 20);
        QCOMPARE(s.value(QStringLiteral("DPropGrid/PagesBorder")).toInt(), 30);
        QCOMPARE(s.value(QStringLiteral("DPropGrid/SnapToGrid")).toBool(), true);
        QCOMPARE(s.value(QStringLiteral("DPropGrid/ShowGrid")).toBool(), false);
    }
    // A new canvas and a new page read the stored values.
    Open again;
    QCOMPARE(again.canvas->getGranularity(), 20);
    QCOMPARE(again.canvas->getBorder(), 30);
    QVERIFY(again.canvas->getSnap());
    DPropGrid page(again.canvas, nullptr);
    QCOMPARE(page.getGranularityBox()->value(), 20);
    // Loading the defaults stores and applies nothing.
    page.slotLoadDefault();
    QCOMPARE(page.getGranularityBox()->value(), 50);
    QCOMPARE(page.getBorderBox()->value(), 10);
    QCOMPARE(again.canvas->getGranularity(), 20);
    QCOMPARE(QSettings().value(QStringLiteral("DPropGrid/Granularity")).toInt(), 20);
}

void tst_Editor::rulerPageAndRulersFollowTheCanvas()
{
    Open o;
    PLWRuler *h = o.editor->getHRuler();
    PLWRuler *v = o.editor->getVRuler();
    QVERIFY(h->isVisible() && v->isVisible());
    DPropRuler page(o.canvas, nullptr);
    QCOMPARE(page.windowTitle(), QStringLiteral("Ruler..."));
    QVERIFY(page.getRulerBox()->isChecked());
    page.getRulerBox()->setChecked(false);
    page.slotApply();
    QVERIFY(!o.canvas->getDisplayRuler());
    QVERIFY(!h->isVisible() && !v->isVisible());
    o.canvas->setDisplayRuler(true);
    // The pointer marks follow the mouse.
    QTest::mouseMove(o.viewport, QPoint(123, 77));
    // The pointer mark is the viewport point mapped into the editor, less the ruler's own
    // position.
    QCOMPARE(h->getPointer(), o.viewport->mapTo(o.editor, QPoint(123, 0)).x() - h->x());
    QCOMPARE(v->getPointer(), o.viewport->mapTo(o.editor, QPoint(0, 77)).y() - v->y());
    // And the scrolling.
    o.canvas->setZoom(2.0);
    o.canvas->horizontalScrollBar()->setValue(40);
    // At zoom 2 the horizontal ruler's offset equals the scroll bar's value of 40.
    QCOMPARE(h->getOffset(), 40);
}

void tst_Editor::editorTitleAndSelectionStates()
{
    auto *d = new DDiagram(nullptr);
    d->setFileName(QStringLiteral("/tmp/plan.cm"));
    {
        // A stack editor, destroyed at the end of this block before the next editor is made.
        DDiagramEditor editor(d, nullptr);
        QCOMPARE(editor.windowTitle(), QStringLiteral("/tmp/plan.cm"));
    }
    d->setModified(true);
    auto *editor = new DDiagramEditor(d, nullptr);
    QCOMPARE(editor->windowTitle(), QStringLiteral("* /tmp/plan.cm"));
    // The mark follows the modified state.
    d->setModified(false);
    QCOMPARE(editor->windowTitle(), QStringLiteral("/tmp/plan.cm"));
    d->setModified(true);
    QCOMPARE(editor->windowTitle(), QStringLiteral("* /tmp/plan.cm"));
    QCOMPARE(d->getEditorContainer(), editor->getContainer());
    QCOMPARE(static_cast<QGraphicsScene *>(d->getEditorScene()), editor->getContainer()->scene());
    DRectangle *a = d->getNewDRectangle(QPoint(10, 10), DRectangle::Plain);
    a->setGeometry(QRect(10, 10, 30, 30));
    DRectangle *b = d->getNewDRectangle(QPoint(100, 10), DRectangle::Plain);
    b->setGeometry(QRect(100, 10, 30, 30));
    QCOMPARE(a->scene(), editor->getContainer()->scene());
    // Counts changes of the can-cut state, which are emitted only when the state changes.
    QSignalSpy cut(editor, &DDiagramEditor::signalChangedCanCut);
    editor->getContainer()->setSelected(a, true);
    QVERIFY(editor->getCanCut() && editor->getCanCopy());
    QVERIFY(editor->getHasSelection(false) && !editor->getHasSelection(true));
    QCOMPARE(cut.count(), 1);
    editor->getContainer()->setSelected(a, true); // already selected: no signal
    QCOMPARE(cut.count(), 1);
    // Delete returns to the arrow tool first.
    d->setDrawMode(DDiagram::DrawText);
    // Two shapes selected while the text tool is active.
    editor->slotSelectAll();
    QVERIFY(editor->getHasSelection(true));
    QSignalSpy arrow(d, &DDiagram::signalSetArrawMode);
    editor->slotDel();
    QCOMPARE(arrow.count(), 1);
    QCOMPARE(d->getDrawMode(), int(DDiagram::DrawArrow));
    QVERIFY(d->getObjects().isEmpty());
    QVERIFY(!editor->getCanCut());
    QVERIFY(!editor->getCanUndo() && !editor->getCanRedo());
    // Run on an empty diagram; nothing is checked.
    editor->slotFind();
    editor->slotFindNext();
    editor->slotReplace();
    delete d; // closes the editor
}

namespace {
// Answers the next modal dialog: accept or reject.
void answerDialog(bool accept)
{
    // A zero-delay timer fires once the event loop runs, which is inside the modal dialog's exec.
    // So activeModalWidget is the dialog the following call opened.
    QTimer::singleShot(0, [accept] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // A PLWPropDialog is accepted through its OK button, so its pages apply; other dialogs are
        // simply accepted. Rejection is the same for both.
        if (auto *pages = qobject_cast<PLWPropDialog *>(dialog); pages && accept)
            pages->getOkButton()->click();
        else if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
}
} // namespace

void tst_Editor::pageSetupAndGridDialogsApplyOnlyWhenAccepted()
{
    Open o;
    o.diagram->setModified(false);
    // Set beforehand, so the rejected dialog can be seen to keep it.
    o.canvas->setMarginLeft(12.0);
    answerDialog(false);
    o.editor->slotPageSetup();
    QVERIFY(!o.diagram->getModified());
    QCOMPARE(o.canvas->getMarginLeft(), 12.0);
    QVERIFY(!QSettings().contains(QStringLiteral("DDiagramEditorCanvas/Document/Resolution")));
    answerDialog(true);
    o.editor->slotPageSetup();
    QVERIFY(o.diagram->getModified());
    QCOMPARE(QSettings().value(QStringLiteral("DDiagramEditorCanvas/Document/Resolution")).toUInt(),
             o.canvas->getDocResolution());
    // The grid dialog applies its page on OK only.
    answerDialog(false);
    o.editor->slotGridProperties();
    QVERIFY(!QSettings().contains(QStringLiteral("DPropGrid/Granularity")));
    answerDialog(true);
    o.editor->slotGridProperties();
    // With no stored settings, the accepted grid dialog stores the default granularity of 50.
    QCOMPARE(QSettings().value(QStringLiteral("DPropGrid/Granularity")).toInt(), 50);
    answerDialog(true);
    o.editor->slotRulerProperties();
    QVERIFY(o.canvas->getDisplayRuler());
}

void tst_Editor::lineStyleAndWidthKeepEachShapesColour()
{
    Open o;
    DRectangle *a = o.box(QRect(10, 10, 30, 30));
    DRectangle *b = o.box(QRect(100, 10, 30, 30));
    // Each shape has its own colour, width and style, so the checks can tell a changed property
    // from a kept one.
    a->setPen(QPen(QColor(QStringLiteral("#ff0000")), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    b->setPen(QPen(QColor(QStringLiteral("#0000ff")), 2, Qt::DotLine));
    a->setBrush(QBrush(QColor(QStringLiteral("#00ff00")), Qt::SolidPattern));
    b->setBrush(QBrush(QColor(QStringLiteral("#ffff00")), Qt::Dense2Pattern));
    o.canvas->selectAll();
    // Only the width changes; each shape keeps its colour, style and join.
    o.editor->slotLineWidth(3);
    QCOMPARE(a->getPen().width(), 3);
    QCOMPARE(b->getPen().width(), 3);
    QCOMPARE(a->getPen().color(), QColor(QStringLiteral("#ff0000")));
    QCOMPARE(b->getPen().color(), QColor(QStringLiteral("#0000ff")));
    QCOMPARE(b->getPen().style(), Qt::DotLine);
    QCOMPARE(a->getPen().joinStyle(), Qt::MiterJoin);
    // The style comes as its name. Here both shapes become dashed and keep width 3.
    o.editor->slotLineStyle(QStringLiteral("Dash"));
    QCOMPARE(a->getPen().style(), Qt::DashLine);
    QCOMPARE(b->getPen().style(), Qt::DashLine);
    QCOMPARE(b->getPen().width(), 3);
    o.editor->slotFillStyle(QStringLiteral("Cross"));
    QCOMPARE(a->getBrush().style(), Qt::CrossPattern);
    QCOMPARE(b->getBrush().style(), Qt::CrossPattern);
    QCOMPARE(a->getBrush().color(), QColor(QStringLiteral("#00ff00")));
    QCOMPARE(b->getBrush().color(), QColor(QStringLiteral("#ffff00")));
    // With nothing selected the diagram's default for new shapes changes.
    o.canvas->unselectAll();
    // With nothing selected the change goes to the diagram's pen, which keeps its colour. a keeps
    // the width 3 set earlier.
    const QColor penColour = o.diagram->getPen().color();
    o.editor->slotLineWidth(5);
    QCOMPARE(o.diagram->getPen().width(), 5);
    QCOMPARE(o.diagram->getPen().color(), penColour);
    QCOMPARE(a->getPen().width(), 3);
}

void tst_Editor::deletingDuringADragLeavesNoDanglingShape()
{
    Open o;
    o.box(QRect(50, 50, 60, 40));
    DRectangle *b = o.box(QRect(300, 50, 60, 40));
    auto *line = new ProbeConnector(o.diagram, QPoint(100, 300), QPoint(200, 300));
    o.canvas->scene()->addItem(line);
    // A shape deleted in the middle of a move.
    o.press(QPoint(70, 70));
    o.move(QPoint(70, 70));
    QVERIFY(o.canvas->isMovingShapes());
    o.editor->slotDel();
    QVERIFY(!o.canvas->getCurrentObject());
    // The rest of the move, the release and an arrow key all run with the pressed shape gone.
    o.move(QPoint(90, 90));
    o.release(QPoint(90, 90));
    QTest::keyClick(o.canvas, Qt::Key_Right);
    // A line deleted while its end is dragged over a box.
    o.press(QPoint(150, 300));
    o.release(QPoint(150, 300));
    o.press(QPoint(200, 300));
    o.move(QPoint(200, 300));
    o.move(QPoint(320, 70));
    QCOMPARE(o.canvas->getGlueTarget(), b);
    // Deleting the line clears the canvas's current handle.
    delete line;
    QVERIFY(!o.canvas->getCurrentHandle());
    o.move(QPoint(330, 70));
    o.release(QPoint(330, 70));
    // The glue target deleted while highlighted.
    o.diagram->setDrawMode(DDiagram::DrawText);
    // With the text tool, hovering over b makes it the glue target.
    o.move(QPoint(320, 70));
    QCOMPARE(o.canvas->getGlueTarget(), b);
    delete b;
    QVERIFY(!o.canvas->getGlueTarget());
    o.press(QPoint(320, 70));
    o.release(QPoint(320, 70));
    // The text tool's press where b was makes a new shape, and it is the only object left.
    QCOMPARE(o.diagram->getObjects().size(), 1);
}

void tst_Editor::findAndGoToSelectTheShape()
{
    auto *d = new DDiagram(nullptr);
    d->setName(QStringLiteral("Orders"));
    d->setComment(QStringLiteral("All Orders of the shop"));
    DRectangle *far = d->getNewDRectangle(QPoint(1500, 1900), DRectangle::Plain);
    far->setGeometry(QRect(1500, 1900, 80, 40));
    far->setName(QStringLiteral("order lines"));
    QSignalSpy found(d, &MVCModel::signalMessageFind);
    // The search is case-sensitive. "rder" matches the name "Orders", the comment and the box's
    // name; the handles are not reported.
    d->doFind(PLWObjectPathItem::ValueObject, QStringLiteral("rder"));
    // Name, comment and the box; handles are not reported.
    QCOMPARE(found.count(), 3);
    QCOMPARE(found.at(1).at(2).toString(), QStringLiteral("All Orders of the shop"));
    const PLWObjectPathList path = found.at(2).at(0).value<PLWObjectPathList>();
    // The path has two items, the diagram and then the box.
    QCOMPARE(path.size(), 2);
    QCOMPARE(path.at(1).getObject(), far);
    found.clear();
    d->doFind(PLWObjectPathItem::ValueObject, QStringLiteral("ORDER"));
    QCOMPARE(found.count(), 0);

    // Go-to opens the editor, selects the box and scrolls it into view.
    QVERIFY(!d->getEditor());
    // Index 1 picks the box in the path.
    d->slotGoTo(path, 1);
    auto *editor = qobject_cast<DDiagramEditor *>(d->getEditor());
    QVERIFY(editor);
    DDiagramEditorCanvas *canvas = editor->getContainer();
    QVERIFY(far->isSelected());
    QCOMPARE(canvas->getSelectionCount(), 1);
    // The box at (1500,1900) starts out of view. QTRY waits until scrolling brings its whole
    // mapped rectangle inside the viewport.
    QTRY_VERIFY(canvas->viewport()->rect().contains(canvas->mapFromScene(far->boundingRect()).boundingRect()));
    // Go-to-view past the end of the path opens the diagram's properties.
    swtest::ScriptedPrompts prompts;
    // Index 2 is past the two-item path. The diagram's existing editor stays the one in use.
    d->slotGoToView(path, 2);
    QCOMPARE(d->getEditor(), editor);
    delete d;
}

void tst_Editor::openingInTabsFocusesTheSameEditor()
{
    QTabWidget tabs;
    auto *d = new DDiagram(nullptr);
    // Editors for this diagram open as tabs of tabs.
    d->setEditorParent(&tabs);
    QVERIFY(d->slotOpenEditor());
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(tabs.tabText(0), QStringLiteral("Untitled"));
    MVCEditor *first = d->getEditor();
    QCOMPARE(tabs.currentWidget(), first);
    // A second open focuses the same editor and adds no tab.
    QVERIFY(d->slotOpenEditor());
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(d->getEditor(), first);
    d->setName(QStringLiteral("Plan"));
    QCOMPARE(tabs.tabText(0), QStringLiteral("Plan"));

    // A document marked to open with its editor is read then.
    const QString file = QDir(swtest::testHome()).filePath(QStringLiteral("opened.cm"));
    {
        DDiagram source(nullptr);
        source.setName(QStringLiteral("Stored"));
        // At x 3000 the box lies several pages right of the first.
        DRectangle *box = source.getNewDRectangle(QPoint(3000, 40), DRectangle::Plain);
        box->setGeometry(QRect(3000, 40, 50, 50));
        QVERIFY(source.doDataWrite(file));
    }
    auto *stored = new DDiagram(nullptr);
    stored->setEditorParent(&tabs);
    stored->setFileName(file);
    stored->setOpenWithEditor(true);
    // With open-with-editor set, opening the editor reads the file first; the stored box is then
    // the diagram's one object.
    QVERIFY(stored->slotOpenEditor());
    QCOMPARE(tabs.count(), 2);
    QCOMPARE(stored->getObjects().size(), 1);
    auto *editor = qobject_cast<DDiagramEditor *>(stored->getEditor());
    QVERIFY(editor);
    // The page grid is fitted to the stored shape: the empty pages on its
    // left are dropped and the shape moves onto the first page.
    const QRectF r = stored->getObjects().first()->boundingRect();
    DDiagramEditorCanvas *canvas = editor->getContainer();
    QCOMPARE(canvas->getPageColumns(), 1);
    QVERIFY(r.left() >= canvas->getBorder());
    QVERIFY(r.right() <= canvas->getBorder() + canvas->getPageSize().width());
    QCOMPARE(stored->getObjects().first()->scene(), editor->getContainer()->scene());
    // Deleting each diagram closes its editor, which removes its tab.
    delete stored;
    delete d;
    QCOMPARE(tabs.count(), 0);
}

void tst_Editor::modelSideWorksWithoutAnEditor()
{
    DDiagram d(nullptr);
    DRectangle *a = d.getNewDRectangle(QPoint(1, 1), DRectangle::Plain);
    a->setSelected(true);
    // Called with no editor; nothing is checked until the editor container and scene are found
    // absent.
    d.slotSymbolProperties();
    d.gotoObjectProperties(nullptr);
    d.setPenSelected(QPen(Qt::red));
    d.update();
    d.doDelete();
    QVERIFY(!d.getEditorContainer());
    QVERIFY(!d.getEditorScene());
    // An editor closed again leaves the shapes to the diagram.
    DRectangle *b = d.getNewDRectangle(QPoint(5, 5), DRectangle::Plain);
    {
        // While the editor exists, b is in its scene. Deleting the editor takes b out of the
        // scene, but the diagram keeps it.
        auto *editor = new DDiagramEditor(&d, nullptr);
        QVERIFY(b->scene());
        delete editor;
    }
    QVERIFY(!b->scene());
    QVERIFY(!d.getEditorContainer());
    b->setName(QStringLiteral("still here"));
    QCOMPARE(d.getObjects().size(), 1);
}

// Builds main, which makes the application and runs every slot of tst_Editor.
QTEST_MAIN(tst_Editor)
#include "tst_editor.moc"
