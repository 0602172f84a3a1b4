// Connector lines: segment hit tests, bends, moving with glued ends, border
// crossings and truncation, arrow heads and composed ends, the element with
// its glue, hostile elements, copying and the property sheet.

#include "DiagramFixtures.h"
#include "DocTestKit.h"
#include "PaintRecorder.h"

#include "DLine.h"

#include <QDomDocument>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace fixtures;

namespace {

// Opens the line's geometry services to the tests.
class ProbeLine : public DLine
{
public:
    // Builds a bare line at the point in diagram d, passing nullptr as the third DLine argument;
    // the geometry tests make it on the stack, so it is gone when the test returns.
    ProbeLine(const QPoint &at, DDiagram *d) : DLine(at, d, nullptr) {}
    using DLine::haveLineIntersections;
    using DLine::intercept;
    using DLine::segmentUnderPoint;
    // Overwrites the vertex polygon directly, so any vertex count can be tried without building
    // bends through segmentAdd; the handles keep the positions the constructor gave them.
    void setPoints(const QPolygon &p)
    {
        // Only for lines whose handles are not looked at.
        points = p;
    }
};

// Builds a polyline through the given vertices: first a straight line from the first vertex to the
// last, then one bend per inner vertex. Example: {(0,0),(50,0),(50,50),(100,50)} starts as
// (0,0)-(100,50); the first bend goes to (50,0), then the new last segment (50,0)-(100,50) is bent
// and moved to (50,50). At least one vertex is needed for first().
DLine *lineThrough(DDiagram &d, const QList<QPoint> &vertices)
{
    // A new line has both vertices at this point, as newLine checks, so moving the End by the
    // difference below puts it on the last vertex.
    DLine *line = d.getNewDLine(vertices.first());
    line->moveHandleBy(line->getHandleEnd(), vertices.last() - vertices.first());
    // After i-1 bends the line has i segments, and index i-1 is the last one, whose far end is
    // still the final vertex; so each bend is made behind the previous one and the order of the
    // list is kept.
    for (int i = 1; i + 1 < vertices.size(); ++i) {
        // Bend the last segment at its middle, then move the bend.
        line->setCurrentSegment(i - 1);
        DHandle *bend = line->segmentAdd();
        line->moveHandleBy(bend, vertices.at(i) - bend->getPoint());
    }
    line->moveBy(QPoint(0, 0)); // the text handle follows
    return line;
}

// The rectangle is created at the corner and then given the full size, because creation alone
// takes only a point.
DRectangle *newBox(DDiagram &d, const QRect &r)
{
    DRectangle *box = d.getNewDRectangle(r.topLeft(), DRectangle::Plain);
    box->setGeometry(r);
    return box;
}

// Glues the line's end to the box at the end's point.
void glueEnd(DLine *line, DLine::enumEOL end, DRectangle *box)
{
    // The box does the gluing, not the line; once it returns, the handle's getGluedTo is set, as
    // movingGluedEnds checks straight away.
    box->glue(end == DLine::Begin ? line->getHandleBegin() : line->getHandleEnd());
}

// The recorder is cleared first, so the assertions after each call see only this paint. The
// painter is local, so painting ends when the function returns. PaintMoving is passed where the
// drag-time drawing is checked.
void record(DObject *shape, PaintRecorder *device, DObject::paintModeTypes mode = DObject::PaintScreen)
{
    device->clear();
    QPainter p(device);
    shape->doPaint(&p, mode);
}

// Rounds each recorded vertex to whole units with toPoint, so expected points can be written as
// integers and compared exactly.
QList<QPoint> intPoints(const QPolygonF &p)
{
    QList<QPoint> out;
    for (const QPointF &q : p)
        out.append(q.toPoint());
    return out;
}

// Wraps the inner markup in a single DLine with OID 5 inside a version 2.3 diagram. %1 takes the
// extra attributes inside the DLine start tag and %2 the children.
QString lineElement(const QString &inner, const QString &attributes = QString())
{
    return QStringLiteral("<DDiagram Version=\"2.3\"><DLine OID=\"5\" %1>%2</DLine></DDiagram>").arg(attributes, inner);
}

// Keeps only the objects that are lines, in the order the diagram lists them; the round-trip and
// hostile-input tests rely on that order.
QList<DLine *> linesOf(DDiagram &d)
{
    QList<DLine *> out;
    for (DObject *o : d.getObjects())
        if (DLine *l = qobject_cast<DLine *>(o))
            out.append(l);
    return out;
}

// Returns the first child of the sheet's root with this tag, or a null element when the tag is
// missing, which the property tests use to show that an entry is left out.
QDomElement entry(const QString &sheet, const QString &tag)
{
    QDomDocument doc;
    doc.setContent(sheet);
    return doc.documentElement().firstChildElement(tag);
}

// Builds a property sheet with one empty element per entry, the value in its value attribute, in
// the order given.
QString sheet(const QList<QPair<QString, QString>> &entries)
{
    QString s = QStringLiteral("<properties>");
    for (const auto &e : entries)
        s += QStringLiteral("<%1 value=\"%2\"/>").arg(e.first, e.second);
    return s + QStringLiteral("</properties>");
}

} // namespace

// Each private slot runs as one test; every slot ending in _data supplies the rows for the slot of
// the same name without the suffix.
class TestLines : public DiagramTest
{
    Q_OBJECT

private slots:
    void newLine();
    void segmentHit_data();
    void segmentHit();
    void bends();
    void contextMenu();
    void movingGluedEnds();
    void crossings_data();
    void crossings();
    void borderCuts();
    void truncatedPainting();
    void arrowHeads();
    void composedEnds_data();
    void composedEnds();
    void composedEndsOnBothEnds();
    void textLines();
    void elementRoundTrip();
    void hostileElements_data();
    void hostileElements();
    void sharedSinkGluesOnce();
    void copyBetweenLines();
    void propertySheetOut();
    void propertySheetIn_data();
    void propertySheetIn();
};

// Checks the state of a freshly made line before anything is moved or glued.
void TestLines::newLine()
{
    DDiagram d(nullptr);
    DLine *line = d.getNewDLine(QPoint(40, 30));
    QVERIFY(line->connector());
    // Both vertices start on the creation point, so the new line has zero length.
    QCOMPARE(line->getPoints(), QPolygon({QPoint(40, 30), QPoint(40, 30)}));
    const QList<DHandle *> handles = line->getHandles();
    // Handle order is Begin, End, Text; bends go between Begin and End, so Text stays last.
    QCOMPARE(handles.size(), 3);
    QCOMPARE(handles.at(0), line->getHandleBegin());
    QCOMPARE(handles.at(1), line->getHandleEnd());
    QCOMPARE(handles.at(2), line->getHandleText());
    // Both ends are glue sources, so either end can be glued to a shape's sink.
    QCOMPARE(line->getHandleBegin()->getHandleConnectType(), DHandle::GlueSource);
    QCOMPARE(line->getHandleEnd()->getHandleConnectType(), DHandle::GlueSource);
    // The text handle sits at 45% along and half-way across the line's extent, as a fraction;
    // textLines turns these fractions into a point.
    QCOMPARE(line->getHandleText()->getPercentX(), 0.45f);
    QCOMPARE(line->getHandleText()->getPercentY(), 0.5f);
    QCOMPARE(line->getSegmentsCnt(), 1);
    QCOMPARE(line->getRubberBandShape(), QRubberBand::Line);
    QCOMPARE(line->getModel(), &d);
    QVERIFY(!line->getIcon().isNull());
}

