// The DB2 dialogs: the tabs of every object's dialog, an untouched apply
// that leaves each element byte for byte as it was (stored values the pick
// lists lack among them), the column's Checks page, the unit of a large
// object's length on both pages that show it, the index, sequence and
// distinct-type pages with their number rows, the model dialog with its
// grid of distinct types, the widths of each option grid, and one undo step
// per dialog.
#include "DB2Cases.h"
#include "DocTestKit.h"
#include "ExpectedText.h"

#include "MVCContainer.h"
#include "MVCPropName.h"
#include "MVCPropTable.h"
#include "PLWPropDialog.h"
#include "PLWSettings.h"
#include "PLWTextEdit.h"
#include "PMIndex.h"
#include "PMModelEditor.h"
#include "PMPropColumn.h"
#include "PMPropObjectPreview.h"
#include "QtUndoStack.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using db2cases::col;

namespace {

// Gives the runtime class name from Qt's meta-object, so the tests check the dialog or page class
// actually built rather than the pointer type; a null object gives an empty string, so a missing
// page fails the comparison instead of crashing.
QString className(const QObject *object) { return object ? QLatin1String(object->metaObject()->className()) : QString(); }

// Collects every tab label in order; a null tab widget gives an empty list, so a comparison
// against the expected tabs reports a mismatch rather than crashing.
QStringList tabTexts(QTabWidget *tabs)
{
    QStringList texts;
    for (int i = 0; tabs && i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}

// Returns the page of the first tab whose label matches exactly, cast to T; qobject_cast gives
// null both when no tab has the label and when the page is not a T, so the caller cannot tell the
// two apart.
template <class T = QWidget> T *tab(QTabWidget *tabs, const QString &label)
{
    for (int i = 0; tabs && i < tabs->count(); ++i)
        if (tabs->tabText(i) == label)
            return qobject_cast<T *>(tabs->widget(i));
    return nullptr;
}

// The dialog's own tab widget (the first of its children).
QTabWidget *tabsOf(QWidget *dialog) { return dialog ? dialog->findChild<QTabWidget *>(QString(), Qt::FindDirectChildrenOnly) : nullptr; }

// The grid of an option page.
QTableWidget *gridOf(QWidget *page) { return page ? page->findChild<QTableWidget *>() : nullptr; }

// Finds a row of an option grid by the text of its column 0 item and returns the editor set into
// column 1 as a cell widget, cast to W. Rows without a label item are skipped, the first match
// wins, and a null grid, an absent label or an editor of another type all give null.
template <class W> W *rowEditor(QTableWidget *grid, const QString &label)
{
    for (int row = 0; grid && row < grid->rowCount(); ++row)
        if (grid->item(row, 0) && grid->item(row, 0)->text() == label)
            return qobject_cast<W *>(grid->cellWidget(row, 1));
    return nullptr;
}

// One entry per row, so a missing label item shows up as "?" in its place and the comparison
// points at the row that differs.
QStringList labelsOf(QTableWidget *grid)
{
    QStringList labels;
    for (int row = 0; grid && row < grid->rowCount(); ++row)
        labels << (grid->item(row, 0) ? grid->item(row, 0)->text() : QStringLiteral("?"));
    return labels;
}

// Every entry of the pick list in order, empty entries included, because several lists begin with
// an empty or blank entry that the tests check.
QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; box && i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Calls the dialog's slotApply by name through the meta-object system, so it must be a slot or
// invokable; QVERIFY records a failure if no such method exists.
void apply(QWidget *dialog) { QVERIFY(QMetaObject::invokeMethod(dialog, "slotApply")); }

// The object's element as the model file has it.
template <class T> bool saveAs(MVCModel *object, QDomDocument *doc, QDomElement *root)
{
    // Writes the object through T's doSave only when it really is a T; the result tells
    // elementText whether to try the next type.
    auto *typed = qobject_cast<T *>(object);
    if (typed)
        typed->doSave(doc, root);
    // The pointer converts to bool: true only when the cast succeeded and the element was written.
    return typed;
}

// Builds a document with one root element and writes the object into it, so the texts taken before
// and after a dialog can be compared byte for byte.
QString elementText(MVCModel *object)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    // Tables are tried first with their three-argument doSave; then columns, indexes, sequences
    // and domains in turn, where the short-circuit && stops at the first cast that succeeds.
    // Anything else only logs a warning and leaves the root empty.
    if (auto *table = qobject_cast<PMTableBase *>(object))
        table->doSave(&doc, &root, false);
    else if (!saveAs<PMColumn>(object, &doc, &root)
        && !saveAs<PMIndex>(object, &doc, &root) && !saveAs<PMSequence>(object, &doc, &root)
        && !saveAs<PMDomain>(object, &doc, &root))
        qWarning("no element for %s", object->metaObject()->className());
    return doc.toString();
}

// The model file, less its modification date.
QByteArray fileText(PMModel *model)
{
    // The file goes into a fresh temporary directory that is removed when dir goes out of scope; a
    // failed write or open gives an empty array.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("m.db2"));
    if (!model->doDataWrite(name))
        return QByteArray();
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // Every ModificationDate attribute with its quoted value is cut out, since it is the one part
    // of the file that two saves are not expected to share; the expression is static so it is
    // built once for all calls.
    static const QRegularExpression date(QStringLiteral("ModificationDate=\"[^\"]*\""));
    return QString::fromUtf8(file.readAll()).replace(date, QString()).toUtf8();
}

// Returns the first model the query yields for this name and class and stops there; an empty
// result gives null.
MVCModel *named(PMModel *m, const char *className, const QString &name)
{
    for (MVCModel *object : m->getModels(name, QString(), QLatin1String(className), -1))
        return object;
    return nullptr;
}

// A shop: DEPT with keys, EMP with a reference to it, a column of every
// DB2 option, an index with stale and odd entries, a sequence and two
// distinct types, one with a unit and a type its lists lack.
struct Shop
{
    // The model m joins the test's workspace, while the draft belongs to no container and is
    // deleted at the end of the constructor, after its file has been read into m.
    explicit Shop(MVCContainer *workspace) : m(swtest::newModel(QStringLiteral("DB2"), workspace))
    {
        // Built, saved and read back: the objects as a file gives them.
        std::unique_ptr<PMModel> draft(swtest::newModel(QStringLiteral("DB2"), nullptr));
        build(draft.get());
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("shop.db2"));
        // If the draft fails to write or m fails to read, the fixture fails here rather than in a
        // later lookup.
        if (!draft->doDataWrite(name) || !m->doDataRead(name))
            swtest::detail::fixtureFailure(QStringLiteral("the shop did not save and load"));
        // The table is named with its schema, "ADMIN.DEPT", and each column is then looked up only
        // if the table was found.
        dept = qobject_cast<PMTableNormal *>(named(m.get(), "PMTableNormal", QStringLiteral("ADMIN.DEPT")));
        photo = dept ? col(dept, "PHOTO") : nullptr;
        seq = dept ? col(dept, "SEQ") : nullptr;
        odd = dept ? col(dept, "ODD") : nullptr;
        index = qobject_cast<PMIndex *>(named(m.get(), "PMIndex", QStringLiteral("IX_DEPT")));
        sequence = qobject_cast<PMSequence *>(named(m.get(), "PMSequence", QStringLiteral("S1")));
        money = qobject_cast<PMDomain *>(named(m.get(), "PMDomain", QStringLiteral("MONEY")));
        picture = qobject_cast<PMDomain *>(named(m.get(), "PMDomain", QStringLiteral("PICTURE")));
        // dept is not checked itself, but its absence leaves photo, seq and odd null and so fails
        // here as well.
        if (!photo || !seq || !odd || !index || !sequence || !money || !picture)
            swtest::detail::fixtureFailure(QStringLiteral("the shop lost objects"));
    }
    // Builds the shop in a model with no file behind it; the constructor then saves and reloads
    // it, so every test starts from loaded objects.
    static void build(PMModel *m)
    {
        m->setName(QStringLiteral("shop"));
        db2cases::deptAndEmp(m);
        auto *dept = qobject_cast<PMTableNormal *>(named(m, "PMTableNormal", QStringLiteral("ADMIN.DEPT")));
        // Each column is made from a definition text of name, type and length or nullability, e.g.
        // "PHOTO BLOB(2)".
        PMColumn *photo = db2cases::column(dept, QStringLiteral("PHOTO BLOB(2)"));
        db2cases::set(photo, "LOBLengthUnit", QStringLiteral("M"));
        db2cases::set(photo, "ForBitData", true);
        // An identity column generated by default, starting at 100 and stepping by 5; the Checks
        // tests read these back as "100" and "BY DEFAULT".
        PMColumn *seq = db2cases::column(dept, QStringLiteral("SEQ INTEGER NOT NULL"));
        db2cases::set(seq, "Identity", true);
        db2cases::set(seq, "GeneratedByDefault", true);
        db2cases::set(seq, "IdentityStartWith", QStringLiteral("100"));
        db2cases::set(seq, "IdentityIncrementBy", QStringLiteral("5"));
        // ODD stores the unit "T", which the untouched-apply test covers as an unknown LOB unit
        // that must survive the dialog.
        PMColumn *odd = db2cases::column(dept, QStringLiteral("ODD CLOB(1)"));
        db2cases::set(odd, "LOBLengthUnit", QStringLiteral("T"));
        dept->doAdjustToText();
        // The index starts on CODE then ID, with Cluster set and 10 percent free; the index dialog
        // test expects these values on its Options page.
        PMIndex *index = swtest::addIndex(dept, QStringLiteral("IX_DEPT"), {"CODE", "ID"});
        db2cases::set(index, "Cluster", true);
        db2cases::set(index, "PCTFree", QStringLiteral("10"));
        // A column renamed since, and an order spelt otherwise.
        auto columns = index->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1);
        static_cast<PMIndexColumn *>(columns.front())->setName(QStringLiteral("GONE"));
        static_cast<PMIndexColumn *>(columns.back())->setOrder(QStringLiteral("asc"));
        PMSequence *sequence = db2cases::sequence(m, "S1");
        sequence->setIncrementBy(QStringLiteral("2"));
        sequence->setCycle(true);
        // MONEY is DECIMAL with length 9 and scale 2, which the model's distinct-type grid shows
        // as "9" and "2" in its first row.
        db2cases::distinctType(m, "MONEY", "DECIMAL", "9", "2");
        // PICTURE has the type PICTYPE, length 4, the unit "Q" and bit data: stored values that
        // the untouched apply and the model grid must both keep.
        PMDomain *picture = db2cases::distinctType(m, "PICTURE", "PICTYPE", "4");
        picture->setUnit(QStringLiteral("Q"));
        db2cases::set(picture, "ForBitData", true);
    }
    // The pointers below are set by the constructor from m after the reload, so they stay usable
    // only while this Shop and its model live.
    std::unique_ptr<PMModel> m;
    PMTableNormal *dept = nullptr;
    PMColumn *photo = nullptr;
    PMColumn *seq = nullptr;
    PMColumn *odd = nullptr;
    PMIndex *index = nullptr;
    PMSequence *sequence = nullptr;
    PMDomain *money = nullptr;
    PMDomain *picture = nullptr;
};

