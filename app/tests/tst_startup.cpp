// Runs the program's start-up in a child process (this executable again,
// with SW_STARTUP_CHILD naming what the child does) and reads its log lines
// from the child's standard output.
#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "Logger.h"
#include "MVCModel.h"
#include "PMPluginFrame.h"
#include "Schemawright.h"
#include "WQWorkspace.h"
#include "WQWorkspaceNew.h"

#include <QListWidget>

#include <cstdio>
#include "Startup.h"
#include "Updater.h"
#include "Version.h"
#include "vexa.h"

namespace {

// The default start-up hook. It queues the window's close for the first event-loop pass, so
// start-up runs to its end, the window shuts through its usual close path, and startAndStop can
// expect exit code 0 and the saved window settings.
void closeSoon(Schemawright *window)
{
    QTimer::singleShot(0, window, &QWidget::close);
}

// Marks 2.4 as an available update, then ends the event loop with code 57. updateOnExit57 checks
// both the 57 and an "Installing update 2.4" line, so these values must stay in step with that
// test.
void updateSoon(Schemawright *)
{
    qzwidgets::Updater::instance()->setAvailableUpdate(Version(QStringLiteral("2.4")));
    QTimer::singleShot(0, [] { QCoreApplication::exit(57); });
}

// The New dialog of the workspace: prints its types, chooses the ODBC
// physical model, then prints the class of each document made.
void newOdbcModel(Schemawright *window)
{
    // The outer shot waits for the event loop. The inner shot is queued before slotNewChild so it
    // can fire while that call's modal New dialog is up; it finds the dialog as the active modal
    // widget and accepts it. If no WQWorkspaceNew is active, it returns without doing anything.
    QTimer::singleShot(0, window, [window] {
        QTimer::singleShot(0, window, [] {
            auto *dialog = qobject_cast<WQWorkspaceNew *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            QListWidget *view = dialog->getTypeView();
            for (int i = 0; i < view->count(); ++i) {
                // Item texts contain a line break (for example "Physical Model \n(ODBC)"). It is
                // stripped for printing so each offer is one whole line such as "new: offered
                // Physical Model (ODBC)"; the comparison below uses the raw text.
                std::printf("new: offered %s\n", qPrintable(view->item(i)->text().replace(QLatin1Char('\n'), QString())));
                if (view->item(i)->text() == QLatin1String("Physical Model \n(ODBC)"))
                    view->setCurrentRow(i);
            }
            // If no item matched, the dialog is accepted with its current row unchanged.
            dialog->accept();
        });
        window->getWorkspace()->slotNewChild();
        for (MVCModel *child : window->getWorkspace()->getChildren())
            std::printf("new: made %s\n", child->metaObject()->className());
        // Standard output into a pipe is fully buffered, so flushing here makes sure the "new:"
        // lines reach the parent before the window is closed.
        std::fflush(stdout);
        window->close();
    });
}

// Runs only in the child process. Console logging is turned on so log lines go to standard output,
// where run() reads them. Any mode other than "update" or "new" gets the closing hook; "nolocator"
// also removes the locator service from the trader before start-up.
int runChild(const QByteArray &mode, int argc, char **argv)
{
    qzwidgets::Logger::setConsole(true);
    if (mode == "nolocator") {
        auto *trader = dynamic_cast<vexa::ComponentTrader *>(vexa::ComponentTrader::traderRef().instance());
        trader->unregisterService(QString::fromLatin1(vexa::ComponentTrader::LocatorPath));
    }
    setStartupHook(mode == "update" ? updateSoon : mode == "new" ? newOdbcModel : closeSoon);
    return schemawrightMain(argc, argv);
}

// When a child had to be killed, exitCode stays -1 and lines stay empty, so the test's first check
// fails instead of waiting.
struct Run {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::NormalExit;
    QStringList lines;
    QString err;
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void startAndStop();
    void filesInOrder();
    void newOdbcModel();
    void updateOnExit57();
    void missingFramework();

private:
    Run run(const QByteArray &mode, const QStringList &args = {});
    // Shared by every test of this object; init() only checks that it is valid, so settings files
    // written by earlier children remain.
    QTemporaryDir home;
};

void TestStartup::init()
{
    QVERIFY(home.isValid());
}

// Starts this same executable with SW_STARTUP_CHILD set, so its main() takes the child branch.
// HOME and XDG_CONFIG_HOME put settings under home/config, and the offscreen platform needs no
// display. After 60 s the child is killed and a default Run is returned. Standard output is split
// into trimmed lines; standard error is kept whole for failure messages.
Run TestStartup::run(const QByteArray &mode, const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SW_STARTUP_CHILD", QString::fromLatin1(mode));
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ZQ_CRASH_HANDLER_NO_REPORT", "1");
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), args);
    Run r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitCode();
    r.status = p.exitStatus();
    // Trimming lets whole-line comparisons and the "$" in startAndStop's pattern match despite
    // trailing carriage returns or spaces.
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        r.lines.append(line.trimmed());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

