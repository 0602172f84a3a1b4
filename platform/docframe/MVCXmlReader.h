#pragma once
// The reader of document files: it opens a file and parses it into a DOM
// document, and on failure keeps what went wrong so the caller can log it or
// hand it on.

#include <QDomDocument>
#include <QList>
#include <QString>

#include <memory>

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

// A document read in parts, so that a large file never stands whole in
// memory as a tree: doc holds the root element with its attributes and its
// children that are not elements; each element child of the root is a
// stand-in with only its tag and its "OID" and "Name" attributes until
// fill() reads it from the file's text, and empty() takes that back to the
// stand-in once it has been read. Elements below are parsed with their
// root child. A file with a document type declaration, in an encoding other
// than UTF-8, or that does not parse is read whole (no stand-ins).
class Parts
{
public:
    QDomDocument doc;
    // A stand-in's element as its own document *part (child itself when it
    // is no stand-in; a null element when it does not parse).
    QDomElement read(const QDomElement &child, QDomDocument *part);
    // Reads a stand-in's attributes and children in; true when child is no
    // stand-in or was read.
    bool fill(QDomElement &child);
    // Back to the stand-in: children gone, attributes but "OID" and "Name".
    void empty(QDomElement &child);
    // True when some children are stand-ins.
    bool deferred() const { return !stubs.isEmpty(); }

private:
    friend bool readParts(const QString &, Parts *, Failure *);
    qsizetype find(const QDomElement &child);
    // The file's UTF-8 text; begins and ends are byte offsets into it (half
    // the size of the text in UTF-16).
    QByteArray text;
    QList<QDomElement> stubs;
    QList<qsizetype> begins, ends;
    qsizetype cursor = 0;
};

// Like readFile() and checkFile(), in parts: a check followed by a read of
// the same, unchanged file reads it once.
bool readFileInParts(const QString &fileName, std::shared_ptr<Parts> *parts, Failure *failure);
bool checkFileInParts(const QString &fileName, std::shared_ptr<Parts> *parts, Failure *failure);

} // namespace MVCXmlReader
