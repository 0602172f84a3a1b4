/*
 * Installs a crash filter for Linux x86-64 that turns crash signals and uncaught C++ exceptions
 * into a text report, written to a file in a log folder or else to the standard error stream. The
 * constructor fills the shared ReportState (g_state): it reads the program path, creates the
 * libbacktrace state, chooses the report folder and saves an earlier report, readies libunwind,
 * and then installs the signal handlers on an alternate stack together with a terminate handler.
 * On a crash, enterReport lets only one thread through. The signal or exception becomes a code and
 * a text, and GenerateExceptionReport prints the code, the fault address, the registers and two
 * stack walks. finishReport then starts the reporter through the starter callback and calls
 * _exit(1).
 */
#include "ExceptionHandler.h"

#include "LocalsProtocol.h"
#include "ReportArchive.h"
#include "ReportState.h"
#include "WideText.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <typeinfo>
#include <vector>

#include <cxxabi.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <ucontext.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#define UNW_LOCAL_ONLY
#include <backtrace.h>
#include "Demangle.h"
#include <libunwind.h>

#ifndef UC_SIGCONTEXT_SS
#define UC_SIGCONTEXT_SS 0x2    // the kernel saved SS in the context
#endif

using namespace crashguard_detail;

namespace crashguard_detail {

// State shared by every function here. The first constructor creates it and the destructor does
// not delete it, so the crash path can still read it after the handler object is gone.
ReportState *g_state = nullptr;

// Opens the report file on first use, so no file exists until something is written. If the open
// fails, reportPath is cleared, and every later call goes straight to the standard error stream
// without trying the open again.
void writeOut(const char *text, size_t length)
{
    if (g_state && g_state->reportFd < 0 && !g_state->reportPath.empty()) {
        // Appended: a report an earlier run could not save stays before this one.
        g_state->reportFd = ::open(g_state->reportPath.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0600);
        if (g_state->reportFd >= 0)
            fchmod(g_state->reportFd, 0600);
        else
            g_state->reportPath.clear();    // reported to the standard error stream
    }
    const int fd = (g_state && g_state->reportFd >= 0) ? g_state->reportFd : STDERR_FILENO;
    // write may take only part of the buffer, so the loop advances by the count returned. EINTR
    // retries the write, and any other error silently drops the rest of the text.
    while (length > 0) {
        const ssize_t n = ::write(fd, text, length);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        text += n;
        length -= static_cast<size_t>(n);
    }
}

void writeOut(const char *text)
{
    writeOut(text, std::strlen(text));
}

} // namespace crashguard_detail

