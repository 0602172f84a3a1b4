// The other shape kinds and the object factory: the arc's curve, hit test,
// moves and element; the ellipse's and the picture's painting; the
// picture's element and pages; the arrow sample; the draw modes, select
// and hide by class; a diagram of every kind, glued, saved and reopened.

#include "DiagramFixtures.h"
#include "DocTestKit.h"
#include "PaintRecorder.h"

#include "DArc.h"
#include "DArrowSample.h"
#include "DEllipse.h"
#include "DImage.h"
#include "DLine.h"
#include "DPropImage.h"
#include "MVCPropName.h"

#include <QComboBox>
#include <QPushButton>
#include <QDomDocument>
#include <QPainter>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace fixtures;

namespace {

// Exercises the less common shape classes and the object factory through real DDiagram instances.
// Arcs are built by dragging their End and Adjust handles, then checked for curve samples, hit
// testing, moves, truncated glued ends and the element they save. Ellipses, images and the arrow
// sample are painted into images and checked pixel by pixel; the pictures in images are also
// saved, read back, refused when malformed and chosen through the properties dialog. Draw modes 0
// to 8 drive getNewObject, and the select and hide commands by class need an editor link set on
// the diagram. The last test glues one shape of each kind together and round-trips the file.
DArc *arcThrough(DDiagram &d, const QPoint &p0, const QPoint &adjust, const QPoint &p2)
{
    DArc *arc = d.getNewDArc(p0);
    arc->moveHandleBy(arc->getHandleEnd(), p2 - p0);
    arc->moveHandleBy(arc->getHandleAdjust(), adjust - arc->getHandleAdjust()->getPoint());
    arc->computeCurve();
    return arc;
}

// Sets the geometry and returns the shape with its own type, so a factory call and its size fit in
// one expression.
template <typename Box>
Box *sized(Box *box, const QRect &r)
{
    box->setGeometry(r);
    return box;
}

// Paints one shape onto a white RGB32 image, 200 x 120 by default. Pixel positions match scene
// coordinates: an ellipse at (10, 10) touches row 10, as ellipsePainting checks.
QImage paintShape(DObject *shape, DObject::paintModeTypes mode, const QSize &size = QSize(200, 120))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    shape->doPaint(&p, mode);
    return image;
}

QColor at(const QImage &image, int x, int y) { return QColor(image.pixel(x, y)); }

// Loops over top..bottom and left..right inclusive, which covers exactly the rectangle's pixels.
// qGray weights red, green and blue as 11, 16 and 5 out of 32, so pure red (255, 0, 0) has grey 87
// and counts as dark, as does pure blue; white does not.
int darkPixels(const QImage &image, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

// A 10 x 10 picture, red on the left half and blue on the right.
QPixmap halves()
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return QPixmap::fromImage(image);
}

// Keeps getObjects order, so value(0) is the first shape of that class in the diagram; value gives
// null when there is none.
template <typename Shape>
QList<Shape *> shapesOf(DDiagram &d)
{
    QList<Shape *> out;
    for (DObject *o : d.getObjects())
        if (Shape *s = qobject_cast<Shape *>(o))
            out.append(s);
    return out;
}

// Uses the meta-object's class name, so each subclass reports its own name; this is what lets
// whole diagrams be compared kind by kind in order.
QStringList classNames(const QList<DObject *> &shapes)
{
    QStringList out;
    for (DObject *o : shapes)
        out << QLatin1String(o->metaObject()->className());
    return out;
}

QStringList selectedClasses(DDiagram &d)
{
    QList<DObject *> selected;
    for (DObject *o : d.getObjects())
        if (o->isSelected())
            selected << o;
    return classNames(selected);
}

} // namespace

class TestShapeKinds : public DiagramTest
{
    Q_OBJECT

private slots:
    void arcCurve_data();
    void arcCurve();
    void arcHitTest();
    void arcMoves();
    void arcTruncatedEnds();
    void arcElement();
    void ellipsePainting();
    void imagePlacements_data();
    void imagePlacements();
    void imageWithoutPicture();
    void imageResizeScales();
    void imageElement();
    void hostileImages_data();
    void hostileImages();
    void imagePages();
    void arrowSample();
    void factory_data();
    void factory();
    void unknownModes();
    void selectAndHideByClass();
    void drawModeSlots();
    void everyKindRoundTrip();
};

// In the symmetric row the middle index 32 lands on the Adjust point (50, 50), and indexes 16 and
// 48 mirror each other about x = 50. When all three points coincide, every sample collapses to (7,
// 9).
void TestShapeKinds::arcCurve_data()
{
    QTest::addColumn<QPoint>("p0");
    QTest::addColumn<QPoint>("adjust");
    QTest::addColumn<QPoint>("p2");
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<QList<QPoint>>("expected");
    QTest::newRow("symmetric") << QPoint(0, 0) << QPoint(50, 50) << QPoint(100, 0) << QList<int>{0, 16, 32, 48, 64}
                               << QList<QPoint>{{0, 0}, {25, 37}, {50, 50}, {75, 37}, {100, 0}};
    QTest::newRow("lopsided") << QPoint(0, 0) << QPoint(30, 40) << QPoint(200, 0) << QList<int>{16, 32, 48}
                              << QList<QPoint>{{34, 43}, {79, 57}, {134, 43}};
    QTest::newRow("all at one point") << QPoint(7, 9) << QPoint(7, 9) << QPoint(7, 9) << QList<int>{0, 1, 32, 63, 64}
                                      << QList<QPoint>{{7, 9}, {7, 9}, {7, 9}, {7, 9}, {7, 9}};
}

