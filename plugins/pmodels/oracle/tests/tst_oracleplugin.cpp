// The Oracle model: its frame, data types, capabilities and factories, the
// elements it reads, its files (every case's model written, read back and
// written again; sequence options as text), the logical type conversions,
// the sequence dialog and the HTML of its objects.
#include "OracleCases.h"
#include "DocTestKit.h"
#include "ExpectedText.h"

#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMDomain.h"
#include "LMEntityNormal.h"
#include "LMModel.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "MVCPropName.h"
#include "PMDataType.h"
#include "PMPluginFrame.h"
#include "PMPropObjectPreview.h"
#include "PMStoredCode.h"

#include <QApplication>
#include <QCheckBox>
#include <QDomDocument>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Holds scripted prompts that answer every dialog routed to them with Accepted. filesRoundTrip
// holds one around each getSQL call.
struct OkDialog {
    swtest::ScriptedPrompts prompts;
    OkDialog()
    {
        prompts.answerDialog = [](QDialog *) { return int(QDialog::Accepted); };
    }
};

// Searches the dialog's descendants for the first tab widget and returns its tab titles in order.
// The list is empty when there is no tab widget.
QStringList tabTexts(QWidget *dialog)
{
    QStringList out;
    if (auto *tabs = dialog->findChild<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            out << tabs->tabText(i);
    return out;
}

// The returned element is a handle into doc's tree, so doc must outlive it. When parsing fails, a
// warning is printed and a null element is returned.
QDomElement elementOf(QDomDocument &doc, const QString &xml)
{
    const bool parsed = bool(doc.setContent(xml));
    if (!parsed)
        qWarning("not XML: %s", qPrintable(xml));
    return doc.documentElement();
}

// Returns an empty name for null, so a comparison fails with a message instead of dereferencing
// null.
QString className(const QObject *object) { return object ? QLatin1String(object->metaObject()->className()) : QString(); }

} // namespace

// Every test slot makes its own models through model(). They share the workspace container, and
// factory is set once by initTestCase.
class TestORAPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest runs init before each test slot.
    void init() { swtest::failOnConnectWarnings(); }
    void frame();
    void newModel();
    void factories();
    void elements();
    void filesRoundTrip_data();
    void filesRoundTrip();
    void sequenceOptionsInFile();
    void sequenceDialog();
    void htmlEscaped();
    void logicalTypeIn_data();
    void logicalTypeIn();
    void logicalTypeOut_data();
    void logicalTypeOut();
    void logicalDomains();

private:
    PMModel *model();
    // The container every model from model() is made in; logicalDomains also makes its whole
    // logical model in it.
    MVCContainer workspace{nullptr};
    PMModelFactory *factory = nullptr;
};

void TestORAPlugin::initTestCase()
{
    // Runs once before every slot: settings are isolated first, then the ORA plug-in is loaded
    // into factory.
    swtest::isolateSettings();
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("ORA"));
}

PMModel *TestORAPlugin::model()
{
    // May return null; newModel verifies that a model was made. Callers own the result through
    // unique_ptr.
    PMModel *m = swtest::newModel(QStringLiteral("ORA"), &workspace);
    if (m)
        m->setName(QStringLiteral("shop"));
    return m;
}

// The meta table, the factory's name and the model it makes.
void TestORAPlugin::frame()
{
    SWTEST_PLUGIN_FRAME(factory, "ORA", "Oracle", "provides the Oracle physical model", QStringLiteral("Oracle"));
}

