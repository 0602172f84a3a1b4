// The SQL-92 model plug-in, loaded through libvexa from a copy of the
// program's plug-in folder: its meta information, factory and models (data
// types, defaults, object kinds, file elements, the model file).
#include "DDiagramEditorCanvas.h"
#include "DDiagramEditorScene.h"
#include "DocTestKit.h"

#include "Logger.h"
#include "MVCContainer.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMModelEditor.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMTableNormal.h"
#include "PMView.h"
#include "PMModelFactory.h"
#include "PLWPropDialog.h"
#include "MVCPropName.h"
#include "PMKinds.h"
#include "PMPropModel.h"
#include "PMPropStoredCode.h"
#include "PMStoredCode.h"
#include "TextEditor.h"
#include "vexa.h"
#include "LMModel.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QLibrary>
#include <QProcess>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QFile>

#include <memory>

using namespace vexa;

namespace {

// The dynamic_cast gives null if the instance is of another type; the callers dereference the
// result without a check.
ComponentTrader *trader() { return dynamic_cast<ComponentTrader *>(ComponentTrader::traderRef().instance()); }

LibraryLocator *locator()
{
    // The locator is whatever service is registered at ComponentTrader::LocatorPath, cast to
    // LibraryLocator, so it is null if that path holds something else.
    return dynamic_cast<LibraryLocator *>(trader()->findServiceRef(ComponentTrader::LocatorPath).instance());
}

// The program's plug-in folder, copied whole into a folder of the test,
// beside a link to the program's libraries (the plug-ins find them there).
struct Sandbox {
    // Being a member of a function-local static, the temporary folder lives until program exit and
    // is removed only then, after every test has run.
    QTemporaryDir dir;
    QString pluginFolder() const { return dir.filePath(QStringLiteral("plugins/pmodels")); }
    // Stops at the first failure, writes the reason into *why and returns false; libraries copied
    // before that point stay in the sandbox. The steps run in order: check the temporary folder,
    // make plugins/pmodels in it, require at least one library, link lib, then copy each library.
    bool fill(QString *why)
    {
        const QDir source(LibraryLocator::resolveFolder(QStringLiteral("../plugins/pmodels")));
        // Only .so files lying directly in the source folder are taken; QDir::Files skips
        // sub-folders.
        const QStringList libraries = source.entryList({QStringLiteral("*.so")}, QDir::Files);
        // The checks short-circuit, so mkpath is not tried when the temporary folder is invalid.
        // The message names the source folder even when the temporary folder or mkpath is what
        // failed.
        if (!dir.isValid() || !QDir().mkpath(pluginFolder()) || libraries.isEmpty()) {
            *why = QStringLiteral("no plug-ins in ") + source.path();
            return false;
        }
        // QFile::link fails when "lib" already exists in the sandbox, so fill works only once per
        // sandbox; initTestCase is its only caller.
        if (!QFile::link(LibraryLocator::resolveFolder(QStringLiteral("../lib")), dir.filePath(QStringLiteral("lib")))) {
            *why = QStringLiteral("cannot link the libraries");
            return false;
        }
        for (const QString &name : libraries)
            if (!QFile::copy(source.filePath(name), pluginFolder() + QLatin1Char('/') + name)) {
                *why = QStringLiteral("cannot copy ") + name;
                return false;
            }
        return true;
    }
};

Sandbox &sandbox()
{
    // One sandbox for the whole process, made on the first call.
    static Sandbox box;
    return box;
}

PMModelFactory *factory()
{
    // Looked up again on every call; the result is null until loadComponentLibrary has registered
    // the plug-in.
    return dynamic_cast<PMModelFactory *>(trader()->findServiceRef("/Database/Plugin/SQL92Factory").instance());
}

// Lines that the program's log got since construction.
class LogTail
{
public:
    // The offset is the log's byte size when the object is made, not a count of lines.
    LogTail() : from(read().size()) {}
    // Reads the whole file again and keeps only what follows the offset. If the file has shrunk
    // below it, mid returns nothing and there are no lines. Empty pieces are dropped, so a
    // trailing newline adds no empty line.
    QStringList lines() const { return QString::fromUtf8(read().mid(from)).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

private:
    static QByteArray read()
    {
        // The path is built from the application name, which is why main sets that name before the
        // logger starts.
        return swtest::readAll(QCoreApplication::applicationDirPath() + QStringLiteral("/../log/")
                               + QCoreApplication::applicationName() + QStringLiteral(".log"));
    }
    qsizetype from;
};

// Every object the model holds, folders included.
int objectCount(PMModel *model) { return int(model->getModels(QString(), QString(), QString(), -1).size()); }

// A model file's empty Grammar element read into model: no data types.
bool emptyGrammar(PMModel *model)
{
    QDomDocument doc;
    // With reuse false the element is read as file content. The function is true only when the
    // load succeeds and leaves the model with no data types. The object pointer and the existing
    // flag the load returns are ignored.
    doc.setContent(QStringLiteral("<Grammar/>"));
    QDomElement e = doc.documentElement();
    MVCModel *object = nullptr;
    bool existing = false;
    return model->doLoadObject(&object, &existing, &e, false) && model->getDataTypes().empty();
}

// The child process of grammarAssertions: set the grammar up a second
// time, or with a level that does not exist.
int runAssertionChild(const QByteArray &mode)
{
    // Exit code 3 means that no plug-in was found. The parent test fails on 3, so this code cannot
    // be mistaken for an assertion. The child loads from the program's own plug-in folder, not
    // from the sandbox.
    if (!locator()->loadComponentLibrary("SQL92", "../plugins/pmodels", LibraryLocator::Register) || !factory())
        return 3;
    std::unique_ptr<PMModel> model(factory()->createModel(nullptr));
    // "again" sets the core grammar on a model that already holds its types. The parent expects
    // the report to name SQL92Model::setGrammar1 and the condition listDataTypes.empty().
    if (mode == "again") {
        model->setGrammar(PMModel::GrammarCore);
    } else {
        // The list is emptied first so that the emptiness check cannot fire. Then only the level
        // check, reported as setGrammar2, can stop the value 7 cast into enumGrammar.
        if (!emptyGrammar(model.get()))
            return 3;
        model->setGrammar(static_cast<PMModel::enumGrammar>(7));
    }
    // Reaching this return means that nothing aborted the child. The parent then sees exit code 0
    // from a normal exit and fails.
    return 0;
}

} // namespace

// QTest runs these slots in the order they are declared, so workspace collects models from the
// earlier tests as it goes.
class TestSQL92Plugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before each test function, not once for the whole case.
    void init() { swtest::failOnConnectWarnings(); }
    void metaInfoBuiltOnce();
    void factoryServices();
    void newModel();
    void dataTypes_data();
    void dataTypes();
    void descriptions_data();
    void descriptions();
    void defaultValues();
    void unsupportedKinds();
    void declinedElements_data();
    void declinedElements();
    void grammarLevels();
    void grammarAssertions_data();
    void grammarAssertions();
    void modelFile();
    void tablesAndDomains();
    void tablesRoundTrip();
    void logicalModelRoundTrip();
    void domainReusedOnPaste();
    void tablesDrawnInEditor();
    void viewsDrawnInEditor();
    void proceduresThroughTheModelDialog();
    void htmlExport();

private:
    // The caller owns the model it gets back; the tests hold it in a unique_ptr or hand it to
    // SWTEST_ROUND_TRIP.
    PMModel *newModel(MVCContainer *into) { return factory()->createModel(into); }
    // Shared by every test function. Models made into it name it as their parent, and the editor
    // tests point its editor parent at a local tab widget for their duration.
    MVCContainer workspace{nullptr};
};

