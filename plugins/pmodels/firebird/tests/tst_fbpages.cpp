// The Firebird model's pages, offscreen: the rows of the column's Checks
// page and what applying them stores (trimmed, unchecked, the key flags
// kept), the domain dialog's tabs and apply order, the index dialog's
// columns and options (a stored column the table lacks is kept), the
// table's Options page, and the widths every option grid keeps under its
// own class name.
#include "DocTestKit.h"
#include "FBCases.h"

#include "MVCContainer.h"
#include "MVCPropName.h"
#include "MVCPropTable.h"
#include "PLWPropWidget.h"
#include "PLWSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// An empty name for a null object makes a missing widget fail the QCOMPARE instead of crashing it.
QString className(const QObject *object) { return object ? QLatin1String(object->metaObject()->className()) : QString(); }

// Labels in tab order; a null tab widget gives an empty list.
QStringList tabTexts(QTabWidget *tabs)
{
    QStringList out;
    for (int i = 0; tabs && i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}

// Returns the first page whose tab label equals label exactly, or null when none does.
QWidget *tab(QTabWidget *tabs, const QString &label)
{
    for (int i = 0; tabs && i < tabs->count(); ++i)
        if (tabs->tabText(i) == label)
            return tabs->widget(i);
    return nullptr;
}

// Reads column 0 of each row. A row with no item gives an empty string, so positions in the list
// still match rows.
QStringList rowLabels(QTableWidget *grid)
{
    QStringList out;
    for (int row = 0; grid && row < grid->rowCount(); ++row)
        out << (grid->item(row, 0) ? grid->item(row, 0)->text() : QString());
    return out;
}

// Option grids hold the label in column 0 and the editor in column 1. Returns the editor of the
// first row whose label matches, or null.
QWidget *editor(QTableWidget *grid, const QString &label)
{
    for (int row = 0; grid && row < grid->rowCount(); ++row)
        if (grid->item(row, 0) && grid->item(row, 0)->text() == label)
            return grid->cellWidget(row, 1);
    return nullptr;
}

QStringList items(QComboBox *box)
{
    QStringList out;
    for (int i = 0; box && i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Takes the first QTableWidget found among the page's descendants, or null for a null page.
QTableWidget *gridOf(QWidget *page) { return page ? page->findChild<QTableWidget *>() : nullptr; }

// static_cast checks nothing, so every page or dialog passed here must really be a PLWPropWidget.
void apply(QWidget *page) { static_cast<PLWPropWidget *>(page)->slotApply(); }

} // namespace

// Each test builds its own model, opens a page, drives its editors, applies, and then reads the
// model back.
class TestFBPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // init runs before every test function, so this call is made anew for each one.
    void init() { swtest::failOnConnectWarnings(); }
    void columnChecks();
    void domainDialog();
    void indexDialog();
    void tableOptions();
    void gridWidths();

private:
    PMModel *model();
    // Has no parent; every model the tests make is created inside it through newModel.
    MVCContainer workspace{nullptr};
};

// Settings are isolated first, before the FB plug-in is loaded.
void TestFBPages::initTestCase()
{
    swtest::isolateSettings();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("FB"));
}

// Makes a new FB model in workspace and names it "shop". Callers own the result through
// unique_ptr.
PMModel *TestFBPages::model()
{
    PMModel *m = swtest::newModel(QStringLiteral("FB"), &workspace);
    if (m)
        m->setName(QStringLiteral("shop"));
    return m;
}

