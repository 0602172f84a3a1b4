/*
 * Tests QzPageSetupDialog through a subclass that re-exports its protected ratios and rounding
 * helper and reads back the preview pixmap. The tests drive the dialog through its setters and
 * also as a user would, by choosing combo-box entries, typing and clicking, and then read its line
 * edits, getters and preview. conversions runs a small action-and-check language defined in
 * conversions_data. findOutline finds the drawn page rectangle in the preview, and pixmap cache
 * keys tell whether a step repainted. The preview's pixel figures hold only at 96 logical dots per
 * inch, so those checks are skipped or guarded at other resolutions.
 */
#include <QImage>
#include <QPixmap>
#include <QtTest>

#include "QzPageSetupDialog.h"

namespace {

// Opens the protected state the preview works with.
class Dialog : public QzPageSetupDialog
{
public:
    using QzPageSetupDialog::heightRatio;
    using QzPageSetupDialog::nearestWhole;
    using QzPageSetupDialog::widthRatio;

    // Converts whichever pixmap the preview label holds now, so it shows the result of the last
    // repaint.
    QImage preview() const { return m_plabelPreview->pixmap().toImage(); }
    // A new pixmap set on the label gets a new cache key, so an unchanged key means no repaint
    // took place.
    qint64 previewKey() const { return m_plabelPreview->pixmap().cacheKey(); }

    // What the user's choice in a list does: the index changes, then activated(int).
    static void choose(QComboBox *box, int index)
    {
        box->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt emits only on user interaction,
        // so the test emits it itself to reach the handlers connected to activated.
        emit box->activated(index);
    }
};

// The bounding box of the non-white pixels, and whether they form the outline of it.
struct Outline
{
    // Stays null when the image is entirely white.
    QRect rect;
    bool outlineOnly = false;
    // The last non-white pixel met in row-major scan order; other non-white pixels may differ from
    // it.
    QRgb colour = 0;
};

Outline findOutline(const QImage &image)
{
    Outline result;
    // Starts inverted so that the first non-white pixel sets all four bounds; right stays -1 when
    // there is none.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
                result.colour = image.pixel(x, y);
            }
    if (right < 0)
        return result;
    result.rect = QRect(QPoint(left, top), QPoint(right, bottom));
    result.outlineOnly = true;
    // outlineOnly stays true only if every border pixel of the box is non-white and every inner
    // pixel is white; a filled box, or a gap in any side, clears it.
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const bool edge = x == left || x == right || y == top || y == bottom;
            const bool set = image.pixel(x, y) != qRgb(255, 255, 255);
            if (edge != set)
                result.outlineOnly = false;
        }
    return result;
}

int screenDpi()
{
    // The logical horizontal dpi of an off-screen pixmap, compared with 96 to decide whether the
    // pixel-exact preview figures apply.
    return QPixmap(1, 1).logicalDpiX();
}

} // namespace

class TestPageSetupDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaults();
    void conversions_data();
    void conversions();
    void paperSizeNumbering();
    void previewSizes_data();
    void previewSizes();
    void repaintKeepsThePicture();
    void orientationAndColourMode();
    void typingAMarginDoesNotRepaint();
    void paperSizeWithoutEntry();
    void buttons();
};

void TestPageSetupDialog::initTestCase()
{
    // The preview figures assume 96 dots per inch; the conversions use the reported value.
    qInfo("logical resolution of the off-screen image: %d x %d dpi", QPixmap(1, 1).logicalDpiX(),
          QPixmap(1, 1).logicalDpiY());
}

