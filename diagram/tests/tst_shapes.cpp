// Shapes: handles, box geometry, sinks and gluing, the property sheet, the
// title block's macros and painting.

#include "DCoordinates.h"
#include "DiagramFixtures.h"

#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using namespace fixtures;

namespace {

// A stand-in line: an object that owns glue sources and records what the
// boxes ask of it.
class ProbeLine : public DObject
{
public:
    // Builds the probe at the given point and gives it a single End handle at that same point;
    // this handle is what the boxes glue to, move and unglue in the tests below.
    ProbeLine(DDiagram *d, const QPoint &at) : DObject(at, d, "probe")
    {
        // Marks the probe as a connector; handleSearch checks that a plain box reports connector()
        // as false.
        isConnector = true;
        end = new DHandle(this, d, at, "End", DHandle::End);
    }
    // The probe's bounds are only its end handle's square.
    QRectF boundingRect() const override { return QRectF(end->getRect()); }
    // The probe paints nothing, ignores moves and has no text or load step, so handleStep is its
    // only behaviour that a test can observe.
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
    void doPaint(QPainter *) override {}
    using DObject::doPaint;
    void doAdjustToText() override {}
    void moveBy(const QPoint &) override {}
    void doPostLoad(bool) override {}
    // Records each delta before passing it on to the handle, so a test can count the calls a box
    // makes to a glued end and compare their deltas.
    void handleStep(DHandle *h, const QPoint &d) override
    {
        steps.append(d);
        h->step(d);
    }
    DHandle *end;
    QList<QPoint> steps;
};

// Parses the object's property sheet, sets one attribute on the first child element with the given
// tag and returns the sheet re-serialised with an indent of 1; if no such element exists, the null
// element ignores setAttribute and the sheet comes back unchanged.
QString sheetWith(DObject *o, const QString &tag, const QString &attribute, const QString &value)
{
    QDomDocument doc;
    doc.setContent(o->getPropertiesText());
    QDomElement e = doc.documentElement().firstChildElement(tag);
    e.setAttribute(attribute, value);
    return doc.toString(1);
}

// Counts the pixels whose grey level is below 128; QRect's right and bottom are inclusive, so
// QRect(10, 20, 2, 20) covers x 10 to 11 and y 20 to 39.
int darkPixels(const QImage &image, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++n;
    return n;
}

// Creates a plain rectangle at the origin and then sets its geometry, so each test starts from an
// exact rectangle.
DRectangle *newBox(DDiagram &d, const QRect &geometry)
{
    DRectangle *box = d.getNewDRectangle(QPoint(0, 0), DRectangle::Plain);
    box->setGeometry(geometry);
    return box;
}

// Paints the shape onto a white 300 by 200 image in the given mode; end() finishes the painter
// before the image is returned, so every pixel is final.
QImage paintShape(DObject *shape, DObject::paintModeTypes mode)
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    shape->doPaint(&p, mode);
    p.end();
    return image;
}

} // namespace

// Each test builds its own DDiagram with a null parent, so no state passes from one test to the
// next.
class TestShapes : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test, so that the fixtures' application object exists.
    void initTestCase() { initApplication(); }
    void handles();
    void percentHandlesStayNearTheOwner_data();
    void percentHandlesStayNearTheOwner();
    void resize_data();
    void resize();
    void glueAndSinks();
    void sinksPullGluedEnds();
    void deletingUngluesBothWays();
    void handleSearch();
    void copyBetweenBoxes();
    void propertySheetOut();
    void propertySheetIn();
    void hostileBoxes_data();
    void hostileBoxes();
    void propertySheetBooleans_data();
    void propertySheetBooleans();
    void titleMacros();
    void painting();
};

