#pragma once
// SQLQueryThread: runs the statements of an SQL file (or one catalogue
// listing) on the driver of a project's connection, one statement after
// another. A result is fetched a page at a time: after each page the run
// waits until the next page, all pages or a stop is asked for, and goes on
// with the next statement once the result is read to its end. Rows reach the
// receiver as SQLResultChunk values through queued signals.

#include "SQLResultModel.h"
#include "SQLStatements.h"
#include "SqlExt.h"

#include <QMutex>
#include <QSqlDatabase>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

class SQLQueryThread : public QThread
{
    Q_OBJECT

public:
    struct Job {
        enum Kind { Statements, Listing } kind = Statements;
        QList<SQLStatement> statements;
        int firstLine = 0;             // line of the text that line 0 stands for
        bool continueOnErrors = false;
        // Each DROP runs after a savepoint, so that its failure leaves the
        // transaction usable (PostgreSQL aborts it otherwise).
        bool dropSavepoints = false;
        // Each definition (CREATE, ALTER, DROP, ...) that succeeds is
        // committed and a new transaction begun: Firebird makes a defined
        // object usable from the commit of its definition on.
        bool commitDefinitions = false;
        int pageSize = 500;
        QString toFile;                // Statements: results go to this file, whole
        sqlext::Listing listing = sqlext::Listing::Tables;
        QString catalog, schema, name;
    };

    explicit SQLQueryThread(QObject *parent = nullptr);
    ~SQLQueryThread() override;

    // Starts a run on db (its driver must stay open); false when a run is
    // still going on. On a driver that serves its connection only on the
    // thread that opened it (see runsOnOpeningThread) the run is made at
    // once on the calling thread, every page read without pausing.
    bool startJob(const QSqlDatabase &db, const Job &job);
    // MariaDB's Connector/ODBC keeps a lock of the connection on the thread
    // that opened it, so another thread's calls on it never return; Qt's
    // Firebird driver serves only the thread that opened it.
    static bool runsOnOpeningThread(const QSqlDatabase &db);
    // A statement that defines an object rather than reads or changes data.
    static bool isDefinition(const QString &statement);
    // Ask the paused run for one more page, or for the rest of the result.
    void requestNextPage();
    void requestAllPages();
    // Cancels the running statement on the driver and ends the run; waits
    // up to timeoutMs for the thread to end. False when it did not end.
    bool stop(unsigned long timeoutMs);
    // True while the run waits for a page request.
    bool isPaused() const { return paused.load(); }
    // True when the last run ended through stop().
    bool wasStopped() const { return stopRequested.load(); }

    // The end of the last run: an empty message for success, else the
    // message and its type (1: error).
    QString getEndMessage() const { return endMessage; }
    // A DROP statement (also ALTER TABLE name DROP ...), past leading comments.
    static bool isDrop(const QString &statement);
    // The error says that the object named does not exist.
    static bool namesMissingObject(const QSqlError &error);
    int getEndType() const { return endType; }

signals:
    // A new result with these columns begins.
    void signalColumns(const QStringList &headers);
    void signalRows(SQLResultChunk rows);
    // One line for the editor's messages ("INFORMATION", "ERROR", ...).
    void signalMessage(const QString &category, const QString &text);

protected:
    void run() override;

private:
    enum Request { None, NextPage, AllPages };
    void runStatements();
    void runListing();
    // Fetches up to limit rows (all when limit < 0) of cursor into chunks;
    // false when the result has ended (or failed).
    bool fetchRows(sqlext::Cursor &cursor, qint64 limit, qint64 *fetched);
    bool writeResult(sqlext::Cursor &cursor, QIODevice &out, qint64 *rows);
    // Waits for a page request; None after a stop.
    Request waitForRequest();
    // The statement that a stop cancels; false once a stop is asked for.
    bool setRunning(sqlext::Cursor *cursor);
    QString errorText(const QSqlError &error, const SQLStatement *statement) const;
    // Runs a statement of the run's own (a savepoint); false when it failed.
    bool runQuiet(const QString &sql);

    QSqlDatabase db;
    Job job;
    QString endMessage;
    int endType = 0;

    mutable QMutex mutex;
    QWaitCondition wake;
    Request request = None;
    sqlext::Cursor *running = nullptr; // guarded by mutex
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> paused{false};
};
