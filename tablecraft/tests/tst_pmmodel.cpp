// The physical model through the test plug-in: factory, defaults and
// folders, draw modes, data types, validation rules and checks, the model
// file (round trip, section readers, cancelled save) and go-to-view.
#include "DText.h"
#include "DocTestKit.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "PLWProperty.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMModel.h"
#include "PMModelEditor.h"
#include "PMKey.h"
#include "PMModelFactory.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMTableNormal.h"
#include "PMTestKit.h"
#include "PMValidationRules.h"
#include "MVCXmlWriter.h"
#include "vexa.h"

#include <QApplication>
#include <QFile>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace vexa;

namespace {

using pmtest::testFactory;

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// written content instead of stopping the test here.
QByteArray readAll(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Count of warnings the shared Logger has recorded so far; the reader tests take it before and
// after a read and compare, to learn whether the read logged a warning.
unsigned warnings() { return qzwidgets::Logger::instance()->warningsLogged(); }

// A section element read the way the file reader hands it over: handled,
// and no object made for it.
bool readSection(PMModel *m, QDomElement *e)
{
    // The out-pointer starts at the model and found starts true, so the check passes only if
    // doLoadObject clears both: the section was consumed and produced no child object.
    MVCModel *object = m;
    bool found = true;
    return m->doLoadObject(&object, &found, e, false) && !object && !found;
}

// Parses xml into doc and returns its root element; the parse result is not checked, so a
// malformed string gives a null element.
QDomElement element(QDomDocument *doc, const QString &xml)
{
    doc->setContent(xml);
    return doc->documentElement();
}

} // namespace

// Each slot builds fresh models through the test plug-in's factory. QTest runs every slot ending
// in _data before its partner slot, once per row it adds.
class TestPMModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void factoryMakesCompleteModels();
    void defaultsAndOptionWords();
    void foldersOnFirstUse();
    void drawModes_data();
    void drawModes();
    void parseDataType_data();
    void parseDataType();
    void dataTypeLookUp();
    void domainLookUp();
    void presetLevels_data();
    void presetLevels();
    void rulesRebuiltNotDoubled();
    void modelChecks_data();
    void modelChecks();
    void roundTripByteIdentical();
    void streamedSaveIsTheWholeTree();
    void grammarReader_data();
    void grammarReader();
    void validationReader_data();
    void validationReader();
    void hostileDescriptionSizes();
    void cancelledSaveKeepsOldFile();
    void goToView();

private:
    // Every model is made with container as its parent. Most tests wrap the result in unique_ptr,
    // so the model is deleted at the end of that test while container lasts for the whole fixture.
    PMModel *newModel() { return testFactory()->createModel(&container); }
    // The parent of every model this fixture makes; factoryMakesCompleteModels checks that
    // getParent returns it.
    MVCContainer container{nullptr};
};

// Organization and application names are set before any model is made. A failure here makes QTest
// skip every other slot, and every other slot depends on testFactory returning the plug-in.
void TestPMModel::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Schemawright"));
    QVERIFY2(testFactory(), "the test plug-in did not load");
    QCOMPARE(testFactory()->factoryName(), QStringLiteral("TestGrammar"));
    QVERIFY(testFactory()->factoryFP());
}

// Two calls must give two distinct models, each carrying the test grammar's six data types,
// grammar number 1 and a log.
void TestPMModel::factoryMakesCompleteModels()
{
    std::unique_ptr<PMModel> a(newModel()), b(newModel());
    QVERIFY(a && b && a != b);
    QCOMPARE(a->getParent(), static_cast<MVCModel *>(&container));
    QCOMPARE(int(a->getDataTypes().size()), 6);
    QCOMPARE(a->getGrammar(), 1);
    // The test grammar makes no views, so it does not claim them.
    QVERIFY(!a->getSupportsViews() && a->getSupportsReferences() && !a->getSupportsDomains());
    QVERIFY(a->log());
    QVERIFY(!a->getIcon().isNull());
    // On the root, getModel returns the model itself.
    QCOMPARE(a->getModel(), a.get());
}