void TestORAPlugin::newModel()
{
    std::unique_ptr<PMModel> m(model());
    QVERIFY(m);
    QCOMPARE(m->getDatabaseType(), QStringLiteral("Oracle"));
    QCOMPARE(m->getFileExtension(), QStringLiteral(".orm"));
    QCOMPARE(m->getSqlDialect(), QStringLiteral("PL/SQL"));
    const std::list<PMDataType *> types = m->getDataTypes();
    // The list has 24 entries, from CHAR to XMLTYPE.
    QCOMPARE(int(types.size()), 24);
    QCOMPARE(types.front()->listTypes.front(), QStringLiteral("CHAR"));
    QCOMPARE(types.back()->listTypes.front(), QStringLiteral("XMLTYPE"));
    QCOMPARE(m->getDataType(QStringLiteral("CHAR"))->description,
             QStringLiteral("<B>CHAR(n)</B><P>Fixed-length character data of length <B>n</B> bytes. Maximum size is 2000 "
                            "bytes or characters. Default and minimum size is 1 byte.</P>"));
    // The look-up ignores case and accepts another name of an entry: all three spellings reach the
    // DOUBLE PRECISION entry, whose syntax is NUMBER. logicalTypeIn's look-up, by contrast, is
    // exact.
    for (const char *name : {"number", "NUMBER", "Double Precision"}) {
        const PMDataType *type = m->getDataType(QLatin1String(name));
        QVERIFY2(type, name);
        QCOMPARE(type->listTypes.front(), QStringLiteral("DOUBLE PRECISION"));
        QCOMPARE(type->syntax, QStringLiteral("NUMBER"));
        QCOMPARE(type->description, QStringLiteral("<B>NUMBER</B><P> Floating point number.</P>"));
    }
    QCOMPARE(m->getDataType(QStringLiteral("INTERVAL DAY TO SECOND"))->syntax, QStringLiteral("INTERVAL DAY(pd)TO SECOND(ps)"));
    QVERIFY(m->getSupportsViews() && m->getSupportsProcedures() && m->getSupportsFunctions() && m->getSupportsSequences()
            && m->getSupportsTriggers() && m->getSupportsDomains() && m->getSupportsReferences() && m->getSupportsComments());
    QVERIFY(m->getScriptCreateComments());
    QVERIFY(!m->getSupportsInheritance());
    // The model reads the catalogue: reverse engineering and import are on.
    QVERIFY(m->getReadsCatalogue());
    // The defaults form a null-terminated C array, and the loop stops at its first null.
    const char **values = m->getDefaultValues();
    QStringList listed;
    for (int i = 0; values[i]; ++i)
        listed << QLatin1String(values[i]);
    QCOMPARE(listed, (QStringList{"<literal>", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "USER", "CURRENT_USER",
                                  "SESSION_USER", "SYSTEM_USER", "NULL"}));
    // getSQL must be reachable through the meta-object under exactly this signature.
    QVERIFY(m->metaObject()->indexOfMethod("getSQL()") >= 0);
}

void TestORAPlugin::factories()
{
    std::unique_ptr<PMModel> m(model());
    // The warning count is taken before the call, so the comparison proves that refusing a derived
    // table logs nothing. The model has no inheritance (see newModel).
    const unsigned warnings = m->log()->warningsLogged();
    QCOMPARE(m->getNewTableDerived(QPoint(0, 0)), nullptr);
    QCOMPARE(m->log()->warningsLogged(), warnings);
    // Each model factory is paired with the class it must make. Every object made must also report
    // the PL/SQL dialect.
    const std::pair<MVCModel *, const char *> made[] = {
        {m->getNewTable(QPoint(0, 0)), "ORATable"},         {m->getNewView(QPoint(0, 0)), "ORAView"},
        {m->getNewReference(QPoint(0, 0)), "ORAReference"}, {m->getNewDomain(), "ORADomain"},
        {m->getNewSequence(), "ORASequence"},               {m->getNewProcedure(), "ORAProcedure"},
        {m->getNewFunction(), "ORAFunction"},               {m->getNewTrigger(), "ORATrigger"},
    };
    for (const auto &[object, name] : made) {
        QVERIFY2(object, name);
        QCOMPARE(className(object), QLatin1String(name));
        QCOMPARE(object->getSqlDialect(), QStringLiteral("PL/SQL"));
    }
    // made[0] is the getNewTable entry, and the cast relies on that place in the list.
    auto *t = static_cast<PMTableBase *>(made[0].first);
    QCOMPARE(className(t->getNewColumn()), QStringLiteral("ORAColumn"));
    PMIndex *index = t->getNewIndex();
    QCOMPARE(className(index), QStringLiteral("ORAIndex"));
    QCOMPARE(className(index->getNewIndexColumn()), QStringLiteral("ORAIndexColumn"));
    QCOMPARE(className(t->getNewKey()), QStringLiteral("ORAKey"));
}