// Rows come in pairs one unit apart, one hit and one miss, which pins the tolerance: across a
// horizontal segment 5 hits and 6 misses, past its end 3 hits and 4 misses.
void TestLines::segmentHit_data()
{
    QTest::addColumn<QPolygon>("vertices");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("segment");
    const QPolygon flat{QPoint(0, 0), QPoint(100, 0)};
    QTest::newRow("horizontal, 5 across") << flat << QPoint(50, 5) << 0;
    QTest::newRow("horizontal, 6 across") << flat << QPoint(50, 6) << -1;
    QTest::newRow("horizontal, 3 beyond") << flat << QPoint(103, 0) << 0;
    QTest::newRow("horizontal, 4 beyond") << flat << QPoint(104, 0) << -1;
    const QPolygon upright{QPoint(10, 0), QPoint(10, 100)};
    // Vertically 4 across hits, and 4 past the end misses, so the reach past an end is shorter
    // than the reach across.
    QTest::newRow("vertical, 4 across") << upright << QPoint(14, 50) << 0;
    QTest::newRow("vertical, beyond its end") << upright << QPoint(10, 104) << -1;
    const QPolygon falling{QPoint(0, 100), QPoint(10, 0)};
    // The segment (0,100)-(10,0) has x = 4.7 at y = 53, so the point is about a third of a unit to
    // the right.
    QTest::newRow("steep falling, near") << falling << QPoint(5, 53) << 0;
    // One unit beside the line, as on the steep rising one below.
    QTest::newRow("steep falling, 1 beside") << falling << QPoint(6, 50) << 0;
    // At y = 50 the segment is at x = 5, so the point is 7 units to the side.
    QTest::newRow("steep falling, far") << falling << QPoint(12, 50) << -1;
    const QPolygon rising{QPoint(0, 0), QPoint(10, 100)};
    // Mirror of the falling case: (0,0)-(10,100) is at x = 5 where y = 50.
    QTest::newRow("steep rising, 1 beside") << rising << QPoint(6, 50) << 0;
    QTest::newRow("steep rising, far") << rising << QPoint(12, 50) << -1;
    const QPolygon diagonal{QPoint(0, 0), QPoint(100, 100)};
    // On the 45-degree segment the point is 5 below, about 3.5 away at right angles; 6 below is
    // the first miss.
    QTest::newRow("diagonal, 5 below") << diagonal << QPoint(50, 55) << 0;
    QTest::newRow("diagonal, 6 below") << diagonal << QPoint(50, 56) << -1;
    const QPolygon shallowFalling{QPoint(0, 50), QPoint(100, 0)};
    // The segment (0,50)-(100,0) has y = 25 at x = 50, so the hit is 4 below and the miss 6 above.
    QTest::newRow("shallow falling") << shallowFalling << QPoint(50, 29) << 0;
    QTest::newRow("shallow falling, off") << shallowFalling << QPoint(50, 19) << -1;
    // For the bent line, (98,60) is 2 units left of the vertical second segment; the shared corner
    // is claimed by the lower index; (50,50) is 50 away from both segments.
    const QPolygon bent{QPoint(0, 0), QPoint(100, 0), QPoint(100, 100)};
    QTest::newRow("second segment") << bent << QPoint(98, 60) << 1;
    QTest::newRow("the corner belongs to the first") << bent << QPoint(100, 0) << 0;
    QTest::newRow("inside the bend") << bent << QPoint(50, 50) << -1;
}

// The index from segmentUnderPoint decides the hit test, so objectUnderPoint must be true exactly
// when that index is 0 or more.
void TestLines::segmentHit()
{
    QFETCH(QPolygon, vertices);
    QFETCH(QPoint, point);
    QFETCH(int, segment);
    DDiagram d(nullptr);
    ProbeLine line(vertices.first(), &d);
    line.setPoints(vertices);
    QCOMPARE(line.segmentUnderPoint(point), segment);
    QCOMPARE(line.objectUnderPoint(point), segment >= 0);
}

// Adds and removes bends and checks which vertex and handle each step moves.
void TestLines::bends()
{
    DDiagram d(nullptr);
    DLine *line = lineThrough(d, {QPoint(0, 0), QPoint(5, -5)});
    // Cleared here so the check after segmentAdd proves that adding a bend marks the diagram
    // modified.
    d.setModified(false);
    line->setCurrentSegment(0);
    DHandle *bend = line->segmentAdd();
    QVERIFY(bend);
    // The middle of (0,0)-(5,-5) is (2.5,-2.5); the expected (2,-2) shows the half is cut toward
    // zero on both axes, not rounded away.
    QCOMPARE(line->getPoints().at(1), QPoint(2, -2));
    // The bend's handle goes in at index 1, between Begin and End.
    QCOMPARE(line->getHandles().at(1), bend);
    QCOMPARE(bend->getHandleType(), DHandle::SizeAll);
    // A bend made here has no name; after a reload, elementRoundTrip shows bends named "1", "2".
    QVERIFY(bend->getName().isEmpty());
    QVERIFY(d.getModified());

    // Three vertices (0,0) (2,-2) (5,-5): removing on the last segment
    // removes the middle one; the ends and the text handle stay.
    DHandle *begin = line->getHandleBegin();
    DHandle *end = line->getHandleEnd();
    DHandle *text = line->getHandleText();
    line->setCurrentSegment(1);
    line->segmentRemove();
    QCOMPARE(line->getPoints(), QPolygon({QPoint(0, 0), QPoint(5, -5)}));
    QCOMPARE(line->getHandles(), QList<DHandle *>({begin, end, text}));

    // A two-vertex line keeps both vertices.
    line->setCurrentSegment(0);
    line->segmentRemove();
    QCOMPARE(line->getPoints().size(), 2);
    QCOMPARE(line->getHandles().size(), 3);

    // A bend on the first segment of a longer line removes its far end.
    DLine *zigzag = lineThrough(d, {QPoint(0, 0), QPoint(50, 0), QPoint(50, 50), QPoint(100, 50)});
    QCOMPARE(zigzag->getPoints(), QPolygon({QPoint(0, 0), QPoint(50, 0), QPoint(50, 50), QPoint(100, 50)}));
    // Five handles: Begin, two bends, End, Text.
    QCOMPARE(zigzag->getHandles().size(), 5);
    zigzag->setCurrentSegment(0);
    zigzag->segmentRemove();
    // Removing on segment 0 drops that segment's far vertex (50,0), so the former second bend
    // becomes vertex 1.
    QCOMPARE(zigzag->getPoints(), QPolygon({QPoint(0, 0), QPoint(50, 50), QPoint(100, 50)}));
    QCOMPARE(zigzag->getHandles().at(1)->getPoint(), QPoint(50, 50));
    // Without a segment under the menu point, nothing is added.
    zigzag->setCurrentSegment(-1);
    QVERIFY(!zigzag->segmentAdd());
    QCOMPARE(zigzag->getPoints().size(), 3);
}

