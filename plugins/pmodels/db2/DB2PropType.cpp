/*
 * Builds the property pages for a DB2 distinct type and for the DB2 model. The Definition grid
 * copies the type's source type, length, decimals, LOB unit and two flags into widgets and writes
 * them back on apply. The type's dialog stacks the name page, that grid, a preview, notes, Used By
 * and a rules page, and applies them in turn before marking the model touched. The model's grid
 * shows one row per distinct type and converts edited cells back with the same number check as the
 * grid. New asks the model for a fresh object, opens its dialog and appends a row only if the
 * object still exists afterwards.
 */
#include "DB2Prop.h"

#include "DB2Model.h"
#include "DB2Objects.h"
#include "DPropWidgetBackground.h"
#include "MVCPropModelViewList.h"
#include "MVCPropName.h"
#include "PLWTextEdit.h"
#include "PMDataType.h"
#include "PMModel.h"
#include "PMPropCommon.h"
#include "PMPropModel.h"
#include "PMPropObjectPreview.h"
#include "PMPropRule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

// --- the definition of one type ---

DB2PropDistinctTypeDef::DB2PropDistinctTypeDef(DB2DistinctType *edited, QWidget *parent)
    : PMPropOptionGrid(parent, 6), type(edited)
{
    setMessageTitle(pmprop::titled(QStringLiteral("Distinct Type"), type->getName()));
    QStringList names;
    // Without a model the list holds only the blank entry added below. Each data type gives just
    // the first of its listTypes, and a type with none gives nothing.
    if (PMModel *model = type->getModel()) {
        for (PMDataType *dataType : model->getDataTypes())
            if (!dataType->listTypes.isEmpty())
                names << dataType->listTypes.front();
    }
    names.sort();
    // The blank entry goes in after sorting so it stays first and lets the type be left unset.
    names.prepend(QString());
    dataType = addCombo(QStringLiteral("Type"), names, type->getDataType(),
                        QStringLiteral("data type\n\nHINT: commonly used types are; NUMERIC and VARCHAR"));
    length = addLine(QStringLiteral("Length"), type->getLength(), QStringLiteral("desired length/precision"));
    decimals = addLine(QStringLiteral("Decimals"), type->getScale(), QStringLiteral("desired number of decimal places"));
    unit = addChoice(QStringLiteral("Units of Length (LOB)"), db2prop::lobUnits(), type->getUnit(),
                     QStringLiteral("indicates how to interpret Length if Data Type is a LOB"));
    forBitData = addCheck(QStringLiteral("For Bit Data"), type->getForBitData(),
                          QStringLiteral("Specifies that the contents of the column are to be treated as bit (binary) data."));
    withComparisons = addCheck(QStringLiteral("With Comparisons"), type->getWithComparisons(),
                               QStringLiteral("Generate comparison operators for comparing two instances of this type."));
}

DB2PropDistinctTypeDef::~DB2PropDistinctTypeDef() = default;

void DB2PropDistinctTypeDef::slotApply()
{
    type->setDataType(textOf(dataType));
    // One buffer serves both rows, because each setter runs only when numberText answers true and
    // has filled it.
    QString number;
    if (numberText(length, tr("length"), type->getLength(), &number, Count))
        type->setLength(number);
    if (numberText(decimals, tr("number of decimals"), type->getScale(), &number, Count))
        type->setScale(number);
    // The picked label is mapped back to its letter through the same lobUnits table that built the
    // list.
    type->setUnit(choiceValue(unit, db2prop::lobUnits()));
    type->setForBitData(forBitData->isChecked());
    type->setWithComparisons(withComparisons->isChecked());
}

// --- the dialog of one type ---

DB2PropDistinctType::DB2PropDistinctType(DB2DistinctType *edited, QWidget *parent) : PLWPropWidget(parent), type(edited)
{
    tabs = pmprop::dialogFrame(this, type->getIcon(), QStringLiteral("Distinct Type (") + type->getName() + QLatin1Char(')'));
    name = new MVCPropName(type, tabs);
    definition = new DB2PropDistinctTypeDef(type, tabs);
    usedBy = pmprop::usedByPage(type, tabs);
    preview = new PMPropObjectPreview(type, tabs, true);
    notes = pmprop::notesPage(tabs, type->getDescription(), type->getAnnotation());
    pmprop::addTabs(tabs, {{name, "Distinct Type"}, {definition, "Definition"}, {preview, "Preview"}, {notes, "Notes"}, {usedBy, "Used By"}});
    // The rules page adds its own tab after the others; the pointer is kept so slotApply can reach
    // it.
    rules = PMPropRulesUsed::addTo(tabs, type);
}

