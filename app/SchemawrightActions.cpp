/*
 * Builds the main window's icons, its whole catalogue of QActions and the diagram tool twins, and
 * provides a method that disables editor commands. initIcons loads the icon resources, stores one
 * QIcon per diagram object kind in window members and registers status-tip images under "PLW"
 * keys. initActions then turns tables of ActionRow records into actions through one lambda, which
 * reads those icon members and keys, so initIcons has to run first. initActions calls
 * initDrawTools once the draw-mode actions exist; each tool twin copies its menu action's icon and
 * is tied to that action. disableEditorCommands later walks the window's child actions and
 * disables those outside a fixed keep list.
 */
#include "Schemawright.h"
#include "DFChecks.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QSpinBox>
#include <QToolButton>

#include "CommandWidgets.h"
#include "PLWBrushStyleComboBox.h"
#include "PLWPenStyleComboBox.h"
#include "Logger.h"
#include "QtUndoManager.h"
#include "StatusTipImages.h"
#include "SelectColorAction.h"

// Icons, the action catalogue and the draw tools.

static void initIconResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this file-scope function,
    // which initIcons calls before any ":/" path is loaded.
    Q_INIT_RESOURCE(SchemawrightIcons);
}

namespace {

// Builds a Qt resource path from a stem, the fixed "16x16" size and an optional variant suffix.
// For example, stem "Save" with variant "_inactive" gives ":/Save16x16_inactive.png", and the
// default empty variant gives ":/Save16x16.png".
QString resourcePath(const QString &stem, const char *variant = "")
{
    // The rule and domain stems end in "_" themselves (":/Rule_pm_16x16.png").
    return QLatin1String(":/") + stem + QLatin1String("16x16") + QLatin1String(variant) + QLatin1String(".png");
}

// Assembles a multi-state icon from the stem's plain image for Normal mode and its "_inactive"
// image for Disabled mode, both in the Off state. With withActive set it also adds the "_active"
// image for Active mode, which only the SaveStem icon kind asks for.
QIcon stemIcon(const QString &stem, bool withActive = false)
{
    QIcon icon;
    icon.addPixmap(QPixmap(resourcePath(stem)), QIcon::Normal, QIcon::Off);
    icon.addPixmap(QPixmap(resourcePath(stem, "_inactive")), QIcon::Disabled, QIcon::Off);
    if (withActive)
        icon.addPixmap(QPixmap(resourcePath(stem, "_active")), QIcon::Active, QIcon::Off);
    return icon;
}

// Chooses how make builds an action's icon. Stem uses stemIcon, SaveStem uses stemIcon with the
// active image, and Single loads one plain pixmap. Draw copies one of the window's icon members
// filled by initIcons, and NoIcon leaves the icon empty and hides it in menus.
enum IconKind { NoIcon, Stem, Single, SaveStem, Draw };

// One table row describing an action. make reads every field once and does not keep the row, so
// rows may be temporaries, as the Select and Hide rows are.
struct ActionRow {
    // Pointer to the window member that make stores the new action into. It is also compared
    // against actionOpen and actionShowProcedureColumns to pick the status-tip gap.
    QAction *Schemawright::*member;
    const char *objectName;
    const char *text;
    // An empty sequence means make sets no shortcut.
    QKeySequence key;
    IconKind iconKind;
    const char *stem;                // Stem, Single, SaveStem
    QIcon Schemawright::*drawIcon;   // Draw
    // Key of a status-tip image registered in initIcons. When set, the tip is prefixed with an img
    // tag naming it; when null, the tip stays plain text.
    const char *tipKey;
    // Untranslated status tip; null leaves the action with no status tip at all.
    const char *tip;
    const char *slot;                // a slot of the window, or null
};

// Expands to two initializers: the pointer to the member and the member's name as a string. An
// action's object name therefore always matches the member it is stored in; ROW(actionNew) gives
// &Schemawright::actionNew, "actionNew".
#define ROW(m) &Schemawright::m, #m

} // namespace

