/*
 * Writes rows of a block as the text that PostgreSQL's COPY reads, appending to the caller's
 * string without clearing it. appendRows walks the requested rows and, for each entry of columnOf,
 * writes one tab-separated field chosen by the cell's kind, "\N" for NULL, and a newline after
 * each row. Texts go through appendText, which escapes backslash and three control characters and
 * turns UTF-16 into UTF-8 by way of the local appendUtf8.
 */
#include "RowStreamLoader.h"

#include "SqlBlock.h"

#include <charconv>
#include <cstdint>

namespace {

// The byte count follows the code point's range; e.g. 0xe9 is under 0x800, so two bytes: 0xc0 | 3
// = 0xc3, then 0x80 | 0x29 = 0xa9.
void appendUtf8(std::string &out, char32_t u)
{
    if (u < 0x80) {
        out += char(u);
    } else if (u < 0x800) {
        out += char(0xc0 | (u >> 6));
        out += char(0x80 | (u & 0x3f));
    } else if (u < 0x10000) {
        out += char(0xe0 | (u >> 12));
        out += char(0x80 | ((u >> 6) & 0x3f));
        out += char(0x80 | (u & 0x3f));
    } else {
        out += char(0xf0 | (u >> 18));
        out += char(0x80 | ((u >> 12) & 0x3f));
        out += char(0x80 | ((u >> 6) & 0x3f));
        out += char(0x80 | (u & 0x3f));
    }
}

} // namespace

void RowStreamLoader::appendText(std::string &out, QStringView text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        // Each escaped character continues the outer loop, so it never reaches the encoding below.
        switch (u) {
        case u'\\':
            out += "\\\\";
            continue;
        case u'\n':
            out += "\\n";
            continue;
        case u'\r':
            out += "\\r";
            continue;
        case u'\t':
            out += "\\t";
            continue;
        default:
            break;
        }
        if (u < 0x80) {
            out += char(u);
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            // A valid pair becomes one code point above 0xffff, written as four bytes, and both
            // halves are consumed.
            appendUtf8(out, QChar::surrogateToUcs4(u, text[i + 1].unicode()));
            ++i;
        } else if (QChar::isSurrogate(u)) {
            // A lone surrogate half has no UTF-8 form, so U+FFFD takes its place.
            appendUtf8(out, 0xfffd);
        } else {
            appendUtf8(out, u);
        }
    }
}

void RowStreamLoader::appendRows(std::string &out, const sqlext::SqlBlock &block, const std::vector<int> &columnOf,
                                 int first, int count)
{
    static constexpr char hex[] = "0123456789abcdef";
    for (int r = first; r < first + count; ++r) {
        for (std::size_t i = 0; i < columnOf.size(); ++i) {
            if (i > 0)
                out += '\t';
            const int c = columnOf[i];
            // NULL is tested before the kind, so a column of any kind can carry "\N".
            if (block.isNull(c, r)) {
                out += "\\N";
                continue;
            }
            switch (block.column(c).kind) {
            case sqlext::CellKind::Text:
                appendText(out, block.text(c, r));
                break;
            case sqlext::CellKind::Double: {
                // The shortest text that names the double.
                char chars[40];
                // Without a precision, to_chars gives the shortest text that reads back as the
                // same double.
                const auto [end, ec] = std::to_chars(chars, chars + sizeof(chars), block.number(c, r));
                if (ec == std::errc())
                    out.append(chars, end);
                break;
            }
            case sqlext::CellKind::Binary: {
                // bytea's hex form, its backslash escaped.
                const std::uint8_t *bytes = block.bytes(c, r);
                // In the C++ literal these are two backslashes and an x; COPY's unescaping leaves
                // "\x", the start of bytea's hex form.
                out += "\\\\x";
                for (std::intptr_t b = 0; b < block.length(c, r); ++b) {
                    // High nibble first, two lowercase hex digits per byte.
                    out += hex[bytes[b] >> 4];
                    out += hex[bytes[b] & 15];
                }
                break;
            }
            }
        }
        out += '\n';
    }
}
