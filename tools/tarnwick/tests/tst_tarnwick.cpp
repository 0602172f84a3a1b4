// Black-box tests: the built tarnwick against the test data sources.

#include "HostileFiles.h"
#include "SentinelTable.h"
#include "TestDataSources.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>

#include <csignal>

using swtest::Source;

namespace {

// Result of one run of the tool. exitCode stays -1 when the program did not start or did not exit
// normally, and both outputs are decoded as UTF-8.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The built program's path comes from the TARNWICK environment variable, which initTestCase checks
// names an existing file.
QString program()
{
    return QString::fromLocal8Bit(qgetenv("TARNWICK"));
}

// Fixes LC_ALL to C.UTF-8 so the tool's locale encoding is the same on every machine; banner()
// expects exactly "Locale encoding:C.UTF-8".
QProcessEnvironment toolEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return env;
}

// Writes all the input and then closes stdin, so the tool sees the end of its input. It waits up
// to 10 s for the start (or returns the default Run: -1 and no output) and up to 60 s for the end.
// A crash or kill also reports -1.
Run runTool(const QStringList &args, const QByteArray &input = QByteArray())
{
    QProcess p;
    p.setProcessEnvironment(toolEnvironment());
    p.start(program(), args);
    if (!p.waitForStarted(10000))
        return {};
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Builds the UID/PWD@DSN log-on argument the tool reads, from the test source's settings.
QString logon(Source s)
{
    return swtest::user(s) + QLatin1Char('/') + swtest::password(s) + QLatin1Char('@') + swtest::dsn(s);
}

// A unique table name for this run.
QString tableName(const char *stem)
{
    // The process id keeps concurrent runs against one server apart: pid 4242 with stem "tx" gives
    // "twk4242_tx".
    return QStringLiteral("twk%1_%2").arg(QCoreApplication::applicationPid()).arg(QLatin1String(stem));
}

// The notice of a session that ends with statements not committed yet (on
// standard error, apart from the results).
const QString sessionEnded = QStringLiteral("Session ended: the statements not committed yet are committed.\n");

// The banner of a connected run.
QString banner(Source s, bool autoCommit = false)
{
    // The second line depends on -c; both variants end with a blank before the line feed, as the
    // tool prints them.
    return QStringLiteral("Connected to:\n %1\n\nLocale encoding:C.UTF-8\n%2")
        .arg(swtest::dsn(s), autoCommit ? QStringLiteral("AutoCommit Enabled. \n")
                                         : QStringLiteral("AutoCommit disabled by default. \n"));
}

QString pad(const QString &text, int width)
{
    // Only appends blanks and never cuts. qMax keeps the count at zero when the text is already
    // wider than the width.
    return text + QString(qMax(0, width - int(text.size())), QLatin1Char(' '));
}

// One text-table line: two blanks and each cell padded to its width.
QString line(const QStringList &cells, const QList<int> &widths)
{
    // Each cell is preceded by two blanks and padded to its column's width, so the last cell also
    // carries its trailing blanks.
    QString l;
    for (int i = 0; i < cells.size(); ++i)
        l += QStringLiteral("  ") + pad(cells[i], widths[i]);
    return l + QLatin1Char('\n');
}

// Each column gets one blank and width + 1 dashes, so widths {10, 8} give " -----------" (11
// dashes) then " ---------" (9).
QString dashes(const QList<int> &widths)
{
    QString l;
    for (int w : widths)
        l += QLatin1Char(' ') + QString(w + 1, QLatin1Char('-'));
    return l + QLatin1Char('\n');
}

// Tables made for one test on one source, dropped afterwards. The
// connections stay open for the whole run, so the drivers stay loaded.
// A detached tmux session running one shell command, killed when it goes.
// It runs on a tmux server of this process's own, so a server left by
// another run (with another environment) is never used.
class TmuxSession
{
public:
    // The session is detached (-d) with a fixed 160 × 50 size and runs the command in place of a
    // shell, so the tool's output is all the pane shows.
    TmuxSession(const QString &name, const QString &command) : m_name(name)
    {
        run({"new-session", "-d", "-s", m_name, "-x", "160", "-y", "50", command});
    }
    // Killing the session also ends the tool, or the shell's trailing sleep, if either is still
    // running.
    ~TmuxSession() { run({"kill-session", "-t", m_name}); }
    TmuxSession(const TmuxSession &) = delete;
    TmuxSession &operator=(const TmuxSession &) = delete;

    // capture-pane -p prints the visible pane to stdout, and run() returns that text.
    QString pane() const { return run({"capture-pane", "-p", "-t", m_name}); }
    // Each key is a separate tmux argument: names such as "Enter", "Up", "C-u" and "C-c" are key
    // names, and any other text is typed as it stands.
    void send(const QStringList &keys) const { run(QStringList{"send-keys", "-t", m_name} + keys); }

    // Waits up to 15 s until the pane shows text.
    bool waitFor(const QString &text) const
    {
        // Polls the whole pane every 100 ms and gives up after 15 s, returning false so the
        // caller's assertion can print the pane.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 15000) {
            if (pane().contains(text))
                return true;
            QThread::msleep(100);
        }
        return false;
    }

private:
    // The socket name is computed once and includes the process id, so every call reaches this
    // process's own server. Output is read after up to 10 s of waiting, and errors are not
    // reported.
    static QString run(const QStringList &args)
    {
        static const QStringList socket = {QStringLiteral("-L"),
                                           QStringLiteral("swtest-%1").arg(QCoreApplication::applicationPid())};
        QProcess p;
        p.start(QStringLiteral("tmux"), socket + args);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QString m_name;
};

// Opens a Qt SQL connection to a source for setting up and checking. Tables registered through
// create() or own() are dropped when the fixture goes, and failures of those drops are ignored.
class Fixture
{
public:
    explicit Fixture(Source s) : db(connection(s)) {}
    ~Fixture()
    {
        for (const QString &t : tables)
            QSqlQuery(db).exec(QStringLiteral("DROP TABLE ") + t);
    }
    // The name is built from the source, so one registered connection is reused by every Fixture
    // and SWTEST_REQUIRE on that source, and it stays open between tests.
    static QSqlDatabase connection(Source s)
    {
        const QString name = QStringLiteral("fixture-%1").arg(QLatin1String(swtest::sourceName(s)));
        if (QSqlDatabase::contains(name))
            return QSqlDatabase::database(name);
        return swtest::open(s, name);
    }
    // On failure, warns with both the statement and the driver's text before returning false, so a
    // failed QVERIFY shows why.
    bool exec(const QString &sql)
    {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
            return false;
        }
        return true;
    }
    // Drops any table of that name left by an earlier run, and registers the table before creating
    // it, so the destructor's DROP also runs if the CREATE fails.
    bool create(const QString &table, const QString &columns)
    {
        QSqlQuery(db).exec(QStringLiteral("DROP TABLE ") + table);
        tables << table;
        return exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns));
    }
    // Returns column 0 of the first row, or an invalid QVariant when the query fails or has no
    // rows; toInt() on that gives 0.
    QVariant value(const QString &sql)
    {
        QSqlQuery q(db);
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }
    // Registers a table that a tool script creates, so it is dropped even when the script fails
    // before its own DROP.
    void own(const QString &table) { tables << table; }
    // Waits until another session runs a statement containing text on the
    // (PostgreSQL) server.
    bool waitForActive(const QString &text, int waitMs = 20000)
    {
        // The text is pasted into a string literal as it stands, so it must hold no single quote.
        // pg_backend_pid() excludes this fixture's own polling query, and polling runs every 20 ms
        // until waitMs (20 s by default) has passed.
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE state = 'active' "
                                           "AND pid <> pg_backend_pid() AND position('%1' in query) > 0")
                                .arg(text);
        QElapsedTimer t;
        t.start();
        do {
            if (value(sql).toInt() > 0)
                return true;
            QThread::msleep(20);
        } while (t.elapsed() < waitMs);
        return false;
    }
    QSqlDatabase db;

