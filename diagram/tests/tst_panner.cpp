// The panner: what it paints of the diagram at every zoom, the red viewport
// frame, clicking and dragging to scroll the editor's canvas, the names shown
// while hovering, and emptying when the diagram or its editor goes away.

#include "DiagramFixtures.h"

#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DPanner.h"
#include "DocTestKit.h"

#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace fixtures;

namespace {

// A diagram in a small editor (so the canvas can scroll both ways) and a
// panner showing it.
struct Shown
{
    DDiagram *diagram = new DDiagram(nullptr);
    DDiagramEditor *editor = nullptr;
    DDiagramEditorCanvas *canvas = nullptr;
    DPanner panner;

    Shown()
    {
        editor = new DDiagramEditor(diagram, nullptr);
        canvas = editor->getContainer();
        editor->resize(400, 300);
        editor->show();
        canvas->setSize();
        panner.setAttribute(Qt::WA_DeleteOnClose, false);
        // Beside the editor: the pointer finds the window under it.
        panner.setGeometry(500, 0, 200, 300);
        panner.show();
        panner.setDiagram(diagram);
    }
    ~Shown() { delete diagram; }

    DRectangle *box(const QRect &r, const char *name, const QColor &fill)
    {
        DRectangle *b = diagram->getNewDRectangle(r.topLeft(), DRectangle::Plain);
        b->setGeometry(r);
        b->setName(QLatin1String(name));
        b->setBrush(QBrush(fill, Qt::SolidPattern));
        b->setDefaultsLoaded(true);
        return b;
    }
    // The panner pixel over a diagram point.
    QPoint at(const QPoint &p) const
    {
        return QPoint(int(std::ceil(p.x() * panner.scaleX())), int(std::ceil(p.y() * panner.scaleY())));
    }
    // The diagram point in the middle of the canvas's viewport.
    QPoint viewCentre() const { return canvas->toDiagram(canvas->viewport()->rect().center()); }
    QPoint scroll() const { return QPoint(canvas->horizontalScrollBar()->value(), canvas->verticalScrollBar()->value()); }
    // Diagram units one panner pixel stands for, plus one for truncation.
    int slack() const { return int(std::ceil(1.0 / qMin(panner.scaleX(), panner.scaleY()))) + 1; }
};

// A box that changes the diagram whenever the canvas paints it, and counts
// the panner's paints of it.
class ChangingBox : public DRectangle
{
public:
    using DRectangle::DRectangle;
    using DRectangle::doPaint;
    int overviewPaints = 0;
    void doPaint(QPainter *painter, paintModeTypes mode) override
    {
        if (mode == DObject::PaintOverview)
            ++overviewPaints;
        else if (DDiagram *d = getDiagram())
            d->setModified(true);
        DRectangle::doPaint(painter, mode);
    }
};

bool near(const QPoint &a, const QPoint &b, int slack)
{
    return std::abs(a.x() - b.x()) <= slack && std::abs(a.y() - b.y()) <= slack;
}

bool isRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }

// Red pixels within 2 pixels of the point.
bool redNear(const QImage &image, const QPoint &p)
{
    for (int y = p.y() - 2; y <= p.y() + 2; ++y)
        for (int x = p.x() - 2; x <= p.x() + 2; ++x)
            if (image.rect().contains(x, y) && isRed(image.pixel(x, y)))
                return true;
    return false;
}

} // namespace

class TestPanner : public DiagramTest
{
    Q_OBJECT

private slots:
    void picturesTheWholeDiagramAtEveryZoom_data();
    void picturesTheWholeDiagramAtEveryZoom();
    void followsChangesOfTheDiagram();
    void aChangeSignalledInAPaintIsDrawnAtTheNextPaint();
    void clickOutsideTheFrameCentresTheView();
    void clickInsideTheFrameKeepsTheViewAndDragPans_data();
    void clickInsideTheFrameKeepsTheViewAndDragPans();
    void hoveringNamesTheShape();
    void emptiesWhenTheDiagramGoes_data();
    void emptiesWhenTheDiagramGoes();
};

void TestPanner::picturesTheWholeDiagramAtEveryZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("50%") << 0.5;
    QTest::newRow("100%") << 1.0;
    QTest::newRow("200%") << 2.0;
}

