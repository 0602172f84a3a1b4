// Copy, cut and paste of shapes through the clipboard, within a diagram and
// between two; refused and hostile clipboard texts; removal and paste undone
// and redone through the undo actions, keeping identifiers and glue.

#include "DiagramFixtures.h"

#include "CmdRemoveObject.h"
#include "DDiagramEditorScene.h"
#include "DocTestKit.h"
#include "QtUndoManager.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDomDocument>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace fixtures;

namespace {

// Identifiers as a set, so pasted shapes can be checked for being new and distinct.
QSet<int> oidsOf(const QList<DObject *> &shapes)
{
    QSet<int> out;
    for (DObject *s : shapes)
        out.insert(s->getOID());
    return out;
}

// Selected shapes in the diagram's own order; the tests rely on that order to find pasted boxes
// before the pasted line.
QList<DObject *> selectedOf(DDiagram *d)
{
    QList<DObject *> out;
    for (DObject *s : d->getObjects()) {
        if (s->isSelected())
            out.append(s);
    }
    return out;
}

// The first shape in diagram order with that name, or null.
DObject *byName(DDiagram *d, const QString &name)
{
    for (DObject *s : d->getObjects()) {
        if (s->getName() == name)
            return s;
    }
    return nullptr;
}

// The shape the line's end is glued to, or null.
DObject *gluedOwner(DHandle *end)
{
    return end && end->getGluedTo() ? end->getGluedTo()->getParent() : nullptr;
}

// Clipboard mode, the one QClipboard::setText writes by default, as the tests that set text
// themselves do.
QString clipboardText() { return QGuiApplication::clipboard()->text(QClipboard::Clipboard); }

} // namespace

class TestClipboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void copyWritesTheSelectionAsDiagramText();
    void pasteInSameDiagramGivesFreshShapes();
    void pasteIntoAnotherDiagram();
    void refusedTexts_data();
    void refusedTexts();
    void pasteFollowsTheClipboard();
    void removalSnapshotHoldsOnlyTheRemoved();
    void undoRestoresIdentifiersAndGlue_data();
    void undoRestoresIdentifiersAndGlue();
    void cutPasteUndoRedoThroughActions();
    void undoKeys();
};

void TestClipboard::initTestCase()
{
    initApplication();
    swtest::isolateSettings();
}

void TestClipboard::init()
{
    swtest::failOnConnectWarnings();
    // Emptied before each test, so a copy in one test leaves nothing to paste in the next.
    QGuiApplication::clipboard()->clear();
}

// The undo manager is reset after each test, so undo counts and action states start afresh.
void TestClipboard::cleanup() { QtUndoManager::reset(); }

void TestClipboard::copyWritesTheSelectionAsDiagramText()
{
    OpenDiagram o;
    DRectangle *a = o.box(QRect(10, 10, 100, 50), "a");
    o.box(QRect(300, 10, 100, 50), "left out");
    DRectangle *b = o.box(QRect(10, 200, 100, 50), "b");
    o.select({b, a});
    o.diagram->doCopy();
    const QString text = clipboardText();
    // The copied text carries no XML declaration; it is a bare DDiagram element whose only
    // attribute is Version.
    QVERIFY(!text.startsWith(QLatin1String("<?xml")));
    QDomDocument doc;
    QVERIFY(doc.setContent(text));
    const QDomElement root = doc.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("DDiagram"));
    QCOMPARE(root.attributes().count(), 1);
    QCOMPARE(root.attribute(QStringLiteral("Version")), QStringLiteral("2.3"));
    // Child order of the document, not the order of selecting.
    QStringList names;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.attribute(QStringLiteral("Name"));
    QCOMPARE(names, QStringList({"a", "b"}));

    // Nothing selected: only the root; pasting it creates nothing and
    // clears the selection.
    o.select({});
    o.diagram->doCopy();
    QVERIFY(doc.setContent(clipboardText()));
    QVERIFY(doc.documentElement().firstChildElement().isNull());
    o.select({a});
    // getCanPaste is false for an empty root, but doPaste is called directly, past that check.
    QVERIFY(!o.editor->getCanPaste());
    o.diagram->doPaste();
    QCOMPARE(o.diagram->getObjects().size(), 3);
    QVERIFY(!a->isSelected());
    QCOMPARE(o.canvas->getSelectionCount(), 0);
}

