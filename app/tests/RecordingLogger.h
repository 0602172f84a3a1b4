/*
 * Wraps a qzwidgets::Logger so that each notice, warning and error is also kept in lines as
 * "LEVEL: text" before it is passed on to the base logger. One macro gives each level two
 * overrides. The printf-style override formats with QString::vasprintf and hands the result to the
 * QString override. Only the QString override records and forwards, so either call form leaves
 * exactly one line.
 */
#ifndef RECORDINGLOGGER_H
#define RECORDINGLOGGER_H

#include <QStringList>

#include <cstdarg>

#include "Logger.h"

// Logger that also keeps its lines ("LEVEL: text") for the test to read.
class RecordingLogger : public qzwidgets::Logger
{
public:
    explicit RecordingLogger(const QString &name = QStringLiteral("test")) : qzwidgets::Logger(name) {}

    // Grows for the whole life of the logger and is never trimmed here, so a test reads it, or
    // clears it, itself.
    QStringList lines;

// fn(text) resolves to the QString overload of the same level, so recording and forwarding happen
// in one place for both overloads.
#define RECORD(fn, level)                                                          \
    void fn(const char *format, ...) override                                      \
    {                                                                              \
        va_list ap;                                                                \
        va_start(ap, format);                                                      \
        const QString text = QString::vasprintf(format, ap);                       \
        va_end(ap);                                                                \
        fn(text);                                                                  \
    }                                                                              \
    void fn(const QString &text) override                                          \
    {                                                                              \
        lines.append(QStringLiteral(level ": ") + text);                           \
        qzwidgets::Logger::fn(text);                                               \
    }
    RECORD(notice, "NOTICE")
    RECORD(warning, "WARNING")
    RECORD(error, "ERROR")
#undef RECORD
};

#endif
