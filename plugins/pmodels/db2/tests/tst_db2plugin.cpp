// The DB2 model: its frame, data types, capabilities and factories, the
// kinds it offers (no derived tables), the elements it reads, the options
// its objects keep in the file (sequence bounds as text), the logical type
// conversions and the HTML of its objects.
#include "DB2Cases.h"
#include "DocTestKit.h"

#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMEntityNormal.h"
#include "LMModel.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "PMDataType.h"
#include "PMKinds.h"
#include "PMPluginFrame.h"

#include <QApplication>
#include <QDomDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <memory>

namespace {

// Parses the text into the caller's document and returns its root element. On bad XML it only
// warns and returns the root of the failed parse, so a later load assertion fails instead of this
// helper. The tests give each element its own document.
QDomElement elementOf(QDomDocument &doc, const QString &xml)
{
    // The explicit conversion reads the parse result as a success flag.
    const bool parsed = bool(doc.setContent(xml));
    if (!parsed)
        qWarning("not XML: %s", qPrintable(xml));
    return doc.documentElement();
}

// A model without data types: a file's empty "Grammar" element clears them.
bool emptyGrammar(PMModel *model)
{
    QDomDocument doc;
    doc.setContent(QStringLiteral("<Grammar/>"));
    QDomElement e = doc.documentElement();
    // These are out-parameters that doLoadObject may fill. This helper only reads the call's
    // result and the type list afterwards.
    MVCModel *object = nullptr;
    bool existing = false;
    // True only when the load succeeds and leaves the type list empty. That lets grammarLevels and
    // the child's "level" mode start from a model with no types.
    return model->doLoadObject(&object, &existing, &e, false) && model->getDataTypes().empty();
}

// The child process of grammarAssertions: set the grammar up a second
// time, or with a level that does not exist.
int runAssertionChild(const QByteArray &mode)
{
    // Exit code 3 means no DB2 model could be made. grammarAssertions checks for 3 to tell a
    // missing plug-in apart from the assertion ending the child.
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("DB2"), nullptr));
    if (!model)
        return 3;
    // A model from newModel already holds its 28 types, so setting up GrammarCore again hits the
    // "set up twice" row of grammarAssertions_data.
    if (mode == "again") {
        model->setGrammar(PMModel::GrammarCore);
    } else {
        // The types are cleared first, so the only thing wrong in the next call is the level,
        // which is outside 0-5.
        if (!emptyGrammar(model.get()))
            return 3;
        model->setGrammar(static_cast<PMModel::enumGrammar>(6));
    }
    // Reaching this return means setGrammar came back. The parent then fails its test, because it
    // needs a crash or a non-zero exit code.
    return 0;
}

// Returns an empty string for null, so a QCOMPARE against an expected class name fails rather than
// dereferencing null.
QString className(const QObject *object) { return object ? QLatin1String(object->metaObject()->className()) : QString(); }

// The object's element as the model file has it.
template <class T> QDomElement saved(QDomDocument &doc, T *object)
{
    // doSave needs a parent element, so each call appends its own "root" to the document. That is
    // why every test passes a fresh document.
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    return object->doSave(&doc, &root);
}

} // namespace

// QTest runs the private slots in the order they are declared. It calls init before each slot, so
// each test function in turn gets swtest::failOnConnectWarnings called first.
class TestDB2Plugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { swtest::failOnConnectWarnings(); }
    void frame();
    void newModel();
    void grammarLevels();
    void grammarAssertions_data();
    void grammarAssertions();
    void kindsOffered();
    void factories();
    void elements();
    void columnOptionsInFile();
    void distinctTypeOptionsInFile();
    void indexOptionsInFile();
    void sequenceOptionsInFile();
    void logicalTypeIn_data();
    void logicalTypeIn();
    void logicalTypeOut_data();
    void logicalTypeOut();
    void logicalRoundTrip();
    void htmlEscaped();

private:
    // Each test wraps the result in a unique_ptr, so the model is destroyed when that test
    // function ends.
    PMModel *model();
    // Passed to every model made by model() and to the LMModel in logicalRoundTrip.
    MVCContainer workspace{nullptr};
    // Filled by SWTEST_LOAD_PLUGIN in initTestCase and read by frame.
    PMModelFactory *factory = nullptr;
};

void TestDB2Plugin::initTestCase()
{
    // Called before the plug-in is loaded, so it runs before any model is made.
    swtest::isolateSettings();
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("DB2"));
}

PMModel *TestDB2Plugin::model()
{
    // May return null; the name is set only when a model was made. newModel checks for null with
    // QVERIFY before using one.
    PMModel *m = swtest::newModel(QStringLiteral("DB2"), &workspace);
    if (m)
        m->setName(QStringLiteral("shop"));
    return m;
}

// The whole meta table, the factory's name and the model it makes.
void TestDB2Plugin::frame()
{
    SWTEST_PLUGIN_FRAME(factory, "DB2", "DB2", "provides the DB2 physical model", QStringLiteral("DB2"));
}

