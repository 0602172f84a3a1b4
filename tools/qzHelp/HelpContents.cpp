/*
 * Builds the Contents tree from indented text files. load reads a file line by line and turns each
 * entry into a tree item paired with a contents record. It recurses into entries whose target ends
 * in .cnt, and uses the loading stack to refuse loops and chains deeper than MaxNesting. Each
 * record points to its item and each item to its record; selectRecord, recordForFile and
 * removeContents use these links to move between the two. Clicking or selecting an item hands its
 * record to the main window to show, and hovering puts its page in the status bar.
 */
#include "HelpContents.h"
#include "BoundedRead.h"
#include "HelpBrowser.h"
#include "HelpMainWindow.h"
#include "HelpPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTextStream>

HelpContentsListView::HelpContentsListView(QWidget *parent) : QTreeWidget(parent)
{
    // Without tracking, mouseMoveEvent only arrives while a button is held, so hovering would not
    // update the status bar.
    setMouseTracking(true);
}

void HelpContentsListView::mouseMoveEvent(QMouseEvent *event)
{
    QTreeWidget::mouseMoveEvent(event);
    // The cast relies on every item in this tree being a HelpContentsListViewItem, the only type
    // load inserts.
    auto *item = static_cast<HelpContentsListViewItem *>(itemAt(event->position().toPoint()));
    if (item && item->contentsItem && HelpMainWindow::instance())
        HelpMainWindow::instance()->statusMessage(item->contentsItem->page);
}

HelpContents::HelpContents(QWidget *parent)
    : QWidget(parent),
      listView(new HelpContentsListView(this)),
      closedPixmap(QStringLiteral(":/bookClose16x16.png")),
      openPixmap(QStringLiteral(":/bookOpen16x16.png")),
      itemPixmap(QStringLiteral(":/bookItem16x16.png"))
{
    listView->setColumnCount(1);
    listView->setHeaderLabels({QString()});
    listView->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    listView->header()->setStretchLastSection(false);
    listView->setSelectionMode(QAbstractItemView::SingleSelection);
    listView->setRootIsDecorated(true);
    listView->setHeaderHidden(true);
    listView->setSortingEnabled(false);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(listView, 0, 0);

    // A click and a selection change both open the entry. The selection signal also covers
    // keyboard moves and selectItem, and the click covers clicking the item that is already
    // selected, which changes no selection.
    connect(listView, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item, int) { slotClicked(item); });
    connect(listView, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem *> selected = listView->selectedItems();
        if (!selected.isEmpty())
            slotClicked(selected.first());
    });
    // Expanded branches show an open book and collapsed ones a closed book; load gives an entry
    // the closed book when it gets its first child.
    connect(listView, &QTreeWidget::itemExpanded, this, &HelpContents::slotExpanded);
    connect(listView, &QTreeWidget::itemCollapsed, this, &HelpContents::slotCollapsed);
}

void HelpContents::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The column is never narrower than the visible area and grows past it when an entry is wider,
    // so a horizontal scroll bar appears; e.g. width 300 and frame 2 give 296 with contents 200,
    // and 350 with contents 350.
    listView->header()->resizeSection(
        0, qMax(width() - 2 * listView->frameWidth(), listView->contentsWidth()));
}

void HelpContents::reportError(const QString &file)
{
    QMessageBox::critical(this, QStringLiteral("Load contents error"),
                          QStringLiteral("'%1' not a contents file.").arg(file), QMessageBox::Ok);
}

// Splits an entry or directive line at its first '='.
static void splitAtEquals(const QString &text, QString *before, QString *after, bool *hasEquals)
{
    // Only the first '=' splits, so 'A=b=c' gives 'A' and 'b=c'. Without '=' the whole text is the
    // part before, untrimmed, and the part after is empty.
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    *hasEquals = eq >= 0;
    if (eq < 0) {
        *before = text;
        after->clear();
    } else {
        *before = text.left(eq).trimmed();
        *after = text.mid(eq + 1).trimmed();
    }
}

static int leadingBlanks(const QString &line)
{
    // Each space or tab counts as one level, so a tab and a blank indent alike.
    int n = 0;
    while (n < line.size() && (line.at(n) == QLatin1Char(' ') || line.at(n) == QLatin1Char('\t')))
        ++n;
    return n;
}

