#pragma once
// QZImportData copies the rows of source tables of one data source into
// target tables of another, pair by pair, committing the target every
// commit point rows, and reports every step through signalMessageImport.
// It opens its own two databases, "Source" and "Target", through the
// projects' connections; only one copier may hold them at a time.

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstddef>

class QTConnection;
namespace qzwidgets {
class Logger;
}

class QZImportData : public QObject
{
    Q_OBJECT

public:
    QZImportData(QStringList sourceTables, QStringList targetTables);
    ~QZImportData() override;

    // A project (querydesk's SQLConnection, or anything with its getters)
    // as source or target: its connection and stored login. rowferry itself
    // never links querydesk; the caller has the project's class.
    template<typename Project>
    bool setSourceConnection(Project *project)
    {
        return project && setSource(project->getConnection(), project->getDSN(), project->getUID(), project->getPWD());
    }
    template<typename Project>
    bool setTargetConnection(Project *project)
    {
        return project && setTarget(project->getConnection(), project->getDSN(), project->getUID(), project->getPWD());
    }
    bool setSourceConnection(std::nullptr_t) { return false; }
    bool setTargetConnection(std::nullptr_t) { return false; }
    // The same with the connection and login given apart.
    bool setSource(QTConnection *connection, const QString &dsn, const QString &uid, const QString &pwd);
    bool setTarget(QTConnection *connection, const QString &dsn, const QString &uid, const QString &pwd);
    // Rows per intermediate commit; below 1, each pair is committed once.
    void setCommitPoint(int rows);
    // Rows read and written at a time where the source driver takes row
    // arrays and the target parameter arrays, or is PostgreSQL (a block's
    // columns sent as arrays in one statement); 1000 by default; 0 copies
    // row by row. A failed insert names the rows of the pair it held.
    void setBlockRows(int rows);
    // Copies every pair; true when every pair was copied and committed.
    bool doImport();
    // Pairs of the last doImport() that went in blocks.
    int blockPairs() const { return blockPairCount; }
    // Of those, the pairs that went into PostgreSQL by COPY on a connection
    // of libpq's own (where the target's driver is psqlODBC and libpq
    // reaches its server), not by INSERT.
    int loaderPairs() const { return loaderPairCount; }

signals:
    void signalMessageImport(const QString &stringSeverity, const QString &stringMessage);

private:
    bool openConnection(QTConnection *connection, const QString &dsn, const QString &uid, const QString &pwd,
                        const QString &name, const QString &failure);

    QStringList sourceTables;
    QStringList targetTables;
    int commitPoint = 0;
    int blockRows = 1000;
    int blockPairCount = 0;
    int loaderPairCount = 0;
    QTConnection *sourceConnection = nullptr;
    QTConnection *targetConnection = nullptr;
    // The target's login, for a second connection to its server.
    QString targetDsn, targetUid, targetPwd;
    qzwidgets::Logger *logger;
};