void TestClipboard::pasteInSameDiagramGivesFreshShapes()
{
    OpenDiagram o;
    DRectangle *a = o.box(QRect(10, 10, 100, 50), "a");
    DRectangle *b = o.box(QRect(400, 10, 100, 50), "b");
    DLine *l = o.line(a, b, "l");
    o.select({a, b, l});
    o.editor->slotCopy();
    QVERIFY(o.editor->getCanPaste());
    // The originals' identifiers; every paste must avoid these and those of earlier pastes.
    const QSet<int> originals = oidsOf(o.diagram->getObjects());

    QSet<int> seen = originals;
    // Two rounds, so the second paste is also checked against the first: 3 shapes become 6, then
    // 9.
    for (int round = 1; round <= 2; ++round) {
        o.editor->slotPaste();
        QCOMPARE(o.diagram->getObjects().size(), 3 + 3 * round);
        const QList<DObject *> pasted = selectedOf(o.diagram);
        QCOMPARE(pasted.size(), 3);
        QCOMPARE(o.canvas->getSelectionCount(), 3);
        const QSet<int> fresh = oidsOf(pasted);
        QCOMPARE(fresh.size(), 3);
        QVERIFY(!fresh.intersects(seen));
        seen += fresh;
        // Laid off the originals and the earlier paste (20 to the right and
        // down each time), the pasted line glued to the pasted boxes.
        const QPointF off(20 * round, 20 * round);
        // Pasted shapes come in diagram order, a, b, then the line, so the last is the line and
        // the first two are its boxes.
        auto *line = qobject_cast<DLine *>(pasted.last());
        QVERIFY(line);
        QCOMPARE(line->boundingRect(), l->boundingRect().translated(off));
        QCOMPARE(gluedOwner(line->getHandleBegin()), pasted.at(0));
        QCOMPARE(gluedOwner(line->getHandleEnd()), pasted.at(1));
        QCOMPARE(pasted.at(0)->boundingRect(), a->boundingRect().translated(off));
    }
    // The originals kept their glue.
    QCOMPARE(gluedOwner(l->getHandleBegin()), a);
    QCOMPARE(gluedOwner(l->getHandleEnd()), b);
}

void TestClipboard::pasteIntoAnotherDiagram()
{
    OpenDiagram from, to;
    DRectangle *a = from.box(QRect(10, 10, 100, 50), "a");
    DRectangle *b = from.box(QRect(400, 10, 100, 50), "b");
    DLine *l = from.line(a, b, "l");
    // The line with one of its boxes: its other end comes unglued.
    from.select({a, l});
    from.editor->slotCopy();
    // The target diagram sees the shared clipboard, so Paste is offered there before it has pasted
    // anything.
    QVERIFY(to.editor->getCanPaste());
    to.editor->slotPaste();
    QCOMPARE(to.diagram->getObjects().size(), 2);
    auto *line = qobject_cast<DLine *>(byName(to.diagram, QStringLiteral("l")));
    QVERIFY(line);
    QCOMPARE(gluedOwner(line->getHandleBegin()), byName(to.diagram, QStringLiteral("a")));
    QVERIFY(!line->getHandleEnd()->getGluedTo());
    QCOMPARE(from.diagram->getObjects().size(), 3);
    // The whole paste is one undo step in the target, and the source keeps its three shapes.
    QCOMPARE(to.diagram->getUndoStack()->count(), 1);
}

