/*
 * Builds the browser dock's two bottom tabs: a two-column workspace tree (name and comment) and
 * the ODBC data-source list.
 */
#include "WQBrowser.h"

#include "MVCControllerListView.h"
#include "PLWListViewODBC.h"
#include "PLWPropEditor.h"

WQBrowser::WQBrowser(QWidget *parent)
    : QTabWidget(parent)
{
    setTabPosition(QTabWidget::South);
    setTabShape(QTabWidget::Triangular);

    workspaceTree = new MVCControllerListView(this, nullptr, {});
    workspaceTree->setRootIsDecorated(true);
    workspaceTree->setColumnCount(2);
    workspaceTree->setHeaderLabels({tr("Name"), tr("Comment")});
    workspaceTree->setAllColumnsShowFocus(true);

    dataSources = new PLWListViewODBC(this);

    addTab(workspaceTree, QIcon(":/CabinetOpen16x16.png"), tr("Workspace"));
    addTab(dataSources, QIcon(":/ODBC16x16.png"), tr("ODBC"));
}

// A fixed preferred size of 300 by 400 pixels; the dock's layout may still resize the widget.
QSize WQBrowser::sizeHint() const
{
    return {300, 400};
}
