#include "SQLStatements.h"

namespace {

// True when text holds something besides blanks and comments.
bool hasCode(QStringView text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c.isSpace())
            continue;
        if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            while (i < n && text[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const qsizetype end = text.indexOf(u"*/", i + 2);
            if (end < 0)
                return false;
            i = end + 1;
            continue;
        }
        return true;
    }
    return false;
}

// The dollar-quote tag starting at i ("$$" or "$name$"), empty when none.
QString dollarTag(const QString &sql, qsizetype i)
{
    qsizetype j = i + 1;
    while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
        ++j;
    if (j < sql.size() && sql[j] == u'$' && !(j > i + 1 && sql[i + 1].isDigit()))
        return sql.mid(i, j - i + 1);
    return {};
}

} // namespace

QList<SQLStatement> splitStatements(const QString &sql)
{
    QList<SQLStatement> out;
    const qsizetype n = sql.size();
    qsizetype start = 0;
    int line = 0, startLine = 0;
    auto finish = [&](qsizetype end) {
        const QStringView piece = QStringView(sql).mid(start, end - start);
        if (hasCode(piece)) {
            // The statement's line is that of its first non-blank character.
            int first = startLine;
            for (QChar c : piece) {
                if (!c.isSpace())
                    break;
                if (c == u'\n')
                    ++first;
            }
            out.append({piece.trimmed().toString(), first});
        }
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\n') {
            ++line;
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            // Literal or quoted name; a doubled quote stays inside.
            for (++i; i < n; ++i) {
                if (sql[i] == u'\n')
                    ++line;
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c)
                        ++i;
                    else
                        break;
                }
            }
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i + 1 < n && sql[i + 1] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(u"*/", i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            line += int(QStringView(sql).mid(i, stop - i).count(u'\n'));
            i = stop - 1;
        } else if (c == u'$') {
            const QString tag = dollarTag(sql, i);
            if (!tag.isEmpty()) {
                const qsizetype end = sql.indexOf(tag, i + tag.size());
                const qsizetype stop = end < 0 ? n : end + tag.size();
                line += int(QStringView(sql).mid(i, stop - i).count(u'\n'));
                i = stop - 1;
            }
        } else if (c == u';') {
            finish(i);
            start = i + 1;
            startLine = line;
        }
    }
    finish(n);
    return out;
}