namespace {

// The signals of the crash filter.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP};

// Code of an uncaught C++ exception.
constexpr unsigned kCppException = 0xE06D7363;

// Size of the alternate signal stack: the stack walk, the symbol and line
// look-ups and the demangler run on it.
constexpr size_t kAltStackSize = 1024 * 1024;

// A faulting access this close to the stack pointer hit the end of the stack.
constexpr uintptr_t kStackOverflowWindow = 64 * 1024;

// The thread that is writing a crash report; 0 while none is.
std::atomic<long> g_reportingThread{0};

// One row of kExceptionTexts: a numeric exception code and the name printed for it.
struct CodeText
{
    unsigned code;
    const char *text;
};

// GetExceptionString searches this table from the top. A code that exceptionCode returns gets its
// name here; any other code falls back to the signal description.
constexpr CodeText kExceptionTexts[] = {
    {0x80000001, "GUARD_PAGE"},
    {0x80000002, "DATATYPE_MISALIGNMENT"},
    {0x80000003, "BREAKPOINT"},
    {0x80000004, "SINGLE_STEP"},
    {0xC0000005, "ACCESS_VIOLATION"},
    {0xC0000006, "IN_PAGE_ERROR"},
    {0xC0000008, "INVALID_HANDLE"},
    {0xC000001D, "ILLEGAL_INSTRUCTION"},
    {0xC0000025, "NONCONTINUABLE_EXCEPTION"},
    {0xC0000026, "INVALID_DISPOSITION"},
    {0xC000008C, "ARRAY_BOUNDS_EXCEEDED"},
    {0xC000008D, "FLT_DENORMAL_OPERAND"},
    {0xC000008E, "FLT_DIVIDE_BY_ZERO"},
    {0xC000008F, "FLT_INEXACT_RESULT"},
    {0xC0000090, "FLT_INVALID_OPERATION"},
    {0xC0000091, "FLT_OVERFLOW"},
    {0xC0000092, "FLT_STACK_CHECK"},
    {0xC0000093, "FLT_UNDERFLOW"},
    {0xC0000094, "INT_DIVIDE_BY_ZERO"},
    {0xC0000095, "INT_OVERFLOW"},
    {0xC0000096, "PRIV_INSTRUCTION"},
    {0xC00000FD, "STACK_OVERFLOW"},
};

// The exception code of a crash signal; 0 when it has no counterpart.
unsigned exceptionCode(int sig, const siginfo_t *info, const ucontext_t *uc)
{
    // Each crash signal is matched on si_code. A pair with no row in the table gives 0, and the
    // caller then reports the raw signal number and its system description.
    switch (sig) {
    case SIGSEGV: {
        const auto fault = reinterpret_cast<uintptr_t>(info->si_addr);
        const auto sp = static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]);
        // A fault within 64 KiB on either side of the stack pointer counts as stack overflow. With
        // sp = 0x100000, a fault at 0x0F8000 gives 0x108000 >= sp and counts as overflow; a fault
        // at 0x0E0000 gives 0x0F0000 < sp, which is an access violation.
        if (fault + kStackOverflowWindow >= sp && fault <= sp + kStackOverflowWindow)
            return 0xC00000FD;
        return 0xC0000005;
    }
    case SIGFPE:
        switch (info->si_code) {
        case FPE_INTDIV: return 0xC0000094;
        case FPE_INTOVF: return 0xC0000095;
        case FPE_FLTDIV: return 0xC000008E;
        case FPE_FLTOVF: return 0xC0000091;
        case FPE_FLTUND: return 0xC0000093;
        case FPE_FLTRES: return 0xC000008F;
        case FPE_FLTINV: return 0xC0000090;
        case FPE_FLTSUB: return 0xC000008C;
        default: return 0;
        }
    case SIGILL:
        switch (info->si_code) {
        case ILL_PRVOPC:
        case ILL_PRVREG: return 0xC0000096;
        case ILL_ILLOPC:
        case ILL_ILLOPN:
        case ILL_ILLADR:
        case ILL_ILLTRP:
        case ILL_COPROC: return 0xC000001D;
        default: return 0;
        }
    case SIGBUS:
        switch (info->si_code) {
        case BUS_ADRALN: return 0x80000002;
        case BUS_ADRERR:
        case BUS_OBJERR: return 0xC0000006;
        default: return 0;
        }
    case SIGTRAP:
        switch (info->si_code) {
        case TRAP_BRKPT:
        case SI_KERNEL: return 0x80000003;     // int3 arrives as SI_KERNEL
        case TRAP_TRACE: return 0x80000004;
        default: return 0;
        }
    default:
        return 0;
    }
}

// The kernel thread id, stored as the owner in g_reportingThread. A real thread id is never 0, so
// 0 can mean that no thread is reporting.
long currentThread()
{
    return syscall(SYS_gettid);
}

// The mapping is made once and reused. sigaltstack acts only on the calling thread, so each call
// registers the stack for that thread alone. If mmap fails, nothing is registered.
void installAltStack()
{
    ReportState *s = g_state;
    if (!s->altStack) {
        void *p = mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED)
            return;
        s->altStack = p;
        s->altStackSize = kAltStackSize;
    }
    stack_t ss{};
    ss.ss_sp = s->altStack;
    ss.ss_size = s->altStackSize;
    ss.ss_flags = 0;
    sigaltstack(&ss, nullptr);
}

