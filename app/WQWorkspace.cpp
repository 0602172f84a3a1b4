/*
 * Holds the workspace, the root container of projects and documents, and the tree item that shows
 * it. The table of kinds links each stored class name and each file extension to a document kind;
 * a kind with a factory name is a physical model made by that database family's plug-in. Children
 * are created either from commands (New, Open, Add) or while the workspace file is read. Opening
 * looks up the canonical path first so the same file is not read twice. A "Child" element that
 * cannot be opened, and any node this class does not read, goes into m_kept with its position and
 * is written back on save.
 */
#include "WQWorkspace.h"
#include "SQLFile.h"
#include "DFChecks.h"
#include "DFPrompts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

#include "Logger.h"
#include "MVCEditor.h"
#include "ModelRegistry.h"
#include "PMModel.h"
#include "QTConnection.h"
#include "WQChildren.h"
#include "WQProject.h"
#include "WQWorkspaceNew.h"

namespace {

// One row of the table: the class name stored in the workspace file, the file extension without
// its dot, and the plug-in family name.
struct Kind {
    const char *className;
    const char *extension;
    const char *factory; // empty for the kinds that are not physical models
};

// Lookups scan this table in order and take the first match. A non-empty factory is what makes
// createChild and doElementRead treat a row as a physical model. Only four rows have none:
// WQProject, SQLFile, DDiagram and LMModel.
const Kind kinds[] = {
    {"WQProject", "prj", ""},   {"SQLFile", "sql", ""},
    {"DDiagram", "cm", ""},     {"LMModel", "lm", ""},
    {"ODBCModel", "odm", "ODBC"}, {"SQL92Model", "sqm", "SQL92"},
    {"MYModel", "mym", "MySQL"}, {"FBModel", "fbm", "Firebird"},
    {"IBModel", "ibm", "Interbase"}, {"PGModel", "pgm", "PostgreSQL"},
    {"DB2Model", "dbm", "DB2"},  {"MSSModel", "msm", "MS SQL"},
    {"SBModel", "sbm", "Gupta SQLBase"}, {"ORAModel", "orm", "Oracle"},
};

// Exact, case-sensitive match on the stored class name; null when no row matches.
const Kind *kindOfClass(const QString &className)
{
    for (const Kind &k : kinds)
        if (className == QLatin1String(k.className))
            return &k;
    return nullptr;
}

// Exact match on an extension given without its dot, e.g. "pgm" finds the PGModel row; null
// otherwise.
const Kind *kindOfExtension(const QString &extension)
{
    for (const Kind &k : kinds)
        if (extension == QLatin1String(k.extension))
            return &k;
    return nullptr;
}

// Everything after the first dot of the file's own name.
QString extensionOf(const QString &fileName)
{
    // Because the suffix starts at the first dot, "shop.v2.sql" gives "v2.sql", which matches no
    // row of the table.
    return QFileInfo(fileName).completeSuffix();
}

} // namespace

// --- tree item --------------------------------------------------------------

WQListViewItemWorkspace::WQListViewItemWorkspace(WQWorkspace *workspace, MVCControllerListViewItem *parent)
    : MVCControllerListViewItem(workspace, parent)
    , m_workspace(workspace)
{
    // Fills icon and texts at once, so the item is complete as soon as it is built.
    refresh();
}

WQListViewItemWorkspace::WQListViewItemWorkspace(WQWorkspace *workspace, MVCControllerListView *view)
    : MVCControllerListViewItem(workspace, view)
    , m_workspace(workspace)
{
    refresh();
}

WQWorkspace *WQListViewItemWorkspace::getWorkspace() const
{
    return m_workspace;
}

void WQListViewItemWorkspace::refresh()
{
    // Column 0 carries the cabinet icon and the display name, and column 1 carries the full file
    // name.
    setIcon(0, m_workspace->getStatePixmap());
    setText(0, m_workspace->getListViewItemText());
    setText(1, m_workspace->getFileName());
}

void WQListViewItemWorkspace::doHandleExpanded()
{
    // The icon is recomputed here because getStatePixmap reads the item's own expanded state.
    setIcon(0, m_workspace->getStatePixmap());
}

void WQListViewItemWorkspace::doHandleCollapsed()
{
    setIcon(0, m_workspace->getStatePixmap());
}

