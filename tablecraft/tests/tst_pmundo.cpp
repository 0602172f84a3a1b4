// Undo of the model's objects that are not drawn: domains, rules,
// sequences, procedures, functions and triggers added, edited and deleted
// through their dialogs, the model dialog's grids and the editor's
// new-object commands, the model dialog's own pages, a used rule renamed in
// a table dialog, and a key made foreign in a table dialog. Each command is
// one undo step: undo gives back the file text from before it, redo the
// one after it, and the step before it stays where it was.
#include "DDiagramEditorCanvas.h"
#include "DocTestKit.h"
#include "ExpectedText.h"
#include "MVCContainer.h"
#include "MVCPropName.h"
#include "MVCPropTable.h"
#include "PLWPropDialog.h"
#include "PMModelEditor.h"
#include "PMRule.h"
#include "PMSequence.h"
#include "PMStoredCode.h"
#include "PMTestKit.h"
#include "PMTestObjects.h"
#include "QtUndoStack.h"
#include "TestGrammarModel.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <functional>
#include <memory>

namespace {

// Gives each stored-code kind its SQL texts built from the object's name, so that renaming an
// object also changes its texts.
template <class Base> class UndoStored : public Base
{
public:
    explicit UndoStored(PMModel *model) : Base(model, nullptr) {}
    QString getSQLCreate(bool) override { return QStringLiteral("CREATE ") + this->getName(); }
    QString getSQLDrop(bool) override { return QStringLiteral("DROP ") + this->getName(); }
};

// Each subclass has its own Q_OBJECT, so its class name ("TGProcedure" and so on) is what Shop
// reads to name the object.
class TGProcedure : public UndoStored<PMProcedure>
{
    Q_OBJECT
public:
    using UndoStored::UndoStored;
};
class TGFunction : public UndoStored<PMFunction>
{
    Q_OBJECT
public:
    using UndoStored::UndoStored;
};
class TGTrigger : public UndoStored<PMTrigger>
{
    Q_OBJECT
public:
    using UndoStored::UndoStored;
};
class TGSequence : public UndoStored<PMSequence>
{
    Q_OBJECT
public:
    using UndoStored::UndoStored;
};

// The test grammar's model with every kind of object that is not drawn.
class UndoModel : public TGModel
{
    Q_OBJECT
public:
    // Turns on every kind of object that is not drawn, so the model dialog has a grid for each and
    // the editor's new-object commands have something to make.
    explicit UndoModel(MVCContainer *parent) : TGModel(parent)
    {
        supportsProcedures = supportsFunctions = supportsTriggers = supportsSequences = supportsDomains = true;
    }
    // Gives the object the folder's list view item and returns the object, so each getNew override
    // stays a single expression.
    template <class T> T *filed(T *object, MVCContainer *folder)
    {
        object->setListViewItem(folder->MVCModel::getListViewItem());
        return object;
    }
    // Each override makes the test subclass of its kind and files it under that kind's folder.
    PMProcedure *getNewProcedure() override { return filed(new TGProcedure(this), getFolderProcedures()); }
    PMFunction *getNewFunction() override { return filed(new TGFunction(this), getFolderFunctions()); }
    PMTrigger *getNewTrigger() override { return filed(new TGTrigger(this), getFolderTriggers()); }
    PMSequence *getNewSequence() override { return filed(new TGSequence(this), getFolderSequences()); }
};

// The model file as saved, less its modification date (an undo is a change
// too).
QByteArray fileText(PMModel *model)
{
    // The file is written into a temporary directory, which is removed with all its contents when
    // the function returns. An empty array is returned if writing or reading fails.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("undo.tgm"));
    if (!model->doDataWrite(name))
        return QByteArray();
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QString text = QString::fromUtf8(file.readAll());
    // Compiled once; every ModificationDate value is blanked so that two saves of the same content
    // compare equal.
    static const QRegularExpression date(QStringLiteral("ModificationDate=\"[^\"]*\""));
    text.replace(date, QStringLiteral("ModificationDate=\"\""));
    return text.toUtf8();
}

// Returns the first tab whose label matches, cast to T; null when no tab has the label or the
// widget is not a T.
template <class T> T *tab(QTabWidget *tabs, const QString &label)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == label)
            return qobject_cast<T *>(tabs->widget(i));
    return nullptr;
}

