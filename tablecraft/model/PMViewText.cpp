/*
 * Splits SQL view text into typed tokens, lays it out on fresh lines, pulls out column and table
 * lists, and renames tables or columns in place. tokenize covers the text with spans of each kind;
 * ViewTextReader keeps only the meaningful tokens, each with its parenthesis depth, and in one
 * pass gathers dotted names, marking those in FROM or JOIN lists as tables, each with an optional
 * alias. parse, columnNames, namesOf and both rename functions each build a fresh reader over the
 * text. The renames collect edits as offsets into the original text and apply them from the end
 * backwards.
 */
#include "PMViewText.h"

#include <QRegularExpression>

#include <algorithm>
#include <QSet>

namespace pmviewtext {

namespace {

// Unicode letters count too, so a$b#1 or a name in accented letters reads as a single Word token.
bool viewTextWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// The words that are never names of columns, tables or aliases.
bool viewTextKeyword(QStringView word)
{
    // The set is built on the first call only, and the function-local static is initialised once
    // even with several threads.
    static const QSet<QString> words = [] {
        QSet<QString> s;
        for (const char *w : {"SELECT", "FROM", "WHERE", "JOIN", "AND", "OR", "NOT", "AS", "ON", "INNER", "LEFT",
                              "RIGHT", "FULL", "OUTER", "CROSS", "NATURAL", "USING", "GROUP", "BY", "ORDER",
                              "HAVING", "UNION", "ALL", "DISTINCT", "CASE", "WHEN", "THEN", "ELSE", "END", "NULL",
                              "IS", "IN", "LIKE", "BETWEEN", "EXISTS", "ASC", "DESC", "LIMIT", "OFFSET", "INTERSECT",
                              "EXCEPT", "TRUE", "FALSE", "WITH", "ANY", "SOME", "ESCAPE", "FETCH", "FIRST", "ROWS",
                              "ONLY", "WINDOW", "OVER", "PARTITION"})
            s.insert(QLatin1String(w));
        return s;
    }();
    // Upper-casing makes the test case-blind, so select and Select both count as keywords.
    return words.contains(word.toString().toUpper());
}

// The tokens that carry meaning (no white space, no comments), with the
// depth of parentheses each stands at.
struct ViewTextSig {
    Token token;
    // A parenthesis carries the depth outside it, so in f(a) both f and its parentheses are at 0
    // and a is at 1.
    int depth;
};

QList<ViewTextSig> viewTextSignificant(const QList<Token> &tokens, const QString &text)
{
    QList<ViewTextSig> out;
    int depth = 0;
    for (const Token &t : tokens) {
        if (t.type == Token::Space || t.type == Token::Comment || t.type == Token::Block)
            continue;
        const bool symbol = t.type == Token::Symbol;
        if (symbol && text.at(t.start) == u')')
            depth = qMax(0, depth - 1);
        out.append({t, depth});
        if (symbol && text.at(t.start) == u'(')
            ++depth;
    }
    return out;
}

class ViewTextReader
{
public:
    // The reader analyses in its constructor and keeps the source only by reference, so the string
    // must outlive it.
    explicit ViewTextReader(const QString &source) : text(source), sig(viewTextSignificant(tokenize(source), source)) { analyse(); }

    const QString &text;
    QList<ViewTextSig> sig;

    // A dotted name: the significant tokens [first, last] of its parts.
    struct Chain {
        // first and last index sig, not the text. A plain name has first equal to last, and each
        // further part adds two tokens, the dot and the part.
        int first;
        int last;
        QStringList parts;
        // Set when any part was quoted.
        bool quoted;
        bool table = false;
        int alias = -1;
    };
    QList<Chain> chains;
    // The sig indices of alias tokens. The later passes skip chains starting there, so aliases are
    // not taken for column names.
    QSet<int> aliasTokens;

