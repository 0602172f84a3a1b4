/*
 * Extends QTabWidget with its own tab bar and turns the index-based tab signals into signals that
 * carry the page widget: the current page changed, a close request and a right-button release.
 * Pages are addressed by widget pointer; a null page or one not in the widget gives null, an empty
 * title or an empty icon. The Private struct holds the bar.
 */
#include "TabWidget.h"

#include <QMouseEvent>

namespace qzwidgets {

TabBar::TabBar(QWidget *parent)
    : QTabBar(parent)
{
    // Close buttons are on by default; each close request is passed on as closeTab.
    setTabsClosable(true);
    connect(this, &QTabBar::tabCloseRequested, this, &TabBar::closeTab);
}

void TabBar::setClosable(bool closable)
{
    m_closable = closable ? 1 : 0;
    setTabsClosable(closable);
}

void TabBar::mouseReleaseEvent(QMouseEvent *event)
{
    // Reports the current tab's index with the global pointer position; the base handler still
    // runs afterwards.
    if (event->button() == Qt::RightButton)
        emit tabRightButtonPressed(currentIndex(), event->globalPosition().toPoint());
    QTabBar::mouseReleaseEvent(event);
}

struct TabWidget::Private {
    TabBar *bar = nullptr;
};

TabWidget::TabWidget(QWidget *parent)
    : QTabWidget(parent)
    , d(std::make_unique<Private>())
{
    d->bar = new TabBar(this);
    connect(d->bar, &TabBar::closeTab, this, &TabWidget::tabClose);
    connect(d->bar, &TabBar::tabRightButtonPressed, this, &TabWidget::tabRightButtonPressed);
    setTabPosition(QTabWidget::North);
    setTabBar(d->bar);
    // After setTabBar: QTabWidget wires the bar's index changes to its own
    // currentChanged(int), which we translate.
    connect(this, qOverload<int>(&QTabWidget::currentChanged), this, &TabWidget::currentTabChanged);
}

// Defined here, where Private is complete, as the unique_ptr needs that to delete it.
TabWidget::~TabWidget() = default;

void TabWidget::setPagesClosable(bool closable)
{
    d->bar->setClosable(closable);
}

QWidget *TabWidget::activePage() const
{
    return currentWidget();
}

QWidget *TabWidget::firstPage() const
{
    return widget(0);
}

QWidget *TabWidget::nextPage(QWidget *page) const
{
    const int i = page ? indexOf(page) : -1;
    // With three pages, the page at index 2 gives widget(3), which is null, and the end is
    // reached.
    return i < 0 ? nullptr : widget(i + 1);
}

QString TabWidget::pageTitle(QWidget *page) const
{
    const int i = page ? indexOf(page) : -1;
    return i < 0 ? QString() : tabText(i);
}

QIcon TabWidget::pageIcon(QWidget *page) const
{
    const int i = page ? indexOf(page) : -1;
    return i < 0 ? QIcon() : tabIcon(i);
}

void TabWidget::activatePage(QWidget *page)
{
    if (page && indexOf(page) >= 0)
        setCurrentWidget(page);
}

void TabWidget::currentTabChanged(int index)
{
    // Index -1 comes when the last tab is removed; then no page signal is sent.
    if (index != -1)
        emit currentChanged(widget(index));
}

void TabWidget::tabClose(int index)
{
    // The page is only reported; removing it is left to the receivers.
    emit closePage(widget(index));
}

void TabWidget::tabRightButtonPressed(int index, const QPoint &globalPos)
{
    emit rightButtonPressed(widget(index), globalPos);
}

} // namespace qzwidgets