void TestPageSetupDialog::defaults()
{
    Dialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Page Setup"));
    QCOMPARE(dialog.size(), QSize(513, 542));
    QCOMPARE(dialog.getPaperSize(), QPageSize::A4);
    // The list holds the 30 sizes whose order paperSizeNumbering checks.
    QCOMPARE(dialog.m_pcomboBoxPageSize->count(), 30);
    QCOMPARE(dialog.m_pcomboBoxPageSize->currentText(), QStringLiteral("A4 210 x 297 mm"));
    QCOMPARE(dialog.getOrientation(), QPageLayout::Portrait);
    QVERIFY(dialog.m_pradioBoxPortrait->isChecked());
    QCOMPARE(dialog.getColorMode(), QPrinter::Color);
    QVERIFY(dialog.m_pradioBoxColor->isChecked());
    for (QLineEdit *margin : {dialog.m_plineEditLeft, dialog.m_plineEditRight, dialog.m_plineEditTop,
                              dialog.m_plineEditBottom}) {
        QCOMPARE(margin->text(), QStringLiteral("25"));
        QVERIFY(margin->validator());
        QCOMPARE(margin->validator()->objectName(), QStringLiteral("double validator"));
    }
    QCOMPARE(dialog.getMarginLeft(), 25.0);
    QCOMPARE(dialog.getMarginBottom(), 25.0);
    QCOMPARE(dialog.getPageUnit(), QzPageSetupDialog::UnitMillimeters);
    // "Milimeters" is the exact text the unit boxes show.
    QCOMPARE(dialog.m_pcomboBoxUnitMeasure->currentText(), QStringLiteral("Milimeters"));
    QCOMPARE(dialog.cbDocWidthUnit->currentText(), QStringLiteral("Milimeters"));
    QCOMPARE(dialog.cbDocHeightUnit->currentText(), QStringLiteral("Milimeters"));
    // No resolution is set at first; the field accepts at most four characters, and the getter
    // reads 0.
    QCOMPARE(dialog.leResolution->text(), QString());
    QCOMPARE(dialog.leResolution->maxLength(), 4);
    QCOMPARE(dialog.getDocResolution(), 0u);
    QCOMPARE(dialog.getDocResolutionUnit(), QzPageSetupDialog::PixelsPerInch);
    for (QLineEdit *field : {dialog.docWidth, dialog.docHeight, dialog.pixelsWidth, dialog.pixelsHeight})
        QCOMPARE(field->text(), QString());

    // Image and rectangle of the new dialog at 1:10.
    const int dpi = dialog.preview().isNull() ? 0 : QPixmap(1, 1).logicalDpiY();
    const QImage preview = dialog.preview();
    // With a null preview dpi is 0, so the expected size is 0 x 0; otherwise the page is 21 x 29
    // cm at 1:10, for example at 96 dpi 96 * 2.1 / 2.54 = 79.4 and 96 * 2.9 / 2.54 = 109.6,
    // truncated to 79 x 109, which is smaller than the 86 x 119 that choosing A4 gives in
    // previewSizes.
    QCOMPARE(preview.size(), QSize(int(dpi * (21 / 2.54 / 10)), int(dpi * (29 / 2.54 / 10))));
    if (screenDpi() == 96) {
        const Outline outline = findOutline(preview);
        // A 61 x 91 box that leaves 9 pixels on each side of the 79 x 109 image.
        QCOMPARE(outline.rect, QRect(QPoint(9, 9), QPoint(69, 99)));
        QVERIFY(outline.outlineOnly);
        // The outline is red in colour mode; orientationAndColourMode checks that grey mode draws
        // it black.
        QCOMPARE(outline.colour, qRgb(255, 0, 0));
    }
}