void TestShapes::handles()
{
    DDiagram d(nullptr);
    DRectangle *box = d.getNewDRectangle(QPoint(0, 0), DRectangle::Plain);
    DHandle h(box, &d, QPoint(10, 20), "Text", DHandle::Intermediate);
    QCOMPARE(h.getPoint(), QPoint(10, 20));
    // The hit square of a handle at x 10 spans x 8 to 13: 8 and 13 hit, 7 misses.
    QVERIFY(h.handleUnderPoint(QPoint(8, 18)));
    QVERIFY(h.handleUnderPoint(QPoint(13, 23)));
    QVERIFY(!h.handleUnderPoint(QPoint(7, 20)));
    // Switching the type to Begin renames the handle and makes it a glue source.
    h.setHandleType(DHandle::Begin);
    QCOMPARE(h.getName(), QStringLiteral("Begin"));
    QCOMPARE(h.getHandleConnectType(), DHandle::GlueSource);
    QCOMPARE(h.getCursor().shape(), Qt::SizeAllCursor);
    // A handle built from fractions 0.5 and 0.5 with a null name and the ConnectPoint type is a
    // glue sink with an arrow cursor.
    DHandle sink(box, &d, 0.5f, 0.5f, nullptr, DHandle::ConnectPoint);
    QCOMPARE(sink.getCursor().shape(), Qt::ArrowCursor);
    QCOMPARE(sink.getHandleConnectType(), DHandle::GlueSink);
    sink.setPos(QPoint(300, 300)); // a percent handle is placed by its owner
    QCOMPARE(sink.getPoint(), QPoint(0, 0));
    QCOMPARE(box->getHandleBottomRight()->getCursor().shape(), Qt::SizeAllCursor);
    QCOMPARE(box->getHandles().size(), 6);
}

void TestShapes::percentHandlesStayNearTheOwner_data()
{
    QTest::addColumn<float>("percent");
    QTest::addColumn<int>("x");
    QTest::addColumn<float>("kept");
    QTest::newRow("inside") << 0.25f << 25 << 0.25f;
    // Fractions are held between -1 and 2 of the owner's width: 2.5 becomes 2.0, which is x 200 on
    // a box 100 wide, and -3.0 becomes -1.0, which is x -100.
    QTest::newRow("far right") << 2.5f << 200 << 2.0f;
    QTest::newRow("far left") << -3.0f << -100 << -1.0f;
}

void TestShapes::percentHandlesStayNearTheOwner()
{
    QFETCH(float, percent);
    QFETCH(int, x);
    QFETCH(float, kept);
    DDiagram d(nullptr);
    DRectangle *box = newBox(d, QRect(0, 0, 100, 100));
    DHandle *h = new DHandle(box, &d, percent, 0.0f, nullptr, DHandle::ConnectPoint);
    // The handle's square is 4 wide here, so its left edge lies 2 left of x, for example 23 for x
    // 25.
    QCOMPARE(h->getRect().left(), x - 2); // the square is centred on x
    QCOMPARE(h->getPercentX(), kept);
}

void TestShapes::resize_data()
{
    QTest::addColumn<QString>("corner");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRectF>("result");
    // The box spans x 50 to 70 and y 50 to 90.
    const QRectF start(50, 50, 20, 40);
    // Moving the left edge by 30 would put it at 80, beyond the right edge at 70, so the step is
    // dropped; a move of 20 reaches width 0 at x 70 and is kept.
    QTest::newRow("top-left crossing is dropped") << "TopLeft" << QPoint(30, 0) << start;
    QTest::newRow("top-left to zero width") << "TopLeft" << QPoint(20, 0) << QRectF(70, 50, 0, 40);
    // TopRight moves the right edge to 75 and the top to 45, which gives width 25 and height 45.
    QTest::newRow("top-right keeps bottom-left") << "TopRight" << QPoint(5, -5) << QRectF(50, 45, 25, 45);
    QTest::newRow("bottom-left") << "BottomLeft" << QPoint(-10, 10) << QRectF(40, 50, 30, 50);
    QTest::newRow("bottom-right grows") << "BottomRight" << QPoint(7, 3) << QRectF(50, 50, 27, 43);
    // A step of -41 would lift the bottom to 49, above the top at 50, so the box stays as it was.
    QTest::newRow("bottom-right crossing is dropped") << "BottomRight" << QPoint(0, -41) << start;
    // A handle that is not a corner is created under this name in resize(), and stepping it leaves
    // the geometry alone.
    QTest::newRow("another handle changes nothing") << "sink" << QPoint(5, 5) << start;
}

void TestShapes::resize()
{
    QFETCH(QString, corner);
    QFETCH(QPoint, delta);
    QFETCH(QRectF, result);
    DDiagram d(nullptr);
    DRectangle *box = newBox(d, QRect(50, 50, 20, 40));
    DHandle *dragged = nullptr;
    // Looks the corner up by name among the box's handles; any name that matches none falls
    // through to a new sink.
    for (DHandle *h : box->getHandles())
        if (h->getName() == corner)
            dragged = h;
    if (!dragged)
        dragged = new DHandle(box, &d, 0.5f, 0.5f, "sink", DHandle::ConnectPoint);
    // Exactly one sync is expected per drag, even in the rows whose geometry does not change.
    QSignalSpy sync(box, &DObject::signalSync);
    box->handleStart(dragged);
    QVERIFY(box->moving());
    box->handleStep(dragged, delta);
    box->handleStop(dragged);
    QVERIFY(!box->moving());
    QCOMPARE(sync.count(), 1);
    QCOMPARE(box->getGeometry(), result);
    // Both corner handles must follow the resulting geometry, not just the stored rectangle.
    QCOMPARE(box->getHandleBottomRight()->getPoint(), result.bottomRight().toPoint());
    QCOMPARE(box->getHandleTopLeft()->getPoint(), result.topLeft().toPoint());
}

