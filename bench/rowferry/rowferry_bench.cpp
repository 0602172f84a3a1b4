// Copies ROWS rows of five columns from the SQLite data source to the
// PostgreSQL and the MariaDB data sources with QZImportData at commit points
// 0, 1000 and 10000, and the same rows with a plain prepared INSERT loop
// (one row a statement, one commit at the end) through the same driver.
// The data sources come from the environment (SW_TEST_DSN_*, SW_TEST_DB_*).
// Usage: rowferry_bench [rows]
#include "QTConnection.h"
#include "QZImportData.h"
#include "SQLConnection.h"
#include "SqlExt.h"

#include <QtCore/QElapsedTimer>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <memory>

namespace {

struct Source {
    const char *label;
    QString dsn, user, password;
    QString textType;
};

QString env(const char *name) { return QString::fromLocal8Bit(qgetenv(name)); }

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
    return run(db, QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, name VARCHAR(40), amount DOUBLE PRECISION, "
                                  "qty INTEGER, note %2)")
                       .arg(name, s.textType));
}

std::unique_ptr<SQLConnection> project(const Source &s)
{
    auto p = std::make_unique<SQLConnection>(new QTConnection, nullptr, "bench");
    p->setDSN(s.dsn);
    p->setUID(s.user);
    p->setPWD(s.password);
    return p;
}

double copier(const Source &from, const Source &to, QSqlDatabase &target, const QString &src, int commitPoint, int rows)
{
    const QString dst = table("dst");
    if (!makeTarget(target, to, dst))
        return 0;
    auto a = project(from), b = project(to);
    QElapsedTimer timer;
    timer.start();
    bool ok = false;
    {
        QZImportData copy({src}, {dst});
        QObject::connect(&copy, &QZImportData::signalMessageImport, [](const QString &c, const QString &t) {
            if (c != QLatin1String("INFO"))
                std::fprintf(stderr, "%s %s\n", qPrintable(c), qPrintable(t));
        });
        ok = copy.setSourceConnection(a.get()) && copy.setTargetConnection(b.get());
        copy.setCommitPoint(commitPoint);
        ok = ok && copy.doImport();
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    QSqlQuery(target).exec(QStringLiteral("DROP TABLE %1").arg(dst));
    return ok ? rows / seconds : 0;
}

// One prepared single-row INSERT per row, committed once at the end.
double plainLoop(QSqlDatabase &source, const Source &to, QSqlDatabase &target, const QString &src, int rows)
{
    const QString dst = table("dst");
    if (!makeTarget(target, to, dst))
        return 0;
    QElapsedTimer timer;
    timer.start();
    QSqlQuery in(source);
    in.setForwardOnly(true);
    in.exec(QStringLiteral("SELECT id, name, amount, qty, note FROM %1").arg(src));
    target.transaction();
    QSqlQuery out(target);
    out.prepare(QStringLiteral("INSERT INTO %1 (id, name, amount, qty, note) VALUES (?, ?, ?, ?, ?)").arg(dst));
    bool ok = true;
    while (ok && in.next()) {
        for (int c = 0; c < 5; ++c)
            out.bindValue(c, sqlext::inputValue(target, in.value(c)));
        ok = out.exec();
    }
    ok = ok && target.commit();
    const double seconds = timer.nsecsElapsed() / 1e9;
    QSqlQuery(target).exec(QStringLiteral("DROP TABLE %1").arg(dst));
    return ok ? rows / seconds : 0;
}

} // namespace

int main(int argc, char **argv)
{
    // The document framework wants a GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 200000;
    const Source sqlite{"SQLite", env("SW_TEST_DSN_SQLITE"), {}, {}, QStringLiteral("TEXT")};
    const Source targets[] = {
        {"PostgreSQL", env("SW_TEST_DSN_PG"), env("SW_TEST_DB_USER"), env("SW_TEST_DB_PASSWORD"), QStringLiteral("TEXT")},
        {"MariaDB", env("SW_TEST_DSN_MARIADB"), env("SW_TEST_DB_USER"), env("SW_TEST_DB_PASSWORD"),
         QStringLiteral("TEXT CHARACTER SET utf8mb4")}};
    if (sqlite.dsn.isEmpty()) {
        std::fprintf(stderr, "no SW_TEST_DSN_SQLITE in the environment\n");
        return 1;
    }

    QSqlDatabase source = open(sqlite, QStringLiteral("bench_source"));
    const QString src = table("src");
    QSqlQuery(source).exec(QStringLiteral("DROP TABLE %1").arg(src));
    if (!run(source, QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, name VARCHAR(40), amount DOUBLE PRECISION, "
                                    "qty INTEGER, note TEXT)")
                         .arg(src)))
        return 1;
    source.transaction();
    {
        QSqlQuery fill(source);
        fill.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?)").arg(src));
        for (int i = 1; i <= rows; ++i) {
            fill.bindValue(0, i);
            fill.bindValue(1, QStringLiteral("name %1").arg(i));
            fill.bindValue(2, i * 1.25);
            fill.bindValue(3, i % 1000);
            fill.bindValue(4, QStringLiteral("a note for row %1 with some text").arg(i));
            fill.exec();
        }
    }
    source.commit();

    std::printf("%d rows of 5 columns from SQLite\n", rows);
    std::printf("%-11s %-22s %14s\n", "target", "method", "rows/s");
    for (const Source &to : targets) {
        if (to.dsn.isEmpty())
            continue;
        QSqlDatabase target = open(to, QStringLiteral("bench_target"));
        if (!target.isOpen())
            continue;
        std::printf("%-11s %-22s %14.0f\n", to.label, "plain INSERT loop", plainLoop(source, to, target, src, rows));
        for (int cp : {0, 1000, 10000})
            std::printf("%-11s %-22s %14.0f\n", to.label, qPrintable(QStringLiteral("copier, commit %1").arg(cp)),
                        copier(sqlite, to, target, src, cp, rows));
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
