#pragma once
// The catalogue query runner of the dialect readers. A dialect keeps every
// catalogue statement as a row of one table (PMCatalogStatement: a key, the
// text with "?" or ":name" placeholders and a column map); the runner
// prepares a row's text, binds the values in order or by name and never
// pastes a value into the text. A failed prepare and a failed execute are
// told apart, each with its own message, and can be reported through the
// connection. Exact numbers come back as their text, not through a double.
//
// The column map names the result columns the readers use, as
// "field=position" words: "schema=0 name=1". The positions stay those the
// statement's text gives; the readers ask for a field (PMCatalogField) and
// never count columns themselves. A position followed by "?" ("method=10?")
// is a column that older servers' answers lack.
//
// Each answer's shape is checked once per statement: an answer with fewer
// columns than the map reads fails the run (Shape), and a row that repeats
// an earlier one in every column is read once, the repeats reported through
// the connection when the rows are done (a row whose mapped column is empty,
// an index's expression, is never a repeat).
//
//     static const PMCatalogStatement statements[] = {
//         {"columns", "SELECT attname, atttypid FROM pg_attribute WHERE attrelid = ?", "name=0 type=1"}, ...};
//     PMCatalogQuery q(connection);
//     if (!q.runOrReport(PMCatalogQuery::find(statements, "columns"), {oid}, model)) return false;
//     while (q.next()) use(q.field(PMCatalogField::Name));

#include <QSqlDatabase>
#include <QSqlError>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <array>
#include <iterator>
#include <memory>
#include <utility>

class QTConnection;

class PMModel;

struct PMCatalogStatement {
    const char *key;
    const char *text;
    // "field=position ..." (PMCatalogField's names), or null.
    const char *columns = nullptr;
};

// The fields a column map can name, one list for every row shape.
enum class PMCatalogField {
    // name lists
    Catalog, Schema, Name,
    // foreign keys (Name: the constraint)
    Column, ParentSchema, ParentTable, ParentColumn, Sequence, Deferrable, Deferred, Match, OnUpdate, OnDelete,
    // key columns (Name: the key)
    Primary,
    // index columns (Name: the index)
    Index, Unique, NonUnique, Method, Comment, Descending, Prefix,
    // columns (Name: the column) and their table
    Type, Mandatory, Nullable, Default, Dimensions, Local, Extra, Key, TableId, TableComment, Inherits,
    // checks (Name: the constraint, Column: its first column)
    Definition,
    Count
};

// A statement's column map: the position of each field, -1 when unnamed.
class Q_DECL_EXPORT PMCatalogColumns
{
public:
    PMCatalogColumns() { positions.fill(-1); }
    // The map of a statement row's text; unknown words are left out (the
    // kit's statement test names them).
    static PMCatalogColumns parse(const char *map);
    // The words of a map that name no field or no position.
    static QStringList unknownWords(const char *map);
    // The field of a word ("parentTable"), or Count.
    static PMCatalogField field(const QString &word);
    int at(PMCatalogField field) const { return positions[std::size_t(field)]; }
    bool has(PMCatalogField field) const { return at(field) >= 0; }
    // The highest position named, -1 for none.
    int last() const;
    // The columns an answer must have: past the highest position that is
    // not marked "?".
    int required() const;

private:
    std::array<int, std::size_t(PMCatalogField::Count)> positions;
    std::array<bool, std::size_t(PMCatalogField::Count)> optional{};
};

// While one lives (a reverse-engineering run), the catalogue queries on its
// database prepare each statement once: a later run of the statement
// executes the prepared one again with its new values. A statement whose
// rows are still being read is prepared anew for a second query; one that
// failed is dropped. GUI thread; while one lives, a second does nothing.
class Q_DECL_EXPORT PMCatalogReuse
{
public:
    explicit PMCatalogReuse(const QSqlDatabase &database);
    ~PMCatalogReuse();
    PMCatalogReuse(const PMCatalogReuse &) = delete;
    PMCatalogReuse &operator=(const PMCatalogReuse &) = delete;
    // Statements prepared and kept for reuse while it lived.
    int prepared() const;

private:
    // False when another one was live already (that one goes on).
    bool owner = false;
};

class Q_DECL_EXPORT PMCatalogQuery
{
public:
    enum Failure { None, NoDatabase, NoStatement, Prepare, Execute, Shape };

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
    // The same with values bound by name (":owner", ":name"); a name that
    // stands twice in the text takes the value at both places.
    using Named = QList<std::pair<QString, QVariant>>;
    bool runNamed(const PMCatalogStatement *statement, const Named &values);
    // run(), and on failure report() and the message in the model's log
    // (when there is one).
    bool runOrReport(const PMCatalogStatement *statement, const QVariantList &values = {}, PMModel *model = nullptr);
    bool runNamedOrReport(const PMCatalogStatement *statement, const Named &values, PMModel *model = nullptr);
    // For statements that take no parameters where a name has to stand in
    // the text (SHOW statements): "%1", "%2" … of the text become the given
    // pieces, which the dialect has quoted already (as identifiers or
    // string literals); run directly, or prepared and executed. Failures
    // as for run().
    enum Mode { Direct, Prepared };
    bool runQuoted(const PMCatalogStatement *statement, const QStringList &quoted, Mode mode = Direct);
    // The next row; a repeat of an earlier row is passed over.
    bool next();
    // Rows of the current statement passed over as repeats so far.
    int repeatedRows() const { return repeats; }
    // The number of columns of the result (0 before a run).
    int columnCount() const;
    // Column i of the current row as text (null for SQL NULL), or as a
    // number (fallback when NULL or not a number).
    QString text(int column) const;
    int number(int column, int fallback = 0) const;
    // The same through the statement's column map: a field the map does
    // not name reads as null (and as the fallback, or false).
    bool has(PMCatalogField field) const { return columns.has(field); }
    QString field(PMCatalogField field) const;
    int number(PMCatalogField field, int fallback = 0) const;
    bool flag(PMCatalogField field) const { return flag(this->field(field)); }
    const PMCatalogColumns &columnMap() const { return columns; }
    // A catalogue boolean as drivers send it: "1"/"0", "t"/"f", "true",
    // "y", "yes" (any case) and any other non-zero number are true.
    static bool flag(const QString &text);

    Failure failure() const { return lastFailure; }
    QSqlError error() const { return lastError; }
    // "Cannot prepare the catalogue statement <key>: <driver's text>",
    // "Cannot execute the catalogue statement <key>: ...", "The catalogue
    // statement <key> answered N columns, M are read", empty without a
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
    // Logs the failure's message to the model's log.
    void logTo(PMModel *model) const;
    // After an execute: the answer's columns against the map (false, Shape).
    bool checkShape();
    // Reports the repeats of the statement read last, once.
    void reportRepeats();

    QTConnection *connection = nullptr;
    QSqlDatabase db;
    // Prepares the statement's text on the query, or takes the prepared
    // query of the live reuse.
    bool prepareOnce(const PMCatalogStatement *statement);
    // Gives the reused statement back (dropped from the reuse when failed).
    void releaseReused(bool failed);

    std::shared_ptr<QSqlQuery> query;
    const PMCatalogStatement *reused = nullptr;
    QString key;
    PMCatalogColumns columns;
    Failure lastFailure = None;
    QSqlError lastError;
    QSet<QString> seenRows;
    int repeats = 0;
    bool repeatsReported = false;
};
