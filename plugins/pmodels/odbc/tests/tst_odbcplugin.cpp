// The ODBC model plug-in through libvexa: its frame, grammar levels with
// their types and capabilities, validations, file elements and the
// "Grammar"/"Level" form, "Driver Defined" read from the scripted driver
// (mapping, capabilities, messages), and its model pages.
#include "DialectKit.h"
#include "DocTestKit.h"
#include "ScriptedSqlDriver.h"

#include "MVCContainer.h"
#include "PLWProperty.h"
#include "PMDomain.h"
#include "PMKinds.h"
#include "PMPropModel.h"
#include "PMReference.h"
#include "PMStoredCode.h"
#include "PMTableNormal.h"
#include "PMValidationRules.h"
#include "PMView.h"
#include "QTConnection.h"
#include "SQLConnection.h"
#include "vexa.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The rows of the three built-in levels, in list order.
const char *const odbcTypeNames[] = {
    "CHAR", "VARCHAR", "LONG VARCHAR", "DECIMAL", "NUMERIC", "SMALLINT", "INTEGER", "REAL", "FLOAT", "DOUBLE PRECISION",
    "WCHAR", "VARWCHAR", "LONGWVARCHAR", "BIT", "TINYINT", "BIGINT", "BINARY", "VARBINARY", "LONG VARBINARY", "DATE",
    "TIME", "TIMESTAMP", "UTCDATETIME", "UTCTIME", "INTERVAL MONTH", "INTERVAL YEAR", "INTERVAL YEAR TO MONTH",
    "INTERVAL DAY", "INTERVAL HOUR", "INTERVAL MINUTE", "INTERVAL SECOND", "INTERVAL DAY TO HOUR",
    "INTERVAL DAY TO MINUTE", "INTERVAL DAY TO SECOND", "INTERVAL HOUR TO MINUTE", "INTERVAL HOUR TO SECOND",
    "INTERVAL MINUTE TO SECOND", "GUID"};
// These are in the same order as odbcTypeNames, and entry i is the syntax of name i. The first 3,
// 10 or 38 pairs are the lists of Minimum, Core and Extended.
const char *const odbcTypeSyntaxes[] = {
    "CHAR(n)", "VARCHAR(n)", "LONG VARCHAR", "DECIMAL(p,s)", "NUMERIC(p,s)", "SMALLINT", "INTEGER", "REAL", "FLOAT(p)",
    "DOUBLE PRECISION", "WCHAR(n)", "VARWCHAR(n)", "LONGWVARCHAR", "BIT", "TINYINT", "BIGINT", "BINARY(n)",
    "VARBINARY(n)", "LONG VARBINARY", "DATE", "TIME(p)", "TIMESTAMP(p)", "UTCDATETIME", "UTCTIME", "INTERVAL MONTH(p)",
    "INTERVAL YEAR(p)", "INTERVAL YEAR(p) TO MONTH", "INTERVAL DAY(p)", "INTERVAL HOUR(p)", "INTERVAL MINUTE(p)",
    "INTERVAL SECOND(p,q)", "INTERVAL DAY(p) TO HOUR", "INTERVAL DAY(p) TO MINUTE", "INTERVAL DAY(p) TO SECOND(q)",
    "INTERVAL HOUR(p) TO MINUTE", "INTERVAL HOUR(p) TO SECOND(q)", "INTERVAL MINUTE(p) TO SECOND(q)", "GUID"};

// Gives the first name of each type, in list order, which is the name the file stores.
QStringList typeNames(PMModel *model)
{
    QStringList names;
    for (const PMDataType *type : model->getDataTypes())
        names << type->listTypes.value(0);
    return names;
}

QStringList typeSyntaxes(PMModel *model)
{
    QStringList out;
    for (const PMDataType *type : model->getDataTypes())
        out << type->syntax;
    return out;
}

// The capability answers as one text, for comparisons.
QString capabilities(PMModel *m)
{
    // Collects the names of the switches that are on, in this fixed order, joined by spaces. When
    // no switch is on the result is an empty text, and the checks compare it with "".
    QStringList on;
    const std::pair<const char *, bool> flags[] = {
        {"Sequences", m->getSupportsSequences()}, {"Procedures", m->getSupportsProcedures()},
        {"Functions", m->getSupportsFunctions()}, {"Domains", m->getSupportsDomains()},
        {"Inheritance", m->getSupportsInheritance()}, {"Views", m->getSupportsViews()},
        {"References", m->getSupportsReferences()}, {"Comments", m->getSupportsComments()},
        {"Triggers", m->getSupportsTriggers()}};
    for (const auto &[name, value] : flags)
        if (value)
            on << QLatin1String(name);
    return on.join(QLatin1Char(' '));
}

// The Reverse page's lines a model sends.
struct ReverseMessages {
    // Each reverse message is stored as code, a space and text, for example "ERROR Please connect
    // first."
    QStringList lines;
    // Counts how many times the Reverse output was cleared and how many times it was shown.
    int cleared = 0;
    int shown = 0;
    explicit ReverseMessages(PMModel *model)
    {
        QObject::connect(model, &PMModel::signalMessageReverse,
                         [this](const QString &c, const QString &t) { lines << c + QLatin1Char(' ') + t; });
        QObject::connect(model, &PMModel::signalOutputReverseClear, [this] { ++cleared; });
        QObject::connect(model, &PMModel::signalOutputReverseShow, [this] { ++shown; });
    }
};

