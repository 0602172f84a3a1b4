// The property dialogs of the physical model through the test plug-in: the
// tabs of every dialog, the order in which pages are written back, a table
// designed through its dialog (columns, types, a key with its columns, an
// index), the domain and data-type choice, Cancel and Apply, the grids of
// keys, indexes and domains, the model's pages, the stored SQL of the
// Preview page, the create-script options and the widths of the grids.
#include "DocTestKit.h"
#include "MVCContainer.h"
#include "MVCPropModelViewList.h"
#include "MVCPropTable.h"
#include "PLWProperties.h"
#include "PLWProperty.h"
#include "PLWPropDialog.h"
#include "PLWSettings.h"
#include "PLWTextEdit.h"
#include "PLWValueList.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMPropColumn.h"
#include "PMPropDomain.h"
#include "PMPropKey.h"
#include "PMPropModel.h"
#include "PMPropObjectPreview.h"
#include "PMPropTable.h"
#include "PMRefExpression.h"
#include "PMTableNormal.h"
#include "PMTestKit.h"
#include "PMValidationRules.h"
#include "TextEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include <memory>

using pmtest::testFactory;

namespace {

// Gathers the tab labels from index 0 upward, so comparing the result checks both the labels and
// their order; a tab widget with no tabs gives an empty list.
QStringList tabTexts(QTabWidget *tabs)
{
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}

// Returns the widget of the first tab whose label matches exactly, cast with qobject_cast; the
// result is null both when no label matches and when that tab's widget is not a T, and the tests
// dereference it directly.
template <class T> T *page(QTabWidget *tabs, const QString &label)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == label)
            return qobject_cast<T *>(tabs->widget(i));
    return nullptr;
}

// findChild searches all descendants, not only direct children, by object name; null when no
// widget of that type carries the name.
template <class T> T *child(QWidget *parent, const QString &name)
{
    return parent->findChild<T *>(name);
}

// Picks the entry as a user would (the combo's activation signal).
void choose(QComboBox *box, int index)
{
    // setCurrentIndex on its own emits only the index-change signals; Qt sends the two activation
    // signals only for user interaction, so they are emitted here by hand for slots connected to
    // them, textActivated first and then activated with the same index.
    box->setCurrentIndex(index);
    emit box->textActivated(box->currentText());
    emit box->activated(index);
}

// Replaces the item in the cell with a new one, which the table takes over, deleting any item that
// was there; cell widgets such as the type combos are not touched, so this suits text cells only.
void setCell(MVCPropTable *grid, int row, int column, const QString &text)
{
    grid->getTable()->setItem(row, column, new QTableWidgetItem(text));
}

// Null when the cell has no widget or its widget is not a QComboBox.
QComboBox *cellBox(MVCPropTable *grid, int row, int column)
{
    return qobject_cast<QComboBox *>(grid->getTable()->cellWidget(row, column));
}

// QVERIFY2 returns from this helper only: on a failed check the calling test records the failure
// and goes on running. Unlike choose, this sets the index without any activation signal.
void chooseCell(MVCPropTable *grid, int row, int column, const QString &text)
{
    QComboBox *box = cellBox(grid, row, column);
    QVERIFY2(box, "no combo box in the cell");
    // findText matches the whole text, case-sensitively; an empty string picks the combo's blank
    // entry, which is how the tests choose "no domain" or "no type".
    const int at = box->findText(text);
    QVERIFY2(at >= 0, qPrintable(QStringLiteral("no entry ") + text));
    box->setCurrentIndex(at);
}

// The table makes and names the column through getNewColumn; name and type are set afterwards,
// with INTEGER when no type is given.
PMColumn *addColumn(PMTableBase *table, const QString &name, const QString &type = QStringLiteral("INTEGER"))
{
    PMColumn *column = table->getNewColumn();
    column->setName(name);
    column->setDataType(type);
    return column;
}

// The tests compare these lists whole, so a column's position counts as much as its name.
QStringList columnNames(PMTableBase *table) { return table->getColumnNames(0); }

// The page a property dialog frames.
template <class T> T *framed(QDialog *dialog)
{
    auto *frame = qobject_cast<PLWPropDialog *>(dialog);
    return frame ? qobject_cast<T *>(frame->getPage()) : nullptr;
}

// Acts like pressing OK: slotOk runs on the frame and its result() is returned, so an answerer can
// hand it back as the dialog's outcome; anything that is not a PLWPropDialog counts as rejected.
int accept(QDialog *dialog)
{
    auto *frame = qobject_cast<PLWPropDialog *>(dialog);
    if (!frame)
        return QDialog::Rejected;
    frame->slotOk();
    return frame->result();
}

// A plug-in's own Checks page, to see which name its widths are kept under.
class PluginColumnChecks : public PMPropColumnChecks
{
    Q_OBJECT
public:
    using PMPropColumnChecks::PMPropColumnChecks;
};

} // namespace

// Each private slot is one QTest test run in declaration order; a slot ending in _data supplies
// the rows for the test of the same name. Every test builds its own model through newModel and
// holds it in a unique_ptr, so tests share no objects.
class TestPMPropDialogs : public pmtest::ModelTest
{
    Q_OBJECT

private slots:
    void tabs_data();
    void tabs();
    void applyOrder();
    void tableSession();
    void domainOrDataType();
    void argumentEditors_data();
    void argumentEditors();
    void cancelAndApply();
    void keysAndIndexesGrids();
    void keyColumnPairs();
    void keyDialogSeesTheTableDialog();
    void domainDialogAndGrid();
    void modelPages();
    void validationPresets();
    void previewKeepsManualSql();
    void createScriptOptions();
    void gridWidths();
    void screenshots();
};

void TestPMPropDialogs::tabs_data()
{
    // Window titles have the form kind plus the name in parentheses, and the model's kind is
    // "Physical Model"; the tab lists are given in display order because the whole list is
    // compared.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("tabs");
    QTest::newRow("table") << "table" << "Table (orders)"
                           << QStringList{"General", "Columns", "Indexes", "Keys", "Additional Checks", "Preview", "Options",
                                          "Notes", "Rules", "Fill", "Line", "Font", "Used By"};
    QTest::newRow("column") << "column" << "Column (id)"
                            << QStringList{"General", "Data Type", "Checks", "Values", "Additional Checks", "Preview", "Notes",
                                           "Rules", "Used By"};
    QTest::newRow("domain") << "domain" << "Domain (money)"
                            << QStringList{"General", "Data Type", "Checks", "Values", "Additional Checks", "Preview", "Options",
                                           "Notes", "Rules", "Used By"};
    QTest::newRow("index") << "index" << "Index (byId)"
                           << QStringList{"General", "Columns", "Options", "Preview", "Notes", "Rules", "Used By"};
    QTest::newRow("key") << "key" << "Key (pk)"
                         << QStringList{"General", "Columns", "Options", "Preview", "Notes", "Rules", "Text", "Used By"};
    QTest::newRow("model") << "model" << "Physical Model (shop)"
                           << QStringList{"General", "Grammar", "Notes", "Validation", "Rules", "Domains", "Display", "Background",
                                          "Preferences"};
}

