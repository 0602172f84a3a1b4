// The SQL Server model: its frame, data types, capabilities and factories,
// the elements it reads, what its columns and tables add to the file, the
// logical type conversions, the column Checks page and the table Options
// page, and the HTML of its objects.
#include "MSSCases.h"
#include "DocTestKit.h"

#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMDomain.h"
#include "LMEntityNormal.h"
#include "LMModel.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "PLWPropWidget.h"
#include "PMDataType.h"
#include "PMPluginFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// Parses the text into doc and hands back its root element; a text that is no XML only logs a
// warning, so the failure shows up in the checks that use the element rather than here.
QDomElement elementOf(QDomDocument &doc, const QString &xml)
{
    // The explicit cast accepts a setContent result that converts to bool only explicitly, as well
    // as a plain bool.
    const bool parsed = bool(doc.setContent(xml));
    if (!parsed)
        qWarning("not XML: %s", qPrintable(xml));
    return doc.documentElement();
}

// A null object gives an empty name, so a factory that returns null fails the name comparison
// instead of crashing on the meta-object.
QString className(const QObject *object) { return object ? QLatin1String(object->metaObject()->className()) : QString(); }

// The object's element written under a fresh root.
QDomElement saved(QDomDocument &doc, PMColumn *column)
{
    // doSave needs a parent inside doc; callers pass a fresh document, so the returned element is
    // the only one written into it.
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    return column->doSave(&doc, &root);
}

// Column 0 of these property grids holds the row labels and column 1 the editing widget; the cast
// yields null when the row holds a widget of another type.
template <class T> T *cell(QTableWidget *grid, int row) { return qobject_cast<T *>(grid->cellWidget(row, 1)); }

} // namespace

// Qt Test runs initTestCase once, then init before each private slot; slots that need a model
// build a new one through model(), so no model carries from one slot to the next.
class TestMSSPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before every slot, so each one starts with the kit's connect-warning check in force.
    void init() { swtest::failOnConnectWarnings(); }
    void frame();
    void newModel();
    void factories();
    void elements();
    void columnInFile_data();
    void columnInFile();
    void tableInFile();
    void logicalTypeIn_data();
    void logicalTypeIn();
    void logicalTypeOut_data();
    void logicalTypeOut();
    void logicalDomains();
    void checksPage();
    void checksPageRefusesNoNumber();
    void optionsPage();
    void htmlEscaped();

private:
    // Returns a new model named "shop" in workspace, or null; the caller owns it, and each slot
    // holds it in a unique_ptr.
    PMModel *model();
    // Container handed to the kit each time a model is made.
    MVCContainer workspace{nullptr};
    // Filled by SWTEST_LOAD_PLUGIN in initTestCase and read by frame.
    PMModelFactory *factory = nullptr;
};

void TestMSSPlugin::initTestCase()
{
    // Called before the plug-in is loaded and before any slot reads or writes QSettings.
    swtest::isolateSettings();
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("MSS"));
}

PMModel *TestMSSPlugin::model()
{
    PMModel *m = swtest::newModel(QStringLiteral("MSS"), &workspace);
    // The name is set only when the kit made a model; a null return reaches the caller, where
    // QVERIFY(m) catches it.
    if (m)
        m->setName(QStringLiteral("shop"));
    return m;
}

// The meta table, the factory's name and the model it makes.
void TestMSSPlugin::frame()
{
    // Checks the factory's key, names and description against the MSS key and the "MS SQL"
    // database type that newModel also expects.
    SWTEST_PLUGIN_FRAME(factory, "MSS", "MS SQL", "provides the MS SQL physical model", QStringLiteral("MS SQL"));
}

void TestMSSPlugin::newModel()
{
    std::unique_ptr<PMModel> m(model());
    QVERIFY(m);
    QCOMPARE(m->getDatabaseType(), QStringLiteral("MS SQL"));
    QCOMPARE(m->getFileExtension(), QStringLiteral(".msm"));
    QCOMPARE(m->getSqlDialect(), QStringLiteral("MSS/SQL"));
    const std::list<PMDataType *> types = m->getDataTypes();
    // 44 types, each listed under exactly one name (the loop below), running from BINARY first to
    // XML last.
    QCOMPARE(int(types.size()), 44);
    QCOMPARE(types.front()->listTypes.front(), QStringLiteral("BINARY"));
    QCOMPARE(types.back()->listTypes.front(), QStringLiteral("XML"));
    for (const PMDataType *type : types)
        QCOMPARE(type->listTypes.size(), 1);
    QCOMPARE(m->getDataType(QStringLiteral("BINARY"))->description,
             QStringLiteral("<B>BINARY(n)</B><P>Fixed-length binary data with a maximum length of 8,000 bytes.</P>"));
    QCOMPARE(m->getDataType(QStringLiteral("DOUBLE PRECISION"))->description,
             QStringLiteral("<B>DOUBLE PRECISION</B><P>Synonym for FLOAT.</P>"));
    QCOMPARE(m->getDataType(QStringLiteral("NATIONAL CHARACTER VARYING"))->syntax,
             QStringLiteral("NATIONAL CHARACTER VARYING(n)"));
    QCOMPARE(m->getDataType(QStringLiteral("DECIMAL"))->syntax, QStringLiteral("DECIMAL(p,s)"));
    // BIGINT has no data type of its own in this model; the logicalTypeOut rows pass it on as an
    // unknown type.
    QCOMPARE(m->getDataType(QStringLiteral("BIGINT")), nullptr);
    QVERIFY(m->getSupportsViews() && m->getSupportsProcedures() && m->getSupportsFunctions() && m->getSupportsTriggers()
            && m->getSupportsDomains() && m->getSupportsReferences());
    QVERIFY(!m->getSupportsSequences() && !m->getSupportsInheritance() && !m->getSupportsComments());
    // Compared as a raw unsigned value; the capabilities themselves are checked one by one above.
    QCOMPARE(m->getCreateOption(), 56u);
    // It reads the catalogue: reverse engineering and import are on.
    QVERIFY(m->getReadsCatalogue());
    // The array ends with a null pointer, which is what stops the loop; the Checks page later
    // shows these same values in sorted order after an empty item.
    const char **values = m->getDefaultValues();
    QStringList listed;
    for (int i = 0; values[i]; ++i)
        listed << QLatin1String(values[i]);
    QCOMPARE(listed, (QStringList{"<literal>", "CURRENT_TIMESTAMP", "CURRENT_USER", "SESSION_USER", "SYSTEM_USER", "USER", "NULL"}));
}

