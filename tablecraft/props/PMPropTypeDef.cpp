/*
 * Builds the editors of a user-defined type. Helpers in pmprop fill option-grid rows for value
 * checks, make a data-type combo box and map its entries back to type names; two pages edit the
 * type's arguments and its list of values. The data-type box puts a blank entry first, so box
 * index i stands for list index i - 1. The box also records what it opened with, so an untouched
 * box gives back the stored name unchanged. The arguments page rebuilds its editors each time a
 * syntax reaches slotDataTypeSyntax and writes them back in slotApply.
 */
#include "PMPropTypeDef.h"

#include "PLWValueList.h"
#include "PMDataType.h"
#include "PMModel.h"
#include "PMPropCommon.h"
#include "PMTypeDef.h"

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

// Fills five rows starting at first: Default, Minimum, Maximum, Format, Unit. The editors go into
// checks for applyValueChecks. Without a model, the default box has one blank item.
void valueRows(QTableWidget *grid, int first, PMTypeDef *typeDef, PMModel *model, ValueChecks *checks)
{
    checks->defaultValue = comboRow(grid, first, QStringLiteral("Default"),
                                    model ? defaultValueItems(model->getDefaultValues()) : QStringList{QString()},
                                    typeDef->getDefault(),
                                    QStringLiteral("specifies a default column value that is entered when no other entry is made"));
    checks->minimum = lineRow(grid, first + 1, QStringLiteral("Minimum"), typeDef->getMinimum());
    checks->maximum = lineRow(grid, first + 2, QStringLiteral("Maximum"), typeDef->getMaximum());
    checks->format = lineRow(grid, first + 3, QStringLiteral("Format"), typeDef->getFormat());
    checks->unit = lineRow(grid, first + 4, QStringLiteral("Unit"), typeDef->getUnit());
}

// Adds three checkbox rows starting at first. Together with valueRows, these fill every editor
// that applyValueChecks reads.
void caseRows(QTableWidget *grid, int first, PMTypeDef *typeDef, ValueChecks *checks)
{
    checks->upperCase = checkRow(grid, first, QStringLiteral("Upper Case"), typeDef->getForceUpperCase(),
                                 QStringLiteral("force values to upper case"));
    checks->lowerCase = checkRow(grid, first + 1, QStringLiteral("Lower Case"), typeDef->getForceLowerCase(),
                                 QStringLiteral("force values to lower case"));
    checks->restrictModify = checkRow(grid, first + 2, QStringLiteral("Restrict Modify"), typeDef->getRestrictModify(),
                                      QStringLiteral("restrict ability to modify value"));
}

// valueRows and caseRows must both have run on the same checks first, since every editor is
// dereferenced. Texts are trimmed; flags are copied as they stand.
void applyValueChecks(PMTypeDef *typeDef, const ValueChecks &checks)
{
    typeDef->setDefault(checks.defaultValue->currentText().trimmed());
    typeDef->setMinimum(checks.minimum->text().trimmed());
    typeDef->setMaximum(checks.maximum->text().trimmed());
    typeDef->setFormat(checks.format->text().trimmed());
    typeDef->setUnit(checks.unit->text().trimmed());
    typeDef->setForceUpperCase(checks.upperCase->isChecked());
    typeDef->setForceLowerCase(checks.lowerCase->isChecked());
    typeDef->setRestrictModify(checks.restrictModify->isChecked());
}

QComboBox *dataTypeBox(QWidget *page, const std::list<PMDataType *> &types, const QString &name)
{
    auto *box = new QComboBox(page);
    box->setObjectName(QStringLiteral("Data Type"));
    box->addItem(QString());
    int current = 0;
    int i = 1;
    // Each type whose hasType accepts the name moves the selection, so the last match wins. If
    // types A and B both match, current ends at 2.
    for (PMDataType *type : types) {
        box->addItem(type->syntax);
        if (type->hasType(name))
            current = i;
        ++i;
    }
    box->setCurrentIndex(current);
    // A non-empty name that no type accepts is still shown, as its own entry, rather than falling
    // back to the blank.
    if (current == 0 && !name.isEmpty())
        keepStoredEntry(box, name);
    // These properties let dataTypeNameOf return the stored name as it is when the box is left
    // alone.
    box->setProperty("storedName", name);
    box->setProperty("shownAtFirst", box->currentIndex());
    return box;
}

QString dataTypeNameOf(QComboBox *box, const std::list<PMDataType *> &types)
{
    // An untouched box gives the stored name, even one that no listed type has. A changed box
    // gives the first list name of the chosen type, or an empty string for the blank entry.
    if (box->currentIndex() == box->property("shownAtFirst").toInt())
        return box->property("storedName").toString();
    return dataTypeNameAt(types, box->currentIndex());
}

// True only when the current entry carries item data; the blank and listed entries added here
// carry none.
bool showsStoredType(QComboBox *box) { return box->currentData().isValid(); }

