// Copies ROWS rows of five columns (integer, varchar(40), numeric(12,2),
// timestamp, double) from the SQLite data source to the PostgreSQL and the
// MariaDB data sources with QZImportData, in blocks and row by row, and
// loads the same rows with each server's own bulk loader in the same run:
// psql's \copy and the MariaDB client's LOAD DATA LOCAL INFILE, from a CSV
// file written from the source beforehand. Each method runs REPEATS times,
// interleaved; the best and the median time are shown, and the copier's
// ratios to the loader: of the medians, and the median of each round's own
// ratio. Into PostgreSQL the copier runs by COPY (libpq) and, with libpq
// kept from connecting, by INSERT; "commit 10000" is the Import dialog's
// default commit point. The last column is the median processor time of
// the copier's own process, or of the loader's client. With --loop, a
// plain prepared INSERT loop (one row a statement, one commit at the end)
// runs once as well.
// The data sources and the servers come from the environment (SW_TEST_DSN_*,
// SW_TEST_DB_*, SW_PG_PORT, SW_MY_PORT); the password reaches the clients
// through their environment, never their command line.
// Usage: rowferry_bench [rows] [repeats] [--loop] [--only=TEXT[,TEXT]] [--block=ROWS] [--target=NAME]
#include "QTConnection.h"
#include "QZImportData.h"
#include "SQLConnection.h"
#include "SqlExt.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

enum class Server { PostgreSQL, MariaDB };

struct Source {
    const char *label;
    QString dsn, user, password;
    Server server = Server::PostgreSQL;
    QString port;
};

QString env(const char *name) { return QString::fromLocal8Bit(qgetenv(name)); }

// Processor seconds of this process (its threads) or of its waited-for
// children.
double cpuSeconds(int who)
{
    rusage u{};
    getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}
// The processor seconds of the last method run: the copier's own process,
// or the loader's client.
double lastCpu = 0;

QSqlDatabase open(const Source &s, const QString &name)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QTConnection::odbcDriver(), name);
    db.setConnectOptions(QStringLiteral("SQL_ATTR_ODBC_VERSION=SQL_OV_ODBC3"));
    QTConnection::setLogin(db, s.dsn, s.user, s.password);
    if (!db.open())
        std::fprintf(stderr, "%s: %s\n", s.label, qPrintable(db.lastError().text()));
    return db;
}

bool run(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

QString table(const char *name) { return QStringLiteral("swbench_%1_%2").arg(QCoreApplication::applicationPid()).arg(QLatin1String(name)); }

bool makeTarget(QSqlDatabase &db, const Source &s, const QString &name)
{
    QSqlQuery(db).exec(QStringLiteral("DROP TABLE %1").arg(name));
    const QString timestamp = s.server == Server::MariaDB ? QStringLiteral("DATETIME(6)") : QStringLiteral("TIMESTAMP(6)");
    return run(db, QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, name VARCHAR(40), amount NUMERIC(12,2), "
                                  "at %2, ratio DOUBLE PRECISION)")
                       .arg(name, timestamp));
}

qint64 count(QSqlDatabase &db, const QString &name)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(name)) && q.next() ? q.value(0).toLongLong() : -1;
}

std::unique_ptr<SQLConnection> project(const Source &s)
{
    auto p = std::make_unique<SQLConnection>(new QTConnection, nullptr, "bench");
    p->setDSN(s.dsn);
    p->setUID(s.user);
    p->setPWD(s.password);
    return p;
}

