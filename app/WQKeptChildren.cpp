/*
 * Keeps deep copies of unhandled nodes in a private document, together with the folder, resolved
 * path and position each came from. write merges them back among a container's children. clear
 * empties both lists together, so that index i in one always matches index i in the other.
 */
#include "WQKeptChildren.h"

#include "MVCContainer.h"

void WQKeptChildren::keep(const QString &folder, const QString &resolved, const QDomNode &node, qsizetype opened)
{
    // Importing into m_doc keeps the copy alive after the source document is gone.
    m_kept.append(m_doc.importNode(node, true));
    m_origin.append({folder, resolved, opened});
}

void WQKeptChildren::write(QDomDocument *doc, QDomElement *root, const QString &folder) const
{
    // The children written, before any kept node joins them.
    QList<QDomElement> written;
    // The written children are collected before any insertion, so each kept index counts opened
    // children only. With A, B and C written, opened 1 goes before B, and opened 3 or more is
    // appended.
    for (QDomElement e = root->firstChildElement(QStringLiteral("Child")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Child")))
        written.append(e);
    for (int i = 0; i < m_kept.size(); ++i) {
        QDomNode node = doc->importNode(m_kept.at(i), true);
        QDomElement element = node.toElement();
        if (!element.isNull() && folder != m_origin.at(i).folder && !m_origin.at(i).resolved.isEmpty())
            element.setAttribute(QStringLiteral("Location"),
                                 MVCContainer::getLocation(folder, m_origin.at(i).resolved));
        const qsizetype before = m_origin.at(i).opened;
        if (before >= 0 && before < written.size())
            root->insertBefore(node, written.at(before));
        else
            root->appendChild(node);
    }
}

QList<QDomElement> WQKeptChildren::elements() const
{
    QList<QDomElement> out;
    for (const QDomNode &node : m_kept)
        if (node.isElement())
            out.append(node.toElement());
    return out;
}

void WQKeptChildren::clear()
{
    m_kept.clear();
    m_origin.clear();
}
