// The window's dialogs, the help viewer start, the ODBC administrator, the
// update prompt and the whole-file text operations, answered by the test.
#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <functional>

#include "DFPrompts.h"
#include "HostileFiles.h"
#include "MVCModelFile.h"
#include "PLWPropDialog.h"
#include "PLWTabAbout.h"
#include "PLWTabDialog.h"
#include "Schemawright.h"
#include "SchemawrightDialogs.h"
#include "SqlExt.h"
#include "Updater.h"
#include "WQWorkspace.h"

namespace {

// Hands every modal dialog that opens to `answer`, once each, and keeps the
// texts of the message boxes.
class ModalAnswerer : public QObject
{
public:
    // Polls every 5 ms for the active modal widget. The poll runs inside whatever event loop the
    // modal dialog's exec() spins, so it fires while that dialog blocks the code under test.
    // Because the timer starts here, the answerer must be built before the call that opens the
    // dialog.
    explicit ModalAnswerer(std::function<void(QWidget *)> answer) : m_answer(std::move(answer))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            // A modal that is still up after its answer is skipped, so each dialog is answered
            // once. m_last is a QPointer and goes null when its dialog is deleted, so a new dialog
            // at the same address is still seen as new.
            if (!modal || modal == m_last)
                return;
            m_last = modal;
            // Only message boxes fill texts, titles and parented, so those three lists stay in
            // step with each other but not with count, which counts input and tab dialogs too.
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                texts << box->text();
                titles << box->windowTitle();
                parented << (box->parentWidget() != nullptr);
            }
            // Counted before the answer runs, so an answer that fails a QVERIFY and returns early
            // is still counted.
            ++count;
            m_answer(modal);
        });
        m_timer.start(5);
    }

    // Number of distinct modal dialogs seen; texts, titles and parented hold one entry per message
    // box among them, in the order they opened.
    int count = 0;
    QStringList texts, titles;
    QList<bool> parented;

private:
    // Called once with each new modal widget; it must close or finish the dialog, or the code
    // under test stays blocked.
    std::function<void(QWidget *)> m_answer;
    QPointer<QWidget> m_last;
    QTimer m_timer;
};

// Clicks the standard button of a message box.
std::function<void(QWidget *)> click(QMessageBox::StandardButton which)
{
    // A message box gets the chosen button clicked; any other dialog, such as an input dialog, is
    // rejected.
    return [which](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w))
            box->button(which)->click();
        else if (auto *dialog = qobject_cast<QDialog *>(w))
            dialog->reject();
    };
}

// A file that cannot be opened yields an empty array, so callers cannot tell it from an empty
// file.
QByteArray readAll(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes body after a "#!/bin/sh" line so the process starter can run the file as a shell script,
// then adds the owner's execute bit. False when the file cannot be opened or the permission cannot
// be set.
bool writeScript(const QString &name, const QByteArray &body)
{
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("#!/bin/sh\n" + body);
    f.close();
    return f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// Compared word for word with the message box text in administrator() for every row in which the
// program does not start.
const QString administratorWarning = QStringLiteral(
    "Failed to open ODBC Administrator.\n\nPlease install the ODBC Administrator if you want to use it");

} // namespace


// Counts and answers "Save changes?"; every other question as the widget prompts do.
class SaveQueries : public docframe::WidgetPrompts
{
public:
    // How many "Save changes" questions came in; update() compares it with 0 or 1.
    int count = 0;
    // The reply to each "Save changes" question; Cancel until a test sets another.
    MVCModelFile::QuerySaveAnswer answer = MVCModelFile::QueryCancel;
    QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton) override
    {
        // The question is picked out by the start of its text alone; every other question goes to
        // the widget prompts unchanged.
        if (!text.startsWith(QLatin1String("Save changes")))
            return WidgetPrompts::question(parent, title, text, buttons, defaultButton);
        ++count;
        // QuerySave maps to Save and QueryDiscard to Discard; any other value maps to Cancel.
        return answer == MVCModelFile::QuerySave      ? QMessageBox::Save
               : answer == MVCModelFile::QueryDiscard ? QMessageBox::Discard
                                                      : QMessageBox::Cancel;
    }
};

class TestDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void aboutText_data();
    void aboutText();
    void aboutBox();
    void preferences();
    void gotoLine_data();
    void gotoLine();
    void administrator_data();
    void administrator();
    void helpViewerStarted();
    void helpViewerMissing();
    void helpContentsInstalled();
    void update_data();
    void update();
    void textFileRoundTrip();
    void textFileFailures();
};

// QStandardPaths test mode sends the settings to a test location, and the names set next choose
// the store that every later QSettings() uses. The version set here is what aboutText() expects
// after "v", and it is lower than the 2.4 that update() reports as available.
void TestDialogs::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("SchemawrightTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_dialogs"));
    // QSettings() uses the organization and application names set just above, so those must be set
    // first, or another store would be cleared.
    QSettings().clear();
    qzwidgets::Updater::instance()->setCurrentVersion(Version(QStringLiteral("2.3")));
}

// The Updater is one instance for the whole process, so the update and force/silent flags that
// update() sets would reach later tests without this. update() also hands Prompts a SaveQueries
// that lives only on its stack, so Prompts is reset after every test.
void TestDialogs::cleanup()
{
    QSettings().clear();
    qzwidgets::Updater *updater = qzwidgets::Updater::instance();
    updater->clearAvailableUpdate();
    updater->setForceUpdates(false);
    updater->setSilentUpdate(false);
    docframe::Prompts::reset();
}

void TestDialogs::aboutText_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("odbc");
    QTest::addColumn<QString>("ending");
    QTest::newRow("with ODBC") << 2026 << true << " with ODBC plugin";
    QTest::newRow("without ODBC") << 2031 << false << " no ODBC plugin";
}

void TestDialogs::aboutText()
{
    QFETCH(int, year);
    QFETCH(bool, odbc);
    QFETCH(QString, ending);
    const QStringList parts = swdialogs::aboutText(year, odbc).split(QStringLiteral("<br/> <br/>"));
    QCOMPARE(parts.size(), 4);
    QCOMPARE(parts.at(0), QString("Schemawright v2.3"));
    QVERIFY(parts.at(1).contains("entity-relationship"));
    // For the row with 2026 the third part must hold "2001-2026"; it is printed when the check
    // fails.
    QVERIFY2(parts.at(2).contains(QString("2001-%1").arg(year)), qPrintable(parts.at(2)));
    QCOMPARE(parts.at(3), "Build: " + swdialogs::buildStamp() + ending);
    // Month abbreviation, day, year, then the time.
    const QRegularExpression stamp(R"(^[A-Z][a-z]{2} [ 1-3]\d \d{4} \d{2}:\d{2}:\d{2}$)");
    // Month abbreviation, day padded with a blank when it has one digit (the [ 1-3] class allows
    // that blank), four-digit year, then hours, minutes and seconds.
    QVERIFY2(stamp.match(swdialogs::buildStamp()).hasMatch(), qPrintable(swdialogs::buildStamp()));
}

void TestDialogs::aboutBox()
{
    // No answer from the lambda below can stop the test early: a failed QVERIFY there only leaves
    // the lambda, and the comparisons after slotAbout() still run.
    Schemawright w(nullptr);
    QString title, tab, text;
    ModalAnswerer answer([&](QWidget *modal) {
        auto *dialog = qobject_cast<PLWTabDialog *>(modal);
        QVERIFY(dialog);
        title = dialog->windowTitle();
        QCOMPARE(dialog->objectName(), QString("About..."));
        // The About dialog must hold exactly one tab, and that tab must be a PLWTabAbout page.
        QCOMPARE(dialog->getTabWidget()->count(), 1);
        tab = dialog->getTabWidget()->tabText(0);
        auto *page = qobject_cast<PLWTabAbout *>(dialog->getTabWidget()->widget(0));
        QVERIFY(page);
        text = page->getTextBrowser()->toPlainText();
        dialog->accept();
    });
    QVERIFY(w.slotAbout());
    QCOMPARE(answer.count, 1);
    QCOMPARE(title, QString("About..."));
    QCOMPARE(tab, QString("About"));
    // The window passes the current year, so the range must end in this year.
    QVERIFY(text.contains(QString("2001-%1").arg(QDate::currentDate().year())));
    // The ending depends on whether Qt finds the QODBC driver where the test runs, so both endings
    // are valid outcomes.
    const bool odbc = QSqlDatabase::isDriverAvailable("QODBC");
    QVERIFY2(text.endsWith(odbc ? "with ODBC plugin" : "no ODBC plugin"), qPrintable(text));
}

