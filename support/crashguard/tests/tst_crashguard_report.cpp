// Runs the crash probe in a sandbox (bin/, lib/, log/ and a home folder) and
// checks the report it leaves, the exit status and the reporter's arguments.

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

const QString kSeparator = QString(53, QLatin1Char('='));
const QString kShortSeparator = QString(24, QLatin1Char('='));

struct Result
{
    QProcess::ExitStatus status = QProcess::NormalExit;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

class Sandbox
{
public:
    enum Option { NoOption = 0, NoLogFolder = 1, NoCourier = 2 };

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
        if (!(options & NoLogFolder))
            root.mkpath(QStringLiteral("log"));
        copy(QStringLiteral(CRASHROOT "/bin/crashprobe"), bin() + program);
        copy(QStringLiteral(CRASHROOT "/lib/libcrashguard.so"), path("lib/libcrashguard.so"));
        if (!(options & NoCourier))
            copy(QStringLiteral(CRASHROOT "/bin/Faultcourier"), bin() + "Faultcourier");
        m_env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"ZQ_CRASH_HANDLER_DISABLE", "ZQ_CRASH_HANDLER_NO_REPORT",
                                 "USERPROFILE", "HOMEDRIVE", "HOMEPATH", "LD_PRELOAD"})
            m_env.remove(QString::fromLatin1(name));
        m_env.insert(QStringLiteral("HOME"), path("home"));
        m_env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    }

    QString path(const QString &relative) const { return m_root + QLatin1Char('/') + relative; }
    QString bin() const { return path(QStringLiteral("bin")) + "/"; }
    QProcessEnvironment &env() { return m_env; }

    Result run(const QString &mode)
    {
        QProcess p;
        p.setProcessEnvironment(m_env);
        p.setWorkingDirectory(path(QStringLiteral("cwd")));
        p.setChildProcessModifier([] {
            const rlimit none{0, 0};
            setrlimit(RLIMIT_CORE, &none);      // no core files from the crashes
        });
        p.start(bin() + m_program, {mode});
        Result r;
        if (!p.waitForStarted(10000)) {
            qWarning("could not start the probe");
            return r;
        }
        if (!p.waitForFinished(60000)) {
            qWarning("the probe hangs");
            p.kill();
            p.waitForFinished();
        }
        r.status = p.exitStatus();
        r.exitCode = p.exitCode();
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }

    // The reporter's arguments, once it has written them (it is not waited for).
    QStringList courierArgs(int waitMs = 10000) const
    {
        const QString file = bin() + "courier.args";
        QElapsedTimer t;
        t.start();
        while (!QFileInfo::exists(file) && t.elapsed() < waitMs)
            QThread::msleep(20);
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

private:
    static void copy(const QString &from, const QString &to)
    {
        QFile::remove(to);
        if (!QFile::copy(from, to))
            qFatal("cannot copy %s", qPrintable(from));
    }

    QTemporaryDir m_dir;
    QString m_program;
    QString m_root;
    QProcessEnvironment m_env;
};

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

unsigned fileMode(const QString &path)
{
    struct stat st{};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// Checks the layout of a crash report; returns the frame lines of the first
// call stack through frames and the reporter's process id through pid.
// Failures are reported with the line at fault.
bool checkReport(const QByteArray &report, const QString &codeLine, QStringList *frames, int *pid)
{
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

    if (!expect(QString()) || !expect(kSeparator))
        return fail("separator");
    if (!expect(QStringLiteral("Platform: linux x86_64 ")))
        return fail("platform");
    if (!expect(QStringLiteral("Exception code: ") + codeLine))
        return fail("exception code");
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

    const QRegularExpression frame(QStringLiteral("^#( *\\d+)  [0-9A-F]{16} <.+\\+\\d+> in .+$"));
    auto stack = [&](QStringList *out) {
        if (!expect(QString()) || !expect(QStringLiteral("Call stack:"))
            || !expect(QStringLiteral("Level   Address     Function          Module")))
            return fail("call stack header");
        int level = 0;
        while (i < lines.size()) {
            if (line().startsWith(QStringLiteral("SYM_ADDR failed with error "))) {
                ++i;
                continue;
            }
            const QRegularExpressionMatch m = frame.match(line());
            if (!m.hasMatch())
                break;
            if (m.captured(1).trimmed().toInt() != level++)
                return fail("frame level");
            out->append(line());
            ++i;
        }
        if (line() == QStringLiteral("invalid stack frame (corrupted stack ? )")
            || line().startsWith(QStringLiteral("(the call stack goes on; only the first ")))
            ++i;
        return level > 0 ? true : fail("no frame");
    };
    QStringList second;
    if (!stack(frames))
        return false;
    if (!expect(kShortSeparator) || !expect(QStringLiteral("Local Variables And Parameters")))
        return fail("locals header");
    if (!stack(&second))
        return false;
    if (second != *frames)
        return fail("the two walks differ");
    if (!expect(kShortSeparator) || !expect(QString()))
        return fail("closing separator");
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Faultcourier process: (\\d+)$")).match(line());
    if (!m.hasMatch())
        return fail("reporter process");
    *pid = m.captured(1).toInt();
    ++i;
    if (!expect(QString()) || i != lines.size())
        return fail("text after the process line");
    return true;
}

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
};

