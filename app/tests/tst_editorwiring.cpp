// The main window follows its current editor: connections by kind of
// editor, the enabled state of every command, the state slots, switching
// and closing editors.
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>
#include <QInputDialog>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>
#include <QtTest>

#include "CommandWidgets.h"
#include "DDiagramEditorCanvas.h"
#include "DEllipse.h"
#include "DRectangle.h"
#include "DocTestKit.h"
#include "EditorKit.h"
#include "LMModel.h"
#include "LMModelEditor.h"
#include "Logger.h"
#include "ODBCTestKit.h"
#include "PLWBrushStyleComboBox.h"
#include "PLWListBoxOutput.h"
#include "PLWPenStyleComboBox.h"
#include "PLWPropEditor.h"
#include "PLWTextEditorManager.h"
#include "RecordingLogger.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "TabWidget.h"
#include "TestDataSources.h"
#include "TextEditor.h"
#include "TextEditorManager.h"
#include "WQOutput.h"
#include "WQProject.h"
#include "WQWorkspace.h"

namespace ek = editorkit;

namespace hollow {

// A physical-model editor that offers nothing of its kind.
class PMModelEditor : public ::DDiagramEditor
{
    Q_OBJECT
public:
    // Adds no signal or slot of its own to DDiagramEditor, so when it becomes current the window's
    // connections for a physical-model editor find none of that kind's output signals;
    // failedConnectionIsAnError counts the resulting failures.
    explicit PMModelEditor(DDiagram *document) : ::DDiagramEditor(document, nullptr) {}
};

} // namespace hollow

// A physical model that offers the database services: it writes scripts
// and its plug-in reads the catalogue.
class ServingModel : public editorkit::ShopModel
{
    Q_OBJECT
public:
    // Sets readsCatalogue in the constructor, before any editor is built on the model;
    // databaseCommandsFollowTheModel expects Create, Reverse Engineer and Import all on for this
    // model, against Create alone for a ShopModel built with every capability.
    explicit ServingModel(MVCContainer *parent) : ShopModel(parent) { readsCatalogue = true; }
    // Returns an empty script; the tests only check whether the database commands turn on, never
    // the script's text.
    Q_INVOKABLE QString getSQL() override { return QString(); }
};

namespace {

// The kinds of editor state the action table has a column for.
enum Kind {
    // The values index both kindNames and every states string of stateTable, so all three must
    // keep the same order; KindCount, after the last kind, is the number of kinds and the length
    // of each states string.
    NoEditor,
    DiagramIdle,      // a diagram editor, nothing selected
    DiagramBusy,      // a diagram editor, a rectangle and an ellipse selected
    Logical,
    PhysicalCapable,  // a model with every capability
    PhysicalBare,     // a model with none
    SqlIdle,          // an SQL file editor, no selection, no connection
    SqlSelected,      // an SQL file editor, text selected
    OtherEditor,      // a class the window does not know
    KindCount
};

// Names for the data-driven rows and the tab titles, indexed by Kind: nine names for the nine
// kinds before KindCount.
const char *const kindNames[] = {"no editor", "diagram idle", "diagram busy", "logical", "physical capable",
                                 "physical bare", "SQL idle", "SQL selected", "other editor"};

// Every editor-dependent entry of the window: on ('1') or off ('0') in each
// kind, in the order of Kind.
const struct {
    // Space-separated names that entry() resolves, either to a window member it maps by hand or to
    // a direct child QAction with that object name.
    const char *entries;
    // One character per Kind, nine in all; for example "011111110" expects the entries off for
    // NoEditor and OtherEditor and on for the seven kinds in between.
    const char *states;
} stateTable[] = {
    {"actionNew actionOpen actionOpenWorkspace actionSaveWorkspace actionSaveWorkspaceAs actionCloseWorkspace "
     "actionPreferences actionExit actionODBCAdministrator actionAbout actionHelp toolArrow",
     "111111111"},
    {"actionClose actionCloseAll actionSave actionSaveAs actionPrint actionSelectAll", "011111110"},
    {"actionInsertFile actionIndent actionUnindent actionCompleteWord actionInsertFileComment "
     "actionInsertStatementComment actionFind actionFindNext actionReplace actionGotoLine actionLineNumbers "
     "actionSelectionMargin",
     "000000110"},
    {"actionExportBitmap actionExportSvg actionExportHTML actionPageSetup actionPrintReport", "011111000"},
    {"actionCut actionCopy actionDelete", "001000010"},
    {"actionPaste", "001000110"},
    // On for exactly one selected object (selection); the busy diagram has two.
    {"actionSymbolProperties", "000000000"},
    {"actionSelectNone actionAdjustToText actionToFront actionToBack actionAlignLeft "
     "actionAlignHCenter actionAlignRight actionAlignTop actionAlignVCenter actionAlignBottom actionObjAlignLeft "
     "actionObjAlignHCenter actionObjAlignRight actionObjAlignTop actionObjAlignVCenter actionObjAlignBottom",
     "001000000"},
    {"actionSelectLines actionSelectArcs actionSelectRectangles actionSelectEllipses actionSelectTexts "
     "actionSelectTitles actionSelectImages actionHideLines actionHideArcs actionHideRectangles "
     "actionHideEllipses actionHideTexts actionHideTitles actionHideImages",
     "011111000"},
    {"actionSelectTables actionSelectReferences actionHideTables actionHideReferences", "000011000"},
    {"actionSelectInherits actionHideInherits", "000010000"},
    // Views and derived tables where the model has them.
    {"actionSelectViews actionHideViews actionSelectTablesDerived actionHideTablesDerived actionDrawView toolView "
     "actionDrawTableDerived toolTableDerived",
     "000010000"},
    {"actionSelectEntities actionSelectRelationships actionSelectAssociations actionSelectAssociationLinks "
     "actionSelectInheritanceLinks actionHideEntities actionHideRelationships actionHideAssociations "
     "actionHideAssociationLinks actionHideInheritanceLinks",
     "000100000"},
    {"actionZoomIn actionZoomOut zoomBox actionGrid actionPageBreaks", "011111000"},
    {"actionDrawArrow actionDrawText actionDrawTitle actionDrawLine actionDrawArc actionDrawRectangle "
     "actionDrawRectangleRound actionDrawEllipse actionDrawImage toolText toolTitle toolLine toolArc "
     "toolRectangle toolSquircle toolEllipse toolImage",
     "011111000"},
    {"actionDrawTable toolTable actionDrawReference toolReference actionNewPMRule toolPMRule", "000011000"},
    {"actionDrawInherit toolInherit actionNewPMDomain toolPMDomain", "000010000"},
    {"actionNewSequence toolSequence actionNewProcedure toolProcedure actionNewTrigger toolTrigger "
     "actionNewFunction toolFunction",
     "000010000"},
    {"actionDrawEntity toolEntity actionDrawRelationship toolRelationship actionDrawAssociation toolAssociation "
     "actionDrawAssociationLink toolAssociationLink actionDrawInheritanceLink toolInheritanceLink "
     "actionNewLMRule toolLMRule actionNewLMDomain toolLMDomain actionNewDataItem toolDataItem "
     "actionCreatePhysicalModel",
     "000100000"},
    {"actionModelProperties actionValidate", "000111000"},
    {"actionShowDependencies", "000011000"},
    {"actionCreateLogicalModel", "000011000"},
    // Every physical model writes its create script; the test models offer
    // no reverse engineering or import.
    {"actionDatabaseCreate", "000011000"},
    {"actionDatabaseReverse actionImport", "000000000"},
    {"actionFontColor fontColorButton actionLineColor lineColorButton lineStyleBox lineWidthBox actionFillColor "
     "fillColorButton fillStyleBox",
     "011111000"},
    {"fontChooser", "011111110"},
    {"actionShowSchemas actionShowTables actionShowViews actionShowColumns actionShowIndexes "
     "actionShowPrimaryKey actionShowForeignKeys actionShowSpecialColumns actionShowProcedures "
     "actionShowProcedureColumns actionShowDataTypes actionExecute actionExecuteToFile actionStopQuery "
     "actionExecuteNP actionExecuteAll actionCommit actionRollback",
     "000000000"},
    // The SQL files here are the workspace's own, on no data source.
    {"actionConnect actionDisconnect", "000000000"},
};

// The commands whose slot a diagram editor may not offer yet, with that
// slot: while it lacks the slot the command stays off.
const struct {
    const char *entry;
    // Written as a normalized signature with its parentheses, the form QMetaObject::indexOfSlot
    // looks up.
    const char *slot;
} offeredCommands[] = {
    {"actionCut", "slotCut()"}, {"actionCopy", "slotCopy()"}, {"actionPaste", "slotPaste()"},
    {"actionExportBitmap", "slotExportBitmap()"}, {"actionExportSvg", "slotExportSvg()"},
    {"actionExportHTML", "slotExportHTML()"}, {"actionPrint", "slotPrint()"},
    {"actionPrintReport", "slotPrintReport()"},
};

// Looks the entry up in offeredCommands: a listed entry counts as offered only when the editor's
// meta-object has its slot, and an unlisted entry always counts as offered. For example
// "actionCut" on an editor without slotCut() gives false, while "actionDelete" gives true for any
// editor.
bool offers(QObject *editor, const QString &entry)
{
    for (const auto &c : offeredCommands)
        if (entry == QLatin1String(c.entry))
            return editor->metaObject()->indexOfSlot(c.slot) >= 0;
    // Entries outside the list don't depend on a slot, so the caller's expectation from the table
    // stands unchanged.
    return true;
}

unsigned errorsLogged()
{
    // Tests take two readings and compare their difference, so errors logged earlier in the run
    // don't count against the test at hand.
    return qzwidgets::Logger::instance()->errorsLogged();
}

} // namespace

