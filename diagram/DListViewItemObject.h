#pragma once
// DListViewItemObject: the browser item of one shape, under its diagram's
// item. A click brings the shape into view in the open editor, a double
// click opens its properties.

#include "MVCControllerListView.h"

class DListViewItemObject : public MVCControllerListViewItem
{
    Q_OBJECT

public:
    DListViewItemObject(MVCModel *model, MVCControllerListViewItem *parent);
    ~DListViewItemObject() override;

    virtual MVCModel *getObject();

public slots:
    void doHandleSingleClicked() override;
    void doHandleDoubleClicked() override;
};
