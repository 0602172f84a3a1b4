#ifndef SCHEMAWRIGHT_H
#define SCHEMAWRIGHT_H

#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include "PLWObjectPathList.h"

#include <utility>

class DDiagram;
class DDiagramEditor;
class MVCEditor;
class MVCModel;
class MVCModelFile;
class PMModel;
class PLWBrushStyleComboBox;
class PLWFont;
class PLWPenStyleComboBox;
class PLWPropEditor;
class PLWTabAction;
class QAbstractButton;
class QAction;
class QActionGroup;
class QButtonGroup;
class QCloseEvent;
class QComboBox;
class QLabel;
class QProgressBar;
class QSpinBox;
class SQLFile;
class SQLFileEditor;
class QToolBox;
class QToolButton;
namespace sqlext {
enum class Listing;
}
class StatusTipLabel;
class QDockWidget;
class QMdiArea;
class QMenu;
class WQBrowser;
class WQFind;
class WQOutput;
class WQWorkspace;
namespace qzwidgets {
class Logger;
class SelectColorAction;
class TabWidget;
}

// The number of selected diagram objects in selection signals; the diagram
// editors declare it under the same name, as the wiring connects by text.
typedef quint16 ub2;

// The main window. Construction steps and command slots are spread over
// several source files: Schemawright.cpp (frame, docks, current editor,
// window menu, closing), SchemawrightSettings.cpp, SchemawrightFiles.cpp,
// SchemawrightActions.cpp, SchemawrightMenus.cpp, SchemawrightStatus.cpp,
// SchemawrightToolBox.cpp, SchemawrightEditors.cpp, SchemawrightWiring.cpp,
// SchemawrightCommands.cpp, SchemawrightSQLFile.cpp and SchemawrightDialogs.cpp.
class Schemawright : public QMainWindow
{
    Q_OBJECT
    friend class tst_CommandSurface;
    friend class tst_EditorWiring;
    friend class tst_Documents;

public:
    explicit Schemawright(QWidget *splash);
    ~Schemawright() override;

    virtual WQOutput *getOutput();

    // Read access for tests and neighbours.
    qzwidgets::TabWidget *getTabWidget() const { return tabWidget; }
    WQBrowser *getBrowser() const { return browser; }
    WQFind *getFindDialog() const { return findDialog; }
    WQWorkspace *getWorkspace() const { return workspace; }
    QWidget *getCurrentEditor() const { return currentEditor; }
    QMenu *getWindowMenu() const { return windowMenu; }
    QStringList getRecentFiles() const { return recentFiles; }
    int getMaxRecentFiles() const { return maxRecentFiles; }

    // The current editor by its exact class name, and its document; null
    // when no editor of that kind is current (SchemawrightWiring.cpp).
    // A physical-model editor is a diagram editor.
    virtual DDiagramEditor *currentPMModelEditor() const;
    virtual PMModel *currentPMModel() const;
    virtual DDiagramEditor *currentDiagramEditor() const;
    virtual DDiagram *currentDiagram() const;
    virtual SQLFileEditor *currentSQLFileEditor() const;
    virtual SQLFile *currentSQLFile() const;

    // Whole-file text in UTF-8; a file that cannot be opened is reported in a
    // warning box and answers false.
    virtual bool readTextFile(const QString &fileName, QString &text);
    virtual bool writeTextFile(const QString &fileName, const QString &text);

public slots:
    virtual void slotOpen(const QString &fileName);
    virtual void slotFind(const QString &text);
    virtual void slotFind();
    virtual void slotCloseDocument(QWidget *page);
    virtual void slotMessageGeneral(const QString &category, const QString &text);
    virtual void slotGoTo(PLWObjectPathList path);
    virtual void slotGoToView(PLWObjectPathList path);

    virtual void slotWindowActivated(QWidget *widget);
    virtual void slotWindowDestroyed(QObject *object);
    virtual void editorAboutToDelete(MVCEditor *editor);
    virtual void slotMakeFileNameRecent(const QString &fileName);
    virtual void slotCreateWindowMenu();
    virtual void slotActivateWindow(int index);
    virtual void slotCreated(MVCModel *model);
    virtual void slotReconnectEditor();
    virtual void checkForUpdates();
    // Answers the updater's report (SchemawrightDialogs.cpp).
    virtual void updateAvailable();

