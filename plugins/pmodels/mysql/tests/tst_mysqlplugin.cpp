// The MySQL model plug-in: its frame and factory, the model's data types,
// capabilities and kinds, the validation rule of its columns, the model
// file with every MySQL attribute, and the table, index and column pages.
#include "DialectKit.h"
#include "DocTestKit.h"

#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMDomain.h"
#include "LMEntityNormal.h"
#include "LMModel.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "PLWSettings.h"
#include "MVCPropTable.h"
#include "PLWTabDialog.h"
#include "PMModelEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DDiagramEditorScene.h"
#include "PLWProperty.h"
#include "PLWPropWidget.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMStoredCode.h"
#include "PMTableNormal.h"
#include "PMView.h"
#include "vexa.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QFontMetrics>
#include <QLibrary>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vexa;

namespace {

// Finds the LibraryLocator registered in the process-wide ComponentTrader under LocatorPath.
// frameAndFactory uses it to turn the plug-in name "MY" into a library file path.
LibraryLocator *locator()
{
    auto *trader = dynamic_cast<ComponentTrader *>(ComponentTrader::traderRef().instance());
    return dynamic_cast<LibraryLocator *>(trader->findServiceRef(ComponentTrader::LocatorPath).instance());
}

// Reads a getter that only the plug-in's classes declare, calling it by name through the
// meta-object system. T's registered type name must match the getter's return type exactly. On
// failure the test is marked failed and the value-initialised T (false, or an empty string) is
// returned, so the caller's own check then fails too.
template <typename T> T invoked(QObject *object, const char *getter)
{
    T value{};
    if (!QMetaObject::invokeMethod(object, getter, QReturnArgument<T>(QMetaType::fromType<T>().name(), value)))
        QTest::qFail(getter, __FILE__, __LINE__);
    return value;
}

// Calls a one-argument invokable method by name, with the same exact-type rule and failure report
// as invoked.
template <typename T> void call(QObject *object, const char *method, const T &value)
{
    if (!QMetaObject::invokeMethod(object, method, QArgument<T>(QMetaType::fromType<T>().name(), value)))
        QTest::qFail(method, __FILE__, __LINE__);
}

// Reads a table option through getOption. Nothing checks the invoke, so a missing method or an
// unknown name yields an empty string, which the tests also take to mean "option not set".
QString option(QObject *table, const QString &name)
{
    QString value;
    QMetaObject::invokeMethod(table, "getOption", Q_RETURN_ARG(QString, value), Q_ARG(QString, name));
    return value;
}

// The editor in column 1 of the row labelled label.
template <typename W> W *rowEditor(QTableWidget *grid, const QString &label)
{
    // Rows are found by the label text in column 0, so the tests do not depend on row order. The
    // first matching row wins. A cell widget of another class yields null through qobject_cast.
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->item(row, 0) && grid->item(row, 0)->text() == label)
            return qobject_cast<W *>(grid->cellWidget(row, 1));
    return nullptr;
}

QStringList tabTexts(QTabWidget *tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}

PMTableBase *tableOf(PMModel *model, const QString &name)
{
    const MVCModelList found = model->getModels(name, QString(), QStringLiteral("PMTableBase"), -1);
    // Takes the first match among the models named name of class PMTableBase, or null when there
    // is none.
    return found.empty() ? nullptr : static_cast<PMTableBase *>(found.front());
}

} // namespace

// A QtTest class: qExec runs each private slot as a test function, in declaration order, and calls
// init before each one. A slot ending in _data supplies the rows for the slot of the same name
// without the suffix. Each test builds its own models through model(), all with workspace as their
// parent.
class TestMYPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Because QtTest calls init before every test function, the connect-warning check is set up
    // anew for each one.
    void init() { swtest::failOnConnectWarnings(); }
    void frameAndFactory();
    void newModel();
    void elementsOfTheFile();
    void autoIncRule();
    void modelFile();
    void tableOptionsPage();
    void indexDialog();
    void columnDialog();
    void designedInTheEditor();
    void drawnReferenceTakesKeyType();
    void logicalTypeIn_data();
    void logicalTypeIn();
    void logicalTypeOut_data();
    void logicalTypeOut();
    void logicalDomains();
    void logicalRoundTrip();

private:
    PMModel *model();
    // The container every model of these tests is created in. frameAndFactory checks that a
    // created model's parent is this object.
    MVCContainer workspace{nullptr};
};

void TestMYPlugin::initTestCase()
{
    // Settings are isolated before anything can read them. indexDialog and columnDialog later read
    // column widths back from PLWSettings.
    swtest::isolateSettings();
    PMModelFactory *factory = nullptr;
    // The MY plug-in must be loaded before any test asks for a MY model by that name.
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("MY"));
}

PMModel *TestMYPlugin::model()
{
    // The new model may be null. Callers take ownership through unique_ptr and use it unchecked,
    // so a failed load shows up as a test failure in the caller.
    PMModel *m = swtest::newModel(QStringLiteral("MY"), &workspace);
    if (m)
        m->setName(QStringLiteral("shop"));
    return m;
}

void TestMYPlugin::frameAndFactory()
{
    QLibrary library(locator()->libraryFile("MY"));
    // MY_metainfo is the library's exported entry point, resolved by its C name. A null result
    // means the symbol is missing, and errorString says why.
    auto metaInfo = reinterpret_cast<const MetaInfo *(*)()>(library.resolve("MY_metainfo"));
    QVERIFY2(metaInfo, qPrintable(library.errorString()));
    const MetaInfo *first = metaInfo();
    QVERIFY(first);
    // A second call must return the same pointer, so the meta info is one object shared by all
    // callers rather than rebuilt per call.
    QCOMPARE(metaInfo(), first);
    // The library's prefix "~MY" is registered under "/vexa/library". The remaining keys sit under
    // "~MY" or "~MYModelFactory".
    QCOMPARE(first->value("/vexa/library"), QByteArray("~MY"));
    QCOMPARE(first->value("~MY/description"), QByteArray("provides the MySql  physical model"));
    QCOMPARE(first->value("~MYModelFactory/name"), QByteArray("MySQL Physical Model"));
    QCOMPARE(first->value("~MYModelFactory/factory"), QByteArray("MYModelFactory_factory"));
    QCOMPARE(first->values("~MYModelFactory/service").size(), 3);
    // The factory function is found under the name that the meta info's factory key gives. The
    // Interface it creates is owned by made, and the dynamic_cast checks that it is a
    // PMModelFactory.
    auto make = reinterpret_cast<Interface *(*)()>(library.resolve("MYModelFactory_factory"));
    QVERIFY(make);
    std::unique_ptr<Interface> made(make());
    auto *factory = dynamic_cast<PMModelFactory *>(made.get());
    QVERIFY(factory);
    QCOMPARE(factory->factoryName(), QStringLiteral("MySQL"));
    QVERIFY(factory->factoryFP());
    // A model made by the factory takes workspace as its parent, exactly as one made through
    // swtest::newModel does.
    std::unique_ptr<PMModel> m(factory->createModel(&workspace));
    QCOMPARE(QLatin1String(m->metaObject()->className()), QLatin1String("MYModel"));
    QCOMPARE(m->getParent(), static_cast<MVCModel *>(&workspace));
}

