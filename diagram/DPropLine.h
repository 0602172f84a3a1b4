#pragma once
// DPropLine: the property dialog of a connector line, the tabs "Name",
// "Line", "Font", "Text" and "Ends".

#include "PLWPropWidget.h"

class DObject;
class DPropLineEnds;
class DPropObjectFont;
class DPropObjectLine;
class DPropObjectText;
class MVCPropName;
class QTabWidget;

class DPropLine : public PLWPropWidget
{
    Q_OBJECT

public:
    DPropLine(DObject *line, QWidget *parent);
    ~DPropLine() override;

    QTabWidget *getTabs() const { return tabs; }

public slots:
    // The pages in tab order, then one repaint of the diagram.
    void slotApply() override;
    void slotLoadDefault() override;

private:
    DObject *line = nullptr;
    MVCPropName *name = nullptr;
    DPropObjectLine *linePage = nullptr;
    DPropObjectFont *font = nullptr;
    DPropObjectText *text = nullptr;
    DPropLineEnds *ends = nullptr;
    QTabWidget *tabs = nullptr;
};
