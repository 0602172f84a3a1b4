#include "MYProp.h"

#include "ExceptionHandler.h"
#include "MVCPropModelViewList.h"
#include "MVCPropName.h"
#include "MYObjects.h"
#include "PLWTextEdit.h"
#include "PMPropCommon.h"
#include "PMPropObjectPreview.h"
#include "PMPropRule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// --- table ---

MYPropTable::MYPropTable(PMTableNormal *table, QWidget *parent) : PMPropTableNormal(table, parent) {}
MYPropTable::~MYPropTable() = default;

MYPropTableOptions::MYPropTableOptions(PMTableBase *edited, QWidget *parent) : PMPropTableOptions(edited, parent)
{
    auto *my = qobject_cast<MYTable *>(edited);
    const MYTableOptions o = my ? my->options() : MYTableOptions();
    QTableWidget *grid = getTableGrid();
    grid->setRowCount(15);
    using namespace pmprop;
    engine = comboRow(grid, 0, QStringLiteral("ENGINE"),
                      {QString(), "ARCHIVE", "CSV", "InnoDB", "MEMORY", "MyISAM"}, o.type,
                      QStringLiteral("storage engine;\nthe format of the table files... usually InnoDB"));
    autoInc = lineRow(grid, 1, QStringLiteral("AUTO INCREMENT"), o.autoInc,
                      QStringLiteral("first value to use for an auto increment column"));
    avgRowLength = lineRow(grid, 2, QStringLiteral("AVG ROW LENGTH"), o.avgRowLength,
                           QStringLiteral("average row length;\ncan improve performance on larger tables with\n"
                                          "variable length rows"));
    checksum = checkRow(grid, 3, QStringLiteral("CHECKSUM"), o.checksum,
                        QStringLiteral("store a checksum in table;\ntrades a bit of speed for easier disaster recovery"));
    maxRows = lineRow(grid, 4, QStringLiteral("MAX ROWS"), o.maxRows, QStringLiteral("expected max rows"));
    minRows = lineRow(grid, 5, QStringLiteral("MIN ROWS"), o.minRows, QStringLiteral("expected min rows"));
    packKeys = checkRow(grid, 6, QStringLiteral("PACK KEYS"), o.packKeys,
                        QStringLiteral("pack keys;\nindex will use less disk but speed may be reduced"));
    password = lineRow(grid, 7, QStringLiteral("PASSWORD"), o.password,
                       QStringLiteral("encrypt table file with given password"));
    password->setEchoMode(QLineEdit::Password);
    delayKeyWrite = checkRow(grid, 8, QStringLiteral("DELAY KEY WRITE"), o.delayKeyWrite,
                             QStringLiteral("delay key write;\nkey write will not occur until table is closed"));
    rowFormat = comboRow(grid, 9, QStringLiteral("ROW FORMAT"),
                         {QString(), "COMPACT", "COMPRESSED", "DEFAULT", "DYNAMIC", "FIXED", "REDUNDANT"}, o.rowFormat,
                         QStringLiteral("format of row data in table file"));
    raidType = comboRow(grid, 10, QStringLiteral("RAID TYPE"), {QString(), "1", "RAID0", "STRIPED"}, o.raidType,
                        QStringLiteral("raid type (servers before version 5 only);\nvery large table files can be split "
                                       "into chunks"));
    raidChunks = lineRow(grid, 11, QStringLiteral("RAID CHUNKS"), o.raidChunks,
                         QStringLiteral("raid chunks;\neach chunk is a numbered file in the data dir"));
    raidChunkSize = lineRow(grid, 12, QStringLiteral("RAID CHUNK SIZE"), o.raidChunkSize,
                            QStringLiteral("raid chunk size;\nnumber of kilobytes for each chunk file"));
    dataDir = lineRow(grid, 13, QStringLiteral("DATA DIRECTORY"), o.dataDir,
                      QStringLiteral("data directory;\nplace to keep the table file or chunk files"));
    indexDir = lineRow(grid, 14, QStringLiteral("INDEX DIRECTORY"), o.indexDir,
                       QStringLiteral("index directory;\nplace to keep any index files for this table"));
    grid->resizeColumnsToContents();
    grid->show();
}

MYPropTableOptions::~MYPropTableOptions() = default;

