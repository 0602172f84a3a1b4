#pragma once
// Cutting an SQL script into the statements a dialect's own client sends,
// by that dialect's rule: which quotes, names and comments it knows (a
// separator inside them separates nothing) and how statements end (";"
// alone, DELIMITER lines, "/" lines after PL/SQL units, GO batches, SET
// TERM). The SQL-file runner and the console tool both split through it.

#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

namespace qzwidgets {

struct ScriptRule {
    enum class Separator {
        Semicolon, // ";" ends a statement
        Delimiter, // ";" until a "DELIMITER x" line names another terminator
        SlashLine, // ";", but a PL/SQL unit runs to a line holding only "/"
        GoLine,    // a batch runs to a line holding only "GO"; ";" is the server's
        SetTerm,   // ";" until "SET TERM x ;" names another terminator
    };
    Separator separator = Separator::Semicolon;
    bool backslashEscapes = false;  // a backslash escapes the next character in '...' and "..."
    bool hashComments = false;      // "#" opens a comment to the line end
    bool dashNeedsBlank = false;    // "--" opens a comment only before a blank, a control character or the line end
    bool crEndsComment = false;     // a carriage return alone ends a "--" comment
    bool nestedComments = false;    // "/*" inside a block comment opens another level
    bool dollarQuotes = false;      // $tag$...$tag$, not inside a name
    bool escapeStrings = false;     // E'...' takes backslash escapes
    bool backtickNames = false;     // `...`
    bool bracketNames = false;      // [...]
    bool alternativeQuotes = false; // q'[...]', q'{...}', q'<...>', q'(...)', q'x...x'
    // False for a dialect not known here: a text that the known dialects
    // would cut differently stops the split (see ScriptSplitter).
    bool known = true;

    // The rule of a dialect by its name ("SQL92", "PG/SQL", "MY/SQL",
    // "PL/SQL", "MSS/SQL", "DB2/SQL", "FB/SQL", "SB/SQL", "SQLite"); an
    // empty or other name gives the rule of an unknown dialect.
    static ScriptRule forDialect(const QString &dialect);
    // The dialect name of a data source's DBMS name (SQL_DBMS_NAME), empty
    // when it is none of those above.
    static QString dialectOfDbms(const QString &dbmsName);
};

struct ScriptStatement {
    QString text;  // trimmed, without its separator (a PL/SQL unit keeps its last ";")
    int line = 0;  // line of its first character that is not a blank or a comment, from 0
};

// An incremental splitter: text is added in any pieces and read a line at a
// time (an unfinished last line waits for more text or for finish()).
class ScriptSplitter
{
public:
    explicit ScriptSplitter(const ScriptRule &rule, const QString &terminator = QStringLiteral(";"));
    ~ScriptSplitter();
    ScriptSplitter(const ScriptSplitter &) = delete;
    ScriptSplitter &operator=(const ScriptSplitter &) = delete;

    void add(QStringView text);
    // The end of the text: the last statement is complete also without its
    // separator; text still inside a quote or a comment is an error.
    void finish();
    // The statements completed since the last call.
    QList<ScriptStatement> take();

    // Once failed, nothing more is split: the message and its line (from 0).
    bool failed() const { return !failure.isEmpty(); }
    QString error() const { return failure; }
    int errorLine() const { return failureLine; }

    // The text read so far ends inside a quoted text or name.
    bool inQuote() const;
    // The text read so far ends inside a block comment.
    bool inComment() const { return state == State::BlockComment; }
    // Text other than blanks and comments waits for its separator.
    bool hasPending() const { return codeLine >= 0; }
    // Forgets the waiting text and any open quote or comment; the
    // terminator in force stays.
    void dropPending();
    // Separators met so far (also those that ended no statement).
    int separators() const { return separatorCount; }
    QString terminator() const { return term; }

    // The whole text at once; on a failure *error (when given) holds the
    // message with its line and the statements before it are returned.
    // Lines count from firstLine (a selection's place in its file).
    static QList<ScriptStatement> split(QStringView text, const ScriptRule &rule, QString *error = nullptr,
                                        int *errorLine = nullptr, int firstLine = 0);

private:
    enum class State { Code, Single, Double, Backtick, Bracket, Alternative, Dollar, LineComment, BlockComment };
    void addLine(QStringView line, bool complete);
    bool directiveLine(QStringView line);
    void endStatement();
    bool isUnitHead() const;
    void fail(const QString &message, int line);
    void checkShadows();

    ScriptRule rule;
    QString term;
    QString partial;  // an unfinished line
    QString pending;  // the statement read so far
    int lineNo = 0;   // line of the next character read
    int codeLine = -1;
    qsizetype codeAt = -1; // where the pending code starts in pending
    State state = State::Code;
    bool escapes = false;  // the open quote takes backslash escapes
    int depth = 0;         // block comment levels
    QString closer;        // the dollar tag, or the closing character of q'...'
    int openedLine = 0;    // line where the open quote or comment began
    bool unitChecked = false, unit = false;
    int separatorCount = 0;
    QList<ScriptStatement> ready;
    QString failure;
    int failureLine = 0;
    // For an unknown dialect: the same text cut by the known readings.
    std::vector<std::unique_ptr<ScriptSplitter>> shadows;
    QList<ScriptStatement> mine;
    std::vector<QList<ScriptStatement>> theirs;
};

} // namespace qzwidgets
