/*
 * The domain dialog and its pages, and the Domains grid of a model. Each page reads the domain
 * when built and writes back only in its own slotApply; PMPropDomain::slotApply calls the pages in
 * a fixed order and then marks the model modified. The second constructor takes makers for the
 * Checks and Options pages, so a caller can put other pages in those two slots; the first
 * constructor passes the standard ones. The Domains grid edits some fields of many domains in
 * cells and opens this dialog for a new domain.
 */
#include "PMPropDomain.h"

#include "MVCPropModelViewList.h"
#include "MVCPropName.h"
#include "PLWTextEdit.h"
#include "PLWValueList.h"
#include "PMDataType.h"
#include "PMDomain.h"
#include "PMModel.h"
#include "PMPropObjectPreview.h"
#include "PMPropRule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

// --- arguments ---

PMPropDomainDataTypeArgs::PMPropDomainDataTypeArgs(PMDomain *edited, QWidget *parent) : PMPropTypeArgs(edited, true, parent) {}

PMPropDomainDataTypeArgs::~PMPropDomainDataTypeArgs() = default;

// --- Data Type ---

PMPropDomainDataType::PMPropDomainDataType(PMDomain *edited, QWidget *parent) : PLWPropWidget(parent), domain(edited)
{
    // Without a model the list stays empty.
    if (PMModel *model = domain->getModel())
        dataTypes = model->getDataTypes();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 15, 15, 15);
    layout->setSpacing(15);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Data Type"), this));
    dataTypeBox = pmprop::dataTypeBox(this, dataTypes, domain->getDataType());
    row->addWidget(dataTypeBox);
    row->addStretch(10);
    layout->addLayout(row);
    args = new PMPropDomainDataTypeArgs(domain, this);
    layout->addWidget(args);
    information = pmprop::informationBox(this);
    layout->addWidget(information);
    // Called once before connecting so the argument editors and information match the initial
    // choice.
    slotDataTypeChanged(dataTypeBox->currentText());
    connect(dataTypeBox, &QComboBox::textActivated, this, &PMPropDomainDataType::slotDataTypeChanged);
}

PMPropDomainDataType::~PMPropDomainDataType() = default;

void PMPropDomainDataType::slotDataTypeChanged(const QString &syntax)
{
    args->slotDataTypeSyntax(syntax);
    // The argument editors follow the syntax text, while the information follows the box's current
    // index into dataTypes.
    information->setHtml(pmprop::dataTypeInformationAt(dataTypes, dataTypeBox->currentIndex()));
}

void PMPropDomainDataType::slotApply()
{
    // Arguments are written only when showsStoredType answers false for the box; the data type
    // name is written in either case.
    if (!pmprop::showsStoredType(dataTypeBox))
        args->slotApply();
    domain->setDataType(pmprop::dataTypeNameOf(dataTypeBox, dataTypes));
}

// --- Checks ---

PMPropDomainChecks::PMPropDomainChecks(PMDomain *edited, QWidget *parent) : PLWPropWidget(parent), domain(edited)
{
    auto *layout = new QVBoxLayout(this);
    // Nine rows: value rows from row 0, Mandatory at row 5 and case rows from row 6; the count
    // must match what those helpers fill.
    grid = pmprop::propertyGrid(this, 9);
    layout->addWidget(grid);
    using namespace pmprop;
    valueRows(grid, 0, domain, domain->getModel(), &valueChecks);
    mandatory = checkRow(grid, 5, QStringLiteral("Mandatory"), domain->isMandatory(), QStringLiteral("mandatory values ( not null )"));
    caseRows(grid, 6, domain, &valueChecks);
    // Keeps the widths of both columns under this page's run-time class name.
    widths = new pmprop::GridWidths(this, grid, {0, 1});
}

// Writes the current column widths back to the settings when the page goes away.
PMPropDomainChecks::~PMPropDomainChecks() { widths->store(); }

void PMPropDomainChecks::slotApply()
{
    pmprop::applyValueChecks(domain, valueChecks);
    domain->setMandatory(mandatory->isChecked());
}

// --- Values, Additional Checks, Options ---

PMPropDomainValueList::PMPropDomainValueList(PMDomain *edited, QWidget *parent) : PMPropTypeValues(edited, parent) {}

PMPropDomainValueList::~PMPropDomainValueList() = default;

PMPropDomainAdditionalChecks::PMPropDomainAdditionalChecks(PMDomain *edited, QWidget *parent)
    : PLWPropWidget(parent), domain(edited)
{
    // No margin argument, so the page keeps the layout's default margins and spacing.
    QTabWidget *tabs = pmprop::checkTabs(this);
    server = pmprop::plainTextEdit(tabs, domain->getServerCheck());
    client = pmprop::plainTextEdit(tabs, domain->getClientCheck());
    pmprop::addCheckTabs(tabs, server, client);
}

PMPropDomainAdditionalChecks::~PMPropDomainAdditionalChecks() = default;

void PMPropDomainAdditionalChecks::slotApply()
{
    // The texts are stored as typed, without trimming.
    domain->setServerCheck(server->toPlainText());
    domain->setClientCheck(client->toPlainText());
}

