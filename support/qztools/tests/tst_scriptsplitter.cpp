// Scripts cut by the rule of their dialect: quotes, names and comments that
// hold a separator, the clients' own separators, and the texts the splitter
// refuses.
#include "ScriptSplitter.h"

#include <QtTest/QtTest>

using qzwidgets::ScriptRule;
using qzwidgets::ScriptSplitter;
using qzwidgets::ScriptStatement;

class TestScriptSplitter : public QObject
{
    Q_OBJECT

private slots:
    void splits_data();
    void splits();
    void refuses_data();
    void refuses();
    void growsByLines();
    void consoleState();
    void dbmsNames();
};

void TestScriptSplitter::splits_data()
{
    QTest::addColumn<QString>("dialect");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("statements");
    // Line numbers are zero-based: the first line of the script is 0.
    QTest::addColumn<QList<int>>("lines");

    QTest::newRow("plain, last without terminator")
        << "SQL92" << "CREATE TABLE a (x INT);\n\nDROP TABLE a" << QStringList{"CREATE TABLE a (x INT)", "DROP TABLE a"}
        << QList<int>{0, 2};
    // A doubled quote stays inside its string or name, so none of the semicolons inside quotes
    // ends a statement.
    QTest::newRow("doubled quotes and quoted names")
        << "SQL92" << "INSERT INTO a VALUES ('x;y', 'it''s;');\nSELECT \"a;\"\"b\" FROM t;"
        << QStringList{"INSERT INTO a VALUES ('x;y', 'it''s;')", "SELECT \"a;\"\"b\" FROM t"} << QList<int>{0, 1};
    // The line of a statement is that of its code, past a leading banner.
    QTest::newRow("comments stay, the line is the code's")
        << "SQL92" << "-- banner; one\n/* block;\n */\nDROP TABLE a; -- trailing;\n-- alone;\n"
        << QStringList{"-- banner; one\n/* block;\n */\nDROP TABLE a"} << QList<int>{3};
    // Pieces holding only blanks between separators give no statement at all.
    QTest::newRow("blank pieces") << "SQL92" << " ; ;\n\n  ;" << QStringList{} << QList<int>{};

    // PostgreSQL: dollar quotes only where a name does not go on.
    QTest::newRow("pg dollar body")
        << "PG/SQL" << "CREATE FUNCTION f() RETURNS int AS $b$ BEGIN RETURN 1; END; $b$ LANGUAGE plpgsql;\nSELECT f();"
        << QStringList{"CREATE FUNCTION f() RETURNS int AS $b$ BEGIN RETURN 1; END; $b$ LANGUAGE plpgsql", "SELECT f()"}
        << QList<int>{0, 1};
    // "$q$" right after the name character "c" opens no dollar quote, so the later "'$q$; DROP
    // ...'" stays one string and the statement is not cut inside it.
    QTest::newRow("pg name holding dollars opens nothing")
        << "PG/SQL" << "CREATE TABLE t (c$q$ int);\nINSERT INTO t VALUES ('$q$; DROP TABLE keep_me; --');"
        << QStringList{"CREATE TABLE t (c$q$ int)", "INSERT INTO t VALUES ('$q$; DROP TABLE keep_me; --')"}
        << QList<int>{0, 1};
    // "$1" is a parameter, not a dollar quote, so the semicolon right after it splits.
    QTest::newRow("pg parameter is no quote") << "PG/SQL" << "SELECT $1;SELECT 2" << QStringList{"SELECT $1", "SELECT 2"}
                                              << QList<int>{0, 0};
    // In E'' strings a backslash escapes the quote, so "; b" stays inside; in the plain string
    // "'c\'" the backslash is an ordinary character and the quote closes it.
    QTest::newRow("pg escape string") << "PG/SQL" << "SELECT E'a\\'; b';SELECT 'c\\';"
                                      << QStringList{"SELECT E'a\\'; b'", "SELECT 'c\\'"} << QList<int>{0, 0};
    QTest::newRow("pg nested comment") << "PG/SQL" << "/* a /* b */ ; DROP TABLE x; */ SELECT 1;"
                                       << QStringList{"/* a /* b */ ; DROP TABLE x; */ SELECT 1"} << QList<int>{0};
    // A carriage return ends a "--" comment, so the ";" after "DROP TABLE x" ends a statement.
    QTest::newRow("pg carriage return ends a comment")
        << "PG/SQL" << "SELECT 1 -- note\rDROP TABLE x; SELECT 2;" << QStringList{"SELECT 1 -- note\rDROP TABLE x", "SELECT 2"}
        << QList<int>{0, 0};

    // MySQL: backslash escapes, "#" and "-- " comments, backticks, DELIMITER.
    QTest::newRow("my backslash quote")
        << "MY/SQL" << "CREATE VIEW v AS SELECT 'a\\'; DROP TABLE keep_me; --' AS c;\nSELECT 2;"
        << QStringList{"CREATE VIEW v AS SELECT 'a\\'; DROP TABLE keep_me; --' AS c", "SELECT 2"} << QList<int>{0, 1};
    // The backslash escapes the double quote too, so "\";b" stays inside the quoted text.
    QTest::newRow("my backslash in double quotes") << "MY/SQL" << "SELECT \"a\\\";b\";" << QStringList{"SELECT \"a\\\";b\""}
                                                   << QList<int>{0};
    QTest::newRow("my hash comment") << "MY/SQL" << "SELECT 1 # a;b\n;SELECT 2;"
                                     << QStringList{"SELECT 1 # a;b", "SELECT 2"} << QList<int>{0, 1};
    // "--" with no blank after it is not a comment, so "1--1" stays code; the trailing "-- c;" is
    // a comment alone and gives no statement.
    QTest::newRow("my double dash needs a blank") << "MY/SQL" << "SELECT 1--1;SELECT 2;-- c;\n"
                                                  << QStringList{"SELECT 1--1", "SELECT 2"} << QList<int>{0, 0};
    QTest::newRow("my backtick name") << "MY/SQL" << "SELECT `a;``b` FROM t;" << QStringList{"SELECT `a;``b` FROM t"}
                                      << QList<int>{0};
    // Dollars are plain characters here, so "SELECT $$" is cut at its ";".
    QTest::newRow("my dollars are text") << "MY/SQL" << "SELECT '$$';SELECT $$;" << QStringList{"SELECT '$$'", "SELECT $$"}
                                         << QList<int>{0, 0};
    QTest::newRow("my delimiter lines")
        << "MY/SQL" << "DELIMITER $$\nCREATE PROCEDURE p() BEGIN SELECT 1; SELECT 2; END$$\ndelimiter ;\nCALL p();\n"
        << QStringList{"CREATE PROCEDURE p() BEGIN SELECT 1; SELECT 2; END", "CALL p()"} << QList<int>{1, 3};

    // Oracle: PL/SQL units run to their "/" line, other statements end at ";".
    QTest::newRow("ora unit and slash")
        << "PL/SQL"
        << "CREATE TABLE t (a INT);\nCREATE OR REPLACE PROCEDURE p IS\nBEGIN\n  NULL;\nEND;\n/\nSELECT 1 FROM dual;\n"
        << QStringList{"CREATE TABLE t (a INT)", "CREATE OR REPLACE PROCEDURE p IS\nBEGIN\n  NULL;\nEND;", "SELECT 1 FROM dual"}
        << QList<int>{0, 1, 6};
    // q'[...]' and nq'{...}' end only at the closing bracket followed by a quote, so the "'" and
    // ";" inside do not end anything.
    QTest::newRow("ora alternative quote") << "PL/SQL" << "SELECT q'[it's; ]' FROM dual;SELECT nq'{x'}' FROM dual;"
                                           << QStringList{"SELECT q'[it's; ]' FROM dual", "SELECT nq'{x'}' FROM dual"}
                                           << QList<int>{0, 0};

    // SQL Server: batches between GO lines, semicolons are the server's.
    QTest::newRow("mss go batches")
        << "MSS/SQL" << "CREATE TABLE [a;b] (x INT); INSERT INTO [a;b] VALUES (1);\ngo\nCREATE PROCEDURE p AS SELECT 1;\nGO -- end\n"
        << QStringList{"CREATE TABLE [a;b] (x INT); INSERT INTO [a;b] VALUES (1);", "CREATE PROCEDURE p AS SELECT 1;"}
        << QList<int>{0, 2};

    // Firebird: SET TERM changes the terminator and is not sent.
    QTest::newRow("fb set term")
        << "FB/SQL" << "SET TERM ^ ;\nCREATE PROCEDURE p AS BEGIN EXIT; END^\nSET TERM ; ^\nSELECT 1 FROM rdb$database;"
        << QStringList{"CREATE PROCEDURE p AS BEGIN EXIT; END", "SELECT 1 FROM rdb$database"} << QList<int>{1, 3};

    // A dialect not known here: texts that every dialect cuts alike.
    QTest::newRow("unknown, plain text") << "" << "SELECT 'a;b';\nSELECT 2;" << QStringList{"SELECT 'a;b'", "SELECT 2"}
                                         << QList<int>{0, 1};
}

