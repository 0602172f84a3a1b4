/*
 * Builds the main window's menu bar and tool bars from actions that already exist, and fills the
 * format tool bars from stored defaults or from the selected object. initMenus and initToolBars
 * pass lists to addEntries, where a null entry becomes a separator. The File menu sends
 * recent-file actions to slotFileMenuActivated, and the Window menu calls slotCreateWindowMenu
 * each time it is about to show. initToolBars creates fontChooser, the line and fill boxes,
 * zoomBox and the color buttons, which readFormatDefaults and showObjectFormat write to, so it
 * must run before them. showObjectFormat shows a diagram's selection-wide format or another
 * model's own pen, brush and alignment, and with no model it falls back to the stored defaults.
 */
#include "Schemawright.h"
#include "DFChecks.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include "CommandWidgets.h"
#include "DDiagram.h"
#include "DDiagramEditorCanvas.h"
#include "MVCEditor.h"
#include "MVCModel.h"
#include "PLWBrushStyleComboBox.h"
#include "PLWPenStyleComboBox.h"
#include "PLWTextEditorManager.h"
#include "PLWListViewODBC.h"
#include "PLWPropEditor.h"
#include "TextEditorManager.h"
#include "SelectColorAction.h"

// Menus, tool bars, format defaults and the recent-file entries.

namespace {

// A null entry stands for a separator.
void addEntries(QMenu *menu, std::initializer_list<QAction *> actions)
{
    // Entries appear in list order; two nulls in a row give two separators.
    for (QAction *a : actions) {
        if (a)
            menu->addAction(a);
        else
            menu->addSeparator();
    }
}

// Same rule as the menu overload: a null entry becomes a separator.
void addEntries(QToolBar *bar, std::initializer_list<QAction *> actions)
{
    for (QAction *a : actions) {
        if (a)
            bar->addAction(a);
        else
            bar->addSeparator();
    }
}

} // namespace