// A connection on the scripted driver: open, or closed with a login that
// does not succeed (as when the user cancels it).
class ScriptedConnection : public QTConnection
{
public:
    explicit ScriptedConnection(bool open)
    {
        // Takes the first free slot in used and numbers the connection from 1, so connections made
        // in one run get distinct numbers.
        for (int i = 0; i < MaxConnections; ++i) {
            if (!used[i]) {
                used[i] = true;
                connectionNumber = i + 1;
                break;
            }
        }
        // Each connection registers the scripted driver under its own connection name. Only an
        // open connection gets a database name and is opened.
        QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(swtest::SqlScript::DriverName), getSqlConnectionName());
        if (open) {
            db.setDatabaseName(QStringLiteral("scripted"));
            connected = db.open();
        }
    }
    // Counts each attempt and always fails, as a cancelled login would.
    bool doLogin(QWidget *, const QString &, const QString &, const QString &) override
    {
        ++logins;
        return false;
    }
    int logins = 0;
};

// The information answers of a driver in the order the model asks them.
void expectCapabilities(swtest::SqlScript &script, const QVariant &procedures, const QVariant &domain,
                        const QVariant &view, const QVariant &alterTable)
{
    // An invalid QVariant scripts a failing info request in place of an answer.
    auto add = [&script](int code, const QVariant &answer) {
        if (answer.isValid())
            script.expectInfo(code, answer);
        else
            script.expectInfoFailure(code);
    };
    // The questions come in this order: procedures, domain, view, alter table. The script expects
    // them in exactly this order.
    add(21, procedures);
    add(130, domain);
    add(134, view);
    add(86, alterTable);
}

// Writes the model to a file in dir and parses it back. The document stays empty if the write
// fails.
QDomDocument fileOf(PMModel *model, QTemporaryDir &dir, const QString &name)
{
    const QString file = dir.filePath(name);
    QDomDocument doc;
    if (model->doDataWrite(file))
        doc.setContent(swtest::readAll(file));
    return doc;
}

} // namespace

class TestODBCPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { swtest::failOnConnectWarnings(); }
    void frame();
    void newModel();
    void descriptions_data();
    void descriptions();
    void levels_data();
    void levels();
    void validations();
    void declinedElements_data();
    void declinedElements();
    void domainReusedOnPaste();
    void levelFile_data();
    void levelFile();
    void grammarWithoutLevel();
    void kindsOfALowerLevelLoad();
    void driverTypeMapping();
    void driverCapabilities_data();
    void driverCapabilities();
    void driverFailures();
    void catalogueFailureKeepsTheModel();
    void driverDefinedFile();
    void dialogPages();
    void levelBox();
    void driverDefinedInTheWorkspace();

private:
    // New models go into the shared workspace unless a container, such as a connected project, is
    // given.
    PMModel *model(MVCContainer *into = nullptr)
    {
        return swtest::newModel(QStringLiteral("ODBC"), into ? into : &workspace);
    }
    MVCContainer workspace{nullptr};
    PMModelFactory *factory = nullptr;
};

void TestODBCPlugin::initTestCase()
{
    swtest::isolateSettings();
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("ODBC"));
}

void TestODBCPlugin::frame()
{
    // Reads the plug-in's metadata back through the trader's locator: the description, the factory
    // name, three services with the factory's listed last, and the factory symbol.
    auto *trader = dynamic_cast<vexa::ComponentTrader *>(vexa::ComponentTrader::traderRef().instance());
    auto *locator = dynamic_cast<vexa::LibraryLocator *>(trader->findServiceRef(vexa::ComponentTrader::LocatorPath).instance());
    const vexa::MetaInfo *info = locator->metaInfo("ODBC");
    QVERIFY(info);
    QCOMPARE(info->value("~ODBC/description"), QByteArray("provides the ODBC physical model"));
    QCOMPARE(info->value("~ODBCModelFactory/name"), QByteArray("ODBC Physical Model"));
    QCOMPARE(info->values("~ODBCModelFactory/service").size(), 3);
    QCOMPARE(info->values("~ODBCModelFactory/service").last(), QByteArray("/Database/Plugin/ODBCFactory"));
    QCOMPARE(info->value("~ODBCModelFactory/factory"), QByteArray("ODBCModelFactory_factory"));
    QCOMPARE(factory->factoryName(), QStringLiteral("ODBC"));
    QVERIFY(factory->factoryFP());
    // The loaded factory must be among the services found under "/Database/Plugin/".
    QVERIFY(trader->findServiceRefs("/Database/Plugin/").contains(vexa::ComponentRef(factory)));
}

void TestODBCPlugin::newModel()
{
    std::unique_ptr<PMModel> m(model());
    QCOMPARE(QLatin1String(m->metaObject()->className()), QLatin1String("ODBCModel"));
    QCOMPARE(m->getDatabaseType(), QStringLiteral("ODBC"));
    QCOMPARE(m->getFileExtension(), QStringLiteral(".odm"));
    // A new model is at Extended, level 4.
    QCOMPARE(m->getGrammar(), 4);
    // Reverse engineering and import act for it.
    QVERIFY(m->getReadsCatalogue());
    QStringList names, syntaxes;
    for (const char *n : odbcTypeNames)
        names << QLatin1String(n);
    for (const char *s : odbcTypeSyntaxes)
        syntaxes << QLatin1String(s);
    // All 38 built-in rows in table order, none of them with a synonym.
    QCOMPARE(typeNames(m.get()), names);
    QCOMPARE(typeSyntaxes(m.get()), syntaxes);
    for (const PMDataType *type : m->getDataTypes())
        QVERIFY(!type->hasSynonym);
    // At Extended only procedures, views and references are on. Comments are off, while script
    // comments stay on.
    QCOMPARE(capabilities(m.get()), QStringLiteral("Procedures Views References"));
    QVERIFY(!m->getScriptCreateComments());
    QVERIFY(m->getScriptCreateScriptComments());
    QStringList values;
    // The default values are read until the null entry.
    for (const char **v = m->getDefaultValues(); *v; ++v)
        values << QLatin1String(*v);
    QCOMPARE(values, (QStringList{"<literal>", "USER", "NULL"}));
    // The window's Create command calls the model's invokable getSQL.
    QVERIFY(m->metaObject()->indexOfMethod("getSQL()") >= 0);
    // Functions, sequences, derived tables and triggers are never made.
    QVERIFY(!m->getNewFunction() && !m->getNewSequence() && !m->getNewTableDerived(QPoint()) && !m->getNewTrigger());
    // Every offered kind is made as the plug-in's own class.
    for (const pmkinds::Row &row : pmkinds::rows()) {
        // Kinds the model does not offer are skipped. Each of the rest must be made, and its class
        // name must equal the one the model reports for that kind.
        if (!pmkinds::offered(m.get(), row.kind))
            continue;
        MVCModel *made = pmkinds::make(m.get(), row.kind);
        QVERIFY2(made, row.suffix);
        QCOMPARE(QLatin1String(made->metaObject()->className()), m->getClassName(row.kind));
    }
}

