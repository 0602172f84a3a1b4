/*
 * Implements a project that is at once one data source's connection and the container of the model
 * and SQL files worked against it, together with its tree item and its properties page. Opening,
 * adding, creating and reading children all run through openChild, which picks the kind of child
 * from the file's extension. A "Child" element of the project file that cannot be opened is handed
 * to m_kept and written back on the next save. The tree item's icon and texts are redone through
 * refreshItem after each connect, disconnect and file-name change. Saved passwords live in
 * WQPasswordStore under a key made from the project's file name and data-source name.
 */
#include "WQProject.h"
#include "SQLFile.h"
#include "DFPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QSpinBox>
#include <QVBoxLayout>

#include "Logger.h"
#include "ModelRegistry.h"
#include "PLWNew.h"
#include "QTODBCConnection.h"
#include "SqlExt.h"
#include "WQChildren.h"
#include "WQPasswordStore.h"
#include "WQWorkspace.h"

namespace {

// completeSuffix is everything after the first dot, without the dot: "orders.fbm" gives "fbm", the
// form compared against "sql", "cm", "lm" and the factory extensions.
QString extensionOf(const QString &fileName)
{
    return QFileInfo(fileName).completeSuffix();
}

// Compares the exact name against each source the environment lists; when the listing itself fails
// the name counts as unlisted.
bool isListedDataSource(const QString &dsn)
{
    QList<sqlext::QSqlDataSource> sources;
    if (!sqlext::QSqlEnvironment::instance()->getDataSources(sources, true, true))
        return false;
    for (const sqlext::QSqlDataSource &source : sources)
        if (source.name == dsn)
            return true;
    return false;
}

// The properties page: name, data source, user and the two flags. The
// password is asked by the login and never shown here.
class WQProjectProperties : public QWidget
{
    Q_OBJECT
public:
    // Fills the fields from the project's current values. The data-source list is: an empty entry,
    // the listed ODBC names, the stored name when unlisted, then the native Firebird entry, which
    // is told apart by its item data rather than its text.
    WQProjectProperties(WQProject *project, QWidget *parent)
        : QWidget(parent)
        , m_project(project)
    {
        setObjectName(QStringLiteral("WQProjectProperties"));
        setWindowTitle(tr("Project Properties"));
        auto *form = new QFormLayout(this);
        m_name = new QLineEdit(project->getName(), this);
        m_dsn = new QComboBox(this);
        // The empty first entry matches a project without a DSN, so such a project adds no extra
        // entry and starts with nothing chosen.
        m_dsn->addItem(QString());
        QList<sqlext::QSqlDataSource> sources;
        if (sqlext::QSqlEnvironment::instance()->getDataSources(sources, true, true))
            for (const sqlext::QSqlDataSource &s : sources)
                m_dsn->addItem(s.name);
        // A stored name that the driver manager does not list is shown too.
        if (m_dsn->findText(project->getDSN()) < 0)
            m_dsn->addItem(project->getDSN());
        // After the stored name was appended when missing, findText always finds it here.
        m_dsn->setCurrentIndex(m_dsn->findText(project->getDSN()));
        // The native kind beside the ODBC names: a Firebird database
        // reached through Qt's own driver.
        const QTNativeSource native = project->getNativeSource();
        m_dsn->addItem(tr("Firebird database (native)"), nativeItem);
        if (native.isNative()) {
            // Its name is not an ODBC data-source name: not listed as one.
            const int named = m_dsn->findText(project->getDSN());
            // Index 0 is the empty entry and is never removed; the data check keeps the native
            // entry itself from being taken out.
            if (named > 0 && m_dsn->itemData(named) != nativeItem)
                m_dsn->removeItem(named);
            m_dsn->setCurrentIndex(m_dsn->findData(nativeItem));
        }
        m_host = new QLineEdit(native.isNative() ? native.host : QStringLiteral("localhost"), this);
        m_host->setObjectName(QStringLiteral("host"));
        m_port = new QSpinBox(this);
        m_port->setObjectName(QStringLiteral("port"));
        m_port->setRange(0, 65535);
        // The special text is shown when the value equals the minimum, so port 0 reads "server
        // default".
        m_port->setSpecialValueText(tr("server default"));
        m_port->setValue(native.isNative() ? native.port : 3050);
        m_database = new QLineEdit(native.database, this);
        m_database->setObjectName(QStringLiteral("database"));
        m_database->setPlaceholderText(tr("path or alias on the server"));
        m_characterSet = new QLineEdit(native.characterSet, this);
        m_characterSet->setObjectName(QStringLiteral("characterSet"));
        m_uid = new QLineEdit(project->getUID(), this);
        m_savePassword = new QCheckBox(tr("Save password in the desktop's secret store"), this);
        m_savePassword->setChecked(project->getSavePassword());
        m_autoConnect = new QCheckBox(tr("Connect when the project is opened"), this);
        m_autoConnect->setChecked(project->getAutoConnect());
        form->addRow(tr("Name"), m_name);
        form->addRow(tr("Data Source Name"), m_dsn);
        form->addRow(tr("Host"), m_host);
        form->addRow(tr("Port"), m_port);
        form->addRow(tr("Database"), m_database);
        form->addRow(tr("Character Set"), m_characterSet);
        form->addRow(tr("User ID"), m_uid);
        form->addRow(QString(), m_savePassword);
        form->addRow(QString(), m_autoConnect);
        // The host, port, database and character-set fields only mean something for the native
        // kind, so they are enabled exactly while the native entry is chosen.
        const auto showKind = [this] {
            const bool nativeChosen = isNativeChosen();
            for (QWidget *w : {static_cast<QWidget *>(m_host), static_cast<QWidget *>(m_port),
                               static_cast<QWidget *>(m_database), static_cast<QWidget *>(m_characterSet)})
                w->setEnabled(nativeChosen);
        };
        connect(m_dsn, &QComboBox::currentIndexChanged, this, showKind);
        // Called once here so the enabled state matches the initial choice before any index
        // change.
        showKind();
    }

