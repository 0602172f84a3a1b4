/*
 * Converts text between UTF-8 and 16-bit UTF-16 units, and sends UTF-8 output to stdout in the
 * terminal's code set. The two core converters advance caller-owned source and target pointers,
 * stop at the first problem with a ConversionResult code, and write a terminating zero at the
 * final target position. utf16ToUtf8 and utf8ToUtf16 wrap them for whole texts and report failures
 * with the call site; toUtf8String and toUtf16 size the buffers for them. Console output shares
 * one lazily initialised state holding the locale's code set and two iconv descriptors. writeUtf8,
 * printUtf8 and localeToUtf8 go through that state and pass bytes unchanged when the code set is
 * UTF-8.
 */
#include "ODBCConvert.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>

namespace {

// Indexed by a lead byte, it gives how many bytes follow it in its sequence; the validators and
// convertUtf8ToUtf16 use it to size each step.
const char trailingBytesForUtf8[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};

// Indexed by the trailing-byte count; convertUtf8ToUtf16 subtracts it from the shifted sum of a
// sequence's bytes to get the code point.
const std::uint32_t offsetsFromUtf8[6] = {0x00000000UL, 0x00003080UL, 0x000E2080UL,
                                          0x03C82080UL, 0xFA082080UL, 0x82082080UL};

// Indexed by the sequence length in bytes and ORed into the lead byte by convertUtf16ToUtf8.
const unsigned char firstByteMark[7] = {0x00, 0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};

constexpr std::uint32_t replacementChar = 0xFFFD;
constexpr std::uint32_t maxBmp = 0xFFFF;
constexpr std::uint32_t maxUtf16 = 0x10FFFF;
constexpr std::uint32_t surHighStart = 0xD800, surHighEnd = 0xDBFF;
constexpr std::uint32_t surLowStart = 0xDC00, surLowEnd = 0xDFFF;

inline bool isContinuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

} // namespace

// Counts every byte outside 0x80–0xBF, so a multi-byte sequence counts once: "é" (0xC3 0xA9) gives
// 1. Null gives 0, and ill-formed input is not checked.
std::size_t utf8Length(const char *text)
{
    std::size_t count = 0;
    if (!text)
        return 0;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p)
        if (!isContinuation(*p))
            ++count;
    return count;
}

std::size_t utf16Length(const Utf16Unit *text)
{
    std::size_t n = 0;
    if (text)
        while (text[n])
            ++n;
    return n;
}

bool isUtf8Locale(const char *localeName)
{
    if (!localeName)
        return false;
    const char *p = localeName;
    for (; *p && *p != '.'; ++p)
        if (*p == '+' || *p == ',' || *p == '@')
            return false;
    if (*p != '.')
        return false;
    const char *start = ++p;
    while (*p && *p != '+' && *p != ',' && *p != '@')
        ++p;
    const std::string codeset(start, p);
    return codeset == "UTF-8" || codeset == "utf8";
}

// Checks one sequence of length bytes starting at source, working backwards from its last byte
// through the fall-through cases; any length other than 1 to 4 is rejected. Every byte after the
// second must lie in 0x80–0xBF.
bool isLegalUtf8(const unsigned char *source, int length)
{
    unsigned char a;
    const unsigned char *srcptr = source + length;
    switch (length) {
    default:
        return false;
    case 4:
        if ((a = (*--srcptr)) < 0x80 || a > 0xBF)
            return false;
        [[fallthrough]];
    case 3:
        if ((a = (*--srcptr)) < 0x80 || a > 0xBF)
            return false;
        [[fallthrough]];
    case 2:
        // The second byte's range depends on the lead byte: after 0xE0 and 0xF0 the low end is
        // raised to reject overlong forms, after 0xED the top is lowered to exclude surrogates,
        // and after 0xF4 it is lowered to stay at or below U+10FFFF.
        if ((a = (*--srcptr)) > 0xBF)
            return false;
        switch (*source) {
        case 0xE0: if (a < 0xA0) return false; break;
        case 0xED: if (a > 0x9F) return false; break;
        case 0xF0: if (a < 0x90) return false; break;
        case 0xF4: if (a > 0x8F) return false; break;
        default: if (a < 0x80) return false;
        }
        [[fallthrough]];
    // Lead bytes 0x80–0xC1 are continuation bytes or overlong two-byte leads; the final test
    // rejects leads above 0xF4.
    case 1:
        if (*source >= 0x80 && *source < 0xC2)
            return false;
    }
    return *source <= 0xF4;
}