DB2PropDistinctType::~DB2PropDistinctType() = default;

void DB2PropDistinctType::slotApply()
{
    name->slotApply();
    definition->slotApply();
    preview->slotApply();
    pmprop::applyNotes(type, notes);
    rules->slotApply();
    // Runs after every page has written its values.
    pmprop::touched(type->getModel());
}

// --- the model's grid of types ---

DB2PropDistinctTypes::DB2PropDistinctTypes(MVCModel *model, QWidget *parent)
    : MVCPropTable(model, QStringLiteral("DB2DistinctType"), parent, false)
{
    // Column 0 is left to the base class, so these five headers fill cells 1 to 5 in doRowSet and
    // doRowGet.
    setColumns({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Length"), QStringLiteral("Decimals"),
                QStringLiteral("With Comparisons")});
    // The rows cannot be moved; only New and in-place editing remain.
    getUpButton()->hide();
    getDownButton()->hide();
    // Fills the rows from the model's existing types before New is enabled.
    doTableSet();
    setNewEnabled(true);
}

DB2PropDistinctTypes::~DB2PropDistinctTypes() = default;

void DB2PropDistinctTypes::doRowSet(int row, MVCModel *object)
{
    MVCPropTable::doRowSet(row, object);
    auto *type = static_cast<DB2DistinctType *>(object);
    setCellText(row, 1, type->getName());
    setCellText(row, 2, type->getDataType());
    setCellText(row, 3, type->getLength());
    setCellText(row, 4, type->getScale());
    // Only "*" or blank is shown, but doRowGet treats any non-blank text as true, so typing "x"
    // also turns the flag on.
    setCellText(row, 5, type->getWithComparisons() ? QStringLiteral("*") : QString());
}

void DB2PropDistinctTypes::doRowGet(int row, MVCModel *object)
{
    auto *type = static_cast<DB2DistinctType *>(object);
    type->setName(getCellText(row, 1).trimmed());
    type->setDataType(getCellText(row, 2).trimmed());
    const QString title = pmprop::titled(QStringLiteral("Distinct Type"), type->getName());
    QString number;
    // The static form takes the grid as the message parent and the type's title, and keeps the
    // stored length when the cell is refused.
    if (PMPropOptionGrid::numberText(this, title, getCellText(row, 3), tr("length"), type->getLength(), &number,
                                     PMPropOptionGrid::Count))
        type->setLength(number);
    if (PMPropOptionGrid::numberText(this, title, getCellText(row, 4), tr("number of decimals"), type->getScale(), &number,
                                     PMPropOptionGrid::Count))
        type->setScale(number);
    type->setWithComparisons(!getCellText(row, 5).trimmed().isEmpty());
}

void DB2PropDistinctTypes::slotNew()
{
    // If the owner is not a PMModel or it hands back no new object, nothing happens and nothing is
    // touched.
    auto *model = qobject_cast<PMModel *>(getOwner());
    PMDomain *type = model ? model->getNewDomain() : nullptr;
    if (!type)
        return;
    // The QPointer turns null if the object is deleted while its dialog is open, so a row is
    // appended only for an object that survives.
    QPointer<PMDomain> guard(type);
    type->slotProperties(this);
    if (guard)
        doRowAppend(type, true);
    // The model is marked touched even when no row was added.
    pmprop::touched(model);
}

// --- the model dialog ---

// The library's dialog with the Distinct types page in place of Domains.
DB2PropModel::DB2PropModel(PMModel *edited, QWidget *parent)
    : PMPropModel(edited, parent, nullptr,
                  [](PMModel *model, QTabWidget *tabs) { return new DB2PropDistinctTypes(model, tabs); }, "Distinct types")
{
    preferencesAfterGrids = true;
}

DB2PropModel::~DB2PropModel() = default;

// --- the objects' pages ---

QWidget *DB2DistinctType::getPropertiesWidget(QWidget *parent) { return new DB2PropDistinctType(this, parent); }
// Both objects open the dialogs built above when their properties are asked for.
QWidget *DB2Model::getPropertiesWidget(QWidget *parent) { return new DB2PropModel(this, parent); }
