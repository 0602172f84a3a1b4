/*
 * Shows a read-only list of objects with icon, name and class name. Both constructors build the
 * list through fill, and a row is deleted along with its object.
 */
#include "MVCPropModelViewList.h"

#include "MVCModel.h"

#include <QTreeWidget>
#include <QVBoxLayout>

MVCPropModelViewList::MVCPropModelViewList(const std::list<MVCModel *> &objects, QWidget *parent) : PLWPropWidget(parent)
{
    fill(objects);
}

MVCPropModelViewList::MVCPropModelViewList(MVCModel *object, QWidget *parent) : PLWPropWidget(parent)
{
    // A null object gives an empty list instead of a row.
    std::list<MVCModel *> one;
    if (object)
        one.push_back(object);
    fill(one);
}

MVCPropModelViewList::~MVCPropModelViewList() = default;

void MVCPropModelViewList::fill(const std::list<MVCModel *> &objects)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    list = new QTreeWidget(this);
    list->setObjectName(QStringLiteral("usedBy"));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({tr("Name"), tr("Kind")});
    layout->addWidget(list);
    for (MVCModel *object : objects) {
        auto *item = new QTreeWidgetItem(list, {object->getName(), QLatin1String(object->metaObject()->className())});
        item->setIcon(0, object->getIcon());
        // The connection is tied to the list widget, so it ends when the page is destroyed and a
        // later deletion touches no freed item.
        connect(object, &QObject::destroyed, list, [item] { delete item; });
    }
}
