#pragma once
// Rows into MariaDB by LOAD DATA LOCAL INFILE on the target's own
// connection. Its ODBC connector reads such rows from a file name only (no
// stream in memory can be handed to it), so the name is a pipe in a
// private folder that a thread of the loader writes each part into: the
// rows never reach a disk. Each part is one statement between a savepoint
// and its release; a part the server loaded with warnings (LOAD DATA warns
// where INSERT fails: a duplicate key, a value cut or converted) goes back
// to its savepoint and fails with the first of them.

#include "RowStreamLoader.h"

#include <QtCore/QTemporaryDir>

#include <memory>

class QSqlDatabase;

namespace sqlext {
class Cursor;
}

class MyLocalLoad : public RowStreamLoader
{
public:
    // A loader on db when its driver is MariaDB's connector; null otherwise,
    // with why.
    static std::unique_ptr<MyLocalLoad> open(const QSqlDatabase &db, QString *why);
    ~MyLocalLoad() override;
    MyLocalLoad(const MyLocalLoad &) = delete;
    MyLocalLoad &operator=(const MyLocalLoad &) = delete;

    // The statement that loads the pipe into table's columns (both quoted).
    QString statement(const QString &table, const QString &columns) const;
    // Loads no rows with statement, outside any savepoint: false where the
    // connector or the server does not take LOAD DATA LOCAL INFILE.
    bool probe(const QString &statement);
    bool load(const QString &statement, const std::string &data) override;
    Binary binaryForm() const override { return Binary::Bytes; }

private:
    MyLocalLoad() = default;
    bool run(const QString &sql);
    bool send(const QString &statement, const std::string &data);
    // The first warning of the last statement that is more than a note;
    // false when there is none.
    bool warned();

    std::unique_ptr<sqlext::Cursor> m_cursor;
    QTemporaryDir m_dir;
    QByteArray m_pipe;
};
