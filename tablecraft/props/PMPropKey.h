#pragma once
// Keys and indexes of a table: the Keys and Indexes grids of the table
// dialog (New creates the object at once and opens its dialog; a cancelled
// dialog takes the new object away again), the key dialog with its column
// pairs, options and text field, and the index dialog with its columns.

#include "MVCPropTable.h"
#include "PLWPropWidget.h"
#include "PMPropCommon.h"
#include "PMPropOptionGrid.h"

#include <memory>

class MVCPropModelViewList;
class PMPropRulesUsed;
class MVCPropName;
class PLWTextEdit;
class PMIndex;
class PMKey;
class PMPropObjectPreview;
class PMTableBase;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class QTextEdit;

namespace pmprop {
// The table dialog's page at index with that label re-reads its rows.
void refreshSibling(QWidget *grid, int index, const QString &label);
// Before a key or index dialog opens from the table dialog: its General and
// Columns pages are written into the table, so the row dialog lists the
// columns and names as they stand in the dialog.
void applyTablePages(QWidget *grid);
} // namespace pmprop

class Q_DECL_EXPORT PMPropKeys : public MVCPropTable
{
    Q_OBJECT
public:
    PMPropKeys(PMTableBase *table, QWidget *parent);
    ~PMPropKeys() override;
    void doRowGet(int row, MVCModel *key) override;
    void doRowSet(int row, MVCModel *key) override;
public slots:
    void slotNew() override;
    void slotEdit() override;
    void slotDelete() override;
private:
    PMTableBase *table = nullptr;
};

// The key's column pairs: the child column and, for a foreign key, the
// parent column.
class Q_DECL_EXPORT PMPropRefColumns : public MVCPropTable
{
    Q_OBJECT
public:
    PMPropRefColumns(PMKey *key, QWidget *parent);
    ~PMPropRefColumns() override;
    void doRowGet(int row, MVCModel *pair) override;
    void doRowSet(int row, MVCModel *pair) override;
public slots:
    void slotNew() override;
    virtual void slotSetColumns(int type);
    void slotDelete() override;
private:
    PMKey *key = nullptr;
    pmprop::GridWidths *widths = nullptr;
};

class PMPropKeyGeneral : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropKeyGeneral(PMKey *key, QWidget *parent);
    ~PMPropKeyGeneral() override;
    QLineEdit *getNameEdit() const { return nameEdit; }
    QLineEdit *getCodeEdit() const { return codeEdit; }
    QComboBox *getTypeBox() const { return typeBox; }
public slots:
    void slotApply() override;
signals:
    void key(int type);
private:
    PMKey *pkey = nullptr;
    QLabel *oid = nullptr;
    QLineEdit *nameEdit = nullptr;
    QLineEdit *codeEdit = nullptr;
    QTextEdit *commentEdit = nullptr;
    QComboBox *typeBox = nullptr;
};

class PMPropKeyOptions : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropKeyOptions(PMKey *key, QWidget *parent);
    ~PMPropKeyOptions() override;
    QTableWidget *getGrid() const { return grid; }
public slots:
    void slotApply() override;
private:
    PMKey *key = nullptr;
    QTableWidget *grid = nullptr;
    QComboBox *match = nullptr;
    QComboBox *onDelete = nullptr;
    QComboBox *onUpdate = nullptr;
    QCheckBox *deferrable = nullptr;
    QCheckBox *deferred = nullptr;
    QCheckBox *includeCreate = nullptr;
    QCheckBox *includeDrop = nullptr;
};

class Q_DECL_EXPORT PMPropKeyText : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropKeyText(PMKey *key, QWidget *parent);
    ~PMPropKeyText() override;
    QComboBox *getTextField() const { return textField; }
public slots:
    void slotApply() override;
private:
    PMKey *key = nullptr;
    QComboBox *textField = nullptr;
};

class PMPropKey : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropKey(PMKey *key, QWidget *parent);
    ~PMPropKey() override;
    QTabWidget *getTabs() const { return tabs; }
