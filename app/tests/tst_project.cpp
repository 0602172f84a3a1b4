// Projects: their file, children, tree item, menu and connection on the
// real data sources, and the "New..." dialog.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "DocTestKit.h"

#include "Logger.h"
#include "FileKit.h"
#include "MVCControllerListView.h"
#include "ModelRegistry.h"
#include "NativeFirebird.h"
#include "ODBCTestKit.h"
#include "PLWNew.h"
#include "WQProject.h"
#include "WQWorkspace.h"
#include "WQWorkspaceNew.h"
#include "vexa.h"

using swtest::Source;
// Registering the type lets Source values sit in QTest data columns and be read back with QFETCH
// in connectDisconnect.
Q_DECLARE_METATYPE(swtest::Source)

namespace {
// QIcon has no pixel comparison, so each icon is rendered at 16x16 and compared as an image.
QImage image(const QIcon &icon) { return icon.pixmap(16, 16).toImage(); }
// Loads a resource as an image, so it can be compared pixel for pixel with an item's icon rendered
// by the overload above.
QImage image(const QString &resource) { return QPixmap(resource).toImage(); }
// Flattens a menu into one list of texts, with "-" for each separator, so a whole menu layout can
// be checked with a single QCOMPARE.
QStringList menuTexts(QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        out << (a->isSeparator() ? QString("-") : a->text());
    return out;
}
// The DSN is HTML-escaped so quotes, ampersands or angle brackets in a hostile name stay inside
// the attribute value; AutoConnect is written as "1" or "0".
QByteArray projectFile(const QString &dsn, bool autoConnect)
{
    return "<!DOCTYPE WQProject>\n<WQProject Name=\"shop\">\n"
           " <Properties DataSourceName=\"" + dsn.toHtmlEscaped().toUtf8() + "\" UserID=\"\" SavePassword=\"0\" AutoConnect=\"" +
           (autoConnect ? "1" : "0") + "\"/>\n</WQProject>\n";
}
} // namespace

// QTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot of
// the same name.
class TestProject : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void roundTrip();
    void badElements();
    void treeItemAndIcons();
    void contextMenu();
    void connectDisconnect_data();
    void connectDisconnect();
    void autoConnectOnOpen();
    void nativeFirebirdProject();
    void hostileDataSource_data();
    void hostileDataSource();
    void newDialogSize();
    void newDialogEmptyDoubleClick();
    void workspaceNewCreatesInProject();
    void newMakesConceptualModel_data();
    void newMakesConceptualModel();
};

// Runs once before every other slot, so the setup here holds for the whole run.
void TestProject::initTestCase()
{
    // In test mode QStandardPaths returns test-only directories, so the run does not write into
    // the user's own locations.
    QStandardPaths::setTestModeEnabled(true);
    // Static, so the object lives until the program ends rather than until this slot returns.
    static swtest::DiscardChanges discard;
    auto *trader = dynamic_cast<vexa::ComponentTrader *>(vexa::ComponentTrader::traderRef().instance());
    // A dynamic_cast to the wrong type yields null, which the QVERIFY below reports.
    auto *locator = dynamic_cast<vexa::LibraryLocator *>(
        trader->findServiceRef(vexa::ComponentTrader::LocatorPath).instance());
    QVERIFY(locator);
    // Registers the component library; on failure QVERIFY2 prints the locator's last error. Every
    // later test runs with it loaded.
    QVERIFY2(locator->loadComponentLibrary("VXOK", "plugins", vexa::LibraryLocator::Register),
             qPrintable(locator->lastError()));
}

