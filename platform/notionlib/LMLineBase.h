#pragma once
// LMLineBase: the line of a logical model between two entities, base of
// relationships and inheritance links. Besides the line it keeps its notes
// and the display settings: whether cardinalities are shown, which texts
// the name and the roles show, and per end a role kind and a cardinality
// text ("0,n", "1,1", ...), painted beside the end. The begin end is the
// child's, the end end the parent's.
#include "DLine.h"
#include "LMObject.h"

class LMEntityBase;
class LMModel;

class LMLineBase : public DLine, public LMObject
{
    Q_OBJECT

public:
    LMLineBase(const QPoint &point, LMModel *model);
    ~LMLineBase() override;

    using DLine::doLoad;
    using DLine::doSave;
    using DLine::doPaint;

    // The five settings, in this order.
    virtual void setShowCardinalities(bool on);
    virtual void setNameDisplay(int display);
    virtual void setRoleDisplay(int display);
    virtual void setRoleKind(int end, int kind);
    virtual void setCardinality(int end, const QString &text);
    bool getShowCardinalities() const { return showCardinalities; }
    int getNameDisplay() const { return nameDisplay; }
    int getRoleDisplay() const { return roleDisplay; }
    int getRoleKind(int end) const { return roleKinds[end & 1]; }
    QString getCardinality(int end) const { return cardinalities[end & 1]; }

    // The entity glued at the end end (parent) and at the begin end (child).
    LMEntityBase *getParentEntity();
    LMEntityBase *getChildEntity();
    LMModel *getLMModel() const;

    void doPaint(QPainter *painter) override;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;
    void doPostLoad(bool pasted) override;

protected:
    // The children a kind of line reads itself (besides the line's points
    // and grips and its uses), written by saveChildren; the others are kept.
    virtual bool readsChild(const QString &tag) const;
    virtual void saveChildren(QDomDocument *doc, QDomElement &element);

private:
    bool showCardinalities = false;
    int nameDisplay = 0;
    int roleDisplay = 0;
    int roleKinds[2] = {0, 0};
    QString cardinalities[2];
};
