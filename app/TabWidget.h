#ifndef QZWIDGETS_TABWIDGET_H
#define QZWIDGETS_TABWIDGET_H

#include <QIcon>
#include <QPoint>
#include <QTabBar>
#include <QTabWidget>

#include <memory>

namespace qzwidgets {

// Tab bar with switchable close buttons that also reports right-button
// releases (with the current tab's index).
class TabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit TabBar(QWidget *parent = nullptr);

    void setClosable(bool closable);
    bool isClosable() const { return m_closable != 0; }

signals:
    void closeTab(int index);
    void tabRightButtonPressed(int index, const QPoint &globalPos);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_closable = 1;
};

// Tab widget whose signals speak of page widgets instead of indexes.
class TabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit TabWidget(QWidget *parent = nullptr);
    ~TabWidget() override;

    void setPagesClosable(bool closable);
    QWidget *activePage() const;
    QWidget *firstPage() const;
    QWidget *nextPage(QWidget *page) const;
    QString pageTitle(QWidget *page) const;
    QIcon pageIcon(QWidget *page) const;
    void activatePage(QWidget *page);

signals:
    void currentChanged(QWidget *page);
    void closePage(QWidget *page);
    void rightButtonPressed(QWidget *page, const QPoint &globalPos);

public slots:
    void currentTabChanged(int index);
    void tabClose(int index);
    void tabRightButtonPressed(int index, const QPoint &globalPos);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace qzwidgets

#endif
