// The main window follows its current editor: connections by kind of
// editor, the enabled state of every command, the state slots, switching
// and closing editors.
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include "CommandWidgets.h"
#include "DocTestKit.h"
#include "EditorKit.h"
#include "Logger.h"
#include "ODBCTestKit.h"
#include "PLWBrushStyleComboBox.h"
#include "PLWListBoxOutput.h"
#include "PLWPenStyleComboBox.h"
#include "PLWPropEditor.h"
#include "PLWTextEditorManager.h"
#include "RecordingLogger.h"
#include "TabWidget.h"
#include "TextEditorManager.h"
#include "WQOutput.h"
#include "WQProject.h"
#include "WQWorkspace.h"

namespace ek = editorkit;

namespace {

// The kinds of editor state the action table has a column for.
enum Kind {
    NoEditor,
    DiagramIdle,      // nothing selected, nothing to paste
    DiagramBusy,      // two objects selected, something to paste
    Logical,
    PhysicalCapable,  // a model with every capability
    PhysicalBare,     // a model with none
    SqlIdle,          // no selection, no connection
    SqlSelected,      // text selected
    OtherEditor,      // a class the window does not know
    KindCount
};

const char *const kindNames[] = {"no editor", "diagram idle", "diagram busy", "logical", "physical capable",
                                 "physical bare", "SQL idle", "SQL selected", "other editor"};

// Every editor-dependent entry of the window: on ('1') or off ('0') in each
// kind, in the order of Kind.
const struct {
    const char *entries;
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
    {"actionSelectNone actionSymbolProperties actionAdjustToText actionToFront actionToBack actionAlignLeft "
     "actionAlignHCenter actionAlignRight actionAlignTop actionAlignVCenter actionAlignBottom actionObjAlignLeft "
     "actionObjAlignHCenter actionObjAlignRight actionObjAlignTop actionObjAlignVCenter actionObjAlignBottom",
     "001000000"},
    {"actionSelectLines actionSelectArcs actionSelectRectangles actionSelectEllipses actionSelectTexts "
     "actionSelectTitles actionSelectImages actionHideLines actionHideArcs actionHideRectangles "
     "actionHideEllipses actionHideTexts actionHideTitles actionHideImages",
     "011111000"},
    {"actionSelectTables actionSelectReferences actionHideTables actionHideReferences", "000011000"},
    {"actionSelectViews actionHideViews actionSelectTablesDerived actionSelectInherits actionHideTablesDerived "
     "actionHideInherits",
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
    {"actionNewPMRule toolPMRule actionDrawTable toolTable actionDrawReference toolReference", "000011000"},
    {"actionDrawView toolView actionDrawTableDerived toolTableDerived actionDrawInherit toolInherit "
     "actionNewPMDomain toolPMDomain actionNewSequence toolSequence actionNewProcedure toolProcedure "
     "actionNewTrigger toolTrigger actionNewFunction toolFunction",
     "000010000"},
    {"actionDrawEntity toolEntity actionDrawRelationship toolRelationship actionDrawAssociation toolAssociation "
     "actionDrawAssociationLink toolAssociationLink actionDrawInheritanceLink toolInheritanceLink "
     "actionNewLMRule toolLMRule actionNewLMDomain toolLMDomain actionNewDataItem toolDataItem "
     "actionCreatePhysicalModel",
     "000100000"},
    {"actionModelProperties actionValidate", "000111000"},
    {"actionShowDependencies actionCreateLogicalModel actionDatabaseCreate actionDatabaseReverse actionImport",
     "000011000"},
    {"actionFontColor fontColorButton actionLineColor lineColorButton lineStyleBox lineWidthBox actionFillColor "
     "fillColorButton fillStyleBox",
     "011111000"},
    {"fontChooser", "011111110"},
    {"actionShowSchemas actionShowTables actionShowViews actionShowColumns actionShowIndexes "
     "actionShowPrimaryKey actionShowForeignKeys actionShowSpecialColumns actionShowProcedures "
     "actionShowProcedureColumns actionShowDataTypes actionExecute actionExecuteToFile actionStopQuery "
     "actionExecuteNP actionExecuteAll actionCommit actionRollback",
     "000000000"},
};

// The window's SQL commands that its SQL file editors are wired to, with the
// name of the action that sends each (none: the editor sends it).
const struct {
    const char *slot;
    const char *sender;
} sqlCommandSlots[] = {
    {"slotShowSchemas()", "actionShowSchemas"}, {"slotShowTables()", "actionShowTables"},
    {"slotShowViews()", "actionShowViews"}, {"slotShowColumns()", "actionShowColumns"},
    {"slotShowIndexes()", "actionShowIndexes"}, {"slotShowPrimaryKey()", "actionShowPrimaryKey"},
    {"slotShowForeignKeys()", "actionShowForeignKeys"}, {"slotShowSpecialColumns()", "actionShowSpecialColumns"},
    {"slotShowProcedures()", "actionShowProcedures"}, {"slotShowProcedureColumns()", "actionShowProcedureColumns"},
    {"slotShowDataTypes()", "actionShowDataTypes"}, {"slotExecute()", "actionExecute"},
    {"slotStopQuery()", "actionStopQuery"}, {"slotCommit()", "actionCommit"}, {"slotRollback()", "actionRollback"},
    {"slotFinishedQuery(QString,int)", ""}, {"slotTransactionStatusChanged()", ""},
};

unsigned errorsLogged()
{
    return qzwidgets::Logger::instance()->errorsLogged();
}

} // namespace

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
    void commandsReachTheEditor_data();
    void commandsReachTheEditor();
    void physicalModelOutput();
    void switchingDiagramEditors();
    void closingEditors();
    void selection_data();
    void selection();
    void clipboardSlots_data();
    void clipboardSlots();
    void sqlEditorStatus();
    void sqlEditorOnOpenConnection();
    void reconnectRebuilds();
    void unknownEditorWarns();
    void failedConnectionIsAnError();
    void accessorsByExactClass();
    void zoom();
    void colourButtonsColourTheSelection();

private:
    QObject *entry(const QString &name) const;
    static bool isOn(QObject *entry);
    // Makes the editor of a kind current (null for NoEditor).
    MVCEditor *open(Kind kind);
    // The SQL commands the window does not offer yet make their connection
    // fail once each time an SQL file editor is wired.
    int expectMissingSqlCommands();

