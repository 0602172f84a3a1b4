// The colour picker: the panel of named colours, its cells and the colour
// actions of the format tool bars.
#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "ColorPanel.h"
#include "ColorPanelButton.h"
#include "SelectColorAction.h"

using qzwidgets::ColorPanel;
using qzwidgets::ColorPanelButton;
using qzwidgets::SelectColorAction;

namespace {

// Stands for a diagram editor: the colour slots the window connects the
// actions to, by signature.
class ColorSink : public QObject
{
    Q_OBJECT
public:
    // One list per slot, appended in call order, so a test can check both how many colours arrived
    // and which ones.
    QList<QColor> font, line, fill;
public slots:
    void slotFontColor(const QColor &c) { font << c; }
    void slotLineColor(const QColor &c) { line << c; }
    void slotFillColor(const QColor &c) { fill << c; }
};

// Looks the cell up in the panel's grid layout and returns x as the column and y as the row, to
// match the QPoint(column, row) literals in the tests; the -1 presets make an unfilled result read
// as (-1, -1).
QPoint cellPosition(const ColorPanel &panel, const ColorPanelButton *cell)
{
    const int index = panel.getGrid()->indexOf(cell);
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    panel.getGrid()->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return QPoint(column, row);
}

// Answers the next colour dialog with a colour, or cancels it (invalid).
void answerColorDialog(const QColor &color)
{
    // A zero-delay single shot runs once control reaches an event loop, which here is the modal
    // dialog's own loop started by the call that follows, so it must be armed before that call for
    // the lambda to find the dialog as the active modal widget.
    QTimer::singleShot(0, [color] {
        auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        // Inside the lambda QVERIFY only returns from the lambda: a missing dialog is recorded as
        // a failure while the test function itself goes on.
        QVERIFY(dialog);
        if (color.isValid()) {
            dialog->setCurrentColor(color);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
}

} // namespace

class tst_ColorPicker : public QObject
{
    Q_OBJECT

private slots:
    void panelLayout();
    void namedColors_data();
    void namedColors();
    void insertKeepsOneCellPerColor();
    void activeColorMarksOneCell();
    void columnsAndClear();
    void cellAndPanelClicks();

    void kinds_data();
    void kinds();
    void triggerAppliesCurrentColor();
    void panelPickApplies();
    void colorDialog();
    void disabledMenu();
    void toolButton();
    void colorsReachEditorSlots();
};

void tst_ColorPicker::panelLayout()
{
    ColorPanel panel;
    QCOMPARE(panel.getColumns(), 15);
    QCOMPARE(panel.getCellCount(), 146);
    QCOMPARE(panel.getCurrentColor(), QColor(Qt::black));
    // The no-colour cell first, then rows of 15 in order: 146 cells fill
    // nine full rows and one of 11.
    ColorPanelButton *none = panel.getCell(QColor());
    QVERIFY(none);
    QVERIFY(!none->getColor().isValid());
    QCOMPARE(cellPosition(panel, none), QPoint(0, 0));
    // Red is index 1 in fill order, since index 0 is the no-colour cell, so with 15 columns it
    // sits at column 1 of row 0.
    QCOMPARE(cellPosition(panel, panel.getCell(QColor(0xff, 0, 0))), QPoint(1, 0));  // Red
    // Grey 90% is index 17: 17 / 15 gives row 1 and 17 % 15 gives column 2.
    QCOMPARE(cellPosition(panel, panel.getCell(QColor(0xe5, 0xe5, 0xe5))), QPoint(2, 1)); // Grey 90%
    // Navy is index 145, the last of 146: 145 / 15 gives row 9 and 145 % 15 gives column 10.
    QCOMPARE(cellPosition(panel, panel.getCell(QColor(0, 0, 0x80))), QPoint(10, 9)); // Navy, the last
    QCOMPARE(panel.getGrid()->rowCount(), 10);
    // The 16×16 cells and the 3-pixel grid margin are what make a click at (1, 1) land beside
    // every cell, as the click tests below rely on.
    QCOMPARE(none->size(), QSize(16, 16));
    QCOMPARE(panel.getGrid()->contentsMargins(), QMargins(3, 3, 3, 3));
}

// Each row pairs a tooltip with the #rrggbb text that QColor::name() gives. Gray, Maroon, Purple
// and Green carry their X11 values, which differ from the CSS ones. The grey percentages, the odd
// spellings and the mixed case are pinned exactly as the panel names them.
void tst_ColorPicker::namedColors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("first") << "Red" << "#ff0000";
    QTest::newRow("X11 gray") << "Gray" << "#bebebe";
    QTest::newRow("X11 maroon") << "Maroon" << "#b03060";
    QTest::newRow("X11 purple") << "Purple" << "#a020f0";
    QTest::newRow("X11 green") << "Green" << "#00ff00";
    QTest::newRow("last") << "Navy" << "#000080";
    QTest::newRow("grey 70") << "Grey 70%" << "#b2b2b2";
    QTest::newRow("grey 30") << "Grey 30%" << "#4c4c4c";
    QTest::newRow("grey 10") << "Grey 10%" << "#191919";
    QTest::newRow("dark yellow") << "Dark Yellow" << "#827f00";
    QTest::newRow("misspelt lime green") << "Lime Ggreen" << "#32cd32";
    QTest::newRow("mixed case") << "Pale VioletRed" << "#db7093";
    // Black needs its own cell, separate from the no-colour cell; the invalid QColor must never be
    // taken for #000000.
    QTest::newRow("black beside no colour") << "Black" << "#000000";
    QTest::newRow("white") << "White" << "#ffffff";
}

void tst_ColorPicker::namedColors()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    ColorPanel panel;
    // QColor::fromString parses the #rrggbb text; the cell found must give the same name back,
    // which shows the lookup works by colour value.
    ColorPanelButton *cell = panel.getCell(QColor::fromString(value));
    QVERIFY(cell);
    QVERIFY(cell->getColor().isValid());
    QCOMPARE(cell->getColor().name(), value);
    QCOMPARE(cell->toolTip(), name);
}

// Inserting a colour that already has a cell changes nothing: the count stays 146, the first name
// (Red, not Scarlet) is kept, and sizeChanged is not emitted. Black given with an explicit alpha
// of 255 equals Qt::black, so it is a duplicate too.
void tst_ColorPicker::insertKeepsOneCellPerColor()
{
    ColorPanel panel;
    QSignalSpy size(&panel, &ColorPanel::sizeChanged);
    panel.insertColor(QColor(0xff, 0, 0), QStringLiteral("Scarlet"));
    panel.insertColor(QColor(0, 0, 0, 255));
    QCOMPARE(panel.getCellCount(), 146);
    QCOMPARE(panel.getCell(Qt::red)->toolTip(), QStringLiteral("Red"));
    QCOMPARE(size.count(), 0);

    // A new colour goes after the last cell, Navy at (10, 9), so it lands at (11, 9), and the
    // panel emits sizeChanged once.
    panel.insertColor(QColor(1, 2, 3), QStringLiteral("Own"));
    QCOMPARE(panel.getCellCount(), 147);
    QCOMPARE(panel.getCell(QColor(1, 2, 3))->toolTip(), QStringLiteral("Own"));
    QCOMPARE(cellPosition(panel, panel.getCell(QColor(1, 2, 3))), QPoint(11, 9));
    QCOMPARE(size.count(), 1);
}

void tst_ColorPicker::activeColorMarksOneCell()
{
    ColorPanel panel;
    // Counts selected cells among every ColorPanelButton child of the panel, so a stale mark left
    // on an old cell would show up as 2.
    auto marked = [&panel] {
        int n = 0;
        for (ColorPanelButton *cell : panel.findChildren<ColorPanelButton *>())
            n += cell->isSelected() ? 1 : 0;
        return n;
    };
    // Black is current from the start: its cell, not the no-colour cell.
    QVERIFY(panel.getCell(Qt::black)->isSelected());
    QVERIFY(!panel.getCell(QColor())->isSelected());
    QCOMPARE(marked(), 1);

    panel.setActiveColor(Qt::blue);
    QVERIFY(panel.getCell(Qt::blue)->isSelected());
    QCOMPARE(panel.getCell(Qt::blue)->frameStyle(), int(QFrame::Panel | QFrame::Sunken));
    QVERIFY(!panel.getCell(Qt::black)->isSelected());
    QCOMPARE(panel.getCell(Qt::black)->frameStyle(), int(QFrame::NoFrame));
    QCOMPARE(marked(), 1);

    // A colour without a cell unmarks the old one and makes no cell.
    panel.setActiveColor(QColor(1, 2, 3));
    QCOMPARE(marked(), 0);
    QCOMPARE(panel.getCellCount(), 146);
    QCOMPARE(panel.getCurrentColor(), QColor(1, 2, 3));

    // The invalid colour selects the no-colour cell, so for the panel QColor() is a colour with a
    // cell of its own, not "nothing selected".
    panel.setActiveColor(QColor());
    QVERIFY(panel.getCell(QColor())->isSelected());
    QCOMPARE(marked(), 1);
}

void tst_ColorPicker::columnsAndClear()
{
    ColorPanel panel;
    panel.setColumns(4);
    QCOMPARE(panel.getColumns(), 4);
    QCOMPARE(panel.getCellCount(), 146);
    QCOMPARE(panel.getGrid()->rowCount(), 37); // 146 / 4, rounded up
    // Every existing cell has to be laid out again: no cell may keep a column of 4 or more from
    // the old 15-column layout.
    for (ColorPanelButton *cell : panel.findChildren<ColorPanelButton *>())
        QVERIFY(cellPosition(panel, cell).x() < 4);

    QSignalSpy size(&panel, &ColorPanel::sizeChanged);
    // clear deletes the cell widgets themselves, not only their layout entries, and emits
    // sizeChanged exactly once.
    panel.clear();
    QCOMPARE(panel.getCellCount(), 0);
    QVERIFY(panel.findChildren<ColorPanelButton *>().isEmpty());
    QCOMPARE(size.count(), 1);
    // The no-colour cell is gone after clear as well, so the first colour inserted takes (0, 0).
    panel.insertColor(Qt::red);
    QCOMPARE(cellPosition(panel, panel.getCell(Qt::red)), QPoint(0, 0));
}

void tst_ColorPicker::cellAndPanelClicks()
{
    ColorPanel panel;
    // The panel is shown and exposed first so that the simulated clicks reach mapped widgets.
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy selected(&panel, &ColorPanel::selected);
    QSignalSpy reject(&panel, &ColorPanel::reject);

    // A click on a cell emits selected with that cell's colour and nothing else; Maroon's X11
    // value is used here.
    QTest::mouseClick(panel.getCell(QColor(0xb0, 0x30, 0x60)), Qt::LeftButton);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).value<QColor>(), QColor(0xb0, 0x30, 0x60));
    QCOMPARE(reject.count(), 0);

    // Beside the cells: the margin of the grid.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(reject.count(), 1);
    QCOMPARE(selected.count(), 1);
}