void TestDB2Plugin::newModel()
{
    std::unique_ptr<PMModel> m(model());
    QVERIFY(m);
    QCOMPARE(m->getDatabaseType(), QStringLiteral("DB2"));
    QCOMPARE(m->getFileExtension(), QStringLiteral(".dbm"));
    QCOMPARE(m->getSqlDialect(), QStringLiteral("DB2/SQL"));
    QCOMPARE(m->getColumnCreateOption(), 9u);
    QCOMPARE(m->getCreateOption(), 56u);
    // Takes the first listed name of each type, in list order. The 28 names match the count
    // grammarLevels expects after GrammarCore.
    QStringList names;
    for (const PMDataType *type : m->getDataTypes())
        names << type->listTypes.front();
    QCOMPARE(names, (QStringList{"SMALLINT", "INTEGER", "INT", "BIGINT", "FLOAT", "REAL", "DOUBLE", "DECIMAL", "DEC",
                                 "NUMERIC", "NUM", "CHARACTER", "CHAR", "VARCHAR", "CHARACTER VARYING", "CHAR VARYING",
                                 "LONG VARCHAR", "BLOB", "CLOB", "DBCLOB", "GRAPHIC", "VARGRAPHIC", "LONG VARGRAPHIC",
                                 "DATE", "TIME", "TIMESTAMP", "DATALINK", "XML"}));
    // "DOUBLE PRECISION" is not any type's first name. Finding it shows that lookup also matches
    // the other entries of listTypes, and it yields the type listed as DOUBLE.
    const PMDataType *dbl = m->getDataType(QStringLiteral("DOUBLE PRECISION"));
    QVERIFY(dbl);
    QCOMPARE(dbl->listTypes.front(), QStringLiteral("DOUBLE"));
    // The texts as listed, odd blanks and tags included.
    const char *texts[][3] = {
        {"DOUBLE", "DOUBLE ", "See <b>FLOAT</b>"},
        {"LONG VARCHAR", "LONG VARYING", "Varying-length character string with a maximum length of 32700"},
        {"CHAR VARYING", "CHAR VARYING(n)", "See <b>CHARACTER VARYING</a>"},
        {"DBCLOB", "DBCLOB (n [K | M | G]) ", nullptr},
        {"BLOB", "BLOB (n [K | M | G])", nullptr},
        {"VARGRAPHIC", "VARGRAPHIC (n)", "Varying-length graphic string of maximum length integer, which may range from 1 to 16336."},
        {"LONG VARGRAPHIC", "LONG VARGRAPHIC(n)", " Varying-length graphic string with a maximum length of 16 350."},
        {"DECIMAL", "DECIMAL(n, s)", nullptr},
        {"XML", "XML", "<B>XML</B><P> XML datatype to handle XML data. </P>"},
    };
    // A null third entry skips the description check; the syntax text is always compared.
    for (const auto &t : texts) {
        const PMDataType *type = m->getDataType(QLatin1String(t[0]));
        QVERIFY2(type, t[0]);
        QCOMPARE(type->syntax, QLatin1String(t[1]));
        if (t[2])
            QCOMPARE(type->description, QLatin1String(t[2]));
    }
    // The supported-kind flags; they agree with the kinds that kindsOffered expects.
    QVERIFY(m->getSupportsSequences() && m->getSupportsProcedures() && m->getSupportsFunctions() && m->getSupportsTriggers()
            && m->getSupportsDomains() && m->getSupportsViews() && m->getSupportsReferences());
    QVERIFY(m->getScriptCreateComments());
    // Comment support is off while comment scripting is on. Each of the two flags is checked on
    // its own.
    QVERIFY(!m->getSupportsInheritance());
    QVERIFY(!m->getSupportsComments());
    // Reverse engineering and import are on.
    QVERIFY(m->getReadsCatalogue());
    // The array ends with a null pointer and the loop stops there. Exactly two values must come
    // before it.
    const char **values = m->getDefaultValues();
    QStringList listed;
    for (int i = 0; values[i]; ++i)
        listed << QLatin1String(values[i]);
    QCOMPARE(listed, (QStringList{"<default value>", "NULL"}));
}

void TestDB2Plugin::grammarLevels()
{
    std::unique_ptr<PMModel> m(model());
    // Clearing first matters: setting GrammarCore on a model that still held its types would end
    // the program, as grammarAssertions shows.
    QVERIFY(emptyGrammar(m.get()));
    // None of the five non-core levels adds a type. Only GrammarCore fills the list, with the 28
    // types newModel names.
    for (auto level : {PMModel::GrammarNone, PMModel::Grammar2, PMModel::Grammar3, PMModel::Grammar4, PMModel::Grammar5}) {
        m->setGrammar(level);
        QVERIFY(m->getDataTypes().empty());
    }
    m->setGrammar(PMModel::GrammarCore);
    QCOMPARE(int(m->getDataTypes().size()), 28);
}

