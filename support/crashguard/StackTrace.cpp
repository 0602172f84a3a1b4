// Call stacks in reports: the stack walk (libunwind, seeded from a processor
// context), symbol names (the symbol tables, then the dynamic symbols),
// source file and line (the debug information, where present) and the frame
// lines.  Everything here runs inside the crash filter: no heap, no locks of
// our own, output through writeOut and bounded formatting.
//
// Parameters and locals need the debug information, which cannot be read
// without the heap.  The walk with locals therefore starts the reader
// crashlocals (LocalsProtocol.h), hands it each frame's registers and prints
// what it answers below the frame's line.  Without the reader, or when it
// fails, the walk prints the frame lines only.
#include "ExceptionHandler.h"

#include "LocalsProtocol.h"
#include "ReportState.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#define UNW_LOCAL_ONLY
#include <backtrace.h>
#include "Demangle.h"
#include <libunwind.h>

using namespace crashguard_detail;

namespace {

// Longest walk printed; a stack overflow would give tens of thousands.
constexpr unsigned kMaxFrames = 1024;

struct SymbolInfo
{
    const char *name = nullptr;     // mangled, kept by the symbol tables or the loader
    uintptr_t start = 0;
    int error = 0;
    const char *errorText = nullptr;
};

struct LineInfo
{
    const char *file = nullptr;
    int line = 0;
};

void symbolFound(void *data, uintptr_t, const char *name, uintptr_t value, uintptr_t)
{
    auto *info = static_cast<SymbolInfo *>(data);
    if (name) {
        info->name = name;
        info->start = value;
    }
}

void symbolError(void *data, const char *message, int error)
{
    auto *info = static_cast<SymbolInfo *>(data);
    info->error = error;
    info->errorText = message;
}

int lineFound(void *data, uintptr_t, const char *file, int line, const char *)
{
    auto *info = static_cast<LineInfo *>(data);
    if (!file)
        return 0;               // look further (an outer entry may have one)
    info->file = file;
    info->line = line;
    return 1;
}

void lineError(void *, const char *, int)
{
}

SymbolInfo findSymbol(uintptr_t address)
{
    SymbolInfo info;
    if (g_state && g_state->symbols)
        backtrace_syminfo(g_state->symbols, address, symbolFound, symbolError, &info);
    if (!info.name) {
        Dl_info dl{};
        if (dladdr(reinterpret_cast<void *>(address), &dl) && dl.dli_sname && dl.dli_saddr) {
            info.name = dl.dli_sname;
            info.start = reinterpret_cast<uintptr_t>(dl.dli_saddr);
        }
    }
    if (!info.name && !info.errorText)
        info.errorText = "no symbol holds this address";
    return info;
}

LineInfo findLine(uintptr_t address)
{
    LineInfo info;
    if (g_state && g_state->symbols)
        backtrace_pcinfo(g_state->symbols, address, lineFound, lineError, &info);
    return info;
}

struct DemangleOutput
{
    bool paren = false;
};

void writeDemangled(const char *text, size_t length, void *data)
{
    if (std::memchr(text, '(', length))
        static_cast<DemangleOutput *>(data)->paren = true;
    writeOut(text, length);
}

// Writes the function's name, demangled where that works without the heap;
// returns whether the name holds a "(".
bool writeFunctionName(const char *name)
{
    DemangleOutput out;
    if (name[0] == '_' && name[1] == 'Z'
        && cplus_demangle_v3_callback(name, kDemangleParams | kDemangleAnsi, writeDemangled, &out))
        return out.paren;
    writeOut(name);
    return std::strchr(name, '(') != nullptr;
}

struct ModuleSearch
{
    uintptr_t address;
    const char *module = nullptr;
    unsigned long section = 0;
    unsigned long offset = 0;
};

int findModule(dl_phdr_info *info, size_t, void *data)
{
    auto *search = static_cast<ModuleSearch *>(data);
    unsigned long number = 0;
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr) &ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD)
            continue;
        ++number;
        const uintptr_t start = info->dlpi_addr + ph.p_vaddr;
        const uintptr_t size = ph.p_memsz > ph.p_filesz ? ph.p_memsz : ph.p_filesz;
        if (search->address >= start && search->address <= start + size) {
            if (info->dlpi_name && info->dlpi_name[0])
                search->module = info->dlpi_name;
            else if (g_state && !g_state->exePath.empty())
                search->module = g_state->exePath.c_str();
            else
                search->module = "?";
            search->section = number;
            search->offset = search->address - start;
            return 1;
        }
    }
    return 0;
}

// The reader of parameters and locals during one walk.  Its answers are
// awaited this long: the first one (the reader starts and reads the module
// list), each later one, and the whole walk.
constexpr int kReaderStartMs = 10000;
constexpr int kReaderFrameMs = 5000;
constexpr int kReaderWalkMs = 30000;

struct LocalsReader
{
    pid_t pid = -1;
    int fd = -1;
    timespec walkStart{};
};

LocalsReader g_reader;

