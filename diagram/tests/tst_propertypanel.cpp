// The property panel over the sheets of real shapes: every kind of entry
// edited and sent back, "bool" answered as a word, following a shape's
// changes, another selection and the shape's deletion.

#include "DiagramFixtures.h"
#include "TestKit.h"

#include "PLWBrushStyleComboBox.h"
#include "PLWColorComboBox.h"
#include "PLWPenStyleComboBox.h"
#include "PLWPropEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QFontComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <functional>

using namespace fixtures;

namespace {

// Drives the property panel against sheets made by real diagram shapes. Each test builds a
// DDiagram and a shape, then passes the shape's getPropertiesText() and the shape itself to
// slotSetProperties. It then works the editor widgets the panel built and checks the shape, the
// diagram's modified flag, the undo stack and what the panel emits through signalApplied. Editors
// are found by entry name through getEditor, and compound entries such as the font and the
// geometry are split into "entry/part" names. boxEntries is the top-level entry order a
// rectangle's sheet yields; a title's sheet adds Xround and Yround after it.
const QStringList boxEntries = {"font", "fontColor", "lineColor", "lineStyle", "fillColor", "fillStyle",
                                "name", "Comment", "clip", "wrap", "defaultText", "geometry"};

// Builds a plain rectangle with every value the sheet shows fixed, so editor contents can be
// compared with known values. The final setModified(false) clears the flag after setup, so a later
// getModified() that is true can only come from the panel.
DRectangle *newBox(DDiagram &d)
{
    DRectangle *box = d.getNewDRectangle(QPoint(10, 20), DRectangle::Plain);
    box->setGeometry(QRect(10, 20, 100, 50));
    box->setName(QStringLiteral("orders"));
    box->setComment(QStringLiteral("all orders"));
    box->setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    box->setPen(QPen(QColor(Qt::black), 1, Qt::SolidLine));
    box->setBrush(QBrush(QColor(Qt::white), Qt::NoBrush));
    // Word wrap is on and FlagDontClip is off, so the sheet shows both "clip" and "wrap" checked,
    // as showsTheSheet asserts.
    box->setTextFlag(DObject::FlagWordWrap);
    box->setTextField(DObject::TextFieldName);
    d.setModified(false);
    return box;
}

// qobject_cast gives null both when no widget exists for the name and when the widget is of
// another class. The warning names the entry, so the log shows which lookup went wrong before the
// caller uses the result.
template<typename T>
T *editor(PLWPropEditor &panel, const QString &name)
{
    T *w = qobject_cast<T *>(panel.getEditor(name));
    if (!w)
        qWarning("no editor %s of the expected kind", qPrintable(name));
    return w;
}

// Qt emits activated only for a user's choice, never for setCurrentIndex, so the signal is raised
// by hand to act as a click. It is qualified with QComboBox:: so the base class's int signal is
// reached even where a subclass hides it with a signal of the same name.
void choose(QComboBox *box, int index)
{
    box->setCurrentIndex(index);
    emit box->QComboBox::activated(index);
}

} // namespace

class TestPropertyPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initApplication(); }
    // QtTest calls init before every test function, so this setting is in force for each of them.
    void init() { swtest::failOnConnectWarnings(); }

    void showsTheSheet();
    void editsReachTheShape_data();
    void editsReachTheShape();
    void booleansAnswerWords();
    void unchangedEditorSendsNothing();
    void editsAreUndoSteps();
    void followsTheShape();
    void followsSelectionAndDeletion();
    void refusesWhatIsNoSheet();
};

