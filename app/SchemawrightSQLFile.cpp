/*
 * Forwards the window's data-source commands to the current SQL file editor and keeps the run,
 * listing and transaction actions in step with it. A run or a listing first switches the actions
 * to their running state. The editor then does the work, and its finished signal reaches
 * slotFinishedQuery, which switches the actions back and reports the outcome. Commit and rollback
 * go through endSQLTransaction after a confirmation. The data-source browser's context menu offers
 * to connect the existing projects of a source or to open a new project on it.
 */
#include "Schemawright.h"
#include "DFChecks.h"
#include "DFPrompts.h"

#include "PLWListBoxOutput.h"
#include "PLWListViewODBC.h"
#include "QTConnection.h"
#include "SQLConnection.h"
#include "SQLFileEditor.h"
#include "WQBrowser.h"
#include "WQOutput.h"
#include "WQProject.h"
#include "WQWorkspace.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidgetItem>

#include <memory>

// The data-source commands of the current SQL file editor: runs, stops,
// catalogue listings, commit and rollback, and the run state of the actions.

void Schemawright::slotExecute()
{
    // Every command here does nothing when no SQL file editor is current.
    SQLFileEditor *editor = currentSQLFileEditor();
    if (!editor)
        return;
    // The run state is set before the editor starts, so a finish reported while slotExecute is
    // still running can switch the actions back instead of being overwritten afterwards.
    actionExecute->setEnabled(false);
    actionExecuteToFile->setEnabled(false);
    actionStopQuery->setEnabled(editor->getCanStop());
    actionExecuteNP->setEnabled(true);
    actionExecuteAll->setEnabled(true);
    editor->slotExecute();
}

void Schemawright::slotStopQuery()
{
    SQLFileEditor *editor = currentSQLFileEditor();
    if (!editor)
        return;
    // Stopping reports its own finish: the message goes to the output as information (type 0) and
    // the actions return to their idle state.
    editor->stopThread();
    slotFinishedQuery(tr("Cancelled statement."), 0);
}

// Defines one window slot per catalogue listing. Like slotExecute, each switches to the running
// state, but it also turns off every listing action until the finish, and then forwards to the
// editor's slot of the same name.
#define SW_CATALOGUE_SLOT(slotName)                                                                                \
    void Schemawright::slotName()                                                                                  \
    {                                                                                                              \
        SQLFileEditor *editor = currentSQLFileEditor();                                                        \
        if (!editor)                                                                                               \
            return;                                                                                                \
        setDriverActionsEnabled(false);                                                                            \
        actionExecute->setEnabled(false);                                                                          \
        actionExecuteToFile->setEnabled(false);                                                                    \
        actionStopQuery->setEnabled(editor->getCanStop());                                                         \
        actionExecuteNP->setEnabled(true);                                                                         \
        actionExecuteAll->setEnabled(true);                                                                        \
        editor->slotName();                                                                                        \
    }

SW_CATALOGUE_SLOT(slotShowSchemas)
SW_CATALOGUE_SLOT(slotShowTables)
SW_CATALOGUE_SLOT(slotShowViews)
SW_CATALOGUE_SLOT(slotShowColumns)
SW_CATALOGUE_SLOT(slotShowIndexes)
SW_CATALOGUE_SLOT(slotShowPrimaryKey)
SW_CATALOGUE_SLOT(slotShowForeignKeys)
SW_CATALOGUE_SLOT(slotShowSpecialColumns)
SW_CATALOGUE_SLOT(slotShowProcedures)
SW_CATALOGUE_SLOT(slotShowProcedureColumns)
SW_CATALOGUE_SLOT(slotShowDataTypes)

#undef SW_CATALOGUE_SLOT

void Schemawright::slotFinishedQuery(const QString &message, const int type)
{
    // Back to the idle state: a new run may start, Stop and the run-time commands go off, and the
    // listings return to what the connection offers.
    actionExecute->setEnabled(true);
    actionExecuteToFile->setEnabled(true);
    actionStopQuery->setEnabled(false);
    actionExecuteNP->setEnabled(false);
    actionExecuteAll->setEnabled(false);
    setDriverActionsEnabled(true);
    // With no message, the outcome is a plain Done in both the output and the status label.
    // Otherwise type 1 is logged as an error and any other type as information.
    if (message.isEmpty())
        slotMessageGeneral(QStringLiteral("INFORMATION"), tr("Done."));
    else
        output->pageGeneral->slotAppend(PLWObjectPathList(),
                                        type == 1 ? QStringLiteral("ERROR") : QStringLiteral("INFORMATION"), message);
    // The statements of a run stay in their transaction until the user ends it.
    auto *editor = qobject_cast<SQLFileEditor *>(sender());
    // When this is called directly, as from slotStopQuery, the sender is not an editor, so the
    // current editor is asked instead.
    if (!editor)
        editor = currentSQLFileEditor();
    if (editor && editor->getTransactionPending())
        slotMessageGeneral(QStringLiteral("WARNING"),
                           tr("The changes are not committed yet: choose Commit to keep them or Rollback to undo them."));
}

