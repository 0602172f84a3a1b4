// Runs the crash probe in a sandbox (bin/, lib/, log/ and a home folder) and
// checks the report it leaves, the exit status and the reporter's arguments.

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <linux/close_range.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The report's long opening line has 53 "=" signs; the short lines that frame the second walk have
// 24.
const QString kSeparator = QString(53, QLatin1Char('='));
const QString kShortSeparator = QString(24, QLatin1Char('='));

struct Result
{
    // If the probe cannot be started, exitCode stays -1 and out and err stay empty.
    QProcess::ExitStatus status = QProcess::NormalExit;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// A copy of the installed layout in its own temporary folder, removed with the object. It holds
// the probe in bin/, the library in lib/ beside it, and empty home/ and cwd/ folders. Every run
// uses the environment built in the constructor.
class Sandbox
{
public:
    // RealCourier: the reporter of the build in place of the one that only
    // records its arguments.
    // NoLocalsReader: without the reader of parameters and locals.
    enum Option { NoOption = 0, NoLogFolder = 1, NoCourier = 2, RealCourier = 4,
                  // Bit flags, combined with |.
                  NoLocalsReader = 8 };

    // folder: a sub-folder of the temporary folder that holds the sandbox.
    explicit Sandbox(const QString &program = QStringLiteral("crashprobe"), int options = NoOption,
                     const QString &folder = QStringLiteral("box"))
        : m_program(program), m_root(m_dir.filePath(folder))
    {
        QDir root(m_root);
        root.mkpath(QStringLiteral("."));
        root.mkpath(QStringLiteral("bin"));
        root.mkpath(QStringLiteral("lib"));
        root.mkpath(QStringLiteral("home"));
        root.mkpath(QStringLiteral("cwd"));
        // Without log/, the report has to fall back to the home folder (see homeFallback).
        if (!(options & NoLogFolder))
            root.mkpath(QStringLiteral("log"));
        copy(QStringLiteral(CRASHROOT "/bin/crashprobe"), bin() + program);
        copy(QStringLiteral(CRASHROOT "/lib/libcrashguard.so"), path("lib/libcrashguard.so"));
        // By default this copies the build's bin/Faultcourier, whose arguments courierArgs reads
        // back from bin/courier.args. NoCourier leaves bin/ without any reporter.
        if (options & RealCourier)
            copy(QStringLiteral(FAULTCOURIER), bin() + "Faultcourier");
        else if (!(options & NoCourier))
            copy(QStringLiteral(CRASHROOT "/bin/Faultcourier"), bin() + "Faultcourier");
#ifdef CRASHLOCALS
        if (!(options & NoLocalsReader))
            copy(QStringLiteral(CRASHLOCALS), bin() + "crashlocals");
#endif
        m_env = QProcessEnvironment::systemEnvironment();
        // Both switches and the Windows-style home variables are cleared so that only a test sets
        // them. Without a display, the real reporter writes its one line to the standard error
        // stream.
        for (const char *name : {"ZQ_CRASH_HANDLER_DISABLE", "ZQ_CRASH_HANDLER_NO_REPORT",
                                 "USERPROFILE", "HOMEDRIVE", "HOMEPATH", "LD_PRELOAD",
                                 "DISPLAY", "WAYLAND_DISPLAY"})
            m_env.remove(QString::fromLatin1(name));
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Keeps the fallback report folder, and anything else written under home, inside the
        // sandbox.
        m_env.insert(QStringLiteral("HOME"), path("home"));
        // A fixed PATH, so a reporter is found only where a test puts one.
        m_env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    }

    QString path(const QString &relative) const { return m_root + QLatin1Char('/') + relative; }
    QString bin() const { return path(QStringLiteral("bin")) + "/"; }
    QProcessEnvironment &env() { return m_env; }
    // Limits the number of open files of the next runs (0: no limit).
    void setMaxFiles(rlim_t files) { m_maxFiles = files; }

    // The standard error stream of the last run goes into this file; the
    // reporter, which outlives the probe, writes there too.
    QString errFile() const { return path(QStringLiteral("err-%1.txt").arg(m_runs)); }

    Result run(const QString &mode)
    {
        QProcess p;
        p.setProcessEnvironment(m_env);
        p.setWorkingDirectory(path(QStringLiteral("cwd")));
        const rlim_t maxFiles = m_maxFiles;
        // Runs in the child between fork and exec, so the limits apply to the probe only.
        p.setChildProcessModifier([maxFiles] {
            const rlimit none{0, 0};
            setrlimit(RLIMIT_CORE, &none);      // no core files from the crashes
            if (maxFiles) {
                // Only the standard streams go on into the probe.
                close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
                const rlimit files{maxFiles, maxFiles};
                setrlimit(RLIMIT_NOFILE, &files);
            }
        });
        // Counted before errFile is named, so each run gets its own err-N.txt and errFile
        // afterwards names the latest one.
        ++m_runs;
        p.setStandardErrorFile(errFile());
        p.start(bin() + m_program, {mode});
        Result r;
        // On a start failure, the default Result is returned, with exit code -1.
        if (!p.waitForStarted(10000)) {
            qWarning("could not start the probe");
            return r;
        }
        // A hanging probe is killed, so its exit status becomes a crash exit.
        if (!p.waitForFinished(60000)) {
            qWarning("the probe hangs");
            p.kill();
            p.waitForFinished();
        }
        r.status = p.exitStatus();
        r.exitCode = p.exitCode();
        r.out = p.readAllStandardOutput();
        // The stream goes to a file rather than a pipe, because the reporter writes there after
        // the probe has ended.
        QFile err(errFile());
        if (err.open(QIODevice::ReadOnly))
            r.err = err.readAll();
        return r;
    }

    // The line that the real reporter writes last, without a display.
    QByteArray courierLine(int waitMs = 10000) const
    {
        // Polls every 20 ms, because the reporter is not waited for. A line counts only once its
        // newline is there; after waitMs, an empty array is returned.
        QElapsedTimer t;
        t.start();
        for (;;) {
            QFile err(errFile());
            if (err.open(QIODevice::ReadOnly)) {
                const QByteArray text = err.readAll();
                const qsizetype at = text.indexOf("Faultcourier: ");
                // The result runs from "Faultcourier: " up to and including the next newline.
                if (at >= 0 && text.indexOf('\n', at) >= 0)
                    return text.mid(at, text.indexOf('\n', at) + 1 - at);
            }
            if (t.elapsed() > waitMs)
                return {};
            QThread::msleep(20);
        }
    }

