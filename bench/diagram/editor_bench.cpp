// The diagram editor at size: 2,000 boxes and 3,000 lines open offscreen.
// Reports a full repaint at zoom 1.0 and 0.25, scrolling across the whole
// diagram, a rubber-band selection of everything and dragging that
// selection by 10 steps.

#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DLine.h"
#include "DRectangle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextStream>

namespace {

// Builds a mouse event and delivers it synchronously with sendEvent, so the widget's handler has
// run before this returns. For moves the changed button is NoButton and for press or release it is
// LeftButton, while buttons gives the buttons held during the event.
void send(QWidget *w, QEvent::Type type, const QPoint &p, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Times repaint(), which paints at once, unlike update(), so the time includes the whole paint.
// Nanoseconds are converted to milliseconds to keep fractions of a millisecond.
double repaintMs(QWidget *viewport)
{
    QElapsedTimer t;
    t.start();
    viewport->repaint();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, since the platform plugin is chosen then;
    // with offscreen no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    DDiagram diagram(nullptr);
    DDiagramEditor editor(&diagram, nullptr);
    editor.resize(1200, 900);
    editor.show();
    DDiagramEditorCanvas *canvas = editor.getContainer();
    QWidget *viewport = canvas->viewport();

    QElapsedTimer build;
    build.start();
    QList<DRectangle *> boxes;
    const int columns = 50;
    for (int i = 0; i < 2000; ++i) {
        // The boxes form 50 columns 140 apart and 40 rows 100 apart. For example, i = 51 gives
        // column 1, row 1, at (180, 140).
        const QPoint at(40 + (i % columns) * 140, 40 + (i / columns) * 100);
        DRectangle *box = diagram.getNewDRectangle(at, DRectangle::Plain);
        box->setGeometry(QRect(at, QSize(90, 50)));
        box->setName(QStringLiteral("box%1").arg(i));
        boxes.append(box);
    }
    for (int i = 0; i < 3000; ++i) {
        DRectangle *a = boxes.at(i % 2000);
        // The line joins box i mod 2000 to box (7i + 1) mod 2000, and these are never the same
        // box, because 6i + 1 is odd and so never a multiple of 2000. For example, i = 2000 joins
        // box 0 to box 1.
        DRectangle *b = boxes.at((i * 7 + 1) % 2000);
        const QPoint from = a->getGeometry().center().toPoint();
        DLine *line = diagram.getNewDLine(from);
        // Moves the end handle by the difference of the two centres, so the line runs from a's
        // centre to b's.
        line->moveHandleBy(line->getHandleEnd(), b->getGeometry().center().toPoint() - from);
        a->glue(line->getHandleBegin());
        b->glue(line->getHandleEnd());
    }
    canvas->ensurePages();
    QApplication::processEvents();
    out << "build 2000 boxes + 3000 lines: " << build.elapsed() << " ms\n";

    for (double z : {1.0, 0.25}) {
        canvas->setZoom(z);
        QApplication::processEvents();
        // An untimed first paint after the zoom change, so the five timed runs don't include it.
        repaintMs(viewport);
        double best = 1e9, sum = 0;
        for (int i = 0; i < 5; ++i) {
            const double ms = repaintMs(viewport);
            best = qMin(best, ms);
            sum += ms;
        }
        out << "full repaint at zoom " << z << ": " << sum / 5 << " ms (best " << best << ")\n";
    }

    canvas->setZoom(1.0);
    QApplication::processEvents();
    {
        QScrollBar *h = canvas->horizontalScrollBar();
        QScrollBar *v = canvas->verticalScrollBar();
        QElapsedTimer t;
        t.start();
        int frames = 0;
        // Steps both scroll bars by a page at a time, row by row, so each repaint shows a new part
        // of the diagram.
        for (int y = 0; y <= v->maximum(); y += v->pageStep()) {
            v->setValue(y);
            for (int x = 0; x <= h->maximum(); x += h->pageStep()) {
                h->setValue(x);
                viewport->repaint();
                ++frames;
            }
        }
        out << "scroll across the diagram: " << frames << " pages in " << t.elapsed() << " ms ("
            << double(t.elapsed()) / qMax(1, frames) << " ms per page)\n";
        // Returns the view to the origin before the next measurement.
        h->setValue(0);
        v->setValue(0);
    }

    // The diagram spans about 6990 by 3990, which is 40 + 49·140 + 90 by 40 + 39·100 + 50. At 0.1
    // it is about 699 by 399, so it fits in the viewport and a band from corner to corner encloses
    // every shape.
    canvas->setZoom(0.1);
    QApplication::processEvents();
    {
        QElapsedTimer t;
        t.start();
        send(viewport, QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton);
        send(viewport, QEvent::MouseMove, QPoint(2, 2), Qt::LeftButton);
        send(viewport, QEvent::MouseMove, QPoint(viewport->width() - 2, viewport->height() - 2), Qt::LeftButton);
        send(viewport, QEvent::MouseButtonRelease, QPoint(viewport->width() - 2, viewport->height() - 2), Qt::NoButton);
        viewport->repaint();
        // The printed count shows whether the band really picked up every shape.
        out << "rubber band selecting everything: " << canvas->getSelectionCount() << " shapes in " << t.elapsed()
            << " ms\n";
    }

    canvas->setZoom(1.0);
    QApplication::processEvents();
    {
        canvas->horizontalScrollBar()->setValue(0);
        canvas->verticalScrollBar()->setValue(0);
        // The last box is far from the pressed one, so its offset after the drag shows whether the
        // whole selection moved with it.
        const QPointF before = boxes.last()->getGeometry().topLeft();
        // Off the centre, where the lines' connection points sit.
        const QPoint start = boxes.first()->getGeometry().topLeft().toPoint() + QPoint(20, 10);
        send(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton);
        send(viewport, QEvent::MouseMove, start, Qt::LeftButton);
        double worst = 0, sum = 0;
        for (int i = 1; i <= 10; ++i) {
            QElapsedTimer t;
            t.start();
            // Each step is (3, 2) further from start, so after 10 steps the offset is (30, 20),
            // the same as the release point.
            send(viewport, QEvent::MouseMove, start + QPoint(3 * i, 2 * i), Qt::LeftButton);
            viewport->repaint();
            const double ms = t.nsecsElapsed() / 1e6;
            worst = qMax(worst, ms);
            sum += ms;
        }
        QElapsedTimer t;
        t.start();
        send(viewport, QEvent::MouseButtonRelease, start + QPoint(30, 20), Qt::NoButton);
        const QPointF moved = boxes.last()->getGeometry().topLeft() - before;
        out << "drag of everything, 10 steps: " << sum / 10 << " ms per step (worst " << worst << "), release "
            << t.elapsed() << " ms; the last box moved by " << moved.x() << "," << moved.y() << "\n";
    }
    out.flush();
    return 0;
}
