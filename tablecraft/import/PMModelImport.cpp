// The data import of a physical model: the dialog, the pairs shown and
// checked, and the copy through the table-data copier.

#include "PMModel.h"

#include "DFPrompts.h"
#include "PMImportDialog.h"
#include "QTConnection.h"
#include "QZImportData.h"
#include "SQLConnection.h"
#include "SqlExt.h"

#include <QSqlDatabase>

namespace {
// The number of columns of a table, -1 when the catalogue does not know it.
int importColumnCount(SQLConnection *project, const PMCatalogName &name)
{
    // Every way of not knowing gives -1: no project, no connection, not connected, an invalid
    // database or a catalogue error.
    QTConnection *connection = project ? project->getConnection() : nullptr;
    if (!connection || !connection->getIsConnected())
        return -1;
    const QSqlDatabase db = connection->getSqlDatabase(true, QString());
    if (!db.isValid())
        return -1;
    QSqlError error;
    // The catalogue record is read by catalog, schema and name, and its field count is the column
    // count.
    const auto fields = sqlext::catalogRecord(db.driver(), name.catalog, name.schema, name.name, QString(), &error);
    return error.isValid() ? -1 : int(fields.size());
}
} // namespace

void PMModel::slotImport(ModelList projects)
{
    // The modal dialog is shown through Prompts and deleted on both the rejected and the accepted
    // path.
    auto *dialog = new PMImportDialog(this, nullptr, "Import", true);
    dialog->setWindowTitle(getDatabaseType() + tr(" Import Data"));
    dialog->setProjects(projects);
    if (docframe::Prompts::instance()->dialog(dialog) != QDialog::Accepted) {
        delete dialog;
        return;
    }
    // Every problem goes out through signalMessageImport with the "ERROR" tag.
    const auto error = [this](const QString &text) { emit signalMessageImport(QStringLiteral("ERROR"), text); };
    SQLConnection *source = dialog->getSourceConnection();
    SQLConnection *target = dialog->getTargetConnection();
    const QList<PMCatalogName> sources = dialog->getSelectedSourceNames();
    const QList<PMCatalogName> targets = dialog->getSelectedTargetNames();
    const int commitPoint = dialog->getCommitPoint();
    // All choices are read before the delete, because the getters use the dialog's widgets.
    delete dialog;
    if (!source || !target) {
        error(tr("Choose a source and a target project."));
        return;
    }
    if (sources.isEmpty() || targets.isEmpty()) {
        error(tr("Choose the source and the target tables."));
        return;
    }
    // Pairs are made by position: the i-th chosen source table goes with the i-th target table.
    if (sources.size() != targets.size()) {
        error(tr("Tables selected for source and target doesn't match"));
        return;
    }
    // Each pair is shown before anything is copied; pairs whose column
    // counts differ are left out.
    QStringList sourceTables;
    QStringList targetTables;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const QString pair = sources.at(i).boxName() + QStringLiteral(" -> ") + targets.at(i).boxName();
        const int from = importColumnCount(source, sources.at(i));
        const int to = importColumnCount(target, targets.at(i));
        // A pair is skipped only when both counts are known and differ. For example, 4 against 5
        // is skipped, while -1 against 5 is copied.
        if (from >= 0 && to >= 0 && from != to) {
            error(tr("%1: the source has %2 columns, the target %3; not copied").arg(pair).arg(from).arg(to));
            continue;
        }
        emit signalMessageImport(QStringLiteral("INFO"), pair);
        sourceTables << sources.at(i).boxName();
        targetTables << targets.at(i).boxName();
    }
    if (sourceTables.isEmpty())
        return;
    // The copier gets the box names of the pairs that remain, in the same order. Its messages go
    // out through this model's signal.
    QZImportData copier(sourceTables, targetTables);
    connect(&copier, &QZImportData::signalMessageImport, this, &PMModel::signalMessageImport);
    // Because of the short-circuit, the target is not set when the source is refused. The import
    // runs only when both are accepted.
    if (copier.setSourceConnection(source) && copier.setTargetConnection(target)) {
        copier.setCommitPoint(commitPoint);
        copier.doImport();
    }
}
