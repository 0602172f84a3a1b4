#pragma once
// Hostile names for readers of files: in a folder of the test's own, "zero"
// (a link to /dev/zero), "fifo" (a FIFO nobody writes), "folder" and
// "sparse" (a regular file of a given size that takes no disk space); and
// the bounds a reader must keep: a watchdog that fails the whole program
// when a step blocks, and the resident memory of the process.

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace swtest {

struct HostileFiles
{
    QString zero, fifo, folder, sparse;

    // Makes them in dir, each name followed by suffix; sparse gets
    // sparseSize bytes. False when one could not be made.
    bool make(const QString &dir, qint64 sparseSize, const QString &suffix = QString())
    {
        zero = dir + QStringLiteral("/zero") + suffix;
        fifo = dir + QStringLiteral("/fifo") + suffix;
        folder = dir + QStringLiteral("/folder") + suffix;
        sparse = dir + QStringLiteral("/sparse") + suffix;
        QFile::remove(zero);
        QFile::remove(fifo);
        if (!QFile::link(QStringLiteral("/dev/zero"), zero))
            return false;
        if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
            return false;
        if (!QDir().mkpath(folder))
            return false;
        QFile big(sparse);
        return big.open(QIODevice::WriteOnly | QIODevice::Truncate) && big.resize(sparseSize);
    }
};

// Ends the program with a message when the guarded step takes longer than
// the limit: a reader that blocks on a FIFO fails instead of hanging.
class Watchdog
{
public:
    Watchdog(const char *step, std::chrono::seconds limit) : thread([this, step, limit] {
        std::unique_lock lock(mutex);
        if (!done.wait_for(lock, limit, [this] { return finished; })) {
            std::fprintf(stderr, "FAIL: %s did not return within %lld s\n", step, (long long)limit.count());
            std::_Exit(3);
        }
    }) {}
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex);
            finished = true;
        }
        done.notify_all();
        thread.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread thread;
};

// The resident memory of this process in KiB (0 when unknown).
inline qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

} // namespace swtest
