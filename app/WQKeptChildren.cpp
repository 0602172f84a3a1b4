#include "WQKeptChildren.h"

#include "MVCContainer.h"

void WQKeptChildren::keep(const QString &folder, const QString &resolved, const QDomElement &element)
{
    m_kept.append(m_doc.importNode(element, true).toElement());
    m_origin.append({folder, resolved});
}

void WQKeptChildren::write(QDomDocument *doc, QDomElement *root, const QString &folder) const
{
    for (int i = 0; i < m_kept.size(); ++i) {
        QDomElement element = doc->importNode(m_kept.at(i), true).toElement();
        if (folder != m_origin.at(i).folder && !m_origin.at(i).resolved.isEmpty())
            element.setAttribute(QStringLiteral("Location"),
                                 MVCContainer::getLocation(folder, m_origin.at(i).resolved));
        root->appendChild(element);
    }
}

void WQKeptChildren::clear()
{
    m_kept.clear();
    m_origin.clear();
}
