#pragma once
// The Firebird model's pages. The column and table dialogs are the
// library's under Firebird class names, with Firebird's Checks page of a
// column (the library's options and the column's Firebird texts) and
// Options page of a table (external file and check). The domain dialog has
// its own frame with Firebird's Checks and Options pages; the index dialog
// is the library's full one, its direction on the Options page and no
// order column in its Columns grid. Every option page is an option grid
// (PMPropOptionGrid) that keeps its widths under its own class name and
// writes what was typed, trimmed, checking nothing.

#include "PMPropColumn.h"
#include "PMPropDomain.h"
#include "PMPropKey.h"
#include "PMPropOptionGrid.h"
#include "PMPropTable.h"

class FBColumn;
class FBDomain;
class FBIndex;
class FBTable;
class QCheckBox;
class QComboBox;
class QLineEdit;

class FBPropColumn : public PMPropColumn
{
    Q_OBJECT

public:
    FBPropColumn(FBColumn *column, QWidget *parent);
    ~FBPropColumn() override;
};

// Nineteen rows: Default, the key flags (shown, not changed), Mandatory,
// Computed By, Minimum, Maximum, Format, Unit, the four value flags, then
// Collate, Array, BlobSegmentSize, BlobSubType and CharacterSet.
class FBPropColumnChecks : public PMPropOptionGrid
{
    Q_OBJECT

public:
    FBPropColumnChecks(FBColumn *column, QWidget *parent);
    ~FBPropColumnChecks() override;

public slots:
    void slotApply() override;

private:
    FBColumn *column = nullptr;
    QComboBox *defaultValue = nullptr;
    QCheckBox *primaryKey = nullptr;
    QCheckBox *foreignKey = nullptr;
    QCheckBox *mandatory = nullptr;
    QLineEdit *computedBy = nullptr;
    QCheckBox *uniqueKey = nullptr;
    QLineEdit *minimum = nullptr;
    QLineEdit *maximum = nullptr;
    QLineEdit *format = nullptr;
    QLineEdit *unit = nullptr;
    QCheckBox *upperCase = nullptr;
    QCheckBox *lowerCase = nullptr;
    QCheckBox *restrictModify = nullptr;
    QCheckBox *hidden = nullptr;
    QLineEdit *collate = nullptr;
    QLineEdit *array = nullptr;
    QLineEdit *blobSegmentSize = nullptr;
    QLineEdit *blobSubType = nullptr;
    QLineEdit *characterSet = nullptr;
};

// Default, Mandatory, Minimum, Maximum, Format, Unit and the three value
// flags.
class FBPropDomainChecks : public PMPropOptionGrid
{
    Q_OBJECT

public:
    FBPropDomainChecks(FBDomain *domain, QWidget *parent);
    ~FBPropDomainChecks() override;

public slots:
    void slotApply() override;

private:
    FBDomain *domain = nullptr;
    QComboBox *defaultValue = nullptr;
    QCheckBox *mandatory = nullptr;
    QLineEdit *minimum = nullptr;
    QLineEdit *maximum = nullptr;
    QLineEdit *format = nullptr;
    QLineEdit *unit = nullptr;
    QCheckBox *upperCase = nullptr;
    QCheckBox *lowerCase = nullptr;
    QCheckBox *restrictModify = nullptr;
};

// Collate, Array, BlobSegmentSize, BlobSubType, CharacterSet and the two
// script switches.
class FBPropDomainOptions : public PMPropOptionGrid
{
    Q_OBJECT

public:
    FBPropDomainOptions(FBDomain *domain, QWidget *parent);
    ~FBPropDomainOptions() override;

public slots:
    void slotApply() override;

private:
    FBDomain *domain = nullptr;
    QLineEdit *collate = nullptr;
    QLineEdit *array = nullptr;
    QLineEdit *blobSegmentSize = nullptr;
    QLineEdit *blobSubType = nullptr;
    QLineEdit *characterSet = nullptr;
    QCheckBox *includeCreate = nullptr;
    QCheckBox *includeDrop = nullptr;
};

// The library's domain dialog with Firebird's Checks and Options pages:
// General, Data Type, Checks, Values, Additional Checks, Preview, Options,
// Notes, Rules, Used By; applied in that order, General last (it may
// rename the domain).
class FBPropDomain : public PMPropDomain
{
    Q_OBJECT

public:
    FBPropDomain(FBDomain *domain, QWidget *parent);
    ~FBPropDomain() override;
};

// The library's index dialog: General, Columns, Options (Unique, Order and
// the script switches, its widths as "FBPropIndexOptions"), Preview,
// Notes, Rules, Used By.
class FBPropIndex : public PMPropIndex
{
    Q_OBJECT

public:
    FBPropIndex(FBIndex *index, QWidget *parent);
    ~FBPropIndex() override;
};

class FBPropTable : public PMPropTableNormal
{
    Q_OBJECT

public:
    FBPropTable(FBTable *table, QWidget *parent);
    ~FBPropTable() override;
};

// External File and Check.
class FBPropTableOptions : public PMPropOptionGrid
{
    Q_OBJECT

public:
    FBPropTableOptions(FBTable *table, QWidget *parent);
    ~FBPropTableOptions() override;

public slots:
    void slotApply() override;

private:
    FBTable *table = nullptr;
    QLineEdit *fileSpec = nullptr;
    QLineEdit *check = nullptr;
};