void TestSQL92Plugin::initTestCase()
{
    // Called before anything else, ahead of any code that might read settings.
    swtest::isolateSettings();
    QString why;
    QVERIFY2(sandbox().fill(&why), qPrintable(why));
    // The library is loaded from the sandbox copy, and the comparison below confirms that the
    // locator took its file from there rather than from the program's folder.
    QVERIFY2(locator()->loadComponentLibrary("SQL92", qPrintable(sandbox().pluginFolder()), LibraryLocator::Register),
             qPrintable(locator()->lastError()));
    QCOMPARE(QFileInfo(locator()->libraryFile("SQL92")).absolutePath(), sandbox().pluginFolder());
    // Every later test calls factory() without a check, so a missing factory must fail here.
    QVERIFY(factory());
}

void TestSQL92Plugin::metaInfoBuiltOnce()
{
    // The library is already loaded, so QLibrary resolves its symbols without loading a second
    // copy.
    QLibrary library(locator()->libraryFile("SQL92"));
    auto metaInfo = reinterpret_cast<const MetaInfo *(*)()>(library.resolve("SQL92_metainfo"));
    QVERIFY2(metaInfo, qPrintable(library.errorString()));
    // Two calls to the export must return the same pointer, and so must the locator's metaInfo.
    // The meta information is therefore built once and shared.
    const MetaInfo *first = metaInfo();
    QVERIFY(first);
    QCOMPARE(metaInfo(), first);
    QCOMPARE(locator()->metaInfo("SQL92"), first);
    // The factory's service entry has exactly three values in the meta information.
    QCOMPARE(first->values("~SQL92ModelFactory/service").size(), 3);
    // The plug-in's own words in the frame (the frame test checks the rest).
    QCOMPARE(first->value("~SQL92/description"), QByteArray("provides the SQL92 physical model"));
    QCOMPARE(first->value("~SQL92ModelFactory/name"), QByteArray("SQL92 Physical Model"));
}

void TestSQL92Plugin::factoryServices()
{
    // The registered factory must appear under both the plug-in path and the generic interface
    // path.
    PMModelFactory *registered = factory();
    QCOMPARE(registered->factoryName(), QStringLiteral("SQL92"));
    QVERIFY(registered->factoryFP());
    QVERIFY(trader()->findServiceRefs("/Database/Plugin/").contains(ComponentRef(registered)));
    QVERIFY(trader()->findServiceRefs("/vexa/service/interface").contains(ComponentRef(registered)));

    // The factory export makes a new factory on every call.
    QLibrary library(locator()->libraryFile("SQL92"));
    auto make = reinterpret_cast<Interface *(*)()>(library.resolve("SQL92ModelFactory_factory"));
    QVERIFY(make);
    // The export makes a new factory on every call, and the caller owns it. Both are distinct from
    // each other and from the registered one, yet each still reports the name "SQL92".
    std::unique_ptr<Interface> a(make()), b(make());
    QVERIFY(a && b && a != b && a.get() != registered);
    auto *made = dynamic_cast<PMModelFactory *>(a.get());
    QVERIFY(made);
    QCOMPARE(made->factoryName(), QStringLiteral("SQL92"));

    // Each model belongs to the container it was made for.
    std::unique_ptr<PMModel> one(made->createModel(&workspace)), two(registered->createModel(&workspace));
    QVERIFY(one && two && one != two);
    QCOMPARE(one->getParent(), static_cast<MVCModel *>(&workspace));
    QCOMPARE(two->getParent(), static_cast<MVCModel *>(&workspace));
    // A null container gives a model with no parent.
    std::unique_ptr<PMModel> loose(registered->createModel(nullptr));
    QVERIFY(loose && !loose->getParent());
}

void TestSQL92Plugin::newModel()
{
    std::unique_ptr<PMModel> m(newModel(&workspace));
    // The model reports its class as SQL92Model, the type "SQL92", the extension ".sqm" and the 26
    // core data types.
    QCOMPARE(QLatin1String(m->metaObject()->className()), QLatin1String("SQL92Model"));
    QVERIFY(m->inherits("PMModel"));
    QCOMPARE(m->getDatabaseType(), QStringLiteral("SQL92"));
    QCOMPARE(m->getFileExtension(), QStringLiteral(".sqm"));
    QCOMPARE(int(m->getDataTypes().size()), 26);
    // These are the kinds an SQL-92 model offers; sequences, functions, inheritance, comments and
    // triggers are off.
    QVERIFY(m->getSupportsProcedures() && m->getSupportsDomains() && m->getSupportsViews()
            && m->getSupportsReferences());
    QVERIFY(!m->getSupportsSequences() && !m->getSupportsFunctions() && !m->getSupportsInheritance()
            && !m->getSupportsComments() && !m->getSupportsTriggers());
    QVERIFY(!m->getScriptCreateComments());
    QVERIFY(m->getScriptCreateScriptComments());
    // The two option values are pinned as the model reports them, so any change to its defaults
    // fails here.
    QCOMPARE(m->getCreateOption(), 56u);
    QCOMPARE(m->getColumnCreateOption(), 15u);
    // An SQL-92 model reports an empty dialect string.
    QVERIFY(m->getSqlDialect().isEmpty());
}

void TestSQL92Plugin::dataTypes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("syntax");
    QTest::addColumn<QString>("parsed");
    // One row per data type, in the model's order. Each row holds the name, the syntax with its
    // argument placeholders, and what parseDataType leaves of that syntax. A type added to the
    // model needs a row at the same place, plus new counts here and in grammarLevels and
    // modelFile.
    const char *const rows[][3] = {
        {"CHARACTER", "CHARACTER(n)", "CHARACTER"},
        {"CHAR", "CHAR(n)", "CHAR"},
        {"CHARACTER VARYING", "CHARACTER VARYING(n)", "CHARACTER VARYING"},
        {"CHAR VARYING", "CHAR VARYING(n)", "CHAR VARYING"},
        {"VARCHAR", "VARCHAR(n)", "VARCHAR"},
        {"NATIONAL CHARACTER", "NATIONAL CHARACTER(n)", "NATIONAL CHARACTER"},
        {"NATIONAL CHAR", "NATIONAL CHAR(n)", "NATIONAL CHAR"},
        {"NCHAR", "NCHAR(n)", "NCHAR"},
        {"NATIONAL CHARACTER VARYING", "NATIONAL CHARACTER VARYING(n)", "NATIONAL CHARACTER VARYING"},
        {"NATIONAL CHAR VARYING", "NATIONAL CHAR VARYING(n)", "NATIONAL CHAR VARYING"},
        {"NCHAR VARYING", "NCHAR VARYING(n)", "NCHAR VARYING"},
        {"BIT", "BIT(n)", "BIT"},
        {"BIT VARYING", "BIT VARYING(n)", "BIT VARYING"},
        {"NUMERIC", "NUMERIC(p,s)", "NUMERIC"},
        {"DECIMAL", "DECIMAL(p,s)", "DECIMAL"},
        {"DEC", "DEC(p,s)", "DEC"},
        {"INTEGER", "INTEGER", "INTEGER"},
        {"INT", "INT", "INT"},
        {"SMALLINT", "SMALLINT", "SMALLINT"},
        {"FLOAT", "FLOAT(p)", "FLOAT"},
        {"REAL", "REAL", "REAL"},
        {"DOUBLE PRECISION", "DOUBLE PRECISION", "DOUBLE PRECISION"},
        {"DATE", "DATE", "DATE"},
        {"TIME", "TIME(p)", "TIME"},
        {"TIMESTAMP", "TIMESTAMP(p)", "TIMESTAMP"},
        {"INTERVAL", "INTERVAL", "INTERVAL"},
    };
    // The row's position, which must match the type's position in getDataTypes.
    int i = 0;
    for (const auto &row : rows) {
        QTest::newRow(row[0]) << i << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1])
                              << QString::fromLatin1(row[2]);
        ++i;
    }
}