void TestMSSPlugin::factories()
{
    std::unique_ptr<PMModel> m(model());
    // Taken first, so the two null factory results below can be shown to log no warning.
    const unsigned warnings = m->log()->warningsLogged();
    QCOMPARE(m->getNewTableDerived(QPoint(0, 0)), nullptr);
    QCOMPARE(m->getNewSequence(), nullptr);
    QCOMPARE(m->log()->warningsLogged(), warnings);
    // Each entry pairs a factory result with the class it must be; made[0] must stay the table,
    // because the table's own factories are read from it below.
    const std::pair<MVCModel *, const char *> made[] = {
        {m->getNewTable(QPoint(0, 0)), "MSSTable"},         {m->getNewView(QPoint(0, 0)), "MSSView"},
        {m->getNewReference(QPoint(0, 0)), "MSSReference"}, {m->getNewDomain(), "MSSDomain"},
        {m->getNewProcedure(), "MSSProcedure"},             {m->getNewFunction(), "MSSFunction"},
        {m->getNewTrigger(), "MSSTrigger"},
    };
    for (const auto &[object, name] : made) {
        QVERIFY2(object, name);
        QCOMPARE(className(object), QLatin1String(name));
        QCOMPARE(object->getSqlDialect(), QStringLiteral("MSS/SQL"));
    }
    // The static_cast rests on made[0] coming from getNewTable and having passed the MSSTable name
    // check.
    auto *t = static_cast<PMTableBase *>(made[0].first);
    QCOMPARE(className(t->getNewColumn()), QStringLiteral("MSSColumn"));
    PMIndex *index = t->getNewIndex();
    QCOMPARE(className(index), QStringLiteral("MSSIndex"));
    QCOMPARE(className(index->getNewIndexColumn()), QStringLiteral("MSSIndexColumn"));
    QCOMPARE(className(t->getNewKey()), QStringLiteral("MSSKey"));
}

