/*
 * A property page bound to one diagram that exposes its two line edits through getters and
 * overrides the base page's apply slot.
 */
#pragma once
// The "Diagram" page: the diagram's name and author.

#include "PLWPropWidget.h"

class DDiagram;
class QLineEdit;

class DPropWidgetDiagram1 : public PLWPropWidget
{
    Q_OBJECT

public:
    DPropWidgetDiagram1(DDiagram *diagram, QWidget *parent);
    ~DPropWidgetDiagram1() override;

    QLineEdit *getNameEdit() const { return name; }
    QLineEdit *getAuthorEdit() const { return author; }

public slots:
    void slotApply() override;

private:
    DDiagram *diagram = nullptr;
    QLineEdit *name = nullptr;
    QLineEdit *author = nullptr;
};
