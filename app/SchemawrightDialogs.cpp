/*
 * Shows the window's small dialogs and starts outside programs: preferences, go to line, about,
 * the ODBC administrator, on-line help and the update prompt, plus whole-file text reading and
 * writing. The swdialogs functions hold the parts without window state (texts, paths, line
 * numbering), and the Schemawright slots wrap them with widgets and warnings. Failures reach the
 * user through one warning box titled with the product name.
 */
#include "Schemawright.h"
#include "BoundedRead.h"
#include "SQLFileEditor.h"
#include "TextEditor.h"
#include "SchemawrightDialogs.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QSqlDatabase>
#include <QTextStream>

#include <memory>

#include "PLWPropDialog.h"
#include "PLWPropWidget.h"
#include "PLWTabAbout.h"
#include "PLWTabDialog.h"
#include "QTConnection.h"
#include "SqlExt.h"
#include "Updater.h"
#include "WQWorkspace.h"

// Preferences, go to line, about box, ODBC administrator, on-line help,
// update prompt and whole-file text reading and writing.

namespace {

const QString productName = QStringLiteral("Schemawright");

void warn(QWidget *parent, const QString &text)
{
    QMessageBox::warning(parent, productName, text, QMessageBox::Ok);
}

// Translated in the "Schemawright" context, since these free functions have no tr() of their own.
QString translated(const char *text)
{
    return QCoreApplication::translate("Schemawright", text);
}

} // namespace

namespace swdialogs {

QString buildStamp()
{
    // __DATE__ and __TIME__ are fixed when this file is compiled, so the stamp changes only when
    // it is rebuilt.
    return QStringLiteral(__DATE__ " " __TIME__);
}

QString aboutText(int year, bool odbcPlugin)
{
    const QString separator = QStringLiteral("<br/> <br/>");
    QString text = productName + QStringLiteral(" v2.3");
    text += separator;
    text += translated("A design tool for relational databases built around entity-relationship diagrams, "
                       "for several platforms and several database systems, with features for working in a team.");
    text += separator;
    // Years run from 2001 to the year passed in; slotAbout passes the current year.
    text += translated("Copyright 2001-%1 Quorvel. All rights reserved.").arg(year);
    text += separator + QStringLiteral("Build: ") + buildStamp();
    text += odbcPlugin ? QStringLiteral(" with ODBC plugin") : QStringLiteral(" no ODBC plugin");
    return text;
}

int askLine(QWidget *parent, int cursorLine, int lineCount)
{
    bool ok = false;
    const int line = QInputDialog::getInt(parent, translated("Schemawright"), translated("Line:"), cursorLine + 1, 1,
                                          lineCount + 1, 1, &ok);
    // Example: entering 10 answers 9; cancelling answers -1.
    return ok ? line - 1 : -1;
}

QString helpProgram(const QString &programFolder)
{
    return programFolder + QStringLiteral("/qzHelp");
}

QStringList helpArguments(const QString &programFolder)
{
    return {programFolder + QStringLiteral("/../Schemawright.cnt")};
}

bool startHelpViewer(const QString &programFolder)
{
    // Started detached, so the viewer is not waited on and outlives this process.
    return QProcess::startDetached(helpProgram(programFolder), helpArguments(programFolder));
}

} // namespace swdialogs

bool Schemawright::slotPreferences()
{
    // Held by unique_ptr, so the dialog is deleted when the slot returns.
    std::unique_ptr<PLWPropDialog> dialog(
        new PLWPropDialog(swdialogs::newPreferencesPages(), this, true, nullptr, true, Qt::WindowFlags()));
    dialog->exec();
    // Accepted or not: changed defaults and editor settings take effect now.
    readFormatDefaults();
    slotReconnectEditor();
    return true;
}

bool Schemawright::slotGotoLine()
{
    SQLFileEditor *editor = currentSQLFileEditor();
    if (!editor)
        return false;
    // askLine answers zero-based and slotGotoLine gets it back one-based: a chosen 9 goes on as
    // 10.
    const int line = swdialogs::askLine(this, editor->getCursorLine(), editor->getTextEditor()->blockCount());
    if (line >= 0)
        editor->slotGotoLine(line + 1);
    return true;
}

