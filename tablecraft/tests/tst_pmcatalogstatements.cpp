// Every catalogue statement of every model plug-in of the build, as its
// model answers them: each prepares and executes on its dialect's test
// server, in a private schema or database with a table, a function and a
// procedure, and its column map names only known fields at columns the
// result has. A plug-in whose statements have no server to run on fails.
// Oracle's run on SQLite with an empty dictionary attached as "sys", DB2's
// on PostgreSQL in a database of their own with SYSCAT and SYSIBM, SQL
// Server's on PostgreSQL in a database of their own shaped like its
// catalogue.

#include "DB2CatalogMimic.h"
#include "DocTestKit.h"
#include "MSSCatalogMimic.h"
#include "MVCContainer.h"
#include "PMCatalogQuery.h"
#include "PMModel.h"
#include "PMModelFactory.h"
#include "PMPluginFrame.h"
#include "PMSqlNames.h"
#include "PMTestKit.h"
#include "SBCatalogMimic.h"
#include "ServerScript.h"

#include <QApplication>
#include <QTest>

#include <cctype>
#include <memory>
#include <optional>

using swtest::Source;

namespace {

PMModelFactory *catalogueFactory(const QString &prefix)
{
    using vexa::ComponentTrader;
    auto *locator = dynamic_cast<vexa::LibraryLocator *>(pmtest::trader()->findServiceRef(ComponentTrader::LocatorPath).instance());
    if (!locator || !locator->loadComponentLibrary(qPrintable(prefix), pmplugin::pluginFolder, vexa::LibraryLocator::Register))
        return nullptr;
    const QString path = QStringLiteral("/Database/Plugin/%1Factory").arg(prefix);
    return dynamic_cast<PMModelFactory *>(pmtest::trader()->findServiceRef(path).instance());
}

// The server of a dialect, or none.
std::optional<Source> catalogueServer(const QString &databaseType)
{
    if (databaseType == QLatin1String("PostgreSQL") || databaseType == QLatin1String("DB2")
        || databaseType == QLatin1String("MS SQL"))
        return Source::PostgreSQL;
    if (databaseType == QLatin1String("MySQL"))
        return Source::MariaDB;
    // Oracle and SQLBase: mimics of their catalogues.
    if (databaseType == QLatin1String("Oracle") || databaseType == QLatin1String("SB"))
        return Source::SQLite;
    return std::nullopt;
}

// A table t, a function f and (where the dialect has them) a procedure p
// and a view v.
QString catalogueFixture(Source source)
{
    if (source == Source::PostgreSQL)
        return QStringLiteral("CREATE TABLE t (id integer PRIMARY KEY);\n"
                              "CREATE FUNCTION f() RETURNS integer AS 'SELECT 1' LANGUAGE sql;\n");
    // The dictionary views' columns that the readers read.
    if (source == Source::SQLite)
        return QStringLiteral(
            "ATTACH DATABASE ':memory:' AS sys;\n"
            "CREATE TABLE sys.all_objects (owner TEXT, object_name TEXT, object_type TEXT);\n"
            "CREATE TABLE sys.all_source (owner TEXT, name TEXT, type TEXT, line INTEGER, text TEXT);\n"
            "CREATE TABLE sys.all_views (owner TEXT, view_name TEXT, text TEXT);\n"
            "CREATE TABLE sys.all_tab_comments (owner TEXT, table_name TEXT, table_type TEXT, comments TEXT);\n"
            "CREATE TABLE sys.all_col_comments (owner TEXT, table_name TEXT, column_name TEXT, comments TEXT);\n"
            "CREATE TABLE sys.all_constraints (owner TEXT, constraint_name TEXT, constraint_type TEXT, table_name TEXT,"
            " search_condition TEXT, r_owner TEXT, r_constraint_name TEXT, delete_rule TEXT, status TEXT,"
            " \"DEFERRABLE\" TEXT, \"DEFERRED\" TEXT);\n"
            "CREATE TABLE sys.all_cons_columns (owner TEXT, constraint_name TEXT, table_name TEXT, column_name TEXT,"
            " position INTEGER);\n"
            "CREATE TABLE sys.all_sequences (sequence_owner TEXT, sequence_name TEXT, min_value TEXT, max_value TEXT,"
            " increment_by TEXT, cycle_flag TEXT, order_flag TEXT, cache_size TEXT);\n"
            "CREATE TABLE sys.all_triggers (owner TEXT, trigger_name TEXT, description TEXT, trigger_body TEXT);\n");
    return QStringLiteral("CREATE TABLE t (id INT PRIMARY KEY);\n"
                          "CREATE VIEW v AS SELECT id FROM t;\n"
                          "CREATE FUNCTION f() RETURNS INT DETERMINISTIC RETURN 1;\n"
                          "CREATE PROCEDURE p() BEGIN END;\n");
}

// The "?" and ":name" placeholders outside quoted texts.
int cataloguePlaceholders(const char *text)
{
    int count = 0;
    bool quoted = false;
    for (const char *c = text; *c; ++c) {
        if (*c == '\'')
            quoted = !quoted;
        else if (!quoted && (*c == '?' || (*c == ':' && std::isalpha(static_cast<unsigned char>(c[1])))))
            ++count;
    }
    return count;
}

} // namespace

