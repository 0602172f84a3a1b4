#pragma once
// The "Line" page of a shape: pen style, colour and width, with a sample.

#include "PLWPropWidget.h"

#include <QPen>

class DObject;
class PLWColorComboBox;
class PLWPenStyleComboBox;
class PLWPrefLineSample;
class QSpinBox;

class DPropObjectLine : public PLWPropWidget
{
    Q_OBJECT

public:
    DPropObjectLine(DObject *shape, QWidget *parent);
    ~DPropObjectLine() override;

    QSpinBox *getWidthBox() const { return width; }
    PLWPrefLineSample *getSample() const { return sample; }
    PLWColorComboBox *getColorBox() const { return color; }
    PLWPenStyleComboBox *getStyleBox() const { return style; }

public slots:
    void slotApply() override;
    // The stored line of new shapes.
    void slotLoadDefault() override;

private:
    // The pen the page shows.
    QPen chosen() const;
    void showSample();

    DObject *shape = nullptr;
    QSpinBox *width = nullptr;
    PLWPrefLineSample *sample = nullptr;
    PLWColorComboBox *color = nullptr;
    PLWPenStyleComboBox *style = nullptr;
};
