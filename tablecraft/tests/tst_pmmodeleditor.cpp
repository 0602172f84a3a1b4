// The physical model's editor through the test plug-in: opening it in a
// tabbed area, drawing by the model's draw modes, a reference drawn with the
// mouse between two tables (its key, flip, delete and undo), the new-object
// commands, selecting and hiding by kind, and the relayed output signals.
#include "DDiagramEditorCanvas.h"
#include "DHandle.h"
#include "DDiagramEditorScene.h"
#include "DText.h"
#include "DocTestKit.h"
#include "MVCContainer.h"
#include "MVCControllerListView.h"
#include "PMModel.h"
#include "PMModelEditor.h"
#include "PMRefExpression.h"
#include "PMTestKit.h"
#include "PMTestObjects.h"
#include "QtUndoStack.h"
#include "TestGrammarModel.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <memory>
#include <vector>

using pmtest::testFactory;

namespace {

// A domain whose property dialog answers on its own.
class AnsweringDomain : public TGDomain
{
    Q_OBJECT
public:
    // The flag is stored once here and read each time getPropertiesWidget is asked for a dialog,
    // so every dialog from this domain gets the same answer.
    AnsweringDomain(PMModel *model, bool accept) : TGDomain(model), accept(accept) {}
    QWidget *getPropertiesWidget(QWidget *) override
    {
        // The dialog is handed back without being shown; whoever runs it runs its event loop.
        auto *dialog = new QDialog;
        // A zero-delay single shot fires on the next pass of the event loop, so the dialog closes
        // itself with accept or reject without user input. Because the dialog is the timer's
        // context object, the call is dropped if the dialog is deleted first.
        QTimer::singleShot(0, dialog, accept ? &QDialog::accept : &QDialog::reject);
        return dialog;
    }
    // Chosen at construction from the model's acceptDialogs and not re-read later.
    bool accept;
};

// The test grammar's model with domains that answer their dialog.
class AnsweringModel : public TGModel
{
    Q_OBJECT
public:
    using TGModel::TGModel;
    // Copies acceptDialogs into the new domain at the moment it is made, so the flag must already
    // be set before an editor command asks for a domain, as newObjectCommands does before opening
    // the editor. The domain is given the domains folder's list item, and the test later counts
    // that item's children.
    PMDomain *getNewDomain() override
    {
        auto *domain = new AnsweringDomain(this, acceptDialogs);
        domain->setListViewItem(getFolderDomains()->MVCModel::getListViewItem());
        return domain;
    }
    // Defaults to accepting; newObjectCommands overwrites it per data row.
    bool acceptDialogs = true;
};

// Yields null when the model has no editor or its editor is not a PMModelEditor; tests that depend
// on the editor verify the result.
PMModelEditor *editorOf(PMModel *model) { return qobject_cast<PMModelEditor *>(model->getEditor()); }

// Counts the models the model reports for one class name. The first two filters are left empty and
// the last is -1, the same arguments used when counting all objects.
int objectsOfClass(PMModel *model, const char *className)
{
    return int(model->getModels(QString(), QString(), QLatin1String(className), -1).size());
}

// QTreeWidgetItemIterator walks every item at every depth, so a new child under a folder adds
// exactly one to the count.
int treeItems(QTreeWidget *tree)
{
    // Starts at zero, so an empty tree yields zero.
    int count = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++count;
    return count;
}

// The click goes to the canvas viewport in viewport coordinates with no modifiers.
void click(PMModelEditor *editor, QPoint at)
{
    QTest::mouseClick(editor->getContainer()->viewport(), Qt::LeftButton, {}, at);
}

// Press, move in steps (the first one only starts the drag), release.
void drag(QWidget *viewport, QPoint from, QPoint to)
{
    // The press starts at from and the moves end at to. For example, from (40, 40) to (160, 120)
    // the moves land at (40, 40), (70, 60), (100, 80), (130, 100) and (160, 120).
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    for (int step = 0; step <= 4; ++step)
        QTest::mouseMove(viewport, from + (to - from) * step / 4);
    // The release is sent at to, after the last move has already reached it.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

// The centre is rounded through QRect, whose right edge is inclusive: a box at (40, 40) of 120 x
// 80 has right 159 and bottom 119, so its centre is (99, 79). The tests use this point directly as
// a viewport position.
QPoint centreOf(DObject *shape) { return shape->boundingRect().toRect().center(); }

// The line's key's column pairs as (child column, parent column).
QList<std::pair<MVCModel *, MVCModel *>> boundPairs(PMKey *key)
{
    // The pairs keep the key's order, so comparing against a list checks the order of the pairs as
    // well as their contents.
    QList<std::pair<MVCModel *, MVCModel *>> out;
    for (MVCModel *m : key->getRefExpressionColumns()) {
        // Every entry of getRefExpressionColumns is taken to be a PMRefExpression; nothing checks
        // it.
        auto *pair = static_cast<PMRefExpression *>(m);
        // Bound column 0 is taken as the child's column and bound column 1 as the parent's.
        out.append(std::pair(pair->getBoundColumn(0), pair->getBoundColumn(1)));
    }
    return out;
}

PMTableBase *gluedTable(DHandle *end)
{
    // Tolerates a null end and an end glued to nothing, returning null in both cases.
    DHandle *sink = end ? end->getGluedTo() : nullptr;
    // Also yields null when the glued handle's parent is not a PMTableBase, so a comparison
    // against a table then fails instead of crashing.
    return sink ? qobject_cast<PMTableBase *>(sink->getParent()) : nullptr;
}

// An editor shown at 800 x 600 over a new model.
struct Shown
{
    // Takes ownership of the model. Destroying a Shown deletes the model, and opensOnceInTabs
    // shows that closing a model also closes its editor. The window is shown but not waited for;
    // tests that need it painted wait for exposure themselves.
    explicit Shown(PMModel *model) : m(model)
    {
        // The editor must exist before editorOf can find it.
        m->slotOpenEditor();
        editor = editorOf(m.get());
        editor->resize(800, 600);
        editor->show();
        viewport = editor->getContainer()->viewport();
    }
    // Declared before the raw pointers below; only this member owns anything.
    std::unique_ptr<PMModel> m;
    // Owned by the model, not by Shown.
    PMModelEditor *editor = nullptr;
    // The widget that mouse events from the helpers are sent to.
    QWidget *viewport = nullptr;
};

// A table with INTEGER columns, sized to its text, the first columns its
// primary key (pk of them).
PMTableNormal *placedTable(PMModel *m, const QString &name, const QStringList &columns, int pk, QPoint at)
{
    // Every column is added as INTEGER.
    PMTableNormal *table = pmtest::addTable(m, name, columns, at);
    // The key takes the first pk columns: with columns {"id", "customer_id"} and pk 1 it holds
    // only "id"; with pk 0 the table has no key at all.
    if (pk > 0)
        pmtest::addKey(table, name + QStringLiteral("_pk"), PMTableBase::KeyPrimary, columns.mid(0, pk));
    // Runs after the columns and key are added, so the table's box fits all of its text.
    table->doAdjustToText();
    return table;
}

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    // Installed in the constructor. Qt drops the filter when this object is destroyed, so a
    // counter on the stack needs no cleanup.
    explicit PaintCounter(QWidget *w) { w->installEventFilter(this); }
    int paints = 0;
    // Counts the paint events the viewport receives.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the paint go on, so counting never blocks drawing.
        return false;
    }
};

