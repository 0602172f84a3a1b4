// MD5 of qztools against OpenSSL's, paired per round: both digest the same
// file (SIZE MiB of pseudo-random bytes in a temporary folder, read through
// the page cache), ours reading it in 64 KiB pieces as `openssl dgst -md5`
// does. Each round runs both, in alternating order; the digests must agree.
// Prints each program's median time and MB/s and the median of the rounds'
// ratios (ours / openssl), by wall time and by processor time (user and
// system, which a loaded machine disturbs less), and ours on memory alone.
// Usage: md5_bench [SIZE_MIB] [ROUNDS]
#include "md5.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

double cpuSeconds(int who)
{
    rusage u{};
    getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

QByteArray hex(const md5_byte_t digest[16])
{
    return QByteArray(reinterpret_cast<const char *>(digest), 16).toHex();
}

// Digest of the file read in 64 KiB pieces, and the seconds it took.
QByteArray ours(const QString &path, double *seconds, double *cpu)
{
    const double cpuBefore = cpuSeconds(RUSAGE_SELF);
    QElapsedTimer timer;
    timer.start();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    md5_digest_state state;
    md5_init(&state);
    std::vector<char> buffer(65536);
    for (;;) {
        const qint64 n = f.read(buffer.data(), qint64(buffer.size()));
        if (n <= 0)
            break;
        md5_append(&state, reinterpret_cast<const md5_byte_t *>(buffer.data()), int(n));
    }
    md5_byte_t digest[16];
    md5_finish(&state, digest);
    *seconds = double(timer.nsecsElapsed()) / 1e9;
    *cpu = cpuSeconds(RUSAGE_SELF) - cpuBefore;
    return hex(digest);
}

QByteArray openssl(const QString &path, double *seconds, double *cpu)
{
    const double cpuBefore = cpuSeconds(RUSAGE_CHILDREN);
    QElapsedTimer timer;
    timer.start();
    QProcess p;
    p.start(QStringLiteral("openssl"), {QStringLiteral("dgst"), QStringLiteral("-md5"), QStringLiteral("-r"), path});
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        return {};
    *seconds = double(timer.nsecsElapsed()) / 1e9;
    *cpu = cpuSeconds(RUSAGE_CHILDREN) - cpuBefore;
    return p.readAllStandardOutput().left(32);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int mib = argc > 1 ? std::max(1, atoi(argv[1])) : 512;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 7;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.bin"));
    QByteArray data(qsizetype(mib) * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(67);
    generator.fillRange(reinterpret_cast<quint32 *>(data.data()), data.size() / 4);
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }

    std::vector<double> mine, theirs, ratios, cpuRatios, memory;
    double unused = 0, unusedCpu = 0;
    ours(path, &unused, &unusedCpu); // the page cache holds the file from here on
    for (int r = 0; r < rounds; ++r) {
        double a = 0, b = 0, ca = 0, cb = 0;
        QByteArray da, db;
        if (r % 2) {
            db = openssl(path, &b, &cb);
            da = ours(path, &a, &ca);
        } else {
            da = ours(path, &a, &ca);
            db = openssl(path, &b, &cb);
        }
        if (da.isEmpty() || da != db) {
            std::fprintf(stderr, "digests differ: %s against openssl's %s\n", da.constData(), db.constData());
            return 1;
        }
        mine.push_back(a);
        theirs.push_back(b);
        ratios.push_back(a / b);
        cpuRatios.push_back(cb > 0 ? ca / cb : 0);

        QElapsedTimer timer;
        timer.start();
        md5_digest_state state;
        md5_init(&state);
        md5_append(&state, reinterpret_cast<const md5_byte_t *>(data.constData()), int(std::min<qsizetype>(data.size(), 1 << 30)));
        md5_byte_t digest[16];
        md5_finish(&state, digest);
        memory.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    const double megabytes = double(data.size()) / 1e6;
    std::printf("%d MiB, %d rounds\n", mib, rounds);
    std::printf("qztools md5 (file)     %8.3f s  %7.1f MB/s\n", median(mine), megabytes / median(mine));
    std::printf("openssl dgst -md5      %8.3f s  %7.1f MB/s\n", median(theirs), megabytes / median(theirs));
    std::printf("qztools md5 (memory)   %8.3f s  %7.1f MB/s\n", median(memory), megabytes / median(memory));
    std::printf("ratio qztools/openssl, median of rounds: %.3f wall, %.3f processor time\n", median(ratios),
                median(cpuRatios));
    return 0;
}
