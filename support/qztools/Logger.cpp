/*
 * Writes time-stamped lines of the form "stamp level: class: text" to a main log per running
 * instance, appends usage lines to a shared usage log, and optionally echoes lines to the console.
 * instance() creates the singleton on first use: it picks the folder, opens the files and installs
 * a Qt message handler so Qt's own messages pass through log(). destroy() deletes the singleton,
 * which restores the handler, writes summaries and closes the files. Objects built with a class
 * name hold no data and forward each call to the singleton under that name. Writes take the
 * singleton's mutex, and a thread-local flag sends anything logged during a write to stderr
 * instead of locking again.
 */
#include "Logger.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QLockFile>
#include <QMap>
#include <QPair>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextStream>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace qzwidgets {

namespace {

// Size in bytes past which the usage log is rotated after a write.
const qint64 UsageLogLimit = 204800;
// Written after each coloured console line.
const char *const ColourReset = "\x1b[;1;0;0m";

// Standard output for console lines; lives as long as the library.
QTextStream consoleStream(stdout, QIODevice::WriteOnly);

// Guards creation and destruction of the singleton.
std::mutex instanceMutex;

// Set while this thread holds the singleton's lock: anything it logs then
// (a Qt warning raised by the file code, say) must not lock again.
thread_local bool t_writing = false;

// Installed by the singleton's constructor; hands each Qt message to the singleton as UTF-8 text.
void qtMsgHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    Logger::instance()->logQtMsg(type, message.toUtf8().constData());
}

} // namespace

// State held only by the singleton; per-class loggers leave it null.
struct LoggerData
{
    bool mainLogOpen = false;
    bool usageLogOpen = false;
    bool noAnonymization = false;
    bool consoleColors = false;
    bool consoleOutput = false;
    QFile *mainLog = nullptr;
    QFile *usageLog = nullptr;
    // Held while this process writes its main log: a second running
    // instance of the program takes a log of its own.
    QLockFile *mainLock = nullptr;
    // Per level: the console escape prefix first, then the name written in each line.
    QMap<LogType, QPair<QString, QString>> levels;
    // Only the five levels set in the constructor are counted; test lines find no entry and stay
    // uncounted.
    QMap<LogType, unsigned int> counters;

    // Whatever handled Qt's messages before the singleton; restored at its end.
    QtMessageHandler previousHandler = nullptr;

    // The time stamp changes once a second; format it only then.
    qint64 stampSecond = -1;
    QString stamp;

    // How often each line (level, class and text) came: a line is written
    // RepeatsWritten times, later copies are only counted and summed up at
    // the end. Bounded: past RepeatsTracked distinct lines, new ones are
    // written without being tracked.
    struct Repeat
    {
        LogType type;
        QString cls;
        QString text;
        quint64 count = 0;
    };
    static constexpr quint64 RepeatsWritten = 5;
    static constexpr qsizetype RepeatsTracked = 4096;
    // Keyed by the string log() builds from the level digit, the class, a NUL and the text.
    QHash<QString, Repeat> repeats;

    LoggerData()
    {
        levels[LogError] = qMakePair(QStringLiteral("\x1b[;1;31;1m"), QStringLiteral("ERROR"));
        levels[LogWarning] = qMakePair(QStringLiteral("\x1b[;1;33;1m"), QStringLiteral("WARNING"));
        levels[LogNotice] = qMakePair(QStringLiteral("\x1b[;1;32;1m"), QStringLiteral("NOTICE"));
        levels[LogUsage] = qMakePair(QStringLiteral("\x1b[;1;34;1m"), QStringLiteral("usage"));
        levels[LogDebug] = qMakePair(QString(), QStringLiteral("debug"));
        levels[LogTest] = qMakePair(QString(), QStringLiteral("test"));
        for (LogType t : {LogError, LogWarning, LogNotice, LogUsage, LogDebug})
            counters[t] = 0;
    }
};

std::atomic<Logger *> Logger::s_instance{nullptr};

