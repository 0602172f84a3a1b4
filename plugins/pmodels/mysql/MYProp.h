#pragma once
// The MySQL pages: the table dialog with its Options page of table
// options, the index dialog (its Columns grid edits prefix lengths, its
// Options grid the full-text flag) and the column dialog with its Checks
// page of the four MySQL column flags.

#include "MVCPropTable.h"
#include "PLWPropWidget.h"
#include "PMPropColumn.h"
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

namespace pmprop {
class GridWidths;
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
    QComboBox *engine = nullptr;
    QLineEdit *autoInc = nullptr;
    QLineEdit *avgRowLength = nullptr;
    QCheckBox *checksum = nullptr;
    QLineEdit *maxRows = nullptr;
    QLineEdit *minRows = nullptr;
    QCheckBox *packKeys = nullptr;
    QLineEdit *password = nullptr;
    QCheckBox *delayKeyWrite = nullptr;
    QComboBox *rowFormat = nullptr;
    QComboBox *raidType = nullptr;
    QLineEdit *raidChunks = nullptr;
    QLineEdit *raidChunkSize = nullptr;
    QLineEdit *dataDir = nullptr;
    QLineEdit *indexDir = nullptr;
};

// The index columns: the table column and the prefix length of each.
class MYPropIndexColumns : public MVCPropTable
{
    Q_OBJECT

public:
    MYPropIndexColumns(MYIndex *index, QWidget *parent);
    ~MYPropIndexColumns() override;
    void doRowGet(int row, MVCModel *indexColumn) override;
    void doRowSet(int row, MVCModel *indexColumn) override;

public slots:
    void slotNew() override;

private:
    MYIndex *index = nullptr;
};

class MYPropIndexOptions : public PLWPropWidget
{
    Q_OBJECT

public:
    MYPropIndexOptions(MYIndex *index, QWidget *parent);
    ~MYPropIndexOptions() override;
    QTableWidget *getGrid() const { return grid; }

public slots:
    void slotApply() override;

private:
    MYIndex *index = nullptr;
    QTableWidget *grid = nullptr;
    QCheckBox *unique = nullptr;
    QCheckBox *fullText = nullptr;
    QCheckBox *includeCreate = nullptr;
    QCheckBox *includeDrop = nullptr;
    pmprop::GridWidths *widths = nullptr;
};

class MYPropIndex : public PLWPropWidget
{
    Q_OBJECT

public:
    MYPropIndex(MYIndex *index, QWidget *parent);
    ~MYPropIndex() override;
    QTabWidget *getTabs() const { return tabs; }
    MYPropIndexColumns *getColumns() const { return columns; }
    MYPropIndexOptions *getOptions() const { return options; }

public slots:
    void slotApply() override;

private:
    MYIndex *index = nullptr;
    MVCPropName *general = nullptr;
    MYPropIndexColumns *columns = nullptr;
    MYPropIndexOptions *options = nullptr;
    PMPropObjectPreview *preview = nullptr;
    PLWTextEdit *notes = nullptr;
    PMPropRulesUsed *rules = nullptr;
    MVCPropModelViewList *usedBy = nullptr;
    QTabWidget *tabs = nullptr;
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
class MYPropColumnChecks : public PLWPropWidget
{
    Q_OBJECT

public:
    MYPropColumnChecks(MYColumn *column, QWidget *parent);
    ~MYPropColumnChecks() override;
    QTableWidget *getGrid() const { return grid; }

public slots:
    void slotApply() override;

private:
    MYColumn *column = nullptr;
    QTableWidget *grid = nullptr;
    QCheckBox *primaryKey = nullptr;
    QCheckBox *foreignKey = nullptr;
    QCheckBox *mandatory = nullptr;
    pmprop::ValueChecks valueChecks;
    QCheckBox *hidden = nullptr;
    QCheckBox *isUnsigned = nullptr;
    QCheckBox *zeroFill = nullptr;
    QCheckBox *binary = nullptr;
    QCheckBox *autoInc = nullptr;
    pmprop::GridWidths *widths = nullptr;
};
