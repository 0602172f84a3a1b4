#pragma once
// The reader of document files: it opens a file and parses it into a DOM
// document, and on failure keeps what went wrong so the caller can log it or
// hand it on.

#include <QDomDocument>
#include <QString>

namespace MVCXmlReader {

// Why a file could not be read: either it did not open (openError holds the
// file's error string) or it is not well-formed XML (line, column, message).
struct Failure
{
    bool opened = false;
    QString openError;
    QString message;
    int line = 0;
    int column = 0;

    // For the log: "cannot open <file>: <why>" or "<file>:<line>:<column>: <message>".
    QString logText(const QString &fileName) const;
    // For a caller that asks why: the file's error string, or
    // "line <line>, column <column>: <message>".
    QString reason() const;
};

// Elements nested deeper than this are refused: a deep tree would exhaust
// the stack when it is freed.
constexpr int maxDepth = 256;

// Reads fileName into *doc; false on failure, with *failure telling why.
// A document that checkFile() parsed and the file has not changed since is
// taken as it is (and given up), so a check followed by a read parses once.
bool readFile(const QString &fileName, QDomDocument *doc, Failure *failure);
// Reads fileName into *doc like readFile() and keeps the document for the
// next readFile() or checkFile() of the same, unchanged file.
bool checkFile(const QString &fileName, QDomDocument *doc, Failure *failure);
// Parses text (the clipboard, an undo snapshot) with the same depth limit;
// false with *failure telling why.
bool readText(const QString &text, QDomDocument *doc, Failure *failure);

} // namespace MVCXmlReader