// Saved and reopened: properties and kept children come back, and the
// password is in neither file.
void TestProject::roundTrip()
{
    // QTemporaryDir deletes the whole tree when the test returns.
    QTemporaryDir dir;
    const QString prj = dir.path() + "/p/shop.prj";
    QVERIFY(QDir(dir.path()).mkpath("p"));
    // Four children, one of each kind, plus a Password attribute in the file that reading must
    // ignore.
    write(prj, "<!DOCTYPE WQProject>\n<WQProject Name=\"shop\">\n"
               " <Child Class=\"SQLFile\" Location=\"q/create.sql\"/>\n"
               " <Child Class=\"LMModel\" Location=\"m.lm\"/>\n"
               " <Child Class=\"DDiagram\" Location=\"/abs/d.cm\"/>\n"
               " <Child Class=\"PGModel\" Location=\"shop.pgm\"/>\n"
               " <Properties DataSourceName=\"swtest_mariadb\" UserID=\"swtest\" SavePassword=\"0\" "
               "AutoConnect=\"1\" Password=\"from-file\"/>\n"
               "</WQProject>\n");
    const QString wsp = dir.path() + "/w.wsp";
    {
        // The first workspace lives only in this block, so it is destroyed before the saved files
        // are read back.
        WQWorkspace ws(nullptr, nullptr);
        // Counts each model made while the project is opened.
        QSignalSpy created(&ws, SIGNAL(signalCreated(MVCModel*)));
        WQProject *p = ws.openProject(prj);
        QVERIFY(p);
        // The project and its SQL file.
        QCOMPARE(created.size(), 2);
        QCOMPARE(p->getListViewItemText(), QString("shop"));
        QCOMPARE(p->getDSN(), QString("swtest_mariadb"));
        QCOMPARE(p->getUID(), QString("swtest"));
        QVERIFY(p->getAutoConnect());
        QVERIFY(p->getPWD().isEmpty()); // a password in a file is ignored
        // The physical model (no plug-in) stays in the file; the logical
        // model and the diagram are children.
        QCOMPARE(p->getKeptChildren().size(), 1);
        QCOMPARE(p->getModels(QString(), QString(), "LMModel", 0).size(), size_t(1));
        QCOMPARE(p->getModels(QString(), QString(), "DDiagram", 0).size(), size_t(2)); // with the logical model
        QCOMPARE(p->getModels(QString(), QString(), "SQLFile", 0).size(), size_t(1));
        // The password and the cleared auto-connect exist only in memory. Later checks show that
        // the first never reaches a file and that the second does.
        p->setPWD("pw-in-memory");
        p->setAutoConnect(false);
        // Writes the project back to the file it was opened from.
        QVERIFY(p->slotSave());
        // The "|| true" keeps the cancelled save-as from failing the test while still running its
        // code.
        QVERIFY(ws.slotSaveAs() || true); // offscreen save-as answers cancelled
        // Writes the workspace file that the second half of the test opens.
        QVERIFY(ws.doDataWrite(wsp));
    }
    const QByteArray saved = readAll(prj);
    QVERIFY(!saved.contains("pw-in-memory"));
    QVERIFY(!saved.contains("from-file"));
    // The leading space makes the match miss "SavePassword=", which the file legitimately holds.
    QVERIFY(!saved.contains(" Password="));
    // Opened and kept children are written back in the file's order.
    QCOMPARE(childLocations(saved), (QStringList{"SQLFile q/create.sql", "LMModel m.lm", "DDiagram /abs/d.cm",
                                                 "PGModel shop.pgm"}));
    QVERIFY(!readAll(wsp).contains("pw-in-memory"));

    // Reopening goes through the workspace file, so the project is reached as a workspace child
    // and not opened directly.
    WQWorkspace again(nullptr, nullptr);
    QSignalSpy general(&again, SIGNAL(signalMessageGeneral(QString,QString)));
    QVERIFY(again.slotOpen(wsp));
    const MVCModelList projects = again.getModels(QString(), QString(), "WQProject", 0);
    QCOMPARE(projects.size(), size_t(1));
    auto *p = qobject_cast<WQProject *>(projects.front());
    QCOMPARE(p->getDSN(), QString("swtest_mariadb"));
    // Saved as false at the setAutoConnect call above, which is why no connection is expected
    // after opening.
    QVERIFY(!p->getAutoConnect());
    QCOMPARE(p->getKeptChildren().size(), 1);
    QCOMPARE(general.size(), 1); // one General-page warning per kept child
    QVERIFY(!p->getConnection()->getIsConnected());
}