void TestFBPages::columnChecks()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("T"), {"ID INTEGER NOT NULL", "C VARCHAR(10)"});
    swtest::addKey(t, PMTableBase::KeyPrimary, QStringLiteral("PK_T"), {"ID"});
    // ID belongs to the primary key PK_T, while C becomes a computed column.
    PMColumn *id = fbcases::col(t, "ID");
    PMColumn *c = fbcases::col(t, "C");
    fbcases::set(c, "ComputedBy", QStringLiteral("ID * 2"));

    std::unique_ptr<QWidget> dialog(c->getPropertiesWidget(nullptr));
    QCOMPARE(className(dialog.get()), QStringLiteral("FBPropColumn"));
    QWidget *checks = tab(dialog->findChild<QTabWidget *>(), QStringLiteral("Checks"));
    QCOMPARE(className(checks), QStringLiteral("FBPropColumnChecks"));

    // ID's check page is opened on its own, apart from the dialog, so its apply writes only to ID.
    std::unique_ptr<PLWPropWidget> page(id->getColumnCheckWidget(nullptr));
    QTableWidget *grid = gridOf(page.get());
    // The generic rows come first, then the five Firebird options in this order.
    QCOMPARE(rowLabels(grid), (QStringList{"Default", "Primary Key", "Unique", "Foreign Key", "Mandatory", "Computed By",
                                           "Minimum", "Maximum", "Format", "Unit", "Upper Case", "Lower Case",
                                           "Restrict Modify", "Hidden", "Collate", "Array", "BlobSegmentSize",
                                           "BlobSubType", "CharacterSet"}));
    QCOMPARE(items(qobject_cast<QComboBox *>(editor(grid, QStringLiteral("Default")))),
             (QStringList{"", "<literal>", "NULL", "USER"}));
    auto *primary = qobject_cast<QCheckBox *>(editor(grid, QStringLiteral("Primary Key")));
    // ID is in PK_T, so Primary Key shows checked but can't be changed, and Unique and Foreign Key
    // are disabled as well.
    QVERIFY(primary && primary->isChecked() && !primary->isEnabled());
    for (const char *label : {"Unique", "Foreign Key"})
        QVERIFY2(!editor(grid, QLatin1String(label))->isEnabled(), label);
    QCOMPARE(editor(grid, QStringLiteral("Array"))->toolTip(), QStringLiteral("Example; [5]"));

    // Typed texts are stored trimmed and unchecked; the key flag stays.
    qobject_cast<QComboBox *>(editor(grid, QStringLiteral("Default")))->setEditText(QStringLiteral("  USER "));
    // Every text carries spaces. "eighty" and "-1" are not checked as numbers, and Computed By is
    // left empty so ID keeps its type.
    const std::pair<const char *, const char *> typed[] = {
        {"Collate", " UNICODE_CI "}, {"Array", " [5] "}, {"BlobSegmentSize", " eighty "},
        {"BlobSubType", " -1 "}, {"CharacterSet", " UTF8 "}, {"Minimum", " 1 "}, {"Computed By", ""}};
    for (const auto &[label, text] : typed)
        qobject_cast<QLineEdit *>(editor(grid, QLatin1String(label)))->setText(QLatin1String(text));
    qobject_cast<QCheckBox *>(editor(grid, QStringLiteral("Hidden")))->setChecked(true);
    page->slotApply();
    QCOMPARE(id->getDefault(), QStringLiteral("USER"));
    QCOMPARE(id->property("Collate").toString(), QStringLiteral("UNICODE_CI"));
    QCOMPARE(id->getVector(), QStringLiteral("[5]"));
    QCOMPARE(id->property("BlobSegmentSize").toString(), QStringLiteral("eighty"));
    QCOMPARE(id->property("BlobSubType").toString(), QStringLiteral("-1"));
    QCOMPARE(id->property("CharacterSet").toString(), QStringLiteral("UTF8"));
    QCOMPARE(id->getMinimum(), QStringLiteral("1"));
    QVERIFY(id->getHidden());
    // The disabled key box does not clear the primary-key flag on apply.
    QVERIFY(id->getPrimaryKey());
    // The brackets typed are not doubled in the definition.
    QCOMPARE(id->getSQLCreate(false), QStringLiteral("ID INTEGER [5] DEFAULT USER NOT NULL COLLATE UNICODE_CI"));

    // Clearing Computed By gives the column its type again.
    std::unique_ptr<PLWPropWidget> computed(c->getColumnCheckWidget(nullptr));
    QTableWidget *cgrid = gridOf(computed.get());
    QCOMPARE(qobject_cast<QLineEdit *>(editor(cgrid, QStringLiteral("Computed By")))->text(), QStringLiteral("ID * 2"));
    // Text of only spaces trims to empty, which clears the computed expression.
    qobject_cast<QLineEdit *>(editor(cgrid, QStringLiteral("Computed By")))->setText(QStringLiteral("  "));
    computed->slotApply();
    QCOMPARE(c->getSQLCreate(false), QStringLiteral("C VARCHAR(10)"));
}

