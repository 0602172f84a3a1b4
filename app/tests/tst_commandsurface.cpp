// The main window's command surface: catalogue, menus, tool bars, tool box,
// status bar and format defaults.
#include <QAbstractButton>
#include <QActionGroup>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QtTest>

#include "QtUndoManager.h"
#include "TestKit.h"
#include "CommandWidgets.h"
#include "MVCModel.h"
#include "PLWBrushStyleComboBox.h"
#include "PLWListBoxOutput.h"
#include "PLWPenStyleComboBox.h"
#include "PLWTextEditorManager.h"
#include "Schemawright.h"
#include "SelectColorAction.h"
#include "StatusTipImages.h"
#include "TextEditorManager.h"
#include "WQOutput.h"

namespace {
// Messages printed while the window is built in init; buildsWithoutConnectionWarnings inspects
// them.
QStringList g_messages;
// The handler that was active before collect was installed; init reinstalls it as soon as the
// window exists.
QtMessageHandler g_previous = nullptr;

// Keeps each message and then passes it on, so the normal output still appears.
void collect(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    g_messages << text;
    if (g_previous)
        g_previous(type, context, text);
}

// Turns entries into their text, with "-" for separators, so that a menu or tool bar can be
// compared with a literal list.
QStringList titles(const QList<QAction *> &actions)
{
    QStringList list;
    for (QAction *a : actions)
        list << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return list;
}
} // namespace

class tst_CommandSurface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void buildsWithoutConnectionWarnings();
    void catalogue_data();
    void catalogue();
    void onlyWorkspaceCommandsEnabledWithoutEditor();
    void statusTips_data();
    void statusTips();
    void checkedAtStart();
    void sharedActionShowsEverywhere();
    void icons();
    void tipImages();
    void menus();
    void helpNamesRealCommands();
    void toolBars();
    void zoomBox();
    void toolBoxPages();
    void toolBoxButtons();
    void statusFields();
    void statusSlots();
    void progress();
    void messageGeneral_data();
    void messageGeneral();
    void hoveredTipMirrored();
    void formatDefaults_data();
    void formatDefaults();
    void objectFormatOfModel_data();
    void objectFormatOfModel();

private:
    // Searches the window's descendants by object name and gives null when no action has that
    // name.
    QAction *action(const char *name) const { return w->findChild<QAction *>(QLatin1String(name)); }
    // Each test function gets a fresh window from init, deleted again in cleanup, so no test sees
    // another one's changes.
    Schemawright *w = nullptr;
};

void tst_CommandSurface::initTestCase()
{
    // The names are set first because QSettings() with no arguments takes its scope from the
    // organisation and application names.
    QCoreApplication::setOrganizationName(QStringLiteral("SchemawrightTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_commandsurface"));
    swtest::isolateSettings();
}

void tst_CommandSurface::init()
{
    swtest::failOnConnectWarnings();
    // Clearing before construction makes every test start from the built-in defaults, which the
    // "nothing stored" row of formatDefaults relies on.
    QSettings().clear();
    g_messages.clear();
    // The collector is installed only around the constructor, so g_messages holds only what
    // construction printed.
    g_previous = qInstallMessageHandler(collect);
    w = new Schemawright(nullptr);
    qInstallMessageHandler(g_previous);
}

void tst_CommandSurface::cleanup()
{
    delete w;
    w = nullptr;
    // Clearing again afterwards keeps values written by one test, such as the stored format
    // defaults, out of the next test.
    QSettings().clear();
}