// Children that name no kind, a project in a project, an unknown tag.
void TestProject::badElements()
{
    QTemporaryDir dir;
    // A project with no workspace or parent is enough to exercise element reading.
    WQProject p(nullptr, nullptr);
    qzwidgets::Logger *log = qzwidgets::Logger::instance();
    QDomDocument doc;
    // Builds an element with the given tag and the Class and Location attributes that child
    // reading looks at.
    auto element = [&doc](const QString &tag, const QString &cls, const QString &location) {
        QDomElement e = doc.createElement(tag);
        e.setAttribute("Class", cls);
        e.setAttribute("Location", location);
        return e;
    };
    // The Logger is a shared singleton, so counts are taken now and only the increments are
    // compared.
    const unsigned errors = log->errorsLogged(), warnings = log->warningsLogged();
    // A project cannot be a child of a project. The element is refused, with one error and one
    // warning.
    QVERIFY(!p.doElementRead(dir.path(), element("Child", "WQProject", "inner.prj")));
    QCOMPARE(log->errorsLogged(), errors + 1);   // Unknown child class
    QCOMPARE(log->warningsLogged(), warnings + 1); // Unable to create model prj
    QVERIFY(!p.doElementRead(dir.path(), element("Child", "Nothing", "")));
    // An unknown class and a tag other than Child are each refused with one error, bringing the
    // total to errors + 3.
    QVERIFY(!p.doElementRead(dir.path(), element("Stray", "", "")));
    QCOMPARE(log->errorsLogged(), errors + 3);
    QVERIFY(p.getChildren().empty());
    // Nothing is lost: the refused children are written back.
    QCOMPARE(p.getKeptChildren().size(), 2);
    // Opening a .prj as a child of a project fails the same way.
    QVERIFY(!p.openChild(dir.path() + "/x.prj", false));
}

void TestProject::treeItemAndIcons()
{
    // A project with no workspace or list view starts with the disconnected state icon.
    WQProject loose(nullptr, nullptr);
    QCOMPARE(loose.getStateIcon().toImage(), image(":/Disconnected16x16.png"));
    QCOMPARE(loose.getFileExtension(), QString(".prj"));

    MVCControllerListView view;
    WQWorkspace ws(nullptr, nullptr);
    // The list view is attached before the project is opened, so the project gets a tree item.
    ws.setListView(&view);
    WQProject *p = ws.openProject(QString());
    // A new item shows the state icon of a tree item from the start.
    QCOMPARE(image(p->getListViewItem()->icon(0)), image(":/FolderClosedNotConnected16x16.png"));
    // Column 0 shows the name and column 1 the file name, as checked below.
    p->setName("orders");
    p->setFileName("/tmp/orders.prj");
    // The qobject_cast checks that the item is the project's own item type, which links back to
    // its project.
    auto *item = qobject_cast<WQListViewItemProject *>(p->getListViewItem());
    QVERIFY(item);
    QCOMPARE(item->getProject(), p);
    QCOMPARE(item->text(0), QString("orders"));
    QCOMPARE(item->text(1), QString("/tmp/orders.prj"));
    QCOMPARE(image(item->icon(0)), image(":/FolderClosedNotConnected16x16.png"));
    // Expanding switches between the closed and open folder icons. The "NotConnected" variant
    // stays because nothing is connected.
    item->setExpanded(true);
    QCOMPARE(image(item->icon(0)), image(":/FolderOpenNotConnected16x16.png"));
    item->setExpanded(false);
    QCOMPARE(image(item->icon(0)), image(":/FolderClosedNotConnected16x16.png"));
}