// The context menu offers to add or remove a bend depending on the segment under the point, and
// records that segment as current.
void TestLines::contextMenu()
{
    DDiagram d(nullptr);
    DLine *line = lineThrough(d, {QPoint(0, 0), QPoint(100, 0)});
    // Takes ownership of the menu, collects the action texts except separators, and deletes it.
    auto texts = [](QMenu *menu) {
        QStringList out;
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                out << a->text();
        delete menu;
        return out;
    };
    // (50,2) is 2 units off the only segment, inside the tolerance; a two-vertex line offers no
    // removal.
    const QStringList onTwo = texts(line->getContextMenu(QPoint(50, 2), nullptr));
    QVERIFY(onTwo.contains(QStringLiteral("Add Line Segment...")));
    QVERIFY(!onTwo.contains(QStringLiteral("Remove Line Segment...")));
    QCOMPARE(line->getCurrentSegment(), 0);

    // 40 units off, no segment is hit, so the current segment becomes -1 and adding is not
    // offered.
    const QStringList off = texts(line->getContextMenu(QPoint(50, 40), nullptr));
    QVERIFY(!off.contains(QStringLiteral("Add Line Segment...")));
    QCOMPARE(line->getCurrentSegment(), -1);

    line->setCurrentSegment(0);
    line->segmentAdd();
    // After the bend at (50,0), the point (75,0) lies on the second segment, index 1.
    QMenu *menu = line->getContextMenu(QPoint(75, 0), nullptr);
    QCOMPARE(line->getCurrentSegment(), 1);
    QAction *remove = nullptr;
    for (QAction *a : menu->actions())
        if (a->text() == QLatin1String("Remove Line Segment..."))
            remove = a;
    QVERIFY(remove);
    // Triggering the action removes the bend, leaving the two original ends; the menu is deleted
    // only after the trigger.
    remove->trigger();
    delete menu;
    QCOMPARE(line->getPoints(), QPolygon({QPoint(0, 0), QPoint(100, 0)}));
}

// Glued ends follow their box, come off when dragged alone, and follow a resize.
void TestLines::movingGluedEnds()
{
    DDiagram d(nullptr);
    DRectangle *box = newBox(d, QRect(200, 0, 100, 100));
    // The End starts at (250,50), inside the box at (200,0,100,100).
    DLine *line = lineThrough(d, {QPoint(0, 50), QPoint(250, 50)});
    glueEnd(line, DLine::End, box);
    DHandle *end = line->getHandleEnd();
    QVERIFY(end->getGluedTo());

    // Dragged together with its box: the box carries the End.
    box->start(false);
    line->start(false);
    line->step(QPoint(10, 5));
    box->step(QPoint(10, 5));
    box->stop();
    line->stop();
    QVERIFY(end->getGluedTo());
    QCOMPARE(line->getPoints(), QPolygon({QPoint(10, 55), QPoint(260, 55)}));
    QCOMPARE(end->getPoint(), QPoint(260, 55));

    // Dragged alone: the End comes off the box, whose sink goes.
    line->start(false);
    line->step(QPoint(0, 20));
    line->stop();
    QVERIFY(!end->getGluedTo());
    QVERIFY(box->getSinks().isEmpty());
    QCOMPARE(line->getPoints(), QPolygon({QPoint(10, 75), QPoint(260, 75)}));

    // Resizing the box pulls a glued end along.
    glueEnd(line, DLine::End, box);
    // Growing the box to the right by 100 pulls the glued End to a larger x than before; only the
    // direction is checked.
    box->handleStep(box->getHandleBottomRight(), QPoint(100, 0));
    QCOMPARE(line->getPoints().at(1), end->getPoint());
    QVERIFY(line->getPoints().at(1).x() > 260);

    // Dragging one vertex moves only that vertex; the text follows the line.
    DHandle *begin = line->getHandleBegin();
    const QPoint textBefore = line->getHandleText()->getPoint();
    // A handle drag goes through start, step and stop; (10,75) plus (-10,-75) gives (0,0), and
    // only the Begin moves.
    line->handleStart(begin);
    line->handleStep(begin, QPoint(-10, -75));
    line->handleStop(begin);
    QCOMPARE(line->getPoints().at(0), QPoint(0, 0));
    QCOMPARE(begin->getPoint(), QPoint(0, 0));
    // The text handle is placed relative to the line, so changing one vertex moves it.
    QVERIFY(line->getHandleText()->getPoint() != textBefore);

    // Moving the whole line moves every vertex and handle.
    const QPolygon before = line->getPoints();
    // A whole-line move shifts every vertex and the handles by the same offset.
    line->moveBy(QPoint(3, 4));
    QCOMPARE(line->getPoints(), before.translated(3, 4));
    QCOMPARE(line->getHandleBegin()->getPoint(), before.at(0) + QPoint(3, 4));
}

// p1-p2 is the moving segment and p3-p4 the edge. The rows show it counts as a crossing at p2 and
// p3 but not at p1 or p4, and that the point where the two lines meet is written even when the
// answer is false, except for parallel lines.
void TestLines::crossings_data()
{
    QTest::addColumn<QPoint>("p1");
    QTest::addColumn<QPoint>("p2");
    QTest::addColumn<QPoint>("p3");
    QTest::addColumn<QPoint>("p4");
    QTest::addColumn<bool>("crosses");
    QTest::addColumn<QPoint>("out");
    QTest::newRow("cross") << QPoint(0, 0) << QPoint(10, 10) << QPoint(0, 10) << QPoint(10, 0) << true << QPoint(5, 5);
    QTest::newRow("parallel") << QPoint(0, 0) << QPoint(10, 0) << QPoint(0, 5) << QPoint(10, 5) << false << QPoint(-7, -7);
    QTest::newRow("ends on the edge (closed at p2)")
        << QPoint(0, 5) << QPoint(10, 5) << QPoint(10, 0) << QPoint(10, 10) << true << QPoint(10, 5);
    QTest::newRow("starts on the edge (open at p1)")
        << QPoint(10, 5) << QPoint(20, 5) << QPoint(10, 0) << QPoint(10, 10) << false << QPoint(10, 5);
    QTest::newRow("through the edge's start (closed at p3)")
        << QPoint(0, 0) << QPoint(20, 0) << QPoint(10, 0) << QPoint(10, 10) << true << QPoint(10, 0);
    QTest::newRow("through the edge's end (open at p4)")
        << QPoint(0, 10) << QPoint(20, 10) << QPoint(10, 0) << QPoint(10, 10) << false << QPoint(10, 10);
    // (0,5)-(5,5) stops 5 short, but its extension meets the edge at (10,5), which is still
    // written out.
    QTest::newRow("short of the edge") << QPoint(0, 5) << QPoint(5, 5) << QPoint(10, 0) << QPoint(10, 10) << false
                                       << QPoint(10, 5);
}