void TestPMPropDialogs::tabs()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QStringList, tabs);
    // Only the model and the dialog are held by unique_ptr; the table, column, domain, index and
    // key made from it are not deleted here.
    std::unique_ptr<PMModel> model(newModel());
    model->setName(QStringLiteral("shop"));
    PMTableNormal *table = model->getNewTable(QPoint(10, 10));
    table->setName(QStringLiteral("orders"));
    PMColumn *column = addColumn(table, QStringLiteral("id"));
    PMDomain *domain = model->getNewDomain();
    domain->setName(QStringLiteral("money"));
    PMIndex *index = table->getNewIndex();
    index->setName(QStringLiteral("byId"));
    PMKey *key = table->getNewKey(QStringLiteral("pk"), PMTableBase::KeyPrimary, nullptr);
    MVCModel *objects[] = {table, column, domain, index, key, model.get()};
    // objects and kinds are parallel arrays: the row's kind is looked up in kinds, and its
    // position picks the object in objects, so both must list the six kinds in the same order.
    const QStringList kinds{"table", "column", "domain", "index", "key", "model"};
    // Every kind of object opens its dialog through the same getPropertiesWidget call; with a null
    // parent the dialog is a top-level widget, deleted at the end of the row.
    std::unique_ptr<QWidget> dialog(objects[kinds.indexOf(kind)]->getPropertiesWidget(nullptr));
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), title);
    // The first tab widget findChild finds is taken as the dialog's pages.
    auto *tabWidget = dialog->findChild<QTabWidget *>();
    QVERIFY(tabWidget);
    QCOMPARE(tabTexts(tabWidget), tabs);
}

// Pages that depend on each other are written in the dialog's order: the
// column's checks before its rename (which rewrites them), the key's
// columns after its type, the table's keys and columns before its name.
void TestPMPropDialogs::applyOrder()
{
    std::unique_ptr<PMModel> model(newModel());
    PMTableNormal *table = model->getNewTable(QPoint(10, 10));
    table->setName(QStringLiteral("t"));
    PMColumn *a = addColumn(table, QStringLiteral("a"));
    addColumn(table, QStringLiteral("b"));

    {
        std::unique_ptr<PMPropColumn> dialog(static_cast<PMPropColumn *>(a->getPropertiesWidget(nullptr)));
        auto *general = page<PMPropColumnGeneral>(dialog->getTabs(), QStringLiteral("General"));
        auto *checks = page<PMPropColumnAdditionalChecks>(dialog->getTabs(), QStringLiteral("Additional Checks"));
        // The name is typed with blanks around it and stored trimmed as "amount".
        general->getNameEdit()->setText(QStringLiteral("  amount "));
        // The check is typed with the old name. After Apply every "a" standing alone becomes
        // "amount" while the "a" inside "and" stays, so "a > 0 and a < 10" reads "amount > 0 and
        // amount < 10".
        checks->getServer()->setCheckText(QStringLiteral("a > 0 and a < 10"));
        dialog->slotApply();
        QCOMPARE(a->getName(), QStringLiteral("amount"));
        QCOMPARE(a->getServerCheck(), QStringLiteral("amount > 0 and amount < 10"));
        // The page shows the check as the rename left it.
        QCOMPARE(checks->getServer()->getCheckText(), QStringLiteral("amount > 0 and amount < 10"));
    }
    {
        // getNewKey with no arguments gives a key with no name and no type; here the General page
        // sets both, and type entry 1 makes it primary.
        PMKey *key = table->getNewKey();
        std::unique_ptr<QWidget> dialog(key->getPropertiesWidget(nullptr));
        auto *tabs = dialog->findChild<QTabWidget *>();
        auto *general = page<PMPropKeyGeneral>(tabs, QStringLiteral("General"));
        auto *pairs = page<PMPropRefColumns>(tabs, QStringLiteral("Columns"));
        general->getNameEdit()->setText(QStringLiteral("pk_t"));
        choose(general->getTypeBox(), 1);
        // slotNew adds one pair row; its column 1 is the combo of the table's columns, where "b"
        // is picked.
        pairs->slotNew();
        chooseCell(pairs, 0, 1, QStringLiteral("b"));
        // A key's dialog has no class of its own in these tests, so Apply is called through
        // PLWPropWidget.
        static_cast<PLWPropWidget *>(dialog.get())->slotApply();
        QVERIFY(key->getPrimary());
        // The pair was written after the type: its column carries the flag.
        QVERIFY(table->getColumn(QStringLiteral("b"))->getPrimaryKey());
        QCOMPARE(key->getColumnNames(), QStringList{QStringLiteral("b")});
    }
    {
        // The table still has the column "amount" and the key "pk_t" from the blocks above, which
        // are what the grid rows hold.
        std::unique_ptr<PMPropTableNormal> dialog(static_cast<PMPropTableNormal *>(table->getPropertiesWidget(nullptr)));
        auto *general = page<MVCPropName>(dialog->getTabs(), QStringLiteral("General"));
        auto *notes = page<PLWTextEdit>(dialog->getTabs(), QStringLiteral("Notes"));
        general->setName(QStringLiteral("orders"));
        // Columns grid row 1, column 1 is the name of the column "b", renamed to "total".
        setCell(dialog->getColumns(), 1, 1, QStringLiteral("total"));
        // Keys grid row 0 is the key made above; its name is trimmed to "pk_orders".
        setCell(dialog->getKeys(), 0, 1, QStringLiteral(" pk_orders "));
        // Buffer 0 of the Notes page becomes the description and buffer 1 the annotation; the
        // leading newline and the blanks at both ends are dropped while the inner newline stays,
        // and a buffer of blanks only is stored as an empty string.
        notes->setBuffer(0, QStringLiteral("\n  Orders of a shop.\nOne per sale.  \n"));
        notes->setBuffer(1, QStringLiteral("   "));
        dialog->slotApply();
        QCOMPARE(table->getName(), QStringLiteral("orders"));
        QCOMPARE(columnNames(table), (QStringList{QStringLiteral("amount"), QStringLiteral("total")}));
        QCOMPARE(table->getKeys().value(0)->getName(), QStringLiteral("pk_orders"));
        QCOMPARE(table->getDescription(), QStringLiteral("Orders of a shop.\nOne per sale."));
        QCOMPARE(table->getAnnotation(), QString());
        QVERIFY(model->getModified());
    }
}