void TestSQL92Plugin::dataTypes()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, syntax);
    QFETCH(QString, parsed);
    std::unique_ptr<PMModel> m(newModel(nullptr));
    const std::list<PMDataType *> types = m->getDataTypes();
    QCOMPARE(int(types.size()), 26);
    // The row's index selects the type by its position in the list, so a row out of order fails
    // the name comparison.
    const PMDataType *type = *std::next(types.begin(), index);
    QCOMPARE(type->listTypes, QStringList{name});
    QVERIFY(!type->hasSynonym);
    QCOMPARE(type->syntax, syntax);
    QString text = type->syntax;
    // parseDataType strips the argument part; for example "CHAR VARYING(n)" gives "CHAR VARYING",
    // and "INTEGER" is left as it is.
    QCOMPARE(m->parseDataType(text), parsed);
    // Found by its name in any letter case, and by no longer or shorter one.
    QCOMPARE(m->getDataType(name), type);
    QCOMPARE(m->getDataType(name.toLower()), type);
    // A syntax with placeholders, such as "CHAR(n)", finds no type. Only types whose syntax equals
    // their name, such as INTEGER or REAL, are found by it.
    QCOMPARE(m->getDataType(syntax), syntax == name ? type : nullptr);
    QVERIFY(m->getDataType(name + QLatin1Char(' ')) != type);
    // Every parsed entry once, in the model's order, after an empty one.
    QCOMPARE(m->getDataTypesParsed().size(), 27);
    QCOMPARE(m->getDataTypesParsed().at(index + 1), parsed);
}

void TestSQL92Plugin::descriptions_data()
{
    // Descriptions are compared character for character, markup included.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("CHARACTER") << "CHARACTER"
                               << "<B>CHARACTER(n)</B><P>Character string of fixed string length <B>n</B>.</P>";
    QTest::newRow("NUMERIC") << "NUMERIC"
                             << "<B>NUMERIC(p,s)</B><P>Signed, exact, numeric value with a precision <B>p</B> and "
                                "scale <B>s</B> (1 &lt;= <B>p</B> &lt;= 15; <B>s</B> &lt;= <B>p</B>).</P>";
    QTest::newRow("INTEGER") << "INTEGER"
                             << "<B>INTEGER</B><P>Exact numeric value with precision 10 and scale 0 (signed: -2[31] "
                                "&lt;= <B>n</B> &lt;= 2[31] - 1, unsigned: 0 &lt;= <B>n</B> &lt;= 2[32] - 1).</P>";
    // The FLOAT row pins the text as the model has it, ending without "</P>".
    QTest::newRow("FLOAT without closing tag")
        << "FLOAT"
        << "<B>FLOAT(p)</B><P>Signed, approximate, numeric value with a binary precision of at least <B>p</B>. (The "
           "maximum precision is driver-defined.)";
    QTest::newRow("INTERVAL") << "INTERVAL"
                              << "<B>INTERVAL</B><P>interval type. Values of interval types are called intervals.</P>";
}

void TestSQL92Plugin::descriptions()
{
    QFETCH(QString, name);
    QFETCH(QString, description);
    std::unique_ptr<PMModel> m(newModel(nullptr));
    QCOMPARE(m->getDataType(name)->description, description);
    // Every description opens with its syntax in bold.
    for (const PMDataType *type : m->getDataTypes())
        QVERIFY2(type->description.startsWith(QStringLiteral("<B>%1</B><P>").arg(type->syntax)), qPrintable(type->syntax));
    // DOUBLE PRECISION's text refers to REAL in lower-case tags, which the upper-case prefix check
    // above does not cover.
    QVERIFY(m->getDataType("DOUBLE PRECISION")->description.contains("<b>REAL</b>"));
    for (const char *bit : {"BIT", "BIT VARYING"})
        QVERIFY(m->getDataType(bit)->description.endsWith("<B>n</B></P>"));
}

void TestSQL92Plugin::defaultValues()
{
    std::unique_ptr<PMModel> m(newModel(nullptr));
    QStringList values;
    // getDefaultValues returns a null-terminated array of C strings, and the loop stops at the
    // null entry.
    for (const char **v = m->getDefaultValues(); *v; ++v)
        values << QString::fromLatin1(*v);
    QCOMPARE(values, (QStringList{"<literal>", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "USER",
                                  "CURRENT_USER", "SESSION_USER", "SYSTEM_USER", "NULL"}));
    std::unique_ptr<PMModel> other(newModel(&workspace));
    // Two models, with and without a container, return the same array pointer, so the list is
    // shared rather than kept per model.
    QCOMPARE(other->getDefaultValues(), m->getDefaultValues());
}

void TestSQL92Plugin::unsupportedKinds()
{
    std::unique_ptr<PMModel> m(newModel(&workspace));
    // The folders are fetched before the count is taken, so that a folder made on first request
    // cannot change the count compared at the end.
    m->getFolderSequences();
    m->getFolderTables();
    m->getFolderFunctions();
    m->getFolderTriggers();
    const int objects = objectCount(m.get());

    LogTail tail;
    // The sequence and derived-table requests each return null and log one ERROR line ending with
    // the kind and "but model does not support it". The first line must also name SQL92Model.cpp
    // and a line number.
    QVERIFY(!m->getNewSequence());
    QVERIFY(!m->getNewTableDerived(QPoint(10, 10)));
    QStringList errors = tail.lines().filter(QStringLiteral("ERROR: "));
    QCOMPARE(errors.size(), 2);
    QVERIFY2(errors.at(0).contains(QRegularExpression(
                 R"(SQL92Model\.cpp:\d+ allocating Sequence, but model does not support it$)")),
             qPrintable(errors.at(0)));
    QVERIFY2(errors.at(1).endsWith(QStringLiteral(" allocating TableDerived, but model does not support it")),
             qPrintable(errors.at(1)));

    LogTail quiet;
    // Function and trigger requests also return null, but they log nothing.
    QVERIFY(!m->getNewFunction());
    QVERIFY(!m->getNewTrigger());
    QCOMPARE(quiet.lines(), QStringList());
    // None of the four refused requests may add an object.
    QCOMPARE(objectCount(m.get()), objects);
}

void TestSQL92Plugin::declinedElements_data()
{
    // Elements that the SQL-92 loader must refuse: kinds it does not support, another dialect's
    // tag and an unknown tag.
    QTest::addColumn<QString>("xml");
    QTest::newRow("sequence") << "<SQL92Sequence Name=\"s\" OID=\"4\"/>";
    QTest::newRow("derived table") << "<SQL92TableDerived Name=\"t\" OID=\"5\"/>";
    QTest::newRow("function") << "<SQL92Function Name=\"f\"/>";
    QTest::newRow("another dialect") << "<PGTable Name=\"t\"/>";
    QTest::newRow("unknown") << "<Gadget/>";
}

void TestSQL92Plugin::declinedElements()
{
    QFETCH(QString, xml);
    std::unique_ptr<PMModel> m(newModel(&workspace));
    QDomDocument doc;
    QVERIFY(doc.setContent(xml));
    QDomElement e = doc.documentElement();
    const int objects = objectCount(m.get());
    // The out values start as non-null and true, so the checks below prove that doLoadObject
    // writes both even when it refuses.
    MVCModel *object = m.get();
    bool existing = true;
    LogTail tail;
    // Refused both as file content and as pasted content.
    for (bool reuse : {false, true}) {
        QVERIFY(!m->doLoadObject(&object, &existing, &e, reuse));
        QVERIFY(!object);
        QVERIFY(!existing);
    }
    QCOMPARE(objectCount(m.get()), objects);
    // A refusal logs nothing and adds no object.
    QCOMPARE(tail.lines(), QStringList());
}