void tst_CommandSurface::buildsWithoutConnectionWarnings()
{
    for (const QString &m : std::as_const(g_messages)) {
        QVERIFY2(!m.contains(QLatin1String("No such signal")), qPrintable(m));
        QVERIFY2(!m.contains(QLatin1String("No such slot")), qPrintable(m));
        QVERIFY2(!m.contains(QLatin1String("Unable to connect")), qPrintable(m));
    }
    // 154 commands, all children of the window (the twins aside).
    int count = 0;
    // Only direct children are counted, with the PLWTabAction twins left out, so the 154 counts
    // the window's own commands.
    for (QAction *a : w->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
        if (!qobject_cast<PLWTabAction *>(a))
            ++count;
    QCOMPARE(count, 154);
    // The draw-mode group holds 28 actions.
    QCOMPARE(w->groupDrawModes->actions().size(), 28);
}

void tst_CommandSurface::catalogue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortcut");

    // Each row gives an object name, the menu text with its & mnemonic, and the portable shortcut
    // text, or "" when there is none. A null text skips the text check, as for Undo and Redo.
    // Texts are pinned exactly as written, spelling included.
    const char *const rows[][3] = {
        {"actionNew", "&New", "Ctrl+N"},
        {"actionOpen", "&Open...", "Ctrl+O"},
        {"actionSave", "&Save", "Ctrl+S"},
        {"actionSaveAs", "Save &As...", ""},
        {"actionClose", "&Close", "Ctrl+Alt+F4"},
        {"actionOpenWorkspace", "Open Workspace...", "Shift+F2"},
        {"actionSaveWorkspace", "Save Workspace", "Shift+F3"},
        {"actionSaveWorkspaceAs", "Save Workspace As...", ""},
        {"actionCloseWorkspace", "Close Workspace", "Shift+F4"},
        {"actionExportHTML", "Export to a set of &HTML files...", ""},
        {"actionPrint", "&Print...", "Ctrl+P"},
        {"actionExit", "E&xit", "Alt+F4"},
        {"actionUndo", nullptr, "Ctrl+Z"},
        {"actionRedo", nullptr, "Ctrl+Y"},
        {"actionDelete", "&Delete", "Del"},
        {"actionCompleteWord", "Complete &Word", "Alt+Right"},
        {"actionInsertStatementComment", "Insert Statement Comment", "Ctrl+Alt+S"},
        {"actionSelectTablesDerived", "Tables Derived", ""},
        {"actionHideAssociationLinks", "Association Links", ""},
        {"actionFindNext", "Find &Next", "F3"},
        {"actionReplace", "&Replace...", "Ctrl+H"},
        {"actionSelectionMargin", "&Selection &Margin", ""},
        {"actionAlignHCenter", "Center Horizontaly", ""},
        {"actionObjAlignHCenter", "Center Horizontaly", ""},
        {"actionSymbolProperties", "&Properties...", ""},
        {"actionModelProperties", "&Properties", ""},
        {"actionAdjustToText", "Adjust to Text", "Ctrl+J"},
        {"actionDrawTableDerived", "Ta&ble Inherited", ""},
        {"actionNewPMRule", "&Rule", ""},
        {"actionNewLMRule", "&Rule", ""},
        {"actionNewFunction", "Function", ""},
        {"actionCreatePhysicalModel", "Create Physical Model...", ""},
        {"actionShowProcedureColumns", "P&rocedure Column", ""},
        {"actionExecute", "&Execute", "Ctrl+R"},
        {"actionExecuteToFile", "&Execute to File", "F9"},
        {"actionExecuteNP", "Fetch next page", "Ctrl+PgDown"},
        {"actionHelp", "Schemawright Help...", "F1"},
    };
    // The object name also serves as the data-row tag.
    for (const auto &r : rows)
        QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << (r[1] ? QString::fromLatin1(r[1]) : QString())
                            << QString::fromLatin1(r[2]);
}

void tst_CommandSurface::catalogue()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, shortcut);
    QAction *a = w->findChild<QAction *>(name);
    QVERIFY(a);
    // The parent has to be the window itself, not a menu or a tool bar.
    QCOMPARE(a->parent(), w);
    if (!text.isNull())
        QCOMPARE(a->text(), text);
    // PortableText gives the same text on every platform, for example "Ctrl+Alt+F4", and an empty
    // string when there is no shortcut.
    QCOMPARE(a->shortcut().toString(QKeySequence::PortableText), shortcut);
}

void tst_CommandSurface::onlyWorkspaceCommandsEnabledWithoutEditor()
{
    QStringList enabled;
    for (QAction *a : w->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
        if (a->isEnabled())
            enabled << a->objectName();
    enabled.sort();
    // With no editor open, exactly these eleven commands may be enabled. Undo and Redo are taken
    // out above and checked against the undo group instead.
    QStringList expected = {"actionNew", "actionOpen", "actionOpenWorkspace", "actionSaveWorkspace",
                            "actionSaveWorkspaceAs", "actionCloseWorkspace", "actionPreferences", "actionExit",
                            "actionODBCAdministrator", "actionAbout", "actionHelp"};
    expected.sort();
    // Undo and redo follow the undo manager, which has nothing to undo here.
    enabled.removeAll(QStringLiteral("actionUndo"));
    enabled.removeAll(QStringLiteral("actionRedo"));
    QCOMPARE(enabled, expected);
    // The undo manager's group decides Undo and Redo; the actions' enabled states must match
    // canUndo and canRedo.
    QUndoGroup *undo = QtUndoManager::manager()->group();
    QVERIFY(!undo->canUndo());
    QVERIFY(!undo->canRedo());
    QCOMPARE(action("actionUndo")->isEnabled(), undo->canUndo());
    QCOMPARE(action("actionRedo")->isEnabled(), undo->canRedo());
    QVERIFY(!w->zoomBox->isEnabled());
    QVERIFY(!w->fontChooser->isEnabled());
    QVERIFY(!w->toolTable->isEnabled());
}

void tst_CommandSurface::statusTips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");
    // Tips are rich text: an <img src="key"/> tag naming a status-tip image, then the text. The
    // rows pin the spacing exactly (one blank, two blanks, &nbsp; entities), plain tips, an empty
    // tip, and a round-rectangle action that uses the rectangle image.
    QTest::newRow("image and text") << "actionNew" << "<img src=\"PLWnew\"/> create a new object";
    QTest::newRow("open without blank") << "actionOpen"
                                        << "<img src=\"PLWopen\"/>&nbsp;open&nbsp;an&nbsp;existing&nbsp;file";
    QTest::newRow("two blanks") << "actionShowProcedureColumns"
                                << "<img src=\"PLWprocedurecolumn\"/>  Returns the list of input and output "
                                   "parameters, as well as the columns that make up the result set for the "
                                   "specified procedure.";
    QTest::newRow("plain") << "actionSaveAs" << "save current editor to a specified file";
    QTest::newRow("none") << "actionCompleteWord" << "";
    QTest::newRow("squircle shows rectangle") << "actionDrawRectangleRound"
                                              << "<img src=\"PLWrectangle\"/> add a rectangle object with round corners";
    QTest::newRow("hide with image") << "actionHideLines" << "<img src=\"PLWline\"/> hide/show all lines";
    QTest::newRow("hide without image") << "actionHideArcs" << "hide/show all arcs";
    QTest::newRow("select plain") << "actionSelectTables" << "select all Tables";
    QTest::newRow("symbol properties") << "actionSymbolProperties"
                                       << "<img src=\"PLWproperties\"/> edit/view symbol properties";
}