// Each test function gets a fresh window from init() and loses it in cleanup(), with settings
// cleared on both sides, so no editor, connection or stored value carries from one test to the
// next.
class tst_EditorWiring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void actionStates_data();
    void actionStates();
    void everyEntryInTheTable();
    void diagramCommands();
    void modelCommandsReachTheEditor_data();
    void modelCommandsReachTheEditor();
    void sqlCommands();
    void physicalModelOutput();
    void databaseCommandsFollowTheModel();
    void switchingDiagramEditors();
    void closingEditors();
    void selection_data();
    void selection();
    void clipboardSlots_data();
    void clipboardSlots();
    void sqlEditorStatus();
    void sqlEditorOnOpenConnection();
    void sqlEditorWiredWhileRunning();
    void gotoLine();
    void reconnectRebuilds();
    void unknownEditorWarns();
    void failedConnectionIsAnError();
    void accessorsByExactClass();
    void zoom();
    void colourButtonsColourTheSelection();
    void logicalModelEditor();

private:
    // Maps a table name to the window's widget or action; returns null for an unknown name, which
    // actionStates then reports by that name.
    QObject *entry(const QString &name) const;
    // Enabled state of an action, or of the widget for any other entry.
    static bool isOn(QObject *entry);
    // Makes the editor of a kind current (null for NoEditor).
    MVCEditor *open(Kind kind);
    // A new SQL file of the container in its own editor, current.
    SQLFileEditor *openSQL(MVCContainer *container);

    // The window under test; created in init() and deleted in cleanup().
    Schemawright *w = nullptr;
    // The recording logger installed as w->logger in init(); tests read its recorded lines.
    RecordingLogger *log = nullptr;
};

void tst_EditorWiring::initTestCase()
{
    // The organization and application names come first because a QSettings built with no
    // arguments takes its location from them.
    QCoreApplication::setOrganizationName(QStringLiteral("SchemawrightTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_editorwiring"));
    swtest::isolateSettings();
    swtest::keepOdbcDriversLoaded();
    ek::keepQtMessagesInTest();
}

void tst_EditorWiring::init()
{
    // The one test of a failing connection expects Qt's warnings.
    if (qstrcmp(QTest::currentTestFunction(), "failedConnectionIsAnError") != 0)
        swtest::failOnConnectWarnings();
    // Cleared before the window is built so it starts from default settings whatever an earlier
    // test stored.
    QSettings().clear();
    w = new Schemawright(nullptr);
    // The window's own logger is replaced before any editor opens, so every message a test causes
    // is recorded by the RecordingLogger.
    delete w->logger;
    w->logger = log = new RecordingLogger(QStringLiteral("Schemawright"));
}

void tst_EditorWiring::cleanup()
{
    // SQL files and diagrams left modified close without a question.
    swtest::DiscardChanges discard;
    // Deleting the window closes whatever the test left open; the DiscardChanges guard above is
    // still in scope here, which is what keeps those closes from asking.
    delete w;
    w = nullptr;
    // Cleared again so values a test writes, such as the statement-comment template in
    // sqlCommands, never reach the next test.
    QSettings().clear();
}