void TestODBCPlugin::descriptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    // Each row pairs a type name with its full description. The text is HTML, so "<=" appears
    // escaped.
    QTest::newRow("CHAR") << "CHAR" << "<B>CHAR(n)</B><P>Character string of fixed string length <B>n</B>.</P>";
    QTest::newRow("DECIMAL") << "DECIMAL"
                             << "<B>DECIMAL(p,s)</B><P>Signed, exact, numeric value with a precision of at least <B>p</B> and "
                                "scale s. (The maximum precision is driver-defined.) (1 &lt;= <B>p</B> &lt;= 15; <B>s</B> &lt;= "
                                "<B>p</B>).</P>";
    QTest::newRow("FLOAT") << "FLOAT"
                           << "<B>FLOAT(p)</B><P>Signed, approximate, numeric value with a binary precision of at least "
                              "<B>p</B>. (The maximum precision is driver-defined.)";
    QTest::newRow("BIT") << "BIT" << "<B>BIT</B><P>Single bit binary data.</P>";
    QTest::newRow("INTERVAL SECOND") << "INTERVAL SECOND"
                                     << "<B>INTERVAL SECOND(p,q)</B><P>Number of seconds between two date/times; <B>p</B> is "
                                        "the interval leading precision and <B>q</B> is the interval seconds precision.</P>";
    QTest::newRow("GUID") << "GUID" << "<B>GUID</B><P>Fixed length Globally Unique Identifier.</P>";
}

void TestODBCPlugin::descriptions()
{
    QFETCH(QString, name);
    QFETCH(QString, description);
    std::unique_ptr<PMModel> m(model());
    QCOMPARE(m->getDataType(name)->description, description);
    // Every built-in description begins with the bold syntax followed by a paragraph.
    for (const PMDataType *type : m->getDataTypes())
        QVERIFY2(type->description.startsWith(QStringLiteral("<B>%1</B><P>").arg(type->syntax)), qPrintable(type->syntax));
    // TINYINT's description ends with its upper bound.
    QVERIFY(m->getDataType(QStringLiteral("TINYINT"))->description.endsWith(QLatin1String("255)")));
}

void TestODBCPlugin::levels_data()
{
    QTest::addColumn<QList<int>>("calls");
    QTest::addColumn<int>("types");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("flags");
    // Each row holds the setGrammar calls in order, then the expected type count, level and
    // switches.
    QTest::newRow("Minimum") << QList<int>{2} << 3 << 2 << "";
    QTest::newRow("Core") << QList<int>{3} << 10 << 3 << "Views";
    QTest::newRow("1 is Core") << QList<int>{1} << 10 << 3 << "Views";
    // Going up from Minimum clears first, so {2, 4} ends with 38 types, not 3 plus 38.
    QTest::newRow("Extended") << QList<int>{2, 4} << 38 << 4 << "Procedures Views References";
    // Setting the same level twice clears first, so the list is not doubled.
    QTest::newRow("Extended twice") << QList<int>{4, 4} << 38 << 4 << "Procedures Views References";
    // 0 after 2 matches no case, so Minimum's 3 types and level stay.
    QTest::newRow("0 changes nothing") << QList<int>{2, 0} << 3 << 2 << "";
    QTest::newRow("6 changes nothing") << QList<int>{3, 6} << 10 << 3 << "Views";
    QTest::newRow("-1 changes nothing") << QList<int>{3, -1} << 10 << 3 << "Views";
}

void TestODBCPlugin::levels()
{
    QFETCH(QList<int>, calls);
    QFETCH(int, types);
    QFETCH(int, level);
    QFETCH(QString, flags);
    std::unique_ptr<PMModel> m(model());
    for (int call : calls)
        m->setGrammar(PMModel::enumGrammar(call));
    QCOMPARE(int(m->getDataTypes().size()), types);
    QCOMPARE(m->getGrammar(), level);
    QCOMPARE(capabilities(m.get()), flags);
    // Every level starts with the Minimum rows.
    QCOMPARE(typeNames(m.get()).first(), QStringLiteral("CHAR"));
    // The last type is entry types-1 of the name table. For example, 3 types at Minimum end with
    // LONG VARCHAR, and 10 at Core end with DOUBLE PRECISION.
    QCOMPARE(typeNames(m.get()).last(), QLatin1String(odbcTypeNames[types - 1]));
}