void tst_CommandSurface::statusTips()
{
    QFETCH(QString, name);
    QFETCH(QString, tip);
    QAction *a = w->findChild<QAction *>(name);
    QVERIFY(a);
    QCOMPARE(a->statusTip(), tip);
}

void tst_CommandSurface::checkedAtStart()
{
    QStringList checked;
    for (QAction *a : w->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
        if (a->isChecked())
            checked << a->objectName();
    checked.sort();
    // Only these four actions start checked: arrow mode, line numbers, page breaks and the
    // selection margin.
    QCOMPARE(checked, QStringList({"actionDrawArrow", "actionLineNumbers", "actionPageBreaks",
                                   "actionSelectionMargin"}));
    QVERIFY(action("actionHideImages")->isCheckable());
    QVERIFY(!action("actionDrawTable")->isEnabled());

    // Choosing a draw mode unchecks the previous one, object creators included.
    action("actionNewSequence")->setEnabled(true);
    action("actionNewSequence")->trigger();
    QVERIFY(action("actionNewSequence")->isChecked());
    QVERIFY(!w->actionDrawArrow->isChecked());
    // A checked text alignment stays checked when triggered again.
    w->actionAlignLeft->setEnabled(true);
    w->actionAlignLeft->trigger();
    w->actionAlignLeft->trigger();
    QVERIFY(w->actionAlignLeft->isChecked());
}

void tst_CommandSurface::sharedActionShowsEverywhere()
{
    QToolBar *file = w->findChild<QToolBar *>(QStringLiteral("File"));
    QVERIFY(file->actions().contains(w->actionNew));
    QVERIFY(w->fileMenu->actions().contains(w->actionNew));
    // The tool bar button made for a shared action follows that action's enabled state.
    w->actionNew->setEnabled(false);
    QVERIFY(!file->widgetForAction(w->actionNew)->isEnabled());
    w->actionNew->setEnabled(true);
    QVERIFY(file->widgetForAction(w->actionNew)->isEnabled());
}

void tst_CommandSurface::icons()
{
    // Compares pixel for pixel at 16×16 in the given mode.
    auto same = [](const QIcon &icon, QIcon::Mode mode, const char *path) {
        return icon.pixmap(16, 16, mode).toImage() == QPixmap(QLatin1String(path)).toImage();
    };
    QVERIFY(!QImage(QStringLiteral(":/Rule_pm_16x16.png")).isNull());
    QVERIFY(same(w->iconRulePM, QIcon::Normal, ":/Rule_pm_16x16.png"));
    // The disabled mode has to show the drawn _inactive image, not a greyed copy that Qt generates
    // itself.
    QVERIFY(same(w->iconRulePM, QIcon::Disabled, ":/Rule_pm_16x16_inactive.png"));
    // A disabled action shows the greyed image.
    QVERIFY(same(w->actionDrawTable->icon(), QIcon::Disabled, ":/Table16x16_inactive.png"));
    QVERIFY(same(w->actionCut->icon(), QIcon::Disabled, ":/Cut16x16_inactive.png"));
    QVERIFY(same(w->actionSave->icon(), QIcon::Active, ":/Save16x16_active.png"));
    QVERIFY(w->actionCut->isIconVisibleInMenu());
    QVERIFY(!w->actionSaveAs->isIconVisibleInMenu());

    // Every image the window names is in the resources.
    const QStringList stems = {"Arrow", "Squircle", "DataItem", "Undo", "Redo", "FontColor", "LineColor",
                               "FillColor", "Database", "ID", "Run", "RunNP", "RunAll", "Stop", "Commit",
                               "Rollback", "ExecuteToFile", "PhysicalModel", "LogicalModel", "ShowDependencies",
                               "ModelProperties", "Draw"};
    for (const QString &s : stems) {
        // Each stem needs a 16x16 image, and each stem except "Draw" also needs an _inactive twin.
        QVERIFY2(!QImage(QString(":/" + s + "16x16.png")).isNull(), qPrintable(s));
        if (s != QLatin1String("Draw"))
            QVERIFY2(!QImage(QString(":/" + s + "16x16_inactive.png")).isNull(), qPrintable(s));
    }

    // No image is a flat square of one or two colours, and every greyed image
    // has the image it greys, of its size.
    const QStringList images = QDir(QStringLiteral(":/")).entryList({QStringLiteral("*.png")}, QDir::Files);
    // Lists every PNG at the resource root; requiring more than 150 keeps an empty or wrong
    // listing from letting the loop pass with nothing checked.
    QVERIFY(images.size() > 150);
    for (const QString &name : images) {
        const QImage image = QImage(":/" + name).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!image.isNull(), qPrintable(name));
        QSet<QRgb> colours;
        qsizetype clear = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                colours.insert(p);
                clear += qAlpha(p) == 0;
            }
        // Flat means at most three distinct ARGB values and fewer than a tenth of the pixels fully
        // transparent. For a 16×16 image of 256 pixels with three colours, 20 transparent pixels
        // give 200 < 256, which counts as flat and fails, while 30 give 300, which passes.
        const bool flat = colours.size() <= 3 && clear * 10 < qsizetype(image.width()) * image.height();
        QVERIFY2(!flat, qPrintable(name));
        if (name.endsWith(QLatin1String("_inactive.png"))) {
            QString stem = name;
            // Removing "_inactive" gives the name of the normal image, for example
            // Cut16x16_inactive.png becomes Cut16x16.png.
            stem.remove(QLatin1String("_inactive"));
            const QImage normal(":/" + stem);
            QVERIFY2(!normal.isNull(), qPrintable(name));
            QVERIFY2(normal.size() == image.size(), qPrintable(name));
        }
    }
}

