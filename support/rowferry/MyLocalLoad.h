#pragma once
// Rows into MariaDB by LOAD DATA LOCAL INFILE on the target's own
// connection. Its ODBC connector reads such rows from a file name only (no
// stream in memory can be handed to it), so the name is a pipe in a
// private folder that a thread of the loader writes the rows into: they
// never reach a disk. A statement costs the server far more than a
// parameter array of as many rows, so parts are held back and go many to
// one statement, between a savepoint and its release. Rows the server
// loaded with warnings (LOAD DATA warns where INSERT fails: a duplicate key,
// a value cut or converted) go back to the savepoint and fail with the first
// warning; the held parts then go again one a statement, so that the
// failure names the rows of its own part.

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

    // Holds rows first .. first + count - 1 of block back, as rows before
    // .. before + count - 1 of the pair (from 0).
    void hold(const sqlext::SqlBlock &block, const std::vector<int> &columnOf, int first, int count, int before);
    // Whether so much is held that it is to go now.
    bool full() const;
    bool holding() const { return !m_parts.empty(); }
    // Loads what is held with statement; after a failure failedFirst() and
    // failedLast() are the rows of the pair (from 0) of the part that
    // failed. Nothing is held afterwards.
    bool flush(const QString &statement);
    // Forgets what is held (after a rollback).
    void drop();
    int failedFirst() const { return m_failedFirst; }
    int failedLast() const { return m_failedLast; }

private:
    MyLocalLoad() = default;
    bool run(const QString &sql);
    bool send(const QString &statement, const std::string &data);
    // The first warning of the last statement that is more than a note;
    // false when there is none.
    bool warned();

    struct Part {
        std::size_t end; // of its text in m_held
        int before, count;
    };
    std::string m_held;
    std::vector<Part> m_parts;
    int m_failedFirst = -1;
    int m_failedLast = -1;
    std::unique_ptr<sqlext::Cursor> m_cursor;
    QTemporaryDir m_dir;
    QByteArray m_pipe;
};
