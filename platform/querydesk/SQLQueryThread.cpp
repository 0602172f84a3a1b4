/*
 * Runs a job of SQL statements, or one catalogue listing, on a database connection: on its own
 * QThread normally, or straight away on the caller for drivers that serve only their opening
 * thread. startJob resets the shared state and then either starts the thread or calls run itself,
 * and run hands the job to runStatements or runListing. Rows are read in chunks of pageSize and
 * sent through signalRows. Between pages the worker blocks in waitForRequest until
 * requestNextPage, requestAllPages or stop wakes it. The mutex guards request and the running
 * cursor, which stop keeps cancelling until the thread ends.
 */
#include "SQLQueryThread.h"

#include "QTConnection.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QTextStream>

#include <algorithm>
#include <memory>

SQLQueryThread::SQLQueryThread(QObject *parent) : QThread(parent)
{
    qRegisterMetaType<SQLResultChunk>("SQLResultChunk");
}

SQLQueryThread::~SQLQueryThread()
{
    // Gives a run still going on up to 30 seconds to end before the object goes away.
    stop(30000);
}

bool SQLQueryThread::startJob(const QSqlDatabase &database, const Job &newJob)
{
    if (isRunning())
        return false;
    db = database;
    job = newJob;
    endMessage.clear();
    endType = 0;
    request = None;
    stopRequested = false;
    paused = false;
    if (runsOnOpeningThread(db)) {
        // With AllPages set before run, waitForRequest returns at once after the first page of
        // every result, so the blocked caller never waits for a request that no other thread could
        // make.
        request = AllPages;
        run();
        return true;
    }
    start();
    return true;
}

bool SQLQueryThread::runsOnOpeningThread(const QSqlDatabase &database)
{
    // For any other driver the ODBC driver's own name is asked for; a failed query counts as
    // false.
    if (database.driverName() == QLatin1String(QTCONNECTION_FIREBIRD_DRIVER))
        return true;
    QString driverName;
    return sqlext::getInfoString(database.driver(), sqlext::InfoDriverName, &driverName)
        && driverName.contains(QLatin1String("maodbc"), Qt::CaseInsensitive);
}