// A double click on the workspace item does nothing.
void WQListViewItemWorkspace::doHandleDoubleClicked()
{
}

// --- workspace --------------------------------------------------------------

WQWorkspace::WQWorkspace(MVCModel *parent, const char *name)
    : MVCContainer(parent, name)
    , m_logger(new qzwidgets::Logger(QStringLiteral("WQWorkspace")))
{
    // A workspace never saved that holds documents with files is offered
    // for saving when it closes, so the user finds them again.
    setProperty("offerWhenNeverSaved", true);
}

WQWorkspace::~WQWorkspace()
{
    // Children go before the logger they may still report to.
    deleteChildren();
    delete m_logger;
}

// Returns the family for physical-model classes; the result is empty both for unknown classes and
// for the four kinds without a factory, so callers cannot tell those cases apart from it.
QString WQWorkspace::factoryForClass(const QString &className)
{
    const Kind *k = kindOfClass(className);
    return k ? QLatin1String(k->factory) : QString();
}

// Same as factoryForClass, but keyed by extension: "orm" gives "Oracle", while "prj" or "xyz" give
// an empty string.
QString WQWorkspace::factoryForExtension(const QString &extension)
{
    const Kind *k = kindOfExtension(extension);
    return k ? QLatin1String(k->factory) : QString();
}

bool WQWorkspace::isKnownExtension(const QString &extension)
{
    // True for exactly the fourteen extensions in the table; the commands check every chosen file
    // with it, whatever filter was used.
    return kindOfExtension(extension) != nullptr;
}

QString WQWorkspace::fileFilter()
{
    // The first filter lists every extension of the table, and "All Files" lets any name through,
    // so the extension is checked again after the dialog.
    return QStringLiteral(
        "All Workspace Files (*.prj *.sql *.cm *.lm *.odm *.sqm *.mym *.fbm *.ibm *.pgm *.dbm *.msm *.sbm *.orm);;"
        "All Files ( *.* );;Project (*.prj);;SQL (*.sql);;Conceptual Model (*.cm);;Logical Model (*.lm);;"
        "ODBC (*.odm);;SQL92 (*.sqm);;MySQL (*.mym);;Firebird (*.fbm);;Interbase (*.ibm);;PostgreSQL (*.pgm);;"
        "DB2 (*.dbm);;MS SQL (*.msm);;SQLBase (*.sbm);;Oracle(*.orm)");
}

QString WQWorkspace::getDefaultDirectory()
{
    return wqchildren::defaultDirectory();
}

QPixmap WQWorkspace::getStatePixmap()
{
    // The open cabinet is shown only when the workspace has an item, that item sits in a tree, and
    // it is expanded; otherwise the closed cabinet is shown.
    MVCControllerListViewItem *item = MVCModel::getListViewItem();
    const bool open = item && item->treeWidget() && item->isExpanded();
    return QPixmap(open ? QStringLiteral(":/CabinetOpen16x16.png") : QStringLiteral(":/CabinetClosed16x16.png"));
}

void WQWorkspace::expand()
{
    wqchildren::expand(this);
}

void WQWorkspace::attach(MVCModelFile *child)
{
    wqchildren::attach(this, child);
}

MVCModelFile *WQWorkspace::createPhysicalModel(const QString &database, const QString &fileName)
{
    // The workspace's logger goes along so that plug-in failures are reported under "WQWorkspace".
    return wqchildren::createPhysicalModel(this, m_logger, database, fileName);
}

WQProject *WQWorkspace::openProject(const QString &fileName)
{
    // A file that is already open as a project is returned as it is. An empty name never matches,
    // so it always makes a new project. A file open as another kind does not count.
    if (auto *open = qobject_cast<WQProject *>(findOpenFile(fileName)))
        return open;
    // The project shares the workspace's tree item and editor parent, and forwards its creation
    // and reconnect signals through the workspace. signalCreated is emitted before the file is
    // read, so on a failed read the listeners have already seen the project that is then deleted.
    auto *project = new WQProject(this, nullptr);
    project->setListViewItem(MVCModel::getListViewItem());
    project->setEditorParent(getEditorParent());
    expand();
    docframe::connectChecked(project, SIGNAL(signalCreated(MVCModel*)), this, SIGNAL(signalCreated(MVCModel*)));
    docframe::connectChecked(project, SIGNAL(signalReconnectEditor()), this, SIGNAL(signalReconnectEditor()));
    emit signalCreated(project);
    // An empty name skips reading, so a new, unsaved project is never null.
    if (!fileName.isEmpty() && !project->slotOpen(fileName)) {
        m_logger->warning("[%s][%d] Unable to read project %s", __FILE__, __LINE__, qPrintable(fileName));
        delete project;
        return nullptr;
    }
    return project;
}