    bool isNativeChosen() const { return m_dsn->currentData() == nativeItem; }

public slots:
    // Writes the page back into the project; it runs only when the surrounding dialog is accepted.
    void slotApply()
    {
        // Only the name change marks the project modified here; the other values go through their
        // setters unconditionally.
        if (m_name->text() != m_project->getName()) {
            m_project->setName(m_name->text());
            m_project->setModified(true);
        }
        // For the native kind the stored DSN is left as it was unless the source turns out not
        // native; for an ODBC choice the native source is reset and the chosen text becomes the
        // DSN, an empty DSN when the first entry is chosen.
        if (isNativeChosen()) {
            QTNativeSource source;
            source.host = m_host->text().trimmed();
            source.port = m_port->value();
            source.database = m_database->text().trimmed();
            source.characterSet = m_characterSet->text().trimmed();
            // An empty character set is stored as "UTF8", so the project always names one for a
            // native source.
            if (source.characterSet.isEmpty())
                source.characterSet = QStringLiteral("UTF8");
            m_project->setNativeSource(source);
            // When isNative rejects the fields just entered, the DSN is cleared too, so the
            // project names neither kind of source.
            if (!source.isNative())
                m_project->setDSN(QString());
        } else {
            m_project->setNativeSource(QTNativeSource());
            m_project->setDSN(m_dsn->currentText());
        }
        m_project->setUID(m_uid->text());
        // Goes to WQProject::setSavePassword, which deletes the stored password when the flag
        // turns off.
        m_project->setSavePassword(m_savePassword->isChecked());
        m_project->setAutoConnect(m_autoConnect->isChecked());
        // Setting the same file name is used for its side effect: the override calls refreshItem.
        m_project->setFileName(m_project->getFileName()); // refreshes the tree item
    }

private:
    WQProject *m_project;
    // The data of the native entry of the data-source list.
    static inline const QString nativeItem = QStringLiteral("native:firebird");
    QLineEdit *m_name, *m_uid, *m_host, *m_database, *m_characterSet;
    QSpinBox *m_port;
    QComboBox *m_dsn;
    QCheckBox *m_savePassword, *m_autoConnect;
};

} // namespace