void TestMYPlugin::newModel()
{
    std::unique_ptr<PMModel> m(model());
    QCOMPARE(m->getDatabaseType(), QStringLiteral("MySQL"));
    QCOMPARE(m->getFileExtension(), QStringLiteral(".mym"));
    QCOMPARE(m->getSqlDialect(), QStringLiteral("MY/SQL"));
    QCOMPARE(m->getCreateOption(), 59u);
    QCOMPARE(m->getColumnCreateOption(), 9u);
    QVERIFY(m->getSupportsViews() && m->getSupportsProcedures() && m->getSupportsFunctions() && m->getSupportsTriggers()
            && m->getSupportsReferences() && m->getSupportsComments());
    QVERIFY(!m->getSupportsSequences() && !m->getSupportsDomains() && !m->getSupportsInheritance());
    QVERIFY(m->getScriptCreateComments() && m->getScriptCreateScriptComments());
    // The full list of the model's data types, in the order getDataTypes returns them. Each type
    // must have exactly one name in listTypes and a description that opens with that name in bold.
    const QStringList expected{"TINYINT", "BIT", "BOOL", "SMALLINT", "MEDIUMINT", "INT", "INTEGER", "BIGINT",
                               "FLOAT", "DOUBLE", "DOUBLE PRECISION", "REAL", "DECIMAL", "DEC", "NUMERIC", "DATE",
                               "DATETIME", "TIMESTAMP", "TIME", "YEAR", "CHAR", "VARCHAR", "TINYTEXT", "TEXT",
                               "MEDIUMTEXT", "LONGTEXT", "TINYBLOB", "BLOB", "MEDIUMBLOB", "LONGBLOB", "ENUM", "SET"};
    QStringList names;
    for (PMDataType *type : m->getDataTypes()) {
        // value(0) gives an empty name for an empty listTypes, so the size check on the next line
        // reports the fault rather than crashing.
        names << type->listTypes.value(0);
        QCOMPARE(type->listTypes.size(), 1);
        QVERIFY2(type->description.startsWith(QStringLiteral("<B>") + type->listTypes.value(0) + QStringLiteral("</B><P>")),
                 qPrintable(type->description));
    }
    QCOMPARE(names, expected);
    // The lookup finds DECIMAL from the lower-case "decimal".
    QCOMPARE(m->getDataType(QStringLiteral("decimal"))->syntax, QStringLiteral("DECIMAL(n,s)"));
    // getDefaultValues is a null-terminated C array: two entries, then a null pointer in slot 2.
    const char **values = m->getDefaultValues();
    QCOMPARE(QLatin1String(values[0]), QLatin1String("<default value>"));
    QCOMPARE(QLatin1String(values[1]), QLatin1String("NULL"));
    QVERIFY(!values[2]);
    // Every kind is the plug-in's own class; no sequences or derived tables.
    const std::pair<MVCModel *, const char *> made[] = {
        {m->getNewTable(QPoint(0, 0)), "MYTable"},   {m->getNewView(QPoint(0, 0)), "MYView"},
        {m->getNewReference(QPoint(0, 0)), "MYReference"}, {m->getNewProcedure(), "MYProcedure"},
        {m->getNewFunction(), "MYFunction"},          {m->getNewTrigger(), "MYTrigger"},
        {m->getNewDomain(), "MYDomain"}};
    // Each factory result must be non-null and of the plug-in's class. This holds even for the
    // domain, although getSupportsDomains is false.
    for (const auto &[object, className] : made) {
        QVERIFY2(object, className);
        QCOMPARE(QLatin1String(object->metaObject()->className()), QLatin1String(className));
    }
    // made[0] is the table. Its column, index, index column and key factories must also give the
    // plug-in's classes.
    auto *table = static_cast<PMTableBase *>(made[0].first);
    QCOMPARE(QLatin1String(table->getNewColumn()->metaObject()->className()), QLatin1String("MYColumn"));
    PMIndex *index = table->getNewIndex();
    QCOMPARE(QLatin1String(index->metaObject()->className()), QLatin1String("MYIndex"));
    QCOMPARE(QLatin1String(index->getNewIndexColumn()->metaObject()->className()), QLatin1String("MYIndexColumn"));
    QCOMPARE(QLatin1String(table->getNewKey()->metaObject()->className()), QLatin1String("MYKey"));
    QVERIFY(!m->getNewSequence());
    QVERIFY(!m->getNewTableDerived(QPoint(0, 0)));
}

// Elements of the library's tags become MySQL objects; another plug-in's
// are declined.
void TestMYPlugin::elementsOfTheFile()
{
    // Each tag is loaded as a bare element carrying only a Name. The library's PMTable and PMView
    // tags are read as MySQL classes, while ORASequence is declined: doLoadObject returns false.
    std::unique_ptr<PMModel> m(model());
    const std::pair<const char *, const char *> tags[] = {
        {"PMTable", "MYTable"}, {"MYTable", "MYTable"}, {"PMView", "MYView"},     {"MYView", "MYView"},
        {"MYTrigger", "MYTrigger"}, {"MYFunction", "MYFunction"}, {"MYDomain", "MYDomain"}, {"ORASequence", nullptr}};
    for (const auto &[tag, className] : tags) {
        QDomDocument doc;
        QDomElement e = doc.createElement(QLatin1String(tag));
        e.setAttribute(QStringLiteral("Name"), QStringLiteral("x"));
        MVCModel *object = nullptr;
        bool existing = false;
        const bool read = m->doLoadObject(&object, &existing, &e, false);
        QCOMPARE(read, className != nullptr);
        // object is only inspected when a class is expected, since a declined element leaves it
        // null.
        if (className)
            QCOMPARE(QLatin1String(object->metaObject()->className()), QLatin1String(className));
    }
}