bool SQLQueryThread::isDefinition(const QString &statement)
{
    static const QRegularExpression definition(
        QStringLiteral("^(\\s*(--[^\\n]*(\\n|$)|/\\*.*?\\*/))*\\s*(CREATE|ALTER|DROP|RECREATE|COMMENT|DECLARE|GRANT|REVOKE|"
                       "SET\\s+(GENERATOR|STATISTICS))\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return definition.match(statement).hasMatch();
}

void SQLQueryThread::requestNextPage()
{
    QMutexLocker lock(&mutex);
    // A pending AllPages is not narrowed to a single page, so a request for the rest stays in
    // force.
    if (request != AllPages)
        request = NextPage;
    wake.wakeAll();
}

void SQLQueryThread::requestAllPages()
{
    QMutexLocker lock(&mutex);
    request = AllPages;
    wake.wakeAll();
}

bool SQLQueryThread::stop(unsigned long timeoutMs)
{
    if (!isRunning())
        return true;
    // One deadline covers the whole wait, so the repeated short waits below cannot add up past
    // timeoutMs.
    const QDeadlineTimer deadline{qint64(timeoutMs)};
    {
        QMutexLocker lock(&mutex);
        // The flag is set and the waiter woken under the mutex, so a worker about to wait in
        // waitForRequest either sees the flag first or is woken.
        stopRequested = true;
        wake.wakeAll();
    }
    // A cancel reaching the driver just before the statement starts is
    // lost: it is sent again until the run ends.
    for (;;) {
        {
            QMutexLocker lock(&mutex);
            // The worker clears running under this same mutex before its cursor is destroyed, so
            // the cursor cancelled here is still alive; between statements it is null.
            if (running)
                running->cancel();
        }
        // Each wait lasts at most 200 ms, then the loop cancels again. Example: timeoutMs 500
        // gives waits of 200, 200 and 100 ms, then false if the thread is still running.
        if (wait(QDeadlineTimer(std::min<qint64>(deadline.remainingTime(), 200))))
            return true;
        if (deadline.hasExpired())
            return false;
    }
}

bool SQLQueryThread::setRunning(sqlext::Cursor *cursor)
{
    QMutexLocker lock(&mutex);
    running = cursor;
    // The cursor is stored and the flag tested under one lock, so a stop either finds this cursor
    // to cancel or is seen here.
    return !stopRequested;
}

SQLQueryThread::Request SQLQueryThread::waitForRequest()
{
    QMutexLocker lock(&mutex);
    paused = true;
    while (request == None && !stopRequested)
        wake.wait(&mutex);
    paused = false;
    if (stopRequested)
        return None;
    const Request r = request;
    // A NextPage request is used up by one page, while AllPages stays set, so every later page of
    // this run goes on without waiting.
    if (r == NextPage)
        request = None;
    return r;
}

QString SQLQueryThread::errorText(const QSqlError &error, const SQLStatement *statement) const
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText();
    const QString state = sqlext::sqlState(error);
    if (!state.isEmpty())
        text = QStringLiteral("[%1] %2").arg(state, text);
    if (statement)
        text = QStringLiteral("Line %1: %2").arg(job.firstLine + statement->line + 1).arg(text);
    return text;
}

bool SQLQueryThread::isDrop(const QString &statement)
{
    // Besides a plain DROP, this matches ALTER TABLE, an optional ONLY, a name made of quoted,
    // backquoted or non-blank pieces, and then DROP. Example: ALTER TABLE "my t" DROP COLUMN c
    // matches; ALTER TABLE t ADD c int does not.
    static const QRegularExpression drop(
        QStringLiteral("^(\\s*(--[^\\n]*(\\n|$)|/\\*.*?\\*/))*\\s*(DROP\\b|ALTER\\s+TABLE\\s+(ONLY\\s+)?(\"[^\"]*\"|`[^`]*`|\\S)+\\s+DROP\\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return drop.match(statement).hasMatch();
}

bool SQLQueryThread::namesMissingObject(const QSqlError &error)
{
    // PostgreSQL: undefined table, object, function, schema; ODBC: table
    // or view, index not found; MySQL's own codes: unknown table, key,
    // procedure, trigger, sequence; SQLite: "no such ...".
    static const QStringList states{QStringLiteral("42P01"), QStringLiteral("42704"), QStringLiteral("42883"),
                                    QStringLiteral("3F000"), QStringLiteral("42S02"), QStringLiteral("42S12")};
    static const QList<int> mysql{1051, 1091, 1146, 1305, 1360, 4091};
    // Firebird: a failed metadata update (-607) that names no such object.
    static const QRegularExpression firebird(QStringLiteral("(does not exist|not found|is not defined)\\s*$"));
    if (sqlext::nativeCode(error) == -607 && firebird.match(error.databaseText()).hasMatch())
        return true;
    return states.contains(sqlext::sqlState(error)) || mysql.contains(sqlext::nativeCode(error))
           || error.databaseText().contains(QLatin1String("no such "), Qt::CaseInsensitive);
}

bool SQLQueryThread::runQuiet(const QString &sql)
{
    // Never passed to setRunning, so a stop does not cancel it; its error is not reported, only
    // whether it succeeded.
    sqlext::Cursor cursor(db.driver());
    return cursor.valid() && cursor.execute(sql);
}

void SQLQueryThread::run()
{
    if (job.kind == Job::Listing)
        runListing();
    else
        runStatements();
    setRunning(nullptr);
}

bool SQLQueryThread::fetchRows(sqlext::Cursor &cursor, qint64 limit, qint64 *fetched)
{
    const int columns = cursor.columns();
    const qint64 chunkRows = qMax(1, job.pageSize);
    QStringList row;
    qint64 read = 0;
    bool more = true;
    // A negative limit reads until the result ends or a stop. Example: pageSize 500 and limit -1
    // on 1200 rows emit chunks of 500, 500 and 200; an empty last chunk is not emitted.
    while (more && (limit < 0 || read < limit) && !stopRequested) {
        auto chunk = std::make_shared<SQLResultRows>(columns);
        const qint64 want = limit < 0 ? chunkRows : qMin(chunkRows, limit - read);
        chunk->reserve(want);
        while (chunk->size() < want) {
            if (!cursor.fetch(row)) {
                more = false;
                break;
            }
            chunk->append(row);
        }
        read += chunk->size();
        if (chunk->size() > 0)
            emit signalRows(chunk);
    }
    *fetched += read;
    // True when the limit was reached before the result ended. A result of exactly pageSize rows
    // therefore returns true, and the next request reads nothing and returns false.
    return more && !cursor.error().isValid();
}

bool SQLQueryThread::writeResult(sqlext::Cursor &cursor, QIODevice &out, qint64 *rows)
{
    // The whole result is written with no paging: a header line, one tab-separated line per row
    // with NULL as the model's null text, and a blank line that keeps results in one file apart.
    QTextStream stream(&out);
    stream.setEncoding(QStringConverter::Utf8);
    stream << cursor.headers().join(u'\t') << '\n';
    QStringList row;
    while (!stopRequested && cursor.fetch(row)) {
        for (QString &value : row)
            if (value.isNull())
                value = SQLResultModel::nullText();
        stream << row.join(u'\t') << '\n';
        ++*rows;
    }
    stream << '\n';
    stream.flush();
    return stream.status() == QTextStream::Ok;
}

void SQLQueryThread::runStatements()
{
    const QSqlDriver *driver = db.driver();
    std::unique_ptr<QFile> file;
    if (!job.toFile.isEmpty()) {
        file = std::make_unique<QFile>(job.toFile);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            endMessage = QStringLiteral("Cannot write %1: %2").arg(job.toFile, file->errorString());
            endType = 1;
            return;
        }
    }
    int failures = 0;
    int missingDrops = 0;
    for (const SQLStatement &statement : job.statements) {
        if (stopRequested)
            return;
        sqlext::Cursor cursor(driver);
        // Nothing cancels the cursor once it is gone, on any way out.
        const auto forget = qScopeGuard([this] { setRunning(nullptr); });
        if (!cursor.valid()) {
            endMessage = errorText(cursor.error(), &statement);
            endType = 1;
            return;
        }
        const bool drop = isDrop(statement.text);
        // Short-circuiting makes the savepoint only for a DROP with dropSavepoints set. It counts
        // only when it was created.
        const bool savepoint = drop && job.dropSavepoints && runQuiet(QStringLiteral("SAVEPOINT schemawright_drop"));
        // A stop asked for before the statement began: it does not begin.
        const bool ok = setRunning(&cursor) && cursor.execute(statement.text);
        if (stopRequested)
            return;
        // The savepoint is released or rolled back to before the error is looked at, so the
        // transaction stays usable for the next statement.
        if (savepoint)
            runQuiet(ok ? QStringLiteral("RELEASE SAVEPOINT schemawright_drop")
                        : QStringLiteral("ROLLBACK TO SAVEPOINT schemawright_drop"));
        // A failed DROP is passed over only when the error names a missing object and the wanted
        // savepoint was made or none was wanted. Such a DROP neither counts in failures nor
        // changes endMessage.
        if (!ok && drop && namesMissingObject(cursor.error()) && (savepoint || !job.dropSavepoints)) {
            // Nothing to drop (a script run on a new database): said once.
            if (++missingDrops == 1)
                emit signalMessage(QStringLiteral("WARNING"),
                                   errorText(cursor.error(), &statement)
                                       + QStringLiteral(" (nothing to drop: the run goes on past DROP statements of "
                                                        "objects that do not exist)"));
            continue;
        }
        if (ok && job.commitDefinitions && isDefinition(statement.text) && db.commit())
            db.transaction();
        // endMessage keeps the latest failure, so the summary at the end quotes the last one.
        if (!ok) {
            const QString text = errorText(cursor.error(), &statement);
            emit signalMessage(QStringLiteral("ERROR"), text);
            ++failures;
            if (!job.continueOnErrors) {
                endMessage = text;
                endType = 1;
                return;
            }
            endMessage = text;
            endType = 1;
            continue;
        }
        // Every result of the statement in turn.
        bool result = true;
        while (result && !stopRequested) {
            if (cursor.columns() > 0) {
                qint64 rows = 0;
                if (file) {
                    if (!writeResult(cursor, *file, &rows)) {
                        endMessage = QStringLiteral("Cannot write %1: %2").arg(job.toFile, file->errorString());
                        endType = 1;
                        return;
                    }
                } else {
                    emit signalColumns(cursor.headers());
                    // The first page is read without waiting; each further page waits for a
                    // request. Example: pageSize 500, a 1200-row result and one NextPage request
                    // leave 1000 rows shown and the run paused.
                    bool more = fetchRows(cursor, job.pageSize, &rows);
                    while (more) {
                        const Request r = waitForRequest();
                        if (r == None)
                            break;
                        more = fetchRows(cursor, r == AllPages ? -1 : job.pageSize, &rows);
                    }
                }
                if (stopRequested)
                    break;
                // A fetch error is reported but not counted in failures. Without continueOnErrors
                // it ends the run; otherwise the row count still follows.
                if (cursor.error().isValid()) {
                    const QString text = errorText(cursor.error(), &statement);
                    emit signalMessage(QStringLiteral("ERROR"), text);
                    endMessage = text;
                    endType = 1;
                    if (!job.continueOnErrors)
                        return;
                }
                emit signalMessage(QStringLiteral("INFORMATION"),
                                   QStringLiteral("%1 row(s) fetched.").arg(rows));
            } else {
                const qint64 affected = cursor.rowsAffected();
                emit signalMessage(QStringLiteral("INFORMATION"),
                                   affected >= 0 ? QStringLiteral("%1 row(s) affected.").arg(affected)
                                                 : QStringLiteral("Statement executed."));
            }
            result = cursor.nextResult();
        }
    }
    // Example: three failures give "3 statement(s) failed; the last error: " followed by the last
    // stored message.
    if (failures > 0 && job.continueOnErrors)
        endMessage = QStringLiteral("%1 statement(s) failed; the last error: %2").arg(failures).arg(endMessage);
}

void SQLQueryThread::runListing()
{
    QSqlError error;
    // A native Firebird database answers from its system tables.
    const sqlext::CatalogueListing listing =
        db.driverName() == QLatin1String(QTCONNECTION_FIREBIRD_DRIVER)
            ? QTConnection::nativeListing(db, job.listing, job.name, &error)
            : sqlext::catalogueListing(db.driver(), job.listing, job.catalog, job.schema, job.name, &error);
    if (error.isValid()) {
        endMessage = errorText(error, nullptr);
        endType = 1;
        emit signalMessage(QStringLiteral("ERROR"), endMessage);
        return;
    }
    emit signalColumns(listing.headers);
    auto chunk = std::make_shared<SQLResultRows>(int(listing.headers.size()));
    chunk->reserve(listing.rows.size());
    for (const QStringList &row : listing.rows)
        chunk->append(row);
    // An empty listing still sends its columns and its count.
    if (chunk->size() > 0)
        emit signalRows(chunk);
    emit signalMessage(QStringLiteral("INFORMATION"), QStringLiteral("%1 row(s) listed.").arg(listing.rows.size()));
}
