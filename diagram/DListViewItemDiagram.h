#pragma once
// DListViewItemDiagram: the browser item of a diagram document; its shapes
// are listed under it.

#include "MVCControllerListView.h"

class DListViewItemDiagram : public MVCControllerListViewItem
{
    Q_OBJECT

public:
    DListViewItemDiagram(MVCModel *model, MVCControllerListViewItem *parent);
    DListViewItemDiagram(MVCModel *model, MVCControllerListView *view);
    ~DListViewItemDiagram() override;
};
