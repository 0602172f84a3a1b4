#pragma once
// MVCObjectSelect: a pick list over objects (icon, name, class) in which the
// user chooses any number of them; getSelected answers the chosen ones in
// the list's order. Objects deleted while the page is open drop out.

#include "PLWPropWidget.h"

#include <QList>
#include <QPointer>

#include <list>

class MVCModel;
class QTreeWidget;

class MVCObjectSelect : public PLWPropWidget
{
    Q_OBJECT

public:
    MVCObjectSelect(const std::list<MVCModel *> &objects, QWidget *parent);
    ~MVCObjectSelect() override;

    // The chosen objects, in the list's order.
    std::list<MVCModel *> getSelected() const;
    QTreeWidget *getList() const { return list; }

private:
    QTreeWidget *list = nullptr;
    QList<QPointer<MVCModel>> objects;
};