    Schemawright *w = nullptr;
    RecordingLogger *log = nullptr;
};

void tst_EditorWiring::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("SchemawrightTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_editorwiring"));
    swtest::isolateSettings();
    ek::keepQtMessagesInTest();
}

void tst_EditorWiring::init()
{
    // The one test of a failing connection expects Qt's warnings.
    if (qstrcmp(QTest::currentTestFunction(), "failedConnectionIsAnError") != 0)
        swtest::failOnConnectWarnings();
    QSettings().clear();
    w = new Schemawright(nullptr);
    delete w->logger;
    w->logger = log = new RecordingLogger(QStringLiteral("Schemawright"));
}

void tst_EditorWiring::cleanup()
{
    delete w;
    w = nullptr;
    QSettings().clear();
}

QObject *tst_EditorWiring::entry(const QString &name) const
{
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
    return w->findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

bool tst_EditorWiring::isOn(QObject *entry)
{
    if (auto *action = qobject_cast<QAction *>(entry))
        return action->isEnabled();
    return static_cast<QWidget *>(entry)->isEnabled();
}

int tst_EditorWiring::expectMissingSqlCommands()
{
    int missing = 0;
    for (const auto &c : sqlCommandSlots) {
        if (w->metaObject()->indexOfSlot(c.slot) >= 0)
            continue;
        ++missing;
        const QString name = QString::fromLatin1(c.slot).section(QLatin1Char('('), 0, 0);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No such slot Schemawright::%1\\(").arg(name)));
        if (*c.sender)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("sender name: +'%1'").arg(QLatin1String(c.sender))));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("receiver name: 'Schemawright'")));
    }
    return missing;
}