PMPropDomainOptions::PMPropDomainOptions(PMDomain *edited, QWidget *parent) : PLWPropWidget(parent), domain(edited)
{
    auto *layout = new QVBoxLayout(this);
    grid = pmprop::propertyGrid(this, 2);
    layout->addWidget(grid);
    includeCreate = pmprop::checkRow(grid, 0, QStringLiteral("Create SQL - Include Create"), domain->getIsCreateSQLCreate(),
                                     QStringLiteral("Include CREATE statement when generating create script."));
    includeDrop = pmprop::checkRow(grid, 1, QStringLiteral("Create SQL - Include Drop"), domain->getIsCreateSQLDrop(),
                                   QStringLiteral("Include DROP statement when generating create script."));
    // Keeps the widths of both columns under this page's run-time class name.
    widths = new pmprop::GridWidths(this, grid, {0, 1});
}

PMPropDomainOptions::~PMPropDomainOptions() { widths->store(); }

void PMPropDomainOptions::slotApply()
{
    domain->setCreateSQLCreate(includeCreate->isChecked());
    domain->setCreateSQLDrop(includeDrop->isChecked());
}

// --- the dialog ---

PMPropDomain::PMPropDomain(PMDomain *edited, QWidget *parent)
    : PMPropDomain(
          edited, parent, [edited](QWidget *tabs) { return new PMPropDomainChecks(edited, tabs); },
          [edited](QWidget *tabs) { return new PMPropDomainOptions(edited, tabs); })
{
}

PMPropDomain::PMPropDomain(PMDomain *edited, QWidget *parent, const PageMaker &checksPage, const PageMaker &optionsPage)
    : PLWPropWidget(parent), domain(edited)
{
    // The tab widget is built first because every page is created as its child.
    tabs = pmprop::dialogFrame(this, domain->getIcon(), pmprop::titled(QStringLiteral("Domain"), domain->getName()));
    general = new MVCPropName(domain, tabs);
    dataType = new PMPropDomainDataType(domain, tabs);
    checks = checksPage(tabs);
    values = new PMPropDomainValueList(domain, tabs);
    additionalChecks = new PMPropDomainAdditionalChecks(domain, tabs);
    preview = new PMPropObjectPreview(domain, tabs, true);
    options = optionsPage(tabs);
    notes = pmprop::notesPage(tabs, domain->getDescription(), domain->getAnnotation());
    usedBy = pmprop::usedByPage(domain, tabs);
    pmprop::addTabs(tabs, {{general, "General"},
                           {dataType, "Data Type"},
                           {checks, "Checks"},
                           {values, "Values"},
                           {additionalChecks, "Additional Checks"},
                           {preview, "Preview"},
                           {options, "Options"},
                           {notes, "Notes"},
                           {usedBy, "Used By"}});
    // Added after addTabs, so this page follows Used By.
    rules = PMPropRulesUsed::addTo(tabs, domain);
}

PMPropDomain::~PMPropDomain() = default;

void PMPropDomain::slotApply()
{
    // General is applied after every other page, and the model is marked modified only once all
    // pages have written.
    dataType->slotApply();
    checks->slotApply();
    values->slotApply();
    additionalChecks->slotApply();
    preview->slotApply();
    options->slotApply();
    pmprop::applyNotes(domain, notes);
    rules->slotApply();
    general->slotApply();
    pmprop::touched(domain->getModel());
}

// --- Domains grid ---

PMPropDomains::PMPropDomains(PMModel *owner, QWidget *parent) : MVCPropTable(owner, QStringLiteral("PMDomain"), parent, false), model(owner)
{
    // Seven titles; doRowSet and doRowGet address them at cell columns 1 to 7.
    setColumns({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Length"), QStringLiteral("Precision1"),
                QStringLiteral("Precision2"), QStringLiteral("Scale"), QStringLiteral("Default")});
    // Up and Down are hidden, so domains cannot be reordered from this grid.
    getUpButton()->hide();
    getDownButton()->hide();
    doTableSet();
    setNewEnabled(true);
}

PMPropDomains::~PMPropDomains() = default;

void PMPropDomains::doRowSet(int row, MVCModel *object)
{
    MVCPropTable::doRowSet(row, object);
    auto *domain = static_cast<PMDomain *>(object);
    setCellText(row, 1, domain->getName());
    setCellText(row, 2, domain->getDataType());
    setCellText(row, 3, domain->getLength());
    setCellText(row, 4, domain->getPrecision1());
    setCellText(row, 5, domain->getPrecision2());
    setCellText(row, 6, domain->getScale());
    setCellText(row, 7, domain->getDefault());
}

void PMPropDomains::doRowGet(int row, MVCModel *object)
{
    auto *domain = static_cast<PMDomain *>(object);
    // Every cell is trimmed before it is stored.
    domain->setName(getCellText(row, 1).trimmed());
    domain->setLength(getCellText(row, 3).trimmed());
    domain->setPrecision1(getCellText(row, 4).trimmed());
    domain->setPrecision2(getCellText(row, 5).trimmed());
    domain->setScale(getCellText(row, 6).trimmed());
    domain->setDataType(getCellText(row, 2).trimmed());
    domain->setDefault(getCellText(row, 7).trimmed());
}

void PMPropDomains::slotNew()
{
    PMDomain *domain = model->getNewDomain();
    // No new domain, so nothing is shown and the model is not marked modified.
    if (!domain)
        return;
    // slotProperties may delete the domain; the QPointer turns null then, and the row is appended
    // only for a domain that still exists.
    QPointer<PMDomain> guard(domain);
    domain->slotProperties(this);
    if (guard)
        doRowAppend(domain, true);
    // The model is marked modified whether or not the row was appended.
    pmprop::touched(model);
}

QWidget *PMDomain::getPropertiesWidget(QWidget *parent) { return new PMPropDomain(this, parent); }
