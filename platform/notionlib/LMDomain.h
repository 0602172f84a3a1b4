#pragma once
// LMDomain: a logical domain of the model: a data definition with its notes.
#include "LMDataObject.h"

class LMDomain : public LMDataObject
{
    Q_OBJECT

public:
    explicit LMDomain(LMModel *model);
    ~LMDomain() override;

    QPixmap getIcon() const override;
};