MVCEditor *tst_EditorWiring::open(Kind kind)
{
    WQWorkspace *ws = w->getWorkspace();
    MVCEditor *editor = nullptr;
    switch (kind) {
    case NoEditor:
    case KindCount:
        return nullptr;
    case DiagramIdle:
    case DiagramBusy: {
        auto *d = new ek::DDiagramEditor(new ek::Sketch(ws));
        if (kind == DiagramBusy) {
            d->selected = 2;
            d->canPaste = true;
        }
        editor = d;
        break;
    }
    case Logical:
        editor = new ek::LMModelEditor(new ek::LMModel(ws));
        break;
    case PhysicalCapable:
    case PhysicalBare:
        editor = new ek::PMModelEditor(new ek::ShopModel(ws, kind == PhysicalCapable));
        break;
    case SqlIdle:
    case SqlSelected: {
        auto *s = new ek::SQLFileEditor(new ek::SQLFile(ws));
        s->hasSelection = kind == SqlSelected;
        expectMissingSqlCommands();
        editor = s;
        break;
    }
    case OtherEditor:
        editor = new ek::NotesEditor(new MVCModelFile(ws));
        break;
    }
    w->getTabWidget()->addTab(editor, QLatin1String(kindNames[kind]));
    w->getTabWidget()->setCurrentWidget(editor);
    return editor;
}

void tst_EditorWiring::actionStates_data()
{
    QTest::addColumn<int>("kind");
    for (int k = 0; k < KindCount; ++k)
        QTest::newRow(kindNames[k]) << k;
}