// The model's own tags make its classes; a generic file's children become
// them too; another plug-in's tag is not read; a pasted domain that the
// model holds stands for itself.
void TestMSSPlugin::elements()
{
    std::unique_ptr<PMModel> m(model());
    QDomDocument doc;
    // A mixed file: a generic PMColumn beside an MSSColumn, and a generic PMIndex holding an
    // MSSIndexColumn and an all-lower-case indexcolumn; the columns and the index come back as MSS
    // classes, and B keeps its seed 10 and increment 2.
    QDomElement table = elementOf(doc, QStringLiteral("<MSSTable Name=\"T\" OID=\"5\" On=\"DEFAULT\"><PMColumn Name=\"A\" OID=\"6\"/>"
                                                      "<MSSColumn Name=\"B\" OID=\"7\" AutoInc=\"1\" Seed=\"10\" Increment=\"2\"/>"
                                                      "<PMIndex Name=\"IX\" OID=\"8\"><MSSIndexColumn Name=\"A\" OID=\"9\"/>"
                                                      "<indexcolumn name=\"B\" OID=\"10\"/></PMIndex></MSSTable>"));
    MVCModel *object = nullptr;
    bool reused = false;
    // The last argument false asks for a new object; with true (the pasted domain below) a domain
    // the model already holds is handed back instead.
    QVERIFY(m->doLoadObject(&object, &reused, &table, false));
    auto *t = qobject_cast<PMTableBase *>(object);
    QVERIFY(t);
    QCOMPARE(className(t), QStringLiteral("MSSTable"));
    QCOMPARE(t->property("On").toString(), QStringLiteral("DEFAULT"));
    QCOMPARE(t->getColumns().size(), 2);
    for (PMColumn *c : t->getColumns())
        QCOMPARE(className(c), QStringLiteral("MSSColumn"));
    // Seed comes before increment in the clause: Seed="10" and Increment="2" give "IDENTITY (10,
    // 2)".
    QVERIFY(t->getColumns().back()->getSQLCreate(false).endsWith(QLatin1String(" IDENTITY (10, 2)")));
    const QList<PMIndex *> indexes = t->getIndexes();
    QCOMPARE(indexes.size(), 1);
    QCOMPARE(className(indexes.first()), QStringLiteral("MSSIndex"));
    // Filters by the PMIndexColumn class with -1; both index columns count, and the lower-case
    // element's lower-case name attribute still gives "B".
    const MVCModelList columns = indexes.first()->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1);
    QCOMPARE(int(columns.size()), 2);
    QCOMPARE(className(columns.front()), QStringLiteral("MSSIndexColumn"));
    QCOMPARE(columns.back()->getName(), QStringLiteral("B"));

    // Generic elements become the plug-in's classes.
    for (const char *tag : {"PMTable", "PMView", "PMReference", "PMDomain", "PMProcedure", "PMFunction", "PMTrigger"}) {
        QDomDocument generic;
        QDomElement e = elementOf(generic, QStringLiteral("<%1 Name=\"G\"/>").arg(QLatin1String(tag)));
        object = nullptr;
        QVERIFY2(m->doLoadObject(&object, &reused, &e, false), tag);
        // Each generic tag, in its own document, must make an object whose class name starts with
        // MSS.
        QVERIFY2(className(object).startsWith(QLatin1String("MSS")), qPrintable(className(object)));
    }

    QDomDocument other;
    QDomElement foreign = elementOf(other, QStringLiteral("<MYTable Name=\"X\"/>"));
    object = nullptr;
    // A tag of another plug-in is refused: the call returns false and leaves object null.
    QVERIFY(!m->doLoadObject(&object, &reused, &foreign, false));
    QCOMPARE(object, nullptr);

    PMDomain *d = swtest::addDomain(m.get(), QStringLiteral("D"), QStringLiteral("CHAR(2)"));
    QDomDocument savedDoc;
    QDomElement root = savedDoc.createElement(QStringLiteral("root"));
    savedDoc.appendChild(root);
    // The domain is saved under the plug-in's own tag, MSSDomain, not the generic PMDomain.
    QDomElement domain = d->doSave(&savedDoc, &root, false);
    QCOMPARE(domain.tagName(), QStringLiteral("MSSDomain"));
    // Counts the model's domains anew on each call, so the counts after the two loads below can be
    // compared with the one taken before.
    const auto domains = [&] { return m->getModels(QString(), QString(), QStringLiteral("PMDomain"), -1).size(); };
    const size_t count = domains();
    object = nullptr;
    // With true the held domain d itself comes back, reused is set and no domain is added.
    QVERIFY(m->doLoadObject(&object, &reused, &domain, true));
    QCOMPARE(object, d);
    QVERIFY(reused);
    QCOMPARE(domains(), count);
    // Reset so the next call is shown to leave it false.
    reused = false;
    // With false the same element makes a new MSSDomain, raising the domain count by one.
    QVERIFY(m->doLoadObject(&object, &reused, &domain, false));
    QVERIFY(!reused);
    QCOMPARE(domains(), count + 1);
    QCOMPARE(className(object), QStringLiteral("MSSDomain"));
}

void TestMSSPlugin::columnInFile_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<bool>("autoInc");
    QTest::addColumn<qlonglong>("seed");
    QTest::addColumn<qlonglong>("increment");
    // Seed and increment are 4 and 3 before reading.
    QTest::newRow("none") << "" << false << 4LL << 3LL;
    // An empty flag counts as off, and Seed="9" is then not read: the seed stays at 4.
    QTest::newRow("empty flag") << "AutoInc=\"\" Seed=\"9\"" << false << 4LL << 3LL;
    // A flag with no Seed or Increment attribute sets both to 1, unlike the empty attributes of
    // the last row, which leave 4 and 3 in place.
    QTest::newRow("flag only") << "AutoInc=\"1\"" << true << 1LL << 1LL;
    // Any non-empty text, "0" included, turns the flag on.
    QTest::newRow("any text turns it on") << "AutoInc=\"0\" Seed=\"5\" Increment=\"7\"" << true << 5LL << 7LL;
    // A seed that is no number becomes 0 rather than keeping 4; a negative increment is kept as
    // read.
    QTest::newRow("no number") << "AutoInc=\"1\" Seed=\"x\" Increment=\"-2\"" << true << 0LL << -2LL;
    // Ten billion is kept whole, so the values are read as 64-bit numbers, not as int.
    QTest::newRow("bigint seed") << "AutoInc=\"1\" Seed=\"10000000000\" Increment=\"-5\"" << true << 10000000000LL << -5LL;
    // Twenty digits are past 64 bits and give 0, while the lowest 64-bit value is read exactly; it
    // is spelt -9223372036854775807 - 1 because the literal 9223372036854775808 does not fit a
    // long long.
    QTest::newRow("past 64 bits no number") << "AutoInc=\"1\" Seed=\"99999999999999999999\" Increment=\"-9223372036854775808\""
                                            << true << 0LL << (-9223372036854775807LL - 1);
    QTest::newRow("empty values kept") << "AutoInc=\"1\" Seed=\"\" Increment=\"\"" << true << 4LL << 3LL;
}