MVCModelFile *WQWorkspace::createChild(const QString &extension, const QString &fileName)
{
    // Extensions outside the table give null without any message.
    const Kind *k = kindOfExtension(extension);
    if (!k)
        return nullptr;
    // Physical kinds are handled first; a missing plug-in is reported on the General page and
    // gives null.
    if (*k->factory) {
        MVCModelFile *model = createPhysicalModel(QLatin1String(k->factory), fileName);
        if (!model)
            messageGeneral(QStringLiteral("WARNING"),
                                      tr("%1 cannot be opened: no model plug-in for \"%2\"").arg(fileName, QLatin1String(k->factory)));
        return model;
    }
    if (extension == QLatin1String("prj"))
        return openProject(fileName);
    if (extension == QLatin1String("cm"))
        return wqchildren::createDiagram(this, fileName);
    if (extension == QLatin1String("sql"))
        return createSQLFile(fileName);
    // The only non-factory extension left at this point is "lm".
    return createLogicalModel(fileName);
}

MVCModelFile *WQWorkspace::createLogicalModel(const QString &fileName)
{
    // Unlike createChild's diagram branch, this one emits signalCreated itself.
    MVCModelFile *model = wqchildren::createLogicalModel(this, fileName);
    emit signalCreated(model);
    return model;
}

namespace {

// The file's identity: its canonical path, or the clean absolute path of a
// file that is gone.
QString fileKey(const QString &fileName)
{
    // A file that no longer exists has no canonical path; then the absolute path relative to the
    // current directory, cleaned, stands in. For example, "docs/../shop.sql" gives "<current
    // dir>/shop.sql".
    const QFileInfo info(fileName);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

MVCModelFile *findIn(const MVCModel *container, const QString &key)
{
    // Depth first: a file child is compared before its own children. Only container children are
    // searched further, and children without a file name never match.
    for (MVCModel *child : container->getChildren()) {
        auto *file = qobject_cast<MVCModelFile *>(child);
        if (!file)
            continue;
        if (!file->getFileName().isEmpty() && fileKey(file->getFileName()) == key)
            return file;
        if (qobject_cast<MVCContainer *>(file))
            if (MVCModelFile *found = findIn(file, key))
                return found;
    }
    return nullptr;
}

} // namespace

MVCModelFile *WQWorkspace::findOpenFile(const QString &fileName) const
{
    // An empty name never matches, even a child with no file.
    return fileName.isEmpty() ? nullptr : findIn(this, fileKey(fileName));
}

bool WQWorkspace::bringForward(MVCModelFile *document)
{
    // A null document gives false. A document without an editor has its editor opened instead, and
    // the result of that is returned.
    MVCEditor *editor = document ? document->getEditor() : nullptr;
    if (!editor)
        return document && document->slotOpenEditor();
    // Walks up from the editor to the nearest MDI subwindow or tab widget and makes it current;
    // the first one found ends the walk.
    for (QWidget *w = editor; w; w = w->parentWidget()) {
        if (auto *window = qobject_cast<QMdiSubWindow *>(w)) {
            if (QMdiArea *area = window->mdiArea())
                area->setActiveSubWindow(window);
            break;
        }
        if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            tabs->setCurrentWidget(editor);
            break;
        }
    }
    // Once an editor exists the result is always true, even when no window or tab holder was
    // found.
    editor->setFocus(Qt::OtherFocusReason);
    return true;
}