// The mask blocks every crash signal while the handler runs, and SA_ONSTACK puts the handler on
// the alternate stack, which still works when the normal stack has overflowed.
struct sigaction crashAction(void (*handler)(int, siginfo_t *, void *))
{
    struct sigaction sa{};
    sa.sa_sigaction = handler;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int sig : kCrashSignals)
        sigaddset(&sa.sa_mask, sig);
    return sa;
}

// Builds a name such as "SIGBUS" from the system abbreviation. A number with no abbreviation is
// printed as plain digits.
std::string signalName(int sig)
{
    const char *abbrev = sigabbrev_np(sig);
    return abbrev ? std::string("SIG") + abbrev : std::to_string(sig);
}

// The demangler may deliver its result in several pieces, so each piece is appended to the
// std::string passed as the opaque pointer.
void appendDemangled(const char *s, size_t n, void *data)
{
    auto *out = static_cast<std::string *>(data);
    out->append(s, n);
}

// readlink neither adds a NUL nor reports that it cut the path short. A result that fills the
// whole buffer may be cut, so the buffer doubles (256, 512, ...) until n is smaller. An error
// returns an empty string.
std::string readExePath()
{
    std::vector<char> buf(256);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0)
            return std::string();
        if (static_cast<size_t>(n) < buf.size())
            return std::string(buf.data(), static_cast<size_t>(n));
        buf.resize(buf.size() * 2);
    }
}

// Error callback for libbacktrace that drops every message, so missing debug information prints
// nothing.
void ignoreSymbolError(void *, const char *, int)
{
}

// The reader of parameters and locals: beside the program, else in the
// programs' folder beside the folder of this library.
void findLocalsReaders(ReportState *s)
{
#ifdef CRASHGUARD_LOCALS_READER
    // Keeps the trailing slash: "/a/bin/prog" gives "/a/bin/". A path without a slash gives an
    // empty folder, so the reader name is then used as a relative path.
    auto folderOf = [](const std::string &path) {
        const size_t slash = path.rfind('/');
        return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    };
    if (!s->exePath.empty())
        s->localsReaders.push_back(folderOf(s->exePath) + kLocalsReaderName);
    Dl_info dl{};
    // dladdr on a function of this file names the library that holds it. Only an absolute path is
    // used, giving "<library folder>/../bin/<reader>". It is skipped when it equals the first
    // entry.
    if (dladdr(reinterpret_cast<void *>(&findLocalsReaders), &dl) && dl.dli_fname
        && dl.dli_fname[0] == '/') {
        const std::string candidate = folderOf(dl.dli_fname) + "../bin/" + kLocalsReaderName;
        if (s->localsReaders.empty() || s->localsReaders.front() != candidate)
            s->localsReaders.push_back(candidate);
    }
#else
    (void)s;
#endif
}

// The report that an earlier run left (a crash whose reporter did not save
// it, an assertion) is saved before this run empties the file.  When it
// cannot be saved it is kept, and this run's report follows it.
void keepEarlierReport(int fd, const std::string &folder, const std::string &reportName,
                       const std::string &logName)
{
    // The lock is tried with the limit 3000 given to lockReport. The rescue goes on even when the
    // lock is not taken, and the lock is released only if it was taken.
    const bool locked = lockReport(fd, 3000);
    const CrashHandler::SavedReport saved = rescueReport(fd, folder, reportName, logName);
    // If the rescue fails, the content stays and this run's report is added after it. Otherwise
    // the file is emptied; if emptying fails, the old text also stays.
    if (saved.status == CrashHandler::SavedReport::Failed) {
        std::fprintf(stderr, "Saving the earlier crash report %s%s failed (%s); it is kept\n",
                     folder.c_str(), reportName.c_str(), saved.error.c_str());
        ::lseek(fd, 0, SEEK_END);
    } else if (::ftruncate(fd, 0) != 0) {
        ::lseek(fd, 0, SEEK_END);
    }
    if (locked)
        flock(fd, LOCK_UN);
}

} // namespace