// The defaults are create option 56, column create option 15 and display flags 7, with the
// optional texts and object links empty.
void TestPMModel::defaultsAndOptionWords()
{
    std::unique_ptr<PMModel> m(newModel());
    QVERIFY(!m->getSupportsSequences() && !m->getSupportsProcedures() && !m->getSupportsFunctions()
            && !m->getSupportsTriggers() && !m->getSupportsInheritance());
    QVERIFY(m->getScriptCreateScriptComments());
    QVERIFY(!m->getScriptCreateComments());
    QCOMPARE(m->getCreateOption(), 56u);
    QCOMPARE(m->getColumnCreateOption(), 15u);
    QCOMPARE(m->getDisplayFlags(), 7);
    QVERIFY(m->getDescription().isEmpty() && m->getAnnotation().isEmpty() && m->getDatabaseName().isEmpty());
    QVERIFY(m->getDefaultSchema().isNull() && m->getAliasSequence().isNull());
    // Worked: setCreateOption(true, 1) ORs the bit in, 56 | 1 = 57; setCreateOption(false, 8)
    // clears it, 57 & ~8 = 49; the one-argument form replaces the whole word with 5;
    // getCreateOption returns a writable reference, so |= 64 gives 5 | 64 = 69.
    m->setCreateOption(true, 1);
    QCOMPARE(m->getCreateOption(), 57u);
    m->setCreateOption(false, 8);
    QCOMPARE(m->getCreateOption(), 49u);
    m->setCreateOption(5u);
    QCOMPARE(m->getCreateOption(), 5u);
    m->getCreateOption() |= 64;
    QCOMPARE(m->getCreateOption(), 69u);
    // setDisplayFlag ORs the bits in, 7 | 8 = 15; doClearDisplayFlag(3) clears both low bits, 15 &
    // ~3 = 12.
    m->setDisplayFlag(8);
    QCOMPARE(m->getDisplayFlags(), 15);
    m->doClearDisplayFlag(3);
    QCOMPARE(m->getDisplayFlags(), 12);
}

// Each folder getter creates its container on the first call, names it, parents it to the model
// and returns that same pointer on later calls.
void TestPMModel::foldersOnFirstUse()
{
    std::unique_ptr<PMModel> m(newModel());
    // Pairs of pointer-to-member getter and expected folder name; the rules folder's name,
    // Business Rules, does not match its getter's name.
    const QList<QPair<MVCContainer *(PMModel::*)(), QString>> folders = {
        {&PMModel::getFolderTables, "Tables"},         {&PMModel::getFolderViews, "Views"},
        {&PMModel::getFolderReferences, "References"}, {&PMModel::getFolderInheritances, "Inheritances"},
        {&PMModel::getFolderDomains, "Domains"},       {&PMModel::getFolderProcedures, "Procedures"},
        {&PMModel::getFolderFunctions, "Functions"},   {&PMModel::getFolderRules, "Business Rules"},
        {&PMModel::getFolderSequences, "Sequences"},   {&PMModel::getFolderTriggers, "Triggers"},
    };
    for (const auto &[get, name] : folders) {
        MVCContainer *f = (m.get()->*get)();
        QVERIFY(f);
        QCOMPARE(f->getName(), name);
        QCOMPARE(f->getParent(), static_cast<MVCModel *>(m.get()));
        QCOMPARE((m.get()->*get)(), f);
    }
    // The QPointer turns null once the folder object is deleted, which shows that doDataClear
    // destroys the folders. After the clear, a single getter call leaves exactly one MVCContainer
    // for this getModels query to find.
    QPointer<MVCContainer> tables = m->getFolderTables();
    QVERIFY(m->doDataClear());
    QVERIFY(!tables);
    QVERIFY(m->getFolderTables());
    QCOMPARE(m->getModels(QString(), QString(), QStringLiteral("MVCContainer"), 0).size(), size_t(1));
}

// Maps each draw mode to the class name of the object getNewObject returns, with an empty string
// meaning no object. Modes 0 and 1 both give DText and modes 4 and 5 both give DRectangle, while
// 10, 12, 14 and -1 give nothing.
void TestPMModel::drawModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("made");
    QTest::newRow("arrow") << 0 << "DText";
    QTest::newRow("text") << 1 << "DText";
    QTest::newRow("title") << 2 << "DTitle";
    QTest::newRow("line") << 3 << "DLine";
    QTest::newRow("rectangle") << 4 << "DRectangle";
    QTest::newRow("rounded") << 5 << "DRectangle";
    QTest::newRow("ellipse") << 6 << "DEllipse";
    QTest::newRow("image") << 7 << "DImage";
    QTest::newRow("arc") << 8 << "DArc";
    // The plug-in makes tables and references, the library inheritance
    // lines; there are no views or derived tables.
    QTest::newRow("pm 9") << 9 << "TGTable";
    QTest::newRow("pm 10") << 10 << "";
    QTest::newRow("pm 11") << 11 << "PMReference";
    QTest::newRow("pm 12") << 12 << "";
    QTest::newRow("pm 13") << 13 << "PMInherit";
    QTest::newRow("unknown") << 14 << "";
    QTest::newRow("negative") << -1 << "";
}