void tst_CommandSurface::tipImages()
{
    const QStringList keys = StatusTipImages::keys();
    // 85 keys. Keys are case-sensitive, so PLWexecuteToFile must exist while the all-lower-case
    // spelling must not.
    QCOMPARE(keys.size(), 85);
    for (const char *k : {"PLWexecuteToFile", "PLWexecuteNP", "PLWexecuteALL", "PLWdel", "PLWundo", "PLWredo",
                          "PLWview", "PLWprocedure", "PLWschema", "PLWspecialcolumn"})
        QVERIFY2(keys.contains(QLatin1String(k)), k);
    QVERIFY(!keys.contains(QStringLiteral("PLWexecutetofile")));
    // Every key a tip names has an image.
    const QRegularExpression tag(QStringLiteral("<img src=\"(\\w+)\"/>"));
    for (QAction *a : w->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
        const auto m = tag.match(a->statusTip());
        if (m.hasMatch())
            QVERIFY2(!StatusTipImages::pixmap(m.captured(1)).isNull(), qPrintable(m.captured(1)));
    }

    // The "&New" tip resolves to the file image and draws it in the label.
    StatusTipDocument doc;
    const QVariant image = doc.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("PLWnew")));
    QCOMPARE(image.value<QPixmap>().toImage(), QPixmap(QStringLiteral(":/File16x16.png")).toImage());

    StatusTipLabel label;
    label.resize(300, 24);
    label.setText(w->actionNew->statusTip());
    const QImage withImage = label.grab().toImage();
    label.setText(QStringLiteral("<img src=\"PLWnothing\"/> create a new object"));
    const QImage withoutImage = label.grab().toImage();
    // The label draws the image for a known key and not for an unknown one, so the two grabs have
    // to differ.
    QVERIFY(withImage != withoutImage);
}