// What a column reads from its element; what it writes (nothing while the
// flag is off).
void TestMSSPlugin::columnInFile()
{
    QFETCH(QString, attributes);
    QFETCH(bool, autoInc);
    QFETCH(qlonglong, seed);
    QFETCH(qlonglong, increment);
    std::unique_ptr<PMModel> m(model());
    PMColumn *c = m->getNewTable(QPoint(0, 0))->getNewColumn();
    // Preset to 4 and 3 so each data row can tell values left untouched from values read.
    c->setProperty("Seed", 4);
    c->setProperty("Increment", 3);
    QDomDocument doc;
    // The row's attributes go into an MSSColumn element named C; for the "none" row the element
    // carries only the name.
    QDomElement e = elementOf(doc, QStringLiteral("<MSSColumn Name=\"C\" %1/>").arg(attributes));
    QVERIFY(c->doLoad(&e));
    QCOMPARE(c->property("AutoInc").toBool(), autoInc);
    QCOMPARE(c->property("Seed").toLongLong(), seed);
    QCOMPARE(c->property("Increment").toLongLong(), increment);

    QDomDocument out;
    const QDomElement written = saved(out, c);
    QCOMPARE(written.tagName(), QStringLiteral("MSSColumn"));
    // All three attributes are written only while the flag is on, whatever seed and increment
    // hold.
    QCOMPARE(written.hasAttribute(QStringLiteral("AutoInc")), autoInc);
    QCOMPARE(written.hasAttribute(QStringLiteral("Seed")), autoInc);
    QCOMPARE(written.hasAttribute(QStringLiteral("Increment")), autoInc);
    if (autoInc) {
        QCOMPARE(written.attribute(QStringLiteral("AutoInc")), QStringLiteral("1"));
        // The written seed is the decimal text of the 64-bit value, e.g. "10000000000" for the
        // bigint row and "0" where the read gave 0.
        QCOMPARE(written.attribute(QStringLiteral("Seed")), QString::number(seed));
        QCOMPARE(written.attribute(QStringLiteral("Increment")), QString::number(increment));
    }
}

void TestMSSPlugin::tableInFile()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("T"), {"A INT"});
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    // With neither property set, the table is written without an On or TextImageOn attribute.
    QDomElement plain = t->doSave(&doc, &root, false);
    QCOMPARE(plain.tagName(), QStringLiteral("MSSTable"));
    QVERIFY(!plain.hasAttribute(QStringLiteral("On")) && !plain.hasAttribute(QStringLiteral("TextImageOn")));
    // The leading space is kept through save and load; only the Options page trims it.
    t->setProperty("On", QStringLiteral(" PRIMARY"));
    t->setProperty("TextImageOn", QStringLiteral("LOBS"));
    QDomElement both = t->doSave(&doc, &root, false);
    QCOMPARE(both.attribute(QStringLiteral("On")), QStringLiteral(" PRIMARY"));
    QCOMPARE(both.attribute(QStringLiteral("TextImageOn")), QStringLiteral("LOBS"));
    PMTableNormal *back = m->getNewTable(QPoint(0, 0));
    QVERIFY(back->doLoad(&both));
    QCOMPARE(back->property("On").toString(), QStringLiteral(" PRIMARY"));
    QCOMPARE(back->property("TextImageOn").toString(), QStringLiteral("LOBS"));
    // Loading an element without the attributes clears both properties to empty rather than
    // keeping " PRIMARY" and "LOBS".
    QVERIFY(back->doLoad(&plain));
    QCOMPARE(back->property("On").toString(), QString());
    QCOMPARE(back->property("TextImageOn").toString(), QString());
}

