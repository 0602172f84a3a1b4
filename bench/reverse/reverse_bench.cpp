// Reverse-engineers N tables (10 columns, a primary key and a foreign key
// to the table before each) from the PostgreSQL test data source into a
// fresh model, one object a turn of the event loop, for each N given (1000 by
// default). Prints the listing of the names, the GUI thread's time per
// created table (with the shares of the column, index and primary-key
// loaders for the bench's own model), the foreign keys, the whole run, the
// ratio of the last size to the first. --paced runs with the program's
// pacing (objects made for 16 ms a turn of the event loop) instead;
// --window runs with the model's diagram window open (as the program does;
// offscreen, painted all the same).
// The schema is the bench's own and is dropped at the end. --firebird reads
// the same tables from a new database of the Firebird test server through
// the native connection into a Firebird model instead (SW_FB_PORT,
// SW_FB_USER, SW_FB_PASSWORD, SW_FB_DIR); the database stays in SW_FB_DIR.
// Usage: reverse_bench [--model FACTORY] [--paced] [--window] [--firebird] [N ...]
//   FACTORY: a model plug-in's factory name (e.g. ODBC, SQL92), by default
//   the test grammar's model, whose tables also time their loaders.
//   (SW_TEST_DSN_PG, SW_TEST_DB_USER, SW_TEST_DB_PASSWORD)
#include "DFPrompts.h"
#include "MVCContainer.h"
#include "MVCEditor.h"
#include "PMModelFactory.h"
#include "PMNameSelect.h"
#include "PMPluginFrame.h"
#include "PMReverseThreads.h"
#include "QTConnection.h"
#include "SQLConnection.h"
#include "TestGrammarModel.h"
#include "vexa.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Answers the selection dialog with the bench's tables.
class BenchPrompts : public docframe::Prompts
{
public:
    QString schema;
    PMModel *model = nullptr;
    bool firebird = false;
    int messageBox(QWidget *, const QString &, const QString &, const QString &) override { return 0; }
    QMessageBox::StandardButton question(QWidget *, const QString &, const QString &, QMessageBox::StandardButtons,
                                         QMessageBox::StandardButton) override
    {
        return QMessageBox::Cancel;
    }
    int choice(QWidget *, const QString &, const QString &, const QStringList &) override { return -1; }
    QString fileName(QWidget *, FileMode, const QString &, const QString &, const QString &, QString *) override
    {
        return {};
    }
    QStringList fileNames(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString text(QWidget *, const QString &, const QString &, const QString &, bool *ok) override
    {
        *ok = false;
        return {};
    }
    int dialog(QDialog *dialog) override
    {
        auto *tables = dialog->findChild<PMNameSelect *>(QStringLiteral("Tables"));
        if (!tables)
            return QDialog::Rejected;
        QStringList pick;
        for (const QString &t : tables->getItems()) {
            const PMCatalogName name = model->getCatalogName(t);
            // Firebird: the owner's tables that are no system tables.
            if (firebird ? !name.name.startsWith(QLatin1String("RDB$")) && !name.name.contains(QLatin1Char('$'))
                         : name.schema == schema)
                pick << t;
        }
        tables->setSelected(pick);
        return QDialog::Accepted;
    }
};

// The time of each catalogue loader of a table, summed over the run.
struct BenchLoaderTimes {
    qint64 columnsNs = 0, indexesNs = 0, keysNs = 0;
};

class BenchTable : public TGTable
{
public:
    BenchTable(const QPoint &at, PMModel *model, BenchLoaderTimes *times) : TGTable(at, model), times(times) {}

protected:
    bool doLoadColumns(QTConnection *c, const QString &catalog, const QString &schema, const QString &table) override
    {
        QElapsedTimer clock;
        clock.start();
        const bool ok = TGTable::doLoadColumns(c, catalog, schema, table);
        times->columnsNs += clock.nsecsElapsed();
        return ok;
    }
    bool doLoadIndexs(QTConnection *c, const QString &catalog, const QString &schema, const QString &table) override
    {
        QElapsedTimer clock;
        clock.start();
        const bool ok = TGTable::doLoadIndexs(c, catalog, schema, table);
        times->indexesNs += clock.nsecsElapsed();
        return ok;
    }
    bool doLoadPrimaryKeys(QTConnection *c, const QString &catalog, const QString &schema,
                           const QString &table) override
    {
        QElapsedTimer clock;
        clock.start();
        const bool ok = TGTable::doLoadPrimaryKeys(c, catalog, schema, table);
        times->keysNs += clock.nsecsElapsed();
        return ok;
    }

private:
    BenchLoaderTimes *times;
};

// The bench's own model when no factory is named: the test grammar's,
// with its tables timing their loaders.
class BenchModel : public TGModel
{
public:
    using TGModel::TGModel;
    BenchLoaderTimes loaders;

