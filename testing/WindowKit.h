#ifndef WINDOWKIT_H
#define WINDOWKIT_H

// For the dialects' tests in the running window: their start (names,
// settings, the build's plug-ins), the window opened and closed, a
// connected project, the lines
// of an output page, the create dialog answered with OK, and Database >
// Reverse Engineer on a model with its selection dialog answered page by
// page.

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QSettings>
#include <QStringList>
#include <QTest>

#include <functional>

#include "DocTestKit.h"
#include "ModelRegistry.h"
#include "PLWListBoxOutput.h"
#include "PLWTabDialog.h"
#include "PMModel.h"
#include "PMNameSelect.h"
#include "PMReverseThreads.h"
#include "QTConnection.h"
#include "Schemawright.h"
#include "TestDataSources.h"
#include "TestKit.h"
#include "WQProject.h"
#include "WQWorkspace.h"

namespace windowkit {

// Before the first test function: the program's organisation, the test's
// own application name and settings, the ODBC drivers kept loaded.
inline void nameWindowTest(const char *testName)
{
    QCoreApplication::setOrganizationName(QStringLiteral("SchemawrightTests"));
    QCoreApplication::setApplicationName(QLatin1String(testName));
    swtest::isolateSettings();
    swtest::keepOdbcDriversLoaded();
}

// Loads the build's model plug-ins into the program and takes the pauses
// out of reverse engineering; whether model is among the models offered.
inline bool loadDialectPlugins(const QString &model)
{
    loadDatabasePlugins(nullptr);
    PMReversePacing::setCurrent(PMReversePacing::none());
    return listDatabaseModelNames(nullptr).contains(model);
}

// A main window shown on cleared settings; a failed connection fails the
// test.
inline Schemawright *openWindow()
{
    swtest::failOnConnectWarnings();
    QSettings().clear();
    auto *w = new Schemawright(nullptr);
    w->show();
    return w;
}

// Closes the window, its changes discarded, and clears the settings.
inline void closeWindow(Schemawright *&w)
{
    swtest::DiscardChanges discard;
    delete w;
    w = nullptr;
    QSettings().clear();
}

// A project of the window named name on the data source dsn (with the
// user's name and password where given), connected; null when there is no
// project or it does not connect.
inline WQProject *connectedProject(Schemawright *w, const QString &name, const QString &dsn, const QString &uid = QString(),
                                   const QString &pwd = QString())
{
    WQProject *project = w->getWorkspace()->openProject(QString());
    if (!project)
        return nullptr;
    project->setName(name);
    project->setDSN(dsn);
    if (!uid.isEmpty())
        project->setUID(uid);
    if (!pwd.isEmpty())
        project->setPWD(pwd);
    project->slotConnect(nullptr);
    return project->getConnection() && project->getConnection()->getIsConnected() ? project : nullptr;
}

// The lines of an output page, first to last.
inline QStringList outputLines(const PLWListBoxOutput *page)
{
    QStringList out;
    for (int i = 0; i < page->getCount(); ++i)
        out << page->getText(i);
    return out;
}

// While it lives, the create dialog is answered with OK (any other dialog
// is cancelled).
struct CreateDialogOk {
    swtest::ScriptedPrompts prompts;
    CreateDialogOk()
    {
        prompts.answerDialog = [](QDialog *d) {
            return int(qobject_cast<PLWTabDialog *>(d) ? QDialog::Accepted : QDialog::Rejected);
        };
    }
};

// Database > Reverse Engineer in the window on model, whose editor is open:
// each name page of the selection dialog goes to choose (which picks on it)
// and the dialog is accepted; a dialog without name pages is cancelled.
// Empty when the run ended with every prompt answered, else what failed.
inline QString reverseInWindow(Schemawright *w, PMModel *model, const std::function<void(PMNameSelect *)> &choose)
{
    auto *reverse = w->findChild<QAction *>(QStringLiteral("actionDatabaseReverse"));
    if (!reverse)
        return QStringLiteral("no Reverse Engineer action");
    if (!QTest::qWaitFor([&] { return reverse->isEnabled(); }))
        return QStringLiteral("Reverse Engineer stays disabled");
    swtest::ScriptedPrompts prompts;
    prompts.answerDialog = [&](QDialog *dialog) {
        const QList<PMNameSelect *> pages = dialog->findChildren<PMNameSelect *>();
        if (pages.isEmpty())
            return int(QDialog::Rejected);
        for (PMNameSelect *page : pages)
            choose(page);
        return int(QDialog::Accepted);
    };
    reverse->trigger();
    if (!QTest::qWaitFor([&] { return !model->getReverseRunning(); }, 30000))
        return QStringLiteral("the run did not end");
    return prompts.unanswered.join(QLatin1Char('\n'));
}

} // namespace windowkit

#endif
