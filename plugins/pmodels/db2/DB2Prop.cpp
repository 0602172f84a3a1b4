/*
 * Builds the DB2 property pages and the objects' entry points to them. The option pages for column
 * checks, index options and sequence options fill a PMPropOptionGrid from the object's current
 * values in their constructors and write the controls back in slotApply. Numeric fields pass
 * through numberText and are set only when it returns true. DB2PropIndex puts the name, columns,
 * options and used-by pages on tabs and applies them in that order; DB2PropSequence puts its
 * options page into a stored-object dialog.
 */
#include "DB2Prop.h"

#include "DB2Objects.h"
#include "MVCPropModelViewList.h"
#include "MVCPropName.h"
#include "PMModel.h"
#include "PMPropCommon.h"
#include "PMPropTypeDef.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace db2prop {

// Built once, on first use. Each pair is a label shown in the choice and the value stored on the
// column: "Kilo Byte" stores "K", and the blank label stores an empty string. The constructor and
// slotApply both pass this same list, so the shown value and the stored value stay in step.
const PMPropOptionGrid::Choices &lobUnits()
{
    static const PMPropOptionGrid::Choices units{{QStringLiteral(" "), QString()},
                                                 {QStringLiteral("Giga Byte"), QStringLiteral("G")},
                                                 {QStringLiteral("Kilo Byte"), QStringLiteral("K")},
                                                 {QStringLiteral("Mega Byte"), QStringLiteral("M")}};
    return units;
}

} // namespace db2prop

// --- table ---

DB2PropTable::DB2PropTable(PMTableNormal *table, QWidget *parent) : PMPropTableNormal(table, parent) {}
DB2PropTable::~DB2PropTable() = default;

// --- column ---

DB2PropColumn::DB2PropColumn(DB2Column *column, QWidget *parent) : PMPropColumn(column, parent) {}
DB2PropColumn::~DB2PropColumn() = default;

DB2PropColumnChecks::DB2PropColumnChecks(DB2Column *edited, QWidget *parent) : PMPropOptionGrid(parent, 19), column(edited)
{
    setMessageTitle(pmprop::titled(QStringLiteral("Column"), column->getName()));
    pmprop::columnCheckRows(getGrid(), nextRow(), column, &checks);
    skipRows(12);
    lobUnit = addChoice(QStringLiteral("Unit For Length of LOB"), db2prop::lobUnits(), column->getLOBLengthUnit(),
                        QStringLiteral("indicates how to interpret Length if Data Type is a LOB"));
    forBitData = addCheck(QStringLiteral("For Bit Data"), column->getForBitData(), QStringLiteral("column is only for binary data"));
    identity = addCheck(QStringLiteral("Identity"), column->getIdentity(), QStringLiteral("have DB2 automatically generate unique values"));
    startWith = addLine(QStringLiteral("Identity Start With"), column->getIdentityStartWith(),
                        QStringLiteral("start identity with this value"));
    incrementBy = addLine(QStringLiteral("Identity Increment By"), column->getIdentityIncrementBy(),
                          QStringLiteral("increment identity by this amount"));
    generated = addLine(QStringLiteral("Generate Expression"), column->getGenerated(), QStringLiteral("generate expression"));
    // The combo holds two texts: a column generated by default shows "BY DEFAULT", and any other
    // column shows "ALWAYS". slotApply compares the chosen text with "BY DEFAULT", so changing
    // that text in only one of the two places would store false for every column.
    applyGenerated = addCombo(QStringLiteral("Apply Generated"), {QStringLiteral("ALWAYS"), QStringLiteral("BY DEFAULT")},
                              column->getGeneratedByDefault() ? QStringLiteral("BY DEFAULT") : QStringLiteral("ALWAYS"),
                              QStringLiteral("default value"));
}

DB2PropColumnChecks::~DB2PropColumnChecks() = default;