// *code is reset to 0 first, and a null text counts as valid. Each step reads the sequence length
// from the lead byte and validates that many bytes with isLegalUtf8.
bool validateUtf8(const char *text, int *code)
{
    if (code)
        *code = 0;
    if (!text)
        return true;
    const std::size_t length = std::strlen(text);
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    const unsigned char *end = p + length;
    while (p < end) {
        const int trailing = trailingBytesForUtf8[*p];
        // Code 1 when the lead byte asks for at least as many trailing bytes as the whole text
        // holds.
        if (static_cast<std::size_t>(trailing) >= length) {
            if (code)
                *code = 1;
            return false;
        }
        // Code 2 when the sequence would reach the terminating zero or is ill-formed.
        if (p + trailing >= end || !isLegalUtf8(p, trailing + 1)) {
            if (code)
                *code = 2;
            return false;
        }
        p += trailing + 1;
    }
    return true;
}

// Consumes units from *sourceStart up to sourceEnd and writes UTF-8 from *targetStart. On return
// both pointers sit after the last character converted, so a caller can resume after
// targetExhausted. A zero byte is stored at the final target position, which may be targetEnd
// itself, so callers pass an end one byte short of their buffer.
int convertUtf16ToUtf8(const Utf16Unit **sourceStart, const Utf16Unit *sourceEnd,
                       char **targetStart, char *targetEnd, bool lenient)
{
    int result = conversionOK;
    const Utf16Unit *source = *sourceStart;
    unsigned char *target = reinterpret_cast<unsigned char *>(*targetStart);
    unsigned char *end = reinterpret_cast<unsigned char *>(targetEnd);
    while (source < sourceEnd) {
        const Utf16Unit *oldSource = source;
        std::uint32_t ch = *source++;
        // A high surrogate pairs with the following low surrogate: 0xD83D 0xDE00 gives (0x3D <<
        // 10) + 0x200 + 0x10000 = 0x1F600. When the source ends after the high half, the pointer
        // is stepped back so that half stays unconsumed and the result is sourceExhausted.
        if (ch >= surHighStart && ch <= surHighEnd) {
            if (source < sourceEnd) {
                const std::uint32_t ch2 = *source;
                if (ch2 >= surLowStart && ch2 <= surLowEnd) {
                    ch = ((ch - surHighStart) << 10) + (ch2 - surLowStart) + 0x10000;
                    ++source;
                } else if (!lenient) {
                    --source;
                    result = sourceIllegal;
                    break;
                }
            } else {
                --source;
                result = sourceExhausted;
                break;
            }
        } else if (!lenient && ch >= surLowStart && ch <= surLowEnd) {
            --source;
            result = sourceIllegal;
            break;
        }
        // The byte count follows the code point range; for example, 0x1F600 takes four bytes.
        int bytesToWrite;
        if (ch < 0x80)
            bytesToWrite = 1;
        else if (ch < 0x800)
            bytesToWrite = 2;
        else if (ch < 0x10000)
            bytesToWrite = 3;
        else if (ch < 0x110000)
            bytesToWrite = 4;
        else {
            bytesToWrite = 3;
            ch = replacementChar;
        }
        // A character that does not fit is left unconsumed, with the source rewound, so no partial
        // sequence is written.
        if (target + bytesToWrite > end) {
            source = oldSource;
            result = targetExhausted;
            break;
        }
        // The bytes are filled from the last one backwards. Each trailing byte takes the low six
        // bits with 0x80 set, and the lead byte gets the remaining bits ORed with the length
        // marker from firstByteMark.
        target += bytesToWrite;
        unsigned char *w = target;
        switch (bytesToWrite) {
        case 4: *--w = static_cast<unsigned char>((ch | 0x80) & 0xBF); ch >>= 6; [[fallthrough]];
        case 3: *--w = static_cast<unsigned char>((ch | 0x80) & 0xBF); ch >>= 6; [[fallthrough]];
        case 2: *--w = static_cast<unsigned char>((ch | 0x80) & 0xBF); ch >>= 6; [[fallthrough]];
        case 1: *--w = static_cast<unsigned char>(ch | firstByteMark[bytesToWrite]);
        }
    }
    *target = 0;
    *sourceStart = source;
    *targetStart = reinterpret_cast<char *>(target);
    return result;
}

