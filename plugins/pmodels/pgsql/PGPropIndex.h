#pragma once
// The PostgreSQL index dialog: General, Columns, Options (uniqueness and
// access method) and Used By. Applying it renames the index first.

#include "MVCPropTable.h"
#include "PLWPropWidget.h"

class MVCPropModelViewList;
class MVCPropName;
class PGIndex;
class QCheckBox;
class QComboBox;
class QTabWidget;
class QTableWidget;

namespace pmprop {
class GridWidths;
}

class PGPropIndexColumns : public MVCPropTable
{
    Q_OBJECT

public:
    PGPropIndexColumns(MVCModel *index, QWidget *parent);
    ~PGPropIndexColumns() override;
    void doRowGet(int row, MVCModel *indexColumn) override;
    void doRowSet(int row, MVCModel *indexColumn) override;

public slots:
    void slotNew() override;
};

class PGPropIndexOptions : public PLWPropWidget
{
    Q_OBJECT

public:
    PGPropIndexOptions(PGIndex *index, QWidget *parent);
    ~PGPropIndexOptions() override;
    QTableWidget *getGrid() const { return grid; }
    QCheckBox *getUnique() const { return unique; }
    QComboBox *getAccessMethod() const { return accessMethod; }

public slots:
    void slotApply() override;

private:
    PGIndex *index = nullptr;
    QTableWidget *grid = nullptr;
    QCheckBox *unique = nullptr;
    QComboBox *accessMethod = nullptr;
    pmprop::GridWidths *widths = nullptr;
};

class PGPropIndex : public PLWPropWidget
{
    Q_OBJECT

public:
    PGPropIndex(PGIndex *index, QWidget *parent);
    ~PGPropIndex() override;
    QTabWidget *getTabs() const { return tabs; }
    PGPropIndexColumns *getColumns() const { return columns; }
    PGPropIndexOptions *getOptions() const { return options; }

public slots:
    void slotApply() override;

private:
    PGIndex *index = nullptr;
    MVCPropName *general = nullptr;
    PGPropIndexColumns *columns = nullptr;
    PGPropIndexOptions *options = nullptr;
    MVCPropModelViewList *usedBy = nullptr;
    QTabWidget *tabs = nullptr;
};