// After the mode is set, a click point creates the object, and creating it must not emit
// signalObjectProperties. doSelectTables must then select the object only when it is a table, and
// doHideViews must not hide any shape this test makes.
void TestPMModel::drawModes()
{
    QFETCH(int, mode);
    QFETCH(QString, made);
    std::unique_ptr<PMModel> m(newModel());
    QSignalSpy properties(m.get(), &DDiagram::signalObjectProperties);
    m->setDrawMode(mode);
    DObject *object = m->getNewObject(QPoint(5, 5));
    // metaObject reports the most-derived class, so the plug-in's TGTable is seen rather than its
    // base.
    QCOMPARE(object ? QString::fromLatin1(object->metaObject()->className()) : QString(), made);
    QCOMPARE(properties.count(), 0);
    // Selecting and hiding by kind touch no other shape.
    m->doSelectTables();
    m->doHideViews(true);
    if (object) {
        QCOMPARE(object->isSelected(), mode == PMModel::DrawTable);
        QVERIFY(!object->hidden());
    }
}

// Rows for parseDataType, which drops each parenthesised group and keeps everything else. The
// blank before "(" stays, so "VARCHAR (20)" gives "VARCHAR ". In "a(b(c)d)e" the first ")" ends
// the group, d is kept and the stray ")" is dropped, giving "ade". Square brackets are untouched,
// and an unclosed group drops the rest of the text.
void TestPMModel::parseDataType_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stripped");
    QTest::newRow("length") << "CHARACTER VARYING(n)" << "CHARACTER VARYING";
    QTest::newRow("two args") << "NUMERIC(p,s)" << "NUMERIC";
    QTest::newRow("inside") << "time(p) without time zone" << "time without time zone";
    QTest::newRow("two groups") << "INTERVAL HOUR(p) TO SECOND(q)" << "INTERVAL HOUR TO SECOND";
    QTest::newRow("value") << "VARCHAR(20)" << "VARCHAR";
    QTest::newRow("blank kept") << "VARCHAR (20)" << "VARCHAR ";
    QTest::newRow("first close ends") << "a(b(c)d)e" << "ade";
    QTest::newRow("bracket stays") << "INTEGER[3]" << "INTEGER[3]";
    QTest::newRow("bracket and args") << "VARCHAR(n)[]" << "VARCHAR[]";
    QTest::newRow("unclosed") << "DECIMAL(10" << "DECIMAL";
    QTest::newRow("plain") << "INTEGER" << "INTEGER";
    QTest::newRow("empty") << "" << "";
}

// The second compare checks that parseDataType returns the stripped text and leaves its argument
// unchanged.
void TestPMModel::parseDataType()
{
    QFETCH(QString, text);
    QFETCH(QString, stripped);
    std::unique_ptr<PMModel> m(newModel());
    const QString before = text;
    QCOMPARE(m->parseDataType(text), stripped);
    QCOMPARE(text, before);
}

// getDataType ignores case ("varchar" finds the type whose syntax is VARCHAR(n)) but does not
// strip arguments or blanks. A synonym finds the same entry as the full name: "Double" and "double
// precision" give one pointer.
void TestPMModel::dataTypeLookUp()
{
    std::unique_ptr<PMModel> m(newModel());
    PMDataType *varchar = m->getDataType(QStringLiteral("varchar"));
    QVERIFY(varchar);
    QCOMPARE(varchar->syntax, QStringLiteral("VARCHAR(n)"));
    QVERIFY(!m->getDataType(QStringLiteral("VARCHAR(20)")));
    QVERIFY(!m->getDataType(QStringLiteral(" VARCHAR")));
    PMDataType *dbl = m->getDataType(QStringLiteral("double precision"));
    QVERIFY(dbl);
    QCOMPARE(m->getDataType(QStringLiteral("Double")), dbl);
    QCOMPARE(dbl->getSynonymType(), QStringLiteral("DOUBLE PRECISION"));
    QVERIFY(varchar->getSynonymType().isEmpty());
    QCOMPARE(dbl->description, QString::fromUtf8("<b>DOUBLE</b><p>Caf\u00e9 float.</p>"));
    // Seven entries for six types: an empty string comes first, then each type's syntax with its
    // parenthesised groups removed.
    QCOMPARE(m->getDataTypesParsed(),
             (QStringList{QString(), "VARCHAR", "DECIMAL", "INTEGER", "timestamp with time zone",
                          "INTERVAL HOUR TO SECOND", "DOUBLE"}));
    // A fresh model has no domains, so even the case-insensitive lookup finds nothing.
    QVERIFY(!m->getDomain(QStringLiteral("any"), false));
}