void TestShapes::glueAndSinks()
{
    DDiagram d(nullptr);
    DRectangle *box = newBox(d, QRect(10, 20, 100, 50));
    // On the box (10, 20, 100, 50), the point (60, 45) lies at fraction (60-10)/100 = 0.5 across
    // and (45-20)/50 = 0.5 down.
    ProbeLine *centre = new ProbeLine(&d, QPoint(60, 45));
    box->glue(centre->end);
    QCOMPARE(box->getSinks().size(), 1);
    DHandle *sink = box->getSinks().first();
    QCOMPARE(sink->getPercentX(), 0.5f);
    QCOMPARE(sink->getPercentY(), 0.5f);
    QCOMPARE(sink->getGluedTo(), centre->end);
    QCOMPARE(centre->end->getGluedTo(), sink);
    QCOMPARE(centre->end->getSinkObject(), box);
    QCOMPARE(box->getChildren().first(), sink); // moved to the back
    box->setGeometry(QRect(110, 20, 200, 50));
    // With geometry (110, 20, 200, 50) the sink lands at 110 + 0.5*200 = 210 across and 20 +
    // 0.5*50 = 45 down.
    QCOMPARE(sink->getPoint(), QPoint(210, 45));
    QVERIFY(centre->steps.isEmpty()); // setGeometry tells no line

    // (310, 70) is exactly the new bottom-right corner, 110+200 and 20+50, so the end glues at
    // fraction 1.0; the newest sink comes first in getSinks().
    ProbeLine *corner = new ProbeLine(&d, QPoint(310, 70));
    box->glue(corner->end); // on the border
    QCOMPARE(box->getSinks().first()->getPercentX(), 1.0f);
    // One pixel past the right edge gives no sink, and a null handle is ignored, so the count
    // stays at 2.
    ProbeLine *outside = new ProbeLine(&d, QPoint(311, 70));
    box->glue(outside->end);
    box->glue(nullptr);
    QCOMPARE(box->getSinks().size(), 2);

    // A box with zero height takes no glue, even for a point lying on it.
    DRectangle *flat = newBox(d, QRect(0, 0, 100, 0));
    ProbeLine *onFlat = new ProbeLine(&d, QPoint(50, 0));
    flat->glue(onFlat->end);
    QVERIFY(flat->getSinks().isEmpty());

    // Numbering before a save: only sinks without a number.
    box->getSinks().at(0)->setOID(7);
    // Before a save, the sink already numbered 7 keeps its number, while the other sink and the
    // box itself receive positive numbers.
    box->doPreSave();
    QCOMPARE(box->getSinks().at(0)->getOID(), 7);
    QVERIFY(box->getSinks().at(1)->getOID() > 0);
    QVERIFY(box->getOID() > 0);

    // Ungluing with a null sink removes nothing; only the sink that is actually glued to the end
    // is removed, and the end is then free.
    box->unglue(centre->end, nullptr);
    QCOMPARE(box->getSinks().size(), 2);
    box->unglue(centre->end, centre->end->getGluedTo());
    QCOMPARE(box->getSinks().size(), 1);
    QVERIFY(!centre->end->getGluedTo());
}

void TestShapes::sinksPullGluedEnds()
{
    DDiagram d(nullptr);
    DRectangle *box = newBox(d, QRect(0, 0, 100, 100));
    ProbeLine *line = new ProbeLine(&d, QPoint(50, 50));
    box->glue(line->end);
    // Stepping the box moves its sink and passes the same delta to the glued line, so the end goes
    // from (50, 50) to (60, 55).
    box->step(QPoint(10, 5));
    QCOMPARE(line->steps, QList<QPoint>{QPoint(10, 5)});
    QCOMPARE(line->end->getPoint(), QPoint(60, 55));
    // moveBy moves the box without calling the line, so the step count stays at 1.
    box->moveBy(QPoint(10, 5));
    QCOMPARE(line->steps.size(), 1);
    // Resizing moves the sink by half the growth.
    box->handleStep(box->getHandleBottomRight(), QPoint(20, 0));
    QCOMPARE(line->steps.size(), 2);
    // Widening by 20 moves a sink at fraction 0.5 by 10.
    QCOMPARE(line->steps.last(), QPoint(10, 0));
    // A resize that leaves the sink in place does not call the line.
    box->handleStep(box->getHandleBottomRight(), QPoint(0, 1));
    QCOMPARE(line->steps.size(), 2);
}