void TestLines::crossings()
{
    QFETCH(QPoint, p1);
    QFETCH(QPoint, p2);
    QFETCH(QPoint, p3);
    QFETCH(QPoint, p4);
    QFETCH(bool, crosses);
    QFETCH(QPoint, out);
    DDiagram d(nullptr);
    ProbeLine line(QPoint(), &d);
    // The -7,-7 start value shows whether the call wrote a point; the parallel row expects it
    // unchanged.
    QPoint hit(-7, -7);
    QCOMPARE(line.haveLineIntersections(p1, p2, p3, p4, hit), crosses);
    QCOMPARE(hit, out);
}

// intercept tests a segment against the four border edges of a box and reports up to two crossings
// with the edge each one lies on.
void TestLines::borderCuts()
{
    DDiagram d(nullptr);
    ProbeLine line(QPoint(), &d);
    const QRectF box(100, 100, 100, 50); // border (100,100) (200,100) (200,150) (100,150)
    QPoint first(-1, -1), second(-1, -1), a1, b1, a2, b2;
    // Straight through from the left: the left edge comes last in edge
    // order, so the right edge is the first crossing.
    QVERIFY(line.intercept(box, QPoint(0, 125), QPoint(300, 125), first, second, a1, b1, a2, b2));
    QCOMPARE(first, QPoint(200, 125));
    QCOMPARE(a1, QPoint(200, 100));
    // The right edge runs downward, (200,100) to (200,150), and the left one upward, so the border
    // is walked clockwise from the top-left corner.
    QCOMPARE(b1, QPoint(200, 150));
    QCOMPARE(second, QPoint(100, 125));
    QCOMPARE(a2, QPoint(100, 150));
    QCOMPARE(b2, QPoint(100, 100));
    // From above into the middle: one crossing, on the top edge.
    first = second = QPoint(-1, -1);
    // With only one crossing the call returns false, and the second point is left untouched.
    QVERIFY(!line.intercept(box, QPoint(150, 0), QPoint(150, 125), first, second));
    QCOMPARE(first, QPoint(150, 100));
    QCOMPARE(second, QPoint(-1, -1));
    // Outside altogether: nothing is written.
    first = QPoint(-1, -1);
    QVERIFY(!line.intercept(box, QPoint(0, 0), QPoint(50, 50), first, second));
    QCOMPARE(first, QPoint(-1, -1));
}

// Truncation cuts a glued end back to its box's border when painting on screen, but not while
// dragging.
void TestLines::truncatedPainting()
{
    DDiagram d(nullptr);
    DRectangle *left = newBox(d, QRect(0, 0, 100, 100));
    DRectangle *right = newBox(d, QRect(300, 0, 100, 100));
    // The ends start at the centres of the two boxes, (50,50) and (350,50).
    DLine *line = lineThrough(d, {QPoint(50, 50), QPoint(350, 50)});
    glueEnd(line, DLine::Begin, left);
    glueEnd(line, DLine::End, right);
    PaintRecorder device;

    record(line, &device);
    QCOMPARE(intPoints(device.polylines().value(0)), QList<QPoint>({QPoint(50, 50), QPoint(350, 50)}));

    line->setTruncate(DLine::Begin, true);
    line->setTruncate(DLine::End, true);
    record(line, &device);
    // Cut at the left box's right side, x = 100, and the right box's left side, x = 300.
    QCOMPARE(intPoints(device.polylines().value(0)), QList<QPoint>({QPoint(100, 50), QPoint(300, 50)}));
    // Not while the line is dragged.
    record(line, &device, DObject::PaintMoving);
    QCOMPARE(intPoints(device.polylines().value(0)), QList<QPoint>({QPoint(50, 50), QPoint(350, 50)}));

    // A bend inside the Begin's box: that end is not cut.
    line->setCurrentSegment(0);
    DHandle *bend = line->segmentAdd();
    // The bend at the segment's middle is moved to (20,20), inside the left box, so the first
    // segment (50,50)-(20,20) never crosses that border.
    line->moveHandleBy(bend, QPoint(20, 20) - bend->getPoint());
    record(line, &device);
    QCOMPARE(intPoints(device.polylines().value(0)).first(), QPoint(50, 50));

    // A box that shrank away from its glued end: the segment never crosses
    // its border, and the end is drawn where it is.
    DDiagram e(nullptr);
    DRectangle *box = newBox(e, QRect(0, 0, 100, 100));
    DLine *away = lineThrough(e, {QPoint(50, 50), QPoint(300, 50)});
    glueEnd(away, DLine::Begin, box);
    away->setTruncate(DLine::Begin, true);
    // setGeometry shrinks the box without moving the glued Begin, which stays at (50,50) outside
    // it; the segment at y = 50 never meets the border of the 20 by 20 box.
    box->setGeometry(QRect(0, 0, 20, 20));
    QVERIFY(away->getHandleBegin()->getGluedTo());
    record(away, &device);
    QCOMPARE(intPoints(device.polylines().value(0)), QList<QPoint>({QPoint(50, 50), QPoint(300, 50)}));
}

// Checks the arrow-head triangles and which brush each one is filled with.
void TestLines::arrowHeads()
{
    DDiagram d(nullptr);
    DLine *line = lineThrough(d, {QPoint(0, 50), QPoint(100, 50)});
    // No brush, so a plain Normal head records NoBrush as its fill.
    line->setBrush(QBrush(Qt::NoBrush));
    PaintRecorder device;
    line->setArrowType(DLine::End, DLine::Normal);
    record(line, &device);
    QCOMPARE(device.filled().size(), 1);
    // The head is a closed triangle: the tip at the End (100,50), the back corners 12 units behind
    // it, and back to the tip.
    QCOMPARE(intPoints(device.filled().at(0).points),
             QList<QPoint>({QPoint(100, 50), QPoint(88, 45), QPoint(88, 54), QPoint(100, 50)}));
    QCOMPARE(device.filled().at(0).brush, Qt::NoBrush);

    // A solid Begin head leaves the painter's brush solid for the End's.
    line->setArrowType(DLine::Begin, DLine::NormalSolid);
    record(line, &device);
    // With heads on both ends, the Begin head is recorded first and the End head second.
    QCOMPARE(device.filled().size(), 2);
    QCOMPARE(intPoints(device.filled().at(0).points),
             QList<QPoint>({QPoint(0, 50), QPoint(11, 54), QPoint(11, 45), QPoint(0, 50)}));
    QCOMPARE(device.filled().at(0).brush, Qt::SolidPattern);
    QCOMPARE(device.filled().at(1).brush, Qt::SolidPattern);
    // The other way round only the End head is filled.
    line->setArrowType(DLine::Begin, DLine::Normal);
    line->setArrowType(DLine::End, DLine::NormalSolid);
    record(line, &device);
    QCOMPARE(device.filled().at(0).brush, Qt::NoBrush);
    QCOMPARE(device.filled().at(1).brush, Qt::SolidPattern);

    // A zero-length end draws no head.
    DLine *dot = d.getNewDLine(QPoint(10, 10));
    dot->setArrowType(DLine::End, DLine::Normal);
    record(dot, &device);
    QVERIFY(device.filled().isEmpty());
}