void TestDialogs::preferences()
{
    Schemawright w(nullptr);
    bool shown = false;
    ModalAnswerer answer([&](QWidget *modal) {
        auto *dialog = qobject_cast<PLWPropDialog *>(modal);
        QVERIFY(dialog);
        // shown is true only if the dialog is a child of this window and has both a page and an
        // Apply button.
        shown = dialog->parentWidget() == &w && dialog->getPage() && dialog->getApplyButton();
        dialog->getCancelButton()->click();
    });
    QVERIFY(w.slotPreferences());
    QVERIFY(shown);
    // findChild searches every descendant, so this proves the dialog is gone after Cancel and not
    // merely hidden.
    QVERIFY(!w.findChild<PLWPropDialog *>());
}

void TestDialogs::gotoLine_data()
{
    // typed is set in the input dialog, confirm picks accept or reject, and line is what askLine
    // must return.
    QTest::addColumn<int>("typed");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("line");
    // Accepted lines come back counted from zero: 12 gives 11. QInputDialog clamps the typed value
    // to its range, so 0 becomes 1 and gives 0, and 500 becomes 41 and gives 40. A rejected dialog
    // gives -1.
    QTest::newRow("line 12") << 12 << true << 11;
    QTest::newRow("below the first") << 0 << true << 0;
    QTest::newRow("after the last") << 500 << true << 40;
    QTest::newRow("cancelled") << 12 << false << -1;
}

void TestDialogs::gotoLine()
{
    QFETCH(int, typed);
    QFETCH(bool, confirm);
    QFETCH(int, line);
    // No SQL editor is current: nothing is asked.
    {
        // A fresh window has no SQL editor, so slotGotoLine() returns false without opening any
        // dialog.
        Schemawright w(nullptr);
        ModalAnswerer none(click(QMessageBox::Cancel));
        QVERIFY(!w.slotGotoLine());
        QCOMPARE(none.count, 0);
    }
    // 40 lines, cursor on the first: 1 is offered, 1 to 41 are allowed.
    int value = 0, minimum = 0, maximum = 0;
    QString title, label;
    ModalAnswerer answer([&](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        QVERIFY(dialog);
        value = dialog->intValue();
        minimum = dialog->intMinimum();
        maximum = dialog->intMaximum();
        title = dialog->windowTitle();
        label = dialog->labelText();
        // The value is set before accept(), so the accepted value is the typed one.
        dialog->setIntValue(typed);
        confirm ? dialog->accept() : dialog->reject();
    });
    QCOMPARE(swdialogs::askLine(nullptr, 0, 40), line);
    QCOMPARE(value, 1);
    QCOMPARE(minimum, 1);
    QCOMPARE(maximum, 41);
    QCOMPARE(title, QString("Schemawright"));
    QCOMPARE(label, QString("Line:"));
}

void TestDialogs::administrator_data()
{
    QTest::addColumn<QString>("setting"); // "<fake>" is a program of the test folder
    // ran is what slotODBCAdministrator() must return; every false row also expects exactly one
    // warning box.
    QTest::addColumn<bool>("ran");
    // cleanup() cleared the settings and nothing is stored for this row, so no administrator key
    // exists.
    QTest::newRow("no setting") << QString() << false;
    QTest::newRow("missing program") << "/nonexistent/odbc-administrator" << false;
    QTest::newRow("not in PATH") << "no-such-odbc-administrator" << false;
    QTest::newRow("not executable") << "/etc/hostname" << false;
    QTest::newRow("program") << "<fake>" << true;
}

