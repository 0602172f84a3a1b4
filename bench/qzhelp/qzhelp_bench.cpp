// Builds a help collection of 20,000 contents entries and 50,000 index
// keywords in 10 index files, loads it into the help window and times it,
// then times look-ups in the "Look For:" field and the topics of a keyword
// on 40,000 pages.
//
//   qzhelp_bench [folder]     (run offscreen: QT_QPA_PLATFORM=offscreen)

#include "HelpContents.h"
#include "HelpIndex.h"
#include "HelpInstalled.h"
#include "HelpMainWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

// Writes a generated help collection into a folder, then times the help window on it: loading the
// nested main file, rebuilding the keyword list, "Look For:" look-ups and removing the collection;
// then loading the ten part files one by one; then gathering the topics of one keyword that points
// at 40,000 pages. writeCollection must finish before any window opens the files. Each block
// builds its own HelpMainWindow, so nothing loaded in one block carries into the next.
static const int Parts = 10;
static const int EntriesPerPart = 2000;     // with the main file's root: 20,001 entries
static const int KeywordsPerPart = 5000;    // 50,000 keywords

// Writes n in base 20, least significant digit first, one syllable per digit; for example 0 gives
// "ta" and 20 gives "table" (0 → "ta", then 1 → "ble").
static QString word(quint32 n)
{
    static const char *const syllables[] = {"ta", "ble", "co", "lum", "key", "in", "dex", "ref", "vi", "ew",
                                            "se", "quen", "ce", "tri", "ger", "do", "main", "ru", "le", "pro"};
    QString s;
    do {
        s += QLatin1String(syllables[n % 20]);
        n /= 20;
    } while (n);
    return s;
}

static void writeText(const QString &path, const QString &text)
{
    QFile f(path);
    // Exits with status 1, because every later timing would load a file that was never written.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    f.write(text.toUtf8());
}

static void writeCollection(const QString &dir)
{
    QString main = QStringLiteral(":title=Benchmark Guide\nGuide=index.html\n");
    for (int p = 0; p < Parts; ++p) {
        main += QStringLiteral(" Part %1=part%1.cnt\n").arg(p);
        QString part = QStringLiteral(":title=Part %1\n:index=part%1.idx\nPart %1=part%1.html\n").arg(p);
        // Chapters of 19 sections, some sections with two sub-sections.
        for (int e = 1; e < EntriesPerPart; ++e) {
            // e%20==1 makes chapters (1, 21, 41…); multiples of 7 become sub-sections, except
            // where e%20==2, the line right after a chapter, where depth 3 would skip depth 2
            // (e=42 stays at 2).
            const int depth = e % 20 == 1 ? 1 : (e % 7 == 0 && e % 20 != 2 ? 3 : 2);
            part += QString(depth, QLatin1Char(' '))
                + QStringLiteral("Entry %1.%2=pages/p%1_%2.html\n").arg(p).arg(e);
        }
        writeText(dir + QStringLiteral("/part%1.cnt").arg(p), part);

        QString index;
        for (int k = 0; k < KeywordsPerPart; ++k) {
            // Every fourth keyword is a sub-entry; every tenth repeats one of
            // another part, so keywords group across collections.
            const quint32 n = k % 10 == 0 ? quint32(k) : quint32(p * KeywordsPerPart + k) * 2654435761u % 1000003u;
            index += (k % 4 == 3 ? QStringLiteral(" ") : QString()) + word(n)
                + QStringLiteral("=pages/p%1_%2.html\n").arg(p).arg(k % EntriesPerPart);
        }
        writeText(dir + QStringLiteral("/part%1.idx").arg(p), index);
    }
    writeText(dir + QStringLiteral("/main.cnt"), main);
    writeText(dir + QStringLiteral("/index.html"), QStringLiteral("<h1>Benchmark</h1>"));
}

