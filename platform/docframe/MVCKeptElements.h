#pragma once
// MVCKeptElements: the elements of a document file that no class reads (a
// kind whose class is not built, a kind the model lacks, a newer file's),
// kept as they came and written back in their place when the file is saved: after
// the element that came before each in the file, found again by its tag and
// its "OID" and "Name" (or, without those, as the same occurrence of its
// tag). An element whose predecessor is gone goes at the end.

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

class Q_DECL_EXPORT MVCKeptElements
{
public:
    // Keeps a copy of element, read from its parent as it stands; calls come
    // in file order.
    void keep(const QDomElement &element);
    // Inserts copies of the kept elements into parent, whose children are
    // the file's elements written anew.
    void write(QDomDocument *doc, QDomElement &parent) const;
    bool isEmpty() const { return kept.isEmpty(); }
    qsizetype size() const { return kept.size(); }
    void clear();

private:
    struct Kept {
        QDomElement element;
        // What came before it: nothing, another kept element, or the
        // element of this key (see keyOf).
        bool first = false;
        bool afterKept = false;
        QString anchor;
    };
    // The key an element is found again by among its siblings.
    static QString keyOf(const QDomElement &element);

    QDomDocument store;
    QList<Kept> kept;
    // The original of the element kept last, to know a run of kept ones.
    QDomElement lastOriginal;
};