// Follows the same pointer and terminator contract as convertUtf16ToUtf8: targetEnd is the last
// unit that may receive the zero, and on a stop the source points at the sequence that was not
// converted.
int convertUtf8ToUtf16(const char **sourceStart, const char *sourceEnd,
                       Utf16Unit **targetStart, Utf16Unit *targetEnd, bool lenient)
{
    int result = conversionOK;
    const unsigned char *source = reinterpret_cast<const unsigned char *>(*sourceStart);
    const unsigned char *end = reinterpret_cast<const unsigned char *>(sourceEnd);
    Utf16Unit *target = *targetStart;
    while (source < end) {
        const int extra = trailingBytesForUtf8[*source];
        // The sequence's trailing bytes would run past sourceEnd.
        if (extra >= end - source) {
            result = sourceExhausted;
            break;
        }
        if (!isLegalUtf8(source, extra + 1)) {
            result = sourceIllegal;
            break;
        }
        std::uint32_t ch = 0;
        const unsigned char *seq = source;
        // Adds each byte and shifts by six, then offsetsFromUtf8 removes the marker bits in one
        // subtraction. For 0xC3 0xA9: (0xC3 << 6) + 0xA9 = 0x3169, and minus 0x3080 that gives
        // 0xE9.
        switch (extra) {
        case 5: ch += *source++; ch <<= 6; [[fallthrough]];
        case 4: ch += *source++; ch <<= 6; [[fallthrough]];
        case 3: ch += *source++; ch <<= 6; [[fallthrough]];
        case 2: ch += *source++; ch <<= 6; [[fallthrough]];
        case 1: ch += *source++; ch <<= 6; [[fallthrough]];
        case 0: ch += *source++;
        }
        ch -= offsetsFromUtf8[extra];
        if (target >= targetEnd) {
            source = seq;
            result = targetExhausted;
            break;
        }
        // Surrogate code points and values above U+10FFFF stop the conversion unless lenient is
        // set, in which case U+FFFD is written instead.
        if (ch <= maxBmp) {
            if (ch >= surHighStart && ch <= surLowEnd) {
                if (!lenient) {
                    source = seq;
                    result = sourceIllegal;
                    break;
                }
                *target++ = replacementChar;
            } else {
                *target++ = static_cast<Utf16Unit>(ch);
            }
        } else if (ch > maxUtf16) {
            if (!lenient) {
                source = seq;
                result = sourceIllegal;
                break;
            }
            *target++ = replacementChar;
        } else {
            // A supplementary character needs two units, and both must fit before targetEnd.
            // 0x1F600 - 0x10000 = 0xF600 splits into 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 =
            // 0xDE00.
            if (target + 1 >= targetEnd) {
                source = seq;
                result = targetExhausted;
                break;
            }
            ch -= 0x10000;
            *target++ = static_cast<Utf16Unit>((ch >> 10) + surHighStart);
            *target++ = static_cast<Utf16Unit>((ch & 0x3FF) + surLowStart);
        }
    }
    *target = 0;
    *sourceStart = reinterpret_cast<const char *>(source);
    *targetStart = target;
    return result;
}

