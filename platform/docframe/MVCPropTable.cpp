/*
 * Drives a grid with one object per row. collect picks the objects from the owner, and doTableSet
 * and doRowAppend add rows while keeping the list rows parallel to the table's logical rows. The
 * virtual doRowSet and doRowGet move data between a row and its object. Up and Down only move
 * header sections, so each logical row index stays tied to its object while the order on screen
 * changes; getRowOrder maps that order back, and slotApply uses it to reorder siblings and write
 * every row. Edit and Delete act on the current logical row at once.
 */
#include "MVCPropTable.h"

#include "MVCModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Builds an empty grid with one untitled column for the row number, above a row of buttons; each
// button calls its virtual slot, so a subclass override is what runs.
MVCPropTable::MVCPropTable(MVCModel *object, const QString &name, QWidget *parent, bool uses)
    : PLWPropWidget(parent), owner(object), className(name), listUses(uses)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    table = new QTableWidget(0, 1, this);
    table->setObjectName(QStringLiteral("grid"));
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->verticalHeader()->hide();
    table->setHorizontalHeaderLabels({QString()});
    layout->addWidget(table);
    auto *buttons = new QHBoxLayout;
    // Each button's object name is its translated label, so the name follows the language in use.
    const auto button = [this, buttons](const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(text);
        buttons->addWidget(b);
        return b;
    };
    newButton = button(tr("New"));
    editButton = button(tr("Edit"));
    deleteButton = button(tr("Delete"));
    upButton = button(tr("Up"));
    downButton = button(tr("Down"));
    buttons->addStretch(10);
    layout->addLayout(buttons);
    newButton->setEnabled(false);
    connect(newButton, &QPushButton::clicked, this, [this] { slotNew(); });
    connect(editButton, &QPushButton::clicked, this, [this] { slotEdit(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { slotDelete(); });
    connect(upButton, &QPushButton::clicked, this, [this] { slotUp(); });
    connect(downButton, &QPushButton::clicked, this, [this] { slotDown(); });
}

MVCPropTable::~MVCPropTable() = default;

void MVCPropTable::setNewEnabled(bool on) { newButton->setEnabled(on); }

void MVCPropTable::setColumns(const QStringList &headers)
{
    // Column 0 stays the base's: headers {"Name", "Code"} give three columns labelled "", "Name"
    // and "Code".
    table->setColumnCount(int(headers.size()) + 1);
    QStringList labels{QString()};
    labels += headers;
    table->setHorizontalHeaderLabels(labels);
}

void MVCPropTable::doStabalize() {}
void MVCPropTable::doInit() {}

// With the owner gone (the QPointer is null) the grid is empty. In a grid of used objects an empty
// className keeps every used object, otherwise only those whose class inherits it.
QList<MVCModel *> MVCPropTable::collect() const
{
    QList<MVCModel *> out;
    if (!owner)
        return out;
    if (listUses) {
        for (MVCModel *used : owner->getUsesList())
            if (className.isEmpty() || used->inherits(className.toLatin1().constData()))
                out.append(used);
        return out;
    }
    for (MVCModel *object : owner->getModels(QString(), QString(), className, -1))
        out.append(object);
    return out;
}

void MVCPropTable::doTableSet()
{
    // Signals are blocked so that listeners to item changes see no edits while the grid is
    // rebuilt; rows is cleared with the table so both keep the same length.
    const QSignalBlocker block(table);
    table->setRowCount(0);
    rows.clear();
    for (MVCModel *object : collect())
        doRowAppend(object, true);
}

void MVCPropTable::doRowAppend(MVCModel *object, bool set)
{
    // The new row's logical index is the old row count, which is also its place in rows, so
    // rows.at(row) stays the row's object.
    const int row = table->rowCount();
    const QSignalBlocker block(table);
    table->insertRow(row);
    rows.append(object);
    if (set)
        doRowSet(row, object);
}

void MVCPropTable::doRowSet(int row, MVCModel *)
{
    // The number is the visual position plus one, so it follows the screen: a row moved to the top
    // reads 1 whatever its logical index. The item cannot be edited.
    auto *item = new QTableWidgetItem(QString::number(table->verticalHeader()->visualIndex(row) + 1));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    table->setItem(row, 0, item);
}

void MVCPropTable::doRowGet(int, MVCModel *) {}

void MVCPropTable::setCellText(int row, int column, const QString &text)
{
    table->setItem(row, column, new QTableWidgetItem(text));
}

QString MVCPropTable::getCellText(int row, int column) const
{
    if (auto *box = qobject_cast<QComboBox *>(table->cellWidget(row, column)))
        return box->currentText();
    QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

int MVCPropTable::getRowCount() const { return table->rowCount(); }

// The order is that of the logical rows (the order added), not the order after Up and Down; a
// deleted object gives a null entry.
QList<MVCModel *> MVCPropTable::getObjects() const
{
    QList<MVCModel *> out;
    for (const QPointer<MVCModel> &row : rows)
        out.append(row.data());
    return out;
}

// An out-of-range row, such as -1 from getRowNumStrict, gives null.
MVCModel *MVCPropTable::getModel(int row) { return row >= 0 && row < rows.size() ? rows.at(row).data() : nullptr; }

int MVCPropTable::getRowNumStrict()
{
    const int row = table->currentRow();
    return row >= 0 && row < table->rowCount() ? row : -1;
}

int MVCPropTable::getRowNumNotStrict()
{
    const int row = getRowNumStrict();
    // With no current row and four rows this gives 3; with no rows it gives -1.
    return row >= 0 ? row : table->rowCount() - 1;
}

void MVCPropTable::slotEdit()
{
    const int row = getRowNumStrict();
    MVCModel *object = getModel(row);
    if (!object)
        return;
    object->slotProperties(this);
    // rows holds QPointers, so if the object was deleted during the dialog, or its row now holds
    // another entry, the comparison fails and the row is left as it is.
    if (QPointer<MVCModel>(object) && row < rows.size() && rows.at(row) == object) {
        const QSignalBlocker block(table);
        doRowSet(row, object);
    }
}

void MVCPropTable::slotDelete()
{
    const int row = getRowNumStrict();
    if (row < 0)
        return;
    MVCModel *object = getModel(row);
    // The entry leaves rows and the table together, so later rows shift down in both and stay
    // paired.
    rows.removeAt(row);
    {
        const QSignalBlocker block(table);
        table->removeRow(row);
    }
    // The visual positions of later rows drop by one, so the numbers in column 0 are rewritten.
    renumber();
    // In a grid of used objects Delete drops the link, not the object.
    if (listUses) {
        if (object && owner) {
            owner->doUsesRemove(object);
            object->doUsedByRemove(owner, false);
        }
        return;
    }
    // The object is deleted only after its row is gone. A null QPointer makes this a delete of
    // nullptr, which does nothing.
    delete object;
}

void MVCPropTable::moveRow(int by)
{
    const int row = getRowNumStrict();
    if (row < 0)
        return;
    // Rows move on screen only (cell widgets and unapplied edits with
    // them); slotApply puts the objects into the order shown.
    QHeaderView *header = table->verticalHeader();
    // Moves work in visual positions. With three rows and the current one shown last (visual 2),
    // Up moves its section from 2 to 1; a move past either end is ignored.
    const int from = header->visualIndex(row);
    const int to = from + by;
    if (to < 0 || to >= table->rowCount())
        return;
    header->moveSection(from, to);
    renumber();
    // The logical row stays current, so the same object stays selected at its new place; without a
    // current column, column 0 is chosen.
    table->setCurrentCell(row, table->currentColumn() < 0 ? 0 : table->currentColumn());
}

void MVCPropTable::renumber()
{
    for (int row = 0; row < table->rowCount(); ++row)
        if (QTableWidgetItem *number = table->item(row, 0))
            number->setText(QString::number(table->verticalHeader()->visualIndex(row) + 1));
}

QList<int> MVCPropTable::getRowOrder() const
{
    QList<int> order;
    // Example: after the third row (logical 2) is moved up once, the order is 0, 2, 1.
    for (int visual = 0; visual < table->rowCount(); ++visual)
        order.append(table->verticalHeader()->logicalIndex(visual));
    return order;
}

// Only runs of consecutive shown objects with the same parent are ordered, each object going right
// after the one before it in the run. Objects without a parent are skipped and do not break a run;
// a change of parent starts a new run with that object.
void MVCPropTable::doApplyOrder()
{
    QList<MVCModel *> shown;
    for (int row : getRowOrder())
        if (MVCModel *object = getModel(row))
            shown.append(object);
    MVCModel *previous = nullptr;
    for (MVCModel *object : shown) {
        MVCModel *parent = object->getParent();
        if (!parent)
            continue;
        if (!previous || previous->getParent() != parent) {
            previous = object;
            continue;
        }
        const int before = parent->getChildIndex(previous);
        const int at = parent->getChildIndex(object);
        // Nothing moves when the object already follows previous. Otherwise, with previous at
        // index 3, an object at 5 is given index 4 and one at 1 is given index 3.
        if (at != before + 1)
            parent->doToIndex(at > before ? before + 1 : before, object);
        previous = object;
    }
}

void MVCPropTable::slotUp() { moveRow(-1); }
void MVCPropTable::slotDown() { moveRow(1); }
void MVCPropTable::slotApply()
{
    // Used objects have no order of their own among their siblings.
    if (!listUses)
        doApplyOrder();
    // Rows are written in the order shown, each under its logical index, which is the index the
    // table's cells are addressed by; rows whose object was deleted are skipped.
    for (int row : getRowOrder())
        if (MVCModel *object = rows.at(row).data())
            doRowGet(row, object);
}
