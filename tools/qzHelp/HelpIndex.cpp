/*
 * Builds the Index tab. readIndexFile turns index files into keyword records held by the main
 * window. rebuildList sorts them, groups records with equal keys and fills the list, keeping
 * lowered in step with its rows for prefix search. Typing moves the current row to the first
 * matching entry, and Enter or a double click opens an entry's page; when its group spans several
 * pages or titles, HelpIndexFound asks which one.
 */
#include "HelpIndex.h"
#include "BoundedRead.h"
#include "HelpBrowser.h"
#include "HelpMainWindow.h"
#include "HelpPaths.h"

#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTextStream>
#include <QVBoxLayout>

#include <algorithm>

HelpIndexListBox::HelpIndexListBox(QWidget *parent) : QListWidget(parent)
{
    // Tracking delivers moves without a pressed button, which the hover status text needs; uniform
    // sizes spare the list from measuring each row.
    setMouseTracking(true);
    setUniformItemSizes(true);
}

void HelpIndexListBox::mouseMoveEvent(QMouseEvent *event)
{
    QListWidget::mouseMoveEvent(event);
    auto *entry = static_cast<HelpIndexListBoxItem *>(itemAt(event->position().toPoint()));
    if (entry && entry->indexItem && HelpMainWindow::instance())
        HelpMainWindow::instance()->statusMessage(entry->indexItem->page);
}

void HelpIndexListBox::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter are handled here and emitted with the current item, which may be null,
    // instead of reaching the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit returnPressed(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

HelpIndex::HelpIndex(QWidget *parent)
    : QWidget(parent), lookFor(new QLineEdit(this)), list(new HelpIndexListBox(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    auto *label = new QLabel(QStringLiteral("Look For:"), this);
    label->setBuddy(lookFor);
    column->addWidget(label);
    column->addWidget(lookFor);
    column->addWidget(list);

    // Clicking an entry copies its text into the field. The textChanged that follows leaves the
    // clicked row current, since its text matches itself.
    connect(lookFor, &QLineEdit::textChanged, this, &HelpIndex::lookForTextChanged);
    connect(lookFor, &QLineEdit::returnPressed, this, &HelpIndex::lookForEnterPressed);
    connect(list, &QListWidget::itemClicked, this, &HelpIndex::indexClicked);
    connect(list, &HelpIndexListBox::returnPressed, this, &HelpIndex::indexEnterPressed);
    connect(list, &QListWidget::itemDoubleClicked, this, &HelpIndex::indexEnterPressed);
}

void HelpIndex::readIndexFile(const QString &file, const HelpTitle &title, HelpContentsItem *owner)
{
    HelpMainWindow *window = HelpMainWindow::instance();
    QFile f;
    // Records are made by the main window, so without one nothing is read.
    if (!window || !BoundedRead::open(&f, file, nullptr, HelpBrowser::maxResourceSize, QIODevice::Text))
        return;
    const QString folder = folderOf(file);
    QTextStream in(&f);
    HelpIndexItem *lastMain = nullptr;
    QString line;
    while (in.readLineInto(&line)) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        // A line starting with a blank or tab is a sub-entry of the last unindented line. One that
        // comes before any such line has no parent and is listed as a main entry.
        const bool sub = line.at(0) == QLatin1Char(' ') || line.at(0) == QLatin1Char('\t');
        const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
        HelpIndexItem *item = window->newIndexItem();
        // Without '=' the whole line is the keyword and the page is the folder alone; 'Open =
        // file.html' gives keyword 'Open' and the folder joined with 'file.html'.
        item->keyword = eq < 0 ? trimmed : trimmed.left(eq).trimmed();
        item->page = folder + (eq < 0 ? QString() : trimmed.mid(eq + 1).trimmed());
        item->title = title;
        item->owner = owner;
        if (sub)
            item->parent = lastMain;
        else
            lastMain = item;
    }
}

namespace {

// Records that share one list entry have equal keys.
QString groupKey(const HelpIndexItem *item)
{
    // Keywords are case-folded, so 'Open' and 'open' share a key. A sub-entry's key adds its
    // parent's keyword and title, so sub-entries under different parents stay apart, and the NUL
    // separators stop 'ab' followed by 'c' from matching 'a' followed by 'bc'.
    QString key = item->keyword.toCaseFolded();
    key += QChar(0);
    if (item->parent) {
        key += QLatin1Char('p');
        key += item->parent->keyword.toCaseFolded();
        key += QChar(0);
        key += titleText(item->parent->title).toCaseFolded();
    }
    return key;
}

} // namespace

