// Names holding a point on the PostgreSQL test server: a table named
// "<sentinel schema>.keep_me" in a schema of its own is read as itself,
// and the model's scripts (also after the model is saved and reopened)
// write it from its parts: they make and drop it in its schema and leave
// the sentinel standing.
#include "DialectKit.h"
#include "DocTestKit.h"
#include "SentinelTable.h"
#include "ServerScript.h"

#include "MVCContainer.h"
#include "PMColumn.h"
#include "PMNameSelect.h"
#include "PMReverseThreads.h"
#include "PMTableBase.h"
#include "QTConnection.h"
#include "SQLConnection.h"

#include <QApplication>
#include <QEventLoop>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using swtest::Source;

// Checks one table whose name holds a point: how it is reverse-engineered from the server, saved,
// and written back into a second database.
class TestPGNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void nameHoldingAPoint();

private:
    // The scripted prompts answer the dialogs that reverse engineering opens; the test sets
    // answerDialog and cleanup clears it.
    swtest::ScriptedPrompts prompts;
};

void TestPGNames::initTestCase()
{
    swtest::isolateSettings();
    swtest::keepOdbcDriversLoaded();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("PG"));
    docframe::Prompts::setPrompts(&prompts);
    // Reverse engineering runs with pacing set to none here; main puts the standard pacing back
    // after the tests.
    PMReversePacing::setCurrent(PMReversePacing::none());
}

// Clearing the answer here keeps the lambda, which holds the test's model pointer and schema, from
// being called after that model is gone.
void TestPGNames::cleanup() { prompts.answerDialog = nullptr; }

void TestPGNames::nameHoldingAPoint()
{
    // The sentinel supplies the name that holds a point. The table is made in the source database,
    // and the scripts are run in the target database.
    SWTEST_SENTINEL(sentinel, Source::PostgreSQL, QStringLiteral("pgdot"));
    SWTEST_PRIVATE_DATABASE(source, Source::PostgreSQL, QStringLiteral("pgdot"));
    SWTEST_PRIVATE_DATABASE(target, Source::PostgreSQL, QStringLiteral("pgdot"));
    const QString hostile = sentinel.table();
    // The name is quoted so that the point stays part of one table name in the source schema.
    SWTEST_RUN_SCRIPT(source, QStringLiteral("CREATE TABLE %1.\"%2\" (hostile integer NOT NULL PRIMARY KEY)")
                                  .arg(source.name(), hostile));
    auto project = std::make_unique<SQLConnection>(new QTConnection, nullptr, "project");
    project->setDSN(swtest::dsn(Source::PostgreSQL));
    project->setUID(swtest::user(Source::PostgreSQL));
    project->setPWD(swtest::password(Source::PostgreSQL));
    project->slotConnect(nullptr);
    QVERIFY(project->getConnection()->getIsConnected());

    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("PG"), project.get()));
    QVERIFY(model);
    const QString schema = source.name();
    PMModel *reading = model.get();
    // On the "Tables" page only the items whose catalogue schema is the source schema are
    // selected; every other page is left with nothing selected. The dialog is then accepted.
    prompts.answerDialog = [=](QDialog *dialog) {
        for (PMNameSelect *page : dialog->findChildren<PMNameSelect *>()) {
            QStringList pick;
            if (page->objectName() == QLatin1String("Tables"))
                for (const QString &text : page->getItems())
                    if (reading->getCatalogName(text).schema == schema)
                        pick << text;
            page->slotSelectNone();
            page->setSelected(pick);
        }
        return int(QDialog::Accepted);
    };
    QEventLoop loop;
    // The loop ends when reverse engineering reports that it is no longer running.
    QObject::connect(model.get(), &PMModel::signalReverseRunning, &loop, [&](bool running) {
        if (!running)
            loop.quit();
    });
    // The 120000 ms (two-minute) timer ends the loop even if no stop is signalled; the check after
    // it then fails.
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    // The loop is only entered when reverse engineering started and is still running, so a run
    // that has already ended does not wait for the timer.
    if (model->slotReverseEngineer() && model->getReverseRunning())
        loop.exec();
    QVERIFY(!model->getReverseRunning());
    const MVCModelList tables = model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1);
    QCOMPARE(tables.size(), std::size_t(1));
    auto *table = static_cast<PMTableBase *>(tables.front());
    // The table's name is the schema, a point and the sentinel's name, so the point inside the
    // name is kept.
    QCOMPARE(table->getName(), schema + QLatin1Char('.') + hostile);
    QCOMPARE(table->getColumns().size(), qsizetype(1));
    QCOMPARE(table->getColumns().front()->getName(), QStringLiteral("hostile"));

    // Saved and reopened, the model writes the same.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("names") + model->getFileExtension());
    QVERIFY(model->doDataWrite(file));
    std::unique_ptr<PMModel> reopened(swtest::newModel(QStringLiteral("PG"), project.get()));
    QVERIFY(reopened && reopened->doDataRead(file));

    bool made = false;
    // The first pass only creates the table. The second pass, from the reopened file, drops it
    // before creating it again, because the first pass has already made it in the target.
    for (PMModel *written : {model.get(), reopened.get()}) {
        written->getCreateOption() |= PMModel::WholeScript;
        QString script = written->getSQLHeader() + (made ? written->getSQLDrop(false) : QString()) + written->getSQLCreate(false);
        // Every mention of the source schema is moved to the target database's name before the
        // script is run.
        script.replace(schema, target.name());
        if (made)
            QVERIFY2(script.contains(QStringLiteral("DROP TABLE %1.\"%2\";").arg(target.name(), hostile)), qPrintable(script));
        QVERIFY2(script.contains(QStringLiteral("CREATE TABLE %1.\"%2\"").arg(target.name(), hostile)), qPrintable(script));
        QString why;
        QVERIFY2(target.run(script, &why), qPrintable(why + QStringLiteral("\n") + script));
        // After each run the sentinel must still stand, so the script touched only the table it
        // names.
        QVERIFY2(sentinel.standing(), qPrintable(script));
        made = true;
    }
    QSqlQuery q(target.database());
    // Selecting from the table shows that it exists in the target after both passes.
    QVERIFY2(q.exec(QStringLiteral("SELECT hostile FROM %1.\"%2\"").arg(target.name(), hostile)), qPrintable(q.lastError().text()));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestPGNames test;
    const int result = QTest::qExec(&test, argc, argv);
    // The global prompts and the pacing are put back once all test functions have run.
    docframe::Prompts::reset();
    PMReversePacing::setCurrent(PMReversePacing::standard());
    return result;
}

#include "tst_pgsqlnames.moc"