void tst_ColorPicker::kinds_data()
{
    // kind is the integer the action is built with: 0 font, 1 line, 2 fill. Fill starts white and
    // the other two start black.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("more");
    QTest::addColumn<QColor>("initial");
    QTest::newRow("font") << 0 << "Font Color" << "More Text Colors..." << QColor(Qt::black);
    QTest::newRow("line") << 1 << "Line Color" << "More Line Colors..." << QColor(Qt::black);
    QTest::newRow("fill") << 2 << "Fill Color" << "More Fill Colors..." << QColor(Qt::white);
}

void tst_ColorPicker::kinds()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, more);
    QFETCH(QColor, initial);
    QObject owner;
    // The slot name becomes the action's objectName. An empty QIcon is passed in, yet the icon
    // checked below is not null, so the action draws its own icon.
    SelectColorAction action(kind, &owner, "slotApplyColor", QIcon());
    QCOMPARE(action.objectName(), QStringLiteral("slotApplyColor"));
    QCOMPARE(action.text(), text);
    QCOMPARE(action.toolTip(), text);
    QCOMPARE(action.getCurrentColor(), initial);
    QVERIFY(!action.icon().isNull());

    // Exactly three entries: the "More ... Colors..." dialog entry, a separator and "Color", which
    // pops up the panel; none of them has a shortcut.
    const QList<QAction *> entries = action.colorMenu()->actions();
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(0)->text(), more);
    QVERIFY(entries.at(1)->isSeparator());
    QCOMPARE(entries.at(2)->text(), QStringLiteral("Color"));
    for (QAction *entry : entries)
        QVERIFY(entry->shortcut().isEmpty());
    QCOMPARE(action.colorMenu()->menuAction()->toolTip(), text);

    // The "Color" entry opens the panel as a window of its own.
    QVERIFY(!action.colorPanel()->parentWidget());
    entries.at(2)->trigger();
    QVERIFY(action.colorPanel()->isVisible());
    QVERIFY(action.colorPanel()->isWindow());
}

