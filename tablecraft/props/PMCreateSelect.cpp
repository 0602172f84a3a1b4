/*
 * Builds the create-script page's grid and keeps its check cells, its DROP switch and the
 * dialog-wide drop switches in step. Each recognised object fills its row with a DROP cell, a
 * CREATE cell and a name cell; an unrecognised one leaves its row empty and is logged. A click on
 * a selected row's check cell reaches slotValueChanged through valueChanged, and setColumn spreads
 * the new state to every selected row. Each DROP change emits dropsChanged, which refreshes the
 * page's switch and any PMCreateDropSwitch over the page, and only slotApply writes the cells back
 * to the objects.
 */
#include "PMCreateSelect.h"

#include "Logger.h"
#include "PMModel.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QToolBar>
#include <QVBoxLayout>

PMCreateSelectItem::PMCreateSelectItem(MVCModel *objectOfRow, bool checked) : object(objectOfRow)
{
    // Read-only: only the page's code changes the check.
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // Setting a check state is what makes the item show a check box.
    setChecked(checked);
}

// Rows are selected whole and several at once, and no cell is edited in place, so check cells
// change only through mousePressEvent and the page's code.
PMCreateSelectTable::PMCreateSelectTable(int rows, QWidget *parent) : QTableWidget(rows, 3, parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalHeaderLabels({QStringLiteral("DROP"), QStringLiteral("CREATE"), QStringLiteral("Object")});
}

// Only a press on an already selected check cell is taken here: the cell flips, the page hears
// valueChanged, and the event is accepted so the selection stays. Any other press selects as
// usual, so the first click on a row selects it and the next one toggles.
void PMCreateSelectTable::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at.y());
    const int column = columnAt(at.x());
    if (row >= 0 && (column == 0 || column == 1)) {
        QTableWidgetItem *cell = item(row, column);
        if (cell && cell->isSelected()) {
            // Columns 0 and 1 hold only PMCreateSelectItem cells, so the cast holds for any
            // non-null cell there.
            auto *check = static_cast<PMCreateSelectItem *>(cell);
            check->setChecked(!check->isChecked());
            emit valueChanged(row, column);
            event->accept();
            return;
        }
    }
    QTableWidget::mousePressEvent(event);
}

PMCreateSelect::PMCreateSelect(QWidget *parent, MVCModelList objects, PMModel *edited)
    : QMainWindow(parent), model(edited)
{
    // One row per object, recognised or not, so row numbers follow the list's order.
    table = new PMCreateSelectTable(int(objects.size()), this);
    auto *tools = new QToolBar(this);
    auto button = [&](const char *label, const char *icon, const char *name, void (PMCreateSelect::*slot)()) {
        QAction *action = tools->addAction(QIcon(QLatin1String(icon)), QLatin1String(label), this, slot);
        action->setObjectName(QLatin1String(name));
    };
    button("select drop all", ":/SelectAll16x16.png", "select all", &PMCreateSelect::doSelectDropAll);
    button("select drop none", ":/SelectNone16x16.png", "select none", &PMCreateSelect::doSelectDropNone);
    tools->addSeparator();
    button("select create all", ":/SelectAll16x16.png", "select all", &PMCreateSelect::doSelectCreateAll);
    button("select create none", ":/SelectNone16x16.png", "select none", &PMCreateSelect::doSelectCreateNone);
    addToolBar(Qt::BottomToolBarArea, tools);

    dropSwitch = new QCheckBox(tr("DROP each object of this page first"), this);
    dropSwitch->setObjectName(QStringLiteral("dropSwitch"));
    dropSwitch->setIcon(QIcon(QStringLiteral(":/Delete16x16.png")));
    // Tristate lets the switch show the partly checked state that getDropState can report.
    dropSwitch->setTristate(true);
    dropSwitch->setToolTip(tr("The script drops these objects before it creates them; "
                              "on a new database there is nothing to drop."));
    // A click checks every DROP cell unless all were already checked, in which case it clears
    // them; with 2 of 3 checked it checks all 3. The click's own toggle is then replaced through
    // dropsChanged and showDropState.
    connect(dropSwitch, &QCheckBox::clicked, this, [this] { setDrops(getDropState() != Qt::Checked); });

    int row = 0;
    for (MVCModel *object : objects) {
        if (recognised(object)) {
            table->setItem(row, 0, new PMCreateSelectItem(object, object->getIsCreateSQLDrop()));
            table->setItem(row, 1, new PMCreateSelectItem(object, object->getIsCreateSQLCreate()));
            auto *nameItem = new QTableWidgetItem(object->getName());
            nameItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            table->setItem(row, 2, nameItem);
        } else {
            // The row stays without items, so cell() gives null for it and every loop over rows
            // checks for that.
            warnUnknown(object, __LINE__);
        }
        // The row advances for skipped objects too, keeping rows aligned with objects.
        ++row;
    }
    auto *centre = new QWidget(this);
    auto *layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dropSwitch);
    layout->addWidget(table, 1);
    setCentralWidget(centre);
    connect(table, &PMCreateSelectTable::valueChanged, this, &PMCreateSelect::slotValueChanged);
    connect(this, &PMCreateSelect::dropsChanged, this, &PMCreateSelect::showDropState);
    table->resizeColumnsToContents();
    // Shows the initial flags; from here on dropsChanged keeps the switch current.
    showDropState();
}

