#pragma once
// LMEntityAssociative: an associative entity: a relationship of its own that is drawn as a box
// (its table's keys are not linked to the table when converted).
#include "LMEntityBase.h"

class LMEntityAssociative : public LMEntityBase
{
    Q_OBJECT

public:
    LMEntityAssociative(const QPoint &point, LMModel *model);
    ~LMEntityAssociative() override;

    QPixmap getIcon() const override;
};