// Seconds for the copier, or a negative number when it failed.
double copier(const Source &from, const Source &to, QSqlDatabase &target, const QString &src, int commitPoint,
              int blockRows, int rows, bool byInsert = false)
{
    const QString dst = table("dst");
    if (!makeTarget(target, to, dst))
        return -1;
    auto a = project(from), b = project(to);
    QElapsedTimer timer;
    const double cpu = cpuSeconds(RUSAGE_SELF);
    timer.start();
    bool ok = false;
    int blockPairs = 0, loaderPairs = 0;
    {
        QZImportData copy({src}, {dst});
        QObject::connect(&copy, &QZImportData::signalMessageImport, [](const QString &c, const QString &t) {
            if (c != QLatin1String("INFO"))
                std::fprintf(stderr, "%s %s\n", qPrintable(c), qPrintable(t));
        });
        ok = copy.setSourceConnection(a.get()) && copy.setTargetConnection(b.get());
        copy.setCommitPoint(commitPoint);
        copy.setBlockRows(blockRows);
        // A service that is not defined keeps libpq from connecting: the
        // rows go by INSERT as where libpq cannot reach the server.
        const QByteArray service = qgetenv("PGSERVICE");
        if (byInsert)
            qputenv("PGSERVICE", "swbench-none");
        ok = ok && copy.doImport();
        if (byInsert && service.isNull())
            qunsetenv("PGSERVICE");
        else if (byInsert)
            qputenv("PGSERVICE", service);
        blockPairs = copy.blockPairs();
        loaderPairs = copy.loaderPairs();
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    lastCpu = cpuSeconds(RUSAGE_SELF) - cpu;
    if (ok && to.server == Server::PostgreSQL && blockRows > 0 && (loaderPairs == 1) == byInsert) {
        std::fprintf(stderr, "the copier did not go by %s\n", byInsert ? "INSERT" : "COPY");
        ok = false;
    }
    if (ok && (blockPairs == 1) != (blockRows > 0)) {
        std::fprintf(stderr, "the copier did not take the %s path\n", blockRows > 0 ? "block" : "row");
        ok = false;
    }
    ok = ok && count(target, dst) == rows;
    QSqlQuery(target).exec(QStringLiteral("DROP TABLE %1").arg(dst));
    return ok ? seconds : -1;
}

// The server's own loader on the CSV file; seconds or negative.
double loader(const Source &to, QSqlDatabase &target, const QString &csv, int rows)
{
    const QString dst = table("dst");
    if (!makeTarget(target, to, dst))
        return -1;
    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QStringList arguments;
    QString program;
    if (to.server == Server::PostgreSQL) {
        program = QStringLiteral("psql");
        environment.insert(QStringLiteral("PGPASSWORD"), to.password);
        arguments << "-X" << "-q" << "-v" << "ON_ERROR_STOP=1" << "-h" << "127.0.0.1" << "-p" << to.port << "-U"
                  << to.user << "-d" << "swtest" << "-c"
                  << QStringLiteral("\\copy %1 FROM '%2' WITH (FORMAT csv)").arg(dst, csv);
    } else {
        program = QStringLiteral("mariadb");
        environment.insert(QStringLiteral("MYSQL_PWD"), to.password);
        arguments << "--local-infile=1" << "-h" << "127.0.0.1" << "-P" << to.port << "-u" << to.user << "swtest"
                  << "-e"
                  << QStringLiteral("LOAD DATA LOCAL INFILE '%2' INTO TABLE %1 FIELDS TERMINATED BY ',' "
                                    "OPTIONALLY ENCLOSED BY '\"' LINES TERMINATED BY '\\n'")
                         .arg(dst, csv);
    }
    client.setProcessEnvironment(environment);
    QElapsedTimer timer;
    const double cpu = cpuSeconds(RUSAGE_CHILDREN);
    timer.start();
    client.start(program, arguments);
    const bool finished = client.waitForFinished(600000);
    const double seconds = timer.nsecsElapsed() / 1e9;
    lastCpu = cpuSeconds(RUSAGE_CHILDREN) - cpu;
    bool ok = finished && client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0;
    if (!ok)
        std::fprintf(stderr, "%s: %s\n", qPrintable(program), client.readAllStandardError().constData());
    ok = ok && count(target, dst) == rows;
    QSqlQuery(target).exec(QStringLiteral("DROP TABLE %1").arg(dst));
    return ok ? seconds : -1;
}

// One prepared single-row INSERT per row, committed once at the end.
double plainLoop(QSqlDatabase &source, const Source &to, QSqlDatabase &target, const QString &src, int rows)
{
    const QString dst = table("dst");
    if (!makeTarget(target, to, dst))
        return -1;
    QElapsedTimer timer;
    timer.start();
    QSqlQuery in(source);
    in.setForwardOnly(true);
    in.exec(QStringLiteral("SELECT id, name, amount, at, ratio FROM %1").arg(src));
    target.transaction();
    QSqlQuery out(target);
    out.prepare(QStringLiteral("INSERT INTO %1 (id, name, amount, at, ratio) VALUES (?, ?, ?, ?, ?)").arg(dst));
    bool ok = true;
    while (ok && in.next()) {
        for (int c = 0; c < 5; ++c)
            out.bindValue(c, sqlext::inputValue(target, in.value(c)));
        ok = out.exec();
    }
    ok = ok && target.commit();
    const double seconds = timer.nsecsElapsed() / 1e9;
    ok = ok && count(target, dst) == rows;
    QSqlQuery(target).exec(QStringLiteral("DROP TABLE %1").arg(dst));
    return ok ? seconds : -1;
}

QString shortest(double d)
{
    char chars[40];
    const auto [end, ec] = std::to_chars(chars, chars + sizeof(chars), d);
    return QString::fromLatin1(chars, ec == std::errc() ? end - chars : 0);
}

// The source rows as CSV, values as the copier reads them.
bool writeCsv(QSqlDatabase &source, const QString &src, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QSqlQuery q(source);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT id, name, CAST(amount AS TEXT), at, printf('%!.20e', ratio) FROM %1").arg(src)))
        return false;
    QByteArray out;
    while (q.next()) {
        out += q.value(0).toString().toUtf8() + ',' + q.value(1).toString().toUtf8() + ',' + q.value(2).toString().toUtf8()
               + ',' + q.value(3).toString().toUtf8() + ',' + shortest(q.value(4).toString().toDouble()).toUtf8() + '\n';
        if (out.size() > (1 << 20)) {
            file.write(out);
            out.clear();
        }
    }
    file.write(out);
    return file.flush();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // The document framework wants a GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool loop = args.removeAll(QStringLiteral("--loop")) > 0;
    // --only=TEXT[,TEXT]: the methods whose name holds one of the texts;
    // --block=ROWS: the copier's block rows (1000); --target=NAME: only
    // that target (PostgreSQL or MariaDB).
    QStringList only;
    QString onlyTarget;
    int blockRows = 1000;
    for (qsizetype i = args.size() - 1; i >= 0; --i)
        if (args.at(i).startsWith(QLatin1String("--only=")))
            only = args.takeAt(i).mid(7).split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (args.at(i).startsWith(QLatin1String("--target=")))
            onlyTarget = args.takeAt(i).mid(9);
        else if (args.at(i).startsWith(QLatin1String("--block=")))
            blockRows = std::max(args.takeAt(i).mid(8).toInt(), 1);
    const int rows = !args.isEmpty() ? args.at(0).toInt() : 200000;
    const int repeats = args.size() > 1 ? std::max(args.at(1).toInt(), 1) : 3;
    const Source sqlite{"SQLite", env("SW_TEST_DSN_SQLITE"), {}, {}, Server::PostgreSQL, {}};
    const Source targets[] = {{"PostgreSQL", env("SW_TEST_DSN_PG"), env("SW_TEST_DB_USER"), env("SW_TEST_DB_PASSWORD"),
                               Server::PostgreSQL, env("SW_PG_PORT")},
                              {"MariaDB", env("SW_TEST_DSN_MARIADB"), env("SW_TEST_DB_USER"),
                               env("SW_TEST_DB_PASSWORD"), Server::MariaDB, env("SW_MY_PORT")}};
    if (sqlite.dsn.isEmpty()) {
        std::fprintf(stderr, "no SW_TEST_DSN_SQLITE in the environment\n");
        return 1;
    }

    QSqlDatabase source = open(sqlite, QStringLiteral("bench_source"));
    const QString src = table("src");
    QSqlQuery(source).exec(QStringLiteral("DROP TABLE %1").arg(src));
    if (!run(source, QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, name VARCHAR(40), amount NUMERIC(12,2), "
                                    "at TIMESTAMP, ratio DOUBLE PRECISION)")
                         .arg(src)))
        return 1;
    source.transaction();
    {
        QSqlQuery fill(source);
        fill.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?)").arg(src));
        const QDateTime start(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
        for (int i = 1; i <= rows; ++i) {
            fill.bindValue(0, i);
            fill.bindValue(1, QStringLiteral("name %1 of the benchmark").arg(i));
            fill.bindValue(2, QStringLiteral("%1.%2").arg(i % 1000000).arg(i % 100, 2, 10, QLatin1Char('0')));
            fill.bindValue(3, start.addMSecs(qint64(i) * 1001).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                                  + QStringLiteral("%1").arg(i % 1000, 3, 10, QLatin1Char('0')));
            fill.bindValue(4, i / 7.0);
            fill.exec();
        }
    }
    source.commit();
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("rows.csv"));
    if (!writeCsv(source, src, csv)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(csv));
        return 1;
    }

    std::printf("%d rows of integer, varchar(40), numeric(12,2), timestamp, double from SQLite, %d runs each, "
                "blocks of %d rows\n",
                rows, repeats, blockRows);
    std::printf("%-11s %-30s %9s %9s %12s %8s %8s %8s\n", "target", "method", "best s", "median s", "rows/s", "ratio",
                "paired", "cpu s");
    for (const Source &to : targets) {
        if (to.dsn.isEmpty() || (!onlyTarget.isEmpty() && onlyTarget != QLatin1String(to.label)))
            continue;
        QSqlDatabase target = open(to, QStringLiteral("bench_target"));
        if (!target.isOpen())
            continue;
        const QString loaderName = to.server == Server::PostgreSQL ? QStringLiteral("psql \\copy")
                                                                   : QStringLiteral("LOAD DATA LOCAL INFILE");
        // name, run
        std::vector<std::pair<QString, std::function<double()>>> methods{
            {loaderName, [&] { return loader(to, target, csv, rows); }},
            {QStringLiteral("copier in blocks"), [&] { return copier(sqlite, to, target, src, 0, blockRows, rows); }},
            {QStringLiteral("copier, commit 10000"), [&] { return copier(sqlite, to, target, src, 10000, blockRows, rows); }},
            {QStringLiteral("copier row by row"), [&] { return copier(sqlite, to, target, src, 0, 0, rows); }}};
        if (to.server == Server::PostgreSQL) {
            methods.insert(methods.begin() + 3, {QStringLiteral("copier by INSERT"), [&] {
                                                     return copier(sqlite, to, target, src, 0, blockRows, rows, true);
                                                 }});
            methods.insert(methods.begin() + 4, {QStringLiteral("copier by INSERT, commit 10000"), [&] {
                                                     return copier(sqlite, to, target, src, 10000, blockRows, rows, true);
                                                 }});
        }
        auto chosen = [&only](const QString &name) {
            return only.isEmpty() || std::any_of(only.begin(), only.end(), [&](const QString &o) { return name.contains(o); });
        };
        // Each method's times, and its time over the loader's in the same
        // round (the machine's speed drifts less within a round).
        std::map<QString, std::vector<double>> times, paired, cpus;
        for (int r = 0; r < repeats; ++r) {
            double peerTime = -1;
            for (const auto &[name, method] : methods) {
                if (!chosen(name))
                    continue;
                const double t = method();
                if (t < 0)
                    continue;
                times[name].push_back(t);
                cpus[name].push_back(lastCpu);
                if (name == loaderName)
                    peerTime = t;
                else if (peerTime > 0)
                    paired[name].push_back(t / peerTime);
            }
        }
        const double peer = times[loaderName].empty() ? -1 : median(times[loaderName]);
        for (const auto &[name, method] : methods) {
            const std::vector<double> &v = times[name];
            if (v.empty()) {
                std::printf("%-11s %-30s %9s\n", to.label, qPrintable(name), chosen(name) ? "failed" : "-");
                continue;
            }
            const double best = *std::min_element(v.begin(), v.end());
            const double mid = median(v);
            const std::vector<double> &ratios = paired[name];
            std::printf("%-11s %-30s %9.3f %9.3f %12.0f %8.2f %8.2f %8.3f\n", to.label, qPrintable(name), best, mid,
                        rows / mid, peer > 0 ? mid / peer : 0.0,
                        name == loaderName ? 1.0 : ratios.empty() ? 0.0 : median(ratios), median(cpus[name]));
        }
        for (int cp : {1000}) {
            if (!only.isEmpty())
                break;
            const double t = copier(sqlite, to, target, src, cp, blockRows, rows);
            std::printf("%-11s %-30s %9.3f %9s %12.0f %8.2f\n", to.label,
                        qPrintable(QStringLiteral("copier in blocks, commit %1").arg(cp)), t, "", t > 0 ? rows / t : 0.0,
                        peer > 0 && t > 0 ? t / peer : 0.0);
        }
        if (loop) {
            const double t = plainLoop(source, to, target, src, rows);
            std::printf("%-11s %-30s %9.3f %9s %12.0f %8.2f\n", to.label, "plain INSERT loop", t, "",
                        t > 0 ? rows / t : 0.0, peer > 0 && t > 0 ? t / peer : 0.0);
        }
        target.close();
        target = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("bench_target"));
    }
    QSqlQuery(source).exec(QStringLiteral("DROP TABLE %1").arg(src));
    source.close();
    source = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench_source"));
    return 0;
}