void tst_EditorWiring::actionStates()
{
    QFETCH(int, kind);
    const unsigned errorsBefore = errorsLogged();
    int missing = 0;
    if (kind == SqlIdle || kind == SqlSelected)
        for (const auto &c : sqlCommandSlots)
            missing += w->metaObject()->indexOfSlot(c.slot) < 0;
    MVCEditor *editor = open(Kind(kind));
    QCOMPARE(w->getCurrentEditor(), editor);

    QStringList wrong;
    for (const auto &row : stateTable) {
        const bool expected = row.states[kind] == '1';
        for (const QString &name : QString::fromLatin1(row.entries).split(QLatin1Char(' '))) {
            QObject *e = entry(name);
            QVERIFY2(e, qPrintable(name));
            if (isOn(e) != expected)
                wrong << QStringLiteral("%1 %2").arg(name, expected ? QStringLiteral("off") : QStringLiteral("on"));
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    // Every connection of the kind was made.
    QCOMPARE(errorsLogged() - errorsBefore, unsigned(missing));
}

void tst_EditorWiring::everyEntryInTheTable()
{
    QStringList listed;
    for (const auto &row : stateTable)
        listed << QString::fromLatin1(row.entries).split(QLatin1Char(' '));
    QCOMPARE(listed.removeDuplicates(), 0);
    QStringList missing;
    for (QAction *a : w->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<PLWTabAction *>(a) || a == w->actionUndo || a == w->actionRedo)
            continue;
        const QString name = a == w->actionFontColor   ? QStringLiteral("actionFontColor")
                             : a == w->actionLineColor ? QStringLiteral("actionLineColor")
                             : a == w->actionFillColor ? QStringLiteral("actionFillColor")
                                                       : a->objectName();
        if (!listed.contains(name))
            missing << name;
    }
    for (PLWTabAction *t : w->findChildren<PLWTabAction *>())
        if (!std::any_of(listed.cbegin(), listed.cend(), [&](const QString &n) { return entry(n) == t; }))
            missing << t->text();
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

void tst_EditorWiring::commandsReachTheEditor_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("receiver"); // editor, canvas
    QTest::addColumn<QString>("call");

    const struct {
        Kind kind;
        const char *sender;
        const char *receiver;
        const char *call;
    } rows[] = {
        {DiagramIdle, "actionExportSvg", "editor", "slotExportSvg"},
        {DiagramIdle, "actionPrintReport", "editor", "slotPrintReport"},
        {DiagramBusy, "actionDelete", "editor", "slotDel"},
        {DiagramIdle, "actionSelectImages", "editor", "slotSelectImages"},
        {DiagramIdle, "actionHideEllipses", "editor", "slotHideEllipses 1"},
        {DiagramIdle, "actionGrid", "editor", "slotGridProperties"},
        {DiagramIdle, "actionPageBreaks", "editor", "slotTogglePageBreaks"},
        {DiagramBusy, "actionAdjustToText", "editor", "slotAdjustToText"},
        {DiagramBusy, "actionToBack", "editor", "slotToBack"},
        {DiagramBusy, "actionObjAlignVCenter", "canvas", "slotObjAlignVCenter"},
        {DiagramBusy, "actionObjAlignLeft", "canvas", "slotObjAlignLeft"},
        {DiagramIdle, "lineWidthBox", "editor", "slotLineWidth 7"},
        {DiagramIdle, "lineStyleBox", "editor", "slotLineStyle Dot"},
        {DiagramIdle, "fillStyleBox", "editor", "slotFillStyle Cross"},
        {DiagramIdle, "zoomBox", "editor", "slotZoom 120%"},
        {DiagramIdle, "actionLineColor", "editor", "slotLineColor #00ff00"},
        {Logical, "actionSelectEntities", "editor", "slotSelectEntities"},
        {Logical, "toolAssociationLink", "editor", "slotSetDrawModeAssociationLink"},
        {Logical, "actionNewLMDomain", "editor", "slotNewDomain"},
        {Logical, "actionHideInheritanceLinks", "editor", "slotHideInheritanceLinks 1"},
        {Logical, "actionModelProperties", "editor", "slotProperties"},
        {PhysicalCapable, "toolTrigger", "editor", "slotNewTrigger"},
        {PhysicalCapable, "actionDrawTableDerived", "editor", "slotSetDrawModeTableDerived"},
        {PhysicalCapable, "actionNewPMRule", "editor", "slotNewRule"},
        {PhysicalCapable, "actionSelectInherits", "editor", "slotSelectInherits"},
        {PhysicalCapable, "actionShowDependencies", "editor", "slotShowDependencies"},
        {PhysicalCapable, "actionExportHTML", "editor", "slotExportHTML"},
        {SqlSelected, "actionDelete", "editor", "slotDelete"},
        {SqlIdle, "actionInsertStatementComment", "editor", "slotInsertStatementComment"},
        {SqlIdle, "actionSelectionMargin", "editor", "slotToggleSelectionMargin"},
        {SqlIdle, "actionFindNext", "editor", "slotFindNext"},
        {SqlIdle, "actionPrint", "editor", "slotPrint"},
    };
    for (const auto &r : rows)
        QTest::addRow("%s %s", kindNames[r.kind], r.sender)
            << int(r.kind) << QString::fromLatin1(r.sender) << QString::fromLatin1(r.receiver)
            << QString::fromLatin1(r.call);
}

void tst_EditorWiring::commandsReachTheEditor()
{
    QFETCH(int, kind);
    QFETCH(QString, sender);
    QFETCH(QString, receiver);
    QFETCH(QString, call);
    MVCEditor *editor = open(Kind(kind));
    QObject *e = entry(sender);
    QVERIFY(e);
    if (sender == QLatin1String("lineWidthBox")) {
        w->lineWidthBox->setValue(7);
    } else if (sender == QLatin1String("lineStyleBox")) {
        emit w->lineStyleBox->activated(QStringLiteral("Dot"));
    } else if (sender == QLatin1String("fillStyleBox")) {
        emit w->fillStyleBox->activated(QStringLiteral("Cross"));
    } else if (sender == QLatin1String("zoomBox")) {
        w->zoomBox->setEditText(QStringLiteral("120%"));
    } else if (sender == QLatin1String("actionLineColor")) {
        w->actionLineColor->setCurrentColor(Qt::green);
        w->actionLineColor->trigger();
    } else {
        auto *action = qobject_cast<QAction *>(e);
        QVERIFY2(action->isEnabled(), "a command that reaches its editor is enabled");
        action->trigger();
    }
    QStringList calls;
    if (auto *sql = qobject_cast<ek::SQLFileEditor *>(editor))
        calls = sql->calls;
    else if (receiver == QLatin1String("canvas"))
        calls = static_cast<ek::DDiagramEditor *>(editor)->canvas->calls;
    else
        calls = static_cast<ek::DDiagramEditor *>(editor)->calls;
    QCOMPARE(calls.value(calls.size() - 1), call);
}

void tst_EditorWiring::physicalModelOutput()
{
    auto *editor = static_cast<ek::PMModelEditor *>(open(PhysicalCapable));
    auto *model = static_cast<ek::ShopModel *>(editor->getMVCModel());
    WQOutput *output = w->getOutput();
    emit editor->signalMessageReverse(QStringLiteral("INFORMATION"), QStringLiteral("3 tables read"));
    emit editor->signalMessageGeneration(QStringLiteral("WARNING"), QStringLiteral("no primary key"));
    emit model->signalMessageImport(QStringLiteral("ERROR"), QStringLiteral("row 4 refused"));
    QCOMPARE(output->pageReverse->getText(0), QStringLiteral("3 tables read"));
    QCOMPARE(output->pageGeneration->getCategory(0), QStringLiteral("WARNING"));
    QCOMPARE(output->pageImport->getText(0), QStringLiteral("row 4 refused"));
    emit editor->signalOutputReverseShow();
    QCOMPARE(output->tabWidget->currentWidget(), static_cast<QWidget *>(output->pageReverse));
    emit editor->signalOutputGenerationClear();
    QCOMPARE(output->pageGeneration->getCount(), 0);

    emit model->signalInitializeProgress(4);
    emit model->signalUpdateProgress();
    QCOMPARE(w->progressBar->maximum(), 4);
    QCOMPARE(w->progressBar->value(), 1);
    emit model->signalDoneProgress();
    QCOMPARE(w->progressBar->value(), 4);
}

void tst_EditorWiring::switchingDiagramEditors()
{
    auto *first = static_cast<ek::DDiagramEditor *>(open(DiagramIdle));
    auto *second = static_cast<ek::DDiagramEditor *>(open(DiagramIdle));
    QCOMPARE(w->getCurrentEditor(), second);
    second->select(1);
    w->actionCut->trigger();
    QCOMPARE(second->calls, QStringList{QStringLiteral("slotCut")});
    QVERIFY(first->calls.isEmpty());
    // The old editor's selection no longer reaches the window.
    second->select(0);
    first->select(3);
    QVERIFY(!w->actionDelete->isEnabled());
    QVERIFY(!w->actionToFront->isEnabled());
    // Back to the first: its state, and only it, drives the actions again.
    w->getTabWidget()->setCurrentWidget(first);
    QVERIFY(w->actionToFront->isEnabled());
    w->actionSelectAll->trigger();
    QCOMPARE(first->calls, QStringList{QStringLiteral("slotSelectAll")});
    QCOMPARE(second->calls.size(), 1);
    // A detached editor's document no longer sets the draw mode from the menu.
    auto *firstDiagram = static_cast<ek::Sketch *>(first->getMVCModel());
    auto *secondDiagram = static_cast<ek::Sketch *>(second->getMVCModel());
    w->actionDrawLine->trigger();
    w->toolEllipse->trigger();
    QCOMPARE(firstDiagram->getDrawMode(), int(DDiagram::DrawEllipse));
    QCOMPARE(secondDiagram->getDrawMode(), int(DDiagram::DrawArrow));
    // The modified flag of the current document is the edit status.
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
    auto *editor = static_cast<ek::DDiagramEditor *>(open(DiagramBusy));
    auto *diagram = static_cast<ek::Sketch *>(editor->getMVCModel());
    QVERIFY(w->actionSave->isEnabled());
    emit diagram->signalObjectProperties(QStringLiteral("Rectangle"), diagram);
    QCOMPARE(w->propertyEditor->getPropertiesText(), QStringLiteral("Rectangle"));

    // The document announces the editor's deletion: disconnected, the last
    // properties stay.
    diagram->slotCloseEditor();
    QVERIFY(!w->getCurrentEditor());
    QCOMPARE(w->propertyEditor->getPropertiesText(), QStringLiteral("Rectangle"));
    QVERIFY(!w->actionSave->isEnabled());
    QVERIFY(!w->actionDrawText->isEnabled());
    QCOMPARE(w->labelRows->text(), QStringLiteral("Rows: 0"));
    QCOMPARE(w->labelLine->text(), QStringLiteral("Line: 0"));
    QCOMPARE(w->labelColumn->text(), QStringLiteral("Col: 0"));
    diagram->setModified(true);
    QVERIFY(w->labelEditStatus->pixmap().isNull());

    // The current editor's widget destroyed outright: the no-editor state
    // and an empty property editor.
    auto *again = static_cast<ek::DDiagramEditor *>(open(DiagramIdle));
    emit static_cast<ek::Sketch *>(again->getMVCModel())->signalObjectProperties(QStringLiteral("Text"), again);
    delete again;
    QVERIFY(!w->getCurrentEditor());
    QVERIFY(w->propertyEditor->getPropertiesText().isEmpty());
    QVERIFY(!w->actionClose->isEnabled());
    QVERIFY(w->actionNew->isEnabled());
}

void tst_EditorWiring::selection_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("on"); // the entries on afterwards; all others of the list off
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
    auto *editor = static_cast<ek::DDiagramEditor *>(open(DiagramIdle));
    auto *diagram = static_cast<ek::Sketch *>(editor->getMVCModel());
    // One selected object: the format tool bars show the diagram's format.
    diagram->setPen(QPen(QColor(0x12, 0x34, 0x56), 3));
    editor->select(count);
    const QStringList entries = {"actionSelectAll",    "actionDelete",        "actionSelectNone",
                                 "actionSymbolProperties", "actionAdjustToText", "actionAlignLeft",
                                 "actionAlignBottom",  "actionToFront",       "actionToBack",
                                 "actionObjAlignTop",  "actionObjAlignHCenter"};
    const QStringList expected = on.split(QLatin1Char(' '));
    for (const QString &name : entries)
        QVERIFY2(isOn(entry(name)) == expected.contains(name), qPrintable(name));
    QCOMPARE(w->lineWidthBox->value() == 3, count == 1);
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
    QTest::newRow("SQL read-only can") << int(SqlIdle) << true << true << "copy";
    QTest::newRow("SQL read-only cannot") << int(SqlIdle) << true << false << "copy";
    QTest::newRow("other editor") << int(OtherEditor) << false << true << "copy";
    QTest::newRow("other editor cannot") << int(OtherEditor) << false << false << "copy";
}

