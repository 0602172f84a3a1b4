#pragma once
// PMTableNormal: the ordinary table; every plug-in's table class derives
// from it.

#include "PMTableBase.h"

class LMEntityAssociative;
class LMEntityNormal;

class Q_DECL_EXPORT PMTableNormal : public PMTableBase
{
    Q_OBJECT

public:
    PMTableNormal(const QPoint &point, PMModel *model, const char *name);
    ~PMTableNormal() override;

    using PMTableBase::doLoad;
    using PMTableBase::doSave;
    using PMTableBase::getNewIndex;

    // Conversion to and from the logical model (tablecraft/logical).
    bool doSave(LMEntityNormal *entity);
    bool doLoad(LMEntityAssociative *entity);
    bool doLoad(LMEntityNormal *entity);
    // New columns for every attribute of the entity, or of the identifier.
    void doPaste(LMEntityNormal *entity);
    void doPaste(LMIdentifier *identifier, bool mandatory, bool foreignKey);

    QPixmap getIcon() const override;
    QWidget *getPropertiesWidget(QWidget *parent) override;
};