// Columns: the clipboard text, the warning expected (empty for none), how many shapes the paste
// should add, and what getCanPaste should report.
void TestClipboard::refusedTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("created");
    QTest::addColumn<bool>("canPaste");

    const QString notXml = QStringLiteral("Invalid format.\nCould not create an XML document from data.");
    // An empty clipboard is refused silently: no message, and Paste is disabled.
    QTest::newRow("empty") << QString() << QString() << 0 << false;
    QTest::newRow("plain text") << "orders, lines" << notXml << 0 << false;
    QTest::newRow("broken xml") << "<DDiagram Version=\"2.3\"><DRectangle" << notXml << 0 << false;
    QTest::newRow("another document class")
        << "<PMModel Version=\"2.3\"><DRectangle x=\"1\" y=\"1\" width=\"5\" height=\"5\"/></PMModel>"
        << "Invalid format.\nData does not appear to be a DDiagram" << 0 << false;
    // 5000 nested elements under the root are refused as if the text were not XML.
    QTest::newRow("deep nesting") << QString(QStringLiteral("<DDiagram>") + QString(QStringLiteral("<a>")).repeated(5000)
                                             + QString(QStringLiteral("</a>")).repeated(5000) + QStringLiteral("</DDiagram>"))
                                  << notXml << 0 << false;
    // A name made of entities, each defined as ten of the one before, must be refused with the
    // same message rather than expanded.
    QTest::newRow("entity expansion")
        << "<!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
           "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY e \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
           "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">]>"
           "<DDiagram Version=\"2.3\"><DText Name=\"&g;\" x=\"1\" y=\"1\" width=\"5\" height=\"5\"/></DDiagram>"
        << notXml << 0 << false;
    // Unknown elements are skipped without a message, the one box is pasted, and Paste stays
    // offered.
    QTest::newRow("unknown elements skipped")
        << "<DDiagram Version=\"2.3\"><Unknown/><DRectangle Name=\"kept\" x=\"1\" y=\"2\" width=\"3\" "
           "height=\"4\"/></DDiagram>"
        << QString() << 1 << true;
    // A line with no points adds nothing, yet the text still counts as pasteable and shows no
    // message.
    QTest::newRow("line without points dropped")
        << "<DDiagram Version=\"2.3\"><DLine Name=\"no points\"/></DDiagram>" << QString() << 0 << true;
}

void TestClipboard::refusedTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, created);
    QFETCH(bool, canPaste);
    OpenDiagram o;
    DRectangle *a = o.box(QRect(10, 10, 100, 50), "a");
    o.select({a});
    // Collects in asked the prompts the paste shows; warnings are told apart by their "message: "
    // prefix.
    swtest::ScriptedPrompts prompts;
    QGuiApplication::clipboard()->setText(text);
    QCOMPARE(o.editor->getCanPaste(), canPaste);
    o.editor->slotPaste();
    const QStringList messages = prompts.asked.filter(QStringLiteral("message: "));
    if (message.isEmpty()) {
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    } else {
        // The expected entry is the prompt prefix, the WARNING level and the application name set
        // by initApplication, followed by the message.
        QCOMPARE(messages, QStringList(QStringLiteral("message: WARNING: Schemawright: ") + message));
        // The document stays as it was, selection included.
        QVERIFY(a->isSelected());
        QCOMPARE(o.diagram->getUndoStack()->count(), 0);
    }
    // Whatever the row, the diagram ends with a plus the shapes that the row expects.
    QCOMPARE(o.diagram->getObjects().size(), 1 + created);
}

void TestClipboard::pasteFollowsTheClipboard()
{
    OpenDiagram o;
    DRectangle *a = o.box(QRect(10, 10, 100, 50), "a");
    // Created before the copy, so the first change of pastability is caught.
    QSignalSpy canPaste(o.editor, &DDiagramEditor::signalChangedCanPaste);
    o.select({a});
    o.editor->slotCopy();
    // QTRY keeps the event loop running until the signal has come, since it follows the
    // clipboard's change notice.
    QTRY_VERIFY(!canPaste.isEmpty());
    QCOMPARE(canPaste.last().at(0).toBool(), true);
    QGuiApplication::clipboard()->setText(QStringLiteral("just words"));
    QTRY_COMPARE(canPaste.last().at(0).toBool(), false);
    QVERIFY(!o.editor->getCanPaste());
}

