#pragma once
// The PostgreSQL sequence dialog: General, Options (increment, bounds,
// start, cache, cycle) and Used By. Applying it renames the sequence first.

#include "PLWPropWidget.h"

class MVCPropModelViewList;
class MVCPropName;
class PGSequence;
class QCheckBox;
class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace pmprop {
class GridWidths;
}

class PGPropSequenceOptions : public PLWPropWidget
{
    Q_OBJECT

public:
    PGPropSequenceOptions(PGSequence *sequence, QWidget *parent);
    ~PGPropSequenceOptions() override;
    QTableWidget *getGrid() const { return grid; }
    // Inc By, Min Value, Max Value, Start Value, Cache Amount.
    QLineEdit *getEdit(int row) const { return edits[row]; }
    QCheckBox *getCycle() const { return cycle; }

public slots:
    void slotApply() override;

private:
    PGSequence *sequence = nullptr;
    QTableWidget *grid = nullptr;
    QLineEdit *edits[5] = {};
    QCheckBox *cycle = nullptr;
    pmprop::GridWidths *widths = nullptr;
};

class PGPropSequence : public PLWPropWidget
{
    Q_OBJECT

public:
    PGPropSequence(PGSequence *sequence, QWidget *parent);
    ~PGPropSequence() override;
    QTabWidget *getTabs() const { return tabs; }
    PGPropSequenceOptions *getOptions() const { return options; }

public slots:
    void slotApply() override;

private:
    PGSequence *sequence = nullptr;
    MVCPropName *general = nullptr;
    PGPropSequenceOptions *options = nullptr;
    MVCPropModelViewList *usedBy = nullptr;
    QTabWidget *tabs = nullptr;
};