// --- tree item --------------------------------------------------------------

WQListViewItemProject::WQListViewItemProject(WQProject *project, MVCControllerListViewItem *parent)
    : MVCControllerListViewItem(project, parent)
    , m_project(project)
{
    // Sets icon and both texts at once, so a new item never shows empty.
    refresh();
}

WQListViewItemProject::WQListViewItemProject(WQProject *project, MVCControllerListView *view)
    : MVCControllerListViewItem(project, view)
    , m_project(project)
{
    // Same start-up as the item made under a parent item.
    refresh();
}

void WQListViewItemProject::refresh()
{
    // While the item is being made the project does not know it yet.
    setIcon(0, m_project->getStateIcon(this));
    // Column 0 holds the display name, column 1 the file name.
    setText(0, m_project->getListViewItemText());
    setText(1, m_project->getFileName());
}

WQProject *WQListViewItemProject::getProject() { return m_project; }
WQProject *WQListViewItemProject::getProject() const { return m_project; }

// The state icon tells open or closed as well as connected or not.
void WQListViewItemProject::doHandleExpanded() { setIcon(0, m_project->getStateIcon(this)); }
void WQListViewItemProject::doHandleCollapsed() { setIcon(0, m_project->getStateIcon(this)); }
// Double-clicking a project item does nothing.
void WQListViewItemProject::doHandleDoubleClicked() {}

// --- project ----------------------------------------------------------------

WQProject::WQProject(MVCContainer *parent, const char *name)
    : SQLConnection(new QTODBCConnection, parent, name)
    , m_logger(new qzwidgets::Logger(QStringLiteral("WQProject")))
{
    // A successful connect changes the tree icon, so the item is redone on each signalConnected.
    connect(this, &SQLConnection::signalConnected, this, &WQProject::refreshItem);
}

WQProject::~WQProject()
{
    // Children go before the logger they may still report to.
    deleteChildren();
    delete m_logger;
}

// Lists the extensions of the children a project can hold; the project's own ".prj" is not among
// them.
QString WQProject::fileFilter()
{
    return QStringLiteral(
        "All Project Files (*.sql *.cm *.lm *.odm *.sqm *.mym *.fbm *.ibm *.pgm *.dbm *.msm *.sbm *.orm);;"
        "All Files ( *.* );;SQL (*.sql);;Conceptual Model(*.cm);;Logical Model (*.lm);;ODBC (*.odm);;"
        "SQL92 (*.sqm);;MySQL (*.mym);;Firebird (*.fbm);;Interbase (*.ibm);;PostgreSQL (*.pgm);;DB2 (*.dbm);;"
        "MSS (*.msm);;SQLBase (*.sbm);;Oracle (*.orm)");
}

void WQProject::tell(const QString &category, const QString &text)
{
    // "ERROR" goes to the logger as an error and any other category as a warning; both are shown
    // through messageGeneral.
    if (category == QLatin1String("ERROR"))
        m_logger->error(text);
    else
        m_logger->warning(text);
    messageGeneral(category, text);
}

QString WQProject::getDefaultDirectory()
{
    return wqchildren::defaultDirectory();
}

QPixmap WQProject::getStateIcon()
{
    // Uses the item registered with the project, which may be null and then gives the plain
    // connection icons.
    return getStateIcon(MVCModel::getListViewItem());
}

QPixmap WQProject::getStateIcon(const QTreeWidgetItem *item) const
{
    // No connection at all counts as not connected.
    const bool connected = getConnection() && getConnection()->getIsConnected();
    if (!item)
        return QPixmap(connected ? QStringLiteral(":/Connected16x16.png") : QStringLiteral(":/Disconnected16x16.png"));
    // An item that is not in a tree widget counts as closed, so four folder icons cover open or
    // closed times connected or not.
    const bool open = item->treeWidget() && item->isExpanded();
    if (open)
        return QPixmap(connected ? QStringLiteral(":/FolderOpenConnected16x16.png")
                                 : QStringLiteral(":/FolderOpenNotConnected16x16.png"));
    return QPixmap(connected ? QStringLiteral(":/FolderClosedConnected16x16.png")
                             : QStringLiteral(":/FolderClosedNotConnected16x16.png"));
}