void tst_EditorWiring::clipboardSlots()
{
    QFETCH(int, kind);
    QFETCH(bool, readOnly);
    QFETCH(bool, can);
    QFETCH(QString, on);
    if (auto *sql = qobject_cast<ek::SQLFileEditor *>(open(Kind(kind))))
        sql->readOnly = readOnly;
    w->slotChangedCanCut(can);
    w->slotChangedCanCopy(can);
    w->slotChangedCanPaste(can);
    const QStringList expected = on.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(w->actionCut->isEnabled(), expected.contains(QLatin1String("cut")));
    QCOMPARE(w->actionDelete->isEnabled(), expected.contains(QLatin1String("delete")));
    QCOMPARE(w->actionCopy->isEnabled(), expected.contains(QLatin1String("copy")));
    QCOMPARE(w->actionPaste->isEnabled(), expected.contains(QLatin1String("paste")));
}

void tst_EditorWiring::sqlEditorStatus()
{
    PLWTextEditorManager::manager()->setFont(QFont(QStringLiteral("Monospace"), 13));
    w->slotChangedOverwriteMode(true);
    auto *editor = static_cast<ek::SQLFileEditor *>(open(SqlIdle));
    // The overwrite mode of the window carries over to the editor.
    QVERIFY(editor->overwriteMode);
    QCOMPARE(w->labelRows->text(), QStringLiteral("Rows: 12"));
    QCOMPARE(w->labelCols->text(), QStringLiteral("Cols: 4"));
    QCOMPARE(w->labelLine->text(), QStringLiteral("Line: 3"));
    QCOMPARE(w->labelColumn->text(), QStringLiteral("Col: 7"));
    QCOMPARE(w->labelSeconds->text(), QStringLiteral("1.5 secs"));
    QCOMPARE(w->fontChooser->getFont().pointSize(), 13);
    QVERIFY(!w->actionLineNumbers->isChecked());
    QVERIFY(w->actionSelectionMargin->isChecked());
    QVERIFY(w->labelDataSource->text().isEmpty());

    emit editor->signalNumRows(250);
    emit editor->signalChangedPosition(40, 2);
    emit editor->signalChangedOverwriteMode(false);
    emit editor->signalChangedCanCopy(true);
    QCOMPARE(w->labelRows->text(), QStringLiteral("Rows: 250"));
    QCOMPARE(w->labelLine->text(), QStringLiteral("Line: 40"));
    QCOMPARE(w->labelOverwrite->text(), QStringLiteral("INS"));
    QVERIFY(w->actionCut->isEnabled() && w->actionCopy->isEnabled());
    w->fontChooser->setFont(QFont(QStringLiteral("Serif"), 9));
    emit w->fontChooser->fontChanged(QFont(QStringLiteral("Serif"), 9));
    QCOMPARE(PLWTextEditorManager::manager()->font().pointSize(), 9);
}

