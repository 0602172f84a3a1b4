#pragma once
// The "Fill" page of a shape: brush style and colour, with a sample.

#include "PLWPropWidget.h"

#include <QBrush>

class DObject;
class PLWBrushStyleComboBox;
class PLWColorComboBox;
class PLWPrefFillSample;

class DPropObjectFill : public PLWPropWidget
{
    Q_OBJECT

public:
    DPropObjectFill(DObject *shape, QWidget *parent);
    ~DPropObjectFill() override;

    PLWPrefFillSample *getSample() const { return sample; }
    PLWColorComboBox *getColorBox() const { return color; }
    PLWBrushStyleComboBox *getStyleBox() const { return style; }

public slots:
    void slotApply() override;
    // The stored fill of new shapes.
    void slotLoadDefault() override;

private:
    // The brush the page shows.
    QBrush chosen() const;
    void showSample();

    DObject *shape = nullptr;
    PLWPrefFillSample *sample = nullptr;
    PLWColorComboBox *color = nullptr;
    PLWBrushStyleComboBox *style = nullptr;
};
