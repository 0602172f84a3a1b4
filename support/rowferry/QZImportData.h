#pragma once
// QZImportData copies the rows of source tables of one data source into
// target tables of another, pair by pair, committing the target every
// commit point rows, and reports every step through signalMessageImport.
// It opens its own two databases, "Source" and "Target", through the
// projects' connections; only one copier may hold them at a time.

#include <QtCore/QObject>
#include <QtCore/QStringList>

class SQLConnection;
namespace qzwidgets {
class Logger;
}

class QZImportData : public QObject
{
    Q_OBJECT

public:
    QZImportData(QStringList sourceTables, QStringList targetTables);
    ~QZImportData() override;

    bool setSourceConnection(SQLConnection *connection);
    bool setTargetConnection(SQLConnection *connection);
    // Rows per intermediate commit; below 1, each pair is committed once.
    void setCommitPoint(int rows);
    // Copies every pair; true when every pair was copied and committed.
    bool doImport();

signals:
    void signalMessageImport(const QString &stringSeverity, const QString &stringMessage);

private:
    bool openConnection(SQLConnection *connection, const QString &name, const QString &failure);

    QStringList sourceTables;
    QStringList targetTables;
    int commitPoint = 0;
    SQLConnection *sourceConnection = nullptr;
    SQLConnection *targetConnection = nullptr;
    qzwidgets::Logger *logger;
};
