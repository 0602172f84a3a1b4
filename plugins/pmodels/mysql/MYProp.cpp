/*
 * Builds the MySQL property pages. MYTable, MYColumn and MYIndex each create a new page over
 * themselves, parented to the given widget. The table Options page fills its grid with one row per
 * MYTable option row through an OptionEditors object; its apply runs the base apply first and then
 * writes those editors back into the table. The column Checks page lays out the generic checks,
 * leaves twelve rows free and then adds the four flag rows; its apply writes both groups to the
 * column the page was built over.
 */
#include "MYProp.h"

#include "ExceptionHandler.h"
#include "MVCPropModelViewList.h"
#include "MVCPropName.h"
#include "MYObjects.h"
#include "PLWTextEdit.h"
#include "PMPropCommon.h"
#include "PMPropObjectPreview.h"
#include "PMPropRule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// --- table ---

MYPropTable::MYPropTable(PMTableNormal *table, QWidget *parent) : PMPropTableNormal(table, parent) {}
MYPropTable::~MYPropTable() = default;

MYPropTableOptions::MYPropTableOptions(PMTableBase *edited, QWidget *parent) : PMPropTableOptions(edited, parent)
{
    const PMOptionRows &rows = MYTable::optionRows();
    QTableWidget *grid = getTableGrid();
    // The grid is sized to exactly one row per option row before the editors are placed, starting
    // at row 0.
    grid->setRowCount(int(rows.size()));
    editors = std::make_unique<pmprop::OptionEditors>(grid, 0, rows, qobject_cast<MYTable *>(edited));
    grid->resizeColumnsToContents();
    grid->show();
}

MYPropTableOptions::~MYPropTableOptions() = default;

// Finds the editor widget of the grid row that carries this label.
QWidget *MYPropTableOptions::editor(const QString &label) const { return pmprop::rowEditor(getTableGrid(), label); }

void MYPropTableOptions::slotApply()
{
    // The base apply runs first, so the MySQL options are written after the generic table options.
    PMPropTableOptions::slotApply();
    auto *my = qobject_cast<MYTable *>(table);
    if (!my)
        ExceptionHandler::AssertFailed("MYPropTable", __LINE__, "MYPropTableOptions ptable is not MYTable type!", "ptableMy", 0);
    editors->apply(my);
}

// --- index ---

MYPropIndex::MYPropIndex(MYIndex *index, QWidget *parent)
    : PMPropIndex(index, parent, Full, QStringLiteral("MYPropIndexOptions"))
{
}

MYPropIndex::~MYPropIndex() = default;

// --- column ---

MYPropColumn::MYPropColumn(MYColumn *column, QWidget *parent) : PMPropColumn(column, parent) {}
MYPropColumn::~MYPropColumn() = default;

MYPropColumnChecks::MYPropColumnChecks(MYColumn *edited, QWidget *parent) : PMPropOptionGrid(parent, 16), column(edited)
{
    pmprop::columnCheckRows(getGrid(), nextRow(), column, &checks);
    // Twelve rows stay free below the generic check rows before the flag rows start.
    skipRows(12);
    flags = addOptions(MYColumn::flagRows(), column, {"Unsigned", "ZeroFill", "Binary", "AutoInc"});
}

MYPropColumnChecks::~MYPropColumnChecks() = default;

// Both groups are written to the column the page was built over: the generic checks first, then
// the four flags.
void MYPropColumnChecks::slotApply()
{
    pmprop::applyColumnChecks(column, checks);
    flags->apply(column);
}

// --- the objects' pages ---

QWidget *MYTable::getPropertiesWidget(QWidget *parent) { return new MYPropTable(this, parent); }
PLWPropWidget *MYTable::getOptionsWidget(QWidget *parent) { return new MYPropTableOptions(this, parent); }
QWidget *MYColumn::getPropertiesWidget(QWidget *parent) { return new MYPropColumn(this, parent); }
PLWPropWidget *MYColumn::getColumnCheckWidget(QWidget *parent) { return new MYPropColumnChecks(this, parent); }
QWidget *MYIndex::getPropertiesWidget(QWidget *parent) { return new MYPropIndex(this, parent); }