// The help names commands as "Menu > Entry" (in bold): each such path is
// an entry of the window's menus, mnemonics left out; every link of a
// page, every contents entry and every index entry leads to a page there.
void tst_CommandSurface::helpNamesRealCommands()
{
    // The help pages are looked up in ../help next to the test binary; if too few are found, the
    // failure prints that path.
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/../help"));
    const QStringList pages = folder.entryList({QStringLiteral("*.html")}, QDir::Files);
    QVERIFY2(pages.size() >= 40, qPrintable(folder.path()));
    // Removes the & mnemonics and collapses white space, so "&Open..." matches "Open...".
    const auto plain = [](QString text) { return text.remove(QLatin1Char('&')).simplified(); };
    // Gives the first non-separator action whose plain text equals the text, or null.
    const auto entry = [&](const QList<QAction *> &actions, const QString &text) -> QAction * {
        for (QAction *a : actions)
            if (!a->isSeparator() && plain(a->text()) == text)
                return a;
        return nullptr;
    };
    const auto read = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // Bold text that contains an escaped ">" is taken as a menu path; for example <b>File &gt;
    // Save As...</b> splits on " &gt; " into File and Save As....
    static const QRegularExpression bold(QStringLiteral("<b>([^<]*&gt;[^<]*)</b>"));
    // Captures the link target up to a quote or "#", so any fragment is dropped.
    static const QRegularExpression href(QStringLiteral("href=\"([^\"#]*)"));
    QStringList wrong;
    int paths = 0;
    for (const QString &page : pages) {
        const QString text = read(folder.filePath(page));
        for (auto it = bold.globalMatch(text); it.hasNext();) {
            const QStringList parts = it.next().captured(1).simplified().split(QStringLiteral(" &gt; "));
            ++paths;
            QAction *at = entry(w->menuBar()->actions(), parts.first());
            // Walks the path one menu level at a time; an entry without a submenu while parts
            // remain ends the walk with null.
            for (qsizetype i = 1; at && i < parts.size(); ++i)
                at = at->menu() ? entry(at->menu()->actions(), parts.at(i)) : nullptr;
            if (!at)
                wrong << page + QStringLiteral(": ") + parts.join(QStringLiteral(" > "));
        }
        for (auto it = href.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            // Targets that contain ":", such as scheme links, are skipped; the rest have to be
            // files in the help folder.
            if (!target.contains(QLatin1Char(':')) && !folder.exists(target))
                wrong << page + QStringLiteral(": link ") + target;
        }
    }
    // Requiring at least 20 paths keeps the bold pattern from passing by matching nothing.
    QVERIFY(paths >= 20);
    const QString contents = read(folder.filePath(QStringLiteral("../Schemawright.cnt")));
    QVERIFY(!contents.isEmpty());
    for (const QString &line : contents.split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The contents file lies beside the help folder, so each "title=file" target is resolved
        // with "../"; lines that start with ":" are skipped.
        if (!line.startsWith(QLatin1Char(':')) && eq > 0 && !folder.exists(QStringLiteral("../") + line.mid(eq + 1)))
            wrong << QStringLiteral("contents: ") + line;
    }
    const QString index = read(folder.filePath(QStringLiteral("Schemawright.idx")));
    QVERIFY(!index.isEmpty());
    for (const QString &line : index.split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Index lines have the form "term=page", with the page inside the help folder; lines with
        // no "=", or with "=" first, are skipped.
        if (eq > 0 && !folder.exists(line.mid(eq + 1)))
            wrong << QStringLiteral("index: ") + line;
    }
    // All failures are gathered first and reported together, one per line.
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

void tst_CommandSurface::menus()
{
    // The menu bar has a separator at index 10 before Help, and the File menu ends with a
    // separator after Exit.
    QCOMPARE(titles(w->menuBar()->actions()),
             QStringList({"&File", "&Edit", "&Search", "&View", "&Tools", "&Model", "&Symbol", "&Database",
                          "Data &Source", "&Window", "-", "Help"}));
    QCOMPARE(titles(w->fileMenu->actions()),
             QStringList({"&New", "&Open...", "&Save", "Save &As...", "&Close", "Close All", "-",
                          "Open Workspace...", "Save Workspace", "Save Workspace As...", "Close Workspace", "-",
                          "&Insert a file...", "Export", "Page Setup", "&Print...", "Print Report...",
                          "P&references...", "-", "E&xit", "-"}));
    QMenu *edit = w->menuBar()->actions().at(1)->menu();
    QMenu *select = nullptr;
    // Edit's Select submenu is taken as the last Edit entry that carries a submenu.
    for (QAction *a : edit->actions())
        if (a->menu())
            select = a->menu();
    QVERIFY(select);
    QCOMPARE(titles(select->actions()).mid(0, 3), QStringList({"Lines", "Arcs", "Rectangles"}));
    QCOMPARE(select->actions().at(1), w->actionSelectArcs);
    QMenu *view = w->menuBar()->actions().at(3)->menu();
    QCOMPARE(titles(view->actions()), QStringList({"Zoom &In", "Zoom &Out", "Page &Breaks", "Hide", "&Grid...",
                                                   "&Line Numbers", "&Selection &Margin"}));
    QMenu *hide = view->actions().at(3)->menu();
    QCOMPARE(titles(hide->actions()).mid(0, 5),
             QStringList({"Lines", "Rectangles", "Ellipses", "Arcs", "Texts"}));
    QCOMPARE(hide->actions().at(3), w->actionHideArcs);
    QMenu *tools = w->menuBar()->actions().at(4)->menu();
    // The Tools menu has 29 entries, its second entry is a separator and its last is the New Data
    // Item action.
    QCOMPARE(tools->actions().size(), 29);
    QVERIFY(tools->actions().at(1)->isSeparator());
    QCOMPARE(tools->actions().last(), w->actionNewDataItem);
    QCOMPARE(w->menuBar()->actions().at(9)->menu(), w->windowMenu);
    QCOMPARE(titles(w->menuBar()->actions().at(11)->menu()->actions()),
             QStringList({"&About...", "Schemawright Help..."}));
}

void tst_CommandSurface::toolBars()
{
    QStringList top, left;
    for (QToolBar *bar : w->findChildren<QToolBar *>()) {
        if (w->toolBarArea(bar) == Qt::TopToolBarArea)
            top << bar->objectName();
        else if (w->toolBarArea(bar) == Qt::LeftToolBarArea)
            left << bar->objectName();
    }
    QCOMPARE(top, QStringList({"File", "Edit", "Font", "Line", "Data Source", "Fill", "View", "Database", "Model",
                               "Arrow"}));
    QCOMPARE(left, QStringList({"Align", "Objects ObjAlign", "Arrange"}));
    // A tool bar break comes before Data Source, which starts a new row; Fill, which follows it,
    // stays on that row.
    QVERIFY(w->toolBarBreak(w->findChild<QToolBar *>(QStringLiteral("Data Source"))));
    QVERIFY(!w->toolBarBreak(w->findChild<QToolBar *>(QStringLiteral("Fill"))));

    auto *line = w->findChild<QToolBar *>(QStringLiteral("Line"));
    QCOMPARE(w->lineColorButton->parentWidget(), line);
    QCOMPARE(w->lineColorButton->height(), 22);
    // The width box range of 1 to 10 matches the clamping seen in the formatDefaults rows.
    QCOMPARE(w->lineWidthBox->minimum(), 1);
    QCOMPARE(w->lineWidthBox->maximum(), 10);
    QCOMPARE(titles(w->findChild<QToolBar *>(QStringLiteral("Arrange"))->actions()),
             QStringList({"To &Front", "To &Back"}));
    QCOMPARE(w->findChild<QToolBar *>(QStringLiteral("Model"))->actions().at(1), w->actionShowDependencies);
}

void tst_CommandSurface::zoomBox()
{
    QStringList items;
    for (int i = 0; i < w->zoomBox->count(); ++i)
        items << w->zoomBox->itemText(i);
    // Three fit modes come first, then fixed percentages. The box is editable, so a typed value
    // such as 75% is also possible.
    QCOMPARE(items, QStringList({"Width", "Height", "All", "50%", "75%", "100%", "150%", "200%", "300%"}));
    QVERIFY(w->zoomBox->isEditable());
    QCOMPARE(w->zoomBox->currentText(), QStringLiteral("100%"));
    QCOMPARE(w->zoomBox->toolTip(), QStringLiteral("select a <b>zoom</b> level from the list or enter in a specific number"));
}

void tst_CommandSurface::toolBoxPages()
{
    QCOMPARE(w->toolBox->count(), 3);
    QCOMPARE(w->toolBox->itemText(0), QStringLiteral("Conceptual Model"));
    QCOMPARE(w->toolBox->itemText(1), QStringLiteral("Logical Model"));
    QCOMPARE(w->toolBox->itemText(2), QStringLiteral("Physical Model"));
    auto labels = [this](int page) {
        QStringList list;
        for (QLabel *l : w->toolBox->widget(page)->findChildren<QLabel *>())
            list << l->text();
        return list;
    };
    QCOMPARE(labels(0), QStringList({"Text", "Title", "Line", "Arc", "Rectangle", "Squircle", "Image", "Ellipse"}));
    QCOMPARE(labels(2), QStringList({"Table", "TableDerived", "View", "Reference", "Inherit", "Rule", "Domain",
                                     "Sequence", "Procedure", "Function", "Trigger"}));
    // The button group is parented to the window, not to a tool box page.
    QCOMPARE(w->buttonGroup->buttons().size(), 27);
    QCOMPARE(w->buttonGroup->parent(), w);
    // The grid: "Trigger" alone on the sixth row.
    auto *grid = qobject_cast<QGridLayout *>(w->toolBox->widget(2)->layout());
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 6);
}

