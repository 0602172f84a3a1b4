#pragma once
// LMEntityBase: an entity box of the logical model, painting its name over
// its attributes. Its children are its attributes and identifiers; it
// records the rules and relationships it uses. LMEntityNormal and
// LMEntityAssociative are its two kinds.
#include "DRectangle.h"
#include "LMObject.h"

class LMAttribute;
class LMIdentifier;
class LMModel;

class LMEntityBase : public DRectangle, public LMObject
{
    Q_OBJECT

public:
    LMEntityBase(const QPoint &point, LMModel *model);
    ~LMEntityBase() override;

    using DRectangle::doLoad;
    using DRectangle::doSave;
    using DRectangle::doPaint;

    virtual LMAttribute *getNewAttribute();
    virtual LMIdentifier *getNewIdentifier();
    QList<LMAttribute *> getAttributes() const;
    QList<LMIdentifier *> getIdentifiers() const;
    LMAttribute *getAttribute(const QString &name) const;
    // With primary set, the primary identifier or else the first one;
    // without, the first identifier that is not primary.
    virtual LMIdentifier *getIdentifier(bool primary) const;
    // Whether the entity becomes a table of a physical model.
    bool getGenerate() const { return generate; }
    void setGenerate(bool on) { generate = on; }
    LMModel *getLMModel() const;

    QString getText() override;
    void doPaint(QPainter *painter) override;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;
    void doPreSave() override;
    void doPostLoad(bool pasted) override;
    void doLoadDefaults() override;
    QString getProperties(QDomDocument *doc) override;

public slots:
    void slotApplyProperties(QString xml) override;

private:
    bool generate = true;
};
