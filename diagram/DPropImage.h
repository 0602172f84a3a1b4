#pragma once
// The property dialog of a picture shape: its name page and its picture
// page (the picture file and the placement), in tabs.

#include "PLWPropWidget.h"

#include <QPointer>

class DImage;
class DObject;
class MVCPropName;
class QComboBox;
class QPushButton;
class QTabWidget;

// The picture page: a button showing the picture (a click picks a file and
// gives it to the shape at once) and the placement combo, applied by
// slotApply().
class DPropImageSelect : public PLWPropWidget
{
    Q_OBJECT

public:
    DPropImageSelect(DObject *shape, QWidget *parent);
    ~DPropImageSelect() override;

    QPushButton *getImageButton() const { return imageButton; }
    QComboBox *getPlacementCombo() const { return placementCombo; }

public slots:
    void slotApply() override;

protected slots:
    void slotSelectImage();

private:
    DImage *image() const;

    QPointer<DObject> shape;
    QPushButton *imageButton = nullptr;
    QComboBox *placementCombo = nullptr;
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

private:
    QTabWidget *tabs = nullptr;
    MVCPropName *namePage = nullptr;
    DPropImageSelect *imagePage = nullptr;
};
