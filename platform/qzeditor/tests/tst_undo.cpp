/*
 * Tests the undo stack and the process-wide undo manager with a command that adds an amount to a
 * shared integer and logs each redo, undo and merge attempt. The integer and the log show which
 * command methods ran and in what order. A static flag decides whether a merge is accepted, and
 * init resets it before every test function. The cases cover push running the command at once,
 * when commandExecuted is emitted, the merge rules, ownership and deletion of commands, and how
 * the manager's undo and redo actions follow the associated or focused view.
 */
#include "QtCommand.h"
#include "QtUndoManager.h"
#include "QtUndoStack.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Adds to or subtracts from a shared value and logs what ran.
class AddCommand : public QtCommand
{
public:
    // canMerge goes to QtCommand; the merging rows show that the stack asks mergeMeWith only when
    // both commands allow merging.
    AddCommand(int *value, int amount, QStringList *log, bool canMerge = true)
        : QtCommand(QStringLiteral("add %1").arg(amount), canMerge), m_value(value),
          m_amount(amount), m_log(log)
    {
    }
    void redo() override
    {
        *m_value += m_amount;
        m_log->append(QStringLiteral("redo %1").arg(m_amount));
    }
    void undo() override
    {
        *m_value -= m_amount;
        m_log->append(QStringLiteral("undo %1").arg(m_amount));
    }
    // Logs before deciding, so the log shows that the stack asked even when the merge is refused.
    // An accepted merge folds the other amount into this command and renames it.
    bool mergeMeWith(QtCommand *other) override
    {
        m_log->append(QStringLiteral("merge"));
        auto *that = dynamic_cast<AddCommand *>(other);
        if (!mergeAllowed || !that)
            return false;
        m_amount += that->m_amount;
        setDescription(QStringLiteral("add %1").arg(m_amount));
        return true;
    }
    // Shared by every AddCommand so that a data row can choose acceptance; init sets it back to
    // false before each test.
    static inline bool mergeAllowed = false;

private:
    int *m_value;
    int m_amount;
    QStringList *m_log;
};

} // namespace