// The signal handler proper, with the signature that sigaction wants.
struct CrashSignals
{
    // Adapter that gives the sigaction signature to the handler; the void* siginfo parameter takes
    // the siginfo_t pointer.
    static void onSignal(int sig, siginfo_t *info, void *context)
    {
        ExceptionHandler::UnhandledExceptionHandler(sig, info, context);
    }
};

// Input to GenerateExceptionReport. signalFrame is false for the terminate path, whose context is
// captured inside the handler rather than saved at a fault.
struct ExceptionHandler::ExceptionInfo
{
    unsigned code;
    const char *text;
    ucontext_t *context;
    bool signalFrame;       // the context's RIP is the faulting instruction
};

ExceptionHandler *ExceptionHandler::g_instance = nullptr;

// Only the first call constructs the handler. Later calls return the same object and ignore their
// arguments.
ExceptionHandler *ExceptionHandler::instance(const std::wstring &logPath1,
                                             const std::wstring &logPath2,
                                             const std::wstring &fileName,
                                             const std::wstring &logName,
                                             ReporterStarter starter)
{
    if (!g_instance)
        g_instance = new ExceptionHandler(logPath1, logPath2, fileName, logName, starter);
    return g_instance;
}

// Each construction overwrites the paths, names and starter. The program path, the symbol state
// and the reader paths are computed only once.
ExceptionHandler::ExceptionHandler(const std::wstring &logPath1, const std::wstring &logPath2,
                                   const std::wstring &fileName, const std::wstring &logName,
                                   ReporterStarter starter)
{
    if (!g_state)
        g_state = new ReportState;
    ReportState *s = g_state;
    s->logPath1 = logPath1;
    s->logPath2 = logPath2;
    s->fileName = fileName;
    s->logName = logName;
    s->starter = starter;
    if (s->exePath.empty())
        s->exePath = readExePath();
    if (!s->symbols)
        s->symbols = backtrace_create_state(nullptr, 1, ignoreSymbolError, nullptr);
    if (s->localsReaders.empty())
        findLocalsReaders(s);

    // The folder is chosen and an earlier report saved now, so a crash never has to create
    // folders.
    getReportFile();

    // Let the unwinder set itself up now rather than inside a crash, and keep
    // it from taking its cache lock there.
    unw_set_caching_policy(unw_local_addr_space, UNW_CACHE_NONE);
    unw_context_t context;
    unw_cursor_t cursor;
    unw_getcontext(&context);
    unw_init_local(&cursor, &context);

    // Installed last, after the state the handlers read is ready.
    installFilter();
}

// While a report is being written, the descriptor is left open for it. Otherwise the file is
// closed, and because reportPath is cleared, writeOut sends later output to the standard error
// stream.
ExceptionHandler::~ExceptionHandler()
{
    if (g_instance == this)
        g_instance = nullptr;
    // The crash filter stays installed until the process ends; it writes to
    // the standard error stream once the report file is closed.
    if (g_state && !g_state->inException) {
        if (g_state->reportFd >= 0)
            ::close(g_state->reportFd);
        g_state->reportFd = -1;
        g_state->reportPath.clear();
    }
}

// Empty until getReportFile succeeds. For the second path it ends in "/log/".
const std::wstring &ExceptionHandler::reportFolder()
{
    static const std::wstring none;
    return g_state ? g_state->logPathUsed : none;
}

