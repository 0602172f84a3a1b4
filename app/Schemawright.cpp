/*
 * Builds the main window and tracks which document editor is current. The constructor sizes the
 * window, then runs its init steps in a fixed order, resets the editor commands and reads the
 * saved settings. The central area holds documents in a tab widget, adds the browser, properties,
 * panner and output docks, and creates the workspace, whose signals go to the window and to the
 * output pages. slotWindowActivated swaps the current editor, disconnecting the old one and
 * attaching the new one. editorAboutToDelete and slotWindowDestroyed clear it again. Closing the
 * window first asks the workspace to close.
 */
#include "Schemawright.h"
#include "DFChecks.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QGuiApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include "DDiagramEditor.h"
#include "Logger.h"
#include "MVCControllerListView.h"
#include "MVCEditor.h"
#include "MVCModel.h"
#include "PLWListBoxOutput.h"
#include "PLWListViewODBC.h"
#include "PannerDock.h"
#include "PLWPropEditor.h"
#include "TabWidget.h"
#include "WQBrowser.h"
#include "WQFind.h"
#include "WQOutput.h"
#include "WQWorkspace.h"

// The shell's resources live in a static library: register them by hand.
static void initShellResources()
{
    Q_INIT_RESOURCE(Schemawright);
}

Schemawright::Schemawright(QWidget *splash)
    : QMainWindow(nullptr, {})
{
    initShellResources();
    setObjectName(QStringLiteral("Schemawright"));
    logger = new qzwidgets::Logger(QStringLiteral("Schemawright"));

    // The first window takes four fifths of the screen, centred (at least
    // 600 x 480); saved settings replace it later.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // For a 1920 x 1080 area this gives 1536 x 864; for a 640 x 480 area it gives 600 x 480,
        // since 512 and 384 fall below the minimum.
        const QSize size(qMax(600, area.width() * 4 / 5), qMax(480, area.height() * 4 / 5));
        resize(size);
        // This moves the top-left corner so that the window's centre lands on the area's centre.
        move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    } else {
        resize(600, 480);
    }
    setIconSize(QSize(16, 16));
    setWindowTitle(QStringLiteral("Schemawright 2.3"));
    setWindowIcon(QIcon(QStringLiteral(":/Schemawright48x48.png")));

    initIcons();
    // Actions must exist before initCentralArea, whose command table connects actionNew and the
    // other workspace actions; an action still null there is skipped.
    initActions();
    initCentralArea();
    initMenus();
    initToolBars();
    initStatusBar();
    // With no editor this only resets the window, so commands that need an editor start in the
    // no-editor state.
    updateEditorActions(nullptr);
    readSettings();
    readFormatDefaults();

    if (splash) {
        splash->hide();
        splash->show();
    }
    // The update check runs from the event loop half a second later, after construction is done;
    // the timer is tied to this window.
    QTimer::singleShot(500, this, &Schemawright::checkForUpdates);
}

Schemawright::~Schemawright()
{
    // Settings are written while the workspace still exists. The workspace has no parent, so it
    // and the logger are deleted here by hand.
    writeSettings();
    delete workspace;
    workspace = nullptr;
    delete logger;
    logger = nullptr;
}

WQOutput *Schemawright::getOutput()
{
    return output;
}

