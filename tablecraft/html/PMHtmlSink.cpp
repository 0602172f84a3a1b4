/*
 * Writes export output through sinks. The base sink hands each object a file base that stays
 * distinct ignoring case. The folder sink keeps every written file inside its root folder, refuses
 * names or links that lead out, and stops writing after its first failure. The print sink keeps
 * images in memory, keyed by URL, for the report.
 */
#include "PMHtmlSink.h"

#include "PMHtml.h"

#include "MVCModel.h"
#include "SafeWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QBuffer>

namespace {

// A light compression: the pictures are flat drawings, and zlib's default
// level made the export's pictures most of its time.
constexpr int htmlPngQuality = 80;

} // namespace

// The base is stored in lower case, so a later fileBase avoids it in any letter case.
void PMHtmlSink::reserve(const QString &base) { taken.insert(base.toLower()); }

QString PMHtmlSink::fileBase(const MVCModel *object)
{
    // The same object always gets its first answer back, so its page and its picture share one
    // base.
    const auto found = bases.constFind(object);
    if (found != bases.constEnd())
        return found.value();
    const QString first = pmhtml::safeFileBase(object ? object->getName() : QString());
    QString base = first;
    // Collisions get "~2", "~3" and so on: a second and third "Orders" become "Orders~2" and
    // "Orders~3". An earlier "orders" also counts as taken.
    for (int n = 2; taken.contains(base.toLower()); ++n)
        base = first + QLatin1Char('~') + QString::number(n);
    taken.insert(base.toLower());
    bases.insert(object, base);
    return base;
}

PMHtmlFolderSink::PMHtmlFolderSink(const QString &folder)
    : PMHtmlSink(folder), root(QDir::cleanPath(QDir(folder).absolutePath()))
{
}

QString PMHtmlFolderSink::path(const QString &relative) const
{
    // Every part of a relative name is one safe file name.
    const QStringList parts = relative.split(QLatin1Char('/'));
    // The empty-part check also catches a leading, trailing or doubled slash.
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") || part.contains(QLatin1Char('\\'))
            || part.contains(QChar(0)))
            return QString();
    }
    const QString full = QDir::cleanPath(root + QLatin1Char('/') + relative);
    // After cleaning, the path must still start with root plus a separator, so the root itself and
    // a sibling such as root + "x" are both refused.
    if (!full.startsWith(root + QLatin1Char('/')))
        return QString();
    return full;
}

bool PMHtmlFolderSink::exists(const QString &relative) const
{
    const QString file = path(relative);
    return !file.isEmpty() && QFileInfo::exists(file);
}

void PMHtmlFolderSink::fail(const QString &file, const QString &reason)
{
    hasFailed = true;
    MVCModel::doMessageBox(nullptr, QStringLiteral("ERROR"), QStringLiteral("Export..."),
                           QStringLiteral("Failed to write ") + file
                               + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason));
}

bool PMHtmlFolderSink::write(const QString &relative, const QByteArray &bytes)
{
    // After the first failure, every later write is refused with no further message, so an export
    // reports one error.
    if (hasFailed)
        return false;
    const QString file = path(relative);
    if (file.isEmpty()) {
        fail(root + QLatin1Char('/') + relative, QStringLiteral("the name leads outside the export folder"));
        return false;
    }
    if (!QFileInfo::exists(root) && !QDir().mkpath(root)) {
        fail(file, QStringLiteral("cannot make the folder ") + root);
        return false;
    }
    // The deepest folder on the way that exists must be inside the export
    // folder, links followed: no folder is made, nor file written, outside.
    const QString folder = QFileInfo(file).absolutePath();
    // Walks up from the target folder to the nearest existing one, going no shorter than the root.
    QString existing = folder;
    while (!QFileInfo::exists(existing) && existing.size() > root.size())
        existing = QFileInfo(existing).absolutePath();
    // A child name is appended so that the existing folder is tested as a parent, before mkpath
    // makes anything below it.
    if (!SafeWrite::resolvesInside(existing + QStringLiteral("/-"), root)) {
        fail(file, QStringLiteral("a symbolic link leads outside the export folder"));
        return false;
    }
    if (!QDir().mkpath(folder)) {
        fail(file, QFileInfo(folder).exists() ? QStringLiteral("not a folder: ") + folder
                                              : QStringLiteral("cannot make the folder ") + folder);
        return false;
    }
    QString why;
    if (!SafeWrite::write(file, bytes, &why, root)) {
        // The first file.size()+2 characters of why are dropped, because fail names the file
        // itself.
        fail(file, why.mid(file.size() + 2));
        return false;
    }
    ++writes;
    return true;
}

bool PMHtmlFolderSink::writeText(const QString &relative, const QString &text) { return write(relative, text.toUtf8()); }

bool PMHtmlFolderSink::writeImage(const QString &relative, const QImage &image)
{
    if (hasFailed)
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // A null image counts as an encoding failure. Reporting it sets hasFailed, which stops all
    // later writes of the export.
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG", htmlPngQuality)) {
        fail(path(relative).isEmpty() ? relative : path(relative), QStringLiteral("the picture could not be encoded"));
        return false;
    }
    return write(relative, bytes);
}

bool PMHtmlPrintSink::writeImage(const QString &relative, const QImage &image)
{
    // Images are keyed by url(relative), the percent-encoded form the pages' links use; a second
    // image under the same name replaces the first.
    images.insert(pmhtml::url(relative), image);
    ++writes;
    return true;
}

QHash<QString, QImage> PMHtmlPrintSink::takeImages()
{
    QHash<QString, QImage> out;
    // The swap hands the images over and leaves the sink empty, so a second call returns nothing.
    out.swap(images);
    return out;
}
