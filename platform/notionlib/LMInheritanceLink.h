#pragma once
// LMInheritanceLink: a link from a sub-entity (begin end) to the entity it
// inherits from (end end).
#include "LMLineBase.h"

class LMInheritanceLink : public LMLineBase
{
    Q_OBJECT

public:
    LMInheritanceLink(const QPoint &point, LMModel *model);
    ~LMInheritanceLink() override;

    QPixmap getIcon() const override;
    void doLoadDefaults() override;
};