using EditorSlot = void (PMModelEditor::*)();
using HideSlot = void (PMModelEditor::*)(bool);

} // namespace

// Registers the member-function pointer type so it can be used as a QTest data column and fetched
// with QFETCH.
Q_DECLARE_METATYPE(EditorSlot)

class TestPMModelEditor : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test function.
    void initTestCase();
    // Runs before every test function and before every data row, so each row starts with the
    // connect-warning check armed.
    void init() { swtest::failOnConnectWarnings(); }
    void opensOnceInTabs();
    void readsItsFileOnOpen();
    void drawModeCommands_data();
    void drawModeCommands();
    void referenceDrawnWithTheMouse();
    void newObjectCommands_data();
    void newObjectCommands();
    void selectAndHideByKind();
    void relaysOutputSignals();
    void referencePairsColumns_data();
    void referencePairsColumns();
    void referenceNeedsTwoTables();
    void toolReturnsToArrow();
    void changesAreUndoSteps_data();
    void changesAreUndoSteps();
    void alignedBoxesTakeGluedEnds();
    void pasteOffsetsRenamesAndDropsDangling();
    void keyMadeForeignPlacesItsLine();
    void dialogApplyRepaintsAndIsOneStep();

private:
    // The caller owns the returned model. All models share the one container, which outlives each
    // test.
    PMModel *newModel() { return testFactory()->createModel(&container); }
    // Has no parent; opensOnceInTabs gives it an editor parent for a while and then resets it.
    MVCContainer container{nullptr};
};

// Settings are isolated before any model is made, so no test reads or writes the real ones.
void TestPMModelEditor::initTestCase()
{
    swtest::isolateSettings();
    // A null factory aborts the whole run here, since every test makes its models through it.
    QVERIFY2(testFactory(), "the test plug-in did not load");
}

// A tab labelled with the name, or "Untitled"; a second open only makes
// that tab current again.
void TestPMModelEditor::opensOnceInTabs()
{
    // Once this widget is the container's editor parent, each opened editor becomes one of its
    // tabs.
    QTabWidget tabs;
    // Reset at the end of this test, before tabs goes out of scope, so later tests open their
    // editors outside the tab widget.
    container.setEditorParent(&tabs);
    std::unique_ptr<PMModel> untitled(newModel()), named(newModel());
    named->setName(QStringLiteral("shop"));
    // The spy is attached before the first open, so the single signal seen comes from opening the
    // editor.
    QSignalSpy contents(untitled.get(), &DDiagram::signalContentsChanged);

    QVERIFY(untitled->slotOpenEditor());
    PMModelEditor *editor = editorOf(untitled.get());
    QVERIFY(editor);
    // Compares the exact class name, so a subclass of PMModelEditor would fail this check.
    QCOMPARE(QLatin1String(editor->metaObject()->className()), QLatin1String("PMModelEditor"));
    QCOMPARE(editor->getPMModel(), untitled.get());
    QCOMPARE(editor->getDDiagram(), static_cast<DDiagram *>(untitled.get()));
    // Opening emits the contents signal exactly once.
    QCOMPARE(contents.count(), 1);
    QVERIFY(named->slotOpenEditor());
    QCOMPARE(tabs.count(), 2);
    QCOMPARE(tabs.tabText(0), QStringLiteral("Untitled"));
    QCOMPARE(tabs.tabText(1), QStringLiteral("shop"));
    // The editor opened last becomes the current tab.
    QCOMPARE(tabs.currentWidget(), named->getEditor());

    // The second open must return true even though it makes no new editor.
    QVERIFY(untitled->slotOpenEditor());
    QCOMPARE(tabs.count(), 2);
    QCOMPARE(tabs.currentWidget(), static_cast<QWidget *>(editor));
    QCOMPARE(untitled->getEditor(), editor);

    // Closing the model closes its editor and its tab.
    named.reset();
    // Deleting the named model removes its tab and leaves the untitled one.
    QCOMPARE(tabs.count(), 1);
    untitled.reset();
    QCOMPARE(tabs.count(), 0);
    // Without this reset the container would keep pointing at a tab widget that is destroyed when
    // the test ends.
    container.setEditorParent(nullptr);
}

void TestPMModelEditor::readsItsFileOnOpen()
{
    // The directory and the file in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shop.tgm"));
    {
        // The writing model lives only in this block, so the file is complete and its writer gone
        // before the second model reads it.
        std::unique_ptr<PMModel> m(newModel());
        m->getNewTable(QPoint(10, 10))->setName(QStringLiteral("orders"));
        QVERIFY(m->doDataWrite(file));
    }
    std::unique_ptr<PMModel> m(newModel());
    // The second model is not loaded by any explicit call here; the next checks show that opening
    // the editor reads the file set here.
    m->setFileName(file);
    m->setOpenWithEditor(true);
    QVERIFY(m->slotOpenEditor());
    QVERIFY(m->getIsLoaded());
    // Exactly the one table written above comes back.
    QCOMPARE(objectsOfClass(m.get(), "PMTableNormal"), 1);
    QVERIFY(editorOf(m.get()));
}

// Each row names an editor command, the draw mode it must set, and the class of the shape a click
// must draw.
void TestPMModelEditor::drawModeCommands_data()
{
    QTest::addColumn<EditorSlot>("command");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("drawn");
    // TGTable is the class the test plug-in gives a drawn table.
    QTest::newRow("table") << &PMModelEditor::slotSetDrawModeTable << 9 << "TGTable";
    // A line between tables needs a table at each end: a click alone makes
    // none.
    QTest::newRow("reference") << &PMModelEditor::slotSetDrawModeReference << 11 << "";
    QTest::newRow("inheritance") << &PMModelEditor::slotSetDrawModeInherit << 13 << "";
    // The test plug-in makes neither of these: a click draws nothing.
    QTest::newRow("view") << &PMModelEditor::slotSetDrawModeView << 10 << "";
    QTest::newRow("derived table") << &PMModelEditor::slotSetDrawModeTableDerived << 12 << "";
}

// After the command sets the mode, one click at (40, 40) either adds exactly one shape or leaves
// the model untouched.
void TestPMModelEditor::drawModeCommands()
{
    QFETCH(EditorSlot, command);
    QFETCH(int, mode);
    QFETCH(QString, drawn);
    std::unique_ptr<PMModel> m(newModel());
    QVERIFY(m->slotOpenEditor());
    PMModelEditor *editor = editorOf(m.get());
    (editor->*command)();
    QCOMPARE(m->getDrawMode(), mode);
    // The object list is captured so the click's effect can be measured against it.
    const QList<DObject *> before = m->getObjects();
    click(editor, QPoint(40, 40));
    const QList<DObject *> after = m->getObjects();
    if (drawn.isEmpty()) {
        // Nothing drawn must also mean the model is not marked modified.
        QCOMPARE(after, before);
        QVERIFY(!m->getModified());
        return;
    }
    // Exactly one new object: a click does not add helper objects alongside the shape.
    QCOMPARE(after.size(), before.size() + 1);
    // The new shape is expected at the end of the model's object list.
    DObject *shape = after.last();
    QCOMPARE(QLatin1String(shape->metaObject()->className()), drawn);
    // Only tables are size-checked: a click with no drag must still give them a box.
    if (shape->inherits("PMTableBase"))
        QVERIFY2(!shape->boundingRect().toRect().isEmpty(), "a table drawn by a click has no size");
    QVERIFY(m->getModified());
    // The drawn shape is left selected and belongs to the editor's scene.
    QVERIFY(shape->isSelected());
    QCOMPARE(shape->scene(), static_cast<QGraphicsScene *>(editor->getScene()));
}

