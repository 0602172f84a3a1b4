// The dependency members of PMModel: the tree window is an adapter over
// PMDependWalk, and so is the create order.

#include "PMModel.h"

#include "PMDependWalk.h"
#include "PMElement.h"

#include <QTreeWidget>

QTreeWidget *PMModel::doShowDependencies(bool show)
{
    auto *view = new QTreeWidget;
    view->setWindowTitle(QStringLiteral("Dependencies for ") + getName());
    view->setRootIsDecorated(true);
    view->setColumnCount(4);
    view->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Class"), QStringLiteral("Pointer"), QStringLiteral("Object ID")});
    auto *root = new QTreeWidgetItem(
        view, QStringList{getName(), QLatin1String(metaObject()->className()), pmelement::identityText(this), QString()});
    root->setIcon(0, QIcon(getIcon()));
    // The open item of each depth: an object's item goes under the item of
    // the depth above it.
    QList<QTreeWidgetItem *> open{root};
    PMDependWalk(this).walkTree([&open](int depth, MVCModel *object, bool) {
        open.resize(depth + 1);
        QTreeWidgetItem *item = pmelement::dependencyItem(open.at(depth), object, object->getIcon());
        open.append(item);
    });
    view->setColumnCount(4);
    for (int column = 0; column < 4; ++column)
        view->resizeColumnToContents(column);
    if (show) {
        // The window is the user's until it is closed, then it is freed.
        view->setAttribute(Qt::WA_DeleteOnClose);
        view->show();
    }
    return view;
}

MVCModelList PMModel::getCreateOrder(MVCModelList objects) { return PMDependWalk(this).createOrder(objects); }