void TestSQL92Plugin::grammarLevels()
{
    std::unique_ptr<PMModel> m(newModel(nullptr));
    // Emptying the list first is needed, because setting the core level while types are present
    // trips the assertion that grammarAssertions checks.
    QVERIFY(emptyGrammar(m.get()));
    // Only the core level has types; the others leave the list empty.
    for (auto level : {PMModel::GrammarNone, PMModel::Grammar2, PMModel::Grammar3, PMModel::Grammar4, PMModel::Grammar5}) {
        m->setGrammar(level);
        QVERIFY(m->getDataTypes().empty());
    }
    // The core level fills the list again with the 26 types, CHARACTER first.
    m->setGrammar(PMModel::GrammarCore);
    QCOMPARE(int(m->getDataTypes().size()), 26);
    QCOMPARE(m->getDataTypes().front()->listTypes.first(), QStringLiteral("CHARACTER"));
}

void TestSQL92Plugin::grammarAssertions_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QStringList>("report");
    // Each row pairs a child mode with texts that must appear in the child's standard error.
    QTest::newRow("set up twice") << QByteArray("again")
                                  << QStringList{"SQL92Model::setGrammar1", "listDataTypes.empty()", "[0x0000001a]"};
    QTest::newRow("unknown level") << QByteArray("level") << QStringList{"SQL92Model::setGrammar2", "false"};
}

void TestSQL92Plugin::grammarAssertions()
{
    QFETCH(QByteArray, mode);
    QFETCH(QStringList, report);
    // The child is this same program with SQL92_ASSERT_CHILD set; main then runs runAssertionChild
    // instead of the tests. The variable is added to the inherited environment.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SQL92_ASSERT_CHILD"), QString::fromLatin1(mode));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    // Waits up to 60 seconds; a child that hangs fails here.
    QVERIFY(child.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    // A failed assertion may show up as a crash or as a nonzero exit code. The exit code is only
    // meaningful after a normal exit, so a crash passes whatever it holds.
    QVERIFY2(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0, qPrintable(err));
    QVERIFY2(child.exitCode() != 3, "the child found no plug-in");
    for (const QString &text : report)
        QVERIFY2(err.contains(text), qPrintable(text + QStringLiteral(" not in:\n") + err));
    // The report must also name the source file of the assertion.
    QVERIFY(err.contains(QStringLiteral("SQL92Model.cpp")));
}

void TestSQL92Plugin::modelFile()
{
    std::unique_ptr<PMModel> m(newModel(&workspace));
    m->setDatabaseName(QStringLiteral("shop"));
    m->setDescription(QStringLiteral("Orders and stock"));
    QTemporaryDir dir;
    // The file name is the database name plus the model's extension, here "shop.sqm".
    const QString file = dir.filePath(QStringLiteral("shop") + m->getFileExtension());
    QVERIFY(m->doDataWrite(file));

    QDomDocument doc;
    QVERIFY(doc.setContent(swtest::readAll(file)));
    const QDomElement root = doc.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("SQL92Model"));
    QCOMPARE(root.attribute("DatabaseType"), QStringLiteral("SQL92"));
    // The model writes its grammar into the file as one PMDataType element per type, in the
    // model's order, inside a Grammar element.
    const QDomNodeList types = root.firstChildElement("Grammar").elementsByTagName("PMDataType");
    QCOMPARE(types.size(), 26);
    QCOMPARE(types.at(0).toElement().attribute("Name"), QStringLiteral("CHARACTER"));
    QCOMPARE(types.at(25).toElement().attribute("Name"), QStringLiteral("INTERVAL"));

    // Read back into a new model of the plug-in: the grammar comes from the
    // file, and the file written again is the same.
    std::unique_ptr<PMModel> back(newModel(&workspace));
    QVERIFY(back->doDataRead(file));
    QCOMPARE(int(back->getDataTypes().size()), 26);
    QCOMPARE(back->getDatabaseName(), QStringLiteral("shop"));
    QCOMPARE(back->getDescription(), QStringLiteral("Orders and stock"));
    QCOMPARE(back->getDataType("FLOAT")->description, m->getDataType("FLOAT")->description);
    SWTEST_ROUND_TRIP(m.get(), [this] { return newModel(&workspace); });
}

void TestSQL92Plugin::tablesAndDomains()
{
    std::unique_ptr<PMModel> m(newModel(&workspace));
    // A new table is an SQL92Table whose parent is the model itself.
    PMTableNormal *table = m->getNewTable(QPoint(40, 60));
    QVERIFY(table);
    QCOMPARE(QLatin1String(table->metaObject()->className()), QLatin1String("SQL92Table"));
    QCOMPARE(table->getModel(), m.get());
    QCOMPARE(table->getParent(), static_cast<MVCModel *>(m.get()));
    PMDomain *domain = m->getNewDomain();
    QVERIFY(domain);
    QCOMPARE(QLatin1String(domain->metaObject()->className()), QLatin1String("SQL92Domain"));
    QCOMPARE(domain->getModel(), m.get());
    // Columns, indexes and keys of the plug-in's classes, each in its folder.
    PMColumn *column = table->getNewColumn();
    PMIndex *index = table->getNewIndex();
    PMKey *key = table->getNewKey();
    QVERIFY(column && index && key);
    QCOMPARE(QLatin1String(column->metaObject()->className()), QLatin1String("SQL92Column"));
    QCOMPARE(QLatin1String(index->metaObject()->className()), QLatin1String("SQL92Index"));
    QCOMPARE(QLatin1String(key->metaObject()->className()), QLatin1String("SQL92Key"));
    QCOMPARE(column->getParent(), static_cast<MVCModel *>(table));
    QCOMPARE(index->getParent(), static_cast<MVCModel *>(table));
    QCOMPARE(table->getColumns(), QList<PMColumn *>{column});
    QCOMPARE(table->getIndexes(), QList<PMIndex *>{index});
    SWTEST_CLASS_NAMES((QList<const QObject *>{m.get(), table, domain, column, index, key}));
}

// An SQL-92 model exports its tables and domains with the plug-in's class
// icons, and lists its domains.
void TestSQL92Plugin::htmlExport()
{
    std::unique_ptr<PMModel> m(newModel(&workspace));
    // One table with one INTEGER column and one domain, so that the export writes a page for each.
    PMTableNormal *table = m->getNewTable(QPoint(40, 60));
    table->setName(QStringLiteral("orders"));
    PMColumn *column = table->getNewColumn();
    column->setName(QStringLiteral("ID"));
    column->setDataType(QStringLiteral("INTEGER"));
    table->doAdjustToText();
    PMDomain *domain = m->getNewDomain();
    domain->setName(QStringLiteral("money"));
    domain->setDataType(QStringLiteral("INTEGER"));
    QTemporaryDir dir;
    // The queued folder answers the export's one prompt. The check after the export requires that
    // exactly that prompt was asked.
    swtest::ScriptedPrompts prompts;
    prompts.queueFileName(dir.path());
    QVERIFY(m->slotExportHTML());
    QVERIFY2(prompts.asked == QStringList{QStringLiteral("file: Export to HTML")}, qPrintable(prompts.asked.join(QLatin1Char('\n'))));
    // Pages are named after the objects, the table picture after the table, and the icons after
    // the plug-in's class names.
    for (const char *file : {"orders.html", "money.html", "pics/orders.png", "pics/SQL92Table.png", "pics/SQL92Domain.png",
                             "summary.html", "index.html"})
        QVERIFY2(QFile::exists(QDir(dir.path()).filePath(QLatin1String(file))), file);
    QFile list(QDir(dir.path()).filePath(QStringLiteral("allobjects-frame.html")));
    QVERIFY(list.open(QIODevice::ReadOnly));
    const QByteArray text = list.readAll();
    // The all-objects frame lists domains under their own heading.
    QVERIFY(text.contains("<B>All Domains</B>"));
    QVERIFY(text.contains(">money</A>"));
    QFile page(QDir(dir.path()).filePath(QStringLiteral("orders.html")));
    QVERIFY(page.open(QIODevice::ReadOnly));
    // The table page shows the column as name and type followed by a newline in one cell.
    QVERIFY(page.readAll().contains("<TD>ID INTEGER\n</TD>"));
}

