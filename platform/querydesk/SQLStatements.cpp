/*
 * Turns the statements found by qzwidgets::ScriptSplitter, under the rule for the given dialect,
 * into SQLStatement values of text and line, in order.
 */
#include "SQLStatements.h"

#include "ScriptSplitter.h"

QList<SQLStatement> splitStatements(const QString &sql, const QString &dialect, QString *error, int firstLine)
{
    QList<SQLStatement> out;
    for (const qzwidgets::ScriptStatement &s :
         qzwidgets::ScriptSplitter::split(sql, qzwidgets::ScriptRule::forDialect(dialect), error, nullptr,
                                              firstLine))
        out.append({s.text, s.line});
    return out;
}
