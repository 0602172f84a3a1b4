#pragma once
// The SQL Server pages: the library's table dialog with an Options page of
// the two file groups, and the library's column dialog with a Checks page
// that adds the IDENTITY settings.

#include "PLWPropWidget.h"
#include "PMPropColumn.h"
#include "PMPropTable.h"

class MSSColumn;
class MSSTable;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidget;

namespace pmprop {
class GridWidths;
}

class MSSPropTable : public PMPropTableNormal
{
    Q_OBJECT

public:
    MSSPropTable(MSSTable *table, QWidget *parent);
    ~MSSPropTable() override;
};

// Include Create, Include Drop, ON and TEXTIMAGE_ON (any file group may be
// typed; the lists offer the empty text and DEFAULT), written on apply.
class MSSPropTableOptions : public PLWPropWidget
{
    Q_OBJECT

public:
    MSSPropTableOptions(MSSTable *table, QWidget *parent);
    ~MSSPropTableOptions() override;
    QTableWidget *getGrid() const { return grid; }

public slots:
    void slotApply() override;

private:
    MSSTable *table = nullptr;
    QTableWidget *grid = nullptr;
    QCheckBox *includeCreate = nullptr;
    QCheckBox *includeDrop = nullptr;
    QComboBox *on = nullptr;
    QComboBox *textImageOn = nullptr;
    pmprop::GridWidths *widths = nullptr;
};

class MSSPropColumn : public PMPropColumn
{
    Q_OBJECT

public:
    MSSPropColumn(MSSColumn *column, QWidget *parent);
    ~MSSPropColumn() override;
};

// The column's checks and its IDENTITY: Auto Increment, and Seed and
// Increment, editable only while Auto Increment is ticked. A seed or
// increment that is no whole number of 64 bits is refused with a message
// and the stored one kept.
class MSSPropColumnChecks : public PLWPropWidget
{
    Q_OBJECT

public:
    MSSPropColumnChecks(MSSColumn *column, QWidget *parent);
    ~MSSPropColumnChecks() override;
    QTableWidget *getGrid() const { return grid; }

public slots:
    void slotApply() override;

protected slots:
    void slotActivateAutoInc(bool on);

private:
    MSSColumn *column = nullptr;
    QTableWidget *grid = nullptr;
    QComboBox *defaultValue = nullptr;
    QCheckBox *primaryKey = nullptr;
    QCheckBox *foreignKey = nullptr;
    QCheckBox *mandatory = nullptr;
    QLineEdit *minimum = nullptr;
    QLineEdit *maximum = nullptr;
    QLineEdit *format = nullptr;
    QLineEdit *unit = nullptr;
    QCheckBox *upperCase = nullptr;
    QCheckBox *lowerCase = nullptr;
    QCheckBox *restrictModify = nullptr;
    QCheckBox *hidden = nullptr;
    QCheckBox *autoInc = nullptr;
    QLineEdit *seed = nullptr;
    QLineEdit *increment = nullptr;
    pmprop::GridWidths *widths = nullptr;
};
