#pragma once
// LMIdentifier: an identifier of an entity: the attributes it uses (in
// order, as use links), whether it is the primary one or a unique one,
// and its notes.
#include "LMObject.h"
#include "MVCModel.h"

class LMAttribute;
class LMEntityBase;

class LMIdentifier : public MVCModel, public LMObject
{
    Q_OBJECT

public:
    explicit LMIdentifier(LMEntityBase *entity);
    ~LMIdentifier() override;

    using MVCModel::doLoad;
    using MVCModel::doSave;
    using MVCModel::getModel;

    bool getPrimary() const { return primary; }
    void setPrimary(bool on) { primary = on; }
    bool getUnique() const { return unique; }
    void setUnique(bool on) { unique = on; }
    QList<LMAttribute *> getAttributes() const;
    LMModel *getLMModel() const;

    QPixmap getIcon() const override;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;
    void doPostLoad();

private:
    bool primary = false;
    bool unique = false;
};
