// Halyard against the fake driver manager: what real drivers do not produce
// on demand (still executing, failing diagnostics, truncated data, refusals).

#include "Capture.h"
#include "FakeOdbc.h"

#include "ODBCConnection.h"
#include "ODBCEnvironment.h"
#include "ODBCStatement.h"

#include <QtTest/QtTest>

namespace {

// Walks the operation's message list from getFirst() along getNext() and turns each record into
// "type state text"; a null text is replaced by an empty string, so the concatenation never reads
// through a null pointer.
std::vector<std::string> texts(ODBCOperation *o)
{
    std::vector<std::string> out;
    for (ODBCObject *m = o->getMessages()->getFirst(); m; m = m->getNext()) {
        // The list is built of ODBCObject nodes, and the cast relies on every node in an
        // operation's message list being an ODBCMessage.
        auto *msg = static_cast<ODBCMessage *>(m);
        out.push_back(std::string(msg->getTypeName()) + " " + msg->getState() + " " + (msg->getText() ? msg->getText() : ""));
    }
    return out;
}

// Joins the records with "|" so that a single QCOMPARE checks every message and their order; an
// operation with no messages gives an empty string.
QString joined(ODBCOperation *o)
{
    QStringList l;
    for (const std::string &t : texts(o))
        l << QString::fromStdString(t);
    return l.join(QLatin1Char('|'));
}

// Members are initialised in declaration order, so the environment exists before the connection
// that takes it, and the connection before the statement. The constructor connects to the fake
// driver. The destructor deletes only the environment; destroyingTheEnvironmentFreesEverything
// shows that this one delete also frees the statement and connection handles.
struct Connected {
    ODBCEnvironment *environment = new ODBCEnvironment;
    ODBCConnection *connection = new ODBCConnection(environment);
    ODBCStatement *statement = new ODBCStatement(connection);
    Connected()
    {
        // A single zero terminator serves as empty server, user and password, and SQL_NTS tells
        // the callee to read each one up to that terminator.
        SQLWCHAR empty[1] = {0};
        connection->doConnect(empty, SQL_NTS, empty, SQL_NTS, empty, SQL_NTS);
    }
    ~Connected() { delete environment; }
};

} // namespace

