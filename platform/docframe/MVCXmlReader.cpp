#include "MVCXmlReader.h"

#include "BoundedRead.h"

#include <QDateTime>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>

namespace MVCXmlReader {

// When the file never opened, only openError is meaningful; otherwise line and column come from
// the depth check or the DOM parser.
QString Failure::logText(const QString &fileName) const
{
    if (!opened)
        return QStringLiteral("cannot open %1: %2").arg(fileName, openError);
    return QStringLiteral("%1:%2:%3: %4").arg(fileName).arg(line).arg(column).arg(message);
}

QString Failure::reason() const
{
    if (!opened)
        return openError;
    return QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(message);
}

namespace {

// The file a document was parsed from, as it was then.
struct Stamp
{
    // Equality needs all three to match, so a file rewritten with a new size or time misses the
    // cache.
    QString path;
    qint64 size = -1;
    QDateTime modified;
    bool operator==(const Stamp &) const = default;
};

Stamp stampOf(const QString &fileName)
{
    const QFileInfo info(fileName);
    return {info.absoluteFilePath(), info.size(), info.lastModified()};
}

struct Parsed
{
    Stamp stamp;
    QDomDocument doc;
};

// A function-local static: one cached document shared by readFile and checkFile, replaced by each
// new check.
Parsed &lastChecked()
{
    static Parsed parsed;
    return parsed;
}

// The local limit and the bounded reader's must agree, so the maxDepth callers see is the one
// enforced.
static_assert(maxDepth == BoundedRead::maxXmlDepth);

// Refuses elements nested deeper than maxDepth before a tree is built.
bool checkDepth(const QByteArray &bytes, Failure *failure)
{
    // On refusal, the message, line and column go into *failure just as the DOM parser's would.
    return BoundedRead::xmlDepthWithin(bytes, &failure->message, &failure->line, &failure->column, maxDepth);
}

// Only regular files of at most the cap are read: a name that leads to a
// device or a FIFO is refused at once.
bool parse(const QString &fileName, QDomDocument *doc, Failure *failure)
{
    QByteArray bytes;
    // opened is false only when the bytes could not be read; a depth or syntax failure leaves it
    // true, with a position.
    if (!BoundedRead::read(fileName, &bytes, &failure->openError)) {
        failure->opened = false;
        return false;
    }
    failure->opened = true;
    if (!checkDepth(bytes, failure))
        return false;
    return doc->setContent(bytes, &failure->message, &failure->line, &failure->column);
}

} // namespace

bool readFile(const QString &fileName, QDomDocument *doc, Failure *failure)
{
    Parsed &cached = lastChecked();
    // QDom handles share their nodes, so the caller gets the very tree checkFile cached. Clearing
    // the cache afterwards leaves the caller as its only holder, and a second readFile parses
    // again.
    if (!cached.doc.isNull() && cached.stamp == stampOf(fileName)) {
        failure->opened = true;
        *doc = cached.doc;
        cached = Parsed();
        return true;
    }
    // Any miss empties the cache, even when it held another file's document.
    cached = Parsed();
    return parse(fileName, doc, failure);
}

bool checkFile(const QString &fileName, QDomDocument *doc, Failure *failure)
{
    Parsed &cached = lastChecked();
    // The stamp is taken before parsing, so a file that changes during the parse will not match it
    // later.
    const Stamp stamp = stampOf(fileName);
    if (!cached.doc.isNull() && cached.stamp == stamp) {
        failure->opened = true;
        *doc = cached.doc;
        return true;
    }
    cached = Parsed();
    if (!parse(fileName, doc, failure))
        return false;
    cached.stamp = stamp;
    // *doc and the cache share one tree, so edits the caller makes before the next readFile are
    // part of what that read returns.
    cached.doc = *doc;
    return true;
}

// --- in parts ---

namespace {

struct ParsedParts
{
    Stamp stamp;
    std::shared_ptr<Parts> parts;
};

ParsedParts &lastCheckedParts()
{
    static ParsedParts parsed;
    return parsed;
}

// The stand-in keeps what identifies an element among its siblings.
bool partsKeeps(QStringView name)
{
    return name == QLatin1String("OID") || name == QLatin1String("Name");
}

void partsSetAttributes(QDomElement &e, const QXmlStreamAttributes &attributes, bool identityOnly)
{
    for (const QXmlStreamAttribute &a : attributes)
        if (!identityOnly || partsKeeps(a.qualifiedName()))
            e.setAttribute(a.qualifiedName().toString(), a.value().toString());
}

} // namespace

qsizetype Parts::find(const QDomElement &child)
{
    // Children are read in order: the next stand-in is the likely one.
    if (cursor < stubs.size() && stubs.at(cursor) == child)
        return cursor;
    for (qsizetype i = 0; i < stubs.size(); ++i)
        if (stubs.at(i) == child)
            return i;
    return -1;
}

QDomElement Parts::read(const QDomElement &child, QDomDocument *part)
{
    const qsizetype at = find(child);
    if (at < 0)
        return child;
    cursor = at + 1;
    // The child's bytes, from its "<" to its closing ">", are parsed as a document of their own;
    // no error details are kept.
    if (!part->setContent(QString::fromUtf8(QByteArrayView(text).sliced(begins.at(at), ends.at(at) - begins.at(at)))))
        return QDomElement();
    return part->documentElement();
}

bool Parts::fill(QDomElement &child)
{
    const qsizetype at = find(child);
    if (at < 0)
        return true;
    if (child.hasChildNodes() || child.attributes().count() > 2)
        return true; // read already
    QDomDocument part;
    const QDomElement read = this->read(child, &part);
    if (read.isNull())
        return false;
    const QDomNamedNodeMap attributes = read.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr a = attributes.item(i).toAttr();
        child.setAttribute(a.name(), a.value());
    }
    // The part's nodes belong to another document, so they are imported (deep) into doc before
    // being appended.
    for (QDomNode n = read.firstChild(); !n.isNull(); n = n.nextSibling())
        child.appendChild(doc.importNode(n, true));
    return true;
}