    // The saved copies of a program's reports in log/, by name.
    QStringList copies(const QString &program = QStringLiteral("crashprobe")) const
    {
        // Hidden is included so that copies of programs whose names start with a dot are listed
        // too. The names come back sorted.
        return QDir(path(QStringLiteral("log")))
            .entryList({program + QStringLiteral("-crash-*.txt")}, QDir::Files | QDir::Hidden, QDir::Name);
    }

    // The reporter's arguments, once it has written them (it is not waited for).
    QStringList courierArgs(int waitMs = 10000) const
    {
        const QString file = bin() + "courier.args";
        QElapsedTimer t;
        t.start();
        // Waits only for the file to exist. The recording reporter writes courier.args.tmp and
        // renames it, so the file appears whole. If it never appears, the result is an empty list.
        while (!QFileInfo::exists(file) && t.elapsed() < waitMs)
            QThread::msleep(20);
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        // Drops the empty piece that split leaves after the last line's newline.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

private:
    static void copy(const QString &from, const QString &to)
    {
        // QFile::copy does not overwrite, so a file left at the target is removed first. A failed
        // copy ends the whole test run through qFatal.
        QFile::remove(to);
        if (!QFile::copy(from, to))
            qFatal("cannot copy %s", qPrintable(from));
    }

    // Declared before m_root, whose initializer uses it; members are built in declaration order.
    QTemporaryDir m_dir;
    QString m_program;
    QString m_root;
    QProcessEnvironment m_env;
    rlim_t m_maxFiles = 0;
    int m_runs = 0;
};

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

unsigned fileMode(const QString &path)
{
    struct stat st{};
    // Returns only the permission bits, or 0 when stat fails.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// Checks the layout of a crash report; returns the frame lines of the first
// call stack through frames and the reporter's process id through pid; locals
// gets the lines below each frame line of the second walk (its parameters and
// locals), notes the reader's notes in that walk.  Failures are reported with
// the line at fault.
bool checkReport(const QByteArray &report, const QString &codeLine, QStringList *frames, int *pid,
                 QList<QStringList> *locals = nullptr, QStringList *notes = nullptr)
{
    // i is the line under check. expect and match step past it only when it fits, so fail can
    // print the line at fault and then the whole report.
    const QStringList lines = QString::fromUtf8(report).split('\n');
    int i = 0;
    auto fail = [&](const char *what) {
        qWarning("report line %d (%s): %s\n%s", i, what,
                 i < lines.size() ? qPrintable(lines.at(i)) : "<end>", report.constData());
        return false;
    };
    auto line = [&]() { return i < lines.size() ? lines.at(i) : QString(); };
    auto expect = [&](const QString &text) { return line() == text ? (++i, true) : false; };
    auto match = [&](const QString &pattern) {
        return QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$')).match(line()).hasMatch()
            ? (++i, true) : false;
    };

    // The report opens with an empty line, then the long separator.
    if (!expect(QString()) || !expect(kSeparator))
        return fail("separator");
    if (!expect(QStringLiteral("Platform: linux x86_64 ")))
        return fail("platform");
    if (!expect(QStringLiteral("Exception code: ") + codeLine))
        return fail("exception code");
    // The fault address is followed by a section number and an offset in hex, then the module's
    // path.
    if (!match(QStringLiteral("Fault address:  [0-9a-f]{8,} [0-9a-f]{2}:[0-9a-f]{8} \\S.*")))
        return fail("fault address");
    if (!expect(QString()) || !expect(QStringLiteral("Registers:")))
        return fail("registers");
    for (const char *reg : {"RAX", "RBX", "RCX", "RDX", "RSI", "RDI"}) {
        if (!match(QLatin1String(reg) + QStringLiteral(":[0-9A-F]{8,}")))
            return fail("general register");
    }
    if (!match(QStringLiteral("CS:RIP:[0-9A-F]{4}:[0-9A-F]{8,}"))
        || !match(QStringLiteral("SS:RSP:[0-9A-F]{4}:[0-9A-F]{8,}  RBP:[0-9A-F]{8,}"))
        || !match(QStringLiteral("DS:0000  ES:0000  FS:[0-9A-F]{4}  GS:[0-9A-F]{4}"))
        || !match(QStringLiteral("Flags:[0-9A-F]{8}")))
        return fail("segment register or flags");

    // Captures the level with the padding of "#%3u", as in "#  0".
    const QRegularExpression frame(QStringLiteral("^#( *\\d+)  [0-9A-F]{16} <.+\\+\\d+> in .+$"));
    QList<QStringList> blocks;
    QStringList readerNotes;
    // Consumes a line in which the reader of parameters and locals explains why it shows nothing.
    // Such a note can come before the walk's header or in place of a frame's locals.
    auto note = [&]() {
        if (!line().startsWith(QStringLiteral("(parameters and locals")))
            return false;
        readerNotes.append(line());
        ++i;
        return true;
    };
    // withLocals: each frame line is followed by its parameter and local
    // lines (a tab first, or "punting on symbol"; a structure's lines end
    // with an empty one) and one empty line.
    auto stack = [&](QStringList *out, bool withLocals) {
        // A note from starting the reader is written before this walk's header.
        if (withLocals)
            note();
        if (!expect(QString()) || !expect(QStringLiteral("Call stack:"))
            || !expect(QStringLiteral("Level   Address     Function          Module")))
            return fail("call stack header");
        int level = 0;
        while (i < lines.size()) {
            // This line comes before a frame line whose address no symbol holds; it is not counted
            // as a frame.
            if (line().startsWith(QStringLiteral("SYM_ADDR failed with error "))) {
                ++i;
                continue;
            }
            const QRegularExpressionMatch m = frame.match(line());
            if (!m.hasMatch())
                break;
            // Levels must run from 0 with no gap.
            if (m.captured(1).trimmed().toInt() != level++)
                return fail("frame level");
            out->append(line());
            ++i;
            if (!withLocals)
                continue;
            QStringList block;
            // An empty line belongs to the block only right after a structure member (two tabs),
            // where it closes the structure. Any other empty line ends the frame.
            while (i < lines.size() && !note()
                   && (line().startsWith(QLatin1Char('\t'))
                       || line().startsWith(QStringLiteral("punting on symbol "))
                       || (line().isEmpty() && !block.isEmpty() && block.last().startsWith("\t\t")))) {
                block.append(line());
                ++i;
            }
            // Every frame of the second walk ends with exactly one empty line, even a frame with
            // no locals.
            if (!expect(QString()))
                return fail("end of a frame's locals");
            blocks.append(block);
        }
        // A walk may end with a note that the unwinder lost its way or that the walk was cut at
        // its limit.
        if (line() == QStringLiteral("invalid stack frame (corrupted stack ? )")
            || line().startsWith(QStringLiteral("(the call stack goes on; only the first ")))
            ++i;
        return level > 0 ? true : fail("no frame");
    };
    QStringList second;
    if (!stack(frames, false))
        return false;
    if (!expect(kShortSeparator) || !expect(QStringLiteral("Local Variables And Parameters")))
        return fail("locals header");
    if (!stack(&second, true))
        return false;
    if (locals)
        *locals = blocks;
    if (notes)
        *notes = readerNotes;
    // The walk with locals must list the same frame lines as the first walk.
    if (second != *frames)
        return fail("the two walks differ");
    if (!expect(kShortSeparator) || !expect(QString()))
        return fail("closing separator");
    // The tests expect pid 0 when no reporter was started.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Faultcourier process: (\\d+)$")).match(line());
    if (!m.hasMatch())
        return fail("reporter process");
    *pid = m.captured(1).toInt();
    ++i;
    // The report must end with the process line and its newline. split leaves one empty string
    // after it, and past the end line() also returns an empty string, so i must land exactly on
    // lines.size().
    if (!expect(QString()) || i != lines.size())
        return fail("text after the process line");
    return true;
}

// The text between "--- begin NAME ---" and "--- end NAME ---" of a saved
// copy; a null array when the copy has no such section.
QByteArray section(const QByteArray &copy, const QByteArray &name)
{
    // The leading newline makes begin match only at the start of a line.
    const QByteArray begin = "\n--- begin " + name + " ---\n";
    const QByteArray end = "--- end " + name + " ---\n";
    const qsizetype from = copy.indexOf(begin);
    if (from < 0)
        return {};
    // Searching from the newline that ends begin also finds an empty section. With begin at 0 and
    // of size B, end's newline is at B - 1, so the length is B - 1 + 1 - B = 0.
    const qsizetype to = copy.indexOf("\n" + end, from + begin.size() - 1);
    if (to < 0)
        return {};
    // The returned text keeps its last newline.
    return copy.mid(from + begin.size(), to + 1 - from - begin.size());
}

// With b empty, a line only needs to contain a.
bool anyContains(const QStringList &lines, const QString &a, const QString &b = QString())
{
    for (const QString &l : lines) {
        if (l.contains(a) && (b.isEmpty() || l.contains(b)))
            return true;
    }
    return false;
}

} // namespace

class TestCrashReport : public QObject
{
    Q_OBJECT

private slots:
    void crash_data();
    void crash();
    void locals();
    void localsWithoutReader_data();
    void localsWithoutReader();
    void reportName_data();
    void reportName();
    void noReportSwitch();
    void disableSwitch();
    void homeFallback();
    void reporterNotFound();
    void reporterArgumentsNotQuoted();
    void assertion();
    void assertionWithoutGuard();
    void applicationFromGuard_data();
    void applicationFromGuard();
    void replacedFilter();
    void ownStackTrace();
    void courierSavesCopy();
    void courierKeepsEarlierCopies();
    void courierKeepsLatestTwenty();
    void courierArgumentsWithBlanks();
    void courierErrors_data();
    void courierErrors();
    void startupRescue_data();
    void startupRescue();
    void startupRescueFails();
};

void TestCrashReport::crash_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("reachesMain");     // false where the walk is cut at its limit
    QTest::addColumn<QString>("faultModule");  // the sandbox's file that holds the fault address

