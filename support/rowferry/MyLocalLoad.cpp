/*
 * Loads rows into MariaDB with LOAD DATA LOCAL INFILE, reading them from a named pipe. open checks
 * the driver and makes a cursor, a private folder and a fifo in that folder. send runs the
 * statement while a thread of its own writes the rows into the fifo. load wraps send between a
 * savepoint and either its release or a rollback to it. hold appends parts to m_held and m_parts,
 * full tells when they are to go, and flush loads them together, then part by part after a
 * failure. m_error and m_failedLine carry the last failure between these calls.
 */
#include "MyLocalLoad.h"

#include "SqlBlock.h"
#include "SqlExt.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlDatabase>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <csignal>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every load uses this one name; each load releases the savepoint or rolls back to it before the
// next load sets it again.
const QString kSavepoint = QStringLiteral("sw_rowferry_part");
// What is held back at most before it goes.
constexpr int kHeldRows = 20000;
constexpr std::size_t kHeldBytes = std::size_t(16) << 20;

} // namespace

std::unique_ptr<MyLocalLoad> MyLocalLoad::open(const QSqlDatabase &db, QString *why)
{
    QString driver;
    // The connector is recognised by "maodbc" in the driver name, in any case.
    if (!sqlext::getInfoString(db.driver(), sqlext::InfoDriverName, &driver)
        || !driver.contains(QLatin1String("maodbc"), Qt::CaseInsensitive)) {
        *why = QStringLiteral("the driver is not MariaDB's connector");
        return nullptr;
    }
    std::unique_ptr<MyLocalLoad> loader(new MyLocalLoad);
    loader->m_cursor = std::make_unique<sqlext::Cursor>(db.driver());
    if (!loader->m_cursor->valid()) {
        *why = QStringLiteral("no statement on the connection");
        return nullptr;
    }
    // QTemporaryDir makes its folder for the owner alone.
    const QString pipe = loader->m_dir.filePath(QStringLiteral("rows"));
    // statement() only doubles single quotes, so a backslash in the path would act as an escape
    // inside the string literal; such a folder is refused.
    if (!loader->m_dir.isValid() || pipe.contains(QLatin1Char('\\'))) {
        *why = QStringLiteral("no private folder for the pipe");
        return nullptr;
    }
    loader->m_pipe = QFile::encodeName(pipe);
    // Mode 0600 lets only the owner open the pipe. mkfifo also fails if the name already exists.
    if (mkfifo(loader->m_pipe.constData(), 0600) != 0) {
        *why = QStringLiteral("no pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    }
    return loader;
}

MyLocalLoad::~MyLocalLoad() = default;

QString MyLocalLoad::statement(const QString &table, const QString &columns) const
{
    // The default field and line forms (tab, newline, backslash escapes)
    // are the same under every sql_mode.
    QString path = QFile::decodeName(m_pipe);
    // Doubled quotes keep the whole path one SQL string literal.
    path.replace(QLatin1Char('\''), QLatin1String("''"));
    return QStringLiteral("LOAD DATA LOCAL INFILE '%1' INTO TABLE %2 CHARACTER SET utf8mb4 ( %3 )").arg(path, table, columns);
}

bool MyLocalLoad::run(const QString &sql)
{
    // The cursor is closed on both paths so the next statement can use it; m_error changes only on
    // failure.
    if (m_cursor->execute(sql)) {
        m_cursor->close();
        return true;
    }
    m_error = m_cursor->error();
    m_cursor->close();
    return false;
}

bool MyLocalLoad::send(const QString &statement, const std::string &data)
{
    // Reset here so that only this statement's warnings can name a line.
    m_failedLine = -1;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool written = false;
    // The thread captures these locals by reference, so it is joined before they go out of scope.
    std::thread writer([&] {
        // A reader that goes away makes write fail, never end the program.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        bool ok = false;
        // Opening a fifo for writing blocks until the connector opens it for reading. The writer
        // therefore has to exist before execute, or the connector would wait for rows forever.
        const int fd = ::open(m_pipe.constData(), O_WRONLY | O_CLOEXEC); // waits for the reader
        if (fd >= 0) {
            ok = true;
            for (std::size_t at = 0; at < data.size();) {
                // Partial writes are resumed from where they stopped; a write of zero or a failure
                // other than EINTR gives up.
                const ssize_t n = ::write(fd, data.data() + at, data.size() - at);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0) {
                    ok = false;
                    break;
                }
                at += std::size_t(n);
            }
            ::close(fd);
        }
        std::lock_guard lock(mutex);
        written = ok;
        done = true;
        finished.notify_all();
    });
    const bool ran = m_cursor->execute(statement);
    if (!ran)
        m_error = m_cursor->error();
    m_cursor->close();
    {
        // A statement that never opened the pipe leaves the writer waiting
        // for a reader: one that goes at once lets it go.
        std::unique_lock lock(mutex);
        // The wait comes in slices of 1 s after a statement that ran and 5 ms after one that
        // failed. Each timeout opens the pipe for reading and closes it at once, so a writer still
        // blocked in open gets through. Its rows then fail to go, unless there were none.
        while (!finished.wait_for(lock, std::chrono::milliseconds(ran ? 1000 : 5), [&] { return done; })) {
            const int fd = ::open(m_pipe.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        }
    }
    writer.join();
    // Rows that did not all reach the pipe are a failure even when the server reported nothing.
    if (ran && !written) {
        m_error = QSqlError(QString(), QStringLiteral("the rows could not be handed to the connector"),
                            QSqlError::StatementError);
        return false;
    }
    // A statement that ran still fails when the server left a warning.
    return ran && !warned();
}

bool MyLocalLoad::warned()
{
    // If SHOW WARNINGS itself fails, it counts as a warning, so the load fails.
    if (!m_cursor->execute(QStringLiteral("SHOW WARNINGS"))) {
        m_error = m_cursor->error();
        m_cursor->close();
        return true;
    }
    QStringList row;
    bool any = false;
    while (!any && m_cursor->fetch(row))
        if (row.size() >= 3 && row.at(0).compare(QLatin1String("Note"), Qt::CaseInsensitive) != 0) {
            any = true;
            m_error = QSqlError(QString(), row.at(2), QSqlError::StatementError, row.at(1));
            // For example, "... at row 3" sets m_failedLine to 3, which counts from 1 within the
            // data sent.
            static const QRegularExpression atRow(QStringLiteral(" at row (\\d+)"));
            const QRegularExpressionMatch m = atRow.match(row.at(2));
            if (m.hasMatch())
                m_failedLine = m.captured(1).toInt();
        }
    m_cursor->close();
    return any;
}

// With no data, the writer opens and closes the pipe without writing, so only whether the
// statement is accepted is learned.
bool MyLocalLoad::probe(const QString &statement) { return send(statement, std::string()); }

bool MyLocalLoad::load(const QString &statement, const std::string &data)
{
    if (!run(QStringLiteral("SAVEPOINT ") + kSavepoint))
        return false;
    if (send(statement, data))
        return run(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
    // Kept across the rollback, because run would overwrite m_error.
    const QSqlError why = m_error;
    run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint);
    m_error = why;
    return false;
}

void MyLocalLoad::hold(const sqlext::SqlBlock &block, const std::vector<int> &columnOf, int first, int count, int before)
{
    appendRows(m_held, block, columnOf, first, count, Binary::Bytes);
    // A part's end is the byte size of m_held after its rows are appended. Parts of 120 and then
    // 80 bytes get ends 120 and 200.
    m_parts.push_back({m_held.size(), before, count});
}

bool MyLocalLoad::full() const
{
    int rows = 0;
    for (const Part &part : m_parts)
        rows += part.count;
    return rows >= kHeldRows || m_held.size() >= kHeldBytes;
}

void MyLocalLoad::drop()
{
    m_held.clear();
    m_parts.clear();
}

bool MyLocalLoad::flush(const QString &statement)
{
    m_failedFirst = m_failedLast = -1;
    if (m_parts.empty())
        return true;
    bool ok = load(statement, m_held);
    // Parts are retried one by one only when there is more than one; a single part that fails
    // already names its own rows.
    if (!ok && m_parts.size() > 1) {
        // Again part by part: the first that fails is the one reported.
        ok = true;
        std::size_t begin = 0;
        for (const Part &part : m_parts) {
            if (!load(statement, m_held.substr(begin, part.end - begin))) {
                m_failedFirst = part.before;
                // For example, before 10 and count 5 give rows 10 to 14.
                m_failedLast = part.before + part.count - 1;
                ok = false;
                break;
            }
            begin = part.end;
        }
    } else if (!ok) {
        m_failedFirst = m_parts.front().before;
        m_failedLast = m_parts.front().before + m_parts.front().count - 1;
    }
    if (!ok && m_failedLine > 0 && m_failedFirst + m_failedLine - 1 <= m_failedLast)
        m_failedFirst = m_failedLast = m_failedFirst + m_failedLine - 1;
    // Held rows are dropped whether the flush succeeded or failed.
    drop();
    return ok;
}
