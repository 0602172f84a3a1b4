/*
 * Provides the rule pages. Two MVCPropTable grids show each rule with its name in cell 1 and its
 * type number in cell 2, sharing ruleRowGet to write edits back. The object's Rules tab links
 * existing model rules in both directions as soon as they are chosen in a selection dialog, while
 * the model's Rules page creates a rule through PMModel and opens its dialog. The rule's dialog
 * reads its fields from the PMRule when built, writes them back on slotApply and calls
 * pmprop::touched on the model.
 */
#include "PMPropRule.h"

#include "DFPrompts.h"
#include "MVCObjectSelect.h"
#include "MVCPropModelViewList.h"
#include "PLWTabDialog.h"
#include "PLWTextEdit.h"
#include "PMElement.h"
#include "PMModel.h"
#include "PMPropCommon.h"
#include "PMRule.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

namespace {

// Rows of both grids: a rule's name and its type's number.
QString ruleTypeCell(MVCModel *object) { return QString::number(int(static_cast<PMRule *>(object)->getRuleType()), 10); }

// Both cells are trimmed first; e.g. " 2 " becomes type 2.
void ruleRowGet(const MVCPropTable *grid, int row, MVCModel *object)
{
    auto *rule = static_cast<PMRule *>(object);
    rule->setName(grid->getCellText(row, 1).trimmed());
    // A type that is no number is stored as 0, as the conversion answers.
    rule->setRuleType(PMRule::enumRuleTypes(grid->getCellText(row, 2).trimmed().toInt(nullptr, 10)));
}

void ruleGridFrame(MVCPropTable *grid)
{
    grid->setColumns({QStringLiteral("Name"), QStringLiteral("Type")});
    // Up and Down are hidden on both grids, so rows cannot be reordered from there.
    grid->getUpButton()->hide();
    grid->getDownButton()->hide();
}

} // namespace

// --- the Rules tab ---

PMPropRulesUsed::PMPropRulesUsed(PMModel *owner, MVCModel *edited, QWidget *parent)
    : MVCPropTable(edited, QStringLiteral("PMRule"), parent, true), model(owner), object(edited)
{
    ruleGridFrame(this);
    doTableSet();
    // New stays disabled without a model, matching slotNew's early return.
    setNewEnabled(model != nullptr);
}

PMPropRulesUsed::~PMPropRulesUsed() = default;

PMPropRulesUsed *PMPropRulesUsed::addTo(QTabWidget *tabs, MVCModel *object)
{
    auto *model = static_cast<PMModel *>(object->getParent("PMModel"));
    auto *page = new PMPropRulesUsed(model, object, tabs);
    // The loop keeps the last "Notes" tab it finds, so the page goes right after it; with none, at
    // stays at the end.
    int at = tabs->count();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == QLatin1String("Notes"))
            at = i + 1;
    }
    tabs->insertTab(at, page, QStringLiteral("Rules"));
    page->ensurePolished();
    return page;
}

void PMPropRulesUsed::doRowSet(int row, MVCModel *rule)
{
    MVCPropTable::doRowSet(row, rule);
    setCellText(row, 1, rule->getName());
    setCellText(row, 2, ruleTypeCell(rule));
}

void PMPropRulesUsed::doRowGet(int row, MVCModel *rule) { ruleRowGet(this, row, rule); }

void PMPropRulesUsed::slotNew()
{
    if (!model || !object)
        return;
    const std::list<MVCModel *> offered = model->getModels(QString(), QString(), QStringLiteral("PMRule"), -1);
    // The QPointer turns null if the dialog is deleted while it runs. Then the selection is not
    // read, and deleting a null pointer does nothing.
    QPointer<PLWTabDialog> pick = new PLWTabDialog(this, "SelectDataItem", true);
    pick->setWindowIcon(QIcon(QStringLiteral(":/Rule_pm_16x16.png")));
    pick->setWindowTitle(QStringLiteral("Selection..."));
    pick->setCancelButton();
    auto *select = new MVCObjectSelect(offered, pick);
    pick->addTab(select, QStringLiteral("Rules"));
    const bool accepted = docframe::Prompts::instance()->dialog(pick) == QDialog::Accepted;
    if (accepted && pick) {
        for (MVCModel *rule : select->getSelected()) {
            // Each chosen rule gets both links, doUsedByAdd on the rule and doUsesAdd on the
            // object, before its row is appended. A cancelled dialog links nothing and calls no
            // touched.
            rule->doUsedByAdd(object);
            object->doUsesAdd(rule);
            doRowAppend(rule, true);
        }
        pmprop::touched(model);
    }
    delete pick.data();
}

// --- the model's Rules page ---

PMPropRules::PMPropRules(PMModel *owner, QWidget *parent)
    : MVCPropTable(owner, QStringLiteral("PMRule"), parent, false), model(owner)
{
    ruleGridFrame(this);
    doTableSet();
    setNewEnabled(true);
}

PMPropRules::~PMPropRules() = default;

