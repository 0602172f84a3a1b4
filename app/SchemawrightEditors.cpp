#include "Schemawright.h"
#include "DFChecks.h"

#include "MVCEditor.h"
#include "MVCModel.h"
#include "QTODBCMessageOutput.h"
#include "WQOutput.h"

#include <QLabel>

// Wiring of the current editor to the window.

void Schemawright::attachEditor(QWidget *editor)
{
    docframe::connectChecked(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotWindowDestroyed(QObject*)), Qt::UniqueConnection);
    auto *mvcEditor = qobject_cast<MVCEditor *>(editor);
    if (mvcEditor && mvcEditor->getMVCModel())
        docframe::connectChecked(mvcEditor->getMVCModel(), SIGNAL(signalDelete(MVCEditor*)), this, SLOT(editorAboutToDelete(MVCEditor*)),
                Qt::UniqueConnection);
    connectDiagramEditor(editor);
    wireSQLFileCommands(editor, true);
}

void Schemawright::updateEditorActions(QWidget *editor)
{
    disconnectDiagramEditor();
    wireSQLFileCommands(editor, false);
    labelDataSource->clear();
    labelUser->clear();
    slotChangedModification(false);
    slotElapsedSeconds(0.0);
    slotNumRows(0);
    slotNumCols(0);
    slotChangedPosition(0, 0);
    disableEditorCommands();
}

void Schemawright::slotCreated(MVCModel *model)
{
    // A project's connection errors go to the output's "ODBC" page, directly,
    // so that the error is read while the connection still holds it.
    if (model && model->inherits("SQLConnection"))
        docframe::connectChecked(model, SIGNAL(errorMessage(const QSqlError*)), output->pageODBC, SLOT(slotMessage(const QSqlError*)),
                                 Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
}

void Schemawright::slotReconnectEditor()
{
    if (currentEditor) {
        updateEditorActions(currentEditor);
        attachEditor(currentEditor);
    }
}
