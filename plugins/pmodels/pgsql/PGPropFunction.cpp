/*
 * Adds argument types, return type and language to the library's function Definition page, and
 * ties the PostgreSQL function to this dialog. The page constructor fills a line edit and two
 * editable combos from the function's trimmed stored values. It then puts their form at the top of
 * the inherited layout. slotApply lets the inherited page apply first, then writes back only the
 * fields whose trimmed text differs from the trimmed stored text.
 */
#include "PGPropFunction.h"

#include "PGObjects.h"
#include "PMDataType.h"
#include "PMModel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Typed text is accepted but never added to the list; setting the text after the items shows it
// even when no item matches.
QComboBox *editableCombo(QWidget *parent, const QString &name, const QStringList &choices, const QString &text)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(choices);
    box->setCurrentText(text);
    return box;
}

} // namespace

PGPropFunctionDef::PGPropFunctionDef(PGFunction *edited, QWidget *parent) : PMPropFunctionDef(edited, parent), function(edited)
{
    auto *form = new QFormLayout;
    arguments = new QLineEdit(function->getArgumentTypes().trimmed(), this);
    arguments->setObjectName(QStringLiteral("Arguments"));
    arguments->setToolTip(tr("the argument types, separated by commas, for example: integer, text"));
    QStringList types;
    if (PMModel *model = function->getModel())
        for (PMDataType *type : model->getDataTypes())
            if (!type->listTypes.isEmpty())
                types << type->listTypes.front();
    // Prepending trigger and then void gives the order void, trigger, then the first spelling of
    // each model data type; a type with an empty list adds nothing.
    types.prepend(QStringLiteral("trigger"));
    types.prepend(QStringLiteral("void"));
    returnType = editableCombo(this, QStringLiteral("ReturnType"), types, function->getReturnType().trimmed());
    returnType->setToolTip(tr("the type the function returns; \"setof\" and a type for a set of rows"));
    language = editableCombo(this, QStringLiteral("Language"), {QStringLiteral("plpgsql"), QStringLiteral("sql")},
                             function->getLanguage().trimmed());
    form->addRow(tr("Arguments"), arguments);
    form->addRow(tr("Returns"), returnType);
    form->addRow(tr("Language"), language);
    if (auto *box = qobject_cast<QVBoxLayout *>(layout()))
        box->insertLayout(0, form);
}

void PGPropFunctionDef::slotApply()
{
    PMPropFunctionDef::slotApply();
    // A stored ' integer ' shown as 'integer' counts as unchanged, so the stored blanks stay.
    auto changed = [](const QString &stored, const QString &shown) { return stored.trimmed() != shown.trimmed(); };
    if (changed(function->getArgumentTypes(), arguments->text()))
        function->setArgumentTypes(arguments->text().trimmed());
    if (changed(function->getReturnType(), returnType->currentText()))
        function->setReturnType(returnType->currentText().trimmed());
    if (changed(function->getLanguage(), language->currentText()))
        function->setLanguage(language->currentText().trimmed());
}

PGPropFunction::PGPropFunction(PGFunction *function, QWidget *parent) : PMPropStored(function, parent)
{
    build(new PGPropFunctionDef(function, getTabs()), new PMPropFunctionOptions(function, getTabs()));
}

QWidget *PGFunction::getPropertiesWidget(QWidget *parent) { return new PGPropFunction(this, parent); }
