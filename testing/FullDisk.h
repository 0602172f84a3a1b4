#pragma once
// A small file system that fills up, for tests of writes that must fail
// loudly: a tmpfs of a few KiB mounted on a fresh folder, in a mount
// namespace of this test process alone (so nothing outlives the process),
// unmounted at the end of the scope. Needs the superuser, as ./test and CI
// run; elsewhere error() says why and the test fails.

#include "TestKit.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

namespace swtest {

class FullDisk
{
public:
    explicit FullDisk(int kibibytes)
    {
        static const QString privateNamespace = [] {
            if (::unshare(CLONE_NEWNS) != 0)
                return QStringLiteral("unshare: ") + QString::fromLocal8Bit(std::strerror(errno));
            if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return QStringLiteral("making the mounts private: ") + QString::fromLocal8Bit(std::strerror(errno));
            return QString();
        }();
        if (!privateNamespace.isEmpty()) {
            failure = privateNamespace;
            return;
        }
        if (!holder.isValid()) {
            failure = QStringLiteral("no temporary folder");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k";
        if (::mount("tmpfs", QFile::encodeName(holder.path()).constData(), "tmpfs", 0, options.constData()) != 0) {
            failure = QStringLiteral("mounting a tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        mounted = true;
    }
    ~FullDisk()
    {
        if (mounted)
            ::umount2(QFile::encodeName(holder.path()).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool isReady() const { return mounted; }
    QString error() const { return failure; }
    // The mounted folder.
    QString path() const { return holder.path(); }

private:
    QTemporaryDir holder;
    QString failure;
    bool mounted = false;
};

} // namespace swtest

#define SWTEST_FULL_DISK(var, kibibytes)                                              \
    swtest::FullDisk var(kibibytes);                                                  \
    QVERIFY2(var.isReady(), qPrintable(QStringLiteral("a small file system: ") + var.error()))
