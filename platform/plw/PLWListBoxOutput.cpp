/*
 * Shows messages as a two-column tree. Each top-level item is one message, with its time in the
 * first column and its first line in the second; any further lines become child items. The full
 * text, category and object path sit in custom data roles on column 0 of the top-level item, and
 * the getters read them by row. Activation and the context menu act on the top-level item even
 * when a detail line is clicked, and the go-to signals fire only for messages with a path. A
 * waiting-message counter rises with each append, drops to zero on clear, and signals each change.
 */
#include "PLWListBoxOutput.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The roles start above Qt::UserRole to stay clear of the tree's own roles.
enum Roles { RoleCategory = Qt::UserRole + 1, RolePath, RoleText };

QIcon categoryIcon(const QString &category)
{
    QStyle *style = QApplication::style();
    // The category is matched after trimming and upper-casing, so "warning " and "Warning" both
    // get the warning icon. Any other category, the empty one included, gets the information icon.
    const QString c = category.trimmed().toUpper();
    if (c == QLatin1String("ERROR"))
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    if (c == QLatin1String("WARNING"))
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    return style->standardIcon(QStyle::SP_MessageBoxInformation);
}

} // namespace

PLWListBoxOutput::PLWListBoxOutput(QWidget *parent) : QWidget(parent), m_tree(new QTreeWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    m_tree->setColumnCount(2);
    m_tree->setHeaderHidden(true);
    // The root decoration shows expand arrows on messages that have detail lines.
    m_tree->setRootIsDecorated(true);
    m_tree->setUniformRowHeights(true);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QTreeWidget::itemActivated, this, &PLWListBoxOutput::slotItemActivated);
    connect(m_tree, &QWidget::customContextMenuRequested, this, &PLWListBoxOutput::slotContextMenu);
}

PLWListBoxOutput::~PLWListBoxOutput() = default;

void PLWListBoxOutput::setWaitingMessages(int count)
{
    // A negative count becomes zero. signalWaitingMessages is emitted, carrying this widget, only
    // when the value actually changes.
    count = qMax(0, count);
    if (count == m_waiting)
        return;
    m_waiting = count;
    emit signalWaitingMessages(this);
}

int PLWListBoxOutput::getWaitingMessages() const
{
    return m_waiting;
}

int PLWListBoxOutput::getCount() const
{
    return m_tree->topLevelItemCount();
}

QTreeWidgetItem *PLWListBoxOutput::topItem(int row) const
{
    // Every row getter goes through this bounds check, so a row such as -1 yields null and empty
    // values.
    return row >= 0 && row < m_tree->topLevelItemCount() ? m_tree->topLevelItem(row) : nullptr;
}

QString PLWListBoxOutput::getText(int row) const
{
    QTreeWidgetItem *item = topItem(row);
    return item ? item->data(0, RoleText).toString() : QString();
}

QString PLWListBoxOutput::getCategory(int row) const
{
    QTreeWidgetItem *item = topItem(row);
    return item ? item->data(0, RoleCategory).toString() : QString();
}

PLWObjectPathList PLWListBoxOutput::getPath(int row) const
{
    QTreeWidgetItem *item = topItem(row);
    return item ? item->data(0, RolePath).value<PLWObjectPathList>() : PLWObjectPathList();
}

void PLWListBoxOutput::slotAppend(const QString &category, const QString &text)
{
    append(PLWObjectPathList(), categoryIcon(category), category, text);
}

void PLWListBoxOutput::slotAppend(PLWObjectPathList path, const QString &category,
                                  const QString &text)
{
    append(path, categoryIcon(category), category, text);
}

// A message given a pixmap has no category, so its tooltip is the bare text.
void PLWListBoxOutput::slotAppend(PLWObjectPathList path, const QPixmap &pixmap,
                                  const QString &text)
{
    append(path, QIcon(pixmap), QString(), text);
}