class TestHalyard : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test, so state scripted by one test never reaches the next. The static
    // poll interval is set to 0 ms, so the tests that script SQL_STILL_EXECUTING do not wait
    // between re-issues.
    void init()
    {
        fakeodbc::reset();
        ODBCStatement::pollIntervalMs = 0;
    }

    // Each row gives the code SQLGetDiagRec returns for the first record and the exact text
    // doErrors() must leave. Only the SQL_SUCCESS_WITH_INFO row goes on to read the second record
    // ("ERROR 42000 second"); each other code ends reading after one error message.
    void diagnostics_data()
    {
        QTest::addColumn<int>("recordRc");
        QTest::addColumn<QString>("expected");
        QTest::newRow("buffer too small, then next record")
            << int(SQL_SUCCESS_WITH_INFO)
            << "ERROR       [Halyard] doErrors(): Failed to get error information from driver or data source. Buffer "
               "to small.|ERROR 42000 second";
        QTest::newRow("invalid handle") << int(SQL_INVALID_HANDLE)
                                        << "ERROR       [Halyard] doErrors(): Failed to get error information from "
                                           "driver or data source. Invalid handle.";
        QTest::newRow("error") << int(SQL_ERROR)
                               << "ERROR       [Halyard] doErrors(): Failed to get error information from driver or "
                                  "data source.";
        // SQL_NEED_DATA stands for a code that doErrors() has no branch for, so it lands in the
        // "Unknown return code" text.
        QTest::newRow("unknown code") << int(SQL_NEED_DATA)
                                      << "ERROR       [Halyard] doErrors(): Failed to get error information from "
                                         "driver or data source. Unknown return code from SQLGetDiagRec().";
    }
    void diagnostics()
    {
        QFETCH(int, recordRc);
        QFETCH(QString, expected);
        // The first record carries only the scripted return code; the second is an ordinary
        // record, and it is reported only when reading continues past the first.
        fakeodbc::Diag first;
        first.rc = static_cast<SQLRETURN>(recordRc);
        fakeodbc::Diag second;
        second.state = u"42000";
        second.text = u"second";
        fakeodbc::state().diags = {first, second};
        ODBCEnvironment environment;
        environment.doErrors(ODBCMessage::Error, SQL_HANDLE_ENV, nullptr);
        QCOMPARE(joined(&environment), expected);
    }

    // The text is 500 characters of three UTF-8 bytes each, so the converted text must be 500 × 3
    // = 1500 bytes; a fixed-size message buffer that cut it would fail this comparison.
    void diagnosticTextIsNotCut()
    {
        fakeodbc::Diag d;
        d.state = u"01000";
        d.text = std::u16string(500, u'\u65e5'); // 500 characters of three UTF-8 bytes each
        fakeodbc::state().diags = {d};
        ODBCEnvironment environment;
        environment.doErrors(ODBCMessage::Info, SQL_HANDLE_ENV, nullptr);
        auto *m = static_cast<ODBCMessage *>(environment.getMessages()->getFirst());
        QVERIFY(m);
        QCOMPARE(std::string(m->getText()).size(), std::size_t(1500));
        QCOMPARE(QString::fromUtf8(m->getState()), QStringLiteral("01000"));
    }

    // Type code 7 has no name, so getTypeName() gives "UNKNOWN", and a null state is shown as five
    // blanks. Byte 0x80 cannot begin a UTF-8 sequence, so the constructor prints a warning on
    // stdout but keeps the bytes unchanged as the text.
    void messageRecord()
    {
        ODBCMessage plain(7, nullptr, "text", -1);
        QCOMPARE(QString::fromUtf8(plain.getTypeName()), QStringLiteral("UNKNOWN"));
        QCOMPARE(QString::fromUtf8(plain.getState()), QStringLiteral("     "));
        Capture out(stdout);
        ODBCMessage broken(0, "HY000", "\x80oops", 1);
        QCOMPARE(out.finish(), std::string("ODBCMessage::ODBCMessage input message string is not UTF8\n"));
        QCOMPARE(std::string(broken.getText()), std::string("\x80oops"));
    }

    // When allocating the environment handle fails, getDriver() returns -1 before it ever calls
    // SQLDriversW, and the allocation failure stays on record as a message.
    void environmentWithoutHandleDoesNotEnumerate()
    {
        fakeodbc::state().script["SQLAllocHandle(ENV)"] = {SQL_ERROR};
        ODBCEnvironment environment;
        SQLWCHAR d[10], a[10];
        SQLSMALLINT dl, al;
        QCOMPARE(int(environment.getDriver(SQL_FETCH_FIRST, d, 10, &dl, a, 10, &al)), -1);
        QCOMPARE(fakeodbc::count("SQLDriversW"), 0);
        QVERIFY(joined(&environment).contains("[Halyard] doAlloc(): Failed to allocate environment"));
    }

    void environmentUnexpectedCode()
    {
        // SQL_NEED_DATA is not an answer that getDataSource() accepts from SQLDataSources, so the
        // call returns -1 and the last message names the invalid return value.
        fakeodbc::state().script["SQLDataSourcesW"] = {SQL_NEED_DATA};
        ODBCEnvironment environment;
        SQLWCHAR n[10], d[10];
        SQLSMALLINT nl, dl;
        QCOMPARE(int(environment.getDataSource(SQL_FETCH_FIRST, n, 10, &nl, d, 10, &dl)), -1);
        QVERIFY(joined(&environment).endsWith("[Halyard] getDataSource(): Invalid return value from SQLDataSources()"));
    }

    // Before any connect, the getters answer from cached values and return 1 with an INFO message:
    // login timeout 0, packet size 1024. A setter value of 2 is refused, as are a null output
    // pointer and a zero nLength.
    void cachedConnectionAttributes()
    {
        ODBCEnvironment environment;
        auto *c = new ODBCConnection(&environment);
        SQLUINTEGER value = 99;
        QCOMPARE(int(c->getSQL_ATTR_LOGIN_TIMEOUT(&value)), 1);
        QCOMPARE(value, SQLUINTEGER(0));
        QCOMPARE(joined(c), QStringLiteral("INFO       [Halyard] getSQL_ATTR_LOGIN_TIMEOUT(): Using cached value"));
        c->getMessages()->clear();
        QCOMPARE(int(c->getSQL_ATTR_PACKET_SIZE(&value)), 1);
        QCOMPARE(value, SQLUINTEGER(1024));
        c->getMessages()->clear();
        QCOMPARE(int(c->setSQL_ATTR_ACCESS_MODE(2)), -1);
        QCOMPARE(joined(c), QStringLiteral("ERROR       [Halyard] setSQL_ATTR_ACCESS_MODE(): Invalid argument"));
        QCOMPARE(int(c->getSQL_ATTR_ACCESS_MODE(nullptr)), -1);
        char text[8];
        QCOMPARE(int(c->getSQL_ATTR_TRACEFILE(text, 0, nullptr)), -1);
        QVERIFY(joined(c).endsWith("[Halyard] getSQL_ATTR_TRACEFILE(): Invalid nLength"));
        // The trace file name is cut to fit the buffer: 8 bytes hold "/tmp/a-" (7 characters) plus
        // the terminator, and the call still returns 1.
        c->setSQL_ATTR_TRACEFILE("/tmp/a-long-trace-file");
        QCOMPARE(int(c->getSQL_ATTR_TRACEFILE(text, sizeof text, nullptr)), 1);
        QCOMPARE(std::string(text), std::string("/tmp/a-"));
    }

    // Setting the trace to 1 before connecting returns 0, and 2 is refused. Across handle
    // allocation and connect, the fake's log must show the trace attribute set to 1 exactly twice.
    void traceIsAppliedAtAllocationAndAfterConnect()
    {
        ODBCEnvironment environment;
        auto *c = new ODBCConnection(&environment);
        QCOMPARE(int(c->setSQL_ATTR_TRACE(1)), 0);
        QCOMPARE(int(c->setSQL_ATTR_TRACE(2)), -1);
        SQLWCHAR empty[1] = {0};
        QCOMPARE(int(c->doConnect(empty, SQL_NTS, empty, SQL_NTS, empty, SQL_NTS)), 0);
        const std::string trace = "SetConnectAttr " + std::to_string(SQL_ATTR_TRACE) + "=1";
        QCOMPARE(std::count(fakeodbc::state().log.begin(), fakeodbc::state().log.end(), trace), 2);
        QVERIFY(c->isConnected());
    }

    // Maps SQLConnect's answer to doConnect()'s result. SQL_SUCCESS_WITH_INFO still connects and
    // gives 1, SQL_ERROR gives -1 and SQL_INVALID_HANDLE gives -2. SQL_NO_DATA, which doConnect()
    // does not accept, gives -1 with a message.
    void connectFailures_data()
    {
        QTest::addColumn<int>("driverRc");
        QTest::addColumn<int>("expectedRc");
        QTest::addColumn<bool>("connected");
        QTest::newRow("with info") << int(SQL_SUCCESS_WITH_INFO) << 1 << true;
        QTest::newRow("error") << int(SQL_ERROR) << -1 << false;
        QTest::newRow("invalid handle") << int(SQL_INVALID_HANDLE) << -2 << false;
        QTest::newRow("unexpected") << int(SQL_NO_DATA) << -1 << false;
    }
    void connectFailures()
    {
        QFETCH(int, driverRc);
        QFETCH(int, expectedRc);
        QFETCH(bool, connected);
        fakeodbc::state().script["SQLConnectW"] = {static_cast<SQLRETURN>(driverRc)};
        ODBCEnvironment environment;
        auto *c = new ODBCConnection(&environment);
        SQLWCHAR empty[1] = {0};
        QCOMPARE(int(c->doConnect(empty, SQL_NTS, empty, SQL_NTS, empty, SQL_NTS)), expectedRc);
        QCOMPARE(c->isConnected(), connected);
        if (driverRc == SQL_NO_DATA)
            QVERIFY(joined(c).endsWith("[Halyard] doConnect(): SQLConnect() produced an invalid return value."));
    }

    // "Autocommit ON" is searched for from the commit's position onward, so the test also checks
    // that it comes after "EndTran COMMIT". When SQLEndTran fails on a rollback, autocommit is not
    // switched back on.
    void commitLeavesAutocommitOn()
    {
        Connected t;
        QVERIFY(t.connection->commitTransaction());
        const auto &log = fakeodbc::state().log;
        auto commit = std::find(log.begin(), log.end(), "EndTran COMMIT");
        QVERIFY(commit != log.end());
        QVERIFY(std::find(commit, log.end(), "Autocommit ON") != log.end());

        // The log is cleared so that the "Autocommit ON" left by the commit cannot satisfy the
        // check after the failed rollback.
        fakeodbc::state().log.clear();
        fakeodbc::state().script["SQLEndTran"] = {SQL_ERROR};
        QVERIFY(!t.connection->rollbackTransaction());
        QVERIFY(!fakeodbc::logged("Autocommit ON"));
    }

    // Leaving the inner scope runs Connected's destructor, which deletes only the environment. The
    // counts prove that this frees the statement handle, disconnects, and frees the connection and
    // environment handles, each exactly once.
    void destroyingTheEnvironmentFreesEverything()
    {
        {
            Connected t;
            SQLWCHAR sql[] = {'x', 0};
            QCOMPARE(int(t.statement->doExecDirect(sql, SQL_NTS)), 0);
        }
        QCOMPARE(fakeodbc::count("SQLFreeHandle(STMT)"), 1);
        QCOMPARE(fakeodbc::count("SQLDisconnect"), 1);
        QCOMPARE(fakeodbc::count("SQLFreeHandle(DBC)"), 1);
        QCOMPARE(fakeodbc::count("SQLFreeHandle(ENV)"), 1);
    }

    // doAlloc() on a statement fails first because the connection has no handle. After the
    // connection is allocated but not yet connected, it fails because there is no connection.
    // doFree() without a handle appends the file and line it was given ("file.cpp42"); with the
    // defaults, the message ends in a blank.
    void statementAllocationRefusals()
    {
        ODBCEnvironment environment;
        auto *c = new ODBCConnection(&environment);
        ODBCStatement s(c);
        QCOMPARE(int(s.doAlloc()), -1);
        QCOMPARE(joined(&s), QStringLiteral("ERROR       [Halyard] doAlloc(): hDbc not allocated"));
        s.getMessages()->clear();
        QCOMPARE(int(c->doAlloc()), 0);
        QCOMPARE(int(s.doAlloc()), -1);
        QCOMPARE(joined(&s), QStringLiteral("ERROR       [Halyard] doAlloc(): Not connected"));
        s.getMessages()->clear();
        QCOMPARE(int(s.doFree()), -1);
        QCOMPARE(joined(&s), QStringLiteral("ERROR       [ODBCStatement] doFree(): hStmt not allocated "));
        s.getMessages()->clear();
        s.doFree(false, "file.cpp", 42);
        QCOMPARE(joined(&s), QStringLiteral("ERROR       [ODBCStatement] doFree(): hStmt not allocated file.cpp42"));
    }

    // SQLExecute answers "still executing" three times and then succeeds, so doExecute() issues it
    // 4 times in all and never cancels. The fetch is polled once. stdout stays empty, and the
    // capture of stderr is checked for its line count and its note on the asynchronous option.
    void stillExecutingIsPolledAndReportedOnce()
    {
        Connected t;
        fakeodbc::state().script["SQLExecute"] = {SQL_STILL_EXECUTING, SQL_STILL_EXECUTING, SQL_STILL_EXECUTING,
                                                  SQL_SUCCESS};
        fakeodbc::state().script["SQLFetch"] = {SQL_STILL_EXECUTING, SQL_SUCCESS};
        fakeodbc::state().columns = {{u"A", 5}};
        fakeodbc::state().rows = {{{false, u"1"}}};
        Capture out(stdout);
        Capture err(stderr);
        QCOMPARE(int(t.statement->doExecute()), 0);
        QCOMPARE(int(t.statement->doFetch()), 0);
        const std::string e = err.finish();
        QCOMPARE(out.finish(), std::string());
        QCOMPARE(fakeodbc::count("SQLExecute"), 4);
        QCOMPARE(fakeodbc::count("SQLCancel"), 0);
        // One line per call, not per re-issue.
        QCOMPARE(std::count(e.begin(), e.end(), '\n'), 2);
        QVERIFY(e.find("asynchronous option looks supported by this driver") != std::string::npos);
        QVERIFY(t.statement->isCursorOpen());
    }

    // Before the statement handle exists, the value 1 is stored and the call returns 0 with a
    // deferral note, while 2 is refused. The fake sees SetStmtAttr only after doAlloc() runs.
    void asyncAttributeIsDeferredUntilAllocation()
    {
        Connected t;
        QCOMPARE(int(t.statement->setSQL_ATTR_ASYNC_ENABLE(1)), 0);
        QCOMPARE(joined(t.statement),
                 QStringLiteral("INFO       [Halyard] setSQL_ATTR_ASYNC_ENABLE(): Call deferred until handle allocated"));
        QCOMPARE(int(t.statement->setSQL_ATTR_ASYNC_ENABLE(2)), -1);
        QVERIFY(!fakeodbc::logged("SetStmtAttr " + std::to_string(SQL_ATTR_ASYNC_ENABLE) + "=1"));
        QCOMPARE(int(t.statement->doAlloc()), 0);
        QVERIFY(fakeodbc::logged("SetStmtAttr " + std::to_string(SQL_ATTR_ASYNC_ENABLE) + "=1"));
    }

    // The scripted answers are used up in turn, so the final doExecDirect() gets the fake's
    // default success and opens a cursor for doPrepare() to close.
    void returnCodeHandling()
    {
        Connected t;
        SQLWCHAR sql[] = {'x', 0};
        // Execution answered with no data: returned as is, nothing timed or opened.
        fakeodbc::state().columns = {{u"A", 5}};
        fakeodbc::state().script["SQLExecDirectW"] = {SQL_NO_DATA};
        QCOMPARE(int(t.statement->doExecDirect(sql, SQL_NTS)), 100);
        QVERIFY(!t.statement->isCursorOpen());
        // A catalogue call answered with no data is a failure.
        fakeodbc::state().script["SQLTablesW"] = {SQL_NO_DATA};
        QCOMPARE(int(t.statement->doTables(nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0)), -1);
        // Fetch: 100 returned, 99 refused.
        fakeodbc::state().script["SQLFetch"] = {SQL_NEED_DATA};
        QCOMPARE(int(t.statement->doFetch()), -1);
        // Prepare on an open cursor closes it first.
        QCOMPARE(int(t.statement->doExecDirect(sql, SQL_NTS)), 0);
        QVERIFY(t.statement->isCursorOpen());
        QCOMPARE(int(t.statement->doPrepare(sql, SQL_NTS)), 0);
        QCOMPARE(fakeodbc::count("SQLCloseCursor"), 1);
        QVERIFY(!t.statement->isCursorOpen());
    }

    // A size of -1 makes getStringData() probe the length first; 10 and 2 read the value in chunks
    // of that size. noTotal makes the fake withhold the total length, so the reader must go on
    // until the data runs out.
    void stringData_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("null");
        QTest::addColumn<qlonglong>("size");
        QTest::addColumn<bool>("noTotal");
        QTest::newRow("null") << QString() << true << qlonglong(-1) << false;
        QTest::newRow("empty") << QString("") << false << qlonglong(-1) << false;
        QTest::newRow("probed short value") << QString("abc") << false << qlonglong(-1) << false;
        QTest::newRow("longer than the column, in chunks") << QString(200, QChar('q')) << false << qlonglong(10) << false;
        QTest::newRow("chunks without total") << QString(200, QChar('z')) << false << qlonglong(10) << true;
        QTest::newRow("long value probed") << QString(70000, QChar('L')) << false << qlonglong(-1) << true;
        // The value holds characters outside the BMP, each a surrogate pair in UTF-16, so small
        // chunks meet pairs that the reader must put back together.
        QTest::newRow("non-BMP across chunks")
            << QString::fromUtf8("ab\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E\xE6\x97\xA5") << false
            << qlonglong(2) << false;
    }
    // Every case must return the whole value, or the null flag with an empty result, and must
    // leave no message on the statement.
    void stringData()
    {
        QFETCH(QString, value);
        QFETCH(bool, null);
        QFETCH(qlonglong, size);
        QFETCH(bool, noTotal);
        Connected t;
        fakeodbc::state().columns = {{u"V", 10}};
        fakeodbc::state().rows = {{{null, value.toStdU16String()}}};
        fakeodbc::state().noTotal = noTotal;
        SQLWCHAR sql[] = {'x', 0};
        QCOMPARE(int(t.statement->doExecDirect(sql, SQL_NTS)), 0);
        QCOMPARE(int(t.statement->doFetch()), 0);
        bool isNull = false;
        const std::string got = t.statement->getStringData(1, static_cast<SQLLEN>(size), true, &isNull);
        QCOMPARE(isNull, null);
        QCOMPARE(QString::fromStdString(got), null ? QString() : value);
        QCOMPARE(t.statement->getMessages()->count(), 0);
    }

    // The probe passes a zero-length buffer and learns the length of "abc". The data call then
    // gets (3 + 1) × 2 = 8 bytes: three UTF-16 units plus the terminator.
    void stringDataSizesTheBufferFromTheProbe()
    {
        Connected t;
        fakeodbc::state().columns = {{u"V", 10}};
        fakeodbc::state().rows = {{{false, u"abc"}}};
        SQLWCHAR sql[] = {'x', 0};
        t.statement->doExecDirect(sql, SQL_NTS);
        t.statement->doFetch();
        QCOMPARE(QString::fromStdString(t.statement->getStringData(1, -1, true)), QStringLiteral("abc"));
        QCOMPARE(fakeodbc::state().bufferLengths[1], (std::vector<SQLLEN>{0, 8}));
    }

    // A failed SQLGetData gives an empty string. getStringData() asks for diagnostics exactly
    // once, and because the fake has no records, no message is stored.
    void stringDataError()
    {
        Connected t;
        fakeodbc::state().columns = {{u"V", 10}};
        fakeodbc::state().rows = {{{false, u"abc"}}};
        SQLWCHAR sql[] = {'x', 0};
        t.statement->doExecDirect(sql, SQL_NTS);
        t.statement->doFetch();
        fakeodbc::state().script["SQLGetData"] = {SQL_ERROR};
        QCOMPARE(t.statement->getStringData(1, 10, true), std::string());
        QCOMPARE(t.statement->getMessages()->count(), 0); // no diagnostics records in the fake
        QCOMPARE(fakeodbc::count("SQLGetDiagRecW"), 1);
    }
};

// QTEST_APPLESS_MAIN builds no application object; these tests drive only the fake driver.
QTEST_APPLESS_MAIN(TestHalyard)
#include "tst_halyard.moc"