// Loads the icon resources, fills the window's per-kind icon members and registers the status-tip
// pixmaps that action tips refer to by key. initActions reads both, so this has to run before it.
void Schemawright::initIcons()
{
    initIconResources();

    // Pairs each window icon member with its resource stem. Each entry becomes a
    // normal-plus-disabled icon through stemIcon, with no active image.
    const struct {
        QIcon Schemawright::*member;
        const char *stem;
    } drawIcons[] = {
        {&Schemawright::iconArrow, "Arrow"}, {&Schemawright::iconText, "Text"},
        {&Schemawright::iconTitle, "Title"}, {&Schemawright::iconLine, "Line"},
        {&Schemawright::iconArc, "Arc"}, {&Schemawright::iconRectangle, "Rectangle"},
        {&Schemawright::iconSquircle, "Squircle"}, {&Schemawright::iconImage, "Image"},
        {&Schemawright::iconEllipse, "Ellipse"}, {&Schemawright::iconTable, "Table"},
        {&Schemawright::iconTableDerived, "TableDerived"}, {&Schemawright::iconView, "View"},
        {&Schemawright::iconReference, "Reference"}, {&Schemawright::iconInherit, "Inherit"},
        {&Schemawright::iconRulePM, "Rule_pm_"}, {&Schemawright::iconDomainPM, "Domain_pm_"},
        {&Schemawright::iconSequence, "Sequence"}, {&Schemawright::iconProcedure, "Procedure"},
        {&Schemawright::iconFunction, "Function"}, {&Schemawright::iconTrigger, "Trigger"},
        {&Schemawright::iconEntity, "Entity"}, {&Schemawright::iconRelationship, "Relationship"},
        {&Schemawright::iconAssociation, "Association"}, {&Schemawright::iconAssociationLink, "AssociationLink"},
        {&Schemawright::iconInheritanceLink, "InheritanceLink"}, {&Schemawright::iconRuleLM, "Rule_lm_"},
        {&Schemawright::iconDomainLM, "Domain_lm_"}, {&Schemawright::iconDataItem, "DataItem"},
    };
    // Assigns through the pointer to member, so "Rule_pm_" fills iconRulePM from
    // ":/Rule_pm_16x16.png" and ":/Rule_pm_16x16_inactive.png".
    for (const auto &d : drawIcons)
        this->*d.member = stemIcon(QLatin1String(d.stem));

    // Status-tip images: "PLW" and the lower-case stem, then the others.
    static const char *const stems[] = {
        "Save", "Print", "Properties", "Cut", "Copy", "Paste", "Undo", "Redo", "Delete", "SelectAll",
        "SelectNone", "Find", "Indent", "Unindent", "InsertFileComment", "InsertStatementComment", "ZoomIn",
        "ZoomOut", "AlignLeft", "AlignHCenter", "AlignRight", "AlignTop", "AlignVCenter", "AlignBottom",
        "ToFront", "ToBack", "ObjAlignLeft", "ObjAlignHCenter", "ObjAlignRight", "ObjAlignTop",
        "ObjAlignVCenter", "ObjAlignBottom", "Arrow", "Text", "Title", "Line", "Arc", "Rectangle", "Ellipse",
        "Image", "TableDerived", "View", "Inherit", "Reference", "Sequence", "Procedure", "Function", "Trigger",
        "Entity", "Relationship", "Association", "AssociationLink", "InheritanceLink", "DataItem",
        "ModelProperties", "ShowDependencies", "DatabaseCreate", "DatabaseReverse", "Stop", "Commit", "Rollback",
        "Table", "View", "Column", "Index", "PrimaryKey", "ForeignKey", "Procedure", "ProcedureColumn",
        "DataType", "ODBC"};
    // Each key is "PLW" plus the stem in lower case, matching the tipKey strings in the action
    // rows; "ZoomIn" is stored as "PLWzoomin" with the pixmap ":/ZoomIn16x16.png". A stem listed
    // twice just sets the same key again.
    for (const char *stem : stems)
        StatusTipImages::setPixmap(QLatin1String("PLW") + QString::fromLatin1(stem).toLower(),
                                   QPixmap(resourcePath(QLatin1String(stem))));
    // Key and stem pairs for keys whose image stem does not follow the lower-case rule. For
    // example, "PLWnew" maps to ":/File16x16.png" and "PLWexecuteNP" to ":/RunNP16x16.png".
    static const char *const others[][2] = {
        {"PLWnew", "File"}, {"PLWopen", "FileOpen"}, {"PLWdel", "Delete"}, {"PLWpmrule", "Rule_pm_"},
        {"PLWpmdomain", "Domain_pm_"}, {"PLWlmrule", "Rule_lm_"}, {"PLWlmdomain", "Domain_lm_"},
        {"PLWmodelvalidate", "ModelCheck"}, {"PLWcreatelogicalmodel", "LogicalModel"},
        {"PLWcreatephysicalmodel", "PhysicalModel"}, {"PLWexecute", "Run"}, {"PLWexecuteToFile", "ExecuteToFile"},
        {"PLWexecuteNP", "RunNP"}, {"PLWexecuteALL", "RunAll"}, {"PLWschema", "Database"},
        {"PLWspecialcolumn", "ID"}};
    for (const auto &o : others)
        StatusTipImages::setPixmap(QLatin1String(o[0]), QPixmap(resourcePath(QLatin1String(o[1]))));
}

