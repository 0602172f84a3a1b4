#include "MVCXmlWriter.h"

#include <QDomNamedNodeMap>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// XML 1.0 allows no control characters but tab, line feed and carriage
// return; they are dropped so that every written file reads back.
bool allowedInXml(char16_t u)
{
    return u >= 0x20 ? (u != 0xFFFE && u != 0xFFFF) : (u == '\t' || u == '\n' || u == '\r');
}

QString withoutForbidden(const QString &text)
{
    for (const QChar c : text) {
        if (!allowedInXml(c.unicode())) {
            QString kept;
            kept.reserve(text.size());
            for (const QChar k : text) {
                if (allowedInXml(k.unicode()))
                    kept += k;
            }
            return kept;
        }
    }
    return text;
}

void escapeInto(QString &out, const QString &text, bool attribute)
{
    out.reserve(out.size() + text.size());
    for (const QChar c : text) {
        if (!allowedInXml(c.unicode()))
            continue;
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"':
            if (attribute)
                out += QLatin1String("&quot;");
            else
                out += c;
            break;
        case '\r': out += QLatin1String("&#xd;"); break;
        case '\n':
            if (attribute)
                out += QLatin1String("&#xa;");
            else
                out += c;
            break;
        case '\t':
            if (attribute)
                out += QLatin1String("&#x9;");
            else
                out += c;
            break;
        default:
            out += c;
        }
    }
}

// Children that are elements, comments and instructions, and CDATA beside
// an element: such content is indented (a CDATA section keeps its text
// inside its markers). A lone CDATA section stays inline.
bool holdsOnlyMarkup(const QDomNode &node)
{
    bool element = false;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // (A CDATA section is a text node to QDom as well.)
        if ((child.isText() && !child.isCDATASection()) || child.isEntityReference())
            return false;
        element = element || child.isElement();
    }
    return element || !node.firstChild().isCDATASection();
}

void writeNode(QString &out, const QDomNode &node, int level, int indent, bool pretty);

void writeChildren(QString &out, const QDomNode &node, int level, int indent, bool pretty)
{
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        writeNode(out, child, level, indent, pretty);
}

// "<tag" and the attributes, sorted by name.
void writeOpening(QString &out, const QDomElement &element)
{
    out += QLatin1Char('<');
    out += element.tagName();

    const QDomNamedNodeMap map = element.attributes();
    QList<QDomAttr> attributes;
    attributes.reserve(map.count());
    for (int i = 0; i < map.count(); ++i)
        attributes.append(map.item(i).toAttr());
    std::sort(attributes.begin(), attributes.end(),
              [](const QDomAttr &a, const QDomAttr &b) { return a.name() < b.name(); });
    for (const QDomAttr &attribute : attributes) {
        out += QLatin1Char(' ');
        out += attribute.name();
        out += QLatin1String("=\"");
        escapeInto(out, attribute.value(), true);
        out += QLatin1Char('"');
    }
}

void writeElement(QString &out, const QDomElement &element, int level, int indent, bool pretty)
{
    const QString pad = pretty ? QString(level * indent, QLatin1Char(' ')) : QString();
    out += pad;
    writeOpening(out, element);
    if (!element.hasChildNodes()) {
        out += QLatin1String("/>");
        if (pretty)
            out += QLatin1Char('\n');
        return;
    }
    out += QLatin1Char('>');
    if (pretty && holdsOnlyMarkup(element)) {
        out += QLatin1Char('\n');
        writeChildren(out, element, level + 1, indent, true);
        out += pad;
    } else {
        // Mixed or text content is kept exactly: no added white space.
        writeChildren(out, element, 0, indent, false);
    }
    out += QLatin1String("</");
    out += element.tagName();
    out += QLatin1Char('>');
    if (pretty)
        out += QLatin1Char('\n');
}

void writeNode(QString &out, const QDomNode &node, int level, int indent, bool pretty)
{
    const QString pad = pretty ? QString(level * indent, QLatin1Char(' ')) : QString();
    const QString end = pretty ? QStringLiteral("\n") : QString();
    switch (node.nodeType()) {
    case QDomNode::ElementNode:
        writeElement(out, node.toElement(), level, indent, pretty);
        break;
    case QDomNode::TextNode:
        escapeInto(out, node.toText().data(), false);
        break;
    case QDomNode::CDATASectionNode: {
        // "]]>" cannot stand inside a CDATA section: split it across two.
        QString data = withoutForbidden(node.toCDATASection().data());
        data.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
        out += pad + QLatin1String("<![CDATA[") + data + QLatin1String("]]>") + end;
        break;
    }
    case QDomNode::CommentNode:
        out += pad + QLatin1String("<!--") + node.toComment().data() + QLatin1String("-->") + end;
        break;
    case QDomNode::ProcessingInstructionNode: {
        const QDomProcessingInstruction pi = node.toProcessingInstruction();
        if (pi.target() == QLatin1String("xml"))
            break; // the declaration is written once, at the top
        out += pad + QLatin1String("<?") + pi.target() + QLatin1Char(' ') + pi.data() + QLatin1String("?>") + end;
        break;
    }
    case QDomNode::EntityReferenceNode:
        out += QLatin1Char('&') + node.nodeName() + QLatin1Char(';');
        break;
    case QDomNode::DocumentNode:
    case QDomNode::DocumentFragmentNode:
        writeChildren(out, node, level, indent, pretty);
        break;
    default:
        break; // document types, entities and notations are not written here
    }
}