// The flags column uses the same values that propertySheetIn shows: Many 1, Dependence 2, Optional
// 4, and 0 for One and Mandatory.
void TestLines::composedEnds_data()
{
    // A line from (0, 50) to its End at (200, 50), End Composed: the
    // symbol's back direction is -x, so "n px back" is x = 200 - n.
    QTest::addColumn<int>("flags");
    QTest::addColumn<QList<QLine>>("lines");
    QTest::addColumn<QList<QRect>>("circles");
    // The composed end draws its segment itself, from the End back to the Begin, as a separate
    // line.
    const QLine segment(QPoint(200, 50), QPoint(0, 50));
    QTest::newRow("One, Mandatory: a bar 24 back")
        << 0 << QList<QLine>{segment, QLine(175, 41, 176, 58)} << QList<QRect>{};
    QTest::newRow("One, Optional: a 9 px circle 24 back")
        << 4 << QList<QLine>{segment} << QList<QRect>{QRect(171, 45, 9, 9)};
    // The toes start 7.2 px from the end toward the box side's corners.
    const QLine toe1(200, 57, 176, 50), toe2(200, 42, 176, 50);
    QTest::newRow("Many, Mandatory: toes meet 24 back, the bar at 26.4")
        << 1 << QList<QLine>{toe1, toe2, segment, QLine(173, 41, 173, 58)} << QList<QRect>{};
    QTest::newRow("Many, Optional: the circle at 26.4")
        << 5 << QList<QLine>{toe1, toe2, segment} << QList<QRect>{QRect(169, 45, 9, 9)};
    // The triangle's base 24 back, its apex 18 further; the line stops at
    // the base and goes on from the apex.
    QTest::newRow("One with dependence: base at 24, bar at 45.6")
        << 2
        << QList<QLine>{QLine(175, 38, 176, 61), QLine(175, 38, 158, 50), QLine(176, 61, 158, 50),
                        QLine(158, 50, 0, 50), QLine(200, 50, 176, 50), QLine(154, 41, 154, 58)}
        << QList<QRect>{};
    QTest::newRow("Optional with dependence: the circle 22.5 past the base")
        << 6
        << QList<QLine>{QLine(175, 38, 176, 61), QLine(175, 38, 158, 50), QLine(176, 61, 158, 50),
                        QLine(158, 50, 0, 50), QLine(200, 50, 176, 50)}
        << QList<QRect>{QRect(149, 45, 9, 9)};
}

// Paints a composed End glued to a thin box and compares the lines and circles drawn for each flag
// combination.
void TestLines::composedEnds()
{
    QFETCH(int, flags);
    QFETCH(QList<QLine>, lines);
    QFETCH(QList<QRect>, circles);
    DDiagram d(nullptr);
    // The line's End at (250,50) lies inside this box, so truncation cuts it back to the left side
    // at x = 200, where the symbol is drawn.
    DRectangle *box = newBox(d, QRect(200, 42, 100, 16)); // its left side (200,42)-(200,57)
    DLine *line = lineThrough(d, {QPoint(0, 50), QPoint(250, 50)});
    glueEnd(line, DLine::End, box);
    line->setTruncate(DLine::End, true);
    line->setArrowType(DLine::End, DLine::Composed);
    line->setArrowFlag(DLine::End, DLine::enumArrowFlags(flags));
    PaintRecorder device;
    record(line, &device);
    // The composed end leaves its segment out of the polyline.
    QCOMPARE(intPoints(device.polylines().value(0)), QList<QPoint>({QPoint(0, 50), QPoint(0, 50)}));
    // The lines must match in count, order and rounded coordinates.
    QCOMPARE(device.intLines(), lines);
    QList<QRect> drawn;
    for (const QRectF &r : device.ellipses)
        drawn.append(r.toRect());
    QCOMPARE(drawn, circles);
}

// When both ends are composed, the segment is split in half and neither end draws the whole of it.
void TestLines::composedEndsOnBothEnds()
{
    DDiagram d(nullptr);
    DLine *line = lineThrough(d, {QPoint(0, 50), QPoint(200, 50)});
    line->setArrowType(DLine::Begin, DLine::Composed);
    line->setArrowType(DLine::End, DLine::Composed);
    PaintRecorder device;
    record(line, &device);
    // No stroke of its own: each end draws its half of the only segment.
    QCOMPARE(intPoints(device.polylines().value(0)), QList<QPoint>({QPoint(200, 50), QPoint(200, 50)}));
    const QList<QLine> drawn = device.intLines();
    // Each end draws from its own end to the middle, (100,50).
    QVERIFY(drawn.contains(QLine(0, 50, 100, 50)));
    QVERIFY(drawn.contains(QLine(200, 50, 100, 50)));
    // Any horizontal stroke longer than 100 would mean one end drew past the middle.
    for (const QLine &l : drawn)
        QVERIFY2(qAbs(l.dx()) <= 100 || l.dy() != 0, "a stroke longer than half the line");
}

// The comment is painted line by line at the text handle, skipping empty lines but keeping their
// space.
void TestLines::textLines()
{
    DDiagram d(nullptr);
    DLine *line = lineThrough(d, {QPoint(0, 0), QPoint(200, 100)});
    line->setTextField(DObject::TextFieldDescription);
    line->setComment(QStringLiteral("first\n\nthird"));
    PaintRecorder device;
    record(line, &device);
    QCOMPARE(device.texts.size(), 2); // the empty middle line draws no glyphs
    const QPoint at = line->getHandleText()->getPoint();
    // 0.45 of 200 and 0.5 of 100 give (90,50) on the line (0,0)-(200,100).
    QCOMPARE(at, QPoint(90, 50));
    QCOMPARE(device.texts.at(0).text, QStringLiteral("first"));
    QCOMPARE(device.texts.at(0).at.toPoint(), at);
    QCOMPARE(device.texts.at(1).text, QStringLiteral("third"));
    // "third" is two line steps below "first", because the empty middle line still takes one step
    // of font height plus 2.
    const int step = device.texts.at(1).at.toPoint().y() - at.y();
    QFontMetrics metrics(line->getFont(), &device);
    QCOMPARE(step, 2 * (metrics.height() + 2));
    // While dragging, no text is painted.
    record(line, &device, DObject::PaintMoving);
    QVERIFY(device.texts.isEmpty());
}

