#pragma once
// DPropObject: the property dialog of a plain shape, the tabs "Name",
// "Fill", "Line", "Font" and "Text". Each page reads the shape once and
// writes it back only in slotApply().

#include "PLWPropWidget.h"

class DObject;
class DPropObjectFill;
class DPropObjectFont;
class DPropObjectLine;
class DPropObjectText;
class MVCModel;
class MVCPropName;
class QTabWidget;

class DPropObject : public PLWPropWidget
{
    Q_OBJECT

public:
    DPropObject(DObject *shape, QWidget *parent);
    ~DPropObject() override;

    QTabWidget *getTabs() const { return tabs; }

    // Runs page (a property widget of owner) in a modal dialog with OK,
    // Cancel and Apply, and with withDefaults a "Defaults" button; OK and
    // Apply call the page's slotApply(). The dialog deletes the page.
    // True when accepted.
    static bool showDialog(MVCModel *owner, QWidget *page, QWidget *parent, bool withDefaults);

public slots:
    void slotApply() override;
    void slotLoadDefault() override;

private:
    DObject *shape = nullptr;
    MVCPropName *name = nullptr;
    DPropObjectFill *fill = nullptr;
    DPropObjectLine *line = nullptr;
    DPropObjectFont *font = nullptr;
    DPropObjectText *text = nullptr;
    QTabWidget *tabs = nullptr;
};
