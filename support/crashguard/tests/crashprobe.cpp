// A program that holds the crash guard and fails on request, for the crash
// report tests.  The first argument names what it does.

#include "CrashHandler.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>

#include <malloc.h>
#include <signal.h>

// Built during static initialization, so the guard is in place before main runs any mode. The
// report tests expect it to make the Application object first, which is why mode args prints "0
// null".
static CrashHandler::CrashHandler crashGuard;

namespace {

// Volatile, so the compiler can neither fold the division away nor treat g_stop as constant.
// Nothing sets g_stop, so the recursion ends only when the stack overflows.
volatile int g_zero = 0;
volatile bool g_stop = false;

[[gnu::noinline]] void crashDereference(volatile int *p)
{
    *p = 42;
}

[[gnu::noinline]] int crashDivide(int value)
{
    return value / g_zero;
}

[[gnu::noinline]] int crashRecurse(int depth)
{
    // 512 bytes per call fill the stack fast. Adding pad[0] after the call stops it from becoming
    // a tail call, so every level keeps its frame.
    volatile char pad[512];
    pad[0] = static_cast<char>(depth);
    if (g_stop)
        return pad[0];
    return crashRecurse(depth + 1) + pad[0];
}

struct ProbePoint
{
    int x;
    short y;
};

struct ProbeBox
{
    ProbePoint corner;
    unsigned flags : 3;
    double weight;
};

// Crashes with parameters and locals of every size the report prints.
[[gnu::noinline]] int crashWithLocals(int count, double ratio, const char *label)
{
    // These values are the ones the report test matches. count is argc + 5 = 7 for one mode
    // argument, y = -2 shows as FFFE, and 'Q' shows as 51.
    ProbePoint point{0x1234, -2};
    ProbeBox box{{7, 8}, 5, 1.5};
    long long total = 0x1122334455667788LL;
    char letter = 'Q';
    float half = 0.5f;
    volatile int *target = nullptr;
    *target = count + point.x + box.corner.y + static_cast<int>(total + letter + half + ratio)
              + label[0];
    return *target;
}

[[gnu::noinline]] void crashThrow()
{
    throw std::runtime_error("probe failure");
}

[[gnu::noinline]] void crashTrap()
{
    // Reported as an illegal instruction; the int3 below gives the breakpoint code instead.
    __builtin_trap();
}

[[gnu::noinline]] void crashBreakpoint()
{
    asm volatile("int3");
}

ssize_t crashWrite(void *, const char *, size_t)
{
    crashDereference(nullptr);
    return 0;
}

// malloc_stats() writes to stderr while it holds the heap's arena lock: a
// stream whose write crashes makes the crash happen under that lock.
[[gnu::noinline]] void crashInHeapLock()
{
    cookie_io_functions_t io{};
    io.write = crashWrite;
    FILE *crashing = fopencookie(nullptr, "w", io);
    // Unbuffered, so malloc_stats's first output reaches crashWrite at once, while the arena lock
    // is held.
    setvbuf(crashing, nullptr, _IONBF, 0);
    stderr = crashing;
    malloc_stats();
}

[[gnu::noinline]] void probeTrace()
{
    // Not inlined, so it is frame 0 of the walk: printStackTrace leaves out its own frame.
    ExceptionHandler::instance(L"", L"", L"", L"", nullptr)->printStackTrace();
}

void otherTerminate()
{
    std::abort();
}

} // namespace

int main(int argc, char **argv)
{
    const char *mode = argc > 1 ? argv[1] : "none";
    if (!std::strcmp(mode, "none"))
        return 0;
    if (!std::strcmp(mode, "args")) {
        Application *app = Application::instance(argc, argv);
        std::printf("%d %s\n", app->argc(), app->argv() ? "argv" : "null");
        return 0;
    }
    if (!std::strcmp(mode, "null"))
        crashDereference(nullptr);
    else if (!std::strcmp(mode, "locals"))
        return crashWithLocals(argc + 5, 2.5, mode);
    else if (!std::strcmp(mode, "divzero"))
        return crashDivide(argc);
    else if (!std::strcmp(mode, "overflow"))
        return crashRecurse(0);
    else if (!std::strcmp(mode, "throw"))
        crashThrow();
    else if (!std::strcmp(mode, "trap"))
        crashTrap();
    else if (!std::strcmp(mode, "breakpoint"))
        crashBreakpoint();
    else if (!std::strcmp(mode, "heaplock"))
        crashInHeapLock();
    else if (!std::strcmp(mode, "assert")) {
        ExceptionHandler::instance(L"", L"", L"", L"", nullptr)
            ->AssertFailed("./crashprobe.cpp", 42, "Probe::run0", "first && second", 2,
                           reinterpret_cast<void *>(0x1234),
                           reinterpret_cast<void *>(0xdeadbeefcafeULL));
    } else if (!std::strcmp(mode, "trace")) {
        probeTrace();
        return 0;
    } else if (!std::strcmp(mode, "replaced")) {
        // Other code takes the crash signal and the terminate handler.
        signal(SIGSEGV, SIG_DFL);
        std::set_terminate(otherTerminate);
        // With both handlers replaced, the report test expects two warnings here and a normal
        // report of the crash that follows.
        CrashHandler::checkCrashFilter();
        crashDereference(nullptr);
    }
    // Reached for an unknown mode, and only if a crash mode failed to end the process.
    std::fprintf(stderr, "unknown mode %s\n", mode);
    return 2;
}