void Schemawright::setDriverActionsEnabled(bool enabled)
{
    // Only the listings the current editor's connection answers.
    const SQLFileEditor *editor = currentSQLFileEditor();
    // With no current editor every listing simply follows enabled. With one, a listing the editor
    // does not offer stays off even when enabled is true.
    for (const auto &[a, kind] : listingActions())
        a->setEnabled(enabled && (!editor || editor->getOffersListing(kind)));
}

QList<std::pair<QAction *, sqlext::Listing>> Schemawright::listingActions() const
{
    using sqlext::Listing;
    // Pairs each listing action with the catalogue listing it runs. setDriverActionsEnabled and
    // connectSQLFileEditor both go through this list, so a listing action missing here never
    // follows the connection.
    return {{actionShowSchemas, Listing::Schemas},
            {actionShowTables, Listing::Tables},
            {actionShowViews, Listing::Views},
            {actionShowColumns, Listing::Columns},
            {actionShowIndexes, Listing::Indexes},
            {actionShowPrimaryKey, Listing::PrimaryKey},
            {actionShowForeignKeys, Listing::ForeignKeys},
            {actionShowSpecialColumns, Listing::SpecialColumns},
            {actionShowProcedures, Listing::Procedures},
            {actionShowProcedureColumns, Listing::ProcedureColumns},
            {actionShowDataTypes, Listing::DataTypes}};
}

void Schemawright::slotTransactionStatusChanged()
{
    // Any change of transaction state makes both Commit and Rollback available; endSQLTransaction
    // turns them off again.
    actionCommit->setEnabled(true);
    actionRollback->setEnabled(true);
}

void Schemawright::endSQLTransaction(bool commitIt)
{
    SQLFileEditor *editor = currentSQLFileEditor();
    if (!editor)
        return;
    // Closing the prompt counts as Cancel, since only Ok makes yes true.
    const bool yes = docframe::Prompts::instance()->question(
                         this, commitIt ? tr("Commit transaction") : tr("Rollback transaction"),
                         commitIt ? tr("Do you want to commit this transaction ?")
                                  : tr("Do you want to rollback this transaction ?"),
                         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
        == QMessageBox::Ok;
    if (!yes)
        return;
    // Both commands go off before the call, so after a successful commit or rollback they stay off
    // until the editor reports a new transaction.
    actionCommit->setEnabled(false);
    actionRollback->setEnabled(false);
    if (!(commitIt ? editor->commit() : editor->rollback())) {
        // Refused (a statement is running) or failed: the transaction stays open.
        actionCommit->setEnabled(editor->getTransactionPending());
        actionRollback->setEnabled(editor->getTransactionPending());
    }
}

void Schemawright::slotCommit()
{
    endSQLTransaction(true);
}

void Schemawright::slotRollback()
{
    endSQLTransaction(false);
}

void Schemawright::slotConnectDataSource()
{
    SQLFileEditor *editor = currentSQLFileEditor();
    // Without an editor, or without its connection object, the command does nothing.
    SQLConnection *connection = editor ? editor->getSQLConnection() : nullptr;
    if (!connection)
        return;
    connection->slotConnect(this);
    slotReconnectEditor();
}

void Schemawright::slotDisconnectDataSource()
{
    SQLFileEditor *editor = currentSQLFileEditor();
    SQLConnection *connection = editor ? editor->getSQLConnection() : nullptr;
    if (!connection)
        return;
    connection->slotDisconnect();
    slotReconnectEditor();
}

QMenu *Schemawright::createDataSourceMenu(const QString &dsn, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    // Shared by both kinds of menu entry: it connects the project with this window and then calls
    // slotReconnectEditor, as the connect command does.
    auto connectProject = [this](WQProject *project) {
        project->slotConnect(this);
        slotReconnectEditor();
    };
    // Only projects on this data source that have a connection object and are not yet connected
    // get an entry, one each.
    for (MVCModel *model : workspace->getModels(QString(), QString(), QStringLiteral("WQProject"), -1)) {
        auto *project = qobject_cast<WQProject *>(model);
        if (!project || project->getDSN() != dsn || !project->getConnection()
            || project->getConnection()->getIsConnected())
            continue;
        menu->addAction(QIcon(QStringLiteral(":/Connected16x16.png")),
                        tr("&Connect %1...").arg(project->getListViewItemText()), this,
                        [project, connectProject] { connectProject(project); });
    }
    menu->addAction(QIcon(QStringLiteral(":/File16x16.png")), tr("New &Project on %1...").arg(dsn), this,
                    [this, dsn, connectProject] {
                        // When openProject returns null there is nothing to name or connect.
                        WQProject *project = workspace->openProject(QString());
                        if (!project)
                            return;
                        // Named after its data source, so that projects
                        // on different sources can be told apart.
                        project->setName(dsn);
                        project->setDSN(dsn);
                        connectProject(project);
                    });
    return menu;
}

void Schemawright::slotDataSourceMenu(const QPoint &pos)
{
    QTreeWidgetItem *item = browser->dataSources->itemAt(pos);
    if (!item || item->text(0).isEmpty())
        return;
    // exec blocks until the menu closes. The unique_ptr then deletes the menu and the actions it
    // owns, instead of leaving them with the window until the window goes.
    const std::unique_ptr<QMenu> menu(createDataSourceMenu(item->text(0), this));
    menu->exec(browser->dataSources->viewport()->mapToGlobal(pos));
}
