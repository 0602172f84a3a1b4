/*
 * Highlights SQL text one block at a time. The keyword set is the SQL-92 word list plus the extra
 * words of a matching dialect, and each format's colour comes from a setting or a built-in
 * default. highlightBlock scans a line left to right and marks line comments, block comments,
 * single-quoted strings, all-digit runs and keywords. The block state records whether a block
 * comment is still open at the end of the line, so QSyntaxHighlighter carries it into the next
 * block and rehighlights the following lines when it changes.
 */
#include "SqlHighlighter.h"

#include <QSettings>
#include <QStringList>

namespace qzwidgets {

namespace {

const char *const sql92Words =
    "ABSOLUTE ACTION ADD ALL ALLOCATE ALTER AND ANY ARE AS ASC ASSERTION AT AUTHORIZATION AVG "
    "BEGIN BETWEEN BIT BIT_LENGTH BOTH BY CASCADE CASCADED CASE CAST CATALOG CHAR CHARACTER "
    "CHAR_LENGTH CHARACTER_LENGTH CHECK CLOSE COALESCE COLLATE COLLATION COLUMN COMMIT CONNECT "
    "CONNECTION CONSTRAINT CONSTRAINTS CONTINUE CONVERT CORRESPONDING COUNT CREATE CROSS CURRENT "
    "CURRENT_DATE CURRENT_TIME CURRENT_TIMESTAMP CURRENT_USER CURSOR DATE DAY DEALLOCATE DEC "
    "DECIMAL DECLARE DEFAULT DEFERRABLE DEFERRED DELETE DESC DESCRIBE DESCRIPTOR DIAGNOSTICS "
    "DISCONNECT DISTINCT DOMAIN DOUBLE DROP ELSE END ESCAPE EXCEPT EXCEPTION EXEC EXECUTE EXISTS "
    "EXTERNAL EXTRACT FALSE FETCH FIRST FLOAT FOR FOREIGN FOUND FROM FULL GET GLOBAL GO GOTO GRANT "
    "GROUP HAVING HOUR IDENTITY IMMEDIATE IN INDICATOR INITIALLY INNER INPUT INSENSITIVE INSERT "
    "INT INTEGER INTERSECT INTERVAL INTO IS ISOLATION JOIN KEY LANGUAGE LAST LEADING LEFT LEVEL "
    "LIKE LOCAL LOWER MATCH MAX MIN MINUTE MODULE MONTH NAMES NATIONAL NATURAL NCHAR NEXT NO NOT "
    "NULL NULLIF NUMERIC OCTET_LENGTH OF ON ONLY OPEN OPTION OR ORDER OUTER OUTPUT OVERLAPS PAD "
    "PARTIAL POSITION PRECISION PREPARE PRESERVE PRIMARY PRIOR PRIVILEGES PROCEDURE PUBLIC READ "
    "REAL REFERENCES RELATIVE RESTRICT REVOKE RIGHT ROLLBACK ROWS SCHEMA SCROLL SECOND SECTION "
    "SELECT SESSION SESSION_USER SET SIZE SMALLINT SOME SPACE SQL SQLCODE SQLERROR SQLSTATE "
    "SUBSTRING SUM SYSTEM_USER TABLE TEMPORARY THEN TIME TIMESTAMP TIMEZONE_HOUR TIMEZONE_MINUTE "
    "TO TRAILING TRANSACTION TRANSLATE TRANSLATION TRIM TRUE UNION UNIQUE UNKNOWN UPDATE UPPER "
    "USAGE USER USING VALUE VALUES VARCHAR VARYING VIEW WHEN WHENEVER WHERE WITH WORK WRITE YEAR "
    "ZONE";

// Pairs a dialect name with its extra keywords, written as space-separated Latin-1 text.
struct DialectWords
{
    const char *dialect;
    const char *words;
};

// A dialect name that matches no entry adds nothing, so that dialect gets the SQL-92 words alone.
const DialectWords dialectWords[] = {
    {"PG/SQL", "BIGINT BIGSERIAL BOOLEAN BYTEA CONFLICT DO FUNCTION ILIKE INHERITS JSON JSONB "
               "LIMIT OFFSET OIDS OWNER PLPGSQL REPLACE RETURNING RETURNS RULE SEQUENCE SERIAL "
               "TEXT TRIGGER UUID"},
    {"MY/SQL", "AUTO_INCREMENT BIGINT BLOB CHARSET DATETIME ENGINE ENUM FUNCTION IF INDEX "
               "LIMIT LONGTEXT MEDIUMINT MEDIUMTEXT REPLACE RETURNS SHOW TEXT TINYINT TINYTEXT "
               "TRIGGER UNSIGNED ZEROFILL"},
    {"PL/SQL", "BLOB BODY CLOB CONNECT ELSIF FUNCTION IF INDEX LOOP MINUS NOCYCLE NUMBER "
               "NVARCHAR2 PACKAGE PLS_INTEGER RAISE REPLACE RETURN ROWID ROWNUM SEQUENCE "
               "SYNONYM SYSDATE TRIGGER VARCHAR2"},
    {"MSS/SQL", "BIGINT BIT CLUSTERED DATETIME FUNCTION IF IMAGE INDEX MONEY NONCLUSTERED "
                "NTEXT NVARCHAR PRINT RETURN RETURNS TEXT TINYINT TOP TRIGGER "
                "UNIQUEIDENTIFIER"},
    {"DB2/SQL", "BIGINT BLOB CLOB DBCLOB DISTINCT FUNCTION GRAPHIC INDEX LOCATOR MODE REPLACE "
                "RETURNS SEQUENCE SOURCE TRIGGER VARGRAPHIC"},
    {"FB/SQL", "BLOB COMPUTED EXIT EXTERNAL FUNCTION GENERATOR GEN_ID IF INDEX RETURNS "
               "SEGMENT SEQUENCE SUB_TYPE SUSPEND TRIGGER VARIABLE"},
    {"SB/SQL", "FUNCTION INDEX LONG PROCEDURE RETURN SYSDATE SYSDATETIME SYSTIME TRIGGER"},
};

// Characters that belong to one word or number run; '$' and '#' count, so names containing them
// are matched whole instead of being split.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')
        || c == QLatin1Char('#');
}

// StateComment marks a block that ends inside an unclosed block comment; QSyntaxHighlighter hands
// it to the next block as previousBlockState().
enum BlockState { StateNormal = 0, StateComment = 1 };

} // namespace