using Pick = std::function<MVCModel *(Shop &)>;
using Read = std::function<QString(MVCModel *)>;

// Reads a Qt property as text; the name pointer itself is captured, so it must outlive the lambda,
// as the string literals passed here do.
Read readProperty(const char *name)
{
    return [name](MVCModel *object) { return object->property(name).toString(); };
}
// Wraps a const getter for a table column; the static_cast does no check, so the row's Pick must
// return an object of type T.
template <class T> Read getter(QString (T::*get)() const)
{
    return [get](MVCModel *object) { return (static_cast<T *>(object)->*get)(); };
}
// The same for a non-const getter, so that both kinds of member function can fill the read column.
template <class T> Read getter(QString (T::*get)())
{
    return [get](MVCModel *object) { return (static_cast<T *>(object)->*get)(); };
}

} // namespace

// Registers the two std::function types with Qt so they can be used as QTest data columns and
// fetched with QFETCH.
Q_DECLARE_METATYPE(Pick)
Q_DECLARE_METATYPE(Read)

class TestDB2Props : public QObject
{
    Q_OBJECT

private slots:
    // Settings are isolated before the plugin loads, so width and other saved entries written by
    // the tests do not reach the user's settings.
    void initTestCase();
    // Runs before every test function, so a failed signal connection counts as a failure in each
    // of them.
    void init() { swtest::failOnConnectWarnings(); }
    void dialogs_data();
    void dialogs();
    void untouchedApplyChangesNothing_data();
    void untouchedApplyChangesNothing();
    void columnChecks();
    void lobUnit_data();
    void lobUnit();
    void indexDialog();
    void numbersRefused_data();
    void numbersRefused();
    void sequenceDialog();
    void distinctTypeDialog();
    void modelDialog();
    void widthsPerPage();
    void oneUndoStepPerDialog_data();
    void oneUndoStepPerDialog();

private:
    // The container each Shop's model joins; it outlives every Shop made by the test functions.
    MVCContainer workspace{nullptr};
};

