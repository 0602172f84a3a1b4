#pragma once
// The browser tree: MVCControllerListView is a tree widget whose items are
// MVCControllerListViewItem objects, each bound to one model. The view hands
// clicks, double clicks, expansion, collapse and context-menu requests to
// the item under them.

#include <QObject>
#include <QPointer>
#include <QTreeWidget>
#include <QTreeWidgetItem>

class MVCModel;
class MVCControllerListViewItem;

class MVCControllerListView : public QTreeWidget
{
    Q_OBJECT

public:
    explicit MVCControllerListView(QWidget *parent = nullptr, const char *name = nullptr, Qt::WindowFlags flags = {});

    static MVCControllerListViewItem *controllerItem(QTreeWidgetItem *item);

public slots:
    // Every column fits its contents.
    void resizeColumnsToContents();

private slots:
    void slotItemClicked(QTreeWidgetItem *item, int column);
    void slotItemDoubleClicked(QTreeWidgetItem *item, int column);
    void slotItemExpanded(QTreeWidgetItem *item);
    void slotItemCollapsed(QTreeWidgetItem *item);
    void slotContextMenuRequested(const QPoint &position);
};

class MVCControllerListViewItem : public QObject, public QTreeWidgetItem
{
    Q_OBJECT

public:
    // Item type of the tree widget items made here.
    enum { ItemType = QTreeWidgetItem::UserType + 17 };

    // An item of model under parent (or at the top of view). Column 0 shows
    // the model's getListViewItemText() and its icon.
    MVCControllerListViewItem(MVCModel *model, MVCControllerListViewItem *parent);
    MVCControllerListViewItem(MVCModel *model, MVCControllerListView *view);
    ~MVCControllerListViewItem() override;

    // One icon for every item of the same picture (an icon of its own per
    // item costs memory for each of thousands of items). GUI thread only.
    static QIcon sharedIcon(const QPixmap &pixmap);

    // The bound model (null once the model is gone).
    MVCModel *getModel() const;

public slots:
    virtual void doHandleSingleClicked();
    // Opens the model's editor.
    virtual void doHandleDoubleClicked();
    virtual void doHandleExpanded();
    virtual void doHandleCollapsed();
    // Shows the model's context menu at a global position.
    virtual void doHandleContextMenu(const QPoint &globalPosition);

private:
    friend class MVCModel;
    void setUp();
    MVCModel *model;
};