MVCModelFile *WQWorkspace::openDocument(const QString &extension, const QString &fileName)
{
    // Only open documents that are not containers are brought forward here. An open project goes
    // on to createChild, where openProject returns the same project again.
    if (MVCModelFile *open = findOpenFile(fileName); open && !qobject_cast<MVCContainer *>(open)) {
        bringForward(open);
        return open;
    }
    // Saved so that, after a failed child is removed, the workspace's modified state is put back
    // as it was before the attempt.
    const bool wasModified = getModified();
    MVCModelFile *document = createChild(extension, fileName);
    if (!document)
        return nullptr;
    // Success needs the editor to open and, when there is a file name, the file to be loaded. A
    // new, nameless document only needs the editor.
    if (document->slotOpenEditor() && (fileName.isEmpty() || document->getIsLoaded()))
        return document;
    messageGeneral(QStringLiteral("WARNING"), tr("%1 could not be opened.").arg(fileName));
    // Nothing of it was the user's: it goes without a question.
    document->setModified(false);
    slotDelete(document, false);
    setModified(wasModified);
    return nullptr;
}

MVCModelFile *WQWorkspace::createSQLFile(const QString &fileName)
{
    auto *file = new SQLFile(this);
    file->setFileName(fileName);
    wqchildren::attach(this, file);
    emit signalCreated(file);
    return file;
}

// Kept non-Child nodes are left out; the Child elements come back in m_kept's order.
QList<QDomElement> WQWorkspace::getKeptChildren() const
{
    QList<QDomElement> children;
    for (const QDomElement &element : m_kept.elements())
        if (element.tagName() == QLatin1String("Child"))
            children.append(element);
    return children;
}

void WQWorkspace::keep(const QString &folder, const QString &resolved, const QDomElement &element, const QString &why)
{
    // The number of children opened so far is stored with the element as its place among them,
    // together with the folder and the resolved location.
    m_kept.keep(folder, resolved, element, getChildren().size());
    messageGeneral(QStringLiteral("WARNING"),
                              tr("Workspace child %1 (%2) not opened: %3; it stays in the workspace file.")
                                  .arg(element.attribute(QStringLiteral("Location")),
                                       element.attribute(QStringLiteral("Class")), why));
}

bool WQWorkspace::doElementRead(const QString &folder, const QDomElement &element)
{
    // Any other element is kept without a resolved location and counts as read.
    if (element.tagName() != QLatin1String("Child")) {
        // Not ours to read, but written back as it came, in its place.
        m_kept.keep(folder, QString(), element, getChildren().size());
        return true;
    }
    const QString className = element.attribute(QStringLiteral("Class"));
    // The location is resolved against the folder of the workspace file before it is used to open
    // anything.
    const QString location = getResolvedLocation(folder, element.attribute(QStringLiteral("Location")));

    const Kind *k = kindOfClass(className);
    if (!k) {
        m_logger->warning("[%s][%d] %s: Unknown child class (%s)", __FILE__, __LINE__, metaObject()->className(),
                          qPrintable(className));
        // An unknown class is the only case that returns false; every other failure keeps the
        // element and returns true.
        keep(folder, location, element, tr("unknown class"));
        return false;
    }
    if (className == QLatin1String("WQProject")) {
        WQProject *project = openProject(location);
        // An unreadable project is kept. Auto-connect runs only for a project that was read and
        // asks for it.
        if (!project)
            keep(folder, location, element, tr("the project file cannot be read"));
        else if (project->getAutoConnect())
            project->slotAutoConnect();
        return true;
    }
    if (className == QLatin1String("SQLFile")) {
        // The SQL file, diagram and logical-model branches never keep their element, whatever the
        // child does with the file later.
        createSQLFile(location);
        return true;
    }
    if (className == QLatin1String("DDiagram")) {
        wqchildren::createDiagram(this, location);
        return true;
    }
    if (className == QLatin1String("LMModel")) {
        createLogicalModel(location);
        return true;
    }
    if (!*k->factory) {
        keep(folder, location, element, tr("no support for this kind of document"));
        return true;
    }
    // A missing plug-in keeps the element, naming the family in the message, e.g. "no model
    // plug-in for Oracle".
    if (!createPhysicalModel(QLatin1String(k->factory), location))
        keep(folder, location, element, tr("no model plug-in for %1").arg(QLatin1String(k->factory)));
    return true;
}

void WQWorkspace::doOtherNodeRead(const QDomNode &node)
{
    // Comments and other non-element nodes are kept with their position, with no folder or
    // location.
    m_kept.keep(QString(), QString(), node, getChildren().size());
}

bool WQWorkspace::doElementWrite(QDomDocument *doc, QDomElement *root, const QString &folder)
{
    // Writes the kept elements and nodes for the given folder; always reports success.
    m_kept.write(doc, root, folder);
    return true;
}