QObject *tst_EditorWiring::entry(const QString &name) const
{
    // Names listed here map straight to the window's members, by pointer rather than by object
    // name; any other name falls through to the lookup below.
    const struct {
        const char *name;
        QObject *object;
    } members[] = {
        {"toolArrow", w->toolArrow}, {"toolText", w->toolText}, {"toolTitle", w->toolTitle},
        {"toolLine", w->toolLine}, {"toolArc", w->toolArc}, {"toolRectangle", w->toolRectangle},
        {"toolSquircle", w->toolSquircle}, {"toolImage", w->toolImage}, {"toolEllipse", w->toolEllipse},
        {"toolTable", w->toolTable}, {"toolTableDerived", w->toolTableDerived}, {"toolView", w->toolView},
        {"toolReference", w->toolReference}, {"toolInherit", w->toolInherit}, {"toolSequence", w->toolSequence},
        {"toolPMDomain", w->toolPMDomain}, {"toolProcedure", w->toolProcedure}, {"toolFunction", w->toolFunction},
        {"toolTrigger", w->toolTrigger}, {"toolPMRule", w->toolPMRule}, {"toolEntity", w->toolEntity},
        {"toolRelationship", w->toolRelationship}, {"toolAssociation", w->toolAssociation},
        {"toolAssociationLink", w->toolAssociationLink}, {"toolInheritanceLink", w->toolInheritanceLink},
        {"toolLMRule", w->toolLMRule}, {"toolLMDomain", w->toolLMDomain}, {"toolDataItem", w->toolDataItem},
        {"zoomBox", w->zoomBox}, {"fontColorButton", w->fontColorButton}, {"lineColorButton", w->lineColorButton},
        {"fillColorButton", w->fillColorButton}, {"fontChooser", w->fontChooser}, {"lineStyleBox", w->lineStyleBox},
        {"lineWidthBox", w->lineWidthBox}, {"fillStyleBox", w->fillStyleBox},
        {"actionFontColor", w->actionFontColor}, {"actionLineColor", w->actionLineColor},
        {"actionFillColor", w->actionFillColor},
    };
    for (const auto &m : members)
        if (name == QLatin1String(m.name))
            return m.object;
    // Only direct children are searched, so an action of the same name deeper in the widget tree
    // isn't picked up; null if nothing matches.
    return w->findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

bool tst_EditorWiring::isOn(QObject *entry)
{
    if (auto *action = qobject_cast<QAction *>(entry))
        return action->isEnabled();
    // Anything that isn't a QAction is taken to be a widget.
    return static_cast<QWidget *>(entry)->isEnabled();
}

// A project opens the file through its own slot and anything else goes through the workspace, so
// the file belongs to the given container; returns null if no SQLFile comes back or its editor
// fails to open.
SQLFileEditor *tst_EditorWiring::openSQL(MVCContainer *container)
{
    SQLFile *file = nullptr;
    if (auto *project = qobject_cast<WQProject *>(container))
        file = qobject_cast<SQLFile *>(project->slotOpenSQLFile(QString()));
    else
        file = qobject_cast<SQLFile *>(w->getWorkspace()->createSQLFile(QString()));
    if (!file || !file->slotOpenEditor())
        return nullptr;
    return file->getSQLFileEditor();
}

// Diagrams and SQL files are opened through the workspace and return before the tab code, so their
// own opening must make them current, which actionStates checks; the model and other editors are
// built here around test models and made current by hand.
MVCEditor *tst_EditorWiring::open(Kind kind)
{
    WQWorkspace *ws = w->getWorkspace();
    MVCEditor *editor = nullptr;
    switch (kind) {
    // KindCount is no real kind; it shares NoEditor's case so the switch covers every enumerator.
    case NoEditor:
    case KindCount:
        return nullptr;
    case DiagramIdle:
    case DiagramBusy: {
        auto *diagram = qobject_cast<DDiagram *>(ws->openDocument(QStringLiteral("cm"), QString()));
        // A failed open or a non-diagram editor gives null, which the caller's checks then catch.
        auto *d = qobject_cast<DDiagramEditor *>(diagram ? diagram->getEditor() : nullptr);
        // Two selected objects give the busy state: the table expects Cut, Copy and Delete on
        // there, and Symbol Properties off because it needs exactly one selected object.
        if (d && kind == DiagramBusy) {
            // The rectangle's left edge at x=100 and the ellipse's at x=300 differ, so the
            // alignment row of diagramCommands can only pass if the command moved one of them.
            DRectangle *box = diagram->getNewDRectangle(QPoint(100, 100), DRectangle::Plain);
            box->setGeometry(QRect(100, 100, 80, 40));
            DEllipse *ring = diagram->getNewDEllipse(QPoint(300, 200));
            ring->setGeometry(QRect(300, 200, 60, 60));
            d->getContainer()->setSelected(box, true);
            d->getContainer()->setSelected(ring, true);
        }
        return d;
    }
    case Logical:
        editor = new ek::LMModelEditor(new ek::LMModel(ws));
        break;
    case PhysicalCapable:
    case PhysicalBare:
        // The second argument is true only for PhysicalCapable; it is the one difference between
        // the two physical kinds.
        editor = new ek::PMModelEditor(new ek::ShopModel(ws, kind == PhysicalCapable));
        break;
    case SqlIdle:
    case SqlSelected: {
        SQLFileEditor *s = openSQL(ws);
        if (s && kind == SqlSelected) {
            // Text is set first, since selecting all of an empty document selects nothing and the
            // SqlSelected column would then read like SqlIdle.
            s->getTextEditor()->setPlainText(QStringLiteral("SELECT 1"));
            s->getTextEditor()->selectAll();
        }
        return s;
    }
    case OtherEditor:
        // An editor class the window has no case for; unknownEditorWarns expects the window to log
        // a warning about it.
        editor = new ek::NotesEditor(new MVCModelFile(ws));
        break;
    }
    // The tab is titled with the kind's name; setCurrentWidget after it makes this editor the
    // current one even when other tabs are already open.
    w->getTabWidget()->addTab(editor, QLatin1String(kindNames[kind]));
    w->getTabWidget()->setCurrentWidget(editor);
    return editor;
}

void tst_EditorWiring::actionStates_data()
{
    // One row per Kind, named from kindNames, so a failure names the editor state it happened in.
    QTest::addColumn<int>("kind");
    for (int k = 0; k < KindCount; ++k)
        QTest::newRow(kindNames[k]) << k;
}

void tst_EditorWiring::actionStates()
{
    QFETCH(int, kind);
    const unsigned errorsBefore = errorsLogged();
    MVCEditor *editor = open(Kind(kind));
    // Only NoEditor may give null; a failed open of any other kind stops the row here.
    QVERIFY(kind == NoEditor || editor);
    // For NoEditor both sides are null, so this also checks that a fresh window has no current
    // editor.
    QCOMPARE(w->getCurrentEditor(), editor);
    auto *diagramEditor = qobject_cast<DDiagramEditor *>(editor);

    QStringList wrong;
    for (const auto &row : stateTable) {
        for (const QString &name : QString::fromLatin1(row.entries).split(QLatin1Char(' '))) {
            QObject *e = entry(name);
            QVERIFY2(e, qPrintable(name));
            // The character at the kind's index decides; for example the Paste row "001000110"
            // expects it on only for DiagramBusy, SqlIdle and SqlSelected.
            bool expected = row.states[kind] == '1';
            // A diagram editor: a command it does not offer yet stays off,
            // and pasting needs something to paste.
            if (diagramEditor) {
                // For a diagram editor a '1' holds only if the editor has the command's slot, so
                // one row can serve every diagram kind whatever slots each class has.
                expected = expected && offers(editor, name);
                if (name == QLatin1String("actionPaste"))
                    expected = expected && diagramEditor->getCanPaste();
            }
            // Mismatches are collected rather than failed one by one, so one run names them all;
            // "actionPaste on" means expected off but found on, "off" the reverse.
            if (isOn(e) != expected)
                wrong << QStringLiteral("%1 %2").arg(name, expected ? QStringLiteral("off") : QStringLiteral("on"));
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    // Every connection of the kind was made.
    QCOMPARE(errorsLogged() - errorsBefore, 0u);
}

void tst_EditorWiring::everyEntryInTheTable()
{
    QStringList listed;
    for (const auto &row : stateTable)
        listed << QString::fromLatin1(row.entries).split(QLatin1Char(' '));
    // removeDuplicates returns how many names it dropped, so zero means each name is listed once.
    QCOMPARE(listed.removeDuplicates(), 0);
    QStringList missing;
    for (QAction *a : w->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Tab actions are skipped here and checked by identity in the loop below; Undo and Redo
        // are kept out of the table.
        if (qobject_cast<PLWTabAction *>(a) || a == w->actionUndo || a == w->actionRedo)
            continue;
        // The three colour actions are named after their members, the names the table uses, rather
        // than by their object names.
        const QString name = a == w->actionFontColor   ? QStringLiteral("actionFontColor")
                             : a == w->actionLineColor ? QStringLiteral("actionLineColor")
                             : a == w->actionFillColor ? QStringLiteral("actionFillColor")
                                                       : a->objectName();
        if (!listed.contains(name))
            missing << name;
    }
    // A tab action counts as listed when some table name resolves through entry() to that very
    // object; a missing one is reported by its text.
    for (PLWTabAction *t : w->findChildren<PLWTabAction *>())
        if (!std::any_of(listed.cbegin(), listed.cend(), [&](const QString &n) { return entry(n) == t; }))
            missing << t->text();
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

// The diagram editor's commands, each on a fresh editor with a rectangle
// and an ellipse selected, by what they do to the diagram.
void tst_EditorWiring::diagramCommands()
{
    // Pointers taken before the command runs, so done() can still name each object after the
    // command has reordered or emptied the diagram's list.
    struct Scene {
        DDiagramEditor *editor;
        DDiagram *diagram;
        DObject *box;
        DObject *ring;
    };
    const struct {
        const char *what;
        std::function<void(Schemawright *)> act;
        std::function<bool(const Scene &)> done;
    } rows[] = {
        {"Delete", [](Schemawright *w) { w->actionDelete->trigger(); },
         [](const Scene &s) { return s.diagram->getObjects().isEmpty(); }},
        {"Select None", [](Schemawright *w) { w->actionSelectNone->trigger(); },
         [](const Scene &s) { return s.editor->getContainer()->getSelectionCount() == 0; }},
        {"select Ellipses",
         [](Schemawright *w) {
             // Nothing is selected first because open() left both objects selected; without this
             // the rectangle would stay selected and done() would fail.
             w->actionSelectNone->trigger();
             w->actionSelectEllipses->trigger();
         },
         [](const Scene &s) { return s.ring->isSelected() && !s.box->isSelected(); }},
        {"hide Rectangles", [](Schemawright *w) { w->actionHideRectangles->setChecked(true); },
         [](const Scene &s) { return s.box->hidden() && !s.ring->hidden(); }},
        {"Page Breaks",
         [](Schemawright *w) {
             // Page breaks are switched off first so the trigger starts from a known state; done()
             // then expects them on.
             w->currentDiagramEditor()->getContainer()->setPageBreaks(false);
             w->actionPageBreaks->trigger();
         },
         [](const Scene &s) { return s.editor->getPageBreaks(); }},
        {"To Back", [](Schemawright *w) {
             // Only the ellipse, the second object in the list, is left selected and sent back;
             // done() expects it to come first.
             w->actionSelectNone->trigger();
             w->actionSelectEllipses->trigger();
             // With one object selected To Back is off, as the selection test shows, and
             // QAction::trigger does nothing on a disabled action.
             w->actionToBack->setEnabled(true);
             w->actionToBack->trigger();
         },
         [](const Scene &s) { return s.diagram->getObjects().first() == s.ring; }},
        {"object alignment left", [](Schemawright *w) { w->actionObjAlignLeft->trigger(); },
         [](const Scene &s) {
             auto left = [](DObject *o) { return static_cast<DRectangle *>(o)->getGeometry().left(); };
             return left(s.box) == left(s.ring);
         }},
        {"line width", [](Schemawright *w) { w->lineWidthBox->setValue(7); },
         [](const Scene &s) { return s.box->getPen().width() == 7 && s.ring->getPen().width() == 7; }},
        {"line style", [](Schemawright *w) { emit w->lineStyleBox->activated(QStringLiteral("Dot")); },
         [](const Scene &s) { return s.box->getPen().style() == Qt::DotLine; }},
        {"fill style", [](Schemawright *w) { emit w->fillStyleBox->activated(QStringLiteral("Cross")); },
         [](const Scene &s) { return s.ring->getBrush().style() == Qt::CrossPattern; }},
        {"zoom box", [](Schemawright *w) { emit w->zoomBox->textActivated(QStringLiteral("120%")); },
         [](const Scene &s) { return qAbs(s.editor->getContainer()->getZoom() - 1.2) < 1e-9; }},
        {"draw mode from the tool box", [](Schemawright *w) { w->toolEllipse->trigger(); },
         [](const Scene &s) { return s.diagram->getDrawMode() == int(DDiagram::DrawEllipse); }},
    };
    // Each row opens a fresh busy diagram, so one command's effect can't reach the next row's
    // check.
    for (const auto &row : rows) {
        auto *editor = qobject_cast<DDiagramEditor *>(open(DiagramBusy));
        QVERIFY(editor);
        DDiagram *diagram = editor->getDDiagram();
        // open(DiagramBusy) adds exactly the rectangle and then the ellipse, the order Scene's box
        // and ring depend on.
        QCOMPARE(diagram->getObjects().size(), 2);
        const Scene scene{editor, diagram, diagram->getObjects().at(0), diagram->getObjects().at(1)};
        row.act(w);
        QVERIFY2(row.done(scene), row.what);
        // Marked unmodified so the close that follows asks no question; the editor is then closed
        // before the next row opens another.
        diagram->setModified(false);
        diagram->slotCloseEditor();
        // The hide-rectangles row leaves the window's action checked, and that state outlives the
        // editor, so it is unchecked for the next row.
        w->actionHideRectangles->setChecked(false);
    }
}

void tst_EditorWiring::modelCommandsReachTheEditor_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("call");

    const struct {
        Kind kind;
        const char *sender;
        const char *call;
    } rows[] = {
        {Logical, "actionSelectEntities", "slotSelectEntities"},
        {Logical, "toolAssociationLink", "slotSetDrawModeAssociationLink"},
        {Logical, "actionNewLMDomain", "slotNewDomain"},
        {Logical, "actionHideInheritanceLinks", "slotHideInheritanceLinks 1"},
        {Logical, "actionModelProperties", "slotProperties"},
        {PhysicalCapable, "toolPMDomain", "slotNewDomain"},
        {PhysicalCapable, "actionDrawInherit", "slotSetDrawModeInherit"},
        {PhysicalCapable, "toolReference", "slotSetDrawModeReference"},
        {PhysicalCapable, "actionSelectInherits", "slotSelectInherits"},
        {PhysicalCapable, "actionHideTables", "slotHideTables 1"},
        {PhysicalCapable, "actionShowDependencies", "slotShowDependencies"},
    };
    // Row names join the kind's name and the sender, for example "logical actionSelectEntities".
    for (const auto &r : rows)
        QTest::addRow("%s %s", kindNames[r.kind], r.sender)
            << int(r.kind) << QString::fromLatin1(r.sender) << QString::fromLatin1(r.call);
}

void tst_EditorWiring::modelCommandsReachTheEditor()
{
    QFETCH(int, kind);
    QFETCH(QString, sender);
    QFETCH(QString, call);
    // Every row's kind is Logical or PhysicalCapable, built by open() as editorkit editors; the
    // cast depends on both being ek::ModelEditor.
    auto *editor = static_cast<ek::ModelEditor *>(open(Kind(kind)));
    auto *action = qobject_cast<QAction *>(entry(sender));
    QVERIFY(action);
    QVERIFY2(action->isEnabled(), "a command that reaches its editor is enabled");
    action->trigger();
    // calls records each slot the editor received, so a single matching entry means one trigger
    // reached one slot once; a checkable command's entry carries its new state, as in
    // "slotHideTables 1".
    QCOMPARE(editor->calls, QStringList{call});
}

// The SQL file editor's commands by what they do to its text.
void tst_EditorWiring::sqlCommands()
{
    auto *editor = qobject_cast<SQLFileEditor *>(open(SqlIdle));
    QVERIFY(editor);
    qzwidgets::TextEditor *text = editor->getTextEditor();
    text->setPlainText(QStringLiteral("SELECT 1;\nSELECT 2;"));
    w->actionSelectAll->trigger();
    // QTextCursor::selectedText turns the newline into a paragraph separator, one character for
    // one, so the two lengths still match when everything is selected.
    QCOMPARE(text->textCursor().selectedText().size(), text->toPlainText().size());
    QVERIFY(w->actionCut->isEnabled() && w->actionDelete->isEnabled());
    w->actionDelete->trigger();
    QVERIFY(text->toPlainText().isEmpty());
    // After the delete nothing is selected, so the editor's reports must have turned Cut and Copy
    // off again.
    QVERIFY(!w->actionCut->isEnabled() && !w->actionCopy->isEnabled());

    text->setPlainText(QStringLiteral("SELECT 1;"));
    w->actionIndent->trigger();
    // Either a space or a tab, whichever the editor indents with.
    QVERIFY(text->toPlainText().startsWith(QLatin1Char(' ')) || text->toPlainText().startsWith(QLatin1Char('\t')));
    w->actionUnindent->trigger();
    // Unindent after indent must give back the text exactly.
    QCOMPARE(text->toPlainText(), QStringLiteral("SELECT 1;"));
    const bool numbers = editor->getLineNumbers();
    w->actionLineNumbers->trigger();
    QCOMPARE(editor->getLineNumbers(), !numbers);
    const bool margin = editor->getSelectionMargin();
    w->actionSelectionMargin->trigger();
    QCOMPARE(editor->getSelectionMargin(), !margin);
    // The template goes into settings before the command runs; with the text "SELECT 1;" the
    // command is expected to turn "%NAME%" into "SELECT", giving "-- SELECT statement" on the
    // first line.
    QSettings().setValue(QStringLiteral("/Plinthwork/SQLFileEditorEditorArea/Defaults/Comments/Statement"),
                         QStringLiteral("-- %NAME% statement"));
    w->actionInsertStatementComment->trigger();
    QVERIFY(text->toPlainText().startsWith(QStringLiteral("-- SELECT statement\n")));
    // Marked unmodified so the file closes without needing an answer.
    editor->getSQLFile()->setModified(false);
}

// Create, reverse engineering and import come on with a model that offers
// them, and go off again with one that does not.
void tst_EditorWiring::databaseCommandsFollowTheModel()
{
    // The order Create, Reverse Engineer, Import is the order of each expected list below.
    const QList<QAction *> commands{w->actionDatabaseCreate, w->actionDatabaseReverse, w->actionImport};
    auto states = [&] {
        QList<bool> on;
        for (QAction *a : commands)
            on << a->isEnabled();
        return on;
    };
    // Built by hand because open() has no kind for a ServingModel; the tab steps are the same ones
    // open() uses.
    auto *serving = new ek::PMModelEditor(new ServingModel(w->getWorkspace()));
    w->getTabWidget()->addTab(serving, QStringLiteral("serving"));
    w->getTabWidget()->setCurrentWidget(serving);
    QCOMPARE(states(), (QList<bool>{true, true, true}));
    // A capable ShopModel gives Create alone, so the change shows the commands are read afresh for
    // each current model rather than left on.
    open(PhysicalCapable);
    QCOMPARE(states(), (QList<bool>{true, false, false}));
    w->getTabWidget()->setCurrentWidget(serving);
    QCOMPARE(states(), (QList<bool>{true, true, true}));
    // Reverse Engineer is off while a run of the model goes on.
    auto *model = static_cast<PMModel *>(serving->getMVCModel());
    // A running reverse turns only Reverse Engineer off and leaves Create and Import on;
    // signalling its end brings it back.
    emit model->signalReverseRunning(true);
    QCOMPARE(states(), (QList<bool>{true, false, true}));
    emit model->signalReverseRunning(false);
    QCOMPARE(states(), (QList<bool>{true, true, true}));
}

void tst_EditorWiring::physicalModelOutput()
{
    auto *editor = static_cast<ek::PMModelEditor *>(open(PhysicalCapable));
    auto *model = static_cast<ek::ShopModel *>(editor->getMVCModel());
    WQOutput *output = w->getOutput();
    // Each message is sent by the signal of its kind, and each must land on its own page; the
    // pages of a fresh window start empty, so each message is entry 0.
    emit editor->signalMessageReverse(QStringLiteral("INFORMATION"), QStringLiteral("3 tables read"));
    emit editor->signalMessageGeneration(QStringLiteral("WARNING"), QStringLiteral("no primary key"));
    emit model->signalMessageImport(QStringLiteral("ERROR"), QStringLiteral("row 4 refused"));
    QCOMPARE(output->pageReverse->getText(0), QStringLiteral("3 tables read"));
    QCOMPARE(output->pageGeneration->getCategory(0), QStringLiteral("WARNING"));
    QCOMPARE(output->pageImport->getText(0), QStringLiteral("row 4 refused"));
    // Showing the reverse page and clearing the generation page are separate signals of the
    // editor, each checked on its own.
    emit editor->signalOutputReverseShow();
    QCOMPARE(output->tabWidget->currentWidget(), static_cast<QWidget *>(output->pageReverse));
    emit editor->signalOutputGenerationClear();
    QCOMPARE(output->pageGeneration->getCount(), 0);

    // The progress bar follows the model: initialize with 4 sets the maximum to 4, one update
    // moves it to 1, and done fills it to 4.
    emit model->signalInitializeProgress(4);
    emit model->signalUpdateProgress();
    QCOMPARE(w->progressBar->maximum(), 4);
    QCOMPARE(w->progressBar->value(), 1);
    emit model->signalDoneProgress();
    QCOMPARE(w->progressBar->value(), 4);
}

void tst_EditorWiring::switchingDiagramEditors()
{
    auto *first = qobject_cast<DDiagramEditor *>(open(DiagramBusy));
    auto *second = qobject_cast<DDiagramEditor *>(open(DiagramBusy));
    QVERIFY(first && second);
    // The last editor opened is the current one.
    QCOMPARE(w->getCurrentEditor(), second);
    DDiagram *firstDiagram = first->getDDiagram();
    DDiagram *secondDiagram = second->getDDiagram();
    // A command reaches only the current editor.
    w->actionSelectNone->trigger();
    QCOMPARE(second->getContainer()->getSelectionCount(), 0);
    // The first editor keeps both its selected objects; only the second lost them.
    QCOMPARE(first->getContainer()->getSelectionCount(), 2);
    // The old editor's selection no longer reaches the window.
    first->getContainer()->unselectAll();
    // If the first editor's signals still reached the window, selecting all in it would turn
    // Delete and To Front on; the second editor has nothing selected, so both must stay off.
    first->getContainer()->selectAll();
    QVERIFY(!w->actionDelete->isEnabled());
    QVERIFY(!w->actionToFront->isEnabled());
    // Back to the first: its state, and only it, drives the actions again.
    w->getTabWidget()->setCurrentWidget(first);
    QCOMPARE(w->getCurrentEditor(), first);
    // With the first current again its two selected objects turn To Front back on.
    QVERIFY(w->actionToFront->isEnabled());
    w->actionDelete->trigger();
    QVERIFY(firstDiagram->getObjects().isEmpty());
    // Delete emptied the first diagram alone; the second keeps its rectangle and ellipse.
    QCOMPARE(secondDiagram->getObjects().size(), 2);
    // A detached editor's document no longer sets the draw mode from the menu.
    w->actionDrawLine->trigger();
    w->toolEllipse->trigger();
    QCOMPARE(firstDiagram->getDrawMode(), int(DDiagram::DrawEllipse));
    // The second diagram still reads DrawArrow, so neither of the two triggers reached it.
    QCOMPARE(secondDiagram->getDrawMode(), int(DDiagram::DrawArrow));
    // The modified flag of the current document is the edit status.
    firstDiagram->setModified(false);
    // The second diagram, not current, is marked modified and leaves the label empty; only the
    // current one's flag fills it.
    secondDiagram->setModified(true);
    QVERIFY(w->labelEditStatus->pixmap().isNull());
    firstDiagram->setModified(true);
    QVERIFY(!w->labelEditStatus->pixmap().isNull());
    // Its arrow mode resets the tool box.
    w->actionDrawLine->trigger();
    emit firstDiagram->signalSetArrawMode();
    QVERIFY(w->actionDrawArrow->isChecked());
}

void tst_EditorWiring::closingEditors()
{
    auto *editor = qobject_cast<DDiagramEditor *>(open(DiagramBusy));
    QVERIFY(editor);
    DDiagram *diagram = editor->getDDiagram();
    // Save is on while the diagram editor is current.
    QVERIFY(w->actionSave->isEnabled());
    // The diagram is placed in the Properties dock first, so the later check has something that
    // must leave it.
    emit diagram->signalObjectProperties(QStringLiteral("<properties/>"), diagram);
    QCOMPARE(w->propertyEditor->getPropertiesObject(), diagram);

    // The document announces the editor's deletion: disconnected, and its
    // object leaves the Properties dock.
    diagram->setModified(false);
    diagram->slotCloseEditor();
    QVERIFY(!w->getCurrentEditor());
    QVERIFY(w->propertyEditor->getPropertiesObject() != diagram);
    QVERIFY(!w->actionSave->isEnabled());
    QVERIFY(!w->actionDrawText->isEnabled());
    // With no editor the status labels fall back to zeros.
    QCOMPARE(w->labelRows->text(), QStringLiteral("Rows: 0"));
    QCOMPARE(w->labelLine->text(), QStringLiteral("Line: 0"));
    QCOMPARE(w->labelColumn->text(), QStringLiteral("Col: 0"));
    // Once disconnected the closed diagram's modified flag no longer fills the edit-status label.
    diagram->setModified(true);
    QVERIFY(w->labelEditStatus->pixmap().isNull());
    diagram->setModified(false);

    // The current editor's widget destroyed outright: the no-editor state
    // and an empty property editor.
    auto *again = static_cast<ek::PMModelEditor *>(open(PhysicalBare));
    // The model editor's diagram goes into the Properties dock before the delete, so the null
    // afterwards shows the deletion alone emptied it.
    emit again->getDDiagram()->signalObjectProperties(QStringLiteral("<properties/>"), again->getDDiagram());
    delete again;
    QVERIFY(!w->getCurrentEditor());
    QVERIFY(!w->propertyEditor->getPropertiesObject());
    // Close off and New on match the NoEditor column of the table.
    QVERIFY(!w->actionClose->isEnabled());
    QVERIFY(w->actionNew->isEnabled());
}

void tst_EditorWiring::selection_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("on"); // the entries on afterwards; all others of the list off
    // "one" expects Symbol Properties on and To Front, To Back and the object alignments off;
    // "two" expects the reverse of each.
    QTest::newRow("none") << 0 << "actionSelectAll";
    QTest::newRow("one") << 1
                         << "actionSelectAll actionDelete actionSelectNone actionSymbolProperties actionAdjustToText "
                            "actionAlignLeft actionAlignBottom";
    QTest::newRow("two") << 2
                         << "actionSelectAll actionDelete actionSelectNone actionAdjustToText actionAlignLeft "
                            "actionAlignBottom actionToFront actionToBack actionObjAlignTop actionObjAlignHCenter";
}

void tst_EditorWiring::selection()
{
    QFETCH(int, count);
    QFETCH(QString, on);
    auto *editor = qobject_cast<DDiagramEditor *>(open(DiagramBusy));
    QVERIFY(editor);
    DDiagram *diagram = editor->getDDiagram();
    // The rectangle, the first object open() added.
    DObject *box = diagram->getObjects().at(0);
    // One selected object: the format tool bars show its format.
    box->setPen(QPen(QColor(0x12, 0x34, 0x56), 3));
    editor->getContainer()->unselectAll();
    // The box last, so that only a selection of it alone shows its format.
    for (int i = count - 1; i >= 0; --i)
        editor->getContainer()->setSelected(diagram->getObjects().at(count == 1 ? 0 : i), true);
    const QStringList entries = {"actionSelectAll",    "actionDelete",        "actionSelectNone",
                                 "actionSymbolProperties", "actionAdjustToText", "actionAlignLeft",
                                 "actionAlignBottom",  "actionToFront",       "actionToBack",
                                 "actionObjAlignTop",  "actionObjAlignHCenter"};
    const QStringList expected = on.split(QLatin1Char(' '));
    for (const QString &name : entries)
        QVERIFY2(isOn(entry(name)) == expected.contains(name), qPrintable(name));
    // Only with exactly one selected object may the width box show the box's width of 3; for 0 and
    // 2 it must not.
    QCOMPARE(w->lineWidthBox->value() == 3, count == 1);
    diagram->setModified(false);
}

void tst_EditorWiring::clipboardSlots_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("can");
    QTest::addColumn<QString>("on"); // of Cut, Delete, Copy, Paste

    QTest::newRow("diagram can") << int(DiagramIdle) << false << true << "cut delete copy paste";
    QTest::newRow("diagram cannot") << int(DiagramIdle) << false << false << "";
    QTest::newRow("SQL writable") << int(SqlIdle) << false << true << "cut delete copy paste";
    // A read-only SQL editor keeps only Copy, and keeps it even when the editor reports it cannot
    // copy, as the next row shows.
    QTest::newRow("SQL read-only can") << int(SqlIdle) << true << true << "copy";
    QTest::newRow("SQL read-only cannot") << int(SqlIdle) << true << false << "copy";
    // An editor of an unknown class gets no clipboard command whatever it reports.
    QTest::newRow("other editor") << int(OtherEditor) << false << true << "";
    QTest::newRow("other editor cannot") << int(OtherEditor) << false << false << "";
}

void tst_EditorWiring::clipboardSlots()
{
    QFETCH(int, kind);
    QFETCH(bool, readOnly);
    QFETCH(bool, can);
    QFETCH(QString, on);
    MVCEditor *editor = open(Kind(kind));
    // Only an SQL editor has a read-only switch; the other kinds ignore that column.
    if (auto *sql = qobject_cast<SQLFileEditor *>(editor))
        sql->getTextEditor()->setReadOnly(readOnly);
    // The window's slots are called directly with the row's value, standing in for the editor's
    // own reports.
    w->slotChangedCanCut(can);
    w->slotChangedCanCopy(can);
    w->slotChangedCanPaste(can);
    // SkipEmptyParts makes the empty "on" of some rows an empty list instead of one empty name.
    const QStringList expected = on.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const struct {
        QAction *action;
        const char *name;
        const char *entry;
    } clipboard[] = {{w->actionCut, "cut", "actionCut"}, {w->actionDelete, "delete", "actionDelete"},
                     {w->actionCopy, "copy", "actionCopy"}, {w->actionPaste, "paste", "actionPaste"}};
    // offers() is applied to every kind here, so an editor lacking one of the listed slots, such
    // as slotCut(), expects that command off.
    for (const auto &c : clipboard)
        QVERIFY2(c.action->isEnabled() == (expected.contains(QLatin1String(c.name)) && offers(editor, c.entry)),
                 c.name);
}

void tst_EditorWiring::sqlEditorStatus()
{
    // Font and overwrite mode are set before the editor opens, so the checks below show them
    // carried over into it.
    PLWTextEditorManager::manager()->setFont(QFont(QStringLiteral("Monospace"), 13));
    w->slotChangedOverwriteMode(true);
    SQLFileEditor *editor = openSQL(w->getWorkspace());
    QVERIFY(editor);
    // The overwrite mode of the window carries over to the editor.
    QVERIFY(editor->getOverwriteMode());
    QCOMPARE(w->labelRows->text(), QStringLiteral("Rows: 0"));
    QCOMPARE(w->labelCols->text(), QStringLiteral("Cols: 0"));
    QCOMPARE(w->labelLine->text(), QStringLiteral("Line: 0"));
    QCOMPARE(w->labelColumn->text(), QStringLiteral("Col: 0"));
    // The font chooser shows the 13-point font set on the text-editor manager.
    QCOMPARE(w->fontChooser->getFont().pointSize(), 13);
    QCOMPARE(w->actionLineNumbers->isChecked(), editor->getLineNumbers());
    QCOMPARE(w->actionSelectionMargin->isChecked(), editor->getSelectionMargin());
    // The file belongs to the workspace, not to a connected project, so no data source is shown.
    QVERIFY(w->labelDataSource->text().isEmpty());

    // The editor's reports reach the status bar and the clipboard actions.
    editor->getTextEditor()->setPlainText(QStringLiteral("SELECT 1;\nSELECT 22;"));
    // The labels are compared with the editor's own cursor values rather than fixed numbers.
    editor->getTextEditor()->moveCursor(1, 4);
    QCOMPARE(w->labelLine->text(), QStringLiteral("Line: %1").arg(editor->getCursorLine()));
    QCOMPARE(w->labelColumn->text(), QStringLiteral("Col: %1").arg(editor->getCursorColumn()));
    // Setting the text modifies the file, which fills the edit-status label.
    QVERIFY(!w->labelEditStatus->pixmap().isNull());
    emit editor->signalNumRows(250);
    QCOMPARE(w->labelRows->text(), QStringLiteral("Rows: 250"));
    editor->setOverwriteMode(false);
    QCOMPARE(w->labelOverwrite->text(), QStringLiteral("INS"));
    editor->getTextEditor()->selectAll();
    QVERIFY(w->actionCut->isEnabled() && w->actionCopy->isEnabled());
    // fontChanged is emitted by hand after setFont, and the manager's point size then follows to
    // 9.
    w->fontChooser->setFont(QFont(QStringLiteral("Serif"), 9));
    emit w->fontChooser->fontChanged(QFont(QStringLiteral("Serif"), 9));
    QCOMPARE(PLWTextEditorManager::manager()->font().pointSize(), 9);
    // Clearing the modified flag empties the edit-status label again.
    editor->getSQLFile()->setModified(false);
    QVERIFY(w->labelEditStatus->pixmap().isNull());
}

void tst_EditorWiring::sqlEditorOnOpenConnection()
{
    // Skips the test when no SQLite source is set up.
    SWTEST_REQUIRE_SOURCE(swtest::Source::SQLite);
    LoginRecorder login;
    WQProject *project = w->getWorkspace()->openProject(QString());
    project->setDSN(swtest::dsn(swtest::Source::SQLite));
    project->slotConnect(nullptr);
    QVERIFY(project->getConnection()->getIsConnected());

    const QStringList entries = {"actionShowTables", "actionShowDataTypes", "actionExecute", "actionExecuteToFile",
                                 "actionStopQuery",  "actionExecuteNP",     "actionExecuteAll", "actionCommit",
                                 "actionRollback"};
    // Each entry must be on exactly when named in on; an empty on expects every entry off.
    auto check = [&](const char *what, const QString &on) {
        const QStringList expected = on.split(QLatin1Char(' '));
        for (const QString &name : entries)
            QVERIFY2(isOn(entry(name)) == expected.contains(name), qPrintable(QStringLiteral("%1: %2").arg(what, name)));
    };
    SQLFileEditor *editor = openSQL(project);
    QVERIFY(editor);
    QCOMPARE(w->labelDataSource->text(), swtest::dsn(swtest::Source::SQLite));
    // Idle on an open connection: Show Tables, Show Data Types, Execute and Execute To File on;
    // Stop, Execute NP, Execute All, Commit and Rollback off.
    check("idle", QStringLiteral("actionShowTables actionShowDataTypes actionExecute actionExecuteToFile"));

    // A statement that opens a transaction, then away and back: the
    // transaction's commands come back with the editor.
    const QString table = swtest::uniquePrefix("wire") + "t";
    editor->getTextEditor()->setPlainText(QStringLiteral("CREATE TABLE %1 (id INTEGER)").arg(table));
    editor->slotExecute();
    // The statement runs asynchronously, so QTRY_VERIFY waits for the run to end before its state
    // is read.
    QTRY_VERIFY(!editor->getIsRunning());
    QVERIFY(editor->getTransactionPending());
    // Another editor current: the transaction's commands and the data-source label go with the SQL
    // editor.
    open(DiagramIdle);
    QVERIFY(!w->actionCommit->isEnabled());
    QVERIFY(w->labelDataSource->text().isEmpty());
    w->getTabWidget()->setCurrentWidget(editor);
    check("transaction pending", QStringLiteral("actionShowTables actionShowDataTypes actionExecute "
                                                "actionExecuteToFile actionCommit actionRollback"));
    // Rolled back so the table isn't left in the database.
    QVERIFY(editor->rollback());

    // A project that is not connected: no data-source command.
    WQProject *offline = w->getWorkspace()->openProject(QString());
    QVERIFY(openSQL(offline));
    check("offline", QString());
    QVERIFY(w->labelDataSource->text().isEmpty());
    // Disconnected here so the connection ends before the window is deleted.
    project->slotDisconnect();
}

void tst_EditorWiring::sqlEditorWiredWhileRunning()
{
    // Skips the test when no PostgreSQL source is set up.
    SWTEST_REQUIRE_SOURCE(swtest::Source::PostgreSQL);
    LoginRecorder login;
    WQProject *project = w->getWorkspace()->openProject(QString());
    project->setDSN(swtest::dsn(swtest::Source::PostgreSQL));
    project->setUID(swtest::user(swtest::Source::PostgreSQL));
    project->setPWD(swtest::password(swtest::Source::PostgreSQL));
    project->slotConnect(nullptr);
    QVERIFY(project->getConnection()->getIsConnected());
    SQLFileEditor *editor = openSQL(project);
    QVERIFY(editor);
    // A sleep of sixty seconds keeps the statement running through every check below until Stop
    // ends it.
    editor->getTextEditor()->setPlainText(QStringLiteral("SELECT pg_sleep(60)"));
    w->slotExecute();
    QVERIFY(editor->getIsRunning());
    open(DiagramIdle);
    // Stop follows the running editor and goes off while another editor is current.
    QVERIFY(!w->actionStopQuery->isEnabled());
    w->getTabWidget()->setCurrentWidget(editor);
    QVERIFY(editor->getIsRunning());
    // Back to the running editor: Execute and Execute To File stay off while the others named
    // below come back on.
    for (QAction *a : {w->actionExecute, w->actionExecuteToFile})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    for (QAction *a : {w->actionStopQuery, w->actionExecuteNP, w->actionExecuteAll, w->actionShowTables})
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    w->actionStopQuery->trigger();
    // Stop ends the run at once, and Execute turns back on.
    QVERIFY(!editor->getIsRunning());
    QVERIFY(w->actionExecute->isEnabled());
    // Rolled back only if the run left a transaction open.
    if (editor->getTransactionPending())
        QVERIFY(editor->rollback());
    project->slotDisconnect();
}

void tst_EditorWiring::gotoLine()
{
    // No SQL editor current: nothing is asked.
    open(DiagramIdle);
    // With a diagram editor current the slot returns false without opening a dialog.
    QVERIFY(!w->slotGotoLine());
    SQLFileEditor *editor = openSQL(w->getWorkspace());
    QVERIFY(editor);
    // Five lines of text.
    editor->getTextEditor()->setPlainText(QStringLiteral("a\nb\nc\nd\ne"));
    QVERIFY(w->actionGotoLine->isEnabled());
    // Queued before the trigger: the dialog is modal and blocks inside trigger(), so the
    // zero-delay timer runs inside its event loop and answers it.
    QTimer::singleShot(0, w, [] {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->intMaximum(), 6);
        dialog->setIntValue(4);
        dialog->accept();
    });
    w->actionGotoLine->trigger();
    QCOMPARE(editor->getCursorLine(), 3);
    QCOMPARE(w->labelLine->text(), QStringLiteral("Line: 3"));
    editor->getSQLFile()->setModified(false);
}

