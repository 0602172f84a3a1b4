#pragma once
// The writer of every document file: it walks the DOM tree and writes
// attributes sorted by name, so an unchanged document always gives the same
// bytes. Output is UTF-8 with an XML declaration (naming "utf-8" as the
// document's own declaration does, else "UTF-8") and the document type; children of an element that holds
// only markup (elements, and CDATA sections beside them) are indented, any
// other content is written as it stands.

#include <QByteArray>
#include <QDomDocument>
#include <QString>

namespace MVCXmlWriter {

QByteArray toByteArray(const QDomDocument &doc, int indent = 1);
// The text without the control characters a file cannot hold (all below
// 0x20 but tab, line feed and carriage return), as it reads back.
QString storable(const QString &text);
QByteArray toByteArray(const QDomNode &node, int indent = 1);

// Writes doc to fileName through a temporary file that replaces the old
// file only when everything was written. On failure *error tells why.
bool writeFile(const QDomDocument &doc, const QString &fileName, QString *error = nullptr, int indent = 1);

// A document written while it is made: the caller hands over the root's
// children as they are made (take writes them and removes them from the
// tree), then writeFile writes the root with the attributes it has by then,
// so a large document never stands whole in memory. The bytes are those
// writeFile gives for the whole tree; the root must hold markup only
// (elements, CDATA sections, comments), as every document file's does.
class RootStream
{
public:
    explicit RootStream(int indent = 1);
    RootStream(const RootStream &) = delete;
    RootStream &operator=(const RootStream &) = delete;

    // Writes and removes the root's children made so far; nothing while it
    // holds no element yet.
    void take(QDomElement &root);
    // The file as writeFile(doc) above writes it, with the children taken
    // in their place before those still in the root.
    bool writeFile(const QDomDocument &doc, const QString &fileName, QString *error = nullptr);
    // Bytes of the children taken so far.
    qsizetype takenBytes() const { return body.size(); }

private:
    int indent;
    bool started = false;
    QByteArray body;
};

} // namespace MVCXmlWriter
