#include "Schemawright.h"
#include "DFChecks.h"
#include "DFPrompts.h"

#include "PLWListBoxOutput.h"
#include "QTConnection.h"
#include "SQLConnection.h"
#include "SQLFileEditor.h"
#include "WQOutput.h"

#include <QAction>

// The data-source commands of the current SQL file editor: runs, stops,
// catalogue listings, commit and rollback, and the run state of the actions.

namespace {

SQLFileEditor *sqlEditorOf(QWidget *editor)
{
    if (!editor || qstrcmp(editor->metaObject()->className(), "SQLFileEditor") != 0)
        return nullptr;
    return static_cast<SQLFileEditor *>(editor);
}

} // namespace

void Schemawright::wireSQLFileCommands(QWidget *widget, bool on)
{
    SQLFileEditor *editor = sqlEditorOf(widget);
    if (!editor)
        return;
    struct Link {
        QObject *sender;
        const char *signal;
        QObject *receiver;
        const char *slot;
    };
    const Link links[] = {
        {actionShowSchemas, SIGNAL(triggered()), this, SLOT(slotShowSchemas())},
        {actionShowTables, SIGNAL(triggered()), this, SLOT(slotShowTables())},
        {actionShowViews, SIGNAL(triggered()), this, SLOT(slotShowViews())},
        {actionShowColumns, SIGNAL(triggered()), this, SLOT(slotShowColumns())},
        {actionShowIndexes, SIGNAL(triggered()), this, SLOT(slotShowIndexes())},
        {actionShowPrimaryKey, SIGNAL(triggered()), this, SLOT(slotShowPrimaryKey())},
        {actionShowForeignKeys, SIGNAL(triggered()), this, SLOT(slotShowForeignKeys())},
        {actionShowSpecialColumns, SIGNAL(triggered()), this, SLOT(slotShowSpecialColumns())},
        {actionShowProcedures, SIGNAL(triggered()), this, SLOT(slotShowProcedures())},
        {actionShowProcedureColumns, SIGNAL(triggered()), this, SLOT(slotShowProcedureColumns())},
        {actionShowDataTypes, SIGNAL(triggered()), this, SLOT(slotShowDataTypes())},
        {actionExecute, SIGNAL(triggered()), this, SLOT(slotExecute())},
        {actionExecuteToFile, SIGNAL(triggered()), editor, SLOT(slotExecuteToFile())},
        {actionStopQuery, SIGNAL(triggered()), this, SLOT(slotStopQuery())},
        {actionExecuteNP, SIGNAL(triggered()), editor, SLOT(slotExecuteNP())},
        {actionExecuteAll, SIGNAL(triggered()), editor, SLOT(slotExecuteAll())},
        {actionCommit, SIGNAL(triggered()), this, SLOT(slotCommit())},
        {actionRollback, SIGNAL(triggered()), this, SLOT(slotRollback())},
        {editor, SIGNAL(signalFinishedQuery(const QString&,const int)), this,
         SLOT(slotFinishedQuery(const QString&,const int))},
        {editor, SIGNAL(transactionStatusChanged()), this, SLOT(slotTransactionStatusChanged())},
    };
    for (const Link &l : links) {
        if (on)
            docframe::connectChecked(l.sender, l.signal, l.receiver, l.slot, Qt::UniqueConnection);
        else
            QObject::disconnect(l.sender, l.signal, l.receiver, l.slot);
    }

    const QList<QAction *> dataSource = {
        actionShowSchemas,    actionShowTables,      actionShowViews,       actionShowColumns,
        actionShowIndexes,    actionShowPrimaryKey,  actionShowForeignKeys, actionShowSpecialColumns,
        actionShowProcedures, actionShowProcedureColumns, actionShowDataTypes, actionExecute,
        actionExecuteToFile,  actionStopQuery,       actionExecuteNP,       actionExecuteAll,
        actionCommit,         actionRollback};
    SQLConnection *connection = editor->getSQLConnection();
    const bool open = on && connection && connection->getConnection() && connection->getConnection()->getIsConnected();
    if (!open) {
        for (QAction *a : dataSource)
            a->setEnabled(false);
        return;
    }
    setDriverActionsEnabled(true);
    const bool running = editor->getQueryThread() && editor->getQueryThread()->isRunning();
    actionExecute->setEnabled(!running);
    actionExecuteToFile->setEnabled(!running);
    actionStopQuery->setEnabled(running);
    actionExecuteNP->setEnabled(running);
    actionExecuteAll->setEnabled(running);
    actionCommit->setEnabled(editor->getTransactionPending());
    actionRollback->setEnabled(editor->getTransactionPending());
}

void Schemawright::slotExecute()
{
    SQLFileEditor *editor = sqlEditorOf(currentEditor);
    if (!editor)
        return;
    actionExecute->setEnabled(false);
    actionExecuteToFile->setEnabled(false);
    actionStopQuery->setEnabled(true);
    actionExecuteNP->setEnabled(true);
    actionExecuteAll->setEnabled(true);
    editor->slotExecute();
}

void Schemawright::slotStopQuery()
{
    SQLFileEditor *editor = sqlEditorOf(currentEditor);
    if (!editor)
        return;
    editor->stopThread();
    slotFinishedQuery(tr("Cancelled statement."), 0);
}

#define SW_CATALOGUE_SLOT(slotName)                                                                                \
    void Schemawright::slotName()                                                                                  \
    {                                                                                                              \
        SQLFileEditor *editor = sqlEditorOf(currentEditor);                                                        \
        if (!editor)                                                                                               \
            return;                                                                                                \
        setDriverActionsEnabled(false);                                                                            \
        actionExecute->setEnabled(false);                                                                          \
        actionExecuteToFile->setEnabled(false);                                                                    \
        actionStopQuery->setEnabled(true);                                                                         \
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
    actionExecute->setEnabled(true);
    actionExecuteToFile->setEnabled(true);
    actionStopQuery->setEnabled(false);
    actionExecuteNP->setEnabled(false);
    actionExecuteAll->setEnabled(false);
    setDriverActionsEnabled(true);
    if (message.isEmpty()) {
        slotMessageGeneral(QStringLiteral("INFORMATION"), tr("Done."));
        return;
    }
    output->pageGeneral->slotAppend(PLWObjectPathList(), type == 1 ? QStringLiteral("ERROR") : QStringLiteral("INFORMATION"),
                                    message);
}

void Schemawright::setDriverActionsEnabled(bool enabled)
{
    for (QAction *a : {actionShowSchemas, actionShowTables, actionShowViews, actionShowColumns, actionShowIndexes,
                       actionShowPrimaryKey, actionShowForeignKeys, actionShowSpecialColumns, actionShowProcedures,
                       actionShowProcedureColumns, actionShowDataTypes})
        a->setEnabled(enabled);
}

void Schemawright::slotTransactionStatusChanged()
{
    actionCommit->setEnabled(true);
    actionRollback->setEnabled(true);
}

void Schemawright::endSQLTransaction(bool commitIt)
{
    SQLFileEditor *editor = sqlEditorOf(currentEditor);
    if (!editor)
        return;
    const bool yes = docframe::Prompts::instance()->question(
                         this, commitIt ? tr("Commit transaction") : tr("Rollback transaction"),
                         commitIt ? tr("Do you want to commit this transaction ?")
                                  : tr("Do you want to rollback this transaction ?"),
                         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
        == QMessageBox::Ok;
    if (!yes)
        return;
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