void TestCrashReport::crash_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("reachesMain");     // false where the walk is cut at its limit
    QTest::addColumn<QString>("faultModule");  // the sandbox's file that holds the fault address

    const QString probe = QStringLiteral("bin/crashprobe");
    const QString library = QStringLiteral("bin/../lib/libcrashguard.so");
    QTest::newRow("null dereference")
        << "null" << "c0000005 ACCESS_VIOLATION" << "crashDereference" << true << probe;
    QTest::newRow("integer division by zero")
        << "divzero" << "c0000094 INT_DIVIDE_BY_ZERO" << "crashDivide" << true << probe;
    QTest::newRow("stack overflow")
        << "overflow" << "c00000fd STACK_OVERFLOW" << "crashRecurse" << false << probe;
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
    QCOMPARE(r.exitCode, 1);

    const QString report = box.path(QStringLiteral("log/crashprobe.rpt"));
    QStringList frames;
    int pid = -1;
    const QByteArray text = readFile(report);
    QVERIFY(checkReport(text, code, &frames, &pid));
    // The fault address lies in a loadable segment of the module named.
    const QRegularExpressionMatch fault =
        QRegularExpression(QStringLiteral("^Fault address:  [0-9a-f]+ 0[1-9]:[0-9a-f]{8} (.*)$"),
                           QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(text));
    QVERIFY(fault.hasMatch());
    QCOMPARE(fault.captured(1), box.path(faultModule));
    // The crashing function with its source file and line.
    QVERIFY2(anyContains(frames, function, QStringLiteral("crashprobe.cpp (")),
             qPrintable(frames.join('\n')));
    QCOMPARE(anyContains(frames, QStringLiteral("<main()+"), QStringLiteral("crashprobe.cpp (")),
             reachesMain);
    if (!reachesMain)
        QCOMPARE(frames.size(), 1024);
    QVERIFY(pid > 0);
    QCOMPARE(box.courierArgs(),
             QStringList({box.bin() + "../log/", QStringLiteral("crashprobe.rpt"),
                          QStringLiteral("crashprobe.log")}));
    QCOMPARE(fileMode(report), 0600u);
}

void TestCrashReport::reportName_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("report");

    QTest::newRow("no extension") << "crashprobe" << "crashprobe.rpt";
    QTest::newRow("extension") << "crashprobe.bin" << "crashprobe.rpt";
    QTest::newRow("two dots") << "probe.v2.bin" << "probe.v2.rpt";
    QTest::newRow("leading dot") << ".probe" << ".probe.rpt";
    QTest::newRow("short name") << "ab" << "ab.rpt";
}

// A run without a crash leaves an empty report named after the program.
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
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(QFileInfo(path).size(), 0);
    QCOMPARE(fileMode(path), 0600u);
    QCOMPARE(QDir(box.path("log")).entryList(QDir::Files | QDir::Hidden), QStringList{report});
    QVERIFY(!QFileInfo::exists(box.bin() + "courier.args"));
}

void TestCrashReport::noReportSwitch()
{
    Sandbox box;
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
    box.env().insert(QStringLiteral("PATH"),
                     QStringLiteral(".::cwd:") + box.path("nowhere") + QStringLiteral(":/usr/bin"));
    const Result r = box.run(QStringLiteral("null"));
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("CreateProcess failed: 2\n"), r.err.constData());
    QStringList frames;
    int pid = -1;
    QVERIFY(checkReport(readFile(box.path("log/crashprobe.rpt")), "c0000005 ACCESS_VIOLATION",
                        &frames, &pid));
    QCOMPARE(pid, 0);
    QThread::msleep(300);
    QVERIFY(!QFileInfo::exists(box.path("cwd/courier.args")));
}

// The three texts reach the reporter as they are: blanks, quotes and shell
// characters in the folder neither split nor change them.
void TestCrashReport::reporterArgumentsNotQuoted()
{
    Sandbox box(QStringLiteral("crash probe"), Sandbox::NoOption,
                QStringLiteral("my \"box\" $(true); x"));
    const Result r = box.run(QStringLiteral("null"));
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(box.courierArgs(),
             QStringList({box.bin() + "../log/", QStringLiteral("crash probe.rpt"),
                          QStringLiteral("crash probe.log")}));
}

static const QByteArray kAssertionBlock =
    "\n=====================================================\n"
    "Assertion encountered: ./crashprobe.cpp(42)\n"
    "Internal error: \n\tProbe::run0\n\tfirst && second[0x00001234][0xdeadbeefcafe]";

void TestCrashReport::assertion()
{
    Sandbox box;
    const Result r = box.run(QStringLiteral("assert"));
    QCOMPARE(r.status, QProcess::CrashExit);        // aborted
    QCOMPARE(readFile(box.path("log/crashprobe.rpt")), kAssertionBlock);
    QVERIFY(r.err.isEmpty());
    QVERIFY(box.courierArgs(300).isEmpty());
}

// Without the guard the block goes to the standard error stream; no folder
// is made (neither "/log/" at the root nor anything in the current folder).
void TestCrashReport::assertionWithoutGuard()
{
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
    QCOMPARE(QFileInfo::exists(box.path("log/crashprobe.rpt")), !disabled);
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
    QCOMPARE(lines.mid(0, 3), QStringList({QString(), QStringLiteral("Call stack:"),
                                           QStringLiteral("Level   Address     Function          Module")}));
    QVERIFY2(lines.at(3).startsWith(QStringLiteral("#  0  ")) && lines.at(3).contains("probeTrace"),
             qPrintable(lines.at(3)));
    QVERIFY(lines.at(3).contains(QStringLiteral("crashprobe.cpp (")));
}

QTEST_APPLESS_MAIN(TestCrashReport)
#include "tst_crashguard_report.moc"