// Press on the child, drag, release on the parent: the child's new foreign
// key pairs its column with the parent's primary key; flip keeps key and
// pairs, the editor's delete takes line and key, undo brings both back.
void TestPMModelEditor::referenceDrawnWithTheMouse()
{
    // Builds two tables with the mouse, draws a reference between them, then checks flip, delete,
    // undo and redo in sequence on the same line and key.
    std::unique_ptr<PMModel> m(newModel());
    QVERIFY(m->slotOpenEditor());
    PMModelEditor *editor = editorOf(m.get());
    editor->resize(800, 600);
    editor->show();
    // Waits until the window is on screen so the mouse events reach a visible viewport.
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QWidget *viewport = editor->getContainer()->viewport();

    // One table by dragging, one by a click alone.
    editor->slotSetDrawModeTable();
    // The first table is made with a drag from (40, 40) to (160, 120).
    drag(viewport, QPoint(40, 40), QPoint(160, 120));
    // The tool is set again because, as toolReturnsToArrow shows, placing one object returns the
    // tool to the arrow.
    editor->slotSetDrawModeTable();
    click(editor, QPoint(400, 40));
    // The tables are taken in creation order, so the dragged table is the parent and the clicked
    // one the child.
    const QList<PMTableNormal *> tables = pmtest::tablesOf(m.get());
    QCOMPARE(tables.size(), 2);
    PMTableNormal *parent = tables.at(0);
    PMTableNormal *child = tables.at(1);
    PMColumn *parentId = pmtest::addColumn(parent, QStringLiteral("id"), QStringLiteral("INTEGER"));
    pmtest::addKey(parent, QStringLiteral("parent_pk"), PMTableBase::KeyPrimary, {QStringLiteral("id")});
    pmtest::addColumn(child, QStringLiteral("no"), QStringLiteral("INTEGER"));
    // The child gets its own "id", which the drawn key must pair with the parent's "id" column.
    PMColumn *childId = pmtest::addColumn(child, QStringLiteral("id"), QStringLiteral("INTEGER"));

    editor->slotSetDrawModeReference();
    QCOMPARE(m->getDrawMode(), 11);
    // The pointer is moved onto the child before the press, as every reference drag in this file
    // does.
    QTest::mouseMove(viewport, centreOf(child));
    drag(viewport, centreOf(child), centreOf(parent));

    QCOMPARE(objectsOfClass(m.get(), "PMReference"), 1);
    // The new line is expected to be the model's last object; QPointer lets the later delete be
    // seen as it clears.
    QPointer<PMReference> ref = qobject_cast<PMReference *>(m->getObjects().last());
    QVERIFY(ref);
    QCOMPARE(gluedTable(ref->getHandleBegin()), child);
    QCOMPARE(gluedTable(ref->getHandleEnd()), parent);
    // Held through QPointer so the key's later deletion is visible as null.
    QPointer<PMKey> key = ref->getKey();
    QVERIFY2(key, "the drawn line has no key");
    QVERIFY(key->getForeign());
    QCOMPARE(child->getKeys(), QList<PMKey *>{key.data()});
    QCOMPARE(key->getChildTableObject(), child);
    QCOMPARE(key->getParentTableObject(), parent);
    const QList<std::pair<MVCModel *, MVCModel *>> pairs{{childId, parentId}};
    QCOMPARE(boundPairs(key), pairs);
    // The paired child column's ID becomes "fk"; the delete step below checks that it is cleared
    // again.
    QCOMPARE(childId->getID(), QStringLiteral("fk"));

    // A flip swaps the line's tables; the key keeps its table and pairs.
    ref->slotFlip();
    QCOMPARE(ref->getChildTableObject(), parent);
    QCOMPARE(ref->getParentTableObject(), child);
    QCOMPARE(gluedTable(ref->getHandleBegin()), parent);
    QCOMPARE(gluedTable(ref->getHandleEnd()), child);
    // The line keeps the same key object through the flip.
    QCOMPARE(ref->getKey(), key.data());
    QCOMPARE(key->getChildTableObject(), child);
    QCOMPARE(boundPairs(key), pairs);
    QCOMPARE(child->getKeys(), QList<PMKey *>{key.data()});
    // The parent still has only its primary key, so the flip did not move the foreign key to it.
    QVERIFY(parent->getKeys().size() == 1 && parent->getKeys().at(0)->getPrimary());
    // A second flip restores the original child and parent.
    ref->slotFlip();
    QCOMPARE(ref->getChildTableObject(), child);
    QCOMPARE(ref->getParentTableObject(), parent);

    // The editor's delete is one undoable step that takes line and key.
    QtUndoStack *undo = m->getUndoStack();
    QVERIFY(undo);
    // The baseline step count, so the delete can be shown to add exactly one step.
    const int steps = undo->count();
    // Selects only the line; the next checks confirm that the tables end up unselected.
    editor->slotSelectReferences();
    QVERIFY(ref->isSelected());
    QVERIFY(!child->isSelected() && !parent->isSelected());
    editor->slotDel();
    QCOMPARE(undo->count(), steps + 1);
    // The line is gone as soon as slotDel returns, but the key may go later, so the key is polled
    // with QTRY.
    QVERIFY(!ref);
    QTRY_VERIFY(!key);
    QVERIFY(child->getKeys().isEmpty());
    // The paired column loses its "fk" ID together with the key.
    QCOMPARE(childId->getID(), QString());
    // Both tables survive the delete.
    QCOMPARE(objectsOfClass(m.get(), "PMTableNormal"), 2);

    // Undo brings the line back glued to both tables, child to parent.
    undo->undo();
    QCOMPARE(objectsOfClass(m.get(), "PMReference"), 1);
    // The line is fetched anew because the pointer held earlier was cleared by the delete; the
    // count above guarantees front() exists.
    auto *back = qobject_cast<PMReference *>(m->getModels(QString(), QString(), QStringLiteral("PMReference"), 0).front());
    QVERIFY(back);
    QCOMPARE(back->scene(), static_cast<QGraphicsScene *>(editor->getScene()));
    QCOMPARE(gluedTable(back->getHandleBegin()), child);
    QCOMPARE(gluedTable(back->getHandleEnd()), parent);
    QCOMPARE(back->getChildTableObject(), child);
    QCOMPARE(back->getParentTableObject(), parent);
    // and its foreign key with the pair bound as before.
    QPointer<PMKey> backKey = back->getKey();
    QVERIFY2(backKey, "undo did not bring the line's key back");
    QVERIFY(backKey->getForeign());
    QCOMPARE(child->getKeys(), QList<PMKey *>{backKey.data()});
    QCOMPARE(boundPairs(backKey), pairs);
    // Undo restores the column's "fk" ID as well as the key.
    QCOMPARE(childId->getID(), QStringLiteral("fk"));

    // Redo takes both again; undo and redo in one go (the key's deferred
    // deletion still pending) leave one key, bound to the line.
    undo->redo();
    // As with the delete, the key may vanish only once the event loop runs, hence the polling.
    QTRY_VERIFY(!backKey);
    QVERIFY(child->getKeys().isEmpty());
    // undo, redo, undo is run back to back, before the pending deletion from the redo has run.
    undo->undo();
    undo->redo();
    undo->undo();
    // Lets any pending deletions finish before the number of keys is counted.
    QCoreApplication::processEvents();
    QCOMPARE(objectsOfClass(m.get(), "PMReference"), 1);
    back = qobject_cast<PMReference *>(m->getModels(QString(), QString(), QStringLiteral("PMReference"), 0).front());
    // Exactly one key survives the rapid sequence, and it is the one the line holds.
    QCOMPARE(child->getKeys().size(), 1);
    QCOMPARE(back->getKey(), child->getKeys().at(0));
    QCOMPARE(boundPairs(back->getKey()), pairs);
    QCOMPARE(childId->getID(), QStringLiteral("fk"));

    // The key made primary, as its dialog does, takes the line out of the
    // shown diagram.
    QVERIFY(!editor->getScene()->items(QRectF(0, 0, 800, 600)).isEmpty());
    QPointer<PMReference> line = back;
    // The key's type is changed through the same call its dialog would use.
    back->getKey()->changeKeyType(1);
    // The line goes out after the change, possibly deferred, hence the polling.
    QTRY_VERIFY(!line);
    QCOMPARE(objectsOfClass(m.get(), "PMReference"), 0);
    // The child's single key is now a primary key.
    QVERIFY(child->getKeys().at(0)->getPrimary());
    // The tables stay on the scene after the line is removed.
    QVERIFY(editor->getScene()->items().size() >= 2);
}