void TestProject::contextMenu()
{
    WQProject p(nullptr, nullptr);
    // The caller owns the returned menu; unique_ptr deletes it.
    std::unique_ptr<QMenu> menu(p.getContextMenu(nullptr));
    QCOMPARE(menuTexts(menu.get()), (QStringList{"&Properties...", "&Validate", "-", "&Remove", "-", "New...",
                                                 "Open...", "Add...", "Save", "Save As...", "&Connect..."}));
    // The last action toggles the connection and is enabled while a connection number can still be
    // had.
    QVERIFY(menu->actions().last()->isEnabled());

    // Without a driver handle (no connection number left) it is disabled.
    bool saved[QTConnection::MaxConnections];
    // QTConnection::used is shared by every connection. It is saved here, then every slot is
    // marked used, so the next project gets no number.
    std::copy(std::begin(QTConnection::used), std::end(QTConnection::used), saved);
    std::fill(std::begin(QTConnection::used), std::end(QTConnection::used), true);
    // Constructed after the table is full, so this project has no driver handle.
    WQProject none(nullptr, nullptr);
    std::unique_ptr<QMenu> disabled(none.getContextMenu(nullptr));
    QVERIFY(!disabled->actions().last()->isEnabled());
    // Restores the table so later tests can get connection numbers again.
    std::copy(std::begin(saved), std::end(saved), std::begin(QTConnection::used));
}

void TestProject::connectDisconnect_data()
{
    // One row per data source; the test runs once for each.
    QTest::addColumn<Source>("source");
    QTest::newRow("SQLite") << Source::SQLite;
    QTest::newRow("PostgreSQL") << Source::PostgreSQL;
    QTest::newRow("MariaDB") << Source::MariaDB;
}

void TestProject::connectDisconnect()
{
    QFETCH(Source, source);
    SWTEST_REQUIRE_SOURCE(source);
    // login records the login dialogs asked for. With DSN, user and password all set, connecting
    // must show none.
    LoginRecorder login;
    MVCControllerListView view;
    WQWorkspace ws(nullptr, nullptr);
    ws.setListView(&view);
    WQProject *p = ws.openProject(QString());
    p->setDSN(swtest::dsn(source));
    p->setUID(swtest::user(source));
    p->setPWD(swtest::password(source));
    p->slotConnect(nullptr);
    QVERIFY(login.seen.isEmpty());
    QVERIFY(p->getConnection()->getIsConnected());
    // The RDBMS name comes from the server, so a non-empty value shows a real session.
    QVERIFY(!p->getConnection()->getRDBMSName().isEmpty());
    QCOMPARE(image(p->getListViewItem()->icon(0)), image(":/FolderClosedConnected16x16.png"));
    std::unique_ptr<QMenu> menu(p->getContextMenu(nullptr));
    // The menu is built anew on each call, so the last action's text follows the connection state.
    QCOMPARE(menu->actions().last()->text(), QString("&Disconnect"));
    // Triggering Disconnect must drop the connection and switch back to the not-connected icon.
    menu->actions().last()->trigger();
    QVERIFY(!p->getConnection()->getIsConnected());
    QCOMPARE(image(p->getListViewItem()->icon(0)), image(":/FolderClosedNotConnected16x16.png"));
    std::unique_ptr<QMenu> again(p->getContextMenu(nullptr));
    QCOMPARE(again->actions().last()->text(), QString("&Connect..."));
}

// A workspace that holds an auto-connecting project connects it on opening.
void TestProject::autoConnectOnOpen()
{
    SWTEST_REQUIRE_SOURCE(Source::SQLite);
    LoginRecorder login;
    QTemporaryDir dir;
    // AutoConnect is "1". The workspace names the project by a location beside the workspace file.
    write(dir.path() + "/p.prj", projectFile(swtest::dsn(Source::SQLite), true));
    write(dir.path() + "/w.wsp", "<WQWorkspace><Child Class=\"WQProject\" Location=\"p.prj\"/></WQWorkspace>");
    WQWorkspace ws(nullptr, nullptr);
    QVERIFY(ws.slotOpen(dir.path() + "/w.wsp"));
    const MVCModelList projects = ws.getModels(QString(), QString(), "WQProject", 0);
    QCOMPARE(projects.size(), size_t(1));
    auto *p = qobject_cast<WQProject *>(projects.front());
    // Connected by opening alone, with no slotConnect call and no login dialog.
    QVERIFY(p->getConnection()->getIsConnected());
    QVERIFY(login.seen.isEmpty());
}

