/*
 * Builds the Firebird property dialogs and option pages for columns, domains, indexes and tables
 * on top of the shared property classes. Each option page derives from PMPropOptionGrid. Its
 * constructor adds one labelled row per setting, filled from the edited object's getters, and
 * keeps the row widgets in fields. Its slotApply later reads those fields and pushes every value
 * back through the matching setters. The domain dialog hands PMPropDomain two factories that build
 * its Checks and Options pages, and the domain and index dialogs then move their Rules tab ahead
 * of Used By when it comes later. The getPropertiesWidget, getColumnCheckWidget and
 * getOptionsWidget methods at the end of each section are where these widgets are created.
 */
#include "FBProp.h"

#include "FBObjects.h"
#include "PMModel.h"
#include "PMPropCommon.h"
#include "PMPropDomain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Tip texts shared by the column and domain pages; tip() converts them when a row is added.
const char *const defaultTip = "specifies a default column value that is entered when no other entry is made";
const char *const collateTip = "Collation used. Options depend upon character set in use. Example; EN_US";
const char *const arrayTip = "Example; [5]";
const char *const segmentTip = "BLOB segment size. Default is 80 bytes. Example; 512";
const char *const upperTip = "force values to upper case";
const char *const lowerTip = "force values to lower case";
const char *const restrictTip = "restrict ability to modify value";
const char *const createTip = "Include CREATE statement when generating create script.";
const char *const dropTip = "Include DROP statement when generating create script.";

// Items for the Default combo come from the model's default values. With no model the list holds a
// single empty string, so the combo still has one entry to select.
QStringList defaultItems(PMModel *model)
{
    return model ? pmprop::defaultValueItems(model->getDefaultValues()) : QStringList{QString()};
}

// Converts one of the Latin-1 tip constants to a QString for the grid's add calls.
QString tip(const char *text) { return QLatin1String(text); }

// Moves the tab labelled first before the one labelled second.
void moveBefore(QTabBar *bar, const QString &first, const QString &second)
{
    // Both indexes stay -1 when their label is not found. With several tabs of the same label, the
    // last one found wins.
    int from = -1, to = -1;
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->tabText(i) == first)
            from = i;
        else if (bar->tabText(i) == second)
            to = i;
    }
    // The tab moves only when the first label sits after the second and both exist. For example,
    // tabs [General, Used By, Rules] give from 2 and to 1, so Rules moves to index 1 and Used By
    // shifts to 2. A missing label, or the right order already, leaves the bar as it is.
    if (from > to && to >= 0)
        bar->moveTab(from, to);
}

} // namespace

// --- columns ---

FBPropColumn::FBPropColumn(FBColumn *column, QWidget *parent) : PMPropColumn(column, parent) {}
FBPropColumn::~FBPropColumn() = default;

// The 19 handed to the grid equals the number of rows this constructor adds; the domain pages pass
// 9 and 7 and the table page passes 2 on the same pattern.
FBPropColumnChecks::FBPropColumnChecks(FBColumn *edited, QWidget *parent) : PMPropOptionGrid(parent, 19), column(edited)
{
    defaultValue = addCombo(QStringLiteral("Default"), defaultItems(column->getModel()), column->getDefault(), tip(defaultTip));
    primaryKey = addCheck(QStringLiteral("Primary Key"), column->getPrimaryKey(),
                          QStringLiteral("column is (or is part of) a primary key"));
    uniqueKey = addCheck(QStringLiteral("Unique"), column->getUniqueKey(), QStringLiteral("column value must be unique"));
    foreignKey = addCheck(QStringLiteral("Foreign Key"), column->getForeignKey(),
                          QStringLiteral("column value comes from another table"));
    // The three key boxes show the column's key flags but cannot be toggled. slotApply still
    // writes them back, so the column gets the same values it was shown with.
    for (QCheckBox *key : {primaryKey, uniqueKey, foreignKey})
        key->setEnabled(false);
    mandatory = addCheck(QStringLiteral("Mandatory"), column->getMandatory(), QStringLiteral("column must have a value"));
    computedBy = addLine(QStringLiteral("Computed By"), column->getComputedBy(),
                         QStringLiteral("Column is calculated using the given expression. The specified data type is only "
                                        "used for documentation as actual data type is a result of the expression."));
    minimum = addLine(QStringLiteral("Minimum"), column->getMinimum());
    maximum = addLine(QStringLiteral("Maximum"), column->getMaximum());
    format = addLine(QStringLiteral("Format"), column->getFormat());
    unit = addLine(QStringLiteral("Unit"), column->getUnit());
    upperCase = addCheck(QStringLiteral("Upper Case"), column->getForceUpperCase(), tip(upperTip));
    lowerCase = addCheck(QStringLiteral("Lower Case"), column->getForceLowerCase(), tip(lowerTip));
    restrictModify = addCheck(QStringLiteral("Restrict Modify"), column->getRestrictModify(), tip(restrictTip));
    hidden = addCheck(QStringLiteral("Hidden"), column->getHidden(), QStringLiteral("column is hidden"));
    collate = addLine(QStringLiteral("Collate"), column->getCollate(), tip(collateTip));
    array = addLine(QStringLiteral("Array"), column->getVector(), tip(arrayTip));
    blobSegmentSize = addLine(QStringLiteral("BlobSegmentSize"), column->getBlobSegmentSize(), tip(segmentTip));
    blobSubType = addLine(QStringLiteral("BlobSubType"), column->getBlobSubType(),
                          QStringLiteral("Type of data stored in BLOB. Less than 0 is user-defined. 0 = binary, 1 = text "
                                         "(see db doc for more). Example; 0"));
    characterSet = addLine(QStringLiteral("CharacterSet"), column->getCharacterSet(),
                           QStringLiteral("Character set used to store data. Default can be given when database is "
                                          "created. Example; ISO8859_1"));
}