// An SQL-92 model goes to a logical model and back: every type with its
// arguments, the keys and a domain column give the same create texts, and
// both models save and reopen.
void TestSQL92Plugin::logicalModelRoundTrip()
{
    std::unique_ptr<PMModel> m(newModel(&workspace));
    PMDomain *money = m->getNewDomain();
    money->setName(QStringLiteral("MONEY"));
    // Precision 12 and scale 2 make the domain's type NUMERIC(12,2).
    money->setPrecision1(QStringLiteral("12"));
    money->setScale(QStringLiteral("2"));
    money->setDataType(QStringLiteral("NUMERIC"));
    PMTableNormal *every = m->getNewTable(QPoint(20, 30));
    every->setName(QStringLiteral("EVERY_TYPE"));
    int n = 0;
    // One column per data type, named c1 to c26 in the model's order. Each column gets a length of
    // 10, a precision of 12 and a scale of 2, so each type keeps whichever arguments it takes.
    // Every third column (c3, c6, ...) is mandatory.
    for (const PMDataType *type : m->getDataTypes()) {
        PMColumn *c = every->getNewColumn();
        c->setName(QStringLiteral("c%1").arg(++n));
        c->setLength(QStringLiteral("10"));
        c->setPrecision1(QStringLiteral("12"));
        c->setScale(QStringLiteral("2"));
        c->setDataType(type->listTypes.first());
        c->setMandatory(n % 3 == 0);
    }
    // c17 is the INTEGER column, and c5 and c24 are the VARCHAR and TIME columns. tablesRoundTrip
    // reads these keys back as primary (type 1) and unique (type 2).
    PMKey *pk = every->getNewKey(QStringLiteral("every_pk"), 0, nullptr);
    pk->addColumn(QStringLiteral("c17"));
    pk->changeKeyType(1);
    PMKey *uk = every->getNewKey(QStringLiteral("every_uk"), 0, nullptr);
    uk->addColumn(QStringLiteral("c5"));
    uk->addColumn(QStringLiteral("c24"));
    uk->changeKeyType(2);
    PMTableNormal *prices = m->getNewTable(QPoint(300, 30));
    prices->setName(QStringLiteral("PRICES"));
    PMColumn *amount = prices->getNewColumn();
    amount->setName(QStringLiteral("amount"));
    amount->setDomain(money);

    // Collects the create texts of all tables and then all domains in getModels order, so the
    // comparison assumes both models list them alike. The "PMTableNormal" filter also matches
    // SQL92Table objects.
    auto texts = [](PMModel *model) {
        QStringList out;
        for (MVCModel *o : model->getModels(QString(), QString(), QStringLiteral("PMTableNormal"), -1))
            out << o->getSQLCreate(true);
        for (MVCModel *o : model->getModels(QString(), QString(), QStringLiteral("PMDomain"), -1))
            out << o->getSQLCreate(true);
        return out;
    };
    LMModel logical(&workspace);
    // The physical model is saved into the logical model and loaded from it into a new physical
    // model. The create texts must then match and both tables must come back as SQL92Table.
    QVERIFY(m->doSave(&logical));
    std::unique_ptr<PMModel> back(newModel(&workspace));
    QVERIFY(back->doLoad(&logical));
    QCOMPARE(texts(back.get()), texts(m.get()));
    QCOMPARE(back->getModels(QString(), QString(), QStringLiteral("SQL92Table"), -1).size(), size_t(2));
    // Each model is also checked to save and reopen unchanged.
    SWTEST_ROUND_TRIP(&logical, [this] { return new LMModel(&workspace); });
    SWTEST_ROUND_TRIP(back.get(), [this] { return newModel(&workspace); });
}