void TestODBCPlugin::validations()
{
    std::unique_ptr<PMModel> m(model());
    m->getValidations(MVCModel::ValidationHigh);
    QStringList rules;
    for (const PLWProperty *rule : m->getValidationList())
        rules << rule->getName();
    QVERIFY(!rules.isEmpty());
    // Builds one kind's rule names the same way the model does. The caller owns the properties it
    // receives, so each one is deleted after its name is taken.
    auto namesOf = [](PMValidationRules::Kind kind) {
        int count = 0;
        const PMValidationRules::Entry *entries = PMValidationRules::entries(kind, &count);
        QStringList names;
        std::list<PLWProperty *> list;
        PMValidationRules::appendValidationRules(kind, int(MVCModel::ValidationHigh), &list);
        for (PLWProperty *p : list) {
            names << p->getName();
            delete p;
        }
        Q_UNUSED(entries);
        return names;
    };
    using namespace PMValidationRules;
    // No rule of a kind the model does not check may appear in its list.
    for (Kind kind : {Sequence, Procedure, Function, Trigger, View, Inherit})
        for (const QString &rule : namesOf(kind))
            QVERIFY2(!rules.contains(rule), qPrintable(rule));
    QStringList expected;
    for (Kind kind : {Model, Reference, Rule, Domain, Table, Column, Key, Index, IndexColumn, RefExpression})
        expected << namesOf(kind);
    // The model's list must be exactly these kinds' rules, in this order.
    QCOMPARE(rules, expected);
}

void TestODBCPlugin::declinedElements_data()
{
    QTest::addColumn<QString>("xml");
    QTest::newRow("sequence") << "<ODBCSequence Name=\"s\" OID=\"4\"/>";
    QTest::newRow("derived table") << "<ODBCTableDerived Name=\"t\" OID=\"5\"/>";
    QTest::newRow("function") << "<ODBCFunction Name=\"f\"/>";
    QTest::newRow("trigger") << "<ODBCTrigger Name=\"f\"/>";
    QTest::newRow("another dialect") << "<SQL92Table Name=\"t\"/>";
    QTest::newRow("unknown") << "<Gadget/>";
}

void TestODBCPlugin::declinedElements()
{
    QFETCH(QString, xml);
    std::unique_ptr<PMModel> m(model());
    QDomDocument doc;
    QVERIFY(doc.setContent(xml));
    QDomElement e = doc.documentElement();
    // Counting the objects before and after shows that a declined element adds nothing.
    const size_t objects = m->getModels(QString(), QString(), QString(), -1).size();
    // Reading and pasting both decline. Both must set object to null and found to false, even
    // though they start as non-null and true.
    for (bool paste : {false, true}) {
        MVCModel *object = m.get();
        bool existing = true;
        QVERIFY(!m->doLoadObject(&object, &existing, &e, paste));
        QVERIFY(!object);
        QVERIFY(!existing);
    }
    QCOMPARE(m->getModels(QString(), QString(), QString(), -1).size(), objects);
}

void TestODBCPlugin::domainReusedOnPaste()
{
    std::unique_ptr<PMModel> m(model());
    PMDomain *money = m->getNewDomain();
    QCOMPARE(QLatin1String(money->metaObject()->className()), QLatin1String("ODBCDomain"));
    money->setName(QStringLiteral("MONEY"));
    // The element below names the same domain by name and by OID.
    money->setOID(m->getNextOID(true));
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral("<ODBCDomain Name=\"MONEY\" OID=\"%1\"/>").arg(money->getOID())));
    QDomElement e = doc.documentElement();
    // At every level, domains or not.
    for (int level : {4, 2}) {
        m->setGrammar(PMModel::enumGrammar(level));
        MVCModel *object = nullptr;
        bool existing = false;
        // Pasting at Minimum, where domains are off, still finds the existing domain.
        QVERIFY(m->doLoadObject(&object, &existing, &e, true));
        QCOMPARE(object, static_cast<MVCModel *>(money));
        QVERIFY(existing);
        // Reading without paste always makes a new ODBCDomain. It belongs to no list here, so the
        // test deletes it.
        QVERIFY(m->doLoadObject(&object, &existing, &e, false));
        QVERIFY(object && object != money && !existing);
        QCOMPARE(QLatin1String(object->metaObject()->className()), QLatin1String("ODBCDomain"));
        delete object;
    }
}

void TestODBCPlugin::levelFile_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("flags");
    QTest::newRow("Minimum") << 2 << "";
    QTest::newRow("Core") << 3 << "Views";
    QTest::newRow("Extended") << 4 << "Procedures Views References";
}

// A model saved at a level reopens at it, with its types and the level's
// capabilities, and saves to the same bytes.
void TestODBCPlugin::levelFile()
{
    QFETCH(int, level);
    QFETCH(QString, flags);
    std::unique_ptr<PMModel> m(model());
    m->setName(QStringLiteral("shop"));
    // The table is built at Core, and the level under test is set only just before saving.
    m->setGrammar(PMModel::Grammar3);
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("t"), {"id INTEGER NOT NULL", "name VARCHAR(20)"});
    swtest::addKey(t, PMTableBase::KeyPrimary, QStringLiteral("t_pk"), {"id"});
    m->setGrammar(PMModel::enumGrammar(level));
    QTemporaryDir dir;
    const QDomDocument doc = fileOf(m.get(), dir, QStringLiteral("shop.odm"));
    const QDomElement root = doc.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("ODBCModel"));
    QCOMPARE(root.attribute(QStringLiteral("DatabaseType")), QStringLiteral("ODBC"));
    const QDomElement grammar = root.firstChildElement(QStringLiteral("Grammar"));
    QCOMPARE(grammar.attribute(QStringLiteral("Level")), QString::number(level));
    const QDomNodeList types = grammar.elementsByTagName(QStringLiteral("PMDataType"));
    // One PMDataType element is written per type in the model's list.
    QCOMPARE(types.size(), int(m->getDataTypes().size()));
    for (int i = 0; i < types.size(); ++i) {
        const QDomElement e = types.at(i).toElement();
        // Each type is saved with a single name, together with its syntax and description size.
        QVERIFY(!e.hasAttribute(QStringLiteral("Name2")));
        QVERIFY(e.hasAttribute(QStringLiteral("Syntax")) && e.hasAttribute(QStringLiteral("DescriptionSize")));
    }
    // Objects are written under the plug-in's class names: one table, two columns and one key.
    QCOMPARE(root.elementsByTagName(QStringLiteral("ODBCTable")).size(), 1);
    QCOMPARE(root.elementsByTagName(QStringLiteral("ODBCColumn")).size(), 2);
    QCOMPARE(root.elementsByTagName(QStringLiteral("ODBCKey")).size(), 1);

    std::unique_ptr<PMModel> back(model());
    QVERIFY(back->doDataRead(dir.filePath(QStringLiteral("shop.odm"))));
    QCOMPARE(back->getGrammar(), level);
    QCOMPARE(typeNames(back.get()), typeNames(m.get()));
    QCOMPARE(typeSyntaxes(back.get()), typeSyntaxes(m.get()));
    // The capabilities follow the level read, not the constructor's.
    QCOMPARE(capabilities(back.get()), flags);
    SWTEST_ROUND_TRIP(m.get(), [this] { return model(); });
}

