#ifndef SCHEMAWRIGHT_H
#define SCHEMAWRIGHT_H

#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include "PLWObjectPathList.h"

class MVCEditor;
class MVCModel;
class PLWPropEditor;
class QAction;
class QCloseEvent;
class QDockWidget;
class QMdiArea;
class QMenu;
class WQBrowser;
class WQFind;
class WQOutput;
class WQWorkspace;
namespace qzwidgets {
class Logger;
class TabWidget;
}

// The main window. Construction steps and command slots are spread over
// several source files: Schemawright.cpp (frame, docks, current editor,
// window menu, closing), SchemawrightSettings.cpp, SchemawrightFiles.cpp,
// SchemawrightActions.cpp, SchemawrightMenus.cpp, SchemawrightStatus.cpp,
// SchemawrightToolBox.cpp and SchemawrightEditors.cpp.
class Schemawright : public QMainWindow
{
    Q_OBJECT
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

    void slotZoomIn();
    void slotZoomOut();

protected:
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

    // Editor wiring.
    virtual void attachEditor(QWidget *editor);
    virtual void updateEditorActions(QWidget *editor);
    virtual void showObjectFormat(QObject *object);

    virtual void readSettings();
    virtual void writeSettings();
    virtual void readFormatDefaults();
    // Rebuilds the recent-file entries of the File menu.
    virtual void updateRecentFileMenu();

    void closeEvent(QCloseEvent *event) override;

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

    QMenu *fileMenu = nullptr;
    QMenu *windowMenu = nullptr;
    QList<QAction *> recentFileActions;
    QStringList recentFiles;
    int maxRecentFiles = 5;

    // Workspace commands (created by initActions).
    QAction *actionNew = nullptr;
    QAction *actionOpen = nullptr;
    QAction *actionSaveWorkspace = nullptr;
    QAction *actionSaveWorkspaceAs = nullptr;
    QAction *actionCloseWorkspace = nullptr;

    PLWPropEditor *propertyEditor = nullptr;
    qzwidgets::Logger *logger = nullptr;
};

#endif
