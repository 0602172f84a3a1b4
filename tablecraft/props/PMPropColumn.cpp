/*
 * Builds the column property dialog, whose pages each edit one part of a PMColumn and write it
 * back only in their slotApply. The data-type page keeps domain and data type exclusive: choosing
 * one blanks the other, and applying stores either the domain or the type name. The check rows are
 * built and applied by pmprop functions that take a grid and a first row, and the column itself
 * supplies its Checks page. PMPropColumn::slotApply runs the pages' applies in a fixed order, then
 * reloads the check editors and marks the model.
 */
#include "PMPropColumn.h"

#include "MVCPropModelViewList.h"
#include "PLWTextEdit.h"
#include "PLWValueList.h"
#include "PMColumn.h"
#include "PMDataType.h"
#include "PMDomain.h"
#include "PMModel.h"
#include "PMPropObjectPreview.h"
#include "PMPropRule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

// --- General ---

PMPropColumnGeneral::PMPropColumnGeneral(PMColumn *edited, QWidget *parent) : MVCPropName(edited, parent), column(edited) {}

PMPropColumnGeneral::~PMPropColumnGeneral() = default;

// Writes nothing without a column; every value is trimmed before it is stored, and the name is set
// last.
void PMPropColumnGeneral::slotApply()
{
    if (!column)
        return;
    column->setCode(getCode().trimmed());
    column->setComment(getComment().trimmed());
    column->setName(getName().trimmed());
}

// --- arguments ---

PMPropColumnDataTypeArgs::PMPropColumnDataTypeArgs(PMColumn *edited, QWidget *parent) : PMPropTypeArgs(edited, false, parent) {}

PMPropColumnDataTypeArgs::~PMPropColumnDataTypeArgs() = default;

// --- Data Type ---