// The declaration and the document type.
QString prologue(const QDomDocument &doc)
{
    // A document that carries its own declaration gets it as it reads
    // (the output is UTF-8 either way).
    QString label = QStringLiteral("UTF-8");
    for (QDomNode child = doc.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const QDomProcessingInstruction pi = child.toProcessingInstruction();
        if (!pi.isNull() && pi.target() == QLatin1String("xml") && pi.data().contains(QLatin1String("utf-8"))) {
            label = QStringLiteral("utf-8");
            break;
        }
    }
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n").arg(label);
    const QString type = doc.doctype().name();
    if (!type.isEmpty())
        out += QStringLiteral("<!DOCTYPE %1>\n").arg(type);
    return out;
}

bool writeParts(const QList<QByteArrayView> &parts, const QString &fileName, QString *error);

} // namespace

namespace MVCXmlWriter {

QString storable(const QString &text) { return withoutForbidden(text); }

QByteArray toByteArray(const QDomDocument &doc, int indent)
{
    QString out = prologue(doc);
    writeChildren(out, doc, 0, std::max(0, indent), true);
    return out.toUtf8();
}

QByteArray toByteArray(const QDomNode &node, int indent)
{
    if (node.isDocument())
        return toByteArray(node.toDocument(), indent);
    QString out;
    writeNode(out, node, 0, std::max(0, indent), true);
    return out.toUtf8();
}

bool writeFile(const QDomDocument &doc, const QString &fileName, QString *error, int indent)
{
    const QByteArray bytes = toByteArray(doc, indent);
    return writeParts({QByteArrayView(bytes)}, fileName, error);
}

RootStream::RootStream(int indent) : indent(std::max(0, indent)) {}

void RootStream::take(QDomElement &root)
{
    // Until the root holds an element, whether its content is indented is
    // not known yet: it stays in place.
    if (!started && root.firstChildElement().isNull())
        return;
    started = true;
    QString text;
    for (QDomNode child = root.firstChild(); !child.isNull();) {
        const QDomNode next = child.nextSibling();
        text.clear();
        writeNode(text, child, 1, indent, true);
        body += text.toUtf8();
        root.removeChild(child);
        child = next;
    }
}

bool RootStream::writeFile(const QDomDocument &doc, const QString &fileName, QString *error)
{
    QDomElement root = doc.documentElement();
    if (!started)
        take(root);
    if (!started)
        return MVCXmlWriter::writeFile(doc, fileName, error, indent);
    take(root);
    QString head = prologue(doc);
    // What precedes the root (instructions, comments) as the whole
    // document's writer puts it.
    for (QDomNode n = doc.firstChild(); !n.isNull() && n != root; n = n.nextSibling())
        writeNode(head, n, 0, indent, true);
    writeOpening(head, root);
    head += QLatin1String(">\n");
    QString tail = QStringLiteral("</%1>\n").arg(root.tagName());
    for (QDomNode n = root.nextSibling(); !n.isNull(); n = n.nextSibling())
        writeNode(tail, n, 0, indent, true);
    const QByteArray headBytes = head.toUtf8();
    const QByteArray tailBytes = tail.toUtf8();
    return writeParts({QByteArrayView(headBytes), QByteArrayView(body), QByteArrayView(tailBytes)}, fileName, error);
}

} // namespace MVCXmlWriter

namespace {

bool writeParts(const QList<QByteArrayView> &parts, const QString &fileName, QString *error)
{
    // The new content goes to a file without a name in the target's folder
    // (or, where the file system has none, to a named one that is removed on
    // failure); it replaces the file only once it is on the disk.
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    auto reason = [](const char *what) {
        return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
    };
    QFileInfo info(fileName);
    if (info.isDir())
        return fail(QStringLiteral("it is a folder"));
    if (info.isSymLink() && info.exists())
        info = QFileInfo(info.canonicalFilePath()); // the link stays, its file is replaced
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());

    mode_t mode = 0666;
    struct stat existing{};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }

    QByteArray temporary; // the named file, when one had to be made
    int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0) {
        temporary = target + ".XXXXXX";
        fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0)
            return fail(reason("cannot create a temporary file"));
    }
    auto abandon = [&](const QString &why) {
        ::close(fd);
        if (!temporary.isEmpty())
            ::unlink(temporary.constData());
        return fail(why);
    };
    if (!temporary.isEmpty() && ::fchmod(fd, mode) != 0)
        return abandon(reason("cannot set the permissions"));

    for (const QByteArrayView part : parts) {
        const char *data = part.constData();
        qsizetype left = part.size();
        while (left > 0) {
            const ssize_t n = ::write(fd, data, std::size_t(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return abandon(reason("cannot write"));
            data += n;
            left -= n;
        }
    }
    if (::fdatasync(fd) != 0)
        return abandon(reason("the data did not reach the disk"));

    if (temporary.isEmpty()) {
        // Give the unnamed file a name next to the target, then move it over.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        for (int attempt = 0; temporary.isEmpty() && attempt < 100; ++attempt) {
            QByteArray name = target + ".XXXXXX";
            const int probe = ::mkostemp(name.data(), O_CLOEXEC);
            if (probe < 0)
                break;
            ::close(probe);
            ::unlink(name.constData());
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
                temporary = name;
            else if (errno != EEXIST)
                break;
        }
        if (temporary.isEmpty())
            return abandon(reason("cannot name the new file"));
    }
    if (::close(fd) != 0) {
        ::unlink(temporary.constData());
        return fail(reason("cannot close"));
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const QString why = reason("cannot replace the file");
        ::unlink(temporary.constData());
        return fail(why);
    }
    // The new name must reach the disk too.
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        const bool synced = ::fsync(dir) == 0 || errno == EINVAL;
        const QString why = reason("the folder did not reach the disk");
        ::close(dir);
        if (!synced)
            return fail(why);
    }
    return true;
}

} // namespace
