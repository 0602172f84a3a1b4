/*
 * Writes the SQL for an Oracle model. The constructor sets the generic writer's switches and
 * words, and oracleNames supplies the quoting rules that every name() and table() call goes
 * through. The overrides build their statements from the writer's helpers (name, table, typeText,
 * commentOn). They add only what differs from the generic text: NUMBER trimming, DEFERRABLE,
 * object types, CREATE OR REPLACE, and the closing "/" line that unit adds to every PL/SQL text.
 */
#include "ORASql.h"

#include "PMColumn.h"
#include "PMDomain.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMSqlNames.h"

#include <QRegularExpression>

namespace {

// The words Oracle reserves: a name spelt as one of them is quoted.
const char *const oraSqlReserved[] = {
    "ACCESS",   "ADD",       "ALL",        "ALTER",   "AND",      "ANY",        "AS",        "ASC",     "AUDIT",
    "BETWEEN",  "BY",        "CHAR",       "CHECK",   "CLUSTER",  "COLUMN",     "COMMENT",   "COMPRESS", "CONNECT",
    "CREATE",   "CURRENT",   "DATE",       "DECIMAL", "DEFAULT",  "DELETE",     "DESC",      "DISTINCT", "DROP",
    "ELSE",     "EXCLUSIVE", "EXISTS",     "FILE",    "FLOAT",    "FOR",        "FROM",      "GRANT",   "GROUP",
    "HAVING",   "IDENTIFIED", "IMMEDIATE", "IN",      "INCREMENT", "INDEX",     "INITIAL",   "INSERT",  "INTEGER",
    "INTERSECT", "INTO",     "IS",         "LEVEL",   "LIKE",     "LOCK",       "LONG",      "MAXEXTENTS", "MINUS",
    "MLSLABEL", "MODE",      "MODIFY",     "NOAUDIT", "NOCOMPRESS", "NOT",      "NOWAIT",    "NULL",    "NUMBER",
    "OF",       "OFFLINE",   "ON",         "ONLINE",  "OPTION",   "OR",         "ORDER",     "PCTFREE", "PRIOR",
    "PRIVILEGES", "PUBLIC",  "RAW",        "RENAME",  "RESOURCE", "REVOKE",     "ROW",       "ROWID",   "ROWNUM",
    "ROWS",     "SELECT",    "SESSION",    "SET",     "SHARE",    "SIZE",       "SMALLINT",  "START",   "SUCCESSFUL",
    "SYNONYM",  "SYSDATE",   "TABLE",      "THEN",    "TO",       "TRIGGER",    "UID",       "UNION",   "UNIQUE",
    "UPDATE",   "USER",      "VALIDATE",   "VALUES",  "VARCHAR",  "VARCHAR2",   "VIEW",      "WHENEVER", "WHERE",
    "WITH",
};

} // namespace

// The Words are built in a lambda and passed to the base, so they are fixed before any fragment is
// written.
ORASqlWriter::ORASqlWriter()
    : PMSqlWriter(oracleNames(), [] {
        Words w;
        // Oracle's ON DELETE takes CASCADE and SET NULL only.
        w.writeNoAction = false;
        w.domainAsType = false;
        w.sequenceSeparator = QStringLiteral("\n ");
        // Only these five options have Oracle words here; Cycle and Order are not mapped.
        w.sequenceWords = {{Minimum, QStringLiteral("MINVALUE")},
                           {Maximum, QStringLiteral("MAXVALUE")},
                           {Start, QStringLiteral("START WITH")},
                           {Increment, QStringLiteral("INCREMENT BY")},
                           {Cache, QStringLiteral("CACHE")}};
        w.sequenceWholeNumbers = true;
        w.commentStatements = true;
        w.columnCommentComment = QStringLiteral("\n-- Add comments to the columns\n");
        // Oracle has no COMMENT ON SEQUENCE.
        w.lineCommentKinds = {QStringLiteral("SEQUENCE")};
        return w;
    }())
{
}

// Built once, on the first call, and shared by every writer. A plain name starts with a letter
// followed by letters, digits, "_", "$" or "#": ORDER_ID fits the pattern, but ORDER is in the
// reserved list.
const PMSqlNames &ORASqlWriter::oracleNames()
{
    static const PMSqlNames names([] {
        PMSqlNames::Dialect d;
        d.plain = QStringLiteral("[A-Za-z][A-Za-z0-9_$#]*");
        d.fold = PMSqlNames::Fold::Upper;
        d.keepCase = false;
        // Every entry of the reserved table above is copied into the dialect.
        for (const char *word : oraSqlReserved)
            d.reserved << QLatin1String(word);
        return d;
    }());
    return names;
}

// --- columns and keys ---

QString ORASqlWriter::trimmedNumber(const QString &type)
{
    // Tried first. "NUMBER(10, 00 )" keeps "NUMBER(10" and gets its ")" back, giving "NUMBER(10)".
    // Because a match returns at once, "NUMBER(38,0)" becomes "NUMBER(38)" and is not reduced
    // further to "NUMBER".
    static const QRegularExpression zeroScale(QStringLiteral("^(.*\\(\\s*[0-9]+)\\s*,\\s*0+\\s*\\)$"));
    // Matches only a single argument of 38, so "NUMBER(38)" gives "NUMBER", while "NUMBER(10,2)"
    // fails both patterns and is returned unchanged.
    static const QRegularExpression fullPrecision(QStringLiteral("^([^(]*)\\(\\s*38\\s*\\)$"));
    QRegularExpressionMatch m = zeroScale.match(type);
    if (m.hasMatch())
        return m.captured(1) + QLatin1Char(')');
    m = fullPrecision.match(type);
    if (m.hasMatch())
        return m.captured(1);
    return type;
}