    // Paths are relative to the sandbox, as the report writes them; the library's path goes
    // through bin/../lib.
    const QString probe = QStringLiteral("bin/crashprobe");
    const QString library = QStringLiteral("bin/../lib/libcrashguard.so");
    QTest::newRow("null dereference")
        << "null" << "c0000005 ACCESS_VIOLATION" << "crashDereference" << true << probe;
    QTest::newRow("integer division by zero")
        << "divzero" << "c0000094 INT_DIVIDE_BY_ZERO" << "crashDivide" << true << probe;
    QTest::newRow("stack overflow")
        << "overflow" << "c00000fd STACK_OVERFLOW" << "crashRecurse" << false << probe;
    // For an uncaught exception, the fault address lies in the library, not in the probe.
    QTest::newRow("uncaught exception")
        << "throw" << "e06d7363 CPP_EXCEPTION std::runtime_error: probe failure" << "crashThrow"
        << true << library;
    QTest::newRow("crash under the heap lock")
        << "heaplock" << "c0000005 ACCESS_VIOLATION" << "crashWrite" << true << probe;
    QTest::newRow("illegal instruction")
        << "trap" << "c000001d ILLEGAL_INSTRUCTION" << "crashTrap" << true << probe;
    QTest::newRow("breakpoint")
        << "breakpoint" << "80000003 BREAKPOINT" << "crashBreakpoint" << true << probe;
}

void TestCrashReport::crash()
{
    QFETCH(QString, mode);
    QFETCH(QString, code);
    QFETCH(QString, function);
    QFETCH(bool, reachesMain);
    QFETCH(QString, faultModule);

    Sandbox box;
    const Result r = box.run(mode);
    QCOMPARE(r.status, QProcess::NormalExit);
    // The guard ends a crashed process itself, with exit code 1, rather than letting the signal
    // kill it.
    QCOMPARE(r.exitCode, 1);

    const QString report = box.path(QStringLiteral("log/crashprobe.rpt"));
    QStringList frames;
    int pid = -1;
    const QByteArray text = readFile(report);
    QList<QStringList> locals;
    QStringList notes;
    QVERIFY(checkReport(text, code, &frames, &pid, &locals, &notes));
#ifdef CRASHLOCALS
    // The reader answered for every frame, even after a crash under the heap
    // lock or at the end of the stack.
    QVERIFY2(notes.isEmpty(), qPrintable(notes.join('\n')));
#endif
    // The fault address lies in a loadable segment of the module named.
    const QRegularExpressionMatch fault =
        QRegularExpression(QStringLiteral("^Fault address:  [0-9a-f]+ 0[1-9]:[0-9a-f]{8} (.*)$"),
                           QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(text));
    // "0[1-9]" is the section number, counted from 1 among the module's loadable segments.
    QVERIFY(fault.hasMatch());
    QCOMPARE(fault.captured(1), box.path(faultModule));
    // The crashing function with its source file and line.
    QVERIFY2(anyContains(frames, function, QStringLiteral("crashprobe.cpp (")),
             qPrintable(frames.join('\n')));
    // main appears only in a walk that reaches it. The overflow walk stops at its limit of 1024
    // frames.
    QCOMPARE(anyContains(frames, QStringLiteral("<main()+"), QStringLiteral("crashprobe.cpp (")),
             reachesMain);
    if (!reachesMain)
        QCOMPARE(frames.size(), 1024);
    QVERIFY(pid > 0);
    // The reporter gets the folder, the report name and the log name, each as one argument.
    QCOMPARE(box.courierArgs(),
             QStringList({box.bin() + "../log/", QStringLiteral("crashprobe.rpt"),
                          QStringLiteral("crashprobe.log")}));
    // The report can be read and written by its owner only.
    QCOMPARE(fileMode(report), 0600u);
}

// Each frame's parameters and locals with their values, below its line in
// the second walk.
void TestCrashReport::locals()
{
#ifndef CRASHLOCALS
    // QSKIP returns, so the rest runs only in a build that has the reader.
    QSKIP("built without the reader of parameters and locals (libdw)");
#endif
    Sandbox box;
    const Result r = box.run(QStringLiteral("locals"));
    QCOMPARE(r.exitCode, 1);
    QStringList frames;
    int pid = -1;
    QList<QStringList> locals;
    QStringList notes;
    QVERIFY(checkReport(readFile(box.path("log/crashprobe.rpt")), "c0000005 ACCESS_VIOLATION",
                        &frames, &pid, &locals, &notes));
    QVERIFY(notes.isEmpty());
    // Each frame has one block of locals, which may be empty.
    QCOMPARE(locals.size(), frames.size());
    QVERIFY2(frames.at(0).contains(QStringLiteral("crashWithLocals(int, double, char const*)")),
             qPrintable(frames.at(0)));

    // Sizes 1, 2, 4 and 8, floats, a pointer, a structure within a structure
    // and a bit field.
    const QString hex = QStringLiteral("[0-9A-F]+");
    // Values print in hex without a prefix: count 7 is argc 2 + 5, y = -2 shows as FFFE and 'Q' as
    // 51. A structure's members get two tabs, a nested structure's members three, and each
    // structure ends with an empty line.
    const QStringList expected = {
        "\tParameter 'count' int = 7",
        "\tParameter 'ratio' double = 2.500000",
        "\tParameter 'label' = " + hex,
        "\tLocal 'point' ProbePoint",
        "\t\t x = 1234",
        "\t\t y = FFFE",
        "",
        "\tLocal 'box' ProbeBox",
        "\t\t corner",
        "\t\t\t x = 7",
        "\t\t\t y = 8",
        "\t\t flags = 5",
        "\t\t weight = 1.500000",
        "",
        "\tLocal 'total' long long int = 1122334455667788",
        "\tLocal 'letter' char = 51",
        "\tLocal 'half' float = 0.500000",
        "\tLocal 'target' = 0",
    };
    const QStringList &crashing = locals.at(0);
    QCOMPARE(crashing.size(), expected.size());
    for (int k = 0; k < expected.size(); ++k) {
        QVERIFY2(QRegularExpression('^' + expected.at(k) + '$').match(crashing.at(k)).hasMatch(),
                 qPrintable(crashing.at(k) + " / " + expected.at(k)));
    }
    // The caller, whose frame is found through the one below it; label is
    // main's mode.
    const int mainAt = frames.indexOf(QRegularExpression(QStringLiteral(".*<main\\(\\)\\+.*")));
    QVERIFY(mainAt > 0);
    const QStringList &caller = locals.at(mainAt);
    QVERIFY2(caller.contains(QStringLiteral("\tParameter 'argc' int = 2")), qPrintable(caller.join('\n')));
    QVERIFY(caller.filter(QRegularExpression("^\tParameter 'argv' = " + hex + '$')).size() == 1);
    // mid(15) and mid(20) both cut just before the blank ahead of the value. Main's mode and the
    // crashing frame's label must therefore show the same pointer.
    QCOMPARE(caller.filter(QStringLiteral("\tLocal 'mode' = ")).value(0).mid(15),
             crashing.at(2).mid(20));
}

void TestCrashReport::localsWithoutReader_data()
{
    QTest::addColumn<QString>("reader");   // what stands in bin/ as crashlocals; empty: nothing
    QTest::addColumn<QString>("note");

    // execv finds no reader, and the child writes the reason.
    QTest::newRow("missing")
        << QString() << "(parameters and locals are not shown: crashlocals: No such file or directory)";
    // The reader closes its end without answering, so the wait for the first answer fails.
    QTest::newRow("ends at once")
        << "/bin/true" << "(parameters and locals: the reader did not answer; the frames below show none)";
    // execv fails with an error other than "no such file", and that error is the one reported.
    QTest::newRow("not a program")
        << "/etc/hostname" << "(parameters and locals are not shown: crashlocals: Exec format error)";
}

// Without a working reader the report is whole: it says why, and the second
// walk shows the frame lines only.
void TestCrashReport::localsWithoutReader()
{
    QFETCH(QString, reader);
    QFETCH(QString, note);

    // NoLocalsReader leaves the build's reader out, so each row puts its own program in bin/, or
    // nothing.
    Sandbox box(QStringLiteral("crashprobe"), Sandbox::NoLocalsReader);
    if (!reader.isEmpty()) {
        QVERIFY(QFile::copy(reader, box.bin() + "crashlocals"));
        QVERIFY(QFile::setPermissions(box.bin() + "crashlocals",
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const Result r = box.run(QStringLiteral("locals"));
    QCOMPARE(r.exitCode, 1);
    QStringList frames;
    int pid = -1;
    QList<QStringList> locals;
    QStringList notes;
    QVERIFY(checkReport(readFile(box.path("log/crashprobe.rpt")), "c0000005 ACCESS_VIOLATION",
                        &frames, &pid, &locals, &notes));
#ifndef CRASHLOCALS
    // A build without the reader prints this one note, whatever bin/ holds.
    note = QStringLiteral("(parameters and locals are not shown: this build has no reader of debug "
                          "information)");
#endif
    QCOMPARE(notes, QStringList{note});
    QVERIFY(anyContains(frames, QStringLiteral("crashWithLocals")));
    // The second walk still lists every frame, each with an empty block.
    for (const QStringList &block : std::as_const(locals))
        QVERIFY2(block.isEmpty(), qPrintable(block.join('\n')));
    QVERIFY(pid > 0);
}

void TestCrashReport::reportName_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("report");

    // The last extension is replaced by .rpt. A name that only starts with a dot keeps the dot:
    // ".probe" gives ".probe.rpt".
    QTest::newRow("no extension") << "crashprobe" << "crashprobe.rpt";
    QTest::newRow("extension") << "crashprobe.bin" << "crashprobe.rpt";
    QTest::newRow("two dots") << "probe.v2.bin" << "probe.v2.rpt";
    QTest::newRow("leading dot") << ".probe" << ".probe.rpt";
    QTest::newRow("short name") << "ab" << "ab.rpt";
}

// A run without a crash saves the earlier report and leaves no report file.
void TestCrashReport::reportName()
{
    QFETCH(QString, program);
    QFETCH(QString, report);

    Sandbox box(program);
    const QString path = box.path("log/" + report);
    QFile stale(path);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("an earlier report\n");
    stale.close();
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));

    const Result r = box.run(QStringLiteral("none"));
    QCOMPARE(r.status, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 0);
    // Without a crash, the report file is gone after the run and no reporter is started.
    QVERIFY(!QFileInfo::exists(path));
    // The earlier report was saved first: its copy is the folder's only file.
    const QStringList files = QDir(box.path("log")).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(files.size(), 1);
    // The only file in log/ is the copy, and its report section holds the earlier text.
    QCOMPARE(section(readFile(box.path("log/" + files.at(0))), report.toUtf8()),
             QByteArray("an earlier report\n"));
    QVERIFY(!QFileInfo::exists(box.bin() + "courier.args"));
}

void TestCrashReport::noReportSwitch()
{
    Sandbox box;
    // Set but empty still counts. The report is written, no reporter is started, and the process
    // line shows 0.
    box.env().insert(QStringLiteral("ZQ_CRASH_HANDLER_NO_REPORT"), QString());   // set, empty
    const Result r = box.run(QStringLiteral("null"));
    QCOMPARE(r.status, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 1);
    QStringList frames;
    int pid = -1;
    QVERIFY(checkReport(readFile(box.path("log/crashprobe.rpt")), "c0000005 ACCESS_VIOLATION",
                        &frames, &pid));
    QCOMPARE(pid, 0);
    QVERIFY(box.courierArgs(500).isEmpty());
    QVERIFY(!r.err.contains("CreateProcess failed"));
}

void TestCrashReport::disableSwitch()
{
    Sandbox box;
    // "0" still disables, since only whether the variable is set counts. The crash therefore kills
    // the process and nothing is written.
    box.env().insert(QStringLiteral("ZQ_CRASH_HANDLER_DISABLE"), QStringLiteral("0"));
    const Result r = box.run(QStringLiteral("null"));
    QCOMPARE(r.status, QProcess::CrashExit);
    QVERIFY(QDir(box.path("log")).isEmpty());
    QVERIFY(QDir(box.path("home")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    QVERIFY(box.courierArgs(300).isEmpty());
}

void TestCrashReport::homeFallback()
{
    Sandbox box(QStringLiteral("crashprobe"), Sandbox::NoLogFolder);
    const Result r = box.run(QStringLiteral("null"));
    QCOMPARE(r.status, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 1);
    QVERIFY(!QFileInfo::exists(box.path("log")));   // the first folder is never made

    // The fallback folder lies under HOME; both of its folders are for the owner only.
    const QString folder = box.path("home/.crashprobe/log/");
    QStringList frames;
    int pid = -1;
    QVERIFY(checkReport(readFile(folder + "crashprobe.rpt"), "c0000005 ACCESS_VIOLATION",
                        &frames, &pid));
    QCOMPARE(fileMode(box.path("home/.crashprobe")), 0700u);
    QCOMPARE(fileMode(folder), 0700u);
    QCOMPARE(fileMode(folder + "crashprobe.rpt"), 0600u);
    QCOMPARE(box.courierArgs(),
             QStringList({folder, QStringLiteral("crashprobe.rpt"), QStringLiteral("crashprobe.log")}));
}

// No reporter in the program folder nor in an absolute PATH entry: one in the
// current folder, named by relative PATH entries, is not run.
void TestCrashReport::reporterNotFound()
{
    Sandbox box(QStringLiteral("crashprobe"), Sandbox::NoCourier);
    QVERIFY(QFile::copy(QStringLiteral(CRASHROOT "/bin/Faultcourier"), box.path("cwd/Faultcourier")));
    // PATH holds ".", an empty entry, a relative entry and a missing absolute folder. None of them
    // may lead to the reporter copied into cwd/.
    box.env().insert(QStringLiteral("PATH"),
                     QStringLiteral(".::cwd:") + box.path("nowhere") + QStringLiteral(":/usr/bin"));
    const Result r = box.run(QStringLiteral("null"));
    QCOMPARE(r.exitCode, 1);
    // The failed start is written to the error stream with error 2, "no such file".
    QVERIFY2(r.err.contains("CreateProcess failed: 2\n"), r.err.constData());
    QStringList frames;
    int pid = -1;
    QVERIFY(checkReport(readFile(box.path("log/crashprobe.rpt")), "c0000005 ACCESS_VIOLATION",
                        &frames, &pid));
    QCOMPARE(pid, 0);
    // Gives a wrongly started reporter time to write its arguments.
    QThread::msleep(300);
    QVERIFY(!QFileInfo::exists(box.path("cwd/courier.args")));
}

// The three texts reach the reporter as they are: blanks, quotes and shell
// characters in the folder neither split nor change them.
void TestCrashReport::reporterArgumentsNotQuoted()
{
    // Both the program name and the sandbox folder contain blanks, quotes and shell characters.
    Sandbox box(QStringLiteral("crash probe"), Sandbox::NoOption,
                QStringLiteral("my \"box\" $(true); x"));
    const Result r = box.run(QStringLiteral("null"));
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(box.courierArgs(),
             QStringList({box.bin() + "../log/", QStringLiteral("crash probe.rpt"),
                          QStringLiteral("crash probe.log")}));
}

// The assertion's whole report, with no final newline. 0x1234 is padded to eight digits; the
// longer pointer is printed as it is.
static const QByteArray kAssertionBlock =
    "\n=====================================================\n"
    "Assertion encountered: ./crashprobe.cpp(42)\n"
    "Internal error: \n\tProbe::run0\n\tfirst && second[0x00001234][0xdeadbeefcafe]";

void TestCrashReport::assertion()
{
    Sandbox box;
    const Result r = box.run(QStringLiteral("assert"));
    // The assertion aborts, so the probe ends by a signal and no reporter runs.
    QCOMPARE(r.status, QProcess::CrashExit);        // aborted
    QCOMPARE(readFile(box.path("log/crashprobe.rpt")), kAssertionBlock);
    QVERIFY(r.err.isEmpty());
    QVERIFY(box.courierArgs(300).isEmpty());
}

// Without the guard the block goes to the standard error stream; no folder
// is made (neither "/log/" at the root nor anything in the current folder).
void TestCrashReport::assertionWithoutGuard()
{
    // Checked first, so that a /log that already existed does not fail the test.
    const bool rootLogExisted = QFileInfo::exists(QStringLiteral("/log"));
    Sandbox box;
    box.env().insert(QStringLiteral("ZQ_CRASH_HANDLER_DISABLE"), QString());
    const Result r = box.run(QStringLiteral("assert"));
    QCOMPARE(r.status, QProcess::CrashExit);
    QCOMPARE(r.err, kAssertionBlock);
    QVERIFY(QDir(box.path("log")).isEmpty());
    QVERIFY(QDir(box.path("cwd")).isEmpty());
    if (!rootLogExisted)
        QVERIFY(!QFileInfo::exists(QStringLiteral("/log")));
}

void TestCrashReport::applicationFromGuard_data()
{
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<QByteArray>("output");

    // The guard makes the object with no arguments; main's call gets it back.
    QTest::newRow("guard") << false << QByteArray("0 null\n");
    // When disabled, no guard makes the object, so main's own call with its two arguments does.
    QTest::newRow("guard disabled") << true << QByteArray("2 argv\n");
}

void TestCrashReport::applicationFromGuard()
{
    QFETCH(bool, disabled);
    QFETCH(QByteArray, output);
    Sandbox box;
    if (disabled)
        box.env().insert(QStringLiteral("ZQ_CRASH_HANDLER_DISABLE"), QStringLiteral("1"));
    const Result r = box.run(QStringLiteral("args"));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, output);
    QVERIFY(!QFileInfo::exists(box.path("log/crashprobe.rpt")));
}

// Other code replaced the signal handler and the terminate handler; the
// check puts ours back, warns, and the crash is reported.
void TestCrashReport::replacedFilter()
{
    Sandbox box;
    const Result r = box.run(QStringLiteral("replaced"));
    QCOMPARE(r.status, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 1);
    const QList<QByteArray> warnings = r.err.trimmed().split('\n');
    // Exactly two warnings: the one for the signal handler first, then the one for the terminate
    // handler.
    QCOMPARE(warnings.size(), 2);
    QVERIFY2(warnings.at(0).startsWith("WARNING: ") && warnings.at(0).contains("SIGSEGV"), r.err.constData());
    QVERIFY2(warnings.at(1).startsWith("WARNING: ") && warnings.at(1).contains("uncaught"), r.err.constData());
    QStringList frames;
    int pid = -1;
    QVERIFY(checkReport(readFile(box.path("log/crashprobe.rpt")), "c0000005 ACCESS_VIOLATION",
                        &frames, &pid));
}

// The public stack trace starts at its caller and writes into the report.
void TestCrashReport::ownStackTrace()
{
    Sandbox box;
    const Result r = box.run(QStringLiteral("trace"));
    QCOMPARE(r.exitCode, 0);
    const QStringList lines = QString::fromUtf8(readFile(box.path("log/crashprobe.rpt"))).split('\n');
    QVERIFY(lines.size() > 4);
    // This report has no header: it starts with the walk, whose first frame is the caller
    // probeTrace.
    QCOMPARE(lines.mid(0, 3), QStringList({QString(), QStringLiteral("Call stack:"),
                                           QStringLiteral("Level   Address     Function          Module")}));
    QVERIFY2(lines.at(3).startsWith(QStringLiteral("#  0  ")) && lines.at(3).contains("probeTrace"),
             qPrintable(lines.at(3)));
    QVERIFY(lines.at(3).contains(QStringLiteral("crashprobe.cpp (")));
}

// The program name, "-crash-", the date and the time, plus a number when that name is already
// taken.
static const QRegularExpression kCopyName(QStringLiteral("^crashprobe-crash-\\d{8}-\\d{6}(-\\d+)?\\.txt$"));

// The real reporter saves the whole report and the log; the next start of
// the program then empties the report without saving it a second time.
void TestCrashReport::courierSavesCopy()
{
    Sandbox box(QStringLiteral("crashprobe"), Sandbox::RealCourier);
    const QByteArray log = "first log line\nlast log line\n";
    QFile logFile(box.path("log/crashprobe.log"));
    QVERIFY(logFile.open(QIODevice::WriteOnly));
    logFile.write(log);
    logFile.close();

    const Result r = box.run(QStringLiteral("null"));
    QCOMPARE(r.exitCode, 1);
    // Waits for the reporter's line before the copies are listed.
    const QByteArray line = box.courierLine();
    const QStringList copies = box.copies();
    QCOMPARE(copies.size(), 1);
    const QString copy = box.path("log/" + copies.at(0));
    QVERIFY2(kCopyName.match(copies.at(0)).hasMatch(), qPrintable(copies.at(0)));
    QCOMPARE(fileMode(copy), 0600u);

    // Without a display: one line that names the saved file.
    QCOMPARE(line, "Faultcourier: the crash report of crashprobe was saved as "
                       + QFile::encodeName(QFileInfo(copy).canonicalFilePath()) + "\n");
    // The reporter writes only one line.
    QCOMPARE(readFile(box.errFile()).count("Faultcourier"), 1);

    // Named after the program and the time of the crash (the report's last change).
    const QString report = box.path("log/crashprobe.rpt");
    // "crashprobe-crash-" is 17 characters and "yyyyMMdd-HHmmss" is 15, so this cuts the stamp out
    // of the name.
    QCOMPARE(copies.at(0).mid(17, 15),
             QFileInfo(report).lastModified().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    const QByteArray text = readFile(copy);
    QVERIFY(text.startsWith("Crash report of crashprobe\nTime of the crash: "));
    QVERIFY(text.contains("\nSaved by: Faultcourier\n"));
    const QByteArray saved = section(text, "crashprobe.rpt");
    QCOMPARE(saved, readFile(report));      // the whole report, its last line included
    QStringList frames;
    int pid = -1;
    QVERIFY(checkReport(saved, "c0000005 ACCESS_VIOLATION", &frames, &pid));
    QVERIFY(pid > 0);
    QCOMPARE(section(text, "crashprobe.log"), log);

    // The next start empties the already-saved report, adds no copy and leaves the existing copy
    // unchanged.
    QCOMPARE(box.run(QStringLiteral("none")).exitCode, 0);
    QCOMPARE(QFileInfo(report).size(), 0);
    QCOMPARE(box.copies(), copies);
    QCOMPARE(readFile(copy), text);
}

void TestCrashReport::courierKeepsEarlierCopies()
{
    Sandbox box(QStringLiteral("crashprobe"), Sandbox::RealCourier);
    QCOMPARE(box.run(QStringLiteral("null")).exitCode, 1);
    QVERIFY(!box.courierLine().isEmpty());
    const QStringList first = box.copies();
    QCOMPARE(first.size(), 1);
    const QByteArray firstText = readFile(box.path("log/" + first.at(0)));

    QCOMPARE(box.run(QStringLiteral("divzero")).exitCode, 1);
    QVERIFY(!box.courierLine().isEmpty());
    const QStringList both = box.copies();
    QCOMPARE(both.size(), 2);
    QVERIFY(both.contains(first.at(0)));
    QCOMPARE(readFile(box.path("log/" + first.at(0))), firstText);
    // The list is sorted by name, so the new copy can come first or second.
    QString second = both.at(0) == first.at(0) ? both.at(1) : both.at(0);
    QVERIFY2(kCopyName.match(second).hasMatch(), qPrintable(second));
    QVERIFY(readFile(box.path("log/" + second)).contains("Exception code: c0000094 INT_DIVIDE_BY_ZERO\n"));
}

// A new copy removes the oldest of this program's copies beyond twenty, and
// nothing else.
void TestCrashReport::courierKeepsLatestTwenty()
{
    Sandbox box(QStringLiteral("crashprobe"), Sandbox::RealCourier);
    // Twenty copies of this program: two with the same time, plus 18 more numbered 000001 to
    // 000018.
    QStringList earlier{QStringLiteral("crashprobe-crash-20200101-000000.txt"),
                        QStringLiteral("crashprobe-crash-20200101-000000-2.txt")};
    for (int i = 1; i <= 18; ++i)
        earlier << QStringLiteral("crashprobe-crash-20200101-0000%1.txt").arg(i, 2, 10, QLatin1Char('0'));
    // Another program's copy, a name that fits the pattern of copies() but not the stamp form, and
    // another extension. None of them may be removed.
    const QStringList others{QStringLiteral("other-crash-20190101-000000.txt"),
                             QStringLiteral("crashprobe-crash-notes.txt"),
                             QStringLiteral("crashprobe-crash-20190101-000000.log")};
    for (const QString &name : earlier + others) {
        QFile f(box.path("log/" + name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(name.toUtf8());
    }

    QCOMPARE(box.run(QStringLiteral("null")).exitCode, 1);
    QVERIFY(!box.courierLine().isEmpty());
    QStringList copies = box.copies();
    // copies() also lists the notes file, because it fits the pattern.
    QVERIFY(copies.removeOne(QStringLiteral("crashprobe-crash-notes.txt")));
    QCOMPARE(copies.size(), 20);
    // The unsuffixed name is removed even though "-000000-2.txt" sorts before it byte by byte, so
    // the reporter treats it as the older copy.
    QVERIFY(!copies.contains(earlier.at(0)));
    for (const QString &name : earlier.mid(1) + others)
        QVERIFY2(QFileInfo::exists(box.path("log/" + name)), qPrintable(name));
}

// Blanks, quotes and shell characters in the folder and the program's name.
void TestCrashReport::courierArgumentsWithBlanks()
{
    Sandbox box(QStringLiteral("crash probe"), Sandbox::RealCourier,
                QStringLiteral("my \"box\" $(true); x"));
    QCOMPARE(box.run(QStringLiteral("null")).exitCode, 1);
    const QByteArray line = box.courierLine();
    const QStringList copies = box.copies(QStringLiteral("crash probe"));
    QCOMPARE(copies.size(), 1);
    const QString copy = box.path("log/" + copies.at(0));
    QCOMPARE(line, "Faultcourier: the crash report of crash probe was saved as "
                       + QFile::encodeName(QFileInfo(copy).canonicalFilePath()) + "\n");
    const QByteArray text = readFile(copy);
    QStringList frames;
    int pid = -1;
    QVERIFY(checkReport(section(text, "crash probe.rpt"), "c0000005 ACCESS_VIOLATION", &frames, &pid));
    // With no log file, the copy names the missing log in a line of its own.
    QVERIFY(text.contains("\n--- no log crash probe.log: No such file or directory ---\n"));
}

void TestCrashReport::courierErrors_data()
{
    QTest::addColumn<QStringList>("args");      // "@" stands for the folder
    QTest::addColumn<QByteArray>("report");     // written to @/probe.rpt
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("line");

    // A wrong argument count exits with 2; the other errors exit with 1.
    QTest::newRow("too few arguments") << QStringList{"@", "probe.rpt"} << QByteArray("x") << 2
        << QByteArray("usage: Faultcourier FOLDER REPORT LOG\n");
    QTest::newRow("report name with a folder")
        << QStringList{"@", "../probe.rpt", "probe.log"} << QByteArray("x") << 1
        << QByteArray("Faultcourier: the crash report of ../probe could not be saved: "
                      "the report folder and plain file names are needed\n");
    QTest::newRow("missing report") << QStringList{"@", "other.rpt", "other.log"} << QByteArray("x") << 1
        << QByteArray("Faultcourier: the crash report of other could not be saved: cannot read @/other.rpt: "
                      "No such file or directory\n");
    QTest::newRow("empty report") << QStringList{"@", "probe.rpt", "probe.log"} << QByteArray() << 1
        << QByteArray("Faultcourier: the crash report @/probe.rpt is empty; nothing was saved\n");
}

// Run by hand: bad arguments give a clear line and no copy.
void TestCrashReport::courierErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, report);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, line);

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("reports"));
    QVERIFY(QDir().mkpath(folder));
    QFile f(folder + "/probe.rpt");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(report);
    f.close();
    for (QString &arg : args)
        arg.replace(QLatin1Char('@'), folder);

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(FAULTCOURIER), args);
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitCode(), exitCode);
    QCOMPARE(p.readAllStandardError(), line.replace('@', QFile::encodeName(folder)));
    // No copy is left beside the report.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"probe.rpt"});
}

