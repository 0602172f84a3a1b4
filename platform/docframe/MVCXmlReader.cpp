#include "MVCXmlReader.h"

#include "BoundedRead.h"

#include <QDateTime>
#include <QFileInfo>

namespace MVCXmlReader {

QString Failure::logText(const QString &fileName) const
{
    if (!opened)
        return QStringLiteral("cannot open %1: %2").arg(fileName, openError);
    return QStringLiteral("%1:%2:%3: %4").arg(fileName).arg(line).arg(column).arg(message);
}

QString Failure::reason() const
{
    if (!opened)
        return openError;
    return QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(message);
}

namespace {

// The file a document was parsed from, as it was then.
struct Stamp
{
    QString path;
    qint64 size = -1;
    QDateTime modified;
    bool operator==(const Stamp &) const = default;
};

Stamp stampOf(const QString &fileName)
{
    const QFileInfo info(fileName);
    return {info.absoluteFilePath(), info.size(), info.lastModified()};
}

struct Parsed
{
    Stamp stamp;
    QDomDocument doc;
};

Parsed &lastChecked()
{
    static Parsed parsed;
    return parsed;
}

static_assert(maxDepth == BoundedRead::maxXmlDepth);

// Refuses elements nested deeper than maxDepth before a tree is built.
bool checkDepth(const QByteArray &bytes, Failure *failure)
{
    return BoundedRead::xmlDepthWithin(bytes, &failure->message, &failure->line, &failure->column, maxDepth);
}

// Only regular files of at most the cap are read: a name that leads to a
// device or a FIFO is refused at once.
bool parse(const QString &fileName, QDomDocument *doc, Failure *failure)
{
    QByteArray bytes;
    if (!BoundedRead::read(fileName, &bytes, &failure->openError)) {
        failure->opened = false;
        return false;
    }
    failure->opened = true;
    if (!checkDepth(bytes, failure))
        return false;
    return doc->setContent(bytes, &failure->message, &failure->line, &failure->column);
}

} // namespace

bool readFile(const QString &fileName, QDomDocument *doc, Failure *failure)
{
    Parsed &cached = lastChecked();
    if (!cached.doc.isNull() && cached.stamp == stampOf(fileName)) {
        failure->opened = true;
        *doc = cached.doc;
        cached = Parsed();
        return true;
    }
    cached = Parsed();
    return parse(fileName, doc, failure);
}

bool checkFile(const QString &fileName, QDomDocument *doc, Failure *failure)
{
    Parsed &cached = lastChecked();
    const Stamp stamp = stampOf(fileName);
    if (!cached.doc.isNull() && cached.stamp == stamp) {
        failure->opened = true;
        *doc = cached.doc;
        return true;
    }
    cached = Parsed();
    if (!parse(fileName, doc, failure))
        return false;
    cached.stamp = stamp;
    cached.doc = *doc;
    return true;
}

bool readText(const QString &text, QDomDocument *doc, Failure *failure)
{
    failure->opened = true;
    const QByteArray bytes = text.toUtf8();
    if (!checkDepth(bytes, failure))
        return false;
    return doc->setContent(bytes, &failure->message, &failure->line, &failure->column);
}

} // namespace MVCXmlReader