// Only rows with a DROP cell count. With none, on is 0 and the result is Unchecked; 3 of 3 checked
// gives Checked and 1 of 3 gives PartiallyChecked.
Qt::CheckState PMCreateSelect::getDropState() const
{
    int on = 0, all = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (PMCreateSelectItem *check = cell(row, 0)) {
            ++all;
            on += check->isChecked() ? 1 : 0;
        }
    }
    return on == 0 ? Qt::Unchecked : on == all ? Qt::Checked : Qt::PartiallyChecked;
}

// True also when every object was unrecognised, since no row then has a cell.
bool PMCreateSelect::isEmpty() const
{
    for (int row = 0; row < table->rowCount(); ++row)
        if (cell(row, 0))
            return false;
    return true;
}

void PMCreateSelect::showDropState()
{
    dropSwitch->setCheckState(getDropState());
    dropSwitch->setEnabled(!isEmpty());
}

// Goes through setColumn so dropsChanged fires and both switches refresh.
void PMCreateSelect::setDrops(bool on)
{
    setColumn(0, on, false);
}

PMCreateDropSwitch::PMCreateDropSwitch(const QList<PMCreateSelect *> &of, QWidget *parent)
    : QCheckBox(tr("DROP before CREATE (all pages)"), parent), pages(of)
{
    setObjectName(QStringLiteral("dropAllSwitch"));
    setIcon(QIcon(QStringLiteral(":/Delete16x16.png")));
    setTristate(true);
    setToolTip(tr("Whether the script drops the objects of every page before it creates them"));
    for (PMCreateSelect *page : pages)
        connect(page, &PMCreateSelect::dropsChanged, this, &PMCreateDropSwitch::showState);
    // If every listing page already drops all, a click clears every page, otherwise it checks
    // every page. Empty pages count as all dropped so they never block the clear; pages Checked
    // and Partial give allOn false, so all are set on.
    connect(this, &QCheckBox::clicked, this, [this] {
        bool allOn = true;
        for (PMCreateSelect *page : pages)
            allOn = allOn && (page->isEmpty() || page->getDropState() == Qt::Checked);
        for (PMCreateSelect *page : pages)
            page->setDrops(!allOn);
        // Each page's dropsChanged has already called showState; this call also covers an empty
        // page list, where no signal overwrites the click's own toggle.
        showState();
    });
    showState();
}

// Empty pages are skipped. A page adds to on when any row drops and to off when any does not, so
// one Checked and one Partial page give on 2, off 1, PartiallyChecked. No listing page gives 0 and
// 0, Unchecked and disabled.
void PMCreateDropSwitch::showState()
{
    int on = 0, off = 0;
    for (PMCreateSelect *page : pages) {
        if (page->isEmpty())
            continue;
        const Qt::CheckState state = page->getDropState();
        on += state != Qt::Unchecked ? 1 : 0;
        off += state != Qt::Checked ? 1 : 0;
    }
    setCheckState(off == 0 && on > 0 ? Qt::Checked : on == 0 ? Qt::Unchecked : Qt::PartiallyChecked);
    setEnabled(on + off > 0);
}