void tst_EditorWiring::sqlEditorOnOpenConnection()
{
    SWTEST_REQUIRE_SOURCE(swtest::Source::SQLite);
    LoginRecorder login;
    WQProject *project = w->getWorkspace()->openProject(QString());
    project->setDSN(swtest::dsn(swtest::Source::SQLite));
    project->slotConnect(nullptr);
    QVERIFY(project->getConnection()->getIsConnected());

    const struct {
        bool running;
        bool pending;
        const char *on;
    } cases[] = {
        {false, false, "actionShowTables actionShowDataTypes actionExecute actionExecuteToFile"},
        {true, true, "actionShowTables actionShowDataTypes actionStopQuery actionExecuteNP actionExecuteAll "
                     "actionCommit actionRollback"},
    };
    const QStringList entries = {"actionShowTables", "actionShowDataTypes", "actionExecute", "actionExecuteToFile",
                                 "actionStopQuery",  "actionExecuteNP",     "actionExecuteAll", "actionCommit",
                                 "actionRollback"};
    for (const auto &c : cases) {
        QThread thread;
        auto *editor = new ek::SQLFileEditor(new ek::SQLFile(project));
        editor->transactionPending = c.pending;
        if (c.running) {
            editor->queryThread = &thread;
            thread.start();
        }
        expectMissingSqlCommands();
        w->getTabWidget()->addTab(editor, QStringLiteral("query"));
        w->getTabWidget()->setCurrentWidget(editor);
        QCOMPARE(w->labelDataSource->text(), swtest::dsn(swtest::Source::SQLite));
        const QStringList on = QString::fromLatin1(c.on).split(QLatin1Char(' '));
        for (const QString &name : entries)
            QVERIFY2(isOn(entry(name)) == on.contains(name), qPrintable(name));
        thread.quit();
        thread.wait();
        delete editor;
        QVERIFY(w->labelDataSource->text().isEmpty());
    }
    project->slotDisconnect();
}

