/*
 * Builds the help viewer window: menus, a Go toolbar, a dock with the Contents and Index tabs, and
 * a browser pane, and wires the browser's enable signals to the matching actions. The window owns
 * every contents, index and installed-menu record in plain lists, while the tree, the index list
 * and the browser hold raw pointers into them, so every removal clears those views before deleting
 * records. Contents files come from the saved settings, the installed list or the arguments, and
 * each gets a root record tied to a Remove Contents entry by a menu id. Fonts, geometry and the
 * list of opened files are read at construction and written at destruction.
 */
#include "HelpMainWindow.h"
#include "HelpBrowser.h"
#include "HelpContents.h"
#include "HelpFindDialog.h"
#include "HelpIndex.h"
#include "HelpInstalled.h"
#include "HelpPaths.h"
#include "HelpSettings.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolBar>

// Set by the constructor, and cleared by the destructor only if it still points at that window, so
// a later window replaces it.
static HelpMainWindow *helpWindow = nullptr;
static const QString SettingsPrefix = QStringLiteral("/HelpMainWindow/");

// Builds the normal and disabled icon from two resources. For example, "goBack" uses
// :/goBack16x16.png and :/goBack_d16x16.png.
static QIcon goIcon(const char *name)
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/%116x16.png").arg(QLatin1String(name)), QSize(), QIcon::Normal);
    icon.addFile(QStringLiteral(":/%1_d16x16.png").arg(QLatin1String(name)), QSize(), QIcon::Disabled);
    return icon;
}

// Registers the qzHelp resources so that the ":/" icons and images load; the constructor calls it
// before making any icon.
static void initHelpResources()
{
    Q_INIT_RESOURCE(qzHelp);
}

HelpMainWindow *HelpMainWindow::instance()
{
    return helpWindow;
}