// Null unless the dialog is a PLWPropDialog with a page; otherwise the first tab widget found
// anywhere under that page.
QTabWidget *tabsOf(QDialog *dialog)
{
    auto *frame = qobject_cast<PLWPropDialog *>(dialog);
    return frame && frame->getPage() ? frame->getPage()->findChild<QTabWidget *>() : nullptr;
}

// Presses OK through slotOk and returns whatever result the dialog was left with; any other kind
// of dialog is answered as rejected without being touched.
int accept(QDialog *dialog)
{
    auto *frame = qobject_cast<PLWPropDialog *>(dialog);
    if (!frame)
        return QDialog::Rejected;
    frame->slotOk();
    return frame->result();
}

// The name on a dialog's General page, as the user types it.
void typeName(QDialog *dialog, const QString &name)
{
    // A General page that is an MVCPropName takes the name directly; any other General page must
    // hold a line edit named "name".
    QTabWidget *tabs = tabsOf(dialog);
    QWidget *general = tabs ? tab<QWidget>(tabs, QStringLiteral("General")) : nullptr;
    QVERIFY2(general, "no General page");
    if (auto *page = qobject_cast<MVCPropName *>(general))
        page->setName(name);
    else if (auto *edit = general->findChild<QLineEdit *>(QStringLiteral("name")))
        edit->setText(name);
    else
        QFAIL("no name field on the General page");
}

// Looks for the name in column 1 of the grid; -1 when no row shows it.
int rowNamed(MVCPropTable *grid, const QString &name)
{
    for (int row = 0; row < grid->getRowCount(); ++row)
        if (grid->getCellText(row, 1) == name)
            return row;
    return -1;
}

// The model's objects of a class, by name.
MVCModel *named(PMModel *model, const char *className, const QString &name)
{
    // Returns the first object of that class with the given name, or null.
    for (MVCModel *m : model->getModels(QString(), QString(), QLatin1String(className), -1))
        if (m->getName() == name)
            return m;
    return nullptr;
}

// A shop with a table that uses a domain and a rule, and one object of
// every other kind, shown in its editor.
struct Shop
{
    // The editor is opened, sized and shown so that its viewport has the table where a click can
    // reach it.
    explicit Shop(MVCContainer *container) : m(new UndoModel(container))
    {
        m->slotOpenEditor();
        editor = qobject_cast<PMModelEditor *>(m->getEditor());
        editor->resize(800, 600);
        editor->show();
        viewport = editor->getContainer()->viewport();
        money = m->getNewDomain();
        money->setName(QStringLiteral("money"));
        money->setDataType(QStringLiteral("DECIMAL"));
        positive = m->getNewRule();
        positive->setName(QStringLiteral("positive"));
        positive->setExpressionServer(QStringLiteral("total > 0"));
        orders = pmtest::addTable(m.get(), QStringLiteral("orders"), {QStringLiteral("id"), QStringLiteral("total")}, QPoint(40, 40));
        pmtest::addKey(orders, QStringLiteral("orders_pk"), PMTableBase::KeyPrimary, {QStringLiteral("id")});
        orders->doAdjustToText();
        // A column of a domain has no type of its own.
        PMColumn *total = orders->getColumn(QStringLiteral("total"));
        total->setDataType(QString());
        total->setDomain(money);
        // The use of the rule is recorded on both sides: the rule is used by the table and the
        // table uses the rule.
        positive->doUsedByAdd(orders);
        orders->doUsesAdd(positive);
        for (MVCModel *object : {static_cast<MVCModel *>(m->getNewSequence()), static_cast<MVCModel *>(m->getNewProcedure()),
                                 static_cast<MVCModel *>(m->getNewFunction()), static_cast<MVCModel *>(m->getNewTrigger())})
            object->setName(QString::fromLatin1(object->metaObject()->className()).mid(2).toLower() + QStringLiteral("1"));
        m->doPreSave();
    }
    // Owns the model; the remaining pointers point into it and are valid only while it lives.
    std::unique_ptr<UndoModel> m;
    PMModelEditor *editor = nullptr;
    QWidget *viewport = nullptr;
    PMDomain *money = nullptr;
    PMRule *positive = nullptr;
    PMTableNormal *orders = nullptr;
};