// Each row gives an editor command, whether its dialog is accepted, the class it should make, and
// how many objects of that class must appear (0 or 1).
void TestPMModelEditor::newObjectCommands_data()
{
    QTest::addColumn<EditorSlot>("command");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("made");
    QTest::newRow("domain accepted") << &PMModelEditor::slotNewDomain << true << "PMDomain" << 1;
    QTest::newRow("domain cancelled") << &PMModelEditor::slotNewDomain << false << "PMDomain" << 0;
    QTest::newRow("rule accepted") << &PMModelEditor::slotNewRule << true << "PMRule" << 1;
    QTest::newRow("rule cancelled") << &PMModelEditor::slotNewRule << false << "PMRule" << 0;
    // Kinds that the model cannot make: nothing happens.
    QTest::newRow("sequence") << &PMModelEditor::slotNewSequence << true << "PMSequence" << 0;
    QTest::newRow("procedure") << &PMModelEditor::slotNewProcedure << true << "PMProcedure" << 0;
    QTest::newRow("function") << &PMModelEditor::slotNewFunction << true << "PMFunction" << 0;
    QTest::newRow("trigger") << &PMModelEditor::slotNewTrigger << true << "PMTrigger" << 0;
}

void TestPMModelEditor::newObjectCommands()
{
    QFETCH(EditorSlot, command);
    QFETCH(bool, accept);
    QFETCH(QString, kind);
    QFETCH(int, made);
    // The prompts object lives for this test and answers every dialog routed through it.
    swtest::ScriptedPrompts prompts;
    // The domain answers its own dialog; a rule's goes to the prompts.
    prompts.answerDialog = [accept](QDialog *) { return int(accept ? QDialog::Accepted : QDialog::Rejected); };
    // Declared before m, so the model is destroyed while the tree still exists.
    MVCControllerListView tree;
    // Built directly rather than through newModel, so the AnsweringModel override of getNewDomain
    // is the one used.
    AnsweringModel m(&container);
    m.setListView(&tree);
    // Set before the editor opens and before any domain is made, since each domain copies this
    // flag when it is created.
    m.acceptDialogs = accept;
    // Both folders are created before the baseline counts, so their own tree items are not
    // mistaken for new objects.
    m.getFolderDomains();
    m.getFolderRules();
    QVERIFY(m.slotOpenEditor());
    // The baseline is taken after the editor opens, so opening the editor does not count toward
    // the change.
    const int items = treeItems(&tree);
    // Passing an empty class filter counts every model object.
    const int objects = int(m.getModels(QString(), QString(), QString(), -1).size());

    (editorOf(&m)->*command)();
    // The expected count is checked by class, as a whole-model count, and in the tree, so an
    // object made but never listed still fails the test.
    QCOMPARE(objectsOfClass(&m, kind.toLatin1().constData()), made);
    QCOMPARE(treeItems(&tree), items + made);
    QCOMPARE(int(m.getModels(QString(), QString(), QString(), -1).size()), objects + made);
    // The model is marked modified only when something was actually made; a cancelled dialog
    // leaves it clean.
    QCOMPARE(m.getModified(), made > 0);
    if (made && kind == QLatin1String("PMDomain"))
        QCOMPARE(m.getFolderDomains()->MVCModel::getListViewItem()->childCount(), 1);
    if (made && kind == QLatin1String("PMRule"))
        QCOMPARE(m.getFolderRules()->MVCModel::getListViewItem()->childCount(), 1);
}

// Each kind's commands touch only shapes of that kind (or derived from it).
void TestPMModelEditor::selectAndHideByKind()
{
    // The diagram holds one table and one text label.
    std::unique_ptr<PMModel> m(newModel());
    QVERIFY(m->slotOpenEditor());
    PMModelEditor *editor = editorOf(m.get());
    PMTableNormal *table = m->getNewTable(QPoint(10, 10));
    DText *label = m->getNewDText(QPoint(200, 200));

    // None of these commands may select either the table or the label.
    const QList<EditorSlot> others = {&PMModelEditor::slotSelectViews, &PMModelEditor::slotSelectReferences,
                                      &PMModelEditor::slotSelectTablesDerived, &PMModelEditor::slotSelectInherits};
    for (EditorSlot select : others)
        (editor->*select)();
    QVERIFY(!table->isSelected() && !label->isSelected());
    // Selecting tables picks the table and leaves the label unselected.
    editor->slotSelectTables();
    QVERIFY(table->isSelected());
    QVERIFY(!label->isSelected());

    // These hide commands are all called with true and still must hide neither shape.
    const QList<HideSlot> otherHides = {&PMModelEditor::slotHideViews, &PMModelEditor::slotHideReferences,
                                        &PMModelEditor::slotHideTablesDerived, &PMModelEditor::slotHideInherits};
    for (HideSlot hide : otherHides)
        (editor->*hide)(true);
    QVERIFY(!table->hidden() && !label->hidden());
    // Hiding tables hides the table and leaves the label shown.
    editor->slotHideTables(true);
    QVERIFY(table->hidden());
    QVERIFY(!label->hidden());
    // Passing false shows the hidden table again.
    editor->slotHideTables(false);
    QVERIFY(!table->hidden());
}

