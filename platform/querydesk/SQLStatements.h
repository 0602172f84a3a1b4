#pragma once
// The statements of an SQL text, cut by the rule of an SQL dialect
// (qzwidgets::ScriptSplitter): a separator inside quotes, names, comments
// or dollar quotes separates nothing; pieces that hold nothing but blanks
// and comments are dropped.

#include <QList>
#include <QString>

struct SQLStatement {
    QString text;   // trimmed, without its separator
    int line = 0;   // line of its first character of code, from 0
};

// dialect: "PG/SQL", "MY/SQL", ... (qzwidgets::ScriptRule::forDialect).
// Lines count from firstLine. When the text cannot be cut safely, *error
// (when given) says why and where, and the statements before that place
// are returned.
QList<SQLStatement> splitStatements(const QString &sql, const QString &dialect, QString *error = nullptr,
                                    int firstLine = 0);