// A per-class logger: data stays null, so each call forwards to the singleton with name as the
// class.
Logger::Logger(const QString &className)
    : data(nullptr), name(className)
{
}

// Logs go to "../log" beside the executable when a probe file can be made there, else to
// ".<app>/log" under home, created if missing. With neither log open, lines go to the console
// instead.
Logger::Logger()
    : data(new LoggerData)
{
    const QString app = QCoreApplication::applicationName();
    QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../log/");
    if (isFolderWritable(folder)) {
        folder = QDir(folder).absolutePath();
    } else {
        folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation)
                 + QStringLiteral("/.%1/log").arg(app);
        QDir dir(folder);
        if (!dir.exists())
            dir.mkpath(QStringLiteral("."));
        folder = dir.absolutePath();
    }
    createLogs(folder);
    if (!data->mainLogOpen && !data->usageLogOpen)
        data->consoleOutput = true;
    // Installed only after the logs are opened, so Qt messages raised while opening them still
    // reach the previous handler.
    data->previousHandler = qInstallMessageHandler(qtMsgHandler);
}

Logger::~Logger()
{
    // Only the singleton owns data; a per-class logger has nothing to release.
    if (!data)
        return;

    // Restored first, so Qt messages raised while closing no longer reach a logger being torn
    // down.
    qInstallMessageHandler(data->previousHandler);
    // Repeats first, in the order of their level, then of their text.
    QList<LoggerData::Repeat> repeated;
    for (const LoggerData::Repeat &r : std::as_const(data->repeats)) {
        if (r.count > LoggerData::RepeatsWritten)
            repeated.append(r);
    }
    std::sort(repeated.begin(), repeated.end(), [](const LoggerData::Repeat &a, const LoggerData::Repeat &b) {
        return a.type != b.type ? a.type < b.type : (a.cls != b.cls ? a.cls < b.cls : a.text < b.text);
    });
    // Cleared before the summaries are logged, so they start fresh in the table and none of them
    // is folded away.
    data->repeats.clear();
    for (const LoggerData::Repeat &r : std::as_const(repeated))
        log(QStringLiteral("Logger"), LogNotice,
            QStringLiteral("Repeated %1 times, %2 not written: %3: %4: %5")
                .arg(r.count)
                .arg(r.count - LoggerData::RepeatsWritten)
                .arg(data->levels.value(r.type).second, r.cls, r.text));
    // These counts include the summary notices just logged.
    log(QStringLiteral("Logger"), LogDebug,
        QStringLiteral("Statistics: %1 errors, %2 warnings, %3 notices, %4 usages, %5 debugs logged")
            .arg(data->counters[LogError])
            .arg(data->counters[LogWarning])
            .arg(data->counters[LogNotice])
            .arg(data->counters[LogUsage])
            .arg(data->counters[LogDebug]));
    log(QStringLiteral("Logger"), LogNotice, QStringLiteral("End of log."));

    if (data->mainLog) {
        data->mainLog->close();
        // A log that saw errors is kept as "<name>.last", so the next run under the same name does
        // not truncate it.
        if (data->counters[LogError] > 0) {
            const QString fileName = data->mainLog->fileName();
            const QString last = fileName + QStringLiteral(".last");
            if (QFile::exists(last))
                QFile::remove(last);
            QFile::rename(fileName, last);
        }
        delete data->mainLog;
    }
    // The lock is released only after the rename, so no other instance claims this name in
    // between.
    delete data->mainLock;
    if (data->usageLog) {
        data->usageLog->close();
        delete data->usageLog;
    }
    delete data;
}

// The acquire load skips the mutex once the singleton exists. The second load, under the mutex,
// keeps two threads from both creating one.
Logger *Logger::instance()
{
    Logger *logger = s_instance.load(std::memory_order_acquire);
    if (logger)
        return logger;
    std::lock_guard<std::mutex> guard(instanceMutex);
    logger = s_instance.load(std::memory_order_relaxed);
    if (!logger) {
        logger = new Logger;
        s_instance.store(logger, std::memory_order_release);
    }
    return logger;
}