void HelpIndex::rebuildList()
{
    HelpMainWindow *window = HelpMainWindow::instance();
    list->clear();
    lowered.clear();
    if (!window)
        return;
    QList<HelpIndexItem *> sorted = window->indexRecords();
    for (HelpIndexItem *item : sorted) {
        // Group numbers and entry pointers from the last build are reset, because clear has
        // deleted the old entries.
        item->group = -1;
        item->listEntry = nullptr;
    }
    // The sort is stable and case-sensitive: records with the same keyword keep their load order,
    // and 'Open' sorts before 'apple' because upper-case code units come first.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const HelpIndexItem *a, const HelpIndexItem *b) { return a->keyword < b->keyword; });

    // Grouping: the first record of each key in sorted order stays in the
    // walk; the others join its group.
    QHash<QString, qsizetype> leaderOf;
    leaderOf.reserve(sorted.size());
    QList<qsizetype> leader(sorted.size());
    QList<QList<HelpIndexItem *>> members(sorted.size());
    // A key's leader is its first record in sorted order. Because case folding differs from the
    // sort, its members need not be adjacent.
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        const QString key = groupKey(sorted[i]);
        const auto it = leaderOf.constFind(key);
        if (it == leaderOf.constEnd()) {
            leaderOf.insert(key, i);
            leader[i] = i;
        } else {
            leader[i] = it.value();
            members[it.value()].append(sorted[i]);
        }
    }
    qint32 group = 0;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        // Only keys held by two or more records get a group number, counted from 0 in sorted
        // order; a record alone keeps -1. E.g. 'Open' in one manual and 'open' in another share
        // group 0, while a lone 'Save' stays at -1.
        if (leader[i] != i || members[i].isEmpty())
            continue;
        sorted[i]->group = group;
        for (HelpIndexItem *member : members[i])
            member->group = group;
        ++group;
    }

    // Main entries in sorted order; each sub-entry directly below its
    // parent's entry, so the sub-entries of one entry come out reversed.
    QList<HelpIndexListBoxItem *> mains;
    QHash<const QListWidgetItem *, qsizetype> rowOfMain;
    QList<QList<HelpIndexListBoxItem *>> below;
    QList<HelpIndexListBoxItem *> atTop;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        HelpIndexItem *item = sorted[i];
        if (leader[i] != i || item->parent)
            continue;
        // Each key gets one entry: the leader creates it and each member points to it, so the
        // entry carries the leader's record.
        auto *entry = new HelpIndexListBoxItem(item->keyword, item);
        item->listEntry = entry;
        for (HelpIndexItem *member : members[i])
            member->listEntry = entry;
        // Lets a sub-entry find its parent's position in mains from the parent's list entry.
        rowOfMain.insert(entry, mains.size());
        mains.append(entry);
    }
    below.resize(mains.size());
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        HelpIndexItem *item = sorted[i];
        if (leader[i] != i || !item->parent)
            continue;
        // Sub-entries are indented by four blanks in their text; lowered trims these off.
        auto *entry = new HelpIndexListBoxItem(QStringLiteral("    ") + item->keyword, item);
        item->listEntry = entry;
        for (HelpIndexItem *member : members[i])
            member->listEntry = entry;
        // The parent's entry is reached through its record, so a sub-entry under a grouped parent
        // lands below the group's one entry. A sub-entry whose parent has no entry in mains is
        // listed at the top.
        const QListWidgetItem *parentEntry = item->parent->listEntry;
        auto row = parentEntry ? rowOfMain.constFind(parentEntry) : rowOfMain.constEnd();
        if (row == rowOfMain.constEnd())
            atTop.append(entry);
        else
            below[row.value()].append(entry);
    }

    // Updates are off while adding, so the list is not repainted for each row.
    list->setUpdatesEnabled(false);
    auto add = [this](HelpIndexListBoxItem *entry) {
        list->addItem(entry);
        // lowered holds each row's trimmed, lower-cased text at the same index as the row.
        lowered.append(entry->text().trimmed().toLower());
    };
    // E.g. main 'File' with sub-entries 'close', 'open', 'save' in sorted order gives the rows
    // File, save, open, close.
    std::for_each(atTop.rbegin(), atTop.rend(), add);
    for (qsizetype m = 0; m < mains.size(); ++m) {
        add(mains[m]);
        std::for_each(below[m].rbegin(), below[m].rend(), add);
    }
    list->setUpdatesEnabled(true);
}

void HelpIndex::removeItemsOf(HelpContentsItem *owner)
{
    HelpMainWindow *window = HelpMainWindow::instance();
    if (window) {
        // The list is emptied before the records go, since its entries point to them.
        list->clear();
        lowered.clear();
        QList<HelpIndexItem *> &records = window->indexRecords();
        QList<HelpIndexItem *> kept;
        kept.reserve(records.size());
        for (HelpIndexItem *item : records) {
            if (item->owner == owner)
                delete item;
            else
                kept.append(item);
        }
        records.swap(kept);
    }
    // Also runs without a main window, and then just leaves the list empty.
    rebuildList();
}

QList<HelpIndexItem *> HelpIndex::collectTopics(qint32 group) const
{
    QList<HelpIndexItem *> topics;
    HelpMainWindow *window = HelpMainWindow::instance();
    if (!window)
        return topics;
    // One topic per page and title (titles compared without case).
    QSet<std::pair<QString, QString>> seen;
    // Records come in the window's order, not sorted order, so the first record for each page and
    // title is the one kept.
    for (HelpIndexItem *item : window->indexRecords()) {
        if (item->group != group)
            continue;
        // Pages compare exactly: two records for one page titled 'Guide' and 'GUIDE' give one
        // topic, while two pages give two.
        if (!seen.contains({item->page, titleText(item->title).toCaseFolded()})) {
            seen.insert({item->page, titleText(item->title).toCaseFolded()});
            topics.append(item);
        }
    }
    return topics;
}