FBPropColumnChecks::~FBPropColumnChecks() = default;

// Writes every row back into the column in one pass. Combo and line edits go through textOf and
// checkboxes through isChecked, so a row left untouched rewrites the value it was filled with.
void FBPropColumnChecks::slotApply()
{
    column->setDefault(textOf(defaultValue));
    column->setPrimaryKey(primaryKey->isChecked());
    column->setForeignKey(foreignKey->isChecked());
    column->setMandatory(mandatory->isChecked());
    column->setComputedBy(textOf(computedBy));
    column->setUniqueKey(uniqueKey->isChecked());
    column->setMinimum(textOf(minimum));
    column->setMaximum(textOf(maximum));
    column->setFormat(textOf(format));
    column->setUnit(textOf(unit));
    column->setForceUpperCase(upperCase->isChecked());
    column->setForceLowerCase(lowerCase->isChecked());
    column->setRestrictModify(restrictModify->isChecked());
    column->setHidden(hidden->isChecked());
    column->setCollate(textOf(collate));
    column->setVector(textOf(array));
    column->setBlobSegmentSize(textOf(blobSegmentSize));
    column->setBlobSubType(textOf(blobSubType));
    column->setCharacterSet(textOf(characterSet));
}

// Factory hooks through which the column's dialog and its Checks page are created, each parented
// to the given widget.
QWidget *FBColumn::getPropertiesWidget(QWidget *parent) { return new FBPropColumn(this, parent); }
PLWPropWidget *FBColumn::getColumnCheckWidget(QWidget *parent) { return new FBPropColumnChecks(this, parent); }

// --- domains ---

FBPropDomainChecks::FBPropDomainChecks(FBDomain *edited, QWidget *parent) : PMPropOptionGrid(parent, 9), domain(edited)
{
    // The domain's model feeds the Default combo the same way as for columns; a domain without a
    // model gets the single empty item.
    defaultValue = addCombo(QStringLiteral("Default"), defaultItems(domain->getModel()), domain->getDefault(), tip(defaultTip));
    mandatory = addCheck(QStringLiteral("Mandatory"), domain->isMandatory(), QStringLiteral("must have a value"));
    minimum = addLine(QStringLiteral("Minimum"), domain->getMinimum());
    maximum = addLine(QStringLiteral("Maximum"), domain->getMaximum());
    format = addLine(QStringLiteral("Format"), domain->getFormat());
    unit = addLine(QStringLiteral("Unit"), domain->getUnit());
    upperCase = addCheck(QStringLiteral("Upper Case"), domain->getForceUpperCase(), tip(upperTip));
    lowerCase = addCheck(QStringLiteral("Lower Case"), domain->getForceLowerCase(), tip(lowerTip));
    restrictModify = addCheck(QStringLiteral("Restrict Modify"), domain->getRestrictModify(), tip(restrictTip));
}

FBPropDomainChecks::~FBPropDomainChecks() = default;

// Copies the nine rows back into the domain, each through the setter matching the getter that
// filled it.
void FBPropDomainChecks::slotApply()
{
    domain->setDefault(textOf(defaultValue));
    domain->setMandatory(mandatory->isChecked());
    domain->setMinimum(textOf(minimum));
    domain->setMaximum(textOf(maximum));
    domain->setFormat(textOf(format));
    domain->setUnit(textOf(unit));
    domain->setForceUpperCase(upperCase->isChecked());
    domain->setForceLowerCase(lowerCase->isChecked());
    domain->setRestrictModify(restrictModify->isChecked());
}

