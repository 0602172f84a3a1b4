#pragma once
// The catalogue query runner of the dialect readers. A dialect keeps every
// catalogue statement as a row of one table (PMCatalogStatement: a key and
// the text with "?" placeholders); the runner prepares a row's text, binds
// the values in order as texts (through sqlext, so they reach every driver
// as their UTF-8 bytes where a driver needs that) and never pastes a value
// into the text. A failed prepare and a failed execute are told apart, each
// with its own message, and can be reported through the connection.
//
//     static const PMCatalogStatement statements[] = {
//         {"columns", "SELECT attname FROM pg_attribute WHERE attrelid = ?"}, ...};
//     PMCatalogQuery q(connection);
//     if (!q.run(PMCatalogQuery::find(statements, "columns"), {oid})) { q.report(); return false; }
//     while (q.next()) use(q.text(0));

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <iterator>
#include <memory>

class QTConnection;

struct PMCatalogStatement {
    const char *key;
    const char *text;
};

class Q_DECL_EXPORT PMCatalogQuery
{
public:
    enum Failure { None, NoDatabase, NoStatement, Prepare, Execute };

    // On the connection's database (opened again when it was closed).
    explicit PMCatalogQuery(QTConnection *connection);
    explicit PMCatalogQuery(const QSqlDatabase &database);
    ~PMCatalogQuery();
    PMCatalogQuery(const PMCatalogQuery &) = delete;
    PMCatalogQuery &operator=(const PMCatalogQuery &) = delete;

    // The row of key in a statement table, or null.
    template<std::size_t N>
    static const PMCatalogStatement *find(const PMCatalogStatement (&table)[N], const char *key)
    {
        return find(table, N, key);
    }
    static const PMCatalogStatement *find(const PMCatalogStatement *table, std::size_t count, const char *key);

    // Prepares the statement, binds values in order and executes it
    // (forward only); false with failure() and message() set.
    bool run(const PMCatalogStatement *statement, const QVariantList &values = {});
    // For statements that take no parameters where a name has to stand in
    // the text (SHOW statements): "%1", "%2" … of the text become the given
    // pieces, which the dialect has quoted already (as identifiers or
    // string literals); run directly, or prepared and executed. Failures
    // as for run().
    enum Mode { Direct, Prepared };
    bool runQuoted(const PMCatalogStatement *statement, const QStringList &quoted, Mode mode = Direct);
    bool next();
    // The number of columns of the result (0 before a run).
    int columnCount() const;
    // Column i of the current row as text (null for SQL NULL), or as a
    // number (fallback when NULL or not a number).
    QString text(int column) const;
    int number(int column, int fallback = 0) const;

    Failure failure() const { return lastFailure; }
    QSqlError error() const { return lastError; }
    // "Cannot prepare the catalogue statement <key>: <driver's text>",
    // "Cannot execute the catalogue statement <key>: ...", empty without a
    // failure.
    QString message() const;
    // Stores the error in the connection's record and emits its
    // errorMessage (nothing without a connection or a failure).
    void report() const;

private:
    // False with the failure set when there is no statement or database.
    bool start(const PMCatalogStatement *statement);
    // Records the failure and the query's error, and drops the query: false.
    bool fail(Failure failure);

    QTConnection *connection = nullptr;
    QSqlDatabase db;
    std::unique_ptr<QSqlQuery> query;
    QString key;
    Failure lastFailure = None;
    QSqlError lastError;
};