public slots:
    void slotApply() override;
private:
    PMKey *key = nullptr;
    PMPropKeyGeneral *general = nullptr;
    PMPropRefColumns *columns = nullptr;
    PMPropKeyOptions *options = nullptr;
    PMPropObjectPreview *preview = nullptr;
    PLWTextEdit *notes = nullptr;
    PMPropKeyText *text = nullptr;
    PMPropRulesUsed *rules = nullptr;
    MVCPropModelViewList *usedBy = nullptr;
    QTabWidget *tabs = nullptr;
};

class Q_DECL_EXPORT PMPropIndexes : public MVCPropTable
{
    Q_OBJECT
public:
    PMPropIndexes(PMTableBase *table, QWidget *parent);
    ~PMPropIndexes() override;
    void doRowGet(int row, MVCModel *index) override;
    void doRowSet(int row, MVCModel *index) override;
public slots:
    void slotNew() override;
    void slotEdit() override;
    void slotDelete() override;
private:
    PMTableBase *table = nullptr;
};

// The index columns: "Column", a pick list of the table's columns, then
// one grid column per row of the index's getIndexColumnRows (the
// library's "Order"): a pick list for a row of choices, else a text cell.
class Q_DECL_EXPORT PMPropIndexColumns : public MVCPropTable
{
    Q_OBJECT
public:
    PMPropIndexColumns(PMIndex *index, QWidget *parent);
    ~PMPropIndexColumns() override;
    void doRowGet(int row, MVCModel *indexColumn) override;
    void doRowSet(int row, MVCModel *indexColumn) override;
public slots:
    void slotNew() override;
private:
    PMIndex *index = nullptr;
    const PMOptionRows *rows = nullptr;
};

// The Options page: "Unique", the index's option rows, then (unless left
// out) "Create SQL - Include Create" and "Create SQL - Include Drop". Its
// widths are kept under widthsName, else under its own class name.
class Q_DECL_EXPORT PMPropIndexOptions : public PMPropOptionGrid
{
    Q_OBJECT
public:
    PMPropIndexOptions(PMIndex *index, QWidget *parent, bool createRows = true, const QString &widthsName = QString());
    ~PMPropIndexOptions() override;
    QCheckBox *getUnique() const { return unique; }
    // The editor of an option row, by its attribute.
    QWidget *editor(const char *attribute) const;
public slots:
    void slotApply() override;
private:
    PMIndex *index = nullptr;
    QCheckBox *unique = nullptr;
    pmprop::OptionEditors *options = nullptr;
    QCheckBox *includeCreate = nullptr;
    QCheckBox *includeDrop = nullptr;
};

// The index dialog. The full frame: General, Columns, Options, Preview,
// Notes, Used By and Rules, applied Columns, Options, Preview, Notes,
// Rules, then General (it may rename). The short frame, a dialect's
// smaller dialog: General, Columns, Options without the Create SQL rows
// and Used By, applied General first. A dialect's dialog derives from it
// and names its Options page's widths.
class Q_DECL_EXPORT PMPropIndex : public PLWPropWidget
{
    Q_OBJECT
public:
    enum Frame { Full, Short };
    PMPropIndex(PMIndex *index, QWidget *parent, Frame frame = Full, const QString &widthsName = QString());
    ~PMPropIndex() override;
    QTabWidget *getTabs() const { return tabs; }
    PMPropIndexColumns *getColumns() const { return columns; }
    PMPropIndexOptions *getOptions() const { return options; }
public slots:
    void slotApply() override;
private:
    PMIndex *index = nullptr;
    Frame frame = Full;
    MVCPropName *general = nullptr;
    PMPropIndexColumns *columns = nullptr;
    PMPropObjectPreview *preview = nullptr;
    PMPropIndexOptions *options = nullptr;
    PLWTextEdit *notes = nullptr;
    PMPropRulesUsed *rules = nullptr;
    MVCPropModelViewList *usedBy = nullptr;
    QTabWidget *tabs = nullptr;
};