// Besides the sampled points, the first and last samples must equal the arc's two vertices.
// boundingRect must be the curve's box, not the vertices' box: in the symmetric row the vertices
// are flat, but the box reaches y = 50.
void TestShapeKinds::arcCurve()
{
    QFETCH(QPoint, p0);
    QFETCH(QPoint, adjust);
    QFETCH(QPoint, p2);
    QFETCH(QList<int>, indexes);
    QFETCH(QList<QPoint>, expected);
    DDiagram d(nullptr);
    DArc *arc = arcThrough(d, p0, adjust, p2);
    const QPolygon curve = arc->getCurve();
    QCOMPARE(curve.size(), DArc::curvePoints);
    QCOMPARE(curve.first(), arc->getPoints().at(0));
    QCOMPARE(curve.last(), arc->getPoints().at(1));
    for (int i = 0; i < indexes.size(); ++i)
        QCOMPARE(curve.at(indexes.at(i)), expected.at(i));
    QCOMPARE(arc->boundingRect(), QRectF(curve.boundingRect()));
}

void TestShapeKinds::arcHitTest()
{
    DDiagram d(nullptr);
    DArc *fresh = d.getNewDArc(QPoint(0, 0));
    // A new arc's Adjust grip starts at (10, 10) even though both of its ends are at (0, 0).
    QCOMPARE(fresh->getHandleAdjust()->getPoint(), QPoint(10, 10));
    QVERIFY(!fresh->objectUnderPoint(QPoint(5, 5))); // no curve computed yet
    // computeCurve also returns the curve. With both ends at (0, 0), the middle sample is the grip
    // (10, 10) and index 16 is (7, 7).
    const QPolygon curve = fresh->computeCurve();
    QCOMPARE(curve.at(32), QPoint(10, 10));
    QCOMPARE(curve.at(16), QPoint(7, 7));

    DArc *arc = arcThrough(d, QPoint(0, 0), QPoint(50, 50), QPoint(100, 0));
    QVERIFY(arc->objectUnderPoint(QPoint(25, 37)));
    QVERIFY(arc->objectUnderPoint(QPoint(75, 37)));
    // Only points inside a segment's bounding box count: 3 above the flat
    // top of the curve is off it.
    QVERIFY(!arc->objectUnderPoint(QPoint(50, 47)));
    // (50, 10) lies under the hump, far from every segment.
    QVERIFY(!arc->objectUnderPoint(QPoint(50, 10)));
    QVERIFY(!arc->objectUnderPoint(QPoint(150, 0)));

    DArc *dot = arcThrough(d, QPoint(7, 9), QPoint(7, 9), QPoint(7, 9));
    QVERIFY(!dot->objectUnderPoint(QPoint(7, 9)));
}

void TestShapeKinds::arcMoves()
{
    DDiagram d(nullptr);
    DArc *arc = arcThrough(d, QPoint(0, 0), QPoint(50, 50), QPoint(100, 0));
    QStringList names;
    for (DHandle *h : arc->getHandles())
        names << h->getName();
    // A freshly built arc lists its handles as Begin, End, Text, Adjust; after being read from a
    // file, arcElement expects Adjust before Text.
    QCOMPARE(names, QStringList({"Begin", "End", "Text", "Adjust"}));

    // moveBy shifts both vertices, the grip and the curve together: the grip (50, 50) becomes (60,
    // 70), and so does the curve's middle sample.
    arc->moveBy(QPoint(10, 20));
    QCOMPARE(arc->getPoints(), QPolygon({QPoint(10, 20), QPoint(110, 20)}));
    QCOMPARE(arc->getHandleAdjust()->getPoint(), QPoint(60, 70));
    QCOMPARE(arc->getCurve().at(32), QPoint(60, 70));
    // The text sits by percent of the curve's box.
    const QRectF box = arc->boundingRect();
    QCOMPARE(arc->getHandleText()->getPoint(),
             QPoint(int(float(box.x()) + 0.45f * float(box.width())), int(float(box.y()) + 0.5f * float(box.height()))));

    // Dragging the Adjust grip moves no vertex; dragging the End moves it.
    arc->handleStep(arc->getHandleAdjust(), QPoint(0, 10));
    QCOMPARE(arc->getHandleAdjust()->getPoint(), QPoint(60, 80));
    QCOMPARE(arc->getPoints(), QPolygon({QPoint(10, 20), QPoint(110, 20)}));
    arc->handleStep(arc->getHandleEnd(), QPoint(5, 0));
    QCOMPARE(arc->getPoints().at(1), QPoint(115, 20));
    QCOMPARE(arc->getHandleEnd()->getPoint(), QPoint(115, 20));

    // A drag of the whole arc: an end glued to a selected box stays with
    // the box, one glued to a box outside the drag comes off.
    DRectangle *held = sized(d.getNewDRectangle(QPoint(), DRectangle::Plain), QRect(0, 0, 30, 40));
    DRectangle *left = sized(d.getNewDRectangle(QPoint(), DRectangle::Plain), QRect(100, 0, 30, 40));
    held->glue(arc->getHandleBegin());
    left->glue(arc->getHandleEnd());
    QVERIFY(arc->getHandleBegin()->getGluedTo() && arc->getHandleEnd()->getGluedTo());
    QGraphicsScene scene;
    scene.addItem(held);
    scene.addItem(arc);
    held->setSelected(true);
    arc->step(QPoint(1, 1));
    QVERIFY(arc->getHandleBegin()->getGluedTo());
    QCOMPARE(arc->getPoints().at(0), QPoint(10, 20));
    QVERIFY(!arc->getHandleEnd()->getGluedTo());
    // The End (115, 20) moves by the step to (116, 21) and comes unglued, while the Begin stays at
    // (10, 20) with the selected box; the grip also moves, from (60, 80) to (61, 81).
    QCOMPARE(arc->getPoints().at(1), QPoint(116, 21));
    QCOMPARE(arc->getHandleAdjust()->getPoint(), QPoint(61, 81));
    // QGraphicsScene deletes the items still in it when it is destroyed, and this scene is
    // destroyed before the diagram, so the shapes are taken out first.
    scene.removeItem(held);
    scene.removeItem(arc);
}

