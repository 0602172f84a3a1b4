/*
 * Runs the program from start-up to shut-down and returns its exit code. schemawrightMain creates
 * the logger and QApplication, puts the program's plug-in folder ahead of Qt's library paths, and
 * loads resources and the splash picture. While the splash shows progress, it checks the main
 * components and loads the database plug-ins. It then builds the main window, opens each
 * command-line argument, closes the splash, calls any hook and runs the event loop. Afterwards it
 * frees its objects. A hook takes effect only if setStartupHook is called before schemawrightMain
 * reaches it.
 */
#include "Startup.h"

#include <QApplication>
#include <QPixmap>
#include <QSplashScreen>
#include <QStyle>

#include "CrashHandler.h"
#include "Logger.h"
#include "MVCException.h"
#include "ModelRegistry.h"
#include "Schemawright.h"
#include "Updater.h"
#include "Version.h"
#include "vexa.h"

namespace {

// Null by default; it is read once, after the window is shown and the files are opened.
StartupHook startupHook = nullptr;

// Forwards each crash-filter message to the "main" logger as a warning.
void warnCrashFilter(const char *text)
{
    qzwidgets::Logger("main").warning(QString::fromUtf8(text));
}

// processEvents lets the splash repaint the message before the next blocking step starts.
void splashMessage(QSplashScreen *splash, qzwidgets::Logger *log, const QString &text)
{
    splash->showMessage(text, Qt::AlignLeft, Qt::black);
    log->notice(text);
    QCoreApplication::processEvents();
}

} // namespace

// Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this global-scope function.
static void initStartupResources()
{
    Q_INIT_RESOURCE(Schemawright);
}

void setStartupHook(StartupHook hook)
{
    startupHook = hook;
}

void checkMainModules()
{
    // dynamic_cast gives null when the instance is missing or of another type, and either case
    // leads to the assertion below.
    auto *trader = dynamic_cast<vexa::ComponentTrader *>(vexa::ComponentTrader::traderRef().instance());
    vexa::LibraryLocator *locator = nullptr;
    if (trader)
        locator = dynamic_cast<vexa::LibraryLocator *>(trader->findServiceRef(vexa::ComponentTrader::LocatorPath).instance());
    if (!trader || !locator) {
        ExceptionHandler::instance(L"", L"", L"", L"", nullptr);
        ExceptionHandler::AssertFailed(__FILE__, __LINE__, "VexaLib error: main components unavailable!",
                                       "trader && locator", 2, static_cast<void *>(trader),
                                       static_cast<void *>(locator));
    }
}

int schemawrightMain(int argc, char **argv)
{
    auto *log = new qzwidgets::Logger(QStringLiteral("main"));
    auto *app = new QApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Schemawright"));
    // Our own plug-in folder first; Qt's own paths (its database drivers and
    // platform plug-ins among them) stay behind it.
    QStringList libraryPaths = QCoreApplication::libraryPaths();
    // The path is relative to the executable, so the folder is found wherever the program is
    // installed.
    libraryPaths.prepend(QCoreApplication::applicationDirPath() + QStringLiteral("/../plugins"));
    QCoreApplication::setLibraryPaths(libraryPaths);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));

    initStartupResources();
    auto *pixmap = new QPixmap(QStringLiteral(":/SchemawrightSplash.png"));
    Application::instance(argc, argv);
    // The crash filter is checked here and again after the plug-ins are loaded.
    CrashHandler::checkCrashFilter(warnCrashFilter);

    qzwidgets::Updater::instance()->setCurrentVersion(Version(QStringLiteral("2.3")));
    qzwidgets::Updater::instance()->setCurrentReleaseDate(Version(QStringLiteral("15.10.20")));

    auto *splash = new QSplashScreen(*pixmap);
    splash->show();
    QApplication::setStyle(QStringLiteral("Windowsxp"));

    splashMessage(splash, log, QStringLiteral("Check main modules"));
    checkMainModules();

    splashMessage(splash, log, QStringLiteral("Load plugins ..."));
    loadDatabasePlugins(log);
    CrashHandler::checkCrashFilter(warnCrashFilter);

    int exitCode = 0;
    try {
        auto *window = new Schemawright(splash);
        window->show();
        QObject::connect(app, &QGuiApplication::lastWindowClosed, app, &QCoreApplication::quit);

        // Locale-decoded arguments, Qt's own options already taken out.
        const QStringList args = QCoreApplication::arguments();
        // Starts at 1 to skip the program name, so "prog a b" opens a and then b.
        for (int i = 1; i < args.size(); ++i)
            window->slotOpen(args.at(i));

        // Closed at once: QSplashScreen::finish would wait for the window
        // to be exposed (about a second) before the event loop runs.
        splash->close();
        delete splash;
        // Nulling the pointer makes the delete after the try block a no-op on this path.
        splash = nullptr;

        if (startupHook)
            startupHook(window);

        exitCode = QApplication::exec();
        // The update is installed only after the event loop has ended with this code; the code is
        // still returned.
        if (exitCode == 57)
            qzwidgets::Updater::instance()->installAvailableUpdate();
        delete window;
    } catch (const MVCException &e) {
        e.report();
    }
    // Frees the splash when an exception left it open.
    delete splash;

    log->usage("completed.");
    qzwidgets::Logger::destroy();
    delete log;
    // The pixmap is freed before the application object, because a QPixmap needs a GUI application
    // to exist.
    delete pixmap;
    delete app;
    return exitCode;
}