// targetSize counts bytes including the terminator, hence the end passed is one byte short.
// Lenient mode is used, so unpaired surrogates do not stop the conversion; a null source yields an
// empty string.
int utf16ToUtf8(const Utf16Unit *source, std::size_t units, char *target, std::size_t targetSize,
                const char *sourceFile, int sourceLine)
{
    if (!target || targetSize == 0)
        return targetExhausted;
    const Utf16Unit *s = source;
    char *t = target;
    const int rc = source ? convertUtf16ToUtf8(&s, source + units, &t, target + targetSize - 1, true)
                          : (*target = 0, conversionOK);
    if (rc != conversionOK)
        std::fprintf(stderr, "Error file %s:%d (UTF16 -> UTF8) code (%d)\n", sourceFile, sourceLine, rc);
    return rc;
}

// targetSize is in bytes; it is halved into 16-bit units, and one unit is kept for the terminator.
// A null text converts as the empty string, and strict mode stops at surrogate or out-of-range
// code points as well as ill-formed bytes.
int utf8ToUtf16(const char *text, Utf16Unit *target, std::size_t targetSize,
                const char *sourceFile, int sourceLine)
{
    const std::size_t units = targetSize / 2;
    if (!target || units == 0)
        return targetExhausted;
    const char *s = text ? text : "";
    Utf16Unit *t = target;
    const int rc = convertUtf8ToUtf16(&s, s + std::strlen(s), &t, target + units - 1, false);
    if (rc != conversionOK)
        std::fprintf(stderr, "Error file %s:%d (UTF8 -> UTF16) code (%d)\n", sourceFile, sourceLine, rc);
    return rc;
}

std::string toUtf8String(const Utf16Unit *source, std::size_t units, int *code)
{
    // Three bytes per unit is the worst case (a surrogate pair gives four).
    std::string result(units * 3 + 1, '\0');
    const int rc = utf16ToUtf8(source, units, result.data(), result.size(), __FILE__, __LINE__);
    // The string is trimmed at the first zero, so a partial conversion keeps what was written; an
    // embedded zero unit also ends it.
    result.resize(std::strlen(result.c_str()));
    if (code)
        *code = rc;
    return result;
}

std::vector<Utf16Unit> toUtf16(const char *text, int *code, const char *sourceFile, int sourceLine)
{
    const std::size_t bytes = text ? std::strlen(text) : 0;
    // No UTF-8 byte yields more than one UTF-16 unit.
    std::vector<Utf16Unit> result(bytes + 1, 0);
    // result.size() * 2 passes the size in bytes that utf8ToUtf16 expects.
    const int rc = utf8ToUtf16(text, result.data(), result.size() * 2, sourceFile, sourceLine);
    if (code)
        *code = rc;
    return result;
}

// Console output -----------------------------------------------------------

namespace {

// Shared by all the console functions. The iconv descriptors hold (iconv_t)-1 when closed or when
// iconv_open failed, and they are opened only when the code set is not UTF-8.
struct ConsoleState {
    bool initialised = false;
    bool utf8 = true;
    std::string codeset;
    iconv_t toLocale = reinterpret_cast<iconv_t>(-1);
    iconv_t fromLocale = reinterpret_cast<iconv_t>(-1);
};

ConsoleState g_console;

// Initialises on first use, so callers need not call initConsoleOutput first.
ConsoleState &console()
{
    if (!g_console.initialised)
        initConsoleOutput();
    return g_console;
}

} // namespace

// Can be called again after the locale changes: it re-reads the code set and closes any earlier
// descriptors before reopening them. An empty code set counts as not UTF-8.
void initConsoleOutput()
{
    ConsoleState &s = g_console;
    s.initialised = true;
    const char *cs = nl_langinfo(CODESET);
    s.codeset = cs ? cs : "";
    s.utf8 = s.codeset == "UTF-8";
    if (s.toLocale != reinterpret_cast<iconv_t>(-1)) {
        iconv_close(s.toLocale);
        s.toLocale = reinterpret_cast<iconv_t>(-1);
    }
    if (s.fromLocale != reinterpret_cast<iconv_t>(-1)) {
        iconv_close(s.fromLocale);
        s.fromLocale = reinterpret_cast<iconv_t>(-1);
    }
    if (!s.utf8) {
        // The //TRANSLIT suffix asks iconv to approximate characters the target code set lacks
        // instead of failing on them.
        s.toLocale = iconv_open((s.codeset + "//TRANSLIT").c_str(), "UTF-8");
        s.fromLocale = iconv_open("UTF-8", s.codeset.c_str());
    }
}