void TestMYPlugin::autoIncRule()
{
    const QString rule = QStringLiteral("Column data type invalid for auto-inc. Try INTEGER.");
    // The rule is an Error at each of the presets 0, 1 and 2, whichever level the model was
    // created with.
    for (int preset = 0; preset < 3; ++preset) {
        std::unique_ptr<PMModel> m(model());
        m->getValidations(MVCModel::enumValidationLevels(preset));
        QCOMPARE(m->getValidationPropertyValue(rule), QStringLiteral("Error"));
    }
    std::unique_ptr<PMModel> m(model());
    m->getValidations(MVCModel::ValidationMedium);
    // AutoInc is switched on for all four columns. Only BIGINT (a) and VARCHAR (c) draw the rule,
    // while INTEGER (b) and INT (d) pass.
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("t"), {"a BIGINT", "b INTEGER", "c VARCHAR(4)", "d INT"});
    for (PMColumn *c : t->getColumns())
        call(c, "setAutoInc", true);
    QStringList reported;
    for (PMColumn *c : t->getColumns()) {
        // One spy per column, so each reported message is tied to the column that sent it.
        // Argument 2 of signalMessageValidate is the rule text.
        QSignalSpy spy(c, &MVCModel::signalMessageValidate);
        c->doValidate(PLWObjectPathItem::enumValueTypes(0), PLWObjectPathList());
        for (const QList<QVariant> &args : spy)
            if (args.value(2).toString() == rule)
                reported << c->getName();
    }
    QCOMPARE(reported, (QStringList{"a", "c"}));
}

void TestMYPlugin::modelFile()
{
    // One model carrying every MySQL-only attribute: column flags, a full-text index, a prefix
    // length, table options, a view check option, a function's creation text and a trigger. It is
    // written, checked in the file, read back, compared, and written again.
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *p = swtest::addTable(m.get(), QStringLiteral("person"), {"id INT(10) NOT NULL", "name VARCHAR(40)", "kind ENUM"});
    PMTableNormal *o = swtest::addTable(m.get(), QStringLiteral("orders"), {"id INT NOT NULL", "person_id INT"});
    swtest::addKey(p, PMTableBase::KeyPrimary, QStringLiteral("person_pk"), {"id"});
    swtest::addKey(o, PMTableBase::KeyPrimary, QStringLiteral("orders_pk"), {"id"});
    // The reference's key gets ON DELETE CASCADE, so a referential action also passes through the
    // file.
    swtest::addReference(m.get(), QStringLiteral("orders_person"), o, p, {{"person_id", "id"}})->getKey()->setOnDelete(QStringLiteral("CASCADE"));
    PMColumn *id = p->getColumn(QStringLiteral("id"));
    call(id, "setUnsigned", true);
    call(id, "setAutoInc", true);
    call(id, "setZeroFill", true);
    call(p->getColumn(QStringLiteral("name")), "setBinary", true);
    p->getColumn(QStringLiteral("kind"))->setValues({QStringLiteral("a"), QStringLiteral("b'c")});
    PMIndex *ix = swtest::addIndex(p, QStringLiteral("person_name"), {"name"});
    call(ix, "setFullText", true);
    // The DESC order and the prefix length 8 sit on the same index column, so both must survive
    // the round trip together.
    PMIndex *prefix = swtest::addIndex(p, QStringLiteral("person_prefix"), {"name DESC"});
    call(prefix->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1).front(), "setLength", QStringLiteral("8"));
    // Every option name must be known to setOption. Type, AutoInc, Checksum, RaidType, RaidChunks,
    // DataDir and Password all are. AutoInc keeps its surrounding spaces, and the file check below
    // expects " 5 ".
    for (const auto &[name, value] : {std::pair<const char *, const char *>{"Type", "MyISAM"}, {"AutoInc", " 5 "}, {"Checksum", "1"},
                                      {"RaidType", "STRIPED"}, {"RaidChunks", "2"}, {"DataDir", "/d"}, {"Password", "pw"}}) {
        bool known = false;
        QMetaObject::invokeMethod(p, "setOption", Q_RETURN_ARG(bool, known), Q_ARG(QString, QLatin1String(name)),
                                  Q_ARG(QString, QLatin1String(value)));
        QVERIFY2(known, name);
    }
    PMView *v = m->getNewView(QPoint(400, 0));
    v->setName(QStringLiteral("v"));
    v->setDef(QStringLiteral("SELECT id FROM person"));
    call(v, "setCheckOption", QStringLiteral("CASCADED"));
    PMFunction *f = m->getNewFunction();
    f->setName(QStringLiteral("f"));
    call(f, "setCreateText", QStringLiteral("CREATE FUNCTION f() RETURNS INT RETURN 1"));
    PMTrigger *g = m->getNewTrigger();
    g->setName(QStringLiteral("g"));
    g->setDef(QStringLiteral("BEFORE INSERT ON person FOR EACH ROW SET NEW.name = 'x'"));

    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.mym"));
    QVERIFY(m->doDataWrite(first));
    const QByteArray bytes = swtest::readAll(first);
    // "<MYIndex " carries a trailing space, so the match cannot be satisfied by "<MYIndexColumn"
    // alone.
    for (const char *text : {"<MYTable", "<MYColumn", "<MYIndex ", "<MYIndexColumn", "<MYKey", "<MYReference", "<MYView",
                             "<MYFunction", "<MYTrigger", "Unsigned=\"1\"", "AutoInc=\"1\"", "ZeroFill=\"1\"", "Binary=\"1\"",
                             "FullText=\"1\"", "Length=\"8\"", "CheckOption=\"CASCADED\"", "Type=\"MyISAM\"", "AutoInc=\" 5 \"",
                             "Checksum=\"1\"", "RaidType=\"STRIPED\"", "RaidChunks=\"2\"", "DataDir=\"/d\"", "CreateText"})
        QVERIFY2(bytes.contains(text), text);
    // A second model reads the file. Its outline, the person table's script, a RAID option, and
    // the id and name flags must all match the first model.
    std::unique_ptr<PMModel> back(model());
    QVERIFY(back->doDataRead(first));
    PMTableBase *pBack = tableOf(back.get(), QStringLiteral("person"));
    QVERIFY(pBack);
    QCOMPARE(swtest::outline(back.get()), swtest::outline(m.get()));
    QCOMPARE(pBack->getSQLCreate(false), p->getSQLCreate(false));
    // RaidChunks is never written into a script, yet it survives the file.
    QCOMPARE(option(pBack, QStringLiteral("RaidChunks")), QStringLiteral("2"));
    PMColumn *idBack = pBack->getColumn(QStringLiteral("id"));
    QVERIFY(invoked<bool>(idBack, "getUnsigned") && invoked<bool>(idBack, "getAutoInc") && invoked<bool>(idBack, "getZeroFill"));
    QVERIFY(!invoked<bool>(idBack, "getBinary"));
    const QString script = m->getSQLCreate(false);
    // Scripts from the original and the re-read model must agree, including the full-text index
    // and the trigger.
    QCOMPARE(back->getSQLCreate(false), script);
    // Written again: byte-identical.
    const QString again = dir.filePath(QStringLiteral("again.mym"));
    // Writing the re-read model again must give the same bytes. textDifference describes any
    // difference and is empty when there is none.
    QVERIFY(back->doDataWrite(again));
    const QString difference = swtest::textDifference(bytes, swtest::readAll(again));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    // A flag of "0", or of no number, reads as off; an absent option keeps
    // its value.
    QDomDocument doc;
    // A hand-written table element in the file's other forms: a column under the PMColumn tag, and
    // an index column as a lower-case indexcolumn element with lower-case name and length
    // attributes. Checksum "0" and PackKeys "yes" both come back as unset.
    doc.setContent(QStringLiteral("<MYTable Name=\"t\" Checksum=\"0\" PackKeys=\"yes\" Type=\"InnoDB\">"
                                  "<PMColumn Name=\"a\" DataType=\"INT\" AutoInc=\"0\" Unsigned=\"1\"/>"
                                  "<MYIndex Name=\"ix\" FullText=\"1\"><indexcolumn name=\"a\" length=\"4\"/></MYIndex></MYTable>"));
    QDomElement e = doc.documentElement();
    MVCModel *object = nullptr;
    bool existing = false;
    // The element is loaded into back, the model that already holds the read file.
    QVERIFY(back->doLoadObject(&object, &existing, &e, false));
    QCOMPARE(option(object, QStringLiteral("Checksum")), QString());
    QCOMPARE(option(object, QStringLiteral("PackKeys")), QString());
    QCOMPARE(option(object, QStringLiteral("Type")), QStringLiteral("InnoDB"));
    auto *t = static_cast<PMTableBase *>(object);
    // Although the tag is PMColumn, the column is created as the plug-in's MYColumn.
    QCOMPARE(QLatin1String(t->getColumns().front()->metaObject()->className()), QLatin1String("MYColumn"));
    QVERIFY(!invoked<bool>(t->getColumns().front(), "getAutoInc"));
    QVERIFY(invoked<bool>(t->getColumns().front(), "getUnsigned"));
    QCOMPARE(t->getIndexes().size(), 1);
    // The index read from this form keeps its full-text flag and its one column with length 4.
    PMIndex *legacy = t->getIndexes().front();
    QVERIFY(invoked<bool>(legacy, "getFullText"));
    const MVCModelList legacyColumns = legacy->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1);
    QCOMPARE(legacyColumns.size(), size_t(1));
    QCOMPARE(invoked<QString>(legacyColumns.front(), "getLength"), QStringLiteral("4"));
}