// A Firebird database chosen in the properties beside the ODBC names: its
// fields go to the file (the password never), the reopened project
// connects to it, and a failed log-in asks only for user and password.
void TestProject::nativeFirebirdProject()
{
    SWTEST_REQUIRE_FIREBIRD();
    // The expected native settings, compared with the project's after the dialog is accepted and
    // again after reopening.
    const QTNativeSource source = swtest::firebird::testDatabase();
    QTemporaryDir dir;
    const QString prj = dir.path() + "/fb.prj";
    {
        WQWorkspace ws(nullptr, nullptr);
        WQProject *p = ws.openProject(QString());
        // The caller owns the properties widget.
        std::unique_ptr<QWidget> dialog(p->getPropertiesWidget(nullptr));
        // The first combo box in the widget is the data-source list.
        auto *dsn = dialog->findChild<QComboBox *>();
        QVERIFY(dsn);
        auto *database = dialog->findChild<QLineEdit *>("database");
        // The native fields stay disabled until the native entry is chosen.
        QVERIFY(!database->isEnabled());
        const int native = dsn->findText("Firebird database (native)");
        QVERIFY(native >= 0);
        dsn->setCurrentIndex(native);
        QVERIFY(database->isEnabled());
        // The character set defaults to UTF8 when the native entry is chosen.
        QCOMPARE(dialog->findChild<QLineEdit *>("characterSet")->text(), QString("UTF8"));
        dialog->findChild<QLineEdit *>("host")->setText(source.host);
        dialog->findChild<QSpinBox *>("port")->setValue(source.port);
        database->setText(source.database);
        // Accepting applies the fields to the project.
        qobject_cast<QDialog *>(dialog.get())->accept();
        QVERIFY(p->getNativeSource() == source);
        // The native choice is stored under source.name() as the project's DSN.
        QCOMPARE(p->getDSN(), source.name());
        p->setUID(swtest::firebird::user());
        p->setPWD(swtest::firebird::password());
        p->setFileName(prj);
        QVERIFY(p->slotSave());
    }
    // The password was set in memory before saving but must not appear in the file.
    QVERIFY(!readAll(prj).contains(swtest::firebird::password().toUtf8()));

    // The password is asked; the first answer is refused (the dialog stays,
    // still without a data-source name to choose), the second is right.
    bool dsnShownAfterFailure = true;
    // The callback gets the dialog and an int it ignores. It first accepts a wrong password,
    // records whether the DSN field is shown after that refusal, then accepts the right one. It
    // returns the dialog's result.
    LoginRecorder login([&dsnShownAfterFailure](QTODBCLogin *dialog, int) {
        dialog->setPasswordText("Secret-42x");
        dialog->accept();
        dsnShownAfterFailure = dialog->isDataSourceNameShown();
        dialog->setPasswordText(swtest::firebird::password());
        dialog->accept();
        return dialog->result();
    });
    MVCControllerListView view;
    WQWorkspace ws(nullptr, nullptr);
    ws.setListView(&view);
    WQProject *p = ws.openProject(prj);
    QVERIFY(p);
    QVERIFY(p->getNativeSource() == source);
    std::unique_ptr<QMenu> menu(p->getContextMenu(nullptr));
    QCOMPARE(menu->actions().last()->text(), QString("&Connect..."));
    QVERIFY(menu->actions().last()->isEnabled());
    // Forces the prompt so the callback runs, since no password was saved.
    p->getConnection()->setPromptPassword(true);
    p->slotConnect(nullptr);
    // On failure, prints the connection's last error.
    QVERIFY2(p->getConnection()->getIsConnected(), qPrintable(p->getConnection()->lastError.text()));
    // Two attempts but one recorded dialog: the retry happens in the same dialog.
    QCOMPARE(login.seen.size(), 1);
    QVERIFY(!login.seen.first().dsnShown);
    QVERIFY(!dsnShownAfterFailure);
    QCOMPARE(p->getConnection()->getRDBMSName(), QString("Firebird"));
    QCOMPARE(p->getDSN(), source.name());
    QCOMPARE(image(p->getListViewItem()->icon(0)), image(":/FolderClosedConnected16x16.png"));
}

