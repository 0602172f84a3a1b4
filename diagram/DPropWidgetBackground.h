#pragma once
// The "Background" page of a diagram (also used by the model dialogs): a
// fill pattern or an image with a placement; one of the two radio buttons
// is always checked. The chosen image is held by the page until apply.

#include "PLWPropWidget.h"

#include <QPixmap>

class DDiagram;
class PLWBrushStyleComboBox;
class PLWColorComboBox;
class PLWPrefFillSample;
class QComboBox;
class QPushButton;
class QRadioButton;

class DPropWidgetBackground : public PLWPropWidget
{
    Q_OBJECT

public:
    DPropWidgetBackground(DDiagram *diagram, QWidget *parent);
    ~DPropWidgetBackground() override;

    QRadioButton *getImageRadio() const { return imageRadio; }
    QRadioButton *getPatternRadio() const { return patternRadio; }
    QPushButton *getImageButton() const { return imageButton; }
    QComboBox *getPlacementBox() const { return placement; }
    PLWColorComboBox *getColorBox() const { return color; }
    PLWBrushStyleComboBox *getStyleBox() const { return style; }
    PLWPrefFillSample *getSample() const { return sample; }
    // The image the button holds (null when none).
    QPixmap getImage() const { return image; }

public slots:
    void slotApply() override;
    virtual void slotSelectImage();
    virtual void slotImageToggled(bool on);
    virtual void slotPatternToggled(bool on);

private:
    void showImage(const QPixmap &pixmap);
    void enableFor(bool pattern);

    DDiagram *diagram = nullptr;
    QRadioButton *imageRadio = nullptr;
    QRadioButton *patternRadio = nullptr;
    QPushButton *imageButton = nullptr;
    QComboBox *placement = nullptr;
    PLWColorComboBox *color = nullptr;
    PLWBrushStyleComboBox *style = nullptr;
    PLWPrefFillSample *sample = nullptr;
    QPixmap image;
};