void tst_EditorWiring::reconnectRebuilds()
{
    // Without an editor nothing happens.
    w->slotReconnectEditor();
    QVERIFY(!w->actionClose->isEnabled());

    auto *editor = qobject_cast<DDiagramEditor *>(open(DiagramIdle));
    QVERIFY(editor);
    DDiagram *diagram = editor->getDDiagram();
    QVERIFY(!w->actionObjAlignTop->isEnabled());
    // Changed behind the window's back: a reconnection reads it afresh.
    const QSignalBlocker quiet(editor);
    DObject *a = diagram->getNewDRectangle(QPoint(10, 10), DRectangle::Plain);
    DObject *b = diagram->getNewDEllipse(QPoint(200, 10));
    editor->getContainer()->setSelected(a, true);
    editor->getContainer()->setSelected(b, true);
    editor->getContainer()->setPageBreaks(!editor->getPageBreaks());
    QVERIFY(!w->actionObjAlignTop->isEnabled());
    // The workspace's reconnect signal makes the window read the editor's state afresh: two
    // selected objects turn Object Align Top on.
    emit w->getWorkspace()->signalReconnectEditor();
    QVERIFY(w->actionObjAlignTop->isEnabled());
    QCOMPARE(w->actionPageBreaks->isChecked(), editor->getPageBreaks());
    // One connection each, not two: a toggling command acts once.
    const bool breaks = editor->getPageBreaks();
    // A single trigger toggles page breaks exactly once; a second connection would toggle them
    // back and the comparison would fail.
    w->actionPageBreaks->trigger();
    QCOMPARE(editor->getPageBreaks(), !breaks);
    // Marked unmodified so the diagram closes without a question.
    diagram->setModified(false);
}

