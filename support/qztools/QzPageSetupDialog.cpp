/*
 * Runs a page-setup dialog. It keeps four margins in the chosen page unit, a document size with
 * its resolution, a colour mode and an orientation, and it draws a scaled preview of the page with
 * its margins. The constructor builds the form, connects the widgets to the slots, fills the paper
 * list from the table and paints once. Margin members hold values in pageUnit, while the public
 * setters and getters take and return millimetres. The off-screen pixmap is shared state: its
 * logical dpi feeds every pixel conversion, and slotChangePageSize and doPaintPreview replace it
 * to resize or turn the preview.
 */
#include "QzPageSetupDialog.h"

#include <QDoubleValidator>
#include <QPainter>
#include <QPen>
#include <QPixmap>

#include <cstdio>

namespace {

// One row of the paper table: the Qt id, the key into pageSizes, the text shown in the combo, and
// the portrait size in whole millimetres.
struct PaperSize
{
    QPageSize::PageSizeId id;
    const char *key;
    const char *text;
    int width;  // millimetres
    int height;
};

// In list order; Qt's own numbering of the sizes differs, so each row names its id.
const PaperSize PaperSizes[] = {
    {QPageSize::A4, "A4", "A4 210 x 297 mm", 210, 297},
    {QPageSize::B5, "B5", "B5 182 x 257 mm", 182, 257},
    {QPageSize::Letter, "Letter", "Letter 216 x 279 mm", 216, 279},
    {QPageSize::Legal, "Legal", "Legal 216 x 356 mm", 216, 356},
    {QPageSize::Executive, "Executive", "Executive 191 x 254 mm", 191, 254},
    {QPageSize::A0, "A0", "A0 841 x 1189 mm", 841, 1189},
    {QPageSize::A1, "A1", "A1 594 x 841 mm", 594, 841},
    {QPageSize::A2, "A2", "A2 420 x 594 mm", 420, 594},
    {QPageSize::A3, "A3", "A3 297 x 420 mm", 297, 420},
    {QPageSize::A5, "A5", "A5 148 x 210 mm", 148, 210},
    {QPageSize::A6, "A6", "A6 105 x 148 mm", 105, 148},
    {QPageSize::A7, "A7", "A7 74 x 105 mm", 74, 105},
    {QPageSize::A8, "A8", "A8 52 x 74 mm", 52, 74},
    {QPageSize::A9, "A9", "A9 37 x 52 mm", 37, 52},
    {QPageSize::B0, "B0", "B0 1030 x 1456 mm", 1030, 1456},
    {QPageSize::B1, "B1", "B1 728 x 1030 mm", 728, 1030},
    {QPageSize::B10, "B10", "B10 32 x 45 mm", 32, 45},
    {QPageSize::B2, "B2", "B2 515 x 728 mm", 515, 728},
    {QPageSize::B3, "B3", "B3 364 x 515 mm", 364, 515},
    {QPageSize::B4, "B4", "B4 257 x 364 mm", 257, 364},
    {QPageSize::B6, "B6", "B6 128 x 182 mm", 128, 182},
    {QPageSize::B7, "B7", "B7 91 x 128 mm", 91, 128},
    {QPageSize::B8, "B8", "B8 64 x 91 mm", 64, 91},
    {QPageSize::B9, "B9", "B9 45 x 64 mm", 45, 64},
    {QPageSize::C5E, "C5E", "C5E 163 x 229 mm", 163, 229},
    {QPageSize::Comm10E, "Comm10E", "Comm10E 105 x 241 mm", 105, 241},
    {QPageSize::DLE, "DLE", "DLE 110 x 220 mm", 110, 220},
    {QPageSize::Folio, "Folio", "Folio 210 x 330 mm", 210, 330},
    {QPageSize::Ledger, "Ledger", "Ledger 432 x 279 mm", 432, 279},
    {QPageSize::Tabloid, "Tabloid", "Tabloid 279 x 432 mm", 279, 432},
};
// The row count bounds every index into PaperSizes, and combo indices are used as row indices,
// because doInitPageSizes adds the rows in this order.
const int PaperSizeCount = int(sizeof PaperSizes / sizeof PaperSizes[0]);
// Adding or removing a row breaks this check until the expected count is changed too.
static_assert(sizeof PaperSizes / sizeof PaperSizes[0] == 30);

// Writes one debug line to standard output in the local 8-bit encoding and flushes it at once, so
// lines keep their order even if the program stops.
void trace(const QString &line)
{
    const QByteArray bytes = line.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// A margin from one page unit into another, dpi being the horizontal resolution.
double convertMargin(double v, int from, int to, double dpi)
{
    using D = QzPageSetupDialog;
    // Conversions go through 2.54 cm per inch; for example 25 mm becomes 25 / 2.54 / 10 = 0.984
    // in, or 94.49 px at 96 dpi. A same-unit pair or an unknown unit falls through and returns v
    // unchanged.
    switch (from) {
    case D::UnitPixels:
        switch (to) {
        case D::UnitMillimeters: return v * 2.54 * 10 / dpi;
        case D::UnitCentimeters: return v * 2.54 / dpi;
        case D::UnitInches: return v / dpi;
        }
        break;
    case D::UnitMillimeters:
        switch (to) {
        case D::UnitPixels: return dpi * (v / 2.54 / 10);
        case D::UnitCentimeters: return v / 10;
        case D::UnitInches: return v / 2.54 / 10;
        }
        break;
    case D::UnitCentimeters:
        switch (to) {
        case D::UnitPixels: return dpi * (v / 2.54);
        case D::UnitMillimeters: return v * 10;
        case D::UnitInches: return v / 2.54;
        }
        break;
    case D::UnitInches:
        switch (to) {
        case D::UnitPixels: return dpi * v;
        case D::UnitMillimeters: return v * 2.54 * 10;
        case D::UnitCentimeters: return v * 2.54;
        }
        break;
    }
    return v;
}

// A document length between points (0), millimetres (1), centimetres (2) and inches (3).
double convertDocument(double v, int from, int to)
{
    // Uses 72 points per inch; for example 210 mm becomes 210 / 25.4 * 72 = 595.28 pt. A same-unit
    // pair or an out-of-range unit returns v unchanged.
    switch (from) {
    case 0:
        switch (to) {
        case 1: return v / 72 * 2.54 * 10;
        case 2: return v / 72 * 2.54;
        case 3: return v / 72;
        }
        break;
    case 1:
        switch (to) {
        case 0: return v / 2.54 / 10 * 72;
        case 2: return v / 10;
        case 3: return v / 2.54 / 10;
        }
        break;
    case 2:
        switch (to) {
        case 0: return v / 2.54 * 72;
        case 1: return v * 10;
        case 3: return v / 2.54;
        }
        break;
    case 3:
        switch (to) {
        case 0: return v * 72;
        case 1: return v * 2.54 * 10;
        case 2: return v * 2.54;
        }
        break;
    }
    return v;
}

double number(const QString &text)
{
    return text.toDouble(); // 0 when the text is no number
}

// At most six significant digits, so 25 / 25.4 shows as "0.984252"; values read back from the
// fields carry this rounding.
QString shortText(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

// The margins start at 25 in millimetres, and the page and document units start on millimetres
// (index 1) to match.
QzPageSetupDialog::QzPageSetupDialog(QWidget *parent, Qt::WindowFlags f)
    : QDialog(parent, f),
      ppixmapOffScreen(nullptr),
      pvalidatorDouble(nullptr),
      pageUnit(UnitMillimeters),
      documentUnit(1),
      marginLeft(25),
      marginRight(25),
      marginBottom(25),
      marginTop(25),
      basePreviewWidth(0),
      basePreviewHeight(0),
      scaleDivisor(10),
      widthRatio(1.0f),
      heightRatio(1.0f),
      color(true),
      portrait(true),
      orientationChanged(false),
      colorModeChanged(false),
      resolutionUnit(PixelsPerInch)
{
    // Creates every form widget, so all later lines, which use those pointers, must come after
    // this call.
    setupUi(this);

    // Combos use activated, which fires only on a user choice, so the setCurrentIndex calls below
    // and in the setters never reach these slots.
    connect(m_pcomboBoxUnitMeasure, &QComboBox::activated, this, &QzPageSetupDialog::slotChangeUnit);
    // Margins listen to textChanged, so text set by code also updates the member, whereas the
    // resolution below listens to textEdited, so setDocResolution does not recompute the pixel
    // dimensions.
    connect(m_plineEditLeft, &QLineEdit::textChanged, this, &QzPageSetupDialog::slotChangeLeftMargin);
    connect(m_plineEditRight, &QLineEdit::textChanged, this, &QzPageSetupDialog::slotChangeRightMargin);
    connect(m_plineEditTop, &QLineEdit::textChanged, this, &QzPageSetupDialog::slotChangeTopMargin);
    connect(m_plineEditBottom, &QLineEdit::textChanged, this, &QzPageSetupDialog::slotChangeBottomMargin);
    connect(m_pcomboBoxPageSize, &QComboBox::activated, this, &QzPageSetupDialog::slotChangePageSize);
    connect(buttonGroup2Ids, &QButtonGroup::idClicked, this, &QzPageSetupDialog::slotChangeOrientation);
    connect(buttonGroup1Ids, &QButtonGroup::idClicked, this, &QzPageSetupDialog::slotChangeColorMode);
    connect(leResolution, &QLineEdit::textEdited, this, &QzPageSetupDialog::slotChangeResolution);
    connect(cbResolutionUnit, &QComboBox::activated, this, &QzPageSetupDialog::slotChangeResolutionUnit);
    connect(cbDocWidthUnit, &QComboBox::activated, this, &QzPageSetupDialog::slotChangeDocumentUnit);
    connect(cbDocHeightUnit, &QComboBox::activated, this, &QzPageSetupDialog::slotChangeDocumentUnit);

    m_pcomboBoxUnitMeasure->setCurrentIndex(UnitMillimeters);
    pageUnit = UnitMillimeters;
    documentUnit = 1;
    cbDocWidthUnit->setCurrentIndex(1);
    cbDocHeightUnit->setCurrentIndex(1);

    // The length limit and the four-digit mask keep the resolution to four digits.
    leResolution->setMaxLength(4);
    leResolution->setInputMask(QStringLiteral("9999"));

    // A small pixmap must exist before doInitPageSizes, because dpiX and dpiY read it;
    // doInitPageSizes then replaces it with the A4 preview size.
    ppixmapOffScreen = new QPixmap(10, 10);
    pvalidatorDouble = new QDoubleValidator(this);
    pvalidatorDouble->setObjectName(QStringLiteral("double validator"));

    const QPair<QLineEdit *, double> margins[] = {{m_plineEditLeft, marginLeft},
                                                  {m_plineEditRight, marginRight},
                                                  {m_plineEditTop, marginTop},
                                                  {m_plineEditBottom, marginBottom}};
    // Setting the texts after the connects runs the margin slots, which write the same values back
    // into the members.
    for (const auto &margin : margins) {
        margin.first->setText(shortText(margin.second));
        margin.first->setValidator(pvalidatorDouble);
    }

    // Fills the paper list and sizes the pixmap before the first paint.
    doInitPageSizes();
    doPaintPreview();
}

// The validator has the dialog as parent; deleting it here first also removes it from the dialog's
// children.
QzPageSetupDialog::~QzPageSetupDialog()
{
    delete ppixmapOffScreen;
    delete pvalidatorDouble;
}

// A linear search over the table that returns the first matching row, or -1 when the size is not
// listed.
int QzPageSetupDialog::paperSizeIndex(QPageSize::PageSizeId size)
{
    for (int i = 0; i < PaperSizeCount; ++i)
        if (PaperSizes[i].id == size)
            return i;
    return -1;
}

// For an unlisted size the index is -1: the combo then shows no selection, and slotChangePageSize
// keeps the ratios at 1 and leaves the document fields as they were.
void QzPageSetupDialog::setPaperSize(QPageSize::PageSizeId size)
{
    const int index = paperSizeIndex(size);
    m_pcomboBoxPageSize->setCurrentIndex(index);
    slotChangePageSize(index);
}

// An empty or cleared selection maps to QPageSize::Custom.
QPageSize::PageSizeId QzPageSetupDialog::getPaperSize() const
{
    const int index = m_pcomboBoxPageSize->currentIndex();
    return index >= 0 && index < PaperSizeCount ? PaperSizes[index].id : QPageSize::Custom;
}

void QzPageSetupDialog::setOrientation(QPageLayout::Orientation orientation)
{
    if (orientation == QPageLayout::Landscape)
        m_pradioBoxLandscape->setChecked(true);
    else if (orientation == QPageLayout::Portrait)
        m_pradioBoxPortrait->setChecked(true);
    // The orientation value is passed as the button id, which fits because Qt numbers Portrait 0
    // and Landscape 1, the same as the form's ids.
    slotChangeOrientation(orientation);
}

QPageLayout::Orientation QzPageSetupDialog::getOrientation() const
{
    return portrait ? QPageLayout::Portrait : QPageLayout::Landscape;
}

void QzPageSetupDialog::setColorMode(QPrinter::ColorMode mode)
{
    if (mode == QPrinter::Color)
        m_pradioBoxColor->setChecked(true);
    else if (mode == QPrinter::GrayScale)
        m_pradioBoxGray->setChecked(true);
    // Likewise, QPrinter numbers GrayScale 0 and Color 1, matching the colour group's ids; the
    // slot always repaints.
    slotChangeColorMode(mode);
}

QPrinter::ColorMode QzPageSetupDialog::getColorMode() const
{
    return color ? QPrinter::Color : QPrinter::GrayScale;
}

// Converts a length in millimetres into pageUnit; ok turns false only when pageUnit is none of the
// four units, and the caller then keeps the old value.
double QzPageSetupDialog::toPageUnit(double mm, bool *ok) const
{
    *ok = true;
    switch (pageUnit) {
    case UnitPixels: return dpiX() * (mm / 2.54 / 10);
    case UnitMillimeters: return mm;
    case UnitCentimeters: return mm / 10;
    case UnitInches: return mm / 2.54 / 10;
    }
    *ok = false;
    return 0;
}

// The inverse of toPageUnit; the pixel case uses the horizontal dpi, for example 94.49 px at 96
// dpi gives 25 mm.
double QzPageSetupDialog::fromPageUnit(double v) const
{
    switch (pageUnit) {
    case UnitPixels: return v * 2.54 * 10 / dpiX();
    case UnitMillimeters: return v;
    case UnitCentimeters: return v * 10;
    case UnitInches: return v * 2.54 * 10;
    }
    return v;
}

// For example, 25.4 mm while the unit is inches stores 1 and shows "1".
void QzPageSetupDialog::setMargin(double mm, double &margin, QLineEdit *field)
{
    bool ok = false;
    const double value = toPageUnit(mm, &ok);
    if (ok)
        margin = value;
    field->setText(shortText(margin));
    // The stored margin is what the field shows, also when the text did not change.
    margin = number(field->text());
}

void QzPageSetupDialog::setMarginLeft(double mm) { setMargin(mm, marginLeft, m_plineEditLeft); }
void QzPageSetupDialog::setMarginRight(double mm) { setMargin(mm, marginRight, m_plineEditRight); }
void QzPageSetupDialog::setMarginTop(double mm) { setMargin(mm, marginTop, m_plineEditTop); }
void QzPageSetupDialog::setMarginBottom(double mm) { setMargin(mm, marginBottom, m_plineEditBottom); }
double QzPageSetupDialog::getMarginLeft() const { return fromPageUnit(marginLeft); }
double QzPageSetupDialog::getMarginRight() const { return fromPageUnit(marginRight); }
double QzPageSetupDialog::getMarginTop() const { return fromPageUnit(marginTop); }
double QzPageSetupDialog::getMarginBottom() const { return fromPageUnit(marginBottom); }

// Only sets the member and the combo: the shown margins are not converted, unlike a user choice
// that goes through slotChangeUnit.
void QzPageSetupDialog::setPageUnit(int unit)
{
    pageUnit = unit;
    m_pcomboBoxUnitMeasure->setCurrentIndex(unit);
}

QzPageSetupDialog::Unit QzPageSetupDialog::getPageUnit() const
{
    return Unit(pageUnit);
}

void QzPageSetupDialog::setDocResolution(unsigned resolution)
{
    leResolution->setText(QString::number(resolution));
}

// Yields 0 when the field is empty.
unsigned QzPageSetupDialog::getDocResolution() const
{
    return leResolution->text().toUInt();
}

void QzPageSetupDialog::setDocResolutionUnit(ResolutionUnit unit)
{
    cbResolutionUnit->setCurrentIndex(unit);
    resolutionUnit = unit;
}

// Reads the combo rather than the resolutionUnit member.
QzPageSetupDialog::ResolutionUnit QzPageSetupDialog::getDocResolutionUnit() const
{
    return ResolutionUnit(cbResolutionUnit->currentIndex());
}

// Plain conversions at 72 points and 2.54 cm per inch; the pixel conversions use the vertical dpi.
double QzPageSetupDialog::pointToInch(double x) const { return x / 72; }
double QzPageSetupDialog::inchToPoint(double x) const { return x * 72; }
double QzPageSetupDialog::mmToInch(double x) const { return x / 2.54 / 10; }
double QzPageSetupDialog::inchToMm(double x) const { return x * 2.54 * 10; }
double QzPageSetupDialog::cmToInch(double x) const { return x / 2.54; }
double QzPageSetupDialog::inchToCm(double x) const { return x * 2.54; }
double QzPageSetupDialog::mmToPixels(double x) const { return dpiY() * (x / 2.54 / 10); }
double QzPageSetupDialog::cmToPixels(double x) const { return dpiY() * (x / 2.54); }
double QzPageSetupDialog::inchToPixels(double x) const { return dpiY() * x; }

// Integer division after truncation, so with the divisor 10 a value of 94.49 gives 9.
int QzPageSetupDialog::scale(double x) const
{
    return int(x) / scaleDivisor;
}

// Rounds half down for non-negative values: 2.5 gives 2 and 2.6 gives 3. It works in float
// precision, and negative values are truncated toward zero first.
int QzPageSetupDialog::nearestWhole(double value)
{
    const float f = float(value);
    int whole = int(f);
    if (f - float(whole) > 0.5f)
        ++whole;
    return whole;
}

int QzPageSetupDialog::dpiX() const
{
    return ppixmapOffScreen->logicalDpiX();
}

int QzPageSetupDialog::dpiY() const
{
    return ppixmapOffScreen->logicalDpiY();
}

void QzPageSetupDialog::slotChangeLeftMargin(const QString &text)
{
    marginLeft = number(text);
    // Only the left margin writes a trace line.
    trace(QStringLiteral("left=") + QString::number(marginLeft));
}

void QzPageSetupDialog::slotChangeBottomMargin(const QString &text)
{
    marginBottom = number(text);
}

void QzPageSetupDialog::slotChangeTopMargin(const QString &text)
{
    marginTop = number(text);
}

void QzPageSetupDialog::slotChangeRightMargin(const QString &text)
{
    marginRight = number(text);
}

// Ignores the current unit and any out-of-range index, which also guards the words lookup.
void QzPageSetupDialog::slotChangeUnit(int unit)
{
    if (unit == pageUnit || unit < UnitPixels || unit > UnitInches)
        return;
    static const char *const words[] = {"pixels", "mm", "cm", "inch"};
    trace(QString::fromLatin1(words[unit]));

    const double dpi = dpiX();
    const QPair<QLineEdit *, double *> margins[] = {{m_plineEditLeft, &marginLeft},
                                                    {m_plineEditRight, &marginRight},
                                                    {m_plineEditTop, &marginTop},
                                                    {m_plineEditBottom, &marginBottom}};
    // pageUnit still holds the old unit here, so each margin converts from it; re-reading the
    // field keeps the member equal to the six-digit text.
    for (const auto &margin : margins) {
        margin.first->setText(shortText(convertMargin(*margin.second, pageUnit, unit, dpi)));
        *margin.second = number(margin.first->text());
    }
    // Changing the unit does not repaint, because the margins describe the same lengths.
    pageUnit = unit;
}

void QzPageSetupDialog::slotChangeOrientation(int id)
{
    trace(QStringLiteral("orientation=") + (id != 0 ? QStringLiteral("Landscape") : QStringLiteral("Portrait")));
    // Choosing the current orientation again returns early, so orientationChanged is not set and
    // the pixmap is not turned.
    if (portrait == (id == 0))
        return;
    orientationChanged = true;
    portrait = (id == 0);
    doPaintPreview();
}

void QzPageSetupDialog::slotChangeColorMode(int id)
{
    trace(QStringLiteral("mode=") + (id == 1 ? QStringLiteral("Color") : QStringLiteral("Gray")));
    // The flag stops doPaintPreview from swapping the pixmap's sides, because only the colour
    // changes.
    colorModeChanged = true;
    color = (id == 1);
    doPaintPreview();
}

// Recomputes the pixel dimensions from the document size. A per-centimetre resolution is first
// turned into per inch, for example 118 gives nearestWhole(299.72) = 300.
void QzPageSetupDialog::slotChangeResolution(const QString &text)
{
    const double width = number(docWidth->text());
    const double height = number(docHeight->text());
    float resolution = float(text.toInt());
    if (cbResolutionUnit->currentIndex() == PixelsPerCentimeter)
        resolution = float(nearestWhole(resolution * 2.54));

    auto pixels = [this, resolution](double v) {
        // Both sides use the width combo's unit, which slotChangeDocumentUnit keeps equal to the
        // height combo's. For example, 210 mm at 300 px/in gives nearestWhole(2480.3) = 2480.
        switch (cbDocWidthUnit->currentIndex()) {
        case 0: return nearestWhole(v / 72 * resolution);
        case 1: return nearestWhole(v / 2.54 / 10 * resolution);
        case 2: return nearestWhole(v / 2.54 * resolution);
        case 3: return nearestWhole(v * resolution);
        }
        return 0;
    };
    pixelsWidth->setText(QString::number(pixels(width)));
    pixelsHeight->setText(QString::number(pixels(height)));
}

// Converts the shown value into the new unit, for example 118 px/cm becomes 300 px/in and 300
// px/in becomes 118 px/cm. An unknown unit leaves the field and the member unchanged.
void QzPageSetupDialog::slotChangeResolutionUnit(int unit)
{
    // Only a change of unit converts: choosing the shown unit again keeps the value.
    if (unit == resolutionUnit)
        return;
    const unsigned value = leResolution->text().toUInt();
    if (unit == PixelsPerInch)
        leResolution->setText(QString::number(nearestWhole(value * 2.54)));
    else if (unit == PixelsPerCentimeter)
        leResolution->setText(QString::number(nearestWhole(value / 2.54)));
    else
        return;
    resolutionUnit = unit;
}

// Converts both document fields from documentUnit to the chosen unit, for example "210" mm becomes
// "21" cm, and moves both combos to the chosen unit so the two always share one unit.
void QzPageSetupDialog::slotChangeDocumentUnit(int unit)
{
    const double width = number(docWidth->text());
    const double height = number(docHeight->text());
    if (unit == documentUnit || unit < 0 || unit > 3)
        return;
    docWidth->setText(shortText(convertDocument(width, documentUnit, unit)));
    docHeight->setText(shortText(convertDocument(height, documentUnit, unit)));
    documentUnit = unit;
    if (cbDocWidthUnit->currentIndex() != unit)
        cbDocWidthUnit->setCurrentIndex(unit);
    if (cbDocHeightUnit->currentIndex() != unit)
        cbDocHeightUnit->setCurrentIndex(unit);
}

// Fills the combo and pageSizes in table order, so combo index i is row i and each key maps to its
// millimetre size.
void QzPageSetupDialog::doInitPageSizes()
{
    for (int i = 0; i < PaperSizeCount; ++i) {
        const PaperSize &row = PaperSizes[i];
        m_pcomboBoxPageSize->addItem(QString::fromLatin1(row.text));
        pageSizes.insert(QString::fromLatin1(row.key), QSize(row.width, row.height));
        if (i == 0) {
            // The A4 preview, whole centimetres at 1:10.
            basePreviewWidth = int(dpiY() * ((210 / 10) / 2.54 / 10));
            basePreviewHeight = int(dpiY() * ((297 / 10) / 2.54 / 10));
            *ppixmapOffScreen = QPixmap(basePreviewWidth, basePreviewHeight);
        }
    }
    m_pcomboBoxPageSize->setCurrentIndex(0);
}

// Rebuilds the preview at the A4 base size scaled by this paper's size relative to A4, fills the
// document fields in millimetres, updates the pixel dimensions, and repaints.
void QzPageSetupDialog::slotChangePageSize(int index)
{
    widthRatio = heightRatio = 1.0f;
    *ppixmapOffScreen = QPixmap(basePreviewWidth, basePreviewHeight);

    if (index >= 0 && index < PaperSizeCount) {
        const QSize size = pageSizes.value(QString::fromLatin1(PaperSizes[index].key));
        docWidth->setText(QString::number(size.width()));
        docHeight->setText(QString::number(size.height()));
        // A4 keeps both ratios at 1; Letter, for example, gets 216 / 210 = 1.029 and 279 / 297 =
        // 0.939.
        if (index != 0) {
            const QSize a4 = pageSizes.value(QStringLiteral("A4"));
            widthRatio = float(size.width()) / float(a4.width());
            heightRatio = float(size.height()) / float(a4.height());
        }
    }

    cbDocWidthUnit->setCurrentIndex(1);
    cbDocHeightUnit->setCurrentIndex(1);
    documentUnit = 1;

    slotChangeResolution(leResolution->text());

    // Ratios between 0.9 and 1 snap to 1, so Letter's height ratio of 0.939 paints like A4.
    if (widthRatio > 0.9f && widthRatio < 1.0f)
        widthRatio = 1.0f;
    if (heightRatio > 0.9f && heightRatio < 1.0f)
        heightRatio = 1.0f;

    // Below 0.5 the side is base * (1 - ratio), from 0.5 up to 1 it is base * ratio, and from 1
    // upward it is base * (1 + ratio / 10), so A0 at ratio 4.0 gives 1.4 times the base; no side
    // is under 32 pixels.
    auto side = [](int base, float ratio) {
        float length;
        if (ratio < 0.5f)
            length = float(base) * (1.0f - ratio);
        else if (ratio < 1.0f)
            length = float(base) * ratio;
        else
            length = float(base) * (ratio / 10.0f + 1.0f);
        return qMax(32, int(length));
    };
    // The pixmap was just reset to the base size, so these are the portrait sides; doPaintPreview
    // turns them for landscape.
    const int width = side(ppixmapOffScreen->width(), widthRatio);
    const int height = side(ppixmapOffScreen->height(), heightRatio);
    *ppixmapOffScreen = QPixmap(width, height);
    doPaintPreview();
}

// Margins are converted with the vertical dpi for both axes; pixel margins pass through unchanged.
double QzPageSetupDialog::previewPixels(double v) const
{
    switch (pageUnit) {
    case UnitPixels: return v;
    case UnitMillimeters: return dpiY() * (v / 2.54 / 10);
    case UnitCentimeters: return dpiY() * (v / 2.54);
    case UnitInches: return dpiY() * v;
    }
    return v;
}

void QzPageSetupDialog::doPaintPreview()
{
    trace(QStringLiteral("logicalDpiX=%1").arg(ppixmapOffScreen->logicalDpiX()));
    trace(QStringLiteral("logicalDpiY=%1").arg(ppixmapOffScreen->logicalDpiY()));
    trace(QStringLiteral("width mm=%1").arg(ppixmapOffScreen->widthMM()));
    trace(QStringLiteral("height mm=%1").arg(ppixmapOffScreen->heightMM()));
    trace(QStringLiteral("width pixels=%1").arg(ppixmapOffScreen->width()));

    // The pixmap is swapped when the orientation has just changed, or on each repaint while in
    // landscape, because slotChangePageSize always builds it in portrait. A colour-only repaint
    // skips the swap, since the pixmap already has the right shape.
    if ((orientationChanged || !portrait) && !colorModeChanged) {
        *ppixmapOffScreen = QPixmap(ppixmapOffScreen->height(), ppixmapOffScreen->width());
        orientationChanged = false;
    }
    colorModeChanged = false;

    ppixmapOffScreen->fill(Qt::white);
    QPainter painter(ppixmapOffScreen);
    painter.setPen(QPen(color ? Qt::red : Qt::black));
    painter.setBrush(Qt::NoBrush);

    // The middle regime works on 1 - ratio; the members keep the paper's ratios,
    // so painting again without a change draws the same picture.
    double left, right, top, bottom;
    bool traced = false;
    // The first branch runs whenever either ratio is below 1. It uses 1 - ratio only when both
    // ratios are at least 0.45, and the raw ratios otherwise.
    if (widthRatio < 0.45f || heightRatio < 0.45f || widthRatio < 1.0f || heightRatio < 1.0f) {
        float w = widthRatio, h = heightRatio;
        if (!(widthRatio < 0.45f || heightRatio < 0.45f)) {
            w = 1.0f - widthRatio;
            h = 1.0f - heightRatio;
        }
        // Margins grow with (w + 1), so a factor of 0 leaves them unchanged.
        left = previewPixels((w + 1) * marginLeft);
        right = previewPixels((w + 1) * marginRight);
        top = previewPixels((h + 1) * marginTop);
        bottom = previewPixels((h + 1) * marginBottom);
        traced = pageUnit == UnitMillimeters;
    } else {
        // With both ratios at least 1, as for A4, 25 mm at 96 dpi is 94.49 pixels on each side.
        left = previewPixels(marginLeft) / widthRatio;
        right = previewPixels(marginRight) / widthRatio;
        top = previewPixels(marginTop) / heightRatio;
        bottom = previewPixels(marginBottom) / heightRatio;
    }

    const int width = ppixmapOffScreen->width();
    const int height = ppixmapOffScreen->height();
    // Continuing the example, the left offset is 94 / 10 = 9 and hs is 188 / 10 = 18, so on the
    // 79-pixel-wide A4 preview the rectangle is 60 wide.
    const int x = int(left) / scaleDivisor;
    const int y = int(top) / scaleDivisor;
    const int hs = int(left + right) / scaleDivisor;
    const int vs = int(top + bottom) / scaleDivisor;
    // A one-pixel outline of a QRect covers width + 1 pixels: both corners lie on it.
    painter.drawRect(x, y, width - hs - 1, height - vs - 1);

    // Traces only in the first branch and only in millimetres; the traced width and height are one
    // pixel larger than the values passed to drawRect.
    if (traced) {
        trace(QStringLiteral("drawRect left=%1").arg(x));
        trace(QStringLiteral("drawRect top=%1").arg(y));
        trace(QStringLiteral("drawRect width=%1").arg(width - hs));
        trace(QStringLiteral("drawRect height=%1").arg(height - vs));
        trace(QStringLiteral("ppixmapOffScreen->width()=%1").arg(width));
        trace(QStringLiteral("ppixmapOffScreen->height()=%1").arg(height));
    }

    // The painter must end before the pixmap is handed to the label.
    painter.end();
    m_plabelPreview->setPixmap(*ppixmapOffScreen);
}
