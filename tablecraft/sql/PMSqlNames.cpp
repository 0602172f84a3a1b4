/*
 * Writes a dialect's names and literals. A name stays bare when the whole of it matches the plain
 * pattern, it is not reserved, and (with keepCase) it already has the folded case; otherwise it is
 * delimited. BareScope sets a list of schema qualifiers for its lifetime. During that time
 * qualified() and withoutQualifiers() leave those qualifiers out, and the destructor restores the
 * previous list, so scopes can nest.
 */
#include "PMSqlNames.h"

#include "PMModel.h"
#include "SqlHighlighter.h"

#include <algorithm>

// Reserved words are stored upper-cased so isReserved can compare without regard to case.
PMSqlNames::PMSqlNames(const Dialect &dialect)
    : words(dialect)
    , plainName(QRegularExpression::anchoredPattern(dialect.plain))
{
    for (const QString &word : dialect.reserved)
        reservedWords.insert(word.toUpper());
}

const PMSqlNames &PMSqlNames::sql92()
{
    // Built once, on the first call. It has the SQL-92 reserved words, and every other Dialect
    // field keeps its default.
    static const PMSqlNames names([] {
        Dialect d;
        d.reserved = qzwidgets::sql92ReservedWords();
        return d;
    }());
    return names;
}

const PMSqlNames &PMSqlNames::of(PMModel *model) { return model ? model->getSqlNames() : sql92(); }

const PMSqlNames &PMModel::getSqlNames() const { return PMSqlNames::sql92(); }

bool PMSqlNames::isReserved(const QString &word) const { return reservedWords.contains(word.toUpper()); }

bool PMSqlNames::isPlain(const QString &name) const
{
    if (!plainName.match(name).hasMatch() || isReserved(name))
        return false;
    if (!words.keepCase)
        return true;
    // With Fold::Upper, "ORDERS" stays bare, but "Orders" is delimited, because folding would
    // change its case.
    return name == (words.fold == Fold::Upper ? name.toUpper() : name.toLower());
}

QString PMSqlNames::identifier(const QString &name) const
{
    // An empty name comes back empty rather than as an empty delimited name.
    return name.isEmpty() || isPlain(name) ? name : delimited(name);
}

QString PMSqlNames::qualified(const QString &name) const
{
    if (!bareQualifiers.isEmpty()) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        // With qualifiers {"sales"}, "sales.orders" becomes just identifier("orders"). Only the
        // text before the last dot is looked up, so for "db.sales.orders" that text is "db.sales".
        if (dot > 0 && dot + 1 < name.size() && bareQualifiers.contains(name.left(dot)))
            return identifier(name.mid(dot + 1));
    }
    QStringList parts = name.split(QLatin1Char('.'));
    // A name with an empty part, such as "a..b" or ".x", is not split but written as one
    // identifier.
    if (parts.size() == 1 || parts.contains(QString()))
        return identifier(name);
    for (QString &part : parts)
        part = identifier(part);
    return parts.join(QLatin1Char('.'));
}

QString PMSqlNames::delimited(const QString &name) const
{
    const QChar close(words.close);
    // Each close character inside the name is doubled. With '"' as both marks, a"b becomes "a""b".
    return QChar(words.open) + QString(name).replace(close, QString(2, close)) + close;
}

QString PMSqlNames::identifiers(const QStringList &names, const QString &separator) const
{
    QStringList written;
    written.reserve(names.size());
    for (const QString &name : names)
        written.append(identifier(name));
    return written.join(separator);
}

QString PMSqlNames::literal(const QString &text) const
{
    QString body = text;
    if (words.backslashEscapes)
        body.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    body.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + body + QLatin1Char('\'');
}

PMSqlNames::BareScope::BareScope(const PMSqlNames &written, const QSet<QString> &qualifiers)
    : names(written)
    , previous(written.bareQualifiers)
{
    // The qualifiers apply to the given names object until this scope is destroyed, and the saved
    // list then comes back.
    names.bareQualifiers = qualifiers;
}

PMSqlNames::BareScope::~BareScope() { names.bareQualifiers = previous; }

QString PMSqlNames::withoutQualifiers(const QString &text) const
{
    if (bareQualifiers.isEmpty())
        return text;
    const QChar open(words.open);
    const QChar close(words.close);
    const qsizetype n = text.size();
    auto wordChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    // A qualifier is left out when a "." follows it and none precedes it.
    auto drops = [&](qsizetype start, qsizetype end, const QString &part) {
        // A qualifier preceded by a dot is kept, so in "db.sales.orders" the "sales" stays even
        // when listed.
        return end < n && text.at(end) == u'.' && (start == 0 || text.at(start - 1) != u'.')
               && bareQualifiers.contains(part);
    };
    QString out;
    out.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == open) {
            QString part;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (text.at(j) == close) {
                    // A doubled close character inside a delimited name counts as one character of
                    // the name, which is then compared with the qualifiers.
                    if (j + 1 < n && text.at(j + 1) == close) {
                        part += close;
                        ++j;
                        continue;
                    }
                    break;
                }
                part += text.at(j);
            }
            // A delimited name with no close runs to the end of the text.
            const qsizetype end = std::min(j + 1, n);
            if (drops(i, end, part)) {
                // Skips the qualifier and the dot after it, so [sales].orders becomes orders.
                i = end + 1;
                continue;
            }
            out += QStringView(text).mid(i, end - i);
            i = end;
        } else if (c == u'\'' || c == u'"') {
            // A string literal (or the other quote's name), copied whole.
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                // With backslash escapes, the character after a backslash cannot end the literal.
                if (words.backslashEscapes && text.at(j) == u'\\') {
                    ++j;
                    continue;
                }
                if (text.at(j) == c) {
                    if (j + 1 < n && text.at(j + 1) == c) {
                        ++j;
                        continue;
                    }
                    break;
                }
            }
            const qsizetype end = std::min(j + 1, n);
            out += QStringView(text).mid(i, end - i);
            i = end;
        } else if (wordChar(c)) {
            // For example, with {"sales"}, "FROM sales.orders" becomes "FROM orders".
            qsizetype j = i;
            while (j < n && wordChar(text.at(j)))
                ++j;
            const QString part = text.mid(i, j - i);
            if (drops(i, j, part)) {
                i = j + 1;
                continue;
            }
            out += part;
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}