QString ORASqlWriter::columnLine(PMColumn *column) const
{
    QString text = name(column->getName());
    // A column outside any model yields its quoted name alone, with no type.
    if (!column->getModel())
        return text;
    // A domain column names its object type through table() and gets no DEFAULT. NOT NULL below
    // still applies to both kinds of column.
    if (PMDomain *domain = column->getDomain()) {
        text += QLatin1Char(' ') + table(domain->getName());
    } else {
        QString type = typeText(column);
        const QString dataType = column->getDataType();
        // The comparison is exact and case-sensitive, so a data type spelt "number" is not
        // trimmed.
        if (dataType == QLatin1String("DECIMAL") || dataType == QLatin1String("NUMBER"))
            type = trimmedNumber(type);
        text += QLatin1Char(' ') + type;
        if (!column->getDefault().isEmpty())
            text += QStringLiteral(" DEFAULT ") + column->getDefault();
    }
    if (column->getMandatory())
        text += QStringLiteral(" NOT NULL");
    return text;
}

QString ORASqlWriter::keyOptions(PMKey *key) const
{
    QString suffix = PMSqlWriter::keyOptions(key);
    // INITIALLY DEFERRED is written only inside DEFERRABLE; a deferred flag on a key that is not
    // deferrable adds nothing.
    if (key->getDeferrable()) {
        suffix += QStringLiteral(" DEFERRABLE");
        if (key->getDeferred())
            suffix += QStringLiteral(" INITIALLY DEFERRED");
    }
    return suffix;
}

// --- domains, views and stored code ---

QString ORASqlWriter::domainCreate(PMDomain *domain) const
{
    const QString typeName = domain->getName();
    // The attribute takes the last dotted part: "HR.MONEY" gives an attribute MONEY. A name such
    // as "." has no parts, so the whole name is used.
    const QStringList parts = typeName.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    const QString attribute = parts.isEmpty() ? typeName : parts.last();
    return unit(QStringLiteral("CREATE OR REPLACE TYPE ") + table(typeName) + QStringLiteral(" AS OBJECT \n ( \n  ")
                + name(attribute) + QStringLiteral("  ") + typeText(domain) + QStringLiteral("\n );"));
}

QString ORASqlWriter::domainDrop(PMDomain *domain) const
{
    return QStringLiteral("DROP TYPE ") + table(domain->getName()) + QStringLiteral(";\n");
}

QString ORASqlWriter::viewCreate(const View &view) const
{
    QString text = QStringLiteral("\nCREATE OR REPLACE VIEW ") + table(view.name) + QStringLiteral(" AS \n")
                   + terminated(view.definition) + QLatin1Char('\n');
    // The comment is written only when the model writes comments and the view has one. The heading
    // line also needs the script-comments option, and the comment itself is a COMMENT ON TABLE
    // statement.
    if (writesComments(view.model) && !view.comment.isEmpty()) {
        if (view.model->getScriptCreateScriptComments())
            text += QStringLiteral("\n-- Add comments to the view\n");
        text += commentOn(QStringLiteral("TABLE"), view.name, QString(), view.comment);
    }
    return text;
}

QString ORASqlWriter::unit(const QString &text)
{
    // Without multiline mode, ^ and $ are the ends of the whole text, so only a last line of a
    // lone "/" matches. For example, "END;\n/ \n" is trimmed to "END;\n/", cut to "END;", and
    // returned as "END;\n/\n". An empty text gives "\n/\n".
    static const QRegularExpression slashEnd(QStringLiteral("(?:^|\\n)[ \\t]*/[ \\t]*$"));
    QString body = text;
    while (!body.isEmpty() && body.back().isSpace())
        body.chop(1);
    const QRegularExpressionMatch m = slashEnd.match(body);
    if (m.hasMatch()) {
        body.truncate(m.capturedStart());
        while (!body.isEmpty() && body.back().isSpace())
            body.chop(1);
    }
    return body + QStringLiteral("\n/\n");
}

QString ORASqlWriter::storedCodeCreate(const StoredCode &code) const
{
    // A non-empty createText wins over the definition.
    QString text = code.createText.isEmpty() ? code.definition : code.createText;
    // The test ignores leading blanks and case, but the prefix goes before the untrimmed text. For
    // example, the trigger text "TRG BEFORE INSERT ON T ..." becomes "CREATE OR REPLACE TRIGGER
    // TRG ...", and "PROCEDURE P IS ..." becomes "CREATE OR REPLACE PROCEDURE P IS ...".
    if (!text.trimmed().startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive))
        text = (code.word == QLatin1String("TRIGGER") ? QStringLiteral("CREATE OR REPLACE TRIGGER ")
                                                       : QStringLiteral("CREATE OR REPLACE "))
               + text;
    return unit(text);
}
