// The option grid of the dialect pages: its layout and editors, the
// widths each page class keeps, pick lists that show other words than they
// store (and keep a stored value they lack), option rows of an object's
// table, and rows that need a number.
#include "DocTestKit.h"
#include "PLWSettings.h"
#include "PMOptionRow.h"
#include "PMPropCommon.h"
#include "PMPropOptionGrid.h"
#include "PMTestKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// A two-column page with a checked switch and a text line, whose class name gives the settings key
// "/Plinthwork/FirstGrid" used in widthsPerClass.
class FirstGrid : public PMPropOptionGrid
{
    Q_OBJECT
public:
    explicit FirstGrid(QWidget *parent = nullptr) : PMPropOptionGrid(parent, 2)
    {
        addCheck(QStringLiteral("On"), true, QStringLiteral("a switch"));
        addLine(QStringLiteral("Text"), QStringLiteral("abc"));
    }
};

// A page with a single line, so that its widths land under its own class name, apart from
// FirstGrid's.
class SecondGrid : public PMPropOptionGrid
{
    Q_OBJECT
public:
    explicit SecondGrid(QWidget *parent = nullptr) : PMPropOptionGrid(parent, 1) { addLine(QStringLiteral("Text"), QString()); }
};

// An object with one text and one flag option.
class Thing : public QObject
{
    Q_OBJECT
public:
    QString getName() const { return name; }
    void setName(const QString &text) { name = text; }
    bool getOn() const { return on; }
    void setOn(bool value) { on = value; }
    // The table is built on the first call and then shared; each row names an option and binds
    // Thing's getter and setter, which addOptions uses to fill an editor and later to write its
    // value back.
    static const PMOptionRows &rows()
    {
        static const PMOptionRows table = {
            pmoption::text<Thing>("Name", "Name", &Thing::getName, &Thing::setName, "the name"),
            pmoption::flag<Thing>("On", "On", &Thing::getOn, &Thing::setOn, "on or off"),
        };
        return table;
    }

private:
    QString name;
    bool on = false;
};

// The pairs are the shown word and the stored value; the blank word stands for an empty stored
// value, and choices checks these four words in this order.
const PMPropOptionGrid::Choices units{{QStringLiteral(" "), QString()},
                                      {QStringLiteral("Giga Byte"), QStringLiteral("G")},
                                      {QStringLiteral("Kilo Byte"), QStringLiteral("K")},
                                      {QStringLiteral("Mega Byte"), QStringLiteral("M")}};

// Collects the text of every entry in index order, so that a failed compare prints the whole list.
QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

class TestPMOptionGrid : public pmtest::ModelTest
{
    Q_OBJECT

private slots:
    void layoutAndEditors();
    void widthsPerClass();
    void choices_data();
    void choices();
    void optionRows();
    void numbers_data();
    void numbers();
};

// The combo's list holds an empty entry and a NULL entry, yet it is given 0 as its value, a text
// outside the list, which the editable box still shows as its current text.
void TestPMOptionGrid::layoutAndEditors()
{
    PMPropOptionGrid page(nullptr, 2);
    QCheckBox *check = page.addCheck(QStringLiteral("Cycle"), true, QStringLiteral("wrap around"));
    QLineEdit *line = page.addLine(QStringLiteral("Cache"), QStringLiteral("20"));
    QComboBox *combo = page.addCombo(QStringLiteral("Default"), {QString(), QStringLiteral("NULL")}, QStringLiteral("0"));
    QTableWidget *grid = page.getGrid();
    // A third row: the grid grows.
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(grid->columnCount(), 2);
    // The header texts are set by the page itself, whatever rows are added to it.
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Property"));
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));
    // The grid is fixed: nothing can be selected, there are no row numbers, sorting is off and the
    // columns cannot be moved.
    QCOMPARE(grid->selectionMode(), QAbstractItemView::NoSelection);
    QVERIFY(grid->verticalHeader()->isHidden());
    QVERIFY(!grid->isSortingEnabled() && !grid->horizontalHeader()->sectionsMovable());
    // The label column is read-only on every row, so input goes only to the editors in column 1.
    for (int row = 0; row < 3; ++row)
        QVERIFY(!(grid->item(row, 0)->flags() & Qt::ItemIsEditable));
    QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("Cache"));
    // Each editor sits as a cell widget in column 1 of its row, and add returns that same widget.
    QCOMPARE(grid->cellWidget(0, 1), check);
    QVERIFY(check->isChecked());
    QCOMPARE(check->toolTip(), QStringLiteral("wrap around"));
    // A row added without a tooltip leaves its editor's tooltip empty.
    QCOMPARE(line->toolTip(), QString());
    QVERIFY(combo->isEditable());
    QCOMPARE(combo->currentText(), QStringLiteral("0"));
    // editor finds a row by its label, and a label no row has gives null.
    QCOMPARE(page.editor(QStringLiteral("Cache")), line);
    QCOMPARE(page.editor(QStringLiteral("None")), nullptr);
    // Blanks are typed on both sides so that the trim shows: textOf turns "  30 " into "30" and "
    // NULL" into "NULL".
    line->setText(QStringLiteral("  30 "));
    combo->setEditText(QStringLiteral(" NULL"));
    QCOMPARE(PMPropOptionGrid::textOf(line), QStringLiteral("30"));
    QCOMPARE(PMPropOptionGrid::textOf(combo), QStringLiteral("NULL"));
    // Rows left to a filler of the page's own.
    page.skipRows(2);
    // Three rows are used and two are skipped, so the next free row is 5 and the grid already has
    // 5 rows.
    QCOMPARE(page.nextRow(), 5);
    QCOMPARE(grid->rowCount(), 5);
}