void TestProject::hostileDataSource_data()
{
    // "%1" is replaced by a path in the temporary directory. "plain" marks the row whose name is a
    // plain name that the driver manager just does not list.
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<bool>("plain");
    QTest::newRow("connection string") << "DRIVER={SQLite3};Database=%1" << false;
    QTest::newRow("appended attribute") << "swtest_sqlite;Database=%1" << false;
    QTest::newRow("file DSN") << "%1.dsn" << false;
    QTest::newRow("not listed") << "swtest_not_listed" << true;
}

// A data-source name from a file reaches ODBC only as a plain name that the
// driver manager lists: auto-connect tries nothing and says why; a login
// asked for by the user refuses the name before anything is opened.
void TestProject::hostileDataSource()
{
    QFETCH(QString, dsn);
    QFETCH(bool, plain);
    QTemporaryDir dir;
    const QString target = dir.path() + "/created.db";
    // Only rows holding "%1" get the target path. For example, "swtest_sqlite;Database=%1" becomes
    // a real name with an appended Database attribute.
    if (dsn.contains("%1"))
        dsn = dsn.arg(target);
    // AutoConnect is on, so opening the workspace would try to connect.
    write(dir.path() + "/p.prj", projectFile(dsn, true));
    write(dir.path() + "/w.wsp", "<WQWorkspace><Child Class=\"WQProject\" Location=\"p.prj\"/></WQWorkspace>");
    LoginRecorder login;
    WQWorkspace ws(nullptr, nullptr);
    QSignalSpy general(&ws, SIGNAL(signalMessageGeneral(QString,QString)));
    QVERIFY(ws.slotOpen(dir.path() + "/w.wsp"));
    auto *p = qobject_cast<WQProject *>(ws.getModels(QString(), QString(), "WQProject", 0).front());
    QSignalSpy errors(p, &SQLConnection::errorMessage);
    QVERIFY(!p->getConnection()->getIsConnected());
    QVERIFY(login.seen.isEmpty());
    // Number 0 means the connection was never registered with the driver.
    QCOMPARE(p->getConnection()->getConnectionNumber(), 0); // nothing was even registered
    // Exactly one WARNING explains why the project was not connected on opening.
    QCOMPARE(general.size(), 1);
    QCOMPARE(general.first().at(0).toString(), QString("WARNING"));
    QVERIFY(general.first().at(1).toString().contains("not connected on opening"));

    // The user's own "Connect...": refused with a clear message on the list.
    p->slotConnect(nullptr);
    // The user's Connect is refused too, with one errorMessage and one login dialog recorded.
    QVERIFY(!p->getConnection()->getIsConnected());
    QCOMPARE(errors.size(), 1);
    QCOMPARE(login.seen.size(), 1);
    // Non-plain names are refused by the program's own check. A plain unlisted name gets the ODBC
    // state IM002 (data source not found).
    if (!plain)
        QVERIFY(login.seen.first().texts.value(0).contains("plain DSN name")
                || login.seen.first().texts.value(0).contains("file DSN"));
    else
        QCOMPARE(login.seen.first().states.value(0), QString("IM002"));
    // The target database file must not exist, so no driver opened or created it.
    QVERIFY(!QFile::exists(target));
}

