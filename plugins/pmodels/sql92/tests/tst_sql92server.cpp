// The SQL-92 scripts of the dialect kit's cases on the test servers: on
// PostgreSQL every case, on SQLite the cases it can take (keys inside the
// tables, no domains, no named checks). Each runs its create part, then
// its drop part on the created objects, then its create part again, in a
// private schema (or file) dropped afterwards.
#include "DialectCases.h"
#include "DocTestKit.h"
#include "ServerScript.h"

#include "MVCContainer.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace {

// The shared cases that apply to SQL-92: every case but the other
// dialects' own.
QList<swtest::cases::Case> sql92Cases()
{
    QList<swtest::cases::Case> cases;
    for (const swtest::cases::Case &c : swtest::cases::scriptCases())
        if (c.isGeneric)
            cases << c;
    return cases;
}

} // namespace

class TestSQL92Server : public QObject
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

void TestSQL92Server::initTestCase()
{
    swtest::isolateSettings();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("SQL92"));
}

void TestSQL92Server::createDropCreate_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("source");
    const QList<swtest::cases::Case> cases = sql92Cases();
    for (int i = 0; i < cases.size(); ++i) {
        QTest::addRow("%s PostgreSQL", cases.at(i).name) << i << int(swtest::Source::PostgreSQL);
        if (cases.at(i).runs & swtest::cases::AlsoSQLite)
            QTest::addRow("%s SQLite", cases.at(i).name) << i << int(swtest::Source::SQLite);
    }
}

void TestSQL92Server::createDropCreate()
{
    QFETCH(int, index);
    QFETCH(int, source);
    const swtest::cases::Case c = sql92Cases().at(index);
    const auto s = swtest::Source(source);
    std::unique_ptr<PMModel> m(swtest::newModel(QStringLiteral("SQL92"), &workspace));
    QVERIFY(m);
    m->setName(QStringLiteral("shop"));
    c.build(m.get());
    QVERIFY2(!QTest::currentTestFailed(), c.shows);
    if (s == swtest::Source::SQLite) {
        // SQLite drops no constraint of a table: its foreign keys go with it.
        for (MVCModel *line : m->getModels(QString(), QString(), QStringLiteral("PMReference"), -1))
            line->setCreateSQLDrop(false);
    }
    // The parts as the whole script has them.
    m->getCreateOption() |= PMModel::WholeScript;
    const QString create = m->getSQLHeader() + m->getSQLCreate(false);
    const QString drop = m->getSQLDrop(false);
    m->getCreateOption() &= ~unsigned(PMModel::WholeScript);
    QVERIFY(!create.isEmpty() && !drop.isEmpty());

    SWTEST_PRIVATE_DATABASE(db, s, QStringLiteral("sql92"));
    SWTEST_RUN_SCRIPT(db, create);
    SWTEST_RUN_SCRIPT(db, drop);
    SWTEST_RUN_SCRIPT(db, create);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestSQL92Server test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sql92server.moc"