// Inserts item just after its sibling after, under after's parent or among the top-level items; a
// null after makes it the first top-level item. Returns item.
static QTreeWidgetItem *insertAfter(QTreeWidget *tree, QTreeWidgetItem *after, QTreeWidgetItem *item)
{
    QTreeWidgetItem *parent = after ? after->parent() : nullptr;
    if (parent) {
        if (parent->child(parent->childCount() - 1) == after)
            parent->addChild(item);
        else
            parent->insertChild(parent->indexOfChild(after) + 1, item);
    } else {
        const int count = tree->topLevelItemCount();
        if (after && count > 0 && tree->topLevelItem(count - 1) == after)
            tree->addTopLevelItem(item);
        else
            tree->insertTopLevelItem(after ? tree->indexOfTopLevelItem(after) + 1 : 0, item);
    }
    return item;
}

// Returns the record of the first page found, or null when there is none or the file is not read.
// A nested file's first page counts in place of the entry that names it. root becomes the owner of
// every record made, nested ones included. namingItem is the entry a nested file's entries hang
// under, and is null at top level.
HelpContentsItem *HelpContents::load(const QString &file, HelpContentsItem *root, const QString &base,
                                     HelpContentsListViewItem *namingItem)
{
    HelpMainWindow *window = HelpMainWindow::instance();
    QString name;
    QString baseFolder = base;
    // An absolute name keeps a given base for its entries and falls back to its own folder only
    // when base is empty. A relative name is joined to base, and its entries resolve against the
    // folder of the joined path, so a nested file's pages are relative to that file.
    if (isAbsoluteHelpName(file)) {
        name = file;
        if (baseFolder.isEmpty())
            baseFolder = folderOf(file);
    } else {
        name = withTrailingSlash(base) + file;
        baseFolder = folderOf(name);
    }

    QFile f;
    // A file BoundedRead::open refuses yields null with no message; a nested entry then stays an
    // item whose page is its .cnt name.
    if (!BoundedRead::open(&f, name, nullptr, HelpBrowser::maxResourceSize, QIODevice::Text))
        return nullptr;

    // A file that is already being read (it names itself, or a ring of
    // nested files) or a chain that is too deep is not followed.
    const QString canonical = QFileInfo(name).canonicalFilePath();
    // Every file on the stack counts, the outermost included: with MaxNesting 32, the 33rd file
    // down one chain is refused.
    if (loading.contains(canonical) || loading.size() >= MaxNesting) {
        reportError(name);
        return nullptr;
    }
    // The matching pop at the end also runs when a bad line stops the loop, so the stack stays
    // balanced.
    loading.append(canonical);

    QTextStream in(&f);
    // Contents files are decoded in the system's locale encoding.
    in.setEncoding(QStringConverter::System);

    HelpTitle title;
    QString indexFile;
    HelpContentsItem *firstPage = nullptr;
    // In a nested file, starting one level above its entries makes depth-0 lines children of
    // namingItem. At top level prev is null, so depth-0 lines become top-level items.
    int prevDepth = namingItem ? -1 : 0;
    QTreeWidgetItem *prev = namingItem;
    bool takenOver = false;
    // The naming entry can be taken over only when the nested file has a single unindented entry.
    const bool nestedIsContents = namingItem && isContentsFile(name);

    QString line;
    while (in.readLineInto(&line)) {
        const QString stripped = line.trimmed();
        if (stripped.isEmpty())
            continue;
        // Only the first usable :title and the first usable :index take effect; a directive
        // without '=' or with an empty value is skipped.
        if (stripped.startsWith(QLatin1String(":title")) || stripped.startsWith(QLatin1String(":index"))) {
            QString before, value;
            bool hasEquals;
            splitAtEquals(stripped, &before, &value, &hasEquals);
            if (!hasEquals || value.isEmpty())
                continue;
            if (stripped.startsWith(QLatin1String(":title"))) {
                if (!title)
                    title = std::make_shared<const QString>(value);
            } else if (indexFile.isEmpty()) {
                // The index is read as soon as its directive is met, with the title known at that
                // moment, so a :title placed after :index does not reach the index records.
                indexFile = isAbsoluteHelpName(value) ? value : baseFolder + value;
                if (window)
                    window->loadIndex(indexFile, title, root);
            }
            continue;
        }

        // Depth is measured on the raw line, before trimming.
        const int depth = leadingBlanks(line);
        QString entryTitle, target;
        bool hasEquals;
        splitAtEquals(stripped, &entryTitle, &target, &hasEquals);
        // The .cnt suffix is matched case-sensitively.
        const bool nested = target.endsWith(QLatin1String(".cnt"));

        HelpContentsListViewItem *item = nullptr;
        // At the same depth, the entry becomes a sibling after prev. With no prev yet, depth 0 or
        // 1 starts a top-level entry: after the current item when that item is top-level,
        // otherwise first in the tree.
        if (depth == prevDepth || (!prev && depth == prevDepth + 1)) {
            // A first entry indented by one blank has nothing to hang on and
            // becomes a top-level entry.
            item = new HelpContentsListViewItem;
            if (prev) {
                insertAfter(listView, prev, item);
            } else {
                QTreeWidgetItem *current = listView->currentItem();
                if (current && !current->parent())
                    insertAfter(listView, current, item);
                else
                    listView->insertTopLevelItem(0, item);
            }
        } else if (depth == prevDepth + 1) {
            // One level deeper than prev normally adds a new first child of prev and gives prev
            // the closed book. The exception is a nested file's single root whose title equals the
            // naming entry's text. That entry is reused instead of shown twice, and its old
            // record's listItem is cleared so selectRecord no longer maps the old record to it.
            if (namingItem && !takenOver && prev == namingItem && nestedIsContents
                && entryTitle == namingItem->text()) {
                item = namingItem;
                takenOver = true;
                if (namingItem->contentsItem)
                    namingItem->contentsItem->listItem = nullptr;
            } else {
                prev->setIcon(0, closedPixmap);
                item = new HelpContentsListViewItem;
                // Index 0 puts the child before any children prev already has; its later siblings
                // follow it through insertAfter.
                prev->insertChild(0, item);
            }
        } else if (depth < prevDepth) {
            // Going shallower climbs one parent per level given up and inserts after the item
            // reached; climbing stops at a top-level item. E.g. prev at depth 2 and a line at
            // depth 0 climb two parents, and the new entry follows prev's grandparent.
            QTreeWidgetItem *reached = prev;
            for (int steps = prevDepth - depth; steps > 0 && reached->parent(); --steps)
                reached = reached->parent();
            item = new HelpContentsListViewItem;
            insertAfter(listView, reached, item);
        } else {
            // Going two or more levels deeper, e.g. depth 2 right after depth 0, ends the file
            // here; the entries read so far stay in the tree.
            reportError(name);
            break;
        }

        HelpContentsItem *record = window ? window->newContentsItem() : new HelpContentsItem;
        record->listItem = item;
        // A nested target stays as written because the recursive load resolves it. Other targets
        // are joined to baseFolder, so a line without '=' gets baseFolder alone as its page.
        record->page = nested ? target : baseFolder + target;
        // Entries read before the :title line get the title known so far, which starts out null.
        record->title = title;
        record->owner = root;
        item->contentsItem = record;
        item->setText(entryTitle);
        // A reused entry keeps the icon it already has; new items start with the page icon.
        if (item->icon(0).isNull())
            item->setIcon(0, itemPixmap);
        prevDepth = depth;
        prev = item;

        if (nested) {
            // The entry becomes the nested load's namingItem, so the nested entries hang under it,
            // or its root replaces it as described above.
            HelpContentsItem *nestedFirst = load(target, root, baseFolder, item);
            if (!firstPage)
                firstPage = nestedFirst;
        } else if (!firstPage) {
            firstPage = record;
        }
    }
    // Only this file is popped, so a later sibling may name the same file again; a file is refused
    // only inside its own chain.
    loading.removeLast();
    return firstPage;
}