void PLWListBoxOutput::append(const PLWObjectPathList &path, const QIcon &icon,
                              const QString &category, const QString &text)
{
    // Texts are shown as plain text; the first line heads the entry, further
    // lines are its details.
    const QStringList lines = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                  .split(QLatin1Char('\n'));
    auto *item = new QTreeWidgetItem();
    item->setText(0, QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    item->setIcon(0, icon);
    item->setText(1, lines.value(0));
    item->setToolTip(1, category.isEmpty() ? text : category + QLatin1String(": ") + text);
    item->setData(0, RoleCategory, category);
    item->setData(0, RoleText, text);
    item->setData(0, RolePath, QVariant::fromValue(path));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        auto *detail = new QTreeWidgetItem(item);
        detail->setText(1, lines.at(i));
    }
    m_tree->addTopLevelItem(item);
    // After slotExpand, a new message opens its details too, matching the rest of the tree.
    if (m_expanded)
        item->setExpanded(true);
    // One scroll to the end per burst of lines: scrolling lays out every
    // line, so scrolling after each one made a long burst quadratic.
    if (!m_scrollPending) {
        m_scrollPending = true;
        // The zero-delay timer fires once control returns to the event loop, after the burst. The
        // flag is cleared first, so a message appended later schedules a new scroll.
        QTimer::singleShot(0, this, [this] {
            m_scrollPending = false;
            m_tree->scrollToBottom();
        });
    }
    // Each message counts once, however many detail lines it has.
    setWaitingMessages(m_waiting + 1);
}

void PLWListBoxOutput::slotClear()
{
    // clear deletes every item along with its detail children. The counter then drops to zero,
    // which signals only if it was not zero already.
    m_tree->clear();
    setWaitingMessages(0);
}

void PLWListBoxOutput::slotExpand()
{
    // The flag makes later messages open as well.
    m_expanded = true;
    m_tree->expandAll();
}

void PLWListBoxOutput::slotCollapse()
{
    m_expanded = false;
    m_tree->collapseAll();
}

void PLWListBoxOutput::slotGoTo(int row)
{
    const PLWObjectPathList path = getPath(row);
    // A message without a path emits nothing.
    if (!path.isEmpty())
        emit signalGoTo(path);
}

void PLWListBoxOutput::slotGoToView(int row)
{
    const PLWObjectPathList path = getPath(row);
    if (!path.isEmpty())
        emit signalGoToView(path);
}

void PLWListBoxOutput::slotItemActivated(QTreeWidgetItem *item)
{
    // A detail line stands for its message: climb to the top-level item before looking up its row.
    while (item && item->parent())
        item = item->parent();
    if (item)
        slotGoTo(m_tree->indexOfTopLevelItem(item));
}

void PLWListBoxOutput::slotContextMenu(const QPoint &pos)
{
    QTreeWidgetItem *item = m_tree->itemAt(pos);
    while (item && item->parent())
        item = item->parent();
    // A click on empty space gives row -1. The getters return empty values for it, so Go to, Go to
    // view and Copy are disabled.
    const int row = item ? m_tree->indexOfTopLevelItem(item) : -1;
    const bool hasPath = !getPath(row).isEmpty();

    QMenu menu(this);
    QAction *goTo = menu.addAction(tr("Go to"));
    QAction *goToView = menu.addAction(tr("Go to view"));
    QAction *copy = menu.addAction(tr("Copy"));
    menu.addSeparator();
    QAction *clear = menu.addAction(tr("Clear"));
    goTo->setEnabled(hasPath);
    goToView->setEnabled(hasPath);
    copy->setEnabled(row >= 0);
    clear->setEnabled(getCount() > 0);

    // exec blocks until the menu closes and returns the chosen action, or null when the menu is
    // dismissed, which matches no branch. Copy puts the full message text on the clipboard, detail
    // lines included.
    QAction *chosen = menu.exec(m_tree->viewport()->mapToGlobal(pos));
    if (chosen == goTo)
        slotGoTo(row);
    else if (chosen == goToView)
        slotGoToView(row);
    else if (chosen == copy)
        QApplication::clipboard()->setText(getText(row));
    else if (chosen == clear)
        slotClear();
}