HelpMainWindow::HelpMainWindow(QWidget *parent) : QMainWindow(parent, Qt::Window)
{
    initHelpResources();
    // Set before any member is built, so instance() already returns this window during the rest of
    // construction.
    helpWindow = this;
    updateCaption(QString());
    setWindowIcon(QIcon(QStringLiteral(":/qzHelp48x48.png")));

    // Each action is parented to the window, so Qt deletes it with the window, and its triggered
    // signal goes straight to the given slot.
    auto action = [this](const QString &text, void (HelpMainWindow::*slot)()) {
        auto *a = new QAction(text, this);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    addContentsAction = action(QStringLiteral("&Add Contents..."), &HelpMainWindow::fileAddContents);
    printAction = action(QStringLiteral("&Print..."), &HelpMainWindow::filePrint);
    printAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    exitAction = action(QStringLiteral("E&xit"), &HelpMainWindow::fileExit);
    copyAction = action(QStringLiteral("&Copy"), &HelpMainWindow::editCopy);
    copyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    findAction = action(QStringLiteral("&Find..."), &HelpMainWindow::editFind);
    findAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    zoomInAction = action(QStringLiteral("Zoom &In"), &HelpMainWindow::viewZoomIn);
    zoomInAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus));
    zoomOutAction = action(QStringLiteral("Zoom &Out"), &HelpMainWindow::viewZoomOut);
    zoomOutAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    contentsAction = action(QStringLiteral("&Contents"), &HelpMainWindow::viewContents);
    contentsAction->setCheckable(true);
    goToolbarAction = action(QStringLiteral("Go Toolbar"), &HelpMainWindow::viewGoToolbar);
    goToolbarAction->setCheckable(true);
    settingsAction = action(QStringLiteral("Settings..."), &HelpMainWindow::viewSettings);
    backAction = action(QStringLiteral("Back"), &HelpMainWindow::goBack);
    backAction->setShortcut(QKeySequence(QStringLiteral("Alt+Left")));
    backAction->setIcon(goIcon("goBack"));
    forwardAction = action(QStringLiteral("Forward"), &HelpMainWindow::goForward);
    forwardAction->setShortcut(QKeySequence(QStringLiteral("Alt+Right")));
    forwardAction->setIcon(goIcon("goForward"));
    upAction = action(QStringLiteral("Up"), &HelpMainWindow::goUp);
    upAction->setIcon(goIcon("goUp"));
    homeAction = action(QStringLiteral("Home"), &HelpMainWindow::goHome);
    homeAction->setShortcut(QKeySequence(QStringLiteral("Alt+Up")));
    homeAction->setIcon(goIcon("goHome"));
    syncAction = action(QStringLiteral("Synchronize"), &HelpMainWindow::goSync);
    syncAction->setIcon(goIcon("goSync"));

    mainMenuBar = menuBar();
    fileMenu = mainMenuBar->addMenu(QStringLiteral("&File"));
    fileMenu->addAction(addContentsAction);
    removeMenu = fileMenu->addMenu(QStringLiteral("&Remove Contents"));
    fileMenu->addSeparator();
    installedMenu = fileMenu->addMenu(QStringLiteral("&Installed Contents"));
    fileMenu->addSeparator();
    fileMenu->addAction(printAction);
    fileMenu->addSeparator();
    fileMenu->addAction(exitAction);
    // Both submenus start disabled. loadContents and updateInstalledMenu enable them once they
    // hold entries.
    removeMenu->setEnabled(false);
    installedMenu->setEnabled(false);
    editMenu = mainMenuBar->addMenu(QStringLiteral("&Edit"));
    editMenu->addAction(copyAction);
    editMenu->addAction(findAction);
    viewMenu = mainMenuBar->addMenu(QStringLiteral("&View"));
    viewMenu->addAction(zoomInAction);
    viewMenu->addAction(zoomOutAction);
    viewMenu->addSeparator();
    viewMenu->addAction(contentsAction);
    viewMenu->addAction(goToolbarAction);
    viewMenu->addSeparator();
    viewMenu->addAction(settingsAction);
    goMenu = mainMenuBar->addMenu(QStringLiteral("&Go"));

    goToolBar = new QToolBar(QStringLiteral("Go"), this);
    goToolBar->setObjectName(QStringLiteral("goToolBar"));
    addToolBar(goToolBar);
    // Keeps the checkable View entry in step when the toolbar is hidden or shown some other way,
    // for example from its context menu.
    connect(goToolBar, &QToolBar::visibilityChanged, this, &HelpMainWindow::viewGoToolbarChanged);
    for (QAction *a : {backAction, forwardAction, upAction, homeAction, syncAction}) {
        goMenu->addAction(a);
        goToolBar->addAction(a);
    }

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    setCentralWidget(splitter);
    contentsDock = new QDockWidget(QStringLiteral("Contents"), this);
    contentsDock->setObjectName(QStringLiteral("contentsDock"));
    contentsDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                              | QDockWidget::DockWidgetFloatable);
    tabs = new QTabWidget(contentsDock);
    contentsDock->setWidget(tabs);
    addDockWidget(Qt::LeftDockWidgetArea, contentsDock);
    // Gives the dock a starting width of 200 pixels.
    resizeDocks({contentsDock}, {200}, Qt::Horizontal);
    connect(contentsDock, &QDockWidget::visibilityChanged, this, &HelpMainWindow::viewContentsChanged);

    contents = new HelpContents(this);
    tabs->addTab(contents, QStringLiteral("Contents"));
    index = new HelpIndex(this);
    tabs->addTab(index, QStringLiteral("Index"));

    browser = new HelpBrowser(splitter);
    connect(browser, &QTextEdit::selectionChanged, this, &HelpMainWindow::selectionChanged);
    connect(browser, &HelpBrowser::sourceEmpty, this, &HelpMainWindow::sourceEmpty);
    connect(browser, &HelpBrowser::backEnabled, this, &HelpMainWindow::goBackEnabled);
    connect(browser, &HelpBrowser::forwardEnabled, this, &HelpMainWindow::goForwardEnabled);
    connect(browser, &HelpBrowser::upEnabled, this, &HelpMainWindow::goUpEnabled);
    connect(browser, &HelpBrowser::homeEnabled, this, &HelpMainWindow::goHomeEnabled);
    connect(browser, &HelpBrowser::syncEnabled, this, &HelpMainWindow::goSyncEnabled);

    statusBar();
    // Sets Copy from the empty selection. The loop below then disables every action that needs a
    // page, until the browser emits sourceEmpty(false) or the Go enable signals.
    selectionChanged();
    for (QAction *a : {printAction, copyAction, findAction, zoomInAction, zoomOutAction, backAction,
                       forwardAction, upAction, homeAction, syncAction})
        a->setEnabled(false);
    // Dock and toolbar start visible. After that, the visibilityChanged connections keep these
    // checks in step.
    contentsAction->setChecked(true);
    goToolbarAction->setChecked(true);

    // Builds the installed menu only. The constructor loads no contents file, which is left to
    // openArguments.
    updateInstalledMenu();
    loadSettings();
}