void TestDB2Plugin::grammarAssertions_data()
{
    // "mode" goes to the child through DB2_ASSERT_CHILD; "report" lists texts that must all appear
    // on the child's standard error.
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QStringList>("report");
    QTest::newRow("set up twice") << QByteArray("again")
                                  << QStringList{"DB2Model::setGrammar1", "listDataTypes.empty()", "[0x0000001c]"};
    QTest::newRow("unknown level") << QByteArray("level") << QStringList{"DB2Model::setGrammar2", "false"};
}

// Setting the grammar up on a model that holds its types, or with a level
// outside 0-5, writes the assertion report and ends the program.
void TestDB2Plugin::grammarAssertions()
{
    QFETCH(QByteArray, mode);
    QFETCH(QStringList, report);
    // The test re-runs its own executable with the mode in the environment. main sees the variable
    // and calls runAssertionChild instead of the tests.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DB2_ASSERT_CHILD"), QString::fromLatin1(mode));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    // Gives the child up to 60 seconds; a timeout fails here before any output is read.
    QVERIFY(child.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    // Either a crash or a non-zero exit code counts as the assertion ending the child. A return of
    // 0 from runAssertionChild fails this line.
    QVERIFY2(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0, qPrintable(err));
    QVERIFY2(child.exitCode() != 3, "the child found no plug-in");
    for (const QString &text : report)
        QVERIFY2(err.contains(text), qPrintable(text + QStringLiteral(" not in:\n") + err));
    // Besides the row's texts, the report must name DB2Model.cpp as its source file.
    QVERIFY(err.contains(QStringLiteral("DB2Model.cpp")));
}

// No derived tables: over the kinds table the model offers every kind it
// supports and neither derived tables nor inheritance; the library never
// asks its factory for a derived table (the factory logs when asked), not
// for a new one, a file element or a pasted one.
void TestDB2Plugin::kindsOffered()
{
    using pmkinds::Kind;
    std::unique_ptr<PMModel> m(model());
    // The nine kinds this model must offer. Every other row of the kinds table, including derived
    // tables, must report not offered.
    const QList<Kind> offered = {Kind::Table, Kind::View, Kind::Reference, Kind::Domain, Kind::Sequence,
                                 Kind::Procedure, Kind::Function, Kind::Trigger, Kind::Rule};
    // Walks every row of the kinds table. The row's class name is the failure message, so a
    // mismatch names the kind.
    for (const pmkinds::Row &row : pmkinds::rows())
        QVERIFY2(pmkinds::offered(m.get(), row.kind) == offered.contains(row.kind), row.className);
    // Counts warnings so that the steps below can prove the library never reached the
    // derived-table factory.
    const unsigned before = m->log()->warningsLogged();
    QCOMPARE(pmkinds::make(m.get(), Kind::TableDerived), nullptr);
    // Both the DB2 tag and the generic tag are refused for a file load (false) and for a paste
    // (true), and object stays null.
    for (const char *tag : {"DB2TableDerived", "PMTableDerived"}) {
        QDomDocument doc;
        QDomElement e = elementOf(doc, QStringLiteral("<%1 Name=\"D\" OID=\"3\"/>").arg(QLatin1String(tag)));
        MVCModel *object = nullptr;
        bool reused = false;
        QVERIFY2(!m->doLoadObject(&object, &reused, &e, false), tag);
        QVERIFY2(!m->doLoadObject(&object, &reused, &e, true), tag);
        QCOMPARE(object, nullptr);
    }
    // No warning yet: neither make nor either load reached the factory. Only the direct call below
    // logs, so the count rises by exactly one.
    QCOMPARE(m->log()->warningsLogged(), before);
    QCOMPARE(m->getNewTableDerived(QPoint(0, 0)), nullptr);
    QCOMPARE(m->log()->warningsLogged(), before + 1);
}

void TestDB2Plugin::factories()
{
    std::unique_ptr<PMModel> m(model());
    // Each factory result is paired with the class name it must have. The views of tables, views
    // and references take an origin point.
    const std::pair<MVCModel *, const char *> made[] = {
        {m->getNewTable(QPoint(0, 0)), "DB2Table"},         {m->getNewView(QPoint(0, 0)), "DB2View"},
        {m->getNewReference(QPoint(0, 0)), "DB2Reference"}, {m->getNewDomain(), "DB2DistinctType"},
        {m->getNewSequence(), "DB2Sequence"},               {m->getNewProcedure(), "DB2Procedure"},
        {m->getNewFunction(), "DB2Function"},               {m->getNewTrigger(), "DB2Trigger"},
    };
    for (const auto &[object, name] : made) {
        QVERIFY2(object, name);
        QCOMPARE(className(object), QLatin1String(name));
        QCOMPARE(object->getSqlDialect(), QStringLiteral("DB2/SQL"));
    }
    QCOMPARE(m->getClassName(pmkinds::Kind::Domain), QStringLiteral("DB2DistinctType"));
    // made[0] is the table from getNewTable; the cast relies on that order.
    auto *t = static_cast<PMTableBase *>(made[0].first);
    QCOMPARE(className(t->getNewColumn()), QStringLiteral("DB2Column"));
    PMIndex *index = t->getNewIndex();
    QCOMPARE(className(index), QStringLiteral("DB2Index"));
    QCOMPARE(className(index->getNewIndexColumn()), QStringLiteral("DB2IndexColumn"));
    // getNewKey is called twice here; the options below are read from the second key.
    QCOMPARE(className(t->getNewKey()), QStringLiteral("DB2Key"));
    auto *key = static_cast<PMKey *>(t->getNewKey());
    // On delete offers four actions, on update only two; the key also reports no MATCH or
    // deferrable option.
    QCOMPARE(key->getOnDeleteOptions(), (QStringList{"CASCADE", "NO ACTION", "RESTRICT", "SET NULL"}));
    QCOMPARE(key->getOnUpdateOptions(), (QStringList{"NO ACTION", "RESTRICT"}));
    QVERIFY(key->hasOnDeleteOption() && key->hasOnUpdateOption());
    QVERIFY(!key->hasMatchOption() && !key->hasDeferrableOption());
}

// A file of the eight kinds reloads all of them as the DB2 classes; a
// table's generic children become DB2 ones; another plug-in's tag is not
// read; a pasted distinct type that the model holds stands for itself.
void TestDB2Plugin::elements()
{
    std::unique_ptr<PMModel> m(model());
    // build may fail through QVERIFY, which only returns from build. currentTestFailed stops this
    // test there.
    swtest::cases::caseNamed(db2cases::cases(), "db2_every_kind").build(m.get());
    QVERIFY(!QTest::currentTestFailed());
    // The temporary directory and the file in it are removed when the test ends.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("every.dbm"));
    QVERIFY(m->doDataWrite(file));
    const QString text = QString::fromUtf8(swtest::readAll(file));
    std::unique_ptr<PMModel> back(model());
    QVERIFY(back->doDataRead(file));
    for (const char *tag : {"DB2Table", "DB2View", "DB2Reference", "DB2DistinctType", "DB2Sequence", "DB2Procedure",
                            "DB2Function", "DB2Trigger", "DB2Column", "DB2Index", "DB2IndexColumn", "DB2Key"}) {
        // The space after the tag keeps "<DB2Index" from matching "<DB2IndexColumn". Each class
        // must have as many objects after the reload as before it.
        QVERIFY2(text.contains(QLatin1Char('<') + QLatin1String(tag) + QLatin1Char(' ')), tag);
        QCOMPARE(back->getModels(QString(), QString(), QLatin1String(tag), -1).size(),
                 m->getModels(QString(), QString(), QLatin1String(tag), -1).size());
    }

    QDomDocument doc;
    // A DB2 table whose children use the generic tags PMColumn, PMIndex, PMIndexColumn and PMKey,
    // beside one DB2Column with Identity set.
    QDomElement table = elementOf(doc, QStringLiteral("<DB2Table Name=\"T\" OID=\"5\"><PMColumn Name=\"A\" OID=\"6\"/>"
                                                      "<DB2Column Name=\"B\" OID=\"7\" Identity=\"1\"/><PMIndex Name=\"IX\" "
                                                      "OID=\"8\"><PMIndexColumn Name=\"A\" OID=\"9\"/></PMIndex>"
                                                      "<PMKey Name=\"K\" OID=\"10\"/></DB2Table>"));
    MVCModel *object = nullptr;
    bool reused = false;
    QVERIFY(m->doLoadObject(&object, &reused, &table, false));
    auto *t = qobject_cast<PMTableBase *>(object);
    QVERIFY(t);
    QCOMPARE(className(t), QStringLiteral("DB2Table"));
    // Both columns, the generic one included, must load as DB2Column, and B keeps its Identity
    // flag.
    QCOMPARE(t->getColumns().size(), 2);
    for (PMColumn *c : t->getColumns())
        QCOMPARE(className(c), QStringLiteral("DB2Column"));
    QVERIFY(t->getColumn(QStringLiteral("B"))->property("Identity").toBool());
    // value(0) gives null on an empty list, and className turns that into an empty string, so a
    // missing index or key fails the compare.
    QCOMPARE(className(t->getIndexes().value(0)), QStringLiteral("DB2Index"));
    QCOMPARE(className(t->getKeys().value(0)), QStringLiteral("DB2Key"));

    QDomDocument other;
    QDomElement foreign = elementOf(other, QStringLiteral("<ORATable Name=\"X\"/>"));
    // Reset so the check below shows that the refused load left object null.
    object = nullptr;
    QVERIFY(!m->doLoadObject(&object, &reused, &foreign, false));
    QCOMPARE(object, nullptr);

    PMDomain *d = db2cases::distinctType(m.get(), "D", "INTEGER");
    // Counts by the PMDomain class name, and the count grows after a DB2DistinctType loads, so the
    // query includes the DB2 type.
    const auto domains = [&] { return m->getModels(QString(), QString(), QStringLiteral("PMDomain"), -1).size(); };
    const size_t had = domains();
    QDomDocument one;
    QDomElement domain = saved(one, d);
    object = nullptr;
    // Pasting (true) the element of a type the model holds returns that same object, marks it
    // reused and adds nothing.
    QVERIFY(m->doLoadObject(&object, &reused, &domain, true));
    QCOMPARE(object, d);
    QVERIFY(reused);
    QCOMPARE(domains(), had);
    reused = false;
    // A file load (false) of the same element makes a new DB2DistinctType, so the count goes from
    // had to had + 1.
    QVERIFY(m->doLoadObject(&object, &reused, &domain, false));
    QVERIFY(!reused);
    QCOMPARE(domains(), had + 1);
    QCOMPARE(className(object), QStringLiteral("DB2DistinctType"));
}

// The seven options, only those set; none for a plain column; read back
// the same.
void TestDB2Plugin::columnOptionsInFile()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = db2cases::table(m.get(), QStringLiteral("T"), {"ID INTEGER NOT NULL", "PLAIN INTEGER"});
    PMColumn *c = db2cases::col(t, "ID");
    // The seven DB2 column options with one value each; flags are bools, the rest text.
    const std::pair<const char *, QVariant> options[] = {
        {"IdentityIncrementBy", QStringLiteral("10")}, {"IdentityStartWith", QStringLiteral("100")},
        {"ForBitData", true}, {"LOBLengthUnit", QStringLiteral("M")}, {"GeneratedByDefault", true},
        {"Generated", QStringLiteral("A + B")}, {"Identity", true}};
    for (const auto &[name, value] : options)
        db2cases::set(c, name, value);
    QDomDocument doc;
    QDomElement e = saved(doc, c);
    // All seven are written: a set flag becomes "1" and text is kept as it is, e.g. Generated "A +
    // B".
    QCOMPARE(e.tagName(), QStringLiteral("DB2Column"));
    for (const char *name : {"Identity", "Generated", "GeneratedByDefault", "LOBLengthUnit", "ForBitData",
                             "IdentityStartWith", "IdentityIncrementBy"})
        QVERIFY2(e.hasAttribute(QLatin1String(name)), name);
    QCOMPARE(e.attribute(QStringLiteral("Identity")), QStringLiteral("1"));
    QCOMPARE(e.attribute(QStringLiteral("Generated")), QStringLiteral("A + B"));
    QCOMPARE(e.attribute(QStringLiteral("IdentityStartWith")), QStringLiteral("100"));
    // Reading into a new column of the same table must give back each QVariant just as it was set.
    PMColumn *back = t->getNewColumn();
    QVERIFY(back->doLoad(&e));
    for (const auto &[name, value] : options)
        QCOMPARE(back->property(name), value);

    QDomDocument plainDoc;
    // A column with no option set writes none of the seven attributes.
    QDomElement plain = saved(plainDoc, db2cases::col(t, "PLAIN"));
    for (const char *name : {"Identity", "Generated", "GeneratedByDefault", "LOBLengthUnit", "ForBitData",
                             "IdentityStartWith", "IdentityIncrementBy"})
        QVERIFY2(!plain.hasAttribute(QLatin1String(name)), name);
    // A flag reads on for a non-zero integer.
    QDomDocument flags;
    QDomElement two = elementOf(flags, QStringLiteral("<DB2Column Name=\"X\" Identity=\"2\" ForBitData=\"0\"/>"));
    PMColumn *read = t->getNewColumn();
    QVERIFY(read->doLoad(&two));
    QVERIFY(read->property("Identity").toBool());
    QVERIFY(!read->property("ForBitData").toBool());
}

