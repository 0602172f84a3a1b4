#pragma once
// The property panel of the "Properties" dock. It lists the entries of a
// property sheet (the XML text "<properties>" whose children are the
// entries; "type" names the kind of value) with an editor per kind, and
// sends every edited entry back at once to the object the sheet came from
// through its slot slotApplyProperties(QString), as a sheet holding that
// entry alone. "bool" entries are answered "true" or "false".
//
// The panel follows its object: signalSync(QString) shows the new sheet,
// signalDeleting() (or the object's destruction) clears the panel.

#include <QDomDocument>
#include <QPointer>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

class PLWPropEditor : public QWidget
{
    Q_OBJECT

public:
    explicit PLWPropEditor(QWidget *parent = nullptr);
    ~PLWPropEditor() override;

    QObject *getObject() const { return m_object; }
    QObject *getPropertiesObject() const { return m_object; }
    QString getPropertiesText() const { return getText(); }
    // Forgets the object and clears the panel.
    void doClear(bool);
    // The sheet as the panel holds it now (edits included); empty when clear.
    QString getText() const;
    // The names of the entries shown, in order.
    QStringList getNames() const;
    // The editor of an entry ("font/bold", "geometry/x" for the parts of a
    // font or rectangle); null when there is none.
    QWidget *getEditor(const QString &name) const;
    QTreeWidget *getTree() const { return m_tree; }

public slots:
    // Shows the sheet of object (which may be null: nothing is sent back).
    void slotSetProperties(QString text, QObject *object);
    // The followed object's sheet changed.
    void slotSync(QString text);
    // The followed object is going: the panel is cleared.
    void slotObjectDeleting();
    void slotClear();

signals:
    // An entry was sent back (the one-entry sheet).
    void signalApplied(QString text);

private:
    struct Entry;

    void follow(QObject *object);
    void unfollow();
    // Builds the rows anew, or updates the values in place when the sheet
    // has the same entries as the one shown.
    void showSheet(const QString &text);
    bool sameShape(const QDomDocument &doc) const;
    void build();
    void refreshValues();
    void addEntry(QDomElement element);
    void addPart(Entry *entry, QTreeWidgetItem *parent, const QString &name, QWidget *editor);
    void commit(int index);

    QTreeWidget *m_tree = nullptr;
    QPointer<QObject> m_object;
    QDomDocument m_sheet;
    std::vector<Entry *> m_entries;
    QMetaObject::Connection m_syncConnection;
    QMetaObject::Connection m_deletingConnection;
    QMetaObject::Connection m_destroyedConnection;
    bool m_applying = false;
    bool m_clearing = false;
    QString m_pendingSync;
    bool m_hasPendingSync = false;
};
