/*
 * Declares the Index tab: a search line edit above a list whose rows each point to a keyword
 * record, and a dialog that lists several pages so the user can pick one. HelpIndex reads index
 * files per contents root, rebuilds the list and drops a root's keywords. The list box declares a
 * returnPressed signal that carries a row. The dialog is built either from a group number or from
 * a ready list of topics.
 */
#pragma once

#include "HelpItems.h"

#include <QDialog>
#include <QList>
#include <QListWidget>
#include <QTreeWidget>
#include <QWidget>

class QLineEdit;

class HelpIndexListBoxItem : public QListWidgetItem
{
public:
    HelpIndexListBoxItem(const QString &text, HelpIndexItem *item) : QListWidgetItem(text), indexItem(item) {}
    // Not owned: the main window creates and deletes these records, and the row only points at
    // one.
    HelpIndexItem *indexItem;
};

class HelpIndexListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit HelpIndexListBox(QWidget *parent = nullptr);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

signals:
    void returnPressed(QListWidgetItem *item);
};

// The "Index" tab: the keywords of all loaded index files.
class HelpIndex : public QWidget
{
    Q_OBJECT

public:
    explicit HelpIndex(QWidget *parent = nullptr);

    void readIndexFile(const QString &file, const HelpTitle &title, HelpContentsItem *owner);
    void rebuildList();
    void removeItemsOf(HelpContentsItem *owner);
    QList<HelpIndexItem *> collectTopics(qint32 group) const;

    QLineEdit *lookFor;
    HelpIndexListBox *list;

public slots:
    virtual void lookForTextChanged(const QString &text);
    virtual void lookForEnterPressed();
    virtual void indexClicked(QListWidgetItem *entry);
    virtual void indexEnterPressed(QListWidgetItem *entry);

private:
    QStringList lowered;   // trimmed, lower-case text of each list row
};

class HelpIndexFoundListViewItem : public QTreeWidgetItem
{
public:
    explicit HelpIndexFoundListViewItem(HelpIndexItem *item) : indexItem(item) {}
    // Like the list rows, this points at a record that the main window owns and deletes.
    HelpIndexItem *indexItem;
};

// "Found topics": choose one of the pages of a keyword.
class HelpIndexFound : public QDialog
{
    Q_OBJECT

public:
    HelpIndexFound(QWidget *parent, qint32 group);
    HelpIndexFound(QWidget *parent, const QList<HelpIndexItem *> &topics);
    HelpIndexItem *selectedItem() const;

    QTreeWidget *listView;
};