void tst_ColorPicker::triggerAppliesCurrentColor()
{
    // A plain trigger emits activated with the current colour, so fill's first emission is its
    // initial white.
    SelectColorAction fill(2, nullptr, "fill");
    QSignalSpy spy(&fill, &SelectColorAction::activated);
    fill.trigger();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<QColor>(), QColor(Qt::white));

    // Setting the colour applies it nowhere; the next trigger does.
    fill.setCurrentColor(QColor(0x12, 0x34, 0x56));
    QCOMPARE(spy.count(), 1);
    fill.trigger();
    QCOMPARE(spy.at(1).at(0).value<QColor>(), QColor(0x12, 0x34, 0x56));
}

void tst_ColorPicker::panelPickApplies()
{
    SelectColorAction line(1, nullptr, "line");
    QSignalSpy spy(&line, &SelectColorAction::activated);
    // The icon is grabbed before the pick so the test can show the pick repainted the pixel,
    // rather than the pixel already having that colour.
    const QImage before = line.icon().pixmap(16, 18).toImage();
    line.colorMenu()->actions().at(2)->trigger();
    ColorPanel *panel = line.colorPanel();
    QVERIFY(panel->isVisible());

    QTest::mouseClick(panel->getCell(QColor(0xa0, 0x20, 0xf0)), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<QColor>(), QColor(0xa0, 0x20, 0xf0));
    QCOMPARE(line.getCurrentColor(), QColor(0xa0, 0x20, 0xf0));
    // A pick from the panel also hides the panel.
    QVERIFY(!panel->isVisible());
    // The bar of the icon shows the colour.
    const QImage after = line.icon().pixmap(16, 18).toImage();
    QCOMPARE(after.pixelColor(8, 15), QColor(0xa0, 0x20, 0xf0));
    QVERIFY(after.pixelColor(8, 15) != before.pixelColor(8, 15));

    // The no-colour cell applies an invalid colour.
    line.colorMenu()->actions().at(2)->trigger();
    QTest::mouseClick(panel->getCell(QColor()), Qt::LeftButton);
    QCOMPARE(spy.count(), 2);
    // The no-colour cell goes through the same path and emits activated with an invalid QColor.
    QVERIFY(!spy.at(1).at(0).value<QColor>().isValid());

    // A click beside the cells closes the menu only.
    line.colorMenu()->actions().at(2)->trigger();
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(1, 1));
    QVERIFY(panel->isVisible());
    QCOMPARE(spy.count(), 2);
}