void TestPMModelEditor::relaysOutputSignals()
{
    std::unique_ptr<PMModel> m(newModel());
    QVERIFY(m->slotOpenEditor());
    PMModelEditor *editor = editorOf(m.get());
    // The two message signals carry arguments, so they are checked apart from the argument-free
    // ones.
    QSignalSpy reverse(editor, &PMModelEditor::signalMessageReverse);
    QSignalSpy generation(editor, &PMModelEditor::signalMessageGeneration);
    // Each model signal reaches its namesake on the editor, and only that one.
    const QList<std::pair<void (PMModel::*)(), void (PMModelEditor::*)()>> plain = {
        {&PMModel::signalOutputReverseClear, &PMModelEditor::signalOutputReverseClear},
        {&PMModel::signalOutputReverseShow, &PMModelEditor::signalOutputReverseShow},
        {&PMModel::signalOutputGenerationClear, &PMModelEditor::signalOutputGenerationClear},
        {&PMModel::signalOutputGenerationShow, &PMModelEditor::signalOutputGenerationShow},
    };
    // QSignalSpy cannot be copied, so each spy lives in its own unique_ptr.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const auto &pair : plain)
        spies.push_back(std::make_unique<QSignalSpy>(editor, pair.second));
    // Signals are emitted in list order. After emitting i, the spies up to i hold one each and the
    // rest none; at i = 1 the counts are 1, 1, 0, 0. This shows that each emission reaches only
    // its namesake and that none arrives twice.
    for (qsizetype i = 0; i < plain.size(); ++i) {
        (m.get()->*plain.at(i).first)();
        for (qsizetype j = 0; j < plain.size(); ++j)
            QCOMPARE(spies.at(size_t(j))->count(), j <= i ? 1 : 0);
    }
    emit m->signalMessageReverse(QStringLiteral("ERROR"), QStringLiteral("table t: no columns"));
    emit m->signalMessageGeneration(QStringLiteral("INFO"), QStringLiteral("CREATE TABLE t"));
    QCOMPARE(reverse.count(), 1);
    // The relayed arguments arrive unchanged and in order.
    QCOMPARE(reverse.at(0), (QVariantList{QStringLiteral("ERROR"), QStringLiteral("table t: no columns")}));
    QCOMPARE(generation.count(), 1);
    QCOMPARE(generation.at(0), (QVariantList{QStringLiteral("INFO"), QStringLiteral("CREATE TABLE t")}));
}

// Each row names the parent table, the child's INTEGER columns, how many leading child columns
// form the child's primary key, the child column the pair must bind, and whether that column is
// made new by the drag.
void TestPMModelEditor::referencePairsColumns_data()
{
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QStringList>("childColumns");
    QTest::addColumn<int>("childKey");   // the first columns in the child's primary key
    QTest::addColumn<QString>("paired"); // the child column the pair takes
    QTest::addColumn<bool>("added");     // made for the pair
    QTest::newRow("parent_column") << "customer" << QStringList{"id", "customer_id"} << 1 << "customer_id" << false;
    QTest::newRow("parentcolumn, any case") << "customer" << QStringList{"id", "CustomerID"} << 1 << "CustomerID" << false;
    QTest::newRow("singular of the parent_column") << "customers" << QStringList{"id", "customer_id"} << 1 << "customer_id"
                                                   << false;
    // The child's key is "no", so its "id" lies outside the key and can be paired with the
    // parent's "id".
    QTest::newRow("same name, not in the key") << "customer" << QStringList{"no", "id"} << 1 << "id" << false;
    // The child's "id" is its own primary key and is not reused. Instead a new column
    // "customer_id" is added, with the type of the parent's column.
    QTest::newRow("same name in the key: a new column") << "customer" << QStringList{"id", "total"} << 1 << "customer_id"
                                                        << true;
    // A child with no key and no matching column also gets a new "customer_id".
    QTest::newRow("no key, nothing like it") << "customer" << QStringList{"total"} << 0 << "customer_id" << true;
}

// Dragged from orders to customer: orders' own primary key never becomes
// the foreign key.
void TestPMModelEditor::referencePairsColumns()
{
    QFETCH(QString, parentName);
    QFETCH(QStringList, childColumns);
    QFETCH(int, childKey);
    QFETCH(QString, paired);
    QFETCH(bool, added);
    // The model is owned by s for the whole test.
    Shown s(newModel());
    PMTableNormal *parent = placedTable(s.m.get(), parentName, {QStringLiteral("id")}, 1, QPoint(400, 40));
    // The parent's "id" is switched to DECIMAL so a column the drag adds can be told apart from
    // the INTEGER columns placedTable makes.
    parent->getColumn(QStringLiteral("id"))->setDataType(QStringLiteral("DECIMAL"));
    PMTableNormal *child = placedTable(s.m.get(), QStringLiteral("orders"), childColumns, childKey, QPoint(40, 40));
    // The count is taken before the drag, so the row's added flag can be checked as +1 or +0.
    const int columnsBefore = int(child->getColumns().size());

    s.editor->slotSetDrawModeReference();
    QTest::mouseMove(s.viewport, centreOf(child));
    drag(s.viewport, centreOf(child), centreOf(parent));
    // The new line is expected to be the model's last object.
    auto *ref = qobject_cast<PMReference *>(s.m->getObjects().last());
    QVERIFY(ref && ref->getKey());
    // Null when the expected column neither existed nor was added; the name is printed when the
    // check fails.
    PMColumn *childColumn = child->getColumn(paired);
    QVERIFY2(childColumn, qPrintable(paired));
    const QList<std::pair<MVCModel *, MVCModel *>> pairs{{childColumn, parent->getColumn(QStringLiteral("id"))}};
    QCOMPARE(boundPairs(ref->getKey()), pairs);
    QCOMPARE(int(child->getColumns().size()), columnsBefore + (added ? 1 : 0));
    if (added)
        QCOMPARE(childColumn->getDataType(), QStringLiteral("DECIMAL"));
    QVERIFY(childColumn->getForeignKey());
    // Only when the child has a key is its first column a key column that must stay out of the
    // foreign key.
    if (childKey > 0) {
        PMColumn *own = child->getColumns().at(0);
        QVERIFY2(!own->getForeignKey(), "the child's own key column became a foreign key");
        QVERIFY(own->getPrimaryKey());
    }

    // The drawing is one step: undo takes the line, its key and a column
    // made for it; redo brings them back.
    auto orders = [&] {
        for (PMTableNormal *t : pmtest::tablesOf(s.m.get()))
            if (t->getName() == QLatin1String("orders"))
                return t;
        return static_cast<PMTableNormal *>(nullptr);
    };
    QtUndoStack *undo = s.m->getUndoStack();
    // One undo must remove the line, its key and any added column together.
    undo->undo();
    // Lets deferred deletions run before the counts are taken.
    QCoreApplication::processEvents();
    QCOMPARE(objectsOfClass(s.m.get(), "PMReference"), 0);
    QVERIFY(orders());
    // An added column goes away with the undo, bringing the column count back to its value before
    // the drag.
    QCOMPARE(int(orders()->getColumns().size()), columnsBefore);
    // Only the table's own primary key, if it has one, remains.
    QCOMPARE(orders()->getKeys().size(), childKey > 0 ? 1 : 0);
    undo->redo();
    QCoreApplication::processEvents();
    QCOMPARE(objectsOfClass(s.m.get(), "PMReference"), 1);
    // Fetched anew after the redo; the count above guarantees front() exists.
    ref = qobject_cast<PMReference *>(s.m->getModels(QString(), QString(), QStringLiteral("PMReference"), 0).front());
    QCOMPARE(gluedTable(ref->getHandleBegin()), orders());
    QVERIFY(ref->getKey());
    // The redone key covers exactly the paired column.
    QCOMPARE(ref->getKey()->getColumnNames(), QStringList{paired});
}