// The model's own tags make its classes; a generic file's children become
// them too; another plug-in's tag is not read; a pasted domain that the
// model holds stands for itself.
void TestORAPlugin::elements()
{
    std::unique_ptr<PMModel> m(model());
    QDomDocument doc;
    // Generic PMColumn and PMIndex tags inside an ORATable must become ORA classes, just as the
    // ORA-tagged children do.
    QDomElement table = elementOf(doc, QStringLiteral("<ORATable Name=\"T\" OID=\"5\"><PMColumn Name=\"A\" OID=\"6\"/>"
                                                      "<ORAColumn Name=\"B\" OID=\"7\"/><PMIndex Name=\"IX\" OID=\"8\">"
                                                      "<ORAIndexColumn Name=\"A\" OID=\"9\"/><ORAIndexColumn Name=\"B\" OID=\"10\"/>"
                                                      "</PMIndex></ORATable>"));
    MVCModel *object = nullptr;
    bool reused = false;
    // With false as the last argument, a new object is always made from the element.
    QVERIFY(m->doLoadObject(&object, &reused, &table, false));
    auto *t = qobject_cast<PMTableBase *>(object);
    QVERIFY(t);
    QCOMPARE(className(t), QStringLiteral("ORATable"));
    QCOMPARE(t->getColumns().size(), 2);
    for (PMColumn *c : t->getColumns())
        QCOMPARE(className(c), QStringLiteral("ORAColumn"));
    const QList<PMIndex *> indexes = t->getIndexes();
    QCOMPARE(indexes.size(), 1);
    QCOMPARE(className(indexes.first()), QStringLiteral("ORAIndex"));
    // Counts the index's children by class name. The last one is B, so file order is kept.
    const MVCModelList columns = indexes.first()->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1);
    QCOMPARE(int(columns.size()), 2);
    QCOMPARE(className(columns.front()), QStringLiteral("ORAIndexColumn"));
    QCOMPARE(columns.back()->getName(), QStringLiteral("B"));

    QDomDocument other;
    QDomElement foreign = elementOf(other, QStringLiteral("<MYTable Name=\"X\"/>"));
    object = nullptr;
    // A tag of another plug-in fails, and the output pointer stays null.
    QVERIFY(!m->doLoadObject(&object, &reused, &foreign, false));
    QCOMPARE(object, nullptr);

    PMDomain *d = swtest::addDomain(m.get(), QStringLiteral("D"), QStringLiteral("CHAR(2)"));
    QDomDocument saved;
    QDomElement root = saved.createElement(QStringLiteral("root"));
    saved.appendChild(root);
    QDomElement domain = d->doSave(&saved, &root, false);
    // Counts the model's domains afresh on each call.
    const auto domains = [&] { return m->getModels(QString(), QString(), QStringLiteral("PMDomain"), -1).size(); };
    object = nullptr;
    // With true, the saved element of a domain the model already holds yields that same object:
    // reused is set and the count stays at 1. With false, a second ORADomain is made and the count
    // becomes 2.
    QVERIFY(m->doLoadObject(&object, &reused, &domain, true));
    QCOMPARE(object, d);
    QVERIFY(reused);
    QCOMPARE(domains(), size_t(1));
    // Reset so that the check after the next load shows the flag was left clear, not carried over
    // from before.
    reused = false;
    QVERIFY(m->doLoadObject(&object, &reused, &domain, false));
    QVERIFY(!reused);
    QCOMPARE(domains(), size_t(2));
    QCOMPARE(className(object), QStringLiteral("ORADomain"));
}

void TestORAPlugin::filesRoundTrip_data()
{
    // Each row carries only the case's position, with the case name as the row's label.
    QTest::addColumn<int>("index");
    const QList<swtest::cases::Case> cases = oracases::cases();
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases.at(i).name) << i;
}