void TestPanner::picturesTheWholeDiagramAtEveryZoom()
{
    QFETCH(double, zoom);
    Shown s;
    // One box near the top, one near the bottom right of the page grid, far
    // outside what the canvas shows.
    const QSize grid = s.canvas->getSize();
    const QRect top(40, 40, 120, 80);
    const QRect far(grid.width() - 200, grid.height() - 160, 150, 120);
    s.box(top, "top", Qt::blue);
    s.box(far, "far", Qt::green);
    s.canvas->setZoom(zoom);
    QCOMPARE(s.canvas->getZoom(), zoom);
    s.canvas->scrollBy(10000, 10000);
    s.panner.slotRepaint();

    const QImage picture = s.panner.getPixmap()->toImage();
    QCOMPARE(picture.size(), s.panner.size());
    QCOMPARE(picture.pixel(s.at(top.center())), QColor(Qt::blue).rgb());
    QCOMPARE(picture.pixel(s.at(far.center())), QColor(Qt::green).rgb());

    // The frame is what the canvas shows, in diagram units, and lies in the
    // panner: its corners are drawn in red.
    const QRect frame = s.panner.viewportRect();
    QCOMPARE(frame.topLeft(), QPoint(int(s.scroll().x() / zoom), int(s.scroll().y() / zoom)));
    QCOMPARE(frame.size(), QSize(int(s.canvas->viewport()->width() / zoom), int(s.canvas->viewport()->height() / zoom)));
    // At the end of the scroll range the frame ends at the edge of the page
    // grid, so its right and bottom sides lie on the panner's last pixels.
    const QImage shown = s.panner.grab().toImage();
    const QRect inPanner = s.panner.rect();
    auto pixel = [&](const QPoint &p) {
        return QPoint(qMin(int(p.x() * s.panner.scaleX()), inPanner.right()),
                      qMin(int(p.y() * s.panner.scaleY()), inPanner.bottom()));
    };
    QVERIFY(redNear(shown, pixel(frame.topLeft())));
    QVERIFY(redNear(shown, pixel(frame.bottomRight())));
    QVERIFY(redNear(shown, pixel(QPoint(frame.right(), frame.center().y()))));
    QVERIFY(redNear(shown, pixel(QPoint(frame.center().x(), frame.bottom()))));
}

void TestPanner::followsChangesOfTheDiagram()
{
    Shown s;
    DRectangle *b = s.box(QRect(100, 100, 120, 80), "orders", Qt::blue);
    s.panner.slotRepaint();
    const QPoint centre = s.at(QPoint(160, 140));
    QCOMPARE(s.panner.getPixmap()->toImage().pixel(centre), QColor(Qt::blue).rgb());

    // Every modification repaints the picture.
    b->setBrush(QBrush(Qt::yellow, Qt::SolidPattern));
    s.diagram->setModified(true);
    QCOMPARE(s.panner.getPixmap()->toImage().pixel(centre), QColor(Qt::yellow).rgb());

    // Changed while hidden: drawn when shown again.
    s.panner.hide();
    b->setBrush(QBrush(Qt::magenta, Qt::SolidPattern));
    s.diagram->setModified(true);
    s.panner.show();
    QTRY_COMPARE(s.panner.grab().toImage().pixel(centre), QColor(Qt::magenta).rgb());

    // A new size makes a new picture of that size.
    s.panner.resize(150, 250);
    QCOMPARE(s.panner.grab().size(), QSize(150, 250));
    QCOMPARE(s.panner.getPixmap()->size(), QSize(150, 250));

    // A panner of no width still maps points.
    s.panner.setMinimumSize(0, 0);
    s.panner.resize(0, 100);
    QCOMPARE(s.panner.scaleX(), 0.1);
    QCOMPARE(s.panner.toDiagram(QPoint(3, 0)), QPoint(30, 0));
}

// The panner never draws while the diagram's change is signalled (which
// may come from inside the canvas's paint): it draws at its own next paint.
void TestPanner::aChangeSignalledInAPaintIsDrawnAtTheNextPaint()
{
    Shown s;
    QVERIFY(QTest::qWaitForWindowExposed(s.editor));
    QVERIFY(QTest::qWaitForWindowExposed(&s.panner));
    auto *box = new ChangingBox(QPoint(100, 100), s.diagram, nullptr, DRectangle::Plain);
    box->setGeometry(QRect(100, 100, 120, 80));
    box->setBrush(QBrush(Qt::blue, Qt::SolidPattern));
    box->setDefaultsLoaded(true);
    s.panner.repaint();
    const int before = box->overviewPaints;
    QSignalSpy changed(s.diagram, &DDiagram::signalContentsChanged);
    s.canvas->viewport()->repaint();
    QVERIFY(changed.size() >= 1);
    QCOMPARE(box->overviewPaints, before);
    s.panner.repaint();
    QCOMPARE(box->overviewPaints, before + 1);
    QCOMPARE(s.panner.getPixmap()->toImage().pixel(s.at(QPoint(160, 140))), QColor(Qt::blue).rgb());
}

void TestPanner::clickOutsideTheFrameCentresTheView()
{
    Shown s;
    s.canvas->setZoom(2.0);
    QCOMPARE(s.scroll(), QPoint(0, 0));
    const QRect frame = s.panner.viewportRect();
    const QPoint target(frame.right() + frame.width() / 2 + 20, frame.bottom() + frame.height() / 2 + 40);
    QVERIFY(QRect(QPoint(0, 0), s.canvas->getSize()).contains(target));
    QTest::mouseClick(&s.panner, Qt::LeftButton, {}, s.at(target));
    QVERIFY2(near(s.viewCentre(), target, s.slack()),
             qPrintable(QStringLiteral("centre %1,%2").arg(s.viewCentre().x()).arg(s.viewCentre().y())));
    QVERIFY(s.panner.viewportRect().contains(target));
}