HelpMainWindow::~HelpMainWindow()
{
    // Runs first, while contentsItems still lists the loaded files that it saves.
    saveSettings();
    // The panels report visibility changes while QWidget takes them down.
    disconnect(contentsDock, nullptr, this, nullptr);
    disconnect(goToolBar, nullptr, this, nullptr);
    disconnect(browser, nullptr, this, nullptr);
    // Deleted directly here, because editFindDialogDone is queued and would not run any more.
    delete findDialog;
    findDialog = nullptr;
    // Clears the history before the records that the browser can return from current() are
    // deleted.
    browser->clearHistory();
    qDeleteAll(installedContents);
    installedContents.clear();
    // The tree and the index refer to the records; take them down first.
    contents->listView->clear();
    index->list->clear();
    qDeleteAll(indexItems);
    indexItems.clear();
    qDeleteAll(contentsItems);
    contentsItems.clear();
    if (helpWindow == this)
        helpWindow = nullptr;
}

void HelpMainWindow::loadSettings()
{
    QSettings settings;
    browser->setFontName(settings.value(SettingsPrefix + "fontName", browser->fontName()).toString());
    browser->setFontSize(settings.value(SettingsPrefix + "fontSize", browser->fontSize()).toInt());
    browser->setFontFixedName(settings.value(SettingsPrefix + "fontFixedName", browser->fontFixedName()).toString());
    browser->setLinkUnderline(settings.value(SettingsPrefix + "linkUnderline", browser->linkUnderline()).toBool());
    // The colour is stored as an unsigned ARGB value. For example, opaque blue is 0xFF0000FF.
    const uint rgb = settings.value(SettingsPrefix + "linkColor", uint(browser->linkColor().rgba())).toUInt();
    browser->setLinkColor(QColor(QRgb(rgb)));
    // When nothing is stored, the position stays as it is and the size is 590 by 400.
    const int x = settings.value(SettingsPrefix + "geometry/x", pos().x()).toInt();
    const int y = settings.value(SettingsPrefix + "geometry/y", pos().y()).toInt();
    const int w = settings.value(SettingsPrefix + "geometry/w", 590).toInt();
    const int h = settings.value(SettingsPrefix + "geometry/h", 400).toInt();
    move(x, y);
    resize(w, h);
    const QByteArray dock = settings.value(SettingsPrefix + "dockGeometry").toByteArray();
    // Applied after move and resize, so a stored geometry takes precedence over the separate
    // values.
    if (!dock.isEmpty())
        restoreGeometry(dock);
}

void HelpMainWindow::saveSettings()
{
    QSettings settings;
    settings.setValue(SettingsPrefix + "fontName", browser->fontName());
    settings.setValue(SettingsPrefix + "fontSize", browser->fontSize());
    settings.setValue(SettingsPrefix + "fontFixedName", browser->fontFixedName());
    settings.setValue(SettingsPrefix + "linkUnderline", browser->linkUnderline());
    settings.setValue(SettingsPrefix + "linkColor", uint(browser->linkColor().rgba()));
    settings.setValue(SettingsPrefix + "geometry/x", pos().x());
    settings.setValue(SettingsPrefix + "geometry/y", pos().y());
    settings.setValue(SettingsPrefix + "geometry/w", width());
    settings.setValue(SettingsPrefix + "geometry/h", height());
    settings.setValue(SettingsPrefix + "dockGeometry", saveGeometry());
    QStringList files;
    for (const HelpContentsItem *record : contentsItems)
        if (!record->contentsFile.isEmpty())
            files << record->contentsFile;
    // With no file open, a list holding one empty string is saved. restoreContents skips empty
    // names, so nothing loads from it.
    if (files.isEmpty())
        files << QString();
    settings.setValue(SettingsPrefix + "contents", files);
    settings.sync();
}