// A model read back from its file writes the same script and the same file.
void TestORAPlugin::filesRoundTrip()
{
    QFETCH(int, index);
    const swtest::cases::Case c = oracases::cases().at(index);
    std::unique_ptr<PMModel> m(model());
    c.build(m.get());
    // Build problems reported as fixture failures mark the test failed. This stops the run with
    // the case's description before any file is written.
    QVERIFY2(!QTest::currentTestFailed(), c.shows);
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.orm"));
    QVERIFY(m->doDataWrite(first));
    std::unique_ptr<PMModel> back(model());
    QVERIFY(back->doDataRead(first));
    // The read-back model takes both script flags from the original, so the script comparison
    // depends only on the objects read from the file.
    back->setScriptCreateScriptComments(m->getScriptCreateScriptComments());
    back->setScriptCreateComments(m->getScriptCreateComments());
    // The first getSQL runs while this object is held, and the second while 'again' is also held,
    // so any dialog either call opens is answered Accepted.
    OkDialog ok;
    const QString script = m->getSQL();
    OkDialog again;
    QCOMPARE(back->getSQL(), script);
    const QString second = dir.filePath(QStringLiteral("second.orm"));
    QVERIFY(back->doDataWrite(second));
    // A byte-level difference of the two files. An empty result means they are identical.
    const QString difference = swtest::textDifference(swtest::readAll(first), swtest::readAll(second));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // The file keeps no "NO ACTION" (the default), so the outlines differ there.
    if (QLatin1String(c.name) == QLatin1String("ora_foreign_key"))
        return;
    // Compares outlines of the two models as UTF-8 text, after the early return taken for
    // ora_foreign_key.
    const QString outlines = swtest::textDifference(swtest::outline(m.get()).toUtf8(), swtest::outline(back.get()).toUtf8());
    QVERIFY2(outlines.isEmpty(), qPrintable(outlines));
}

// The options are text in the file: bounds beyond any integer survive; a
// file with integers, flags of 1 and 0 and an empty value loads.
void TestORAPlugin::sequenceOptionsInFile()
{
    std::unique_ptr<PMModel> m(model());
    PMSequence *s = oracases::sequence(m.get(), "BIG");
    s->setMaxValue(QStringLiteral("9999999999999999999999999999"));
    s->setMinValue(QStringLiteral("-9999999999999999999999999999"));
    s->setCycle(true);
    s->setOrder(true);
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    // Saving writes the bounds verbatim as text and the flags as "1". No increment was set, so no
    // Inc attribute is written.
    QDomElement e = s->doSave(&doc, &root, false);
    QCOMPARE(e.tagName(), QStringLiteral("ORASequence"));
    QCOMPARE(e.attribute(QStringLiteral("Max")), QStringLiteral("9999999999999999999999999999"));
    QCOMPARE(e.attribute(QStringLiteral("Min")), QStringLiteral("-9999999999999999999999999999"));
    QCOMPARE(e.attribute(QStringLiteral("Cycle")), QStringLiteral("1"));
    QCOMPARE(e.attribute(QStringLiteral("Order")), QStringLiteral("1"));
    QVERIFY(!e.hasAttribute(QStringLiteral("Inc")));

    // Three files: A has an increment, a start and both flags; B has an empty Min and Order of 0;
    // C has no attributes at all.
    const struct {
        const char *xml;
        const char *inc, *min, *start;
        bool cycle, order;
    } files[] = {
        {"<ORASequence Name=\"A\" Inc=\"5\" Start=\"10\" Cycle=\"1\" Order=\"1\"/>", "5", "", "10", true, true},
        {"<ORASequence Name=\"B\" Min=\"\" Cycle=\"1\" Order=\"0\"/>", "", "", "", true, false},
        {"<ORASequence Name=\"C\"/>", "", "", "", false, false},
    };
    for (const auto &f : files) {
        PMSequence *loaded = m->getNewSequence();
        // A Min of "7" set before loading tells an absent attribute from an empty one: A and C
        // keep "7", while B's Min="" empties it.
        loaded->setMinValue(QStringLiteral("7"));
        QDomDocument d;
        QDomElement element = elementOf(d, QLatin1String(f.xml));
        QVERIFY(loaded->doLoad(&element));
        QCOMPARE(loaded->getIncrementBy(), QLatin1String(f.inc));
        // An absent attribute keeps the value; an empty one empties it.
        QCOMPARE(loaded->getMinValue(), element.hasAttribute(QStringLiteral("Min")) ? QLatin1String(f.min) : QLatin1String("7"));
        QCOMPARE(loaded->getStartValue(), QLatin1String(f.start));
        QCOMPARE(loaded->getCycle(), f.cycle);
        QCOMPARE(loaded->getOrder(), f.order);
    }
}

