// Property dialogs of shapes, title blocks and the diagram: what each page
// shows, what apply writes back, the modified mark, Cancel and Defaults.

#include "DiagramFixtures.h"
#include "DocTestKit.h"

#include "DArrowSample.h"
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DImage.h"
#include "DLine.h"
#include "DPropDiagramWidget.h"
#include "DPropImage.h"
#include "DPropLine.h"
#include "DPropLineEnds.h"
#include "DPropObject.h"
#include "DPropObjectFill.h"
#include "DPropObjectFont.h"
#include "DPropObjectLine.h"
#include "DPropObjectText.h"
#include "DPropObjectTextField.h"
#include "DPropTitle.h"
#include "DPropTitleRect.h"
#include "DPropWidgetBackground.h"
#include "DPropWidgetDiagram1.h"
#include "DPropWidgetDiagram2.h"
#include "DRectSample.h"
#include "DTitleDesc.h"
#include "MVCControllerListView.h"
#include "MVCPropName.h"
#include "PLWBrushStyleComboBox.h"
#include "PLWColorComboBox.h"
#include "PLWFont.h"
#include "PLWPenStyleComboBox.h"
#include "PLWPrefFillSample.h"
#include "PLWPrefLineSample.h"
#include "PLWPropDialog.h"
#include "PLWSettings.h"

#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace fixtures;

namespace {

// Tab labels in the order shown, for comparing a dialog's set of pages with a list.
QStringList tabTitles(QTabWidget *tabs)
{
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}

template<typename T>
T *page(PLWPropWidget *holder)
{
    // Returns the first child page of type T, or null after a warning naming the page class, so a
    // missing page shows in the test log.
    T *p = holder->findChild<T *>();
    if (!p)
        qWarning("no page %s", T::staticMetaObject.className());
    return p;
}

// Runs `act` on the property dialog once it is shown, then presses the
// button `press` picks.
void whenShown(std::function<void(PLWPropDialog *)> act, std::function<QPushButton *(PLWPropDialog *)> press)
{
    // A zero timer fires only once an event loop runs, here inside the dialog's modal loop, so
    // whenShown must be called before the call that opens the dialog.
    QTimer::singleShot(0, [act, press] {
        // The active modal widget is the dialog just opened; anything else is reported and left
        // unanswered.
        auto *dialog = qobject_cast<PLWPropDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            qWarning("no property dialog shown");
            return;
        }
        act(dialog);
        // The button is picked after act has run, so the choice may depend on what act did.
        press(dialog)->click();
    });
}

DRectangle *styledBox(DDiagram &d)
{
    // Sets each property that the shape pages show, so every page has a known value to display.
    DRectangle *box = d.getNewDRectangle(QPoint(10, 10), DRectangle::Plain);
    box->setGeometry(QRect(10, 10, 100, 60));
    box->setName(QStringLiteral("orders"));
    box->setComment(QStringLiteral("all orders"));
    box->setPen(QPen(QColor(Qt::red), 2, Qt::DotLine));
    box->setBrush(QBrush(QColor(Qt::yellow), Qt::Dense3Pattern));
    box->setPenFont(QPen(QColor(Qt::blue)));
    QFont f(QStringLiteral("DejaVu Sans"), 11);
    box->setFont(f);
    box->setTextFlag(DObject::FlagWordWrap);
    box->setTextField(DObject::TextFieldName);
    // The setup marks the diagram, so the mark is cleared; the tests then check that only apply
    // sets it again.
    d.setModified(false);
    return box;
}

// A picture file of one colour in dir.
QString pictureFile(const QTemporaryDir &dir, const QString &name, const QSize &size, const QColor &color)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    const QString file = dir.filePath(name);
    // An empty string means the save failed; the callers check for it.
    return picture.save(file) ? file : QString();
}

int darkPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++n;
    return n;
}

} // namespace

class TestPropDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initApplication(); }
    void init()
    {
        swtest::failOnConnectWarnings();
        swtest::isolateSettings();
        // Cleared after the settings are isolated, so entries such as the stored defaults written
        // by defaultsLoadTheStoredFormats do not reach later tests.
        PLWSettings().clear();
        // The dialogs are shown and answered on a timer (whenShown).
        shown = std::make_unique<swtest::ScriptedPrompts>();
        shown->showDialogs = true;
    }
    void cleanup() { shown.reset(); }

    void shapePagesShowTheShape();
    void shapePagesApplyEveryPage();
    void applyWithoutChangesKeepsTheMark();
    void textFlags_data();
    void textFlags();
    void lineWidthZeroOpensAsOne();
    void textFieldPage();
    void dialogButtons_data();
    void dialogButtons();
    void defaultsLoadTheStoredFormats();
    void controlCharactersAreDropped();
    void formatCommandsMarkModified();
    void titlePages();
    void titleMacroInsertion();
    void titleRoundness();
    void diagramPages();
    void diagramBackground();
    void diagramBackgroundImage();
    void diagramDialogCancel();
    void lineDialog();
    void lineEndsOpen();
    void lineEndsPreviewAndApply();
    void lineEndsDependenceExcludes();
    void imageDialog();
    void everyWayInOpensTheDialog_data();
    void everyWayInOpensTheDialog();

private:
    // Holds the prompts for the current test only: made in init, dropped in cleanup.
    std::unique_ptr<swtest::ScriptedPrompts> shown;
};