// What a command does, and what must hold once it is undone.
using Command = std::function<void(Shop &)>;
// Check wraps the same function type as Command in a struct, so the two can be registered as
// separate metatypes and used as separate data columns.
struct Check
{
    std::function<void(Shop &)> check;
};

// The dialogs a command opens, answered in the order they open (an outer
// dialog before the one it opens).
std::deque<std::function<int(QDialog *)>> answers;

// An answer that types the name on the General page and presses OK.
std::function<int(QDialog *)> renamed(const QString &name)
{
    return [name](QDialog *d) {
        typeName(d, name);
        return accept(d);
    };
}

// The model dialog, with work done on one of its grids.
std::function<int(QDialog *)> modelGrid(const QString &label, const std::function<void(MVCPropTable *)> &work)
{
    // The model dialog is rejected when the grid's tab is missing, so the command adds no step and
    // the step count check fails.
    return [label, work](QDialog *d) {
        QTabWidget *tabs = tabsOf(d);
        auto *grid = tabs ? tab<MVCPropTable>(tabs, label) : nullptr;
        if (!grid)
            return int(QDialog::Rejected);
        work(grid);
        return accept(d);
    };
}

// Clicks the grid's New button; in the data rows the new object's own dialog opens next and takes
// the following answer.
std::function<void(MVCPropTable *)> newRow() { return [](MVCPropTable *grid) { grid->getNewButton()->click(); }; }

std::function<void(MVCPropTable *)> deleteRow(const QString &name)
{
    return [name](MVCPropTable *grid) {
        // If no row has the name, QVERIFY2 returns from the lambda before anything is clicked.
        const int row = rowNamed(grid, name);
        QVERIFY2(row >= 0, qPrintable(QStringLiteral("no row ") + name));
        grid->getTable()->setCurrentCell(row, 1);
        grid->getDeleteButton()->click();
    };
}

// The object's own dialog, opened as the browser's "Properties..." does.
Command editInDialog(const char *className, const QString &name, const QString &newName)
{
    // Queues one rename answer, then opens the object's dialog, which must report success.
    return [=](Shop &s) {
        MVCModel *object = named(s.m.get(), className, name);
        QVERIFY2(object, className);
        answers.push_back(renamed(newName));
        QVERIFY(object->slotProperties(nullptr));
    };
}

// The browser's menu of the object, its Delete chosen.
Command deleteFromMenu(const char *className, const QString &name)
{
    return [=](Shop &s) {
        // Held as a QPointer so the wait below can see the object become null once it has been
        // destroyed.
        QPointer<MVCModel> object = named(s.m.get(), className, name);
        QVERIFY2(object, className);
        std::unique_ptr<QMenu> menu(object->getContextMenu(nullptr));
        QStringList texts;
        QAction *remove = nullptr;
        for (QAction *a : menu->actions()) {
            texts << a->text();
            if (a->text() == QLatin1String("&Delete"))
                remove = a;
        }
        // The menu must offer exactly Properties and Delete, in that order.
        QCOMPARE(texts, QStringList({QStringLiteral("&Properties..."), QStringLiteral("&Delete")}));
        remove->trigger();
        // The menu is deleted before waiting, so nothing still refers to the object while the
        // delete is carried out.
        menu.reset();
        // QTRY_VERIFY runs the event loop until the object is gone or the wait times out.
        QTRY_VERIFY(!object);
        QVERIFY(!named(s.m.get(), className, name));
    };
}