void TestDB2Props::initTestCase()
{
    swtest::isolateSettings();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("DB2"));
}

void TestDB2Props::dialogs_data()
{
    // Each row gives a picker run against a fresh shop, the dialog class expected, its window
    // title and its tab labels in order.
    QTest::addColumn<Pick>("pick");
    QTest::addColumn<QString>("dialogClass");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("tabs");
    QTest::newRow("column") << Pick([](Shop &s) { return s.photo; }) << "DB2PropColumn" << "Column (PHOTO)"
                            << QStringList{"General", "Data Type", "Checks", "Values", "Additional Checks", "Preview", "Notes",
                                           "Rules", "Used By"};
    QTest::newRow("index") << Pick([](Shop &s) { return s.index; }) << "DB2PropIndex" << "Index (IX_DEPT)"
                           << QStringList{"Index", "Columns", "Options", "Used By"};
    QTest::newRow("sequence") << Pick([](Shop &s) { return s.sequence; }) << "DB2PropSequence" << "Sequence (S1)"
                              << QStringList{"General", "Preview", "Options", "Used By"};
    QTest::newRow("distinct type") << Pick([](Shop &s) { return s.money; }) << "DB2PropDistinctType" << "Distinct Type (MONEY)"
                                   << QStringList{"Distinct Type", "Definition", "Preview", "Notes", "Rules", "Used By"};
    // The model's title uses its name, "shop", set in build and kept through the save and reload.
    QTest::newRow("model") << Pick([](Shop &s) { return s.m.get(); }) << "DB2PropModel" << "Physical Model (shop)"
                           << QStringList{"General", "Grammar", "Notes", "Validation", "Rules", "Sequences", "Procedures",
                                          "Distinct types", "Display", "Background", "Preferences"};
}

void TestDB2Props::dialogs()
{
    QFETCH(Pick, pick);
    QFETCH(QString, dialogClass);
    QFETCH(QString, title);
    QFETCH(QStringList, tabs);
    Shop s(&workspace);
    // Properties widgets are built with no parent and owned by a unique_ptr, so each is deleted at
    // the end of its test.
    std::unique_ptr<QWidget> dialog(pick(s)->getPropertiesWidget(nullptr));
    QCOMPARE(className(dialog.get()), dialogClass);
    QCOMPARE(dialog->windowTitle(), title);
    QCOMPARE(tabTexts(tabsOf(dialog.get())), tabs);
    // The previews of sequences and distinct types show the drop too.
    if (auto *preview = tab<PMPropObjectPreview>(tabsOf(dialog.get()), QStringLiteral("Preview")))
        QCOMPARE(preview->getDropTab() != nullptr, dialogClass != QLatin1String("DB2PropColumn"));

    // The table dialog is the library's under the DB2 name, Keys at 3.
    std::unique_ptr<QWidget> table(s.dept->getPropertiesWidget(nullptr));
    QCOMPARE(className(table.get()), QStringLiteral("DB2PropTable"));
    QCOMPARE(tabsOf(table.get())->tabText(3), QStringLiteral("Keys"));
}

void TestDB2Props::untouchedApplyChangesNothing_data()
{
    QTest::addColumn<Pick>("pick");
    // Each row picks an object whose stored values include something the dialog's lists might not
    // offer, such as the unit "T" on ODD or the stale index column.
    QTest::newRow("table") << Pick([](Shop &s) { return s.dept; });
    QTest::newRow("identity column") << Pick([](Shop &s) { return s.seq; });
    QTest::newRow("LOB column") << Pick([](Shop &s) { return s.photo; });
    QTest::newRow("unknown LOB unit") << Pick([](Shop &s) { return s.odd; });
    QTest::newRow("index with stale column and odd order") << Pick([](Shop &s) { return s.index; });
    QTest::newRow("sequence") << Pick([](Shop &s) { return s.sequence; });
    QTest::newRow("distinct type") << Pick([](Shop &s) { return s.money; });
    QTest::newRow("unknown type and unit") << Pick([](Shop &s) { return s.picture; });
    QTest::newRow("model") << Pick([](Shop &s) { return s.m.get(); });
}

// Opening a dialog and applying it untouched changes nothing: a stored
// value that a pick list lacks is shown as an entry of its own and kept.
void TestDB2Props::untouchedApplyChangesNothing()
{
    QFETCH(Pick, pick);
    // The scripted prompts record every message the dialog would show; an apply that changes
    // nothing is also expected to ask nothing.
    swtest::ScriptedPrompts prompts;
    Shop s(&workspace);
    MVCModel *object = pick(s);
    // The whole model is compared as its saved file, since elementText writes no element for a
    // model.
    const bool wholeModel = object == s.m.get();
    const QByteArray before = wholeModel ? fileText(s.m.get()) : elementText(object).toUtf8();
    {
        std::unique_ptr<QWidget> dialog(object->getPropertiesWidget(nullptr));
        apply(dialog.get());
    }
    const QByteArray after = wholeModel ? fileText(s.m.get()) : elementText(object).toUtf8();
    SWTEST_COMPARE_TEXT(after, before);
    QVERIFY2(prompts.asked.isEmpty(), qPrintable(prompts.asked.join(QLatin1Char('\n'))));
}