// WITH COMPARISONS is on for a new type and written only when on: saved
// off it reloads off, and an element without it loads off.
void TestDB2Plugin::distinctTypeOptionsInFile()
{
    std::unique_ptr<PMModel> m(model());
    // MONEY is DECIMAL with "10" and "2"; the scale "2" is checked after each reload.
    PMDomain *d = db2cases::distinctType(m.get(), "MONEY", "DECIMAL", "10", "2");
    QVERIFY(d->property("WithComparisons").toBool());
    QVERIFY(!d->property("ForBitData").toBool());
    const struct {
        bool forBitData, withComparisons;
    } states[] = {{false, true}, {true, false}, {true, true}, {false, false}};
    for (const auto &s : states) {
        db2cases::set(d, "ForBitData", s.forBitData);
        db2cases::set(d, "WithComparisons", s.withComparisons);
        QDomDocument doc;
        QDomElement e = saved(doc, d);
        QCOMPARE(e.hasAttribute(QStringLiteral("ForBitData")), s.forBitData);
        QCOMPARE(e.hasAttribute(QStringLiteral("WithComparisons")), s.withComparisons);
        // Each state reloads into a fresh domain, and both flags, the type and the scale must come
        // back.
        PMDomain *back = m->getNewDomain();
        QVERIFY(back->doLoad(&e));
        QCOMPARE(back->property("ForBitData").toBool(), s.forBitData);
        QCOMPARE(back->property("WithComparisons").toBool(), s.withComparisons);
        QCOMPARE(back->getDataType(), QStringLiteral("DECIMAL"));
        QCOMPARE(back->getScale(), QStringLiteral("2"));
    }
    QDomDocument old;
    // A new type starts with WithComparisons on, but an element lacking the attribute loads it
    // off, so a missing attribute means off.
    QDomElement bare = elementOf(old, QStringLiteral("<DB2DistinctType Name=\"OLD\" OID=\"4\"/>"));
    PMDomain *loaded = m->getNewDomain();
    QVERIFY(loaded->doLoad(&bare));
    QVERIFY(!loaded->property("WithComparisons").toBool());
}

