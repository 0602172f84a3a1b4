#pragma once
// LMRelationship: a relationship between a child entity (begin end) and a
// parent entity (end end). Cardinality Many at an end is the line's arrow
// flag Many there. It may carry attributes of its own (children), and
// tells how it becomes keys of a physical model:
// - the dependent end: the end whose entity the relationship identifies
//   (an identifying relationship), -1 for none;
// - the dominant flag of each end: a dominant begin end over a plain end
//   end means the relationship was drawn from parent to child;
// - copy all: the child takes every attribute of the parent (a subtype).
#include "LMLineBase.h"

class LMAttribute;

class LMRelationship : public LMLineBase
{
    Q_OBJECT

public:
    LMRelationship(const QPoint &point, LMModel *model);
    ~LMRelationship() override;

    using LMLineBase::doLoad;
    using LMLineBase::doSave;

    virtual LMAttribute *getNewAttribute();
    QList<LMAttribute *> getAttributes() const;
    virtual int getDependentEnd() const { return dependentEnd; }
    virtual bool getDominant(int end) const { return dominant[end & 1]; }
    virtual bool getCopyAll() const { return copyAll; }
    void setDependentEnd(int end) { dependentEnd = end; }
    void setDominant(int end, bool on) { dominant[end & 1] = on; }
    void setCopyAll(bool on) { copyAll = on; }
    // Whether the relationship becomes a reference of a physical model.
    bool getGenerate() const { return generate; }
    void setGenerate(bool on) { generate = on; }

    QPixmap getIcon() const override;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;
    void doPreSave() override;
    void doPostLoad(bool pasted) override;
    void doLoadDefaults() override;
    bool readsChild(const QString &tag) const override;
    void saveChildren(QDomDocument *doc, QDomElement &element) override;

private:
    int dependentEnd = -1;
    bool dominant[2] = {false, false};
    bool copyAll = false;
    bool generate = true;
};
