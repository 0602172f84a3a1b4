/*
 * Carries a message plus the base name of the source file and a line. what() returns a UTF-8 copy
 * kept inside the object. report() logs the text with its place but shows the user only the
 * message.
 */
#include "MVCException.h"

#include "DFLog.h"
#include "DFPrompts.h"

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
    docframe::Prompts::instance()->messageBox(nullptr, QStringLiteral("ERROR"), QStringLiteral("Schemawright"), message);
    return shown;
}