void TestMSSPlugin::logicalTypeIn_data()
{
    QTest::addColumn<QString>("logical");
    QTest::addColumn<QString>("type");
    // Logical name to this model's type: most map to themselves, the wide and long kinds fold into
    // CHAR, VARCHAR, TEXT or BINARY, each INTERVAL kind becomes INTEGER and GUID becomes
    // UNIQUEIDENTIFIER.
    const char *rows[][2] = {
        {"CHAR", "CHAR"}, {"VARCHAR", "VARCHAR"}, {"DECIMAL", "DECIMAL"}, {"NUMERIC", "NUMERIC"}, {"SMALLINT", "SMALLINT"},
        {"INTEGER", "INTEGER"}, {"REAL", "REAL"}, {"FLOAT", "FLOAT"}, {"DOUBLE PRECISION", "DOUBLE PRECISION"},
        {"BIT", "BIT"}, {"TINYINT", "TINYINT"}, {"BINARY", "BINARY"}, {"VARBINARY", "VARBINARY"}, {"DATE", "DATE"},
        {"TIME", "TIME"}, {"TIMESTAMP", "TIMESTAMP"}, {"LONG VARCHAR", "TEXT"}, {"LONGWVARCHAR", "TEXT"},
        {"WCHAR", "CHAR"}, {"VARWCHAR", "VARCHAR"}, {"BIGINT", "INTEGER"}, {"LONG VARBINARY", "BINARY"},
        {"UTCDATETIME", "TIMESTAMP"}, {"UTCTIME", "DATETIME"}, {"INTERVAL MONTH", "INTEGER"}, {"INTERVAL YEAR", "INTEGER"},
        {"INTERVAL YEAR TO MONTH", "INTEGER"}, {"INTERVAL DAY", "INTEGER"}, {"INTERVAL HOUR", "INTEGER"},
        {"INTERVAL MINUTE", "INTEGER"}, {"INTERVAL SECOND", "INTEGER"}, {"INTERVAL DAY TO HOUR", "INTEGER"},
        {"INTERVAL DAY TO MINUTE", "INTEGER"}, {"INTERVAL DAY TO SECOND", "INTEGER"}, {"INTERVAL HOUR TO MINUTE", "INTEGER"},
        {"INTERVAL HOUR TO SECOND", "INTEGER"}, {"INTERVAL MINUTE TO SECOND", "INTEGER"}, {"GUID", "UNIQUEIDENTIFIER"},
        // No row (the look-up is exact): an empty type and a warning.
        {"MONEY", ""}, {"varchar", ""}};
    // The logical name doubles as the row's name.
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

void TestMSSPlugin::logicalTypeIn()
{
    QFETCH(QString, logical);
    QFETCH(QString, type);
    std::unique_ptr<PMModel> m(model());
    // The kit loads a column of that logical type and returns the column, the messages it sent and
    // the warning count.
    const swtest::LogicalTypeIn in = swtest::loadLogicalType(m.get(), logical);
    PMColumn *column = in.column;
    const QList<QList<QVariant>> &messages = in.messages;
    QCOMPARE(column->getDataType(), type);
    // Length 20, precision 10 and scale 2 come through whatever the type, even when no type is
    // found.
    QCOMPARE(column->getLength(), QStringLiteral("20"));
    QCOMPARE(column->getPrecision1(), QStringLiteral("10"));
    QCOMPARE(column->getScale(), QStringLiteral("2"));
    // An unknown name gives exactly one message and one counted warning; a known one gives none.
    QCOMPARE(messages.size(), type.isEmpty() ? 1 : 0);
    QCOMPARE(in.warnings, unsigned(type.isEmpty() ? 1 : 0));
    if (type.isEmpty()) {
        QCOMPARE(messages.first().at(0).toString(), QStringLiteral("WARNING"));
        // The message names the logical type exactly as given, e.g. "Unknown data type varchar".
        QCOMPARE(messages.first().at(1).toString(), QStringLiteral("Unknown data type %1").arg(logical));
    }
    // The arguments show in the full type: VARCHAR takes the length, giving VARCHAR(20), and
    // DECIMAL takes precision and scale, giving DECIMAL(10,2).
    if (type == QLatin1String("VARCHAR"))
        QCOMPARE(column->getDataTypeWithArgs(), QStringLiteral("VARCHAR(20)"));
    if (type == QLatin1String("DECIMAL"))
        QCOMPARE(column->getDataTypeWithArgs(), QStringLiteral("DECIMAL(10,2)"));
}

void TestMSSPlugin::logicalTypeOut_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("logical");
    QTest::addColumn<bool>("known");
    // Physical type to logical: the date-time kinds go to TIMESTAMP (DATETIMEOFFSET to
    // UTCDATETIME), money to FLOAT, national and varying spellings to CHAR or VARCHAR, and text,
    // XML and spatial kinds to LONG VARCHAR.
    const char *rows[][2] = {
        {"BINARY", "BINARY"}, {"BIT", "BIT"}, {"CHAR", "CHAR"}, {"DATE", "DATE"}, {"DECIMAL", "DECIMAL"}, {"FLOAT", "FLOAT"},
        {"REAL", "REAL"}, {"SMALLINT", "SMALLINT"}, {"TIMESTAMP", "TIMESTAMP"}, {"TIME", "TIME"}, {"TINYINT", "TINYINT"},
        {"VARBINARY", "VARBINARY"}, {"VARCHAR", "VARCHAR"}, {"DOUBLE PRECISION", "DOUBLE PRECISION"},
        {"INTEGER", "INTEGER"}, {"NUMERIC", "NUMERIC"}, {"DATETIME", "TIMESTAMP"}, {"DATETIME2", "TIMESTAMP"},
        {"SMALLDATETIME", "TIMESTAMP"}, {"DATETIMEOFFSET", "UTCDATETIME"}, {"FILESTREAM", "LONG VARBINARY"},
        {"IMAGE", "LONG VARBINARY"}, {"INT", "INTEGER"}, {"MONEY", "FLOAT"}, {"SMALLMONEY", "FLOAT"}, {"NCHAR", "CHAR"},
        {"CHARACTER", "CHAR"}, {"NATIONAL CHARACTER", "CHAR"}, {"NATIONAL CHAR", "CHAR"}, {"NVARCHAR", "VARCHAR"},
        {"UNIQUEIDENTIFIER", "VARCHAR"}, {"CHAR VARYING", "VARCHAR"}, {"CHARACTER VARYING", "VARCHAR"},
        {"NATIONAL CHARACTER VARYING", "VARCHAR"}, {"NATIONAL CHAR VARYING", "VARCHAR"}, {"NTEXT", "LONG VARCHAR"},
        {"TEXT", "LONG VARCHAR"}, {"GEOMETRY", "LONG VARCHAR"}, {"GEOGRAPHY", "LONG VARCHAR"},
        {"HIERARCHYID", "LONG VARCHAR"}, {"NATIONAL TEXT", "LONG VARCHAR"}, {"XML", "LONG VARCHAR"},
        {"BINARY VARYING", "VARBINARY"}, {"DEC", "DECIMAL"}};
    // Every row above is a known type.
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]) << true;
    // A type of no row (read from a catalogue, or spelt otherwise) goes on
    // unchanged, with a warning.
    for (const char *name : {"BIGINT", "int"})
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(name) << false;
}

