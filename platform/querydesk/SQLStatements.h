#pragma once
// Splitting SQL text into statements at ';', outside '...' literals, "..."
// and `...` names, $tag$...$tag$ bodies and comments.

#include <QList>
#include <QString>

struct SQLStatement {
    QString text;   // trimmed, without the ';'
    int line = 0;   // line of its first character, from 0
};

// Pieces that hold nothing but blanks and comments are dropped.
QList<SQLStatement> splitStatements(const QString &sql);
