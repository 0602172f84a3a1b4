#pragma once
// Generated text against expected files (Qt Core and Test only):
// - expectedFile(name): <the test's source folder>/expected/<name>, ".sql"
//   added to a name without a suffix;
// - textDifference(expected, actual): empty when both are byte-identical,
//   else the first differing line with the lines around it;
// - SWTEST_COMPARE_TEXT(actual, expected): two texts byte for byte, the
//   difference shown;
// - matchesExpected(file, text, why) / SWTEST_EXPECT_TEXT(name, text): the
//   text must equal the file byte for byte. With SW_REWRITE_EXPECTED=1 in
//   the environment a missing or different file is written with the text
//   instead (for review in the working tree) and the check passes.

#include "TestKit.h"

#include <QtCore/QByteArrayList>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#ifndef SW_TEST_SOURCE_DIR
#error "SW_TEST_SOURCE_DIR is set by the swtesting target (testing/CMakeLists.txt)"
#endif

namespace swtest {

inline bool rewriteExpected() { return qgetenv("SW_REWRITE_EXPECTED") == "1"; }

// The expected file of a case: letters, digits, '_', '-' and '.' only, so
// a name never leaves the folder.
inline QString expectedFile(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*$"));
    if (!plain.match(name).hasMatch() || name.contains(QLatin1String("..")))
        return {};
    const QString file = QFileInfo(name).suffix().isEmpty() ? name + QStringLiteral(".sql") : name;
    return QStringLiteral(SW_TEST_SOURCE_DIR "/expected/") + file;
}

namespace detail {
// The lines of a text, each with its line break (the last may have none).
inline QByteArrayList linesOf(const QByteArray &text)
{
    QByteArrayList lines;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype end = text.indexOf('\n', from);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        lines.append(text.mid(from, next - from));
        from = next;
    }
    return lines;
}

// A line as shown in a difference: control characters escaped, trailing
// blanks as U+00B7 and a missing line break said, so lines that differ
// only there look different.
inline QString visibleLine(const QByteArray &line)
{
    const bool broken = line.endsWith('\n');
    const QString decoded = QString::fromUtf8(broken ? line.chopped(1) : line);
    // Blanks before the end or a final carriage return are trailing.
    qsizetype end = decoded.size() - (decoded.endsWith(QLatin1Char('\r')) ? 1 : 0);
    while (end > 0 && decoded.at(end - 1) == QLatin1Char(' '))
        --end;
    QString text;
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        const QChar c = decoded.at(i);
        if (i >= end && c == QLatin1Char(' '))
            text += QChar(0x00B7);
        else if (c == QLatin1Char('\r'))
            text += QLatin1String("\\r");
        else if (c == QLatin1Char('\t'))
            text += QLatin1String("\\t");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            text += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            text += c;
    }
    return broken ? text : text + QStringLiteral(" (no line break at the end)");
}

inline QString numberedLine(char mark, qsizetype number, const QByteArray &line)
{
    return QStringLiteral("%1 %2| %3\n").arg(QLatin1Char(mark)).arg(number, 4).arg(visibleLine(line));
}

// Up to context lines of one side from first on.
inline QString sideFrom(char mark, const QByteArrayList &lines, qsizetype first, int context)
{
    if (first >= lines.size())
        return QStringLiteral("%1     | (end of text)\n").arg(QLatin1Char(mark));
    QString out;
    for (qsizetype i = first; i < lines.size() && i < first + context; ++i)
        out += numberedLine(mark, i + 1, lines.at(i));
    return out;
}
} // namespace detail

// Empty when expected and actual are byte-identical; else where they part:
// up to context common lines before the first differing line, then up to
// context lines of each side from there ("-" expected, "+" actual).
inline QString textDifference(const QByteArray &expected, const QByteArray &actual, int context = 3)
{
    if (expected == actual)
        return {};
    const QByteArrayList a = detail::linesOf(expected), b = detail::linesOf(actual);
    qsizetype first = 0;
    while (first < a.size() && first < b.size() && a.at(first) == b.at(first))
        ++first;
    QString out = QStringLiteral("first difference at line %1 (expected %2 lines, actual %3):\n")
                      .arg(first + 1)
                      .arg(a.size())
                      .arg(b.size());
    for (qsizetype i = qMax<qsizetype>(0, first - context); i < first; ++i)
        out += detail::numberedLine(' ', i + 1, a.at(i));
    return out + detail::sideFrom('-', a, first, context) + detail::sideFrom('+', b, first, context);
}

// True when file holds text (UTF-8) byte for byte; else *why names the file
// and shows the difference. Under SW_REWRITE_EXPECTED=1 the file is written
// instead, and the answer is true unless writing failed.
inline bool matchesExpected(const QString &file, const QString &text, QString *why)
{
    if (file.isEmpty()) {
        *why = QStringLiteral("no valid expected file name");
        return false;
    }
    const QByteArray actual = text.toUtf8();
    QFile in(file);
    const bool exists = in.open(QIODevice::ReadOnly);
    const QByteArray expected = exists ? in.readAll() : QByteArray();
    in.close();
    if (exists && expected == actual)
        return true;
    if (rewriteExpected()) {
        QSaveFile out(file);
        if (!QDir().mkpath(QFileInfo(file).absolutePath()) || !out.open(QIODevice::WriteOnly) || out.write(actual) != actual.size()
            || !out.commit()) {
            *why = QStringLiteral("cannot write %1: %2").arg(file, out.errorString());
            return false;
        }
        qInfo("rewrote %s", qPrintable(file));
        return true;
    }
    if (!exists) {
        *why = QStringLiteral("no expected file %1 (SW_REWRITE_EXPECTED=1 writes it); the text begins:\n%2")
                   .arg(file, QString::fromUtf8(actual.left(400)));
        return false;
    }
    *why = QStringLiteral("%1 differs (SW_REWRITE_EXPECTED=1 rewrites it), %2")
               .arg(file, textDifference(expected, actual));
    return false;
}

} // namespace swtest

// The text must match tests/expected/<name>(.sql) beside the test's source.
#define SWTEST_EXPECT_TEXT(name, text)                                                               \
    do {                                                                                             \
        QString why_;                                                                                \
        QVERIFY2(swtest::matchesExpected(swtest::expectedFile(name), text, &why_), qPrintable(why_)); \
    } while (0)

// actual must equal expected byte for byte (QByteArrays); else the
// difference is shown.
#define SWTEST_COMPARE_TEXT(actual, expected)                                  \
    do {                                                                       \
        const QByteArray a_ = (actual), e_ = (expected);                       \
        const QString d_ = swtest::textDifference(e_, a_);                     \
        QVERIFY2(d_.isEmpty(), qPrintable(d_));                                \
    } while (0)
