/*
 * Declares a page holding only the shape's text-field combo box, which slotApply() writes back to
 * the shape.
 */
#pragma once
// A page with the text-field choice alone.

#include "PLWPropWidget.h"

class DObject;
class QComboBox;

class DPropObjectTextField : public PLWPropWidget
{
    Q_OBJECT

public:
    DPropObjectTextField(DObject *shape, QWidget *parent);
    ~DPropObjectTextField() override;

    QComboBox *getFieldBox() const { return field; }

public slots:
    void slotApply() override;

private:
    DObject *shape = nullptr;
    QComboBox *field = nullptr;
};