int main(int argc, char *argv[])
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QApplication app(argc, argv);
    setHelpApplicationNames();
    QTemporaryDir scratch;
    // Without an argument the files go into the temporary folder, which is deleted when scratch is
    // destroyed at the end of main.
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.path();
    QDir().mkpath(dir);
    // Settings are read from and written to the folder's config, not the user's own settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir + QStringLiteral("/config"));
    qputenv("XDG_CONFIG_HOME", (dir + QStringLiteral("/config")).toLocal8Bit());
    writeCollection(dir);

    QElapsedTimer timer;
    {
        HelpMainWindow window;
        window.show();
        // Lets showing the window finish before the timer starts, so only loadContents is counted.
        QApplication::processEvents();
        timer.start();
        window.loadContents(dir + QStringLiteral("/main.cnt"));
        // Runs the events loadContents queued, so their work falls inside the load time.
        QApplication::processEvents();
        const qint64 loadMs = timer.elapsed();
        std::printf("one file, 10 nested parts: %lld contents records, %lld index records, %d keyword rows: %lld ms\n",
                    qint64(window.contentsRecords().size()), qint64(window.indexRecords().size()),
                    window.helpIndex()->list->count(), loadMs);

        HelpIndex *index = window.helpIndex();
        timer.start();
        index->rebuildList();
        std::printf("  of which one keyword list rebuild: %lld ms\n", timer.elapsed());
        const QStringList needles = {QStringLiteral("t"), QStringLiteral("ta"), QStringLiteral("ruru"),
                                     QStringLiteral("zz"), word(999999)};
        for (const QString &needle : needles) {
            // Each look-up starts from row 0; the printed row shows where the look-up moved the
            // selection.
            index->list->setCurrentRow(0);
            QElapsedTimer one;
            one.start();
            index->lookFor->setText(needle);
            // Only the work that runs synchronously from setText is timed; there is no
            // processEvents call.
            const qint64 us = one.nsecsElapsed() / 1000;
            std::printf("look-up \"%s\": %lld us (row %d)\n", qPrintable(needle), us, index->list->currentRow());
        }
        timer.start();
        // Removes the main file's record, which holds the ten nested parts.
        window.fileRemoveContents(window.contentsRecords().first()->removeId);
        std::printf("remove the collection: %lld ms\n", timer.elapsed());
    }
    {
        HelpMainWindow window;
        window.show();
        QApplication::processEvents();
        timer.start();
        // Each part file is loaded as its own collection rather than nested under one main file.
        for (int p = 0; p < Parts; ++p)
            window.loadContents(dir + QStringLiteral("/part%1.cnt").arg(p));
        QApplication::processEvents();
        std::printf("10 files one after another: %lld contents records, %d keyword rows: %lld ms\n",
                    qint64(window.contentsRecords().size()), window.helpIndex()->list->count(), timer.elapsed());
    }
    {
        // One keyword on 40,000 pages: the topics offered for it.
        QString many;
        // Every line names the same keyword with a different page, so the keyword groups 40,000
        // topics.
        for (int i = 0; i < 40000; ++i)
            many += QStringLiteral("Many=p%1.html\n").arg(i);
        writeText(dir + QStringLiteral("/many.idx"), many);
        writeText(dir + QStringLiteral("/many.cnt"), QStringLiteral(":title=Many\n:index=many.idx\nMany=p0.html\n"));
        HelpMainWindow window;
        window.show();
        QApplication::processEvents();
        window.loadContents(dir + QStringLiteral("/many.cnt"));
        HelpIndex *index = window.helpIndex();
        index->lookFor->setText(QStringLiteral("many"));
        // The look-up may leave no current row; then the topics timing is skipped.
        const auto *entry = static_cast<HelpIndexListBoxItem *>(index->list->currentItem());
        if (entry) {
            timer.start();
            const qsizetype topics = index->collectTopics(entry->indexItem->group).size();
            std::printf("topics of one keyword on 40,000 pages: %lld topics in %lld ms\n", qint64(topics),
                        timer.elapsed());
        }
    }
    return 0;
}