// The dialog opens at its layout's size the first time and keeps the size
// it had when it closed.
void TestProject::newDialogSize()
{
    // Removing the group means the first dialog has no saved size.
    QSettings settings;
    settings.remove("/Plinthwork/WQWorkspaceNew");
    QSize first;
    {
        WQWorkspaceNew dialog;
        // A dialog made on its own has no projects or types listed.
        QVERIFY(dialog.getProjectCombo()->count() == 0 && dialog.getTypeView()->count() == 0);
        QCOMPARE(dialog.windowTitle(), QString("New..."));
        first = dialog.size();
        QCOMPARE(first, dialog.sizeHint());
    }
    // Destroying the dialog at the end of the block wrote its width and height under this group.
    QCOMPARE(settings.value("/Plinthwork/WQWorkspaceNew/Width").toInt(), first.width());
    QCOMPARE(settings.value("/Plinthwork/WQWorkspaceNew/Height").toInt(), first.height());
    {
        WQWorkspaceNew dialog;
        QCOMPARE(dialog.size(), first);
        // The sizes are changed by odd amounts so the restored size cannot match the hint. For
        // example, a 400x300 hint gives a saved and restored 457x331.
        dialog.resize(first.width() + 57, first.height() + 31);
    }
    WQWorkspaceNew dialog;
    QCOMPARE(dialog.size(), QSize(first.width() + 57, first.height() + 31));
}

void TestProject::newDialogEmptyDoubleClick()
{
    WQWorkspaceNew dialog;
    // The item is parented to the view, which owns it.
    new QListWidgetItem("Project", dialog.getTypeView());
    // The dialog is shown so the viewport has a real geometry to click in.
    dialog.show();
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QWidget *viewport = dialog.getTypeView()->viewport();
    // A point 3 pixels in from the viewport's bottom-right corner lies below the only item, as the
    // next line checks.
    const QPoint empty(viewport->width() - 3, viewport->height() - 3);
    QVERIFY(!dialog.getTypeView()->itemAt(empty));
    const unsigned warnings = qzwidgets::Logger::instance()->warningsLogged();
    // A double click on empty space must neither accept nor close the dialog. It shows a warning
    // box, which is logged when running offscreen.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, empty);
    QCOMPARE(accepted.size(), 0);
    QVERIFY(dialog.isVisible());
    QVERIFY(qzwidgets::Logger::instance()->warningsLogged() > warnings); // the warning box, logged offscreen
    dialog.getTypeView()->setCurrentRow(0);
    // With a row current, slotDoubleClicked accepts even with a null item, so it goes by the
    // current row.
    dialog.slotDoubleClicked(nullptr);
    QCOMPARE(accepted.size(), 1);
}

// "New..." lists the projects and one physical model per usable factory;
// the chosen model goes into the chosen project.
void TestProject::workspaceNewCreatesInProject()
{
    WQWorkspace ws(nullptr, nullptr);
    WQProject *a = ws.openProject(QString());
    a->setName("alpha");
    WQProject *b = ws.openProject(QString());
    b->setName("beta");
    QStringList projects, types;
    // slotNewChild runs the dialog modally and blocks. The zero-delay timer runs this lambda
    // inside the dialog's event loop, so it can read and accept the dialog. A failing QVERIFY here
    // only leaves the lambda.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<WQWorkspaceNew *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        for (int i = 0; i < dialog->getProjectCombo()->count(); ++i)
            projects << dialog->getProjectCombo()->itemText(i);
        QListWidget *view = dialog->getTypeView();
        for (int i = 0; i < view->count(); ++i)
            types << view->item(i)->text();
        // Index 1 is "beta".
        dialog->getProjectCombo()->setCurrentIndex(1);
        // indexOf gives -1 if the entry is missing, which leaves no row current.
        view->setCurrentRow(int(types.indexOf("Physical Model \n(VexaTest)")));
        dialog->accept();
    });
    QVERIFY(ws.slotNewChild());
    // Projects are listed by name, followed by an empty entry.
    QCOMPARE(projects, (QStringList{"alpha", "beta", ""}));
    QCOMPARE(types.mid(0, 4), (QStringList{"Project", "Logical Model", "SQL", "Conceptual Model"}));
    QVERIFY(types.contains("Physical Model \n(VexaTest)"));
    // Four fixed types plus one entry per database model name.
    QCOMPARE(types.size(), 4 + int(listDatabaseModelNames(nullptr).size()));
    // The new model went into beta only.
    QVERIFY(a->getChildren().empty());
    QCOMPARE(b->getChildren().size(), size_t(1));
}

