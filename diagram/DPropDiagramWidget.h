#pragma once
// DPropDiagramWidget: the property dialog of a diagram, the tabs "Diagram"
// (name and author), "Description" (the comment) and "Background".

#include "PLWPropWidget.h"

class DDiagram;
class DPropWidgetBackground;
class DPropWidgetDiagram1;
class DPropWidgetDiagram2;
class QTabWidget;

class DPropDiagramWidget : public PLWPropWidget
{
    Q_OBJECT

public:
    DPropDiagramWidget(DDiagram *diagram, QWidget *parent);
    ~DPropDiagramWidget() override;

    QTabWidget *getTabs() const { return tabs; }

public slots:
    void slotApply() override;

private:
    DPropWidgetDiagram1 *page1 = nullptr;
    DPropWidgetDiagram2 *page2 = nullptr;
    DPropWidgetBackground *background = nullptr;
    QTabWidget *tabs = nullptr;
};