// Checks that the editors built from a rectangle's sheet carry its values, compound entries
// included. "font" splits into family, size and bold editors, and "geometry" splits into double
// spin boxes such as width.
void TestPropertyPanel::showsTheSheet()
{
    DDiagram d(nullptr);
    DRectangle *box = newBox(d);
    PLWPropEditor panel;
    panel.slotSetProperties(box->getPropertiesText(), box);
    QCOMPARE(panel.getNames(), boxEntries);
    QCOMPARE(panel.getObject(), box);
    QCOMPARE(editor<QLineEdit>(panel, "name")->text(), QStringLiteral("orders"));
    QCOMPARE(editor<QPlainTextEdit>(panel, "Comment")->toPlainText(), QStringLiteral("all orders"));
    QCOMPARE(editor<QFontComboBox>(panel, "font/family")->currentFont().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(editor<QSpinBox>(panel, "font/size")->value(), 10);
    QVERIFY(!editor<QCheckBox>(panel, "font/bold")->isChecked());
    QCOMPARE(editor<PLWColorComboBox>(panel, "lineColor")->getColor(), QColor(Qt::black));
    QCOMPARE(editor<PLWPenStyleComboBox>(panel, "lineStyle")->getCurrentPenStyle(), Qt::SolidLine);
    QCOMPARE(editor<PLWBrushStyleComboBox>(panel, "fillStyle")->getCurrentBrushStyle(), Qt::NoBrush);
    QVERIFY(editor<QCheckBox>(panel, "clip")->isChecked());
    QVERIFY(editor<QCheckBox>(panel, "wrap")->isChecked());
    // defaultText is a list entry with three options; the current one reads "Name" because newBox
    // set TextFieldName.
    auto *text = editor<QComboBox>(panel, "defaultText");
    QCOMPARE(text->count(), 3);
    QCOMPARE(text->currentText(), QStringLiteral("Name"));
    QCOMPARE(editor<QDoubleSpinBox>(panel, "geometry/width")->value(), 100.0);

    // Setting a second shape on the same panel replaces the entries. A title's sheet is the
    // rectangle's list with Xround and Yround appended, and the Y spin box shows the 34 given to
    // setRound.
    DTitle *title = d.getNewDTitle(QPoint(0, 0));
    title->setRound(12, 34);
    panel.slotSetProperties(title->getPropertiesText(), title);
    QCOMPARE(panel.getNames(), boxEntries + QStringList({"Xround", "Yround"}));
    QCOMPARE(editor<QSpinBox>(panel, "Yround")->value(), 34);
}

// Each row pairs an edit on one editor with a predicate on the DTitle, plus the font family the
// title starts with.
void TestPropertyPanel::editsReachTheShape_data()
{
    using Edit = std::function<void(PLWPropEditor &)>;
    using Check = std::function<bool(DTitle *)>;
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<Check>("check");
    QTest::addColumn<QString>("family");
    // The lambda fills in "DejaVu Sans" when no family is given, so only the row with an
    // uninstalled family differs from the others.
    auto row = [](const char *name, Edit edit, Check check, const QString &family = QStringLiteral("DejaVu Sans")) {
        QTest::newRow(name) << edit << check << family;
    };
    // The check also requires the family to stay the same, so changing only the size must not
    // reset the rest of the font.
    row("font size", [](PLWPropEditor &p) { editor<QSpinBox>(p, "font/size")->setValue(17); },
        [](DTitle *t) { return t->getFont().pointSize() == 17 && t->getFont().family() == QLatin1String("DejaVu Sans"); });
    // A family the machine lacks is the shape's, kept through other edits.
    row("font size, family not installed", [](PLWPropEditor &p) { editor<QSpinBox>(p, "font/size")->setValue(17); },
        [](DTitle *t) { return t->getFont().pointSize() == 17 && t->getFont().family() == QLatin1String("Nowhere Grotesk 7"); },
        QStringLiteral("Nowhere Grotesk 7"));
    // The point size check shows that the bold edit keeps the size of 10 set up in
    // editsReachTheShape.
    row("font bold", [](PLWPropEditor &p) { editor<QCheckBox>(p, "font/bold")->setChecked(true); },
        [](DTitle *t) { return t->getFont().bold() && t->getFont().pointSize() == 10; });
    row("font striked", [](PLWPropEditor &p) { editor<QCheckBox>(p, "font/striked")->setChecked(true); },
        [](DTitle *t) { return t->getFont().strikeOut(); });
    row("font family", [](PLWPropEditor &p) { editor<QFontComboBox>(p, "font/family")->setCurrentFont(QFont(QStringLiteral("DejaVu Serif"))); },
        [](DTitle *t) { return t->getFont().family() == QLatin1String("DejaVu Serif"); });
    // setColor alone is not a user's choice, so the row emits the colour box's own activated
    // signal with the new colour, as choose() does for the int signal.
    row("colour", [](PLWPropEditor &p) {
            auto *box = editor<PLWColorComboBox>(p, "fillColor");
            box->setColor(QColor(0x12, 0x34, 0x56));
            emit box->activated(box->getColor());
        },
        [](DTitle *t) { return t->getFillColor() == QColor(0x12, 0x34, 0x56); });
    row("line style", [](PLWPropEditor &p) {
            auto *box = editor<PLWPenStyleComboBox>(p, "lineStyle");
            // The pen style box stores a style name as each item's data; "DashDot" must reach the
            // shape as Qt::DashDotLine.
            choose(box, box->findData(QStringLiteral("DashDot")));
        },
        [](DTitle *t) { return t->getPen().style() == Qt::DashDotLine; });
    row("fill style", [](PLWPropEditor &p) {
            auto *box = editor<PLWBrushStyleComboBox>(p, "fillStyle");
            choose(box, box->findData(QStringLiteral("DiagCross")));
        },
        [](DTitle *t) { return t->getBrush().style() == Qt::DiagCrossPattern; });
    // setText does not emit editingFinished, and the line edit's value is sent only on that
    // signal, so the row emits it.
    row("text", [](PLWPropEditor &p) {
            auto *e = editor<QLineEdit>(p, "name");
            e->setText(QStringLiteral("legend"));
            emit e->editingFinished();
        },
        [](DTitle *t) { return t->getName() == QLatin1String("legend"); });
    // A plain text edit has no editingFinished signal; its text is sent when it loses focus, so
    // the row delivers a FocusOut event directly. The two-line value shows that the newline
    // survives.
    row("multi-line text", [](PLWPropEditor &p) {
            auto *e = editor<QPlainTextEdit>(p, "Comment");
            e->setPlainText(QStringLiteral("%NAME%\n%DATE%"));
            QFocusEvent out(QEvent::FocusOut);
            QApplication::sendEvent(e, &out);
        },
        [](DTitle *t) { return t->getComment() == QLatin1String("%NAME%\n%DATE%"); });
    // The whole flag value must equal FlagSingleLine afterwards, so turning wrap off leaves no
    // other bit behind from FlagWordWrap.
    row("bool", [](PLWPropEditor &p) { editor<QCheckBox>(p, "wrap")->setChecked(false); },
        [](DTitle *t) { return t->getTextFlag() == DObject::FlagSingleLine; });
    // Index 0 of defaultText is the TextFieldNone choice.
    row("list", [](PLWPropEditor &p) { choose(editor<QComboBox>(p, "defaultText"), 0); },
        [](DTitle *t) { return t->getTextField() == DObject::TextFieldNone; });
    // Only x changes; y, width and height stay at the 20, 100 and 50 set on the title.
    row("rectangle", [](PLWPropEditor &p) { editor<QDoubleSpinBox>(p, "geometry/x")->setValue(42); },
        [](DTitle *t) { return t->getGeometry() == QRectF(42, 20, 100, 50); });
    // Xround becomes 25 while Yround keeps 34, so one radius changes without touching the other.
    row("int", [](PLWPropEditor &p) { editor<QSpinBox>(p, "Xround")->setValue(25); },
        [](DTitle *t) { return t->getRoundX() == 25 && t->getRoundY() == 34; });
}

// Runs one row on a fresh title, then checks three things: the shape, the modified flag, and that
// a single signalApplied carried a <properties> element with exactly one child, the edited entry.
void TestPropertyPanel::editsReachTheShape()
{
    using Edit = std::function<void(PLWPropEditor &)>;
    using Check = std::function<bool(DTitle *)>;
    QFETCH(Edit, edit);
    QFETCH(Check, check);
    QFETCH(QString, family);
    DDiagram d(nullptr);
    DTitle *title = d.getNewDTitle(QPoint(10, 20));
    title->setGeometry(QRect(10, 20, 100, 50));
    title->setFont(QFont(family, 10));
    title->setRound(12, 34);
    title->setTextFlag(DObject::FlagWordWrap);
    d.setModified(false);
    PLWPropEditor panel;
    panel.slotSetProperties(title->getPropertiesText(), title);
    // The spy starts only after the sheet is shown, so filling the editors is not counted and only
    // the row's edit is.
    QSignalSpy applied(&panel, &PLWPropEditor::signalApplied);
    edit(panel);
    QVERIFY(check(title));
    QVERIFY(d.getModified());
    // One entry sent, alone in its sheet.
    QCOMPARE(applied.count(), 1);
    QDomDocument sent;
    QVERIFY(sent.setContent(applied.at(0).at(0).toString()));
    QCOMPARE(sent.documentElement().tagName(), QStringLiteral("properties"));
    QCOMPARE(sent.documentElement().childNodes().count(), 1);
    // The panel still shows the shape after the edit.
    QCoreApplication::processEvents();
    QCOMPARE(panel.getNames().size(), boxEntries.size() + 2);
}

void TestPropertyPanel::booleansAnswerWords()
{
    DDiagram d(nullptr);
    DRectangle *box = newBox(d);
    PLWPropEditor panel;
    panel.slotSetProperties(box->getPropertiesText(), box);
    QSignalSpy applied(&panel, &PLWPropEditor::signalApplied);
    // "clip" is written "1" but only the word "false" turns clipping off.
    editor<QCheckBox>(panel, "clip")->setChecked(false);
    QVERIFY(applied.last().at(0).toString().contains(QStringLiteral("value=\"false\"")));
    QVERIFY(box->getTextFlag() & DObject::FlagDontClip);
    // Checking it again sends "true" and clears the bit.
    editor<QCheckBox>(panel, "clip")->setChecked(true);
    QVERIFY(applied.last().at(0).toString().contains(QStringLiteral("value=\"true\"")));
    QVERIFY(!(box->getTextFlag() & DObject::FlagDontClip));
    // After wrap is turned off and back on, the flags must be exactly FlagWordWrap, with no clip
    // bit left from above, so bits are cleared as well as set.
    editor<QCheckBox>(panel, "wrap")->setChecked(false);
    editor<QCheckBox>(panel, "wrap")->setChecked(true);
    QCOMPARE(box->getTextFlag(), int(DObject::FlagWordWrap));
}

// Firing the finishing signal and a focus-out without changing any text must neither emit
// signalApplied nor mark the diagram modified.
void TestPropertyPanel::unchangedEditorSendsNothing()
{
    DDiagram d(nullptr);
    DRectangle *box = newBox(d);
    PLWPropEditor panel;
    panel.slotSetProperties(box->getPropertiesText(), box);
    QSignalSpy applied(&panel, &PLWPropEditor::signalApplied);
    emit editor<QLineEdit>(panel, "name")->editingFinished();
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(editor<QPlainTextEdit>(panel, "Comment"), &out);
    QCOMPARE(applied.count(), 0);
    QVERIFY(!d.getModified());
}

// Each entry the panel sends is one undo step of the diagram.
void TestPropertyPanel::editsAreUndoSteps()
{
    DDiagram d(nullptr);
    DRectangle *box = newBox(d);
    d.doPreSave();
    // The OID is taken after doPreSave; after each undo and redo the shape is found again through
    // d.object(oid).
    const int oid = box->getOID();
    PLWPropEditor panel;
    panel.slotSetProperties(box->getPropertiesText(), box);
    QtUndoStack *undo = d.getUndoStack();
    // Counts are taken relative to the stack's current size, so any steps left by setup do not
    // matter.
    const int steps = undo->count();
    auto *name = editor<QLineEdit>(panel, "name");
    name->setText(QStringLiteral("invoices"));
    emit name->editingFinished();
    QCOMPARE(box->getName(), QStringLiteral("invoices"));
    QCOMPARE(undo->count(), steps + 1);
    editor<QCheckBox>(panel, "clip")->setChecked(false);
    QCOMPARE(undo->count(), steps + 2);
    // Undo runs in reverse order: the clip change is taken back first, with clipping on again and
    // the name still "invoices", and then the rename.
    undo->undo();
    QVERIFY(!(d.object(oid)->getTextFlag() & DObject::FlagDontClip));
    QCOMPARE(d.object(oid)->getName(), QStringLiteral("invoices"));
    undo->undo();
    QCOMPARE(d.object(oid)->getName(), QStringLiteral("orders"));
    undo->redo();
    QCOMPARE(d.object(oid)->getName(), QStringLiteral("invoices"));
}

// After the box changes and doSync runs, the panel shows the new colour and height without another
// slotSetProperties call.
void TestPropertyPanel::followsTheShape()
{
    DDiagram d(nullptr);
    DRectangle *box = newBox(d);
    PLWPropEditor panel;
    panel.slotSetProperties(box->getPropertiesText(), box);
    QWidget *nameEditor = panel.getEditor(QStringLiteral("name"));
    box->setLineColor(QColor(Qt::red));
    box->setGeometry(QRect(5, 6, 70, 80));
    box->doSync();
    QCOMPARE(editor<PLWColorComboBox>(panel, "lineColor")->getColor(), QColor(Qt::red));
    QCOMPARE(editor<QDoubleSpinBox>(panel, "geometry/height")->value(), 80.0);
    // Updated in place: the same editors.
    QCOMPARE(panel.getEditor(QStringLiteral("name")), nameEditor);
    QVERIFY(panel.getText().contains(QStringLiteral("name=\"#ff0000\"")));
}

void TestPropertyPanel::followsSelectionAndDeletion()
{
    DDiagram d(nullptr);
    DRectangle *first = newBox(d);
    DRectangle *second = newBox(d);
    second->setName(QStringLiteral("lines"));
    PLWPropEditor panel;
    panel.slotSetProperties(first->getPropertiesText(), first);
    // The second shape replaces the first as the one the panel follows.
    panel.slotSetProperties(second->getPropertiesText(), second);
    QCOMPARE(panel.getObject(), second);
    QCOMPARE(editor<QLineEdit>(panel, "name")->text(), QStringLiteral("lines"));
    // The first shape's changes no longer reach the panel, nor edits the first.
    first->setName(QStringLiteral("elsewhere"));
    first->doSync();
    QCOMPARE(editor<QLineEdit>(panel, "name")->text(), QStringLiteral("lines"));
    auto *name = editor<QLineEdit>(panel, "name");
    name->setText(QStringLiteral("items"));
    emit name->editingFinished();
    QCOMPARE(second->getName(), QStringLiteral("items"));
    QCOMPARE(first->getName(), QStringLiteral("elsewhere"));

    // Deleting the followed shape empties the panel: no entries, no object, no text.
    delete second;
    QVERIFY(panel.getNames().isEmpty());
    QCOMPARE(panel.getObject(), nullptr);
    QVERIFY(panel.getText().isEmpty());
    delete first; // no longer followed
    QVERIFY(panel.getNames().isEmpty());
}

void TestPropertyPanel::refusesWhatIsNoSheet()
{
    DDiagram d(nullptr);
    DRectangle *box = newBox(d);
    PLWPropEditor panel;
    panel.slotSetProperties(box->getPropertiesText(), box);
    // A root element other than <properties> is refused and clears the panel.
    panel.slotSync(QStringLiteral("<object><name type=\"text\" value=\"x\"/></object>"));
    QVERIFY(panel.getNames().isEmpty());
    // Text that does not parse also clears the panel.
    panel.slotSync(QStringLiteral("not xml"));
    QVERIFY(panel.getNames().isEmpty());
    // A sheet nested far too deep is refused at once, not built.
    const int depth = 200000;
    panel.slotSync("<properties>" + QString("<a>").repeated(depth) + QString("</a>").repeated(depth) + "</properties>");
    QVERIFY(panel.getNames().isEmpty());
    // The shape is still followed: its next sheet shows again.
    box->doSync();
    QCOMPARE(panel.getNames(), boxEntries);
}

// QTEST_MAIN supplies main(), which creates the application and runs each private slot as a test,
// with its _data rows where they exist.
QTEST_MAIN(TestPropertyPanel)
#include "tst_propertypanel.moc"
