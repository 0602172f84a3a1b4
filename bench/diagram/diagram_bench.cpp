// Builds diagrams of 500, 2,000 and 10,000 boxes (each named, with a
// comment; every fourth a text box), saves each to a ".cm" file and reopens
// it, and prints the milliseconds of each step and the peak memory. Then a
// diagram of 2,000 boxes joined by 3,000 lines (each with a bend, both ends
// glued, arrow heads or composed ends, every other end truncated): save,
// load with the glue resolved, and one full paint into an image.
//
//   diagram_bench [sizes...]     e.g. diagram_bench 500 2000 10000

#include "DDiagram.h"
#include "DLine.h"
#include "DRectangle.h"
#include "DText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace {

// The peak resident set since the last reset, in MiB (Linux).
double peakMiB()
{
    // VmHWM is given in kB. The number after the label is divided by 1024, so "VmHWM:   204800 kB"
    // gives 200.0. Returns 0 when the file cannot be read or has no such line.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

void resetPeak()
{
    // On Linux, writing 5 to clear_refs resets the peak resident size to the current size. If the
    // file cannot be opened, the peak covers the whole process so far.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void build(DDiagram *d, int boxes)
{
    for (int i = 0; i < boxes; ++i) {
        // A grid of 100 columns, 140 px apart, with rows 90 px apart. Box 250 sits at (50·140,
        // 2·90) = (7000, 180), and each 120×70 box leaves a gap of 20 px on each side.
        const QPoint at((i % 100) * 140, (i / 100) * 90);
        // Boxes with i % 4 == 3 are text; the rest take Type(i % 2), which gives 0, 1, 0 for i % 4
        // = 0, 1, 2.
        DRectangle *box = (i % 4 == 3) ? d->getNewDText(at) : d->getNewDRectangle(at, DRectangle::Type(i % 2));
        box->setGeometry(QRect(at, QSize(120, 70)));
        box->setName(QStringLiteral("box %1").arg(i));
        // The comment contains <, " and &, so saving must escape them.
        box->setComment(QStringLiteral("Comment of box %1: <some> \"text\" & more").arg(i));
    }
}

// Lines from box i to boxes further on, each with one bend, glued at both
// ends, the ends' symbols varying.
void join(DDiagram *d, int lines)
{
    QList<DRectangle *> boxes;
    for (DObject *o : d->getObjects())
        if (DRectangle *b = qobject_cast<DRectangle *>(o))
            boxes.append(b);
    // n counts every DRectangle, text boxes included, since build stores them as DRectangle.
    const int n = int(boxes.size());
    for (int i = 0; i < lines; ++i) {
        DRectangle *from = boxes.at(i % n);
        // The first n lines each go to the next box; each later round adds 7 to the offset. For n
        // = 2000 and i = 2500, the line runs from box 500 to box (500 + 1 + 7) % 2000 = 508.
        DRectangle *to = boxes.at((i % n + 1 + i / n * 7) % n);
        // Small offsets (0–6 px across, 0–4 px down) keep lines between the same boxes from lying
        // exactly on top of one another.
        const QPoint a = from->boundingRect().center().toPoint() + QPoint(i % 7, 0);
        const QPoint b = to->boundingRect().center().toPoint() + QPoint(0, i % 5);
        DLine *line = d->getNewDLine(a);
        // Moving the end handle by b − a makes the line run from a to b. A bend is then added on
        // segment 0 and shifted by (15, −10).
        line->moveHandleBy(line->getHandleEnd(), b - a);
        line->setCurrentSegment(0);
        DHandle *bend = line->segmentAdd();
        line->moveHandleBy(bend, QPoint(15, -10));
        from->glue(line->getHandleBegin());
        to->glue(line->getHandleEnd());
        // The end symbols cycle: begin type i % 4, end type (i + 1) % 4, end flag i % 8, with the
        // end truncated on even i.
        line->setArrowType(DLine::Begin, DLine::enumArrowTypes(i % 4));
        line->setArrowType(DLine::End, DLine::enumArrowTypes((i + 1) % 4));
        line->setArrowFlag(DLine::End, DLine::enumArrowFlags(i % 8));
        line->setTruncate(DLine::End, i % 2 == 0);
        line->setName(QStringLiteral("line %1").arg(i));
    }
}

// Counts each glued handle across all lines; a fully glued diagram gives two per line.
int gluedEnds(DDiagram *d)
{
    int glued = 0;
    for (DObject *o : d->getObjects())
        if (DLine *l = qobject_cast<DLine *>(o))
            glued += (l->getHandleBegin()->getGluedTo() != nullptr) + (l->getHandleEnd()->getGluedTo() != nullptr);
    return glued;
}

double paintAll(DDiagram *d)
{
    // The image is the union of all bounding rectangles plus 2 px. The painter is translated so
    // the area's top-left corner lands at the image origin. Only the painting is timed, not the
    // image allocation or fill.
    QRectF area;
    for (DObject *o : d->getObjects())
        area |= o->boundingRect();
    QImage image(area.size().toSize() + QSize(2, 2), QImage::Format_RGB32);
    image.fill(Qt::white);
    QElapsedTimer t;
    t.start();
    QPainter p(&image);
    p.translate(-area.topLeft());
    for (DObject *o : d->getObjects())
        o->doPaint(&p, DObject::PaintScreen);
    p.end();
    return t.nsecsElapsed() / 1e6;
}

// One pass: build, save, reopen (check answers whether everything came
// back; loaded runs on the reopened diagram), save again.
struct Pass {
    // Times are in milliseconds. fileKiB is the size of the first save, rounded down.
    double buildMs = 0, saveMs = 0, loadMs = 0, resaveMs = 0;
    qint64 fileKiB = 0;
    bool ok = true;
    bool identical = false;
};

Pass run(const QTemporaryDir &dir, const QString &stem, const std::function<void(DDiagram *)> &make,
         const std::function<bool(DDiagram *)> &check, const std::function<void(DDiagram *)> &loaded)
{
    // The peak is reset at the start of each pass, so peakMiB() read after a pass covers that pass
    // only, provided the reset worked.
    resetPeak();
    Pass pass;
    const QString first = dir.filePath(stem + QStringLiteral("-a.cm"));
    const QString second = dir.filePath(stem + QStringLiteral("-b.cm"));
    QElapsedTimer t;
    {
        // Each diagram lives in its own scope, so the built one is destroyed before the file is
        // reopened.
        DDiagram d(nullptr);
        t.start();
        make(&d);
        pass.buildMs = t.nsecsElapsed() / 1e6;
        pass.ok = check(&d);
        t.restart();
        // The write always runs, even after a failed check, so the file exists and the identical
        // comparison still has data.
        pass.ok = d.doDataWrite(first) && pass.ok;
        pass.saveMs = t.nsecsElapsed() / 1e6;
    }
    {
        DDiagram d(nullptr);
        t.restart();
        pass.ok = d.doDataRead(first) && pass.ok;
        pass.loadMs = t.nsecsElapsed() / 1e6;
        // check runs on the reopened diagram only if the read succeeded.
        pass.ok = pass.ok && check(&d);
        // loaded runs between the load and the resave, so its work (the paint) is not counted in
        // the resave time.
        loaded(&d);
        t.restart();
        pass.ok = d.doDataWrite(second) && pass.ok;
        pass.resaveMs = t.nsecsElapsed() / 1e6;
    }
    QFile a(first), b(second);
    // The second save, made from the reopened diagram, must equal the first byte for byte. The
    // result is false if either file cannot be opened.
    pass.identical = a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.readAll() == b.readAll();
    pass.fileKiB = QFileInfo(first).size() / 1024;
    return pass;
}

} // namespace

int main(int argc, char **argv)
{
    // A QT_QPA_PLATFORM the caller already set is kept; otherwise offscreen is used. The variable
    // must be set before QApplication is constructed, because the platform is chosen then.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Schemawright"));
    QList<int> sizes;
    // A non-numeric argument becomes 0, which builds an empty diagram whose check still passes.
    for (int i = 1; i < argc; ++i)
        sizes << QByteArray(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = {500, 2000, 10000};

    QTemporaryDir dir;
    QTextStream out(stdout);
    out << "boxes   build ms   save ms   load ms   resave ms   file KiB   peak MiB   identical\n";
    for (int boxes : sizes) {
        const Pass pass = run(
            dir, QString::number(boxes), [boxes](DDiagram *d) { build(d, boxes); },
            [boxes](DDiagram *d) { return d->getObjects().size() == boxes; }, [](DDiagram *) {});
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7   %8\n")
                   .arg(boxes, 5)
                   .arg(pass.buildMs, 10, 'f', 1)
                   .arg(pass.saveMs, 9, 'f', 1)
                   .arg(pass.loadMs, 9, 'f', 1)
                   .arg(pass.resaveMs, 11, 'f', 1)
                   .arg(pass.fileKiB, 10)
                   .arg(peakMiB(), 10, 'f', 1)
                   .arg(pass.identical ? QStringLiteral("yes") : QStringLiteral("NO"));
        out.flush();
        // The run stops with exit code 1 at the first failing size, after that size's row has been
        // printed.
        if (!pass.ok || !pass.identical)
            return 1;
    }

    const int boxes = 2000, lines = 3000;
    double paintMs = 0;
    const Pass pass = run(
        dir, QStringLiteral("lines"),
        [&](DDiagram *d) {
            build(d, boxes);
            join(d, lines);
        },
        [&](DDiagram *d) { return d->getObjects().size() == boxes + lines && gluedEnds(d) == 2 * lines; },
        [&](DDiagram *d) { paintMs = paintAll(d); });
    out << "\nboxes  lines   build ms   save ms   load+glue ms   paint ms   resave ms   file KiB   peak MiB   identical\n";
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9   %10\n")
               .arg(boxes, 5)
               .arg(lines, 6)
               .arg(pass.buildMs, 10, 'f', 1)
               .arg(pass.saveMs, 9, 'f', 1)
               .arg(pass.loadMs, 14, 'f', 1)
               .arg(paintMs, 10, 'f', 1)
               .arg(pass.resaveMs, 11, 'f', 1)
               .arg(pass.fileKiB, 10)
               .arg(peakMiB(), 10, 'f', 1)
               .arg(pass.identical ? QStringLiteral("yes") : QStringLiteral("NO"));
    return pass.ok && pass.identical ? 0 : 1;
}
