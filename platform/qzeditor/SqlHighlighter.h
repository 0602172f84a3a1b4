#pragma once

#include <QColor>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace qzwidgets {

// The reserved words of the SQL-92 standard, upper case: the keywords every
// dialect highlights, and the words SQL-92 names are quoted for.
QStringList sql92ReservedWords();

// SQL highlighting: keywords of one dialect, strings, quoted names, numbers,
// line comments ("--") and block comments ("/* */", across lines).
class SqlHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    SqlHighlighter(QTextDocument *document, const QString &dialect);
    ~SqlHighlighter() override;

    QString dialect() const { return m_dialect; }
    bool isKeyword(const QString &word) const;

    // The keywords of a dialect ("SQL92", "PG/SQL", "MY/SQL", "PL/SQL",
    // "MSS/SQL", "DB2/SQL", "FB/SQL", "SB/SQL"); others get those of SQL92.
    static QSet<QString> keywords(const QString &dialect);

    // The colour of each kind of word is a setting; the highlight preference
    // page writes it and a new highlighter reads it.
    enum Kind { Keyword, String, Comment, Number };
    static QString colorKey(Kind kind);
    static QColor defaultColor(Kind kind);
    // The stored colour of the kind, or its default.
    static QColor color(Kind kind);

    QTextCharFormat keywordFormat() const { return m_keyword; }
    QTextCharFormat stringFormat() const { return m_string; }
    QTextCharFormat commentFormat() const { return m_comment; }
    QTextCharFormat numberFormat() const { return m_number; }

protected:
    void highlightBlock(const QString &text) override;

private:
    QString m_dialect;
    QSet<QString> m_words;
    QTextCharFormat m_keyword;
    QTextCharFormat m_string;
    QTextCharFormat m_comment;
    QTextCharFormat m_number;
};

} // namespace qzwidgets