// A user designs a table through its dialog: columns added, typed, moved
// and deleted, a primary key with its column made through the Keys grid
// (and its index with it), a second index through the Indexes grid.
void TestPMPropDialogs::tableSession()
{
    std::unique_ptr<PMModel> model(newModel());
    // Cleared before the table is built, so the check at the end can show that this session set
    // the flag.
    model->setModified(false);
    PMTableNormal *table = model->getNewTable(QPoint(10, 10));
    std::unique_ptr<PMPropTableNormal> dialog(static_cast<PMPropTableNormal *>(table->getPropertiesWidget(nullptr)));
    PMPropColumns *columns = dialog->getColumns();
    QVERIFY(columns->getNewButton()->isEnabled());
    // Each click on New adds one row, four rows in all.
    for (int i = 0; i < 4; ++i)
        columns->getNewButton()->click();
    QCOMPARE(columns->getRowCount(), 4);
    const QStringList names{"id", "name", "scratch", "price"};
    for (int row = 0; row < 4; ++row)
        setCell(columns, row, 1, names.at(row));
    // In the Columns grid, column 4 is the type combo, column 5 the first argument (the 40 of
    // VARCHAR, the 10 of DECIMAL) and column 8 the second (the scale 2 of DECIMAL(10,2)); the
    // blanks around " 40 " are dropped.
    chooseCell(columns, 0, 4, QStringLiteral("INTEGER"));
    chooseCell(columns, 1, 4, QStringLiteral("VARCHAR"));
    setCell(columns, 1, 5, QStringLiteral(" 40 "));
    chooseCell(columns, 3, 4, QStringLiteral("DECIMAL"));
    setCell(columns, 3, 5, QStringLiteral("10"));
    setCell(columns, 3, 8, QStringLiteral("2"));
    // Column 11 is a check box whose checked state makes "id" mandatory, as the check after Apply
    // shows.
    columns->getTable()->item(0, 11)->setCheckState(Qt::Checked);
    // "scratch" goes, "price" moves up before "name".
    columns->getTable()->setCurrentCell(2, 1);
    columns->getDeleteButton()->click();
    // The current cell is set again so that Up acts on "price", now in row 2, wherever the
    // deletion left the current cell; after the move the order is id, price, name.
    columns->getTable()->setCurrentCell(2, 1);
    columns->getUpButton()->click();
    // Apply writes the grid's names, types, arguments, flags and order to the table.
    dialog->slotApply();
    QCOMPARE(columnNames(table), (QStringList{"id", "price", "name"}));
    PMColumn *id = table->getColumn(QStringLiteral("id"));
    QCOMPARE(id->getDataTypeWithArgs(), QStringLiteral("INTEGER"));
    QVERIFY(id->getMandatory());
    QCOMPARE(table->getColumn(QStringLiteral("name"))->getDataTypeWithArgs(), QStringLiteral("VARCHAR(40)"));
    QCOMPARE(table->getColumn(QStringLiteral("price"))->getDataTypeWithArgs(), QStringLiteral("DECIMAL(10,2)"));

    // The key: its own dialog opens on New and is accepted with a column.
    swtest::ScriptedPrompts prompts;
    // Names the key, makes it primary with type entry 1 and adds one pair on "id", then presses OK
    // through accept.
    prompts.answerDialog = [](QDialog *d) {
        auto *keyDialog = framed<PLWPropWidget>(d);
        auto *tabs = keyDialog->findChild<QTabWidget *>();
        auto *general = page<PMPropKeyGeneral>(tabs, QStringLiteral("General"));
        general->getNameEdit()->setText(QStringLiteral("pk_item"));
        choose(general->getTypeBox(), 1);
        auto *pairs = page<PMPropRefColumns>(tabs, QStringLiteral("Columns"));
        pairs->getNewButton()->click();
        chooseCell(pairs, 0, 1, QStringLiteral("id"));
        return accept(d);
    };
    // A new model is expected to have create option 32 set; the index checks below depend on it,
    // and keysAndIndexesGrids switches it off to show the difference.
    QVERIFY(model->getCreateOption() & 32u);
    PMPropKeys *keys = dialog->getKeys();
    // New opens the key dialog, answered by the lambda above; once it is accepted the key is
    // already in the table, before any Apply of the table dialog.
    keys->getNewButton()->click();
    QCOMPARE(keys->getRowCount(), 1);
    PMKey *key = table->getKeys().value(0);
    QVERIFY(key);
    QCOMPARE(key->getName(), QStringLiteral("pk_item"));
    QVERIFY(key->getPrimary());
    QVERIFY(id->getPrimaryKey());
    // The key got its unique index at once, shown in the Indexes grid.
    PMIndex *keyIndex = table->getIndex(QStringLiteral("pk_item"));
    QVERIFY(keyIndex);
    QVERIFY(keyIndex->getUnique());
    QCOMPARE(keyIndex->getColumnNames(), QStringList{QStringLiteral("id")});
    QCOMPARE(key->getIndex(), keyIndex);
    QCOMPARE(dialog->getIndexes()->getRowCount(), 1);

    // An index on the name, through the Indexes grid and the index dialog.
    prompts.answerDialog = [](QDialog *d) {
        auto *indexDialog = framed<PMPropIndex>(d);
        auto *general = page<MVCPropName>(indexDialog->getTabs(), QStringLiteral("General"));
        general->setName(QStringLiteral("byName"));
        auto *cols = page<PMPropIndexColumns>(indexDialog->getTabs(), QStringLiteral("Columns"));
        cols->getNewButton()->click();
        chooseCell(cols, 0, 1, QStringLiteral("name"));
        chooseCell(cols, 0, 2, QStringLiteral("DESC"));
        return accept(d);
    };
    dialog->getIndexes()->getNewButton()->click();
    QCOMPARE(dialog->getIndexes()->getRowCount(), 2);
    PMIndex *byName = table->getIndex(QStringLiteral("byName"));
    QVERIFY(byName);
    QCOMPARE(byName->getColumnNames(), QStringList{QStringLiteral("name")});
    // getModels filtered to PMIndexColumn gives the index's column objects; front() is the only
    // one here, whose order was set to DESC in the dialog.
    QCOMPARE(static_cast<PMIndexColumn *>(byName->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1).front())->getOrder(),
             QStringLiteral("DESC"));

    // The table is renamed last; after Apply the key made through the grid is still primary.
    page<MVCPropName>(dialog->getTabs(), QStringLiteral("General"))->setName(QStringLiteral("item"));
    dialog->slotApply();
    QCOMPARE(table->getName(), QStringLiteral("item"));
    QVERIFY(key->getPrimary());
    QVERIFY(model->getModified());
    QVERIFY(prompts.unanswered.isEmpty());
}

void TestPMPropDialogs::domainOrDataType()
{
    std::unique_ptr<PMModel> model(newModel());
    PMDomain *money = model->getNewDomain();
    money->setName(QStringLiteral("money"));
    // The domain's length 12 with its type DECIMAL is what the information pane later shows as
    // "DECIMAL(12)".
    money->setLength(QStringLiteral("12"));
    money->setDataType(QStringLiteral("DECIMAL"));
    PMTableNormal *table = model->getNewTable(QPoint(10, 10));
    PMColumn *column = addColumn(table, QStringLiteral("price"), QStringLiteral("VARCHAR"));
    column->setLength(QStringLiteral("20"));

    std::unique_ptr<PMPropColumn> dialog(static_cast<PMPropColumn *>(column->getPropertiesWidget(nullptr)));
    // The local variable is named page and hides the helper template, so the helper is called as
    // ::page here and below.
    auto *page = ::page<PMPropColumnDataType>(dialog->getTabs(), QStringLiteral("Data Type"));
    // The box lists types in their syntax form, so a column of type VARCHAR shows as "VARCHAR(n)".
    QCOMPARE(page->getDataTypeBox()->currentText(), QStringLiteral("VARCHAR(n)"));
    // The last entry of the domain box stands for no domain: it is current for a column typed
    // directly, and again after a type is picked; the domain "money" is entry 0.
    QCOMPARE(page->getDomainBox()->currentIndex(), page->getDomainBox()->count() - 1);
    // getEditors gives the argument editors for the current syntax; the length editor holds the
    // column's 20.
    QCOMPARE(page->getArgs()->getEditors().length->text(), QStringLiteral("20"));
    // A domain clears the data type and its arguments ...
    choose(page->getDomainBox(), 0);
    QCOMPARE(page->getDataTypeBox()->currentIndex(), 0);
    // With no type chosen there is no length editor, so the pointer is null.
    QVERIFY(!page->getArgs()->getEditors().length);
    QVERIFY(page->getInformation()->toPlainText().contains(QStringLiteral("DECIMAL(12)")));
    dialog->slotApply();
    QCOMPARE(column->getDomain(), money);
    QCOMPARE(column->getDataType(), QString());
    QCOMPARE(column->getLength(), QString());

    // ... and a data type clears the domain.
    std::unique_ptr<PMPropColumn> again(static_cast<PMPropColumn *>(column->getPropertiesWidget(nullptr)));
    page = ::page<PMPropColumnDataType>(again->getTabs(), QStringLiteral("Data Type"));
    QCOMPARE(page->getDomainBox()->currentText(), QStringLiteral("money"));
    QCOMPARE(page->getDataTypeBox()->currentIndex(), 0);
    choose(page->getDataTypeBox(), page->getDataTypeBox()->findText(QStringLiteral("VARCHAR(n)")));
    QCOMPARE(page->getDomainBox()->currentIndex(), page->getDomainBox()->count() - 1);
    // The length editor exists again because "VARCHAR(n)" has an argument, and it starts empty
    // since the domain choice cleared the length.
    page->getArgs()->getEditors().length->setText(QStringLiteral("30"));
    again->slotApply();
    QCOMPARE(column->getDomain(), nullptr);
    QCOMPARE(column->getDataTypeWithArgs(), QStringLiteral("VARCHAR(30)"));
    // Dropping the domain also takes the column out of the domain's used-by list.
    QVERIFY(!money->getUsedByList().size());

    // The Columns grid: a chosen type wins over a chosen domain; an empty
    // type with the empty domain entry keeps the domain and clears the type.
    column->setDomain(money);
    column->setDataType(QString());
    std::unique_ptr<PMPropTableNormal> tableDialog(static_cast<PMPropTableNormal *>(table->getPropertiesWidget(nullptr)));
    PMPropColumns *grid = tableDialog->getColumns();
    QCOMPARE(cellBox(grid, 0, 3)->currentText(), QStringLiteral("money"));
    QCOMPARE(cellBox(grid, 0, 4)->currentText(), QString());
    chooseCell(grid, 0, 3, QString());
    // tableDialog->getColumns() is the same grid as grid; only that page applies, not the whole
    // dialog.
    tableDialog->getColumns()->slotApply();
    QCOMPARE(column->getDomain(), money);
    chooseCell(grid, 0, 3, QStringLiteral("money"));
    chooseCell(grid, 0, 4, QStringLiteral("timestamp with time zone"));
    // Column 6 receives the argument for the chosen type; after Apply the stored type is
    // "timestamp", not the full text picked in the combo.
    setCell(grid, 0, 6, QStringLiteral("3"));
    grid->slotApply();
    QCOMPARE(column->getDomain(), nullptr);
    QCOMPARE(column->getDataType(), QStringLiteral("timestamp"));
}