// A drag that ends off a table, and clicks with the tool, make nothing
// (no line, no key, no undo step) and say so in the status bar.
void TestPMModelEditor::referenceNeedsTwoTables()
{
    // The tables are placed apart, orders at (40, 40) and customer at (400, 40), each with a
    // primary key on "id".
    Shown s(newModel());
    PMTableNormal *parent = placedTable(s.m.get(), QStringLiteral("customer"), {QStringLiteral("id")}, 1, QPoint(400, 40));
    PMTableNormal *child = placedTable(s.m.get(), QStringLiteral("orders"), {QStringLiteral("id")}, 1, QPoint(40, 40));
    QtUndoStack *undo = s.m->getUndoStack();
    // The baseline step count; none of the failed attempts may add a step.
    const int steps = undo->count();
    // The failure message goes out as a status signal from the canvas.
    QSignalSpy status(s.editor->getContainer(), &DDiagramEditorCanvas::signalMessageStatus);
    // A point six pixels beyond the parent's bottom-right corner, just outside its box.
    const QPoint offTarget = parent->boundingRect().toRect().bottomRight() + QPoint(6, 6);

    s.editor->slotSetDrawModeReference();
    QTest::mouseMove(s.viewport, centreOf(child));
    drag(s.viewport, centreOf(child), offTarget);
    // The tool is set again for each attempt, since a failed attempt also returns it to the arrow,
    // as the final mode check shows.
    s.editor->slotSetDrawModeReference();
    // A click on empty canvas.
    click(s.editor, QPoint(300, 300));
    s.editor->slotSetDrawModeReference();
    // A press and release on the child alone, with no second table.
    click(s.editor, centreOf(child));
    // Lets deferred work settle before the checks.
    QCoreApplication::processEvents();

    QCOMPARE(objectsOfClass(s.m.get(), "PMReference"), 0);
    QCOMPARE(child->getKeys().size(), 1); // its primary key only
    QCOMPARE(undo->count(), steps);
    QVERIFY(!status.isEmpty());
    // The message is taken from the last status signal's first argument.
    QVERIFY(status.last().at(0).toString().startsWith(QStringLiteral("No reference made")));
    // The tool ends on the arrow after the failures.
    QCOMPARE(s.m->getDrawMode(), 0);
    // Nothing of a line is saved either.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shop.tgm"));
    // Saving proves that no partial line survives in the model's data, not only on screen.
    QVERIFY(s.m->doDataWrite(file));
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The raw file bytes are searched, so any saved trace of a reference would show.
    QVERIFY(!saved.readAll().contains("Reference"));
}

// One object per tool choice; the placed table has a name and is an undo
// step; a double click then opens its dialog instead of a second table.
void TestPMModelEditor::toolReturnsToArrow()
{
    // Each opened dialog's title is recorded and the dialog rejected, so it changes nothing.
    swtest::ScriptedPrompts prompts;
    QStringList opened;
    prompts.answerDialog = [&](QDialog *dialog) {
        opened << dialog->windowTitle();
        return int(QDialog::Rejected);
    };
    Shown s(newModel());
    // The spy catches the model switching back to the arrow after one placement.
    QSignalSpy arrow(s.m.get(), &DDiagram::signalSetArrawMode);
    s.editor->slotSetDrawModeTable();
    click(s.editor, QPoint(60, 60));
    QCOMPARE(s.m->getDrawMode(), 0);
    QVERIFY(!arrow.isEmpty());
    QList<PMTableNormal *> tables = pmtest::tablesOf(s.m.get());
    QCOMPARE(tables.size(), 1);
    PMTableNormal *table = tables.first();
    // A placed table is named "table" followed by its OID; with an OID of 5 the name would be
    // "table5".
    QCOMPARE(table->getName(), QStringLiteral("table") + QString::number(table->getOID()));
    // The placement itself is an undo step.
    QVERIFY(s.m->getUndoStack()->canUndo());

    // The tool is back on the arrow, so the double click opens the table's dialog instead of
    // placing a second table.
    QTest::mouseDClick(s.viewport, Qt::LeftButton, {}, centreOf(table));
    QCOMPARE(pmtest::tablesOf(s.m.get()).size(), 1);
    // Exactly one dialog was opened, titled "Table (" plus the table's name plus ")".
    QCOMPARE(opened, QStringList{QStringLiteral("Table (") + table->getName() + QLatin1Char(')')});

    // Undo takes the placed table away, redo brings it back.
    s.m->getUndoStack()->undo();
    QCOMPARE(pmtest::tablesOf(s.m.get()).size(), 0);
    s.m->getUndoStack()->redo();
    QCOMPARE(pmtest::tablesOf(s.m.get()).size(), 1);
}

using CanvasChange = std::function<void(Shown &, PMTableNormal *, PMTableNormal *)>;
// Registers the callable type so each row can carry its change as QTest data.
Q_DECLARE_METATYPE(CanvasChange)

void TestPMModelEditor::changesAreUndoSteps_data()
{
    // Each row's change gets the shown editor and two tables, a and b.
    QTest::addColumn<CanvasChange>("change");
    QTest::newRow("align") << CanvasChange([](Shown &s, PMTableNormal *a, PMTableNormal *b) {
        // Selection set through setSelected is synced into the model's count before the container
        // command runs, as each such row here does.
        a->setSelected(true);
        b->setSelected(true);
        s.m->doSyncSelectionCount();
        s.editor->getContainer()->slotObjAlignTop();
    });
    QTest::newRow("move with the mouse") << CanvasChange([](Shown &s, PMTableNormal *a, PMTableNormal *) {
        // Drags a by (80, 120) from its centre.
        drag(s.viewport, centreOf(a), centreOf(a) + QPoint(80, 120));
    });
    QTest::newRow("move with the keys") << CanvasChange([](Shown &s, PMTableNormal *a, PMTableNormal *) {
        // A click selects a, then one Right key press nudges it.
        QTest::mouseClick(s.viewport, Qt::LeftButton, {}, centreOf(a));
        QTest::keyClick(s.viewport, Qt::Key_Right);
    });
    QTest::newRow("resize") << CanvasChange([](Shown &s, PMTableNormal *a, PMTableNormal *) {
        QTest::mouseClick(s.viewport, Qt::LeftButton, {}, centreOf(a));
        // With a selected, its bottom-right corner is dragged by (60, 40).
        const QPoint corner = a->boundingRect().toRect().bottomRight();
        drag(s.viewport, corner, corner + QPoint(60, 40));
    });
    QTest::newRow("to front") << CanvasChange([](Shown &s, PMTableNormal *a, PMTableNormal *) {
        QTest::mouseClick(s.viewport, Qt::LeftButton, {}, centreOf(a));
        // Only the stacking changes here, so the geometry check in the test lets this row through
        // by its data tag, and the saved text is what shows the undo.
        s.editor->getContainer()->toFront();
    });
    QTest::newRow("fit to text") << CanvasChange([](Shown &s, PMTableNormal *a, PMTableNormal *) {
        a->setSelected(true);
        s.m->doSyncSelectionCount();
        // Fits a, whose box the test set by hand, to its text.
        s.editor->getContainer()->slotAdjustToText();
    });
}