void Schemawright::initMenus()
{
    QMenuBar *bar = menuBar();
    // Null, so addEntries puts a separator wherever sep appears in a list.
    QAction *const sep = nullptr;

    // Kept as a member because slotMakeFileNameRecent later appends recent-file entries to the end
    // of this menu.
    fileMenu = new QMenu(QStringLiteral("&File"), bar);
    QMenu *exportMenu = new QMenu(QStringLiteral("Export"), this);
    addEntries(exportMenu, {actionExportBitmap, actionExportSvg, actionExportHTML});
    addEntries(fileMenu, {actionNew, actionOpen, actionSave, actionSaveAs, actionClose, actionCloseAll, sep,
                          actionOpenWorkspace, actionSaveWorkspace, actionSaveWorkspaceAs, actionCloseWorkspace, sep,
                          actionInsertFile});
    fileMenu->addMenu(exportMenu);
    // The trailing separator sets the recent-file entries, appended later, apart from Exit.
    addEntries(fileMenu, {actionPageSetup, actionPrint, actionPrintReport, actionPreferences, sep, actionExit, sep});
    // Recent-file entries carry their menu id as data.
    connect(fileMenu, &QMenu::triggered, this, [this](QAction *action) {
        if (recentFileActions.contains(action))
            slotFileMenuActivated(action->data().toInt());
    });
    bar->addMenu(fileMenu);

    QMenu *edit = new QMenu(QStringLiteral("&Edit"), bar);
    QMenu *select = new QMenu(QStringLiteral("Select"), this);
    addEntries(select, {actionSelectLines, actionSelectArcs, actionSelectRectangles, actionSelectEllipses,
                        actionSelectTexts, actionSelectTitles, actionSelectImages, sep, actionSelectTables,
                        actionSelectTablesDerived, actionSelectViews, actionSelectReferences, actionSelectInherits, sep,
                        actionSelectEntities, actionSelectRelationships, actionSelectAssociations,
                        actionSelectAssociationLinks, actionSelectInheritanceLinks});
    addEntries(edit, {actionUndo, actionRedo, sep, actionCut, actionCopy, actionPaste, sep, actionSelectAll,
                      actionSelectNone});
    edit->addMenu(select);
    addEntries(edit, {sep, actionIndent, actionUnindent, actionCompleteWord, sep, actionInsertFileComment,
                      actionInsertStatementComment, sep, actionDelete});
    bar->addMenu(edit);

    QMenu *search = new QMenu(QStringLiteral("&Search"), bar);
    addEntries(search, {actionFind, actionFindNext, sep, actionGotoLine, sep, actionReplace});
    bar->addMenu(search);

    QMenu *view = new QMenu(QStringLiteral("&View"), bar);
    QMenu *hide = new QMenu(QStringLiteral("Hide"), this);
    addEntries(hide, {actionHideLines, actionHideRectangles, actionHideEllipses, actionHideArcs, actionHideTexts,
                      actionHideTitles, actionHideImages, sep, actionHideTables, actionHideTablesDerived,
                      actionHideViews, actionHideReferences, actionHideInherits, sep, actionHideEntities,
                      actionHideRelationships, actionHideAssociations, actionHideAssociationLinks,
                      actionHideInheritanceLinks});
    addEntries(view, {actionZoomIn, actionZoomOut, actionPageBreaks});
    view->addMenu(hide);
    addEntries(view, {actionGrid, actionLineNumbers, actionSelectionMargin});
    bar->addMenu(view);

    QMenu *tools = new QMenu(QStringLiteral("&Tools"), bar);
    const QList<QAction *> modes = groupDrawModes->actions();
    // Only the first draw mode gets a separator after it; for example, three modes give mode 0, a
    // separator, then modes 1 and 2.
    for (int i = 0; i < modes.size(); ++i) {
        tools->addAction(modes.at(i));
        if (i == 0)
            tools->addSeparator();
    }
    bar->addMenu(tools);

    QMenu *model = new QMenu(QStringLiteral("&Model"), bar);
    addEntries(model, {actionModelProperties, actionValidate, actionCreatePhysicalModel, actionCreateLogicalModel});
    bar->addMenu(model);

    QMenu *symbol = new QMenu(QStringLiteral("&Symbol"), bar);
    addEntries(symbol, {actionSymbolProperties, actionAdjustToText, actionToFront, actionToBack});
    bar->addMenu(symbol);

    QMenu *database = new QMenu(QStringLiteral("&Database"), bar);
    addEntries(database, {actionDatabaseCreate, actionDatabaseReverse, actionImport});
    bar->addMenu(database);

    QMenu *source = new QMenu(QStringLiteral("Data &Source"), bar);
    addEntries(source, {actionConnect, actionDisconnect, sep, actionExecute, actionExecuteToFile, actionStopQuery, actionExecuteNP, actionExecuteAll,
                        actionCommit, actionRollback, sep, actionShowSchemas, actionShowTables, actionShowViews,
                        actionShowColumns, actionShowIndexes, actionShowPrimaryKey, actionShowForeignKeys,
                        actionShowSpecialColumns, actionShowProcedures, actionShowProcedureColumns,
                        actionShowDataTypes, sep, actionODBCAdministrator});
    bar->addMenu(source);

    windowMenu = new QMenu(QStringLiteral("&Window"), bar);
    // The menu has no fixed entries here; slotCreateWindowMenu runs every time it is about to
    // show.
    docframe::connectChecked(windowMenu, SIGNAL(aboutToShow()), this, SLOT(slotCreateWindowMenu()));
    bar->addMenu(windowMenu);

    bar->addSeparator();
    QMenu *help = new QMenu(QStringLiteral("Help"), bar);
    addEntries(help, {actionAbout, actionHelp});
    bar->addMenu(help);
}