void TestMYPlugin::tableOptionsPage()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("t"), {"a INT"});
    bool known = false;
    // The engine "Aria" is not among the page's choices. The check below shows that the editable
    // combo still shows it.
    QMetaObject::invokeMethod(t, "setOption", Q_RETURN_ARG(bool, known), Q_ARG(QString, QStringLiteral("Type")),
                              Q_ARG(QString, QStringLiteral("Aria")));
    // The table's properties dialog and its options page are separate widgets. Only the options
    // page is driven here.
    std::unique_ptr<QWidget> dialog(t->getPropertiesWidget(nullptr));
    QCOMPARE(QLatin1String(dialog->metaObject()->className()), QLatin1String("MYPropTable"));
    std::unique_ptr<PLWPropWidget> page(t->getOptionsWidget(nullptr));
    QCOMPARE(QLatin1String(page->metaObject()->className()), QLatin1String("MYPropTableOptions"));
    auto *grid = page->findChild<QTableWidget *>(QStringLiteral("tableProperties"));
    QVERIFY(grid);
    // The options grid has 15 rows, each labelled in column 0 with its editor in column 1, which
    // is the layout rowEditor relies on.
    QCOMPARE(grid->rowCount(), 15);
    QVERIFY(!grid->isHidden());
    auto *engine = rowEditor<QComboBox>(grid, QStringLiteral("ENGINE"));
    QVERIFY(engine && engine->isEditable());
    // A typed engine that is none of the choices is shown and kept.
    QCOMPARE(engine->currentText(), QStringLiteral("Aria"));
    auto *password = rowEditor<QLineEdit>(grid, QStringLiteral("PASSWORD"));
    // The password editor hides its text.
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    password->setText(QStringLiteral("secret"));
    // MAX ROWS and AUTO INCREMENT are both entered as " 100 ". After apply, MaxRows is stored as
    // "100" while AutoInc keeps " 100 ", so only some fields are trimmed.
    rowEditor<QLineEdit>(grid, QStringLiteral("MAX ROWS"))->setText(QStringLiteral(" 100 "));
    rowEditor<QLineEdit>(grid, QStringLiteral("AUTO INCREMENT"))->setText(QStringLiteral(" 100 "));
    rowEditor<QCheckBox>(grid, QStringLiteral("PACK KEYS"))->setChecked(true);
    // Nothing is written before the dialog is applied.
    QCOMPARE(option(t, QStringLiteral("MaxRows")), QString());
    // slotApply is the step that writes the edited rows back to the table's options.
    page->slotApply();
    QCOMPARE(option(t, QStringLiteral("Type")), QStringLiteral("Aria"));
    QCOMPARE(option(t, QStringLiteral("MaxRows")), QStringLiteral("100"));
    QCOMPARE(option(t, QStringLiteral("AutoInc")), QStringLiteral(" 100 "));
    QCOMPARE(option(t, QStringLiteral("Password")), QStringLiteral("secret"));
    QCOMPARE(option(t, QStringLiteral("PackKeys")), QStringLiteral("1"));
    // Choosing item 0 and applying stores an empty Type. With no Type, the script has no ENGINE
    // clause.
    engine->setCurrentIndex(0);
    page->slotApply();
    QCOMPARE(option(t, QStringLiteral("Type")), QString());
    QVERIFY(!t->getSQLCreate(false).contains(QLatin1String("ENGINE")));
}