void TestPageSetupDialog::conversions_data()
{
    // Each action is verb:argument and conversions applies them in order; each check is name=exact
    // text or name~number, and a ~ check is compared with a relative tolerance.
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("checks");
    const int dpi = screenDpi();
    // Six significant digits, the form the fields are expected to show, so the expectations that
    // depend on dpi match at any resolution.
    const auto g6 = [](double v) { return QString::number(v, 'g', 6); };

    // Document size and pixel dimensions.
    QTest::newRow("A4 at 300 ppi") << QStringList{"res:300", "paper:0"}
                                   << QStringList{"docWidth=210", "docHeight=297", "pixelsWidth=2480", "pixelsHeight=3508"};
    // In the A4 row above, 210 / 25.4 * 300 = 2480.3 and 297 / 25.4 * 300 = 3507.9 round to 2480
    // and 3508; here points are 1/72 inch, so 210 mm shows as 595.276.
    QTest::newRow("to points") << QStringList{"res:300", "paper:0", "docunit:0"}
                               << QStringList{"docWidth=595.276", "docHeight=841.89", "docUnits=0", "pixelsWidth=2480"};
    // Choosing inches in the height box moves the width box too, and docUnits checks both boxes;
    // retyping the resolution recomputes the pixels from the inches shown, 8.26772 * 300 = 2480.3.
    QTest::newRow("points to inches, edit again")
        << QStringList{"res:300", "paper:0", "docunit:0", "docunith:3", "editres:300"}
        << QStringList{"docWidth=8.26772", "docHeight=11.6929", "docUnits=3", "pixelsWidth=2480", "pixelsHeight=3508"};
    // Paper index 2 is Letter, 216 x 279 mm: 21.6 / 2.54 * 100 = 850.4 and 27.9 / 2.54 * 100 =
    // 1098.4 pixels.
    QTest::newRow("to centimetres") << QStringList{"paper:2", "docunit:2", "editres:100"}
                                    << QStringList{"docWidth=21.6", "docHeight=27.9", "pixelsWidth=850", "pixelsHeight=1098"};
    QTest::newRow("same document unit") << QStringList{"paper:0", "docunit:1"}
                                        << QStringList{"docWidth=210", "docUnits=1"};
    // Choosing a paper size puts both document units back to millimetres (index 1) and shows that
    // size's figures; Legal at 300 ppi gives 216 / 25.4 * 300 = 2551.2.
    QTest::newRow("paper resets the unit") << QStringList{"res:300", "paper:0", "docunit:3", "paper:3"}
                                           << QStringList{"docWidth=216", "docHeight=356", "docUnits=1", "pixelsWidth=2551"};
    // Without a resolution the pixel fields show 0.
    QTest::newRow("no resolution") << QStringList{"paper:0"} << QStringList{"pixelsWidth=0", "pixelsHeight=0"};
    QTest::newRow("per centimetre") << QStringList{"res:118", "setresunit:1", "paper:0"}
                                    << QStringList{"pixelsWidth=2480", "pixelsHeight=3508"};

    // Resolution units back and forth; the shown unit chosen again converts nothing.
    QTest::newRow("ppi to ppcm") << QStringList{"res:300", "resunit:1"} << QStringList{"leResolution=118"};
    QTest::newRow("and back") << QStringList{"res:300", "resunit:1", "resunit:0"} << QStringList{"leResolution=300"};
    QTest::newRow("ppi again") << QStringList{"res:300", "resunit:0"} << QStringList{"leResolution=300"};
    QTest::newRow("ppcm twice") << QStringList{"res:300", "resunit:1", "resunit:1"} << QStringList{"leResolution=118"};
    // setDocResolutionUnit relabels 300 as per centimetre without converting it, choosing that
    // unit again converts nothing, and choosing ppi then gives 300 * 2.54 = 762.
    QTest::newRow("setter does not convert") << QStringList{"res:300", "setresunit:1", "resunit:1", "resunit:0"}
                                             << QStringList{"leResolution=762", "getRes=762", "getResUnit=0"};

    // Margins in the four units.
    QTest::newRow("mm to inches") << QStringList{"unit:3"} << QStringList{"left=0.984252", "bottom=0.984252", "getLeft~25.0000008"};
    // Pixels are the inches shown times the reported dpi, so this row computes its expectation at
    // run time.
    QTest::newRow("inches to pixels") << QStringList{"unit:3", "unit:0"}
                                      << QStringList{"left=" + g6(dpi * 0.984252), "pageUnit=0"};
    QTest::newRow("mm again") << QStringList{"unit:1"} << QStringList{"left=25", "pageUnit=1", "getLeft~25"};
    // setMarginTop takes 12 mm and the field shows it as 1.2 cm.
    QTest::newRow("mm to cm") << QStringList{"unit:2", "top:12"} << QStringList{"left=2.5", "top=1.2", "getTop~12"};
    QTest::newRow("cm to mm") << QStringList{"unit:2", "unit:1"} << QStringList{"right=25", "getRight~25"};
    QTest::newRow("setter in inches") << QStringList{"setunit:3", "left:25"}
                                      << QStringList{"left=0.984252", "getLeft~25.0000008"};
    QTest::newRow("setter in pixels") << QStringList{"setunit:0", "left:25.4"}
                                      << QStringList{"left=" + g6(dpi * 1.0), "getLeft~25.4"};
    // setPageUnit changes only the unit: the text 25 stays and now reads as 25 cm, that is 250 mm.
    QTest::newRow("setPageUnit keeps numbers") << QStringList{"setunit:2"} << QStringList{"left=25", "getLeft~250"};
    // With 7, outside the four unit indices used in these rows, setMarginLeft leaves the text at
    // 25 and the getter still gives 25.
    QTest::newRow("unknown page unit") << QStringList{"setunit:7", "left:10"}
                                       << QStringList{"left=25", "getLeft~25", "pageUnit=7"};
    // Text that does not parse as a number, or an empty field, reads as 0.
    QTest::newRow("not a number") << QStringList{"text:left:abc"} << QStringList{"getLeft~0"};
    QTest::newRow("empty margin") << QStringList{"text:left:"} << QStringList{"getLeft~0"};

    // The nearest-whole rule.
    QTest::newRow("nearest 2.5") << QStringList{} << QStringList{"nearest(2.5)=2"};
    QTest::newRow("nearest 2.51") << QStringList{} << QStringList{"nearest(2.51)=3"};
    QTest::newRow("nearest 3.4999") << QStringList{} << QStringList{"nearest(3.4999)=3"};
    QTest::newRow("nearest -2.7") << QStringList{} << QStringList{"nearest(-2.7)=-2"};
}