void tst_EditorWiring::reconnectRebuilds()
{
    // Without an editor nothing happens.
    w->slotReconnectEditor();
    QVERIFY(!w->actionClose->isEnabled());

    auto *editor = static_cast<ek::DDiagramEditor *>(open(DiagramIdle));
    QVERIFY(!w->actionPaste->isEnabled());
    editor->canPaste = true;
    editor->selected = 2;
    editor->pageBreaks = true;
    emit w->getWorkspace()->signalReconnectEditor();
    QVERIFY(w->actionPaste->isEnabled());
    QVERIFY(w->actionObjAlignTop->isEnabled());
    QVERIFY(w->actionPageBreaks->isChecked());
    // One connection each, not two: a command reaches the editor once.
    w->actionCopy->trigger();
    QCOMPARE(editor->calls, QStringList{QStringLiteral("slotCopy")});
}

void tst_EditorWiring::unknownEditorWarns()
{
    open(OtherEditor);
    QCOMPARE(log->lines.filter(QStringLiteral("Unknown MVCEditor type editorkit::NotesEditor")).size(), 1);
    QVERIFY(log->lines.last().startsWith(QStringLiteral("WARNING: [")));
    QVERIFY(!w->actionClose->isEnabled());
    open(DiagramIdle);
    QCOMPARE(log->lines.filter(QStringLiteral("Unknown MVCEditor type")).size(), 2);
    QVERIFY(w->actionClose->isEnabled());
}