void WQProject::refreshItem()
{
    // Does nothing when the project has no registered item or when it is not a project item.
    if (auto *item = qobject_cast<WQListViewItemProject *>(MVCModel::getListViewItem()))
        item->refresh();
}

QString WQProject::getListViewItemText() const
{
    if (!getName().isEmpty())
        return getName();
    // A project without a name shows its file's name, else its data
    // source's, else "Untitled".
    const QString base = wqchildren::baseName(getFileName());
    if (!base.isEmpty())
        return base;
    return getDSN().isEmpty() ? tr("Untitled") : getDSN();
}

MVCControllerListViewItem *WQProject::getListViewItem(MVCControllerListViewItem *parent)
{
    // Each call makes a new item; its constructor calls refresh at once.
    return new WQListViewItemProject(this, parent);
}

MVCControllerListViewItem *WQProject::getListViewItem(MVCControllerListView *view)
{
    return new WQListViewItemProject(this, view);
}

QString WQProject::getKindName() const
{
    return tr("project");
}

QString WQProject::getFileExtension()
{
    // With the leading dot, unlike the extensions that extensionOf returns.
    return QStringLiteral(".prj");
}

void WQProject::setFileName(const QString &fileName)
{
    // The base stores the name first, so refreshItem shows the new one.
    SQLConnection::setFileName(fileName);
    refreshItem();
}

// Returns a dialog that is not yet shown; Cancel leaves the project untouched because only the
// accepted signal reaches slotApply.
QWidget *WQProject::getPropertiesWidget(QWidget *parent)
{
    // A dialog around the page: OK applies it.
    auto *dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("WQProjectPropertiesDialog"));
    dialog->setWindowTitle(tr("Project Properties"));
    auto *layout = new QVBoxLayout(dialog);
    auto *page = new WQProjectProperties(this, dialog);
    layout->addWidget(page);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(dialog, &QDialog::accepted, page, &WQProjectProperties::slotApply);
    return dialog;
}

QMenu *WQProject::getContextMenu(QWidget *parent)
{
    // Each action uses the project as its context object, so its lambda is dropped if the project
    // is deleted before the menu.
    auto *menu = new QMenu(parent);
    menu->addAction(QIcon(":/Properties16x16.png"), tr("&Properties..."), this, [this] { slotProperties(); });
    menu->addAction(QIcon(":/ModelCheck16x16.png"), tr("&Validate"), this, [this] { slotValidate(); });
    menu->addSeparator();
    menu->addAction(QIcon(":/Delete16x16.png"), tr("&Remove"), this, [this] { MVCModel::slotDelete(); });
    menu->addSeparator();
    menu->addAction(QIcon(":/File16x16.png"), tr("New..."), this, &WQProject::slotNewChild);
    menu->addAction(QIcon(":/FileOpen16x16.png"), tr("Open..."), this, &WQProject::slotOpenChild);
    menu->addAction(tr("Add..."), this, &WQProject::slotAddChild);
    menu->addAction(QIcon(":/Save16x16.png"), tr("Save"), this, [this] { slotSave(); });
    menu->addAction(tr("Save As..."), this, [this] { slotSaveAs(); });
    QTConnection *connection = getConnection();
    // Only one of Connect and Disconnect appears, chosen by the current state.
    if (connection && connection->getIsConnected()) {
        menu->addAction(QIcon(":/Disconnected16x16.png"), tr("&Disconnect"), this, &WQProject::slotDisconnect);
    } else {
        QAction *action = menu->addAction(QIcon(":/Connected16x16.png"), tr("&Connect..."), this,
                                          [this] { slotConnect(getEditorParent()); });
        // Connect is enabled only with a connection object and either a native source or a driver
        // handle from the connection.
        action->setEnabled(connection && (getNativeSource().isNative() || connection->getDriverHandle()));
    }
    return menu;
}

