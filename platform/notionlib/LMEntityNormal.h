/*
 * Declares the ordinary entity kind, which adds only its own icon to LMEntityBase.
 */
#pragma once
// LMEntityNormal: an ordinary entity.
#include "LMEntityBase.h"

class LMEntityNormal : public LMEntityBase
{
    Q_OBJECT

public:
    LMEntityNormal(const QPoint &point, LMModel *model);
    ~LMEntityNormal() override;

    QPixmap getIcon() const override;
};
