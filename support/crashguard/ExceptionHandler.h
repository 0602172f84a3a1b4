#pragma once
// The process-wide crash and assertion reporter.
//
// The first call of instance() creates the one handler: it picks the report
// folder, saves and removes an earlier run's report, and installs the crash filter (SIGSEGV, SIGBUS, SIGILL,
// SIGFPE and SIGTRAP on an alternate signal stack, and a terminate handler for
// uncaught C++ exceptions).  A crash writes the report, starts the crash
// reporter through the starter and ends the process with exit code 1.  The
// report file is made by the first line written to it: a run without a crash
// or an assertion leaves none.
//
// Code that only asserts passes four empty texts and no starter:
//     ExceptionHandler::instance(L"", L"", L"", L"", nullptr)
//         ->AssertFailed(__FILE__, __LINE__, "Class::method0", "p && q", 2, p, q);
// In a program that holds the guard (CrashHandler.h) this returns the guard's
// handler, so the block lands in the program's report file; elsewhere the
// block goes to the standard error stream.  AssertFailed aborts (SIGABRT is
// not caught: the block is the whole report).

#include <cstddef>
#include <cstdint>
#include <string>

struct ucontext_t;      // <ucontext.h>; not included here to keep its names out

// Starts the crash reporter with the report's folder, the report file's name
// and the log file's name; returns the started process's id or 0.
using ReporterStarter = int (*)(const wchar_t *folder, const wchar_t *reportName,
                                const wchar_t *logName, bool start);

class ExceptionHandler
{
public:
    static ExceptionHandler *instance(const std::wstring &logPath1, const std::wstring &logPath2,
                                      const std::wstring &fileName, const std::wstring &logName,
                                      ReporterStarter starter);
    ~ExceptionHandler();

    // Appends the assertion block (file, line, message, expression, then
    // count pointer-size values) to the report and aborts.
    [[noreturn]] static void AssertFailed(const char *file, int line, const char *message,
                                          const char *expression, int count, ...);

    // printf into the report file, or into the standard error stream while no
    // report file is open; returns the number of characters formatted.
    static int print(const char *format, ...) __attribute__((format(printf, 1, 2)));

    // The calling thread's call stack, starting at the caller.
    void printStackTrace();
    // The call stack of a processor context (changed by the walk: pass a
    // copy).  signalFrame tells that the context's instruction pointer is the
    // faulting instruction rather than a return address.
    static void printStackTrace(ucontext_t *context, bool withLocals, bool skipFirst,
                                bool signalFrame = false);
    // One frame line; false when no symbol holds the address.  returnAddress
    // makes the source look-up use the call instruction before the address.
    static int printFrameInfo(unsigned level, uintptr_t address, bool returnAddress = false);

    static const char *GetExceptionString(unsigned int code);
    // The module that holds address, the number of its loadable segment
    // (from 1) and the offset within it.  module points at the module's path,
    // kept by the loader (or by the handler for the program itself).
    static bool GetLogicalAddress(const void *address, const char *&module,
                                  unsigned long &section, unsigned long &offset);

    // Installs the crash filter again where other code replaced it; returns
    // how many handlers were re-installed (0 without a handler).  warn gets one
    // line for each; without it the line goes to the standard error stream.
    static int checkCrashFilter(void (*warn)(const char *text));

    // The folder in which the report file was opened; empty while none was.
    static const std::wstring &reportFolder();

private:
    ExceptionHandler(const std::wstring &logPath1, const std::wstring &logPath2,
                     const std::wstring &fileName, const std::wstring &logName,
                     ReporterStarter starter);

    struct ExceptionInfo;

    static bool getReportFile();
    static void installFilter();
    friend struct CrashSignals;
    // The crash filter; info is the signal's siginfo_t.
    static void UnhandledExceptionHandler(int sig, void *info, void *context);
    static void terminateHandler();
    static void enterReport();
    [[noreturn]] static void finishReport();
    static void GenerateExceptionReport(const ExceptionInfo &info);

    static ExceptionHandler *g_instance;
};