void HelpIndex::lookForTextChanged(const QString &text)
{
    // A current row that still matches stays, so typing more of the same word does not jump back
    // to an earlier entry.
    const QString needle = text.toLower();
    const int current = list->currentRow();
    if (current >= 0 && current < lowered.size() && lowered.at(current).startsWith(needle))
        return;
    // Otherwise the first matching row from the top becomes current and is scrolled to the top;
    // with no match the list is left as it is. Empty text matches every row.
    for (qsizetype row = 0; row < lowered.size(); ++row) {
        if (lowered.at(row).startsWith(needle)) {
            list->setCurrentRow(int(row));
            list->scrollToItem(list->item(int(row)), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

void HelpIndex::lookForEnterPressed()
{
    if (list->currentItem())
        indexEnterPressed(list->currentItem());
}

void HelpIndex::indexClicked(QListWidgetItem *entry)
{
    if (entry)
        lookFor->setText(entry->text().trimmed());
}

void HelpIndex::indexEnterPressed(QListWidgetItem *entry)
{
    HelpMainWindow *window = HelpMainWindow::instance();
    if (!entry || !window)
        return;
    HelpIndexItem *record = static_cast<HelpIndexListBoxItem *>(entry)->indexItem;
    // A record in no group, or in a group that yields one topic, opens directly, and the record
    // opened is the entry's own.
    const QList<HelpIndexItem *> topics = record->group < 0 ? QList<HelpIndexItem *>() : collectTopics(record->group);
    if (record->group < 0 || topics.size() == 1) {
        window->showIndexItem(record);
        return;
    }
    // With several topics, the user picks one and Show opens it; Cancel opens nothing.
    HelpIndexFound found(window, topics);
    if (found.exec() == QDialog::Accepted)
        window->showIndexItem(found.selectedItem());
}

// Without a main window the dialog lists nothing.
HelpIndexFound::HelpIndexFound(QWidget *parent, qint32 group)
    : HelpIndexFound(parent, HelpMainWindow::instance() ? HelpMainWindow::instance()->helpIndex()->collectTopics(group)
                                                        : QList<HelpIndexItem *>())
{
}

HelpIndexFound::HelpIndexFound(QWidget *parent, const QList<HelpIndexItem *> &topics)
    : QDialog(parent), listView(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("Found topics"));
    if (parent)
        setWindowIcon(parent->windowIcon());
    auto *column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Select topic and press the 'Show' button"), this));
    listView->setColumnCount(2);
    listView->setHeaderLabels({QStringLiteral("Topic"), QStringLiteral("Location")});
    listView->header()->resizeSection(0, 200);
    listView->header()->resizeSection(1, 200);
    listView->setAllColumnsShowFocus(true);
    listView->setRootIsDecorated(false);
    column->addWidget(listView);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *show = new QPushButton(QStringLiteral("Show"), this);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    show->setDefault(true);
    buttons->addWidget(show);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    connect(show, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(listView, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(listView, &QTreeWidget::itemActivated, this, &QDialog::accept);

    QList<QTreeWidgetItem *> rows;
    rows.reserve(topics.size());
    for (HelpIndexItem *item : topics) {
        auto *row = new HelpIndexFoundListViewItem(item);
        row->setText(0, item->keyword);
        row->setText(1, titleText(item->title));
        rows.append(row);
    }
    listView->addTopLevelItems(rows);
    // The rows start sorted by topic, and the header then lets the user re-sort them.
    listView->sortByColumn(0, Qt::AscendingOrder);
    listView->setSortingEnabled(true);
    // Each column as wide as its widest text, at least the starting width.
    for (int c = 0; c < 2; ++c) {
        listView->resizeColumnToContents(c);
        if (listView->header()->sectionSize(c) < 200)
            listView->header()->resizeSection(c, 200);
    }
    // The list asks for both columns, its frame on each side and a vertical scroll bar, capped at
    // nine tenths of the screen's free width. E.g. columns 250 and 200, frame 1 and a 15-pixel bar
    // give 467, and a 1000-pixel screen allows up to 900.
    const int wanted = listView->header()->length() + 2 * listView->frameWidth()
                       + listView->verticalScrollBar()->sizeHint().width();
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Without a screen, nothing caps the width.
    const int room = screen ? screen->availableGeometry().width() * 9 / 10 : wanted;
    listView->setMinimumWidth(std::min(wanted, room));
    // The first row is made current so Show works without a click.
    if (listView->topLevelItemCount() > 0)
        listView->setCurrentItem(listView->topLevelItem(0));
}

HelpIndexItem *HelpIndexFound::selectedItem() const
{
    // Null when no row is current, as in an empty list.
    auto *row = static_cast<HelpIndexFoundListViewItem *>(listView->currentItem());
    return row ? row->indexItem : nullptr;
}