void TestMYPlugin::indexDialog()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("t"), {"a VARCHAR(20)", "b TEXT"});
    PMIndex *ix = swtest::addIndex(t, QStringLiteral("ix"), {"b"});
    std::unique_ptr<QWidget> dialog(ix->getPropertiesWidget(nullptr));
    QCOMPARE(QLatin1String(dialog->metaObject()->className()), QLatin1String("MYPropIndex"));
    auto *tabs = dialog->findChild<QTabWidget *>();
    // The seven pages in order. Options is at index 2 and Columns, an MVCPropTable, at index 1.
    QCOMPARE(tabTexts(tabs), (QStringList{"General", "Columns", "Options", "Preview", "Notes", "Rules", "Used By"}));
    QWidget *options = tabs->widget(2);
    auto *grid = options->findChild<QTableWidget *>();
    // The Options grid has 4 rows, among them FullText and Unique.
    QCOMPARE(grid->rowCount(), 4);
    rowEditor<QCheckBox>(grid, QStringLiteral("FullText"))->setChecked(true);
    rowEditor<QCheckBox>(grid, QStringLiteral("Unique"))->setChecked(true);
    auto *columns = qobject_cast<MVCPropTable *>(tabs->widget(1));
    QVERIFY(columns);
    QTableWidget *rows = columns->getTable();
    QCOMPARE(rows->rowCount(), 1);
    // Row 0 of the Columns table is the index's one column: its name in a combo in cell 1, its
    // prefix length as item text in cell 2.
    auto *name = qobject_cast<QComboBox *>(rows->cellWidget(0, 1));
    QCOMPARE(name->currentText(), QStringLiteral("b"));
    // The length is entered with spaces and stored as "12" after apply. Until then, FullText is
    // still off, as the next check shows.
    rows->setItem(0, 2, new QTableWidgetItem(QStringLiteral(" 12 ")));
    QVERIFY(!invoked<bool>(ix, "getFullText"));
    QVERIFY(QMetaObject::invokeMethod(dialog.get(), "slotApply"));
    QVERIFY(invoked<bool>(ix, "getFullText") && ix->getUnique());
    MVCModel *indexColumn = ix->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1).front();
    QCOMPARE(invoked<QString>(indexColumn, "getLength"), QStringLiteral("12"));
    // Unique is set along with FullText, and the head checked here is CREATE UNIQUE INDEX. The
    // length is written as the prefix b(12).
    QVERIFY(ix->getSQLCreate(false).startsWith(QLatin1String("CREATE UNIQUE INDEX ix ON t\n(\n  b(12)\n")));

    // The Options page (the library's) keeps its widths as the MySQL page.
    grid->setColumnWidth(0, 111);
    // Destroying the dialog stores the widths, so the settings are read only after the reset. The
    // Options page saves them under the key MYPropIndexOptions, and nothing is written under
    // PMPropIndexOptions. A reopened dialog takes the width 111 back.
    dialog.reset();
    PLWSettings settings;
    QCOMPARE(settings.readNumEntry(QStringLiteral("/Plinthwork/MYPropIndexOptions/Col0/Width")), 111);
    QCOMPARE(settings.readNumEntry(QStringLiteral("/Plinthwork/PMPropIndexOptions/Col0/Width"), -1), -1);
    std::unique_ptr<QWidget> again(ix->getPropertiesWidget(nullptr));
    QCOMPARE(again->findChild<QTabWidget *>()->widget(2)->findChild<QTableWidget *>()->columnWidth(0), 111);
}

void TestMYPlugin::columnDialog()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("t"), {"a INT NOT NULL", "v VARCHAR(4)"});
    swtest::addKey(t, PMTableBase::KeyPrimary, QStringLiteral("pk"), {"a"});
    PMColumn *a = t->getColumn(QStringLiteral("a"));
    std::unique_ptr<QWidget> dialog(a->getPropertiesWidget(nullptr));
    QCOMPARE(QLatin1String(dialog->metaObject()->className()), QLatin1String("MYPropColumn"));
    auto *tabs = dialog->findChild<QTabWidget *>();
    QCOMPARE(tabTexts(tabs).mid(0, 3), (QStringList{"General", "Data Type", "Checks"}));
    QWidget *checks = tabs->widget(2);
    QCOMPARE(QLatin1String(checks->metaObject()->className()), QLatin1String("MYPropColumnChecks"));
    auto *grid = checks->findChild<QTableWidget *>();
    // 16 rows on the Checks page. The last four, 12 to 15, are the MySQL flags, in the order
    // listed below.
    QCOMPARE(grid->rowCount(), 16);
    QStringList labels;
    for (int row = 12; row < 16; ++row)
        labels << grid->item(row, 0)->text();
    QCOMPARE(labels, (QStringList{"Unsigned", "Zero Fill", "Binary", "Auto Increment"}));
    auto *primary = rowEditor<QCheckBox>(grid, QStringLiteral("Primary Key"));
    // a is in the primary key, so its Primary Key box is shown checked and cannot be changed here.
    QVERIFY(primary->isChecked() && !primary->isEnabled());
    rowEditor<QCheckBox>(grid, QStringLiteral("Unsigned"))->setChecked(true);
    rowEditor<QCheckBox>(grid, QStringLiteral("Auto Increment"))->setChecked(true);
    // The default is typed with spaces and stored as "1". The check below expects the line "a INT
    // UNSIGNED NOT NULL DEFAULT 1 AUTO_INCREMENT": UNSIGNED follows the type and AUTO_INCREMENT
    // comes last.
    rowEditor<QComboBox>(grid, QStringLiteral("Default"))->setEditText(QStringLiteral(" 1 "));
    QVERIFY(!invoked<bool>(a, "getUnsigned"));
    QVERIFY(QMetaObject::invokeMethod(dialog.get(), "slotApply"));
    QVERIFY(invoked<bool>(a, "getUnsigned") && invoked<bool>(a, "getAutoInc") && !invoked<bool>(a, "getBinary"));
    QVERIFY(a->getPrimaryKey());
    QCOMPARE(a->getDefault(), QStringLiteral("1"));
    QCOMPARE(a->getSQLCreate(false), QStringLiteral("a INT UNSIGNED NOT NULL DEFAULT 1 AUTO_INCREMENT"));
    // Flags are stored whatever the type; the line writes what the type has.
    PMColumn *v = t->getColumn(QStringLiteral("v"));
    // For VARCHAR v, both flags are stored, but only BINARY appears in its line. The
    // AUTO_INCREMENT flag stays in the model without reaching the line.
    std::unique_ptr<QWidget> other(v->getPropertiesWidget(nullptr));
    auto *otherGrid = other->findChild<QTabWidget *>()->widget(2)->findChild<QTableWidget *>();
    rowEditor<QCheckBox>(otherGrid, QStringLiteral("Auto Increment"))->setChecked(true);
    rowEditor<QCheckBox>(otherGrid, QStringLiteral("Binary"))->setChecked(true);
    QVERIFY(QMetaObject::invokeMethod(other.get(), "slotApply"));
    QVERIFY(invoked<bool>(v, "getAutoInc"));
    QCOMPARE(v->getSQLCreate(false), QStringLiteral("v VARCHAR(4) BINARY"));
    // The Checks page keeps its widths under its own class name.
    grid->setColumnWidth(0, 97);
    // As with the index dialog, the width is saved when the dialog is destroyed. It is then read
    // back with -1 as the default, so an absent entry cannot pass as 97.
    dialog.reset();
    PLWSettings settings;
    QCOMPARE(settings.readNumEntry(QStringLiteral("/Plinthwork/MYPropColumnChecks/Col0/Width"), -1), 97);
    std::unique_ptr<QWidget> reopened(a->getPropertiesWidget(nullptr));
    QCOMPARE(reopened->findChild<QTabWidget *>()->widget(2)->findChild<QTableWidget *>()->columnWidth(0), 97);
}