private:
    QStringList tables;
};

// Ends the test function when the source is missing (a failure under ./test).
#define SWTEST_REQUIRE(source)                                                                                         \
    do {                                                                                                               \
        QSqlDatabase probe_ = Fixture::connection(source);                                                             \
        if (!probe_.isOpen())                                                                                          \
            SWTEST_OPEN(probe_, source, QStringLiteral("probe"));                                                      \
    } while (0)

} // namespace

// Registers Source with Qt's meta-type system so that it can be a QTest data column and be fetched
// with QFETCH.
Q_DECLARE_METATYPE(Source)

class TestTarnwick : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // The static counter gives each script its own file (in1.sql, in2.sql, and so on) inside the
    // temporary directory, which goes away with the test object.
    QString writeFile(const QByteArray &content)
    {
        static int n = 0;
        const QString path = dir.filePath(QStringLiteral("in%1.sql").arg(++n));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }

    // The options come first, then "-f" and the path as one argument, then the log-on as the last
    // argument.
    Run runFile(const QStringList &options, Source s, const QByteArray &content)
    {
        return runTool(QStringList(options) << QStringLiteral("-f") + writeFile(content) << logon(s));
    }

    static void addSources()
    {
        // Rows for the three test sources, used by the tests that must behave the same on each
        // driver.
        QTest::addColumn<Source>("source");
        QTest::newRow("SQLite") << Source::SQLite;
        QTest::newRow("PostgreSQL") << Source::PostgreSQL;
        QTest::newRow("MariaDB") << Source::MariaDB;
    }

