/*
 * Routes user actions in the tree to the item they hit. The constructor connects the QTreeWidget
 * signals to private slots. Each slot narrows the hit item with controllerItem and calls that
 * item's virtual handler, dropping the column on the way. Each item is bound to one model when it
 * is built and fills column 0 from that model. The model clears the item's model pointer before
 * deleting it, so every handler checks for a null model. Icons of the same picture are shared
 * through one static cache.
 */
#include "MVCControllerListView.h"

#include "MVCModel.h"

#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>

MVCControllerListView::MVCControllerListView(QWidget *parent, const char *name, Qt::WindowFlags flags)
    : QTreeWidget(parent)
{
    // A null name leaves the object name as QTreeWidget set it.
    if (name)
        setObjectName(QString::fromUtf8(name));
    // Empty flags are not applied, so the widget keeps the window flags it was built with.
    if (flags)
        setWindowFlags(flags);
    // With a custom policy the widget emits customContextMenuRequested, with the position in
    // viewport coordinates, and the connection below hands it to the item under the cursor.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QTreeWidget::itemClicked, this, &MVCControllerListView::slotItemClicked);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &MVCControllerListView::slotItemDoubleClicked);
    connect(this, &QTreeWidget::itemExpanded, this, &MVCControllerListView::slotItemExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &MVCControllerListView::slotItemCollapsed);
    connect(this, &QWidget::customContextMenuRequested, this, &MVCControllerListView::slotContextMenuRequested);
}

MVCControllerListViewItem *MVCControllerListView::controllerItem(QTreeWidgetItem *item)
{
    // An item of any other type, or no item, gives null, so the slots ignore it; this type check
    // is what makes the static_cast below valid.
    if (!item || item->type() != MVCControllerListViewItem::ItemType)
        return nullptr;
    return static_cast<MVCControllerListViewItem *>(item);
}

void MVCControllerListView::resizeColumnsToContents()
{
    for (int column = 0; column < columnCount(); ++column)
        resizeColumnToContents(column);
}

void MVCControllerListView::slotItemClicked(QTreeWidgetItem *item, int)
{
    if (MVCControllerListViewItem *c = controllerItem(item))
        c->doHandleSingleClicked();
}

void MVCControllerListView::slotItemDoubleClicked(QTreeWidgetItem *item, int)
{
    if (MVCControllerListViewItem *c = controllerItem(item))
        c->doHandleDoubleClicked();
}

void MVCControllerListView::slotItemExpanded(QTreeWidgetItem *item)
{
    if (MVCControllerListViewItem *c = controllerItem(item))
        c->doHandleExpanded();
}

void MVCControllerListView::slotItemCollapsed(QTreeWidgetItem *item)
{
    if (MVCControllerListViewItem *c = controllerItem(item))
        c->doHandleCollapsed();
}

void MVCControllerListView::slotContextMenuRequested(const QPoint &position)
{
    // An empty spot gives no item and so no menu; itemAt and mapToGlobal both take the viewport
    // coordinates the signal delivers.
    if (MVCControllerListViewItem *c = controllerItem(itemAt(position)))
        c->doHandleContextMenu(viewport()->mapToGlobal(position));
}

// The QObject has no parent: the item lives as long as its place in the tree, which deletes it
// together with its parent item or view.
MVCControllerListViewItem::MVCControllerListViewItem(MVCModel *boundModel, MVCControllerListViewItem *parent)
    : QObject(nullptr), QTreeWidgetItem(parent, ItemType), model(boundModel)
{
    setUp();
}

MVCControllerListViewItem::MVCControllerListViewItem(MVCModel *boundModel, MVCControllerListView *view)
    : QObject(nullptr), QTreeWidgetItem(view, ItemType), model(boundModel)
{
    setUp();
}

MVCControllerListViewItem::~MVCControllerListViewItem()
{
    // The model keeps its item through a QPointer; nothing else to undo.
}

void MVCControllerListViewItem::setUp()
{
    // Without a model the item stays blank.
    if (!model)
        return;
    setText(0, model->getListViewItemText());
    const QPixmap icon = model->getIcon();
    if (!icon.isNull())
        setIcon(0, sharedIcon(icon));
}

QIcon MVCControllerListViewItem::sharedIcon(const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return QIcon();
    // Keyed by the picture's cache key: the same key is the same pixels.
    // Bounded, for pictures made anew at each call.
    static QHash<qint64, QIcon> icons;
    // Copies of one pixmap share its cache key, so a model that hands out the same pixmap each
    // time hits the cache.
    auto it = icons.find(pixmap.cacheKey());
    if (it != icons.end())
        return it.value();
    // Once 512 entries exist, each new picture gets an icon of its own that is not stored; entries
    // are never removed, so the first 512 pictures stay shared.
    if (icons.size() >= 512)
        return QIcon(pixmap);
    return icons.insert(pixmap.cacheKey(), QIcon(pixmap)).value();
}

MVCModel *MVCControllerListViewItem::getModel() const
{
    return model;
}

void MVCControllerListViewItem::doHandleSingleClicked() {}

void MVCControllerListViewItem::doHandleDoubleClicked()
{
    if (model)
        model->slotOpenEditor();
}

void MVCControllerListViewItem::doHandleExpanded() {}

void MVCControllerListViewItem::doHandleCollapsed() {}

void MVCControllerListViewItem::doHandleContextMenu(const QPoint &globalPosition)
{
    if (!model)
        return;
    QMenu *menu = model->getContextMenu(treeWidget());
    if (!menu)
        return;
    // exec blocks until the menu closes, so any action it triggers runs before the menu is
    // deleted.
    menu->exec(globalPosition);
    delete menu;
}