void Schemawright::initCentralArea()
{
    mdiArea = new QMdiArea(this);
    // Documents live in the tab widget; the hidden MDI area is only the target of the Window
    // menu's arrange entries, which stay disabled.
    mdiArea->hide();

    tabWidget = new qzwidgets::TabWidget(this);
    tabWidget->setPagesClosable(true);
    setCentralWidget(tabWidget);
    // Switching tabs makes the page's editor current; closing a tab goes to slotCloseDocument.
    docframe::connectChecked(tabWidget, SIGNAL(currentChanged(QWidget*)), this, SLOT(slotWindowActivated(QWidget*)));
    docframe::connectChecked(tabWidget, SIGNAL(closePage(QWidget*)), this, SLOT(slotCloseDocument(QWidget*)));

    browserDock = new QDockWidget(tr("Browser"), this, {});
    browserDock->setObjectName(tr("Browser"));
    browser = new WQBrowser(browserDock);
    browserDock->setWidget(browser);
    addDockWidget(Qt::LeftDockWidgetArea, browserDock);
    browserDock->show();

    initToolsDock();
    initPropertiesDock();
    // The panner dock is not stored; it belongs to this window through its parent.
    new PannerDock(this, tabWidget);

    outputDock = new QDockWidget(tr("Output"), this, {});
    outputDock->setObjectName(tr("Output"));
    output = new WQOutput(outputDock, nullptr, {});
    outputDock->setWidget(output);
    docframe::connectChecked(output, SIGNAL(signalFind(const QString&)), this, SLOT(slotFind(const QString&)));
    docframe::connectChecked(output, SIGNAL(signalGoTo(PLWObjectPathList)), this, SLOT(slotGoTo(PLWObjectPathList)));
    docframe::connectChecked(output, SIGNAL(signalGoToView(PLWObjectPathList)), this, SLOT(slotGoToView(PLWObjectPathList)));
    addDockWidget(Qt::BottomDockWidgetArea, outputDock);

    findDialog = new WQFind(this, false);
    WQFindExtension *ext = findDialog->getExtension();
    ext->listClasses->addItems({"Model", "Procedsure", "Domain", "Table", "View", "SQL File"});
    ext->listFields->addItems({"Name", "Description"});

    // Editors the workspace creates are placed in the tab widget, and its tree is the browser's
    // workspace view.
    workspace = new WQWorkspace(nullptr, nullptr);
    workspace->setListView(browser->workspaceTree);
    workspace->setEditorParent(tabWidget);
    browser->dataSources->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(browser->dataSources, &QWidget::customContextMenuRequested, this, &Schemawright::slotDataSourceMenu);

    const struct {
        QAction *action;
        const char *slot;
    } commands[] = {{actionNew, SLOT(slotNewChild())},
                    {actionOpen, SLOT(slotOpenChild())},
                    {actionSaveWorkspace, SLOT(slotSave())},
                    {actionSaveWorkspaceAs, SLOT(slotSaveAs())},
                    {actionCloseWorkspace, SLOT(slotClose())}};
    // A null action is skipped, so a missing action leaves its workspace slot unconnected.
    for (const auto &c : commands)
        if (c.action)
            docframe::connectChecked(c.action, SIGNAL(triggered()), workspace, c.slot);

    // Find results go to the output's find page and validation messages to its validation page,
    // which the workspace can clear and bring forward.
    docframe::connectChecked(workspace, SIGNAL(signalCreated(MVCModel*)), this, SLOT(slotCreated(MVCModel*)));
    docframe::connectChecked(workspace, SIGNAL(signalReconnectEditor()), this, SLOT(slotReconnectEditor()));
    docframe::connectChecked(workspace, SIGNAL(signalMessageFind(PLWObjectPathList,const QPixmap&,const QString&)), output->pageFind,
            SLOT(slotAppend(PLWObjectPathList,const QPixmap&,const QString&)));
    docframe::connectChecked(workspace, SIGNAL(signalMessageGeneral(const QString&,const QString&)), this,
            SLOT(slotMessageGeneral(const QString&,const QString&)));
    docframe::connectChecked(workspace, SIGNAL(signalMakeFileNameRecent(const QString&)), this, SLOT(slotMakeFileNameRecent(const QString&)));
    docframe::connectChecked(workspace, SIGNAL(signalMessageValidate(PLWObjectPathList,const QString&,const QString&)),
            output->pageValidation, SLOT(slotAppend(PLWObjectPathList,const QString&,const QString&)));
    docframe::connectChecked(workspace, SIGNAL(signalOutputValidateClear()), output->pageValidation, SLOT(slotClear()));
    docframe::connectChecked(workspace, SIGNAL(signalOutputValidateShow()), output, SLOT(slotShowPageValidation()));
}

void Schemawright::initPropertiesDock()
{
    propertiesDock = new QDockWidget(tr("Properties"), this, {});
    propertiesDock->setObjectName(tr("Properties"));
    propertyEditor = new PLWPropEditor(propertiesDock);
    propertiesDock->setWidget(propertyEditor);
    addDockWidget(Qt::LeftDockWidgetArea, propertiesDock, Qt::Vertical);
    propertiesDock->show();
}

void Schemawright::slotWindowActivated(QWidget *widget)
{
    auto *editor = qobject_cast<MVCEditor *>(widget);
    // Pages that are not MVC editors are ignored, as is re-activating the current editor, which
    // would otherwise disconnect and reconnect it.
    if (!editor || editor == currentEditor)
        return;
    if (currentEditor)
        updateEditorActions(currentEditor);
    // The Properties dock shows objects of the current document only.
    if (propertyEditor->getObject() && !panelShowsObjectOf(editor))
        propertyEditor->doClear(true);
    currentEditor = editor;
    // The raw pointer is kept too, because the QPointer already reads null while the editor is
    // being destroyed.
    currentEditorObject = editor;
    attachEditor(editor);
    // The format widgets start with no object after each switch.
    showObjectFormat(nullptr);
    editor->setFocus(Qt::OtherFocusReason);
}