void TestSQL92Plugin::tablesRoundTrip()
{
    // One column of every data type, with a length of 10, a precision of
    // 12 and a scale of 2 where the type takes them.
    const QStringList withArgs = {
        "CHARACTER(10)", "CHAR(10)", "CHARACTER VARYING(10)", "CHAR VARYING(10)", "VARCHAR(10)",
        "NATIONAL CHARACTER(10)", "NATIONAL CHAR(10)", "NCHAR(10)", "NATIONAL CHARACTER VARYING(10)",
        "NATIONAL CHAR VARYING(10)", "NCHAR VARYING(10)", "BIT(10)", "BIT VARYING(10)", "NUMERIC(12,2)",
        "DECIMAL(12,2)", "DEC(12,2)", "INTEGER", "INT", "SMALLINT", "FLOAT(12)", "REAL", "DOUBLE PRECISION", "DATE",
        "TIME(12)", "TIMESTAMP(12)", "INTERVAL"};
    std::unique_ptr<PMModel> m(newModel(&workspace));
    // The same call is made on every model this test compares, so the written model and the ones
    // read back are set up alike.
    m->getValidations(MVCModel::ValidationHigh);
    PMDomain *money = m->getNewDomain();
    money->setName(QStringLiteral("MONEY"));
    money->setPrecision1(QStringLiteral("12"));
    money->setScale(QStringLiteral("2"));
    money->setDataType(QStringLiteral("NUMERIC"));
    QCOMPARE(money->getDataTypeWithArgs(), QStringLiteral("NUMERIC(12,2)"));

    PMTableNormal *every = m->getNewTable(QPoint(20, 30));
    every->setName(QStringLiteral("EVERY_TYPE"));
    QStringList names;
    for (const PMDataType *type : m->getDataTypes()) {
        PMColumn *c = every->getNewColumn();
        // Names run c1 to c26, taken from the count so far.
        c->setName(QStringLiteral("c%1").arg(names.size() + 1));
        c->setLength(QStringLiteral("10"));
        c->setPrecision1(QStringLiteral("12"));
        c->setScale(QStringLiteral("2"));
        c->setDataType(type->listTypes.first());
        names << c->getName();
    }
    PMKey *pk = every->getNewKey(QStringLiteral("every_pk"), 0, nullptr);
    pk->addColumn(QStringLiteral("c17"));
    pk->changeKeyType(1);
    PMKey *uk = every->getNewKey(QStringLiteral("every_uk"), 0, nullptr);
    uk->addColumn(QStringLiteral("c5"));
    uk->addColumn(QStringLiteral("c24"));
    uk->changeKeyType(2);
    PMTableNormal *prices = m->getNewTable(QPoint(300, 30));
    prices->setName(QStringLiteral("PRICES"));
    PMColumn *amount = prices->getNewColumn();
    amount->setName(QStringLiteral("amount"));
    amount->setDomain(money);
    PMIndex *byAmount = prices->getNewIndex();
    byAmount->setName(QStringLiteral("prices_amount"));
    byAmount->getNewIndexColumn()->setName(QStringLiteral("amount"));
    // PRICES.c17 refers to EVERY_TYPE's primary key; EVERY_TYPE.c5 to its
    // own c17 (a loop).
    PMColumn *ref17 = prices->getNewColumn();
    ref17->setName(QStringLiteral("c17"));
    ref17->setDataType(QStringLiteral("INTEGER"));
    every->doAdjustToText();
    prices->doAdjustToText();
    // Makes a reference line and sets its two ends with doSetUp. It then gives the child table a
    // foreign key named like the line and tied to it, with one pair from childColumn to the
    // parent's c17. Only binding 1 is set here; the read-back checks below find both bindings set.
    auto refer = [](PMModel *model, PMTableNormal *child, PMTableNormal *parent, const QString &name,
                    const QString &childColumn) {
        PMReference *line = model->getNewReference(QPoint(0, 0));
        line->setName(name);
        line->doSetUp(child, parent);
        PMKey *key = child->getNewKey(name, PMTableBase::KeyForeign, line);
        PMRefExpression *pair = key->addColumn(childColumn);
        pair->setParentColumn(QStringLiteral("c17"));
        pair->bindColumn(1, parent->getColumn(QStringLiteral("c17")));
        return line;
    };
    // The first reference gets a comment; the loop's key gets ON DELETE CASCADE.
    refer(m.get(), prices, every, QStringLiteral("prices_every"), QStringLiteral("c17"))->setComment(QStringLiteral("priced"));
    refer(m.get(), every, every, QStringLiteral("every_self"), QStringLiteral("c5"))->getKey()->setOnDelete(QStringLiteral("CASCADE"));
    // Every reference must already know its child table before the file is written.
    for (MVCModel *l : m->getModels(QString(), QString(), QStringLiteral("PMReference"), -1))
        QVERIFY2(static_cast<PMReference *>(l)->getChildTableObject(), "a line end is not glued");

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("types.sqm"));
    QVERIFY(m->doDataWrite(file));
    QDomDocument doc;
    QVERIFY(doc.setContent(swtest::readAll(file)));
    const QDomElement root = doc.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("SQL92Model"));
    QCOMPARE(root.elementsByTagName("SQL92Table").size(), 2);
    QCOMPARE(root.elementsByTagName("SQL92Domain").size(), 1);
    // 26 columns in EVERY_TYPE plus amount and c17 in PRICES make 28. The four keys are the
    // primary key, the unique key and two foreign keys.
    QCOMPARE(root.elementsByTagName("SQL92Column").size(), 28);
    QCOMPARE(root.elementsByTagName("SQL92Reference").size(), 2);
    QCOMPARE(root.elementsByTagName("SQL92Key").size(), 4);
    QCOMPARE(root.elementsByTagName("SQL92Index").size(), 1);
    // No part may be written under a library tag; each uses the plug-in's tag.
    QCOMPARE(root.elementsByTagName("PMColumn").size() + root.elementsByTagName("PMKey").size()
                 + root.elementsByTagName("PMIndex").size() + root.elementsByTagName("PMReference").size(),
             0);

    std::unique_ptr<PMModel> back(newModel(&workspace));
    back->getValidations(MVCModel::ValidationHigh);
    QVERIFY(back->doDataRead(file));
    QList<PMTableNormal *> tables;
    for (MVCModel *t : back->getModels(QString(), QString(), QStringLiteral("SQL92Table"), -1))
        tables << static_cast<PMTableNormal *>(t);
    QCOMPARE(tables.size(), 2);
    // The order from getModels is not relied on; EVERY_TYPE is picked by its name.
    PMTableNormal *everyBack = tables.at(0)->getName() == QLatin1String("EVERY_TYPE") ? tables.at(0) : tables.at(1);
    PMTableNormal *pricesBack = everyBack == tables.at(0) ? tables.at(1) : tables.at(0);
    QCOMPARE(everyBack->getColumnNames(0), names);
    QStringList types;
    for (PMColumn *c : everyBack->getColumns())
        types << c->getDataTypeWithArgs();
    QCOMPARE(types, withArgs);
    QCOMPARE(everyBack->getColumnNames(PMTableBase::KeyPrimary), QStringList{"c17"});
    QCOMPARE(everyBack->getColumnNames(PMTableBase::KeyUnique), (QStringList{"c5", "c24"}));
    // Its primary and unique keys and the foreign key of the loop.
    QCOMPARE(everyBack->getKeys().size(), 3);
    PMColumn *amountBack = pricesBack->getColumn(QStringLiteral("amount"));
    QVERIFY(amountBack && amountBack->getDomain());
    QCOMPARE(QLatin1String(amountBack->getDomain()->metaObject()->className()), QLatin1String("SQL92Domain"));
    QCOMPARE(amountBack->getDomain()->getDataTypeWithArgs(), QStringLiteral("NUMERIC(12,2)"));
    QCOMPARE(pricesBack->getIndexes().size(), 1);
    const std::list<MVCModel *> lines = back->getModels(QString(), QString(), QStringLiteral("PMReference"), -1);
    QCOMPARE(lines.size(), size_t(2));
    for (MVCModel *l : lines) {
        PMReference *line = static_cast<PMReference *>(l);
        // The loop's child and parent are both EVERY_TYPE, and only its key has CASCADE.
        const bool loop = line->getName() == QLatin1String("every_self");
        QCOMPARE(line->getChildTableObject(), loop ? everyBack : pricesBack);
        QCOMPARE(line->getParentTableObject(), everyBack);
        PMKey *key = line->getKey();
        QVERIFY(key && key->getForeign());
        QCOMPARE(key->getOnDelete(), loop ? QStringLiteral("CASCADE") : QString());
        const std::list<MVCModel *> pairs = key->getRefExpressionColumns();
        QCOMPARE(pairs.size(), size_t(1));
        PMRefExpression *pair = static_cast<PMRefExpression *>(pairs.front());
        // Binding 0 is the child table's column named in the pair, and binding 1 is
        // EVERY_TYPE.c17.
        QCOMPARE(pair->getBoundColumn(0), (loop ? everyBack : pricesBack)->getColumn(pair->getChildColumn()));
        QCOMPARE(pair->getBoundColumn(1), everyBack->getColumn(QStringLiteral("c17")));
        QVERIFY(pair->getBoundColumn(0));
    }
    // c5 sits in the unique key and in the loop's foreign key, which gives the ID "uk,fk".
    QCOMPARE(everyBack->getColumn(QStringLiteral("c5"))->getID(), QStringLiteral("uk,fk"));
    SWTEST_ROUND_TRIP(m.get(), [this] {
        // The fresh model for the round trip gets the same validation call as the others.
        PMModel *empty = newModel(&workspace);
        empty->getValidations(MVCModel::ValidationHigh);
        return empty;
    });
}

void TestSQL92Plugin::domainReusedOnPaste()
{
    std::unique_ptr<PMModel> m(newModel(&workspace));
    PMDomain *money = m->getNewDomain();
    money->setName(QStringLiteral("MONEY"));
    // An OID of at least 1 is made sure of, so that the element below can point at this domain.
    if (money->getOID() < 1)
        money->setOID(m->getNextOID(true));
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral("<SQL92Domain Name=\"MONEY\" OID=\"%1\"/>").arg(money->getOID())));
    QDomElement e = doc.documentElement();
    const int objects = objectCount(m.get());
    MVCModel *object = nullptr;
    bool existing = false;
    // With reuse on, an element with the same name and OID returns the existing domain and sets
    // existing. No object is added.
    QVERIFY(m->doLoadObject(&object, &existing, &e, true));
    QCOMPARE(object, static_cast<MVCModel *>(money));
    QVERIFY(existing);
    QCOMPARE(objectCount(m.get()), objects);
    // Read from a file, the element is a new domain.
    QVERIFY(m->doLoadObject(&object, &existing, &e, false));
    QVERIFY(object && object != money && !existing);
    QCOMPARE(QLatin1String(object->metaObject()->className()), QLatin1String("SQL92Domain"));
    QCOMPARE(object->getName(), QStringLiteral("MONEY"));
}

