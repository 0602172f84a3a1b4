/*
 * Declares the pages of the view dialog and the tab widget that holds them. Each page keeps the
 * PMView it edits and the editors it built, offers those editors through getters, and writes them
 * back in slotApply. PMPropView keeps one pointer per tab so that its own slotApply can drive
 * every page in order.
 */
#pragma once
// The view dialog: General, Tables, Columns, Definition, Preview, Options,
// Notes, Rules, Fill, Line, Font and Used By. The pages apply in that order and
// General last (it renames the view); Tables and Columns come before the
// definition, so with the parse flag on the parsed lists win.

#include "PLWPropWidget.h"

class DPropObjectFill;
class DPropObjectFont;
class DPropObjectLine;
class MVCPropModelViewList;
class MVCPropName;
class PLWTextEdit;
class PLWValueList;
class PMPropObjectPreview;
class PMPropRulesUsed;
class PMView;
class QCheckBox;
class QTabWidget;
class QTableWidget;

namespace qzwidgets {
class TextEditor;
}
namespace pmprop {
class GridWidths;
}

// The view's table names, edited as a value list.
class PMPropViewTables : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropViewTables(PMView *view, QWidget *parent);
    ~PMPropViewTables() override;
    PLWValueList *getList() const { return list; }
public slots:
    void slotApply() override;
private:
    PMView *view = nullptr;
    PLWValueList *list = nullptr;
};

// The view's column names, edited as a value list.
class PMPropViewColumns : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropViewColumns(PMView *view, QWidget *parent);
    ~PMPropViewColumns() override;
    PLWValueList *getList() const { return list; }
public slots:
    void slotApply() override;
private:
    PMView *view = nullptr;
    PLWValueList *list = nullptr;
};

// The view's SQL definition in a text editor that the page deletes itself.
class PMPropViewDef : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropViewDef(PMView *view, QWidget *parent);
    ~PMPropViewDef() override;
    qzwidgets::TextEditor *getEditor() const { return editor; }
public slots:
    void slotApply() override;
private:
    PMView *view = nullptr;
    // Created by the text editor manager, not by new in this class.
    qzwidgets::TextEditor *editor = nullptr;
};

// Three check rows: include CREATE, include DROP and parse.
class PMPropViewOptions : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropViewOptions(PMView *view, QWidget *parent);
    ~PMPropViewOptions() override;
    QCheckBox *getIncludeCreate() const { return includeCreate; }
    QCheckBox *getIncludeDrop() const { return includeDrop; }
    QCheckBox *getParse() const { return parse; }
public slots:
    void slotApply() override;
private:
    PMView *view = nullptr;
    QTableWidget *grid = nullptr;
    QCheckBox *includeCreate = nullptr;
    QCheckBox *includeDrop = nullptr;
    QCheckBox *parse = nullptr;
    // Column widths of grid, handed to store() when the page is destroyed.
    pmprop::GridWidths *widths = nullptr;
};

class Q_DECL_EXPORT PMPropView : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropView(PMView *view, QWidget *parent);
    ~PMPropView() override;
    QTabWidget *getTabs() const { return tabs; }
    PMPropViewTables *getTables() const { return tables; }
    PMPropViewColumns *getColumns() const { return columns; }
    PMPropViewDef *getDefinition() const { return definition; }
    PMPropViewOptions *getOptions() const { return options; }
    PLWTextEdit *getNotes() const { return notes; }
    PMPropRulesUsed *getRules() const { return rules; }
public slots:
    void slotApply() override;
private:
    PMView *view = nullptr;
    MVCPropName *general = nullptr;
    PMPropViewTables *tables = nullptr;
    PMPropViewColumns *columns = nullptr;
    PMPropViewDef *definition = nullptr;
    PMPropObjectPreview *preview = nullptr;
    PMPropViewOptions *options = nullptr;
    PLWTextEdit *notes = nullptr;
    // Between Notes and Fill, applied after the Notes.
    PMPropRulesUsed *rules = nullptr;
    DPropObjectFill *fill = nullptr;
    DPropObjectLine *line = nullptr;
    DPropObjectFont *font = nullptr;
    MVCPropModelViewList *usedBy = nullptr;
    // Built by the dialog frame; every page is created on it.
    QTabWidget *tabs = nullptr;
};
