/*
 * Declares the table dialog, its pages and the Columns grid, all built over one PMTableBase. Each
 * page keeps the table it was built over and writes back only in slotApply. PMPropTable holds the
 * tab widget and the page pointers as protected members, so a derived dialog such as
 * PMPropTableNormal can add tabs and wrap slotApply.
 */
#pragma once
// The table dialog: General, Columns (a grid of the table's columns),
// Indexes, Keys (ordinary tables), Additional Checks, Preview, Options,
// Notes, Fill, Line, Font and Used By. Plug-ins derive their table dialogs
// from PMPropTableNormal and bring their own options through the table's
// getOptionsWidget.

#include "MVCPropTable.h"
#include "PLWPropWidget.h"
#include "PMPropCommon.h"

#include <list>

class DPropObjectFill;
class DPropObjectFont;
class DPropObjectLine;
class MVCPropModelViewList;
class PMPropRulesUsed;
class MVCPropName;
class PLWTextEdit;
class PMDomain;
class PMPropIndexes;
class PMPropKeys;
class PMPropObjectPreview;
class PMTableBase;
class PMTableNormal;
class QCheckBox;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class QTextEdit;

// The Columns grid: name, code, domain, type, arguments, vector, default
// and mandatory of every column, edited in place.
class Q_DECL_EXPORT PMPropColumns : public MVCPropTable
{
    Q_OBJECT
public:
    PMPropColumns(PMTableBase *table, QWidget *parent);
    ~PMPropColumns() override;
    void doRowGet(int row, MVCModel *column) override;
    void doRowSet(int row, MVCModel *column) override;
public slots:
    void slotNew() override;
private:
    PMTableBase *table = nullptr;
    // The model's domains in order. The index of a row's domain box maps back into this list, and
    // the blank entry sits one past its end.
    std::list<PMDomain *> domains;
};

class Q_DECL_EXPORT PMPropTableOptions : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropTableOptions(PMTableBase *table, QWidget *parent);
    ~PMPropTableOptions() override;
    QTableWidget *getTableGrid() const { return tableGrid; }
    QCheckBox *getIncludeCreate() const { return includeCreate; }
    QCheckBox *getIncludeDrop() const { return includeDrop; }
public slots:
    void slotApply() override;
protected:
    PMTableBase *table = nullptr;
    // The "Table property" grid: hidden and empty until a plug-in's
    // subclass fills it.
    QTableWidget *tableGrid = nullptr;
    QCheckBox *includeCreate = nullptr;
    QCheckBox *includeDrop = nullptr;
    // Tracks the widths of the table-property grid's two columns and stores them when the page is
    // destroyed.
    pmprop::GridWidths *widths = nullptr;
};

class PMPropTableAdditionalCheck : public QWidget
{
    Q_OBJECT
public:
    PMPropTableAdditionalCheck(QTabWidget *parent, const QString &name, const QString &text);
    ~PMPropTableAdditionalCheck() override;
    // Virtual; both getters read the editors directly at apply time.
    virtual QString getCheckName();
    virtual QString getCheckText();
private:
    QLineEdit *nameEdit = nullptr;
    QTextEdit *textEdit = nullptr;
};

class Q_DECL_EXPORT PMPropTableAdditionalChecks : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropTableAdditionalChecks(PMTableBase *table, QWidget *parent);
    ~PMPropTableAdditionalChecks() override;
    PMPropTableAdditionalCheck *getServer() const { return server; }
    PMPropTableAdditionalCheck *getClient() const { return client; }
public slots:
    void slotApply() override;
private:
    PMTableBase *table = nullptr;
    PMPropTableAdditionalCheck *server = nullptr;
    PMPropTableAdditionalCheck *client = nullptr;
};

class Q_DECL_EXPORT PMPropTable : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropTable(PMTableBase *table, QWidget *parent);
    ~PMPropTable() override;
    QTabWidget *getTabs() const { return tabs; }
    PMPropColumns *getColumns() const { return columns; }
    PMPropIndexes *getIndexes() const { return indexes; }
public slots:
    void slotApply() override;
protected:
    PMTableBase *table = nullptr;
    MVCPropName *general = nullptr;
    PMPropColumns *columns = nullptr;
    PMPropIndexes *indexes = nullptr;
    PMPropTableAdditionalChecks *additionalChecks = nullptr;
    PMPropObjectPreview *preview = nullptr;
    // Whatever the table's getOptionsWidget returns, so it is typed only as PLWPropWidget.
    PLWPropWidget *options = nullptr;
    PLWTextEdit *notes = nullptr;
    DPropObjectFill *fill = nullptr;
    DPropObjectLine *line = nullptr;
    DPropObjectFont *font = nullptr;
    // Added to the tabs after the listed pages and applied right after the notes.
    PMPropRulesUsed *rules = nullptr;
    MVCPropModelViewList *usedBy = nullptr;
    // Protected so a derived dialog can insert its own tabs.
    QTabWidget *tabs = nullptr;
};

class Q_DECL_EXPORT PMPropTableNormal : public PMPropTable
{
    Q_OBJECT
public:
    PMPropTableNormal(PMTableNormal *table, QWidget *parent);
    ~PMPropTableNormal() override;
    PMPropKeys *getKeys() const { return keys; }
public slots:
    void slotApply() override;
private:
    // Inserted at tab index 3 and applied before the base dialog's pages.
    PMPropKeys *keys = nullptr;
};