void TestPageSetupDialog::conversions()
{
    QFETCH(QStringList, actions);
    QFETCH(QStringList, checks);

    Dialog dialog;
    for (const QString &action : actions) {
        // part.value returns an empty string for a missing piece, so an action without an argument
        // cannot index out of range; "text" takes its text from the third piece and always edits
        // the left margin.
        const QStringList part = action.split(QLatin1Char(':'));
        const QString &verb = part.at(0);
        const QString arg = part.value(1);
        if (verb == QLatin1String("res"))
            dialog.setDocResolution(arg.toUInt());
        else if (verb == QLatin1String("editres")) {
            dialog.leResolution->setText(arg);
            // setText does not emit textEdited, so the test emits it to run what the dialog does
            // when a user edits the field.
            emit dialog.leResolution->textEdited(arg);
        } else if (verb == QLatin1String("resunit"))
            Dialog::choose(dialog.cbResolutionUnit, arg.toInt());
        else if (verb == QLatin1String("setresunit"))
            dialog.setDocResolutionUnit(QzPageSetupDialog::ResolutionUnit(arg.toInt()));
        else if (verb == QLatin1String("paper"))
            Dialog::choose(dialog.m_pcomboBoxPageSize, arg.toInt());
        else if (verb == QLatin1String("docunit"))
            Dialog::choose(dialog.cbDocWidthUnit, arg.toInt());
        else if (verb == QLatin1String("docunith"))
            Dialog::choose(dialog.cbDocHeightUnit, arg.toInt());
        else if (verb == QLatin1String("unit"))
            Dialog::choose(dialog.m_pcomboBoxUnitMeasure, arg.toInt());
        else if (verb == QLatin1String("setunit"))
            dialog.setPageUnit(arg.toInt());
        else if (verb == QLatin1String("left"))
            dialog.setMarginLeft(arg.toDouble());
        else if (verb == QLatin1String("top"))
            dialog.setMarginTop(arg.toDouble());
        else if (verb == QLatin1String("text")) {
            QLineEdit *field = dialog.m_plineEditLeft;
            // Selecting all and pressing Backspace clears the field through key events, so the
            // dialog sees the whole change as typing.
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, part.value(2));
        } else
            QFAIL(qPrintable("unknown action " + action));
    }

    const QMap<QString, QLineEdit *> fields = {
        {"docWidth", dialog.docWidth}, {"docHeight", dialog.docHeight},
        {"pixelsWidth", dialog.pixelsWidth}, {"pixelsHeight", dialog.pixelsHeight},
        {"leResolution", dialog.leResolution}, {"left", dialog.m_plineEditLeft},
        {"right", dialog.m_plineEditRight}, {"top", dialog.m_plineEditTop},
        {"bottom", dialog.m_plineEditBottom}};
    for (const QString &check : checks) {
        // A ~ check compares a getter's value in millimetres; any name other than getLeft,
        // getRight or getTop reads the bottom margin.
        if (check.contains(QLatin1Char('~'))) {
            const QString what = check.section(QLatin1Char('~'), 0, 0);
            const double expected = check.section(QLatin1Char('~'), 1).toDouble();
            const double actual = what == QLatin1String("getLeft") ? dialog.getMarginLeft()
                                  : what == QLatin1String("getRight") ? dialog.getMarginRight()
                                  : what == QLatin1String("getTop") ? dialog.getMarginTop()
                                                                    : dialog.getMarginBottom();
            // The tolerance is relative, 1e-9 of the expectation, with a floor of 1e-9 for
            // expectations below 1, so 25.0000008 is told apart from 25.
            QVERIFY2(qAbs(actual - expected) <= 1e-9 * qMax(1.0, qAbs(expected)),
                     qPrintable(QStringLiteral("%1: %2").arg(check).arg(actual, 0, 'g', 12)));
            continue;
        }
        // An = check compares exact text; nearest(x) strips the eight-character prefix and the
        // closing bracket and formats the result with QString::number.
        const QString what = check.section(QLatin1Char('='), 0, 0);
        const QString expected = check.section(QLatin1Char('='), 1);
        QString actual;
        if (fields.contains(what))
            actual = fields.value(what)->text();
        else if (what == QLatin1String("docUnits")) {
            actual = QString::number(dialog.cbDocWidthUnit->currentIndex());
            // Both document unit boxes must show the same unit.
            QCOMPARE(dialog.cbDocHeightUnit->currentIndex(), dialog.cbDocWidthUnit->currentIndex());
        } else if (what == QLatin1String("pageUnit"))
            actual = QString::number(dialog.getPageUnit());
        else if (what == QLatin1String("getRes"))
            actual = QString::number(dialog.getDocResolution());
        else if (what == QLatin1String("getResUnit"))
            actual = QString::number(dialog.getDocResolutionUnit());
        else if (what.startsWith(QLatin1String("nearest(")))
            actual = QString::number(Dialog::nearestWhole(what.mid(8).chopped(1).toDouble()));
        else
            QFAIL(qPrintable("unknown check " + check));
        // QVERIFY2 ends the test at the first mismatch and reports the check together with the
        // text found.
        QVERIFY2(actual == expected, qPrintable(QStringLiteral("%1, got %2").arg(check, actual)));
    }
}

