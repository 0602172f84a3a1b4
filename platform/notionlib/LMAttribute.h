#pragma once
// LMAttribute: an attribute of an entity or a relationship. Its data
// definition is its data item's when it uses one (else its own); its own
// flags say whether it is mandatory and part of the primary key.
#include "LMDataObject.h"

class LMDataItem;

class LMAttribute : public LMDataObject
{
    Q_OBJECT

public:
    explicit LMAttribute(MVCModel *owner);
    ~LMAttribute() override;

    using LMDataObject::doLoad;
    using LMDataObject::doSave;

    const LMDataSpec &data() const override;
    LMDomain *getDomain() const override;
    LMDataItem *getDataItem() const;

    bool getMandatory() const { return mandatory; }
    void setMandatory(bool on) { mandatory = on; }
    bool getPrimaryKey() const { return primaryKey; }
    void setPrimaryKey(bool on) { primaryKey = on; }

    QPixmap getIcon() const override;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;

private:
    bool mandatory = false;
    bool primaryKey = false;
};
