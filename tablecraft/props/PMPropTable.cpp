/*
 * Builds the table dialog and its pages: a Columns grid edited in place, an Options page with the
 * two Create SQL checks, an Additional Checks page with server and client tabs, and the frame that
 * creates every page over the same table and tab widget. Each page reads the table when built and
 * writes it back only in its slotApply. The frame's slotApply calls the pages in a fixed order
 * with General last, then adjusts the table to its text and marks the model touched. The
 * ordinary-table dialog adds a Keys tab and applies it before the rest. PMTableBase and
 * PMTableNormal each pick their dialog through getPropertiesWidget.
 */
#include "PMPropTable.h"

#include "DPropObjectFill.h"
#include "DPropObjectFont.h"
#include "DPropObjectLine.h"
#include "MVCPropModelViewList.h"
#include "MVCPropName.h"
#include "PLWTextEdit.h"
#include "PMColumn.h"
#include "PMDataType.h"
#include "PMDomain.h"
#include "PMModel.h"
#include "PMPropCommon.h"
#include "PMPropKey.h"
#include "PMPropObjectPreview.h"
#include "PMPropRule.h"
#include "PMTableBase.h"
#include "PMTableNormal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

// --- Columns grid ---

PMPropColumns::PMPropColumns(PMTableBase *owner, QWidget *parent)
    : MVCPropTable(owner, QStringLiteral("PMColumn"), parent, false), table(owner)
{
    // The model can be null. Then no domains are listed, the domain and argument columns all stay
    // visible, and each type box gets a single blank entry.
    PMModel *model = table->getModel();
    // Domains are kept in the model's order. doRowSet lists them in this order and doRowGet maps a
    // box index back into this list, so the list must not change while the grid is open.
    if (model)
        for (MVCModel *domain : model->getModels(QString(), QString(), QStringLiteral("PMDomain"), -1))
            domains.push_back(static_cast<PMDomain *>(domain));
    setColumns({QStringLiteral("Name"), QStringLiteral("Code"), QStringLiteral("Domain"), QStringLiteral("Type"),
                QStringLiteral("Length"), QStringLiteral("Precision1"), QStringLiteral("Precision2"), QStringLiteral("Scale"),
                QStringLiteral("Vector"), QStringLiteral("Default"), QStringLiteral("Mandatory")});
    doTableSet();
    if (model) {
        // Column 3 holds each row's domain box.
        if (!model->getSupportsDomains())
            getTable()->hideColumn(3);
        // Each of the five low bits of the create option shows one argument column: bit 1 Length
        // (5), 2 Precision1 (6), 4 Precision2 (7), 8 Scale (8), 16 Vector (9). For options 5, only
        // Length and Precision2 stay visible.
        const unsigned options = model->getColumnCreateOption();
        const int bits[] = {1, 2, 4, 8, 16};
        for (int i = 0; i < 5; ++i)
            if (!(options & unsigned(bits[i])))
                getTable()->hideColumn(5 + i);
    }
    setNewEnabled(true);
}

PMPropColumns::~PMPropColumns() = default;

