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

namespace {

// The peak resident set since the last reset, in MiB (Linux).
double peakMiB()
{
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
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void build(DDiagram *d, int boxes)
{
    for (int i = 0; i < boxes; ++i) {
        const QPoint at((i % 100) * 140, (i / 100) * 90);
        DRectangle *box = (i % 4 == 3) ? d->getNewDText(at) : d->getNewDRectangle(at, DRectangle::Type(i % 2));
        box->setGeometry(QRect(at, QSize(120, 70)));
        box->setName(QStringLiteral("box %1").arg(i));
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
    const int n = int(boxes.size());
    for (int i = 0; i < lines; ++i) {
        DRectangle *from = boxes.at(i % n);
        DRectangle *to = boxes.at((i % n + 1 + i / n * 7) % n);
        const QPoint a = from->boundingRect().center().toPoint() + QPoint(i % 7, 0);
        const QPoint b = to->boundingRect().center().toPoint() + QPoint(0, i % 5);
        DLine *line = d->getNewDLine(a);
        line->moveHandleBy(line->getHandleEnd(), b - a);
        line->setCurrentSegment(0);
        DHandle *bend = line->segmentAdd();
        line->moveHandleBy(bend, QPoint(15, -10));
        from->glue(line->getHandleBegin());
        to->glue(line->getHandleEnd());
        line->setArrowType(DLine::Begin, DLine::enumArrowTypes(i % 4));
        line->setArrowType(DLine::End, DLine::enumArrowTypes((i + 1) % 4));
        line->setArrowFlag(DLine::End, DLine::enumArrowFlags(i % 8));
        line->setTruncate(DLine::End, i % 2 == 0);
        line->setName(QStringLiteral("line %1").arg(i));
    }
}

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

// Answers false when something did not come back.
bool linesBench(QTextStream &out, const QTemporaryDir &dir, int boxes, int lines)
{
    resetPeak();
    const QString first = dir.filePath(QStringLiteral("lines-a.cm"));
    const QString second = dir.filePath(QStringLiteral("lines-b.cm"));
    QElapsedTimer t;
    double buildMs = 0, saveMs = 0, loadMs = 0, paintMs = 0, resaveMs = 0;
    bool ok = true;
    {
        DDiagram d(nullptr);
        t.start();
        build(&d, boxes);
        join(&d, lines);
        buildMs = t.nsecsElapsed() / 1e6;
        ok = gluedEnds(&d) == 2 * lines;
        t.restart();
        ok = d.doDataWrite(first) && ok;
        saveMs = t.nsecsElapsed() / 1e6;
    }
    {
        DDiagram d(nullptr);
        t.restart();
        ok = d.doDataRead(first) && ok;
        loadMs = t.nsecsElapsed() / 1e6;
        ok = ok && d.getObjects().size() == boxes + lines && gluedEnds(&d) == 2 * lines;
        paintMs = paintAll(&d);
        t.restart();
        ok = d.doDataWrite(second) && ok;
        resaveMs = t.nsecsElapsed() / 1e6;
    }
    QFile a(first), b(second);
    const bool identical = a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.readAll() == b.readAll();
    out << "\nboxes  lines   build ms   save ms   load+glue ms   paint ms   resave ms   file KiB   peak MiB   identical\n";
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9   %10\n")
               .arg(boxes, 5)
               .arg(lines, 6)
               .arg(buildMs, 10, 'f', 1)
               .arg(saveMs, 9, 'f', 1)
               .arg(loadMs, 14, 'f', 1)
               .arg(paintMs, 10, 'f', 1)
               .arg(resaveMs, 11, 'f', 1)
               .arg(QFileInfo(first).size() / 1024, 10)
               .arg(peakMiB(), 10, 'f', 1)
               .arg(identical ? QStringLiteral("yes") : QStringLiteral("NO"));
    out.flush();
    return ok && identical;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Schemawright"));
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QByteArray(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = {500, 2000, 10000};

    QTemporaryDir dir;
    QTextStream out(stdout);
    out << "boxes   build ms   save ms   load ms   resave ms   file KiB   peak MiB   identical\n";
    for (int boxes : sizes) {
        resetPeak();
        const QString first = dir.filePath(QStringLiteral("a%1.cm").arg(boxes));
        const QString second = dir.filePath(QStringLiteral("b%1.cm").arg(boxes));
        QElapsedTimer t;
        double buildMs = 0, saveMs = 0, loadMs = 0, resaveMs = 0;
        bool ok = true;
        {
            DDiagram d(nullptr);
            t.start();
            build(&d, boxes);
            buildMs = t.nsecsElapsed() / 1e6;
            t.restart();
            ok = d.doDataWrite(first) && ok;
            saveMs = t.nsecsElapsed() / 1e6;
        }
        {
            DDiagram d(nullptr);
            t.restart();
            ok = d.doDataRead(first) && ok;
            loadMs = t.nsecsElapsed() / 1e6;
            ok = ok && d.getObjects().size() == boxes;
            t.restart();
            ok = d.doDataWrite(second) && ok;
            resaveMs = t.nsecsElapsed() / 1e6;
        }
        QFile a(first), b(second);
        const bool identical = a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.readAll() == b.readAll();
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7   %8\n")
                   .arg(boxes, 5)
                   .arg(buildMs, 10, 'f', 1)
                   .arg(saveMs, 9, 'f', 1)
                   .arg(loadMs, 9, 'f', 1)
                   .arg(resaveMs, 11, 'f', 1)
                   .arg(QFileInfo(first).size() / 1024, 10)
                   .arg(peakMiB(), 10, 'f', 1)
                   .arg(identical ? QStringLiteral("yes") : QStringLiteral("NO"));
        out.flush();
        if (!ok)
            return 1;
    }
    return linesBench(out, dir, 2000, 3000) ? 0 : 1;
}