// The pointer is cleared under the mutex before the delete, so a later instance() builds a fresh
// singleton rather than returning the one being deleted.
void Logger::destroy()
{
    std::lock_guard<std::mutex> guard(instanceMutex);
    Logger *logger = s_instance.exchange(nullptr, std::memory_order_acq_rel);
    delete logger;
}

// printf-style overloads: each formats into a QString, then calls the QString overload of the same
// level.
#define QZ_LOGGER_PRINTF(level)                              \
    void Logger::level(const char *format, ...)              \
    {                                                        \
        va_list args;                                        \
        va_start(args, format);                              \
        const QString text = QString::vasprintf(format, args); \
        va_end(args);                                        \
        level(text);                                         \
    }

QZ_LOGGER_PRINTF(debug)
QZ_LOGGER_PRINTF(usage)
QZ_LOGGER_PRINTF(notice)
QZ_LOGGER_PRINTF(warning)
QZ_LOGGER_PRINTF(error)

#undef QZ_LOGGER_PRINTF

void Logger::debug(const QString &text) { instance()->log(name, LogDebug, text); }
void Logger::usage(const QString &text) { instance()->log(name, LogUsage, text); }
void Logger::notice(const QString &text) { instance()->log(name, LogNotice, text); }
void Logger::warning(const QString &text) { instance()->log(name, LogWarning, text); }
void Logger::error(const QString &text) { instance()->log(name, LogError, text); }
void Logger::test(const QString &text) { instance()->log(name, LogTest, text); }

QString Logger::className() const
{
    return name;
}

// Qt messages go under class "QtLib". A fatal one is logged as an error, whose write flushes the
// main log, before abort() ends the process. Other types, such as info, are dropped.
void Logger::logQtMsg(QtMsgType type, const char *text)
{
    const QString message = QString::fromUtf8(text);
    const QString cls = QStringLiteral("QtLib");
    switch (type) {
    case QtDebugMsg:
        log(cls, LogDebug, message);
        break;
    case QtWarningMsg:
        log(cls, LogWarning, message);
        break;
    case QtCriticalMsg:
        log(cls, LogError, message);
        break;
    case QtFatalMsg:
        log(cls, LogError, message);
        std::abort();
    default:
        break;
    }
}

// Worked: when "<app>.log.lock" is held by a running instance, the next try is "<app>-2.log", and
// so on up to "<app>-100.log". If no lock can be made, or all 100 are held, the first name is used
// with no lock. The usage log is opened whatever happened to the main log.
void Logger::createLogs(const QString &folder)
{
    const QString app = QCoreApplication::applicationName();

    // One main log per running instance: "<app>.log", else "<app>-2.log" and so on.
    QString mainName = folder + QStringLiteral("/") + app + QStringLiteral(".log");
    for (int n = 1; n <= 100; ++n) {
        const QString name = n == 1 ? mainName : QStringLiteral("%1/%2-%3.log").arg(folder, app).arg(n);
        auto *lock = new QLockFile(name + QStringLiteral(".lock"));
        if (lock->tryLock(0)) {
            mainName = name;
            data->mainLock = lock;
            break;
        }
        const bool held = lock->error() == QLockFile::LockFailedError;
        delete lock;
        if (!held)
            break; // no lock can be made here: the first name, as before
    }
    data->mainLog = new QFile(mainName);
    // Truncate: each run starts with an empty main log.
    data->mainLogOpen = data->mainLog->open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (!data->mainLogOpen)
        log(QStringLiteral("Logger"), LogWarning,
            QStringLiteral("Could not open log file: %1").arg(data->mainLog->fileName()));

    data->usageLog = new QFile(folder + QStringLiteral("/usage.log"));
    // Shared by all instances: each line goes out whole in one appending write.
    data->usageLogOpen = data->usageLog->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
    if (!data->usageLogOpen)
        log(QStringLiteral("Logger"), LogWarning,
            QStringLiteral("Could not open log file: %1").arg(data->usageLog->fileName()));
}