// A table drawn in the editor is a MySQL table; the model's script, as the
// window's Create command asks for it, is MySQL's.
void TestMYPlugin::designedInTheEditor()
{
    swtest::ScriptedPrompts prompts;
    // Any dialog opened while drawing is answered automatically: the tabbed properties dialog is
    // accepted, and every other dialog is rejected.
    prompts.answerDialog = [](QDialog *d) { return int(qobject_cast<PLWTabDialog *>(d) ? QDialog::Accepted : QDialog::Rejected); };
    QTabWidget tabs;
    // The editor opens into tabs. The inner block destroys the model and its editor before the
    // editor parent is cleared.
    workspace.setEditorParent(&tabs);
    {
        std::unique_ptr<PMModel> m(model());
        // getSQL must be an invokable member, since the script is requested below by name through
        // invokeMethod.
        QVERIFY(m->metaObject()->indexOfMethod("getSQL()") >= 0);
        QVERIFY(m->slotOpenEditor());
        auto *editor = qobject_cast<PMModelEditor *>(m->getEditor());
        QVERIFY(editor);
        editor->slotSetDrawModeTable();
        // A left click in table draw mode adds exactly one MYTable, placed in the editor's own
        // scene.
        QTest::mouseClick(editor->getContainer()->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
        const MVCModelList tables = m->getModels(QString(), QString(), QStringLiteral("MYTable"), -1);
        QCOMPARE(tables.size(), size_t(1));
        auto *table = static_cast<PMTableNormal *>(tables.front());
        QCOMPARE(table->scene(), static_cast<QGraphicsScene *>(editor->getScene()));
        // order is a MySQL reserved word, so the expected script quotes the table name in
        // backticks, while id and the key stay bare.
        table->setName(QStringLiteral("order"));
        swtest::addColumn(table, QStringLiteral("id INT NOT NULL"));
        call(table->getColumn(QStringLiteral("id")), "setAutoInc", true);
        swtest::addKey(table, PMTableBase::KeyPrimary, QStringLiteral("order_pk"), {"id"});
        QString script;
        QVERIFY(QMetaObject::invokeMethod(m.get(), "getSQL", Q_RETURN_ARG(QString, script)));
        // The whole CREATE TABLE is matched exactly, including the newlines, the two-space indent,
        // AUTO_INCREMENT after NOT NULL, and the PRIMARY KEY line.
        QVERIFY2(script.contains(QLatin1String("\nCREATE TABLE `order`\n(\n  id INT NOT NULL AUTO_INCREMENT,\nPRIMARY KEY ( id )\n);\n")),
                 qPrintable(script));
        QVERIFY(script.contains(QLatin1String("DROP TABLE `order`;\n")));

        // A view drawn by a click is named and takes the size of its name;
        // accepting its dialog fits the box to its columns.
        editor->slotSetDrawModeView();
        QTest::mouseClick(editor->getContainer()->viewport(), Qt::LeftButton, {}, QPoint(400, 40));
        const MVCModelList views = m->getModels(QString(), QString(), QStringLiteral("PMView"), -1);
        QCOMPARE(views.size(), size_t(1));
        auto *view = static_cast<PMView *>(views.front());
        // A view drawn by a click is named "view" followed by its OID.
        QCOMPARE(view->getName(), QStringLiteral("view%1").arg(view->getOID()));
        // The box must be at least as wide as the name drawn in bold.
        QFont bold = view->getFont();
        bold.setWeight(QFont::Bold);
        QVERIFY2(view->boundingRect().width() >= QFontMetrics(bold).horizontalAdvance(view->getName()),
                 qPrintable(QString::number(view->boundingRect().width())));
        const QString wide = QStringLiteral("a_column_of_a_rather_long_name_indeed");
        // The column list holds one long name. Once the definition is applied, the box must be at
        // least as wide as that name in the view's font.
        view->setColumns({wide});
        std::unique_ptr<QWidget> dialog(view->getPropertiesWidget(nullptr));
        auto *pages = dialog->findChild<QTabWidget *>();
        QVERIFY(pages && tabTexts(pages).contains(QStringLiteral("Definition")));
        auto *definition = pages->widget(tabTexts(pages).indexOf(QStringLiteral("Definition")))->findChild<QPlainTextEdit *>();
        QVERIFY(definition);
        definition->setPlainText(QStringLiteral("SELECT %1 FROM `order`").arg(wide));
        QVERIFY(QMetaObject::invokeMethod(dialog.get(), "slotApply"));
        QCOMPARE(view->getColumns(), QStringList{wide});
        QVERIFY2(view->boundingRect().width() >= QFontMetrics(view->getFont()).horizontalAdvance(wide),
                 qPrintable(QString::number(view->boundingRect().width())));
        // The modified flag is cleared before the block ends and the model is destroyed.
        m->setModified(false);
    }
    workspace.setEditorParent(nullptr);
}

void TestMYPlugin::drawnReferenceTakesKeyType()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *orders = swtest::addTable(m.get(), QStringLiteral("orders"), {"id INT NOT NULL"});
    PMColumn *id = orders->getColumn(QStringLiteral("id"));
    call(id, "setUnsigned", true);
    call(id, "setAutoInc", true);
    swtest::addKey(orders, PMTableBase::KeyPrimary, QStringLiteral("orders_pk"), {"id"});
    PMTableNormal *lines = swtest::addTable(m.get(), QStringLiteral("order_line"), {"no INT NOT NULL"});
    // In reference draw mode, getNewObject makes a reference. The mode is reset to 0 right away,
    // so later calls make no further references.
    m->setDrawMode(PMModel::DrawReference);
    auto *line = qobject_cast<PMReference *>(m->getNewObject(QPoint(0, 0)));
    m->setDrawMode(0);
    QVERIFY(line);
    // doSetUp takes the child table first and the parent second. The reference is then registered
    // both ways with the child's proxy.
    line->doSetUp(lines, orders);
    MVCModel *proxy = lines->getProxyUses(line);
    proxy->doUsesAdd(line);
    line->doUsedByAdd(proxy);
    // The new column has the key's type and sign, not its counter: the
    // server takes the foreign key only when both sides are alike.
    PMColumn *fk = lines->getColumn(QStringLiteral("orders_id"));
    // The new column's name, orders_id, joins the parent table's name and its key column's name.
    QVERIFY(fk);
    QCOMPARE(fk->getDataType(), QStringLiteral("INT"));
    // autoInc starts true, so if getAutoInc cannot be invoked the check on it fails instead of
    // passing. isUnsigned starts false for the same reason.
    bool isUnsigned = false, autoInc = true;
    QMetaObject::invokeMethod(fk, "getUnsigned", Q_RETURN_ARG(bool, isUnsigned));
    QMetaObject::invokeMethod(fk, "getAutoInc", Q_RETURN_ARG(bool, autoInc));
    QVERIFY(isUnsigned);
    QVERIFY(!autoInc);
    // The line written with its argument true must also lack AUTO_INCREMENT.
    QVERIFY2(!fk->getSQLCreate(true).contains(QLatin1String("AUTO_INCREMENT")), qPrintable(fk->getSQLCreate(true)));
}

