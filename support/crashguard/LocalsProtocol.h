#pragma once
// The conversation between the crash filter and the reader of parameters and
// locals (the program crashlocals), which reads the debug information that
// the crashed process cannot safely read itself.
//
// The filter starts the reader with a stream socket as its standard input and
// output, /proc/self/mem of the crashed process as descriptor 3 and
// /proc/self/maps as descriptor 4 (both opened by the crashed process, so the
// reader needs no right to trace it).  The reader first answers with a text
// ended by a NUL byte: empty when it is ready, else a line to print in the
// report, after which it ends.  Then, for each request, it answers with the
// frame's parameter and local lines, ended by a NUL byte.  End of input ends
// it.

#include <cstdint>

namespace crashguard_detail {

// The file name of the reader, beside the programs.
constexpr char kLocalsReaderName[] = "crashlocals";

constexpr int kLocalsMemoryFd = 3;
constexpr int kLocalsMapsFd = 4;

// x86-64 registers by their DWARF numbers: RAX RDX RCX RBX RSI RDI RBP RSP,
// R8 to R15 and the return address (RIP) as 16.
constexpr unsigned kLocalsRegisters = 17;

struct LocalsRequest
{
    uint64_t pc = 0;        // the address to look up (a return address is moved into its call)
    uint64_t cfa = 0;       // the frame's canonical frame address; 0 when unknown
    uint64_t regs[kLocalsRegisters] = {};
    uint32_t valid = 0;     // bit n: regs[n] holds this frame's value
    uint32_t reserved = 0;
};

} // namespace crashguard_detail