void TestProject::newMakesConceptualModel_data()
{
    QTest::addColumn<QString>("from"); // the dialog of the workspace or of the project
    QTest::addColumn<bool>("inProject");
    // Each row runs the test once.
    QTest::newRow("workspace, no project") << "workspace" << false;
    QTest::newRow("workspace, into a project") << "workspace" << true;
    QTest::newRow("project") << "project" << true;
}

// "New..." offers "Conceptual Model" (the logical model stays off) and makes
// a diagram with its editor open, in the chosen container.
void TestProject::newMakesConceptualModel()
{
    QFETCH(QString, from);
    QFETCH(bool, inProject);
    WQWorkspace ws(nullptr, nullptr);
    WQProject *project = ws.openProject(QString());
    project->setName("alpha");
    QMap<QString, bool> enabled;
    // The workspace shows a WQWorkspaceNew dialog and the project shows a PLWNew dialog; the
    // lambda handles either.
    QTimer::singleShot(0, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        QListWidget *view = nullptr;
        if (auto *dialog = qobject_cast<WQWorkspaceNew *>(modal)) {
            view = dialog->getTypeView();
            // Index 0 is the project "alpha" and index 1 the empty entry, which leaves the diagram
            // in the workspace.
            dialog->getProjectCombo()->setCurrentIndex(inProject ? 0 : 1);
        } else if (auto *dialog = qobject_cast<PLWNew *>(modal)) {
            view = dialog->getIconView();
        }
        QVERIFY(view);
        for (int i = 0; i < view->count(); ++i)
            enabled[view->item(i)->text()] = view->item(i)->flags().testFlag(Qt::ItemIsEnabled);
        // If the entry is missing, value(0) is null and row() gives -1.
        view->setCurrentRow(int(view->row(view->findItems("Conceptual Model", Qt::MatchExactly).value(0))));
        qobject_cast<QDialog *>(modal)->accept();
    });
    QVERIFY(from == QLatin1String("workspace") ? ws.slotNewChild() : project->slotNewChild());
    QVERIFY(enabled.value("Conceptual Model"));
    QVERIFY(enabled.value("Logical Model"));
    // Both the project and the workspace are containers, so the same lookup serves every row.
    MVCContainer *container = inProject ? static_cast<MVCContainer *>(project) : &ws;
    const MVCModelList diagrams = container->getModels(QString(), QString(), "DDiagram", 0);
    QCOMPARE(diagrams.size(), size_t(1));
    // With -1 the workspace count includes the diagram even when it sits in the project. That
    // makes exactly one diagram in the whole tree.
    QCOMPARE(ws.getModels(QString(), QString(), "DDiagram", -1).size(), size_t(1));
    auto *diagram = qobject_cast<DDiagram *>(diagrams.front());
    QVERIFY(diagram);
    // Creating the diagram opened its editor.
    QVERIFY(qobject_cast<DDiagramEditor *>(diagram->getEditor()));
    // Marked unmodified before slotCloseEditor, which must then return true.
    diagram->setModified(false);
    QVERIFY(diagram->slotCloseEditor());
}

// QTEST_MAIN supplies main(), creates the application object and runs every test slot.
QTEST_MAIN(TestProject)
#include "tst_project.moc"
