/*
 * Builds the property dialog of a PMView: list pages for its tables and columns, a SQL editor for
 * its definition, an options page of three check rows, and PMPropView, which puts these and the
 * shared pages into tabs. Each page reads the view in its constructor and writes back only in
 * slotApply. PMPropView::slotApply calls the pages in a fixed order, then resizes the view's box,
 * marks its model as touched and redraws it. PMView::getPropertiesWidget opens the dialog through
 * this class.
 */
#include "PMPropView.h"

#include "DPropObjectFill.h"
#include "DPropObjectFont.h"
#include "DPropObjectLine.h"
#include "MVCPropModelViewList.h"
#include "MVCPropName.h"
#include "PLWSettings.h"
#include "PLWTextEdit.h"
#include "PLWTextEditorManager.h"
#include "PLWValueList.h"
#include "PMPropCommon.h"
#include "PMPropObjectPreview.h"
#include "PMPropRule.h"
#include "PMView.h"
#include "TextEditor.h"
#include "TextEditorManager.h"

#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Installs the layout on page itself with 5-pixel margins, so each page calls it only once; a
// widget holds a single layout.
QVBoxLayout *viewPageLayout(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(5, 5, 5, 5);
    return layout;
}

} // namespace

// --- Tables and Columns ---

PMPropViewTables::PMPropViewTables(PMView *edited, QWidget *parent) : PLWPropWidget(parent), view(edited)
{
    // Starts from the view's stored table names, and slotApply replaces that whole list with the
    // edited one.
    list = new PLWValueList(view->getTables(), this);
    viewPageLayout(this)->addWidget(list);
}

PMPropViewTables::~PMPropViewTables() = default;

void PMPropViewTables::slotApply() { view->setTables(list->getValues()); }

PMPropViewColumns::PMPropViewColumns(PMView *edited, QWidget *parent) : PLWPropWidget(parent), view(edited)
{
    // Same as the table list, but for the view's column names.
    list = new PLWValueList(view->getColumns(), this);
    viewPageLayout(this)->addWidget(list);
}

PMPropViewColumns::~PMPropViewColumns() = default;

void PMPropViewColumns::slotApply() { view->setColumns(list->getValues()); }

// --- Definition ---

PMPropViewDef::PMPropViewDef(PMView *edited, QWidget *parent) : PLWPropWidget(parent), view(edited)
{
    // The font comes from the SQL editor area's default settings, falling back to the family and
    // point size of a default QFont when an entry is missing.
    const QString prefix = QStringLiteral("/Plinthwork/SQLFileEditorEditorArea/Defaults/");
    PLWSettings settings;
    QFont font;
    font.setFamily(settings.readEntry(prefix + QStringLiteral("FontFamily"), font.family()));
    font.setPointSize(settings.readNumEntry(prefix + QStringLiteral("FontPoints"), font.pointSize()));
    // The editor comes from the text editor manager and is deleted explicitly in the destructor.
    editor = PLWTextEditorManager::manager()->createEditor(this);
    editor->setFont(font);
    editor->setText(view->getDef());
    // Highlighting follows the view's SQL dialect, and the cursor starts at the top of the text.
    editor->setHighlight(view->getSqlDialect());
    editor->moveCursor(0, 0);
    viewPageLayout(this)->addWidget(editor);
}

PMPropViewDef::~PMPropViewDef() { delete editor; }

// The definition is stored trimmed, so leading and trailing blank lines are dropped.
void PMPropViewDef::slotApply() { view->setDef(editor->text().trimmed()); }

// --- Options ---

PMPropViewOptions::PMPropViewOptions(PMView *edited, QWidget *parent) : PLWPropWidget(parent), view(edited)
{
    // Three rows, one for each check row below, at indexes 0 to 2.
    grid = pmprop::propertyGrid(this, 3);
    viewPageLayout(this)->addWidget(grid);
    includeCreate = pmprop::checkRow(grid, 0, QStringLiteral("Create SQL - Include Create"), view->getIsCreateSQLCreate(),
                                     QStringLiteral("Include CREATE statement when generating create script."));
    includeDrop = pmprop::checkRow(grid, 1, QStringLiteral("Create SQL - Include Drop"), view->getIsCreateSQLDrop(),
                                   QStringLiteral("Include DROP statement when generating create script."));
    parse = pmprop::checkRow(grid, 2, QStringLiteral("Parse"), view->getParse(),
                             QStringLiteral("Try to be smart by simple parse on SQL to get tables and columns."));
    // Tracks grid columns 0 and 1; the destructor calls store() on it when the page is destroyed.
    widths = new pmprop::GridWidths(this, grid, {0, 1});
}

PMPropViewOptions::~PMPropViewOptions() { widths->store(); }

void PMPropViewOptions::slotApply()
{
    view->setCreateSQLCreate(includeCreate->isChecked());
    view->setCreateSQLDrop(includeDrop->isChecked());
    view->setParse(parse->isChecked());
}

// --- the dialog ---

PMPropView::PMPropView(PMView *edited, QWidget *parent) : PLWPropWidget(parent), view(edited)
{
    tabs = pmprop::dialogFrame(this, view->getIcon(), pmprop::titled(QStringLiteral("View"), view->getName()));
    general = new MVCPropName(view, tabs);
    tables = new PMPropViewTables(view, tabs);
    columns = new PMPropViewColumns(view, tabs);
    definition = new PMPropViewDef(view, tabs);
    preview = new PMPropObjectPreview(view, tabs, true);
    options = new PMPropViewOptions(view, tabs);
    notes = pmprop::notesPage(tabs, view->getDescription(), view->getAnnotation());
    fill = new DPropObjectFill(view, tabs);
    line = new DPropObjectLine(view, tabs);
    font = new DPropObjectFont(view, tabs);
    usedBy = pmprop::usedByPage(view, tabs);
    pmprop::addTabs(tabs, {{general, "General"},
                           {tables, "Tables"},
                           {columns, "Columns"},
                           {definition, "Definition"},
                           {preview, "Preview"},
                           {options, "Options"},
                           {notes, "Notes"},
                           {fill, "Fill"},
                           {line, "Line"},
                           {font, "Font"},
                           {usedBy, "Used By"}});
    rules = PMPropRulesUsed::addTo(tabs, view);
}

PMPropView::~PMPropView() = default;

// Order matters: the tables and columns are applied before the definition, the notes before the
// rules, and general last.
void PMPropView::slotApply()
{
    tables->slotApply();
    columns->slotApply();
    definition->slotApply();
    preview->slotApply();
    options->slotApply();
    pmprop::applyNotes(view, notes);
    rules->slotApply();
    fill->slotApply();
    line->slotApply();
    font->slotApply();
    // Applied last because it renames the view, after every other page has written its values.
    general->slotApply();
    // The box takes the size of its name, columns and tables, as a table's does.
    view->doAdjustToText();
    // The model is marked as touched once, after all the pages have been applied, and only then is
    // the view redrawn.
    pmprop::touched(view->getModel());
    view->update();
}

// Each call builds a new dialog on the given parent.
QWidget *PMView::getPropertiesWidget(QWidget *parent) { return new PMPropView(this, parent); }