void TestClipboard::removalSnapshotHoldsOnlyTheRemoved()
{
    OpenDiagram o;
    DRectangle *a = o.box(QRect(10, 10, 100, 50), "a");
    DRectangle *b = o.box(QRect(400, 10, 100, 50), "b");
    DRectangle *c = o.box(QRect(10, 300, 100, 50), "c");
    o.select({a, c});
    // One object removed while others are selected.
    QVERIFY(o.diagram->slotDelete(b, true));
    QtUndoStack *stack = o.diagram->getUndoStack();
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->text(0), QStringLiteral("remove diagram object b"));
    QVERIFY(a->isSelected() && c->isSelected());
    QCOMPARE(o.canvas->getSelectionCount(), 2);
    stack->undo();
    QCOMPARE(o.diagram->getObjects().size(), 3);
    // Undo brings b back and leaves a and c as the very same objects.
    QCOMPARE(byName(o.diagram, QStringLiteral("a")), a);
    QCOMPARE(byName(o.diagram, QStringLiteral("c")), c);

    // The snapshot holds the removed shape only.
    CmdRemoveObject command(o.diagram, byName(o.diagram, QStringLiteral("b")));
    command.redo();
    QDomDocument doc;
    QVERIFY(doc.setContent(command.getSnapshot()));
    QCOMPARE(doc.documentElement().elementsByTagName(QStringLiteral("DRectangle")).count(), 1);
    QCOMPARE(doc.documentElement().firstChildElement().attribute(QStringLiteral("Name")), QStringLiteral("b"));
    command.undo();
    QCOMPARE(o.diagram->getObjects().size(), 3);
    // After undo the command lists the one object it restored.
    QCOMPARE(command.getObjects().size(), 1);

    o.select({a, byName(o.diagram, QStringLiteral("b")), c});
    o.editor->slotDel();
    // The text of a selection removal ends in a space; index() - 1 is the newest command.
    QCOMPARE(stack->text(stack->index() - 1), QStringLiteral("remove selected objects "));
    QVERIFY(o.diagram->getObjects().isEmpty());
    QCOMPARE(o.canvas->getSelectionCount(), 0);
}

// The rows remove the line, one of its boxes, both boxes, or all four shapes; c is never glued.
void TestClipboard::undoRestoresIdentifiersAndGlue_data()
{
    QTest::addColumn<QStringList>("removed");
    QTest::newRow("the line between two boxes") << QStringList{"l"};
    QTest::newRow("one box of the line") << QStringList{"a"};
    QTest::newRow("both boxes") << QStringList{"a", "b"};
    QTest::newRow("everything") << QStringList{"a", "b", "l", "c"};
}

void TestClipboard::undoRestoresIdentifiersAndGlue()
{
    QFETCH(QStringList, removed);
    OpenDiagram o;
    DRectangle *a = o.box(QRect(10, 10, 100, 50), "a");
    DRectangle *b = o.box(QRect(400, 10, 100, 50), "b");
    DLine *l = o.line(a, b, "l");
    o.box(QRect(10, 300, 100, 50), "c");
    // doPreSave runs before identifiers are read, in the same order as in the cut test below; the
    // identifiers of the line's two sinks are kept as well.
    o.diagram->doPreSave();
    QHash<QString, int> oid;
    for (DObject *s : o.diagram->getObjects())
        oid.insert(s->getName(), s->getOID());
    const int beginSink = l->getHandleBegin()->getGluedTo()->getOID();
    const int endSink = l->getHandleEnd()->getGluedTo()->getOID();

    QList<DObject *> victims;
    for (const QString &name : removed)
        victims.append(byName(o.diagram, name));
    o.select(victims);
    o.editor->slotDel();
    // Removing a box leaves the line in the diagram: removing only a leaves 3 shapes.
    QCOMPARE(o.diagram->getObjects().size(), 4 - removed.size());

    QtUndoStack *stack = o.diagram->getUndoStack();
    // Undo then redo, twice, so identifiers, glue and selection must also survive an undo that
    // follows a redo.
    for (int round = 0; round < 2; ++round) {
        stack->undo();
        QCOMPARE(o.diagram->getObjects().size(), 4);
        for (auto it = oid.cbegin(); it != oid.cend(); ++it) {
            DObject *s = byName(o.diagram, it.key());
            QVERIFY2(s, qPrintable(it.key()));
            QCOMPARE(s->getOID(), it.value());
            QCOMPARE(o.diagram->object(it.value()), s);
            // Only the restored shapes come back selected.
            QCOMPARE(s->isSelected(), removed.contains(it.key()));
        }
        QCOMPARE(o.canvas->getSelectionCount(), removed.size());
        auto *line = qobject_cast<DLine *>(byName(o.diagram, QStringLiteral("l")));
        QCOMPARE(gluedOwner(line->getHandleBegin()), byName(o.diagram, QStringLiteral("a")));
        QCOMPARE(gluedOwner(line->getHandleEnd()), byName(o.diagram, QStringLiteral("b")));
        QCOMPARE(line->getHandleBegin()->getGluedTo()->getOID(), beginSink);
        QCOMPARE(line->getHandleEnd()->getGluedTo()->getOID(), endSink);
        // Every box holds exactly the connection points in use.
        for (const char *box : {"a", "b"})
            QCOMPARE(static_cast<DRectangle *>(byName(o.diagram, QLatin1String(box)))->getSinks().size(), 1);
        stack->redo();
        QCOMPARE(o.diagram->getObjects().size(), 4 - removed.size());
    }
}