void Schemawright::initToolBars()
{
    QAction *const sep = nullptr;
    // The object name comes from the untranslated title, so the names QMainWindow uses to save and
    // restore tool bar state stay the same in every language.
    auto topBar = [this](const char *title) {
        QToolBar *bar = addToolBar(tr(title));
        bar->setObjectName(QLatin1String(title));
        return bar;
    };
    // The button carries the color action and attachToolButton ties the two together; it is
    // returned so the caller can keep it in a member.
    auto colorButton = [](QToolBar *bar, qzwidgets::SelectColorAction *action) {
        auto *button = new QToolButton;
        button->addAction(action);
        bar->addWidget(button);
        action->attachToolButton(button, 0);
        return button;
    };

    addEntries(topBar("File"), {actionNew, actionOpen, actionSave, actionPrint});
    addEntries(topBar("Edit"), {actionUndo, actionRedo, actionCut, actionCopy, actionPaste, sep, actionDelete, sep,
                                actionIndent, actionUnindent, sep, actionSelectAll, actionSelectNone, sep,
                                actionInsertFileComment, actionInsertStatementComment});

    QToolBar *font = topBar("Font");
    fontColorButton = colorButton(font, actionFontColor);
    fontChooser = new PLWFont(font);
    font->addWidget(fontChooser);

    QToolBar *line = topBar("Line");
    lineColorButton = colorButton(line, actionLineColor);
    lineStyleBox = new PLWPenStyleComboBox(line, true);
    line->addWidget(lineStyleBox);
    lineWidthBox = new QSpinBox(line);
    // Line widths run from 1 to 10; QSpinBox clamps any stored or shown width outside that range.
    lineWidthBox->setRange(1, 10);
    lineWidthBox->setSingleStep(1);
    line->addWidget(lineWidthBox);

    // Tool bars added after this break start a second row in the top area.
    addToolBarBreak(Qt::TopToolBarArea);

    addEntries(topBar("Data Source"),
               {actionExecute, actionExecuteToFile, actionStopQuery, actionExecuteNP, actionExecuteAll, actionCommit,
                actionRollback, sep, actionShowSchemas, actionShowTables, actionShowViews, actionShowColumns,
                actionShowIndexes, actionShowPrimaryKey, actionShowForeignKeys, actionShowSpecialColumns,
                actionShowProcedures, actionShowProcedureColumns, actionShowDataTypes});

    QToolBar *fill = topBar("Fill");
    fillColorButton = colorButton(fill, actionFillColor);
    fillStyleBox = new PLWBrushStyleComboBox(fill, true);
    fill->addWidget(fillStyleBox);

    QToolBar *view = topBar("View");
    addEntries(view, {actionZoomIn, actionZoomOut});
    zoomBox = new QComboBox(view);
    // The box is editable, so the user can type a zoom that is not in the list.
    zoomBox->setEditable(true);
    zoomBox->addItems({QStringLiteral("Width"), QStringLiteral("Height"), QStringLiteral("All"), QStringLiteral("50%"),
                       QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%"),
                       QStringLiteral("300%")});
    zoomBox->setEditText(QStringLiteral("100%"));
    zoomBox->setToolTip(tr("select a <b>zoom</b> level from the list or enter in a specific number"));
    view->addWidget(zoomBox);

    addEntries(topBar("Database"), {actionDatabaseCreate, actionDatabaseReverse});
    addEntries(topBar("Model"), {actionModelProperties, actionShowDependencies, actionValidate,
                                 actionCreatePhysicalModel, actionCreateLogicalModel, sep, actionODBCAdministrator});
    addEntries(topBar("Arrow"), {actionDrawArrow});

    // Left bars are built explicitly so they can be placed in the left area, with the same
    // object-name rule as topBar.
    auto leftBar = [this](const char *title) {
        auto *bar = new QToolBar(tr(title), this);
        bar->setObjectName(QLatin1String(title));
        addToolBar(Qt::LeftToolBarArea, bar);
        return bar;
    };
    addEntries(leftBar("Align"), {actionAlignLeft, actionAlignHCenter, actionAlignRight, sep, actionAlignTop,
                                  actionAlignVCenter, actionAlignBottom});
    addEntries(leftBar("Objects ObjAlign"), {actionObjAlignLeft, actionObjAlignHCenter, actionObjAlignRight, sep,
                                             actionObjAlignTop, actionObjAlignVCenter, actionObjAlignBottom});
    addEntries(leftBar("Arrange"), {actionToFront, actionToBack});
}