void TestPropDialogs::shapePagesShowTheShape()
{
    DDiagram d(nullptr);
    DRectangle *box = styledBox(d);
    DPropObject dialog(box, nullptr);
    // A rectangle's dialog has these five pages, in this order.
    QCOMPARE(tabTitles(dialog.getTabs()), QStringList({"Name", "Fill", "Line", "Font", "Text"}));
    QCOMPARE(page<MVCPropName>(&dialog)->getName(), QStringLiteral("orders"));
    auto *fill = page<DPropObjectFill>(&dialog);
    QCOMPARE(fill->getStyleBox()->getCurrentBrushStyle(), Qt::Dense3Pattern);
    QCOMPARE(fill->getColorBox()->getColor(), QColor(Qt::yellow));
    QCOMPARE(fill->getSample()->getBrush(), box->getBrush());
    auto *line = page<DPropObjectLine>(&dialog);
    QCOMPARE(line->getStyleBox()->getCurrentPenStyle(), Qt::DotLine);
    QCOMPARE(line->getColorBox()->getColor(), QColor(Qt::red));
    QCOMPARE(line->getWidthBox()->value(), 2);
    // The width box runs from 1 to 10; lineWidthZeroOpensAsOne covers a pen of width 0.
    QCOMPARE(line->getWidthBox()->minimum(), 1);
    QCOMPARE(line->getWidthBox()->maximum(), 10);
    auto *font = page<DPropObjectFont>(&dialog);
    QCOMPARE(font->getFontChooser()->getFont().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(font->getFontChooser()->getFont().pointSize(), 11);
    QCOMPARE(font->getColorBox()->getColor(), QColor(Qt::blue));
    auto *text = page<DPropObjectText>(&dialog);
    QCOMPARE(text->getFieldBox()->currentText(), QStringLiteral("Name"));
    // The text page shows the field by its name, and the combo carries the object name "Text
    // Field".
    QCOMPARE(text->getFieldBox()->objectName(), QStringLiteral("Text Field"));
    QVERIFY(text->getWrapBox()->isChecked());
    // FlagWordWrap alone opens with both boxes checked: wrap from the word-wrap bit, truncate
    // because the no-clip bit is clear.
    QVERIFY(text->getTruncateBox()->isChecked());
    QVERIFY(text->getWrapBox()->isEnabled());
    // Building the dialog reads the shape without marking the diagram.
    QVERIFY(!d.getModified());
}

void TestPropDialogs::shapePagesApplyEveryPage()
{
    DDiagram d(nullptr);
    DRectangle *box = styledBox(d);
    DPropObject dialog(box, nullptr);
    page<MVCPropName>(&dialog)->getNameEdit()->setText(QStringLiteral("lines"));
    auto *fill = page<DPropObjectFill>(&dialog);
    fill->getStyleBox()->setBrushStyle(Qt::CrossPattern);
    fill->getColorBox()->setColor(QColor(0x12, 0x34, 0x56));
    auto *line = page<DPropObjectLine>(&dialog);
    line->getStyleBox()->setPenStyle(Qt::DashLine);
    line->getColorBox()->setColor(QColor(Qt::green));
    line->getWidthBox()->setValue(4);
    auto *font = page<DPropObjectFont>(&dialog);
    // Only size, bold and italic change, so the family stays DejaVu Sans after apply.
    font->getFontChooser()->getSizeBox()->setValue(15);
    font->getFontChooser()->getBoldButton()->setChecked(true);
    font->getFontChooser()->getItalicButton()->setChecked(true);
    font->getColorBox()->setColor(QColor(Qt::darkRed));
    auto *text = page<DPropObjectText>(&dialog);
    // Both boxes cleared give FlagSingleLine | FlagDontClip on apply.
    text->getWrapBox()->setChecked(false);
    text->getTruncateBox()->setChecked(false);
    // With the description field chosen, the shape's text becomes its comment, "all orders".
    text->getFieldBox()->setCurrentIndex(DObject::TextFieldDescription);

    // Nothing reaches the shape before apply.
    QCOMPARE(box->getBrush().style(), Qt::Dense3Pattern);
    QCOMPARE(box->getName(), QStringLiteral("orders"));

    // Made here, the spy counts only the signals sent by apply.
    QSignalSpy sync(box, &DObject::signalSync);
    dialog.slotApply();
    QCOMPARE(box->getName(), QStringLiteral("lines"));
    QCOMPARE(box->getBrush(), QBrush(QColor(0x12, 0x34, 0x56), Qt::CrossPattern));
    // The page samples are refreshed from the shape's new values on apply.
    QCOMPARE(fill->getSample()->getBrush(), box->getBrush());
    QCOMPARE(box->getPen().style(), Qt::DashLine);
    QCOMPARE(box->getPen().color(), QColor(Qt::green));
    QCOMPARE(box->getPen().width(), 4);
    QCOMPARE(line->getSample()->getPen(), box->getPen());
    QCOMPARE(box->getFont().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(box->getFont().pointSize(), 15);
    QVERIFY(box->getFont().bold());
    QVERIFY(box->getFont().italic());
    QCOMPARE(box->getPenFont().color(), QColor(Qt::darkRed));
    QCOMPARE(box->getTextFlag(), DObject::FlagSingleLine | DObject::FlagDontClip);
    QCOMPARE(box->getTextField(), int(DObject::TextFieldDescription));
    QCOMPARE(box->getText(), QStringLiteral("all orders"));
    QVERIFY(d.getModified());
    // The panel hears of it once, with the new sheet.
    QCOMPARE(sync.count(), 1);
    QCOMPARE(sync.at(0).at(0).toString(), box->getPropertiesText());
}

void TestPropDialogs::applyWithoutChangesKeepsTheMark()
{
    DDiagram d(nullptr);
    DRectangle *box = styledBox(d);
    const QString before = box->getPropertiesText();
    DPropObject dialog(box, nullptr);
    QSignalSpy sync(box, &DObject::signalSync);
    // The name page renames only a changed name.
    dialog.slotApply();
    // Nothing changed, so the sheet text is the same and the mark stays off, yet apply still sends
    // one sync.
    QCOMPARE(box->getPropertiesText(), before);
    QVERIFY(!d.getModified());
    QCOMPARE(sync.count(), 1);
}

void TestPropDialogs::textFlags_data()
{
    // before is the flag set on the shape, wrap and truncate the boxes' states, and after the flag
    // expected once applied.
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("truncate");
    QTest::addColumn<int>("after");
    QTest::newRow("wrap, clip") << 0x1000 << true << true << 0x1000;
    QTest::newRow("wrap, no clip") << 0x1000 << true << false << (0x1000 | 0x200);
    QTest::newRow("single line, clip") << 0x1000 << false << true << 0x100;
    // The extra bits 0x8 and 0x4000 are not kept: apply writes only the bits the two boxes
    // control.
    QTest::newRow("other bits are cleared") << (0x1000 | 0x8 | 0x4000) << true << true << 0x1000;
    QTest::newRow("single line, no clip") << 0x0 << false << false << (0x100 | 0x200);
}

void TestPropDialogs::textFlags()
{
    QFETCH(int, before);
    QFETCH(bool, wrap);
    QFETCH(bool, truncate);
    QFETCH(int, after);
    DDiagram d(nullptr);
    DRectangle *box = styledBox(d);
    box->setTextFlag(before);
    DPropObjectText text(box, nullptr);
    // The boxes open from before: truncate is checked while 0x200 is clear, wrap while 0x1000 is
    // set. E.g. in row "wrap, no clip" both open checked, truncate is then cleared, and apply
    // gives 0x1000 | 0x200.
    QCOMPARE(text.getTruncateBox()->isChecked(), !(before & 0x200));
    QCOMPARE(text.getWrapBox()->isChecked(), bool(before & 0x1000));
    text.getWrapBox()->setChecked(wrap);
    text.getTruncateBox()->setChecked(truncate);
    text.slotApply();
    QCOMPARE(box->getTextFlag(), after);
}

void TestPropDialogs::lineWidthZeroOpensAsOne()
{
    DDiagram d(nullptr);
    DRectangle *box = styledBox(d);
    box->setPen(QPen(QColor(Qt::black), 0, Qt::SolidLine));
    DPropObjectLine line(box, nullptr);
    // The box's minimum is 1, so a zero-width pen opens as 1 and apply writes width 1 back.
    QCOMPARE(line.getWidthBox()->value(), 1);
    line.slotApply();
    QCOMPARE(box->getPen().width(), 1);
}

void TestPropDialogs::textFieldPage()
{
    DDiagram d(nullptr);
    DRectangle *box = styledBox(d);
    DPropObjectTextField field(box, nullptr);
    QCOMPARE(field.getFieldBox()->currentIndex(), int(DObject::TextFieldName));
    QCOMPARE(field.getFieldBox()->toolTip(), QStringLiteral("general text field to be displayed on diagram object"));
    field.getFieldBox()->setCurrentIndex(DObject::TextFieldNone);
    field.slotApply();
    QCOMPARE(box->getTextField(), int(DObject::TextFieldNone));
    // With no field chosen, the shape's text is a null string.
    QVERIFY(box->getText().isNull());
}

void TestPropDialogs::dialogButtons_data()
{
    // button names the button pressed at the end; applied says whether the changes must remain.
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("applied");
    QTest::newRow("ok") << "ok" << true;
    // Apply writes the changes at once, so the later Cancel keeps them.
    QTest::newRow("apply, then cancel") << "apply" << true;
    QTest::newRow("cancel") << "cancel" << false;
}

void TestPropDialogs::dialogButtons()
{
    QFETCH(QString, button);
    QFETCH(bool, applied);
    DDiagram d(nullptr);
    DRectangle *box = styledBox(d);
    const QString before = box->getPropertiesText();
    // Set up before slotProperties, which shows the dialog modally.
    whenShown(
        [&](PLWPropDialog *dialog) {
            QVERIFY(dialog->getDefaultButton()->isVisible());
            // Shape dialogs show a Defaults button; the diagram's dialog hides it, as
            // diagramDialogCancel checks.
            QCOMPARE(dialog->getDefaultButton()->text(), QStringLiteral("Defaults"));
            auto *fill = dialog->findChild<DPropObjectFill *>();
            fill->getColorBox()->setColor(QColor(Qt::cyan));
            dialog->findChild<MVCPropName *>()->getNameEdit()->setText(QStringLiteral("renamed"));
            if (button == QLatin1String("apply")) {
                dialog->getApplyButton()->click();
                QCOMPARE(box->getFillColor(), QColor(Qt::cyan));
            }
        },
        [&](PLWPropDialog *dialog) { return button == QLatin1String("ok") ? dialog->getOkButton() : dialog->getCancelButton(); });
    // slotProperties returns true in all three rows here, the Cancel row included.
    QVERIFY(box->slotProperties(nullptr));
    if (applied) {
        QCOMPARE(box->getFillColor(), QColor(Qt::cyan));
        QCOMPARE(box->getName(), QStringLiteral("renamed"));
        QVERIFY(d.getModified());
    } else {
        // Cancel alone leaves every property and the mark as they were.
        QCOMPARE(box->getPropertiesText(), before);
        QVERIFY(!d.getModified());
    }
}

void TestPropDialogs::defaultsLoadTheStoredFormats()
{
    {
        // The writes sit in a block, so this settings object is gone before the dialog reads the
        // defaults.
        PLWSettings s;
        const QString root = QStringLiteral("/Plinthwork/DDiagram/Defaults/");
        // The pen and the brush are written under the root key itself, the other entries under
        // subkeys.
        s.writeEntry(root, QPen(QColor(0x40, 0x50, 0x60), 3, Qt::DashDotLine));
        s.writeEntry(root, QBrush(QColor(0x70, 0x80, 0x90), Qt::HorPattern));
        s.writeEntry(root + QStringLiteral("Font/PointSize"), 17);
        s.writeEntry(root + QStringLiteral("Font/Color"), QStringLiteral("#102030"));
        s.writeEntry(root + QStringLiteral("Text/Wordwrap"), false);
        s.writeEntry(root + QStringLiteral("Text/Truncate"), false);
        // A stored field of 0 comes back as TextFieldNone, checked below.
        s.writeEntry(root + QStringLiteral("Text/Field"), 0);
    }
    DDiagram d(nullptr);
    DRectangle *box = styledBox(d);
    const QString before = box->getPropertiesText();
    DPropObject dialog(box, nullptr);
    // Defaults fill the pages from the stored entries; the shape changes only on the apply that
    // follows.
    dialog.slotLoadDefault();
    // Loaded into the pages only.
    QCOMPARE(box->getPropertiesText(), before);
    QCOMPARE(page<DPropObjectLine>(&dialog)->getWidthBox()->value(), 3);
    dialog.slotApply();
    QCOMPARE(box->getPen(), QPen(QColor(0x40, 0x50, 0x60), 3, Qt::DashDotLine));
    QCOMPARE(box->getBrush(), QBrush(QColor(0x70, 0x80, 0x90), Qt::HorPattern));
    QCOMPARE(box->getFont().pointSize(), 17);
    QCOMPARE(box->getPenFont().color(), QColor(0x10, 0x20, 0x30));
    // Word wrap and truncate stored as off give the same flags as clearing both boxes.
    QCOMPARE(box->getTextFlag(), DObject::FlagSingleLine | DObject::FlagDontClip);
    QCOMPARE(box->getTextField(), int(DObject::TextFieldNone));

    // The title block's template comes back too.
    DTitle *title = d.getNewDTitle(QPoint(0, 0));
    DPropTitle titleDialog(title, nullptr);
    // A changed template is replaced by DTitle::defaultTemplate() when the defaults load.
    page<DTitleDesc>(&titleDialog)->getTemplateEdit()->setPlainText(QStringLiteral("mine"));
    titleDialog.slotLoadDefault();
    QCOMPARE(page<DTitleDesc>(&titleDialog)->getTemplateEdit()->toPlainText(), DTitle::defaultTemplate());
}

void TestPropDialogs::controlCharactersAreDropped()
{
    DDiagram d(nullptr);
    DRectangle *box = styledBox(d);
    DPropObject dialog(box, nullptr);
    // The literal is split after each escape because \x takes every following hex digit: "a\x01b"
    // would read as \x1b. The expected name keeps only a, b and c.
    page<MVCPropName>(&dialog)->getNameEdit()->setText(QStringLiteral("a\x01" "b\x1b" "c"));
    // Tab and newline are kept; BEL and the trailing form feed are dropped, giving
    // "one\ttwo\nthree".
    page<MVCPropName>(&dialog)->getCommentEdit()->setPlainText(QStringLiteral("one\x07\ttwo\nthree\x0c"));
    dialog.slotApply();
    QCOMPARE(box->getName(), QStringLiteral("abc"));
    QCOMPARE(box->getComment(), QStringLiteral("one\ttwo\nthree"));

    // The property sheet's reader keeps the same rule.
    box->slotApplyProperties(QStringLiteral("<properties><name type=\"text\" value=\"x&#x9;y\"/></properties>"));
    QCOMPARE(box->getName(), QStringLiteral("x\ty"));
    // setName itself drops the control character.
    box->setName(QStringLiteral("p\x02q"));
    QCOMPARE(box->getName(), QStringLiteral("pq"));

    DTitle *title = d.getNewDTitle(QPoint(0, 0));
    DTitleDesc desc(title, nullptr);
    // The title's name is trimmed as well as cleaned, giving "title".
    desc.getNameEdit()->setText(QStringLiteral(" t\x03itle "));
    desc.getTemplateEdit()->setPlainText(QStringLiteral("%NAME%\x04"));
    desc.slotApply();
    QCOMPARE(title->getName(), QStringLiteral("title"));
    QCOMPARE(title->getComment(), QStringLiteral("%NAME%"));

    DPropDiagramWidget diagramDialog(&d, nullptr);
    page<DPropWidgetDiagram1>(&diagramDialog)->getNameEdit()->setText(QStringLiteral("sh\x05op"));
    // Split for the same reason as above: "d" and "a" are hex digits.
    page<DPropWidgetDiagram1>(&diagramDialog)->getAuthorEdit()->setText(QStringLiteral("A\x06" "da"));
    page<DPropWidgetDiagram2>(&diagramDialog)->getEdit()->setPlainText(QStringLiteral("desc\x08ription"));
    diagramDialog.slotApply();
    QCOMPARE(d.getName(), QStringLiteral("shop"));
    QCOMPARE(d.getAuthor(), QStringLiteral("Ada"));
    QCOMPARE(d.getComment(), QStringLiteral("description"));
}

void TestPropDialogs::formatCommandsMarkModified()
{
    // What the context menu's colour commands and the format tool bars
    // call: each change marks the diagram and repaints it, a same value
    // does neither.
    DDiagram d(nullptr);
    SceneLink link;
    // The link is set for the whole loop and removed at the end.
    d.setEditorLink(&link);
    DRectangle *box = styledBox(d);
    const std::vector<std::pair<const char *, std::function<void()>>> changes = {
        {"line colour", [&] { box->setLineColor(QColor(Qt::magenta)); }},
        {"font colour", [&] { box->setFontColor(QColor(Qt::magenta)); }},
        {"fill colour", [&] { box->setFillColor(QColor(Qt::magenta)); }},
        {"pen", [&] { box->setPen(QPen(Qt::magenta)); }},
        {"brush", [&] { box->setBrush(QBrush(Qt::magenta)); }},
        {"font", [&] { box->setFont(QFont(QStringLiteral("DejaVu Serif"), 8)); }},
        {"align", [&] { box->setAlign(Qt::AlignRight); }},
        {"text flags", [&] { box->setTextFlag(0x100); }},
    };
    for (const auto &[what, change] : changes) {
        // Each change starts from an unmarked diagram and a fresh spy.
        d.setModified(false);
        QSignalSpy contents(&d, &DDiagram::signalContentsChanged);
        change();
        QVERIFY2(d.getModified(), what);
        // Exactly one contents-changed signal for each real change.
        QCOMPARE(contents.count(), 1);
        d.setModified(false);
        change(); // the same value again
        QVERIFY2(!d.getModified(), what);
    }
    // The link is declared after the diagram and so is destroyed first; clearing it here keeps the
    // diagram from holding it past that point.
    d.setEditorLink(nullptr);
}

void TestPropDialogs::titlePages()
{
    DDiagram d(nullptr);
    DTitle *title = d.getNewDTitle(QPoint(0, 0));
    title->setName(QStringLiteral("block"));
    title->setComment(QStringLiteral("%NAME%"));
    title->setRound(5, 6);
    d.setModified(false);
    QWidget *widget = title->getPropertiesWidget(nullptr);
    auto *dialog = qobject_cast<DPropTitle *>(widget);
    QVERIFY(dialog);
    // A title block's pages differ from a rectangle's: Line comes before Fill, and Rect takes the
    // place of Text.
    QCOMPARE(tabTitles(dialog->getTabs()), QStringList({"Name", "Line", "Fill", "Font", "Rect"}));
    auto *desc = page<DTitleDesc>(dialog);
    QCOMPARE(desc->getNameEdit()->text(), QStringLiteral("block"));
    QCOMPARE(desc->getTemplateEdit()->toPlainText(), QStringLiteral("%NAME%"));
    // Twelve macros, from %AUTHOR% first to %MTIME% last.
    QCOMPARE(desc->getMacroBox()->count(), 12);
    QCOMPARE(desc->getMacroBox()->itemText(0), QStringLiteral("%AUTHOR%"));
    QCOMPARE(desc->getMacroBox()->itemText(11), QStringLiteral("%MTIME%"));
    QVERIFY(desc->getHelp()->isReadOnly());
    QVERIFY(desc->getHelp()->toPlainText().startsWith(QStringLiteral("This enables you to add custom comment")));
    QVERIFY(desc->getHelp()->toPlainText().endsWith(QStringLiteral("%TIME% - Time")));

    desc->getNameEdit()->setText(QStringLiteral("  legend  "));
    // Apply removes the leading and trailing blank lines, leaving "%NAME%\n%DATE%".
    desc->getTemplateEdit()->setPlainText(QStringLiteral("\n\n%NAME%\n%DATE%\n\n"));
    page<DPropObjectFill>(dialog)->getColorBox()->setColor(QColor(Qt::gray));
    page<DPropObjectLine>(dialog)->getWidthBox()->setValue(3);
    page<DPropObjectFont>(dialog)->getFontChooser()->getSizeBox()->setValue(21);
    // Only the X roundness changes; Y keeps the 6 set above.
    page<DPropTitleRect>(dialog)->getXBox()->setValue(7);
    dialog->slotApply();
    QCOMPARE(title->getName(), QStringLiteral("legend"));
    QCOMPARE(title->getComment(), QStringLiteral("%NAME%\n%DATE%"));
    QCOMPARE(title->getFillColor(), QColor(Qt::gray));
    QCOMPARE(title->getPen().width(), 3);
    QCOMPARE(title->getFont().pointSize(), 21);
    QCOMPARE(title->getRoundX(), 7);
    QCOMPARE(title->getRoundY(), 6);
    QVERIFY(d.getModified());
    // The widget was made with no parent, so the test deletes it.
    delete widget;
}

void TestPropDialogs::titleMacroInsertion()
{
    DDiagram d(nullptr);
    DTitle *title = d.getNewDTitle(QPoint(0, 0));
    title->setComment(QStringLiteral("first\nsecond"));
    DTitleDesc desc(title, nullptr);
    QTextCursor cursor = desc.getTemplateEdit()->textCursor();
    cursor.movePosition(QTextCursor::Start);
    // The cursor is placed at the start of the second line, "second".
    cursor.movePosition(QTextCursor::NextBlock);
    desc.getTemplateEdit()->setTextCursor(cursor);
    desc.getMacroBox()->setCurrentText(QStringLiteral("%DATE%"));
    desc.getInsertButton()->click();
    // The macro goes in at the cursor with no line break added.
    QCOMPARE(desc.getTemplateEdit()->toPlainText(), QStringLiteral("first\n%DATE%second"));
    // The title keeps its comment until the page is applied.
    QCOMPARE(title->getComment(), QStringLiteral("first\nsecond"));
}

void TestPropDialogs::titleRoundness()
{
    DDiagram d(nullptr);
    DTitle *title = d.getNewDTitle(QPoint(0, 0));
    title->setGeometry(QRect(0, 0, 200, 100));
    d.setModified(false);
    DPropTitleRect rect(title, nullptr);
    QCOMPARE(rect.getXBox()->minimum(), 0);
    // For this 200 x 100 title the X box runs from 0 to 99, and 150 is clamped to 99.
    QCOMPARE(rect.getXBox()->maximum(), 99);
    rect.getXBox()->setValue(150);
    QCOMPARE(rect.getXBox()->value(), 99);
    rect.getXBox()->setValue(30);
    rect.getYBox()->setValue(40);
    // The sample follows only on apply.
    QCOMPARE(rect.getSample()->getRoundX(), 0);
    rect.slotApply();
    QCOMPARE(title->getRoundX(), 30);
    QCOMPARE(title->getRoundY(), 40);
    QCOMPARE(rect.getSample()->getRoundX(), 30);
    QCOMPARE(rect.getSample()->getRoundY(), 40);
    QVERIFY(d.getModified());

    DRectSample sample(QPen(Qt::black, 0), nullptr);
    sample.resize(100, 60);
    // The sample rectangle is inset 10 pixels on each side: 100 x 60 gives (10, 10, 80, 40).
    QCOMPARE(sample.sampleRect(), QRect(10, 10, 80, 40));
    QCOMPARE(sample.minimumSize(), QSize(40, 40));
    QImage image(100, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    // render paints the widget into the image without showing it.
    sample.render(&image);
    // The frame's straight edges at (10..89, 10) and corners cut by the roundness.
    QVERIFY(qGray(image.pixel(50, 10)) < 128);
    QVERIFY(qGray(image.pixel(10, 30)) < 128);
    QVERIFY(darkPixels(image) > 100);
    // At roundness 99 the corner at (10, 10) is cut away, so that pixel stays light.
    sample.setRound(99, 99);
    image.fill(Qt::white);
    sample.render(&image);
    QVERIFY(qGray(image.pixel(10, 10)) >= 128);
}

void TestPropDialogs::diagramPages()
{
    DDiagram d(nullptr);
    d.setName(QStringLiteral("Shop"));
    d.setAuthor(QStringLiteral("Ada"));
    d.setComment(QStringLiteral("orders"));
    d.setModified(false);
    QWidget *widget = d.getPropertiesWidget(nullptr);
    auto *dialog = qobject_cast<DPropDiagramWidget *>(widget);
    QVERIFY(dialog);
    // The diagram's dialog has three pages.
    QCOMPARE(tabTitles(dialog->getTabs()), QStringList({"Diagram", "Description", "Background"}));
    auto *first = page<DPropWidgetDiagram1>(dialog);
    QCOMPARE(first->getNameEdit()->text(), QStringLiteral("Shop"));
    QCOMPARE(first->getAuthorEdit()->text(), QStringLiteral("Ada"));
    QCOMPARE(first->getNameEdit()->toolTip(), QStringLiteral("a short, simple, and meaningful name to give this diagram"));
    QCOMPARE(page<DPropWidgetDiagram2>(dialog)->getEdit()->toPlainText(), QStringLiteral("orders"));

    // The trailing tab is trimmed along with the spaces.
    first->getNameEdit()->setText(QStringLiteral("  Store \t"));
    first->getAuthorEdit()->setText(QStringLiteral(" Grace "));
    page<DPropWidgetDiagram2>(dialog)->getEdit()->setPlainText(QStringLiteral("\n all orders \n"));
    // Editing alone changes nothing; apply writes the value back.
    QCOMPARE(d.getName(), QStringLiteral("Shop"));
    dialog->slotApply();
    QCOMPARE(d.getName(), QStringLiteral("Store"));
    QCOMPARE(d.getAuthor(), QStringLiteral("Grace"));
    // The comment is trimmed of its newlines and spaces.
    QCOMPARE(d.getComment(), QStringLiteral("all orders"));
    QVERIFY(d.getModified());
    delete widget;

    // An empty name field gives an empty name; applying without changes
    // still marks the diagram (the background brush is always set).
    d.setModified(false);
    DPropDiagramWidget again(&d, nullptr);
    again.slotApply();
    QVERIFY(d.getModified());
    page<DPropWidgetDiagram1>(&again)->getNameEdit()->clear();
    again.slotApply();
    QCOMPARE(d.getName(), QString());
}

void TestPropDialogs::diagramBackground()
{
    DDiagram d(nullptr);
    d.setBackgroundBrush(QBrush(QColor(Qt::yellow), Qt::CrossPattern));
    d.setBackgroundImagePlacement(DDiagram::PlacementScaled);
    d.setBackgroundType(DDiagram::BackgroundPattern);
    DPropWidgetBackground bg(&d, nullptr);
    QCOMPARE(bg.getStyleBox()->getCurrentBrushStyle(), Qt::CrossPattern);
    QCOMPARE(bg.getColorBox()->getColor(), QColor(Qt::yellow));
    QCOMPARE(bg.getPlacementBox()->currentText(), QStringLiteral("Scaled"));
    QCOMPARE(bg.getSample()->getBrush(), d.getBackgroundBrush());
    // The pattern choice opens with the image button and placement box disabled and the brush
    // controls enabled.
    QVERIFY(bg.getPatternRadio()->isChecked());
    QVERIFY(!bg.getImageRadio()->isChecked());
    QVERIFY(!bg.getImageButton()->isEnabled());
    QVERIFY(!bg.getPlacementBox()->isEnabled());
    QVERIFY(bg.getStyleBox()->isEnabled());
    QCOMPARE(bg.getImageButton()->size(), QSize(50, 50));

    // Clicking the checked radio again leaves it checked.
    bg.getPatternRadio()->click();
    QVERIFY(bg.getPatternRadio()->isChecked());
    QVERIFY(!bg.getImageRadio()->isChecked());

    bg.getImageRadio()->click();
    QVERIFY(bg.getImageRadio()->isChecked());
    QVERIFY(!bg.getPatternRadio()->isChecked());
    QVERIFY(bg.getImageButton()->isEnabled());
    QVERIFY(bg.getPlacementBox()->isEnabled());
    QVERIFY(!bg.getStyleBox()->isEnabled());
    QVERIFY(!bg.getColorBox()->isEnabled());
    // A second click on the checked image radio leaves it checked.
    bg.getImageRadio()->click();
    QVERIFY(bg.getImageRadio()->isChecked());

    // The brush is changed while its controls are disabled; apply still writes it.
    bg.getPlacementBox()->setCurrentIndex(DDiagram::PlacementTiled);
    bg.getStyleBox()->setBrushStyle(Qt::Dense5Pattern);
    bg.getColorBox()->setColor(QColor(Qt::blue));
    bg.slotApply();
    QCOMPARE(d.getBackgroundType(), DDiagram::BackgroundImage);
    QCOMPARE(d.getBackgroundImagePlacement(), DDiagram::PlacementTiled);
    // Both are kept; the type chooses.
    QCOMPARE(d.getBackgroundBrush(), QBrush(QColor(Qt::blue), Qt::Dense5Pattern));
    QCOMPARE(bg.getSample()->getBrush(), d.getBackgroundBrush());
}

void TestPropDialogs::diagramBackgroundImage()
{
    QTemporaryDir dir;
    const QString good = pictureFile(dir, QStringLiteral("red.png"), QSize(300, 200), QColor(Qt::red));
    QVERIFY(!good.isEmpty());
    const QString bad = dir.filePath(QStringLiteral("broken.png"));
    // A .png file holding text, for the unreadable case.
    QVERIFY(writeText(bad, "not an image"));

    DDiagram d(nullptr);
    DPropWidgetBackground bg(&d, nullptr);
    QVERIFY(bg.getImage().isNull());
    swtest::ScriptedPrompts prompts;
    prompts.showDialogs = true;
    // The three queued answers are taken in order by the three image-button clicks below.
    prompts.queueFileName(QString()); // cancelled
    prompts.queueFileName(bad);
    prompts.queueFileName(good);
    bg.getImageRadio()->click();
    bg.getImageButton()->click();
    // The cancelled question leaves no image.
    QVERIFY(bg.getImage().isNull());
    bg.getImageButton()->click();
    // The text file is no picture: still no image, and one warning.
    QVERIFY(bg.getImage().isNull());
    bg.getImageButton()->click();
    QCOMPARE(bg.getImage().size(), QSize(300, 200));
    QVERIFY(d.getBackgroundPixmap().isNull()); // held by the page until apply
    // Three file questions and a warning naming the file that is no picture.
    QCOMPARE(prompts.asked.size(), 4);
    QCOMPARE(prompts.asked.filter(QStringLiteral("message: WARNING: Background: Cannot read ") + bad).size(), qsizetype(1));

    // With the pattern chosen the image is still stored, at full size.
    bg.getPatternRadio()->click();
    bg.slotApply();
    QCOMPARE(d.getBackgroundPixmap().size(), QSize(300, 200));
    // The stored picture keeps its red fill.
    QCOMPARE(d.getBackgroundPixmap().toImage().pixelColor(150, 100), QColor(Qt::red));
    QCOMPARE(d.getBackgroundType(), DDiagram::BackgroundPattern);
}

void TestPropDialogs::diagramDialogCancel()
{
    DDiagram d(nullptr);
    d.setName(QStringLiteral("Shop"));
    d.setModified(false);
    whenShown(
        [](PLWPropDialog *dialog) {
            // Unlike a shape's dialog, the diagram's hides Defaults but still offers Apply.
            QVERIFY(!dialog->getDefaultButton()->isVisible());
            QVERIFY(dialog->getApplyButton()->isVisible());
            dialog->findChild<DPropWidgetDiagram1 *>()->getNameEdit()->setText(QStringLiteral("Other"));
        },
        [](PLWPropDialog *dialog) { return dialog->getCancelButton(); });
    // On Cancel slotProperties returns false; on OK, below, it returns true.
    QVERIFY(!d.slotProperties(nullptr));
    QCOMPARE(d.getName(), QStringLiteral("Shop"));
    QVERIFY(!d.getModified());

    whenShown([](PLWPropDialog *dialog) { dialog->findChild<DPropWidgetDiagram1 *>()->getNameEdit()->setText(QStringLiteral("Other")); },
              [](PLWPropDialog *dialog) { return dialog->getOkButton(); });
    QVERIFY(d.slotProperties(nullptr));
    QCOMPARE(d.getName(), QStringLiteral("Other"));
    QVERIFY(d.getModified());
}

namespace {
template<typename T>
T *named(QWidget *page, const char *name)
{
    // Finds a control by its object name, warning with that name when it is missing.
    T *w = page->findChild<T *>(QLatin1String(name));
    if (!w)
        qWarning("no control %s", name);
    return w;
}

// Picks an item of a combo as a user does.
void pick(QComboBox *box, int index)
{
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the helper emits it as a pick by hand would.
    box->setCurrentIndex(index);
    emit box->activated(index);
}
} // namespace

void TestPropDialogs::lineDialog()
{
    DDiagram d(nullptr);
    DLine *line = d.getNewDLine(QPoint(0, 0));
    line->setName(QStringLiteral("ref"));
    d.setModified(false);
    QWidget *widget = line->getPropertiesWidget(nullptr);
    auto *dialog = qobject_cast<DPropLine *>(widget);
    QVERIFY(dialog);
    // A line has Ends instead of Fill.
    QCOMPARE(tabTitles(dialog->getTabs()), QStringList({"Name", "Line", "Font", "Text", "Ends"}));
    // A line's text page keeps its check boxes off limits.
    auto *text = page<DPropObjectText>(dialog);
    QVERIFY(!text->getWrapBox()->isEnabled());
    QVERIFY(!text->getTruncateBox()->isEnabled());
    QVERIFY(text->getFieldBox()->isEnabled());
    page<MVCPropName>(dialog)->getNameEdit()->setText(QStringLiteral("fk_orders"));
    page<DPropObjectLine>(dialog)->getWidthBox()->setValue(3);
    auto *ends = page<DPropLineEnds>(dialog);
    // The Ends page's controls are found by object name.
    pick(named<QComboBox>(ends, "EndArrowType"), DLine::NormalSolid);
    QCOMPARE(line->getArrowType(DLine::End), DLine::None); // nothing before apply
    dialog->slotApply();
    QCOMPARE(line->getName(), QStringLiteral("fk_orders"));
    QCOMPARE(line->getPen().width(), 3);
    QCOMPARE(line->getArrowType(DLine::End), DLine::NormalSolid);
    QVERIFY(d.getModified());
    delete widget;
}

void TestPropDialogs::lineEndsOpen()
{
    DDiagram d(nullptr);
    DLine *line = d.getNewDLine(QPoint(0, 0));
    line->setArrowType(DLine::Begin, DLine::Composed);
    line->setArrowFlag(DLine::Begin, DLine::Dependence);
    line->setArrowFlag(DLine::Begin, DLine::Many);
    line->setArrowFlag(DLine::End, DLine::Optional);
    line->setTruncate(DLine::End, true);
    DPropLineEnds ends(line, nullptr);
    // "Composit" is the combo's text for Composed, spelled as the page shows it.
    QCOMPARE(named<QComboBox>(&ends, "BeginArrowType")->currentText(), QStringLiteral("Composit"));
    QCOMPARE(named<QComboBox>(&ends, "EndArrowType")->currentText(), QStringLiteral("None"));
    QCOMPARE(named<QComboBox>(&ends, "BeginCardinality")->currentText(), QStringLiteral("Many"));
    QCOMPARE(named<QComboBox>(&ends, "EndExistence")->currentText(), QStringLiteral("Optional"));
    // The End column's box shows the Begin end's dependence.
    QVERIFY(named<QCheckBox>(&ends, "EndArrowDependence")->isChecked());
    QVERIFY(named<QCheckBox>(&ends, "EndArrowDependence")->isEnabled());
    QVERIFY(!named<QCheckBox>(&ends, "BeginArrowDependence")->isChecked());
    QVERIFY(!named<QCheckBox>(&ends, "BeginArrowDependence")->isEnabled());
    QVERIFY(named<QComboBox>(&ends, "BeginCardinality")->isEnabled());
    // Begin, of type Composed, has its cardinality combo enabled; End, with no arrow type set,
    // does not.
    QVERIFY(!named<QComboBox>(&ends, "EndCardinality")->isEnabled());
    QVERIFY(named<QCheckBox>(&ends, "EndTruncate")->isChecked());
    QVERIFY(!named<QCheckBox>(&ends, "BeginTruncate")->isChecked());
    QCOMPARE(ends.getSample()->getArrowType(DLine::Begin), DLine::Composed);
    QCOMPARE(ends.getSample()->getArrowFlags(DLine::Begin), DLine::Dependence | DLine::Many);
    // The sample carries the line's types and flags: Begin Dependence | Many, End Optional.
    QCOMPARE(ends.getSample()->getArrowFlags(DLine::End), int(DLine::Optional));
}

void TestPropDialogs::lineEndsPreviewAndApply()
{
    DDiagram d(nullptr);
    DLine *line = d.getNewDLine(QPoint(0, 0));
    // Many is set on Begin while Begin's type stays at None.
    line->setArrowFlag(DLine::Begin, DLine::Many);
    d.setModified(false);
    DPropLineEnds ends(line, nullptr);
    auto *beginType = named<QComboBox>(&ends, "BeginArrowType");
    // With Begin's type None its existence combo is disabled; picking Composed enables it.
    QVERIFY(!named<QComboBox>(&ends, "BeginExistence")->isEnabled());
    pick(beginType, DLine::Composed);
    QVERIFY(named<QComboBox>(&ends, "BeginCardinality")->isEnabled());
    QVERIFY(named<QComboBox>(&ends, "BeginExistence")->isEnabled());
    QVERIFY(named<QCheckBox>(&ends, "EndArrowDependence")->isEnabled());
    QVERIFY(!named<QCheckBox>(&ends, "BeginArrowDependence")->isEnabled());
    // The preview shows the choice at once; the line is untouched.
    QCOMPARE(ends.getSample()->getArrowType(DLine::Begin), DLine::Composed);
    QCOMPARE(line->getArrowType(DLine::Begin), DLine::None);
    // Index 1 of the existence combo adds Optional next to Many in the sample's Begin flags.
    pick(named<QComboBox>(&ends, "BeginExistence"), 1);
    QCOMPARE(ends.getSample()->getArrowFlags(DLine::Begin), DLine::Many | DLine::Optional);
    // Preview changes never mark the diagram.
    QVERIFY(!d.getModified());

    // Back to "Normal": the disabled controls keep their values and count.
    pick(beginType, DLine::Normal);
    QVERIFY(!named<QComboBox>(&ends, "BeginExistence")->isEnabled());
    named<QCheckBox>(&ends, "BeginTruncate")->setChecked(true);
    ends.slotApply();
    QCOMPARE(line->getArrowType(DLine::Begin), DLine::Normal);
    // Begin keeps Many | Optional even though its combos are disabled for Normal.
    QCOMPARE(line->getArrowFlags(DLine::Begin), DLine::Many | DLine::Optional);
    QCOMPARE(line->getArrowFlags(DLine::End), 0);
    QVERIFY(line->getTruncate(DLine::Begin));
    QVERIFY(!line->getTruncate(DLine::End));
    QVERIFY(d.getModified());
    QCOMPARE(ends.getSample()->getArrowType(DLine::Begin), DLine::Normal);

    // Clearing: a combo back at "One" clears the flag.
    pick(named<QComboBox>(&ends, "BeginCardinality"), 0);
    // Only Many goes; Optional stays.
    ends.slotApply();
    QCOMPARE(line->getArrowFlags(DLine::Begin), int(DLine::Optional));
}

void TestPropDialogs::lineEndsDependenceExcludes()
{
    DDiagram d(nullptr);
    DLine *line = d.getNewDLine(QPoint(0, 0));
    line->setArrowType(DLine::Begin, DLine::Composed);
    line->setArrowType(DLine::End, DLine::Composed);
    line->setArrowFlag(DLine::Begin, DLine::Dependence);
    DPropLineEnds ends(line, nullptr);
    auto *beginDep = named<QCheckBox>(&ends, "BeginArrowDependence");
    auto *endDep = named<QCheckBox>(&ends, "EndArrowDependence");
    // End's box opens checked from Begin's dependence flag.
    QVERIFY(endDep->isChecked());
    // Clicking Begin's box sets Dependence on the End end, clears it from Begin and unchecks End's
    // box.
    beginDep->click();
    QVERIFY(beginDep->isChecked());
    QVERIFY(!endDep->isChecked());
    QCOMPARE(ends.getSample()->getArrowFlags(DLine::End), int(DLine::Dependence));
    QCOMPARE(ends.getSample()->getArrowFlags(DLine::Begin), 0);
    ends.slotApply();
    QCOMPARE(line->getArrowFlags(DLine::End), int(DLine::Dependence));
    QCOMPARE(line->getArrowFlags(DLine::Begin), 0);
}

void TestPropDialogs::imageDialog()
{
    QTemporaryDir dir;
    const QString file = pictureFile(dir, QStringLiteral("green.png"), QSize(40, 30), QColor(Qt::green));
    QVERIFY(!file.isEmpty());

    DDiagram d(nullptr);
    DImage *image = d.getNewDImage(QPoint(0, 0));
    // The cache key tells whether the shape's image was replaced.
    const qint64 before = image->getImage().cacheKey();
    d.setModified(false);
    swtest::ScriptedPrompts prompts;
    prompts.showDialogs = true;
    // One queued file for each opening of the dialog.
    prompts.queueFileName(file);
    prompts.queueFileName(file);

    // A picture chosen in a cancelled dialog is not taken.
    whenShown(
        [](PLWPropDialog *dialog) {
            QCOMPARE(tabTitles(dialog->findChild<QTabWidget *>()),
                     QStringList({"Name", "Image", "Fill", "Line", "Font", "Text"}));
            dialog->findChild<DPropImageSelect *>()->getImageButton()->click();
            // The picture is chosen in the dialog but not yet set on the shape.
            QVERIFY(!dialog->findChild<DPropImageSelect *>()->getChosenImage().isNull());
        },
        [](PLWPropDialog *dialog) { return dialog->getCancelButton(); });
    image->slotProperties(nullptr);
    // The same cache key shows that Cancel dropped the chosen picture.
    QCOMPARE(image->getImage().cacheKey(), before);
    QVERIFY(!d.getModified());

    whenShown(
        [](PLWPropDialog *dialog) {
            dialog->findChild<DPropImageSelect *>()->getImageButton()->click();
            // Placement index 2 is stored as placement type 2.
            dialog->findChild<DPropImageSelect *>()->getPlacementCombo()->setCurrentIndex(2);
            dialog->findChild<DPropObjectFill *>()->getColorBox()->setColor(QColor(Qt::darkBlue));
        },
        [](PLWPropDialog *dialog) { return dialog->getOkButton(); });
    image->slotProperties(nullptr);
    QCOMPARE(image->getImage().size(), QSize(40, 30));
    QCOMPARE(image->getPlacementType(), 2);
    QCOMPARE(image->getFillColor(), QColor(Qt::darkBlue));
    QVERIFY(d.getModified());
}

void TestPropDialogs::everyWayInOpensTheDialog_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("ok");
    const char *const ways[] = {"double-click on the shape", "double-click on empty space", "browser item",
                                "context menu", "symbol command", "go to properties"};
    // Six ways, each with OK and with Cancel, make twelve rows.
    for (const char *way : ways) {
        QTest::addRow("%s, ok", way) << QString::fromLatin1(way) << true;
        QTest::addRow("%s, cancel", way) << QString::fromLatin1(way) << false;
    }
}

// Every way a user opens a property dialog shows the right one; OK applies
// and marks the diagram modified, Cancel leaves shape, diagram and mark.
void TestPropDialogs::everyWayInOpensTheDialog()
{
    QFETCH(QString, way);
    QFETCH(bool, ok);
    // Made on the heap and deleted by hand at the end.
    auto *d = new DDiagram(nullptr);
    d->setName(QStringLiteral("Shop"));
    MVCControllerListView tree;
    // The browser tree gives the box the list item used by the browser and go-to ways.
    d->setListView(&tree);
    auto *editor = new DDiagramEditor(d, nullptr);
    editor->resize(600, 400);
    // Shown so that the viewport takes the simulated double-clicks.
    editor->show();
    DRectangle *box = d->getNewDRectangle(QPoint(100, 100), DRectangle::Plain);
    // The box spans x 100..220 and y 100..180, so (160, 140) below is its centre, while (400, 300)
    // is empty space.
    box->setGeometry(QRect(100, 100, 120, 80));
    box->setName(QStringLiteral("orders"));
    box->setDefaultsLoaded(true);
    d->setModified(false);
    // Only the double-click on empty space opens the diagram's dialog; every other way opens the
    // box's.
    const bool diagramDialog = way == QLatin1String("double-click on empty space");

    QString title;
    whenShown(
        [&](PLWPropDialog *dialog) {
            // The title is read before the rename, so it still shows the old name.
            title = dialog->windowTitle();
            if (diagramDialog)
                dialog->findChild<DPropWidgetDiagram1 *>()->getNameEdit()->setText(QStringLiteral("renamed"));
            else
                dialog->findChild<MVCPropName *>()->getNameEdit()->setText(QStringLiteral("renamed"));
        },
        [&](PLWPropDialog *dialog) { return ok ? dialog->getOkButton() : dialog->getCancelButton(); });

    QWidget *viewport = editor->getContainer()->viewport();
    if (way == QLatin1String("double-click on the shape")) {
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(160, 140));
    } else if (diagramDialog) {
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(400, 300));
    } else if (way == QLatin1String("browser item")) {
        QVERIFY(box->getListViewItem());
        emit tree.itemDoubleClicked(box->getListViewItem(), 0);
    } else if (way == QLatin1String("context menu")) {
        // The test owns the returned menu, which is deleted at the end of this branch.
        std::unique_ptr<QMenu> menu(box->getContextMenu(nullptr));
        QAction *properties = nullptr;
        for (QAction *a : menu->actions())
            if (a->text() == QLatin1String("&Properties..."))
                properties = a;
        QVERIFY(properties && properties->isEnabled());
        properties->trigger();
    } else if (way == QLatin1String("symbol command")) {
        // The symbol command acts on the selection, so the box is selected first.
        editor->getContainer()->setSelected(box, true);
        editor->slotSymbolProperties();
    } else {
        d->gotoObjectProperties(box->getListViewItem());
    }
    QCOMPARE(title, diagramDialog ? QStringLiteral("Diagram Properties") : QStringLiteral("Properties of orders"));
    MVCModel *edited = diagramDialog ? static_cast<MVCModel *>(d) : box;
    // OK gives "renamed"; Cancel keeps the old name of whichever model was edited.
    QCOMPARE(edited->getName(), ok ? QStringLiteral("renamed") : QString::fromLatin1(diagramDialog ? "Shop" : "orders"));
    QCOMPARE(d->getModified(), ok);
    delete d; // and its editor
}

QTEST_MAIN(TestPropDialogs)
#include "tst_propdialogs.moc"