    PMTableNormal *getNewTable(const QPoint &at) override
    {
        auto *table = new BenchTable(at, this, &loaders);
        doAddNewShape(table, getFolderTables());
        return table;
    }
};

// Times the GUI thread's handling of the run's events for the watched model
// (any model class, so a plug-in's model is timed the same way).
class BenchApplication : public QApplication
{
public:
    using QApplication::QApplication;
    QObject *watched = nullptr;
    qint64 createNs = 0;
    qint64 tablesEndNs = 0;
    int created = 0;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!watched || receiver != watched)
            return QApplication::notify(receiver, event);
        const int type = int(event->type());
        QElapsedTimer clock;
        clock.start();
        const bool done = QApplication::notify(receiver, event);
        if (type == pmreverse::CreateObjectType) {
            createNs += clock.nsecsElapsed();
            ++created;
        } else if (type == pmreverse::FinishedKindBase + ObjectTable) {
            tablesEndNs += clock.nsecsElapsed();
        }
        return done;
    }
};

// The model factory of that name among the program's model plug-ins.
PMModelFactory *benchFactory(const QString &name)
{
    auto *trader = dynamic_cast<vexa::ComponentTrader *>(vexa::ComponentTrader::traderRef().instance());
    if (!trader)
        return nullptr;
    auto *locator =
        dynamic_cast<vexa::LibraryLocator *>(trader->findServiceRef(vexa::ComponentTrader::LocatorPath).instance());
    if (!locator)
        return nullptr;
    for (const char *prefix : pmplugin::loadOrder)
        locator->loadComponentLibrary(prefix, pmplugin::pluginFolder, vexa::LibraryLocator::Register);
    const QList<vexa::ComponentRef> refs = trader->findServiceRefs("/Database/Plugin/");
    QStringList known;
    for (int i = 0; i < refs.size() && !refs.at(i).isEmpty(); ++i) {
        auto *factory = dynamic_cast<PMModelFactory *>(refs.at(i).instance());
        if (!factory)
            continue;
        if (factory->factoryName() == name && factory->factoryFP())
            return factory;
        known << factory->factoryName();
    }
    std::fprintf(stderr, "no model factory %s (known: %s)\n", qPrintable(name), qPrintable(known.join(", ")));
    return nullptr;
}

bool benchExec(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    std::fprintf(stderr, "failed: %s\n%s\n", qPrintable(q.lastError().text()), qPrintable(sql.left(200)));
    return false;
}

struct BenchResult {
    int tables = 0;
    double listMs = 0, createMs = 0, perObjectUs = 0, foreignMs = 0, totalMs = 0;
    // The loaders' shares of createMs (the bench's own model only, else -1).
    double columnsMs = -1, indexesMs = -1, keysMs = -1;
    int references = 0;
};

bool benchWindow = false;

