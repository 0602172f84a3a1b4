/*
 * A property page bound to one diagram that holds a single plain-text editor, exposed by getEdit,
 * and overrides the base page's apply slot.
 */
#pragma once
// The "Description" page: the diagram's comment.

#include "PLWPropWidget.h"

class DDiagram;
class QPlainTextEdit;

class DPropWidgetDiagram2 : public PLWPropWidget
{
    Q_OBJECT

public:
    DPropWidgetDiagram2(DDiagram *diagram, QWidget *parent);
    ~DPropWidgetDiagram2() override;

    QPlainTextEdit *getEdit() const { return edit; }

public slots:
    void slotApply() override;

private:
    DDiagram *diagram = nullptr;
    QPlainTextEdit *edit = nullptr;
};