// Each page class keeps its two widths under its own name; another name can
// be given; the widths come back when the page is built again.
void TestPMOptionGrid::widthsPerClass()
{
    {
        // Kept in its own scope so that this settings object is gone before any page is built.
        PLWSettings settings;
        settings.writeEntry(QStringLiteral("/Plinthwork/FirstGrid/Col0/Width"), 123);
    }
    {
        FirstGrid first;
        // Polishing makes the page take its stored widths, so column 0 comes back as the preset
        // 123.
        first.ensurePolished();
        QCOMPARE(first.widthsKey(), QStringLiteral("/Plinthwork/FirstGrid"));
        QCOMPARE(first.getGrid()->columnWidth(0), 123);
        // Widths set in this block are saved when the pages are destroyed at its end, each under
        // its page's key, as the reads below check.
        first.getGrid()->setColumnWidth(1, 77);
        SecondGrid second;
        second.ensurePolished();
        second.getGrid()->setColumnWidth(1, 55);
        SecondGrid renamed;
        // The name is set before polishing, so this page stores its widths under DialectGrid
        // instead of SecondGrid.
        renamed.setWidthsName(QStringLiteral("DialectGrid"));
        renamed.ensurePolished();
        QCOMPARE(renamed.widthsKey(), QStringLiteral("/Plinthwork/DialectGrid"));
        renamed.getGrid()->setColumnWidth(0, 66);
    }
    PLWSettings settings;
    QCOMPARE(settings.readNumEntry(QStringLiteral("/Plinthwork/FirstGrid/Col0/Width")), 123);
    QCOMPARE(settings.readNumEntry(QStringLiteral("/Plinthwork/FirstGrid/Col1/Width")), 77);
    QCOMPARE(settings.readNumEntry(QStringLiteral("/Plinthwork/SecondGrid/Col1/Width")), 55);
    QCOMPARE(settings.readNumEntry(QStringLiteral("/Plinthwork/DialectGrid/Col0/Width")), 66);
    // The width of the renamed page must not reach SecondGrid's own key.
    QVERIFY(settings.readNumEntry(QStringLiteral("/Plinthwork/SecondGrid/Col0/Width"), -1) != 66);
    FirstGrid again;
    again.ensurePolished();
    // A new page reads back both columns: the preset 123 and the 77 set above.
    QCOMPARE(again.getGrid()->columnWidth(0), 123);
    QCOMPARE(again.getGrid()->columnWidth(1), 77);
}

void TestPMOptionGrid::choices_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("typed"); // null: left untouched
    QTest::addColumn<QString>("applied");
    // Each row gives the stored value passed in, the word the box shows, the number of entries,
    // the text typed over it and what choiceValue returns.
    QTest::newRow("kilo") << "K" << "Kilo Byte" << 4 << QString() << "K";
    QTest::newRow("giga") << "G" << "Giga Byte" << 4 << QString() << "G";
    QTest::newRow("none") << "" << " " << 4 << QString() << "";
    // Picking the blank word maps back to the empty stored value, even though M was stored.
    QTest::newRow("blank picked") << "M" << "Mega Byte" << 4 << " " << "";
    // A stored value the list lacks is an entry of its own and is kept.
    QTest::newRow("unknown kept") << "X" << "X" << 5 << QString() << "X";
    // Typed text is trimmed, and a shown word maps to its stored value: " Mega Byte " gives M.
    QTest::newRow("shown word typed") << "" << " " << 4 << " Mega Byte " << "M";
    // Text that matches no shown word is taken as the stored value itself, once trimmed: " T "
    // gives T.
    QTest::newRow("other text typed") << "K" << "Kilo Byte" << 4 << " T " << "T";
}