void TestPMPropDialogs::argumentEditors_data()
{
    // syntax is the type as the grammar writes it; labels are the texts of the labels in the
    // argument box, in the order findChildren returns them, and editors the tooltips of its line
    // edits. "DECIMAL(p,s)", for example, shows the labels "DECIMAL(", "," and ")" with editors
    // for p and s between them.
    QTest::addColumn<QString>("syntax");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("editors");
    QTest::newRow("plain") << "INTEGER" << QStringList{"INTEGER"} << QStringList{};
    QTest::newRow("two") << "DECIMAL(p,s)" << QStringList{"DECIMAL(", ",", ")"} << QStringList{"precision (p)", "scale (s)"};
    QTest::newRow("text after") << "INTERVAL HOUR(p) TO SECOND(q)" << QStringList{"INTERVAL HOUR(", ") TO SECOND(", ")"}
                                << QStringList{"precision (p)", "precision (q)"};
    // The blanks and the extra letter inside the parentheses still give a single length editor,
    // with the labels "CHAR(" and ")".
    QTest::newRow("blanks and letters inside") << "CHAR( n x )" << QStringList{"CHAR(", ")"} << QStringList{"length (n)"};
    // An empty syntax shows one empty label and no editors.
    QTest::newRow("empty") << "" << QStringList{""} << QStringList{};
}

void TestPMPropDialogs::argumentEditors()
{
    QFETCH(QString, syntax);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, editors);
    std::unique_ptr<PMModel> model(newModel());
    PMColumn *column = addColumn(model->getNewTable(QPoint(0, 0)), QStringLiteral("c"));
    // The column has a precision of 5 and a length of 9, so the checks can see which argument is
    // kept or cleared by each syntax.
    column->setPrecision1(QStringLiteral("5"));
    column->setLength(QStringLiteral("9"));
    PMPropColumnDataTypeArgs args(column, nullptr);
    // Building the VARCHAR(n) editors first and then the row's syntax checks the rebuild: only one
    // group box may remain among args' children afterwards, so the earlier box does not stay
    // behind.
    args.slotDataTypeSyntax(QStringLiteral("VARCHAR(n)"));
    args.slotDataTypeSyntax(syntax);
    QGroupBox *box = args.getEditors().box;
    QVERIFY(box);
    QCOMPARE(args.findChildren<QGroupBox *>().size(), 1);
    QStringList shown;
    for (QLabel *label : box->findChildren<QLabel *>())
        shown << label->text();
    QCOMPARE(shown, labels);
    QStringList tips;
    for (QLineEdit *edit : box->findChildren<QLineEdit *>())
        tips << edit->toolTip();
    QCOMPARE(tips, editors);
    // Only the syntaxes with a p argument have this editor; it shows the column's 5 and carries a
    // validator.
    if (QLineEdit *p = args.getEditors().precision1) {
        QCOMPARE(p->text(), QStringLiteral("5"));
        QVERIFY(p->validator());
    }
    // Arguments the syntax lacks are cleared for a column, kept for a domain.
    args.slotApply();
    // The length 9 survives only for the CHAR row, the one syntax with a length editor; for
    // DECIMAL it becomes empty.
    QCOMPARE(column->getLength(), editors.contains(QStringLiteral("length (n)")) ? QStringLiteral("9") : QString());
    PMDomain *domain = model->getNewDomain();
    domain->setScale(QStringLiteral("4"));
    PMPropDomainDataTypeArgs domainArgs(domain, nullptr);
    domainArgs.slotDataTypeSyntax(syntax);
    domainArgs.slotApply();
    // The domain's scale 4 stays for every row, even the plain INTEGER and the empty syntax.
    QCOMPARE(domain->getScale(), QStringLiteral("4"));
}

void TestPMPropDialogs::cancelAndApply()
{
    std::unique_ptr<PMModel> model(newModel());
    PMTableNormal *table = model->getNewTable(QPoint(10, 10));
    table->setName(QStringLiteral("t"));
    addColumn(table, QStringLiteral("a"));
    // Cleared after the setup, so the flag checked after the Apply below is the dialog's doing.
    model->setModified(false);
    swtest::ScriptedPrompts prompts;

    // Cancel: edits on every kind of page go nowhere.
    prompts.answerDialog = [](QDialog *d) {
        auto *dialog = framed<PMPropTableNormal>(d);
        page<MVCPropName>(dialog->getTabs(), QStringLiteral("General"))->setName(QStringLiteral("renamed"));
        setCell(dialog->getColumns(), 0, 1, QStringLiteral("b"));
        dialog->getColumns()->getNewButton()->click();
        page<PLWTextEdit>(dialog->getTabs(), QStringLiteral("Notes"))->setBuffer(0, QStringLiteral("text"));
        d->reject();
        return d->result();
    };
    // slotProperties opens the table dialog and gives false when it is rejected.
    QVERIFY(!table->slotProperties(nullptr));
    QCOMPARE(table->getName(), QStringLiteral("t"));
    QCOMPARE(table->getDescription(), QString());
    // A column made by New stays (it is made at once), under its own name.
    QCOMPARE(columnNames(table).value(0), QStringLiteral("a"));
    // asked records each dialog as "dialog: " followed by its window title.
    QVERIFY(prompts.asked.contains(QStringLiteral("dialog: Table (t)")));

    // Apply writes and the dialog stays open; a later Cancel keeps it.
    prompts.answerDialog = [](QDialog *d) {
        auto *frame = qobject_cast<PLWPropDialog *>(d);
        auto *dialog = framed<PMPropTableNormal>(d);
        page<MVCPropName>(dialog->getTabs(), QStringLiteral("General"))->setName(QStringLiteral("applied"));
        // The frame's Apply button writes "applied" while the dialog stays open; the later
        // "cancelled" is never written because the dialog is then rejected.
        frame->getApplyButton()->click();
        page<MVCPropName>(dialog->getTabs(), QStringLiteral("General"))->setName(QStringLiteral("cancelled"));
        d->reject();
        return d->result();
    };
    // Still false, since the dialog ended rejected, even though Apply had written a change.
    QVERIFY(!table->slotProperties(nullptr));
    QCOMPARE(table->getName(), QStringLiteral("applied"));
    QVERIFY(model->getModified());

    // A new key or index whose dialog is cancelled leaves nothing behind.
    std::unique_ptr<PMPropTableNormal> dialog(static_cast<PMPropTableNormal *>(table->getPropertiesWidget(nullptr)));
    prompts.answerDialog = [](QDialog *d) {
        d->reject();
        return d->result();
    };
    dialog->getKeys()->getNewButton()->click();
    dialog->getIndexes()->getNewButton()->click();
    QCOMPARE(dialog->getKeys()->getRowCount(), 0);
    QCOMPARE(dialog->getIndexes()->getRowCount(), 0);
    QVERIFY(table->getKeys().isEmpty());
    QVERIFY(table->getIndexes().isEmpty());
}

