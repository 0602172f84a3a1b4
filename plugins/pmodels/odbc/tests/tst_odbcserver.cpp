// The ODBC model on the test servers: the dialect kit's suite (create,
// drop, create again on PostgreSQL and, where it can take them, SQLite);
// and "Driver Defined" read from the three real drivers (SQLite,
// PostgreSQL, MariaDB) through a project's connection: the types round-trip
// byte for byte, and a create script of a table per type runs on the
// server the types were read from. What a driver answers that the mapping
// leaves unmapped is printed. An SQLite schema reverse-engineered, written
// as a script and run on an empty file comes back the same.
#include "DialectSuite.h"
#include "DocTestKit.h"
#include "ServerScript.h"

#include "MVCContainer.h"
#include "PMColumn.h"
#include "PMNameSelect.h"
#include "PMReverseThreads.h"
#include "QTConnection.h"
#include "SQLConnection.h"
#include "SqlExt.h"

#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QSignalSpy>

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
    void sqliteRoundTrip();

private:
    MVCContainer workspace{nullptr};
    swtest::ScriptedPrompts prompts;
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

namespace {

// An SQLite schema as its catalogue describes it: tables with their columns
// (type, NOT NULL, default, place in the primary key), indexes with their
// columns and where they come from, foreign keys, views by name.
QStringList sqliteFacts(const QSqlDatabase &db)
{
    QStringList facts;
    auto rows = [&db](const QString &sql) {
        QList<QStringList> out;
        QSqlQuery q(db);
        if (!q.exec(sql))
            return out;
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
            out << row;
        }
        return out;
    };
    for (const QStringList &t : rows(QStringLiteral(
             "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' AND type IN ('table','view')"))) {
        const QString name = t.at(1);
        if (t.at(0) == QLatin1String("view")) {
            facts << QStringLiteral("view ") + name;
            continue;
        }
        for (const QStringList &c : rows(QStringLiteral("PRAGMA table_info(\"%1\")").arg(name)))
            facts << QStringLiteral("column %1.%2 %3 notnull=%4 default=%5 pk=%6").arg(name, c.at(1), c.at(2), c.at(3), c.at(4), c.at(5));
        for (const QStringList &i : rows(QStringLiteral("PRAGMA index_list(\"%1\")").arg(name))) {
            QStringList columns;
            for (const QStringList &ic : rows(QStringLiteral("PRAGMA index_info(\"%1\")").arg(i.at(1))))
                columns << ic.at(2);
            // The names SQLite makes for a key's own index are its own.
            const QString index = i.at(3) == QLatin1String("c") ? i.at(1) : QStringLiteral("(") + i.at(3) + QLatin1Char(')');
            facts << QStringLiteral("index %1 %2 unique=%3 (%4)").arg(name, index, i.at(2), columns.join(QLatin1Char(',')));
        }
        for (const QStringList &f : rows(QStringLiteral("PRAGMA foreign_key_list(\"%1\")").arg(name)))
            facts << QStringLiteral("foreign %1.%2 -> %3.%4").arg(name, f.at(3), f.at(2), f.at(4));
    }
    facts.sort();
    return facts;
}

} // namespace

// Reverse engineering of an SQLite file through the ODBC model, its create
// script run on an empty file: defaults, types with their arguments, keys
// with SQLite's own indexes, unique constraints, indexes and foreign keys
// come back as they were; the view, whose definition the ODBC catalogue
// does not give, is reported and left out of the script as a "-- " line.
void TestODBCServer::sqliteRoundTrip()
{
    SWTEST_REQUIRE_SOURCE(swtest::Source::SQLite);
    // The data source's own file (every test process has one) holds the
    // schema; the script runs in a file of its own.
    QSqlDatabase source = swtest::open(swtest::Source::SQLite, QStringLiteral("odbcrt"));
    QVERIFY2(source.isOpen(), qPrintable(source.lastError().text()));
    const QString schema = QStringLiteral(
        "DROP VIEW IF EXISTS big;\nDROP TABLE IF EXISTS shop;\nDROP TABLE IF EXISTS city;\n"
        "CREATE TABLE city (id INTEGER NOT NULL PRIMARY KEY, name NVARCHAR(120) NOT NULL DEFAULT 'none',"
        " code VARCHAR(3) UNIQUE, pop INTEGER DEFAULT 0, note TEXT DEFAULT 'it''s');\n"
        "CREATE TABLE shop (id INTEGER NOT NULL, city_id INTEGER REFERENCES city (id), label VARCHAR(40),"
        " opened DATE DEFAULT CURRENT_DATE, PRIMARY KEY (id));\n"
        "CREATE INDEX shop_label ON shop (label);\n"
        "CREATE VIEW big AS SELECT id, name FROM city WHERE pop > 10;\n");
    for (const QString &statement : swtest::splitStatements(schema, swtest::Source::SQLite)) {
        QSqlQuery q(source);
        QVERIFY2(q.exec(statement), qPrintable(q.lastError().text() + QStringLiteral(": ") + statement));
    }
    const QStringList before = sqliteFacts(source);
    QVERIFY(before.size() > 10);

    SQLConnection project(new QTConnection, nullptr, "project");
    project.setDSN(swtest::dsn(swtest::Source::SQLite));
    project.slotConnect(nullptr);
    QVERIFY(project.getConnection()->getIsConnected());
    std::unique_ptr<PMModel> m(swtest::newModel(QStringLiteral("ODBC"), &project));
    QVERIFY(m);
    m->setName(QStringLiteral("rt"));
    QSignalSpy reverse(m.get(), &PMModel::signalMessageReverse);
    PMReversePacing::setCurrent(PMReversePacing::none());
    docframe::Prompts::setPrompts(&prompts);
    prompts.answerDialog = [](QDialog *dialog) {
        for (PMNameSelect *page : dialog->findChildren<PMNameSelect *>())
            page->slotSelectAll();
        return int(QDialog::Accepted);
    };
    QVERIFY(m->slotReverseEngineer());
    QVERIFY(QTest::qWaitFor([&] { return !m->getReverseRunning(); }, 60000));
    docframe::Prompts::reset();
    QStringList lines;
    for (const QList<QVariant> &r : reverse)
        lines << r.at(0).toString() + QLatin1Char(' ') + r.at(1).toString();
    QVERIFY2(lines.contains(QStringLiteral("WARNING View big: the definition was not read from the catalogue; it lists the columns only.")),
             qPrintable(lines.join(QLatin1Char('\n'))));

    m->getCreateOption() |= PMModel::WholeScript;
    const QString create = m->getSQLHeader() + m->getSQLCreate(false);
    m->getCreateOption() &= ~unsigned(PMModel::WholeScript);
    QVERIFY2(create.contains(QLatin1String("\n-- View big is left out: its definition lists the columns only.\n")), qPrintable(create));
    SWTEST_PRIVATE_DATABASE(target, swtest::Source::SQLite, QStringLiteral("odbcrt2"));
    SWTEST_RUN_SCRIPT(target, create);
    QStringList expected = before;
    expected.removeAll(QStringLiteral("view big"));
    if (sqliteFacts(target.database()) != expected)
        qWarning("%s", qPrintable(create));
    QCOMPARE(sqliteFacts(target.database()), expected);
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