void TestShapeKinds::arcTruncatedEnds()
{
    DDiagram d(nullptr);
    DRectangle *a = sized(d.getNewDRectangle(QPoint(), DRectangle::Plain), QRect(0, 0, 100, 100));
    DRectangle *b = sized(d.getNewDRectangle(QPoint(), DRectangle::Plain), QRect(300, 0, 100, 100));
    DArc *arc = arcThrough(d, QPoint(50, 50), QPoint(200, 200), QPoint(350, 50));
    a->glue(arc->getHandleBegin());
    b->glue(arc->getHandleEnd());
    arc->setTruncate(DLine::Begin, true);
    arc->setTruncate(DLine::End, true);
    arc->setArrowType(DLine::Begin, DLine::Composed);
    arc->setArrowType(DLine::End, DLine::Normal);
    PaintRecorder device;
    {
        QPainter p(&device);
        arc->doPaint(&p, DObject::PaintScreen);
    }
    // value(0) gives an empty polygon if nothing was drawn, so the size check then fails instead
    // of reading past the list.
    const QPolygonF curve = device.polylines().value(0);
    QCOMPARE(curve.size(), DArc::curvePoints);
    // Each end starts on its box's border, on the side toward the grip.
    QCOMPARE(curve.first().toPoint().y(), 100);
    QVERIFY(curve.first().x() > 50 && curve.first().x() <= 100);
    QCOMPARE(curve.last().toPoint().y(), 100);
    QVERIFY(curve.last().x() >= 300 && curve.last().x() < 350);
    // The composed Begin draws no stroke toward the grip; the End's head
    // points at the cut end.
    QCOMPARE(device.filled().size(), 1);
    // The only filled polygon is the End's head, and it starts at the curve's cut end.
    QCOMPARE(device.filled().at(0).points.first(), curve.last());
    for (const QLineF &l : device.lines)
        QVERIFY2(l.length() < 40, "a composed arc end drew a stroke of its own");

    // While dragged, nothing is cut.
    device.clear();
    {
        QPainter p(&device);
        arc->doPaint(&p, DObject::PaintMoving);
    }
    // The Begin is back at its vertex (50, 50), inside box a.
    QCOMPARE(device.polylines().value(0).first().toPoint(), QPoint(50, 50));
}

void TestShapeKinds::arcElement()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("arc.cm"));
    {
        DDiagram d(nullptr);
        DRectangle *box = sized(d.getNewDRectangle(QPoint(), DRectangle::Plain), QRect(0, 0, 40, 40));
        DArc *arc = arcThrough(d, QPoint(20, 20), QPoint(90, 120), QPoint(200, 10));
        box->glue(arc->getHandleBegin());
        arc->setArrowType(DLine::End, DLine::Composed);
        arc->setArrowFlag(DLine::End, DLine::enumArrowFlags(DLine::Many | DLine::Dependence));
        arc->setTruncate(DLine::End, true);
        arc->getHandleText()->step(QPoint(7, 3));
        QVERIFY(d.doDataWrite(file));
    }
    QDomDocument doc;
    QVERIFY(doc.setContent(readAll(file)));
    // The saved arc holds exactly two point elements, the vertices. The curve is rebuilt on
    // reading, as the curve size check after reading shows.
    const QDomElement e = doc.documentElement().firstChildElement(QStringLiteral("DArc"));
    QCOMPARE(e.elementsByTagName(QStringLiteral("point")).size(), 2);
    const QDomElement adjust = e.firstChildElement(QStringLiteral("AdjustHandle"));
    QCOMPARE(adjust.attribute(QStringLiteral("x")), QStringLiteral("90"));
    QCOMPARE(adjust.attribute(QStringLiteral("y")), QStringLiteral("120"));

    DDiagram d(nullptr);
    QVERIFY(d.doDataRead(file));
    DArc *arc = shapesOf<DArc>(d).value(0);
    QVERIFY(arc);
    QCOMPARE(arc->getHandleAdjust()->getPoint(), QPoint(90, 120));
    QCOMPARE(arc->getArrowFlags(DLine::End), int(DLine::Many | DLine::Dependence));
    QVERIFY(arc->getTruncate(DLine::End));
    QVERIFY(arc->getHandleBegin()->getGluedTo());
    QCOMPARE(arc->getCurve().size(), DArc::curvePoints);
    QStringList names;
    for (DHandle *h : arc->getHandles())
        names << h->getName();
    // After reading, Adjust comes before Text, unlike the order in a freshly built arc.
    QCOMPARE(names, QStringList({"Begin", "End", "Adjust", "Text"}));
    SWTEST_ROUND_TRIP(&d, [] { return new DDiagram(nullptr); });

    // Without grips the Adjust sits at (0, 0) and the text at 50 % / 50 %;
    // a single point is doubled, and no point at all drops the arc.
    DDiagram bare(nullptr);
    QVERIFY(readDiagram(&bare, QStringLiteral("<DDiagram Version=\"2.3\"><DArc OID=\"1\"><point x=\"10\" y=\"10\"/>"
                                              "<point x=\"60\" y=\"10\"/></DArc><DArc OID=\"2\"><point x=\"5\" "
                                              "y=\"6\"/></DArc><DArc OID=\"3\"/></DDiagram>")));
    const QList<DArc *> arcs = shapesOf<DArc>(bare);
    QCOMPARE(arcs.size(), 2);
    QCOMPARE(arcs.at(0)->getHandleAdjust()->getPoint(), QPoint(0, 0));
    QCOMPARE(arcs.at(0)->getHandleText()->getPercentX(), 0.5f);
    QCOMPARE(arcs.at(1)->getPoints(), QPolygon({QPoint(5, 6), QPoint(5, 6)}));
    QCOMPARE(arcs.at(1)->getCurve().size(), DArc::curvePoints);
}