void tst_CommandSurface::toolBoxButtons()
{
    // All twins and draw modes are enabled by hand because no editor is open; page 2 is shown with
    // the window so that the clicks reach real buttons.
    for (PLWTabAction *t : w->findChildren<PLWTabAction *>())
        t->setEnabled(true);
    for (QAction *a : w->groupDrawModes->actions())
        a->setEnabled(true);
    w->toolBox->setCurrentIndex(2);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));

    // Finds the tool button whose default action is the given twin, or null.
    auto buttonOf = [this](QAction *twin) {
        for (QAbstractButton *b : w->buttonGroup->buttons())
            if (static_cast<QToolButton *>(b)->defaultAction() == twin)
                return static_cast<QToolButton *>(b);
        return static_cast<QToolButton *>(nullptr);
    };
    QToolButton *table = buttonOf(w->toolTable);
    QToolButton *view = buttonOf(w->toolView);
    QVERIFY(table && view);

    // Only the table twin is spied: the view click must not count, and the table click has to
    // count exactly once.
    QSignalSpy triggered(w->toolTable, &QAction::triggered);
    QTest::mouseClick(view, Qt::LeftButton);
    QTest::mouseClick(table, Qt::LeftButton);
    QCOMPARE(triggered.count(), 1);
    QVERIFY(table->isChecked());
    QVERIFY(!view->isChecked());
    QVERIFY(w->actionDrawTable->isChecked());
    QVERIFY(!w->actionDrawArrow->isChecked());
    int down = 0;
    for (QAbstractButton *b : w->buttonGroup->buttons())
        down += b->isChecked();
    QCOMPARE(down, 1);

    // Pressing it again keeps it down.
    QTest::mouseClick(table, Qt::LeftButton);
    QVERIFY(table->isChecked());
    QVERIFY(w->actionDrawTable->isChecked());

    // Back to arrow mode: no button down, the arrow checked.
    w->slotSetArrowMode();
    QVERIFY(w->actionDrawArrow->isChecked());
    for (QAbstractButton *b : w->buttonGroup->buttons())
        QVERIFY(!b->isChecked());

    // A Tools-menu draw mode checks its twin.
    w->actionDrawEllipse->trigger();
    QVERIFY(w->toolEllipse->isChecked());
    // The push-button twins never stay checked.
    QVERIFY(!w->toolSequence->isCheckable());
}

void tst_CommandSurface::statusFields()
{
    QCOMPARE(w->labelRows->text(), QStringLiteral("Rows: 0"));
    QCOMPARE(w->labelCols->text(), QStringLiteral("Cols: 0"));
    QCOMPARE(w->labelSeconds->text(), QStringLiteral("0 secs"));
    QCOMPARE(w->labelLine->text(), QStringLiteral("Line: 0"));
    QCOMPARE(w->labelColumn->text(), QStringLiteral("Col: 0"));
    QCOMPARE(w->labelOverwrite->text(), QStringLiteral("INS"));
    QVERIFY(w->labelDataSource->text().isEmpty());
    QCOMPARE(w->labelGeneral->toolTip(), QStringLiteral("General messages"));
    QCOMPARE(w->labelLine->toolTip(), QStringLiteral("Current edit line. Click here to jump to a specific line."));
    QCOMPARE(w->labelOverwrite->toolTip(), QStringLiteral("Insert/Overwrite status. Click here to toggle."));
    // Left to right.
    QList<QWidget *> order = {w->progressBar, w->labelGeneral, w->labelDataSource, w->labelUser, w->labelRows,
                              w->labelCols, w->labelSeconds, w->labelEditStatus, w->labelLine, w->labelColumn,
                              w->labelOverwrite};
    // The window has to be shown for the status fields to get real geometry before their x
    // positions are compared.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // x may never decrease from left to right; the failing index is printed.
    for (int i = 1; i < order.size(); ++i)
        QVERIFY2(order.at(i - 1)->x() <= order.at(i)->x(), qPrintable(QString::number(i)));
    // Without an SQL editor a click on the fields does nothing.
    QTest::mouseClick(w->labelOverwrite, Qt::LeftButton);
    QCOMPARE(w->labelOverwrite->text(), QStringLiteral("INS"));
}

