#pragma once
// The heap-free demangler of libiberty.  Its own header drags in libiberty.h,
// whose declarations clash with glibc's, so the one function is declared here.

#include <cstddef>

extern "C" int cplus_demangle_v3_callback(const char *mangled, int options,
                                          void (*callback)(const char *, size_t, void *),
                                          void *opaque);

namespace crashguard_detail {
constexpr int kDemangleParams = 1 << 0;     // include the function's arguments
constexpr int kDemangleAnsi = 1 << 1;       // include const, volatile and the like
constexpr int kDemangleTypes = 1 << 4;      // also demangle plain type names
} // namespace crashguard_detail