void TestCrashReport::startupRescue_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("crash");

    QTest::newRow("crash without a reporter") << "null" << true;
    // An assertion starts no reporter, so its report is left for the next start.
    QTest::newRow("assertion") << "assert" << false;
}

// A report whose reporter could not be started (or that no reporter ever
// sees) is saved by the next start before it empties the report; the log of
// the run that failed is saved with it.
void TestCrashReport::startupRescue()
{
    QFETCH(QString, mode);
    QFETCH(bool, crash);

    Sandbox box(QStringLiteral("crashprobe"), Sandbox::NoCourier);
    const Result failed = box.run(mode);
    if (crash)
        QVERIFY2(failed.err.contains("CreateProcess failed: 2\n"), failed.err.constData());
    const QString report = box.path("log/crashprobe.rpt");
    const QByteArray earlier = readFile(report);
    QVERIFY(!earlier.isEmpty());
    QVERIFY(box.copies().isEmpty());
    const QByteArray log = "the log of the failed run\n";
    QFile logFile(box.path("log/crashprobe.log"));
    QVERIFY(logFile.open(QIODevice::WriteOnly));
    logFile.write(log);
    logFile.close();
    // Taken before the next start, which names the copy after this time.
    const QString stamp = QFileInfo(report).lastModified().toString(QStringLiteral("yyyyMMdd-HHmmss"));

    QCOMPARE(box.run(QStringLiteral("none")).exitCode, 0);
    QCOMPARE(QFileInfo(report).size(), 0);
    const QStringList copies = box.copies();
    QCOMPARE(copies.size(), 1);
    QCOMPARE(copies.at(0), "crashprobe-crash-" + stamp + ".txt");
    const QString copy = box.path("log/" + copies.at(0));
    QCOMPARE(fileMode(copy), 0600u);
    const QByteArray text = readFile(copy);
    QVERIFY(text.contains("\nSaved by: the next start of crashprobe\n"));
    // The assertion block has no final newline, and the saved section adds one.
    QCOMPARE(section(text, "crashprobe.rpt"), crash ? earlier : earlier + "\n");
    QCOMPARE(section(text, "crashprobe.log"), log);
    if (crash) {
        QStringList frames;
        int pid = -1;
        QVERIFY(checkReport(earlier, "c0000005 ACCESS_VIOLATION", &frames, &pid));
        QCOMPARE(pid, 0);
    }

    // An empty report is not saved.
    QCOMPARE(box.run(QStringLiteral("none")).exitCode, 0);
    QCOMPARE(box.copies(), copies);
}

