#pragma once
// The MySQL pages: the table dialog with its Options page of table
// options, the index dialog (the library's, whose Columns grid edits
// prefix lengths and whose Options grid the full-text flag) and the column
// dialog with its Checks page of the four MySQL column flags.

#include "MVCPropTable.h"
#include "PLWPropWidget.h"
#include "PMPropColumn.h"
#include "PMPropKey.h"
#include "PMPropOptionGrid.h"
#include "PMPropTable.h"
#include "PMPropTypeDef.h"

class MVCPropModelViewList;
class MVCPropName;
class MYColumn;
class MYIndex;
class MYTable;
class PLWTextEdit;
class PMPropObjectPreview;
class PMPropRulesUsed;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTableWidget;

#include <memory>

namespace pmprop {
class GridWidths;
class OptionEditors;
}

class MYPropTable : public PMPropTableNormal
{
    Q_OBJECT

public:
    MYPropTable(PMTableNormal *table, QWidget *parent);
    ~MYPropTable() override;
};

// The table options in the "Table property" grid, written on apply.
class MYPropTableOptions : public PMPropTableOptions
{
    Q_OBJECT

public:
    MYPropTableOptions(PMTableBase *table, QWidget *parent);
    ~MYPropTableOptions() override;

    // The editor of a row, by its label ("ENGINE", "MAX ROWS" …).
    QWidget *editor(const QString &label) const;

public slots:
    void slotApply() override;

private:
    std::unique_ptr<pmprop::OptionEditors> editors;
};

// The library's index dialog over the MySQL rows (FullText, Length); its
// Options page keeps its widths as "MYPropIndexOptions".
class MYPropIndex : public PMPropIndex
{
    Q_OBJECT

public:
    MYPropIndex(MYIndex *index, QWidget *parent);
    ~MYPropIndex() override;
};

class MYPropColumn : public PMPropColumn
{
    Q_OBJECT

public:
    MYPropColumn(MYColumn *column, QWidget *parent);
    ~MYPropColumn() override;
};

// The generic checks and the rows Unsigned, Zero Fill, Binary and Auto
// Increment.
class MYPropColumnChecks : public PMPropOptionGrid
{
    Q_OBJECT

public:
    MYPropColumnChecks(MYColumn *column, QWidget *parent);
    ~MYPropColumnChecks() override;

public slots:
    void slotApply() override;

private:
    MYColumn *column = nullptr;
    pmprop::ColumnChecks checks;
    pmprop::OptionEditors *flags = nullptr;
};
