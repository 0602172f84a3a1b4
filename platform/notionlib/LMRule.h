#pragma once
// LMRule: a business rule of the logical model: its type (the numbers of
// the physical rule types), client and server expressions and notes.
#include "LMObject.h"
#include "MVCModel.h"

class LMRule : public MVCModel, public LMObject
{
    Q_OBJECT

public:
    explicit LMRule(LMModel *model);
    ~LMRule() override;

    using MVCModel::doLoad;
    using MVCModel::doSave;
    using MVCModel::getModel;

    void setRuleType(int type) { ruleType = type; }
    void setExpressionClient(const QString &text) { expressionClient = text; }
    void setExpressionServer(const QString &text) { expressionServer = text; }
    int getRuleType() const { return ruleType; }
    QString getExpressionClient() const { return expressionClient; }
    QString getExpressionServer() const { return expressionServer; }

    QPixmap getIcon() const override;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;

private:
    int ruleType = 0;
    QString expressionClient;
    QString expressionServer;
};