void TestDB2Plugin::indexOptionsInFile()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = db2cases::table(m.get(), QStringLiteral("T"), {"A INTEGER", "B INTEGER"});
    // A unique index on A descending and B; the last argument asks for a unique index.
    PMIndex *index = swtest::addIndex(t, QStringLiteral("IX"), {"A DESC", "B"}, true);
    const std::pair<const char *, QVariant> options[] = {{"Cluster", true},
                                                         {"SpecificationOnly", true},
                                                         {"PCTFree", QStringLiteral("10")},
                                                         {"MinPCTUsed", QStringLiteral("5")},
                                                         {"AllowReverseScan", true}};
    for (const auto &[name, value] : options)
        db2cases::set(index, name, value);
    QDomDocument doc;
    QDomElement e = saved(doc, index);
    QCOMPARE(e.tagName(), QStringLiteral("DB2Index"));
    // Index columns are written as DB2IndexColumn children of the DB2Index element.
    QCOMPARE(e.firstChildElement().tagName(), QStringLiteral("DB2IndexColumn"));
    for (const char *name : {"Cluster", "SpecificationOnly", "AllowReverseScan"})
        QCOMPARE(e.attribute(QLatin1String(name)), QStringLiteral("1"));
    QCOMPARE(e.attribute(QStringLiteral("PCTFree")), QStringLiteral("10"));
    PMIndex *back = t->getNewIndex();
    QVERIFY(back->doLoad(&e));
    for (const auto &[name, value] : options)
        QCOMPARE(back->property(name), value);
    QVERIFY(back->getUnique());
    // The column names come back without the DESC ordering. The create statement of the reloaded
    // index must equal the original's.
    QCOMPARE(back->getColumnNames(), (QStringList{"A", "B"}));
    QCOMPARE(back->getSQLCreate(false), index->getSQLCreate(false));

    // A file without the DB2 attributes: every option off and empty.
    QDomDocument plain;
    // An element without DB2 attributes: each flag reads off and PCTFree an empty string.
    QDomElement bare = elementOf(plain, QStringLiteral("<DB2Index Name=\"IX2\" OID=\"12\"/>"));
    PMIndex *loaded = t->getNewIndex();
    QVERIFY(loaded->doLoad(&bare));
    for (const char *name : {"Cluster", "SpecificationOnly", "AllowReverseScan"})
        QVERIFY2(!loaded->property(name).toBool(), name);
    QCOMPARE(loaded->property("PCTFree").toString(), QString());
}

