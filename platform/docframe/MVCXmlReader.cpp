#include "MVCXmlReader.h"

#include <QFile>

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

bool readFile(const QString &fileName, QDomDocument *doc, Failure *failure)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        failure->opened = false;
        failure->openError = file.errorString();
        return false;
    }
    failure->opened = true;
    return doc->setContent(&file, &failure->message, &failure->line, &failure->column);
}

} // namespace MVCXmlReader
