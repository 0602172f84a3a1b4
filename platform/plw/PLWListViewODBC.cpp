/*
 * Lists the driver manager's data sources as name and description rows; the constructor runs the
 * first refresh, and each refresh rebuilds the list from scratch.
 */
#include "PLWListViewODBC.h"

#include "SqlExt.h"

PLWListViewODBC::PLWListViewODBC(QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("PLWListViewODBC"));
    setRootIsDecorated(false);
    setHeaderLabels({tr("Data Source"), tr("Driver")});
    slotRefresh();
}

void PLWListViewODBC::slotRefresh()
{
    clear();
    QList<sqlext::QSqlDataSource> sources;
    // A failed query leaves the view empty, since it was cleared first.
    if (!sqlext::QSqlEnvironment::instance()->getDataSources(sources, true, true))
        return;
    for (const sqlext::QSqlDataSource &source : sources)
        addTopLevelItem(new QTreeWidgetItem(QStringList{source.name, source.description}));
    resizeColumnToContents(0);
}