void TestShapes::deletingUngluesBothWays()
{
    DDiagram d(nullptr);
    DRectangle *box = newBox(d, QRect(0, 0, 100, 100));
    ProbeLine *a = new ProbeLine(&d, QPoint(10, 10));
    ProbeLine *b = new ProbeLine(&d, QPoint(90, 90));
    box->glue(a->end);
    box->glue(b->end);
    delete a; // the line's end unglues and its sink goes
    QCOMPARE(box->getSinks().size(), 1);
    delete box; // the sinks go, the other end is free where it was
    QVERIFY(!b->end->getGluedTo());
    // The freed end keeps its last point, (90, 90).
    QCOMPARE(b->end->getPoint(), QPoint(90, 90));
}

void TestShapes::handleSearch()
{
    DDiagram d(nullptr);
    DRectangle *box = d.getNewDRectangle(QPoint(5, 5), DRectangle::Plain);
    // An unselected box offers no handle under a point.
    QVERIFY(!box->handleUnderPoint(QPoint(5, 5)));
    box->setSelected(true);
    // Once the box is selected, the search at its creation point returns the bottom-right handle.
    QCOMPARE(box->handleUnderPoint(QPoint(5, 5)), box->getHandleBottomRight());
    // Filtering by connect type NoConnect and cursor SizeAll still finds that handle, but
    // filtering for glue sinks finds none.
    QCOMPARE(box->handleUnderPoint(QPoint(5, 5), DHandle::NoConnect, DHandle::SizeAll), box->getHandleBottomRight());
    QVERIFY(!box->handleUnderPoint(QPoint(5, 5), DHandle::GlueSink));
    box->getHandleTopLeft()->setOID(3);
    // handle() looks a handle up by its OID and gives null when no handle has that OID.
    QCOMPARE(box->handle(3), box->getHandleTopLeft());
    QVERIFY(!box->handle(4));
    QVERIFY(box->objectUnderPoint(QPoint(5, 5)));
    QVERIFY(!box->connector());
}

void TestShapes::copyBetweenBoxes()
{
    DDiagram d(nullptr);
    DRectangle *from = d.getNewDRectangle(QPoint(0, 0), DRectangle::Rounded);
    from->setGeometry(QRect(10, 10, 80, 40));
    from->setName(QStringLiteral("source"));
    from->setTextField(1);
    ProbeLine *line = new ProbeLine(&d, QPoint(30, 20));
    from->glue(line->end);
    DText *to = d.getNewDText(QPoint(0, 0));
    // doSave here copies into another box: its geometry, name, text field and one sink at the same
    // point, but not its type, and the copied sink has no loaded sink OID.
    QVERIFY(from->doSave(static_cast<DRectangle *>(to)));
    QCOMPARE(to->getGeometry(), QRectF(10, 10, 80, 40));
    QCOMPARE(to->getName(), QStringLiteral("source"));
    QCOMPARE(to->getTextField(), 1);
    QCOMPARE(to->getType(), DRectangle::Plain); // the type is not copied
    QCOMPARE(to->getSinks().size(), 1);
    QCOMPARE(to->getSinks().first()->getPoint(), from->getSinks().first()->getPoint());
    QCOMPARE(to->getSinks().first()->getLoadedSinkOID(), 0);
}