void TestShapeKinds::ellipsePainting()
{
    DDiagram d(nullptr);
    DEllipse *ellipse = d.getNewDEllipse(QPoint(10, 10));
    ellipse->setPen(QPen(Qt::black, 1));
    ellipse->setBrush(QBrush(Qt::red));
    ellipse->setPenFont(QPen(Qt::black));
    ellipse->setComment(QStringLiteral("WWW"));
    ellipse->setTextField(DObject::TextFieldDescription);
    ellipse->setTextFlag(0x100);
    ellipse->setAlign(Qt::AlignCenter);
    QCOMPARE(darkPixels(paintShape(ellipse, DObject::PaintScreen), QRect(0, 0, 200, 120)), 0); // no size yet

    ellipse->setGeometry(QRect(10, 10, 100, 60));
    const QImage screen = paintShape(ellipse, DObject::PaintScreen);
    QCOMPARE(at(screen, 20, 40), QColor(Qt::red)); // inside, away from the text
    QCOMPARE(at(screen, 12, 12), QColor(Qt::white)); // the box's corner is outside the ellipse
    QCOMPARE(at(screen, 60, 10), QColor(Qt::black)); // the ellipse touches the box's top
    QVERIFY(darkPixels(screen, QRect(40, 30, 40, 20)) > 0);

    // Changing the box type to Rounded leaves an ellipse's painting identical.
    ellipse->setType(DRectangle::Rounded);
    QCOMPARE(paintShape(ellipse, DObject::PaintScreen), screen);

    // While dragged the outline is grey and the text still drawn.
    const QImage moving = paintShape(ellipse, DObject::PaintMoving);
    QCOMPARE(at(moving, 20, 40), QColor(Qt::white));
    // No fill is drawn while dragging, so dark pixels in the middle can only be the text.
    QVERIFY(darkPixels(moving, QRect(40, 30, 40, 20)) > 0);

    // A zero height draws nothing, but a height of 1 still draws.
    ellipse->setGeometry(QRect(10, 10, 100, 0));
    QCOMPARE(darkPixels(paintShape(ellipse, DObject::PaintScreen), QRect(0, 0, 200, 120)), 0);
    ellipse->setGeometry(QRect(10, 10, 100, 1));
    QVERIFY(darkPixels(paintShape(ellipse, DObject::PaintScreen), QRect(0, 0, 200, 120)) > 0);

    // A line end near a corner, outside the ellipse itself, still glues.
    ellipse->setGeometry(QRect(10, 10, 100, 60));
    DLine *line = d.getNewDLine(QPoint(12, 12));
    ellipse->glue(line->getHandleBegin());
    // (12, 12) lies outside the ellipse, where the corner pixel stayed white above, yet the line's
    // Begin still sinks into the ellipse.
    QCOMPARE(line->getHandleBegin()->getSinkObject(), ellipse);
    QVERIFY(!ellipse->getIcon().isNull());
}

void TestShapeKinds::imagePlacements_data()
{
    QTest::addColumn<int>("placement");
    QTest::addColumn<QList<QPoint>>("red");
    QTest::addColumn<QList<QPoint>>("blue");
    QTest::addColumn<QList<QPoint>>("neither");
    // The box is (20, 10) 40 x 20; the picture 10 x 10, red | blue.
    QTest::newRow("Normal") << 0 << QList<QPoint>{{22, 12}} << QList<QPoint>{{27, 12}}
                            << QList<QPoint>{{35, 15}, {22, 25}};
    // Tiled repeats the picture every 10 pixels: (32, 12) and (52, 25) fall on a red left half,
    // and (57, 25) falls on a blue right half.
    QTest::newRow("Tiled") << 1 << QList<QPoint>{{22, 12}, {32, 12}, {52, 25}} << QList<QPoint>{{27, 12}, {57, 25}}
                           << QList<QPoint>{};
    // Scaled stretches the picture to 40 x 20, so x 20 to 39 is red and x 40 to 59 is blue.
    QTest::newRow("Scaled") << 2 << QList<QPoint>{{25, 15}, {35, 28}} << QList<QPoint>{{45, 15}, {55, 28}}
                            << QList<QPoint>{};
    // An unknown placement, 7, draws no picture at all.
    QTest::newRow("unknown") << 7 << QList<QPoint>{} << QList<QPoint>{} << QList<QPoint>{{22, 12}, {45, 15}};
}

void TestShapeKinds::imagePlacements()
{
    QFETCH(int, placement);
    QFETCH(QList<QPoint>, red);
    QFETCH(QList<QPoint>, blue);
    QFETCH(QList<QPoint>, neither);
    DDiagram d(nullptr);
    DImage *image = d.getNewDImage(QPoint(20, 10));
    // A new image starts with placement 2, Scaled.
    QCOMPARE(image->getPlacementType(), 2);
    image->setGeometry(QRect(20, 10, 40, 20));
    // With no pen and no brush, every coloured pixel comes from the picture.
    image->setPen(QPen(Qt::NoPen));
    image->setBrush(QBrush(Qt::NoBrush));
    image->setImage(halves());
    image->setPlacementType(placement);
    const QImage screen = paintShape(image, DObject::PaintScreen);
    for (const QPoint &p : red)
        QCOMPARE(at(screen, p.x(), p.y()), QColor(Qt::red));
    for (const QPoint &p : blue)
        QCOMPARE(at(screen, p.x(), p.y()), QColor(Qt::blue));
    for (const QPoint &p : neither)
        QCOMPARE(at(screen, p.x(), p.y()), QColor(Qt::white));
    // While dragged, no picture.
    const QImage moving = paintShape(image, DObject::PaintMoving);
    QCOMPARE(darkPixels(moving, QRect(21, 11, 38, 18)), 0);
}