// Domains are found among the model's own, in the order made, without the
// deleted ones; a column takes a domain by its exact name or as the only
// one whose name contains its type.
void TestPMModel::domainLookUp()
{
    PMModel *m = newModel();
    PMModel *other = newModel();
    PMDomain *money = m->getNewDomain();
    money->setName(QStringLiteral("Money"));
    PMDomain *gone = m->getNewDomain();
    gone->setName(QStringLiteral("Gone"));
    PMDomain *code = m->getNewDomain();
    code->setName(QStringLiteral("CountryCode"));
    // A domain made in another model must not be found through m.
    other->getNewDomain()->setName(QStringLiteral("Elsewhere"));
    // Deleting a domain takes it out of the list, and the rest keep the order in which they were
    // made.
    delete gone;
    QCOMPARE(m->getDomainList(), (QList<PMDomain *>{money, code}));
    QCOMPARE(m->getDomain(QStringLiteral("Money"), true), money);
    QVERIFY(!m->getDomain(QStringLiteral("money"), true));
    QCOMPARE(m->getDomain(QStringLiteral("MONEY"), false), money);
    QVERIFY(!m->getDomain(QStringLiteral("Gone"), true));
    QVERIFY(!m->getDomain(QStringLiteral("Elsewhere"), true));
    PMTableNormal *table = m->getNewTable(QPoint(0, 0));
    PMColumn *column = table->getNewColumn();
    // "country" occurs in CountryCode and not in Money, so it has exactly one match and the column
    // takes that domain.
    column->setDataType(QStringLiteral("country"));
    QCOMPARE(column->getDomain(), code);
    PMColumn *vague = table->getNewColumn();
    // "o" occurs in both Money and CountryCode, so there is no single match: no domain is set and
    // the data type text stays "o".
    vague->setDataType(QStringLiteral("o"));
    QVERIFY(!vague->getDomain());
    QCOMPARE(vague->getDataType(), QStringLiteral("o"));
}

// Each row gives a rule's level at presets 0, 1 and 2 (low, medium, high); an empty level means
// the rule is off at that preset.
void TestPMModel::presetLevels_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("level");
    struct Row {
        const char *rule;
        const char *low, *medium, *high;
    };
    const Row rows[] = {
        {"Model name missing", "Information", "Warning", "Error"},
        {"Model comment missing", "", "", "Information"},
        {"Table comment missing", "", "", "Information"},
        {"Column comment missing", "", "", "Information"},
        {"Model description missing", "", "", "Information"},
        {"Model database type missing", "Information", "Warning", "Error"},
        {"Model author missing", "", "Information", "Warning"},
        {"Reference comment missing", "", "", "Information"},
        {"Domain name missing", "Information", "Warning", "Error"},
        {"Inherit description missing", "", "Information", "Warning"},
        {"Column data type unknown", "Information", "Warning", "Error"},
        {"Reference Expression parent column missing", "Information", "Warning", "Error"},
    };
    // Each Row expands into three test rows named "rule/preset". For example, Model author missing
    // gives "" at 0, Information at 1 and Warning at 2.
    for (const Row &r : rows) {
        const char *levels[] = {r.low, r.medium, r.high};
        for (int preset = 0; preset < 3; ++preset)
            QTest::newRow(qPrintable(QStringLiteral("%1/%2").arg(QLatin1String(r.rule)).arg(preset)))
                << preset << QString::fromLatin1(r.rule) << QString::fromLatin1(levels[preset]);
    }
}

// getValidations builds the rule list at the given preset. A rule that is off at that preset still
// exists, as a list-type property with an empty value.
void TestPMModel::presetLevels()
{
    QFETCH(int, preset);
    QFETCH(QString, rule);
    QFETCH(QString, level);
    std::unique_ptr<PMModel> m(newModel());
    m->getValidations(MVCModel::enumValidationLevels(preset));
    QCOMPARE(m->getValidationPropertyValue(rule), level);
    QVERIFY(m->getValidationProperty(rule));
    QCOMPARE(m->getValidationProperty(rule)->getType(), PLWProperty::PropertyList);
}