    void slotZoomIn();
    void slotZoomOut();

    // Status bar (SchemawrightStatus.cpp).
    virtual void slotElapsedSeconds(double nSecs);
    void slotInitializeProgress(int steps);
    void slotUpdateProgress();
    void slotDoneProgress();
    virtual void slotNumRows(int rows);
    virtual void slotNumCols(int columns);
    virtual void slotChangedModification(bool modified);
    virtual void slotChangedPosition(int line, int column);
    virtual void slotChangedOverwriteMode(bool overwrite);

    // Clipboard and selection state of the current editor (SchemawrightWiring.cpp).
    virtual void slotChangedCanCut(bool can);
    virtual void slotChangedCanCopy(bool can);
    virtual void slotChangedCanPaste(bool can);
    virtual void slotChangedSelection(ub2 count);

    // Tool box (SchemawrightToolBox.cpp).
    void slotSetArrowMode();
    void vtbButtonGroupClicked(QAbstractButton *button);

    // Commands handled by the window (SchemawrightFiles.cpp,
    // SchemawrightCommands.cpp, SchemawrightDialogs.cpp).
    virtual bool slotCreatePhysicalModel();
    virtual bool slotCreateLogicalModel();
    virtual void slotSave();
    virtual void slotSaveAs();
    virtual void slotClose();
    virtual bool slotCloseAllEditors();
    virtual void slotOpenWorkspace();
    virtual bool slotExit();
    virtual bool slotPreferences();
    virtual bool slotGotoLine();
    virtual void slotAlign();
    virtual void slotValidate();
    virtual void slotDatabaseCreate();
    virtual void slotDatabaseReverse();
    virtual void slotImport();
    virtual bool slotODBCAdministrator();
    virtual bool slotAbout();
    virtual void slotHelp();
    virtual void slotFileMenuActivated(int nMenuID);

    // SQL file commands (SchemawrightSQLFile.cpp).
    virtual void slotExecute();
    virtual void slotStopQuery();
    virtual void slotShowSchemas();
    virtual void slotShowTables();
    virtual void slotShowViews();
    virtual void slotShowColumns();
    virtual void slotShowIndexes();
    virtual void slotShowPrimaryKey();
    virtual void slotShowForeignKeys();
    virtual void slotShowSpecialColumns();
    virtual void slotShowProcedures();
    virtual void slotShowProcedureColumns();
    virtual void slotShowDataTypes();
    virtual void slotFinishedQuery(const QString &message = QString(), const int type = 0);
    virtual void slotTransactionStatusChanged();
    virtual void slotCommit();
    virtual void slotRollback();
    virtual void setDriverActionsEnabled(bool enabled);
    // Each catalogue-listing action with the listing it shows.
    QList<std::pair<QAction *, sqlext::Listing>> listingActions() const;
    // Connects (disconnects) the data source of the current SQL file editor.
    void slotConnectDataSource();
    void slotDisconnectDataSource();
    // The ODBC tab's menu for the data source under pos.
    void slotDataSourceMenu(const QPoint &pos);

public:
    // The entries for one data source: connect each project on it that is
    // not connected, or make a new project on it.
    QMenu *createDataSourceMenu(const QString &dsn, QWidget *parent);

protected:
    // Whether the Properties dock shows an object of the editor's document.
    bool panelShowsObjectOf(QWidget *editor) const;
    // Commit or rollback of the current SQL file editor, after asking.
    void endSQLTransaction(bool commitIt);
    // Construction steps, in the constructor's order.
    virtual void initIcons();
    virtual void initCentralArea();
    virtual void initActions();
    virtual void initDrawTools();
    virtual void initMenus();
    virtual void initToolBars();
    virtual void initStatusBar();
    virtual void initToolsDock();
    virtual void initPropertiesDock();