    QStringView of(int i) const { return QStringView(text).mid(sig[i].token.start, sig[i].token.length); }
    bool isSymbol(int i, QChar c) const
    {
        return i >= 0 && i < sig.size() && sig[i].token.type == Token::Symbol && text.at(sig[i].token.start) == c;
    }
    bool isWord(int i, const char *word) const
    {
        return i >= 0 && i < sig.size() && sig[i].token.type == Token::Word
               && of(i).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isName(int i) const
    {
        if (i < 0 || i >= sig.size())
            return false;
        if (sig[i].token.type == Token::Quoted)
            return true;
        // Quoted identifiers always count as names. A word counts unless it starts with a digit or
        // is a keyword, so 1e5 and FROM do not.
        return sig[i].token.type == Token::Word && !of(i).front().isDigit() && !viewTextKeyword(of(i));
    }
    // Strips the delimiters and folds a doubled closer: [a]]b] gives a]b, and "x""y" gives x"y. A
    // quoted token shorter than two characters is returned as it stands.
    QString unquoted(int i) const
    {
        const QStringView t = of(i);
        if (sig[i].token.type != Token::Quoted || t.size() < 2)
            return t.toString();
        const QChar open = t.front();
        const QChar close = open == u'[' ? QChar(u']') : open;
        QString inner = t.mid(1, t.size() - 2).toString();
        inner.replace(QString(close) + close, QString(close));
        return inner;
    }

private:
    void analyse()
    {
        // inFrom[d]: a FROM list is open at depth d.
        QList<bool> inFrom;
        auto from = [&](int depth) -> bool {
            while (inFrom.size() <= depth)
                inFrom.append(false);
            return inFrom[depth];
        };
        auto setFrom = [&](int depth, bool on) {
            from(depth);
            inFrom[depth] = on;
        };
        for (int i = 0; i < sig.size(); ++i) {
            const int d = sig[i].depth;
            if (isSymbol(i, u'(')) {
                // Each opening parenthesis clears the state of the depth it opens, so nothing
                // lingers from an earlier group at that depth.
                setFrom(d + 1, false);
                continue;
            }
            if (isWord(i, "FROM") || isWord(i, "JOIN")) {
                setFrom(d, true);
                continue;
            }
            // These words close the list at their depth, SELECT included, so the SELECT after a
            // UNION starts with no list. The loop then carries on, and isName rejects the keyword.
            for (const char *w : {"WHERE", "GROUP", "ORDER", "HAVING", "UNION", "INTERSECT", "EXCEPT", "LIMIT", "SELECT"})
                if (isWord(i, w))
                    setFrom(d, false);
            // A name just after a dot that no chain took in, as in (...).col, does not start a
            // chain of its own.
            if (!isName(i) || isSymbol(i - 1, u'.'))
                continue;
            Chain c{i, i, {unquoted(i)}, sig[i].token.type == Token::Quoted};
            // Later parts only have to be words or quoted tokens, not names. So s."T".c gives the
            // parts s, T and c, with last at first plus four.
            while (isSymbol(c.last + 1, u'.') && c.last + 2 < sig.size()
                   && (sig[c.last + 2].token.type == Token::Quoted || sig[c.last + 2].token.type == Token::Word)) {
                c.last += 2;
                c.parts << unquoted(c.last);
                c.quoted = c.quoted || sig[c.last].token.type == Token::Quoted;
            }
            // A chain is a table when it stands right after FROM or JOIN, or after a comma while
            // this depth's list is open, and is not a call. FROM emp e and FROM emp AS e both take
            // e as the alias; in FROM emp WHERE, the keyword is no alias.
            const bool afterList = isWord(i - 1, "FROM") || isWord(i - 1, "JOIN") || (isSymbol(i - 1, u',') && from(d));
            if (afterList && from(d) && !isSymbol(c.last + 1, u'(')) {
                c.table = true;
                int next = c.last + 1;
                if (isWord(next, "AS"))
                    ++next;
                if (isName(next)) {
                    c.alias = next;
                    aliasTokens.insert(next);
                }
            }
            chains.append(c);
            // Scanning resumes after the chain, so its later parts are not read again.
            i = c.last;
        }
    }
};

// A name that was quoted keeps its delimiter, with the closer doubled inside: a]b over [x] gives
// [a]]b]. Otherwise a plain, possibly dotted identifier goes out bare, and anything else is
// double-quoted with its quotes doubled, so my table becomes "my table".
QString viewTextRender(const QString &name, QStringView original, bool wasQuoted)
{
    if (wasQuoted && original.size() >= 2) {
        const QChar open = original.front();
        const QChar close = open == u'[' ? QChar(u']') : open;
        QString inner = name;
        inner.replace(QString(close), QString(close) + close);
        return QString(open) + inner + close;
    }
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*(\\.[A-Za-z_][A-Za-z0-9_$#]*)*$"));
    if (plain.match(name).hasMatch())
        return name;
    QString inner = name;
    inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

bool viewTextSame(const QString &a, const QString &b, bool quoted)
{
    // Quoted names compare case-sensitively and bare ones do not, so emp matches EMP unless one of
    // them was quoted.
    return a.compare(b, quoted ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

struct ViewTextEdit {
    int start;
    int length;
    QString text;
};

QString viewTextApply(QString text, QList<ViewTextEdit> edits)
{
    // Applying the edits from the highest start down leaves the offsets of the ones still to come
    // valid. The edits must not overlap.
    std::sort(edits.begin(), edits.end(), [](const ViewTextEdit &a, const ViewTextEdit &b) { return a.start > b.start; });
    for (const ViewTextEdit &e : edits)
        text.replace(e.start, e.length, e.text);
    return text;
}

} // namespace

// Every character lands in exactly one token, so the tokens cover the text with no gaps. A line
// comment stops before its line break, and an unclosed block or quote runs to the end. Single
// quotes make a String and the other delimiters a Quoted token. Any other character is a
// one-character Symbol, so <= gives two tokens.
QList<Token> tokenize(const QString &text)
{
    QList<Token> out;
    const int n = int(text.size());
    int i = 0;
    auto push = [&](Token::Type type, int start, int end) { out.append({type, start, end - start}); };
    while (i < n) {
        const QChar c = text.at(i);
        const int start = i;
        if (c.isSpace()) {
            while (i < n && text.at(i).isSpace())
                ++i;
            push(Token::Space, start, i);
        } else if (c == u'-' && i + 1 < n && text.at(i + 1) == u'-') {
            while (i < n && text.at(i) != u'\n' && text.at(i) != u'\r')
                ++i;
            push(Token::Comment, start, i);
        } else if (c == u'/' && i + 1 < n && text.at(i + 1) == u'*') {
            const int close = int(text.indexOf(QLatin1String("*/"), i + 2));
            i = close < 0 ? n : close + 2;
            push(Token::Block, start, i);
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar end = c == u'[' ? QChar(u']') : c;
            ++i;
            while (i < n) {
                if (text.at(i) == end) {
                    // A doubled closing quote stands for one inside.
                    if (i + 1 < n && text.at(i + 1) == end) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(c == u'\'' ? Token::String : Token::Quoted, start, i);
        } else if (viewTextWordChar(c)) {
            while (i < n && viewTextWordChar(text.at(i)))
                ++i;
            push(Token::Word, start, i);
        } else {
            ++i;
            push(Token::Symbol, start, i);
        }
    }
    return out;
}

// Collapses each run of white space to one space, breaks the line after each comma and before
// from, where, join and and, and writes those four words in lower case. SELECT a,b FROM t gives
// SELECT a, then a new line, then b and a space, then a new line and from t.
QString format(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    bool pending = false;
    Token::Type last = Token::Space;
    for (const Token &t : tokenize(text)) {
        const QStringView piece = QStringView(text).mid(t.start, t.length);
        if (t.type == Token::Space) {
            // A space is owed only once something is written, so leading white space disappears;
            // white space at the end is never written.
            pending = !out.isEmpty();
            continue;
        }
        if (pending)
            out += last == Token::Comment ? QLatin1Char('\n') : QLatin1Char(' ');
        else if (last == Token::Comment && !out.isEmpty())
            out += QLatin1Char('\n');
        pending = false;
        last = t.type;
        if (t.type == Token::Symbol && piece == u",") {
            out += QLatin1String(",\n");
        } else if (t.type == Token::Word
                   && (piece.compare(QLatin1String("from"), Qt::CaseInsensitive) == 0
                       || piece.compare(QLatin1String("where"), Qt::CaseInsensitive) == 0
                       || piece.compare(QLatin1String("join"), Qt::CaseInsensitive) == 0
                       || piece.compare(QLatin1String("and"), Qt::CaseInsensitive) == 0)) {
            out += QLatin1Char('\n');
            out += piece.toString().toLower();
        } else {
            out += piece;
        }
    }
    return out;
}

Parsed parse(const QString &text)
{
    Parsed result;
    const ViewTextReader r(text);
    const QList<ViewTextSig> &sig = r.sig;
    // The first SELECT anywhere is used, even inside parentheses, and its depth governs the splits
    // below.
    int select = -1;
    for (int i = 0; i < sig.size() && select < 0; ++i)
        if (r.isWord(i, "SELECT"))
            select = i;
    if (select < 0)
        return result;
    // With no SELECT the result stays empty.
    const int depth = sig[select].depth;
    // The end of a region: the first of the given words at the depth, or a
    // parenthesis closing it, or the end of the text.
    auto regionEnd = [&](int from, std::initializer_list<const char *> words, int *at) {
        for (int i = from; i < sig.size(); ++i) {
            // A token shallower than the SELECT, such as the parenthesis closing a subquery, ends
            // the region.
            if (sig[i].depth < depth) {
                *at = i;
                return int(sig[i].token.start);
            }
            if (sig[i].depth == depth)
                for (const char *w : words)
                    if (r.isWord(i, w)) {
                        *at = i;
                        return int(sig[i].token.start);
                    }
        }
        *at = int(sig.size());
        return int(text.size());
    };
    // Cuts the character range [begin, end) at commas at the SELECT's depth and trims each piece.
    // Empty pieces are dropped, so SELECT a, f(b,c) FROM t gives a and f(b,c).
    auto split = [&](int fromToken, int toToken, int begin, int end) {
        QStringList pieces;
        int a = begin;
        for (int i = fromToken; i < toToken; ++i) {
            if (sig[i].depth == depth && r.isSymbol(i, u',')) {
                pieces << text.mid(a, sig[i].token.start - a).trimmed();
                a = sig[i].token.start + 1;
            }
        }
        pieces << text.mid(a, end - a).trimmed();
        pieces.removeAll(QString());
        return pieces;
    };
    const int columnsBegin = sig[select].token.start + sig[select].token.length;
    int fromToken = 0;
    const int columnsEnd = regionEnd(select + 1, {"FROM"}, &fromToken);
    result.columns = split(select + 1, fromToken, columnsBegin, columnsEnd);
    // Without a FROM the table list stays empty.
    if (fromToken < sig.size() && r.isWord(fromToken, "FROM")) {
        const int tablesBegin = sig[fromToken].token.start + sig[fromToken].token.length;
        int whereToken = 0;
        const int tablesEnd = regionEnd(fromToken + 1, {"WHERE"}, &whereToken);
        for (const QString &piece : split(fromToken + 1, whereToken, tablesBegin, tablesEnd))
            if (piece.size() <= 32)
                result.tables << piece;
    }
    // The table names and aliases come from every table chain at any depth, as parallel lists with
    // an empty alias where there is none.
    for (const ViewTextReader::Chain &c : r.chains) {
        if (!c.table)
            continue;
        result.tableNames << c.parts.join(QLatin1Char('.'));
        result.aliases << (c.alias >= 0 ? r.unquoted(c.alias) : QString());
    }
    return result;
}

// Every chain that is not a table, an alias, a call or a name after AS, keeping at most its last
// two parts and dropping exact repeats. SELECT e.id, upper(name) AS n FROM emp e gives e.id and
// name; s.t.c would give t.c.
QStringList columnNames(const QString &text)
{
    const ViewTextReader r(text);
    QStringList out;
    for (const ViewTextReader::Chain &c : r.chains) {
        if (c.table || r.aliasTokens.contains(c.first) || r.isSymbol(c.last + 1, u'(') || r.isWord(c.first - 1, "AS"))
            continue;
        const QString name = c.parts.size() >= 2 ? c.parts.mid(c.parts.size() - 2).join(QLatin1Char('.')) : c.parts.first();
        if (!out.contains(name))
            out << name;
    }
    return out;
}

// Table chains whose whole dotted name matches are replaced whole. In other chains of two or more
// parts, a matching prefix is replaced and the last part kept. Renaming emp to staff turns SELECT
// emp.id FROM emp into SELECT staff.id FROM staff, but leaves the alias in e.id alone.
QString renameTable(const QString &text, const QString &oldName, const QString &newName)
{
    if (oldName.isEmpty() || oldName == newName)
        return text;
    const ViewTextReader r(text);
    QList<ViewTextEdit> edits;
    for (const ViewTextReader::Chain &c : r.chains) {
        const int start = r.sig[c.first].token.start;
        if (c.table) {
            if (viewTextSame(c.parts.join(QLatin1Char('.')), oldName, c.quoted)) {
                const int end = r.sig[c.last].token.start + r.sig[c.last].token.length;
                // The quoting of the original is kept only when the replaced span is a single
                // token.
                edits.append({start, end - start, viewTextRender(newName, r.of(c.first), c.first == c.last && c.quoted)});
            }
        } else if (c.parts.size() >= 2) {
            const QString prefix = c.parts.mid(0, c.parts.size() - 1).join(QLatin1Char('.'));
            if (viewTextSame(prefix, oldName, c.quoted)) {
                // Two tokens back from the end skips the dot and the last part, landing on the end
                // of the prefix.
                const int last = c.last - 2;
                const int end = r.sig[last].token.start + r.sig[last].token.length;
                edits.append({start, end - start, viewTextRender(newName, r.of(c.first), c.first == last && c.quoted)});
            }
        }
    }
    return viewTextApply(text, edits);
}

QStringList namesOf(const QString &text, const QString &table)
{
    const ViewTextReader r(text);
    // The table's own name comes first, then each alias it gets: FROM emp e JOIN emp m gives emp,
    // e and m.
    QStringList owners{table};
    for (const ViewTextReader::Chain &c : r.chains)
        if (c.table && c.alias >= 0 && viewTextSame(c.parts.join(QLatin1Char('.')), table, c.quoted))
            owners << r.unquoted(c.alias);
    return owners;
}

// Only the last token of a matching chain is rewritten. A qualified name needs a prefix equal,
// case-blind, to one of owners; a bare one is renamed unless bareAmbiguous. With owners emp and e,
// renaming id to key turns SELECT e.id, d.id, id into SELECT e.key, d.id, key.
QString renameColumn(const QString &text, const QStringList &owners, const QString &oldName, const QString &newName,
                     bool bareAmbiguous)
{
    if (oldName.isEmpty() || oldName == newName)
        return text;
    const ViewTextReader r(text);
    QList<ViewTextEdit> edits;
    for (const ViewTextReader::Chain &c : r.chains) {
        if (c.table || r.aliasTokens.contains(c.first) || r.isSymbol(c.last + 1, u'(') || r.isWord(c.first - 1, "AS"))
            continue;
        const bool lastQuoted = r.sig[c.last].token.type == Token::Quoted;
        if (!viewTextSame(c.parts.last(), oldName, lastQuoted))
            continue;
        bool hit = false;
        if (c.parts.size() >= 2) {
            const QString prefix = c.parts.mid(0, c.parts.size() - 1).join(QLatin1Char('.'));
            for (const QString &owner : owners)
                hit = hit || prefix.compare(owner, Qt::CaseInsensitive) == 0;
        } else {
            hit = !bareAmbiguous;
        }
        if (hit)
            edits.append({int(r.sig[c.last].token.start), int(r.sig[c.last].token.length),
                          viewTextRender(newName, r.of(c.last), lastQuoted)});
    }
    return viewTextApply(text, edits);
}

} // namespace pmviewtext