void TestODBCPlugin::grammarWithoutLevel()
{
    std::unique_ptr<PMModel> m(model());
    QDomDocument doc;
    // A "Grammar" element given to doLoadObject is read as the model's grammar. Its single type
    // replaces the list, and the missing Level gives 0.
    QVERIFY(doc.setContent(QStringLiteral("<Grammar><PMDataType Name=\"INTEGER\" Syntax=\"INTEGER\"/></Grammar>")));
    QDomElement e = doc.documentElement();
    MVCModel *object = nullptr;
    bool existing = false;
    QVERIFY(m->doLoadObject(&object, &existing, &e, false));
    QCOMPARE(typeNames(m.get()), QStringList{"INTEGER"});
    QCOMPARE(m->getGrammar(), 0);
    // A file without "Grammar": the constructor's Extended stays.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bare.odm"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<ODBCModel Name=\"bare\"/>");
    }
    std::unique_ptr<PMModel> bare(model());
    QVERIFY(bare->doDataRead(file));
    // Level and types stay at the constructor's Extended because nothing in the file changes them.
    QCOMPARE(bare->getGrammar(), 4);
    QCOMPARE(int(bare->getDataTypes().size()), 38);
    QCOMPARE(capabilities(bare.get()), QStringLiteral("Procedures Views References"));
    // A "Level" that is no number reads 0, shown and treated as Core.
    const QString odd = dir.filePath(QStringLiteral("odd.odm"));
    {
        QFile f(odd);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<ODBCModel Name=\"odd\"><Grammar Level=\"x\"/></ODBCModel>");
    }
    std::unique_ptr<PMModel> oddModel(model());
    QVERIFY(oddModel->doDataRead(odd));
    QCOMPARE(oddModel->getGrammar(), 0);
    // Level 0 loads with Core's switches, so only views are on.
    QCOMPARE(capabilities(oddModel.get()), QStringLiteral("Views"));
}

// Views, procedures and references made at Extended and saved at Minimum
// come back with the file, while the capabilities are Minimum's.
void TestODBCPlugin::kindsOfALowerLevelLoad()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *p = swtest::addTable(m.get(), QStringLiteral("p"), {"id INTEGER NOT NULL"});
    PMTableNormal *c = swtest::addTable(m.get(), QStringLiteral("c"), {"p_id INTEGER"});
    swtest::addKey(p, PMTableBase::KeyPrimary, QStringLiteral("p_pk"), {"id"});
    // The reference links c's p_id column to p's id column.
    swtest::addReference(m.get(), QStringLiteral("c_p"), c, p, {{"p_id", "id"}});
    PMView *v = m->getNewView(QPoint(300, 0));
    v->setName(QStringLiteral("v"));
    v->setDef(QStringLiteral("SELECT id FROM p"));
    m->getNewProcedure()->setName(QStringLiteral("pr"));
    // The level drops to Minimum only after the objects exist, so the file holds kinds that
    // Minimum does not offer.
    m->setGrammar(PMModel::Grammar2);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("low.odm"));
    QVERIFY(m->doDataWrite(file));
    std::unique_ptr<PMModel> back(model());
    QVERIFY(back->doDataRead(file));
    QCOMPARE(capabilities(back.get()), QString());
    for (const char *kind : {"ODBCView", "ODBCProcedure", "ODBCReference"})
        QVERIFY2(back->getModels(QString(), QString(), QLatin1String(kind), -1).size() == 1, kind);
    const QString again = dir.filePath(QStringLiteral("again.odm"));
    QVERIFY(back->doDataWrite(again));
    // Saving the reopened model again must give the same text. Any difference is printed in the
    // failure message.
    const QString difference = swtest::textDifference(swtest::readAll(file), swtest::readAll(again));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// The mapping of the driver's create parameters, on the scripted driver.