void TestMYPlugin::logicalTypeIn_data()
{
    QTest::addColumn<QString>("logical");
    QTest::addColumn<QString>("type");
    // Each row maps a logical type name to the MySQL type the column receives. Several logical
    // names share one MySQL type: every INTERVAL maps to INTEGER, and WCHAR and GUID both map to
    // CHAR.
    const char *rows[][2] = {
        {"CHAR", "CHAR"}, {"VARCHAR", "VARCHAR"}, {"DECIMAL", "DECIMAL"}, {"NUMERIC", "NUMERIC"},
        {"SMALLINT", "SMALLINT"}, {"INTEGER", "INTEGER"}, {"REAL", "REAL"}, {"FLOAT", "FLOAT"}, {"BIT", "BIT"},
        {"TINYINT", "TINYINT"}, {"BIGINT", "BIGINT"}, {"DATE", "DATE"}, {"TIME", "TIME"},
        {"TIMESTAMP", "TIMESTAMP"}, {"LONG VARCHAR", "LONGTEXT"}, {"LONGWVARCHAR", "LONGTEXT"},
        {"WCHAR", "CHAR"}, {"GUID", "CHAR"}, {"VARWCHAR", "VARCHAR"}, {"DOUBLE PRECISION", "DOUBLE"},
        {"BINARY", "BLOB"}, {"VARBINARY", "MEDIUMBLOB"}, {"LONG VARBINARY", "LONGBLOB"},
        {"UTCDATETIME", "TIMESTAMP"}, {"UTCTIME", "TIME"}, {"INTERVAL MONTH", "INTEGER"},
        {"INTERVAL YEAR", "INTEGER"}, {"INTERVAL YEAR TO MONTH", "INTEGER"}, {"INTERVAL DAY", "INTEGER"},
        {"INTERVAL HOUR", "INTEGER"}, {"INTERVAL MINUTE", "INTEGER"}, {"INTERVAL SECOND", "INTEGER"},
        {"INTERVAL DAY TO HOUR", "INTEGER"}, {"INTERVAL DAY TO MINUTE", "INTEGER"},
        {"INTERVAL DAY TO SECOND", "INTEGER"}, {"INTERVAL HOUR TO MINUTE", "INTEGER"},
        {"INTERVAL HOUR TO SECOND", "INTEGER"}, {"INTERVAL MINUTE TO SECOND", "INTEGER"},
        // No row (the lookup is exact, and MySQL's own names are no
        // logical types): an empty type and a warning.
        {"MONEY", ""}, {"varchar", ""}, {"LONGBLOB", ""}};
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

void TestMYPlugin::logicalTypeIn()
{
    QFETCH(QString, logical);
    QFETCH(QString, type);
    std::unique_ptr<PMModel> m(model());
    // loadLogicalType loads an attribute of the given logical type into a new column. It returns
    // the column, the messages sent, and the count of warnings logged.
    const swtest::LogicalTypeIn in = swtest::loadLogicalType(m.get(), logical);
    PMColumn *column = in.column;
    const QList<QList<QVariant>> &messages = in.messages;
    QCOMPARE(column->getDataType(), type);
    // Length 20, precisions 10 and 3, and scale 2 are expected in every row, including those whose
    // type comes out empty. The arguments are therefore kept even when the name has no row.
    QCOMPARE(column->getLength(), QStringLiteral("20"));
    QCOMPARE(column->getPrecision1(), QStringLiteral("10"));
    QCOMPARE(column->getPrecision2(), QStringLiteral("3"));
    QCOMPARE(column->getScale(), QStringLiteral("2"));
    if (type.isEmpty()) {
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().at(0).toString(), QStringLiteral("WARNING"));
        // An unknown name yields exactly one message: a WARNING reading "Unknown data type"
        // followed by the name as given.
        QCOMPARE(messages.first().at(1).toString(), QStringLiteral("Unknown data type %1").arg(logical));
        QCOMPARE(in.warnings, 1u);
    } else {
        QCOMPARE(messages.size(), 0);
        QCOMPARE(in.warnings, 0u);
    }
    // The arguments were in place when the type was set.
    if (type == QLatin1String("VARCHAR"))
        QCOMPARE(column->getDataTypeWithArgs(), QStringLiteral("VARCHAR(20)"));
    // DECIMAL takes length and scale, not the precisions: "DECIMAL(20,2)" shows 20 and 2.
    if (type == QLatin1String("DECIMAL"))
        QCOMPARE(column->getDataTypeWithArgs(), QStringLiteral("DECIMAL(20,2)"));
}

void TestMYPlugin::logicalTypeOut_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("logical");
    QTest::addColumn<bool>("known");
    // The reverse map, from MySQL type to logical type. Names with no logical counterpart go to
    // the nearest one: BOOL to TINYINT, ENUM and SET to VARCHAR, TEXT and its larger sizes to LONG
    // VARCHAR, YEAR and MEDIUMINT to INTEGER.
    const char *rows[][2] = {
        {"TINYINT", "TINYINT"}, {"BIT", "BIT"}, {"SMALLINT", "SMALLINT"}, {"INTEGER", "INTEGER"},
        {"BIGINT", "BIGINT"}, {"FLOAT", "FLOAT"}, {"DOUBLE PRECISION", "DOUBLE PRECISION"}, {"REAL", "REAL"},
        {"DECIMAL", "DECIMAL"}, {"NUMERIC", "NUMERIC"}, {"DATE", "DATE"}, {"TIMESTAMP", "TIMESTAMP"},
        {"TIME", "TIME"}, {"CHAR", "CHAR"}, {"VARCHAR", "VARCHAR"}, {"BOOL", "TINYINT"},
        {"MEDIUMINT", "INTEGER"}, {"INT", "INTEGER"}, {"YEAR", "INTEGER"}, {"DOUBLE", "DOUBLE PRECISION"},
        {"DEC", "DECIMAL"}, {"DATETIME", "TIMESTAMP"}, {"TINYTEXT", "VARCHAR"}, {"ENUM", "VARCHAR"},
        {"SET", "VARCHAR"}, {"TEXT", "LONG VARCHAR"}, {"MEDIUMTEXT", "LONG VARCHAR"},
        {"LONGTEXT", "LONG VARCHAR"}, {"TINYBLOB", "BINARY"}, {"BLOB", "BINARY"},
        {"MEDIUMBLOB", "VARBINARY"}, {"LONGBLOB", "LONG VARBINARY"}};
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]) << true;
    // Without a row: on unchanged, with a warning.
    for (const char *name : {"GEOMETRY", "varchar", ""})
        QTest::newRow(*name ? name : "empty") << QString::fromLatin1(name) << QString::fromLatin1(name) << false;
}

