/*
 * Declares the help viewer's main window, which brings together a browser, a contents tree, an
 * index, a find dialog, a dock, a tab widget, six menus and a Go toolbar. Contents and index
 * records are made through newContentsItem and newIndexItem, returned through removeContentsItem
 * and removeIndexItem, and kept in lists that other classes reach by reference through
 * contentsRecords and indexRecords. instance() is static, so the window can be reached without
 * holding a pointer to it. Settings are read and written only by the private loadSettings and
 * saveSettings.
 */
#pragma once

#include "HelpItems.h"

#include <QList>
#include <QMainWindow>

// Forward declarations are enough because the window refers to these classes only through
// pointers, so their headers stay out of this one.
class QAction;
class QDockWidget;
class QMenu;
class QMenuBar;
class QPrinter;
class QTabWidget;
class QToolBar;
class HelpBrowser;
class HelpContents;
class HelpFindDialog;
class HelpIndex;

// The one window of the help viewer; owns the contents and index records.
class HelpMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit HelpMainWindow(QWidget *parent = nullptr);
    ~HelpMainWindow() override;

    static HelpMainWindow *instance();

    void updateCaption(const QString &title);
    void statusMessage(const QString &text);
    void showItem(HelpContentsItem *record);
    void showIndexItem(HelpIndexItem *item);
    void loadIndex(const QString &file, const HelpTitle &title, HelpContentsItem *root);

    HelpContentsItem *newContentsItem();
    void removeContentsItem(HelpContentsItem *record);
    HelpIndexItem *newIndexItem();
    void removeIndexItem(HelpIndexItem *item);

    // Loading, removing and remembering contents files.
    void loadContents(const QString &name);
    HelpContentsItem *firstContentsItem(const QString &name) const;
    void showContents(const QString &name);
    void selectFirstContents();
    void restoreContents();
    void openStartContents();
    void updateInstalledMenu();

    // What the window shows first, from the program's arguments (without
    // the program name).
    void openArguments(const QStringList &args);

    // Lays the browser's page out on printer, one inch margins, page numbers
    // below the text; returns the number of pages.
    int printPages(QPrinter *printer);

    // These return non-const references, so callers change the window's own lists directly; the
    // installed list is exposed only as const.
    QList<HelpContentsItem *> &contentsRecords() { return contentsItems; }
    QList<HelpIndexItem *> &indexRecords() { return indexItems; }
    const QList<HelpContentsInstalled *> &installedRecords() const { return installedContents; }

    // Each getter returns a member that starts as nullptr, so it can give null until the window
    // assigns the widget.
    HelpBrowser *helpBrowser() const { return browser; }
    HelpContents *helpContents() const { return contents; }
    HelpIndex *helpIndex() const { return index; }
    HelpFindDialog *helpFindDialog() const { return findDialog; }
    QMenu *removeContentsMenu() const { return removeMenu; }
    QMenu *installedContentsMenu() const { return installedMenu; }
    QDockWidget *contentsDockWidget() const { return contentsDock; }
    QToolBar *goToolBarWidget() const { return goToolBar; }

    // The actions are public and start as nullptr.
    QAction *addContentsAction = nullptr;
    QAction *printAction = nullptr;
    QAction *exitAction = nullptr;
    QAction *copyAction = nullptr;
    QAction *findAction = nullptr;
    QAction *zoomInAction = nullptr;
    QAction *zoomOutAction = nullptr;
    QAction *contentsAction = nullptr;
    QAction *goToolbarAction = nullptr;
    QAction *settingsAction = nullptr;
    QAction *backAction = nullptr;
    QAction *forwardAction = nullptr;
    QAction *upAction = nullptr;
    QAction *homeAction = nullptr;
    QAction *syncAction = nullptr;

public slots:
    virtual void sourceEmpty(bool empty);
    virtual void fileAddContents();
    virtual void fileRemoveContents(int id);
    virtual void fileShowInstalled(int id);
    virtual void filePrint();
    virtual void fileExit();
    virtual void selectionChanged();
    virtual void editCopy();
    virtual void editFind();
    virtual void editFindDialogDone();
    virtual void viewZoomIn();
    virtual void viewZoomOut();
    virtual void viewContents();
    virtual void viewGoToolbar();
    virtual void viewContentsChanged(bool visible);
    virtual void viewGoToolbarChanged(bool visible);
    virtual void viewSettings();
    virtual void goBack();
    virtual void goForward();
    virtual void goUp();
    virtual void goHome();
    virtual void goSync();
    virtual void goBackEnabled(bool on);
    virtual void goForwardEnabled(bool on);
    virtual void goUpEnabled(bool on);
    virtual void goHomeEnabled(bool on);
    virtual void goSyncEnabled(bool on);

protected:
    // Shows the print set-up; false when the user cancels it.
    virtual bool execPrintDialog(QPrinter *printer);

private:
    // The tree's item and the status bar follow the page after a history move.
    void showCurrentRecord();

    void loadSettings();
    void saveSettings();

    QMenuBar *mainMenuBar = nullptr;
    QMenu *fileMenu = nullptr;
    QMenu *removeMenu = nullptr;
    QMenu *installedMenu = nullptr;
    QMenu *editMenu = nullptr;
    QMenu *viewMenu = nullptr;
    QMenu *goMenu = nullptr;
    QToolBar *goToolBar = nullptr;
    QDockWidget *contentsDock = nullptr;
    QTabWidget *tabs = nullptr;
    HelpBrowser *browser = nullptr;
    HelpContents *contents = nullptr;
    HelpIndex *index = nullptr;
    // The lists hold raw pointers, so dropping an entry from a list does not by itself destroy the
    // record.
    QList<HelpContentsItem *> contentsItems;
    QList<HelpContentsInstalled *> installedContents;
    QList<HelpIndexItem *> indexItems;
    HelpFindDialog *findDialog = nullptr;
    int nextMenuId = 1;
};
