#pragma once
// The text of a view definition as SQL tokens: the formatter that lays a
// stored definition out for reading, the parser that lists its columns and
// the tables it reads, and the rewrite of a renamed table or column. String
// literals, quoted names and comments are single tokens, so none of them is
// ever split, reformatted or matched as a keyword; keywords are whole words
// matched without regard to case.

#include <QList>
#include <QString>
#include <QStringList>

namespace pmviewtext {

struct Token {
    enum Type {
        Space,   // a run of white space
        Word,    // a name, keyword or number
        Quoted,  // "name", `name` or [name]
        String,  // 'literal' (doubled quotes inside)
        Comment, // -- to the end of the line (the line break not included)
        Block,   // /* ... */
        Symbol,  // any other single character
    };
    Type type;
    int start;
    int length;
};

// The tokens of text, in order; they cover it without a gap. An open
// literal, quoted name or comment runs to the end of the text.
QList<Token> tokenize(const QString &text);

// The definition laid out for reading: white space outside literals and
// comments collapsed to one blank (a line comment keeps the line break that
// ends it), trimmed, a line break after every comma, and a line break before
// each of the words from, where, join and and, which are written in lower
// case. Formatting a formatted text again changes nothing.
QString format(const QString &text);

// What the parser reads from a SELECT text.
struct Parsed {
    // The select list split at its commas, each piece trimmed (empty
    // pieces left out).
    QStringList columns;
    // The FROM part up to WHERE, split at its commas, each piece trimmed;
    // pieces longer than 32 characters are left out.
    QStringList tables;
    // The names of the tables read (the first name of each FROM piece and
    // each name after JOIN, quotes removed, schema parts kept) with the
    // alias each is given (empty for none).
    QStringList tableNames;
    QStringList aliases;
};

// Reads the first SELECT word's column list and the FROM part at the same
// depth of parentheses; commas split only at that depth. No SELECT: nothing.
Parsed parse(const QString &text);

// The names (quotes removed) that the text uses as columns: every name that
// is not a keyword, a table name of the FROM part or an alias, as
// "qualifier.name" when qualified ("t.a") and as "name" otherwise.
QStringList columnNames(const QString &text);

// text with every table reference and qualifier naming the table oldName
// renamed to newName (bare names compared without regard to case, quoted
// ones exactly; a quoted name stays quoted).
QString renameTable(const QString &text, const QString &oldName, const QString &newName);
// The table's name and the aliases the text gives it.
QStringList namesOf(const QString &text, const QString &table);
// text with the column oldName renamed to newName where it is qualified by
// one of owners (a table's names, see namesOf), and where it stands bare
// unless bareAmbiguous (another table read has a column of that name).
QString renameColumn(const QString &text, const QStringList &owners, const QString &oldName, const QString &newName,
                     bool bareAmbiguous);

} // namespace pmviewtext