PMCreateSelect::~PMCreateSelect() = default;

// Matches by class name through the meta-object system against the eight listed kinds; null is
// never recognised.
bool PMCreateSelect::recognised(const MVCModel *object) const
{
    for (const char *kind : {"PMDomain", "PMReference", "PMTableBase", "PMSequence", "PMProcedure", "PMFunction",
                             "PMTrigger", "PMView"}) {
        if (object && object->inherits(kind))
            return true;
    }
    return false;
}

// Logs only when a model was given, naming this file, the caller's line and the object's class,
// empty for null.
void PMCreateSelect::warnUnknown(const MVCModel *object, int line) const
{
    if (model)
        model->log()->warning(QStringLiteral("[%1][%2] WARNING: Unknown class %3\n")
                                  .arg(QLatin1String(__FILE__))
                                  .arg(line)
                                  .arg(QLatin1String(object ? object->metaObject()->className() : "")));
}

// Callers pass column 0 or 1; column 2 holds plain items.
PMCreateSelectItem *PMCreateSelect::cell(int row, int column) const
{
    return static_cast<PMCreateSelectItem *>(table->item(row, column));
}

// With rows selected whole, any selected cell means the row is selected; rows without items never
// count.
bool PMCreateSelect::rowSelected(int row) const
{
    for (int column = 0; column < table->columnCount(); ++column) {
        if (QTableWidgetItem *item = table->item(row, column); item && item->isSelected())
            return true;
    }
    return false;
}

// With selectedOnly, only selected rows that have a cell change. Column 0 always emits
// dropsChanged, even when nothing changed.
void PMCreateSelect::setColumn(int column, bool on, bool selectedOnly)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        PMCreateSelectItem *check = cell(row, column);
        if (check && (!selectedOnly || rowSelected(row)))
            check->setChecked(on);
    }
    if (column == 0)
        emit dropsChanged();
}

// Spreads a toggled cell's state down its column to every selected row: with rows 1 and 3 selected
// and row 1's DROP cell turned on, row 3's is checked too. Otherwise nothing spreads, but a DROP
// change still refreshes the switches.
void PMCreateSelect::slotValueChanged(int row, int column)
{
    if (column > 1 || !rowSelected(row) || !cell(row, column)) {
        if (column == 0)
            emit dropsChanged();
        return;
    }
    setColumn(column, cell(row, column)->isChecked(), true);
}

// These four act on every row; the four slots below act on selected rows only.
void PMCreateSelect::doSelectDropAll() { setColumn(0, true, false); }
void PMCreateSelect::doSelectDropNone() { setColumn(0, false, false); }
void PMCreateSelect::doSelectCreateAll() { setColumn(1, true, false); }
void PMCreateSelect::doSelectCreateNone() { setColumn(1, false, false); }
void PMCreateSelect::slotCheckDrop() { setColumn(0, true, true); }
void PMCreateSelect::slotUncheckDrop() { setColumn(0, false, true); }
void PMCreateSelect::slotCheckCreate() { setColumn(1, true, true); }
void PMCreateSelect::slotUncheckCreate() { setColumn(1, false, true); }

// Writes both flags of each row with a DROP cell, checking the object's kind again first. Such
// rows always have a CREATE cell too, since the constructor sets both together.
void PMCreateSelect::slotApply()
{
    for (int row = 0; row < table->rowCount(); ++row) {
        PMCreateSelectItem *drop = cell(row, 0);
        if (!drop)
            continue;
        MVCModel *object = drop->getObject();
        if (!recognised(object)) {
            warnUnknown(object, __LINE__);
            continue;
        }
        object->setCreateSQLDrop(drop->isChecked());
        object->setCreateSQLCreate(cell(row, 1)->isChecked());
    }
}