void tst_EditorWiring::unknownEditorWarns()
{
    open(OtherEditor);
    // Exactly one line names the unknown class.
    QCOMPARE(log->lines.filter(QStringLiteral("Unknown MVCEditor type editorkit::NotesEditor")).size(), 1);
    QVERIFY(log->lines.last().startsWith(QStringLiteral("WARNING: [")));
    // Close off matches the OtherEditor column of the table.
    QVERIFY(!w->actionClose->isEnabled());
    open(DiagramIdle);
    QCOMPARE(log->lines.filter(QStringLiteral("Unknown MVCEditor type")).size(), 2);
    // A known editor afterwards is wired as usual, and Close turns on.
    QVERIFY(w->actionClose->isEnabled());
}

void tst_EditorWiring::failedConnectionIsAnError()
{
    // A physical-model editor without the output signals of its kind: each
    // of those six connections fails, and each failure is an ERROR. The
    // model commands it lacks stay off; its diagram commands work.
    const unsigned before = errorsLogged();
    // A silent handler swallows Qt's connection warnings while the editor becomes current; the
    // test's own handler is put back right after.
    const QtMessageHandler test = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    auto *editor = new hollow::PMModelEditor(new ShopModel(w->getWorkspace()));
    w->getTabWidget()->addTab(editor, QStringLiteral("odd"));
    w->getTabWidget()->setCurrentWidget(editor);
    qInstallMessageHandler(test);
    QCOMPARE(w->getCurrentEditor(), editor);
    // Each failed connection adds one logged error, six in all.
    QCOMPARE(errorsLogged() - before, 6u);
    // Its diagram commands still work, while the model commands it lacks, such as Draw Table and
    // Show Dependencies, stay off.
    QVERIFY(!w->actionDrawTable->isEnabled() && !w->toolTable->isEnabled());
    QVERIFY(!w->actionShowDependencies->isEnabled());
    QVERIFY(w->actionValidate->isEnabled());
    QVERIFY(w->actionDrawLine->isEnabled());
}