void HelpMainWindow::updateCaption(const QString &title)
{
    setWindowTitle(title.isEmpty() ? QStringLiteral("On-line Help")
                                   : QStringLiteral("On-line Help: ") + title);
}

void HelpMainWindow::statusMessage(const QString &text)
{
    if (text.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(text);
}

void HelpMainWindow::showItem(HelpContentsItem *record)
{
    // A null record clears the page. Otherwise the browser opens the record itself.
    if (record)
        browser->openItem(record);
    else
        browser->setSource(QString());
}

void HelpMainWindow::showIndexItem(HelpIndexItem *item)
{
    // An index item is shown by its page name. Only the empty case resets the caption here.
    if (item) {
        browser->setSource(item->page);
    } else {
        browser->setSource(QString());
        updateCaption(QString());
    }
}

void HelpMainWindow::loadIndex(const QString &file, const HelpTitle &title, HelpContentsItem *root)
{
    index->readIndexFile(file, title, root);
}

// Registering each record lets the destructor delete it. Callers must not delete records
// themselves.
HelpContentsItem *HelpMainWindow::newContentsItem()
{
    auto *record = new HelpContentsItem;
    contentsItems.append(record);
    return record;
}

void HelpMainWindow::removeContentsItem(HelpContentsItem *record)
{
    // Only a record found in the list is deleted, so a pointer that was already removed, or one
    // that was never registered, is ignored.
    if (contentsItems.removeOne(record))
        delete record;
}

HelpIndexItem *HelpMainWindow::newIndexItem()
{
    auto *item = new HelpIndexItem;
    indexItems.append(item);
    return item;
}

void HelpMainWindow::removeIndexItem(HelpIndexItem *item)
{
    if (indexItems.removeOne(item))
        delete item;
}

// Slots

void HelpMainWindow::sourceEmpty(bool empty)
{
    // The Go actions have their own enable signals. These five follow only whether the browser
    // shows a page.
    for (QAction *a : {printAction, copyAction, findAction, zoomInAction, zoomOutAction})
        a->setEnabled(!empty);
}

void HelpMainWindow::fileAddContents()
{
    const QString name = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      QStringLiteral("Contents File (*.cnt);;All Files (*.*)"));
    if (!name.isEmpty())
        loadContents(name);
}

void HelpMainWindow::fileExit()
{
    close();
}

void HelpMainWindow::selectionChanged()
{
    copyAction->setEnabled(browser->textCursor().hasSelection());
}