bool WQWorkspace::doDataClear()
{
    // Clearing the kept entries first means a second read of a file does not keep the same entries
    // twice.
    m_kept.clear();
    return MVCContainer::doDataClear();
}

QString WQWorkspace::getKindName() const
{
    return tr("workspace");
}

QString WQWorkspace::getFileExtension()
{
    // Given with its dot, unlike the extensions in the table of kinds.
    return QStringLiteral(".wsp");
}

void WQWorkspace::setFileName(const QString &fileName)
{
    // The tree item is refreshed so its name and column 1 follow the new file name; only an item
    // of the workspace's own type is touched.
    MVCContainer::setFileName(fileName);
    if (auto *item = qobject_cast<WQListViewItemWorkspace *>(MVCModel::getListViewItem()))
        item->refresh();
}

QString WQWorkspace::getListViewItemText() const
{
    const QString base = wqchildren::baseName(getFileName());
    // A workspace without a file shows as "Untitled".
    return base.isEmpty() ? tr("Untitled") : base;
}

MVCControllerListViewItem *WQWorkspace::getListViewItem(MVCControllerListViewItem *parent)
{
    return new WQListViewItemWorkspace(this, parent);
}

MVCControllerListViewItem *WQWorkspace::getListViewItem(MVCControllerListView *view)
{
    return new WQListViewItemWorkspace(this, view);
}

QMenu *WQWorkspace::getContextMenu(QWidget *parent)
{
    // The menu is parented to the caller's widget. Each action is tied to this workspace, so an
    // action does not run after the workspace is gone.
    auto *menu = new QMenu(parent);
    menu->addAction(QIcon(":/Properties16x16.png"), tr("&Properties..."), this, [this] { slotProperties(); });
    menu->addAction(QIcon(":/ModelCheck16x16.png"), tr("&Validate"), this, &WQWorkspace::slotValidate);
    menu->addSeparator();
    menu->addAction(QIcon(":/File16x16.png"), tr("New..."), this, &WQWorkspace::slotNewChild);
    menu->addAction(QIcon(":/FileOpen16x16.png"), tr("Open..."), this, &WQWorkspace::slotOpenChild);
    menu->addAction(tr("Add..."), this, &WQWorkspace::slotAddChild);
    menu->addAction(QIcon(":/Save16x16.png"), tr("Save"), this, [this] { slotSave(); });
    menu->addAction(tr("Save As..."), this, [this] { slotSaveAs(); });
    menu->addAction(tr("Close"), this, [this] { slotClose(); });
    return menu;
}

bool WQWorkspace::slotValidate()
{
    // Validation always succeeds for the workspace.
    return true;
}

bool WQWorkspace::slotSaveAs()
{
    // The name becomes recent only after a successful Save As.
    if (!MVCContainer::slotSaveAs())
        return false;
    emit signalMakeFileNameRecent(getFileName());
    return true;
}