void TestPMPropDialogs::keysAndIndexesGrids()
{
    std::unique_ptr<PMModel> model(newModel());
    PMTableNormal *table = model->getNewTable(QPoint(10, 10));
    addColumn(table, QStringLiteral("a"));
    addColumn(table, QStringLiteral("b"));
    PMIndex *existing = table->getNewIndex();
    existing->setName(QStringLiteral("uk_b"));
    std::unique_ptr<PMPropTableNormal> dialog(static_cast<PMPropTableNormal *>(table->getPropertiesWidget(nullptr)));
    swtest::ScriptedPrompts prompts;
    // keyOfType makes an answerer that names the key, picks its type entry (1 primary, 2 unique, 3
    // foreign) and presses OK; name and type are captured by value because the answerer outlives
    // the call that made it.
    const auto keyOfType = [](const QString &name, int type) {
        return [name, type](QDialog *d) {
            auto *tabs = framed<PLWPropWidget>(d)->findChild<QTabWidget *>();
            auto *general = page<PMPropKeyGeneral>(tabs, QStringLiteral("General"));
            general->getNameEdit()->setText(name);
            choose(general->getTypeBox(), type);
            return accept(d);
        };
    };
    // A unique key named like an index is linked to it; no second index.
    prompts.answerDialog = keyOfType(QStringLiteral("uk_b"), 2);
    dialog->getKeys()->slotNew();
    PMKey *unique = table->getKeys().value(0);
    QCOMPARE(unique->getIndex(), existing);
    QCOMPARE(table->getIndexes().size(), 1);
    // A foreign key, or any key while option 32 is off, gets no index.
    prompts.answerDialog = keyOfType(QStringLiteral("pk2"), 1);
    // The first argument switches the bit given as the second on or off; it goes back on further
    // below.
    model->setCreateOption(false, 32u);
    dialog->getKeys()->slotNew();
    QCOMPARE(table->getIndexes().size(), 1);
    QCOMPARE(dialog->getKeys()->getRowCount(), 2);

    // Row edits: names trimmed, the blank type clears the key's type.
    setCell(dialog->getKeys(), 1, 1, QStringLiteral("  pk_t  "));
    setCell(dialog->getKeys(), 1, 2, QStringLiteral(" code "));
    chooseCell(dialog->getKeys(), 0, 3, QString());
    // In the Indexes grid, column 1 is the name and column 2 the type; row 0 is the index "uk_b",
    // which becomes "ix" and unique.
    setCell(dialog->getIndexes(), 0, 1, QStringLiteral(" ix "));
    chooseCell(dialog->getIndexes(), 0, 2, QStringLiteral("UNIQUE"));
    // Each grid applies only its own rows, so both are applied.
    dialog->getKeys()->slotApply();
    dialog->getIndexes()->slotApply();
    PMKey *primary = table->getKeys().value(1);
    QCOMPARE(primary->getName(), QStringLiteral("pk_t"));
    QCOMPARE(primary->getCode(), QStringLiteral("code"));
    QVERIFY(!unique->getUnique() && !unique->getPrimary() && !unique->getForeign());
    QCOMPARE(existing->getName(), QStringLiteral("ix"));
    QVERIFY(existing->getUnique());

    // Deleting the index takes its key, and the Keys grid follows at once.
    dialog->getIndexes()->getTable()->setCurrentCell(0, 1);
    dialog->getIndexes()->slotDelete();
    // Runs the pending deleteLater calls at once, so anything the deletion scheduled is destroyed
    // before the keys are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(table->getKeys().size(), 1);
    QCOMPARE(dialog->getKeys()->getRowCount(), 1);
    // The key left is "pk_t", the primary one, now in row 0.
    QCOMPARE(dialog->getKeys()->getCellText(0, 1), QStringLiteral("pk_t"));
    // Deleting a key with an index empties the Indexes grid.
    model->setCreateOption(true, 32u);
    // With option 32 back on, the primary key "pk3" gets an index, the only row of the Indexes
    // grid, since "ix" is gone.
    prompts.answerDialog = keyOfType(QStringLiteral("pk3"), 1);
    dialog->getKeys()->slotNew();
    QCOMPARE(dialog->getIndexes()->getRowCount(), 1);
    dialog->getKeys()->getTable()->setCurrentCell(1, 1);
    dialog->getKeys()->slotDelete();
    QCOMPARE(dialog->getIndexes()->getRowCount(), 0);
    QVERIFY(table->getIndexes().isEmpty());
    // Delete without a current row does nothing.
    dialog->getKeys()->getTable()->setCurrentCell(-1, -1);
    dialog->getKeys()->slotDelete();
    QCOMPARE(table->getKeys().size(), 1);
}

// A new table, named and given a column in its dialog, then a key made
// from its Keys grid before Apply: the key dialog's title has no empty
// parentheses, its column header names the table, its column list holds
// the column as typed.
void TestPMPropDialogs::keyDialogSeesTheTableDialog()
{
    swtest::ScriptedPrompts prompts;
    std::unique_ptr<PMModel> model(newModel());
    PMTableNormal *table = model->getNewTable(QPoint(10, 10));
    std::unique_ptr<PMPropTableNormal> dialog(static_cast<PMPropTableNormal *>(table->getPropertiesWidget(nullptr)));
    // A table with no name gets the plain title "Table", with no empty parentheses.
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Table"));
    page<MVCPropName>(dialog->getTabs(), QStringLiteral("General"))->setName(QStringLiteral("orders"));
    dialog->getColumns()->getNewButton()->click();
    setCell(dialog->getColumns(), 0, 1, QStringLiteral("customer_id"));
    QString title, header;
    QStringList offered;
    // The answerer captures the test's locals by reference to record what the key dialog shows,
    // then rejects so no key is made; both returns are written as int so the lambda has one return
    // type.
    prompts.answerDialog = [&](QDialog *keyDialog) {
        title = keyDialog->windowTitle();
        auto *pairs = keyDialog->findChild<PMPropRefColumns *>();
        if (!pairs)
            return int(QDialog::Rejected);
        // The header of column 1 shows the name typed into the table dialog, "orders", though it
        // has not been applied yet.
        header = pairs->getTable()->horizontalHeaderItem(1)->text();
        pairs->getNewButton()->click();
        // The child combo of the new pair lists "customer_id", typed into the Columns grid but not
        // yet applied.
        if (QComboBox *box = cellBox(pairs, 0, 1))
            for (int i = 0; i < box->count(); ++i)
                offered << box->itemText(i);
        return int(QDialog::Rejected);
    };
    dialog->getKeys()->getNewButton()->click();
    QCOMPARE(title, QStringLiteral("Key"));
    QCOMPARE(header, QStringLiteral("orders (child)"));
    QVERIFY2(offered.contains(QStringLiteral("customer_id")), qPrintable(offered.join(QLatin1Char(','))));
    // A new index of an unnamed table is also titled without parentheses.
    std::unique_ptr<QWidget> index(table->getNewIndex()->getPropertiesWidget(nullptr));
    QCOMPARE(index->windowTitle(), QStringLiteral("Index"));
}