void Parts::empty(QDomElement &child)
{
    if (!(cursor > 0 && stubs.at(cursor - 1) == child) && find(child) < 0)
        return;
    while (!child.firstChild().isNull())
        child.removeChild(child.firstChild());
    // Names are gathered first and removed afterwards, because the attribute map is live and
    // removing while walking it would skip entries.
    const QDomNamedNodeMap attributes = child.attributes();
    QStringList drop;
    for (int i = 0; i < attributes.count(); ++i) {
        const QString name = attributes.item(i).nodeName();
        if (!partsKeeps(name))
            drop.append(name);
    }
    for (const QString &name : drop)
        child.removeAttribute(name);
}

// Turns the reader's character offsets (UTF-16 units) into byte offsets in
// valid UTF-8 text; offsets asked for mostly grow, so each step is short.
class PartsUtf8Offsets
{
public:
    explicit PartsUtf8Offsets(const QByteArray &text) : bytes(text) {}
    qsizetype byteAt(qsizetype characters)
    {
        while (chars < characters && pos < bytes.size()) {
            const uchar lead = uchar(bytes.at(pos));
            // The lead byte gives each sequence's length, and a four-byte sequence is two UTF-16
            // units. For text of a one-byte, a two-byte and a four-byte character, character
            // offset 4 maps to byte 7 (1 + 2 + 4).
            const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
            pos += length;
            chars += length == 4 ? 2 : 1;
        }
        // Going back, continuation bytes (10xxxxxx) are skipped to reach a sequence's lead byte,
        // which tells how many units to subtract.
        while (chars > characters && pos > 0) {
            --pos;
            while (pos > 0 && (uchar(bytes.at(pos)) & 0xc0) == 0x80)
                --pos;
            chars -= uchar(bytes.at(pos)) >= 0xf0 ? 2 : 1;
        }
        return std::min(pos, bytes.size());
    }

private:
    // A reference: the text must outlive this object, as parts->text does in readParts.
    const QByteArray &bytes;
    qsizetype chars = 0;
    qsizetype pos = 0;
};

