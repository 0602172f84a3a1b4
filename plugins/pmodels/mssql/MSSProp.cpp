/*
 * Builds the SQL Server property pages for tables and columns and writes their edits back. Each
 * page lays its rows into a grid from the object's current values and keeps a GridWidths on that
 * grid, whose store runs in the destructor. On slotApply a page copies every row back to the
 * object and marks the model touched through pmprop. The column page ties its seed and increment
 * fields to the auto-increment box and checks both as whole numbers before storing them. The
 * getPropertiesWidget and option or check page methods at the end create these widgets for
 * MSSTable and MSSColumn.
 */
#include "MSSProp.h"

#include "MSSObjects.h"
#include "PMModel.h"
#include "PMPropCommon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

// --- table ---

MSSPropTable::MSSPropTable(MSSTable *table, QWidget *parent) : PMPropTableNormal(table, parent) {}
MSSPropTable::~MSSPropTable() = default;

// Four rows, 0 to 3; the combos start on the table's current file groups.
MSSPropTableOptions::MSSPropTableOptions(MSSTable *edited, QWidget *parent) : PLWPropWidget(parent), table(edited)
{
    auto *layout = new QVBoxLayout(this);
    grid = pmprop::propertyGrid(this, 4);
    layout->addWidget(grid);
    using namespace pmprop;
    includeCreate = checkRow(grid, 0, QStringLiteral("Create SQL - Include Create"), table->getIsCreateSQLCreate(),
                             QStringLiteral("Include CREATE statement when generating create script."));
    includeDrop = checkRow(grid, 1, QStringLiteral("Create SQL - Include Drop"), table->getIsCreateSQLDrop(),
                           QStringLiteral("Include DROP statement when generating create script."));
    // The empty first entry stands for no file group.
    const QStringList fileGroups{QString(), QStringLiteral("DEFAULT")};
    on = comboRow(grid, 2, QStringLiteral("ON"), fileGroups, table->getOn(),
                  QStringLiteral("The filegroup on which the table is stored"));
    textImageOn = comboRow(grid, 3, QStringLiteral("TEXTIMAGE_ON"), fileGroups, table->getTextImageOn(),
                           QStringLiteral("The text, ntext, and image columns are stored on the specified filegroup."));
    grid->resizeColumnsToContents();
    widths = new GridWidths(this, grid, {0, 1});
}

MSSPropTableOptions::~MSSPropTableOptions() { widths->store(); }

void MSSPropTableOptions::slotApply()
{
    table->setCreateSQLCreate(includeCreate->isChecked());
    table->setCreateSQLDrop(includeDrop->isChecked());
    // Trimmed before storing, so " DEFAULT " is kept as "DEFAULT" and blanks alone become empty,
    // meaning none.
    table->setOn(on->currentText().trimmed());
    table->setTextImageOn(textImageOn->currentText().trimmed());
    pmprop::touched(table->getModel());
}

// --- column ---

MSSPropColumn::MSSPropColumn(MSSColumn *column, QWidget *parent) : PMPropColumn(column, parent) {}
MSSPropColumn::~MSSPropColumn() = default;