// The options are text in the file: BIGINT and DECIMAL bounds survive a
// save and a reopen; a file with 32-bit integers and flags loads.
void TestDB2Plugin::sequenceOptionsInFile()
{
    std::unique_ptr<PMModel> m(model());
    PMSequence *s = db2cases::sequence(m.get(), "BIG");
    // Bounds beyond 32 bits: 9223372036854775807 is the largest signed 64-bit value, and
    // 4294967296 is one past the largest unsigned 32-bit value. The minimum has 29 digits, beyond
    // any 64-bit integer.
    s->setMaxValue(QStringLiteral("9223372036854775807"));
    s->setMinValue(QStringLiteral("-99999999999999999999999999999"));
    s->setStartValue(QStringLiteral("4294967296"));
    s->setCycle(true);
    s->setOrder(true);
    QDomDocument doc;
    // Does what saved does, by hand.
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    QDomElement e = s->doSave(&doc, &root);
    QCOMPARE(e.tagName(), QStringLiteral("DB2Sequence"));
    QCOMPARE(e.attribute(QStringLiteral("Max")), QStringLiteral("9223372036854775807"));
    QCOMPARE(e.attribute(QStringLiteral("Min")), QStringLiteral("-99999999999999999999999999999"));
    QCOMPARE(e.attribute(QStringLiteral("Start")), QStringLiteral("4294967296"));
    QCOMPARE(e.attribute(QStringLiteral("Cycle")), QStringLiteral("1"));
    QCOMPARE(e.attribute(QStringLiteral("Order")), QStringLiteral("1"));
    // Increment and cache were never set, so neither attribute is written.
    QVERIFY(!e.hasAttribute(QStringLiteral("Inc")) && !e.hasAttribute(QStringLiteral("Cache")));
    // A new sequence keeps no option.
    QDomDocument fresh;
    // A sequence just made writes none of the seven option attributes.
    QDomElement none = saved(fresh, db2cases::sequence(m.get(), "NEW"));
    for (const char *name : {"Inc", "Min", "Max", "Start", "Cache", "Cycle", "Order"})
        QVERIFY2(!none.hasAttribute(QLatin1String(name)), name);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.dbm"));
    QVERIFY(m->doDataWrite(file));
    std::unique_ptr<PMModel> back(model());
    QVERIFY(back->doDataRead(file));
    // The file also holds the sequence NEW; the name filter picks out BIG alone.
    const auto sequences = back->getModels(QStringLiteral("BIG"), QString(), QStringLiteral("DB2Sequence"), -1);
    QCOMPARE(sequences.size(), size_t(1));
    auto *big = static_cast<PMSequence *>(sequences.front());
    QCOMPARE(big->getMaxValue(), QStringLiteral("9223372036854775807"));
    QCOMPARE(big->getMinValue(), QStringLiteral("-99999999999999999999999999999"));
    // The reloaded sequence must produce the same create statement, bounds included.
    QCOMPARE(big->getSQLCreate(false), s->getSQLCreate(false));

    const struct {
        const char *xml;
        const char *inc, *min, *cache;
        bool cycle, order;
    } files[] = {
        {"<DB2Sequence Name=\"A\" Inc=\"5\" Min=\"-2147483648\" Cache=\"20\" Cycle=\"1\" Order=\"1\"/>", "5",
         "-2147483648", "20", true, true},
        {"<DB2Sequence Name=\"B\" Cycle=\"0\" Order=\"7\"/>", "", "", "", false, true},
        {"<DB2Sequence Name=\"C\"/>", "", "", "", false, false},
    };
    for (const auto &f : files) {
        PMSequence *loaded = m->getNewSequence();
        QDomDocument d;
        QDomElement element = elementOf(d, QLatin1String(f.xml));
        QVERIFY(loaded->doLoad(&element));
        QCOMPARE(loaded->getIncrementBy(), QLatin1String(f.inc));
        QCOMPARE(loaded->getMinValue(), QLatin1String(f.min));
        QCOMPARE(loaded->getCacheAmount(), QLatin1String(f.cache));
        QCOMPARE(loaded->getCycle(), f.cycle);
        QCOMPARE(loaded->getOrder(), f.order);
    }
}

