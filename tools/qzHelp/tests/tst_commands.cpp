// The install, uninstall and isinstall command forms, run as a program with
// a settings folder of their own and no display.
#include "HelpTestSupport.h"

#include <QProcess>
#include <QtTest>

using namespace helptest;

// Runs the built program as child processes against a fresh temporary folder for each test, and
// checks each command's printed line, its exit code and the installed list left in the settings
// file.
class TestCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void commandSequence_data();
    void commandSequence();
    void listIsKeptInTitleOrder();
    void uninstallLastLeavesEmptyString();
    void concurrentInstallsLoseNothing();

private:
    QProcess *start(const QStringList &args, bool window = false);
    QPair<QString, int> run(const QStringList &args);
    QStringList storedList();

    // A new folder is created in init and removed in cleanup, so every test starts with no
    // settings and the same four contents files.
    std::unique_ptr<QTemporaryDir> dir;
};

void TestCommands::init()
{
    dir = std::make_unique<QTemporaryDir>();
    // Three of the files have titles (Alpha, Beta and Gamma), while untitled.cnt has no ":title"
    // line and so is titled by its name.
    writeFiles(dir->path(), {"help/a.cnt", ":title=Alpha\nA=a.html\n",
                             "help/b.cnt", ":title=Beta\nB=b.html\n",
                             "help/c.cnt", ":title=Gamma\nC=c.html\n",
                             "help/untitled.cnt", "U=u.html\n"});
}

void TestCommands::cleanup()
{
    dir.reset();
}

QProcess *TestCommands::start(const QStringList &args, bool window)
{
    auto *process = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Pointing XDG_CONFIG_HOME into the temporary folder places the settings file where storedList
    // reads it, at config/Quillfen/qzHelp.conf.
    env.insert("XDG_CONFIG_HOME", dir->path() + "/config");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");   // the command forms need no display
    // Only the window form is given the offscreen platform, so it can start without a real
    // display.
    if (window)
        env.insert("QT_QPA_PLATFORM", "offscreen");
    process->setProcessEnvironment(env);
    process->setWorkingDirectory(dir->path());
    process->start(QStringLiteral(QZHELP_BIN), args);
    return process;
}

QPair<QString, int> TestCommands::run(const QStringList &args)
{
    std::unique_ptr<QProcess> process(start(args));
    // A run that does not finish within 30 seconds returns ("timeout", -1), so the comparisons
    // fail on readable values instead of blocking.
    if (!process->waitForFinished(30000))
        return {"timeout", -1};
    return {QString::fromLocal8Bit(process->readAllStandardOutput()), process->exitCode()};
}

QStringList TestCommands::storedList()
{
    QSettings stored(dir->path() + "/config/Quillfen/qzHelp.conf", QSettings::IniFormat);
    const QVariant value = stored.value("HelpMainWindow/contentsInstalled");
    // A single entry may be read back as a plain string instead of a list, and an empty string
    // means no entries: "x" gives {"x"} and "" gives {}.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    return value.toString().isEmpty() ? QStringList() : QStringList{value.toString()};
}

void TestCommands::commandSequence_data()
{
    // Each step: arguments (";" between), expected output line (FILE for the
    // given name), exit code.
    QTest::addColumn<QStringList>("steps");
    // The expected installed list after all steps, with $DIR replaced by the temporary folder.
    QTest::addColumn<QStringList>("stored");

    QTest::newRow("install, again, query, uninstall, again")
        << QStringList{"--install;help/a.cnt", "contents \"help/a.cnt\" installed", "0",
                       "--install;help/a.cnt", "contents \"help/a.cnt\" already installed", "2",
                       "--isinstall;help/a.cnt", "contents \"help/a.cnt\" installed", "0",
                       "--uninstall;help/a.cnt", "contents \"help/a.cnt\" uninstalled", "0",
                       "--uninstall;help/a.cnt", "contents \"help/a.cnt\" not installed", "2",
                       "--isinstall;help/a.cnt", "contents \"help/a.cnt\" not installed", "2"}
        << QStringList{};
    // The "-" and "/" prefixes work like "--"; only b.cnt is still installed at the end.
    QTest::newRow("single dash and slash spellings")
        << QStringList{"-install;help/a.cnt", "contents \"help/a.cnt\" installed", "0",
                       "/isinstall;help/a.cnt", "contents \"help/a.cnt\" installed", "0",
                       "/install;help/b.cnt", "contents \"help/b.cnt\" installed", "0",
                       "-uninstall;help/a.cnt", "contents \"help/a.cnt\" uninstalled", "0"}
        << QStringList{"$DIR/help/b.cnt"};
    // Every command reports a missing name with exit code 1, including "help", which is a folder
    // and not a file.
    QTest::newRow("missing file")
        << QStringList{"--install;nope.cnt", "contents file \"nope.cnt\" not found", "1",
                       "--uninstall;nope.cnt", "contents file \"nope.cnt\" not found", "1",
                       "--isinstall;nope.cnt", "contents file \"nope.cnt\" not found", "1",
                       "--install;help", "contents file \"help\" not found", "1"}
        << QStringList{};
    // "help/./a.cnt", the absolute name and "help/../help/a.cnt" all resolve to the same file, so
    // only one absolute entry is kept.
    QTest::newRow("relative and absolute names meet")
        << QStringList{"--install;help/./a.cnt", "contents \"help/./a.cnt\" installed", "0",
                       "--isinstall;$DIR/help/a.cnt", "contents \"$DIR/help/a.cnt\" installed", "0",
                       "--install;$DIR/help/../help/a.cnt", "contents \"$DIR/help/../help/a.cnt\" already installed", "2"}
        << QStringList{"$DIR/help/a.cnt"};
    // Once the file is deleted, uninstall reports it as not found and the stored entry stays in
    // place.
    QTest::newRow("deleted file cannot be uninstalled")
        << QStringList{"--install;help/c.cnt", "contents \"help/c.cnt\" installed", "0",
                       "rm;help/c.cnt", "", "0",
                       "--uninstall;help/c.cnt", "contents file \"help/c.cnt\" not found", "1"}
        << QStringList{"$DIR/help/c.cnt"};
    // "--Install" with a capital letter does not match any command, so the window form starts; the
    // later isinstall confirms that nothing was installed.
    QTest::newRow("wrong words are not commands")
        << QStringList{"--Install;help/a.cnt", "", "window",
                       "--isinstall;help/a.cnt", "contents \"help/a.cnt\" not installed", "2"}
        << QStringList{};
}

