#pragma once
// The rules' pages: the Rules tab of object dialogs (the rules an object
// uses; New picks model rules and links them at once), the model's grid of
// its rules, and the rule's own dialog (General, Expression, Notes, Used
// By). Both grids show a rule as its name and its type's number.

#include "MVCPropTable.h"
#include "PLWPropWidget.h"

class MVCModel;
class MVCPropModelViewList;
class PLWTextEdit;
class PMModel;
class PMRule;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTextEdit;

// The "Rules" tab. Any object dialog adds it with one line,
// PMPropRulesUsed::addTo(tabs, object), and applies it with its other
// pages; the tab goes after "Notes" (at the end without one).
class Q_DECL_EXPORT PMPropRulesUsed : public MVCPropTable
{
    Q_OBJECT
public:
    PMPropRulesUsed(PMModel *model, MVCModel *object, QWidget *parent);
    ~PMPropRulesUsed() override;

    // A new page over object's rules inserted into tabs as "Rules"; the
    // model is the object's nearest PMModel ancestor.
    static PMPropRulesUsed *addTo(QTabWidget *tabs, MVCModel *object);

    void doRowGet(int row, MVCModel *rule) override;
    void doRowSet(int row, MVCModel *rule) override;
public slots:
    // Offers the model's rules in a pick list; each chosen rule is linked
    // to the object at once and gets its row.
    void slotNew() override;
private:
    PMModel *model = nullptr;
    MVCModel *object = nullptr;
};

// The model's "Rules" page: its rules, edited in place; New makes one and
// opens its dialog.
class Q_DECL_EXPORT PMPropRules : public MVCPropTable
{
    Q_OBJECT
public:
    PMPropRules(PMModel *model, QWidget *parent);
    ~PMPropRules() override;
    void doRowGet(int row, MVCModel *rule) override;
    void doRowSet(int row, MVCModel *rule) override;
public slots:
    void slotNew() override;
private:
    PMModel *model = nullptr;
};

class PMPropRuleGeneral : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropRuleGeneral(PMRule *rule, QWidget *parent);
    ~PMPropRuleGeneral() override;
public slots:
    void slotApply() override;
private:
    PMRule *rule = nullptr;
    QLabel *oid = nullptr;
    QLineEdit *name = nullptr;
    QLineEdit *code = nullptr;
    QTextEdit *comment = nullptr;
    QComboBox *type = nullptr;
};

// The rule dialog; it applies its General page first.
class PMPropRule : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropRule(PMRule *rule, QWidget *parent);
    ~PMPropRule() override;
    QTabWidget *getTabs() const { return tabs; }
public slots:
    void slotApply() override;
private:
    PMRule *rule = nullptr;
    PMPropRuleGeneral *general = nullptr;
    PLWTextEdit *expression = nullptr;
    PLWTextEdit *notes = nullptr;
    MVCPropModelViewList *usedBy = nullptr;
    QTabWidget *tabs = nullptr;
};
