#include "CrashHandler.h"

#include "WideText.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace crashguard_detail;

namespace CrashHandler {

ExceptionHandler *g_handler = nullptr;
bool g_report = true;

namespace {

constexpr char kReporterName[] = "Faultcourier";

// The reporter's candidate paths, prepared by the guard so that the crash
// filter only reads them: the program folder's reporter, then the reporter in
// each absolute PATH entry.  Never freed (the filter may run at exit).
std::vector<std::string> *g_reporterPaths = nullptr;

// Room for the reporter's arguments; static so that the crash filter needs
// neither the heap nor much of its stack.
char g_argFolder[4096];
char g_argReport[4096];
char g_argLog[4096];

void reportStartFailure(int error)
{
    char line[64];
    const int n = std::snprintf(line, sizeof line, "CreateProcess failed: %d\n", error);
    if (n > 0) {
        const ssize_t ignored = ::write(STDERR_FILENO, line, static_cast<size_t>(n));
        (void)ignored;
    }
}

void prepareReporterPaths(const char *programDir)
{
    g_reporterPaths = new std::vector<std::string>;
    if (programDir && *programDir)
        g_reporterPaths->push_back(std::string(programDir) + kReporterName);
    const char *path = std::getenv("PATH");
    if (!path)
        return;
    const std::string entries(path);
    size_t from = 0;
    while (from <= entries.size()) {
        size_t to = entries.find(':', from);
        if (to == std::string::npos)
            to = entries.size();
        const std::string entry = entries.substr(from, to - from);
        // Relative entries (and the empty one, the current folder) are skipped.
        if (!entry.empty() && entry[0] == '/')
            g_reporterPaths->push_back(entry + (entry.back() == '/' ? "" : "/") + kReporterName);
        from = to + 1;
    }
}

} // namespace

CrashHandler::CrashHandler()
{
    if (std::getenv("ZQ_CRASH_HANDLER_DISABLE"))
        return;
    if (std::getenv("ZQ_CRASH_HANDLER_NO_REPORT"))
        g_report = false;

    Application *app = Application::instance(0, nullptr);
    const char *dir = app->applicationDirName();
    const char *name = app->applicationName();
    const char *home = Application::homeDir();

    // The base is the program's file name without its extension, if any.
    std::string base = name ? name : "";
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0)
        base.resize(dot);

    std::wstring reportName, logName, firstFolder, fallbackBase;
    if (!base.empty()) {
        reportName = toWide((base + ".rpt").c_str());
        logName = toWide((base + ".log").c_str());
        if (dir)
            firstFolder = toWide((std::string(dir) + "../log/").c_str());
        if (home && *home)
            fallbackBase = toWide((std::string(home) + "/." + base).c_str());
    }

    prepareReporterPaths(dir);
    g_handler = ExceptionHandler::instance(firstFolder, fallbackBase, reportName, logName,
                                           startReporter);
}

CrashHandler::~CrashHandler()
{
    delete g_handler;
    g_handler = nullptr;
}

int startReporter(const wchar_t *folder, const wchar_t *reportName, const wchar_t *logName,
                  bool start)
{
    if (!start || !g_report)
        return 0;
    if (!g_reporterPaths || g_reporterPaths->empty()) {
        reportStartFailure(ENOENT);
        return 0;
    }
    if (toNarrow(folder, g_argFolder, sizeof g_argFolder) >= sizeof g_argFolder
        || toNarrow(reportName, g_argReport, sizeof g_argReport) >= sizeof g_argReport
        || toNarrow(logName, g_argLog, sizeof g_argLog) >= sizeof g_argLog) {
        reportStartFailure(ENAMETOOLONG);
        return 0;
    }
    char name[] = "Faultcourier";
    char *argv[] = {name, g_argFolder, g_argReport, g_argLog, nullptr};

    // The child tells through this pipe why no reporter could be run; the
    // pipe closes without a word when execv succeeds.
    int status[2];
    if (pipe2(status, O_CLOEXEC) != 0) {
        reportStartFailure(errno);
        return 0;
    }
    // _Fork runs no fork handlers: the heap's own handlers would wait for
    // locks that the crashed thread may hold.
    const pid_t pid = _Fork();
    if (pid < 0) {
        const int error = errno;
        ::close(status[0]);
        ::close(status[1]);
        reportStartFailure(error);
        return 0;
    }
    if (pid == 0) {
        ::close(status[0]);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        int error = ENOENT;
        for (const std::string &path : *g_reporterPaths) {
            execv(path.c_str(), argv);
            if (errno != ENOENT && error == ENOENT)
                error = errno;      // the first reason other than a missing file
        }
        const ssize_t ignored = ::write(status[1], &error, sizeof error);
        (void)ignored;
        _exit(127);
    }
    ::close(status[1]);
    int error = 0;
    ssize_t n;
    do {
        n = ::read(status[0], &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    ::close(status[0]);
    if (n == static_cast<ssize_t>(sizeof error)) {
        waitpid(pid, nullptr, 0);
        reportStartFailure(error);
        return 0;
    }
    return pid;
}

} // namespace CrashHandler
