// Reading files named by other files or by the user: only regular files are
// opened (a FIFO, device or folder is refused without blocking on it), and
// never more than a cap is read. Also the depth check every parse of outside
// XML text goes through.
#ifndef QZTOOLS_BOUNDEDREAD_H
#define QZTOOLS_BOUNDEDREAD_H

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

namespace BoundedRead {

// The largest file read when the caller names no cap of its own.
constexpr qint64 defaultCap = 256 * 1024 * 1024;

// Opens fileName into *file for reading (mode adds flags such as Text) when it
// is a regular file of at most cap bytes. False with *why: the system's
// reason, "not a regular file" or "the file is larger than <cap> bytes".
bool open(QFile *file, const QString &fileName, QString *why, qint64 cap = defaultCap,
          QIODevice::OpenMode mode = QIODevice::ReadOnly);

// Reads all of fileName into *bytes like open(); a file that grows beyond
// cap while it is read is refused too.
bool read(const QString &fileName, QByteArray *bytes, QString *why, qint64 cap = defaultCap);

// Reads the picture in fileName (format told by its content) like read();
// false with *why also when it is no picture Qt can decode.
bool readImage(const QString &fileName, QImage *image, QString *why, qint64 cap = defaultCap);

// The text of a refusal for size: "the file is larger than <cap> bytes".
QString tooLarge(qint64 cap);

// Elements nested deeper than this are refused: a deep tree takes quadratic
// time to build and exhausts the stack when it is freed.
constexpr int maxXmlDepth = 256;

// True when no element in the XML text is nested deeper than maxDepth; else
// false with the message and where. Syntax errors are left to the parser.
bool xmlDepthWithin(const QByteArray &xml, QString *message, int *line = nullptr, int *column = nullptr,
                    int maxDepth = maxXmlDepth);

} // namespace BoundedRead

#endif // QZTOOLS_BOUNDEDREAD_H
