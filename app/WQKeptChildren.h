#ifndef WQKEPTCHILDREN_H
#define WQKEPTCHILDREN_H

#include <QDomDocument>
#include <QDomElement>
#include <QList>

// "Child" elements of a container file that could not be opened here: kept
// as they stand and written back on save, so that nothing disappears from
// the file. A location stays pointed at the same file when the container is
// saved into another folder.
class WQKeptChildren
{
public:
    // folder: that of the file the element came from; resolved: its
    // absolute location (may be empty).
    void keep(const QString &folder, const QString &resolved, const QDomElement &element);
    void write(QDomDocument *doc, QDomElement *root, const QString &folder) const;
    void clear();
    QList<QDomElement> elements() const { return m_kept; }

private:
    struct Origin {
        QString folder;
        QString resolved;
    };
    QDomDocument m_doc;
    QList<QDomElement> m_kept;
    QList<Origin> m_origin;
};

#endif