// --- children ---------------------------------------------------------------

MVCModelFile *WQProject::createPhysicalModel(const QString &database, const QString &fileName)
{
    return wqchildren::createPhysicalModel(this, m_logger, database, fileName);
}

MVCModelFile *WQProject::createLogicalModel(const QString &fileName)
{
    return wqchildren::createLogicalModel(this, fileName);
}

MVCModelFile *WQProject::createConceptualModel(const QString &fileName)
{
    return wqchildren::createDiagram(this, fileName);
}

MVCModelFile *WQProject::slotOpenSQLFile(const QString &fileName)
{
    // The base opens or creates the SQL file; it is then attached to the project before its
    // highlight is set.
    MVCModelFile *file = SQLConnection::slotOpenSQLFile(fileName);
    wqchildren::attach(this, file);
    // Highlighted for the dialect of the project's first physical model.
    const MVCModelList models = getModels(QString(), QString(), QStringLiteral("PMModel"), 0);
    if (!models.empty())
        static_cast<SQLFile *>(file)->setHighlight(models.front()->getSqlDialect());
    return file;
}

bool WQProject::openChild(const QString &fileName, bool openEditor)
{
    // The extension alone picks the kind: "sql", "cm" and "lm" are built in; "orders.fbm" looks up
    // the factory registered for "fbm" and makes a physical model from it.
    const QString extension = extensionOf(fileName);
    MVCModelFile *child = nullptr;
    if (extension == QLatin1String("sql")) {
        child = slotOpenSQLFile(fileName);
    } else if (extension == QLatin1String("cm")) {
        child = createConceptualModel(fileName);
    } else if (extension == QLatin1String("lm")) {
        child = createLogicalModel(fileName);
    } else {
        const QString factory = WQWorkspace::factoryForExtension(extension);
        // An extension with no factory is logged and reported as failure without creating
        // anything.
        if (factory.isEmpty()) {
            m_logger->warning("[%s][%d] Unable to create model %s", __FILE__, __LINE__, qPrintable(extension));
            return false;
        }
        child = createPhysicalModel(factory, fileName);
    }
    // A creator that returns null also counts as failure, so the editor is opened only for a child
    // that exists.
    if (!child)
        return false;
    if (openEditor)
        child->slotOpenEditor();
    return true;
}

// Reads one element of the project file; each "Child" is opened by the extension of its location,
// while its "Class" attribute only appears in messages.
bool WQProject::doElementRead(const QString &folder, const QDomElement &element)
{
    if (element.tagName() == QLatin1String("Properties"))
        return SQLConnection::doElementRead(folder, element);
    if (element.tagName() != QLatin1String("Child")) {
        m_logger->error("[%s][%d] %s: Unknown tag (%s)", __FILE__, __LINE__, metaObject()->className(),
                        qPrintable(element.tagName()));
        return false;
    }
    const QString className = element.attribute(QStringLiteral("Class"));
    // A relative location is resolved against the folder of the project file.
    const QString location = getResolvedLocation(folder, element.attribute(QStringLiteral("Location")));
    const QString extension = extensionOf(location);
    // Opened without an editor; reading a project never opens editors.
    if (openChild(location, false))
        return true;
    // The extension has a factory but opening still failed: the element is kept, the user is told,
    // and reading continues as a success.
    if (!WQWorkspace::factoryForExtension(extension).isEmpty()) {
        // A model whose plug-in is missing stays in the file.
        m_kept.keep(folder, location, element, getChildren().size());
        tell(QStringLiteral("WARNING"), tr("Project child %1 (%2) not opened: no model plug-in for %3; it stays in "
                                           "the project file.")
                                            .arg(location, className, WQWorkspace::factoryForExtension(extension)));
        return true;
    }
    m_logger->error("[%s][%d] %s: Unknown child class (%s)", __FILE__, __LINE__, metaObject()->className(),
                    qPrintable(className));
    // A child of an unknown kind is kept as well, but the read reports failure.
    m_kept.keep(folder, location, element, getChildren().size());
    return false;
}

