#pragma once

#include <QTreeWidget>

// The data sources of the driver manager, one per row.
class PLWListViewODBC : public QTreeWidget
{
    Q_OBJECT
public:
    explicit PLWListViewODBC(QWidget *parent = nullptr);
public slots:
    void slotRefresh();
};
