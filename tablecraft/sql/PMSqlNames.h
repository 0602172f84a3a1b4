#pragma once
// PMSqlNames: how a dialect writes names and string literals into SQL
// text, the one quoting rule of every text builder. A dialect is data: its
// identifier delimiters, the pattern of a name written bare, whether bare
// names lose their case, its reserved words and how its string literals
// escape. A model answers its dialect with PMModel::getSqlNames().

#include <QSet>
#include <QString>
#include <QStringList>
#include <QRegularExpression>

class PMModel;

class Q_DECL_EXPORT PMSqlNames
{
public:
    // The case a dialect folds bare names to.
    enum class Fold { Upper, Lower };

    struct Dialect {
        char16_t open = u'"';
        char16_t close = u'"';
        // A name the dialect reads bare (matched whole).
        QString plain = QStringLiteral("[A-Za-z][A-Za-z0-9_]*");
        Fold fold = Fold::Upper;
        // True: a name with a letter of the other case than the fold is
        // delimited, so that it keeps its case. False: the name is written
        // bare and folds, as its designer means it.
        bool keepCase = false;
        // Words that a name must not be written as bare (any case).
        QStringList reserved;
        // True where a backslash escapes inside a string literal.
        bool backslashEscapes = false;
    };

    explicit PMSqlNames(const Dialect &dialect);

    // Standard SQL-92: double quotes, a letter then letters, digits and
    // "_", bare names fold to upper case and are written so, the reserved
    // words of the standard, quotes doubled in literals.
    static const PMSqlNames &sql92();
    // The names of the model's dialect; SQL-92's without a model.
    static const PMSqlNames &of(PMModel *model);

    const Dialect &dialect() const { return words; }
    bool isReserved(const QString &word) const;
    // True when name can stand bare: a plain identifier of the dialect, no
    // reserved word, and in the folded case where the dialect keeps case.
    bool isPlain(const QString &name) const;

    // One identifier: bare when it is plain, else in the delimiters with
    // each closing delimiter inside doubled. An empty name stays empty.
    QString identifier(const QString &name) const;
    // A name of parts joined by "." (schema.table), each part an
    // identifier; a name with an empty part is one identifier.
    QString qualified(const QString &name) const;
    // Always in the delimiters (catalogue statements that must keep a name
    // exactly as stored).
    QString delimited(const QString &name) const;
    // identifier() of each name, joined by separator.
    QString identifiers(const QStringList &names, const QString &separator) const;
    // A string literal (comments, bodies): in single quotes, each quote
    // doubled, and each backslash where the dialect escapes with it.
    QString literal(const QString &text) const;

    // While a scope lives, a name whose qualifier (all of it before the
    // last ".") is one of the scope's is written as its last part alone,
    // and withoutQualifiers() leaves those qualifiers out of a text: a
    // script that builds its objects in whatever schema it runs in. The
    // scope puts the former qualifiers back when it ends.
    class Q_DECL_EXPORT BareScope
    {
    public:
        BareScope(const PMSqlNames &names, const QSet<QString> &qualifiers);
        ~BareScope();
        BareScope(const BareScope &) = delete;
        BareScope &operator=(const BareScope &) = delete;

    private:
        const PMSqlNames &names;
        QSet<QString> previous;
    };
    // The text (a view's query, a body) with each qualifier of the scope
    // that stands before a "." as a word or delimited left out; string
    // literals and names qualified further (a.shop.t) are kept.
    QString withoutQualifiers(const QString &text) const;

private:
    Dialect words;
    mutable QSet<QString> bareQualifiers;
    QRegularExpression plainName;
    QSet<QString> reservedWords;
};
