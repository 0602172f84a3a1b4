#pragma once
// The "Text" page of a shape: which text it shows, clipping and word wrap.

#include "PLWPropWidget.h"

class DObject;
class QCheckBox;
class QComboBox;

class DPropObjectText : public PLWPropWidget
{
    Q_OBJECT

public:
    DPropObjectText(DObject *shape, QWidget *parent);
    ~DPropObjectText() override;

    QCheckBox *getTruncateBox() const { return truncate; }
    QCheckBox *getWrapBox() const { return wrap; }
    QComboBox *getFieldBox() const { return field; }

public slots:
    void slotApply() override;
    // The stored text settings of new shapes.
    void slotLoadDefault() override;

private:
    DObject *shape = nullptr;
    QCheckBox *truncate = nullptr;
    QCheckBox *wrap = nullptr;
    QComboBox *field = nullptr;
};