void PMPropColumns::doRowSet(int row, MVCModel *object)
{
    // Cells 1 to 11 hold the column's fields. Cell 0 is left to the base row and only gets the key
    // icon at the end.
    MVCPropTable::doRowSet(row, object);
    auto *column = static_cast<PMColumn *>(object);
    PMModel *model = table->getModel();
    setCellText(row, 1, column->getName());
    setCellText(row, 2, column->getCode());
    auto *domainBox = new QComboBox;
    for (PMDomain *domain : domains)
        domainBox->addItem(domain->getName());
    // The blank entry comes last and means no domain, so a column without a domain selects index
    // count - 1. With a domain, findText picks the first entry of that name, or -1 (nothing shown)
    // if the name isn't listed.
    domainBox->addItem(QString());
    domainBox->setCurrentIndex(column->getDomain() ? domainBox->findText(column->getDomain()->getName()) : domainBox->count() - 1);
    getTable()->setCellWidget(row, 3, domainBox);
    auto *typeBox = new QComboBox;
    if (model) {
        typeBox->addItems(model->getDataTypesParsed());
        // The stored type's syntax is parsed the same way as the list entries, so the match is
        // made on the shown text. With no match, the box falls back to entry 0.
        if (PMDataType *type = model->getDataType(column->getDataType())) {
            QString syntax = type->syntax;
            typeBox->setCurrentIndex(qMax(0, typeBox->findText(model->parseDataType(syntax))));
        }
    } else {
        typeBox->addItem(QString());
    }
    // A stored type the list lacks (read from a database: jsonb, uuid) is
    // shown as an entry of its own and kept.
    if (!column->getDataType().isEmpty() && typeBox->currentIndex() <= 0)
        pmprop::keepStoredEntry(typeBox, column->getDataType());
    // The entry shown at first: left as it is, the stored type stays.
    typeBox->setProperty("shownAtFirst", typeBox->currentIndex());
    getTable()->setCellWidget(row, 4, typeBox);
    setCellText(row, 5, column->getLength());
    setCellText(row, 6, column->getPrecision1());
    setCellText(row, 7, column->getPrecision2());
    setCellText(row, 8, column->getScale());
    setCellText(row, 9, column->getVector());
    setCellText(row, 10, column->getDefault());
    auto *mandatory = new QTableWidgetItem;
    // Enabled and checkable only, so the mandatory cell can be ticked but not selected or edited
    // as text.
    mandatory->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    mandatory->setCheckState(column->getMandatory() ? Qt::Checked : Qt::Unchecked);
    getTable()->setItem(row, 11, mandatory);
    // Only key columns get an icon in cell 0.
    if (column->getPrimaryKey() || column->getUniqueKey() || column->getForeignKey())
        getTable()->item(row, 0)->setIcon(column->getIcon());
}

void PMPropColumns::doRowGet(int row, MVCModel *object)
{
    auto *column = static_cast<PMColumn *>(object);
    PMModel *model = table->getModel();
    column->setName(getCellText(row, 1).trimmed());
    column->setCode(getCellText(row, 2).trimmed());
    // The type text decides the branch. Any type clears the domain and takes the argument cells; a
    // blank type takes the domain and clears the arguments and the type.
    const QString type = getCellText(row, 4).trimmed();
    auto *typeBox = qobject_cast<QComboBox *>(getTable()->cellWidget(row, 4));
    // True when the type box still shows the entry it opened with. Then the stored type name is
    // left untouched, even if the model's list lacks it.
    const bool typeKept = typeBox && typeBox->currentIndex() == typeBox->property("shownAtFirst").toInt();
    if (!type.isEmpty()) {
        column->setDomain(nullptr);
        column->setLength(getCellText(row, 5).trimmed());
        column->setPrecision1(getCellText(row, 6).trimmed());
        column->setPrecision2(getCellText(row, 7).trimmed());
        column->setScale(getCellText(row, 8).trimmed());
        column->setVector(getCellText(row, 9).trimmed());
        // A changed type is matched against each data type's parsed syntax, and the first match
        // stores its first list name. With no match, or no model, the data type stays as it was.
        if (model && !typeKept) {
            for (PMDataType *candidate : model->getDataTypes()) {
                QString syntax = candidate->syntax;
                if (model->parseDataType(syntax) == type) {
                    column->setDataType(candidate->listTypes.value(0));
                    break;
                }
            }
        }
    } else {
        auto *domainBox = qobject_cast<QComboBox *>(getTable()->cellWidget(row, 3));
        const int chosen = domainBox ? domainBox->currentIndex() : -1;
        // The box lists the domains and then one blank entry, so the blank (index domains.size())
        // or -1 sets no domain and leaves the column's domain as it was.
        if (chosen >= 0 && chosen < int(domains.size()))
            column->setDomain(*std::next(domains.begin(), chosen));
        column->setLength(QString());
        column->setPrecision1(QString());
        column->setPrecision2(QString());
        column->setScale(QString());
        column->setDataType(QString());
    }
    column->setDefault(getCellText(row, 10).trimmed());
    QTableWidgetItem *mandatory = getTable()->item(row, 11);
    column->setMandatory(mandatory && mandatory->checkState() == Qt::Checked);
    column->doUsedByApply();
}