    // Editor wiring (SchemawrightWiring.cpp): attachEditor connects the
    // current editor by its class name; updateEditorActions resets the
    // window and, given an editor, disconnects it.
    virtual void connectSQLFileEditor(QObject *editor);
    virtual void connectPMModelEditor(QObject *editor);
    virtual void connectLMModelEditor(QObject *editor);
    virtual void connectDiagramEditor(QObject *editor);
    virtual void attachEditor(QWidget *editor);
    virtual void disconnectSQLFileEditor(QObject *editor);
    virtual void disconnectPMModelEditor(QObject *editor);
    virtual void disconnectLMModelEditor(QObject *editor);
    virtual void disconnectDiagramEditor(QObject *editor);
    virtual void updateEditorActions(QWidget *editor);
    // The connect (or disconnect) step of the editor's kind; a warning for
    // an editor of no known kind.
    void wireByKind(QWidget *editor, bool connect);
    virtual void showObjectFormat(QObject *object);

    virtual void readSettings();
    virtual void writeSettings();
    virtual void readFormatDefaults();
    // Rebuilds the recent-file entries of the File menu.
    virtual void updateRecentFileMenu();

    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *obj, QEvent *event) override;

    // One connection by signature text of the editor wiring.
    struct Wire {
        const QObject *sender;
        const char *signal;
        const QObject *receiver;
        const char *method;
    };
    // The connections of one kind of editor, made by its connect step and
    // undone one for one by its disconnect step.
    QList<Wire> diagramWires(QObject *editor) const;
    QList<Wire> logicalWires(QObject *editor) const;
    QList<Wire> physicalWires(QObject *editor) const;
    QList<Wire> sqlFileWires(QObject *editor) const;
    // A command (an action or format widget) whose receiver lacks the slot
    // is not connected and joins missingCommands; any other failed
    // connection is an error.
    void connectWires(const QList<Wire> &wires);
    void disconnectWires(const QList<Wire> &wires);
    // Enables or disables editor commands; a missing command stays off.
    void enableCommands(std::initializer_list<QObject *> entries, bool on);

    // The recent-file entry of the File menu with that id, or null.
    QAction *findActionForId(int id) const;

    // Command surface helpers.
    QWidget *createToolButton(QAction *action);
    // Turns off every command and format widget that needs an editor.
    void disableEditorCommands();

    qzwidgets::TabWidget *tabWidget = nullptr;
    bool tabMode = true;
    QMdiArea *mdiArea = nullptr;
    WQBrowser *browser = nullptr;
    WQOutput *output = nullptr;
    QDockWidget *browserDock = nullptr;
    QDockWidget *toolsDock = nullptr;
    QDockWidget *propertiesDock = nullptr;
    QDockWidget *outputDock = nullptr;
    WQFind *findDialog = nullptr;
    WQWorkspace *workspace = nullptr;
    QPointer<QWidget> currentEditor;
    // The same editor while it is being destroyed (currentEditor reads null
    // by then); only compared, never used.
    const QObject *currentEditorObject = nullptr;
    // The commands whose receiver in the current editor lacks their slot:
    // they stay disabled while it is current.
    QSet<const QObject *> missingCommands;

    QMenu *fileMenu = nullptr;
    QMenu *windowMenu = nullptr;
    QList<QAction *> recentFileActions;
    // Menu ids of the recent-file entries, in the order they were appended.
    QList<int> recentFileIds;
    int lastRecentFileId = 0;
    QStringList recentFiles;
    int maxRecentFiles = 5;

    // Workspace commands (created by initActions).
    QAction *actionNew = nullptr;
    QAction *actionOpen = nullptr;
    QAction *actionSaveWorkspace = nullptr;
    QAction *actionSaveWorkspaceAs = nullptr;
    QAction *actionCloseWorkspace = nullptr;

    // The rest of the action catalogue (SchemawrightActions.cpp).
    QAction *actionSave = nullptr, *actionSaveAs = nullptr, *actionClose = nullptr, *actionCloseAll = nullptr;
    QAction *actionOpenWorkspace = nullptr, *actionInsertFile = nullptr;
    QAction *actionExportBitmap = nullptr, *actionExportSvg = nullptr, *actionExportHTML = nullptr;
    QAction *actionPageSetup = nullptr, *actionPrint = nullptr, *actionPrintReport = nullptr;
    QAction *actionPreferences = nullptr, *actionExit = nullptr;
    QAction *actionUndo = nullptr, *actionRedo = nullptr;
    QAction *actionCut = nullptr, *actionCopy = nullptr, *actionPaste = nullptr, *actionDelete = nullptr;
    QAction *actionSelectAll = nullptr, *actionSelectNone = nullptr;
    QAction *actionIndent = nullptr, *actionUnindent = nullptr, *actionCompleteWord = nullptr;
    QAction *actionInsertFileComment = nullptr, *actionInsertStatementComment = nullptr;
    QAction *actionSelectLines = nullptr, *actionSelectArcs = nullptr, *actionSelectRectangles = nullptr;
    QAction *actionSelectEllipses = nullptr, *actionSelectTexts = nullptr, *actionSelectTitles = nullptr;
    QAction *actionSelectImages = nullptr, *actionSelectTables = nullptr, *actionSelectTablesDerived = nullptr;
    QAction *actionSelectViews = nullptr, *actionSelectReferences = nullptr, *actionSelectInherits = nullptr;
    QAction *actionSelectEntities = nullptr, *actionSelectRelationships = nullptr;
    QAction *actionSelectAssociations = nullptr, *actionSelectAssociationLinks = nullptr;
    QAction *actionSelectInheritanceLinks = nullptr;
    QAction *actionHideLines = nullptr, *actionHideArcs = nullptr, *actionHideRectangles = nullptr;
    QAction *actionHideEllipses = nullptr, *actionHideTexts = nullptr, *actionHideTitles = nullptr;
    QAction *actionHideImages = nullptr, *actionHideTables = nullptr, *actionHideTablesDerived = nullptr;
    QAction *actionHideViews = nullptr, *actionHideReferences = nullptr, *actionHideInherits = nullptr;
    QAction *actionHideEntities = nullptr, *actionHideRelationships = nullptr;
    QAction *actionHideAssociations = nullptr, *actionHideAssociationLinks = nullptr;
    QAction *actionHideInheritanceLinks = nullptr;
    QAction *actionFind = nullptr, *actionFindNext = nullptr, *actionReplace = nullptr, *actionGotoLine = nullptr;
    QAction *actionZoomIn = nullptr, *actionZoomOut = nullptr, *actionPageBreaks = nullptr, *actionGrid = nullptr;
    QAction *actionLineNumbers = nullptr, *actionSelectionMargin = nullptr;
    QAction *actionAlignLeft = nullptr, *actionAlignHCenter = nullptr, *actionAlignRight = nullptr;
    QAction *actionAlignTop = nullptr, *actionAlignVCenter = nullptr, *actionAlignBottom = nullptr;
    QAction *actionObjAlignLeft = nullptr, *actionObjAlignHCenter = nullptr, *actionObjAlignRight = nullptr;
    QAction *actionObjAlignTop = nullptr, *actionObjAlignVCenter = nullptr, *actionObjAlignBottom = nullptr;
    QAction *actionSymbolProperties = nullptr, *actionAdjustToText = nullptr;
    QAction *actionToFront = nullptr, *actionToBack = nullptr;
    QAction *actionDrawArrow = nullptr, *actionDrawText = nullptr, *actionDrawTitle = nullptr;
    QAction *actionDrawLine = nullptr, *actionDrawArc = nullptr, *actionDrawRectangle = nullptr;
    QAction *actionDrawRectangleRound = nullptr, *actionDrawEllipse = nullptr, *actionDrawImage = nullptr;
    QAction *actionDrawTable = nullptr, *actionDrawTableDerived = nullptr, *actionDrawView = nullptr;
    QAction *actionDrawReference = nullptr, *actionDrawInherit = nullptr;
    QAction *actionNewPMRule = nullptr, *actionNewPMDomain = nullptr, *actionNewSequence = nullptr;
    QAction *actionNewProcedure = nullptr, *actionNewFunction = nullptr, *actionNewTrigger = nullptr;
    QAction *actionDrawEntity = nullptr, *actionDrawRelationship = nullptr, *actionDrawAssociation = nullptr;
    QAction *actionDrawAssociationLink = nullptr, *actionDrawInheritanceLink = nullptr;
    QAction *actionNewLMRule = nullptr, *actionNewLMDomain = nullptr, *actionNewDataItem = nullptr;
    QAction *actionModelProperties = nullptr, *actionShowDependencies = nullptr, *actionValidate = nullptr;
    QAction *actionCreatePhysicalModel = nullptr, *actionCreateLogicalModel = nullptr;
    QAction *actionDatabaseCreate = nullptr, *actionDatabaseReverse = nullptr, *actionImport = nullptr;
    qzwidgets::SelectColorAction *actionFontColor = nullptr, *actionLineColor = nullptr, *actionFillColor = nullptr;
    QAction *actionShowSchemas = nullptr, *actionShowTables = nullptr, *actionShowViews = nullptr;
    QAction *actionShowColumns = nullptr, *actionShowIndexes = nullptr, *actionShowPrimaryKey = nullptr;
    QAction *actionShowForeignKeys = nullptr, *actionShowSpecialColumns = nullptr;
    QAction *actionShowProcedures = nullptr, *actionShowProcedureColumns = nullptr, *actionShowDataTypes = nullptr;
    QAction *actionExecute = nullptr, *actionExecuteToFile = nullptr, *actionStopQuery = nullptr;
    QAction *actionExecuteNP = nullptr, *actionExecuteAll = nullptr, *actionCommit = nullptr;
    QAction *actionRollback = nullptr, *actionODBCAdministrator = nullptr, *actionAbout = nullptr;
    QAction *actionHelp = nullptr, *actionConnect = nullptr, *actionDisconnect = nullptr;
    QActionGroup *groupAlignHorizontal = nullptr, *groupAlignVertical = nullptr, *groupDrawModes = nullptr;

    // Draw-tool icons (initIcons).
    QIcon iconArrow, iconText, iconTitle, iconLine, iconArc, iconRectangle, iconSquircle, iconImage, iconEllipse;
    QIcon iconTable, iconTableDerived, iconView, iconReference, iconInherit, iconRulePM, iconDomainPM;
    QIcon iconSequence, iconProcedure, iconFunction, iconTrigger, iconEntity, iconRelationship, iconAssociation;
    QIcon iconAssociationLink, iconInheritanceLink, iconRuleLM, iconDomainLM, iconDataItem;

    // Tool-box twins of the draw-mode actions (initDrawTools).
    PLWTabAction *toolArrow = nullptr, *toolText = nullptr, *toolTitle = nullptr, *toolLine = nullptr;
    PLWTabAction *toolArc = nullptr, *toolRectangle = nullptr, *toolSquircle = nullptr, *toolImage = nullptr;
    PLWTabAction *toolEllipse = nullptr, *toolTable = nullptr, *toolTableDerived = nullptr, *toolView = nullptr;
    PLWTabAction *toolReference = nullptr, *toolInherit = nullptr, *toolSequence = nullptr;
    PLWTabAction *toolPMDomain = nullptr, *toolProcedure = nullptr, *toolFunction = nullptr;
    PLWTabAction *toolTrigger = nullptr, *toolPMRule = nullptr, *toolEntity = nullptr;
    PLWTabAction *toolRelationship = nullptr, *toolAssociation = nullptr, *toolAssociationLink = nullptr;
    PLWTabAction *toolInheritanceLink = nullptr, *toolLMRule = nullptr, *toolLMDomain = nullptr;
    PLWTabAction *toolDataItem = nullptr;

    // Format tool bars (initToolBars).
    QComboBox *zoomBox = nullptr;
    QToolButton *fontColorButton = nullptr, *lineColorButton = nullptr, *fillColorButton = nullptr;
    PLWFont *fontChooser = nullptr;
    PLWPenStyleComboBox *lineStyleBox = nullptr;
    QSpinBox *lineWidthBox = nullptr;
    PLWBrushStyleComboBox *fillStyleBox = nullptr;

    // Tool box of the "Tools" dock.
    QToolBox *toolBox = nullptr;
    QButtonGroup *buttonGroup = nullptr;

    // Status-bar fields (initStatusBar).
    QProgressBar *progressBar = nullptr;
    StatusTipLabel *labelGeneral = nullptr;
    QLabel *labelDataSource = nullptr, *labelUser = nullptr, *labelRows = nullptr, *labelCols = nullptr;
    QLabel *labelSeconds = nullptr, *labelEditStatus = nullptr, *labelLine = nullptr, *labelColumn = nullptr;
    QLabel *labelOverwrite = nullptr;

    PLWPropEditor *propertyEditor = nullptr;
    qzwidgets::Logger *logger = nullptr;
};

#endif