void tst_EditorWiring::accessorsByExactClass()
{
    // With no editor every accessor returns null.
    QVERIFY(!w->currentDiagramEditor() && !w->currentDiagram() && !w->currentPMModel());
    MVCEditor *diagram = open(DiagramIdle);
    QCOMPARE(w->currentDiagramEditor(), diagram);
    QCOMPARE(w->currentDiagram(), diagram->getMVCModel());
    QVERIFY(!w->currentPMModelEditor() && !w->currentSQLFileEditor());
    MVCEditor *physical = open(PhysicalBare);
    // The physical-model editor is a DDiagramEditor too (zoom casts it to one), yet the diagram
    // accessors give null: they match the exact class, not a base.
    QVERIFY(!w->currentDiagramEditor() && !w->currentDiagram());
    QCOMPARE(w->currentPMModelEditor(), physical);
    QCOMPARE(w->currentPMModel(), physical->getMVCModel());
    open(Logical);
    // A logical-model editor matches neither accessor.
    QVERIFY(!w->currentDiagramEditor() && !w->currentPMModelEditor());
    MVCEditor *sql = open(SqlIdle);
    QCOMPARE(w->currentSQLFileEditor(), sql);
    QCOMPARE(w->currentSQLFile(), sql->getMVCModel());
}