// The list follows its own order of the 30 sizes; Qt numbers them differently.
void TestPageSetupDialog::paperSizeNumbering()
{
    Dialog dialog;
    // Words 1 and 3 of each label are the width and height in millimetres, which setPaperSize also
    // writes into the document fields.
    const QList<QPair<QPageSize::PageSizeId, QString>> spots = {
        {QPageSize::A4, "A4 210 x 297 mm"}, {QPageSize::B5, "B5 182 x 257 mm"},
        {QPageSize::Letter, "Letter 216 x 279 mm"}, {QPageSize::A9, "A9 37 x 52 mm"},
        {QPageSize::B10, "B10 32 x 45 mm"}, {QPageSize::Ledger, "Ledger 432 x 279 mm"},
        {QPageSize::Tabloid, "Tabloid 279 x 432 mm"}};
    for (const auto &spot : spots) {
        dialog.setPaperSize(spot.first);
        QCOMPARE(dialog.m_pcomboBoxPageSize->currentText(), spot.second);
        QCOMPARE(dialog.getPaperSize(), spot.first);
        const QStringList words = spot.second.split(QLatin1Char(' '));
        QCOMPARE(dialog.docWidth->text(), words.at(1));
        QCOMPARE(dialog.docHeight->text(), words.at(3));
    }
    // paperSizeIndex gives a size's place in the list, and -1 for a size not in it, such as A10.
    QCOMPARE(QzPageSetupDialog::paperSizeIndex(QPageSize::A4), 0);
    QCOMPARE(QzPageSetupDialog::paperSizeIndex(QPageSize::Tabloid), 29);
    QCOMPARE(QzPageSetupDialog::paperSizeIndex(QPageSize::A10), -1);
    QSet<int> ids;
    // Each entry must map to a Qt id that maps back to the same entry, and the 30 ids must all
    // differ, so no two entries share a size.
    for (int i = 0; i < 30; ++i) {
        Dialog::choose(dialog.m_pcomboBoxPageSize, i);
        QCOMPARE(QzPageSetupDialog::paperSizeIndex(dialog.getPaperSize()), i);
        ids.insert(dialog.getPaperSize());
    }
    QCOMPARE(ids.size(), 30);
}