void Schemawright::readFormatDefaults()
{
    // The default-constructed QSettings uses the application's organization and name.
    QSettings settings;
    const QString diagram = QStringLiteral("/Plinthwork/DDiagram/Defaults/");
    // A default QFont supplies the family and point size whenever no value is stored.
    const QFont base;

    QFont font;
    font.setFamily(settings.value(diagram + QLatin1String("Font/Family"), base.family()).toString());
    font.setPointSize(settings.value(diagram + QLatin1String("Font/PointSize"), base.pointSize()).toInt());
    // Bold is stored as a bool, so only the Bold and Normal weights can come back.
    font.setWeight(settings.value(diagram + QLatin1String("Font/Bold"), false).toBool() ? QFont::Bold : QFont::Normal);
    font.setItalic(settings.value(diagram + QLatin1String("Font/Italic"), false).toBool());
    font.setUnderline(settings.value(diagram + QLatin1String("Font/Underline"), false).toBool());
    font.setStrikeOut(settings.value(diagram + QLatin1String("Font/StrikeOut"), false).toBool());
    fontChooser->setFont(font);

    // Colors are stored as strings and parsed by QColor; a string it cannot parse gives an invalid
    // color.
    auto color = [&](const char *key, const char *fallback) {
        return QColor(settings.value(diagram + QLatin1String(key), QLatin1String(fallback)).toString());
    };
    actionFontColor->setCurrentColor(color("Font/Color", "black"));
    actionLineColor->setCurrentColor(color("Line/Color", "black"));
    // Line and fill styles are stored as the combo boxes' display text, for example "Solid", and
    // restored by matching that text.
    lineStyleBox->setCurrentText(settings.value(diagram + QLatin1String("Line/Style"), QStringLiteral("Solid")).toString());
    lineWidthBox->setValue(settings.value(diagram + QLatin1String("Line/Width"), 1).toInt());
    actionFillColor->setCurrentColor(color("Fill/Color", "white"));
    fillStyleBox->setCurrentText(settings.value(diagram + QLatin1String("Fill/Style"), QStringLiteral("none")).toString());

    // For the SQL editor only family and size are read, and the font goes to the text editor
    // manager rather than to a tool bar.
    const QString editor = QStringLiteral("/Plinthwork/SQLFileEditorEditorArea/Defaults/");
    QFont sqlFont;
    sqlFont.setFamily(settings.value(editor + QLatin1String("FontFamily"), base.family()).toString());
    sqlFont.setPointSize(settings.value(editor + QLatin1String("FontPoints"), base.pointSize()).toInt());
    PLWTextEditorManager::manager()->setFont(sqlFont);
}

void Schemawright::showObjectFormat(QObject *object)
{
    // A null object means the current editor's document; with no editor or no document the stored
    // defaults are shown instead.
    if (!object) {
        if (auto *editor = qobject_cast<MVCEditor *>(currentEditor.data()))
            object = editor->getMVCModel();
        if (!object) {
            readFormatDefaults();
            return;
        }
    }
    auto *model = qobject_cast<MVCModel *>(object);
    // An object that is not an MVCModel leaves the bars untouched.
    if (!model)
        return;

    // Horizontal and vertical bits are checked separately, each in a fixed priority; for example,
    // AlignRight|AlignBottom checks Right and Bottom, while a value with no horizontal bit leaves
    // the horizontal actions as they were.
    auto showAlign = [this](int align) {
        if (align & Qt::AlignLeft)
            actionAlignLeft->setChecked(true);
        else if (align & Qt::AlignHCenter)
            actionAlignHCenter->setChecked(true);
        else if (align & Qt::AlignRight)
            actionAlignRight->setChecked(true);
        if (align & Qt::AlignTop)
            actionAlignTop->setChecked(true);
        else if (align & Qt::AlignVCenter)
            actionAlignVCenter->setChecked(true);
        else if (align & Qt::AlignBottom)
            actionAlignBottom->setChecked(true);
    };

    // Only this branch sets the font and the zoom; the general branch below never touches them.
    if (auto *diagram = qobject_cast<DDiagram *>(object)) {
        // The selection-wide format of a diagram: its first selected shape's,
        // or its own.
        showAlign(diagram->getAlignSelected());
        actionFontColor->setCurrentColor(diagram->getPenFontSelected().color());
        fontChooser->setFont(diagram->getFontSelected());
        const QPen pen = diagram->getPenSelected();
        actionLineColor->setCurrentColor(pen.color());
        lineWidthBox->setValue(pen.width());
        // The pen style goes through getPenStyle so the text matches an item of the combo box.
        lineStyleBox->setCurrentText(QLatin1String(PLWPenStyleComboBox::getPenStyle(pen.style())));
        const QBrush brush = diagram->getBrushSelected();
        actionFillColor->setCurrentColor(brush.color());
        fillStyleBox->setCurrentText(QLatin1String(PLWBrushStyleComboBox::getBrushStyle(brush.style())));
        // The zoom text is only updated when the diagram has an editor canvas.
        if (DDiagramEditorCanvas *canvas = diagram->getEditorContainer())
            zoomBox->setEditText(canvas->getZoomText());
        return;
    }

    // Other models show only alignment, line and fill, so the font controls keep their previous
    // values.
    showAlign(model->getAlign());
    const QPen pen = model->getPen();
    actionLineColor->setCurrentColor(pen.color());
    lineStyleBox->setCurrentText(QLatin1String(PLWPenStyleComboBox::getPenStyle(pen.style())));
    lineWidthBox->setValue(pen.width());
    const QBrush brush = model->getBrush();
    actionFillColor->setCurrentColor(brush.color());
    fillStyleBox->setCurrentText(QLatin1String(PLWBrushStyleComboBox::getBrushStyle(brush.style())));
}