void HelpMainWindow::editCopy()
{
    const QString text = browser->textCursor().selection().toPlainText();
    QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void HelpMainWindow::editFind()
{
    if (!findDialog) {
        findDialog = new HelpFindDialog(this, browser);
        // Queued, so the dialog is scheduled for deletion only after the code that emitted done
        // has returned.
        connect(findDialog, qOverload<>(&HelpFindDialog::done), this, &HelpMainWindow::editFindDialogDone,
                Qt::QueuedConnection);
    }
    // A reused dialog starts a fresh search, with the browser's current selection as its text.
    findDialog->resetSearch();
    findDialog->lookFor->setText(browser->textCursor().selectedText());
    findDialog->show();
}

void HelpMainWindow::editFindDialogDone()
{
    if (findDialog) {
        findDialog->deleteLater();
        findDialog = nullptr;
    }
}

void HelpMainWindow::viewZoomIn()
{
    browser->zoomIn(1);
}

void HelpMainWindow::viewZoomOut()
{
    browser->zoomOut(1);
}

void HelpMainWindow::viewContents()
{
    // Setting a check from the visibility slots below emits toggled and not triggered, so this
    // slot and those slots do not call each other in a loop.
    contentsDock->setVisible(contentsAction->isChecked());
}

void HelpMainWindow::viewGoToolbar()
{
    goToolBar->setVisible(goToolbarAction->isChecked());
}

void HelpMainWindow::viewContentsChanged(bool visible)
{
    contentsAction->setChecked(visible);
}

void HelpMainWindow::viewGoToolbarChanged(bool visible)
{
    goToolbarAction->setChecked(visible);
}

void HelpMainWindow::viewSettings()
{
    // The dialog does not cover font size, so the browser keeps its current size.
    HelpSettings dialog(this);
    dialog.setFontName(browser->fontName());
    dialog.setFontFixedName(browser->fontFixedName());
    dialog.setLinkUnderline(browser->linkUnderline());
    dialog.setLinkColor(browser->linkColor());
    if (dialog.exec() != QDialog::Accepted)
        return;
    browser->setFontName(dialog.fontName());
    browser->setFontFixedName(dialog.fontFixedName());
    browser->setLinkUnderline(dialog.linkUnderline());
    browser->setLinkColor(dialog.linkColor());
}

void HelpMainWindow::goBack()
{
    browser->backward();
    // After moving in the history, the tree selection is brought in line with the page now shown.
    showCurrentRecord();
}

void HelpMainWindow::goForward()
{
    browser->forward();
    showCurrentRecord();
}

void HelpMainWindow::showCurrentRecord()
{
    // No current record leaves the tree as it is. A record whose item is not in this tree, or that
    // has no item, clears the tree selection instead.
    HelpContentsItem *record = browser->current();
    if (!record)
        return;
    statusMessage(record->page);
    if (record->listItem && record->listItem->treeWidget() == contents->listView) {
        if (!record->listItem->isSelected())
            contents->selectItem(record->listItem); // the page is shown already: no new history entry
    } else {
        contents->listView->clearSelection();
    }
}

void HelpMainWindow::goUp()
{
    HelpContentsItem *record = browser->current();
    // Selects the parent tree item. Nothing happens at the top level or for a record without a
    // tree item.
    if (record && record->listItem && record->listItem->parent())
        contents->selectItem(record->listItem->parent());
}

void HelpMainWindow::goHome()
{
    browser->home();
    showCurrentRecord();
}

void HelpMainWindow::goSync()
{
    HelpContentsItem *record = browser->current();
    if (record && record->listItem)
        contents->selectItem(record->listItem);
}

void HelpMainWindow::goBackEnabled(bool on) { backAction->setEnabled(on); }
void HelpMainWindow::goForwardEnabled(bool on) { forwardAction->setEnabled(on); }
void HelpMainWindow::goUpEnabled(bool on) { upAction->setEnabled(on); }
void HelpMainWindow::goHomeEnabled(bool on) { homeAction->setEnabled(on); }
void HelpMainWindow::goSyncEnabled(bool on) { syncAction->setEnabled(on); }

// Printing

bool HelpMainWindow::execPrintDialog(QPrinter *printer)
{
    QPrintDialog dialog(printer, this);
    return dialog.exec() == QDialog::Accepted;
}

void HelpMainWindow::filePrint()
{
    // Uses the screen's resolution, so the pixel sizes of the browser's layout carry over to
    // paper.
    QPrinter printer(QPrinter::ScreenResolution);
    // Coordinates then start at the paper's corner, and the margins are worked out by hand below.
    printer.setFullPage(true);
    if (!printer.isValid()) {
        QMessageBox::critical(this, QStringLiteral("No printer"), QStringLiteral("You must install printer driver."),
                              QMessageBox::Ok);
        return;
    }
    if (!execPrintDialog(&printer))
        return;
    printPages(&printer);
}

int HelpMainWindow::printPages(QPrinter *printer)
{
    QPainter painter;
    // Returns 0 pages when painting on the printer cannot start.
    if (!painter.begin(printer))
        return 0;
    const int dx = printer->logicalDpiX();
    const int dy = printer->logicalDpiY();
    const QRect paper = printer->paperRect(QPrinter::DevicePixel).toRect();
    // One-inch margins on each side, because logical DPI is pixels per inch. For example, at 96
    // dpi an 816x1056 paper gives a body at (96,96) of size 624x864.
    const QRect body(dx, dy, paper.width() - 2 * dx, paper.height() - 2 * dy);
    const int h = body.height();

    // Lays out a copy, so the page size and width set here leave the page shown in the browser
    // untouched.
    std::unique_ptr<QTextDocument> doc(browser->document()->clone());
    doc->setDefaultFont(browser->font());
    doc->setDefaultStyleSheet(browser->document()->defaultStyleSheet());
    doc->setPageSize(QSizeF(body.width(), h));
    doc->setTextWidth(body.width());
    const qreal total = doc->documentLayout()->documentSize().height();

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Link, Qt::blue);
    const QFontMetrics numberMetrics(browser->font(), printer);

    int page = 1;
    for (;; ++page) {
        // Page n shows the document slice from (n-1)*h to n*h. The translate moves that slice into
        // the body, and the clip rectangle limits drawing to it.
        const qreal top = qreal(page - 1) * h;
        painter.save();
        painter.setClipRect(body);
        painter.translate(body.left(), body.top() - top);
        context.clip = QRectF(0, top, body.width(), h);
        doc->documentLayout()->draw(&painter, context);
        painter.restore();

        painter.setFont(QFont(browser->font(), printer));
        const QString number = QString::number(page);
        // The page number is right-aligned on the body's right edge, with its baseline one ascent
        // plus 5 pixels below the body.
        painter.drawText(body.right() - numberMetrics.horizontalAdvance(number),
                         body.bottom() + numberMetrics.ascent() + 5, number);
        // For example, with h = 864 and a total height of 2000, the loop goes on after page 2
        // (1728) and stops after page 3 (2592), so the method returns 3.
        if (qreal(page) * h >= total)
            break;
        printer->newPage();
    }
    painter.end();
    return page;
}