Command throughModelDialog(std::initializer_list<std::function<int(QDialog *)>> dialogs)
{
    // Copied into a vector because the initializer list's elements do not outlive the call, but
    // the lambda runs later.
    const std::vector<std::function<int(QDialog *)>> list(dialogs);
    return [list](Shop &s) {
        for (const auto &answer : list)
            answers.push_back(answer);
        // Opening the model's properties takes the first queued answer; any dialog that answer
        // opens takes the next one.
        s.editor->slotProperties();
    };
}

} // namespace

// Registered so that QTest can store and fetch these types as data columns.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Check)

class TestPMUndo : public pmtest::ModelTest
{
    Q_OBJECT

private slots:
    void commandIsOneStep_data();
    void commandIsOneStep();
    void cancelledDialogsLeaveNoStep();
    void pasteTakesTheDomainsItBrought();
};

void TestPMUndo::commandIsOneStep_data()
{
    // Each row pairs one command with a check run after the command is undone; "nothing" leaves
    // everything to the file text compare.
    QTest::addColumn<Command>("command");
    QTest::addColumn<Check>("undone");
    const Check nothing{[](Shop &) {}};
    // The column uses the domain again, the table the rule.
    const Check usesBack{[](Shop &s) {
        auto *table = qobject_cast<PMTableNormal *>(named(s.m.get(), "PMTableNormal", QStringLiteral("orders")));
        QVERIFY(table);
        auto *domain = qobject_cast<PMDomain *>(named(s.m.get(), "PMDomain", QStringLiteral("money")));
        auto *rule = named(s.m.get(), "PMRule", QStringLiteral("positive"));
        QVERIFY(domain && rule);
        PMColumn *total = table->getColumn(QStringLiteral("total"));
        QCOMPARE(total->getDomain(), domain);
        QVERIFY(domain->getIsUsedBy(total));
        QVERIFY(rule->getIsUsedBy(table));
        QVERIFY(table->getUsesList().size() >= 1);
    }};

    // In each grid row the first answer works on the grid and the second renames the new object in
    // the dialog that the New button opens.
    QTest::newRow("domain added in the Domains grid")
        << throughModelDialog({modelGrid(QStringLiteral("Domains"), newRow()), renamed(QStringLiteral("weight"))}) << nothing;
    QTest::newRow("domain edited in its dialog") << editInDialog("PMDomain", QStringLiteral("money"), QStringLiteral("amount")) << usesBack;
    QTest::newRow("domain deleted in the Domains grid")
        << throughModelDialog({modelGrid(QStringLiteral("Domains"), deleteRow(QStringLiteral("money")))}) << usesBack;
    QTest::newRow("domain added by the editor's command") << Command([](Shop &s) {
        answers.push_back(renamed(QStringLiteral("weight")));
        s.editor->slotNewDomain();
    }) << nothing;

    QTest::newRow("rule added in the Rules grid")
        << throughModelDialog({modelGrid(QStringLiteral("Rules"), newRow()), renamed(QStringLiteral("checked"))}) << nothing;
    QTest::newRow("rule edited in its dialog") << editInDialog("PMRule", QStringLiteral("positive"), QStringLiteral("above_zero")) << usesBack;
    QTest::newRow("rule deleted in the Rules grid")
        << throughModelDialog({modelGrid(QStringLiteral("Rules"), deleteRow(QStringLiteral("positive")))}) << usesBack;
    QTest::newRow("rule added by the editor's command") << Command([](Shop &s) {
        answers.push_back(renamed(QStringLiteral("checked")));
        s.editor->slotNewRule();
    }) << nothing;

    QTest::newRow("sequence added in the Sequences grid")
        << throughModelDialog({modelGrid(QStringLiteral("Sequences"), newRow()), renamed(QStringLiteral("seq2"))}) << nothing;
    QTest::newRow("sequence edited in its dialog") << editInDialog("PMSequence", QStringLiteral("sequence1"), QStringLiteral("seq")) << nothing;
    QTest::newRow("sequence deleted in the Sequences grid")
        << throughModelDialog({modelGrid(QStringLiteral("Sequences"), deleteRow(QStringLiteral("sequence1")))}) << nothing;

    QTest::newRow("procedure added in the Procedures grid")
        << throughModelDialog({modelGrid(QStringLiteral("Procedures"), newRow()), renamed(QStringLiteral("proc2"))}) << nothing;
    QTest::newRow("procedure edited in its dialog") << editInDialog("PMProcedure", QStringLiteral("procedure1"), QStringLiteral("proc")) << nothing;
    QTest::newRow("procedure deleted in the Procedures grid")
        << throughModelDialog({modelGrid(QStringLiteral("Procedures"), deleteRow(QStringLiteral("procedure1")))}) << nothing;

    QTest::newRow("function added by the editor's command") << Command([](Shop &s) {
        answers.push_back(renamed(QStringLiteral("func2")));
        s.editor->slotNewFunction();
    }) << nothing;
    QTest::newRow("function edited in its dialog") << editInDialog("PMFunction", QStringLiteral("function1"), QStringLiteral("func")) << nothing;
    QTest::newRow("function deleted from the browser's menu") << deleteFromMenu("PMFunction", QStringLiteral("function1")) << nothing;
    QTest::newRow("trigger added by the editor's command") << Command([](Shop &s) {
        answers.push_back(renamed(QStringLiteral("trig2")));
        s.editor->slotNewTrigger();
    }) << nothing;
    QTest::newRow("trigger edited in its dialog") << editInDialog("PMTrigger", QStringLiteral("trigger1"), QStringLiteral("trig")) << nothing;
    QTest::newRow("trigger deleted from the browser's menu") << deleteFromMenu("PMTrigger", QStringLiteral("trigger1")) << nothing;

    // The model's own General page has line edits named "Name" and "Author", unlike the "name"
    // edit that typeName looks for.
    QTest::newRow("model renamed on its General page") << throughModelDialog({[](QDialog *d) {
        QTabWidget *tabs = tabsOf(d);
        QWidget *general = tabs ? tab<QWidget>(tabs, QStringLiteral("General")) : nullptr;
        auto *name = general ? general->findChild<QLineEdit *>(QStringLiteral("Name")) : nullptr;
        auto *author = general ? general->findChild<QLineEdit *>(QStringLiteral("Author")) : nullptr;
        if (!name || !author)
            return int(QDialog::Rejected);
        name->setText(QStringLiteral("shop"));
        author->setText(QStringLiteral("someone"));
        return accept(d);
    }}) << nothing;

    // The table dialog's Rules page renames the rule it uses.
    QTest::newRow("used rule renamed in a table dialog") << Command([](Shop &s) {
        // The Rules page must show exactly the one rule the table uses; the new name is typed into
        // its name cell.
        answers.push_back([](QDialog *d) {
            QTabWidget *tabs = tabsOf(d);
            auto *rules = tabs ? tab<MVCPropTable>(tabs, QStringLiteral("Rules")) : nullptr;
            if (!rules || rules->getRowCount() != 1)
                return int(QDialog::Rejected);
            rules->getTable()->setItem(0, 1, new QTableWidgetItem(QStringLiteral("nonnegative")));
            return accept(d);
        });
        QVERIFY(s.orders->slotProperties(nullptr));
        // The rename must reach the model's rule itself, not only the table's page.
        QVERIFY(named(s.m.get(), "PMRule", QStringLiteral("nonnegative")));
    }) << usesBack;

    // The key made foreign gets a line: undo of the dialog takes it away.
    QTest::newRow("key made foreign in a table dialog") << Command([](Shop &s) {
        // The type of the first key is changed through the combo box in its fourth column.
        answers.push_back([](QDialog *d) {
            QTabWidget *tabs = tabsOf(d);
            auto *keys = tabs ? tab<MVCPropTable>(tabs, QStringLiteral("Keys")) : nullptr;
            auto *type = keys ? qobject_cast<QComboBox *>(keys->getTable()->cellWidget(0, 3)) : nullptr;
            if (!type)
                return int(QDialog::Rejected);
            type->setCurrentIndex(3);
            return accept(d);
        });
        QVERIFY(s.orders->slotProperties(nullptr));
        // Accepting the dialog must leave exactly one reference in the model.
        QCOMPARE(int(s.m->getModels(QString(), QString(), QStringLiteral("PMReference"), 0).size()), 1);
    }) << Check{[](Shop &s) {
        QCOMPARE(int(s.m->getModels(QString(), QString(), QStringLiteral("PMReference"), 0).size()), 0);
        auto *table = qobject_cast<PMTableNormal *>(named(s.m.get(), "PMTableNormal", QStringLiteral("orders")));
        QVERIFY(table && table->getKey(PMTableBase::KeyPrimary));
    }};
}