// The list stays empty until getValidations is called, and the high preset builds 110 rules in a
// fixed order. Calling it again at low rebuilds the list rather than appending, so there are still
// 110 unique names, now with low-preset values.
void TestPMModel::rulesRebuiltNotDoubled()
{
    std::unique_ptr<PMModel> m(newModel());
    QVERIFY(m->getValidationList().empty());
    QVERIFY(!m->getValidationProperty(QStringLiteral("Model name missing")));
    m->getValidations(MVCModel::ValidationHigh);
    QCOMPARE(m->getValidationList().size(), size_t(110));
    QCOMPARE(m->getValidationList().front()->getName(), QStringLiteral("Model name missing"));
    QCOMPARE(m->getValidationList().back()->getName(), QStringLiteral("Reference Expression parent column missing"));
    m->getValidations(MVCModel::ValidationLow);
    QCOMPARE(m->getValidationList().size(), size_t(110));
    QStringList names;
    for (PLWProperty *p : m->getValidationList())
        names << p->getName();
    // removeDuplicates returns how many entries it removed, so zero means every rule name is
    // unique.
    QCOMPARE(names.removeDuplicates(), 0);
    QCOMPARE(m->getValidationPropertyValue(QStringLiteral("Model name missing")), QStringLiteral("Information"));
    // Rule names are matched case-sensitively, and setting a value on an unknown name creates no
    // rule.
    QVERIFY(m->getValidationPropertyValue(QStringLiteral("model name missing")).isEmpty());
    m->setValidationPropertyValue(QStringLiteral("No such rule"), QStringLiteral("Error"));
    QVERIFY(m->getValidationPropertyValue(QStringLiteral("No such rule")).isEmpty());
    // A preset outside 0 to 2 leaves no rules.
    m->getValidations(MVCModel::enumValidationLevels(3));
    QVERIFY(m->getValidationList().empty());
}

// Each expected message reads "level|text". A check on the model appends the model's name in
// parentheses, giving "()" when unnamed, except Model name missing. Rules that are off at the
// preset give no message, so a named model at low reports nothing.
void TestPMModel::modelChecks_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("high unnamed") << 2 << ""
                                  << QStringList{"Error|Model name missing", "Information|Model comment missing ()",
                                                 "Information|Model description missing ()",
                                                 "Warning|Model author missing ()"};
    QTest::newRow("low unnamed") << 0 << "" << QStringList{"Information|Model name missing"};
    QTest::newRow("medium Sales") << 1 << "Sales"
                                  << QStringList{"Information|Model author missing (Sales)"};
    QTest::newRow("low Sales") << 0 << "Sales" << QStringList{};
}

void TestPMModel::modelChecks()
{
    QFETCH(int, preset);
    QFETCH(QString, name);
    QFETCH(QStringList, messages);
    std::unique_ptr<PMModel> m(newModel());
    m->setName(name);
    m->getValidations(MVCModel::enumValidationLevels(preset));
    QStringList got;
    // The handler is connected after the rules are built and before doValidate, so got holds only
    // this run's messages, in the order they were emitted.
    connect(m.get(), &MVCModel::signalMessageValidate, this,
            [&got](PLWObjectPathList, const QString &level, const QString &text) { got << level + "|" + text; });
    PLWObjectPathList path;
    // A one-item path that names the model itself, so doValidate checks the model against the
    // active rules.
    path.append(PLWObjectPathItem(PLWObjectPathItem::ValueObject, m.get(), "TGModel", name, -1));
    m->doValidate(PLWObjectPathItem::ValueObject, path);
    QCOMPARE(got, messages);
}