void TestShapeKinds::imageWithoutPicture()
{
    DDiagram d(nullptr);
    DImage *image = d.getNewDImage(QPoint(0, 0));
    image->setGeometry(QRect(20, 10, 40, 20));
    image->setPen(QPen(Qt::NoPen));
    image->setImage(QPixmap());
    for (DObject::paintModeTypes mode : {DObject::PaintScreen, DObject::PaintMoving}) {
        const QImage screen = paintShape(image, mode);
        // Marks 3 pixels long at each corner, toward the inside; nothing
        // between them.
        for (const QRect &corner : {QRect(20, 10, 4, 4), QRect(57, 10, 4, 4), QRect(20, 27, 4, 4), QRect(57, 27, 4, 4)})
            QVERIFY2(darkPixels(screen, corner) >= 4, "a corner without its mark");
        QCOMPARE(darkPixels(screen, QRect(25, 10, 30, 20)), 0);
        // Nothing is drawn above the box's top row at y = 10.
        QCOMPARE(darkPixels(screen, QRect(0, 0, 200, 9)), 0);
    }
}

void TestShapeKinds::imageResizeScales()
{
    DDiagram d(nullptr);
    DImage *image = d.getNewDImage(QPoint(0, 0));
    QVERIFY(!image->getImage().isNull()); // the default picture
    QVERIFY(image->getScaledImage().isNull()); // no size yet
    image->setImage(halves());
    // Dragging the bottom-right grip by (30, 12) from a size-less box at (0, 0) gives a 30 x 12
    // copy; a further (10, 40) gives 40 x 52.
    image->handleStep(image->getHandleBottomRight(), QPoint(30, 12));
    QCOMPARE(image->getScaledImage().size(), QSize(30, 12));
    image->handleStep(image->getHandleBottomRight(), QPoint(10, 40));
    QCOMPARE(image->getScaledImage().size(), QSize(40, 52));
    // setGeometry also rescales the copy, here down to 8 x 9.
    image->setGeometry(QRect(0, 0, 8, 9));
    QCOMPARE(image->getScaledImage().size(), QSize(8, 9));
    // A box too large to hold a stretched copy shows none (and paints).
    image->setGeometry(QRect(0, 0, 100000, 100000));
    QVERIFY(image->getScaledImage().isNull());
    paintShape(image, DObject::PaintScreen);
}

void TestShapeKinds::imageElement()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("image.cm"));
    const QImage original = halves().toImage();
    {
        DDiagram d(nullptr);
        DImage *image = sized(d.getNewDImage(QPoint()), QRect(5, 5, 40, 20));
        image->setImage(halves());
        image->setPlacementType(1);
        DImage *empty = sized(d.getNewDImage(QPoint()), QRect(100, 5, 40, 20));
        empty->setImage(QPixmap());
        QVERIFY(d.doDataWrite(file));
    }
    QDomDocument doc;
    QVERIFY(doc.setContent(readAll(file)));
    const QDomElement first = doc.documentElement().firstChildElement(QStringLiteral("DImage"));
    // The placement is saved by name, so 1 is written as "Tiled".
    QCOMPARE(first.attribute(QStringLiteral("ImagePlacement")), QStringLiteral("Tiled"));
    QVERIFY(first.attribute(QStringLiteral("ImageSize")).toInt() > 0);
    const QDomElement second = first.nextSiblingElement(QStringLiteral("DImage"));
    // A missing picture is still written, with ImageSize 0 and an empty Image attribute, and it
    // reads back as a null pixmap.
    QCOMPARE(second.attribute(QStringLiteral("ImageSize")), QStringLiteral("0"));
    QVERIFY(second.hasAttribute(QStringLiteral("Image")));
    QVERIFY(second.attribute(QStringLiteral("Image")).isEmpty());

    DDiagram d(nullptr);
    QVERIFY(d.doDataRead(file));
    const QList<DImage *> images = shapesOf<DImage>(d);
    QCOMPARE(images.size(), 2);
    QCOMPARE(images.at(0)->getPlacementType(), 1);
    // The picture read back is compared in the original's pixel format, so only the pixels count.
    QCOMPARE(images.at(0)->getImage().toImage().convertToFormat(original.format()), original);
    QVERIFY(images.at(1)->getImage().isNull());
    SWTEST_ROUND_TRIP(&d, [] { return new DDiagram(nullptr); });

    // A placement is read only by its exact name.
    const QString element = QStringLiteral("<DDiagram Version=\"2.3\"><DImage OID=\"1\" x=\"0\" y=\"0\" width=\"9\" "
                                           "height=\"9\" ImagePlacement=\"%1\"/></DDiagram>");
    // A name read from a file that is not matched exactly gives 0, Normal, unlike a new image,
    // which starts at 2.
    for (const auto &[name, placement] : QList<QPair<QString, int>>{{"tiled", 0}, {"Scaled", 2}, {"Tiled", 1}, {"x", 0}}) {
        DDiagram e(nullptr);
        QVERIFY(readDiagram(&e, element.arg(name)));
        QCOMPARE(shapesOf<DImage>(e).value(0)->getPlacementType(), placement);
        // No picture stored: the default picture stays.
        QVERIFY(!shapesOf<DImage>(e).value(0)->getImage().isNull());
    }
    // The sheet shows the placement as a list entry whose value is the name and which has three
    // options.
    QDomDocument props;
    props.setContent(images.at(0)->getPropertiesText());
    const QDomElement entry = props.documentElement().firstChildElement(QStringLiteral("placementType"));
    QCOMPARE(entry.attribute(QStringLiteral("value")), QStringLiteral("Tiled"));
    QCOMPARE(entry.elementsByTagName(QStringLiteral("option")).size(), 3);
}