void TestPageSetupDialog::previewSizes_data()
{
    QTest::addColumn<int>("index"); // -1: the new dialog
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QRect>("outline"); // null: not checked

    // Builds a rectangle from inclusive corner points, as findOutline does.
    const auto r = [](int x1, int y1, int x2, int y2) { return QRect(QPoint(x1, y1), QPoint(x2, y2)); };
    // The new dialog's image is smaller than that of A4 chosen from the list; defaults derives the
    // 79 x 109.
    QTest::newRow("new") << -1 << false << QSize(79, 109) << r(9, 9, 69, 99);
    QTest::newRow("A4") << 0 << false << QSize(86, 119) << r(9, 9, 76, 109);
    // The landscape row is A4 portrait with both the image and the outline transposed.
    QTest::newRow("A4 landscape") << 0 << true << QSize(119, 86) << r(9, 9, 109, 76);
    QTest::newRow("Letter") << 2 << false << QSize(87, 119) << r(9, 9, 77, 109);
    // Legal's outline leaves only 7 pixels above and 8 below, and the outlines of A5 and A9 sit
    // further in than A4's.
    QTest::newRow("Legal") << 3 << false << QSize(87, 122) << r(9, 7, 77, 113);
    QTest::newRow("A5") << 9 << false << QSize(55, 77) << r(12, 12, 42, 64);
    QTest::newRow("A9") << 13 << false << QSize(65, 89) << r(11, 11, 53, 77);
    // These rows check only the image size; their null QRect turns the outline check off.
    const QList<QPair<int, QSize>> sizes = {{1, {68, 94}}, {4, {86, 93}}, {5, {110, 152}}, {8, {90, 124}},
                                            {10, {39, 54}}, {11, {51, 70}}, {14, {117, 162}}, {16, {66, 92}},
                                            {25, {39, 88}}, {28, {95, 119}}, {29, {89, 124}}};
    for (const auto &size : sizes)
        QTest::newRow(qPrintable(QStringLiteral("size %1").arg(size.first))) << size.first << false << size.second << QRect();
}

void TestPageSetupDialog::previewSizes()
{
    QFETCH(int, index);
    QFETCH(bool, landscape);
    QFETCH(QSize, image);
    QFETCH(QRect, outline);
    // Both axes must be 96, because the expected figures are absolute pixel counts.
    if (screenDpi() != 96 || QPixmap(1, 1).logicalDpiY() != 96)
        QSKIP("the preview figures hold at 96 dots per inch");

    Dialog dialog;
    if (index >= 0)
        Dialog::choose(dialog.m_pcomboBoxPageSize, index);
    if (landscape)
        dialog.setOrientation(QPageLayout::Landscape);
    const QImage preview = dialog.preview();
    QCOMPARE(preview.size(), image);
    if (!outline.isNull()) {
        const Outline found = findOutline(preview);
        QCOMPARE(found.rect, outline);
        QVERIFY(found.outlineOnly);
    }
}

// Painting again without a change draws the same picture; A6 with this top
// margin sits where writing the middle regime's ratios back would move the line.
void TestPageSetupDialog::repaintKeepsThePicture()
{
    if (screenDpi() != 96 || QPixmap(1, 1).logicalDpiY() != 96)
        QSKIP("the preview figures hold at 96 dots per inch");
    Dialog dialog;
    dialog.setMarginTop(8.82);
    dialog.setPaperSize(QPageSize::A6);
    // 0.5 equals A6's 105 mm width over A4's 210 mm; heightRatio below equals 148 / 297 in the
    // same way.
    QCOMPARE(dialog.widthRatio, 0.5f);
    const QImage first = dialog.preview();
    QCOMPARE(findOutline(first).rect, QRect(QPoint(14, 5), QPoint(24, 39)));
    for (int i = 0; i < 3; ++i) {
        // Each call with the mode already set must leave the picture, and afterwards both ratios,
        // exactly as they were.
        dialog.setColorMode(QPrinter::Color);
        QCOMPARE(dialog.preview(), first);
    }
    QCOMPARE(dialog.widthRatio, 0.5f);
    QCOMPARE(dialog.heightRatio, 148.0f / 297.0f);
}