// Creates every QAction of the window from row tables, each parented to the window and stored into
// the member its row names. It then adds the undo pair, a Select and a Hide action per object
// kind, the alignment and draw-mode groups and the colour actions. It reads the icon members and
// status-tip keys set by initIcons, and it calls initDrawTools once all draw actions exist.
void Schemawright::initActions()
{
    // A default QKeySequence is empty, so rows given none get no shortcut from make.
    const QKeySequence none;
    // File menu rows. Only rows with a SLOT string are wired here; the other actions are created
    // unconnected.
    const ActionRow fileRows[] = {
        {ROW(actionNew), "&New", QKeySequence(Qt::CTRL | Qt::Key_N), Single, "File", nullptr, "PLWnew",
         "create a new object", nullptr},
        {ROW(actionOpen), "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O), Single, "FileOpen", nullptr, "PLWopen",
         "&nbsp;open&nbsp;an&nbsp;existing&nbsp;file", nullptr},
        {ROW(actionSave), "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), SaveStem, "Save", nullptr, "PLWsave",
         "save current editor", SLOT(slotSave())},
        {ROW(actionSaveAs), "Save &As...", none, NoIcon, nullptr, nullptr, nullptr,
         "save current editor to a specified file", SLOT(slotSaveAs())},
        {ROW(actionClose), "&Close", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F4), NoIcon, nullptr, nullptr,
         nullptr, "close current editor", SLOT(slotClose())},
        {ROW(actionCloseAll), "Close All", none, NoIcon, nullptr, nullptr, nullptr, "close all editors",
         SLOT(slotCloseAllEditors())},
        {ROW(actionOpenWorkspace), "Open Workspace...", QKeySequence(Qt::SHIFT | Qt::Key_F2), NoIcon, nullptr,
         nullptr, nullptr, "open an existing workspace", SLOT(slotOpenWorkspace())},
        {ROW(actionSaveWorkspace), "Save Workspace", QKeySequence(Qt::SHIFT | Qt::Key_F3), NoIcon, nullptr,
         nullptr, nullptr, "save current workspace", nullptr},
        {ROW(actionSaveWorkspaceAs), "Save Workspace As...", none, NoIcon, nullptr, nullptr, nullptr,
         "save current workspace to a specified file", nullptr},
        {ROW(actionCloseWorkspace), "Close Workspace", QKeySequence(Qt::SHIFT | Qt::Key_F4), NoIcon, nullptr,
         nullptr, nullptr, "close current workspace", nullptr},
        {ROW(actionInsertFile), "&Insert a file...", none, NoIcon, nullptr, nullptr, nullptr,
         "select a file to insert into the current location in the current editor", nullptr},
        {ROW(actionExportBitmap), "Export to a &Bitmap file...", none, NoIcon, nullptr, nullptr, nullptr,
         "export file to another file format", nullptr},
        {ROW(actionExportSvg), "Export to &SVG file...", none, NoIcon, nullptr, nullptr, nullptr,
         "export file to svg file format", nullptr},
        {ROW(actionExportHTML), "Export to a set of &HTML files...", none, NoIcon, nullptr, nullptr, nullptr,
         "export to a set of HTML files", nullptr},
        {ROW(actionPageSetup), "Page Setup", none, NoIcon, nullptr, nullptr, nullptr, "page setup", nullptr},
        {ROW(actionPrint), "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P), Stem, "Print", nullptr, "PLWprint",
         "print the current editor", nullptr},
        {ROW(actionPrintReport), "Print Report...", none, NoIcon, nullptr, nullptr, nullptr,
         "print report (data dictionary)", nullptr},
        {ROW(actionPreferences), "P&references...", none, Stem, "Properties", nullptr, "PLWproperties",
         "edit application preferences", SLOT(slotPreferences())},
        {ROW(actionExit), "E&xit", QKeySequence(Qt::ALT | Qt::Key_F4), NoIcon, nullptr, nullptr, nullptr,
         "exit this application", SLOT(slotExit())},
    };
    // Edit rows. actionCompleteWord has neither tip nor icon, so it gets no status tip and shows
    // no icon in menus.
    const ActionRow editRows[] = {
        {ROW(actionCut), "&Cut", QKeySequence(Qt::CTRL | Qt::Key_X), Stem, "Cut", nullptr, "PLWcut",
         "cut selected text", nullptr},
        {ROW(actionCopy), "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), Stem, "Copy", nullptr, "PLWcopy",
         "copy selected text", nullptr},
        {ROW(actionPaste), "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), Stem, "Paste", nullptr, "PLWpaste",
         "paste text", nullptr},
        {ROW(actionDelete), "&Delete", QKeySequence(Qt::Key_Delete), Stem, "Delete", nullptr, "PLWdelete",
         "delete selected text", nullptr},
        {ROW(actionSelectAll), "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A), Stem, "SelectAll", nullptr,
         "PLWselectall", "select all objects in the current diagram", nullptr},
        {ROW(actionSelectNone), "S&elect None", none, Stem, "SelectNone", nullptr, "PLWselectnone",
         "deselect any selected objects in the current diagram", nullptr},
        {ROW(actionIndent), "&Indent", QKeySequence(Qt::CTRL | Qt::Key_I), Stem, "Indent", nullptr, "PLWindent",
         "indent selected text", nullptr},
        {ROW(actionUnindent), "&Unindent", QKeySequence(Qt::CTRL | Qt::Key_U), Stem, "Unindent", nullptr,
         "PLWunindent", "unindent selected text", nullptr},
        {ROW(actionCompleteWord), "Complete &Word", QKeySequence(Qt::ALT | Qt::Key_Right), NoIcon, nullptr,
         nullptr, nullptr, nullptr, nullptr},
        {ROW(actionInsertFileComment), "Insert File Comment", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F), Stem,
         "InsertFileComment", nullptr, "PLWinsertfilecomment", "insert file comment", nullptr},
        {ROW(actionInsertStatementComment), "Insert Statement Comment",
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), Stem, "InsertStatementComment", nullptr,
         "PLWinsertstatementcomment", "insert statement comment", nullptr},
    };
    // View rows. Find Next and Replace carry an icon but no tipKey, so their tips are plain text
    // without an image.
    const ActionRow viewRows[] = {
        {ROW(actionFind), "&Find...", QKeySequence(Qt::CTRL | Qt::Key_F), Stem, "Find", nullptr, "PLWfind",
         "find text", nullptr},
        {ROW(actionFindNext), "Find &Next", QKeySequence(Qt::Key_F3), Stem, "FindNext", nullptr, nullptr,
         "find next text in current editor", nullptr},
        {ROW(actionReplace), "&Replace...", QKeySequence(Qt::CTRL | Qt::Key_H), Stem, "Replace", nullptr, nullptr,
         "find and replace text in current editor", nullptr},
        {ROW(actionGotoLine), "&Goto Line...", none, NoIcon, nullptr, nullptr, nullptr,
         "go to line in current editor", SLOT(slotGotoLine())},
        {ROW(actionZoomIn), "Zoom &In", none, Stem, "ZoomIn", nullptr, "PLWzoomin",
         "make the diagram appear bigger", nullptr},
        {ROW(actionZoomOut), "Zoom &Out", none, Stem, "ZoomOut", nullptr, "PLWzoomout",
         "make the diagram appear smaller", nullptr},
        {ROW(actionPageBreaks), "Page &Breaks", none, NoIcon, nullptr, nullptr, nullptr, "show page breaks",
         nullptr},
        {ROW(actionGrid), "&Grid...", none, NoIcon, nullptr, nullptr, nullptr, "grid properties", nullptr},
        {ROW(actionLineNumbers), "&Line Numbers", none, NoIcon, nullptr, nullptr, nullptr, "show line numbers",
         nullptr},
        {ROW(actionSelectionMargin), "&Selection &Margin", none, NoIcon, nullptr, nullptr, nullptr,
         "show selection margin", nullptr},
    };
    // Text alignment rows, all connected to slotAlign. Their order matters: the loop below puts
    // the first three in the horizontal group and the last three in the vertical group.
    const ActionRow textAlignRows[] = {
        {ROW(actionAlignLeft), "Left", none, Stem, "AlignLeft", nullptr, "PLWalignleft", "align text to the left",
         SLOT(slotAlign())},
        {ROW(actionAlignHCenter), "Center Horizontaly", none, Stem, "AlignHCenter", nullptr, "PLWalignhcenter",
         "center text horizontaly", SLOT(slotAlign())},
        {ROW(actionAlignRight), "Right", none, Stem, "AlignRight", nullptr, "PLWalignright",
         "align text to the right", SLOT(slotAlign())},
        {ROW(actionAlignTop), "Top", none, Stem, "AlignTop", nullptr, "PLWaligntop", "align text to the top",
         SLOT(slotAlign())},
        {ROW(actionAlignVCenter), "Center Vertically", none, Stem, "AlignVCenter", nullptr, "PLWalignvcenter",
         "center text vertically", SLOT(slotAlign())},
        {ROW(actionAlignBottom), "Bottom", none, Stem, "AlignBottom", nullptr, "PLWalignbottom",
         "align text to the bottom", SLOT(slotAlign())},
    };
    // Object arrangement rows. actionSymbolProperties shares the "Properties" icon and the
    // "PLWproperties" image with actionPreferences.
    const ActionRow objectRows[] = {
        {ROW(actionObjAlignLeft), "Left", none, Stem, "ObjAlignLeft", nullptr, "PLWobjalignleft",
         "align objects to the left", nullptr},
        {ROW(actionObjAlignHCenter), "Center Horizontaly", none, Stem, "ObjAlignHCenter", nullptr,
         "PLWobjalignhcenter", "center objects horizontaly", nullptr},
        {ROW(actionObjAlignRight), "Right", none, Stem, "ObjAlignRight", nullptr, "PLWobjalignright",
         "align objects to the right", nullptr},
        {ROW(actionObjAlignTop), "Top", none, Stem, "ObjAlignTop", nullptr, "PLWobjaligntop",
         "align objects to the top", nullptr},
        {ROW(actionObjAlignVCenter), "Center Vertically", none, Stem, "ObjAlignVCenter", nullptr,
         "PLWobjalignvcenter", "center objects vertically", nullptr},
        {ROW(actionObjAlignBottom), "Bottom", none, Stem, "ObjAlignBottom", nullptr, "PLWobjalignbottom",
         "align objects to the bottom", nullptr},
        {ROW(actionSymbolProperties), "&Properties...", none, Stem, "Properties", nullptr, "PLWproperties",
         "edit/view symbol properties", nullptr},
        {ROW(actionAdjustToText), "Adjust to Text", QKeySequence(Qt::CTRL | Qt::Key_J), NoIcon, nullptr, nullptr,
         nullptr, "adjust size to fit all text", nullptr},
        {ROW(actionToFront), "To &Front", none, Stem, "ToFront", nullptr, "PLWtofront",
         "arrange selected object(s) to front", nullptr},
        {ROW(actionToBack), "To &Back", none, Stem, "ToBack", nullptr, "PLWtoback",
         "arrange selected object(s) to back", nullptr},
    };
    // Draw-mode rows, all of kind Draw, so their icons are copies of the members set in initIcons.
    // The loop below makes each one checkable and puts it in groupDrawModes.
    // actionDrawRectangleRound reuses the "PLWrectangle" tip image.
    const ActionRow drawRows[] = {
        {ROW(actionDrawArrow), "&Arrow", none, Draw, nullptr, &Schemawright::iconArrow, "PLWarrow",
         "manipulate and existing object(s)", nullptr},
        {ROW(actionDrawText), "&Text", none, Draw, nullptr, &Schemawright::iconText, "PLWtext", "add a text object",
         nullptr},
        {ROW(actionDrawTitle), "T&itle", none, Draw, nullptr, &Schemawright::iconTitle, "PLWtitle",
         "add a title object", nullptr},
        {ROW(actionDrawLine), "&Line", none, Draw, nullptr, &Schemawright::iconLine, "PLWline", "add a line object",
         nullptr},
        {ROW(actionDrawArc), "&Arc", none, Draw, nullptr, &Schemawright::iconArc, "PLWarc", "add a arc object",
         nullptr},
        {ROW(actionDrawRectangle), "&Rectangle", none, Draw, nullptr, &Schemawright::iconRectangle, "PLWrectangle",
         "add a rectangle object", nullptr},
        {ROW(actionDrawRectangleRound), "&Squircle", none, Draw, nullptr, &Schemawright::iconSquircle,
         "PLWrectangle", "add a rectangle object with round corners", nullptr},
        {ROW(actionDrawEllipse), "&Ellipse", none, Draw, nullptr, &Schemawright::iconEllipse, "PLWellipse",
         "add an ellipse object", nullptr},
        {ROW(actionDrawImage), "&Image", none, Draw, nullptr, &Schemawright::iconImage, "PLWimage",
         "add an image object", nullptr},
        {ROW(actionDrawTable), "&Table", none, Draw, nullptr, &Schemawright::iconTable, "PLWtable",
         "add a table object", nullptr},
        {ROW(actionDrawTableDerived), "Ta&ble Inherited", none, Draw, nullptr, &Schemawright::iconTableDerived,
         "PLWtablederived", "add an inheritence table object", nullptr},
        {ROW(actionDrawView), "&View", none, Draw, nullptr, &Schemawright::iconView, "PLWview", "add a view object",
         nullptr},
        {ROW(actionDrawReference), "&Reference", none, Draw, nullptr, &Schemawright::iconReference, "PLWreference",
         "add a reference object", nullptr},
        {ROW(actionDrawInherit), "&Inherit", none, Draw, nullptr, &Schemawright::iconInherit, "PLWinherit",
         "add an inheritence object", nullptr},
        {ROW(actionNewPMRule), "&Rule", none, Draw, nullptr, &Schemawright::iconRulePM, "PLWpmrule", "add a rule",
         nullptr},
        {ROW(actionNewPMDomain), "&Domain", none, Draw, nullptr, &Schemawright::iconDomainPM, "PLWpmdomain",
         "add a domain", nullptr},
        {ROW(actionNewSequence), "&Sequence", none, Draw, nullptr, &Schemawright::iconSequence, "PLWsequence",
         "add a sequence", nullptr},
        {ROW(actionNewProcedure), "&Procedure", none, Draw, nullptr, &Schemawright::iconProcedure, "PLWprocedure",
         "add a database procedure", nullptr},
        {ROW(actionNewFunction), "Function", none, Draw, nullptr, &Schemawright::iconFunction, "PLWfunction",
         "add a database function", nullptr},
        {ROW(actionNewTrigger), "&Trigger", none, Draw, nullptr, &Schemawright::iconTrigger, "PLWtrigger",
         "add a database trigger", nullptr},
        {ROW(actionDrawEntity), "&Entity", none, Draw, nullptr, &Schemawright::iconEntity, "PLWentity",
         "add an Entity object", nullptr},
        {ROW(actionDrawRelationship), "&Relationship", none, Draw, nullptr, &Schemawright::iconRelationship,
         "PLWrelationship", "add a Relationship object", nullptr},
        {ROW(actionDrawAssociation), "&Association", none, Draw, nullptr, &Schemawright::iconAssociation,
         "PLWassociation", "add an Association object", nullptr},
        {ROW(actionDrawAssociationLink), "Association &Link", none, Draw, nullptr,
         &Schemawright::iconAssociationLink, "PLWassociationlink", "add an Association Link object", nullptr},
        {ROW(actionDrawInheritanceLink), "Inheritance Li&nk", none, Draw, nullptr,
         &Schemawright::iconInheritanceLink, "PLWinheritancelink", "add an Inheritance Link object", nullptr},
        {ROW(actionNewLMRule), "&Rule", none, Draw, nullptr, &Schemawright::iconRuleLM, "PLWlmrule", "add a rule",
         nullptr},
        {ROW(actionNewLMDomain), "&Domain", none, Draw, nullptr, &Schemawright::iconDomainLM, "PLWlmdomain",
         "add a domain", nullptr},
        {ROW(actionNewDataItem), "&Data Item", none, Draw, nullptr, &Schemawright::iconDataItem, "PLWdataitem",
         "add a data item", nullptr},
    };
    // Model rows. Those with a slot run window handlers for validation, model conversion, database
    // creation, reverse engineering and import when triggered.
    const ActionRow modelRows[] = {
        {ROW(actionModelProperties), "&Properties", none, Stem, "ModelProperties", nullptr, "PLWmodelproperties",
         "view/edit model properties", nullptr},
        {ROW(actionShowDependencies), "&Dependencies", none, Stem, "ShowDependencies", nullptr,
         "PLWshowdependencies", "show dependencies", nullptr},
        {ROW(actionValidate), "&Validate", none, Stem, "ModelCheck", nullptr, "PLWmodelvalidate",
         "validate this model", SLOT(slotValidate())},
        {ROW(actionCreatePhysicalModel), "Create Physical Model...", none, Stem, "PhysicalModel", nullptr,
         "PLWcreatephysicalmodel", "create a Physical Model from the current Logical Model",
         SLOT(slotCreatePhysicalModel())},
        {ROW(actionCreateLogicalModel), "Create Logical Model...", none, Stem, "LogicalModel", nullptr,
         "PLWcreatelogicalmodel", "create a Logical Model from the current Physical Model",
         SLOT(slotCreateLogicalModel())},
        {ROW(actionDatabaseCreate), "&Create", none, Stem, "DatabaseCreate", nullptr, "PLWdatabasecreate",
         "generate a database creation script", SLOT(slotDatabaseCreate())},
        {ROW(actionDatabaseReverse), "&Reverse Engineer", none, Stem, "DatabaseReverse", nullptr,
         "PLWdatabasereverse", "create a model from an existing database", SLOT(slotDatabaseReverse())},
        {ROW(actionImport), "Import tables", none, Stem, "ImportData", nullptr, nullptr,
         "Import tables data from a source to a target", SLOT(slotImport())},
    };
    // Catalogue, query, connection and help rows. Tables, Views and Procedures borrow the draw
    // icons, and Connect and Disconnect use Single icons with no tip image. The F9 and CTRL+PgDown
    // shortcuts are parsed from text by QKeySequence.
    const ActionRow catalogueRows[] = {
        {ROW(actionShowSchemas), "Sc&hemas", none, Stem, "Database", nullptr, "PLWschema",
         "Return a list of available schemas.", nullptr},
        {ROW(actionShowTables), "&Tables", none, Draw, nullptr, &Schemawright::iconTable, "PLWtable",
         "Return a list of available tables.", nullptr},
        {ROW(actionShowViews), "&Views", none, Draw, nullptr, &Schemawright::iconView, "PLWview",
         "Returns a list of availible views.", nullptr},
        {ROW(actionShowColumns), "Co&lumns", none, Stem, "Column", nullptr, "PLWcolumn",
         "Returns a list of columns for the given table.", nullptr},
        {ROW(actionShowIndexes), "&Indexes", none, Stem, "Index", nullptr, "PLWindex",
         "Returns a list of indexes, if any, for a given table.", nullptr},
        {ROW(actionShowPrimaryKey), "&Primary Key", none, Stem, "PrimaryKey", nullptr, "PLWprimarykey",
         "Returns the list of column names that make up the primary key for a table.", nullptr},
        {ROW(actionShowForeignKeys), "&Foreign Keys", none, Stem, "ForeignKey", nullptr, "PLWforeignkey",
         "Returns a list of column names that make up foreign keys, if they exist for a specified table.", nullptr},
        {ROW(actionShowSpecialColumns), "Sp&ecial Columns", none, Stem, "ID", nullptr, "PLWspecialcolumn",
         "Returns information about the optimal set of columns that uniquely identifies a row in a specified "
         "table, or the columns that are automatically updated when any value in the row is updated by a "
         "transaction.",
         nullptr},
        {ROW(actionShowProcedures), "&Procedures", none, Draw, nullptr, &Schemawright::iconProcedure,
         "PLWprocedure",
         "Returns the list of procedure names. Procedure is a generic term used to describe an executable "
         "object, or a named entity that can be invoked using input and output parameters.",
         nullptr},
        {ROW(actionShowProcedureColumns), "P&rocedure Column", none, Stem, "ProcedureColumn", nullptr,
         "PLWprocedurecolumn",
         "Returns the list of input and output parameters, as well as the columns that make up the result set "
         "for the specified procedure.",
         nullptr},
        {ROW(actionShowDataTypes), "&Data Types", none, Stem, "DataType", nullptr, "PLWdatatype",
         "Returns information about data types supported by the data source. The data types are intended for "
         "use in Data Definition Language (DDL) statements.",
         nullptr},
        {ROW(actionExecute), "&Execute", QKeySequence(Qt::CTRL | Qt::Key_R), Stem, "Run", nullptr, "PLWexecute",
         "run all SQL", nullptr},
        {ROW(actionExecuteToFile), "&Execute to File", QKeySequence(QStringLiteral("F9")), Stem, "ExecuteToFile",
         nullptr, "PLWexecuteToFile", "Execute to File", nullptr},
        {ROW(actionStopQuery), "Stop &Query", none, Stem, "Stop", nullptr, "PLWstop", "Stop query", nullptr},
        {ROW(actionExecuteNP), "Fetch next page", QKeySequence(QStringLiteral("CTRL+PgDown")), Stem, "RunNP",
         nullptr, "PLWexecuteNP", "Fetch next page", nullptr},
        {ROW(actionExecuteAll), "Fetch all pages", none, Stem, "RunAll", nullptr, "PLWexecuteALL",
         "Fetch all pages", nullptr},
        {ROW(actionCommit), "Commit", none, Stem, "Commit", nullptr, "PLWcommit", "Commit transaction", nullptr},
        {ROW(actionRollback), "Rollback", none, Stem, "Rollback", nullptr, "PLWrollback", "Rollback transaction",
         nullptr},
        {ROW(actionConnect), "&Connect...", none, Single, "Connected", nullptr, nullptr,
         "Connect the SQL file's data source", nullptr},
        {ROW(actionDisconnect), "&Disconnect", none, Single, "Disconnected", nullptr, nullptr,
         "Disconnect the SQL file's data source", nullptr},
        {ROW(actionODBCAdministrator), "ODBC &Administrator...", none, Single, "ODBC", nullptr, "PLWodbc",
         "invoke your systems ODBC Administrator", SLOT(slotODBCAdministrator())},
        {ROW(actionAbout), "&About...", none, NoIcon, nullptr, nullptr, nullptr, "about", SLOT(slotAbout())},
        {ROW(actionHelp), "Schemawright Help...", QKeySequence(Qt::Key_F1), NoIcon, nullptr, nullptr, nullptr,
         "help", SLOT(slotHelp())},
    };

    // Turns one row into a window-owned action, wires it, stores it in the row's member and
    // returns it so callers can make it checkable or group it. A Draw icon is copied from its
    // member at this moment, so a later reassignment of that member does not reach the action.
    auto make = [this](const ActionRow &r) {
        QIcon icon;
        switch (r.iconKind) {
        case Stem: icon = stemIcon(QLatin1String(r.stem)); break;
        case SaveStem: icon = stemIcon(QLatin1String(r.stem), true); break;
        case Single: icon = QIcon(QPixmap(resourcePath(QLatin1String(r.stem)))); break;
        case Draw: icon = this->*r.drawIcon; break;
        case NoIcon: break;
        }
        // Parenting to the window puts the action among the window's direct children, which is
        // where disableEditorCommands searches.
        auto *action = new QAction(icon, tr(r.text), this);
        action->setObjectName(QLatin1String(r.objectName));
        if (!r.key.isEmpty())
            action->setShortcut(r.key);
        if (r.tip) {
            QString tip = tr(r.tip);
            // With an image key the tip becomes an HTML fragment; actionSave yields an img tag
            // with src PLWsave, then one blank, then "save current editor".
            if (r.tipKey) {
                // The open tip follows its image at once; the procedure-column tip after two blanks.
                const char *gap = " ";
                // Only the gap differs per action. actionOpen's tip already begins with &nbsp;
                // entities, actionShowProcedureColumns gets two blanks and every other keyed tip
                // gets one.
                if (r.member == &Schemawright::actionOpen)
                    gap = "";
                else if (r.member == &Schemawright::actionShowProcedureColumns)
                    gap = "  ";
                // The two-argument arg fills %1 with the key and %2 with the gap in one pass, and
                // the translated text is appended after that.
                tip = QStringLiteral("<img src=\"%1\"/>%2").arg(QLatin1String(r.tipKey), QLatin1String(gap)) + tip;
            }
            action->setStatusTip(tip);
        }
        // Icons appear in menus only for rows whose kind is not NoIcon.
        action->setIconVisibleInMenu(r.iconKind != NoIcon);
        // Rows without a slot stay unconnected here. The connection uses the string form of
        // triggered() with the row's SLOT text.
        if (r.slot)
            docframe::connectChecked(action, SIGNAL(triggered()), this, r.slot);
        this->*r.member = action;
        return action;
    };

    // File actions are made first, in the row order of their table, before the undo pair and the
    // Edit actions.
    for (const auto &r : fileRows)
        make(r);

    // Undo and Redo come from the shared undo manager instead of make, so their name, icon and
    // shortcut are set here by hand.
    QtUndoManager *undo = QtUndoManager::manager();
    actionUndo = undo->createUndoAction(this);
    actionRedo = undo->createRedoAction(this);
    // This table copies the two action pointers when it is built, so it must follow the two create
    // calls above.
    const struct {
        QAction *action;
        const char *name;
        const char *stem;
        QKeySequence key;
    } undoRedo[] = {{actionUndo, "actionUndo", "Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
                    {actionRedo, "actionRedo", "Redo", QKeySequence(Qt::CTRL | Qt::Key_Y)}};
    // Unlike make, this sets no status tip and always shows the icon in menus.
    for (const auto &u : undoRedo) {
        u.action->setObjectName(QLatin1String(u.name));
        u.action->setIcon(stemIcon(QLatin1String(u.stem)));
        u.action->setIconVisibleInMenu(true);
        u.action->setShortcut(u.key);
    }

    for (const auto &r : editRows)
        make(r);

    // One Select and one Hide action per kind of diagram object.
    const struct {
        // Text shown on both actions of the kind, passed through tr by make.
        const char *kind;
        QIcon Schemawright::*icon;
        QAction *Schemawright::*select;
        const char *selectName;
        const char *selectTip;
        QAction *Schemawright::*hide;
        const char *hideName;
        // Status-tip image key for the Hide action only. Null leaves that tip plain, and Select
        // actions never get an image.
        const char *hideKey;
        const char *hideTip;
    } kinds[] = {
#define KIND(k, icon, s, st, h, hk, ht) {k, &Schemawright::icon, &Schemawright::s, #s, st, &Schemawright::h, #h, hk, ht}
        KIND("Lines", iconLine, actionSelectLines, "select all lines", actionHideLines, "PLWline",
             "hide/show all lines"),
        KIND("Arcs", iconArc, actionSelectArcs, "select all arcs", actionHideArcs, nullptr, "hide/show all arcs"),
        KIND("Rectangles", iconRectangle, actionSelectRectangles, "select all rectangles", actionHideRectangles,
             "PLWrectangle", "hide/show all rectangles"),
        KIND("Ellipses", iconEllipse, actionSelectEllipses, "select all ellipses", actionHideEllipses,
             "PLWellipse", "hide/show all ellipses"),
        KIND("Texts", iconText, actionSelectTexts, "select all texts", actionHideTexts, "PLWtext",
             "hide/show all texts"),
        KIND("Titles", iconTitle, actionSelectTitles, "select all titles", actionHideTitles, "PLWtitle",
             "hide/show all titles"),
        KIND("Images", iconImage, actionSelectImages, "select all images", actionHideImages, "PLWimage",
             "hide/show all images"),
        KIND("Tables", iconTable, actionSelectTables, "select all Tables", actionHideTables, nullptr,
             "hide/show all Tables"),
        KIND("Tables Derived", iconTableDerived, actionSelectTablesDerived, "select all Tables Derived",
             actionHideTablesDerived, nullptr, "hide/show all Tables Derived"),
        KIND("Views", iconView, actionSelectViews, "select all Views", actionHideViews, nullptr,
             "hide/show all Views"),
        KIND("References", iconReference, actionSelectReferences, "select all References", actionHideReferences,
             nullptr, "hide/show all References"),
        KIND("Inherits", iconInherit, actionSelectInherits, "select all Inherits", actionHideInherits, nullptr,
             "hide/show all Inherits"),
        KIND("Entities", iconEntity, actionSelectEntities, "select all Entities", actionHideEntities, nullptr,
             "hide/show all Entities"),
        KIND("Relationships", iconRelationship, actionSelectRelationships, "select all Relationships",
             actionHideRelationships, nullptr, "hide/show all Relationships"),
        KIND("Associations", iconAssociation, actionSelectAssociations, "select all Associations",
             actionHideAssociations, nullptr, "hide/show all Associations"),
        KIND("Association Links", iconAssociationLink, actionSelectAssociationLinks, "select all Association Links",
             actionHideAssociationLinks, nullptr, "hide/show all Association Links"),
        KIND("Inheritance Links", iconInheritanceLink, actionSelectInheritanceLinks,
             "select all Inheritance Links", actionHideInheritanceLinks, nullptr, "hide/show all Inheritance Links"),
#undef KIND
    };
    // Each kind yields two actions sharing the kind text and icon. KIND("Lines", ...) makes
    // actionSelectLines with the tip "select all lines" and a checkable actionHideLines whose tip
    // is prefixed with the PLWline image.
    for (const auto &k : kinds) {
        make({k.select, k.selectName, k.kind, none, Draw, nullptr, k.icon, nullptr, k.selectTip, nullptr});
        // Only the Hide action becomes checkable; the Select action stays a plain trigger.
        QAction *hide = make({k.hide, k.hideName, k.kind, none, Draw, nullptr, k.icon, k.hideKey, k.hideTip, nullptr});
        hide->setCheckable(true);
    }

    for (const auto &r : viewRows)
        make(r);
    // These three view toggles are made checkable and start checked.
    for (QAction *a : {actionPageBreaks, actionLineNumbers, actionSelectionMargin}) {
        a->setCheckable(true);
        a->setChecked(true);
    }

    // An exclusive group allows one checked action at a time, so checking Top unchecks Center
    // Vertically but leaves the horizontal choice alone.
    groupAlignHorizontal = new QActionGroup(this);
    groupAlignHorizontal->setObjectName(QStringLiteral("groupAlignHorizontal"));
    groupAlignHorizontal->setEnabled(true);
    groupAlignHorizontal->setExclusive(true);
    groupAlignVertical = new QActionGroup(this);
    groupAlignVertical->setObjectName(QStringLiteral("groupAlignVertical"));
    groupAlignVertical->setEnabled(true);
    groupAlignVertical->setExclusive(true);
    // Counts rows as they pass. Because the post-increment compares before adding one, n values 0,
    // 1 and 2 (Left, Center Horizontaly, Right) go to the horizontal group and 3, 4 and 5 to the
    // vertical group.
    int n = 0;
    for (const auto &r : textAlignRows) {
        QAction *a = make(r);
        a->setCheckable(true);
        (n++ < 3 ? groupAlignHorizontal : groupAlignVertical)->addAction(a);
    }
    for (const auto &r : objectRows)
        make(r);

    // Starts disabled; initDrawTools, called after the loop below, enables it again.
    groupDrawModes = new QActionGroup(this);
    groupDrawModes->setObjectName(QStringLiteral("groupDrawModes"));
    groupDrawModes->setEnabled(false);
    groupDrawModes->setExclusive(true);
    for (const auto &r : drawRows) {
        QAction *a = make(r);
        a->setCheckable(true);
        groupDrawModes->addAction(a);
    }
    // The arrow mode is the initial choice, and because the group is exclusive every other draw
    // action starts unchecked.
    actionDrawArrow->setChecked(true);
    // Needs every draw action to exist, because the twin table reads those members and their
    // icons.
    initDrawTools();

    for (const auto &r : modelRows)
        make(r);

    // Each colour action is given an index, the window as receiver, the name of a window slot and
    // a stem icon. They are not made through make, so they get no object name, shortcut or status
    // tip here.
    actionFontColor = new qzwidgets::SelectColorAction(0, this, "slotApplyFontColor", stemIcon(QStringLiteral("FontColor")));
    actionLineColor = new qzwidgets::SelectColorAction(1, this, "slotApplyLineColor", stemIcon(QStringLiteral("LineColor")));
    actionFillColor = new qzwidgets::SelectColorAction(2, this, "slotApplyFillColor", stemIcon(QStringLiteral("FillColor")));

    for (const auto &r : catalogueRows)
        make(r);
}

