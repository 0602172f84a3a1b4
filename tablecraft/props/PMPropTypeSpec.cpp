/*
 * Builds the rows and pages of a PMTypeSpec that the column and domain dialogs share. The pmprop
 * functions put editors, filled from the spec, into a property grid and record them in a
 * ValueChecks; applyValueChecks later writes them back from that same record. dataTypeBox places
 * an empty entry before the data types, so box index i stands for list item i - 1 in dataTypeAt
 * and the functions built on it. PMPropTypeArgs rebuilds its "Arguments" group each time
 * slotDataTypeSyntax receives a syntax, and slotApply writes only through the editors of the
 * latest group. PMPropTypeValues edits the spec's list of allowed values.
 */
#include "PMPropTypeSpec.h"

#include "PLWValueList.h"
#include "PMDataType.h"
#include "PMModel.h"
#include "PMPropCommon.h"
#include "PMTypeSpec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pmprop {

// Fills five rows, first to first + 4, so the grid must have room for them: with first = 2,
// Default lands on row 2 and Unit on row 6.
void valueRows(QTableWidget *grid, int first, PMTypeSpec *spec, PMModel *model, ValueChecks *checks)
{
    // Without a model the combo offers a single empty item; the spec's stored default is still
    // passed as the value to show.
    checks->defaultValue = comboRow(grid, first, QStringLiteral("Default"),
                                    model ? defaultValueItems(model->getDefaultValues()) : QStringList{QString()},
                                    spec->getDefault(),
                                    QStringLiteral("specifies a default column value that is entered when no other entry is made"));
    checks->minimum = lineRow(grid, first + 1, QStringLiteral("Minimum"), spec->getMinimum());
    checks->maximum = lineRow(grid, first + 2, QStringLiteral("Maximum"), spec->getMaximum());
    checks->format = lineRow(grid, first + 3, QStringLiteral("Format"), spec->getFormat());
    checks->unit = lineRow(grid, first + 4, QStringLiteral("Unit"), spec->getUnit());
}

// Fills three rows, first to first + 2, each check box starting from the spec's stored flag.
void caseRows(QTableWidget *grid, int first, PMTypeSpec *spec, ValueChecks *checks)
{
    checks->upperCase = checkRow(grid, first, QStringLiteral("Upper Case"), spec->getForceUpperCase(),
                                 QStringLiteral("force values to upper case"));
    checks->lowerCase = checkRow(grid, first + 1, QStringLiteral("Lower Case"), spec->getForceLowerCase(),
                                 QStringLiteral("force values to lower case"));
    checks->restrictModify = checkRow(grid, first + 2, QStringLiteral("Restrict Modify"), spec->getRestrictModify(),
                                      QStringLiteral("restrict ability to modify value"));
}

// Dereferences all eight pointers without checking them, so both valueRows and caseRows must
// already have filled checks.
void applyValueChecks(PMTypeSpec *spec, const ValueChecks &checks)
{
    // Takes the combo's current text, not an item index, so the text it shows is what gets stored.
    spec->setDefault(checks.defaultValue->currentText().trimmed());
    spec->setMinimum(checks.minimum->text().trimmed());
    spec->setMaximum(checks.maximum->text().trimmed());
    spec->setFormat(checks.format->text().trimmed());
    spec->setUnit(checks.unit->text().trimmed());
    spec->setForceUpperCase(checks.upperCase->isChecked());
    spec->setForceLowerCase(checks.lowerCase->isChecked());
    spec->setRestrictModify(checks.restrictModify->isChecked());
}

// The last type whose hasType(name) is true becomes current: for types [A, B, C] where only B
// matches, the box shows index 2. When none matches, the empty entry at index 0 stays current.
QComboBox *dataTypeBox(QWidget *page, const std::list<PMDataType *> &types, const QString &name)
{
    auto *box = new QComboBox(page);
    box->setObjectName(QStringLiteral("Data Type"));
    // This leading empty entry shifts every type one place down in the box, and dataTypeAt undoes
    // that shift.
    box->addItem(QString());
    int current = 0;
    int i = 1;
    for (PMDataType *type : types) {
        box->addItem(type->syntax);
        if (type->hasType(name))
            current = i;
        ++i;
    }
    box->setCurrentIndex(current);
    return box;
}

// Removes the offset of the empty entry: box index 3 asks itemAt for list position 2, and box
// index 0 asks for position -1.
PMDataType *dataTypeAt(const std::list<PMDataType *> &types, int boxIndex) { return itemAt(types, boxIndex - 1); }

QString dataTypeNameAt(const std::list<PMDataType *> &types, int boxIndex)
{
    const PMDataType *type = dataTypeAt(types, boxIndex);
    // value(0) gives an empty string for a type whose listTypes is empty, where first() could not
    // be used.
    return type ? type->listTypes.value(0) : QString();
}