void TestPMOptionGrid::choices()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(int, entries);
    QFETCH(QString, typed);
    QFETCH(QString, applied);
    PMPropOptionGrid page(nullptr, 1);
    QComboBox *box = page.addChoice(QStringLiteral("Unit"), units, stored, QStringLiteral("the unit"));
    QVERIFY(box->isEditable());
    // The given list always comes first and in its order; a stored value the list lacks becomes a
    // fifth entry after it.
    QCOMPARE(itemsOf(box).mid(0, 4), (QStringList{" ", "Giga Byte", "Kilo Byte", "Mega Byte"}));
    QCOMPARE(box->count(), entries);
    QCOMPARE(box->currentText(), shown);
    if (!typed.isNull())
        box->setEditText(typed);
    QCOMPARE(PMPropOptionGrid::choiceValue(box, units), applied);
}

// The rows of an object's option table, written back in their order.
void TestPMOptionGrid::optionRows()
{
    Thing thing;
    thing.setName(QStringLiteral("n"));
    PMPropOptionGrid page(nullptr, 1);
    // A row is added first, so the option rows have to start at row 1.
    page.addCheck(QStringLiteral("First"), false);
    // The names pick the rows and set their order: On comes before Name, although the table lists
    // Name first.
    pmprop::OptionEditors *editors = page.addOptions(Thing::rows(), &thing, {"On", "Name"});
    QCOMPARE(page.getGrid()->rowCount(), 3);
    QCOMPARE(page.nextRow(), 3);
    QCOMPARE(page.getGrid()->item(1, 0)->text(), QStringLiteral("On"));
    auto *name = qobject_cast<QLineEdit *>(page.editor(QStringLiteral("Name")));
    QVERIFY(name);
    QCOMPARE(name->text(), QStringLiteral("n"));
    name->setText(QStringLiteral(" m "));
    qobject_cast<QCheckBox *>(page.editor(QStringLiteral("On")))->setChecked(true);
    // Editing alone leaves the object as it was; values reach it only through apply.
    QCOMPARE(thing.getName(), QStringLiteral("n"));
    editors->apply(&thing);
    // apply trims the text, so " m " is written as "m".
    QCOMPARE(thing.getName(), QStringLiteral("m"));
    QVERIFY(thing.getOn());
}

void TestPMOptionGrid::numbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("value");
    // The kinds are kept as ints to fit the int column, and numbers turns them back into a Number.
    const int whole = PMPropOptionGrid::Whole, count = PMPropOptionGrid::Count;
    QTest::newRow("blanks trimmed") << " 12 " << count << true << "12";
    // A text of blanks only trims to empty, which is taken as an empty value.
    QTest::newRow("empty") << "  " << count << true << "";
    QTest::newRow("negative") << "-5" << whole << true << "-5";
    QTest::newRow("plus") << "+8" << whole << true << "+8";
    // A Count refuses a minus sign that a Whole number takes.
    QTest::newRow("negative count") << "-5" << count << false << "";
    QTest::newRow("letters") << "abc" << whole << false << "";
    QTest::newRow("decimal") << "1.5" << whole << false << "";
    // Only the outer blanks are trimmed, so a blank inside still gets the text refused.
    QTest::newRow("inner blank") << "1 0" << count << false << "";
    QTest::newRow("trailing letter") << "12x" << whole << false << "";
}

// A number typed with blanks is taken trimmed; a text that is no number is
// refused with one message naming the stored value.
void TestPMOptionGrid::numbers()
{
    QFETCH(QString, typed);
    QFETCH(int, kind);
    QFETCH(bool, taken);
    QFETCH(QString, value);
    // The prompts record each message that is asked, so the test can count them and read them.
    swtest::ScriptedPrompts prompts;
    PMPropOptionGrid page(nullptr, 1);
    page.setMessageTitle(QStringLiteral("Index (ix)"));
    QLineEdit *edit = page.addLine(QStringLiteral("PCT Free"), typed);
    // out starts as "unset" to show that a refused text leaves it untouched.
    QString out = QStringLiteral("unset");
    // 10 is the stored value that the message names, and the title set above heads the message.
    QCOMPARE(page.numberText(edit, QStringLiteral("PCT Free"), QStringLiteral("10"), &out, PMPropOptionGrid::Number(kind)), taken);
    if (taken) {
        QCOMPARE(out, value);
        QVERIFY(prompts.asked.isEmpty());
    } else {
        QCOMPARE(out, QStringLiteral("unset"));
        QCOMPARE(prompts.asked.size(), 1);
        // Only the start, with title, label and trimmed text, and the end are checked; the middle,
        // which names the kind, is left open.
        QVERIFY2(prompts.asked.front().startsWith(QStringLiteral("message: WARNING: Index (ix): The PCT Free \"")
                                                  + typed.trimmed() + QStringLiteral("\" is not ")),
                 qPrintable(prompts.asked.front()));
        QVERIFY2(prompts.asked.front().endsWith(QLatin1String("; it stays 10.")), qPrintable(prompts.asked.front()));
    }
}

QTEST_MAIN(TestPMOptionGrid)
#include "tst_pmoptiongrid.moc"