// Creates one PLWTabAction per draw-mode action, copying its icon and taking a translated short
// text, and links each one to its menu action through setSyncAction. Twins of the drawing tools go
// into the "toolsDiagram" group; the rest are owned by the window. It then forwards every trigger
// of groupDrawModes to the group's slotSyncSelected. It dereferences the draw action members, so
// initActions must have created them.
void Schemawright::initDrawTools()
{
    auto *toolGroup = new PLWTabActionGroup(this, "toolsDiagram");
    // Re-enables the draw-mode group, which initActions left disabled until the twins exist.
    groupDrawModes->setEnabled(true);
    groupDrawModes->setExclusive(true);

    // inGroup chooses the twin's parent and whether it stays checkable. The sequence, domain,
    // procedure, function, trigger, rule and data item twins are outside the group.
    const struct {
        PLWTabAction *Schemawright::*twin;
        const char *text;
        bool inGroup;
        QAction *menu;
    } twins[] = {
        {&Schemawright::toolArrow, "Arrow", true, actionDrawArrow},
        {&Schemawright::toolText, "Text", true, actionDrawText},
        {&Schemawright::toolTitle, "Title", true, actionDrawTitle},
        {&Schemawright::toolLine, "Line", true, actionDrawLine},
        {&Schemawright::toolArc, "Arc", true, actionDrawArc},
        {&Schemawright::toolRectangle, "Rectangle", true, actionDrawRectangle},
        {&Schemawright::toolSquircle, "Squircle", true, actionDrawRectangleRound},
        {&Schemawright::toolImage, "Image", true, actionDrawImage},
        {&Schemawright::toolEllipse, "Ellipse", true, actionDrawEllipse},
        {&Schemawright::toolTable, "Table", true, actionDrawTable},
        {&Schemawright::toolTableDerived, "TableDerived", true, actionDrawTableDerived},
        {&Schemawright::toolView, "View", true, actionDrawView},
        {&Schemawright::toolReference, "Reference", true, actionDrawReference},
        {&Schemawright::toolInherit, "Inherit", true, actionDrawInherit},
        {&Schemawright::toolSequence, "Sequence", false, actionNewSequence},
        {&Schemawright::toolPMDomain, "Domain", false, actionNewPMDomain},
        {&Schemawright::toolProcedure, "Procedure", false, actionNewProcedure},
        {&Schemawright::toolFunction, "Function", false, actionNewFunction},
        {&Schemawright::toolTrigger, "Trigger", false, actionNewTrigger},
        {&Schemawright::toolPMRule, "Rule", false, actionNewPMRule},
        {&Schemawright::toolEntity, "Entity", true, actionDrawEntity},
        {&Schemawright::toolRelationship, "Relationship", true, actionDrawRelationship},
        {&Schemawright::toolAssociation, "Association", true, actionDrawAssociation},
        {&Schemawright::toolAssociationLink, "Association Link", true, actionDrawAssociationLink},
        {&Schemawright::toolInheritanceLink, "Inheritance Link", true, actionDrawInheritanceLink},
        {&Schemawright::toolLMRule, "Rule", false, actionNewLMRule},
        {&Schemawright::toolLMDomain, "Domain", false, actionNewLMDomain},
        {&Schemawright::toolDataItem, "Data Item", false, actionNewDataItem},
    };
    for (const auto &t : twins) {
        // The push-button twins belong to no group; the window owns them.
        QObject *parent = t.inGroup ? static_cast<QObject *>(toolGroup) : static_cast<QObject *>(this);
        // The icon is read from the menu action now, so it is the Draw icon that initActions
        // copied into it.
        auto *twin = new PLWTabAction(parent, t.menu->icon(), tr(t.text), nullptr);
        // Checkable is set before setSyncAction and cleared after it only for twins outside the
        // group, so those twins end up non-checkable.
        twin->setCheckable(true);
        twin->setSyncAction(t.menu);
        if (!t.inGroup)
            twin->setCheckable(false);
        // Stored into the named member; toolArrow is the one twin that disableEditorCommands
        // leaves enabled.
        this->*t.twin = twin;
    }
    // Choosing a mode from the menu emits triggered with that menu action, and the tool group's
    // slotSyncSelected receives it as its argument.
    docframe::connectChecked(groupDrawModes, SIGNAL(triggered(QAction*)), toolGroup, SLOT(slotSyncSelected(QAction*)));
}

