// The program in a sandbox of its own layout (bin/, lib/, plugins/pmodels/,
// log/) whose plug-in folder holds only the test plug-in: a child process
// (this executable, linked into the sandbox's bin/) starts the program,
// makes a physical model through "New...", draws tables, a reference and an
// inheritance line in its editor with the mouse, saves the model, closes it
// and opens the file again. The child reports what it
// saw on its standard output, one "sandbox:" line per step.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

#include "DDiagramEditorCanvas.h"
#include "DocTestKit.h"
#include "PMColumn.h"
#include "PMInherit.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMModelEditor.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMTableNormal.h"
#include "Schemawright.h"
#include "Startup.h"
#include "TabWidget.h"
#include "WQWorkspace.h"
#include "WQWorkspaceNew.h"

namespace {

void report(const QString &line)
{
    std::printf("sandbox: %s\n", qPrintable(line));
    std::fflush(stdout);
}

QString describe(PMModel *model)
{
    QStringList tables;
    for (MVCModel *m : model->getModels(QString(), QString(), QStringLiteral("PMTableNormal"), -1)) {
        auto *table = static_cast<PMTableNormal *>(m);
        QStringList columns;
        for (PMColumn *column : table->getColumns())
            columns << column->getName() + QLatin1Char(' ') + column->getDataTypeWithArgs();
        tables << table->getName() + QLatin1Char('(') + columns.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    auto nameAt = [](DHandle *end) {
        DObject *shape = end ? end->getSinkObject() : nullptr;
        return shape ? shape->getName() : QStringLiteral("?");
    };
    for (MVCModel *m : model->getModels(QString(), QString(), QStringLiteral("PMReference"), -1)) {
        auto *line = static_cast<PMReference *>(m);
        QStringList pairs;
        if (PMKey *key = line->getKey()) {
            for (MVCModel *p : key->getRefExpressionColumns()) {
                auto *pair = static_cast<PMRefExpression *>(p);
                pairs << pair->getChildColumn() + QStringLiteral("->") + pair->getParentColumn();
            }
        }
        tables << QStringLiteral("ref %1->%2 key(%3)")
                      .arg(nameAt(line->getHandleBegin()), nameAt(line->getHandleEnd()), pairs.join(QLatin1String(", ")));
    }
    for (MVCModel *m : model->getModels(QString(), QString(), QStringLiteral("PMInherit"), -1)) {
        auto *line = static_cast<PMInherit *>(m);
        tables << QStringLiteral("inherit %1->%2").arg(nameAt(line->getHandleBegin()), nameAt(line->getHandleEnd()));
    }
    return QLatin1String(model->metaObject()->className()) + QLatin1Char(' ') + tables.join(QLatin1String("; "));
}

PMColumn *addColumn(PMTableBase *table, const QString &name, const QString &type, const QString &length = QString())
{
    PMColumn *column = table->getNewColumn();
    column->setName(name);
    column->setDataType(type);
    column->setLength(length);
    column->setDataTypeWithArgs();
    return column;
}

// Press, move in steps (the first one only starts the drag), release.
void drag(QWidget *viewport, QPoint from, QPoint to)
{
    QTest::mouseMove(viewport, from);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    for (int step = 0; step <= 4; ++step)
        QTest::mouseMove(viewport, from + (to - from) * step / 4);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

QPoint centreOf(DObject *shape) { return shape->boundingRect().toRect().center(); }

PMModelEditor *currentModelEditor(Schemawright *window)
{
    return qobject_cast<PMModelEditor *>(window->getTabWidget()->currentWidget());
}

// The steps of the child, run once the program's window is up.
void drive(Schemawright *window)
{
    static swtest::ScriptedPrompts prompts;
    prompts.setQuestionAnswer(QMessageBox::Discard);
    const QString file = qEnvironmentVariable("SW_SANDBOX_FILE");

    QAction *newAction = nullptr;
    for (QAction *action : window->findChildren<QAction *>())
        if (action->text() == QLatin1String("&New"))
            newAction = action;
    QTimer::singleShot(0, window, [] {
        auto *dialog = qobject_cast<WQWorkspaceNew *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        QListWidget *kinds = dialog->getTypeView();
        QStringList models;
        for (int i = 0; i < kinds->count(); ++i)
            if (kinds->item(i)->text().startsWith(QLatin1String("Physical Model")))
                models << kinds->item(i)->text().simplified();
        report(QStringLiteral("offered: ") + models.join(QLatin1String(", ")));
        const QList<QListWidgetItem *> chosen = kinds->findItems(QStringLiteral("Physical Model \n(SQL92)"), Qt::MatchExactly);
        if (!chosen.isEmpty())
            kinds->setCurrentItem(chosen.first());
        dialog->accept();
    });
    if (newAction)
        newAction->trigger();

    PMModelEditor *editor = currentModelEditor(window);
    report(QStringLiteral("editor: ") + (editor ? QString::fromLatin1(editor->metaObject()->className()) : QString()));
    if (!editor)
        return;
    PMModel *model = editor->getPMModel();
    report(QStringLiteral("tab: ") + window->getTabWidget()->tabText(window->getTabWidget()->currentIndex()));
    // The window wires the real editor: what it offers is on, what it lacks stays off.
    const auto state = [window](const char *name) {
        const QAction *action = window->findChild<QAction *>(QLatin1String(name));
        return QLatin1String(!action ? "missing" : action->isEnabled() ? "on" : "off");
    };
    report(QStringLiteral("commands: table %1, dependencies %2")
               .arg(state("actionDrawTable"), state("actionShowDependencies")));

    // Three tables by clicks; columns and the parent's primary key as their
    // dialogs would give them.
    // A window of a desktop's size: the mouse moves where the tables are.
    window->resize(1200, 800);
    QCoreApplication::processEvents();
    QWidget *viewport = editor->getContainer()->viewport();
    // The tool returns to the arrow after each placement.
    for (const QPoint at : {QPoint(60, 60), QPoint(420, 60), QPoint(60, 320)}) {
        editor->slotSetDrawModeTable();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    }
    const MVCModelList drawn = model->getModels(QString(), QString(), QStringLiteral("PMTableNormal"), -1);
    if (drawn.size() != 3) {
        report(QStringLiteral("drawn: %1 tables").arg(drawn.size()));
        return;
    }
    auto *orders = static_cast<PMTableNormal *>(drawn.front());
    auto *customers = static_cast<PMTableNormal *>(*std::next(drawn.begin()));
    auto *rush = static_cast<PMTableNormal *>(drawn.back());
    orders->setName(QStringLiteral("orders"));
    addColumn(orders, QStringLiteral("code"), QStringLiteral("VARCHAR"), QStringLiteral("12"));
    addColumn(orders, QStringLiteral("customer"), QStringLiteral("INTEGER"));
    customers->setName(QStringLiteral("customers"));
    addColumn(customers, QStringLiteral("customer"), QStringLiteral("INTEGER"));
    customers->getNewKey(QStringLiteral("customers_pk"), PMTableBase::KeyPrimary, nullptr)->addColumn(QStringLiteral("customer"));
    rush->setName(QStringLiteral("rush_orders"));

    // A reference from orders to customers, an inheritance line from
    // rush_orders to orders, each dragged from table to table.
    editor->slotSetDrawModeReference();
    drag(viewport, centreOf(orders), centreOf(customers));
    editor->slotSetDrawModeInherit();
    drag(viewport, centreOf(rush), centreOf(orders));
    report(QStringLiteral("drawn: ") + describe(model));

    prompts.queueFileName(file);
    const bool saved = model->slotSave();
    report(QStringLiteral("saved: %1, file %2").arg(saved ? "yes" : "no", QFile::exists(file) ? "written" : "missing"));
    report(QStringLiteral("closed: %1 tabs %2")
               .arg(window->getWorkspace()->slotDelete(model, false) ? "yes" : "no")
               .arg(window->getTabWidget()->count()));

    window->slotOpen(file);
    PMModelEditor *reopened = currentModelEditor(window);
    report(QStringLiteral("reopened: ") + (reopened ? describe(reopened->getPMModel()) : QString()));
    if (reopened)
        report(QStringLiteral("modified: ") + (reopened->getPMModel()->getModified() ? "yes" : "no"));
    if (!prompts.unanswered.isEmpty())
        report(QStringLiteral("unanswered: ") + prompts.unanswered.join(QLatin1String(" | ")));
}

void driveSoon(Schemawright *window)
{
    QTimer::singleShot(0, window, [window] {
        drive(window);
        QCoreApplication::exit(0);
    });
}

// Hard link where the file system allows it (the program's folder is where
// its executable is found, so a symbolic link would not do), else a copy.
bool place(const QString &from, const QString &to)
{
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 || QFile::copy(from, to);
}

} // namespace

class TestPluginSandbox : public QObject
{
    Q_OBJECT
private slots:
    void newDrawSaveReopen();
};

void TestPluginSandbox::newDrawSaveReopen()
{
    // Beside the build tree, so that the executable can be linked.
    QTemporaryDir box(QStringLiteral(SW_TEST_HOME "/sandbox-XXXXXX"));
    QVERIFY(box.isValid());
    const QDir root(box.path());
    for (const char *folder : {"bin", "plugins/pmodels", "log", "home/config", "work"})
        QVERIFY(root.mkpath(QLatin1String(folder)));
    const QString testFolder = QCoreApplication::applicationDirPath();
    QVERIFY(QFile::link(QDir::cleanPath(testFolder + QStringLiteral("/../lib")), root.filePath(QStringLiteral("lib"))));
    const QString program = root.filePath(QStringLiteral("bin/") + QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QVERIFY(place(QCoreApplication::applicationFilePath(), program));
    const QString plugin = testFolder + QStringLiteral("/plugins/vexatestsandbox.so");
    QVERIFY2(QFile::copy(plugin, root.filePath(QStringLiteral("plugins/pmodels/vexatestsandbox.so"))), qPrintable(plugin));

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SW_SANDBOX_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("SW_SANDBOX_FILE"), root.filePath(QStringLiteral("work/shop.sqm")));
    env.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("home/config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZQ_CRASH_HANDLER_NO_REPORT"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(program, {});
    QVERIFY(child.waitForFinished(120000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    const QString err = QString::fromUtf8(child.readAllStandardError());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(out + err));

    QStringList steps;
    for (const QString &line : out.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("sandbox: ")))
            steps << line.mid(9);
    const QString saved = root.filePath(QStringLiteral("work/shop.sqm"));
    const QString drawing = QStringLiteral(
        "TestModel orders(code VARCHAR(12), customer INTEGER); customers(customer INTEGER); rush_orders(); "
        "ref orders->customers key(customer->customer); inherit rush_orders->orders");
    const QStringList expected = {
        // Only the sandbox's plug-in is offered: the program's own folder is not read.
        QStringLiteral("offered: Physical Model (SQL92)"),
        QStringLiteral("editor: PMModelEditor"),
        QStringLiteral("tab: Untitled"),
        QStringLiteral("commands: table on, dependencies on"),
        QStringLiteral("drawn: ") + drawing,
        QStringLiteral("saved: yes, file written"),
        QStringLiteral("closed: yes tabs 0"),
        QStringLiteral("reopened: ") + drawing,
        QStringLiteral("modified: no"),
    };
    QVERIFY2(steps == expected, qPrintable(steps.join(QLatin1Char('\n')) + QStringLiteral("\n---\n") + out + err));
    QVERIFY(QFile::exists(saved));
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("SW_SANDBOX_CHILD")) {
        setStartupHook(driveSoon);
        return schemawrightMain(argc, argv);
    }
    QApplication app(argc, argv);
    TestPluginSandbox test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pluginsandbox.moc"