void TestShapes::propertySheetOut()
{
    DDiagram d(nullptr);
    DTitle *title = d.getNewDTitle(QPoint(0, 0));
    title->setGeometry(QRect(1, 2, 3, 4));
    title->setRound(11, 12);
    QDomDocument doc;
    QVERIFY(doc.setContent(title->getPropertiesText()));
    QStringList tags;
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        tags << e.tagName();
    // A title's sheet lists exactly these 14 elements in this order.
    QCOMPARE(tags, (QStringList{"font", "fontColor", "lineColor", "lineStyle", "fillColor", "fillStyle", "name",
                                "Comment", "clip", "wrap", "defaultText", "geometry", "Xround", "Yround"}));
    const QDomElement root = doc.documentElement();
    QCOMPARE(root.firstChildElement("lineStyle").elementsByTagName("option").size(), 6);
    QCOMPARE(root.firstChildElement("fillStyle").elementsByTagName("option").size(), 15);
    QCOMPARE(root.firstChildElement("geometry").attribute("width"), QStringLiteral("3"));
    QCOMPARE(root.firstChildElement("Xround").attribute("value"), QStringLiteral("11"));
    QCOMPARE(root.firstChildElement("wrap").attribute("value"), QStringLiteral("1"));
    QCOMPARE(root.firstChildElement("defaultText").attribute("value"), QStringLiteral("Description"));
    QCOMPARE(root.firstChildElement("Comment").attribute("multiline"), QStringLiteral("1"));
    // Each sheet sets one value; Xround 40 is taken as it is, while Yround 300 is clamped to 99.
    title->slotApplyProperties(sheetWith(title, "Xround", "value", "40"));
    title->slotApplyProperties(sheetWith(title, "Yround", "value", "300"));
    QCOMPARE(title->getRoundX(), 40);
    QCOMPARE(title->getRoundY(), 99); // the dialog's range
    // doSync sends the current property sheet text as the first argument of signalSync.
    QSignalSpy sync(title, &DObject::signalSync);
    title->doSync();
    QCOMPARE(sync.count(), 1);
    QCOMPARE(sync.first().first().toString(), title->getPropertiesText());
}

void TestShapes::propertySheetIn()
{
    DDiagram d(nullptr);
    DRectangle *box = newBox(d, QRect(1, 1, 10, 10));
    box->setName(QStringLiteral("keep"));
    // The modified flag is cleared so that the next apply can be seen to set it.
    d.setModified(false);

    // Applying an unchanged sheet changes nothing.
    const QString sheet = box->getPropertiesText();
    // Applying an unchanged sheet still marks the diagram modified, even though the sheet text
    // stays the same.
    box->slotApplyProperties(sheet);
    QCOMPARE(box->getPropertiesText(), sheet);
    QVERIFY(d.getModified());

    // sheetWith sets only one attribute per call, so the height is changed by a plain text replace
    // on the returned sheet.
    box->slotApplyProperties(sheetWith(box, "geometry", "x", "5")
                                 .replace(QLatin1String("height=\"10\""), QLatin1String("height=\"8\"")));
    QCOMPARE(box->getGeometry(), QRectF(5, 1, 10, 8));
    box->slotApplyProperties(sheetWith(box, "fillColor", "name", "#abcdef"));
    QCOMPARE(box->getFillColor(), QColor(0xab, 0xcd, 0xef));
    box->slotApplyProperties(sheetWith(box, "lineStyle", "value", "DashDot"));
    QCOMPARE(box->getPen().style(), Qt::DashDotLine);
    box->slotApplyProperties(sheetWith(box, "font", "bold", "1"));
    QCOMPARE(box->getFont().weight(), QFont::Bold);
    // A defaultText of Name makes the box show its name, "keep"; a defaultText of Comment selects
    // text field 1.
    box->slotApplyProperties(sheetWith(box, "defaultText", "value", "Name"));
    QCOMPARE(box->getText(), QStringLiteral("keep"));
    box->slotApplyProperties(sheetWith(box, "defaultText", "value", "Comment"));
    QCOMPARE(box->getTextField(), 1);

    // Refused texts change nothing and mark nothing.
    d.setModified(false);
    const QString before = box->getPropertiesText();
    const unsigned warned = warnings();
    // A sheet whose root is object rather than properties is refused, and so is text that is not
    // XML.
    box->slotApplyProperties(QStringLiteral("<object><name type=\"text\" value=\"x\"/></object>"));
    box->slotApplyProperties(QStringLiteral("not xml"));
    // Nested far too deep: refused by the depth limit before a tree is built.
    const int depth = 200000;
    box->slotApplyProperties("<properties>" + QString("<a>").repeated(depth) + QString("</a>").repeated(depth)
                             + "</properties>");
    QCOMPARE(box->getPropertiesText(), before);
    QVERIFY(!d.getModified());
    // The three refused texts together must raise at least 4 warnings.
    QVERIFY(warnings() >= warned + 4); // each reader in the chain warns
    // An empty properties sheet is accepted and marks the diagram modified.
    box->slotApplyProperties(QStringLiteral("<properties/>"));
    QVERIFY(d.getModified());
}

