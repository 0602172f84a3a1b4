#include "PLWListViewODBC.h"

#include "SqlExt.h"

PLWListViewODBC::PLWListViewODBC(QWidget *parent)
    : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setHeaderLabels({tr("Data Source"), tr("Driver")});
    slotRefresh();
}

void PLWListViewODBC::slotRefresh()
{
    clear();
    QList<sqlext::QSqlDataSource> sources;
    if (!sqlext::QSqlEnvironment::instance()->getDataSources(sources))
        return;
    for (const auto &s : sources)
        addTopLevelItem(new QTreeWidgetItem(QStringList{s.name, s.description}));
}