void tst_ColorPicker::colorDialog()
{
    // answerColorDialog is armed before each call that opens the modal dialog. A cancelled dialog
    // emits nothing and leaves the colour and the icon untouched. An accepted one, reached here
    // through the first menu entry, applies the colour, emits activated and repaints the bar at
    // (8, 14) of the 16×16 icon.
    SelectColorAction font(0, nullptr, "font");
    QSignalSpy spy(&font, &SelectColorAction::activated);
    const QImage before = font.icon().pixmap(16, 16).toImage();

    answerColorDialog(QColor());
    font.selectColorDialog();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(font.getCurrentColor(), QColor(Qt::black));
    QCOMPARE(font.icon().pixmap(16, 16).toImage(), before);

    answerColorDialog(QColor(0x20, 0x40, 0x60));
    font.colorMenu()->actions().at(0)->trigger();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<QColor>(), QColor(0x20, 0x40, 0x60));
    QCOMPARE(font.getCurrentColor(), QColor(0x20, 0x40, 0x60));
    QCOMPARE(font.icon().pixmap(16, 16).toImage().pixelColor(8, 14), QColor(0x20, 0x40, 0x60));
}

void tst_ColorPicker::disabledMenu()
{
    SelectColorAction fill(2, nullptr, "fill");
    // The menu's own action follows the enabled state of the SelectColorAction in both directions.
    QVERIFY(fill.colorMenu()->menuAction()->isEnabled());
    fill.setEnabled(false);
    QVERIFY(!fill.colorMenu()->menuAction()->isEnabled());
    fill.setEnabled(true);
    QVERIFY(fill.colorMenu()->menuAction()->isEnabled());
}