void tst_EditorWiring::zoom()
{
    // A physical-model editor, taken as a diagram editor, drives the zoom commands.
    auto *editor = qobject_cast<DDiagramEditor *>(open(PhysicalCapable));
    QVERIFY(editor);
    DDiagramEditorCanvas *canvas = editor->getContainer();
    w->actionZoomIn->trigger();
    QVERIFY(canvas->getZoom() > 1.0);
    // The zoom box follows each command and shows the canvas's own zoom text.
    QCOMPARE(w->zoomBox->currentText(), canvas->getZoomText());
    w->actionZoomOut->trigger();
    w->actionZoomOut->trigger();
    // Two steps out from one step in leave the zoom below 1.
    QVERIFY(canvas->getZoom() < 1.0);
    QCOMPARE(w->zoomBox->currentText(), canvas->getZoomText());
    // A zoom of the canvas's own shows in the box too, once it is drawn.
    w->show();
    canvas->setZoom(QStringLiteral("200%"));
    QTRY_COMPARE(w->zoomBox->currentText(), canvas->getZoomText());
    QVERIFY(w->zoomBox->currentText().startsWith(QStringLiteral("200")));
}

void tst_EditorWiring::colourButtonsColourTheSelection()
{
    auto *editor = qobject_cast<DDiagramEditor *>(open(DiagramBusy));
    QVERIFY(editor);
    DDiagram *diagram = editor->getDDiagram();
    DObject *box = diagram->getObjects().at(0);
    DObject *ring = diagram->getObjects().at(1);
    const struct {
        qzwidgets::SelectColorAction *action;
        QToolButton *button;
        std::function<QColor(DObject *)> colour;
    } colours[] = {{w->actionFontColor, w->fontColorButton, [](DObject *o) { return o->getPenFont().color(); }},
                   {w->actionLineColor, w->lineColorButton, [](DObject *o) { return o->getPen().color(); }},
                   {w->actionFillColor, w->fillColorButton, [](DObject *o) { return o->getBrush().color(); }}};
    for (const auto &c : colours) {
        QVERIFY(c.button->isEnabled());
        // The action's current colour is set first; clicking the button applies it to both
        // selected objects.
        c.action->setCurrentColor(Qt::red);
        // The button applies the current colour; the panel applies its own.
        c.button->click();
        QCOMPARE(c.colour(box), QColor(Qt::red));
        QCOMPARE(c.colour(ring), QColor(Qt::red));
        // Choosing a colour from the panel applies that colour directly, without a click on the
        // button.
        c.action->panelColorSelected(QColor(Qt::blue));
        QCOMPARE(c.colour(box), QColor(Qt::blue));
        QCOMPARE(c.colour(ring), QColor(Qt::blue));
    }
    // Colouring the selection modifies the diagram; clearing the flag lets it close without a
    // question.
    QVERIFY(diagram->getModified());
    diagram->setModified(false);
}