void TestPanner::clickInsideTheFrameKeepsTheViewAndDragPans_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("100%") << 1.0;
    QTest::newRow("200%") << 2.0;
}

void TestPanner::clickInsideTheFrameKeepsTheViewAndDragPans()
{
    QFETCH(double, zoom);
    Shown s;
    s.canvas->setZoom(zoom);
    s.canvas->scrollBy(40, 40);
    const QPoint before = s.scroll();
    const QPoint inside = s.at(s.panner.viewportRect().center());
    QTest::mouseClick(&s.panner, Qt::LeftButton, {}, inside);
    QCOMPARE(s.scroll(), before);

    // The drag moves the view by the dragged distance in diagram units,
    // times the zoom; the hand closes while dragging.
    const QPoint to = inside + QPoint(10, 15);
    QTest::mousePress(&s.panner, Qt::LeftButton, {}, inside);
    QCOMPARE(s.panner.cursor().hotSpot(), QPoint(16, 16));
    QTest::mouseMove(&s.panner, inside + QPoint(5, 5));
    QTest::mouseMove(&s.panner, to);
    QTest::mouseRelease(&s.panner, Qt::LeftButton, {}, to);
    QCOMPARE(s.panner.cursor().hotSpot(), QPoint(15, 1));
    const QPoint dragged = s.panner.toDiagram(to) - s.panner.toDiagram(inside);
    const QPoint expected = before + QPoint(int(dragged.x() * zoom), int(dragged.y() * zoom));
    QVERIFY2(near(s.scroll(), expected, int(2 * zoom)),
             qPrintable(QStringLiteral("scroll %1,%2").arg(s.scroll().x()).arg(s.scroll().y())));
    QVERIFY(s.scroll().x() > before.x() && s.scroll().y() > before.y());

    // Moving without the button no longer pans.
    const QPoint after = s.scroll();
    QTest::mouseMove(&s.panner, to + QPoint(20, 20));
    QCOMPARE(s.scroll(), after);
}

void TestPanner::hoveringNamesTheShape()
{
    Shown s;
    s.box(QRect(60, 60, 160, 120), "orders", Qt::blue);
    s.canvas->setZoom(2.0);
    QSignalSpy names(&s.panner, &DPanner::message);
    QTest::mouseMove(&s.panner, s.at(QPoint(140, 120)));
    QVERIFY(!names.isEmpty());
    QCOMPARE(names.last().at(0).toString(), QStringLiteral("orders"));
    QTest::mouseMove(&s.panner, s.at(QPoint(400, 500)));
    QCOMPARE(names.last().at(0).toString(), QString());
}

void TestPanner::emptiesWhenTheDiagramGoes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("diagram deleted") << "diagram";
    QTest::newRow("editor closed") << "editor";
    QTest::newRow("no diagram") << "null";
    QTest::newRow("a diagram without an editor") << "no editor";
}

void TestPanner::emptiesWhenTheDiagramGoes()
{
    QFETCH(QString, how);
    auto s = std::make_unique<Shown>();
    s->box(QRect(60, 60, 160, 120), "orders", Qt::blue);
    s->panner.slotRepaint();
    QCOMPARE(s->diagram->getPanner(), &s->panner);
    QPointer<DDiagram> diagram = s->diagram;
    DDiagram other(nullptr);
    if (how == QLatin1String("diagram")) {
        delete s->diagram;
        s->diagram = nullptr;
    } else if (how == QLatin1String("editor")) {
        delete s->editor;
    } else if (how == QLatin1String("null")) {
        s->panner.setDiagram(nullptr);
    } else {
        s->panner.setDiagram(&other);
        QVERIFY(!other.getPanner());
    }
    DPanner &p = s->panner;
    QVERIFY(!p.getDiagram());
    QVERIFY(!p.getCanvas());
    if (diagram)
        QVERIFY(!diagram->getPanner());
    QCOMPARE(p.viewportRect(), QRect(1, 1, 1, 1));
    QCOMPARE(p.scaleX(), 0.1);
    const QImage blank = p.grab().toImage();
    for (const QPoint &pt : {QPoint(0, 0), QPoint(20, 20), QPoint(100, 150)})
        QCOMPARE(blank.pixel(pt), QColor(Qt::white).rgb());

    // The mouse does nothing.
    QSignalSpy names(&p, &DPanner::message);
    QTest::mouseClick(&p, Qt::LeftButton, {}, QPoint(150, 250));
    QTest::mouseMove(&p, QPoint(20, 20));
    QVERIFY(names.isEmpty());
    if (how == QLatin1String("null"))
        QCOMPARE(s->scroll(), QPoint(0, 0));

    // Shown again.
    if (diagram && diagram->getEditorContainer()) {
        p.setDiagram(diagram);
        QCOMPARE(diagram->getPanner(), &p);
        QCOMPARE(p.getCanvas(), diagram->getEditorContainer());
    }
}

QTEST_MAIN(TestPanner)
#include "tst_panner.moc"