// Saves glued and plain lines, checks the stored XML, reloads it, and checks that a second save
// gives the same bytes.
void TestLines::elementRoundTrip()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("lines.cm"));
    {
        DDiagram d(nullptr);
        DRectangle *a = newBox(d, QRect(0, 0, 100, 100));
        DRectangle *b = newBox(d, QRect(400, 300, 100, 100));
        DLine *line = lineThrough(d, {QPoint(50, 50), QPoint(250, 50), QPoint(250, 350), QPoint(450, 350)});
        glueEnd(line, DLine::Begin, a);
        glueEnd(line, DLine::End, b);
        line->setArrowType(DLine::Begin, DLine::Composed);
        line->setArrowFlag(DLine::Begin, DLine::enumArrowFlags(DLine::Many | DLine::Optional));
        line->setArrowType(DLine::End, DLine::NormalSolid);
        line->setArrowFlag(DLine::End, DLine::Dependence);
        line->setArrowDirection(DLine::End, DLine::DirectionBackward);
        line->setTruncate(DLine::Begin, true);
        line->setComment(QStringLiteral("orders\nlines"));
        // Moves the glued line's text handle off its default; the TextHandle checks below look
        // only at the plain line.
        line->getHandleText()->step(QPoint(17, 3));
        DLine *plain = d.getNewDLine(QPoint(600, 600));
        plain->setName(QStringLiteral("free"));
        QVERIFY(d.doDataWrite(first));
    }
    const QByteArray saved = readAll(first);
    QDomDocument doc;
    QVERIFY(doc.setContent(saved));
    const QDomElement plainElement = doc.documentElement().lastChildElement(QStringLiteral("DLine"));
    // A zero-length plain line still stores two points, each with an OID and no SinkOID since it
    // is not glued; both have the same x.
    QCOMPARE(plainElement.elementsByTagName(QStringLiteral("point")).size(), 2);
    const QDomElement p0 = plainElement.firstChildElement(QStringLiteral("point"));
    QVERIFY(p0.hasAttribute(QStringLiteral("OID")));
    QVERIFY(!p0.hasAttribute(QStringLiteral("SinkOID")));
    QCOMPARE(p0.attribute(QStringLiteral("x")), p0.nextSiblingElement().attribute(QStringLiteral("x")));
    const QDomElement text = plainElement.firstChildElement(QStringLiteral("TextHandle"));
    // The text handle is stored as the fractions 0.45 and 0.5, not as a point.
    QCOMPARE(text.attribute(QStringLiteral("x")), QStringLiteral("0.45"));
    QCOMPARE(text.attribute(QStringLiteral("y")), QStringLiteral("0.5"));

    DDiagram d(nullptr);
    QVERIFY(d.doDataRead(first));
    // The lines come back in saved order, so the glued line is first and "free" second.
    const QList<DLine *> lines = linesOf(d);
    QCOMPARE(lines.size(), 2);
    DLine *line = lines.first();
    QCOMPARE(line->getPoints(),
             QPolygon({QPoint(50, 50), QPoint(250, 50), QPoint(250, 350), QPoint(450, 350)}));
    QStringList names;
    for (DHandle *h : line->getHandles())
        names << h->getName();
    // After loading, the handles are named Begin, bends numbered from 1, End, then Text.
    QCOMPARE(names, QStringList({"Begin", "1", "2", "End", "Text"}));
    QCOMPARE(line->getArrowType(DLine::Begin), DLine::Composed);
    QCOMPARE(line->getArrowFlags(DLine::Begin), int(DLine::Many | DLine::Optional));
    QCOMPARE(line->getArrowType(DLine::End), DLine::NormalSolid);
    QCOMPARE(line->getArrowFlags(DLine::End), int(DLine::Dependence));
    QCOMPARE(line->getArrowDirection(DLine::End), DLine::DirectionBackward);
    QVERIFY(line->getTruncate(DLine::Begin));
    QVERIFY(!line->getTruncate(DLine::End));
    QCOMPARE(line->getComment(), QStringLiteral("orders\nlines"));
    // The glue came back: each end is paired with a sink of its box.
    DHandle *begin = line->getHandleBegin();
    DHandle *end = line->getHandleEnd();
    QVERIFY(begin->getGluedTo() && end->getGluedTo());
    // The glue is paired both ways: the sink's glued-to points back to the handle.
    QCOMPARE(begin->getGluedTo()->getGluedTo(), begin);
    // The two boxes were made first, so they are objects 0 and 1, and each end's sink belongs to
    // the box it was glued to.
    QCOMPARE(begin->getSinkObject()->getName(), d.getObjects().at(0)->getName());
    QCOMPARE(begin->getSinkObject(), d.getObjects().at(0));
    QCOMPARE(end->getSinkObject(), d.getObjects().at(1));
    // Once the glue is made, the sink identifier read from the file is reset to 0.
    QCOMPARE(begin->getLoadedSinkOID(), 0);
    QCOMPARE(lines.at(1)->getName(), QStringLiteral("free"));

    // Saved again, the file is the same to the byte.
    const QString second = dir.filePath(QStringLiteral("again.cm"));
    QVERIFY(d.doDataWrite(second));
    QCOMPARE(readAll(second), saved);
    SWTEST_ROUND_TRIP(&d, [] { return new DDiagram(nullptr); });
}