// The logical model's own editor: the tool box shows the Logical Model
// page, whose tools draw; the commands the editor does not offer stay off.
void tst_EditorWiring::logicalModelEditor()
{
    auto *model = qobject_cast<LMModel *>(w->getWorkspace()->openDocument(QStringLiteral("lm"), QString()));
    QVERIFY(model);
    auto *editor = qobject_cast<LMModelEditor *>(model->getEditor());
    QVERIFY(editor);
    QCOMPARE(w->getCurrentEditor(), editor);
    // Page 1 of the tool box is the Logical Model page.
    QCOMPARE(w->toolBox->currentIndex(), 1);
    QCOMPARE(w->toolBox->itemText(1), QStringLiteral("Logical Model"));
    for (QObject *on : std::initializer_list<QObject *>{
             w->actionDrawEntity, w->toolEntity, w->actionDrawRelationship, w->toolRelationship, w->actionDrawAssociation,
             w->toolAssociation, w->actionDrawInheritanceLink, w->toolInheritanceLink, w->actionSelectEntities,
             w->actionHideRelationships, w->actionModelProperties, w->actionCreatePhysicalModel})
        QVERIFY2(isOn(on), qPrintable(on->objectName()));
    for (QObject *off : std::initializer_list<QObject *>{
             w->actionDrawAssociationLink, w->toolAssociationLink, w->actionNewLMRule, w->toolLMRule,
             w->actionNewLMDomain, w->toolLMDomain, w->actionNewDataItem, w->toolDataItem,
             w->actionSelectAssociationLinks, w->actionHideAssociationLinks, w->actionCreateLogicalModel})
        QVERIFY2(!isOn(off), qPrintable(off->objectName()));
    // Each trigger sets the model's draw mode to the matching value.
    w->toolEntity->trigger();
    QCOMPARE(model->getDrawMode(), int(LMModel::DrawEntity));
    w->toolRelationship->trigger();
    QCOMPARE(model->getDrawMode(), int(LMModel::DrawRelationship));
    w->actionDrawInheritanceLink->trigger();
    QCOMPARE(model->getDrawMode(), int(LMModel::DrawInheritanceLink));
    // Marked unmodified so the model closes without a question.
    model->setModified(false);
}

// Builds the test binary's main(), which runs every private slot in order.
QTEST_MAIN(tst_EditorWiring)
#include "tst_editorwiring.moc"