void TestMSSPlugin::logicalTypeOut()
{
    QFETCH(QString, type);
    QFETCH(QString, logical);
    QFETCH(bool, known);
    std::unique_ptr<PMModel> m(model());
    // Hands the row to the kit; "INT" maps to INTEGER while "int" is a no-row case, so this
    // look-up is case-sensitive too.
    swtest::checkLogicalTypeOut(m.get(), type, logical, known);
}

// A domain has its own table from the logical model (DATE is DATETIME
// there) and goes back unchanged.
void TestMSSPlugin::logicalDomains()
{
    std::unique_ptr<PMModel> m(model());
    // Made with TEXT, which a column would turn into LONG VARCHAR on the way out.
    PMDomain *domain = swtest::addDomain(m.get(), QStringLiteral("D"), QStringLiteral("TEXT"));
    LMModel lm(nullptr);
    LMDomain *logical = lm.getNewDomain();
    // Counts the messages the domain sends during the conversions below.
    QSignalSpy messages(domain, &MVCModel::signalMessageGeneral);
    // The domain saves its type as it stands: TEXT reaches the logical domain unchanged.
    domain->doSaveDataType(logical);
    QCOMPARE(logical->getDataType(), QStringLiteral("TEXT"));
    // These rows differ from the column table: DATE and TIME both become DATETIME here, where a
    // column gets DATE and TIME.
    const struct {
        const char *logical, *type;
    } rows[] = {{"BIGINT", "INTEGER"}, {"DATE", "DATETIME"}, {"TIME", "DATETIME"}, {"LONG VARCHAR", "TEXT"},
                {"GUID", "UNIQUEIDENTIFIER"}, {"INTERVAL DAY", "INTEGER"}, {"VARCHAR", "VARCHAR"}};
    for (const auto &row : rows) {
        logical->setDataType(QLatin1String(row.logical));
        // Length 11 is set afresh for each row and must survive every conversion.
        logical->setLength(QStringLiteral("11"));
        domain->doLoadDataType(logical);
        QCOMPARE(domain->getDataType(), QLatin1String(row.type));
        QCOMPARE(domain->getLength(), QStringLiteral("11"));
    }
    // None of the known rows sends a message.
    QCOMPARE(messages.size(), 0);
    // A trailing space is not trimmed: "DATE " finds no row, so the type is cleared and one
    // warning names it, space included.
    logical->setDataType(QStringLiteral("DATE "));
    domain->doLoadDataType(logical);
    QCOMPARE(domain->getDataType(), QString());
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().at(1).toString(), QStringLiteral("Unknown data type DATE "));
}