// Each row is the inner markup of a damaged line element. The expected result shows how loading
// repairs it: dropped, padded, defaulted or bounded.
void TestLines::hostileElements_data()
{
    QTest::addColumn<QString>("inner");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QPolygon>("vertices");
    QTest::addColumn<QPointF>("textPercent");
    QTest::newRow("no point: discarded") << QStringLiteral("<TextHandle x=\"0.2\" y=\"0.3\"/>") << 0 << QPolygon()
                                         << QPointF();
    // A single point is repeated as the End, so a line always has two vertices.
    QTest::newRow("one point: doubled as the End")
        << QStringLiteral("<point x=\"7\" y=\"8\" OID=\"1\"/>") << 1 << QPolygon({QPoint(7, 8), QPoint(7, 8)})
        << QPointF(0.5, 0.5);
    // A missing text handle gives 0.5 by 0.5, not the 0.45 that a new line gets.
    QTest::newRow("no text handle") << QStringLiteral("<point x=\"0\" y=\"0\"/><point x=\"10\" y=\"20\"/>") << 1
                                    << QPolygon({QPoint(0, 0), QPoint(10, 20)}) << QPointF(0.5, 0.5);
    QTest::newRow("text handle in lower case")
        << QStringLiteral("<point x=\"0\" y=\"0\"/><point x=\"10\" y=\"20\"/><texthandle x=\"0.25\" y=\"0.75\"/>")
        << 1 << QPolygon({QPoint(0, 0), QPoint(10, 20)}) << QPointF(0.25, 0.75);
    // The expected values show that a missing coordinate reads as -1 and an unparseable one as 0.
    QTest::newRow("points without coordinates")
        << QStringLiteral("<point/><point x=\"junk\"/>") << 1 << QPolygon({QPoint(-1, -1), QPoint(0, -1)})
        << QPointF(0.5, 0.5);
    QTest::newRow("text position not a number")
        << QStringLiteral("<point x=\"0\" y=\"0\"/><point x=\"10\" y=\"20\"/><TextHandle x=\"nan\" y=\"inf\"/>")
        << 1 << QPolygon({QPoint(0, 0), QPoint(10, 20)}) << QPointF(0.5, 0.5);
    // Coordinates are bounded to plus or minus 10000000, including 1e300, which is far outside the
    // int range.
    QTest::newRow("points out of range, bounded")
        << QStringLiteral("<point x=\"2147483647\" y=\"-2147483648\"/><point x=\"1e300\" y=\"5\"/>"
                          "<AdjustHandle x=\"2147483647\" y=\"0\"/>")
        << 1 << QPolygon({QPoint(10000000, -10000000), QPoint(10000000, 5)}) << QPointF(0.5, 0.5);
    // Sink and object identifiers that name nothing in the diagram leave the ends unglued.
    QTest::newRow("glue naming nothing")
        << QStringLiteral("<point x=\"0\" y=\"0\" SinkOID=\"3\" SinkObjectOID=\"77\"/><point x=\"5\" y=\"5\" "
                          "SinkOID=\"-1\" SinkObjectOID=\"0\"/>")
        << 1 << QPolygon({QPoint(0, 0), QPoint(5, 5)}) << QPointF(0.5, 0.5);
}

// Loads each damaged element and checks that the line that comes back is whole and usable.
void TestLines::hostileElements()
{
    QFETCH(QString, inner);
    QFETCH(int, lines);
    QFETCH(QPolygon, vertices);
    QFETCH(QPointF, textPercent);
    DDiagram d(nullptr);
    const unsigned before = warnings();
    // BeginArrowType 3 and an EndTruncate that is not a number are given to every row.
    QVERIFY(readDiagram(&d, lineElement(inner, QStringLiteral("BeginArrowType=\"3\" EndTruncate=\"x\""))));
    const QList<DLine *> found = linesOf(d);
    QCOMPARE(found.size(), lines);
    if (lines == 0) {
        // A line that is dropped must leave at least one warning behind.
        QVERIFY(warnings() > before);
        return;
    }
    DLine *line = found.first();
    QCOMPARE(line->getPoints(), vertices);
    QVERIFY(line->getPoints().size() >= 2);
    if (inner.contains(QLatin1String("2147483647")))
        QVERIFY(warnings() >= before + 3); // one for each value pulled back
    // Type number 3 loads as Composed, and the unparseable EndTruncate leaves truncation off.
    QCOMPARE(line->getArrowType(DLine::Begin), DLine::Composed);
    QVERIFY(!line->getTruncate(DLine::End));
    QCOMPARE(line->getHandleBegin(), line->getHandles().first());
    // The End handle sits at index points - 1, after Begin and any bends.
    QCOMPARE(line->getHandleEnd(), line->getHandles().at(line->getPoints().size() - 1));
    QVERIFY(!line->getHandleBegin()->getGluedTo());
    QCOMPARE(line->getHandleBegin()->getLoadedSinkOID(), 0);
    QCOMPARE(QPointF(line->getHandleText()->getPercentX(), line->getHandleText()->getPercentY()), textPercent);
    // It paints, hits and saves like any line.
    PaintRecorder device;
    record(line, &device);
    line->objectUnderPoint(QPoint(3, 3));
    QTemporaryDir dir;
    QVERIFY(d.doDataWrite(dir.filePath(QStringLiteral("out.cm"))));
}

// Loads two lines whose Begins both name sink 2 of rectangle 1.
void TestLines::sharedSinkGluesOnce()
{
    // Two ends naming one sink: only the first is glued, and deleting
    // either line leaves no end pointing at a deleted sink.
    const QString xml = QStringLiteral(
        "<DDiagram Version=\"2.3\">"
        "<DRectangle OID=\"1\" x=\"0\" y=\"0\" width=\"100\" height=\"100\" NextOID=\"3\"><sink OID=\"2\" x=\"0.5\" "
        "y=\"0.5\"/></DRectangle>"
        "<DLine OID=\"2\"><point x=\"50\" y=\"50\" OID=\"1\" SinkOID=\"2\" SinkObjectOID=\"1\"/><point x=\"300\" "
        "y=\"50\" OID=\"2\"/></DLine>"
        "<DLine OID=\"3\"><point x=\"50\" y=\"50\" OID=\"1\" SinkOID=\"2\" SinkObjectOID=\"1\"/><point x=\"300\" "
        "y=\"90\" OID=\"2\"/></DLine>"
        "</DDiagram>");
    DDiagram d(nullptr);
    QVERIFY(readDiagram(&d, xml));
    const QList<DLine *> lines = linesOf(d);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0)->getHandleBegin()->getGluedTo());
    QVERIFY(!lines.at(1)->getHandleBegin()->getGluedTo());
    // Deleting the glued line removes the box's only sink.
    delete lines.at(0);
    auto *box = qobject_cast<DRectangle *>(d.getObjects().first());
    QVERIFY(box->getSinks().isEmpty());
    // The second line's Begin was never glued, so stepping and deleting it must not touch the
    // removed sink.
    lines.at(1)->step(QPoint(1, 1));
    delete lines.at(1);
}

void TestLines::copyBetweenLines()
{
    DDiagram d(nullptr);
    DRectangle *box = newBox(d, QRect(0, 0, 100, 100));
    DLine *line = lineThrough(d, {QPoint(50, 50), QPoint(200, 50), QPoint(200, 200)});
    glueEnd(line, DLine::Begin, box);
    line->setArrowType(DLine::End, DLine::Composed);
    line->setArrowFlag(DLine::End, DLine::Many);
    line->setTruncate(DLine::End, true);
    line->setName(QStringLiteral("ref"));
    // Both line and box are prepared with doPreSave before the copy, whose sink identifiers are
    // compared below.
    line->doPreSave();
    box->doPreSave();

    DLine *copy = d.getNewDLine(QPoint(0, 0));
    // doSave writes the line into another line object; the copy was made at (0,0) and takes over
    // every vertex, the name, the arrow settings and the handles.
    QVERIFY(line->doSave(copy));
    QCOMPARE(copy->getPoints(), line->getPoints());
    QCOMPARE(copy->getName(), QStringLiteral("ref"));
    QCOMPARE(copy->getArrowType(DLine::End), DLine::Composed);
    QCOMPARE(copy->getArrowFlags(DLine::End), int(DLine::Many));
    QVERIFY(copy->getTruncate(DLine::End));
    // Four handles on each: Begin, the bend, End, Text.
    QCOMPARE(copy->getHandles().size(), line->getHandles().size());
    QCOMPARE(copy->getHandleText()->getPoint(), line->getHandleText()->getPoint());
    // The copy knows its Begin's sink by identifiers, to be glued later.
    QCOMPARE(copy->getHandleBegin()->getLoadedSinkObjectOID(), box->getOID());
    QCOMPARE(copy->getHandleBegin()->getLoadedSinkOID(), line->getHandleBegin()->getGluedTo()->getOID());

    DLine *back = d.getNewDLine(QPoint(0, 0));
    // doLoad reads the copy back into a fresh line, so the End lands at (200,200).
    QVERIFY(back->doLoad(copy));
    QCOMPARE(back->getPoints(), line->getPoints());
    QCOMPARE(back->getHandleEnd()->getPoint(), QPoint(200, 200));
}