private slots:
    // Fails the whole run at once when TARNWICK does not name an existing file, since every test
    // starts that program.
    void initTestCase() { QVERIFY2(QFile::exists(program()), "TARNWICK must name the built program"); }

    // The expected out and err are prefixes checked with startsWith, so only the start of long
    // usage or listing texts is given.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::addColumn<int>("exitCode");
        const QString usage = QStringLiteral("\nTarnwick: Release 2.3 Production Unicode enabled \n");
        QTest::newRow("no arguments") << QStringList() << QString() << usage << 1;
        QTest::newRow("unknown option") << QStringList{"-x", "a/b@c"} << QString() << usage << 1;
        QTest::newRow("lone dash") << QStringList{"-"} << QString() << usage << 1;
        QTest::newRow("version") << QStringList{"--version"} << "Tarnwick 2.3\n" << QString() << 0;
        // "--help" prints the usage and exits 0 even with the unknown "-x" after it.
        QTest::newRow("help") << QStringList{"--help", "-x"} << QString() << usage << 0;
        QTest::newRow("unknown long option") << QStringList{"--verbose"} << QString() << usage << 1;
        // An unknown -n encoding lists the available encodings on stdout and exits 1.
        QTest::newRow("unknown codec") << QStringList{"-nNO-SUCH-CODEC", "a/b@c"} << "\nEncodings available :\n\n"
                                       << QString() << 1;
        QTest::newRow("missing file") << QStringList{"-f/no/such/file.sql", "a/b@c"} << QString()
                                      << "[qzsql]ERROR: Failed to open file: /no/such/file.sql\n"
                                         "[qzsql]ERROR: No such file or directory\n" << 1;
        // Devices and FIFOs are refused at once (a FIFO would block the open).
        static QTemporaryDir dir;
        // The data function may run more than once, so the directory and the files are static and
        // made only once, and they outlive the rows that name them.
        static swtest::HostileFiles hostile;
        static const bool made = hostile.make(dir.path(), 1);
        QVERIFY(made);
        for (const QString &name : {hostile.zero, hostile.fifo, hostile.folder})
            QTest::addRow("-f %s", qPrintable(QFileInfo(name).fileName()))
                << QStringList{"-f" + name, "a/b@c"} << QString()
                << "[qzsql]ERROR: Failed to open file: " + name + "\n[qzsql]ERROR: not a regular file\n" << 1;
        // A log-on argument without a data source, together with -w, ends in "Failed to connect"
        // and exit code 1.
        QTest::newRow("no data source") << QStringList{"-w", "sales"} << QString()
                                        << "[qzsql]ERROR: Failed to connect\n" << 1;
    }
    // For rows that expect the usage text, the test also checks that the -qn line is padded with
    // 15 blanks before its line feed.
    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(int, exitCode);
        const Run r = runTool(args);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.out.startsWith(out), qPrintable(r.out));
        QVERIFY2(r.err.startsWith(err), qPrintable(r.err));
        if (err.startsWith(QLatin1String("\nTarnwick")))
            QVERIFY(r.err.contains(QStringLiteral("   -qn,n,...  comma separated list of column") + QString(15, ' ') + "\n"));
    }

    // A log-on without "@" names no data source: the message gives the form.
    void logonWithoutDataSource()
    {
        // The argument is the data source name alone, which names no data source without "@", so
        // the tool explains the UID[/PWD]@DSN form and exits 1.
        const Run r = runTool({swtest::dsn(Source::SQLite)});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("[qzsql]ERROR: No data source given: the log-on form is UID[/PWD]@DSN"), qPrintable(r.err));
    }

    void usageText()
    {
        const Run r = runTool({});
        const QStringList lines = r.err.split(QLatin1Char('\n'));
        QVERIFY(lines.size() > 35);
        QCOMPARE(lines[3], pad(QStringLiteral("Usage:"), 59));
        QCOMPARE(lines[8], pad(QStringLiteral("   -s         list data source names"), 59));
        QCOMPARE(lines[21], pad(QStringLiteral("              By default autocommit is disabled."), 59));
        QVERIFY(r.err.endsWith(pad(QStringLiteral("   Type help at the SQL> prompt for the commands."), 59) + "\n\n\n"));
    }

    void listings()
    {
        // "-s" lists data sources and ignores "-x" after it, so stderr stays empty; "-r" lists
        // drivers. Each listing begins with a padding line of 75 blanks or 16 tabs before its
        // header.
        SWTEST_REQUIRE(Source::SQLite);
        Run r = runTool({"-s", "-x"});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.startsWith(QString(75, ' ') + "\n  Data Source Name       Description"));
        QVERIFY(r.out.contains("  " + pad(swtest::dsn(Source::SQLite), 39) + "   "));
        QVERIFY(r.err.isEmpty()); // options after -s are not read
        r = runTool({"-r"});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.startsWith(QString(16, '\t') + "\n  Driver                 First Attribute"));
        QVERIFY(r.out.contains("  " + pad(QStringLiteral("SQLite3"), 50) + "   Description="));
    }

    void textTableOnSQLite()
    {
        SWTEST_REQUIRE(Source::SQLite);
        Fixture fx(Source::SQLite);
        // The script creates and drops the table itself; own() only makes sure it is dropped if
        // the script stops early.
        const QString t = tableName("text");
        fx.own(t);
        const QByteArray input = QStringLiteral("create table %1 (id integer, name varchar(8));\n"
                                                "insert into %1 values (1, 'a');\n"
                                                "insert into %1 values (2, NULL);\n"
                                                "update %1 set name = 'bb' where id = 1;\n"
                                                "select id, name from %1 order by id;\n"
                                                "select id from %1 where id = 5;\n"
                                                "drop table %1;\n")
                                     .arg(t)
                                     .toUtf8();
        const Run r = runFile({}, Source::SQLite, input);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.err, sessionEnded);
        // Widths 10 and 8 are the widths the tool gives these id and name columns; NULL shows as
        // an empty cell.
        const QList<int> w{10, 8};
        // DDL prints only a blank line after its echo, and a query with no rows prints its header
        // and dashes but no count line.
        const QString expected =
            banner(Source::SQLite) + QStringLiteral("SQL> create table %1 (id integer, name varchar(8));\n\n").arg(t) +
            QStringLiteral("SQL> insert into %1 values (1, 'a');\n\n1 rows affected\n").arg(t) +
            QStringLiteral("SQL> insert into %1 values (2, NULL);\n\n1 rows affected\n").arg(t) +
            QStringLiteral("SQL> update %1 set name = 'bb' where id = 1;\n\n1 rows affected\n").arg(t) +
            QStringLiteral("SQL> select id, name from %1 order by id;\n\n").arg(t) + line({"id", "name"}, w) +
            dashes(w) + line({"1", "bb"}, w) + line({"2", ""}, w) + "\n2 rows returned\n" +
            QStringLiteral("SQL> select id from %1 where id = 5;\n\n").arg(t) + line({"id"}, {10}) + dashes({10}) +
            "\n" + QStringLiteral("SQL> drop table %1;\n\n").arg(t);
        QCOMPARE(r.out, expected);
    }

    void splitter_data()
    {
        // present and absent are searched in stdout and stderr together, since the notices and
        // errors go to stderr.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<int>("exitCode");
        // Text after a terminator on the same line is dropped, so 'two' never runs while 'three'
        // on the next line does.
        QTest::newRow("rest of the line is dropped")
            << QStringList() << QByteArray("select 'one' as c; select 'two' as c\nselect 'three' as c;\n")
            << QStringList{"  one", "  three"} << QStringList{"  two"} << 0;
        QTest::newRow("terminator inside quotes")
            << QStringList() << QByteArray("select 'a;b' as c;\n") << QStringList{"  a;b "} << QStringList() << 0;
        QTest::newRow("double quotes") << QStringList() << QByteArray("select 1 as \"x;y\";\n")
                                       << QStringList{"  x;y"} << QStringList() << 0;
        // The continuation prompt shows that a quote is open, and the line feed inside the literal
        // stays in the value "p\nq".
        QTest::newRow("continued statement keeps its line feed")
            << QStringList() << QByteArray("select 'p\nq' as c,\n2 as d;\n")
            << QStringList{"SQL (text currently in quotes)>-q' as c,\nSQL>-2 as d;", "  p\nq", "1 rows returned"}
            << QStringList{"ERROR"} << 0;
        // Lone terminators run nothing, and they produce neither a row count nor an error.
        QTest::newRow("terminator alone") << QStringList() << QByteArray(";\n;;\n") << QStringList()
                                          << QStringList{"rows", "ERROR"} << 0;
        // The open quote after the last terminator is dropped with the rest of its line, so the
        // next line starts outside quotes.
        QTest::newRow("quote after the last terminator is dropped")
            << QStringList() << QByteArray("select 1 as c; 'open\nselect 'after' as c;\n")
            << QStringList{"SQL> select 'after' as c;", "  after"} << QStringList{"in quotes"} << 0;
        QTest::newRow("open quote carries over")
            << QStringList() << QByteArray("select 'x\ny' as c;\n")
            << QStringList{"SQL (text currently in quotes)>-y' as c;"} << QStringList() << 0;
        // A "show" line throws away unterminated text typed before it: 'lost' never runs and
        // 'kept' does.
        QTest::newRow("show prefix drops pending text")
            << QStringList() << QByteArray("select 'lost' as c\nshow tables\nselect 'kept' as c;\n")
            << QStringList{"  kept"} << QStringList{"  lost"} << 0;
        const QString helpLine = QStringLiteral("\n  quit, exit    ends the session; statements not committed yet are committed\n");
        QTest::newRow("help with terminator") << QStringList() << QByteArray("help;\n") << QStringList{helpLine}
                                              << QStringList{"ERROR"} << 0;
        QTest::newRow("help alone") << QStringList() << QByteArray(" help \n")
                                    << QStringList{"\n  help          this list\n", helpLine} << QStringList() << 0;
        QTest::newRow("quit ends the input") << QStringList() << QByteArray("quit\nselect 'no' as c;\n")
                                             << QStringList() << QStringList{"  no"} << 0;
        QTest::newRow("quit with terminator") << QStringList() << QByteArray("quit;\nselect 'no' as c;\n")
                                              << QStringList() << QStringList{"  no", "ERROR"} << 0;
        // "commit;" is handled by the tool rather than sent to the driver, and it leaves nothing
        // pending, so "exit;" prints no session-ended notice.
        QTest::newRow("commit with terminator is not sent")
            << QStringList() << QByteArray("select 1;\ncommit;\nexit;\n") << QStringList{"Transaction committed.\n"}
            << QStringList{"ERROR", "Session ended"} << 0;
        QTest::newRow("other terminator") << QStringList{"-e#"} << QByteArray("select 'h' as c#\n")
                                          << QStringList{"  h "} << QStringList() << 0;
        // "-e" with an empty value gives a terminator that never matches, so nothing runs and the
        // unterminated text makes the exit code 1.
        QTest::newRow("empty terminator executes nothing")
            << QStringList{"-e"} << QByteArray("select 'never' as c;\n") << QStringList() << QStringList{"  never"} << 1;
        // CRLF ends lines like LF does, so "quit\r" is still recognised and the statement after it
        // does not run.
        QTest::newRow("carriage returns") << QStringList() << QByteArray("select 'cr' as c;\r\nquit\r\nselect 9;\r\n")
                                          << QStringList{"  cr"} << QStringList{"  9"} << 0;
    }
    void splitter()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, input);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QFETCH(int, exitCode);
        SWTEST_REQUIRE(Source::SQLite);
        // Each row runs as a file against SQLite with the row's options added.
        const Run r = runFile(options, Source::SQLite, input);
        QCOMPARE(r.exitCode, exitCode);
        const QString all = r.out + r.err;
        for (const QString &p : present)
            QVERIFY2(all.contains(p), qPrintable(QStringLiteral("missing %1 in\n%2").arg(p, all)));
        for (const QString &a : absent)
            QVERIFY2(!all.contains(a), qPrintable(QStringLiteral("unexpected %1 in\n%2").arg(a, all)));
    }

    // Statements are cut by the rule of the data source's dialect: a
    // backslash-escaped quote and stored code between DELIMITER lines on
    // MariaDB (lines of its body that read like the tool's commands are
    // its text), a name holding dollars on PostgreSQL. The statements run as
    // written and a table outside the script stays.
    void splitsByTheDataSourcesDialect_data()
    {
        // Each row runs a script, reads one value with the check query, compares it with expected,
        // and then removes the object with cleanup.
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("script"); // %1 the sentinel table, %2 a unique stem
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("cleanup");
        // The backslash-escaped quote keeps the literal open, so the "; DROP TABLE" inside it is
        // stored text and not a statement.
        QTest::newRow("MariaDB backslash quote in a view")
            << Source::MariaDB << "CREATE VIEW %2v AS SELECT 'a\\'; DROP TABLE %1; --' AS c;\n"
            << "SELECT c FROM %2v" << "a'; DROP TABLE %1; --" << "DROP VIEW %2v";
        // The body between the DELIMITER lines goes to the server as one statement, including its
        // "commit;" and "show tables;" lines; the count query runs after "DELIMITER ;".
        QTest::newRow("MariaDB stored code between DELIMITER lines")
            << Source::MariaDB
            << "DELIMITER //\nCREATE PROCEDURE %2p()\nBEGIN\n  SELECT 1;\ncommit;\nshow tables;\nEND//\nDELIMITER ;\nSELECT COUNT(*) FROM %1;\n"
            << "SELECT COUNT(*) FROM information_schema.routines WHERE routine_name = '%2p'" << "1" << "DROP PROCEDURE %2p";
        // "$q$" here is part of a column name and of a literal, not dollar quoting, so the literal
        // ends at its closing quote.
        QTest::newRow("PostgreSQL name holding dollars")
            << Source::PostgreSQL << "CREATE TABLE %2t (c$q$ text);\nINSERT INTO %2t VALUES ('$q$; DROP TABLE %1; --');\n"
            << "SELECT c$q$ FROM %2t" << "$q$; DROP TABLE %1; --" << "DROP TABLE %2t";
    }
    void splitsByTheDataSourcesDialect()
    {
        QFETCH(Source, source);
        QFETCH(QString, script);
        QFETCH(QString, check);
        QFETCH(QString, expected);
        QFETCH(QString, cleanup);
        SWTEST_REQUIRE(source);
        SWTEST_SENTINEL(sentinel, source, "twksplit");
        const QString stem = tableName("split");
        // The sentinel table's name goes into %1, so a statement split in the wrong place would
        // drop the sentinel and make standing() false.
        const Run r = runFile({}, source, script.arg(sentinel.table(), stem).toUtf8());
        QVERIFY2(sentinel.standing(), qPrintable(r.out + r.err));
        QVERIFY2(r.exitCode == 0 && !r.err.contains("ERROR"), qPrintable(r.out + r.err));
        // The value is read and the cleanup runs before QCOMPARE, so a failing comparison does not
        // leave the view, procedure or table behind.
        Fixture f(source);
        const QVariant value = f.value(check.arg(stem));
        f.exec(cleanup.arg(stem));
        QCOMPARE(value.toString(), expected.arg(sentinel.table()));
    }

    // Under LC_ALL=C, byte 0xE9 is not valid, so the tool reports a conversion error on stderr and
    // skips that whole line; the next statement still runs.
    void nonUtf8Console()
    {
        SWTEST_REQUIRE(Source::SQLite);
        // An ASCII locale: a line that is not valid in it is reported and skipped whole.
        QProcess p;
        QProcessEnvironment env = toolEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        p.setProcessEnvironment(env);
        p.start(program(), {logon(Source::SQLite)});
        QVERIFY(p.waitForStarted());
        p.write("select 'caf\xE9' as c;\nselect 'ok' as c;\n");
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(30000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(out.contains("Locale encoding:C\n"));
        QVERIFY2(err.contains("(ANSI_X3.4-1968 -> UTF8) code (3)"), qPrintable(err));
        QVERIFY(!out.contains("  caf"));
        QVERIFY(out.contains("  ok"));
    }

    void fileEncodings()
    {
        SWTEST_REQUIRE(Source::SQLite);
        // Latin-1 file read with -n; a UTF-16 file recognised by its byte-order mark.
        Run r = runFile({"-nISO-8859-1"}, Source::SQLite, QByteArray("select 'caf\xE9' as c;\n"));
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.startsWith("Using files encoded as ISO-8859-1\n"));
        QVERIFY(r.out.contains(QString::fromUtf8("  caf\xC3\xA9")));
        const QString text = QStringLiteral("select 'w\u65e5' as c;\n");
        // The FF FE mark is followed by the QString's UTF-16 code units in host byte order; the
        // tool must recognise the encoding by the mark alone.
        QByteArray utf16("\xFF\xFE");
        utf16.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        r = runFile({}, Source::SQLite, utf16);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(QString::fromUtf8("  w\xE6\x97\xA5")), qPrintable(r.out));
    }

    void html()
    {
        SWTEST_REQUIRE(Source::SQLite);
        // -w gives HTML output. The header and the cell must have <, >, & and " replaced by
        // entities, and the DDL that follows prints only the closing tag.
        const Run r = runFile({"-w"}, Source::SQLite,
                              "select 'a<b & \"c\"' as \"x>y\";\ncreate table " + tableName("h").toUtf8() +
                                  " (i integer);\ndrop table " + tableName("h").toUtf8() + ";\n");
        QCOMPARE(r.exitCode, 0);
        const QString table = QStringLiteral(
            "<table BORDER>\n<tr BGCOLOR=#000099>\n<td>\n<font face=Arial,Helvetica><font color=#FFFFFF>\nx&gt;y\n"
            "</font></font>\n</td>\n</tr>\n<tr>\n<td>\n<font face=Arial,Helvetica>\na&lt;b &amp; &quot;c&quot;"
            "</font>\n</td>\n</tr>\n</table>\n");
        QVERIFY2(r.out.contains(table), qPrintable(r.out));
        // A statement without result columns prints only the closing tag.
        QVERIFY(r.out.contains(QStringLiteral(" (i integer);\n</table>\n")));
    }

    void insertOutput_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("expected");
        // "-tT" names the target table T, and "-q" lists zero-based column positions whose values
        // are quoted. A quote inside a value is doubled, and NULL is never quoted.
        QTest::newRow("quoted first and third")
            << QStringList{"-tT", "-q0,2"}
            << "INSERT INTO T VALUES ( \"1\", 2, \"x\" );\nINSERT INTO T VALUES ( \"a\"\"b\", 7, NULL );\n";
        // Position 3 lies outside the three-column row, so no value is quoted.
        QTest::newRow("position outside the row")
            << QStringList{"-tT", "-q3"} << "INSERT INTO T VALUES ( 1, 2, x );\nINSERT INTO T VALUES ( a\"b, 7, NULL );\n";
        QTest::newRow("entry without digits is 0")
            << QStringList{"-tT", "-q,x"}
            << "INSERT INTO T VALUES ( \"1\", 2, x );\nINSERT INTO T VALUES ( \"a\"\"b\", 7, NULL );\n";
        // "-u'" sets the quote text and "-e;;" the statement terminator, which also ends each
        // INSERT line.
        QTest::newRow("own quote and terminator")
            << QStringList{"-tT", "-q0", "-u'", "-e;;"}
            << "INSERT INTO T VALUES ( '1', 2, x );;\nINSERT INTO T VALUES ( 'a\"b', 7, NULL );;\n";
    }
    void insertOutput()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, expected);
        SWTEST_REQUIRE(Source::SQLite);
        const Run r = runFile(options, Source::SQLite,
                              "select '1' as a, 2 as b, 'x' as c union all select 'a\"b', 7, NULL order by b;\n");
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(expected), qPrintable(r.out));
        // In INSERT mode the row count line is not printed.
        QVERIFY(!r.out.contains("rows returned"));
    }

    void longValues()
    {
        SWTEST_REQUIRE(Source::SQLite);
        Fixture fx(Source::SQLite);
        const QString t = tableName("long");
        QVERIFY(fx.create(t, QStringLiteral("c text")));
        // The value is 350 + 3 = 353 characters, longer than the 300 the text table allows.
        const QString v = QString(350, QLatin1Char('v')) + QStringLiteral("END");
        QVERIFY(fx.exec(QStringLiteral("INSERT INTO %1 VALUES ('%2')").arg(t, v)));
        const QByteArray sql = "select c from " + t.toUtf8() + ";\n";
        // A long column is 300 wide; its value is cut there in the text table, whole in INSERT output.
        Run r = runFile({}, Source::SQLite, sql);
        QVERIFY2(r.out.contains("  " + QString(300, QLatin1Char('v')) + "\n"), qPrintable(r.out));
        r = runFile({"-tT", "-q0"}, Source::SQLite, sql);
        QVERIFY(r.out.contains("INSERT INTO T VALUES ( \"" + v + "\" );\n"));
        // The quote text is doubled wherever it occurs.
        r = runFile({"-tT", "-q0", "-u**"}, Source::SQLite, "select 'a**b*' as c;\n");
        QVERIFY2(r.out.contains("INSERT INTO T VALUES ( **a****b*** );\n"), qPrintable(r.out));
    }

    void show()
    {
        SWTEST_REQUIRE(Source::SQLite);
        Fixture fx(Source::SQLite);
        const QString t = tableName("show");
        QVERIFY(fx.create(t, QStringLiteral("k integer, label varchar(5)")));
        Run r = runFile({}, Source::SQLite,
                        QStringLiteral("show\nshow show\nshow table %1\nshow tables\nshow column %2\nshow types\n")
                            .arg(t, t)
                            .toUtf8());
        // "show" and "show show" both print the help, so it appears twice; "show tables" prints
        // nothing before the next prompt.
        QCOMPARE(r.exitCode, 0);
        const QString help = QStringLiteral("\nshow\nshow driver [name]\nshow dsn [name]\nshow catalog [catalog]\n");
        QCOMPARE(r.out.count(help), 2);
        QVERIFY(r.out.contains("NOTE: use % as a wildcard as needed\n\n\n"));
        QVERIFY(r.out.contains("SQL> show tables\nSQL> show column"));
        // Splitting on the prompt gives one part per command, each beginning with the command's
        // echo, which the part lambda matches by prefix.
        const QStringList parts = r.out.split(QStringLiteral("SQL> "));
        auto part = [&parts](const QString &command) {
            for (const QString &p : parts)
                if (p.startsWith(command))
                    return p;
            return QString();
        };
        const QString tables = part(QStringLiteral("show table ") + t);
        QVERIFY(tables.contains("TABLE_NAME"));
        QVERIFY(tables.contains("  " + t));
        QVERIFY(tables.contains("\n1 rows returned\n"));
        const QString columns = part(QStringLiteral("show column ") + t);
        QVERIFY(columns.contains("COLUMN_NAME"));
        QVERIFY(columns.contains("\n2 rows returned\n"));
        QVERIFY(part(QStringLiteral("show types")).contains("TYPE_NAME"));
    }

    // Every "show" form on every source; the open transaction survives them.
    void showFormsOnEverySource_data() { addSources(); }
    void showFormsOnEverySource()
    {
        QFETCH(Source, source);
        SWTEST_REQUIRE(source);
        // The insert before the show forms stays in the open transaction, and the commit at the
        // end stores it. A count of 1 shows that no show form ended or rolled back the
        // transaction.
        Fixture fx(source);
        const QString t = tableName("forms");
        QVERIFY(fx.create(t, QStringLiteral("k integer")));
        const QStringList forms{"show", "show show", "show driver", "show dsn", "show catalog", "show catalog ",
                                "show catalog %", "show schema", "show schema ", "show schema %", "show table",
                                "show table " + t, "show tables", "show column " + t, "show column", "show types"};
        // A qualified name: schema.table, or database.table where the driver has no schemas.
        const QString qualified = source == Source::PostgreSQL ? "public." + t
                                  : source == Source::MariaDB  ? "swtest." + t
                                                               : QString();
        // SQLite has no qualified form, so the extra "show table" line is added only for
        // PostgreSQL and MariaDB.
        const QStringList all = qualified.isEmpty() ? forms : forms + QStringList{"show table " + qualified};
        const QByteArray input = QStringLiteral("insert into %1 values (1);\n%2\ncommit\n").arg(t, all.join('\n')).toUtf8();
        const Run r = runFile({"-m20"}, source, input);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains("Transaction committed.\n"), qPrintable(r.out));
        QCOMPARE(fx.value(QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt(), 1);
        const QStringList parts = r.out.split(QStringLiteral("SQL> "));
        // Returns what follows the form's echo and line feed, or an empty string when no part
        // starts with that exact form.
        auto listing = [&parts](const QString &form) {
            for (const QString &p : parts)
                if (p.startsWith(form + "\n"))
                    return p.mid(form.size() + 1);
            return QString();
        };
        // With and without the blank: one listing. Tests running beside
        // this one make and drop private databases and schemas ("stem_pid_n")
        // in the meantime, and sentinel schemas ("stem_pid_n_sentinel"):
        // their rows, and so the count, are left out.
        auto lasting = [&listing](const QString &form) {
            // Drops rows whose first cell ends in _digits_digits with an optional "_sentinel", and
            // the row count line, because other tests add and remove those schemas meanwhile.
            static const QRegularExpression passing(QStringLiteral("^  \\S+_[0-9]+_[0-9]+(_sentinel)? |^[0-9]+ rows returned$"));
            QStringList lines = listing(form).split('\n');
            lines.removeIf([](const QString &line) { return passing.match(line).hasMatch(); });
            return lines;
        };
        // A trailing blank after the keyword must give the same listing as the bare form.
        QCOMPARE(lasting("show catalog "), lasting("show catalog"));
        QCOMPARE(lasting("show schema "), lasting("show schema"));
        QVERIFY(listing("show catalog").contains("TABLE_CAT"));
        QVERIFY(listing("show schema").contains("TABLE_SCHEM"));
        if (source == Source::PostgreSQL)
            QVERIFY2(listing("show schema").contains("  public "), qPrintable(listing("show schema")));
        if (source != Source::SQLite)
            QVERIFY2(listing("show catalog").contains("  swtest "), qPrintable(listing("show catalog")));
        QVERIFY(listing("show table " + t).contains("  " + t));
        if (!qualified.isEmpty()) {
            const QString one = listing("show table " + qualified);
            QVERIFY2(one.contains("  " + t) && one.contains("\n1 rows returned\n"), qPrintable(one));
        }
        QVERIFY(listing("show column " + t).contains("\n1 rows returned\n"));
        QVERIFY(listing("show types").contains("TYPE_NAME"));
    }

    // A script that meets a failure ends with exit code 1; text left without
    // its terminator is reported, not executed.
    void scriptExitCodes_data()
    {
        // Every case runs twice, once from a file with -f and once piped on stdin, and both must
        // give the same exit code and error.
        QTest::addColumn<bool>("pipe");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        for (bool pipe : {false, true}) {
            const char *how = pipe ? "pipe: " : "file: ";
            QTest::addRow("%sclean", how) << pipe << QByteArray("select 1 as c;\n") << 0 << QString();
            // The failed statement makes the exit code 1, but the statement after it still runs
            // and prints "after".
            QTest::addRow("%sfailed statement", how)
                << pipe << QByteArray("select * from no_such_table_here;\nselect 'after' as c;\n") << 1
                << "[qzsql]ERROR: While preparing statement\n";
            QTest::addRow("%sunterminated", how)
                << pipe << QByteArray("select 1 as c;\nselect 'never'\n  as c\n") << 1
                << "[qzsql]ERROR: The unterminated statement at the end of the input was not executed\n";
            QTest::addRow("%sblank rest", how) << pipe << QByteArray("select 1 as c;  \n\n  \n") << 0 << QString();
            // Comments after the last statement, even one without a final line feed, do not count
            // as an unterminated statement.
            QTest::addRow("%strailing comments", how)
                << pipe << QByteArray("select 1 as c;\n-- it's the end\n  /* really; */ \n-- no line end") << 0
                << QString();
            QTest::addRow("%scomment before unterminated text", how)
                << pipe << QByteArray("select 1 as c;\n-- next\nselect 'never'\n") << 1
                << "[qzsql]ERROR: The unterminated statement at the end of the input was not executed\n";
            QTest::addRow("%sopen block comment", how) << pipe << QByteArray("select 1 as c;\n/* never closed\n") << 1
                << "[qzsql]ERROR: The unterminated statement at the end of the input was not executed\n";
            // A line with a NUL byte is ignored whole, so 'x' never shows; the next line runs, and
            // the exit code is 1.
            QTest::addRow("%sNUL byte", how) << pipe << (QByteArray("select 'x") + '\0' + "y' as c;\nselect 'ok' as c;\n") << 1
                                              << "[qzsql]ERROR: Input line contains a NUL byte and is ignored\n";
        }
    }
    void scriptExitCodes()
    {
        QFETCH(bool, pipe);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        SWTEST_REQUIRE(Source::SQLite);
        const Run r = pipe ? runTool({logon(Source::SQLite)}, input) : runFile({}, Source::SQLite, input);
        QCOMPARE(r.exitCode, exitCode);
        // With no expected error, stderr must hold exactly the session-ended notice and nothing
        // else.
        if (err.isEmpty())
            QCOMPARE(r.err, sessionEnded);
        else
            QVERIFY2(r.err.contains(err), qPrintable(r.err));
        QVERIFY(!r.out.contains("  never"));
        QVERIFY(!r.out.contains("  x"));
        if (input.contains("'after'"))
            QVERIFY(r.out.contains("  after"));
        if (input.contains("'ok'"))
            QVERIFY(r.out.contains("  ok"));
    }

    // Carriage returns inside a line reach the statement; piped input is
    // echoed after its prompt as file input is.
    void carriageReturnsAreKept_data()
    {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("file") << false;
        QTest::newRow("pipe") << true;
    }
    // The carriage return inside the literal reaches the driver, so length() gives 3 for a, CR, b.
    // The CRLF at the end of the line only ends it, so the second statement is echoed after its
    // prompt.
    void carriageReturnsAreKept()
    {
        QFETCH(bool, pipe);
        SWTEST_REQUIRE(Source::SQLite);
        const QByteArray input("select 'a\rb' as c, length('a\rb') as n;\r\nselect 'z' as c;\n");
        const Run r = pipe ? runTool({logon(Source::SQLite)}, input) : runFile({}, Source::SQLite, input);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains("  a\rb "), qPrintable(r.out));
        QVERIFY2(r.out.contains(QRegularExpression("  3 +\n")), qPrintable(r.out));
        QVERIFY(r.out.contains("SQL> select 'z' as c;\n"));
    }

    // A long line from a pipe arrives whole (its speed is measured by
    // bench/tarnwick/bench.py).
    void longPipedLine()
    {
        SWTEST_REQUIRE(Source::SQLite);
        // 2 × 1024 × 1024 = 2097152 characters; the length SQLite reports must match, so no part
        // of the line was cut.
        const QByteArray value(2 * 1024 * 1024, 'w');
        const Run r = runTool({logon(Source::SQLite)}, "select length('" + value + "') as n;\n");
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains(QRegularExpression("  2097152 *\n")));
    }

    void usageNamesThePasswordPrompt()
    {
        const Run r = runTool({});
        QVERIFY(r.err.contains(pad(QStringLiteral("   UID@DSN    asks for the password without echo"), 59) + "\n"));
        QVERIFY(r.err.contains("can be seen by other"));
    }

    // Ctrl-C at the prompt drops the typed line; during a statement it
    // cancels the statement; neither ends the program or its transaction.
    void interruptAtTheConsole()
    {
        // Sends keys through tmux so the tool runs at a terminal; the inserted row must survive
        // both interrupts and be committed.
        SWTEST_REQUIRE(Source::PostgreSQL);
        if (QStandardPaths::findExecutable(QStringLiteral("tmux")).isEmpty())
            QSKIP("tmux is not installed");
        Fixture fx(Source::PostgreSQL);
        const QString t = tableName("intr");
        QVERIFY(fx.create(t, QStringLiteral("k integer")));
        const QString session = QStringLiteral("twkint%1").arg(QCoreApplication::applicationPid());
        // "echo EXIT=$?" shows the tool's exit status in the pane, and the sleep keeps the pane
        // open so it can be read after the tool has ended.
        const QString command = QStringLiteral("env LC_ALL=C.UTF-8 '%1' '%2'; echo EXIT=$?; sleep 30")
                                    .arg(program(), logon(Source::PostgreSQL));
        const TmuxSession tmux(session, command);
        auto pane = [&] { return tmux.pane(); };
        QVERIFY2(tmux.waitFor(QStringLiteral("AutoCommit disabled by default.\nSQL>")), qPrintable(pane()));
        tmux.send({QStringLiteral("insert into %1 values (5)\\;").arg(t), "Enter"});
        QVERIFY2(tmux.waitFor(QStringLiteral("1 rows affected")), qPrintable(pane()));
        tmux.send({"select 'typed' as never"});
        QVERIFY2(tmux.waitFor(QStringLiteral("SQL> select 'typed' as never")), qPrintable(pane()));
        // Ctrl-C at the prompt leaves the typed line on screen and gives a new prompt, and the
        // line never runs.
        tmux.send({"C-c"});
        QVERIFY2(tmux.waitFor(QStringLiteral("select 'typed' as never\nSQL>")), qPrintable(pane()));
        tmux.send({"commit", "Enter"});
        QVERIFY2(tmux.waitFor(QStringLiteral("Transaction committed.")), qPrintable(pane()));
        QCOMPARE(fx.value(QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt(), 1);
        QVERIFY(!pane().contains("  never"));

        tmux.send({"select pg_sleep(120)\\;", "Enter"});
        QVERIFY2(tmux.waitFor(QStringLiteral("select pg_sleep(120);")), qPrintable(pane()));
        // The interrupt is sent only after the server shows the sleep as active, so it really
        // falls during the statement.
        QVERIFY(fx.waitForActive(QStringLiteral("pg_sleep(120)")));
        tmux.send({"C-c"});
        QVERIFY2(tmux.waitFor(QStringLiteral("[qzsql]ERROR: Statement interrupted")), qPrintable(pane()));
        // Cancelled on the server, not waited out.
        QCOMPARE(fx.value(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE state = 'active'"
                                         " AND position('pg_sleep(120)' in query) > 0 AND pid <> pg_backend_pid()"))
                     .toInt(),
                 0);
        tmux.send({"select 40+2 as v\\;", "Enter"});
        QVERIFY2(tmux.waitFor(QStringLiteral("1 rows returned")), qPrintable(pane()));
        tmux.send({"quit", "Enter"});
        QVERIFY2(tmux.waitFor(QStringLiteral("EXIT=")), qPrintable(pane()));
        // A shell reports 130 for a program ended by SIGINT (128 + 2); that would mean Ctrl-C
        // ended the tool.
        QVERIFY(!pane().contains("EXIT=130"));
    }

    // A script interrupted during a statement stops there and commits nothing.
    void interruptedScript()
    {
        // The script is piped in, and SIGINT is sent once the sleep is active on the server. The
        // tool must exit normally with code 1 and skip the third statement, and the count of 0
        // shows that the first insert was not committed either.
        SWTEST_REQUIRE(Source::PostgreSQL);
        Fixture fx(Source::PostgreSQL);
        const QString t = tableName("intrs");
        QVERIFY(fx.create(t, QStringLiteral("k integer")));
        QProcess p;
        p.setProcessEnvironment(toolEnvironment());
        p.start(program(), {logon(Source::PostgreSQL)});
        QVERIFY(p.waitForStarted());
        p.write(QStringLiteral("insert into %1 values (1);\nselect pg_sleep(120);\ninsert into %1 values (2);\n")
                    .arg(t)
                    .toUtf8());
        p.closeWriteChannel();
        QByteArray out;
        QElapsedTimer timer;
        timer.start();
        // Reads stdout until the sleep statement's echo appears, for at most 20 s.
        while (!out.contains("select pg_sleep(120);") && timer.elapsed() < 20000) {
            p.waitForReadyRead(200);
            out += p.readAllStandardOutput();
        }
        QVERIFY2(out.contains("select pg_sleep(120);"), out.constData());
        QVERIFY(fx.waitForActive(QStringLiteral("pg_sleep(120)")));
        ::kill(pid_t(p.processId()), SIGINT);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(err.contains("[qzsql]ERROR: Interrupted: the rest of the input is not executed"), qPrintable(err));
        QCOMPARE(fx.value(QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt(), 0);
    }

    void transactions_data() { addSources(); }
    void transactions()
    {
        QFETCH(Source, source);
        SWTEST_REQUIRE(source);
        Fixture fx(source);
        const QString t = tableName("tx");
        QVERIFY(fx.create(t, QStringLiteral("k integer")));
        const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + t;

        // Each run starts a new process, so the expected counts build up: 0 after rollback, 1
        // after commit, and still 1 after the third run.
        Run r = runFile({}, source, QStringLiteral("insert into %1 values (1);\nrollback\n").arg(t).toUtf8());
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains("Transaction rolled back.\n"));
        QCOMPARE(fx.value(count).toInt(), 0);

        r = runFile({}, source, QStringLiteral("insert into %1 values (1);\ncommit\nselect 1;\n").arg(t).toUtf8());
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains("Transaction committed.\n"));
        QCOMPARE(fx.value(count).toInt(), 1);

        // After commit, autocommit is switched off again before the next statement.
        r = runFile({}, source,
                    QStringLiteral("commit\ninsert into %1 values (2);\nrollback\n").arg(t).toUtf8());
        QCOMPARE(fx.value(count).toInt(), 1);

        // The end of the input commits, and says so on standard error.
        r = runFile({}, source, QStringLiteral("insert into %1 values (3);\n").arg(t).toUtf8());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(fx.value(count).toInt(), 2);
        QCOMPARE(r.err, sessionEnded);
        QVERIFY(!r.out.contains("Session ended"));

        // With -c every statement commits at once, so the rollback has nothing to undo and the
        // count reaches 3.
        r = runFile({"-c"}, source, QStringLiteral("insert into %1 values (4);\nrollback\n").arg(t).toUtf8());
        QVERIFY(r.out.contains("AutoCommit Enabled. \n"));
        QCOMPARE(fx.value(count).toInt(), 3);
    }

    // Each driver's failures keep their messages: a text the driver cannot
    // prepare, and one that fails as it runs; the work around them stays.
    void failedStatements_data()
    {
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("missingTable");
        const QString preparing = QStringLiteral("[qzsql]ERROR: While preparing statement\n");
        const QString executing = QStringLiteral("[qzsql]ERROR: While executing statement\n");
        QTest::newRow("SQLite") << Source::SQLite << preparing;
        // The PostgreSQL driver prepares on the client: the server finds the table missing.
        QTest::newRow("PostgreSQL") << Source::PostgreSQL << executing;
        QTest::newRow("MariaDB") << Source::MariaDB << preparing;
    }
    void failedStatements()
    {
        QFETCH(Source, source);
        QFETCH(QString, missingTable);
        SWTEST_REQUIRE(source);
        Fixture fx(source);
        const QString t = tableName("fail");
        // The primary key makes the second insert of 1 fail while executing. The missing table
        // fails at prepare or execute time according to the driver, and both inserts around the
        // failures stay, giving 2 rows.
        QVERIFY(fx.create(t, QStringLiteral("k integer primary key")));
        const Run r = runFile({}, source,
                              QStringLiteral("insert into %1 values (1);\nselect * from %1_missing;\n"
                                             "insert into %1 values (1);\ninsert into %1 values (2);\n")
                                  .arg(t)
                                  .toUtf8());
        QCOMPARE(r.exitCode, 1);
        const QString executing = QStringLiteral("[qzsql]ERROR: While executing statement\n");
        QCOMPARE(r.err, missingTable + executing + sessionEnded);
        QVERIFY2(r.out.contains("select * from " + t + "_missing\n\n"), qPrintable(r.out));
        // The driver's own diagnostics of each failure are shown.
        QCOMPARE(r.out.count(QStringLiteral("ERROR ")), 2);
        QCOMPARE(fx.value(QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt(), 2);
    }

    void valuesAndCounts_data() { addSources(); }
    void valuesAndCounts()
    {
        QFETCH(Source, source);
        SWTEST_REQUIRE(source);
        Fixture fx(source);
        const QString t = tableName("val");
        QVERIFY(fx.create(t, QStringLiteral("k integer, name varchar(40), note varchar(200)")));
        // CJK everywhere; a character outside the BMP where the driver passes it through.
        const QString cjk = QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");
        // SQLite's row leaves the character outside the BMP out, so only the CJK text is checked
        // there.
        const QString nonBmp = source == Source::SQLite ? QString() : QString::fromUtf8("\xF0\x9D\x84\x9E");
        const QString word = cjk + nonBmp;
        const QByteArray input = QStringLiteral("insert into %1 values (1, 'plain', 'x');\n"
                                                "insert into %1 values (2, '%2', NULL);\n"
                                                "insert into %1 values (3, 'it''s', 'y');\n"
                                                "select k, name, note from %1 order by k;\n"
                                                "update %1 set note = 'z';\n"
                                                "commit\n")
                                     .arg(t, word)
                                     .toUtf8();
        Run r = runFile({"-m30"}, source, input);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        // Three single-row inserts print "1 rows affected" each, and the update touches all three
        // rows.
        QCOMPARE(r.out.count(QStringLiteral("\n1 rows affected\n")), 3);
        QVERIFY(r.out.contains("\n3 rows returned\n"));
        QVERIFY(r.out.contains("\n3 rows affected\n"));
        QVERIFY(r.out.contains("  " + word + " "));
        QVERIFY(r.out.contains("  it's "));
        QCOMPARE(fx.value(QStringLiteral("SELECT name FROM %1 WHERE k = 2").arg(t)).toString(), word);

        // "-q1" quotes the name column with "'", so the apostrophe in it's is doubled.
        r = runFile({"-tT", "-q1", "-u'"}, source, QStringLiteral("select k, name from %1 order by k;\n").arg(t).toUtf8());
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(QStringLiteral("INSERT INTO T VALUES ( 2, '%1' );\nINSERT INTO T VALUES ( 3, 'it''s' );\n")
                                    .arg(word)),
                 qPrintable(r.out));
    }

    void passwordLeavesTheArgumentList()
    {
        SWTEST_REQUIRE(Source::PostgreSQL);
        QProcess p;
        p.setProcessEnvironment(toolEnvironment());
        // The process id makes the password text unique, so finding it in /proc or in the output
        // could only come from this run.
        const QString secret = QStringLiteral("Secret%1").arg(QCoreApplication::applicationPid());
        p.start(program(), {swtest::user(Source::PostgreSQL) + "/" + secret + "@" + swtest::dsn(Source::PostgreSQL)});
        QVERIFY(p.waitForStarted());
        QElapsedTimer timer;
        timer.start();
        QByteArray out;
        // Stops waiting once the prompt appears, 20 s have passed, or the process has already
        // ended.
        while (!out.contains("SQL> ") && timer.elapsed() < 20000 && p.state() == QProcess::Running) {
            p.waitForReadyRead(200);
            out += p.readAllStandardOutput();
        }
        QVERIFY2(out.contains("SQL> "), out.constData());
        // /proc/<pid>/cmdline is read while the tool is still running, before stdin is closed. The
        // password part must be masked with "/xxxxxx" in the argument list.
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(p.processId()));
        QVERIFY(cmdline.open(QIODevice::ReadOnly));
        const QByteArray args = cmdline.readAll();
        p.closeWriteChannel();
        p.waitForFinished();
        QVERIFY(!args.contains(secret.toUtf8()));
        QVERIFY(args.contains("/xxxxxx"));
        QVERIFY(!(out + p.readAll()).contains(secret.toUtf8()));
    }

    void interactive()
    {
        // At a real terminal: the up arrow recalls the previous line, "C-u" clears it, and a line
        // feed inside an open quote gives the continuation prompt.
        SWTEST_REQUIRE(Source::SQLite);
        if (QStandardPaths::findExecutable(QStringLiteral("tmux")).isEmpty())
            QSKIP("tmux is not installed");
        const QString session = QStringLiteral("twk%1").arg(QCoreApplication::applicationPid());
        const QString command = QStringLiteral("env LC_ALL=C.UTF-8 '%1' '/@%2'; echo EXIT=$?; sleep 30")
                                    .arg(program(), swtest::dsn(Source::SQLite));
        const TmuxSession tmux(session, command);
        auto pane = [&] { return tmux.pane(); };
        auto waitFor = [&](const QString &text) { return tmux.waitFor(text); };

        // The pane drops trailing blanks: the prompt "SQL> " shows as "SQL>".
        QVERIFY2(waitFor(QStringLiteral("AutoCommit disabled by default.\nSQL>")), qPrintable(pane()));
        tmux.send({"select 40+2 as v\\;", "Enter"});
        QVERIFY2(waitFor(QStringLiteral("1 rows returned")), qPrintable(pane()));
        // ("\\;" keeps tmux from reading the ";" as its command separator.)
        // History: the previous line comes back with the up arrow.
        tmux.send({"Up"});
        QVERIFY2(waitFor(QStringLiteral("1 rows returned\nSQL> select 40+2 as v;")), qPrintable(pane()));
        tmux.send({"C-u", "select 'a", "Enter"});
        QVERIFY2(waitFor(QStringLiteral("SQL (text currently in quotes)>-")), qPrintable(pane()));
        tmux.send({"b' as w\\;", "Enter"});
        QVERIFY2(waitFor(QStringLiteral("  a\nb")), qPrintable(pane()));
        tmux.send({"quit", "Enter"});
        QVERIFY2(waitFor(QStringLiteral("EXIT=0")), qPrintable(pane()));
        // "  42" must appear exactly once: from the first query's result, never from the recalled
        // line, which is cleared without running.
        QCOMPARE(pane().count(QRegularExpression(QStringLiteral("^  42$"), QRegularExpression::MultilineOption)), 1);
    }

    // At the console: the tool's commands with their terminator stay the
    // tool's; a session ends cleanly after commit, and a plain quit says that
    // it commits what is pending.
    void interactiveSessionEnd()
    {
        // The first session commits and then quits with a terminator: no error and no notice. The
        // second quits plainly with an insert pending, which prints the notice and commits, so the
        // count is 1.
        SWTEST_REQUIRE(Source::SQLite);
        if (QStandardPaths::findExecutable(QStringLiteral("tmux")).isEmpty())
            QSKIP("tmux is not installed");
        Fixture fx(Source::SQLite);
        const QString t = tableName("quit");
        QVERIFY(fx.create(t, QStringLiteral("k integer")));
        const QString command = QStringLiteral("env LC_ALL=C.UTF-8 '%1' '/@%2'; echo EXIT=$?; sleep 30")
                                    .arg(program(), swtest::dsn(Source::SQLite));
        {
            const TmuxSession tmux(QStringLiteral("twkq%1").arg(QCoreApplication::applicationPid()), command);
            QVERIFY2(tmux.waitFor(QStringLiteral("AutoCommit disabled by default.\nSQL>")), qPrintable(tmux.pane()));
            tmux.send({"select 1 as one\\;", "Enter"});
            QVERIFY2(tmux.waitFor(QStringLiteral("1 rows returned")), qPrintable(tmux.pane()));
            tmux.send({"commit\\;", "Enter"});
            QVERIFY2(tmux.waitFor(QStringLiteral("Transaction committed.")), qPrintable(tmux.pane()));
            tmux.send({"quit\\;", "Enter"});
            QVERIFY2(tmux.waitFor(QStringLiteral("EXIT=0")), qPrintable(tmux.pane()));
            QVERIFY2(!tmux.pane().contains(QStringLiteral("ERROR")), qPrintable(tmux.pane()));
            QVERIFY(!tmux.pane().contains(QStringLiteral("Session ended")));
        }
        {
            const TmuxSession tmux(QStringLiteral("twkh%1").arg(QCoreApplication::applicationPid()), command);
            QVERIFY2(tmux.waitFor(QStringLiteral("AutoCommit disabled by default.\nSQL>")), qPrintable(tmux.pane()));
            tmux.send({"help\\;", "Enter"});
            QVERIFY2(tmux.waitFor(QStringLiteral("  rollback      rolls the open transaction back")), qPrintable(tmux.pane()));
            tmux.send({QStringLiteral("insert into %1 values (7)\\;").arg(t), "Enter"});
            QVERIFY2(tmux.waitFor(QStringLiteral("1 rows affected")), qPrintable(tmux.pane()));
            tmux.send({"quit", "Enter"});
            QVERIFY2(tmux.waitFor(QStringLiteral("Session ended: the statements not committed yet are committed.")),
                     qPrintable(tmux.pane()));
            QVERIFY2(tmux.waitFor(QStringLiteral("EXIT=0")), qPrintable(tmux.pane()));
            QVERIFY2(!tmux.pane().contains(QStringLiteral("ERROR")), qPrintable(tmux.pane()));
        }
        QCOMPARE(fx.value(QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt(), 1);
    }

    void passwordPrompt()
    {
        // A log-on without a password makes the tool ask for one. The pane must show "Password:"
        // alone on its line, so the typed text was not echoed.
        SWTEST_REQUIRE(Source::MariaDB);
        if (QStandardPaths::findExecutable(QStringLiteral("tmux")).isEmpty())
            QSKIP("tmux is not installed");
        const QString session = QStringLiteral("twkpw%1").arg(QCoreApplication::applicationPid());
        const QString command = QStringLiteral("env LC_ALL=C.UTF-8 '%1' '%2@%3'; echo EXIT=$?; sleep 30")
                                    .arg(program(), swtest::user(Source::MariaDB), swtest::dsn(Source::MariaDB));
        const TmuxSession tmux(session, command);
        auto pane = [&] { return tmux.pane(); };
        auto waitFor = [&](const QString &text) { return tmux.waitFor(text); };
        QVERIFY2(waitFor(QStringLiteral("Password:")), qPrintable(pane()));
        // Typed without echo.
        tmux.send({swtest::password(Source::MariaDB), "Enter"});
        QVERIFY2(waitFor(QStringLiteral("AutoCommit disabled by default.\nSQL>")), qPrintable(pane()));
        // Nothing was echoed after the prompt.
        QVERIFY(pane().contains(QRegularExpression(QStringLiteral("^Password:$"), QRegularExpression::MultilineOption)));
        tmux.send({"quit", "Enter"});
        QVERIFY2(waitFor(QStringLiteral("EXIT=0")), qPrintable(pane()));
    }
};

// QTEST_GUILESS_MAIN runs the tests inside a QCoreApplication, without GUI support.
QTEST_GUILESS_MAIN(TestTarnwick)
#include "tst_tarnwick.moc"