// Saves, reads the file into a model built at the low preset, saves again and expects identical
// bytes. The model's written options come out as CreateFlags 57 (56 | 1) and DisplayFlags 23 (7 |
// 16), with DText elements before the Validation section and Validation before Grammar.
void TestPMModel::roundTripByteIdentical()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("a.tgm"), second = dir.filePath("b.tgm"), third = dir.filePath("c.tgm");
    std::unique_ptr<PMModel> m(newModel());
    m->getValidations(MVCModel::ValidationHigh);
    m->setName("Sales");
    m->setAuthor("Ada");
    m->setDatabaseName("sales_db");
    m->setDescription(QString::fromUtf8("Orders <b>and</b> lines\n\u00fcber"));
    m->setAnnotation("note");
    m->setCreateOption(true, 1);
    m->setDisplayFlag(16);
    // An empty value switches the rule off, and after reading it must stay off rather than fall
    // back to the reader's preset.
    m->setValidationPropertyValue("Model comment missing", "");
    m->setValidationPropertyValue("Table index missing", "Error");
    m->getNewDText(QPoint(10, 10))->setName("label");
    QVERIFY(m->doDataWrite(first));
    const QByteArray bytes = readAll(first);
    QVERIFY(bytes.contains("DatabaseType=\"TestGrammar\""));
    QVERIFY(bytes.contains("CreateFlags=\"57\""));
    QVERIFY(bytes.contains("DisplayFlags=\"23\""));
    QVERIFY(bytes.indexOf("<Validation") < bytes.indexOf("<Grammar"));
    QVERIFY(bytes.indexOf("<DText") < bytes.indexOf("<Validation"));

    std::unique_ptr<PMModel> back(newModel());
    back->getValidations(MVCModel::ValidationLow);
    QVERIFY(back->doDataRead(first));
    QCOMPARE(back->getName(), QStringLiteral("Sales"));
    QCOMPARE(back->getDatabaseName(), QStringLiteral("sales_db"));
    QCOMPARE(back->getDescription(), m->getDescription());
    QCOMPARE(back->getAnnotation(), QStringLiteral("note"));
    QCOMPARE(back->getCreateOption(), 57u);
    QCOMPARE(back->getDisplayFlags(), 23);
    QVERIFY(back->getValidationPropertyValue("Model comment missing").isEmpty());
    QCOMPARE(back->getValidationPropertyValue("Table index missing"), QStringLiteral("Error"));
    // The reader was built at low, yet this rule reads back as Error: the saved high-preset values
    // replace the preset's.
    QCOMPARE(back->getValidationPropertyValue("Model name missing"), QStringLiteral("Error"));
    QCOMPARE(int(back->getDataTypes().size()), 6);
    // DOUBLE PRECISION is the synonym and DOUBLE the name, so the lookups find the matching type
    // in each model, and its saved description, with its markup and non-ASCII text, comes back
    // intact.
    QCOMPARE(back->getDataType("DOUBLE PRECISION")->description, m->getDataType("DOUBLE")->description);
    QVERIFY(back->getIsLoaded());
    QVERIFY(back->doDataWrite(second));
    QCOMPARE(readAll(second), bytes);

    // A model with nothing optional set writes none of its optional attributes.
    std::unique_ptr<PMModel> bare(newModel());
    QVERIFY(bare->doDataWrite(third));
    const QByteArray file = readAll(third);
    // Cuts the root tag from "<TGModel" to its first ">", so the absence checks look only at the
    // root element's attributes.
    const int rootAt = file.indexOf("<TGModel");
    const QByteArray plain = file.mid(rootAt, file.indexOf('>', rootAt) - rootAt);
    for (const char *absent : {"DatabaseName=", "Description=", "DescriptionSize=", "Annotation=", "AnnotationSize="})
        QVERIFY2(!plain.contains(absent), absent);
    // The default option words are written even when they are unchanged, and the rule list, never
    // built, is written as an empty Validation element.
    QVERIFY(plain.contains("CreateFlags=\"56\"") && plain.contains("DisplayFlags=\"7\""));
    QVERIFY(file.contains("<Validation/>"));
}

void TestPMModel::streamedSaveIsTheWholeTree()
{
    // The file written element by element holds the bytes of the whole
    // tree written at once: tables with columns and keys, references with
    // their pairs, a text, the comment and the sections.
    QTemporaryDir dir;
    const QString name = dir.filePath("s.tgm");
    std::unique_ptr<PMModel> m(newModel());
    m->setName("Streamed");
    // The comment and description hold characters XML reserves and a non-ASCII letter, so both
    // writers must escape them the same way.
    m->setComment(QString::fromUtf8("first ]]> second \u00e9"));
    m->setDescription("about <it>");
    QList<PMTableNormal *> tables;
    // Six tables, each with c0 as INTEGER and c1 and c2 as VARCHAR, and a primary key on c0.
    for (int t = 0; t < 6; ++t) {
        PMTableNormal *table = m->getNewTable(QPoint(20 + 200 * t, 20));
        table->setName(QStringLiteral("t%1").arg(t));
        for (int c = 0; c < 3; ++c) {
            PMColumn *column = table->getNewColumn();
            column->setName(QStringLiteral("c%1").arg(c));
            column->setDataType(c ? QStringLiteral("VARCHAR") : QStringLiteral("INTEGER"));
        }
        table->getNewKey(QStringLiteral("pk_t%1").arg(t), PMTableBase::KeyPrimary, nullptr)->addColumn("c0");
        tables.append(table);
    }
    // Reference r joins table r+1 to table r/2: t1 and t2 to t0, t3 and t4 to t1, and t5 to t2.
    // Each child gets a foreign key named after the reference, pairing its c1 with the parent's
    // c0.
    for (int r = 0; r < 5; ++r) {
        PMReference *line = m->getNewReference(QPoint(0, 0));
        line->setName(QStringLiteral("fk_%1").arg(r));
        line->doSetUp(tables.at(r + 1), tables.at(r / 2));
        PMKey *key = tables.at(r + 1)->getNewKey(line->getName(), PMTableBase::KeyForeign, line);
        PMRefExpression *pair = key->addColumn("c1");
        pair->setParentColumn("c0");
        pair->bindColumn(1, tables.at(r / 2)->getColumn("c0"));
    }
    m->getNewDText(QPoint(5, 400))->setName("note");
    QVERIFY(m->doDataWrite(name));
    const QByteArray streamed = readAll(name);

    // The same save into one tree, as the file's writer starts it.
    QDomDocument doc(QStringLiteral("MyDiagram"));
    doc.setContent(QStringLiteral("<%1></%1>").arg(QLatin1String(m->metaObject()->className())));
    QDomElement root = doc.documentElement();
    doc.insertBefore(doc.createProcessingInstruction("xml", "version=\"1.0\" encoding=\"utf-8\""), root);
    root.setAttribute("Version", m->getVersion());
    m->doSave(&doc, &root);
    // The root holds all six table elements, tagged with the table's class name.
    QCOMPARE(int(root.elementsByTagName(QLatin1String(tables.at(0)->metaObject()->className())).size()), 6);
    QCOMPARE(QString::fromUtf8(streamed), QString::fromUtf8(MVCXmlWriter::toByteArray(doc, 1)));

    // And it reads back into a model that writes the same file.
    std::unique_ptr<PMModel> back(newModel());
    QVERIFY(back->doDataRead(name));
    // All five references come back from the file.
    QCOMPARE(int(back->getModels(QString(), QString(), "PMReference", -1).size()), 5);
    const QString again = dir.filePath("t.tgm");
    QVERIFY(back->doDataWrite(again));
    QCOMPARE(readAll(again), streamed);
}