void TestMYPlugin::logicalTypeOut()
{
    QFETCH(QString, type);
    QFETCH(QString, logical);
    QFETCH(bool, known);
    std::unique_ptr<PMModel> m(model());
    // The translation and the warning check are done by the kit's checkLogicalTypeOut.
    swtest::checkLogicalTypeOut(m.get(), type, logical, known);
}

void TestMYPlugin::logicalDomains()
{
    std::unique_ptr<PMModel> m(model());
    // A logical model made here only as the source of domains and attributes. It is not a child of
    // workspace.
    LMModel lm(nullptr);
    LMDomain *logical = lm.getNewDomain();
    logical->setName(QStringLiteral("picture_t"));
    logical->setDataType(QStringLiteral("LONG VARBINARY"));
    logical->setLength(QStringLiteral("8"));

    // A logical domain's type is translated like a column's.
    PMDomain *domain = m->getNewDomain();
    QSignalSpy messages(domain, &MVCModel::signalMessageGeneral);
    // LONG VARBINARY becomes LONGBLOB, the length 8 is copied, and no message is sent.
    domain->doLoadDataType(logical);
    QCOMPARE(domain->getDataType(), QStringLiteral("LONGBLOB"));
    QCOMPARE(domain->getLength(), QStringLiteral("8"));
    QCOMPARE(messages.size(), 0);

    // Back to the logical model the MySQL name goes unchanged, and a name
    // of the model's own types comes back as it went.
    domain->doSaveDataType(logical);
    QCOMPARE(logical->getDataType(), QStringLiteral("LONGBLOB"));
    domain->setDataType(QString());
    domain->doLoadDataType(logical);
    QCOMPARE(domain->getDataType(), QStringLiteral("LONGBLOB"));
    QCOMPARE(messages.size(), 0);

    // A name without a row: empty, reported; the length is still taken.
    logical->setDataType(QStringLiteral("MONEY"));
    logical->setLength(QStringLiteral("9"));
    // The warning count is taken before the load, so the check afterwards sees exactly the one
    // warning this load adds.
    const unsigned before = m->log()->warningsLogged();
    domain->doLoadDataType(logical);
    QCOMPARE(domain->getDataType(), QString());
    QCOMPARE(domain->getLength(), QStringLiteral("9"));
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().at(1).toString(), QStringLiteral("Unknown data type MONEY"));
    QCOMPARE(m->log()->warningsLogged(), before + 1);

    // MySQL has no domains: an attribute with one takes the domain's type
    // and arguments, translated, and links no domain.
    logical->setDataType(QStringLiteral("VARWCHAR"));
    logical->setLength(QStringLiteral("30"));
    // The attribute has its own type INTEGER but uses the domain, whose type is now VARWCHAR(30).
    LMAttribute *attribute = lm.getNewEntity(QPoint(0, 0))->getNewAttribute();
    attribute->setDataType(QStringLiteral("INTEGER"));
    attribute->doUsesAdd(logical);
    logical->doUsedByAdd(attribute);
    PMColumn *column = m->getNewTable(QPoint(0, 0))->getNewColumn();
    // The column takes the domain's type, translated to VARCHAR with the domain's length 30,
    // instead of the attribute's INTEGER. No domain is linked to it.
    column->doLoadDataType(attribute);
    QCOMPARE(column->getDataTypeWithArgs(), QStringLiteral("VARCHAR(30)"));
    QVERIFY(!column->getDomain());
}

void TestMYPlugin::logicalRoundTrip()
{
    // Types whose two rows lead back to themselves, with their arguments.
    const QStringList types = {"VARCHAR(20)", "CHAR(3)", "DECIMAL(10,2)", "NUMERIC(8,3)", "FLOAT(7,2)",
                               "DOUBLE(12,4)", "REAL(6,1)", "TINYINT(4)", "SMALLINT(6)", "INTEGER(11)",
                               "BIGINT(20)", "TIMESTAMP(6)", "BIT", "DATE", "TIME", "BLOB", "MEDIUMBLOB",
                               "LONGBLOB", "LONGTEXT"};
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = m->getNewTable(QPoint(10, 10));
    t->setName(QStringLiteral("every_type"));
    int n = 0;
    for (const QString &text : types) {
        PMColumn *c = t->getNewColumn();
        c->setName(QStringLiteral("c%1").arg(++n));
        // Each text is split at "(": for "DECIMAL(10,2)", open is 7, mid(8, 13 - 7 - 2) is "10,2",
        // so the length is 10 and the scale is 2. A text without "(" has no arguments. The
        // arguments are set before the type, and the next check expects the text back unchanged.
        const int open = text.indexOf(QLatin1Char('('));
        const QStringList args = open < 0 ? QStringList()
                                          : text.mid(open + 1, text.size() - open - 2).split(QLatin1Char(','));
        if (!args.isEmpty())
            c->setLength(args.at(0));
        if (args.size() > 1)
            c->setScale(args.at(1));
        c->setDataType(open < 0 ? text : text.left(open));
        QCOMPARE(c->getDataTypeWithArgs(), text);
    }

    // The physical model is saved into a logical model and loaded into a new physical one. Each
    // column must come back with the same type and arguments, and the table script must be the
    // same.
    LMModel logical(&workspace);
    QVERIFY(m->doSave(&logical));
    std::unique_ptr<PMModel> back(model());
    QVERIFY(back->doLoad(&logical));
    const auto tables = back->getModels(QString(), QString(), QStringLiteral("MYTable"), -1);
    QCOMPARE(tables.size(), size_t(1));
    auto *table = qobject_cast<PMTableNormal *>(tables.front());
    QVERIFY(table);
    QStringList got;
    for (PMColumn *c : table->getColumns())
        got << c->getDataTypeWithArgs();
    QCOMPARE(got, types);
    QCOMPARE(table->getSQLCreate(true), t->getSQLCreate(true));
}

int main(int argc, char **argv)
{
    // A QApplication rather than a core application, since the tests create widgets, dialogs and
    // an editor.
    QApplication app(argc, argv);
    TestMYPlugin test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mysqlplugin.moc"
