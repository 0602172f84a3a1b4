// The real window with large models.
//
//   window_bench make TABLES FILE   writes an SQL-92 model (FILE.sqm) of
//                                   TABLES tables of 6 columns, a primary
//                                   key each and 1.5 TABLES references
//   window_bench open FILE          starts the program with FILE given on
//                                   the command line, prints the time to
//                                   the event loop, to the first paint of
//                                   the canvas and the panner, whether the
//                                   model was marked modified, and the peak
//                                   memory; then quits
//   window_bench save TABLES FILE [tree]
//                                   builds that model and saves it as the
//                                   program does, element by element, or
//                                   with "tree" as one tree written at the
//                                   end; prints the time and the memory the
//                                   save added at its peak
//   window_bench export FILE PNG [whole]
//                                   opens FILE likewise and exports its
//                                   diagram to PNG as "Export to a Bitmap
//                                   file" does (in bands of rows), or with
//                                   "whole" as one picture through the
//                                   image writer; prints the time, the
//                                   file's size and the memory the export
//                                   added at its peak
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DPanner.h"
#include "DPngBands.h"
#include "MVCContainer.h"
#include "MVCXmlWriter.h"
#include "PMColumn.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMTableNormal.h"
#include "PannerDock.h"
#include "PMColumn.h"
#include "PMModelFactory.h"
#include "Schemawright.h"
#include "Startup.h"
#include "vexa.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

QElapsedTimer sinceStart;
QByteArray exportTo;
bool exportWhole = false;

long peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

long statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(std::strlen(field))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// The peak so far starts again from the present size.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

PMModel *build(MVCContainer *holder, int tables, int *referenceCount)
{
    // The plug-in as the program loads it, from the build's plug-in folder.
    using namespace vexa;
    auto *trader = static_cast<ComponentTrader *>(ComponentTrader::traderRef().instance());
    auto *locator = dynamic_cast<LibraryLocator *>(trader->findServiceRef(ComponentTrader::LocatorPath).instance());
    const QString folder = LibraryLocator::resolveFolder(QStringLiteral("../plugins/pmodels"));
    if (!locator || !locator->loadComponentLibrary("SQL92", QFile::encodeName(folder).constData(), LibraryLocator::Register)) {
        std::fprintf(stderr, "cannot load the SQL-92 plug-in from %s\n", qPrintable(folder));
        return nullptr;
    }
    auto *factory = dynamic_cast<PMModelFactory *>(trader->findServiceRef(QStringLiteral("/Database/Plugin/SQL92Factory")).instance());
    if (!factory)
        return nullptr;
    PMModel *model = factory->createModel(holder);
    model->setName(QStringLiteral("bench%1").arg(tables));
    QList<PMTableNormal *> all;
    for (int t = 0; t < tables; ++t) {
        PMTableNormal *table = model->getNewTable(QPoint((t % 50) * 220 + 20, (t / 50) * 200 + 20));
        table->setName(QStringLiteral("table_%1").arg(t));
        for (int c = 0; c < 6; ++c) {
            PMColumn *column = table->getNewColumn();
            column->setName(QStringLiteral("col_%1").arg(c));
            column->setDataType(c % 2 ? QStringLiteral("VARCHAR") : QStringLiteral("INTEGER"));
            if (c % 2)
                column->setLength(QStringLiteral("40"));
        }
        table->getNewKey(QStringLiteral("pk_%1").arg(t), PMTableBase::KeyPrimary, nullptr)->addColumn(QStringLiteral("col_0"));
        table->doAdjustToText();
        all.append(table);
    }
    const int references = tables * 3 / 2;
    for (int r = 0; r < references; ++r) {
        const int child = r < tables ? r : (r - tables) * 2;
        int parent = r < tables ? (7 * child + 3) % tables : (11 * child + 5) % tables;
        if (parent == child)
            parent = (parent + 1) % tables;
        PMReference *line = model->getNewReference(QPoint(0, 0));
        line->setName(QStringLiteral("fk_%1").arg(r));
        line->doSetUp(all.at(child), all.at(parent));
        PMKey *key = all.at(child)->getNewKey(line->getName(), PMTableBase::KeyForeign, line);
        PMRefExpression *pair = key->addColumn(QStringLiteral("col_%1").arg(1 + 2 * (r % 2)));
        pair->setParentColumn(QStringLiteral("col_0"));
        pair->bindColumn(1, all.at(parent)->getColumn(QStringLiteral("col_0")));
    }
    *referenceCount = references;
    return model;
}

int make(int tables, const QString &file)
{
    MVCContainer holder(nullptr);
    int references = 0;
    PMModel *model = build(&holder, tables, &references);
    if (!model || !model->doDataWrite(file))
        return 1;
    std::printf("%s: %d tables, %d references\n", qPrintable(file), tables, references);
    return 0;
}