QString dataTypeInformationAt(const std::list<PMDataType *> &types, int boxIndex)
{
    const PMDataType *type = dataTypeAt(types, boxIndex);
    return type ? informationHtml(type->description) : QString();
}

} // namespace pmprop

// --- arguments ---

PMPropTypeArgs::PMPropTypeArgs(PMTypeSpec *edited, bool keep, QWidget *parent)
    : PLWPropWidget(parent), spec(edited), keepAbsent(keep)
{
    // The layout stays empty until the first slotDataTypeSyntax call adds a group to it.
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

PMPropTypeArgs::~PMPropTypeArgs() = default;

void PMPropTypeArgs::slotDataTypeSyntax(const QString &syntax)
{
    // Deleting the group also deletes its labels and editors. Resetting editors afterwards leaves
    // null every placeholder the new syntax lacks, and slotApply relies on those nulls.
    delete editors.box;
    editors = pmprop::ArgEditors();
    auto *box = new QGroupBox(QStringLiteral("Arguments"), this);
    box->setObjectName(QStringLiteral("Arguments"));
    editors.box = box;
    layout->addWidget(box);
    auto *inner = new QVBoxLayout(box);
    inner->setContentsMargins(10, 10, 10, 10);
    inner->setSpacing(10);
    // Stretches on both sides of the row, here and below, keep the labels and editors centred in
    // the group.
    inner->addStretch(10);
    auto *row = new QHBoxLayout;
    inner->addLayout(row);
    row->addStretch(10);
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    // Each label is added to the row at once, so the row keeps the order of the syntax.
    const auto label = [&](const QString &text) {
        auto *l = new QLabel(text, box);
        l->setFont(bold);
        row->addWidget(l);
        return l;
    };
    const auto edit = [&](const QString &tip, const QString &text) {
        auto *e = new QLineEdit(text, box);
        // The validator is a child of the editor and goes away with it; it limits input to
        // integers.
        e->setValidator(new QIntValidator(e));
        e->setToolTip(tip);
        // The tooltip doubles as the object name, so each editor can be found by name.
        e->setObjectName(tip);
        row->addWidget(e);
        return e;
    };
    // The first label collects everything before '(' and the '(' itself.
    QLabel *current = label(QString());
    bool inside = false;
    // Trace of "NUMERIC(p,s)": "NUMERIC(" goes to the first label, p adds the precision (p)
    // editor, ',' starts a new label, s adds the scale (s) editor, and ')' adds a label ")".
    // Characters inside the parentheses other than n, p, q, s and ',' are dropped. Text after ')'
    // is appended to the ")" label, because inside is false again.
    for (const QChar c : syntax) {
        if (c == QLatin1Char('(')) {
            current->setText(current->text() + c);
            inside = true;
        } else if (c == QLatin1Char(')')) {
            current = label(QStringLiteral(")"));
            inside = false;
        } else if (!inside) {
            current->setText(current->text() + c);
        } else if (c == QLatin1Char('n')) {
            editors.length = edit(QStringLiteral("length (n)"), spec->getLength());
        } else if (c == QLatin1Char('p')) {
            editors.precision1 = edit(QStringLiteral("precision (p)"), spec->getPrecision1());
        } else if (c == QLatin1Char('q')) {
            editors.precision2 = edit(QStringLiteral("precision (q)"), spec->getPrecision2());
        } else if (c == QLatin1Char('s')) {
            editors.scale = edit(QStringLiteral("scale (s)"), spec->getScale());
        } else if (c == QLatin1Char(',')) {
            current = label(QStringLiteral(","));
        }
    }
    row->addStretch(10);
    inner->addStretch(10);
    box->show();
}

// For each argument, an existing editor writes its text untrimmed, so an emptied editor stores an
// empty string. A missing editor clears the argument unless keepAbsent is set. With "VARCHAR(n)"
// and keepAbsent false, the length is written and both precisions and the scale are cleared.
// Before any syntax has arrived, all four editors are null.
void PMPropTypeArgs::slotApply()
{
    const auto apply = [this](QLineEdit *edit, void (PMTypeSpec::*setter)(const QString &)) {
        if (edit)
            (spec->*setter)(edit->text());
        else if (!keepAbsent)
            (spec->*setter)(QString());
    };
    apply(editors.length, &PMTypeSpec::setLength);
    apply(editors.precision1, &PMTypeSpec::setPrecision1);
    apply(editors.precision2, &PMTypeSpec::setPrecision2);
    apply(editors.scale, &PMTypeSpec::setScale);
}

// --- Values ---

PMPropTypeValues::PMPropTypeValues(PMTypeSpec *edited, QWidget *parent) : PLWPropWidget(parent), spec(edited)
{
    auto *page = new QVBoxLayout(this);
    // The list starts from the spec's stored values, and slotApply replaces them with the whole
    // edited list.
    list = new PLWValueList(spec->getValues(), this);
    page->addWidget(list);
}

PMPropTypeValues::~PMPropTypeValues() = default;

void PMPropTypeValues::slotApply() { spec->setValues(list->getValues()); }