// Contents files

void HelpMainWindow::loadContents(const QString &name)
{
    // Empty names and anything that is not a regular file are ignored without a message.
    if (name.isEmpty() || !QFileInfo(name).isFile())
        return;
    // The root record exists before the load, so the records made during loading can name it as
    // their owner.
    HelpContentsItem *root = newContentsItem();
    HelpContentsItem *first = contents->load(name, root, QString(), nullptr);
    root->contentsFile = name;
    QAction *entry = removeMenu->addAction(contentsTitle(name));
    // Ids come from one counter shared with the installed menu and only ever increase, so each id
    // names a single menu entry.
    const int id = nextMenuId++;
    entry->setData(id);
    // Captures the id rather than the root, since the root can be deleted while the action still
    // exists.
    connect(entry, &QAction::triggered, this, [this, id] { fileRemoveContents(id); });
    root->removeId = id;
    removeMenu->setEnabled(!removeMenu->actions().isEmpty());
    // The file's first record gives the root its page and is selected in the tree.
    if (first) {
        root->page = first->page;
        contents->selectRecord(first);
    }
    index->rebuildList();
}

// Finds the root whose contentsFile equals name exactly, then returns the first record, in
// creation order, that this root owns. It returns nullptr when the file is not loaded or has no
// records, and a relative and an absolute spelling of one file do not match.
HelpContentsItem *HelpMainWindow::firstContentsItem(const QString &name) const
{
    for (const HelpContentsItem *root : contentsItems) {
        if (root->contentsFile.isEmpty() || root->contentsFile != name)
            continue;
        for (HelpContentsItem *record : contentsItems)
            if (record->owner == root)
                return record;
    }
    return nullptr;
}

