#pragma once
// The "Font" page of a shape: the font and the text colour, with a sample.

#include "PLWPropWidget.h"

#include <QPen>

class DObject;
class PLWColorComboBox;
class PLWFont;
class PLWPrefFontSample;

class DPropObjectFont : public PLWPropWidget
{
    Q_OBJECT

public:
    DPropObjectFont(DObject *shape, QWidget *parent);
    ~DPropObjectFont() override;

    PLWFont *getFontChooser() const { return font; }
    PLWPrefFontSample *getSample() const { return sample; }
    PLWColorComboBox *getColorBox() const { return color; }

public slots:
    void slotApply() override;
    // The stored font and text colour of new shapes.
    void slotLoadDefault() override;

private:
    // The text pen the page shows.
    QPen chosenPen() const;
    void showSample();

    DObject *shape = nullptr;
    PLWFont *font = nullptr;
    PLWPrefFontSample *sample = nullptr;
    PLWColorComboBox *color = nullptr;
};