// Each change is one step: undo puts the tables back as they were and
// leaves the step before (a deletion) alone; redo makes the change again.
void TestPMModelEditor::changesAreUndoSteps()
{
    // The row's change is run once; then undo, redo and a second undo are checked against
    // geometries and saved text taken before and after.
    QFETCH(CanvasChange, change);
    Shown s(newModel());
    PMTableNormal *a = placedTable(s.m.get(), QStringLiteral("customer"), {QStringLiteral("id")}, 1, QPoint(300, 40));
    PMTableNormal *b = placedTable(s.m.get(), QStringLiteral("orders"), {QStringLiteral("id")}, 1, QPoint(40, 200));
    // Gives a a fixed 150 x 90 box, which the fit-to-text row then has to change.
    a->setGeometry(QRect(300, 40, 150, 90));
    // A third table without a key is placed and deleted, so the step just before each change is a
    // deletion.
    PMTableNormal *gone = placedTable(s.m.get(), QStringLiteral("old"), {QStringLiteral("id")}, 0, QPoint(600, 400));
    gone->setSelected(true);
    s.m->doSyncSelectionCount();
    s.editor->slotDel();
    QtUndoStack *undo = s.m->getUndoStack();
    // The baseline includes the deletion step.
    const int steps = undo->count();
    // The tables are tracked by OID, and each check looks them up again through the model.
    const int aOid = a->getOID(), bOid = b->getOID();
    // The pre-save pass runs before each save of the objects' text, so the two texts are made the
    // same way and can be compared.
    s.m->doPreSave();
    int written = 0;
    const QString before = s.m->doSaveObjectsText({a, b}, &written);
    auto geometry = [&](int oid) { return s.m->object(oid)->boundingRect(); };
    const QRectF aBefore = geometry(aOid), bBefore = geometry(bOid);

    change(s, a, b);
    QCOMPARE(undo->count(), steps + 1);
    const QRectF aAfter = geometry(aOid), bAfter = geometry(bOid);
    // At least one table must have moved or changed size, except in the stacking row.
    QVERIFY(aAfter != aBefore || bAfter != bBefore || QTest::currentDataTag() == QByteArray("to front"));

    undo->undo();
    // Undo restores both boxes exactly.
    QCOMPARE(geometry(aOid), aBefore);
    QCOMPARE(geometry(bOid), bBefore);
    QCOMPARE(pmtest::tablesOf(s.m.get()).size(), 2); // the deleted table stays deleted
    s.m->doPreSave();
    // The same tables, in the same stacking.
    QCOMPARE(s.m->doSaveObjectsText({s.m->object(aOid), s.m->object(bOid)}, &written), before);
    undo->redo();
    // Redo gives back exactly the boxes after the change.
    QCOMPARE(geometry(aOid), aAfter);
    QCOMPARE(geometry(bOid), bAfter);
    // The first undo takes back the change, the second the deletion, so the deleted table returns.
    undo->undo();
    undo->undo();
    QCOMPARE(pmtest::tablesOf(s.m.get()).size(), 3);
}

// Aligning tables and their reference: the glued ends go with the boxes.
void TestPMModelEditor::alignedBoxesTakeGluedEnds()
{
    // The child sits lower and to the left of the parent, so aligning tops has to move a box.
    Shown s(newModel());
    PMTableNormal *parent = placedTable(s.m.get(), QStringLiteral("customer"), {QStringLiteral("id")}, 1, QPoint(400, 40));
    PMTableNormal *child = placedTable(s.m.get(), QStringLiteral("orders"), {QStringLiteral("id")}, 1, QPoint(40, 260));
    s.editor->slotSetDrawModeReference();
    QTest::mouseMove(s.viewport, centreOf(child));
    drag(s.viewport, centreOf(child), centreOf(parent));
    // The drawn line is the model's last object.
    auto *ref = qobject_cast<PMReference *>(s.m->getObjects().last());
    QVERIFY(ref);
    // Selects both tables and the line before aligning.
    s.editor->slotSelectAll();
    s.editor->getContainer()->slotObjAlignTop();
    QCOMPARE(child->boundingRect().top(), parent->boundingRect().top());
    // The line is fetched again after the align rather than reused.
    ref = qobject_cast<PMReference *>(s.m->getModels(QString(), QString(), QStringLiteral("PMReference"), 0).front());
    for (DHandle *end : {ref->getHandleBegin(), ref->getHandleEnd()}) {
        PMTableBase *box = gluedTable(end);
        QVERIFY(box);
        // Each glued end must lie within its table's box, widened by two pixels on each side.
        QVERIFY2(box->boundingRect().adjusted(-2, -2, 2, 2).contains(end->getPoint()), "a glued end was left in empty space");
    }
}