void TestDialogs::administrator()
{
    QFETCH(QString, setting);
    QFETCH(bool, ran);
    // A new folder for each row, removed when the row ends, so a marker from one row can never
    // satisfy another.
    QTemporaryDir dir;
    const QString marker = dir.path() + "/started";
    if (setting == "<fake>") {
        // The program's path holds a blank, so it must be started as one path and not split into
        // words.
        setting = dir.path() + "/odbc admin";
        // The fake program creates the marker file; its path is single-quoted for the shell.
        QVERIFY(writeScript(setting, "touch '" + marker.toUtf8() + "'\n"));
    }
    // An empty setting stores nothing, so the "no setting" row has no key at all rather than an
    // empty one.
    if (!setting.isEmpty())
        QSettings().setValue(sqlext::QSqlEnvironment::administratorKey, setting);

    Schemawright w(nullptr);
    ModalAnswerer answer(click(QMessageBox::Ok));
    QCOMPARE(w.slotODBCAdministrator(), ran);
    if (ran) {
        QCOMPARE(answer.count, 0);
        // The program starts in its own process, so the marker appears some time later;
        // QTRY_VERIFY polls for it up to its default timeout.
        QTRY_VERIFY(QFile::exists(marker));
    } else {
        QCOMPARE(answer.count, 1);
        QCOMPARE(answer.titles, QStringList{"Schemawright"});
        QCOMPARE(answer.texts, QStringList{administratorWarning});
        // The warning box has a parent widget.
        QCOMPARE(answer.parented, QList<bool>{true});
    }
}

void TestDialogs::helpViewerStarted()
{
    // A program folder with a blank in its name, holding a fake viewer that
    // writes down its arguments.
    QTemporaryDir dir;
    // The viewer folder has a blank in its name, so the start must keep the path together.
    const QString folder = dir.path() + "/program folder";
    QVERIFY(QDir().mkpath(folder));
    const QString record = dir.path() + "/arguments";
    // The fake viewer writes each argument on its own line into a ".part" file and renames it when
    // done, so the test never reads a half-written record.
    QVERIFY(writeScript(folder + "/qzHelp",
                        "for a in \"$@\"; do echo \"$a\"; done > '" + record.toUtf8() + ".part'\n"
                        "mv '" + record.toUtf8() + ".part' '" + record.toUtf8() + "'\n"));
    // The viewer is looked up as "qzHelp" directly inside the given folder.
    QCOMPARE(swdialogs::helpProgram(folder), folder + "/qzHelp");
    QVERIFY(swdialogs::startHelpViewer(folder));
    // The viewer runs in its own process; waiting for the renamed file waits for it to finish.
    QTRY_VERIFY(QFile::exists(record));
    // Exactly one argument is passed: the folder followed by "/../Schemawright.cnt", not
    // shortened, with the blank kept inside it.
    QCOMPARE(readAll(record), (folder + "/../Schemawright.cnt\n").toUtf8());
}

void TestDialogs::helpViewerMissing()
{
    // The test folder has no help viewer.
    QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + "/qzHelp"));
    Schemawright w(nullptr);
    ModalAnswerer answer(click(QMessageBox::Ok));
    // The test program's folder has no qzHelp, so the start fails and one warning box is shown.
    w.slotHelp();
    QCOMPARE(answer.count, 1);
    QCOMPARE(answer.titles, QStringList{"Schemawright"});
    QCOMPARE(answer.texts, QStringList{"Failed to execute qzHelp.\n\nPlease refer to the documentation in the "
                                       "installation directory or application distribution."});
}