// Values from a file or a sheet that no box can have: geometry beyond
// +/-10^7 is pulled back, enum values out of range read as the default,
// each with a warning; the box then paints, hits and saves.
void TestShapes::hostileBoxes_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("sheetGeometry");
    QTest::addColumn<QRectF>("geometry");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("textField");
    // m is the coordinate limit that out-of-range values are pulled back to.
    const double m = DCoordinates::limit;
    // 1e308 is pulled back to m and -1e308 to -m, while the height of 5 is kept.
    QTest::newRow("huge doubles") << "x=\"1e308\" y=\"-1e308\" width=\"1e308\" height=\"5\"" << QString()
                                  << QRectF(m, -m, m, 5) << 0 << -1;
    // NaN, infinity and an overflowing literal each read as 0.
    QTest::newRow("not numbers") << "x=\"nan\" y=\"inf\" width=\"1e999\" height=\"-inf\"" << QString()
                                 << QRectF(0, 0, 0, 0) << 0 << -1;
    // A type of 9 reads as 0, and a TextField of 77 reads as -1, which in hostileBoxes() means a
    // new box's text field.
    QTest::newRow("type and text field out of range") << "x=\"1\" y=\"2\" width=\"3\" height=\"4\" type=\"9\" TextField=\"77\""
                                                      << QString() << QRectF(1, 2, 3, 4) << 0 << -1;
    QTest::newRow("type not a number") << "x=\"1\" y=\"2\" width=\"3\" height=\"4\" type=\"round\" TextField=\"-1\""
                                       << QString() << QRectF(1, 2, 3, 4) << 0 << -1;
    // The file's values are valid here, and the sheet then brings values that all pull back to
    // plus or minus m.
    QTest::newRow("sheet geometry") << "x=\"1\" y=\"2\" width=\"3\" height=\"4\" type=\"1\" TextField=\"2\""
                                    << "x=\"1e300\" y=\"-2147483648\" width=\"2147483647\" height=\"9e18\""
                                    << QRectF(m, -m, m, m) << 1 << 2;
}

void TestShapes::hostileBoxes()
{
    QFETCH(QString, attributes);
    QFETCH(QString, sheetGeometry);
    QFETCH(QRectF, geometry);
    QFETCH(int, type);
    QFETCH(int, textField);
    DDiagram d(nullptr);
    const unsigned before = warnings();
    // Splices the row's attributes into a diagram file that holds a single rectangle.
    QVERIFY(readDiagram(&d, "<DDiagram Version=\"2.3\"><DRectangle OID=\"5\" " + attributes
                                + "/></DDiagram>"));
    QCOMPARE(d.getObjects().size(), 1);
    auto *box = qobject_cast<DRectangle *>(d.getObjects().first());
    QVERIFY(box);
    if (!sheetGeometry.isEmpty()) {
        QString sheet = box->getPropertiesText();
        const qsizetype at = sheet.indexOf(QLatin1String("<geometry "));
        QVERIFY(at >= 0);
        // Replaces the whole geometry element, from its tag up to the first '>', with the row's
        // hostile element.
        sheet.replace(at, sheet.indexOf(QLatin1Char('>'), at) - at + 1, "<geometry " + sheetGeometry + "/>");
        box->slotApplyProperties(sheet);
    }
    // Each row must warn at least once, while reading or while applying the sheet.
    QVERIFY(warnings() > before);
    QCOMPARE(box->getGeometry(), geometry);
    QCOMPARE(int(box->getType()), type);
    QCOMPARE(box->getTextField(), textField < 0 ? d.getTextField() : textField); // < 0: a new box's
    // Painting, hit testing and saving must all complete, and the saved file must not keep the
    // out-of-range type or text field.
    QImage image(64, 64, QImage::Format_ARGB32);
    QPainter painter(&image);
    box->doPaint(&painter);
    painter.end();
    box->objectUnderPoint(QPoint(3, 3));
    QTemporaryDir dir;
    QVERIFY(d.doDataWrite(dir.filePath(QStringLiteral("out.cm"))));
    const QByteArray saved = readAll(dir.filePath(QStringLiteral("out.cm")));
    QVERIFY(!saved.contains("type=\"9\""));
    QVERIFY(!saved.contains("TextField=\"77\""));
}

