/*
 * Writes bytes to a file through QSaveFile, so fileName is replaced only by the commit after every
 * byte has reached the temporary file, and each failing step returns false with the system's
 * reason. An optional folder check and the removal of a symbolic link in the file's place come
 * first.
 */
#include "SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace SafeWrite {

bool resolvesInside(const QString &path, const QString &folder)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString parent = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    if (root.isEmpty() || parent.isEmpty())
        return false;
    // The slash keeps a sibling with a longer name out: for root "/data", parent "/database" is
    // refused and "/data/x" passes; only the root "/" already ends with one.
    return parent == root || parent.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

bool write(const QString &fileName, const QByteArray &bytes, QString *why, const QString &insideFolder)
{
    const auto failed = [&](const QString &reason) {
        if (why)
            *why = fileName + QStringLiteral(": ") + reason;
        return false;
    };
    if (!insideFolder.isEmpty() && !resolvesInside(fileName, insideFolder))
        return failed(QStringLiteral("the file would be written outside the folder %1").arg(insideFolder));
    const QFileInfo info(fileName);
    // The link is replaced by the file, never written through.
    if (info.isSymLink() && !QFile::remove(fileName))
        return failed(QStringLiteral("a symbolic link stands there and cannot be removed"));
    QSaveFile out(fileName);
    // Unbuffered: each write reaches the system, which tells a full disk.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(out.errorString());
    qint64 done = 0;
    // A short write continues where it stopped; an empty array writes nothing and commits an empty
    // file.
    while (done < bytes.size()) {
        const qint64 n = out.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            const QString reason = out.errorString();
            out.cancelWriting();
            return failed(reason);
        }
        done += n;
    }
    if (out.error() != QFileDevice::NoError) {
        const QString reason = out.errorString();
        out.cancelWriting();
        return failed(reason);
    }
    if (!out.commit())
        return failed(out.errorString());
    return true;
}

} // namespace SafeWrite