void TestPMPropDialogs::keyColumnPairs()
{
    std::unique_ptr<PMModel> model(newModel());
    PMTableNormal *table = model->getNewTable(QPoint(10, 10));
    table->setName(QStringLiteral("t"));
    addColumn(table, QStringLiteral("a"));
    addColumn(table, QStringLiteral("b"));
    PMKey *key = table->getNewKey(QStringLiteral("pk"), PMTableBase::KeyPrimary, nullptr);
    // Adding the column to a primary key marks the column itself as part of a primary key, as the
    // next check shows.
    key->addColumn(QStringLiteral("a"));
    QVERIFY(table->getColumn(QStringLiteral("a"))->getPrimaryKey());

    std::unique_ptr<QWidget> dialog(key->getPropertiesWidget(nullptr));
    auto *tabs = dialog->findChild<QTabWidget *>();
    auto *pairs = page<PMPropRefColumns>(tabs, QStringLiteral("Columns"));
    auto *general = page<PMPropKeyGeneral>(tabs, QStringLiteral("General"));
    // Column 1 of the pairs grid holds the child columns and column 2 the parent columns, hidden
    // while the key is not foreign; the Edit button is hidden on this page.
    QCOMPARE(pairs->getTable()->horizontalHeaderItem(1)->text(), QStringLiteral("t (child)"));
    QVERIFY(pairs->getTable()->isColumnHidden(2));
    QVERIFY(pairs->getEditButton()->isHidden());
    QComboBox *child = cellBox(pairs, 0, 1);
    // The child combo starts with an empty entry; the current entry is the key's column "a".
    QCOMPARE(child->itemText(0), QString());
    QCOMPARE(child->currentText(), QStringLiteral("a"));
    // Choosing "Foreign" shows the parent column at once, "Unique" hides it.
    choose(general->getTypeBox(), 3);
    QVERIFY(!pairs->getTable()->isColumnHidden(2));
    choose(general->getTypeBox(), 2);
    QVERIFY(pairs->getTable()->isColumnHidden(2));
    // Back to type entry 1, primary, before the pair is moved.
    choose(general->getTypeBox(), 1);
    // Moving the pair from a to b moves the flag and the links.
    chooseCell(pairs, 0, 1, QStringLiteral("b"));
    static_cast<PLWPropWidget *>(dialog.get())->slotApply();
    PMColumn *a = table->getColumn(QStringLiteral("a"));
    PMColumn *b = table->getColumn(QStringLiteral("b"));
    QVERIFY(!a->getPrimaryKey());
    QVERIFY(b->getPrimaryKey());
    // The key's column pair is a PMRefExpression; after Apply it uses "b" and no longer "a", and
    // "b" lists the pair among its users.
    auto *pair = static_cast<PMRefExpression *>(key->getRefExpressionColumns().front());
    QVERIFY(pair->getIsUsing(b) && !pair->getIsUsing(a));
    QVERIFY(b->getIsUsedBy(pair));
    // The Used By page shows the key's table; the Options grid has the two
    // create rows of a base key.
    auto *usedBy = page<MVCPropModelViewList>(tabs, QStringLiteral("Used By"));
    QVERIFY(usedBy);
    // The Options page of a key holds a grid of two rows.
    QCOMPARE(page<PMPropKeyOptions>(tabs, QStringLiteral("Options"))->getGrid()->rowCount(), 2);
    // Deleting the pair clears its column's flag; with no row, nothing.
    pairs->getTable()->setCurrentCell(0, 1);
    pairs->slotDelete();
    QVERIFY(!b->getPrimaryKey());
    QVERIFY(key->getRefExpressionColumns().empty());
    // The second delete runs with no pair left and must change nothing.
    pairs->slotDelete();
}

void TestPMPropDialogs::domainDialogAndGrid()
{
    std::unique_ptr<PMModel> model(newModel());
    PMDomain *domain = model->getNewDomain();
    domain->setName(QStringLiteral("code"));
    domain->setLength(QStringLiteral("10"));
    domain->setPrecision1(QStringLiteral("7"));
    domain->setDataType(QStringLiteral("VARCHAR"));
    {
        std::unique_ptr<PMPropDomain> dialog(static_cast<PMPropDomain *>(domain->getPropertiesWidget(nullptr)));
        auto *type = page<PMPropDomainDataType>(dialog->getTabs(), QStringLiteral("Data Type"));
        QCOMPARE(type->getDataTypeBox()->currentText(), QStringLiteral("VARCHAR(n)"));
        // The information pane's HTML is checked for the "PLWinformation" text.
        QVERIFY(type->getInformation()->toHtml().contains(QStringLiteral("PLWinformation")));
        // Switching the domain to INTEGER keeps its length 10 after Apply, since a domain keeps
        // arguments its syntax lacks.
        choose(type->getDataTypeBox(), type->getDataTypeBox()->findText(QStringLiteral("INTEGER")));
        auto *checks = page<PMPropDomainChecks>(dialog->getTabs(), QStringLiteral("Checks"));
        // The widgets of the Checks page are found by object name; the default combo offers
        // CURRENT_TIMESTAMP as entry 1.
        auto *defaults = child<QComboBox>(checks, QStringLiteral("Default"));
        QCOMPARE(defaults->itemText(1), QStringLiteral("CURRENT_TIMESTAMP"));
        // The default is stored trimmed as "'x'"; upper and lower case may both be set and are
        // both stored.
        defaults->setEditText(QStringLiteral("  'x'  "));
        child<QCheckBox>(checks, QStringLiteral("Upper Case"))->setChecked(true);
        child<QCheckBox>(checks, QStringLiteral("Lower Case"))->setChecked(true);
        page<PMPropDomainValueList>(dialog->getTabs(), QStringLiteral("Values"))->getList()->getLine()->setText(QStringLiteral("A"));
        // Typing "A" in the line and calling slotAdd adds it to the list, which becomes the
        // domain's values.
        page<PMPropDomainValueList>(dialog->getTabs(), QStringLiteral("Values"))->getList()->slotAdd();
        dialog->slotApply();
    }
    QCOMPARE(domain->getDataType(), QStringLiteral("INTEGER"));
    QCOMPARE(domain->getLength(), QStringLiteral("10"));
    QCOMPARE(domain->getDefault(), QStringLiteral("'x'"));
    QVERIFY(domain->getForceUpperCase() && domain->getForceLowerCase());
    QCOMPARE(domain->getValues(), QStringList{QStringLiteral("A")});

    // The grid: arguments go before the type, so the new length shows.
    domain->setDataType(QStringLiteral("VARCHAR"));
    // The grid lists the model's domains with no dialog around it: column 1 is the name, column 2
    // the type as stored ("VARCHAR", not the syntax form), column 3 the length; Up and Down are
    // hidden here.
    PMPropDomains grid(model.get(), nullptr);
    QVERIFY(grid.getUpButton()->isHidden() && grid.getDownButton()->isHidden());
    QCOMPARE(grid.getCellText(0, 2), QStringLiteral("VARCHAR"));
    setCell(&grid, 0, 3, QStringLiteral(" 20 "));
    setCell(&grid, 0, 1, QStringLiteral(" code2 "));
    grid.slotApply();
    QCOMPARE(domain->getName(), QStringLiteral("code2"));
    QCOMPARE(domain->getDataTypeWithArgs(), QStringLiteral("VARCHAR(20)"));
    // An empty type cell clears the domain's type.
    setCell(&grid, 0, 2, QString());
    grid.slotApply();
    QCOMPARE(domain->getDataType(), QString());
    // New with a cancelled dialog keeps the domain and adds its row.
    swtest::ScriptedPrompts prompts;
    prompts.answerDialog = [](QDialog *d) {
        d->reject();
        return d->result();
    };
    // slotNew makes the domain before its dialog opens; the rejected dialog leaves it in the model
    // and in the grid.
    grid.slotNew();
    QCOMPARE(grid.getRowCount(), 2);
    // The count is compared as size_t because QCOMPARE needs both values of the same type.
    QCOMPARE(model->getModels(QString(), QString(), QStringLiteral("PMDomain"), -1).size(), size_t(2));
}

