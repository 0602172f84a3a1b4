/*
 * Tests the logger mostly from outside. Before each test, a fresh temporary tree gets a copy of
 * the probe program at bin/Probe beside log/ and home/, and run() starts it with a list of
 * commands and HOME pointed at that home folder. Each test then checks the probe's exit code,
 * stdout and stderr and the log files it left, comparing lines with their time stamps removed by
 * bodies(). Two tests call the logger inside this process instead: isFolderWritable on temporary
 * folders, and the printf forms through a capturing subclass.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "Logger.h"

using qzwidgets::Logger;

namespace {

// The usage log size above which rotation happens: usageRotation expects no rotation at exactly
// 204800 bytes and a rotation at 204801.
const qint64 UsageLimit = 204800;
// 10 characters of date, a space and 8 of time, followed by ": ", make 21.
const int StampLength = 21; // "yyyy-MM-dd hh:mm:ss: "

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE inside this void helper return only from the helper, so the calling test
// records the failure but goes on running.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// The lines of a log without their time stamps; checks every stamp's form.
QStringList bodies(const QByteArray &log)
{
    // Static, so the pattern is compiled once for all calls.
    static const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d: "));
    QStringList result;
    const QStringList lines = QString::fromUtf8(log).split(QLatin1Char('\n'));
    // The piece after the final line feed is empty and is dropped: "a\nb\n" splits into three
    // pieces and keeps two lines.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) { // the log ends with a line feed
        const QString &line = lines.at(i);
        if (stamp.match(line).hasMatch())
            result << line.mid(StampLength);
        else
            result << QStringLiteral("<nostamp>") + line;
    }
    return result;
}

// A line as the logger writes it into a file, time stamp included.
qint64 lineBytes(const QString &label, const QString &cls, const QString &text)
{
    // Stamp plus UTF-8 body plus line feed. For "usage", "u" and "the line", that is 21 + 18 + 1 =
    // 40 bytes.
    return StampLength + QString(label + ": " + cls + ": " + text).toUtf8().size() + 1;
}

} // namespace

// Sees the logger from outside: a small program copied into a folder of its
// own (bin/Probe beside log/ and a home folder), so that the tests choose which
// log folders exist and never touch the build's own log folder.
class TestLogger : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void lineFormat_data();
    void lineFormat();
    void levelsCountersAndConsole();
    void repeatedLinesAreCounted();
    void testLinesStayOutOfConsoleAndCounts();
    void qtMessages_data();
    void qtMessages();
    void messageHandlerRestored();
    void mainLogLifecycle_data();
    void mainLogLifecycle();
    void usageRotation_data();
    void usageRotation();
    void publicRotation();
    void logFolder_data();
    void logFolder();
    void neitherLogOpens();
    void twoInstances();
    void anonymize_data();
    void anonymize();
    void firstUseFromManyThreads();
    void rotationWhileOthersLog();
    void qtMessageWhileWritingDoesNotDeadlock();

    void isFolderWritable_data();
    void isFolderWritable();
    void printfFormsReachOverrides();

private:
    // exitCode stays -1 after a crash or a timeout, so no test can mistake either for a normal
    // exit.
    struct Run
    {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };
    Run run(const QStringList &commands);
    // The folder the probe looks at first, bin/../log, seen from bin/Probe.
    QString logDir() const { return m_root->filePath(QStringLiteral("log")); }
    QString mainLog() const { return logDir() + QStringLiteral("/Probe.log"); }
    QString usageLog() const { return logDir() + QStringLiteral("/usage.log"); }

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_home;
};

void TestLogger::init()
{
    // Replacing the pointer deletes the previous test's tree, so no log file is carried from one
    // test to the next.
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QDir root(m_root->path());
    QVERIFY(root.mkpath(QStringLiteral("bin")));
    QVERIFY(root.mkpath(QStringLiteral("log")));
    QVERIFY(root.mkpath(QStringLiteral("home")));
    m_home = root.filePath(QStringLiteral("home"));
    // The probe must live inside the tree, because its log folder is found relative to the
    // program.
    QVERIFY(QFile::copy(QStringLiteral(LOGGER_PROBE), root.filePath(QStringLiteral("bin/Probe"))));
}

TestLogger::Run TestLogger::run(const QStringList &commands)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With HOME redirected, the fallback folder home/.Probe/log also lies inside the tree.
    env.insert(QStringLiteral("HOME"), m_home);
    // The copied program finds the library through this path instead of its build location.
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(QZTOOLS_LIB_DIR));
    process.setProcessEnvironment(env);
    process.start(m_root->filePath(QStringLiteral("bin/Probe")), commands);
    Run result;
    // After 60 s the probe is killed and its stderr is kept with a "timed out" prefix, while
    // exitCode stays -1.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        result.err = "timed out: " + process.readAllStandardError();
        return result;
    }
    // A crash such as the abort after qFatal counts as -1, which qtMessages expects for the fatal
    // row.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

void TestLogger::lineFormat_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("notice") << "notice:main:Check main modules" << QStringList{"NOTICE: main: Check main modules"};
    QTest::newRow("error") << "error:Model:broken" << QStringList{"ERROR: Model: broken"};
    QTest::newRow("warning") << "warning:W:w" << QStringList{"WARNING: W: w"};
    QTest::newRow("usage") << "usage:U:u" << QStringList{"usage: U: u"};
    QTest::newRow("debug") << "debug:D:d" << QStringList{"debug: D: d"};
    QTest::newRow("test") << "test:T:t" << QStringList{"test: T: t"};
    // An empty class sends the line to the singleton, which writes it under the class name
    // "unknown".
    QTest::newRow("singleton's own") << "notice::self" << QStringList{"NOTICE: unknown: self"};
    // One trailing line feed is dropped; a second one leaves an empty line without a stamp.
    QTest::newRow("one line feed") << "notice:c:ends\n" << QStringList{"NOTICE: c: ends"};
    QTest::newRow("two line feeds") << "notice:c:ends\n\n" << QStringList{"NOTICE: c: ends", "<nostamp>"};
    QTest::newRow("inner line feed") << "notice:c:a\nb" << QStringList{"NOTICE: c: a", "<nostamp>b"};
    // The text form writes place markers literally; nothing is substituted.
    QTest::newRow("place markers") << "notice:c:%1 and %2 %s" << QStringList{"NOTICE: c: %1 and %2 %s"};
    // Non-ASCII class names and text must reach the file as UTF-8 unchanged.
    QTest::newRow("utf-8") << QString::fromUtf8("notice:Grüße:日本語 ✓") << QStringList{QString::fromUtf8("NOTICE: Grüße: 日本語 ✓")};
}

void TestLogger::lineFormat()
{
    QFETCH(QString, command);
    QFETCH(QStringList, lines);

    const Run r = run({command});
    QCOMPARE(r.exitCode, 0);
    QByteArray log = readFile(mainLog());
    // An error moves the main log to .last at exit, as mainLogLifecycle shows.
    if (log.isEmpty())
        log = readFile(mainLog() + ".last"); // after a run with an error
    QStringList expected = lines;
    const bool error = command.startsWith(QLatin1String("error"));
    // Every run closes with a statistics line and "End of log." Only the level that was used
    // counts 1, and test lines are never counted.
    expected << QStringLiteral("debug: Logger: Statistics: %1 errors, %2 warnings, %3 notices, %4 usages, %5 debugs logged")
                    .arg(error ? 1 : 0)
                    .arg(command.startsWith(QLatin1String("warning")) ? 1 : 0)
                    .arg(command.startsWith(QLatin1String("notice")) ? 1 : 0)
                    .arg(command.startsWith(QLatin1String("usage")) ? 1 : 0)
                    .arg(command.startsWith(QLatin1String("debug")) ? 1 : 0)
             << QStringLiteral("NOTICE: Logger: End of log.");
    QCOMPARE(bodies(log), expected);
}

// A line that comes again and again is written five times, then only
// counted; the counts close the log. Usage lines are all written.
void TestLogger::repeatedLinesAreCounted()
{
    QStringList commands{"console:1"};
    // The warning alternates with notices, so repetitions are counted even when they are not
    // adjacent. "between 0" and "between 1" each come 4 times, under five, so all of them are
    // written.
    for (int i = 0; i < 8; ++i)
        commands << "warning:Canvas:Painter not active" << "notice:a:between " + QString::number(i % 2);
    for (int i = 0; i < 7; ++i)
        commands << "usage:a:clicked";
    commands << "warning:Other:Painter not active";
    const Run r = run(commands);
    QCOMPARE(r.exitCode, 0);
    const QStringList main = bodies(readFile(mainLog()));
    // 8 warnings with the same class and text: 5 are written and 3 are only counted.
    QCOMPARE(main.count("WARNING: Canvas: Painter not active"), 5);
    QCOMPARE(main.count("NOTICE: a: between 0"), 4);
    QCOMPARE(main.count("NOTICE: a: between 1"), 4);
    QCOMPARE(main.count("usage: a: clicked"), 7);
    // The same text under another class counts as a different line.
    QCOMPARE(main.count("WARNING: Other: Painter not active"), 1);
    QCOMPARE(bodies(readFile(usageLog())).count("usage: a: clicked"), 7);
    // The counters count every line; the console shows what the file shows.
    QCOMPARE(main.mid(main.size() - 3),
             (QStringList{"NOTICE: Logger: Repeated 8 times, 3 not written: WARNING: Canvas: Painter not active",
                          "debug: Logger: Statistics: 0 errors, 9 warnings, 9 notices, 7 usages, 0 debugs logged",
                          "NOTICE: Logger: End of log."}));
    // 6 = the 5 written lines plus the "Repeated" summary, which contains the same text.
    QCOMPARE(QString::fromUtf8(r.out).count(QStringLiteral("WARNING: Canvas: Painter not active")), 6);
}

void TestLogger::levelsCountersAndConsole()
{
    const Run r = run({"console:1", "colors:1", "error:a:e1", "error:a:e2", "warning:a:w", "notice:a:n",
                       "usage:a:u1", "usage:b:u2", "debug:a:d", "qtwarning:from Qt", "counts"});
    QCOMPARE(r.exitCode, 0);

    const QByteArray esc("\x1b");
    // Every console line ends with this reset sequence, the debug line included.
    const QByteArray reset = esc + "[;1;0;0m";
    const QList<QByteArray> out = r.out.split('\n');
    const QList<QPair<QByteArray, QByteArray>> coloured = {
        {esc + "[;1;31;1m", "ERROR: a: e1"}, {esc + "[;1;31;1m", "ERROR: a: e2"},
        {esc + "[;1;33;1m", "WARNING: a: w"}, {esc + "[;1;32;1m", "NOTICE: a: n"},
        {esc + "[;1;34;1m", "usage: a: u1"}, {esc + "[;1;34;1m", "usage: b: u2"},
        {QByteArray(), "debug: a: d"}, {esc + "[;1;33;1m", "WARNING: QtLib: from Qt"}};
    // 8 coloured lines plus the counts line, the statistics, "End of log." and the empty piece
    // after the last line feed give 12.
    QCOMPARE(out.size(), coloured.size() + 4); // counts, statistics, end of log, final empty
    for (int i = 0; i < coloured.size(); ++i) {
        const QByteArray &line = out.at(i);
        QVERIFY2(line.startsWith(coloured[i].first), line.constData());
        QVERIFY2(line.endsWith(coloured[i].second + reset), line.constData());
    }
    // 2 warnings, because the Qt warning counts as one.
    QCOMPARE(out.at(coloured.size()), QByteArray("counts 2 2 1 2 1"));

    const QStringList usage = bodies(readFile(usageLog()));
    QCOMPARE(usage, (QStringList{"usage: a: u1", "usage: b: u2"}));
    // The errors moved the main log to .last.
    QVERIFY(!QFile::exists(mainLog()));
    const QStringList main = bodies(readFile(mainLog() + ".last"));
    // The 8 logged lines plus the statistics and the end line make 10; the counts line goes only
    // to stdout, so at(8) is the statistics.
    QCOMPARE(main.size(), 10);
    QCOMPARE(main.at(8), QStringLiteral("debug: Logger: Statistics: 2 errors, 2 warnings, 1 notices, 2 usages, 1 debugs logged"));
}

void TestLogger::testLinesStayOutOfConsoleAndCounts()
{
    const Run r = run({"console:1", "test:t:first", "notice:t:second", "counts"});
    QCOMPARE(r.exitCode, 0);
    // A test line is written to the file but never to the console and is not counted: "counts 0 0
    // 1 0 0".
    QVERIFY(!r.out.contains("first"));
    QVERIFY(r.out.contains("NOTICE: t: second\n"));
    QVERIFY(r.out.contains("counts 0 0 1 0 0\n"));
    const QStringList main = bodies(readFile(mainLog()));
    QCOMPARE(main.mid(0, 2), (QStringList{"test: t: first", "NOTICE: t: second"}));
}

void TestLogger::qtMessages_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("last");
    QTest::addColumn<bool>("aborts");
    QTest::newRow("debug") << "qtdebug:d" << "debug: QtLib: d" << false << false;
    QTest::newRow("warning") << "qtwarning:w" << "WARNING: QtLib: w" << false << false;
    // A Qt critical is an error, so the main log ends up in .last.
    QTest::newRow("critical") << "qtcritical:c" << "ERROR: QtLib: c" << true << false;
    // qFatal aborts, so neither the statistics nor the end line is written and the main log stays
    // in place.
    QTest::newRow("fatal") << "qtfatal:f" << "ERROR: QtLib: f" << false << true;
}

void TestLogger::qtMessages()
{
    QFETCH(QString, command);
    QFETCH(QString, line);
    QFETCH(bool, last);
    QFETCH(bool, aborts);
    const Run r = run({"notice:a:start", command, "notice:a:not reached"});
    QCOMPARE(r.exitCode, aborts ? -1 : 0);
    const QStringList main = bodies(readFile(last ? mainLog() + ".last" : mainLog()));
    // Without an abort: start, the Qt line, "not reached", the statistics and the end line. With
    // one: only start and the Qt line.
    QCOMPARE(main.size(), aborts ? 2 : 5);
    QCOMPARE(main.at(1), line);
}

// The singleton takes Qt's messages while it lives and hands them back afterwards.
void TestLogger::messageHandlerRestored()
{
    const Run r = run({"ownhandler", "qtwarning:before", "notice:a:start", "qtwarning:inside", "destroy",
                       "qtwarning:after"});
    QCOMPARE(r.exitCode, 0);
    // Before the singleton exists and after destroy, the program's own handler gets the messages;
    // "inside" goes only to the log.
    QCOMPARE(r.out, QByteArray("handled[before]\nhandled[after]\n"));
    QVERIFY(readFile(mainLog()).contains("WARNING: QtLib: inside\n"));
}

void TestLogger::mainLogLifecycle_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<bool>("oldLast");
    QTest::addColumn<bool>("moved");

    QTest::newRow("no error") << QStringList{"notice:a:this run"} << false << false;
    QTest::newRow("no error, old last kept") << QStringList{"notice:a:this run"} << true << false;
    QTest::newRow("error") << QStringList{"error:a:this run"} << false << true;
    QTest::newRow("error replaces old last") << QStringList{"error:a:this run"} << true << true;
    QTest::newRow("Qt critical is an error") << QStringList{"notice:a:start", "qtcritical:this run"} << true << true;
}

void TestLogger::mainLogLifecycle()
{
    QFETCH(QStringList, commands);
    QFETCH(bool, oldLast);
    QFETCH(bool, moved);

    // Left over from a previous run; the new run must replace it, not append to it.
    writeFile(mainLog(), "previous run\n");
    if (oldLast)
        writeFile(mainLog() + ".last", "older failed run\n");

    QCOMPARE(run(commands).exitCode, 0);

    const QString current = moved ? mainLog() + ".last" : mainLog();
    const QByteArray log = readFile(current);
    QVERIFY(!log.contains("previous run"));
    QVERIFY(log.contains("this run"));
    QVERIFY(log.endsWith("End of log.\n"));
    // The main log stays under its own name only when the run had no error.
    QCOMPARE(QFile::exists(mainLog()), !moved);
    if (!moved && oldLast)
        QCOMPARE(readFile(mainLog() + ".last"), QByteArray("older failed run\n"));
}

void TestLogger::usageRotation_data()
{
    QTest::addColumn<qint64>("sizeAfterLine");
    QTest::addColumn<bool>("oldLast");
    QTest::addColumn<bool>("rotated");

    QTest::newRow("below") << UsageLimit - 1 << false << false;
    QTest::newRow("exactly at the limit") << UsageLimit << false << false;
    QTest::newRow("one byte above") << UsageLimit + 1 << false << true;
    QTest::newRow("above, old last replaced") << UsageLimit + 100 << true << true;
}

void TestLogger::usageRotation()
{
    QFETCH(qint64, sizeAfterLine);
    QFETCH(bool, oldLast);
    QFETCH(bool, rotated);

    const QString text = QStringLiteral("the line");
    const qint64 line = lineBytes(QStringLiteral("usage"), QStringLiteral("u"), text);
    // Filler chosen so that the file holds exactly sizeAfterLine bytes once the line is added. For
    // the "below" row: 204799 - 40 = 204759 bytes.
    const QByteArray earlier(sizeAfterLine - line, 'x');
    writeFile(usageLog(), earlier);
    if (oldLast)
        writeFile(usageLog() + ".last", "old rotation");

    QCOMPARE(run({"usage:u:" + text, "notice:a:after"}).exitCode, 0);

    const QByteArray current = readFile(usageLog());
    if (rotated) {
        QVERIFY(QFile::exists(usageLog()));
        // After a rotation, usage.log exists but is empty, and .last holds everything up to and
        // including the line that crossed the limit.
        QCOMPARE(current, QByteArray());
        const QByteArray moved = readFile(usageLog() + ".last");
        QCOMPARE(moved.size(), sizeAfterLine);
        QVERIFY(moved.startsWith(earlier));
        QVERIFY(moved.endsWith("usage: u: the line\n"));
    } else {
        QCOMPARE(current.size(), sizeAfterLine);
        QVERIFY(current.endsWith("usage: u: the line\n"));
        QVERIFY(!QFile::exists(usageLog() + ".last"));
    }
    // Usage lines always reach the main log as well, rotated or not.
    QVERIFY(readFile(mainLog()).contains("usage: u: the line\n"));
}

void TestLogger::publicRotation()
{
    writeFile(usageLog(), "kept\n");
    QCOMPARE(run({"usage:u:before", "rotate", "usage:u:after"}).exitCode, 0);
    const QStringList last = bodies(readFile(usageLog() + ".last"));
    // rotate moves the whole current usage log to .last, including the unstamped line that was
    // there before the run; later lines start a new file.
    QCOMPARE(last, (QStringList{"<nostamp>kept", "usage: u: before"}));
    QCOMPARE(bodies(readFile(usageLog())), QStringList{"usage: u: after"});
}

void TestLogger::logFolder_data()
{
    QTest::addColumn<QString>("programLog"); // what stands at bin/../log
    QTest::addColumn<bool>("homeFolderExists");
    QTest::addColumn<bool>("inHome");

    QTest::newRow("program folder") << "folder" << false << false;
    QTest::newRow("missing") << "missing" << false << true;
    QTest::newRow("missing, home log exists") << "missing" << true << true;
    QTest::newRow("a file") << "file" << false << true;
    QTest::newRow("rejects the probe") << "read-only" << false << true;
}

void TestLogger::logFolder()
{
    QFETCH(QString, programLog);
    QFETCH(bool, homeFolderExists);
    QFETCH(bool, inHome);

    QVERIFY(QDir(logDir()).removeRecursively());
    if (programLog == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(logDir()));
    else if (programLog == QLatin1String("file"))
        writeFile(logDir(), "not a folder");
    else if (programLog == QLatin1String("read-only"))
        QVERIFY(QFile::link(QStringLiteral("/proc"), logDir())); // refuses new files, even to root
    const QString homeLog = m_home + QStringLiteral("/.Probe/log");
    if (homeFolderExists)
        QVERIFY(QDir().mkpath(homeLog));

    const Run r = run({"usage:u:where", "counts"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QByteArray("counts 0 0 0 1 0\n")); // no open failures, no console

    const QString folder = inHome ? homeLog : logDir();
    QVERIFY(readFile(folder + "/Probe.log").contains("usage: u: where"));
    QVERIFY(readFile(folder + "/usage.log").contains("usage: u: where"));
    // The home log folder exists only when it was used or made beforehand; the "program folder"
    // row must not create it.
    QCOMPARE(QFileInfo::exists(homeLog), inHome || homeFolderExists);
}

void TestLogger::neitherLogOpens()
{
    QVERIFY(QDir(logDir()).removeRecursively());
    // Under /proc, the home log folder cannot be made either, so neither folder is usable.
    m_home = QStringLiteral("/proc/no-such-home");
    const Run r = run({"notice:n:to the console", "test:t:tested", "counts"});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(!r.out.contains("Could not open log file"));
    QVERIFY(r.out.contains("NOTICE: n: to the console\n"));
    // With no log file open, the test line goes to the console and notices print without
    // console:1, unlike in testLinesStayOutOfConsoleAndCounts.
    QVERIFY(r.out.contains("test: t: tested\n"));
    // The 2 warnings come from the logger itself, since only a notice and a test line were
    // commanded.
    QVERIFY(r.out.contains("counts 0 2 1 0 0\n"));
    QVERIFY(r.out.contains("Statistics: 0 errors, 2 warnings, 1 notices, 0 usages, 0 debugs logged\n"));
}

// Two running instances: each writes a main log of its own, and the shared
// usage log gets whole lines from both; the next start takes the first name.
void TestLogger::twoInstances()
{
    // Flag files: the probe's wait command polls for them for up to 30 s.
    const QString go = m_root->filePath(QStringLiteral("go"));
    const QString done = m_root->filePath(QStringLiteral("done"));
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home);
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(QZTOOLS_LIB_DIR));
    first.setProcessEnvironment(env);
    first.start(m_root->filePath(QStringLiteral("bin/Probe")),
                {"notice:a:first started", "wait:" + go, "race:4:300", "wait:" + done, "notice:a:first ends"});
    // The first instance must hold the first name before the second one starts.
    QTRY_VERIFY_WITH_TIMEOUT(readFile(mainLog()).contains("first started"), 20000);

    QStringList second{"notice:b:second started"};
    for (int i = 0; i < 300; ++i)
        second << QStringLiteral("usage:b:%1 %2").arg(i).arg(QString(200, QLatin1Char('u')));
    second << QStringLiteral("notice:b:second ends");
    // The first instance writes while the second does.
    writeFile(go, "");
    const Run r = run(second);
    QCOMPARE(r.exitCode, 0);
    writeFile(done, "");
    QVERIFY(first.waitForFinished(60000));
    QCOMPARE(first.exitCode(), 0);

    // The second instance running at the same time gets "-2" in its name.
    const QString secondLog = logDir() + QStringLiteral("/Probe-2.log");
    const QStringList mine = bodies(readFile(mainLog()));
    const QStringList theirs = bodies(readFile(secondLog));
    QVERIFY(mine.contains("NOTICE: a: first ends"));
    QVERIFY(!mine.contains("NOTICE: b: second started"));
    QVERIFY2(theirs.contains("NOTICE: b: second started"), qPrintable(theirs.join('\n')));
    // The race:4:300 command: 4 threads, 300 notices each.
    QCOMPARE(mine.filter(QStringLiteral("NOTICE: T")).size(), 4 * 300);
    // An unstamped line here would mean a line torn or interleaved by the other writer.
    for (const QStringList &lines : {mine, theirs, bodies(readFile(usageLog()))})
        for (const QString &line : lines)
            QVERIFY2(!line.startsWith(QLatin1String("<nostamp>")), qPrintable(line));
    QCOMPARE(bodies(readFile(usageLog())).filter(QStringLiteral("usage: b: ")).size(), 300);
    // No lock file may be left in the log folder after both instances exit.
    QVERIFY(QDir(logDir()).entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty());

    // Alone again: the first name.
    QCOMPARE(run({"notice:c:alone"}).exitCode, 0);
    QVERIFY(readFile(mainLog()).contains("alone"));
    QVERIFY(!readFile(secondLog).contains("alone"));
}

void TestLogger::anonymize_data()
{
    QTest::addColumn<bool>("off");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("masked");

    // Type 0 and the unknown type 9 both give empty text.
    QTest::newRow("empty") << false << 0 << "secret" << "";
    QTest::newRow("stars keep the length") << false << 1 << "secret pw" << "*********";
    // Each character except the separators becomes "*", so the length is kept.
    QTest::newRow("mail") << false << 2 << "john.doe@example.com" << "****.***@*******.***";
    QTest::newRow("mail keeps circumflex") << false << 2 << "a^b@c" << "*^*@*";
    QTest::newRow("host") << false << 3 << "db1.example.org" << "***.*******.***";
    QTest::newRow("file") << false << 4 << "model.pgm" << "pgm-file";
    QTest::newRow("long extension") << false << 4 << "archive.backup" << "ckup-file";
    QTest::newRow("no dot") << false << 4 << "README" << "ADME-file";
    QTest::newRow("short, no dot") << false << 4 << "abcde" << "unknown file";
    QTest::newRow("ends in a dot") << false << 4 << "ab." << "-file";
    QTest::newRow("two, ends in a dot") << false << 4 << "a." << "-file";
    QTest::newRow("leading dot only") << false << 4 << ".pgm" << "unknown file";
    QTest::newRow("unknown type") << false << 9 << "x" << "";
    for (int type : {0, 1, 2, 3, 4, 9})
        QTest::newRow(qPrintable(QStringLiteral("off, type %1").arg(type))) << true << type << "me@host.x" << "me@host.x";
}

void TestLogger::anonymize()
{
    QFETCH(bool, off);
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QString, masked);
    // noanon runs first, so the setting is in place before anon reads it.
    const Run r = run({QStringLiteral("noanon:%1").arg(off ? 1 : 0), QStringLiteral("anon:%1:%2").arg(type).arg(text)});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("anon[%1]\n").arg(masked));
}

// Eight threads log first at the same moment: one singleton, one main log, no line lost.
void TestLogger::firstUseFromManyThreads()
{
    const int threads = 8, lines = 200;
    const Run r = run({QStringLiteral("race:%1:%2").arg(threads).arg(lines)});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    const QStringList main = bodies(readFile(mainLog()));
    // The lines of all threads plus the statistics and the end line.
    QCOMPARE(main.size(), threads * lines + 2);
    // A set, because the order of lines across threads is not fixed.
    QSet<QString> seen(main.begin(), main.end());
    for (int t = 0; t < threads; ++t)
        for (int i = 0; i < lines; ++i)
            QVERIFY(seen.contains(QStringLiteral("NOTICE: T%1: line %1 %2").arg(t).arg(i)));
}

// Rotating from one thread while others write usage lines: no torn state, no line lost in the main log.
void TestLogger::rotationWhileOthersLog()
{
    const int threads = 4, lines = 300;
    const Run r = run({QStringLiteral("churn:%1:%2").arg(threads).arg(lines)});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    const QStringList main = bodies(readFile(mainLog()));
    // The threads' usage lines plus the rotator's "start", the statistics and the end line.
    QCOMPARE(main.size(), threads * lines + 3);
    // Lines may be lost to repeated rotations, so only the form of the lines in the two surviving
    // files is checked, not their number.
    const QStringList usage = bodies(readFile(usageLog()) + readFile(usageLog() + ".last"));
    for (const QString &line : usage)
        QVERIFY2(line.startsWith(QLatin1String("usage: T")), qPrintable(line));
}

void TestLogger::qtMessageWhileWritingDoesNotDeadlock()
{
    // The probe's write() raises a Qt warning the first time it writes bytes containing MARK-42,
    // which happens inside the logger's own write.
    const Run r = run({"reentry:MARK-42", "notice:a:MARK-42 written", "notice:a:next"});
    QCOMPARE(r.exitCode, 0);
    // The warning raised during that write appears on stderr.
    QVERIFY2(r.err.contains("WARNING: QtLib: raised while writing\n"), r.err.constData());
    const QStringList main = bodies(readFile(mainLog()));
    // Nothing else is written to the file between the two notices, and the run ends normally
    // instead of hanging.
    QCOMPARE(main.mid(0, 2), (QStringList{"NOTICE: a: MARK-42 written", "NOTICE: a: next"}));
}

void TestLogger::isFolderWritable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("writable");
    QTest::newRow("folder") << "folder" << true;
    QTest::newRow("folder with test.txt") << "test.txt" << true;
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("a file") << "file" << false;
    // /proc is given as an absolute path and checked as it is.
    QTest::newRow("read-only file system") << "/proc" << false;
}

// The probe leaves the folder as it was, a file named test.txt included.
void TestLogger::isFolderWritable()
{
    QFETCH(QString, kind);
    QFETCH(bool, writable);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString folder = dir.path();
    if (kind == QLatin1String("test.txt"))
        writeFile(dir.filePath("test.txt"), "keep me");
    else if (kind == QLatin1String("missing"))
        folder = dir.filePath("none");
    else if (kind == QLatin1String("file"))
        writeFile(folder = dir.filePath("plain"), "x");
    else if (kind.startsWith(QLatin1Char('/')))
        folder = kind;
    // A snapshot of the folder's entries, to show that the check leaves nothing behind.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    QCOMPARE(Logger::isFolderWritable(folder), writable);
    // A trailing slash must not change the answer.
    QCOMPARE(Logger::isFolderWritable(folder + "/"), writable);

    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    if (kind == QLatin1String("test.txt"))
        QCOMPARE(readFile(dir.filePath("test.txt")), QByteArray("keep me"));
}

namespace {
// Catches the text forms so no singleton (and no log file) is involved.
class CapturingLogger : public Logger
{
public:
    // Named "capture"; a logger made this way is not the singleton.
    CapturingLogger() : Logger(QStringLiteral("capture")) {}
    void debug(const QString &text) override { got << "debug " + text; }
    void usage(const QString &text) override { got << "usage " + text; }
    void notice(const QString &text) override { got << "notice " + text; }
    void warning(const QString &text) override { got << "warning " + text; }
    void error(const QString &text) override { got << "error " + text; }
    using Logger::debug;
    using Logger::error;
    using Logger::notice;
    using Logger::usage;
    using Logger::warning;
    QStringList got;
};
} // namespace

void TestLogger::printfFormsReachOverrides()
{
    CapturingLogger logger;
    Logger &base = logger;
    // Called through the base reference: the base's printf form formats the text and then reaches
    // the override, which gets only the finished text.
    base.debug("%d-%s", 1, "a");
    base.usage("%05.1f", 2.5);
    // The argument is UTF-8 and must arrive as "ü", not as two Latin-1 characters.
    base.notice("%s", "\xc3\xbc"); // UTF-8 argument
    base.warning("%c%%", 'x');
    base.error("%lld %x", 1234567890123LL, 255u);
    QCOMPARE(logger.got, (QStringList{"debug 1-a", "usage 002.5", QString::fromUtf8("notice \xc3\xbc"),
                                      "warning x%", "error 1234567890123 ff"}));
    // className returns the name passed to the Logger constructor.
    QCOMPARE(logger.className(), QStringLiteral("capture"));
}

QTEST_GUILESS_MAIN(TestLogger)
#include "tst_logger.moc"