void TestClipboard::cutPasteUndoRedoThroughActions()
{
    OpenDiagram o;
    DRectangle *a = o.box(QRect(10, 10, 100, 50), "a");
    o.box(QRect(400, 10, 100, 50), "b");
    // Actions made by the undo manager without a parent; the scoped pointers delete them.
    QScopedPointer<QAction> undo(QtUndoManager::manager()->createUndoAction(nullptr));
    QScopedPointer<QAction> redo(QtUndoManager::manager()->createRedoAction(nullptr));
    QVERIFY(!undo->isEnabled());
    // The comma operator runs doPreSave before a's identifier is read.
    const int aOid = (o.diagram->doPreSave(), a->getOID());
    o.select({a});
    o.diagram->setModified(false);
    o.editor->slotCut();
    QVERIFY(o.diagram->getModified());
    QCOMPARE(o.diagram->getObjects().size(), 1);
    QVERIFY(undo->isEnabled());
    o.editor->slotPaste();
    QCOMPARE(o.diagram->getObjects().size(), 2);
    const int pastedOid = selectedOf(o.diagram).value(0)->getOID();
    // The paste is a new shape with its own identifier, even though a itself is gone.
    QVERIFY(pastedOid != aOid);

    undo->trigger(); // the paste
    QCOMPARE(o.diagram->getObjects().size(), 1);
    undo->trigger(); // the cut
    QCOMPARE(o.diagram->getObjects().size(), 2);
    QVERIFY(o.diagram->object(aOid));
    // Only the cut and the paste were undo steps; creating the boxes added none.
    QVERIFY(!undo->isEnabled());
    redo->trigger(); // the cut again
    redo->trigger(); // the paste again, with its identifier
    QCOMPARE(o.diagram->getObjects().size(), 2);
    QVERIFY(!o.diagram->object(aOid));
    QVERIFY(o.diagram->object(pastedOid));
    QVERIFY(o.diagram->object(pastedOid)->isSelected());
}

void TestClipboard::undoKeys()
{
    // The window's undo and redo actions with their keys, the editor inside.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    DDiagram *diagram = new DDiagram(nullptr);
    auto *editor = new DDiagramEditor(diagram, &window);
    layout->addWidget(editor);
    QAction *undo = QtUndoManager::manager()->createUndoAction(&window);
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction *redo = QtUndoManager::manager()->createRedoAction(&window);
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    // With Qt's default window context, shortcuts fire only for actions on a widget in the active
    // window, hence addActions, show and the wait for activation.
    window.addActions({undo, redo});
    window.resize(600, 400);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    DRectangle *a = diagram->getNewDRectangle(QPoint(10, 10), DRectangle::Plain);
    a->setGeometry(QRect(10, 10, 80, 40));
    editor->getContainer()->setSelected(a, true);
    editor->slotDel();
    QVERIFY(diagram->getObjects().isEmpty());
    // Focus goes to the canvas, so the key presses reach a widget inside the window.
    editor->getContainer()->setFocus();
    QTest::keyClick(editor->getContainer(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(diagram->getObjects().size(), 1);
    QTest::keyClick(editor->getContainer(), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(diagram->getObjects().isEmpty());
    // The diagram has no parent and is deleted here; the editor belongs to window.
    delete diagram;
}

QTEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