bool WQProject::doElementWrite(QDomDocument *doc, QDomElement *root, const QString &folder)
{
    // The kept children are written before the base class writes its own content.
    m_kept.write(doc, root, folder);
    return SQLConnection::doElementWrite(doc, root, folder);
}

bool WQProject::doDataClear()
{
    // Kept elements belong to the loaded data, so clearing drops them and a later save writes none
    // of them.
    m_kept.clear();
    return SQLConnection::doDataClear();
}

bool WQProject::doDataWrite(const QString &fileName)
{
    // The password is stored only after the base has written the file successfully.
    if (!SQLConnection::doDataWrite(fileName))
        return false;
    // Also under a new name: the saved password follows the file.
    storePassword(fileName);
    return true;
}

// --- commands ---------------------------------------------------------------

bool WQProject::slotNewChild()
{
    PLWNew dialog(nullptr, nullptr, false);
    QListWidget *view = dialog.getIconView();
    new QListWidgetItem(QIcon(":/LogicalModel48x48.png"), tr("Logical Model"), view);
    new QListWidgetItem(QIcon(":/SQLEditor48x48.png"), tr("SQL"), view);
    new QListWidgetItem(QIcon(":/ConceptualModel48x48.png"), tr("Conceptual Model"), view);
    for (const QString &name : listDatabaseModelNames(m_logger))
        new QListWidgetItem(QIcon(":/PhysicalModel48x48.png"), QStringLiteral("Physical Model \n(%1)").arg(name), view);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QString type = dialog.getSelected();
    // "Physical Model \n(" is 17 characters, so mid(17) drops it and chopped(1) drops the ")":
    // "Physical Model \n(PostgreSQL)" becomes "PostgreSQL".
    if (type.contains(QLatin1String("Physical Model")))
        type = type.mid(17).chopped(1);
    MVCModelFile *model = nullptr;
    if (type == QLatin1String("Logical Model"))
        model = createLogicalModel(QString());
    else if (type == QLatin1String("SQL"))
        model = slotOpenSQLFile(QString());
    else if (type == QLatin1String("Conceptual Model"))
        model = createConceptualModel(QString());
    else if (!(model = createPhysicalModel(type, QString())))
        m_logger->warning("[%s][%d] Invalid selection.", __FILE__, __LINE__);
    if (!model)
        return false;
    model->slotOpenEditor();
    // A new SQL file only gets its editor; every other new model also opens its properties.
    if (type != QLatin1String("SQL"))
        model->slotProperties();
    return true;
}

bool WQProject::slotOpenChild()
{
    QString filter;
    // The chosen filter comes back in filter and is only used in the failure log.
    const QString file = wqchildren::askOpenFile(this, getDefaultDirectory(), fileFilter(), &filter);
    if (file.isEmpty())
        return false;
    // A file open already, here or elsewhere in the workspace, stays where it is.
    for (QObject *up = parent(); up; up = up->parent())
        if (auto *workspace = qobject_cast<WQWorkspace *>(up)) {
            if (MVCModelFile *open = workspace->findOpenFile(file))
                return WQWorkspace::bringForward(open);
            break;
        }
    const bool opened = openChild(file, true);
    // The failure is logged with the chosen file and filter.
    if (!opened)
        m_logger->error("[%s][%d] File open %s failed\n%s", __FILE__, __LINE__, qPrintable(file), qPrintable(filter));
    return opened;
}

bool WQProject::slotAddChild()
{
    const QStringList files = wqchildren::askAddFiles(this, fileFilter());
    if (files.isEmpty())
        return false;
    // Each file is opened by its absolute path without an editor; an unsupported one shows a
    // message and the rest are still tried, and the return is true even if none opened.
    for (const QString &file : files)
        if (!openChild(QFileInfo(file).absoluteFilePath(), false))
            MVCModel::doMessageBox(getEditorParent(), QStringLiteral("INFORMATION"), QStringLiteral("Schemawright"),
                                   tr("File type not supported in this function."));
    return true;
}

