/*
 * Builds the ODBC model dialog's Grammar page: a level box placed above the library's grammar
 * page, plus the dialog that hosts it. Choosing an item calls setGrammar at once. The box is then
 * reset from the model's level and the types page is refreshed, so a level the model did not take
 * never stays selected. Applying the dialog only re-reads the level.
 */
#include "ODBCPropModel.h"

#include "ODBCModel.h"

#include "DPropWidgetBackground.h"
#include "PLWTextEdit.h"
#include "PMModel.h"
#include "PMPropCommon.h"
#include "PMPropDomain.h"
#include "PMPropModel.h"
#include "PMPropRule.h"
#include "PMPropStoredCode.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The box's items in order and the levels they stand for.
const struct {
    const char *item;
    PMModel::enumGrammar level;
} odbcLevelItems[] = {
    {"Minimum", PMModel::Grammar2},
    {"Core", PMModel::Grammar3},
    {"Extended", PMModel::Grammar4},
    {"Driver Defined", PMModel::Grammar5},
};

// The item that shows a level: 0, 1 and 3 show as Core; -1 for none.
int odbcItemOfLevel(int level)
{
    // For example, a file loaded without "Level" holds 0 and selects item 1, Core. A value of 6
    // returns -1, and showLevel then leaves the box as it is.
    switch (level) {
    case 2: return 0;
    case 0:
    case 1:
    case 3: return 1;
    case 4: return 2;
    case 5: return 3;
    default: return -1;
    }
}

} // namespace

ODBCPropModelGrammar::ODBCPropModelGrammar(PMModel *edited, QWidget *parent)
    : PLWPropWidget(parent)
    , model(edited)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    auto *row = new QHBoxLayout();
    row->setSpacing(10);
    layout->addLayout(row);
    row->addWidget(new QLabel(QStringLiteral("Level"), this));
    level = new QComboBox(this);
    level->setEditable(false);
    // The items are added in table order, so their indexes match what odbcItemOfLevel returns.
    for (const auto &item : odbcLevelItems)
        level->addItem(QLatin1String(item.item));
    level->setToolTip(QStringLiteral("SQL Grammar supported by driver and/or data source as per the ODBC standard."));
    row->addWidget(level);
    row->addStretch(10);
    showLevel();
    // Only a choice by the user sets the level.
    connect(level, &QComboBox::textActivated, this, &ODBCPropModelGrammar::slotLevelChanged);
    grammar = new PMPropModelGrammar(model, this);
    layout->addWidget(grammar);
}

ODBCPropModelGrammar::~ODBCPropModelGrammar() = default;

void ODBCPropModelGrammar::showLevel()
{
    const int index = odbcItemOfLevel(model->getGrammar());
    if (index >= 0)
        level->setCurrentIndex(index);
}

void ODBCPropModelGrammar::slotApply()
{
    showLevel();
}

void ODBCPropModelGrammar::slotLevelChanged(const QString &item)
{
    for (const auto &entry : odbcLevelItems) {
        if (item == QLatin1String(entry.item)) {
            model->setGrammar(entry.level);
            break;
        }
    }
    // The level is read back after the call: a Driver Defined choice that fails leaves the model
    // at its old level, and the box returns to that level.
    showLevel();
    // The types table and the feature boxes refresh from the model's new state.
    grammar->doRefresh();
}

// The library's dialog with the level page as its Grammar page (not
// applied: its level is already set).
ODBCPropModel::ODBCPropModel(PMModel *edited, QWidget *parent)
    : PMPropModel(edited, parent, [](PMModel *model, QTabWidget *tabs) { return new ODBCPropModelGrammar(model, tabs); },
                  nullptr, "Domains")
{
    preferencesAfterGrids = true;
}

ODBCPropModel::~ODBCPropModel() = default;

QWidget *ODBCModel::getPropertiesWidget(QWidget *parent) { return new ODBCPropModel(this, parent); }
