/*
 * Builds the property dialog of a picture shape: DPropImage puts six pages over the same shape
 * into tabs and forwards apply and load-default to them, while DPropImageSelect edits the picture
 * and its placement. The picture page casts the shape with qobject_cast, so for a shape that is
 * not a DImage, or one already deleted, it shows no icon and applies nothing.
 */
#include "DPropImage.h"

#include "BoundedRead.h"

#include "DFPrompts.h"
#include "DImage.h"
#include "DPropObjectFill.h"
#include "DPropObjectFont.h"
#include "DPropObjectLine.h"
#include "DPropObjectText.h"
#include "MVCPropName.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

DPropImageSelect::DPropImageSelect(DObject *shape, QWidget *parent)
    : PLWPropWidget(parent), shape(shape)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setSpacing(5);
    grid->addWidget(new QLabel(tr("Image"), this), 0, 0);
    imageButton = new QPushButton(this);
    imageButton->setFixedSize(75, 75);
    // The icon is shown only when the shape is a DImage.
    if (DImage *img = image()) {
        imageButton->setIcon(QIcon(img->getImage()));
        imageButton->setIconSize(QSize(71, 71));
    }
    grid->addWidget(imageButton, 0, 1);
    connect(imageButton, &QPushButton::clicked, this, &DPropImageSelect::slotSelectImage);
    grid->addWidget(new QLabel(tr("Placement"), this), 1, 0);
    placementCombo = new QComboBox(this);
    placementCombo->setEditable(false);
    placementCombo->addItems(DImage::placementNames());
    if (DImage *img = image()) {
        const int placement = img->getPlacementType();
        // A stored placement outside the combo's items leaves the combo at its first item, which
        // slotApply then writes back.
        if (placement >= 0 && placement < placementCombo->count())
            placementCombo->setCurrentIndex(placement);
    }
    grid->addWidget(placementCombo, 1, 1);
    grid->setRowStretch(3, 10);
}

DPropImageSelect::~DPropImageSelect() = default;

DImage *DPropImageSelect::image() const { return qobject_cast<DImage *>(shape.data()); }

// A cancelled prompt does nothing and an unreadable file only warns, keeping any earlier choice; a
// read picture goes to the icon and to chosen, not yet to the shape.
void DPropImageSelect::slotSelectImage()
{
    const QString name = docframe::Prompts::instance()->fileName(
        this, docframe::Prompts::OpenFile, QString(), QString(),
        tr("Images (*.png *.xpm *.jpg *.bmp *.xbm *.pbm *.pgm *.ppm *.jpeg *.mng)"));
    if (name.isEmpty())
        return;
    QImage image;
    QString why;
    if (!BoundedRead::readImage(name, &image, &why)) {
        docframe::Prompts::instance()->messageBox(this, QStringLiteral("WARNING"), tr("Image"),
                                                  tr("Cannot read %1: %2").arg(name, why));
        return;
    }
    const QPixmap pixmap = QPixmap::fromImage(image);
    imageButton->setIcon(QIcon(pixmap));
    chosen = pixmap;
}

void DPropImageSelect::slotApply()
{
    DImage *img = image();
    if (!img)
        return;
    if (!chosen.isNull()) {
        img->setImage(chosen);
        // Cleared once applied, so a second apply does not set the same picture again.
        chosen = QPixmap();
    }
    // The placement is written on every apply, changed or not.
    img->setPlacementType(placementCombo->currentIndex());
}

DPropImage::DPropImage(DObject *shape, QWidget *parent)
    : PLWPropWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    tabs = new QTabWidget(this);
    grid->addWidget(tabs, 0, 0);
    namePage = new MVCPropName(shape, tabs);
    imagePage = new DPropImageSelect(shape, tabs);
    fillPage = new DPropObjectFill(shape, tabs);
    linePage = new DPropObjectLine(shape, tabs);
    fontPage = new DPropObjectFont(shape, tabs);
    textPage = new DPropObjectText(shape, tabs);
    tabs->addTab(namePage, tr("Name"));
    tabs->addTab(imagePage, tr("Image"));
    tabs->addTab(fillPage, tr("Fill"));
    tabs->addTab(linePage, tr("Line"));
    tabs->addTab(fontPage, tr("Font"));
    tabs->addTab(textPage, tr("Text"));
}

DPropImage::~DPropImage() = default;

void DPropImage::slotApply()
{
    namePage->slotApply();
    imagePage->slotApply();
    fillPage->slotApply();
    linePage->slotApply();
    fontPage->slotApply();
    textPage->slotApply();
}

// The name and picture pages keep what they show; only the four style pages are reset.
void DPropImage::slotLoadDefault()
{
    fillPage->slotLoadDefault();
    linePage->slotLoadDefault();
    fontPage->slotLoadDefault();
    textPage->slotLoadDefault();
}