void TestODBCPlugin::driverTypeMapping()
{
    swtest::SqlScript script;
    SQLConnection project(new ScriptedConnection(true), nullptr, "project");
    PMModel *m = model(&project);
    ReverseMessages messages(m);
    // The answers are: procedures "Y", domain 0, view 1 and alter table 0x1000. Together these
    // turn on procedures, views and references.
    expectCapabilities(script, QStringLiteral("Y"), 0, 1, 0x1000);
    // Each row ends with the create parameters. As the checks below show, a trailing "()" is cut
    // from the name, and the second INTEGER row is kept.
    const QList<QStringList> rows = {
        {"INTEGER", "4", "10", "", "", ""},
        {"VARCHAR", "12", "255", "'", "'", "max length"},
        {"CHAR", "1", "255", "'", "'", "length"},
        {"NUMBER()", "2", "38", "", "", "precision,scale"},
        {"VARCHAR()", "12", "255", "", "", "LENGTH"},
        {"BLOB", "-4", "", "", "", "MAX. LENGTH"},
        {"TEXT", "-1", "", "", "", "maxlength"},
        {"TEXT()", "-1", "", "", "", ""},
        {"VARBIT()", "-3", "", "", "", "size"},
        {"INTEGER", "4", "10", "", "", ""},
    };
    script.expectTypeCatalogue(rows);
    m->setGrammar(PMModel::Grammar5);
    SWTEST_SCRIPT_DONE(script);
    QCOMPARE(m->getGrammar(), 5);
    QCOMPARE(typeNames(m),
             (QStringList{"INTEGER", "VARCHAR", "CHAR", "NUMBER", "VARCHAR", "BLOB", "TEXT", "TEXT", "VARBIT", "INTEGER"}));
    // "length" and "LENGTH" give (n), "precision,scale" gives (p,s), and "MAX. LENGTH" and
    // "maxlength" give (n). An empty text adds nothing. "max length" and "size" add nothing except
    // a warning.
    QCOMPARE(typeSyntaxes(m), (QStringList{"INTEGER", "VARCHAR", "CHAR(n)", "NUMBER(p,s)", "VARCHAR(n)", "BLOB(n)", "TEXT(n)",
                                           "TEXT", "VARBIT", "INTEGER"}));
    // Driver types get a plain description that names the type.
    QCOMPARE(m->getDataTypes().front()->description, QStringLiteral("<B>INTEGER</B><P>Driver defined.</P>"));
    QCOMPARE(m->getDataType(QStringLiteral("NUMBER"))->description, QStringLiteral("<B>NUMBER</B><P>Driver defined.</P>"));
    // One driver read clears the Reverse output once and shows it once.
    QCOMPARE(messages.cleared, 1);
    QCOMPARE(messages.shown, 1);
    QCOMPARE(messages.lines,
             (QStringList{"WARNING Unknown data-type param [MAX LENGTH].", "WARNING Unknown data-type param [SIZE]."}));
    QCOMPARE(capabilities(m), QStringLiteral("Procedures Views References"));
}

void TestODBCPlugin::driverCapabilities_data()
{
    QTest::addColumn<QVariant>("procedures");
    QTest::addColumn<QVariant>("domain");
    QTest::addColumn<QVariant>("view");
    QTest::addColumn<QVariant>("alterTable");
    QTest::addColumn<QString>("flags");
    // 0x1000 | 0x20 turns references on, and a domain answer of 1 and a view answer of 3 both
    // count as yes.
    QTest::newRow("all") << QVariant("Y") << QVariant(1) << QVariant(3) << QVariant(0x1000 | 0x20) << "Procedures Domains Views References";
    // When every question fails, every switch stays off but the types are still read.
    QTest::newRow("none answered") << QVariant() << QVariant() << QVariant() << QVariant() << "";
    QTest::newRow("N and zeros") << QVariant("N") << QVariant(0) << QVariant(0) << QVariant(0) << "";
    QTest::newRow("lower-case y") << QVariant("y") << QVariant(0) << QVariant(1) << QVariant(0) << "Views";
    // A "Y" anywhere in the procedures text counts as yes, and a lower-case "y" does too.
    QTest::newRow("Y inside a text") << QVariant("nY") << QVariant(0) << QVariant(0) << QVariant(0) << "Procedures";
    // Alter-table bits other than 0x1000 leave references off.
    QTest::newRow("other alter bits") << QVariant("N") << QVariant(0) << QVariant(0) << QVariant(0x0FFF | 0x2000) << "";
}

void TestODBCPlugin::driverCapabilities()
{
    QFETCH(QVariant, procedures);
    QFETCH(QVariant, domain);
    QFETCH(QVariant, view);
    QFETCH(QVariant, alterTable);
    QFETCH(QString, flags);
    swtest::SqlScript script;
    SQLConnection project(new ScriptedConnection(true), nullptr, "project");
    PMModel *m = model(&project);
    expectCapabilities(script, procedures, domain, view, alterTable);
    script.expectTypeCatalogue({{"INTEGER", "4", "10", "", "", ""}});
    m->setGrammar(PMModel::Grammar5);
    SWTEST_SCRIPT_DONE(script);
    QCOMPARE(capabilities(m), flags);
    QCOMPARE(typeNames(m), QStringList{"INTEGER"});
    QCOMPARE(m->getGrammar(), 5);
}

