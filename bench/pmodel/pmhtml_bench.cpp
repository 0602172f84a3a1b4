// Exports a model of N tables (10 columns, a primary key and an index
// each, laid out 50 to a row) as HTML into a fresh folder and prints the
// time, the number of files, the peak memory of the process before and
// after the export, and the size of the whole-diagram picture.
//
//   pmhtml_bench [tables] [folder]   (a folder given is kept, else a
//                                     temporary one is removed)

#include "TestGrammarModel.h"

#include "PMKey.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QImageReader>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace {

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int tables = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    MVCContainer container(nullptr);
    TGModel model(&container);
    for (int t = 0; t < tables; ++t) {
        PMTableNormal *table = model.getNewTable(QPoint((t % 50) * 180, (t / 50) * 220));
        table->setName(QStringLiteral("T%1").arg(t));
        table->setComment(QStringLiteral("Table number %1 & co").arg(t));
        for (int c = 0; c < 10; ++c) {
            PMColumn *column = table->getNewColumn();
            column->setName(QStringLiteral("C%1").arg(c));
            column->setLength(QStringLiteral("20"));
            column->setDataType(c == 0 ? QStringLiteral("INTEGER") : QStringLiteral("VARCHAR"));
            column->setPrimaryKey(c == 0);
        }
        PMKey *key = table->getNewKey(QStringLiteral("pk_T%1").arg(t), 0, nullptr);
        key->addColumn(QStringLiteral("C0"));
        key->changeKeyType(1);
        PMIndex *index = table->getNewIndex();
        index->setName(QStringLiteral("ix_T%1").arg(t));
        index->getNewIndexColumn()->setName(QStringLiteral("C1"));
        table->doAdjustToText();
    }
    const long before = peakKilobytes();
    QTemporaryDir temporary;
    const QDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path());
    if (!dir.exists() && !QDir().mkpath(dir.path()))
        return 2;
    model.setName(QStringLiteral("Bench & co"));
    QElapsedTimer timer;
    timer.start();
    const bool ok = model.doExportHTML(dir.path());
    const qint64 ms = timer.elapsed();
    int files = 0;
    qint64 bytes = 0;
    for (QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        it.next();
        ++files;
        bytes += it.fileInfo().size();
    }
    const QString picture = dir.filePath(QStringLiteral("pics/mz_diagram.png"));
    const QSize size = QImageReader(picture).size();
    std::printf("tables %d: export %s in %lld ms, %d files (%.1f MB), peak memory %ld MB before, %ld MB after; "
                "diagram picture %dx%d (%.1f MB)\n",
                tables, ok ? "ok" : "FAILED", static_cast<long long>(ms), files, bytes / 1e6, before / 1024,
                peakKilobytes() / 1024, size.width(), size.height(), QFileInfo(picture).size() / 1e6);
    return ok ? 0 : 1;
}
