#pragma once
// The property dialog of a picture shape: its name page, its picture page
// (the picture file and the placement) and the fill, line, font and text
// pages, in tabs.

#include "PLWPropWidget.h"

#include <QPixmap>
#include <QPointer>

class DImage;
class DObject;
class DPropObjectFill;
class DPropObjectFont;
class DPropObjectLine;
class DPropObjectText;
class MVCPropName;
class QComboBox;
class QPushButton;
class QTabWidget;

// The picture page: a button showing the picture (a click picks a file,
// which the page holds) and the placement combo; slotApply() gives both to
// the shape, so a cancelled dialog changes nothing.
class DPropImageSelect : public PLWPropWidget
{
    Q_OBJECT

public:
    DPropImageSelect(DObject *shape, QWidget *parent);
    ~DPropImageSelect() override;

    QPushButton *getImageButton() const { return imageButton; }
    QComboBox *getPlacementCombo() const { return placementCombo; }
    // The picture chosen and not yet applied (null when none).
    QPixmap getChosenImage() const { return chosen; }

public slots:
    void slotApply() override;

protected slots:
    void slotSelectImage();

private:
    DImage *image() const;

    QPointer<DObject> shape;
    QPushButton *imageButton = nullptr;
    QComboBox *placementCombo = nullptr;
    QPixmap chosen;
};

class DPropImage : public PLWPropWidget
{
    Q_OBJECT

public:
    DPropImage(DObject *shape, QWidget *parent);
    ~DPropImage() override;

    QTabWidget *getTabs() const { return tabs; }
    DPropImageSelect *getImagePage() const { return imagePage; }
    MVCPropName *getNamePage() const { return namePage; }

public slots:
    // The pages' slotApply() in tab order, and nothing else.
    void slotApply() override;
    void slotLoadDefault() override;

private:
    QTabWidget *tabs = nullptr;
    MVCPropName *namePage = nullptr;
    DPropImageSelect *imagePage = nullptr;
    DPropObjectFill *fillPage = nullptr;
    DPropObjectLine *linePage = nullptr;
    DPropObjectFont *fontPage = nullptr;
    DPropObjectText *textPage = nullptr;
};