void TestPMPropDialogs::modelPages()
{
    std::unique_ptr<PMModel> model(newModel());
    model->setName(QStringLiteral("shop"));
    // All display flags are set and then cleared, so only 1 and 16 are left: 17 in all.
    model->setDisplayFlag(~0);
    model->doClearDisplayFlag(~0);
    model->setDisplayFlag(1 | 16);
    // The creation date is kept so the check after Apply can show that the Created edit is not
    // written back.
    const QDateTime created = model->getCreationDate();
    std::unique_ptr<PMPropModel> dialog(static_cast<PMPropModel *>(model->getPropertiesWidget(nullptr)));
    QTabWidget *tabs = dialog->getTabs();
    auto *general = page<PMPropModelGeneral>(tabs, QStringLiteral("General"));
    QCOMPARE(general->getVersionEdit()->toolTip(), QStringLiteral("model revision identifier"));
    // The DBMS label shows the test plug-in's grammar.
    QCOMPARE(child<QLabel>(general, QStringLiteral("DBMS"))->text(), QStringLiteral("TestGrammar"));
    general->getNameEdit()->setText(QStringLiteral(" store "));
    general->getVersionEdit()->setText(QStringLiteral("  1.2  "));
    // An author of blanks only is stored as an empty string; the name, version and database are
    // trimmed.
    general->getAuthorEdit()->setText(QStringLiteral("   "));
    general->getDatabaseEdit()->setText(QStringLiteral(" sales "));
    general->getCreatedEdit()->setDateTime(created.addYears(-3));

    // The Grammar page is taken by index 1, not by label; its feature boxes are disabled, nine in
    // all, with "Sequences" first.
    auto *grammar = qobject_cast<PMPropModelGrammar *>(tabs->widget(1));
    QVERIFY(!grammar->getFeatures()->isEnabled());
    const QList<QCheckBox *> features = grammar->getFeatures()->getBoxes();
    QCOMPARE(features.size(), 9);
    QCOMPARE(features.at(0)->text(), QStringLiteral("Sequences"));
    // References on; views (the test grammar has none) and sequences off.
    QVERIFY(!features.at(6)->isChecked() && features.at(7)->isChecked() && !features.at(0)->isChecked());
    QTableWidget *types = grammar->getDataTypes()->getTable();
    // The test grammar gives six rows, "DOUBLE" last; column 2 of each row is a QLabel.
    QCOMPARE(types->rowCount(), 6);
    // A synonym is not listed; the description shows as rich text.
    QCOMPARE(types->item(5, 0)->text(), QStringLiteral("DOUBLE"));
    QCOMPARE(qobject_cast<QLabel *>(types->cellWidget(0, 2))->textFormat(), Qt::RichText);

    auto *display = page<PMPropModelDisplay>(tabs, QStringLiteral("Display"));
    const QList<QCheckBox *> flags = display->getBoxes();
    // With flags 17, box 0 goes with 1 and box 4 with 16; unchecking box 0 leaves 16, the value
    // checked after Apply.
    QVERIFY(flags.at(0)->isChecked() && flags.at(4)->isChecked() && !flags.at(1)->isChecked());
    flags.at(0)->setChecked(false);
    // Preferences is the last tab; here the View page's box 0 adds 16 and the Table page's box 2
    // adds 4 to the create option, so it becomes before | 16 | 4.
    auto *preferences = qobject_cast<PMPropModelPreferences *>(tabs->widget(tabs->count() - 1));
    const unsigned before = model->getCreateOption();
    preferences->getViewPage()->getBoxes().at(0)->setChecked(true);
    preferences->getTablePage()->getBoxes().at(2)->setChecked(true);
    page<PLWTextEdit>(tabs, QStringLiteral("Notes"))->setBuffer(0, QStringLiteral("  the shop  "));
    dialog->slotApply();

    QCOMPARE(model->getName(), QStringLiteral("store"));
    QCOMPARE(model->getModelVersion(), QStringLiteral("1.2"));
    QCOMPARE(model->getAuthor(), QString());
    QCOMPARE(model->getDatabaseName(), QStringLiteral("sales"));
    QCOMPARE(model->getCreationDate(), created);
    QCOMPARE(model->getDescription(), QStringLiteral("the shop"));
    QCOMPARE(model->getDisplayFlags(), 16);
    QCOMPARE(model->getCreateOption(), before | 16u | 4u);
    // Accepting the Preferences untouched changes nothing.
    const unsigned now = model->getCreateOption();
    PMPropModelPreferences untouched(model.get(), nullptr);
    untouched.slotApply();
    QCOMPARE(model->getCreateOption(), now);
}

void TestPMPropDialogs::validationPresets()
{
    std::unique_ptr<PMModel> model(newModel());
    // Called only for its effect on the model; the returned list is dropped.
    model->getValidations(MVCModel::ValidationHigh);
    const QString rule = QStringLiteral("Domain comment missing");
    // The rule starts at "Error", so a change made by a preset shows.
    model->setValidationPropertyValue(rule, QStringLiteral("Error"));
    PMPropValidation page(model.get(), nullptr);
    QComboBox *level = page.getLevelBox();
    // The empty entry changes nothing.
    PLWProperties *grid = page.getGrid();
    choose(level, 0);
    QCOMPARE(page.getGrid(), grid);
    QCOMPARE(model->getValidationPropertyValue(rule), QStringLiteral("Error"));
    // Medium twice: rebuilt each time, at the preset's levels, at once.
    choose(level, 2);
    choose(level, 2);
    std::list<PLWProperty *> expected;
    // The value Medium should give comes from PMValidationRules for the Domain rules with the
    // argument 1; the properties it appends are read and then deleted here with qDeleteAll.
    PMValidationRules::appendValidationRules(PMValidationRules::Domain, 1, &expected);
    QString mediumLevel;
    for (PLWProperty *p : expected)
        if (p->getName() == rule)
            mediumLevel = p->getValue();
    qDeleteAll(expected);
    QCOMPARE(model->getValidationPropertyValue(rule), mediumLevel);
    // The grid shows one row per validation of the model; the size is cast to int so QCOMPARE
    // compares values of one type.
    QCOMPARE(page.getGrid()->getTable()->rowCount(), int(model->getValidationList().size()));
    QCOMPARE(page.findChildren<PLWProperties *>().size(), 1);
    page.slotApply();
    QCOMPARE(model->getValidationPropertyValue(rule), mediumLevel);
}

