// The MySQL scripts of the dialect kit's cases on the MariaDB test server:
// each case's create part, its drop part and its create part again, in a
// database of its own dropped afterwards.
#include "DialectCases.h"
#include "DocTestKit.h"
#include "ServerScript.h"

#include "MVCContainer.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace {

QList<swtest::cases::Case> mysqlApplying()
{
    static const QStringList notApplying{"keys_inside", "foreign_keys_after", "domains", "view_and_procedure", "every_kind"};
    QList<swtest::cases::Case> cases;
    for (const swtest::cases::Case &c : swtest::cases::scriptCases() + swtest::cases::mysqlCases())
        if (!notApplying.contains(QLatin1String(c.name)) && !QLatin1String(c.name).startsWith(QLatin1String("pg_")))
            cases << c;
    return cases;
}

} // namespace

class TestMYServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { swtest::failOnConnectWarnings(); }
    void createDropCreate_data();
    void createDropCreate();
    void dropsOfKeysAndIndexes();

private:
    MVCContainer workspace{nullptr};
};

void TestMYServer::initTestCase()
{
    swtest::isolateSettings();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("MY"));
}

void TestMYServer::createDropCreate_data()
{
    QTest::addColumn<int>("index");
    const QList<swtest::cases::Case> cases = mysqlApplying();
    for (int i = 0; i < cases.size(); ++i)
        QTest::addRow("%s MariaDB", cases.at(i).name) << i;
}

void TestMYServer::createDropCreate()
{
    QFETCH(int, index);
    const swtest::cases::Case c = mysqlApplying().at(index);
    std::unique_ptr<PMModel> m(swtest::newModel(QStringLiteral("MY"), &workspace));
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

    SWTEST_PRIVATE_DATABASE(db, swtest::Source::MariaDB, QStringLiteral("mysql"));
    SWTEST_RUN_SCRIPT(db, create);
    SWTEST_RUN_SCRIPT(db, drop);
    SWTEST_RUN_SCRIPT(db, create);
}

// The drop texts of every kind of key and of indexes, each on its own
// after the model is created: foreign keys, then unique and primary keys
// and indexes; then the tables.
void TestMYServer::dropsOfKeysAndIndexes()
{
    std::unique_ptr<PMModel> m(swtest::newModel(QStringLiteral("MY"), &workspace));
    QVERIFY(m);
    for (const swtest::cases::Case &c : swtest::cases::mysqlCases())
        if (QLatin1String(c.name) == QLatin1String("mysql_references") || QLatin1String(c.name) == QLatin1String("mysql_indexes"))
            c.build(m.get());
    QVERIFY(!QTest::currentTestFailed());
    m->getCreateOption() |= PMModel::WholeScript;
    const QString create = m->getSQLCreate(false);
    m->getCreateOption() &= ~unsigned(PMModel::WholeScript);
    QString foreign, others;
    for (MVCModel *t : m->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1)) {
        auto *table = static_cast<PMTableBase *>(t);
        for (PMKey *key : table->getKeys())
            (key->getForeign() ? foreign : others) += key->getSQLDrop(false);
        for (PMIndex *index : table->getIndexes())
            if (!index->isUsedByPMKey())
                others += index->getSQLDrop(false);
    }
    QVERIFY(foreign.contains(QLatin1String("DROP FOREIGN KEY line_head;")));
    QVERIFY(others.contains(QLatin1String("ALTER TABLE head DROP INDEX head_code;")));
    QVERIFY(others.contains(QLatin1String("ALTER TABLE head DROP PRIMARY KEY;")));
    QVERIFY(others.contains(QLatin1String("DROP INDEX doc_text ON doc;")));
    SWTEST_PRIVATE_DATABASE(db, swtest::Source::MariaDB, QStringLiteral("mysqldrops"));
    SWTEST_RUN_SCRIPT(db, create);
    SWTEST_RUN_SCRIPT(db, foreign);
    SWTEST_RUN_SCRIPT(db, others);
    SWTEST_RUN_SCRIPT(db, m->getSQLDrop(false).remove(QRegularExpression(QStringLiteral("\\nALTER TABLE line DROP FOREIGN KEY [a-z_]+;\\n"))));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestMYServer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mysqlserver.moc"
