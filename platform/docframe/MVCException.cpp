#include "MVCException.h"

#include "DFLog.h"

#include <QFileInfo>
#include <QMessageBox>

MVCException::MVCException(const QString &text_, const char *file_, int line_)
    : message(text_), file(file_ ? QFileInfo(QString::fromUtf8(file_)).fileName() : QString()), line(line_)
{
    text = message.toUtf8();
}

MVCException::~MVCException() = default;

const char *MVCException::what() const noexcept
{
    return text.constData();
}

QString MVCException::report() const
{
    const QString shown = file.isEmpty() ? message : QStringLiteral("[%1][%2] %3").arg(file).arg(line).arg(message);
    docframe::logError(shown);
    if (!docframe::isHeadless())
        QMessageBox::critical(nullptr, QStringLiteral("Schemawright"), message);
    return shown;
}