QWidget *MYPropTableOptions::editor(const QString &label) const
{
    QTableWidget *grid = getTableGrid();
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (grid->item(row, 0) && grid->item(row, 0)->text() == label)
            return grid->cellWidget(row, 1);
    }
    return nullptr;
}

void MYPropTableOptions::slotApply()
{
    PMPropTableOptions::slotApply();
    auto *my = qobject_cast<MYTable *>(table);
    if (!my)
        ExceptionHandler::AssertFailed("MYPropTable", __LINE__, "MYPropTableOptions ptable is not MYTable type!", "ptableMy", 0);
    MYTableOptions &o = my->options();
    o.type = engine->currentText().trimmed();
    o.autoInc = autoInc->text();
    o.avgRowLength = avgRowLength->text().trimmed();
    o.checksum = checksum->isChecked();
    o.maxRows = maxRows->text().trimmed();
    o.minRows = minRows->text().trimmed();
    o.packKeys = packKeys->isChecked();
    o.password = password->text().trimmed();
    o.delayKeyWrite = delayKeyWrite->isChecked();
    o.rowFormat = rowFormat->currentText().trimmed();
    o.raidType = raidType->currentText().trimmed();
    o.raidChunks = raidChunks->text().trimmed();
    o.raidChunkSize = raidChunkSize->text().trimmed();
    o.dataDir = dataDir->text().trimmed();
    o.indexDir = indexDir->text().trimmed();
}

// --- index ---

MYPropIndexColumns::MYPropIndexColumns(MYIndex *owner, QWidget *parent)
    : MVCPropTable(owner, QStringLiteral("MYIndexColumn"), parent, false), index(owner)
{
    setColumns({QStringLiteral("Column"), QStringLiteral("Length")});
    getEditButton()->hide();
    doTableSet();
    setNewEnabled(true);
}

MYPropIndexColumns::~MYPropIndexColumns() = default;

void MYPropIndexColumns::doRowSet(int row, MVCModel *object)
{
    MVCPropTable::doRowSet(row, object);
    auto *indexColumn = static_cast<MYIndexColumn *>(object);
    PMTableBase *table = index->getTable();
    auto *box = new QComboBox;
    box->addItems(table ? table->getColumnNames(0) : QStringList());
    const int at = indexColumn->getName().isEmpty() ? -1 : box->findText(indexColumn->getName());
    if (at >= 0)
        box->setCurrentIndex(at);
    getTable()->setCellWidget(row, 1, box);
    setCellText(row, 2, indexColumn->getLength());
}

void MYPropIndexColumns::doRowGet(int row, MVCModel *object)
{
    auto *indexColumn = static_cast<MYIndexColumn *>(object);
    indexColumn->setName(getCellText(row, 1).trimmed());
    indexColumn->setLength(getCellText(row, 2).trimmed());
}

void MYPropIndexColumns::slotNew()
{
    if (PMIndexColumn *indexColumn = index->getNewIndexColumn())
        doRowAppend(indexColumn, true);
}

MYPropIndexOptions::MYPropIndexOptions(MYIndex *edited, QWidget *parent) : PLWPropWidget(parent), index(edited)
{
    auto *layout = new QVBoxLayout(this);
    grid = pmprop::propertyGrid(this, 4);
    layout->addWidget(grid);
    unique = pmprop::checkRow(grid, 0, QStringLiteral("Unique"), index->getUnique(), QStringLiteral("values must be unique"));
    fullText = pmprop::checkRow(grid, 1, QStringLiteral("FullText"), index->getFullText(),
                                QStringLiteral("allow search on full text"));
    includeCreate = pmprop::checkRow(grid, 2, QStringLiteral("Create SQL - Include Create"), index->getIsCreateSQLCreate(),
                                     QStringLiteral("Include CREATE statement when generating create script."));
    includeDrop = pmprop::checkRow(grid, 3, QStringLiteral("Create SQL - Include Drop"), index->getIsCreateSQLDrop(),
                                   QStringLiteral("Include DROP statement when generating create script."));
    widths = new pmprop::GridWidths(this, grid, {0, 1});
}

MYPropIndexOptions::~MYPropIndexOptions() { widths->store(); }

