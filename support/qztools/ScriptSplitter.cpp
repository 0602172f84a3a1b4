/*
 * Splits SQL text into statements a line at a time. add buffers an unfinished line, and addLine
 * walks each character through a state machine of code, quotes and comments, appending to the
 * pending statement until the terminator or a directive line ends it. endStatement then moves the
 * trimmed text to the ready list, which take empties. State carries across lines and calls, so a
 * quote or comment may span lines, and finish closes the last statement or reports what is still
 * open. For an unknown dialect, two shadow splitters read the same text by the MySQL and
 * PostgreSQL rules, and checkShadows stops the split at the first statement they cut differently.
 */
#include "ScriptSplitter.h"

#include <QRegularExpression>

#include <utility>

namespace qzwidgets {

namespace {

bool nameChar(QChar c)
{
    // A quote or "$" right after such a character is not taken as a prefix or a dollar quote.
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The character that closes q'x...x' opened with x.
QChar alternativeCloser(QChar open)
{
    // q'[a]' ends with "]'", while q'!a!' ends with "!'".
    switch (open.unicode()) {
    case '[': return u']';
    case '{': return u'}';
    case '<': return u'>';
    case '(': return u')';
    default: return open;
    }
}

} // namespace

ScriptRule ScriptRule::forDialect(const QString &dialect)
{
    ScriptRule r;
    // SQL92, DB2/SQL and SB/SQL keep the default rule: a ";" terminator and no extra quotes or
    // comments.
    if (dialect == QLatin1String("PG/SQL")) {
        r.dollarQuotes = r.escapeStrings = r.nestedComments = r.crEndsComment = true;
    } else if (dialect == QLatin1String("MY/SQL")) {
        r.separator = Separator::Delimiter;
        r.backslashEscapes = r.hashComments = r.dashNeedsBlank = r.backtickNames = true;
    } else if (dialect == QLatin1String("PL/SQL")) {
        r.separator = Separator::SlashLine;
        r.alternativeQuotes = true;
    } else if (dialect == QLatin1String("MSS/SQL")) {
        r.separator = Separator::GoLine;
        r.bracketNames = r.nestedComments = true;
    } else if (dialect == QLatin1String("FB/SQL")) {
        r.separator = Separator::SetTerm;
    } else if (dialect == QLatin1String("SQLite")) {
        r.backtickNames = r.bracketNames = true;
    } else if (dialect != QLatin1String("SQL92") && dialect != QLatin1String("DB2/SQL")
               && dialect != QLatin1String("SB/SQL")) {
        // Any other name, the empty one included, makes the splitter compare readings.
        r.known = false;
    }
    return r;
}

QString ScriptRule::dialectOfDbms(const QString &dbmsName)
{
    static const struct {
        const char *part;
        const char *dialect;
    } names[] = {{"postgres", "PG/SQL"},   {"mysql", "MY/SQL"},    {"mariadb", "MY/SQL"},  {"oracle", "PL/SQL"},
                 {"sql server", "MSS/SQL"}, {"db2", "DB2/SQL"},    {"firebird", "FB/SQL"}, {"interbase", "FB/SQL"},
                 {"sqlbase", "SB/SQL"},     {"sqlite", "SQLite"}};
    // The first entry whose part is in the name wins, ignoring case: "Microsoft SQL Server" gives
    // "MSS/SQL".
    for (const auto &n : names)
        if (dbmsName.contains(QLatin1String(n.part), Qt::CaseInsensitive))
            return QLatin1String(n.dialect);
    return {};
}

ScriptSplitter::ScriptSplitter(const ScriptRule &r, const QString &terminator) : rule(r), term(terminator)
{
    if (!rule.known) {
        // Cut by the plain rule, and compared with the readings of the
        // dialects whose quotes, comments and terminators differ most.
        rule = ScriptRule();
        // The shadows get known rules, so they make no shadows of their own; theirs holds one list
        // of statements for each.
        for (const char *other : {"MY/SQL", "PG/SQL"})
            shadows.push_back(std::make_unique<ScriptSplitter>(ScriptRule::forDialect(QLatin1String(other)), terminator));
        theirs.resize(shadows.size());
    }
}

ScriptSplitter::~ScriptSplitter() = default;

void ScriptSplitter::fail(const QString &message, int line)
{
    // Only the first failure is kept; a later message, such as one from checkShadows, is dropped.
    if (failed())
        return;
    failure = message;
    failureLine = line;
}

void ScriptSplitter::add(QStringView text)
{
    // Each shadow reads the same piece first, so checkShadows compares readings of equal text.
    for (auto &s : shadows)
        s->add(text);
    while (!text.isEmpty() && !failed()) {
        // The line passed on excludes the "\n" but keeps a "\r" before it, which crEndsComment
        // uses.
        const qsizetype end = text.indexOf(u'\n');
        if (end < 0) {
            partial += text;
            break;
        }
        if (partial.isEmpty()) {
            addLine(text.left(end), true);
        } else {
            partial += text.left(end);
            const QString line = std::exchange(partial, QString());
            addLine(line, true);
        }
        text = text.mid(end + 1);
    }
    checkShadows();
}

void ScriptSplitter::finish()
{
    for (auto &s : shadows)
        s->finish();
    if (!partial.isEmpty() && !failed()) {
        const QString line = std::exchange(partial, QString());
        // A last line without a newline is read as incomplete: no "\n" is added and lineNo stays.
        addLine(line, false);
    }
    if (!failed()) {
        // Indexed by State in declaration order; the empty entries belong to states never reported
        // as open.
        static const char *const kinds[] = {"", "quoted text", "quoted name", "quoted name", "quoted name",
                                            "quoted text", "dollar-quoted text", "", "comment"};
        // A line comment may run to the end of the text; a quote or block comment still open fails
        // at the line where it opened, shown from 1.
        if (state != State::Code && state != State::LineComment)
            fail(QStringLiteral("Line %1: the %2 that begins here is not closed.")
                     .arg(openedLine + 1)
                     .arg(QLatin1String(kinds[int(state)])),
                 openedLine);
        else if (hasPending())
            endStatement();
        state = State::Code;
    }
    checkShadows();
}

QList<ScriptStatement> ScriptSplitter::take()
{
    return std::exchange(ready, {});
}

bool ScriptSplitter::inQuote() const
{
    return state != State::Code && state != State::LineComment && state != State::BlockComment;
}

void ScriptSplitter::dropPending()
{
    for (auto &s : shadows)
        s->dropPending();
    pending.clear();
    partial.clear();
    codeLine = -1;
    codeAt = -1;
    state = State::Code;
    depth = 0;
    unitChecked = unit = false;
    mine.clear();
    for (auto &t : theirs)
        t.clear();
}

bool ScriptSplitter::isUnitHead() const
{
    // The PL/SQL units that SQL*Plus-style clients end with a "/" line.
    static const QRegularExpression head(
        QStringLiteral("^(CREATE\\s+(OR\\s+REPLACE\\s+)?((NON)?EDITIONABLE\\s+)?(PROCEDURE|FUNCTION|PACKAGE|TRIGGER|TYPE|"
                       "LIBRARY|JAVA)\\b|DECLARE\\b|BEGIN\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    // codeAt skips the blanks and comments before the statement, so a unit preceded by a comment
    // is still found.
    return codeAt >= 0 && head.match(QStringView(pending).mid(codeAt)).hasMatch();
}

void ScriptSplitter::endStatement()
{
    // Counted even when nothing precedes the separator, as with ";;".
    ++separatorCount;
    if (codeLine >= 0) {
        static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption);
        // "SET TERM ^ ;" ends at ";" with the code "SET TERM ^ ", so term becomes "^" and no
        // statement is returned; "SET TERM ; ^" later restores ";".
        const QRegularExpressionMatch m = rule.separator == ScriptRule::Separator::SetTerm
                                              ? setTerm.match(QStringView(pending).mid(codeAt).trimmed())
                                              : QRegularExpressionMatch();
        if (m.hasMatch()) {
            term = m.captured(1);
        } else {
            // The text keeps any comments before its code; line is that of the first code
            // character.
            ready.append({pending.trimmed(), codeLine});
            // mine keeps every statement since the last dropPending for checkShadows, while take
            // empties ready.
            mine.append(ready.last());
        }
    }
    pending.clear();
    codeLine = -1;
    codeAt = -1;
    unitChecked = unit = false;
}

bool ScriptSplitter::directiveLine(QStringView line)
{
    using Separator = ScriptRule::Separator;
    if (rule.separator == Separator::Delimiter) {
        static const QRegularExpression delimiter(QStringLiteral("^\\s*DELIMITER\\s+(\\S+)"),
                                                  QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = delimiter.match(line);
        if (!m.hasMatch())
            return false;
        // A statement still waiting for the old terminator fails the split here.
        if (hasPending()) {
            fail(QStringLiteral("Line %1: the statement before this DELIMITER line has no terminator.").arg(lineNo + 1),
                 lineNo);
            return true;
        }
        term = m.captured(1);
        pending.clear();
        return true;
    }
    // A GO or "/" line ends whatever is pending, so ";" inside a PL/SQL unit or a GO batch stays
    // in the text.
    if (rule.separator == Separator::GoLine || rule.separator == Separator::SlashLine) {
        static const QRegularExpression go(QStringLiteral("^\\s*GO\\s*(--.*)?$"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression slash(QStringLiteral("^\\s*/\\s*$"));
        if (!(rule.separator == Separator::GoLine ? go : slash).match(line).hasMatch())
            return false;
        endStatement();
        return true;
    }
    return false;
}

void ScriptSplitter::addLine(QStringView line, bool complete)
{
    // Directives count only when the line starts outside any quote or comment; a "/" line inside a
    // quoted text is text.
    if (state == State::Code && directiveLine(line)) {
        ++lineNo;
        return;
    }
    const qsizetype n = line.size();
    qsizetype from = 0; // start of the part of line not yet in pending
    // Records the statement's first code character; its index in pending counts the part [from, i)
    // of line not yet appended.
    auto markCode = [&](qsizetype i) {
        if (codeLine < 0) {
            codeLine = lineNo;
            codeAt = pending.size() + (i - from);
        }
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = line[i];
        switch (state) {
        case State::Code: {
            // The terminator is matched before quotes and comments and may be longer than one
            // character, as after "DELIMITER $$"; GO batches ignore it.
            if (!term.isEmpty() && rule.separator != ScriptRule::Separator::GoLine && line.mid(i).startsWith(term)) {
                bool separates = true;
                if (rule.separator == ScriptRule::Separator::SlashLine && hasPending()) {
                    // Checked once per statement, at its first terminator, after the line so far
                    // is appended so isUnitHead sees the head: for "BEGIN NULL; END;" both ";"
                    // stay and a "/" line ends the unit.
                    if (!unitChecked) {
                        pending += line.mid(from, i - from);
                        from = i;
                        unit = isUnitHead();
                        unitChecked = true;
                    }
                    separates = !unit;
                }
                if (separates) {
                    pending += line.mid(from, i - from);
                    endStatement();
                    // Skips the rest of the terminator; from moves past it, so the terminator
                    // never enters pending.
                    i += term.size() - 1;
                    from = i + 1;
                    continue;
                }
            }
            const QChar next = i + 1 < n ? line[i + 1] : QChar();
            const QChar before = i > 0 ? line[i - 1] : QChar();
            // Under dashNeedsBlank "SELECT 1--1" keeps "--1" as code; comment starts never call
            // markCode, so text made only of comments makes no statement.
            if (c == u'-' && next == u'-'
                && (!rule.dashNeedsBlank || i + 2 >= n || line[i + 2].isSpace() || line[i + 2].category() == QChar::Other_Control)) {
                state = State::LineComment;
                ++i;
            } else if (c == u'#' && rule.hashComments) {
                state = State::LineComment;
            } else if (c == u'/' && next == u'*') {
                state = State::BlockComment;
                depth = 1;
                openedLine = lineNo;
                ++i;
            } else if (c == u'\'') {
                markCode(i);
                openedLine = lineNo;
                // The character before the quote must not end a name, so "E'" takes escapes but
                // "TYPE'" does not.
                const bool prefixed = i > 0 && (i < 2 || !nameChar(line[i - 2]));
                // A lone q or Q, or the pair nq, not at the end of a longer name.
                const bool qPrefix = i > 0 && (before == u'q' || before == u'Q')
                                     && (i < 2 || !nameChar(line[i - 2])
                                         || ((line[i - 2] == u'n' || line[i - 2] == u'N') && (i < 3 || !nameChar(line[i - 3]))));
                // A blank after q' makes a plain quote; otherwise the next character is the
                // delimiter: q'[it's]' ends only at "]'".
                if (rule.alternativeQuotes && qPrefix && i + 1 < n && !line[i + 1].isSpace()) {
                    state = State::Alternative;
                    closer = QString(alternativeCloser(line[i + 1])) + u'\'';
                    ++i;
                } else {
                    state = State::Single;
                    escapes = rule.backslashEscapes
                              || (rule.escapeStrings && prefixed && (before == u'E' || before == u'e'));
                }
            } else if (c == u'"') {
                markCode(i);
                openedLine = lineNo;
                state = State::Double;
                escapes = rule.backslashEscapes;
            } else if (c == u'`' && rule.backtickNames) {
                markCode(i);
                openedLine = lineNo;
                state = State::Backtick;
            } else if (c == u'[' && rule.bracketNames) {
                markCode(i);
                openedLine = lineNo;
                state = State::Bracket;
            } else if (c == u'$' && rule.dollarQuotes && (i == 0 || !nameChar(before))) {
                markCode(i);
                qsizetype j = i + 1;
                if (j < n && (line[j].isLetter() || line[j] == u'_'))
                    while (j < n && (line[j].isLetterOrNumber() || line[j] == u'_'))
                        ++j;
                if (j < n && line[j] == u'$') {
                    closer = line.mid(i, j - i + 1).toString();
                    state = State::Dollar;
                    openedLine = lineNo;
                    i = j;
                }
            } else if (!c.isSpace()) {
                markCode(i);
            }
            break;
        }
        case State::Single:
        case State::Double:
            // A backslash skips the next character, even past the line end; a doubled quote keeps
            // the string open.
            if (escapes && c == u'\\') {
                ++i;
            } else if (c == (state == State::Single ? u'\'' : u'"')) {
                if (i + 1 < n && line[i + 1] == c)
                    ++i;
                else
                    state = State::Code;
            }
            break;
        case State::Backtick:
        case State::Bracket: {
            const QChar end = state == State::Backtick ? u'`' : u']';
            if (c == end) {
                if (i + 1 < n && line[i + 1] == end)
                    ++i;
                else
                    state = State::Code;
            }
            break;
        }
        case State::Alternative:
        case State::Dollar:
            if (line.mid(i).startsWith(closer)) {
                i += closer.size() - 1;
                state = State::Code;
            }
            break;
        case State::LineComment:
            if (c == u'\r' && rule.crEndsComment)
                state = State::Code;
            break;
        case State::BlockComment:
            if (c == u'*' && i + 1 < n && line[i + 1] == u'/') {
                ++i;
                if (--depth == 0)
                    state = State::Code;
            } else if (rule.nestedComments && c == u'/' && i + 1 < n && line[i + 1] == u'*') {
                ++i;
                ++depth;
            }
            break;
        }
    }
    if (state == State::LineComment)
        state = State::Code;
    // Quotes and comments also go into pending; the "\n" keeps the lines of a statement that spans
    // several.
    pending += line.mid(from);
    if (complete) {
        pending += u'\n';
        ++lineNo;
    }
}

void ScriptSplitter::checkShadows()
{
    if (shadows.empty())
        return;
    // The first statement that another reading cuts differently, or that
    // only one of them has made.
    qsizetype agreed = mine.size();
    // Stays -1 while every reading agrees.
    int line = -1;
    for (std::size_t k = 0; k < shadows.size(); ++k) {
        ScriptSplitter &s = *shadows[k];
        theirs[k] += s.take();
        qsizetype same = 0;
        while (same < mine.size() && same < theirs[k].size() && mine[same].text == theirs[k][same].text)
            ++same;
        // Statements still pending are compared only once a terminator ends them.
        if (same == mine.size() && same == theirs[k].size() && s.failed() == failed())
            continue;
        // The first statement of this reading that differs, else the other's, else the other's
        // error line.
        int here = same < mine.size() ? mine[same].line : same < theirs[k].size() ? theirs[k][same].line : s.errorLine();
        // Across shadows the smaller agreed count wins, and on a tie the smaller line.
        if (same < agreed || line < 0 || (same == agreed && here < line))
            line = here;
        agreed = qMin(agreed, same);
    }
    if (line < 0)
        return;
    // firstReady is the index in mine of the first statement still in ready. With 5 in mine, 2 in
    // ready and agreed 4, only the fifth is removed.
    const qsizetype firstReady = mine.size() - ready.size();
    while (!ready.isEmpty() && firstReady + ready.size() > agreed)
        ready.removeLast();
    fail(QStringLiteral("Line %1: the SQL dialect of this data source is not known, and dialects cut the statement "
                        "there differently (backslashes, dollar quotes, other quotes or delimiters); nothing from "
                        "there on runs.")
             .arg(line + 1),
         line);
    // With no shadows left, later calls compare nothing.
    shadows.clear();
}

QList<ScriptStatement> ScriptSplitter::split(QStringView text, const ScriptRule &rule, QString *error, int *errorLine,
                                             int firstLine)
{
    ScriptSplitter s(rule);
    s.lineNo = firstLine;
    for (auto &shadow : s.shadows)
        shadow->lineNo = firstLine;
    s.add(text);
    s.finish();
    if (error)
        *error = s.error();
    if (errorLine)
        *errorLine = s.errorLine();
    // After a failure this holds only the statements before it.
    return s.take();
}

} // namespace qzwidgets