class TestUndo : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, so a row that accepts merges cannot affect the next test.
    void init() { AddCommand::mergeAllowed = false; }

    void pushRunsAtOnceAndSignalsAfterwards()
    {
        int value = 0;
        QStringList log;
        QtUndoStack stack(nullptr, "doc");
        QCOMPARE(stack.objectName(), QStringLiteral("doc"));
        bool couldUndoWhenSignalled = false;
        // The lambda reads canUndo while the signal is delivered, which proves the command is
        // already on the stack when commandExecuted goes out.
        connect(&stack, &QtUndoStack::commandExecuted, this,
                [&] { couldUndoWhenSignalled = stack.canUndo(); });
        // Documents connect the signal by its text.
        QSignalSpy executed(&stack, SIGNAL(commandExecuted()));
        // isValid is false when the text signature names no declared signal, so this guards the
        // string-based connection.
        QVERIFY(executed.isValid());

        stack.push(new AddCommand(&value, 5, &log));
        QCOMPARE(value, 5);
        QCOMPARE(log, QStringList{"redo 5"});
        QCOMPARE(executed.count(), 1);
        QVERIFY(couldUndoWhenSignalled);
        QCOMPARE(stack.undoText(), QStringLiteral("add 5"));

        stack.undo();
        QCOMPARE(value, 0);
        QCOMPARE(executed.count(), 2);
        stack.redo();
        QCOMPARE(value, 5);
        QCOMPARE(executed.count(), 3);
        // Undo and redo each emit the signal once and call the command's matching method once.
        QCOMPARE(log, (QStringList{"redo 5", "undo 5", "redo 5"}));

        // Nothing ran: no signal.
        stack.redo();
        // A redo with nothing undone and a clear run no command, so the count stays at 3.
        stack.clear();
        QCOMPARE(executed.count(), 3);
        // A null command is ignored without a signal.
        stack.push(static_cast<QtCommand *>(nullptr));
        QCOMPARE(executed.count(), 3);
    }

    void merging_data()
    {
        QTest::addColumn<bool>("firstCanMerge");
        QTest::addColumn<bool>("secondCanMerge");
        QTest::addColumn<bool>("accepts");
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("asked");
        // entries is the stack count after both pushes, and asked says whether mergeMeWith was
        // called.
        QTest::newRow("merged") << true << true << true << 1 << true;
        QTest::newRow("refused by the command") << true << true << false << 2 << true;
        // When either command's merge flag is false, the stack never calls mergeMeWith, so the log
        // holds no "merge".
        QTest::newRow("top cannot merge") << false << true << true << 2 << false;
        QTest::newRow("new one cannot merge") << true << false << true << 2 << false;
    }

    void merging()
    {
        QFETCH(bool, firstCanMerge);
        QFETCH(bool, secondCanMerge);
        QFETCH(bool, accepts);
        QFETCH(int, entries);
        QFETCH(bool, asked);
        // Chooses whether mergeMeWith accepts for this row.
        AddCommand::mergeAllowed = accepts;
        int value = 0;
        QStringList log;
        QtUndoStack stack;
        QSignalSpy executed(&stack, &QtUndoStack::commandExecuted);
        stack.push(new AddCommand(&value, 1, &log, firstCanMerge));
        // QPointer needs QtCommand to be a QObject; it turns null when the stack deletes the
        // command that was merged away.
        QPointer<QtCommand> second = new AddCommand(&value, 2, &log, secondCanMerge);
        stack.push(second.data());

        // Both pushes run redo whatever happens to the merge, so the value is 1 + 2 and the signal
        // fires twice.
        QCOMPARE(value, 3);
        QCOMPARE(executed.count(), 2);
        QCOMPARE(stack.count(), entries);
        QCOMPARE(log.contains("merge"), asked);
        // A merged command is discarded at once; a kept one lives on the stack.
        QCOMPARE(second.isNull(), entries == 1);
        if (entries == 1)
            QCOMPARE(stack.undoText(), QStringLiteral("add 3"));
        // After a merge the top command holds amount 3, so one undo takes the value back to 0.
        // Without a merge only the second command is undone, which leaves 1.
        stack.undo();
        QCOMPARE(value, entries == 1 ? 0 : 1);
    }

    void stackOwnsItsCommands()
    {
        int value = 0;
        QStringList log;
        QPointer<QtCommand> undone;
        QPointer<QtCommand> kept;
        {
            QtUndoStack stack;
            stack.push(new AddCommand(&value, 1, &log));
            // Value trace: 1, then 3, the undo returns it to 1, and the push of 3 brings it to 4.
            undone = new AddCommand(&value, 2, &log);
            stack.push(undone.data());
            stack.undo();
            kept = new AddCommand(&value, 3, &log);
            // Pushing after an undo drops the undone command.
            stack.push(kept.data());
            QVERIFY(undone.isNull());
            QVERIFY(!kept.isNull());
            QCOMPARE(value, 4);
        }
        // Leaving the scope destroys the stack, and the stack deletes the commands it still holds.
        QVERIFY(kept.isNull());
    }

    void commandDeletedElsewhereIsSkipped()
    {
        int value = 0;
        QStringList log;
        QtUndoStack stack;
        auto *command = new AddCommand(&value, 1, &log);
        stack.push(command);
        // The command is deleted while it is still on the stack; undo must skip the dangling
        // entry, so the value stays 1 and no signal fires.
        delete command;
        // The spy is made after the push, so it counts only what the undo emits.
        QSignalSpy executed(&stack, &QtUndoStack::commandExecuted);
        stack.undo();
        QCOMPARE(value, 1);
        QCOMPARE(executed.count(), 0);
    }

    void managerActionsFollowTheAssociatedView()
    {
        // manager() returns the same instance on every call.
        QtUndoManager *manager = QtUndoManager::manager();
        QCOMPARE(QtUndoManager::manager(), manager);

        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *viewA = new QLineEdit(&window);
        auto *viewB = new QLineEdit(&window);
        layout->addWidget(viewA);
        layout->addWidget(viewB);
        QAction *undo = manager->createUndoAction(&window);
        QAction *redo = manager->createRedoAction(&window);
        // Each create call returns a new action.
        QVERIFY(undo && redo && undo != manager->createUndoAction(&window));

        int a = 0, b = 0;
        QStringList log;
        QtUndoStack stackA, stackB;
        stackA.push(new AddCommand(&a, 1, &log));
        stackB.push(new AddCommand(&b, 10, &log));

        manager->associateView(viewA, &stackA);
        manager->associateView(viewB, &stackB);
        // After both associations stack B is current, so the undo action undoes b's command and
        // leaves a untouched.
        QCOMPARE(manager->currentStack(), &stackB);
        QVERIFY(undo->isEnabled());
        undo->trigger();
        QCOMPARE(b, 0);
        QCOMPARE(a, 1);
        // The undo just done makes redo available on the current stack.
        QVERIFY(redo->isEnabled());

        // Focus moves the actions to the focused view's stack.
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The focus change arrives through the event loop, so QTRY_COMPARE waits for the manager
        // to switch stacks.
        viewA->setFocus();
        QTRY_COMPARE(manager->currentStack(), &stackA);
        undo->trigger();
        QCOMPARE(a, 0);

        // A destroyed view takes its stack out of action.
        delete viewA;
        // Deleting the view whose stack was current leaves no current stack and disables undo.
        QCOMPARE(manager->currentStack(), static_cast<QtUndoStack *>(nullptr));
        QVERIFY(!undo->isEnabled());
        manager->associateView(viewB, &stackB);
        // Associating and then disassociating a view also leaves no current stack.
        manager->disassociateView(viewB);
        QCOMPARE(manager->currentStack(), static_cast<QtUndoStack *>(nullptr));
    }

    void deletedStackLeavesTheManager()
    {
        QtUndoManager *manager = QtUndoManager::manager();
        // A plain QObject is enough to serve as a view.
        QObject view;
        {
            QtUndoStack stack;
            manager->associateView(&view, &stack);
            QCOMPARE(manager->currentStack(), &stack);
        }
        // Destroying an associated stack removes it from the manager.
        QCOMPARE(manager->currentStack(), static_cast<QtUndoStack *>(nullptr));
        manager->slotUndo(); // nothing to act on, must not crash
    }
};

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