void TestDialogs::helpContentsInstalled()
{
    // The build tree has the help where the program looks for it: every
    // page that the contents, the index and the pages' links name exists.
    const QString contents = QCoreApplication::applicationDirPath() + "/../Schemawright.cnt";
    QFile file(contents);
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(contents));
    const QString base = QFileInfo(contents).absolutePath() + "/";
    QStringList pages;
    QString index;
    int roots = 0;
    while (!file.atEnd()) {
        // chopped(1) drops the line break only, so raw keeps its leading blanks for the nesting
        // check below.
        const QString raw = QString::fromLatin1(file.readLine()).chopped(1);
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        // section('=', 1) takes everything after the first '=', so the index entry names the index
        // file relative to the contents file's folder.
        if (line.startsWith(":index"))
            index = base + line.section('=', 1).trimmed();
        // Lines starting with ':' are directives and name no page, so they are skipped once the
        // index is taken from them.
        if (line.startsWith(':'))
            continue;
        // An entry that does not begin with a blank is top level; the contents must have exactly
        // one such root.
        if (!raw.startsWith(' '))
            ++roots;
        pages << base + line.section('=', 1).trimmed();
    }
    QCOMPARE(roots, 1);
    // More than 20 entries, so a nearly empty contents file cannot pass.
    QVERIFY(pages.size() > 20);
    QFile indexFile(index);
    QVERIFY2(indexFile.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(index));
    const QString indexFolder = QFileInfo(index).absolutePath() + "/";
    while (!indexFile.atEnd()) {
        // Each non-empty index line names its page after the first '=', relative to the index
        // file's own folder.
        const QString line = QString::fromLatin1(indexFile.readLine()).trimmed();
        if (!line.isEmpty())
            pages << indexFolder + line.section('=', 1).trimmed();
    }
    // Captures each href up to a '#' or the closing quote, so "page.html#part" yields "page.html",
    // and a link that is only "#part" yields nothing.
    const QRegularExpression link(R"re(href="([^"#]+)")re");
    QStringList checked;
    while (!pages.isEmpty()) {
        // absoluteFilePath() resolves ".." and "." parts, so one page reached through different
        // relative links is checked once, and link cycles end.
        const QString page = QFileInfo(pages.takeFirst()).absoluteFilePath();
        if (checked.contains(page))
            continue;
        checked << page;
        const QByteArray text = readAll(page);
        // A missing or empty page fails the test, naming the page.
        QVERIFY2(!text.isEmpty(), qPrintable(page));
        auto links = link.globalMatch(QString::fromLatin1(text));
        while (links.hasNext())
            pages << QFileInfo(page).absolutePath() + "/" + links.next().captured(1);
    }
    // And every page is reached from them: none is left where no reader finds it.
    const QDir pagesFolder(indexFolder);
    // Only the ".html" files directly in the index folder are checked for being reached.
    for (const QString &name : pagesFolder.entryList({QStringLiteral("*.html")}, QDir::Files))
        QVERIFY2(checked.contains(pagesFolder.absoluteFilePath(name)), qPrintable(name));
}

void TestDialogs::update_data()
{
    // The button clicked on the update question; NoButton rows expect no question at all.
    QTest::addColumn<int>("question"); // answer to the question; NoButton: none expected
    QTest::addColumn<int>("forced");   // 0 asks, 1 forced, 2 silent
    QTest::addColumn<int>("query");    // answer to "Save changes?"
    // exitCode is what the event loop returns; -1 is the fallback's code, meaning the update did
    // not go ahead.
    QTest::addColumn<int>("exitCode"); // -1: the event loop goes on
    QTest::addColumn<bool>("saved");
    using M = MVCModelFile;
    // Yes with Save writes the workspace and ends the loop with 57; Yes with Discard ends it with
    // 57 without writing; Yes with Cancel and plain No both let the loop run until the fallback.
    // Forced and silent rows ask no update question but still ask about saving.
    QTest::newRow("yes, save") << int(QMessageBox::Yes) << 0 << int(M::QuerySave) << 57 << true;
    QTest::newRow("yes, discard") << int(QMessageBox::Yes) << 0 << int(M::QueryDiscard) << 57 << false;
    QTest::newRow("yes, cancel") << int(QMessageBox::Yes) << 0 << int(M::QueryCancel) << -1 << false;
    QTest::newRow("no") << int(QMessageBox::No) << 0 << int(M::QuerySave) << -1 << false;
    QTest::newRow("forced") << int(QMessageBox::NoButton) << 1 << int(M::QuerySave) << 57 << true;
    QTest::newRow("silent") << int(QMessageBox::NoButton) << 2 << int(M::QueryDiscard) << 57 << false;
}

void TestDialogs::update()
{
    QFETCH(int, question);
    QFETCH(int, forced);
    QFETCH(int, query);
    QFETCH(int, exitCode);
    QFETCH(bool, saved);

    qzwidgets::Updater *updater = qzwidgets::Updater::instance();
    // 2.4 is above the 2.3 set in initTestCase(), so the window's own check treats it as an
    // update.
    updater->setAvailableUpdate(Version(QStringLiteral("2.4")));
    updater->setForceUpdates(forced == 1);
    updater->setSilentUpdate(forced == 2);
    SaveQueries saveQueries;
    saveQueries.answer = static_cast<MVCModelFile::QuerySaveAnswer>(query);
    // From here on, "Save changes" questions go to saveQueries and are answered per row.
    docframe::Prompts::setPrompts(&saveQueries);
    // A reference, so later reads see the count as it is then, not a copy taken now.
    const int &queries = saveQueries.count;

    QTemporaryDir dir;
    const QString wsp = dir.path() + "/work.wsp";
    Schemawright w(nullptr);
    w.show(); // closing the question box must not close the last window
    // The workspace has a name and counts as changed, so saving it writes work.wsp, and the file's
    // existence tells whether it was saved.
    w.getWorkspace()->setFileName(wsp);
    w.getWorkspace()->setModified(true);

    // The window's own check, 500 ms after construction, finds the update.
    const auto run = [updater](int waitCode) {
        // The fallback ends the loop with waitCode 50 ms after the update report reaches this
        // lambda, unless the update path has ended it first with its own code. The loop therefore
        // returns either way and never hangs.
        QTimer fallback;
        fallback.setSingleShot(true);
        QObject::connect(&fallback, &QTimer::timeout, [waitCode] { QCoreApplication::exit(waitCode); });
        // fallback is the context object, so this connection goes away with the fallback when run
        // returns, and a later run makes a fresh one.
        QObject::connect(updater, &qzwidgets::Updater::updateAvailable, &fallback, [&fallback] { fallback.start(50); },
                         Qt::QueuedConnection);
        return QCoreApplication::exec();
    };
    {
        // The answerer lives only for this block, so it no longer polls when the second round
        // below builds its own.
        ModalAnswerer answer(click(QMessageBox::StandardButton(question)));
        QCOMPARE(run(-1), exitCode);
        const bool asks = question != QMessageBox::NoButton;
        QCOMPARE(answer.count, asks ? 1 : 0);
        if (asks) {
            QCOMPARE(answer.titles, QStringList{"Schemawright"});
            QCOMPARE(answer.texts, QStringList{"A new update is available for Schemawright. Do you want to install "
                                               "the update now?\nIf you select No, the update will be installed "
                                               "the next time you start Schemawright."});
            // The update question is shown without a parent widget.
            QCOMPARE(answer.parented, QList<bool>{false});
        }
        // Only No skips the save question; Yes with any answer, forced and silent each ask it
        // once.
        QCOMPARE(queries, question == QMessageBox::No ? 0 : 1);
        QCOMPARE(QFile::exists(wsp), saved);
        // The workspace stays changed unless the update went ahead, by saving or by discarding.
        QCOMPARE(w.getWorkspace()->getModified(), exitCode != 57);
    }
    // The update went ahead and the loop ended with 57; there is no second round.
    if (exitCode == 57)
        return;

    // Declined or refused: the next report is offered again.
    saveQueries.answer = MVCModelFile::QueryDiscard;
    ModalAnswerer again(click(QMessageBox::Yes));
    // Queued with a zero delay, so the check runs inside the loop that run() starts next and not
    // before it.
    QTimer::singleShot(0, updater, &qzwidgets::Updater::checkForUpdates);
    // The update declined or refused before is offered again, answered Yes, and ends the loop with
    // 57.
    QCOMPARE(run(-1), 57);
    QCOMPARE(again.count, 1);
    QVERIFY(!w.getWorkspace()->getModified());
}

void TestDialogs::textFileRoundTrip()
{
    QTemporaryDir dir;
    Schemawright w(nullptr);
    const QString name = dir.path() + "/text.sql";
    // Characters outside Latin-1, in several scripts and the euro sign, must come back unchanged.
    const QString text = QStringLiteral("SELECT 'Gr\u00fc\u00dfe', '\u540d\u524d' FROM \"T\u00e4ble\";\n-- \u20ac\n");
    QVERIFY(w.writeTextFile(name, text));
    // The file holds exactly the UTF-8 bytes of the text.
    QCOMPARE(readAll(name), text.toUtf8());
    // Starting from "old" shows that reading replaces the string rather than appending to it.
    QString back = QStringLiteral("old");
    QVERIFY(w.readTextFile(name, back));
    QCOMPARE(back, text);

    // ASCII stays one byte per character.
    const QString ascii = QStringLiteral("CREATE TABLE t (a INT);\r\n");
    QVERIFY(w.writeTextFile(name, ascii));
    // Each ASCII character is one byte, and "\r\n" stays as written, so no line endings are
    // translated.
    QCOMPARE(readAll(name), ascii.toLatin1());

    // An empty text truncates.
    QVERIFY(w.writeTextFile(name, QString()));
    // Writing an empty text leaves a file of zero bytes, and reading it gives an empty string.
    QCOMPARE(QFileInfo(name).size(), 0);
    QVERIFY(w.readTextFile(name, back));
    QVERIFY(back.isEmpty());
}

void TestDialogs::textFileFailures()
{
    QTemporaryDir dir;
    Schemawright w(nullptr);
    ModalAnswerer answer(click(QMessageBox::Ok));
    // The folder "none" does not exist, so both opening for reading and opening for writing fail.
    const QString missing = dir.path() + "/none/file.sql";
    QString text = QStringLiteral("kept");
    QVERIFY(!w.readTextFile(missing, text));
    // A failed read leaves the caller's string as it was.
    QCOMPARE(text, QString("kept"));
    QVERIFY(!w.writeTextFile(missing, QStringLiteral("x")));
    // The system's reason follows the name.
    const QString open = "Could not open " + missing + "\n\nNo such file or directory";
    QCOMPARE(answer.texts, (QStringList{open, open}));
    // Both error boxes have no parent widget.
    QCOMPARE(answer.parented, (QList<bool>{false, false}));
    // A full device is a failure, not a success.
    if (QFileInfo::exists("/dev/full")) {
        // Opening /dev/full succeeds but writing fails, so the failure must be caught at the write
        // and named with "Could not write".
        QVERIFY(!w.writeTextFile("/dev/full", QStringLiteral("x")));
        QCOMPARE(answer.texts.size(), 3);
        QCOMPARE(answer.texts.last(), QString("Could not write /dev/full\n\nNo space left on device"));
    }
    // Devices and FIFOs are refused at once, without reading them.
    swtest::HostileFiles hostile;
    // Builds the device and FIFO entries used below inside the test folder.
    QVERIFY(hostile.make(dir.path(), 1));
    for (const QString &name : {hostile.zero, hostile.fifo}) {
        // Reading a zero device never ends, and opening a FIFO for reading blocks until a writer
        // appears, so each call runs under a ten-second watchdog.
        swtest::Watchdog watchdog("readTextFile", std::chrono::seconds(10));
        QVERIFY(!w.readTextFile(name, text));
        QCOMPARE(text, QString("kept"));
        // The refusal names the file followed by "not a regular file".
        QCOMPARE(answer.texts.last(), "Could not open " + name + "\n\nnot a regular file");
    }
}

// QTEST_MAIN builds the application object and runs every private slot of TestDialogs in
// declaration order.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
