/*
 * Opens and reads files under a size cap, refuses anything that is not a regular file, and checks
 * XML nesting depth. open() makes its checks on a raw descriptor and then hands it to a QFile.
 * read() builds on open() and reads at most one byte past the cap, and readImage() decodes from
 * memory the bytes read() returned. Each function puts its refusal text in *why when why is not
 * null.
 */
#include "BoundedRead.h"

#include <QBuffer>
#include <QImageReader>
#include <QXmlStreamReader>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BoundedRead {

QString tooLarge(qint64 cap)
{
    return QStringLiteral("the file is larger than %1 bytes").arg(cap);
}

static QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// why may be null; reason then refers to a local string, so the steps below can assign it without
// checks.
bool open(QFile *file, const QString &fileName, QString *why, qint64 cap, QIODevice::OpenMode mode)
{
    QString ignored;
    QString &reason = why ? *why : ignored;
    // An empty name is refused with the system's text for ENOENT, without calling open.
    if (fileName.isEmpty()) {
        reason = systemReason(ENOENT);
        return false;
    }
    // Non-blocking, so that opening a FIFO with no writer returns at once;
    // the mode goes back to blocking once the file is known to be regular.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reason = systemReason(errno);
        return false;
    }
    // fstat works on the descriptor, not the name, so the type and size checked belong to the file
    // actually opened.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        reason = systemReason(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = QStringLiteral("not a regular file");
        ::close(fd);
        return false;
    }
    if (st.st_size > cap) {
        reason = tooLarge(cap);
        ::close(fd);
        return false;
    }
    // Every refusal closes fd itself: only a successful QFile::open takes it over, through
    // AutoCloseHandle.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        reason = systemReason(errno);
        ::close(fd);
        return false;
    }
    // The QFile may already be open, so it is closed before it takes the new descriptor.
    file->close();
    if (!file->open(fd, mode | QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        reason = file->errorString();
        ::close(fd);
        return false;
    }
    return true;
}

bool read(const QString &fileName, QByteArray *bytes, QString *why, qint64 cap)
{
    QFile file;
    if (!open(&file, fileName, why, cap))
        return false;
    // Read in pieces up to one byte more than the cap, which tells a file
    // that grew past it.
    QByteArray data;
    data.reserve(qsizetype(qMin(file.size(), cap)) + 1);
    char piece[64 * 1024];
    while (data.size() <= cap) {
        // Worked: with cap 10 and a 10-byte file, the first call asks for 11 bytes and gets 10,
        // and the next asks for 1 and gets 0, so the file is kept. Had the file grown to 12 bytes,
        // the first call returns 11 and the check below refuses it.
        const qint64 n = file.read(piece, qMin(qint64(sizeof piece), cap + 1 - data.size()));
        if (n < 0) {
            if (why)
                *why = file.errorString();
            return false;
        }
        if (n == 0)
            break;
        data.append(piece, qsizetype(n));
    }
    if (data.size() > cap) {
        if (why)
            *why = tooLarge(cap);
        return false;
    }
    *bytes = std::move(data);
    return true;
}

bool readImage(const QString &fileName, QImage *image, QString *why, qint64 cap)
{
    QByteArray bytes;
    if (!read(fileName, &bytes, why, cap))
        return false;
    // The reader decodes from this buffer and never opens fileName itself, so the checks made by
    // read() hold for images too.
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    QImage decoded = reader.read();
    if (decoded.isNull()) {
        if (why)
            *why = reader.errorString();
        return false;
    }
    *image = std::move(decoded);
    return true;
}

bool xmlDepthWithin(const QByteArray &xml, QString *message, int *line, int *column, int maxDepth)
{
    // depth counts the elements currently open. A syntax error makes atEnd() true, which ends the
    // loop with true. Worked: with maxDepth 2, <a><b><c/></b></a> fails at c, at depth 3.
    QXmlStreamReader reader(xml);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth > maxDepth) {
                if (message)
                    *message = QStringLiteral("elements are nested deeper than %1 levels").arg(maxDepth);
                if (line)
                    *line = int(reader.lineNumber());
                if (column)
                    *column = int(reader.columnNumber());
                return false;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return true;
}

} // namespace BoundedRead
