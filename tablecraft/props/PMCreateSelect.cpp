#include "PMCreateSelect.h"

#include "Logger.h"
#include "PMModel.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QToolBar>

PMCreateSelectItem::PMCreateSelectItem(MVCModel *objectOfRow, bool checked) : object(objectOfRow)
{
    // Read-only: only the page's code changes the check.
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    setChecked(checked);
}

PMCreateSelectTable::PMCreateSelectTable(int rows, QWidget *parent) : QTableWidget(rows, 3, parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalHeaderLabels({QStringLiteral("DROP"), QStringLiteral("CREATE"), QStringLiteral("Object")});
}

void PMCreateSelectTable::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at.y());
    const int column = columnAt(at.x());
    if (row >= 0 && (column == 0 || column == 1)) {
        QTableWidgetItem *cell = item(row, column);
        if (cell && cell->isSelected()) {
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
    table = new PMCreateSelectTable(int(objects.size()), this);
    auto *tools = new QToolBar(this);
    auto button = [&](const char *label, const char *icon, const char *name, void (PMCreateSelect::*slot)()) {
        QAction *action = tools->addAction(QIcon(QLatin1String(icon)), QLatin1String(label), this, slot);
        action->setObjectName(QLatin1String(name));
    };
    button("select drop all", ":/CheckAll16x16.png", "select all", &PMCreateSelect::doSelectDropAll);
    button("select drop none", ":/CheckNone16x16.png", "select none", &PMCreateSelect::doSelectDropNone);
    tools->addSeparator();
    button("select create all", ":/CheckAll16x16.png", "select all", &PMCreateSelect::doSelectCreateAll);
    button("select create none", ":/CheckNone16x16.png", "select none", &PMCreateSelect::doSelectCreateNone);
    addToolBar(Qt::BottomToolBarArea, tools);

    int row = 0;
    for (MVCModel *object : objects) {
        if (recognised(object)) {
            table->setItem(row, 0, new PMCreateSelectItem(object, object->getIsCreateSQLDrop()));
            table->setItem(row, 1, new PMCreateSelectItem(object, object->getIsCreateSQLCreate()));
            auto *nameItem = new QTableWidgetItem(object->getName());
            nameItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            table->setItem(row, 2, nameItem);
        } else {
            warnUnknown(object, __LINE__);
        }
        ++row;
    }
    setCentralWidget(table);
    connect(table, &PMCreateSelectTable::valueChanged, this, &PMCreateSelect::slotValueChanged);
    table->resizeColumnsToContents();
}

PMCreateSelect::~PMCreateSelect() = default;

bool PMCreateSelect::recognised(const MVCModel *object) const
{
    for (const char *kind : {"PMDomain", "PMReference", "PMTableBase", "PMSequence", "PMProcedure", "PMFunction",
                             "PMTrigger", "PMView"}) {
        if (object && object->inherits(kind))
            return true;
    }
    return false;
}

void PMCreateSelect::warnUnknown(const MVCModel *object, int line) const
{
    if (model)
        model->log()->warning(QStringLiteral("[%1][%2] WARNING: Unknown class %3\n")
                                  .arg(QLatin1String(__FILE__))
                                  .arg(line)
                                  .arg(QLatin1String(object ? object->metaObject()->className() : "")));
}

PMCreateSelectItem *PMCreateSelect::cell(int row, int column) const
{
    return static_cast<PMCreateSelectItem *>(table->item(row, column));
}

bool PMCreateSelect::rowSelected(int row) const
{
    for (int column = 0; column < table->columnCount(); ++column) {
        if (QTableWidgetItem *item = table->item(row, column); item && item->isSelected())
            return true;
    }
    return false;
}

void PMCreateSelect::setColumn(int column, bool on, bool selectedOnly)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        PMCreateSelectItem *check = cell(row, column);
        if (check && (!selectedOnly || rowSelected(row)))
            check->setChecked(on);
    }
}

void PMCreateSelect::slotValueChanged(int row, int column)
{
    if (column > 1 || !rowSelected(row) || !cell(row, column))
        return;
    setColumn(column, cell(row, column)->isChecked(), true);
}

void PMCreateSelect::doSelectDropAll() { setColumn(0, true, false); }
void PMCreateSelect::doSelectDropNone() { setColumn(0, false, false); }
void PMCreateSelect::doSelectCreateAll() { setColumn(1, true, false); }
void PMCreateSelect::doSelectCreateNone() { setColumn(1, false, false); }
void PMCreateSelect::slotCheckDrop() { setColumn(0, true, true); }
void PMCreateSelect::slotUncheckDrop() { setColumn(0, false, true); }
void PMCreateSelect::slotCheckCreate() { setColumn(1, true, true); }
void PMCreateSelect::slotUncheckCreate() { setColumn(1, false, true); }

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