void TestShapes::propertySheetBooleans_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("flags");
    // In Qt's text flags, 0x1000 is word wrap, 0x100 is single line and 0x200 is no clipping.
    const int start = 0x1000; // wrap on, clipping on
    QTest::newRow("wrap 1") << "wrap" << "1" << start;
    QTest::newRow("wrap true") << "wrap" << "true" << start;
    // Turning wrap off swaps word wrap for single line; turning clip off adds no clipping; a word
    // other than 0 or false leaves the flags alone.
    QTest::newRow("wrap 0") << "wrap" << "0" << 0x100;
    QTest::newRow("wrap false") << "wrap" << "false" << 0x100;
    QTest::newRow("clip 1") << "clip" << "1" << start;
    QTest::newRow("clip 0") << "clip" << "0" << (start | 0x200);
    QTest::newRow("clip false") << "clip" << "false" << (start | 0x200);
    QTest::newRow("clip other word") << "clip" << "maybe" << start;
}

void TestShapes::propertySheetBooleans()
{
    QFETCH(QString, property);
    QFETCH(QString, value);
    QFETCH(int, flags);
    DDiagram d(nullptr);
    DRectangle *box = d.getNewDRectangle(QPoint(0, 0), DRectangle::Plain);
    box->setTextFlag(0x1000);
    box->slotApplyProperties(sheetWith(box, property, "value", value));
    QCOMPARE(box->getTextFlag(), flags);
}

void TestShapes::titleMacros()
{
    DDiagram d(nullptr);
    d.setName(QStringLiteral("Sales"));
    d.setAuthor(QStringLiteral("Bo %NAME%"));
    d.setComment(QStringLiteral("about sales"));
    DTitle *title = d.getNewDTitle(QPoint(0, 0));
    // A fixed time keeps the date and time macros repeatable.
    const QDateTime now(QDate(2011, 2, 3), QTime(14, 5, 33));
    const QString created = d.getCreationDate().toString(QStringLiteral("dd.MM.yyyy"));
    // A new title's template is name, author and creation date on three lines, with word wrap on.
    QCOMPARE(title->getComment(), QStringLiteral("%NAME%\n%AUTHOR%\n%CDATE%"));
    QCOMPARE(title->getTextFlag(), 0x1000);
    // The author is replaced first: a later macro in it is replaced only
    // when the template's own came first.
    QCOMPARE(title->getExpandedText(now), QStringLiteral("Sales\nBo %NAME%\n") + created);
    title->setComment(QStringLiteral("%AUTHOR% / %NAME%"));
    // %AUTHOR% expands first to "Bo %NAME% / %NAME%", and then only the first %NAME% is replaced.
    QCOMPARE(title->getExpandedText(now), QStringLiteral("Bo Sales / %NAME%"));
    title->setComment(QStringLiteral("%NAME% %NAME% %DESC%"));
    // Each macro is replaced only at its first occurrence, so the second %NAME% stays, and %DESC%
    // becomes the diagram's comment.
    QCOMPARE(title->getExpandedText(now), QStringLiteral("Sales %NAME% about sales"));
    title->setComment(QStringLiteral("%DATETIME%|%DATE%|%TIME%"));
    // The format is day.month.year, two spaces, then a 12-hour time with a lower-case am or pm, so
    // 14:05:33 shows as 02:05:33 pm.
    QCOMPARE(title->getExpandedText(now), QStringLiteral("03.02.2011  02:05:33 pm|03.02.2011|02:05:33 pm"));
    title->setComment(QStringLiteral("%MDATETIME%"));
    // %MDATETIME% uses the diagram's modification date, not the time passed in.
    QCOMPARE(title->getExpandedText(now),
             d.getModificationDate().toString(QStringLiteral("dd.MM.yyyy  hh:mm:ss ap")));
    title->setComment(QString());
    // An empty template expands to an empty text.
    QVERIFY(title->getExpandedText(now).isEmpty());
}

