#pragma once
// UTF-8 <-> UTF-16 conversion and the UTF-8 console output of the console
// SQL tool. UTF-16 text is kept in 16-bit units (the ODBC SQLWCHAR), never
// in wchar_t, which is 32 bits wide here.

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using Utf16Unit = std::uint16_t;

enum ConversionResult {
    conversionOK = 0,    // converted
    sourceExhausted = 1, // a sequence runs past the end of the source
    targetExhausted = 2, // the next character does not fit the target
    sourceIllegal = 3    // ill-formed source
};

// Number of characters before the terminating zero.
std::size_t utf8Length(const char *text);
// True when the code set of a locale name such as "de_DE.UTF-8@euro" is UTF-8.
bool isUtf8Locale(const char *localeName);
// True when text is well-formed; else false with *code 1 or 2.
bool isLegalUtf8(const unsigned char *bytes, int length);
bool validateUtf8(const char *text, int *code);

int convertUtf16ToUtf8(const Utf16Unit **source, const Utf16Unit *sourceEnd,
                       char **target, char *targetEnd, bool lenient);
int convertUtf8ToUtf16(const char **source, const char *sourceEnd,
                       Utf16Unit **target, Utf16Unit *targetEnd, bool lenient);

// Convert whole texts, reporting a failure with the call site on stderr.
int utf16ToUtf8(const Utf16Unit *source, std::size_t units, char *target, std::size_t targetSize,
                const char *sourceFile, int sourceLine);
int utf8ToUtf16(const char *text, Utf16Unit *target, std::size_t targetSize,
                const char *sourceFile, int sourceLine);

// The UTF-8 form of units UTF-16 units; *code (when given) receives the result code.
std::string toUtf8String(const Utf16Unit *source, std::size_t units, int *code = nullptr);
// The zero-terminated UTF-16 form of a UTF-8 text, sized for the worst case.
std::vector<Utf16Unit> toUtf16(const char *text, int *code, const char *sourceFile, int sourceLine);

// Number of UTF-16 units before the terminating zero.
std::size_t utf16Length(const Utf16Unit *text);

// The UTF-8 console output. The bytes go out unchanged when the locale's code
// set is UTF-8, else they are converted to it.
void initConsoleOutput();
bool consoleIsUtf8();
const char *consoleCodeset();
void writeUtf8(const char *text, std::size_t length);
int printUtf8(const char *format, ...) __attribute__((format(printf, 1, 2)));
int vprintUtf8(const char *format, va_list arguments);

// Converts text in the locale's code set to UTF-8. False when the input is
// not valid in that code set (out then holds the part converted).
bool localeToUtf8(const char *text, std::size_t length, std::string *out);