// The 15 rows; Seed and Increment follow Auto Increment; applied in row
// order, texts trimmed; the widths kept under the page's name.
void TestMSSPlugin::checksPage()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("T"), {"ID INT NOT NULL"});
    PMColumn *c = t->getColumns().front();
    // Stored values the page must show while Auto Increment is off.
    c->setProperty("Seed", 7);
    c->setProperty("Increment", 3);
    c->setDefault(QStringLiteral("0"));
    {
        // Written before the dialog is built, so the page reads 131 as its first column's width.
        QSettings settings;
        settings.setValue(QStringLiteral("/Plinthwork/MSSPropColumnChecks/Col0/Width"), 131);
    }
    // The test owns the dialog; destroying it later is what stores the widths checked at the end.
    std::unique_ptr<QWidget> dialog(c->getPropertiesWidget(nullptr));
    QVERIFY(dialog->inherits("MSSPropColumn"));
    auto *tabs = dialog->findChild<QTabWidget *>();
    QVERIFY(tabs);
    PLWPropWidget *page = nullptr;
    // The Checks page is found by its tab text, not by its index.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QLatin1String("Checks"))
            page = qobject_cast<PLWPropWidget *>(tabs->widget(i));
    QVERIFY(page);
    QCOMPARE(className(page), QStringLiteral("MSSPropColumnChecks"));
    auto *grid = page->findChild<QTableWidget *>();
    QVERIFY(grid);
    QStringList labels;
    for (int row = 0; row < grid->rowCount(); ++row)
        labels << grid->item(row, 0)->text();
    QCOMPARE(labels, (QStringList{"Default", "Primary Key", "Foreign Key", "Mandatory", "Minimum", "Maximum", "Format", "Unit",
                                  "Upper Case", "Lower Case", "Restrict Modify", "Hidden", "Auto Increment", "Seed", "Increment"}));
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Property"));
    // The width comes from the setting written above.
    QCOMPARE(grid->columnWidth(0), 131);
    auto *defaults = cell<QComboBox>(grid, 0);
    QStringList items;
    for (int i = 0; i < defaults->count(); ++i)
        items << defaults->itemText(i);
    // An empty item, then the model's default values in sorted order, so NULL moves from last
    // place to between CURRENT_USER and SESSION_USER.
    QCOMPARE(items, (QStringList{"", "<literal>", "CURRENT_TIMESTAMP", "CURRENT_USER", "NULL", "SESSION_USER", "SYSTEM_USER", "USER"}));
    // The stored default "0" is shown although it is no item of the list.
    QCOMPARE(defaults->currentText(), QStringLiteral("0"));
    // Primary Key and Foreign Key are shown but not editable; Mandatory is ticked because ID is
    // NOT NULL.
    QVERIFY(!cell<QCheckBox>(grid, 1)->isEnabled() && !cell<QCheckBox>(grid, 2)->isEnabled());
    QVERIFY(cell<QCheckBox>(grid, 3)->isChecked());
    // Rows 12 to 14 of the 15 labels listed above.
    auto *autoInc = cell<QCheckBox>(grid, 12);
    auto *seed = cell<QLineEdit>(grid, 13);
    auto *increment = cell<QLineEdit>(grid, 14);
    QCOMPARE(autoInc->toolTip(), QStringLiteral("server will automatically create a new value for this column\ngreat for primary keys"));
    // Off: greyed out, though they show the stored values.
    QVERIFY(!autoInc->isChecked() && !seed->isEnabled() && !increment->isEnabled());
    QCOMPARE(seed->text(), QStringLiteral("7"));
    QCOMPARE(increment->text(), QStringLiteral("3"));
    // Ticking enables both fields at once, and unticking greys them again.
    autoInc->setChecked(true);
    QVERIFY(seed->isEnabled() && increment->isEnabled());
    autoInc->setChecked(false);
    QVERIFY(!seed->isEnabled() && !increment->isEnabled());

    // Applied with Auto Increment off: seed and increment untouched.
    seed->setText(QStringLiteral("50"));
    defaults->setEditText(QStringLiteral("  'n/a'  "));
    cell<QLineEdit>(grid, 7)->setText(QStringLiteral(" kg "));
    page->slotApply();
    // Default and Unit are trimmed: "  'n/a'  " becomes "'n/a'" and " kg " becomes "kg".
    QCOMPARE(c->getDefault(), QStringLiteral("'n/a'"));
    QCOMPARE(c->getUnit(), QStringLiteral("kg"));
    QCOMPARE(c->property("Seed").toInt(), 7);
    QCOMPARE(c->property("AutoInc").toBool(), false);

    autoInc->setChecked(true);
    // " 100 " is trimmed and read as 100; a negative increment is accepted.
    seed->setText(QStringLiteral(" 100 "));
    increment->setText(QStringLiteral("-5"));
    // An empty default text clears the stored default.
    defaults->setEditText(QString());
    page->slotApply();
    QVERIFY(c->property("AutoInc").toBool());
    QCOMPARE(c->property("Seed").toInt(), 100);
    QCOMPARE(c->property("Increment").toInt(), -5);
    QCOMPARE(c->getDefault(), QString());
    // The identity clause follows NOT NULL, seed first: "IDENTITY (100, -5)".
    QCOMPARE(c->getSQLCreate(false), QStringLiteral("ID INT NOT NULL IDENTITY (100, -5)"));
    grid->setColumnWidth(1, 88);
    // Destroying the dialog stores the width, which the fresh QSettings below then reads.
    dialog.reset();
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("/Plinthwork/MSSPropColumnChecks/Col1/Width")).toInt(), 88);
}

// A seed or increment that is no whole number is refused with a message;
// the stored value stays (never 0 in silence).
void TestMSSPlugin::checksPageRefusesNoNumber()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("T"), {"ID INT NOT NULL"});
    PMColumn *c = t->getColumns().front();
    // Starts from seed 1 and increment 1 through the shared MSS cases.
    swtest::cases::mssql::identity(c, 1, 1);
    // The Checks page on its own, without the dialog around it.
    std::unique_ptr<PLWPropWidget> page(c->getColumnCheckWidget(nullptr));
    auto *grid = page->findChild<QTableWidget *>();
    // Each row: the texts typed into Seed and Increment, the values stored afterwards and the
    // message count. Each field is judged on its own: "abc" is refused, so the seed stays 1 while
    // 2 is taken; an empty seed and "1.5" each give a message; "+8" and " 4 " are taken as 8 and
    // 4; ten billion passes the int range; twenty digits are refused, so the seed keeps
    // 10000000000 while -6 is stored.
    const struct {
        const char *seed, *increment;
        qlonglong storedSeed, storedIncrement;
        int messages;
    } rows[] = {{"abc", "2", 1, 2, 1}, {"", "1.5", 1, 2, 2}, {"12x", "y", 1, 2, 2}, {"+8", " 4 ", 8, 4, 0},
                 // Past the int range, then past 64 bits.
                 {"10000000000", "-5", 10000000000LL, -5, 0}, {"99999999999999999999", "-6", 10000000000LL, -6, 1}};
    for (const auto &row : rows) {
        // A new prompt recorder per row, so asked holds only that row's messages.
        swtest::ScriptedPrompts prompts;
        cell<QLineEdit>(grid, 13)->setText(QLatin1String(row.seed));
        cell<QLineEdit>(grid, 14)->setText(QLatin1String(row.increment));
        page->slotApply();
        QCOMPARE(c->property("Seed").toLongLong(), row.storedSeed);
        QCOMPARE(c->property("Increment").toLongLong(), row.storedIncrement);
        QCOMPARE(int(prompts.asked.size()), row.messages);
        // Each message is a warning that names the column ID.
        for (const QString &asked : prompts.asked)
            QVERIFY2(asked.startsWith(QLatin1String("message: WARNING: Column (ID): The ")), qPrintable(asked));
    }
    // A page opened again shows the 64-bit seed as stored.
    std::unique_ptr<PLWPropWidget> again(c->getColumnCheckWidget(nullptr));
    // The reopened page shows the full 64-bit seed, not a truncated one.
    QCOMPARE(cell<QLineEdit>(again->findChild<QTableWidget *>(), 13)->text(), QStringLiteral("10000000000"));
}