// The 19 rows, their editors and first values, and what each row stores.
void TestDB2Props::columnChecks()
{
    // A primary key on SEQ is added so the Primary Key row has something to show.
    Shop s(&workspace);
    swtest::addKey(s.dept, PMTableBase::KeyPrimary, QStringLiteral("PK_SEQ"), {"SEQ"});
    std::unique_ptr<QWidget> dialog(s.seq->getPropertiesWidget(nullptr));
    QWidget *checks = tab(tabsOf(dialog.get()), QStringLiteral("Checks"));
    QCOMPARE(className(checks), QStringLiteral("DB2PropColumnChecks"));
    QTableWidget *grid = gridOf(checks);
    // The 19 labels in their order; the second header of the grid is Value.
    QCOMPARE(labelsOf(grid), (QStringList{"Primary Key", "Foreign Key", "Mandatory", "Default", "Minimum", "Maximum", "Format", "Unit",
                                          "Upper Case", "Lower Case", "Restrict Modify", "Hidden", "Unit For Length of LOB",
                                          "For Bit Data", "Identity", "Identity Start With", "Identity Increment By",
                                          "Generate Expression", "Apply Generated"}));
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));
    auto *primary = rowEditor<QCheckBox>(grid, QStringLiteral("Primary Key"));
    // Primary Key follows the table's keys: checked because of PK_SEQ and disabled, since keys are
    // not set from this page.
    QVERIFY(primary->isChecked() && !primary->isEnabled());
    QVERIFY(!rowEditor<QCheckBox>(grid, QStringLiteral("Foreign Key"))->isEnabled());
    auto *defaults = rowEditor<QComboBox>(grid, QStringLiteral("Default"));
    // The Default list starts with an empty entry, then the placeholder entry, then NULL; a value
    // typed by hand is kept as text.
    QCOMPARE(itemsOf(defaults), (QStringList{"", "<default value>", "NULL"}));
    auto *identity = rowEditor<QCheckBox>(grid, QStringLiteral("Identity"));
    QVERIFY(identity->isChecked());
    QCOMPARE(identity->toolTip(), QStringLiteral("have DB2 automatically generate unique values"));
    auto *start = rowEditor<QLineEdit>(grid, QStringLiteral("Identity Start With"));
    QCOMPARE(start->text(), QStringLiteral("100"));
    auto *applied = rowEditor<QComboBox>(grid, QStringLiteral("Apply Generated"));
    QCOMPARE(itemsOf(applied), (QStringList{"ALWAYS", "BY DEFAULT"}));
    // BY DEFAULT is chosen because the shop set GeneratedByDefault on SEQ.
    QCOMPARE(applied->currentText(), QStringLiteral("BY DEFAULT"));
    QCOMPARE(applied->toolTip(), QStringLiteral("default value"));

    // Typed by hand, trimmed; identity and expression independently; BY
    // DEFAULT only as written.
    defaults->setEditText(QStringLiteral("  7 "));
    start->setText(QStringLiteral(" 200 "));
    rowEditor<QLineEdit>(grid, QStringLiteral("Generate Expression"))->setText(QStringLiteral(" SEQ * 2 "));
    // The lowercase "by default" is not the list's entry, so after apply GeneratedByDefault is
    // false: only the exact text "BY DEFAULT" sets it.
    applied->setEditText(QStringLiteral("by default"));
    rowEditor<QCheckBox>(grid, QStringLiteral("Hidden"))->setChecked(true);
    // Nothing typed reaches the column before apply.
    QVERIFY(s.seq->getDefault().isEmpty());
    apply(dialog.get());
    QCOMPARE(s.seq->getDefault(), QStringLiteral("7"));
    QCOMPARE(s.seq->property("IdentityStartWith").toString(), QStringLiteral("200"));
    QCOMPARE(s.seq->property("Generated").toString(), QStringLiteral("SEQ * 2"));
    // Identity stays on while a generate expression is also stored; the two are kept
    // independently.
    QVERIFY(s.seq->property("Identity").toBool());
    QVERIFY(!s.seq->property("GeneratedByDefault").toBool());
    QVERIFY(s.seq->getHidden() && s.seq->getPrimaryKey());

    // The library's order stays: the rename comes after the checks it
    // rewrites, and after the Checks page.
    std::unique_ptr<QWidget> again(s.seq->getPropertiesWidget(nullptr));
    QTabWidget *tabs = tabsOf(again.get());
    tab<MVCPropName>(tabs, QStringLiteral("General"))->getNameEdit()->setText(QStringLiteral(" NO "));
    tab<PMPropColumnAdditionalChecks>(tabs, QStringLiteral("Additional Checks"))->getServer()->setCheckText(QStringLiteral("SEQ > 0"));
    // Typed this time in the list's own spelling, so GeneratedByDefault turns back on.
    rowEditor<QComboBox>(gridOf(tab(tabs, QStringLiteral("Checks"))), QStringLiteral("Apply Generated"))
        ->setEditText(QStringLiteral("BY DEFAULT"));
    apply(again.get());
    QCOMPARE(s.seq->getName(), QStringLiteral("NO"));
    QCOMPARE(s.seq->getServerCheck(), QStringLiteral("NO > 0"));
    QVERIFY(s.seq->property("GeneratedByDefault").toBool());
}

void TestDB2Props::lobUnit_data()
{
    QTest::addColumn<bool>("onType");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // A null string means the box is left untouched; an empty or blank string is typed.
    QTest::addColumn<QString>("typed"); // null: untouched
    QTest::addColumn<QString>("applied");
    // Every case runs twice: once on the column's Checks page and once on the distinct type's
    // Definition page.
    for (const bool onType : {false, true}) {
        const char *page = onType ? "distinct type: " : "column: ";
        // Each row name starts with the page, e.g. "column: K shown" or "distinct type: K shown".
        const auto row = [&](const char *name) -> QTestData & { return QTest::newRow(qPrintable(QLatin1String(page) + QLatin1String(name))); };
        // K, M and G are shown as their long entries; "M blanked" types a blank and stores
        // nothing; "unknown kept" shows X as itself and keeps it; "typed unit kept" stores "Tera"
        // as typed; "entry typed" trims " Giga Byte" to a list entry and stores G.
        row("K shown") << onType << "K" << "Kilo Byte" << QString() << "K";
        row("M blanked") << onType << "M" << "Mega Byte" << " " << "";
        row("G shown") << onType << "G" << "Giga Byte" << QString() << "G";
        row("none") << onType << "" << " " << QString() << "";
        row("unknown kept") << onType << "X" << "X" << QString() << "X";
        row("typed unit kept") << onType << "" << " " << "Tera" << "Tera";
        row("entry typed") << onType << "" << " " << " Giga Byte" << "G";
    }
}

