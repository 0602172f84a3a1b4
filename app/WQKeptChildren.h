#ifndef WQKEPTCHILDREN_H
#define WQKEPTCHILDREN_H

#include <QDomDocument>
#include <QDomElement>
#include <QList>

// "Child" elements of a container file that could not be opened here, and
// the elements, comments and processing instructions it does not know: kept
// as they stand and written back on save in their place among the children
// that were opened, so that nothing disappears or moves in the file. A
// location stays pointed at the same file when the container is saved into
// another folder.
class WQKeptChildren
{
public:
    // folder: that of the file the node came from; resolved: its absolute
    // location (may be empty); opened: the number of children opened before
    // it, so that it is written back before the next one's "Child".
    void keep(const QString &folder, const QString &resolved, const QDomNode &node, qsizetype opened);
    // Puts the kept nodes among the "Child" elements of root.
    void write(QDomDocument *doc, QDomElement *root, const QString &folder) const;
    void clear();
    QList<QDomElement> elements() const;

private:
    struct Origin {
        QString folder;
        QString resolved;
        qsizetype opened = 0;
    };
    QDomDocument m_doc;
    QList<QDomNode> m_kept;
    QList<Origin> m_origin;
};

#endif