// The Preview page stores the manual flag and text; an untouched page
// keeps a manual text that is stored while its flag is off.
void TestPMPropDialogs::previewKeepsManualSql()
{
    std::unique_ptr<PMModel> model(newModel());
    PMDomain *domain = model->getNewDomain();
    domain->setName(QStringLiteral("d"));
    domain->setDataType(QStringLiteral("INTEGER"));
    // The bool overload sets the manual flag and the string overload the stored text: create has a
    // stored text with its flag off, drop a stored text with its flag on.
    domain->setCreateSQLCreateManual(false);
    domain->setCreateSQLCreateManual(QStringLiteral("CREATE DOMAIN d AS INT CHECK (VALUE > 0)"));
    domain->setCreateSQLDropManual(true);
    domain->setCreateSQLDropManual(QStringLiteral("DROP DOMAIN d CASCADE"));
    {
        // The third argument is true here and the page has a Drop tab; the column's preview below
        // passes false and has none.
        PMPropObjectPreview preview(domain, nullptr, true);
        // With the flag off the create tab shows the generated SQL, read-only, and hides the
        // stored text.
        QCOMPARE(preview.getCreateTab()->getEditor()->text(), QStringLiteral("CREATE DOMAIN d INTEGER"));
        QVERIFY(preview.getCreateTab()->getEditor()->isReadOnly());
        QCOMPARE(preview.getDropTab()->getEditor()->text(), QStringLiteral("DROP DOMAIN d CASCADE"));
        // Applying the untouched page keeps the stored create text, though it is not shown, and
        // leaves its flag off.
        preview.slotApply();
    }
    QCOMPARE(domain->getCreateSQLCreateManual(), QStringLiteral("CREATE DOMAIN d AS INT CHECK (VALUE > 0)"));
    QVERIFY(!domain->getIsCreateSQLCreateManual());
    QCOMPARE(domain->getCreateSQLDropManual(), QStringLiteral("DROP DOMAIN d CASCADE"));
    QVERIFY(domain->getIsCreateSQLDropManual());

    // Typing a manual text, switching off and on again shows it again;
    // Refresh while manual keeps the text and updates the generated one.
    PMPropObjectPreview preview(domain, nullptr, true);
    PMPropPreviewTab *create = preview.getCreateTab();
    // The first click turns manual on; the second shows the generated SQL again, and the third
    // brings back the text typed while manual.
    create->getManualBox()->click();
    create->getEditor()->setText(QStringLiteral("CREATE DOMAIN d AS BIGINT"));
    create->getManualBox()->click();
    QCOMPARE(create->getEditor()->text(), QStringLiteral("CREATE DOMAIN d INTEGER"));
    create->getManualBox()->click();
    QCOMPARE(create->getEditor()->text(), QStringLiteral("CREATE DOMAIN d AS BIGINT"));
    domain->setName(QStringLiteral("e"));
    // Refresh regenerates from the renamed domain: the editor keeps the manual text, while
    // getGenerated now holds the new name "e".
    preview.getTabs()->getRefreshButton()->click();
    QCOMPARE(create->getEditor()->text(), QStringLiteral("CREATE DOMAIN d AS BIGINT"));
    QCOMPARE(create->getGenerated(), QStringLiteral("CREATE DOMAIN e INTEGER"));
    preview.slotApply();
    QVERIFY(domain->getIsCreateSQLCreateManual());
    QCOMPARE(domain->getCreateSQLCreateManual(), QStringLiteral("CREATE DOMAIN d AS BIGINT"));

    // A column's Preview has no Drop page and leaves the drop settings.
    PMColumn *column = addColumn(model->getNewTable(QPoint(0, 0)), QStringLiteral("c"));
    column->setCreateSQLDropManual(true);
    PMPropObjectPreview columnPreview(column, nullptr, false);
    QVERIFY(!columnPreview.getDropTab());
    QCOMPARE(columnPreview.getTabs()->getTabs()->count(), 1);
    columnPreview.slotApply();
    QVERIFY(column->getIsCreateSQLDropManual());
}

// The create-script options reach the model only through commit (the
// script dialog's OK); destroying the page changes nothing.
void TestPMPropDialogs::createScriptOptions()
{
    std::unique_ptr<PMModel> model(newModel());
    // 1|16|32|64 is 113; after commit below it must be 121, only 8 added.
    model->setCreateOption(1u | 16u | 32u | 64u);
    model->setScriptCreateComments(false);
    model->setScriptCreateScriptComments(true);
    {
        // This page takes the parent first and the model second, unlike the other pages.
        PMPropCreateDatabase page(nullptr, model.get());
        QCOMPARE(page.getGrid()->item(0, 0)->text(), QStringLiteral("Store descriptions in database"));
        page.getStoreDescriptions()->setChecked(true);
        page.getScriptComments()->setChecked(false);
        page.getForeignKeysOutside()->setChecked(true);
    }
    QVERIFY(!model->getScriptCreateComments());
    QVERIFY(model->getScriptCreateScriptComments());
    QCOMPARE(model->getCreateOption(), 1u | 16u | 32u | 64u);
    {
        PMPropCreateDatabase page(nullptr, model.get());
        page.getStoreDescriptions()->setChecked(true);
        page.getScriptComments()->setChecked(false);
        page.getForeignKeysOutside()->setChecked(true);
        // commit writes the three changed boxes: both comment settings flip and 8 joins the create
        // option.
        page.commit();
    }
    QVERIFY(model->getScriptCreateComments());
    QVERIFY(!model->getScriptCreateScriptComments());
    QCOMPARE(model->getCreateOption(), 1u | 8u | 16u | 32u | 64u);
}

// Property grids keep their widths under the page's own class, also for
// a subclass, and store them when closed without applying.
void TestPMPropDialogs::gridWidths()
{
    std::unique_ptr<PMModel> model(newModel());
    PMColumn *column = addColumn(model->getNewTable(QPoint(0, 0)), QStringLiteral("c"));
    // Widths are stored under the page's class name with the grid column's number.
    const QString base = QStringLiteral("/Plinthwork/PMPropColumnChecks/Col0/Width");
    const QString derived = QStringLiteral("/Plinthwork/PluginColumnChecks/Col0/Width");
    // Removes every stored width first, so the width read below is only the one this test wrote.
    PLWSettings().remove(QStringLiteral("Plinthwork"));
    {
        PMPropColumnChecks page(column, nullptr);
        // Polished before the width is set, as a page would be when shown.
        page.ensurePolished();
        page.getGrid()->setColumnWidth(0, 123);
    }
    {
        // The subclass declares Q_OBJECT, so its meta-object reports its own class name and its
        // widths go under "PluginColumnChecks"; without it the name would be that of
        // PMPropColumnChecks.
        PluginColumnChecks page(column, nullptr);
        page.ensurePolished();
        // Checks only that the subclass did not take the base class's 123, whatever width it has.
        QCOMPARE(page.getGrid()->columnWidth(0) == 123, false);
        page.getGrid()->setColumnWidth(0, 77);
    }
    // Both widths were written when the pages were destroyed, with no Apply.
    PLWSettings settings;
    QCOMPARE(settings.readNumEntry(base), 123);
    QCOMPARE(settings.readNumEntry(derived), 77);
    PMPropColumnChecks again(column, nullptr);
    again.ensurePolished();
    // A new base page reads back the 123 stored for its class.
    QCOMPARE(again.getGrid()->columnWidth(0), 123);
}

// With SW_SCREENSHOTS set to a folder, the table and model dialogs are
// saved there as pictures (for a look under a real display).
void TestPMPropDialogs::screenshots()
{
    const QString folder = qEnvironmentVariable("SW_SCREENSHOTS");
    // The test is skipped when the variable is unset or empty.
    if (folder.isEmpty())
        QSKIP("SW_SCREENSHOTS is not set");
    std::unique_ptr<PMModel> model(newModel());
    model->setName(QStringLiteral("shop"));
    PMTableNormal *table = model->getNewTable(QPoint(10, 10));
    table->setName(QStringLiteral("orders"));
    addColumn(table, QStringLiteral("id"))->setMandatory(true);
    PMColumn *name = addColumn(table, QStringLiteral("customer"));
    name->setLength(QStringLiteral("40"));
    name->setDataType(QStringLiteral("VARCHAR"));
    PMKey *key = table->getNewKey(QStringLiteral("pk_orders"), PMTableBase::KeyPrimary, nullptr);
    key->addColumn(QStringLiteral("id"));
    std::unique_ptr<PMPropTableNormal> tableDialog(static_cast<PMPropTableNormal *>(table->getPropertiesWidget(nullptr)));
    tableDialog->resize(900, 420);
    // Tab 1, the Columns page, is current when the table dialog is captured.
    tableDialog->getTabs()->setCurrentIndex(1);
    tableDialog->show();
    // grab is taken only after the window is exposed; save fails, and so does the test, if the
    // folder cannot be written.
    QVERIFY(QTest::qWaitForWindowExposed(tableDialog.get()));
    QVERIFY(tableDialog->grab().save(folder + QStringLiteral("/table.png")));
    std::unique_ptr<PMPropModel> modelDialog(static_cast<PMPropModel *>(model->getPropertiesWidget(nullptr)));
    modelDialog->resize(640, 520);
    modelDialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(modelDialog.get()));
    QVERIFY(modelDialog->grab().save(folder + QStringLiteral("/model.png")));
}

// QTEST_MAIN builds the QApplication and runs every slot; the moc include is needed because the
// Q_OBJECT classes are declared in this file.
QTEST_MAIN(TestPMPropDialogs)
#include "tst_pmpropdialogs.moc"
