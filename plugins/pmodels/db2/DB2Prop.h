#pragma once
// The DB2 pages: the table and column dialogs (the library's, the column's
// Checks page DB2's own), the index dialog (Index, Columns, Options, Used
// By), the sequence dialog (General, Preview, Options, Used By), the
// distinct-type dialog with its Definition page, the model's grid of
// distinct types and the model dialog. Every option page is an option
// grid; rows that need a number refuse other text with a message and keep
// the stored value; a stored value that a pick list lacks is shown as an
// entry of its own and kept while untouched.

#include "MVCPropTable.h"
#include "PLWPropWidget.h"
#include "PMPropColumn.h"
#include "PMPropKey.h"
#include "PMPropModel.h"
#include "PMPropOptionGrid.h"
#include "PMPropStoredCode.h"
#include "PMPropTable.h"

class DB2Column;
class DB2DistinctType;
class DB2Index;
class DB2Sequence;
class MVCPropModelViewList;
class MVCPropName;
class PLWTextEdit;
class PMModel;
class PMPropObjectPreview;
class PMPropRulesUsed;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace db2prop {
// The unit of a large object's length: a blank entry, then "Giga Byte",
// "Kilo Byte" and "Mega Byte" for "G", "K" and "M".
const PMPropOptionGrid::Choices &lobUnits();
} // namespace db2prop

class DB2PropTable : public PMPropTableNormal
{
    Q_OBJECT

public:
    DB2PropTable(PMTableNormal *table, QWidget *parent);
    ~DB2PropTable() override;
};

class DB2PropColumn : public PMPropColumn
{
    Q_OBJECT

public:
    DB2PropColumn(DB2Column *column, QWidget *parent);
    ~DB2PropColumn() override;
};

// The library's twelve column checks, then the LOB unit, FOR BIT DATA,
// identity with its start and increment, the generated expression and
// ALWAYS or BY DEFAULT.
class DB2PropColumnChecks : public PMPropOptionGrid
{
    Q_OBJECT

public:
    DB2PropColumnChecks(DB2Column *column, QWidget *parent);
    ~DB2PropColumnChecks() override;

public slots:
    void slotApply() override;

private:
    DB2Column *column = nullptr;
    pmprop::ColumnChecks checks;
    QComboBox *lobUnit = nullptr;
    QCheckBox *forBitData = nullptr;
    QCheckBox *identity = nullptr;
    QLineEdit *startWith = nullptr;
    QLineEdit *incrementBy = nullptr;
    QLineEdit *generated = nullptr;
    QComboBox *applyGenerated = nullptr;
};

// The index's columns with their order, the library's grid.
class DB2PropIndexColumns : public PMPropIndexColumns
{
    Q_OBJECT

public:
    DB2PropIndexColumns(DB2Index *index, QWidget *parent);
    ~DB2PropIndexColumns() override;
};

// Unique, Cluster, Nickname Only, PCT Free, Min PCT Used and Allow Reverse
// Scan.
class DB2PropIndexOptions : public PMPropOptionGrid
{
    Q_OBJECT

public:
    DB2PropIndexOptions(DB2Index *index, QWidget *parent);
    ~DB2PropIndexOptions() override;

public slots:
    void slotApply() override;

private:
    DB2Index *index = nullptr;
    QCheckBox *unique = nullptr;
    QCheckBox *cluster = nullptr;
    QCheckBox *specificationOnly = nullptr;
    QLineEdit *pctFree = nullptr;
    QLineEdit *minPctUsed = nullptr;
    QCheckBox *allowReverseScan = nullptr;
};

// Applied name first, then the columns and the options; Used By is shown
// only.
class DB2PropIndex : public PLWPropWidget
{
    Q_OBJECT

public:
    DB2PropIndex(DB2Index *index, QWidget *parent);
    ~DB2PropIndex() override;
    QTabWidget *getTabs() const { return tabs; }

public slots:
    void slotApply() override;

private:
    MVCPropName *name = nullptr;
    DB2PropIndexColumns *columns = nullptr;
    DB2PropIndexOptions *options = nullptr;
    MVCPropModelViewList *usedBy = nullptr;
    QTabWidget *tabs = nullptr;
};

// Inc By, Min Value, Max Value, Start Value and Cache Amount (whole
// numbers), Cycle and Order.
class DB2PropSequenceOptions : public PMPropStoredOptions
{
    Q_OBJECT

public:
    DB2PropSequenceOptions(DB2Sequence *sequence, QWidget *parent);
    ~DB2PropSequenceOptions() override;

public slots:
    void slotApply() override;

private:
    DB2Sequence *sequence = nullptr;
    QLineEdit *increment = nullptr;
    QLineEdit *minValue = nullptr;
    QLineEdit *maxValue = nullptr;
    QLineEdit *startValue = nullptr;
    QLineEdit *cache = nullptr;
    QCheckBox *cycle = nullptr;
    QCheckBox *ordered = nullptr;
};

// General, Preview (create and drop), Options and Used By, applied
// General, Preview, Options.
class DB2PropSequence : public PMPropStored
{
    Q_OBJECT

public:
    DB2PropSequence(DB2Sequence *sequence, QWidget *parent);
    ~DB2PropSequence() override;
};

// Type, Length, Decimals, Units of Length (LOB), For Bit Data and With
// Comparisons.
class DB2PropDistinctTypeDef : public PMPropOptionGrid
{
    Q_OBJECT

public:
    DB2PropDistinctTypeDef(DB2DistinctType *type, QWidget *parent);
    ~DB2PropDistinctTypeDef() override;

public slots:
    void slotApply() override;

private:
    DB2DistinctType *type = nullptr;
    QComboBox *dataType = nullptr;
    QLineEdit *length = nullptr;
    QLineEdit *decimals = nullptr;
    QComboBox *unit = nullptr;
    QCheckBox *forBitData = nullptr;
    QCheckBox *withComparisons = nullptr;
};

// Distinct Type (the name), Definition, Preview, Notes, Rules and Used
// By, applied name, Definition, Preview, Notes, Rules.
class DB2PropDistinctType : public PLWPropWidget
{
    Q_OBJECT

public:
    DB2PropDistinctType(DB2DistinctType *type, QWidget *parent);
    ~DB2PropDistinctType() override;
    QTabWidget *getTabs() const { return tabs; }

public slots:
    void slotApply() override;

private:
    DB2DistinctType *type = nullptr;
    MVCPropName *name = nullptr;
    DB2PropDistinctTypeDef *definition = nullptr;
    MVCPropModelViewList *usedBy = nullptr;
    PMPropObjectPreview *preview = nullptr;
    PLWTextEdit *notes = nullptr;
    PMPropRulesUsed *rules = nullptr;
    QTabWidget *tabs = nullptr;
};

// The model's distinct types: name, type, length, decimals and "*" for
// WITH COMPARISONS. New makes one, opens its dialog and adds its row.
class DB2PropDistinctTypes : public MVCPropTable
{
    Q_OBJECT

public:
    DB2PropDistinctTypes(MVCModel *model, QWidget *parent);
    ~DB2PropDistinctTypes() override;
    void doRowGet(int row, MVCModel *type) override;
    void doRowSet(int row, MVCModel *type) override;

public slots:
    void slotNew() override;
};

// The library's model pages with the distinct types where its dialog has
// the domains; applied notes, Validation, Rules, Sequences, Procedures,
// Distinct types, Display, Background, Preferences, then General.
class DB2PropModel : public PMPropModel
{
    Q_OBJECT

public:
    DB2PropModel(PMModel *model, QWidget *parent);
    ~DB2PropModel() override;
};