// The unit of a large object's length, on the column's Checks page and on
// a distinct type's Definition page.
void TestDB2Props::lobUnit()
{
    QFETCH(bool, onType);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, applied);
    Shop s(&workspace);
    // The static_cast gives the two branches one pointer type, since a distinct type and a column
    // differ.
    MVCModel *object = onType ? static_cast<MVCModel *>(s.money) : s.photo;
    // The unit is set before the dialog opens, so the box shows the stored value.
    if (onType)
        s.money->setUnit(stored);
    else
        db2cases::set(s.photo, "LOBLengthUnit", stored);
    std::unique_ptr<QWidget> dialog(object->getPropertiesWidget(nullptr));
    QTableWidget *grid = gridOf(tab(tabsOf(dialog.get()), onType ? QStringLiteral("Definition") : QStringLiteral("Checks")));
    auto *box = rowEditor<QComboBox>(grid, onType ? QStringLiteral("Units of Length (LOB)") : QStringLiteral("Unit For Length of LOB"));
    QVERIFY(box && box->isEditable());
    // Only the first four entries are fixed: a blank, then Giga, Kilo and Mega Byte in that order;
    // other entries may follow them.
    QCOMPARE(itemsOf(box).mid(0, 4), (QStringList{" ", "Giga Byte", "Kilo Byte", "Mega Byte"}));
    QCOMPARE(box->currentText(), shown);
    if (!typed.isNull())
        box->setEditText(typed);
    apply(dialog.get());
    const QString now = onType ? s.money->getUnit() : s.photo->property("LOBLengthUnit").toString();
    QCOMPARE(now, applied);
    // An empty result must be a null string, not an empty one, so nothing empty is written back as
    // a value.
    if (applied.isEmpty())
        QVERIFY(now.isNull());
}

void TestDB2Props::indexDialog()
{
    Shop s(&workspace);
    std::unique_ptr<QWidget> dialog(s.index->getPropertiesWidget(nullptr));
    QTabWidget *tabs = tabsOf(dialog.get());
    QWidget *options = tab(tabs, QStringLiteral("Options"));
    QCOMPARE(className(options), QStringLiteral("DB2PropIndexOptions"));
    QTableWidget *grid = gridOf(options);
    QCOMPARE(labelsOf(grid), (QStringList{"Unique", "Cluster", "Nickname Only", "PCT Free", "Min PCT Used", "Allow Reverse Scan"}));
    QCOMPARE(rowEditor<QLineEdit>(grid, QStringLiteral("PCT Free"))->toolTip(),
             QStringLiteral("percentage of each index page to leave as free space when building the index"));
    // Cluster and PCT Free show the values build gave the index.
    QVERIFY(rowEditor<QCheckBox>(grid, QStringLiteral("Cluster"))->isChecked());
    QCOMPARE(rowEditor<QLineEdit>(grid, QStringLiteral("PCT Free"))->text(), QStringLiteral("10"));

    // The columns: the stale name and the odd order shown as they are.
    auto *columns = tab<MVCPropTable>(tabs, QStringLiteral("Columns"));
    QCOMPARE(className(columns), QStringLiteral("DB2PropIndexColumns"));
    QTableWidget *rows = columns->getTable();
    QCOMPARE(rows->horizontalHeaderItem(1)->text(), QStringLiteral("Column"));
    QCOMPARE(rows->horizontalHeaderItem(2)->text(), QStringLiteral("Order"));
    // Row 0 shows GONE though the table has no such column, in a box that does not take typing.
    auto *stale = qobject_cast<QComboBox *>(rows->cellWidget(0, 1));
    QVERIFY(stale && !stale->isEditable());
    QCOMPARE(stale->currentText(), QStringLiteral("GONE"));
    QCOMPARE(qobject_cast<QComboBox *>(rows->cellWidget(1, 2))->currentText(), QStringLiteral("asc"));
    // New: the table's first column and no order.
    columns->getNewButton()->click();
    QCOMPARE(rows->rowCount(), 3);
    QCOMPARE(qobject_cast<QComboBox *>(rows->cellWidget(2, 1))->currentText(), QStringLiteral("ID"));
    QCOMPARE(qobject_cast<QComboBox *>(rows->cellWidget(2, 2))->currentText(), QString());
    // Nothing but the new column reaches the index before apply.
    rowEditor<QCheckBox>(grid, QStringLiteral("Unique"))->setChecked(true);
    rowEditor<QLineEdit>(grid, QStringLiteral("Min PCT Used"))->setText(QStringLiteral(" 20 "));
    tab<MVCPropName>(tabs, QStringLiteral("Index"))->setName(QStringLiteral("IX_D"));
    QVERIFY(!s.index->getUnique());
    apply(dialog.get());
    QVERIFY(s.index->getUnique());
    QCOMPARE(s.index->getName(), QStringLiteral("IX_D"));
    // " 20 " is trimmed to "20".
    QCOMPARE(s.index->property("MinPCTUsed").toString(), QStringLiteral("20"));
    QStringList names, orders;
    for (MVCModel *c : s.index->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1)) {
        names << c->getName();
        orders << static_cast<PMIndexColumn *>(c)->getOrder();
        // Every index column, the new one included, is of the DB2 class.
        QCOMPARE(className(c), QStringLiteral("DB2IndexColumn"));
    }
    // The stale name and the lowercase order are written back as they were, next to the new ID
    // with no order.
    QCOMPARE(names, (QStringList{"GONE", "ID", "ID"}));
    QCOMPARE(orders, (QStringList{"", "asc", ""}));
    QVERIFY2(s.index->getSQLCreate(false).contains(QLatin1String("CREATE UNIQUE INDEX IX_D ON ADMIN.DEPT")), qPrintable(s.index->getSQLCreate(false)));
}

