#pragma once
// LMDataItem: a logical data item of the model: a data definition that
// attributes share; it may use a domain.
#include "LMDataObject.h"

class LMDataItem : public LMDataObject
{
    Q_OBJECT

public:
    explicit LMDataItem(LMModel *model);
    ~LMDataItem() override;

    QPixmap getIcon() const override;
};