// Returns true at once if a file is already open or a path already chosen. Otherwise it tries
// logPath1 and then logPath2/log/. When both fail, reportPath stays empty and writeOut uses the
// standard error stream.
bool ExceptionHandler::getReportFile()
{
    ReportState *s = g_state;
    if (!s)
        return false;
    if (s->reportFd >= 0 || !s->reportPath.empty())
        return true;
    // Without a file name (an assertion before or without the guard) the
    // report goes to the standard error stream: no folder is made anywhere.
    if (s->fileName.empty())
        return false;

    // The folder is tried here, and an earlier run's report saved; the file
    // itself is made by the first write (writeOut), so a run without a report
    // leaves none.  An earlier report that could not be saved is kept.
    auto openReport = [s](const std::string &folder) {
        const std::string path = folder + s->rptFileName;
        // O_RDWR lets an earlier report be read before it is emptied. On EACCES the file is
        // reopened write-only with O_TRUNC, which discards its old content.
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd >= 0)
            keepEarlierReport(fd, folder, s->rptFileName, toNarrow(s->logName));
        else if (errno == EACCES)   // cannot be read, so cannot be saved either
            fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd < 0)
            return false;
        struct stat st{};
        // An empty file is removed so that a run without a crash leaves no file. reportPath is
        // still set, so writeOut recreates the file on first write.
        if (fstat(fd, &st) == 0 && st.st_size == 0)
            ::unlink(path.c_str());
        else
            fchmod(fd, 0600);   // an older report may have been readable by others
        ::close(fd);
        s->reportPath = path;
        return true;
    };

    s->rptFileName = toNarrow(s->fileName);
    if (!s->logPath1.empty()) {
        s->logPath = toNarrow(s->logPath1);
        if (openReport(s->logPath)) {
            s->logPathUsed = s->logPath1;
            return true;
        }
    }
    if (!s->logPath2.empty()) {
        const std::string base = toNarrow(s->logPath2);
        ::mkdir(base.c_str(), 0700);
        s->logPath = base + "/log/";
        if (::mkdir(s->logPath.c_str(), 0700) != 0 && errno != EEXIST)
            std::fprintf(stderr, "Create log folder failed:%s\n", std::strerror(errno));
        if (openReport(s->logPath)) {
            s->logPathUsed = s->logPath2 + L"/log/";
            return true;
        }
    }
    std::fprintf(stderr, "Error opening file for write :%s%s\n", s->logPath.c_str(),
                 s->rptFileName.c_str());
    return false;
}

// The output goes through a 1024-byte stack buffer. For a 1500-character line, n = 1500: during a
// crash only the first 1023 characters are written; otherwise 1501 bytes are allocated and the
// text is formatted again from the copy `again`, because ap has been used up. The return value is
// always the full length.
int ExceptionHandler::print(const char *format, ...)
{
    char buf[1024];
    va_list ap;
    va_start(ap, format);
    va_list again;
    va_copy(again, ap);
    const int n = std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    if (n >= 0) {
        if (static_cast<size_t>(n) < sizeof buf) {
            writeOut(buf, static_cast<size_t>(n));
        } else if (g_state && g_state->inException) {
            // No heap while a crash is reported: the line is cut.
            writeOut(buf, sizeof buf - 1);
        } else {
            std::vector<char> big(static_cast<size_t>(n) + 1);
            std::vsnprintf(big.data(), big.size(), format, again);
            writeOut(big.data(), static_cast<size_t>(n));
        }
    }
    va_end(again);
    return n;
}

// Without a file name the report goes to the standard error stream. Each of the count variadic
// values is printed as a hex pointer. SIGABRT from abort is not a crash signal here, so the filter
// writes no second report.
void ExceptionHandler::AssertFailed(const char *file, int line, const char *message,
                                    const char *expression, int count, ...)
{
    getReportFile();
    print("\n=====================================================\n");
    print("Assertion encountered: %s(%i)\n", file ? file : "", line);
    print("Internal error: \n\t%s\n\t%s", message ? message : "", expression ? expression : "");
    va_list ap;
    va_start(ap, count);
    for (int i = 0; i < count; ++i) {
        const void *value = va_arg(ap, const void *);
        print("[0x%08lx]", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(value)));
    }
    va_end(ap);
    std::abort();
}

const char *ExceptionHandler::GetExceptionString(unsigned int code)
{
    for (const CodeText &entry : kExceptionTexts) {
        if (entry.code == code)
            return entry.text;
    }
    // Codes outside the table are signal numbers; the system's text for them.
    static char unknown[512];
    // A code outside the table is treated as a signal number below NSIG. For any other value a
    // note is printed and the static buffer unknown is returned.
    const char *text = code < static_cast<unsigned>(NSIG) ? sigdescr_np(static_cast<int>(code))
                                                          : nullptr;
    if (!text) {
        print("Format message failed with 0x%x\n", static_cast<unsigned>(EINVAL));
        return unknown;
    }
    return text;
}

