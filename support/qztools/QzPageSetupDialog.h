// Modal page-setup dialog: paper size, orientation, colour mode, margins in
// one of four units, document size and resolution, with a small preview.
#ifndef QZTOOLS_QZPAGESETUPDIALOG_H
#define QZTOOLS_QZPAGESETUPDIALOG_H

#include <QDialog>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QSize>

#include "PageSetupDialogBase.h"

class QDoubleValidator;
class QPixmap;

class QzPageSetupDialog : public QDialog, public Ui::PageSetupDialogBase
{
    Q_OBJECT

public:
    // The value of each equals the index of its item in the form's list.
    enum Unit { UnitPixels = 0, UnitMillimeters = 1, UnitCentimeters = 2, UnitInches = 3 };
    enum ResolutionUnit { PixelsPerInch = 0, PixelsPerCentimeter = 1 };

    explicit QzPageSetupDialog(QWidget *parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    ~QzPageSetupDialog() override;

    // Paper sizes without an entry in the list (Custom, A10, ...) leave it without a current item.
    void setPaperSize(QPageSize::PageSizeId size);
    // QPageSize::Custom while the list has no current item.
    QPageSize::PageSizeId getPaperSize() const;
    void setOrientation(QPageLayout::Orientation orientation);
    QPageLayout::Orientation getOrientation() const;
    void setColorMode(QPrinter::ColorMode mode);
    QPrinter::ColorMode getColorMode() const;

    // Margins in millimetres, whatever the page unit.
    void setMarginLeft(double mm);
    void setMarginRight(double mm);
    void setMarginTop(double mm);
    void setMarginBottom(double mm);
    double getMarginLeft() const;
    double getMarginRight() const;
    double getMarginTop() const;
    double getMarginBottom() const;

    void setPageUnit(int unit);
    Unit getPageUnit() const;
    void setDocResolution(unsigned resolution);
    unsigned getDocResolution() const;
    void setDocResolutionUnit(ResolutionUnit unit);
    ResolutionUnit getDocResolutionUnit() const;

    // The list index of a paper size, -1 when the list has none for it.
    static int paperSizeIndex(QPageSize::PageSizeId size);

protected:
    double pointToInch(double x) const;
    double inchToPoint(double x) const;
    double mmToInch(double x) const;
    double inchToMm(double x) const;
    double cmToInch(double x) const;
    double inchToCm(double x) const;
    double mmToPixels(double x) const;
    double cmToPixels(double x) const;
    double inchToPixels(double x) const;
    int scale(double x) const;

    void doInitPageSizes();
    void doPaintPreview();

    // The nearest whole number: single precision, truncated, plus one when
    // the fraction is above one half (2.5 gives 2, 2.51 gives 3).
    static int nearestWhole(double value);

protected slots:
    virtual void slotChangeLeftMargin(const QString &text);
    virtual void slotChangeBottomMargin(const QString &text);
    virtual void slotChangeTopMargin(const QString &text);
    virtual void slotChangeRightMargin(const QString &text);
    virtual void slotChangeUnit(int unit);
    virtual void slotChangePageSize(int index);
    virtual void slotChangeOrientation(int id);
    virtual void slotChangeColorMode(int id);
    virtual void slotChangeResolution(const QString &text);
    virtual void slotChangeResolutionUnit(int unit);
    virtual void slotChangeDocumentUnit(int unit);

protected:
    QPixmap *ppixmapOffScreen;
    QDoubleValidator *pvalidatorDouble;
    int pageUnit;
    int documentUnit;
    double marginLeft;
    double marginRight;
    double marginBottom;
    double marginTop;
    QMap<QString, QSize> pageSizes;
    int basePreviewWidth;
    int basePreviewHeight;
    int scaleDivisor;
    float widthRatio;
    float heightRatio;
    bool color;
    bool portrait;
    bool orientationChanged;
    bool colorModeChanged;
    // The resolution unit the value in "leResolution" is in.
    int resolutionUnit;

private:
    double toPageUnit(double mm, bool *ok) const;
    double fromPageUnit(double value) const;
    void setMargin(double mm, double &margin, QLineEdit *field);
    double previewPixels(double value) const;
    int dpiX() const;
    int dpiY() const;
};

#endif // QZTOOLS_QZPAGESETUPDIALOG_H