void tst_ColorPicker::toolButton()
{
    SelectColorAction fill(2, nullptr, "fill");
    QWidget other;
    // A widget that is not a QToolButton is ignored, and toolButton() stays null.
    fill.attachToolButton(&other, 0);
    QVERIFY(!fill.toolButton());

    QToolButton button;
    // A real tool button gets a height of 22, the colour menu and MenuButtonPopup, so its main
    // part triggers the action and its arrow drops the menu down.
    fill.attachToolButton(&button, 0);
    QCOMPARE(fill.toolButton(), &button);
    QCOMPARE(button.height(), 22);
    QCOMPARE(button.menu(), fill.colorMenu());
    QCOMPARE(button.popupMode(), QToolButton::MenuButtonPopup);

    // The button shows the repainted icon, and a click applies the colour.
    fill.setCurrentColor(QColor(0x55, 0x66, 0x77));
    QCOMPARE(button.icon().pixmap(16, 16).toImage().pixelColor(8, 15), QColor(0x55, 0x66, 0x77));
    QSignalSpy spy(&fill, &SelectColorAction::activated);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    // The click at x = 4 hits the main part, away from the menu arrow on the right, so it applies
    // the current colour rather than opening the menu.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(4, button.height() / 2));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<QColor>(), QColor(0x55, 0x66, 0x77));
}

void tst_ColorPicker::colorsReachEditorSlots()
{
    // The actions are wired with SIGNAL/SLOT strings, which are matched by signature text at run
    // time; connect returns false on any mismatch, so each QVERIFY checks that the slot signatures
    // fit. Each route (panel pick, plain trigger, trigger after setCurrentColor) must reach only
    // its own slot, and only once.
    SelectColorAction font(0, nullptr, "slotApplyFontColor");
    SelectColorAction line(1, nullptr, "slotApplyLineColor");
    SelectColorAction fill(2, nullptr, "slotApplyFillColor");
    ColorSink editor;
    QVERIFY(QObject::connect(&font, SIGNAL(activated(const QColor&)), &editor, SLOT(slotFontColor(const QColor&))));
    QVERIFY(QObject::connect(&line, SIGNAL(activated(const QColor&)), &editor, SLOT(slotLineColor(const QColor&))));
    QVERIFY(QObject::connect(&fill, SIGNAL(activated(const QColor&)), &editor, SLOT(slotFillColor(const QColor&))));

    line.colorMenu()->actions().at(2)->trigger();
    QTest::mouseClick(line.colorPanel()->getCell(QColor(0xff, 0x7f, 0x50)), Qt::LeftButton); // Coral
    fill.trigger();
    font.setCurrentColor(Qt::red);
    font.trigger();
    QCOMPARE(editor.line, QList<QColor>{QColor(0xff, 0x7f, 0x50)});
    QCOMPARE(editor.fill, QList<QColor>{QColor(Qt::white)});
    QCOMPARE(editor.font, QList<QColor>{QColor(Qt::red)});
}

QTEST_MAIN(tst_ColorPicker)
#include "tst_colorpicker.moc"