void PMPropColumns::slotNew()
{
    // A null from getNewColumn adds no row.
    if (PMColumn *column = table->getNewColumn())
        doRowAppend(column, true);
}

// --- Options ---

PMPropTableOptions::PMPropTableOptions(PMTableBase *edited, QWidget *parent) : PLWPropWidget(parent), table(edited)
{
    auto *layout = new QHBoxLayout(this);
    tableGrid = pmprop::propertyGrid(this, 0, QStringLiteral("Table property"));
    tableGrid->setObjectName(QStringLiteral("tableProperties"));
    layout->addWidget(tableGrid);
    // The create grid has two rows, one per Create SQL check, each starting from the table's
    // current flag.
    QTableWidget *create = pmprop::propertyGrid(this, 2, QStringLiteral("Create property"));
    create->setObjectName(QStringLiteral("createProperties"));
    layout->addWidget(create);
    includeCreate = pmprop::checkRow(create, 0, QStringLiteral("Create SQL - Include Create"), table->getIsCreateSQLCreate(),
                                     QStringLiteral("Include CREATE statement when generating create script."));
    includeDrop = pmprop::checkRow(create, 1, QStringLiteral("Create SQL - Include Drop"), table->getIsCreateSQLDrop(),
                                   QStringLiteral("Include DROP statement when generating create script."));
    create->resizeColumnsToContents();
    // The table-property grid starts hidden. The widths of its columns 0 and 1 are still tracked,
    // and they are stored when the page is destroyed.
    tableGrid->hide();
    widths = new pmprop::GridWidths(this, tableGrid, {0, 1});
}

// Widths are stored on destruction, whether or not the dialog was applied.
PMPropTableOptions::~PMPropTableOptions() { widths->store(); }

void PMPropTableOptions::slotApply()
{
    // Only the two Create SQL flags are written; the table-property grid has nothing to apply
    // here.
    table->setCreateSQLCreate(includeCreate->isChecked());
    table->setCreateSQLDrop(includeDrop->isChecked());
}

// --- Additional Checks ---

PMPropTableAdditionalCheck::PMPropTableAdditionalCheck(QTabWidget *parent, const QString &name, const QString &text)
    : QWidget(parent)
{
    pmprop::checkEditor(this, 5, name, text, &nameEdit, &textEdit);
}

PMPropTableAdditionalCheck::~PMPropTableAdditionalCheck() = default;
// Both getters read the editors when called, so slotApply sees the latest edits; the text is
// passed on untrimmed.
QString PMPropTableAdditionalCheck::getCheckName() { return nameEdit->text(); }
QString PMPropTableAdditionalCheck::getCheckText() { return textEdit->toPlainText(); }

PMPropTableAdditionalChecks::PMPropTableAdditionalChecks(PMTableBase *edited, QWidget *parent)
    : PLWPropWidget(parent), table(edited)
{
    QTabWidget *tabs = pmprop::checkTabs(this, 5);
    // Both tabs open with the table's current check name and text, server first.
    server = new PMPropTableAdditionalCheck(tabs, table->getServerCheckName(), table->getServerCheck());
    client = new PMPropTableAdditionalCheck(tabs, table->getClientCheckName(), table->getClientCheck());
    pmprop::addCheckTabs(tabs, server, client);
}

PMPropTableAdditionalChecks::~PMPropTableAdditionalChecks() = default;