// Box index 1 is the list's first type, because entry 0 is blank.
PMDataType *dataTypeAt(const std::list<PMDataType *> &types, int boxIndex) { return itemAt(types, boxIndex - 1); }

QString dataTypeNameAt(const std::list<PMDataType *> &types, int boxIndex)
{
    const PMDataType *type = dataTypeAt(types, boxIndex);
    // The first of the type's list names; an empty listTypes gives an empty string.
    return type ? type->listTypes.value(0) : QString();
}

QString dataTypeInformationAt(const std::list<PMDataType *> &types, int boxIndex)
{
    const PMDataType *type = dataTypeAt(types, boxIndex);
    return type ? informationHtml(type->description) : QString();
}

} // namespace pmprop

// --- arguments ---

PMPropTypeArgs::PMPropTypeArgs(PMTypeDef *edited, bool keep, QWidget *parent)
    : PLWPropWidget(parent), typeDef(edited), keepAbsent(keep)
{
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

PMPropTypeArgs::~PMPropTypeArgs() = default;

void PMPropTypeArgs::slotDataTypeSyntax(const QString &syntax)
{
    // Deleting the old box also deletes its labels and editors. The editors are reset to null so
    // slotApply sees only the arguments of the new syntax.
    delete editors.box;
    editors = pmprop::ArgEditors();
    auto *box = new QGroupBox(QStringLiteral("Arguments"), this);
    box->setObjectName(QStringLiteral("Arguments"));
    editors.box = box;
    layout->addWidget(box);
    auto *inner = new QVBoxLayout(box);
    inner->setContentsMargins(10, 10, 10, 10);
    inner->setSpacing(10);
    inner->addStretch(10);
    // Stretches on both sides of the row, and above and below it, center the arguments in the box.
    auto *row = new QHBoxLayout;
    inner->addLayout(row);
    row->addStretch(10);
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    const auto label = [&](const QString &text) {
        auto *l = new QLabel(text, box);
        l->setFont(bold);
        row->addWidget(l);
        return l;
    };
    const auto edit = [&](const QString &tip, const QString &text) {
        auto *e = new QLineEdit(text, box);
        e->setValidator(new QIntValidator(e));
        e->setToolTip(tip);
        e->setObjectName(tip);
        row->addWidget(e);
        return e;
    };
    // Walks the syntax once. Text outside parentheses, and the '(' itself, joins the current
    // label. Inside, n, p, q and s each add an integer editor prefilled from the type, a ',' or
    // ')' starts a new label, and any other character is dropped. DECIMAL(p,s) gives the label
    // DECIMAL(, a precision editor, the label ',', a scale editor and the label ')'.
    QLabel *current = label(QString());
    bool inside = false;
    for (const QChar c : syntax) {
        if (c == QLatin1Char('(')) {
            current->setText(current->text() + c);
            inside = true;
        } else if (c == QLatin1Char(')')) {
            // Any text after the ')' is appended to this label.
            current = label(QStringLiteral(")"));
            inside = false;
        } else if (!inside) {
            current->setText(current->text() + c);
        } else if (c == QLatin1Char('n')) {
            editors.length = edit(QStringLiteral("length (n)"), typeDef->getLength());
        } else if (c == QLatin1Char('p')) {
            editors.precision1 = edit(QStringLiteral("precision (p)"), typeDef->getPrecision1());
        } else if (c == QLatin1Char('q')) {
            editors.precision2 = edit(QStringLiteral("precision (q)"), typeDef->getPrecision2());
        } else if (c == QLatin1Char('s')) {
            editors.scale = edit(QStringLiteral("scale (s)"), typeDef->getScale());
        } else if (c == QLatin1Char(',')) {
            current = label(QStringLiteral(","));
        }
    }
    row->addStretch(10);
    inner->addStretch(10);
    box->show();
}

void PMPropTypeArgs::slotApply()
{
    // An argument with an editor takes its text untrimmed. An argument the syntax lacks is left
    // alone when keepAbsent is set, and cleared otherwise.
    const auto apply = [this](QLineEdit *edit, void (PMTypeDef::*setter)(const QString &)) {
        if (edit)
            (typeDef->*setter)(edit->text());
        else if (!keepAbsent)
            (typeDef->*setter)(QString());
    };
    apply(editors.length, &PMTypeDef::setLength);
    apply(editors.precision1, &PMTypeDef::setPrecision1);
    apply(editors.precision2, &PMTypeDef::setPrecision2);
    apply(editors.scale, &PMTypeDef::setScale);
}

// --- Values ---

PMPropTypeValues::PMPropTypeValues(PMTypeDef *edited, QWidget *parent) : PLWPropWidget(parent), typeDef(edited)
{
    auto *page = new QVBoxLayout(this);
    // The list starts with the type's values and is read back whole on apply, replacing them.
    list = new PLWValueList(typeDef->getValues(), this);
    page->addWidget(list);
}

PMPropTypeValues::~PMPropTypeValues() = default;

void PMPropTypeValues::slotApply() { typeDef->setValues(list->getValues()); }