// The Firebird run: n tables in a new database, each committed before the
// next refers to it.
bool benchFirebird(int n, BenchApplication &app, PMModelFactory *factory, BenchPrompts &prompts, BenchResult *out)
{
    QTNativeSource source;
    source.host = QStringLiteral("127.0.0.1");
    source.port = qEnvironmentVariableIntValue("SW_FB_PORT");
    source.database = QStringLiteral("%1/rbench-%2-%3.fdb")
                          .arg(qEnvironmentVariable("SW_FB_DIR"))
                          .arg(QCoreApplication::applicationPid())
                          .arg(n);
    {
        // Qt's driver opens databases only: the server makes one through
        // the console client (the password through its environment).
        QProcess isql;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ISC_USER"), qEnvironmentVariable("SW_FB_USER"));
        env.insert(QStringLiteral("ISC_PASSWORD"), qEnvironmentVariable("SW_FB_PASSWORD"));
        isql.setProcessEnvironment(env);
        isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q")});
        isql.write(QStringLiteral("CREATE DATABASE '%1' DEFAULT CHARACTER SET UTF8;\n").arg(source.name()).toUtf8());
        isql.closeWriteChannel();
        if (!isql.waitForFinished(60000) || isql.exitCode() != 0) {
            std::fprintf(stderr, "cannot make %s: %s\n", qPrintable(source.name()), isql.readAll().constData());
            return false;
        }
    }
    auto project = std::make_unique<SQLConnection>(new QTConnection, nullptr, "bench");
    project->setNativeSource(source);
    project->setUID(qEnvironmentVariable("SW_FB_USER"));
    project->setPWD(qEnvironmentVariable("SW_FB_PASSWORD"));
    project->slotConnect(nullptr);
    QTConnection *connection = project->getConnection();
    if (!connection->getIsConnected()) {
        std::fprintf(stderr, "cannot connect to %s: %s\n", qPrintable(source.name()),
                     qPrintable(connection->lastError.text()));
        return false;
    }
    const QSqlDatabase db = connection->getSqlDatabase(true, QString());
    for (int i = 0; i < n; ++i) {
        QSqlDatabase writable = db;
        writable.transaction();
        const QString up = i == 0 ? QString()
                                  : QStringLiteral(", CONSTRAINT T%1_UP FOREIGN KEY (UP) REFERENCES T%2 (ID)").arg(i).arg(i - 1);
        if (!benchExec(db, QStringLiteral("CREATE TABLE T%1 (ID INTEGER NOT NULL PRIMARY KEY, C1 INTEGER, C2 VARCHAR(20), "
                                          "C3 NUMERIC(10,2), C4 DATE, C5 BLOB SUB_TYPE TEXT, C6 INTEGER, C7 INTEGER, "
                                          "C8 VARCHAR(40), UP INTEGER%2)")
                               .arg(i)
                               .arg(up))
            || !writable.commit())
            return false;
    }
    PMModel *model = factory->createModel(project.get());
    if (!model)
        return false;
    app.watched = model;
    app.createNs = app.tablesEndNs = 0;
    app.created = 0;
    prompts.firebird = true;
    prompts.model = model;
    QElapsedTimer clock;
    clock.start();
    bool ok = model->slotReverseEngineer();
    out->listMs = double(clock.nsecsElapsed()) / 1e6;
    while (ok && model->getReverseRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    out->totalMs = double(clock.nsecsElapsed()) / 1e6;
    out->tables = app.created;
    out->createMs = double(app.createNs) / 1e6;
    out->perObjectUs = app.created ? double(app.createNs) / 1e3 / app.created : 0;
    out->foreignMs = double(app.tablesEndNs) / 1e6;
    out->references = int(model->getModels(QString(), QString(), QStringLiteral("PMReference"), -1).size());
    app.watched = nullptr;
    delete model;
    return ok;
}

bool benchRun(int n, BenchApplication &app, PMModelFactory *factory, BenchPrompts &prompts, BenchResult *out)
{
    const QString dsn = QString::fromLocal8Bit(qgetenv("SW_TEST_DSN_PG"));
    auto project = std::make_unique<SQLConnection>(new QTConnection, nullptr, "bench");
    project->setDSN(dsn);
    project->setUID(QString::fromLocal8Bit(qgetenv("SW_TEST_DB_USER")));
    project->setPWD(QString::fromLocal8Bit(qgetenv("SW_TEST_DB_PASSWORD")));
    project->slotConnect(nullptr);
    if (!project->getConnection()->getIsConnected()) {
        std::fprintf(stderr, "cannot connect to %s\n", qPrintable(dsn));
        return false;
    }
    const QSqlDatabase db = project->getConnection()->getSqlDatabase(true, QString());
    const QString schema = QStringLiteral("rbench_%1_%2").arg(QCoreApplication::applicationPid()).arg(n);
    if (!benchExec(db, QStringLiteral("CREATE SCHEMA %1").arg(schema)))
        return false;
    // In parts of 100 tables: one statement's locks stay well within the
    // server's lock table, which other sessions share.
    bool ok = true;
    for (int from = 0; ok && from < n; from += 100) {
        const QString make =
            QStringLiteral("DO $$ BEGIN FOR i IN %2..%3 LOOP EXECUTE format('CREATE TABLE %1.t%s (id integer PRIMARY KEY, "
                           "c1 integer, c2 varchar(20), c3 numeric(10,2), c4 date, c5 text, c6 integer, c7 integer, "
                           "c8 varchar(40), up integer %s)', i, CASE WHEN i = 0 THEN '' ELSE format("
                           "', CONSTRAINT t%s_up FOREIGN KEY (up) REFERENCES %1.t%s (id)', i, i - 1) END); END LOOP; END $$")
                .arg(schema)
                .arg(from)
                .arg(std::min(n, from + 100) - 1);
        ok = benchExec(db, make);
    }
    if (ok) {
        BenchModel *own = factory ? nullptr : new BenchModel(project.get());
        PMModel *model = own ? own : factory->createModel(project.get());
        if (!model) {
            std::fprintf(stderr, "the factory made no model\n");
            return false;
        }
        if (benchWindow) {
            model->slotOpenEditor();
            if (MVCEditor *editor = model->getEditor()) {
                editor->resize(1600, 1000);
                editor->show();
            }
        }
        app.watched = model;
        app.createNs = app.tablesEndNs = 0;
        app.created = 0;
        prompts.schema = schema;
        prompts.model = model;
        QElapsedTimer clock;
        clock.start();
        ok = model->slotReverseEngineer();
        out->listMs = double(clock.nsecsElapsed()) / 1e6;
        while (ok && model->getReverseRunning())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        out->totalMs = double(clock.nsecsElapsed()) / 1e6;
        out->tables = app.created;
        out->createMs = double(app.createNs) / 1e6;
        out->perObjectUs = app.created ? double(app.createNs) / 1e3 / app.created : 0;
        out->foreignMs = double(app.tablesEndNs) / 1e6;
        if (own) {
            out->columnsMs = double(own->loaders.columnsNs) / 1e6;
            out->indexesMs = double(own->loaders.indexesNs) / 1e6;
            out->keysMs = double(own->loaders.keysNs) / 1e6;
        }
        out->references = int(model->getModels(QString(), QString(), QStringLiteral("PMReference"), -1).size());
        app.watched = nullptr;
        delete model;
    }
    // Dropped in parts too, then the schema.
    for (int from = 0; from < n; from += 100) {
        QStringList tables;
        for (int i = from; i < std::min(n, from + 100); ++i)
            tables << QStringLiteral("%1.t%2").arg(schema).arg(i);
        benchExec(db, QStringLiteral("DROP TABLE IF EXISTS %1 CASCADE").arg(tables.join(QLatin1Char(','))));
    }
    benchExec(db, QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchApplication app(argc, argv);
    QList<int> sizes;
    QString modelName;
    bool paced = false;
    bool firebird = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--model") && i + 1 < args.size()) {
            modelName = args.at(++i);
            continue;
        }
        if (args.at(i) == QLatin1String("--window")) {
            benchWindow = true;
            continue;
        }
        if (args.at(i) == QLatin1String("--paced")) {
            paced = true;
            continue;
        }
        if (args.at(i) == QLatin1String("--firebird")) {
            firebird = true;
            modelName = QStringLiteral("Firebird");
            continue;
        }
        bool ok = false;
        const int n = args.at(i).toInt(&ok);
        if (!ok || n <= 0) {
            std::fprintf(stderr, "usage: reverse_bench [--model FACTORY] [--paced] [--window] [--firebird] [N ...]\n");
            return 2;
        }
        sizes << n;
    }
    if (sizes.isEmpty())
        sizes << 1000;
    PMModelFactory *factory = nullptr;
    if (!modelName.isEmpty() && !(factory = benchFactory(modelName)))
        return 2;
    std::printf("model: %s\n", factory ? qPrintable(modelName) : "the test grammar's (default)");
    BenchPrompts prompts;
    docframe::Prompts::setPrompts(&prompts);
    PMReversePacing::setCurrent(paced ? PMReversePacing::standard() : PMReversePacing::none());
    std::printf("pacing: %s\n", paced ? "the program's (objects for 16 ms a turn of the event loop)" : "none (one object a turn)");
    std::printf("%8s %8s %10s %9s %10s %10s %10s %10s %10s %6s\n", "tables", "list ms", "create ms", "us/table",
                "columns ms", "indexes ms", "pkeys ms", "fkeys ms", "total ms", "refs");
    QList<BenchResult> results;
    for (int n : sizes) {
        BenchResult r;
        if (!(firebird ? benchFirebird(n, app, factory, prompts, &r) : benchRun(n, app, factory, prompts, &r)))
            return 1;
        results << r;
        std::printf("%8d %8.0f %10.0f %9.0f %10.0f %10.0f %10.0f %10.0f %10.0f %6d\n", r.tables, r.listMs, r.createMs,
                    r.perObjectUs, r.columnsMs, r.indexesMs, r.keysMs, r.foreignMs, r.totalMs, r.references);
        std::fflush(stdout);
    }
    if (results.size() > 1)
        std::printf("ratio of total %d/%d tables: %.2f (tables %.1f times as many)\n", sizes.last(), sizes.first(),
                    results.last().totalMs / results.first().totalMs, double(sizes.last()) / sizes.first());
    docframe::Prompts::reset();
    return 0;
}