void TestMSSPlugin::optionsPage()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("T"), {"A INT"});
    // Stored with a leading space, which the page shows as it is and trims on apply.
    t->setProperty("On", QStringLiteral(" PRIMARY"));
    std::unique_ptr<QWidget> dialog(t->getPropertiesWidget(nullptr));
    QVERIFY(dialog->inherits("MSSPropTable"));
    auto *tabs = dialog->findChild<QTabWidget *>();
    PLWPropWidget *page = nullptr;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QLatin1String("Options"))
            page = qobject_cast<PLWPropWidget *>(tabs->widget(i));
    QVERIFY(page);
    QCOMPARE(className(page), QStringLiteral("MSSPropTableOptions"));
    auto *grid = page->findChild<QTableWidget *>();
    QStringList labels;
    for (int row = 0; row < grid->rowCount(); ++row)
        labels << grid->item(row, 0)->text();
    // The two Create SQL switches, then the two filegroup rows.
    QCOMPARE(labels, (QStringList{"Create SQL - Include Create", "Create SQL - Include Drop", "ON", "TEXTIMAGE_ON"}));
    auto *on = cell<QComboBox>(grid, 2);
    auto *textImageOn = cell<QComboBox>(grid, 3);
    QVERIFY(on->isEditable() && textImageOn->isEditable());
    // Two items, the second DEFAULT; both combo boxes also accept typed text.
    QCOMPARE(on->count(), 2);
    QCOMPARE(on->itemText(1), QStringLiteral("DEFAULT"));
    QCOMPARE(on->currentText(), QStringLiteral(" PRIMARY"));
    QCOMPARE(on->toolTip(), QStringLiteral("The filegroup on which the table is stored"));
    QCOMPARE(textImageOn->toolTip(), QStringLiteral("The text, ntext, and image columns are stored on the specified filegroup."));
    // Both Create SQL switches start ticked.
    QVERIFY(cell<QCheckBox>(grid, 0)->isChecked() && cell<QCheckBox>(grid, 1)->isChecked());
    cell<QCheckBox>(grid, 1)->setChecked(false);
    textImageOn->setEditText(QStringLiteral("DEFAULT "));
    // Apply writes the unedited On row too: " PRIMARY" is trimmed to "PRIMARY", and "DEFAULT "
    // becomes "DEFAULT".
    page->slotApply();
    QCOMPARE(t->property("On").toString(), QStringLiteral("PRIMARY"));
    QCOMPARE(t->property("TextImageOn").toString(), QStringLiteral("DEFAULT"));
    QVERIFY(t->getIsCreateSQLCreate() && !t->getIsCreateSQLDrop());
    // The filegroups follow the closing parenthesis, in brackets, ON before TEXTIMAGE_ON, and the
    // statement ends after them.
    QVERIFY2(t->getSQLCreate(false).contains(QLatin1String("\n)\nON [PRIMARY]\nTEXTIMAGE_ON [DEFAULT];\n")),
             qPrintable(t->getSQLCreate(false)));
    grid->setColumnWidth(0, 99);
    // As on the Checks page, destroying the dialog stores the width, here under
    // MSSPropTableOptions.
    dialog.reset();
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("/Plinthwork/MSSPropTableOptions/Col0/Width")).toInt(), 99);
}

// Descriptions that reach an HTML page are escaped.
void TestMSSPlugin::htmlEscaped()
{
    std::unique_ptr<PMModel> m(model());
    // A table from the shared MSS cases; its first column gets the second description.
    PMTableNormal *t = swtest::cases::mssql::worked(m.get());
    t->setDescription(QStringLiteral("<script>x</script> & co"));
    PMColumn *c = t->getColumns().front();
    c->setDescription(QStringLiteral("a < b"));
    // The table's and the column's descriptions are both escaped: "&" becomes "&amp;" and "<"
    // becomes "&lt;".
    const QString table = t->getExportDescription(nullptr, true);
    QVERIFY2(!table.contains(QLatin1String("<script>")) && table.contains(QLatin1String("&amp; co")), qPrintable(table));
    const QString column = c->getExportDescription(nullptr, true);
    QVERIFY2(column.contains(QLatin1String("a &lt; b")), qPrintable(column));
    PMTrigger *g = m->getNewTrigger();
    g->setName(QStringLiteral("TR"));
    g->setDescription(QStringLiteral("<b>bold</b>"));
    // The definition carries markup as well, and must not reach the page raw either.
    g->setDef(QStringLiteral("CREATE TRIGGER TR ON T AFTER INSERT AS SELECT '<i>'"));
    const QString trigger = g->getExportDescription(nullptr, true);
    // Neither the trigger's description nor its definition may appear unescaped.
    QVERIFY2(!trigger.contains(QLatin1String("<b>bold")) && !trigger.contains(QLatin1String("'<i>'")), qPrintable(trigger));
}

int main(int argc, char **argv)
{
    // The property pages are widgets, so a QApplication, not a core application, must exist before
    // any slot runs.
    QApplication app(argc, argv);
    TestMSSPlugin test;
    // Passing argc and argv lets QTest pick slots and data rows from the command line.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mssqlplugin.moc"