void TestShapeKinds::hostileImages_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("data");
    QTest::newRow("a size beyond the cap") << QStringLiteral("99999999999") << QStringLiteral("789c0300000000001");
    QTest::newRow("a size the text cannot hold") << QStringLiteral("50000000") << QStringLiteral("789c03000000000001");
    QTest::newRow("data that does not decompress") << QStringLiteral("100") << QStringLiteral("00112233445566778899");
    QTest::newRow("not hexadecimal") << QStringLiteral("100") << QStringLiteral("zz");
    // An empty data column makes the test build the data itself.
    QTest::newRow("no PNG inside") << QStringLiteral("5") << QString(); // filled in below
}

void TestShapeKinds::hostileImages()
{
    QFETCH(QString, size);
    QFETCH(QString, data);
    DDiagram d(nullptr);
    // Encodes the text "hello" with the model's own encoder, so the data decodes but holds no PNG;
    // the size written to n is not used, and the row's ImageSize of 5 goes into the element.
    if (data.isEmpty()) {
        unsigned long n = 0;
        data = MVCModel::getEncoded(QStringLiteral("hello"), &n);
    }
    // Each refusal must log at least one warning; counting before and after leaves earlier
    // warnings out.
    const unsigned before = warnings();
    QVERIFY(readDiagram(&d, QStringLiteral("<DDiagram Version=\"2.3\"><DImage OID=\"1\" x=\"0\" y=\"0\" width=\"50\" "
                                           "height=\"50\" ImageSize=\"%1\" Image=\"%2\"/></DDiagram>")
                                .arg(size, data)));
    DImage *image = shapesOf<DImage>(d).value(0);
    QVERIFY(image);
    QVERIFY(image->getImage().isNull());
    QVERIFY(warnings() > before);
    // Drawn with its corner marks.
    image->setPen(QPen(Qt::NoPen));
    QVERIFY(darkPixels(paintShape(image, DObject::PaintScreen), QRect(0, 0, 3, 3)) > 0);
}

void TestShapeKinds::imagePages()
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("pic.png"));
    QVERIFY(halves().save(png, "PNG"));
    const QString junk = dir.filePath(QStringLiteral("junk.png"));
    QVERIFY(writeText(junk, "not a picture"));

    DDiagram d(nullptr);
    DImage *image = d.getNewDImage(QPoint());
    const QImage before = image->getImage().toImage();
    DPropImage dialog(image, nullptr);
    QStringList tabs;
    for (int i = 0; i < dialog.getTabs()->count(); ++i)
        tabs << dialog.getTabs()->tabText(i);
    QCOMPARE(tabs, QStringList({"Name", "Image", "Fill", "Line", "Font", "Text"}));
    DPropImageSelect *page = dialog.getImagePage();
    QCOMPARE(page->getPlacementCombo()->currentText(), QStringLiteral("Scaled"));

    swtest::ScriptedPrompts prompts;
    // The three clicks take these answers in order.
    prompts.queueFileName(QString()); // cancelled
    prompts.queueFileName(junk);      // does not load
    prompts.queueFileName(png);
    page->getImageButton()->click();
    page->getImageButton()->click();
    // After the cancelled and the failed choices, the shape still has its default picture.
    QCOMPARE(image->getImage().toImage(), before);
    page->getImageButton()->click();
    // The chosen picture reaches the shape only on apply (a cancel keeps it).
    QCOMPARE(image->getImage().toImage(), before);
    QCOMPARE(image->getPlacementType(), 2);
    // Index 0 of the combo is Normal, placement 0, as the check after apply shows.
    page->getPlacementCombo()->setCurrentIndex(0);
    dialog.getNamePage()->setName(QStringLiteral("logo"));
    dialog.slotApply();
    QCOMPARE(image->getImage().toImage().convertToFormat(QImage::Format_RGB32), halves().toImage());
    QCOMPARE(image->getPlacementType(), 0);
    QCOMPARE(image->getName(), QStringLiteral("logo"));
    // With a null parent the dialog has no owner, so the test deletes it.
    QWidget *widget = image->getPropertiesWidget(nullptr);
    QVERIFY(qobject_cast<DPropImage *>(widget));
    delete widget;
}

void TestShapeKinds::arrowSample()
{
    DArrowSample sample(QPen(Qt::black), nullptr);
    QCOMPARE(sample.minimumSize(), QSize(40, 40));
    sample.resize(120, 40);
    sample.setArrowType(DLine::enumEOL(5), DLine::Normal); // no such end
    QCOMPARE(sample.getArrowType(DLine::Begin), DLine::None);
    // Renders onto grey, so white pixels can only come from the sample's own painting.
    auto render = [&sample] {
        QImage image(sample.size(), QImage::Format_RGB32);
        image.fill(Qt::gray);
        sample.render(&image);
        return image;
    };
    QImage plain = render();
    // The default sample is a black line through (60, 20), with nothing dark left of x = 20 or
    // above y = 15 across the middle.
    QCOMPARE(at(plain, 5, 5), QColor(Qt::white));
    QCOMPARE(at(plain, 60, 20), QColor(Qt::black));
    QCOMPARE(darkPixels(plain, QRect(0, 0, 20, 40)), 0);
    QCOMPARE(darkPixels(plain, QRect(20, 0, 60, 15)), 0);

    // Composed Begin, Many with dependence: the toes spread toward the
    // whole height at x = 20, the triangle sits behind them.
    sample.setArrowType(DLine::Begin, DLine::Composed);
    sample.setArrowFlags(DLine::Begin, DLine::Many | DLine::Dependence);
    sample.setArrowType(DLine::End, DLine::NormalSolid);
    const QImage symbols = render();
    QVERIFY(darkPixels(symbols, QRect(20, 8, 25, 8)) > 0);  // the triangle's upper side
    QVERIFY(darkPixels(symbols, QRect(88, 16, 12, 8)) > 10); // the filled head at the End
    QCOMPARE(darkPixels(symbols, QRect(0, 0, 19, 40)), 0);
}

