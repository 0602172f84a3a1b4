// Call stacks in reports: the stack walk (libunwind, seeded from a processor
// context), symbol names (the symbol tables, then the dynamic symbols),
// source file and line (the debug information, where present) and the frame
// lines.  Everything here runs inside the crash filter: no heap, no locks of
// our own, output through writeOut and bounded formatting.
//
// Parameters and local variables are not printed: without a debugger engine
// they cannot be recovered faithfully, and reading what the crashed process's
// pointers point at is not safe.  The second walk prints the frame lines only.

#include "ExceptionHandler.h"

#include "ReportState.h"

#include <cstring>

#include <dlfcn.h>
#include <link.h>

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

    print("\nCall stack:\n");
    print("Level   Address     Function          Module\n");

    unw_word_t sp = 0;
    unw_get_reg(&cursor, UNW_REG_SP, &sp);
    if (sp == 0)
        return;

    // Parameters and locals are not recovered (see the top of this file):
    // with withLocals the walk prints the same frame lines.
    (void)withLocals;
    for (unsigned level = 0;;) {
        unw_word_t ip = 0;
        unw_get_reg(&cursor, UNW_REG_IP, &ip);
        // A frame without a name (a stripped library's inner function) is
        // normal here and says nothing about the stack: the walk goes on, and
        // only an unwinder that loses its way ends it as corrupted.
        printFrameInfo(level, static_cast<uintptr_t>(ip), !exact);
        ++level;
        if (level >= kMaxFrames) {
            print("(the call stack goes on; only the first %u frames are shown)\n", kMaxFrames);
            return;
        }
        // The frame above a signal frame was interrupted, not called.
        exact = unw_is_signal_frame(&cursor) > 0;
        const int step = unw_step(&cursor);
        if (step < 0)
            print("invalid stack frame (corrupted stack ? )\n");
        if (step <= 0)
            return;
        unw_get_reg(&cursor, UNW_REG_SP, &sp);
        if (sp == 0)
            return;
    }
}

void ExceptionHandler::printStackTrace()
{
    getReportFile();
    unw_context_t context;
    unw_getcontext(&context);
    printStackTrace(reinterpret_cast<ucontext_t *>(&context), false, true, false);
}