// Scripted prompts answer each dialog with the next queued answer, and reject any dialog nobody
// queued. A table move made first gives an earlier step, and the command must add exactly one step
// on top of it. Undo and redo must then give the saved text from before and after the command, and
// the move must still undo and redo.
void TestPMUndo::commandIsOneStep()
{
    QFETCH(Command, command);
    QFETCH(Check, undone);
    swtest::ScriptedPrompts prompts;
    prompts.answerDialog = [](QDialog *d) {
        if (answers.empty()) {
            qWarning("unexpected dialog %s", qPrintable(d->windowTitle()));
            return int(QDialog::Rejected);
        }
        const auto answer = answers.front();
        answers.pop_front();
        return answer(d);
    };
    Shop s(&container);
    // The step before: the table moved with the keys.
    QTest::mouseClick(s.viewport, Qt::LeftButton, {}, s.orders->boundingRect().toRect().center());
    QTest::keyClick(s.viewport, Qt::Key_Right);
    QtUndoStack *undo = s.m->getUndoStack();
    const int steps = undo->count();
    QVERIFY(steps >= 1);
    const QRectF moved = s.orders->boundingRect();
    const QByteArray earlier = fileText(s.m.get());

    command(s);
    QVERIFY2(answers.empty(), "a dialog did not open");
    // The queue is global, so it is emptied before the next data row runs.
    answers.clear();
    // Deleted objects are destroyed before the steps are counted and the file is written, so
    // nothing half-deleted is saved.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(undo->count(), steps + 1);
    const QByteArray later = fileText(s.m.get());
    QVERIFY(later != earlier);

    undo->undo();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SWTEST_COMPARE_TEXT(fileText(s.m.get()), earlier);
    undone.check(s);
    undo->redo();
    SWTEST_COMPARE_TEXT(fileText(s.m.get()), later);
    undo->undo();
    SWTEST_COMPARE_TEXT(fileText(s.m.get()), earlier);
    // The step before is still there: undoing it puts the table back.
    undo->undo();
    auto *table = qobject_cast<PMTableNormal *>(named(s.m.get(), "PMTableNormal", QStringLiteral("orders")));
    QVERIFY(table);
    QVERIFY(table->boundingRect() != moved);
    // Redoing both steps must give the file text from before the command, then the text from after
    // it.
    undo->redo();
    SWTEST_COMPARE_TEXT(fileText(s.m.get()), earlier);
    undo->redo();
    SWTEST_COMPARE_TEXT(fileText(s.m.get()), later);
    QVERIFY(prompts.unanswered.isEmpty());
}