void DB2PropColumnChecks::slotApply()
{
    // The shared check rows are written first, through the same checks list the constructor
    // filled, and the DB2-only fields follow.
    pmprop::applyColumnChecks(column, checks);
    column->setLOBLengthUnit(choiceValue(lobUnit, db2prop::lobUnits()));
    column->setForBitData(forBitData->isChecked());
    column->setIdentity(identity->isChecked());
    column->setGenerated(textOf(generated));
    column->setGeneratedByDefault(textOf(applyGenerated) == QLatin1String("BY DEFAULT"));
    QString number;
    // numberText fills number, which is reused for the increment below. The stored value goes
    // along with the edit, and the setter runs only when numberText returns true, so a rejected
    // entry leaves the column's value as it was.
    if (numberText(startWith, tr("identity start"), column->getIdentityStartWith(), &number))
        column->setIdentityStartWith(number);
    if (numberText(incrementBy, tr("identity increment"), column->getIdentityIncrementBy(), &number))
        column->setIdentityIncrementBy(number);
}

// --- index ---

DB2PropIndexColumns::DB2PropIndexColumns(DB2Index *index, QWidget *parent) : PMPropIndexColumns(index, parent) {}
DB2PropIndexColumns::~DB2PropIndexColumns() = default;

DB2PropIndexOptions::DB2PropIndexOptions(DB2Index *edited, QWidget *parent) : PMPropOptionGrid(parent, 6), index(edited)
{
    setMessageTitle(pmprop::titled(QStringLiteral("Index"), index->getName()));
    unique = addCheck(QStringLiteral("Unique"), index->getUnique(), QStringLiteral("values must be unique"));
    cluster = addCheck(QStringLiteral("Cluster"), index->getCluster(), QStringLiteral("make this the principle sort order for the data"));
    specificationOnly = addCheck(QStringLiteral("Nickname Only"), index->getSpecificationOnly(),
                                 QStringLiteral("set this if table is actually a nickname"));
    pctFree = addLine(QStringLiteral("PCT Free"), index->getPCTFree(),
                      QStringLiteral("percentage of each index page to leave as free space when building the index"));
    minPctUsed = addLine(QStringLiteral("Min PCT Used"), index->getMinPCTUsed(),
                         QStringLiteral("threshold for the minimum percentage of space used on an index leaf page"));
    allowReverseScan = addCheck(QStringLiteral("Allow Reverse Scan"), index->getAllowReverseScan(),
                                QStringLiteral("allow reverse scan (do not use if table is a nickname)"));
}

DB2PropIndexOptions::~DB2PropIndexOptions() = default;

void DB2PropIndexOptions::slotApply()
{
    index->setUnique(unique->isChecked());
    index->setCluster(cluster->isChecked());
    index->setSpecificationOnly(specificationOnly->isChecked());
    QString number;
    if (numberText(pctFree, QStringLiteral("PCT Free"), index->getPCTFree(), &number, Count))
        index->setPCTFree(number);
    if (numberText(minPctUsed, QStringLiteral("Min PCT Used"), index->getMinPCTUsed(), &number, Count))
        index->setMinPCTUsed(number);
    index->setAllowReverseScan(allowReverseScan->isChecked());
}

DB2PropIndex::DB2PropIndex(DB2Index *index, QWidget *parent) : PLWPropWidget(parent)
{
    tabs = pmprop::dialogFrame(this, index->getIcon(), QStringLiteral("Index (") + index->getName() + QLatin1Char(')'));
    name = new MVCPropName(index, tabs);
    columns = new DB2PropIndexColumns(index, tabs);
    options = new DB2PropIndexOptions(index, tabs);
    usedBy = pmprop::usedByPage(index, tabs);
    pmprop::addTabs(tabs, {{name, "Index"}, {columns, "Columns"}, {options, "Options"}, {usedBy, "Used By"}});
}

DB2PropIndex::~DB2PropIndex() = default;

// Applies the name page, then the columns, then the options. The model is marked as touched only
// when the name page's object casts to PMIndex, since qobject_cast gives null for any other type.
void DB2PropIndex::slotApply()
{
    name->slotApply();
    columns->slotApply();
    options->slotApply();
    if (auto *index = qobject_cast<PMIndex *>(name->getModel()))
        pmprop::touched(index->getModel());
}