// General, Preview (with Drop), Options (seven rows) and Used By; applied
// General, Preview, Options; the widths kept under the page's own name.
void TestORAPlugin::sequenceDialog()
{
    std::unique_ptr<PMModel> m(model());
    PMSequence *s = oracases::sequence(m.get(), "S");
    s->setOrder(true);
    s->setCacheAmount(QStringLiteral("20"));
    {
        // The width is written before the dialog is built. The options grid reads it for column 0
        // and shows 123.
        QSettings settings;
        settings.setValue(QStringLiteral("/Plinthwork/ORAPropSequenceOptions/Col0/Width"), 123);
    }
    // Made without a parent and owned here. Destroying it at reset is what stores the column
    // widths checked at the end.
    std::unique_ptr<QWidget> dialog(s->getPropertiesWidget(nullptr));
    QVERIFY(dialog->inherits("ORAPropSequence"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Sequence (S)"));
    QCOMPARE(tabTexts(dialog.get()), (QStringList{"General", "Preview", "Options", "Used By"}));
    auto *tabs = dialog->findChild<QTabWidget *>();
    QVERIFY(qobject_cast<PMPropObjectPreview *>(tabs->widget(1)));
    QWidget *options = tabs->widget(2);
    auto *grid = options->findChild<QTableWidget *>();
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 7);
    QStringList labels;
    for (int row = 0; row < grid->rowCount(); ++row)
        labels << grid->item(row, 0)->text();
    QCOMPARE(labels, (QStringList{"Inc By", "Min Value", "Max Value", "Start Value", "Cache Amount", "Cycle", "Order"}));
    QCOMPARE(grid->columnWidth(0), 123);
    // There are five edits, one per text row in grid order, so index 4 is Cache Amount and shows
    // "20". The two check boxes are Cycle and Order, in that order.
    const QList<QLineEdit *> edits = options->findChildren<QLineEdit *>();
    QCOMPARE(edits.size(), 5);
    QCOMPARE(edits.at(4)->text(), QStringLiteral("20"));
    const QList<QCheckBox *> boxes = options->findChildren<QCheckBox *>();
    QCOMPARE(boxes.size(), 2);
    QVERIFY(!boxes.at(0)->isChecked() && boxes.at(1)->isChecked());
    QCOMPARE(edits.at(1)->toolTip(), QStringLiteral("min value allowed; defaults are 1 and -2147483647 for\nascending and "
                                                    "descending sequences, respectively"));
    // One text per edit: " 5 " is stored as "5", "abc" is kept as typed, the 28-digit Max is kept,
    // Start is left empty and Cache is emptied.
    const char *texts[] = {" 5 ", "abc", "9999999999999999999999999999", "", ""};
    for (int i = 0; i < 5; ++i)
        edits.at(i)->setText(QLatin1String(texts[i]));
    boxes.at(0)->setChecked(true);
    boxes.at(1)->setChecked(false);
    auto *general = qobject_cast<MVCPropName *>(tabs->widget(0));
    QVERIFY(general);
    general->findChild<QLineEdit *>()->setText(QStringLiteral("HR.S2"));
    // The slot is called by name through the meta-object, which applies the General, Preview and
    // Options pages.
    QVERIFY(QMetaObject::invokeMethod(dialog.get(), "slotApply"));
    QCOMPARE(s->getName(), QStringLiteral("HR.S2"));
    QCOMPARE(s->getIncrementBy(), QStringLiteral("5"));
    // Stored as typed; a text that is no number stays out of the SQL.
    QCOMPARE(s->getMinValue(), QStringLiteral("abc"));
    QCOMPARE(s->getCacheAmount(), QString());
    QVERIFY(s->getCycle() && !s->getOrder());
    // Worked result: only Max, increment 5 and CYCLE reach the script, with MAXVALUE before
    // INCREMENT BY. Min "abc" is no number and is left out, and the empty Start and Cache give no
    // clause.
    QCOMPARE(s->getSQLCreate(false),
             QStringLiteral("CREATE SEQUENCE HR.S2\n MAXVALUE 9999999999999999999999999999\n INCREMENT BY 5\n CYCLE;\n"));
    // The new width is saved when the dialog is destroyed, under Col1 of the options page's own
    // key.
    grid->setColumnWidth(1, 77);
    dialog.reset();
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("/Plinthwork/ORAPropSequenceOptions/Col1/Width")).toInt(), 77);
}

