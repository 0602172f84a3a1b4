#pragma once
// PMRule: a named business rule of a physical model: a type, an expression
// for the server and one for the client, and notes. Rules are children of
// the model (listed in its Rules folder), not shapes; other objects use
// them through the framework's use links, and a deleted rule leaves its
// users. Every plug-in's model makes this class (PMModel::getNewRule).

#include "MVCModel.h"

#include <list>

class LMRule;
class PLWProperty;
class PMModel;

class Q_DECL_EXPORT PMRule : public MVCModel
{
    Q_OBJECT

public:
    // The stored number is kept as read, also outside 0 to 5.
    enum enumRuleTypes : int { Constraint = 0, Definition = 1, Fact = 2, Formula = 3, Requirement = 4, Validation = 5 };

    explicit PMRule(PMModel *model);
    ~PMRule() override;

    using MVCModel::doLoad;
    using MVCModel::doSave;
    using MVCModel::getListViewItem;
    using MVCModel::getModel;
    using MVCModel::getValidations;

    // Conversion to and from the logical model (tablecraft/logical).
    bool doLoad(LMRule *rule);
    bool doSave(LMRule *rule);


    // The type's text ("Definition"); empty outside 0 to 5.
    static QString typeText(int type);
    // The six texts in value order.
    static QStringList typeTexts();

    virtual void setRuleType(PMRule::enumRuleTypes type);
    virtual void setExpressionClient(const QString &text);
    virtual void setExpressionServer(const QString &text);
    virtual void setDescription(const QString &text);
    virtual void setAnnotation(const QString &text);
    virtual PMModel *getModel();
    virtual PMRule::enumRuleTypes getRuleType() const;
    virtual QString getExpressionClient() const;
    virtual QString getExpressionServer() const;
    virtual QString getDescription() const;
    virtual QString getAnnotation() const;
    // The rule's element, appended to parent.
    virtual QDomElement doSave(QDomDocument *doc, QDomElement *parent);
    // The model's section writer and a selection's carried rules.
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    virtual void doPreSave();
    // Rules use nothing: nothing to bind.
    void doPostLoad(bool pasted);

    // The framework's name, then the model is marked modified and the users
    // are told.
    void setName(const QString &name) override;
    QPixmap getIcon() const override;
    MVCControllerListViewItem *getListViewItem(MVCControllerListView *view) override;
    QWidget *getPropertiesWidget(QWidget *parent) override;
    bool doLoad(QDomElement *element) override;
    void doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path) override;

    static void getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list);

public slots:
    void slotGoToView(PLWObjectPathList path, unsigned int index) override;
    // The dialog is one undo step of the model (or part of the step of
    // the dialog it was opened from).
    bool slotProperties(QWidget *parent = nullptr) override;

protected:
    enumRuleTypes ruleType = Definition;
    QString expressionClient;
    QString expressionServer;
    QString description;
    QString annotation;
};