void PMPropRules::doRowSet(int row, MVCModel *rule)
{
    MVCPropTable::doRowSet(row, rule);
    setCellText(row, 1, rule->getName());
    setCellText(row, 2, ruleTypeCell(rule));
}

void PMPropRules::doRowGet(int row, MVCModel *rule) { ruleRowGet(this, row, rule); }

void PMPropRules::slotNew()
{
    // A null from getNewRule ends New without touching the model.
    PMRule *rule = model->getNewRule();
    if (!rule)
        return;
    // The rule stays, also when its dialog is cancelled.
    QPointer<PMRule> guard(rule);
    // slotProperties opens the rule's dialog, and the guard tells whether the rule still exists
    // afterwards. Only then does it get a row; touched is called either way.
    rule->slotProperties(this);
    if (guard)
        doRowAppend(rule, true);
    pmprop::touched(model);
}

// --- the rule dialog ---

PMPropRuleGeneral::PMPropRuleGeneral(PMRule *edited, QWidget *parent) : PLWPropWidget(parent), rule(edited)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setSpacing(2);
    // Puts a label into column 0 of the given row, optionally aligned.
    auto label = [this, grid](int row, const QString &text, Qt::Alignment align = Qt::Alignment()) {
        auto *l = new QLabel(text, this);
        grid->addWidget(l, row, 0, align);
    };
    // The OID is a plain label, so it cannot be edited here.
    label(0, QStringLiteral("OID"));
    oid = new QLabel(QString::number(rule->getOID()), this);
    oid->setObjectName(QStringLiteral("oid"));
    grid->addWidget(oid, 0, 1);
    label(1, QStringLiteral("Name"));
    name = new QLineEdit(rule->getName(), this);
    name->setObjectName(QStringLiteral("name"));
    grid->addWidget(name, 1, 1);
    label(2, QStringLiteral("Code"));
    code = new QLineEdit(rule->getCode(), this);
    code->setObjectName(QStringLiteral("code"));
    grid->addWidget(code, 2, 1);
    label(3, QStringLiteral("Comment"), Qt::AlignTop);
    // Plain text: a "<" or "&" of a stored comment stays text.
    comment = pmprop::plainTextEdit(this, rule->getComment());
    comment->setObjectName(QStringLiteral("comment"));
    grid->addWidget(comment, 3, 1);
    label(4, QStringLiteral("Type"));
    type = new QComboBox(this);
    type->setObjectName(QStringLiteral("type"));
    type->setEditable(false);
    // List positions are the enum's values: the index is set from the rule type and read back as
    // one in slotApply.
    type->addItems(PMRule::typeTexts());
    type->setCurrentIndex(int(rule->getRuleType()));
    grid->addWidget(type, 4, 1);
    // Row 5 takes the spare height, so the fields stay at the top.
    grid->setRowStretch(5, 10);
    name->setFocus();
}

PMPropRuleGeneral::~PMPropRuleGeneral() = default;

void PMPropRuleGeneral::slotApply()
{
    rule->setName(name->text().trimmed());
    rule->setCode(code->text().trimmed());
    rule->setComment(comment->toPlainText().trimmed());
    // A stored type outside the list shows no entry and stays as it was.
    if (type->currentIndex() >= 0)
        rule->setRuleType(PMRule::enumRuleTypes(type->currentIndex()));
}

PMPropRule::PMPropRule(PMRule *edited, QWidget *parent) : PLWPropWidget(parent), rule(edited)
{
    // A new rule shows the number the model gives it (pre-save would).
    pmelement::numberFromParent(rule);
    tabs = pmprop::dialogFrame(this, rule->getIcon(), pmprop::titled(QStringLiteral("Rule"), rule->getName()));
    general = new PMPropRuleGeneral(rule, tabs);
    expression = new PLWTextEdit(tabs);
    // Server is buffer 0 and Client buffer 1. slotApply reads them by those indexes, so the order
    // of these two calls matters.
    expression->doNewBuffer(QStringLiteral("Server"), rule->getExpressionServer());
    expression->doNewBuffer(QStringLiteral("Client"), rule->getExpressionClient());
    expression->setCurrentBuffer(0);
    notes = pmprop::notesPage(tabs, rule->getDescription(), rule->getAnnotation());
    usedBy = pmprop::usedByPage(rule, tabs);
    pmprop::addTabs(tabs, {{general, "General"}, {expression, "Expression"}, {notes, "Notes"}, {usedBy, "Used By"}});
}

PMPropRule::~PMPropRule() = default;

void PMPropRule::slotApply()
{
    // Name, code, comment and type come first, then the trimmed expressions and the notes.
    general->slotApply();
    rule->setExpressionServer(expression->getBuffer(0).trimmed());
    rule->setExpressionClient(expression->getBuffer(1).trimmed());
    pmprop::applyNotes(rule, notes);
    pmprop::touched(rule->getModel());
}

// A rule's properties widget is this dialog over the rule itself.
QWidget *PMRule::getPropertiesWidget(QWidget *parent) { return new PMPropRule(this, parent); }