// Tables drawn with the editor's table command and given typed columns
// come back from the saved file, where they were drawn, in the editor of
// a model that opens the file.
void TestSQL92Plugin::tablesDrawnInEditor()
{
    // Empty strings stand for unused arguments. shown is the type text expected from
    // getDataTypeWithArgs; for example NUMERIC with precision 12 and scale 2 shows as
    // NUMERIC(12,2).
    struct Column {
        const char *name, *type, *length, *precision, *scale, *shown;
    };
    const QList<std::pair<QString, QList<Column>>> drawn = {
        {QStringLiteral("orders"),
         {{"id", "INTEGER", "", "", "", "INTEGER"},
          {"total", "NUMERIC", "", "12", "2", "NUMERIC(12,2)"},
          {"placed", "TIMESTAMP", "", "6", "", "TIMESTAMP(6)"}}},
        {QStringLiteral("customers"),
         {{"name", "VARCHAR", "40", "", "", "VARCHAR(40)"}, {"code", "CHAR", "8", "", "", "CHAR(8)"}}},
    };
    // Each table's place and its columns as "name type(args)".
    using Tables = QMap<QString, std::pair<QPoint, QStringList>>;
    // Keyed by table name in a QMap, so comparing two results ignores the order of getModels. The
    // place is the geometry's top-left corner converted to a QPoint.
    const auto tablesOf = [](PMModel *model) {
        Tables out;
        for (MVCModel *t : model->getModels(QString(), QString(), QStringLiteral("SQL92Table"), -1)) {
            auto *table = static_cast<PMTableNormal *>(t);
            QStringList columns;
            for (PMColumn *c : table->getColumns())
                columns << c->getName() + QLatin1Char(' ') + c->getDataTypeWithArgs();
            out.insert(table->getName(), {table->getGeometry().topLeft().toPoint(), columns});
        }
        return out;
    };
    // The prompts object outlives both models and must have no answers left at the end.
    swtest::ScriptedPrompts prompts;
    QTabWidget tabs;
    // Editors open as tabs of this local widget. The editor parent is cleared at the end, after
    // the models are gone and before the widget is destroyed.
    workspace.setEditorParent(&tabs);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shop.sqm"));
    Tables saved;
    {
        std::unique_ptr<PMModel> m(newModel(&workspace));
        m->getValidations(MVCModel::ValidationHigh);
        QVERIFY(m->slotOpenEditor());
        auto *editor = qobject_cast<PMModelEditor *>(m->getEditor());
        QVERIFY(editor);
        QPoint at(40, 40);
        for (const auto &[name, columns] : drawn) {
            // The table mode is set again before each click. Each click at the viewport point
            // makes exactly one table, which is the last one listed. The point moves 260 pixels to
            // the right for the next table.
            editor->slotSetDrawModeTable();
            const size_t before = m->getModels(QString(), QString(), QStringLiteral("SQL92Table"), -1).size();
            QTest::mouseClick(editor->getContainer()->viewport(), Qt::LeftButton, {}, at);
            at += QPoint(260, 0);
            const MVCModelList tables = m->getModels(QString(), QString(), QStringLiteral("SQL92Table"), -1);
            QCOMPARE(tables.size(), before + 1);
            auto *table = static_cast<PMTableNormal *>(tables.back());
            // A drawn table lies in the editor's scene.
            QCOMPARE(table->scene(), static_cast<QGraphicsScene *>(editor->getScene()));
            table->setName(name);
            QStringList shown;
            for (const Column &column : columns) {
                PMColumn *c = table->getNewColumn();
                c->setName(QLatin1String(column.name));
                c->setLength(QLatin1String(column.length));
                c->setPrecision1(QLatin1String(column.precision));
                c->setScale(QLatin1String(column.scale));
                c->setDataType(QLatin1String(column.type));
                shown << QLatin1String(column.name) + QLatin1Char(' ') + QLatin1String(column.shown);
            }
            QCOMPARE(tablesOf(m.get()).value(name).second, shown);
        }
        // Drawing marks the model modified. Saving through the queued file name stores that name
        // and clears the flag.
        QVERIFY(m->getModified());
        saved = tablesOf(m.get());
        QCOMPARE(saved.size(), 2);
        prompts.queueFileName(file);
        QVERIFY(m->slotSave());
        QCOMPARE(m->getFileName(), file);
        QVERIFY(!m->getModified());
    }
    QCOMPARE(tabs.count(), 0);

    std::unique_ptr<PMModel> back(newModel(&workspace));
    back->getValidations(MVCModel::ValidationHigh);
    // With a file name set and open-with-editor on, opening the editor reads the file into the
    // model. The tables come back with the same names, places and columns, in the editor's one
    // tab.
    back->setFileName(file);
    back->setOpenWithEditor(true);
    QVERIFY(back->slotOpenEditor());
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(tablesOf(back.get()), saved);
    auto *editor = qobject_cast<PMModelEditor *>(back->getEditor());
    QVERIFY(editor);
    for (MVCModel *t : back->getModels(QString(), QString(), QStringLiteral("SQL92Table"), -1))
        QCOMPARE(static_cast<PMTableNormal *>(t)->scene(), static_cast<QGraphicsScene *>(editor->getScene()));
    QVERIFY(prompts.unanswered.isEmpty());
    // The model is released before the editor parent is cleared, while the tab widget still
    // exists.
    back.reset();
    workspace.setEditorParent(nullptr);
}

