/*
 * Builds a multi-select list of the offered objects and maps the user's picks back to them. Each
 * row stores its object's index in a list of guarded pointers, so getSelected reads the picks in
 * row order. A row is deleted along with its object.
 */
#include "MVCObjectSelect.h"

#include "MVCModel.h"

#include <QTreeWidget>
#include <QVBoxLayout>

MVCObjectSelect::MVCObjectSelect(const std::list<MVCModel *> &offered, QWidget *parent) : PLWPropWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    list = new QTreeWidget(this);
    list->setObjectName(QStringLiteral("objects"));
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setHeaderLabels({tr("Name"), tr("Kind")});
    layout->addWidget(list);
    for (MVCModel *object : offered) {
        // Null entries get no row and no index, so row indexes stay in step with the list.
        if (!object)
            continue;
        auto *item = new QTreeWidgetItem(list, {object->getName(), QLatin1String(object->metaObject()->className())});
        item->setIcon(0, object->getIcon());
        // The index is taken before the append, so it points at this object's slot; slots are
        // never removed, so it stays valid.
        item->setData(0, Qt::UserRole, int(objects.size()));
        objects.append(object);
        connect(object, &QObject::destroyed, list, [item] { delete item; });
    }
}

MVCObjectSelect::~MVCObjectSelect() = default;

std::list<MVCModel *> MVCObjectSelect::getSelected() const
{
    std::list<MVCModel *> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        if (!item->isSelected())
            continue;
        // A guarded pointer whose object is gone reads as null, and its row is skipped.
        if (MVCModel *object = objects.value(item->data(0, Qt::UserRole).toInt()).data())
            out.push_back(object);
    }
    return out;
}
