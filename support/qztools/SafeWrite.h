// Writing files whole: every write and the final rename are checked, and
// the first failure is told with the system's reason, so a full disk never
// leaves a cut file that is reported written. Inside a given folder a file
// is never written through a symbolic link: a link in the file's place is
// replaced, and a folder on the way that leads outside is refused.
#ifndef QZTOOLS_SAFEWRITE_H
#define QZTOOLS_SAFEWRITE_H

#include <QByteArray>
#include <QString>

namespace SafeWrite {

// Writes bytes to fileName, replacing it only once they are all written.
// With insideFolder, the file must resolve inside that folder (which must
// exist). False with *why: "<file>: <reason>".
bool write(const QString &fileName, const QByteArray &bytes, QString *why, const QString &insideFolder = QString());

// The canonical form of folder and whether path's folder resolves inside
// it (links followed); the file itself may not exist yet.
bool resolvesInside(const QString &path, const QString &folder);

} // namespace SafeWrite

#endif // QZTOOLS_SAFEWRITE_H
