// The program's logic against the fake driver manager: log-on parsing,
// failures of commit, rollback and listings, diagnostics and the width rules.

#include "Capture.h"
#include "FakeOdbc.h"
#include "Tarnwick.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <clocale>

namespace {

// What one run of the tool gives back; ok stays false whenever parsing failed, because run is then
// never called.
struct Result {
    bool parsed = false;
    bool ok = false;
    std::string out, err;
};

// Runs the tool on args (the program name is added) with input as the
// statement file.
Result runTool(QStringList args, const QByteArray &input)
{
    // Static, so one temporary directory serves every call in the process; the file is opened with
    // Truncate, so input from an earlier test never leaks into the next.
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("input.sql"));
    QFile f(file);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(input);
    f.close();
    // The file flag is glued to its path with no blank, and the program name goes in front, so the
    // list becomes tarnwick, -f<path>, then the caller's arguments.
    args.prepend(QStringLiteral("-f") + file);
    args.prepend(QStringLiteral("tarnwick"));
    // storage owns the UTF-8 bytes that argv points into, so it must outlive the Tarnwick call;
    // argv is built only after storage is complete, so no later push_back can move those bytes.
    std::vector<QByteArray> storage;
    for (const QString &a : args)
        storage.push_back(a.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &s : storage)
        argv.push_back(s.data());
    // A trailing null ends the array as in C's argv; the count passed below is storage.size(),
    // which leaves it out.
    argv.push_back(nullptr);
    Result r;
    // Both streams are captured before the Tarnwick object exists and finished after its block
    // closes, so anything written while it is destroyed lands in the Result too.
    Capture out(stdout);
    Capture err(stderr);
    {
        Tarnwick t;
        r.parsed = t.parseArguments(static_cast<int>(storage.size()), argv.data());
        if (r.parsed)
            r.ok = t.run();
    }
    r.err = err.finish();
    r.out = out.finish();
    return r;
}

// True when part occurs anywhere in text.
bool contains(const std::string &text, const char *part) { return text.find(part) != std::string::npos; }

// Gives the fake driver's log entries that follow the first one equal to entry, or an empty list
// when entry is absent. For a log {Connect, EndTran ROLLBACK, EndTran ROLLBACK, Disconnect},
// after("EndTran ROLLBACK") is {EndTran ROLLBACK, Disconnect}.
std::vector<std::string> after(const std::string &entry)
{
    const auto &log = fakeodbc::state().log;
    auto it = std::find(log.begin(), log.end(), entry);
    return it == log.end() ? std::vector<std::string>{} : std::vector<std::string>(it + 1, log.end());
}

} // namespace

