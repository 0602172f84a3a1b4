#pragma once
// State shared by the parts of the crash handler.  It is allocated once and
// never freed, so that a crash during static destruction still finds it.

#include <csignal>
#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include "ExceptionHandler.h"

struct backtrace_state;

namespace crashguard_detail {

struct ReportState
{
    std::wstring logPath1;      // first-choice report folder
    std::wstring logPath2;      // base of the fallback folder ("/log/" is added)
    std::wstring fileName;      // report file name
    std::wstring logName;       // log file name, handed on to the starter
    ReporterStarter starter = nullptr;

    std::string logPath;        // folder of the last attempt to open the report
    std::string rptFileName;    // fileName in narrow form
    std::wstring logPathUsed;   // folder the report was opened in; empty while none

    std::string reportPath;     // the report file, opened by the first write; empty while none
    int reportFd = -1;
    volatile sig_atomic_t inException = 0;

    std::string exePath;        // the program file, for the fault address
    backtrace_state *symbols = nullptr;
    // Where the reader of parameters and locals may be, in order; empty in a
    // build without it.
    std::vector<std::string> localsReaders;

    void *altStack = nullptr;
    size_t altStackSize = 0;
};

extern ReportState *g_state;

// Writes text to the report file (opened, for appending, by the first write),
// or to the standard error stream while there is none.  Async-signal-safe.
void writeOut(const char *text, size_t length);
void writeOut(const char *text);

} // namespace crashguard_detail
