/*
 * keep() copies each unread element into a private document and notes where it stood: first among
 * its siblings, right after the element kept before it, or after a sibling named by its key.
 * write() indexes the newly written children by the same identity, which is the tag with "OID" and
 * "Name", or else the tag with an occurrence number. It then inserts a fresh copy of each kept
 * element at its noted place, in keep order. The run test compares with the element kept last, so
 * keep() calls must follow file order.
 */
#include "MVCKeptElements.h"

#include <QHash>

namespace {

const QChar separator(0x1f);

// The element's identity text, nth being its occurrence among the earlier
// siblings of its tag (used only without "OID" and "Name").
QString identity(const QDomElement &element, int nth)
{
    const QString oid = element.attribute(QStringLiteral("OID"));
    const QString name = element.attribute(QStringLiteral("Name"));
    if (oid.isEmpty() && name.isEmpty())
        return element.tagName() + separator + QLatin1Char('#') + QString::number(nth);
    return element.tagName() + separator + oid + separator + name;
}

} // namespace

QString MVCKeptElements::keyOf(const QDomElement &element)
{
    int nth = 0;
    const QString tag = element.tagName();
    if (!element.hasAttribute(QStringLiteral("OID")) && !element.hasAttribute(QStringLiteral("Name"))) {
        for (QDomElement e = element.previousSiblingElement(tag); !e.isNull(); e = e.previousSiblingElement(tag))
            ++nth;
    }
    return identity(element, nth);
}

void MVCKeptElements::keep(const QDomElement &element)
{
    Kept k;
    // The copy lives in store, not in the source document, so it outlives the file that was read.
    k.element = store.importNode(element, true).toElement();
    const QDomElement before = element.previousSiblingElement();
    if (before.isNull())
        k.first = true;
    else if (!lastOriginal.isNull() && before == lastOriginal)
        k.afterKept = true;
    else
        k.anchor = keyOf(before);
    kept.append(k);
    lastOriginal = element;
}

void MVCKeptElements::write(QDomDocument *doc, QDomElement &parent) const
{
    if (kept.isEmpty() || !doc)
        return;
    // The written children by identity, built once.
    QHash<QString, QDomElement> written;
    QHash<QString, int> seen;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        int &nth = seen[e.tagName()];
        written.insert(identity(e, nth), e);
        ++nth;
    }
    const QDomElement firstWritten = parent.firstChildElement();
    QDomNode last;
    for (const Kept &k : kept) {
        const QDomNode copy = doc->importNode(k.element, true);
        // With nothing inserted yet, an element marked afterKept falls to the key lookup, finds
        // nothing under its empty key and goes at the end.
        if (k.afterKept && !last.isNull()) {
            last = parent.insertAfter(copy, last);
        } else if (k.first) {
            last = firstWritten.isNull() ? parent.appendChild(copy) : parent.insertBefore(copy, firstWritten);
        } else {
            const auto found = written.constFind(k.anchor);
            last = found != written.constEnd() ? parent.insertAfter(copy, found.value()) : parent.appendChild(copy);
        }
    }
}

void MVCKeptElements::clear()
{
    kept.clear();
    lastOriginal = QDomElement();
    store = QDomDocument();
}