// --- sequence ---

DB2PropSequenceOptions::DB2PropSequenceOptions(DB2Sequence *edited, QWidget *parent)
    : PMPropStoredOptions(edited, parent, {}, false), sequence(edited)
{
    setMessageTitle(pmprop::titled(QStringLiteral("Sequence"), sequence->getName()));
    // The labels and tips are those of the sequence's option rows.
    const PMOptionRows &rows = sequence->getOptionRows();
    // Each control takes its label and tip from the sequence's option row for that attribute. For
    // example, line("Inc", ...) shows the label and tip of the "Inc" row, with the current
    // increment as its text.
    const auto line = [&](const char *attribute, const QString &text) {
        const PMOptionRow *row = pmoption::find(rows, QLatin1String(attribute));
        return addLine(QLatin1String(row->label), text, QLatin1String(row->tip));
    };
    const auto check = [&](const char *attribute, bool on) {
        const PMOptionRow *row = pmoption::find(rows, QLatin1String(attribute));
        return addCheck(QLatin1String(row->label), on, QLatin1String(row->tip));
    };
    increment = line("Inc", sequence->getIncrement());
    minValue = line("Min", sequence->getMinValue());
    maxValue = line("Max", sequence->getMaxValue());
    startValue = line("Start", sequence->getStartValue());
    cache = line("Cache", sequence->getCache());
    cycle = check("Cycle", sequence->getCycle());
    ordered = check("Order", sequence->getOrdered());
}

DB2PropSequenceOptions::~DB2PropSequenceOptions() = default;

void DB2PropSequenceOptions::slotApply()
{
    // One helper serves all five numbers: set is a pointer to a member setter, called on sequence
    // through ->*. setIncrement and setCache belong to DB2Sequence and the other three to
    // PMSequence; a pointer to a base-class member works on the DB2Sequence too. Each number is
    // set only when numberText returns true, while the two checks are always written.
    const auto take = [this](QLineEdit *edit, const QString &what, const QString &stored, auto set) {
        QString number;
        if (numberText(edit, what, stored, &number))
            (sequence->*set)(number);
    };
    take(increment, tr("increment"), sequence->getIncrement(), &DB2Sequence::setIncrement);
    take(minValue, tr("minimum value"), sequence->getMinValue(), &PMSequence::setMinValue);
    take(maxValue, tr("maximum value"), sequence->getMaxValue(), &PMSequence::setMaxValue);
    take(startValue, tr("start value"), sequence->getStartValue(), &PMSequence::setStartValue);
    take(cache, tr("cache amount"), sequence->getCache(), &DB2Sequence::setCache);
    sequence->setCycle(cycle->isChecked());
    sequence->setOrdered(ordered->isChecked());
}

DB2PropSequence::DB2PropSequence(DB2Sequence *sequence, QWidget *parent) : PMPropStored(sequence, parent)
{
    setWindowTitle(QStringLiteral("Sequence (") + sequence->getName() + QLatin1Char(')'));
    // The options page is made with the dialog's tab widget as parent and is then handed to build.
    build(nullptr, new DB2PropSequenceOptions(sequence, getTabs()), Previewed);
}

DB2PropSequence::~DB2PropSequence() = default;

// --- the objects' pages ---

QWidget *DB2Table::getPropertiesWidget(QWidget *parent) { return new DB2PropTable(this, parent); }
// Each of these returns a new page for its object under the given parent; the column check widget
// is the DB2 grid defined above.
QWidget *DB2Column::getPropertiesWidget(QWidget *parent) { return new DB2PropColumn(this, parent); }
PLWPropWidget *DB2Column::getColumnCheckWidget(QWidget *parent) { return new DB2PropColumnChecks(this, parent); }
QWidget *DB2Index::getPropertiesWidget(QWidget *parent) { return new DB2PropIndex(this, parent); }
QWidget *DB2Sequence::getPropertiesWidget(QWidget *parent) { return new DB2PropSequence(this, parent); }