void TestDB2Plugin::logicalTypeIn_data()
{
    QTest::addColumn<QString>("logical");
    QTest::addColumn<QString>("type");
    // Six logical names map to DB2 types; any other name passes through unchanged. The match is
    // case-sensitive, so "char" stays "char".
    const char *rows[][2] = {{"CHAR", "CHARACTER"},  {"LONG VARBINARY", "BLOB"}, {"LONG VARCHAR", "CLOB"},
                             {"LONGWVARCHAR", "DBCLOB"}, {"WCHAR", "GRAPHIC"},   {"VARWCHAR", "VARGRAPHIC"},
                             // Any other name as it is.
                             {"VARCHAR", "VARCHAR"},     {"INTEGER", "INTEGER"},  {"char", "char"}};
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

void TestDB2Plugin::logicalTypeIn()
{
    QFETCH(QString, logical);
    QFETCH(QString, type);
    std::unique_ptr<PMModel> m(model());
    const swtest::LogicalTypeIn in = swtest::loadLogicalType(m.get(), logical);
    PMColumn *column = in.column;
    QCOMPARE(column->getDataType(), type);
    // Every row expects the same length, precisions and scale, so only the type name depends on
    // the row.
    QCOMPARE(column->getLength(), QStringLiteral("20"));
    QCOMPARE(column->getPrecision1(), QStringLiteral("10"));
    QCOMPARE(column->getPrecision2(), QStringLiteral("3"));
    QCOMPARE(column->getScale(), QStringLiteral("2"));
}

void TestDB2Plugin::logicalTypeOut_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("logical");
    // The mapping back is many-to-one: LONG VARGRAPHIC goes to VARWCHAR like VARGRAPHIC, XML to
    // LONG VARCHAR like CLOB, and DATALINK to VARCHAR.
    const char *rows[][2] = {{"CHARACTER", "CHAR"},         {"BLOB", "LONG VARBINARY"}, {"CLOB", "LONG VARCHAR"},
                             {"DBCLOB", "LONGWVARCHAR"},    {"GRAPHIC", "WCHAR"},       {"VARGRAPHIC", "VARWCHAR"},
                             {"LONG VARGRAPHIC", "VARWCHAR"}, {"DATALINK", "VARCHAR"},  {"XML", "LONG VARCHAR"},
                             // Any other name as it is.
                             {"VARCHAR", "VARCHAR"},        {"DECIMAL", "DECIMAL"},     {"character", "character"}};
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

void TestDB2Plugin::logicalTypeOut()
{
    QFETCH(QString, type);
    QFETCH(QString, logical);
    std::unique_ptr<PMModel> m(model());
    // The last argument is passed as true in every row.
    swtest::checkLogicalTypeOut(m.get(), type, logical, true);
}

// Through the logical model and back: XML comes back as CLOB, DATALINK as
// VARCHAR, LONG VARGRAPHIC as VARGRAPHIC; the others as they went, with
// their arguments.
void TestDB2Plugin::logicalRoundTrip()
{
    // Traced through the two tables: XML goes out as LONG VARCHAR and returns as CLOB;
    // DATALINK(200) returns as VARCHAR(200) with its length; LONG VARGRAPHIC returns as
    // VARGRAPHIC.
    std::unique_ptr<PMModel> shop(model());
    PMTableNormal *t = db2cases::table(shop.get(), QStringLiteral("T"),
                                       {"ID INTEGER NOT NULL", "NAME VARCHAR(40)", "CODE CHARACTER(2)", "DOC XML",
                                        "LINK DATALINK(200)", "LG LONG VARGRAPHIC", "PIC BLOB(2)", "AMOUNT DECIMAL(10,2)",
                                        "WIDE DBCLOB(8)"});
    swtest::addKey(t, PMTableBase::KeyPrimary, QStringLiteral("PK_T"), {"ID"});
    LMModel whole(&workspace);
    // The whole physical model is saved into the logical model, then loaded into a second DB2
    // model.
    QVERIFY(shop->doSave(&whole));
    std::unique_ptr<PMModel> back(model());
    QVERIFY(back->doLoad(&whole));
    const auto tables = back->getModels(QString(), QString(), QStringLiteral("DB2Table"), -1);
    QCOMPARE(tables.size(), size_t(1));
    QStringList lines;
    for (PMColumn *c : static_cast<PMTableBase *>(tables.front())->getColumns())
        lines << c->getSQLCreate(false);
    // One create line per column, in table order; only DOC, LINK and LG change their type.
    QCOMPARE(lines, (QStringList{"ID INTEGER NOT NULL", "NAME VARCHAR(40)", "CODE CHARACTER(2)", "DOC CLOB",
                                 "LINK VARCHAR(200)", "LG VARGRAPHIC", "PIC BLOB(2)", "AMOUNT DECIMAL(10,2)",
                                 "WIDE DBCLOB(8)"}));
}

void TestDB2Plugin::htmlEscaped()
{
    std::unique_ptr<PMModel> m(model());
    // The name, description and maximum all hold markup characters. The page must show the
    // description escaped ("&lt;", "&amp;") and must not carry "<9>" raw.
    PMSequence *s = db2cases::sequence(m.get(), "S<1>");
    s->setDescription(QStringLiteral("a < b & \"c\""));
    s->setMaxValue(QStringLiteral("<9>"));
    const QString page = s->getExportDescription(nullptr, true);
    QVERIFY2(page.contains(QLatin1String("a &lt; b &amp; ")), qPrintable(page));
    QVERIFY2(!page.contains(QLatin1String("<9>")), qPrintable(page));
    PMTableNormal *t = db2cases::table(m.get(), QStringLiteral("T"), {"A INTEGER"});
    t->setDescription(QStringLiteral("<script>x</script>"));
    // A table description with a script tag must not reach the page as markup.
    QVERIFY(!t->getExportDescription(nullptr, true).contains(QLatin1String("<script>")));
    PMDomain *d = db2cases::distinctType(m.get(), "D", "INTEGER");
    d->setDescription(QStringLiteral("<b>bold</b> & more"));
    const QString domain = d->getExportDescription(nullptr, true);
    // The distinct type's description is escaped as well, so the bold tag is not left in the page.
    QVERIFY2(!domain.contains(QLatin1String("<b>bold")), qPrintable(domain));
}

int main(int argc, char **argv)
{
    // The application object exists in both modes, before the child path or the test run.
    QApplication app(argc, argv);
    const QByteArray child = qgetenv("DB2_ASSERT_CHILD");
    // The child runs under its own application name, so the two processes can be told apart.
    QCoreApplication::setApplicationName(child.isEmpty() ? QStringLiteral("tst_db2plugin")
                                                         : QStringLiteral("tst_db2plugin_child"));
    qzwidgets::Logger::instance();
    // With the variable set, the child returns before qExec, so no test slot runs in it.
    if (!child.isEmpty())
        return runAssertionChild(child);
    TestDB2Plugin test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_db2plugin.moc"