void TestPageSetupDialog::orientationAndColourMode()
{
    Dialog dialog;
    dialog.show();
    const QSize portrait = dialog.preview().size();

    // Portrait again: no repaint.
    qint64 key = dialog.previewKey();
    QTest::mouseClick(dialog.m_pradioBoxPortrait, Qt::LeftButton);
    // Clicking the Portrait button that is already checked keeps the same pixmap.
    QCOMPARE(dialog.previewKey(), key);

    QTest::mouseClick(dialog.m_pradioBoxLandscape, Qt::LeftButton);
    QCOMPARE(dialog.getOrientation(), QPageLayout::Landscape);
    // Landscape swaps the width and height of the image.
    QCOMPARE(dialog.preview().size(), portrait.transposed());

    // Colour again: repainted all the same, the image stays landscape.
    key = dialog.previewKey();
    QTest::mouseClick(dialog.m_pradioBoxColor, Qt::LeftButton);
    // Unlike Portrait, clicking the Colour button that is already checked replaces the pixmap, yet
    // the image keeps the landscape size.
    QVERIFY(dialog.previewKey() != key);
    QCOMPARE(dialog.preview().size(), portrait.transposed());

    QTest::mouseClick(dialog.m_pradioBoxGray, Qt::LeftButton);
    QCOMPARE(dialog.getColorMode(), QPrinter::GrayScale);
    // Grey mode draws the outline in black instead of red.
    QCOMPARE(findOutline(dialog.preview()).colour, qRgb(0, 0, 0));

    // The setter also checks the matching radio button and brings back the portrait size.
    dialog.setOrientation(QPageLayout::Portrait);
    QVERIFY(dialog.m_pradioBoxPortrait->isChecked());
    QCOMPARE(dialog.preview().size(), portrait);

    Dialog fresh;
    // A fresh dialog shows that setOrientation and setColorMode check their radio buttons even
    // when nothing was clicked before.
    fresh.setOrientation(QPageLayout::Landscape);
    QVERIFY(fresh.m_pradioBoxLandscape->isChecked());
    QCOMPARE(fresh.getOrientation(), QPageLayout::Landscape);
    QCOMPARE(fresh.preview().size(), portrait.transposed());
    fresh.setColorMode(QPrinter::GrayScale);
    QVERIFY(fresh.m_pradioBoxGray->isChecked());
}

void TestPageSetupDialog::typingAMarginDoesNotRepaint()
{
    Dialog dialog;
    dialog.show();
    const qint64 key = dialog.previewKey();
    QLineEdit *left = dialog.m_plineEditLeft;
    left->setFocus();
    left->selectAll();
    // Each keystroke updates the getter at once, to 0, then 4, then 40 mm, while the preview
    // pixmap stays the same.
    QTest::keyClick(left, Qt::Key_Backspace);
    QCOMPARE(dialog.getMarginLeft(), 0.0);
    QTest::keyClick(left, '4');
    QCOMPARE(dialog.getMarginLeft(), 4.0);
    QTest::keyClick(left, '0');
    QCOMPARE(dialog.getMarginLeft(), 40.0);
    QCOMPARE(dialog.previewKey(), key);
}

void TestPageSetupDialog::paperSizeWithoutEntry()
{
    Dialog dialog;
    dialog.setDocResolution(300);
    dialog.setPaperSize(QPageSize::A5);
    Dialog::choose(dialog.cbDocWidthUnit, 3);
    // Custom has no entry in the list, so the box shows no selection while getPaperSize still
    // returns Custom.
    dialog.setPaperSize(QPageSize::Custom);
    QCOMPARE(dialog.m_pcomboBoxPageSize->currentIndex(), -1);
    QCOMPARE(dialog.getPaperSize(), QPageSize::Custom);
    QCOMPARE(dialog.docWidth->text(), QStringLiteral("5.82677")); // unchanged, though now read in mm
    QCOMPARE(dialog.cbDocWidthUnit->currentIndex(), 1);
    // The unit box went back to millimetres, but the text kept the inches figure for A5's 148 mm,
    // 148 / 25.4 = 5.82677; read as millimetres at 300 ppi it gives 5.82677 / 25.4 * 300 = 68.8,
    // shown as 69.
    QCOMPARE(dialog.pixelsWidth->text(), QStringLiteral("69"));
    // Both ratios are 1, and the preview has the same 86 x 119 size that A4 gives in previewSizes.
    QCOMPARE(dialog.widthRatio, 1.0f);
    QCOMPARE(dialog.heightRatio, 1.0f);
    if (screenDpi() == 96)
        QCOMPARE(dialog.preview().size(), QSize(86, 119));
}

void TestPageSetupDialog::buttons()
{
    for (bool ok : {true, false}) {
        Dialog dialog;
        dialog.show();
        // Each pass uses a new dialog; Ok must leave the result Accepted and Cancel must leave it
        // Rejected.
        QTest::mouseClick(ok ? dialog.buttonOk : dialog.buttonCancel, Qt::LeftButton);
        QCOMPARE(dialog.result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }
}

// QTEST_MAIN creates the application object that the widgets need.
QTEST_MAIN(TestPageSetupDialog)
#include "tst_pagesetupdialog.moc"