// Saves a model of TABLES tables as the program does (each element written
// once made) or, with "tree", as one tree written at the end; prints the
// time and the memory the save added at its peak.
int save(int tables, const QString &file, bool tree)
{
    MVCContainer holder(nullptr);
    int references = 0;
    PMModel *model = build(&holder, tables, &references);
    if (!model)
        return 1;
    const long before = statusKiB("VmRSS:");
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    bool ok = false;
    if (tree) {
        QDomDocument doc(QStringLiteral("MyDiagram"));
        doc.setContent(QStringLiteral("<%1></%1>").arg(QLatin1String(model->metaObject()->className())));
        QDomElement root = doc.documentElement();
        doc.insertBefore(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                         QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")),
                         root);
        root.setAttribute(QStringLiteral("Version"), model->getVersion());
        model->doSave(&doc, &root);
        ok = MVCXmlWriter::writeFile(doc, file, nullptr, 1);
    } else {
        ok = model->doDataWrite(file);
    }
    const qint64 ms = timer.elapsed();
    std::printf("save %s (%s): %d tables, %d references, %lld ms, %lld bytes, peak +%ld KiB\n", ok ? "ok" : "FAILED",
                tree ? "one tree" : "streamed", tables, references, ms, qint64(QFileInfo(file).size()),
                statusKiB("VmHWM:") - before);
    return ok ? 0 : 1;
}

void painted(Schemawright *window)
{
    const qint64 loop = sinceStart.elapsed();
    auto *editor = qobject_cast<DDiagramEditor *>(window->getCurrentEditor());
    auto *dock = window->findChild<PannerDock *>(QStringLiteral("Panner"));
    if (!editor || !dock) {
        std::printf("no editor\n");
        QCoreApplication::exit(1);
        return;
    }
    editor->getContainer()->viewport()->repaint();
    dock->getPanner()->repaint();
    const qint64 paint = sinceStart.elapsed();
    DDiagram *model = editor->getDDiagram();
    std::printf("event loop %lld ms, painted %lld ms, %lld shapes, modified %d, peak %ld KiB\n", loop, paint,
                qint64(model->getObjects().size()), model->getModified() ? 1 : 0, peakKiB());
    if (!exportTo.isEmpty() && exportWhole) {
        const long before = statusKiB("VmRSS:");
        resetPeak();
        QElapsedTimer timer;
        timer.start();
        QImage image = editor->getContainer()->doCreateImage();
        const qint64 drawn = timer.elapsed();
        QImageWriter writer(QString::fromLocal8Bit(exportTo), "png");
        const bool ok = !image.isNull() && writer.write(image);
        std::printf("export (whole picture) %s: %d x %d px (diagram %d x %d), drawn %lld ms, written %lld ms, "
                    "%lld bytes, peak +%ld KiB\n",
                    ok ? "ok" : "FAILED", image.width(), image.height(), editor->getContainer()->getSize().width(),
                    editor->getContainer()->getSize().height(), drawn, timer.elapsed(),
                    qint64(QFileInfo(QString::fromLocal8Bit(exportTo)).size()), statusKiB("VmHWM:") - before);
    } else if (!exportTo.isEmpty()) {
        const long before = statusKiB("VmRSS:");
        resetPeak();
        QElapsedTimer timer;
        timer.start();
        QString why;
        const bool ok = dpng::writeCanvas(editor->getContainer(), editor->getDDiagram(), QString::fromLocal8Bit(exportTo), 2834, &why);
        std::printf("export (bands of rows) %s%s: diagram %d x %d, %lld ms, %lld bytes, peak +%ld KiB\n",
                    ok ? "ok" : "FAILED ", qPrintable(why), editor->getContainer()->getSize().width(),
                    editor->getContainer()->getSize().height(), timer.elapsed(),
                    qint64(QFileInfo(QString::fromLocal8Bit(exportTo)).size()), statusKiB("VmHWM:") - before);
    }
    std::fflush(stdout);
    // Quits without the closing questions.
    model->setModified(false);
    QCoreApplication::exit(0);
}

void hook(Schemawright *window)
{
    std::printf("window shown and file opened %lld ms\n", sinceStart.elapsed());
    QTimer::singleShot(0, window, [window] { painted(window); });
}

} // namespace

int main(int argc, char **argv)
{
    sinceStart.start();
    if (argc == 4 && !std::strcmp(argv[1], "make")) {
        QApplication app(argc, argv);
        return make(std::atoi(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if ((argc == 4 || argc == 5) && !std::strcmp(argv[1], "save")) {
        QApplication app(argc, argv);
        return save(std::atoi(argv[2]), QString::fromLocal8Bit(argv[3]), argc == 5 && !std::strcmp(argv[4], "tree"));
    }
    if ((argc == 3 && !std::strcmp(argv[1], "open")) || ((argc == 4 || argc == 5) && !std::strcmp(argv[1], "export"))) {
        if (argc >= 4)
            exportTo = argv[3];
        exportWhole = argc == 5 && !std::strcmp(argv[4], "whole");
        setStartupHook(hook);
        char *args[] = {argv[0], argv[2], nullptr};
        return schemawrightMain(2, args);
    }
    std::fprintf(stderr, "usage: window_bench make TABLES FILE | save TABLES FILE [tree] | open FILE | export FILE PNG [whole]\n");
    return 2;
}