void TestDB2Props::numbersRefused_data()
{
    // Each row names the object, the tab and grid row to type into, the text typed, how to read
    // the stored value back, the value expected after apply and how many messages are expected.
    QTest::addColumn<Pick>("pick");
    QTest::addColumn<QString>("tabLabel");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Read>("read");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("messages");
    const Pick index([](Shop &s) { return s.index; });
    const Pick sequence([](Shop &s) { return s.sequence; });
    const Pick column([](Shop &s) { return s.seq; });
    const Pick type([](Shop &s) { return s.money; });
    // "ten" and "-1" are refused for PCT Free and 10 stays; negatives are accepted for Inc By and
    // for the identity increment.
    QTest::newRow("PCT Free letters") << index << "Options" << "PCT Free" << "ten" << readProperty("PCTFree") << "10" << 1;
    QTest::newRow("PCT Free negative") << index << "Options" << "PCT Free" << "-1" << readProperty("PCTFree") << "10" << 1;
    QTest::newRow("PCT Free trimmed") << index << "Options" << "PCT Free" << " 15 " << readProperty("PCTFree") << "15" << 0;
    QTest::newRow("PCT Free emptied") << index << "Options" << "PCT Free" << " " << readProperty("PCTFree") << "" << 0;
    QTest::newRow("Min PCT Used decimal") << index << "Options" << "Min PCT Used" << "2.5" << readProperty("MinPCTUsed") << "" << 1;
    QTest::newRow("Inc By negative") << sequence << "Options" << "Inc By" << "-5" << getter(&PMSequence::getIncrementBy) << "-5" << 0;
    QTest::newRow("Inc By letters") << sequence << "Options" << "Inc By" << "two" << getter(&PMSequence::getIncrementBy) << "2" << 1;
    QTest::newRow("Cache trimmed") << sequence << "Options" << "Cache Amount" << " 20 " << getter(&PMSequence::getCacheAmount) << "20" << 0;
    // A twenty-digit value is stored as typed; the check does not hold it to a fixed integer
    // width.
    QTest::newRow("Max Value big") << sequence << "Options" << "Max Value" << "99999999999999999999" << getter(&PMSequence::getMaxValue)
                                   << "99999999999999999999" << 0;
    // The sequence has no start value, so a refused "1x" leaves it empty.
    QTest::newRow("Start Value x") << sequence << "Options" << "Start Value" << "1x" << getter(&PMSequence::getStartValue) << "" << 1;
    QTest::newRow("identity start letters") << column << "Checks" << "Identity Start With" << "abc" << readProperty("IdentityStartWith") << "100" << 1;
    QTest::newRow("identity increment") << column << "Checks" << "Identity Increment By" << " -3 " << readProperty("IdentityIncrementBy") << "-3"
                                        << 0;
    // The template argument is given explicitly for the PMDomain getters.
    QTest::newRow("type length letters") << type << "Definition" << "Length" << "nine" << getter<PMDomain>(&PMDomain::getLength) << "9" << 1;
    QTest::newRow("type decimals trimmed") << type << "Definition" << "Decimals" << " 3 " << getter<PMDomain>(&PMDomain::getScale) << "3" << 0;
}

// A number typed with blanks is stored trimmed; a text that is no number
// is refused with a message, and the stored value stays.
void TestDB2Props::numbersRefused()
{
    QFETCH(Pick, pick);
    QFETCH(QString, tabLabel);
    QFETCH(QString, row);
    QFETCH(QString, typed);
    QFETCH(Read, read);
    QFETCH(QString, stored);
    QFETCH(int, messages);
    // Refusals are counted through the scripted prompts rather than shown to anyone.
    swtest::ScriptedPrompts prompts;
    Shop s(&workspace);
    MVCModel *object = pick(s);
    std::unique_ptr<QWidget> dialog(object->getPropertiesWidget(nullptr));
    auto *edit = rowEditor<QLineEdit>(gridOf(tab(tabsOf(dialog.get()), tabLabel)), row);
    QVERIFY(edit);
    edit->setText(typed);
    apply(dialog.get());
    QCOMPARE(read(object), stored);
    QCOMPARE(int(prompts.asked.size()), messages);
    // Each message starts with "message: WARNING: ", the dialog's title and ": The ", and quotes
    // the typed text trimmed, e.g. "\"ten\" is not a whole number".
    for (const QString &asked : prompts.asked) {
        QVERIFY2(asked.startsWith(QLatin1String("message: WARNING: ") + dialog->windowTitle() + QLatin1String(": The ")),
                 qPrintable(asked));
        QVERIFY2(asked.contains(QLatin1Char('"') + typed.trimmed() + QLatin1String("\" is not a whole number")), qPrintable(asked));
    }
}

void TestDB2Props::sequenceDialog()
{
    Shop s(&workspace);
    std::unique_ptr<QWidget> dialog(s.sequence->getPropertiesWidget(nullptr));
    QTabWidget *tabs = tabsOf(dialog.get());
    QWidget *options = tab(tabs, QStringLiteral("Options"));
    QCOMPARE(className(options), QStringLiteral("DB2PropSequenceOptions"));
    QTableWidget *grid = gridOf(options);
    QCOMPARE(labelsOf(grid), (QStringList{"Inc By", "Min Value", "Max Value", "Start Value", "Cache Amount", "Cycle", "Order"}));
    QCOMPARE(rowEditor<QLineEdit>(grid, QStringLiteral("Inc By"))->toolTip(),
             QStringLiteral("inc by this amount; default is 1 but it can be another\nvalue and it can be a negative number"));
    // Cycle shows the value set in build and Order is off.
    QVERIFY(rowEditor<QCheckBox>(grid, QStringLiteral("Cycle"))->isChecked());
    QVERIFY(!rowEditor<QCheckBox>(grid, QStringLiteral("Order"))->isChecked());
    QVERIFY(tab<PMPropObjectPreview>(tabs, QStringLiteral("Preview"))->getDropTab());
    // Renamed and its cache changed in one apply: both stored.
    qobject_cast<MVCPropName *>(tab(tabs, QStringLiteral("General")))->setName(QStringLiteral("S2"));
    rowEditor<QLineEdit>(grid, QStringLiteral("Cache Amount"))->setText(QStringLiteral("50"));
    rowEditor<QCheckBox>(grid, QStringLiteral("Order"))->setChecked(true);
    apply(dialog.get());
    QCOMPARE(s.sequence->getName(), QStringLiteral("S2"));
    QCOMPARE(s.sequence->getCacheAmount(), QStringLiteral("50"));
    QVERIFY(s.sequence->getCycle() && s.sequence->getOrder());
    QVERIFY2(s.sequence->getSQLCreate(false).contains(QLatin1String("CACHE 50")), qPrintable(s.sequence->getSQLCreate(false)));
}

