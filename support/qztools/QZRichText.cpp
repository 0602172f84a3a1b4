#include "QZRichText.h"

QString QZRichText::deleteTags(const QString &text)
{
    // One pass from left to right: no recursion, so no text is too long.
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('<'), from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1Char('>'), open + 1);
        if (close < 0)
            break;
        out += QStringView(text).mid(from, open - from);
        from = close + 1;
    }
    out += QStringView(text).mid(from);
    return out;
}
