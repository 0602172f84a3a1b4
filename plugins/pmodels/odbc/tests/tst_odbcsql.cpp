// The ODBC model's texts: the dialect kit's suite (its cases against
// expected/<case>.sql byte for byte at Extended, a new model's level, each
// through its file), and the same scripts as an SQL-92
// model's wherever the grammar level offers the case's kinds (the ODBC
// classes write through the same generic writer).
#include "DialectSuite.h"
#include "DocTestKit.h"
#include "ExpectedText.h"

#include "MVCContainer.h"
#include "PMDomain.h"
#include "PMKinds.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace {

// The create dialog answered with OK.
struct Accept {
    swtest::ScriptedPrompts prompts;
    Accept()
    {
        prompts.answerDialog = [](QDialog *) { return int(QDialog::Accepted); };
    }
};

// Whether every object of the model is of a kind the model offers.
bool allOffered(PMModel *model)
{
    for (const pmkinds::Row &row : pmkinds::rows()) {
        if (row.kind == pmkinds::Kind::Table || row.kind == pmkinds::Kind::Rule)
            continue;
        if (!model->getModels(QString(), QString(), QLatin1String(row.className), -1).empty()
            && !pmkinds::offered(model, row.kind))
            return false;
    }
    return true;
}

} // namespace

class TestODBCSql : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { swtest::failOnConnectWarnings(); }
    void sameAsSql92_data();
    void sameAsSql92();
    void objectTexts();

private:
    PMModel *model(const char *prefix = "ODBC");
    MVCContainer workspace{nullptr};
};

void TestODBCSql::initTestCase()
{
    swtest::isolateSettings();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("ODBC"));
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("SQL92"));
}

PMModel *TestODBCSql::model(const char *prefix)
{
    PMModel *m = swtest::newModel(QLatin1String(prefix), &workspace);
    if (m)
        m->setName(QStringLiteral("shop"));
    return m;
}

void TestODBCSql::sameAsSql92_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("level");
    const QList<swtest::cases::Case> cases = swtest::cases::scriptCases();
    for (int level : {2, 3, 4})
        for (int i = 0; i < cases.size(); ++i)
            if (cases.at(i).isGeneric)
                QTest::addRow("%s at %d", cases.at(i).name, level) << i << level;
}

// Where the level offers every kind a case holds, the ODBC script is the
// SQL-92 script; where it does not, the kinds it lacks are left out.
void TestODBCSql::sameAsSql92()
{
    QFETCH(int, index);
    QFETCH(int, level);
    const swtest::cases::Case c = swtest::cases::scriptCases().at(index);
    std::unique_ptr<PMModel> odbc(model()), sql92(model("SQL92"));
    odbc->setGrammar(PMModel::enumGrammar(level));
    if (level == 2) {
        // Minimum has no types of numbers: the cases' INTEGER and DECIMAL
        // columns need Core's.
        odbc->setGrammar(PMModel::Grammar3);
        c.build(odbc.get());
        odbc->setGrammar(PMModel::Grammar2);
    } else {
        c.build(odbc.get());
    }
    c.build(sql92.get());
    QVERIFY2(!QTest::currentTestFailed(), c.shows);
    QString odbcScript, sql92Script;
    {
        Accept answer;
        odbcScript = odbc->getSQL();
    }
    {
        Accept answer;
        sql92Script = sql92->getSQL();
    }
    if (allOffered(odbc.get()) && allOffered(sql92.get())) {
        const QString difference = swtest::textDifference(sql92Script.toUtf8(), odbcScript.toUtf8());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    } else {
        QVERIFY(odbcScript != sql92Script);
        // What the level lacks is not in the script.
        if (!odbc->getSupportsViews())
            QVERIFY(!odbcScript.contains(QLatin1String("VIEW")));
        if (!odbc->getSupportsProcedures())
            QVERIFY(!odbcScript.contains(QLatin1String("PROCEDURE")));
        if (!odbc->getSupportsDomains())
            QVERIFY(!odbcScript.contains(QLatin1String("DOMAIN")));
    }
}

// Each object's own texts are the SQL-92 object's.
void TestODBCSql::objectTexts()
{
    std::unique_ptr<PMModel> odbc(model()), sql92(model("SQL92"));
    for (PMModel *m : {odbc.get(), sql92.get()}) {
        PMTableNormal *p = swtest::addTable(m, QStringLiteral("p"), {"id INTEGER NOT NULL", "code CHAR(4)"});
        PMTableNormal *c = swtest::addTable(m, QStringLiteral("c"), {"p_id INTEGER", "total DECIMAL(10,2) NOT NULL"});
        swtest::addKey(p, PMTableBase::KeyPrimary, QStringLiteral("p_pk"), {"id"});
        swtest::addKey(p, PMTableBase::KeyUnique, QStringLiteral("p_code"), {"code"});
        swtest::addIndex(c, QStringLiteral("c_ix"), {"p_id DESC", "total"}, true);
        swtest::addReference(m, QStringLiteral("c_p"), c, p, {{"p_id", "id"}})->getKey()->setOnDelete(QStringLiteral("CASCADE"));
        swtest::addDomain(m, QStringLiteral("amount"), QStringLiteral("DECIMAL(12,2)"))->setDefault(QStringLiteral("0"));
        PMView *v = m->getNewView(QPoint(400, 0));
        v->setName(QStringLiteral("v"));
        v->setDef(QStringLiteral("SELECT id FROM p"));
        PMProcedure *proc = m->getNewProcedure();
        proc->setName(QStringLiteral("pr"));
        proc->setDef(QStringLiteral("CREATE PROCEDURE pr() BEGIN END"));
    }
    const MVCModelList a = odbc->getModels(QString(), QString(), QString(), -1);
    const MVCModelList b = sql92->getModels(QString(), QString(), QString(), -1);
    QCOMPARE(a.size(), b.size());
    int compared = 0;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        const QString odbcClass = QLatin1String((*i)->metaObject()->className());
        const QString sql92Class = QLatin1String((*j)->metaObject()->className());
        if (odbcClass.startsWith(QLatin1String("ODBC"))) {
            // The twin of the SQL-92 class.
            QCOMPARE(odbcClass.mid(4), sql92Class.mid(5));
            for (bool form : {false, true}) {
                QCOMPARE((*i)->getSQLCreate(form), (*j)->getSQLCreate(form));
                QCOMPARE((*i)->getSQLDrop(form), (*j)->getSQLDrop(form));
            }
            QVERIFY2(!(*i)->getSQLCreate(false).isEmpty() || odbcClass == QLatin1String("ODBCReference"), qPrintable(odbcClass));
            ++compared;
        }
    }
    // Tables, columns, keys, indexes, the reference, the domain, the view
    // and the procedure.
    QVERIFY2(compared >= 14, qPrintable(QString::number(compared)));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The dialect kit's suite, then the plug-in's own functions.
    const int suite = swtest::runDialectSuite(swtest::SuiteTexts | swtest::SuiteFiles, argc, argv);
    TestODBCSql test;
    return suite | QTest::qExec(&test, argc, argv);
}

#include "tst_odbcsql.moc"