bool consoleIsUtf8()
{
    return console().utf8;
}

const char *consoleCodeset()
{
    return console().codeset.c_str();
}

void writeUtf8(const char *text, std::size_t length)
{
    ConsoleState &s = console();
    // Bytes go to stdout unchanged when the console is UTF-8 or no converter could be opened.
    if (s.utf8 || s.toLocale == reinterpret_cast<iconv_t>(-1)) {
        std::fwrite(text, 1, length, stdout);
        return;
    }
    char out[1024];
    char *in = const_cast<char *>(text);
    std::size_t inLeft = length;
    bool reported = false;
    // Resets the descriptor's shift state so that each call starts fresh.
    iconv(s.toLocale, nullptr, nullptr, nullptr, nullptr);
    // Converts through a 1024-byte buffer, writing out each chunk; E2BIG only means the buffer
    // filled, so the loop continues with an empty one.
    while (inLeft > 0) {
        char *o = out;
        std::size_t outLeft = sizeof out;
        const std::size_t rc = iconv(s.toLocale, &in, &inLeft, &o, &outLeft);
        std::fwrite(out, 1, sizeof out - outLeft, stdout);
        if (rc == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG)
                continue;
            // Ill-formed or unconvertible input: show it as '?' and go on.
            if (!reported) {
                std::fprintf(stderr, "Error file %s:%d (UTF8 -> %s) code (%d)\n", __FILE__, __LINE__,
                             s.codeset.c_str(), errno == EINVAL ? sourceExhausted : sourceIllegal);
                reported = true;
            }
            // The offending byte is skipped so the loop keeps making progress. The error is
            // printed once per call, with EINVAL (input ending mid-sequence) reported as
            // sourceExhausted.
            std::fputc('?', stdout);
            ++in;
            --inLeft;
        }
    }
}

// Formats into a 512-byte stack buffer first; only a longer result is formatted a second time into
// a string of the exact size. Each vsnprintf call gets its own va_copy because a va_list cannot be
// reused after being read. Returns the formatted length, or a negative vsnprintf error with no
// output.
int vprintUtf8(const char *format, va_list arguments)
{
    char small[512];
    va_list copy;
    va_copy(copy, arguments);
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0)
        return n;
    if (static_cast<std::size_t>(n) < sizeof small) {
        writeUtf8(small, static_cast<std::size_t>(n));
        return n;
    }
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    va_copy(copy, arguments);
    std::vsnprintf(big.data(), big.size(), format, copy);
    va_end(copy);
    writeUtf8(big.data(), static_cast<std::size_t>(n));
    return n;
}

int printUtf8(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = vprintUtf8(format, args);
    va_end(args);
    return n;
}

// With a UTF-8 console the bytes are copied unchanged, without validation. Otherwise a missing
// converter gives false with out empty, and a conversion error gives false with the part converted
// so far.
bool localeToUtf8(const char *text, std::size_t length, std::string *out)
{
    out->clear();
    ConsoleState &s = console();
    if (s.utf8) {
        out->assign(text, length);
        return true;
    }
    if (s.fromLocale == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv(s.fromLocale, nullptr, nullptr, nullptr, nullptr);
    char buffer[1024];
    char *in = const_cast<char *>(text);
    std::size_t inLeft = length;
    while (inLeft > 0) {
        char *o = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(s.fromLocale, &in, &inLeft, &o, &outLeft);
        out->append(buffer, sizeof buffer - outLeft);
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG)
            return false;
    }
    return true;
}