void TestFBPages::domainDialog()
{
    std::unique_ptr<PMModel> m(model());
    PMDomain *d = swtest::addDomain(m.get(), QStringLiteral("NAME_T"), QStringLiteral("VARCHAR(30)"));
    std::unique_ptr<QWidget> dialog(d->getPropertiesWidget(nullptr));
    QCOMPARE(className(dialog.get()), QStringLiteral("FBPropDomain"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Domain (NAME_T)"));
    auto *tabs = dialog->findChild<QTabWidget *>();
    QCOMPARE(tabTexts(tabs), (QStringList{"General", "Data Type", "Checks", "Values", "Additional Checks", "Preview",
                                          "Options", "Notes", "Rules", "Used By"}));
    QTableWidget *checks = gridOf(tab(tabs, QStringLiteral("Checks")));
    QCOMPARE(className(tab(tabs, QStringLiteral("Checks"))), QStringLiteral("FBPropDomainChecks"));
    // The domain's Checks page has no key rows and no Computed By; its Firebird options sit on the
    // separate Options tab.
    QCOMPARE(rowLabels(checks), (QStringList{"Default", "Mandatory", "Minimum", "Maximum", "Format", "Unit", "Upper Case",
                                             "Lower Case", "Restrict Modify"}));
    QCOMPARE(items(qobject_cast<QComboBox *>(editor(checks, QStringLiteral("Default")))),
             (QStringList{"", "<literal>", "NULL", "USER"}));
    QTableWidget *options = gridOf(tab(tabs, QStringLiteral("Options")));
    QCOMPARE(rowLabels(options), (QStringList{"Collate", "Array", "BlobSegmentSize", "BlobSubType", "CharacterSet",
                                              "Create SQL - Include Create", "Create SQL - Include Drop"}));
    // The tool tip is compared word for word, exactly as the page sets it.
    QCOMPARE(editor(options, QStringLiteral("CharacterSet"))->toolTip(),
             QStringLiteral("Character set used to store data. Default can be given when database is created. Example; "
                            "iISO8859_1"));

    // One apply: the options, then the new name last.
    qobject_cast<MVCPropName *>(tab(tabs, QStringLiteral("General")))->setName(QStringLiteral("LABEL_T"));
    qobject_cast<QLineEdit *>(editor(options, QStringLiteral("Collate")))->setText(QStringLiteral(" UNICODE "));
    qobject_cast<QLineEdit *>(editor(options, QStringLiteral("Array")))->setText(QStringLiteral("[2]"));
    qobject_cast<QCheckBox *>(editor(options, QStringLiteral("Create SQL - Include Drop")))->setChecked(false);
    qobject_cast<QCheckBox *>(editor(checks, QStringLiteral("Mandatory")))->setChecked(true);
    // A single apply on the whole dialog stores the General, Options and Checks edits.
    apply(dialog.get());
    QCOMPARE(d->getName(), QStringLiteral("LABEL_T"));
    QCOMPARE(d->property("Collate").toString(), QStringLiteral("UNICODE"));
    QCOMPARE(d->property("Array").toString(), QStringLiteral("[2]"));
    QVERIFY(!d->getIsCreateSQLDrop());
    QVERIFY(d->getIsCreateSQLCreate());
    QVERIFY(d->isMandatory());
    // The output uses the new name, keeps [2] as typed, turns Mandatory into NOT NULL and carries
    // the trimmed UNICODE collation.
    QCOMPARE(d->getSQLCreate(false), QStringLiteral("CREATE DOMAIN LABEL_T AS VARCHAR(30) [2] NOT NULL COLLATE UNICODE;\n"));
}

void TestFBPages::indexDialog()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("T"), {"A INTEGER", "B INTEGER"});
    PMIndex *ix = swtest::addIndex(t, QStringLiteral("IX"), {"B"});
    QVERIFY(ix);
    // A column renamed away from under the index: its name is kept.
    auto *gone = static_cast<PMIndexColumn *>(ix->getNewIndexColumn());
    gone->setName(QStringLiteral("GONE"));
    std::unique_ptr<QWidget> dialog(ix->getPropertiesWidget(nullptr));
    QCOMPARE(className(dialog.get()), QStringLiteral("FBPropIndex"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Index (IX)"));
    auto *tabs = dialog->findChild<QTabWidget *>();
    QCOMPARE(tabTexts(tabs), (QStringList{"General", "Columns", "Options", "Preview", "Notes", "Rules", "Used By"}));
    auto *columns = qobject_cast<MVCPropTable *>(tab(tabs, QStringLiteral("Columns")));
    QVERIFY(columns);
    // Two columns and two rows, one each for B and GONE.
    QCOMPARE(columns->getTable()->columnCount(), 2);
    QCOMPARE(columns->getTable()->rowCount(), 2);
    auto *kept = qobject_cast<QComboBox *>(columns->getTable()->cellWidget(1, 1));
    QVERIFY(kept);
    QCOMPARE(kept->currentText(), QStringLiteral("GONE"));
    // A new row starts on A, the first column of T.
    columns->getNewButton()->click();
    QCOMPARE(columns->getTable()->rowCount(), 3);
    QCOMPARE(qobject_cast<QComboBox *>(columns->getTable()->cellWidget(2, 1))->currentText(), QStringLiteral("A"));

    QTableWidget *options = gridOf(tab(tabs, QStringLiteral("Options")));
    QCOMPARE(rowLabels(options), (QStringList{"Unique", "Order", "Create SQL - Include Create", "Create SQL - Include Drop"}));
    auto *order = qobject_cast<QComboBox *>(editor(options, QStringLiteral("Order")));
    // The combo is editable, so any direction can be typed, not only the listed ones.
    QVERIFY(order && order->isEditable());
    QCOMPARE(items(order), (QStringList{"", "ASC", "DESC"}));
    order->setEditText(QStringLiteral("desc"));
    qobject_cast<QCheckBox *>(editor(options, QStringLiteral("Unique")))->setChecked(true);
    apply(dialog.get());
    // Row order is kept: B, GONE, then the added A.
    QCOMPARE(ix->getColumnNames(), (QStringList{"B", "GONE", "A"}));
    // The typed text is stored as it is, lower case included, without being matched to the list.
    QCOMPARE(ix->property("Order").toString(), QStringLiteral("desc"));
    QVERIFY(ix->getUnique());
}

void TestFBPages::tableOptions()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("T"), {"A INTEGER"});
    fbcases::set(t, "FileSpec", QStringLiteral("t.dat"));
    std::unique_ptr<QWidget> dialog(t->getPropertiesWidget(nullptr));
    QCOMPARE(className(dialog.get()), QStringLiteral("FBPropTable"));
    QWidget *page = tab(dialog->findChild<QTabWidget *>(), QStringLiteral("Options"));
    QCOMPARE(className(page), QStringLiteral("FBPropTableOptions"));
    QTableWidget *grid = gridOf(page);
    QCOMPARE(rowLabels(grid), (QStringList{"External File", "Check"}));
    QCOMPARE(qobject_cast<QLineEdit *>(editor(grid, QStringLiteral("External File")))->text(), QStringLiteral("t.dat"));
    // Clearing External File stores an empty FileSpec, and the Check text is stored trimmed.
    qobject_cast<QLineEdit *>(editor(grid, QStringLiteral("External File")))->clear();
    qobject_cast<QLineEdit *>(editor(grid, QStringLiteral("Check")))->setText(QStringLiteral("  A > 0 "));
    apply(dialog.get());
    QCOMPARE(t->property("FileSpec").toString(), QString());
    QCOMPARE(t->property("Check").toString(), QStringLiteral("A > 0"));
}

