/*
 * Declares the Contents tab. Tree items each point to one contents record, the tree view reports
 * the hovered entry's page, and the widget builds the tree from contents files and finds the item
 * for a record or the record for a file.
 */
#pragma once

#include "HelpItems.h"

#include <QIcon>
#include <QStringList>
#include <QTreeWidget>
#include <QWidget>

// A tree item that shows one contents record.
class HelpContentsListViewItem : public QTreeWidgetItem
{
public:
    // The record defaults to null; load sets it once the item is in the tree.
    explicit HelpContentsListViewItem(HelpContentsItem *record = nullptr) : contentsItem(record) {}

    // These wrappers reach column 0, the only column the tree has.
    virtual QString text() const { return QTreeWidgetItem::text(0); }
    virtual void setText(const QString &text) { QTreeWidgetItem::setText(0, text); }
    virtual QIcon pixmap() const { return icon(0); }
    virtual void setPixmap(const QIcon &pixmap) { setIcon(0, pixmap); }

    // The record this entry shows; the record's listItem points back here.
    HelpContentsItem *contentsItem;
};

class HelpContentsListView : public QTreeWidget
{
    Q_OBJECT

public:
    explicit HelpContentsListView(QWidget *parent = nullptr);
    // The width column 0 needs for its widest entry; resizeEvent never makes the column narrower
    // than this.
    int contentsWidth() const { return sizeHintForColumn(0); }

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
};

// The "Contents" tab: contents files parsed into a tree.
class HelpContents : public QWidget
{
    Q_OBJECT

public:
    explicit HelpContents(QWidget *parent = nullptr);

    HelpContentsItem *load(const QString &file, HelpContentsItem *root, const QString &base,
                           HelpContentsListViewItem *namingItem);
    static bool isContentsFile(const QString &file);

    void selectItem(QTreeWidgetItem *item);
    void selectFirst();
    void selectRecord(HelpContentsItem *record);
    HelpContentsItem *recordForFile(const QString &name);
    void removeContents(HelpContentsItem *root);

    HelpContentsListView *listView;
    QIcon closedPixmap;
    QIcon openPixmap;
    QIcon itemPixmap;

    // Nested contents files deeper than this are not followed.
    static constexpr int MaxNesting = 32;

public slots:
    void slotClicked(QTreeWidgetItem *item);
    void slotExpanded(QTreeWidgetItem *item);
    void slotCollapsed(QTreeWidgetItem *item);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void reportError(const QString &file);
    QStringList loading;   // canonical paths of the files being read, outermost first
};
