/*
 * Converts between UTF-8 byte strings and wide strings by hand, one code point at a time. toWide
 * decodes with sequenceLength and turns each byte it rejects into an escape character. Both
 * toNarrow forms encode with encode, which turns those escapes back into the same bytes. The
 * buffer form allocates nothing and returns the length it would need, so a caller can tell a cut
 * text from a whole one.
 */
#include "WideText.h"

namespace crashguard_detail {

namespace {

// Length of the valid UTF-8 sequence at s (1 to 4), 0 when none starts there.
size_t sequenceLength(const unsigned char *s, char32_t &cp)
{
    const unsigned char c = s[0];
    size_t len;
    char32_t min;
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        len = 2; cp = c & 0x1F; min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3; cp = c & 0x0F; min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4; cp = c & 0x07; min = 0x10000;
    } else {
        return 0;
    }
    // A continuation byte must be 10xxxxxx. The text's NUL fails this test, so a sequence cut
    // short by the end is rejected without reading past the terminator.
    for (size_t i = 1; i < len; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    // Rejects overlong forms, values past U+10FFFF and surrogates. For example, C0 80 decodes to
    // 0, which is below the two-byte minimum 0x80, so the result is 0.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

// Writes the narrow form of one wide character into out (at most 4 bytes).
size_t encode(wchar_t wc, char *out)
{
    const char32_t cp = static_cast<char32_t>(wc);
    // toWide escapes only bytes of 0x80 and above, so this range maps back to 0x80..0xFF. For
    // example, U+DCE9 gives the byte 0xE9.
    if (cp >= 0xDC80 && cp <= 0xDCFF) {        // an escaped raw byte
        out[0] = static_cast<char>(cp - 0xDC00);
        return 1;
    }
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    if (cp <= 0x10FFFF) {
        out[0] = static_cast<char>(0xF0 | (cp >> 18));
        out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[3] = static_cast<char>(0x80 | (cp & 0x3F));
        return 4;
    }
    out[0] = '?';
    return 1;
}

} // namespace

std::wstring toWide(const char *text)
{
    std::wstring result;
    if (!text)
        return result;
    const auto *s = reinterpret_cast<const unsigned char *>(text);
    while (*s) {
        char32_t cp = 0;
        const size_t len = sequenceLength(s, cp);
        if (len == 0) {
            // A rejected byte is always at least 0x80, so the escape lands in U+DC80..U+DCFF.
            // Decoding resumes at the next byte.
            result.push_back(static_cast<wchar_t>(0xDC00 + *s));
            ++s;
        } else {
            result.push_back(static_cast<wchar_t>(cp));
            s += len;
        }
    }
    return result;
}

size_t toNarrow(const wchar_t *text, char *buf, size_t size)
{
    size_t needed = 0;
    size_t written = 0;
    bool fits = size > 0;
    for (const wchar_t *p = text; p && *p; ++p) {
        char bytes[4];
        const size_t n = encode(*p, bytes);
        // The strict less-than keeps a byte for the terminator. With size 4, "aé" writes 1 + 2
        // bytes. A following "b" (3 + 1 = 4) no longer fits, so needed ends at 4, which is >=
        // size.
        if (fits && written + n < size) {
            for (size_t i = 0; i < n; ++i)
                buf[written + i] = bytes[i];
            written += n;
        } else {
            fits = false;       // never put a later, shorter character after a cut
        }
        needed += n;
    }
    if (size > 0)
        buf[written] = '\0';
    return needed;
}

std::string toNarrow(const std::wstring &text)
{
    std::string result;
    result.reserve(text.size());
    for (wchar_t wc : text) {
        char bytes[4];
        const size_t n = encode(wc, bytes);
        result.append(bytes, n);
    }
    return result;
}

} // namespace crashguard_detail