class TestTarnwickLogic : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Any test fails here if the system lacks the C.UTF-8 locale, since the width and cut
        // rules below depend on UTF-8 decoding.
        QVERIFY(std::setlocale(LC_ALL, "C.UTF-8"));
        localeEncoding = "C.UTF-8";
        initConsoleOutput();
    }
    // QtTest calls init before each test function and before each data row, so every case starts
    // from an empty fake driver.
    void init()
    {
        fakeodbc::reset();
        // A zero poll interval means no waiting between polls of a running statement, which keeps
        // the tests fast.
        ODBCStatement::pollIntervalMs = 0;
    }

    // The connect column is the fake's log entry "Connect <source> <user> <password>". For
    // "u/p@first@second" the source is what follows the last '@', so the call gets second, u, p.
    // The password in argv is overwritten with one x per character, so "tiger" becomes "xxxxx" and
    // the string keeps its length. Without '@' the source is empty, and a bare word is taken as
    // the user.
    void logon_data()
    {
        QTest::addColumn<QString>("logon");
        QTest::addColumn<QString>("connect");
        QTest::addColumn<QString>("argvAfter");
        QTest::newRow("user, password, source") << "scott/tiger@sales" << "Connect sales scott tiger" << "scott/xxxxx@sales";
        QTest::newRow("last source wins") << "u/p@first@second" << "Connect second u p" << "u/x@first@second";
        QTest::newRow("no password part") << "u@sales" << "Connect sales u " << "u@sales";
        QTest::newRow("empty user and password") << "/@sales" << "Connect sales  " << "/@sales";
        QTest::newRow("user only") << "sales" << "Connect  sales " << "sales";
        QTest::newRow("password with at-free source") << "u/p" << "Connect  u p" << "u/x";
    }
    void logon()
    {
        QFETCH(QString, logon);
        QFETCH(QString, connect);
        QFETCH(QString, argvAfter);
        QByteArray arg = logon.toUtf8();
        char name[] = "tarnwick";
        // Only the program name and the log-on are passed, so argc is 2 and the null ends the
        // array.
        char *argv[] = {name, arg.data(), nullptr};
        Capture out(stdout);
        {
            Tarnwick t;
            QVERIFY(t.parseArguments(2, argv));
            // The password leaves the argument list as soon as it is read.
            QCOMPARE(QString::fromUtf8(argv[1]), argvAfter);
            Capture in(stdin); // not a terminal: no password prompt
            // The result of run is not checked; only the connect call recorded in the log matters
            // here.
            t.run();
        }
        out.finish();
        // On failure the message shows the first log entry, which is the connect line that was
        // actually made.
        QVERIFY2(fakeodbc::logged(connect.toStdString()), fakeodbc::state().log.front().c_str());
    }

    // Each row makes one driver function fail. The commit and show table rows put a select after
    // the failing command, and that select must never be prepared.
    void failedBuiltinsEndTheRunWithFailure_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("message");
        QTest::newRow("commit") << QByteArray("commit\nselect 1;\n") << "SQLEndTran"
                                << "[qzsql]ERROR: Failed to commit the transaction\n";
        QTest::newRow("show table") << QByteArray("show table\nselect 1;\n") << "SQLTablesW"
                                    << "[qzsql]ERROR: Failed to get tables\n";
        QTest::newRow("show types") << QByteArray("show types\n") << "SQLGetTypeInfoW"
                                    << "[qzsql]ERROR: Failed to get type info\n";
    }
    void failedBuiltinsEndTheRunWithFailure()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, function);
        QFETCH(QString, message);
        // The fake driver's script maps a function name to the return codes it hands out, here
        // SQL_ERROR.
        fakeodbc::state().script[function.toStdString()] = {SQL_ERROR};
        const Result r = runTool({"u/p@d"}, input);
        QVERIFY(r.parsed);
        QVERIFY(!r.ok);
        QVERIFY2(contains(r.err, message.toUtf8().constData()), r.err.c_str());
        QVERIFY(fakeodbc::state().prepared.empty()); // the loop ended at the failure
        // Log-off still happens after a failed built-in command.
        QVERIFY(fakeodbc::logged("Disconnect"));
    }

    void failedRollbackNeverCommits()
    {
        // Every end-transaction call is scripted to fail, so the rollback command's own EndTran
        // reports an error.
        fakeodbc::state().script["SQLEndTran"] = {SQL_ERROR};
        const Result r = runTool({"u/p@d"}, "insert into t values (1);\nrollback\n");
        QVERIFY(!r.ok);
        QVERIFY(contains(r.err, "[qzsql]ERROR: Failed to rollback the transaction\n"));
        // After the failed rollback: another rollback, never autocommit on before it, then log-off.
        const std::vector<std::string> rest = after("EndTran ROLLBACK");
        QVERIFY(!rest.empty());
        QCOMPARE(rest.front(), std::string("EndTran ROLLBACK"));
        QCOMPARE(rest.back(), std::string("Disconnect"));
        // Counted over the whole log, so neither the failed rollback nor the end of the session
        // may commit at any point.
        QCOMPARE(std::count(fakeodbc::state().log.begin(), fakeodbc::state().log.end(), "EndTran COMMIT"), 0);
    }

    // The end of the session commits statements not committed yet and says
    // so; with nothing pending it only logs off, after commit;, quit; and the rest.
    void endOfSession_data()
    {
        // The quit row's later select 2 never runs. commit; leaves nothing pending, so quit; only
        // logs off. A rollback also clears pending work. help, show and exit are the tool's own
        // commands, so nothing runs in that row.
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("commitsAtTheEnd");
        QTest::newRow("end of input") << QByteArray("insert into t values (1);\n") << true;
        QTest::newRow("quit") << QByteArray("insert into t values (1);\nquit\nselect 2;\n") << true;
        QTest::newRow("quit with terminator") << QByteArray("insert into t values (1);\n quit; \n") << true;
        QTest::newRow("committed, then quit;") << QByteArray("select 1;\ncommit;\nquit;\n") << false;
        QTest::newRow("rolled back") << QByteArray("insert into t values (1);\nrollback\n") << false;
        QTest::newRow("nothing run") << QByteArray("help;\nshow;\nexit;\n") << false;
    }
    void endOfSession()
    {
        QFETCH(QByteArray, input);
        QFETCH(bool, commitsAtTheEnd);
        const Result r = runTool({"u/p@d"}, input);
        QVERIFY2(r.ok, r.err.c_str());
        const auto &log = fakeodbc::state().log;
        QCOMPARE(log.back(), std::string("Disconnect"));
        // Commit and rollback switch autocommit on themselves, right after their EndTran.
        QVERIFY(log.size() >= 3);
        // An end-of-session commit is recognised as Autocommit ON right before Disconnect with no
        // EndTran just before it. In the log "EndTran COMMIT, Autocommit ON, Disconnect" the
        // switch belongs to the commit command, so the check is false. In "…, Autocommit ON,
        // Disconnect" with a statement before it, the check is true.
        const bool autocommitOnAtTheEnd =
            log[log.size() - 2] == "Autocommit ON" && log[log.size() - 3].rfind("EndTran", 0) != 0;
        QCOMPARE(autocommitOnAtTheEnd, commitsAtTheEnd);
        // The notice goes to standard error, so a script's redirected results stay clean.
        QCOMPARE(contains(r.err, "Session ended: the statements not committed yet are committed.\n"), commitsAtTheEnd);
        QVERIFY(!contains(r.out, "Session ended"));
        // The tool's own commands never reach the driver.
        for (const std::u16string &sql : fakeodbc::state().prepared)
            QVERIFY2(sql.find(u"quit") == std::u16string::npos && sql.find(u"commit") == std::u16string::npos &&
                         sql.find(u"help") == std::u16string::npos && sql.find(u"exit") == std::u16string::npos,
                     fakeodbc::utf8(sql).c_str());
        // A session that commits at the end must have sent at least one statement to the driver.
        QVERIFY(!fakeodbc::state().prepared.empty() || !commitsAtTheEnd);
    }

    // Listings, the version and --help end the run with 0; their failures and
    // unknown options with 1.
    void commandLineExitCodes_data()
    {
        // Every row here makes parseArguments return false, so run never starts and exitCode alone
        // separates success from failure.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::newRow("-s") << QStringList{"-s"} << 0 << "Data Source Name";
        QTest::newRow("-r") << QStringList{"-r"} << 0 << "Driver";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "Tarnwick 2.3\n";
        QTest::newRow("--help") << QStringList{"--help"} << 0 << QString();
        QTest::newRow("--other") << QStringList{"--other"} << 1 << QString();
    }
    void commandLineExitCodes()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, out);
        // The program name comes first, and argc counts it together with the options.
        std::vector<QByteArray> storage{"tarnwick"};
        for (const QString &a : args)
            storage.push_back(a.toUtf8());
        std::vector<char *> argv;
        for (QByteArray &a : storage)
            argv.push_back(a.data());
        Capture o(stdout);
        Capture e(stderr);
        int exit = -1;
        {
            Tarnwick t;
            QVERIFY(!t.parseArguments(int(argv.size()), argv.data()));
            exit = t.exitCode();
        }
        const std::string err = e.finish();
        const std::string text = o.finish();
        QCOMPARE(exit, code);
        QVERIFY2(contains(text, out.toUtf8().constData()), text.c_str());
        // --help and unknown long options print the usage text to standard error; --version and
        // the single-dash listings do not, so they are not checked for it.
        if (args.first().startsWith("--") && args.first() != "--version")
            QVERIFY(contains(err, "Usage:"));
    }

    void failedListingExitsWithOne()
    {
        // The data source listing fails at the driver, so -s still stops parsing but now ends with
        // 1.
        fakeodbc::state().script["SQLDataSourcesW"] = {SQL_ERROR};
        char name[] = "tarnwick", option[] = "-s";
        char *argv[] = {name, option, nullptr};
        Capture o(stdout);
        Capture e(stderr);
        int exit = -1;
        {
            Tarnwick t;
            QVERIFY(!t.parseArguments(2, argv));
            exit = t.exitCode();
        }
        o.finish();
        QVERIFY(contains(e.finish(), "[qzsql]ERROR: While getting data source listing\n"));
        QCOMPARE(exit, 1);
    }

    void catalogueListingsPassEmptyNames_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("schemas");
        QTest::addColumn<QString>("call");
        // The fake logs Tables with each argument quoted, or null for no pointer: catalogue,
        // schema, table, type. Catalogue and schema listings enumerate with '%' and leave the
        // other names empty. A table listing passes null catalogue and schema with type 'TABLE'. A
        // qualified name is split from the right, so a.b.c.d gives table d, schema c and catalogue
        // a.b.
        QTest::newRow("catalog") << QByteArray("show catalog\n") << true << "Tables '%' '' '' null";
        QTest::newRow("catalog pattern") << QByteArray("show catalog sw%\n") << true << "Tables 'sw%' '' '' null";
        QTest::newRow("schema") << QByteArray("show schema\n") << true << "Tables '' '%' '' null";
        // A blank without an argument is the same enumeration, never all names empty.
        QTest::newRow("catalog and blank") << QByteArray("show catalog \n") << true << "Tables '%' '' '' null";
        QTest::newRow("schema and blank") << QByteArray("show schema \n") << true << "Tables '' '%' '' null";
        QTest::newRow("schema pattern") << QByteArray("show schema pub%\n") << true << "Tables '' 'pub%' '' null";
        QTest::newRow("table") << QByteArray("show table\n") << true << "Tables null null null 'TABLE'";
        QTest::newRow("table pattern") << QByteArray("show table CUST%\n") << true << "Tables null null 'CUST%' 'TABLE'";
        // Qualified table names are split into catalogue, schema and table.
        QTest::newRow("schema.table") << QByteArray("show table public.orders\n") << true
                                      << "Tables null 'public' 'orders' 'TABLE'";
        QTest::newRow("catalog.schema.table") << QByteArray("show table shop.public.ord%\n") << true
                                              << "Tables 'shop' 'public' 'ord%' 'TABLE'";
        QTest::newRow("more dots: the catalogue keeps them") << QByteArray("show table a.b.c.d\n") << true
                                                             << "Tables 'a.b' 'c' 'd' 'TABLE'";
        QTest::newRow("qualifier.table without schemas") << QByteArray("show table shop.orders\n") << false
                                                          << "Tables 'shop' null 'orders' 'TABLE'";
    }
    void catalogueListingsPassEmptyNames()
    {
        QFETCH(QByteArray, input);
        QFETCH(bool, schemas);
        QFETCH(QString, call);
        // With schemaUsage zero, a two-part name goes to catalogue and table and the schema stays
        // null, as the last row expects.
        if (!schemas)
            fakeodbc::state().schemaUsage = 0;
        const Result r = runTool({"u/p@d"}, input);
        QVERIFY(r.ok);
        QVERIFY2(fakeodbc::logged(call.toStdString()), r.out.c_str());
    }

    // A statement runs in one call unless it holds a parameter marker.
    void statementsWithoutMarkersRunDirectly_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("direct");
        QTest::newRow("plain") << QByteArray("insert into t values (1);\n") << true;
        QTest::newRow("in a text") << QByteArray("select 'why?' as q;\n") << true;
        QTest::newRow("in a name") << QByteArray("select \"a?\", `b?` from t;\n") << true;
        QTest::newRow("in comments") << QByteArray("select /* ? */ 1 -- ?\n;\n") << true;
        QTest::newRow("marker") << QByteArray("select * from t where k = ?;\n") << false;
        QTest::newRow("marker after a text") << QByteArray("select 'a' || ? from t;\n") << false;
    }
    void statementsWithoutMarkersRunDirectly()
    {
        QFETCH(QByteArray, input);
        QFETCH(bool, direct);
        const Result r = runTool({"u/p@d"}, input);
        // A direct run is one SQLExecDirectW with no prepare. A marker takes SQLPrepareW and then
        // SQLExecute. Either way the fake records exactly one statement text.
        QCOMPARE(fakeodbc::count("SQLExecDirectW"), direct ? 1 : 0);
        QCOMPARE(fakeodbc::count("SQLPrepareW"), direct ? 0 : 1);
        QCOMPARE(fakeodbc::count("SQLExecute"), direct ? 0 : 1);
        QCOMPARE(fakeodbc::state().prepared.size(), std::size_t(1));
    }

    // A failed direct execution is told apart as before: a text that does not
    // prepare (prepared apart, never executed again) or one that failed as it
    // ran. Only a statement that ran leaves work for the end of the session.
    void failedDirectStatementsKeepTheirMessages_data()
    {
        QTest::addColumn<bool>("prepares");
        QTest::addColumn<QString>("message");
        QTest::newRow("does not prepare") << false << "[qzsql]ERROR: While preparing statement\n";
        QTest::newRow("fails as it runs") << true << "[qzsql]ERROR: While executing statement\n";
    }
    void failedDirectStatementsKeepTheirMessages()
    {
        QFETCH(bool, prepares);
        QFETCH(QString, message);
        // Direct execution always fails. In the first row the prepare that follows fails as well,
        // which the tool reports as a preparing error. When the prepare succeeds, the failure is
        // reported as an execution error.
        fakeodbc::state().script["SQLExecDirectW"] = {SQL_ERROR};
        if (!prepares)
            fakeodbc::state().script["SQLPrepareW"] = {SQL_ERROR};
        const Result r = runTool({"u/p@d"}, "insert into t values (1);\n");
        QVERIFY2(contains(r.err, message.toUtf8().constData()), r.err.c_str());
        // The statement is echoed to standard output and followed by a blank line even though it
        // failed.
        QVERIFY(contains(r.out, "insert into t values (1)\n\n"));
        // Exactly one direct run and one prepare, and the prepared text is never executed again.
        QCOMPARE(fakeodbc::count("SQLExecDirectW"), 1);
        QCOMPARE(fakeodbc::count("SQLPrepareW"), 1);
        QCOMPARE(fakeodbc::count("SQLExecute"), 0);
        // The session-end commit notice appears only when the statement counted as having run.
        QCOMPARE(contains(r.err, "Session ended"), prepares);
    }

    // What the driver reports beside a statement without rows (a failed
    // statement of its own, a server warning) is shown.
    void warningsBesideAStatementAreShown()
    {
        // The insert succeeds with info, carries one diagnostic record and reports one affected
        // row.
        fakeodbc::state().script["SQLExecDirectW"] = {SQL_SUCCESS_WITH_INFO};
        fakeodbc::Diag d;
        d.state = u"01000";
        d.text = u"SAVEPOINT can only be used in transaction blocks";
        fakeodbc::state().diags = {d};
        fakeodbc::state().rowCount = 1;
        const Result r = runTool({"u/p@d"}, "insert into t values (1);\n");
        QVERIFY(r.ok);
        // The diagnostic goes to standard output as INFO, its state and its text, and a one-line
        // summary goes to standard error.
        QVERIFY2(contains(r.out, "INFO 01000 SAVEPOINT can only be used in transaction blocks\n"), r.out.c_str());
        QVERIFY(contains(r.err, "[qzsql]INFO: There were warnings or errors\n"));
        QVERIFY(contains(r.out, "1 rows affected\n"));
    }

    void diagnosticsDoNotSuppressLaterRowCounts()
    {
        // One column named A with display size 3, and one row whose single value is not null. Only
        // the first direct execution is scripted to return info.
        fakeodbc::state().columns = {{u"A", 3}};
        fakeodbc::state().rows = {{{false, u"1"}}};
        fakeodbc::state().script["SQLExecDirectW"] = {SQL_SUCCESS_WITH_INFO};
        fakeodbc::Diag d;
        d.state = u"01000";
        d.text = u"a warning";
        fakeodbc::state().diags = {d};
        const Result r = runTool({"-v", "u/p@d"}, "select 1;\nselect 2;\n");
        QVERIFY(r.ok);
        // The first result meets the warning; the second one counts again.
        QCOMPARE(std::count(r.err.begin(), r.err.end(), '\n'), 2L);
        QVERIFY(contains(r.err, "Session ended: the statements not committed yet are committed.\n"));
        QVERIFY(contains(r.err, "[qzsql]INFO: There were warnings or errors\n"));
        QVERIFY(contains(r.out, "1 rows returned\n"));
        // With -v, the diagnostic's own text does not reach standard output.
        QVERIFY(!contains(r.out, "a warning"));
    }

    void textWidths_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("displaySize");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("dashes");
        QTest::addColumn<QString>("row");
        // The column width is the larger of the label length and the display size, where an unset
        // size counts as 10. It is then limited by -m and by 300. Each cell starts with two
        // blanks, and the dash line is a blank followed by width+1 dashes. For ID with size 11 the
        // width is 11, so the header is "  ID" plus 9 blanks and the dash line has 12 dashes. For
        // LONGLABEL with size 2 the width is 9 and there are 10 dashes.
        QTest::newRow("display size wins") << QStringList() << "ID" << 11 << "42" << "  ID         "
                                           << " " + QString(12, '-') << "  42         ";
        QTest::newRow("label wins") << QStringList() << "LONGLABEL" << 2 << "7" << "  LONGLABEL"
                                    << " " + QString(10, '-') << "  7        ";
        QTest::newRow("unset size counts 10") << QStringList() << "X" << int(fakeodbc::unsetSize) << "v" << "  X" + QString(9, ' ')
                                              << " " + QString(11, '-') << "  v" + QString(9, ' ');
        // -m5 limits the 40-wide column to 5, so the header is "  NAME " and the value shows as
        // abcde. The -m3 row checks that a multi-byte value is cut between whole characters.
        QTest::newRow("maximum width cuts") << QStringList{"-m5"} << "NAME" << 40 << "abcdefghij" << "  NAME "
                                            << " ------" << "  abcde";
        QTest::newRow("cut at character boundary") << QStringList{"-m3"} << "N" << 10
                                                   << QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE6\x97\xA5")
                                                   << "  N  " << " ----"
                                                   << QString::fromUtf8("  \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");
        // A display size of 100000 is capped to 300, so there are 301 dashes and only 300 of the
        // 400 characters are shown.
        QTest::newRow("capped at 300") << QStringList() << "T" << 100000 << QString(400, 'w')
                                       << "  T" + QString(299, ' ') << " " + QString(301, '-') << "  " + QString(300, 'w');
    }
    void textWidths()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, label);
        QFETCH(int, displaySize);
        QFETCH(QString, value);
        QFETCH(QString, header);
        QFETCH(QString, dashes);
        QFETCH(QString, row);
        fakeodbc::state().columns = {{label.toStdU16String(), displaySize}};
        fakeodbc::state().rows = {{{false, value.toStdU16String()}}};
        const Result r = runTool(options << "u/p@d", "select x;\n");
        // The expected block is the statement echo after the prompt, a blank line, header, dashes,
        // row, a blank line, then the row count.
        const QString expected = "SQL> select x;\n\n" + header + "\n" + dashes + "\n" + row + "\n\n1 rows returned\n";
        QVERIFY2(QString::fromStdString(r.out).contains(expected), r.out.c_str());
    }

    // Text and HTML output read a row array at a time into bound cells, with
    // no read per value; a value longer than its cell shows as before (its
    // first 300 bytes, cut at a character) and its cut raises no warning. A
    // driver without row arrays is read value by value.
    void rowsComeInRowArrays_data()
    {
        // Each of text and HTML output is run with and without the driver accepting row arrays.
        QTest::addColumn<bool>("html");
        QTest::addColumn<bool>("refused");
        QTest::newRow("text") << false << false;
        QTest::newRow("html") << true << false;
        QTest::newRow("text, no row arrays") << false << true;
        QTest::newRow("html, no row arrays") << true << true;
    }
    void rowsComeInRowArrays()
    {
        QFETCH(bool, html);
        QFETCH(bool, refused);
        fakeodbc::State &s = fakeodbc::state();
        s.refuseRowArrays = refused;
        s.columns = {{u"K", 6}, {u"V", 5}};
        const int n = 600;
        const std::u16string wide(310, u'\u65E5'); // 930 bytes of UTF-8
        QStringList shown;
        for (int i = 0; i < n; ++i) {
            // Every seventh row, starting at row 3, has a null value. It is expected as an empty
            // cell.
            const bool null = i % 7 == 3;
            const std::u16string v = i == 5 ? wide : u"v" + QString::number(i).toStdU16String();
            s.rows.push_back({{false, QString::number(i).toStdU16String()}, {null, v}});
            QString value = null ? QString() : QString::fromStdU16String(v);
            // Row 5's long value is expected cut to 100 characters in HTML, which is 300 bytes at
            // three bytes each, and to the column width of 5 in text.
            if (i == 5)
                value = value.left(html ? 100 : 5);
            const QString k = QString::number(i);
            // Text rows are two blanks, the key padded to its width of 6, two blanks, then the
            // value padded to 5.
            shown << (html ? "<tr>\n<td>\n<font face=Arial,Helvetica>\n" + k +
                                 "</font>\n</td>\n<td>\n<font face=Arial,Helvetica>\n" + value + "</font>\n</td>\n</tr>\n"
                           : "  " + k.leftJustified(6) + "  " + value.leftJustified(5) + "\n");
        }
        const Result r = runTool(html ? QStringList{"-w", "u/p@d"} : QStringList{"u/p@d"}, "select k, v from t;\n");
        QVERIFY(r.ok);
        // Cutting the long value must raise no INFO summary.
        QVERIFY2(!contains(r.err, "[qzsql]INFO"), r.err.c_str());
        QVERIFY2(QString::fromStdString(r.out).contains(shown.join(QString())), r.out.substr(0, 2000).c_str());
        if (!html)
            QVERIFY(contains(r.out, "\n600 rows returned\n"));
        if (refused) {
            // Without row arrays there is one fetch per row plus one that finds the end, and at
            // least one SQLGetData per value.
            QCOMPARE(fakeodbc::count("SQLFetch"), n + 1);
            QVERIFY(fakeodbc::count("SQLGetData") >= 2 * n);
        } else {
            QCOMPARE(fakeodbc::count("SQLFetch"), 4); // 256, 256, 88 rows, the end
            QCOMPARE(fakeodbc::count("SQLGetData"), 0);
            QVERIFY(s.bindings.empty()); // unbound for the next statement
            QCOMPARE(s.arraySize, SQLULEN(1));
        }
    }

    void htmlReadsRowsWithInfoAndEscapes()
    {
        // The column label and both values hold HTML special characters, and the first fetch
        // returns success with info. The row it fetched must still be shown, with &lt;, &amp; and
        // &quot; in place of the characters.
        fakeodbc::state().columns = {{u"a<b", 5}};
        fakeodbc::state().rows = {{{false, u"x&y"}}, {{false, u"\"q\""}}};
        fakeodbc::state().script["SQLFetch"] = {SQL_SUCCESS_WITH_INFO, SQL_SUCCESS};
        const Result r = runTool({"-w", "u/p@d"}, "select x;\n");
        const std::string expected = "<table BORDER>\n<tr BGCOLOR=#000099>\n<td>\n<font face=Arial,Helvetica><font "
                                     "color=#FFFFFF>\na&lt;b\n</font></font>\n</td>\n</tr>\n"
                                     "<tr>\n<td>\n<font face=Arial,Helvetica>\nx&amp;y</font>\n</td>\n</tr>\n"
                                     "<tr>\n<td>\n<font face=Arial,Helvetica>\n&quot;q&quot;</font>\n</td>\n</tr>\n"
                                     "</table>\n";
        QVERIFY2(contains(r.out, expected.c_str()), r.out.c_str());
    }

    void asyncOptionIsRecorded()
    {
        // With -a, the async attribute is set on the statement once its handle exists. Standard
        // output carries the notice that the earlier call was deferred.
        const Result r = runTool({"-a", "u/p@d"}, "select 1;\n");
        QVERIFY(r.ok);
        QVERIFY(contains(r.out, "INFO       [Halyard] setSQL_ATTR_ASYNC_ENABLE(): Call deferred until handle allocated\n"));
        QVERIFY(fakeodbc::logged("SetStmtAttr " + std::to_string(SQL_ATTR_ASYNC_ENABLE) + "=1"));
    }
};

// An appless main creates no Qt application object before running the test slots.
QTEST_APPLESS_MAIN(TestTarnwickLogic)
#include "tst_tarnwick_logic.moc"
