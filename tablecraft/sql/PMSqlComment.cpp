/*
 * Splits text at each line break the header lists, with CR LF counted as one, and rebuilds the
 * pieces as comment or labelled lines that each end in "\n". breakBeforeTerminator looks only at
 * the last piece to decide whether a statement's terminator needs a line of its own.
 */
#include "PMSqlComment.h"

namespace pmsqlcomment {

namespace {

bool isBreak(QChar c)
{
    switch (c.unicode()) {
    case 0x000A: case 0x000B: case 0x000C: case 0x000D:
    case 0x001C: case 0x001D: case 0x001E:
    case 0x0085: case 0x2028: case 0x2029:
        return true;
    default:
        return false;
    }
}

} // namespace

// A break at the very end yields a trailing empty line: "a\n" gives ["a", ""], and so does
// commentLines "-- a\n-- \n".
QStringList lines(const QString &text)
{
    QStringList out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isBreak(text.at(i)))
            continue;
        out << text.mid(start, i - start);
        // CR LF is one break.
        if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    out << text.mid(start);
    return out;
}

QString commentLines(const QString &text, const QString &lead)
{
    QString out;
    for (const QString &line : lines(text))
        out += lead + line + QLatin1Char('\n');
    return out;
}

QString labelled(const QString &first, const QString &continuation, const QString &text)
{
    QString out;
    const QStringList all = lines(text);
    for (qsizetype i = 0; i < all.size(); ++i)
        out += (i == 0 ? first : continuation) + all.at(i) + QLatin1Char('\n');
    return out;
}

QString breakBeforeTerminator(const QString &text, bool hashComments)
{
    // A "--" inside a literal makes a line break too many, never too few.
    const QString last = lines(text).constLast();
    // "#" counts only when hashComments is set.
    const bool comment = last.contains(QLatin1String("--")) || (hashComments && last.contains(QLatin1Char('#')));
    return comment ? QStringLiteral("\n") : QString();
}

} // namespace pmsqlcomment