// When the copy cannot be written the earlier report is kept, not emptied,
// and saved by a later start.
void TestCrashReport::startupRescueFails()
{
    Sandbox box(QStringLiteral("crashprobe"), Sandbox::NoCourier);
    QCOMPARE(box.run(QStringLiteral("null")).exitCode, 1);
    const QString report = box.path("log/crashprobe.rpt");
    const QByteArray earlier = readFile(report);
    QVERIFY(!earlier.isEmpty());

    // With descriptors for the three standard streams and the report, none is left for the copy.
    box.setMaxFiles(4);     // the standard streams and the report: no room for the copy
    const Result r = box.run(QStringLiteral("none"));
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.err.contains("Saving the earlier crash report " + QFile::encodeName(box.bin())
                            + "../log/crashprobe.rpt failed ("),
             r.err.constData());
    QVERIFY2(r.err.contains("); it is kept\n"), r.err.constData());
    QCOMPARE(readFile(report), earlier);
    QVERIFY(box.copies().isEmpty());

    // Without the limit, the kept report is saved and emptied on the next start.
    box.setMaxFiles(0);
    QCOMPARE(box.run(QStringLiteral("none")).exitCode, 0);
    QCOMPARE(QFileInfo(report).size(), 0);
    QCOMPARE(box.copies().size(), 1);
}

QTEST_APPLESS_MAIN(TestCrashReport)
#include "tst_crashguard_report.moc"