// The root and its non-element children as nodes, its element children as
// stand-ins with their places in the text; false (nothing read) when the
// file should be read whole.
bool readParts(const QString &fileName, Parts *parts, Failure *failure)
{
    QByteArray bytes;
    if (!BoundedRead::read(fileName, &bytes, &failure->openError)) {
        failure->opened = false;
        return false;
    }
    failure->opened = true;
    auto whole = [&] {
        parts->text.clear();
        parts->stubs.clear();
        parts->begins.clear();
        parts->ends.clear();
        parts->doc = QDomDocument();
        if (!checkDepth(bytes, failure))
            return false;
        return parts->doc.setContent(bytes, &failure->message, &failure->line, &failure->column);
    };
    if (!checkDepth(bytes, failure))
        return false;
    // Byte offsets only mean something for valid UTF-8; any other bytes are left to the DOM
    // parser.
    if (!bytes.isValidUtf8())
        return whole();
    parts->text = bytes;
    if (parts->text.startsWith("\xef\xbb\xbf"))
        parts->text.remove(0, 3); // the byte order mark is no part of the text
    PartsUtf8Offsets offsets(parts->text);
    QXmlStreamReader reader(parts->text);
    QDomDocument &doc = parts->doc;
    QDomElement root;
    int depth = 0;
    qsizetype begin = 0;
    qsizetype before = 0; // the text offset where the token being read starts
    while (!reader.atEnd()) {
        before = reader.characterOffset();
        const QXmlStreamReader::TokenType token = reader.readNext();
        switch (token) {
        case QXmlStreamReader::StartDocument: {
            const QString encoding = reader.documentEncoding().toString();
            // A missing encoding declaration counts as UTF-8; any other encoding would make the
            // byte offsets wrong.
            if (!encoding.isEmpty() && encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
                return whole();
            break;
        }
        case QXmlStreamReader::DTD:
        // A document type or an entity reference is not handled in parts; the whole parse deals
        // with it.
        case QXmlStreamReader::EntityReference:
            return whole();
        case QXmlStreamReader::StartElement:
            if (depth == 0) {
                root = doc.createElement(reader.qualifiedName().toString());
                partsSetAttributes(root, reader.attributes(), false);
                doc.appendChild(root);
            } else if (depth == 1) {
                // The reader may have taken the "<" with the token before.
                begin = parts->text.indexOf('<', offsets.byteAt(std::max<qsizetype>(before - 1, 0)));
                if (begin < 0)
                    return whole();
                QDomElement stub = doc.createElement(reader.qualifiedName().toString());
                partsSetAttributes(stub, reader.attributes(), true);
                root.appendChild(stub);
                parts->stubs.append(stub);
            }
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (depth == 1) {
                // After the end tag of a root child the offset lies just past its ">", so begin to
                // end covers the child, whether it is written "<a/>" or "<a>...</a>".
                const qsizetype end = offsets.byteAt(reader.characterOffset());
                // A range that does not start with "<" and end with ">" means the offsets went
                // astray, so the file is read whole.
                if (end <= begin || parts->text.at(begin) != '<' || parts->text.at(end - 1) != '>')
                    return whole();
                parts->begins.append(begin);
                parts->ends.append(end);
            }
            break;
        case QXmlStreamReader::Characters:
            // Text directly inside the root is kept as nodes, and white space between children is
            // dropped; text deeper down belongs to a child's range.
            if (depth == 1 && !reader.isWhitespace()) {
                if (reader.isCDATA())
                    root.appendChild(doc.createCDATASection(reader.text().toString()));
                else
                    root.appendChild(doc.createTextNode(reader.text().toString()));
            }
            break;
        case QXmlStreamReader::Comment:
            // Comments and instructions inside the root are kept; one outside the root sends the
            // file to the whole parse.
            if (depth == 1)
                root.appendChild(doc.createComment(reader.text().toString()));
            else if (depth == 0)
                return whole();
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (depth == 1)
                root.appendChild(doc.createProcessingInstruction(reader.processingInstructionTarget().toString(),
                                                                 reader.processingInstructionData().toString()));
            else if (depth == 0)
                return whole();
            break;
        case QXmlStreamReader::Invalid:
            return whole(); // the whole read says why, as it always has
        default:
            break;
        }
    }
    // A reader error, or a file with no root element, goes to the whole parse, whose failure
    // reports the error.
    if (reader.hasError() || root.isNull())
        return whole();
    if (parts->stubs.size() != parts->begins.size())
        return whole();
    return true;
}

bool readFileInParts(const QString &fileName, std::shared_ptr<Parts> *parts, Failure *failure)
{
    ParsedParts &cached = lastCheckedParts();
    if (cached.parts && cached.stamp == stampOf(fileName)) {
        failure->opened = true;
        *parts = std::move(cached.parts);
        cached = ParsedParts();
        return true;
    }
    cached = ParsedParts();
    auto read = std::make_shared<Parts>();
    if (!readParts(fileName, read.get(), failure))
        return false;
    *parts = std::move(read);
    return true;
}

bool checkFileInParts(const QString &fileName, std::shared_ptr<Parts> *parts, Failure *failure)
{
    ParsedParts &cached = lastCheckedParts();
    const Stamp stamp = stampOf(fileName);
    if (cached.parts && cached.stamp == stamp) {
        failure->opened = true;
        *parts = cached.parts;
        return true;
    }
    cached = ParsedParts();
    auto read = std::make_shared<Parts>();
    if (!readParts(fileName, read.get(), failure))
        return false;
    cached.stamp = stamp;
    cached.parts = read;
    *parts = std::move(read);
    return true;
}

bool readText(const QString &text, QDomDocument *doc, Failure *failure)
{
    // There is no file to open, so opened is always true and any failure is a depth or syntax
    // error with a position in the text.
    failure->opened = true;
    const QByteArray bytes = text.toUtf8();
    if (!checkDepth(bytes, failure))
        return false;
    return doc->setContent(bytes, &failure->message, &failure->line, &failure->column);
}

} // namespace MVCXmlReader