namespace {
// Index of the first line that contains text at or after from; -1 if none.
int find(const QStringList &lines, const QString &text, int from = 0)
{
    for (int i = from; i < lines.size(); ++i)
        if (lines[i].contains(text))
            return i;
    return -1;
}
} // namespace

void TestStartup::startAndStop()
{
    const Run r = run("close");
    QCOMPARE(r.status, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 0);
    // Each search starts from the previous hit, so the checks pass only if the log lines appear in
    // this order.
    int at = find(r.lines, "NOTICE: main: Check main modules");
    QVERIFY2(at >= 0, qPrintable(r.lines.join('\n') + r.err));
    at = find(r.lines, "NOTICE: main: Load plugins ...", at);
    QVERIFY(at >= 0);
    for (const char *name : pmplugin::loadOrder) {
        // Searching from at + 1 keeps two plug-in names from matching the same line.
        at = find(r.lines, QString("NOTICE: main: Trying to load %1").arg(name), at + 1);
        QVERIFY2(at >= 0, name);
        // The plug-ins of the program's plug-in folder are named as loaded.
        const std::pair<const char *, const char *> built[] = {
            {"SQL92", "sql92plugin"}, {"ODBC", "odbcplugin"}, {"PG", "pgsqlplugin"}, {"MY", "mysqlplugin"},
            {"ORA", "oracleplugin"},
            {"MSS", "mssqlplugin"}, {"DB2", "db2plugin"}, {"FB", "firebirdplugin"}};
        // Names with a built library must have their "Loaded" line immediately after the "Trying"
        // line. For "ODBC" that is "NOTICE: main: Loaded ODBC from
        // /…/plugins/pmodels/odbcplugin.so", after which at moves past it. Other names skip this
        // check.
        for (const auto &[prefix, library] : built) {
            if (QLatin1String(name) != QLatin1String(prefix))
                continue;
            const QRegularExpression loaded(QStringLiteral("NOTICE: main: Loaded %1 from /.*/plugins/pmodels/%2\\.so$")
                                                .arg(QLatin1String(prefix), QLatin1String(library)));
            QVERIFY2(r.lines.value(at + 1).contains(loaded), qPrintable(r.lines.value(at + 1)));
            ++at;
        }
    }
    // "> at" requires the completion line to come after the last plug-in line, not just to exist
    // somewhere.
    QVERIFY(find(r.lines, "usage: main: completed.", at) > at);

    // The window's settings were written on the way out.
    QSettings settings(home.path() + "/config/Quorvel/Schemawright.conf", QSettings::IniFormat);
    settings.beginGroup("MainWindow");
    for (const char *key : {"x", "y", "w", "h", "geometry", "windowState"})
        QVERIFY2(settings.contains(key), key);
}

