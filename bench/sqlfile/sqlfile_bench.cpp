// Runs a SELECT of ROWS rows of five short columns in an SQL file editor, on
// PostgreSQL (generate_series) and SQLite (a recursive query), and reports
// the time until the first page is in the grid, the time for "Fetch all
// pages", the grid's own bytes per row, and the process's peak memory.
// The data sources come from the environment (SW_TEST_DSN_*, SW_TEST_DB_*),
// as ./test or scripts/testdb.sh prepares them. Run it offscreen:
//   QT_QPA_PLATFORM=offscreen sqlfile_bench [rows] [pg|sqlite]
#include "QTConnection.h"
#include "SQLConnection.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLResultModel.h"
#include "TextEditor.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <memory>

namespace {

// An unset variable yields an empty string, which makes run skip that database.
QString env(const char *name) { return QString::fromLocal8Bit(qgetenv(name)); }

// Resident and peak resident memory of the process, in KiB.
void memory(long *rss, long *peak)
{
    *rss = *peak = 0;
    // Works only where /proc exists. Otherwise both values stay 0, and the RSS and peak figures
    // print as 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // A line such as "VmRSS:   1234 kB" is cut after its 6-character tag, trimmed, and its
        // first token read, giving 1234.
        if (line.startsWith("VmRSS:"))
            *rss = line.mid(6).trimmed().split(' ').first().toLong();
        else if (line.startsWith("VmHWM:"))
            *peak = line.mid(6).trimmed().split(' ').first().toLong();
    }
}

// Polls done while pumping events for at most 5 ms per pass, so query results and signals get
// delivered. done is tested before the deadline, so a condition that becomes true at the last
// moment still counts as success.
bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void run(const char *label, const QString &dsn, const QString &user, const QString &password, const QString &sql,
         long rows)
{
    if (dsn.isEmpty()) {
        std::printf("%-10s skipped: no DSN in the environment\n", label);
        return;
    }
    SQLConnection project(new QTConnection, nullptr, "bench");
    project.setDSN(dsn);
    project.setUID(user);
    project.setPWD(password);
    project.slotConnect(nullptr);
    // A failed connect is found only through getIsConnected, since slotConnect returns nothing
    // here.
    if (!project.getConnection()->getIsConnected()) {
        std::printf("%-10s cannot connect to %s\n", label, qPrintable(dsn));
        return;
    }
    auto *file = static_cast<SQLFile *>(project.slotOpenSQLFile(QString()));
    file->slotOpenEditor();
    SQLFileEditor *editor = file->getSQLFileEditor();
    editor->resize(1000, 700);
    editor->getTextEditor()->setPlainText(sql);
    long rssBefore = 0, peakBefore = 0;
    // This is the baseline for the RSS growth per row, taken before any query runs.
    memory(&rssBefore, &peakBefore);

    bool finished = false;
    QString endMessage;
    // Keeps the end message, such as an error text, so it is printed after the figures.
    QObject::connect(editor, &SQLFileEditor::signalFinishedQuery, editor, [&](const QString &m, int) {
        finished = true;
        endMessage = m;
    });
    QElapsedTimer timer;
    timer.start();
    editor->slotExecute();
    // The first page counts as reached when rows appear, or when the query ends with none, as with
    // an error or an empty result. The wait is capped at 10 minutes.
    if (!waitUntil([&] { return editor->getResultModel()->rowCount() > 0 || finished; }, 600000)) {
        std::printf("%-10s no first page\n", label);
        return;
    }
    // One more event pass lets the grid paint the page before the time is read.
    QCoreApplication::processEvents(); // the page painted
    const double firstPage = double(timer.nsecsElapsed()) / 1e9;
    timer.restart();
    editor->slotExecuteAll();
    // finished may already be true if the whole result arrived in the first page, and then the
    // wait returns at once. The cap is one hour.
    if (!waitUntil([&] { return finished; }, 3600000)) {
        std::printf("%-10s did not end\n", label);
        return;
    }
    const double all = double(timer.nsecsElapsed()) / 1e9;
    long rss = 0, peak = 0;
    memory(&rss, &peak);
    const SQLResultModel *grid = editor->getResultModel();
    const qsizetype got = grid->rows().size();
    // Both per-row figures are guarded against zero rows. RSS growth is the KiB difference times
    // 1024 over the rows, so 200000 KiB over 1,000,000 rows gives about 205 B/row.
    std::printf("%-10s rows %lld/%ld  first page %.3f s  all pages %.2f s  grid %.0f B/row  "
                "RSS growth %.0f B/row  peak %ld MiB%s%s\n",
                label, qlonglong(got), rows, firstPage, all, got ? double(grid->rows().bytes()) / double(got) : 0.0,
                got ? double(rss - rssBefore) * 1024.0 / double(got) : 0.0, peak / 1024,
                endMessage.isEmpty() ? "" : "  ", qPrintable(endMessage));
    // Ends the transaction opened by the query.
    editor->commit();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The row count defaults to 1,000,000. A non-numeric argument becomes 0.
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    // With no second argument, both databases run, PostgreSQL first.
    if (only.isEmpty() || only == QLatin1String("pg"))
        run("PostgreSQL", env("SW_TEST_DSN_PG"), env("SW_TEST_DB_USER"), env("SW_TEST_DB_PASSWORD"),
            QStringLiteral("SELECT g AS id, 'row ' || g AS name, g % 100 AS grp, 'x' AS flag, g * 0.5 AS val "
                           "FROM generate_series(1, %1) g")
                .arg(rows),
            rows);
    if (only.isEmpty() || only == QLatin1String("sqlite"))
        run("SQLite", env("SW_TEST_DSN_SQLITE"), QString(), QString(),
            QStringLiteral("WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < %1) "
                           "SELECT g AS id, 'row ' || g AS name, g % 100 AS grp, 'x' AS flag, g * 0.5 AS val FROM s")
                .arg(rows),
            rows);
    return 0;
}