// Dialogs that change nothing, or a new object whose dialog is cancelled,
// leave the undo stack as it was.
void TestPMUndo::cancelledDialogsLeaveNoStep()
{
    // Dialogs are first accepted unchanged, then those of new objects are rejected, and no step
    // may be recorded in either case. After the rejected new-object dialogs, only the shop's own
    // domain and rule remain.
    swtest::ScriptedPrompts prompts;
    Shop s(&container);
    QtUndoStack *undo = s.m->getUndoStack();
    const int steps = undo->count();
    const QByteArray before = fileText(s.m.get());
    prompts.answerDialog = [](QDialog *d) { return accept(d); };
    s.editor->slotProperties();
    QCOMPARE(undo->count(), steps);
    s.money->slotProperties(nullptr);
    QCOMPARE(undo->count(), steps);
    s.positive->slotProperties(nullptr);
    QCOMPARE(undo->count(), steps);
    s.orders->slotProperties(nullptr);
    QCOMPARE(undo->count(), steps);
    prompts.answerDialog = [](QDialog *d) {
        d->reject();
        return d->result();
    };
    s.editor->slotNewDomain();
    s.editor->slotNewRule();
    s.editor->slotNewFunction();
    QCOMPARE(undo->count(), steps);
    QCOMPARE(int(s.m->getModels(QString(), QString(), QStringLiteral("PMDomain"), -1).size()), 1);
    QCOMPARE(int(s.m->getModels(QString(), QString(), QStringLiteral("PMRule"), -1).size()), 1);
    // The counter may have moved on; nothing else did.
    static const QRegularExpression counter(QStringLiteral("NextOID=\"[0-9]*\""));
    // NextOID is removed from both texts before comparing, since making and dropping objects may
    // move the counter.
    QCOMPARE(QString::fromUtf8(fileText(s.m.get())).replace(counter, QString()),
             QString::fromUtf8(before).replace(counter, QString()));
}