void TestShapeKinds::factory_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("boxType");
    // Mode 0, the arrow mode, still makes a DText, as mode 1 does. Modes 4 and 5 both make a
    // DRectangle, told apart by type 0 or 1, and -1 marks kinds that are not rectangles.
    QTest::newRow("arrow") << 0 << "DText" << 0;
    QTest::newRow("text") << 1 << "DText" << 0;
    QTest::newRow("title") << 2 << "DTitle" << 0;
    QTest::newRow("line") << 3 << "DLine" << -1;
    QTest::newRow("rectangle") << 4 << "DRectangle" << 0;
    QTest::newRow("rounded rectangle") << 5 << "DRectangle" << 1;
    QTest::newRow("ellipse") << 6 << "DEllipse" << 0;
    QTest::newRow("image") << 7 << "DImage" << 0;
    QTest::newRow("arc") << 8 << "DArc" << -1;
}

void TestShapeKinds::factory()
{
    QFETCH(int, mode);
    QFETCH(QString, className);
    QFETCH(int, boxType);
    SceneLink link; // outlives the diagram
    DDiagram d(nullptr);
    // The link gives the diagram its scene; each new shape must land in link.graphicsScene.
    d.setEditorLink(&link);
    d.setDrawMode(mode);
    QSignalSpy sheets(&d, &DDiagram::signalObjectProperties);
    DObject *shape = d.getNewObject(QPoint(30, 40));
    QVERIFY(shape);
    QCOMPARE(QLatin1String(shape->metaObject()->className()), className);
    SWTEST_CLASS_NAMES({shape});
    QCOMPARE(shape->scene(), &link.graphicsScene);
    QVERIFY(!shape->isSelected());
    QCOMPARE(shape->boundingRect().topLeft().toPoint(), QPoint(30, 40));
    if (auto *box = qobject_cast<DRectangle *>(shape))
        QCOMPARE(int(box->getType()), boxType);
    // Creating a shape emits its sheet once, with the shape as the second argument.
    QCOMPARE(sheets.count(), 1);
    QCOMPARE(sheets.at(0).at(1).value<QObject *>(), shape);
    QDomDocument doc;
    QVERIFY(doc.setContent(sheets.at(0).at(0).toString()));
    QCOMPARE(doc.documentElement().tagName(), QStringLiteral("properties"));
    QVERIFY(!shape->getIcon().isNull());
    // Deleted while in the scene, as a key deletes its line: the shape
    // leaves the scene while it is still whole.
    link.graphicsScene.items(QRectF(0, 0, 400, 400)); // the scene indexes its items
    delete shape;
    QVERIFY(link.graphicsScene.items().isEmpty());
    QVERIFY(d.getObjects().isEmpty());
    d.setEditorLink(nullptr);
}

// Modes outside 0 to 8 are stored as given, but getNewObject returns null, emits no sheet and adds
// nothing.
void TestShapeKinds::unknownModes()
{
    DDiagram d(nullptr);
    QSignalSpy sheets(&d, &DDiagram::signalObjectProperties);
    for (int mode : {9, -1, 1000}) {
        d.setDrawMode(mode);
        QCOMPARE(d.getDrawMode(), mode);
        QVERIFY(!d.getNewObject(QPoint(1, 1)));
    }
    QCOMPARE(sheets.count(), 0);
    QVERIFY(d.getObjects().isEmpty());
}

void TestShapeKinds::selectAndHideByClass()
{
    SceneLink link; // outlives the diagram
    DDiagram d(nullptr);
    // Without an editor nothing happens, and nothing breaks.
    d.getNewDRectangle(QPoint(), DRectangle::Plain);
    d.doSelectRectangles();
    d.doHideRectangles(true);
    QVERIFY(selectedClasses(d).isEmpty());
    QVERIFY(!d.getObjects().first()->hidden());

    d.setEditorLink(&link);
    d.getNewDEllipse(QPoint());
    d.getNewDImage(QPoint());
    d.getNewDText(QPoint());
    d.getNewDTitle(QPoint());
    d.getNewDLine(QPoint());
    d.getNewDArc(QPoint());
    d.doSelectRectangles();
    QCOMPARE(selectedClasses(d), QStringList({"DRectangle"}));
    QCOMPARE(link.selected, 1);
    // The selection is extended, not replaced; a selected shape counts once.
    d.doSelectLines();
    d.doSelectLines();
    QCOMPARE(selectedClasses(d), QStringList({"DRectangle", "DLine"}));
    QCOMPARE(link.selected, 2);
    // Selecting by inherits "DRectangle" adds the ellipse, image, text and title, but not the arc.
    d.doSelectByInherits(QStringLiteral("DRectangle"));
    QCOMPARE(selectedClasses(d), QStringList({"DRectangle", "DEllipse", "DImage", "DText", "DTitle", "DLine"}));
    d.doSelectByInherits(QStringLiteral("DLine"));
    // The arc inherits DLine, so selecting by DLine adds it, and all 7 shapes are then selected.
    QCOMPARE(link.selected, 7);

    d.doHideImages(true);
    d.doHideByInherits(QStringLiteral("DLine"), true);
    QStringList hidden;
    for (DObject *o : d.getObjects())
        if (o->hidden())
            hidden << QLatin1String(o->metaObject()->className());
    QCOMPARE(hidden, QStringList({"DImage", "DLine", "DArc"}));
    // Showing arcs again leaves the plain line hidden, although both were hidden by inherits
    // "DLine".
    d.doHideArcs(false);
    QVERIFY(!shapesOf<DArc>(d).first()->hidden());
    QVERIFY(shapesOf<DLine>(d).first()->hidden());

    // A drawing mode clears the selection; the arrow mode keeps it.
    d.setDrawMode(DDiagram::DrawArrow);
    QCOMPARE(selectedClasses(d).size(), 7);
    d.setDrawMode(DDiagram::DrawLine);
    QVERIFY(selectedClasses(d).isEmpty());
    QCOMPARE(link.selected, 0);
    d.setEditorLink(nullptr);
}

