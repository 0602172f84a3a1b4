// Reverse-engineers N tables (10 columns, a primary key and a foreign key
// to the table before each) from the PostgreSQL test data source into a
// fresh model, with the pacing pauses at zero, for each N given (1000 by
// default). Prints the listing of the names, the GUI thread's time per
// created table, the foreign keys, the whole run, the ratio of the last
// size to the first, and the time the default pauses would add.
// The schema is the bench's own and is dropped at the end.
// Usage: reverse_bench [N ...]   (SW_TEST_DSN_PG, SW_TEST_DB_USER, SW_TEST_DB_PASSWORD)
#include "DFPrompts.h"
#include "MVCContainer.h"
#include "PMNameSelect.h"
#include "PMReverseThreads.h"
#include "QTConnection.h"
#include "SQLConnection.h"
#include "TestGrammarModel.h"

#include <QtCore/QElapsedTimer>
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
        for (const QString &t : tables->getItems())
            if (model->getCatalogName(t).schema == schema)
                pick << t;
        tables->setSelected(pick);
        return QDialog::Accepted;
    }
};

// Times the GUI thread's handling of each event type.
class BenchModel : public TGModel
{
public:
    using TGModel::TGModel;
    qint64 createNs = 0;
    qint64 tablesEndNs = 0;
    int created = 0;

protected:
    void customEvent(QEvent *event) override
    {
        QElapsedTimer clock;
        clock.start();
        const int type = int(event->type());
        TGModel::customEvent(event);
        if (type == 1131) {
            createNs += clock.nsecsElapsed();
            ++created;
        } else if (type == 1124) {
            tablesEndNs += clock.nsecsElapsed();
        }
    }
};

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
    int references = 0;
};

bool benchRun(int n, BenchPrompts &prompts, BenchResult *out)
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
    // In parts of 500 tables: one statement's locks stay within the server's.
    bool ok = true;
    for (int from = 0; ok && from < n; from += 500) {
        const QString make =
            QStringLiteral("DO $$ BEGIN FOR i IN %2..%3 LOOP EXECUTE format('CREATE TABLE %1.t%s (id integer PRIMARY KEY, "
                           "c1 integer, c2 varchar(20), c3 numeric(10,2), c4 date, c5 text, c6 integer, c7 integer, "
                           "c8 varchar(40), up integer %s)', i, CASE WHEN i = 0 THEN '' ELSE format("
                           "', CONSTRAINT t%s_up FOREIGN KEY (up) REFERENCES %1.t%s (id)', i, i - 1) END); END LOOP; END $$")
                .arg(schema)
                .arg(from)
                .arg(std::min(n, from + 500) - 1);
        ok = benchExec(db, make);
    }
    if (ok) {
        auto *model = new BenchModel(project.get());
        prompts.schema = schema;
        prompts.model = model;
        QElapsedTimer clock;
        clock.start();
        ok = model->slotReverseEngineer();
        out->listMs = double(clock.nsecsElapsed()) / 1e6;
        while (ok && model->getReverseRunning())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        out->totalMs = double(clock.nsecsElapsed()) / 1e6;
        out->tables = model->created;
        out->createMs = double(model->createNs) / 1e6;
        out->perObjectUs = model->created ? double(model->createNs) / 1e3 / model->created : 0;
        out->foreignMs = double(model->tablesEndNs) / 1e6;
        out->references = int(model->getModels(QString(), QString(), QStringLiteral("PMReference"), -1).size());
        delete model;
    }
    // Dropped in parts too, then the schema.
    for (int from = 0; from < n; from += 250) {
        QStringList tables;
        for (int i = from; i < std::min(n, from + 250); ++i)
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
    QApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLocal8Bit(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes << 1000;
    BenchPrompts prompts;
    docframe::Prompts::setPrompts(&prompts);
    PMReversePacing::setCurrent(PMReversePacing::none());
    std::printf("%8s %10s %12s %12s %12s %12s %6s\n", "tables", "list ms", "create ms", "us/table", "fkeys ms",
                "total ms", "refs");
    QList<BenchResult> results;
    for (int n : sizes) {
        BenchResult r;
        if (!benchRun(n, prompts, &r))
            return 1;
        results << r;
        std::printf("%8d %10.0f %12.0f %12.0f %12.0f %12.0f %6d\n", r.tables, r.listMs, r.createMs, r.perObjectUs,
                    r.foreignMs, r.totalMs, r.references);
        std::fflush(stdout);
    }
    if (results.size() > 1)
        std::printf("ratio of total %d/%d tables: %.2f (tables %.1f times as many)\n", sizes.last(), sizes.first(),
                    results.last().totalMs / results.first().totalMs, double(sizes.last()) / sizes.first());
    const PMReversePacing standard = PMReversePacing::standard();
    for (int n : sizes)
        std::printf("default pauses would add about %.1f s for %d tables\n",
                    (double(n) * standard.objectPauseMs + 7.0 * (standard.kindPauseMs + standard.pollMs)) / 1000.0, n);
    docframe::Prompts::reset();
    return 0;
}
