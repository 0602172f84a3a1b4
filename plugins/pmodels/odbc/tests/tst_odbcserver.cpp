// The ODBC model on the test servers: the dialect kit's suite (create,
// drop, create again on PostgreSQL and, where it can take them, SQLite);
// and "Driver Defined" read from the three real drivers (SQLite,
// PostgreSQL, MariaDB) through a project's connection: the types round-trip
// byte for byte, and a create script of a table per type runs on the
// server the types were read from. What a driver answers that the mapping
// leaves unmapped is printed.
#include "DialectSuite.h"
#include "DocTestKit.h"
#include "ServerScript.h"

#include "MVCContainer.h"
#include "PMColumn.h"
#include "QTConnection.h"
#include "SQLConnection.h"
#include "SqlExt.h"

#include <QtSql/QSqlDriver>

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <memory>

class TestODBCServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { swtest::failOnConnectWarnings(); }
    void driverDefined_data();
    void driverDefined();

private:
    MVCContainer workspace{nullptr};
};

void TestODBCServer::initTestCase()
{
    swtest::isolateSettings();
    swtest::keepOdbcDriversLoaded();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("ODBC"));
}

void TestODBCServer::driverDefined_data()
{
    QTest::addColumn<int>("source");
    QTest::newRow("SQLite") << int(swtest::Source::SQLite);
    QTest::newRow("PostgreSQL") << int(swtest::Source::PostgreSQL);
    QTest::newRow("MariaDB") << int(swtest::Source::MariaDB);
}

void TestODBCServer::driverDefined()
{
    QFETCH(int, source);
    const auto s = swtest::Source(source);
    SWTEST_REQUIRE_SOURCE(s);
    SQLConnection project(new QTConnection, nullptr, "project");
    project.setDSN(swtest::dsn(s));
    project.setUID(swtest::user(s));
    project.setPWD(swtest::password(s));
    PMModel *m = swtest::newModel(QStringLiteral("ODBC"), &project);
    QVERIFY(m);
    m->setName(QStringLiteral("typed"));
    QStringList messages;
    connect(m, &PMModel::signalMessageReverse, [&messages](const QString &c, const QString &t) { messages << c + QLatin1Char(' ') + t; });
    // The connection is opened by the model's request.
    QVERIFY(!project.getConnection()->getIsConnected());
    m->setGrammar(PMModel::Grammar5);
    QVERIFY2(messages.filter(QStringLiteral("ERROR")).isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    QVERIFY(project.getConnection()->getIsConnected());
    QCOMPARE(m->getGrammar(), 5);
    QVERIFY(!m->getDataTypes().empty());
    QStringList types;
    for (const PMDataType *type : m->getDataTypes()) {
        types << type->syntax;
        QCOMPARE(type->description, QStringLiteral("<B>%1</B><P>Driver defined.</P>").arg(type->listTypes.value(0)));
    }
    std::fprintf(stderr, "%s: %d types: %s\n", swtest::sourceName(s), int(types.size()), qPrintable(types.join(QStringLiteral(", "))));
    std::fprintf(stderr, "%s: unmapped: %s\n", swtest::sourceName(s), qPrintable(messages.join(QStringLiteral("; "))));
    std::fprintf(stderr, "%s: capabilities: procedures %d, domains %d, views %d, references %d\n", swtest::sourceName(s),
          m->getSupportsProcedures(), m->getSupportsDomains(), m->getSupportsViews(), m->getSupportsReferences());
    // The driver's rows behind the warnings, by name.
    const QSqlDatabase used = project.getConnection()->getSqlDatabase(false, QString());
    for (const QStringList &row : sqlext::typeCatalogue(used.driver())) {
        const QString upper = row.value(5).toUpper();
        if (!upper.isEmpty() && !QStringList{"MAX. LENGTH", "MAXLENGTH", "LENGTH", "PRECISION,SCALE"}.contains(upper))
            std::fprintf(stderr, "%s: unmapped row %s [%s]\n", swtest::sourceName(s), qPrintable(row.value(0)),
                         qPrintable(row.value(5)));
    }
    for (const QString &line : messages)
        QVERIFY2(line.startsWith(QLatin1String("WARNING Unknown data-type param [")), qPrintable(line));

    // A table per distinct type, each with a column of that type and its
    // arguments filled in.
    QStringList seen;
    int n = 0;
    for (const PMDataType *type : m->getDataTypes()) {
        if (seen.contains(type->syntax, Qt::CaseInsensitive))
            continue;
        // MariaDB's ENUM and SET take a list of values, which no create
        // parameter announces.
        if (type->syntax == QLatin1String("ENUM") || type->syntax == QLatin1String("SET"))
            continue;
        seen << type->syntax;
        QString columnType = type->syntax;
        columnType.replace(QLatin1String("(n)"), QLatin1String("(10)")).replace(QLatin1String("(p,s)"), QLatin1String("(10,2)"));
        swtest::addTable(m, QStringLiteral("t%1").arg(++n), {QStringLiteral("c ") + columnType});
    }
    SWTEST_ROUND_TRIP(m, [&project] { return swtest::newModel(QStringLiteral("ODBC"), &project); });

    m->getCreateOption() |= PMModel::WholeScript;
    const QString create = m->getSQLCreate(false);
    const QString drop = m->getSQLDrop(false);
    m->getCreateOption() &= ~unsigned(PMModel::WholeScript);
    SWTEST_PRIVATE_DATABASE(db, s, QStringLiteral("odbctypes"));
    SWTEST_RUN_SCRIPT(db, create);
    SWTEST_RUN_SCRIPT(db, drop);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The dialect kit's suite, then the plug-in's own functions.
    const int suite = swtest::runDialectSuite(swtest::SuiteServers, argc, argv);
    TestODBCServer test;
    return suite | QTest::qExec(&test, argc, argv);
}

#include "tst_odbcserver.moc"
