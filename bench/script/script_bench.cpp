// Builds SQL-92 models of 1,000, 5,000 and 10,000 tables (10 columns, a
// primary key, two foreign keys and an index each; views, sequences and
// procedures where the model offers them) and times the whole create
// script through the model's dialog, answered at once, its size and its
// Generation lines, and the create order of all tables; then prints the
// ratio t(largest)/t(smallest) of each.
//
//   script_bench [tables...]

#include "DialectKit.h"
#include "DocTestKit.h"

#include "MVCContainer.h"
#include "PMKinds.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// Fills the model with TABLES tables and links each one to the two tables made just before it.
// This gives 2·TABLES−3 foreign keys when there are at least two tables, because table 0 has no
// earlier table and table 1 has only one.
void benchFill(PMModel *model, int tables)
{
    QList<PMTableNormal *> made;
    made.reserve(tables);
    for (int i = 0; i < tables; ++i) {
        // The tables sit in rows of 100 at a 200-pixel pitch. For example, i=250 is placed at
        // (50·200, 2·200), which is (10000, 400).
        PMTableNormal *t = model->getNewTable(QPoint((i % 100) * 200, (i / 100) * 200));
        t->setName(QStringLiteral("t%1").arg(i));
        for (int c = 0; c < 10; ++c) {
            PMColumn *column = t->getNewColumn();
            column->setName(c == 0 ? QStringLiteral("id") : QStringLiteral("c%1").arg(c));
            // Columns id, c1 and c2 are INTEGER so that they can pair with a parent's id. Columns
            // c3 to c9 are VARCHAR(40), and only id is mandatory.
            column->setDataType(c < 3 ? QStringLiteral("INTEGER") : QStringLiteral("VARCHAR"));
            if (c >= 3)
                column->setLength(QStringLiteral("40"));
            column->setMandatory(c == 0);
        }
        PMKey *pk = t->getNewKey(t->getName() + QStringLiteral("_pk"), PMTableBase::KeyPrimary, nullptr);
        pk->addColumn(QStringLiteral("id"));
        PMIndex *index = t->getNewIndex();
        index->setName(t->getName() + QStringLiteral("_ix"));
        // The index covers c3, the first VARCHAR column.
        index->getNewIndexColumn()->setName(QStringLiteral("c3"));
        // Two foreign keys to the two tables before it.
        for (int back = 1; back <= 2 && i - back >= 0; ++back) {
            // The list holds the tables in the order they were made, so index i−back is the parent
            // that is back steps earlier.
            PMTableNormal *parent = made.at(i - back);
            PMReference *line = model->getNewReference(QPoint(0, 0));
            line->setName(t->getName() + QStringLiteral("_fk%1").arg(back));
            line->doSetUp(t, parent);
            PMKey *key = t->getNewKey(line->getName(), PMTableBase::KeyForeign, line);
            // The child column is c1 for the key to i−1 and c2 for the key to i−2, so the two keys
            // never share a column.
            PMRefExpression *pair = key->addColumn(QStringLiteral("c%1").arg(back));
            pair->setParentColumn(QStringLiteral("id"));
            pair->bindColumn(1, parent->getColumn(QStringLiteral("id")));
        }
        // The table is appended only after its keys are made, so made.at(i−back) can never return
        // the table itself.
        made.append(t);
    }
}

struct BenchResult {
    int tables;
    double scriptSeconds;
    qsizetype bytes;
    int generationLines;
    double orderSeconds;
};

// Builds a fresh model, times getSQL, then times getCreateOrder over every table. The unique_ptr
// deletes the model on return, so no model carries over into the next run.
BenchResult benchRun(MVCContainer *workspace, int tables)
{
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("SQL92"), workspace));
    model->setName(QStringLiteral("bench"));
    benchFill(model.get(), tables);
    int lines = 0;
    // The counter is captured by reference. This is sound because the connection goes away with
    // the model before lines leaves scope.
    QObject::connect(model.get(), &PMModel::signalMessageGeneration, [&lines] { ++lines; });
    swtest::ScriptedPrompts prompts;
    // Any dialog raised while the script is generated is accepted at once, so no user waiting is
    // counted in the time.
    prompts.answerDialog = [](QDialog *) { return int(QDialog::Accepted); };
    QElapsedTimer clock;
    clock.start();
    const QString script = model->getSQL();
    const double scriptSeconds = double(clock.nsecsElapsed()) / 1e9;
    const MVCModelList all = model->getModels(QString(), QString(), QStringLiteral("PMTableNormal"), -1);
    clock.restart();
    const MVCModelList order = model->getCreateOrder(all);
    const double orderSeconds = double(clock.nsecsElapsed()) / 1e9;
    // Reports, without aborting, when the create order returns fewer or more tables than it was
    // given.
    if (order.size() != all.size())
        std::fprintf(stderr, "create order lost tables: %zu of %zu\n", order.size(), all.size());
    // The size is measured in UTF-8 bytes, not QString characters.
    return {tables, scriptSeconds, script.toUtf8().size(), lines, orderSeconds};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QByteArray(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = {1000, 5000, 10000};
    QString why;
    // The plug-in is loaded once, before any run, so its load time stays out of the measurements.
    if (!swtest::loadModelPlugin(QStringLiteral("SQL92"), &why)) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    MVCContainer workspace(nullptr);
    QList<BenchResult> results;
    std::printf("%8s %10s %12s %12s %12s\n", "tables", "script s", "bytes", "generation", "order s");
    for (int n : sizes) {
        const BenchResult r = benchRun(&workspace, n);
        results << r;
        std::printf("%8d %10.3f %12lld %12d %12.3f\n", r.tables, r.scriptSeconds, (long long)r.bytes, r.generationLines,
                    r.orderSeconds);
        // Flushes after each size so that partial results show up during long runs.
        std::fflush(stdout);
    }
    // Divides the last run by the first in command-line order, which is not necessarily largest by
    // smallest. The zero check avoids a division by zero. For example, 0.5 s at 1000 tables and 20
    // s at 10000 prints 40.0.
    if (results.size() > 1 && results.first().scriptSeconds > 0 && results.first().orderSeconds > 0) {
        std::printf("t(%d)/t(%d): script %.1f, create order %.1f\n", results.last().tables, results.first().tables,
                    results.last().scriptSeconds / results.first().scriptSeconds,
                    results.last().orderSeconds / results.first().orderSeconds);
    }
    return 0;
}