void TestDB2Props::distinctTypeDialog()
{
    Shop s(&workspace);
    // A new domain from the model, so the checks below see a distinct type's defaults.
    PMDomain *fresh = s.m->getNewDomain();
    fresh->setName(QStringLiteral("FRESH"));
    std::unique_ptr<QWidget> dialog(fresh->getPropertiesWidget(nullptr));
    QTabWidget *tabs = tabsOf(dialog.get());
    QWidget *definition = tab(tabs, QStringLiteral("Definition"));
    QCOMPARE(className(definition), QStringLiteral("DB2PropDistinctTypeDef"));
    QTableWidget *grid = gridOf(definition);
    QCOMPARE(labelsOf(grid), (QStringList{"Type", "Length", "Decimals", "Units of Length (LOB)", "For Bit Data", "With Comparisons"}));
    // A new type compares, and is not bit data.
    QVERIFY(rowEditor<QCheckBox>(grid, QStringLiteral("With Comparisons"))->isChecked());
    QVERIFY(!rowEditor<QCheckBox>(grid, QStringLiteral("For Bit Data"))->isChecked());
    auto *types = rowEditor<QComboBox>(grid, QStringLiteral("Type"));
    QVERIFY(types->isEditable());
    const QStringList items = itemsOf(types);
    // One leading empty entry, then one entry for each of the model's data types, sorted; e.g.
    // BIGINT comes before BLOB.
    QCOMPARE(items.size(), 1 + int(s.m->getDataTypes().size()));
    QCOMPARE(items.front(), QString());
    QStringList sorted = items.mid(1);
    sorted.sort();
    QCOMPARE(items.mid(1), sorted);
    QVERIFY(items.indexOf(QStringLiteral("BIGINT")) < items.indexOf(QStringLiteral("BLOB")));
    QCOMPARE(types->toolTip(), QStringLiteral("data type\n\nHINT: commonly used types are; NUMERIC and VARCHAR"));
    // Renamed and defined in one apply; the notes trimmed.
    qobject_cast<MVCPropName *>(tab(tabs, QStringLiteral("Distinct Type")))->setName(QStringLiteral("AMOUNT"));
    // " DECIMAL " is stored trimmed, and the SQL then reads AS DECIMAL(12).
    types->setEditText(QStringLiteral(" DECIMAL "));
    rowEditor<QLineEdit>(grid, QStringLiteral("Length"))->setText(QStringLiteral("12"));
    rowEditor<QCheckBox>(grid, QStringLiteral("With Comparisons"))->setChecked(false);
    // The notes are trimmed at both ends, the trailing newline included.
    tab<PLWTextEdit>(tabs, QStringLiteral("Notes"))->setBuffer(0, QStringLiteral("  money amounts \n"));
    apply(dialog.get());
    QCOMPARE(fresh->getName(), QStringLiteral("AMOUNT"));
    QCOMPARE(fresh->getDataType(), QStringLiteral("DECIMAL"));
    QCOMPARE(fresh->getLength(), QStringLiteral("12"));
    QVERIFY(!fresh->property("WithComparisons").toBool());
    QCOMPARE(fresh->getDescription(), QStringLiteral("money amounts"));
    QVERIFY2(fresh->getSQLCreate(false).startsWith(QLatin1String("CREATE DISTINCT TYPE AMOUNT AS DECIMAL(12)")),
             qPrintable(fresh->getSQLCreate(false)));
}

void TestDB2Props::modelDialog()
{
    swtest::ScriptedPrompts prompts;
    Shop s(&workspace);
    std::unique_ptr<QWidget> dialog(s.m->getPropertiesWidget(nullptr));
    QTabWidget *tabs = tabsOf(dialog.get());
    // The model dialog has no Domains tab; its distinct types have their own tab.
    QVERIFY(!tab(tabs, QStringLiteral("Domains")));
    auto *grid = tab<MVCPropTable>(tabs, QStringLiteral("Distinct types"));
    QCOMPARE(className(grid), QStringLiteral("DB2PropDistinctTypes"));
    QTableWidget *rows = grid->getTable();
    QStringList headers;
    // Column 0 is skipped, so the headers start at Name.
    for (int c = 1; c < rows->columnCount(); ++c)
        headers << rows->horizontalHeaderItem(c)->text();
    QCOMPARE(headers, (QStringList{"Name", "Type", "Length", "Decimals", "With Comparisons"}));
    // Up and Down are hidden, so the rows cannot be reordered.
    QVERIFY(grid->getUpButton()->isHidden() && grid->getDownButton()->isHidden());
    // MONEY then PICTURE; "*" in the last column means comparisons are on.
    QCOMPARE(grid->getRowCount(), 2);
    QCOMPARE(grid->getCellText(0, 1), QStringLiteral("MONEY"));
    QCOMPARE(grid->getCellText(0, 2), QStringLiteral("DECIMAL"));
    QCOMPARE(grid->getCellText(0, 3), QStringLiteral("9"));
    QCOMPARE(grid->getCellText(0, 4), QStringLiteral("2"));
    QCOMPARE(grid->getCellText(0, 5), QStringLiteral("*"));
    // Any text in the last column turns comparisons on, none turns them off;
    // bit data and the unit are not the grid's.
    rows->setItem(0, 5, new QTableWidgetItem(QString()));
    rows->setItem(1, 5, new QTableWidgetItem(QStringLiteral("yes")));
    rows->setItem(1, 1, new QTableWidgetItem(QStringLiteral(" IMAGE ")));
    // New makes a distinct type at once and opens its dialog.
    QStringList opened;
    // The new type's dialog is recorded as title and page class, then rejected.
    prompts.answerDialog = [&opened](QDialog *d) {
        opened << d->windowTitle() + QLatin1Char('/') + className(qobject_cast<PLWPropDialog *>(d)->getPage());
        d->reject();
        return int(QDialog::Rejected);
    };
    // The type is made even though its dialog is rejected: three grid rows and three distinct
    // types in the model.
    grid->getNewButton()->click();
    QCOMPARE(opened.size(), 1);
    QVERIFY2(opened.front().endsWith(QLatin1String("/DB2PropDistinctType")), qPrintable(opened.front()));
    QCOMPARE(grid->getRowCount(), 3);
    QCOMPARE(int(s.m->getModels(QString(), QString(), QStringLiteral("DB2DistinctType"), -1).size()), 3);
    // The notes first, the name last: both stored.
    tab<PLWTextEdit>(tabs, QStringLiteral("Notes"))->setBuffer(0, QStringLiteral(" the shop "));
    // The General tab must hold a line edit for the model's name.
    auto *general = tabs->widget(0)->findChild<QLineEdit *>();
    QVERIFY(general);
    apply(dialog.get());
    QVERIFY(!s.money->property("WithComparisons").toBool());
    QCOMPARE(s.picture->getName(), QStringLiteral("IMAGE"));
    // Bit data and the unit "Q" survive the grid's apply, because the grid holds neither.
    QVERIFY(s.picture->property("WithComparisons").toBool() && s.picture->property("ForBitData").toBool());
    QCOMPARE(s.picture->getUnit(), QStringLiteral("Q"));
    QCOMPARE(s.m->getDescription(), QStringLiteral("the shop"));
}