// A table pasted into a model that lacks its domain brings the domain
// along; undo of the paste takes both away, redo brings both back.
void TestPMUndo::pasteTakesTheDomainsItBrought()
{
    // The table is copied out of a full shop and pasted into an empty model that has no "money"
    // domain.
    Shop from(&container);
    std::unique_ptr<UndoModel> to(new UndoModel(&container));
    to->slotOpenEditor();
    auto *editor = qobject_cast<PMModelEditor *>(to->getEditor());
    QVERIFY(editor);
    from.editor->slotSelectNone();
    // Only the orders table is selected before copying, and the selection count is synced so the
    // copy sees it.
    from.orders->setSelected(true);
    from.m->doSyncSelectionCount();
    from.editor->slotCopy();
    QtUndoStack *undo = to->getUndoStack();
    const int steps = undo->count();
    const QByteArray before = fileText(to.get());
    editor->slotPaste();
    // The paste, together with the domain it brings, must be a single step.
    QCOMPARE(undo->count(), steps + 1);
    auto *domain = qobject_cast<PMDomain *>(named(to.get(), "PMDomain", QStringLiteral("money")));
    QVERIFY(domain);
    const QByteArray after = fileText(to.get());

    undo->undo();
    // Undoing the paste must remove the domain as well as the table.
    QVERIFY(!named(to.get(), "PMDomain", QStringLiteral("money")));
    SWTEST_COMPARE_TEXT(fileText(to.get()), before);
    undo->redo();
    // Looked up again after redo, since redo may bring back a different object; the column must
    // point to that one.
    domain = qobject_cast<PMDomain *>(named(to.get(), "PMDomain", QStringLiteral("money")));
    QVERIFY(domain);
    auto *table = qobject_cast<PMTableNormal *>(named(to.get(), "PMTableNormal", QStringLiteral("orders")));
    QVERIFY(table);
    QCOMPARE(table->getColumn(QStringLiteral("total"))->getDomain(), domain);
    SWTEST_COMPARE_TEXT(fileText(to.get()), after);
}

// Builds the application and runs every private slot of TestPMUndo in order.
QTEST_MAIN(TestPMUndo)
#include "tst_pmundo.moc"