// A view drawn in the editor over a table, saved and opened again, with
// its two statements.
void TestSQL92Plugin::viewsDrawnInEditor()
{
    swtest::ScriptedPrompts prompts;
    QTabWidget tabs;
    workspace.setEditorParent(&tabs);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("views.sqm"));
    {
        std::unique_ptr<PMModel> m(newModel(&workspace));
        QVERIFY(m->slotOpenEditor());
        auto *editor = qobject_cast<PMModelEditor *>(m->getEditor());
        QVERIFY(editor);
        PMTableNormal *table = m->getNewTable(QPoint(20, 20));
        table->setName(QStringLiteral("orders"));
        PMColumn *total = table->getNewColumn();
        total->setName(QStringLiteral("total"));
        total->setDataType(QStringLiteral("INTEGER"));
        // A click in view mode draws one SQL92View in the editor's scene.
        editor->slotSetDrawModeView();
        QTest::mouseClick(editor->getContainer()->viewport(), Qt::LeftButton, {}, QPoint(300, 40));
        const MVCModelList views = m->getModels(QString(), QString(), QStringLiteral("SQL92View"), -1);
        QCOMPARE(views.size(), size_t(1));
        auto *view = static_cast<PMView *>(views.front());
        QCOMPARE(view->scene(), static_cast<QGraphicsScene *>(editor->getScene()));
        view->setName(QStringLiteral("big orders"));
        // Parsing is turned on before the definition is set, and only then does the view find the
        // table and the column it uses.
        view->setParse(true);
        view->setDef(QStringLiteral("SELECT total FROM orders WHERE total > 100"));
        QVERIFY(view->getIsUsing(table) && view->getIsUsing(total));
        // The parsed definition is written again with "from" and "where" in lower case on lines of
        // their own. The name is quoted because it holds a space.
        QCOMPARE(view->getSQLCreate(true),
                 QStringLiteral("CREATE VIEW \"big orders\" AS SELECT total \nfrom orders \nwhere total > 100;\n"));
        QCOMPARE(view->getSQLDrop(true), QStringLiteral("DROP VIEW \"big orders\";\n"));
        // A definition ending in ";" is kept as written, with only a newline added.
        view->setDef(QStringLiteral("SELECT 1;"));
        QCOMPARE(view->getSQLCreate(true), QStringLiteral("CREATE VIEW \"big orders\" AS SELECT 1;\n"));
        // This last definition is the one saved, so the reopened view lists total and orders.
        view->setDef(QStringLiteral("SELECT total FROM orders"));
        prompts.queueFileName(file);
        QVERIFY(m->slotSave());
    }
    std::unique_ptr<PMModel> back(newModel(&workspace));
    back->setFileName(file);
    back->setOpenWithEditor(true);
    QVERIFY(back->slotOpenEditor());
    const MVCModelList views = back->getModels(QString(), QString(), QStringLiteral("SQL92View"), -1);
    QCOMPARE(views.size(), size_t(1));
    auto *view = static_cast<PMView *>(views.front());
    QCOMPARE(view->getName(), QStringLiteral("big orders"));
    QCOMPARE(view->getColumns(), QStringList{QStringLiteral("total")});
    QCOMPARE(view->getTables(), QStringList{QStringLiteral("orders")});
    // The first argument of getModels selects by name, so only the table "orders" is returned.
    const MVCModelList tables = back->getModels(QStringLiteral("orders"), QString(), QStringLiteral("SQL92Table"), -1);
    QCOMPARE(tables.size(), size_t(1));
    QVERIFY(view->getIsUsing(tables.front()));
    // Plain SQL-92 has no inheritance: no derived tables are drawn.
    QVERIFY(!back->getSupportsInheritance());
    QVERIFY(prompts.unanswered.isEmpty());
    back.reset();
    workspace.setEditorParent(nullptr);
}

void TestSQL92Plugin::proceduresThroughTheModelDialog()
{
    std::unique_ptr<PMModel> m(newModel(&workspace));
    // Procedures only: no sequences, functions or triggers in SQL-92.
    QVERIFY(pmkinds::offered(m.get(), pmkinds::Kind::Procedure));
    for (pmkinds::Kind kind : {pmkinds::Kind::Sequence, pmkinds::Kind::Function, pmkinds::Kind::Trigger})
        QVERIFY(!pmkinds::offered(m.get(), kind));
    {
        PMPropModel dialog(m.get(), nullptr);
        QTabWidget *tabs = dialog.getTabs();
        // Right after Rules, before Domains.
        QCOMPARE(tabs->tabText(4), QStringLiteral("Rules"));
        QCOMPARE(tabs->tabText(5), QStringLiteral("Procedures"));
        QCOMPARE(tabs->tabText(6), QStringLiteral("Domains"));
        auto *grid = qobject_cast<PMPropProcedures *>(tabs->widget(5));
        QVERIFY(grid);
        for (int i = 0; i < tabs->count(); ++i)
            QVERIFY(tabs->tabText(i) != QLatin1String("Sequences"));
        const struct {
            const char *name;
            const char *definition;
        } made[] = {{"total", "  CREATE PROCEDURE total() BEGIN SELECT 1; END  "}, {"user", "CREATE PROCEDURE \"user\"()"}};
        for (const auto &p : made) {
            // One prompts object per procedure. Its dialog answer fills the name into the first
            // line edit of the General page, sets the definition and presses OK. Any other dialog
            // is rejected.
            swtest::ScriptedPrompts prompts;
            prompts.answerDialog = [&p](QDialog *d) {
                auto *frame = qobject_cast<PLWPropDialog *>(d);
                auto *page = frame ? qobject_cast<PMPropProcedure *>(frame->getPage()) : nullptr;
                if (!page)
                    return int(QDialog::Rejected);
                page->getGeneral()->findChild<QLineEdit *>()->setText(QLatin1String(p.name));
                page->getDefinition()->getEditor()->setText(QLatin1String(p.definition));
                frame->slotOk();
                return frame->result();
            };
            // Each click on New opens the procedure dialog that the answer above handles.
            grid->getNewButton()->click();
        }
        QCOMPARE(grid->getRowCount(), 2);
        // The changes are applied before the model dialog goes out of scope; the written file
        // below then holds both procedures.
        dialog.slotApply();
    }

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("procedures.sqm"));
    QVERIFY(m->doDataWrite(file));
    QDomDocument doc;
    QVERIFY(doc.setContent(swtest::readAll(file)));
    QCOMPARE(doc.documentElement().elementsByTagName("SQL92Procedure").size(), 2);

    std::unique_ptr<PMModel> back(newModel(&workspace));
    QVERIFY(back->doDataRead(file));
    // The "PMProcedure" filter matches SQL92Procedure objects, which come back in the order they
    // were made.
    const MVCModelList read = back->getModels(QString(), QString(), QStringLiteral("PMProcedure"), -1);
    QCOMPARE(int(read.size()), 2);
    auto *total = static_cast<PMProcedure *>(read.front());
    auto *user = static_cast<PMProcedure *>(read.back());
    QCOMPARE(QLatin1String(total->metaObject()->className()), QLatin1String("SQL92Procedure"));
    QCOMPARE(total->getName(), QStringLiteral("total"));
    // The definition is read back without its surrounding spaces. The create text is that
    // definition plus a newline, with no ";" added.
    QCOMPARE(total->getDef(), QStringLiteral("CREATE PROCEDURE total() BEGIN SELECT 1; END"));
    QCOMPARE(total->getSQLCreate(true), QStringLiteral("CREATE PROCEDURE total() BEGIN SELECT 1; END\n"));
    QCOMPARE(total->getSQLDrop(true), QStringLiteral("DROP PROCEDURE total;\n"));
    // A reserved word is delimited; hand-written texts win.
    QCOMPARE(user->getSQLDrop(true), QStringLiteral("DROP PROCEDURE \"user\";\n"));
    // The flag and the text are set through two overloads. With both set, the hand-written text is
    // returned exactly, with no newline added.
    user->setCreateSQLDropManual(true);
    user->setCreateSQLDropManual(QStringLiteral("DROP PROCEDURE u CASCADE;"));
    QCOMPARE(user->getSQLDrop(true), QStringLiteral("DROP PROCEDURE u CASCADE;"));
    user->setCreateSQLCreateManual(true);
    user->setCreateSQLCreateManual(QStringLiteral("CREATE PROCEDURE u()"));
    QCOMPARE(user->getSQLCreate(true), QStringLiteral("CREATE PROCEDURE u()"));
}

int main(int argc, char **argv)
{
    // QApplication, not QCoreApplication, because the tests open editors and dialogs.
    QApplication app(argc, argv);
    // A log file of its own, opened (emptied) now; the test reads it.
    const QByteArray child = qgetenv("SQL92_ASSERT_CHILD");
    // The name is set before the logger starts, so the log file, which is emptied on opening,
    // matches the name LogTail reads. The child has its own name so that it does not empty the
    // parent's log.
    QCoreApplication::setApplicationName(child.isEmpty() ? QStringLiteral("tst_sql92plugin")
                                                         : QStringLiteral("tst_sql92plugin_child"));
    qzwidgets::Logger::instance();
    // The child runs only the assertion code and returns its exit code, without running any test.
    if (!child.isEmpty())
        return runAssertionChild(child);
    TestSQL92Plugin test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sql92plugin.moc"