// Options page of the domain: five text rows and two script checkboxes, seven rows in all.
FBPropDomainOptions::FBPropDomainOptions(FBDomain *edited, QWidget *parent) : PMPropOptionGrid(parent, 7), domain(edited)
{
    collate = addLine(QStringLiteral("Collate"), domain->getCollate(), tip(collateTip));
    array = addLine(QStringLiteral("Array"), domain->getArray(), tip(arrayTip));
    blobSegmentSize = addLine(QStringLiteral("BlobSegmentSize"), domain->getBlobSegmentSize(), tip(segmentTip));
    blobSubType = addLine(QStringLiteral("BlobSubType"), domain->getBlobSubType(),
                          QStringLiteral("Type of data stored in BLOB. Less than 0 is user-defined. 0 = binary, 1 = text "
                                         "(see db doc for more).Example; 0"));
    characterSet = addLine(QStringLiteral("CharacterSet"), domain->getCharacterSet(),
                           QStringLiteral("Character set used to store data. Default can be given when database is "
                                          "created. Example; iISO8859_1"));
    // These two switches decide, per their tips, whether the generated create script holds the
    // domain's CREATE and DROP statements.
    includeCreate = addCheck(QStringLiteral("Create SQL - Include Create"), domain->getIsCreateSQLCreate(), tip(createTip));
    includeDrop = addCheck(QStringLiteral("Create SQL - Include Drop"), domain->getIsCreateSQLDrop(), tip(dropTip));
}

FBPropDomainOptions::~FBPropDomainOptions() = default;

void FBPropDomainOptions::slotApply()
{
    domain->setCollate(textOf(collate));
    domain->setArray(textOf(array));
    domain->setBlobSegmentSize(textOf(blobSegmentSize));
    domain->setBlobSubType(textOf(blobSubType));
    domain->setCharacterSet(textOf(characterSet));
    domain->setCreateSQLCreate(includeCreate->isChecked());
    domain->setCreateSQLDrop(includeDrop->isChecked());
}

// PMPropDomain receives two lambdas capturing the domain pointer. The base class calls them with
// the tab widget to build the Checks and Options pages, so those pages are created inside the base
// constructor before the tab move below runs.
FBPropDomain::FBPropDomain(FBDomain *domain, QWidget *parent)
    : PMPropDomain(
          domain, parent, [domain](QWidget *tabs) { return new FBPropDomainChecks(domain, tabs); },
          [domain](QWidget *tabs) { return new FBPropDomainOptions(domain, tabs); })
{
    // Rules before Used By.
    moveBefore(getTabs()->tabBar(), QStringLiteral("Rules"), QStringLiteral("Used By"));
}

FBPropDomain::~FBPropDomain() = default;

QWidget *FBDomain::getPropertiesWidget(QWidget *parent) { return new FBPropDomain(this, parent); }

// --- indexes ---

FBPropIndex::FBPropIndex(FBIndex *index, QWidget *parent) : PMPropIndex(index, parent, Full, QStringLiteral("FBPropIndexOptions"))
{
    // Rules before Used By.
    moveBefore(getTabs()->tabBar(), QStringLiteral("Rules"), QStringLiteral("Used By"));
}

FBPropIndex::~FBPropIndex() = default;

// Creates the index dialog; the options page is named by the string given to PMPropIndex rather
// than by a class in this file.
QWidget *FBIndex::getPropertiesWidget(QWidget *parent) { return new FBPropIndex(this, parent); }

// --- tables ---

FBPropTable::FBPropTable(FBTable *table, QWidget *parent) : PMPropTableNormal(table, parent) {}
FBPropTable::~FBPropTable() = default;

// Two text rows: the external file spec and the table-level check.
FBPropTableOptions::FBPropTableOptions(FBTable *edited, QWidget *parent) : PMPropOptionGrid(parent, 2), table(edited)
{
    fileSpec = addLine(QStringLiteral("External File"), table->getFileSpec(),
                       QStringLiteral("file spec when file exists outside of database"));
    check = addLine(QStringLiteral("Check"), table->getCheck(), QStringLiteral("table level constraint"));
}

FBPropTableOptions::~FBPropTableOptions() = default;

// Writes both rows back into the table.
void FBPropTableOptions::slotApply()
{
    table->setFileSpec(textOf(fileSpec));
    table->setCheck(textOf(check));
}

// Table dialog and its Options page are created here, each owned by the given parent.
QWidget *FBTable::getPropertiesWidget(QWidget *parent) { return new FBPropTable(this, parent); }
PLWPropWidget *FBTable::getOptionsWidget(QWidget *parent) { return new FBPropTableOptions(this, parent); }
