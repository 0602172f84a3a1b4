#include "MVCXmlReader.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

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

// Refuses elements nested deeper than maxDepth before a tree is built.
bool checkDepth(const QByteArray &bytes, Failure *failure)
{
    QXmlStreamReader xml(bytes);
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth > maxDepth) {
                failure->message = QStringLiteral("elements are nested deeper than %1 levels").arg(maxDepth);
                failure->line = int(xml.lineNumber());
                failure->column = int(xml.columnNumber());
                return false;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return true; // syntax errors are the parser's to report
}

bool parse(const QString &fileName, QDomDocument *doc, Failure *failure)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        failure->opened = false;
        failure->openError = file.errorString();
        return false;
    }
    failure->opened = true;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        failure->opened = false;
        failure->openError = file.errorString();
        return false;
    }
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