// Copied tables and their line land off the originals with free names; a
// line whose far end was not copied is not pasted.
void TestPMModelEditor::pasteOffsetsRenamesAndDropsDangling()
{
    // Two tables placed at (400, 40) and (40, 40), with a line drawn from orders to customer.
    Shown s(newModel());
    PMTableNormal *parent = placedTable(s.m.get(), QStringLiteral("customer"), {QStringLiteral("id")}, 1, QPoint(400, 40));
    PMTableNormal *child = placedTable(s.m.get(), QStringLiteral("orders"), {QStringLiteral("id")}, 1, QPoint(40, 40));
    s.editor->slotSetDrawModeReference();
    QTest::mouseMove(s.viewport, centreOf(child));
    drag(s.viewport, centreOf(child), centreOf(parent));
    QCOMPARE(objectsOfClass(s.m.get(), "PMReference"), 1);

    // The child and its line: the line's parent stays behind.
    s.editor->slotSelectNone();
    child->setSelected(true);
    // Selecting references also deselects tables, as referenceDrawnWithTheMouse shows, so the
    // child is selected again right after.
    s.editor->slotSelectReferences();
    child->setSelected(true);
    // The model's selection count is synced before the copy.
    s.m->doSyncSelectionCount();
    s.editor->slotCopy();
    s.editor->slotPaste();
    // The line is not pasted, since its parent table was left out of the copy.
    QCOMPARE(objectsOfClass(s.m.get(), "PMReference"), 1);
    QList<PMTableNormal *> tables = pmtest::tablesOf(s.m.get());
    QCOMPARE(tables.size(), 3);
    PMTableNormal *copy = tables.last();
    // The copy takes the first free suffixed name and lands 20 pixels right and down.
    QCOMPARE(copy->getName(), QStringLiteral("orders_1"));
    QCOMPARE(copy->boundingRect().topLeft(), child->boundingRect().topLeft() + QPointF(20, 20));
    // A second paste lands off the first one.
    s.editor->slotPaste();
    tables = pmtest::tablesOf(s.m.get());
    QCOMPARE(tables.last()->getName(), QStringLiteral("orders_2"));
    // A second paste of the same clipboard takes the next free name, "orders_2", and another 20
    // pixels, 40 from the original.
    QCOMPARE(tables.last()->boundingRect().topLeft(), child->boundingRect().topLeft() + QPointF(40, 40));

    // Both tables and their line: the line comes along, glued to the copies.
    s.editor->slotSelectNone();
    for (DObject *shape : {static_cast<DObject *>(parent), static_cast<DObject *>(child)})
        shape->setSelected(true);
    s.editor->slotSelectReferences();
    // Selecting the references cleared the tables, so both are selected again.
    parent->setSelected(true);
    child->setSelected(true);
    s.m->doSyncSelectionCount();
    s.editor->slotCopy();
    s.editor->slotPaste();
    QCOMPARE(objectsOfClass(s.m.get(), "PMReference"), 2);
    // The pasted line is the last reference the model lists.
    auto *pasted = qobject_cast<PMReference *>(s.m->getModels(QString(), QString(), QStringLiteral("PMReference"), 0).back());
    QVERIFY(pasted);
    // The pasted line does not share the original's name.
    QVERIFY(pasted->getName() != s.m->getModels(QString(), QString(), QStringLiteral("PMReference"), 0).front()->getName());
    QVERIFY(gluedTable(pasted->getHandleBegin()) && gluedTable(pasted->getHandleEnd()));
    // Both pasted ends are glued, to the copies and not to the originals.
    QVERIFY(gluedTable(pasted->getHandleBegin()) != child && gluedTable(pasted->getHandleEnd()) != parent);
    // The parent's copy takes the first free suffix, since customer had not been copied before.
    QCOMPARE(gluedTable(pasted->getHandleEnd())->getName(), QStringLiteral("customer_1"));
    QVERIFY(pasted->getKey());
    // The pasted line's key carries the same name as the line.
    QCOMPARE(pasted->getKey()->getName(), pasted->getName());
}

// A primary key made foreign gets its line glued on its table, the free
// end below it.
void TestPMModelEditor::keyMadeForeignPlacesItsLine()
{
    Shown s(newModel());
    // A single table at (100, 80) whose primary key is "id".
    PMTableNormal *table = placedTable(s.m.get(), QStringLiteral("orders"), {QStringLiteral("id")}, 1, QPoint(100, 80));
    // The key's type is changed on the table's primary key; the checks below expect a line from
    // that key.
    table->getKey(PMTableBase::KeyPrimary)->changeKeyType(3);
    auto *ref = qobject_cast<PMReference *>(s.m->getModels(QString(), QString(), QStringLiteral("PMReference"), 0).front());
    QVERIFY(ref);
    const QRect box = table->boundingRect().toRect();
    // Computed like QRect::center, with the inclusive right and bottom edges: a box at (100, 80)
    // of 120 x 60 has its centre at (159, 109), which puts the free end at (209, 259).
    const QPoint centre((box.left() + box.right()) / 2, (box.top() + box.bottom()) / 2);
    QCOMPARE(gluedTable(ref->getHandleBegin()), table);
    QCOMPARE(ref->getHandleBegin()->getPoint(), centre);
    QCOMPARE(ref->getHandleEnd()->getPoint(), centre + QPoint(50, 150));
    // The far end is left unglued.
    QVERIFY(!ref->getHandleEnd()->getGluedTo());
}

// What a reference's dialog applies shows at once and is one undo step.
void TestPMModelEditor::dialogApplyRepaintsAndIsOneStep()
{
    // Declared first, so it is active before any dialog can be asked for.
    swtest::ScriptedPrompts prompts;
    Shown s(newModel());
    // Paints can only be counted once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(s.editor));
    PMTableNormal *parent = placedTable(s.m.get(), QStringLiteral("customer"), {QStringLiteral("id")}, 1, QPoint(400, 40));
    PMTableNormal *child = placedTable(s.m.get(), QStringLiteral("orders"), {QStringLiteral("id"), QStringLiteral("customer_id"), QStringLiteral("other")}, 1, QPoint(40, 40));
    s.editor->slotSetDrawModeReference();
    QTest::mouseMove(s.viewport, centreOf(child));
    drag(s.viewport, centreOf(child), centreOf(parent));
    auto *ref = qobject_cast<PMReference *>(s.m->getObjects().last());
    QVERIFY(ref && ref->getKey());
    // Lets the drawing's own repaints happen before the counter exists, so only later paints are
    // counted.
    QCoreApplication::processEvents();
    PaintCounter counter(s.viewport);
    QtUndoStack *undo = s.m->getUndoStack();
    // The baseline step count, so applying the dialog can be shown to add exactly one step.
    const int steps = undo->count();
    // The scripted answer repairs the first pair as "other" to "id" and accepts, so the applied
    // change comes from inside the dialog's run.
    prompts.answerDialog = [&](QDialog *) {
        auto *pair = static_cast<PMRefExpression *>(ref->getKey()->getRefExpressionColumns().front());
        ref->getKey()->setPairColumns(pair, QStringLiteral("other"), QStringLiteral("id"));
        return int(QDialog::Accepted);
    };
    // Double-clicks the line's text handle to open its dialog.
    QTest::mouseDClick(s.viewport, Qt::LeftButton, {}, ref->getHandleText()->getPoint());
    // If the double click did not reach a dialog, the properties are opened directly, so either
    // way exactly one prompt is asked.
    if (prompts.asked.isEmpty())
        ref->slotProperties(nullptr);
    QCOMPARE(prompts.asked.size(), 1);
    // The applied change must bring on a repaint, polled because painting is queued.
    QTRY_VERIFY(counter.paints > 0);
    QVERIFY(child->getColumn(QStringLiteral("other"))->getForeignKey());
    // Applying the dialog adds exactly one undo step.
    QCOMPARE(undo->count(), steps + 1);
    undo->undo();
    // Found by name after the undo rather than through child.
    PMTableBase *orders = nullptr;
    for (PMTableNormal *t : pmtest::tablesOf(s.m.get()))
        if (t->getName() == QLatin1String("orders"))
            orders = t;
    QVERIFY(orders);
    // Undo puts the foreign key back on "customer_id" and takes it off "other".
    QVERIFY(orders->getColumn(QStringLiteral("customer_id"))->getForeignKey());
    QVERIFY(!orders->getColumn(QStringLiteral("other"))->getForeignKey());
}

// Builds the test's main function, which makes the QApplication and runs every private slot in
// order.
QTEST_MAIN(TestPMModelEditor)
#include "tst_pmmodeleditor.moc"
