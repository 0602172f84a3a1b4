// The PostgreSQL scripts of the dialect kit's cases on the PostgreSQL test
// server: each case's create part, then its drop part on the created
// objects, then its create part again, in a private schema dropped
// afterwards.
#include "DialectCases.h"
#include "DocTestKit.h"
#include "ServerScript.h"

#include "MVCContainer.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace {
// Cases whose fixtures need what a PostgreSQL model has not (procedures).
const QStringList pgServerNotApplying = {QStringLiteral("view_and_procedure")};
} // namespace

class TestPGServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { swtest::failOnConnectWarnings(); }
    void createDropCreate_data();
    void createDropCreate();

private:
    MVCContainer workspace{nullptr};
};

void TestPGServer::initTestCase()
{
    swtest::isolateSettings();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("PG"));
}

void TestPGServer::createDropCreate_data()
{
    QTest::addColumn<int>("index");
    const QList<swtest::cases::Case> cases = swtest::cases::scriptCases();
    for (int i = 0; i < cases.size(); ++i) {
        if (!pgServerNotApplying.contains(QLatin1String(cases.at(i).name)))
            QTest::newRow(cases.at(i).name) << i;
    }
}

void TestPGServer::createDropCreate()
{
    QFETCH(int, index);
    const swtest::cases::Case c = swtest::cases::scriptCases().at(index);
    std::unique_ptr<PMModel> m(swtest::newModel(QStringLiteral("PG"), &workspace));
    QVERIFY(m);
    m->setName(QStringLiteral("shop"));
    c.build(m.get());
    QVERIFY2(!QTest::currentTestFailed(), c.shows);
    // The parts as the whole script has them.
    m->getCreateOption() |= PMModel::WholeScript;
    const QString create = m->getSQLHeader() + m->getSQLCreate(false);
    const QString drop = m->getSQLDrop(false);
    m->getCreateOption() &= ~unsigned(PMModel::WholeScript);
    QVERIFY(!create.isEmpty() && !drop.isEmpty());

    SWTEST_PRIVATE_DATABASE(db, swtest::Source::PostgreSQL, QStringLiteral("pgsql"));
    SWTEST_RUN_SCRIPT(db, create);
    SWTEST_RUN_SCRIPT(db, drop);
    SWTEST_RUN_SCRIPT(db, create);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestPGServer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pgsqlserver.moc"