// True only for a readable file with exactly one unindented entry, not counting blank lines and
// directives. The loop stops early at the third such entry, and two entries give false at the end.
bool HelpContents::isContentsFile(const QString &file)
{
    QFile f;
    if (!BoundedRead::open(&f, file, nullptr, HelpBrowser::maxResourceSize, QIODevice::Text))
        return false;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::System);
    int roots = 0;
    QString line;
    while (in.readLineInto(&line)) {
        const QString stripped = line.trimmed();
        if (stripped.isEmpty() || stripped.startsWith(QLatin1String(":title"))
            || stripped.startsWith(QLatin1String(":index")))
            continue;
        // line is not empty here because its trimmed form is not, so at(0) is in range.
        if (line.at(0) != QLatin1Char(' ') && line.at(0) != QLatin1Char('\t') && ++roots > 2)
            return false;
    }
    return roots == 1;
}

void HelpContents::selectItem(QTreeWidgetItem *item)
{
    // A null item tells the main window to show nothing.
    if (!item) {
        if (HelpMainWindow::instance())
            HelpMainWindow::instance()->showItem(nullptr);
        return;
    }
    // Clearing the selection first makes setSelected(true) change it again, so
    // itemSelectionChanged fires and the page is shown even when item was already selected.
    if (item->isSelected())
        item->setSelected(false);
    // Each ancestor is expanded so the item is visible in the tree.
    for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
        p->setExpanded(true);
    listView->setCurrentItem(item);
    item->setSelected(true);
    listView->scrollToItem(item);
}

