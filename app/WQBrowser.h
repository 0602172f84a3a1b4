#ifndef WQBROWSER_H
#define WQBROWSER_H

#include <QTabWidget>

class MVCControllerListView;
class PLWListViewODBC;

// Contents of the "Browser" dock: the workspace tree and the data sources.
class WQBrowser : public QTabWidget
{
    Q_OBJECT
public:
    explicit WQBrowser(QWidget *parent);

    QSize sizeHint() const override;

    MVCControllerListView *workspaceTree = nullptr;
    PLWListViewODBC *dataSources = nullptr;
};

#endif