void Schemawright::slotWindowDestroyed(QObject *object)
{
    // During destruction currentEditor is already null, so only the stored raw pointer can match
    // the dying editor.
    if (object && object == currentEditorObject) {
        updateEditorActions(nullptr);
        currentEditor = nullptr;
        currentEditorObject = nullptr;
    }
}

void Schemawright::editorAboutToDelete(MVCEditor *editor)
{
    // An object of the closing document leaves the Properties dock.
    if (editor && panelShowsObjectOf(editor))
        propertyEditor->doClear(true);
    if (editor && editor == currentEditor) {
        // The editor is disconnected while it still exists; clearing both pointers leaves
        // slotWindowDestroyed nothing to do for it later.
        updateEditorActions(editor);
        currentEditor = nullptr;
        currentEditorObject = nullptr;
    }
}

void Schemawright::slotCloseDocument(QWidget *page)
{
    auto *editor = qobject_cast<MVCEditor *>(page);
    // The page is not deleted here; its model's slotCloseEditor does the closing. Pages without an
    // editor or a model are ignored.
    if (editor && editor->getMVCModel())
        editor->getMVCModel()->slotCloseEditor();
}

void Schemawright::slotCreateWindowMenu()
{
    if (!windowMenu)
        windowMenu = new QMenu(tr("&Window"), this);
    // The menu is created once and rebuilt from scratch each time it is shown.
    windowMenu->clear();
    windowMenu->addSeparator();
    const struct {
        const char *text;
        QKeySequence key;
        void (QMdiArea::*slot)();
    } arrange[] = {{"&Cascade", {}, &QMdiArea::cascadeSubWindows},
                   {"&Tile", {}, &QMdiArea::tileSubWindows},
                   {"Cl&ose", QKeySequence(Qt::CTRL | Qt::Key_F4), &QMdiArea::closeActiveSubWindow},
                   {"Close Al&l", {}, &QMdiArea::closeAllSubWindows},
                   {"Ne&xt", QKeySequence(Qt::CTRL | Qt::Key_F6), &QMdiArea::activateNextSubWindow},
                   {"Pre&vious", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), &QMdiArea::activatePreviousSubWindow}};
    for (const auto &a : arrange) {
        QAction *action = windowMenu->addAction(tr(a.text), mdiArea, a.slot);
        action->setShortcut(a.key);
        action->setEnabled(false);
    }
    windowMenu->addSeparator();
    int index = 0;
    // Each entry captures its page's position at build time.
    for (QWidget *page = tabWidget->firstPage(); page; page = tabWidget->nextPage(page), ++index) {
        QString text = tabWidget->pageTitle(page);
        if (text.isEmpty())
            text = tr("(untitled)");
        QAction *action = windowMenu->addAction(tabWidget->pageIcon(page), text);
        action->setCheckable(true);
        action->setChecked(page == tabWidget->activePage());
        connect(action, &QAction::triggered, this, [this, index] { slotActivateWindow(index); });
    }
}

void Schemawright::slotActivateWindow(int index)
{
    // An index that no longer fits, because pages closed after the menu was built, is ignored.
    if (index >= 0 && index < tabWidget->count())
        tabWidget->setCurrentIndex(index);
}

namespace {

// Zooms the current diagram editor (a diagram or model editor) and shows
// its canvas's zoom text in the zoom box.
void zoomEditor(QWidget *editor, void (DDiagramEditor::*zoom)(), QComboBox *zoomBox)
{
    auto *diagramEditor = qobject_cast<DDiagramEditor *>(editor);
    // Editors that are not diagram editors, such as SQL file editors, are left alone.
    if (!diagramEditor)
        return;
    (diagramEditor->*zoom)();
    // The zoom box is updated only when the editor has a canvas.
    if (DDiagramEditorCanvas *canvas = diagramEditor->getContainer())
        zoomBox->setEditText(canvas->getZoomText());
}

} // namespace

void Schemawright::slotZoomIn()
{
    zoomEditor(currentEditor, &DDiagramEditor::slotZoomIn, zoomBox);
}

void Schemawright::slotZoomOut()
{
    zoomEditor(currentEditor, &DDiagramEditor::slotZoomOut, zoomBox);
}

void Schemawright::closeEvent(QCloseEvent *event)
{
    // With no workspace the window closes; when the workspace answers false the close is ignored
    // and the window stays open.
    if (!workspace || workspace->slotClose())
        event->accept();
    else
        event->ignore();
}
