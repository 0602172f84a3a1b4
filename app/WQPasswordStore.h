#ifndef WQPASSWORDSTORE_H
#define WQPASSWORDSTORE_H

#include <QString>

// Saved passwords of projects, kept in the desktop's secret store (never in
// a file or the settings), one per project file and data source.
namespace WQPasswordStore {

enum class Result {
    Ok,
    NotFound, // nothing stored under the key
    NoStore,  // no secret store is running (or it refused); nothing saved
};

// The key of a project file's password for a data source.
QString keyFor(const QString &projectFile, const QString &dsn);

// Each waits for the store's answer; why tells what went wrong.
Result read(const QString &key, QString *password, QString *why = nullptr);
Result write(const QString &key, const QString &password, QString *why = nullptr);
Result remove(const QString &key, QString *why = nullptr);

} // namespace WQPasswordStore

#endif
