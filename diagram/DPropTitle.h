#pragma once
// DPropTitle: the property dialog of a title block, the tabs "Name",
// "Line", "Fill", "Font" and "Rect".

#include "PLWPropWidget.h"

class DObject;
class DPropObjectFill;
class DPropObjectFont;
class DPropObjectLine;
class DPropTitleRect;
class DTitleDesc;
class QTabWidget;

class DPropTitle : public PLWPropWidget
{
    Q_OBJECT

public:
    DPropTitle(DObject *title, QWidget *parent);
    ~DPropTitle() override;

    QTabWidget *getTabs() const { return tabs; }

public slots:
    // Name, Line, Font, Fill, Rect (not the tab order).
    void slotApply() override;
    void slotLoadDefault() override;

private:
    DObject *title = nullptr;
    DTitleDesc *desc = nullptr;
    DPropObjectLine *line = nullptr;
    DPropObjectFill *fill = nullptr;
    DPropObjectFont *font = nullptr;
    DPropTitleRect *rect = nullptr;
    QTabWidget *tabs = nullptr;
};