void TestORAPlugin::htmlEscaped()
{
    std::unique_ptr<PMModel> m(model());
    // Angle brackets in the name, the description and the maximum all go into the exported HTML
    // page.
    PMSequence *s = oracases::sequence(m.get(), "S<1>");
    s->setDescription(QStringLiteral("a < b & \"c\""));
    s->setMaxValue(QStringLiteral("<9>"));
    const QString page = s->getExportDescription(nullptr, true);
    QVERIFY2(page.contains(QLatin1String("a &lt; b &amp; ")), qPrintable(page));
    // The maximum "<9>" must not appear raw in the page.
    QVERIFY2(!page.contains(QLatin1String("<9>")), qPrintable(page));
    PMTableNormal *t = oracases::employees(m.get());
    t->setDescription(QStringLiteral("<script>x</script>"));
    const QString table = t->getExportDescription(nullptr, true);
    QVERIFY2(!table.contains(QLatin1String("<script>")), qPrintable(table));
}

void TestORAPlugin::logicalTypeIn_data()
{
    // Rows pair a logical type with the physical type it loads as. An empty type marks a name with
    // no row.
    QTest::addColumn<QString>("logical");
    QTest::addColumn<QString>("type");
    const char *rows[][2] = {
        {"CHAR", "CHAR"}, {"VARCHAR", "VARCHAR2"}, {"LONG VARCHAR", "LONG"}, {"WCHAR", "NCHAR"},
        {"VARWCHAR", "NVARCHAR2"}, {"LONGWVARCHAR", "NCLOB"}, {"DECIMAL", "DECIMAL"}, {"NUMERIC", "DECIMAL"},
        {"SMALLINT", "DOUBLE PRECISION"}, {"INTEGER", "DOUBLE PRECISION"}, {"REAL", "DOUBLE PRECISION"},
        {"FLOAT", "DOUBLE PRECISION"}, {"DOUBLE PRECISION", "DOUBLE PRECISION"}, {"BIT", "RAW"},
        {"TINYINT", "DOUBLE PRECISION"}, {"BIGINT", "DECIMAL"}, {"BINARY", "RAW"}, {"VARBINARY", "RAW"},
        {"LONG VARBINARY", "LONG RAW"}, {"DATE", "DATE"}, {"TIME", "DATE"}, {"TIMESTAMP", "TIMESTAMP"},
        {"UTCDATETIME", "TIMESTAMP WITH TIME ZONE"}, {"UTCTIME", "DATE"}, {"INTERVAL MONTH", "DECIMAL"},
        {"INTERVAL YEAR", "DECIMAL"}, {"INTERVAL YEAR TO MONTH", "INTERVAL YEAR TO MONTH"}, {"INTERVAL DAY", "DECIMAL"},
        {"INTERVAL HOUR", "DECIMAL"}, {"INTERVAL MINUTE", "DECIMAL"}, {"INTERVAL SECOND", "DECIMAL"},
        {"INTERVAL DAY TO HOUR", "DECIMAL"}, {"INTERVAL DAY TO MINUTE", "DECIMAL"},
        {"INTERVAL DAY TO SECOND", "INTERVAL DAY TO SECOND"}, {"INTERVAL HOUR TO MINUTE", "DECIMAL"},
        {"INTERVAL HOUR TO SECOND", "DECIMAL"}, {"INTERVAL MINUTE TO SECOND", "DECIMAL"}, {"GUID", "DECIMAL"},
        // No row (the look-up is exact): an empty type and a warning.
        {"MONEY", ""}, {"varchar", ""}};
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

void TestORAPlugin::logicalTypeIn()
{
    QFETCH(QString, logical);
    QFETCH(QString, type);
    std::unique_ptr<PMModel> m(model());
    // loadLogicalType returns the new column, the messages it raised and the count of warnings
    // logged.
    const swtest::LogicalTypeIn in = swtest::loadLogicalType(m.get(), logical);
    PMColumn *column = in.column;
    const QList<QList<QVariant>> &messages = in.messages;
    QCOMPARE(column->getDataType(), type);
    // Length and scale come through as 20 and 2 in every row, even for an unknown type.
    QCOMPARE(column->getLength(), QStringLiteral("20"));
    QCOMPARE(column->getScale(), QStringLiteral("2"));
    // Exactly one message and one warning arise, and only when the type is unknown.
    QCOMPARE(messages.size(), type.isEmpty() ? 1 : 0);
    QCOMPARE(in.warnings, unsigned(type.isEmpty() ? 1 : 0));
    if (type.isEmpty()) {
        QCOMPARE(messages.first().at(0).toString(), QStringLiteral("WARNING"));
        QCOMPARE(messages.first().at(1).toString(), QStringLiteral("Unknown data type %1").arg(logical));
    }
    // Worked: DECIMAL with length 20 and scale 2 is written NUMBER(20,2).
    if (type == QLatin1String("DECIMAL"))
        QCOMPARE(column->getDataTypeWithArgs(), QStringLiteral("NUMBER(20,2)"));
    if (type == QLatin1String("INTERVAL DAY TO SECOND"))
        QCOMPARE(column->getDataTypeWithArgs(), QStringLiteral("INTERVAL DAY(10)TO SECOND(3)"));
}

void TestORAPlugin::logicalTypeOut_data()
{
    // Each row gives a physical type, the logical type it becomes, and whether it has a row of its
    // own.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("logical");
    QTest::addColumn<bool>("known");
    const char *rows[][2] = {
        {"VARCHAR2", "VARCHAR"}, {"NCHAR", "WCHAR"}, {"NVARCHAR2", "VARWCHAR"}, {"NUMBER", "DOUBLE PRECISION"},
        {"LONG", "LONG VARCHAR"}, {"BINARY_FLOAT", "FLOAT"}, {"BINARY_DOUBLE", "DOUBLE PRECISION"},
        {"TIMESTAMP WITH TIME ZONE", "UTCDATETIME"}, {"TIMESTAMP WITH LOCAL TIME ZONE", "UTCDATETIME"},
        {"RAW", "VARBINARY"}, {"LONG RAW", "LONG VARBINARY"}, {"ROWID", "VARCHAR"}, {"UROWID", "VARCHAR"},
        {"CLOB", "LONG VARCHAR"}, {"NCLOB", "LONGWVARCHAR"}, {"BLOB", "LONG VARBINARY"}, {"BFILE", "LONG VARBINARY"},
        {"XMLTYPE", "LONG VARCHAR"},
        // Passed as they are.
        {"CHAR", "CHAR"}, {"DECIMAL", "DECIMAL"}, {"DOUBLE PRECISION", "DOUBLE PRECISION"}, {"DATE", "DATE"},
        {"TIMESTAMP", "TIMESTAMP"}, {"INTERVAL YEAR TO MONTH", "INTERVAL YEAR TO MONTH"},
        {"INTERVAL DAY TO SECOND", "INTERVAL DAY TO SECOND"}};
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]) << true;
    // A type of no row (read from a catalogue, or spelt otherwise) goes on
    // unchanged, with a warning.
    for (const char *name : {"INTEGER", "varchar2"})
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(name) << false;
}