void TestScriptSplitter::splits()
{
    QFETCH(QString, dialect);
    QFETCH(QString, script);
    QFETCH(QStringList, statements);
    QFETCH(QList<int>, lines);
    QString error;
    // split returns the statements and fills error; an empty error means the whole script was
    // read.
    const QList<ScriptStatement> got = ScriptSplitter::split(script, ScriptRule::forDialect(dialect), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList texts;
    QList<int> at;
    for (const ScriptStatement &s : got) {
        texts << s.text;
        at << s.line;
    }
    QCOMPARE(texts, statements);
    QCOMPARE(at, lines);
}

void TestScriptSplitter::refuses_data()
{
    QTest::addColumn<QString>("dialect");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");
    QTest::newRow("open quote") << "SQL92" << "SELECT 1;\n\nSELECT 'x;\nDROP TABLE t;" << QStringList{"SELECT 1"} << 2
                                << "Line 3: the quoted text that begins here is not closed.";
    QTest::newRow("open comment") << "PG/SQL" << "SELECT 1; /* /* */ SELECT 2;" << QStringList{"SELECT 1"} << 0
                                  << "Line 1: the comment that begins here is not closed.";
    QTest::newRow("open dollar quote") << "PG/SQL" << "SELECT $x$ a;" << QStringList{} << 0
                                       << "Line 1: the dollar-quoted text that begins here is not closed.";
    // Changing the delimiter while "SELECT 1" has no terminator is refused on the DELIMITER line,
    // index 1, and nothing is returned.
    QTest::newRow("delimiter after an open statement")
        << "MY/SQL" << "SELECT 1\nDELIMITER //\nSELECT 2//" << QStringList{} << 1
        << "Line 2: the statement before this DELIMITER line has no terminator.";
    // Unknown dialects: what MySQL or PostgreSQL would cut elsewhere.
    QTest::newRow("unknown, backslash quote") << "" << "SELECT 1;\nSELECT 'a\\'; DROP TABLE t; --';"
                                              << QStringList{"SELECT 1"} << 1 << "Line 2: the SQL dialect";
    QTest::newRow("unknown, dollar quote") << "" << "SELECT $a$;$a$;" << QStringList{} << 0 << "Line 1: the SQL dialect";
    QTest::newRow("unknown, delimiter line") << "" << "DELIMITER //\nSELECT 1//" << QStringList{} << 0
                                             << "Line 1: the SQL dialect";
}

void TestScriptSplitter::refuses()
{
    QFETCH(QString, dialect);
    QFETCH(QString, script);
    QFETCH(QStringList, before);
    QFETCH(int, line);
    QFETCH(QString, message);
    QString error;
    // Starting at -1 makes the comparison fail if split never sets the line.
    int errorLine = -1;
    const QList<ScriptStatement> got = ScriptSplitter::split(script, ScriptRule::forDialect(dialect), &error, &errorLine);
    QStringList texts;
    for (const ScriptStatement &s : got)
        texts << s.text;
    QCOMPARE(texts, before);
    // Only the start of the message is fixed, so text after it may vary.
    QVERIFY2(error.startsWith(message), qPrintable(error));
    QCOMPARE(errorLine, line);
}

// Text added in pieces cuts as the whole does: a line is read once it ends.
void TestScriptSplitter::growsByLines()
{
    const QString script = QStringLiteral("DELIMITER //\nCREATE PROCEDURE p() BEGIN SELECT 'a\\';'; END//\n"
                                          "DELIMITER ;\nSELECT `x;` FROM t; # c;\nSELECT 3");
    // The whole script gives three statements: the procedure, the backtick query, and the final
    // "SELECT 3" with no terminator.
    const QList<ScriptStatement> whole = ScriptSplitter::split(script, ScriptRule::forDialect(QStringLiteral("MY/SQL")));
    QCOMPARE(whole.size(), 3);
    // Chunk sizes of 1, 2, 5 and 17 cut the text inside quotes, comments, DELIMITER lines and the
    // "//" terminator.
    for (int step : {1, 2, 5, 17}) {
        ScriptSplitter s(ScriptRule::forDialect(QStringLiteral("MY/SQL")));
        QList<ScriptStatement> got;
        for (qsizetype i = 0; i < script.size(); i += step) {
            s.add(QStringView(script).mid(i, step));
            got += s.take();
        }
        // finish is needed to release the last statement, which has no terminator; take after it
        // collects that statement.
        s.finish();
        got += s.take();
        QCOMPARE(got.size(), whole.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            QCOMPARE(got[i].text, whole[i].text);
            QCOMPARE(got[i].line, whole[i].line);
        }
    }
}

// What the console tool reads between lines: an open quote, waiting text,
// separators met, and forgetting the rest of a line.
void TestScriptSplitter::consoleState()
{
    ScriptSplitter s(ScriptRule::forDialect(QStringLiteral("MY/SQL")));
    // The quote is still open at the end of the line, so the text is waiting and no separator has
    // been counted.
    s.add(u"select 'a\n");
    QVERIFY(s.inQuote());
    QVERIFY(s.hasPending());
    QCOMPARE(s.separators(), 0);
    s.add(u"b'; select 'open\n");
    // The ";" after the closed quote counts as one separator; the quote opened after it is still
    // open.
    QCOMPARE(s.separators(), 1);
    QCOMPARE(s.take().first().text, QStringLiteral("select 'a\nb'"));
    QVERIFY(s.inQuote());
    // dropPending discards the waiting text together with its open-quote state.
    s.dropPending();
    QVERIFY(!s.inQuote());
    QVERIFY(!s.hasPending());
    s.add(u"DELIMITER //\nselect 1; select 2//\n");
    // The DELIMITER line sets the terminator to "//", so the two semicolons stay inside one
    // statement.
    QCOMPARE(s.terminator(), QStringLiteral("//"));
    QCOMPARE(s.take().first().text, QStringLiteral("select 1; select 2"));
    // A console terminator of its own; an empty one ends nothing.
    ScriptSplitter hash(ScriptRule::forDialect(QStringLiteral("MY/SQL")), QStringLiteral("#"));
    hash.add(u"select 1#\n");
    QCOMPARE(hash.take().size(), 1);
    // With an empty terminator, ";" ends nothing and the text stays pending.
    ScriptSplitter none(ScriptRule::forDialect(QStringLiteral("SQL92")), QString());
    none.add(u"select 1;\n");
    QVERIFY(none.take().isEmpty());
    QVERIFY(none.hasPending());
}

void TestScriptSplitter::dbmsNames()
{
    QCOMPARE(ScriptRule::dialectOfDbms(QStringLiteral("PostgreSQL")), QStringLiteral("PG/SQL"));
    QCOMPARE(ScriptRule::dialectOfDbms(QStringLiteral("MariaDB")), QStringLiteral("MY/SQL"));
    QCOMPARE(ScriptRule::dialectOfDbms(QStringLiteral("MySQL")), QStringLiteral("MY/SQL"));
    QCOMPARE(ScriptRule::dialectOfDbms(QStringLiteral("Microsoft SQL Server")), QStringLiteral("MSS/SQL"));
    // A DB2 product name with a platform suffix is expected to map to "DB2/SQL".
    QCOMPARE(ScriptRule::dialectOfDbms(QStringLiteral("DB2/LINUXX8664")), QStringLiteral("DB2/SQL"));
    QCOMPARE(ScriptRule::dialectOfDbms(QStringLiteral("SQLite")), QStringLiteral("SQLite"));
    // A DBMS with no known dialect gives an empty string, and forDialect on an empty name gives a
    // rule that is not known.
    QCOMPARE(ScriptRule::dialectOfDbms(QStringLiteral("Ingres")), QString());
    QVERIFY(!ScriptRule::forDialect(QString()).known);
    QVERIFY(ScriptRule::forDialect(QStringLiteral("DB2/SQL")).known);
}

QTEST_GUILESS_MAIN(TestScriptSplitter)
#include "tst_scriptsplitter.moc"