// The property sheet lists each end's type with options, truncation, and the composed-end entries
// only when they apply.
void TestLines::propertySheetOut()
{
    DDiagram d(nullptr);
    DLine *line = d.getNewDLine(QPoint(0, 0));
    QString s = line->getPropertiesText();
    QCOMPARE(entry(s, QStringLiteral("beginType")).attribute(QStringLiteral("value")), QStringLiteral("None"));
    QCOMPARE(entry(s, QStringLiteral("beginType")).elementsByTagName(QStringLiteral("option")).size(), 4);
    // Dependence is listed only for a composed end; with the Begin at None it is absent.
    QVERIFY(entry(s, QStringLiteral("endDependence")).isNull());
    QCOMPARE(entry(s, QStringLiteral("beginTruncate")).attribute(QStringLiteral("value")), QStringLiteral("0"));

    line->setArrowType(DLine::Begin, DLine::Composed);
    line->setArrowFlag(DLine::Begin, DLine::Dependence);
    line->setTruncate(DLine::End, true);
    s = line->getPropertiesText();
    // The Begin's Dependence flag shows up under endDependence, and it is a bool.
    QCOMPARE(entry(s, QStringLiteral("endDependence")).attribute(QStringLiteral("value")), QStringLiteral("1"));
    QCOMPARE(entry(s, QStringLiteral("endDependence")).attribute(QStringLiteral("type")), QStringLiteral("bool"));
    // The End is not composed, so no entry is made for its dependence.
    QVERIFY(entry(s, QStringLiteral("beginDependence")).isNull());
    QCOMPARE(entry(s, QStringLiteral("beginExistence")).attribute(QStringLiteral("value")), QStringLiteral("Mandatory"));
    QCOMPARE(entry(s, QStringLiteral("beginCardinality")).attribute(QStringLiteral("value")), QStringLiteral("One"));
    QCOMPARE(entry(s, QStringLiteral("endTruncate")).attribute(QStringLiteral("value")), QStringLiteral("1"));
    // The entries follow the shape's, in their order.
    QDomDocument doc;
    doc.setContent(s);
    QStringList tags;
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        tags << e.tagName();
    const qsizetype at = tags.indexOf(QStringLiteral("beginType"));
    // The line's entries come after the shape's own, in this fixed order.
    QCOMPARE(tags.mid(at), QStringList({"beginType", "beginExistence", "endDependence", "beginCardinality", "endType",
                                        "beginTruncate", "endTruncate"}));
    QCOMPARE(tags.first(), QStringLiteral("font"));
}

// Each row applies one entry and gives the expected flags and the Begin's truncation afterward.
void TestLines::propertySheetIn_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("beginFlags");
    QTest::addColumn<int>("endFlags");
    QTest::addColumn<bool>("beginTruncate");
    // Each row starts from Begin flags 2, End flags 0, no truncation.
    QTest::newRow("endDependence true sets the Begin's mark") << "endDependence" << "true" << 2 << 0 << false;
    QTest::newRow("endDependence 0 clears it") << "endDependence" << "0" << 0 << 0 << false;
    // beginDependence sets Dependence on the End's flags.
    QTest::newRow("beginDependence 1 marks the End") << "beginDependence" << "1" << 2 << 2 << false;
    QTest::newRow("beginTruncate 1 sets") << "beginTruncate" << "1" << 2 << 0 << true;
    QTest::newRow("beginTruncate true sets") << "beginTruncate" << "true" << 2 << 0 << true;
    // Only 1 and true turn truncation on; an unknown word leaves it off.
    QTest::newRow("beginTruncate junk keeps") << "beginTruncate" << "maybe" << 2 << 0 << false;
    // Many is 1, added to the Begin's Dependence 2, giving 3.
    QTest::newRow("beginCardinality Many") << "beginCardinality" << "Many" << 3 << 0 << false;
    // Optional is 4 on the End.
    QTest::newRow("endExistence Optional") << "endExistence" << "Optional" << 2 << 4 << false;
    QTest::newRow("endCardinality One clears") << "endCardinality" << "One" << 2 << 0 << false;
}

// Applies one entry from a clean start, then checks type names, syncing and a sheet that cannot be
// read.
void TestLines::propertySheetIn()
{
    QFETCH(QString, tag);
    QFETCH(QString, value);
    QFETCH(int, beginFlags);
    QFETCH(int, endFlags);
    QFETCH(bool, beginTruncate);
    DDiagram d(nullptr);
    DLine *line = d.getNewDLine(QPoint(0, 0));
    // Sets the starting Begin flags to 2, which every row assumes.
    line->setArrowFlag(DLine::Begin, DLine::Dependence);
    line->slotApplyProperties(sheet({{tag, value}}));
    QCOMPARE(line->getArrowFlags(DLine::Begin), beginFlags);
    QCOMPARE(line->getArrowFlags(DLine::End), endFlags);
    QCOMPARE(line->getTruncate(DLine::Begin), beginTruncate);

    // The types by name, each with a sync; an unknown name keeps the type.
    QSignalSpy sync(line, &DObject::signalSync);
    line->slotApplyProperties(sheet({{QStringLiteral("beginType"), QStringLiteral("Composed")},
                                     {QStringLiteral("endType"), QStringLiteral("Normal Solid")}}));
    QCOMPARE(line->getArrowType(DLine::Begin), DLine::Composed);
    QCOMPARE(line->getArrowType(DLine::End), DLine::NormalSolid);
    QVERIFY(sync.count() >= 2);
    // The match is case-sensitive: "composed" is not recognised and the End keeps its type.
    line->slotApplyProperties(sheet({{QStringLiteral("endType"), QStringLiteral("composed")}}));
    QCOMPARE(line->getArrowType(DLine::End), DLine::NormalSolid);

    // A text that is no sheet warns and changes nothing.
    swtest::ScriptedPrompts prompts;
    line->slotApplyProperties(QStringLiteral("<other/>"));
    QVERIFY(prompts.asked.filter(QStringLiteral("DLine")).size() == 1);
    QCOMPARE(line->getArrowType(DLine::End), DLine::NormalSolid);
}

// Creates the application and runs every private slot of TestLines in turn.
QTEST_MAIN(TestLines)
#include "tst_lines.moc"
