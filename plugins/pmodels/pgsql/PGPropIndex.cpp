#include "PGPropIndex.h"

#include "MVCPropModelViewList.h"
#include "MVCPropName.h"
#include "PGObjects.h"
#include "PMPropCommon.h"
#include "PMTableBase.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// --- Columns ---

PGPropIndexColumns::PGPropIndexColumns(MVCModel *index, QWidget *parent)
    : MVCPropTable(index, QStringLiteral("PGIndexColumn"), parent, false)
{
    setColumns({QStringLiteral("Column")});
    getEditButton()->hide();
    doTableSet();
    setNewEnabled(true);
}

PGPropIndexColumns::~PGPropIndexColumns() = default;

void PGPropIndexColumns::doRowSet(int row, MVCModel *object)
{
    MVCPropTable::doRowSet(row, object);
    auto *index = static_cast<PMIndex *>(getOwner());
    PMTableBase *table = index->getTable();
    auto *box = new QComboBox;
    box->addItems(table ? table->getColumnNames(0) : QStringList());
    const int at = object->getName().isEmpty() ? -1 : box->findText(object->getName());
    if (at >= 0)
        box->setCurrentIndex(at);
    getTable()->setCellWidget(row, 1, box);
}

void PGPropIndexColumns::doRowGet(int row, MVCModel *object) { object->setName(getCellText(row, 1).trimmed()); }

void PGPropIndexColumns::slotNew()
{
    if (PMIndexColumn *column = static_cast<PMIndex *>(getOwner())->getNewIndexColumn())
        doRowAppend(column, true);
}

// --- Options ---

PGPropIndexOptions::PGPropIndexOptions(PGIndex *edited, QWidget *parent) : PLWPropWidget(parent), index(edited)
{
    auto *layout = new QVBoxLayout(this);
    grid = pmprop::propertyGrid(this, 2);
    layout->addWidget(grid);
    unique = pmprop::checkRow(grid, 0, QStringLiteral("Unique"), index->getUnique(), QStringLiteral("values must be unique"));
    accessMethod = pmprop::comboRow(grid, 1, QStringLiteral("Access Method"),
                                    {QString(), QStringLiteral("BTREE"), QStringLiteral("HASH"), QStringLiteral("RTREE")},
                                    index->getAccessMethod(), QStringLiteral("access method"));
    widths = new pmprop::GridWidths(this, grid, {0, 1});
}

PGPropIndexOptions::~PGPropIndexOptions() { widths->store(); }

void PGPropIndexOptions::slotApply()
{
    index->setUnique(unique->isChecked());
    index->setAccessMethod(accessMethod->currentText().trimmed());
}

// --- the dialog ---

PGPropIndex::PGPropIndex(PGIndex *edited, QWidget *parent) : PLWPropWidget(parent), index(edited)
{
    tabs = pmprop::dialogFrame(this, index->getIcon(), pmprop::titled(QStringLiteral("Index"), index->getName()));
    general = new MVCPropName(index, tabs);
    columns = new PGPropIndexColumns(index, tabs);
    options = new PGPropIndexOptions(index, tabs);
    usedBy = pmprop::usedByPage(index, tabs);
    pmprop::addTabs(tabs, {{general, "General"}, {columns, "Columns"}, {options, "Options"}, {usedBy, "Used By"}});
}

PGPropIndex::~PGPropIndex() = default;

void PGPropIndex::slotApply()
{
    general->slotApply();
    columns->slotApply();
    options->slotApply();
    pmprop::touched(index->getModel());
}

QWidget *PGIndex::getPropertiesWidget(QWidget *parent) { return new PGPropIndex(this, parent); }
