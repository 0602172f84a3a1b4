#pragma once
// The "Rect" page of a title block: the roundness of its corners, with a
// sample that shows the applied values.

#include "PLWPropWidget.h"

class DObject;
class DRectSample;
class QSpinBox;

class DPropTitleRect : public PLWPropWidget
{
    Q_OBJECT

public:
    DPropTitleRect(DObject *title, QWidget *parent);
    ~DPropTitleRect() override;

    QSpinBox *getXBox() const { return xRound; }
    QSpinBox *getYBox() const { return yRound; }
    DRectSample *getSample() const { return sample; }

public slots:
    void slotApply() override;

private:
    DObject *title = nullptr;
    QSpinBox *xRound = nullptr;
    QSpinBox *yRound = nullptr;
    DRectSample *sample = nullptr;
};