// Each option grid keeps its column widths under its own class name; a
// page opened again takes them.
void TestFBPages::gridWidths()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("T"), {"A INTEGER"});
    PMDomain *d = swtest::addDomain(m.get(), QStringLiteral("D"), QStringLiteral("INTEGER"));
    // Removes the group the widths are stored under, so widths left from an earlier run can't
    // satisfy the checks.
    PLWSettings().remove(QStringLiteral("Plinthwork"));
    const auto resize = [](QWidget *page, int width) {
        page->ensurePolished();
        gridOf(page)->setColumnWidth(1, width);
    };
    {
        std::unique_ptr<PLWPropWidget> checks(fbcases::col(t, "A")->getColumnCheckWidget(nullptr));
        resize(checks.get(), 211);
        std::unique_ptr<PLWPropWidget> options(t->getOptionsWidget(nullptr));
        resize(options.get(), 222);
        std::unique_ptr<QWidget> domain(d->getPropertiesWidget(nullptr));
        auto *tabs = domain->findChild<QTabWidget *>();
        resize(tab(tabs, QStringLiteral("Checks")), 233);
        resize(tab(tabs, QStringLiteral("Options")), 244);
        std::unique_ptr<QWidget> index(swtest::addIndex(t, QStringLiteral("IX"), {"A"})->getPropertiesWidget(nullptr));
        resize(tab(index->findChild<QTabWidget *>(), QStringLiteral("Options")), 255);
    }
    PLWSettings settings;
    // Each width is different, so a width stored under the wrong class name shows up as a
    // mismatch.
    const std::pair<const char *, int> kept[] = {{"FBPropColumnChecks", 211}, {"FBPropTableOptions", 222},
                                                 {"FBPropDomainChecks", 233}, {"FBPropDomainOptions", 244},
                                                 {"FBPropIndexOptions", 255}};
    for (const auto &[page, width] : kept)
        QCOMPARE(settings.readNumEntry(QStringLiteral("/Plinthwork/%1/Col1/Width").arg(QLatin1String(page))), width);
    // A fresh table Options page, once polished, reads 222 back from the settings.
    std::unique_ptr<PLWPropWidget> again(t->getOptionsWidget(nullptr));
    again->ensurePolished();
    QCOMPARE(gridOf(again.get())->columnWidth(1), 222);
}

int main(int argc, char **argv)
{
    // The pages are widgets, so a QApplication must exist before any test runs.
    QApplication app(argc, argv);
    TestFBPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fbpages.moc"
