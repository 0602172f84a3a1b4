// Runs logger commands given on the command line, one per argument, so the
// tests can watch the log files of a program placed in a folder of their own.
//   LEVEL:CLASS:TEXT   log TEXT at LEVEL (error, warning, notice, usage, debug,
//                      test) on a logger named CLASS, on the singleton when empty
//   console:0|1  colors:0|1  noanon:0|1
//   anon:TYPE:TEXT     print "anon[<masked>]"
//   qtdebug:TEXT  qtwarning:TEXT  qtcritical:TEXT  qtfatal:TEXT
//   ownhandler         a Qt message handler of the program's own, printing "handled[<text>]"
//   rotate  counts  destroy
//   race:THREADS:LINES first use of the logger from many threads at once
//   churn:THREADS:LINES usage lines from many threads while this one rotates
//   reentry:MARKER     the next write() of bytes holding MARKER raises a Qt warning
//   wait:FILE          waits (30 s at most) until FILE exists
#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QStringList>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <latch>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "Logger.h"

using qzwidgets::Logger;

namespace {
std::atomic<bool> g_reentryArmed{false};
char g_reentryMarker[256];

void print(const QString &text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void logAt(Logger &logger, const QString &level, const QString &text)
{
    if (level == QLatin1String("error"))
        logger.error(text);
    else if (level == QLatin1String("warning"))
        logger.warning(text);
    else if (level == QLatin1String("notice"))
        logger.notice(text);
    else if (level == QLatin1String("usage"))
        logger.usage(text);
    else if (level == QLatin1String("debug"))
        logger.debug(text);
    else if (level == QLatin1String("test"))
        logger.test(text);
}
void ownHandler(QtMsgType, const QMessageLogContext &, const QString &message)
{
    print(QStringLiteral("handled[%1]").arg(message));
}
} // namespace

// Stands in for the C library's write(): Qt's file code calls it under the
// logger's lock, which lets a test raise a Qt message at exactly that moment.
extern "C" ssize_t write(int fd, const void *buffer, size_t count)
{
    if (g_reentryArmed.load()
        && memmem(buffer, count, g_reentryMarker, std::strlen(g_reentryMarker)) != nullptr) {
        g_reentryArmed = false;
        qWarning("raised while writing");
    }
    return syscall(SYS_write, fd, buffer, count);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    for (const QString &arg : args) {
        const QString command = arg.section(QLatin1Char(':'), 0, 0);
        const QString rest = arg.section(QLatin1Char(':'), 1);
        const QString second = rest.section(QLatin1Char(':'), 0, 0);
        const QString third = rest.section(QLatin1Char(':'), 1);
        if (QStringList{"error", "warning", "notice", "usage", "debug", "test"}.contains(command)) {
            if (second.isEmpty()) {
                logAt(*Logger::instance(), command, third);
            } else {
                Logger logger(second);
                logAt(logger, command, third);
            }
        } else if (command == QLatin1String("console")) {
            Logger::setConsole(rest == QLatin1String("1"));
        } else if (command == QLatin1String("colors")) {
            Logger::setConsoleColors(rest == QLatin1String("1"));
        } else if (command == QLatin1String("noanon")) {
            Logger::setNoLogAnonymization(rest == QLatin1String("1"));
        } else if (command == QLatin1String("anon")) {
            print(QStringLiteral("anon[%1]").arg(Logger::anonymize(
                third, qzwidgets::AnonymizationType(second.toInt()))));
        } else if (command == QLatin1String("qtdebug")) {
            qDebug("%s", qPrintable(rest));
        } else if (command == QLatin1String("qtwarning")) {
            qWarning("%s", qPrintable(rest));
        } else if (command == QLatin1String("qtcritical")) {
            qCritical("%s", qPrintable(rest));
        } else if (command == QLatin1String("ownhandler")) {
            qInstallMessageHandler(ownHandler);
        } else if (command == QLatin1String("qtfatal")) {
            const rlimit noCore = {0, 0}; // the abort is expected: no core file
            setrlimit(RLIMIT_CORE, &noCore);
            qFatal("%s", qPrintable(rest));
        } else if (command == QLatin1String("rotate")) {
            Logger("probe").rotateUsageLog();
        } else if (command == QLatin1String("counts")) {
            Logger logger("probe");
            print(QStringLiteral("counts %1 %2 %3 %4 %5")
                      .arg(logger.errorsLogged())
                      .arg(logger.warningsLogged())
                      .arg(logger.noticesLogged())
                      .arg(logger.usagesLogged())
                      .arg(logger.debugsLogged()));
        } else if (command == QLatin1String("destroy")) {
            Logger::destroy();
        } else if (command == QLatin1String("race")) {
            const int threads = second.toInt();
            const int lines = third.toInt();
            std::latch start(threads);
            std::vector<std::thread> workers;
            for (int t = 0; t < threads; ++t) {
                workers.emplace_back([t, lines, &start] {
                    Logger logger(QStringLiteral("T%1").arg(t));
                    start.arrive_and_wait();
                    for (int i = 0; i < lines; ++i)
                        logger.notice("line %d %d", t, i);
                });
            }
            for (std::thread &worker : workers)
                worker.join();
        } else if (command == QLatin1String("churn")) {
            const int threads = second.toInt();
            const int lines = third.toInt();
            Logger rotator(QStringLiteral("rotator"));
            rotator.notice(QStringLiteral("start"));
            std::atomic<int> running{threads};
            std::vector<std::thread> workers;
            for (int t = 0; t < threads; ++t) {
                workers.emplace_back([t, lines, &running] {
                    Logger logger(QStringLiteral("T%1").arg(t));
                    for (int i = 0; i < lines; ++i)
                        logger.usage("usage %d %d", t, i);
                    --running;
                });
            }
            while (running.load() > 0)
                rotator.rotateUsageLog();
            for (std::thread &worker : workers)
                worker.join();
        } else if (command == QLatin1String("wait")) {
            for (int i = 0; i < 3000 && !QFile::exists(rest); ++i)
                QThread::msleep(10);
        } else if (command == QLatin1String("reentry")) {
            const QByteArray marker = rest.toUtf8().left(int(sizeof g_reentryMarker) - 1);
            std::memcpy(g_reentryMarker, marker.constData(), size_t(marker.size()) + 1);
            g_reentryArmed = true;
        } else {
            std::fprintf(stderr, "unknown command %s\n", qPrintable(arg));
            return 2;
        }
    }
    Logger::destroy();
    return 0;
}
