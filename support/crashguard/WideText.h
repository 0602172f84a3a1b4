#pragma once
// Conversions between the narrow texts of the system (file names are bytes,
// normally UTF-8) and the wide texts that the crash handler keeps.
//
// Narrow to wide decodes UTF-8; a byte that is not part of a valid sequence
// becomes U+DC80 + (byte - 0x80), so that any file name survives the round
// trip.  Wide to narrow undoes this.  Neither depends on the locale, which is
// still "C" while the guard runs before main.

#include <cstddef>
#include <string>

namespace crashguard_detail {

std::wstring toWide(const char *text);
std::string toNarrow(const std::wstring &text);

// Async-signal-safe: encodes text into buf (size bytes, always terminated when
// size > 0) and returns the length the whole text needs, without the
// terminating zero.  The result was cut when the return value >= size.
size_t toNarrow(const wchar_t *text, char *buf, size_t size);

} // namespace crashguard_detail