void tst_CommandSurface::statusSlots()
{
    w->slotElapsedSeconds(0.5);
    QCOMPARE(w->labelSeconds->text(), QStringLiteral("0.5 secs"));
    // The value is printed with six significant digits, so 12.3456789 shows as 12.3457 while 0.5
    // stays 0.5.
    w->slotElapsedSeconds(12.3456789);
    QCOMPARE(w->labelSeconds->text(), QStringLiteral("12.3457 secs"));
    w->slotNumRows(1234);
    w->slotNumCols(7);
    QCOMPARE(w->labelRows->text(), QStringLiteral("Rows: 1234"));
    QCOMPARE(w->labelCols->text(), QStringLiteral("Cols: 7"));
    w->slotChangedPosition(12, 3);
    QCOMPARE(w->labelLine->text(), QStringLiteral("Line: 12"));
    QCOMPARE(w->labelColumn->text(), QStringLiteral("Col: 3"));
    w->slotChangedOverwriteMode(true);
    QCOMPARE(w->labelOverwrite->text(), QStringLiteral("OVR"));
    w->slotChangedModification(true);
    // A modified editor is shown as a pixmap, and an unmodified one as no pixmap.
    QVERIFY(!w->labelEditStatus->pixmap().isNull());
    w->slotChangedModification(false);
    QVERIFY(w->labelEditStatus->pixmap().isNull());

    // Detaching resets all but the insert/overwrite field.
    w->updateEditorActions(nullptr);
    QCOMPARE(w->labelRows->text(), QStringLiteral("Rows: 0"));
    QCOMPARE(w->labelLine->text(), QStringLiteral("Line: 0"));
    QCOMPARE(w->labelSeconds->text(), QStringLiteral("0 secs"));
    QCOMPARE(w->labelOverwrite->text(), QStringLiteral("OVR"));
}

void tst_CommandSurface::progress()
{
    // The bar counts steps up to the maximum. Done jumps to the maximum and later updates stay
    // there. Initialising again resets to 0 with the new maximum, so one update then gives 1.
    w->slotInitializeProgress(4);
    w->slotUpdateProgress();
    w->slotUpdateProgress();
    QCOMPARE(w->progressBar->value(), 2);
    QCOMPARE(w->progressBar->maximum(), 4);
    w->slotDoneProgress();
    QCOMPARE(w->progressBar->value(), 4);
    w->slotUpdateProgress();
    QCOMPARE(w->progressBar->value(), 4);
    w->slotInitializeProgress(10);
    QCOMPARE(w->progressBar->maximum(), 10);
    w->slotUpdateProgress();
    QCOMPARE(w->progressBar->value(), 1);
}

void tst_CommandSurface::messageGeneral_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("shown");
    // listed means appended to the General output page, and shown means put in the status label.
    // An ERROR is listed but not shown. Text containing "retrived" is never listed and is shown
    // only as INFO.
    QTest::newRow("info") << "INFO" << "Create script generation started..." << true << true;
    QTest::newRow("error") << "ERROR" << "Connection failed" << true << false;
    QTest::newRow("retrived") << "INFO" << "12 rows retrived" << false << true;
    QTest::newRow("retrived error") << "ERROR" << "nothing retrived" << false << false;
}

void tst_CommandSurface::messageGeneral()
{
    QFETCH(QString, category);
    QFETCH(QString, text);
    QFETCH(bool, listed);
    QFETCH(bool, shown);
    // A known INFO message first sets the label to "before" and fixes the count baseline, so a
    // message that is not shown must leave "before" in place.
    w->slotMessageGeneral(QStringLiteral("INFO"), QStringLiteral("before"));
    const int count = w->output->pageGeneral->getCount();
    w->slotMessageGeneral(category, text);
    QCOMPARE(w->output->pageGeneral->getCount(), count + (listed ? 1 : 0));
    if (listed) {
        QCOMPARE(w->output->pageGeneral->getText(count), text);
        QCOMPARE(w->output->pageGeneral->getCategory(count), category);
    }
    QCOMPARE(w->labelGeneral->text(), shown ? text : QStringLiteral("before"));
}

void tst_CommandSurface::hoveredTipMirrored()
{
    // The status bar's temporary message is copied into labelGeneral, and clearing it empties the
    // label.
    w->statusBar()->showMessage(w->actionCut->statusTip());
    QCOMPARE(w->labelGeneral->text(), w->actionCut->statusTip());
    w->statusBar()->clearMessage();
    QVERIFY(w->labelGeneral->text().isEmpty());
}

void tst_CommandSurface::formatDefaults_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QString>("lineStyle");
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<QString>("fillStyle");
    QTest::addColumn<QString>("lineColor");
    QTest::addColumn<QString>("fillColor");

    QTest::newRow("nothing stored") << QVariantMap() << "Solid" << 1 << "none" << "#000000" << "#ffffff";
    QTest::newRow("stored") << QVariantMap{{"Line/Style", "Dash"}, {"Line/Width", 3}, {"Fill/Style", "Cross"},
                                           {"Line/Color", "red"}, {"Fill/Color", "#00ff00"}}
                            << "Dash" << 3 << "Cross" << "#ff0000" << "#00ff00";
    // The width is clamped to 1 to 10: 0 reads as 1 and 25 as 10. A colour stored as the name
    // "red" reads back as #ff0000.
    QTest::newRow("width below range") << QVariantMap{{"Line/Width", 0}} << "Solid" << 1 << "none" << "#000000"
                                       << "#ffffff";
    QTest::newRow("width above range") << QVariantMap{{"Line/Width", 25}} << "Solid" << 10 << "none" << "#000000"
                                       << "#ffffff";
}