class TestPMCatalogStatements : public pmtest::ModelTest
{
    Q_OBJECT

private slots:
    void everyStatement_data();
    void everyStatement();
};

void TestPMCatalogStatements::everyStatement_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("row");
    int plugins = 0;
    for (const char *prefix : pmplugin::loadOrder) {
        PMModelFactory *factory = catalogueFactory(QLatin1String(prefix));
        if (!factory)
            continue;
        ++plugins;
        std::unique_ptr<PMModel> model(factory->createModel(&container));
        std::size_t count = 0;
        const PMCatalogStatement *rows = model ? model->getCatalogStatements(&count) : nullptr;
        for (std::size_t i = 0; i < count; ++i)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(prefix), QLatin1String(rows[i].key))))
                << QString::fromLatin1(prefix) << int(i);
    }
    QVERIFY2(plugins >= 4, "the build's plug-ins did not load");
}

void TestPMCatalogStatements::everyStatement()
{
    QFETCH(QString, prefix);
    QFETCH(int, row);
    PMModelFactory *factory = catalogueFactory(prefix);
    QVERIFY(factory);
    std::unique_ptr<PMModel> model(factory->createModel(&container));
    QVERIFY(model);
    std::size_t count = 0;
    const PMCatalogStatement *statement = model->getCatalogStatements(&count) + row;
    QVERIFY2(PMCatalogColumns::unknownWords(statement->columns).isEmpty(),
             qPrintable(PMCatalogColumns::unknownWords(statement->columns).join(QLatin1Char(' '))));
    const std::optional<Source> source = catalogueServer(model->getDatabaseType());
    if (!source)
        QFAIL(qPrintable(QStringLiteral("no server or mimic runs the statements of ") + model->getDatabaseType()));
    const bool mimic = model->getDatabaseType() == QLatin1String("SB");
    if (mimic && sbmimic::nativeOnly(statement->key))
        QSKIP("only SQLBase takes the statement (its plug-in's tests run it on the scripted driver)");
    const bool db2 = model->getDatabaseType() == QLatin1String("DB2");
    if (db2 && db2mimic::nativeOnly(statement->key))
        QSKIP("only DB2 takes the statement (its plug-in's tests run it on the scripted driver)");
    std::optional<db2mimic::Database> db2own;
    if (db2) {
        db2own.emplace(QStringLiteral("catst"));
        QVERIFY2(db2own->isOpen(), qPrintable(db2own->error()));
        QCOMPARE(db2own->run(db2mimic::catalogue()), QString());
    }
    const bool mss = model->getDatabaseType() == QLatin1String("MS SQL");
    if (mss && mssmimic::isNative(QString::fromUtf8(statement->text)))
        QSKIP("only SQL Server takes the EXEC of a system procedure (its plug-in's tests run it on the scripted driver)");
    std::optional<mssmimic::Database> mssown;
    if (mss) {
        mssown.emplace(QStringLiteral("catst"));
        QVERIFY2(mssown->isOpen(), qPrintable(mssown->error()));
    }
    SWTEST_PRIVATE_DATABASE(own, *source, QStringLiteral("catst"));
    QString why;
    QVERIFY2(own.run(mimic ? sbmimic::catalogue().join(QStringLiteral(";\n")) + QStringLiteral(";\n") : catalogueFixture(*source), &why),
             qPrintable(why));

    PMCatalogQuery q(db2 ? db2own->database() : mss ? mssown->database() : own.database());
    const QString text = QString::fromUtf8(statement->text);
    bool ran = false;
    if (text.contains(QLatin1String("%1"))) {
        // A name the dialect quotes: a LIKE pattern, a routine, the view or
        // the table.
        const PMSqlNames &names = model->getSqlNames();
        const auto object = [&](const char *name) {
            return names.delimited(own.name()) + QLatin1Char('.') + names.delimited(QLatin1String(name));
        };
        const QString piece = text.contains(QLatin1String("LIKE %1"))        ? names.literal(QStringLiteral("t"))
                              : text.contains(QLatin1String("FUNCTION %1"))  ? object("f")
                              : text.contains(QLatin1String("PROCEDURE %1")) ? object("p")
                              : text.contains(QLatin1String("VIEW %1"))      ? object("v")
                                                                             : object("t");
        ran = q.runQuoted(statement, {piece}, PMCatalogQuery::Prepared);
    } else {
        QVariantList values;
        for (int i = 0; i < cataloguePlaceholders(statement->text); ++i)
            values << QStringLiteral("0");
        ran = q.run(statement, values);
    }
    QVERIFY2(ran, qPrintable(q.message()));
    if (statement->columns)
        QVERIFY2(q.columnMap().last() < q.columnCount(),
                 qPrintable(QStringLiteral("the map names column %1 of %2").arg(q.columnMap().last()).arg(q.columnCount())));
    while (q.next()) {
    }
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The SQLite mimic's rows load and unload its driver between the servers'.
    swtest::keepOdbcDriversLoaded();
    TestPMCatalogStatements test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pmcatalogstatements.moc"
