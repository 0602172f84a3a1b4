// SQL files and their editor: statements, the result grid, paging, stopping,
// errors, catalogue listings, transactions and results written to a file,
// against the real data sources of ./test.
#include "DocTestKit.h"
#include "PLWListBoxOutput.h"
#include "QTConnection.h"
#include "SQLConnection.h"
#include "BoundedRead.h"
#include "HostileFiles.h"
#include "NativeFirebird.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLQueryThread.h"
#include "SQLResultModel.h"
#include "SQLStatements.h"
#include "SentinelTable.h"
#include "SqlExt.h"
#include "TestDataSources.h"
#include "TextEditor.h"

#include <QFile>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

using swtest::Source;
// Registers swtest::Source with Qt's meta-type system, which QTest::addColumn and QFETCH need
// before they can carry the source in data rows.
Q_DECLARE_METATYPE(swtest::Source)

namespace {

// Declared ahead of Worksheet because Worksheet::run waits on the end signal through it, and the
// definition comes only after the struct.
bool waitFor(QSignalSpy &spy, int timeoutMs = 30000);

// A project connection logged in to one source, with one SQL file open in
// its editor.
struct Worksheet {
    // The worksheet owns the connection and destroys it with itself; file and editor are plain
    // pointers that the destructor never deletes.
    std::unique_ptr<SQLConnection> project;
    SQLFile *file = nullptr;
    SQLFileEditor *editor = nullptr;

    // Logs in to the ODBC source through its DSN, user and password, then hands the rest to
    // openEditor, so every open goes through the same connect-and-open path.
    bool open(Source s)
    {
        project = std::make_unique<SQLConnection>(new QTConnection, nullptr, "project");
        project->setDSN(swtest::dsn(s));
        project->setUID(swtest::user(s));
        project->setPWD(swtest::password(s));
        return openEditor();
    }
    // On a native Firebird database.
    bool open(const QTNativeSource &source)
    {
        project = std::make_unique<SQLConnection>(new QTConnection, nullptr, "project");
        project->setNativeSource(source);
        project->setUID(swtest::firebird::user());
        project->setPWD(swtest::firebird::password());
        return openEditor();
    }
    // On a new, empty native Firebird database.
    bool openNewFirebird(const QString &name, QString *why)
    {
        // A source that is not native means the database could not be made, with the reason left
        // in why; the && keeps open from being tried on it.
        const QTNativeSource source = swtest::firebird::newDatabase(name, why);
        return source.isNative() && open(source);
    }
    // Connects first, then opens a SQL file and its editor. Any step that fails returns false, and
    // the steps after it are skipped, so a false result can leave file or editor null.
    bool openEditor()
    {
        project->slotConnect(nullptr);
        if (!project->getConnection()->getIsConnected())
            return false;
        // qobject_cast yields null when the returned object is not an SQLFile, which ends the open
        // with false instead of dereferencing the wrong type.
        file = qobject_cast<SQLFile *>(project->slotOpenSQLFile(QString()));
        if (!file || !file->slotOpenEditor())
            return false;
        editor = file->getSQLFileEditor();
        return editor != nullptr;
    }
    // Rolls back work left open by a test that returned early through a failed QVERIFY, so
    // uncommitted rows or tables do not reach the next test on the same source.
    ~Worksheet()
    {
        if (editor && editor->getTransactionPending())
            editor->rollback();
    }

    // Runs text to its end; the messages of the end signal.
    QList<QVariantList> run(const QString &text, int timeoutMs = 30000)
    {
        // The spy is set up before anything runs, so an end signal emitted during slotExecute
        // itself is still counted.
        QSignalSpy finished(editor, &SQLFileEditor::signalFinishedQuery);
        editor->getTextEditor()->setPlainText(text);
        // slotExecute starts the run, which can pause after one page of rows (see
        // fetchesPageByPage); slotExecuteAll then fetches the rest, so run() always goes to the
        // end of the text.
        editor->slotExecute();
        editor->slotExecuteAll();
        if (!waitFor(finished, timeoutMs))
            return {};
        // Lets pending events be delivered after the first end signal, so a second end signal
        // queued behind it also shows up in the list and can be caught by callers that check its
        // size.
        QTest::qWait(0);
        // Each entry holds the arguments of one end signal: at(0) is the run's message and at(1)
        // is 0 on success and non-zero on failure, as the tests below read them.
        return QList<QVariantList>(finished.begin(), finished.end());
    }
    // Runs text; empty when it ended without an error, else why not.
    QString failureOf(const QString &text, int timeoutMs = 30000)
    {
        const QList<QVariantList> ends = run(text, timeoutMs);
        // An empty list means waitFor timed out without any end signal.
        if (ends.isEmpty())
            return text + QStringLiteral(": did not end");
        // On failure the whole message pane is joined in, not only the end message, so the report
        // also shows the statement lines and warnings logged before the error.
        if (ends.first().at(1).toInt() != 0)
            return text + QStringLiteral(": ") + messageTexts().join(QLatin1Char('\n'));
        return QString();
    }
    SQLResultModel *grid() const { return editor->getResultModel(); }
    // Reads ValueRole rather than DisplayRole, because DisplayRole cuts long and multi-line values
    // in the grid (see gridShowsNullsAndCutsLongValues).
    QString cell(int row, int column) const { return grid()->data(grid()->index(row, column), SQLResultModel::ValueRole).toString(); }
    // A NULL is told apart only through NullRole; the empty text and the text "NULL" both report
    // false there.
    bool isNull(int row, int column) const { return grid()->data(grid()->index(row, column), SQLResultModel::NullRole).toBool(); }
    QStringList messageTexts() const
    {
        QStringList out;
        // Each entry is written as "CATEGORY:text", for example "INFORMATION:2 row(s) fetched.",
        // which is the form the tests filter and match on.
        for (int i = 0; i < editor->getMessages()->getCount(); ++i)
            out << editor->getMessages()->getCategory(i) + QLatin1Char(':') + editor->getMessages()->getText(i);
        return out;
    }
};

// Waits until the spy has caught a signal (at once when it has one).
bool waitFor(QSignalSpy &spy, int timeoutMs)
{
    // Checks the spy first, because some signals arrive synchronously before the wait starts
    // (withoutConnectionNothingRuns, for one), and a wait begun after that would sit out the full
    // timeout. The spy is checked again after the wait.
    return !spy.isEmpty() || spy.wait(timeoutMs) || !spy.isEmpty();
}

// Runs text in the worksheet or fails with the statement's messages.
#define RUN_CLEAN(w, text)                                                                           \
    do {                                                                                             \
        const QString why_ = (w).failureOf(text);                                                    \
        QVERIFY2(why_.isEmpty(), qPrintable(why_));                                                  \
    } while (0)

// Checks the source with SWTEST_REQUIRE_SOURCE first, then fails the test with the DSN in the
// message when the worksheet cannot connect and open an editor.
#define OPEN_WORKSHEET(w, source)                                                                    \
    SWTEST_REQUIRE_SOURCE(source);                                                                   \
    QVERIFY2(w.open(source), qPrintable(QStringLiteral("cannot open %1").arg(swtest::dsn(source))))

// Shared by every _data function that runs once per ODBC source, so each such test gets one row
// each for SQLite, PostgreSQL and MariaDB.
void addSources()
{
    QTest::addColumn<Source>("source");
    QTest::newRow("SQLite") << Source::SQLite;
    QTest::newRow("PostgreSQL") << Source::PostgreSQL;
    QTest::newRow("MariaDB") << Source::MariaDB;
}

} // namespace

class TestSQLFileEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        swtest::isolateSettings();
        swtest::keepOdbcDriversLoaded();
    }
    void init() { swtest::failOnConnectWarnings(); }

    void splitsStatements_data()
    {
        QTest::addColumn<QString>("dialect");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("plain") << "SQL92" << "select 1;\nselect 2" << QStringList{"select 1", "select 2"} << QList<int>{0, 1};
        QTest::newRow("literal with ; and doubled quote")
            << "SQL92" << "insert into t values ('a;''b');\n\nselect 3;" << QStringList{"insert into t values ('a;''b')", "select 3"}
            << QList<int>{0, 2};
        // A statement's line is that of its code, not of a comment before it.
        QTest::newRow("comments") << "SQL92" << "-- one; two\nselect 1; /* x;\n y */ select 2;\n-- only a comment;"
                                  << QStringList{"-- one; two\nselect 1", "/* x;\n y */ select 2"} << QList<int>{1, 2};
        // In the MY/SQL dialect, both double-quoted and backtick-quoted names keep their ';', so
        // the whole line stays one statement.
        QTest::newRow("quoted names") << "MY/SQL" << "select \"a;b\", `c;d` from t" << QStringList{"select \"a;b\", `c;d` from t"}
                                      << QList<int>{0};
        // The semicolons inside the $$ body do not split it; only the ';' after "language plpgsql"
        // ends the statement.
        QTest::newRow("dollar body")
            << "PG/SQL" << "create function f() returns int as $$ begin; return 1; end $$ language plpgsql;\nselect f();"
            << QStringList{"create function f() returns int as $$ begin; return 1; end $$ language plpgsql", "select f()"}
            << QList<int>{0, 1};
        // Pieces made only of blanks, semicolons and newlines produce no statements at all, not
        // empty ones.
        QTest::newRow("empty pieces") << "SQL92" << " ; ;\n\n  ;" << QStringList{} << QList<int>{};
    }
    void splitsStatements()
    {
        QFETCH(QString, dialect);
        QFETCH(QString, sql);
        QFETCH(QStringList, statements);
        QFETCH(QList<int>, lines);
        QStringList texts;
        QList<int> got;
        // Each SQLStatement carries its trimmed text and the zero-based line of its first code. A
        // leading comment stays in the text but does not move the line.
        for (const SQLStatement &s : splitStatements(sql, dialect)) {
            texts << s.text;
            got << s.line;
        }
        QCOMPARE(texts, statements);
        QCOMPARE(got, lines);
    }

    // Literals, names and client delimiters that a splitter blind to the
    // data source's dialect cuts in the wrong place: the statements run as
    // written and a table outside the script stays.
    void splitsByTheDataSourcesDialect_data()
    {
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("script"); // %1 the sentinel table, %2 a unique stem
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("cleanup");
        // The \' inside the literal is an escaped quote in MariaDB. A splitter that ends the
        // literal there would run "DROP TABLE %1" as a statement of its own, which the sentinel
        // check catches.
        QTest::newRow("MariaDB backslash quote in a view")
            << Source::MariaDB << "CREATE VIEW %2v AS SELECT 'a\\'; DROP TABLE %1; --' AS c;\nSELECT 1;"
            << "SELECT c FROM %2v" << "a'; DROP TABLE %1; --" << "DROP VIEW %2v";
        // The procedure body holds two ';'. Only the "//" set by DELIMITER ends it, and "DELIMITER
        // ;" brings back the usual end for the last SELECT.
        QTest::newRow("MariaDB stored code between DELIMITER lines")
            << Source::MariaDB
            << "DELIMITER //\nCREATE PROCEDURE %2p() BEGIN SELECT 1; SELECT 2; END//\nDELIMITER ;\nSELECT COUNT(*) FROM %1;"
            << "SELECT COUNT(*) FROM information_schema.routines WHERE routine_name = '%2p'" << "1" << "DROP PROCEDURE %2p";
        // c$q$ is an ordinary column name in PostgreSQL. A splitter that took its $q$ for the
        // start of a dollar-quoted body would run the rest of the script as one piece and shift
        // where the literal's "; DROP TABLE" falls.
        QTest::newRow("PostgreSQL name holding dollars")
            << Source::PostgreSQL << "CREATE TABLE %2t (c$q$ text);\nINSERT INTO %2t VALUES ('$q$; DROP TABLE %1; --');"
            << "SELECT c$q$ FROM %2t" << "$q$; DROP TABLE %1; --" << "DROP TABLE %2t";
    }
    void splitsByTheDataSourcesDialect()
    {
        QFETCH(Source, source);
        QFETCH(QString, script);
        QFETCH(QString, check);
        QFETCH(QString, expected);
        QFETCH(QString, cleanup);
        Worksheet w;
        OPEN_WORKSHEET(w, source);
        // The sentinel table lives outside the script; the script text names it only inside
        // literals and comments.
        SWTEST_SENTINEL(sentinel, source, "split");
        const QString stem = swtest::uniquePrefix("split");
        // %1 becomes the sentinel's table and %2 the unique stem. The failure is only stored here,
        // because a cut that dropped the sentinel should be reported as such before any statement
        // error.
        const QString why = w.failureOf(script.arg(sentinel.table(), stem));
        // Commits before the sentinel check so its standing() answer also reflects the script's
        // effects once committed.
        QVERIFY(w.editor->commit());
        QVERIFY2(sentinel.standing(), "the script dropped a table outside it");
        QVERIFY2(why.isEmpty(), qPrintable(why));
        RUN_CLEAN(w, check.arg(stem));
        // The expected value holds %1 too, so it is filled with the same sentinel name the script
        // used. The value comes back whole only when the literal was kept as one piece.
        QCOMPARE(w.cell(0, 0), expected.arg(sentinel.table()));
        RUN_CLEAN(w, cleanup.arg(stem));
        QVERIFY(w.editor->commit());
    }

    // A text whose statements cannot be told apart runs nothing.
    void unclosedQuoteRunsNothing()
    {
        Worksheet w;
        OPEN_WORKSHEET(w, Source::SQLite);
        const QString t = swtest::uniquePrefix("open") + "t";
        // The quote opened on the second line never closes, so the splitter cannot find where the
        // statements end. The CREATE before it must not run either.
        const auto ends = w.run(QStringLiteral("CREATE TABLE %1 (a INTEGER);\nSELECT 'open;\nDROP TABLE %1;").arg(t));
        QCOMPARE(ends.size(), 1);
        QCOMPARE(ends.first().at(1).toInt(), 1);
        QCOMPARE(ends.first().at(0).toString(), QStringLiteral("Line 2: the quoted text that begins here is not closed."));
        // The count fails because the table is missing, which shows that the CREATE on the first
        // line never reached the source.
        QVERIFY(!w.failureOf(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).isEmpty());
        // Ends the transaction the failed count may have opened.
        w.editor->rollback();
    }

    void gridShowsNullsAndCutsLongValues()
    {
        SQLResultModel model;
        model.setColumns({"a", "b", "c"});
        SQLResultRows rows(3);
        // The text is 50 characters longer than the grid shows in one cell, so the cut is visible.
        const QString longText(SQLResultModel::maxCellText + 50, u'x');
        // A null QString stands for SQL NULL, and QStringLiteral("") for the empty text.
        rows.append({QString(), QStringLiteral(""), longText});
        rows.append({QStringLiteral("Grüße ✓"), QStringLiteral("line1\nline2"), QStringLiteral("NULL")});
        model.appendRows(rows);
        QCOMPARE(model.rowCount(), 2);
        auto at = [&](int r, int c, int role) { return model.data(model.index(r, c), role); };
        // NULL and the empty text and the text "NULL" stay apart.
        QVERIFY(at(0, 0, SQLResultModel::NullRole).toBool());
        QVERIFY(!at(0, 1, SQLResultModel::NullRole).toBool());
        QVERIFY(!at(1, 2, SQLResultModel::NullRole).toBool());
        // Only NULL cells get a font (italic); other cells, even the text "NULL", return an
        // invalid QVariant for FontRole.
        QVERIFY(at(0, 0, Qt::FontRole).value<QFont>().italic());
        QVERIFY(!at(1, 2, Qt::FontRole).isValid());
        QCOMPARE(at(0, 1, Qt::DisplayRole).toString(), QString(""));
        // Long and multi-line values are cut in the cell, whole elsewhere.
        QCOMPARE(at(0, 2, Qt::DisplayRole).toString(), QString(SQLResultModel::maxCellText, u'x') + "...");
        QCOMPARE(at(0, 2, Qt::ToolTipRole).toString(), longText);
        // A multi-line value shows only its first line, with "...", even when it is short.
        QCOMPARE(at(1, 1, Qt::DisplayRole).toString(), QStringLiteral("line1..."));
        QCOMPARE(at(1, 0, Qt::DisplayRole).toString(), QStringLiteral("Grüße ✓"));
        // The indexes are passed out of order. copyText writes them row by row and column by
        // column, with tabs within a row and newlines between rows. Row 0 gives "NULL" for the
        // null cell, then the uncut long text; row 1 gives "line1\nline2" whole.
        const QString copied = model.copyText({model.index(1, 1), model.index(0, 0), model.index(0, 2)});
        QCOMPARE(copied, QStringLiteral("NULL\t") + longText + QStringLiteral("\nline1\nline2"));
    }

    void fileKeepsUtf8Text()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath("q.sql");
        const QString text = QStringLiteral("select 'Grüße ✓';\n-- ende\n");
        {
            // The file is scoped so it is destroyed before the raw read and the second open.
            SQLFile file(nullptr);
            file.setSQL(text);
            QVERIFY(file.getModified());
            // doDataWrite saves the text; the byte compare below shows it is written as plain
            // UTF-8 with nothing added before or after.
            QVERIFY(file.doDataWrite(name));
        }
        QFile raw(name);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QCOMPARE(raw.readAll(), text.toUtf8());
        SQLFile again(nullptr);
        QVERIFY(again.slotOpen(name));
        QCOMPARE(again.getSQL(), text);
        // A freshly opened file is not modified, even though its text was set from disk.
        QVERIFY(!again.getModified());
        QCOMPARE(again.getFileExtension(), QStringLiteral(".sql"));
    }

    void hostileFilesAreRefused()
    {
        QTemporaryDir dir;
        swtest::HostileFiles hostile;
        // Makes a zero-length entry, a FIFO, a folder and a sparse file, passing one byte more
        // than BoundedRead's default cap, which the sparse file must exceed.
        QVERIFY(hostile.make(dir.path(), BoundedRead::defaultCap + 1));
        SQLFile file(nullptr);
        file.setSQL("select 1;\n");
        QVERIFY(file.slotOpenEditor());
        SQLFileEditor *editor = file.getSQLFileEditor();
        // Answers the file dialog that slotInsertFile opens, with the name queued in each pass of
        // the loop.
        swtest::ScriptedPrompts prompts;
        // Resident memory is sampled before the reads. The check at the end allows less than 32
        // MiB (32 * 1024 KiB) of growth, so the sparse file cannot have been read into memory.
        const qint64 before = swtest::residentKiB();
        for (const QString &name : {hostile.zero, hostile.fifo, hostile.folder, hostile.sparse}) {
            // Limits each pass to ten seconds, because opening a FIFO for reading can block until
            // a writer appears.
            swtest::Watchdog watchdog("reading a hostile file", std::chrono::seconds(10));
            // Only the sparse file is a regular file; it is refused for its size with
            // BoundedRead's own message. The other three are refused before any read.
            const QString why = name == hostile.sparse ? BoundedRead::tooLarge(BoundedRead::defaultCap)
                                                       : QStringLiteral("not a regular file");
            QString reason;
            // doDataCheck, doDataRead and insertion through the editor must all refuse the same
            // file, each on its own path.
            QVERIFY(!file.doDataCheck(name, &reason));
            QCOMPARE(reason, why);
            QVERIFY(!file.doDataRead(name));
            prompts.queueFileName(name);
            // The refusal lands in the editor's message pane as its last entry, in the form
            // "Cannot read <name>: <reason>".
            editor->slotInsertFile();
            PLWListBoxOutput *messages = editor->getMessages();
            QCOMPARE(messages->getText(messages->getCount() - 1), QStringLiteral("Cannot read %1: %2").arg(name, why));
        }
        // After four refused reads and inserts, the editor text is still exactly what was set
        // before the loop.
        QCOMPARE(file.getSQL(), QStringLiteral("select 1;\n"));
        QVERIFY(swtest::residentKiB() - before < 32 * 1024);
        file.slotCloseEditor();
    }

    void runsStatements_data() { addSources(); }
    void runsStatements()
    {
        QFETCH(Source, source);
        Worksheet w;
        OPEN_WORKSHEET(w, source);
        // The unique prefix keeps runs on the same shared source from clashing over table names.
        const QString t = swtest::uniquePrefix("run") + "t";
        const auto ends = w.run(QStringLiteral("CREATE TABLE %1 (id INTEGER, name VARCHAR(40), note VARCHAR(40));\n"
                                               "INSERT INTO %1 VALUES (1, 'Grüße ✓', NULL);\n"
                                               "INSERT INTO %1 VALUES (2, 'plain', 'x');\n"
                                               "SELECT id, name, note FROM %1 ORDER BY id;\n")
                                    .arg(t));
        QCOMPARE(ends.size(), 1);
        QCOMPARE(ends.first().at(0).toString(), QString());
        QCOMPARE(ends.first().at(1).toInt(), 0);
        QCOMPARE(w.grid()->getColumns().size(), 3);
        // Compared in lower case because the driver may report column names in a case other than
        // the one written.
        QCOMPARE(w.grid()->getColumns().at(1).toLower(), QStringLiteral("name"));
        QCOMPARE(w.grid()->rowCount(), 2);
        QCOMPARE(w.cell(0, 1), QStringLiteral("Grüße ✓"));
        QVERIFY(w.isNull(0, 2));
        QCOMPARE(w.cell(1, 2), QStringLiteral("x"));
        QVERIFY(!w.isNull(1, 2));
        // Each of the two INSERTs logs "1 row(s) affected."; the SELECT logs the rows it fetched.
        QVERIFY2(w.messageTexts().contains("INFORMATION:1 row(s) affected."), qPrintable(w.messageTexts().join('|')));
        QVERIFY(w.messageTexts().contains("INFORMATION:2 row(s) fetched."));
        QVERIFY(!w.editor->getIsRunning());
        w.run("DROP TABLE " + t);
        // The run leaves its DDL and DML in an open transaction; the commit makes the DROP final.
        QVERIFY(w.editor->commit());
    }

    void fetchesPageByPage()
    {
        Worksheet w;
        OPEN_WORKSHEET(w, Source::PostgreSQL);
        // With pages of 10 rows, the 25-row result takes three pages: 10, 20, then the last 5.
        w.editor->setPageSize(10);
        QSignalSpy finished(w.editor, &SQLFileEditor::signalFinishedQuery);
        w.editor->getTextEditor()->setPlainText("SELECT g, NULL AS n FROM generate_series(1, 25) g; SELECT 'after'");
        w.editor->slotExecute();
        SQLQueryThread *thread = w.editor->getQueryThread();
        // After the first page the query thread is paused but still running, holding the open
        // result, and no end signal has been sent.
        QTRY_VERIFY(thread->isPaused());
        QTRY_COMPARE(w.grid()->rowCount(), 10);
        QVERIFY(thread->isRunning());
        QVERIFY(finished.isEmpty());
        // slotExecuteNP fetches just the next page and pauses again, so the grid grows from 10 to
        // 20 rows.
        w.editor->slotExecuteNP();
        QTRY_COMPARE(w.grid()->rowCount(), 20);
        QTRY_VERIFY(thread->isPaused());
        // generate_series starts at 1, so row 19, the twentieth, holds 20; the NULL column stays
        // NULL across pages.
        QCOMPARE(w.cell(19, 0), QStringLiteral("20"));
        QVERIFY(w.isNull(19, 1));
        // Fetches every row left, then goes on to the second statement in the same run.
        w.editor->slotExecuteAll();
        QVERIFY(finished.wait(10000));
        // The run went on with the next statement once the result ended.
        QCOMPARE(w.grid()->rowCount(), 1);
        QCOMPARE(w.cell(0, 0), QStringLiteral("after"));
        QVERIFY(w.messageTexts().contains("INFORMATION:25 row(s) fetched."));
        QTest::qWait(0);
        // The pause and the page fetches sent no end signal of their own: the whole run ends
        // exactly once.
        QCOMPARE(finished.size(), 1);
    }

    void stopsLongQueryAndRunsAgain()
    {
        Worksheet w;
        OPEN_WORKSHEET(w, Source::PostgreSQL);
        QSignalSpy finished(w.editor, &SQLFileEditor::signalFinishedQuery);
        w.editor->getTextEditor()->setPlainText("SELECT pg_sleep(60); SELECT 'never'");
        w.editor->slotExecute();
        QTRY_VERIFY(w.editor->getIsRunning());
        QTest::qWait(300); // let the statement reach the server
        // The stop gives up long before the sleep would end: it succeeds
        // only when the driver cancelled the statement.
        QVERIFY2(w.editor->stopThread(), "the statement was not cancelled on the driver");
        QVERIFY(w.messageTexts().contains("INFORMATION:Cancelled statement."));
        QVERIFY(!w.editor->getQueryThread()->isRunning());
        QTest::qWait(50);
        // A run ended by stopThread sends no end signal; the caller that stopped it has to report
        // the stop.
        QVERIFY2(finished.isEmpty(), "a stopped run is reported by whoever stopped it");
        // The cancelled statement may leave the transaction in a failed state, so it is rolled
        // back before the next run.
        QVERIFY(w.editor->rollback());
        const auto ends = w.run("SELECT 'again'");
        QCOMPARE(ends.size(), 1);
        QCOMPARE(ends.first().at(1).toInt(), 0);
        QCOMPARE(w.cell(0, 0), QStringLiteral("again"));
    }

    // A stop that lands while the statement is about to start still
    // cancels it: the cancel is sent again until the run ends.
    void stopsAStatementAboutToStart()
    {
        Worksheet w;
        OPEN_WORKSHEET(w, Source::PostgreSQL);
        w.editor->getTextEditor()->setPlainText("SELECT pg_sleep(60)");
        // Waits 0 to 2,750 microseconds in steps of 250, so the stop lands at different points
        // between the start of the thread and the statement reaching the server.
        for (int delay = 0; delay < 12; ++delay) {
            w.editor->slotExecute();
            QThread::usleep(std::chrono::microseconds(delay * 250).count());
            QVERIFY2(w.editor->stopThread(), qPrintable(QStringLiteral("after %1 us").arg(delay * 250)));
            QVERIFY(!w.editor->getQueryThread()->isRunning());
            // Whether a transaction was opened depends on how far the statement got before the
            // stop, so it is rolled back only when it is pending.
            if (w.editor->getTransactionPending())
                QVERIFY(w.editor->rollback());
        }
    }

    void failingStatementEndsTheRun_data()
    {
        QTest::addColumn<Source>("source");
        QTest::addColumn<bool>("continueOnErrors");
        // With continueOnErrors false, the run ends at the first failing statement.
        QTest::newRow("SQLite stops") << Source::SQLite << false;
        QTest::newRow("PostgreSQL stops") << Source::PostgreSQL << false;
        QTest::newRow("MariaDB stops") << Source::MariaDB << false;
        QTest::newRow("MariaDB goes on") << Source::MariaDB << true;
    }
    void failingStatementEndsTheRun()
    {
        QFETCH(Source, source);
        QFETCH(bool, continueOnErrors);
        Worksheet w;
        OPEN_WORKSHEET(w, source);
        w.editor->setContinueOnErrors(continueOnErrors);
        const QString t = swtest::uniquePrefix("fail") + "t";
        const QString missing = swtest::uniquePrefix("fail") + "missing";
        // The table is made and committed in a run of its own, so the failing run below does not
        // affect it.
        QCOMPARE(w.run(QStringLiteral("CREATE TABLE %1 (id INTEGER)").arg(t)).size(), 1);
        QVERIFY(w.editor->commit());
        const auto ends = w.run(QStringLiteral("INSERT INTO %1 VALUES (1);\nSELECT * FROM %2;\nINSERT INTO %1 VALUES (3);")
                                    .arg(t, missing));
        QCOMPARE(ends.size(), 1);
        QCOMPARE(ends.first().at(1).toInt(), 1);
        const QString message = ends.first().at(0).toString();
        // The driver's SQLSTATE and text, with the line of the statement.
        QVERIFY2(message.contains(QRegularExpression("Line 2: \\[[0-9A-Z]{5}\\] ")), qPrintable(message));
        // The driver's text names the missing table; compared case-insensitively because sources
        // fold names differently.
        QVERIFY2(message.contains(missing, Qt::CaseInsensitive), qPrintable(message));
        // The first INSERT ran before the failure and logged its row count as the first message.
        QVERIFY(w.messageTexts().first().startsWith("INFORMATION:1 row(s) affected"));
        // The error is logged exactly once, as an ERROR entry with the line and SQLSTATE, even
        // when the run goes on after it.
        QCOMPARE(w.messageTexts().filter(QRegularExpression("^ERROR:Line 2: \\[")).size(), 1);
        w.editor->commit();
        // The third statement ran only when the run went on after the error.
        w.run(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = 3").arg(t));
        // The first INSERT (id 1) is always committed above. The row with id 3 exists only when
        // the run went on past the error, so the count is 1 or 0.
        QCOMPARE(w.cell(0, 0), continueOnErrors ? QStringLiteral("1") : QStringLiteral("0"));
        w.run("DROP TABLE " + t);
        w.editor->commit();
    }

    // A create script run on a new database: its DROP statements name
    // objects that are not there. The run goes on, says so once with the
    // line of the first, and a DROP that fails otherwise still ends it.
    void dropOfMissingObjectsGoesOn_data() { addSources(); }
    void dropOfMissingObjectsGoesOn()
    {
        QFETCH(Source, source);
        Worksheet w;
        OPEN_WORKSHEET(w, source);
        const QString p = swtest::uniquePrefix("drop");
        // SQLite has no ALTER TABLE ... DROP CONSTRAINT.
        const QString dropKey = source == Source::SQLite ? QStringLiteral("DROP INDEX %1c_p;")
                                                         : QStringLiteral("ALTER TABLE %1c DROP CONSTRAINT %1c_p;");
        const QString script = QStringLiteral("-- +------------\n-- | MODEL : shop\n-- +------------\n\n") + dropKey
                               + QStringLiteral("\nDROP TABLE %1c;\nDROP VIEW %1v;\n"
                                                "CREATE TABLE %1p (id INTEGER PRIMARY KEY);\n"
                                                "CREATE TABLE %1c (id INTEGER, p INTEGER REFERENCES %1p (id));\n"
                                                "INSERT INTO %1p VALUES (1);\n");
        const auto ends = w.run(script.arg(p));
        QCOMPARE(ends.size(), 1);
        // The failing DROPs of missing objects do not fail the run: it ends with 0 and the CREATEs
        // and INSERT after them run.
        QVERIFY2(ends.first().at(1).toInt() == 0, qPrintable(w.messageTexts().join('\n')));
        const QStringList warnings = w.messageTexts().filter(QRegularExpression("^WARNING:"));
        // Three DROPs fail, but only one warning is logged, carrying the line of the first.
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().startsWith("WARNING:Line 5: ["), qPrintable(warnings.first()));
        QVERIFY2(warnings.first().endsWith("(nothing to drop: the run goes on past DROP statements of objects that do not exist)"),
                 qPrintable(warnings.first()));
        QVERIFY(w.editor->commit());
        RUN_CLEAN(w, QStringLiteral("SELECT COUNT(*) FROM %1p").arg(p));
        QCOMPARE(w.cell(0, 0), QStringLiteral("1"));
        // A DROP refused for another reason ends the run as any failure does.
        const auto refused = w.run(QStringLiteral("DROP TABLE %1p nonsense here;\nDROP TABLE %1c;").arg(p));
        // The syntax error on the first DROP fails the run there, so the second DROP never runs
        // and the child table stays.
        QCOMPARE(refused.first().at(1).toInt(), 1);
        QVERIFY2(refused.first().at(0).toString().startsWith("Line 1: "), qPrintable(refused.first().at(0).toString()));
        // Throws away what the refused run opened; the count below then shows that the child table
        // still exists.
        w.editor->rollback();
        RUN_CLEAN(w, QStringLiteral("SELECT COUNT(*) FROM %1c").arg(p));
        RUN_CLEAN(w, QStringLiteral("DROP TABLE %1c;\nDROP TABLE %1p;").arg(p));
        QVERIFY(w.editor->commit());
    }

    // A generated script on a native Firebird database: DROPs of objects
    // that are not there go by with one warning, each definition is usable
    // by the statements after it (committed as it succeeds), the SET TERM
    // body reaches the server whole, and results and errors read as on an
    // ODBC source.
    void runsScriptOnNativeFirebird()
    {
        SWTEST_REQUIRE_FIREBIRD();
        QString why;
        // Makes a new, empty database, so the DROPs at the top of the script name objects that
        // cannot exist yet.
        const QTNativeSource source = swtest::firebird::newDatabase(QStringLiteral("sqlfile"), &why);
        QVERIFY2(source.isNative(), qPrintable(why));
        Worksheet w;
        QVERIFY(w.open(source));
        const QString script = QString::fromUtf8(
            "DROP PROCEDURE P_COUNT;\n"
            "DROP TABLE P_CHILD;\n"
            "CREATE TABLE P_PARENT (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20));\n"
            "CREATE TABLE P_CHILD (ID INTEGER, P INTEGER REFERENCES P_PARENT (ID) ON DELETE CASCADE);\n"
            "SET TERM ^ ;\n"
            "CREATE PROCEDURE P_COUNT RETURNS (N INTEGER) AS\n"
            "BEGIN\n"
            "  SELECT COUNT(*) FROM P_PARENT INTO :N;\n"
            "  SUSPEND;\n"
            "END^\n"
            "SET TERM ; ^\n"
            "INSERT INTO P_PARENT VALUES (1, 'Größe');\n"
            "INSERT INTO P_PARENT VALUES (2, NULL);\n"
            "INSERT INTO P_CHILD VALUES (10, 1);\n"
            "SELECT N FROM P_COUNT;\n");
        const auto ends = w.run(script);
        QCOMPARE(ends.size(), 1);
        // The run ends cleanly even though the first two DROPs fail.
        QVERIFY2(ends.first().at(1).toInt() == 0, qPrintable(w.messageTexts().join('\n')));
        const QStringList warnings = w.messageTexts().filter(QRegularExpression("^WARNING:"));
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().startsWith("WARNING:Line 1: "), qPrintable(warnings.first()));
        QCOMPARE(w.cell(0, 0), QStringLiteral("2"));
        // The INSERTs are still uncommitted when the run ends, so a transaction is pending.
        QVERIFY(w.editor->getTransactionPending());
        w.editor->rollback();
        // The rows went with the rollback; the definitions stay.
        RUN_CLEAN(w, QStringLiteral("SELECT COUNT(*) FROM P_PARENT"));
        QCOMPARE(w.cell(0, 0), QStringLiteral("0"));
        RUN_CLEAN(w, QString::fromUtf8("INSERT INTO P_PARENT VALUES (1, 'Größe');\nSELECT NAME, ID FROM P_PARENT"));
        QCOMPARE(w.cell(0, 0), QString::fromUtf8("Größe"));
        QVERIFY(w.editor->commit());
        const auto failed = w.run(QStringLiteral("SELECT 1 FROM RDB$DATABASE;\nSELECT NO_SUCH FROM P_PARENT;"));
        QCOMPARE(failed.first().at(1).toInt(), 1);
        QVERIFY2(failed.first().at(0).toString().startsWith("Line 2: "), qPrintable(failed.first().at(0).toString()));
        QVERIFY2(failed.first().at(0).toString().contains("NO_SUCH"), qPrintable(failed.first().at(0).toString()));
    }

    void listsTheCatalogue_data() { addSources(); }
    void listsTheCatalogue()
    {
        QFETCH(Source, source);
        Worksheet w;
        OPEN_WORKSHEET(w, source);
        const QString p = swtest::uniquePrefix("cat");
        const QString parent = p + "parent", child = p + "child", view = p + "view";
        // The child's index and foreign key and the view over the parent give the listings below
        // something to find.
        const auto made = w.run(QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL PRIMARY KEY, label VARCHAR(20));\n"
                                               "CREATE TABLE %2 (id INTEGER NOT NULL PRIMARY KEY, parent_id INTEGER "
                                               "REFERENCES %1 (id));\n"
                                               "CREATE INDEX %2_ix ON %2 (parent_id);\n"
                                               "CREATE VIEW %3 AS SELECT id FROM %1;")
                                    .arg(parent, child, view));
        QCOMPARE(made.size(), 1);
        QVERIFY2(made.first().at(0).toString().isEmpty(), qPrintable(made.first().at(0).toString()));
        // The objects are committed so the catalogue listings, which may read through another
        // path, can see them.
        QVERIFY(w.editor->commit());

        // Each case runs one listing with object placed at the cursor and looks for expected in
        // any cell of the result.
        struct Case {
            sqlext::Listing kind;
            const char *name;
            QString object;   // put at the cursor
            QString expected; // a value some row holds (empty: any answer without error)
        };
        const Case cases[] = {
            {sqlext::Listing::Schemas, "schemas", QString(), QString()},
            {sqlext::Listing::Tables, "tables", parent, parent},
            {sqlext::Listing::Views, "views", view, view},
            {sqlext::Listing::Columns, "columns", parent, "label"},
            {sqlext::Listing::Indexes, "indexes", child, child + "_ix"},
            {sqlext::Listing::PrimaryKey, "primary key", child, "id"},
            {sqlext::Listing::ForeignKeys, "foreign keys", child, "parent_id"},
            {sqlext::Listing::SpecialColumns, "special columns", parent, QString()},
            {sqlext::Listing::Procedures, "procedures", QString(), QString()},
            {sqlext::Listing::ProcedureColumns, "procedure columns", QString(), QString()},
            {sqlext::Listing::DataTypes, "data types", QString(), QString()},
        };
        for (const Case &c : cases) {
            QSignalSpy finished(w.editor, &SQLFileEditor::signalFinishedQuery);
            // The listing takes its object from the text at the cursor, so the editor text is set
            // to the object's name alone.
            w.editor->getTextEditor()->setPlainText(c.object);
            w.editor->showListing(c.kind);
            QVERIFY2(waitFor(finished), c.name);
            QCOMPARE(finished.size(), 1);
            QVERIFY2(finished.first().at(1).toInt() == 0, qPrintable(QString(c.name) + ": " + finished.first().at(0).toString()));
            QVERIFY2(w.grid()->columnCount() > 0, c.name);
            // Listings without an expected value only have to end without error and show at least
            // one column.
            if (c.expected.isEmpty())
                continue;
            // Any cell may hold the value, because drivers differ in which column they put it in.
            // The match ignores case for drivers that fold names.
            bool found = false;
            for (int r = 0; r < w.grid()->rowCount() && !found; ++r)
                for (int col = 0; col < w.grid()->columnCount() && !found; ++col)
                    found = w.cell(r, col).compare(c.expected, Qt::CaseInsensitive) == 0;
            QVERIFY2(found, qPrintable(QStringLiteral("%1: no row with %2").arg(c.name, c.expected)));
        }
        // The data types answer many rows; the tables listing only ours.
        w.editor->getTextEditor()->setPlainText(parent);
        // The spy comes after setPlainText, so only the end of the listing is counted.
        QSignalSpy finished(w.editor, &SQLFileEditor::signalFinishedQuery);
        w.editor->slotShowTables();
        QVERIFY(waitFor(finished));
        // With the parent's name at the cursor, the tables listing holds just that table and not
        // every table of the source.
        QCOMPARE(w.grid()->rowCount(), 1);
        // Drops the view first, then the child that references the parent, then the parent.
        w.run(QStringLiteral("DROP VIEW %1; DROP TABLE %2; DROP TABLE %3").arg(view, child, parent));
        w.editor->commit();
    }

    // On a native Firebird database the listings come from the system
    // tables in the ODBC listings' columns (the same names in the same
    // order as an ODBC source shows), names without CHAR padding, system
    // objects left out; the listings it cannot answer and Stop are not
    // offered, and a listing asked for anyway only says so.
    void listsTheCatalogueOnNativeFirebird()
    {
        SWTEST_REQUIRE_FIREBIRD();
        Worksheet w;
        QString why;
        // A new, empty database, so every listing holds only the objects made below and row counts
        // can be exact.
        QVERIFY2(w.openNewFirebird(QStringLiteral("listing"), &why), qPrintable(why));
        RUN_CLEAN(w, QStringLiteral(
                         "CREATE TABLE L_PARENT (ID INTEGER NOT NULL PRIMARY KEY, LABEL VARCHAR(20) DEFAULT 'x',"
                         " CODE CHAR(4), PRICE NUMERIC(9,2));\n"
                         "CREATE TABLE L_CHILD (ID INTEGER NOT NULL, PARENT_ID INTEGER, CONSTRAINT PK_L_CHILD"
                         " PRIMARY KEY (ID), CONSTRAINT FK_L_CHILD FOREIGN KEY (PARENT_ID) REFERENCES L_PARENT (ID)"
                         " ON DELETE CASCADE);\n"
                         "CREATE DESCENDING INDEX IX_L_CHILD ON L_CHILD (PARENT_ID, ID);\n"
                         "CREATE VIEW L_VIEW AS SELECT ID FROM L_PARENT;\n"
                         "COMMENT ON TABLE L_PARENT IS 'the parents';\n"
                         "SET TERM ^ ;\n"
                         "CREATE PROCEDURE L_PROC (P_MIN INTEGER) RETURNS (N INTEGER) AS BEGIN N = P_MIN; SUSPEND; END^\n"
                         "SET TERM ; ^\n"));
        QVERIFY(w.editor->commit());
        // On a native Firebird connection, Stop is not offered.
        QVERIFY(!w.editor->getCanStop());

        // Unlike the ODBC case, each case also checks an exact row count and the leading values of
        // the first row, cell by cell.
        struct Case {
            sqlext::Listing kind;
            const char *name;
            QString object;          // at the cursor
            int rows;                // -1: not counted
            QStringList firstRow;    // the leading values of the first row ("<null>": NULL)
            QStringList listedNames; // values of column 2 (every row), empty: not looked at
        };
        // The marker a NULL cell is read as, so NULL cells can sit in the expected lists next to
        // values.
        const QString null = QStringLiteral("<null>");
        // The tables listing gives L_CHILD before L_PARENT, and the single-table case picks up the
        // remark set by COMMENT ON TABLE.
        const Case cases[] = {
            {sqlext::Listing::Tables, "tables", QString(), 2, {null, null, "L_CHILD", "TABLE", null},
             {"L_CHILD", "L_PARENT"}},
            {sqlext::Listing::Tables, "one table", "L_PARENT", 1, {null, null, "L_PARENT", "TABLE", "the parents"}, {}},
            {sqlext::Listing::Views, "views", QString(), 1, {null, null, "L_VIEW", "VIEW"}, {"L_VIEW"}},
            {sqlext::Listing::Columns, "columns", "L_PARENT", 4,
             {null, null, "L_PARENT", "ID", "4", "INTEGER", "10", "4", "0", "10", "0", null, null, "4", null, null,
              "1", "NO"},
             {}},
            {sqlext::Listing::Columns, "columns of every table", QString(), 6, {null, null, "L_CHILD", "ID"}, {}},
            {sqlext::Listing::Indexes, "indexes", "L_CHILD", 4,
             {null, null, "L_CHILD", "0", null, "PK_L_CHILD", "3", "1", "ID", "A"}, {}},
            {sqlext::Listing::PrimaryKey, "primary key", "L_CHILD", 1, {null, null, "L_CHILD", "ID", "1", "PK_L_CHILD"},
             {}},
            {sqlext::Listing::ForeignKeys, "foreign keys", "L_CHILD", 1,
             {null, null, "L_PARENT", "ID", null, null, "L_CHILD", "PARENT_ID", "1", "1", "0", "FK_L_CHILD"}, {}},
            {sqlext::Listing::Procedures, "procedures", QString(), 1, {null, null, "L_PROC", "1", "1"}, {"L_PROC"}},
            {sqlext::Listing::ProcedureColumns, "procedure columns", "L_PROC", 2,
             {null, null, "L_PROC", "P_MIN", "1", "4", "INTEGER"}, {}},
        };
        // Keeps the column headers seen for each kind, to compare with an ODBC source afterwards.
        // For the two kinds listed twice, the later case's headers replace the earlier ones.
        QMap<sqlext::Listing, QStringList> headers;
        for (const Case &c : cases) {
            // Every listing tried here must be offered on the native connection.
            QVERIFY2(w.editor->getOffersListing(c.kind), c.name);
            QSignalSpy finished(w.editor, &SQLFileEditor::signalFinishedQuery);
            w.editor->getTextEditor()->setPlainText(c.object);
            w.editor->showListing(c.kind);
            QVERIFY2(waitFor(finished), c.name);
            QVERIFY2(finished.first().at(1).toInt() == 0, qPrintable(QString(c.name) + ": " + finished.first().at(0).toString()));
            if (c.rows >= 0)
                QVERIFY2(w.grid()->rowCount() == c.rows,
                         qPrintable(QStringLiteral("%1: %2 rows").arg(c.name).arg(w.grid()->rowCount())));
            for (int col = 0; col < c.firstRow.size(); ++col) {
                // A NULL cell is read as the marker, so NULL and the empty text stay apart in the
                // comparison.
                const QString got = w.isNull(0, col) ? null : w.cell(0, col);
                QVERIFY2(got == c.firstRow.at(col),
                         qPrintable(QStringLiteral("%1, column %2: %3").arg(c.name).arg(col).arg(got)));
            }
            if (!c.listedNames.isEmpty()) {
                QStringList names;
                for (int r = 0; r < w.grid()->rowCount(); ++r)
                    names << w.cell(r, 2);
                QCOMPARE(names, c.listedNames);
            }
            QStringList shown;
            for (int col = 0; col < w.grid()->columnCount(); ++col)
                shown << w.grid()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
            headers.insert(c.kind, shown);
        }
        // Not offered on the native connection. Asked for anyway, each one ends at once with a
        // failure, so the spy holds the signal without any wait.
        for (const sqlext::Listing kind : {sqlext::Listing::Schemas, sqlext::Listing::SpecialColumns,
                                           sqlext::Listing::DataTypes}) {
            QVERIFY(!w.editor->getOffersListing(kind));
            QSignalSpy finished(w.editor, &SQLFileEditor::signalFinishedQuery);
            w.editor->showListing(kind);
            QCOMPARE(finished.size(), 1);
            QCOMPARE(finished.first().at(1).toInt(), 1);
        }

        // The same columns as through ODBC (a driver may add its own after
        // them).
        SWTEST_REQUIRE_SOURCE(Source::SQLite);
        // An SQLite ODBC worksheet gives the reference headers for each kind of listing.
        Worksheet odbc;
        QVERIFY(odbc.open(Source::SQLite));
        for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
            QSignalSpy finished(odbc.editor, &SQLFileEditor::signalFinishedQuery);
            // A table that does not exist, so only the headers matter, not the rows.
            odbc.editor->getTextEditor()->setPlainText(QStringLiteral("no_such_table"));
            odbc.editor->showListing(it.key());
            QVERIFY(waitFor(finished));
            // (A driver may answer from a query of its own, in lower case.)
            QStringList shown;
            for (int col = 0; col < odbc.grid()->columnCount(); ++col)
                shown << odbc.grid()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString().toUpper();
            // Only the leading columns are compared, as many as the native listing shows, since
            // the driver may add its own after them.
            QCOMPARE(shown.mid(0, it.value().size()), it.value());
        }
    }

    void commitAndRollback_data() { addSources(); }
    void commitAndRollback()
    {
        QFETCH(Source, source);
        Worksheet w;
        OPEN_WORKSHEET(w, source);
        const QString t = swtest::uniquePrefix("tx") + "t";
        // Counts transaction status changes while statements open and commits close transactions.
        QSignalSpy status(w.editor, &SQLFileEditor::transactionStatusChanged);
        RUN_CLEAN(w, QStringLiteral("CREATE TABLE %1 (id INTEGER)").arg(t));
        QVERIFY(w.editor->getTransactionPending());
        // The CREATE opened a transaction, which sent one signal.
        QCOMPARE(status.size(), 1);
        QVERIFY(w.editor->commit());
        QVERIFY(!w.editor->getTransactionPending());
        // The commit ended the transaction without adding a signal; the count stays at 1.
        QCOMPARE(status.size(), 1);
        RUN_CLEAN(w, QStringLiteral("SELECT 1"));
        // Even a plain SELECT opens a new transaction, which sends the second signal.
        QCOMPARE(status.size(), 2);
        QVERIFY(w.editor->commit());

        RUN_CLEAN(w, QStringLiteral("INSERT INTO %1 VALUES (1)").arg(t));
        QVERIFY(w.editor->rollback());
        RUN_CLEAN(w, QStringLiteral("SELECT COUNT(*) FROM %1").arg(t));
        // The rolled-back INSERT left no row behind.
        QCOMPARE(w.cell(0, 0), QStringLiteral("0"));
        RUN_CLEAN(w, QStringLiteral("INSERT INTO %1 VALUES (2)").arg(t));
        QVERIFY(w.editor->commit());
        // Another connection sees what was committed.
        QSqlDatabase other;
        // A second, separate connection under its own name, so it sees only committed data.
        SWTEST_OPEN(other, source, "other" + t);
        {
            QSqlQuery q(other);
            QVERIFY2(q.exec(QStringLiteral("SELECT id FROM %1").arg(t)), qPrintable(q.lastError().text()));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 2);
            QVERIFY(!q.next());
        }
        other.close();
        // Drops the last handle to the connection before removeDatabase, because Qt warns when a
        // connection that is still in use is removed.
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("other" + t);
        RUN_CLEAN(w, "DROP TABLE " + t);
        QVERIFY(w.editor->commit());
    }

    void executesToFile()
    {
        Worksheet w;
        OPEN_WORKSHEET(w, Source::SQLite);
        QTemporaryDir dir;
        const QString out = dir.filePath("result.txt");
        // The spy is set up before the prompt is queued and the run starts, so the end signal is
        // not missed.
        QSignalSpy finished(w.editor, &SQLFileEditor::signalFinishedQuery);
        w.editor->getTextEditor()->setPlainText("SELECT 1 AS a, NULL AS b, 'Grüße' AS c UNION ALL SELECT 2, 'x', 'y'");
        // Answers the file dialog of slotExecuteToFile with the output path.
        swtest::ScriptedPrompts prompts;
        prompts.queueFileName(out);
        w.editor->slotExecuteToFile();
        QVERIFY(waitFor(finished));
        QCOMPARE(finished.first().at(1).toInt(), 0);
        // The rows go to the file, not the grid.
        QCOMPARE(w.grid()->rowCount(), 0);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A header row, then one line per row, with tabs between values, NULL written as "NULL",
        // and an empty line after the result.
        QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("a\tb\tc\n1\tNULL\tGrüße\n2\tx\ty\n\n"));
        QVERIFY(w.editor->commit());
    }

    void withoutConnectionNothingRuns()
    {
        SQLFile file(nullptr);
        QVERIFY(file.slotOpenEditor());
        SQLFileEditor *editor = file.getSQLFileEditor();
        QSignalSpy finished(editor, &SQLFileEditor::signalFinishedQuery);
        editor->getTextEditor()->setPlainText("select 1");
        editor->slotExecute();
        // With no connection, the run fails at once and its end signal comes before slotExecute
        // returns.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().at(1).toInt(), 1);
        // No query thread is created when there is nothing to connect to.
        QVERIFY(!editor->getQueryThread());
        file.slotCloseEditor();
    }

    void editorOperations()
    {
        SQLFile file(nullptr);
        file.setSQL("select a\nfrom tab\nwhere alpha = 1");
        QVERIFY(file.slotOpenEditor());
        SQLFileEditor *editor = file.getSQLFileEditor();
        QSignalSpy position(editor, &SQLFileEditor::signalChangedPosition);
        QSignalSpy overwrite(editor, &SQLFileEditor::signalChangedOverwriteMode);
        editor->slotGotoLine(3);
        QCOMPARE(editor->getCursorLine(), 2);
        QCOMPARE(editor->getCursorColumn(), 0);
        QVERIFY(!position.isEmpty());
        QCOMPARE(position.last().at(0).toInt(), 2);
        editor->slotGotoLine(99);
        QCOMPARE(editor->getCursorLine(), 2);

        // setProperty returns true only when a property of that name is declared, which shows
        // overwriteMode is exposed as a Qt property.
        QVERIFY(editor->setProperty("overwriteMode", true));
        QVERIFY(editor->getOverwriteMode());
        QCOMPARE(overwrite.size(), 1);
        // Setting the value it already has sends no second change signal.
        editor->setProperty("overwriteMode", true);
        QCOMPARE(overwrite.size(), 1);

        // Indent and unindent the first two lines.
        QTextCursor c = editor->getTextEditor()->textCursor();
        c.setPosition(0);
        // Position 10 lies just after the "f" of "from", since "select a" takes 0 to 7 and its
        // newline 8. The selection touches the first two lines, and only those are indented.
        c.setPosition(10, QTextCursor::KeepAnchor);
        editor->getTextEditor()->setTextCursor(c);
        editor->slotIndent();
        QCOMPARE(file.getSQL(), QStringLiteral("    select a\n    from tab\nwhere alpha = 1"));
        editor->slotUnindent();
        QCOMPARE(file.getSQL(), QStringLiteral("select a\nfrom tab\nwhere alpha = 1"));

        // Complete a word from the words of the text.
        editor->getTextEditor()->moveCursor(2, 0);
        editor->getTextEditor()->insertPlainText("al ");
        // Puts the cursor after "al", the prefix to complete.
        editor->getTextEditor()->moveCursor(2, 2);
        editor->slotCompleteWord();
        // "alpha" is the only word in the text that starts with "al", so the prefix is completed
        // to it.
        QVERIFY2(file.getSQL().endsWith("alpha where alpha = 1"), qPrintable(file.getSQL()));
        QVERIFY(file.getModified());
        // Clears the modified flag that the edits set, before the editor is closed.
        file.setModified(false);
        file.slotCloseEditor();
    }
};

// QTEST_MAIN provides main(), creates the application object and runs every private slot of
// TestSQLFileEditor as a test, with its _data function, when one exists, giving the rows.
QTEST_MAIN(TestSQLFileEditor)
#include "tst_sqlfileeditor.moc"