long elapsedMs(const timespec &since)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - since.tv_sec) * 1000 + (now.tv_nsec - since.tv_nsec) / 1000000;
}

void stopReader()
{
    if (g_reader.fd >= 0) {
        ::close(g_reader.fd);
        g_reader.fd = -1;
    }
    if (g_reader.pid > 0) {
        // End of input ends the reader; one that does not end is killed.
        for (int i = 0; i < 100; ++i) {
            if (waitpid(g_reader.pid, nullptr, WNOHANG) != 0) {
                g_reader.pid = -1;
                return;
            }
            const timespec pause{0, 10 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
        kill(g_reader.pid, SIGKILL);
        waitpid(g_reader.pid, nullptr, 0);
        g_reader.pid = -1;
    }
}

// Copies one answer (up to its NUL byte) into the report; false when none
// came in time.  written tells whether the answer held any text.
bool relayAnswer(int timeoutMs, bool &written)
{
    written = false;
    char buf[1024];
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        const long left = timeoutMs - elapsedMs(start);
        const long walkLeft = kReaderWalkMs - elapsedMs(g_reader.walkStart);
        const long wait = left < walkLeft ? left : walkLeft;
        if (wait <= 0)
            return false;
        pollfd p{g_reader.fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(wait));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t n = ::recv(g_reader.fd, buf, sizeof buf, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        const void *end = std::memchr(buf, '\0', static_cast<size_t>(n));
        const size_t length = end ? static_cast<size_t>(static_cast<const char *>(end) - buf)
                                  : static_cast<size_t>(n);
        if (length > 0) {
            writeOut(buf, length);
            written = true;
        }
        if (end)
            return true;
    }
}

void readerFailed(const char *what)
{
    writeOut("(parameters and locals: ");
    writeOut(what);
    writeOut("; the frames below show none)\n");
    stopReader();
}

void startReader()
{
    clock_gettime(CLOCK_MONOTONIC, &g_reader.walkStart);
    if (!g_state || g_state->localsReaders.empty()) {
        writeOut("(parameters and locals are not shown: this build has no reader of debug "
                 "information)\n");
        return;
    }
    int sv[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) {
        readerFailed("no socket for the reader");
        return;
    }
    const int mem = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (mem < 0 || maps < 0) {
        if (mem >= 0)
            ::close(mem);
        if (maps >= 0)
            ::close(maps);
        ::close(sv[0]);
        ::close(sv[1]);
        readerFailed("the process's memory cannot be opened");
        return;
    }
    // _Fork runs no fork handlers (they would wait for heap locks that the
    // crashed thread may hold); the child only sets up its descriptors and
    // runs the reader.
    const pid_t pid = _Fork();
    if (pid == 0) {
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        const int s = fcntl(sv[1], F_DUPFD, 10);
        const int m = fcntl(mem, F_DUPFD, 10);
        const int p = fcntl(maps, F_DUPFD, 10);
        if (s < 0 || m < 0 || p < 0 || dup2(s, STDIN_FILENO) < 0 || dup2(s, STDOUT_FILENO) < 0
            || dup2(m, kLocalsMemoryFd) < 0 || dup2(p, kLocalsMapsFd) < 0)
            _exit(127);
        close_range(kLocalsMapsFd + 1, ~0U, 0);
        char name[sizeof kLocalsReaderName];
        std::memcpy(name, kLocalsReaderName, sizeof name);
        char *argv[] = {name, nullptr};
        int error = ENOENT;
        for (const std::string &path : g_state->localsReaders) {
            execv(path.c_str(), argv);
            if (errno != ENOENT && error == ENOENT)
                error = errno;
        }
        static const char head[] = "(parameters and locals are not shown: crashlocals: ";
        const char *reason = strerrordesc_np(error);
        ssize_t ignored = ::write(STDOUT_FILENO, head, sizeof head - 1);
        ignored = ::write(STDOUT_FILENO, reason ? reason : "?", reason ? std::strlen(reason) : 1);
        ignored = ::write(STDOUT_FILENO, ")\n", 3);
        (void)ignored;
        _exit(127);
    }
    ::close(sv[1]);
    ::close(mem);
    ::close(maps);
    if (pid < 0) {
        ::close(sv[0]);
        readerFailed("the reader cannot be started");
        return;
    }
    g_reader.pid = pid;
    g_reader.fd = sv[0];
    bool note = false;
    if (!relayAnswer(kReaderStartMs, note)) {
        readerFailed("the reader did not answer");
        return;
    }
    if (note)
        stopReader();       // it said why it cannot read them
}

// The parameters and locals of one frame through the reader.
void readerFrame(unw_cursor_t &cursor, bool exact, uint64_t cfa)
{
    if (g_reader.fd < 0)
        return;
    LocalsRequest request;
    unw_word_t value = 0;
    for (unsigned r = 0; r < kLocalsRegisters; ++r) {
        if (unw_get_reg(&cursor, static_cast<int>(r), &value) != 0)
            continue;
        request.regs[r] = value;
        // An interrupted frame has all its registers; above a call only those
        // that calls keep (RBX, RBP, RSP, R12 to R15) and the address are
        // this frame's.
        const bool kept = r == 3 || r == 6 || r == 7 || (r >= 12 && r <= 16);
        if (exact || kept)
            request.valid |= 1u << r;
    }
    const uint64_t ip = request.regs[16];
    request.pc = (exact || ip == 0) ? ip : ip - 1;
    request.cfa = cfa;
    const char *data = reinterpret_cast<const char *>(&request);
    size_t left = sizeof request;
    while (left > 0) {
        const ssize_t n = ::send(g_reader.fd, data, left, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            readerFailed("the reader ended");
            return;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    bool written = false;
    if (!relayAnswer(kReaderFrameMs, written))
        readerFailed(elapsedMs(g_reader.walkStart) >= kReaderWalkMs
                         ? "the reader ran out of time" : "the reader did not answer");
}

} // namespace

bool ExceptionHandler::GetLogicalAddress(const void *address, const char *&module,
                                         unsigned long &section, unsigned long &offset)
{
    ModuleSearch search{reinterpret_cast<uintptr_t>(address)};
    if (!dl_iterate_phdr(findModule, &search))
        return false;
    module = search.module;
    section = search.section;
    offset = search.offset;
    return true;
}

int ExceptionHandler::printFrameInfo(unsigned level, uintptr_t address, bool returnAddress)
{
    // A return address belongs to the instruction after the call: look up the
    // call itself.
    const uintptr_t lookup = (returnAddress && address > 0) ? address - 1 : address;
    const SymbolInfo symbol = findSymbol(lookup);
    if (!symbol.name)
        print("%s failed with error %d: %s\n", "SYM_ADDR", symbol.error, symbol.errorText);
    const LineInfo line = symbol.name ? findLine(lookup) : LineInfo();

    print("#%3u  %016lX <", level, static_cast<unsigned long>(address));
    bool paren = true;
    if (symbol.name)
        paren = writeFunctionName(symbol.name);
    else
        writeOut("?");
    print("%s+%lu> in ", paren ? "" : "()",
          static_cast<unsigned long>(symbol.name ? address - symbol.start : 0));
    if (symbol.name && line.file) {
        writeOut(line.file);
        print(" (%d)", line.line);
    } else {
        writeOut("?");
    }
    print("\n");
    return symbol.name != nullptr;
}

void ExceptionHandler::printStackTrace(ucontext_t *context, bool withLocals, bool skipFirst,
                                       bool signalFrame)
{
    unw_cursor_t cursor;
    auto *uc = reinterpret_cast<unw_context_t *>(context);
    if (unw_init_local2(&cursor, uc, signalFrame ? UNW_INIT_SIGNAL_FRAME : 0) < 0) {
        print("unable to initialize the stack trace routine.");
        return;
    }
    bool exact = signalFrame;
    if (skipFirst) {
        unw_step(&cursor);
        exact = false;
    }

    if (withLocals)
        startReader();
    print("\nCall stack:\n");
    print("Level   Address     Function          Module\n");

    unw_word_t sp = 0;
    unw_get_reg(&cursor, UNW_REG_SP, &sp);
    if (sp == 0) {
        stopReader();
        return;
    }

    for (unsigned level = 0;;) {
        unw_word_t ip = 0;
        unw_get_reg(&cursor, UNW_REG_IP, &ip);
        // A frame without a name (a stripped library's inner function) is
        // normal here and says nothing about the stack: the walk goes on, and
        // only an unwinder that loses its way ends it as corrupted.
        printFrameInfo(level, static_cast<uintptr_t>(ip), !exact);
        ++level;
        const bool frameExact = exact;
        // The frame above a signal frame was interrupted, not called.
        exact = unw_is_signal_frame(&cursor) > 0;
        int step = 0;
        if (withLocals) {
            // The caller's stack address is this frame's canonical frame
            // address: keep this frame's cursor and step on.
            unw_cursor_t frame = cursor;
            step = level < kMaxFrames ? unw_step(&cursor) : 0;
            unw_word_t cfa = 0;
            if (step > 0)
                unw_get_reg(&cursor, UNW_REG_SP, &cfa);
            readerFrame(frame, frameExact, cfa);
            print("\n");
        }
        if (level >= kMaxFrames) {
            print("(the call stack goes on; only the first %u frames are shown)\n", kMaxFrames);
            break;
        }
        if (!withLocals)
            step = unw_step(&cursor);
        if (step < 0)
            print("invalid stack frame (corrupted stack ? )\n");
        if (step <= 0)
            break;
        unw_get_reg(&cursor, UNW_REG_SP, &sp);
        if (sp == 0)
            break;
    }
    if (withLocals)
        stopReader();
}

void ExceptionHandler::printStackTrace()
{
    getReportFile();
    unw_context_t context;
    unw_getcontext(&context);
    printStackTrace(reinterpret_cast<ucontext_t *>(&context), false, true, false);
}
