#include "PMSqlNames.h"

#include "PMModel.h"
#include "SqlHighlighter.h"

PMSqlNames::PMSqlNames(const Dialect &dialect)
    : words(dialect)
    , plainName(QRegularExpression::anchoredPattern(dialect.plain))
{
    for (const QString &word : dialect.reserved)
        reservedWords.insert(word.toUpper());
}

const PMSqlNames &PMSqlNames::sql92()
{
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
    return name == (words.fold == Fold::Upper ? name.toUpper() : name.toLower());
}

QString PMSqlNames::identifier(const QString &name) const
{
    return name.isEmpty() || isPlain(name) ? name : delimited(name);
}

QString PMSqlNames::qualified(const QString &name) const
{
    QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() == 1 || parts.contains(QString()))
        return identifier(name);
    for (QString &part : parts)
        part = identifier(part);
    return parts.join(QLatin1Char('.'));
}

QString PMSqlNames::delimited(const QString &name) const
{
    const QChar close(words.close);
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