MSSPropColumnChecks::MSSPropColumnChecks(MSSColumn *edited, QWidget *parent) : PLWPropWidget(parent), column(edited)
{
    auto *layout = new QVBoxLayout(this);
    grid = pmprop::propertyGrid(this, 15);
    layout->addWidget(grid);
    using namespace pmprop;
    PMModel *model = column->getModel();
    // Without a model the list falls back to a single empty entry; otherwise it is built from the
    // model's null-ended default values.
    const QStringList defaults = model ? defaultValueItems(model->getDefaultValues()) : QStringList{QString()};
    defaultValue = comboRow(grid, 0, QStringLiteral("Default"), defaults, column->getDefault(),
                            QStringLiteral("specifies a default column value that is entered when no other entry is made"));
    primaryKey = checkRow(grid, 1, QStringLiteral("Primary Key"), column->getPrimaryKey(),
                          QStringLiteral("column is (or is part of) a primary key"));
    // Both key boxes are read-only here, yet slotApply still writes their state, which therefore
    // stays as loaded.
    primaryKey->setEnabled(false);
    foreignKey = checkRow(grid, 2, QStringLiteral("Foreign Key"), column->getForeignKey(),
                          QStringLiteral("column value comes from another table"));
    foreignKey->setEnabled(false);
    mandatory = checkRow(grid, 3, QStringLiteral("Mandatory"), column->getMandatory(), QStringLiteral("column must have a value"));
    minimum = lineRow(grid, 4, QStringLiteral("Minimum"), column->getMinimum());
    maximum = lineRow(grid, 5, QStringLiteral("Maximum"), column->getMaximum());
    format = lineRow(grid, 6, QStringLiteral("Format"), column->getFormat());
    unit = lineRow(grid, 7, QStringLiteral("Unit"), column->getUnit());
    upperCase = checkRow(grid, 8, QStringLiteral("Upper Case"), column->getForceUpperCase(),
                         QStringLiteral("force values to upper case"));
    lowerCase = checkRow(grid, 9, QStringLiteral("Lower Case"), column->getForceLowerCase(),
                         QStringLiteral("force values to lower case"));
    restrictModify = checkRow(grid, 10, QStringLiteral("Restrict Modify"), column->getRestrictModify(),
                              QStringLiteral("restrict ability to modify value"));
    hidden = checkRow(grid, 11, QStringLiteral("Hidden"), column->getHidden(), QStringLiteral("column is hidden"));
    autoInc = checkRow(grid, 12, QStringLiteral("Auto Increment"), column->getAutoInc(),
                       QStringLiteral("server will automatically create a new value for this column\ngreat for primary keys"));
    // The 64-bit values are shown as decimal text, and slotApply parses them back.
    seed = lineRow(grid, 13, QStringLiteral("Seed"), QString::number(column->getSeed()));
    increment = lineRow(grid, 14, QStringLiteral("Increment"), QString::number(column->getIncrement()));
    // Connected first, then called once by hand, so the two fields start enabled exactly when the
    // box is checked.
    connect(autoInc, &QCheckBox::toggled, this, &MSSPropColumnChecks::slotActivateAutoInc);
    slotActivateAutoInc(autoInc->isChecked());
    grid->resizeColumnsToContents();
    widths = new GridWidths(this, grid, {0, 1});
}

MSSPropColumnChecks::~MSSPropColumnChecks() { widths->store(); }

void MSSPropColumnChecks::slotActivateAutoInc(bool on)
{
    seed->setEnabled(on);
    increment->setEnabled(on);
}

void MSSPropColumnChecks::slotApply()
{
    column->setDefault(defaultValue->currentText().trimmed());
    column->setPrimaryKey(primaryKey->isChecked());
    column->setForeignKey(foreignKey->isChecked());
    column->setMandatory(mandatory->isChecked());
    column->setMinimum(minimum->text().trimmed());
    column->setMaximum(maximum->text().trimmed());
    column->setFormat(format->text().trimmed());
    column->setUnit(unit->text().trimmed());
    column->setForceUpperCase(upperCase->isChecked());
    column->setForceLowerCase(lowerCase->isChecked());
    column->setRestrictModify(restrictModify->isChecked());
    column->setHidden(hidden->isChecked());
    column->setAutoInc(autoInc->isChecked());
    // With auto-increment off the fields are not parsed, so seed and increment keep their stored
    // values.
    if (autoInc->isChecked()) {
        // A text that is no whole number is refused: the stored value stays.
        const auto take = [this](QLineEdit *edit, const QString &what, qlonglong stored,
                                     void (MSSColumn::*set)(qlonglong)) {
            bool ok = false;
            const qlonglong value = edit->text().trimmed().toLongLong(&ok, 10);
            if (ok) {
                (column->*set)(value);
                return;
            }
            MVCModel::doMessageBox(this, QStringLiteral("WARNING"), tr("Column (%1)").arg(column->getName()),
                                   tr("The %1 \"%2\" is not a whole number; the %1 stays %3.")
                                       .arg(what, edit->text().trimmed())
                                       .arg(stored));
        };
        // Seed is handled before increment, so a bad seed warns first but does not stop the
        // increment from being taken.
        take(seed, tr("seed"), column->getSeed(), &MSSColumn::setSeed);
        take(increment, tr("increment"), column->getIncrement(), &MSSColumn::setIncrement);
    }
    // The model is marked changed even when a number was refused.
    pmprop::touched(column->getModel());
}

// --- the objects' pages ---

QWidget *MSSTable::getPropertiesWidget(QWidget *parent) { return new MSSPropTable(this, parent); }
PLWPropWidget *MSSTable::getOptionsWidget(QWidget *parent) { return new MSSPropTableOptions(this, parent); }
QWidget *MSSColumn::getPropertiesWidget(QWidget *parent) { return new MSSPropColumn(this, parent); }
PLWPropWidget *MSSColumn::getColumnCheckWidget(QWidget *parent) { return new MSSPropColumnChecks(this, parent); }