void TestShapes::painting()
{
    DDiagram d(nullptr);
    DRectangle *box = newBox(d, QRect(10, 20, 100, 50));
    box->setPen(QPen(Qt::black, 1));
    box->setBrush(QBrush(Qt::red));
    box->setComment(QStringLiteral("WWWW"));
    box->setPenFont(QPen(Qt::black));
    box->setTextFlag(0x100);
    QImage screen = paintShape(box, DObject::PaintScreen);
    // The corner pixel holds the 1-pixel black outline, a pixel inside it holds the red fill, and
    // the pixel just outside stays white.
    QCOMPARE(QColor(screen.pixel(10, 20)), QColor(Qt::black));
    QCOMPARE(QColor(screen.pixel(15, 25)), QColor(Qt::red));
    QCOMPARE(QColor(screen.pixel(9, 19)), QColor(Qt::white));
    // The text area is the box inset by 2 on every side.
    const QRect textArea(12, 22, 96, 46);
    QVERIFY(darkPixels(screen, textArea) > 0);
    // While moving, no text is drawn even 4 in from the edges, and no fill is drawn.
    QImage moving = paintShape(box, DObject::PaintMoving);
    QCOMPARE(darkPixels(moving, textArea.adjusted(2, 2, -2, -2)), 0);
    QCOMPARE(QColor(moving.pixel(15, 25)), QColor(Qt::white)); // no brush while moving

    box->setType(DRectangle::Rounded);
    QImage rounded = paintShape(box, DObject::PaintScreen);
    // The rounded corner leaves (10, 20) white, while the middle of the top edge at (60, 20) stays
    // black.
    QCOMPARE(QColor(rounded.pixel(10, 20)), QColor(Qt::white));
    QCOMPARE(QColor(rounded.pixel(60, 20)), QColor(Qt::black));

    // The highlight frame of a box at (10, 10) of 40 x 20 lies at (9, 9), 42 x 22.
    DRectangle *lit = newBox(d, QRect(10, 10, 40, 20));
    lit->setPen(QPen(Qt::NoPen));
    lit->setHighlightObject(true);
    QImage frame = paintShape(lit, DObject::PaintScreen);
    // Counts the pixels that are exactly green inside an inclusive area.
    auto green = [&frame](const QRect &area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += QColor(frame.pixel(x, y)) == QColor(Qt::green);
        return n;
    };
    // The 1-pixel-wide strips are 43 and 23 long, so they cover the frame's corners from 9 to 51
    // and from 9 to 31.
    QVERIFY(green(QRect(9, 9, 43, 1)) > 0);  // top edge at y 9
    QVERIFY(green(QRect(9, 9, 1, 23)) > 0);  // left edge at x 9
    QVERIFY(green(QRect(9, 31, 43, 1)) > 0); // bottom edge at y 9 + 22
    QVERIFY(green(QRect(51, 9, 1, 23)) > 0); // right edge at x 9 + 42
    // No green may lie above, to the left of, inside or to the right of the frame.
    QCOMPARE(green(QRect(0, 0, 300, 9)), 0);
    QCOMPARE(green(QRect(0, 0, 9, 200)), 0);
    QCOMPARE(green(QRect(10, 10, 41, 21)), 0);
    QCOMPARE(green(QRect(52, 0, 248, 200)), 0);

    // A text box: no frame, its text from the very corner.
    DText *text = d.getNewDText(QPoint(0, 0));
    text->setGeometry(QRect(10, 20, 100, 50));
    text->setPenFont(QPen(Qt::black));
    text->setTextFlag(0x100);
    text->setAlign(Qt::AlignLeft | Qt::AlignTop);
    // A new text box shows "text" by default.
    QCOMPARE(text->getText(), QStringLiteral("text"));
    QImage plain = paintShape(text, DObject::PaintScreen);
    QCOMPARE(QColor(plain.pixel(10, 20)), QColor(Qt::white));
    // Left and top alignment puts dark text pixels within the box's first two columns.
    QVERIFY(darkPixels(plain, QRect(10, 20, 2, 20)) > 0);
    QCOMPARE(darkPixels(paintShape(text, DObject::PaintMoving), QRect(10, 20, 100, 50)), 0);
    // With text field 0, the text box paints no text even on screen.
    text->setTextField(0);
    QCOMPARE(darkPixels(paintShape(text, DObject::PaintScreen), QRect(10, 20, 100, 50)), 0);

    // A title block draws its frame also while moving.
    DTitle *title = d.getNewDTitle(QPoint(0, 0));
    title->setGeometry(QRect(10, 20, 100, 50));
    title->setPen(QPen(Qt::black));
    title->setComment(QStringLiteral("WWWW"));
    // While moving, the title draws a grey outline along its top edge at y 20 but no text inside
    // an inset of 4.
    const QImage outline = paintShape(title, DObject::PaintMoving);
    int grey = 0;
    for (int x = 10; x < 110; ++x)
        grey += QColor(outline.pixel(x, 20)) == QColor(Qt::gray);
    QVERIFY(grey > 0);
    QCOMPARE(darkPixels(outline, QRect(14, 24, 92, 42)), 0);
}

// QTEST_MAIN supplies main(), and including the moc file is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(TestShapes)
#include "tst_shapes.moc"