// Without a connection to read from, the model stays as it was.
void TestODBCPlugin::driverFailures()
{
    // Each failure must leave what was set just before: Core's 10 types, level 3 and views.
    auto unchanged = [](PMModel *m) {
        QCOMPARE(m->getGrammar(), 3);
        QCOMPARE(int(m->getDataTypes().size()), 10);
        QCOMPARE(capabilities(m), QStringLiteral("Views"));
    };
    {
        // A model with no container has nothing to ask for a connection.
        std::unique_ptr<PMModel> loose(factory->createModel(nullptr));
        loose->setGrammar(PMModel::Grammar3);
        ReverseMessages messages(loose.get());
        loose->setGrammar(PMModel::Grammar5);
        QCOMPARE(messages.lines, QStringList{"ERROR No parent (and no data connection)."});
        QCOMPARE(messages.cleared, 1);
        QCOMPARE(messages.shown, 1);
        unchanged(loose.get());
    }
    {
        // A workspace model has a container, but that container gives no data connection.
        std::unique_ptr<PMModel> m(model());
        m->setGrammar(PMModel::Grammar3);
        ReverseMessages messages(m.get());
        m->setGrammar(PMModel::Grammar5);
        QCOMPARE(messages.lines, QStringList{"ERROR Parent does not have data connection capabilities."});
        unchanged(m.get());
    }
    {
        // A closed connection whose login does not succeed.
        swtest::SqlScript script;
        auto *connection = new ScriptedConnection(false);
        SQLConnection project(connection, nullptr, "project");
        PMModel *m = model(&project);
        m->setGrammar(PMModel::Grammar3);
        ReverseMessages messages(m);
        m->setGrammar(PMModel::Grammar5);
        // The model tries one login, which fails, and then gives up without asking the driver
        // anything.
        QCOMPARE(connection->logins, 1);
        QCOMPARE(messages.lines, QStringList{"ERROR Please connect first."});
        unchanged(m);
        SWTEST_SCRIPT_DONE(script);
    }
}

// A driver that does not deliver its types leaves the types, capabilities
// and level as they were.
void TestODBCPlugin::catalogueFailureKeepsTheModel()
{
    swtest::SqlScript script;
    SQLConnection project(new ScriptedConnection(true), nullptr, "project");
    PMModel *m = model(&project);
    m->setGrammar(PMModel::Grammar2);
    ReverseMessages messages(m);
    expectCapabilities(script, QStringLiteral("Y"), 1, 1, 0x1000);
    // The capabilities are still asked first, and only the type catalogue fails after them.
    script.expectTypeCatalogueFailure(QStringLiteral("out of memory"));
    m->setGrammar(PMModel::Grammar5);
    SWTEST_SCRIPT_DONE(script);
    QCOMPARE(messages.lines, QStringList{"ERROR Driver failed to provide Data Types."});
    // Level, types and switches stay Minimum's, even though the driver answered yes to every
    // capability question.
    QCOMPARE(m->getGrammar(), 2);
    QCOMPARE(typeNames(m), (QStringList{"CHAR", "VARCHAR", "LONG VARCHAR"}));
    QCOMPARE(capabilities(m), QString());
}

// A driver-defined model reopens at level 5 with its types, without a
// connection, and saves to the same bytes.
void TestODBCPlugin::driverDefinedFile()
{
    swtest::SqlScript script;
    SQLConnection project(new ScriptedConnection(true), nullptr, "project");
    PMModel *m = model(&project);
    expectCapabilities(script, QStringLiteral("N"), 0, 1, 0);
    // Rows with fewer columns are accepted. "max. length" maps to (n), while "precision, scale",
    // which contains a space, adds nothing.
    script.expectTypeCatalogue({{"int4", "4"}, {"varchar", "12", "", "", "", "max. length"}, {"numeric", "2", "", "", "", "precision, scale"}});
    m->setGrammar(PMModel::Grammar5);
    SWTEST_SCRIPT_DONE(script);
    QCOMPARE(typeSyntaxes(m), (QStringList{"int4", "varchar(n)", "numeric"}));
    swtest::addTable(m, QStringLiteral("t"), {"a int4 NOT NULL", "b varchar(10)"});
    QTemporaryDir dir;
    const QDomDocument doc = fileOf(m, dir, QStringLiteral("driver.odm"));
    // The file records level 5, so the reader keeps the saved types instead of rebuilding a
    // built-in list.
    QCOMPARE(doc.documentElement().firstChildElement(QStringLiteral("Grammar")).attribute(QStringLiteral("Level")),
             QStringLiteral("5"));
    // Read into a model of the workspace: no connection is asked.
    std::unique_ptr<PMModel> back(model());
    QVERIFY(back->doDataRead(dir.filePath(QStringLiteral("driver.odm"))));
    QCOMPARE(back->getGrammar(), 5);
    QCOMPARE(typeNames(back.get()), typeNames(m));
    QCOMPARE(typeSyntaxes(back.get()), typeSyntaxes(m));
    // The generic driver description is also stored in the file and read back.
    QCOMPARE(back->getDataType(QStringLiteral("varchar"))->description, QStringLiteral("<B>varchar</B><P>Driver defined.</P>"));
    SWTEST_ROUND_TRIP(m, [this] { return model(); });
}

void TestODBCPlugin::dialogPages()
{
    std::unique_ptr<PMModel> m(model());
    m->setName(QStringLiteral("shop"));
    std::unique_ptr<QWidget> page(m->getPropertiesWidget(nullptr));
    QVERIFY(page && page->inherits("ODBCPropModel"));
    QCOMPARE(page->windowTitle(), QStringLiteral("Physical Model (shop)"));
    auto *tabs = page->findChild<QTabWidget *>();
    QVERIFY(tabs);
    QStringList names;
    for (int i = 0; i < tabs->count(); ++i)
        names << tabs->tabText(i);
    // At Extended the dialog has a Procedures tab just before Domains.
    QCOMPARE(names, (QStringList{"General", "Grammar", "Notes", "Validation", "Rules", "Procedures", "Domains", "Display",
                                 "Background", "Preferences"}));
    // At Core no Procedures tab.
    m->setGrammar(PMModel::Grammar3);
    std::unique_ptr<QWidget> core(m->getPropertiesWidget(nullptr));
    auto *coreTabs = core->findChild<QTabWidget *>();
    // At Core there are no procedures, so there is one tab fewer and Domains moves to index 5.
    QCOMPARE(coreTabs->count(), 9);
    QCOMPARE(coreTabs->tabText(5), QStringLiteral("Domains"));
    // Accepting applies the notes and never the level.
    m->setGrammar(PMModel::Grammar4);
    std::unique_ptr<QWidget> dialog(m->getPropertiesWidget(nullptr));
    auto *box = dialog->findChild<QComboBox *>(QString(), Qt::FindChildrenRecursively);
    QVERIFY(box);
    m->setGrammar(PMModel::Grammar2);
    // The model was lowered after the dialog was built. Applying must not push the dialog's
    // Extended back onto the model.
    QMetaObject::invokeMethod(dialog.get(), "slotApply");
    QCOMPARE(m->getGrammar(), 2);
}