void ExceptionHandler::installFilter()
{
    // The alternate stack is registered before the handlers, so SA_ONSTACK has a stack on this
    // thread from the start.
    installAltStack();
    const struct sigaction sa = crashAction(CrashSignals::onSignal);
    for (int sig : kCrashSignals)
        sigaction(sig, &sa, nullptr);
    std::set_terminate(terminateHandler);
}

// Returns how many handlers were put back, or 0 before construction. A handler counts as ours only
// with SA_SIGINFO, onSignal and SA_ONSTACK. The alternate stack is restored for the calling thread
// only.
int ExceptionHandler::checkCrashFilter(void (*warn)(const char *text))
{
    if (!g_instance || !g_state)
        return 0;
    auto report = [warn](const std::string &text) {
        if (warn)
            warn(text.c_str());
        else
            std::fprintf(stderr, "WARNING: %s\n", text.c_str());
    };
    int reinstalled = 0;
    const struct sigaction ours = crashAction(CrashSignals::onSignal);
    for (int sig : kCrashSignals) {
        struct sigaction current{};
        if (sigaction(sig, nullptr, &current) != 0)
            continue;
        if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == CrashSignals::onSignal
            && (current.sa_flags & SA_ONSTACK))
            continue;
        sigaction(sig, &ours, nullptr);
        report("The crash filter for " + signalName(sig) + " was replaced; installed again");
        ++reinstalled;
    }
    if (std::get_terminate() != terminateHandler) {
        std::set_terminate(terminateHandler);
        report("The handler of uncaught exceptions was replaced; installed again");
        ++reinstalled;
    }
    stack_t ss{};
    if (sigaltstack(nullptr, &ss) == 0 && (ss.ss_flags & SS_DISABLE || ss.ss_sp != g_state->altStack))
        installAltStack();
    return reinstalled;
}

void ExceptionHandler::enterReport()
{
    const long self = currentThread();
    long expected = 0;
    // The first thread to swap 0 for its id writes the report. A second entry by the same thread
    // means the report itself crashed, so it exits at once. Other threads wait in pause until the
    // reporter's _exit ends the process.
    if (!g_reportingThread.compare_exchange_strong(expected, self)) {
        if (expected == self) {
            writeOut("\nCrash while writing the crash report\n");
            _exit(1);
        }
        for (;;)
            pause();    // another thread reports; the process ends with it
    }
    if (g_state)
        g_state->inException = 1;
}

// The starter gets the folder, the file name and the log name. pid stays 0 without a starter.
// _exit skips atexit handlers and destructors.
void ExceptionHandler::finishReport()
{
    int pid = 0;
    ReportState *s = g_state;
    if (s && s->starter)
        pid = s->starter(s->logPathUsed.c_str(), s->fileName.c_str(), s->logName.c_str(), true);
    print("Faultcourier process: %d\n", pid);
    _exit(1);
}

void ExceptionHandler::UnhandledExceptionHandler(int sig, void *siginfo, void *context)
{
    enterReport();
    auto *info = static_cast<siginfo_t *>(siginfo);
    auto *uc = static_cast<ucontext_t *>(context);
    const unsigned code = exceptionCode(sig, info, uc);
    const char *text = code ? GetExceptionString(code) : sigdescr_np(sig);
    // With no mapped code, the signal number becomes the code. A null description becomes "".
    ExceptionInfo ei{code ? code : static_cast<unsigned>(sig), text ? text : "", uc, true};
    GenerateExceptionReport(ei);
    finishReport();
}