void tst_CommandSurface::formatDefaults()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QString, lineStyle);
    QFETCH(int, lineWidth);
    QFETCH(QString, fillStyle);
    QFETCH(QString, lineColor);
    QFETCH(QString, fillColor);
    {
        // Kept in its own scope so that this QSettings object is gone before showObjectFormat
        // reads the values.
        QSettings settings;
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            settings.setValue(QLatin1String("/Plinthwork/DDiagram/Defaults/") + it.key(), it.value());
        settings.setValue(QStringLiteral("/Plinthwork/DDiagram/Defaults/Font/Family"), QStringLiteral("Serif"));
        settings.setValue(QStringLiteral("/Plinthwork/DDiagram/Defaults/Font/PointSize"), 14);
        settings.setValue(QStringLiteral("/Plinthwork/DDiagram/Defaults/Font/Bold"), true);
        settings.setValue(QStringLiteral("/Plinthwork/DDiagram/Defaults/Font/Color"), QStringLiteral("blue"));
        // The editor font size is a separate key; the text editor manager's font has to report it
        // as 17.
        settings.setValue(QStringLiteral("/Plinthwork/SQLFileEditorEditorArea/Defaults/FontPoints"), 17);
    }
    // With no editor, the format of "nothing" is the stored defaults.
    w->showObjectFormat(nullptr);

    QCOMPARE(w->lineStyleBox->currentText(), lineStyle);
    QCOMPARE(w->lineWidthBox->value(), lineWidth);
    QCOMPARE(w->fillStyleBox->currentText(), fillStyle);
    QCOMPARE(w->actionLineColor->getCurrentColor().name(), lineColor);
    QCOMPARE(w->actionFillColor->getCurrentColor().name(), fillColor);
    QCOMPARE(w->actionFontColor->getCurrentColor(), QColor(Qt::blue));
    QCOMPARE(w->fontChooser->getFont().pointSize(), 14);
    QVERIFY(w->fontChooser->getFont().bold());
    QVERIFY(!w->fontChooser->getFont().italic());
    QCOMPARE(PLWTextEditorManager::manager()->font().pointSize(), 17);
}

void tst_CommandSurface::objectFormatOfModel_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<QString>("vertical");
    // When both left and right are set, left wins. A missing horizontal or vertical part leaves
    // the preset Right or Top checked, and 0 leaves both presets checked.
    QTest::newRow("left top") << int(Qt::AlignLeft | Qt::AlignTop) << "actionAlignLeft" << "actionAlignTop";
    QTest::newRow("left and right") << int(Qt::AlignLeft | Qt::AlignRight | Qt::AlignBottom) << "actionAlignLeft"
                                    << "actionAlignBottom";
    QTest::newRow("centre") << int(Qt::AlignCenter) << "actionAlignHCenter" << "actionAlignVCenter";
    QTest::newRow("no horizontal") << int(Qt::AlignBottom) << "actionAlignRight" << "actionAlignBottom";
    QTest::newRow("no vertical") << int(Qt::AlignHCenter) << "actionAlignHCenter" << "actionAlignTop";
    QTest::newRow("none") << 0 << "actionAlignRight" << "actionAlignTop";
}

void tst_CommandSurface::objectFormatOfModel()
{
    QFETCH(int, align);
    QFETCH(QString, horizontal);
    QFETCH(QString, vertical);
    // These presets let the rows without a horizontal or vertical part show that the old check is
    // kept.
    w->actionAlignRight->setChecked(true);
    w->actionAlignTop->setChecked(true);
    // The zoom is set to 75% to detect whether showObjectFormat changes it.
    w->zoomBox->setEditText(QStringLiteral("75%"));
    const QFont before = w->fontChooser->getFont();

    MVCModel model(nullptr, "file");
    model.setAlign(align);
    model.setPen(QPen(QBrush(Qt::red), 4, Qt::DashLine));
    model.setBrush(QBrush(Qt::green, Qt::CrossPattern));
    model.setFont(QFont(QStringLiteral("Serif"), 31));
    // The pen gives the line colour, width and style, and the brush gives the fill colour and
    // style; each goes to its own tool bar control.
    w->showObjectFormat(&model);

    QVERIFY(w->findChild<QAction *>(horizontal)->isChecked());
    QVERIFY(w->findChild<QAction *>(vertical)->isChecked());
    QCOMPARE(w->actionLineColor->getCurrentColor(), QColor(Qt::red));
    QCOMPARE(w->lineWidthBox->value(), 4);
    QCOMPARE(w->lineStyleBox->currentText(), QStringLiteral("Dash"));
    QCOMPARE(w->actionFillColor->getCurrentColor(), QColor(Qt::green));
    QCOMPARE(w->fillStyleBox->currentText(), QStringLiteral("Cross"));
    // A model that is no diagram leaves the font and the zoom alone.
    QCOMPARE(w->fontChooser->getFont(), before);
    QCOMPARE(w->zoomBox->currentText(), QStringLiteral("75%"));
}

QTEST_MAIN(tst_CommandSurface)
#include "tst_commandsurface.moc"