// Each option grid keeps its widths under its own class name.
void TestDB2Props::widthsPerPage()
{
    Shop s(&workspace);
    // Each page gets its own width, so a key shared by two pages shows as a wrong number.
    const struct {
        Pick pick;
        const char *tab;
        const char *page;
        int width;
    } pages[] = {{[](Shop &x) { return x.photo; }, "Checks", "DB2PropColumnChecks", 101},
                 {[](Shop &x) { return x.index; }, "Options", "DB2PropIndexOptions", 102},
                 {[](Shop &x) { return x.sequence; }, "Options", "DB2PropSequenceOptions", 103},
                 {[](Shop &x) { return x.money; }, "Definition", "DB2PropDistinctTypeDef", 104}};
    for (const auto &p : pages) {
        std::unique_ptr<QWidget> dialog(p.pick(s)->getPropertiesWidget(nullptr));
        QWidget *page = tab(tabsOf(dialog.get()), QLatin1String(p.tab));
        QCOMPARE(className(page), QLatin1String(p.page));
        // The widths are set on a live grid; the dialog is deleted at the end of each turn of the
        // loop, before the settings are read.
        gridOf(page)->setColumnWidth(0, p.width);
        gridOf(page)->setColumnWidth(1, p.width + 10);
    }
    PLWSettings settings;
    for (const auto &p : pages) {
        // Each grid's width is read from "/Plinthwork/" followed by its page class and
        // "/ColN/Width"; -1 is the result when the key is missing.
        const QString key = QStringLiteral("/Plinthwork/") + QLatin1String(p.page);
        QCOMPARE(settings.readNumEntry(key + QStringLiteral("/Col0/Width"), -1), p.width);
        QCOMPARE(settings.readNumEntry(key + QStringLiteral("/Col1/Width"), -1), p.width + 10);
        // A new dialog on the same object must restore the saved width of column 0.
        std::unique_ptr<QWidget> again(p.pick(s)->getPropertiesWidget(nullptr));
        QCOMPARE(gridOf(tab(tabsOf(again.get()), QLatin1String(p.tab)))->columnWidth(0), p.width);
    }
}

void TestDB2Props::oneUndoStepPerDialog_data()
{
    QTest::addColumn<Pick>("pick");
    QTest::addColumn<QString>("tabLabel");
    QTest::addColumn<QString>("row");
    // An empty row means the first check box found anywhere on the page is toggled.
    QTest::newRow("table") << Pick([](Shop &s) { return s.dept; }) << "Options" << "";
    QTest::newRow("column") << Pick([](Shop &s) { return s.photo; }) << "Checks" << "For Bit Data";
    QTest::newRow("index") << Pick([](Shop &s) { return s.index; }) << "Options" << "Allow Reverse Scan";
    QTest::newRow("sequence") << Pick([](Shop &s) { return s.sequence; }) << "Options" << "Order";
    QTest::newRow("distinct type") << Pick([](Shop &s) { return s.money; }) << "Definition" << "For Bit Data";
    QTest::newRow("model") << Pick([](Shop &s) { return s.m.get(); }) << "Display" << "";
}

// A dialog accepted with a change is one undo step: undo gives the file
// back as it was, redo as the dialog left it. Cancel leaves no step.
void TestDB2Props::oneUndoStepPerDialog()
{
    QFETCH(Pick, pick);
    QFETCH(QString, tabLabel);
    QFETCH(QString, row);
    swtest::ScriptedPrompts prompts;
    Shop s(&workspace);
    // The editor is opened first because the model's dialog is opened through the editor's
    // slotProperties.
    s.m->slotOpenEditor();
    auto *editor = qobject_cast<PMModelEditor *>(s.m->getEditor());
    QVERIFY(editor);
    MVCModel *object = pick(s);
    QtUndoStack *undo = s.m->getUndoStack();
    // The undo count and file text are taken before any dialog, as the base for both the cancel
    // and the OK cases.
    const int steps = undo->count();
    const QByteArray before = fileText(s.m.get());
    // Either way the dialog is handed to prompts.answerDialog, which decides how it ends.
    const auto open = [&] {
        if (object == s.m.get())
            editor->slotProperties();
        else
            object->slotProperties(nullptr);
    };
    // The change the user makes: one option toggled.
    const auto edit = [&](QDialog *d) {
        auto *frame = qobject_cast<PLWPropDialog *>(d);
        QWidget *page = frame ? tab(tabsOf(frame->getPage()), tabLabel) : nullptr;
        QCheckBox *box = !page ? nullptr : row.isEmpty() ? page->findChild<QCheckBox *>() : rowEditor<QCheckBox>(gridOf(page), row);
        if (box)
            box->setChecked(!box->isChecked());
        return frame && box ? frame : nullptr;
    };
    // Cancelled after the change: nothing changed, no step.
    bool edited = false;
    // The change is made and the dialog rejected: no undo step may be added and the file must stay
    // as it was.
    prompts.answerDialog = [&](QDialog *d) {
        edited = edit(d) != nullptr;
        d->reject();
        return d->result();
    };
    open();
    // Fails if the row found no check box, since otherwise the cancel case would prove nothing.
    QVERIFY2(edited, "no option to change");
    QCOMPARE(undo->count(), steps);
    SWTEST_COMPARE_TEXT(fileText(s.m.get()), before);
    // Makes the same change and accepts with slotOk; exactly one step must be added.
    prompts.answerDialog = [&](QDialog *d) {
        PLWPropDialog *frame = edit(d);
        if (!frame)
            return int(QDialog::Rejected);
        frame->slotOk();
        return frame->result();
    };
    open();
    QCOMPARE(undo->count(), steps + 1);
    const QByteArray after = fileText(s.m.get());
    QVERIFY(after != before);
    // Undo gives back the file text taken before, redo the text taken after.
    undo->undo();
    SWTEST_COMPARE_TEXT(fileText(s.m.get()), before);
    undo->redo();
    SWTEST_COMPARE_TEXT(fileText(s.m.get()), after);
    // The editor opened at the start is closed.
    s.m->slotCloseEditor();
}

QTEST_MAIN(TestDB2Props)
#include "tst_db2props.moc"