void TestShapeKinds::drawModeSlots()
{
    // Each slot, the mode it must set, and the one class it must leave shown.
    struct Slot {
        void (DDiagram::*slot)();
        int mode;
        const char *shown;
    };
    const QList<Slot> modeSlots{{&DDiagram::slotSetDrawModeText, 1, "DText"},
                            {&DDiagram::slotSetDrawModeTitle, 2, "DTitle"},
                            {&DDiagram::slotSetDrawModeLine, 3, "DLine"},
                            {&DDiagram::slotSetDrawModeRectangle, 4, "DRectangle"},
                            {&DDiagram::slotSetDrawModeRectangleRound, 5, "DRectangle"},
                            {&DDiagram::slotSetDrawModeEllipse, 6, "DEllipse"},
                            {&DDiagram::slotSetDrawModeImage, 7, "DImage"},
                            {&DDiagram::slotSetDrawModeArc, 8, "DArc"}};
    SceneLink link; // outlives the diagram
    DDiagram d(nullptr);
    d.setEditorLink(&link);
    // One shape for each mode from 1 to 8, so every class is present and rectangles appear twice.
    for (int m = 1; m <= 8; ++m) {
        d.setDrawMode(m);
        d.getNewObject(QPoint());
    }
    QSignalSpy arrow(&d, &DDiagram::signalSetArrawMode);
    for (const Slot &s : modeSlots) {
        // Everything is hidden before each slot runs, so whatever is shown afterwards was shown by
        // that slot.
        for (DObject *o : d.getObjects())
            o->hide(true);
        (d.*s.slot)();
        QCOMPARE(d.getDrawMode(), s.mode);
        QStringList shown;
        for (DObject *o : d.getObjects())
            if (!o->hidden())
                shown << QLatin1String(o->metaObject()->className());
        shown.removeDuplicates(); // two rectangles, plain and rounded
        QCOMPARE(shown, QStringList({QLatin1String(s.shown)}));
    }
    // None of the eight shape slots emits signalSetArrawMode; slotSetDrawModeArrow emits it on
    // every call, even when the mode is already 0.
    QCOMPARE(arrow.count(), 0);
    d.slotSetDrawModeArrow();
    d.slotSetDrawModeArrow();
    QCOMPARE(d.getDrawMode(), 0);
    QCOMPARE(arrow.count(), 2);
    // The main window connects these by their signatures.
    for (const char *signature : {"slotSetDrawModeLine()", "slotSetDrawModeArc()", "slotSetDrawModeEllipse()",
                                  "slotSetDrawModeImage()"})
        QVERIFY2(d.metaObject()->indexOfSlot(signature) >= 0, signature);
    QVERIFY(d.metaObject()->indexOfSignal("signalSetArrawMode()") >= 0);
    d.setEditorLink(nullptr);
}

void TestShapeKinds::everyKindRoundTrip()
{
    DDiagram d(nullptr);
    fill(&d);
    // fill() puts a rectangle first, the one named "orders", as the check after reading shows.
    DRectangle *orders = qobject_cast<DRectangle *>(d.getObjects().first());
    DEllipse *ellipse = sized(d.getNewDEllipse(QPoint()), QRect(300, 200, 80, 50));
    ellipse->setComment(QStringLiteral("state"));
    DImage *image = sized(d.getNewDImage(QPoint()), QRect(500, 100, 60, 60));
    image->setImage(halves());
    image->setPlacementType(0);
    DLine *line = d.getNewDLine(QPoint(60, 45));
    // The End moves from (60, 45) to (340, 225), inside the ellipse's box from (300, 200) to (380,
    // 250), where it is glued.
    line->moveHandleBy(line->getHandleEnd(), QPoint(280, 180));
    orders->glue(line->getHandleBegin());
    ellipse->glue(line->getHandleEnd());
    line->setArrowType(DLine::End, DLine::Composed);
    line->setArrowFlag(DLine::End, DLine::Optional);
    line->setTruncate(DLine::End, true);
    DArc *arc = d.getNewDArc(QPoint(340, 225));
    // The arc's End moves from (340, 225) to (530, 130), inside the image's box from (500, 100) to
    // (560, 160).
    arc->moveHandleBy(arc->getHandleEnd(), QPoint(190, -95));
    ellipse->glue(arc->getHandleBegin());
    image->glue(arc->getHandleEnd());
    arc->setArrowType(DLine::Begin, DLine::Normal);
    SWTEST_ROUND_TRIP(&d, [] { return new DDiagram(nullptr); });

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("all.cm"));
    QVERIFY(d.doDataWrite(file));
    DDiagram back(nullptr);
    QVERIFY(back.doDataRead(file));
    // The same classes come back in the same order.
    QCOMPARE(classNames(back.getObjects()), classNames(d.getObjects()));
    DLine *l = shapesOf<DLine>(back).value(0);
    DArc *a = shapesOf<DArc>(back).value(0);
    QVERIFY(l && a);
    QCOMPARE(l->getHandleBegin()->getSinkObject()->getName(), QStringLiteral("orders"));
    QVERIFY(qobject_cast<DEllipse *>(l->getHandleEnd()->getSinkObject()));
    QVERIFY(qobject_cast<DEllipse *>(a->getHandleBegin()->getSinkObject()));
    QVERIFY(qobject_cast<DImage *>(a->getHandleEnd()->getSinkObject()));
    // Moving a box after the reload pulls its glued ends.
    DEllipse *e = shapesOf<DEllipse>(back).value(0);
    const QPoint before = l->getPoints().last();
    // Stepping the ellipse that was read back by (10, 0) moves the line's glued End by the same
    // amount, so the glue was rebuilt from the file and not only its target.
    e->step(QPoint(10, 0));
    QCOMPARE(l->getPoints().last(), before + QPoint(10, 0));
}

QTEST_MAIN(TestShapeKinds)
#include "tst_shapekinds.moc"