// Disables the window's actions and toolbar widgets, except a fixed keep list of file, workspace,
// preference, exit, undo, redo, ODBC and help actions, plus recent-file entries and actions that
// own a submenu.
void Schemawright::disableEditorCommands()
{
    // Emptied on each call, before anything is disabled.
    missingCommands.clear();
    const QList<QAction *> keep = {actionNew,  actionOpen,  actionOpenWorkspace, actionSaveWorkspace,
                                   actionSaveWorkspaceAs, actionCloseWorkspace, actionPreferences, actionExit,
                                   actionUndo, actionRedo, actionODBCAdministrator, actionAbout, actionHelp};
    // Searches direct children only, which covers every action made with the window as parent.
    // Adding an action to a QActionGroup does not reparent it, so grouped actions are included.
    // Twins inside the toolsDiagram group are grandchildren, which is why a recursive search for
    // tool twins follows this loop.
    const QList<QAction *> all = findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
    // An action is skipped if it is kept, is a recent-file entry or owns a submenu; disabling a
    // submenu's action would grey out the whole submenu.
    for (QAction *a : all)
        if (!keep.contains(a) && !recentFileActions.contains(a) && !a->menu())
            a->setEnabled(false);
    // The tool twin of the arrow keeps its state.
    for (QAction *a : findChildren<PLWTabAction *>())
        if (a != toolArrow)
            a->setEnabled(false);
    // Each widget pointer is checked, so a null entry is skipped rather than dereferenced.
    const QList<QWidget *> widgets = {zoomBox, fontColorButton, lineColorButton, fillColorButton,
                                      fontChooser, lineStyleBox, lineWidthBox, fillStyleBox};
    for (QWidget *w : widgets)
        if (w)
            w->setEnabled(false);
}
