/*
 * Reads, writes and removes passwords in the system keychain through QtKeychain jobs, each run to
 * completion before the call returns.
 */
#include "WQPasswordStore.h"

#include <QEventLoop>
#include <QFileInfo>

#include <qt6keychain/keychain.h>

namespace {

const QString service = QStringLiteral("Schemawright");

// The job lives on the caller's stack, so auto-delete is turned off. A local event loop that
// ignores user input blocks until the job finishes. The error is then mapped to a Result, and any
// error other than not-found counts as NoStore.
WQPasswordStore::Result run(QKeychain::Job &job, const QString &key, QString *why)
{
    job.setAutoDelete(false);
    job.setKey(key);
    // Never a file of our own in place of the store.
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (why)
        *why = job.errorString();
    switch (job.error()) {
    case QKeychain::NoError:
        return WQPasswordStore::Result::Ok;
    case QKeychain::EntryNotFound:
        return WQPasswordStore::Result::NotFound;
    default:
        return WQPasswordStore::Result::NoStore;
    }
}

} // namespace

namespace WQPasswordStore {

QString keyFor(const QString &projectFile, const QString &dsn)
{
    // Uses the absolute path, so different relative names of one project file share a key.
    return QStringLiteral("project:%1\ndsn:%2").arg(QFileInfo(projectFile).absoluteFilePath(), dsn);
}

Result read(const QString &key, QString *password, QString *why)
{
    QKeychain::ReadPasswordJob job(service);
    const Result result = run(job, key, why);
    // For any result but Ok, the password is cleared.
    if (password)
        *password = result == Result::Ok ? job.textData() : QString();
    return result;
}

Result write(const QString &key, const QString &password, QString *why)
{
    QKeychain::WritePasswordJob job(service);
    job.setTextData(password);
    return run(job, key, why);
}

Result remove(const QString &key, QString *why)
{
    QKeychain::DeletePasswordJob job(service);
    return run(job, key, why);
}

} // namespace WQPasswordStore
