// No Oracle server runs here. The statements of an Oracle script that
// PostgreSQL also takes (tables of CHAR, DATE and TIMESTAMP columns, keys
// inside and after the tables with ON DELETE CASCADE DEFERRABLE INITIALLY
// DEFERRED, named checks, indexes with an order, names Oracle quotes,
// comments with quotes, sequences without ORDER, a view ending in a line
// comment) run there: its create part, its drop part and its create part
// again, in a private schema.
#include "OracleCases.h"
#include "DocTestKit.h"
#include "ServerScript.h"

#include "MVCContainer.h"

#include <QApplication>
#include <QTest>

#include <memory>

class TestORAServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { swtest::failOnConnectWarnings(); }
    void createDropCreate();

private:
    MVCContainer workspace{nullptr};
};

void TestORAServer::initTestCase()
{
    swtest::isolateSettings();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("ORA"));
}

void TestORAServer::createDropCreate()
{
    std::unique_ptr<PMModel> m(swtest::newModel(QStringLiteral("ORA"), &workspace));
    QVERIFY(m);
    m->setName(QStringLiteral("shop"));
    m->getCreateOption() |= PMModel::CompactUniqueKeys;
    PMTableNormal *dept = swtest::addTable(m.get(), QStringLiteral("DEPT"), {"ID CHAR(4) NOT NULL", "CODE CHAR(8) NOT NULL"});
    swtest::addKey(dept, PMTableBase::KeyPrimary, QStringLiteral("PK_DEPT"), {"ID"});
    swtest::addKey(dept, PMTableBase::KeyUnique, QStringLiteral("UK_DEPT"), {"CODE"});
    dept->setComment(QStringLiteral("the firm's departments"));
    PMTableNormal *order = swtest::addTable(m.get(), QStringLiteral("ORDER"),
                                            {"ID CHAR(8) NOT NULL", "DEPT_ID CHAR(4)", "USER CHAR(10)", "\"Placed at\" TIMESTAMP(3)",
                                             "SEEN TIMESTAMP WITH TIME ZONE", "DUE TIMESTAMP WITH TIME ZONE(2)", "DAY DATE"});
    swtest::addKey(order, PMTableBase::KeyPrimary, QStringLiteral("PK_ORDER"), {"ID"});
    order->getColumn(QStringLiteral("USER"))->setComment(QStringLiteral("who's ordering"));
    order->getColumn(QStringLiteral("USER"))->setServerCheckName(QStringLiteral("CK_USER"));
    order->getColumn(QStringLiteral("USER"))->setServerCheck(QStringLiteral("CHECK (\"USER\" <> 'nobody')"));
    swtest::addIndex(order, QStringLiteral("IX_ORDER_DAY"), {"DAY DESC", "USER"});
    PMReference *line = swtest::addReference(m.get(), QStringLiteral("FK_ORDER_DEPT"), order, dept, {{"DEPT_ID", "ID"}});
    QVERIFY(line && line->getKey());
    line->getKey()->setOnDelete(QStringLiteral("CASCADE"));
    line->getKey()->setDeferrable(true);
    line->getKey()->setDeferred(true);
    PMSequence *s = oracases::sequence(m.get(), "ORDER_SEQ");
    s->setMinValue(QStringLiteral("-100"));
    s->setMaxValue(QStringLiteral("100"));
    s->setStartValue(QStringLiteral("-1"));
    s->setIncrementBy(QStringLiteral("-1"));
    s->setCacheAmount(QStringLiteral("20"));
    s->setCycle(true);
    s->setComment(QStringLiteral("counts down;\nDROP TABLE DEPT"));
    PMView *v = m->getNewView(QPoint(600, 10));
    v->setName(QStringLiteral("ORDER_DAYS"));
    v->setDef(QStringLiteral("SELECT ID, DAY FROM \"ORDER\" -- every order"));
    // No comment: Oracle comments on a view as on a table, which PostgreSQL
    // refuses (the text test holds that statement).
    QVERIFY(!QTest::currentTestFailed());

    m->getCreateOption() |= PMModel::WholeScript;
    const QString create = m->getSQLHeader() + m->getSQLCreate(false);
    const QString drop = m->getSQLDrop(false);
    m->getCreateOption() &= ~unsigned(PMModel::WholeScript);
    for (const char *text : {"DEFERRABLE INITIALLY DEFERRED", "COMMENT ON TABLE DEPT IS 'the firm''s departments'",
                             "-- counts down;\n-- DROP TABLE DEPT\n", "CREATE OR REPLACE VIEW", "CONSTRAINT UK_DEPT UNIQUE"})
        QVERIFY2(create.contains(QLatin1String(text)), text);

    SWTEST_PRIVATE_DATABASE(db, swtest::Source::PostgreSQL, QStringLiteral("oracle"));
    SWTEST_RUN_SCRIPT(db, create);
    SWTEST_RUN_SCRIPT(db, drop);
    SWTEST_RUN_SCRIPT(db, create);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestORAServer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_oracleserver.moc"