void TestCommands::commandSequence()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, stored);
    // Steps are read as triples, and an incomplete trailing triple is ignored.
    for (qsizetype i = 0; i + 2 < steps.size(); i += 3) {
        QStringList args = steps[i].split(';');
        for (QString &arg : args)
            arg.replace("$DIR", dir->path());
        // "rm" is a pseudo-step that deletes a file relative to the folder and starts no process.
        if (args.first() == "rm") {
            QVERIFY(QFile::remove(dir->path() + "/" + args.last()));
            continue;
        }
        if (steps[i + 2] == "window") {
            // Not a command: the window form starts, so it must not print or exit at once.
            std::unique_ptr<QProcess> process(start(args, true));
            QVERIFY(process->waitForStarted());
            QVERIFY(!process->waitForFinished(1500));
            QVERIFY(process->readAllStandardOutput().isEmpty());
            // The process is killed and then waited for, so it has ended before the unique_ptr
            // deletes the QProcess.
            process->kill();
            process->waitForFinished();
            continue;
        }
        QString line = steps[i + 1];
        line.replace("$DIR", dir->path());
        const auto [out, code] = run(args);
        // Each command must print exactly one line followed by a newline.
        QCOMPARE(out, line + "\n");
        QCOMPARE(code, steps[i + 2].toInt());
    }
    for (QString &s : stored)
        s.replace("$DIR", dir->path());
    QCOMPARE(storedList(), stored);
}

void TestCommands::listIsKeptInTitleOrder()
{
    // Installed out of title order; the untitled file sorts by its path. An
    // install appends to the list as read in title order.
    for (const char *name : {"help/c.cnt", "help/untitled.cnt", "help/a.cnt", "help/b.cnt"})
        QCOMPARE(run({"--install", name}).second, 0);
    const QString h = dir->path() + "/help/";
    // Install order c, untitled, a, b. Reading [c] in title order and appending untitled gives [c,
    // untitled]. Reading [untitled, c] and appending a gives [untitled, c, a]. Reading [untitled,
    // a, c] and appending b gives [untitled, a, c, b].
    QCOMPARE(storedList(), (QStringList{h + "untitled.cnt", h + "a.cnt", h + "c.cnt", h + "b.cnt"}));
    QCOMPARE(run({"--uninstall", "help/a.cnt"}).second, 0);
    // The list is read as [untitled, a, b, c], a is removed, and [untitled, b, c] is written back.
    QCOMPARE(storedList(), (QStringList{h + "untitled.cnt", h + "b.cnt", h + "c.cnt"}));
}

// Removing the last entry stores an empty string instead of deleting the key, and isinstall then
// reads that string as an empty list.
void TestCommands::uninstallLastLeavesEmptyString()
{
    QCOMPARE(run({"--install", "help/a.cnt"}).second, 0);
    QCOMPARE(run({"--uninstall", "help/a.cnt"}).second, 0);
    QSettings stored(dir->path() + "/config/Quillfen/qzHelp.conf", QSettings::IniFormat);
    const QVariant value = stored.value("HelpMainWindow/contentsInstalled");
    QVERIFY(value.isValid());
    QCOMPARE(value.toString(), QString(""));
    QCOMPARE(run({"--isinstall", "help/a.cnt"}).second, 2);
}

void TestCommands::concurrentInstallsLoseNothing()
{
    const int count = 12;
    QStringList expected;
    for (int i = 0; i < count; ++i) {
        // The numbers are padded to two digits (p00 to p11), so the sorted strings follow numeric
        // order, with p02 before p10.
        const QString name = QString("help/p%1.cnt").arg(i, 2, 10, QChar('0'));
        writeFile(dir->path() + "/" + name, QString(":title=P%1\nP=p.html\n").arg(i, 2, 10, QChar('0')).toUtf8());
        expected << dir->path() + "/" + name;
    }
    QList<QProcess *> processes;
    // All twelve installs start before any is waited for, so their reads and writes of the
    // settings file overlap.
    for (int i = 0; i < count; ++i)
        processes << start({"--install", QString("help/p%1.cnt").arg(i, 2, 10, QChar('0'))});
    for (QProcess *p : processes) {
        // Each process gets up to 60 seconds and must exit with 0, and it is deleted once it has
        // been checked.
        QVERIFY(p->waitForFinished(60000));
        QCOMPARE(p->exitCode(), 0);
        delete p;
    }
    QStringList stored = storedList();
    stored.sort();   // each install appends to the list as it read it
    QCOMPARE(stored, expected);
}

// QTEST_MAIN supplies main, which creates the application object and runs every private slot in
// turn.
QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
