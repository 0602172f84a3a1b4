// Measures how fast the logger writes lines: notices to the main log, and
// usage lines (main log, usage log and its rotation above 204800 bytes),
// from 1 and from 8 threads.
//
// The program copies itself into a temporary folder (bin/ beside log/) and
// runs the copy, so the measurement never touches the real log folder.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <thread>
#include <vector>

#include "Logger.h"

using qzwidgets::Logger;

namespace {

// Marks the run as the copy that measures, not the parent that sets up the folder.
const char ChildSwitch[] = "--measure";

// Each thread makes its own Logger named Bench plus its index. The time covers starting and
// joining the threads as well as the writing, and the result is in seconds.
double measure(int threads, int linesPerThread, bool usage)
{
    std::vector<std::thread> workers;
    QElapsedTimer timer;
    timer.start();
    for (int t = 0; t < threads; ++t) {
        // Captures by value, so each thread has its own t, usage and linesPerThread.
        workers.emplace_back([=] {
            Logger logger(QStringLiteral("Bench%1").arg(t));
            for (int i = 0; i < linesPerThread; ++i) {
                if (usage)
                    logger.usage("user action %d of thread %d with a little text", i, t);
                else
                    logger.notice("event %d of thread %d with a little text", i, t);
            }
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    return double(timer.nsecsElapsed()) / 1e9;
}

int runMeasurements(int lines)
{
    Logger::instance(); // open the logs before timing
    std::printf("%-28s %8s %10s %14s %12s\n", "case", "threads", "lines", "lines/s", "us/line");
    for (bool usage : {false, true}) {
        for (int threads : {1, 8}) {
            // Integer division drops the remainder; for example, 200000 / 8 gives 25000. The rates
            // use perThread × threads, the number of lines actually written.
            const int perThread = lines / threads;
            const double seconds = measure(threads, perThread, usage);
            const double total = double(perThread) * threads;
            std::printf("%-28s %8d %10.0f %14.0f %12.2f\n",
                        usage ? "usage log, rotating" : "main log", threads, total,
                        total / seconds, seconds * 1e6 / total);
        }
    }
    // Prints the logger's usage-line count after both usage cases have run.
    const Logger probe(QStringLiteral("bench"));
    std::printf("usage lines logged: %u\n", probe.usagesLogged());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // removeAll returns how many it removed, so the switch may sit anywhere among the arguments,
    // and the first remaining one is the line count.
    const bool child = args.removeAll(QString::fromLatin1(ChildSwitch)) > 0;
    const int lines = args.isEmpty() ? 200000 : args.first().toInt();

    if (child) {
        // toInt gives 0 for text that isn't a number, so zero, negative or unreadable counts fall
        // back to 200000.
        const int rc = runMeasurements(lines > 0 ? lines : 200000);
        Logger::destroy();
        return rc;
    }

    // The temporary folder, with the copied program and its logs, is removed when root goes out of
    // scope.
    QTemporaryDir root;
    if (!root.isValid() || !QDir(root.path()).mkpath(QStringLiteral("bin"))
        || !QDir(root.path()).mkpath(QStringLiteral("log"))) {
        std::fprintf(stderr, "cannot prepare a temporary folder\n");
        return 1;
    }
    const QString copy = root.filePath(QStringLiteral("bin/logger_bench"));
    if (!QFile::copy(QCoreApplication::applicationFilePath(), copy)) {
        std::fprintf(stderr, "cannot copy the program to %s\n", qPrintable(copy));
        return 1;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The copy no longer sits beside the program's libraries, so ../lib of the running program is
    // put first on the search path, ahead of any existing entries.
    const QString libs = QCoreApplication::applicationDirPath() + QStringLiteral("/../lib");
    const QString old = env.value(QStringLiteral("LD_LIBRARY_PATH"));
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), old.isEmpty() ? libs : libs + QLatin1Char(':') + old);
    QProcess process;
    process.setProcessEnvironment(env);
    // The child's output goes straight to this process's stdout and stderr.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(copy, {QString::fromLatin1(ChildSwitch), QString::number(lines)});
    // Waits without a time limit; a crash or failed start gives exit code 1.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return 1;
    // Read after the child has exited, from log/ beside the copy's bin/.
    const qint64 mainSize = QFileInfo(root.filePath(QStringLiteral("log/logger_bench.log"))).size();
    std::printf("main log: %lld bytes\n", static_cast<long long>(mainSize));
    return process.exitCode();
}
