#pragma once
// MVCPropModelViewList: the "Used By" page: a list of objects (icon, name,
// class), display only. Objects deleted while the page is open drop out.

#include "PLWPropWidget.h"

#include <list>

class MVCModel;
class QTreeWidget;

class MVCPropModelViewList : public PLWPropWidget
{
    Q_OBJECT

public:
    MVCPropModelViewList(const std::list<MVCModel *> &objects, QWidget *parent);
    MVCPropModelViewList(MVCModel *object, QWidget *parent);
    ~MVCPropModelViewList() override;

    QTreeWidget *getList() const { return list; }

private:
    void fill(const std::list<MVCModel *> &objects);

    QTreeWidget *list = nullptr;
};
