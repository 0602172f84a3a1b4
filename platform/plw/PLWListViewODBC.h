#pragma once
// The data sources of the driver manager, one per row: name and the
// driver's description.

#include <QTreeWidget>

class PLWListViewODBC : public QTreeWidget
{
    Q_OBJECT
public:
    explicit PLWListViewODBC(QWidget *parent = nullptr);

public slots:
    // Lists the user and system data sources again.
    void slotRefresh();
};