// A path that is not a folder fails without probing; the probe file is removed when it goes out of
// scope.
bool Logger::isFolderWritable(const QString &folder)
{
    // Probe with a file of a unique name, so no file of the folder is touched.
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("probe-XXXXXX.tmp")));
    probe.setAutoRemove(true);
    return probe.open();
}

// A per-class logger forwards to the singleton. Under the lock the order is: count, fold repeats,
// format, write the main log, then the usage log, then the console.
void Logger::log(const QString &className, LogType type, const QString &text)
{
    if (!data) {
        instance()->log(className, type, text);
        return;
    }

    const QString cls = className.isEmpty() ? QStringLiteral("unknown") : className;

    // This path reads only the fixed level names, makes its own time stamp and writes straight to
    // stderr. It touches no file or cached stamp that the outer call may be using.
    if (t_writing) {
        // Raised while this thread writes a line: the lock is ours already.
        QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss: "))
                       + data->levels.value(type).second + QStringLiteral(": ") + cls
                       + QStringLiteral(": ") + text;
        if (line.endsWith(QLatin1Char('\n')))
            line.chop(1);
        const QByteArray bytes = line.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        std::fflush(stderr);
        return;
    }

    QMutexLocker locker(&mutex);
    t_writing = true;

    // Counted before folding, so suppressed copies still add to the statistics.
    auto counter = data->counters.find(type);
    if (counter != data->counters.end())
        ++counter.value();

    // Usage and test lines record what happened, each time: never folded.
    if (type != LogUsage && type != LogTest) {
        QString key;
        key.reserve(cls.size() + text.size() + 2);
        // The NUL keeps class "ab" with text "c" apart from class "a" with text "bc".
        key += QChar(u'0' + int(type));
        key += cls;
        key += QChar(0);
        key += text;
        auto seen = data->repeats.find(key);
        // When the table is full, a new line is neither inserted nor suppressed: seen stays at end
        // and the line is written.
        if (seen == data->repeats.end() && data->repeats.size() < LoggerData::RepeatsTracked)
            seen = data->repeats.insert(key, LoggerData::Repeat{type, cls, text, 0});
        // Worked: copies 1 to 5 are written. The sixth raises count to 6 and returns unwritten,
        // clearing the thread flag on the way out.
        if (seen != data->repeats.end() && ++seen->count > LoggerData::RepeatsWritten) {
            t_writing = false;
            return;
        }
    }

    // The stamp is reformatted only when the second changes; lines within one second share the
    // cached text.
    const qint64 second = QDateTime::currentSecsSinceEpoch();
    if (second != data->stampSecond) {
        data->stampSecond = second;
        data->stamp = QDateTime::fromSecsSinceEpoch(second).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss: "));
    }
    const QPair<QString, QString> &level = data->levels[type];

    QString line;
    line.reserve(data->stamp.size() + level.second.size() + cls.size() + text.size() + 4);
    line += data->stamp;
    line += level.second;
    line += QStringLiteral(": ");
    line += cls;
    line += QStringLiteral(": ");
    line += text;
    if (line.endsWith(QLatin1Char('\n')))
        line.chop(1);

    QByteArray bytes;
    // The bytes are built only when a file will take them.
    if (data->mainLogOpen || (data->usageLogOpen && type == LogUsage)) {
        bytes = line.toUtf8();
        bytes += '\n';
    }

    if (data->mainLogOpen) {
        data->mainLog->write(bytes);
        // Test lines go to the main log only, with no flush, no usage log and no console.
        if (type == LogTest) {
            t_writing = false;
            return;
        }
        // Flushed after every other line, so the file holds each line written up to a crash.
        data->mainLog->flush();
    }

    if (data->usageLogOpen && type == LogUsage) {
        data->usageLog->write(bytes);
        // The size is checked after the write, so the line that crosses the limit ends up in the
        // file being rotated.
        if (data->usageLog->size() > UsageLogLimit)
            rotateUsageLogUnlocked();
    }

    if (data->consoleOutput) {
        if (data->consoleColors)
            consoleStream << level.first << line << ColourReset << Qt::endl;
        else
            consoleStream << line << Qt::endl;
    }

    t_writing = false;
}