void TestORAPlugin::logicalTypeOut()
{
    QFETCH(QString, type);
    QFETCH(QString, logical);
    QFETCH(bool, known);
    std::unique_ptr<PMModel> m(model());
    swtest::checkLogicalTypeOut(m.get(), type, logical, known);
}

// A domain converts like a column; VARCHAR2 goes out as VARCHAR and comes
// back as VARCHAR2; NUMBER comes back as DOUBLE PRECISION.
void TestORAPlugin::logicalDomains()
{
    std::unique_ptr<PMModel> m(model());
    PMDomain *domain = swtest::addDomain(m.get(), QStringLiteral("D"), QStringLiteral("VARCHAR2(20)"));
    LMModel lm(nullptr);
    LMDomain *logical = lm.getNewDomain();
    // Counts the general messages the domain emits over the whole slot.
    QSignalSpy messages(domain, &MVCModel::signalMessageGeneral);
    // VARCHAR2(20) goes out as VARCHAR with length 20.
    domain->doSaveDataType(logical);
    QCOMPARE(logical->getDataType(), QStringLiteral("VARCHAR"));
    QCOMPARE(logical->getLength(), QStringLiteral("20"));
    // The type is cleared first, so the VARCHAR2 that follows can only come from the logical
    // domain.
    domain->setDataType(QString());
    domain->doLoadDataType(logical);
    QCOMPARE(domain->getDataType(), QStringLiteral("VARCHAR2"));
    QCOMPARE(domain->getDataTypeWithArgs(), QStringLiteral("VARCHAR2(20)"));
    // NUMBER goes out as DOUBLE PRECISION and comes back as DOUBLE PRECISION, so it does not
    // return to NUMBER.
    domain->setDataType(QStringLiteral("NUMBER"));
    domain->doSaveDataType(logical);
    domain->doLoadDataType(logical);
    QCOMPARE(domain->getDataType(), QStringLiteral("DOUBLE PRECISION"));
    QCOMPARE(messages.size(), 0);
    // An unknown logical type empties the physical type but keeps the length of 20, and raises one
    // message naming the type.
    logical->setDataType(QStringLiteral("MONEY"));
    domain->doLoadDataType(logical);
    QCOMPARE(domain->getDataType(), QString());
    QCOMPARE(domain->getLength(), QStringLiteral("20"));
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().at(1).toString(), QStringLiteral("Unknown data type MONEY"));

    // A whole model through the logical model and back: the types whose
    // two rows lead back to themselves stay, with their arguments.
    std::unique_ptr<PMModel> shop(model());
    // Every type here leads back to itself through its two rows. For example, NCLOB goes out as
    // LONGWVARCHAR and comes back as NCLOB, and DECIMAL(10) stays DECIMAL and is written
    // NUMBER(10).
    PMTableNormal *t = swtest::addTable(shop.get(), QStringLiteral("T"),
                                        {"ID DECIMAL(10) NOT NULL", "NAME VARCHAR2(40)", "CODE CHAR(2)", "SEEN DATE",
                                         "AT TIMESTAMP(3)", "BODY NCLOB"});
    swtest::addKey(t, PMTableBase::KeyPrimary, QStringLiteral("PK_T"), {"ID"});
    LMModel whole(&workspace);
    QVERIFY(shop->doSave(&whole));
    std::unique_ptr<PMModel> back(model());
    QVERIFY(back->doLoad(&whole));
    // The round trip yields exactly one table, of the ORA class.
    const auto tables = back->getModels(QString(), QString(), QStringLiteral("ORATable"), -1);
    QCOMPARE(tables.size(), size_t(1));
    auto *backTable = static_cast<PMTableBase *>(tables.front());
    QStringList lines;
    for (PMColumn *c : backTable->getColumns())
        lines << c->getSQLCreate(false);
    QCOMPARE(lines, (QStringList{"ID NUMBER(10) NOT NULL", "NAME VARCHAR2(40)", "CODE CHAR(2)", "SEEN DATE", "AT TIMESTAMP(3)",
                                 "BODY NCLOB"}));
}

int main(int argc, char **argv)
{
    // A QApplication rather than a core application, because sequenceDialog builds widgets.
    QApplication app(argc, argv);
    TestORAPlugin test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_oracleplugin.moc"