PMPropColumnDataType::PMPropColumnDataType(PMColumn *edited, QWidget *parent) : PLWPropWidget(parent), column(edited)
{
    // Domains and data types are read only when the column has a model; otherwise the domain box
    // offers just its blank entry.
    if (PMModel *model = column->getModel()) {
        for (MVCModel *domain : model->getModels(QString(), QString(), QStringLiteral("PMDomain"), -1))
            domains.push_back(static_cast<PMDomain *>(domain));
        dataTypes = model->getDataTypes();
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    auto *grid = new QGridLayout;
    grid->setColumnStretch(2, 10);
    layout->addLayout(grid);

    domainBox = new QComboBox(this);
    domainBox->setObjectName(QStringLiteral("Domain"));
    domainBox->setToolTip(QStringLiteral("custom data type"));
    for (PMDomain *domain : domains)
        domainBox->addItem(domain->getName());
    // The blank last entry stands for no domain; its index is domains.size().
    domainBox->addItem(QString());
    // With domains A and B the blank entry is index 2, chosen unless the column's own domain is
    // found in the list.
    int current = int(domains.size());
    if (PMDomain *own = column->getDomain()) {
        int i = 0;
        for (PMDomain *domain : domains) {
            if (domain == own) {
                current = i;
                break;
            }
            ++i;
        }
    }
    domainBox->setCurrentIndex(current);
    grid->addWidget(new QLabel(QStringLiteral("Domain"), this), 0, 0);
    grid->addWidget(domainBox, 0, 1);

    dataTypeBox = pmprop::dataTypeBox(this, dataTypes, column->getDataType());
    dataTypeBox->setToolTip(QStringLiteral("select a data type here, edit any arguments below"));
    grid->addWidget(new QLabel(QStringLiteral("Data Type"), this), 1, 0);
    grid->addWidget(dataTypeBox, 1, 1);

    args = new PMPropColumnDataTypeArgs(column, this);
    layout->addWidget(args);
    information = pmprop::informationBox(this);
    layout->addWidget(information);

    // Runs the exchange once for the choice the column holds, filling the argument editors and
    // information box before the boxes are connected.
    if (column->getDomain())
        slotDomainChanged(domainBox->currentText());
    else
        slotDataTypeChanged(dataTypeBox->currentText());
    // textActivated fires on user choices only, so the slots' own setCurrentIndex calls do not
    // re-enter them.
    connect(domainBox, &QComboBox::textActivated, this, &PMPropColumnDataType::slotDomainChanged);
    connect(dataTypeBox, &QComboBox::textActivated, this, &PMPropColumnDataType::slotDataTypeChanged);
}

PMPropColumnDataType::~PMPropColumnDataType() = default;

PMDomain *PMPropColumnDataType::chosenDomain() const { return pmprop::itemAt(domains, domainBox->currentIndex()); }

// A named domain resets the type box to its first entry and runs slotDataTypeChanged with no text.
// The mutual calls end because the domain box's last entry is blank. The domain's information is
// written after that call, so it replaces the type's.
void PMPropColumnDataType::slotDomainChanged(const QString &)
{
    PMDomain *domain = chosenDomain();
    if (!domainBox->currentText().isEmpty()) {
        dataTypeBox->setCurrentIndex(0);
        slotDataTypeChanged(QString());
    }
    if (!domain)
        information->setHtml(pmprop::informationHtml(QString()));
    else
        information->setHtml(pmprop::informationHtml(QStringLiteral(" <B>") + domain->getName() + QStringLiteral("</B><BR>")
                                                     + domain->getDataTypeWithArgs() + QStringLiteral("<BR><BR>")
                                                     + domain->getComment()));
}

// A non-blank type resets the domain box to its blank last entry. The type's information is
// written after that call, so it replaces the domain's empty text.
void PMPropColumnDataType::slotDataTypeChanged(const QString &text)
{
    args->slotDataTypeSyntax(text);
    if (!dataTypeBox->currentText().isEmpty()) {
        domainBox->setCurrentIndex(domainBox->count() - 1);
        slotDomainChanged(QString());
    }
    information->setHtml(pmprop::dataTypeInformationAt(dataTypes, dataTypeBox->currentIndex()));
}

void PMPropColumnDataType::slotApply()
{
    // A stored type the list lacks has no argument editors: its arguments
    // stay as they are.
    if (!pmprop::showsStoredType(dataTypeBox))
        args->slotApply();
    // The column keeps either a domain or a data type; with a domain the stored type name is
    // empty.
    PMDomain *domain = chosenDomain();
    column->setDomain(domain);
    column->setDataType(domain ? QString() : pmprop::dataTypeNameOf(dataTypeBox, dataTypes));
}

// --- Checks ---

void pmprop::columnCheckRows(QTableWidget *grid, int first, PMColumn *column, ColumnChecks *checks)
{
    // Rows run from first: keys at +0 and +1, mandatory at +2, value rows from +3, case rows from
    // +8, hidden at +11, filling the 12 rows PMPropColumnChecks asks for. The key boxes are
    // disabled, so applying writes back the state they were given.
    checks->primaryKey = checkRow(grid, first, QStringLiteral("Primary Key"), column->getPrimaryKey(),
                                  QStringLiteral("column is (or is part of) a primary key"));
    checks->primaryKey->setEnabled(false);
    checks->foreignKey = checkRow(grid, first + 1, QStringLiteral("Foreign Key"), column->getForeignKey(),
                                  QStringLiteral("column value comes from another table"));
    checks->foreignKey->setEnabled(false);
    checks->mandatory = checkRow(grid, first + 2, QStringLiteral("Mandatory"), column->getMandatory(),
                                 QStringLiteral("column must have a value"));
    valueRows(grid, first + 3, column, column->getModel(), &checks->values);
    caseRows(grid, first + 8, column, &checks->values);
    checks->hidden = checkRow(grid, first + 11, QStringLiteral("Hidden"), column->getHidden(), QStringLiteral("column is hidden"));
}

// checks must have been filled by columnCheckRows for this column.
void pmprop::applyColumnChecks(PMColumn *column, const ColumnChecks &checks)
{
    column->setPrimaryKey(checks.primaryKey->isChecked());
    column->setForeignKey(checks.foreignKey->isChecked());
    column->setMandatory(checks.mandatory->isChecked());
    applyValueChecks(column, checks.values);
    column->setHidden(checks.hidden->isChecked());
}

PMPropColumnChecks::PMPropColumnChecks(PMColumn *edited, QWidget *parent) : PLWPropWidget(parent), column(edited)
{
    auto *layout = new QVBoxLayout(this);
    grid = pmprop::propertyGrid(this, 12);
    layout->addWidget(grid);
    pmprop::columnCheckRows(grid, 0, column, &checks);
    // store() runs for these widths when the page is destroyed.
    widths = new pmprop::GridWidths(this, grid, {0, 1});
}

PMPropColumnChecks::~PMPropColumnChecks() { widths->store(); }

void PMPropColumnChecks::slotApply() { pmprop::applyColumnChecks(column, checks); }

// --- Values ---

PMPropColumnValueList::PMPropColumnValueList(PMColumn *edited, QWidget *parent) : PMPropTypeValues(edited, parent) {}

PMPropColumnValueList::~PMPropColumnValueList() = default;

// --- Additional Checks ---

PMPropColumnAdditionalCheck::PMPropColumnAdditionalCheck(QWidget *parent, const QString &name, const QString &expression)
    : QWidget(parent)
{
    // Creates the name and expression editors in this widget, kept in nameEdit and textEdit for
    // the getters and setters below.
    pmprop::checkEditor(this, -1, name, expression, &nameEdit, &textEdit);
}

PMPropColumnAdditionalCheck::~PMPropColumnAdditionalCheck() = default;

QString PMPropColumnAdditionalCheck::getCheckName() { return nameEdit->text(); }
QString PMPropColumnAdditionalCheck::getCheckText() { return textEdit->toPlainText(); }
void PMPropColumnAdditionalCheck::setCheckName(const QString &name) { nameEdit->setText(name); }
void PMPropColumnAdditionalCheck::setCheckText(const QString &text) { textEdit->setPlainText(text); }

PMPropColumnAdditionalChecks::PMPropColumnAdditionalChecks(PMColumn *edited, QWidget *parent)
    : PLWPropWidget(parent), column(edited)
{
    QTabWidget *tabs = pmprop::checkTabs(this);
    server = new PMPropColumnAdditionalCheck(tabs, column->getServerCheckName(), column->getServerCheck());
    client = new PMPropColumnAdditionalCheck(tabs, column->getClientCheckName(), column->getClientCheck());
    pmprop::addCheckTabs(tabs, server, client);
}

PMPropColumnAdditionalChecks::~PMPropColumnAdditionalChecks() = default;

void PMPropColumnAdditionalChecks::slotApply()
{
    column->setServerCheckName(server->getCheckName());
    column->setServerCheck(server->getCheckText());
    column->setClientCheckName(client->getCheckName());
    column->setClientCheck(client->getCheckText());
}

// Reloads both editors from the column so they show what it holds after the dialog's apply.
void PMPropColumnAdditionalChecks::refresh()
{
    server->setCheckName(column->getServerCheckName());
    server->setCheckText(column->getServerCheck());
    client->setCheckName(column->getClientCheckName());
    client->setCheckText(column->getClientCheck());
}

// --- the dialog ---

PMPropColumn::PMPropColumn(PMColumn *edited, QWidget *parent) : PLWPropWidget(parent), column(edited)
{
    tabs = pmprop::dialogFrame(this, column->getIcon(), pmprop::titled(QStringLiteral("Column"), column->getName()));
    general = new PMPropColumnGeneral(column, tabs);
    dataType = new PMPropColumnDataType(column, tabs);
    // The Checks page comes from the column and is applied through the PLWPropWidget interface
    // like the rest.
    checks = column->getColumnCheckWidget(tabs);
    values = new PMPropColumnValueList(column, tabs);
    additionalChecks = new PMPropColumnAdditionalChecks(column, tabs);
    preview = new PMPropObjectPreview(column, tabs, false);
    notes = pmprop::notesPage(tabs, column->getDescription(), column->getAnnotation());
    usedBy = pmprop::usedByPage(column, tabs);
    pmprop::addTabs(tabs, {{general, "General"},
                           {dataType, "Data Type"},
                           {checks, "Checks"},
                           {values, "Values"},
                           {additionalChecks, "Additional Checks"},
                           {preview, "Preview"},
                           {notes, "Notes"},
                           {usedBy, "Used By"}});
    // Rules go after the fixed tabs, added by PMPropRulesUsed.
    rules = PMPropRulesUsed::addTo(tabs, column);
}

PMPropColumn::~PMPropColumn() = default;

// Pages apply before the general page, so the code, comment and name are written last. After that,
// the check editors are reloaded from the column, the used-by changes are applied and the model is
// marked.
void PMPropColumn::slotApply()
{
    dataType->slotApply();
    checks->slotApply();
    values->slotApply();
    additionalChecks->slotApply();
    preview->slotApply();
    pmprop::applyNotes(column, notes);
    rules->slotApply();
    general->slotApply();
    additionalChecks->refresh();
    column->doUsedByApply();
    pmprop::touched(column->getModel());
}

// Each call builds a new dialog over this column.
QWidget *PMColumn::getPropertiesWidget(QWidget *parent) { return new PMPropColumn(this, parent); }

PLWPropWidget *PMColumn::getColumnCheckWidget(QWidget *parent) { return new PMPropColumnChecks(this, parent); }
