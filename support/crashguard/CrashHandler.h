#pragma once
// The crash guard of the main program.
//
// The main program defines one static guard, so that it is built before main
// runs and destroyed at exit:
//
//     static CrashHandler::CrashHandler crashGuard;
//
//     int main(int argc, char **argv)
//     {
//         QApplication app(argc, argv);
//         Application::instance(argc, argv);          // the guard's object
//         CrashHandler::checkCrashFilter(warnFn);      // after the application object
//         ... load the plug-ins ...
//         CrashHandler::checkCrashFilter(warnFn);      // and after the plug-ins
//     }
//
// where warnFn is a plain function (or captureless lambda) taking
// const char *, for instance one that logs the text as a WARNING.
//
// Switches, read once by the guard (only whether they are set counts):
//   ZQ_CRASH_HANDLER_DISABLE    the guard does nothing (no report file, no filter)
//   ZQ_CRASH_HANDLER_NO_REPORT  reports are written, the reporter is not started
//
// The report "<program>.rpt" (the program's file name without its extension)
// goes into the program folder followed by "../log/", else into the home
// folder's ".<program>/log/".  After a crash the reporter "Faultcourier" (from
// the program folder, else from an absolute PATH entry) gets the report's
// folder, the report name and the log name "<program>.log".

#include "Application.h"
#include "ExceptionHandler.h"

namespace CrashHandler {

class CrashHandler
{
public:
    CrashHandler();
    ~CrashHandler();

    CrashHandler(const CrashHandler &) = delete;
    CrashHandler &operator=(const CrashHandler &) = delete;
};

// The handler the guard created; null while the guard is disabled or absent.
extern ExceptionHandler *g_handler;
// False when ZQ_CRASH_HANDLER_NO_REPORT is set.
extern bool g_report;

// The starter handed to ExceptionHandler::instance: forks and executes the
// reporter with the three texts as separate arguments; returns its process id,
// or 0 when start is false, reporting is off or no reporter could be run.
// Async-signal-safe.
int startReporter(const wchar_t *folder, const wchar_t *reportName, const wchar_t *logName,
                  bool start);

// Re-installs the crash filter where other code replaced it, giving warn one
// WARNING text for each; returns the number of re-installed handlers.
inline int checkCrashFilter(void (*warn)(const char *text) = nullptr)
{
    return ExceptionHandler::checkCrashFilter(warn);
}

} // namespace CrashHandler