void TestODBCPlugin::levelBox()
{
    std::unique_ptr<PMModel> m(model());
    std::unique_ptr<QWidget> dialog(m->getPropertiesWidget(nullptr));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QComboBox *box = nullptr;
    // The level box is found by its tooltip, because the page also holds other combo boxes.
    for (QComboBox *b : dialog->findChildren<QComboBox *>())
        if (b->toolTip().startsWith(QLatin1String("SQL Grammar")))
            box = b;
    QVERIFY(box);
    QCOMPARE(box->count(), 4);
    QCOMPARE(box->itemText(3), QStringLiteral("Driver Defined"));
    QCOMPARE(box->currentText(), QStringLiteral("Extended"));
    auto *grammar = dialog->findChild<PMPropModelGrammar *>();
    QVERIFY(grammar);
    // The types table lists Extended's 38 rows.
    QCOMPARE(grammar->getDataTypes()->getTable()->rowCount(), 38);
    // Choosing an item sets the level at once.
    box->setFocus();
    // Key Up from Extended activates Core, and the model's level changes at once.
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->currentText(), QStringLiteral("Core"));
    QCOMPARE(m->getGrammar(), 3);
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(m->getGrammar(), 2);
    // At Minimum the types table shrinks to 3 rows and no feature box is checked.
    QCOMPARE(grammar->getDataTypes()->getTable()->rowCount(), 3);
    const QList<QCheckBox *> features = grammar->getFeatures()->getBoxes();
    for (QCheckBox *feature : features)
        QVERIFY2(!feature->isChecked(), qPrintable(feature->text()));
    // Closed without applying: the model stays at Minimum.
    dialog.reset();
    QCOMPARE(m->getGrammar(), 2);
    QCOMPARE(int(m->getDataTypes().size()), 3);
    // A level read from a file without "Level" shows as Core.
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral("<Grammar/>")));
    QDomElement e = doc.documentElement();
    MVCModel *object = nullptr;
    bool existing = false;
    // Loading a bare Grammar element sets the level to 0, and a new dialog shows that as Core.
    QVERIFY(m->doLoadObject(&object, &existing, &e, false));
    std::unique_ptr<QWidget> again(m->getPropertiesWidget(nullptr));
    for (QComboBox *b : again->findChildren<QComboBox *>())
        if (b->toolTip().startsWith(QLatin1String("SQL Grammar")))
            QCOMPARE(b->currentText(), QStringLiteral("Core"));
}

void TestODBCPlugin::driverDefinedInTheWorkspace()
{
    std::unique_ptr<PMModel> m(model());
    std::unique_ptr<QWidget> dialog(m->getPropertiesWidget(nullptr));
    ReverseMessages messages(m.get());
    QComboBox *box = nullptr;
    for (QComboBox *b : dialog->findChildren<QComboBox *>())
        if (b->toolTip().startsWith(QLatin1String("SQL Grammar")))
            box = b;
    QVERIFY(box);
    // setCurrentIndex alone does not emit textActivated, so the signal is emitted by hand, as a
    // user's choice would emit it.
    box->setCurrentIndex(3);
    emit box->textActivated(box->currentText());
    QCOMPARE(messages.lines, QStringList{"ERROR Parent does not have data connection capabilities."});
    // The workspace cannot serve a driver read, so the box goes back to Extended and the 38 types
    // stay.
    QCOMPARE(box->currentText(), QStringLiteral("Extended"));
    QCOMPARE(int(m->getDataTypes().size()), 38);

    // In a connected project the box stays on Driver Defined and the Data
    // Types and Features tabs show what the driver gave.
    swtest::SqlScript script;
    SQLConnection project(new ScriptedConnection(true), nullptr, "project");
    PMModel *inProject = model(&project);
    std::unique_ptr<QWidget> page(inProject->getPropertiesWidget(nullptr));
    QComboBox *levelBox = nullptr;
    for (QComboBox *b : page->findChildren<QComboBox *>())
        if (b->toolTip().startsWith(QLatin1String("SQL Grammar")))
            levelBox = b;
    QVERIFY(levelBox);
    expectCapabilities(script, QStringLiteral("N"), 0, 1, 0);
    script.expectTypeCatalogue({{"INTEGER", "4"}, {"VARCHAR", "12", "", "", "", "length"}});
    levelBox->setCurrentIndex(3);
    emit levelBox->textActivated(levelBox->currentText());
    SWTEST_SCRIPT_DONE(script);
    // In the project the driver read succeeds and gives two types. Only views are on, because the
    // script answers no for procedures, 0 for domain and 0 for alter table.
    QCOMPARE(levelBox->currentText(), QStringLiteral("Driver Defined"));
    auto *types = page->findChild<PMPropModelGrammar *>();
    QCOMPARE(types->getDataTypes()->getTable()->rowCount(), 2);
    QStringList checked;
    for (QCheckBox *feature : types->getFeatures()->getBoxes())
        if (feature->isChecked())
            checked << feature->text();
    QCOMPARE(checked, QStringList{"Views"});
    page.reset();
}

int main(int argc, char **argv)
{
    // The dialog tests show widgets, so they need a QApplication and not a core application.
    QApplication app(argc, argv);
    TestODBCPlugin test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_odbcplugin.moc"