void tst_EditorWiring::failedConnectionIsAnError()
{
    // A diagram editor whose document is no diagram: the draw-mode and
    // property connections cannot be made, and each failure is an ERROR.
    const unsigned before = errorsLogged();
    const QtMessageHandler test = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    auto *editor = new ek::DDiagramEditor(new MVCModelFile(w->getWorkspace()));
    w->getTabWidget()->addTab(editor, QStringLiteral("odd"));
    w->getTabWidget()->setCurrentWidget(editor);
    qInstallMessageHandler(test);
    // Nine draw modes and their nine tool twins, the properties and the
    // arrow-mode signal.
    QCOMPARE(errorsLogged() - before, 20u);
    QVERIFY(w->actionCut->isEnabled() == false);
    w->actionSelectAll->trigger();
    QCOMPARE(editor->calls, QStringList{QStringLiteral("slotSelectAll")});
}

void tst_EditorWiring::accessorsByExactClass()
{
    QVERIFY(!w->currentDiagramEditor() && !w->currentDiagram() && !w->currentPMModel());
    MVCEditor *diagram = open(DiagramIdle);
    QCOMPARE(w->currentDiagramEditor(), diagram);
    QCOMPARE(w->currentDiagram(), diagram->getMVCModel());
    QVERIFY(!w->currentPMModelEditor() && !w->currentSQLFileEditor());
    MVCEditor *physical = open(PhysicalBare);
    QVERIFY(!w->currentDiagramEditor() && !w->currentDiagram());
    QCOMPARE(w->currentPMModelEditor(), physical);
    QCOMPARE(w->currentPMModel(), physical->getMVCModel());
    open(Logical);
    QVERIFY(!w->currentDiagramEditor() && !w->currentPMModelEditor());
    MVCEditor *sql = open(SqlIdle);
    QCOMPARE(w->currentSQLFileEditor(), sql);
    QCOMPARE(w->currentSQLFile(), sql->getMVCModel());
}

void tst_EditorWiring::zoom()
{
    auto *editor = static_cast<ek::DDiagramEditor *>(open(PhysicalCapable));
    w->actionZoomIn->trigger();
    QCOMPARE(w->zoomBox->currentText(), QStringLiteral("150%"));
    w->actionZoomOut->trigger();
    QCOMPARE(w->zoomBox->currentText(), QStringLiteral("75%"));
    QCOMPARE(editor->calls, (QStringList{"slotZoomIn", "slotZoom 150%", "slotZoomOut", "slotZoom 75%"}));
}

void tst_EditorWiring::colourButtonsColourTheSelection()
{
    auto *editor = static_cast<ek::DDiagramEditor *>(open(DiagramBusy));
    const struct {
        qzwidgets::SelectColorAction *action;
        QToolButton *button;
        const char *call;
    } colours[] = {{w->actionFontColor, w->fontColorButton, "slotFontColor #ff0000"},
                   {w->actionLineColor, w->lineColorButton, "slotLineColor #ff0000"},
                   {w->actionFillColor, w->fillColorButton, "slotFillColor #ff0000"}};
    for (const auto &c : colours) {
        c.action->setCurrentColor(Qt::red);
        // The button applies the current colour; the panel applies its own.
        c.button->click();
        QCOMPARE(editor->calls.last(), QString::fromLatin1(c.call));
        c.action->panelColorSelected(QColor(Qt::blue));
        QCOMPARE(editor->calls.last(), QString::fromLatin1(c.call).replace(QStringLiteral("#ff0000"), QStringLiteral("#0000ff")));
    }
}

QTEST_MAIN(tst_EditorWiring)
#include "tst_editorwiring.moc"