void ExceptionHandler::terminateHandler()
{
    enterReport();
    // Not a signal handler: the heap may be used to describe the exception,
    // but the text is kept short and fixed in size all the same.
    static char text[1024];
    std::string description = "CPP_EXCEPTION";
    if (const std::type_info *type = abi::__cxa_current_exception_type()) {
        std::string name;
        // The demangler returns 0 on failure, and the mangled name is used instead.
        if (!cplus_demangle_v3_callback(type->name(), kDemangleParams | kDemangleAnsi | kDemangleTypes,
                                        appendDemangled, &name))
            name = type->name();
        description += " " + name;
        // Rethrowing is the way to reach what(). An exception that is not a std::exception is
        // reported by its type name only.
        try {
            std::rethrow_exception(std::current_exception());
        } catch (const std::exception &e) {
            description += std::string(": ") + e.what();
        } catch (...) {
        }
    } else {
        description += " (terminate without an active exception)";
    }
    // snprintf keeps at most 1023 characters.
    std::snprintf(text, sizeof text, "%s", description.c_str());

    ucontext_t uc{};
    // The context is this handler's own, so RIP points inside terminateHandler and not at a
    // faulting instruction; signalFrame false tells the walk so.
    unw_getcontext(reinterpret_cast<unw_context_t *>(&uc));
    ExceptionInfo ei{kCppException, text, &uc, false};
    GenerateExceptionReport(ei);
    finishReport();
}

void ExceptionHandler::GenerateExceptionReport(const ExceptionInfo &info)
{
    const greg_t *g = info.context->uc_mcontext.gregs;
    const auto reg = [g](int r) { return static_cast<unsigned long long>(g[r]); };

    print("\n=====================================================\n");
    print("Platform: %s %s \n", "linux", "x86_64");
    print("Exception code: %08x %s\n", info.code, info.text);

    const char *module = "?";
    unsigned long section = 0;
    unsigned long offset = 0;
    // On failure the placeholders are restored before printing.
    if (!GetLogicalAddress(reinterpret_cast<const void *>(g[REG_RIP]), module, section, offset)) {
        module = "?";
        section = 0;
        offset = 0;
    }
    print("Fault address:  %08llx %02lx:%08lx %s\n", reg(REG_RIP), section, offset, module);

    // The packed field holds 16-bit parts: CS, GS, FS and SS from low to high. 0x0004000300020001
    // gives cs=1, gs=2, fs=3 and ss=4 (ss only when the flag is set).
    const unsigned long long segs = reg(REG_CSGSFS);
    const unsigned cs = segs & 0xFFFF;
    const unsigned gs = (segs >> 16) & 0xFFFF;
    const unsigned fs = (segs >> 32) & 0xFFFF;
    const unsigned ss = (info.context->uc_flags & UC_SIGCONTEXT_SS) ? (segs >> 48) & 0xFFFF : 0;

    print("\nRegisters:\n");
    print("%s:%08llX\n%s:%08llX\n%s:%08llX\n%s:%08llX\n%s:%08llX\n%s:%08llX\n",
          "RAX", reg(REG_RAX), "RBX", reg(REG_RBX), "RCX", reg(REG_RCX),
          "RDX", reg(REG_RDX), "RSI", reg(REG_RSI), "RDI", reg(REG_RDI));
    print("CS:%s:%04X:%08llX\n", "RIP", cs, reg(REG_RIP));
    print("SS:%s:%04X:%08llX  %s:%08llX\n", "RSP", ss, reg(REG_RSP), "RBP", reg(REG_RBP));
    // Linux saves no DS and ES for a signal.
    print("DS:%04X  ES:%04X  FS:%04X  GS:%04X\n", 0u, 0u, fs, gs);
    print("Flags:%08X\n", static_cast<unsigned>(reg(REG_EFL)));

    // printStackTrace takes a non-const context, so each pass starts from a fresh copy. The first
    // pass lists the frames; the second adds locals and parameters.
    ucontext_t copy = *info.context;
    printStackTrace(&copy, false, false, info.signalFrame);
    print("========================\n");
    print("Local Variables And Parameters\n");
    copy = *info.context;
    printStackTrace(&copy, true, false, info.signalFrame);
    print("========================\n");
    print("\n");
}