void TestStartup::filesInOrder()
{
    // No plug-in serves Interbase: its open reports its family. The
    // SQLBase, DB2, Oracle, PostgreSQL, ODBC and SQL-92 plug-ins make their models.
    const Run r = run("close", {"shop.ibm", "shop.sbm", "shop.dbm", "shop.orm", "shop.pgm", "shop.odm", "shop.sqm"});
    QCOMPARE(r.exitCode, 0);
    const int at = find(r.lines, QString("Unable to create model Interbase"));
    QVERIFY2(at >= 0, "Interbase");
    QCOMPARE(find(r.lines, "Unable to create model Oracle"), -1);
    QCOMPARE(find(r.lines, "Unable to create model Gupta SQLBase"), -1);
    QCOMPARE(find(r.lines, "Unable to create model DB2"), -1);
    QCOMPARE(find(r.lines, "Unable to create model ODBC"), -1);
    QCOMPARE(find(r.lines, "Unable to create model SQL92"), -1);
    QCOMPARE(find(r.lines, "Unable to create model PostgreSQL"), -1);
    QVERIFY(find(r.lines, "completed.", at) > at);
    QSettings settings(home.path() + "/config/Quorvel/Schemawright.conf", QSettings::IniFormat);
    // Recent files are listed newest first. The last argument, shop.sqm, is File1; File3 to File5
    // are pgm, orm and dbm going backwards. File2 (shop.odm) is not checked.
    QCOMPARE(settings.value("MainWindow/File1").toString(), QString("shop.sqm"));
    QCOMPARE(settings.value("MainWindow/File3").toString(), QString("shop.pgm"));
    QCOMPARE(settings.value("MainWindow/File4").toString(), QString("shop.orm"));
    QCOMPARE(settings.value("MainWindow/File5").toString(), QString("shop.dbm"));
}

// The running program offers the ODBC plug-in's model in New and makes it.
void TestStartup::newOdbcModel()
{
    const Run r = run("new");
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.lines.contains(QStringLiteral("new: offered Physical Model (ODBC)")), qPrintable(r.lines.join('\n') + r.err));
    QVERIFY2(r.lines.contains(QStringLiteral("new: offered Physical Model (Gupta SQLBase)")), qPrintable(r.lines.join('\n')));
    QVERIFY2(r.lines.contains(QStringLiteral("new: offered Physical Model (DB2)")), qPrintable(r.lines.join('\n')));
    QVERIFY2(r.lines.contains(QStringLiteral("new: offered Physical Model (Firebird)")), qPrintable(r.lines.join('\n')));
    QVERIFY2(r.lines.contains(QStringLiteral("new: made ODBCModel")), qPrintable(r.lines.join('\n')));
}

void TestStartup::updateOnExit57()
{
    const Run r = run("update");
    QCOMPARE(r.status, QProcess::NormalExit);
    // The 57 comes from the exit that updateSoon queues.
    QCOMPARE(r.exitCode, 57);
    const int installed = find(r.lines, "Installing update 2.4");
    QVERIFY2(installed >= 0, qPrintable(r.lines.join('\n')));
    QVERIFY(find(r.lines, "usage: main: completed.", installed) > installed);
}

void TestStartup::missingFramework()
{
    const Run r = run("nolocator");
    QVERIFY(r.status == QProcess::CrashExit || r.exitCode != 0);
    // Standard output and standard error are joined, because the framework messages are accepted
    // on either stream.
    const QString all = r.lines.join('\n') + r.err;
    QVERIFY2(all.contains("VexaLib error: main components unavailable!"), qPrintable(all));
    QVERIFY(all.contains("trader && locator"));
    // Nothing after the check: no plug-ins loaded, no window.
    QCOMPARE(find(r.lines, "Load plugins ..."), -1);
    QCOMPARE(find(r.lines, "completed."), -1);
}

int main(int argc, char **argv)
{
    // When SW_STARTUP_CHILD is set, this process is a child: it runs the program and no tests.
    // QApplication is created only on the test branch; the child branch passes argc and argv to
    // schemawrightMain unchanged.
    const QByteArray mode = qgetenv("SW_STARTUP_CHILD");
    if (!mode.isEmpty())
        return runChild(mode, argc, argv);
    QApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