// Splits on single spaces and skips empty parts, so a doubled space adds no empty word.
QStringList sql92ReservedWords() { return QString::fromLatin1(sql92Words).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

QSet<QString> SqlHighlighter::keywords(const QString &dialect)
{
    QSet<QString> words;
    for (const QString &w : sql92ReservedWords())
        words.insert(w);
    for (const DialectWords &d : dialectWords) {
        // The match ignores case, so "pg/sql" selects the same entry as "PG/SQL".
        if (dialect.compare(QLatin1String(d.dialect), Qt::CaseInsensitive) != 0)
            continue;
        for (const QString &w : QString::fromLatin1(d.words).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            words.insert(w);
    }
    // The set holds each word once, so a word that is both in SQL-92 and in a dialect list, such
    // as BIT for MSS/SQL, appears a single time.
    return words;
}

SqlHighlighter::SqlHighlighter(QTextDocument *document, const QString &dialect)
    : QSyntaxHighlighter(document), m_dialect(dialect), m_words(keywords(dialect))
{
    // Colours are read once, here, so a changed setting affects only highlighters created
    // afterwards.
    m_keyword.setForeground(color(Keyword));
    m_keyword.setFontWeight(QFont::Bold);
    m_string.setForeground(color(String));
    m_comment.setForeground(color(Comment));
    m_comment.setFontItalic(true);
    m_number.setForeground(color(Number));
}

QString SqlHighlighter::colorKey(Kind kind)
{
    // Indexed by Kind, so this order must match the enum: Keyword, String, Comment, Number.
    static const char *const names[] = {"Keyword", "String", "Comment", "Number"};
    return QStringLiteral("/Plinthwork/SQLFileEditorEditorArea/Defaults/Highlight/%1/Color")
        .arg(QLatin1String(names[kind]));
}

QColor SqlHighlighter::defaultColor(Kind kind)
{
    // One default per Kind, in enum order.
    static const QRgb colors[] = {qRgb(0x00, 0x00, 0xa0), qRgb(0xa0, 0x00, 0x00), qRgb(0x00, 0x80, 0x00),
                                  qRgb(0x80, 0x00, 0x80)};
    return QColor(colors[kind]);
}

QColor SqlHighlighter::color(Kind kind)
{
    // A missing or unparsable setting gives an invalid QColor, which selects the default;
    // surrounding whitespace is trimmed before parsing.
    const QColor stored = QColor::fromString(QSettings().value(colorKey(kind)).toString().trimmed());
    return stored.isValid() ? stored : defaultColor(kind);
}

SqlHighlighter::~SqlHighlighter() = default;

bool SqlHighlighter::isKeyword(const QString &word) const
{
    // The word is upper-cased because every stored keyword is upper case, so "select" matches
    // SELECT.
    return m_words.contains(word.toUpper());
}

void SqlHighlighter::highlightBlock(const QString &text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Starts each block as normal, so a line that no longer leaves a comment open also stops the
    // next line from being treated as a comment.
    setCurrentBlockState(StateNormal);

    if (previousBlockState() == StateComment) {
        const qsizetype end = text.indexOf(QLatin1String("*/"));
        if (end < 0) {
            setFormat(0, int(n), m_comment);
            setCurrentBlockState(StateComment);
            return;
        }
        setFormat(0, int(end + 2), m_comment);
        i = end + 2;
    }

    while (i < n) {
        const QChar c = text.at(i);
        // "--" comments out the rest of the line; nothing after it is scanned.
        if (c == QLatin1Char('-') && i + 1 < n && text.at(i + 1) == QLatin1Char('-')) {
            setFormat(int(i), int(n - i), m_comment);
            return;
        }
        if (c == QLatin1Char('/') && i + 1 < n && text.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0) {
                setFormat(int(i), int(n - i), m_comment);
                setCurrentBlockState(StateComment);
                return;
            }
            setFormat(int(i), int(end + 2 - i), m_comment);
            i = end + 2;
            continue;
        }
        // Double quotes and back quotes are skipped as quoted names but get no format, so keywords
        // inside them are not marked; only single-quoted text is coloured as a string.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            // A doubled quote stays inside the literal.
            qsizetype j = i + 1;
            while (j < n) {
                if (text.at(j) == c) {
                    if (j + 1 < n && text.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unclosed literal stops at the line end, because j reaches n and qMin keeps end at
            // n. For 'it''s' starting at 0, the doubled quote at 3 is skipped, the closing quote
            // is found at 6, and end is 7.
            const qsizetype end = qMin(j + 1, n);
            if (c == QLatin1Char('\''))
                setFormat(int(i), int(end - i), m_string);
            i = end;
            continue;
        }
        if (isWordChar(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(text.at(j)))
                ++j;
            const QString word = text.mid(i, j - i);
            // A run that starts with a digit is coloured as a number only when every character is
            // a digit, so "12" is coloured but "12ab" and "1_000" are not. Such runs are never
            // checked against the keywords.
            if (c.isDigit()) {
                bool isNumber = true;
                for (QChar d : word)
                    isNumber = isNumber && d.isDigit();
                if (isNumber)
                    setFormat(int(i), int(j - i), m_number);
            } else if (isKeyword(word)) {
                setFormat(int(i), int(j - i), m_keyword);
            }
            i = j;
            continue;
        }
        // Any other character, such as a space, operator or punctuation mark, is passed over
        // without a format.
        ++i;
    }
}

} // namespace qzwidgets