bool Schemawright::slotAbout()
{
    std::unique_ptr<PLWTabDialog> dialog(new PLWTabDialog(this, "About...", true, Qt::WindowFlags()));
    dialog->setWindowTitle(QStringLiteral("About..."));
    const QString text = swdialogs::aboutText(QDate::currentDate().year(),
                                              QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")));
    dialog->addTab(new PLWTabAbout(this, QPixmap(QStringLiteral(":/Schemawright48x48.png")), text, true),
                   QStringLiteral("About"));
    dialog->exec();
    return true;
}

bool Schemawright::slotODBCAdministrator()
{
    QTConnection connection;
    sqlext::QSqlEnvironment *administration = connection.getDriverHandle();
    // A missing driver handle counts as failure, just like an administrator that will not open.
    const bool ran = administration && administration->openAdministrator();
    if (!ran)
        warn(this, tr("Failed to open ODBC Administrator.\n\nPlease install the ODBC Administrator if you want to use it"));
    return ran;
}

void Schemawright::slotHelp()
{
    if (!swdialogs::startHelpViewer(QCoreApplication::applicationDirPath()))
        warn(this, tr("Failed to execute qzHelp.\n\nPlease refer to the documentation in the installation directory or "
                      "application distribution."));
}

void Schemawright::checkForUpdates()
{
    qzwidgets::Updater *updater = qzwidgets::Updater::instance();
    // UniqueConnection keeps repeated checks from stacking several prompts for one update.
    connect(updater, &qzwidgets::Updater::updateAvailable, this, &Schemawright::updateAvailable, Qt::UniqueConnection);
    updater->checkForUpdates();
}

void Schemawright::updateAvailable()
{
    qzwidgets::Updater *updater = qzwidgets::Updater::instance();
    // Disconnected while asking so that a second notice cannot open another prompt; each path that
    // does not exit reconnects.
    disconnect(updater, &qzwidgets::Updater::updateAvailable, this, &Schemawright::updateAvailable);
    const auto listenAgain = [this, updater] {
        connect(updater, &qzwidgets::Updater::updateAvailable, this, &Schemawright::updateAvailable,
                Qt::UniqueConnection);
    };
    // Forced or silent updates skip the question.
    if (!updater->forceUpdates() && !updater->useSilentUpdate()) {
        const QString text = QStringLiteral("A new update is available for %1. Do you want to install the update "
                                            "now?\nIf you select No, the update will be installed the next time you "
                                            "start %1.")
                                 .arg(productName);
        const int answer = QMessageBox::question(nullptr, productName, tr(text.toUtf8().constData()),
                                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        if (answer != QMessageBox::Yes) {
            listenAgain();
            return;
        }
    }
    // The workspace closes the ordinary way first, so that modified documents
    // are offered for saving; a refused close leaves the update to the next start.
    if (workspace && !workspace->slotClose()) {
        listenAgain();
        return;
    }
    // Leaves the event loop with exit code 57, only after the workspace has closed.
    QCoreApplication::exit(57);
}

bool Schemawright::readTextFile(const QString &fileName, QString &text)
{
    QFile file;
    QString why;
    // BoundedRead::open fills why with its reason for refusing, which the warning shows.
    if (!BoundedRead::open(&file, fileName, &why)) {
        warn(nullptr, tr("Could not open ") + fileName + QStringLiteral("\n\n") + why);
        return false;
    }
    QTextStream stream(&file);
    // The whole file is read at once; text is left untouched when opening fails.
    text = stream.readAll();
    return true;
}

bool Schemawright::writeTextFile(const QString &fileName, const QString &text)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        warn(nullptr, tr("Could not open ") + fileName + QStringLiteral("\n\n") + file.errorString());
        return false;
    }
    // Empty text leaves the file at zero bytes, since opening WriteOnly has already truncated it.
    if (!text.isEmpty()) {
        const QByteArray bytes = text.toUtf8();
        // A short write or a failed flush is reported as failure, leaving the file partly written.
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            warn(nullptr, tr("Could not write ") + fileName + QStringLiteral("\n\n") + file.errorString());
            return false;
        }
    }
    file.close();
    return true;
}