// Each expected entry is the type's names joined by "/" with its syntax after "|". An empty Name2
// adds no synonym. Unknown child elements and stray text are skipped with a warning, yet later
// types are still read. Duplicate names are both kept, in file order.
void TestPMModel::grammarReader_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<bool>("warned");
    QTest::newRow("empty") << "<Grammar/>" << QStringList{} << false;
    QTest::newRow("one") << "<Grammar><PMDataType Name='BIT' Syntax='BIT(n)'/></Grammar>" << QStringList{"BIT|BIT(n)"} << false;
    QTest::newRow("synonym") << "<Grammar><PMDataType Name='REAL' Name2='FLOAT4' Syntax='REAL'/></Grammar>"
                             << QStringList{"REAL/FLOAT4|REAL"} << false;
    QTest::newRow("empty synonym") << "<Grammar><PMDataType Name='REAL' Name2='' Syntax='REAL'/></Grammar>"
                                   << QStringList{"REAL|REAL"} << false;
    QTest::newRow("unknown child") << "<Grammar><Type Name='X'/><PMDataType Name='A'/>text</Grammar>"
                                   << QStringList{"A|"} << true;
    QTest::newRow("duplicates kept") << "<Grammar><PMDataType Name='A' Syntax='1'/><PMDataType Name='A' Syntax='2'/></Grammar>"
                                     << QStringList{"A|1", "A|2"} << false;
}

// Reading a Grammar section replaces the factory's six types rather than adding to them, so the
// empty row leaves none.
void TestPMModel::grammarReader()
{
    QFETCH(QString, xml);
    QFETCH(QStringList, types);
    QFETCH(bool, warned);
    std::unique_ptr<PMModel> m(newModel());
    QDomDocument doc;
    QDomElement e = element(&doc, xml);
    const unsigned before = warnings();
    QVERIFY(readSection(m.get(), &e));
    QStringList got;
    for (PMDataType *t : m->getDataTypes())
        got << t->listTypes.join('/') + "|" + t->syntax;
    QCOMPARE(got, types);
    QCOMPARE(warnings() > before, warned);
}

// Both the capitalised and the lower-case attribute forms are read. A Rule without Value switches
// the rule off, and a Rule without Name or with an unknown name changes nothing, so Model name
// missing keeps its high-preset Error. The all-capitals RULE tag is not recognised and logs a
// warning.
void TestPMModel::validationReader_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("warned");
    QTest::newRow("rule") << "<Validation><Rule Name='Model name missing' Value='Warning'/></Validation>"
                          << "Model name missing" << "Warning" << false;
    QTest::newRow("older form") << "<Validation><rule name='Model name missing' value='Information'/></Validation>"
                                << "Model name missing" << "Information" << false;
    QTest::newRow("no value switches off") << "<Validation><Rule Name='Model name missing'/></Validation>"
                                           << "Model name missing" << "" << false;
    QTest::newRow("no name ignored") << "<Validation><Rule Value=''/></Validation>" << "Model name missing" << "Error" << false;
    QTest::newRow("unknown rule") << "<Validation><Rule Name='Old rule' Value='Error'/></Validation>"
                                  << "Model name missing" << "Error" << false;
    QTest::newRow("mixed case tag") << "<Validation><RULE Name='Model name missing' Value=''/></Validation>"
                                    << "Model name missing" << "Error" << true;
}