// --- connection -------------------------------------------------------------

void WQProject::setSavePassword(bool on)
{
    const bool was = getSavePassword();
    SQLConnection::setSavePassword(on);
    // Only a change from on to off with a file name deletes the stored entry; turning it on stores
    // nothing until the next save or successful connect.
    if (was && !on && !getFileName().isEmpty())
        WQPasswordStore::remove(WQPasswordStore::keyFor(getFileName(), getDSN()));
}

void WQProject::storePassword(const QString &fileName)
{
    // Nothing is stored with the flag off, without a file name or with an empty password.
    if (!getSavePassword() || fileName.isEmpty() || getPWD().isEmpty())
        return;
    QString why;
    // Any result other than Ok is reported with the reason from the store.
    if (WQPasswordStore::write(WQPasswordStore::keyFor(fileName, getDSN()), getPWD(), &why)
        != WQPasswordStore::Result::Ok)
        tell(QStringLiteral("WARNING"), tr("The password of %1 was not saved: no secret store is available (%2).")
                                            .arg(getListViewItemText(), why));
}

void WQProject::slotConnect(QWidget *parent)
{
    // The store is read only when the flag is on, no password is held yet and both parts of the
    // key, file name and DSN, are known.
    if (getSavePassword() && getPWD().isEmpty() && !getFileName().isEmpty() && !getDSN().isEmpty()) {
        QString password, why;
        const WQPasswordStore::Result result =
            WQPasswordStore::read(WQPasswordStore::keyFor(getFileName(), getDSN()), &password, &why);
        // Any result other than Ok and NoStore, such as no entry, is passed over silently and the
        // base connect is left to handle the missing password.
        if (result == WQPasswordStore::Result::Ok)
            setPWD(password);
        else if (result == WQPasswordStore::Result::NoStore)
            tell(QStringLiteral("WARNING"),
                 tr("The saved password of %1 cannot be read: no secret store is available (%2).")
                     .arg(getListViewItemText(), why));
    }
    SQLConnection::slotConnect(parent);
    // Storing after the log-in keeps the store in step with a password that has just been proven
    // to work.
    if (getConnection() && getConnection()->getIsConnected())
        storePassword(getFileName());
    // Redone whether or not the connect succeeded.
    refreshItem();
}

void WQProject::slotDisconnect()
{
    // The item is redone afterwards so the icon shows the disconnected state.
    SQLConnection::slotDisconnect();
    refreshItem();
}

// Returns true only when a connection exists and is connected after the attempt; each refusal is
// told as a warning naming the project and returns false before any connect.
bool WQProject::slotAutoConnect()
{
    const QString dsn = getDSN();
    QString why;
    if (getNativeSource().isNative()) {
        // Named by the project itself; still never asking for anything.
        if (!getNativeSource().isValidCharacterSet(&why)) {
            tell(QStringLiteral("WARNING"), tr("%1 is not connected on opening: %2.").arg(getListViewItemText(), why));
            return false;
        }
        // A null parent is passed to the connect.
        slotConnect(nullptr);
        return getConnection() && getConnection()->getIsConnected();
    }
    // The plain-name check comes before the listing, so a name it rejects never reaches the driver
    // manager query.
    if (!QTConnection::isPlainDSN(dsn, &why)) {
        tell(QStringLiteral("WARNING"), tr("%1 is not connected on opening: %2.").arg(getListViewItemText(), why));
        return false;
    }
    // Only a name the driver manager lists is connected to.
    if (!isListedDataSource(dsn)) {
        tell(QStringLiteral("WARNING"), tr("%1 is not connected on opening: the data source \"%2\" is not one that "
                                           "the ODBC driver manager lists.")
                                            .arg(getListViewItemText(), dsn));
        return false;
    }
    slotConnect(nullptr);
    return getConnection() && getConnection()->getIsConnected();
}

#include "WQProject.moc"