// Callable on any Logger. It takes the singleton's lock and marks the thread as writing, so lines
// logged during rotation go to stderr.
void Logger::rotateUsageLog()
{
    Logger *singleton = data ? this : instance();
    QMutexLocker locker(&singleton->mutex);
    t_writing = true;
    singleton->rotateUsageLogUnlocked();
    t_writing = false;
}

// The caller must hold the lock. The current file becomes "usage.log.last", replacing any older
// one, and a new file is opened under the old name. If that open fails, usage lines stop going to
// a file.
void Logger::rotateUsageLogUnlocked()
{
    const QString fileName = data->usageLog ? data->usageLog->fileName() : QString();
    if (fileName.isEmpty())
        return;
    data->usageLog->close();
    const QString last = fileName + QStringLiteral(".last");
    if (QFile::exists(last))
        QFile::remove(last);
    QFile::rename(fileName, last);
    delete data->usageLog;
    data->usageLog = new QFile(fileName);
    data->usageLogOpen = data->usageLog->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
}

// Read under the lock so a count is never read while another thread increments it.
unsigned int Logger::counter(LogType type) const
{
    const Logger *singleton = data ? this : instance();
    QMutexLocker locker(&singleton->mutex);
    return singleton->data->counters.value(type);
}

unsigned int Logger::errorsLogged() const { return counter(LogError); }
unsigned int Logger::warningsLogged() const { return counter(LogWarning); }
unsigned int Logger::noticesLogged() const { return counter(LogNotice); }
unsigned int Logger::usagesLogged() const { return counter(LogUsage); }
unsigned int Logger::debugsLogged() const { return counter(LogDebug); }

void Logger::setNoLogAnonymization(bool on)
{
    Logger *singleton = instance();
    QMutexLocker locker(&singleton->mutex);
    singleton->data->noAnonymization = on;
}

bool Logger::noLogAnonymization()
{
    Logger *singleton = instance();
    QMutexLocker locker(&singleton->mutex);
    return singleton->data->noAnonymization;
}

void Logger::setConsole(bool on)
{
    Logger *singleton = instance();
    QMutexLocker locker(&singleton->mutex);
    singleton->data->consoleOutput = on;
}

void Logger::setConsoleColors(bool on)
{
    Logger *singleton = instance();
    QMutexLocker locker(&singleton->mutex);
    singleton->data->consoleColors = on;
}

bool Logger::consoleColor()
{
    Logger *singleton = instance();
    QMutexLocker locker(&singleton->mutex);
    return singleton->data->consoleColors;
}

// With anonymization switched off, the text comes back unchanged.
QString Logger::anonymize(const QString &text, AnonymizationType type)
{
    if (noLogAnonymization())
        return text;

    switch (type) {
    case AnonymizeEmpty:
        return QString();
    case AnonymizeStars:
        // Same length, every character a star.
        return QString(text.size(), QLatin1Char('*'));
    case AnonymizeEmail: {
        static const QRegularExpression notAddressChar(QStringLiteral("[^@^\\..]"));
        QString masked = text;
        return masked.replace(notAddressChar, QStringLiteral("*"));
    }
    case AnonymizeHost: {
        static const QRegularExpression notHostChar(QStringLiteral("[^\\..]"));
        QString masked = text;
        // Only dots survive: "a.b.com" gives "*.*.***".
        return masked.replace(notHostChar, QStringLiteral("*"));
    }
    case AnonymizeFile: {
        // p is the later of the last dot and the position five before the end. Worked:
        // "report.pdf" gives p 6 and "pdf-file". "abc" has no dot, so p is -1 and the result is
        // "unknown file".
        const qsizetype p = qMax(text.lastIndexOf(QLatin1Char('.')), text.size() - 5);
        if (p < 1)
            return QStringLiteral("%1file").arg(QStringLiteral("unknown "));
        return QStringLiteral("%1file").arg(text.right(text.size() - p - 1) + QStringLiteral("-"));
    }
    }
    return QString();
}

} // namespace qzwidgets