void HelpMainWindow::showContents(const QString &name)
{
    // Loads the file only if it is not loaded yet. The second lookup then sees the records that
    // loadContents just made.
    if (!firstContentsItem(name))
        loadContents(name);
    if (HelpContentsItem *record = firstContentsItem(name)) {
        // Back then starts from this file's page, and goSync selects its item in the tree.
        browser->clearHistory();
        showItem(record);
        goSync();
    }
}

void HelpMainWindow::selectFirstContents()
{
    contents->selectFirst();
}

void HelpMainWindow::restoreContents()
{
    QSettings settings;
    // Sorting by title also orders the Remove Contents entries, which are added in load order.
    const QStringList files = sortContentsByTitle(settings.value(SettingsPrefix + "contents").toStringList());
    for (const QString &file : files)
        if (!file.isEmpty())
            loadContents(file);
}

void HelpMainWindow::openStartContents()
{
    restoreContents();
    // Installed files load only when no saved file loaded any record.
    if (contentsItems.isEmpty())
        for (const HelpContentsInstalled *installed : std::as_const(installedContents))
            loadContents(installed->file);
    contents->selectFirst();
}

void HelpMainWindow::updateInstalledMenu()
{
    // The lock is held because entries for missing files are written back inside the loop.
    HelpInstalledLock lock;
    QStringList list = readInstalledContents();
    // installedMenu->clear deletes the actions that the menu made, and their connections go with
    // them.
    qDeleteAll(installedContents);
    installedContents.clear();
    installedMenu->clear();
    // The index i advances only past kept entries, because removeAt shifts the next entry into
    // place i. For example, for [a, gone, b], a is kept, gone is dropped and [a, b] is written,
    // and then b is kept.
    for (qsizetype i = 0; i < list.size();) {
        const QString entry = list.at(i);
        if (!entry.isEmpty() && QFileInfo(entry).isFile()) {
            auto *installed = new HelpContentsInstalled;
            installed->file = entry;
            installed->menuId = nextMenuId++;
            installedContents.append(installed);
            QAction *a = installedMenu->addAction(contentsTitle(entry));
            const int id = installed->menuId;
            a->setData(id);
            connect(a, &QAction::triggered, this, [this, id] { fileShowInstalled(id); });
            ++i;
        } else {
            list.removeAt(i);
            writeInstalledContents(list);
        }
    }
    installedMenu->setEnabled(!installedContents.isEmpty());
}

void HelpMainWindow::fileRemoveContents(int id)
{
    HelpContentsItem *root = nullptr;
    // A root is marked by a non-empty contentsFile. Ids are unique, so at most one root matches.
    for (HelpContentsItem *record : std::as_const(contentsItems))
        if (!record->contentsFile.isEmpty() && record->removeId == id)
            root = record;
    if (!root)
        return;
    // History, tree and index give up their pointers to the file's records before its root record
    // is deleted.
    browser->clearHistory();
    contents->removeContents(root);
    index->removeItemsOf(root);
    contents->selectFirst();
    removeContentsItem(root);
    for (QAction *a : removeMenu->actions()) {
        if (a->data().toInt() == id) {
            removeMenu->removeAction(a);
            // deleteLater, because this code runs inside the triggered signal of that same action.
            a->deleteLater();
        }
    }
    removeMenu->setEnabled(!removeMenu->actions().isEmpty());
}

void HelpMainWindow::fileShowInstalled(int id)
{
    for (const HelpContentsInstalled *installed : std::as_const(installedContents)) {
        if (installed->menuId == id) {
            showContents(installed->file);
            return;
        }
    }
}

void HelpMainWindow::openArguments(const QStringList &args)
{
    // No arguments: open the saved or installed contents. Exactly "<show word> file": do the same,
    // then show that file. Any other list is taken as file names, and words that are not existing
    // files, such as a command word, are skipped.
    if (args.isEmpty()) {
        openStartContents();
    } else if (args.size() == 2 && helpCommandOf(args.at(0)) == HelpCommand::Show) {
        openStartContents();
        showContents(args.at(1));
    } else {
        for (const QString &arg : args) {
            if (!QFileInfo(arg).isFile())
                continue;
            loadContents(arg);
            selectFirstContents();
        }
    }
}
