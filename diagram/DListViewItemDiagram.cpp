/*
 * Constructs the diagram's browser item under a parent item or at the top of a view; the base does
 * the rest.
 */
#include "DListViewItemDiagram.h"

DListViewItemDiagram::DListViewItemDiagram(MVCModel *model, MVCControllerListViewItem *parent)
    : MVCControllerListViewItem(model, parent)
{
}

DListViewItemDiagram::DListViewItemDiagram(MVCModel *model, MVCControllerListView *view)
    : MVCControllerListViewItem(model, view)
{
}

DListViewItemDiagram::~DListViewItemDiagram() = default;