bool WQWorkspace::slotNewChild()
{
    WQWorkspaceNew dialog(nullptr, nullptr, false);
    // The projects stay listed until the command ends, to map the index back.
    const MVCModelList found = getModels(QString(), QString(), QStringLiteral("WQProject"), 0);
    QList<WQProject *> projects;
    for (MVCModel *m : found)
        if (auto *p = qobject_cast<WQProject *>(m)) {
            projects.append(p);
            dialog.getProjectCombo()->addItem(p->getListViewItemText());
        }
    // The blank entry comes last. Because the combo starts at index 0, the first project is
    // preselected when there is one; choosing the blank entry gives an index equal to
    // projects.size(), which maps to no project.
    dialog.getProjectCombo()->addItem(QString());
    QListWidget *view = dialog.getTypeView();
    new QListWidgetItem(QIcon(":/Disconnected48x48.png"), tr("Project"), view);
    new QListWidgetItem(QIcon(":/LogicalModel48x48.png"), tr("Logical Model"), view);
    new QListWidgetItem(QIcon(":/SQLEditor48x48.png"), tr("SQL"), view);
    new QListWidgetItem(QIcon(":/ConceptualModel48x48.png"), tr("Conceptual Model"), view);
    for (const QString &name : listDatabaseModelNames(m_logger))
        new QListWidgetItem(QIcon(":/PhysicalModel48x48.png"), QStringLiteral("Physical Model \n(%1)").arg(name), view);
    dialog.readDialogSize();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const int index = dialog.getProjectCombo()->currentIndex();
    WQProject *project = index >= 0 && index < projects.size() ? projects.at(index) : nullptr;
    QString type = view->currentItem() ? view->currentItem()->text() : QString();
    // "Physical Model \n(PostgreSQL)": mid(17) drops the 17 characters up to and including "(",
    // leaving "PostgreSQL)", and chopped(1) removes the ")" to give "PostgreSQL".
    if (type.contains(QLatin1String("Physical Model")))
        type = type.mid(17).chopped(1);

    if (type == QLatin1String("Project")) {
        // A new project has a name from the start (its file, once saved,
        // gives a nameless one its base name in the browser).
        const int count = int(getModels(QString(), QString(), QStringLiteral("WQProject"), 0).size());
        bool ok = false;
        const QString name = docframe::Prompts::instance()
                                 ->text(nullptr, tr("New Project"), tr("Project name:"),
                                        tr("Project%1").arg(count + 1), &ok)
                                 .trimmed();
        if (!ok)
            return false;
        // An empty file name makes openProject skip reading, so the result is never null here.
        WQProject *created = openProject(QString());
        created->setName(name);
        created->getConnection()->setPromptDataSourceName(false);
        created->slotProperties(nullptr);
        return true;
    }
    MVCModelFile *model = nullptr;
    if (type == QLatin1String("Conceptual Model")) {
        // Without a project, a diagram of the workspace itself.
        model = project ? project->createConceptualModel(QString()) : createChild(QStringLiteral("cm"), QString());
        if (!model)
            return false;
    } else if (type == QLatin1String("Logical Model")) {
        // Without a project, a logical model of the workspace itself.
        model = project ? project->createLogicalModel(QString()) : createLogicalModel(QString());
        if (!model)
            return false;
    } else if (type == QLatin1String("SQL")) {
        // Without a project an SQL choice leaves model null and the command ends with false.
        if (project)
            model = project->slotOpenSQLFile(QString());
        if (!model)
            return false;
    } else {
        // The family name taken from the entry is passed as the database that selects the plug-in.
        model = project ? project->createPhysicalModel(type, QString()) : createPhysicalModel(type, QString());
        if (!model) {
            m_logger->error("[%s][%d] Invalid selection.", __FILE__, __LINE__);
            return false;
        }
    }
    model->slotOpenEditor();
    // SQL files open only their editor; every other kind also shows its properties.
    if (type != QLatin1String("SQL"))
        model->slotProperties();
    return true;
}

bool WQWorkspace::slotOpenChild()
{
    QString filter;
    const QString file = wqchildren::askOpenFile(this, getDefaultDirectory(), fileFilter(), &filter);
    // An empty name from the file dialog ends the command with false.
    if (file.isEmpty())
        return false;
    const QString extension = extensionOf(file);
    if (!isKnownExtension(extension)) {
        // The log shows the extension, the file and the chosen filter.
        m_logger->error("[%s][%d] File open (%s)\n(%s)\n(%s)\n", __FILE__, __LINE__, qPrintable(extension),
                        qPrintable(file), qPrintable(filter));
        return false;
    }
    // A file that gives no document is reported where it fails and does not
    // become recent.
    if (extension == QLatin1String("prj")) {
        // Projects bypass openDocument: they are read by openProject and auto-connected when they
        // ask for it.
        WQProject *project = openProject(file);
        if (!project)
            return false;
        if (project->getAutoConnect())
            project->slotAutoConnect();
    } else if (!openDocument(extension, file)) {
        return false;
    }
    emit signalMakeFileNameRecent(file);
    return true;
}

bool WQWorkspace::slotAddChild()
{
    const QStringList files = wqchildren::askAddFiles(this, fileFilter());
    if (files.isEmpty())
        return false;
    // Each unknown file is reported and skipped. Known files are created with their absolute path
    // and without opening editors, and their results are not checked. The command returns true
    // even when every file was skipped.
    for (const QString &file : files) {
        const QString extension = extensionOf(file);
        if (!isKnownExtension(extension)) {
            doMessageBox(getEditorParent(), QStringLiteral("INFORMATION"), QStringLiteral("Schemawright"),
                         tr("File type not known/supported in this function."));
            continue;
        }
        createChild(extension, QFileInfo(file).absoluteFilePath());
    }
    return true;
}