void HelpContents::selectFirst()
{
    // An empty tree passes null, which clears the shown page.
    selectItem(listView->topLevelItem(0));
}

// A null record, one with no item, or one whose item is not in this tree clears the shown page
// instead.
void HelpContents::selectRecord(HelpContentsItem *record)
{
    // Each record is shown by at most one item, the one it points to.
    if (record && record->listItem && record->listItem->treeWidget() == listView)
        selectItem(record->listItem);
    else
        selectItem(nullptr);
}

// Depth-first: an item's descendants before the item, siblings in order.
template<typename Visit>
static QTreeWidgetItem *findPostOrder(QTreeWidgetItem *item, const Visit &visit)
{
    // Returns the first item that visit accepts, or null.
    for (int i = 0; i < item->childCount(); ++i)
        if (QTreeWidgetItem *found = findPostOrder(item->child(i), visit))
            return found;
    return visit(item) ? item : nullptr;
}

HelpContentsItem *HelpContents::recordForFile(const QString &name)
{
    const QString wanted = QFileInfo(name).absoluteFilePath();
    auto matches = [&wanted](QTreeWidgetItem *item) {
        const HelpContentsItem *record = static_cast<HelpContentsListViewItem *>(item)->contentsItem;
        return record && QFileInfo(record->page).absoluteFilePath() == wanted;
    };
    // Trees are searched in top-level order and each one in post-order, so when a child and its
    // ancestor name the same file, the child's record is returned.
    for (int i = 0; i < listView->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *found = findPostOrder(listView->topLevelItem(i), matches))
            return static_cast<HelpContentsListViewItem *>(found)->contentsItem;

    HelpMainWindow *window = HelpMainWindow::instance();
    // When no entry shows the file, the result is a new record with only its page set here.
    HelpContentsItem *record = window ? window->newContentsItem() : new HelpContentsItem;
    record->page = name;
    return record;
}

void HelpContents::removeContents(HelpContentsItem *root)
{
    // Walking backwards keeps the indices of unvisited items valid after each take, and deleting a
    // top-level item also deletes its children. Only top-level items are checked.
    for (int i = listView->topLevelItemCount() - 1; i >= 0; --i) {
        auto *item = static_cast<HelpContentsListViewItem *>(listView->topLevelItem(i));
        if (item->contentsItem && item->contentsItem->owner == root)
            delete listView->takeTopLevelItem(i);
    }
    HelpMainWindow *window = HelpMainWindow::instance();
    if (!window)
        return;
    // Records are deleted after their items; the surviving records keep their order, and the
    // window's list is replaced in one swap.
    QList<HelpContentsItem *> &records = window->contentsRecords();
    QList<HelpContentsItem *> kept;
    kept.reserve(records.size());
    for (HelpContentsItem *record : records) {
        if (record->owner == root)
            delete record;
        else
            kept.append(record);
    }
    records.swap(kept);
}

void HelpContents::slotClicked(QTreeWidgetItem *item)
{
    if (item && HelpMainWindow::instance())
        HelpMainWindow::instance()->showItem(static_cast<HelpContentsListViewItem *>(item)->contentsItem);
}

void HelpContents::slotExpanded(QTreeWidgetItem *item)
{
    item->setIcon(0, openPixmap);
}

void HelpContents::slotCollapsed(QTreeWidgetItem *item)
{
    item->setIcon(0, closedPixmap);
}