void MYPropIndexOptions::slotApply()
{
    index->setUnique(unique->isChecked());
    index->setFullText(fullText->isChecked());
    index->setCreateSQLCreate(includeCreate->isChecked());
    index->setCreateSQLDrop(includeDrop->isChecked());
}

MYPropIndex::MYPropIndex(MYIndex *edited, QWidget *parent) : PLWPropWidget(parent), index(edited)
{
    tabs = pmprop::dialogFrame(this, index->getIcon(), pmprop::titled(QStringLiteral("Index"), index->getName()));
    general = new MVCPropName(index, tabs);
    columns = new MYPropIndexColumns(index, tabs);
    options = new MYPropIndexOptions(index, tabs);
    preview = new PMPropObjectPreview(index, tabs, true);
    notes = pmprop::notesPage(tabs, index->getDescription(), index->getAnnotation());
    usedBy = pmprop::usedByPage(index, tabs);
    pmprop::addTabs(tabs, {{general, "General"},
                           {columns, "Columns"},
                           {options, "Options"},
                           {preview, "Preview"},
                           {notes, "Notes"},
                           {usedBy, "Used By"}});
    rules = PMPropRulesUsed::addTo(tabs, index);
}

MYPropIndex::~MYPropIndex() = default;

void MYPropIndex::slotApply()
{
    columns->slotApply();
    options->slotApply();
    preview->slotApply();
    pmprop::applyNotes(index, notes);
    rules->slotApply();
    general->slotApply();
    pmprop::touched(index->getModel());
}

// --- column ---

MYPropColumn::MYPropColumn(MYColumn *column, QWidget *parent) : PMPropColumn(column, parent) {}
MYPropColumn::~MYPropColumn() = default;

MYPropColumnChecks::MYPropColumnChecks(MYColumn *edited, QWidget *parent) : PLWPropWidget(parent), column(edited)
{
    auto *layout = new QVBoxLayout(this);
    grid = pmprop::propertyGrid(this, 16);
    layout->addWidget(grid);
    using namespace pmprop;
    primaryKey = checkRow(grid, 0, QStringLiteral("Primary Key"), column->getPrimaryKey(),
                          QStringLiteral("column is (or is part of) a primary key"));
    primaryKey->setEnabled(false);
    foreignKey = checkRow(grid, 1, QStringLiteral("Foreign Key"), column->getForeignKey(),
                          QStringLiteral("column value comes from another table"));
    foreignKey->setEnabled(false);
    mandatory = checkRow(grid, 2, QStringLiteral("Mandatory"), column->getMandatory(), QStringLiteral("column must have a value"));
    valueRows(grid, 3, column, column->getModel(), &valueChecks);
    caseRows(grid, 8, column, &valueChecks);
    hidden = checkRow(grid, 11, QStringLiteral("Hidden"), column->getHidden(), QStringLiteral("column is hidden"));
    isUnsigned = checkRow(grid, 12, QStringLiteral("Unsigned"), column->getUnsigned(),
                          QStringLiteral("numeric is signed\nunsigned can be a larger number but\ncan never be negative"));
    zeroFill = checkRow(grid, 13, QStringLiteral("Zero Fill"), column->getZeroFill(),
                        QStringLiteral("initializes the value with zero's"));
    binary = checkRow(grid, 14, QStringLiteral("Binary"), column->getBinary(),
                      QStringLiteral("data is binary where it otherwise would be text"));
    autoInc = checkRow(grid, 15, QStringLiteral("Auto Increment"), column->getAutoInc(),
                       QStringLiteral("server will automatically create a new value for this column\ngreat for primary keys"));
    widths = new pmprop::GridWidths(this, grid, {0, 1});
}

MYPropColumnChecks::~MYPropColumnChecks() { widths->store(); }

void MYPropColumnChecks::slotApply()
{
    column->setPrimaryKey(primaryKey->isChecked());
    column->setForeignKey(foreignKey->isChecked());
    column->setMandatory(mandatory->isChecked());
    pmprop::applyValueChecks(column, valueChecks);
    column->setHidden(hidden->isChecked());
    column->setUnsigned(isUnsigned->isChecked());
    column->setZeroFill(zeroFill->isChecked());
    column->setBinary(binary->isChecked());
    column->setAutoInc(autoInc->isChecked());
}