void PMPropTableAdditionalChecks::slotApply()
{
    table->setServerCheckName(server->getCheckName());
    table->setServerCheck(server->getCheckText());
    table->setClientCheckName(client->getCheckName());
    table->setClientCheck(client->getCheckText());
}

// --- the dialog ---

PMPropTable::PMPropTable(PMTableBase *edited, QWidget *parent) : PLWPropWidget(parent), table(edited)
{
    // The caption joins the word Table with the table's name. Every page is built over the same
    // table and tab widget.
    tabs = pmprop::dialogFrame(this, table->getIcon(), pmprop::titled(QStringLiteral("Table"), table->getName()));
    general = new MVCPropName(table, tabs);
    columns = new PMPropColumns(table, tabs);
    indexes = new PMPropIndexes(table, tabs);
    additionalChecks = new PMPropTableAdditionalChecks(table, tabs);
    preview = new PMPropObjectPreview(table, tabs, true);
    // The Options page comes from the table, so a table type can bring its own page. The frame
    // keeps it only as a PLWPropWidget and calls its slotApply.
    options = table->getOptionsWidget(tabs);
    notes = pmprop::notesPage(tabs, table->getDescription(), table->getAnnotation());
    fill = new DPropObjectFill(table, tabs);
    line = new DPropObjectLine(table, tabs);
    font = new DPropObjectFont(table, tabs);
    usedBy = pmprop::usedByPage(table, tabs);
    // Tabs are added in this order, which PMPropTableNormal relies on when it inserts Keys at
    // index 3.
    pmprop::addTabs(tabs, {{general, "General"},
                           {columns, "Columns"},
                           {indexes, "Indexes"},
                           {additionalChecks, "Additional Checks"},
                           {preview, "Preview"},
                           {options, "Options"},
                           {notes, "Notes"},
                           {fill, "Fill"},
                           {line, "Line"},
                           {font, "Font"},
                           {usedBy, "Used By"}});
    // The rules page is added after the listed tabs and kept for slotApply.
    rules = PMPropRulesUsed::addTo(tabs, table);
}

PMPropTable::~PMPropTable() = default;

void PMPropTable::slotApply()
{
    // Pages apply in this order, with General last, just before the table is fitted to its text
    // and the model is marked as changed. Notes are written through applyNotes rather than through
    // a page slot.
    columns->slotApply();
    indexes->slotApply();
    pmprop::applyNotes(table, notes);
    rules->slotApply();
    additionalChecks->slotApply();
    preview->slotApply();
    options->slotApply();
    fill->slotApply();
    line->slotApply();
    font->slotApply();
    general->slotApply();
    table->doAdjustToText();
    pmprop::touched(table->getModel());
}

// Virtual: a PMTableNormal returns its own dialog with the Keys tab instead.
QWidget *PMTableBase::getPropertiesWidget(QWidget *parent) { return new PMPropTable(this, parent); }

// The default Options page. A table type that overrides this brings its own page, and the frame
// applies whatever is returned.
PLWPropWidget *PMTableBase::getOptionsWidget(QWidget *parent) { return new PMPropTableOptions(this, parent); }

PMPropTableNormal::PMPropTableNormal(PMTableNormal *edited, QWidget *parent) : PMPropTable(edited, parent)
{
    // Index 3 places Keys after General, Columns and Indexes, and before Additional Checks.
    keys = new PMPropKeys(edited, tabs);
    tabs->insertTab(3, keys, QStringLiteral("Keys"));
    keys->ensurePolished();
}

PMPropTableNormal::~PMPropTableNormal() = default;

void PMPropTableNormal::slotApply()
{
    // Keys are applied before every page of the base dialog, including the columns.
    keys->slotApply();
    PMPropTable::slotApply();
}

QWidget *PMTableNormal::getPropertiesWidget(QWidget *parent) { return new PMPropTableNormal(this, parent); }
