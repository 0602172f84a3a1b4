// No DB2 server runs here. The statements of a DB2 script that PostgreSQL
// also takes (tables of the types both have, an identity column, keys
// inside and after the tables with ON DELETE CASCADE and ON UPDATE
// RESTRICT, named checks, indexes with an order and a comment, names DB2
// quotes, comments with quotes on tables, columns, indexes, views and
// sequences, a sequence with BIGINT bounds, a view ending in a line
// comment) run there: its create part, its drop part and its create part
// again, in a private schema. The view shows why a definition without its
// ";" gets one: its comment statement would else be part of the line
// comment, and the next statement glued to it.
#include "DB2Cases.h"
#include "DocTestKit.h"
#include "ServerScript.h"

#include "MVCContainer.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTest>

#include <memory>

class TestDB2Server : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { swtest::failOnConnectWarnings(); }
    void createDropCreate();

private:
    MVCContainer workspace{nullptr};
};

void TestDB2Server::initTestCase()
{
    swtest::isolateSettings();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("DB2"));
}

void TestDB2Server::createDropCreate()
{
    std::unique_ptr<PMModel> m(swtest::newModel(QStringLiteral("DB2"), &workspace));
    QVERIFY(m);
    m->setName(QStringLiteral("shop"));
    m->getCreateOption() |= PMModel::CompactUniqueKeys;
    PMTableNormal *dept = db2cases::table(m.get(), QStringLiteral("DEPT"), {"ID INTEGER NOT NULL", "CODE CHARACTER(4) NOT NULL"});
    swtest::addKey(dept, PMTableBase::KeyPrimary, QStringLiteral("PK_DEPT"), {"ID"});
    swtest::addKey(dept, PMTableBase::KeyUnique, QStringLiteral("UK_DEPT"), {"CODE"});
    dept->setComment(QStringLiteral("the firm's departments"));
    PMTableNormal *order = db2cases::table(
        m.get(), QStringLiteral("ORDER"),
        {"ID INTEGER NOT NULL", "DEPT_ID INTEGER", "USER VARCHAR(10)", "\"Placed at\" TIMESTAMP", "DAY DATE", "AT TIME",
         "AMOUNT DECIMAL(10,2)", "QTY SMALLINT", "BIG BIGINT", "RATE REAL", "F FLOAT(24)", "N NUMERIC(5,1)", "D DEC(4)",
         "NOTE CHAR VARYING(20)", "BODY XML"});
    db2cases::set(db2cases::col(order, "ID"), "Identity", true);
    swtest::addKey(order, PMTableBase::KeyPrimary, QStringLiteral("PK_ORDER"), {"ID"});
    db2cases::col(order, "USER")->setComment(QStringLiteral("who's ordering"));
    db2cases::col(order, "USER")->setServerCheckName(QStringLiteral("CK_USER"));
    db2cases::col(order, "USER")->setServerCheck(QStringLiteral("CHECK (\"USER\" <> 'nobody')"));
    PMIndex *byDay = swtest::addIndex(order, QStringLiteral("IX_ORDER_DAY"), {"DAY DESC", "USER"});
    QVERIFY(byDay);
    byDay->setComment(QStringLiteral("the day's orders"));
    PMReference *line = swtest::addReference(m.get(), QStringLiteral("FK_ORDER_DEPT"), order, dept, {{"DEPT_ID", "ID"}});
    QVERIFY(line && line->getKey());
    line->getKey()->setOnDelete(QStringLiteral("CASCADE"));
    line->getKey()->setOnUpdate(QStringLiteral("RESTRICT"));
    PMSequence *s = db2cases::sequence(m.get(), "ORDER_SEQ");
    s->setMinValue(QStringLiteral("-9223372036854775808"));
    s->setMaxValue(QStringLiteral("9223372036854775807"));
    s->setStartValue(QStringLiteral("-1"));
    s->setIncrementBy(QStringLiteral("-1"));
    s->setCacheAmount(QStringLiteral("20"));
    s->setCycle(true);
    s->setComment(QStringLiteral("counts down; it's ours"));
    PMView *v = m->getNewView(QPoint(600, 10));
    v->setName(QStringLiteral("ORDER_DAYS"));
    v->setDef(QStringLiteral("SELECT ID, DAY FROM \"ORDER\" -- every order"));
    v->setComment(QStringLiteral("the orders' days"));
    QVERIFY(!QTest::currentTestFailed());

    m->getCreateOption() |= PMModel::WholeScript;
    const QString create = m->getSQLHeader() + m->getSQLCreate(false);
    const QString drop = m->getSQLDrop(false);
    m->getCreateOption() &= ~unsigned(PMModel::WholeScript);
    for (const char *text : {"ID INTEGER NOT NULL GENERATED ALWAYS AS IDENTITY", "CONSTRAINT UK_DEPT UNIQUE",
                             "COMMENT ON TABLE DEPT IS 'the firm''s departments'", "COMMENT ON INDEX IX_ORDER_DAY",
                             "-- every order\n;\nCOMMENT ON VIEW ORDER_DAYS IS 'the orders'' days';\n",
                             "ON DELETE CASCADE ON UPDATE RESTRICT"})
        QVERIFY2(create.contains(QLatin1String(text)), text);

    SWTEST_PRIVATE_DATABASE(db, swtest::Source::PostgreSQL, QStringLiteral("db2"));
    SWTEST_RUN_SCRIPT(db, create);
    // The comments reached the objects they name.
    QSqlQuery q(db.database());
    QVERIFY(q.exec(QStringLiteral("SELECT obj_description('order_days'::regclass, 'pg_class')")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("the orders' days"));
    QVERIFY(q.exec(QStringLiteral("SELECT obj_description('order_seq'::regclass, 'pg_class')")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("counts down; it's ours"));
    SWTEST_RUN_SCRIPT(db, drop);
    SWTEST_RUN_SCRIPT(db, create);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestDB2Server test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_db2server.moc"