// The model starts at the high preset so any change is visible. The list must stay at 110 entries:
// reading never adds rules, not even for unknown names.
void TestPMModel::validationReader()
{
    QFETCH(QString, xml);
    QFETCH(QString, rule);
    QFETCH(QString, level);
    QFETCH(bool, warned);
    std::unique_ptr<PMModel> m(newModel());
    m->getValidations(MVCModel::ValidationHigh);
    QDomDocument doc;
    QDomElement e = element(&doc, xml);
    const unsigned before = warnings();
    QVERIFY(readSection(m.get(), &e));
    QCOMPARE(m->getValidationPropertyValue(rule), level);
    QCOMPARE(m->getValidationList().size(), size_t(110));
    QCOMPARE(warnings() > before, warned);
}

// Writes a short description, then overwrites the DescriptionSize value in the file with each bad
// value. The read must still succeed but leave the description empty.
void TestPMModel::hostileDescriptionSizes()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("h.tgm");
    std::unique_ptr<PMModel> m(newModel());
    m->setDescription("short");
    QVERIFY(m->doDataWrite(name));
    QByteArray bytes = readAll(name);
    const int at = bytes.indexOf("DescriptionSize=\"");
    QVERIFY(at > 0);
    // 17 is the length of DescriptionSize=" (15 letters, "=" and the quote), so at + 17 is the
    // value's first character and end is its closing quote.
    const int end = bytes.indexOf('"', at + 17);
    // A size that claims gigabytes and one that is no number decode to nothing.
    for (const char *size : {"4000000000", "-1", "x"}) {
        // Each pass starts again from the original bytes, so only one value is changed at a time.
        QByteArray hostile = bytes;
        hostile.replace(at + 17, end - at - 17, size);
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(hostile);
        f.close();
        std::unique_ptr<PMModel> back(newModel());
        QVERIFY(back->doDataRead(name));
        QVERIFY(back->getDescription().isEmpty());
    }
}

// The zero-delay timer fires only when the event loop runs, which must happen while doDataWrite
// shows its progress dialog; the timer then cancels that dialog. If getProgressDialog returns
// null, nothing is cancelled and the check on the write's result fails.
void TestPMModel::cancelledSaveKeepsOldFile()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("k.tgm");
    std::unique_ptr<PMModel> m(newModel());
    m->getNewDText(QPoint(1, 1));
    QVERIFY(m->doDataWrite(name));
    const QByteArray old = readAll(name);
    m->setName("changed");
    m->getNewDText(QPoint(2, 2));
    QTimer::singleShot(0, m.get(), [&m] {
        if (QProgressDialog *d = m->getProgressDialog())
            d->cancel();
    });
    // A cancelled save returns false and must leave the earlier file's bytes in place.
    QVERIFY(!m->doDataWrite(name));
    QCOMPARE(readAll(name), old);
    // No extra file, finished or partial, may be left beside k.tgm.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"k.tgm"});
}

// Go-to-view opens the editor: a path to a shape selects it there and asks
// for its dialog; a path that ends at the model asks for the model's.
void TestPMModel::goToView()
{
    // Records each prompt in asked; entries starting with "dialog: " count the dialog requests.
    swtest::ScriptedPrompts prompts;
    std::unique_ptr<PMModel> m(newModel());
    DText *label = m->getNewDText(QPoint(1, 1));
    m->getNewDText(QPoint(300, 300));
    PLWObjectPathList path;
    path.append(PLWObjectPathItem(PLWObjectPathItem::ValueObject, label, "DText", QString(), -1));
    // The first call must create a PMModelEditor, select the label in it and ask for one dialog.
    m->slotGoToView(path, 0);
    QVERIFY(qobject_cast<PMModelEditor *>(m->getEditor()));
    QVERIFY(label->isSelected());
    QCOMPARE(prompts.asked.filter(QStringLiteral("dialog: ")).size(), 1);
    MVCEditor *editor = m->getEditor();
    // A second call reuses the same editor and asks for one more dialog.
    m->slotGoToView(path, 1);
    QCOMPARE(m->getEditor(), editor);
    QCOMPARE(prompts.asked.filter(QStringLiteral("dialog: ")).size(), 2);
}

// QTEST_MAIN supplies main, which creates the application object and runs the slots. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPMModel)
#include "tst_pmmodel.moc"
