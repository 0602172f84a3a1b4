// Process-wide logging: a singleton that owns the log files, and light
// per-class loggers that forward every message to it with their class name.
#ifndef QZTOOLS_LOGGER_H
#define QZTOOLS_LOGGER_H

#include <QMutex>
#include <QString>
#include <QtGlobal>

#include <atomic>

#if defined(__GNUC__)
#define QZ_PRINTF_FORMAT(fmt, first) __attribute__((format(printf, fmt, first)))
#else
#define QZ_PRINTF_FORMAT(fmt, first)
#endif

namespace qzwidgets {

// Message level; the value indexes the level table (label, colour, counter).
enum LogType {
    LogError = 0,
    LogWarning = 1,
    LogNotice = 2,
    LogUsage = 3,
    LogDebug = 4,
    LogTest = 5
};

// Masking rule of Logger::anonymize.
enum AnonymizationType {
    AnonymizeEmpty = 0,   // an empty string
    AnonymizeStars = 1,   // the same number of '*'
    AnonymizeEmail = 2,   // keeps '@', '^' and '.'
    AnonymizeHost = 3,    // keeps '.'
    AnonymizeFile = 4     // keeps at most four characters of the extension
};

struct LoggerData;

class Logger
{
public:
    explicit Logger(const QString &className);
    virtual ~Logger();

    virtual void debug(const char *format, ...) QZ_PRINTF_FORMAT(2, 3);
    virtual void debug(const QString &text);
    virtual void usage(const char *format, ...) QZ_PRINTF_FORMAT(2, 3);
    virtual void usage(const QString &text);
    virtual void notice(const char *format, ...) QZ_PRINTF_FORMAT(2, 3);
    virtual void notice(const QString &text);
    virtual void warning(const char *format, ...) QZ_PRINTF_FORMAT(2, 3);
    virtual void warning(const QString &text);
    virtual void error(const char *format, ...) QZ_PRINTF_FORMAT(2, 3);
    virtual void error(const QString &text);
    virtual void test(const QString &text);

    static Logger *instance();
    static void destroy();

    void logQtMsg(QtMsgType type, const char *text);
    QString className() const;

    // Moves the usage log to its name with ".last" and starts a new one.
    void rotateUsageLog();

    unsigned int errorsLogged() const;
    unsigned int warningsLogged() const;
    unsigned int noticesLogged() const;
    unsigned int usagesLogged() const;
    unsigned int debugsLogged() const;

    static void setNoLogAnonymization(bool on);
    static bool noLogAnonymization();
    static void setConsole(bool on);
    static void setConsoleColors(bool on);
    static bool consoleColor();

    static bool isFolderWritable(const QString &folder);
    static QString anonymize(const QString &text, AnonymizationType type);

protected:
    void log(const QString &className, LogType type, const QString &text);

private:
    Logger();
    Logger(const Logger &) = delete;
    Logger &operator=(const Logger &) = delete;

    void createLogs(const QString &folder);
    void rotateUsageLogUnlocked();
    unsigned int counter(LogType type) const;

    LoggerData *data;
    QString name;
    mutable QMutex mutex;

    static std::atomic<Logger *> s_instance;
};

} // namespace qzwidgets

#endif // QZTOOLS_LOGGER_H
